// A scroll area as large as its contents, up to a limit: it shows them whole (no scroll bars)
// while they fit and scrolls only beyond the limit. It follows the contents when they grow or
// shrink, so a window laid out around it keeps the size its contents want.
#pragma once

#include <QScrollArea>
#include <QSize>

namespace varokin::settings {

class FittingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FittingScrollArea(QWidget* parent = nullptr);

    // The largest size the area takes (scroll bars included); unlimited at first.
    void SetLimit(const QSize& limit);
    const QSize& Limit() const { return m_limit; }

    // The contents' size bounded by the limit; a scroll bar needed in one direction is added in
    // the other while the limit leaves room for it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize m_limit{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
};

} // namespace varokin::settings
