// AcGePoint3d: a point in space.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point2d.h"
#include "ge/vector3d.h"

class AcGePlane;

class AcGePoint3d {
public:
    constexpr AcGePoint3d() = default;
    constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // The point of the plane with plane coordinates p.
    AcGePoint3d(const AcGePlanarEnt& plane, const AcGePoint2d& p);

    static const AcGePoint3d kOrigin;

    AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGePoint3d& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    AcGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGePoint3d& operator/=(double s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d& operator+=(const AcGeVector3d& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGePoint3d& operator-=(const AcGeVector3d& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    AcGePoint3d& setToSum(const AcGePoint3d& p, const AcGeVector3d& v) {
        x = p.x + v.x;
        y = p.y + v.y;
        z = p.z + v.z;
        return *this;
    }
    AcGePoint3d& setToProduct(const AcGeMatrix3d& mat, const AcGePoint3d& p);
    AcGePoint3d& transformBy(const AcGeMatrix3d& mat);
    // Rotates by angle counter-clockwise about the axis through wrtPoint.
    AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint = kOrigin);
    AcGePoint3d& mirror(const AcGePlane& plane);
    AcGePoint3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = kOrigin);
    // The foot of the perpendicular on the plane.
    AcGePoint3d orthoProject(const AcGePlane& plane) const;
    // The projection on the plane along projectDirection (the orthogonal
    // projection when the direction is parallel to the plane or zero).
    AcGePoint3d project(const AcGePlane& plane, const AcGeVector3d& projectDirection) const;
    // Plane coordinates of this point's projection on the plane.
    AcGePoint2d convert2d(const AcGePlanarEnt& plane) const;
    // (x, y), dropping z.
    AcGePoint2d convert2d() const { return {x, y}; }

    double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
    // Equal when the distance is at most tol.equalPoint(), widened to a few
    // ulps of the coordinates' magnitude (ge::pointTol).
    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
        return distanceTo(p) <= ge::pointTol(tol, coordMagnitude(p));
    }
    // The largest absolute coordinate of this point and p.
    double coordMagnitude(const AcGePoint3d& p) const {
        return __builtin_fmax(__builtin_fmax(__builtin_fmax(__builtin_fabs(x), __builtin_fabs(y)),
                                             __builtin_fmax(__builtin_fabs(z), __builtin_fabs(p.x))),
                              __builtin_fmax(__builtin_fabs(p.y), __builtin_fabs(p.z)));
    }
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }

    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }
    AcGePoint3d& set(double xx, double yy, double zz) {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    AcGePoint3d& set(const AcGePlanarEnt& plane, const AcGePoint2d& p);
    AcGeVector3d asVector() const { return {x, y, z}; }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline AcGePoint3d operator*(double s, const AcGePoint3d& p) {
    return p * s;
}

typedef AcArray<AcGePoint3d> AcGePoint3dArray;

#pragma GCC visibility pop
