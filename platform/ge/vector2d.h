// AcGeVector2d: a vector in the plane.
#pragma once
#pragma GCC visibility push(default)

#include "ge/acarray.h"
#include "ge/gegbl.h"
#include "ge/getol.h"

class AcGeMatrix2d;
class AcGePoint2d;

class AcGeVector2d {
public:
    constexpr AcGeVector2d() = default;
    constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const AcGeVector2d kIdentity; // (0, 0)
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    // Arithmetic.
    AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
    AcGeVector2d& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
    AcGeVector2d& operator/=(double s) {
        x /= s;
        y /= s;
        return *this;
    }
    AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGeVector2d& operator+=(const AcGeVector2d& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d& operator-=(const AcGeVector2d& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d& negate() {
        x = -x;
        y = -y;
        return *this;
    }
    AcGeVector2d& setToSum(const AcGeVector2d& a, const AcGeVector2d& b) {
        x = a.x + b.x;
        y = a.y + b.y;
        return *this;
    }
    AcGeVector2d& setToProduct(const AcGeVector2d& v, double s) {
        x = v.x * s;
        y = v.y * s;
        return *this;
    }
    AcGeVector2d& setToProduct(const AcGeMatrix2d& mat, const AcGeVector2d& v);
    // Applies the linear part of mat (translations do not move vectors).
    AcGeVector2d& transformBy(const AcGeMatrix2d& mat);
    // Rotates counter-clockwise by angle (radians).
    AcGeVector2d& rotateBy(double angle);
    // Mirrors about the line through the origin along line.
    AcGeVector2d& mirror(const AcGeVector2d& line);

    // Measures.
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    // The z component of the 3d cross product: positive when v turns
    // counter-clockwise from this vector.
    double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }
    double length() const { return __builtin_sqrt(x * x + y * y); }
    double lengthSqrd() const { return x * x + y * y; }
    // Angle from the +X axis, counter-clockwise, in [0, 2π); 0 for a zero vector.
    double angle() const;
    // Angle from this vector to v, counter-clockwise, in [0, 2π); 0 when either
    // vector has zero length.
    double angleTo(const AcGeVector2d& v) const;

    // Unit vector; a vector of length <= tol.equalVector() comes back
    // unchanged (and normalize reports k0This through flag).
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    AcGeVector2d& normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag);
    // This vector turned +90° (counter-clockwise): (-y, x).
    AcGeVector2d perpVector() const { return {-y, x}; }

    // Tests. Directional tests compare unit vectors with tol.equalVector();
    // a zero-length vector is neither parallel nor perpendicular to anything.
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    // Equal when the length of the difference is at most tol.equalVector().
    bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    // Comparison with the global tolerance.
    bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }

    double operator[](unsigned int i) const { return i == 0 ? x : y; }
    double& operator[](unsigned int i) { return i == 0 ? x : y; }
    AcGeVector2d& set(double xx, double yy) {
        x = xx;
        y = yy;
        return *this;
    }
    AcGePoint2d asPoint() const;

    double x = 0.0;
    double y = 0.0;
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v) {
    return v * s;
}

typedef AcArray<AcGeVector2d> AcGeVector2dArray;

#pragma GCC visibility pop
