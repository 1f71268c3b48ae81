// The road drawn while its centre line is picked, through scripted answers:
// a plain element made a road, a step back at the start point, survey
// coordinates, two lines moved by distances, an arc dragged through the
// jig and a cancelled arc; and the same through hzdl in the console host.
#include "plantest.h"

#include "planworks/boards/roadsettings.h"
#include "planworks/entries/roaddraw.h"
#include "planworks/linetoroad/planviewfiles.h"

#include "testkit/entities.h"

#include "base/codepage.h"

#include "db/dbents.h"
#include "ge/getol.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::kE;
using plantest::kN;
using plantest::P;

std::wstring Pick(double x, double y) {
    return std::to_wstring(kE + x) + L"," + std::to_wstring(kN + y) + L"\n";
}

class RoadDrawTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        m_dialog.m_segments.Add(plantest::LaneLayout(0, 0, 7.5));
        m_dialog.m_strRoadName = L"中山路";
    }
    // Whether a line on the layer (any case) joins the two points, in the
    // drawing or in `db`.
    bool LineOn(const wchar_t* layer, const AcGePoint3d& a, const AcGePoint3d& b, AcDbDatabase* db = nullptr) {
        bool found = false;
        suitetest::ForEachEntity<AcDbLine>(db != nullptr ? db : Db(), [&](const AcDbLine& line) {
            if (line.layer().CompareNoCase(layer) != 0) return;
            if (line.startPoint().distanceTo(a) < m_tol && line.endPoint().distanceTo(b) < m_tol) found = true;
        });
        return found;
    }
    bool AxisEither(AcDbDatabase* db, const AcGePoint3d& a, const AcGePoint3d& b) {
        return LineOn(L"AXIS", a, b, db) || LineOn(L"AXIS", b, a, db);
    }
    size_t OnLayer(const wchar_t* layer) {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer)).size();
    }
    CPlanviewFiles m_dialog;
    const double m_tol = ge::pointTol(AcGeContext::gTol, kN);
};

TEST_F(RoadDrawTest, APickedElementIsMadeARoadAtOnce) {
    Script(Pick(0, 0) + Pick(100, 0) + L"\n");
    DrawPlanInteractive(m_dialog, RoadPub::kMainRoad);
    EXPECT_TRUE(LineOn(L"AXIS", P(0, 0), P(100, 0)));
    EXPECT_TRUE(LineOn(L"Road", P(0, 7.5), P(100, 7.5)) || LineOn(L"Road", P(100, 7.5), P(0, 7.5)))
        << "its lane edge";
}

TEST_F(RoadDrawTest, AStepBackAtTheStartPointKeepsIt) {
    Script(Pick(0, 0) + L"U\n" + Pick(100, 0) + L"\n");
    DrawPlanInteractive(m_dialog, RoadPub::kMainRoad);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n             *************已全部回退!!!***********"),
              std::wstring::npos);
    EXPECT_TRUE(LineOn(L"AXIS", P(0, 0), P(100, 0))) << "the next element starts at the start point";
}

TEST_F(RoadDrawTest, ASurveyPointIsTakenThroughTheCoordinateRelation) {
    Script(Pick(0, 0) + L"R\n500\n3000\n\n");
    DrawPlanInteractive(m_dialog, RoadPub::kMainRoad);
    EXPECT_TRUE(LineOn(L"AXIS", P(0, 0), AcGePoint3d(500, 3000, 0))) << "no relation: (northing, easting) exchanged";
}

TEST_F(RoadDrawTest, TwoPerpendicularLinesGiveTheCornerAtTheirDistancesOnThePicksSide) {
    Line(P(0, 0), P(100, 0));
    Line(P(0, 0), P(0, 100));
    Script(Pick(200, 200) + L"X\n" + Pick(50, 0) + L"5\n" + Pick(0, 50) + L"7\n\n");
    DrawPlanInteractive(m_dialog, RoadPub::kMainRoad);
    EXPECT_TRUE(LineOn(L"AXIS", P(200, 200), P(7, 5)));
}

