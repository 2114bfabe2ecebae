/*
 * Builds and runs the price settings window: seventeen group boxes on three bands inside a scroll
 * area, each a grid of caption, box and unit cells with a radio button below. Every widget is
 * created once, in BuildWindow, and kept in arrays indexed by canonical index or by group number.
 * After that, Refresh copies the PriceSettingsState into them: frame highlight, radio check,
 * read-only flags, texts and tier captions. Each operator action goes to the state first and is
 * followed by Refresh: typing goes through SetText, a radio through SelectGroup, leaving a box
 * through a queued LeaveBox, and 确定 through Confirm.
 */
#include "settings/price_settings_dlg.h"

#include "platform/qt/dialogs.h"
#include "platform/qt/fonts.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace varokin::settings {

namespace {

// First and last group number of each band, top to bottom; the bottom band (14..17) also gets the
// 确定 and 取消 buttons.
constexpr int kBands[3][2] = {{1, 6}, {7, 13}, {14, 17}};
// Column 0 and the one after the units are empty and share the spare width, so the rows sit
// centred in a box that is wider than they are.
constexpr int kCaptionColumn = 1;
constexpr int kFirstBoxColumn = 2;
constexpr int kUnitColumn = 4;
// Dynamic property names: the style sheet selects frames by frameState, and the event filter reads
// boxIndex to learn which canonical index a box shows.
constexpr const char* kFrameState = "frameState";
constexpr const char* kBoxIndex = "boxIndex";

// Active group: white on blue; previous group: on grey (192, 192, 192). The boxes of the other
// groups are read-only and look it.
constexpr const char* kStyleSheet = R"(
QGroupBox {
    border: 1px solid rgb(170, 180, 195);
    border-radius: 3px;
    margin-top: 8px;
    padding: 6px 3px 3px 3px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 7px;
    padding: 0px 3px;
}
QGroupBox[frameState="active"] {
    border: 2px solid rgb(0, 150, 255);
}
QGroupBox[frameState="active"]::title {
    color: white;
    background-color: rgb(0, 0, 255);
}
QGroupBox[frameState="previous"]::title {
    background-color: rgb(192, 192, 192);
}
QLineEdit {
    border: 1px solid rgb(160, 160, 160);
    padding: 0px 3px;
    background: white;
    color: black;
}
QLineEdit[readOnly="true"] {
    border: 1px solid rgb(205, 205, 205);
    background: rgb(241, 241, 241);
    color: rgb(95, 95, 95);
}
QLineEdit:focus {
    border: 1px solid rgb(0, 120, 215);
}
QLabel[heading="true"] {
    color: rgb(70, 70, 70);
}
)";

// The spare width of a band goes to its groups; on the bottom band the two paper tables take
// more of it than the short plate and tax boxes, so no box is left mostly empty.
int BandStretch(int group) {
    // Stretch factors are relative. On the bottom band, groups 14 and 17 get 2 shares each and 15
    // and 16 get 3 each, so of 10 shares of spare width each paper table takes 3.
    return group == 15 || group == 16 ? 3 : 2;
}

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Style sheet property selectors are not re-evaluated when a dynamic property changes; unpolish
// and polish make the new frameState or readOnly value take effect.
void Repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

CPriceSettingsDlg::CPriceSettingsDlg(const pricing::PriceTable& table, int group, UiScript script,
                                     QWidget* parent)
    : QDialog(parent), m_state(table, group, script) {
    BuildWindow();
    // The first Refresh fills every box, sets the read-only flags and highlights the opening
    // group, which the state has already checked.
    Refresh();
}

std::optional<pricing::PriceTable> CPriceSettingsDlg::Edit(QWidget* parent,
                                                           const pricing::PriceTable& current,
                                                           int group, UiScript script) {
    // The dialog works on its own copy of current, so a cancel needs no undo.
    CPriceSettingsDlg dialog(current, group, script, parent);
    if (const std::optional<QSize> room = ScreenRoom(parent))
        dialog.FitInto(*room);
    // Its refusals must appear over the dialog, not behind it over the calculator window.
    SetDialogParent(&dialog);
    // exec runs a modal loop until accept or reject; the close box goes to reject.
    const int answer = dialog.exec();
    SetDialogParent(parent);
    if (answer != QDialog::Accepted)
        return std::nullopt;
    // Only reached after accept, which closes the dialog only once Confirm produced a table, so
    // Result holds a value here.
    return dialog.Result();
}

