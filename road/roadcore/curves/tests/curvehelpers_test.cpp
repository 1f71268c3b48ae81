// Number formatting, stake ranges of centre-line pieces, visibility, the
// spiral half-turn test, curve-data coordinates and the trace dump.
#include "curvetest.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

#include "testkit/drawing.h"

#include "db/dbmain.h"
#include "drafting/arxutil.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "ed/aced.h"

namespace {

using namespace curvetest;

// The last argument decides about trailing zeros: with true, 0.5 at three decimals stays 0.500;
// with false, 2.0 shrinks to 2. Only zeros behind the decimal point may go, so the rows with 10
// and 100 at zero, two and three decimals must keep theirs.
TEST(NumberText, FormatString) {
    const struct {
        double value;
        int decimals;
        bool keepZeros;
        const wchar_t* text;
    } rows[] = {
        {1.23, 3, false, L"1.23"},   {2.0, 3, false, L"2"},
        {100, 2, false, L"100"},     {10, 0, false, L"10"},
        {10, 3, false, L"10"},       {100, 0, false, L"100"},
        {1.2345, 2, false, L"1.23"}, {0.5, 3, true, L"0.500"},
        {-0.0001, 3, false, L"-0"},  {1234567.891, 2, false, L"1234567.89"},
        {0.0, 3, false, L"0"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DL::FormatString(row.value, row.decimals, row.keepZeros), CString(row.text))
            << row.value << " " << row.decimals;
}

// The value is rounded to the most decimals, and trailing zeros are then dropped only down to the
// least: 7 with 2 and 3 gives 7.00, while 3.1 with 0 and 4 gives 3.1.
TEST(NumberText, ConvertToStr) {
    const struct {
        double value;
        int minDecimals, maxDecimals;
        const wchar_t* text;
    } rows[] = {
        {1.5, 1, 4, L"1.5"},        {2.0, 1, 4, L"2.0"},
        {1.23456, 1, 4, L"1.2346"}, {7, 2, 3, L"7.00"},
        {3, 2, 4, L"3.00"},         {3.14159, 2, 4, L"3.1416"},
        {3.1, 0, 4, L"3.1"},        {7.25, 0, 3, L"7.25"},
        {3.14159, 2, 1, L"3.14"}, // fewer most decimals than least: the least
        {-2.5, 2, 4, L"-2.50"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DL::ConvertToStr(row.value, row.minDecimals, row.maxDecimals), CString(row.text))
            << row.value << " " << row.minDecimals << " " << row.maxDecimals;
}

// The arguments are two radii and the spiral parameter A. A radius of 1e8 counts as a straight,
// which leaves A²/(2R²): 10000/5000 = 2 lies below π, 10000/800 = 12.5 above. Between 300 and 200
// the angle is 5000·(1/200² − 1/300²), about 0.07.
TEST(SpiralTurning, LessThanAHalfTurn) {
    EXPECT_TRUE(HhQx::IsBetaLessThanPI(1e8, 50, 100));  // 2 radians
    EXPECT_FALSE(HhQx::IsBetaLessThanPI(1e8, 20, 100)); // 12.5 radians
    EXPECT_TRUE(HhQx::IsBetaLessThanPI(300, 200, 100));
}

// Mode 2 swaps x and y and leaves z alone; modes outside 0 to 2 return the point unchanged.
// Neither needs a stored relation, so no drawing is set up here.
TEST(CurveDataCoordinates, ExchangeOnlyAndOtherModes) {
    EXPECT_EQ(HhQx::TransCQxDataCoord(AcGePoint3d(1, 2, 3), 2), AcGePoint3d(2, 1, 3));
    EXPECT_EQ(HhQx::TransCQxDataCoord(AcGePoint3d(1, 2, 3), 7), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(HhQx::TransCQxDataCoord(AcGePoint2d(kEast, kNorth), 2), AcGePoint2d(kNorth, kEast));
    EXPECT_EQ(HhQx::TransCQxDataCoord(AcGePoint2d(kEast, kNorth), -1), AcGePoint2d(kEast, kNorth));
}

// The tests from here on read or write the drawing's database, which the fixture provides.
class CurveHelpersDrawing : public suitetest::DrawingTest {};

// A decimal count of −1 stands for the precision stored in the drawing.
TEST_F(CurveHelpersDrawing, FormatStringTakesTheDrawingsDecimals) {
    // None stored: three.
    EXPECT_EQ(DL::FormatString(1.23456, -1, true), CString(L"1.235"));
    ASSERT_TRUE(DL::SetDimPrec(2));
    EXPECT_EQ(DL::FormatString(1.23456, -1, true), CString(L"1.23"));
    // The stored precision is an upper limit when zeros are not kept: 2.50 is cut to 2.5.
    EXPECT_EQ(DL::FormatString(2.5, -1, false), CString(L"2.5"));
    EXPECT_EQ(DL::ConvertToStr(1.23456, 0, -1), CString(L"1.23"));
}

TEST_F(CurveHelpersDrawing, CurveDataCoordinatesThroughTheRelation) {
    // Without a relation the drawing point is kept both ways.
    const AcGePoint3d drawing(kEast, kNorth, 5);
    EXPECT_EQ(HhQx::TransCQxDataCoord(drawing, 0), drawing);
    EXPECT_EQ(HhQx::TransCQxDataCoord(drawing, 1), drawing);
    // X0 100, Y0 200, north 90°: the drawing's (210, 120) is the survey's
    // X 20, Y 10, kept in curve data as (10, 20).
    const double base[3] = {100, 200, 0};
    // Group 10 carries X0 and Y0, group 50 the north angle in degrees; the closing 0 ends the
    // argument list.
    resbuf* items = acutBuildList(1, L"KV_PDXY", 10, base, 50, 90.0, 0);
    ASSERT_NE(KV::SetXRecord(L"KV_VR_DATA_DICT", L"KVVR_COORD_XY", items), -1);
    // The list remains the caller's after the record is written, so it is released here.
    acutRelRb(items);
    // X0 is taken from the drawing's y and Y0 from its x: 120 − 100 = 20 and 210 − 200 = 10. North
    // at 90° adds no rotation.
    const AcGePoint3d data = HhQx::TransCQxDataCoord(AcGePoint3d(210, 120, 5), 0);
    EXPECT_NEAR(data.x, 10, 1e-9);
    EXPECT_NEAR(data.y, 20, 1e-9);
    EXPECT_EQ(data.z, 5);
    // Mode 1 undoes mode 0, and z passes through both.
    const AcGePoint3d back = HhQx::TransCQxDataCoord(data, 1);
    EXPECT_NEAR(back.x, 210, 1e-9);
    EXPECT_NEAR(back.y, 120, 1e-9);
    EXPECT_EQ(back.z, 5);
    const AcGePoint2d flat = HhQx::TransCQxDataCoord(AcGePoint2d(210, 120), 0);
    EXPECT_NEAR(flat.x, 10, 1e-9);
    EXPECT_NEAR(flat.y, 20, 1e-9);
}

TEST_F(CurveHelpersDrawing, StakeRangeOfACentreLinePiece) {
    AcDbObjectId staked, bare, noRange;
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(kEast, kNorth, 0), AcGePoint3d(kEast + 100, kNorth, 0), staked));
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(kEast, kNorth, 0), AcGePoint3d(kEast, kNorth + 100, 0), bare));
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(kEast, kNorth, 0), AcGePoint3d(kEast - 100, kNorth, 0), noRange));
    const double range[3] = {1250.5, 1350.5, 0};
    // The range travels as one point: x is the start stake, y the end stake.
    ASSERT_TRUE(OxData(staked).SetxData(L"DOZI_K1", 1010, range));
    ASSERT_TRUE(OxData(noRange).SetxData(L"DOZI_K2", 1000, L"K2"));

    double start = -1, end = -1;
    ASSERT_TRUE(DL::GetStakeFromEnt(staked, start, end));
    EXPECT_EQ(start, 1250.5);
    EXPECT_EQ(end, 1350.5);
    // Reset so that a failed call writing to its outputs would show.
    start = end = -1;
    EXPECT_FALSE(DL::GetStakeFromEnt(bare, start, end));
    // A stake application without its range is no range (it was read as 0 to 0).
    EXPECT_FALSE(DL::GetStakeFromEnt(noRange, start, end));
    EXPECT_EQ(start, -1);
    EXPECT_FALSE(DL::GetStakeFromEnt(AcDbObjectId::kNull, start, end));
}

