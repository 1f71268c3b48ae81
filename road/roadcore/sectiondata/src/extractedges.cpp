// The road's edge curves for the extraction: the road's widths, the polygon
// around it, the edges inside it sorted into kinds by layer, the marks of the
// drawing modules, grouped pieces as one straight edge, and the edges inside
// sampled junctions.
#include "extractcommon.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/sharedconsts.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/settings.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace extraction {

// Builds the set of road edge curves as in-memory copies; the drawing's own curves are opened for
// read only. SearchRoadEnt drives the work: the widths give a polygon, the polygon picks entities,
// SeparateEnt sorts and clones them, and SearchCrossEnt adds the junction pieces. Each copy passes
// CheckAndModidyEnt, which keeps it, deletes it or parks it in a group, and ProcessVirtualEnt must
// follow to turn the groups into edges. RoadEdge holds a raw curve pointer that plain copies
// share, so exactly one holder may release it.
AcDbObjectIdArray SelectIds(const wchar_t* mode, const AcGePoint3dArray& points, const resbuf* filter) {
    AcDbObjectIdArray ids;
    modulekit::RbList list;
    for (int i = 0; i < points.length(); ++i) {
        const ads_point p = {points[i].x, points[i].y, points[i].z};
        list.Add(acutBuildList(RT3DPOINT, p, 0));
    }
    ads_name ss;
    // On any result but RTNORM there is no selection set to free, so the early return gives the
    // empty list.
    if (acedSSGet(mode, list.Head(), nullptr, filter, ss) != RTNORM) return ids;
    std::int32_t count = 0;
    acedSSLength(ss, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(ss, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.append(id);
    }
    // The host allows only a limited number of open selection sets, so each one must be given
    // back.
    acedSSFree(ss);
    return ids;
}

// Only the first value of each kind is taken: found guards the integer, and the real and text
// pointers are set to null once filled. The return value speaks for the integer alone, so real and
// text may be filled even when the result is false. Outputs without a matching entry keep what the
// caller put in them.
bool ReadMark(const AcDbObject* object, const wchar_t* app, int& value, double* real, CString* text) {
    if (object == nullptr) return false;
    resbuf* data = object->xData(app);
    if (data == nullptr) return false;
    bool found = false;
    for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype == 1070 && !found) {
            value = rb->resval.rint;
            found = true;
        } else if (rb->restype == 1040 && real != nullptr) {
            *real = rb->resval.rreal;
            real = nullptr;
        } else if (rb->restype == 1000 && text != nullptr && rb->resval.rstring != nullptr) {
            *text = rb->resval.rstring;
            text = nullptr;
        }
    }
    // xData hands over a list that the caller must free, and this point is reached whether or not
    // a mark was found.
    acutRelRb(data);
    return found;
}

bool IsLineCurve(const AcDbCurve* curve) {
    return curve != nullptr && curve->isKindOf(AcDbLine::desc());
}

bool IsArcCurve(const AcDbCurve* curve) {
    return curve != nullptr && curve->isKindOf(AcDbArc::desc());
}

} // namespace extraction

using namespace extraction;

// A plain copy would share the curve with this edge. The clone gives the copy its own curve, so
// both can be released independently.
RoadEdge RoadEdge::Clone() const {
    RoadEdge copy = *this;
    copy.m_pCurve = m_pCurve != nullptr ? AcDbCurve::cast(m_pCurve->clone()) : nullptr;
    return copy;
}

// Setting the pointer to null makes a second call on the same record harmless, but other records
// that share the curve are left pointing at freed memory.
void RoadEdge::Release() {
    delete m_pCurve;
    m_pCurve = nullptr;
}

void VirtualEdge::Release() {
    for (int i = 0; i < m_edges.GetSize(); ++i)
        m_edges[i].Release();
    m_edges.RemoveAll();
}

// Removing the records alone would leak the curves, so each one is released first.
void CTransectionExtract::ClearRoadEdgesPtr(RoadEdgeArray& edges) {
    for (int i = 0; i < edges.GetSize(); ++i)
        edges[i].Release();
    edges.RemoveAll();
}

