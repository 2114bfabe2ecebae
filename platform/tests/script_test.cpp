#include "platform/script.h"

#include <gtest/gtest.h>

namespace {

TEST(Script, SimplifiedToTraditional) {
    struct Case {
        const char* simplified;
        const char* traditional;
    };
    const Case cases[] = {
        {"报价单", "報價單"},
        {"系统提示", "系統提示"},
        {"单价设置成功!", "單價設置成功!"},
        {"Varokin 123", "Varokin 123"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.simplified);
        EXPECT_EQ(varokin::ToUiScript(c.simplified, varokin::UiScript::Traditional), c.traditional);
        EXPECT_EQ(varokin::ToUiScript(c.simplified, varokin::UiScript::Simplified), c.simplified);
    }
}

} // namespace
