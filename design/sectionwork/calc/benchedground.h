// The benched ground line of a section: the ground line with the benching
// steps cut into it, and a ground line turned back into a ground section.
// Curves are in (offset, elevation) coordinates, x growing to the right; they
// are the caller's and in no drawing: nothing here enters a drawing.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/groundmodel.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"

class AcDbCurve;

// The ground curve with every step curve laid in: the ground under a step
// (whichever way the step was drawn) is replaced by it, and the pieces are
// joined into one new curve, the caller's. A single step reaching beyond
// the ground on both sides becomes the ground. False (result null) without
// steps, when the ground cannot be split (traced) or when the pieces do not
// join into exactly one curve.
bool GetNewZrx(AcDbCurve*& result, const AcDbCurve* ground, const AcArray<AcDbCurve*>& steps);
// The first meeting (in the chain's order) of a curve of straight segments
// with the vertical through the point, in plan; false when it misses.
bool CurveMeetsVertical(const AcDbCurve* curve, const AcGePoint3d& through, AcGePoint3d& hit);
// The ground section of a ground curve: split where the vertical through
// `centre` meets it, the left and the right piece each turned into pairs
// from the centre outward; the centre elevation given. False when the
// vertical misses the curve, the split gives other than two pieces, or a
// side does not convert (the section may be partly filled).
bool SplitCurveByVerticalLine(const AcDbCurve* curve, Bghn::OneHDMData& section, double centreElev,
                              const AcGePoint3d& centre, double xScale, double yScale);
// One side's pairs of a polyline (or a line) running from the centre point
// outward (reversed when drawn the other way): each straight segment's
// offset and elevation steps scaled, a vertical step at the centre as the
// second centre elevation, one elsewhere as two pairs; pairs already listed
// are not added again; arcs are passed over. False for a curve without
// segments. The drawing form reads the polyline of the id.
bool CurveToOffsetElevations(const AcDbCurve* curve, Bghn::OneHDMData& section, bool isLeft,
                             const AcGePoint3d& centre, double xScale, double yScale);
bool CurveToOffsetElevations(AcDbObjectId polyline, Bghn::OneHDMData& section, bool isLeft,
                             const AcGePoint3d& centre, double xScale, double yScale);
// The first pair equal to `pair` within a millimetre in both values; -1.
int FindOffsetElevation(const Bghn::PingJu_GaoChen& pair, const Bghn::PingJuArray& pairs);

#pragma GCC visibility pop
