// The value types of the scene: points, vectors, a 4 x 4 matrix and an
// axis-parallel rectangle. They are the scene library's own, not the CAD
// host's geometry classes.
//
// Coordinates are doubles in the caller's world units. Vectors work in the xy
// plane where the scene needs it: Vector3Dot leaves z out, and PerpVector
// turns a vector clockwise by 1.570796325 radians (a shade short of the exact
// quarter turn; the corners of thick lines are built on that value).
#pragma once
#pragma GCC visibility push(default)

class CGeVector3d;
class CGeMatrix3d;

class CGePoint3d {
public:
    CGePoint3d() = default;
    CGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    CGePoint3d(const CGePoint3d&) = default;
    CGePoint3d& operator=(const CGePoint3d&) = default;

    // The point moved by the vector, and moved back by it.
    CGePoint3d operator+(const CGeVector3d& v) const;
    CGePoint3d operator-(const CGeVector3d& v) const;
    // The vector from p to this point.
    CGeVector3d operator-(const CGePoint3d& p) const;
    // The distance in three dimensions.
    double DistanceTo(const CGePoint3d& p) const;

    double x = 0;
    double y = 0;
    double z = 0;
};

class CGeVector3d {
public:
    CGeVector3d() = default;
    CGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    CGeVector3d(const CGeVector3d&) = default;
    CGeVector3d& operator=(const CGeVector3d&) = default;
    virtual ~CGeVector3d() = default;

    double Length() const;
    // Each component divided by the length; the zero vector stays zero.
    CGeVector3d Normal() const;
    CGeVector3d operator*(double factor) const;
    // Transforms this vector in place by the matrix (x' = m0 x + m1 y + m2 z
    // + m3, and so on down the rows) and answers it.
    CGeVector3d& operator*(const CGeMatrix3d& m);
    // x·x' + y·y'; the z components do not enter.
    double Vector3Dot(const CGeVector3d& v) const;
    // Not worked out: answers the zero vector.
    CGeVector3d Vector3Cross(const CGeVector3d& v) const;
    // This vector turned clockwise by 1.570796325 radians about z: about (y, -x, z).
    CGeVector3d PerpVector() const;

    double x = 0;
    double y = 0;
    double z = 0;
};

// Sixteen doubles, row by row, all 0 at construction (not the identity).
class CGeMatrix3d {
public:
    CGeMatrix3d() = default;
    CGeMatrix3d(const CGeMatrix3d&) = default;
    CGeMatrix3d& operator=(const CGeMatrix3d&) = default;
    virtual ~CGeMatrix3d() = default;

    // Axis code 2 (z) sets the rotation by the angle: m0 = cos, m1 = sin,
    // m4 = -sin, m5 = cos, m10 = m15 = 1; other entries stay as they were.
    // Any other code leaves the matrix unchanged.
    void SetRotation(double angle, int axis);

    double m[16] = {};
};

// An axis-parallel rectangle, its values in the order minimum x, maximum x,
// maximum y, minimum y.
class CGeRectangle {
public:
    CGeRectangle() = default;
    CGeRectangle(double minX, double maxX, double maxY, double minY)
        : m_minX(minX), m_maxX(maxX), m_maxY(maxY), m_minY(minY) {}
    CGeRectangle(const CGeRectangle&) = default;
    CGeRectangle& operator=(const CGeRectangle&) = default;
    virtual ~CGeRectangle() = default;

    // Strictly inside on all four sides (a point on an edge is outside); z is ignored.
    bool IsPointInside(const CGePoint3d& p) const;
    double GetWidth() const;
    // Maximum y - minimum y.
    double GetHeight() const;
    // Not worked out: answers true.
    bool IsRectangleInside(const CGeRectangle& r) const;

    double m_minX = 0;
    double m_maxX = 0;
    double m_maxY = 0;
    double m_minY = 0;
};

// Single-precision 2-D point of the picking test.
struct Point2f {
    float x = 0;
    float y = 0;
};

#pragma GCC visibility pop
