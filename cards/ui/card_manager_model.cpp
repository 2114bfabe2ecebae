/*
 * Holds the card manager's state and decisions apart from Qt: the card book, the tree, the current
 * panel, button visibility, the list set and selection, form values, search results and print
 * lists. Each public entry point clears m_reaction, runs private steps that may add focus, a label
 * to edit, a print kind, an import file or notices, and returns it through std::exchange, so the
 * next call starts from an empty one. Panel changes go through EnterCardView, EnterList and
 * LeaveForm, which keep button visibility matched to the panel. ListRevision and FormRevision grow
 * whenever the list set or the form values are replaced, and the window redraws those only then.
 * Card pointers are kept in several lists, so deleting cards, and restoring or importing from the
 * buttons, first drop them through ForgetCard or ForgetViews.
 */
#include "cards/ui/card_manager_model.h"

#include "cards/card_csv.h"
#include "cards/card_exchange.h"
#include "cards/card_store.h"
#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"
#include "cards/vcard.h"
#include "platform/messages.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <new>
#include <system_error>
#include <utility>

namespace varokin::cardui {
namespace {

using cards::CardFileStatus;
using cards::CardRecord;

// Buttons that belong to one panel; entering a panel hides the others'.
constexpr std::initializer_list<int> kCardViewButtons = {kBtnDeleteCard, kBtnModifyCard,
                                                         kBtnPrintThisCard, kBtnMemo};
// Entering the list panel shows these buttons and hides the other two groups.
constexpr std::initializer_list<int> kListButtons = {kBtnListPrint, kBtnCardPrint};
constexpr std::initializer_list<int> kFormButtons = {kBtnSaveNew, kBtnCancelForm, kBtnSaveModified};

// Lowercases ASCII letters only. Bytes of multibyte UTF-8 sequences are 0x80 or above and pass
// through unchanged, which is enough for comparing file extensions.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Only the first %s is replaced, and a pattern without one comes back unchanged.
std::string Format(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// "导入了%d张名片" and its kind.
std::string CountText(std::string_view pattern, std::size_t count) {
    std::string text(pattern);
    // Only the first %d is replaced with the decimal count.
    const std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(count));
    return text;
}

// The first count characters (code points) of a UTF-8 text.
std::string FirstCharacters(std::string_view utf8, int count) {
    // Every byte that is not a continuation byte (10xxxxxx) starts a code point. The loop stops on
    // the lead byte of the code point after the first count. For "ab中" with count 2, the lead
    // bytes are at 0, 1 and 2, seen reaches 2 at byte 2, and "ab" is returned. Count 0 gives an
    // empty text, and a count at least the length gives the whole text.
    std::size_t at = 0;
    for (int seen = 0; at < utf8.size(); ++at) {
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80 && seen++ == count)
            break;
    }
    return std::string(utf8.substr(0, at));
}

// A name for the damaged store beside it: "usertj.nc.damaged-20261213-174500".
std::filesystem::path AsidePath(const std::filesystem::path& store) {
    // The stamp is local time. If that name exists, -2, -3 and so on are appended until a free one
    // is found. An error while checking counts as free, which ends the loop.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = store;
    aside += std::string(".damaged-") + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = store;
        aside += std::string(".damaged-") + stamp + "-" + std::to_string(n);
    }
    return aside;
}

// Moves every card and group of source into book as the card reader merges a file: the source's
// default group (index 0) joins the book's default group, the others are appended.
std::size_t MergeBook(cards::CardBook& book, cards::CardBook& source) {
    // The count is taken before any card is moved out of source.
    const std::size_t added = source.TotalCards();
    for (std::size_t g = 0; g < source.GroupCount(); ++g) {
        cards::CardGroup& from = source.Group(g);
        // Only group 0, and only when its name equals the book's default group name and the book
        // has a default group, is merged into the existing group. Every other group is appended as
        // a new group, even when a group of that name already exists.
        const bool isDefault = g == 0 && from.Name == book.DefaultGroupName();
        const auto target = book.DefaultGroupIndex();
        if (isDefault && target) {
            for (auto& card : from.Cards)
                book.Group(*target).Cards.push_back(std::move(card));
            // The moved-from pointers are null; clearing them leaves source holding no entries.
            from.Cards.clear();
            continue;
        }
        auto group = std::make_unique<cards::CardGroup>();
        group->Name = from.Name;
        group->Cards = std::move(from.Cards);
        book.AppendGroup(std::move(group));
    }
    return added;
}

// Reads a card XML, vCard or CSV file, told apart by its name or, for other names, its content.
CardFileStatus ReadAnyCardFile(cards::CardBook& book, const std::filesystem::path& path) {
    // A pipe or device chosen by mistake would hold the reading worker, and the program's exit
    // that waits for it, until something wrote to it or the size limit was reached.
    std::error_code ec;
    // A missing path or a check that fails also gives false, and so CannotOpen.
    if (!std::filesystem::is_regular_file(path, ec))
        return CardFileStatus::CannotOpen;
    // Lowercased so that ".VCF" and ".Csv" pick the same reader as their lowercase forms.
    const std::string extension = Lower(path.extension().string());
    bool vcard = extension == ".vcf" || extension == ".vcard";
    const bool csv = extension == ".csv" || extension == ".txt";
    if (!vcard && !csv) {
        // A phone's export may carry any name; the start of its content tells.
        vcard = cards::FileLooksLikeVCard(path);
    }
    // vCard and CSV cards go into the book's default group, and only the import status is kept.
    if (vcard)
        return cards::ImportVCardFile(book, path, book.DefaultGroupName()).status;
    if (csv)
        return cards::ImportCsvFile(book, path, book.DefaultGroupName()).status;
    // Every other file, including .xml and .nc names, goes to the card XML reader.
    return cards::ReadCardFile(book, path);
}

} // namespace

