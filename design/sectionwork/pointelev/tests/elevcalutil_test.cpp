// The point elevations of a straight road 0 to 400 along x at survey
// coordinates, read from the road's files: natural elevations from
// cross-section and profile ground, design elevations on the carriageway,
// at the edge board and on the slope results, and the reading's messages.
#include "sectionwork/pointelev/elevcalutil.h"

#include "roadcore/model/stakedef.h"
#include "roadstore/hdrfile.h"
#include "roadtest/projecttest.h"

#include "drafting/entcreate.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "ge/planpoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

namespace {

constexpr double kElevX0 = 500000, kElevY0 = 3000000;
const double kNone = kCalPntNoElev;

// Straight 7.5 m a side falling 2 %, grade 1 % from 100 at 0.
constexpr const wchar_t* kElevSections = L"VORL90&K\r\nK0\r\nLeft\r\n1 7.5 -2 0 0 0 0 0\r\nRight\r\n1 7.5 -2 0 0 0 0 0\r\n"
                                         L"K400\r\nLeft\r\n1 7.5 -2 0 0 0 0 0\r\nRight\r\n1 7.5 -2 0 0 0 0 0\r\n";

// The marker for a missing elevation is compared exactly, since a tolerance has no meaning for it;
// real elevations are compared within the ground tolerance. The flag picks which pair of the
// point's fields is read.
void ExpectElevations(const CalPnt& point, double elev1, double elev2, bool natural) {
    const double got1 = natural ? point.m_dNaturalElev1 : point.m_dDesignElev1;
    const double got2 = natural ? point.m_dNaturalElev2 : point.m_dDesignElev2;
    if (elev1 == kNone)
        EXPECT_EQ(got1, kNone);
    else
        EXPECT_NEAR(got1, elev1, Bghn::kGroundTol);
    if (elev2 == kNone)
        EXPECT_EQ(got2, kNone);
    else
        EXPECT_NEAR(got2, elev2, Bghn::kGroundTol);
}

// SetUp writes a full set of input files and hands their paths to the calculator, but reads
// nothing. A test first replaces the files or paths it cares about, then calls ReadInputs, and
// only then asks for elevations through Natural, Design or Calculate. A file changed after
// ReadInputs needs another ReadInputs, as the tests that read more than once do.
class ElevCalUtilTest : public roadtest::ProjectTest {
protected:
    // Supplies the section heading without keys; the project's own ini written in SetUp sets both
    // keys to 0.
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[设计高程线位置]\r\n"); }
    void SetUp() override {
        ProjectTest::SetUp();
        // The layer has to exist before StakedCurve assigns it to the curve by name.
        AddLayer(L"AXIS");
        suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[设计高程线位置]\r\n设计高程线=0\r\n在中分带顶=0\r\n");
        StakedCurve(new AcDbLine(AcGePoint3d(kElevX0, kElevY0, 0), AcGePoint3d(kElevX0 + 400, kElevY0, 0)), 400);
        suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 100\r\n400 104\r\n");
        suitetest::WriteText(L"T:\\Prj\\K.hdm", kElevSections);
        // Each row is a stake, the centre elevation, then pairs of offset and elevation, with left
        // offsets negative. The sections end at 200 while the road runs to 400, so a stake can be
        // on the road and still have no natural elevation.
        suitetest::WriteText(L"T:\\Prj\\K.bghn", L"0 100 -10 101 10 99\r\n200 102 -10 103 10 101\r\n");
        m_util.m_strCrossGroundPath = L"T:\\Prj\\K.bghn";
        m_util.m_strDesignElevPath = L"T:\\Prj\\K.bgs";
        m_util.m_strSectionPath = L"T:\\Prj\\K.hdm";
        m_util.m_pBC = &m_chain;
        m_util.m_pRoad = &m_road;
    }
    // Appends the curve, gives it stakes from 0 to its length and makes it the road's axis. The
    // ASSERTs return from this helper only, so the calling test carries on after a failure here.
    void StakedCurve(AcDbCurve* curve, double length) {
        curve->setLayer(L"AXIS");
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(curve, id), Acad::eOk);
        // The curve is closed before its id is passed on, because an object still open for write
        // cannot be opened again through its id.
        curve->close();
        ASSERT_TRUE(DL::WriteStakeDef(id, L"K", L"路", 0, length, 1, false));
        AcDbObjectIdArray ids;
        ids.append(id);
        ASSERT_TRUE(m_road.Set(ids, false));
    }
    CalPnt Natural(double stake, double offset) {
        CalPnt point(stake, offset);
        m_util.CalNaturalElev(point);
        return point;
    }
    CalPnt Design(double stake, double offset, int* result = nullptr) {
        CalPnt point(stake, offset);
        const int rc = m_util.CalDesignElev(point);
        if (result != nullptr) *result = rc;
        return point;
    }
    // The expected result is 0 on the carriageway, 1 on a slope result, 2 when the height at an
    // outer end is held further out, and -1 when there is no elevation.
    struct DesignRow {
        const char* name;
        double stake, offset, elev;
        int result;
    };
    template <std::size_t N> void ExpectDesignRows(const DesignRow (&rows)[N]) {
        for (const DesignRow& row : rows) {
            SCOPED_TRACE(row.name);
            // Starts at a value no row expects, so a result that was never stored would fail the
            // comparison.
            int result = -9;
            const CalPnt point = Design(row.stake, row.offset, &result);
            EXPECT_EQ(result, row.result);
            ExpectElevations(point, row.elev, kNone, false);
        }
    }
    // The calculator keeps pointers to the chain and the road, so both are declared before it and
    // are destroyed after it.
    CBrokenChain m_chain;
    CRoadStake m_road;
    CElevCalUtil m_util;
};

