// A width change along the centre line: the stakes by positioning mode in
// the road's broken-chain notation, the checks at OK and the edge drawn.
#include "facilitytest.h"
#include "plantest.h"

#include "planworks/facilities/centrewidth.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using plantest::P;
namespace step = suitetest::step;
using CentreDlg = planworks::CDLLFBKCenterDlg;

constexpr double kCentreWidthTestTol = 1e-3;

class CentreWidthTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"Road-1", L"XRoad"}) // "Axis" is there
            AddLayer(layer);
        m_axis = StakedAxis(P(0, 0), P(300, 0), 0, 300);
    }
    // The dialog on the road run by the steps, as dl_centerlfbk shows it.
    void Run(CentreDlg& dialog, const std::wstring& steps) {
        dialog.m_centreLine = m_axis;
        dialog.m_stakeCode = L"K";
        for (const wchar_t* layer : {L"AXIS", L"Road", L"Road-1", L"XRoad"})
            dialog.m_layers.Add(layer);
        Script(steps);
        dialog.DoModal();
    }
    std::vector<std::vector<AcGePoint2d>> Edges() {
        std::vector<std::vector<AcGePoint2d>> edges;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            std::vector<AcGePoint2d> points;
            for (unsigned int i = 0; i < line.numVerts(); ++i) {
                AcGePoint2d p;
                line.getPointAt(i, p);
                points.push_back(p);
            }
            edges.push_back(points);
        });
        return edges;
    }
    AcDbObjectId m_axis;
};

TEST_F(CentreWidthTest, StartAndLengthGiveTheEndInBrokenChainNotation) {
    suitetest::WriteText(L"T:\\Prj\\K.dl", L"VORL80\r\n120 130\r\n");
    CentreDlg dialog;
    Run(dialog, step::Lines({step::Choose(CentreDlg::IDC_POSITIONING, 1),
                             step::Set(CentreDlg::IDC_START_STAKE, L"100"),
                             step::Set(CentreDlg::IDC_LENGTH, L"50"), L"key tab", L"cancel"}));
    EXPECT_EQ(std::wstring(dialog.m_strEndZH), L"b160") << "continuous 150 lies past the break 120 = 130";
    CentreDlg plain;
    std::filesystem::remove(suitetest::Native(L"T:\\Prj\\K.dl"));
    Run(plain, step::Lines({step::Choose(CentreDlg::IDC_POSITIONING, 1),
                            step::Set(CentreDlg::IDC_START_STAKE, L"100"),
                            step::Set(CentreDlg::IDC_LENGTH, L"50"), L"key tab", L"cancel"}));
    EXPECT_EQ(std::wstring(plain.m_strEndZH), L"150");
}

TEST_F(CentreWidthTest, WithABrokenChainTheLengthIsTheContinuousDifference) {
    suitetest::WriteText(L"T:\\Prj\\K.dl", L"VORL80\r\n120 130\r\n");
    CentreDlg dialog;
    Run(dialog, step::Lines({step::Choose(CentreDlg::IDC_POSITIONING, 0),
                             step::Set(CentreDlg::IDC_START_STAKE, L"100"),
                             step::Set(CentreDlg::IDC_END_STAKE, L"b160"),
                             step::Choose(CentreDlg::IDC_LAYER, L"XRoad"), L"ok"}));
    EXPECT_NEAR(dialog.m_dZHRange, 50, kCentreWidthTestTol);
    const auto edges = Edges();
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_NEAR(edges[0].front().x - plantest::kE, 100, kCentreWidthTestTol);
    EXPECT_NEAR(edges[0].back().x - plantest::kE, 150, kCentreWidthTestTol);
}

TEST_F(CentreWidthTest, StakesThatAreNoRangeOrLeaveTheRoadAreRefused) {
    struct Row {
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* parts;
        const wchar_t* message;
    };
    for (const Row row : {Row{L"100", L"100.0004", L"100", L"起始桩号应小于终止桩号!"},
                          Row{L"100", L"90", L"100", L"起始桩号应小于终止桩号!"},
                          Row{L"-5", L"50", L"100", L"起始桩号超出道路桩号范围!"},
                          Row{L"250", L"301", L"100", L"终止桩号超出道路桩号范围!"},
                          Row{L"100", L"100.5", L"1000", L"等分间距太小,请增大桩号范围或减小等分份数!"}}) {
        CentreDlg dialog;
        Run(dialog, step::Lines({step::Set(CentreDlg::IDC_START_STAKE, row.start),
                                 step::Set(CentreDlg::IDC_END_STAKE, row.end),
                                 step::Set(CentreDlg::IDC_PARTS, row.parts), L"ok", L"ok", L"cancel"}));
        EXPECT_NE(plantest::LastMessageBox().find(row.message), std::wstring::npos)
            << row.start << " " << row.end;
        EXPECT_TRUE(Edges().empty());
    }
}

TEST_F(CentreWidthTest, EqualWidthsDrawAParallelEdgeOnTheChosenSide) {
    struct Row {
        const wchar_t* transition;
        int side;
    };
    for (const Row row : {Row{L"线性", CentreDlg::IDC_LEFT}, Row{L"高次抛物线", CentreDlg::IDC_LEFT},
                          Row{L"高次抛物线", CentreDlg::IDC_RIGHT}}) {
        CentreDlg dialog;
        Run(dialog,
            step::Lines(
                {step::Set(CentreDlg::IDC_START_STAKE, L"40"), step::Set(CentreDlg::IDC_END_STAKE, L"90"),
                 step::Set(CentreDlg::IDC_START_WIDTH, L"7.5"), step::Set(CentreDlg::IDC_END_WIDTH, L"7.5"),
                 step::Set(CentreDlg::IDC_PARTS, L"10"),
                 step::Choose(CentreDlg::IDC_TRANSITION, row.transition), step::Click(row.side), L"ok"}));
        const auto edges = Edges();
        ASSERT_EQ(edges.size(), 1u) << row.transition;
        EXPECT_EQ(edges[0].size(), 11u);
        const double offset = row.side == CentreDlg::IDC_LEFT ? 7.5 : -7.5;
        for (const AcGePoint2d& p : edges[0])
            EXPECT_NEAR(p.y - plantest::kN, offset, kCentreWidthTestTol) << row.transition;
        for (const AcDbObjectId id : suitetest::EntitiesOf<AcDbPolyline>(Db()))
            ASSERT_EQ(Tarvel::eraseEntity(id), Acad::eOk);
    }
}

TEST_F(CentreWidthTest, TheFunctionShowsTheDialogAgainAfterEachEdgeAndKeepsTheValues) {
    Script(
        step::Lines({facilitytest::PickByHandle(m_axis), step::Set(CentreDlg::IDC_START_STAKE, L"10"),
                     step::Set(CentreDlg::IDC_END_STAKE, L"30"), step::Choose(CentreDlg::IDC_LAYER, L"XRoad"),
                     L"ok", step::Set(CentreDlg::IDC_START_STAKE, L"50"),
                     step::Set(CentreDlg::IDC_END_STAKE, L"80"), L"ok", L"cancel"}));
    planworks::CentreWidthChangeFn();
    const auto edges = Edges();
    ASSERT_EQ(edges.size(), 2u);
    CentreDlg again;
    Run(again, L"cancel");
    EXPECT_EQ(std::wstring(again.m_strStartZH), L"50");
    EXPECT_EQ(std::wstring(again.m_strEndZH), L"80");
    EXPECT_EQ(again.m_nLayer, 3);
}

} // namespace
