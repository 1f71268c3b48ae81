// AcGeNurbCurve2d: a non-uniform rational B-spline curve.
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

#include "ge/curve2d.h"
#include "ge/knotvector.h"

class AcGeEllipArc2d;
class AcGeLineSeg2d;

class AcGeNurbCurve2d : public AcGeCurve2d {
public:
    AcGeNurbCurve2d();
    AcGeNurbCurve2d(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& controlPoints,
                    bool isPeriodic = false);
    AcGeNurbCurve2d(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& controlPoints,
                    const AcGeDoubleArray& weights, bool isPeriodic = false);
    AcGeNurbCurve2d(const AcGePoint2dArray& fitPoints, const AcGeVector2d& startTangent,
                    const AcGeVector2d& endTangent, bool startTangentDefined = true,
                    bool endTangentDefined = true, const AcGeTol& fitTolerance = AcGeContext::gTol);
    explicit AcGeNurbCurve2d(const AcGePoint2dArray& fitPoints,
                             const AcGeTol& fitTolerance = AcGeContext::gTol);
    // Exact forms: degree 1 for a segment, rational quadratic for an arc of an ellipse.
    explicit AcGeNurbCurve2d(const AcGeLineSeg2d& line);
    explicit AcGeNurbCurve2d(const AcGeEllipArc2d& ellipse);

    int degree() const { return mDegree; }
    int order() const { return mDegree + 1; }
    int numKnots() const { return mKnots.length(); }
    const AcGeKnotVector& knots() const { return mKnots; }
    double knotAt(int index) const { return mKnots[index]; }
    int numControlPoints() const { return mPoints.length(); }
    AcGePoint2d controlPointAt(int index) const { return mPoints[index]; }
    AcGeNurbCurve2d& setControlPointAt(int index, const AcGePoint2d& point);
    // 1 for every control point of a non-rational curve.
    double weightAt(int index) const { return mWeights.isEmpty() ? 1.0 : mWeights[index]; }
    AcGeNurbCurve2d& setWeightAt(int index, double weight);
    bool isRational() const { return !mWeights.isEmpty(); }
    bool isPeriodic(double& period) const override;
    void getDefinitionData(int& degree, bool& rational, bool& periodic, AcGeKnotVector& knots,
                           AcGePoint2dArray& controlPoints, AcGeDoubleArray& weights) const;
    // Fit data of a curve made from fit points (none otherwise).
    int numFitPoints() const { return mFitPoints.length(); }
    bool getFitPointAt(int index, AcGePoint2d& point) const;
    bool getFitData(AcGePoint2dArray& fitPoints, AcGeTol& fitTolerance, bool& tangentsExist,
                    AcGeVector2d& startTangent, AcGeVector2d& endTangent) const;
    // Replace the definition by the curve through the fit points: a cubic
    // with the end tangents (a zero tangent leaves its end free), or one of
    // the given degree with free ends. Fit points nearer than the tolerance's
    // equalPoint to the one before are passed over. A curve made closed stays
    // closed.
    AcGeNurbCurve2d& setFitData(const AcGePoint2dArray& fitPoints, const AcGeVector2d& startTangent,
                                const AcGeVector2d& endTangent, const AcGeTol& fitTol = AcGeContext::gTol);
    AcGeNurbCurve2d& setFitData(int degree, const AcGePoint2dArray& fitPoints,
                                const AcGeTol& fitTol = AcGeContext::gTol);
    // Closes the curve when its ends do not meet (under the global
    // tolerance): a curve with fit data passes through its first fit point
    // again, joining smoothly there (along the given start tangent, else the
    // end tangent, else the direction from the last fit point to the
    // second); a curve of control points gets a straight span from its end
    // back to its start and keeps its shape before it. Fit data set later
    // is closed the same way.
    AcGeNurbCurve2d& makeClosed();
    // Inserts a knot without changing the shape.
    AcGeNurbCurve2d& insertKnot(double newKnot);

    using AcGeCurve2d::evalPoint;
    AcGe::EntityId type() const override { return AcGe::kNurbCurve2d; }
    AcGeNurbCurve2d* copy() const override { return new AcGeNurbCurve2d(*this); }
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) override;
    void getInterval(AcGeInterval& intrvl) const override;
    AcGeCurve2d& reverseParam() override;
    bool setInterval(const AcGeInterval& intrvl) override;
    AcGePoint2d evalPoint(double param) const override;
    AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;
    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;

protected:
    void getBreakParams(AcGeDoubleArray& breaks) const override;
    int searchSamples() const override { return 16 * mPoints.length() > 128 ? 16 * mPoints.length() : 128; }

private:
    int mDegree = 1;
    AcGeKnotVector mKnots;
    AcGePoint2dArray mPoints;
    AcGeDoubleArray mWeights; // empty when not rational
    bool mPeriodic = false;
    AcGePoint2dArray mFitPoints;
    AcGeVector2d mStartTangent, mEndTangent;
    bool mTangentsExist = false;
    AcGeTol mFitTol;
    int mFitDegree = 3;
    bool mClosed = false; // made closed: fit data is closed too

    void fitCurve();
    bool endsMeet() const;
    double wrapParam(double param) const;
};

#pragma GCC visibility pop
