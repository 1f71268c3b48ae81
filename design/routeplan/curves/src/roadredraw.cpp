// The road drawn again along a new curve.
#include "routeplan/curves/roadredraw.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveroad.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadjoin.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/dltools.h"
#include "roadstore/hdmboards.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

namespace {

using Chain = CArray<SptIdEpt, SptIdEpt&>;

// Half the side of the box searched around the chain's first point.
constexpr double kStartBox = 0.001;
// A line starts at the chain's first point within this.
constexpr double kChainTol = 0.01;
constexpr const wchar_t* kNotRedrawn = L"\n 未能重绘道路边线：找不到道路或曲线起点处的导线，原有边线保留。";

bool Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcGePoint3d middle;
    return CurvePub::GetCurvePt(id, start, end, middle);
}

bool DirectionMark(AcDbObjectId id, AcGePoint3d& mark) {
    double p[3];
    // A line without a mark counts as running from start to end. Drawn from (10,0) to (0,0) with
    // its mark at (20,0), it is turned round, because the angle to the end is pi and the angle to
    // the mark is 0.
    if (!KV::EntGetData(id, 1011, p, RoadPub::kPlanRoadApp)) return false;
    mark.set(p[0], p[1], p[2]);
    return true;
}

// The line as one segment in the road's direction (its mark ahead of it).
SptIdEpt AlongRoad(AcDbObjectId id) {
    AcGePoint3d s, e, m;
    Ends(id, s, e);
    if (DirectionMark(id, m) && !DL::IsSameDirect(ge::planAngle(s, e), ge::planAngle(s, m)))
        return SptIdEpt(e, id, s);
    return SptIdEpt(s, id, e);
}

bool IdOf(const ads_name name, AcDbObjectId& id) {
    return name && !ads_name_nil(name) && acdbGetObjectId(id, name) == Acad::eOk;
}

bool FindRoad(AcDbObjectId id, const ads_name name, Road& road) {
    AcGePoint3d s, e, m;
    if (!Ends(id, s, e)) return false;
    const bool forward = !DirectionMark(id, m) || DL::IsSameDirect(ge::planAngle(s, e), ge::planAngle(s, m));
    const AcGePoint3d& from = forward ? s : e;
    const AcGePoint3d& to = forward ? e : s;
    // The lookup is tried with its last argument true, then false. The road is cleared in between
    // so that nothing from the first try mixes into the second.
    if (HhqxGlobe::GetRoadEnt_routeplan(name, from, to, road, true) == 1) return true;
    road = Road();
    return HhqxGlobe::GetRoadEnt_routeplan(name, from, to, road, false) == 1;
}

// The one AXIS line at the chain's first point; false (traced) when there is
// none or more than one.
bool StartLine(const AcGePoint3d& at, AcDbObjectId& line) {
    const AcGePoint3d low(at.x - kStartBox, at.y - kStartBox, 0), high(at.x + kStartBox, at.y + kStartBox, 0);
    // A crossing window selects only what the current view shows, so the view call on the same box
    // must come before acedSSGet.
    CadView::ozm_zm2pt(low, high);
    const double p1[3] = {low.x, low.y, 0}, p2[3] = {high.x, high.y, 0};
    // RTDXF0 stands for group code 0, since a plain 0 would end the argument list.
    resbuf* filter = acutBuildList(RTDXF0, L"LINE", 8, L"AXIS", 0);
    ads_name set;
    const int rc = acedSSGet(L"C", p1, p2, filter, set);
    acutRelRb(filter);
    if (rc != RTNORM) {
        DebugPrintf(L"直接出去了2");
        return false;
    }
    std::int32_t count = 0;
    acedSSLength(set, &count);
    DebugPrintf(L"\n sslength = %d", static_cast<int>(count));
    ads_name member;
    const bool one =
        count == 1 && acedSSName(set, 0, member) == RTNORM && acdbGetObjectId(line, member) == Acad::eOk;
    // Selection sets are limited in number, so the set is freed whether or not the line was
    // unique.
    acedSSFree(set);
    if (!one) DebugPrintf(L"直接出去了");
    return one;
}

} // namespace

