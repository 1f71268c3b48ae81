// AcGeVector3d: a vector in space.
#pragma once
#pragma GCC visibility push(default)

#include "ge/vector2d.h"

class AcGeMatrix3d;
class AcGePlanarEnt;
class AcGePoint3d;

class AcGeVector3d {
public:
    constexpr AcGeVector3d() = default;
    constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // The vector of the plane's coordinate system with coordinates v.
    AcGeVector3d(const AcGePlanarEnt& plane, const AcGeVector2d& v);

    static const AcGeVector3d kIdentity; // (0, 0, 0)
    static const AcGeVector3d kXAxis;
    static const AcGeVector3d kYAxis;
    static const AcGeVector3d kZAxis;

    // Arithmetic.
    AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGeVector3d& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGeVector3d& operator/=(double s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d& operator+=(const AcGeVector3d& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d& operator-=(const AcGeVector3d& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    AcGeVector3d& negate() {
        x = -x;
        y = -y;
        z = -z;
        return *this;
    }
    AcGeVector3d& setToSum(const AcGeVector3d& a, const AcGeVector3d& b) {
        x = a.x + b.x;
        y = a.y + b.y;
        z = a.z + b.z;
        return *this;
    }
    AcGeVector3d& setToProduct(const AcGeVector3d& v, double s) {
        x = v.x * s;
        y = v.y * s;
        z = v.z * s;
        return *this;
    }
    AcGeVector3d& setToProduct(const AcGeMatrix3d& mat, const AcGeVector3d& v);
    // Applies the linear part of mat (translations do not move vectors).
    AcGeVector3d& transformBy(const AcGeMatrix3d& mat);
    // Rotates by angle (radians) counter-clockwise about axis (right-hand
    // rule); a zero axis leaves the vector unchanged.
    AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
    // Mirrors in the plane through the origin with the given normal.
    AcGeVector3d& mirror(const AcGeVector3d& normalToPlane);
    // The 2d coordinates of this vector in the plane's coordinate system
    // (the component along the normal is dropped).
    AcGeVector2d convert2d(const AcGePlanarEnt& plane) const;
    // (x, y), dropping z.
    AcGeVector2d convert2d() const { return {x, y}; }

    // Measures.
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    AcGeVector3d crossProduct(const AcGeVector3d& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    double length() const { return __builtin_sqrt(x * x + y * y + z * z); }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    // Angle between the vectors in [0, π]; 0 when either has zero length.
    double angleTo(const AcGeVector3d& v) const;
    // Angle from this vector to v counter-clockwise about reference, in
    // [0, 2π): the unsigned angle, or 2π minus it when this × v points away
    // from reference.
    double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const;
    // Angle of this vector's projection on the plane, measured from the
    // plane's X axis counter-clockwise about its normal, in [0, 2π). For the
    // XY plane this is the plan angle from +X.
    double angleOnPlane(const AcGePlanarEnt& plane) const;

    AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    AcGeVector3d& normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag);
    // A perpendicular vector by the arbitrary-axis rule: when either plan
    // component of the unit vector is at least 1/64 it is this vector turned
    // +90° in plan with z 0, (-y, x, 0); otherwise (z, 0, -x). Not normalised;
    // the zero vector gives the zero vector.
    AcGeVector3d perpVector() const;
    // The projection on the plane through the origin with the given normal.
    AcGeVector3d orthoProject(const AcGeVector3d& planeNormal) const;
    AcGeVector3d orthoProject(const AcGeVector3d& planeNormal, const AcGeTol& tol,
                              AcGe::ErrorCondition& flag) const;
    // Index (0, 1, 2) of the component with the largest absolute value.
    unsigned int largestElement() const;

    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    // Parallel in either direction: |u × v| <= tol.equalVector() on unit
    // vectors. Zero-length vectors are parallel and perpendicular to nothing.
    bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    // Comparison with the global tolerance.
    bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }

    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }
    AcGeVector3d& set(double xx, double yy, double zz) {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    AcGeVector3d& set(const AcGePlanarEnt& plane, const AcGeVector2d& v);
    AcGePoint3d asPoint() const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v) {
    return v * s;
}

typedef AcArray<AcGeVector3d> AcGeVector3dArray;

#pragma GCC visibility pop
