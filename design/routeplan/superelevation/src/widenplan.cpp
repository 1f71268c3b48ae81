// The widened inner edges of a curve on the plan: the old edge arcs on
// "Road" and "XRoad" replaced by arcs shifted inward by the widening, with
// transition polylines over both widening transitions joined to the old
// edges beyond the widening zone. One curve's update is one undo step of its
// own: when a step fails, everything the update changed is taken back.
#include "routeplan/superelevation/cgjkcal.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/crossing.h"
#include "roadcore/model/widening.h"
#include "roadstore/roadtol.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <cmath>
#include <memory>

namespace {

using ge::kPi;
// The widening transitions are drawn with this many steps.
constexpr int kTransitionSteps = 100;
// End points of the old edge closer than this are the same point.
constexpr double kEdgeJointTol = 0.05;
// A transition end this close to the old edge joins it.
constexpr double kJoinTol = 0.01;
// Two offset curves whose parameter spans agree this closely coincide.
constexpr double kSpanTol = 0.0001;

struct RbFree {
    void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using RbPtr = std::unique_ptr<resbuf, RbFree>;

double ParamSpan(const AcDbCurve* curve) {
    double a = 0, b = 0;
    curve->getStartParam(a);
    curve->getEndParam(b);
    return b - a;
}

// The offset of a curve by `distance` to the side of `towards`; null unless
// the offset gives exactly one curve.
AcDbCurve* OffsetTowards(const AcDbCurve* curve, double distance, const AcGePoint3d& towards) {
    AcDbCurve* best = nullptr;
    double bestDist = 0;
    for (double d : {distance, -distance}) {
        AcDbVoidPtrArray made;
        if (curve->getOffsetCurves(d, made) != Acad::eOk) continue;
        if (made.length() != 1) {
            for (int i = 0; i < made.length(); ++i)
                delete static_cast<AcDbEntity*>(made[i]);
            continue;
        }
        AcDbCurve* c = static_cast<AcDbCurve*>(made[0]);
        AcGePoint3d near;
        if (c->getClosestPointTo(towards, near) != Acad::eOk) {
            delete c;
            continue;
        }
        const double dist = near.distanceTo(towards);
        if (best == nullptr || dist < bestDist) {
            delete best;
            best = c;
            bestDist = dist;
        } else {
            delete c;
        }
    }
    return best;
}

// Takes every application's extended data off the entity: an edge made by
// offsetting a centre-line piece would otherwise carry the piece's stake
// record and road information and count as a piece of the road.
void DropExtendedData(AcDbEntity* entity) {
    RbPtr all(entity->xData(nullptr));
    resbuf* names = nullptr;
    resbuf* last = nullptr;
    for (const resbuf* rb = all.get(); rb != nullptr; rb = rb->rbnext) {
        if (rb->restype != 1001) continue;
        resbuf* name = acutBuildList(1001, rb->resval.rstring, 0);
        if (name == nullptr) continue;
        (last != nullptr ? last->rbnext : names) = name;
        last = name;
    }
    RbPtr chain(names);
    if (chain) entity->setXData(chain.get());
}

// The entity added on the layer, without the data of what it was made
// from; a drawing without the layer gets nothing (the entity would stay on
// the layer of the piece it was offset from).
bool AppendOnLayer(AcDbEntity* entity, const wchar_t* layer, AcDbObjectId& id) {
    if (entity->setLayer(layer) != Acad::eOk) {
        DebugPrintf(L"图中没有图层%s", layer);
        delete entity;
        return false;
    }
    DropExtendedData(entity);
    entity->setColorIndex(256);
    entity->setLinetype(L"ByLayer");
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity;
        return false;
    }
    entity->close();
    return true;
}

// The plan's edges lie on these layers; a drawing without one of them has
// no edge to widen.
bool HasEdgeLayers() {
    for (const wchar_t* layer : {L"Road", L"XRoad"}) {
        RbPtr found(acdbTblSearch(L"LAYER", layer, 0));
        if (!found) {
            DebugPrintf(L"图中没有图层%s", layer);
            return false;
        }
    }
    return true;
}

bool EraseId(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
    return entity.openStatus() == Acad::eOk && entity->erase() == Acad::eOk;
}

} // namespace

