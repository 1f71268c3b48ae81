// AcGeScale3d: scale factors along X, Y and Z (block references).
#pragma once
#pragma GCC visibility push(default)

#include "ge/getol.h"

class AcGeMatrix3d;

class AcGeScale3d {
public:
    constexpr AcGeScale3d() = default;
    constexpr explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    constexpr AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    static const AcGeScale3d kIdentity;

    AcGeScale3d operator*(const AcGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
    AcGeScale3d& operator*=(const AcGeScale3d& s) { return *this = *this * s; }
    AcGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
    AcGeScale3d& operator*=(double f) { return *this = *this * f; }
    AcGeScale3d& setToProduct(const AcGeScale3d& a, const AcGeScale3d& b) { return *this = a * b; }
    AcGeScale3d& setToProduct(const AcGeScale3d& s, double f) { return *this = s * f; }
    // 1/sx, 1/sy, 1/sz (a zero factor stays zero).
    AcGeScale3d inverse() const;
    AcGeScale3d& invert() { return *this = inverse(); }
    bool isProportional(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }

    double operator[](unsigned int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
    double& operator[](unsigned int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }
    AcGeScale3d& set(double x, double y, double z) {
        sx = x;
        sy = y;
        sz = z;
        return *this;
    }
    // The scaling matrix about the origin.
    void getMatrix(AcGeMatrix3d& m) const;
    operator AcGeMatrix3d() const;
    // The lengths of the matrix's columns (the scale part of a block transform).
    AcGeScale3d& extractScale(const AcGeMatrix3d& m);
    // Removes the scale from m (normalises its columns) and keeps it here.
    AcGeScale3d& removeScale(AcGeMatrix3d& m);

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;
};

#pragma GCC visibility pop
