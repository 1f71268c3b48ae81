// A new curve joined to its centre-line lines, a neighbouring curve told
// about its line's new end, the units of a curve erased, and the direction
// arrow.
#include "routeplan/curves/curvejoin.h"

#include "routeplan/curves/curveunitdesign.h"

#include "curvedesigntest.h"

#include "roadcore/curves/curvedata.h"

#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "roadcore/frame/layers.h"

#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/point2d.h"

namespace {

using namespace curvedesigntest;

// Draws centre-line lines in a test drawing, joins a curve record to them, and reads back both the
// lines and the record. The join gets no line ids: it has to find the lines from the traverse
// points, so each test draws them where the traverse runs. It changes the record as well as the
// drawing, which is why the cases start from a fresh Curve(). The last tests cover the erasing of
// a curve's units and the direction arrow, which need no join.
constexpr const wchar_t* kInterchange = L"互通式立交标注_交点";

class CurveJoinTest : public CurveDesignTest {
protected:
    void SetUp() override {
        CurveDesignTest::SetUp();
        AddLayer(L"Axis");
        AddLayer(kInterchange);
    }
    // A curve at the IP of a line from the east and one leaving at 40°, its
    // tangent points 50 before and 60 after the IP (its units are not
    // drawn; the joins read only its traverse and its ends).
    HhQx::CQxData Curve() const {
        HhQx::CQxData curve;
        curve.nJdType = 1;
        curve.nQxType = 1;
        for (const AcGePoint3d& p : {At(0, 0), ip, ip, ge::polar(ip, 40 * kDeg, 300)})
            curve.m_traversePts.append(p);
        curve.m_spt = t1;
        curve.m_ept = t2;
        return curve;
    }
    const AcGePoint3d ip = At(300, 0);
    const AcGePoint3d t1 = At(250, 0);
    const AcGePoint3d t2 = ge::polar(At(300, 0), 40 * kDeg, 60);
};

TEST_F(CurveJoinTest, TraverseLinesEndAtTheTangentPoints) {
    const AcGePoint3d far2 = ge::polar(ip, 40 * kDeg, 300);
    const struct {
        const char* name;
        AcGePoint3d a1, b1; // line 1 as drawn
        AcGePoint3d a2, b2; // line 2 as drawn
        AcGePoint3d s1, e1; // line 1 after
        AcGePoint3d s2, e2; // line 2 after
    } rows[] = {
        {"forward", At(0, 0), ip, ip, far2, At(0, 0), t1, t2, far2},
        {"backwards", ip, At(0, 0), far2, ip, t1, At(0, 0), far2, t2},
    };
    for (const auto& row : rows) {
        const AcDbObjectId first = Line(row.a1, row.b1), second = Line(row.a2, row.b2);
        HhQx::CQxData curve = Curve();
        EXPECT_TRUE(ConnectCurveToAxisLines(curve, SEL_LINE)) << row.name;
        AcGePoint3d s, e;
        ASSERT_TRUE(Ends(first, s, e)) << row.name;
        EXPECT_TRUE(Near(s, row.s1) && Near(e, row.e1)) << row.name;
        ASSERT_TRUE(Ends(second, s, e)) << row.name;
        EXPECT_TRUE(Near(s, row.s2) && Near(e, row.e2)) << row.name;
        EXPECT_TRUE(Near(curve.m_traversePts[1], t1)) << row.name;
        EXPECT_TRUE(Near(curve.m_traversePts[2], t2)) << row.name;
        // Both rows use the same place, so lines left from the first row could be picked up by the
        // join of the second.
        KV::Erase(first);
        KV::Erase(second);
    }
}

TEST_F(CurveJoinTest, MissingVanishingAndForeignLines) {
    // Line 1 ends where the curve starts: it vanishes and the traverse point
    // lies 0.1 from its far end towards the IP. Line 2 is missing; the line
    // of the interchange labels on it is not taken.
    const AcDbObjectId first = Line(t1, ip);
    const AcDbObjectId label = Line(ip, ge::polar(ip, 40 * kDeg, 300), kInterchange);
    HhQx::CQxData curve = Curve();
    curve.m_traversePts[0] = t1;
    EXPECT_TRUE(ConnectCurveToAxisLines(curve, SEL_LINE));
    EXPECT_TRUE(first.isErased());
    // The point lies at 250.1 and not at 250, which keeps the first two traverse points apart, so
    // they still give a direction.
    EXPECT_TRUE(Near(curve.m_traversePts[1], t1 + AcGeVector3d(0.1, 0, 0), 1e-9));
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(label, s, e));
    EXPECT_TRUE(Near(s, ip));
    // The new line runs from the curve's end to the far end of the traverse.
    AcDbObjectId made;
    for (AcDbObjectId id : Lines())
        if (id != label) made = id;
    ASSERT_FALSE(made.isNull());
    ASSERT_TRUE(Ends(made, s, e));
    EXPECT_TRUE(Near(s, t2));
    EXPECT_TRUE(Near(e, ge::polar(ip, 40 * kDeg, 300)));
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, made, AcDb::kForRead), Acad::eOk);
    // Layer names do not depend on case, so "AXIS" and "Axis" are both accepted.
    EXPECT_EQ(CString(entity->layer()).CompareNoCase(L"Axis"), 0);
    // Colour 256 is ByLayer: the new line takes its colour from the layer.
    EXPECT_EQ(entity->colorIndex(), 256);
    entity->close();
}

