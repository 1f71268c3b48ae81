// The road information, road edges and stakes of a road after one of its
// curves was replaced.
#include "roadcore/curves/curveroad.h"

#include "roadcore/model/roadjoin.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/definestake.h"
#include "roadcore/model/modelspace.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

namespace HhqxGlobe {

namespace {

using Chain = CArray<SptIdEpt, SptIdEpt&>;

// Ends of pieces compared when the stake order of a piece is read.
constexpr const wchar_t* kChainBroken = L"\n 自动重新定义桩号失败，请检查各单元曲线是否连续。";

// Takes the place of a null joiner: it joins nothing and reports false, so DealRoadQx can call the
// joiner without testing it.
bool RefuseJoin(SptIdEpt, SptIdEpt) {
    return false;
}

// One joiner is shared by the whole program. It is handed out by reference so that SetRoadJoiner
// can replace it, and it starts as RoadPub::RoadConnect.
RoadJoiner& Joiner() {
    static RoadJoiner joiner = &RoadPub::RoadConnect;
    return joiner;
}

// The entity opens: a valid id of an entity that is not erased.
bool Exists(AcDbObjectId id) {
    if (!id.isValid() || id.isErased()) return false;
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    return entity.openStatus() == Acad::eOk;
}

bool NameOf(AcDbObjectId id, ads_name& name) {
    return id.isValid() && acdbGetAdsName(name, id) == Acad::eOk;
}

// The road name of the entity's road information; empty without one.
CString RoadNameOf(AcDbObjectId id) {
    CString name;
    // The name is emptied on a failed read, since callers take an empty name to mean that the
    // entity has no road information.
    if (!Exists(id) || !KV::EntGetData(id, 1000, name, RoadPub::kRoadInfoApp)) name.Empty();
    return name;
}

// Null ids and duplicates are dropped, so a piece that is both a neighbour and a curve element
// enters the chain once, at its first place.
void AddOnce(AcDbObjectIdArray& ids, AcDbObjectId id) {
    if (id.isValid() && !ids.contains(id)) ids.append(id);
}

void AddElements(AcDbObjectIdArray& ids, const HhQx::CQxData& curve) {
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        AddOnce(ids, curve.m_qxdyArr[i].entId);
}

// Erases the edges found across the piece.
void EraseEdges(AcDbObjectId piece) {
    ads_name name;
    if (Exists(piece) && NameOf(piece, name)) EraseRoadBX(name);
}

void RemoveAll(const Road& road) {
    for (INT_PTR i = 0; i < road.m_LRoadEnt.GetSize(); ++i)
        RoadPub::RemoveObject(road.m_LRoadEnt[i].id);
    for (INT_PTR i = 0; i < road.m_RRoadEnt.GetSize(); ++i)
        RoadPub::RemoveObject(road.m_RRoadEnt[i].id);
}

// The neighbours whose edges go before and after the new curve, by its kind:
// {erased before, chained before, erased after, chained after}; null where
// the kind takes none.
struct Around {
    AcDbObjectId eraseBefore, chainBefore, eraseAfter, chainAfter;
};

// The piece that loses its edges and the one that joins the chain can differ: kind 6 erases at n4
// and n3 but chains n1 and n2, while kinds 7 to 9 erase at n3 and n4. The default takes n1 alone,
// and its null ids make the caller skip the side after the curve.
Around Neighbours(int kind, AcDbObjectId n1, AcDbObjectId n2, AcDbObjectId n3, AcDbObjectId n4) {
    switch (kind) {
    case 6:
        return {n4, n1, n3, n2};
    case 7:
    case 8:
    case 9:
        return {n3, n1, n4, n2};
    case 12:
        return {n1, n1, n2, n2};
    default:
        return {n1, n1, AcDbObjectId(), AcDbObjectId()};
    }
}

// A chain that cannot be used for the stakes: reported, the road as it was.
void ChainRefused() {
    MessageBox(adsw_acadMainWnd(), kChainBroken, L"Tarvel提示", MB_OK);
}

// An empty chain counts as a failure too, so after true the callers may read the first and last
// pieces. The user has already been told when this returns false.
bool ChainOf(const AcDbObjectIdArray& ids, Chain& chain) {
    if (!CRoadStake::SortSptEntEptArr(ids, chain, false, false, true) || chain.GetSize() == 0) {
        DebugPrintf(L"\n 排序失败了");
        ChainRefused();
        return false;
    }
    return true;
}

// The lines at the curve's ends that may join the chain: on "AXIS".
bool AxisLine(AcDbObjectId id) {
    // The typed pointer fails to open anything that is not a line, so arcs and null ids end here;
    // the layer name is compared without regard to case.
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    return line.openStatus() == Acad::eOk && CString(line->layer()).CompareNoCase(L"AXIS") == 0;
}

void AddAxisLine(AcDbObjectIdArray& ids, AcDbObjectId line) {
    if (line.isValid() && !ids.contains(line) && AxisLine(line)) ids.append(line);
}

} // namespace

// Returns the joiner in force before, so a caller can put it back afterwards. Null turns joining
// off.
RoadJoiner SetRoadJoiner(RoadJoiner joiner) {
    RoadJoiner previous = Joiner();
    Joiner() = joiner != nullptr ? joiner : &RefuseJoin;
    return previous;
}

// Copies name, grade and speed from the first source that has a road name to the curve's pieces.
// Without a name in either source nothing is written and RTERROR is returned.
int SetRoadInfo(AcDbObjectId source1, AcDbObjectId source2, HhQx::CQxData curve) {
    AcDbObjectId source = source1;
    CString name = RoadNameOf(source1);
    if (name.IsEmpty()) {
        // The source moves along with the name, because grade and speed are read from it below and
        // must belong to the same road.
        source = source2;
        name = RoadNameOf(source2);
    }
    if (name.IsEmpty()) return RTERROR;
    int grade = 0;
    double speed = 0;
    if (!KV::EntGetData(source, 1070, grade, RoadPub::kRoadInfoApp)) grade = 0;
    const bool hasSpeed = KV::EntGetData(source, 1040, speed, RoadPub::kRoadInfoApp);
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId piece = curve.m_qxdyArr[i].entId;
        if (!Exists(piece)) continue;
        // When the source stores no speed, only name and grade are written, so that the pieces are
        // not given a speed of 0 that nobody set.
        if (hasSpeed) {
            SetRoadInfo(piece, name, speed, grade);
            continue;
        }
        OxData data(piece);
        data.SetxData(RoadPub::kRoadInfoApp, 1000, name.GetString());
        data.SetxData(RoadPub::kRoadInfoApp, 1070, grade);
    }
    return RTNORM;
}

