// AcGeBoundBlock2d / AcGeBoundBlock3d: axis-aligned bounding boxes.
//
// A default box is empty until a point is extended into it (isEmpty()).
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

// Holds an axis-aligned box as a minimum corner, a maximum corner and an empty flag, in matching
// plane and space forms. The two-corner constructors pass their points to set, while a default box
// starts with the flag raised. The corner getters don't consult that flag, so callers need
// isEmpty() before relying on what they return. The matrix classes are only declared because
// references to them are all this header needs.
class AcGeMatrix2d;
class AcGeMatrix3d;

class AcGeBoundBlock2d {
public:
    AcGeBoundBlock2d() = default;
    // The box of the two corner points (any two opposite corners).
    AcGeBoundBlock2d(const AcGePoint2d& p1, const AcGePoint2d& p2) { set(p1, p2); }

    AcGeBoundBlock2d& set(const AcGePoint2d& p1, const AcGePoint2d& p2);
    AcGeBoundBlock2d& extend(const AcGePoint2d& p);
    AcGeBoundBlock2d& extend(const AcGeBoundBlock2d& other);
    // Grows the box by delta on every side.
    AcGeBoundBlock2d& swell(double delta);
    AcGeBoundBlock2d& transformBy(const AcGeMatrix2d& m);
    void getMinMaxPoints(AcGePoint2d& minPoint, AcGePoint2d& maxPoint) const {
        minPoint = mMin;
        maxPoint = mMax;
    }
    AcGePoint2d minPoint() const { return mMin; }
    AcGePoint2d maxPoint() const { return mMax; }
    bool isEmpty() const { return mEmpty; }
    // The default tolerance is looked up at each call, so it is the global one as it stands then.
    bool contains(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isDisjoint(const AcGeBoundBlock2d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    // Constant, so it is true for an empty box as well.
    bool isBox() const { return true; }

private:
    AcGePoint2d mMin, mMax;
    bool mEmpty = true;
};

class AcGeBoundBlock3d {
public:
    AcGeBoundBlock3d() = default;
    AcGeBoundBlock3d(const AcGePoint3d& p1, const AcGePoint3d& p2) { set(p1, p2); }

    AcGeBoundBlock3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2);
    AcGeBoundBlock3d& extend(const AcGePoint3d& p);
    AcGeBoundBlock3d& extend(const AcGeBoundBlock3d& other);
    AcGeBoundBlock3d& swell(double delta);
    AcGeBoundBlock3d& transformBy(const AcGeMatrix3d& m);
    void getMinMaxPoints(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const {
        minPoint = mMin;
        maxPoint = mMax;
    }
    AcGePoint3d minPoint() const { return mMin; }
    AcGePoint3d maxPoint() const { return mMax; }
    bool isEmpty() const { return mEmpty; }
    bool contains(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isDisjoint(const AcGeBoundBlock3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isBox() const { return true; }

private:
    AcGePoint3d mMin, mMax;
    // Kept apart from the corners because they can't express emptiness: a box set from (1, 1, 1)
    // twice has no size, yet it holds that point.
    bool mEmpty = true;
};

#pragma GCC visibility pop
