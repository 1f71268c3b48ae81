// The drawing's view: saving and restoring it, the visible window, zooming
// to take points in, and the pick box in drawing units.
#include "frame_test.h"

#include "roadcore/frame/cadview.h"

#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <cmath>

namespace {

constexpr double kCadViewE = 500000.0, kCadViewN = 3000000.0;
// Digits the view variables keep at survey coordinates.
constexpr double kViewTol = 1e-6;

struct Box {
    double minx, miny, maxx, maxy;
};

class CadViewTest : public frametest::BlankDrawingTest {
protected:
    void SetUp() override {
        BlankDrawingTest::SetUp();
        // A window 100 wide and 100 high around (kCadViewE, kCadViewN).
        ASSERT_EQ(CadView::CCadView::SetCurrentView(AcGePoint2d(kCadViewE - 50, kCadViewN - 50),
                                                    AcGePoint2d(kCadViewE + 50, kCadViewN + 50), 1),
                  1);
        m_start = Visible();
    }
    static Box Visible() {
        ads_point lo, hi;
        EXPECT_EQ(CadView::screenpt(lo, hi), RTNORM);
        return {lo[0], lo[1], hi[0], hi[1]};
    }
    // The visible window holds the box and touches it on one axis at least
    // (the other follows the screen's proportions).
    static void ExpectShows(const Box& want) {
        const Box v = Visible();
        EXPECT_LE(v.minx, want.minx + kViewTol);
        EXPECT_LE(v.miny, want.miny + kViewTol);
        EXPECT_GE(v.maxx, want.maxx - kViewTol);
        EXPECT_GE(v.maxy, want.maxy - kViewTol);
        const bool tightX =
            std::fabs(v.minx - want.minx) < kViewTol && std::fabs(v.maxx - want.maxx) < kViewTol;
        const bool tightY =
            std::fabs(v.miny - want.miny) < kViewTol && std::fabs(v.maxy - want.maxy) < kViewTol;
        EXPECT_TRUE(tightX || tightY) << v.minx << " " << v.miny << " " << v.maxx << " " << v.maxy;
    }
    static bool Same(const Box& a, const Box& b) {
        return std::fabs(a.minx - b.minx) < kViewTol && std::fabs(a.maxy - b.maxy) < kViewTol &&
               std::fabs(a.maxx - b.maxx) < kViewTol && std::fabs(a.miny - b.miny) < kViewTol;
    }
    Box m_start{};
};

TEST_F(CadViewTest, AWindowInsideTheViewIsKeptUnlessForced) {
    const AcGePoint2d a(kCadViewE - 10, kCadViewN - 10), b(kCadViewE + 10, kCadViewN + 10);
    EXPECT_EQ(CadView::CCadView::SetCurrentView(a, b, 0), 1);
    EXPECT_TRUE(Same(Visible(), m_start));
    EXPECT_EQ(CadView::CCadView::SetCurrentView(a, b, 1), 1);
    ExpectShows({kCadViewE - 10, kCadViewN - 10, kCadViewE + 10, kCadViewN + 10});
}

TEST_F(CadViewTest, AViewObjectRestoresTheSavedViewOnlyWhenAsked) {
    {
        CadView::CCadView zoomed(AcGePoint3d(kCadViewE + 1000, kCadViewN, 0), AcGePoint3d(kCadViewE + 1010, kCadViewN + 10, 0), 1, 1);
        EXPECT_FALSE(Same(Visible(), m_start));
    }
    EXPECT_TRUE(Same(Visible(), m_start));
    { CadView::CCadView kept(AcGePoint3d(kCadViewE + 1000, kCadViewN, 0), AcGePoint3d(kCadViewE + 1010, kCadViewN + 10, 0), 0, 1); }
    EXPECT_FALSE(Same(Visible(), m_start));
}

TEST_F(CadViewTest, BordersAreInsideAndZoomsAddTheMargin) {
    const ads_point border = {m_start.maxx, m_start.miny, 0};
    EXPECT_EQ(CadView::pt_in_view(border), 1);
    const ads_point outside = {m_start.maxx + 0.5, kCadViewN, 0};
    EXPECT_EQ(CadView::pt_in_view(outside), 0);

    const ads_point inside = {kCadViewE, kCadViewN, 0};
    EXPECT_EQ(CadView::ozm_zm2pt(inside, inside), 0);
    EXPECT_TRUE(Same(Visible(), m_start));
    const ads_point far = {kCadViewE + 200, kCadViewN + 20, 0};
    EXPECT_EQ(CadView::ozm_zm2pt(inside, far), 1);
    ExpectShows({m_start.minx - 10, m_start.miny - 10, kCadViewE + 210, m_start.maxy + 10});
}

TEST_F(CadViewTest, PointListsZoomOnceAPointOutsideOrAreRefused) {
    const ads_point centre = {kCadViewE, kCadViewN, 0}, near = {kCadViewE + 1, kCadViewN, 0}, below = {kCadViewE, kCadViewN - 300, 0},
                    east = {kCadViewE + 900, kCadViewN, 0};
    modulekit::RbChain visible(acutBuildList(RT3DPOINT, centre, RTPOINT, near, 0));
    EXPECT_EQ(CadView::view_ptb(visible.get()), 1);
    EXPECT_TRUE(Same(Visible(), m_start));

    modulekit::RbChain led(acutBuildList(RTSTR, L"label", RT3DPOINT, centre, RT3DPOINT, below, 0));
    EXPECT_EQ(CadView::view_ptb(led.get()), 0);
    ExpectShows({m_start.minx - 10, kCadViewN - 310, m_start.maxx + 10, m_start.maxy + 10});

    (void)Printed();
    modulekit::RbChain trailing(acutBuildList(RT3DPOINT, centre, RT3DPOINT, east, RTSTR, L"x", 0));
    const Box before = Visible();
    EXPECT_EQ(CadView::view_ptb(trailing.get()), 2);
    EXPECT_NE(Printed().find(L"参数错误，链表中有非ads_point的数据!"), std::wstring::npos);
    EXPECT_TRUE(Same(Visible(), before)) << "nothing zoomed";
    EXPECT_EQ(CadView::view_ptb(static_cast<const resbuf*>(nullptr)), 2);
    EXPECT_NE(Printed().find(L"参数错误，链表为空!"), std::wstring::npos);
}

TEST_F(CadViewTest, PickBoxOfZeroCountsThreePixels) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = 0;
    ASSERT_EQ(acedSetVar(L"PICKBOX", &rb), RTNORM);
    resbuf size{};
    ASSERT_EQ(acedGetVar(L"SCREENSIZE", &size), RTNORM);
    const double pixels = size.resval.rpoint[1] > 0 ? size.resval.rpoint[1] : 200.0;
    EXPECT_NEAR(CadView::get_dd_ex(), (m_start.maxy - m_start.miny) / pixels * 3, kViewTol);
    rb.resval.rint = 5;
    ASSERT_EQ(acedSetVar(L"PICKBOX", &rb), RTNORM);
    EXPECT_NEAR(CadView::get_dd_ex(), (m_start.maxy - m_start.miny) / pixels * 5, kViewTol);
}

} // namespace
