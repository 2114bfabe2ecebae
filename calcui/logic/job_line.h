// The job line: the whole job in one line of text, in the order the operator builds it, and its
// wrapping into the display's three rows.
#pragma once

#include "pricing/jobspec.h"

#include <string>
#include <string_view>
#include <vector>

namespace varokin::calcui {

// The job line, e.g. "｜平装本｜大度16开｜版式设计+制版+印刷装订｜封面:4+0，+光胶｜...｜PS版印刷,
// 印数:3000册｜". Each part appears only when its choice exists; the run only with runShown
// (印数 pressed). "" for a job with nothing chosen.
std::string BuildJobLine(const pricing::JobSpec& job, bool runShown);

// Display width of one character: 1 for ASCII, 2 for anything wider (Chinese, full-width
// punctuation, "㎡").
int CharWidth(char32_t c);

// Rows of the display: each row takes characters until its width reaches rowWidth; at most
// maxRows rows, the rest is not shown. Malformed UTF-8 bytes count as one narrow character each.
std::vector<std::string> WrapJobLine(std::string_view text, int rowWidth = 100, int maxRows = 3);

} // namespace varokin::calcui