TEST_F(CurveJoinTest, ADesignedRoadCurveTakesItsLinesAndTheirDirectionMarks) {
    const AcDbObjectId first = Line(At(0, 0), ip), second = Line(ip, ge::polar(ip, 40 * kDeg, 300));
    OxData mark(second);
    const AcGePoint3d ahead = ge::polar(ip, 40 * kDeg, 10);
    const double point[3] = {ahead.x, ahead.y, 0};
    ASSERT_TRUE(mark.SetxData(L"RAVOV", 1011, point));
    HhQx::CQxData curve = Curve();
    ASSERT_TRUE(ConnectCurveToAxisLines(curve, SEL_ROAD_CURVE));
    EXPECT_EQ(CurrentTraversePickState().firstPick, first);
    EXPECT_EQ(CurrentTraversePickState().rightLine, second);
    double moved[3];
    ASSERT_TRUE(KV::EntGetData(second, 1011, moved, L"RAVOV"));
    EXPECT_TRUE(Near(AcGePoint3d(moved[0], moved[1], 0), ge::polar(t2, 40 * kDeg, 10), 1e-6));
}

TEST_F(CurveJoinTest, TheNeighbourBeyondTheLineFollowsItsEnd) {
    // The next curve, at the far end of line 2, turning 40° more.
    const AcGePoint3d ipB = ge::polar(ip, 40 * kDeg, 300);
    HhQx::CQxData next;
    next.nJdType = 1;
    next.nQxType = 1;
    for (const AcGePoint3d& p : {ip, ipB, ipB, ge::polar(ipB, 80 * kDeg, 300)})
        next.m_traversePts.append(p);
    // The order matters. The units are built on the computed IP, the tangent lengths come from the
    // units, the start point needs the first tangent length, and the extended data is written once
    // drawing has given the units their entities.
    ASSERT_TRUE(next.CalcJd());
    ASSERT_GT(BuildEqualSegmentUnits(next, 20), 0);
    double tb1 = 0, tb2 = 0;
    ASSERT_TRUE(next.CalcCurveT(tb1, tb2));
    // The direction 220° is 40° turned round, so the start lies back from ipB towards the first
    // IP.
    next.m_spt = ge::polar(ipB, 220 * kDeg, tb1);
    next.Draw(L"AXIS", false);
    ASSERT_TRUE(next.WriteExtendData(true, L""));
    // The pattern goes in and the full application name comes out in the same string. It is kept
    // for comparison after the join.
    CString app = L"KVVRHHQX*";
    ASSERT_TRUE(KV::GetEntAppName(next.m_qxdyArr[0].entId, app));

    Line(At(0, 0), ip);
    // The line ends exactly at the neighbour's start, which links the two curves.
    const AcDbObjectId second = Line(ip, next.m_spt);
    HhQx::CQxData curve = Curve();
    curve.m_traversePts[3] = ipB;
    ASSERT_TRUE(ConnectCurveToAxisLines(curve, SEL_LINE));

    // The record is read from the drawing again, because the join gets no reference to next. Its
    // first traverse point has moved from the IP to t2, while its own IP has stayed.
    HhQx::CQxData reread;
    ASSERT_TRUE(reread.GetQxData(next.m_qxdyArr[1].entId, false));
    EXPECT_TRUE(Near(reread.m_traversePts[0], t2, 1e-6));
    EXPECT_TRUE(Near(reread.m_traversePts[1], ipB, 1e-6));
    CString after = L"KVVRHHQX*";
    ASSERT_TRUE(KV::GetEntAppName(next.m_qxdyArr[0].entId, after));
    // The neighbour's data is rewritten under the name it had, so its units still belong to the
    // same curve.
    EXPECT_EQ(after, app);
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(second, s, e));
    EXPECT_TRUE(Near(s, t2));
}

