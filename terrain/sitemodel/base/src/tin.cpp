// The land model's terrain over the kernel's CTin.
#include "sitemodel/base/tin.h"

#include "mfc/exceptions.h"

#include <algorithm>
#include <vector>

Tin::Tin() {
    SetTolerance(kTolerance);
}

Tin::~Tin() = default;

// The base name comes without its extension: "base" loads base.tin from the folder. A null
// argument or an empty name gives 0 before the kernel is asked.
int Tin::LoadFiles(const wchar_t* folder, const wchar_t* baseName) {
    if (folder == nullptr || baseName == nullptr || *baseName == 0) return 0;
    const CString file = CString(baseName) + L".tin";
    return Load(folder, file) != 0 ? 1 : 0;
}

int Tin::TestState() {
    return GetPointCount() > 0 ? 1 : 0;
}

// The two points go in as a break line of their own, at their own elevations.
int Tin::InsertSegment(AcGePoint3d from, AcGePoint3d to, CTerrainPoint& vertex, CTinErrorReporter* reporter) {
    AcGePoint3dArray points;
    points.append(from);
    points.append(to);
    return InsertBreakline(points, vertex, reporter) != 0 ? 1 : 0;
}

int Tin::AddBoundary(const AcGePoint3dArray& ring, int inside, int insert, int, CTinErrorReporter*) {
    // Triangles on the acted side are removed; vertices stay.
    return SetInnerBoundary(ring, 0, insert, inside, 0, 0) != 0 ? 1 : 0;
}

// Inserts the segment by the coordinates of the two vertices, then searches the triangles for the
// resulting edge. The answer is 0, with `edge` untouched, when no single edge joins them, for
// instance because a vertex between them splits the line; the break line is in the terrain even
// then.
int Tin::InsertConstraint(const CTerrainPoint& from, const CTerrainPoint& to, TinEdge& edge,
                          CTinErrorReporter* reporter, int) {
    if (from.GetRecord() == nullptr || to.GetRecord() == nullptr) return 0;
    CTerrainPoint vertex;
    if (InsertSegment(from.GetPoint(), to.GetPoint(), vertex, reporter) == 0) return 0;
    // The edge from the first vertex that ends at the second.
    CTinTriangleIterator triangles;
    GetTriangles(triangles, 0);
    CTinTriangle triangle;
    while (triangles.GetNext(triangle)) {
        TinEdge edges[3];
        triangle.GetEdges(edges[0], edges[1], edges[2]);
        for (const TinEdge& e : edges) {
            CTerrainPoint origin, destination;
            e.GetOrigin(origin);
            e.GetDestination(destination);
            // Direction counts: the edge running from `to` back to `from` is not accepted.
            if (origin == from && destination == to) {
                edge = e;
                return 1;
            }
        }
    }
    return 0;
}

// The kernel closes a full fan with its first neighbour again: each
// neighbour is given once.
int Tin::CirculateVertex(const CTerrainPoint& vertex, TinVertexCirculator& out) {
    CTerrainPoint at = vertex;
    CTerrainPointIterator all;
    if (GetNeighbourPoints(at, all) == 0) return 0;
    // A vector searched in line rather than a set, because the order around the vertex must
    // survive: A B C D A becomes A B C D.
    std::vector<void*> once;
    CTerrainPoint next;
    while (all.NextPoint(next))
        if (std::find(once.begin(), once.end(), next.GetRecord()) == once.end()) once.push_back(next.GetRecord());
    out.m_points.SetList(std::move(once));
    return 1;
}

int Tin::CopyFrom(Tin& target, const Tin& source) {
    try {
        // Qualified, since the static CopyFrom here hides the kernel's method of that name. The
        // tolerance is set afterwards so that the target ends with kTolerance whatever the source
        // used.
        target.CTin::CopyFrom(source);
        target.SetTolerance(kTolerance);
        return 1;
    } catch (CException* e) {
        // MFC exceptions are thrown as pointers, and whoever catches one without rethrowing must
        // delete it. The caller sees only the 0.
        e->Delete();
        return 0;
    }
}

int Tin::PasteFrom(Tin& target, const Tin& source) {
    try {
        return target.CTin::PasteFrom(source, false) != 0 ? 1 : 0;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

// The order matters: the result is the first surface less the second. With 101.5 on the first and
// 90 on the second it is 11.5.
int Tin::Combine(Tin& target, const Tin& first, const Tin& second) {
    try {
        return target.Composite(&first, &second) != 0 ? 1 : 0;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}
