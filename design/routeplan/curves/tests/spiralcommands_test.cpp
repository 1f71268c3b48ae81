// "zy" and "yyc" as the designer runs them: the picks, the dialog driven by
// the script ("设计", then "退出"), the spirals drawn and the picks trimmed.
#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/curvelisp.h"

#include "spiraldlgtest.h"

#include "drafting/entcreate.h"

#include "ed/aced.h"

namespace {

using namespace spiraldlgtest;

class SpiralCommandRunTest : public SpiralDlgTest {
protected:
    void SetUp() override {
        SpiralDlgTest::SetUp();
        // This has to follow the base SetUp(), which installs its own driver.
        ui::SetDriver(nullptr); // the script drives the dialogs
        RegisterBuiltInCurveDialogs();
    }
    void TearDown() override {
        UnregisterBuiltInCurveDialogs();
        SpiralDlgTest::TearDown();
    }
    static bool Shown(const std::wstring& text) { return SpiralDlgTest::Shown(text, 0); }
};

TEST_F(SpiralCommandRunTest, ZyDesignsTheSpiralAndTrimsTheCircleAndTheLine) {
    const AcGePoint3d TS = At(200, 0);
    double v = 0;
    // The expected spiral is built first, from a practically straight 1e8 to radius 300 over a
    // length of 100, turning left. Its end direction v then places the circle, so the picked line
    // and circle have this spiral as an exact solution.
    const HhQx::CQxdy spiral = Spiral(TS, 0, -1, 1e8, 300, 100, HhQx::Length, v);
    const AcGePoint3d centre = CentreAt(spiral.ept, v, -1, 300);
    const AcDbObjectId line = Line(At(0, 0), At(600, 0));
    const AcDbObjectId circle = Circle(centre, 300);
    Script(Pick(line, At(100, 0)) + Pick(circle, centre + AcGeVector3d(0, 300, 0)) +
           L"check 1068\nclick 1068\nclick 1\nclick 2\n");
    EXPECT_EQ(ZyFn(), RTNORM);
    EXPECT_TRUE(Shown(L"曲线法设计直圆缓和曲线"));
    const std::vector<AcDbObjectId> spirals = Spirals();
    ASSERT_EQ(spirals.size(), 1u);
    AcGePoint3d s, e, a, b;
    ASSERT_TRUE(CurveEnds(spirals[0], s, e));
    EXPECT_TRUE(Near(s, TS, 0.001));
    EXPECT_TRUE(Near(e, spiral.ept, 0.001));
    ASSERT_TRUE(Ends(line, a, b));
    // Either end may be the trimmed one; the check does not depend on which part of the line keeps
    // its direction.
    EXPECT_TRUE(Near(a, TS, 0.001) || Near(b, TS, 0.001));
    EXPECT_FALSE(IsCircle(circle));
}

TEST_F(SpiralCommandRunTest, YycDesignsBothSpiralsByTheFirstLength) {
    // A C pair: Ls1 240 at R 100 and Ls2 200 at R 80 meet at P0.
    const AcGePoint3d P0 = At(0, 0);
    double phi1 = 0, phi2 = 0;
    // Heading 0 and turning left, or heading π and turning right, both bend towards +y, so the
    // circles lie on the same side of the common tangent at P0. The end directions are 240/(2·100)
    // = 1.2 and π − 200/(2·80) = π − 1.25.
    const HhQx::CQxdy s1 = Spiral(P0, 0, -1, 1e8, 100, 240, HhQx::Length, phi1);
    const HhQx::CQxdy s2 = Spiral(P0, kPi, 1, 1e8, 80, 200, HhQx::Length, phi2);
    const AcGePoint3d c1 = CentreAt(s1.ept, phi1, -1, 100), c2 = CentreAt(s2.ept, phi2, 1, 80);
    const AcDbObjectId circle1 = Circle(c1, 100), circle2 = Circle(c2, 80);
    // Only the first length, 240, is typed in; the second spiral has to come out of the positions
    // of the two circles.
    Script(Pick(circle1, c1 + AcGeVector3d(0, 100, 0)) + Pick(circle2, c2 + AcGeVector3d(0, 80, 0)) +
           L"click 1013\nset 1042 240\nclick 1\nclick 2\n");
    EXPECT_EQ(YycFn(), RTNORM);
    EXPECT_TRUE(Shown(L"曲线法设计圆圆C型缓和曲线"));
    const std::vector<AcDbObjectId> spirals = Spirals();
    ASSERT_EQ(spirals.size(), 2u);
    int atP0 = 0;
    for (const AcDbObjectId& id : spirals) {
        AcGePoint3d s, e;
        ASSERT_TRUE(CurveEnds(id, s, e));
        // Adds 1 for a spiral that touches P0 with either end, so the total of 2 means that both
        // meet there.
        atP0 += Near(s, P0, 0.001) || Near(e, P0, 0.001);
    }
    EXPECT_EQ(atP0, 2);
    EXPECT_FALSE(IsCircle(circle1));
    EXPECT_FALSE(IsCircle(circle2));
}

} // namespace
