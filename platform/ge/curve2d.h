// AcGeCurve2d: the common protocol of 2d curves, and AcGePointOnCurve2d.
//
// A curve is a map from a parameter interval to the plane. Each kind fixes
// its parameterisation (line segments 0..1, circular arcs by angle, polylines
// by vertex index + fraction, composites by the sum of their pieces' ranges).
// The queries below have exact forms in the kinds that allow them and a
// numerical form here that the others use: lengths by adaptive Gauss-Legendre
// integration, closest points by sampling then Newton refinement.
#pragma once
#pragma GCC visibility push(default)

#include "ge/boundblock.h"
#include "ge/entity2d.h"
#include "ge/gearrays.h"
#include "ge/interval.h"

class AcGeLine2d;
class AcGePointOnCurve2d;
class AcGeCompositeCurve2d;

class AcGeCurve2d : public AcGeEntity2d {
public:
    AcGeCurve2d* copy() const override = 0;

    // Parameter range.
    virtual void getInterval(AcGeInterval& intrvl) const = 0;
    void getInterval(AcGeInterval& intrvl, AcGePoint2d& start, AcGePoint2d& end) const;
    // Reverses the direction of travel, keeping the point set.
    virtual AcGeCurve2d& reverseParam() = 0;
    // Trims (or extends) the curve to the interval; false when the kind
    // cannot or the interval is not bounded.
    virtual bool setInterval(const AcGeInterval& intrvl);

    // Evaluation: the point, and the point with its first numDeriv
    // derivatives (derivArray receives numDeriv vectors).
    virtual AcGePoint2d evalPoint(double param) const;
    virtual AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const = 0;

    // Closest point on the (bounded) curve, its parameter, the distance.
    virtual AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    void getClosestPointTo(const AcGePoint2d& pnt, AcGePointOnCurve2d& pntOnCrv,
                           const AcGeTol& tol = AcGeContext::gTol) const;
    virtual double distanceTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    // The parameter of the curve point closest to pnt (callers pass a point
    // on the curve).
    virtual double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    virtual bool isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const;
    // True when param lies in the interval.
    bool isOn(double param, const AcGeTol& tol = AcGeContext::gTol) const;

    virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
    virtual bool isPeriodic(double& period) const;
    virtual bool isLinear(AcGeLine2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool hasStartPoint(AcGePoint2d& startPnt) const;
    bool hasEndPoint(AcGePoint2d& endPnt) const;
    virtual bool isDegenerate(AcGe::EntityId& degenerateType, const AcGeTol& tol = AcGeContext::gTol) const;

    // Arc length between two parameters (always positive; the order of the
    // parameters does not matter).
    virtual double length(double fromParam, double toParam,
                          double tol = AcGeContext::gTol.equalPoint()) const;
    // Whole length over the interval (0 for an unbounded curve).
    double length() const;
    // The parameter at the given arc length from datumParam, forwards when
    // posParamDir, else backwards. Lengths beyond the bounded end clamp to it.
    virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                                 double tol = AcGeContext::gTol.equalPoint()) const;
    // Signed area between the curve over [startParam, endParam] and the chord
    // closing it (positive when counter-clockwise).
    virtual bool area(double startParam, double endParam, double& value,
                      const AcGeTol& tol = AcGeContext::gTol) const;

    // Splits at param into two new curves owned by the caller. A parameter at
    // or before the start gives piece1 = null and piece2 = a copy; at or after
    // the end gives piece1 = a copy and piece2 = null.
    virtual void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const;
    // Offset curves at distance (positive to the right of the direction of
    // travel, so a counter-clockwise arc grows), owned by the caller.
    // Supported for lines, segments, rays, circular arcs, polylines and
    // composites of lines and arcs; others return nothing.
    virtual void getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                                  AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                                  const AcGeTol& tol = AcGeContext::gTol) const;

    virtual AcGeBoundBlock2d boundBlock() const;
    AcGeBoundBlock2d boundBlock(const AcGeInterval& range) const;
    AcGeBoundBlock2d orthoBoundBlock() const { return boundBlock(); }

    // numSample points evenly spaced in parameter (at least 2).
    void getSamplePoints(int numSample, AcGePoint2dArray& pointArray) const;
    void getSamplePoints(int numSample, AcGePoint2dArray& pointArray, AcGeDoubleArray& paramArray) const;
    // Points whose chords stay within approxEps of the curve.
    void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint2dArray& pointArray,
                         AcGeDoubleArray& paramArray) const;

    ~AcGeCurve2d() override;

protected:
    AcGeCurve2d() = default;
    // A copy belongs to no composite, whatever the original does.
    AcGeCurve2d(const AcGeCurve2d& src) : AcGeEntity2d(src) {}
    AcGeCurve2d& operator=(const AcGeCurve2d&) { return *this; }
    // The parameter range used by the numerical searches: the interval,
    // with unbounded ends cut at ±1e6 around the bounded one or 0.
    void searchRange(double& lo, double& hi) const;
    // How many evenly spaced parameters the numerical closest-point search
    // starts from (kinds with many pieces raise it).
    virtual int searchSamples() const { return 128; }
    // Parameters where the curve is less smooth (knots); the numerical
    // integrations split there.
    virtual void getBreakParams(AcGeDoubleArray& breaks) const {}

private:
    friend class AcGeCompositeCurve2d;
    // The composite holding this curve as a piece, told when the piece is
    // deleted (see AcGeCompositeCurve2d::getCurveList).
    AcGeCompositeCurve2d* mOwnerComposite = nullptr;
};

// A point on a curve given by its parameter.
class AcGePointOnCurve2d {
public:
    AcGePointOnCurve2d() = default;
    AcGePointOnCurve2d(const AcGeCurve2d& crv, double param = 0.0) : mCurve(&crv), mParam(param) {}

    const AcGeCurve2d* curve() const { return mCurve; }
    double parameter() const { return mParam; }
    AcGePoint2d point() const { return mCurve ? mCurve->evalPoint(mParam) : AcGePoint2d(); }
    AcGePoint2d point(double param) {
        mParam = param;
        return point();
    }
    AcGeVector2d deriv(int order) const;
    AcGePointOnCurve2d& setCurve(const AcGeCurve2d& crv) {
        mCurve = &crv;
        return *this;
    }
    AcGePointOnCurve2d& setParameter(double param) {
        mParam = param;
        return *this;
    }

private:
    const AcGeCurve2d* mCurve = nullptr;
    double mParam = 0.0;
};

#pragma GCC visibility pop
