/*
 * Draws the sheet and lays one edit widget per box over it, with a vertical scroll bar and a strip
 * of layout radio buttons and command buttons. The session holds the data and the scroll position:
 * edits go through OnBoxEdited into SheetSession::Edit, layout and wheel changes move the
 * session's scroll, and SyncScrollBar then copies range and position to the bar with its signals
 * blocked. Refresh places the boxes the session lists and hides the rest, then RepaintSheet
 * renders the sheet into an image buffer that paintEvent draws. LoadBoxes must run after
 * construction to fill the widgets; m_loading keeps that fill from counting as an edit.
 */
#include "quote/ui/sheet_view.h"

#include "platform/qt/fonts.h"
#include "quote/sheet_painter.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>
#include <algorithm>

namespace varokin::quote {
namespace {

constexpr int kStripButtonWidth = 72;
constexpr int kStripButtonHeight = 26;
constexpr int kRadioWidth = 58;
constexpr int kStripGap = 4;
// One wheel notch in angleDelta units; a smaller delta from a fine-grained wheel divides to zero
// notches and is dropped.
constexpr int kWheelNotch = 120;

struct CommandCaption {
    SheetCommand command;
    const char* caption;
};
// The order here is the left-to-right order of the buttons in the strip and the index into
// m_commandButtons.
constexpr std::array<CommandCaption, 5> kCommands{{
    {SheetCommand::Preview, "打印预览"},
    {SheetCommand::Print, "打印"},
    {SheetCommand::ExportPdf, "导出PDF"},
    {SheetCommand::Save, "保存"},
    {SheetCommand::Close, "关闭"},
}};

// The box takes no more than limit characters, typed or pasted anywhere in it: what an
// insertion brings beyond the limit is dropped from the insertion's end, so the text already
// there stays whole and the caret stays where the typing went on.
void KeepWithinLimit(QPlainTextEdit* edit, int limit, int position, int added) {
    QTextDocument* document = edit->document();
    // characterCount includes the document's closing paragraph separator, hence the minus one.
    const int length = document->characterCount() - 1; // without the closing paragraph mark
    const int excess = length - limit;
    // Deletions, and texts still within the limit, are left alone.
    if (excess <= 0 || added <= 0)
        return;
    // Example: limit 10, 8 characters present, 5 pasted at position 3: length 13, excess 3,
    // keepEnd 3+5-3 = 5, so positions 5 to 8 are removed and the first two pasted characters stay.
    // When the text was already over the limit, min keeps the cut inside the insertion.
    int keepEnd = position + added - std::min(excess, added);
    // Never keep half of a character outside the basic plane.
    if (keepEnd > position && document->characterAt(keepEnd - 1).isHighSurrogate())
        --keepEnd;
    QTextCursor cursor(document);
    cursor.setPosition(keepEnd);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    // The removal fires contentsChange again with nothing added, which returns at once.
    cursor.removeSelectedText();
    // The caret ends at the cut, just after what was kept.
    edit->setTextCursor(cursor);
}

QString Qs(const std::string& text) {
    // Session strings are UTF-8.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CSheetView::CSheetView(SheetSession& session, QWidget* parent)
    : QWidget(parent), m_session(session) {
    // The whole area is painted from m_buffer, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setSingleStep(kScrollLine);
    m_scrollBar->setPageStep(kScrollPage);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // SyncScrollBar blocks this signal, so only the operator's moves of the bar come here.
        if (m_session.Scroll().MoveTo(value))
            Refresh();
    });
    CreateBoxes();
    CreateStrip();
    resize(kSheetClientWidth, kSheetClientHeight);
}

void CSheetView::CreateBoxes() {
    const QFont font = FaceFont(QStringLiteral("宋体"), 10);
    QPalette palette;
    palette.setColor(QPalette::Base, kSheetBoxColor);
    palette.setColor(QPalette::Text, Qt::black);
    // Every box gets a widget, hidden until Refresh places it; m_boxes is indexed by the box's
    // enum value.
    for (SheetBox box : AllSheetBoxes()) {
        QWidget* widget = nullptr;
        if (IsMultiLine(box)) {
            auto* edit = new QPlainTextEdit(this);
            edit->setFrameShape(QFrame::NoFrame);
            edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->document()->setDocumentMargin(1);
            // A plain text edit has no maximum length, so the limit is kept by trimming after each
            // insertion.
            if (BoxLimit(box) > 0) {
                connect(edit->document(), &QTextDocument::contentsChange, this,
                        [this, box, edit](int position, int /*removed*/, int added) {
                            // Text set while loading is not trimmed.
                            if (!m_loading)
                                KeepWithinLimit(edit, BoxLimit(box), position, added);
                        });
            }
            connect(edit, &QPlainTextEdit::textChanged, this, [this, box, edit] {
                if (!m_loading)
                    OnBoxEdited(box, edit->toPlainText());
            });
            widget = edit;
        } else {
            auto* edit = new QLineEdit(this);
            edit->setFrame(false);
            edit->setTextMargins(1, 0, 1, 0);
            if (BoxLimit(box) > 0)
                edit->setMaxLength(BoxLimit(box));
            if (IsAmountBox(box))
                edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // textEdited is not emitted by setText, so LoadBoxes never reaches OnBoxEdited through
            // a line edit.
            connect(edit, &QLineEdit::textEdited, this,
                    [this, box](const QString& text) { OnBoxEdited(box, text); });
            widget = edit;
        }
        widget->setFont(font);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
        widget->hide();
        m_boxes[static_cast<std::size_t>(box)] = widget;
    }
}

void CSheetView::CreateStrip() {
    auto* group = new QButtonGroup(this);
    // Radio ids are the layout numbers, so idClicked hands OnLayout the layout itself; the buttons
    // are stored at layout - 1.
    for (int layout = kFirstLayout; layout <= kLastLayout; ++layout) {
        auto* radio = new QRadioButton(
            Qs(ToUiScript("格式" + std::to_string(layout), m_session.Script())), this);
        // Tab focus only, so clicking a layout leaves the focus in the box being typed in.
        radio->setFocusPolicy(Qt::TabFocus);
        group->addButton(radio, layout);
        m_layoutButtons[static_cast<std::size_t>(layout - 1)] = radio;
    }
    // Requires the session's layout to lie within kFirstLayout..kLastLayout.
    m_layoutButtons[static_cast<std::size_t>(m_session.Data().layout - 1)]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int layout) { OnLayout(layout); });
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        auto* button =
            new QPushButton(Qs(ToUiScript(kCommands[i].caption, m_session.Script())), this);
        // No button is a default, so Enter triggers no command.
        button->setAutoDefault(false);
        button->setDefault(false);
        const SheetCommand command = kCommands[i].command;
        connect(button, &QPushButton::clicked, this, [this, command] { emit Command(command); });
        m_commandButtons[i] = button;
    }
}

