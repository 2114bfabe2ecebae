// ZdcDynarray: a growable table of untyped pointers. A slot is free when it holds null; Add
// reuses free slots before the table grows (in steps of 10 slots), and a cursor walks over the
// occupied slots. The array owns its slot table, never the objects the pointers refer to.
#pragma once

#include "common/tavicore_export.h"

#include <vector>

class TAVICORE_EXPORT ZdcDynarray {
public:
    // Comparison for Sort and Bsearch: receives pointers to two slots (Bsearch: the key's address
    // first), like qsort / bsearch.
    using Comparison = int (*)(const void*, const void*);

    // A table of n null slots (n < 0 counts as 0); used 0, cursor 0.
    explicit ZdcDynarray(int n = 10);
    // An independent copy: same capacity, pointers, used and cursor.
    ZdcDynarray(const ZdcDynarray& other) = default;
    // Makes this array an independent copy of other (capacity, pointers, used, cursor).
    ZdcDynarray& operator=(const ZdcDynarray& other) = default;
    // Frees the slot table (not the pointees).
    ~ZdcDynarray() = default;

    // Stores p in the slot at the cursor if free, else in the first free slot, else in the first
    // slot of 10 new ones; used >= index + 1, cursor = index. Returns the index.
    int Add(void* p);
    // Stores p in slot i, overwriting; i past the table grows it to i + 10 slots; used >= i + 1.
    // Returns p; null for i < 0 (or an i too large to address).
    void* InsertAt(void* p, int i);
    // i >= Count: Add (p), result 1. Otherwise p goes before entry i and the occupied entries are
    // laid out again from slot 0 in order (free slots between them are closed up); result 0.
    int Insert(void* p, int i);
    // Removes entry i (0 <= i < used): later entries move down, used - 1, the old last slot
    // becomes null, the cursor is pulled back to at most used; 0, or -1 for i out of range.
    int Remove(int i);
    // Replaces entry i (0 <= i < used) by p; 0, or 1 for i out of range.
    int Update(void* p, int i);
    // Frees the table and starts again with 10 null slots; used 0, cursor 0.
    void Close();
    // Number of occupied slots; sets used to one past the highest occupied slot (unchanged when
    // none is occupied).
    int Count();
    // One past the highest slot that has been filled.
    int Used() const { return m_used; }
    // The cursor.
    int Index() const { return m_cursor; }
    // Number of slots in the table.
    int Capacity() const { return static_cast<int>(m_slots.size()); }
    // Entry i; null outside 0 .. capacity - 1.
    void* Position(int i) const;
    // Same as Position.
    void* operator[](int i) const { return Position(i); }
    // The entry at the cursor (null when the cursor is outside the table).
    void* Current() const { return Position(m_cursor); }
    // Cursor to the first occupied slot (the last slot when none); its entry, or null.
    void* First();
    // Cursor to the next occupied slot and its entry; null (cursor on the last slot) when none.
    void* Next();
    // Cursor to the previous occupied slot and its entry; null (cursor 0) when none.
    void* Previous();
    // Index of the highest occupied slot; 0 when none.
    int Last() const;
    // Fills each free slot from index 0 with the entry of the highest occupied slot above it
    // (order not kept); used and cursor = number of entries.
    void Pack();
    // Pack, then qsort of the first used slots with compare.
    void Sort(Comparison compare);
    // bsearch of key in the first used slots (compare gets &key and a slot); the entry or null.
    void* Bsearch(void* key, Comparison compare) const;

private:
    void Grow(int slots);
    int FirstFree(int from) const;

    std::vector<void*> m_slots; // the slot table; null = free
    int m_used = 0;             // one past the highest slot filled
    int m_cursor = 0;           // the current slot
    int m_firstFreeHint = 0;    // every slot below it is occupied (keeps Add O(1) when filling)
};
