// Curves combined from arcs and spirals drawn piece by piece, and taken
// apart again.
#include "drawingtest.h"

#include "roadcore/curves/curvecombine.h"
#include "roadcore/curves/curvehelpers.h"

#include "ge/getol.h"
#include "ge/planegeom.h"

#include <cmath>
#include <initializer_list>

namespace {

using namespace curvetest;
using framecurves::P;

// For points that should agree but for rounding; ends reached through drawn spirals are given a
// wider tolerance at the call.
constexpr double kCurveCombineTol = 1e-6;
constexpr double kDeg = kPi / 180;

// Order and repeats are kept: {a, b, c, a, b, c} gives six entries, which the test of the upper
// limit needs.
AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) {
    AcDbObjectIdArray out;
    for (AcDbObjectId id : ids)
        out.append(id);
    return out;
}

bool CurveCombineSame(const AcGePoint3d& a, const AcGePoint3d& b, double tol = kCurveCombineTol) {
    return a.distanceTo(b) < tol;
}

// Pieces leaves the laid-out curve in m_curve and ExpectedIp reads it from there, so an expected
// IP belongs to the latest call of Pieces and must be taken before the next one.
class CurveCombineTest : public CurvesInDrawing {
protected:
    // The elements laid out from the survey point eastward turning left,
    // drawn, each a curve of its own (spirals tagged, arcs bare).
    AcDbObjectIdArray Pieces(std::vector<Piece> pieces, int kind = 1) {
        m_curve = Laid(P(0, 0), 0, -1, std::move(pieces), kind);
        m_curve.Draw(L"Axis", false);
        AcDbObjectIdArray ids;
        for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i)
            ids.append(m_curve.m_qxdyArr[i].entId);
        // Taking the drawn curve apart is what makes each element a curve of its own. The check is
        // non-fatal because a fatal one cannot stand in a function that returns a value.
        EXPECT_TRUE(HhQx::TakeApartQx(m_curve));
        return ids;
    }
    // Where the entry and exit tangents of the drawn curve meet.
    AcGePoint3d ExpectedIp() const {
        // The entry line needs no such call: Pieces lays its curves out with direction 0, hence
        // the fixed (1, 0) below.
        const double end = HhQx::ElementsEndDirection(m_curve);
        double t = 0, u = 0;
        EXPECT_TRUE(ge::intersectLines(AcGePoint2d(m_curve.m_spt.x, m_curve.m_spt.y), AcGeVector2d(1, 0),
                                       AcGePoint2d(m_curve.m_ept.x, m_curve.m_ept.y),
                                       AcGeVector2d(std::cos(end), std::sin(end)), ge::kTightTol, t, u));
        // The entry direction has length 1, so t is the distance along it and can be added
        // straight to x.
        return m_curve.m_spt + AcGeVector3d(t, 0, 0);
    }
    static int Vertices(AcDbObjectId id) {
        AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
        // An arc or a null id gives -1 rather than a failure, so a test may compare the counts
        // before and after without asking what the piece is.
        return polyline.openStatus() == Acad::eOk ? static_cast<int>(polyline->numVerts()) : -1;
    }
    // Repeats the polyline's first vertex.
    static void RepeatFirstVertex(AcDbObjectId id) {
        AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForWrite);
        ASSERT_EQ(polyline.openStatus(), Acad::eOk);
        AcGePoint2d first;
        polyline->getPointAt(0, first);
        // The same point goes in again at index 0 with no bulge: one vertex more, a first segment
        // of zero length, and an unchanged shape.
        polyline->addVertexAt(0, first, 0);
    }

    HhQx::CQxData m_curve;
};

// Spiral A of 100 into and out of radius 300, and the arcs between.
constexpr double kSpiral = 100;

