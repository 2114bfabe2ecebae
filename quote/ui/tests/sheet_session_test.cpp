/*
 * Drives SheetSession through quote sheets opened from sample quotes and through history viewers
 * opened from .his files. The fixture gives each test its own empty folder under the system temp
 * directory and a MessageRecorder. The tests read the recorder's texts, messages and file dialogs,
 * and queue file names and answers into it for the dialogs a session raises. Tests edit boxes,
 * save, reopen and close sessions, then check the sheet data, the quoter profile, the files on
 * disk and the recorded messages. Rejection of bad history files, scroll bounds and the proposed
 * PDF name are covered too.
 */
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/messages.h"
#include "quote/history_file.h"
#include "quote/sheet_record.h"
#include "quote/tests/sample_quotes.h"
#include "quote/ui/quoter_info.h"
#include "quote/ui/sheet_session.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varokin::quote {
namespace {

namespace fs = std::filesystem;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the running test's name, so different tests and
        // concurrent test processes get different folders; remove_all first clears anything left
        // by an earlier run with the same id.
        root = fs::temp_directory_path() /
               ("vk_session_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        // Owner permissions are added back before removal, so a folder whose permissions were
        // taken away can still be emptied.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }

    // Opens a quote sheet for the sample's job and values in simplified script, reading the
    // quoter's data from the "shop" quoter file under the fixture folder, and moves the session
    // out of the returned optional.
    SheetSession QuoteSheet(const testing::SampleQuote& sample) {
        JobChoices choices(sample.job);
        QuoteSheetInput input{&choices, JobNumbersOf(sample.job), sample.values,
                              QuoterInfoFile(root, "shop"), UiScript::Simplified};
        auto session = OpenQuoteSheet(input);
        EXPECT_TRUE(session);
        return std::move(*session);
    }

    fs::path root;
    // Tests that loop over cases make a local MessageRecorder per case and read that one instead
    // of this member.
    MessageRecorder recorder;
};

TEST_F(SessionTest, NoCalculatorOpensNothing) {
    // A default input carries no job choices, so opening is refused and exactly one message text
    // is recorded.
    QuoteSheetInput input;
    EXPECT_FALSE(OpenQuoteSheet(input));
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"指针为空!"});
}

// Opening: today's date, the quoter's data from [UserInfo] (39 characters each), layout 1, not
// saved yet; saving writes the quote and the quoter's data, and the next sheet starts with them.
TEST_F(SessionTest, QuoterDataComeFromAndGoBackToTheProfile) {
    const fs::path ini = QuoterInfoFile(root, "shop");
    // Show=0 in [UserClew] is written before opening and checked after the save, to show that
    // saving the quoter's data leaves that key alone.
    ASSERT_EQ(WritePrivateProfileString("UserClew", "Show", "0", ini), WriteStatus::Ok);
    ASSERT_EQ(WritePrivateProfileString("UserInfo", "QuoteMan", "李四", ini), WriteStatus::Ok);
    // The address is 50 characters long; the sheet shows only the first 39.
    ASSERT_EQ(WritePrivateProfileString("UserInfo", "Adress", std::string(50, 'a'), ini),
              WriteStatus::Ok);
    SheetSession sheet = QuoteSheet(testing::PaperbackFull());
    EXPECT_EQ(sheet.Data().typed.quoter, "李四");
    EXPECT_EQ(sheet.Data().typed.address, std::string(39, 'a'));
    EXPECT_EQ(sheet.Data().typed.date, TodayText());
    EXPECT_EQ(sheet.Data().layout, 1);
    EXPECT_EQ(sheet.Title(), "报价单");

    // Typed quoter boxes go to the profile on save: the quoter becomes 张三, and the six-digit
    // postcode 100080 is read back from Post as its first five characters, 10008.
    sheet.Edit(SheetBox::Quoter, "张三");
    sheet.Edit(SheetBox::Postcode, "100080");
    // The queued name answers the save dialog that Save opens; afterwards the test checks that
    // exactly one dialog was shown, with the .his filter, default extension and overwrite
    // confirmation.
    recorder.QueueFileName(root / "q.his");
    EXPECT_EQ(sheet.Save(), SaveStatus::Saved);
    EXPECT_TRUE(sheet.Saved());
    ASSERT_EQ(recorder.FileDialogs().size(), 1u);
    EXPECT_EQ(recorder.FileDialogs()[0].filter, "历史记录(*.his)");
    EXPECT_EQ(recorder.FileDialogs()[0].defaultExtension, "his");
    EXPECT_TRUE(recorder.FileDialogs()[0].confirmOverwrite);
    EXPECT_EQ(GetPrivateProfileString("UserInfo", "QuoteMan", "", 40, ini).value, "张三");
    EXPECT_EQ(GetPrivateProfileString("UserInfo", "Post", "", 40, ini).value, "10008");
    EXPECT_EQ(GetPrivateProfileString("UserClew", "Show", "", 40, ini).value, "0");

    // A second sheet reads the quoter saved above, while the business name typed on the first
    // sheet is not carried over.
    const SheetSession next = QuoteSheet(testing::PaperbackFull());
    EXPECT_EQ(next.Data().typed.quoter, "张三");
    EXPECT_EQ(next.Data().typed.businessName, "");
}

