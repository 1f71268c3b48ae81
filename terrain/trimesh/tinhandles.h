// Handles on the vertices, edges, triangles and located positions of a
// terrain, the iterators that walk them, and the set of polylines in which the
// terrain returns boundaries and contours.
//
// Handles refer to records inside one terrain and are valid only while that
// terrain is neither rebuilt, reset, reloaded nor destroyed.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

#include <vector>

namespace trimesh {
// Declaring the name is enough because the iterators below hold only pointers to this type, so
// users of the handles need not include its definition.
class CTinImp;
}

// A handle is a single untyped pointer to a vertex record. It owns nothing, so copying it is cheap
// and destroying it leaves the terrain untouched.
class CTerrainPoint {
public:
    CTerrainPoint() = default;
    CTerrainPoint(const CTerrainPoint&) = default;
    CTerrainPoint& operator=(const CTerrainPoint&) = default;
    ~CTerrainPoint() = default;

    // Compares record identity, not coordinates: two records at the same position are unequal,
    // while two empty handles are equal because both hold null.
    int operator==(const CTerrainPoint& other) const { return m_vertex == other.m_vertex; }
    // The handle stores no coordinates, so these getters depend on the record still being there.
    AcGePoint3d GetPoint() const;
    double GetX() const;
    double GetY() const;
    double GetZ() const;
    void* GetRecord() const { return m_vertex; }
    // A null argument leaves the handle as it was; it does not clear it.
    void Set(const CTerrainPoint* other) {
        if (other) m_vertex = other->m_vertex;
    }
    void SetRecord(void* vertex) { m_vertex = vertex; }

private:
    void* m_vertex = nullptr;
};

// An edge is named by a triangle record plus an orientation within it. The same geometric edge
// named from the triangle on its other side therefore holds a different record and compares
// unequal.
class CTinEdge {
public:
    CTinEdge() = default;
    CTinEdge(const CTinEdge&) = default;
    CTinEdge& operator=(const CTinEdge&) = default;
    ~CTinEdge() = default;

    int operator==(const CTinEdge& other) const {
        return m_triangle == other.m_triangle && m_orientation == other.m_orientation;
    }
    void GetOrigin(CTerrainPoint& out) const;
    void GetDestination(CTerrainPoint& out) const;
    void* GetRecord() const { return m_triangle; }
    int GetOrientation() const { return m_orientation; }
    void Set(const CTinEdge* other) {
        if (other) *this = *other;
    }
    // Both values are stored unchecked and belong together, since an orientation means something
    // only for the triangle it was given with.
    void Set(void* triangle, int orientation) {
        m_triangle = triangle;
        m_orientation = orientation;
    }

private:
    void* m_triangle = nullptr;
    // With the null triangle, -1 marks a handle that has not been set.
    int m_orientation = -1;
};

class CTinTriangle {
public:
    CTinTriangle() = default;
    CTinTriangle(const CTinTriangle&) = default;
    CTinTriangle& operator=(const CTinTriangle&) = default;
    ~CTinTriangle() = default;

    // Same triangle record; orientation and flag are ignored.
    int operator==(const CTinTriangle& other) const { return m_triangle == other.m_triangle; }
    // Origin, destination and apex of the stored orientation.
    void GetVertices(CTerrainPoint& a, CTerrainPoint& b, CTerrainPoint& c) const;
    void GetEdges(CTinEdge& e0, CTinEdge& e1, CTinEdge& e2) const;
    // Across the apex-origin, origin-destination and destination-apex edges.
    void GetNeighbours(CTinTriangle& first, CTinTriangle& second, CTinTriangle& third) const;
    // Answers the flag stored by the last Set, or 0 on a fresh handle. It is a copy, so a later
    // change in the terrain does not show here.
    int IsVisible() const { return m_visible; }
    void* GetRecord() const { return m_triangle; }
    int GetOrientation() const { return m_orientation; }
    void Set(const CTinTriangle* other) {
        if (other) *this = *other;
    }
    void Set(void* triangle, int orientation, int visible) {
        m_triangle = triangle;
        m_orientation = orientation;
        m_visible = visible;
    }

private:
    void* m_triangle = nullptr;
    // Decides which vertex GetVertices names first, so two handles that compare equal can still
    // list the same vertices in a different order.
    int m_orientation = -1;
    int m_visible = 0;
};