// Shown when the store is too large to read; it also states that the file will not be rewritten.
std::string OutOfMemoryStoreText(const std::filesystem::path& path, UiScript script) {
    return ToUiScript("内存不足，无法读取名片数据文件 ", script) + path.string() + "\n" +
           ToUiScript("本次运行不会改写它。", script);
}

std::string OutOfMemoryImportText(const std::filesystem::path& path, UiScript script) {
    return ToUiScript("内存不足，无法导入文件 ", script) + path.string();
}

// Runs on the import worker thread and touches only the book it builds. The reader is passed in so
// another reader can be supplied in its place. The book is kept for Ok and Damaged, so a damaged
// file still yields the cards read before the damage; any other status leaves book empty.
ImportedBook ReadImportFileWith(const std::filesystem::path& path, UiScript script,
                                const BookReader& read) {
    ImportedBook result;
    try {
        cards::CardBook book(script);
        result.status = read(book, path);
        if (result.status == CardFileStatus::Ok || result.status == CardFileStatus::Damaged)
            result.book.emplace(std::move(book));
    } catch (const std::bad_alloc&) {
        // The half-read book is gone with the stack; the window's book was never touched.
        result = ImportedBook{};
        result.outOfMemory = path;
    }
    return result;
}

// The reader used for real imports, which picks XML, vCard or CSV by the file itself.
ImportedBook ReadImportFile(const std::filesystem::path& path, UiScript script) {
    return ReadImportFileWith(path, script, ReadAnyCardFile);
}

// A Sex of 0 gives the male label; any other value gives the female one. Tabs separate the first
// three fields, and CRLF ends each line for the memo box.
std::string MemoText(const CardRecord& card, UiScript script) {
    const auto t = [script](std::string_view s) { return ToUiScript(s, script); };
    std::string text = t(card.Sex == 0 ? "性别:男" : "性别:女") + "\t";
    text += t("生日:") + card.Birthday + "\t";
    text += t("籍贯:") + card.Native + "\r\n";
    text += t("家庭电话:") + card.Famtel + "\r\n";
    text += t("其它:") + card.Describe;
    return text;
}

// The book is built in the setup's script, and every button starts visible.
CardManagerModel::CardManagerModel(CardManagerSetup setup)
    : m_setup(std::move(setup)), m_book(m_setup.script) {
    m_visible.set();
}

// Reads the store, builds the grouped tree and starts the name search warmup. Its Reaction carries
// the tree focus that BuildTree sets.
Reaction CardManagerModel::Open() {
    m_reaction = {};
    // Creation: every button is shown, then the form, the card view's and the list's buttons
    // are hidden until a panel asks for them.
    m_visible.set();
    ShowButtons(kFormButtons, false);
    ShowButtons(kCardViewButtons, false);
    ShowButtons(kListButtons, false);
    m_form.female = false;
    // When another holder has the store lock, this run never saves. The store is still read, and
    // any status is only reported, because moving the file aside would disturb that holder.
    if (m_lock.Acquire(m_setup.storePath) == StoreLock::Status::HeldElsewhere) {
        m_storeWritable = false;
        ShowMessage(ToUiScript(kStoreHeldElsewhereMessage, m_setup.script),
                    MessageIcon::Exclamation);
        if (const auto status = LoadStore())
            cards::ShowCardFileMessage(*status, m_setup.script);
    } else if (const auto status = LoadStore(); status && *status != CardFileStatus::Ok) {
        SetStoreAside(*status);
    }
    m_treeMode = kTreeGrouped;
    BuildTree();
    WarmNameSearch();
    return std::exchange(m_reaction, {});
}

// Returns nullopt only when memory ran out while reading.
std::optional<CardFileStatus> CardManagerModel::LoadStore() {
    try {
        return m_setup.loadStore(m_book, m_setup.storePath);
    } catch (const std::bad_alloc&) {
        // The store is not damaged, only too large for this run: it stays where it is, and a
        // book that holds part of it (or nothing) must never be saved over it.
        m_book = cards::CardBook(m_setup.script);
        m_storeWritable = false;
        ShowMessage(OutOfMemoryStoreText(m_setup.storePath, m_setup.script),
                    MessageIcon::Exclamation);
        return std::nullopt;
    }
}

// A warmup still alive is handed the book's name keys before a new one replaces it. The new warmup
// covers only names that have no key yet.
void CardManagerModel::WarmNameSearch() {
    if (m_warmup)
        m_warmup->HandOver(m_book.NameKeys());
    try {
        m_warmup = std::make_unique<cards::NameSearchWarmup>(
            cards::NamesWithoutKeys(m_book, m_book.NameKeys()));
    } catch (const std::system_error&) {
        m_warmup.reset(); // no thread to spare: the first search works the keys out itself
    }
}

// Runs only with the lock held and a status other than Ok. The damaged file is renamed so that a
// later save cannot overwrite it. If the rename fails, the store is marked unwritable instead, and
// only then is the first listed backup offered for restore.
void CardManagerModel::SetStoreAside(CardFileStatus status) {
    const UiScript script = m_setup.script;
    std::string text = ToUiScript(cards::CardFileMessage(status), script);
    const std::filesystem::path aside = AsidePath(m_setup.storePath);
    std::error_code ec;
    std::filesystem::rename(m_setup.storePath, aside, ec);
    if (ec) {
        m_storeWritable = false;
        text += "\n" + ToUiScript("名片数据文件无法移开，本次运行不会改写它：", script) +
                m_setup.storePath.string();
    } else {
        text += "\n" + ToUiScript("原名片数据文件已保留为：", script) + aside.string();
    }
    ShowMessage(text, MessageIcon::Exclamation);

    const std::vector<cards::BackupEntry> backups = cards::ListBackups(m_setup.backupFolder);
    if (backups.empty())
        return;
    const std::string question =
        Format(ToUiScript("是否恢复最近的备份（%s）？", script), backups.front().label);
    // Anything but OK leaves the book as the damaged read left it.
    if (ShowMessage(question, MessageIcon::Exclamation, MessageButtons::OkCancel) !=
        MessageAnswer::Ok)
        return;
    const CardFileStatus restored = cards::RestoreBackup(m_book, backups.front().path);
    if (restored == CardFileStatus::Ok)
        ShowMessage(ToUiScript(cards::kRestoreDoneMessage, script));
    else
        cards::ShowCardFileMessage(restored, script);
}