TEST_F(CurveHelpersDrawing, MakeVisibleSkipsWhatItCannotOpen) {
    AcDbObjectIdArray ids;
    for (int i = 0; i < 3; ++i) {
        AcDbObjectId id;
        ASSERT_TRUE(
            KV::CreateLine(AcGePoint3d(kEast + i, kNorth, 0), AcGePoint3d(kEast + i, kNorth + 1, 0), id));
        ids.append(id);
    }
    // The erased line's id stays in the middle of the array, so the line behind it proves that the
    // loop carries on.
    ASSERT_TRUE(KV::Erase(ids[1]));
    DL::MakeVisible(ids, false);
    for (int i : {0, 2}) {
        // Starts at the opposite of the expected value, so an output left unwritten cannot pass.
        bool visible = true;
        ASSERT_TRUE(KV::IsVisible(ids[i], visible));
        EXPECT_FALSE(visible) << i;
    }
    DL::MakeVisible(ids, true);
    bool visible = false;
    ASSERT_TRUE(KV::IsVisible(ids[2], visible));
    EXPECT_TRUE(visible);
}

// One curve element with just three traverse points: the dump has to bound its point access by the
// array's length, not by the number of elements.
TEST_F(CurveHelpersDrawing, TraceDumpOfAShortTraverseReadsNoPointPastItsEnd) {
    HhQx::CQxData curve;
    for (int i = 0; i < 3; ++i)
        curve.m_traversePts.append(AcGePoint3d(kEast + i, kNorth, 0));
    curve.m_qxdyArr.Add(HhQx::CQxdy());
    EXPECT_NO_THROW(HhQx::PrintQxData(curve));
}

} // namespace