bool CTransectionExtract::SearchRoadEnt(const CString& stakeCode, bool autoWidth) {
    (void)stakeCode; // the road of this extractor
    // Without pieces there is neither a direction nor a width to build the polygon from.
    if (m_road.m_arrPiece.GetSize() == 0) return false;
    AcDbObjectIdArray pieces;
    for (int i = 0; i < m_road.m_arrPiece.GetSize(); ++i)
        pieces.append(m_road.m_arrPiece[i].id);

    double left = 0, right = 0;
    AcGePoint3dArray centre, polygon;
    if (!GetRoadWidth(left, right, pieces, autoWidth) ||
        !GetEpibolyOut(m_road, centre, polygon, left, right)) {
        DebugPrintf(L"\nUnexpect get epiboly failed...");
        return false;
    }
    // The host's graphical selection finds only what is displayed, so the view has to cover the
    // polygon before SelectIds runs.
    SetInView(polygon);

    modulekit::RbChain inside(acutBuildList(0, L"*polyline,arc,line", 8, L"Road-1,Road,XRoad", 0));
    modulekit::RbChain crossing(acutBuildList(0, L"lwpolyline,line,arc", 8, L"Road-1", 0));
    // The window polygon takes entities lying wholly inside. The fence along the centre line then
    // tells which Road-1 entities the centre line touches, and SeparateEnt uses that list to
    // choose between kCrossedGreen and kGreen.
    const AcDbObjectIdArray insideIds = SelectIds(L"WP", polygon, inside.get());
    const AcDbObjectIdArray crossedIds = SelectIds(L"F", centre, crossing.get());

    // The old edges are dropped only here, so a cancelled prompt or a failed polygon leaves the
    // previous result in place.
    ClearRoadEdgesPtr(m_edges);
    SeparateEnt(insideIds, crossedIds, m_edges);
    // Junctions come after the ordinary edges and add to the same array. A junction that fails is
    // only traced and does not fail the whole search.
    for (int i = 0; i < m_junctions.GetSize(); ++i) {
        if (!SearchCrossEnt(m_junctions[i], m_edges))
            DebugPrintf(L"\nUnexpect search cross failed...:%.3f", m_junctions[i].m_centerStake);
    }
    return true;
}

// The widths come either from the drawing or from the user, and both kinds are enlarged by
// kWidthMargin so that edges lying right at the measured width still fall inside the polygon.
// Nothing is prompted for the choice when autoWidth is set.
bool CTransectionExtract::GetRoadWidth(double& left, double& right, const AcDbObjectIdArray& pieces,
                                       bool autoWidth) {
    bool automatic = autoWidth;
    if (!autoWidth) {
        acedInitGet(0, L"S");
        wchar_t answer[64] = {0};
        const int rc = acedGetKword(L"自动提取道路左右最大路宽或 [手工输入(S)]", answer);
        if (rc == RTCAN || rc == RTERROR) {
            m_bUserCancel = true;
            return false;
        }
        // Plain Enter gives RTNONE or an empty answer and means automatic; a keyword leads to
        // typed widths.
        automatic = rc == RTNONE || answer[0] == 0;
    }
    const bool ok = automatic ? AutoGetRoadWidth(left, right, pieces) : UserInputRoadWidth(left, right);
    if (!ok) return false;
    left += kWidthMargin;
    right += kWidthMargin;
    return true;
}

// Takes the largest width per side over all pieces, reading the last entry of each side's list.
// Pieces without a result are skipped, and the result is always true because a side without a
// width gets kNoRoadWidth.
bool CTransectionExtract::AutoGetRoadWidth(double& left, double& right, const AcDbObjectIdArray& pieces) {
    left = right = 0;
    if (m_bShowProgress) acedSetStatusBarProgressMeter(L"正在搜索道路,请稍候...", 0, pieces.length());
    for (int i = 0; i < pieces.length(); ++i) {
        if (m_bShowProgress) acedSetStatusBarProgressMeterPos(i);
        Road road;
        if (!MutiGetRoadEnt(road, pieces[i])) continue;
        // The index is valid because MutiGetRoadEnt returns true only when both lists have
        // entries.
        const double l = road.m_LRoadEnt[road.m_LRoadEnt.GetSize() - 1].dist;
        const double r = road.m_RRoadEnt[road.m_RRoadEnt.GetSize() - 1].dist;
        // A new width replaces the old one only when it is larger by more than kMinRoadWidth, so
        // tiny differences between pieces are ignored.
        if (l > left + kMinRoadWidth) left = l;
        if (r > right + kMinRoadWidth) right = r;
    }
    if (m_bShowProgress) acedRestoreStatusBar();
    if (left <= kMinRoadWidth) left = kNoRoadWidth;
    if (right <= kMinRoadWidth) right = kNoRoadWidth;
    return true;
}

bool CTransectionExtract::UserInputRoadWidth(double& left, double& right) {
    acedInitGet(RSG_NONULL | RSG_NONEG | RSG_NOZERO, nullptr);
    if (acedGetReal(L"请输入道路左侧最大宽度(0.00 - 最大浮点数)", &left) != RTNORM) {
        m_bUserCancel = true;
        return false;
    }
    // acedInitGet holds for the next input call only, so the limits must be set again for the
    // second width.
    acedInitGet(RSG_NONULL | RSG_NONEG | RSG_NOZERO, nullptr);
    if (acedGetReal(L"请输入道路右侧最大宽度(0.00 - 最大浮点数)", &right) != RTNORM) {
        m_bUserCancel = true;
        return false;
    }
    return true;
}

