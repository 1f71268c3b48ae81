#include "roadcore/model/dllfbk.h"
#include "commonkit/strtools.h"

#include "editgroup.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/edgesel.h"
#include "roadcore/model/modelspace.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/widening.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/circarc3d.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector2d.h"
#include "roadstore/roadtol.h"

#include <cmath>
#include <cwchar>
#include <optional>

namespace {

using ge::kPi;

constexpr const wchar_t* kCarriagewayLayer = L"ROAD";
constexpr const wchar_t* kSeparatorLayer = L"ROAD-1";
constexpr const wchar_t* kFootwayLayer = L"XROAD";
constexpr const wchar_t* kNoseLayer = L"Road-1";
// Steps of a transition edge over the zone.
constexpr int kTransitionSteps = 100;
// The gap clearing looks this far past a piece's end for the next piece.
constexpr double kNextPieceStep = 1.0;

// 0 before, 1 after; left, right.
enum ListIndex { kLeft1 = 0, kLeft2 = 1, kRight1 = 2, kRight2 = 3 };

bool Valid(const CArray<RoadEnt, RoadEnt&>& list, int index) {
    return index >= 0 && index < list.GetSize();
}

AcGePoint3d Nearest(AcDbObjectId line, const AcGePoint3d& to) {
    AcGePoint3d on = to;
    CurvePub::GetPtOnCurve(line, to, on, 0);
    return on;
}

// The step kept to three decimals, as it is written.
double RoundedStep(double length) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.3f", length / kTransitionSteps);
    double rounded = length / kTransitionSteps; // not finite: "%.3f" gives no number
    KV::ReadPlainNumber(text, rounded);
    return rounded;
}

AcDbObjectId Append(AcDbEntity* entity, const CString& layer) {
    entity->setLayer(layer.GetString());
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    return id;
}

} // namespace

CDllfbk::CDllfbk() : m_NewIds(0, 8) {}

CDllfbk::CDllfbk(const CDllfbk& other) : m_NewIds(0, 8) {
    ForOne(other);
}

CDllfbk& CDllfbk::operator=(const CDllfbk& other) {
    if (this != &other) ForOne(other);
    return *this;
}

CDllfbk::~CDllfbk() = default;

void CDllfbk::ForOne(const CDllfbk& other) {
    m_LeftType = other.m_LeftType;
    m_RightType = other.m_RightType;
    m_dLength = other.m_dLength;
    m_idAxis1 = other.m_idAxis1;
    m_idAxis2 = other.m_idAxis2;
    m_Road1 = other.m_Road1;
    m_Road2 = other.m_Road2;
    m_dZh1Start = other.m_dZh1Start;
    m_dZh1End = other.m_dZh1End;
    m_dZh2Start = other.m_dZh2Start;
    m_dZh2End = other.m_dZh2End;
    m_dStartZh = other.m_dStartZh;
    m_dEndZh = other.m_dEndZh;
    m_ptStart = other.m_ptStart;
    m_ptEnd = other.m_ptEnd;
    m_dStartAng = other.m_dStartAng;
    m_dEndAng = other.m_dEndAng;
    m_nRoad1LSide = other.m_nRoad1LSide;
    m_nRoad1RSide = other.m_nRoad1RSide;
    m_nRoad2LSide = other.m_nRoad2LSide;
    m_nRoad2RSide = other.m_nRoad2RSide;
    m_Stake = other.m_Stake;
    m_nTag = other.m_nTag;
    m_NewIds = other.m_NewIds;
}

// ---------------------------------------------------------------------------
// Drawing