TEST_F(CurveJoinTest, TwoIpsEraseTheCommonTangent) {
    const AcGePoint3d a = At(300, 0), b = ge::polar(a, 30 * kDeg, 100);
    Line(At(0, 0), a);
    const AcDbObjectId tangent = Line(a, b);
    Line(b, ge::polar(b, 60 * kDeg, 300));
    // With two IPs the traverse holds six points: the far start, both IPs, the far end, and both
    // IPs again. The line between the IPs lies wholly inside the curve, so it is erased and just
    // the two outer lines remain.
    HhQx::CQxData curve;
    curve.nJdType = 2;
    curve.nQxType = 4;
    for (const AcGePoint3d& p : {At(0, 0), a, b, ge::polar(b, 60 * kDeg, 300), a, b})
        curve.m_traversePts.append(p);
    curve.m_spt = At(250, 0);
    curve.m_ept = ge::polar(b, 60 * kDeg, 40);
    EXPECT_TRUE(ConnectCurveToAxisLines(curve, SEL_LINE));
    EXPECT_TRUE(tangent.isErased());
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(CurveJoinTest, ErasingACurveErasesItsUnitsAndResetsTheRecord) {
    HhQx::CQxData curve;
    curve.nQxType = 1;
    // A record without units is accepted too, and its kind is still reset.
    EraseQxDataEnts(curve);
    EXPECT_EQ(curve.nQxType, 0);
    // Plain lines stand in for the units, as erasing goes by the entity ids in the record.
    const AcDbObjectId a = Line(At(0, 0), At(10, 0)), b = Line(At(10, 0), At(20, 0));
    for (AcDbObjectId id : {a, b}) {
        HhQx::CQxdy unit;
        unit.entId = id;
        curve.m_qxdyArr.Add(unit);
    }
    curve.nQxType = 1;
    EraseQxDataEnts(curve);
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(b.isErased());
    EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0);
    EXPECT_EQ(curve.nQxType, 0);
}

// The arrow is a seventh of the view height long, so it looks equally large at each zoom: a height
// of 70 gives 10 and 140 gives 20.
TEST_F(CurveJoinTest, TheArrowFollowsTheViewHeight) {
    const struct {
        double height;
        double length;
    } rows[] = {{70, 10}, {140, 20}};
    for (const auto& row : rows) {
        AcDbViewTableRecord view;
        view.setCenterPoint(AcGePoint2d(kEast, kNorth));
        view.setHeight(row.height);
        view.setWidth(row.height);
        // The view must be current before the arrow is drawn, since its size is taken from there.
        ASSERT_EQ(acedSetCurrentView(&view, nullptr), Acad::eOk);
        // Any length of the direction; north-east.
        const AcGePoint3d base = At(10, 10);
        const AcDbObjectId id = DrawDirectionArrow(base, AcGeVector3d(3, 3, 0));
        AcDbPolyline* arrow = nullptr;
        ASSERT_EQ(acdbOpenObject(arrow, id, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(arrow->numVerts(), 7u);
        EXPECT_TRUE(arrow->isClosed());
        EXPECT_EQ(arrow->colorIndex(), 6);
        EXPECT_EQ(CString(arrow->layer()), CString(L"pp-com"));
        // The outline runs up one side of the shaft, over the head and down the other side, with
        // vertex 3 as the tip. At length 10 the shaft is 2 wide and 8 long, and the head is 4
        // wide.
        AcGePoint2d v[7];
        for (unsigned int i = 0; i < 7; ++i)
            arrow->getPointAt(i, v[i]);
        arrow->close();
        const double s = row.length;
        const AcGePoint2d base2(base.x, base.y);
        EXPECT_NEAR(v[3].distanceTo(base2), s, 1e-9) << row.height;
        EXPECT_NEAR(v[0].distanceTo(v[6]), s / 5, 1e-9) << row.height;
        EXPECT_NEAR(v[0].distanceTo(v[1]), 0.8 * s, 1e-9) << row.height;
        EXPECT_NEAR(v[2].distanceTo(v[4]), 0.4 * s, 1e-9) << row.height;
        EXPECT_NEAR(v[3].x - base.x, v[3].y - base.y, 1e-9) << row.height;
        KV::Erase(id);
    }
}

} // namespace
