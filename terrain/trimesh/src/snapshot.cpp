// Snapshot of a mesh, its stream form, and the rebuild of a mesh from it.
#include "tinimp.h"

#include "predicates.h"
#include "trimesh/trace.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace trimesh {

namespace {

void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}
void PutI32(std::vector<std::uint8_t>& b, int v) {
    PutU32(b, std::uint32_t(v));
}
void PutF64(std::vector<std::uint8_t>& b, double d) {
    std::uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

class Reader {
public:
    Reader(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(d_[at_ + std::size_t(i)]) << (8 * i);
        at_ += 4;
        return v;
    }
    int I32() { return int(U32()); }
    double F64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= std::uint64_t(d_[at_ + std::size_t(i)]) << (8 * i);
        at_ += 8;
        double d;
        std::memcpy(&d, &v, 8);
        return d;
    }

private:
    const std::uint8_t* d_;
    std::size_t n_;
    std::size_t at_ = 0;
};

} // namespace

std::vector<std::uint8_t> WriteSnapshot(const Snapshot& s) {
    std::vector<std::uint8_t> b;
    std::size_t P = std::size_t(s.PointCount()), T = std::size_t(s.TriangleCount()),
                S = std::size_t(s.SegmentCount());
    b.reserve(76 + 24 * P + 16 * T + 12 * S);
    PutU32(b, 3);
    PutI32(b, s.property);
    for (double v : s.bounding)
        PutF64(b, v);
    PutI32(b, int(P));
    PutI32(b, int(T));
    PutI32(b, int(S));
    PutI32(b, s.hullTriangle);
    PutI32(b, s.hullOrientation);
    for (double v : s.points)
        PutF64(b, v);
    for (int v : s.corners)
        PutI32(b, v);
    for (int v : s.states)
        PutI32(b, v);
    for (int v : s.segments)
        PutI32(b, v);
    for (int v : s.marks)
        PutI32(b, v);
    return b;
}

bool ReadSnapshot(const std::uint8_t* data, std::size_t size, Snapshot& out) {
    if (!data || size < 4) return false;
    Reader r(data, size);
    Snapshot s;
    std::uint32_t version = r.U32();
    if (version < 1 || version > 3) return false;
    std::size_t head = 4 + (version >= 3 ? 4 : 0) + (version >= 2 ? 48 : 0) + 20;
    if (size < head) return false;
    s.version = int(version);
    if (version >= 3) s.property = r.I32();
    if (version >= 2)
        for (double& v : s.bounding)
            v = r.F64();
    int P = r.I32(), T = r.I32(), S = r.I32();
    s.hullTriangle = r.I32();
    s.hullOrientation = r.I32();
    if (P < 0 || T < 0 || S < 0) return false;
    std::uint64_t need =
        head + 24ull * std::uint64_t(P) + 16ull * std::uint64_t(T) + 12ull * std::uint64_t(S);
    if (need > size) return false;
    s.points.resize(3 * std::size_t(P));
    for (double& v : s.points)
        v = r.F64();
    s.corners.resize(3 * std::size_t(T));
    for (int& v : s.corners)
        v = r.I32();
    s.states.resize(std::size_t(T));
    for (int& v : s.states)
        v = r.I32();
    s.segments.resize(2 * std::size_t(S));
    for (int& v : s.segments)
        v = r.I32();
    s.marks.resize(std::size_t(S));
    for (int& v : s.marks)
        v = r.I32();
    out = std::move(s);
    return true;
}

void CTinImp::TakeSnapshot(Snapshot& out) {
    Snapshot s;
    s.property = property;
    for (int i = 0; i < 3; ++i) {
        s.bounding[2 * i] = mesh.bounding[i].x;
        s.bounding[2 * i + 1] = mesh.bounding[i].y;
        mesh.bounding[i].number = i;
    }
    int n = 3;
    s.points.reserve(3 * mesh.vertices.Live());
    s.corners.reserve(3 * mesh.triangles.Live());
    s.states.reserve(mesh.triangles.Live());
    {
        Pool<Vertex>::Cursor c(mesh.vertices);
        while (Vertex* v = c.Next()) {
            if (v->type == kDeadVertex || v->type == kUndeadVertex) {
                v->number = -1;
                continue;
            }
            v->number = n++;
            s.points.insert(s.points.end(), {v->x, v->y, v->z});
        }
    }
    OTri hull = mesh.HullStart();
    int index = 0;
    {
        Pool<Triangle>::Cursor c(mesh.triangles);
        while (Triangle* t = c.Next()) {
            if (Mesh::IsDead(t)) continue;
            for (int k : {1, 2, 0}) {
                if (!t->v[k] || t->v[k]->number < 0) ThrowKernelError();
                s.corners.push_back(t->v[k]->number);
            }
            s.states.push_back(int(t->attr));
            if (t == hull.t) {
                s.hullTriangle = index;
                s.hullOrientation = hull.o;
            }
            ++index;
        }
    }
    {
        Pool<Subseg>::Cursor c(mesh.subsegs);
        while (Subseg* g = c.Next()) {
            if (Mesh::IsDead(g)) continue;
            if (!g->v[0] || !g->v[1] || g->v[0]->number < 0 || g->v[1]->number < 0) ThrowKernelError();
            s.segments.push_back(g->v[0]->number);
            s.segments.push_back(g->v[1]->number);
            s.marks.push_back(g->mark);
        }
    }
    out = std::move(s);
}

