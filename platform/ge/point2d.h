// AcGePoint2d: a point in the plane.
#pragma once
#pragma GCC visibility push(default)

#include "ge/vector2d.h"

// Models a plane point as two public doubles with inline arithmetic, in which the difference of
// two points is a vector and a point plus a vector is again a point. The plain operators return
// new values, while the compound operators and setters change the object and return it so that
// calls chain. Comparison runs through isEqualTo, which hands the larger coordinate magnitude of
// both points to ge::pointTol, so == and != are tolerant as well.
class AcGeLine2d;
class AcGeLinearEnt2d;

class AcGePoint2d {
public:
    constexpr AcGePoint2d() = default;
    constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    static const AcGePoint2d kOrigin;

    AcGePoint2d operator*(double s) const { return {x * s, y * s}; }
    AcGePoint2d& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    AcGePoint2d operator/(double s) const { return {x / s, y / s}; }
    AcGePoint2d& operator/=(double s) {
        x /= s;
        y /= s;
        return *this;
    }
    AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGePoint2d& operator+=(const AcGeVector2d& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGePoint2d& operator-=(const AcGeVector2d& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
    // Each coordinate is read before the same one is written, so p may be this very point.
    AcGePoint2d& setToSum(const AcGePoint2d& p, const AcGeVector2d& v) {
        x = p.x + v.x;
        y = p.y + v.y;
        return *this;
    }
    AcGePoint2d& setToProduct(const AcGeMatrix2d& mat, const AcGePoint2d& p);
    AcGePoint2d& transformBy(const AcGeMatrix2d& mat);
    // Rotates counter-clockwise by angle about wrtPoint.
    AcGePoint2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = kOrigin);
    // Mirrors about the (unbounded) line.
    AcGePoint2d& mirror(const AcGeLine2d& line);
    AcGePoint2d& scaleBy(double factor, const AcGePoint2d& wrtPoint = kOrigin);

    double distanceTo(const AcGePoint2d& p) const {
        return __builtin_sqrt((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y));
    }
    // Equal when the distance is at most tol.equalPoint(), widened to a few
    // ulps of the coordinates' magnitude (ge::pointTol).
    bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const {
        return distanceTo(p) <= ge::pointTol(tol, coordMagnitude(p));
    }
    // The largest absolute coordinate of this point and p.
    double coordMagnitude(const AcGePoint2d& p) const {
        return __builtin_fmax(__builtin_fmax(__builtin_fabs(x), __builtin_fabs(y)),
                              __builtin_fmax(__builtin_fabs(p.x), __builtin_fabs(p.y)));
    }
    // Both operators use the tolerance held in AcGeContext::gTol at the time of the call, so
    // equality does not carry over: with a tolerance of 1, points at x = 0, 0.8 and 1.6 equal
    // their neighbours, yet the outer two differ.
    bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }

    // Index 0 is x and every other index gives y; there is no range check.
    double operator[](unsigned int i) const { return i == 0 ? x : y; }
    double& operator[](unsigned int i) { return i == 0 ? x : y; }
    AcGePoint2d& set(double xx, double yy) {
        x = xx;
        y = yy;
        return *this;
    }
    AcGeVector2d asVector() const { return {x, y}; }

    double x = 0.0;
    double y = 0.0;
};

inline AcGePoint2d operator*(double s, const AcGePoint2d& p) {
    return p * s;
}

typedef AcArray<AcGePoint2d> AcGePoint2dArray;

#pragma GCC visibility pop
