// AcGeNurbCurve3d: a non-uniform rational B-spline curve.
//
// Defined by its degree, knots, control points and (when rational) weights,
// or made to pass through fit points: a cubic (or the degree asked for;
// lower for fewer points) interpolating them at chord-length parameters,
// with the end tangents when given. The parameter range is [knot p, knot n]
// of the knots. A curve flagged periodic whose ends meet is periodic: a
// parameter outside the range is taken modulo the range's length (its knots
// and points are the wrapped ones, as given).
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve3d.h"
#include "ge/knotvector.h"

class AcGeEllipArc3d;
class AcGeLineSeg3d;

class AcGeNurbCurve3d : public AcGeCurve3d {
public:
    AcGeNurbCurve3d();
    AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                    bool isPeriodic = false);
    AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                    const AcGeDoubleArray& weights, bool isPeriodic = false);
    AcGeNurbCurve3d(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                    const AcGeVector3d& endTangent, bool startTangentDefined = true,
                    bool endTangentDefined = true, const AcGeTol& fitTolerance = AcGeContext::gTol);
    explicit AcGeNurbCurve3d(const AcGePoint3dArray& fitPoints,
                             const AcGeTol& fitTolerance = AcGeContext::gTol);
    // Exact forms: degree 1 for a segment, rational quadratic for an arc of an ellipse.
    explicit AcGeNurbCurve3d(const AcGeLineSeg3d& line);
    explicit AcGeNurbCurve3d(const AcGeEllipArc3d& ellipse);

    int degree() const { return mDegree; }
    int order() const { return mDegree + 1; }
    int numKnots() const { return mKnots.length(); }
    const AcGeKnotVector& knots() const { return mKnots; }
    double knotAt(int index) const { return mKnots[index]; }
    int numControlPoints() const { return mPoints.length(); }
    AcGePoint3d controlPointAt(int index) const { return mPoints[index]; }
    AcGeNurbCurve3d& setControlPointAt(int index, const AcGePoint3d& point);
    // 1 for every control point of a non-rational curve.
    double weightAt(int index) const { return mWeights.isEmpty() ? 1.0 : mWeights[index]; }
    AcGeNurbCurve3d& setWeightAt(int index, double weight);
    bool isRational() const { return !mWeights.isEmpty(); }
    bool isPeriodic(double& period) const override;
    void getDefinitionData(int& degree, bool& rational, bool& periodic, AcGeKnotVector& knots,
                           AcGePoint3dArray& controlPoints, AcGeDoubleArray& weights) const;
    // Fit data of a curve made from fit points (none otherwise).
    int numFitPoints() const { return mFitPoints.length(); }
    bool getFitPointAt(int index, AcGePoint3d& point) const;
    bool getFitData(AcGePoint3dArray& fitPoints, AcGeTol& fitTolerance, bool& tangentsExist,
                    AcGeVector3d& startTangent, AcGeVector3d& endTangent) const;
    // Replace the definition by the curve through the fit points: a cubic
    // with the end tangents (a zero tangent leaves its end free), or one of
    // the given degree with free ends. Fit points nearer than the tolerance's
    // equalPoint to the one before are passed over. A curve made closed stays
    // closed.
    AcGeNurbCurve3d& setFitData(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                                const AcGeVector3d& endTangent, const AcGeTol& fitTol = AcGeContext::gTol);
    AcGeNurbCurve3d& setFitData(int degree, const AcGePoint3dArray& fitPoints,
                                const AcGeTol& fitTol = AcGeContext::gTol);
    // Closes the curve when its ends do not meet (under the global
    // tolerance): a curve with fit data passes through its first fit point
    // again, joining smoothly there (along the given start tangent, else the
    // end tangent, else the direction from the last fit point to the
    // second); a curve of control points gets a straight span from its end
    // back to its start and keeps its shape before it. Fit data set later
    // is closed the same way.
    AcGeNurbCurve3d& makeClosed();
    // Inserts a knot without changing the shape.
    AcGeNurbCurve3d& insertKnot(double newKnot);

    using AcGeCurve3d::evalPoint;
    AcGe::EntityId type() const override { return AcGe::kNurbCurve3d; }
    AcGeNurbCurve3d* copy() const override { return new AcGeNurbCurve3d(*this); }
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve3d& reverseParam() override;
    bool setInterval(const AcGeInterval& intrvl) override;
    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;

protected:
    void getBreakParams(AcGeDoubleArray& breaks) const override;
    int searchSamples() const override { return 16 * mPoints.length() > 128 ? 16 * mPoints.length() : 128; }

private:
    int mDegree = 1;
    AcGeKnotVector mKnots;
    AcGePoint3dArray mPoints;
    AcGeDoubleArray mWeights; // empty when not rational
    bool mPeriodic = false;
    AcGePoint3dArray mFitPoints;
    AcGeVector3d mStartTangent, mEndTangent;
    bool mTangentsExist = false;
    AcGeTol mFitTol;
    int mFitDegree = 3;
    bool mClosed = false; // made closed: fit data is closed too

    void fitCurve();
    bool endsMeet() const;
    double wrapParam(double param) const;
};

#pragma GCC visibility pop