// The first piece with a name, a speed and a grade supplies all three, so values of different
// pieces are never mixed. The outputs are untouched when false is returned.
bool GetRoadInfo(const HhQx::CurveArray& curves, CString& name, double& speed, int& grade) {
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const HhQx::CQxData& curve = curves[i];
        for (INT_PTR j = 0; j < curve.m_qxdyArr.GetSize(); ++j) {
            const AcDbObjectId piece = curve.m_qxdyArr[j].entId;
            const CString found = RoadNameOf(piece);
            if (found.IsEmpty()) continue;
            double v = -1;
            int g = -1;
            if (!KV::EntGetData(piece, 1040, v, RoadPub::kRoadInfoApp)) v = -1;
            if (!KV::EntGetData(piece, 1070, g, RoadPub::kRoadInfoApp)) g = -1;
            // The value -1 marks a missing entry; a speed or grade of 0 is accepted.
            if (v < 0 || g < 0) continue;
            name = found;
            speed = v;
            grade = g;
            return true;
        }
    }
    return false;
}

// On entry app is the name or pattern to look for, on return the name found. The curve that holds
// the picked piece is taken out of curves, leaving the others; if no curve holds it, curves stays
// complete and roadName is not set.
void GetRoadEntity(AcDbObjectId picked, AcDbObjectId& firstPiece, CString& app, CString& roadName,
                   HhQx::CurveArray& curves, double& startStake) {
    CString name = app;
    if (!KV::GetEntAppName(picked, name)) return;
    app = name;
    HhQx::GetQxDataArr_DefineZh(picked, curves, app);
    if (curves.GetSize() == 0 || curves[0].m_qxdyArr.GetSize() == 0) return;
    // First piece and start stake are read before the removal below, since the picked curve may
    // itself be the first and index 0 would then be another curve.
    firstPiece = curves[0].m_qxdyArr[0].entId;
    startStake = curves[0].dStartStk;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const HhQx::CQxData& curve = curves[i];
        for (INT_PTR j = 0; j < curve.m_qxdyArr.GetSize(); ++j) {
            if (curve.m_qxdyArr[j].entId != picked) continue;
            if (!KV::EntGetData(picked, 1000, roadName, RoadPub::kRoadInfoApp)) roadName.Empty();
            // The reference curve no longer stands for the picked curve after this, so the method
            // returns at once instead of going on with the loops.
            curves.RemoveAt(i);
            return;
        }
    }
}

