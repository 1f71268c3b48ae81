// The C- and S-shaped spiral pairs on circles apart built from a known pair
// meeting at P0: the modes, the refusals, the records stored, the
// replacement and the trim on "退出".
#include "routeplan/curves/yyscdlg.h"

#include "spiraldlgtest.h"

#include "drafting/entcreate.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/winconst.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace spiraldlgtest;

const wchar_t* const kBadInput = L"输入的参数不合适，不能配置缓和曲线!";

// The known pairs: a C needs long spirals to keep its circles apart.
struct Pair {
    // Length and end radius of spiral 1, then of spiral 2. Spiral 1 has the same parameter in both
    // pairs, sqrt(240 * 100) = sqrt(80 * 300) = 154.91933, but the length ratios differ: 240 / 200
    // = 1.2 for C and 80 / 60 = 1.33333 for S.
    double L1, R1, L2, R2;
};
constexpr Pair kC = {240, 100, 200, 80}, kS = {80, 300, 60, 250};

// Works backwards from a known answer: SetUp lays two spirals out from P0 and derives the circles
// from their ends, so a dialog given only the circles has to find the lengths again. The bool
// parameter picks the shape, true for S.
class PairDlgTest : public SpiralDlgTest, public ::testing::WithParamInterface<bool> {
protected:
    bool SShape() const { return GetParam(); }
    const double kL1 = GetParam() ? kS.L1 : kC.L1, kR1 = GetParam() ? kS.R1 : kC.R1;
    const double kL2 = GetParam() ? kS.L2 : kC.L2, kR2 = GetParam() ? kS.R2 : kC.R2;
    // Spiral 1 from P0 along the common tangent, spiral 2 the other way;
    // circle 1 lies left of the tangent, circle 2 on the same side (C) or
    // the other (S).
    void SetUp() override {
        SpiralDlgTest::SetUp();
        P0 = At(-30, 70);
        double phi1 = 0, phi2 = 0;
        // 1e8 stands for the straight end at P0. The call also yields the heading at the far end
        // in phi1, which CentreAt needs to step square off the curve to the circle's centre.
        const HhQx::CQxdy s1 = Spiral(P0, heading, -1, 1e8, kR1, kL1, HhQx::Length, phi1);
        // The sign is seen along spiral 2's own heading, which is turned by pi. A right turn (1)
        // there lies on the same side as spiral 1's left turn (-1), which makes the C; a left turn
        // lies opposite and makes the S.
        const int turn2 = SShape() ? -1 : 1;
        const HhQx::CQxdy s2 = Spiral(P0, heading + kPi, turn2, 1e8, kR2, kL2, HhQx::Length, phi2);
        E1 = s1.ept;
        E2 = s2.ept;
        centre1 = CentreAt(E1, phi1, -1, kR1);
        centre2 = CentreAt(E2, phi2, turn2, kR2);
        circle1 = Circle(centre1, kR1);
        circle2 = Circle(centre2, kR2);
    }
    // Fills in what the dialog works from: the circles' ids with matching radii and centres. The
    // caller owns the dialog, so its ids can still be read after Run has returned.
    std::unique_ptr<CCirclePairSpiralDlg> Make() {
        std::unique_ptr<CCirclePairSpiralDlg> d;
        if (SShape())
            d = std::make_unique<CYYSCDlg>();
        else
            d = std::make_unique<CYYCDlg>();
        d->m_circle1Id = circle1;
        d->m_circle2Id = circle2;
        d->m_R1 = kR1;
        d->m_R2 = kR2;
        d->m_centre1 = centre1;
        d->m_centre2 = centre2;
        return d;
    }
    void RunPair(CCirclePairSpiralDlg& dialog, std::function<void(CCirclePairSpiralDlg&)> body) {
        Run<CCirclePairSpiralDlg>(dialog, std::move(body));
    }
    // Both records as stored: spiral 1 from circle 1 to the common point,
    // spiral 2 on to circle 2, their inner points at the tangents' meeting.
    void ExpectPairOnCircles(const CCirclePairSpiralDlg& d) {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_FALSE(d.m_spiral1Id.isNull());
        ASSERT_FALSE(d.m_spiral2Id.isNull());
        const HhQx::CQxData r1 = Stored(d.m_spiral1Id), r2 = Stored(d.m_spiral2Id);
        // Read back as lone spirals; the kind and turn side are written.
        int kind = 0, turn = 0;
        ASSERT_TRUE(StoredKind(d.m_spiral1Id, kind, turn));
        EXPECT_EQ(kind, SShape() ? 7 : 8);
        // Spiral 1 was built outwards from P0 turning left, but it is stored from circle 1 towards
        // the common point. Run backwards, a left turn becomes a right one, hence 1. Spiral 2 is
        // stored outwards and keeps its sign. These signs hold for the "顺时针" choice only.
        EXPECT_EQ(turn, 1);
        ASSERT_TRUE(StoredKind(d.m_spiral2Id, kind, turn));
        EXPECT_EQ(kind, SShape() ? 7 : 8);
        EXPECT_EQ(turn, SShape() ? -1 : 1);
        ASSERT_EQ(r1.m_qxdyArr.GetSize(), 1);
        ASSERT_EQ(r2.m_qxdyArr.GetSize(), 1);
        EXPECT_EQ(r1.m_qxdyArr[0].R1, kR1);
        EXPECT_EQ(r1.m_qxdyArr[0].R2, 1e8);
        EXPECT_EQ(r2.m_qxdyArr[0].R1, 1e8);
        EXPECT_EQ(r2.m_qxdyArr[0].R2, kR2);
        AcGePoint3d s1, e1, s2, e2;
        ASSERT_TRUE(CurveEnds(d.m_spiral1Id, s1, e1));
        ASSERT_TRUE(CurveEnds(d.m_spiral2Id, s2, e2));
        // The ends are measured against the circles and not against E1 and E2, because a design by
        // ratio 1 is a valid pair other than the known one.
        EXPECT_NEAR(s1.distanceTo(centre1), kR1, 0.002);
        EXPECT_TRUE(Near(e1, s2, 0.001));
        EXPECT_NEAR(e2.distanceTo(centre2), kR2, 0.002);
        ASSERT_EQ(r1.m_traversePts.length(), 4);
        ASSERT_EQ(r2.m_traversePts.length(), 4);
        // The inner points meet where the tangents of both ends cross: at
        // the circle's end square to its radius, at P0 on the common tangent.
        const struct {
            const HhQx::CQxData* record;
            AcGePoint3d onCircle, centre;
        } records[] = {{&r1, r1.m_traversePts[0], centre1}, {&r2, r2.m_traversePts[3], centre2}};
        for (const auto& r : records) {
            const AcGePoint3dArray& t = r.record->m_traversePts;
            EXPECT_TRUE(Near(t[1], t[2], 1e-6));
            const AcGeVector3d tangent = (t[1] - r.onCircle).normal();
            EXPECT_NEAR(tangent.dotProduct((r.onCircle - r.centre).normal()), 0, 1e-4);
            EXPECT_GE(r.record->dAng0, 0);
            EXPECT_LE(r.record->dAng0, 2 * kPi);
        }
        EXPECT_TRUE(Near(r1.m_traversePts[0], s1, 1e-4));
        EXPECT_TRUE(Near(r2.m_traversePts[3], e2, 1e-4));
        // a arrives at the common point and b leaves it. The zero cross product makes them
        // parallel, but would also pass if the path doubled back; the positive dot product rules
        // that out.
        const AcGeVector3d a = (r1.m_traversePts[3] - r1.m_traversePts[1]).normal();
        const AcGeVector3d b = (r2.m_traversePts[1] - r2.m_traversePts[0]).normal();
        EXPECT_NEAR(a.x * b.y - a.y * b.x, 0, 1e-9);
        EXPECT_GT(a.dotProduct(b), 0);
    }
    const double heading = 0.7;
    // P0 is where the known spirals meet; E1 and E2 are their ends on circle 1 and circle 2, where
    // the trim must cut.
    AcGePoint3d P0, E1, E2, centre1, centre2;
    AcDbObjectId circle1, circle2;
};

