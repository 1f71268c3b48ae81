/*
 * Gives callers light handles to mesh records and iterators that fill such handles. A handle holds
 * an untyped record pointer, for triangles and edges also an orientation from 0 to 2, and asks
 * Mesh for corners and neighbours on demand. Point and triangle iterators run either over a list
 * given to them or over the mesh pools of a terrain, while the others run over lists only. Methods
 * returning int give 1 when they filled their output and 0 when there was nothing to give, leaving
 * the output as it was.
 */
#include "trimesh/tinhandles.h"

#include "tinimp.h"

#include <cmath>

using trimesh::Mesh;
using trimesh::OTri;
using trimesh::Triangle;
using trimesh::Vertex;

namespace {

// Handles store records as void*, so these casts are right only if a handle was set from the
// matching kind of record.
inline Vertex* V(void* p) {
    return static_cast<Vertex*>(p);
}
inline Triangle* T(void* p) {
    return static_cast<Triangle*>(p);
}

} // namespace

// ---------------------------------------------------------------- handles

AcGePoint3d CTerrainPoint::GetPoint() const {
    // Coordinates are read from the vertex at each call, so a later elevation shift shows through.
    // The handle must have a record, as there is no test for null.
    return {V(m_vertex)->x, V(m_vertex)->y, V(m_vertex)->z};
}
double CTerrainPoint::GetX() const {
    return V(m_vertex)->x;
}
double CTerrainPoint::GetY() const {
    return V(m_vertex)->y;
}
double CTerrainPoint::GetZ() const {
    return V(m_vertex)->z;
}

void CTinEdge::GetOrigin(CTerrainPoint& out) const {
    out.SetRecord(Mesh::Org({T(m_triangle), m_orientation}));
}
void CTinEdge::GetDestination(CTerrainPoint& out) const {
    out.SetRecord(Mesh::Dest({T(m_triangle), m_orientation}));
}

void CTinTriangle::GetVertices(CTerrainPoint& a, CTerrainPoint& b, CTerrainPoint& c) const {
    // A negative orientation stands for no particular edge and is read as 0. Otherwise the corners
    // start at the origin of the oriented edge.
    OTri t{T(m_triangle), m_orientation < 0 ? 0 : m_orientation};
    a.SetRecord(Mesh::Org(t));
    b.SetRecord(Mesh::Dest(t));
    c.SetRecord(Mesh::Apex(t));
}

// The edges are numbered by the record and ignore the orientation, so with orientation 1 the first
// edge here is not the one from the first to the second corner of GetVertices.
void CTinTriangle::GetEdges(CTinEdge& e0, CTinEdge& e1, CTinEdge& e2) const {
    e0.Set(m_triangle, 0);
    e1.Set(m_triangle, 1);
    e2.Set(m_triangle, 2);
}

// The neighbours lie across the previous, the own and the next edge, in that order. The second
// handle is turned on by two places, so an orientation of 1 becomes 0. The flag is set to 1
// without reading the neighbour's attr.
void CTinTriangle::GetNeighbours(CTinTriangle& first, CTinTriangle& second, CTinTriangle& third) const {
    int o = m_orientation < 0 ? 0 : m_orientation;
    OTri t{T(m_triangle), o};
    OTri a = Mesh::Sym(Mesh::Lprev(t));
    OTri b = Mesh::Sym(t);
    OTri c = Mesh::Sym(Mesh::Lnext(t));
    first.Set(a.t, a.o, 1);
    second.Set(b.t, (b.o + 2) % 3, 1);
    third.Set(c.t, c.o, 1);
}

// m_kind tells what was located: 1 an edge, 2 a vertex, 0 neither.
int CTinLocation::GetEdge(CTinEdge& out) const {
    if (m_kind != 1) return 0;
    out.Set(m_triangle, m_orientation);
    return 1;
}

int CTinLocation::GetVertex(CTerrainPoint& out) const {
    if (m_kind != 2) return 0;
    out.SetRecord(m_vertex);
    return 1;
}

void CTinLocation::GetTriangle(CTinTriangle& out) const {
    out.Set(m_triangle, m_orientation, 1);
}
// The three coordinate getters read the stored vertex. For an edge or a triangle set through
// SetFrom that is normally the origin of the oriented triangle, not the point that was searched
// for.
double CTinLocation::GetX() const {
    return V(m_vertex)->x;
}
double CTinLocation::GetY() const {
    return V(m_vertex)->y;
}
double CTinLocation::GetZ() const {
    return V(m_vertex)->z;
}

