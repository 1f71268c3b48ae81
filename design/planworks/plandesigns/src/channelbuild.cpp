// The channelisation construction (channelisation.h): the start picked on
// a road or belt edge, the edge offset by the channel width and joined to
// the old edge by the taper line with its two fillets, the kerb return or
// belt nose rebuilt, the extract marks, the feature points and the
// dimensions.
#include "planworks/plandesigns/channelisation.h"

#include "planworks/facilities/plangeometry.h"
#include "planworks/greenbelts/greenbeltproc.h"
#include "planworks/junctiontools/curveedits.h"
#include "planworks/junctiontools/junctiondims.h"
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/layers.h"
#include "roadstore/roadtol.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "dbframe/dbutil.h"
#include "editorkit/edutil.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"

#include <cmath>

namespace planworks {
namespace {

// The dimension lines and the radius labels' outer points lie this far out.
constexpr double kChannelDimOffset = 2.0;
constexpr double kChannelLeader = -2.0;
// The step behind S0 that keeps the old edge's side at the first fillet.
constexpr double kChannelBehindEdge = 1.0;
constexpr double kChannelBehindBelt = 0.2;
constexpr const wchar_t* kChannelNoJunction = L"不能进行渠化!\n请检查此方向上是否有交叉口或交叉口是否完整.";
constexpr const wchar_t* kChannelEdgeTypes = L"Line,Arc,*Polyline";

bool ChannelSamePoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    return ge::planDistance(a, b) <= road::kSamePoint;
}

// The curve's point nearest the point (the point itself when it does not
// open).
AcGePoint3d ChannelFoot(AcDbObjectId curve, const AcGePoint3d& point) {
    AcGePoint3d foot = point;
    if (!CurvePub::GetPtOnCurve(curve, point, foot, 0)) return point;
    return foot;
}

bool ChannelLength(AcDbObjectId id, double& length) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    double end = 0;
    return curve.openStatus() == Acad::eOk && curve->getEndParam(end) == Acad::eOk &&
           curve->getDistAtParam(end, length) == Acad::eOk;
}

bool ChannelDistAt(AcDbObjectId id, const AcGePoint3d& point, double& along) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d foot;
    return curve->getClosestPointTo(point, foot, false) == Acad::eOk &&
           curve->getDistAtPoint(foot, along) == Acad::eOk;
}

bool ChannelPointAtDist(AcDbObjectId id, double along, AcGePoint3d& point) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && curve->getPointAtDist(along, point) == Acad::eOk;
}

bool ChannelIsKind(AcDbObjectId id, const AcRxClass* kind) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    return entity.openStatus() == Acad::eOk && entity->isKindOf(kind);
}

CString ChannelLayerOf(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    return entity.openStatus() == Acad::eOk ? CString(entity->layer()) : CString();
}

} // namespace

bool GetCurveDistance(AcDbObjectId id, const AcGePoint3d& first, const AcGePoint3d& second, double& length) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    return CurvePub::GetDist(curve.object(), ChannelFoot(id, first), ChannelFoot(id, second), length) == Acad::eOk;
}

bool GetCurveMidPoint(AcDbObjectId id, AcGePoint3d& point) {
    double length = 0;
    return ChannelLength(id, length) && ChannelPointAtDist(id, length / 2, point);
}

bool GetCurveEndBeyond(AcDbObjectId id, const AcGePoint3d& from, const AcGePoint3d& toward, AcGePoint3d& end) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    double atFrom = 0, atToward = 0;
    AcGePoint3d f, t;
    if (curve->getClosestPointTo(from, f, false) != Acad::eOk || curve->getDistAtPoint(f, atFrom) != Acad::eOk ||
        curve->getClosestPointTo(toward, t, false) != Acad::eOk || curve->getDistAtPoint(t, atToward) != Acad::eOk)
        return false;
    return (atFrom > atToward ? curve->getStartPoint(end) : curve->getEndPoint(end)) == Acad::eOk;
}

void MarkJoinedEnd(AcDbObjectId arc, AcDbObjectId curve) {
    AcGePoint3d arcStart, arcEnd, start, end, middle;
    if (!CurvePub::GetCurvePt(arc, arcStart, arcEnd, middle) || !CurvePub::GetCurvePt(curve, start, end, middle))
        return;
    CurvePub::ExtractType kind = CurvePub::kExtractNoPoint;
    if (ChannelSamePoint(arcStart, start) || ChannelSamePoint(arcStart, end))
        kind = CurvePub::kExtractStartPoint;
    else if (ChannelSamePoint(arcEnd, start) || ChannelSamePoint(arcEnd, end))
        kind = CurvePub::kExtractEndPoint;
    CurvePub::MarkExtractPoint(arc, kind);
}

