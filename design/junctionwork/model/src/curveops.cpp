/*
 * Gives elevations to points on plan curves by linear interpolation between known points, and
 * thins, tests and copies curves. Both CurveInterpolate forms share one path: OnCurve collects and
 * orders the known points with their distances along the curve, Station finds the distance of the
 * point asked for, and ElevationAt interpolates between its neighbours. CBoundElev applies the
 * same idea to a closed boundary, building its distance table once in the constructor and reading
 * it in GetElevation. SimplifyCurve sorts an entity by type and passes it to the spline or
 * polyline thinning, which drops a point when the curve without it still passes within the
 * tolerance.
 */
#include "junctionwork/model/curveops.h"

#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/cadview.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "drafting/settings.h"

#include "db/dbents.h"
#include "db/dbspline.h"
#include "drafting/entcreate.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"
#include "win/debugout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <optional>

namespace junctionwork {
namespace {

// Interpolation traces go to the debugger output, at most 511 characters.
template <class... Args> void DebugOut(const wchar_t* format, Args... args) {
    wchar_t text[512];
    std::swprintf(text, std::size(text), format, args...);
    text[511] = 0;
    OutputDebugString(text);
}

// The distance along the curve of the point's closest curve point seen
// along +Z; none when it cannot be found.
std::optional<double> Station(const AcDbCurve* curve, const AcGePoint3d& point, AcGePoint3d* closestOut = nullptr) {
    AcGePoint3d closest;
    if (curve->getClosestPointTo(point, AcGeVector3d::kZAxis, closest, false) != Acad::eOk) return std::nullopt;
    AcGePoint3d end;
    double param = 0.0;
    // A closest point at the curve's end takes the end parameter directly. On a closed curve,
    // where start and end coincide, such a point therefore gets the full length and not 0.
    if (curve->getEndPoint(end) == Acad::eOk && KV::IsPointEQ(closest, end, road::kSamePoint)) {
        if (curve->getEndParam(param) != Acad::eOk) return std::nullopt;
    } else if (curve->getParamAtPoint(closest, param) != Acad::eOk) {
        return std::nullopt;
    }
    double dist = 0.0;
    if (curve->getDistAtParam(param, dist) != Acad::eOk) return std::nullopt;
    if (closestOut != nullptr) *closestOut = closest;
    return dist;
}

// Known points in curve order; stations runs parallel to points, with an empty entry where no
// distance could be found. zmin and zmax bound what ElevationAt accepts.
struct ElevationPoints {
    AcGePoint3dArray points;
    std::vector<std::optional<double>> stations;
    double zmin = FLT_MAX;
    double zmax = FLT_MIN;
};

ElevationPoints OnCurve(const AcDbCurve* curve, const AcGePoint3dArray& elevations) {
    ElevationPoints on;
    CurvePub::FindInCurvePoints(curve, elevations, on.points, kOnCurveDistance);
    // ElevationAt compares each point with the next one only, so the points have to be in curve
    // order before their stations are taken.
    CurvePub::SortCurvePoints(curve, on.points);
    for (const AcGePoint3d& p : on.points) {
        on.stations.push_back(Station(curve, p));
        on.zmin = std::min(on.zmin, p.z);
        on.zmax = std::max(on.zmax, p.z);
    }
    return on;
}

// The elevation at the station by the points, when accepted.
std::optional<double> ElevationAt(const ElevationPoints& on, double s, const AcGePoint3d& at) {
    const int n = on.points.length();
    for (int i = 0; i < n; ++i) {
        // A point without a station cannot bound an interval, so both it and the pair ending at it
        // are passed over.
        if (!on.stations[static_cast<size_t>(i)]) continue;
        const double si = *on.stations[static_cast<size_t>(i)];
        double z = 0.0;
        bool fromEnd = false;
        // Before the first point and after the last the end elevation is held level, not
        // extrapolated. One known point thus gives its elevation to the whole curve.
        if (i == 0 && s <= si) {
            z = on.points[0].z;
            fromEnd = true;
        } else if (i == n - 1 && s >= si) {
            z = on.points[n - 1].z;
            fromEnd = true;
        } else if (i + 1 < n && on.stations[static_cast<size_t>(i + 1)] && si <= s &&
                   s <= *on.stations[static_cast<size_t>(i + 1)]) {
            const double sj = *on.stations[static_cast<size_t>(i + 1)];
            const double zi = on.points[i].z, zj = on.points[i + 1].z;
            // With stations 0 and 20 and elevations 10 and 12, s = 5 gives 10 + 2 * 5 / 20 = 10.5.
            // Two points at practically the same station would divide by zero, so the earlier
            // one's elevation is taken.
            z = sj - si > ge::kZeroLength ? zi + (zj - zi) * (s - si) / (sj - si) : zi;
        } else {
            continue;
        }
        if (z >= on.zmin - kElevationRangeSlack && z <= on.zmax + kElevationRangeSlack) return z;
        DebugOut(L"CurveInterpolate,最大值：%.6f,最小值：%.6f", on.zmax, on.zmin);
        if (fromEnd)
            DebugOut(L"曲线内插时不合理的点,标高:%.3f位置:%.3f,%.3f", z, at.x, at.y);
        else
            DebugOut(L"曲线内插时不合理的点,标高:%.6f位置:%.6f,%.6f", z, at.x, at.y);
        break;
    }
    DebugOut(L"曲线内插时没有找到点,位置:%6f,%6f,%6f", at.x, at.y, at.z);
    return std::nullopt;
}

} // namespace

// The point must lie within kOnCurveDistance of the curve in plan. Its z is written only on
// success, so after false the caller still has the old value.
bool CurveInterpolate(const AcDbCurve* curve, const AcGePoint3dArray& elevations, AcGePoint3d& point) {
    if (curve == nullptr) return false;
    AcGePoint3d closest;
    const std::optional<double> s = Station(curve, point, &closest);
    if (!s || ge::planDistance(point, closest) >= kOnCurveDistance) return false;
    const ElevationPoints on = OnCurve(curve, elevations);
    const std::optional<double> z = ElevationAt(on, *s, point);
    if (!z) return false;
    point.z = *z;
    return true;
}

// Known points are prepared once for the whole batch. Unlike the single-point form there is no
// check on the distance from the curve. Points that get an elevation are changed in place and also
// appended to out, which is not cleared first; the others keep their z and are left out.
void CurveInterpolate(const AcDbCurve* curve, const AcGePoint3dArray& elevations, AcGePoint3dArray& points,
                      AcGePoint3dArray& out) {
    if (curve == nullptr) return;
    const ElevationPoints on = OnCurve(curve, elevations);
    for (int i = 0; i < points.length(); ++i) {
        const std::optional<double> s = Station(curve, points[i]);
        if (!s) continue;
        const std::optional<double> z = ElevationAt(on, *s, points[i]);
        if (!z) continue;
        points[i].z = *z;
        out.append(points[i]);
    }
}

// Tests one direction only: samples of curve must lie on entity, so a short curve on a longer one
// passes while the reverse fails. Matching is at sampled points, and a deviation between two
// samples goes unnoticed.
bool IsCurveOnEntity(const AcDbCurve* curve, const AcDbEntity* entity, int samples, double tolerance) {
    if (curve == nullptr || entity == nullptr) return false;
    const AcDbCurve* target = AcDbCurve::cast(entity);
    if (target == nullptr) return false; // no curve to lie on
    const int count = std::max(samples, 3);
    double endParam = 0.0, length = 0.0;
    curve->getEndParam(endParam);
    curve->getDistAtParam(endParam, length);
    // Both ends are sampled, so count points make count - 1 gaps: a length of 10 with 3 samples is
    // tested at 0, 5 and 10.
    const double spacing = length / (count - 1);
    for (int i = 0; i < count; ++i) {
        AcGePoint3d at, near;
        if (curve->getPointAtDist(i * spacing, at) != Acad::eOk ||
            target->getClosestPointTo(at, AcGeVector3d::kZAxis, near, false) != Acad::eOk) {
            DebugPrintf(L"\n unexpect failed...[%d]", i);
            continue;
        }
        if (!KV::IsPointEQ(at, near, tolerance)) return false;
    }
    return true;
}

// Returns false for null or when the user breaks off; vertices removed up to then stay removed.
// For (0,0), (5,0.01), (10,0) and a tolerance of 0.05 the middle vertex goes, being 0.01 from the
// remaining line, while an end vertex is 5 away from what is left and is put back.
bool ThinPolylineVertices(AcDbPolyline* polyline, double tolerance) {
    if (polyline == nullptr) return false;
    if (!polyline->isWriteEnabled()) polyline->upgradeOpen();
    unsigned n = polyline->numVerts();
    if (n >= 2) {
        AcGePoint3d first, last;
        polyline->getPointAt(0, first);
        polyline->getPointAt(n - 1, last);
        // A polyline closed by a repeated vertex becomes truly closed. The duplicate would
        // otherwise be an end vertex lying on the start, and the closed-polyline rule below would
        // not apply.
        if (KV::IsPointEQ(first, last)) {
            polyline->removeVertexAt(n - 1);
            polyline->setClosed(true);
        }
    }
    int progress = 0;
    unsigned i = 0;
    while (i < polyline->numVerts()) {
        if (acedUsrBrk()) return false;
        acedSetStatusBarProgressMeterPos(++progress);
        n = polyline->numVerts();
        double bulge = 0.0;
        polyline->getBulgeAt(i, bulge);
        if (std::fabs(bulge) > ge::kZeroLength) { // an arc: it and its end vertex stay
            // The bulge at i shapes the segment to i + 1, so removing either vertex would change
            // the arc; stepping by two skips both.
            i += 2;
            continue;
        }
        const bool end = i == 0 || i == n - 1;
        // Two vertices are the least a polyline keeps, and a closed one also keeps its first and
        // last vertex.
        if (n <= 2 || (polyline->isClosed() && end)) {
            ++i;
            continue;
        }
        AcGePoint2d vertex;
        AcGePoint3d at;
        polyline->getPointAt(i, vertex);
        polyline->getPointAt(i, at);
        // The vertex is taken out first because the distance has to be measured to the polyline
        // without it.
        polyline->removeVertexAt(i);
        AcGePoint3d near;
        if (polyline->getClosestPointTo(at, near, false) == Acad::eOk && at.distanceTo(near) < tolerance)
            continue; // stays removed: the vertex now at i is tested next
        // Only vertices with a practically zero bulge get here, so a bulge of 0 restores the
        // straight segment.
        polyline->addVertexAt(i, vertex, 0.0);
        ++i;
    }
    return true;
}

namespace {

// A spline defined by control points only, replaced by one through them.
AcDbObjectId FitSplineThroughControlPoints(AcDbObjectId id) {
    AcDbSpline* old = nullptr;
    if (acdbOpenObject(old, id, AcDb::kForWrite) != Acad::eOk) return id;
    AcGePoint3dArray points;
    for (int i = 0; i < old->numControlPoints(); ++i) {
        AcGePoint3d p;
        if (old->getControlPointAt(i, p) == Acad::eOk) points.append(p);
    }
    auto* fitted = new AcDbSpline(points, 4, 0.0);
    fitted->setPropertiesFrom(old);
    AcDbObjectId made;
    if (points.length() < 2 || KV::Append(fitted, made) != Acad::eOk) {
        // Until the append succeeds the new spline belongs to this function and must be deleted
        // here.
        delete fitted;
        old->close();
        return id;
    }
    fitted->close();
    // The old spline is erased only once its replacement is in the drawing.
    old->erase();
    old->close();
    return made;
}

// The spline counterpart of ThinPolylineVertices, with the same result on a user break.
bool ThinSplineFitPoints(AcDbSpline* spline, double tolerance) {
    int i = 0;
    while (i < spline->numFitPoints()) {
        if (acedUsrBrk()) return false;
        const int n = spline->numFitPoints();
        if (n <= 2) break;
        // On a closed spline the first and last fit points hold the seam and are kept.
        if (spline->isClosed() && (i == 0 || i == n - 1)) {
            ++i;
            continue;
        }
        AcGePoint3dArray fit;
        int degree = 0;
        double fitTolerance = 0.0;
        bool tangents = false;
        AcGeVector3d startTangent, endTangent;
        // The complete fit data is read before each removal, so that a rejected removal can be
        // undone by writing the whole set back.
        spline->getFitData(fit, degree, fitTolerance, tangents, startTangent, endTangent);
        const AcGePoint3d point = fit[i];
        if (spline->removeFitPointAt(i) != Acad::eOk) {
            ++i;
            continue;
        }
        AcGePoint3d near;
        if (spline->getClosestPointTo(point, near, false) == Acad::eOk && point.distanceTo(near) < tolerance)
            continue; // stays removed
        spline->setFitData(fit, degree, fitTolerance, startTangent, endTangent);
        ++i;
    }
    return true;
}

} // namespace

// The id is passed by reference because a spline without fit data is replaced by a new entity.
// False means the user broke off; an entity that cannot be opened, or is neither spline nor
// polyline, gives true and stays as it is.
bool SimplifyCurve(AcDbObjectId& curve, double tolerance) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, curve, AcDb::kForRead) != Acad::eOk) return true;
    const bool spline = AcDbSpline::cast(entity) != nullptr;
    const bool controlOnly = spline && !AcDbSpline::cast(entity)->hasFitData();
    const bool pline = AcDbPolyline::cast(entity) != nullptr;
    // The read open must end here, since the steps below open the same entity for write.
    entity->close();
    if (controlOnly) curve = FitSplineThroughControlPoints(curve);
    bool done = true;
    if (spline) {
        AcDbSpline* open = nullptr;
        if (acdbOpenObject(open, curve, AcDb::kForWrite) != Acad::eOk) return true;
        if (open->numFitPoints() > 2) done = ThinSplineFitPoints(open, tolerance);
        open->close();
    } else if (pline) {
        AcDbPolyline* open = nullptr;
        if (acdbOpenObject(open, curve, AcDb::kForWrite) != Acad::eOk) return true;
        done = ThinPolylineVertices(open, tolerance);
        open->close();
    }
    return done;
}

