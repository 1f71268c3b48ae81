// The centre-line lines joined to a new curve, the drawn units of a curve
// erased, and the direction arrow.
#include "routeplan/curves/curvejoin.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadedges.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "drafting/settings.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/vector3d.h"

#include <cmath>

namespace {

// Tolerance of the joins: directions and points of lines compared, a line
// shorter than this is gone, and the box searched for a neighbour's end.
constexpr double kJoinTol = 0.001;
// The box around a segment reaches this far beyond and beside it.
constexpr double kSegmentMargin = 0.01;
// Where a traverse point goes when its line vanished: this far from the
// line's far end.
constexpr double kStubLength = 0.1;
constexpr const wchar_t* kAxisLayer = L"AXIS";
constexpr const wchar_t* kNewLineLayer = L"Axis";
constexpr const wchar_t* kInterchangeLayer = L"互通式立交标注_交点";
constexpr const wchar_t* kCurveApps = L"KVVRHHQX*";

// The 0 passed to acdbInters treats both lines as endless, so they may meet beyond their given
// points. Parallel lines have no crossing and give false.
bool Intersect(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0, const AcGePoint3d& b1,
               AcGePoint3d& at) {
    const double p[3] = {a0.x, a0.y, a0.z}, q[3] = {a1.x, a1.y, a1.z};
    const double r[3] = {b0.x, b0.y, b0.z}, s[3] = {b1.x, b1.y, b1.z};
    double out[3];
    if (acdbInters(p, q, r, s, 0, out) != RTNORM) return false;
    at.set(out[0], out[1], out[2]);
    return true;
}

AcDbObjectIdArray SetIds(const ads_name set) {
    AcDbObjectIdArray ids;
    std::int32_t count = 0;
    if (acedSSLength(set, &count) != RTNORM) return ids;
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name member;
        AcDbObjectId id;
        if (acedSSName(set, i, member) == RTNORM && acdbGetObjectId(id, member) == Acad::eOk) ids.append(id);
    }
    return ids;
}

// The entities a selection with the filter finds; none when it fails.
AcDbObjectIdArray Select(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter) {
    ads_name set;
    // A failed selection creates no set, so there is nothing to free on this path. A successful
    // one must be freed, because the host allows only a limited number of open sets.
    if (acedSSGet(mode, p1, p2, filter, set) != RTNORM) return AcDbObjectIdArray();
    AcDbObjectIdArray ids = SetIds(set);
    acedSSFree(set);
    return ids;
}

// The line is closed again before returning, so that the caller can later open the same id for
// writing. An id that is not a line fails to open and gives false.
bool LineEnds(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
    start = line->startPoint();
    end = line->endPoint();
    line->close();
    return true;
}

bool CurveEnds(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool ok = curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk;
    curve->close();
    return ok;
}

// A vector too short to have a direction gives the zero vector instead of being normalised.
AcGeVector3d Unit(const AcGeVector3d& v) {
    return v.length() > ge::kZeroLength ? v.normal() : AcGeVector3d();
}

// The curve record's traverse points in the order of a curve that is not a
// switchback, and back.
int Slot(const HhQx::CQxData& curve, int i) {
    // Type 14 swaps points 0 and 1 and points 2 and 3, while 4 and 5 stay. The swap undoes itself,
    // so the same function serves for reading and for writing back.
    if (curve.nQxType != 14 || i > 3) return i;
    static const int swapped[4] = {1, 0, 3, 2};
    return swapped[i];
}

// One line to be joined: e = 0 is the line into the first intersection point, e = 1 the line
// leaving the last one, and e = 2 the line between two intersection points.
struct Segment {
    int e = 0;
    AcGePoint3d from, to; // the segment's traverse points 2e and 2e + 1
    AcGeVector3d along;   // direction a
    // Keeps its full length, unlike along. Later code normalises it to get the direction of a
    // stub.
    AcGeVector3d v;       // the vector the line's direction is compared with
};

AcDbObjectId MakeLine(const AcGePoint3d& from, const AcGePoint3d& to) {
    auto* line = new AcDbLine(from, to);
    line->setLayer(kNewLineLayer);
    line->setColorIndex(256);
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        // An entity that was not added to the database still belongs to this code and must be
        // deleted. Once added it belongs to the database and is only closed.
        delete line;
        return AcDbObjectId();
    }
    line->close();
    return id;
}