// Tries up to three pick points on the straight line between the piece's ends, the middle first.
// For ends at x = 0 and x = 100 these are 50, 15 and 85. The first pick that finds entries on both
// sides wins.
bool CTransectionExtract::MutiGetRoadEnt(Road& road, AcDbObjectId piece) {
    AcGePoint3d a, b;
    {
        // The inner block closes the curve again before GetRoadEnt works on the same entity by
        // name.
        AcDbObjectPointer<AcDbCurve> curve(piece, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk || curve->getStartPoint(a) != Acad::eOk ||
            curve->getEndPoint(b) != Acad::eOk)
            return false;
    }
    ads_name name;
    if (acdbGetAdsName(name, piece) != Acad::eOk) return false;
    for (double f : {0.5, 0.15, 0.85}) {
        const AcGePoint3d pick = a + (b - a) * f;
        if (road.GetRoadEnt(name, true, pick, false, -1, -1) && road.m_LRoadEnt.GetSize() > 0 &&
            road.m_RRoadEnt.GetSize() > 0)
            return true;
        // A pick that found one side only must not leave its entries behind for the next try or
        // the caller.
        road.m_LRoadEnt.RemoveAll();
        road.m_RRoadEnt.RemoveAll();
    }
    return false;
}

// Tells to which side the arc bulges when travelled from spt to ept: 1 for left, -1 for right, 0
// for anything but a readable arc. The sign is that of the cross product of the chord and the
// vector to the midpoint. With spt (0,0), ept (10,0) and midpoint (5,2) it is 10*2 - 0*5 = 20, so
// the result is 1.
int CTransectionExtract::ArcSimpleType(const SptIdEpt& piece) {
    AcDbObjectPointer<AcDbCurve> curve(piece.id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk || !IsArcCurve(curve.object())) return 0;
    double s = 0, e = 0;
    AcGePoint3d mid;
    if (curve->getStartParam(s) != Acad::eOk || curve->getEndParam(e) != Acad::eOk ||
        curve->getPointAtParam((s + e) / 2, mid) != Acad::eOk)
        return 0;
    const AcGeVector3d chord = piece.ept - piece.spt;
    const AcGeVector3d toMid = mid - piece.spt;
    return chord.x * toMid.y - chord.y * toMid.x > 0 ? 1 : -1;
}

// Appends points in travel order from spt to ept. The end point is added only for the last piece,
// since the next piece starts there and would repeat it. A line needs just its ends; other curves
// are cut into equal lengths.
bool CTransectionExtract::GetSplitPoints(const SptIdEpt& piece, AcGePoint3dArray& points, bool last,
                                         int parts) {
    AcDbObjectPointer<AcDbCurve> curve(piece.id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    const int before = points.length();
    if (IsLineCurve(curve.object())) {
        points.append(piece.spt);
        if (last) points.append(piece.ept);
        return true;
    }
    double endParam = 0, length = 0;
    AcGePoint3d start;
    if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk ||
        curve->getStartPoint(start) != Acad::eOk)
        return false;
    // The curve may be drawn against the direction of travel. With 9 parts and a length of 90,
    // step 0 then reads distance 90 and step 1 reads 80, so the points still run from spt to ept.
    const bool along = start.distanceTo(piece.spt) <= start.distanceTo(piece.ept);
    for (int k = 0; k <= parts; ++k) {
        if (k == parts && !last) break;
        const int at = along ? k : parts - k;
        AcGePoint3d p;
        if (curve->getPointAtDist(length * at / parts, p) != Acad::eOk) {
            DebugPrintf(along ? L"\n ----ErrA:%d" : L"\n ----ErrB:%d", at);
            continue;
        }
        points.append(p);
    }
    return points.length() > before;
}

