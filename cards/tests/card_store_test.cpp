/*
 * Tests for the card store: where each script's store file lives, loading when no file exists,
 * saving and reloading, keeping the two scripts apart, failed saves, typed text surviving a round
 * trip, backups, and unreadable files. Each test works in its own TempFolder, so no two tests
 * share a store. A CardBook is filled with Add, saved with SaveCardStore, and read into a second,
 * fresh CardBook with LoadCardStore, the way the next run of the program would read it.
 */
#include "cards/card_backup.h"
#include "cards/card_store.h"
#include "cards/card_xml_writer.h"
#include "platform/atomic_file.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/write_faults.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

using TempDir = varokin::testing_support::TempFolder;

// Wraps a new CardRecord holding only the name and hands its ownership to the book at the given
// group index. Index 0 is the default group that a new CardBook already has.
void Add(CardBook& book, size_t group, const char* name) {
    auto card = std::make_unique<CardRecord>();
    card->Name = name;
    book.AddCard(group, std::move(card));
}

TEST(CardStore, EachScriptHasItsOwnFileUnderTheDataRoot) {
    // The script alone picks the file name. StorePathIn only joins a folder with that name, as the
    // "/data" case shows.
    EXPECT_EQ(StoreFileName(UiScript::Simplified), "usertj.nc");
    EXPECT_EQ(StoreFileName(UiScript::Traditional), "usertf.nc");
    EXPECT_EQ(StorePathIn("/data", UiScript::Traditional),
              std::filesystem::path("/data/usertf.nc"));

    TempDir dir;
    // StorePath follows VAROKIN_HOME, so the variable is pointed at the temp folder for the check.
    // Its old value is copied into saved first, because a later setenv may overwrite the string
    // that getenv returned.
    const char* previous = std::getenv("VAROKIN_HOME");
    const std::string saved = previous ? previous : "";
    ::setenv("VAROKIN_HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(StorePath(UiScript::Simplified), dir / "usertj.nc");
    // EXPECT_EQ does not leave the test when it fails, so this restore always runs. A variable
    // that was unset before is unset again, not left empty.
    if (previous)
        ::setenv("VAROKIN_HOME", saved.c_str(), 1);
    else
        ::unsetenv("VAROKIN_HOME");
}

TEST(CardStore, FreshInstallationOpensWithTheEmptyDefaultGroup) {
    TempDir dir;
    CardBook book;
    // A missing store file is not an error. Loading reports Ok and leaves the book with its one
    // default group.
    EXPECT_EQ(LoadCardStore(book, StorePathIn(dir.Path(), UiScript::Simplified)),
              CardFileStatus::Ok);
    ASSERT_EQ(book.GroupCount(), 1u);
    EXPECT_EQ(book.Group(0).Name, "我的名片");
    EXPECT_EQ(book.TotalCards(), 0u);
}

TEST(CardStore, ClosingAndReopeningKeepsOneDefaultGroupWithItsCards) {
    TempDir dir;
    const auto path = StorePathIn(dir.Path(), UiScript::Simplified);
    CardBook first;
    Add(first, 0, "张三");
    first.AddGroup("客户");
    Add(first, 1, "李四");
    ASSERT_EQ(SaveCardStore(first, path), CardFileStatus::Ok);

    CardBook next; // the next run of the program
    ASSERT_EQ(LoadCardStore(next, path), CardFileStatus::Ok);
    // The store's first group lands in the book's own default group instead of becoming a second
    // group with the same name, so two groups come back, not three.
    ASSERT_EQ(next.GroupCount(), 2u);
    EXPECT_EQ(next.Group(0).Name, "我的名片");
    ASSERT_EQ(next.Group(0).Cards.size(), 1u);
    EXPECT_EQ(next.Group(0).Cards[0]->Name, "张三");
    EXPECT_EQ(next.Group(1).Cards[0]->Name, "李四");
}

TEST(CardStore, ScriptsNeverMix) {
    TempDir dir;
    CardBook simplified;
    Add(simplified, 0, "简体");
    // This store is saved under the simplified script. Loading the traditional path in the same
    // folder must not see its card.
    ASSERT_EQ(SaveCardStore(simplified, StorePathIn(dir.Path(), UiScript::Simplified)),
              CardFileStatus::Ok);
    CardBook traditional(UiScript::Traditional);
    ASSERT_EQ(LoadCardStore(traditional, StorePathIn(dir.Path(), UiScript::Traditional)),
              CardFileStatus::Ok);
    EXPECT_EQ(traditional.TotalCards(), 0u);
}

TEST(CardStore, FailedWriteKeepsThePreviousStore) {
    // Both ways a write can fail, failing to write the new bytes and failing to replace the old
    // file, must reach the caller as CannotWrite.
    for (WriteStatus failure : {WriteStatus::CannotWrite, WriteStatus::CannotReplace}) {
        SCOPED_TRACE(static_cast<int>(failure));
        TempDir dir;
        const auto path = StorePathIn(dir.Path(), UiScript::Simplified);
        CardBook book;
        Add(book, 0, "旧");
        ASSERT_EQ(SaveCardStore(book, path), CardFileStatus::Ok);
        // A snapshot of the good store's bytes, compared after the failed save.
        const auto before = ReadWholeFile(path);

        Add(book, 0, "新");
        {
            // The fault is scoped, so only the save inside these braces fails and the file reads
            // that follow work.
            varokin::testing_support::ScopedWriteFailure fault(failure);
            EXPECT_EQ(SaveCardStore(book, path), CardFileStatus::CannotWrite);
        }

        EXPECT_EQ(ReadWholeFile(path), before);
        EXPECT_EQ(book.TotalCards(), 2u); // the book in memory is unchanged
        // The folder holds only the store, so the failed save left no other file beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

// Whatever the operator typed or pasted comes back from the store unchanged: line breaks of
// every kind, the characters the markup uses, quotes, characters outside the BMP, blanks at the
// ends and text that looks like markup itself.
TEST(CardStore, EveryTextComesBackFromTheStoreAsItWasTyped) {
    const char* const texts[] = {
        "张\r\n三",
        "两行\n文字",
        "\r",
        "\n\n",
        "a\r\rb\n\r",
        "<b>&amp;</b>",
        "\"引号\" '单'",
        "😀 表情 👍🏽",
        " 前后空格 ",
        "\t制表\t",
        "&#10;",
        "&lt;&#13;",
        "]]><!--x-->",
        "</Name><Name>",
        "&",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        TempDir dir;
        const auto path = StorePathIn(dir.Path(), UiScript::Simplified);
        CardBook book;
        // The text is also used as a group name, so the check covers group names as well as card
        // fields in the user group at index 1.
        book.AddGroup(text);
        auto card = std::make_unique<CardRecord>();
        card->Name = text;
        // Wrapping the text in CRLF lines puts its own breaks next to the field's breaks. For
        // example, "\r" gives "第一行\r\n\r\r\n末行".
        card->Describe = std::string("第一行\r\n") + text + "\r\n末行";
        card->Adress = text;
        book.AddCard(1, std::move(card));
        ASSERT_EQ(SaveCardStore(book, path), CardFileStatus::Ok);

        CardBook next; // closed, then opened by the next run
        ASSERT_EQ(LoadCardStore(next, path), CardFileStatus::Ok);
        ASSERT_EQ(next.GroupCount(), 2u);
        EXPECT_EQ(next.Group(1).Name, text);
        ASSERT_EQ(next.Group(1).Cards.size(), 1u);
        // Whole records are compared, so every field set above, and every field left empty, must
        // survive.
        EXPECT_EQ(*next.Group(1).Cards[0], *book.Group(1).Cards[0]);
    }
}

// A backup is the store's twin: restoring one gives back the line breaks too.
TEST(CardStore, BackupsKeepLineBreaks) {
    TempDir dir;
    CardBook book;
    Add(book, 0, "张\r\n三");
    // MakeBackup returns both a status and the path it wrote. The restore reads that path into a
    // fresh book.
    const BackupOutcome backup = MakeBackup(book, dir / "backup");
    ASSERT_EQ(backup.status, CardFileStatus::Ok);
    CardBook restored;
    ASSERT_EQ(RestoreBackup(restored, backup.path), CardFileStatus::Ok);
    ASSERT_EQ(restored.TotalCards(), 1u);
    EXPECT_EQ(restored.Group(0).Cards[0]->Name, "张\r\n三");
}

TEST(CardStore, UnreadableStoreKeepsTheDefaultGroup) {
    TempDir dir;
    const auto path = StorePathIn(dir.Path(), UiScript::Simplified);
    // Text with no version marker makes the load report UnknownVersion, and the book still holds
    // its default group.
    ASSERT_EQ(WriteFileAtomically(path, "not a card file"), WriteStatus::Ok);
    CardBook book;
    EXPECT_EQ(LoadCardStore(book, path), CardFileStatus::UnknownVersion);
    EXPECT_EQ(book.GroupCount(), 1u);
}

} // namespace
} // namespace varokin::cards
