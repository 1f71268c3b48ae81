// Crossing and joint queries between road entities (crossing.h).
#include "roadcore/model/crossing.h"

#include "roadcore/model/modelspace.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/stakemodel.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"

#include "roadstore/dltools.h"

#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace RoadPub {

namespace {

constexpr const wchar_t* kJoinTypes = L"ARC,LINE,*POLYLINE";
constexpr const wchar_t* kAxisLayer = L"AXIS";
// The search rectangle about a segment reaches this far beyond and beside it.
constexpr double kSegmentMargin = 1.0;
// GetEnt's strip: half its width, and how far it runs beyond the second point.
constexpr double kStripHalfWidth = 0.2;
constexpr double kStripReach = 8.0;

bool IdOf(const ads_name name, AcDbObjectId& id) {
    return acdbGetObjectId(id, name) == Acad::eOk && !id.isNull();
}

bool NameOf(AcDbObjectId id, ads_name& name) {
    return !id.isNull() && acdbGetAdsName(name, id) == Acad::eOk;
}

// A plan polyline through the points (bulges 0), in memory.
AcDbPolyline* PlanPolyline(const AcGePoint3dArray& points) {
    auto* pl = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        pl->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y));
    return pl;
}

bool Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && curve->getStartPoint(start) == Acad::eOk &&
           curve->getEndPoint(end) == Acad::eOk;
}

bool LayerOf(AcDbObjectId id, CString& layer) {
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) return false;
    layer = ent->layer().kwszPtr();
    return true;
}

void AddCrossing(CArray<IntEnt, IntEnt&>& out, AcDbObjectId id, const AcGePoint3d& point,
                 const AcGePoint3d& ref) {
    IntEnt item;
    item.id = id;
    item.pt = point;
    item.dist = point.distanceTo(ref);
    out.Add(item);
}

resbuf* PointList(const AcGePoint3dArray& points) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (int i = 0; i < points.length(); ++i) {
        resbuf* rb = acutNewRb(RT3DPOINT);
        rb->resval.rpoint[0] = points[i].x;
        rb->resval.rpoint[1] = points[i].y;
        rb->resval.rpoint[2] = points[i].z;
        (head == nullptr ? head : tail->rbnext) = rb;
        tail = rb;
    }
    return head;
}

} // namespace

void SortIntEnt(CArray<IntEnt, IntEnt&>& items) {
    if (items.GetSize() < 2) return;
    std::vector<IntEnt> sorted(items.GetData(), items.GetData() + items.GetSize());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const IntEnt& a, const IntEnt& b) { return a.dist < b.dist; });
    items.RemoveAll();
    for (IntEnt& item : sorted)
        items.Add(item);
}