void CCgJkCal::UpdateWidenPlan(int curveIndex) {
    m_widenPts.removeAll();
    bool ok = true;
    for (int i = 0; i < m_widenStakes.GetSize() && ok; ++i) {
        AcGePoint3d point;
        ads_name piece;
        ok = GetCenterPtAtStake(m_widenStakes[i], point, piece, CgJkAxisPieces());
        if (ok) m_widenPts.append(point);
    }
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (ok && db != nullptr && HasEdgeLayers()) {
        const bool recording = db->undoRecording();
        db->disableUndoRecording(false);
        const int mark = db->journalSize();
        Draw_JKT(L"Road");
        Draw_JKT(L"XRoad");
        ok = DrawWidenEdges();
        if (!ok) {
            DebugPrintf(L"绘制加宽图出错");
            db->undoToJournalSize(mark);
        }
        db->disableUndoRecording(!recording);
    } else {
        ok = false;
    }
    if (ok) return;
    CString line;
    line.Format(L"弯道%d处修改加宽图失败", curveIndex + 1);
    CgJkRunLog().Add(line);
    DebugPrintf(L"本弯道修改加宽图失败");
}

bool CCgJkCal::Draw_JKT(const wchar_t* layer) {
    AcGePoint3d centre, onArc;
    {
        AcDbObjectPointer<AcDbArc> arc(m_arcId, AcDb::kForRead);
        if (arc.openStatus() != Acad::eOk) return false;
        double m = (arc->startAngle() + arc->endAngle()) / 2;
        if (arc->endAngle() < arc->startAngle()) m += kPi;
        centre = arc->center();
        onArc = centre + AcGeVector3d(std::cos(m), std::sin(m), 0) * arc->radius();
    }
    AcGePoint3dArray fence;
    fence.append(onArc);
    fence.append(centre);
    RbPtr filter(acutBuildList(0, L"ARC", 8, layer, 0));
    CArray<IntEnt, IntEnt&> found;
    if (!RoadPub::GetIntSSFMode(fence, filter.get(), found, onArc) || found.GetSize() != 1) {
        DebugPrintf(L"Draw_JKT()内获得road层上的Arc实体名出错");
        return false;
    }
    const AcDbObjectId edge = found[0].id;
    AcGePoint3d ends[2], middle;
    if (!CurvePub::GetCurvePt(edge, ends[0], ends[1], middle)) return false;
    const double t = DL::GetDoublePrec(-1);
    for (const AcGePoint3d& end : ends) {
        AcDbObjectId piece;
        AcGePoint3d next;
        if (!CurvePub::ptSearch(edge, end, piece, next)) continue;
        double stake = 0;
        if (m_widenStakes.GetSize() >= 4 && m_stake.Pt_GetZh(end, stake) && stake > m_widenStakes[0] + t &&
            stake < m_widenStakes[3] - t) {
            AcDbObjectId beyond;
            AcGePoint3d far;
            if (CurvePub::ptSearch(piece, end, beyond, far) && beyond != edge) EraseId(beyond);
        }
        EraseId(piece);
    }
    return EraseId(edge);
}

bool CCgJkCal::InnerOffsets(double& d1, double& d2) const {
    const HDM::CBlkDataArray& inner = m_bTurnLeft ? m_ses.m_LeftBlkArr : m_ses.m_RightBlkArr;
    if (m_idxW < 0 || m_idxW >= inner.GetSize()) return false;
    d1 = 0;
    for (int i = 0; i <= m_idxW; ++i)
        d1 += inner[i].m_dWidth;
    d2 = d1;
    for (int i = m_idxW + 1; i < inner.GetSize(); ++i) {
        d2 += inner[i].m_dWidth;
        if (inner[i].m_nType == HDM::kSidewalk) break;
    }
    return true;
}

