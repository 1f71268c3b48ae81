// Points, vectors and tolerances: the parts that need no matrix or plane.
#include "ge/point3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

void acArrayThrowOutOfRange(const char* what) {
    throw std::out_of_range(what);
}

AcGeTol AcGeContext::gTol;
void (*AcGeContext::gErrorFunc)() = nullptr;

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);
const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);
const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Brings an angle from atan2 (in [-π, π]) into [0, 2π).
double wrapTwoPi(double a) {
    if (a < 0.0) a += kTwoPi;
    if (a >= kTwoPi || a < 0.0) a = 0.0;
    return a;
}

} // namespace

// ---------------------------------------------------------------- AcGeVector2d

double AcGeVector2d::angle() const {
    if (x == 0.0 && y == 0.0) return 0.0;
    return wrapTwoPi(std::atan2(y, x));
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
    if ((x == 0.0 && y == 0.0) || (v.x == 0.0 && v.y == 0.0)) return 0.0;
    return wrapTwoPi(std::atan2(crossProduct(v), dotProduct(v)));
}

AcGeVector2d& AcGeVector2d::rotateBy(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double xx = c * x - s * y;
    y = s * x + c * y;
    x = xx;
    return *this;
}

AcGeVector2d& AcGeVector2d::mirror(const AcGeVector2d& line) {
    const double len2 = line.lengthSqrd();
    if (len2 == 0.0) return *this;
    // Reflection: 2 (v·l) l / |l|² − v.
    const double k = 2.0 * dotProduct(line) / len2;
    x = k * line.x - x;
    y = k * line.y - y;
    return *this;
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
    AcGeVector2d v(*this);
    return v.normalize(tol);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) {
    AcGe::ErrorCondition flag;
    return normalize(tol, flag);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag) {
    double len = length();
    if (std::isinf(len) && std::isfinite(x) && std::isfinite(y)) {
        // Components whose squares pass the largest double: scaled by the
        // largest first, so the direction is kept.
        const double m = std::max(std::fabs(x), std::fabs(y));
        x /= m;
        y /= m;
        len = length();
    }
    if (len <= tol.equalVector() || len == 0.0) {
        flag = AcGe::k0This;
        return *this;
    }
    flag = AcGe::kOk;
    x /= len;
    y /= len;
    return *this;
}

bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const {
    return length() <= tol.equalVector();
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    const double a = length(), b = v.length();
    if (a <= tol.equalVector() || b <= tol.equalVector()) return false;
    return std::fabs(crossProduct(v)) / (a * b) <= tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    const double a = length(), b = v.length();
    if (a <= tol.equalVector() || b <= tol.equalVector()) return false;
    return std::fabs(dotProduct(v)) / (a * b) <= tol.equalVector();
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

AcGePoint2d AcGeVector2d::asPoint() const {
    return {x, y};
}

// ----------------------------------------------------------------- AcGePoint2d

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& wrtPoint) {
    AcGeVector2d v = *this - wrtPoint;
    v.rotateBy(angle);
    return *this = wrtPoint + v;
}

AcGePoint2d& AcGePoint2d::scaleBy(double factor, const AcGePoint2d& wrtPoint) {
    return *this = wrtPoint + (*this - wrtPoint) * factor;
}

// ---------------------------------------------------------------- AcGeVector3d

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
    if (lengthSqrd() == 0.0 || v.lengthSqrd() == 0.0) return 0.0;
    // atan2 of |u × v| and u·v keeps full precision near 0 and π.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
    if (lengthSqrd() == 0.0 || v.lengthSqrd() == 0.0) return 0.0;
    const AcGeVector3d c = crossProduct(v);
    const double a = std::atan2(c.length(), dotProduct(v));
    if (c.dotProduct(reference) < 0.0) return wrapTwoPi(kTwoPi - a);
    return a;
}

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
    const double len = axis.length();
    if (len == 0.0) return *this;
    const AcGeVector3d k = axis / len;
    const double c = std::cos(angle), s = std::sin(angle);
    // Rodrigues: v cos + (k × v) sin + k (k·v)(1 − cos).
    *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
    return *this;
}

AcGeVector3d& AcGeVector3d::mirror(const AcGeVector3d& normalToPlane) {
    const double len2 = normalToPlane.lengthSqrd();
    if (len2 == 0.0) return *this;
    *this -= normalToPlane * (2.0 * dotProduct(normalToPlane) / len2);
    return *this;
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
    AcGeVector3d v(*this);
    return v.normalize(tol);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
    AcGe::ErrorCondition flag;
    return normalize(tol, flag);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag) {
    double len = length();
    if (std::isinf(len) && std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) {
        // Components whose squares pass the largest double: scaled by the
        // largest first, so the direction is kept.
        const double m = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
        x /= m;
        y /= m;
        z /= m;
        len = length();
    }
    if (len <= tol.equalVector() || len == 0.0) {
        flag = AcGe::k0This;
        return *this;
    }
    flag = AcGe::kOk;
    x /= len;
    y /= len;
    z /= len;
    return *this;
}

AcGeVector3d AcGeVector3d::perpVector() const {
    const double len = length();
    if (len == 0.0) return {};
    constexpr double kArbitraryAxisBound = 1.0 / 64.0;
    if (std::fabs(x / len) < kArbitraryAxisBound && std::fabs(y / len) < kArbitraryAxisBound)
        return {z, 0.0, -x};
    return {-y, x, 0.0};
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal) const {
    AcGe::ErrorCondition flag;
    return orthoProject(planeNormal, AcGeContext::gTol, flag);
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal, const AcGeTol& tol,
                                        AcGe::ErrorCondition& flag) const {
    const double len2 = planeNormal.lengthSqrd();
    if (std::sqrt(len2) <= tol.equalVector() || len2 == 0.0) {
        flag = AcGe::k0Arg1;
        return *this;
    }
    flag = AcGe::kOk;
    return *this - planeNormal * (dotProduct(planeNormal) / len2);
}

unsigned int AcGeVector3d::largestElement() const {
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax >= ay && ax >= az) return 0;
    return ay >= az ? 1 : 2;
}

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const {
    return length() <= tol.equalVector();
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    const double a = length(), b = v.length();
    if (a <= tol.equalVector() || b <= tol.equalVector()) return false;
    return crossProduct(v).length() / (a * b) <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    const double a = length(), b = v.length();
    if (a <= tol.equalVector() || b <= tol.equalVector()) return false;
    return std::fabs(dotProduct(v)) / (a * b) <= tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

AcGePoint3d AcGeVector3d::asPoint() const {
    return {x, y, z};
}

// ----------------------------------------------------------------- AcGePoint3d

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint) {
    AcGeVector3d v = *this - wrtPoint;
    v.rotateBy(angle, axis);
    return *this = wrtPoint + v;
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& wrtPoint) {
    return *this = wrtPoint + (*this - wrtPoint) * factor;
}