void UpdateRoadAfterCurve(const HhQx::CQxData& curve, SELTYPE pick, const ads_name line1,
                          const ads_name middle, const ads_name line2) {
    AcDbObjectId middleId;
    // A plain arc has no road to draw again; it is only erased. Picks other than the three road
    // kinds leave the drawing as it is.
    if (pick == SEL_ARC) {
        if (IdOf(middle, middleId)) KV::Erase(middleId);
        return;
    }
    if (pick != SEL_ROAD_ARC && pick != SEL_ROAD_CURVE && pick != SEL_ROAD_LINE) return;

    AcDbObjectId first, second;
    IdOf(line1, first);
    IdOf(line2, second);
    IdOf(middle, middleId);
    // For a road line or road curve, the ids in the pick state take precedence over the names
    // passed in, provided they are neither erased nor from another drawing. The name fetched here
    // serves only that test.
    if (pick != SEL_ROAD_ARC) {
        const TraversePickState& state = CurrentTraversePickState();
        ads_name name;
        if (TraversePickState::NameOf(state.firstPick, name)) first = state.firstPick;
        if (TraversePickState::NameOf(state.rightLine, name)) second = state.rightLine;
    }
    ads_name firstName;
    if (first.isNull() || acdbGetAdsName(firstName, first) != Acad::eOk) {
        acutPrintf(L"%ls", kNotRedrawn);
        return;
    }
    CString roadName;
    double speed = 0;
    int grade = 0;
    KV::EntGetData(firstName, 1000, roadName, RoadPub::kRoadInfoApp);
    KV::EntGetData(firstName, 1040, speed, RoadPub::kRoadInfoApp);
    KV::EntGetData(firstName, 1070, grade, RoadPub::kRoadInfoApp);

    // Everything the redraw needs is found before an edge is erased.
    Road road;
    AcDbObjectIdArray units;
    for (int i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        units.append(curve.m_qxdyArr[i].entId);
    Chain chain;
    AcDbObjectId startLine;
    // The order of these tests matters: chain[0] may be read only once the sort has succeeded and
    // the chain is known to hold something.
    if (!FindRoad(first, firstName, road) || units.isEmpty() ||
        !CRoadStake::SortSptEntEptArr(units, chain, false, false, true) || chain.GetSize() == 0 ||
        !StartLine(chain[0].spt, startLine)) {
        acutPrintf(L"%ls", kNotRedrawn);
        return;
    }
    CRdSesData layout;
    RoadPub::GetRdSesData(road, layout);
    AcGePoint3d s, e, m;
    if (Ends(startLine, s, e) && DirectionMark(startLine, m)) {
        const double away =
            s.distanceTo(chain[0].spt) < kChainTol ? ge::planAngle(s, e) : ge::planAngle(e, s);
        // `away` points along the start line away from the chain. If the road runs that way too,
        // it leaves the curve here, so the chain was sorted against the road and is reversed. For
        // a chain starting at (0,0) and a line from there to (-50,0) with its mark at (-60,0),
        // both angles are pi and the chain turns.
        if (DL::IsSameDirect(ge::planAngle(s, m), away)) CRoadStake::ReverseSptEntEptArr(chain);
    }

    for (AcDbObjectId id : {first, second}) {
        ads_name name;
        if (!id.isNull() && acdbGetAdsName(name, id) == Acad::eOk) HhqxGlobe::EraseRoadBX(name);
    }
    // The arc's edges go first, while the entity whose name finds them still exists.
    if (pick == SEL_ROAD_ARC && !middleId.isNull()) {
        HhqxGlobe::EraseRoadBX(middle);
        KV::Erase(middleId);
    }

    const auto gradeValue = static_cast<RoadPub::RoadGrade>(grade);
    for (int i = 0; i < chain.GetSize(); ++i)
        RoadPub::LineToRoad(chain[i], CRdSesData(layout), gradeValue, speed, roadName.GetString(), false);
    // The outer lines lost their edges above, so they are drawn again too, unless the line itself
    // has been erased.
    for (AcDbObjectId id : {first, second})
        if (!id.isNull() && !id.isErased())
            RoadPub::LineToRoad(AlongRoad(id), CRdSesData(layout), gradeValue, speed, roadName.GetString(),
                                false);

    // The curve's units and the surviving outer lines are sorted into one run, and neighbours are
    // joined once all the edges are drawn. Three units and two lines make five pieces and four
    // joins. If the sort fails, the edges stay unjoined.
    AcDbObjectIdArray all = units;
    for (AcDbObjectId id : {first, second})
        if (!id.isNull() && !id.isErased()) all.append(id);
    Chain joined;
    if (!CRoadStake::SortSptEntEptArr(all, joined, false, false, true)) return;
    for (int i = 0; i + 1 < joined.GetSize(); ++i)
        RoadPub::RoadConnect(joined[i], joined[i + 1]);
}
