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

void Add(CardBook& book, size_t group, const char* name) {
    auto card = std::make_unique<CardRecord>();
    card->Name = name;
    book.AddCard(group, std::move(card));
}

TEST(CardStore, EachScriptHasItsOwnFileUnderTheDataRoot) {
    EXPECT_EQ(StoreFileName(UiScript::Simplified), "usertj.nc");
    EXPECT_EQ(StoreFileName(UiScript::Traditional), "usertf.nc");
    EXPECT_EQ(StorePathIn("/data", UiScript::Traditional),
              std::filesystem::path("/data/usertf.nc"));

    TempDir dir;
    const char* previous = std::getenv("VAROKIN_HOME");
    const std::string saved = previous ? previous : "";
    ::setenv("VAROKIN_HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(StorePath(UiScript::Simplified), dir / "usertj.nc");
    if (previous)
        ::setenv("VAROKIN_HOME", saved.c_str(), 1);
    else
        ::unsetenv("VAROKIN_HOME");
}

TEST(CardStore, FreshInstallationOpensWithTheEmptyDefaultGroup) {
    TempDir dir;
    CardBook book;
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
    ASSERT_EQ(SaveCardStore(simplified, StorePathIn(dir.Path(), UiScript::Simplified)),
              CardFileStatus::Ok);
    CardBook traditional(UiScript::Traditional);
    ASSERT_EQ(LoadCardStore(traditional, StorePathIn(dir.Path(), UiScript::Traditional)),
              CardFileStatus::Ok);
    EXPECT_EQ(traditional.TotalCards(), 0u);
}

TEST(CardStore, FailedWriteKeepsThePreviousStore) {
    for (WriteStatus failure : {WriteStatus::CannotWrite, WriteStatus::CannotReplace}) {
        SCOPED_TRACE(static_cast<int>(failure));
        TempDir dir;
        const auto path = StorePathIn(dir.Path(), UiScript::Simplified);
        CardBook book;
        Add(book, 0, "旧");
        ASSERT_EQ(SaveCardStore(book, path), CardFileStatus::Ok);
        const auto before = ReadWholeFile(path);

        Add(book, 0, "新");
        {
            varokin::testing_support::ScopedWriteFailure fault(failure);
            EXPECT_EQ(SaveCardStore(book, path), CardFileStatus::CannotWrite);
        }

        EXPECT_EQ(ReadWholeFile(path), before);
        EXPECT_EQ(book.TotalCards(), 2u); // the book in memory is unchanged
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(CardStore, UnreadableStoreKeepsTheDefaultGroup) {
    TempDir dir;
    const auto path = StorePathIn(dir.Path(), UiScript::Simplified);
    ASSERT_EQ(WriteFileAtomically(path, "not a card file"), WriteStatus::Ok);
    CardBook book;
    EXPECT_EQ(LoadCardStore(book, path), CardFileStatus::UnknownVersion);
    EXPECT_EQ(book.GroupCount(), 1u);
}

} // namespace
} // namespace varokin::cards
