/*
 * Tests for ZdcDynarray, a growable array of untyped pointer slots in which a null slot counts as
 * free. Add fills or reuses free slots. InsertAt, Insert, Update and Remove work on a given index,
 * and Used tracks the slot just past the highest entry. A cursor, read through Index, is moved by
 * the walking and adding calls. The tests store the addresses of shared chars so that Slots can
 * print a slot map.
 */
#include "common/zdc_dynarray.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The entries are the addresses of these chars, so the checks can compare the stored pointers with
// &A to &D.
char A = 'A', B = 'B', C = 'C', D = 'D';

// Prints the first n slots as text, one char per slot: the char the pointer points at, or '.' for
// an empty slot. This only works because every entry in these tests points at a char.
std::string Slots(const ZdcDynarray& a, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        void* p = a.Position(i);
        s += p == nullptr ? '.' : *static_cast<char*>(p);
    }
    return s;
}

// The array starts with 10 slots. The eleventh Add grows it by ten to 20, and Index then names the
// slot just filled.
TEST(ZdcDynarrayTest, AddFillsThenGrowsByTen) {
    ZdcDynarray a;
    std::vector<char> items(10, 'x');
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Add(&items[static_cast<size_t>(i)]), i);
    EXPECT_EQ(a.Capacity(), 10);
    EXPECT_EQ(a.Add(&A), 10);
    EXPECT_EQ(a.Capacity(), 20);
    EXPECT_EQ(a.Used(), 11);
    EXPECT_EQ(a.Index(), 10);
}

TEST(ZdcDynarrayTest, AddReusesFreeSlots) {
    ZdcDynarray a;
    a.Add(&A);
    a.Add(&B);
    a.Add(&C);
    a.InsertAt(nullptr, 1);
    EXPECT_EQ(a.Add(&D), 1);
    EXPECT_EQ(Slots(a, 3), "ADC");
    // The slot at the cursor is taken first when it is free.
    a.InsertAt(nullptr, 0);
    a.InsertAt(nullptr, 2);
    a.Position(0);
    EXPECT_EQ(a.Add(&A), 0);
    EXPECT_EQ(a.Add(&B), 2);
}

// Remove returns 0 and slides the later entries down, leaving the last slot empty. Index 2 is now
// at Used, so it fails with -1, as does a negative index.
TEST(ZdcDynarrayTest, RemoveShiftsDown) {
    ZdcDynarray a;
    a.Add(&A);
    a.Add(&B);
    a.Add(&C);
    EXPECT_EQ(a.Remove(1), 0);
    EXPECT_EQ(Slots(a, 3), "AC.");
    EXPECT_EQ(a.Used(), 2);
    EXPECT_LE(a.Index(), 2);
    EXPECT_EQ(a.Remove(2), -1);
    EXPECT_EQ(a.Remove(-1), -1);
}

// InsertAt past the end grows the capacity to index + 10 (15 gives 25) and sets Used to index + 1.
// Count counts only the non-null entries.
TEST(ZdcDynarrayTest, InsertAtGrowsAndCountsUsed) {
    ZdcDynarray a;
    EXPECT_EQ(a.InsertAt(&A, 15), &A);
    EXPECT_EQ(a.Capacity(), 25);
    EXPECT_EQ(a.Used(), 16);
    EXPECT_EQ(a.InsertAt(&A, -1), nullptr);
    EXPECT_EQ(a.InsertAt(&A, 2147483647), nullptr);
    EXPECT_EQ(a.Count(), 1);
}

// Insert returns 0 when it shifts entries up and 1 when the index equals Used, which appends. An
// empty slot below Count is closed up, so "A.CD" with B inserted at 0 becomes "BACD.".
TEST(ZdcDynarrayTest, InsertKeepsOrder) {
    ZdcDynarray a;
    a.Add(&A);
    a.Add(&C);
    EXPECT_EQ(a.Insert(&B, 1), 0);
    EXPECT_EQ(Slots(a, 4), "ABC.");
    EXPECT_EQ(a.Used(), 3);
    EXPECT_EQ(a.Insert(&D, 3), 1);
    EXPECT_EQ(Slots(a, 4), "ABCD");
    // Free slots below Count are closed up.
    a.InsertAt(nullptr, 1);
    EXPECT_EQ(a.Insert(&B, 0), 0);
    EXPECT_EQ(Slots(a, 5), "BACD.");
}