// Saves only when the store is writable, so an unlocked, unmovable or out-of-memory store is never
// overwritten. hide makes the window close.
Reaction CardManagerModel::Close() {
    m_reaction = {};
    if (m_storeWritable) {
        const CardFileStatus status = cards::SaveCardStore(m_book, m_setup.storePath);
        cards::ShowCardFileMessage(status, m_setup.script);
    }
    m_reaction.hide = true;
    return std::exchange(m_reaction, {});
}

// A visible same-name notice is rebuilt from its stored count in the new script.
void CardManagerModel::SetScript(UiScript script) {
    m_setup.script = script;
    m_book.SetScript(script);
    if (m_noticeCount >= 1)
        m_notice = ToUiScript(SameNameNotice(m_noticeCount), script);
    // The default group's name follows the script, and so does its node's text.
    const auto defaultGroup = m_book.DefaultGroupIndex();
    // Only the root whose group is the default group is updated, because the book renames that
    // group with the script.
    for (const auto& root : m_tree.Roots())
        if (defaultGroup && root->group == &m_book.Group(*defaultGroup))
            UpdateGroupText(root.get());
}

// Two buttons change caption with state: the tree mode button names the other mode, and the memo
// button follows m_memoShown.
std::string CardManagerModel::ButtonCaption(int index) const {
    std::string_view caption = SkinButtonTable()[index].caption;
    if (index == kBtnTreeMode)
        caption = m_treeMode == kTreeGrouped ? kCaptionAllNames : kCaptionGrouped;
    else if (index == kBtnMemo)
        caption = m_memoShown ? kCaptionMemoUp : kCaptionMemoDown;
    return ToUiScript(caption, m_setup.script);
}

void CardManagerModel::ShowButtons(std::initializer_list<int> buttons, bool shown) {
    for (const int b : buttons)
        m_visible.set(b, shown);
}

// ---- panels ---------------------------------------------------------------------------------

void CardManagerModel::EnterCardView(const CardRecord* card) {
    // Used by every path that shows a card. Passing nullptr shows an empty card view with none of
    // the card buttons.
    m_panel = Panel::CardView;
    m_shownCard = card;
    m_memoShown = false;
    ShowButtons(kListButtons, false);
    ShowButtons(kFormButtons, false);
    // Delete, modify, print and memo act on the shown card; an empty view offers none of them.
    ShowButtons(kCardViewButtons, card != nullptr);
}

void CardManagerModel::EnterList() {
    m_panel = Panel::List;
    m_shownCard = nullptr;
    m_memoShown = false;
    ShowButtons(kCardViewButtons, false);
    ShowButtons(kFormButtons, false);
    ShowButtons(kListButtons, true);
}

// The panel falls back to None only when the card view was current, so a list or form being shown
// stays put.
void CardManagerModel::ClearCardView() {
    m_shownCard = nullptr;
    m_memoShown = false;
    if (m_panel == Panel::CardView)
        m_panel = Panel::None;
    ShowButtons(kCardViewButtons, false);
}

// Hides the form's buttons and notice. The panel is reset only when the form was current, so the
// caller must enter the next panel itself.
void CardManagerModel::LeaveForm() {
    if (m_panel == Panel::Form)
        m_panel = Panel::None;
    ShowButtons(kFormButtons, false);
    m_noticeVisible = false;
}

// A card node shows its card. A group or top-level node shows the list. No node shows an empty
// list in grouped mode and changes nothing in all-names mode.
Reaction CardManagerModel::SelectTreeItem(TreeNode* node) {
    m_reaction = {};
    m_tree.Select(node);
    if (node && node->IsCard()) {
        ShowButtons({kBtnShowList, kBtnShowCardView, kBtnAddCard}, true);
        LeaveForm();
        EnterCardView(node->card);
    } else if (node) {
        ShowButtons({kBtnShowList, kBtnShowCardView}, true);
        ShowList();
    } else if (m_treeMode == kTreeGrouped) {
        ShowList();
    }
    return std::exchange(m_reaction, {});
}

// A card inside a group moves the selection up to its group. The list set then holds that group's
// cards, or every top-level card when a top-level card is selected; in any other case it is empty.
// Each call clears the selection and bumps the revision, so the window repopulates.
void CardManagerModel::ShowList() {
    ShowButtons({kBtnAddCard}, false);
    LeaveForm();
    TreeNode* node = m_tree.Selected();
    if (node && node->kind == TreeItemKind::GroupCard) {
        node = node->parent;
        m_tree.Select(node);
        ShowButtons({kBtnShowList, kBtnShowCardView}, true);
    }
    m_listSet.clear();
    if (node && node->kind == TreeItemKind::Group) {
        for (const auto& child : node->children)
            m_listSet.push_back(child->card);
    } else if (node && node->kind == TreeItemKind::TopCard) {
        for (const auto& root : m_tree.Roots())
            if (root->card)
                m_listSet.push_back(root->card);
    }
    m_listSelection.clear();
    ++m_listRevision;
    EnterList();
}

// Used by Show card view and by Cancel form. A selected group with cards selects and shows its
// first card; a card shows itself; anything else shows an empty view.
void CardManagerModel::ShowCardView() {
    LeaveForm();
    ShowButtons({kBtnAddCard}, true);
    TreeNode* node = m_tree.Selected();
    if (node && node->kind == TreeItemKind::Group && !node->children.empty()) {
        TreeNode* first = node->children.front().get();
        m_tree.Select(first);
        EnterCardView(first->card);
    } else if (node && node->IsCard()) {
        EnterCardView(node->card);
    } else {
        EnterCardView(nullptr);
    }
    ShowButtons({kBtnShowList, kBtnShowCardView}, true);
}