bool CCgJkCal::DrawWidenEdge(const wchar_t* layer, double offset) {
    const double w = m_jkBase.m_widenWidth;
    {
        AcDbObjectPointer<AcDbArc> arc(m_arcId, AcDb::kForRead);
        if (arc.openStatus() != Acad::eOk) {
            acutPrintf(L"\n打开圆弧实体失败!");
            return false;
        }
        AcDbVoidPtrArray made;
        if (arc->getOffsetCurves(-(w + offset), made) != Acad::eOk || made.length() != 1) {
            for (int i = 0; i < made.length(); ++i)
                delete static_cast<AcDbEntity*>(made[i]);
            return false;
        }
        AcDbObjectId id;
        if (!AppendOnLayer(static_cast<AcDbEntity*>(made[0]), layer, id)) return false;
    }
    CLFBKData start(m_stake, m_widenStakes[0], m_widenStakes[1], offset, offset + w, kTransitionSteps,
                    m_jkBase.m_widenMode, layer);
    const AcDbObjectId first = start.DrawGDCurveByZH(m_bTurnLeft != 0);
    if (first.isNull() || !JoinWidenEdge(m_widenPts[1], offset, first, layer)) return false;
    CLFBKData end(m_stake, m_widenStakes[2], m_widenStakes[3], offset + w, offset, kTransitionSteps,
                  m_jkBase.m_widenMode, layer);
    const AcDbObjectId second = end.DrawGDCurveByZH(m_bTurnLeft != 0);
    return !second.isNull() && JoinWidenEdge(m_widenPts[2], offset, second, layer);
}

bool CCgJkCal::DrawWidenEdges() {
    if (m_widenStakes.GetSize() < 4 || m_widenPts.length() < 4) return false;
    double d1 = 0, d2 = 0;
    if (!InnerOffsets(d1, d2)) return false;
    if (!DrawWidenEdge(L"Road", d1) || !DrawWidenEdge(L"XRoad", d2)) return false;
    KV::FlushAcadGraphicsQueue();
    return true;
}

bool CCgJkCal::JoinWidenEdge(const AcGePoint3d& centrePoint, double offset, AcDbObjectId transition,
                             const wchar_t* layer) {
    AcGePoint3d centre;
    {
        AcDbObjectPointer<AcDbArc> arc(m_arcId, AcDb::kForRead);
        if (arc.openStatus() != Acad::eOk) return false;
        centre = arc->center();
    }
    // The centre-line piece joined to the arc, then (when the transition
    // reaches past it) the one beyond.
    AcDbObjectId from = m_arcId, piece;
    AcGePoint3d at = centrePoint, far;
    for (int attempt = 0; attempt < 2; ++attempt, from = piece, at = far) {
        if (!CurvePub::ptSearch(from, at, piece, far)) return false;
        switch (JoinWidenPiece(piece, attempt == 0, centre, offset, transition, layer)) {
        case Join::kJoined:
            return true;
        case Join::kFailed:
            return false;
        case Join::kBeyond:
            break;
        }
    }
    return false;
}

