/*
 * Checks the growable array template with int, string and point elements: growth, self-append,
 * insertion and removal, search, index checks, length changes and tolerant comparison. Each test
 * builds its own arrays, so none depends on another having run. Expected contents are mostly
 * written as make({...}) and compared with the array's own equality, so those checks lean on
 * append and operator== working.
 */
#include "ge/gearrays.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

AcGeIntArray make(std::initializer_list<int> values) {
    AcGeIntArray a;
    for (int v : values)
        a.append(v);
    return a;
}

TEST(AcArray, DefaultGrowthAndAppend) {
    AcGeIntArray a;
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.growLength(), 8);
    EXPECT_EQ(a.physicalLength(), 0);
    EXPECT_EQ(a.append(5), 0);
    EXPECT_EQ(a.append(6), 1);
    // Storage starts at nothing and the first append takes a whole growth step: two elements,
    // eight slots.
    EXPECT_EQ(a.physicalLength(), 8);
    EXPECT_EQ(a.length(), 2);
    EXPECT_EQ(a.logicalLength(), 2);
    for (int i = 0; i < 1000; ++i)
        a.append(i);
    EXPECT_EQ(a.length(), 1002);
    // Two elements came before the loop, so value i sits at index i + 2.
    EXPECT_EQ(a[1001], 999);
    EXPECT_EQ(a.first(), 5);
    EXPECT_EQ(a.last(), 999);
}

TEST(AcArray, AppendOwnElementWhileGrowing) {
    // One slot and a growth step of one make the second append reallocate.
    AcArray<std::string> a(1, 1);
    a.append("first");
    a.append(a[0]); // the source lives in the storage that grows
    a.append(a);
    ASSERT_EQ(a.length(), 4);
    for (const auto& s : a)
        EXPECT_EQ(s, "first");
}

TEST(AcArray, InsertRemoveAndFind) {
    AcGeIntArray a = make({1, 2, 3, 4});
    // Index 5 equals the length at that moment, so this insertion appends.
    a.insertAt(0, 0).insertAt(5, 5).insertAt(3, 9);
    EXPECT_EQ(a, make({0, 1, 2, 9, 3, 4, 5}));
    a.removeAt(3);
    EXPECT_EQ(a, make({0, 1, 2, 3, 4, 5}));
    a.removeFirst().removeLast();
    EXPECT_EQ(a, make({1, 2, 3, 4}));
    int at = -1;
    EXPECT_TRUE(a.find(3, at));
    EXPECT_EQ(at, 2);
    EXPECT_FALSE(a.find(7, at));
    EXPECT_EQ(at, 2); // untouched when not found
    // The search starts at index 1 and so passes over the 1 at index 0.
    EXPECT_FALSE(a.find(1, at, 1));
    EXPECT_TRUE(a.contains(4));
    EXPECT_FALSE(a.contains(2, 2));
    EXPECT_EQ(a.findFrom(9), -1);
    EXPECT_TRUE(a.remove(2));
    EXPECT_FALSE(a.remove(2));
    EXPECT_EQ(a, make({1, 3, 4}));
    // Both bounds are inclusive: 3, 4 and 7 go from {1, 3, 4, 7, 8, 9}.
    a.append(make({7, 8, 9})).removeSubArray(1, 3);
    EXPECT_EQ(a, make({1, 8, 9}));
    a.removeAll();
    EXPECT_TRUE(a.isEmpty());
}

TEST(AcArray, OutOfRangeIndexThrows) {
    AcGeIntArray a = make({1, 2});
    EXPECT_THROW(a[2], std::out_of_range);
    EXPECT_THROW(a.at(-1), std::out_of_range);
    EXPECT_THROW(a.removeAt(2), std::out_of_range);
    EXPECT_THROW(a.insertAt(3, 0), std::out_of_range);
    AcGeIntArray empty;
    EXPECT_THROW(empty.first(), std::out_of_range);
    EXPECT_THROW(empty.removeLast(), std::out_of_range);
}

TEST(AcArray, LengthsReverseAndCopies) {
    AcGeIntArray a = make({1, 2, 3});
    a.setLogicalLength(5);
    EXPECT_EQ(a, make({1, 2, 3, 0, 0}));
    a.setLogicalLength(2);
    a.setLogicalLength(3);
    EXPECT_EQ(a, make({1, 2, 0})); // dropped slots come back default
    // Shrinking the storage below the length cuts the elements off too.
    a.setPhysicalLength(2);
    EXPECT_EQ(a.physicalLength(), 2);
    EXPECT_EQ(a, make({1, 2}));
    a.setLogicalLength(-1);
    EXPECT_TRUE(a.isEmpty());

    AcGeIntArray b = make({1, 2, 3, 4});
    AcGeIntArray copy = b;
    b.reverse();
    EXPECT_EQ(b, make({4, 3, 2, 1}));
    EXPECT_EQ(copy, make({1, 2, 3, 4}));
    copy = b;
    EXPECT_EQ(copy, b);
    EXPECT_EQ(copy.asArrayPtr()[0], 4);
    AcGeIntArray moved = std::move(copy);
    EXPECT_EQ(moved.length(), 4);
    b.swap(0, 3);
    EXPECT_EQ(b, make({1, 3, 2, 4}));
}

TEST(AcArray, PointArraysCompareWithTolerance) {
    AcGePoint3dArray pts;
    pts.append({0, 0, 0});
    pts.append({1, 1, 0});
    int at = -1;
    EXPECT_TRUE(pts.find(AcGePoint3d(1, 1 + 1e-12, 0), at));
    EXPECT_EQ(at, 1);
}

} // namespace