void CDllfbk::dllfbk_0() {
    // A preview changes nothing and needs no undo step.
    std::optional<roadmodel::EditGroup> group;
    if (!m_bPreview) group.emplace();
    if (m_bGap && !m_bPreview) ClearGap();

    Group inside[4], between[4], outside[4];
    Classify(inside, between, outside);

    RoadSideLineConnect(true, m_LeftType);
    FootWayLineConnect(true, m_LeftType);
    RoadSideLineConnect(false, m_RightType);
    FootWayLineConnect(false, m_RightType);

    const bool central1 = m_nRoad1LSide > 0 && m_nRoad1LSide % 2 == 1;
    const bool central2 = m_nRoad2LSide > 0 && m_nRoad2LSide % 2 == 1;
    const bool bothCentral = central1 && central2;
    if (bothCentral) {
        CenterLHDLineConnect(true, m_LeftType);
        CenterLHDLineConnect(false, m_RightType);
    }
    LHDLineConnectInRoad(inside[kLeft1], inside[kRight1], true, m_LeftType, !bothCentral);
    LHDLineConnectInRoad(inside[kLeft2], inside[kRight2], false, m_LeftType, !bothCentral);

    LHDLineConnectOutRoad(between[kLeft1], between[kLeft2], true, true, m_LeftType);
    LHDLineConnectOutRoad(outside[kLeft1], outside[kLeft2], false, true, m_LeftType);
    LHDLineConnectOutRoad(between[kRight1], between[kRight2], true, false, m_RightType);
    LHDLineConnectOutRoad(outside[kRight1], outside[kRight2], false, false, m_RightType);
    if (group) group->Commit();
}

void CDllfbk::ClearGap() {
    const double prec = DL::GetDoublePrec(-1);
    // A step past a piece's end that stays short of the piece after: a
    // piece shorter than the step lies between them too.
    const auto next = [&](double base) {
        const double half = (m_dZh2Start - base) / 2;
        return base + (half > prec && half < kNextPieceStep ? half : kNextPieceStep);
    };
    double current = next(m_dZh1End);
    for (;;) {
        AcDbObjectId piece;
        // The pieces of the change itself keep their edges.
        if (!m_Stake.Zh_GetId(current, piece) || piece == m_idAxis1 || piece == m_idAxis2) return;
        AcGePoint3d at;
        AcDbObjectId atPiece;
        if (!m_Stake.Zh_GetPt(current, at, atPiece)) return;
        ads_name name;
        if (acdbGetAdsName(name, piece) != Acad::eOk) return;
        Road road;
        if (!road.GetRoadEnt(name, at, false, -1, -1)) return;
        if (m_LeftType != CRdSesData::kNoBroaden)
            for (int i = 0; i < road.m_LRoadEnt.GetSize(); ++i)
                RoadPub::RemoveObject(road.m_LRoadEnt[i].id);
        if (m_RightType != CRdSesData::kNoBroaden)
            for (int i = 0; i < road.m_RRoadEnt.GetSize(); ++i)
                RoadPub::RemoveObject(road.m_RRoadEnt[i].id);

        AcGePoint3d s, e, m;
        if (!CurvePub::GetCurvePt(piece, s, e, m)) return;
        double base = 0;
        if (!m_Stake.Pt_GetZh(piece, s, base) || base < current + prec) {
            if (!m_Stake.Pt_GetZh(piece, e, base) || base < current + prec) return;
        }
        current = next(base);
    }
}

void CDllfbk::Classify(Group (&inside)[4], Group (&between)[4], Group (&outside)[4]) {
    struct List {
        const CArray<RoadEnt, RoadEnt&>* lines;
        int side;
        int* foot;
        ListIndex index;
    } lists[] = {
        {&m_Road1.m_LRoadEnt, m_nRoad1LSide, &m_nRoad1LFoot, kLeft1},
        {&m_Road2.m_LRoadEnt, m_nRoad2LSide, &m_nRoad2LFoot, kLeft2},
        {&m_Road1.m_RRoadEnt, m_nRoad1RSide, &m_nRoad1RFoot, kRight1},
        {&m_Road2.m_RRoadEnt, m_nRoad2RSide, &m_nRoad2RFoot, kRight2},
    };
    for (const List& list : lists) {
        for (int i = 0; i < list.lines->GetSize(); ++i) {
            RoadEnt line = list.lines->GetAt(i);
            if (RoadPub::EntIsOnLayer(line.id, kFootwayLayer)) {
                if (i < *list.foot) *list.foot = i;
                continue;
            }
            if (!RoadPub::EntIsOnLayer(line.id, kSeparatorLayer)) continue;
            if (i < list.side)
                inside[list.index].Add(line);
            else if (list.side < i && i < *list.foot)
                between[list.index].Add(line);
            else if (i > *list.foot)
                outside[list.index].Add(line);
        }
    }
}