// An edge takes precedence over a vertex when both are given. An edge also replaces the triangle
// and orientation taken from `t`.
void CTinLocation::SetFrom(const CTinTriangle& t, CTinEdge* e, CTerrainPoint* v, AcGePoint3d) {
    m_triangle = t.GetRecord();
    m_orientation = t.GetOrientation();
    if (e) {
        m_kind = 1;
        m_triangle = e->GetRecord();
        m_orientation = e->GetOrientation();
    } else if (v) {
        m_kind = 2;
        m_vertex = v->GetRecord();
        // Turns the triangle until its origin is the vertex. If the vertex is no corner of it,
        // three turns lead back to the starting orientation.
        for (int i = 0; i < 3 && m_triangle; ++i) {
            if (Mesh::Org({T(m_triangle), m_orientation < 0 ? 0 : m_orientation}) == m_vertex) break;
            m_orientation = ((m_orientation < 0 ? 0 : m_orientation) + 1) % 3;
        }
    } else {
        m_kind = 0;
    }
    // Gives the coordinate getters a record to read. With a null triangle or a negative
    // orientation m_vertex keeps its former value.
    if (m_triangle && m_orientation >= 0 && !v) m_vertex = Mesh::Org({T(m_triangle), m_orientation});
}

// ---------------------------------------------------------------- iterators

void CTerrainPointIterator::SetList(std::vector<void*> vertices) {
    m_list = std::move(vertices);
    m_cursor = 0;
    // A null m_walk is what selects list mode in Current and NextPoint.
    m_walk = nullptr;
    m_current = nullptr;
    m_position = 0;
}

// Keeps the address of the caller's terrain pointer and follows it at each step, so that pointer
// variable must outlive the iterator.
void CTerrainPointIterator::SetWalk(trimesh::CTinImp* const* terrain) {
    m_list.clear();
    m_cursor = 0;
    m_walk = terrain;
    m_current = nullptr;
    m_position = 0;
}

int CTerrainPointIterator::Reset() {
    m_cursor = 0;
    m_current = nullptr;
    m_position = 0;
    return 1;
}

// The two modes differ: on a walk this is the point NextPoint gave last, and nothing before the
// first step; on a list it is the point NextPoint will give next.
int CTerrainPointIterator::Current(CTerrainPoint& out) const {
    if (m_walk) {
        if (!m_current) return 0;
        out.SetRecord(m_current);
        return 1;
    }
    if (m_cursor >= m_list.size()) return 0;
    out.SetRecord(m_list[m_cursor]);
    return 1;
}

int CTerrainPointIterator::NextPoint(CTerrainPoint& out) {
    if (m_walk) {
        auto& pool = (*m_walk)->mesh.vertices;
        while (m_position < pool.Handed()) {
            Vertex* v = pool.ItemAt(m_position++);
            // Deleted vertices keep their place in the pool and have to be passed over.
            if (v->type != trimesh::kDeadVertex) {
                m_current = v;
                out.SetRecord(v);
                return 1;
            }
        }
        // Clears the current point, so Current also gives 0 once the walk has ended.
        m_current = nullptr;
        return 0;
    }
    if (m_cursor >= m_list.size()) return 0;
    out.SetRecord(m_list[m_cursor++]);
    return 1;
}

void CTinEdgeIterator::SetList(std::vector<Item> edges) {
    m_list = std::move(edges);
    m_cursor = 0;
}
int CTinEdgeIterator::Reset() {
    m_cursor = 0;
    return 1;
}
int CTinEdgeIterator::Current(CTinEdge& out) const {
    if (m_cursor >= m_list.size()) return 0;
    out.Set(m_list[m_cursor].triangle, m_list[m_cursor].orientation);
    return 1;
}
// The cursor moves on after the read, so Current then gives the edge of the following step.
int CTinEdgeIterator::NextEdge(CTinEdge& out) {
    if (m_cursor >= m_list.size()) return 0;
    out.Set(m_list[m_cursor].triangle, m_list[m_cursor].orientation);
    ++m_cursor;
    return 1;
}