QSize CPriceSettingsDlg::NaturalSize() const {
    return m_content->sizeHint();
}

void CPriceSettingsDlg::FitInto(const QSize& room) {
    // The limit leaves room for the window frame. For example, a 1366x768 available area limits
    // the scroll area to 1350x728.
    m_scroll->SetLimit(room - kWindowFrameAllowance);
    layout()->activate();
}

std::optional<QSize> ScreenRoom(const QWidget* near) {
    QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry().size();
}

QLineEdit* CPriceSettingsDlg::BoxEdit(int index) const {
    if (index < 0 || index >= static_cast<int>(m_boxes.size()))
        return nullptr;
    return m_boxes[index];
}

QGroupBox* CPriceSettingsDlg::GroupFrame(int group) const {
    return FindGroup(group) ? m_frames[group - 1] : nullptr;
}

QRadioButton* CPriceSettingsDlg::GroupRadio(int group) const {
    return FindGroup(group) ? m_radios[group - 1] : nullptr;
}

QLabel* CPriceSettingsDlg::TierCaptionLabel(int caption) const {
    if (caption < 0 || caption >= kTierCaptionCount)
        return nullptr;
    return m_tierCaptions[caption];
}

QLabel* CPriceSettingsDlg::MakeLabel(std::string_view simplified, Qt::Alignment alignment) {
    auto* label = new QLabel(Q(m_state.Ui(simplified)));
    label->setFont(FaceFont("宋体", 9));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void CPriceSettingsDlg::BuildWindow() {
    setWindowTitle(Q(m_state.Ui(
        "单价设置-"
        "版式设计费、制版费、印工费、后工序费、版材费、纸张费等单价及纸张损耗、税率设置")));
    setFont(FaceFont("宋体", 9));
    setStyleSheet(kStyleSheet);
    m_radioGroup = new QButtonGroup(this);
    m_radioGroup->setExclusive(true);

    // The bands keep their natural size inside a scroll area: on a screen smaller than the
    // dialog (FitInto) the operator scrolls instead of losing groups off the screen's edge.
    m_content = new QWidget;
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(6);
    for (int band = 0; band < 3; ++band)
        layout->addLayout(BuildBand(kBands[band][0], kBands[band][1], band == 2));
    // SetFixedSize keeps the content at its size hint, so a small screen makes the scroll area
    // scroll instead of squeezing the groups.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_scroll = new FittingScrollArea;
    m_scroll->setWidget(m_content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Group numbers are the button ids, so idClicked hands OnGroupChosen the number directly.
    connect(m_radioGroup, &QButtonGroup::idClicked, this, &CPriceSettingsDlg::OnGroupChosen);
}

QLayout* CPriceSettingsDlg::BuildBand(int firstGroup, int lastGroup, bool withButtons) {
    auto* band = new QHBoxLayout;
    band->setSpacing(6);
    for (int number = firstGroup; number <= lastGroup; ++number)
        band->addWidget(BuildGroup(*FindGroup(number)), BandStretch(number)); // equal heights
    if (withButtons) {
        auto* buttons = new QVBoxLayout;
        buttons->addStretch(1);
        for (const char* text : {"确定", "取消"}) {
            auto* button = new QPushButton(Q(m_state.Ui(text)));
            button->setFont(FaceFont("宋体", 9));
            button->setMinimumWidth(84);
            buttons->addWidget(button);
            // Only 确定 is the default button, so Enter in a box confirms; 取消 never takes that role.
            if (text == std::string_view("确定")) {
                button->setDefault(true);
                connect(button, &QPushButton::clicked, this, &CPriceSettingsDlg::accept);
            } else {
                button->setAutoDefault(false);
                connect(button, &QPushButton::clicked, this, &CPriceSettingsDlg::reject);
            }
        }
        band->addSpacing(12);
        band->addLayout(buttons);
    }
    return band;
}

QWidget* CPriceSettingsDlg::BuildGroup(const PriceGroup& group) {
    auto* frame = new QGroupBox(Q(m_state.Ui(group.caption)));
    frame->setFont(FaceFont("黑体", 9));
    m_frames[group.number - 1] = frame;

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 4, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(kUnitColumn + 1, 1);

    // An empty first heading means the group has no heading row; captions are then right-aligned
    // against their boxes instead of centred under a heading.
    const bool headed = !group.headings[0].empty();
    const Qt::Alignment captionAlignment = headed ? Qt::AlignHCenter : Qt::AlignRight;
    int row = 0;
    if (headed) {
        for (int column = 0; column < 3; ++column) {
            if (group.headings[column].empty())
                continue;
            QLabel* heading = MakeLabel(group.headings[column], Qt::AlignHCenter);
            heading->setProperty("heading", true);
            grid->addWidget(heading, row, kCaptionColumn + column);
        }
        ++row;
    }

    QFontMetrics metrics(FaceFont("宋体", 9));
    // Every box has the width of a nine-character number plus 8 pixels of border and padding, so
    // the columns line up across groups.
    const int boxWidth = metrics.horizontalAdvance(QStringLiteral("00000.000")) + 8;
    for (const PriceRow& line : group.rows) {
        const bool hasBox = line.boxes[0] != kNoBox || line.boxes[1] != kNoBox;
        // A row without boxes is a sub-heading spanning from the caption column to the unit column
        // (four columns).
        if (!hasBox) {
            grid->addWidget(MakeLabel(line.caption, Qt::AlignLeft), row++, kCaptionColumn, 1,
                            kUnitColumn - kCaptionColumn + 1);
            continue;
        }
        QLabel* caption = MakeLabel(line.caption, captionAlignment);
        if (line.tierCaption != kNoTierCaption) {
            m_tierCaptions[line.tierCaption] = caption;
            // Room for bounds of several digits, so the boxes do not move while editing.
            caption->setMinimumWidth(metrics.horizontalAdvance(Q(m_state.Ui("0000令≤印数＜"))));
        }
        grid->addWidget(caption, row, kCaptionColumn);
        int lastColumn = kCaptionColumn;
        for (int column = 0; column < 2; ++column) {
            const int index = line.boxes[column];
            if (index == kNoBox)
                continue;
            auto* box = new QLineEdit;
            box->setFont(FaceFont("宋体", 9));
            box->setFixedWidth(boxWidth);
            box->setAlignment(Qt::AlignRight);
            box->setProperty(kBoxIndex, index);
            box->installEventFilter(this);
            // textEdited fires only for the operator's typing, not for setText in Refresh, so
            // refreshing never writes back into the state. SetText ignores boxes that are not
            // editable.
            connect(box, &QLineEdit::textEdited, this, [this, index](const QString& text) {
                m_state.SetText(index, text.toStdString());
            });
            m_boxes[index] = box;
            lastColumn = kFirstBoxColumn + column;
            grid->addWidget(box, row, lastColumn);
        }
        if (!line.unit.empty())
            grid->addWidget(MakeLabel(line.unit, Qt::AlignLeft), row, lastColumn + 1, 1,
                            kUnitColumn - lastColumn);
        ++row;
    }
    // The stretch row below the last line keeps the rows at the top when a frame is taller than
    // its content.
    grid->setRowStretch(row, 1);

    // Tab order follows the group's own order (row by row for the tiers, column by column for
    // the 大度 / 正度 tables), not the order the boxes were placed in.
    for (std::size_t i = 1; i < group.boxes.size(); ++i)
        setTabOrder(m_boxes[group.boxes[i - 1]], m_boxes[group.boxes[i]]);

    auto* radio = new QRadioButton(Q(m_state.Ui("设置")));
    radio->setFont(FaceFont("宋体", 9));
    m_radios[group.number - 1] = radio;
    m_radioGroup->addButton(radio, group.number);

    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(frame, 1);
    stack->addWidget(radio, 0, Qt::AlignHCenter);
    return column;
}

void CPriceSettingsDlg::Refresh() {
    const int selected = m_state.SelectedGroup();
    for (const PriceGroup& group : PriceGroups()) {
        QGroupBox* frame = m_frames[group.number - 1];
        // Only the selected group is active and only the state's previous group is shown grey;
        // every other frame gets an empty state and the plain border.
        const char* state = group.number == selected                  ? "active"
                            : group.number == m_state.PreviousGroup() ? "previous"
                                                                      : "";
        // Frames are repolished only when their state changes, since repolishing all seventeen on
        // every Refresh is wasted work.
        if (frame->property(kFrameState).toString() != QLatin1String(state)) {
            frame->setProperty(kFrameState, QString::fromLatin1(state));
            Repolish(frame);
        }
        QRadioButton* radio = m_radios[group.number - 1];
        if (radio->isChecked() != (group.number == selected)) {
            // The signal blocker keeps the programmatic check from firing the radio's signals.
            const QSignalBlocker blocker(radio);
            radio->setChecked(group.number == selected);
        }
        for (int index : group.boxes) {
            QLineEdit* box = m_boxes[index];
            const bool editable = m_state.IsEditable(index);
            // Equal values mean the flag is out of date, because readOnly must be the opposite of
            // editable.
            if (box->isReadOnly() == editable) {
                box->setReadOnly(!editable);
                // Tab walks the editable boxes only; a read-only one can still be clicked into.
                box->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
                Repolish(box);
            }
            const QString text = Q(m_state.Text(index));
            // setText resets the cursor and the undo history, so a box is only rewritten when its
            // text really differs, for example after a refused value was restored.
            if (box->text() != text)
                box->setText(text);
        }
    }
    // Tier captions show the current bounds and are rebuilt by the state after every box-left
    // check, so they are set on every Refresh.
    for (int i = 0; i < kTierCaptionCount; ++i)
        m_tierCaptions[i]->setText(Q(m_state.TierCaptions()[i]));
}

void CPriceSettingsDlg::FocusBox(int index) {
    if (QLineEdit* box = BoxEdit(index)) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

void CPriceSettingsDlg::OnGroupChosen(int group) {
    // Clicking the radio of the group already selected still refreshes and refocuses, but then
    // skips the repaint.
    const bool changed = group != m_state.SelectedGroup();
    m_state.SelectGroup(group);
    Refresh();
    if (changed)
        update();
    FocusBox(m_state.FocusBox());
}

void CPriceSettingsDlg::OnBoxLeft(int index) {
    // A refusal message inside LeaveBox can move the focus, and the focus-out that causes queues
    // another call. That call is ignored while this check is still running.
    if (m_leaving)
        return;
    m_leaving = true;
    const LeaveResult result = m_state.LeaveBox(index);
    Refresh();
    // After a refusal the focus goes back into the box that was left, with its restored text
    // selected.
    if (result.refocus)
        FocusBox(index);
    m_leaving = false;
}

bool CPriceSettingsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup does not leave the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const int index = watched->property(kBoxIndex).toInt();
            // After the focus has settled: a refusal puts it back into this box.
            QTimer::singleShot(0, this, [this, index] { OnBoxLeft(index); });
        }
    }
    // The event is never consumed; the box still handles its own focus-out.
    return QDialog::eventFilter(watched, event);
}

void CPriceSettingsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Setting the focus before the window is shown would be lost, so the opening group's focus box
    // is focused here.
    FocusBox(m_state.FocusBox());
}

void CPriceSettingsDlg::accept() {
    // Confirm first checks any tier box that was typed into but not yet left, then parses every
    // changed box. A refusal leaves the dialog open.
    const ConfirmResult confirmed = m_state.Confirm();
    Refresh();
    if (!confirmed.table) {
        FocusBox(confirmed.focusBox);
        return;
    }
    m_result = confirmed.table;
    // Finished is emitted before QDialog::accept, so listeners get the table while the dialog
    // still exists.
    emit Finished(PriceSettingsResult{kPriceSettingsResultMessage, true, m_result});
    QDialog::accept();
}

void CPriceSettingsDlg::reject() {
    // Clearing the result means a dialog confirmed earlier and then cancelled reports no table.
    m_result.reset();
    emit Finished(PriceSettingsResult{kPriceSettingsResultMessage, false, std::nullopt});
    QDialog::reject();
}

} // namespace varokin::settings