// Toggles between the grouped and all-names trees and rebuilds the tree from the book.
void CardManagerModel::SwitchTreeMode() {
    ShowButtons({kBtnAddCard}, true);
    m_treeMode = m_treeMode == kTreeGrouped ? kTreeAllNames : kTreeGrouped;
    BuildTree();
    ShowButtons({kBtnShowList, kBtnShowCardView}, true);
}

// ---- tree -----------------------------------------------------------------------------------

void CardManagerModel::BuildTree() {
    // Old search results go, because the tree is rebuilt from the whole book. The panel then
    // follows whatever node the build left selected.
    m_results.clear();
    if (m_treeMode == kTreeGrouped)
        m_tree.BuildGrouped(m_book);
    else
        m_tree.BuildAllNames(m_book);
    TreeNode* first = m_tree.Selected();
    if (first) {
        ShowButtons({kBtnShowList, kBtnShowCardView, kBtnAddCard}, true);
        LeaveForm();
        EnterCardView(first->card);
    } else if (m_treeMode == kTreeGrouped) {
        ShowList();
    } else {
        LeaveForm();
        EnterCardView(nullptr);
        ClearCardView();
    }
    // Every rebuild returns focus to the tree, including after import, restore and clearing the
    // search box.
    m_reaction.focus = Focus::Tree;
}

void CardManagerModel::ToggleGroup(TreeNode* node) {
    if (!node || node->kind != TreeItemKind::Group)
        return;
    // Only the node's expansion and icon change; the book is untouched.
    node->expanded = !node->expanded;
    node->image = node->expanded ? kImageGroupOpen : kImageGroupClosed;
    m_tree.Touch();
}

void CardManagerModel::UpdateGroupText(TreeNode* groupNode) {
    if (!groupNode || groupNode->kind != TreeItemKind::Group)
        return;
    // Called after any change to a group's cards or name, so the node's text stays in step with
    // its group. Null or non-group nodes are ignored, so callers can pass a top-level card's null
    // parent.
    groupNode->text = GroupNodeText(*groupNode->group);
    m_tree.Touch();
}

// Right-clicking an unselected node selects it first, with all of SelectTreeItem's panel changes.
// That call's Reaction is dropped.
std::vector<MenuEntry> CardManagerModel::TreeMenuAt(TreeNode* node) {
    if (node && node != m_tree.Selected())
        SelectTreeItem(node);
    return TreeContextMenu(m_book, node, m_treeMode, m_setup.script);
}

std::vector<MenuEntry> CardManagerModel::ListMenu() const {
    // The list menu depends on how many rows are selected, for example whether modify applies.
    return ListContextMenu(m_book, static_cast<int>(m_listSelection.size()), m_treeMode,
                           m_setup.script);
}

std::string CardManagerModel::LabelEditText(const TreeNode* node) const {
    if (!node)
        return {};
    return node->kind == TreeItemKind::Group ? node->group->Name : node->card->Name;
}

// Truncates the new name to kLabelEditLimit characters. A group is renamed through the book. A
// card is renamed, re-sorted among its siblings and shown, which leaves any open form.
Reaction CardManagerModel::LabelEdited(TreeNode* node, const std::optional<std::string>& text) {
    m_reaction = {};
    m_tree.Touch(); // the view puts the item's text back whatever happens
    if (!node || !text || text->empty())
        return std::exchange(m_reaction, {});
    const std::string name = FirstCharacters(*text, kLabelEditLimit);
    if (node->kind == TreeItemKind::Group) {
        const auto index = m_book.GroupIndex(node->group);
        // A node whose group is no longer in the book is ignored.
        if (!index)
            return std::exchange(m_reaction, {});
        m_book.RenameGroup(&m_book.Group(*index), name);
        UpdateGroupText(node);
    } else {
        node->card->Name = name;
        node->text = name;
        m_tree.ResortSiblings(node);
        m_tree.Select(node);
        LeaveForm();
        EnterCardView(node->card);
    }
    return std::exchange(m_reaction, {});
}

// ---- search ---------------------------------------------------------------------------------

void CardManagerModel::Search(const std::string& text) {
    // A warmup still running is stopped and its work handed to the book, so SearchCards sees all
    // keys worked out so far.
    if (m_warmup) {
        m_warmup->HandOver(m_book.NameKeys());
        m_warmup.reset();
    }
    m_results = cards::SearchCards(m_book, text, m_treeMode == kTreeGrouped);
    m_tree.BuildSearchResults(m_results);
    // SelectTreeItem resets m_reaction, so callers set the search box focus only after Search
    // returns.
    TreeNode* first = m_tree.Selected();
    if (first) {
        SelectTreeItem(first);
    } else if (m_treeMode == kTreeGrouped) {
        LeaveForm();
        m_listSet.clear();
        m_listSelection.clear();
        ++m_listRevision;
        EnterList();
    } else {
        LeaveForm();
        ClearCardView();
    }
}

// An empty text only shows the empty-search message, and the tree stays as it is.
Reaction CardManagerModel::SearchEnter(const std::string& text) {
    m_reaction = {};
    m_searchText = text;
    if (text.empty()) {
        ShowMessage(ToUiScript(kSearchEmptyMessage, m_setup.script));
        return std::exchange(m_reaction, {});
    }
    Search(text);
    m_reaction.focus = Focus::SearchBox;
    return std::exchange(m_reaction, {});
}

// Clearing the box brings back the full tree; any other text searches again on each keystroke.
Reaction CardManagerModel::SearchTyped(const std::string& text) {
    m_reaction = {};
    m_searchText = text;
    if (text.empty())
        BuildTree();
    else
        Search(text);
    m_reaction.focus = Focus::SearchBox;
    return std::exchange(m_reaction, {});
}

