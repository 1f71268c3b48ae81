// AcGeCircArc3d: a circular arc (or full circle) in space.
//
// The arc lies in the plane through center() normal to normal(); its
// parameter is the angle from refVec() counter-clockwise about the normal,
// from startAng() to endAng() (endAng() >= startAng(), at most 2π apart).
// The point at t is center + radius·(cos t · refVec + sin t · (normal × refVec)).
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve3d.h"

class AcGeLinearEnt3d;
class AcGePlanarEnt;

class AcGeCircArc3d : public AcGeCurve3d {
public:
    AcGeCircArc3d(); // the unit circle about the origin in the XY plane
    // A full circle; the reference vector follows the arbitrary-axis rule.
    AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius);
    AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec, double radius,
                  double startAngle = 0.0, double endAngle = 6.283185307179586);
    // The arc through three points (its normal makes them turn counter-clockwise).
    AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint);

    AcGeCircArc3d& set(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius);
    AcGeCircArc3d& set(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec,
                       double radius, double startAngle, double endAngle);
    AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint);
    AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint,
                       AcGe::ErrorCondition& error);

    AcGePoint3d center() const { return mCenter; }
    AcGeVector3d normal() const { return mNormal; }
    AcGeVector3d refVec() const { return mRef; }
    double radius() const { return mRadius; }
    double startAng() const { return mStart; }
    double endAng() const { return mEnd; }
    AcGePoint3d startPoint() const { return evalPoint(mStart); }
    AcGePoint3d endPoint() const { return evalPoint(mEnd); }
    void getPlane(AcGePlane& plane) const;
    AcGeCircArc3d& setCenter(const AcGePoint3d& cent);
    AcGeCircArc3d& setRadius(double radius);
    AcGeCircArc3d& setAngles(double startAngle, double endAngle);
    // The reference vector is made perpendicular to the normal.
    AcGeCircArc3d& setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec);
    bool isInside(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

    bool intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGeCircArc3d& arc, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGePlanarEnt& plane, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool tangent(const AcGePoint3d& pnt, AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    using AcGeCurve3d::evalPoint;
    using AcGeCurve3d::isOn;
    using AcGeCurve3d::length;
    AcGe::EntityId type() const override { return AcGe::kCircArc3d; }
    AcGeCircArc3d* copy() const override { return new AcGeCircArc3d(*this); }
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve3d& reverseParam() override;
    bool setInterval(const AcGeInterval& intrvl) override;
    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;
    void getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                          AcGeCurve3dPtrArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeBoundBlock3d boundBlock() const override;

private:
    double angleParam(const AcGePoint3d& pnt) const;
    bool paramOnArc(double param, double slack) const;
    // The arc as its intersections see it: whether a point lies on its range
    // or on it, and its ends (circarc.cpp, ge/src/meetings.h).
    auto meetingView() const;
    void normaliseAngles();

    AcGePoint3d mCenter;
    AcGeVector3d mNormal{0.0, 0.0, 1.0};
    AcGeVector3d mRef{1.0, 0.0, 0.0};
    double mRadius = 1.0;
    double mStart = 0.0;
    double mEnd = 6.283185307179586;
};

#pragma GCC visibility pop
