// The design line's drawing points with its vertical curves sampled, and the
// fill and cut areas between it and the ground line.
#include "gradeworks/sketch/fillcut.h"

#include "commonkit/debugtrace.h"

#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace gradeworks::sketch {

namespace {

// A grade change point with a radius up to this has no vertical curve.
constexpr double kFillCutNoCurveRadius = 0.0001;
// Crossing parameters beyond this are a failed intersection.
constexpr double kFillCutParamBound = 999999999;

// Both values are polyline parameters: the whole part is a vertex index and the fraction the place
// on the segment after it, so 2.5 lies halfway between vertices 2 and 3.
struct FillCutCrossing {
    double onDesign = 0;
    double onGround = 0;
};

// The heights are dropped and the result is not put in the drawing; the caller's pointer owns it
// and deletes it.
std::unique_ptr<AcDbPolyline> FillCutFlatPolyline(const AcGePoint3dArray& points) {
    auto line = std::make_unique<AcDbPolyline>();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y));
    return line;
}

// The closed polygon between two crossings: the design vertices between
// them forwards, the ground vertices backwards.
double FillCutRegionArea(const AcDbPolyline& design, const AcDbPolyline& ground, const FillCutCrossing& from,
                         const FillCutCrossing& to) {
    AcGePoint3dArray ring;
    AcGePoint3d point;
    design.getPointAtParam(from.onDesign, point);
    ring.append(point);
    // Takes the vertices strictly between the crossings. From 1.3 to 4.0 these are 2 and 3; vertex
    // 4 is the end point, which is added separately below.
    for (int i = static_cast<int>(std::floor(from.onDesign)) + 1; i < to.onDesign; ++i) {
        design.getPointAt(static_cast<unsigned int>(i), point);
        ring.append(point);
    }
    design.getPointAtParam(to.onDesign, point);
    ring.append(point);
    // Running backwards closes the ring without crossing itself. From 4.0 down to 1.3 it adds 4, 3
    // and 2; vertex 4 then repeats the crossing, which adds an edge of no length and no area.
    for (int i = static_cast<int>(std::floor(to.onGround)); i > from.onGround; --i) {
        ground.getPointAt(static_cast<unsigned int>(i), point);
        ring.append(point);
    }
    std::unique_ptr<AcDbPolyline> polygon = FillCutFlatPolyline(ring);
    polygon->setClosed(true);
    double area = 0;
    polygon->getArea(area);
    // Only the size counts here; CalcFillCutTotals decides whether the region is fill or cut.
    return std::fabs(area);
}

AcGePoint3d FillCutFlatPoint(const AcGePoint3d& point) {
    return AcGePoint3d(point.x, point.y, 0);
}

} // namespace

// Returns false for a design without points and leaves the output alone in that case. With origin
// 0,0, scales 2 and 10, start stake 100 and lowest elevation 50, stake 250 at elevation 57 lands
// at x 300, y 70.
bool BuildDesignProfilePoints(const ZDM::CZdmSjgFile& design, const AcGePoint3d& origin, double hScale,
                              double vScale, double startStake, int minElev, AcGePoint3dArray& points) {
    const ZDM::CBgsDataArray& gcps = design.gradePoints;
    if (gcps.GetSize() == 0) return false;
    auto at = [&](const ZDM::CBgsData& gcp) {
        return AcGePoint3d(origin.x + (gcp.stake - startStake) * hScale, origin.y + (gcp.elevation - minElev) * vScale,
                           0);
    };
    points.setLogicalLength(0);
    // The first grade change point is taken as it is, since nothing comes before it that a curve
    // could join.
    points.append(at(gcps[0]));
    for (int i = 1; i < gcps.GetSize(); ++i) {
        double r = 0, e = 0, t = 0;
        if (!design.ZdmGetRET(i, r, e, t) || r <= kFillCutNoCurveRadius) {
            points.append(at(gcps[i]));
            continue;
        }
        std::unique_ptr<AcDbPolyline> curve(design.GetVtclCurve(origin, hScale, vScale, startStake, minElev, i));
        // When the curve cannot be built the bare point takes its place, so the line stays
        // connected and the result is still true.
        if (!curve || curve->numVerts() == 0) {
            DebugPrintf(L"\n计算竖曲线失败!");
            points.append(at(gcps[i]));
            continue;
        }
        AcGePoint3d point;
        // The curve's vertices replace the grade change point, which lies on the tangents and not
        // on the curve.
        for (unsigned int k = 0; k < curve->numVerts(); ++k) {
            curve->getPointAt(k, point);
            points.append(point);
        }
    }
    return true;
}