TEST_F(CurveCombineTest, KindsOfTheArrangements) {
    // A spiral between a straight and radius R turns by L / (2R), here 100 / 600 = 0.1667 rad. The
    // arc gets what the two spirals leave of the total.
    const double spiralTurn = kSpiral / (2 * 300);
    // A piece reads {type, radius at start, radius at end, length}, with type 1 an arc and type 2
    // a spiral; kInf marks an end that meets a straight. The two SASAS rows differ only in their
    // arcs: the turns add up to 1.8 rad in the first and 3.2 rad, just past π, in the second.
    const struct {
        const char* name;
        std::vector<CurvesInDrawing::Piece> pieces;
        int kind;
    } rows[] = {
        {"SAS 100°",
         {{2, kInf, 300, kSpiral},
          {1, 300, 300, 300 * (100 * kDeg - 2 * spiralTurn)},
          {2, 300, kInf, kSpiral}},
         1},
        // Turning back, each piece turning less than a half turn.
        {"SAS 200°", {{2, kInf, 300, 300}, {1, 300, 300, 300 * (200 * kDeg - 1)}, {2, 300, kInf, 300}}, 12},
        {"SASAS",
         {{2, kInf, 300, 100}, {1, 300, 300, 150}, {2, 300, 200, 80}, {1, 200, 200, 120}, {2, 200, kInf, 80}},
         13},
        {"SASAS beyond π",
         {{2, kInf, 300, 100}, {1, 300, 300, 360}, {2, 300, 200, 80}, {1, 200, 200, 260}, {2, 200, kInf, 80}},
         14},
        {"SAAS", {{2, kInf, 300, 100}, {1, 300, 300, 150}, {1, 200, 200, 100}, {2, 200, kInf, 80}}, 3},
        {"AA", {{1, 300, 300, 200}, {1, 200, 200, 150}}, 4},
        {"AS", {{1, 300, 300, 200}, {2, 300, kInf, 100}}, 1},
        {"SS", {{2, kInf, 300, 100}, {2, 300, kInf, 100}}, 2},
    };
    for (const auto& row : rows) {
        // Every row is laid out as kind 1, and CombineCurve receives only the ids, so the kind it
        // reports has to come from the pieces themselves.
        const AcDbObjectIdArray ids = Pieces(row.pieces);
        ASSERT_TRUE(HhQx::IfCombineable(ids)) << row.name;
        HhQx::CQxData combined;
        ASSERT_TRUE(HhQx::CombineCurve(ids, combined)) << row.name;
        EXPECT_EQ(combined.nQxType, row.kind) << row.name;
        EXPECT_EQ(combined.nJdType, 1);
        // Kinds 12 and 14 turn through more than π, which puts the meeting point of the tangents
        // behind the start; side and IP are not compared for them.
        if (row.kind != 12 && row.kind != 14) {
            // The spirals' tangents are those of their polylines: the IP
            // lies within 1/10,000 of its distance.
            EXPECT_EQ(combined.k, -1) << row.name;
            const AcGePoint3d ip = ExpectedIp();
            EXPECT_TRUE(CurveCombineSame(combined.m_jd, ip, 1e-4 * ip.distanceTo(m_curve.m_spt))) << row.name;
        }
        EXPECT_TRUE(CurveCombineSame(combined.m_spt, m_curve.m_spt)) << row.name;
        EXPECT_TRUE(CurveCombineSame(combined.m_ept, m_curve.m_ept, 1e-3)) << row.name;
        ASSERT_EQ(combined.m_qxdyArr.GetSize(), static_cast<INT_PTR>(row.pieces.size()));
        for (size_t i = 0; i < row.pieces.size(); ++i) {
            const HhQx::CQxdy& e = combined.m_qxdyArr[i];
            // Elements count up from 1, but the last is always -2: three pieces give 1, 2, -2 and
            // two give 1, -2.
            const int index = i + 1 == row.pieces.size() ? -2 : static_cast<int>(i) + 1;
            EXPECT_EQ(e.nIndex, index) << row.name << " " << i;
            EXPECT_EQ(e.nType, row.pieces[i].type) << row.name << " " << i;
            EXPECT_NEAR(e.L, row.pieces[i].length, 1e-3) << row.name << " " << i << ": arcs their own length";
            // Both sides are capped at kInf, so a straight end that reads back with an even larger
            // radius still matches.
            EXPECT_NEAR(std::fmin(e.R1, kInf), std::fmin(row.pieces[i].r1, kInf), 1e-3)
                << row.name << " " << i;
            EXPECT_NEAR(std::fmin(e.R2, kInf), std::fmin(row.pieces[i].r2, kInf), 1e-3)
                << row.name << " " << i;
        }
        // The next row is laid out over this one; clear the drawing's pieces.
        for (int i = 0; i < ids.length(); ++i) {
            AcDbObjectPointer<AcDbEntity> piece(ids[i], AcDb::kForWrite);
            if (piece.openStatus() == Acad::eOk) piece->erase();
        }
    }
}

