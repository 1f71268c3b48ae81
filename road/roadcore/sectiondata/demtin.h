// The older elevation-model library's terrain surface (heightgrid's
// KVDem::CTin), as far as the TIN wrapper calls it: a point set, its
// triangulation, numbered triangles, the elevation at a plan point and
// contours. Its algorithms are its own; this one triangulates with the
// terrain kernel.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "mfc/collections.h"

#include <memory>
#include <vector>

class CTin;

namespace KVDem {

// One contour: its plan points and its elevation.
class Contour_Node {
public:
    Contour_Node() = default;
    Contour_Node(const Contour_Node& other) = default;
    Contour_Node& operator=(const Contour_Node& other) = default;
    ~Contour_Node() = default;

    AcGePoint2dArray m_arrPoints;
    double m_dElevation = 0;
};

using ContourArray = CArray<Contour_Node, const Contour_Node&>;

class CTin {
public:
    CTin();
    ~CTin();
    CTin(const CTin&) = delete;
    CTin& operator=(const CTin&) = delete;

    void SetPoints(const AcGePoint3dArray& points);
    // Triangulates the points; false below three points or when they make
    // no surface (the previous triangles are then kept).
    bool Create();
    int GetSize() const;
    // Appends the three corners of triangle n; false outside.
    bool GetTriangle(int n, AcGePoint3dArray& corners) const;
    // Appends the corners of the triangle holding the plan point; false
    // outside.
    bool GetTriangle(const AcGePoint2d& at, AcGePoint3dArray& corners) const;
    // Sets z at the point's plan position; the triangle's number, -1 outside
    // (z kept).
    int Interpolate(AcGePoint3d& point) const;
    // Contours at the levels of the elevation range (::CTin::ContourLevels);
    // false for an interval that is not positive.
    bool GetContour(double interval, ContourArray& nodes) const;

private:
    struct Triangle {
        AcGePoint3d corner[3];
    };
    AcGePoint3dArray m_points;
    std::unique_ptr<::CTin> m_surface;
    std::vector<Triangle> m_triangles;
};

} // namespace KVDem

#pragma GCC visibility pop
