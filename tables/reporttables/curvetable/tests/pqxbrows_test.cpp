// The horizontal curve table's rows from intersection point files at survey
// coordinates: start, IP and end rows with their names, stakes, curve
// elements, main point stakes, straights and azimuths; the bends, spirals,
// compound and switchback curves, IP numbers from the drawing, the angle
// format and the stake range.
#include "reporttest.h"

#include "reporttables/curvetable/pqxbtable.h"

#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"

#include "commonkit/strtools.h"
#include "drafting/oxdata.h"
#include "testkit/sandbox.h"
#include "testkit/printers.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

class PqxbRowsTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
    }
    // The curve units of the file's rows (after a header line).
    static HhQx::CurveArray Units(std::initializer_list<const wchar_t*> rows) { return IpUnits(rows); }
    // The rows over the whole road (or the range given), the stakes written
    // in the chain's numbering when one is given.
    CArray<PQX_STRUCT, const PQX_STRUCT&>& Rows(HhQx::CurveArray units, double from = -1, double to = -1,
                                                const CBrokenChain* chain = nullptr) {
        m_job = std::make_unique<CPqxbTable>(); // after the installation: its settings files
        m_job->m_pBrokenChain = chain;
        EXPECT_FALSE(units.IsEmpty());
        if (units.IsEmpty()) return m_job->m_rows;
        m_job->m_dMinStake = from >= 0 ? from : units[0].dStartStk;
        m_job->m_dMaxStake = to >= 0 ? to : units[units.GetSize() - 1].GetEndStake();
        EXPECT_TRUE(m_job->BuildRows(units));
        return m_job->m_rows;
    }
    std::unique_ptr<CPqxbTable> m_job;
};

// A left turn of 60° at (500200, 3000000) on a road heading east.
constexpr const wchar_t* kStart = L"-1 3000000 500000 0";
constexpr const wchar_t* kLeftSixty = L"1 3000000 500200 100000000 0 100 0 100000000";
constexpr const wchar_t* kEndAfterSixty = L"-2 3000173.20508076 500300";

TEST_F(PqxbRowsTest, ACircularCurveOfRadius100TurningSixtyDegrees) {
    const auto& rows = Rows(Units({kStart, kLeftSixty, kEndAfterSixty}));
    ASSERT_EQ(rows.GetSize(), 3);
    const PQX_STRUCT& start = rows[0];
    EXPECT_EQ(start.m_text[0], L"QD");
    EXPECT_EQ(start.m_text[1], L"K0+000");
    EXPECT_EQ(start.m_text[2], L"3000000.000"); // X is the northing
    EXPECT_EQ(start.m_text[3], L"500000.000");
    EXPECT_EQ(start.m_text[23], L"90°"); // due east
    const PQX_STRUCT& ip = rows[1];
    EXPECT_EQ(ip.m_text[0], L"JD1");
    EXPECT_EQ(ip.m_text[1], L"K0+200"); // the curve's start (142.265) + T
    EXPECT_EQ(ip.m_text[4], L"60°");  // a left turn
    EXPECT_EQ(ip.m_text[5], L"");
    EXPECT_EQ(ip.m_text[6], L"100.000");
    EXPECT_EQ(ip.m_text[7], L""); // no spiral
    EXPECT_EQ(ip.m_text[9], L"57.735");
    EXPECT_EQ(ip.m_text[10], L"104.720");
    EXPECT_EQ(ip.m_text[11], L"15.470");
    EXPECT_EQ(ip.m_text[12], L"10.750");
    EXPECT_EQ(ip.m_text[14], L"K0+142.265");
    EXPECT_EQ(ip.m_text[15], L"K0+194.625");
    EXPECT_EQ(ip.m_text[16], L"K0+246.985");
    EXPECT_EQ(ip.m_text[21], L"142.265");
    EXPECT_EQ(ip.m_text[22], L"200.000");
    EXPECT_EQ(ip.m_text[23], L"30°");
    const PQX_STRUCT& end = rows[2];
    EXPECT_EQ(end.m_text[0], L"ZD");
    EXPECT_EQ(end.m_text[21], L"142.265");
    EXPECT_EQ(end.m_text[22], L"200.000");
    EXPECT_EQ(end.m_text[23], L"");
}

