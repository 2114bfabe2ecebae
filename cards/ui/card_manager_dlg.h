// CCardManagerDlg: the business card manager window. A borderless window in the shape of its
// background bitmap, dragged by its background, with the group tree and search box on the left,
// the card view, card list or card form on the right and nineteen skin buttons. Every decision
// is CardManagerModel's; the window draws the model after each call and carries out the
// Reaction (label editing, focus, background import, printing, hiding on close).
#pragma once

#include "cards/ui/card_manager_model.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>
#include <filesystem>

namespace varokin::cards {
class CardPrinting;
}

namespace varokin::cardui {

class CCardListCtrl;
class CCardTreeCtrl;
class CCardView;
class CFormPanel;
class CPromptEdit;
class CSkinButton;

inline constexpr int kCardWindowWidth = 748;
inline constexpr int kCardWindowHeight = 535;
// Where the window opens relative to the calculator window's top-left corner.
inline constexpr QPoint kOffsetFromCalculator{25, 185};

class CCardManagerDlg : public QWidget {
    Q_OBJECT
public:
    explicit CCardManagerDlg(QWidget* parent = nullptr);
    ~CCardManagerDlg() override;

    // First opening: builds the controls, reads the store (reporting a damaged one) and the skin
    // from programFolder/res (ba.bmp, b1..b7.bmp), builds the tree. False when ba.bmp is missing;
    // the window then has no shape but works.
    bool Create(const CardManagerSetup& setup, const std::filesystem::path& programFolder);
    // Every opening: places the window at calculatorTopLeft + (25, 185), 748 x 535, and shows it.
    void OpenAt(QPoint calculatorTopLeft);

    CardManagerModel& Model() { return m_model; }
    CSkinButton* Button(int index) const { return m_buttons[static_cast<std::size_t>(index)]; }
    CCardTreeCtrl* Tree() const { return m_tree; }
    CCardListCtrl* List() const { return m_list; }
    CCardView* View() const { return m_view; }
    CFormPanel* Form() const { return m_form; }
    CPromptEdit* SearchBox() const { return m_search; }
    QPlainTextEdit* MemoBox() const { return m_memo; }
    // The list print, card print and single-card print of buttons 7, 8 and 9.
    cards::CardPrinting& Printing();

    // The calculator switched the interface script: the window, its form, list, view, menus and
    // messages speak script at once (the book and its store stay as they are).
    void SetScript(UiScript script);

    // Runs a skin button's command (message 1225), as a click does.
    void PressButton(int index);
    // Runs a menu command as the context menus do.
    void RunMenuCommand(int id);
    // Draws the model again.
    void Refresh();

signals:
    // The window closed (message 1341 to the calculator).
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls(const std::filesystem::path& programFolder);
    void Carry(const Reaction& reaction);
    void ShowMenu(const std::vector<MenuEntry>& menu, QPoint globalPos);
    void RunImport(const std::filesystem::path& path);
    // The one print entry point: the lists are in the model (print columns, row print list,
    // card print list); kind says which dialog, or printing at once.
    void Print(PrintKind kind);
    std::optional<std::size_t> ChooseBackup(const std::vector<cards::BackupEntry>& backups);

    CardManagerModel m_model;
    QImage m_background;
    std::array<CSkinButton*, kSkinButtonCount> m_buttons{};
    CCardTreeCtrl* m_tree = nullptr;
    CCardListCtrl* m_list = nullptr;
    CCardView* m_view = nullptr;
    CFormPanel* m_form = nullptr;
    CPromptEdit* m_search = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    cards::CardPrinting* m_printing = nullptr;
    std::uint64_t m_listRevision = ~0ull;
    std::uint64_t m_formRevision = ~0ull;
    bool m_created = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace varokin::cardui