// ---- commands -------------------------------------------------------------------------------

Reaction CardManagerModel::Button(int index) {
    // Maps a skin button index to its command. Unknown indexes do nothing.
    m_reaction = {};
    switch (index) {
    case kBtnTreeMode:
        SwitchTreeMode();
        break;
    case kBtnShowList:
        ShowList();
        break;
    case kBtnAddCard:
        OpenForAdd(false);
        break;
    case kBtnDeleteCard:
        DeleteCurrentCard();
        break;
    case kBtnModifyCard:
        OpenForModify();
        break;
    case kBtnImport:
        AskImport();
        break;
    case kBtnExport:
        Export();
        break;
    case kBtnListPrint:
        PrepareListPrint();
        break;
    case kBtnCardPrint:
        PrepareCardPrint();
        break;
    case kBtnPrintThisCard:
        PrepareThisCardPrint();
        break;
    case kBtnBackup:
        Backup();
        break;
    case kBtnRestore:
        Restore();
        break;
    case kBtnMemo:
        ToggleMemo();
        break;
    case kBtnSaveNew:
        SaveNew();
        break;
    case kBtnSearch:
        // Searches with the text last recorded by SearchTyped or SearchEnter.
        Search(m_searchText);
        m_reaction.focus = Focus::SearchBox;
        break;
    case kBtnCancelForm:
    case kBtnShowCardView:
        ShowCardView();
        break;
    case kBtnClose:
        // Close builds and returns its own Reaction.
        return Close();
    case kBtnSaveModified:
        SaveModified();
        break;
    default:
        break;
    }
    return std::exchange(m_reaction, {});
}

Reaction CardManagerModel::Menu(int id) {
    m_reaction = {};
    // Turns a menu id into a group index, id minus base, checked against the current group count.
    // With three groups, base+2 gives group 2 and base+3 gives nothing.
    const auto groupIndex = [this](int base, int id) -> std::optional<std::size_t> {
        const int k = id - base;
        if (k >= 0 && static_cast<std::size_t>(k) < m_book.GroupCount())
            return static_cast<std::size_t>(k);
        return std::nullopt;
    };
    switch (id) {
    case kMenuNewGroup:
        NewGroup();
        break;
    case kMenuRenameGroup:
        // Only starts the in-place edit; the rename itself happens in LabelEdited.
        if (TreeNode* node = m_tree.Selected(); node && node->kind == TreeItemKind::Group)
            m_reaction.editLabel = node;
        break;
    case kMenuDeleteGroup:
        DeleteGroup();
        break;
    case kMenuAddCard:
        OpenForAdd(false);
        break;
    case kMenuModifyCard:
        OpenForModify();
        break;
    case kMenuDeleteCard:
        DeleteCurrentCard();
        break;
    case kMenuExport:
        Export();
        break;
    case kMenuImport:
        AskImport();
        break;
    case kMenuBackup:
        Backup();
        break;
    case kMenuRestore:
        Restore();
        break;
    case kMenuListAddCard:
        OpenForAdd(true);
        break;
    case kMenuListModifyCard:
        // Selects the first selected row's tree node, so OpenForModify, which works on the tree
        // selection, edits that card.
        if (!m_listSelection.empty()) {
            if (TreeNode* node = m_tree.FindCardNode(m_listSelection.front())) {
                SelectTreeItem(node);
                OpenForModify();
            }
        }
        break;
    case kMenuListDeleteCards:
        DeleteListCards();
        break;
    default:
        // Tree move ids count from kMenuMoveCardBase and must stay below kMenuListAddCard; list
        // move ids count from kMenuListMoveBase.
        if (const auto k = groupIndex(kMenuMoveCardBase, id); k && id < kMenuListAddCard)
            MoveTreeCard(*k);
        else if (const auto k2 = groupIndex(kMenuListMoveBase, id))
            MoveListCards(*k2);
        break;
    }
    return std::exchange(m_reaction, {});
}

void CardManagerModel::ToggleMemo() {
    // Only a shown card in the card view can toggle its memo.
    if (m_panel != Panel::CardView || !m_shownCard)
        return;
    m_memoShown = !m_memoShown;
}

// ---- delete and move ------------------------------------------------------------------------

void CardManagerModel::ForgetCard(const CardRecord* card) {
    // Erases every copy of the pointer from the list set, the list selection, the card print list
    // and each search result. The row print list holds copied texts, not pointers. The revision
    // bump makes the window repopulate the list.
    const auto drop = [card](auto& list) {
        list.erase(std::remove(list.begin(), list.end(), card), list.end());
    };
    drop(m_listSet);
    drop(m_listSelection);
    drop(m_cardPrintList);
    for (auto& result : m_results)
        drop(result.Cards);
    if (m_shownCard == card)
        ClearCardView();
    ++m_listRevision;
}

// Used before the book's contents are replaced or merged: every node and card pointer the model
// holds is dropped.
void CardManagerModel::ForgetViews() {
    m_results.clear();
    m_tree.Clear();
    m_listSet.clear();
    m_listSelection.clear();
    m_cardPrintList.clear();
    m_rowPrintList.clear();
    m_shownCard = nullptr;
    ++m_listRevision;
}

void CardManagerModel::DeleteCurrentCard() {
    // The form closes first, so a declined confirmation leaves the panel at None; the branch below
    // handles that.
    LeaveForm();
    TreeNode* node = m_tree.Selected();
    if (!node || !node->IsCard())
        return;
    CardRecord* card = node->card;
    // The node's card must still belong to the book.
    if (!m_book.FindCard(card))
        return;
    const std::string question =
        Format(ToUiScript("确定删除“%s”的名片吗？", m_setup.script), card->Name);
    if (ShowMessage(question, MessageIcon::Warning, MessageButtons::OkCancel) !=
        MessageAnswer::Ok) {
        if (m_panel == Panel::None) // the form was left: show the card it was about
            EnterCardView(card);
        return;
    }
    TreeNode* parent = node->parent;
    // The node goes first, so Remove can return its neighbour, and the book frees the card last,
    // after ForgetCard has dropped every pointer to it.
    TreeNode* next = m_tree.Remove(node);
    ForgetCard(card);
    m_book.RemoveCard(card);
    // A top-level card has a null parent, which UpdateGroupText ignores.
    UpdateGroupText(parent);
    if (next)
        SelectTreeItem(next);
    else
        ClearCardView();
}

