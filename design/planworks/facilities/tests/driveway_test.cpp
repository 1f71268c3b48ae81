// Driveway openings: the fit between the edges, the outer edge opened, the
// side lines and the rounded corners on a line or a polyline inner edge.
#include "plantest.h"

#include "planworks/facilities/driveway.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbdim.h"
#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using CrkDlg = planworks::CDrawCRKDlg;

constexpr double kDrivewayTestTol = 1e-6;

class DrivewayTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"Road");
        AddLayer(L"PP-COM");
    }
    // The inner edge at y 0 (a line, or a light polyline) and the outer one
    // at the spacing, both from x 0 to 100.
    void Edges(double spacing, bool polyline = false) {
        if (polyline) {
            auto* edge = new AcDbPolyline();
            edge->addVertexAt(0, AcGePoint2d(plantest::kE, plantest::kN));
            edge->addVertexAt(1, AcGePoint2d(plantest::kE + 100, plantest::kN));
            edge->setLayer(L"Road");
            AcDbObjectId id;
            ASSERT_EQ(DL::postToDatabase(edge, true, id), Acad::eOk);
        } else {
            Line(P(0, 0), P(100, 0), L"Road");
        }
        Line(P(0, spacing), P(100, spacing), L"Road");
        m_spacing = spacing;
    }
    // planworks_crk with the dialog's values, the edges picked away from the
    // opening and the centre picked at x above the outer edge.
    void Open(const wchar_t* width, const wchar_t* radius, double x, std::vector<std::wstring> more = {},
              bool refused = false) {
        std::wstring script =
            step::Lines({step::Set(CrkDlg::IDC_WIDTH, width), step::Set(CrkDlg::IDC_RADIUS, radius)});
        for (const std::wstring& s : more)
            script += L"\n" + s;
        script += L"\n" + step::Lines({step::Click(CrkDlg::IDC_CONFIRM), At(95, 0), At(95, m_spacing),
                                       At(x, m_spacing + 1)});
        Script(script + (refused ? L"\nok" : L"")); // the refusal's message box
        planworks::DrivewayOpeningFn();
    }
    static size_t MessageBoxes() {
        const auto lines = platform::Interaction::Instance().Transcript();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::wstring& line) {
            return line.rfind(L"[msgbox", 0) == 0;
        }));
    }
    size_t Arcs() { return suitetest::EntitiesOf<AcDbArc>(Db()).size(); }
    double m_spacing = 6;
};

TEST_F(DrivewayTest, AnOpeningOnALineInnerEdgeRoundsBothCornersAndDimensionsTheWidth) {
    Edges(6);
    Open(L"10", L"5", 50);
    EXPECT_EQ(Arcs(), 2u);
    std::vector<double> radii;
    suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& arc) { radii.push_back(arc.radius()); });
    for (const double r : radii)
        EXPECT_NEAR(r, 5, kDrivewayTestTol);
    std::vector<double> outerEnds;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (std::fabs(line.startPoint().y - plantest::kN - 6) < kDrivewayTestTol &&
            std::fabs(line.endPoint().y - plantest::kN - 6) < kDrivewayTestTol)
            outerEnds.push_back(std::min(line.startPoint().x, line.endPoint().x) - plantest::kE);
    });
    ASSERT_EQ(outerEnds.size(), 2u) << "the outer edge opened";
    std::sort(outerEnds.begin(), outerEnds.end());
    EXPECT_NEAR(outerEnds[1], 55, kDrivewayTestTol);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbAlignedDimension>(Db()).size(), 1u);
}

