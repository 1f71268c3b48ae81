// AcGeEntity2d: the base of every 2d geometry entity.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gegbl.h"
#include "ge/point2d.h"

class AcGeMatrix2d;
class AcGeLine2d;

class AcGeEntity2d {
public:
    virtual ~AcGeEntity2d() = default;

    // The entity's own kind.
    virtual AcGe::EntityId type() const = 0;
    // True for the entity's kind and each of its base kinds.
    virtual bool isKindOf(AcGe::EntityId entType) const;
    // A new entity of the same kind and value, owned by the caller.
    virtual AcGeEntity2d* copy() const = 0;
    virtual bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    virtual AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) = 0;
    virtual bool isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;

    AcGeEntity2d& translateBy(const AcGeVector2d& translateVec);
    AcGeEntity2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = AcGePoint2d::kOrigin);
    AcGeEntity2d& mirror(const AcGeLine2d& line);
    AcGeEntity2d& scaleBy(double scaleFactor, const AcGePoint2d& wrtPoint = AcGePoint2d::kOrigin);

    bool operator==(const AcGeEntity2d& other) const { return isEqualTo(other); }
    bool operator!=(const AcGeEntity2d& other) const { return !isEqualTo(other); }

protected:
    AcGeEntity2d() = default;
    AcGeEntity2d(const AcGeEntity2d&) = default;
    AcGeEntity2d& operator=(const AcGeEntity2d&) = default;
};

#pragma GCC visibility pop
