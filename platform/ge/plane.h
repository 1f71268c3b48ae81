// Planes: AcGeSurface (base), AcGePlanarEnt, AcGePlane (unbounded) and
// AcGeBoundedPlane (a parallelogram).
//
// A planar entity has an origin and two independent axis vectors u and v;
// plane coordinates (a, b) stand for origin + a·u + b·v and the normal is
// u × v normalised. A plane made from an origin and a normal gets unit axes
// by the arbitrary-axis rule (u = normal.perpVector() normalised,
// v = normal × u), so the XY plane has the X and Y axes.
#pragma once
#pragma GCC visibility push(default)

#include "ge/entity3d.h"
#include "ge/interval.h"

class AcGeLinearEnt3d;
class AcGeLine3d;
class AcGeLineSeg3d;

class AcGeSurface : public AcGeEntity3d {
public:
    virtual AcGePoint3d closestPointTo(const AcGePoint3d& pnt,
                                       const AcGeTol& tol = AcGeContext::gTol) const = 0;
    virtual double distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    // The point of the surface at (u, v) parameters.
    virtual AcGePoint3d evalPoint(const AcGePoint2d& param) const = 0;
    virtual AcGePoint2d paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    // The parameter ranges in u and v; unbounded unless the surface is.
    virtual void getEnvelope(AcGeInterval& intrvlU, AcGeInterval& intrvlV) const;

protected:
    AcGeSurface() = default;
};

class AcGePlanarEnt : public AcGeSurface {
public:
    AcGePoint3d pointOnPlane() const { return mOrigin; }
    AcGeVector3d normal() const;
    // a·x + b·y + c·z + d = 0 with (a, b, c) the unit normal.
    void getCoefficients(double& a, double& b, double& c, double& d) const;
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;

    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d evalPoint(const AcGePoint2d& param) const override {
        return mOrigin + mU * param.x + mV * param.y;
    }
    AcGePoint2d paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d closestPointToLinearEnt(const AcGeLinearEnt3d& line, AcGePoint3d& pointOnLine,
                                        const AcGeTol& tol = AcGeContext::gTol) const;

    // The crossing of a line, ray or segment with this plane (and, for a
    // bounded plane, inside it); false when parallel or out of range.
    bool intersectWith(const AcGeLinearEnt3d& linEnt, AcGePoint3d& point,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    bool isParallelTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCoplanarTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;

protected:
    AcGePlanarEnt() = default;
    AcGePlanarEnt(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v)
        : mOrigin(origin), mU(u), mV(v) {}
    // True when pnt's plane coordinates fall within the bounds (the unbounded
    // plane has none).
    virtual bool withinBounds(const AcGePoint2d& param, const AcGeTol& tol) const;

    AcGePoint3d mOrigin;
    AcGeVector3d mU{1.0, 0.0, 0.0};
    AcGeVector3d mV{0.0, 1.0, 0.0};
};

class AcGePlane : public AcGePlanarEnt {
public:
    static const AcGePlane kXYPlane;
    static const AcGePlane kYZPlane;
    static const AcGePlane kZXPlane;

    AcGePlane(); // the XY plane
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
    // Origin at org, axes towards pntU and pntV.
    AcGePlane(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV);
    AcGePlane(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
    AcGePlane(double a, double b, double c, double d);

    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane& set(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV);
    AcGePlane& set(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
    AcGePlane& set(double a, double b, double c, double d);

    // Positive on the side the normal points to.
    double signedDistanceTo(const AcGePoint3d& pnt) const;
    using AcGePlanarEnt::intersectWith;
    // The line where two planes meet; false when parallel.
    bool intersectWith(const AcGePlane& otherPln, AcGeLine3d& resultLine,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    AcGe::EntityId type() const override { return AcGe::kPlane; }
    AcGePlane* copy() const override { return new AcGePlane(*this); }
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
};

class AcGeBoundedPlane : public AcGePlanarEnt {
public:
    AcGeBoundedPlane(); // the unit square of the XY plane
    // The parallelogram origin + a·uVec + b·vVec, 0 <= a, b <= 1.
    AcGeBoundedPlane(const AcGePoint3d& origin, const AcGeVector3d& uVec, const AcGeVector3d& vVec);
    // The parallelogram with corners p1, origin, p2 and p1 + p2 − origin.
    AcGeBoundedPlane(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2);

    AcGeBoundedPlane& set(const AcGePoint3d& origin, const AcGeVector3d& uVec, const AcGeVector3d& vVec);
    AcGeBoundedPlane& set(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2);

    using AcGePlanarEnt::intersectWith;
    // The segment where the bounded plane crosses a plane or another bounded
    // plane; false when they do not meet in a segment.
    bool intersectWith(const AcGePlane& plane, AcGeLineSeg3d& result,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGeBoundedPlane& plane, AcGeLineSeg3d& result,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    AcGe::EntityId type() const override { return AcGe::kBoundedPlane; }
    AcGeBoundedPlane* copy() const override { return new AcGeBoundedPlane(*this); }
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    // [0, 1] in u and v.
    void getEnvelope(AcGeInterval& intrvlU, AcGeInterval& intrvlV) const override;

protected:
    bool withinBounds(const AcGePoint2d& param, const AcGeTol& tol) const override;
};

#pragma GCC visibility pop
