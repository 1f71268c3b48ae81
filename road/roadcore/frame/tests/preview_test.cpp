// The drawing preview on a dialog's static control: wheel, pan, orbit and
// the restore menu move its view; a drawing file's entities are shown and
// those of a tag blink on the timer clock.
#include "frame_test.h"

#include "roadcore/frame/preview.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "ge/getol.h"
#include "ui/wnd.h"
#include "win/cursor.h"
#include "win/input.h"

#include <memory>
#include <string>

namespace {

constexpr double kPreviewE = 500000.0, kPreviewN = 3000000.0;
constexpr int kPreviewId = 100;
const AcGeTol kPreviewSame(1e-6, 1e-9);

class PreviewTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        ASSERT_TRUE(m_dialog.CreateEx(0, L"PreviewHost", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                                      nullptr, 0));
        ASSERT_TRUE(
            m_static.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &m_dialog, kPreviewId));
        m_static.Detach(); // the preview takes the control over
    }
    void TearDown() override {
        m_preview.reset();
        ::ReleaseCapture();
        m_dialog.DestroyWindow();
        RoadTest::TearDown();
    }
    // A drawing of a line and two circles, the circles tagged "Lamp" and "Sign".
    std::wstring WriteDrawing() {
        const std::wstring path = L"T:\\Prj\\layout.dwg";
        AcDbDatabase db(true, true);
        acdbRegApp(L"APP_BLINK", &db);
        AcDbBlockTableRecord* model = nullptr;
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db.getBlockTable(table, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
        table->close();
        auto add = [&](AcDbEntity* entity, const wchar_t* tag) {
            EXPECT_EQ(model->appendAcDbEntity(entity), Acad::eOk);
            if (tag != nullptr) {
                resbuf* data =
                    acutBuildList(AcDb::kDxfRegAppName, L"APP_BLINK", AcDb::kDxfXdAsciiString, tag, 0);
                EXPECT_EQ(entity->setXData(data), Acad::eOk);
                acutRelRb(data);
            }
            entity->close();
        };
        add(new AcDbLine(AcGePoint3d(kPreviewE, kPreviewN, 0), AcGePoint3d(kPreviewE + 200, kPreviewN + 100, 0)), nullptr);
        add(new AcDbCircle(AcGePoint3d(kPreviewE + 50, kPreviewN + 50, 0), AcGeVector3d::kZAxis, 5), L"Lamp");
        add(new AcDbCircle(AcGePoint3d(kPreviewE + 150, kPreviewN + 50, 0), AcGeVector3d::kZAxis, 5), L"Sign");
        model->close();
        suitetest::WriteText(L"T:\\Prj\\placeholder.txt", L""); // the folder exists
        EXPECT_EQ(db.saveAs(path.c_str()), Acad::eOk);
        return path;
    }
    CGsPreviewBlink& Preview() {
        if (!m_preview) {
            m_preview = std::make_unique<CGsPreviewBlink>();
            EXPECT_TRUE(m_preview->Init(kPreviewId, &m_dialog));
        }
        return *m_preview;
    }
    AcGsView* View() { return Preview().Control().view(); }
    LRESULT Send(UINT message, WPARAM w, int x, int y) {
        return Preview().Control().SendMessage(message, w, MAKELPARAM(x, y));
    }

    CWnd m_dialog;
    CStatic m_static;
    std::unique_ptr<CGsPreviewBlink> m_preview;
};

TEST_F(PreviewTest, TheWheelZoomsByOneAndAHalfOrAHalfAndTheMiddleButtonPans) {
    AcDbExtents shown;
    shown.addPoint(AcGePoint3d(kPreviewE, kPreviewN, 0));
    shown.addPoint(AcGePoint3d(kPreviewE + 200, kPreviewN + 100, 0));
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Preview().Control().SetView(shown), 1);
    const double width = View()->fieldWidth();
    ASSERT_GT(width, 0);
    EXPECT_TRUE(View()->target().isEqualTo(AcGePoint3d(kPreviewE + 100, kPreviewN + 50, 0), kPreviewSame));
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 50, 50); // towards the user
    EXPECT_DOUBLE_EQ(View()->fieldWidth(), width / 0.5);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 50, 50);
    EXPECT_DOUBLE_EQ(View()->fieldWidth(), width / 0.5 / 1.5);

    const AcGePoint3d before = View()->target();
    const double perPixel = View()->fieldWidth() / 200;
    Send(WM_MBUTTONDOWN, MK_MBUTTON, 100, 50);
    EXPECT_EQ(::GetCapture(), Preview().Control().GetSafeHwnd());
    Send(WM_MOUSEMOVE, MK_MBUTTON, 110, 50); // dragged 10 pixels right: the view goes 10 pixels left
    Send(WM_MBUTTONUP, 0, 110, 50);
    EXPECT_NEAR(View()->target().distanceTo(before), 10 * perPixel, 1e-6);
    EXPECT_FALSE(Preview().Control().IsPanning());
}

