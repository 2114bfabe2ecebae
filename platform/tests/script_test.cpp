/*
 * Checks the script conversions with Chinese text, Latin text with digits, and the empty string,
 * which must all pass through as expected. ToUiScript is tested toward Traditional and toward
 * Simplified, and TraditionalToSimplified is tested directly.
 */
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
        // Labels any failure with the input text, since the loop would otherwise give every case
        // the same message.
        SCOPED_TRACE(c.simplified);
        EXPECT_EQ(varokin::ToUiScript(c.simplified, varokin::UiScript::Traditional), c.traditional);
        // Asking for Simplified must return the input unchanged, so the simplified text is its own
        // expected result.
        EXPECT_EQ(varokin::ToUiScript(c.simplified, varokin::UiScript::Simplified), c.simplified);
    }
}

TEST(Script, TraditionalToSimplified) {
    const char* const cases[][2] = {{"張三豐", "张三丰"},
                                    {"報價單", "报价单"},
                                    {"张三", "张三"},
                                    {"Tom 123", "Tom 123"},
                                    {"", ""}};
    // Input that is already simplified, such as 张三, must come back byte for byte.
    for (const auto& c : cases)
        EXPECT_EQ(varokin::TraditionalToSimplified(c[0]), c[1]) << c[0];
}

} // namespace
