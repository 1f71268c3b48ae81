// Operations several design steps share: elevations along a curve from the
// elevation points on it, whether a curve lies on another entity, thinning a
// lightweight polyline's vertices, whether a line ends on control points,
// the order of elevation records, and the elevation profile along a closed
// junction boundary.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"

#include <memory>
#include <utility>
#include <vector>

class AcDbCurve;
class AcDbEntity;
class AcDbPolyline;

namespace junctionwork {

// Points within this distance in plan of a curve lie on it.
inline constexpr double kOnCurveDistance = 0.1;
// A copy (not in a drawing, the caller's) of the curve with that id; null
// when it does not open or is no curve.
AcDbCurve* CopyOfCurve(AcDbObjectId id);

// How far an interpolated elevation may leave the range of the elevations.
inline constexpr double kElevationRangeSlack = 0.01;

// The point's elevation from the elevation points on the curve; false (the
// point unchanged) when it lies 0.1 or more off the curve in plan, has no
// place along it, or the value leaves the points' range.
bool CurveInterpolate(const AcDbCurve* curve, const AcGePoint3dArray& elevations, AcGePoint3d& point);
// Each point of the list that gets an elevation takes it and is appended to
// `out` (no distance test).
void CurveInterpolate(const AcDbCurve* curve, const AcGePoint3dArray& elevations, AcGePoint3dArray& points,
                      AcGePoint3dArray& out);

// True when every sample of the curve (at least 3, evenly along it) lies on
// the entity within the tolerance.
bool IsCurveOnEntity(const AcDbCurve* curve, const AcDbEntity* entity, int samples, double tolerance);

// Removes the vertices the polyline does not need within the tolerance (arc
// segments kept, never below two vertices); a last vertex repeating the
// first closes it. False when ESC stopped it. The polyline is open for write.
bool ThinPolylineVertices(AcDbPolyline* polyline, double tolerance);

// Removes the fit points of a spline, or the vertices of a lightweight
// polyline, that the curve does not need within the tolerance. A spline
// defined by control points only is first replaced in model space by one
// through its control points (the id then names the new spline). False when
// ESC stopped it.
bool SimplifyCurve(AcDbObjectId& curve, double tolerance);

// How the junction's design curves of one kind are defined from the curves
// the user selects (DefineJunctionCurves).
struct JunctionCurveDefinition {
    const wchar_t* types = L"";  // the entity types the selection takes
    const wchar_t* prompt = L""; // the selection's prompt
    double join = 0;             // ends this near are joined
    double thin = 0;             // joined lightweight polylines thinned within this (0: not)
    bool layerFirst = false;     // the layer made before the junction is looked for, else after the selection
};

// Pick curves, join them, put them on the layer: the junction is found
// (nothing without one); each selected curve is copied (an old-style 2-D
// polyline as a lightweight one) and, when it already lies on the layer,
// erased (a redefinition replaces it); the copies are joined end to end and
// put on the kind's layer (made current) with colour by layer, each only
// with its pieces inside the junction boundary (a circle across it by its
// arcs inside; a curve that meets the boundary only at its ends, as one
// drawn from edge to edge, is one piece, whole). A curve that leaves no piece inside is named on the
// command line with why. Anything the join gives that is no curve is
// deleted.
void DefineJunctionCurves(const wchar_t* layer, const JunctionCurveDefinition& definition);

// True when control point blocks lie at both ends of the curve.
bool HasControlPointsAtEnds(const AcDbCurve* curve);

// Elevation records sorted ascending by their first value.
bool IsElevationRecordBefore(const std::vector<double>& a, const std::vector<double>& b);

// The elevation profile along a closed boundary from points on it.
class CBoundElev {
public:
    CBoundElev(const AcDbPolyline* boundary, const AcGePoint3dArray& points);
    ~CBoundElev();
    CBoundElev(const CBoundElev&) = delete;
    CBoundElev& operator=(const CBoundElev&) = delete;

    bool IsValid() const { return m_entries.size() > 2; }
    // Sets the point's z when it lies on the boundary; false otherwise.
    bool GetElevation(AcGePoint3d& point) const;
    // (distance along the boundary, elevation), by distance.
    const std::vector<std::pair<double, double>>& Entries() const { return m_entries; }

private:
    std::unique_ptr<AcDbPolyline> m_boundary;
    std::vector<std::pair<double, double>> m_entries;
};

} // namespace junctionwork

#pragma GCC visibility pop
