// AcGeCone: a (half) cone about an axis, bounded in height and angle.
//
// Heights are measured along the unit axis from the base origin; the radius
// at height h is baseRadius + h·sine/cosine, so a negative sine makes the cone
// narrow along the axis (its apex lies where the radius reaches 0). Angles
// are measured from the reference axis counter-clockwise about the axis.
// Surface parameters are (height, angle).
#pragma once
#pragma GCC visibility push(default)

#include "ge/interval.h"
#include "ge/plane.h"

class AcGeLinearEnt3d;

class AcGeCone : public AcGeSurface {
public:
    AcGeCone(); // 45°, unit base radius about +Z, heights 0..1, full turn
    AcGeCone(double cosineAngle, double sineAngle, const AcGePoint3d& baseOrigin, double baseRadius,
             const AcGeVector3d& axisOfSymmetry);
    AcGeCone(double cosineAngle, double sineAngle, const AcGePoint3d& baseOrigin, double baseRadius,
             const AcGeVector3d& axisOfSymmetry, const AcGeVector3d& refAxis, const AcGeInterval& height,
             double startAngle, double endAngle);

    AcGeCone& set(double cosineAngle, double sineAngle, const AcGePoint3d& baseOrigin, double baseRadius,
                  const AcGeVector3d& axisOfSymmetry, const AcGeVector3d& refAxis, const AcGeInterval& height,
                  double startAngle, double endAngle);

    double baseRadius() const { return mBaseRadius; }
    AcGePoint3d baseCenter() const { return mOrigin; }
    AcGeVector3d axisOfSymmetry() const { return mAxis; }
    AcGeVector3d refAxis() const { return mRef; }
    void getAngles(double& startAngle, double& endAngle) const {
        startAngle = mStart;
        endAngle = mEnd;
    }
    void getHeight(AcGeInterval& height) const { height = mHeight; }
    // The half angle between the axis and the surface (negative when narrowing).
    double halfAngle() const;
    AcGePoint3d apex() const;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeCone& setAngles(double startAngle, double endAngle);
    AcGeCone& setHeight(const AcGeInterval& height);

    // Crossings with a line, segment or ray on the bounded cone (the other
    // nappe of the double cone is not part of it).
    bool intersectWith(const AcGeLinearEnt3d& linEnt, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    AcGe::EntityId type() const override { return AcGe::kCone; }
    AcGeCone* copy() const override { return new AcGeCone(*this); }
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d evalPoint(const AcGePoint2d& param) const override;
    // u along the axis over the height, v the angle from start to end.
    void getEnvelope(AcGeInterval& intrvlU, AcGeInterval& intrvlV) const override;
    AcGePoint2d paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    double radiusAt(double height) const { return mBaseRadius + height * mSlope; }
    double angleOf(const AcGeVector3d& radial) const;
    bool angleInRange(double angle, double slack) const;
    bool heightInRange(double height, double slack) const;

    AcGePoint3d mOrigin;
    AcGeVector3d mAxis{0.0, 0.0, 1.0};
    AcGeVector3d mRef{1.0, 0.0, 0.0};
    double mBaseRadius = 1.0;
    double mSlope = 1.0; // sine / cosine
    double mCos = 0.7071067811865476;
    double mSin = 0.7071067811865476;
    AcGeInterval mHeight{0.0, 1.0};
    double mStart = 0.0;
    double mEnd = 6.283185307179586;
};

#pragma GCC visibility pop