// Where a plan point falls: kind 0 inside the triangle, 1 on the edge of the
// stored orientation, 2 on its origin vertex, 3 outside the terrain.
class CTinLocation {
public:
    CTinLocation() = default;
    CTinLocation(const CTinLocation&) = default;
    CTinLocation& operator=(const CTinLocation&) = default;
    ~CTinLocation() = default;

    int GetEdge(CTinEdge& out) const;
    int GetVertex(CTerrainPoint& out) const;
    void GetTriangle(CTinTriangle& out) const;
    // No field holds a position, so the coordinates have to come from the records the location
    // refers to.
    double GetX() const;
    double GetY() const;
    double GetZ() const;
    int GetKind() const { return m_kind; }
    void SetFrom(const CTinTriangle& t, CTinEdge* e, CTerrainPoint* v, AcGePoint3d p);
    void Set(const CTinLocation* other) {
        if (other) *this = *other;
    }
    // Nothing checks the four values against each other; the caller must pass a kind that agrees
    // with the orientation and vertex.
    void Set(void* triangle, int orientation, void* vertex, int kind) {
        m_triangle = triangle;
        m_orientation = orientation;
        m_vertex = vertex;
        m_kind = kind;
    }

private:
    void* m_triangle = nullptr;
    int m_orientation = -1;
    void* m_vertex = nullptr;
    // A fresh location counts as outside the terrain, which matches its null triangle.
    int m_kind = 3;
};

// Has two sources: a list of records fixed in advance, or a walk over a terrain's own records.
class CTerrainPointIterator {
public:
    CTerrainPointIterator() = default;
    CTerrainPointIterator(const CTerrainPointIterator&) = delete;
    // Although copy construction is deleted, assignment copies the list and the position, so the
    // target goes on from the same place and then advances independently.
    CTerrainPointIterator& operator=(const CTerrainPointIterator& other) = default;
    ~CTerrainPointIterator() = default;

    int Reset();
    int Current(CTerrainPoint& out) const;
    int NextPoint(CTerrainPoint& out);
    void Set(const CTerrainPointIterator* other) {
        if (other && other != this) *this = *other;
    }

    // Kernel side.
    void SetList(std::vector<void*> vertices);
    void SetWalk(trimesh::CTinImp* const* terrain);

private:
    std::vector<void*> m_list;
    std::size_t m_cursor = 0;
    // Address of a terrain pointer, not of the terrain itself, so that pointer variable must
    // outlive the walk.
    trimesh::CTinImp* const* m_walk = nullptr;
    void* m_current = nullptr;
    std::size_t m_position = 0; // pool index of the next record to look at
};

class CTinEdgeIterator {
public:
    CTinEdgeIterator() = default;
    CTinEdgeIterator(const CTinEdgeIterator&) = delete;
    CTinEdgeIterator& operator=(const CTinEdgeIterator& other) = default;
    ~CTinEdgeIterator() = default;

    int Reset();
    int Current(CTinEdge& out) const;
    int NextEdge(CTinEdge& out);
    // Counts the whole list wherever the cursor stands: with 5 edges it answers 5 both before and
    // after two of them have been read.
    int Count() const { return int(m_list.size()); }
    void Set(const CTinEdgeIterator* other) {
        if (other && other != this) *this = *other;
    }

    struct Item {
        void* triangle;
        int orientation;
    };
    // Taken by value, so later changes to the caller's vector do not reach the iterator; a caller
    // that is done with its vector can move it in.
    void SetList(std::vector<Item> edges);

private:
    std::vector<Item> m_list;
    std::size_t m_cursor = 0;
};

class CTinTriangleIterator {
public:
    CTinTriangleIterator() = default;
    CTinTriangleIterator(const CTinTriangleIterator&) = delete;
    CTinTriangleIterator& operator=(const CTinTriangleIterator& other) = default;
    ~CTinTriangleIterator() = default;