// Finds the drawn lines for a segment in three stages: lines wholly inside a narrow box around it,
// then an axis line with the same two end points, then a line newly drawn. Only a failure to draw
// that line leaves the result empty. The box search does not compare directions, so the caller has
// to.
AcDbObjectIdArray Candidates(const Segment& seg, const AcDbObjectIdArray& axisLines) {
    const AcGeVector3d side(-seg.along.y, seg.along.x, 0);
    // A segment from (0, 0) to (10, 0) gets a box from -0.01 to 10.01 in x and from -0.01 to 0.01
    // in y.
    const AcGePoint3d back = seg.from - seg.along * kSegmentMargin;
    const AcGePoint3d ahead = seg.to + seg.along * kSegmentMargin;
    const AcGePoint3d corners[4] = {back + side * kSegmentMargin, ahead + side * kSegmentMargin,
                                    ahead - side * kSegmentMargin, back - side * kSegmentMargin};
    KV::FlushAcadGraphicsQueue();
    AcGePoint3dArray box;
    for (const AcGePoint3d& p : corners)
        box.append(p);
    // Window selection works on what the view displays, so the box is brought into view before
    // selecting.
    CadView::view_ptb(box);
    resbuf* polygon = nullptr;
    // Each node is put in front of the list, so counting down leaves corner 0 at the head and the
    // polygon in order.
    for (int i = 3; i >= 0; --i) {
        resbuf* node = acutNewRb(RT3DPOINT);
        node->resval.rpoint[0] = corners[i].x;
        node->resval.rpoint[1] = corners[i].y;
        node->resval.rpoint[2] = 0;
        node->rbnext = polygon;
        polygon = node;
    }
    // Accepts lines on any layer except the interchange label layer.
    resbuf* filter = acutBuildList(RTDXF0, L"line", -4, L"<NOT", 8, kInterchangeLayer, -4, L"NOT>", 0);
    AcDbObjectIdArray found = Select(L"WP", polygon, nullptr, filter);
    acutRelRb(filter);
    acutRelRb(polygon);
    if (!found.isEmpty()) return found;
    for (int i = 0; i < axisLines.length(); ++i) {
        AcGePoint3d s, e;
        if (!LineEnds(axisLines[i], s, e)) continue;
        // The line may have been drawn in either direction, so both pairings of its ends count as
        // a match.
        if ((KV::IsPointEQ(s, seg.from) && KV::IsPointEQ(e, seg.to)) ||
            (KV::IsPointEQ(s, seg.to) && KV::IsPointEQ(e, seg.from))) {
            found.append(axisLines[i]);
            return found;
        }
    }
    const AcDbObjectId made = MakeLine(seg.from, seg.to);
    if (!made.isNull()) found.append(made);
    return found;
}

// The curve beyond the line's other end takes the line's new end (or the
// stub point when the line is gone) as its own traverse point.
void UpdateNeighbour(const HhQx::CQxData& curve, const Segment& seg, AcDbObjectId line,
                     const AcGePoint3d& oldStart, const AcGePoint3d& oldEnd, const AcGePoint3d& farEnd,
                     const AcGePoint3d& tangentPoint, bool erased) {
    // The search box is 0.002 wide and centred on the line's far end, the end that was not moved.
    const AcGePoint3d low(farEnd.x - kJoinTol, farEnd.y - kJoinTol, 0),
        high(farEnd.x + kJoinTol, farEnd.y + kJoinTol, 0);
    // A crossing selection also depends on the view, so the tiny box is zoomed to first.
    CadView::ozm_zm2pt(low, high);
    const double p1[3] = {low.x, low.y, 0}, p2[3] = {high.x, high.y, 0};
    resbuf* filter = acutBuildList(RTDXF0, L"*polyline,arc", -3, 1001, kCurveApps, 0);
    AcDbObjectIdArray found = Select(L"C", p1, p2, filter);
    acutRelRb(filter);
    // The new curve's own units can touch the same spot and must not be taken for the neighbour.
    for (int i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        found.remove(curve.m_qxdyArr[i].entId);
    (void)line;
    AcDbObjectId neighbour;
    // The first entity with an end on either of the line's ends is taken. The ends compared are
    // those from before the line was trimmed, because the neighbour still meets the line there.
    for (int i = 0; i < found.length() && neighbour.isNull(); ++i) {
        AcGePoint3d s, e;
        if (!CurveEnds(found[i], s, e)) continue;
        for (const AcGePoint3d& end : {oldStart, oldEnd})
            if (s.distanceTo(end) < kJoinTol || e.distanceTo(end) < kJoinTol) neighbour = found[i];
    }
    if (neighbour.isNull()) return;
    CString app = kCurveApps;
    if (!KV::GetEntAppName(neighbour, app)) return;
    HhQx::CQxData other;
    // Points 0 to 3 are used below, so a record with fewer than four is left alone.
    if (!other.GetQxData(neighbour, true) || other.m_traversePts.length() < 4) return;
    AcGePoint3dArray& pts = other.m_traversePts;
    bool firstLine = false;
    // With a single unit the numbering cannot tell its two sides apart, so direction decides. With
    // points 0 and 1 at (0, 0) and (10, 0) and the tangent point at (4, 0), both vectors point
    // along +x, so the line is the neighbour's first.
    if (other.m_qxdyArr.GetSize() == 1) {
        const AcGeTol tol(kJoinTol, kJoinTol);
        firstLine = (pts[1] - tangentPoint).isCodirectionalTo(pts[1] - pts[0], tol);
    } else {
        bool numbered = false;
        // With several units, the line is the first one when the unit touching it carries number
        // 1. If no unit has that number the side is unknown and nothing is written.
        for (int i = 0; i < other.m_qxdyArr.GetSize(); ++i) {
            if (other.m_qxdyArr[i].nIndex != 1) continue;
            numbered = true;
            firstLine = other.m_qxdyArr[i].entId == neighbour;
        }
        if (!numbered) return;
    }
    // When the line vanished, the point is placed 0.1 from its partner instead of on top of it, so
    // the two still define a direction. For v = (5, 0) the stub is (0.1, 0) with e = 0 and (-0.1,
    // 0) otherwise.
    const AcGeVector3d stub = Unit(seg.v) * (seg.e == 0 ? kStubLength : -kStubLength);
    if (firstLine)
        pts[0] = erased ? pts[1] + stub : tangentPoint;
    else
        pts[3] = erased ? pts[2] + stub : tangentPoint;
    other.WriteExtendData(false, app);
}

} // namespace