// The second elevation is set only where the ground steps at the offset itself; elsewhere it is
// the missing marker.
struct ElevRow {
    const char* name;
    double stake, offset;
    double elev1, elev2;
};


TEST_F(ElevCalUtilTest, NaturalElevationsFromTheCrossSectionGround) {
    suitetest::WriteText(L"T:\\Prj\\K.bghn",
                         L"0 100 -10 101 5 99 5 98 10 97\r\n200 102 -10 103 10 101\r\n");
    ASSERT_EQ(m_util.ReadInputs(), CElevCalUtil::kNaturalElev | CElevCalUtil::kDesignElev);
    // The weighted row uses the inverse of the distance to three points: the centre line at stake
    // 100 (101, 10 m away) and offset -10 on the two sections (101 and 103, each 100 m away). That
    // is 12.14 / 0.12, about 101.17. On the centre line itself the first distance would be 0, so
    // the value there is linear between the sections: 101.
    const ElevRow rows[] = {
        {"on a section's stake, the centre", 0, 0, 100, kNone},
        {"on a section's stake, between its points", 0, -5, 100.5, kNone},
        {"a step at the offset gives both", 0, 5, 99, 98},
        {"beyond the outermost point", 0, 14, 97, kNone},
        {"on the last section's stake", 200, -10, 103, kNone},
        {"on the centre line between sections: linear", 100, 0, 101, kNone},
        {"weighted between sections", 100, -10, (101 / 10.0 + 101 / 100.0 + 103 / 100.0) / (1 / 10.0 + 2 / 100.0), kNone},
        {"before the first section", -5, 0, kNone, kNone},
        {"after the last section", 250, 0, kNone, kNone},
    };
    for (const ElevRow& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectElevations(Natural(row.stake, row.offset), row.elev1, row.elev2, true);
    }
}

