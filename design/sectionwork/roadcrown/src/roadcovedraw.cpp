// The crown shapes' heights, the crown height and the crown curve's
// vertices and polyline.
#include "sectionwork/roadcrown/roadcovedraw.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"

#include "commonkit/strtools.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "ge/plane.h"
#include "ge/point2d.h"

#include <cmath>

namespace {

// The factors when the drawing scale gives none.
constexpr int kCoveFallbackXFactor = 10;
// Ten times the horizontal factor, so the small crown heights stay visible beside the road's
// width.
constexpr int kCoveFallbackYFactor = 100;

} // namespace

CRoadCoveDraw::CRoadCoveDraw() = default;
CRoadCoveDraw::~CRoadCoveDraw() = default;

// Stores the parameters and derives the whole-number factors that enlarge metres to drawing units.
// With a drawing scale of 1000, detail scales of 100 and 10 give factors of 10 and 100.
void CRoadCoveDraw::SetParam(int coveType, double roadWidth, double curveWidth, double roadSlope, double power,
                             int horzScale, int vertScale) {
    m_nCoveType = coveType;
    m_dRoadWidth = roadWidth;
    m_dCurveWidth = curveWidth;
    m_dRoadSlope = roadSlope;
    m_dPower = power;
    m_nHorzScale = horzScale;
    m_nVertScale = vertScale;
    int scale = 0;
    if (!DL::GetDrawingScale(scale)) scale = 0;
    // Integer division drops the remainder: 1500 / 400 gives 3. A detail scale number larger than
    // the drawing's gives 0, as does an unknown drawing scale, and the fallbacks below then apply.
    m_nXFactor = horzScale > 0 ? scale / horzScale : 0;
    m_nYFactor = vertScale > 0 ? scale / vertScale : 0;
    if (m_nXFactor <= 0) m_nXFactor = kCoveFallbackXFactor;
    if (m_nYFactor <= 0) m_nYFactor = kCoveFallbackYFactor;
}

// Takes a copy, so the caller may change its array afterwards. The segments must run from the
// centre line outward.
void CRoadCoveDraw::SetPLPtData(const CArray<PLPtData, PLPtData&>& segments) {
    m_arrPLPt.Copy(segments);
}

// The factor 2^(n-1) makes the curve meet the full drop s * B / 2 at the road's edge, whatever the
// power. For B = 12, s = 0.02 and n = 2, x = 6 gives -0.12. x must not be negative, since pow has
// no real result there for a fractional power.
double CRoadCoveDraw::ParabolaN(double x) const {
    const double n = m_dPower;
    return -std::pow(2.0, n - 1) * Slope() * std::pow(x, n) / std::pow(m_dRoadWidth, n - 1);
}

// Takes the distance from the centre line and returns the height relative to the crown's
// theoretical top, negative downward. It goes by m_nCoveType, while CalcCurvePoints goes by its
// own argument, so both must name the same shape.
double CRoadCoveDraw::GetHeight(double x) const {
    const double s = Slope();
    const double b = m_dRoadWidth;
    switch (m_nCoveType) {
    case kStraight:
        return -s * x;
    case kParabola2:
        return -(2 * s / b) * x * x;
    case kParabola3: {
        // The linear and the cubic term each give half of the drop at the edge, h / 2 + h / 2.
        const double h = GetCrownHeight();
        return -(h / b) * x - (4 * h / (b * b * b)) * x * x * x;
    }
    case kStraightArc: {
        const double xt = m_dCurveWidth;
        if (x > xt) return -s * x;
        // With this radius the curve has slope s where it meets the straight part and is level at
        // the centre. The centre then lies s * xt / 2 below the straight lines' apex: 0.02 for xt
        // = 2 and s = 0.02.
        const double r = xt / s;
        return -(s * x + (xt - x) * (xt - x) / (2 * r));
    }
    case kParabolaN:
        return ParabolaN(x);
    case kStraightParabolaN:
        if (x <= m_dCurveWidth) return ParabolaN(x);
        return ParabolaN(m_dCurveWidth) - (x - m_dCurveWidth) * s;
    case kPolyline: {
        double widths = 0, drops = 0;
        for (int k = 0; k < m_arrPLPt.GetSize(); ++k) {
            widths += m_arrPLPt[k].dSegWidth;
            drops += m_arrPLPt[k].dSegWidth * m_arrPLPt[k].dSegSlope / 100;
        }
        // What the segments leave over forms the inner part next to the centre line. For B = 12, s
        // = 0.02 and segments of 2 m at 1.5 % and 3 m at 2.5 %, inner is 1 and innerDrop is 0.12 -
        // 0.105 = 0.015.
        const double inner = b / 2 - widths;
        const double innerDrop = s * b / 2 - drops;
        // The segment: the largest break offset strictly below x.
        int segment = -1;
        double breakAt = inner, passedDrop = 0, segmentStart = inner, segmentDrop = 0;
        for (int k = 0; k < m_arrPLPt.GetSize(); ++k) {
            if (breakAt < x) {
                segment = k;
                segmentStart = breakAt;
                segmentDrop = passedDrop;
            }
            breakAt += m_arrPLPt[k].dSegWidth;
            passedDrop += m_arrPLPt[k].dSegWidth * m_arrPLPt[k].dSegSlope / 100;
        }
        if (segment < 0) {
            // Segments as wide as the half road leave no inner part: the
            // centre line lies at the innermost segment's end.
            if (KV::IsDoubleEQ(inner, 0)) return -innerDrop;
            return -innerDrop * x / inner;
        }
        // Adds the drops passed so far to the part inside the segment. In the example above, x = 4
        // lies 1 m into the second segment: -(0.015 + 0.03 + 0.025) = -0.07.
        return -(innerDrop + segmentDrop + (x - segmentStart) * m_arrPLPt[segment].dSegSlope / 100);
    }
    default:
        return -s * x;
    }
}

