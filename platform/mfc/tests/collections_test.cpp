/*
 * Drives the array, list and map templates and their named variants through their public calls,
 * mostly by comparing whole contents rather than single elements. Items and Forward flatten a
 * container into a std::vector, so a failed check shows the complete order. Arrays are addressed
 * by index; lists and maps are walked with a POSITION cursor that the stepping call advances and
 * that becomes null at the end. The steps inside a test build on the contents left by the step
 * before, so moving one changes the expected values after it.
 */
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

template <class A> std::vector<int> Items(const A& a) {
    std::vector<int> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

TEST(CArray, InsertAndRemoveShiftTheRest) {
    CArray<int, int> a;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.Add(i), i);
    a.InsertAt(2, 9);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 1, 9, 2, 3, 4}));
    // The third argument is a repeat count, so two 7s go in at the front.
    a.InsertAt(0, 7, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{7, 7, 0, 1, 9, 2, 3, 4}));
    // An index equal to the size is allowed and appends. RemoveAt(0, 2) then drops both 7s,
    // leaving 0 1 9 2 3 4 5, so index 2 is the 9.
    a.InsertAt(a.GetSize(), 5);
    a.RemoveAt(0, 2);
    a.RemoveAt(2);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(a.GetUpperBound(), 5);

    CArray<int, int> other;
    other.Add(-1);
    other.Add(-2);
    a.InsertAt(1, &other);
    EXPECT_EQ(Items(a), (std::vector<int>{0, -1, -2, 1, 2, 3, 4, 5}));
    // Append returns the index of the first element it added, which is the old size, 8.
    EXPECT_EQ(a.Append(other), 8);
    EXPECT_EQ(a.GetSize(), 10);
    a.Append(a); // appending itself doubles it
    EXPECT_EQ(a.GetSize(), 20);
    // Copy replaces the contents, so the 20 elements give way to the two of other.
    a.Copy(other);
    EXPECT_EQ(Items(a), (std::vector<int>{-1, -2}));
}

TEST(CArray, SetSizeGrowsWithDefaultsAndShrinks) {
    CArray<CString, const CString&> a;
    // The second argument does not count towards the size: three elements exist, not 16.
    a.SetSize(3, 16);
    EXPECT_EQ(a.GetCount(), 3);
    EXPECT_TRUE(a[2].IsEmpty());
    a[1] = L"one";
    // Index 5 lies past the end of three elements, so the array grows to six and the gap at 3 and
    // 4 is filled with empty strings.
    a.SetAtGrow(5, L"five");
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_TRUE(a[4].IsEmpty());
    EXPECT_TRUE(a.GetAt(5) == L"five");
    a.SetSize(2);
    a.SetSize(6);
    EXPECT_TRUE(a[1] == L"one");
    EXPECT_TRUE(a[5].IsEmpty()); // elements dropped by shrinking do not come back
    a.Add(a[1]);                 // adding an element of the array itself is safe while it grows
    EXPECT_TRUE(a[6] == L"one");
    a.ElementAt(0) = L"zero";
    EXPECT_TRUE(a.GetData()[0] == L"zero");
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(CArray, OutOfRangeThrowsAndLeavesTheArrayAlone) {
    CArray<double, double> a;
    a.Add(1.0);
    // Wraps a call in a callable so that one line per case can expect the same exception type.
    auto expectThrow = [&](auto&& f) { EXPECT_THROW(f(), std::out_of_range); };
    expectThrow([&] { a[1]; });
    expectThrow([&] { a.GetAt(-1); });
    expectThrow([&] { a.SetAt(3, 2.0); });
    // The range is checked as a whole: index 0 is valid, but two elements cannot be taken from an
    // array of one.
    expectThrow([&] { a.RemoveAt(0, 2); });
    expectThrow([&] { a.InsertAt(-1, 2.0); });
    expectThrow([&] { a.SetSize(-2); });
    EXPECT_EQ(a.GetSize(), 1);
    try {
        a.ElementAt(7);
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("index 7"), std::string::npos) << e.what();
    }
}

