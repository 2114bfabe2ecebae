// The fixed labels of the calculator window: the column captions over the single-sheet, cover
// and inner-page columns, "设置单价" and the lock label beside it.
#pragma once

#include <QFont>
#include <QRect>
#include <array>
#include <string>

class QPainter;

namespace varokin {

// The labels' texts, already in the interface script.
struct LabelTexts {
    std::array<std::string, 3> columnCaptions; // "单张", "封面", "内页"
    std::string priceLabel;                    // "设置单价"
    std::string lockLabel;                     // "双击解锁" or "双击锁定"
    bool locked = true;                        // the lock label's colour follows it
};

class LabelPainter {
public:
    // Chooses the fonts: 黑体 for the captions and, smaller, for the labels.
    LabelPainter();
    // Paints texts over the skin at their fixed places.
    void Paint(QPainter& painter, const LabelTexts& texts) const;

    // Everything the labels may cover.
    static QRect Area();
    // Redrawn when the lock changes: (882, 346)-(982, 366).
    static QRect LockLabelArea();
    // Redrawn when the interface script changes (the buttons are redrawn as well).
    static std::array<QRect, 3> ScriptLabelAreas();

private:
    QFont m_captionFont;
    QFont m_labelFont;
};

} // namespace varokin