std::vector<std::uint8_t> CTinImp::SaveToBuffer() {
    Snapshot s;
    TakeSnapshot(s);
    return WriteSnapshot(s);
}

bool CTinImp::RebuildFrom(const Snapshot& s, Mesh* recycle) {
    const int P = s.PointCount(), T = s.TriangleCount(), S = s.SegmentCount();
    const int nv = P + 3;
    // ---- check everything before anything changes
    if (s.hullTriangle < -1 || s.hullTriangle >= T) return false;
    if (s.hullTriangle >= 0 ? (s.hullOrientation < 0 || s.hullOrientation > 2) : s.hullOrientation != -1)
        return false;
    if (T == 0 && P > 0) return false;
    for (int i = 0; i < T; ++i) {
        const int* c = &s.corners[3 * std::size_t(i)];
        for (int k = 0; k < 3; ++k)
            if (c[k] < 0 || c[k] >= nv) return false;
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return false;
        if (s.states[std::size_t(i)] != 0 && s.states[std::size_t(i)] != -1) return false;
    }
    // The directed edges grouped by origin (a counting sort): no directed
    // edge may appear twice, which also keeps every edge to at most two
    // triangles, and those in opposite directions.
    struct Directed {
        int dest, tri, k;
    };
    // (the edge table is large, 36 bytes a triangle, and written scattered)
    std::vector<std::size_t, LargeAllocator<std::size_t>> first(std::size_t(nv) + 1, 0);
    auto cornersOf = [&](int i, int slot[3]) {
        const int* c = &s.corners[3 * std::size_t(i)];
        // corner slots v[0], v[1], v[2] = apex, origin, destination of orientation 0
        slot[0] = c[2];
        slot[1] = c[0];
        slot[2] = c[1];
    };
    for (int i = 0; i < T; ++i) {
        int slot[3];
        cornersOf(i, slot);
        for (int k = 0; k < 3; ++k)
            ++first[std::size_t(slot[kPlus1[k]]) + 1];
    }
    for (std::size_t v = 0; v < std::size_t(nv); ++v)
        first[v + 1] += first[v];
    std::vector<Directed, LargeAllocator<Directed>> edges(3 * std::size_t(T));
    {
        std::vector<std::size_t> fill(first.begin(), first.end() - 1);
        for (int i = 0; i < T; ++i) {
            int slot[3];
            cornersOf(i, slot);
            for (int k = 0; k < 3; ++k)
                edges[fill[std::size_t(slot[kPlus1[k]])]++] = {slot[kMinus1[k]], i, k};
        }
    }
    // each origin's edges sorted by destination: duplicates are neighbours,
    // and look-ups are binary searches (no quadratic cost on a high degree)
    // (no triangles, no edges: nothing to sort, and no edge a segment could lie on)
    if (T == 0 && S > 0) return false;
    auto byDest = [](const Directed& x, const Directed& y) { return x.dest < y.dest; };
    for (int a = 0; T > 0 && a < nv; ++a) {
        auto lo = edges.begin() + std::ptrdiff_t(first[std::size_t(a)]);
        auto hi = edges.begin() + std::ptrdiff_t(first[std::size_t(a) + 1]);
        if (hi - lo > 1) std::sort(lo, hi, byDest);
        for (auto it = lo; it + 1 < hi; ++it)
            if (it->dest == (it + 1)->dest) return false;
    }
    auto findDirected = [&](int a, int b) -> const Directed* {
        auto lo = edges.begin() + std::ptrdiff_t(first[std::size_t(a)]);
        auto hi = edges.begin() + std::ptrdiff_t(first[std::size_t(a) + 1]);
        auto it = std::lower_bound(lo, hi, Directed{b, 0, 0}, byDest);
        return it != hi && it->dest == b ? &*it : nullptr;
    };
    for (int j = 0; j < S; ++j) {
        int a = s.segments[2 * std::size_t(j)], b = s.segments[2 * std::size_t(j) + 1];
        if (a < 0 || a >= nv || b < 0 || b >= nv || a == b) return false;
        if (!findDirected(a, b) && !findDirected(b, a)) return false;
    }
    // triangles must be counter-clockwise
    double bnd[6];
    std::copy(std::begin(s.bounding), std::end(s.bounding), bnd);
    if (s.version < 2 && P > 0) {
        double x0 = s.points[0], x1 = x0, y0 = s.points[1], y1 = y0;
        for (int i = 1; i < P; ++i) {
            x0 = std::min(x0, s.points[3 * std::size_t(i)]);
            x1 = std::max(x1, s.points[3 * std::size_t(i)]);
            y0 = std::min(y0, s.points[3 * std::size_t(i) + 1]);
            y1 = std::max(y1, s.points[3 * std::size_t(i) + 1]);
        }
        double w = std::max(x1 - x0, y1 - y0);
        if (w == 0) w = 1;
        double b[6] = {x0 - 50 * w, y0 - 40 * w, x1 + 50 * w, y0 - 40 * w, (x0 + x1) * 0.5, y1 + 60 * w};
        std::copy(b, b + 6, bnd);
    }
    // Every number finite, every point strictly inside a counter-clockwise
    // bounding triangle: the walks through the mesh rely on both (a step
    // from a non-finite point never arrives anywhere).
    for (double v : bnd)
        if (!std::isfinite(v)) return false;
    for (double v : s.points)
        if (!std::isfinite(v)) return false;
    if (P > 0 && !(Orient2d(&bnd[0], &bnd[2], &bnd[4]) > 0)) return false;
    for (int i = 0; i < P; ++i) {
        const double* p = &s.points[3 * std::size_t(i)];
        if (!(Orient2d(&bnd[0], &bnd[2], p) > 0 && Orient2d(&bnd[2], &bnd[4], p) > 0 &&
              Orient2d(&bnd[4], &bnd[0], p) > 0))
            return false;
    }
    // Triangles turn counter-clockwise and have an area: a flat triangle
    // fails the mesh's own check.
    auto xy = [&](int n) { return n < 3 ? &bnd[2 * n] : &s.points[3 * std::size_t(n - 3)]; };
    for (int i = 0; i < T; ++i) {
        const int* c = &s.corners[3 * std::size_t(i)];
        if (!(Orient2d(xy(c[0]), xy(c[1]), xy(c[2])) > 0)) return false;
    }

    // ---- build
    Touch();
    if (recycle && recycle != &mesh) mesh.TradeStorage(*recycle);
    mesh.Reset();
    property = s.property;
    if (P == 0) {
        UpdateElevationRange();
        return true;
    }
    std::vector<P3> pts(static_cast<std::size_t>(P));
    for (int i = 0; i < P; ++i)
        pts[std::size_t(i)] = {s.points[3 * std::size_t(i)], s.points[3 * std::size_t(i) + 1],
                               s.points[3 * std::size_t(i) + 2]};
    std::vector<Vertex*> verts(static_cast<std::size_t>(P));
    mesh.vertices.Reserve(std::size_t(P));
    AddVertices(P, pts.data(), verts.data());
    for (int i = 0; i < 3; ++i) {
        mesh.bounding[i].x = bnd[2 * i];
        mesh.bounding[i].y = bnd[2 * i + 1];
    }
    auto vertexOf = [&](int n) { return n < 3 ? &mesh.bounding[n] : verts[std::size_t(n - 3)]; };
    mesh.triangles.Restart();
    mesh.triangles.Reserve(std::size_t(T));
    mesh.subsegs.Reserve(std::size_t(S));
    std::vector<Triangle*> tris(static_cast<std::size_t>(T));
    for (int i = 0; i < T; ++i) {
        OTri t = mesh.NewTriangle();
        const int* c = &s.corners[3 * std::size_t(i)];
        t.t->v[1] = vertexOf(c[0]);
        t.t->v[2] = vertexOf(c[1]);
        t.t->v[0] = vertexOf(c[2]);
        t.t->attr = double(s.states[std::size_t(i)]);
        tris[std::size_t(i)] = t.t;
    }
    for (int a = 0; a < nv; ++a)
        for (std::size_t e = first[std::size_t(a)]; e < first[std::size_t(a) + 1]; ++e) {
            const Directed& d = edges[e];
            if (d.dest < a) continue; // each pair once
            if (const Directed* r = findDirected(d.dest, a)) {
                OTri x{tris[std::size_t(d.tri)], d.k}, y{tris[std::size_t(r->tri)], r->k};
                x.t->nb[x.o] = Mesh::Enc(y);
                y.t->nb[y.o] = Mesh::Enc(x);
            }
        }
    for (int j = 0; j < S; ++j) {
        int a = s.segments[2 * std::size_t(j)], b = s.segments[2 * std::size_t(j) + 1];
        OSub g = mesh.NewSubseg();
        g.s->v[0] = g.s->seg[0] = vertexOf(a);
        g.s->v[1] = g.s->seg[1] = vertexOf(b);
        g.s->mark = s.marks[std::size_t(j)];
        // seen from a triangle, a piece runs from the triangle's destination
        // to its origin
        if (const Directed* e = findDirected(b, a)) Mesh::Tsbond({tris[std::size_t(e->tri)], e->k}, g);
        if (const Directed* e = findDirected(a, b))
            Mesh::Tsbond({tris[std::size_t(e->tri)], e->k}, Mesh::Ssym(g));
    }
    if (s.hullTriangle >= 0) {
        OTri h{tris[std::size_t(s.hullTriangle)], s.hullOrientation};
        mesh.dummytri()->nb[0] = Mesh::Enc(h);
    }
    mesh.RepairHullLink();
    mesh.hullsize = 0;
    mesh.edges = int((3 * T + mesh.hullsize) / 2);
    UpdateElevationRange();
    return true;
}

} // namespace trimesh
