// Vertices of the older polyline and mesh entities, simple questions about
// lightweight polylines, and plan areas.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"

class AcDb2dPolyline;
class AcDb3dPolyline;
class AcDbPolyFaceMesh;
class AcDbPolygonMesh;
class AcDbPolyline;
class AcGePoint2d;
class AcGePoint3d;

namespace Tarvel {

bool polylineHasWidth(const AcDbPolyline* pline);
bool polylineHasWidth(const AcDb2dPolyline* pline);
int polylineSegmentCount(const AcDbPolyline* pline);
bool polylineHasDegenerateSegment(const AcDbPolyline* pline);
// The vertices that are not spline control vertices, appended; a closed
// polyline repeats its first vertex (bulge 0) at the end.
void get2dPolylineVertices(const AcDb2dPolyline* pline, AcArray<AcGePoint3d>& points, AcArray<double>& bulges,
                           bool world);
void get2dPolylineVertexData(const AcDb2dPolyline* pline, AcArray<AcGePoint3d>& points, AcArray<int>& types,
                             AcArray<double>& bulges, AcArray<double>& startWidths,
                             AcArray<double>& endWidths, bool& hasWidth);
void get3dPolylineVertices(const AcDb3dPolyline* pline, AcArray<AcGePoint3d>& points);
void getPolyFaceMeshData(const AcDbPolyFaceMesh* mesh, AcDbObjectIdArray& faces,
                         AcArray<AcGePoint3d>& vertices);
// The mesh as an m × n grid in row order appended to `points`, a closed
// row repeating its first point and a mesh closed in M its first row (m
// and n count them); a smoothed mesh counts its surface densities. The
// repeated points are taken from where the array ended at entry. False,
// with the host's error on the command line, when a vertex cannot be
// opened (the points read so far stay appended, m and n unchanged).
bool getPolygonMeshVertices(const AcDbPolygonMesh* mesh, AcArray<AcGePoint3d>& points, int& m, int& n);

double triangleArea(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c);
// The polygon's area, ge::polygonArea without its sign; 0 below three
// points.
double polygonArea(const AcArray<AcGePoint2d>& points);
double polygonArea(const AcArray<AcGePoint3d>& points);

} // namespace Tarvel

#pragma GCC visibility pop
