/*
 * Checks both paths of DeliverGuarded. A handler that returns passes its result through with no
 * message. One that throws std::bad_alloc becomes a single exclamation message in the current
 * message script, plus false. Any other exception passes through unshown.
 */
#include "app/guarded_application.h"
#include "platform/messages.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace varokin {
namespace {

TEST(GuardedDelivery, OutOfMemoryInAHandlerIsAMessageAndTheLoopGoesOn) {
    MessageRecorder recorder;
    EXPECT_TRUE(DeliverGuarded([] { return true; }));
    EXPECT_TRUE(recorder.Messages().empty());

    for (const UiScript script : {UiScript::Simplified, UiScript::Traditional}) {
        SetMessageScript(script);
        recorder.Clear();
        EXPECT_FALSE(DeliverGuarded([]() -> bool { throw std::bad_alloc(); }));
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0].text, ToUiScript(kOutOfMemoryText, script));
        EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
    }
    // The message script is global state; resetting it keeps later tests in simplified script.
    SetMessageScript(UiScript::Simplified);
}

TEST(GuardedDelivery, OtherFailuresAreNotHidden) {
    MessageRecorder recorder;
    EXPECT_THROW(DeliverGuarded([]() -> bool { throw std::logic_error("bug"); }), std::logic_error);
    EXPECT_TRUE(recorder.Messages().empty());
}

} // namespace
} // namespace varokin
