/*
 * Builds the card manager window's controls, connects each control's signals to a CardManagerModel
 * call, and after each call redraws the model and carries out the Reaction it returns. Refresh
 * copies model state into the buttons, tree, panels and memo box. It repopulates the list and the
 * form only when the model's revision counters have moved, so the list selection and typed form
 * text survive ordinary redraws. Carry always works in one order: redraw, label edit, focus,
 * printing, notices, import, hide. Imports are read on a worker thread under an application-modal
 * progress, and the book changes only when a read completes. Until Create has set m_created,
 * Refresh and the control parts of SetScript do nothing.
 */
#include "cards/ui/card_manager_dlg.h"

#include "cards/print/card_printing.h"
#include "cards/ui/card_list_ctrl.h"
#include "cards/ui/card_outline.h"
#include "cards/ui/card_tree_ctrl.h"
#include "cards/ui/card_view.h"
#include "cards/ui/form_panel.h"
#include "cards/ui/prompt_edit.h"
#include "cards/ui/skin_button.h"
#include "platform/messages.h"
#include "platform/qt/fonts.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <memory>

namespace varokin::cardui {
namespace {

// Pen colour for the frame rectangles drawn in paintEvent.
const QColor kFrameColor(172, 169, 153);
const QPoint kPanelOrigin(150, 68);
const QRect kTreePlace(QPoint(26, 88), QPoint(142, 450));
const QRect kSearchPlace(26, 67, 80, 21);
const QRect kMemoPlace(245, 357, 354, 84);
// How long an import read is waited for before the progress dialog appears; a read that ends
// sooner shows no dialog at all.
constexpr int kImportProgressAfterMs = 300;

// Converts a UTF-8 literal to the current interface script, so captions built after SetScript come
// out in the new script.
QString Ui(std::string_view text, UiScript script) {
    return QString::fromStdString(ToUiScript(text, script));
}

} // namespace

// The model starts from a default setup and is replaced in Create. The opaque flag stops Qt from
// clearing the window before paintEvent, which always paints either the bitmap or a flat fill.
CCardManagerDlg::CCardManagerDlg(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_model(CardManagerSetup{}) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Worker threads are children of the window because RunImport parents them, so findChildren still
// finds one that was left to delete itself after a cancel.
CCardManagerDlg::~CCardManagerDlg() {
    // A cancelled import may still be reading its file; it must end before its thread object
    // goes with the window.
    for (QThread* worker : findChildren<QThread*>())
        worker->wait();
}

// The order matters. The model and backup chooser come first, then the controls, so that Refresh
// has widgets to fill. m_created is set before Open so that the first Refresh draws. The bitmap is
// loaded last, and only it decides the window's size and shape.
bool CCardManagerDlg::Create(const CardManagerSetup& setup,
                             const std::filesystem::path& programFolder) {
    m_model = CardManagerModel(setup);
    // Restore calls this to let the operator pick a backup; without a chooser it takes the first
    // entry.
    m_model.SetBackupChooser(
        [this](const std::vector<cards::BackupEntry>& list) { return ChooseBackup(list); });
    setWindowTitle(Ui("名片管理系统", setup.script));
    BuildControls(programFolder);
    m_created = true;
    // Open reads the store and builds the tree; its Reaction, for example focus on the tree, is
    // carried after the first redraw.
    const Reaction opened = m_model.Open();
    Refresh();
    Carry(opened);
    m_background.load(QString::fromStdString((programFolder / "res" / "ba.bmp").string()));
    // Without the bitmap the window keeps its fixed size and gets no mask, so it stays
    // rectangular.
    if (m_background.isNull()) {
        resize(kCardWindowWidth, kCardWindowHeight);
        return false;
    }
    // The window takes the bitmap's size, and the region computed from the bitmap cuts the window
    // to its shape.
    setGeometry(0, 0, m_background.width(), m_background.height());
    setMask(CardWindowRegion(m_background));
    return true;
}

// Every child sits at a fixed place relative to the window, which matches the background bitmap.
void CCardManagerDlg::BuildControls(const std::filesystem::path& programFolder) {
    const UiScript script = m_model.Script();
    setFont(FaceFont(QStringLiteral("宋体"), 9));

    // The view, list and form share one rectangle at kPanelOrigin; Refresh shows the one for the
    // current panel, or none of them when the panel is None.
    m_view = new CCardView(this);
    m_view->move(kPanelOrigin);
    m_list = new CCardListCtrl(this);
    m_list->setGeometry(QRect(kPanelOrigin, QSize(kPanelWidth, kPanelHeight)));
    m_form = new CFormPanel(kPanelOrigin, script, this);
    m_form->setGeometry(QRect(kPanelOrigin, QSize(kPanelWidth, kPanelHeight)));
    // The memo box only displays MemoText. Without focus or a context menu it never takes keys
    // away from the tree or the search box.
    m_memo = new QPlainTextEdit(this);
    m_memo->setGeometry(kMemoPlace);
    m_memo->setReadOnly(true);
    m_memo->setContextMenuPolicy(Qt::NoContextMenu);
    m_memo->setFocusPolicy(Qt::NoFocus);
    m_memo->hide();

    m_tree = new CCardTreeCtrl(this);
    m_tree->setGeometry(kTreePlace);
    // kSearchBoxLimit caps how much can be typed into the search box.
    m_search = new CPromptEdit(this, kSearchBoxLimit);
    m_search->setGeometry(kSearchPlace);

    // Indexed by the table's kind, so b1.bmp..b7.bmp land at 1..7; index 0 is never loaded and
    // stays a null image.
    std::array<QImage, 8> faces;
    for (int kind = 1; kind <= 7; ++kind)
        faces[static_cast<std::size_t>(kind)].load(QString::fromStdString(
            (programFolder / "res" / ("b" + std::to_string(kind) + ".bmp")).string()));
    // One button per SkinButtonTable row. raise keeps it above the panels created before it.
    // Clicked passes the row index, which PressButton hands to the model.
    for (int i = 0; i < kSkinButtonCount; ++i) {
        const SkinButtonPlace& row = SkinButtonTable()[static_cast<std::size_t>(i)];
        auto* button =
            new CSkinButton(i, faces[static_cast<std::size_t>(row.kind)], row.x, row.y, this);
        button->raise();
        connect(button, &CSkinButton::Clicked, this, &CCardManagerDlg::PressButton);
        m_buttons[static_cast<std::size_t>(i)] = button;
    }

    // A new selection and a click on the already selected node both go through SelectTreeItem, so
    // clicking the selected card again shows its card view again.
    connect(m_tree, &CCardTreeCtrl::NodeSelected, this,
            [this](TreeNode* node) { Carry(m_model.SelectTreeItem(node)); });
    connect(m_tree, &CCardTreeCtrl::SelectedNodeClicked, this,
            [this](TreeNode* node) { Carry(m_model.SelectTreeItem(node)); });
    // A group toggle returns no Reaction, so only a redraw is needed.
    connect(m_tree, &CCardTreeCtrl::GroupClicked, this, [this](TreeNode* node) {
        m_model.ToggleGroup(node);
        Refresh();
    });
    // TreeMenuAt may first select the clicked node, so the redraw runs before the menu opens and
    // the new selection shows beneath it.
    connect(m_tree, &CCardTreeCtrl::MenuRequested, this, [this](TreeNode* node, QPoint at) {
        const auto menu = m_model.TreeMenuAt(node);
        Refresh();
        ShowMenu(menu, at);
    });
    // An absent or empty text leaves the name unchanged; the model only puts the node's text back.
    connect(m_tree, &CCardTreeCtrl::LabelEdited, this,
            [this](TreeNode* node, std::optional<std::string> text) {
                Carry(m_model.LabelEdited(node, text));
            });

    // Only records the selected cards; nothing is redrawn, because list menus and commands read
    // the selection when they run.
    connect(m_list, &CCardListCtrl::SelectionChanged, this,
            [this] { m_model.SetListSelection(m_list->SelectedCards()); });
    connect(m_list, &CCardListCtrl::CardDoubleClicked, this,
            [this] { Carry(m_model.OpenListCard()); });
    connect(m_list, &CCardListCtrl::MenuRequested, this,
            [this](QPoint at) { ShowMenu(m_model.ListMenu(), at); });

    // textChanged records every change; Typed runs the search as the operator types, and Enter
    // searches again or warns when the box is empty.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model.SetSearchText(text.toStdString()); });
    connect(m_search, &CPromptEdit::Typed, this,
            [this] { Carry(m_model.SearchTyped(m_search->text().toStdString())); });
    connect(m_search, &CPromptEdit::EnterPressed, this,
            [this] { Carry(m_model.SearchEnter(m_search->text().toStdString())); });

    // Form edits go straight into the model's FormValues without a redraw. The form revision does
    // not move, so the next Refresh does not write the values back over the typing.
    connect(m_form, &CFormPanel::FieldEdited, this,
            [this](FormField field, std::string text) { m_model.Form()[field] = std::move(text); });
    connect(m_form, &CFormPanel::FemaleChanged, this,
            [this](bool female) { m_model.Form().female = female; });
    connect(m_form, &CFormPanel::TargetGroupChanged, this,
            [this](int entry) { m_model.SetComboSelection(entry); });
    // The same-name notice is the one piece of form state that is pushed outside Refresh, on each
    // change of focus on the name field.
    connect(m_form, &CFormPanel::NameFocusLost, this, [this] {
        m_model.NameFocusLost();
        m_form->SetNotice(m_model.Notice(), m_model.NoticeVisible());
    });
    connect(m_form, &CFormPanel::NameFocusGained, this, [this] {
        m_model.NameFocusGained();
        m_form->SetNotice(m_model.Notice(), m_model.NoticeVisible());
    });
}

// Uses the fixed window size, not the bitmap's, on every opening.
void CCardManagerDlg::OpenAt(QPoint calculatorTopLeft) {
    setGeometry(QRect(calculatorTopLeft + kOffsetFromCalculator,
                      QSize(kCardWindowWidth, kCardWindowHeight)));
    show();
    raise();
    activateWindow();
}

// The title follows the script even before Create; the form, list and printing follow only once
// they exist. The redraw then renews button captions and tree texts.
void CCardManagerDlg::SetScript(UiScript script) {
    if (script == m_model.Script())
        return;
    m_model.SetScript(script);
    setWindowTitle(Ui("名片管理系统", script));
    if (!m_created)
        return;
    m_form->SetScript(script);
    m_list->SetScript(script);
    if (m_printing)
        m_printing->SetScript(script);
    Refresh();
}

void CCardManagerDlg::PressButton(int index) {
    Carry(m_model.Button(index));
}

void CCardManagerDlg::RunMenuCommand(int id) {
    Carry(m_model.Menu(id));
}

// Copies the model into the controls. The list is repopulated only when ListRevision differs from
// the last one drawn; the initial ~0 makes the first call draw it. Repopulating resets the view's
// selection, so the model then takes the selection back from the view. Form values follow the same
// rule with FormRevision.
void CCardManagerDlg::Refresh() {
    if (!m_created)
        return;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        CSkinButton* button = m_buttons[static_cast<std::size_t>(i)];
        button->SetCaption(QString::fromStdString(m_model.ButtonCaption(i)));
        button->setVisible(m_model.ButtonVisible(i));
    }
    m_tree->Sync(m_model.Tree());

    const Panel panel = m_model.CurrentPanel();
    m_view->setVisible(panel == Panel::CardView);
    // The card is handed over even when the view is hidden, so a cleared card never lingers there.
    m_view->SetCard(m_model.ShownCard(), m_model.MemoShown(), m_model.Script());
    if (m_model.ListRevision() != m_listRevision) {
        m_list->SetCards(m_model.ListSet(), m_model.Script());
        m_listRevision = m_model.ListRevision();
        m_model.SetListSelection(m_list->SelectedCards());
    }
    m_list->setVisible(panel == Panel::List);
    if (m_model.FormRevision() != m_formRevision) {
        m_form->SetValues(m_model.Form());
        m_form->SetTargetGroups(m_model.ComboEntries(), m_model.ComboSelection(),
                                m_model.ComboVisible());
        m_formRevision = m_model.FormRevision();
    }
    m_form->SetNotice(m_model.Notice(), m_model.NoticeVisible());
    m_form->setVisible(panel == Panel::Form);
    // The memo box shows only over a card view that has a card and has the memo turned on, and is
    // raised over the view.
    const bool memo = panel == Panel::CardView && m_model.MemoShown() && m_model.ShownCard();
    if (memo)
        m_memo->setPlainText(
            QString::fromStdString(MemoText(*m_model.ShownCard(), m_model.Script())));
    m_memo->setVisible(memo);
    if (memo)
        m_memo->raise();
    // The frame rectangles depend on the search results and the panel, so the background is
    // repainted too.
    update();
}

// Runs after every model call that returns a Reaction; RunImport re-enters it for the import's own
// outcome.
void CCardManagerDlg::Carry(const Reaction& reaction) {
    Refresh();
    // Starts in-place editing with the stored name and kLabelEditLimit; the result returns through
    // LabelEdited.
    if (reaction.editLabel)
        m_tree->EditLabel(reaction.editLabel,
                          QString::fromStdString(m_model.LabelEditText(reaction.editLabel)),
                          kLabelEditLimit);
    switch (reaction.focus) {
    case Focus::Tree:
        m_tree->setFocus();
        break;
    case Focus::SearchBox:
        m_search->setFocus();
        break;
    case Focus::NameField:
        m_form->FocusName(false);
        break;
    case Focus::NameFieldSelectAll:
        m_form->FocusName(true);
        break;
    case Focus::None:
        break;
    }
    // Printing runs after the redraw, so the window is current under the print dialog.
    if (reaction.print != PrintKind::None)
        Print(reaction.print);
    for (const std::string& notice : reaction.notices)
        ShowMessage(notice);
    // RunImport does not return until the read has ended or been cancelled.
    if (reaction.importFile)
        RunImport(*reaction.importFile);
    // Hiding comes last, after every notice, and Closed tells the owner the window has gone.
    if (reaction.hide) {
        hide();
        emit Closed();
    }
}

// Builds a QMenu from the model's entries and runs the chosen id as a menu command; a dismissed
// menu runs nothing.
void CCardManagerDlg::ShowMenu(const std::vector<MenuEntry>& entries, QPoint globalPos) {
    QMenu menu(this);
    // A lambda cannot name itself, so fill receives itself as self in order to recurse into
    // submenus.
    const auto fill = [](QMenu& target, const std::vector<MenuEntry>& list, auto& self) -> void {
        for (const MenuEntry& entry : list) {
            if (entry.IsSeparator()) {
                target.addSeparator();
            } else if (!entry.submenu.empty()) {
                QMenu* sub = target.addMenu(QString::fromStdString(entry.text));
                self(*sub, entry.submenu, self);
            } else {
                // Group names are the operator's text: an "&" is shown, not a mnemonic.
                QAction* action =
                    target.addAction(QString::fromStdString(entry.text)
                                         .replace(QLatin1Char('&'), QStringLiteral("&&")));
                // The entry's id travels in the action's data, and RunMenuCommand reads it back.
                action->setData(entry.id);
            }
        }
    };
    fill(menu, entries, fill);
    if (QAction* chosen = menu.exec(globalPos))
        RunMenuCommand(chosen->data().toInt());
}

// The result is shared between the thread and this function, so a cancelled call can return while
// the thread still writes into it.
void CCardManagerDlg::RunImport(const std::filesystem::path& path) {
    // The file is read into a book of its own on a worker thread; the book of the window is
    // touched only when the read is complete, so cancelling loses nothing.
    auto result = std::make_shared<ImportedBook>();
    const UiScript script = m_model.Script();
    QThread* worker =
        QThread::create([result, path, script] { *result = ReadImportFile(path, script); });
    // Parented so the destructor can find the thread and wait for it.
    worker->setParent(this);
    // The progress lives only as long as the read: a progress dialog shows itself a few seconds
    // after it was made, which would put it over the outcome's message.
    auto owned = std::make_unique<QProgressDialog>(Ui("正在导入名片，请稍候……", script),
                                                   Ui("取消", script), 0, 0, this);
    QProgressDialog& progress = *owned;
    progress.setWindowTitle(Ui("系统提示", script));
    // Nothing else may happen meanwhile: no second import, no edit of the book, no quit of the
    // program under a read that still runs. The windows keep painting.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // The maximum duration keeps QProgressDialog from showing itself; it appears only through the
    // show call below.
    progress.setMinimumDuration(std::numeric_limits<int>::max()); // shown below
    progress.hide();
    QEventLoop loop;
    // finished is emitted on the worker thread and queued to this one, so a read that ends before
    // exec still quits the loop once it runs. The loop also quits on cancel.
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    worker->start();
    // A quick read ends before the progress would show; until then clicks and keys wait in
    // the queue (and reach the modal progress, not the windows, once it shows).
    QTimer::singleShot(kImportProgressAfterMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Still reading after the wait: the progress appears, and this loop accepts input so that
    // Cancel can be clicked.
    if (!worker->isFinished()) {
        progress.show();
        loop.exec();
    }
    if (!worker->isFinished() || progress.wasCanceled()) {
        // Cancelled (or the program is quitting): the result is dropped and the worker ends on
        // its own; the window's destructor waits for it.
        if (worker->isFinished())
            delete worker;
        else
            connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        return;
    }
    // The read completed and was not cancelled, so the thread has ended and is deleted at once.
    delete worker;
    owned.reset(); // gone before the tree is built and the outcome is told
    // Only here does the window's book change: the model merges the result and returns notices and
    // focus for a nested Carry.
    Carry(m_model.ApplyImport(std::move(*result)));
}

// Created on first use and parented to the window.
cards::CardPrinting& CCardManagerDlg::Printing() {
    if (!m_printing)
        m_printing = new cards::CardPrinting(this, m_model.Script());
    return *m_printing;
}

void CCardManagerDlg::Print(PrintKind kind) {
    // The script is set again on each print, in case it changed since the object was made.
    cards::CardPrinting& printing = Printing();
    printing.SetScript(m_model.Script());
    switch (kind) {
    case PrintKind::ListDialog:
        printing.ListPrintRows(m_model.RowPrintList());
        break;
    case PrintKind::CardDialog:
        printing.CardPrint(m_model.CardPrintList());
        break;
    case PrintKind::CardAtOnce:
        // Print at once takes only the first card of the list, and nothing when the list is empty.
        if (!m_model.CardPrintList().empty())
            printing.PrintCard(m_model.CardPrintList().front());
        break;
    case PrintKind::None:
        break;
    }
}

// Returns an index into backups, or nullopt when the operator cancels or no row is current. A
// double click accepts the row under it.
std::optional<std::size_t>
CCardManagerDlg::ChooseBackup(const std::vector<cards::BackupEntry>& backups) {
    const UiScript script = m_model.Script();
    QDialog dialog(this);
    dialog.setWindowTitle(Ui("恢复名片数据", script));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    for (const cards::BackupEntry& entry : backups)
        list->addItem(QString::fromStdString(entry.label));
    // The first row starts selected, so a plain OK picks the first backup.
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(Ui("确定", script), QDialogButtonBox::AcceptRole);
    buttons->addButton(Ui("取消", script), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return static_cast<std::size_t>(list->currentRow());
}

// Paints the bitmap, or a flat fill when it is missing. The frame around the right area is drawn
// only while no search results are held, and the form panel gets a white area with its own frame.
void CCardManagerDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_background.isNull())
        p.drawImage(0, 0, m_background);
    else
        p.fillRect(rect(), QColor(228, 234, 243));
    p.setPen(QPen(kFrameColor, 1));
    p.setBrush(Qt::NoBrush);
    if (!m_model.HasSearchResults())
        p.drawRect(QRect(QPoint(151, 69), QPoint(689, 450)));
    if (m_model.CurrentPanel() == Panel::Form) {
        const QRect area(QPoint(150, 68), QPoint(690, 453));
        p.fillRect(area, Qt::white);
        p.drawRect(area);
    }
}

// Only the left button drags. Presses on child controls go to those controls, not here.
void CCardManagerDlg::mousePressEvent(QMouseEvent* event) {
    // The background works as a caption bar: pressing anywhere on it drags the window.
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // The offset keeps the grabbed point under the cursor. Pressed at global (300, 200) with the
    // window at (100, 50), the offset is (200, 150); moving to (310, 205) places the window at
    // (110, 55).
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CCardManagerDlg::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void CCardManagerDlg::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

void CCardManagerDlg::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter neither close the window nor press a button.
    const int key = event->key();
    // These keys are accepted here, so they stop at the window.
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Ignoring the event keeps the window alive; the close button's command saves the store when it is
// writable, and Carry hides the window and emits Closed.
void CCardManagerDlg::closeEvent(QCloseEvent* event) {
    // The system close command closes as the close button does: store written, window hidden.
    event->ignore();
    PressButton(kBtnClose);
}

} // namespace varokin::cardui