void CDllfbk::ConnectLines(AcDbObjectId e1, AcDbObjectId e2, bool left, CRdSesData::BroadenType kind) {
    const AcGePoint3d p1 = Nearest(e1, m_ptStart);
    const AcGePoint3d p2 = Nearest(e2, m_ptEnd);
    if (kind == CRdSesData::kNoBroaden) return;
    if (kind == CRdSesData::kLinearBroaden)
        DrawLinearity(p1, p2, left);
    else
        DrawParabola(p1, p2, left);
    BreakEntity(e1, p1, m_ptEnd);
    BreakEntity(e2, p2, m_ptStart);
}

void CDllfbk::RoadSideLineConnect(bool left, CRdSesData::BroadenType kind) {
    const Group& before = left ? m_Road1.m_LRoadEnt : m_Road1.m_RRoadEnt;
    const Group& after = left ? m_Road2.m_LRoadEnt : m_Road2.m_RRoadEnt;
    const int i1 = left ? m_nRoad1LSide : m_nRoad1RSide;
    const int i2 = left ? m_nRoad2LSide : m_nRoad2RSide;
    if (!Valid(before, i1) || !Valid(after, i2)) return;
    m_strDrawLayer = kCarriagewayLayer;
    ConnectLines(before.GetAt(i1).id, after.GetAt(i2).id, left, kind);
}

void CDllfbk::FootWayLineConnect(bool left, CRdSesData::BroadenType kind) {
    const Group& before = left ? m_Road1.m_LRoadEnt : m_Road1.m_RRoadEnt;
    const Group& after = left ? m_Road2.m_LRoadEnt : m_Road2.m_RRoadEnt;
    const int f1 = left ? m_nRoad1LFoot : m_nRoad1RFoot;
    const int f2 = left ? m_nRoad2LFoot : m_nRoad2RFoot;
    const bool has1 = Valid(before, f1), has2 = Valid(after, f2);
    m_strDrawLayer = kFootwayLayer;
    if (has1 && has2) {
        ConnectLines(before.GetAt(f1).id, after.GetAt(f2).id, left, kind);
    } else if (has2) {
        const AcDbObjectId line = after.GetAt(f2).id;
        BreakEntity(line, Nearest(line, m_ptEnd), m_ptStart);
    } else if (has1) {
        const AcDbObjectId line = before.GetAt(f1).id;
        BreakEntity(line, Nearest(line, m_ptStart), m_ptEnd);
    }
}

void CDllfbk::CenterLHDLineConnect(bool left, CRdSesData::BroadenType kind) {
    const Group& before = left ? m_Road1.m_LRoadEnt : m_Road1.m_RRoadEnt;
    const Group& after = left ? m_Road2.m_LRoadEnt : m_Road2.m_RRoadEnt;
    if (before.GetSize() == 0 || after.GetSize() == 0) return;
    m_strDrawLayer = kSeparatorLayer;
    ConnectLines(before.GetAt(0).id, after.GetAt(0).id, left, kind);
}

void CDllfbk::LHDLineConnectInRoad(const Group& leftGroup, const Group& rightGroup, bool road1,
                                   CRdSesData::BroadenType, bool closeCentral) {
    const int n = road1 ? m_nRoad1LSide : m_nRoad2LSide;
    const bool central = n > 0 && n % 2 == 1;
    const bool bothSides = leftGroup.GetSize() > 0 && rightGroup.GetSize() > 0;
    m_strDrawLayer = kNoseLayer;
    if (central && bothSides && closeCentral)
        For_LHD_DrawArc(leftGroup.GetAt(0), rightGroup.GetAt(0), road1, true);
    const int startLeft = central && bothSides ? 1 : 0;
    const int startRight = central ? 1 : 0;
    if (m_LeftType != CRdSesData::kNoBroaden)
        for (int i = startLeft; i + 1 < leftGroup.GetSize(); i += 2)
            For_LHD_DrawArc(leftGroup.GetAt(i), leftGroup.GetAt(i + 1), road1, false);
    if (m_RightType != CRdSesData::kNoBroaden)
        for (int i = startRight; i + 1 < rightGroup.GetSize(); i += 2)
            For_LHD_DrawArc(rightGroup.GetAt(i), rightGroup.GetAt(i + 1), road1, false);
}

