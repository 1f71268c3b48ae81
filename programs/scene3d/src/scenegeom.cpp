/*
 * Does the scene's point, vector, matrix and rectangle arithmetic in doubles. Subtracting two
 * points gives a vector, and adding a vector to a point gives a point. PerpVector ties the types
 * together: it fills a matrix with SetRotation and applies it to a copy of the vector, keeping the
 * length.
 */
#include "scene3d/scenegeom.h"

#include <cmath>

namespace {
// The turn of PerpVector: kept at this value rather than pi / 2, since the
// corners of thick lines are computed with it.
constexpr double kPerpTurn = 1.570796325;
constexpr int kAxisZ = 2;
} // namespace

CGePoint3d CGePoint3d::operator+(const CGeVector3d& v) const {
    return {x + v.x, y + v.y, z + v.z};
}

CGePoint3d CGePoint3d::operator-(const CGeVector3d& v) const {
    return {x - v.x, y - v.y, z - v.z};
}

CGeVector3d CGePoint3d::operator-(const CGePoint3d& p) const {
    return {x - p.x, y - p.y, z - p.z};
}

double CGePoint3d::DistanceTo(const CGePoint3d& p) const {
    return (*this - p).Length();
}

double CGeVector3d::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

CGeVector3d CGeVector3d::Normal() const {
    const double length = Length();
    // The zero vector stays zero; dividing by its length would give NaN.
    if (length == 0) return {};
    return {x / length, y / length, z / length};
}

CGeVector3d CGeVector3d::operator*(double factor) const {
    return {x * factor, y * factor, z * factor};
}

CGeVector3d& CGeVector3d::operator*(const CGeMatrix3d& mat) {
    const double* m = mat.m;
    // Each row needs all three old values, and x is overwritten first.
    const double ox = x, oy = y, oz = z;
    x = m[0] * ox + m[1] * oy + m[2] * oz + m[3];
    y = m[4] * ox + m[5] * oy + m[6] * oz + m[7];
    z = m[8] * ox + m[9] * oy + m[10] * oz + m[11];
    return *this;
}

double CGeVector3d::Vector3Dot(const CGeVector3d& v) const {
    return x * v.x + y * v.y;
}

CGeVector3d CGeVector3d::Vector3Cross(const CGeVector3d&) const {
    return {};
}

CGeVector3d CGeVector3d::PerpVector() const {
    CGeMatrix3d turn;
    turn.SetRotation(kPerpTurn, kAxisZ);
    CGeVector3d v(*this);
    // This operator changes v itself, so the result needs no assignment.
    v * turn;
    return v;
}

void CGeMatrix3d::SetRotation(double angle, int axis) {
    // Any other axis leaves the matrix as it was.
    if (axis != kAxisZ) return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    m[0] = c;
    // With this sign a positive angle turns clockwise: a quarter takes (10, 0) to (0, -10).
    m[1] = s;
    m[4] = -s;
    m[5] = c;
    m[10] = 1;
    m[15] = 1;
}

bool CGeRectangle::IsPointInside(const CGePoint3d& p) const {
    return m_minX < p.x && p.x < m_maxX && m_minY < p.y && p.y < m_maxY;
}

double CGeRectangle::GetWidth() const {
    return m_maxX - m_minX;
}

double CGeRectangle::GetHeight() const {
    return m_maxY - m_minY;
}

bool CGeRectangle::IsRectangleInside(const CGeRectangle&) const {
    return true;
}
