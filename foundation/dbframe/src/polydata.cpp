#include "dbframe/polydata.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbpolyface.h"
#include "db/dbpolymesh.h"
#include "dbframe/messages.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <algorithm>
#include <cmath>

namespace Tarvel {
namespace {

struct Vertex2d {
    AcGePoint3d position;
    int type = 0;
    double bulge = 0, startWidth = 0, endWidth = 0;
};

// The vertices of a 2-D polyline that are not spline control vertices.
AcArray<Vertex2d> Vertices(const AcDb2dPolyline* pline, bool world) {
    AcArray<Vertex2d> out;
    AcDbObjectIterator* it = pline ? pline->vertexIterator() : nullptr;
    for (; it && !it->done(); it->step()) {
        AcDb2dVertex* v = nullptr;
        if (acdbOpenObject(v, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        if (v->vertexType() != AcDb::k2dSplineCtlVertex)
            out.append({world ? pline->vertexPosition(*v) : v->position(), static_cast<int>(v->vertexType()),
                        v->bulge(), v->startWidth(), v->endWidth()});
        v->close();
    }
    delete it;
    return out;
}

} // namespace

bool polylineHasWidth(const AcDbPolyline* pline) {
    for (unsigned i = 0; pline && i < pline->numVerts(); ++i) {
        double s = 0, e = 0;
        pline->getWidthsAt(i, s, e);
        if (s > 0 || e > 0) return true;
    }
    return false;
}

bool polylineHasWidth(const AcDb2dPolyline* pline) {
    const AcArray<Vertex2d> vertices = Vertices(pline, false);
    for (int i = 0; i < vertices.length(); ++i)
        if (vertices[i].startWidth != 0 || vertices[i].endWidth != 0) return true;
    return false;
}

int polylineSegmentCount(const AcDbPolyline* pline) {
    if (!pline || pline->numVerts() == 0) return 0;
    const int n = static_cast<int>(pline->numVerts());
    return pline->isClosed() ? n : n - 1;
}

bool polylineHasDegenerateSegment(const AcDbPolyline* pline) {
    const int segments = polylineSegmentCount(pline);
    for (int i = 0; i < segments; ++i) {
        const AcDbPolyline::SegType type = pline->segType(static_cast<unsigned>(i));
        if (type == AcDbPolyline::kCoincident || type == AcDbPolyline::kPoint || type == AcDbPolyline::kEmpty)
            return true;
    }
    return false;
}

void get2dPolylineVertices(const AcDb2dPolyline* pline, AcArray<AcGePoint3d>& points, AcArray<double>& bulges,
                           bool world) {
    const AcArray<Vertex2d> vertices = Vertices(pline, world);
    for (int i = 0; i < vertices.length(); ++i) {
        points.append(vertices[i].position);
        bulges.append(vertices[i].bulge);
    }
    if (pline && pline->isClosed() && vertices.length() > 0) {
        points.append(vertices[0].position);
        bulges.append(0.0);
    }
}

void get2dPolylineVertexData(const AcDb2dPolyline* pline, AcArray<AcGePoint3d>& points, AcArray<int>& types,
                             AcArray<double>& bulges, AcArray<double>& startWidths,
                             AcArray<double>& endWidths, bool& hasWidth) {
    hasWidth = false;
    const AcArray<Vertex2d> vertices = Vertices(pline, true);
    for (int i = 0; i < vertices.length(); ++i) {
        const Vertex2d& v = vertices[i];
        points.append(v.position);
        types.append(v.type);
        bulges.append(v.bulge);
        startWidths.append(v.startWidth);
        endWidths.append(v.endWidth);
        if (v.startWidth != 0 || v.endWidth != 0) hasWidth = true;
    }
    if (pline && pline->isClosed() && vertices.length() > 0) {
        points.append(vertices[0].position);
        types.append(vertices[0].type);
        bulges.append(0.0);
        startWidths.append(vertices[0].startWidth);
        endWidths.append(vertices[0].endWidth);
    }
}

void get3dPolylineVertices(const AcDb3dPolyline* pline, AcArray<AcGePoint3d>& points) {
    AcDbObjectIterator* it = pline ? pline->vertexIterator() : nullptr;
    if (!it) return;
    int first = -1;
    for (; !it->done(); it->step()) {
        AcDb3dPolylineVertex* v = nullptr;
        if (acdbOpenObject(v, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        if (v->vertexType() != AcDb::k3dControlVertex) {
            if (first < 0) first = points.length();
            points.append(v->position());
        }
        v->close();
    }
    delete it;
    if (pline->isClosed() && first >= 0) points.append(AcGePoint3d(points[first]));
}

void getPolyFaceMeshData(const AcDbPolyFaceMesh* mesh, AcDbObjectIdArray& faces,
                         AcArray<AcGePoint3d>& vertices) {
    AcDbObjectIterator* it = mesh ? mesh->vertexIterator() : nullptr;
    for (; it && !it->done(); it->step()) {
        AcDbObject* obj = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(obj, it->objectId(), AcDb::kForRead);
        if (es != Acad::eOk) {
            printAcadError(es);
            continue;
        }
        if (const AcDbPolyFaceMeshVertex* v = AcDbPolyFaceMeshVertex::cast(obj))
            vertices.append(v->position());
        else if (AcDbFaceRecord::cast(obj))
            faces.append(obj->objectId());
        obj->close();
    }
    delete it;
}

bool getPolygonMeshVertices(const AcDbPolygonMesh* mesh, AcArray<AcGePoint3d>& points, int& m, int& n) {
    if (!mesh) return false;
    const bool smooth = mesh->polyMeshType() != AcDb::kSimpleMesh;
    int rows = smooth ? mesh->mSurfaceDensity() : mesh->mSize();
    int columns = smooth ? mesh->nSurfaceDensity() : mesh->nSize();
    const bool closedM = mesh->isMClosed(), closedN = mesh->isNClosed();
    const int base = points.length();
    int rowStart = base, inRow = 0;
    AcDbObjectIterator* it = mesh->vertexIterator();
    for (; it && !it->done(); it->step()) {
        AcDbPolygonMeshVertex* vertex = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(vertex, it->objectId(), AcDb::kForRead);
        if (es != Acad::eOk) {
            printAcadError(es);
            delete it;
            return false;
        }
        points.append(vertex->position());
        vertex->close();
        if (++inRow < columns) continue;
        if (closedN) points.append(points[rowStart]);
        inRow = 0;
        rowStart = points.length();
    }
    delete it;
    if (closedN) ++columns;
    if (closedM) {
        ++rows;
        const int end = std::min(base + columns, points.length());
        for (int i = base; i < end; ++i)
            points.append(points[i]);
    }
    m = rows;
    n = columns;
    return true;
}

double triangleArea(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

double polygonArea(const AcArray<AcGePoint2d>& points) {
    return std::abs(ge::polygonArea(points));
}

double polygonArea(const AcArray<AcGePoint3d>& points) {
    return std::abs(ge::polygonArea(points));
}

} // namespace Tarvel
