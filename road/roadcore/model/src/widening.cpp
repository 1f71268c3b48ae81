/*
 * Draws the transition curves of a road widening as polylines, and picks the curve end that a
 * fillet or break should use. DrawGDCurveByZH offsets points sideways from the road's centre line,
 * while DrawGDCurveNoZH works between two points along a second line. Both divide the length into
 * steps rounded to three decimals, take the offsets between the ends from GetEx and add the last
 * point exactly, so rounding does not move the end.
 */
#include "roadcore/model/widening.h"
#include "commonkit/strtools.h"

#include "roadcore/curvepub/curvemeasure.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/gearrays.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cwchar>

namespace {

// Steps are kept to three decimals; a step below this draws nothing.
constexpr double kMinStep = 0.001;
constexpr int kDefaultDivide = 100;

// The value as "%.3f" gives it.
double ThreeDecimals(double value) {
    // Rounding can change the number of steps. Length 10 in 3 parts gives 3.333, so inner points
    // fall at 3.333, 6.666 and 9.999 before the end at 10; length 20 gives 6.667 and only two
    // inner points.
    wchar_t text[64];
    std::swprintf(text, 64, L"%.3f", value);
    double rounded = value; // not finite: "%.3f" gives no number
    KV::ReadPlainNumber(text, rounded);
    return rounded;
}

// 4v³ − 3v⁴: 0 at 0, 1 at 1, flat at both ends.
double Parabola(double v) {
    // Not symmetric about the middle: 0.5 gives 0.3125. GetEx therefore has to choose which end v
    // is measured from.
    return 4 * v * v * v - 3 * v * v * v * v;
}

// Whether the fillet end is the curve's end point: p1 at least as far along
// as p2 with `flag`, or nearer without it.
bool ChooseEnd(AcDbObjectId id, AcGePoint3d p1, AcGePoint3d p2, bool farEnd, AcGePoint3d& out) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d on1, on2, start, end;
    double d1 = 0, d2 = 0;
    if (curve->getClosestPointTo(p1, on1) != Acad::eOk || curve->getClosestPointTo(p2, on2) != Acad::eOk ||
        curve->getDistAtPoint(on1, d1) != Acad::eOk || curve->getDistAtPoint(on2, d2) != Acad::eOk ||
        curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk)
        return false;
    // Distances are measured along the curve. With p1 at 30 and p2 at 10, farEnd gives the end
    // point and its absence the start point; swapping the two points swaps the result. Equal
    // distances count as p1 being farther.
    out = (d1 >= d2) == farEnd ? end : start;
    return true;
}

} // namespace

CLFBKData::CLFBKData(const CRoadStake& stake, double startZh, double endZh, double startWid, double endWid,
                     int divide, int type, const wchar_t* layer)
    : m_Stake(stake), m_dStartZh(startZh), m_dEndZh(endZh), m_dStartWid(startWid), m_dEndWid(endWid),
      m_nDivide(divide), m_nType(type), m_strLayer(layer != nullptr ? layer : L"") {}