    int Reset();
    int Current(CTinTriangle& out) const;
    int GetNext(CTinTriangle& out);
    void Set(const CTinTriangleIterator* other) {
        if (other && other != this) *this = *other;
    }

    struct Item {
        void* triangle;
        int orientation;
        int flag;
    };
    void SetList(std::vector<Item> triangles);
    // liveOnly has no default, so each caller must choose; the vertex walk offers no such choice.
    void SetWalk(trimesh::CTinImp* const* terrain, int liveOnly);

private:
    std::vector<Item> m_list;
    std::size_t m_cursor = 0;
    trimesh::CTinImp* const* m_walk = nullptr;
    int m_liveOnly = 1;
    void* m_current = nullptr;
    std::size_t m_position = 0;
};

class CTinLocationIterator {
public:
    CTinLocationIterator() = default;
    CTinLocationIterator(const CTinLocationIterator&) = delete;
    CTinLocationIterator& operator=(const CTinLocationIterator& other) = default;
    ~CTinLocationIterator() = default;

    int Reset();
    int Current(CTinLocation& out) const;
    int Next(CTinLocation& out);
    // Looks only at whether the list has items, not at whether any remain after the cursor.
    int IsValid() const { return m_list.empty() ? 0 : 1; }
    void Set(const CTinLocationIterator* other) {
        if (other && other != this) *this = *other;
    }

    // Carries no vertex record, unlike CTinLocation, whose Set expects one.
    struct Item {
        void* triangle;
        int orientation;
        int kind;
    };
    void SetList(std::vector<Item> items);

private:
    std::vector<Item> m_list;
    std::size_t m_cursor = 0;
};

class CSetOfPolylinesIterator {
public:
    CSetOfPolylinesIterator() = default;
    CSetOfPolylinesIterator(const CSetOfPolylinesIterator&) = delete;
    CSetOfPolylinesIterator& operator=(const CSetOfPolylinesIterator& other) = default;
    ~CSetOfPolylinesIterator() = default;

    int Reset();
    int ResetPolyline();
    int NextPolyline();
    int NextPoint(AcGePoint3d& out);
    int Current(AcGePoint3d& out) const;
    // Tests for polylines, not points: a set holding one empty polyline still answers 1.
    int IsValid() const { return m_polylines.empty() ? 0 : 1; }
    int NumPolylines() const { return int(m_polylines.size()); }
    // The index is unchecked and must lie from 0 to NumPolylines() - 1; a negative one turns into
    // a huge unsigned value. The reference can dangle once the set is changed, because the vector
    // may move its arrays.
    const AcGePoint3dArray& Polyline(int i) const { return m_polylines[std::size_t(i)]; }
    void Set(const CSetOfPolylinesIterator* other) {
        if (other && other != this) *this = *other;
    }

    // Kernel side: building a set.
    void Clear();
    // Appends a point; one equal in plan (within tol) to the last point of a
    // non-empty last polyline replaces that point.
    void AddPoint(const AcGePoint3d& p, double tol);
    // Starts a new polyline (dropping a last polyline of fewer than 2 points).
    void StartPolyline();
    void StartPolyline(const AcGePoint3dArray& points);

private:
    std::vector<AcGePoint3dArray> m_polylines;
    // -1 is no index into m_polylines, so a fresh set stands on no polyline.
    int m_polyline = -1;
    int m_point = 0;
};

// Placeholder of the hydrology interface.
class CPolygonIterator {
public:
    CPolygonIterator() = default;
    CPolygonIterator& operator=(const CPolygonIterator&) { return *this; }
    void Add(const AcGePoint3d&) {}
    // Answers 0 without writing to the argument, so the caller's point keeps its earlier value;
    // NextPoint does the same.
    int Current(AcGePoint3d&) const { return 0; }
    int NextPoint(AcGePoint3d&) { return 0; }
    int IsValid() const { return 0; }
    int Reset() { return 0; }
    int NumPoints() const { return 0; }
    void Set(const CPolygonIterator*) {}
};

#pragma GCC visibility pop
