// The horizontal curve table's rows from intersection-point files at survey
// coordinates: a circular curve's cells (numbers with the table's
// decimals, trailing zeros kept) and stakes, a compound curve, the
// halves of an S curve, the stake range and the angle format.
#include "gentest.h"

#include "schedules/generators/hcurvegen.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/install.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace schedulestest {
namespace {

// A road heading east from (500000, 3000000) that turns left by 60° at
// (500200, 3000000) on an arc of radius 100 (north first in the file).
constexpr const wchar_t* kHCurveStart = L"-1 3000000 500000 0";
constexpr const wchar_t* kHCurveSixty = L"1 3000000 500200 100000000 0 100 0 100000000";
constexpr const wchar_t* kHCurveEnd = L"-2 3000173.20508076 500300";

class HCurveGenTest : public GeneratorTest {
protected:
    // The road's intersection-point file of these rows.
    static CString WriteRoad(std::initializer_list<const wchar_t*> rows) {
        std::wstring text = L"VORL80&K1\r\n";
        for (const wchar_t* row : rows) text += std::wstring(row) + L"\r\n";
        return WriteProjectFile(L"K1.tjd", text);
    }
    // A generator of that file over the range.
    static void Prepare(CDrawHCurveTable& table, const CString& file, double from = 0.0, double to = 10000.0) {
        table.m_strFilePath = file;
        table.m_dStartStake = from;
        table.m_dEndStake = to;
    }
    // The row's texts joined with "|", lines of a cell with "/".
    static std::wstring Dump(const PQX_STRUCT& row) {
        std::wstring text;
        for (int k = 0; k < PQX_STRUCT::kTexts; ++k) {
            CString cell = row.m_text[k];
            cell.Replace(L"\n", L"/");
            text += (k > 0 ? L"|" : L"") + std::wstring(cell.GetString());
        }
        return text;
    }
};

TEST_F(HCurveGenTest, ACircularCurveOfRadius100TurningSixtyDegrees) {
    ASSERT_TRUE(DL::SetAngForm(0));
    ASSERT_TRUE(DL::SetAngPrec(0));
    CDrawHCurveTable table(L"K1");
    Prepare(table, WriteRoad({kHCurveStart, kHCurveSixty, kHCurveEnd}));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.m_rows.GetSize(), 3);
    // X is the northing; the start and end names need the installation's
    // character table.
    EXPECT_EQ(Dump(table.m_rows[0]), L"|K0+000|3000000.000|500000.000||||||||||||||||||||90°||||");
    EXPECT_EQ(Dump(table.m_rows[1]),
              L"JD1|K0+200|3000000.000|500200.000|60°||100.000|||57.735|104.720|15.470|10.750||K0+142.265|"
              L"K0+194.625|K0+246.985|||||142.265|200.000|30°||||");
    EXPECT_EQ(Dump(table.m_rows[2]),
              L"|K0+389.25|3000173.205|500300.000||||||||||||||||||142.265|200.000|||||");
    // The row stakes: the curve's start plus T.
    ASSERT_EQ(table.m_stakeArr.length(), 3);
    EXPECT_NEAR(table.m_stakeArr[1], 142.265 + 57.735, DL::GetDoublePrec(-1));
    EXPECT_NEAR(table.m_stakeArr[2], 389.25, DL::GetDoublePrec(-1));
}

TEST_F(HCurveGenTest, StakesPastTheFirstKilometreKeepTheirKilometre) {
    // The same road from stake 900: the IP at 1100, the curve from 1042.265.
    CDrawHCurveTable table(L"K1");
    Prepare(table, WriteRoad({L"-1 3000000 500000 900", kHCurveSixty, kHCurveEnd}));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.m_rows.GetSize(), 3);
    EXPECT_EQ(table.m_rows[0].m_text[1], L"K0+900");
    EXPECT_EQ(table.m_rows[1].m_text[1], L"K1+100");
    EXPECT_EQ(table.m_rows[1].m_text[14], L"K1+042.265");
    EXPECT_EQ(table.m_rows[1].m_text[15], L"K1+094.625");
    EXPECT_EQ(table.m_rows[1].m_text[16], L"K1+146.985");
    EXPECT_EQ(table.m_rows[2].m_text[1], L"K1+289.25");
}

TEST_F(HCurveGenTest, TheInstallationsCharacterTableNamesTheEnds) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    CDrawHCurveTable table(L"K1");
    Prepare(table, WriteRoad({kHCurveStart, kHCurveSixty, kHCurveEnd}));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.m_rows.GetSize(), 3);
    EXPECT_EQ(table.m_rows[0].m_text[0], L"QD");
    EXPECT_EQ(table.m_rows[2].m_text[0], L"ZD");
}

TEST_F(HCurveGenTest, ACompoundCurveShowsBothPointsAndItsMiddleTangent) {
    // Left by 30° at each of two points 2 R tan 15° apart, radius 100 both.
    CDrawHCurveTable table(L"K1");
    Prepare(table, WriteRoad({kHCurveStart,
                              L"4 3000000 500200 3000026.79491924 500246.41016151 100000000 0 100 0 100 0 100000000",
                              L"-2 3000200 500346.41016151"}));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.m_rows.GetSize(), 3);
    const PQX_STRUCT& row = table.m_rows[1];
    EXPECT_EQ(row.m_text[0], L"JD1\nJD2");
    EXPECT_EQ(row.m_text[9], L"26.795\n(53.590)\n26.795");
    EXPECT_EQ(row.m_text[6], L"100.000\n100.000");
    EXPECT_EQ(row.m_text[2], L"3000000.000\n3000026.795");
    EXPECT_EQ(row.m_text[3], L"500200.000\n500246.410");
    EXPECT_EQ(row.m_text[4], L"30°\n30°"); // both to the left
    EXPECT_EQ(row.m_text[5], L"");
    EXPECT_EQ(row.m_text[22], L"200.000\n53.590");
    ASSERT_EQ(table.m_stakeArr.length(), 3);
    EXPECT_NEAR(table.m_stakeArr[1], 200.0, DL::GetDoublePrec(-1));
}