TEST_P(PairDlgTest, TheModesSolveTheFreeLength) {
    auto dialog = Make();
    RunPair(*dialog, [&](CCirclePairSpiralDlg& d) {
        // The start: the ratio 1 fixed, the lengths closed, "顺时针".
        EXPECT_EQ(TextOf(&d.m_editRatio), CString(L"1"));
        EXPECT_TRUE(d.m_editRatio.IsWindowEnabled());
        EXPECT_FALSE(d.m_editLs1.IsWindowEnabled());
        EXPECT_FALSE(d.m_editLs2.IsWindowEnabled());
        EXPECT_TRUE(d.IsDlgButtonChecked(CCircleSpiralDlg::IDC_CLOCKWISE));

        d.OnOK(); // k = 1
        // Both lengths are texts, so a ratio of 1 must give them digit for digit alike.
        EXPECT_EQ(d.m_Ls1, d.m_Ls2);
        EXPECT_GT(_wtof(d.m_Ls1), 0);
        EXPECT_EQ(TextOf(&d.m_editLs2), d.m_Ls2);
        ExpectPairOnCircles(d);

        d.OnByLs1();
        EXPECT_FALSE(d.m_editRatio.IsWindowEnabled());
        EXPECT_TRUE(d.m_editLs1.IsWindowEnabled());
        EXPECT_EQ(TextOf(&d.m_editRatio), CString(L"1")); // kept
        // Giving L1 of the known pair leaves L2 as the unknown: 240 must lead back to 200 for C,
        // and 80 to 60 for S.
        d.m_editLs1.SetWindowText(CNumEdit::FormatNumber(kL1));
        d.OnOK();
        EXPECT_NEAR(_wtof(d.m_Ls2), kL2, 0.001);
        CString ratio;
        // Divides by the L2 the dialog reports, since that meets kL2 only within 0.001 and the
        // ratio is compared as text.
        ratio.Format(L"%.5f", kL1 / _wtof(d.m_Ls2));
        EXPECT_EQ(TextOf(&d.m_editRatio), ratio);
        // Mid starts at the point itself, so 6 characters mean five decimals, as in ".20000".
        EXPECT_EQ(d.m_ratio.Mid(d.m_ratio.Find(L'.')).GetLength(), 6);
        CString A1;
        A1.Format(L"%.5f", std::sqrt(kL1 * kR1));
        EXPECT_EQ(TextOf(d.GetDlgItem(CCirclePairSpiralDlg::IDC_A1)), A1);
        EXPECT_NEAR(_wtof(d.m_LsSum), kL1 + kL2, 0.001);
        // The pair as built: it meets at P0.
        AcGePoint3d s, e;
        ASSERT_TRUE(CurveEnds(d.m_spiral2Id, s, e));
        EXPECT_TRUE(Near(s, P0, 0.001));
        EXPECT_TRUE(Near(e, E2, 0.001));
        ExpectPairOnCircles(d);

        d.OnByLs2();
        d.m_editLs2.SetWindowText(CNumEdit::FormatNumber(kL2));
        d.OnOK();
        EXPECT_NEAR(_wtof(d.m_Ls1), kL1, 0.001);
        ExpectPairOnCircles(d);

        // The other direction: the mirrored pair on the other common tangent.
        d.OnAnticlockwise();
        // Only the direction has changed; L2 is still the given length. The circles are symmetric
        // about the line through their centres, so the mirrored pair has the same lengths but
        // meets away from P0.
        d.OnOK();
        EXPECT_NEAR(_wtof(d.m_Ls1), kL1, 0.001);
        ASSERT_TRUE(CurveEnds(d.m_spiral2Id, s, e));
        EXPECT_FALSE(Near(s, P0, 0.1));
        EXPECT_NEAR(e.distanceTo(centre2), kR2, 0.002);
        // Four designs have been drawn by now, and only the last pair remains.
        EXPECT_EQ(Spirals().size(), 2u);
    });
}