// Deletes every selected row's card after one confirmation that names them all.
void CardManagerModel::DeleteListCards() {
    if (m_listSelection.empty())
        return;
    std::string question = ToUiScript("确定删除", m_setup.script);
    for (const CardRecord* card : m_listSelection)
        question += " “" + card->Name + "”";
    question += ToUiScript(" 的名片吗？", m_setup.script);
    if (ShowMessage(question, MessageIcon::Warning, MessageButtons::OkCancel) != MessageAnswer::Ok)
        return;
    TreeNode* groupNode = m_tree.Selected();
    // A copy, because ForgetCard erases from m_listSelection while the loop runs.
    const std::vector<CardRecord*> doomed = m_listSelection;
    for (CardRecord* card : doomed) {
        if (TreeNode* item = m_tree.FindCardNode(card))
            m_tree.Remove(item);
        ForgetCard(card);
        m_book.RemoveCard(card);
    }
    // The selection stays on the group node (or moves off a removed top-level card).
    if (groupNode && groupNode->kind == TreeItemKind::Group) {
        m_tree.Select(groupNode);
        UpdateGroupText(groupNode);
    }
    ShowList();
}

// Only cards inside a group can move, and moving into the card's own group is refused. The book
// move comes first; a refusal there changes nothing. The source group is taken before Remove
// destroys the node, and a selected card stays selected in its new place.
bool CardManagerModel::MoveCardItem(TreeNode* node, std::size_t target) {
    if (!node || node->kind != TreeItemKind::GroupCard)
        return false;
    const cards::CardGroup* targetGroup = &m_book.Group(target);
    TreeNode* targetNode = m_tree.FindGroupNode(targetGroup);
    if (targetNode == node->parent)
        return false;
    CardRecord* card = node->card;
    TreeNode* source = node->parent;
    const bool wasSelected = m_tree.Selected() == node;
    if (!m_book.MoveCard(card, target))
        return false;
    m_tree.Remove(node);
    // With no node for the target group, the card leaves the tree and stays only in the book.
    if (targetNode) {
        TreeNode* moved = m_tree.InsertCard(targetNode, card);
        if (wasSelected)
            m_tree.Select(moved);
    }
    UpdateGroupText(source);
    UpdateGroupText(targetNode);
    return true;
}

void CardManagerModel::MoveTreeCard(std::size_t target) {
    TreeNode* node = m_tree.Selected();
    if (!node || node->kind != TreeItemKind::GroupCard)
        return;
    // Selecting again shows the moved card in its new place.
    if (MoveCardItem(node, target))
        SelectTreeItem(m_tree.Selected());
}

// Moves the selected list rows out of the selected group.
void CardManagerModel::MoveListCards(std::size_t target) {
    TreeNode* groupNode = m_tree.Selected();
    if (!groupNode || groupNode->kind != TreeItemKind::Group)
        return;
    const std::vector<CardRecord*> cards = m_listSelection;
    for (CardRecord* card : cards) {
        for (const auto& child : groupNode->children) {
            if (child->card == card) {
                // MoveCardItem removes the child from children, so the inner loop must stop right
                // after it.
                MoveCardItem(child.get(), target);
                break;
            }
        }
    }
    // The selection returns to the group, and ShowList lists what is left in it.
    m_tree.Select(groupNode);
    ShowList();
}

// ---- groups ---------------------------------------------------------------------------------

void CardManagerModel::NewGroup() {
    // The group is added to the book and the tree, selected, and its label opened for editing at
    // once.
    cards::CardGroup& group = m_book.AddGroup(ToUiScript(kNewGroupName, m_setup.script));
    TreeNode* node = m_tree.AppendGroup(&group, group.Name);
    SelectTreeItem(node);
    m_reaction.editLabel = node;
}

void CardManagerModel::DeleteGroup() {
    TreeNode* node = m_tree.Selected();
    if (!node || node->kind != TreeItemKind::Group)
        return;
    const auto index = m_book.GroupIndex(node->group);
    // The default group is never deleted, and a group that still holds cards is refused with a
    // message.
    if (!index || (m_book.DefaultGroupIndex() == index))
        return;
    if (!m_book.Group(*index).Cards.empty()) {
        ShowMessage(ToUiScript(cards::kGroupNotEmptyMessage, m_setup.script));
        return;
    }
    TreeNode* next = m_tree.Remove(node);
    m_book.RemoveGroup(&m_book.Group(*index));
    SelectTreeItem(next);
}

// ---- form -----------------------------------------------------------------------------------