TEST_F(CurveCombineTest, RefusedArrangementsChangeNothing) {
    // The first row has two arcs like the accepted AA and differs by the kind it is laid out as.
    // In the second the arc alone turns 900 / 300 = 3 rad, and the spiral's 0.1667 takes the total
    // past π.
    const struct {
        const char* name;
        std::vector<CurvesInDrawing::Piece> pieces;
        int kind;
    } rows[] = {
        {"reverse bend", {{1, 300, 300, 200}, {1, 300, 300, 100}}, 7},
        {"AS turning back", {{1, 300, 300, 900}, {2, 300, kInf, 100}}, 1},
    };
    for (const auto& row : rows) {
        const AcDbObjectIdArray ids = Pieces(row.pieces, row.kind);
        // Only the second row ends in a spiral. For the first the id stays null, and both vertex
        // counts below are -1.
        const AcDbObjectId spiral = row.pieces.back().type == 2 ? ids[ids.length() - 1] : AcDbObjectId();
        // Gives a combination something to tidy, so that a refusal coming after the tidying would
        // show in the count.
        if (!spiral.isNull()) RepeatFirstVertex(spiral);
        const int vertices = Vertices(spiral);
        HhQx::CQxData combined;
        combined.nQxType = 9;
        // Clears what earlier rows showed; otherwise the first row's message could satisfy the
        // check for the second.
        platform::Interaction::Instance().Reset();
        Script(L"ok");
        EXPECT_FALSE(HhQx::CombineCurve(ids, combined)) << row.name;
        EXPECT_TRUE(Shown(L"合并类型无法识别!")) << row.name;
        EXPECT_EQ(Vertices(spiral), vertices) << row.name << ": the repeated vertex stays";
        for (int i = 0; i < ids.length(); ++i) {
            AcDbObjectPointer<AcDbEntity> piece(ids[i], AcDb::kForWrite);
            if (piece.openStatus() == Acad::eOk) piece->erase();
        }
    }
}

TEST_F(CurveCombineTest, RepeatedEndVertexGoesOnlyWhenTheCombinationDoes) {
    const double spiralTurn = kSpiral / (2 * 300);
    const AcDbObjectIdArray ids = Pieces({{2, kInf, 300, kSpiral},
                                          {1, 300, 300, 300 * (60 * kDeg - 2 * spiralTurn)},
                                          {2, 300, kInf, kSpiral}});
    RepeatFirstVertex(ids[0]);
    const int vertices = Vertices(ids[0]);
    ASSERT_TRUE(HhQx::IfCombineable(ids));
    // The question alone must leave the drawing untouched; only the combination that follows may
    // drop the repeated vertex.
    EXPECT_EQ(Vertices(ids[0]), vertices);
    HhQx::CQxData combined;
    ASSERT_TRUE(HhQx::CombineCurve(ids, combined));
    EXPECT_EQ(combined.nQxType, 1);
    EXPECT_EQ(Vertices(ids[0]), vertices - 1);
}