TEST_F(RoadDrawTest, ParallelReferenceLinesEndTheCommand) {
    Line(P(0, 0), P(100, 0));
    Line(P(0, 20), P(100, 20));
    Script(Pick(200, 200) + L"X\n" + Pick(50, 0) + L"5\n" + Pick(50, 20) + L"7\n");
    DrawPlanInteractive(m_dialog, RoadPub::kMainRoad);
    EXPECT_EQ(OnLayer(L"AXIS"), 0u);
}

TEST_F(RoadDrawTest, AnArcIsDraggedThroughTheJigAndACancelledOneAddsNothing) {
    Script(Pick(0, 0) + L"A\n" + Pick(100, 100) + Pick(200, 0) + L"\n");
    DrawPlanInteractive(m_dialog, RoadPub::kMainRoad);
    const auto axis = suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"AXIS"));
    ASSERT_EQ(axis.size(), 1u);
    AcDbObjectPointer<AcDbArc> arc(axis.front(), AcDb::kForRead);
    ASSERT_EQ(arc.openStatus(), Acad::eOk);
    EXPECT_LT(arc->center().distanceTo(P(100, 0)), m_tol);
    EXPECT_NEAR(arc->radius(), 100, m_tol);
    arc.close();
    EXPECT_GT(suitetest::EntitiesOf<AcDbArc>(Db()).size(), 1u) << "its edges";

    const size_t before = suitetest::Entities(Db()).size();
    Script(Pick(0, -300) + L"A\n<ESC>\n");
    DrawPlanInteractive(m_dialog, RoadPub::kMainRoad);
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
}

// With turning processing on, the second element's corner with the first
// is rounded with the radius asked (the circle mark's prompt), centre line
// and edges alike.
TEST_F(RoadDrawTest, TurningProcessingRoundsTheCornerWithTheEarlierElement) {
    m_dialog.m_bTurning = TRUE;
    Script(Pick(0, 0) + Pick(100, 0) + Pick(100, 100) + L"30\n\n");
    DrawPlanInteractive(m_dialog, RoadPub::kMainRoad);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n 尖角Z,输入标记处道路转弯半径(米),(最小15.500 最大"),
              std::wstring::npos)
        << "5 beyond the sidewalk edge at 10.5";
    std::vector<double> radii;
    suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& arc) { radii.push_back(std::round(arc.radius() * 1000) / 1000); });
    std::sort(radii.begin(), radii.end());
    EXPECT_EQ(radii, (std::vector<double>{19.5, 22.5, 30, 37.5, 40.5}));
}

// An element ending short of another road's centre line is brought onto
// it, and the next element starts there; that one runs along the other road,
// whose crossing at its start leaves its end where it is.
TEST_F(RoadDrawTest, AnElementEndingNearAnotherRoadsCentreLineEndsOnIt) {
    Line(P(100, -60), P(100, 60), L"AXIS");
    Script(Pick(0, 0) + Pick(95, 0) + Pick(95, -40) + L"\n");
    DrawPlanInteractive(m_dialog, RoadPub::kMainRoad);
    EXPECT_TRUE(LineOn(L"AXIS", P(0, 0), P(100, 0)));
    EXPECT_TRUE(LineOn(L"AXIS", P(100, 0), P(95, -40)));
}

