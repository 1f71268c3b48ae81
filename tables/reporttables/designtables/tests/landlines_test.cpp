// The land line extraction of the land occupation table: the widths and
// areas of the land lines on both sides, the stakes measured (the land
// lines' vertices, the road's stakes or its stake list file), the pieces
// left out and the refusals.
#include "reporttest.h"

#include "reporttables/designtables/landoccupationdlg.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "db/dbents.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

constexpr double kLandX = 500000;
constexpr double kLandY = 3000000;

class LandLinesTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        // The centre line y = 0 from 0 to 100, staked from 0.
        AddStakedLine(P(0, 0), P(100, 0), L"K1", 0);
        AddLayer(L"VR-HD-ZDX");
    }
    static AcGePoint3d P(double x, double y) { return AcGePoint3d(kLandX + x, kLandY + y, 0); }
    AcDbObjectId OnLandLayer(AcDbEntity* entity) {
        entity->setDatabaseDefaults(Db());
        const AcDbObjectId id = AddEntity(entity);
        AcDbEntity* opened = nullptr;
        if (acdbOpenObject(opened, id, AcDb::kForWrite) == Acad::eOk) {
            opened->setLayer(L"VR-HD-ZDX");
            opened->close();
        }
        return id;
    }
    // A land line through the points (x, y) of the road's frame.
    void LandPolyline(std::initializer_list<std::pair<double, double>> points) {
        auto* polyline = new AcDbPolyline();
        unsigned int k = 0;
        for (const auto& [x, y] : points)
            polyline->addVertexAt(k++, AcGePoint2d(kLandX + x, kLandY + y));
        OnLandLayer(polyline);
    }
    void LandLine(double x1, double y1, double x2, double y2) { OnLandLayer(new AcDbLine(P(x1, y1), P(x2, y2))); }
    // The usual land lines: y = +10 with a vertex at 20, y = −15.
    void BothSides() {
        LandPolyline({{0, 10}, {20, 10}, {100, 10}});
        LandLine(0, -15, 100, -15);
    }
    // The extraction through the dialog's button, every land line picked; the
    // records when it succeeded.
    bool Extract(ZdmjStakeArray& records, bool refused = false) {
        Script(refused ? step::Lines({step::Click(CZdmjbDlg::IDC_EXTRACT), L"ALL", L"", L"ok", L"cancel"})
                       : step::Lines({step::Check(CZdmjbDlg::IDC_FROM_DRAWING), step::Click(CZdmjbDlg::IDC_EXTRACT),
                                      L"ALL", L"", L"ok"}));
        CZdmjbDlg dialog;
        const INT_PTR answer = dialog.DoModal();
        int kind = 0;
        int rewrite = 0;
        dialog.GetDlgData(kind, rewrite, records);
        return answer == IDOK;
    }
    static std::vector<double> Stakes(const ZdmjStakeArray& records) {
        std::vector<double> stakes;
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            stakes.push_back(records[i].m_dStake);
        return stakes;
    }
};

TEST_F(LandLinesTest, WidthsAndAreasOfBothSides) {
    BothSides();
    ZdmjStakeArray records;
    ASSERT_TRUE(Extract(records));
    // The land lines' vertices (0, 20, 100), the road's ends and its stakes
    // every 50.
    EXPECT_EQ(Stakes(records), (std::vector<double>{0, 20, 50, 100}));
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        EXPECT_NEAR(records[i].m_dLeftWidth, 10, 1e-6) << i;
        EXPECT_NEAR(records[i].m_dRightWidth, 15, 1e-6) << i;
    }
    EXPECT_EQ(records[0].m_dArea, 0);
    EXPECT_NEAR(records[1].m_dArea, 500, 1e-6);
    EXPECT_NEAR(records[1].m_leftPt.y, kLandY + 10, 1e-6);
    EXPECT_NEAR(records[1].m_rightPt.y, kLandY - 15, 1e-6);
}

TEST_F(LandLinesTest, APieceCrossingTheCentreLineIsLeftOut) {
    BothSides();
    LandLine(50, -20, 50, 20);
    ZdmjStakeArray records;
    ASSERT_TRUE(Extract(records));
    EXPECT_EQ(records.GetSize(), 4);
}

TEST_F(LandLinesTest, ASideInPiecesThatDoNotJoinIsRefused) {
    LandLine(0, 10, 40, 10);
    LandLine(60, 10, 100, 10);
    LandLine(0, -15, 100, -15);
    ZdmjStakeArray records;
    EXPECT_FALSE(Extract(records, true));
    EXPECT_TRUE(records.IsEmpty());
    EXPECT_TRUE(Shown(L"征地线实体必须首尾相连,请重新定义征地线!"));
}

TEST_F(LandLinesTest, OneSideOnlyIsRefused) {
    LandLine(0, 10, 100, 10);
    ZdmjStakeArray records;
    EXPECT_FALSE(Extract(records, true));
    EXPECT_TRUE(Shown(L"请同时选中道路左右两侧的征地线实体!"));
}

TEST_F(LandLinesTest, AStakeListFileReplacesTheRoadsStakesAndStakesBeyondTheRoadAreSkipped) {
    BothSides();
    suitetest::WriteText(L"T:\\Prj\\K1.sl", L"10\r\n30\r\n30.05\r\nnot a stake\r\n150\r\n");
    ZdmjStakeArray records;
    ASSERT_TRUE(Extract(records));
    // No stake every 50 and none at 150 (which the road would clamp to 100).
    EXPECT_EQ(Stakes(records), (std::vector<double>{0, 10, 20, 30, 100}));
}

TEST_F(LandLinesTest, SortedStakesCloserThanTheToleranceAreOne) {
    const struct {
        std::vector<double> in;
        std::vector<double> out;
    } rows[] = {
        {{0, 0.05, 20}, {0, 20}},
        {{20, 0, 0.05}, {0, 20}},
        {{50, 10, 30, 10.2}, {10, 10.2, 30, 50}},
    };
    for (const auto& row : rows) {
        CArray<double, double> stakes;
        for (double stake : row.in)
            stakes.Add(stake);
        CZdmjbDlg::SortUniqueStakes(stakes, 0.1);
        std::vector<double> out;
        for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
            out.push_back(stakes[i]);
        EXPECT_EQ(out, row.out);
    }
}

} // namespace
