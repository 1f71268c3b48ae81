/*
 * Checks a junction's attribute record against the drawing: control blocks at its points, road
 * entries on the boundary and a ridge line, the centre on the ridge lines inside. The constructors
 * copy the boundary and ridge geometry once, so the checks keep no drawing entity open, and only
 * the control block test searches the drawing itself. The checks don't depend on one another, may
 * run in any order, and give false without an attribute.
 */
#include "junctionwork/model/crosswaycheck.h"

#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/model/roadmarks.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "ed/aced.h"

#include <cmath>

namespace junctionwork {
namespace {

// The tolerance of an entry point on the boundary and on a ridge line, and
// of joining the ridge lines.
constexpr double kEntryOnCurve = 0.01;

// The false keeps an open curve from being extended, so a point past its end is measured to that
// end. The distance takes only x and y: an entry 5 above a level curve still passes.
bool OnCurve(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d near;
    if (curve->getClosestPointTo(point, near, false) != Acad::eOk) return false;
    return std::hypot(near.x - point.x, near.y - point.y) <= kEntryOnCurve;
}

// A crossing selection over a square reaching kSamePoint to each side of the point. It picks by
// drawn geometry, so a block whose lines pass through the square counts too. The set exists, and
// is freed, only after RTNORM; the filter is freed either way.
bool HasControlBlockAt(const AcGePoint3d& point) {
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 8, kControlPointLayer, 0);
    const ads_point p1 = {point.x - road::kSamePoint, point.y - road::kSamePoint, 0};
    const ads_point p2 = {point.x + road::kSamePoint, point.y + road::kSamePoint, 0};
    ads_name ss;
    const bool found = acedSSGet(L"C", p1, p2, filter, ss) == RTNORM;
    if (found) acedSSFree(ss);
    acutRelRb(filter);
    return found;
}

} // namespace

CCrosswayCheck::CCrosswayCheck(const CCrosswayAttribute* attribute, AcDbObjectId boundary,
                               const AcDbObjectIdArray& ridges)
    : m_attribute(attribute) {
    if (attribute != nullptr) {
        AcDbPolyline* pline = nullptr;
        if (acdbOpenObject(pline, boundary, AcDb::kForRead) == Acad::eOk) {
            m_boundary.reset(AcDbPolyline::cast(pline->clone()));
            pline->close();
            // A boundary with a negative winding is turned round, so later tests meet the same
            // direction however it was drawn. Only the clone is reversed.
            int winding = 0;
            if (m_boundary && CurvePub::polyWindingNumber(m_boundary.get(), winding) == 1 && winding < 0)
                m_boundary->reverseCurve();
        }
    }
    for (int i = 0; i < ridges.length(); ++i) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, ridges[i], AcDb::kForRead) != Acad::eOk) continue;
        AcDbCurve* copy = nullptr;
        // Old-style polylines are converted instead of cloned. A ridge that can't be opened or
        // copied is left out, so m_ridges may be shorter than the array passed in.
        if (auto* old = AcDb2dPolyline::cast(curve))
            copy = CurvePub::AcDb2dPolylineT0AcDbPolyline(old);
        else
            copy = AcDbCurve::cast(curve->clone());
        curve->close();
        if (copy != nullptr) m_ridges.emplace_back(copy);
    }
}

// The delegated constructor sees a const pointer; m_editable is set only here.
CCrosswayCheck::CCrosswayCheck(CCrosswayAttribute* attribute, AcDbObjectId boundary, const AcDbObjectIdArray& ridges)
    : CCrosswayCheck(static_cast<const CCrosswayAttribute*>(attribute), boundary, ridges) {
    m_editable = attribute;
}

CCrosswayCheck::~CCrosswayCheck() = default;

bool CCrosswayCheck::CheckControlPoints() {
    if (m_attribute == nullptr) {
        m_error = L"交叉口属性没有定义";
        return false;
    }
    if (m_attribute->RoadCount() < 2) {
        m_error = L"道路数目不能少于2条";
        return false;
    }
    // The centre, then three points a road: four roads give 1 + 4 * 3 = 13 points to look up.
    std::vector<AcGePoint3d> points{m_attribute->m_ptCentre};
    for (int i = 0; i < m_attribute->RoadCount(); ++i) {
        const CCrosswayRoad& road = *m_attribute->Road(i);
        points.push_back(road.m_ptEntry);
        points.push_back(road.m_ptLeft[0]);
        points.push_back(road.m_ptRight[0]);
    }
    // Stops at the first point without a block and draws a marker there at height 0, so one call
    // shows one gap at most.
    for (const AcGePoint3d& point : points) {
        if (HasControlBlockAt(point)) continue;
        const double at[3] = {point.x, point.y, 0.0};
        ads_name mark;
        RoadPub::Draw_CircVector(at, mark);
        return false;
    }
    return true;
}

bool CCrosswayCheck::CheckEntryPoints() const {
    if (m_attribute == nullptr || !m_boundary) return false;
    for (int i = 0; i < m_attribute->RoadCount(); ++i) {
        const AcGePoint3d& entry = m_attribute->Road(i)->m_ptEntry;
        if (!OnCurve(m_boundary.get(), entry)) return false;
        bool onRidge = false;
        for (const auto& ridge : m_ridges)
            onRidge = onRidge || OnCurve(ridge.get(), entry);
        if (!onRidge) return false;
    }
    return true;
}

// Appends to what the array already holds and returns the number added. Each road gives five
// points, and two more if its corner is in order along the boundary: four roads give 21 to 29 with
// the centre.
int CCrosswayCheck::CollectKeyPoints(AcGePoint3dArray& points) const {
    if (m_attribute == nullptr) return 0;
    const int before = points.length();
    points.append(m_attribute->m_ptCentre);
    for (int i = 0; i < m_attribute->RoadCount(); ++i) {
        const CCrosswayRoad& road = *m_attribute->Road(i);
        for (const AcGePoint3d& point : {road.m_ptEntry, road.m_ptLeft[0], road.m_ptLeft[1], road.m_ptRight[0],
                                         road.m_ptRight[1]})
            points.append(point);
        if (m_boundary && m_attribute->IsCornerInOrder(m_boundary.get(), i)) {
            points.append(road.m_ptLeft[2]);
            points.append(road.m_ptRight[2]);
        }
    }
    return points.length() - before;
}

// The centre must lie within kSamePoint in plan of every joined ridge curve, not just of one.
bool CCrosswayCheck::CheckCentrePoint() const {
    if (m_attribute == nullptr || !m_boundary) return false;
    AcArray<void*> inside;
    // The joining works on further copies, so m_ridges stays intact for later calls.
    for (const auto& ridge : m_ridges)
        if (CurvePub::IsInsideCurve(m_boundary.get(), ridge.get(), true) != 0)
            if (AcDbCurve* copy = AcDbCurve::cast(ridge->clone())) inside.append(copy);
    CurvePub::CurvesCompositeToMulti(inside, kEntryOnCurve);
    // With no ridge line inside, the answer is false from the start. After a miss the loop still
    // runs on, because it also deletes the curves.
    bool onAll = !inside.isEmpty();
    const AcGePoint3d& centre = m_attribute->m_ptCentre;
    for (int i = 0; i < inside.length(); ++i) {
        auto* curve = static_cast<AcDbCurve*>(inside[i]);
        AcGePoint3d near;
        if (onAll && (curve->getClosestPointTo(centre, near, false) != Acad::eOk ||
                      std::hypot(near.x - centre.x, near.y - centre.y) > road::kSamePoint))
            onAll = false;
        delete curve;
    }
    return onAll;
}

} // namespace junctionwork
