// Everything the card manager window decides, without a window: the book, the tree, which panel
// and which skin buttons show, the form, search, moves, deletes, groups, import and export,
// backups and the store. The widgets send what the user did and draw the state; what only a
// window can do (start a label edit, move the focus, hide itself, print, read a file in the
// background) comes back as a Reaction.
#pragma once

#include "cards/card_backup.h"
#include "cards/card_book.h"
#include "cards/card_search.h"
#include "cards/card_status.h"
#include "cards/card_store.h"
#include "cards/name_search_warmup.h"
#include "cards/ui/card_form.h"
#include "cards/ui/card_menus.h"
#include "cards/ui/card_tree.h"
#include "cards/ui/skin_buttons.h"
#include "cards/ui/store_lock.h"

#include <bitset>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varokin::cardui {

inline constexpr int kTreeGrouped = 1;
inline constexpr int kTreeAllNames = 2;

// Texts of the window (simplified script).
inline constexpr std::string_view kSearchEmptyMessage = "搜索内容不能为空";
inline constexpr std::string_view kNewGroupName = "新增组";
inline constexpr std::string_view kListTooltip = "双击查看";
inline constexpr std::string_view kStoreHeldElsewhereMessage =
    "名片数据正由另一个程序使用，本次只读打开：关闭窗口时不保存名片。";

// The right-hand panel.
enum class Panel { None, CardView, List, Form };
enum class FormMode { Add, Modify };
enum class Focus { None, Tree, SearchBox, NameField, NameFieldSelectAll };

// What the print commands prepared (the printing itself is the window's).
enum class PrintKind { None, ListDialog, CardDialog, CardAtOnce };

// One print column: width units and title.
struct PrintColumn {
    int widthUnits = 0;
    std::string title;
};

// What the window should do after a call, besides drawing the state again.
struct Reaction {
    TreeNode* editLabel = nullptr; // start editing this item's label
    Focus focus = Focus::None;
    bool hide = false;                               // closed: hide and tell the calculator (1341)
    std::optional<std::filesystem::path> importFile; // read this file (in the background)
    PrintKind print = PrintKind::None;
    // Notices (information icon) to show once the window shows the new state, in order.
    std::vector<std::string> notices;
};

// A card file read apart from the book, ready to be merged into it.
struct ImportedBook {
    cards::CardFileStatus status = cards::CardFileStatus::Ok;
    std::optional<cards::CardBook> book;              // set when something may be merged
    std::optional<std::filesystem::path> outOfMemory; // the file memory ran out on
};

// Reads a file into the given book and says how it went.
using BookReader =
    std::function<cards::CardFileStatus(cards::CardBook&, const std::filesystem::path&)>;

// The message shown when memory ran out while the store at path was read
// ("内存不足，无法读取名片数据文件 %s", and that it will not be written this run).
std::string OutOfMemoryStoreText(const std::filesystem::path& path, UiScript script);

// The message shown when memory ran out while importing path ("内存不足，无法导入文件 %s").
std::string OutOfMemoryImportText(const std::filesystem::path& path, UiScript script);

// Reads a card XML (1.0/2.0), vCard or CSV file into a fresh book of the given script. Safe to
// run on another thread: it touches nothing but its own book.
ImportedBook ReadImportFile(const std::filesystem::path& path, UiScript script);
// The same with the reader given: memory running out (std::bad_alloc) leaves no book and sets
// outOfMemory.
ImportedBook ReadImportFileWith(const std::filesystem::path& path, UiScript script,
                                const BookReader& read);

// The memo box text of a card ("性别:男\t生日:...\t籍贯:...\r\n家庭电话:...\r\n其它:...").
std::string MemoText(const cards::CardRecord& card, UiScript script);

// Where the window keeps its files.
struct CardManagerSetup {
    std::filesystem::path storePath;    // the card store of the script
    std::filesystem::path backupFolder; // dated backups
    UiScript script = UiScript::Simplified;
    // Reads the store at window creation (tests put a failing reader here).
    BookReader loadStore = cards::LoadCardStore;
};