// Gives 1 only when edges were found on both sides. With 0 the road may still hold the edges of
// one side, which EraseRoadBX removes as well.
int GetRoadEnt_routeplan(const ads_name piece, AcGePoint3d from, AcGePoint3d to, Road& road, bool strict) {
    if (!road.GetRoadEnt(piece, from, to, strict)) return 0;
    return road.m_LRoadEnt.GetSize() > 0 && road.m_RRoadEnt.GetSize() > 0 ? 1 : 0;
}

// Searches three times, with the middle point, then from end to start, then from start to end, and
// erases after each search, so a later one meets only what is left. Each search has its own Road.
// True is returned even when the piece has no curve points and nothing was erased.
bool EraseRoadBX(const ads_name piece) {
    AcGePoint3d start, end, middle;
    AcDbObjectId id;
    if (acdbGetObjectId(id, piece) != Acad::eOk || !CurvePub::GetCurvePt(id, start, end, middle)) return true;
    {
        Road road;
        road.GetRoadEnt(piece, start, end, middle, true, -1, -1);
        RemoveAll(road);
    }
    {
        Road road;
        GetRoadEnt_routeplan(piece, end, start, road, true);
        RemoveAll(road);
    }
    {
        Road road;
        GetRoadEnt_routeplan(piece, start, end, road, true);
        RemoveAll(road);
    }
    return true;
}