TEST_P(PairDlgTest, RefusalsKeepThePreviousDesign) {
    auto dialog = Make();
    RunPair(*dialog, [&](CCirclePairSpiralDlg& d) {
        // A good design comes first, so that each refusal below has something to leave untouched.
        d.OnOK();
        const AcDbObjectId first = d.m_spiral1Id, second = d.m_spiral2Id;
        // Mode 0 gives the ratio, 1 gives L1 and 2 gives L2. The S pair's ratio message has an
        // ASCII comma where kBadInput has a full-width one, so the two texts are not
        // interchangeable.
        const struct {
            int mode;
            const wchar_t* value;
            const wchar_t* message;
        } rows[] = {
            {0, L"0", SShape() ? L"输入的参数不合适,不能配置缓和曲线!" : kBadInput},
            {0, L"-2", SShape() ? L"输入的参数不合适,不能配置缓和曲线!" : kBadInput},
            {1, L"-80", kBadInput},
            {1, L"0", kBadInput},
            {2, L"0", kBadInput},
        };
        for (const auto& row : rows) {
            CNumEdit& edit = row.mode == 0 ? d.m_editRatio : row.mode == 1 ? d.m_editLs1 : d.m_editLs2;
            row.mode == 0 ? d.OnByRatio() : row.mode == 1 ? d.OnByLs1() : d.OnByLs2();
            edit.SetWindowText(row.value);
            // Several rows expect the same text, so the search must start after the messages of
            // earlier rows.
            const std::size_t mark = Mark();
            Script(L"OK\n");
            d.OnOK();
            EXPECT_TRUE(Shown(row.message, mark)) << row.mode << platform::WideToUtf8(row.value);
            EXPECT_EQ(CWnd::GetFocus(), &edit);
            // The refused field has the focus with its whole text selected, so typing replaces the
            // bad value.
            int from = -1, to = -1;
            edit.GetSel(from, to);
            EXPECT_EQ(from, 0);
            EXPECT_EQ(to, edit.GetWindowTextLength());
            EXPECT_EQ(d.m_spiral1Id, first);
            EXPECT_EQ(d.m_spiral2Id, second);
            // The result text is blank after a refusal even though the earlier spirals stay in the
            // drawing.
            EXPECT_TRUE(d.m_A1.IsEmpty());
        }
        EXPECT_EQ(Spirals().size(), 2u);
    });
}