QRadioButton* CSheetView::LayoutButton(int layout) const {
    // A layout out of range gives nullptr.
    if (layout < kFirstLayout || layout > kLastLayout)
        return nullptr;
    return m_layoutButtons[static_cast<std::size_t>(layout - 1)];
}

QPushButton* CSheetView::CommandButton(SheetCommand command) const {
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        if (kCommands[i].command == command)
            return m_commandButtons[i];
    return nullptr;
}

QString CSheetView::BoxTextShown(SheetBox box) const {
    QWidget* widget = Box(box);
    // The widget kind was chosen by IsMultiLine at creation; anything else gives an empty string.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    if (auto* notes = qobject_cast<QPlainTextEdit*>(widget))
        return notes->toPlainText();
    return {};
}

void CSheetView::TypeInto(SheetBox box, const QString& text) {
    QWidget* widget = Box(box);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // Replaces the whole text the way typing would, so the same signals and limits apply as
        // for the operator.
        line->selectAll();
        line->insert(text); // emits textEdited like typing, within the box's limit
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(widget)) {
        notes->selectAll();
        // This fires contentsChange, so KeepWithinLimit trims it like a paste.
        notes->insertPlainText(text);
    }
}

void CSheetView::LoadBoxes() {
    // The flag stays set for the whole loop, so neither the trim nor OnBoxEdited runs and the
    // session keeps its saved state.
    m_loading = true;
    for (SheetBox box : AllSheetBoxes()) {
        const QString text = Qs(BoxText(m_session.Data(), box));
        if (auto* line = qobject_cast<QLineEdit*>(Box(box)))
            line->setText(text);
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(Box(box)))
            notes->setPlainText(text);
    }
    m_loading = false;
    Refresh();
}

