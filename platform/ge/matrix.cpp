// Matrices, scale factors, and the transformations of points and vectors.
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"
#include "ge/scale3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

const AcGeMatrix2d AcGeMatrix2d::kIdentity;
const AcGeMatrix3d AcGeMatrix3d::kIdentity;
const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);

namespace {

// Gauss-Jordan inversion with partial pivoting of an n×n row-major matrix.
// Returns false (and leaves out untouched) when a pivot is at most tol.
template <int N> bool invertMatrix(const double (&in)[N][N], double (&out)[N][N], double tol) {
    double a[N][N], inv[N][N];
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            a[r][c] = in[r][c];
            inv[r][c] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < N; ++col) {
        int pivot = col;
        for (int r = col + 1; r < N; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (!(std::fabs(a[pivot][col]) > tol)) return false;
        if (pivot != col)
            for (int c = 0; c < N; ++c) {
                std::swap(a[pivot][c], a[col][c]);
                std::swap(inv[pivot][c], inv[col][c]);
            }
        const double p = a[col][col];
        for (int c = 0; c < N; ++c) {
            a[col][c] /= p;
            inv[col][c] /= p;
        }
        for (int r = 0; r < N; ++r) {
            if (r == col) continue;
            const double f = a[r][col];
            if (f == 0.0) continue;
            for (int c = 0; c < N; ++c) {
                a[r][c] -= f * a[col][c];
                inv[r][c] -= f * inv[col][c];
            }
        }
    }
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            out[r][c] = inv[r][c];
    return true;
}

template <int N> double determinant(const double (&in)[N][N]) {
    double a[N][N];
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            a[r][c] = in[r][c];
    double det = 1.0;
    for (int col = 0; col < N; ++col) {
        int pivot = col;
        for (int r = col + 1; r < N; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (a[pivot][col] == 0.0) return 0.0;
        if (pivot != col) {
            for (int c = 0; c < N; ++c)
                std::swap(a[pivot][c], a[col][c]);
            det = -det;
        }
        det *= a[col][col];
        for (int r = col + 1; r < N; ++r) {
            const double f = a[r][col] / a[col][col];
            for (int c = col; c < N; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    return det;
}

template <int N> void multiply(const double (&l)[N][N], const double (&r)[N][N], double (&out)[N][N]) {
    double t[N][N];
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            double s = 0.0;
            for (int k = 0; k < N; ++k)
                s += l[i][k] * r[k][j];
            t[i][j] = s;
        }
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            out[i][j] = t[i][j];
}

template <int N> void setIdentity(double (&m)[N][N]) {
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
}

} // namespace

// ---------------------------------------------------------------- AcGeMatrix2d

AcGeMatrix2d::AcGeMatrix2d() {
    setIdentity(entry);
}

AcGeMatrix2d& AcGeMatrix2d::setToIdentity() {
    setIdentity(entry);
    return *this;
}

AcGeMatrix2d AcGeMatrix2d::operator*(const AcGeMatrix2d& m) const {
    AcGeMatrix2d r;
    multiply(entry, m.entry, r.entry);
    return r;
}

AcGeMatrix2d& AcGeMatrix2d::operator*=(const AcGeMatrix2d& m) {
    return postMultBy(m);
}

AcGeMatrix2d& AcGeMatrix2d::preMultBy(const AcGeMatrix2d& left) {
    multiply(left.entry, entry, entry);
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::postMultBy(const AcGeMatrix2d& right) {
    multiply(entry, right.entry, entry);
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToProduct(const AcGeMatrix2d& m1, const AcGeMatrix2d& m2) {
    multiply(m1.entry, m2.entry, entry);
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::invert() {
    invertMatrix(entry, entry, 0.0);
    return *this;
}

AcGeMatrix2d AcGeMatrix2d::inverse() const {
    AcGeMatrix2d r(*this);
    return r.invert();
}

bool AcGeMatrix2d::inverse(AcGeMatrix2d& result, double tol) const {
    return invertMatrix(entry, result.entry, tol);
}

bool AcGeMatrix2d::isSingular(const AcGeTol& tol) const {
    return std::fabs(det()) <= tol.equalVector();
}

AcGeMatrix2d& AcGeMatrix2d::transposeIt() {
    for (int r = 0; r < 3; ++r)
        for (int c = r + 1; c < 3; ++c)
            std::swap(entry[r][c], entry[c][r]);
    return *this;
}

AcGeMatrix2d AcGeMatrix2d::transpose() const {
    AcGeMatrix2d r(*this);
    return r.transposeIt();
}

double AcGeMatrix2d::det() const {
    return determinant(entry);
}

bool AcGeMatrix2d::isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol) const {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const double t = (c == 2 && r < 2) ? tol.equalPoint() : tol.equalVector();
            if (std::fabs(entry[r][c] - m.entry[r][c]) > t) return false;
        }
    return true;
}

bool AcGeMatrix2d::isScaledOrtho(const AcGeTol& tol) const {
    const AcGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
    return x.isPerpendicularTo(y, tol);
}

bool AcGeMatrix2d::isUniScaledOrtho(const AcGeTol& tol) const {
    const AcGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
    const double lx = x.length(), ly = y.length();
    return x.isPerpendicularTo(y, tol) && std::fabs(lx - ly) <= tol.equalVector() * std::max(lx, ly);
}

bool AcGeMatrix2d::isConformal(double& scale, double& angle, bool& isMirror, AcGeVector2d& reflex) const {
    if (!isUniScaledOrtho()) return false;
    const AcGeVector2d x(entry[0][0], entry[1][0]);
    scale = x.length();
    isMirror = det() < 0.0;
    angle = x.angle();
    reflex = isMirror ? AcGeVector2d(std::cos(angle / 2), std::sin(angle / 2)) : AcGeVector2d();
    return true;
}

double AcGeMatrix2d::scale() const {
    const AcGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
    return std::max(x.length(), y.length());
}

AcGeMatrix2d& AcGeMatrix2d::setTranslation(const AcGeVector2d& v) {
    entry[0][2] = v.x;
    entry[1][2] = v.y;
    return *this;
}

AcGeVector2d AcGeMatrix2d::translation() const {
    return {entry[0][2], entry[1][2]};
}

AcGeMatrix2d& AcGeMatrix2d::setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& xAxis,
                                           const AcGeVector2d& yAxis) {
    setIdentity(entry);
    entry[0][0] = xAxis.x;
    entry[1][0] = xAxis.y;
    entry[0][1] = yAxis.x;
    entry[1][1] = yAxis.y;
    entry[0][2] = origin.x;
    entry[1][2] = origin.y;
    return *this;
}

void AcGeMatrix2d::getCoordSystem(AcGePoint2d& origin, AcGeVector2d& xAxis, AcGeVector2d& yAxis) const {
    xAxis.set(entry[0][0], entry[1][0]);
    yAxis.set(entry[0][1], entry[1][1]);
    origin.set(entry[0][2], entry[1][2]);
}

AcGeMatrix2d& AcGeMatrix2d::setToTranslation(const AcGeVector2d& v) {
    setIdentity(entry);
    return setTranslation(v);
}

AcGeMatrix2d& AcGeMatrix2d::setToRotation(double angle, const AcGePoint2d& center) {
    const double c = std::cos(angle), s = std::sin(angle);
    setIdentity(entry);
    entry[0][0] = c;
    entry[0][1] = -s;
    entry[1][0] = s;
    entry[1][1] = c;
    entry[0][2] = center.x - (c * center.x - s * center.y);
    entry[1][2] = center.y - (s * center.x + c * center.y);
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToScaling(double scale, const AcGePoint2d& center) {
    setIdentity(entry);
    entry[0][0] = entry[1][1] = scale;
    entry[0][2] = center.x * (1.0 - scale);
    entry[1][2] = center.y * (1.0 - scale);
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGePoint2d& point) {
    setIdentity(entry);
    entry[0][0] = entry[1][1] = -1.0;
    entry[0][2] = 2.0 * point.x;
    entry[1][2] = 2.0 * point.y;
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGeLine2d& line) {
    const AcGeVector2d d = line.direction();
    const AcGePoint2d p = line.pointOnLine();
    setIdentity(entry);
    entry[0][0] = 2 * d.x * d.x - 1;
    entry[0][1] = 2 * d.x * d.y;
    entry[1][0] = 2 * d.x * d.y;
    entry[1][1] = 2 * d.y * d.y - 1;
    entry[0][2] = p.x - (entry[0][0] * p.x + entry[0][1] * p.y);
    entry[1][2] = p.y - (entry[1][0] * p.x + entry[1][1] * p.y);
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                               const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                               const AcGeVector2d& toE0, const AcGeVector2d& toE1) {
    AcGeMatrix2d from, to, back;
    from.setCoordSystem(fromOrigin, fromE0, fromE1);
    to.setCoordSystem(toOrigin, toE0, toE1);
    // Axes that span no plane have no coordinates to carry over.
    if (!from.inverse(back, AcGeContext::gTol.equalVector())) return *this;
    return setToProduct(to, back);
}

AcGeMatrix2d AcGeMatrix2d::translation(const AcGeVector2d& v) {
    return AcGeMatrix2d().setToTranslation(v);
}
AcGeMatrix2d AcGeMatrix2d::rotation(double angle, const AcGePoint2d& center) {
    return AcGeMatrix2d().setToRotation(angle, center);
}
AcGeMatrix2d AcGeMatrix2d::scaling(double scale, const AcGePoint2d& center) {
    return AcGeMatrix2d().setToScaling(scale, center);
}
AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGePoint2d& point) {
    return AcGeMatrix2d().setToMirroring(point);
}
AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGeLine2d& line) {
    return AcGeMatrix2d().setToMirroring(line);
}
AcGeMatrix2d AcGeMatrix2d::alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                         const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                         const AcGeVector2d& toE0, const AcGeVector2d& toE1) {
    return AcGeMatrix2d().setToAlignCoordSys(fromOrigin, fromE0, fromE1, toOrigin, toE0, toE1);
}

AcGePoint2d operator*(const AcGeMatrix2d& m, const AcGePoint2d& p) {
    return {m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2],
            m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2]};
}

