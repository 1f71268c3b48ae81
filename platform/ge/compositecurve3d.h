// AcGeCompositeCurve3d: a chain of curves traversed one after the other.
//
// The composite owns copies of its pieces. Its parameter runs from 0 through
// the pieces' own parameter ranges laid end to end: piece i starts at the sum
// of the lengths of the ranges before it, so a chain of line segments has the
// parameters 0, 1, 2, … at its vertices.
#pragma once
#pragma GCC visibility push(default)

#include "ge/curve3d.h"

class AcGeCompositeCurve3d : public AcGeCurve3d {
public:
    AcGeCompositeCurve3d() = default;
    // Copies the curves (the caller keeps its own); entries that are not
    // bounded curves are skipped.
    explicit AcGeCompositeCurve3d(const AcGeVoidPointerArray& curveList);
    explicit AcGeCompositeCurve3d(const AcGeCurve3dPtrArray& curveList);
    AcGeCompositeCurve3d(const AcGeCompositeCurve3d& src);
    AcGeCompositeCurve3d& operator=(const AcGeCompositeCurve3d& src);
    ~AcGeCompositeCurve3d() override;

    // The pieces themselves, owned by the composite. A caller may delete
    // them (the composite then forgets each deleted piece), which makes
    // "delete the pieces, then the composite" safe as well as leaving them.
    void getCurveList(AcGeVoidPointerArray& curveList) const;
    void getCurveList(AcGeCurve3dPtrArray& curveList) const;
    int numCurves() const { return mCurves.length(); }
    const AcGeCurve3d* curveAt(int index) const { return mCurves[index]; }
    AcGeCompositeCurve3d& setCurveList(const AcGeVoidPointerArray& curveList);
    AcGeCompositeCurve3d& setCurveList(const AcGeCurve3dPtrArray& curveList);
    // Appends a copy of the curve.
    AcGeCompositeCurve3d& append(const AcGeCurve3d& curve);

    // Composite parameter ↔ (piece index, piece parameter).
    double globalToLocalParam(double param, int& segNum) const;
    double localToGlobalParam(double param, int segNum) const;

    using AcGeCurve3d::evalPoint;
    using AcGeCurve3d::isOn;
    using AcGeCurve3d::length;
    AcGe::EntityId type() const override { return AcGe::kCompositeCrv3d; }
    AcGeCompositeCurve3d* copy() const override { return new AcGeCompositeCurve3d(*this); }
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
    // The trimmed offset in the plane through the start normal to planeNormal (ge/chainoffset.h): a
    // composite for each chain of it, none when no point keeps the distance. Only segments and arcs
    // about that normal offset.
    void getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                          AcGeCurve3dPtrArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeBoundBlock3d boundBlock() const override;

private:
    friend class AcGeCurve3d;
    void clear();
    // Called by a piece's destructor.
    void forgetPiece(const AcGeCurve3d* piece);
    void adopt(AcGeCurve3d* piece);
    // Start parameter of each piece, plus the end (numCurves() + 1 values).
    void rebuildOffsets();

    AcArray<AcGeCurve3d*> mCurves;
    AcGeDoubleArray mStarts;
};

#pragma GCC visibility pop
