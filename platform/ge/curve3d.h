// AcGeCurve3d: the common protocol of 3d curves, and AcGePointOnCurve3d.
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
#include "ge/entity3d.h"
#include "ge/gearrays.h"
#include "ge/interval.h"

class AcGeLine3d;
class AcGePointOnCurve3d;
class AcGeCompositeCurve3d;
class AcGePlane;

class AcGeCurve3d : public AcGeEntity3d {
public:
    AcGeCurve3d* copy() const override = 0;

    // Parameter range.
    virtual void getInterval(AcGeInterval& intrvl) const = 0;
    void getInterval(AcGeInterval& intrvl, AcGePoint3d& start, AcGePoint3d& end) const;
    // Reverses the direction of travel, keeping the point set.
    virtual AcGeCurve3d& reverseParam() = 0;
    // Trims (or extends) the curve to the interval; false when the kind
    // cannot or the interval is not bounded.
    virtual bool setInterval(const AcGeInterval& intrvl);

    // Evaluation: the point, and the point with its first numDeriv
    // derivatives (derivArray receives numDeriv vectors).
    virtual AcGePoint3d evalPoint(double param) const;
    virtual AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const = 0;

    // Closest point on the (bounded) curve, its parameter, the distance.
    virtual AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    void getClosestPointTo(const AcGePoint3d& pnt, AcGePointOnCurve3d& pntOnCrv,
                           const AcGeTol& tol = AcGeContext::gTol) const;
    virtual double distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    // The parameter of the curve point closest to pnt (callers pass a point
    // on the curve).
    virtual double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    virtual bool isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const;
    // True when param lies in the interval.
    bool isOn(double param, const AcGeTol& tol = AcGeContext::gTol) const;

    virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
    virtual bool isPeriodic(double& period) const;
    virtual bool isLinear(AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool hasStartPoint(AcGePoint3d& startPnt) const;
    bool hasEndPoint(AcGePoint3d& endPnt) const;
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
    // The curve point whose projection along projectDirection is closest to
    // the projection of pnt (with the Z axis: the closest point in plan).
    virtual AcGePoint3d projClosestPointTo(const AcGePoint3d& pnt, const AcGeVector3d& projectDirection,
                                           const AcGeTol& tol = AcGeContext::gTol) const;
    // True when the curve lies in one plane, returned in plane (for a line,
    // some plane containing it).
    virtual bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;

    // Splits at param into two new curves owned by the caller. A parameter at
    // or before the start gives piece1 = null and piece2 = a copy; at or after
    // the end gives piece1 = a copy and piece2 = null.
    virtual void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const;
    // Offset curves at distance in the plane with the given normal (positive
    // to the right of the direction of travel seen from the normal's tip, so
    // an arc counter-clockwise about the normal grows), owned by the caller.
    // Supported for lines, segments, rays, circular arcs, polylines and
    // composites of lines and arcs; others return nothing.
    virtual void getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                  AcGeCurve3dPtrArray& offsetCurveList,
                                  AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                                  const AcGeTol& tol = AcGeContext::gTol) const;

    virtual AcGeBoundBlock3d boundBlock() const;
    AcGeBoundBlock3d boundBlock(const AcGeInterval& range) const;
    AcGeBoundBlock3d orthoBoundBlock() const { return boundBlock(); }

    // numSample points evenly spaced in parameter (at least 2).
    void getSamplePoints(int numSample, AcGePoint3dArray& pointArray) const;
    void getSamplePoints(int numSample, AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const;
    // Points whose chords stay within approxEps of the curve.
    void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                         AcGeDoubleArray& paramArray) const;

    ~AcGeCurve3d() override;

protected:
    AcGeCurve3d() = default;
    // A copy belongs to no composite, whatever the original does.
    AcGeCurve3d(const AcGeCurve3d& src) : AcGeEntity3d(src) {}
    AcGeCurve3d& operator=(const AcGeCurve3d&) { return *this; }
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
    friend class AcGeCompositeCurve3d;
    // The composite holding this curve as a piece, told when the piece is
    // deleted (see AcGeCompositeCurve3d::getCurveList).
    AcGeCompositeCurve3d* mOwnerComposite = nullptr;
};

// A point on a curve given by its parameter.
class AcGePointOnCurve3d {
public:
    AcGePointOnCurve3d() = default;
    AcGePointOnCurve3d(const AcGeCurve3d& crv, double param = 0.0) : mCurve(&crv), mParam(param) {}

    const AcGeCurve3d* curve() const { return mCurve; }
    double parameter() const { return mParam; }
    AcGePoint3d point() const { return mCurve ? mCurve->evalPoint(mParam) : AcGePoint3d(); }
    AcGePoint3d point(double param) {
        mParam = param;
        return point();
    }
    AcGeVector3d deriv(int order) const;
    AcGePointOnCurve3d& setCurve(const AcGeCurve3d& crv) {
        mCurve = &crv;
        return *this;
    }
    AcGePointOnCurve3d& setParameter(double param) {
        mParam = param;
        return *this;
    }

private:
    const AcGeCurve3d* mCurve = nullptr;
    double mParam = 0.0;
};

#pragma GCC visibility pop
