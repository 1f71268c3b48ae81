// AcGeCompositeCurve2d: a chain of curves traversed one after the other.
//
// The composite owns copies of its pieces. Its parameter runs from 0 through
// the pieces' own parameter ranges laid end to end: piece i starts at the sum
// of the lengths of the ranges before it, so a chain of line segments has the
// parameters 0, 1, 2, … at its vertices.
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve2d.h"

class AcGeCompositeCurve2d : public AcGeCurve2d {
public:
    AcGeCompositeCurve2d() = default;
    // Copies the curves (the caller keeps its own); entries that are not
    // bounded curves are skipped.
    explicit AcGeCompositeCurve2d(const AcGeVoidPointerArray& curveList);
    explicit AcGeCompositeCurve2d(const AcGeCurve2dPtrArray& curveList);
    AcGeCompositeCurve2d(const AcGeCompositeCurve2d& src);
    AcGeCompositeCurve2d& operator=(const AcGeCompositeCurve2d& src);
    ~AcGeCompositeCurve2d() override;

    // The pieces themselves, owned by the composite. A caller may delete
    // them (the composite then forgets each deleted piece), which makes
    // "delete the pieces, then the composite" safe as well as leaving them.
    void getCurveList(AcGeVoidPointerArray& curveList) const;
    void getCurveList(AcGeCurve2dPtrArray& curveList) const;
    int numCurves() const { return mCurves.length(); }
    const AcGeCurve2d* curveAt(int index) const { return mCurves[index]; }
    AcGeCompositeCurve2d& setCurveList(const AcGeVoidPointerArray& curveList);
    AcGeCompositeCurve2d& setCurveList(const AcGeCurve2dPtrArray& curveList);
    // Appends a copy of the curve.
    AcGeCompositeCurve2d& append(const AcGeCurve2d& curve);

    // Composite parameter ↔ (piece index, piece parameter).
    double globalToLocalParam(double param, int& segNum) const;
    double localToGlobalParam(double param, int segNum) const;

    using AcGeCurve2d::evalPoint;
    using AcGeCurve2d::isOn;
    using AcGeCurve2d::length;
    AcGe::EntityId type() const override { return AcGe::kCompositeCrv2d; }
    AcGeCompositeCurve2d* copy() const override { return new AcGeCompositeCurve2d(*this); }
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
    // The trimmed offset (ge/chainoffset.h): convex corners joined as the
    // extension type asks, a composite for each chain of it, none when no
    // point keeps the distance. Segments, arcs, polylines and composites of
    // them offset; other pieces give nothing.
    void getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeBoundBlock2d boundBlock() const override;

private:
    friend class AcGeCurve2d;
    void clear();
    // Called by a piece's destructor.
    void forgetPiece(const AcGeCurve2d* piece);
    void adopt(AcGeCurve2d* piece);
    // Start parameter of each piece, plus the end (numCurves() + 1 values).
    void rebuildOffsets();

    AcArray<AcGeCurve2d*> mCurves;
    AcGeDoubleArray mStarts;
};

#pragma GCC visibility pop
