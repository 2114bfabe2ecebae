// The display at the top of the calculator window: the job line in up to three rows, the
// summary line and the input line with its cursor, painted over the skin's screen.
#pragma once

#include <QFont>
#include <QRect>
#include <string>
#include <vector>

class QPainter;

namespace varokin {

// What the display shows, already in the interface script.
struct DisplayTexts {
    std::vector<std::string> jobRows; // at most three; more are not shown
    std::string summary;
    std::string input; // the cursor, when it blinks, is its last character

    friend bool operator==(const DisplayTexts&, const DisplayTexts&) = default;
};

class DisplayPainter {
public:
    // Chooses the fonts: 宋体 for the job line, 黑体 for the summary and, large, for the input.
    DisplayPainter();

    // Paints texts over whatever lies beneath (the skin's screen); nothing outside Area().
    void Paint(QPainter& painter, const DisplayTexts& texts) const;

    // The area redrawn after every choice: (0, 30)-(780, 165).
    static QRect Area();
    // The input line's box, (50, 110) 650 x 40: redrawn at every blink of the cursor.
    static QRect InputBox();

private:
    QFont m_jobFont;
    QFont m_summaryFont;
    QFont m_inputFont;
};

} // namespace varokin