// A row is read alone: past the first kilometre and across a broken chain
// every stake keeps its kilometre. The same road from stake 900, a break
// at 1000 continuing at 1100.
TEST_F(PqxbRowsTest, StakesPastAKilometreKeepItInTheChainsNumbering) {
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100);
    const auto& rows = Rows(Units({L"-1 3000000 500000 900", kLeftSixty, kEndAfterSixty}), -1, -1, &chain);
    ASSERT_EQ(rows.GetSize(), 3);
    EXPECT_EQ(rows[0].m_text[1], L"K0+900");
    EXPECT_EQ(rows[1].m_text[1], L"K1+200");
    EXPECT_EQ(rows[1].m_text[14], L"K1+142.265");
    EXPECT_EQ(rows[1].m_text[15], L"K1+194.625");
    EXPECT_EQ(rows[1].m_text[16], L"K1+246.985");
    EXPECT_EQ(rows[2].m_text[1], L"K1+389.250"); // the shipped settings pad the decimals
}

TEST_F(PqxbRowsTest, TheJobCopiesItsSettingsFilesAndTheNamesFollowTheCharacterType) {
    const std::wstring userFile = std::wstring(g_pVorlAppInfo->UserSettingsDir()) + L"\\PCCPointChar.xml";
    ASSERT_FALSE(suitetest::NativeExists(L"T:\\Prj\\kvvrcfg.ini"));
    ASSERT_FALSE(suitetest::NativeExists(userFile));
    {
        CPqxbTable job;
        EXPECT_EQ(job.m_strSettingsFile, L"T:\\Prj\\kvvrcfg.ini");
        EXPECT_EQ(job.m_strPointCharFile, userFile.c_str());
    }
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\kvvrcfg.ini"));
    EXPECT_TRUE(suitetest::NativeExists(userFile));
    // The project's own character type: the English table.
    suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[特征点标注字符设置]\r\n字符类型=1\r\n");
    const auto& rows = Rows(Units({kStart, kLeftSixty, kEndAfterSixty}));
    ASSERT_EQ(rows.GetSize(), 3);
    EXPECT_EQ(rows[0].m_text[0], L"BP");
    EXPECT_EQ(rows[2].m_text[0], L"EP");
    // A type without a table leaves the names empty.
    suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[特征点标注字符设置]\r\n字符类型=5\r\n");
    EXPECT_EQ(Rows(Units({kStart, kLeftSixty, kEndAfterSixty}))[0].m_text[0], L"");
}

TEST_F(PqxbRowsTest, AStraightRoadHasItsStartAndEndRowsOnly) {
    const auto& rows = Rows(Units({kStart, L"-2 3000300 500400"}));
    ASSERT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(rows[1].m_text[1], L"K0+500");
    EXPECT_EQ(rows[1].m_text[21], L"500.000");
    EXPECT_EQ(rows[1].m_text[22], L"500.000");
}

TEST_F(PqxbRowsTest, ABendOnAStraightGivesNoRowAndNoNumber) {
    const auto& rows = Rows(Units({kStart, L"0 3000000 500100", kLeftSixty, kEndAfterSixty}));
    ASSERT_EQ(rows.GetSize(), 3);
    EXPECT_EQ(rows[1].m_text[0], L"JD1");
}

TEST_F(PqxbRowsTest, UnequalSpiralsGiveTwoTangentsAndTwoParameters) {
    const auto& rows = Rows(Units({kStart, L"1 3000000 500200 100000000 60 100 40 100000000", kEndAfterSixty}));
    ASSERT_EQ(rows.GetSize(), 3);
    const PQX_STRUCT& ip = rows[1];
    EXPECT_EQ(ip.m_text[4], L"60°");
    EXPECT_EQ(ip.m_text[7], L"60.000:40.000");
    EXPECT_EQ(ip.m_text[8], L"36.000:16.000");
    EXPECT_NE(ip.m_text[9].Find(L':'), -1);
    EXPECT_FALSE(ip.m_text[13].IsEmpty()); // spiral to circle and back
    EXPECT_FALSE(ip.m_text[20].IsEmpty());
}

TEST_F(PqxbRowsTest, AFiveElementCompoundCurveFillsTheMainPointColumns) {
    const auto& rows = Rows(Units({kStart, L"13 3000000 500400 100000000 100 200 100 100 80 100000000 0",
                                   L"-2 3000400 500400"}));
    ASSERT_EQ(rows.GetSize(), 3);
    const PQX_STRUCT& ip = rows[1];
    EXPECT_EQ(ip.m_text[6], L"200.000:100.000");
    EXPECT_NE(ip.m_text[11].Find(L':'), -1);
    EXPECT_EQ(ip.m_text[7], L"100.000:100.000:80.000");
    EXPECT_EQ(ip.m_text[8], L"50.000:50.000:64.000");
    for (int column = 13; column <= 20; ++column)
        EXPECT_FALSE(ip.m_text[column].IsEmpty()) << column;
}

