// CLinkLabel: a text that opens a web address or a file with the desktop's handler when clicked
// (or Space / Enter with the focus), drawn in the link, visited or hover colour, optionally
// underlined, with the hand cursor. Maps to QLabel and QDesktopServices::openUrl. A failure is
// shown through the program's message path as "Unable to open hyperlink:\n\n" and one of the
// fixed texts of link_errors.h; the label is then not marked visited.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QColor>
#include <QLabel>
#include <QUrl>
#include <functional>
#include <optional>

class TAVICORE_UI_EXPORT CLinkLabel : public QLabel {
    Q_OBJECT
public:
    // Hands a link to the desktop; false when nothing could handle it.
    using Opener = std::function<bool(const QUrl&)>;

    // A link showing text; the text is also the target until SetURL names another.
    explicit CLinkLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The target: a URL with a scheme ("https://…", "mailto:…", "file:///…"), an address
    // starting with "www." (opened as https), or a local file path.
    void SetURL(const QString& target);
    // The target (the text when none was set).
    QString GetURL() const;
    // The URL handed to the desktop for the target; empty for an empty target.
    QUrl ResolvedUrl() const;
    // Colour before the first successful click (default: blue).
    void SetLinkColor(const QColor& color);
    // Colour after a successful click (default: purple).
    void SetVisitedColor(const QColor& color);
    // Colour while the mouse is over the link (default: red); invalid: no change on hover.
    void SetHoverColor(const QColor& color);
    // Underlines the text or not (default: underlined).
    void SetUnderline(bool underline);
    // Marks the link visited or not.
    void SetVisited(bool visited);
    // True once the link was opened.
    bool IsVisited() const { return m_visited; }
    // The colour the text is drawn in now.
    QColor CurrentColor() const;
    // Replaces the desktop's handler (QDesktopServices::openUrl); an empty opener restores it.
    void SetOpener(Opener opener);

    // Opens the target now. On failure shows the message and returns the failure number
    // (link_errors.h); nullopt on success (the link is then visited).
    std::optional<int> OpenLink();

signals:
    // The link was opened.
    void opened(const QUrl& url);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ApplyLook();

    QString m_target;
    QColor m_linkColor{0, 0, 238};
    QColor m_visitedColor{85, 26, 139};
    QColor m_hoverColor{255, 0, 0};
    bool m_underline = true;
    bool m_visited = false;
    bool m_hover = false;
    Opener m_opener;
};
