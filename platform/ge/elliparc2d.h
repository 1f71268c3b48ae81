// AcGeEllipArc2d: an elliptical arc (or full ellipse) in the plane.
//
// The point at parameter t is center + majorRadius·cos t·majorAxis +
// minorRadius·sin t·minorAxis, with unit, perpendicular axes; the arc runs
// from startAng() to endAng() (parametric angles, endAng() >= startAng(), at
// most 2π apart). It is clockwise when the minor axis lies clockwise of the
// major one.
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve2d.h"

class AcGeCircArc2d;
class AcGeLinearEnt2d;

class AcGeEllipArc2d : public AcGeCurve2d {
public:
    AcGeEllipArc2d(); // the unit circle
    explicit AcGeEllipArc2d(const AcGeCircArc2d& arc);
    AcGeEllipArc2d(const AcGePoint2d& cent, const AcGeVector2d& majorAxis, const AcGeVector2d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle = 0.0,
                   double endAngle = 6.283185307179586);

    AcGeEllipArc2d& set(const AcGeCircArc2d& arc);
    // The minor axis is made perpendicular to the major one, on its side.
    AcGeEllipArc2d& set(const AcGePoint2d& cent, const AcGeVector2d& majorAxis, const AcGeVector2d& minorAxis,
                        double majorRadius, double minorRadius, double startAngle = 0.0,
                        double endAngle = 6.283185307179586);

    AcGePoint2d center() const { return mCenter; }
    AcGeVector2d majorAxis() const { return mMajor; }
    AcGeVector2d minorAxis() const { return mMinor; }
    double majorRadius() const { return mMajorRadius; }
    double minorRadius() const { return mMinorRadius; }
    double startAng() const { return mStart; }
    double endAng() const { return mEnd; }
    AcGePoint2d startPoint() const { return evalPoint(mStart); }
    AcGePoint2d endPoint() const { return evalPoint(mEnd); }
    bool isClockWise() const { return mMajor.crossProduct(mMinor) < 0.0; }
    bool isCircular(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isInside(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeEllipArc2d& setCenter(const AcGePoint2d& cent);
    AcGeEllipArc2d& setMajorRadius(double rad);
    AcGeEllipArc2d& setMinorRadius(double rad);
    AcGeEllipArc2d& setAngles(double startAngle, double endAngle);

    // Crossings with a line, segment or ray within both bounds, ordered along
    // the line; a tangent line gives one point.
    bool intersectWith(const AcGeLinearEnt2d& line, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    using AcGeCurve2d::evalPoint;
    AcGe::EntityId type() const override { return AcGe::kEllipArc2d; }
    AcGeEllipArc2d* copy() const override { return new AcGeEllipArc2d(*this); }
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) override;
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve2d& reverseParam() override;
    bool setInterval(const AcGeInterval& intrvl) override;
    AcGePoint2d evalPoint(double param) const override;
    AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    AcGePoint2d mCenter;
    AcGeVector2d mMajor{1.0, 0.0};
    AcGeVector2d mMinor{0.0, 1.0};
    double mMajorRadius = 1.0;
    double mMinorRadius = 1.0;
    double mStart = 0.0;
    double mEnd = 6.283185307179586;
};

#pragma GCC visibility pop