void CardManagerModel::OpenForAdd(bool fromList) {
    // The combo lists every group, and m_comboGroups maps each entry to its book index. The entry
    // for the selected group, or for the selected card's group, is preselected; otherwise the
    // first. With no groups the selection is -1, which SaveNew refuses. Opened from the list, the
    // name field's text is selected.
    m_formMode = FormMode::Add;
    const bool female = m_form.female;
    m_form = FormValues{};
    m_form.female = female; // the radio buttons keep their state
    m_panel = Panel::Form;
    m_shownCard = nullptr;
    m_memoShown = false;
    ShowButtons(kCardViewButtons, false);
    ShowButtons(kListButtons, false);
    ShowButtons({kBtnShowList, kBtnAddCard, kBtnShowCardView, kBtnSaveModified}, false);
    ShowButtons({kBtnSaveNew, kBtnCancelForm}, true);
    m_comboNames.clear();
    m_comboGroups.clear();
    for (std::size_t g = 0; g < m_book.GroupCount(); ++g) {
        m_comboNames.push_back(m_book.Group(g).Name);
        m_comboGroups.push_back(g);
    }
    m_comboSelection = m_comboNames.empty() ? -1 : 0;
    if (const TreeNode* node = m_tree.Selected()) {
        const TreeNode* groupNode = node->kind == TreeItemKind::Group       ? node
                                    : node->kind == TreeItemKind::GroupCard ? node->parent
                                                                            : nullptr;
        if (groupNode)
            if (const auto index = m_book.GroupIndex(groupNode->group))
                m_comboSelection = static_cast<int>(*index);
    }
    m_notice.clear();
    m_noticeVisible = false;
    // The revision bump makes the window push the cleared values and the combo to the form.
    ++m_formRevision;
    m_reaction.focus = fromList ? Focus::NameFieldSelectAll : Focus::NameField;
}

void CardManagerModel::OpenForModify() {
    // Works on the tree's selected card; without one nothing opens.
    TreeNode* node = m_tree.Selected();
    if (!node || !node->IsCard())
        return;
    m_formMode = FormMode::Modify;
    FillForm(m_form, *node->card);
    m_panel = Panel::Form;
    m_shownCard = nullptr;
    m_memoShown = false;
    ShowButtons(kCardViewButtons, false);
    ShowButtons(kListButtons, false);
    ShowButtons({kBtnSaveNew, kBtnModifyCard, kBtnShowList, kBtnAddCard, kBtnShowCardView}, false);
    ShowButtons({kBtnCancelForm, kBtnSaveModified}, true);
    m_notice.clear();
    m_noticeVisible = false;
    ++m_formRevision;
    m_reaction.focus = Focus::NameFieldSelectAll;
}

void CardManagerModel::SaveNew() {
    // Ignored unless the add form is showing. An empty name or a missing target group only shows a
    // message and keeps the form open.
    if (m_panel != Panel::Form || m_formMode != FormMode::Add)
        return;
    if (m_form[FormField::Name].empty()) {
        ShowMessage(ToUiScript(kNameEmptyMessage, m_setup.script));
        return;
    }
    if (m_comboSelection < 0) {
        ShowMessage(ToUiScript(kNoTargetGroupMessage, m_setup.script));
        return;
    }
    const std::size_t group = m_comboGroups[static_cast<std::size_t>(m_comboSelection)];
    // A combo entry that no longer maps to a group does nothing.
    if (group >= m_book.GroupCount())
        return;
    auto card = std::make_unique<CardRecord>();
    StoreForm(m_form, *card);
    CardRecord* added = m_book.AddCard(group, std::move(card));
    TreeNode* item = nullptr;
    // In grouped mode the card goes under its group's node. In all-names mode it goes at the top
    // level. Without a group node there is no tree item, and ShowCardView takes over.
    if (m_treeMode == kTreeGrouped) {
        if (TreeNode* groupNode = m_tree.FindGroupNode(&m_book.Group(group))) {
            item = m_tree.InsertCard(groupNode, added);
            UpdateGroupText(groupNode);
        }
    } else {
        item = m_tree.InsertCard(nullptr, added);
    }
    LeaveForm();
    ShowButtons({kBtnShowList, kBtnShowCardView}, true);
    if (item)
        SelectTreeItem(item);
    else
        ShowCardView();
}

// Ignored unless the modify form is showing. It writes the form into the selected card and then
// updates the node's icon and text, because the sex and the name may have changed.
void CardManagerModel::SaveModified() {
    if (m_panel != Panel::Form || m_formMode != FormMode::Modify)
        return;
    if (m_form[FormField::Name].empty()) {
        ShowMessage(ToUiScript(kNameEmptyMessage, m_setup.script));
        return;
    }
    TreeNode* node = m_tree.Selected();
    if (!node || !node->IsCard())
        return;
    StoreForm(m_form, *node->card);
    LeaveForm();
    EnterCardView(node->card);
    node->image = CardImage(node->card->Sex);
    node->text = node->card->Name;
    m_tree.Touch();
    ShowButtons({kBtnShowList, kBtnAddCard, kBtnShowCardView}, true);
}

// Counts other cards with the typed name; in modify mode the edited card itself is left out.
// Without a tree selection nothing happens, even in add mode. The count is kept so SetScript can
// rebuild the notice.
void CardManagerModel::NameFocusLost() {
    const TreeNode* node = m_tree.Selected();
    if (!node)
        return;
    const CardRecord* excluded =
        m_formMode == FormMode::Modify && node->IsCard() ? node->card : nullptr;
    const std::size_t count = cards::SameNameCount(m_book, m_form[FormField::Name], excluded);
    m_noticeCount = count;
    if (count >= 1) {
        m_notice = ToUiScript(SameNameNotice(count), m_setup.script);
        m_noticeVisible = true;
    } else {
        m_noticeVisible = false;
    }
}

void CardManagerModel::NameFocusGained() {
    m_noticeVisible = false;
}

// ---- list -----------------------------------------------------------------------------------

void CardManagerModel::SetListSelection(std::vector<CardRecord*> cards) {
    // The window sends the view's selection after each change and after each repopulation.
    m_listSelection = std::move(cards);
}

// Shows the first selected row's card and moves the tree selection to it when it has a node.
Reaction CardManagerModel::OpenListCard() {
    m_reaction = {};
    if (m_listSelection.empty())
        return std::exchange(m_reaction, {});
    CardRecord* card = m_listSelection.front();
    ShowButtons({kBtnAddCard}, true);
    LeaveForm();
    EnterCardView(card);
    if (TreeNode* node = m_tree.FindCardNode(card))
        m_tree.Select(node);
    return std::exchange(m_reaction, {});
}

// ---- files ----------------------------------------------------------------------------------