TEST(ZdcDynarrayTest, UpdateReplacesInsideUsed) {
    ZdcDynarray a;
    a.Add(&A);
    // An index inside Used is replaced and gives 0. Index 1 (equal to Used) and -1 give 1.
    EXPECT_EQ(a.Update(&B, 0), 0);
    EXPECT_EQ(Slots(a, 1), "B");
    EXPECT_EQ(a.Update(&C, 1), 1);
    EXPECT_EQ(a.Update(&C, -1), 1);
}

// Starting from "..A.B", Pack moves the highest entry B into the lowest free slot and then A into
// the next one, giving "BA...".
TEST(ZdcDynarrayTest, PackMovesTheHighestEntriesDown) {
    ZdcDynarray a;
    a.InsertAt(&A, 2);
    a.InsertAt(&B, 4);
    a.Pack();
    EXPECT_EQ(Slots(a, 5), "BA...");
    EXPECT_EQ(a.Used(), 2);
    EXPECT_EQ(a.Index(), 2);
}

// First returns the lowest entry and puts the cursor there. Next past the last entry returns null
// and leaves the cursor on the last slot (9). Previous then walks back, ending at 0. Last returns
// the index of the highest entry.
TEST(ZdcDynarrayTest, WalkOverOccupiedSlots) {
    ZdcDynarray a;
    a.InsertAt(&A, 3);
    EXPECT_EQ(a.First(), &A);
    EXPECT_EQ(a.Index(), 3);
    EXPECT_EQ(a.Next(), nullptr); // the only entry is at the cursor
    EXPECT_EQ(a.Index(), 9);
    EXPECT_EQ(a.Next(), nullptr);
    EXPECT_EQ(a.Previous(), &A);
    EXPECT_EQ(a.Previous(), nullptr);
    EXPECT_EQ(a.Index(), 0);
    EXPECT_EQ(a.Last(), 3);
    a.InsertAt(&B, 7);
    a.First();
    EXPECT_EQ(a.Next(), &B);
    EXPECT_EQ(a.Current(), &B);

    ZdcDynarray empty;
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.Last(), 0);
    // An array made with zero capacity gives null from every lookup.
    ZdcDynarray none(0);
    EXPECT_EQ(none.First(), nullptr);
    EXPECT_EQ(none.Next(), nullptr);
    EXPECT_EQ(none.Position(0), nullptr);
}

// Count sets Used to highest entry + 1 only when it finds at least one entry. With every slot
// null, Used stays 6.
TEST(ZdcDynarrayTest, CountSetsUsedOnlyWhenSomethingIsThere) {
    ZdcDynarray a;
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Used(), 0);
    a.InsertAt(&A, 5);
    a.InsertAt(nullptr, 5);
    EXPECT_EQ(a.Used(), 6);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Used(), 6);
    a.InsertAt(&B, 2);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(a.Used(), 3);
}

// The comparator gets pointers to slots, so each argument is dereferenced twice to reach the char.
int CompareChars(const void* x, const void* y) {
    const char a = **static_cast<char* const*>(x);
    const char b = **static_cast<char* const*>(y);
    return a - b;
}

// Sort gathers the three scattered entries at the front in order. Bsearch returns the stored entry
// pointer, not the key, and a null comparator gives null.
TEST(ZdcDynarrayTest, SortAndBsearch) {
    ZdcDynarray a;
    a.InsertAt(&C, 1);
    a.InsertAt(&A, 4);
    a.InsertAt(&B, 8);
    a.Sort(CompareChars);
    EXPECT_EQ(Slots(a, 4), "ABC.");
    char key = 'B';
    EXPECT_EQ(a.Bsearch(&key, CompareChars), &B);
    key = 'Z';
    EXPECT_EQ(a.Bsearch(&key, CompareChars), nullptr);
    EXPECT_EQ(a.Bsearch(&key, nullptr), nullptr);
}

// After the assignment the two arrays change independently. Close resets a to 10 empty slots and
// leaves b's entry in place.
TEST(ZdcDynarrayTest, CopiesAreIndependent) {
    ZdcDynarray a;
    a.Add(&A);
    ZdcDynarray b;
    b = a;
    b.Add(&B);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(b.Count(), 2);
    a.Close();
    EXPECT_EQ(a.Capacity(), 10);
    EXPECT_EQ(a.Used(), 0);
    EXPECT_EQ(b.Position(0), &A);
}

// 200000 adds, each growth step adding ten slots, must still land every pointer at its own index.
TEST(ZdcDynarrayTest, ManyAddsStayFast) {
    ZdcDynarray a;
    std::vector<int> items(200000);
    for (auto& item : items)
        a.Add(&item);
    EXPECT_EQ(a.Count(), 200000);
    EXPECT_EQ(a.Position(199999), &items.back());
}

} // namespace