TEST_F(HCurveGenTest, TheHalvesOfAnSCurveTurnToOppositeSides) {
    CDrawHCurveTable table(L"K1");
    Prepare(table, WriteRoad({kHCurveStart, L"7 3000000 500400 2999991 500475 150 100000000 300 1",
                              L"7 2999991 500475 2999970 500550 150 300 100000000 1",
                              L"-2 2999970 501000"}));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.m_rows.GetSize(), 4);
    const PQX_STRUCT& first = table.m_rows[1];
    const PQX_STRUCT& second = table.m_rows[2];
    EXPECT_EQ(first.m_text[0], L"JD1");
    EXPECT_EQ(second.m_text[0], L"JD2");
    // Right, then left.
    EXPECT_EQ(first.m_text[4], L"");
    EXPECT_EQ(first.m_text[5], L"7°");
    EXPECT_EQ(second.m_text[4], L"7°");
    EXPECT_EQ(second.m_text[5], L"");
    EXPECT_EQ(first.m_text[7], L"150.000");
    EXPECT_EQ(second.m_text[7], L"150.000");
    // Every row's stake is continuous and ascending.
    ASSERT_EQ(table.m_stakeArr.length(), 4);
    for (int i = 1; i < 4; ++i) EXPECT_GT(table.m_stakeArr[i], table.m_stakeArr[i - 1]) << i;
}

TEST_F(HCurveGenTest, AnAnglePointTurningTheRoadGetsARowAndACollinearOneNone) {
    ASSERT_TRUE(DL::SetAngForm(0));
    ASSERT_TRUE(DL::SetAngPrec(0));
    CDrawHCurveTable table(L"K1");
    // Straight on at 500100, left by 45° at 500200.
    Prepare(table, WriteRoad({kHCurveStart, L"0 3000000 500100", L"0 3000000 500200", L"-2 3000100 500300"}));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.m_rows.GetSize(), 3);
    const PQX_STRUCT& bend = table.m_rows[1];
    EXPECT_EQ(bend.m_text[0], L"JD1");
    EXPECT_EQ(bend.m_text[1], L"K0+200");
    EXPECT_EQ(bend.m_text[3], L"500200.000");
    EXPECT_EQ(bend.m_text[4], L"45°");
    EXPECT_EQ(bend.m_text[5], L"");
    EXPECT_EQ(bend.m_text[21], L"200.000");
    EXPECT_EQ(bend.m_text[23], L"45°");
    ASSERT_EQ(table.m_stakeArr.length(), 3);
    EXPECT_DOUBLE_EQ(table.m_stakeArr[1], 200.0);
}

TEST_F(HCurveGenTest, TheStakeRangeDropsTheRowsOutsideIt) {
    const CString file = WriteRoad({kHCurveStart, kHCurveSixty, kHCurveEnd});
    const struct {
        const char* what;
        double from, to;
        std::vector<std::wstring> names;
    } cases[] = {
        {"the whole road", 0.0, 1000.0, {L"", L"JD1", L""}},
        {"a range after the road's start drops the start row", 100.0, 1000.0, {L"JD1", L""}},
        {"a range before the road's end drops the end row", 0.0, 300.0, {L"", L"JD1"}},
        {"a range before the curve drops its row and the end row", 0.0, 150.0, {L""}},
    };
    for (const auto& c : cases) {
        CDrawHCurveTable table(L"K1");
        Prepare(table, file, c.from, c.to);
        ASSERT_EQ(table.GetDataArr(), CDrawTable::Success) << c.what;
        EXPECT_EQ(TextColumn(table.m_rows, 0), c.names) << c.what;
        EXPECT_EQ(table.m_stakeArr.length(), table.m_rows.GetSize()) << c.what;
    }
}

TEST_F(HCurveGenTest, AnglesFollowTheDrawingsFormat) {
    const struct {
        int form, precision;
        const wchar_t* deflection;
    } cases[] = {{0, 0, L"60°"}, {0, 2, L"60.00°"}, {1, 4, L"60°0'0\""}};
    const CString file = WriteRoad({kHCurveStart, kHCurveSixty, kHCurveEnd});
    for (const auto& c : cases) {
        ASSERT_TRUE(DL::SetAngForm(c.form));
        ASSERT_TRUE(DL::SetAngPrec(c.precision));
        CDrawHCurveTable table(L"K1");
        Prepare(table, file);
        ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
        ASSERT_EQ(table.m_rows.GetSize(), 3);
        EXPECT_EQ(table.m_rows[1].m_text[4], c.deflection) << c.form << "," << c.precision;
    }
}

TEST_F(HCurveGenTest, MissingAndUnreadableFiles) {
    CDrawHCurveTable missing(L"K1");
    Prepare(missing, L".\\none.tjd");
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);
    // The reader tells the row that fails in a message box.
    m_expectDry = true;
    m_checkMessageBoxes = false;
    CDrawHCurveTable unreadable(L"K1");
    Prepare(unreadable, WriteProjectFile(L"bad.tjd", L"VORL80&K1\r\n-1 3000000 500000 0\r\n1 x\r\n"));
    EXPECT_EQ(unreadable.GetDataArr(), CDrawTable::ReadError);
    CDrawHCurveTable undrawn(L"K1");
    undrawn.m_nGetDataType = 1;
    EXPECT_EQ(undrawn.GetDataArr(), CDrawTable::NoData);
}

} // namespace
} // namespace schedulestest