TEST_P(PairDlgTest, ASecondDesignErasesBothSpiralsAndExitTrimsEachCircle) {
    auto dialog = Make();
    RunPair(*dialog, [&](CCirclePairSpiralDlg& d) {
        d.OnOK();
        const std::vector<AcDbObjectId> before = Spirals();
        ASSERT_EQ(before.size(), 2u);
        d.OnByLs1();
        d.m_editLs1.SetWindowText(CNumEdit::FormatNumber(kL1));
        d.OnOK();
        const std::vector<AcDbObjectId> after = Spirals();
        ASSERT_EQ(after.size(), 2u);
        // Neither old id may survive; a count of two alone would not show which spirals were kept.
        for (const AcDbObjectId& id : before)
            EXPECT_EQ(std::count(after.begin(), after.end(), id), 0);
    });
    // The arcs are looked up through the dialog's ids, as circle1 and circle2 were taken before
    // the trim.
    ASSERT_TRUE(IsArc(dialog->m_circle1Id));
    ASSERT_TRUE(IsArc(dialog->m_circle2Id));
    AcGePoint3d a, b;
    ASSERT_TRUE(CurveEnds(dialog->m_circle1Id, a, b));
    // The last design was the known pair, so the cuts fall at E1 and E2. Which end of the arc lies
    // there depends on the arc's direction, so either may match.
    EXPECT_TRUE(Near(a, E1, 0.002) || Near(b, E1, 0.002));
    ASSERT_TRUE(CurveEnds(dialog->m_circle2Id, a, b));
    EXPECT_TRUE(Near(a, E2, 0.002) || Near(b, E2, 0.002));
}

TEST_P(PairDlgTest, ACircleErasedBetweenDesignsIsSkippedOnExit) {
    auto dialog = Make();
    RunPair(*dialog, [&](CCirclePairSpiralDlg& d) {
        d.OnOK();
        // The second design must still replace the first with circle 1 gone, and the exit must
        // trim circle 2 all the same.
        KV::Erase(circle1);
        d.OnOK();
    });
    EXPECT_FALSE(IsArc(dialog->m_circle1Id));
    EXPECT_TRUE(IsArc(dialog->m_circle2Id));
    EXPECT_EQ(Spirals().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(CAndS, PairDlgTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The names become the tests' suffixes, as in
                             // CAndS/PairDlgTest.TheModesSolveTheFreeLength/S; they must be unique
                             // within the suite.
                             return info.param ? std::string("S") : std::string("C");
                         });

} // namespace