// Runs in a fixed order: find the road information, read direction and section from the existing
// edges, sort the pieces, erase the old edges, draw the new ones, join them. The reading steps
// come first because they depend on edges that the erasing removes.
void DealRoadQx(const HhQx::CQxData& newCurve, HhQx::CQxData oldCurve, AcDbObjectId neighbour1,
                AcDbObjectId neighbour2, AcDbObjectId neighbour3, AcDbObjectId neighbour4) {
    // The source of the road information.
    AcDbObjectId source;
    CString name;
    auto take = [&](AcDbObjectId id) {
        // The first entity with a road name wins and later calls do nothing, so the old curve's
        // pieces come before the neighbours. Neighbours 3 and 4 are asked for kinds 6 to 9 only.
        if (source.isValid()) return;
        const CString found = RoadNameOf(id);
        if (found.IsEmpty()) return;
        source = id;
        name = found;
    };
    for (INT_PTR i = 0; i < oldCurve.m_qxdyArr.GetSize(); ++i)
        take(oldCurve.m_qxdyArr[i].entId);
    take(neighbour1);
    take(neighbour2);
    if (newCurve.nQxType >= 6 && newCurve.nQxType <= 9) {
        take(neighbour3);
        take(neighbour4);
    }
    if (!source.isValid()) {
        DebugPrintf(L"\n return...");
        return;
    }
    double speed = 0;
    int grade = 0;
    if (!KV::EntGetData(source, 1040, speed, RoadPub::kRoadInfoApp)) speed = 0;
    if (!KV::EntGetData(source, 1070, grade, RoadPub::kRoadInfoApp)) grade = 0;

    // Which way the road runs along the source.
    AcGePoint3d s, e, m;
    if (!CurvePub::GetCurvePt(source, s, e, m)) return;
    bool reversed = false;
    if (CRoadStake::isDefineStake(source, false)) {
        CRoadStake stake(source, false);
        AcGePoint3d first, second;
        // The road runs backwards when its first stake point lies away from the start s and its
        // second lies on it. With s = (0, 0), e = (100, 0), first = (100, 0) and second = (0, 0)
        // the distances are 100 and 0, so from and to are exchanged below. Without defined stakes
        // the drawn direction stands.
        if (stake.ZhOrder_PtOrder(source, first, second))
            reversed = s.distanceTo(first) >= road::kJoinedEnds && s.distanceTo(second) < road::kJoinedEnds;
    }

    // The road's edges and section at the source.
    ads_name sourceName;
    if (!NameOf(source, sourceName)) return;
    Road road;
    const AcGePoint3d& from = reversed ? e : s;
    const AcGePoint3d& to = reversed ? s : e;
    bool found = GetRoadEnt_routeplan(sourceName, from, to, road, true) == 1;
    if (!found) {
        // A fresh Road keeps edges found on one side by the strict search out of the looser one.
        road = Road();
        found = GetRoadEnt_routeplan(sourceName, from, to, road, false) == 1;
    }
    CRdSesData layout;
    RoadPub::GetRdSesData(road, layout);

    // The pieces to edge again, ordered before any edge is erased.
    const Around around = Neighbours(newCurve.nQxType, neighbour1, neighbour2, neighbour3, neighbour4);
    const bool before = Exists(around.eraseBefore);
    const bool after = Exists(around.eraseAfter);
    AcDbObjectIdArray ids;
    if (before) AddOnce(ids, around.chainBefore);
    AddElements(ids, newCurve);
    if (after) AddOnce(ids, around.chainAfter);
    Chain chain;
    // Sorting is needed only when there is a section to draw. A failure returns here, while the
    // drawing still has its old edges.
    if (found && !ids.isEmpty() && !CRoadStake::SortSptEntEptArr(ids, chain, false, false, true)) {
        DebugPrintf(L"排序失败");
        return;
    }

    if (before) EraseEdges(around.eraseBefore);
    for (INT_PTR i = 0; i < oldCurve.m_qxdyArr.GetSize(); ++i)
        EraseEdges(oldCurve.m_qxdyArr[i].entId);
    if (after) EraseEdges(around.eraseAfter);
    // Without a section found at the source the work ends here, with the old edges erased and none
    // drawn.
    if (!found || ids.isEmpty()) return;

    // The section was read in the direction of the road, so the chain is turned when that runs
    // against the source.
    if (reversed) CRoadStake::ReverseSptEntEptArr(chain);
    for (INT_PTR i = 0; i < chain.GetSize(); ++i) {
        const CRdSesData section(layout);
        RoadPub::LineToRoad(chain[i], section, static_cast<RoadPub::RoadGrade>(grade), speed,
                            name.GetString(), false);
    }
    // Joining waits until all pieces have been through LineToRoad, since each join takes two
    // neighbours: three pieces give two joins, a single piece none.
    for (INT_PTR i = 0; i + 1 < chain.GetSize(); ++i)
        Joiner()(chain[i], chain[i + 1]);
}

