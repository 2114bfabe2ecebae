/*
 * Implements the pointer table declared in the header as a vector of slots, where a null slot
 * counts as free, plus three counters (used, cursor, first-free hint) that each mutator keeps in
 * step. Add fills the cursor slot or the lowest free slot and grows in steps of ten; Insert, Pack
 * and Sort lay the entries out again; Remove shifts later entries down. Add and the walkers First,
 * Next and Previous share one cursor, so an Add in the middle of a walk moves where the walk
 * continues. Count rescans the slots and resets used from what it finds.
 */
#include "common/zdc_dynarray.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
// Slots added at each growth, and the unit that Insert rounds its rebuilt capacity up to.
constexpr int kGrowStep = 10;
}

ZdcDynarray::ZdcDynarray(int n) : m_slots(static_cast<size_t>(std::max(n, 0)), nullptr) {}

// Only ever enlarges the table. New slots are null, so they are free, and a request at or below
// the current capacity is ignored.
void ZdcDynarray::Grow(int slots) {
    if (slots > Capacity())
        m_slots.resize(static_cast<size_t>(slots), nullptr);
}

// Linear scan upward from max(from, 0). It returns -1 when every slot from there on is occupied,
// which tells Add to grow the table.
int ZdcDynarray::FirstFree(int from) const {
    for (int i = std::max(from, 0); i < Capacity(); ++i)
        if (m_slots[static_cast<size_t>(i)] == nullptr)
            return i;
    return -1;
}

// The cursor slot is tried first, so a slot left null under the cursor is refilled by the next
// Add. With 10 slots all full, FirstFree returns -1: index becomes 10, the table grows to 20 slots
// and p lands in slot 10.
int ZdcDynarray::Add(void* p) {
    int index;
    if (m_cursor >= 0 && m_cursor < Capacity() &&
        m_slots[static_cast<size_t>(m_cursor)] == nullptr) {
        index = m_cursor;
    } else {
        index = FirstFree(m_firstFreeHint);
        if (index < 0) {
            index = Capacity();
            Grow(Capacity() + kGrowStep);
        }
    }
    m_slots[static_cast<size_t>(index)] = p;
    // The hint moves only when the slot just filled is the hint itself. A null p leaves the slot
    // free, so the hint stays.
    if (p != nullptr && index == m_firstFreeHint)
        m_firstFreeHint = index + 1;
    m_used = std::max(m_used, index + 1);
    m_cursor = index;
    return index;
}

void* ZdcDynarray::InsertAt(void* p, int i) {
    // The upper bound keeps i + kGrowStep from overflowing int in the Grow call. For example, i =
    // 25 on 10 slots grows the table to 35.
    if (i < 0 || i > INT_MAX - kGrowStep)
        return nullptr;
    if (i >= Capacity())
        Grow(i + kGrowStep);
    m_slots[static_cast<size_t>(i)] = p;
    if (p == nullptr)
        m_firstFreeHint = std::min(m_firstFreeHint, i);
    m_used = std::max(m_used, i + 1);
    return p;
}

int ZdcDynarray::Insert(void* p, int i) {
    if (i >= Count()) {
        Add(p);
        return 1;
    }
    // Example: slots [A, null, B] with used 3 and Insert(P, 1). Count is 2, so i is below it and
    // entries becomes A, P, B. The new capacity is 10, used and the hint are both 3, and the
    // cursor ends on 2.
    std::vector<void*> entries;
    entries.reserve(static_cast<size_t>(m_used) + 1);
    const int split = std::max(i, 0);
    for (int k = 0; k < m_used; ++k) {
        if (k == split)
            entries.push_back(p);
        if (void* e = m_slots[static_cast<size_t>(k)])
            entries.push_back(e);
    }
    // The same table that Close followed by one Add per entry would leave.
    const int count = static_cast<int>(entries.size());
    // Count rounded up to a multiple of 10, and never below 10: 11 entries give 20 slots.
    const int capacity =
        count <= kGrowStep ? kGrowStep : ((count + kGrowStep - 1) / kGrowStep) * kGrowStep;
    m_slots.assign(static_cast<size_t>(capacity), nullptr);
    std::copy(entries.begin(), entries.end(), m_slots.begin());
    m_used = 0;
    m_firstFreeHint = 0;
    for (int k = 0; k < count; ++k) {
        if (m_slots[static_cast<size_t>(k)] != nullptr) {
            m_used = k + 1;
            if (m_firstFreeHint == k)
                m_firstFreeHint = k + 1;
        }
    }
    m_cursor = std::max(count - 1, 0);
    return 0;
}

