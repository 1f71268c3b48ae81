/*
 * Checks how slope components, and the bands and road records that hold them, are stored, loaded
 * and compared. Full() supplies a component set apart from its defaults, and the storage tests
 * either match its archived bytes against a hand-built stream or load those bytes into a fresh
 * object. A component's bytes carry no version, so a test sets m_nVersion on the receiver before
 * LoadBytes, and that number decides how far the reader goes. The remaining tests pin down
 * comparison tolerances, the range constructor and the order in which a road's two sides are
 * searched for slope data.
 */
#include "archive_roundtrip.h"
#include "streamwriter.h"

#include "roadstore/slpdata.h"

#include <gtest/gtest.h>

namespace {

using storetest::ArchiveBytes;
using storetest::LoadBytes;
using storetest::Stream;

// A component with every value set apart from its default.
HDM::CSlpData Full() {
    HDM::CSlpData s;
    s.m_nComType = HDM::CSlpData::kBenched;
    s.m_nFlag = 1;
    double* v[] = {&s.m_dValue1,  &s.m_dValue2,  &s.m_dValue3,  &s.m_dValue4,  &s.m_dValue5,  &s.m_dValue6,
                   &s.m_dValue7,  &s.m_dValue8,  &s.m_dValue9,  &s.m_dValue10, &s.m_dValue11, &s.m_dValue12,
                   &s.m_dValue13, &s.m_dValue14, &s.m_dValue15, &s.m_dValue16, &s.m_dValue17, &s.m_dValue18,
                   &s.m_dValue19, &s.m_dValue20, &s.m_dValue21, &s.m_dValue22, &s.m_dValue23, &s.m_dValue24,
                   &s.m_dValue25, &s.m_dValue26, &s.m_dValue27, &s.m_dValue28, &s.m_dValue29};
    // m_dValueN becomes N + 0.25, so m_dValue13 holds 13.25. As no two are alike, a number that
    // lands in the wrong field betrays where it came from.
    for (std::size_t i = 0; i < std::size(v); ++i)
        *v[i] = static_cast<double>(i + 1) + 0.25;
    s.m_bFlag2 = false;
    s.m_bFlag3 = true;
    s.m_bFlag4 = true;
    HDM::CStepSlpData step;
    // This value has to be negative for the step's gully to be stored; with 0 or more, the gully
    // value set below would never reach the archive.
    step.m_dValue3 = -0.5;
    step.m_dValue4 = 7;
    step.m_gully.m_dValue7 = 3;
    s.m_steps.Add(step);
    s.m_strName = L"台阶A";
    HDM::CustomSlp c;
    c.m_bFlag = true;
    c.m_dValue6 = 9;
    s.m_customs.Add(c);
    return s;
}

// Each row holds the type in memory, the code expected in the archive and the type after loading.
// The mapping has no single offset: 0 gives 1 and 11 gives 16, while 12 stays 12. Types 20 and -1
// are written with the same code 6 as type 5, so both come back as 5 and their own numbers are
// lost.
TEST(CSlpData, TypeCodesInBothDirections) {
    struct Row {
        int type, code, loaded;
    } rows[] = {
        {0, 1, 0}, {10, 11, 10}, {11, 16, 11}, {12, 12, 12}, {15, 15, 15}, {5, 6, 5}, {20, 6, 5}, {-1, 6, 5},
    };
    for (const Row& r : rows) {
        HDM::CSlpData s;
        s.m_nComType = static_cast<HDM::CSlpData::ComType>(r.type);
        std::string bytes = ArchiveBytes(s);
        int code = 0;
        // The type code is the first integer of a stored component, so it can be checked without
        // parsing the rest.
        std::memcpy(&code, bytes.data(), 4);
        EXPECT_EQ(code, r.code) << r.type;
        HDM::CSlpData back;
        back.m_nVersion = 904;
        LoadBytes(bytes, back);
        EXPECT_EQ(back.m_nComType, r.loaded) << r.type;
    }
    // A code with no type of its own loads as kFree instead of failing.
    EXPECT_EQ(HDM::CSlpData::CodeToType(99), HDM::CSlpData::kFree);
    EXPECT_EQ(HDM::GetSlpTypeString(HDM::CSlpData::kUserDefined), CString(L"用户自定义"));
    EXPECT_EQ(HDM::GetSlpTypeString(HDM::CSlpData::kInterceptDitch), CString(L"截水沟"));
    EXPECT_EQ(HDM::GetSlpTypeString(static_cast<HDM::CSlpData::ComType>(16)), CString(L""));
}

TEST(CSlpData, StoredOrderByteByByte) {
    HDM::CSlpData s = Full();
    Stream e;
    // The second integer is 2 although Full() sets m_nFlag to 1, so the number in the archive is
    // not the raw field.
    e.I32(14).I32(2);
    // Values do not follow their numbering: 13 comes after 23, and 26 is left out here because it
    // is stored further on, behind the flags. The reader depends on this order, since a version's
    // tail only extends the one before it.
    for (int i :
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 13, 24, 25, 27})
        e.F64(i + 0.25);
    e.I32(1).F64(1).F64(1).F64(-0.5).F64(7);                             // the step
    e.Bool(true).F64(0.5).F64(0.5).F64(1).F64(1).F64(0.5).F64(1).F64(3); // its gully
    e.Bool(true).Bool(true).F64(28.25).F64(29.25).Bool(false).F64(26.25).Str(u"台阶A");
    // One custom segment: its flag, then six numbers, of which only the last, 9, was changed from
    // the default.
    e.I32(1).Bool(true).F64(1).F64(1).F64(0).F64(0).F64(0).F64(9);
    EXPECT_EQ(ArchiveBytes(s), e.bytes());

