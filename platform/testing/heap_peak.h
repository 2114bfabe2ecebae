// Live and peak bytes of the program's operator new, for the memory checks of the readers, and
// a limit above which a single allocation fails, for the checks of running out of memory.
// Linked into a test program as a source of its own (heap_peak.cpp replaces the global operator
// new and delete); everything allocated with malloc directly (iconv, ICU) is not counted.
#pragma once

#include <cstddef>

namespace varokin::testing_support {

// Bytes held by live operator new blocks (their usable size).
std::size_t HeapLiveBytes();
// The most HeapLiveBytes has been since the last ResetHeapPeak.
std::size_t HeapPeakBytes();
// Starts a new peak at the bytes live now.
void ResetHeapPeak();

// While it lives, every operator new of more than bytes throws std::bad_alloc (as when memory
// runs out on a large file); the previous limit returns at its end.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    std::size_t m_previous;
};

} // namespace varokin::testing_support
