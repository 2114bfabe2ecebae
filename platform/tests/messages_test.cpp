/*
 * Tests the message and file-dialog layer through MessageRecorder. While a recorder is alive, it
 * captures each call instead of showing it, answers from queued scripted answers and otherwise
 * uses a default, and records the title, icon, buttons and text.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>

using namespace varokin;

namespace {

TEST(Messages, RecorderAnswersFromItsScriptAndRecords) {
    MessageRecorder recorder;
    recorder.QueueAnswer(MessageAnswer::Cancel);
    // The queued Cancel is consumed by this first call, so the next call finds the queue empty.
    EXPECT_EQ(
        ShowMessage("确定退出Varokin吗？", MessageIcon::Exclamation, MessageButtons::OkCancel),
        MessageAnswer::Cancel);
    // Without a scripted answer: OK, or Yes for a question.
    EXPECT_EQ(ShowMessage("保存吗?", MessageIcon::Exclamation, MessageButtons::YesNo),
              MessageAnswer::Yes);
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[0].title, "系统提示");
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(recorder.Messages()[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(recorder.Texts()[1], "保存吗?");
}

TEST(Messages, TitleFollowsTheScriptAndRecordersNest) {
    MessageRecorder outer;
    {
        MessageRecorder inner;
        // The script changes the title of later messages. It is set back to Simplified so that
        // other tests see the usual title.
        SetMessageScript(UiScript::Traditional);
        ShowMessage("x");
        SetMessageScript(UiScript::Simplified);
        ASSERT_EQ(inner.Messages().size(), 1u);
        EXPECT_EQ(inner.Messages()[0].title, "系統提示");
    }
    // After the inner recorder ends, messages reach the outer one again. The inner message was
    // never recorded there.
    ShowMessage("y");
    ASSERT_EQ(outer.Messages().size(), 1u);
    EXPECT_EQ(outer.Messages()[0].text, "y");
}

TEST(Messages, FileDialogsAreRecordedAndCancelByDefault) {
    MessageRecorder recorder;
    recorder.QueueFileName(std::filesystem::path("/tmp/prices.ini"));
    FileDialogRequest request;
    request.save = true;
    request.filter = "单价文件 (*.ini)";
    request.defaultExtension = "ini";
    EXPECT_EQ(AskFileName(request), std::filesystem::path("/tmp/prices.ini"));
    // The queued name is used once, and the second dialog with nothing queued counts as cancelled.
    EXPECT_EQ(AskFileName(request), std::nullopt);
    ASSERT_EQ(recorder.FileDialogs().size(), 2u);
    EXPECT_EQ(recorder.FileDialogs()[0].defaultExtension, "ini");
}

} // namespace