// Picks one of the backups (newest first); nullopt when the operator cancels. Tests and the
// window supply it; without one the newest backup is taken.
using BackupChooser =
    std::function<std::optional<std::size_t>(const std::vector<cards::BackupEntry>&)>;

class CardManagerModel {
public:
    explicit CardManagerModel(CardManagerSetup setup);

    // Reads the store (creation of the window): a store that cannot be read, is damaged or of
    // another version is reported, moved aside and never overwritten, and the newest backup is
    // offered; a store another program holds is read and left alone (read-only). Then builds
    // the tree grouped.
    Reaction Open();
    // Writes the store and asks the window to hide.
    Reaction Close();

    // The operator switched the interface script while the window exists: captions, menus,
    // messages, the notice and the search words follow at once. The book stays the one read
    // from the store of the script the window was created in and is written back there, so the
    // two stores never mix; the next run opens the store of the new script.
    void SetScript(UiScript script);

    // A skin button was released (message 1225).
    Reaction Button(int index);
    // A context-menu command.
    Reaction Menu(int id);
    // The tree's selection changed to node, or the selected node was clicked again.
    Reaction SelectTreeItem(TreeNode* node);
    // A left click on a group node toggles it open or closed.
    void ToggleGroup(TreeNode* node);
    // A right click selects the item first; returns the menu to show.
    std::vector<MenuEntry> TreeMenuAt(TreeNode* node);
    std::vector<MenuEntry> ListMenu() const;
    // The label editor finished with text (null text: editing was cancelled).
    Reaction LabelEdited(TreeNode* node, const std::optional<std::string>& text);
    // The label editor's starting text for node (the bare group name or the card's name).
    std::string LabelEditText(const TreeNode* node) const;

    // Search box: Enter (1324), a typed character or Delete (1343).
    Reaction SearchEnter(const std::string& text);
    Reaction SearchTyped(const std::string& text);
    // The search box's text, read by button 14.
    void SetSearchText(std::string text) { m_searchText = std::move(text); }

    // The card list's selection (cards of the selected rows, in row order) and double-click.
    void SetListSelection(std::vector<cards::CardRecord*> cards);
    Reaction OpenListCard();

    // Form: the widgets copy every edit here; the name field's focus changes.
    FormValues& Form() { return m_form; }
    void SetComboSelection(int entry) { m_comboSelection = entry; }
    void NameFocusLost();
    void NameFocusGained();

    // Merges an imported book (see ReadImportFile) and rebuilds the tree; the outcome (a
    // failure, or the number of cards imported) comes back as notices.
    Reaction ApplyImport(ImportedBook imported);
    // Chooses among backups for restore.
    void SetBackupChooser(BackupChooser chooser) { m_chooser = std::move(chooser); }