AcGeVector2d operator*(const AcGeMatrix2d& m, const AcGeVector2d& v) {
    return {m.entry[0][0] * v.x + m.entry[0][1] * v.y, m.entry[1][0] * v.x + m.entry[1][1] * v.y};
}

AcGeVector2d& AcGeVector2d::setToProduct(const AcGeMatrix2d& mat, const AcGeVector2d& v) {
    return *this = mat * v;
}
AcGeVector2d& AcGeVector2d::transformBy(const AcGeMatrix2d& mat) {
    return *this = mat * *this;
}
AcGePoint2d& AcGePoint2d::setToProduct(const AcGeMatrix2d& mat, const AcGePoint2d& p) {
    return *this = mat * p;
}
AcGePoint2d& AcGePoint2d::transformBy(const AcGeMatrix2d& mat) {
    return *this = mat * *this;
}
AcGePoint2d& AcGePoint2d::mirror(const AcGeLine2d& line) {
    return transformBy(AcGeMatrix2d::mirroring(line));
}

// ---------------------------------------------------------------- AcGeMatrix3d

AcGeMatrix3d::AcGeMatrix3d() {
    setIdentity(entry);
}

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
    setIdentity(entry);
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
    AcGeMatrix3d r;
    multiply(entry, m.entry, r.entry);
    return r;
}

