// 2d linear entities: AcGeLinearEnt2d (base), AcGeLine2d (unbounded),
// AcGeLineSeg2d (bounded, parameters 0..1 from start to end) and AcGeRay2d
// (parameters 0..∞).
//
// A linear entity is origin + t·d: for a segment d = end − start, for a line
// or ray d is the vector it was made with. direction() is always the unit
// vector.
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve2d.h"

class AcGeLinearEnt2d : public AcGeCurve2d {
public:
    AcGePoint2d pointOnLine() const { return mPoint; }
    AcGeVector2d direction() const;
    // The unbounded line carrying this entity.
    void getLine(AcGeLine2d& line) const;
    // The line through pnt perpendicular to this one.
    void getPerpLine(const AcGePoint2d& pnt, AcGeLine2d& perpLine) const;

    // The single crossing point of two linear entities within their bounds
    // (tol.equalPoint() of slack at the ends). Parallel or collinear entities
    // have no single crossing: false (see overlap()).
    bool intersectWith(const AcGeLinearEnt2d& line, AcGePoint2d& intPnt,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The common part of two collinear entities as a new entity owned by the
    // caller (a segment, a ray or a line); false when they are not collinear
    // or do not share more than a point.
    bool overlap(const AcGeLinearEnt2d& line, AcGeLinearEnt2d*& overlap,
                 const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isColinearTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    // The curve protocol, exact for linear entities.
    using AcGeCurve2d::evalPoint;
    using AcGeCurve2d::isOn;
    using AcGeCurve2d::length;
    AcGePoint2d evalPoint(double param) const override { return mPoint + mDir * param; }
    AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;
    AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;
    bool isLinear(AcGeLine2d& line, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool area(double startParam, double endParam, double& value,
              const AcGeTol& tol = AcGeContext::gTol) const override;
    void getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) override;
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

protected:
    AcGeLinearEnt2d() = default;
    AcGeLinearEnt2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : mPoint(pnt), mDir(vec) {}
    // The entity's parameter bounds (infinite where unbounded).
    void bounds(double& lo, double& hi) const;

    AcGePoint2d mPoint;
    AcGeVector2d mDir{1.0, 0.0};
};

class AcGeLine2d : public AcGeLinearEnt2d {
public:
    static const AcGeLine2d kXAxis;
    static const AcGeLine2d kYAxis;

    AcGeLine2d() = default; // the X axis
    AcGeLine2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : AcGeLinearEnt2d(pnt, vec) {}
    AcGeLine2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) : AcGeLinearEnt2d(pnt1, pnt2 - pnt1) {}
    AcGeLine2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);
    AcGeLine2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

    AcGe::EntityId type() const override { return AcGe::kLine2d; }
    AcGeLine2d* copy() const override { return new AcGeLine2d(*this); }
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve2d& reverseParam() override;
    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;
};

class AcGeLineSeg2d : public AcGeLinearEnt2d {
public:
    AcGeLineSeg2d() = default; // (0,0)–(1,0)
    AcGeLineSeg2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) : AcGeLinearEnt2d(pnt1, pnt2 - pnt1) {}
    AcGeLineSeg2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : AcGeLinearEnt2d(pnt, vec) {}
    AcGeLineSeg2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);
    AcGeLineSeg2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);

    AcGePoint2d startPoint() const { return mPoint; }
    AcGePoint2d endPoint() const { return mPoint + mDir; }
    AcGePoint2d midPoint() const { return mPoint + mDir * 0.5; }
    // The point at blendCoeff between start (0) and end (1).
    AcGePoint2d baryComb(double blendCoeff) const { return mPoint + mDir * blendCoeff; }
    using AcGeLinearEnt2d::length;
    double length() const { return mDir.length(); }
    // The perpendicular bisector.
    void getBisector(AcGeLine2d& line) const;

    AcGe::EntityId type() const override { return AcGe::kLineSeg2d; }
    AcGeLineSeg2d* copy() const override { return new AcGeLineSeg2d(*this); }
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve2d& reverseParam() override;
    bool setInterval(const AcGeInterval& intrvl) override;
    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;
    AcGeBoundBlock2d boundBlock() const override;
};

class AcGeRay2d : public AcGeLinearEnt2d {
public:
    AcGeRay2d() = default; // from the origin along +X
    AcGeRay2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : AcGeLinearEnt2d(pnt, vec) {}
    AcGeRay2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) : AcGeLinearEnt2d(pnt1, pnt2 - pnt1) {}
    AcGeRay2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);
    AcGeRay2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

    AcGe::EntityId type() const override { return AcGe::kRay2d; }
    AcGeRay2d* copy() const override { return new AcGeRay2d(*this); }
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve2d& reverseParam() override;
    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;
};

#pragma GCC visibility pop