TEST_F(DrivewayTest, EachCornerArcGetsARadiusDimensionFromItsCentre) {
    Edges(6);
    Open(L"10", L"5", 50);
    std::vector<AcGePoint3d> centres;
    suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& arc) { centres.push_back(arc.center()); });
    ASSERT_EQ(centres.size(), 2u);
    std::vector<AcGePoint3d> dimCentres;
    suitetest::ForEachEntity<AcDbRadialDimension>(Db(), [&](const AcDbRadialDimension& dim) {
        dimCentres.push_back(dim.center());
        EXPECT_EQ(std::wstring(dim.dimensionText().kwszPtr()), L"R5");
        EXPECT_EQ(std::wstring(dim.layer().GetString()), L"PP-COM");
    });
    ASSERT_EQ(dimCentres.size(), 2u);
    for (const AcGePoint3d& centre : centres)
        EXPECT_TRUE(centre.isEqualTo(dimCentres[0]) || centre.isEqualTo(dimCentres[1]));
}

TEST_F(DrivewayTest, WithoutTheRadiusFlagNoRadiusDimensionIsDrawn) {
    Edges(6);
    Open(L"10", L"5", 50, {step::Uncheck(CrkDlg::IDC_DIM_RADII)});
    EXPECT_EQ(Arcs(), 2u);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbRadialDimension>(Db()).empty());
}

// The road library rounds a polyline inner edge's corners without the
// drafting module, as the host does a line's.
TEST_F(DrivewayTest, APolylineInnerEdgeIsRoundedByTheRoadLibrary) {
    Edges(6, true);
    Open(L"10", L"5", 50);
    EXPECT_EQ(Arcs(), 2u);
    suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& arc) { EXPECT_NEAR(arc.radius(), 5, kDrivewayTestTol); });
    EXPECT_EQ(suitetest::CommandLineText().find(L"出入口倒圆角失败!"), std::wstring::npos);
}

TEST_F(DrivewayTest, TheFitIsTestedAgainstTheSpacingAndTheRoomAlongTheEdges) {
    struct Row {
        double spacing;
        const wchar_t* radius;
        double x;
        int arcs; // -1: the fit only
        const wchar_t* message;
    };
    const Row rows[] = {
        {6, L"6", 50, -1, nullptr}, // the spacing exactly R
        {6, L"6.01", 50, 0, L"两边线间距小于半径6.010不能进行出入口设置!"},
        {6, L"5", 10, 0, L"出入口宽度+半径，应该小于最大宽度10.000"}, // W/2 + R equal to the room
        {6, L"5", 10.5, 2, nullptr},
        {6, L"5", 130, 0, L"出入口宽度+半径，应该小于最大宽度0.000"}, // the centre beyond the end
    };
    for (const Row& row : rows) {
        for (const AcDbObjectId id : suitetest::EntitiesOf<AcDbEntity>(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        Edges(row.spacing);
        const size_t boxes = MessageBoxes();
        Open(L"10", row.radius, row.x, {}, row.message != nullptr);
        if (row.arcs >= 0) {
            EXPECT_EQ(Arcs(), static_cast<size_t>(row.arcs)) << row.radius << " at " << row.x;
        }
        if (row.message == nullptr) {
            EXPECT_EQ(MessageBoxes(), boxes) << row.radius << " at " << row.x;
        }
        if (row.message != nullptr) {
            EXPECT_NE(plantest::LastMessageBox().find(row.message), std::wstring::npos)
                << row.radius << " at " << row.x;
        }
    }
}

TEST_F(DrivewayTest, WithBothFlagsOffNoDimensionIsDrawnAndTheValuesAreKept) {
    Edges(6);
    Open(L"8", L"4", 50, {step::Uncheck(CrkDlg::IDC_DIM_WIDTH), step::Uncheck(CrkDlg::IDC_DIM_RADII)});
    EXPECT_EQ(Arcs(), 2u);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbAlignedDimension>(Db()).empty());
    CrkDlg again;
    Script(L"cancel");
    again.DoModal();
    EXPECT_DOUBLE_EQ(again.m_dWidth, 8);
    EXPECT_DOUBLE_EQ(again.m_dRadius, 4);
    EXPECT_FALSE(again.m_bDimWidth);
}

} // namespace