int ZdcDynarray::Remove(int i) {
    if (i < 0 || i > m_used - 1)
        return -1;
    // Null slots inside the range shift along with the entries, so the order of the remaining
    // slots is kept.
    std::copy(m_slots.begin() + i + 1, m_slots.begin() + m_used, m_slots.begin() + i);
    --m_used;
    m_slots[static_cast<size_t>(m_used)] = nullptr;
    m_cursor = std::min(m_cursor, m_used);
    // Slot i now holds the next entry, so the hint may sit low. A low hint only costs FirstFree a
    // longer scan.
    m_firstFreeHint = std::min(m_firstFreeHint, i);
    return 0;
}

int ZdcDynarray::Update(void* p, int i) {
    if (i < 0 || i >= m_used)
        return 1;
    m_slots[static_cast<size_t>(i)] = p;
    if (p == nullptr)
        m_firstFreeHint = std::min(m_firstFreeHint, i);
    return 0;
}

// Shrinking releases the old, possibly larger, block instead of keeping its capacity.
void ZdcDynarray::Close() {
    m_slots.assign(kGrowStep, nullptr);
    m_slots.shrink_to_fit();
    m_used = 0;
    m_cursor = 0;
    m_firstFreeHint = 0;
}

// Scans the whole capacity, not just the used slots. Used may therefore rise or fall, and it stays
// as it was when no slot is occupied.
int ZdcDynarray::Count() {
    int count = 0;
    int highest = -1;
    for (int k = 0; k < Capacity(); ++k) {
        if (m_slots[static_cast<size_t>(k)] != nullptr) {
            ++count;
            highest = k;
        }
    }
    if (highest >= 0)
        m_used = highest + 1;
    return count;
}

void* ZdcDynarray::Position(int i) const {
    if (i < 0 || i >= Capacity())
        return nullptr;
    return m_slots[static_cast<size_t>(i)];
}

void* ZdcDynarray::First() {
    m_cursor = 0;
    const int last = Capacity() - 1;
    // The walk stops on the last slot, so an empty table returns null with the cursor at capacity
    // - 1.
    while (m_cursor < last && m_slots[static_cast<size_t>(m_cursor)] == nullptr)
        ++m_cursor;
    return Position(m_cursor);
}

void* ZdcDynarray::Next() {
    const int last = Capacity() - 1;
    if (m_cursor >= last)
        return nullptr;
    // A negative cursor is clamped so that the first step lands on slot 0.
    m_cursor = std::max(m_cursor, -1);
    while (m_cursor < last) {
        ++m_cursor;
        if (m_slots[static_cast<size_t>(m_cursor)] != nullptr)
            return m_slots[static_cast<size_t>(m_cursor)];
    }
    return nullptr;
}

void* ZdcDynarray::Previous() {
    if (m_cursor <= 0)
        return nullptr;
    // A cursor beyond the table is clamped so that the first step lands on the last slot.
    m_cursor = std::min(m_cursor, Capacity());
    while (m_cursor > 0) {
        --m_cursor;
        if (m_slots[static_cast<size_t>(m_cursor)] != nullptr)
            return m_slots[static_cast<size_t>(m_cursor)];
    }
    return nullptr;
}

int ZdcDynarray::Last() const {
    for (int k = Capacity() - 1; k >= 0; --k)
        if (m_slots[static_cast<size_t>(k)] != nullptr)
            return k;
    // Returns 0 both for an empty table and when only slot 0 is occupied.
    return 0;
}

// Example: slots [A, null, B, null, C]. At k = 1, C moves down from slot 4, giving [A, C, B, null,
// null]; the scan then stops with a count of 3.
void ZdcDynarray::Pack() {
    int top = Capacity() - 1;
    for (int k = 0; k < top; ++k) {
        if (m_slots[static_cast<size_t>(k)] != nullptr)
            continue;
        while (top > k && m_slots[static_cast<size_t>(top)] == nullptr)
            --top;
        if (top <= k)
            break;
        m_slots[static_cast<size_t>(k)] = m_slots[static_cast<size_t>(top)];
        m_slots[static_cast<size_t>(top)] = nullptr;
        --top;
    }
    int count = 0;
    while (count < Capacity() && m_slots[static_cast<size_t>(count)] != nullptr)
        ++count;
    m_used = count;
    m_cursor = count;
    m_firstFreeHint = count;
}

void ZdcDynarray::Sort(Comparison compare) {
    // Packing first leaves exactly used non-null entries at the front, so qsort never sees a null
    // slot.
    Pack();
    if (compare != nullptr && m_used > 1)
        std::qsort(m_slots.data(), static_cast<size_t>(m_used), sizeof(void*), compare);
}

void* ZdcDynarray::Bsearch(void* key, Comparison compare) const {
    if (compare == nullptr || m_used <= 0)
        return nullptr;
    // Passing &key gives compare the same pointer-to-slot form that Sort uses. The table must be
    // sorted with the same compare for the search to be meaningful.
    void* const* hit = static_cast<void* const*>(
        std::bsearch(&key, m_slots.data(), static_cast<size_t>(m_used), sizeof(void*), compare));
    return hit == nullptr ? nullptr : *hit;
}
