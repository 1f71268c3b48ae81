// The road drawn again along a new curve designed on a road's segments.
#include "routeplan/curves/roadredraw.h"

#include "routeplan/curves/curvejoin.h"
#include "routeplan/curves/curveunitdesign.h"

#include "curvedesigntest.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/model/roadedges.h"

#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "roadstore/hdmboards.h"

#include "mfc/collections.h"

namespace {

using namespace curvedesigntest;

// Design() lays a road on two lines and puts a curve between them, filling curve, pick and
// oldEdges; Update() hands that state to the call under test. A test has to run them in this
// order, because Update() alone would pass an empty curve and SEL_NONE.
class RoadRedrawTest : public CurveDesignTest {
protected:
    void SetUp() override {
        CurveDesignTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"Road-1", L"XRoad"})
            AddLayer(layer);
    }
    // The edges of one 7.5 lane a side along a line, from its start to its end.
    static AcDbObjectIdArray Edges(AcDbObjectId line, bool against = false) {
        // One lane on either side gives two edges a line, hence the count of 4 that Design()
        // expects for two lines.
        CRdSesData layout;
        CBkData lane;
        lane.m_nType = CBkData::kFast;
        lane.m_dWidth = 7.5;
        layout.m_leftBks.Add(lane);
        layout.m_rightBks.Add(lane);
        AcGePoint3d s, e;
        EXPECT_TRUE(Ends(line, s, e));
        AcDbObjectIdArray edges;
        // Swapping the end points reverses the road while the line entity keeps its drawn
        // direction, so the two can be set against each other.
        const SptIdEpt segment = against ? SptIdEpt(e, line, s) : SptIdEpt(s, line, e);
        EXPECT_TRUE(RoadPub::LineToRoad(segment, layout, RoadPub::kMainRoad, 40, L"一路", false, edges));
        return edges;
    }
    static AcGePoint3d Mark(AcDbObjectId id) {
        ads_name name;
        double p[3] = {0, 0, 0};
        if (acdbGetAdsName(name, id) == Acad::eOk) KV::EntGetData(name, 1011, p, L"RAVOV");
        return AcGePoint3d(p[0], p[1], p[2]);
    }
    static CString RoadName(AcDbObjectId id) {
        ads_name name;
        CString road;
        // An empty result covers both an id that yields no entity name and an entity without a
        // road record, so comparing with CString() checks that no road was written.
        if (acdbGetAdsName(name, id) != Acad::eOk || !KV::EntGetData(name, 1000, road, L"VORLZYXX"))
            return CString();
        return road;
    }
    // A basic curve designed and drawn on two road lines at 40°, joined to them.
    // against: the road runs against the lines' drawing direction.
    void Design(bool against = false) {
        const AcGePoint3d ip = At(300, 0);
        first = Line(At(0, 0), ip);
        second = Line(ip, ge::polar(ip, 40 * kDeg, 300));
        oldEdges = Edges(first, against);
        oldEdges.append(Edges(second, against));
        ASSERT_EQ(oldEdges.length(), 4);
        // The picks must be queued before PrepareCurveUnitDesign asks for them. They lie 150
        // before the corner and 200 beyond it.
        Script(Pick(first, At(150, 0)) + Pick(second, ge::polar(ip, 40 * kDeg, 200)));
        CStringArray names;
        double E = 0, T1 = 0, T2 = 0, R = 0, length = 0;
        ads_name l1 = {0, 0}, arc = {0, 0}, l2 = {0, 0};
        ASSERT_TRUE(PrepareCurveUnitDesign(0, L"\n选择导线:", pick, names, curve, E, T1, T2, R, length, l1,
                                           arc, l2, AcDbObjectId(), false));
        ASSERT_EQ(pick, SEL_ROAD_LINE);
        // The curve begins T1 back from the corner; the first line arrives heading 0, so back is
        // 180°. The start is set before Draw(), and the end point is worked out into m_ept before
        // the curve is joined to the lines.
        curve.m_spt = ge::polar(ip, 180 * kDeg, T1);
        curve.Draw(L"AXIS", false);
        AcGePoint3d s;
        ASSERT_TRUE(curve.GetQxSptEpt(s, curve.m_ept));
        ASSERT_TRUE(ConnectCurveToAxisLines(curve, pick));
    }
    void Update() {
        ads_name none = {0, 0};
        UpdateRoadAfterCurve(curve, pick, none, none, none);
    }
    AcDbObjectId first, second;
    AcDbObjectIdArray oldEdges;
    HhQx::CQxData curve;
    SELTYPE pick = SEL_NONE;
};

