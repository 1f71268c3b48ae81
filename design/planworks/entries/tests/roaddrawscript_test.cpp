// hzdl in a console host session on a DXF drawing: the script confirms the
// road drawing dialog and answers the element prompts (a step back at the
// start point, a survey point, a corner between two reference lines, an
// arc dragged through the jig and an arc escaped); the drawing it saves as
// DXF is read back.
#include "plantest.h"

#include "planworks/boards/roadsettings.h"

#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ge/getol.h"

#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::P;

class RoadDrawScriptTest : public plantest::PlanTest {
protected:
    // Whether `db` has a line on "AXIS" joining the two points (either way).
    bool AxisLine(AcDbDatabase* db, const AcGePoint3d& a, const AcGePoint3d& b) const {
        bool found = false;
        suitetest::ForEachEntity<AcDbLine>(db, [&](const AcDbLine& line) {
            if (line.layer().CompareNoCase(L"AXIS") != 0) return;
            const AcGePoint3d s = line.startPoint(), e = line.endPoint();
            if ((s.distanceTo(a) < m_tol && e.distanceTo(b) < m_tol) || (s.distanceTo(b) < m_tol && e.distanceTo(a) < m_tol))
                found = true;
        });
        return found;
    }
    const double m_tol = ge::pointTol(AcGeContext::gTol, plantest::kN);
};

TEST_F(RoadDrawScriptTest, TheConsoleHostDrawsEachKindOfElementOnADxfDrawing) {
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
    EXPECT_TRUE(AxisLine(&drawn, P(0, 0), P(100, 0))) << "the start point kept after the step back";
    EXPECT_TRUE(AxisLine(&drawn, P(0, -100), AcGePoint3d(500, 3000, 0))) << "no relation stored";
    EXPECT_TRUE(AxisLine(&drawn, P(200, 500), P(7, 305))) << "7 from the upright line, 5 above the other";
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
