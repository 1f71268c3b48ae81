// Point helpers on three-double points.
#include "ge/acutgeom.h"
#include "ge/line3d.h"

#include "base/hostconst.h"

#include <cmath>
#include <numbers>

namespace {
// Adapts raw three-double arrays to the point, vector and line classes, which do the actual
// geometry, and hands results back through the caller's array with a host status code.
AcGePoint3d point(const double p[3]) {
    return {p[0], p[1], p[2]};
}
} // namespace

int acutPolar(const double pt[3], double angle, double dist, double result[3]) {
    const double x = pt[0] + dist * std::cos(angle), y = pt[1] + dist * std::sin(angle), z = pt[2];
    result[0] = x;
    result[1] = y;
    result[2] = z;
    return RTNORM;
}

double acutAngle(const double pt1[3], const double pt2[3]) {
    // Only x and y enter the vector, so a height difference has no effect: from (0, 0, 0) to (0,
    // 2, 9) the angle is π/2.
    return AcGeVector2d(pt2[0] - pt1[0], pt2[1] - pt1[1]).angle();
}

double acutDistance(const double pt1[3], const double pt2[3]) {
    return point(pt1).distanceTo(point(pt2));
}

int acdbInters(const double from1[3], const double to1[3], const double from2[3], const double to2[3],
               int teston, double result[3]) {
    AcGePoint3d hit;
    bool found;
    if (teston) {
        found = AcGeLineSeg3d(point(from1), point(to1))
                    .intersectWith(AcGeLineSeg3d(point(from2), point(to2)), hit);
    } else {
        found = AcGeLine3d(point(from1), point(to1)).intersectWith(AcGeLine3d(point(from2), point(to2)), hit);
    }
    // A miss returns before result is written, so the caller's array keeps its old contents and
    // the status must be tested first.
    if (!found) return RTNONE;
    result[0] = hit.x;
    result[1] = hit.y;
    result[2] = hit.z;
    return RTNORM;
}