TEST_F(PqxbRowsTest, ASwitchbackHasNoStakeAndNoExternalDistance) {
    const auto& rows = Rows(Units({kStart, L"12 3000000 500200 3000100 500200 100000000 60 50 60 100000000",
                                   L"-2 3000200 500000"}));
    ASSERT_EQ(rows.GetSize(), 3);
    const PQX_STRUCT& ip = rows[1];
    EXPECT_EQ(ip.m_text[0], L"JD1");
    EXPECT_EQ(ip.m_text[1], L"");
    EXPECT_EQ(ip.m_text[6], L"50.000");
    EXPECT_EQ(ip.m_text[11], L"");
    EXPECT_FALSE(ip.m_text[10].IsEmpty());
}

TEST_F(PqxbRowsTest, ADoubleIpJoinsItsTwoPointsInOneRow) {
    // The arc touches the entry, middle and exit lines: R = 100 / (2 - √2).
    const auto& rows = Rows(Units({kStart, L"11 3000000 500200 3000100 500300 100000000 0 170.710678 0 100000000",
                                   L"-2 3000300 500300"}));
    ASSERT_EQ(rows.GetSize(), 3);
    const PQX_STRUCT& ip = rows[1];
    EXPECT_EQ(ip.m_text[0], L"JD1:JD2");
    EXPECT_EQ(ip.m_text[2], L"3000000.000:3000100.000");
    EXPECT_EQ(ip.m_text[3], L"500200.000:500300.000");
    EXPECT_EQ(ip.m_text[4], L"45°:45°");
    EXPECT_EQ(ip.m_text[22], L"200.000:141.421");
    CStringArray parts;
    EXPECT_EQ(KV::SeparateString(ip.m_text[9], L':', parts, false), 3); // T1:d12:T2
    EXPECT_EQ(parts[1], L"141.421");
    EXPECT_NE(ip.m_text[1].Find(L':'), -1); // the stakes of both points
}

TEST_F(PqxbRowsTest, AnIpNumberOnTheDrawnCurveNamesItsRow) {
    HhQx::CurveArray units = Units({kStart, kLeftSixty, kEndAfterSixty});
    AddLayer(L"AXIS");
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    auto* arc = new AcDbLine(AcGePoint3d(500142.265, 3000000, 0), AcGePoint3d(500200, 3000050, 0));
    AcDbObjectId id;
    space->appendAcDbEntity(id, arc);
    arc->close();
    space->close();
    OxData data(id);
    ASSERT_TRUE(data.SetxData(L"ICDIM_INTERPT", 1070, 7));
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
        if (units[i].nJdType == 1)
            for (INT_PTR e = 0; e < units[i].m_qxdyArr.GetSize(); ++e)
                units[i].m_qxdyArr[e].entId = id;
    const auto& rows = Rows(units);
    ASSERT_EQ(rows.GetSize(), 3);
    EXPECT_EQ(rows[1].m_text[0], L"JD7");
}

TEST_F(PqxbRowsTest, AnglesInTheDrawingsFormat) {
    const struct {
        const char* label;
        int form, precision;
        const wchar_t* angle;
    } rows[] = {{"degrees, no decimals", 0, 0, L"60°"}, {"degrees, minutes, seconds", 1, 4, L"60°0'0\""}};
    for (const auto& row : rows) {
        ASSERT_TRUE(DL::SetAngForm(row.form));
        ASSERT_TRUE(DL::SetAngPrec(row.precision));
        CPqxbTable job;
        HhQx::CurveArray units = Units({kStart, kLeftSixty, kEndAfterSixty});
        job.m_dMinStake = 0;
        job.m_dMaxStake = 1000;
        ASSERT_TRUE(job.BuildRows(units));
        ASSERT_EQ(job.m_rows.GetSize(), 3) << row.label;
        EXPECT_EQ(job.m_rows[1].m_text[4], row.angle) << row.label;
    }
}

TEST_F(PqxbRowsTest, ARangeInsideTheRoadKeepsOnlyItsRows) {
    // Two curves: JD1 at stake 200, JD2 further on.
    HhQx::CurveArray units =
        Units({kStart, L"1 3000000 500200 100000000 0 100 0 100000000",
               L"1 3000173.20508076 500300 100000000 0 100 0 100000000", L"-2 3000173.20508076 500600"});
    const auto& all = Rows(units);
    ASSERT_EQ(all.GetSize(), 4);
    ASSERT_EQ(all[2].m_text[1].Left(3), L"K0+");
    const double second = std::wcstod(all[2].m_text[1].Mid(3), nullptr); // "K0+xxx.xxx"
    const auto& inside = Rows(units, 100, second - 10);
    ASSERT_EQ(inside.GetSize(), 1);
    EXPECT_EQ(inside[0].m_text[0], L"JD1");
}