    // State for drawing.
    const cards::CardBook& Book() const { return m_book; }
    cards::CardBook& Book() { return m_book; }
    CardTree& Tree() { return m_tree; }
    const CardTree& Tree() const { return m_tree; }
    int TreeMode() const { return m_treeMode; }
    Panel CurrentPanel() const { return m_panel; }
    FormMode CurrentFormMode() const { return m_formMode; }
    bool ButtonVisible(int index) const { return m_visible.test(index); }
    // A button's caption in the interface script.
    std::string ButtonCaption(int index) const;
    const cards::CardRecord* ShownCard() const { return m_shownCard; }
    bool MemoShown() const { return m_memoShown; }
    const std::vector<cards::CardRecord*>& ListSet() const { return m_listSet; }
    std::uint64_t ListRevision() const { return m_listRevision; }
    const std::vector<cards::CardRecord*>& ListSelection() const { return m_listSelection; }
    bool HasSearchResults() const { return !m_results.empty(); }
    // Form: combo entries (group names) and the selected entry, -1 for none.
    const std::vector<std::string>& ComboEntries() const { return m_comboNames; }
    int ComboSelection() const { return m_comboSelection; }
    bool ComboVisible() const { return m_formMode == FormMode::Add; }
    std::uint64_t FormRevision() const { return m_formRevision; }
    const std::string& Notice() const { return m_notice; }
    bool NoticeVisible() const { return m_noticeVisible; }
    UiScript Script() const { return m_setup.script; }
    const CardManagerSetup& Setup() const { return m_setup; }
    // False when a damaged store could not be moved aside or another program holds the store:
    // closing then leaves it alone.
    bool StoreWritable() const { return m_storeWritable; }
    // Print lists of the last print command.
    const std::vector<PrintColumn>& PrintColumns() const { return m_printColumns; }
    const std::vector<std::vector<std::string>>& RowPrintList() const { return m_rowPrintList; }
    const std::vector<const cards::CardRecord*>& CardPrintList() const { return m_cardPrintList; }
    int PrintMode() const { return m_printMode; }

private:
    void BuildTree();
    // Prepares the pinyin search in the background for the names that have no keys yet.
    void WarmNameSearch();
    void Search(const std::string& text);
    void ShowButtons(std::initializer_list<int> buttons, bool shown);
    void EnterCardView(const cards::CardRecord* card);
    void EnterList();
    void ShowList();
    void ShowCardView();
    void ClearCardView();
    void LeaveForm();
    void SwitchTreeMode();
    void OpenForAdd(bool fromList);
    void OpenForModify();
    void SaveNew();
    void SaveModified();
    void ToggleMemo();
    void DeleteCurrentCard();
    void DeleteListCards();
    void MoveTreeCard(std::size_t target);
    void MoveListCards(std::size_t target);
    bool MoveCardItem(TreeNode* node, std::size_t target);
    void NewGroup();
    void DeleteGroup();
    void AskImport();
    void Export();
    void Backup();
    void Restore();
    void ForgetCard(const cards::CardRecord* card);
    void ForgetViews();
    void UpdateGroupText(TreeNode* groupNode);
    // Reads the store into the book; nullopt when memory ran out (said, book empty, store
    // not to be written).
    std::optional<cards::CardFileStatus> LoadStore();
    void SetStoreAside(cards::CardFileStatus status);
    void PrepareListPrint();
    void PrepareCardPrint();
    void PrepareThisCardPrint();
    void Print(PrintKind kind);

    CardManagerSetup m_setup;
    cards::CardBook m_book;
    CardTree m_tree;
    std::vector<cards::SearchResult> m_results;
    int m_treeMode = kTreeGrouped;
    Panel m_panel = Panel::None;
    FormMode m_formMode = FormMode::Add;
    std::bitset<kSkinButtonCount> m_visible;
    const cards::CardRecord* m_shownCard = nullptr;
    bool m_memoShown = false;
    std::vector<cards::CardRecord*> m_listSet;
    std::vector<cards::CardRecord*> m_listSelection;
    std::uint64_t m_listRevision = 0;
    std::string m_searchText;
    FormValues m_form;
    std::vector<std::string> m_comboNames;
    std::vector<std::size_t> m_comboGroups;
    int m_comboSelection = -1;
    std::uint64_t m_formRevision = 0;
    std::string m_notice;
    std::size_t m_noticeCount = 0;
    bool m_noticeVisible = false;
    bool m_storeWritable = true;
    StoreLock m_lock;
    BackupChooser m_chooser;
    std::vector<PrintColumn> m_printColumns;
    std::vector<std::vector<std::string>> m_rowPrintList;
    std::vector<const cards::CardRecord*> m_cardPrintList;
    int m_printMode = 0;
    Reaction m_reaction;
    std::unique_ptr<cards::NameSearchWarmup> m_warmup; // until the first search takes its keys
};

} // namespace varokin::cardui
