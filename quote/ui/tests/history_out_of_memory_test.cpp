// Memory running out while a history file is opened: a message names the file and no viewer
// opens (allocations above a limit fail as on a machine without memory).
#include "platform/atomic_file.h"
#include "platform/messages.h"
#include "platform/testing/heap_peak.h"
#include "platform/testing/temp_folder.h"
#include "quote/ui/sheet_session.h"

#include <gtest/gtest.h>

namespace varokin::quote {
namespace {

TEST(HistoryOutOfMemory, OpeningSaysSoAndOpensNothing) {
    testing_support::TempFolder folder;
    const std::optional<std::string> quote =
        ReadWholeFile(std::filesystem::path(VAROKIN_QUOTE_FIXTURES) / "single.his");
    ASSERT_TRUE(quote);
    const auto file = folder / "padded.his";
    ASSERT_EQ(WriteFileAtomically(file, *quote + ";" + std::string(300 << 10, 'x') + "\r\n"),
              WriteStatus::Ok);
    MessageRecorder recorder;
    {
        const testing_support::AllocationLimit limit(100 << 10);
        EXPECT_FALSE(OpenHistoryViewer(file, UiScript::Simplified));
    }
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "内存不足，无法打开报价单文件 " + file.string());
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);

    // With memory to spare the same file opens.
    recorder.Clear();
    EXPECT_TRUE(OpenHistoryViewer(file, UiScript::Simplified));
}

} // namespace
} // namespace varokin::quote