// A circle-circle curve after the road's start: a left arc of R 100 over
// 30 m (0.3 rad), then an arc of R 200 over 40 m (0.2 rad), turning the
// same way (kind 8, a C) or back (kind 7, an S).
HhQx::CQxData CircleCircleUnit(int kind, const HhQx::CQxData& before) {
    HhQx::CQxData unit;
    unit.nQxType = kind;
    unit.k = -1;
    unit.dAng0 = before.dAng0;
    unit.dStartStk = before.GetEndStake();
    AcGePoint3d start = before.m_spt;
    if (!before.m_qxdyArr.IsEmpty()) start = before.m_qxdyArr[before.m_qxdyArr.GetSize() - 1].ept;
    unit.m_spt = start;
    const HhQx::CQxdy first(1, 1, 100, 100, 30, HhQx::Length, start, unit.dAng0, -1);
    const HhQx::CQxdy second(-2, 1, 200, 200, 40, HhQx::Length, first.ept, unit.dAng0 + 0.3, kind == 8 ? -1 : 1);
    unit.m_qxdyArr.Add(first);
    unit.m_qxdyArr.Add(second);
    unit.m_ept = second.ept;
    return unit;
}

TEST_F(PqxbRowsTest, ACircleCircleCurveGivesARowForEachOfItsIps) {
    const struct {
        int kind;
        int secondAngleColumn; // the second arc turns back in an S
        const wchar_t* endAzimuth;
    } cases[] = {{8, 4, L"61°"}, {7, 5, L"84°"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        HhQx::CurveArray units = Units({kStart, L"-2 3000000 500100"});
        units.InsertAt(1, CircleCircleUnit(c.kind, units[0]));
        const auto& rows = Rows(units);
        ASSERT_EQ(rows.GetSize(), 4);
        const PQX_STRUCT& first = rows[1];
        const PQX_STRUCT& second = rows[2];
        EXPECT_EQ(first.m_text[0], L"JD1");
        EXPECT_EQ(second.m_text[0], L"JD2");
        // The first IP at the start + T1 = 100 tan 0.15, the second at the
        // curve's end − T2 = 200 tan 0.1.
        EXPECT_EQ(first.m_text[1], L"K0+115.114");
        EXPECT_EQ(second.m_text[1], L"K0+149.933");
        EXPECT_EQ(first.m_text[4], L"17°"); // the left turn of the first arc
        EXPECT_EQ(first.m_text[5], L"");
        EXPECT_EQ(second.m_text[c.secondAngleColumn], L"11°");
        EXPECT_EQ(second.m_text[9 - c.secondAngleColumn], L"");
        EXPECT_EQ(first.m_text[8], L"30.000");
        EXPECT_EQ(first.m_text[10], L"30.000");
        EXPECT_EQ(second.m_text[8], L"40.000");
        EXPECT_EQ(first.m_text[9], L"15.114");
        EXPECT_EQ(first.m_text[12], L"0.227");
        EXPECT_EQ(first.m_text[13], L"K0+100");
        EXPECT_EQ(first.m_text[14], L"K0+130");
        EXPECT_EQ(second.m_text[13], L"K0+130");
        EXPECT_EQ(second.m_text[14], L"K0+170");
        EXPECT_EQ(first.m_text[21], L"100.000");
        EXPECT_EQ(first.m_text[22], L"115.114");
        // The straight between the IPs leaves the first arc 0.3 rad left of east.
        EXPECT_EQ(first.m_text[23], L"73°");
        EXPECT_EQ(second.m_text[23], c.endAzimuth);
        // The second IP lies T2 from both ends of its arc, in an S too (its
        // arc turns back), and T1 + T2 from the first.
        EXPECT_EQ(second.m_text[9], L"20.067");
        EXPECT_EQ(second.m_text[12], L"0.134");
        EXPECT_EQ(second.m_text[22], L"35.180");
        EXPECT_EQ(rows[3].m_text[0], L"ZD");
    }
}

TEST_F(PqxbRowsTest, NoCurveUnitsIsAnErrorAndTheRowsStay) {
    HhQx::CurveArray none;
    CPqxbTable job;
    job.m_rows.Add(PQX_STRUCT{});
    Printed();
    EXPECT_FALSE(job.BuildRows(none));
    EXPECT_EQ(Printed(), L"\n错误,没有得到路线数据!");
    EXPECT_EQ(job.m_rows.GetSize(), 1);
}

} // namespace