TEST_F(SessionTest, AnUnreadableQuoterFileIsNotOverwritten) {
    // Something that exists at the file's place and cannot be read as a file.
    const fs::path ini = QuoterInfoFile(root, "shop");
    // A directory with content sits at the quoter file's path, so WriteQuoterInfo reports
    // Unreadable and leaves the directory and its content in place.
    fs::create_directories(ini / "keep");
    SheetTypedTexts typed;
    typed.quoter = "张三";
    EXPECT_EQ(WriteQuoterInfo(ini, typed).status, QuoterWriteStatus::Unreadable);
    EXPECT_TRUE(fs::is_directory(ini / "keep"));
}

// A quoter file that cannot be written (here its folder's place holds a file): the quote is
// saved, and the complaint comes once for each change of the quoter's data, not on every save.
TEST_F(SessionTest, AnUnwritableQuoterFileIsToldOncePerChange) {
    ASSERT_EQ(WriteFileAtomically(root / "userinfo", "not a folder"), WriteStatus::Ok);
    SheetSession sheet = QuoteSheet(testing::PaperbackFull());
    // Clears the recorder, queues the target name, saves, checks that the file exists, and returns
    // how many message texts that one save produced.
    const auto saveAs = [&](const char* name) {
        recorder.Clear();
        recorder.QueueFileName(root / name);
        EXPECT_EQ(sheet.Save(), SaveStatus::Saved) << name;
        EXPECT_TRUE(fs::exists(root / name)) << name;
        return recorder.Texts().size();
    };
    // The sequence traces the rule: no quoter data gives 0 messages; a new quoter gives 1,
    // starting with 无法保存文件; an unchanged save gives 0; a change to another quoter box gives 1
    // again.
    EXPECT_EQ(saveAs("1.his"), 0u); // nothing typed for the quoter: nothing to write
    sheet.Edit(SheetBox::Quoter, "张三");
    ASSERT_EQ(saveAs("2.his"), 1u);
    EXPECT_EQ(recorder.Texts()[0].rfind("无法保存文件", 0), 0u) << recorder.Texts()[0];
    EXPECT_EQ(saveAs("3.his"), 0u);
    sheet.Edit(SheetBox::QuoterTel, "010-1234");
    EXPECT_EQ(saveAs("4.his"), 1u);
}

// Save, reopen in the viewer: every text and amount as saved.
TEST_F(SessionTest, SavedQuoteReopensFieldByField) {
    SheetSession sheet = QuoteSheet(testing::PaperbackFull());
    // A business name, a note and a price box are edited, so that typed texts and an amount both
    // go through the file.
    sheet.Edit(SheetBox::BusinessName, "年度画册");
    sheet.Edit(SheetBox::Notes, "交货期十天");
    sheet.Edit(SheetBox::PrintInner, "6500");
    recorder.QueueFileName(root / "q.his");
    ASSERT_EQ(sheet.Save(), SaveStatus::Saved);

    auto viewer = OpenHistoryViewer(root / "q.his", UiScript::Simplified);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->Saved());
    EXPECT_EQ(viewer->Title(), "历史记录 - " + (root / "q.his").string());
    // The comparison runs three ways: slot by slot in reader order through QuoteRecord, then box
    // by box, then the whole data. The streamed section/key or box number names the case that
    // differs.
    const QuoteRecord saved = QuoteRecordOf(sheet.Data());
    const QuoteRecord shown = QuoteRecordOf(viewer->Data());
    for (HistorySlot slot : ReaderOrder())
        EXPECT_EQ(shown.Text(slot), saved.Text(slot))
            << KeyOf(slot).section << "/" << KeyOf(slot).key;
    for (SheetBox box : AllSheetBoxes())
        EXPECT_EQ(BoxText(viewer->Data(), box), BoxText(sheet.Data(), box))
            << static_cast<int>(box);
    EXPECT_EQ(viewer->Data().whole, sheet.Data().whole);
}

