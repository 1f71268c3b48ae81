// The plan segments of curves for the nearest-curve search (plansegments.h).
#include "plansegments.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ge/circarc2d.h"
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CurvePub::plan {

// Only the first curve is opened. An empty array, a failed open or extents that do not read all
// leave the shift at zero, which turns the later subtraction into a no-op.
AcGeVector2d SearchShift(const AcDbObjectIdArray& curves) {
    AcGeVector2d shift(0, 0);
    if (curves.isEmpty()) return shift;
    AcDbObjectPointer<AcDbEntity> first(curves[0], AcDb::kForRead);
    AcDbExtents box;
    if (first.openStatus() == Acad::eOk && first->getGeomExtents(box) == Acad::eOk)
        shift.set(box.minPoint().x, box.minPoint().y);
    return shift;
}

void SegmentBox(const AcGePoint2d& p, const AcGePoint2d& n, double bulge, double& minX, double& minY,
                double& maxX, double& maxY) {
    minX = std::min(p.x, n.x);
    minY = std::min(p.y, n.y);
    maxX = std::max(p.x, n.x);
    maxY = std::max(p.y, n.y);
    const double b = std::fabs(bulge);
    if (b == 0) return;
    // The sagitta is the arc's height over its chord: bulge 1 on a chord of 10 gives 5, the radius
    // of that half circle.
    const double chord = p.distanceTo(n), sagitta = b * chord / 2;
    // Beyond half a turn the arc bulges out past its own chord ends. With bulge 2 on a chord of 10
    // the radius is 6.25, the centre lies 3.75 from the chord's middle and the reach is 10.
    if (b > 1) {
        const double radius = chord * (1 + b * b) / (4 * b);
        const double reach = std::fabs(radius - sagitta) + radius;
        const double cx = (p.x + n.x) / 2, cy = (p.y + n.y) / 2;
        minX = std::min(minX, cx - reach);
        minY = std::min(minY, cy - reach);
        maxX = std::max(maxX, cx + reach);
        maxY = std::max(maxY, cy + reach);
        return;
    }
    minX -= sagitta;
    minY -= sagitta;
    maxX += sagitta;
    maxY += sagitta;
}

bool ReadPlanCurve(const AcDbCurve* c, const AcGeVector2d& shift, std::vector<PlanVertex>& vertices,
                   PlanCurve& out, bool& supported) {
    supported = true;
    // The run starts at the list's present end, as several curves share the list. After a false
    // return, vertices already read stay on it and out.count is not set, so the run counts only
    // after true.
    out.first = vertices.size();
    auto add = [&](double x, double y, double bulge) {
        vertices.push_back({AcGePoint2d(x, y) - shift, bulge});
    };
    auto addPolyline = [&](const AcDbPolyline& pl) {
        const unsigned n = pl.numVerts();
        for (unsigned i = 0; i < n; ++i) {
            AcGePoint2d p;
            double b = 0;
            if (pl.getPointAt(i, p) != Acad::eOk || pl.getBulgeAt(i, b) != Acad::eOk) return false;
            add(p.x, p.y, b);
        }
        return true;
    };
    if (const AcDbPolyline* pl = AcDbPolyline::cast(c)) {
        if (!addPolyline(*pl)) return false;
    } else if (const AcDb2dPolyline* p2 = AcDb2dPolyline::cast(c)) {
        AcDbPolyline flat;
        if (p2->toPolyline(flat) != Acad::eOk || !addPolyline(flat)) return false;
    } else if (const AcDb3dPolyline* p3 = AcDb3dPolyline::cast(c)) {
        for (int i = 0; i < p3->numVertices(); ++i) {
            AcGePoint3d p;
            // On a 3D polyline the whole parameter i is vertex i; its segments are straight, hence
            // the zero bulge.
            if (p3->getPointAtParam(i, p) != Acad::eOk) return false;
            add(p.x, p.y, 0);
        }
    } else if (const AcDbArc* arc = AcDbArc::cast(c)) {
        AcGePoint3d s, e;
        if (arc->getStartPoint(s) != Acad::eOk || arc->getEndPoint(e) != Acad::eOk) return false;
        double sweep = arc->endAngle() - arc->startAngle();
        // An arc through 0° has an end angle below its start: 270° to 0° gives -270°, and a full
        // turn added makes it 90°.
        if (sweep < 0) sweep += ge::kTwoPi;
        add(s.x, s.y, ge::sweepBulge(sweep));
        add(e.x, e.y, 0);
    } else if (const AcDbLine* line = AcDbLine::cast(c)) {
        const AcGePoint3d s = line->startPoint(), e = line->endPoint();
        add(s.x, s.y, 0);
        add(e.x, e.y, 0);
    } else {
        supported = false;
        return false;
    }
    out.count = vertices.size() - out.first;
    // The inverted start lets the first vertex set all four sides. A run without vertices keeps
    // it, and OutsideBox then puts ordinary points outside.
    out.minX = out.minY = std::numeric_limits<double>::max();
    out.maxX = out.maxY = -std::numeric_limits<double>::max();
    const std::size_t end = out.first + out.count;
    for (std::size_t i = out.first; i < end; ++i) {
        const AcGePoint2d& p = vertices[i].p;
        double x0 = p.x, y0 = p.y, x1 = p.x, y1 = p.y;
        // The last vertex has no successor in this run, so its bulge is ignored and no index past
        // the run is read.
        if (vertices[i].bulge != 0 && i + 1 != end) SegmentBox(p, vertices[i + 1].p, vertices[i].bulge, x0, y0, x1, y1);
        out.minX = std::min(out.minX, x0);
        out.minY = std::min(out.minY, y0);
        out.maxX = std::max(out.maxX, x1);
        out.maxY = std::max(out.maxY, y1);
    }
    return true;
}

bool OutsideBox(double minX, double minY, double maxX, double maxY, const AcGePoint2d& q, double bound) {
    // The comparisons are strict, so a point exactly at the bound still gets measured.
    return q.x < minX - bound || q.x > maxX + bound || q.y < minY - bound || q.y > maxY + bound;
}

bool SegmentNearest(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, const AcGePoint2d& q, double bound,
                    AcGePoint2d& nearest) {
    ge::BulgeArc geom;
    if (bulge != 0 && ge::bulgeToArc(a, b, bulge, ge::kTightTol, geom)) {
        // The arc is part of its circle, so the radial gap never exceeds the true distance: 8 from
        // the centre of radius 5 is at least 3 away.
        if (std::fabs(geom.center.distanceTo(q) - geom.radius) > bound) return false;
        const AcGeCircArc2d arc(a, b, bulge, true);
        nearest = arc.closestPointTo(q, ge::kCurveTol);
        return true;
    }
    // Near a corner the box lets more through than the bound: 0.9 off in both x and y passes a
    // bound of 1 at distance 1.27. A true result therefore still needs its distance compared.
    if (OutsideBox(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), q, bound))
        return false;
    nearest = AcGeLineSeg2d(a, b).closestPointTo(q, ge::kCurveTol);
    return true;
}

} // namespace CurvePub::plan