// Builds one chain from the remaining curves, the changed curve, the other curve and the AXIS
// lines at the outer ends, then defines the stakes anew from startStake. Nothing is defined if the
// chain cannot be sorted or firstPiece lies in its middle.
void ModiRoadStk(const HhQx::CurveArray& curves, const HhQx::CQxData& changed, AcDbObjectId firstPiece,
                 CString stakeCode, CString roadName, double startStake, const HhQx::CQxData& other) {
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i)
        AddElements(ids, curves[i]);
    AddElements(ids, changed);
    AddElements(ids, other);
    if (changed.m_qxdyArr.GetSize() > 0) {
        AcDbObjectId entry, exit;
        SearchLineConnectQX(changed, entry, exit);
        AddAxisLine(ids, entry);
        if (other.m_qxdyArr.GetSize() > 0) {
            // With two curves the entry line comes from the changed one and the exit line from the
            // other. Both ids are cleared first, so that an exit found for the changed curve is
            // not taken over if the second search finds none.
            entry = exit = AcDbObjectId();
            SearchLineConnectQX(other, entry, exit);
        }
        AddAxisLine(ids, exit);
    }
    Chain chain;
    if (!ChainOf(ids, chain)) return;
    // A first piece that no longer exists cannot fix the direction, so the chain then keeps its
    // sorted order.
    if (Exists(firstPiece)) {
        const bool starts = chain[0].id == firstPiece;
        const bool ends = chain[chain.GetSize() - 1].id == firstPiece;
        if (!starts && !ends) {
            DebugPrintf(L"\n nSize = %d", static_cast<int>(chain.GetSize()));
            DebugPrintf(L"\n 实体Id没有找到失败了");
            ChainRefused();
            return;
        }
        // The stakes count from the first chain piece, so firstPiece is brought to the front. In a
        // chain of one it is both start and end, and nothing is turned.
        if (!starts) CRoadStake::ReverseSptEntEptArr(chain);
    }
    CDefineStake::Define(chain, startStake, stakeCode, roadName, false);
}

// Here the first element of the first curve sets the direction. Unlike the longer overload, this
// one does not refuse a chain that has this piece in its middle but keeps the sorted order.
void ModiRoadStk(const HhQx::CurveArray& curves, CString stakeCode, CString roadName, double startStake) {
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i)
        AddElements(ids, curves[i]);
    if (ids.isEmpty()) return;
    Chain chain;
    if (!ChainOf(ids, chain)) return;
    const AcDbObjectId first = curves.GetSize() > 0 && curves[0].m_qxdyArr.GetSize() > 0
                                   ? curves[0].m_qxdyArr[0].entId
                                   : AcDbObjectId();
    // With a single piece the last is also the first, and without the size test it would be turned
    // round for no reason.
    if (Exists(first) && chain.GetSize() > 1 && chain[chain.GetSize() - 1].id == first)
        CRoadStake::ReverseSptEntEptArr(chain);
    CDefineStake::Define(chain, startStake, stakeCode, roadName, false);
}

} // namespace HhqxGlobe

// The road information asked before the real-time standards check, written
// on the given curves (CSetRoadInfo, roadcore/model/roadinfo.h).
bool CSetRoadInfo::GetRoadInfo(const CArray<HhQx::CQxData, HhQx::CQxData&>& curves, const wchar_t* name,
                               RoadPub::RoadGrade& grade, int& speed, int& choice) {
    if (curves.GetSize() == 0) return false;
    // The user is asked only if grade or speed is still -1. A refusal returns before the first
    // write, so the curves are left unchanged.
    if ((grade == -1 || speed == -1) && !AskRoadInfo(0, grade, speed, choice)) return false;
    // A null name is stored as an empty one, which RoadNameOf reads as no road information.
    const CString roadName = name != nullptr ? name : L"";
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const HhQx::CQxData& curve = curves[i];
        for (INT_PTR k = 0; k < curve.m_qxdyArr.GetSize(); ++k)
            HhqxGlobe::SetRoadInfo(curve.m_qxdyArr[k].entId, roadName, speed, grade);
    }
    return true;
}