TEST(CArray, NamedArraysAndCopies) {
    CStringArray s;
    s.Add(L"a");
    s.Add(CString(L"b"));
    // The copy owns its elements, so writing to t must not show through in s.
    CStringArray t(s);
    t[0] = L"changed";
    EXPECT_TRUE(s[0] == L"a");
    EXPECT_TRUE(s.IsKindOf(RUNTIME_CLASS(CStringArray)));
    CUIntArray u;
    // New elements of a plain number type start at zero instead of holding leftover memory.
    u.SetSize(2);
    EXPECT_EQ(u[1], 0u);
    CByteArray b;
    b.Add(0xFF);
    CObArray o;
    o.Add(nullptr);
    CPtrArray p;
    p.Add(&u);
    EXPECT_EQ(p[0], &u);
    int sum = 0;
    CArray<int> r;
    r.Add(2);
    r.Add(3);
    for (int v : r)
        sum += v;
    EXPECT_EQ(sum, 5);
}

// GetNext returns the element at pos and moves pos on, which is why the for statement has no step
// of its own.
std::vector<std::wstring> Forward(const CStringList& l) {
    std::vector<std::wstring> v;
    for (POSITION pos = l.GetHeadPosition(); pos;)
        v.push_back(l.GetNext(pos).str());
    return v;
}

TEST(CList, PositionsIterateBothWaysAndSurviveRemovalOfOthers) {
    CStringList l;
    l.AddTail(L"b");
    l.AddHead(L"a");
    // This position is kept for most of the test. It must stay valid while other nodes are
    // inserted and removed around it.
    POSITION c = l.AddTail(L"c");
    l.InsertAfter(c, L"d");
    l.InsertBefore(l.GetHeadPosition(), L"start");
    EXPECT_EQ(Forward(l), (std::vector<std::wstring>{L"start", L"a", L"b", L"c", L"d"}));

    std::vector<std::wstring> back;
    for (POSITION pos = l.GetTailPosition(); pos;)
        back.push_back(l.GetPrev(pos).str());
    EXPECT_EQ(back, (std::vector<std::wstring>{L"d", L"c", L"b", L"a", L"start"}));

    // Remove while iterating: remember the position, step, then remove.
    for (POSITION pos = l.GetHeadPosition(); pos;) {
        POSITION cur = pos;
        // s refers to the string inside the node, so it has to be compared before RemoveAt(cur).
        // pos has already left that node; at the last one, d, it is null by then and the loop
        // ends.
        const CString& s = l.GetNext(pos);
        if (s == L"a" || s == L"d") l.RemoveAt(cur);
    }
    EXPECT_EQ(Forward(l), (std::vector<std::wstring>{L"start", L"b", L"c"}));
    EXPECT_TRUE(l.GetAt(c) == L"c");
    EXPECT_EQ(l.Find(L"c"), c);
    EXPECT_EQ(l.Find(L"zzz"), nullptr);
    // FindIndex counts from zero: start, b, c puts c at 2, and 3 is past the end.
    EXPECT_EQ(l.FindIndex(2), c);
    EXPECT_EQ(l.FindIndex(3), nullptr);
    // Replaces the value in its node, so the tail removed next holds the capital C.
    l.SetAt(c, L"C");
    EXPECT_TRUE(l.RemoveTail() == L"C");
    EXPECT_TRUE(l.RemoveHead() == L"start");
    EXPECT_EQ(l.GetCount(), 1);
    EXPECT_TRUE(l.GetHead() == L"b" && l.GetTail() == L"b");
    l.RemoveAll();
    EXPECT_THROW(l.RemoveHead(), std::out_of_range);
    EXPECT_THROW(l.GetTail(), std::out_of_range);
    // GetNext changes its argument, so a null position has to be passed as a variable.
    POSITION none = nullptr;
    EXPECT_THROW(l.GetNext(none), std::out_of_range);
}

TEST(CList, PointerAndValueLists) {
    CPtrList p;
    int x = 1, y = 2;
    p.AddTail(&x);
    p.AddTail(&y);
    EXPECT_EQ(p.GetHead(), &x);
    EXPECT_EQ(p.Find(&y), p.GetTailPosition());
    CList<int, int> l;
    l.AddTail(1);
    CList<int, int> copy(l);
    copy.AddTail(&l); // appending another list
    EXPECT_EQ(copy.GetCount(), 2);
}

