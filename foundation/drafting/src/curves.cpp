#include "drafting/curves.h"

#include "drafting/oentity.h"
#include "drafting/settings.h"

#include "db/dbents.h"
#include "db/entdata.h"
#include "ge/acutgeom.h"
#include "ge/plane.h"
#include "mfc/collections.h"

#include <cmath>
#include <cwchar>

namespace KV {

namespace {
constexpr double kPi = 3.14159265358979323846;
void Put(double out[3], const AcGePoint3d& p) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}
} // namespace

int GetEntBound(const ads_name entity, AcDbExtents& extents) {
    OEntity holder(entity, AcDb::kForRead);
    AcDbEntity* ent = holder.GetEntity();
    if (ent == nullptr) return 0;
    return ent->getGeomExtents(extents) == Acad::eOk ? 1 : 0;
}

int GetEntBound(AcDbObjectId id, double min[3], double max[3]) {
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return 0;
    AcDbExtents ext;
    if (!GetEntBound(name, ext)) return 0;
    Put(min, ext.minPoint());
    Put(max, ext.maxPoint());
    return 1;
}

namespace {
// Removes, for each self-intersection point of the entity, the first equal
// point of `points`. False when the self-intersection call fails.
bool RemoveSelfPoints(const AcDbEntity* ent, AcGePoint3dArray& points) {
    AcGePoint3dArray self;
    if (ent->intersectWith(ent, AcDb::kOnBothOperands, AcGePlane::kXYPlane, self) != Acad::eOk) return false;
    for (int i = 0; i < self.length(); ++i) {
        for (int j = 0; j < points.length(); ++j) {
            if (points[j].isEqualTo(self[i])) {
                points.removeAt(j);
                break;
            }
        }
    }
    return true;
}
} // namespace

int GetEntIntersect(const ads_name a, const ads_name b, AcGePoint3dArray& points) {
    points.setLogicalLength(0);
    OEntity ha(a, AcDb::kForRead);
    AcDbEntity* ea = ha.GetEntity();
    if (ea == nullptr) return 0;
    OEntity hb(b, AcDb::kForRead);
    AcDbEntity* eb = hb.GetEntity();
    if (eb == nullptr) return 0;
    if (ea->intersectWith(eb, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) != Acad::eOk) return 0;
    RemoveSelfPoints(ea, points);
    RemoveSelfPoints(eb, points);
    return points.length();
}

int IntersectWith(AcDbObjectId a, AcDbObjectId b, AcDb::Intersect extend, AcGePoint3dArray& points) {
    OEntity ha(a, AcDb::kForRead);
    AcDbEntity* ea = ha.GetEntity();
    if (ea == nullptr) return -1;
    OEntity hb(b, AcDb::kForRead);
    AcDbEntity* eb = hb.GetEntity();
    if (eb == nullptr) return -1;
    AcGePoint3dArray found;
    if (ea->intersectWith(eb, extend, AcGePlane::kXYPlane, found) != Acad::eOk) return -1;
    for (int i = 0; i < found.length(); ++i)
        points.append(found[i]);
    return found.length();
}

bool GetCurveLength(AcDbObjectId curve, double& length) {
    OEntity holder(curve, AcDb::kForRead);
    AcDbCurve* c = holder.GetCurve();
    double end = 0;
    return c && c->getEndParam(end) == Acad::eOk && c->getDistAtParam(end, length) == Acad::eOk;
}

