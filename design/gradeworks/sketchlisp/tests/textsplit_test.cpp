// The shared splitters and the fillet and bisector helpers of the grade
// line design.
#include "gradeworks/sketchlisp/textsplit.h"

#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns the array into a vector, which the test macros can compare and print as a whole.
std::vector<std::wstring> Items(const CStringArray& array) {
    std::vector<std::wstring> items;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        items.emplace_back(array[i].GetString());
    return items;
}

TEST(GradeTextSplit, BlankSeparatedPartsAppendAndCountTheWholeArray) {
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> before;
        // The size after the call, not the number of parts added: two items before and three parts
        // give 5. A blank text returns 0 even though the array still holds its one item.
        int count;
        std::vector<std::wstring> after;
    } rows[] = {
        {L"  1.5   22  333  ", {L"x", L"y"}, 5, {L"x", L"y", L"1.5", L"22", L"333"}},
        {L" \t ", {L"x"}, 0, {L"x"}},
        {L"", {}, 0, {}},
        // A tab inside a part does not split it; one around the text is trimmed.
        {L"\ta\tb c\t", {}, 2, {L"a\tb", L"c"}},
    };
    for (const auto& row : rows) {
        CStringArray parts;
        for (const std::wstring& item : row.before)
            parts.Add(item.c_str());
        EXPECT_EQ(SplitStringBySpace(row.text, parts), row.count) << row.text;
        EXPECT_EQ(Items(parts), row.after) << row.text;
    }
}

TEST(GradeTextSplit, CommaItemsAreTrimmedAndEmptyOnesSkipped) {
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> items;
    } rows[] = {
        {L"a,,b,", {L"a", L"b"}},
        {L" , a b ,\tc", {L"a b", L"c"}},
        {L"   ", {}},
        {L"", {}},
    };
    for (const auto& row : rows) {
        CStringArray items;
        // An item from before, so that the blank texts too must empty the array and not just add
        // nothing.
        items.Add(L"left over");
        SplitCommaList(row.text, items);
        EXPECT_EQ(Items(items), row.items) << row.text;
    }
}

TEST(GradeGeometry, TheLargestFilletBetweenTwoLegs) {
    // Large plan coordinates, so that digits lost in the differences between points would show
    // against the tolerance.
    const AcGePoint3d v(500000, 3000000, 12);
    const struct {
        const char* label;
        AcGePoint3d a;
        AcGePoint3d b;
        // The shorter leg times the tangent of half the angle: legs 10 and 20 at 90 degrees give
        // 10 * tan(45°) = 10. An angle of zero gives 0, and the straight line, where the tangent
        // has no bound, the fixed 999999.
        double radius;
    } rows[] = {
        {"straight through the vertex", v + AcGeVector3d(-30, 0, 0), v + AcGeVector3d(40, 0, 0), 999999},
        {"right angle, legs 10 and 20", v + AcGeVector3d(10, 0, 0), v + AcGeVector3d(0, 20, 0), 10},
        {"legs the same way", v + AcGeVector3d(10, 0, 0), v + AcGeVector3d(25, 0, 0), 0},
        // 120 degrees: tan(60°) times the shorter leg.
        {"wide angle", v + AcGeVector3d(8, 0, 0), v + AcGeVector3d(-5, 5 * 1.7320508075688772, 0),
         8 * 1.7320508075688772},
        {"a leg of no length", v, v + AcGeVector3d(0, 20, 0), 0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(MaxFilletRadius(row.a, v, row.b), row.radius, 1e-6) << row.label;
}

TEST(GradeGeometry, TheBisectorPointIsTheMidpointOfTheHundredMetrePoints) {
    AcGePoint3d out;
    // The legs' lengths 3 and 7 do not count: the points at 100 are (100, 0) and (0, 100), their
    // midpoint (50, 50).
    BisectorPoint(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(0, 7, 0), &out);
    EXPECT_NEAR(out.x, 50, 1e-9);
    EXPECT_NEAR(out.y, 50, 1e-9);
    EXPECT_NEAR(out.z, 0, 1e-9);

    const AcGePoint3d v(500000, 3000000, 20);
    // Both legs run the same way in plan, so both points lie 100 below v in y. The first leg's
    // rise of 5 must not enter: measured in space, its point would be only about 19.6 away in
    // plan, and z would leave 20.
    BisectorPoint(v, v + AcGeVector3d(0, -1, 5), v + AcGeVector3d(0, -300, 0), &out);
    EXPECT_NEAR(out.x, v.x, 1e-6);
    EXPECT_NEAR(out.y, v.y - 100, 1e-6);
    EXPECT_NEAR(out.z, v.z, 1e-9);
    BisectorPoint(v, v, v, nullptr); // no output: nothing written
}

} // namespace