CCgJkCal::Join CCgJkCal::JoinWidenPiece(AcDbObjectId piece, bool first, const AcGePoint3d& centre,
                                        double offset, AcDbObjectId transition, const wchar_t* layer) {
    std::unique_ptr<AcDbCurve> candidate;
    bool isLine = false;
    {
        AcDbObjectPointer<AcDbCurve> axis(piece, AcDb::kForRead);
        if (axis.openStatus() != Acad::eOk) return Join::kFailed;
        isLine = axis->isKindOf(AcDbLine::desc());
        // The old edge along a drawn transition curve went with the edge arc
        // (Draw_JKT); one further out is not taken up.
        if (!isLine && !(first && axis->isKindOf(AcDbPolyline::desc()))) return Join::kFailed;
        // The inner side lies towards the curve's centre.
        candidate.reset(OffsetTowards(axis.object(), offset, centre));
    }
    if (!candidate) return Join::kFailed;
    AcDbObjectPointer<AcDbCurve> piece2(transition, AcDb::kForRead);
    if (piece2.openStatus() != Acad::eOk) return Join::kFailed;
    if (!isLine && std::fabs(ParamSpan(candidate.get()) - ParamSpan(piece2.object())) <= kSpanTol)
        return Join::kJoined;

    // The joint: the transition leaves the old edge at its narrow end, where
    // the two run side by side, so that intersections between them fall
    // anywhere along the first metres; that end is the joint when the
    // candidate passes it, and only else an intersection.
    AcGePoint3dArray joints;
    {
        AcGePoint3d ends[2];
        piece2->getStartPoint(ends[0]);
        piece2->getEndPoint(ends[1]);
        double nearest = kJoinTol;
        for (const AcGePoint3d& end : ends) {
            AcGePoint3d near;
            if (candidate->getClosestPointTo(end, near) != Acad::eOk) continue;
            const double gap = near.distanceTo(end);
            if (gap > nearest) continue;
            nearest = gap;
            joints.setLogicalLength(0);
            joints.append(near);
        }
    }
    if (joints.length() == 0) candidate->intersectWith(piece2.object(), AcDb::kOnBothOperands, joints);
    piece2.close();
    // No joint on this piece: the transition begins beyond it.
    if (joints.length() == 0) return first ? Join::kBeyond : Join::kFailed;
    joints.setLogicalLength(1);

    if (isLine) {
        // The old edge along this tangent gives way to the candidate.
        AcGePoint3d s, e;
        candidate->getStartPoint(s);
        candidate->getEndPoint(e);
        AcGeVector3d along = e - s;
        if (along.length() > 2 * kEdgeJointTol) {
            along.normalize();
            const AcGeVector3d side = AcGeVector3d(-along.y, along.x, 0) * kJoinTol;
            const AcGePoint3d a = s + along * kEdgeJointTol, b = e - along * kEdgeJointTol;
            AcGePoint3dArray box;
            box.append(a + side);
            box.append(b + side);
            box.append(b - side);
            box.append(a - side);
            RbPtr filter(acutBuildList(0, L"LINE", 8, layer, 0));
            CArray<IntEnt, IntEnt&> old;
            if (RoadPub::GetIntSSFMode(box, filter.get(), old, a))
                for (int i = 0; i < old.GetSize(); ++i)
                    EraseId(old[i].id);
        }
    }
    // A joint at an end of the candidate: the widening zone ends where the
    // piece does (a transition over the whole spiral), and nothing of its
    // edge lies outside the zone.
    {
        AcGePoint3d s, e;
        candidate->getStartPoint(s);
        candidate->getEndPoint(e);
        if (joints[0].distanceTo(s) < road::kJoinedEnds || joints[0].distanceTo(e) < road::kJoinedEnds)
            return Join::kJoined;
    }
    candidate->setLayer(layer);
    candidate->setColorIndex(256);
    candidate->setLinetype(L"ByLayer");
    AcArray<AcDbCurve*> pieces;
    CurvePub::CurveEntBreak(candidate.get(), joints, pieces);
    bool kept = false;
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbCurve* segment = pieces[i];
        AcGePoint3d s, e;
        segment->getStartPoint(s);
        segment->getEndPoint(e);
        const AcGePoint3d mid = s + (e - s) / 2;
        double stake = 0;
        const bool outside =
            m_stake.Pt_GetZh(mid, stake) && (stake <= m_widenStakes[0] || stake >= m_widenStakes[3]);
        AcDbObjectId id;
        if (outside && !kept && pieces.length() == 2) {
            kept = AppendOnLayer(segment, layer, id);
            continue;
        }
        delete segment;
    }
    return kept ? Join::kJoined : Join::kFailed;
}
