// The road creation and editing commands: the designer without a road, a
// refused line-to-road leaving the lines as they were, and the network
// commands' refusals keeping the system variables.
#include "planworks/entries/roadedits.h"

#include "plantest.h"

#include "drafting/cadvar.h"

#include "db/dbents.h"

#include <string>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;

class RoadEditTest : public plantest::PlanTest {
protected:
    static std::wstring RoadEditAt(double x, double y) {
        return std::to_wstring(kE + x) + L"," + std::to_wstring(kN + y);
    }
    static std::wstring LayerOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return std::wstring(CString(entity->layer()).GetString());
    }
    static int ColourOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return entity->colorIndex();
    }
};

TEST_F(RoadEditTest, TheDesignerWithoutARoadGivesNilWhenCancelled) {
    m_expectDry = true; // the designer closes itself without the board templates of an installation
    EXPECT_EQ(planworks::StandardSectionFn(), RTNORM);
    bool opened = false;
    for (const auto& line : platform::Interaction::Instance().Transcript())
        opened = opened || line.rfind(L"[dialog 1006]", 0) == 0;
    EXPECT_TRUE(opened);
}

TEST_F(RoadEditTest, LinesRefusedForARoadKeepTheirColoursAndLayersAndCmdechoEndsOne) {
    AddLayer(L"LINES");
    const AcDbObjectId a = Line(P(0, 0), P(100, 0), L"LINES");
    const AcDbObjectId b = Line(P(100, 0), P(200, 50), L"LINES");
    KV::SetCADVar(L"BLIPMODE", 1);
    KV::SetCADVar(L"CMDECHO", 0);
    Script(RoadEditAt(50, 0) + L"\nall\n\nN\n");
    planworks::LinesToRoadFn();
    for (const AcDbObjectId& id : {a, b}) {
        EXPECT_EQ(LayerOf(id), L"LINES");
        EXPECT_EQ(ColourOf(id), 256);
    }
    EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1);
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

TEST_F(RoadEditTest, LinesToRoadCancelledInItsDialogTakesTheLinesBackOffTheAxis) {
    m_expectDry = true;
    InstallBkTemplates();
    AddLayer(L"LINES");
    const AcDbObjectId a = Line(P(0, 0), P(100, 0), L"LINES");
    const AcDbObjectId b = Line(P(100, 0), P(200, 50), L"LINES");
    Script(RoadEditAt(50, 0) + L"\nall\n\nY\ncancel\n");
    planworks::LinesToRoadFn();
    bool opened = false;
    for (const auto& line : platform::Interaction::Instance().Transcript())
        opened = opened || line.rfind(L"[dialog 1096]", 0) == 0;
    EXPECT_TRUE(opened);
    for (const AcDbObjectId& id : {a, b}) {
        EXPECT_EQ(LayerOf(id), L"LINES");
        EXPECT_EQ(ColourOf(id), 256);
    }
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

TEST_F(RoadEditTest, ANetworkWithASampleThatIsNoCurveEnds) {
    auto* text = new AcDbText(P(0, 0), L"路名");
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(text, true, id), Acad::eOk);
    wchar_t handle[32] = {};
    id.handle().getIntoAsciiBuffer(handle, 32);
    Script(std::wstring(L"handle ") + handle);
    planworks::NetworkToRoadsFn();
    EXPECT_NE(suitetest::CommandLineText().find(L"\n选择的曲线错误,重新选择!"), std::wstring::npos);
}

TEST_F(RoadEditTest, ACancelledCrossingSelectionKeepsTheSystemVariables) {
    KV::SetCADVar(L"OSMODE", 37);
    Script(L"<esc>");
    planworks::NetworkCrossingsFn();
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
}

} // namespace
