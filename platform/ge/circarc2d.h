// AcGeCircArc2d: a circular arc (or full circle) in the plane.
//
// The arc runs from startAng() to endAng() (endAng() >= startAng(), at most
// 2π apart); the parameter is that angle. Angles are measured from refVec()
// counter-clockwise, or clockwise for a clockwise arc, so a clockwise arc
// with reference +X and angles a..b covers the directions −a..−b.
// The point at parameter t is center + radius · refVec rotated by t (by −t
// when clockwise).
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve2d.h"

class AcGeLinearEnt2d;

class AcGeCircArc2d : public AcGeCurve2d {
public:
    AcGeCircArc2d(); // the unit circle about the origin
    AcGeCircArc2d(const AcGePoint2d& cent, double radius);
    // An end angle below the start angle is raised by whole turns; a sweep
    // above 2π is cut to 2π.
    AcGeCircArc2d(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                  const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
    // The arc through three points, from startPoint through point to endPoint
    // (clockwise when they turn clockwise).
    AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint);
    // The arc from startPoint to endPoint with the given bulge: with
    // bulgeFlag, bulge = tan(sweep / 4), negative for a clockwise arc;
    // without it, bulge is the signed height of the arc over its chord.
    AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                  bool bulgeFlag = true);

    AcGeCircArc2d& set(const AcGePoint2d& cent, double radius);
    AcGeCircArc2d& set(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                       const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
    // Three collinear (or coincident) points leave the arc unchanged and
    // report kLinearlyDependentArg1Arg2Arg3.
    AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint);
    AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint,
                       AcGe::ErrorCondition& error);
    // A zero bulge or coincident end points leave the arc unchanged and
    // report kLinearlyDependentArg1Arg2Arg3 / kEqualArg1Arg2.
    AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                       bool bulgeFlag = true);
    AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                       bool bulgeFlag, AcGe::ErrorCondition& error);

    AcGePoint2d center() const { return mCenter; }
    double radius() const { return mRadius; }
    double startAng() const { return mStart; }
    double endAng() const { return mEnd; }
    bool isClockWise() const { return mClockwise; }
    AcGeVector2d refVec() const { return mRef; }
    AcGePoint2d startPoint() const { return evalPoint(mStart); }
    AcGePoint2d endPoint() const { return evalPoint(mEnd); }
    // tan(sweep / 4), negative for a clockwise arc.
    double bulge() const;
    AcGeCircArc2d& setCenter(const AcGePoint2d& cent);
    AcGeCircArc2d& setRadius(double radius);
    AcGeCircArc2d& setAngles(double startAng, double endAng);
    AcGeCircArc2d& setRefVec(const AcGeVector2d& vec);
    AcGeCircArc2d& setToComplement();
    // True when pnt lies strictly inside the full circle.
    bool isInside(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

    // Crossings with a line, segment or ray, within both bounds, ordered along
    // the linear entity. A tangent line gives one point. False when none.
    bool intersectWith(const AcGeLinearEnt2d& line, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // Crossings with another arc; tangent circles give one point. Arcs of
    // the same circle have no crossing points (false) however they overlap.
    bool intersectWith(const AcGeCircArc2d& arc, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The tangent line at a point of the arc, directed along the arc's
    // direction of travel; false when the point is not on the arc.
    bool tangent(const AcGePoint2d& pnt, AcGeLine2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool tangent(const AcGePoint2d& pnt, AcGeLine2d& line, const AcGeTol& tol,
                 AcGe::ErrorCondition& error) const;

    // The curve protocol.
    using AcGeCurve2d::evalPoint;
    using AcGeCurve2d::isOn;
    using AcGeCurve2d::length;
    AcGe::EntityId type() const override { return AcGe::kCircArc2d; }
    AcGeCircArc2d* copy() const override { return new AcGeCircArc2d(*this); }
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) override;
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve2d& reverseParam() override;
    bool setInterval(const AcGeInterval& intrvl) override;
    AcGePoint2d evalPoint(double param) const override;
    AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;
    AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;
    bool area(double startParam, double endParam, double& value,
              const AcGeTol& tol = AcGeContext::gTol) const override;
    void getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeBoundBlock2d boundBlock() const override;

private:
    // The arc parameter of the direction of pnt from the centre, in
    // [start, start + 2π).
    double angleParam(const AcGePoint2d& pnt) const;
    bool paramOnArc(double param, double slack) const;
    // The arc as its intersections see it: whether a point lies on its range
    // or on it, and its ends (circarc.cpp, ge/src/meetings.h).
    auto meetingView() const;
    void normaliseAngles();

    AcGePoint2d mCenter;
    double mRadius = 1.0;
    double mStart = 0.0;
    double mEnd = 6.283185307179586;
    AcGeVector2d mRef{1.0, 0.0};
    bool mClockwise = false;
};

#pragma GCC visibility pop
