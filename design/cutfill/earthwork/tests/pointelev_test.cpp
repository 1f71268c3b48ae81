// modibg and modibg1: one elevation of a grid point with its colour code,
// and an area's optimised elevations adopted as design elevations.
#include "earthworktest.h"

#include "base/codepage.h"

#include <string>
#include <vector>

namespace {

// Runs the Lisp functions modibg and modibg1 through Eval on points made by Corner and compares
// the stored elevations, z, colour, return value and printed text with expected ones. Printed is
// also called just before the calls under test, so that earlier output does not enter the
// comparison. The table rows cover one point at a time, while the modibg1 test works on an area of
// three.
class PointElevTest : public earthworktest::EarthworkTest {};

TEST_F(PointElevTest, ModibgSetsOneElevationAndTheColourShowsWhichThePointHas) {
    // The colour after the call follows from the elevations the point then has: ZRBG alone gives
    // 2, SJBG alone 5, both 1. Writing YHBG leaves the colour as it was. Only "zr" moves the point
    // itself, from z 10 to 11.5.
    const struct {
        const char* label;
        std::vector<earthworktest::Elevation> has;
        int colour; // before
        const wchar_t* kind;
        const wchar_t* app; // written
        int colourAfter;
        double zAfter;
    } rows[] = {
        {"sj on a yellow point", {{L"ZRBG", 10}}, 2, L"sj", L"SJBG", 1, 10},
        {"sj on a bare point", {}, 7, L"sj", L"SJBG", 5, 10},
        {"zr with a design elevation", {{L"SJBG", 12}}, 5, L"zr", L"ZRBG", 1, 11.5},
        {"zr on a bare point", {}, 7, L"zr", L"ZRBG", 2, 11.5},
        // Compared exactly: upper case is the optimised elevation.
        {"SJ", {{L"ZRBG", 10}}, 2, L"SJ", L"YHBG", 2, 10},
        {"yh", {}, 7, L"yh", L"YHBG", 7, 10},
    };
    for (const auto& row : rows) {
        const AcDbObjectId point = Corner(0, 0, 10, row.has);
        SetColour(point, row.colour);
        Printed();
        EXPECT_EQ(Eval(L"(modibg \"" + std::wstring(row.kind) + L"\" " + HandEnt(point) + L" 11.5)"), L"nil")
            << row.label;
        EXPECT_EQ(Printed(), L"") << row.label;
        EXPECT_NEAR(Real(point, row.app).value_or(-1), 11.5, 1e-12) << row.label;
        EXPECT_EQ(Colour(point), row.colourAfter) << row.label;
        EXPECT_EQ(Z(point), row.zAfter) << row.label;
        // Neither of these rows starts with SJBG, so a value found here could come only from the
        // call.
        if (std::wstring(row.app) == L"YHBG") {
            EXPECT_FALSE(Real(point, L"SJBG").has_value()) << row.label;
        }
    }
}

TEST_F(PointElevTest, ModibgWithWrongArgumentsSaysWhichAndChangesNothing) {
    const AcDbObjectId point = Corner(0, 0, 10, {});
    const std::wstring ent = HandEnt(point);
    const struct {
        std::wstring call;
        const wchar_t* message;
    } rows[] = {
        {L"(modibg)", L"\nError:modibg 没输入参数."},
        {L"(modibg 1 " + ent + L" 1.0)", L"\nError:modibg 参数1 (string)."},
        {L"(modibg \"sj\" \"x\" 1.0)", L"\nError:modibg 参数2 (ent)."},
        {L"(modibg \"sj\" " + ent + L" 1)", L"\nError:modibg 参数3 (real)."},
        {L"(modibg1)", L"\nError:modibg1 没输入参数."},
        {L"(modibg1 1)", L"\nError:modibg1 参数1 (string)."},
        {L"(modibg1 \"A9\")", L"\nError:modibg1 SSGET."},
    };
    // The rows share one point, so the checks after the loop cover every call at once. The bare 1
    // as third argument is a Lisp integer and is refused where 1.0 would pass.
    for (const auto& row : rows) {
        Printed();
        EXPECT_EQ(Eval(row.call), L"nil") << platform::WideToUtf8(row.call);
        EXPECT_EQ(Printed(), row.message) << platform::WideToUtf8(row.call);
    }
    EXPECT_FALSE(Real(point, L"SJBG").has_value());
    EXPECT_EQ(Z(point), 10);
}

TEST_F(PointElevTest, Modibg1AdoptsTheOptimisedElevationsAndCountsThePointsWithout) {
    const AcDbObjectId a = Corner(0, 0, 10, {{L"YHBG", 10.5}});
    const AcDbObjectId b = Corner(10, 0, 10, {{L"ZRBG", 10}, {L"YHBG", 9.75}});
    const AcDbObjectId without = Corner(20, 0, 10, {{L"ZRBG", 10}});
    SetColour(without, 2);
    Printed();
    EXPECT_EQ(Eval(L"(modibg1 \"A1\")"), L"nil");
    EXPECT_EQ(Printed(), L"\nmodibg1: 1 个网格点没有优化标高, 未修改.");
    EXPECT_EQ(Real(a, L"SJBG").value_or(-1), 10.5);
    EXPECT_EQ(Real(b, L"SJBG").value_or(-1), 9.75);
    // Point a has no ZRBG and still turns 1, where modibg "sj" gives such a point 5.
    EXPECT_EQ(Colour(a), 1);
    EXPECT_EQ(Colour(b), 1);
    EXPECT_FALSE(Real(without, L"SJBG").has_value());
    EXPECT_EQ(Colour(without), 2);
}

} // namespace