TEST_F(PreviewTest, ALeftDragOrbitsOnlyWhenAllowedButAlwaysCaptures) {
    AcDbExtents shown;
    shown.addPoint(AcGePoint3d(kPreviewE, kPreviewN, 0));
    shown.addPoint(AcGePoint3d(kPreviewE + 200, kPreviewN + 100, 0));
    Preview().Control().SetView(shown);
    const AcGePoint3d position = View()->position();
    Preview().Control().SetOrbiting(false);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 50);
    EXPECT_EQ(::GetCapture(), Preview().Control().GetSafeHwnd());
    EXPECT_NE(::GetCursor(), nullptr);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 130, 40);
    Send(WM_LBUTTONUP, 0, 130, 40);
    EXPECT_TRUE(View()->position().isEqualTo(position, kPreviewSame));
    EXPECT_EQ(::GetCapture(), nullptr);

    Preview().Control().SetOrbiting(true);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 50);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 130, 40);
    Send(WM_LBUTTONUP, 0, 130, 40);
    EXPECT_FALSE(View()->position().isEqualTo(position, kPreviewSame));
    EXPECT_NEAR(View()->position().distanceTo(View()->target()), position.distanceTo(View()->target()), 1e-6);
}

TEST_F(PreviewTest, RestoreWithoutStoredExtentsShowsTheEmptyExtents) {
    AcDbExtents shown;
    shown.addPoint(AcGePoint3d(kPreviewE, kPreviewN, 0));
    shown.addPoint(AcGePoint3d(kPreviewE + 200, kPreviewN + 100, 0));
    Preview().Control().SetView(shown);
    Script(L"menu 32768\n");
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 20, 20);
    EXPECT_EQ(View()->fieldWidth(), 0);
    EXPECT_TRUE(View()->target().isEqualTo(AcGePoint3d::kOrigin, kPreviewSame));
}

TEST_F(PreviewTest, ATagsEntitiesBlinkOnTheTimerAndAnUnknownTagBlinksNothing) {
    const std::wstring path = WriteDrawing();
    Preview().CreateView(path.c_str());
    ASSERT_EQ(acgs::Drawables(View()).size(), 3u);
    EXPECT_FALSE(Preview().Control().extents.isEmpty());

    Preview().BlinkEntity(L"lamp", 500);
    EXPECT_EQ(Preview().BlinkingIndexes(), std::vector<int>{1});
    platform::AdvanceClock(500);
    EXPECT_EQ(acgs::Drawables(View()).size(), 2u);
    for (AcGiDrawable* shown : acgs::Drawables(View())) { // the lamp is the one gone
        const AcDbCircle* circle = AcDbCircle::cast(static_cast<acgs::EntityDrawable*>(shown)->entity());
        EXPECT_FALSE(circle != nullptr &&
                     circle->center().isEqualTo(AcGePoint3d(kPreviewE + 50, kPreviewN + 50, 0), kPreviewSame));
    }
    platform::AdvanceClock(500);
    EXPECT_EQ(acgs::Drawables(View()).size(), 3u);

    Preview().BlinkEntity(L"none", 500);
    EXPECT_TRUE(Preview().BlinkingIndexes().empty());
    EXPECT_TRUE(Preview().IsBlinking()); // the timer still runs
    platform::AdvanceClock(1000);
    EXPECT_EQ(acgs::Drawables(View()).size(), 3u);

    Preview().BlinkEntity(L"Sign", 500);
    platform::AdvanceClock(500);
    Preview().StopBlink();
    EXPECT_EQ(acgs::Drawables(View()).size(), 3u);
    EXPECT_FALSE(Preview().IsBlinking());

    Preview().BlinkEntity(L"Sign", 500);
    roadframe::EndPreviews(); // the library's unload
    EXPECT_FALSE(Preview().IsBlinking());
    m_preview.reset(); // a destroyed preview leaves no timer behind
    platform::AdvanceClock(1000);
}

TEST_F(PreviewTest, AFileThatCannotBeReadLeavesAnEmptyPreview) {
    suitetest::WriteText(L"T:\\Prj\\broken.dwg", L"not a drawing");
    Preview().CreateView(L"T:\\Prj\\broken.dwg");
    EXPECT_TRUE(acgs::Drawables(View()).empty());
    Preview().BlinkEntity(L"lamp", 500); // nothing to blink without a drawing
    EXPECT_FALSE(Preview().IsBlinking());
}

} // namespace