void CardManagerModel::AskImport() {
    // Only records the chosen path; the window performs the read off the main thread and then
    // calls ApplyImport.
    FileDialogRequest request;
    request.save = false;
    request.filter = ToUiScript("名片文件 (*.xml *.nc *.vcf *.csv);;所有文件 (*)", m_setup.script);
    if (const auto path = AskFileName(request))
        m_reaction.importFile = *path;
}

// Out of memory gives only a notice, and the book is untouched. Otherwise any non-Ok status is
// reported, and a book, which is present for Ok and Damaged, is merged. For a damaged file the
// status notice is shown and its readable cards are merged, but no count notice follows.
Reaction CardManagerModel::ApplyImport(ImportedBook imported) {
    m_reaction = {};
    if (imported.outOfMemory) {
        m_reaction.notices.push_back(OutOfMemoryImportText(*imported.outOfMemory, m_setup.script));
        return std::exchange(m_reaction, {});
    }
    if (imported.status != CardFileStatus::Ok)
        m_reaction.notices.push_back(
            ToUiScript(cards::CardFileMessage(imported.status), m_setup.script));
    if (imported.book) {
        // Tree nodes and list pointers are dropped before the merge, since BuildTree rebuilds them
        // from the merged book.
        ForgetViews();
        const std::size_t added = MergeBook(m_book, *imported.book);
        BuildTree();
        WarmNameSearch();
        if (imported.status == CardFileStatus::Ok)
            m_reaction.notices.push_back(
                CountText(ToUiScript("已导入%d张名片", m_setup.script), added));
    }
    return std::exchange(m_reaction, {});
}

void CardManagerModel::Export() {
    // The format follows the extension of the chosen name, not the selected filter. .vcf or .vcard
    // gives vCard, .csv gives CSV, and anything else gives card XML.
    FileDialogRequest request;
    request.save = true;
    request.filter =
        ToUiScript("名片文件 (*.xml);;vCard 名片 (*.vcf);;CSV 表格 (*.csv)", m_setup.script);
    request.defaultExtension = "xml";
    request.initialName = ToUiScript("名片.xml", m_setup.script);
    const auto path = AskFileName(request);
    if (!path)
        return;
    const std::string extension = Lower(path->extension().string());
    CardFileStatus status;
    if (extension == ".vcf" || extension == ".vcard")
        status = cards::ExportVCardFile(m_book, *path);
    else if (extension == ".csv")
        status = cards::ExportCsvFile(m_book, *path);
    else
        status = cards::WriteCardFile(m_book, *path);
    cards::ShowCardFileMessage(status, m_setup.script);
}

void CardManagerModel::Backup() {
    // Writes a copy of the book into the backup folder and reports success or failure.
    const cards::BackupOutcome outcome = cards::MakeBackup(m_book, m_setup.backupFolder);
    ShowMessage(ToUiScript(outcome.status == CardFileStatus::Ok ? cards::kBackupDoneMessage
                                                                : cards::kBackupFailedMessage,
                           m_setup.script));
}

void CardManagerModel::Restore() {
    // With no backups there is only a message. Without a chooser the first backup is used, and an
    // out-of-range choice is ignored.
    const std::vector<cards::BackupEntry> backups = cards::ListBackups(m_setup.backupFolder);
    if (backups.empty()) {
        ShowMessage(ToUiScript(cards::kNoBackupMessage, m_setup.script));
        return;
    }
    const std::optional<std::size_t> chosen =
        m_chooser ? m_chooser(backups) : std::optional<std::size_t>(0);
    if (!chosen || *chosen >= backups.size())
        return;
    if (ShowMessage(ToUiScript(cards::kRestoreConfirmMessage, m_setup.script),
                    MessageIcon::Exclamation, MessageButtons::OkCancel) != MessageAnswer::Ok)
        return;
    // The book is replaced, so every view pointer is dropped first. The tree is rebuilt whether or
    // not the restore succeeded.
    ForgetViews();
    const CardFileStatus status = cards::RestoreBackup(m_book, backups[*chosen].path);
    if (status == CardFileStatus::Ok)
        ShowMessage(ToUiScript(cards::kRestoreDoneMessage, m_setup.script));
    else
        cards::ShowCardFileMessage(status, m_setup.script);
    BuildTree();
    WarmNameSearch();
}

// ---- printing -------------------------------------------------------------------------------

void CardManagerModel::PrepareListPrint() {
    // The widths pair with the six captions. One text row is copied from each card of the list
    // set, in list order, whatever rows are selected.
    m_printMode = 2;
    m_printColumns = {
        {10, ToUiScript("姓名", m_setup.script)}, {24, ToUiScript("单位", m_setup.script)},
        {12, ToUiScript("职位", m_setup.script)}, {12, ToUiScript("手机", m_setup.script)},
        {14, ToUiScript("电话", m_setup.script)}, {35, ToUiScript("地址", m_setup.script)}};
    m_rowPrintList.clear();
    for (const CardRecord* card : m_listSet)
        m_rowPrintList.push_back(
            {card->Name, card->Company, card->Job, card->Mobile, card->Tel, card->Adress});
    Print(PrintKind::ListDialog);
}

// Prints every card of the list set as a card.
void CardManagerModel::PrepareCardPrint() {
    m_printMode = 1;
    m_cardPrintList.assign(m_listSet.begin(), m_listSet.end());
    Print(PrintKind::CardDialog);
}

void CardManagerModel::PrepareThisCardPrint() {
    // Prints the tree's selected card at once; without one nothing happens.
    const TreeNode* node = m_tree.Selected();
    if (!node || !node->IsCard())
        return;
    m_printMode = 1;
    m_cardPrintList = {node->card};
    Print(PrintKind::CardAtOnce);
}

// Only records the kind; the window does the printing when it carries the Reaction.
void CardManagerModel::Print(PrintKind kind) {
    m_reaction.print = kind;
}

} // namespace varokin::cardui