void CTinTriangleIterator::SetList(std::vector<Item> triangles) {
    m_list = std::move(triangles);
    m_cursor = 0;
    m_walk = nullptr;
    m_current = nullptr;
    m_position = 0;
}
// With liveOnly set, GetNext also skips triangles whose attr is not zero; without it they are
// returned with flag 0. Dead records are skipped in both cases.
void CTinTriangleIterator::SetWalk(trimesh::CTinImp* const* terrain, int liveOnly) {
    m_list.clear();
    m_cursor = 0;
    m_walk = terrain;
    m_liveOnly = liveOnly;
    m_current = nullptr;
    m_position = 0;
}
int CTinTriangleIterator::Reset() {
    m_cursor = 0;
    m_current = nullptr;
    m_position = 0;
    return 1;
}
int CTinTriangleIterator::Current(CTinTriangle& out) const {
    if (m_walk) {
        if (!m_current) return 0;
        // The flag is worked out from attr at this moment, so it can differ from the one GetNext
        // gave.
        out.Set(m_current, 0, T(m_current)->attr == 0.0 ? 1 : 0);
        return 1;
    }
    if (m_cursor >= m_list.size()) return 0;
    const Item& i = m_list[m_cursor];
    out.Set(i.triangle, i.orientation, i.flag);
    return 1;
}
int CTinTriangleIterator::GetNext(CTinTriangle& out) {
    if (m_walk) {
        auto& pool = (*m_walk)->mesh.triangles;
        while (m_position < pool.Handed()) {
            Triangle* t = pool.ItemAt(m_position++);
            if (Mesh::IsDead(t) || (m_liveOnly && t->attr != 0.0)) continue;
            m_current = t;
            out.Set(t, 0, t->attr == 0.0 ? 1 : 0);
            return 1;
        }
        m_current = nullptr;
        return 0;
    }
    if (m_cursor >= m_list.size()) return 0;
    const Item& i = m_list[m_cursor++];
    out.Set(i.triangle, i.orientation, i.flag);
    return 1;
}

void CTinLocationIterator::SetList(std::vector<Item> items) {
    m_list = std::move(items);
    m_cursor = 0;
}
int CTinLocationIterator::Reset() {
    m_cursor = 0;
    return 1;
}
int CTinLocationIterator::Current(CTinLocation& out) const {
    if (m_cursor >= m_list.size()) return 0;
    const Item& i = m_list[m_cursor];
    // The vertex is not part of the list item but looked up as the origin of the oriented
    // triangle, so each item needs a valid triangle and an orientation from 0 to 2.
    out.Set(i.triangle, i.orientation, Mesh::Org({T(i.triangle), i.orientation}), i.kind);
    return 1;
}
int CTinLocationIterator::Next(CTinLocation& out) {
    if (!Current(out)) return 0;
    ++m_cursor;
    return 1;
}

// ---------------------------------------------------------------- polylines

int CSetOfPolylinesIterator::Reset() {
    // The position is before the first polyline, so NextPolyline has to be called before points
    // can be read.
    m_polyline = -1;
    m_point = 0;
    return 1;
}
int CSetOfPolylinesIterator::ResetPolyline() {
    m_point = 0;
    return 1;
}
int CSetOfPolylinesIterator::NextPolyline() {
    // At the last polyline the position stays where it is.
    if (m_polyline + 1 >= int(m_polylines.size())) return 0;
    ++m_polyline;
    m_point = 0;
    return 1;
}
int CSetOfPolylinesIterator::Current(AcGePoint3d& out) const {
    if (m_polyline < 0 || m_polyline >= int(m_polylines.size())) return 0;
    const AcGePoint3dArray& pl = m_polylines[std::size_t(m_polyline)];
    if (m_point >= pl.length()) return 0;
    out = pl[m_point];
    return 1;
}
// Stops at the end of the current polyline; it does not run on into the next one.
int CSetOfPolylinesIterator::NextPoint(AcGePoint3d& out) {
    if (!Current(out)) return 0;
    ++m_point;
    return 1;
}
void CSetOfPolylinesIterator::Clear() {
    m_polylines.clear();
    m_polyline = -1;
    m_point = 0;
}
// A point within `tol` of the last one in plan replaces it, whatever its z, so close points do not
// pile up. With tol = 0.01, x = 5.004 after x = 5 leaves only 5.004.
void CSetOfPolylinesIterator::AddPoint(const AcGePoint3d& p, double tol) {
    if (m_polylines.empty()) StartPolyline();
    AcGePoint3dArray& last = m_polylines.back();
    if (!last.isEmpty()) {
        const AcGePoint3d& q = last.last();
        if (std::hypot(q.x - p.x, q.y - p.y) <= tol) {
            last.last() = p;
            return;
        }
    }
    last.append(p);
}
void CSetOfPolylinesIterator::StartPolyline() {
    // A polyline with fewer than two points is dropped when the next one starts, so the last one
    // added can still be that short.
    if (!m_polylines.empty() && m_polylines.back().length() < 2) m_polylines.pop_back();
    m_polylines.emplace_back(256, 5120);
}
void CSetOfPolylinesIterator::StartPolyline(const AcGePoint3dArray& points) {
    if (!m_polylines.empty() && m_polylines.back().length() < 2) m_polylines.pop_back();
    m_polylines.push_back(points);
}