void CDllfbk::For_LHD_DrawArc(const RoadEnt& a, const RoadEnt& b, bool road1, bool central) {
    const double r = central ? a.dist : (b.dist - a.dist) / 2;
    const AcGePoint3d& zoneEnd = road1 ? m_ptStart : m_ptEnd;
    const AcGePoint3d q1 = Nearest(a.id, zoneEnd);
    const AcGePoint3d q3 = Nearest(b.id, zoneEnd);
    double angle = road1 ? m_dStartAng : m_dEndAng;
    m_Stake.GetRoadAng(road1 ? m_dStartZh + r : m_dEndZh - r, angle);
    const AcGePoint3d middle(q1.x + (q3.x - q1.x) / 2, q1.y + (q3.y - q1.y) / 2, q1.z + (q3.z - q1.z) / 2);
    const AcGePoint3d apex = ge::polar(middle, angle, road1 ? r : -r);
    if (m_bPreview) {
        ArcPts arc{q1, apex, q3};
        m_PreviewArcs.Add(arc);
        return;
    }
    AcGeCircArc3d geArc(q1, apex, q3);
    AcDbCurve* made = nullptr;
    if (CurvePub::convertGeCurveToDbCurve(&geArc, made) == Acad::eOk && made != nullptr) {
        const AcDbObjectId id = Append(made, m_strDrawLayer);
        if (!id.isNull()) m_NewIds.append(id);
    }
    const AcGePoint3d& other = road1 ? m_ptEnd : m_ptStart;
    BreakEntity(a.id, q1, other);
    BreakEntity(b.id, q3, other);
}

void CDllfbk::LHDLineConnectOutRoad(const Group& g1, const Group& g2, bool between, bool left,
                                    CRdSesData::BroadenType kind) {
    const Group& list1 = left ? m_Road1.m_LRoadEnt : m_Road1.m_RRoadEnt;
    const Group& list2 = left ? m_Road2.m_LRoadEnt : m_Road2.m_RRoadEnt;
    const int ref1 =
        between ? (left ? m_nRoad1LSide : m_nRoad1RSide) : (left ? m_nRoad1LFoot : m_nRoad1RFoot);
    const int ref2 =
        between ? (left ? m_nRoad2LSide : m_nRoad2RSide) : (left ? m_nRoad2LFoot : m_nRoad2RFoot);
    const double side = left ? kPi / 2 : -kPi / 2;
    m_strDrawLayer = kNoseLayer;
    if (g1.GetSize() > 0 && g2.GetSize() > 0) {
        ConnectLines(g1.GetAt(0).id, g2.GetAt(0).id, left, kind);
        return;
    }
    if (g1.GetSize() > 0) {
        const AcDbObjectId line = g1.GetAt(0).id;
        const AcGePoint3d p1 = Nearest(line, m_ptStart);
        if (list1.GetSize() <= list2.GetSize()) {
            // Runs on to the reference line of the piece after.
            if (!Valid(list2, ref2) || kind == CRdSesData::kNoBroaden) return;
            const AcGePoint3d p2 = Nearest(list2.GetAt(ref2).id, m_ptEnd);
            if (kind == CRdSesData::kLinearBroaden)
                DrawLinearity(p1, p2, left);
            else
                DrawParabola(p1, p2, left);
            return;
        }
        if (!Valid(list1, ref1)) return;
        DrawLine(p1, ge::polar(m_ptStart, m_dStartAng + side, list1.GetAt(ref1).dist));
        BreakEntity(line, p1, m_ptEnd);
        return;
    }
    if (g2.GetSize() > 0) {
        if (!Valid(list2, ref2)) return;
        const AcDbObjectId line = g2.GetAt(0).id;
        const AcGePoint3d p2 = Nearest(line, m_ptEnd);
        DrawLine(p2, ge::polar(m_ptEnd, m_dEndAng + side, list2.GetAt(ref2).dist));
        BreakEntity(line, p2, m_ptStart);
    }
}

void CDllfbk::DrawLinearity(AcGePoint3d p1, AcGePoint3d p2, bool left) {
    DrawTransition(p1, p2, left, false);
}

void CDllfbk::DrawParabola(AcGePoint3d p1, AcGePoint3d p2, bool left) {
    DrawTransition(p1, p2, left, true);
}