    HDM::CSlpData back;
    back.m_nVersion = 904;
    LoadBytes(e.bytes(), back);
    EXPECT_TRUE(back == s);
}

// The same full set of bytes is loaded under different versions, and each column tells whether one
// part of the tail was read. 300 and 500 add value 13, 600 adds 24 and 25, 700 adds 27 and the
// steps, 801 the two flags with 28 and 29, 802 m_bFlag2 with 26, and 901 the name and customs.
// Support is not a simple "from this version on": 400, 750 and 905 stop after value 23.
TEST(CSlpData, VersionInForceDecidesWhatLoads) {
    const std::string bytes = [] {
        HDM::CSlpData s = Full();
        return ArchiveBytes(s);
    }();
    const HDM::CSlpData full = Full();
    struct Row {
        int version;
        bool v13, v24, v27, flags34, flag2, name;
    } rows[] = {
        {400, false, false, false, false, false, false}, {200, false, false, false, false, false, false},
        {300, true, false, false, false, false, false},  {500, true, false, false, false, false, false},
        {600, true, true, false, false, false, false},   {700, true, true, true, false, false, false},
        {750, false, false, false, false, false, false}, {801, true, true, true, true, false, false},
        {802, true, true, true, true, true, false},      {900, true, true, true, true, true, false},
        {901, true, true, true, true, true, true},       {905, false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        HDM::CSlpData s;
        s.m_nVersion = r.version;
        LoadBytes(bytes.substr(0, bytes.size()), s); // the tail it does not read is left over
        EXPECT_EQ(s.m_nComType, HDM::CSlpData::kBenched) << r.version;
        EXPECT_EQ(s.m_dValue12, 12.25) << r.version;
        EXPECT_EQ(s.m_dValue23, 23.25) << r.version;
        EXPECT_EQ(s.m_dValue13, r.v13 ? 13.25 : 0) << r.version;
        EXPECT_EQ(s.m_dValue25, r.v24 ? 25.25 : 0) << r.version;
        EXPECT_EQ(s.m_dValue27, r.v27 ? 27.25 : 0) << r.version;
        EXPECT_EQ(s.m_steps.GetSize(), r.v27 ? 1 : 0) << r.version;
        EXPECT_EQ(s.m_bFlag3, r.flags34) << r.version;
        EXPECT_EQ(s.m_dValue29, r.flags34 ? 29.25 : 0) << r.version;
        EXPECT_EQ(s.m_bFlag2, !r.flag2) << r.version; // default true, stored false
        EXPECT_EQ(s.m_dValue26, r.flag2 ? 26.25 : 0) << r.version;
        EXPECT_EQ(s.m_strName, r.name ? full.m_strName : CString()) << r.version;
        EXPECT_EQ(s.m_customs.GetSize(), r.name ? 1 : 0) << r.version;
        if (r.v27) {
            // The layout of a step depends on the version too: under 700 its fourth value stays 0
            // although the bytes hold 7.
            EXPECT_EQ(s.m_steps[0].m_dValue4, r.version >= 801 ? 7 : 0) << r.version;
        }
    }
}

TEST(CStepSlpData, GullyOnlyUnderANegativeThirdValue) {
    struct Row {
        double v3;
        // Four doubles make 32 bytes; a gully adds eight more, 96 in all. Zero counts as not
        // negative, so it brings no gully.
        std::size_t bytes;
    } rows[] = {{-0.5, 4 * 8 + 8 * 8}, {0, 4 * 8}, {0.5, 4 * 8}};
    for (const Row& r : rows) {
        HDM::CStepSlpData step;
        step.m_dValue3 = r.v3;
        std::string bytes = ArchiveBytes(step);
        EXPECT_EQ(bytes.size(), r.bytes) << r.v3;
        HDM::CStepSlpData back;
        back.m_nVersion = 801;
        back.m_gully.m_dValue1 = 42; // a gully is read only after a negative value
        LoadBytes(bytes, back);
        EXPECT_EQ(back.m_gully.m_dValue1, r.v3 < 0 ? 0.5 : 42) << r.v3;
    }
    // Bools are doubles; any positive value reads as true.
    Stream g;
    g.F64(0.3).F64(1).F64(2).F64(3).F64(4).F64(5).F64(6).F64(7);
    HDM::CStepSlpGully gully;
    // The flag starts out true, so it is cleared first; otherwise the check below would pass
    // without anything being read.
    gully.m_bFlag = false;
    LoadBytes(g.bytes(), gully);
    EXPECT_TRUE(gully.m_bFlag);
    EXPECT_EQ(gully.m_dValue7, 7);
}

TEST(CSlpData, EqualityIgnoresNameCaseAndVersion) {
    HDM::CSlpData a = Full(), b = Full();
    a.m_strName = L"Wall";
    b.m_strName = L"WALL";
    b.m_nVersion = 700;
    EXPECT_TRUE(a == b);
    // Component values are compared more tightly than band heights: 0.0005 already makes two
    // components differ, while a height may be off by 0.0009.
    b.m_dValue5 += 0.0005;
    EXPECT_TRUE(a != b);
    b = a;
    // Equality reaches down through the list of steps into each step's gully.
    b.m_steps[0].m_gully.m_bFlag = false;
    EXPECT_FALSE(a == b);
    b = a;
    b.m_customs.RemoveAll();
    EXPECT_FALSE(a == b);

    // A step's version is not copied: steps held in a list carry 0.
    HDM::CStepSlpData step;
    step.m_nVersion = 901;
    HDM::CStepSlpData copy(step);
    EXPECT_EQ(copy.m_nVersion, 0);
    // Unlike a component, a step includes its version in the comparison, so 0 against 901 is
    // enough to make the two differ.
    EXPECT_FALSE(copy == step);
}

TEST(CFillDigSpdData, BoundsWithinAThousandth) {
    HDM::CFillDigSpdData a, b;
    a.m_fillSlopes.Add(Full());
    b.m_fillSlopes.Add(Full());
    b.m_dLowHeight = 0.0009;
    b.m_dHighHeight = 1.0009;
    EXPECT_TRUE(a == b);
    b.m_dLowHeight = 0.002;
    EXPECT_TRUE(a != b);
    // With the low height back at 0 and the high one still within tolerance, the version is the
    // only difference left, and for a band it counts.
    b.m_dLowHeight = 0;
    b.m_nVersion = 903;
    EXPECT_TRUE(a != b);
}

TEST(CNewRoadSpd, RangeConstructorAndSlopeDataPresence) {
    HDM::CNewRoadSpd road(100, 200);
    EXPECT_EQ(road.m_nVersion, 904);
    EXPECT_EQ(road.m_nFlag, 1);
    ASSERT_EQ(road.m_left.GetSize(), 1);
    ASSERT_EQ(road.m_right.GetSize(), 1);
    for (const HDM::CNewSpdData* rec : {&road.m_left[0], &road.m_right[0]}) {
        EXPECT_EQ(rec->m_dStartStake, 100);
        EXPECT_EQ(rec->m_dEndStake, 200);
        EXPECT_EQ(rec->m_nVersion, 904);
        EXPECT_FALSE(rec->m_bFlag);
        EXPECT_EQ(rec->m_bands.GetSize(), 0);
    }

    HDM::CFillDigSpdData empty, withCut;
    withCut.m_cutSlopes.Add(HDM::CSlpData());
    // {} is a side without records and {{}} a side with one record that has no bands. The left
    // side is searched first, and a side without records or a record without bands ends the search
    // with false, even if slope data follows. Hence the first row is false despite the cut
    // component on the right, while bands that are merely empty are passed over.
    struct Row {
        const char* name;
        std::vector<std::vector<HDM::CFillDigSpdData>> left, right; // records, each its bands
        bool has;
    } rows[] = {
        {"no records", {}, {{withCut}}, false},
        {"left record without bands", {{}}, {{withCut}}, false},
        {"first left band has a cut component", {{withCut}}, {{}}, true},
        {"only empty bands", {{empty}}, {{empty}}, false},
        {"found on the right", {{empty}}, {{empty, withCut}}, true},
        {"right record without bands first", {{empty}}, {{}, {withCut}}, false},
    };
    for (const Row& r : rows) {
        HDM::CNewRoadSpd rd;
        auto fill = [](HDM::CNewSpdArray& side, const std::vector<std::vector<HDM::CFillDigSpdData>>& recs) {
            for (const auto& bands : recs) {
                HDM::CNewSpdData rec;
                for (const auto& band : bands)
                    rec.m_bands.Add(band);
                side.Add(rec);
            }
        };
        fill(rd.m_left, r.left);
        fill(rd.m_right, r.right);
        EXPECT_EQ(rd.IsHaveSlpData(), r.has) << r.name;
    }
}

} // namespace
