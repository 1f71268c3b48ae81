// AcGePolyline3d: a chain of straight segments through fit points.
//
// The parameter is the vertex index plus the fraction along the segment
// that follows it: 0 at the first point, n − 1 at the last. A closed chain
// repeats its first point at the end.
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve3d.h"

class AcGePolyline3d : public AcGeCurve3d {
public:
    AcGePolyline3d() = default;
    explicit AcGePolyline3d(const AcGePoint3dArray& points) : mPoints(points) {}

    int numFitPoints() const { return mPoints.length(); }
    AcGePoint3d fitPointAt(int index) const { return mPoints[index]; }
    AcGePolyline3d& setFitPointAt(int index, const AcGePoint3d& point);
    AcGePolyline3d& set(const AcGePoint3dArray& points);
    const AcGePoint3dArray& fitPoints() const { return mPoints; }
    // Knots are the vertex parameters 0, 1, …, n − 1.
    int numKnots() const { return mPoints.length(); }
    double knotAt(int index) const { return index; }
    int degree() const { return 1; }
    AcGePoint3d startPoint() const;
    AcGePoint3d endPoint() const;

    using AcGeCurve3d::evalPoint;
    using AcGeCurve3d::isOn;
    using AcGeCurve3d::length;
    AcGe::EntityId type() const override { return AcGe::kPolyline3d; }
    AcGePolyline3d* copy() const override { return new AcGePolyline3d(*this); }
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve3d& reverseParam() override;
    bool setInterval(const AcGeInterval& intrvl) override;
    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d projClosestPointTo(const AcGePoint3d& pnt, const AcGeVector3d& projectDirection,
                                   const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;
    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;
    // The trimmed offset (ge/chainoffset.h) in the plane through the first
    // point normal to the given one, its corners extended to meet: a
    // polyline for each chain, or a composite where a corner could only be
    // rounded.
    void getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                          AcGeCurve3dPtrArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeBoundBlock3d boundBlock() const override;

private:
    AcGePoint3dArray mPoints;
};

#pragma GCC visibility pop
