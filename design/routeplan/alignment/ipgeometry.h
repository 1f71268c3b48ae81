// The intersection points (IPs) of drawn curves that the automatic
// alignment and the IP annotation share: the IP of a single arc from the
// centre-line lines at its ends (or its own end tangents), the IPs of a
// curve unit, and the extents of coordinate lines. IPs come out in survey
// coordinates (x the north X, y the east Y).
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/alignment/autoroute.h"

#include "db/adsdef.h"
#include "ge/point3d.h"

class CStringArray;
namespace HhQx {
class CQxData;
}

// The arc's IP: where the lines of layer "Axis" ending at its start and end
// (else its own tangents there) meet. Fills x, y, hasRadius and radius;
// false when the entity is no arc or the two directions are parallel.
bool GetArcIntersectionPoint(const ads_name arc, Pt_Ang& record);
// Appends the unit's IP, or its first and second IP for the two-IP form,
// as survey points (x = X, y = Y); false when its IPs cannot be computed.
bool GetCurveUnitIntersectionPoints(const HhQx::CQxData& unit, AcGePoint3dArray& points);
// The extents of the lines of at least two blank-separated fields (the
// first read as x, the second as y); false when there is none.
bool GetLineExtents(const CStringArray& lines, AcGePoint3d& lower, AcGePoint3d& upper);

namespace routeplan::alignment {
// Drawing point <-> survey point (x = X north, y = Y east), z kept.
AcGePoint3d ToSurvey(const AcGePoint3d& drawing);
AcGePoint3d ToDrawing(double surveyX, double surveyY);
} // namespace routeplan::alignment

#pragma GCC visibility pop
