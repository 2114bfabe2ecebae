/*
 * Exercises ApplyConfirmedPrices, which puts a confirmed table into force and saves it to the
 * profile's price file under a data root. The first successful save shows an information notice
 * and returns SavedFirstTime, and later saves are silent. A failed write or an unreadable existing
 * file returns Failed with an exclamation message, while the edited table still stays in force for
 * the run. Each test uses its own temporary root, named from the process id and the test name, so
 * concurrent runs do not share files.
 */
#include "platform/atomic_file.h"
#include "platform/messages.h"
#include "platform/testing/write_faults.h"
#include "pricing/profile.h"
#include "settings/price_settings_command.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace varokin::settings {
namespace {

namespace fs = std::filesystem;
using pricing::PriceTable;

// A fresh data root per test.
class PriceSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("varokin-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing the directory first clears anything left at the same path, so the first-save
        // case really starts with no file.
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    // The tests read each shown message's text and icon from here.
    MessageRecorder messages;
};

TEST_F(PriceSaveTest, ConfirmedPricesAreSavedAndSurviveARestart) {
    PriceTable table = PriceTable::Defaults();
    PriceTable edited = table;
    edited.DesignPrice[4] = 333;
    edited.TaxRate = 0.125;

    EXPECT_EQ(ApplyConfirmedPrices(table, edited, "shop", UiScript::Simplified, root),
              PriceSaveOutcome::SavedFirstTime);
    // The caller's table is replaced by the edited one whatever the save outcome.
    EXPECT_EQ(table, edited);
    EXPECT_TRUE(fs::exists(pricing::ProfilePriceFile(root, "shop")));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "单价设置成功!");
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Information);

    // The next start: defaults, then the profile.
    PriceTable restarted = PriceTable::Defaults();
    ASSERT_EQ(restarted.LoadProfile("shop", root), pricing::PriceLoadStatus::Loaded);
    EXPECT_EQ(restarted, edited);

    // A second confirmed dialog saves silently.
    messages.Clear();
    edited.PsPlate = 55;
    // The file exists by now, so the outcome is Saved and no notice is shown.
    EXPECT_EQ(ApplyConfirmedPrices(table, edited, "shop", UiScript::Simplified, root),
              PriceSaveOutcome::Saved);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(PriceSaveTest, FirstSaveNoticeInTraditionalScript) {
    PriceTable table = PriceTable::Defaults();
    ApplyConfirmedPrices(table, table, "shop", UiScript::Traditional, root);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{ToUiScript("单价设置成功!", UiScript::Traditional)});
}

TEST_F(PriceSaveTest, AFailedSaveIsReported) {
    PriceTable table = PriceTable::Defaults();
    PriceTable edited = table;
    edited.PsPlate = 60;
    // The fault is held in a unique_ptr so it can be lifted mid-test with reset().
    auto fault =
        std::make_unique<varokin::testing_support::ScopedWriteFailure>(WriteStatus::CannotReplace);
    EXPECT_EQ(ApplyConfirmedPrices(table, edited, "shop", UiScript::Simplified, root),
              PriceSaveOutcome::Failed);
    EXPECT_EQ(table, edited); // still in force for this run
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_NE(messages.Messages()[0].text.find("单价保存失败"), std::string::npos);
    EXPECT_NE(messages.Messages()[0].text.find(DescribeWriteStatus(WriteStatus::CannotReplace)),
              std::string::npos);
    // A failed replace leaves no profile file behind.
    EXPECT_FALSE(fs::exists(pricing::ProfilePriceFile(root, "shop")));

    // Once the disk works again the first successful save still gets its notice.
    fault.reset();
    messages.Clear();
    EXPECT_EQ(ApplyConfirmedPrices(table, edited, "shop", UiScript::Simplified, root),
              PriceSaveOutcome::SavedFirstTime);
}

TEST_F(PriceSaveTest, AProfileFileThatCannotBeReadIsLeftAsItWas) {
    const fs::path file = pricing::ProfilePriceFile(root, "shop");
    // The existing file holds an extra section besides the setting, so the final check shows that
    // the whole file is left byte for byte.
    const std::string before = "[ClewInfo]\r\nUserNewSetting=1\r\n[Extra]\r\nKeep=1\r\n";
    ASSERT_EQ(WriteFileAtomically(file, before), WriteStatus::Ok);
    PriceTable table = PriceTable::Defaults();
    PriceTable edited = table;
    edited.PsPlate = 60;
    {
        // The scope ends the unreadable state before the file's contents are compared.
        varokin::testing_support::ScopedUnreadable unreadable(file);
        EXPECT_EQ(ApplyConfirmedPrices(table, edited, "shop", UiScript::Simplified, root),
                  PriceSaveOutcome::Failed);
    }
    EXPECT_EQ(table, edited); // in force for this run
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The failure message names the file's path.
    EXPECT_NE(messages.Messages()[0].text.find(file.string()), std::string::npos);
    EXPECT_EQ(ReadWholeFile(file).value_or(""), before);
}

} // namespace
} // namespace varokin::settings