bool HasControlPointsAtEnds(const AcDbCurve* curve) {
    if (curve == nullptr) return false;
    AcDbExtents extents;
    if (curve->getGeomExtents(extents) != Acad::eOk) return false;
    // A crossing box picks only what is displayed, so this view has to live until both selections
    // have run.
    CadView::CCadView view(extents, 1, 0); // the view comes back afterwards
    AcGePoint3d ends[2];
    curve->getStartPoint(ends[0]);
    curve->getEndPoint(ends[1]);
    // Restricts the selection to block references on the control point layer.
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 8, kControlPointLayer, 0);
    bool both = true;
    for (const AcGePoint3d& end : ends) {
        const ads_point p1 = {end.x - road::kSamePoint, end.y - road::kSamePoint, 0};
        const ads_point p2 = {end.x + road::kSamePoint, end.y + road::kSamePoint, 0};
        ads_name ss;
        if (acedSSGet(L"C", p1, p2, filter, ss) != RTNORM) {
            both = false;
            break;
        }
        // AutoCAD allows a limited number of open selection sets, so each is released at once; its
        // contents are not needed, only that something was found.
        acedSSFree(ss);
    }
    acutRelRb(filter);
    return both;
}

// Orders records by their first value. An empty record on either side gives false, so front() is
// not called on an empty vector.
bool IsElevationRecordBefore(const std::vector<double>& a, const std::vector<double>& b) {
    return !a.empty() && !b.empty() && a.front() < b.front();
}

