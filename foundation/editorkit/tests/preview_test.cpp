// The graphic preview control: the graphics objects it makes, the container
// in its view, and zoom, pan and orbit by mouse (the host's camera model
// keeps each move).
#include "editorkit/preview.h"

#include "edkfixture.h"

#include "dbframe/stream.h"
#include "dbframe/wrapper.h"
#include "editorkit/jigs.h"

#include "ge/getol.h"
#include "ge/planegeom.h"
#include "gi/gidraw.h"
#include "hostui/hostwnd.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/input.h"

#include <algorithm>
#include <memory>

namespace {

using namespace Tarvel;
using edktest::kX;
using edktest::kY;

// A wrapper that draws one line at survey coordinates.
class LineWrapper : public CCivilEntity {
public:
    Acad::ErrorStatus Draw(CStreamAcad* stream) override {
        stream->Line(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 20, kY, 0));
        return Acad::eOk;
    }
};

// A drawable that counts its deletions.
int gDeleted = 0;
// The count is global and runs on between tests, so a test sets it to zero before making the
// objects it counts.
class Counted : public AcGiDrawable {
public:
    ~Counted() override { ++gDeleted; }
};

LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

class PreviewTest : public edktest::EditorTest {
protected:
    // The count of live graphics objects is taken before the control exists, because the control
    // makes its device, view and model here; TearDown compares against it.
    void SetUp() override {
        EditorTest::SetUp();
        m_live = acgs::LiveObjects();
        // The dialog's static control, 200 by 150 pixels, subclassed.
        CStatic placeholder;
        ASSERT_TRUE(
            placeholder.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), acedGetAcadFrame(), 1001));
        m_control = std::make_unique<CGraphPreviewCtrl>();
        // Detach takes the handle away from the placeholder, whose destructor would otherwise
        // destroy the window when SetUp returns.
        ASSERT_TRUE(m_control->SubclassWindow(placeholder.Detach()));
        AcGsView* view = m_control->GetView();
        ASSERT_NE(view, nullptr);
        const AcGePoint3d target(kX + 10, kY, 0);
        // The camera looks straight down on the target with Y up and shows 40 by 30 units on 200
        // by 150 pixels, which makes a pixel 0.2 units. The pan, zoom and gadget numbers below
        // rest on this.
        view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 40, 30);
    }
    // The window goes before the object that wraps it. A test may already have ended the control
    // itself, hence the check for null.
    void TearDown() override {
        if (m_control) {
            m_control->DestroyWindow();
            m_control.reset();
        }
        EXPECT_EQ(acgs::LiveObjects(), m_live); // view, models and device all gone
        EditorTest::TearDown();
    }
    // The list keeps growing over the view's life, so a test that sends several drags compares
    // sizes or skips the earlier moves.
    std::vector<acgs::CameraMove> Moves() const { return acgs::CameraMoves(m_control->GetView()); }
    std::unique_ptr<CGraphPreviewCtrl> m_control;
    int m_live = 0;
};

TEST_F(PreviewTest, TheControlMakesItsGraphicsAndShowsTheEmptyContainer) {
    ASSERT_NE(m_control->GetDevice(), nullptr);
    ASSERT_NE(m_control->GetModel(), nullptr);
    EXPECT_EQ(acgs::DeviceOf(m_control->GetView()), m_control->GetDevice());
    // The right and bottom edges are inclusive: 200 pixels end at 199 and 150 at 149.
    EXPECT_EQ(m_control->GetView()->viewport().right, 199);
    EXPECT_EQ(m_control->GetView()->viewport().bottom, 149);
    EXPECT_EQ(m_control->GetStyle() & 0x0B, 0x0Bu);
    // The container is itself the view's single drawable, even while empty, and Clear must leave
    // it there or entities added later would not be drawn.
    const std::vector<AcGiDrawable*> shown{m_control->GetContainerDrawable()};
    EXPECT_EQ(acgs::Drawables(m_control->GetView()), shown);
    m_control->Clear();
    EXPECT_EQ(acgs::Drawables(m_control->GetView()), shown);
    m_control->Refresh();
    EXPECT_EQ(acgs::DrawnPrimitives(m_control->GetView()), 0u);
    // A static control may answer HTTRANSPARENT and let the mouse through to the window behind it.
    // This one answers with the client area, so button presses reach it.
    EXPECT_EQ(m_control->SendMessage(WM_NCHITTEST, 0, At(500, 500)), static_cast<LRESULT>(HTCLIENT));
}