// Trims the centre lines to the curve's start and end points and carries the new ends into the
// traverse points of this curve and its neighbours. Too few points or lines that do not meet count
// as nothing to join and give true. False means that some candidate line could not be opened for
// writing, though the remaining ones are still tried.
bool ConnectCurveToAxisLines(HhQx::CQxData& curve, SELTYPE pick) {
    const bool twoIps = curve.nJdType == 2;
    if (curve.m_traversePts.length() < (twoIps ? 6 : 4)) return true;
    AcGePoint3d p[6];
    for (int i = 0; i < (twoIps ? 6 : 4); ++i)
        p[i] = curve.m_traversePts[Slot(curve, i)];
    AcGePoint3d ip1, ip2;
    if (twoIps) {
        // With two intersection points, p[4] to p[5] is the line between them, and each point is
        // where it meets the incoming or the outgoing line.
        if (!Intersect(p[0], p[1], p[4], p[5], ip1) || !Intersect(p[2], p[3], p[4], p[5], ip2)) return true;
    } else {
        if (!Intersect(p[0], p[1], p[2], p[3], ip1)) return true;
        ip2 = ip1;
    }
    const bool switchback = curve.nQxType == 14;
    const AcGePoint3d t1 = curve.m_spt, t2 = curve.m_ept;

    // The axis lines are collected once, before any line is changed, and serve as the fallback
    // list for each segment.
    resbuf* axisFilter = acutBuildList(RTDXF0, L"Line", 8, kAxisLayer, 0);
    const AcDbObjectIdArray axisLines = Select(L"X", nullptr, nullptr, axisFilter);
    acutRelRb(axisFilter);

    bool result = true;
    const AcGeTol tol(kJoinTol, kJoinTol);
    TraversePickState& state = CurrentTraversePickState();
    for (int e = 0; e < (twoIps ? 3 : 2); ++e) {
        Segment seg;
        seg.e = e;
        seg.from = p[2 * e];
        seg.to = p[2 * e + 1];
        if (e == 0) {
            seg.along = Unit(ip1 - p[0]);
            seg.v = ip1 - p[0];
        } else if (e == 1) {
            seg.along = Unit(p[3] - ip2);
            seg.v = p[3] - ip2;
        } else {
            seg.along = Unit(p[5] - p[4]);
            seg.v = p[5] - p[4];
        }
        const AcDbObjectIdArray candidates = Candidates(seg, axisLines);
        for (int c = 0; c < candidates.length(); ++c) {
            const AcDbObjectId id = candidates[c];
            double mark[3];
            AcGePoint3d s0, e0;
            // The direction mark is read before the line is trimmed. Its angle is measured from
            // the old start point, which the trimming may move.
            const bool hasMark =
                KV::EntGetData(id, 1011, mark, RoadPub::kPlanRoadApp) && LineEnds(id, s0, e0);
            const double markAngle = hasMark ? ge::angleOf(mark[0] - s0.x, mark[1] - s0.y) : 0;

            AcDbLine* line = nullptr;
            if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) {
                result = false;
                continue;
            }
            const AcGePoint3d start = line->startPoint(), end = line->endPoint();
            const AcGeVector3d d = end - start;
            // The line between the two intersection points is not trimmed but erased, and only its
            // first candidate is.
            if (e == 2) {
                line->erase();
                line->close();
                break;
            }
            // A line drawn against the segment is accepted as backward. One that is not parallel
            // within the tolerance merely lies in the box and is skipped.
            const bool forward = d.isCodirectionalTo(seg.v, tol);
            const bool backward = !forward && d.isParallelTo(seg.v, tol);
            if (!forward && !backward) {
                line->close();
                continue;
            }
            const AcGePoint3d& tangentPoint = e == 0 ? t1 : t2;
            // e = 0: forward moves the end, e = 1 forward moves the start; a
            // switchback the other end.
            const bool moveEnd = (e == 0) == forward ? !switchback : switchback;
            if (moveEnd)
                line->setEndPoint(tangentPoint);
            else
                line->setStartPoint(tangentPoint);
            const AcGePoint3d farEnd = moveEnd ? start : end;
            // The tangent point can fall on the line's far end, which leaves a line shorter than
            // 0.001. It is closed before being erased, since an object open for writing cannot be
            // opened again.
            const bool gone = line->startPoint().distanceTo(line->endPoint()) < kJoinTol;
            line->close();
            if (gone) KV::Erase(id);
            if (pick == SEL_ROAD_CURVE) (e == 0 ? state.firstPick : state.rightLine) = id;

            // Stands in for the tangent point when the line is gone, so that the stored pair of
            // points does not collapse into one. With p[0] at (0, 0) and v along +x, an ordinary
            // curve stores (0.1, 0). A switchback uses the opposite sign.
            const AcGeVector3d unitV = Unit(seg.v) * (switchback ? -kStubLength : kStubLength);
            if (e == 0)
                curve.m_traversePts[Slot(curve, 1)] = gone ? p[0] + unitV : t1;
            else
                curve.m_traversePts[Slot(curve, 2)] = gone ? p[3] - unitV : t2;

            UpdateNeighbour(curve, seg, id, start, end, farEnd, tangentPoint, gone);

            // The mark is a point, not an angle, so it has to be set again from the line's new
            // start, at the angle measured before trimming. The line was closed above so that its
            // current ends can be read here.
            if (hasMark && !gone) {
                ads_name name;
                AcGePoint3d newStart, newEnd;
                if (acdbGetAdsName(name, id) == Acad::eOk && LineEnds(id, newStart, newEnd)) {
                    const double towards[3] = {newStart.x + RoadPub::kDirPointDist * std::cos(markAngle),
                                               newStart.y + RoadPub::kDirPointDist * std::sin(markAngle), 0};
                    resbuf* args = acutBuildList(RTENAME, name, RTSTR, RoadPub::kPlanRoadApp, RTSHORT, 1011,
                                                 RT3DPOINT, towards, 0);
                    KV::KZSJXZ(args);
                    acutRelRb(args);
                }
            }
            // Only the first candidate that is parallel to the segment is joined.
            break;
        }
    }
    return result;
}