// Works on its own flattened, closed copy, so the caller's polyline is neither changed nor needed
// later. Points farther than road::kSamePoint from the boundary in plan are ignored.
CBoundElev::CBoundElev(const AcDbPolyline* boundary, const AcGePoint3dArray& points) {
    if (boundary == nullptr) return;
    m_boundary.reset(AcDbPolyline::cast(boundary->clone()));
    if (!m_boundary) return;
    m_boundary->setElevation(0.0);
    if (!m_boundary->isClosed()) m_boundary->setClosed(true);
    for (const AcGePoint3d& p : points) {
        const AcGePoint3d flat = ge::withZ(p, 0.0);
        AcGePoint3d near;
        if (m_boundary->getClosestPointTo(flat, AcGeVector3d::kZAxis, near, false) != Acad::eOk ||
            ge::planDistance(flat, near) > road::kSamePoint)
            continue;
        double dist = 0.0;
        if (m_boundary->getDistAtPoint(near, dist) != Acad::eOk) {
            DebugPrintf(L"\n get dist failed...:%d:(%.3f,%.3f)", static_cast<int>(m_entries.size()), p.x, p.y);
            continue;
        }
        m_entries.emplace_back(dist, p.z);
    }
    if (m_entries.size() < 2) {
        DebugPrintf(L"\nUnexect not enough data");
        // One elevation cannot define a course round the boundary; with the table empty
        // GetElevation returns false.
        m_entries.clear();
        return;
    }
    // Entries at equal distance keep the order in which the points came, and the first of them
    // answers for that distance.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    double endParam = 0.0, length = 0.0;
    m_boundary->getEndParam(endParam);
    m_boundary->getDistAtParam(endParam, length);
    // The seam joins the last entry to the first across the start point.
    const auto [d0, z0] = m_entries.front();
    const auto [dN, zN] = m_entries.back();
    const double gap = d0 + (length - dN);
    // With length 100, first entry (10, 5) and last (80, 8), the gap is 10 + 20 = 30 and the seam
    // is 5 + 3 * 10 / 30 = 6. The values were copied above because the insert below may move the
    // entries.
    const double seam = gap > ge::kZeroLength ? z0 + (zN - z0) * d0 / gap : z0;
    const double same = KV::GetPointEQ();
    // The seam elevation goes in at both distance 0 and the full length, so the pairs cover the
    // whole boundary. An entry already at one of these places makes its own seam entry
    // unnecessary.
    if (std::fabs(d0) >= same) m_entries.insert(m_entries.begin(), {0.0, seam});
    if (std::fabs(length - dN) >= same) m_entries.emplace_back(length, seam);
}

