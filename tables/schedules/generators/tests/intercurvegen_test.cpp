// The interchange curve table's rows: one per arc and spiral of a ramp,
// numbered in order, with an arc's tangents and external distance, a
// spiral's two tangents, the turning side and a loop's own deflection.
#include "gentest.h"

#include "schedules/generators/intercurvegen.h"

#include "roadcore/curves/curveelement.h"
#include "roadcore/frame/drawsettings.h"

#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace schedulestest {
namespace {

// The row of one element alone.
class InterCurveRowOf : public CDrawInterCurveTable {
public:
    using CDrawInterCurveTable::GetOneData;
};

class InterCurveGenTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        ASSERT_TRUE(DL::SetAngForm(0));
        ASSERT_TRUE(DL::SetAngPrec(3));
    }
    static CString WriteRamp(std::initializer_list<const wchar_t*> rows) {
        std::wstring text = L"VORL80&A\r\n";
        for (const wchar_t* row : rows) text += std::wstring(row) + L"\r\n";
        return WriteProjectFile(L"A.tjd", text);
    }
    // An arc of radius 100 turning by `turn` radians to the side `side`
    // from the survey point eastwards, and its row.
    static INTERCURVE_STRUCT ArcRow(double turn, int side, double& rowStake) {
        const AcGePoint3d start(kX, kY, 0);
        HhQx::CQxdy arc(1, 1, 100, 100, 100 * turn, HhQx::Length, start, 0.0, side);
        const double end = arc.CalcEndPt(start, 0.0, side);
        InterCurveRowOf table;
        table.m_strRoadName = L"A匝道";
        table.m_stakeTexts.GetSet(); // as a generation loads them
        INTERCURVE_STRUCT row;
        table.GetOneData(arc, 0.0, end, 4, 1000.0, row, rowStake);
        return row;
    }
};

TEST_F(InterCurveGenTest, AnArcShowsRTanHalfTwiceAndItsExternalDistance) {
    double stake = 0.0;
    const INTERCURVE_STRUCT row = ArcRow(ge::kPi / 3, -1, stake);
    EXPECT_EQ(row.m_text[0], L"A匝道");
    EXPECT_EQ(row.m_text[1], L"IP4");
    EXPECT_EQ(row.m_text[3], L"60.000°(L)");
    EXPECT_EQ(row.m_text[4], L"100");
    // 100 tan 30° and 100 / cos 30° − 100.
    EXPECT_EQ(row.m_text[5], L"57.735");
    EXPECT_EQ(row.m_text[6], L"57.735");
    EXPECT_EQ(row.m_text[7], L"15.47");
    EXPECT_EQ(row.m_text[8], L"104.72");
    EXPECT_EQ(row.m_text[9], L"");
    EXPECT_NEAR(stake, 1057.735, DL::GetDoublePrec(-1));
    EXPECT_EQ(row.m_text[2], L"K1+057.735");
    EXPECT_EQ(ArcRow(ge::kPi / 3, 1, stake).m_text[3], L"60.000°(R)");
}

TEST_F(InterCurveGenTest, ALoopShowsItsOwnDeflection) {
    double stake = 0.0;
    EXPECT_EQ(ArcRow(4 * ge::kPi / 3, 1, stake).m_text[3], L"240.000°(R)");
    EXPECT_EQ(ArcRow(4 * ge::kPi / 3, -1, stake).m_text[3], L"240.000°(L)");
    // Half a turn exactly: its end tangents do not meet.
    const INTERCURVE_STRUCT half = ArcRow(ge::kPi, 1, stake);
    EXPECT_EQ(half.m_text[3], L"180.000°(R)");
    EXPECT_EQ(half.m_text[5], L"");
    EXPECT_EQ(half.m_text[2], L"");
    EXPECT_DOUBLE_EQ(stake, 1000.0);
}

TEST_F(InterCurveGenTest, ABasicCurveGivesThreeRowsAndStraightsNone) {
    CDrawInterCurveTable table(L"A");
    table.m_strFilePath = WriteRamp({L"-1 3000000 500000 0", L"1 3000000 500200 100000000 60 100 60 100000000",
                                     L"-2 3000173.20508076 500300"});
    table.m_dEndStake = 1000.0;
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.m_rows.GetSize(), 3);
    EXPECT_EQ(TextColumn(table.m_rows, 1), (std::vector<std::wstring>{L"IP1", L"IP2", L"IP3"}));
    const INTERCURVE_STRUCT& spiral = table.m_rows[0];
    EXPECT_EQ(spiral.m_text[9], L"60");
    EXPECT_EQ(spiral.m_text[8], L"36");
    EXPECT_NE(spiral.m_text[5], spiral.m_text[6]); // a spiral's tangents differ
    EXPECT_EQ(spiral.m_text[7], L"");
    EXPECT_EQ(spiral.m_text[4], L"");
    EXPECT_EQ(table.m_rows[1].m_text[4], L"100");
    EXPECT_EQ(table.m_rows[1].m_text[5], table.m_rows[1].m_text[6]);
    for (int i = 0; i < 3; ++i) EXPECT_NE(table.m_rows[i].m_text[3].Find(L"(L)"), -1) << i;
    // The row stakes follow the elements.
    ASSERT_EQ(table.m_stakeArr.length(), 3);
    EXPECT_LT(table.m_stakeArr[0], table.m_stakeArr[1]);
    EXPECT_LT(table.m_stakeArr[1], table.m_stakeArr[2]);
}

TEST_F(InterCurveGenTest, NoArcOrSpiralAndMissingFiles) {
    CDrawInterCurveTable straight(L"A");
    straight.m_strFilePath = WriteRamp({L"-1 3000000 500000 0", L"-2 3000000 500400"});
    EXPECT_EQ(straight.GetDataArr(), CDrawTable::EmptyTable);
    CDrawInterCurveTable missing(L"A");
    missing.m_strFilePath = L".\\none.tjd";
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);
    CDrawInterCurveTable undrawn(L"A");
    undrawn.m_nGetDataType = 1;
    EXPECT_EQ(undrawn.GetDataArr(), CDrawTable::ReadError);
}

} // namespace
} // namespace schedulestest