// Closing the viewer: a saved quote closes; an edited one asks "保存报价单?" (Yes / No).
TEST_F(SessionTest, ClosingAnEditedViewerAsksToSave) {
    // The viewer opens the fixture itself, but the only case that writes saves to a copy under the
    // test folder.
    const fs::path file = fs::path(VAROKIN_QUOTE_FIXTURES) / "paperback_full.his";
    const struct {
        const char* name;
        bool edit;
        std::optional<MessageAnswer> answer;
        std::optional<fs::path> saveAs; // nullopt: the save dialog is cancelled
        bool closes;
        bool written;
    } cases[] = {
        {"unedited", false, std::nullopt, std::nullopt, true, false},
        {"No", true, MessageAnswer::No, std::nullopt, true, false},
        {"Yes, save dialog cancelled", true, MessageAnswer::Yes, std::nullopt, false, false},
        {"Yes, saved", true, MessageAnswer::Yes, fs::path("copy.his"), true, true},
    };
    for (const auto& c : cases) {
        MessageRecorder local;
        auto viewer = OpenHistoryViewer(file, UiScript::Simplified);
        ASSERT_TRUE(viewer) << c.name;
        if (c.edit)
            viewer->Edit(SheetBox::Tax, "5");
        if (c.answer)
            local.QueueAnswer(*c.answer);
        // A file name is queued only after a Yes, because only then does a save dialog follow. The
        // "Yes, save dialog cancelled" case keeps the viewer open and writes nothing.
        if (c.answer == MessageAnswer::Yes)
            local.QueueFileName(c.saveAs ? std::optional(root / *c.saveAs) : std::nullopt);
        EXPECT_EQ(viewer->RequestClose().close, c.closes) << c.name;
        if (c.edit) {
            ASSERT_EQ(local.Messages().size(), 1u) << c.name;
            EXPECT_EQ(local.Messages()[0].text, "保存报价单?");
            EXPECT_EQ(local.Messages()[0].icon, MessageIcon::Exclamation);
            EXPECT_EQ(local.Messages()[0].buttons, MessageButtons::YesNo);
        } else {
            EXPECT_TRUE(local.Messages().empty()) << c.name;
        }
        // Cases without a target yield false on the left, matching their written flag.
        EXPECT_EQ(c.saveAs && fs::exists(root / *c.saveAs), c.written) << c.name;
    }
}