// Offsets the sampled centre points to both sides, then runs along the left points forward and the
// right points backward to form one closed ring. The centre points are returned too, for the fence
// selection. False when either side has fewer than two points.
bool CTransectionExtract::GetEpibolyOut(const CRoadStake& road, AcGePoint3dArray& centre,
                                        AcGePoint3dArray& polygon, double left, double right) {
    AcGePoint3dArray lefts, rights;
    const int n = road.m_arrPiece.GetSize();
    for (int i = 0; i < n; ++i) {
        const SptIdEpt& piece = road.m_arrPiece[i];
        const bool last = i == n - 1;
        AcGePoint3dArray points;
        if (!GetSplitPoints(piece, points, last, 9)) continue;
        const int arcSide = ArcSimpleType(piece);
        for (int k = 0; k < points.length(); ++k) {
            centre.append(points[k]);
            double angle = 0;
            if (!road.GetRoadAng(piece.id, points[k], angle)) {
                DebugPrintf(L"\nUnexpect get cur angle failed...:%d,%d", i, k);
                continue;
            }
            const AcGeVector3d d(std::cos(angle), std::sin(angle), 0);
            // The direction turned a quarter turn counter-clockwise, so it points to the left; the
            // right side uses it negated.
            const AcGeVector3d nrm(-d.y, d.x, 0);
            const bool first = i == 0 && k == 0;
            const bool end = last && k == points.length() - 1;
            const bool keyPoint = k == 0 || end;
            AcGePoint3d l = points[k] + nrm * left, r = points[k] - nrm * right;
            if (first) {
                // One extra point lies one unit before the start, and another one unit past the
                // end, so that entities ending exactly at the road's ends are still inside the
                // polygon.
                lefts.append(l - d);
                rights.append(r - d);
            }
            // On the inner side of an arc only the key points are used. An arc bulging left (1)
            // has its centre on the right, where close offsets crowd together and fold over once
            // the width exceeds the radius. The straight run between key points avoids that, while
            // the outer side keeps all samples.
            if (arcSide != -1 || keyPoint) lefts.append(l);
            if (arcSide != 1 || keyPoint) rights.append(r);
            if (end) {
                lefts.append(l + d);
                rights.append(r + d);
            }
        }
    }
    if (lefts.length() <= 1 || rights.length() <= 1) return false;
    polygon.setLogicalLength(0);
    polygon.append(lefts);
    for (int k = rights.length() - 1; k >= 0; --k)
        polygon.append(rights[k]);
    polygon.append(lefts[0]);
    return true;
}

void CTransectionExtract::SetInView(const AcGePoint3dArray& points) {
    if (points.isEmpty()) return;
    AcGePoint3d lo = points[0], hi = points[0];
    for (int i = 1; i < points.length(); ++i) {
        lo.set(std::min(lo.x, points[i].x), std::min(lo.y, points[i].y), 0);
        hi.set(std::max(hi.x, points[i].x), std::max(hi.y, points[i].y), 0);
    }
    const AcGeVector3d margin = (hi - lo) * 0.01;
    CadView::ozm_zm2pt(lo - margin, hi + margin);
}

// Recognises the arc closing the end of a green belt: both ends lie at nearly the same stake and
// the chord runs across the road. SeparateEnt leaves such arcs out. When a stake or angle can't be
// found the answer is false, so the arc is kept.
bool CTransectionExtract::IsGreenBeltVertex(const AcDbCurve* curve) {
    if (!IsArcCurve(curve)) return false;
    AcGePoint3d a, b;
    double sa = 0, sb = 0;
    if (curve->getStartPoint(a) != Acad::eOk || curve->getEndPoint(b) != Acad::eOk ||
        !GetStakeAtPoint(a, sa) || !GetStakeAtPoint(b, sb)) {
        DebugPrintf(L"\nunexpect getStake failed...");
        return false;
    }
    if (std::fabs(sa - sb) > kNoseStakeTol) return false;
    double angle = 0;
    if (!m_road.GetRoadAng(sa, angle)) return false;
    AcGeVector3d chord = b - a;
    chord.z = 0;
    if (chord.isZeroLength()) return false;
    const AcGeVector3d d(std::cos(angle), std::sin(angle), 0);
    // Both vectors have unit length, so the product is the cosine of the angle between them, and
    // near 0 means square to the road.
    return std::fabs(chord.normal().dotProduct(d)) <= kNoseSquareTol;
}

bool CTransectionExtract::ArcTangentIntersect(const AcDbCurve* curve, AcGePoint3d& point) {
    const AcDbArc* arc = AcDbArc::cast(curve);
    if (arc == nullptr) return false;
    double sweep = arc->endAngle() - arc->startAngle();
    // An arc passing the zero direction has an end angle below its start angle. From 350 to 10
    // degrees the difference is -340, and one full turn makes it 20.
    while (sweep <= 0)
        sweep += ge::kTwoPi;
    // The tangents at the ends meet on the bisector of the two radii, at
    // R / cos(h) from the centre, h half the included angle (beyond half a
    // turn the cosine is negative and the point lies behind the centre).
    const double h = sweep / 2;
    // At half a turn the end tangents are parallel and never meet, and the division below would
    // have no usable result.
    if (KV::IsDoubleEQ(std::cos(h), 0.0)) {
        DebugPrintf(L"\nUnexpect cal arc tangent intersect point failed...");
        return false;
    }
    const double mid = arc->startAngle() + h;
    const AcGePoint3d c = arc->center();
    // For radius 10 and an included angle of 90 degrees, h is 45 degrees and the point lies about
    // 14.14 from the centre.
    const double reach = arc->radius() / std::cos(h);
    point.set(c.x + reach * std::cos(mid), c.y + reach * std::sin(mid), c.z);
    return true;
}