TEST_F(CurveCombineTest, ReversedSelectionGivesTheReversedCurveUnlessStaked) {
    const double spiralTurn = kSpiral / (2 * 300);
    const AcDbObjectIdArray ids = Pieces({{2, kInf, 300, kSpiral},
                                          {1, 300, 300, 300 * (60 * kDeg - 2 * spiralTurn)},
                                          {2, 300, kInf, kSpiral}});
    AcDbObjectIdArray reversed = ids;
    // The order of selection sets the direction: taken from the far end, the same left-hand curve
    // turns right, so k changes from -1 to 1 and the old end becomes the start. The IP is the same
    // point either way.
    reversed.reverse();
    HhQx::CQxData backwards;
    ASSERT_TRUE(HhQx::CombineCurve(reversed, backwards));
    EXPECT_EQ(backwards.nQxType, 1);
    EXPECT_EQ(backwards.k, 1);
    EXPECT_TRUE(CurveCombineSame(backwards.m_spt, m_curve.m_ept, 1e-3));
    const AcGePoint3d ip = ExpectedIp();
    EXPECT_TRUE(CurveCombineSame(backwards.m_jd, ip, 1e-4 * ip.distanceTo(m_curve.m_spt)));

    double stake = 0;
    for (int i = 0; i < ids.length(); ++i) {
        // The ranges run on from piece to piece along the original direction, about 0 to 100, 100
        // to 314 and 314 to 414.
        const double range[3] = {stake, stake + m_curve.m_qxdyArr[i].L, 0};
        ASSERT_TRUE(OxData(ids[i]).SetxData(L"DOZI_K", 1010, range));
        stake = range[1];
    }
    HhQx::CQxData staked;
    // The selection is still reversed, but rising stakes outweigh it: side and start are those of
    // the curve as laid out.
    ASSERT_TRUE(HhQx::CombineCurve(reversed, staked));
    EXPECT_EQ(staked.k, -1);
    EXPECT_TRUE(CurveCombineSame(staked.m_spt, m_curve.m_spt));
}

TEST_F(CurveCombineTest, SelectionsThatCannotBeCombined) {
    // Three neighbouring arcs of one circle, touching end to end, so the row of three is refused
    // for its number of arcs and not for a gap.
    const AcDbObjectId a = Arc(P(0, 0), 100, 270, 300, L"Axis");
    const AcDbObjectId b = Arc(P(0, 0), 100, 300, 330, L"Axis");
    const AcDbObjectId c = Arc(P(0, 0), 100, 330, 0, L"Axis");
    const AcDbObjectId line = Line(P(0, 500), P(10, 500), L"Axis");
    const AcDbObjectId far = Arc(P(0, 1000), 100, 0, 30, L"Axis");
    // Some rows break more than one rule, and the message shows which is tested first. Six arcs
    // also exceed the limit of two arcs, yet the number of pieces is reported; the line does not
    // touch the arc, yet its type is reported.
    const struct {
        const char* name;
        AcDbObjectIdArray ids;
        const wchar_t* message;
    } rows[] = {
        {"one piece", Ids({a}), L"选择的曲线个数必须是2-5之间!"},
        {"six pieces", Ids({a, b, c, a, b, c}), L"选择的曲线个数必须是2-5之间!"},
        {"a line", Ids({a, line}), L"只能合并圆曲线和缓和曲线!"},
        {"three arcs", Ids({a, b, c}), L"圆曲线不可超过2个,缓和曲线不可超过3个!"},
        {"apart", Ids({a, far}), L"选择的曲线必须顺次相连!"},
    };
    for (const auto& row : rows) {
        platform::Interaction::Instance().Reset();
        Script(L"ok");
        EXPECT_FALSE(HhQx::IfCombineable(row.ids)) << row.name;
        EXPECT_TRUE(Shown(row.message)) << row.name;
    }
    EXPECT_FALSE(HhQx::IfCombineable(AcDbObjectIdArray()));

    // Two quarter arcs: the entry and exit are parallel.
    const AcDbObjectIdArray half = Pieces({{1, 300, 300, 300 * kPi / 2}, {1, 300, 300, 300 * kPi / 2}});
    Script(L"ok");
    EXPECT_FALSE(HhQx::IfCombineable(half));
    EXPECT_TRUE(Shown(L"合并成的曲线无交点!"));
}