void CDllfbk::DrawTransition(AcGePoint3d p1, AcGePoint3d p2, bool left, bool parabola) {
    if (m_bPreview) {
        PtPairs pair{p1, p2};
        m_PreviewLines.Add(pair);
        return;
    }
    const double length = m_dEndZh - m_dStartZh;
    const double step = RoundedStep(length);
    const double d1 = p1.distanceTo(m_ptStart), d2 = p2.distanceTo(m_ptEnd);
    AcGePoint2dArray points;
    points.append(AcGePoint2d(p1.x, p1.y));
    // A zone too short for a step is crossed straight.
    if (step > 0) {
        for (int k = 1;; ++k) {
            const double s = m_dStartZh + k * step;
            if (s >= m_dEndZh) break;
            AcGePoint3d c;
            AcDbObjectId piece;
            double a = 0;
            if (!m_Stake.Zh_GetPt(s, c, piece) || !m_Stake.GetRoadAng(piece, c, a)) continue;
            const double w = CLFBKData::GetEx(m_dStartZh, m_dEndZh, s, d1, d2, parabola ? 1 : 0);
            const AcGePoint3d q = ge::polar(c, a + (left ? kPi / 2 : -kPi / 2), w);
            points.append(AcGePoint2d(q.x, q.y));
        }
    }
    points.append(AcGePoint2d(p2.x, p2.y));
    CRoadStake::ProcSelfIntersect(points);
    CheckPointsDirection(points);
    SimplyPoints(points);

    AcDbEntity* entity = nullptr;
    if (!parabola && points.length() == 2) {
        entity =
            new AcDbLine(AcGePoint3d(points[0].x, points[0].y, 0), AcGePoint3d(points[1].x, points[1].y, 0));
    } else {
        auto* pl = new AcDbPolyline();
        for (int i = 0; i < points.length(); ++i)
            pl->addVertexAt(static_cast<unsigned>(i), points[i], 0.0);
        entity = pl;
    }
    const AcDbObjectId id = Append(entity, m_strDrawLayer);
    if (!id.isNull()) m_NewIds.append(id);
}

void CDllfbk::DrawLine(AcGePoint3d p1, AcGePoint3d p2) {
    if (m_bPreview) {
        PtPairs pair{p1, p2};
        m_PreviewLines.Add(pair);
        return;
    }
    const AcDbObjectId id = Append(new AcDbLine(p1, p2), m_strDrawLayer);
    if (!id.isNull()) m_NewIds.append(id);
}

void CDllfbk::BreakEntity(AcDbObjectId line, AcGePoint3d first, AcGePoint3d second) {
    ads_name name;
    if (acdbGetAdsName(name, line) != Acad::eOk) return;
    BreakEntity(name, first, second);
}

void CDllfbk::BreakEntity(const ads_name line, AcGePoint3d first, AcGePoint3d second) {
    if (m_bPreview) return;
    const double p1[3] = {first.x, first.y, first.z}, p2[3] = {second.x, second.y, second.z};
    acedCommand(RTSTR, L".break", RTLB, RTENAME, line, RT3DPOINT, p1, RTLE, RT3DPOINT, p2, RTNONE);
}

void CDllfbk::CheckPointsDirection(AcGePoint2dArray& points) {
    int i = 1;
    while (i < points.length() - 1) {
        const AcGeVector2d in = points[i] - points[i - 1];
        const AcGeVector2d out = points[i + 1] - points[i];
        if (in.length() > ge::kZeroLength && out.length() > ge::kZeroLength && in.angleTo(out) > kPi / 2) {
            points.removeAt(i);
            if (i > 1) --i;
            continue;
        }
        ++i;
    }
}

bool CDllfbk::SimplyPoints(AcGePoint2dArray& points) {
    const AcGeTol tol(road::kSamePoint, road::kSameDirection);
    int i = 1;
    while (i < points.length() - 1) {
        const AcGeVector2d in = points[i] - points[i - 1];
        const AcGeVector2d out = points[i + 1] - points[i];
        const bool same = points[i].isEqualTo(points[i - 1], tol);
        const bool straight = !out.isZeroLength(tol) && in.isParallelTo(out, tol);
        if (same || straight) {
            points.removeAt(i);
            continue;
        }
        ++i;
    }
    return true;
}

void CDllfbk::Highlight(int mode) {
    for (const Road* road : {&m_Road1, &m_Road2})
        for (const auto* list : {&road->m_LRoadEnt, &road->m_RRoadEnt})
            for (int i = 0; i < list->GetSize(); ++i) {
                ads_name name;
                if (acdbGetAdsName(name, list->GetAt(i).id) == Acad::eOk) acedRedraw(name, mode);
            }
}

void CDllfbk::HighLightRoad() {
    Highlight(3);
}

void CDllfbk::UnHighLightRoad() {
    Highlight(4);
}