// Replaces a marked arc by two lines along its end tangents, and passes any other edge on
// unchanged. False therefore means "not replaced", not "lost": edges receives the curve either
// way. After true the caller's edge still points at the deleted arc and must not be used.
bool CTransectionExtract::TransformEdge_Arc(const RoadEdge& edge, RoadEdgeArray& edges) {
    int mark = 0;
    if (!IsArcCurve(edge.m_pCurve) ||
        !ReadMark(edge.m_pCurve, g_strExtractPointMark, mark, nullptr, nullptr) ||
        (mark != CurvePub::kExtractStartPoint && mark != CurvePub::kExtractEndPoint)) {
        edges.Add(edge);
        return false;
    }
    AcGePoint3d t, a, b;
    if (!ArcTangentIntersect(edge.m_pCurve, t) || edge.m_pCurve->getStartPoint(a) != Acad::eOk ||
        edge.m_pCurve->getEndPoint(b) != Acad::eOk) {
        edges.Add(edge);
        return false;
    }
    const bool startMark = mark == CurvePub::kExtractStartPoint;
    const AcGePoint3d ends[2] = {a, b};
    for (int k = 0; k < 2; ++k) {
        auto* line = new AcDbLine(t, ends[k]);
        line->setPropertiesFrom(edge.m_pCurve);
        // Both lines start at the tangent point. For a start-marked arc the line to the arc's
        // start gets kExtractStartPoint and the other kExtractBothPoints; for an end-marked arc it
        // is the reverse.
        CurvePub::MarkExtractPoint(line, (k == 0) == startMark ? CurvePub::kExtractStartPoint
                                                               : CurvePub::kExtractBothPoints);
        RoadEdge piece = edge;
        piece.m_pCurve = line;
        edges.Add(piece);
    }
    // The edge is const, so a copy sharing its pointer is used to delete the arc, which the two
    // lines no longer need.
    RoadEdge old = edge;
    old.Release();
    return true;
}

// Moves one end along the line: a positive length lengthens it, a negative one shortens it. A 10
// long line with -3 at the start becomes 7 long. Shortening that would leave less than
// kNearPointTol is refused and the line stays as it was.
bool CTransectionExtract::ModifyLine(AcDbCurve* curve, bool atStart, double length) {
    AcDbLine* line = AcDbLine::cast(curve);
    if (line == nullptr) return false;
    const AcGePoint3d s = line->startPoint(), e = line->endPoint();
    const double l = s.distanceTo(e);
    if (length < 0 && -length > l - kNearPointTol) return false;
    if (l <= 0) return false;
    const AcGeVector3d dir = (e - s) / l;
    if (atStart)
        line->setStartPoint(s - dir * length);
    else
        line->setEndPoint(e + dir * length);
    return true;
}

bool CTransectionExtract::ModifyArc(AcDbCurve* curve, bool atStart, double length) {
    AcDbArc* arc = AcDbArc::cast(curve);
    if (arc == nullptr || arc->radius() <= 0) return false;
    // Arc length over radius gives the angle: 5 units on a radius of 20 turn the end by 0.25
    // radians. Arcs run counter-clockwise, so lengthening lowers the start angle or raises the end
    // angle.
    const double turn = length / arc->radius();
    if (atStart)
        arc->setStartAngle(arc->startAngle() - turn);
    else
        arc->setEndAngle(arc->endAngle() + turn);
    return true;
}

// A zero length counts as done. Curves other than lines and arcs are left unchanged and give
// false.
bool CTransectionExtract::ExtentCurve(AcDbCurve* curve, bool atStart, double length) {
    if (curve == nullptr) return false;
    if (KV::IsDoubleEQ(length, 0.0)) return true;
    if (IsLineCurve(curve)) return ModifyLine(curve, atStart, length);
    if (IsArcCurve(curve)) return ModifyArc(curve, atStart, length);
    if (curve->isKindOf(AcDbPolyline::desc())) DebugPrintf(L"\nExtent polyline function NOT Complete yet...");
    return false;
}