double CRoadCoveDraw::GetCrownHeight() const {
    const double s = Slope();
    // ParabolaN is negative, so subtracting it adds the curve's drop to that of the straight part.
    if (m_nCoveType == kStraightParabolaN)
        return s * (m_dRoadWidth / 2 - m_dCurveWidth) - ParabolaN(m_dCurveWidth);
    return s * m_dRoadWidth / 2;
}

// Turns metres from the crown into a drawing point: with factors 10 and 100, (6, -0.12) lies 60 to
// the right of the base and 12 below it.
AcGePoint3d CRoadCoveDraw::DrawPoint(double x, double y) const {
    return m_ptBase + AcGeVector3d(x * m_nXFactor, y * m_nYFactor, 0);
}

void CRoadCoveDraw::AddVertex(AcGePoint3dArray& points, double x, double y) const {
    const AcGePoint3d point = DrawPoint(x, y);
    // Skips a vertex equal to the last one, as happens when the curve part fills the whole half
    // road and the straight part has no length.
    if (points.length() > 0 && points[points.length() - 1].isEqualTo(point)) return;
    points.append(point);
}

// Adds the start, then points towards the centre line. The chord only supplies evenly spaced x
// values; the heights come from GetHeight.
void CRoadCoveDraw::SampleToApex(double startX, double startY, double step, int count,
                                 AcGePoint3dArray& points) const {
    AddVertex(points, startX, startY);
    const AcGePoint3d start(startX, startY, 0);
    const AcGePoint3d apex(0, 0, 0);
    const double chord = start.distanceTo(apex);
    if (step <= 0 && count < 1) {
        AddVertex(points, 0, 0);
        return;
    }
    // A given count takes precedence over the step. The division is cut to a whole number, so the
    // spacing is never finer than the step: a 3.2 m chord at 0.5 gives 6 pieces.
    const int pieces = count >= 1 ? count : static_cast<int>(chord / step);
    if (pieces < 1) {
        AddVertex(points, 0, 0);
        return;
    }
    // The start is already the first vertex.
    for (int j = 1; j <= pieces; ++j) {
        const double along = static_cast<double>(j) / pieces;
        const AcGePoint3d at = start + (apex - start) * along;
        const double x = PointPub::PlaneDist(at, apex, AcGePlane::kZXPlane);
        if (KV::IsDoubleEQ(x, 0)) break;
        AddVertex(points, x, GetHeight(x));
    }
    // The height is computed and not taken as 0, because the arc shape ends below the apex.
    AddVertex(points, 0, GetHeight(0));
}

// Appends the vertices from the right edge to the centre line without clearing points first. The
// base point is stored before the first vertex because DrawPoint adds it to each one.
void CRoadCoveDraw::CalcCurvePoints(const AcGePoint3d& edgePoint, const AcGePoint3d& basePoint, double step,
                                    int coveType, AcGePoint3dArray& points, int count) {
    m_ptBase = basePoint;
    const double s = Slope();
    const double half = m_dRoadWidth / 2;
    switch (coveType) {
    case kStraight:
        AddVertex(points, half, -s * half);
        AddVertex(points, 0, 0);
        break;
    case kStraightArc:
        AddVertex(points, half, -s * half);
        SampleToApex(m_dCurveWidth, -s * m_dCurveWidth, step, count, points);
        break;
    case kStraightParabolaN:
        AddVertex(points, half, -GetCrownHeight());
        SampleToApex(m_dCurveWidth, GetHeight(m_dCurveWidth), step, count, points);
        break;
    case kPolyline: {
        AddVertex(points, half, -s * half);
        double passedWidth = 0, passedDrop = 0;
        // Walks from the edge inward, so the array runs backwards and each segment's drop is taken
        // off the total. The example in GetHeight gives (6, -0.12), (3, -0.045), (1, -0.015) and
        // then the crown.
        for (int k = static_cast<int>(m_arrPLPt.GetSize()) - 1; k >= 0; --k) {
            passedWidth += m_arrPLPt[k].dSegWidth;
            passedDrop += m_arrPLPt[k].dSegWidth * m_arrPLPt[k].dSegSlope / 100;
            AddVertex(points, half - passedWidth, -(s * half - passedDrop));
        }
        AddVertex(points, 0, 0);
        break;
    }
    default:
        // The parabolas without a straight part are sampled over the whole half road, and only
        // they use edgePoint.
        SampleToApex(edgePoint.x - basePoint.x, edgePoint.y - basePoint.y, step, count, points);
        break;
    }
}

void CRoadCoveDraw::DrawCurve(const AcGePoint3dArray& points, double width) {
    if (points.length() < 1) return;
    auto* line = new AcDbPolyline();
    for (int k = 0; k < points.length(); ++k)
        line->addVertexAt(static_cast<unsigned int>(k), AcGePoint2d(points[k].x, points[k].y));
    line->setConstantWidth(width);
    AcDbObjectId id;
    // Until Append succeeds the polyline belongs to this function and must be deleted on failure.
    // Afterwards the database owns it and it only has to be closed.
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return;
    }
    line->close();
}