// Returns the null id on failure. The points are all computed before the polyline is created, so a
// station that cannot be placed leaves no partial curve.
AcDbObjectId CLFBKData::DrawGDCurveByZH(bool left) {
    if (m_nDivide <= 0) {
        DebugPrintf(L"\nnDivide:%d", m_nDivide);
        return AcDbObjectId::kNull;
    }
    const double step = ThreeDecimals((m_dEndZh - m_dStartZh) / m_nDivide);
    // Also refuses an end station at or before the start, where the step is zero or negative;
    // GetEx can then divide by the length.
    if (step < kMinStep) {
        DebugPrintf(L"\ndStep:%f", step);
        return AcDbObjectId::kNull;
    }
    const double side = left ? ge::kPi / 2 : -ge::kPi / 2;
    AcGePoint2dArray points;
    // Turns a station and a width into a point square to the road, using the road's angle on the
    // piece that Zh_GetPt found. With the angle 0, left lies in the +y direction and right in -y.
    const auto add = [&](double stake, double distance) {
        AcGePoint3d centre;
        AcDbObjectId piece;
        double angle = 0;
        if (!m_Stake.Zh_GetPt(stake, centre, piece) || !m_Stake.GetRoadAng(piece, centre, angle))
            return false;
        points.append(AcGePoint2d(centre.x + distance * std::cos(angle + side),
                                  centre.y + distance * std::sin(angle + side)));
        return true;
    };
    if (!add(m_dStartZh, m_dStartWid)) return AcDbObjectId::kNull;
    // Multiplying k by the step avoids adding up rounding errors, and the strict comparison leaves
    // the end station to the separate add below.
    for (int k = 1; m_dStartZh + k * step < m_dEndZh; ++k) {
        const double stake = m_dStartZh + k * step;
        if (!add(stake, GetEx(m_dStartZh, m_dEndZh, stake, m_dStartWid, m_dEndWid, m_nType)))
            return AcDbObjectId::kNull;
    }
    if (!add(m_dEndZh, m_dEndWid)) return AcDbObjectId::kNull;

    AcDbObjectId id;
    if (!KV::CreatePline(points, id)) return AcDbObjectId::kNull;
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForWrite);
    // If the new curve does not open for write, it keeps the layer it was created on and its id is
    // still returned.
    if (curve.openStatus() == Acad::eOk) curve->setLayer(m_strLayer);
    return id;
}

// The curve is measured from the narrower end, so narrowing mirrors widening. From 0 to 3 over
// 100, station 50 gives 1.5 for type 0 and 0.9375 otherwise; from 3 to 0 it gives the same. Equal
// widths take the second branch and return w2. zh1 and zh2 must differ.
double CLFBKData::GetEx(double zh1, double zh2, double zh, double w1, double w2, int type) {
    const double length = zh2 - zh1;
    if (w2 > w1) {
        if (type == 0) return w1 + (w2 - w1) * std::fabs(zh - zh1) / length;
        return w1 + Parabola((zh - zh1) / length) * (w2 - w1);
    }
    if (type == 0) return w2 + (w1 - w2) * std::fabs(zh - zh2) / length;
    return w2 + Parabola((zh2 - zh) / length) * (w1 - w2);
}

// Starts at pt1 with no offset and moves across by the distance from pt1 to its foot on line2
// while advancing from the foot towards pt2. The first curve id is not used. A divide below 1
// becomes the default instead of being refused.
void CLFBKData::DrawGDCurveNoZH(AcDbObjectId, AcGePoint3d pt1, AcDbObjectId line2, AcGePoint3d pt2,
                                int divide, int type) {
    AcGePoint3d foot;
    if (!CurvePub::GetPtOnCurve(line2, pt1, foot, 1)) return;
    const double length = foot.distanceTo(pt2);
    const double width = pt1.distanceTo(foot);
    if (divide < 1) divide = kDefaultDivide;
    const double step = ThreeDecimals(length / divide);
    if (step < kMinStep) {
        DebugPrintf(L"\ndStep:%f", step);
        return;
    }
    const AcGeVector3d along = (pt2 - foot).normal();
    const AcGeVector3d across = (foot - pt1).normal();
    AcGePoint2dArray points;
    points.append(AcGePoint2d(pt1.x, pt1.y));
    for (int k = 1; k * step < length; ++k) {
        const double s = k * step;
        // At s equal to length the two offsets add up to pt2 - pt1, so the curve runs into pt2
        // without a jump.
        const AcGePoint3d p = pt1 + along * s + across * GetEx(0, length, s, 0, width, type);
        points.append(AcGePoint2d(p.x, p.y));
    }
    points.append(AcGePoint2d(pt2.x, pt2.y));
    AcDbObjectId drawn;
    KV::CreatePline(points, drawn);
}

bool CLFBKData::GetFilltePt(AcDbObjectId curve, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d& out, bool flag) {
    return ChooseEnd(curve, p1, p2, flag, out);
}

// Gives the opposite end to GetFilltePt for the same points and flag.
bool CLFBKData::GetBreakPt(AcDbObjectId curve, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d& out, bool flag) {
    return ChooseEnd(curve, p1, p2, !flag, out);
}
