// The card view: one card drawn as a business card in its box with a shadow, inside the right
// panel's 540 x 385 area. While the memo is shown a white area below the box holds the memo box.
#pragma once

#include "cards/card_record.h"
#include "platform/script.h"

#include <QWidget>

namespace varokin::cardui {

inline constexpr int kPanelWidth = 540;
inline constexpr int kPanelHeight = 385;
// The card box inside the view.
inline constexpr QRect kCardBox{QPoint(90, 40), QPoint(450, 283)};

class CCardView : public QWidget {
    Q_OBJECT
public:
    explicit CCardView(QWidget* parent = nullptr);
    // The card shown (null: an empty view) and whether the memo area is open.
    void SetCard(const cards::CardRecord* card, bool memoShown, UiScript script);
    const cards::CardRecord* Card() const { return m_card; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const cards::CardRecord* m_card = nullptr;
    bool m_memoShown = false;
    UiScript m_script = UiScript::Simplified;
};

} // namespace varokin::cardui