TEST_F(CurveCombineTest, TakenApartSpiralsGetNewNumbersAndTheArcGoesBare) {
    const double spiralTurn = kSpiral / (2 * 300);
    HhQx::CQxData curve = Laid(
        P(0, 0), 0, -1,
        {{2, kInf, 300, kSpiral}, {1, 300, 300, 300 * (60 * kDeg - 2 * spiralTurn)}, {2, 300, kInf, kSpiral}},
        1);
    // Unlike in Pieces, the curve stays whole here: its elements share one number until the call
    // below.
    DrawAndTag(curve);
    const CString old = CurveApp(curve.m_qxdyArr[0].entId);
    ASSERT_EQ(std::wstring(old.GetString()), L"KVVRHHQX-1");
    ASSERT_TRUE(HhQx::TakeApartQx(curve));
    const CString first = CurveApp(curve.m_qxdyArr[0].entId), last = CurveApp(curve.m_qxdyArr[2].entId);
    // The freed number 1 is not given out again; the two spirals take the next ones in element
    // order.
    EXPECT_EQ(std::wstring(first.GetString()), L"KVVRHHQX-2");
    EXPECT_EQ(std::wstring(last.GetString()), L"KVVRHHQX-3");
    EXPECT_EQ(CurveApp(curve.m_qxdyArr[1].entId), L"");
    for (INT_PTR i : {0, 2}) {
        HhQx::CQxData alone;
        ASSERT_TRUE(alone.GetQxData(curve.m_qxdyArr[i].entId, true)) << i;
        // A spiral alone reads back as kind 10 with index -1, whereas the bare arc below still
        // counts as kind 1.
        EXPECT_EQ(alone.nQxType, 10) << i;
        ASSERT_EQ(alone.m_qxdyArr.GetSize(), 1);
        EXPECT_EQ(alone.m_qxdyArr[0].nIndex, -1);
        EXPECT_NEAR(alone.m_qxdyArr[0].L, kSpiral, 1e-3);
    }
    HhQx::CQxData arc;
    ASSERT_TRUE(arc.GetQxData(curve.m_qxdyArr[1].entId, true));
    EXPECT_EQ(arc.nQxType, 1);
}

TEST_F(CurveCombineTest, AFailingElementLeavesTheCurveWhole) {
    const double spiralTurn = kSpiral / (2 * 300);
    HhQx::CQxData curve = Laid(
        P(0, 0), 0, -1,
        {{2, kInf, 300, kSpiral}, {1, 300, 300, 300 * (60 * kDeg - 2 * spiralTurn)}, {2, 300, kInf, kSpiral}},
        1);
    DrawAndTag(curve);
    {
        // The last element is the one erased, so changing the elements one by one would already
        // have altered the first two before the failure. The inner scope closes the pointer before
        // the curve is taken apart.
        AcDbObjectPointer<AcDbEntity> last(curve.m_qxdyArr[2].entId, AcDb::kForWrite);
        ASSERT_EQ(last.openStatus(), Acad::eOk);
        last->erase();
    }
    Script(L"ok");
    EXPECT_FALSE(HhQx::TakeApartQx(curve));
    EXPECT_TRUE(Shown(L"打开实体失败!"));
    // Both remaining elements keep the shared number, so every element has to be opened before any
    // of them is changed.
    EXPECT_EQ(std::wstring(CurveApp(curve.m_qxdyArr[0].entId).GetString()), L"KVVRHHQX-1");
    EXPECT_EQ(std::wstring(CurveApp(curve.m_qxdyArr[1].entId).GetString()), L"KVVRHHQX-1");
}

} // namespace