TEST_F(ElevCalUtilTest, ProfileGroundIsFlatAcrossAndAWorkbookServesAsCrossGround) {
    m_util.m_strCrossGroundPath.Empty();
    suitetest::WriteText(L"T:\\Prj\\K.bgz", L"0 100\r\n200 104\r\n");
    m_util.m_strProfileGroundPath = L"T:\\Prj\\K.bgz";
    // The mask drops the design flag, which is also set because the design file from SetUp is
    // still readable.
    ASSERT_EQ(m_util.ReadInputs() & CElevCalUtil::kNaturalElev, CElevCalUtil::kNaturalElev);
    ExpectElevations(Natural(0, 0.5), 100, kNone, true);
    ExpectElevations(Natural(0, -3), 100, kNone, true);
    ExpectElevations(Natural(100, 0), 102, kNone, true);

    Bghn::HDMDataArray sheet;
    Bghn::OneHDMData one;
    one.InitBghnOneLine(L"0 100 -10 101 10 99", nullptr);
    sheet.Add(one);
    const CBrokenChain none;
    ASSERT_TRUE(sheet.SaveDataToFile(Bghn::JueDuiGaoCheng, L"T:\\Prj\\K.xlsx", &none));
    // The profile ground path stays set, so both sources are present. At offset 5 the profile
    // would give 100 and the cross-section 99.5, so the value checked below shows the
    // cross-section ground is preferred.
    m_util.m_strCrossGroundPath = L"T:\\Prj\\K.xlsx";
    ASSERT_EQ(m_util.ReadInputs() & CElevCalUtil::kNaturalElev, CElevCalUtil::kNaturalElev);
    ExpectElevations(Natural(0, 5), 99.5, kNone, true);
}

TEST_F(ElevCalUtilTest, DesignElevationsOnTheCarriagewayAndAtItsEdge) {
    ASSERT_EQ(m_util.ReadInputs(), CElevCalUtil::kNaturalElev | CElevCalUtil::kDesignElev);
    // At stake 100 the grade line is at 101. The 2 % fall takes off 0.1 at 5 m and 0.15 at 7.5 m,
    // and the latter height is held beyond the edge.
    const DesignRow rows[] = {
        {"the centre line", 100, 0, 101, 0},
        {"on the carriageway", 100, 5, 100.9, 0},
        {"at the carriageway's width: on it", 100, -7.5, 100.85, 0},
        {"beyond it without slope results: the edge board's end", 100, 9, 100.85, 2},
    };
    ExpectDesignRows(rows);
}

TEST_F(ElevCalUtilTest, BeyondTheCarriagewayTheEarlierSlopeResultIsUsed) {
    HDM::CHdrDataArray records;
    for (double stake : {50.0, 150.0}) {
        HDM::CHdrData record;
        record.m_dStake = stake;
        HDM::CHdrUnit unit;
        // Outline entries are increments of width and height counted from the centre line: 5 m
        // falling 1, then 6 m falling 3. Offset 9 is therefore 4 m into the second piece.
        unit.m_outline.Add(HDM::CDist_High(5, stake == 50 ? -1 : -10));
        unit.m_outline.Add(HDM::CDist_High(6, -3));
        record.m_rightUnits.Add(unit);
        record.m_leftUnits.Add(unit);
        records.Add(record);
    }
    ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\Prj\\K.hdr", records));
    m_util.m_strSlopeResultPath = L"T:\\Prj\\K.hdr";
    ASSERT_EQ(m_util.ReadInputs() & CElevCalUtil::kSlopeResults, CElevCalUtil::kSlopeResults);
    // Heights hang from the grade line at the point's own stake, 101 at stake 100, giving 101 - 1
    // - 2 = 98. The records differ in their first fall (1 against 10) so that a blend of the two
    // would show. The outline ends at 11 m, where the total fall is 4. Stake 20 has no earlier
    // record, so it gets no elevation.
    const DesignRow rows[] = {
        {"between two records: the earlier", 100, 9, 101 - 1 - 3 * 4 / 6.0, 1},
        {"beyond the slope's end: its end height", 100, -20, 101 - 4, 2},
        {"on the second record", 150, 9, 101.5 - 10 - 2, 1},
        {"before the first record", 20, 9, kNone, -1},
    };
    ExpectDesignRows(rows);
}

