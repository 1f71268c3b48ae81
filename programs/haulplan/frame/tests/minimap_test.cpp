// The overview map: fitting the scene's allocation items, repainting on the
// 16 ms timer with the context that is current (and putting it back), and
// the refusal without a device context.
#include "frametest.h"
#include "haultest.h"

#include "haulplan/model/allocdrawables.h"

#include "gl/recorder.h"
#include "ui/driver.h"
#include "win/window.h"

#include <algorithm>

namespace frametest {
namespace {

class MiniMapTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(window.ready);
    }
    // A cut at survey stakes with a fill beside it, and a structure line.
    void AddItems(CDbDatabase& into, double start, double end) {
        auto* cut = new CDbAllocationDig;
        cut->SetRecord(haultest::Segment(start, (start + end) / 2, 100, 0));
        into.AddToEntitySpace(cut);
        auto* fill = new CDbAllocationFill;
        fill->SetRecord(haultest::Segment((start + end) / 2, end, 0, 80));
        into.AddToEntitySpace(fill);
    }
    haultest::GlWindow window;
};

bool Translated(const platform::gl::Frame& frame, const std::string& call) {
    return std::any_of(frame.calls.begin(), frame.calls.end(),
                       [&](const platform::gl::RecordedCall& c) { return c.text == call; });
}

// Items from 100 to 900 give centre 500 and half width 400; a null scene
// keeps the view and draws nothing; a scene without allocation items keeps
// the view it had.
TEST_F(MiniMapTest, TheMapFitsTheAllocationItemsAndKeepsItsViewOtherwise) {
    CAllocationMiniMapWnd map;
    EXPECT_EQ(map.GetHalfWidth(), 400);
    EXPECT_EQ(map.GetCentreX(), 0);
    CDbDatabase scene;
    AddItems(scene, 100, 900);
    scene.AddToEntitySpace(new CDbLine(CGePoint3d(0, 0, 0), CGePoint3d(5000, 0, 0))); // not an item
    map.SetDatabase(&scene);
    EXPECT_EQ(map.GetCentreX(), 500);
    EXPECT_EQ(map.GetHalfWidth(), 400);
    EXPECT_EQ(map.GetLeftEnd(), 100);
    EXPECT_EQ(map.GetRightEnd(), 900);

    CDbDatabase survey;
    AddItems(survey, 500000, 501000);
    CDbDatabase plain;
    plain.AddToEntitySpace(new CDbLine(CGePoint3d(0, 0, 0), CGePoint3d(10, 0, 0)));
    CDbDatabase empty;
    struct Case {
        const char* what;
        CDbDatabase* scene;
        float centre, half;
    };
    for (const Case& c : {Case{"survey stakes", &survey, 500500, 500}, Case{"null scene", nullptr, 500500, 500},
                          Case{"only lines", &plain, 500500, 500}, Case{"empty scene", &empty, 500500, 500},
                          Case{"back to the first", &scene, 500, 400}}) {
        map.SetDatabase(c.scene);
        EXPECT_EQ(map.GetDatabase(), c.scene) << c.what;
        EXPECT_EQ(map.GetCentreX(), c.centre) << c.what;
        EXPECT_EQ(map.GetHalfWidth(), c.half) << c.what;
    }
}

// The frame's pane shows the map; every 16 ms of the test clock it paints
// the scene with the context current at the time, moved by its centre, and
// puts that context back; a click changes nothing.
TEST_F(MiniMapTest, TheTimerRepaintsWithTheCurrentContextAndPutsItBack) {
    CMainFrame* frame = app.NewFrame();
    ASSERT_NE(frame, nullptr);
    CAllocationMiniMapWnd* map = frame->GetMiniMap();
    ASSERT_NE(map, nullptr);
    CDbDatabase scene;
    AddItems(scene, 100, 900);
    frame->SetMiniMapScene(&scene);
    EXPECT_EQ(map->GetCentreX(), 500);

    // The view's context is the one current when the timer fires.
    ASSERT_TRUE(wglMakeCurrent(window.dc, window.rc));
    window.Swap();
    const unsigned framesBefore = platform::gl::FramesEnded(window.rc);
    platform::AdvanceClock(15);
    ui::PumpMessages();
    EXPECT_EQ(platform::gl::FramesEnded(window.rc), framesBefore);
    platform::AdvanceClock(1);
    ui::PumpMessages();
    EXPECT_EQ(platform::gl::FramesEnded(window.rc), framesBefore + 1);
    EXPECT_EQ(wglGetCurrentContext(), window.rc);
    HDC dc = nullptr;
    HGLRC rc = nullptr;
    COpenGlUtils::GetCurrent(dc, rc);
    EXPECT_EQ(dc, window.dc);
    const platform::gl::Frame painted = platform::gl::LastFrame(window.rc);
    EXPECT_TRUE(Translated(painted, "glTranslatef(-500, 0, 0)"));
    EXPECT_FALSE(painted.primitives.empty());
    EXPECT_EQ(painted.clearColor[0], 1.0f);

    // A left click takes the default handling only.
    map->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(map->GetCentreX(), 500);
    EXPECT_EQ(map->GetHalfWidth(), 400);

    // Without a scene the map still paints, but nothing of a scene.
    frame->SetMiniMapScene(nullptr);
    platform::AdvanceClock(16);
    ui::PumpMessages();
    EXPECT_TRUE(platform::gl::LastFrame(window.rc).primitives.empty());
    EXPECT_EQ(wglGetCurrentContext(), window.rc);
}

// Without a device context the map refuses to be made and its pane stays
// empty.
TEST_F(MiniMapTest, AFailingDeviceContextLeavesThePaneEmpty) {
    CMainFrame* frame = app.NewFrame(false);
    ASSERT_NE(frame, nullptr);
    Push({L"ok"});
    ui::RefuseClientDCs(1);
    ASSERT_TRUE(ui::ApplyHostStep(L"pane show 4001"));
    ui::RefuseClientDCs(0);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 小地图: 声明pDC失败"});
    EXPECT_EQ(frame->GetMiniMap(), nullptr);
    EXPECT_EQ(frame->GetPaneManager().FindPane(CMainFrame::kMiniMapPane)->GetChild(), nullptr);
    CDbDatabase scene;
    frame->SetMiniMapScene(&scene); // goes nowhere, harms nothing
}

} // namespace
} // namespace frametest
