// The single curve elements of the element method: a line, an arc or a
// spiral, each one element of curve kind 10 from a start point and azimuth.
// The builders never draw; a check that fails leaves the curve as it was and
// gives its reason in the error text.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace rampwork::ramptools {

// The curve kind of one element of the element method.
inline constexpr int kElementCurveType = 10;

// A line of that length along the azimuth; refused when the length is not
// above 0.
bool BuildLineElement(const AcGePoint3d& start, double length, double azimuth, HhQx::CQxData& curve,
                      CString& error);
// An arc of radius R and length L turning by the sign (1 right, −1 left);
// refused for values that are not positive, a sign other than ±1, an arc
// turning more than a full circle or hardly at all.
bool BuildArcElement(const AcGePoint3d& start, double R, double L, double azimuth, int turn,
                     HhQx::CQxData& curve, CString& error);
// A spiral from the start radius to the end radius (1e8 or more: straight);
// the value is A for kind HhQx::Parameter, the length for HhQx::Length.
// Refused for values that are not positive, equal radii, a length or A that
// cannot be computed, or a spiral turning more than a full circle.
bool BuildSpiralElement(const AcGePoint3d& start, double azimuth, int turn, double startRadius,
                        double endRadius, double value, int kind, HhQx::CQxData& curve, CString& error);

// The end radius of a spiral of parameter A and length L from the start
// radius, when a lock keeps A or L and the end radius follows. An element
// that tightens from a finite start radius (its current end radius below
// the start one) keeps 1/Re = 1/Rs + L/A²; otherwise Re = A²/|A²/Rs − L|
// with Rs as stored (1e8 for straight). A spiral that opens to straight
// ends at 1e8.
double SpiralEndRadius(double A, double startRadius, double length, double currentEndRadius);

// The azimuth asked from the base point ("\n请选择起点方位角", Enter
// accepted); false when no angle was given.
bool PickStartAzimuth(const AcGePoint3d& base, double& azimuth);
// The first entity of the filter that crosses a square of about 0.7 about
// the point (the view panned to show it); false when there is none.
bool PickEntityNearPoint(const AcGePoint3d& point, const resbuf* filter, AcDbObjectId& id);

// The start of a new element of kind 0 (line), 1 (arc) or 2 (spiral): a
// point picked at the end of an existing element continues it tangentially
// (or, at its start, backwards), a point in free space asks the azimuth.
// Picking an element of one piece of the kind asked offers to redesign it:
// then the curve is a copy of the picked one (the work curve), redesign is
// set and the result is 1. Otherwise the result is the builder's (1 when
// the element was built); 0 when the prompts were cancelled or the element
// cannot be built. The work curve receives the picked element's data.
int StartElementCurve(int kind, HhQx::CQxData& curve, bool& redesign, bool& freeStart, HhQx::CQxData& work);

} // namespace rampwork::ramptools

#pragma GCC visibility pop