CBoundElev::~CBoundElev() = default;

// Changes z only on success. The point is flattened like the boundary, so its own elevation has no
// influence on the match.
bool CBoundElev::GetElevation(AcGePoint3d& point) const {
    if (!IsValid()) return false;
    const AcGePoint3d flat = ge::withZ(point, 0.0);
    AcGePoint3d near;
    if (m_boundary->getClosestPointTo(flat, AcGeVector3d::kZAxis, near, false) != Acad::eOk ||
        ge::planDistance(flat, near) > road::kSamePoint)
        return false;
    double dist = 0.0;
    if (m_boundary->getDistAtPoint(near, dist) != Acad::eOk) return false;
    for (size_t i = 0; i + 1 < m_entries.size(); ++i) {
        const auto [da, za] = m_entries[i];
        const auto [db, zb] = m_entries[i + 1];
        if (dist < da || dist > db) continue;
        // Between (0, 6) and (10, 5), distance 4 gives 6 - 1 * 4 / 10 = 5.6.
        point.z = db - da > ge::kZeroLength ? za + (zb - za) * (dist - da) / (db - da) : za;
        return true;
    }
    return false;
}

// The copy is not in the drawing and belongs to the caller. Null means the entity could not be
// opened or is not a curve.
AcDbCurve* CopyOfCurve(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcRxObject* copy = AcDbCurve::cast(entity) != nullptr ? entity->clone() : nullptr;
    entity->close();
    return AcDbCurve::cast(copy);
}

} // namespace junctionwork