// hzdl in a console host session on a DXF drawing: the script confirms the
// road drawing dialog and answers the element prompts; the drawing it saves
// as DXF is read back.
TEST_F(RoadDrawTest, TheConsoleHostDrawsEachKindOfElementOnADxfDrawing) {
    InstallBkTemplates();
    // The last road drawn: one 7.5 m lane each side.
    HzdlSettings settings;
    settings.m_strRoadName = L"新路";
    settings.m_layout = plantest::LaneLayout(0, 0, 7.5);
    ASSERT_TRUE(WriteHzdlFile(HzdlFilePath(), settings));
    // The fixture: a staked road "K1" far off and two perpendicular
    // reference lines for the corner.
    const AcDbObjectId staked = StakedAxis(P(0, 2000), P(300, 2000), 0, 300, L"K1");
    ASSERT_TRUE(staked.isValid());
    Line(P(0, 300), P(100, 300));
    Line(P(0, 300), P(0, 400));
    const std::wstring fixture = (m_root / "roads.dxf").wstring();
    ASSERT_EQ(Db()->dxfOut(fixture.c_str()), Acad::eOk);

    // Each element drawn by one run of the dialog: confirmed, the prompts
    // answered, Enter ends the drawing and the dialog shown again is
    // cancelled.
    auto run = [](const std::wstring& answers) {
        return L"(hzdl)\nclick IDOK\n" + answers + L"\ncancel\n";
    };
    const std::wstring script =
        L"OPEN roads.dxf\n" +
        run(At(0, 0) + L"\nU\n" + At(100, 0) + L"\n") +            // a step back at the start point
        run(At(0, -100) + L"\nR\n500\n3000\n") +                    // easting 500, northing 3000
        run(At(200, 500) + L"\nX\n" + At(50, 300) + L"\n5\n" + At(0, 350) + L"\n7\n") +
        run(At(0, -600) + L"\nA\n" + At(100, -500) + L"\n" + At(200, -600) + L"\n") +
        run(At(0, -900) + L"\nA\n<ESC>") +                          // nothing drawn
        L"(command \"saveas\" \"drawn.dxf\")\nQUIT\n";
    suitetest::CommandLineText();
    const suitetest::HostRun host = suitetest::RunHostScript(script, {L"planworks"}, m_root);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(host.status, 0);
    for (const auto& failure : host.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    EXPECT_NE(printed.find(L"\n             *************已全部回退!!!***********"), std::wstring::npos)
        << platform::WideToUtf8(printed);

    AcDbDatabase drawn(false, true);
    ASSERT_EQ(drawn.dxfIn((m_root / "drawn.dxf").wstring().c_str()), Acad::eOk);
    EXPECT_TRUE(AxisEither(&drawn, P(0, 0), P(100, 0))) << "the start point kept after the step back";
    EXPECT_TRUE(AxisEither(&drawn, P(0, -100), AcGePoint3d(500, 3000, 0))) << "no relation stored";
    EXPECT_TRUE(AxisEither(&drawn, P(200, 500), P(7, 305))) << "7 from the upright line, 5 above the other";
    std::vector<AcDbObjectId> arcs;
    for (AcDbObjectId id : suitetest::EntitiesOf<AcDbArc>(&drawn)) {
        AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
        if (arc.openStatus() == Acad::eOk && arc->layer().CompareNoCase(L"AXIS") == 0) arcs.push_back(id);
    }
    ASSERT_EQ(arcs.size(), 1u) << "the escaped arc adds none";
    AcDbObjectPointer<AcDbArc> arc(arcs.front(), AcDb::kForRead);
    ASSERT_EQ(arc.openStatus(), Acad::eOk);
    EXPECT_LT(arc->center().distanceTo(P(100, -600)), m_tol);
    EXPECT_NEAR(arc->radius(), 100, m_tol);
    arc.close();
    size_t axisOnFarRoad = 0;
    for (AcDbObjectId id : suitetest::Entities(&drawn, suitetest::EntityFilter().Layer(L"AXIS"))) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        AcDbExtents box;
        if (entity.openStatus() == Acad::eOk && entity->getGeomExtents(box) == Acad::eOk &&
            box.minPoint().y > plantest::kN + 1000)
            ++axisOnFarRoad;
    }
    EXPECT_EQ(axisOnFarRoad, 1u) << "the staked road is left as it was";
}

} // namespace