TEST(CMap, LookupSetRemoveAndInsertionOrder) {
    CMap<int, int, CString, const CString&> m;
    m.InitHashTable(10);
    // The second 7 overwrites the first entry instead of adding one, so five calls leave four
    // entries, and 7 keeps its place between 42 and 1000.
    const int keys[] = {42, 7, 1000, -3, 7};
    for (int k : keys)
        m.SetAt(k, CString(std::to_wstring(k)));
    EXPECT_EQ(m.GetCount(), 4);
    CString v;
    EXPECT_TRUE(m.Lookup(1000, v));
    EXPECT_TRUE(v == L"1000");
    EXPECT_FALSE(m.Lookup(8, v));
    // Indexing an absent key creates its entry, here at the end of the order.
    m[8] = L"eight";

    std::vector<int> order;
    POSITION pos = m.GetStartPosition();
    while (pos) {
        int k;
        // Copies the entry into k and v and moves pos to the following one, so when 7 is removed
        // pos already stands at 1000.
        m.GetNextAssoc(pos, k, v);
        order.push_back(k);
        if (k == 7) m.RemoveKey(k); // removing the entry just returned is fine
    }
    EXPECT_EQ(order, (std::vector<int>{42, 7, 1000, -3, 8}));
    EXPECT_FALSE(m.RemoveKey(7));
    EXPECT_EQ(m.GetCount(), 4);
    m.SetAt(7, L"again"); // comes back at the end
    order.clear();
    for (pos = m.GetStartPosition(); pos;) {
        int k;
        m.GetNextAssoc(pos, k, v);
        order.push_back(k);
    }
    EXPECT_EQ(order, (std::vector<int>{42, 1000, -3, 8, 7}));
    m.RemoveAll();
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(m.GetStartPosition(), nullptr);
}

TEST(CMap, ManyKeysKeepOrderAcrossRehash) {
    CMapStringToPtr m;
    // The elements serve as 2000 distinct addresses; their values are not read.
    static int dummy[2000];
    // Keys count down while i counts up, so key 1999 is stored first and key 0 last, with
    // &dummy[1999].
    for (int i = 0; i < 2000; ++i)
        m.SetAt(CString(std::to_wstring(1999 - i)), &dummy[i]);
    void* p = nullptr;
    EXPECT_TRUE(m.Lookup(L"0", p));
    EXPECT_EQ(p, &dummy[1999]);
    POSITION pos = m.GetStartPosition();
    CString key;
    m.GetNextAssoc(pos, key, p);
    EXPECT_TRUE(key == L"1999");
    // Starts at one because the first entry was taken before the loop. Afterwards key still holds
    // the last entry returned.
    int n = 1;
    while (pos) {
        m.GetNextAssoc(pos, key, p);
        ++n;
    }
    EXPECT_EQ(n, 2000);
    EXPECT_TRUE(key == L"0");
}

TEST(CMap, NamedMaps) {
    CMapStringToString s;
    s[L"键"] = L"值";
    CString v;
    EXPECT_TRUE(s.Lookup(L"键", v));
    EXPECT_TRUE(v == L"值");
    EXPECT_FALSE(s.Lookup(L"KEY", v)); // keys are case-sensitive
    CMapWordToPtr w;
    w.SetAt(3, &s);
    void* p = nullptr;
    EXPECT_TRUE(w.Lookup(3, p));
    EXPECT_EQ(p, &s);
    CMapPtrToPtr pp;
    pp.SetAt(&s, &w);
    EXPECT_TRUE(pp.Lookup(&s, p));
    EXPECT_EQ(p, &w);
    CMapStringToOb o;
    // A null value is still an entry and counts as one.
    o.SetAt(L"x", nullptr);
    EXPECT_EQ(o.GetCount(), 1);
    CMapStringToString copy(s);
    EXPECT_TRUE(copy.Lookup(L"键", v));
    // PLookup gives a pointer to the stored pair, or null for an absent key, so the assertion must
    // stop the test before pair is read.
    auto* pair = s.PLookup(L"键");
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->value == L"值");
}

} // namespace