// The totals are zeroed first and added up only after every crossing has been checked, so a false
// return leaves both at 0. Fewer than two crossings enclose no region and give zeros with true.
bool CalcFillCutTotals(const AcGePoint3dArray& groundPoints, const AcGePoint3dArray& designPoints, double hScale,
                       double vScale, FillCutTotals& totals) {
    totals = FillCutTotals{};
    if (groundPoints.isEmpty() || designPoints.isEmpty()) return false;
    AcGePoint3dArray points;
    for (int i = 0; i < designPoints.length(); ++i)
        points.append(FillCutFlatPoint(designPoints[i]));
    const AcGePoint3d start = FillCutFlatPoint(groundPoints.first());
    const AcGePoint3d end = FillCutFlatPoint(groundPoints.last());
    // The design line is tied to both ends of the ground line, so that the first and the last
    // region are closed by a crossing too.
    if (!points.first().isEqualTo(start)) points.insertAt(0, start);
    if (!points.last().isEqualTo(end)) points.append(end);
    std::unique_ptr<AcDbPolyline> ground = FillCutFlatPolyline(groundPoints);
    std::unique_ptr<AcDbPolyline> design = FillCutFlatPolyline(points);
    AcGePoint3dArray crossings;
    // Neither line is extended, so crossings beyond their ends do not count.
    design->intersectWith(ground.get(), AcDb::kOnBothOperands, crossings);
    std::vector<FillCutCrossing> ordered;
    for (int i = 0; i < crossings.length(); ++i) {
        FillCutCrossing crossing;
        design->getParamAtPoint(crossings[i], crossing.onDesign);
        ground->getParamAtPoint(crossings[i], crossing.onGround);
        // A single failed crossing rejects the whole sum, since leaving it out would merge two
        // regions into one.
        if (crossing.onDesign < -kFillCutParamBound || crossing.onDesign > kFillCutParamBound) return false;
        ordered.push_back(crossing);
    }
    // The host gives the crossings in an order of its own.
    std::sort(ordered.begin(), ordered.end(),
              [](const FillCutCrossing& a, const FillCutCrossing& b) { return a.onDesign < b.onDesign; });
    // Each neighbouring pair bounds one region, so three crossings give two.
    for (size_t k = 0; k + 1 < ordered.size(); ++k) {
        const double area = FillCutRegionArea(*design, *ground, ordered[k], ordered[k + 1]);
        AcGePoint3d designMid, groundMid;
        // The side is judged at the middle of the parameter range: crossings at 1.0 and 4.0 are
        // compared at 2.5. Design above ground means fill, and equal heights count as cut.
        design->getPointAtParam((ordered[k].onDesign + ordered[k + 1].onDesign) / 2, designMid);
        ground->getPointAtParam((ordered[k].onGround + ordered[k + 1].onGround) / 2, groundMid);
        (designMid.y > groundMid.y ? totals.fill : totals.cut) += area;
    }
    // The area was measured in drawing units, stretched by both scales. With scales 2 and 10, a
    // drawn area of 400 is a real one of 20.
    totals.fill = totals.fill / hScale / vScale;
    totals.cut = totals.cut / hScale / vScale;
    return true;
}

CString FillCutTotalsText(const FillCutTotals& totals) {
    CString text;
    text.Format(L"总填方面积%.3f,总挖方面积%.3f", totals.fill, totals.cut);
    return text;
}

} // namespace gradeworks::sketch