// Unlike a viewer, a quote sheet closes even after an edit, and no message is shown.
TEST_F(SessionTest, QuoteSheetClosesWithoutAQuestion) {
    SheetSession sheet = QuoteSheet(testing::Single());
    sheet.Edit(SheetBox::BusinessName, "传单");
    EXPECT_TRUE(sheet.RequestClose().close);
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(SessionTest, SavingIntoAReadOnlyFolderSaysSoAndStaysUnsaved) {
    auto viewer =
        OpenHistoryViewer(fs::path(VAROKIN_QUOTE_FIXTURES) / "single.his", UiScript::Simplified);
    ASSERT_TRUE(viewer);
    viewer->Edit(SheetBox::Tax, "5");
    // A folder the program may not write into (forced, so that it holds when run as root).
    const fs::path file = root / "locked" / "q.his";
    // This writer refuses every replacement, so Save fails however the folder's permissions look.
    // It is installed only around the one Save, and the previous writer is restored right after,
    // before any assertion can return early.
    struct RefusingWriter : FileWriter {
        WriteStatus Replace(const fs::path&, std::string_view, FolderPolicy) override {
            return WriteStatus::CannotWrite;
        }
    } refusing;
    FileWriter* previous = SetFileWriter(&refusing);
    recorder.QueueFileName(file);
    const SaveStatus status = viewer->Save();
    SetFileWriter(previous);
    // A failed save keeps the viewer unsaved, shows one exclamation message naming the target
    // file, writes nothing there, and keeps the fixture as the viewer's path.
    EXPECT_EQ(status, SaveStatus::Failed);
    EXPECT_FALSE(viewer->Saved());
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_NE(recorder.Messages()[0].text.find(file.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(viewer->Path(), fs::path(VAROKIN_QUOTE_FIXTURES) / "single.his");
}

// A file that is not a quote of ours opens no viewer and says why; nothing is written.
TEST_F(SessionTest, BadHistoryFilesOpenNothing) {
    // The valid bytes of a fixture serve as the base for the damaged variants below.
    std::string valid = *ReadWholeFile(fs::path(VAROKIN_QUOTE_FIXTURES) / "paperback_full.his");
    const struct {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no file
        std::string message;
    } cases[] = {
        {"missing", std::nullopt, "无法读取历史记录文件:"},
        {"truncated", valid.substr(0, 40), "产品形式非法!"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "产品形式非法!"},
        {"other product form",
         [&] {
             std::string s = valid;
             // Replacing the 12 characters of the key with the 13-character "ProductForm=X" puts
             // an X in front of the stored value, so the product form no longer matches.
             s.replace(s.find("ProductForm="), 12, "ProductForm=X");
             return s;
         }(),
         "产品形式非法!"},
        // A quote followed by a megabyte of anything is no history file the program wrote.
        {"too large", valid + std::string(kHistoryFileLimit, ' '), "产品形式非法!"},
    };
    for (const auto& c : cases) {
        MessageRecorder local;
        const fs::path file = root / (std::string(c.name) + ".his");
        if (c.bytes)
            ASSERT_EQ(WriteFileAtomically(file, *c.bytes), WriteStatus::Ok);
        // The bytes written, or nullopt for the missing case, must equal what the file holds after
        // the failed open, which shows that opening writes or creates nothing.
        const auto before = c.bytes;
        EXPECT_FALSE(OpenHistoryViewer(file, UiScript::Simplified)) << c.name;
        ASSERT_EQ(local.Messages().size(), 1u) << c.name;
        // rfind with position 0 tests that the message starts with the expected text; the
        // read-failure message carries more after the colon.
        EXPECT_EQ(local.Messages()[0].text.rfind(c.message, 0), 0u) << c.name;
        EXPECT_EQ(ReadWholeFile(file), before) << c.name;
    }
#ifndef _WIN32
    // A pipe or a device chosen by mistake is refused at once instead of holding the window.
    const fs::path pipe = root / "pipe.his";
    // A FIFO, a symlink to /dev/zero and the test folder itself each get the read-failure message
    // instead of a viewer.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path zeros = root / "zeros.his";
    fs::create_symlink("/dev/zero", zeros);
    for (const fs::path& file : {pipe, zeros, root}) {
        MessageRecorder local;
        EXPECT_FALSE(OpenHistoryViewer(file, UiScript::Simplified)) << file;
        ASSERT_EQ(local.Messages().size(), 1u) << file;
        EXPECT_EQ(local.Messages()[0].text.rfind("无法读取历史记录文件:", 0), 0u) << file;
    }
#endif
}

TEST_F(SessionTest, CancellingTheHistoryQuestionOpensNothing) {
    // Nothing is queued, so the open dialog counts as cancelled. The one dialog shown is an open
    // dialog, not a save dialog, with the .his filter.
    EXPECT_EQ(AskHistoryFile(UiScript::Simplified), std::nullopt);
    ASSERT_EQ(recorder.FileDialogs().size(), 1u);
    EXPECT_FALSE(recorder.FileDialogs()[0].save);
    EXPECT_EQ(recorder.FileDialogs()[0].filter, "历史记录(*.his)");
}

TEST_F(SessionTest, ScrollStaysInsideTheSheet) {
    SheetSession sheet = QuoteSheet(testing::PaperbackFull());
    SheetScroll& scroll = sheet.Scroll();
    // With a 700-unit page the maximum is 250. Moving up from 0 fails, while one line down gives
    // position 1, and a backward wheel step then moves 20 units to 21.
    scroll.SetPage(700);
    EXPECT_EQ(scroll.Maximum(), 250);
    EXPECT_FALSE(scroll.MoveBy(-kScrollLine));
    EXPECT_TRUE(scroll.MoveBy(kScrollLine));
    EXPECT_EQ(scroll.Position(), 1);
    EXPECT_TRUE(sheet.Wheel(-1)); // backward: a page down
    EXPECT_EQ(scroll.Position(), 21);
    // MoveTo clamps 1000 to the maximum 250. A further wheel step down cannot move, so Wheel
    // returns false, and changing the layout resets the position to 0.
    EXPECT_TRUE(scroll.MoveTo(1000));
    EXPECT_EQ(scroll.Position(), 250);
    EXPECT_FALSE(sheet.Wheel(-3));
    sheet.SetLayout(2);
    EXPECT_EQ(scroll.Position(), 0);
    scroll.SetPage(1200); // taller than the sheet: no scrolling
    EXPECT_EQ(scroll.Maximum(), 0);
}

TEST_F(SessionTest, PdfNameComesFromTheBusinessNameAndDate) {
    SheetSession sheet = QuoteSheet(testing::PaperbackFull());
    // The date is fixed by an edit so that the expected names do not depend on today.
    sheet.Edit(SheetBox::Date, "2026年12月13日");
    const struct {
        std::string business;
        std::string file;
    } cases[] = {{"年度画册", "年度画册-2026年12月13日.pdf"},
                 {"", "报价单-2026年12月13日.pdf"},
                 {"  a/b:c  ", "a_b_c-2026年12月13日.pdf"},
                 {"..", "报价单-2026年12月13日.pdf"}};
    for (const auto& c : cases) {
        sheet.Edit(SheetBox::BusinessName, c.business);
        EXPECT_EQ(sheet.ProposedPdfName(), c.file) << c.business;
    }
}

} // namespace
} // namespace varokin::quote
