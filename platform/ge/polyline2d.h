// AcGePolyline2d: a chain of straight segments through fit points.
//
// The parameter is the vertex index plus the fraction along the segment
// that follows it: 0 at the first point, n − 1 at the last. A closed chain
// repeats its first point at the end.
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve2d.h"

class AcGeLinearEnt2d;

class AcGePolyline2d : public AcGeCurve2d {
public:
    AcGePolyline2d() = default;
    explicit AcGePolyline2d(const AcGePoint2dArray& points) : mPoints(points) {}

    int numFitPoints() const { return mPoints.length(); }
    AcGePoint2d fitPointAt(int index) const { return mPoints[index]; }
    AcGePolyline2d& setFitPointAt(int index, const AcGePoint2d& point);
    AcGePolyline2d& set(const AcGePoint2dArray& points);
    const AcGePoint2dArray& fitPoints() const { return mPoints; }
    // Knots are the vertex parameters 0, 1, …, n − 1.
    int numKnots() const { return mPoints.length(); }
    double knotAt(int index) const { return index; }
    int degree() const { return 1; }
    AcGePoint2d startPoint() const;
    AcGePoint2d endPoint() const;

    using AcGeCurve2d::evalPoint;
    using AcGeCurve2d::isOn;
    using AcGeCurve2d::length;
    AcGe::EntityId type() const override { return AcGe::kPolyline2d; }
    AcGePolyline2d* copy() const override { return new AcGePolyline2d(*this); }
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) override;
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve2d& reverseParam() override;
    bool setInterval(const AcGeInterval& intrvl) override;
    AcGePoint2d evalPoint(double param) const override;
    AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;
    AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;
    bool area(double startParam, double endParam, double& value,
              const AcGeTol& tol = AcGeContext::gTol) const override;
    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;
    // The trimmed offset (ge/chainoffset.h), its corners extended to meet:
    // a polyline for each chain, or a composite where a corner could only
    // be rounded; none when no point keeps the distance.
    void getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeBoundBlock2d boundBlock() const override;

    // The points where the chain meets the linear entity, in the chain's
    // order: each segment's crossing within both bounds (the ends' slack of
    // AcGeLinearEnt2d::intersectWith), a crossing at a vertex two segments
    // share once. Segments parallel or collinear with the entity give none.
    // Returns their number; the points are appended.
    int intersectWith(const AcGeLinearEnt2d& line, AcGePoint2dArray& points,
                      const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint2dArray mPoints;
};

#pragma GCC visibility pop