void CSheetView::OnBoxEdited(SheetBox box, const QString& text) {
    // Guards any path that reaches here while loading.
    if (m_loading)
        return;
    const QByteArray utf8 = text.toUtf8();
    m_session.Edit(box, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    // Only the sheet image is redrawn here; box geometry is left as it is.
    RepaintSheet();
    emit Edited(box);
}

void CSheetView::OnLayout(int layout) {
    m_session.SetLayout(layout);
    // SetLayout moved the scroll to the top, so the bar is brought in line before the boxes are
    // placed.
    SyncScrollBar();
    Refresh();
}

void CSheetView::SyncScrollBar() {
    // Without the blocker, setRange clamping the value or setValue would emit valueChanged and
    // call MoveTo back.
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setRange(0, m_session.Scroll().Maximum());
    m_scrollBar->setValue(m_session.Scroll().Position());
}

void CSheetView::Refresh() {
    // Boxes the session does not list for this height are hidden.
    std::array<bool, kSheetBoxCount> placed{};
    for (const BoxPlacement& p : m_session.Boxes(height())) {
        QWidget* widget = Box(p.box);
        widget->setGeometry(p.x, p.y, p.width, p.height);
        widget->setVisible(p.visible);
        placed[static_cast<std::size_t>(p.box)] = true;
    }
    for (SheetBox box : AllSheetBoxes())
        if (!placed[static_cast<std::size_t>(box)])
            Box(box)->hide();
    RepaintSheet();
}

void CSheetView::RepaintSheet() {
    m_buffer =
        RenderScreenSheet(m_session.Data(), size(), m_session.Scroll().Position(),
                          kSheetDialogColor, SheetFields::LeftToEditBoxes, m_session.Script());
    // The buffer covers the whole view, but only the sheet area left of the scroll bar and above
    // the strip is invalidated.
    update(0, 0, width() - kScrollBarWidth, height() - kButtonStripHeight);
}

void CSheetView::paintEvent(QPaintEvent*) {
    // A resize before the next RepaintSheet leaves a buffer of the old size, so it is rendered
    // anew here.
    if (m_buffer.size() != size())
        m_buffer =
            RenderScreenSheet(m_session.Data(), size(), m_session.Scroll().Position(),
                              kSheetDialogColor, SheetFields::LeftToEditBoxes, m_session.Script());
    QPainter painter(this);
    painter.drawImage(0, 0, m_buffer);
}

void CSheetView::PlaceStrip() {
    // Centres the buttons vertically in the strip at the bottom of the view.
    const int y = height() - kButtonStripHeight + (kButtonStripHeight - kStripButtonHeight) / 2;
    int x = 8;
    for (QRadioButton* radio : m_layoutButtons) {
        radio->setGeometry(x, y, kRadioWidth, kStripButtonHeight);
        x += kRadioWidth;
    }
    // The command buttons are right-aligned to the scroll bar: five buttons of 72 with gaps of 4
    // start 384 pixels left of the bar and end 8 pixels left of it.
    x = width() - kScrollBarWidth - 4 -
        static_cast<int>(m_commandButtons.size()) * (kStripButtonWidth + kStripGap);
    for (QPushButton* button : m_commandButtons) {
        button->setGeometry(x, y, kStripButtonWidth, kStripButtonHeight);
        x += kStripButtonWidth + kStripGap;
    }
}

void CSheetView::resizeEvent(QResizeEvent*) {
    m_scrollBar->setGeometry(width() - kScrollBarWidth, 0, kScrollBarWidth, height());
    // SetPage clamps the position again before SyncScrollBar copies it and Refresh places boxes
    // for the new height.
    m_session.Scroll().SetPage(height());
    SyncScrollBar();
    PlaceStrip();
    Refresh();
}

void CSheetView::wheelEvent(QWheelEvent* event) {
    // A positive y is a forward turn, which Wheel turns into scrolling up.
    const int notches = event->angleDelta().y() / kWheelNotch;
    // Zero notches never reach the session; a turn at either end changes nothing and skips the
    // refresh.
    if (notches != 0 && m_session.Wheel(notches)) {
        SyncScrollBar();
        Refresh();
    }
    // Accepted even when nothing scrolled, so the event is not passed on to the dialog.
    event->accept();
}

} // namespace varokin::quote
