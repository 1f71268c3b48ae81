// The land model's chores by object id: the group and alignment of a
// section, the areas between two sections, the surfaces sections sample,
// sample lines in a station range and sorted, a group for an alignment,
// new sample lines with their sections, and edge feature lines along
// sections. Each opens what it needs, closes it on every path and answers
// the status of the first open that failed.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"
#include "ge/gearrays.h"

class AcDbCurve;
class AcDbPolyline;
class AcDb2dPolyline;
class AcDb3dPolyline;
class AcGeTol;
class CCivilDbFeatureLine;

namespace sitemodel {

Acad::ErrorStatus GetSectionSampleLineGroup(const AcDbObjectId& section, AcDbObjectId& group);
Acad::ErrorStatus GetSectionAlignment(const AcDbObjectId& section, AcDbObjectId& alignment);
Acad::ErrorStatus GetSectionsCutFillAreas(const AcDbObjectId& first, const AcDbObjectId& second, double& above,
                                          double& below);
void CollectSectionSurfaces(const AcDbObjectIdArray& sampleLines, AcDbObjectIdArray& surfaces);
// The lines of the alignment's first group with a station between a and b
// (either order, both included).
Acad::ErrorStatus GetSampleLinesInStationRange(const AcDbObjectId& alignment, double a, double b,
                                               AcDbObjectIdArray& lines);
// In place; ids that do not open as sample lines drop out.
void SortSampleLinesByStation(AcDbObjectIdArray& lines);
void SortSampleLinesByNumber(AcDbObjectIdArray& lines);
// A group sampling the natural surface on "自然断面" and the design surface
// on "设计断面" for an alignment without one (the id out); 0 and nothing
// changed when it has one.
Acad::ErrorStatus EnsureSampleLineGroup(const AcDbObjectId& alignment, AcDbObjectId& group);
// A sample line at the point's station with its sections: 151 when the
// station lies more than 0.001 outside the alignment, 3 (nothing changed)
// when the alignment has no group.
Acad::ErrorStatus AddSampleLineAtStation(const AcDbObjectId& alignment, const AcGePoint3d& point, double leftWidth,
                                         double rightWidth);
Acad::ErrorStatus AddSampleLineFromCurve(const AcDbObjectId& alignment, AcDbCurve* curve, bool replace,
                                         AcDbObjectId& sampleLine);
// Feature lines through the first and last vertices of the surface's
// sections (the caller's); false unless both have more than one point.
bool CreateSectionEdgeFeatureLines(const AcDbObjectIdArray& sampleLines, const AcDbObjectId& surface,
                                   CCivilDbFeatureLine*& left, CCivilDbFeatureLine*& right);

// Vertices at the points' closest points on the polyline, each right after
// the start of the segment it splits (arcs keep their circle, split into
// two bulges); a point whose closest point is a vertex adds nothing. With
// elevations (one per vertex) the new vertex's is interpolated along its
// segment and inserted in step. False for no polyline or no points; the
// lightweight form also for fewer than two vertices or elevations of the
// wrong count. The 2-D form leaves half circles (bulge 1) whole.
bool InsertPolylineVertices(AcDbPolyline* polyline, const AcGePoint3dArray& points, AcGeDoubleArray& elevations,
                            const AcGeTol& tol);
bool Insert2dPolylineVertices(AcDb2dPolyline* polyline, const AcGePoint3dArray& points,
                              AcGeDoubleArray& elevations, const AcGeTol& tol);
bool Insert3dPolylineVertices(AcDb3dPolyline* polyline, const AcGePoint3dArray& points,
                              AcGeDoubleArray& elevations, const AcGeTol& tol);

} // namespace sitemodel

#pragma GCC visibility pop
