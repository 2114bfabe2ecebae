#include "calcui/tip/first_run_tip.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/testing/write_faults.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace varokin {
namespace {

namespace fs = std::filesystem;

class FirstRunTipFlagTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk-tipflag-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        file = root / "userinfo" / "shop.ini";
    }
    void TearDown() override { fs::remove_all(root); }
    void WriteRaw(const std::string& bytes) {
        fs::create_directories(file.parent_path());
        ASSERT_EQ(WriteFileAtomically(file, bytes), WriteStatus::Ok);
    }

    fs::path root;
    fs::path file;
};

TEST_F(FirstRunTipFlagTest, MissingFileWantsTheTipAndCreatesNothing) {
    EXPECT_TRUE(IsFirstRunTipWanted(file));
    EXPECT_FALSE(fs::exists(root / "userinfo"));
}

// Only a value that reads exactly "1" through the profile API stops the tip.
TEST_F(FirstRunTipFlagTest, FlagValues) {
    struct Case {
        const char* content;
        bool wanted;
    };
    const Case cases[] = {
        {"[UserClew]\r\nUserClew=1\r\n", false},
        {"[UserClew]\r\nUserClew=0\r\n", true},
        {"[UserClew]\r\nUserClew=\r\n", true},
        {"[UserClew]\r\nUserClew=  1  \r\n", false}, // blanks trimmed by the profile read
        {"[UserClew]\r\nUserClew=\"1\"\r\n", false}, // one pair of quotes removed
        {"[userclew]\r\nUSERCLEW=1\r\n", false},     // names compare without case
        {"[UserClew]\r\nUserClew=11\r\n", true},
        {"[UserClew]\r\nUserClew=1 ; later\r\n", true}, // the profile API keeps the rest
        {"[UserClew]\r\nUserClew=yes\r\n", true},
        {"[UserInfo]\r\nUserClew=1\r\n", true},                // another section
        {"[UserClew]\r\nOther=1\r\n", true},                   // another key
        {"[UserClew]\r\nUserClew=1\r\nUserClew=0\r\n", false}, // the first of two keys counts
        // Only 9 characters are read: a long value starting with "1" is still not "1".
        {"[UserClew]\r\nUserClew=1000000000000\r\n", true},
    };
    for (const Case& c : cases) {
        WriteRaw(c.content);
        EXPECT_EQ(IsFirstRunTipWanted(file), c.wanted) << c.content;
    }
}

TEST_F(FirstRunTipFlagTest, TickedChoiceCreatesFolderAndStopsTheTip) {
    ASSERT_EQ(StoreFirstRunTipChoice(file, true), WriteStatus::Ok);
    EXPECT_TRUE(fs::is_directory(root / "userinfo"));
    EXPECT_EQ(IniFile::Load(file).Value("UserClew", "UserClew"), "1");
    EXPECT_FALSE(IsFirstRunTipWanted(file));
}

TEST_F(FirstRunTipFlagTest, UntickedChoiceWritesNothing) {
    ASSERT_EQ(StoreFirstRunTipChoice(file, false), WriteStatus::Ok);
    EXPECT_FALSE(fs::exists(root / "userinfo"));
    EXPECT_TRUE(IsFirstRunTipWanted(file));

    // An existing file is left byte for byte as it was.
    const std::string before = "[UserInfo]\r\nName=Zhang\r\n";
    WriteRaw(before);
    ASSERT_EQ(StoreFirstRunTipChoice(file, false), WriteStatus::Ok);
    EXPECT_EQ(ReadWholeFile(file), before);
}

// The settings file also keeps the quoter data and the help address: ticking must not lose them.
TEST_F(FirstRunTipFlagTest, TickedChoiceKeepsTheFileOtherSections) {
    WriteRaw("[UserInfo]\r\nName=Zhang\r\n[UserClew]\r\nUserClew=0\r\n[Help]\r\n"
             "Address=https://shop.example/help\r\n");
    ASSERT_EQ(StoreFirstRunTipChoice(file, true), WriteStatus::Ok);
    const IniFile ini = IniFile::Load(file);
    EXPECT_EQ(ini.Value("UserInfo", "Name"), "Zhang");
    EXPECT_EQ(ini.Value("Help", "Address"), "https://shop.example/help");
    EXPECT_EQ(ini.Value("UserClew", "UserClew"), "1");
    EXPECT_EQ(ini.Keys("UserClew").size(), 1u);
}

// The profile's settings file holds the quoter's data too: a file that cannot be read is never
// replaced by one holding only the tip flag.
TEST_F(FirstRunTipFlagTest, AFileThatCannotBeReadIsNeverReplaced) {
    const std::string before = "[UserInfo]\r\nQuoteMan=Li\r\n";
    WriteRaw(before);
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    {
        testing_support::ScopedUnreadable unreadable(file);
        EXPECT_EQ(StoreFirstRunTipChoice(file, true), WriteStatus::TargetUnreadable);
    }
    EXPECT_EQ(ReadWholeFile(file).value_or(""), before);
}

TEST_F(FirstRunTipFlagTest, FailedWriteIsReportedAndKeepsTheTip) {
    {
        varokin::testing_support::ScopedWriteFailure fault(WriteStatus::CannotWrite);
        EXPECT_EQ(StoreFirstRunTipChoice(file, true), WriteStatus::CannotWrite);
    }
    EXPECT_TRUE(IsFirstRunTipWanted(file));
}

} // namespace
} // namespace varokin