AcGeMatrix3d& AcGeMatrix3d::operator*=(const AcGeMatrix3d& m) {
    return postMultBy(m);
}

AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) {
    multiply(left.entry, entry, entry);
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) {
    multiply(entry, right.entry, entry);
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2) {
    multiply(m1.entry, m2.entry, entry);
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::invert() {
    invertMatrix(entry, entry, 0.0);
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const {
    AcGeMatrix3d r(*this);
    return r.invert();
}

AcGeMatrix3d AcGeMatrix3d::inverse(const AcGeTol& tol) const {
    AcGeMatrix3d r(*this);
    inverse(r, tol.equalVector());
    return r;
}

bool AcGeMatrix3d::inverse(AcGeMatrix3d& result, double tol) const {
    return invertMatrix(entry, result.entry, tol);
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
    return std::fabs(det()) <= tol.equalVector();
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt() {
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(entry[r][c], entry[c][r]);
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const {
    AcGeMatrix3d r(*this);
    return r.transposeIt();
}

double AcGeMatrix3d::det() const {
    return determinant(entry);
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const double t = (c == 3 && r < 3) ? tol.equalPoint() : tol.equalVector();
            if (std::fabs(entry[r][c] - m.entry[r][c]) > t) return false;
        }
    return true;
}

namespace {
void columns(const AcGeMatrix3d& m, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) {
    x.set(m.entry[0][0], m.entry[1][0], m.entry[2][0]);
    y.set(m.entry[0][1], m.entry[1][1], m.entry[2][1]);
    z.set(m.entry[0][2], m.entry[1][2], m.entry[2][2]);
}
} // namespace

bool AcGeMatrix3d::isScaledOrtho(const AcGeTol& tol) const {
    AcGeVector3d x, y, z;
    columns(*this, x, y, z);
    return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
    if (!isScaledOrtho(tol)) return false;
    AcGeVector3d x, y, z;
    columns(*this, x, y, z);
    const double lx = x.length(), ly = y.length(), lz = z.length();
    const double big = std::max({lx, ly, lz});
    return std::fabs(lx - ly) <= tol.equalVector() * big && std::fabs(lx - lz) <= tol.equalVector() * big;
}

bool AcGeMatrix3d::isPerspective(const AcGeTol& tol) const {
    return std::fabs(entry[3][0]) > tol.equalVector() || std::fabs(entry[3][1]) > tol.equalVector() ||
           std::fabs(entry[3][2]) > tol.equalVector() || std::fabs(entry[3][3] - 1.0) > tol.equalVector();
}

double AcGeMatrix3d::scale() const {
    AcGeVector3d x, y, z;
    columns(*this, x, y, z);
    return std::max({x.length(), y.length(), z.length()});
}

AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& v) {
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

AcGeVector3d AcGeMatrix3d::translation() const {
    return {entry[0][3], entry[1][3], entry[2][3]};
}

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
    setIdentity(entry);
    for (unsigned int r = 0; r < 3; ++r) {
        entry[r][0] = xAxis[r];
        entry[r][1] = yAxis[r];
        entry[r][2] = zAxis[r];
        entry[r][3] = origin[r];
    }
    return *this;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
    columns(*this, xAxis, yAxis, zAxis);
    origin.set(entry[0][3], entry[1][3], entry[2][3]);
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
    setIdentity(entry);
    return setTranslation(v);
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
    setIdentity(entry);
    const double len = axis.length();
    if (len == 0.0) return *this;
    const AcGeVector3d k = axis / len;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    entry[0][0] = t * k.x * k.x + c;
    entry[0][1] = t * k.x * k.y - s * k.z;
    entry[0][2] = t * k.x * k.z + s * k.y;
    entry[1][0] = t * k.x * k.y + s * k.z;
    entry[1][1] = t * k.y * k.y + c;
    entry[1][2] = t * k.y * k.z - s * k.x;
    entry[2][0] = t * k.x * k.z - s * k.y;
    entry[2][1] = t * k.y * k.z + s * k.x;
    entry[2][2] = t * k.z * k.z + c;
    const AcGeVector3d moved = center.asVector() - (*this * center.asVector());
    return setTranslation(moved);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scale, const AcGePoint3d& center) {
    setIdentity(entry);
    entry[0][0] = entry[1][1] = entry[2][2] = scale;
    return setTranslation(center.asVector() * (1.0 - scale));
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane) {
    setIdentity(entry);
    const AcGeVector3d n = plane.normal();
    for (unsigned int r = 0; r < 3; ++r)
        for (unsigned int c = 0; c < 3; ++c)
            entry[r][c] -= 2.0 * n[r] * n[c];
    return setTranslation(n * (2.0 * plane.pointOnPlane().asVector().dotProduct(n)));
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& point) {
    setIdentity(entry);
    entry[0][0] = entry[1][1] = entry[2][2] = -1.0;
    return setTranslation(point.asVector() * 2.0);
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line) {
    setIdentity(entry);
    const AcGeVector3d d = line.direction();
    for (unsigned int r = 0; r < 3; ++r)
        for (unsigned int c = 0; c < 3; ++c)
            entry[r][c] = 2.0 * d[r] * d[c] - (r == c ? 1.0 : 0.0);
    const AcGeVector3d p = line.pointOnLine().asVector();
    return setTranslation(p - *this * p);
}

AcGeMatrix3d& AcGeMatrix3d::setToProjection(const AcGePlane& plane, const AcGeVector3d& projectDir) {
    const AcGeVector3d n = plane.normal();
    AcGeVector3d d = projectDir;
    if (d.isZeroLength() || std::fabs(d.normal().dotProduct(n)) <= AcGeContext::gTol.equalVector()) d = n;
    const double dn = d.dotProduct(n);
    setIdentity(entry);
    for (unsigned int r = 0; r < 3; ++r)
        for (unsigned int c = 0; c < 3; ++c)
            entry[r][c] -= d[r] * n[c] / dn;
    return setTranslation(d * (plane.pointOnPlane().asVector().dotProduct(n) / dn));
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
    AcGeMatrix3d from, to, back;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    // Axes that span no space have no coordinates to carry over.
    if (!from.inverse(back, AcGeContext::gTol.equalVector())) return *this;
    return setToProduct(to, back);
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
    return setToPlaneToWorld(AcGePlane(AcGePoint3d::kOrigin, normal));
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGePlane& plane) {
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    return setCoordSystem(origin, u, v, plane.normal());
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
    setToPlaneToWorld(normal);
    return invert();
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGePlane& plane) {
    setToPlaneToWorld(plane);
    return invert();
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) {
    return AcGeMatrix3d().setToTranslation(v);
}
AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
    return AcGeMatrix3d().setToRotation(angle, axis, center);
}
AcGeMatrix3d AcGeMatrix3d::scaling(double scale, const AcGePoint3d& center) {
    return AcGeMatrix3d().setToScaling(scale, center);
}
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane) {
    return AcGeMatrix3d().setToMirroring(plane);
}
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point) {
    return AcGeMatrix3d().setToMirroring(point);
}
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& line) {
    return AcGeMatrix3d().setToMirroring(line);
}
AcGeMatrix3d AcGeMatrix3d::projection(const AcGePlane& plane, const AcGeVector3d& projectDir) {
    return AcGeMatrix3d().setToProjection(plane, projectDir);
}
AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
    return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis,
                                             toYAxis, toZAxis);
}
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) {
    return AcGeMatrix3d().setToWorldToPlane(normal);
}
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& plane) {
    return AcGeMatrix3d().setToWorldToPlane(plane);
}
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) {
    return AcGeMatrix3d().setToPlaneToWorld(normal);
}
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& plane) {
    return AcGeMatrix3d().setToPlaneToWorld(plane);
}

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
    const auto& e = m.entry;
    AcGePoint3d r(e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
                  e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
                  e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]);
    const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
    if (w != 1.0 && w != 0.0) r /= w;
    return r;
}

AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) {
    const auto& e = m.entry;
    return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
            e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& mat, const AcGeVector3d& v) {
    return *this = mat * v;
}
AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& mat) {
    return *this = mat * *this;
}
AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& mat, const AcGePoint3d& p) {
    return *this = mat * p;
}
AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& mat) {
    return *this = mat * *this;
}
AcGePoint3d& AcGePoint3d::mirror(const AcGePlane& plane) {
    return transformBy(AcGeMatrix3d::mirroring(plane));
}

// ----------------------------------------------------------------- AcGeScale3d

AcGeScale3d AcGeScale3d::inverse() const {
    auto inv = [](double f) { return f == 0.0 ? 0.0 : 1.0 / f; };
    return {inv(sx), inv(sy), inv(sz)};
}

bool AcGeScale3d::isProportional(const AcGeTol& tol) const {
    return std::fabs(sx - sy) <= tol.equalVector() && std::fabs(sx - sz) <= tol.equalVector();
}

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const {
    return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
           std::fabs(sz - s.sz) <= tol.equalVector();
}

void AcGeScale3d::getMatrix(AcGeMatrix3d& m) const {
    m.setToIdentity();
    m.entry[0][0] = sx;
    m.entry[1][1] = sy;
    m.entry[2][2] = sz;
}

AcGeScale3d::operator AcGeMatrix3d() const {
    AcGeMatrix3d m;
    getMatrix(m);
    return m;
}

AcGeScale3d& AcGeScale3d::extractScale(const AcGeMatrix3d& m) {
    AcGeVector3d x, y, z;
    columns(m, x, y, z);
    sx = x.length();
    sy = y.length();
    sz = z.length();
    return *this;
}

AcGeScale3d& AcGeScale3d::removeScale(AcGeMatrix3d& m) {
    extractScale(m);
    const double f[3] = {sx, sy, sz};
    for (int c = 0; c < 3; ++c)
        if (f[c] != 0.0)
            for (int r = 0; r < 3; ++r)
                m.entry[r][c] /= f[c];
    return *this;
}