bool GetIntSSFMode(const AcGePoint3dArray& points, const resbuf* filter, CArray<IntEnt, IntEnt&>& out,
                   const AcGePoint3d& ref) {
    if (points.length() < 2) return false;
    Tarvel::CAcSelSet set;
    const auto status = points.length() == 2 ? set.crossingSelect(points[0], points[1], filter)
                                             : set.crossingPolygonSelect(points, filter);
    if (status != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    AcDbPolyline* line = PlanPolyline(points);
    out.RemoveAll();
    bool ok = true;
    for (int i = 0; i < ids.length() && ok; ++i) {
        AcDbObjectPointer<AcDbCurve> curve(ids[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            ok = false;
            break;
        }
        AcGePoint3dArray crossings;
        curve->intersectWith(line, AcDb::kOnBothOperands, crossings);
        if (crossings.length() > 0) AddCrossing(out, ids[i], crossings[0], ref);
    }
    delete line;
    if (!ok) {
        out.RemoveAll();
        return false;
    }
    SortIntEnt(out);
    return true;
}

bool GetIntSSFMode(const resbuf* pointList, const resbuf* filter, CArray<IntEnt, IntEnt&>& out) {
    std::vector<AcGePoint3d> found;
    for (const resbuf* rb = pointList; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == RTPOINT || rb->restype == RT3DPOINT)
            found.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1],
                               rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
    if (found.size() < 2) return false;
    const AcGePoint3d p0 = found.front(), p1 = found.back();
    AcGeVector3d along = ge::planVector(p0, p1);
    if (along.isZeroLength(AcGeContext::gTol)) return false;
    along.normalize();
    const AcGeVector3d side = AcGeVector3d(along.y, -along.x, 0) * kSegmentMargin; // to the right
    const AcGePoint3d a = p0 - along * kSegmentMargin, b = p1 + along * kSegmentMargin;
    AcGePoint3dArray rectangle;
    rectangle.append(a + side);
    rectangle.append(b + side);
    rectangle.append(b - side);
    rectangle.append(a - side);
    if (CadView::view_ptb(rectangle) == 2) return false;
    Tarvel::CAcSelSet set;
    if (set.crossingPolygonSelect(rectangle, filter) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    AcDbLine segment(p0, p1);
    out.RemoveAll();
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(ids[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        AcGePoint3dArray crossings;
        curve->intersectWith(&segment, AcDb::kOnBothOperands, crossings);
        if (crossings.length() == 0) continue;
        int nearest = 0;
        for (int k = 1; k < crossings.length(); ++k)
            if (crossings[k].distanceTo(p0) < crossings[nearest].distanceTo(p0)) nearest = k;
        AddCrossing(out, ids[i], crossings[nearest], p0);
    }
    SortIntEnt(out);
    return true;
}

bool GetIntEntArray(const AcDbCurve* curve, const resbuf* filter, CArray<IntEnt, IntEnt&>& out, bool sort,
                    const AcGePoint3d& ref) {
    if (curve == nullptr) return false;
    out.RemoveAll();
    AcDbExtents extents;
    if (curve->getGeomExtents(extents) != Acad::eOk) return false;
    CadView::ozm_zm2pt(extents.minPoint(), extents.maxPoint());
    Tarvel::CAcSelSet set;
    set.crossingSelect(extents.minPoint(), extents.maxPoint(), filter);
    AcDbObjectIdArray ids;
    set.asArray(ids);
    const AcDbObjectId self = curve->objectId();
    for (int i = 0; i < ids.length(); ++i) {
        if (!self.isNull() && ids[i] == self) continue;
        AcDbObjectPointer<AcDbCurve> other(ids[i], AcDb::kForRead);
        if (other.openStatus() != Acad::eOk) continue;
        AcGePoint3dArray crossings;
        other->intersectWith(curve, AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
        if (crossings.length() > 0) {
            AddCrossing(out, ids[i], crossings[0], ref);
            continue;
        }
        AcGePoint3d start, end, middle;
        if (!CurvePub::GetCurvePt(other.object(), start, end, middle)) continue;
        if (CurvePub::IsPtOnCurve(start, curve) || CurvePub::IsPtOnCurve(middle, curve) ||
            CurvePub::IsPtOnCurve(end, curve))
            AddCrossing(out, ids[i], middle, ref);
    }
    if (sort) SortIntEnt(out);
    return true;
}

bool GetIntEntArray(AcDbObjectId curve, const resbuf* filter, CArray<IntEnt, IntEnt&>& out, bool sort,
                    const AcGePoint3d& ref) {
    AcDbObjectPointer<AcDbCurve> open(curve, AcDb::kForRead);
    if (open.openStatus() != Acad::eOk) return false;
    return GetIntEntArray(open.object(), filter, out, sort, ref);
}

bool GetIntEntArray(const ads_name curve, const resbuf* filter, CArray<IntEnt, IntEnt&>& out, bool sort,
                    const AcGePoint3d& ref) {
    AcDbObjectId id;
    return IdOf(curve, id) && GetIntEntArray(id, filter, out, sort, ref);
}

bool GetInsectPt(const ads_name e1, const AcDbCurve* c2, AcGePoint3dArray& points, AcDb::Intersect mode) {
    if (c2 == nullptr) return false;
    AcDbObjectId id;
    if (!IdOf(e1, id)) return false;
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    points.setLogicalLength(0);
    curve->intersectWith(c2, mode, points);
    return points.length() > 0;
}

bool GetInsectPt(const ads_name e1, const ads_name e2, AcGePoint3dArray& points, AcDb::Intersect mode) {
    AcDbObjectId id;
    if (!IdOf(e2, id)) return false;
    AcDbObjectPointer<AcDbCurve> c2(id, AcDb::kForRead);
    if (c2.openStatus() != Acad::eOk) return false;
    return GetInsectPt(e1, c2.object(), points, mode);
}

bool GetConectEnt(AcDbObjectId entity, const AcGePoint3d& near, AcDbObjectId& joined,
                  AcDbObjectIdArray& all) {
    AcGePoint3d start, end;
    CString layer;
    if (!Ends(entity, start, end) || !LayerOf(entity, layer)) return false;
    const AcGePoint3d at = near.distanceTo(start) < near.distanceTo(end) ? start : end;
    modulekit::RbList filter;
    filter.Add(acutBuildList(0, kJoinTypes, 8, stakemodel::EscapeWildcards(layer).GetString(), 0));
    const double point[3] = {at.x, at.y, at.z};
    ads_name set;
    if (!GetSsNearPt(filter.Head(), point, kJoinTol, set)) return false;
    all.setLogicalLength(0);
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || !IdOf(name, id) || id == entity) continue;
        all.append(id);
    }
    acedSSFree(set);
    if (all.isEmpty()) return false;
    AcDbObjectPointer<AcDbEntity> first(all[0], AcDb::kForRead);
    if (first.openStatus() != Acad::eOk) return false;
    joined = all[0];
    return true;
}

bool GetConectEnt(AcDbObjectId entity, AcDbObjectId& joined, const AcGePoint3d& near) {
    AcDbObjectIdArray all;
    return GetConectEnt(entity, near, joined, all);
}

bool GetConectEnt(const ads_name entity, ads_name& joined, const AcGePoint3d& near) {
    AcDbObjectId id, found;
    return IdOf(entity, id) && GetConectEnt(id, found, near) && NameOf(found, joined);
}

bool GetCrossEnt(const ads_name /*entity*/, ads_name& edge, const AcGePoint3d& point) {
    const double reach = kEdgeSearchReach / std::sqrt(2.0);
    const AcGePoint3d c1(point.x + reach, point.y + reach, point.z),
        c2(point.x - reach, point.y - reach, point.z);
    CadView::ozm_zm2pt(c1, c2);
    modulekit::RbList filter;
    filter.Add(acutBuildList(0, kRoadEdgeTypes, 8, kRoadEdgeLayers, 0));
    Tarvel::CAcSelSet set;
    if (set.crossingSelect(c1, c2, filter.Head()) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    for (int i = 0; i < ids.length(); ++i) {
        AcGePoint3d start, end;
        if (!Ends(ids[i], start, end)) continue;
        if (start.distanceTo(point) <= kEdgeEndTol || end.distanceTo(point) <= kEdgeEndTol) continue;
        return NameOf(ids[i], edge);
    }
    return false;
}

namespace {

// The end to walk from: with both ends facing `ref` (seen along `from` →
// `ref`), the end when the entity runs that way, else the start; with one
// facing it, the other end; false when neither does.
bool WalkEnd(AcDbObjectId id, const AcGePoint3d& from, const AcGePoint3d& ref, AcGePoint3d& end) {
    AcGePoint3d s, e;
    if (!Ends(id, s, e)) return false;
    const double toward = ge::planAngle(from, ref);
    const bool startSees = DL::IsSameDirect(toward, ge::planAngle(s, ref));
    const bool endSees = DL::IsSameDirect(toward, ge::planAngle(e, ref));
    if (startSees && endSees) {
        end = DL::IsSameDirect(toward, ge::planAngle(s, e)) ? e : s;
        return true;
    }
    if (!startSees && !endSees) return false;
    end = startSees ? e : s;
    return true;
}

// The crossing of two entities nearest `ref`.
bool NearestCrossing(AcDbObjectId id1, AcDbObjectId id2, AcDb::Intersect mode, const AcGePoint3d& ref,
                     AcGePoint3d& crossing) {
    ads_name n1, n2;
    AcGePoint3dArray points;
    if (!NameOf(id1, n1) || !NameOf(id2, n2) || !GetInsectPt(n1, n2, points, mode)) return false;
    int nearest = 0;
    for (int i = 1; i < points.length(); ++i)
        if (points[i].distanceTo(ref) < points[nearest].distanceTo(ref)) nearest = i;
    crossing = points[nearest];
    return true;
}

// The entity joined to `id` at `at` and its end farther from `at`.
bool StepAlong(AcDbObjectId id, const AcGePoint3d& at, AcDbObjectId& next, AcGePoint3d& farEnd) {
    AcDbObjectId joined;
    AcGePoint3d s, e;
    if (!GetConectEnt(id, joined, at) || !Ends(joined, s, e)) return false;
    next = joined;
    farEnd = s.distanceTo(at) > e.distanceTo(at) ? s : e;
    return true;
}

} // namespace

bool GetCrossEnt(ads_name& e1, ads_name& e2, const AcGePoint3d& a, const AcGePoint3d& b,
                 const AcGePoint3d& ref, AcGePoint3d& crossing) {
    AcDbObjectId id1, id2;
    if (!IdOf(e1, id1) || !IdOf(e2, id2)) return false;
    if (NearestCrossing(id1, id2, AcDb::kOnBothOperands, ref, crossing)) return true;
    AcGePoint3d end1, end2;
    if (!WalkEnd(id1, a, ref, end1) || !WalkEnd(id2, b, ref, end2)) return false;
    AcDbObjectId last2 = id2;
    for (int pass = 0; pass < kChainWalkSteps; ++pass) {
        AcDbObjectId current = id2, next;
        AcGePoint3d at = end2;
        for (int step = 0; step < kChainWalkSteps && StepAlong(current, at, next, at); ++step) {
            current = next;
            last2 = current;
            if (NearestCrossing(id1, current, AcDb::kOnBothOperands, ref, crossing)) {
                return NameOf(current, e2) && NameOf(id1, e1);
            }
        }
        AcDbObjectId stepped;
        if (!StepAlong(id1, end1, stepped, end1)) break;
        id1 = stepped;
        if (NearestCrossing(id1, id2, AcDb::kOnBothOperands, ref, crossing)) return NameOf(id1, e1);
    }
    if (NearestCrossing(id1, last2, AcDb::kExtendBoth, ref, crossing))
        return NameOf(last2, e2) && NameOf(id1, e1);
    return false;
}

bool GetEnt(const AcGePoint3d& p1, const AcGePoint3d& p2, ads_name& entity, const CString& layers,
            const CString& types) {
    AcGeVector3d along = p2 - p1;
    if (along.isZeroLength(AcGeContext::gTol)) return false;
    along.normalize();
    const AcGePoint3d far = p2 + along * kStripReach;
    const AcGeVector3d side = AcGeVector3d(-along.y, along.x, 0) * kStripHalfWidth;
    AcGePoint3dArray strip;
    strip.append(p1 + side);
    strip.append(far + side);
    strip.append(far - side);
    strip.append(p1 - side);
    modulekit::RbList filter;
    filter.Add(acutBuildList(0, types.GetString(), 8, layers.GetString(), 0));
    resbuf* polygon = PointList(strip);
    ads_name set;
    const int rc = acedSSGet(L"CP", polygon, nullptr, filter.Head(), set);
    acutRelRb(polygon);
    if (rc != RTNORM) return false;
    const bool found = acedSSName(set, 0, entity) == RTNORM;
    acedSSFree(set);
    return found;
}

bool IsSameRoad(const ads_name axis1, const ads_name axis2) {
    const auto roadName = [](const ads_name axis, CString& name) {
        AcDbObjectId id;
        CString layer;
        return IdOf(axis, id) && LayerOf(id, layer) && layer.CompareNoCase(kAxisLayer) == 0 &&
               KV::EntGetData(id, 1000, name, kRoadInfoApp);
    };
    CString name1, name2;
    return roadName(axis1, name1) && roadName(axis2, name2) && name1 == name2;
}

} // namespace RoadPub