// Resets the whole record and not just its units, so a caller that still needs the parameters must
// copy them first.
void EraseQxDataEnts(HhQx::CQxData& curve) {
    for (int i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        KV::Erase(curve.m_qxdyArr[i].entId);
    curve = HhQx::CQxData();
}

AcDbObjectId DrawDirectionArrow(const AcGePoint3d& base, const AcGeVector3d& direction) {
    const AcGeVector3d d = Unit(AcGeVector3d(direction.x, direction.y, 0));
    const AcGeVector3d n(-d.y, d.x, 0);
    double viewSize = 0;
    KV::GetCADVar(L"viewsize", viewSize);
    // The arrow is sized from the height of the current view so that it looks the same at any
    // zoom. A view 70 high gives s = 10 and w = 1: a shaft 8 long and 2 wide, with a head 4 wide
    // and its tip at 10.
    const double s = viewSize / 7, w = s / 10;
    AcGePoint3d v[7];
    v[0] = base + n * w;
    v[1] = v[0] + d * (0.8 * s);
    v[2] = v[1] + n * w;
    v[3] = base + d * s;
    v[5] = base - n * w + d * (0.8 * s);
    // Derived from v[5], which must therefore be set first. The vertices are still added in the
    // order 0 to 6, which runs round the outline.
    v[4] = v[5] - n * w;
    v[6] = base - n * w;
    auto* arrow = new AcDbPolyline();
    for (unsigned int i = 0; i < 7; ++i)
        arrow->addVertexAt(i, AcGePoint2d(v[i].x, v[i].y));
    arrow->setClosed(true);
    arrow->setColorIndex(6);
    arrow->setLayer(L"pp-com");
    AcDbObjectId id;
    if (KV::Append(arrow, id) != Acad::eOk) {
        delete arrow;
        return AcDbObjectId();
    }
    arrow->close();
    return id;
}
