/*
 * Resolves the label's target into a URL, checks local files with CheckLinkFile, hands the URL to
 * a replaceable opener and reports failures through varokin::ShowMessage. Each setter that affects
 * the look, and each enter or leave event, ends in ApplyLook. ApplyLook writes CurrentColor into
 * the palette's WindowText and the underline flag into the font. A mouse release and the Space,
 * Return or Enter keys all lead to OpenLink.
 */
#include "uikit/link_label.h"

#include "platform/messages.h"
#include "uikit/link_errors.h"

#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool DesktopOpen(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

// "C:" style drive letters are not schemes; everything else of two or more letters is.
bool HasScheme(const QString& target) {
    const QUrl url(target);
    // A one-letter scheme, such as the drive in "C:/x.txt", is not counted, so that target stays a
    // path.
    return url.isValid() && url.scheme().size() > 1;
}

} // namespace

CLinkLabel::CLinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), m_opener(DesktopOpen) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText);
    ApplyLook();
}

void CLinkLabel::SetURL(const QString& target) {
    m_target = target;
}

QString CLinkLabel::GetURL() const {
    return m_target.isEmpty() ? text() : m_target;
}

QUrl CLinkLabel::ResolvedUrl() const {
    const QString target = GetURL().trimmed();
    if (target.isEmpty())
        return {};
    if (target.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("https://") + target);
    if (HasScheme(target))
        return QUrl(target);
    // A relative path such as "docs/a.txt" is resolved against the process's current directory at
    // the moment of the call.
    return QUrl::fromLocalFile(QDir::cleanPath(QDir::current().absoluteFilePath(target)));
}

void CLinkLabel::SetLinkColor(const QColor& color) {
    m_linkColor = color;
    ApplyLook();
}

void CLinkLabel::SetVisitedColor(const QColor& color) {
    m_visitedColor = color;
    ApplyLook();
}

void CLinkLabel::SetHoverColor(const QColor& color) {
    m_hoverColor = color;
    ApplyLook();
}

void CLinkLabel::SetUnderline(bool underline) {
    m_underline = underline;
    ApplyLook();
}

void CLinkLabel::SetVisited(bool visited) {
    m_visited = visited;
    ApplyLook();
}

QColor CLinkLabel::CurrentColor() const {
    // When the hover colour is invalid, hovering falls through to the visited or link colour.
    if (m_hover && m_hoverColor.isValid())
        return m_hoverColor;
    return m_visited ? m_visitedColor : m_linkColor;
}

void CLinkLabel::SetOpener(Opener opener) {
    // An empty function is never stored, so OpenLink can call m_opener without a check.
    m_opener = opener ? std::move(opener) : Opener(DesktopOpen);
}

std::optional<int> CLinkLabel::OpenLink() {
    const QUrl url = ResolvedUrl();
    std::optional<int> failure;
    // An unusable URL or a failing local-file check stops before the opener is called. The
    // opener's false becomes kLinkNoAssociation.
    if (url.isEmpty() || !url.isValid())
        failure = tavi::kLinkFileNotFound;
    else if (url.isLocalFile())
        failure = tavi::CheckLinkFile(url.toLocalFile());
    if (!failure && !m_opener(url))
        failure = tavi::kLinkNoAssociation;
    if (failure) {
        varokin::ShowMessage(tavi::LinkErrorMessage(*failure).toStdString(),
                             varokin::MessageIcon::Exclamation);
        return failure;
    }
    SetVisited(true);
    emit opened(url);
    return std::nullopt;
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The link opens only when the left button is released inside the label, so pressing and then
    // dragging off cancels the open.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        OpenLink();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void CLinkLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        OpenLink();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CLinkLabel::enterEvent(QEnterEvent* event) {
    m_hover = true;
    ApplyLook();
    QLabel::enterEvent(event);
}

void CLinkLabel::leaveEvent(QEvent* event) {
    m_hover = false;
    ApplyLook();
    QLabel::leaveEvent(event);
}

void CLinkLabel::ApplyLook() {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, CurrentColor());
    setPalette(pal);
    QFont f = font();
    f.setUnderline(m_underline);
    setFont(f);
}