TEST_F(RoadRedrawTest, ACurveOnRoadLinesCarriesTheRoadOnEverySegment) {
    Design();
    Update();
    for (int i = 0; i < oldEdges.length(); ++i)
        EXPECT_TRUE(oldEdges[i].isErased()) << i;
    for (int i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        EXPECT_EQ(RoadName(curve.m_qxdyArr[i].entId), CString(L"一路")) << i;
    EXPECT_EQ(RoadName(first), CString(L"一路"));
    EXPECT_EQ(RoadName(second), CString(L"一路"));
    // The first unit's direction mark lies ahead of it along the road.
    EXPECT_GT(Mark(curve.m_qxdyArr[0].entId).x, curve.m_spt.x);
}

TEST_F(RoadRedrawTest, ARoadRunningAgainstTheUnitsIsDrawnItsOwnWay) {
    Design(true);
    Update();
    for (int i = 0; i < oldEdges.length(); ++i)
        EXPECT_TRUE(oldEdges[i].isErased()) << i;
    EXPECT_EQ(RoadName(curve.m_qxdyArr[0].entId), CString(L"一路"));
    // The first unit still leads towards +x from m_spt, but the road now runs towards −x, so its
    // mark falls on the other side of the start point.
    EXPECT_LT(Mark(curve.m_qxdyArr[0].entId).x, curve.m_spt.x);
}

TEST_F(RoadRedrawTest, WhatCannotBeFoundLeavesTheOldEdges) {
    Design();
    // A second AXIS line at the curve's start: the start line is not one.
    const AcDbObjectId extra = Line(curve.m_spt, curve.m_spt + AcGeVector3d(0, -50, 0));
    Printed();
    Update();
    EXPECT_NE(Printed().find(L"未能重绘道路边线"), std::wstring::npos);
    for (int i = 0; i < oldEdges.length(); ++i)
        EXPECT_FALSE(oldEdges[i].isErased()) << i;
    EXPECT_EQ(RoadName(curve.m_qxdyArr[0].entId), CString());
    // With the extra line gone the start is no longer ambiguous, so the next refusal has to come
    // from the undrawn units.
    KV::Erase(extra);

    // A curve whose units are not drawn has no chain.
    HhQx::CQxData undrawn(curve);
    for (int i = 0; i < undrawn.m_qxdyArr.GetSize(); ++i)
        undrawn.m_qxdyArr[i].entId = AcDbObjectId();
    ads_name none = {0, 0};
    UpdateRoadAfterCurve(undrawn, SEL_ROAD_LINE, none, none, none);
    for (int i = 0; i < oldEdges.length(); ++i)
        EXPECT_FALSE(oldEdges[i].isErased()) << i;
}

TEST_F(RoadRedrawTest, ACurveOnAPlainArcErasesTheArcAlone) {
    // At 270° on a radius of 200 around (0, 200) the arc starts at (0, 0), exactly where the line
    // below ends, and leaves it tangentially.
    const AcDbObjectId arc = Arc(At(0, 200), 200, 270, 360);
    const AcDbObjectId line = Line(At(-100, 0), At(0, 0));
    ads_name arcName, lineName, none = {0, 0};
    ASSERT_EQ(acdbGetAdsName(arcName, arc), Acad::eOk);
    ASSERT_EQ(acdbGetAdsName(lineName, line), Acad::eOk);
    const struct {
        SELTYPE pick;
        bool erased;
    } rows[] = {{SEL_LINE, false}, {SEL_CURVE, false}, {SEL_ARC, true}};
    // The rows share one arc and nothing restores it, so the SEL_ARC row must stay last. Before
    // it, the same two names with another pick must leave the arc in place.
    for (const auto& row : rows) {
        UpdateRoadAfterCurve(HhQx::CQxData(), row.pick, lineName, arcName, none);
        EXPECT_EQ(arc.isErased(), row.erased) << row.pick;
        EXPECT_FALSE(line.isErased()) << row.pick;
    }
}

} // namespace