TEST_F(ElevCalUtilTest, TheReadingsMessagesAndWhatTheyLeaveOut) {
    // A grade line at 9999.x is no design elevation.
    suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 9999.5\r\n400 9999.5\r\n");
    // The file itself reads well, so the design flag is still set; the value is turned down later,
    // point by point.
    ASSERT_EQ(m_util.ReadInputs(), CElevCalUtil::kNaturalElev | CElevCalUtil::kDesignElev);
    int result = 0;
    ExpectElevations(Design(100, 0, &result), kNone, kNone, false);
    EXPECT_EQ(result, -1);

    // An unreadable superelevation file stops the reading; an empty path does not.
    m_util.m_strSuperPath = L"T:\\Prj\\none.cg";
    EXPECT_EQ(m_util.ReadInputs(), -1);
    EXPECT_EQ(m_util.GetErrorText(), CString(L"超高文件读取失败!"));
    m_util.m_strSuperPath.Empty();
    // Each reading starts with a fresh error text, so the earlier failure does not linger after a
    // good one.
    EXPECT_GT(m_util.ReadInputs(), 0);
    EXPECT_TRUE(m_util.GetErrorText().IsEmpty());

    // Only the ground reads: the warning names the design elevation file.
    m_util.m_strDesignElevPath = L"T:\\Prj\\gone.bgs";
    // A missing ground or design file only clears its flag and adds a warning, unlike the
    // superelevation file, which ends the reading with -1.
    EXPECT_EQ(m_util.ReadInputs(), CElevCalUtil::kNaturalElev);
    EXPECT_EQ(m_util.GetWarningText(), CString(L"警告:\n\t\"T:\\Prj\\gone.bgs\"读取失败,设计标高无法计算!\n"));
    m_util.m_strCrossGroundPath = L"T:\\Prj\\gone.bghn";
    EXPECT_EQ(m_util.ReadInputs(), 0);
    EXPECT_EQ(m_util.GetWarningText(),
              CString(L"警告:\n\t\"T:\\Prj\\gone.bghn\"读取失败,自然标高无法计算!\n"
                      L"\"T:\\Prj\\gone.bgs\"读取失败,设计标高无法计算!\n"));
}

TEST_F(ElevCalUtilTest, ThePointsOutsideTheRoadAreNamedAndLeftWithoutElevations) {
    ASSERT_GT(m_util.ReadInputs(), 0);
    CalPntArray points;
    points.Add(CalPnt(100, 0));
    points.Add(CalPnt(450, 2.5));
    // A point off the road does not fail the call: the result is still 0 and the other points are
    // calculated. One call fills both kinds of elevation, and at stake 100 both happen to be 101:
    // midway between ground 100 and 102, and 1 m up the grade.
    EXPECT_EQ(m_util.Calculate(points, L""), 0);
    ExpectElevations(points[0], 101, kNone, true);
    ExpectElevations(points[0], 101, kNone, false);
    ExpectElevations(points[1], kNone, kNone, true);
    EXPECT_NE(m_util.GetRangeText().Find(L"提示：下列计算点超出了所选道路的桩号范围。\n("), -1);
    EXPECT_NE(m_util.GetRangeText().Find(L",2.5)\n\n这些计算点将被忽略。"), -1);
}

TEST_F(ElevCalUtilTest, APointOnAGroundPointInPlanTakesItsElevation) {
    // A road bending left on a circle of radius 20: every left offset of 20
    // is the circle's centre, where both sections have a ground point.
    KV::Erase(m_road.m_arrAxisId);
    const double length = 20 * ge::kPi / 2;
    StakedCurve(new AcDbArc(AcGePoint3d(kElevX0, kElevY0 + 20, 0), 20, 1.5 * ge::kPi, 2 * ge::kPi), length);
    suitetest::WriteText(L"T:\\Prj\\K.bghn", L"0 100 -20 105 10 99\r\n20 102 -20 105 10 101\r\n");
    ASSERT_GT(m_util.ReadInputs(), 0);
    // Stake 10 at offset -20 is the arc's centre, at distance 0 from the ground points of both
    // sections. An inverse distance weight would divide by zero there, so the elevation of the
    // ground point, 105, is taken as it is.
    ExpectElevations(Natural(10, -20), 105, kNone, true);
}

} // namespace
