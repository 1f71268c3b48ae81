// AcGeEntity3d: the base of every 3d geometry entity.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gegbl.h"
#include "ge/point3d.h"

class AcGeMatrix3d;
class AcGePlane;

class AcGeEntity3d {
public:
    virtual ~AcGeEntity3d() = default;

    virtual AcGe::EntityId type() const = 0;
    // True for the entity's kind and each of its base kinds.
    virtual bool isKindOf(AcGe::EntityId entType) const;
    // A new entity of the same kind and value, owned by the caller.
    virtual AcGeEntity3d* copy() const = 0;
    virtual bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    virtual AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) = 0;
    virtual bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;

    AcGeEntity3d& translateBy(const AcGeVector3d& translateVec);
    AcGeEntity3d& rotateBy(double angle, const AcGeVector3d& vec,
                           const AcGePoint3d& wrtPoint = AcGePoint3d::kOrigin);
    AcGeEntity3d& mirror(const AcGePlane& plane);
    AcGeEntity3d& scaleBy(double scaleFactor, const AcGePoint3d& wrtPoint = AcGePoint3d::kOrigin);

    bool operator==(const AcGeEntity3d& other) const { return isEqualTo(other); }
    bool operator!=(const AcGeEntity3d& other) const { return !isEqualTo(other); }

protected:
    AcGeEntity3d() = default;
    AcGeEntity3d(const AcGeEntity3d&) = default;
    AcGeEntity3d& operator=(const AcGeEntity3d&) = default;
};

#pragma GCC visibility pop
