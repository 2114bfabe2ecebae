// The interface script: built-in texts are written in simplified Chinese and shown, printed or
// written through ToUiScript, which maps them to traditional characters while the operator has
// chosen traditional script.
#pragma once

#include <string>
#include <string_view>

namespace varokin {

enum class UiScript { Simplified = 0, Traditional = 1 };

// Simplified -> traditional (OpenCC "s2t"). The dictionaries are loaded on the first call, so a
// program that stays in simplified script never pays for them. Without the dictionaries the
// text comes back unchanged. Safe to call from any thread.
std::string SimplifiedToTraditional(std::string_view utf8);

// Traditional -> simplified (OpenCC "t2s"), for matching a text typed in either script. Loaded
// on first use like the other direction; without the dictionaries the text comes back unchanged.
// Safe to call from any thread.
std::string TraditionalToSimplified(std::string_view utf8);

// text unchanged for Simplified, SimplifiedToTraditional(text) for Traditional.
std::string ToUiScript(std::string_view utf8, UiScript script);

} // namespace varokin
