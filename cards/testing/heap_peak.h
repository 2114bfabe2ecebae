// Live and peak bytes of the program's operator new, for the memory checks of the card readers.
// Linked into a program as a source of its own (heap_peak.cpp replaces the global operator new
// and delete); everything allocated with malloc directly (iconv, ICU) is not counted.
#pragma once

#include <cstddef>

namespace varokin::cards::testing {

// Bytes held by live operator new blocks (their usable size).
std::size_t HeapLiveBytes();
// The most HeapLiveBytes has been since the last ResetHeapPeak.
std::size_t HeapPeakBytes();
// Starts a new peak at the bytes live now.
void ResetHeapPeak();

} // namespace varokin::cards::testing
