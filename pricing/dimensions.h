// Sizes of the index ranges shared by the price table and the job.
#pragma once

namespace varokin::pricing {

inline constexpr int kFolioCount = 7;        // 2k, 4k, 8k, 12k, 16k, 32k, 64k
inline constexpr int kSizeStandardCount = 2; // 大度, 正度

} // namespace varokin::pricing
