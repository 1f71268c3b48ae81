// 3d linear entities: AcGeLinearEnt3d (base), AcGeLine3d (unbounded),
// AcGeLineSeg3d (bounded, parameters 0..1 from start to end) and AcGeRay3d
// (parameters 0..∞).
//
// A linear entity is origin + t·d: for a segment d = end − start, for a line
// or ray d is the vector it was made with. direction() is always the unit
// vector.
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve3d.h"

class AcGePlanarEnt;

class AcGeLinearEnt3d : public AcGeCurve3d {
public:
    AcGePoint3d pointOnLine() const { return mPoint; }
    AcGeVector3d direction() const;
    // The unbounded line carrying this entity.
    void getLine(AcGeLine3d& line) const;

    // The single crossing point of two linear entities within their bounds
    // (tol.equalPoint() of slack at the ends and between skew lines).
    // Parallel, collinear or skew entities have no single crossing: false
    // (see overlap()).
    bool intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& intPnt,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The common part of two collinear entities as a new entity owned by the
    // caller (a segment, a ray or a line); false when they are not collinear
    // or do not share more than a point.
    bool overlap(const AcGeLinearEnt3d& line, AcGeLinearEnt3d*& overlap,
                 const AcGeTol& tol = AcGeContext::gTol) const;
    // The crossing with a plane (a bounded plane within its bounds).
    bool intersectWith(const AcGePlanarEnt& plane, AcGePoint3d& intPnt,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The crossing of the projections of the two entities along projDir on
    // a plane normal to it: the points of each entity that project there.
    bool projIntersectWith(const AcGeLinearEnt3d& line, const AcGeVector3d& projDir,
                           AcGePoint3d& pntOnThisLine, AcGePoint3d& pntOnOtherLine,
                           const AcGeTol& tol = AcGeContext::gTol) const;
    // The closest pair of points between two linear entities.
    AcGePoint3d closestPointTo(const AcGeLinearEnt3d& line, AcGePoint3d& pntOnOtherLine,
                               const AcGeTol& tol = AcGeContext::gTol) const;
    // The plane through pnt normal to this entity.
    void getPerpPlane(const AcGePoint3d& pnt, AcGePlane& plane) const;
    bool isOn(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGePlanarEnt& plane, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGePlanarEnt& plane, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isColinearTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    // The curve protocol, exact for linear entities.
    using AcGeCurve3d::evalPoint;
    using AcGeCurve3d::isOn;
    using AcGeCurve3d::length;
    AcGePoint3d evalPoint(double param) const override { return mPoint + mDir * param; }
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
    using AcGeCurve3d::closestPointTo;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;
    bool isLinear(AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const override;
    void getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                          AcGeCurve3dPtrArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

protected:
    AcGeLinearEnt3d() = default;
    AcGeLinearEnt3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : mPoint(pnt), mDir(vec) {}
    // The entity's parameter bounds (infinite where unbounded).
    void bounds(double& lo, double& hi) const;

    AcGePoint3d mPoint;
    AcGeVector3d mDir{1.0, 0.0, 0.0};
};

class AcGeLine3d : public AcGeLinearEnt3d {
public:
    static const AcGeLine3d kXAxis;
    static const AcGeLine3d kYAxis;
    static const AcGeLine3d kZAxis;

    AcGeLine3d() = default; // the X axis
    AcGeLine3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : AcGeLinearEnt3d(pnt, vec) {}
    AcGeLine3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) : AcGeLinearEnt3d(pnt1, pnt2 - pnt1) {}
    AcGeLine3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);
    AcGeLine3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

    AcGe::EntityId type() const override { return AcGe::kLine3d; }
    AcGeLine3d* copy() const override { return new AcGeLine3d(*this); }
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve3d& reverseParam() override;
    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;
};

class AcGeLineSeg3d : public AcGeLinearEnt3d {
public:
    AcGeLineSeg3d() = default; // (0,0,0)–(1,0,0)
    AcGeLineSeg3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) : AcGeLinearEnt3d(pnt1, pnt2 - pnt1) {}
    AcGeLineSeg3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : AcGeLinearEnt3d(pnt, vec) {}
    AcGeLineSeg3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);
    AcGeLineSeg3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);

    AcGePoint3d startPoint() const { return mPoint; }
    AcGePoint3d endPoint() const { return mPoint + mDir; }
    AcGePoint3d midPoint() const { return mPoint + mDir * 0.5; }
    // The point at blendCoeff between start (0) and end (1).
    AcGePoint3d baryComb(double blendCoeff) const { return mPoint + mDir * blendCoeff; }
    using AcGeLinearEnt3d::length;
    double length() const { return mDir.length(); }
    // The plane bisecting the segment at right angles.
    void getBisector(AcGePlane& plane) const;

    AcGe::EntityId type() const override { return AcGe::kLineSeg3d; }
    AcGeLineSeg3d* copy() const override { return new AcGeLineSeg3d(*this); }
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve3d& reverseParam() override;
    bool setInterval(const AcGeInterval& intrvl) override;
    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;
    AcGeBoundBlock3d boundBlock() const override;
};

class AcGeRay3d : public AcGeLinearEnt3d {
public:
    AcGeRay3d() = default; // from the origin along +X
    AcGeRay3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : AcGeLinearEnt3d(pnt, vec) {}
    AcGeRay3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) : AcGeLinearEnt3d(pnt1, pnt2 - pnt1) {}
    AcGeRay3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);
    AcGeRay3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

    AcGe::EntityId type() const override { return AcGe::kRay3d; }
    AcGeRay3d* copy() const override { return new AcGeRay3d(*this); }
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve3d& reverseParam() override;
    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;
};

#pragma GCC visibility pop