TEST_F(PreviewTest, EntitiesOfTheContainerAndOwnedDrawablesAreShownUntilCleared) {
    LineWrapper line;
    m_control->AddToContainer(&line);
    m_control->AddToContainer(&line); // once
    m_control->Refresh();
    EXPECT_EQ(acgs::DrawnPrimitives(m_control->GetView()), 1u);
    gDeleted = 0;
    auto* kept = new Counted;
    m_control->AddOwnedDrawable(new Counted);
    m_control->AddOwnedDrawable(kept);
    // The container and two owned drawables make three. Removing one hands it back to the caller,
    // so Clear deletes just the other and the test deletes kept at its end.
    EXPECT_EQ(acgs::Drawables(m_control->GetView()).size(), 3u);
    m_control->RemoveOwnedDrawable(kept); // out of the view, not deleted
    EXPECT_EQ(acgs::Drawables(m_control->GetView()).size(), 2u);
    m_control->Clear();
    EXPECT_EQ(gDeleted, 1);
    EXPECT_EQ(acgs::Drawables(m_control->GetView()).size(), 1u);
    m_control->Refresh();
    EXPECT_EQ(acgs::DrawnPrimitives(m_control->GetView()), 0u); // the container was emptied
    delete kept;
}

TEST_F(PreviewTest, AnOwnedDrawableHandedTwiceIsDeletedOnce) {
    gDeleted = 0;
    auto* twice = new Counted;
    m_control->AddOwnedDrawable(twice);
    m_control->AddOwnedDrawable(twice);
    m_control->AddOwnedDrawable(new Counted);
    m_control->Clear();
    EXPECT_EQ(gDeleted, 2);
    // A new object is made and handed over in one step, then handed over again; with the two
    // deleted above the total becomes 3.
    m_control->AddOwnedDrawable(twice = new Counted);
    m_control->AddOwnedDrawable(twice);
    m_control->DestroyWindow();
    m_control.reset(); // the control's end deletes it once too
    EXPECT_EQ(gDeleted, 3);
}

TEST_F(PreviewTest, TheWheelZoomsByOneAndAHalfForwardAndByAHalfBack) {
    for (int step = 0; step < 3; ++step)
        m_control->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(100, 75));
    // The cast keeps -120 as a 16-bit pattern in the high word, where the wheel delta is read as
    // signed.
    m_control->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), At(100, 75));
    const std::vector<acgs::CameraMove> moves = Moves();
    ASSERT_EQ(moves.size(), 4u);
    const double factors[] = {1.5, 1.5, 1.5, 0.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(moves[i].kind, 'z');
        EXPECT_DOUBLE_EQ(moves[i].a, factors[i]);
    }
    // Three steps forward and one back give 1.5 * 1.5 * 1.5 * 0.5 = 1.6875, and the field height
    // of 30 shrinks to about 17.78.
    EXPECT_NEAR(m_control->GetView()->fieldHeight(), 30 / 3.375 * 2, ge::kOnCurveTol);
}

TEST_F(PreviewTest, WithOrbitDisabledALeftDragOnlyCapturesTheMouse) {
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    // The disabled case has to run first: the list of moves would no longer be empty after the
    // enabled one.
    for (const int allowed : {0, 1}) {
        EXPECT_EQ(m_control->EnableOrbit(allowed), allowed == 1);
        ::SetCursor(arrow);
        m_control->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 75));
        EXPECT_EQ(::GetCapture(), m_control->GetSafeHwnd()) << allowed;
        EXPECT_EQ(m_control->IsOrbiting(), allowed == 1);
        EXPECT_EQ(::GetCursor() == arrow, allowed == 0) << allowed;
        m_control->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(130, 75));
        EXPECT_EQ(Moves().empty(), allowed == 0) << allowed;
        m_control->SendMessage(WM_LBUTTONUP, 0, At(130, 75));
        EXPECT_EQ(::GetCapture(), nullptr) << allowed;
        EXPECT_FALSE(m_control->IsOrbiting());
    }
}

