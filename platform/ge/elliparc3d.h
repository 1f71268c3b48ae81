// AcGeEllipArc3d: an elliptical arc (or full ellipse) in space.
//
// The point at parameter t is center + majorRadius·cos t·majorAxis +
// minorRadius·sin t·minorAxis; normal() = majorAxis × minorAxis. The arc runs
// from startAng() to endAng() (parametric angles).
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve3d.h"

// Describes an arc in space by a centre, two axes, two radii and a parameter range, and computes
// its answers from that state alone. The constructors that take data go through set, which
// normalises the axes and the range that evaluation and line intersection then rely on. The
// setters change the arc in place and return it, so calls can be chained. Curve queries that are
// not overridden, such as arc length and closest point, are left to the base class.
class AcGeCircArc3d;
class AcGeLinearEnt3d;

class AcGeEllipArc3d : public AcGeCurve3d {
public:
    AcGeEllipArc3d(); // the unit circle of the XY plane
    explicit AcGeEllipArc3d(const AcGeCircArc3d& arc);
    AcGeEllipArc3d(const AcGePoint3d& cent, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle = 0.0,
                   double endAngle = 6.283185307179586);

    AcGeEllipArc3d& set(const AcGeCircArc3d& arc);
    AcGeEllipArc3d& set(const AcGePoint3d& cent, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                        double majorRadius, double minorRadius, double startAngle = 0.0,
                        double endAngle = 6.283185307179586);

    AcGePoint3d center() const { return mCenter; }
    AcGeVector3d majorAxis() const { return mMajor; }
    AcGeVector3d minorAxis() const { return mMinor; }
    // Computed on each call from the axes, so it changes sign whenever one of them is negated, as
    // reverseParam does.
    AcGeVector3d normal() const { return mMajor.crossProduct(mMinor); }
    double majorRadius() const { return mMajorRadius; }
    double minorRadius() const { return mMinorRadius; }
    double startAng() const { return mStart; }
    double endAng() const { return mEnd; }
    AcGePoint3d startPoint() const { return evalPoint(mStart); }
    AcGePoint3d endPoint() const { return evalPoint(mEnd); }
    void getPlane(AcGePlane& plane) const;
    bool isCircular(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isInside(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeEllipArc3d& setCenter(const AcGePoint3d& cent);
    AcGeEllipArc3d& setMajorRadius(double rad);
    AcGeEllipArc3d& setMinorRadius(double rad);
    AcGeEllipArc3d& setAngles(double startAngle, double endAngle);

    // intn receives 0, 1 or 2, and the result is true when it is not 0; p2 is filled only when
    // intn is 2.
    bool intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    using AcGeCurve3d::evalPoint;
    AcGe::EntityId type() const override { return AcGe::kEllipArc3d; }
    // The caller owns the new arc and must delete it.
    AcGeEllipArc3d* copy() const override { return new AcGeEllipArc3d(*this); }
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve3d& reverseParam() override;
    bool setInterval(const AcGeInterval& intrvl) override;
    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    AcGePoint3d mCenter;
    AcGeVector3d mMajor{1.0, 0.0, 0.0};
    AcGeVector3d mMinor{0.0, 1.0, 0.0};
    // Kept non-negative by set and the radius setters, which drop the sign. Zero is allowed, and
    // isInside and intersectWith then return false.
    double mMajorRadius = 1.0;
    double mMinorRadius = 1.0;
    // Parametric angles in radians, with mEnd from mStart to one turn later. Code that writes them
    // directly must keep this, because the range test in intersectWith assumes it.
    double mStart = 0.0;
    double mEnd = 6.283185307179586;
};

#pragma GCC visibility pop
