// The IPs of single arcs and curve units, and the extents of IP lines.
#include "routeplan/alignment/ipgeometry.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/drawsettings.h"

#include "commonkit/strtools.h"

#include "base/crt.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/acutgeom.h"
#include "ge/getol.h"
#include "ge/vector3d.h"
#include "mfc/collections.h"

#include <algorithm>

namespace {

// Tangent directions closer than this are parallel: their lines meet
// nowhere useful.
constexpr AcGeTol kParallelTol(1e-10, 0.001);

// The line through the point along the centre-line line ending there
// (towards its other end), else along the arc's own tangent.
bool TangentAt(const AcDbObjectId& arc, ads_name arcName, const AcGePoint3d& at, AcGeVector3d& direction) {
    // ptSearch gets the arc and the point and hands back what it found in the same variables.
    // Getting the arc itself back counts as finding no neighbour, and the arc's own tangent is
    // used.
    AcDbObjectId found = arc;
    AcGePoint3d other = at;
    if (CurvePub::ptSearch(found, other) && found != arc) {
        direction = other - at;
        return !direction.isZeroLength();
    }
    return CurvePub::GetTang(arcName, at, direction) && !direction.isZeroLength();
}

} // namespace

namespace routeplan::alignment {

AcGePoint3d ToSurvey(const AcGePoint3d& drawing) {
    const double in[3] = {drawing.x, drawing.y, drawing.z};
    double out[3] = {0, 0, 0};
    DL::TransCoord(in, out, 0);
    return AcGePoint3d(out[0], out[1], out[2]);
}

// The result is flat: z goes in and comes out as 0, whereas ToSurvey passes z through. The last
// argument of TransCoord picks the direction, 0 there and 1 here.
AcGePoint3d ToDrawing(double surveyX, double surveyY) {
    const double in[3] = {surveyX, surveyY, 0};
    double out[3] = {0, 0, 0};
    DL::TransCoord(in, out, 1);
    return AcGePoint3d(out[0], out[1], 0);
}

} // namespace routeplan::alignment

// Crosses the tangent lines at the arc's two ends. For a quarter arc of radius 100 about the
// origin, from (100, 0) to (0, 100), the lines x = 100 and y = 100 meet at (100, 100), which
// ToSurvey then converts.
bool GetArcIntersectionPoint(const ads_name arc, Pt_Ang& record) {
    AcDbObjectId id;
    if (arc == nullptr || acdbGetObjectId(id, arc) != Acad::eOk) return false;
    AcDbArc* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || entity == nullptr) return false;
    AcGePoint3d start, end;
    const double radius = entity->radius();
    entity->getStartPoint(start);
    entity->getEndPoint(end);
    entity->close();
    // Set before the tangents are tried, so the radius is in the record even when the arc turns
    // out to have no IP.
    record.hasRadius = true;
    record.radius = radius;

    ads_name name;
    name[0] = arc[0];
    name[1] = arc[1];
    AcGeVector3d d1, d2;
    if (!TangentAt(id, name, start, d1) || !TangentAt(id, name, end, d2)) return false;
    // A semicircle ends here, as the tangents at its two ends are parallel.
    if (d1.isParallelTo(d2, kParallelTol)) return false;
    const AcGePoint3d a = start + d1;
    const AcGePoint3d b = end + d2;
    // With z at 0 on all four points the lines share one plane, and the 0 passed to acdbInters
    // lets them meet beyond their end points.
    const double from1[3] = {start.x, start.y, 0}, to1[3] = {a.x, a.y, 0};
    const double from2[3] = {end.x, end.y, 0}, to2[3] = {b.x, b.y, 0};
    double ip[3] = {0, 0, 0};
    if (acdbInters(from1, to1, from2, to2, 0, ip) != RTNORM) return false;
    const AcGePoint3d survey = routeplan::alignment::ToSurvey(AcGePoint3d(ip[0], ip[1], 0));
    record.x = survey.x;
    record.y = survey.y;
    return true;
}

// Appends two points for an IP type of 2 and one otherwise; points already in the array stay.
bool GetCurveUnitIntersectionPoints(const HhQx::CQxData& unit, AcGePoint3dArray& points) {
    // CalcJd runs on a copy because the unit is const.
    HhQx::CQxData copy(unit);
    if (!copy.CalcJd()) return false;
    if (copy.nJdType == 2) {
        points.append(routeplan::alignment::ToSurvey(copy.m_jd1));
        points.append(routeplan::alignment::ToSurvey(copy.m_jd2));
    } else {
        points.append(routeplan::alignment::ToSurvey(copy.m_jd));
    }
    return true;
}

// Both corners stay untouched when false is returned. The lines "3 5" and "1 9" give (1, 5) and
// (3, 9), a box whose corners need not be points of the line.
bool GetLineExtents(const CStringArray& lines, AcGePoint3d& lower, AcGePoint3d& upper) {
    bool any = false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CStringArray fields;
        KVOLD::DisSpaceString(lines[i], fields);
        if (fields.GetSize() < 2) continue;
        // Lines the caller formatted ("%.6f %.6f"); one that does not read
        // is none.
        double x = 0, y = 0;
        if (!KV::ReadPlainNumber(fields[0], x) || !KV::ReadPlainNumber(fields[1], y)) continue;
        if (!any) {
            lower.set(x, y, 0);
            upper.set(x, y, 0);
            any = true;
            continue;
        }
        lower.set(std::min(lower.x, x), std::min(lower.y, y), 0);
        upper.set(std::max(upper.x, x), std::max(upper.y, y), 0);
    }
    return any;
}