TEST_F(PreviewTest, AMoveWithBothButtonsPansAndOrbitsAndDraggingOutsideGoesOn) {
    m_control->SendMessage(WM_MBUTTONDOWN, MK_MBUTTON, At(100, 75));
    EXPECT_TRUE(m_control->IsPanning());
    m_control->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_MBUTTON, At(100, 75));
    // 150 pixels show 30 units: a drag of (10, 5) pixels moves the camera by (-2, 1).
    m_control->SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_MBUTTON, At(110, 80));
    std::vector<acgs::CameraMove> moves = Moves();
    ASSERT_EQ(moves.size(), 6u);
    EXPECT_EQ(moves[0].kind, 'd');
    EXPECT_NEAR(moves[0].a, -2, ge::kOnCurveTol);
    EXPECT_NEAR(moves[0].b, 1, ge::kOnCurveTol);
    EXPECT_NEAR(moves[0].c, 0, ge::kOnCurveTol);
    // One mouse move pans first and then orbits: a roll, three orbit steps and the roll back. That
    // makes one pan move plus five.
    const char kinds[] = {'r', 'o', 'o', 'o', 'r'};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(moves[1 + i].kind, kinds[i]);
    // Captured, a move outside the window still pans.
    m_control->SendMessage(WM_MOUSEMOVE, MK_MBUTTON, At(-300, 80));
    // The flags name just the middle button, yet the left one has had no button-up message, so the
    // orbit goes on as well and six more moves make 12.
    EXPECT_EQ(Moves().size(), 12u);
    m_control->SendMessage(WM_MBUTTONUP, 0, At(-300, 80));
    m_control->SendMessage(WM_LBUTTONUP, 0, At(-300, 80));
    EXPECT_FALSE(m_control->IsPanning());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PreviewTest, AnOrbitDragTurnsTheViewByTheTrackballAngles) {
    const double pi = ge::kPi;
    // The window is 200 by 150: centre (100, 75), trackball radius 60.
    struct Row {
        const char* what;
        int x, y;
        double phi, theta, tilt; // roll, orbit about the up vector, orbit about the horizontal
    };
    // The tilt is the arc sine of the drag length over the radius: 30 / 60 gives pi / 6. A drag of
    // 120 pixels lies beyond the ball and is held at pi / 2. Dragging up gives a roll of -pi / 2,
    // since y grows downwards on the screen.
    const Row rows[] = {
        {"half the radius to the right", 130, 75, 0, pi, pi / 6},
        {"half the radius up", 100, 45, -pi / 2, pi, pi / 6},
        {"beyond the ball", 220, 75, 0, pi, pi / 2},
        {"no move", 100, 75, 0, pi / 2, 0},
    };
    for (const Row& row : rows) {
        const std::size_t before = Moves().size();
        m_control->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 75));
        m_control->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(row.x, row.y));
        m_control->SendMessage(WM_LBUTTONUP, 0, At(row.x, row.y));
        const std::vector<acgs::CameraMove> moves = Moves();
        ASSERT_EQ(moves.size(), before + 5) << row.what;
        const acgs::CameraMove* m = moves.data() + before;
        EXPECT_EQ(m[0].kind, 'r') << row.what;
        EXPECT_NEAR(m[0].a, row.phi, ge::kOnCurveTol) << row.what;
        EXPECT_EQ(m[1].kind, 'o') << row.what;
        EXPECT_NEAR(m[1].a, 0, ge::kOnCurveTol) << row.what;
        EXPECT_NEAR(m[1].b, row.theta, ge::kOnCurveTol) << row.what;
        EXPECT_NEAR(m[2].a, row.tilt, ge::kOnCurveTol) << row.what;
        EXPECT_NEAR(m[2].b, 0, ge::kOnCurveTol) << row.what;
        // The last two moves take back the first two, so the net turn is the tilt alone, about an
        // axis set by the drag direction. With no drag the five moves are still recorded and
        // cancel out.
        EXPECT_NEAR(m[3].b, -row.theta, ge::kOnCurveTol) << row.what;
        EXPECT_EQ(m[4].kind, 'r') << row.what;
        EXPECT_NEAR(m[4].a, -row.phi, ge::kOnCurveTol) << row.what;
    }
}

TEST_F(PreviewTest, TheRubberBandIsAnInvertingDottedRectangleWithoutFill) {
    ui::ClearPaintLog(m_control->GetSafeHwnd());
    m_control->DrawRubberBand(CPoint(10, 20), CPoint(60, 45));
    const std::vector<std::wstring> calls = ui::PaintLog(m_control->GetSafeHwnd());
    const auto has = [&](const std::wstring& start) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::wstring& c) { return c.rfind(start, 0) == 0; });
    };
    // Mode 6 is R2_NOT, which inverts the pixels, so drawing the same rectangle again restores
    // them.
    EXPECT_TRUE(has(L"SetROP2(6)"));
    EXPECT_TRUE(has(L"Rectangle("));
    EXPECT_TRUE(has(L"SelectObject(brush)"));
}

TEST_F(PreviewTest, TheOrbitGadgetIsACircleAboutTheTargetAcrossTheLineOfSight) {
    AcGiRecordingDraw recording;
    AcGiDrawable* gadget = const_cast<COrbitGadget*>(&m_control->GetOrbitGadget());
    recording.drawDrawable(gadget);
    ASSERT_EQ(recording.primitives().size(), 1u);
    AcGePoint3d low, high;
    ASSERT_TRUE(recording.extents(low, high));
    // 0.4 of 150 pixels, each 0.2 units: a radius of 12 about (10, 0).
    EXPECT_NEAR(low.x, kX + 10 - 12, ge::kOnCurveTol);
    EXPECT_NEAR(high.y, kY + 12, ge::kOnCurveTol);
    // The camera looks down the Z axis, so a circle across the line of sight has no height in Z.
    EXPECT_NEAR(high.z - low.z, 0, ge::kOnCurveTol);
}

} // namespace
