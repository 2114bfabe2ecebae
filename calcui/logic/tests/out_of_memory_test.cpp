// Memory running out while the window reads a file: a message names what failed and nothing
// the window holds changes. Allocations above a limit fail as on a machine without memory.
#include "calcui/logic/calculator_model.h"
#include "calcui/logic/grid_buttons.h"
#include "platform/atomic_file.h"
#include "platform/testing/heap_peak.h"
#include "platform/testing/temp_folder.h"
#include "pricing/profile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace varokin::calcui::testing {
namespace {

using Kind = WindowRequest::Kind;

TEST(OutOfMemory, PriceImportSaysSoAndKeepsThePrices) {
    testing_support::TempFolder folder;
    const auto file = folder / "big.ini";
    // A real price file, made large by a long comment line.
    const std::string bytes = "[DesignPrice]\r\n16k=99\r\n;" + std::string(2 << 20, 'x') + "\r\n";
    ASSERT_EQ(WriteFileAtomically(file, bytes), WriteStatus::Ok);

    CalculatorModel model;
    model.MakeReady();
    model.SetPricesLocked(false);
    const pricing::PriceTable before = model.Prices();
    WindowRequest told;
    {
        const testing_support::AllocationLimit limit(1 << 20);
        told = model.FileChosen(Question::ImportPrices, file);
    }
    EXPECT_EQ(told.kind, Kind::ShowMessage);
    EXPECT_EQ(told.text, "内存不足，无法导入单价文件 " + file.string());
    EXPECT_EQ(told.icon, MessageIcon::Exclamation);
    EXPECT_TRUE(model.Prices() == before);

    // With memory to spare the same file is read.
    model.FileChosen(Question::ImportPrices, file);
    EXPECT_FALSE(model.Prices() == before);
}

TEST(OutOfMemory, ProfilePricesAtStartSayItAndKeepTheDefaults) {
    testing_support::TempFolder folder;
    const CalculatorOptions options{"shop", folder.Path()};
    const auto file = pricing::ProfilePriceFile(folder.Path(), "shop");
    std::filesystem::create_directories(file.parent_path());
    const std::string bytes = "[DesignPrice]\r\n16k=99\r\n;" + std::string(2 << 20, 'x') + "\r\n";
    ASSERT_EQ(WriteFileAtomically(file, bytes), WriteStatus::Ok);

    CalculatorModel model(options);
    WindowRequest told;
    {
        const testing_support::AllocationLimit limit(1 << 20);
        told = model.LoadPrices();
    }
    EXPECT_EQ(told.kind, Kind::ShowMessage);
    EXPECT_EQ(told.text, "内存不足，无法读取单价文件 " + file.string());
    pricing::PriceTable defaults;
    defaults.SetDefaults();
    EXPECT_TRUE(model.Prices() == defaults);

    model.LoadPrices();
    EXPECT_FALSE(model.Prices() == defaults);
}

} // namespace
} // namespace varokin::calcui::testing