bool FindCurvesAtPoint(const AcGePoint3d& point, AcDbObjectId& first, AcDbObjectId& second) {
    int pickbox = 3;
    if (!KV::GetCADVar(L"pickbox", pickbox)) pickbox = 3;
    double viewsize = 0;
    KV::GetCADVar(L"viewsize", viewsize);
    const double h = pickbox * 0.707 * viewsize / 206;
    AcGePoint3dArray corners;
    GetRectCorners(point, h, h, 0, corners);
    const modulekit::RbChain filter(acutBuildList(RTDXF0, kChannelEdgeTypes, 8, L"Road,XRoad,Road-1", 0));
    Tarvel::CAcSelSet selection;
    if (selection.crossingPolygonSelect(corners, filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    if (ids.isEmpty()) return false;
    first = ids[0];
    second = AcDbObjectId::kNull;
    if (ids.length() == 2) {
        second = ids[1];
        Tarvel::highlightEntity(first);
        Tarvel::highlightEntity(second);
    } else {
        Tarvel::highlightEntity(first);
    }
    return true;
}

bool CreateEndArc(AcDbObjectId& arc, const AcGePoint3d& a, const AcGePoint3d& b, double radius,
                  const AcGeVector3d& direction, AcDbObjectId reference) {
    if (!DrawTangentArc(a, b, direction, radius, arc)) return false;
    const CString layer = ChannelLayerOf(reference);
    AcDbObjectPointer<AcDbEntity> made(arc, AcDb::kForWrite);
    if (made.openStatus() == Acad::eOk && !layer.IsEmpty()) made->setLayer(layer);
    return true;
}

// What the transition steps find and build, one form at a time.
struct CLkqhDlg::Transition {
    AcGePoint3d P, A, T, S0x, S0p, Tp, Ap, M;
    AcDbObjectId offset; // E'
    AcDbObjectId line;   // TL
    AcDbObjectId arc1, arc2;
    // The belt forms: the nose's direction, the belt's opposite edge and
    // the nose's far end on it.
    AcGeVector3d U = AcGeVector3d::kXAxis;
    AcDbObjectId opposite;
    AcGePoint3d noseEnd;
};

bool CLkqhDlg::ProjectOnEdge(AcDbObjectId curve, const AcGePoint3d& point, AcGePoint3d& foot) const {
    return CurvePub::GetPtOnCurve(curve, point, foot, 0);
}

bool CLkqhDlg::PickStart() {
    m_bStartAtEnd = false;
    return m_nStartType == 1 ? PickStartByPoint() : PickStartByLength();
}

bool CLkqhDlg::PickStartByLength() {
    const wchar_t* message = nullptr;
    const wchar_t* layers = nullptr;
    if (m_nForm == kWidenEdge) {
        message = L"请选择道路边线或人行道边线[回车返回]";
        layers = L"Road,XRoad";
    } else if (m_nForm == kCompressBelt || m_nForm == kShiftBelt) {
        message = L"请选择绿化带[回车返回]";
        layers = L"Road-1";
    } else {
        return false;
    }
    const modulekit::RbChain filter(acutBuildList(RTDXF0, kChannelEdgeTypes, 8, layers, 0));
    Tarvel::CAcUiPrEntity prompt(message, nullptr, filter.get());
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    const AcDbObjectId curve = prompt.objectId();
    m_edge = curve;
    const AcGePoint3d q = ChannelFoot(curve, prompt.pickPoint());
    double length = 0;
    if (!ChannelLength(curve, length)) return false;
    if (m_dQHLen + m_dSpiralLen - road::kSamePoint >= length) {
        SetHintText(L"曲线长度小于渠化长度和缓和段长之和!\n请减小展宽段长或缓和段长.");
        return false;
    }
    ads_point base = {q.x, q.y, q.z}, picked = {0, 0, 0};
    if (acedGetPoint(base, L"请点示渠化方向[回车返回]", picked) != RTNORM) return false;
    const AcGePoint3d d(picked[0], picked[1], picked[2]);
    const AcGePoint3d dc = ChannelFoot(curve, d);
    double dQ = 0, dD = 0;
    if (!ChannelDistAt(curve, q, dQ) || !ChannelDistAt(curve, dc, dD)) return false;
    double s = m_dQHLen, m = m_dQHLen + m_dSpiralLen;
    if (dD - road::kSamePoint > dQ) {
        s = length - m_dQHLen;
        m = s - m_dSpiralLen;
    }
    const AcGeVector3d side = d - dc;
    if (side.isZeroLength()) return false;
    AcGePoint3d atS;
    if (!ChannelPointAtDist(curve, m, m_ptS0) || !ChannelPointAtDist(curve, s, atS)) return false;
    m_vecV = side.normal();
    m_ptW = atS + m_vecV;
    return true;
}

bool CLkqhDlg::PickStartByPoint() {
    ads_point picked = {0, 0, 0};
    const wchar_t* message =
        m_nForm == kWidenEdge ? L"\n 请在道路边线或人行道线上点取渠化起点[回车返回]" : L"\n 请在绿化带上选择渠化起点[回车返回]";
    if (acedGetPoint(nullptr, message, picked) != RTNORM) return false;
    const AcGePoint3d ps(picked[0], picked[1], picked[2]);
    AcDbObjectId first, second;
    if (!FindCurvesAtPoint(ps, first, second)) return false;
    m_edge = first;
    m_ptS0 = ChannelFoot(first, ps);
    ads_point base = {ps.x, ps.y, ps.z}, toward = {0, 0, 0};
    if (acedGetPoint(base, L"\n 请点示渠化方向[回车返回]:", toward) != RTNORM) {
        if (!second.isNull()) Tarvel::unhighlightEntity(second);
        return false;
    }
    const AcGePoint3d d(toward[0], toward[1], toward[2]);
    if (!second.isNull()) {
        // The second curve is the edge when the direction and its far end
        // lie on one side of the square to it at the pick.
        AcDbObjectPointer<AcDbCurve> other(second, AcDb::kForRead);
        AcGePoint3d q2, start, end;
        AcGeVector3d tangent;
        if (other.openStatus() == Acad::eOk && other->getClosestPointTo(ps, q2, false) == Acad::eOk &&
            other->getStartPoint(start) == Acad::eOk && other->getEndPoint(end) == Acad::eOk &&
            other->getFirstDeriv(q2, tangent) == Acad::eOk && !tangent.isZeroLength()) {
            other.close();
            const AcGePoint3d far = ChannelSamePoint(q2, start) ? end : start;
            // The line square to the curve at Q2 parts the points by their
            // step along the tangent.
            const double sideD = (d - q2).dotProduct(tangent), sideF = (far - q2).dotProduct(tangent);
            if (!(sideD * sideF < 0)) {
                Tarvel::unhighlightEntity(first);
                m_edge = second;
                acutPrintf(L"\n选择另一个实体.");
            }
        }
    }
    const AcGePoint3d dc = ChannelFoot(m_edge, d);
    m_vecV = d - dc;
    AcGePoint3d start, end, middle;
    if (CurvePub::GetCurvePt(m_edge, start, end, middle))
        m_bStartAtEnd = ChannelSamePoint(m_ptS0, start) || ChannelSamePoint(m_ptS0, end);
    double dS0 = 0, dDc = 0;
    if (!ChannelDistAt(m_edge, m_ptS0, dS0) || !ChannelDistAt(m_edge, dc, dDc)) return false;
    const double moved = dS0 < dDc - road::kSamePoint ? dS0 - m_dSpiralLen : dS0 + m_dSpiralLen;
    if (!ChannelPointAtDist(m_edge, moved, m_ptS0)) return false;
    m_ptW = ps + m_vecV;
    return true;
}

bool CLkqhDlg::BeginTransition(Transition& t, double behind, bool strict) {
    t.P = ChannelFoot(m_edge, m_ptW);
    if (!GetCurveEndBeyond(m_edge, m_ptS0, t.P, t.A)) return false;
    double d = 0;
    if (!GetCurveDistance(m_edge, m_ptS0, t.A, d)) return false;
    if (strict ? d - m_dSpiralLen < -road::kSamePoint : d - m_dSpiralLen < 0) {
        CString hint;
        hint.Format(L"缓和段长度不能大于%.3f,\n请减小过渡段长度或者改变渠化起点重新进行设计!", d);
        SetHintText(hint);
        return false;
    }
    if (!GetPointAlongCurve(m_edge, m_ptS0, t.A, m_dSpiralLen, t.T)) return false;
    // Just behind S0, on the side away from the widening.
    if (!GetPointAlongCurve(m_edge, t.T, m_ptS0, m_dSpiralLen + behind, t.S0x)) t.S0x = m_ptS0;
    return true;
}

bool CLkqhDlg::FilletTransition(Transition& t, bool secondFillet) {
    if (!CreateLineOnCurveLayer(m_ptS0, t.Tp, m_edge, t.M, t.line)) return false;
    AcGePoint3d one, two;
    if (!FilletOrTrimCorner(t.arc1, one, two, m_edge, t.line, m_dR1, t.S0x, t.M)) return false;
    if (!t.arc1.isNull()) MarkJoinedEnd(t.arc1, m_edge);
    GetCurveMidPoint(t.line, t.M);
    if (!secondFillet) return true;
    if (!FilletOrTrimCorner(t.arc2, one, two, t.line, t.offset, m_dR2, t.M, t.Ap)) return false;
    if (!t.arc2.isNull()) MarkJoinedEnd(t.arc2, t.offset);
    return true;
}

void CLkqhDlg::FinishTransition(Transition& t) {
    CurvePub::MarkExtractPoint(t.line, CurvePub::kExtractBothPoints);
    if (m_axis.isNull()) return;
    AcGePoint3dArray crossings;
    CurvePub::GetCurveIntersect(t.line, m_axis, crossings, AcGeContext::gTol.equalPoint());
    m_featurePoints.append(crossings);
}

void CLkqhDlg::AddRadiusLabel(AcDbObjectId arc, double radius, bool outer, CRadiuDimArray& dims) const {
    if (arc.isNull() || std::fabs(radius) <= road::kSamePoint) return;
    AcGePoint3d middle, centre;
    if (!GetArcMidAndCenter(arc, middle, centre)) return;
    // Measured from the arc's centre; an outer arc's text stands outside it.
    AddRadialDim(centre, middle, outer ? -kChannelLeader : kChannelLeader, radius, dims);
}

void CLkqhDlg::DrawDims(const CAliDimArray& aligned, const CRadiuDimArray& radial) const {
    const AcDbObjectId style = CadStyle::GetDimStyle();
    DrawAlignedDims(aligned, style);
    DrawRadialDims(radial, style);
}

bool CLkqhDlg::OffsetPickedEdge(Transition& t) {
    if (!OffsetCurve(m_edge, m_dQHWidth, m_ptW, t.offset)) return false;
    ProjectOnEdge(t.offset, m_ptS0, t.S0p);
    ProjectOnEdge(t.offset, t.T, t.Tp);
    ProjectOnEdge(t.offset, t.A, t.Ap);
    return true;
}

bool CLkqhDlg::BeginBeltTransition(Transition& t) {
    if (!BeginTransition(t, kChannelBehindBelt, false)) return false;
    const AcGeVector3d along = t.A - t.P;
    if (!along.isZeroLength()) t.U = along.normal();
    AcDbObjectId nose;
    AcGePoint3d oppositeEnd;
    if (!CurvePub::ptSearch(m_edge, t.A, nose, t.noseEnd)) {
        SetHintText(L"没有发现绿化带端头!");
        return false;
    }
    if (!CurvePub::ptSearch(nose, t.noseEnd, t.opposite, oppositeEnd)) {
        SetHintText(L"没有发现绿化带对应边!");
        return false;
    }
    KV::Erase(nose);
    return true;
}

void CLkqhDlg::AddBeltDims(const Transition& t, CAliDimArray& aligned) const {
    AcGePoint3d c1, c2;
    ExtendPoint(m_ptS0, t.T, c1, kChannelDimOffset);
    AddAlignedDim(t.T, t.Tp, c1, m_dQHWidth, aligned);
    ExtendPoint(t.Tp, t.T, c2, kChannelDimOffset);
    AddAlignedDim(m_ptS0, t.T, c2, m_dSpiralLen, aligned);
    AddAlignedDim(t.T, t.A, c2, ge::planDistance(t.T, t.A), aligned);
}

bool CLkqhDlg::WidenEdge(bool collect) {
    Transition t;
    if (!BeginTransition(t, kChannelBehindEdge, true)) return false;
    // The kerb return at A and the crossing road's edge at its far end.
    AcDbObjectId kerb, crossing;
    AcGePoint3d kerbEnd, crossingEnd;
    if (!CurvePub::ptSearch(m_edge, t.A, kerb, kerbEnd)) {
        SetHintText(kChannelNoJunction);
        return false;
    }
    const bool kerbIsArc = ChannelIsKind(kerb, AcDbArc::desc());
    if (!kerbIsArc && !ChannelIsKind(kerb, AcDbLine::desc())) {
        SetHintText(kChannelNoJunction);
        return false;
    }
    double kerbRadius = 0;
    if (kerbIsArc) {
        AcDbObjectPointer<AcDbArc> arc(kerb, AcDb::kForRead);
        if (arc.openStatus() == Acad::eOk) kerbRadius = arc->radius();
    }
    if (!CurvePub::ptSearch(kerb, kerbEnd, crossing, crossingEnd)) {
        SetHintText(kChannelNoJunction);
        return false;
    }
    KV::Erase(kerb);
    if (!OffsetPickedEdge(t)) return false;
    if (!kerbIsArc) {
        AcGePoint3d middle;
        AcDbObjectId line;
        if (!CreateLineOnCurveLayer(t.Ap, kerbEnd, m_edge, middle, line)) return false;
    } else {
        AcDbObjectId arc;
        AcGePoint3d onOffset, onCrossing;
        if (!FilletOrTrimCorner(arc, onOffset, onCrossing, t.offset, crossing, kerbRadius, t.Ap, kerbEnd))
            return false;
        if (m_nForm == kWidenEdge) {
            const AcGePoint3d oldAp = t.Ap;
            ProjectOnEdge(t.offset, onOffset, t.Ap);
            if (m_nStartType == 0) {
                const AcGeVector3d shift = onOffset - oldAp;
                ProjectOnEdge(t.offset, t.Tp + shift, t.Tp);
                ProjectOnEdge(m_edge, m_ptS0 + shift, m_ptS0);
                ProjectOnEdge(m_edge, t.Tp, t.T);
                ProjectOnEdge(t.offset, m_ptS0, t.S0p);
            }
        }
    }
    const bool secondFillet = !m_bStartAtEnd;
    if (!secondFillet) KV::Erase(t.offset);
    if (!FilletTransition(t, secondFillet)) return false;
    FinishTransition(t);
    if (!collect) return true;
    m_featurePoints.append(t.Ap);
    m_featurePoints.append(t.Tp);
    m_featurePoints.append(m_ptS0);
    if (!m_bSizeDim) return true;
    CAliDimArray aligned;
    CRadiuDimArray radial;
    AcGePoint3d c1, c2;
    ExtendPoint(t.T, m_ptS0, c1, kChannelDimOffset);
    AddAlignedDim(m_ptS0, t.S0p, c1, m_dQHWidth, aligned);
    ExtendPoint(t.T, t.Tp, c2, kChannelDimOffset);
    AddAlignedDim(t.S0p, t.Tp, c2, m_dSpiralLen, aligned);
    AddAlignedDim(t.Tp, t.Ap, c2, ge::planDistance(t.Tp, t.Ap), aligned);
    AddRadiusLabel(t.arc1, m_dR1, true, radial);
    AddRadiusLabel(t.arc2, m_dR2, false, radial);
    DrawDims(aligned, radial);
    return true;
}

bool CLkqhDlg::CompressBelt(bool collect) {
    Transition t;
    if (!BeginBeltTransition(t)) return false;
    const AcGeVector3d u = t.U;
    const AcDbObjectId opposite = t.opposite;
    const AcGePoint3d noseEnd = t.noseEnd;
    const double width = ge::planDistance(t.T, ChannelFoot(opposite, t.T));
    if (width - m_dQHWidth <= road::kSamePoint) {
        CString hint;
        hint.Format(L"渠化宽度等于或超过了绿化带的宽度%.3f,\n请减小渠化宽度重新进行设计!", width);
        SetHintText(hint);
        return false;
    }
    if (!CheckCompressedBelt(width - m_dQHWidth)) return false;
    if (!OffsetPickedEdge(t)) return false;
    AcDbObjectId newNose;
    if (!CreateEndArc(newNose, t.Ap, noseEnd, ge::planDistance(t.Ap, noseEnd) / 2, u, m_edge)) return false;
    if (!FilletTransition(t, true)) return false;
    FinishTransition(t);
    if (!collect) return true;
    m_featurePoints.append(t.A);
    m_featurePoints.append(t.Tp);
    m_featurePoints.append(m_ptS0);
    if (!m_bSizeDim) return true;
    CAliDimArray aligned;
    CRadiuDimArray radial;
    AddBeltDims(t, aligned);
    AddRadiusLabel(t.arc1, m_dR1, false, radial);
    AddRadiusLabel(t.arc2, m_dR2, true, radial);
    DrawDims(aligned, radial);
    return true;
}

bool CLkqhDlg::ShiftBelt(bool collect) {
    Transition t;
    if (!BeginBeltTransition(t)) return false;
    const AcGeVector3d u = t.U;
    const AcDbObjectId opposite = t.opposite;
    const AcGePoint3d noseEnd = t.noseEnd;
    if (!OffsetPickedEdge(t)) return false;
    // The opposite edge moves by the same width the same way.
    const AcGeVector3d shift = t.Ap - t.A;
    const AcGePoint3d oppositeSide = noseEnd + (shift.isZeroLength() ? shift : shift.normal() * kChannelDimOffset);
    AcDbObjectId shifted;
    if (!OffsetCurve(opposite, m_dQHWidth, oppositeSide, shifted)) return false;
    const AcGePoint3d os = ChannelFoot(opposite, m_ptS0), ow = ChannelFoot(opposite, m_ptW),
                      ot = ChannelFoot(opposite, t.T);
    const AcGePoint3d opt = ChannelFoot(shifted, t.T), opa = ChannelFoot(shifted, t.A);
    AcDbObjectId newNose;
    if (!CreateEndArc(newNose, t.Ap, opa, ge::planDistance(t.Ap, opa) / 2, u, m_edge)) return false;
    if (!FilletTransition(t, true)) return false;
    // The second taper on the opposite edge, with its two fillets.
    AcDbObjectId line2, arc3, arc4;
    AcGePoint3d m2, one, two;
    if (!CreateLineOnCurveLayer(os, opt, m_edge, m2, line2)) return false;
    const AcGePoint3d behind = ChannelFoot(opposite, t.S0x);
    if (!FilletOrTrimCorner(arc3, one, two, opposite, line2, m_dR1, behind, m2)) return false;
    if (!arc3.isNull()) MarkJoinedEnd(arc3, opposite);
    GetCurveMidPoint(line2, m2);
    if (!FilletOrTrimCorner(arc4, one, two, line2, shifted, m_dR2, m2, opa)) return false;
    if (!arc4.isNull()) MarkJoinedEnd(arc4, shifted);
    FinishTransition(t);
    CurvePub::MarkExtractPoint(line2, CurvePub::kExtractBothPoints);
    if (!m_axis.isNull()) {
        AcGePoint3dArray crossings;
        CurvePub::GetCurveIntersect(line2, m_axis, crossings, AcGeContext::gTol.equalPoint());
        m_featurePoints.append(crossings);
    }
    if (collect) {
        m_featurePoints.append(t.A);
        m_featurePoints.append(t.Tp);
        m_featurePoints.append(m_ptS0);
        if (m_bSizeDim) {
            CAliDimArray aligned;
            CRadiuDimArray radial;
            const double d1 = ge::planDistance(m_ptW, t.P), d2 = ge::planDistance(m_ptW, ow),
                         d3 = ge::planDistance(t.P, ow);
            AcGePoint3d c1, c2;
            if (d2 > d1 && d2 > d3) {
                ExtendPoint(os, ot, c1, kChannelDimOffset);
                AddAlignedDim(opt, ot, c1, m_dQHWidth, aligned);
                ExtendPoint(opt, ot, c2, kChannelDimOffset);
                AddAlignedDim(os, ot, c2, m_dSpiralLen, aligned);
                AddAlignedDim(ot, noseEnd, c2, ge::planDistance(ot, noseEnd), aligned);
            } else {
                AddBeltDims(t, aligned);
            }
            AddRadiusLabel(arc3, m_dR1, false, radial);
            AddRadiusLabel(arc4, m_dR2, true, radial);
            DrawDims(aligned, radial);
        }
    }
    // The carry-over starts from the farther of the two moved edges.
    const AcGePoint3d onOffset = ChannelFoot(t.offset, m_ptS0), onShifted = ChannelFoot(shifted, m_ptS0);
    const AcGePoint3d farther =
        ge::planDistance(m_ptS0, onOffset) > ge::planDistance(m_ptS0, onShifted) ? onOffset : onShifted;
    const double moved = ge::planDistance(m_ptS0, farther);
    m_ptS0 = farther;
    if (!m_vecV.isZeroLength()) m_ptW += m_vecV.normal() * moved;
    return true;
}

} // namespace planworks