namespace {
bool PointsEvery(AcGePoint3dArray& points, AcDbObjectId curve, double step, bool byParts) {
    points.setLogicalLength(0);
    OEntity holder(curve, AcDb::kForRead);
    AcDbCurve* c = holder.GetCurve();
    double endParam = 0, length = 0;
    if (c == nullptr || c->getEndParam(endParam) != Acad::eOk || c->getDistAtParam(endParam, length) != Acad::eOk)
        return false;
    if (byParts) {
        if (!(step >= 1.0)) return false;
        step = length / step;
    }
    if (!(step > 0) || !std::isfinite(step)) return false;
    // Whole steps from the start; the last one may carry rounding, so a
    // point within a hair of the end counts as the end.
    const double slack = length * 1e-12;
    for (long i = 0;; ++i) {
        double d = i * step;
        if (d > length + slack) break;
        if (d > length) d = length;
        AcGePoint3d p;
        if (c->getPointAtDist(d, p) == Acad::eOk) points.append(p);
    }
    return true;
}
} // namespace

bool DivideCurve(AcGePoint3dArray& points, AcDbObjectId curve, double parts) {
    return PointsEvery(points, curve, parts, true);
}

bool MeasureCurve(AcGePoint3dArray& points, AcDbObjectId curve, double step) {
    return PointsEvery(points, curve, step, false);
}

bool GetARCVertex(const ads_name arc, double centre[3], double start[3], double end[3]) {
    OEntity holder(arc, AcDb::kForRead);
    AcDbArc* a = AcDbArc::cast(holder.GetObject());
    if (a == nullptr) return false;
    AcGePoint3d s, e;
    a->getStartPoint(s);
    a->getEndPoint(e);
    Put(centre, a->center());
    Put(start, s);
    Put(end, e);
    return true;
}

bool GetLAMarkPoint(const ads_name entity, double start[3], double end[3], double mid[3], double& angle,
                    double& length) {
    OEntity holder(entity, AcDb::kForRead);
    if (AcDbLine* l = AcDbLine::cast(holder.GetObject())) {
        Put(start, l->startPoint());
        Put(end, l->endPoint());
        length = acutDistance(start, end);
        angle = acutAngle(start, end);
        for (int i = 0; i < 3; ++i)
            mid[i] = (start[i] + end[i]) / 2;
    } else if (AcDbArc* a = AcDbArc::cast(holder.GetObject())) {
        double c[3];
        Put(c, a->center());
        double s = a->startAngle(), e = a->endAngle(), r = a->radius();
        acutPolar(c, s, r, start);
        acutPolar(c, e, r, end);
        if (s > e) e += 2 * kPi;
        acutPolar(c, (s + e) / 2, r, mid);
        angle = std::fmod(acutAngle(c, mid) + kPi / 2, 2 * kPi);
        length = (e - s) * r;
    }
    return true;
}

bool IsLinesPX(AcGePoint3d a1, AcGePoint3d a2, AcGePoint3d b1, AcGePoint3d b2, double tolerance) {
    double p1[3] = {a1.x, a1.y, a1.z}, p2[3] = {a2.x, a2.y, a2.z};
    double q1[3] = {b1.x, b1.y, b1.z}, q2[3] = {b2.x, b2.y, b2.z};
    double alpha = std::fmod(acutAngle(p1, p2), kPi), beta = std::fmod(acutAngle(q1, q2), kPi);
    double diff = std::fabs(alpha - beta);
    diff = std::min(diff, kPi - diff);
    return diff <= tolerance;
}

bool IsPointEQ(const double p[3], const double q[3], double tolerance) {
    if (tolerance < 0) tolerance = GetPointEQ();
    return acutDistance(p, q) < tolerance;
}

void SortCArrayAcGePoint3d(int key, CArray<AcGePoint3d, const AcGePoint3d&>& points) {
    if (key < 0 || key > 2) return;
    const int n = static_cast<int>(points.GetSize());
    auto k = [key](const AcGePoint3d& p) { return key == 0 ? p.x : key == 1 ? p.y : p.z; };
    for (int pass = 1; pass < n; ++pass) {
        bool swapped = false;
        for (int j = n - 1; j >= pass; --j) {
            if (k(points[j]) < k(points[j - 1])) {
                AcGePoint3d t = points[j];
                points[j] = points[j - 1];
                points[j - 1] = t;
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

} // namespace KV