int CTransectionExtract::PosInList(const GUID& guid, const VirtualEdgeArray& groups) {
    for (int i = 0; i < groups.GetSize(); ++i)
        if (groups[i].m_guid == guid) return i;
    return -1;
}

bool CTransectionExtract::GetEdgeStakeRange(RoadEdge& edge) {
    AcGePoint3d a, b;
    double sa = 0, sb = 0;
    if (edge.m_pCurve == nullptr || edge.m_pCurve->getStartPoint(a) != Acad::eOk ||
        edge.m_pCurve->getEndPoint(b) != Acad::eOk || !GetStakeAtPoint(a, sa) || !GetStakeAtPoint(b, sb)) {
        DebugPrintf(L"\n Unexpect get stakeRange failed...");
        return false;
    }
    edge.m_range.Set(sa, sb);
    return true;
}

// Applies the curve's entity mark and decides who owns it next. 0 means the curve was deleted, 1
// that the caller keeps it with its stake range set, and 2 that a group has taken it over. Callers
// may add the edge to their result only on 1.
int CTransectionExtract::CheckAndModidyEnt(RoadEdge& edge, VirtualEdgeArray& groups) {
    int mark = 0;
    double real = 0;
    CString text;
    bool hasReal = false;
    if (ReadMark(edge.m_pCurve, g_strExtractEntMark, mark, &real, &text)) {
        // ReadMark does not report whether a real was present, so the data is read once more to
        // tell a stored length from the initial 0.
        resbuf* data = edge.m_pCurve->xData(g_strExtractEntMark);
        for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
            hasReal = hasReal || rb->restype == 1040;
        acutRelRb(data);
        if (mark == 10) {
            edge.Release();
            return 0;
        }
        if ((mark == 11 || mark == 12) && hasReal) ExtentCurve(edge.m_pCurve, mark == 11, real);
        const GUID guid = mark == 13 ? DL::StrToGUID(text) : GUID{};
        // Pieces sharing a GUID gather in one group, which the first of them creates. An empty
        // GUID names no group, so such a piece is treated as an ordinary edge.
        if (mark == 13 && !(guid == GUID{})) {
            const int at = PosInList(guid, groups);
            if (at >= 0) {
                groups[at].m_edges.Add(edge);
            } else {
                VirtualEdge group;
                group.m_guid = guid;
                group.m_edges.Add(edge);
                groups.Add(group);
            }
            return 2;
        }
    }
    // This must follow the lengthening above, because the range is taken from the curve's end
    // points.
    if (!GetEdgeStakeRange(edge)) {
        edge.Release();
        return 0;
    }
    return 1;
}

// Joins clones of the group's pieces and, if they form a single chain, returns a straight line
// between its two ends. Working on clones keeps the group whole, so ProcessVirtualEnt can still
// use the pieces on failure. The stake range is left for the caller to set.
bool CTransectionExtract::TransToVirtualEdge(const VirtualEdge& group, RoadEdge& edge) {
    AcArray<void*> curves;
    for (int i = 0; i < group.m_edges.GetSize(); ++i)
        if (group.m_edges[i].m_pCurve != nullptr) curves.append(group.m_edges[i].m_pCurve->clone());
    CurvePub::CurvesCompositeToMulti(curves, AcGeContext::gTol.equalPoint());
    bool ok = curves.length() == 1;
    AcGePoint3d a, b;
    if (ok) {
        auto* chain = static_cast<AcDbCurve*>(curves[0]);
        ok = chain->getStartPoint(a) == Acad::eOk && chain->getEndPoint(b) == Acad::eOk;
    } else {
        DebugPrintf(L"\n Unexpect can NOT combine edge to one...");
    }
    // Whatever the joining left in the array is owned here and is freed on success and failure
    // alike; only the two end points are needed afterwards.
    for (int i = 0; i < curves.length(); ++i)
        delete static_cast<AcDbObject*>(curves[i]);
    if (!ok) return false;
    auto* line = new AcDbLine(a, b);
    line->setPropertiesFrom(group.m_edges[0].m_pCurve);
    edge = RoadEdge();
    edge.m_pCurve = line;
    edge.m_nType = group.m_edges[0].m_nType;
    return true;
}

