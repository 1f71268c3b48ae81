/*
 * Runs wildcard matching and number/text conversion through tables of inputs and expected results.
 * Distances and angles are formatted into a caller's buffer, and distance text is parsed back in a
 * separate test. The tests share no state and use no fixture class, so they can run in any order.
 */
#include "edfixture.h"

#include <cmath>

namespace {

TEST(WcMatchTest, FullWildcardSyntax) {
    struct Row {
        const wchar_t* s;
        const wchar_t* pattern;
        bool match;
    };
    // Case counts, a leading ~ negates the pattern, a backquote makes the next character literal,
    // and commas separate alternatives. An unclosed bracket matches nothing here.
    const Row rows[] = {
        {L"LINE", L"LINE", true},
        {L"LINE", L"line", false},
        {L"LINE", L"L*", true},
        {L"LWPOLYLINE", L"*POLYLINE", true},
        {L"ARC", L"LINE,ARC,*POLYLINE", true},
        {L"CIRCLE", L"LINE,ARC", false},
        {L"A1", L"A#", true},
        {L"AB", L"A#", false},
        {L"1B", L"#@", true},
        {L"X-Y", L"X.Y", true},
        {L"XAY", L"X.Y", false},
        {L"ABC", L"A?C", true},
        {L"AC", L"A?C", false},
        {L"B", L"[ABC]", true},
        {L"D", L"[ABC]", false},
        {L"D", L"[~ABC]", true},
        {L"K", L"[A-M]", true},
        {L"Z", L"[A-M]", false},
        {L"DOOR", L"~D*", false},
        {L"WALL", L"~D*", true},
        {L"A*B", L"A`*B", true},
        {L"AXB", L"A`*B", false},
        {L"A,B", L"A`,B", true},
        {L"BORDER_1", L"BORDER_*", true},
        {L"", L"*", true},
        {L"", L"?", false},
        {L"道路", L"道*", true},
        {L"ABC", L"*C,X", true},
        {L"ABC", L"[AB", false},
    };
    // Comparing with RTNORM first turns the status into a bool, so any other code counts as no
    // match.
    for (const auto& r : rows)
        EXPECT_EQ(acutWcMatch(r.s, r.pattern) == RTNORM, r.match) << r.s << " / " << r.pattern;
}

TEST(UnitsTest, RealsAndAnglesToText) {
    struct Row {
        double v;
        int unit, prec;
        const wchar_t* text;
    };
    // 17.5 inches is one foot plus 5 1/2, hence 1'-5 1/2" in unit 4. A negative that rounds to
    // zero loses its sign.
    const Row reals[] = {
        {3.14159, 2, 2, L"3.14"},    {-0.0001, 2, 2, L"0.00"}, {1234.5, 1, 2, L"1.23E+03"},
        {17.5, 4, 4, L"1'-5 1/2\""}, {17.5, 5, 2, L"17 1/2"},  {18.25, 3, 2, L"1'-6.25\""},
        {2.0, 2, 0, L"2"},
    };
    wchar_t buf[64];
    for (const auto& r : reals) {
        // Stops on failure, since buf could still hold the previous row's text.
        ASSERT_EQ(acdbRToS(r.v, r.unit, r.prec, buf, 64), RTNORM);
        EXPECT_STREQ(buf, r.text) << r.v;
    }
    EXPECT_EQ(acdbRToS(1, 9, 2, buf, 64), RTERROR);
    // "123456.00" needs ten characters with its terminator, so four must be refused.
    EXPECT_EQ(acdbRToS(123456, 2, 2, buf, 4), RTERROR);
    // Whole feet and units past 64 bits (the conversion was undefined).
    for (int unit : {3, 4, 5})
        EXPECT_EQ(acdbRToS(5e33, unit, 2, buf, 64), RTERROR) << unit;
    // Decimal output of the same value succeeds: its 34 digits fit in buf.
    EXPECT_EQ(acdbRToS(5e33, 2, 0, buf, 64), RTNORM);
    // Input is in radians; -pi/2 wraps round to 270.
    const Row angles[] = {
        {M_PI / 2, 0, 0, L"90"},   {M_PI / 4, 0, 2, L"45.00"},
        {-M_PI / 2, 0, 0, L"270"}, {M_PI, 3, 4, L"3.1416r"},
        {M_PI / 2, 2, 0, L"100g"}, {0.5 * M_PI / 180 + M_PI / 4, 1, 4, L"45d30'0\""},
    };
    for (const auto& r : angles) {
        ASSERT_EQ(acdbAngToS(r.v, r.unit, r.prec, buf, 64), RTNORM);
        EXPECT_STREQ(buf, r.text) << r.v;
    }
}

TEST(UnitsTest, TextToDistances) {
    struct Row {
        const wchar_t* text;
        int unit;
        int status;
        double v;
    };
    const Row rows[] = {
        {L"12.5", 2, RTNORM, 12.5},       {L"1.5E+01", 1, RTNORM, 15}, {L"1'6\"", 4, RTNORM, 18},
        {L"1'-6 1/2\"", 4, RTNORM, 18.5}, {L"3/4", 5, RTNORM, 0.75},   {L"abc", 2, RTERROR, 0},
        {L"12abc", 2, RTERROR, 0},        {L"", 2, RTERROR, 0},
    };
    for (const auto& r : rows) {
        double v = 0;
        EXPECT_EQ(acdbDisToF(r.text, r.unit, &v), r.status) << r.text;
        // After RTERROR the value is left unchecked.
        if (r.status == RTNORM) {
            EXPECT_NEAR(v, r.v, 1e-12) << r.text;
        }
    }
}

} // namespace