void CTransectionExtract::ProcessVirtualEnt(VirtualEdgeArray& groups, RoadEdgeArray& edges) {
    for (int g = 0; g < groups.GetSize(); ++g) {
        VirtualEdge& group = groups[g];
        if (group.m_edges.GetSize() == 0) continue;
        RoadEdge edge;
        if (TransToVirtualEdge(group, edge)) {
            if (GetEdgeStakeRange(edge))
                edges.Add(edge);
            else
                edge.Release();
            // The new line replaces the pieces, so their curves are freed.
            group.Release();
            continue;
        }
        DebugPrintf(L"\nUnexpect virtual edge line failed...");
        for (int i = 0; i < group.m_edges.GetSize(); ++i) {
            RoadEdge piece = group.m_edges[i];
            if (GetEdgeStakeRange(piece))
                edges.Add(piece);
            else
                piece.Release();
        }
        // No Release here: each piece's curve now belongs to edges or has already been deleted, so
        // only the records are dropped.
        group.m_edges.RemoveAll();
    }
    groups.RemoveAll();
}

// The layer decides the kind, and entities on other layers are skipped. Each clone may become two
// lines in TransformEdge_Arc before its entity mark is applied, and grouped pieces reach edges
// only through ProcessVirtualEnt at the end.
void CTransectionExtract::SeparateEnt(const AcDbObjectIdArray& inside, const AcDbObjectIdArray& crossed,
                                      RoadEdgeArray& edges) {
    VirtualEdgeArray groups;
    for (int i = 0; i < inside.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(inside[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        const CString layer = curve->layer();
        RoadEdge edge;
        if (layer.CompareNoCase(L"Road-1") == 0) {
            if (IsGreenBeltVertex(curve.object())) continue;
            edge.m_nType = crossed.contains(inside[i]) ? RoadEdge::kCrossedGreen : RoadEdge::kGreen;
        } else if (layer.CompareNoCase(L"Road") == 0) {
            edge.m_nType = RoadEdge::kRoad;
        } else if (layer.CompareNoCase(L"XRoad") == 0) {
            edge.m_nType = RoadEdge::kXRoad;
        } else {
            continue;
        }
        edge.m_pCurve = AcDbCurve::cast(curve->clone());
        if (edge.m_pCurve == nullptr) continue;
        RoadEdgeArray parts;
        TransformEdge_Arc(edge, parts);
        for (int k = 0; k < parts.GetSize(); ++k)
            if (CheckAndModidyEnt(parts[k], groups) == 1) edges.Add(parts[k]);
    }
    ProcessVirtualEnt(groups, edges);
}

int CTransectionExtract::FindFarestOne(const AcGePoint3dArray& points, const AcDbCurve* curve) {
    int best = -1;
    // Starting below zero lets a point lying on the curve, at distance 0, still be chosen. Among
    // equal distances the first point wins; -1 is returned when no distance could be measured.
    double far = -1;
    for (int i = 0; i < points.length(); ++i) {
        AcGePoint3d near;
        if (curve->getClosestPointTo(points[i], near) != Acad::eOk) continue;
        const double d = ge::planDistance(points[i], near);
        if (d > far) {
            far = d;
            best = i;
        }
    }
    return best;
}

// Reduces the list to the farthest and second farthest points: distances 3, 8 and 5 leave those at
// 8 and 5. Two points are kept in their order. The search runs on a copy, so the list is unchanged
// on failure.
bool CTransectionExtract::FindFarestTwo(AcGePoint3dArray& points, const AcDbCurve* curve) {
    if (points.length() < 2) return false;
    if (points.length() == 2) return true;
    AcGePoint3dArray rest = points;
    const int first = FindFarestOne(rest, curve);
    if (first < 0) return false;
    const AcGePoint3d a = rest[first];
    rest.removeAt(first);
    const int second = FindFarestOne(rest, curve);
    if (second < 0) return false;
    points.setLogicalLength(0);
    points.append(a);
    points.append(rest[second]);
    return true;
}

// Closes the junction with one line per side of the road axis, joining the two outermost points
// where the side road's curves meet the rectangle. Each side needs at least two such points; if
// either side fails, no line is added. The caller owns the new lines.
bool CTransectionExtract::VirtualTopLine(const AcArray<AcDbCurve*>& curves, const AcDbPolyline* rectangle,
                                         AcDbObjectId piece, AcArray<AcDbCurve*>& out) {
    AcDbObjectPointer<AcDbCurve> axis(piece, AcDb::kForRead);
    if (axis.openStatus() != Acad::eOk) return false;
    AcGePoint3dArray lefts, rights;
    for (int i = 0; i < curves.length(); ++i) {
        AcGePoint3dArray meets;
        CurvePub::intersectWith(curves[i], rectangle, meets, ge::kOnCurveTol);
        for (int k = 0; k < meets.length(); ++k)
            (CurvePub::IsLeftOfCurve(axis.object(), meets[k]) ? lefts : rights).append(meets[k]);
    }
    if (!FindFarestTwo(lefts, axis.object()) || !FindFarestTwo(rights, axis.object())) {
        DebugPrintf(L"\n virtual left top line failed...");
        return false;
    }
    out.append(new AcDbLine(lefts[0], lefts[1]));
    out.append(new AcDbLine(rights[0], rights[1]));
    return true;
}

// Handles only junctions in sampling mode; others count as done. Curves on XRoad are cut at a
// rectangle around the junction, the inner parts are kept and the closing lines added. If those
// lines fail, the result is false but the inner parts still go into edges.
bool CTransectionExtract::SearchCrossEnt(const ZDM::JckData& junction, RoadEdgeArray& edges) {
    if (junction.m_mode != ZDM::eSampling) return true;
    AcGePoint3d p;
    AcDbObjectId piece;
    double angle = 0;
    if (!m_road.Zh_GetPt(junction.m_centerStake, p, piece) ||
        !m_road.GetRoadAng(junction.m_centerStake, angle))
        return false;
    const AcGeVector3d d(std::cos(angle), std::sin(angle), 0), n(-d.y, d.x, 0);
    AcGePoint3dArray corners;
    // With p at (100,0), angle 0, front 20, back 30, left 15 and right 10 the corners are
    // (80,-10), (130,-10), (130,15) and (80,15). The order runs round the rectangle, as the
    // selection polygon and the polyline both need.
    corners.append(p - d * junction.m_frontDist - n * junction.m_rightDist);
    corners.append(p + d * junction.m_backDist - n * junction.m_rightDist);
    corners.append(p + d * junction.m_backDist + n * junction.m_leftDist);
    corners.append(p - d * junction.m_frontDist + n * junction.m_leftDist);
    AcDbPolyline rectangle;
    for (int i = 0; i < 4; ++i)
        rectangle.addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
    rectangle.setClosed(true);

    modulekit::RbChain filter(acutBuildList(0, L"*polyline,circle,arc,line", 8, L"XRoad", 0));
    // A crossing selection is used because the side road's curves usually run out through the
    // border; the split below then trims them.
    const AcDbObjectIdArray ids = SelectIds(L"CP", corners, filter.get());
    AcArray<AcDbCurve*> pieces;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(ids[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        AcArray<void*> in, out;
        CurvePub::SplitCurves(&rectangle, curve.object(), in, out);
        for (int k = 0; k < in.length(); ++k)
            pieces.append(static_cast<AcDbCurve*>(in[k]));
        // The split returns new curves on both sides of the border, and those outside have no
        // further owner.
        for (int k = 0; k < out.length(); ++k)
            delete static_cast<AcDbObject*>(out[k]);
    }
    AcArray<AcDbCurve*> tops;
    const bool ok = VirtualTopLine(pieces, &rectangle, piece, tops);
    pieces.append(tops);
    VirtualEdgeArray groups;
    for (int i = 0; i < pieces.length(); ++i) {
        // The closing lines were created without properties, so the layer is set for all pieces
        // alike.
        pieces[i]->setLayer(L"XRoad");
        RoadEdge edge;
        edge.m_pCurve = pieces[i];
        edge.m_nType = RoadEdge::kJunction;
        if (CheckAndModidyEnt(edge, groups) == 1) edges.Add(edge);
    }
    ProcessVirtualEnt(groups, edges);
    return ok;
}

// Judges straightness by the tangent at three places, at 1/6, 1/2 and 2/3 of the end parameter;
// for an end parameter of 3 these are 0.5, 1.5 and 2. Opposite directions also count as parallel.
// A tangent that is missing or has no length gives false.
bool CTransectionExtract::IsAllDerivEqual(const AcDbCurve* curve) {
    double end = 0;
    if (curve == nullptr || curve->getEndParam(end) != Acad::eOk) return false;
    AcGeVector3d first;
    for (int k = 0; k < 3; ++k) {
        const double at = end * (k == 0 ? 1.0 / 6 : k == 1 ? 0.5 : 2.0 / 3);
        AcGeVector3d v;
        if (curve->getFirstDeriv(at, v) != Acad::eOk || v.isZeroLength()) return false;
        if (k == 0)
            first = v;
        else if (!first.isParallelTo(v, KV::GetVectorEQTol()))
            return false;
    }
    return true;
}

// Gives 1 for lines, arcs and polylines that IsAllDerivEqual finds straight, 2 for other
// polylines, and 3 for any other curve or null.
int CTransectionExtract::GetBroadenType(const AcDbCurve* curve) {
    if (IsLineCurve(curve) || IsArcCurve(curve)) return 1;
    if (curve != nullptr && curve->isKindOf(AcDbPolyline::desc())) return IsAllDerivEqual(curve) ? 1 : 2;
    DebugPrintf(L"\nUnexpect get else");
    return 3;
}
