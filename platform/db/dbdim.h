// Dimensions: rotated (linear), aligned and radial.
//
// The dimension's picture (its "block") is made from the points and the
// dimension variables: those of its dimension style (the database's current
// one when none is set), overridden per dimension by setDimtxt and kin.
// It holds, in this order: the two extension lines (colour DIMCLRE), the
// dimension line and its two arrows as filled solids (DIMCLRD), and the
// text (DIMCLRT, height DIMTXT, centred DIMGAP above the line when DIMTAD is
// not 0, else on it). Lengths scale by DIMSCALE; the measurement is the
// distance along the dimension direction times DIMLFAC, written with DIMDEC
// decimals (DIMZIN 8 drops trailing zeros).
//
// A radial dimension's picture is its leader: the line from its centre point
// to the chord point (on past it by a positive leader length), one arrow with
// its tip on the chord point, and the text at the leader's far end (the
// chord point plus the leader length away from the centre; the line's
// middle when the length is 0). It measures the centre to chord distance.
//
// getDimBlockEntities and explode answer the picture (new entities with the
// dimension's properties, the caller's), drawing shows it; the database
// keeps it as the dimension's anonymous block (below).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

class AcDbDimStyleTableRecord;

class AcDbDimension : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbDimension);

public:
    ~AcDbDimension() override;

    AcGePoint3d textPosition() const;
    // Places the text there (the dimension then keeps the user position).
    Acad::ErrorStatus setTextPosition(const AcGePoint3d& p);
    bool isUsingDefaultTextPosition() const;
    Acad::ErrorStatus useDefaultTextPosition();
    // "" (or "<>"): the measurement; "<>" inside a text stands for it.
    AcString dimensionText() const;
    Acad::ErrorStatus setDimensionText(const wchar_t* text);
    double textRotation() const;
    Acad::ErrorStatus setTextRotation(double angle);
    AcDbObjectId dimensionStyle() const;
    Acad::ErrorStatus setDimensionStyle(AcDbObjectId styleId);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    double elevation() const;

    // The measured value (the distance times DIMLFAC).
    virtual Acad::ErrorStatus measurement(double& value) const = 0;
    // The text shown for a value (with dimText's "<>" replaced).
    Acad::ErrorStatus formatMeasurement(AcString& out, double value, const wchar_t* dimText = nullptr) const;

    // Per-dimension overrides of the style's variables.
    double dimtxt() const;
    Acad::ErrorStatus setDimtxt(double v);
    double dimasz() const;
    Acad::ErrorStatus setDimasz(double v);
    double dimgap() const;
    Acad::ErrorStatus setDimgap(double v);
    double dimexo() const;
    Acad::ErrorStatus setDimexo(double v);
    double dimexe() const;
    Acad::ErrorStatus setDimexe(double v);
    double dimscale() const;
    Acad::ErrorStatus setDimscale(double v);
    double dimlfac() const;
    Acad::ErrorStatus setDimlfac(double v);
    int dimtad() const;
    Acad::ErrorStatus setDimtad(int v);
    bool dimtih() const;
    Acad::ErrorStatus setDimtih(bool v);
    int dimdec() const;
    Acad::ErrorStatus setDimdec(int v);
    int dimzin() const;
    Acad::ErrorStatus setDimzin(int v);
    AcCmColor dimclrd() const;
    Acad::ErrorStatus setDimclrd(const AcCmColor& v);
    AcCmColor dimclre() const;
    Acad::ErrorStatus setDimclre(const AcCmColor& v);
    AcCmColor dimclrt() const;
    Acad::ErrorStatus setDimclrt(const AcCmColor& v);
    AcDbObjectId dimtxsty() const;
    Acad::ErrorStatus setDimtxsty(AcDbObjectId v);
    // Any variable by its DIMSTYLE group code (reals and integers).
    double dimVarReal(int code) const;
    Acad::ErrorStatus setDimVarReal(int code, double v);
    int dimVarInt(int code) const;
    Acad::ErrorStatus setDimVarInt(int code, int v);
    Acad::ErrorStatus removeDimVarOverrides();

    bool dimsah() const;
    Acad::ErrorStatus setDimsah(bool v);
    // Arrow blocks: DIMBLK for both ends, DIMBLK1 and DIMBLK2 for the first
    // and second when DIMSAH is on; a null id is the closed filled arrow.
    AcDbObjectId dimblk() const;
    Acad::ErrorStatus setDimblk(AcDbObjectId v);
    AcDbObjectId dimblk1() const;
    Acad::ErrorStatus setDimblk1(AcDbObjectId v);
    AcDbObjectId dimblk2() const;
    Acad::ErrorStatus setDimblk2(AcDbObjectId v);
    // The overrides as drawing files keep them in the "ACAD" extended data:
    // 1001 "ACAD", 1000 "DSTYLE", 1002 "{", then per variable a 1070 with
    // its group code and its value (1040 real, 1070 integer or colour index,
    // 1005 handle), 1002 "}". Null when the dimension overrides nothing; the
    // caller frees the chain.
    resbuf* dimStyleOverrides() const;
    // Takes the overrides of such a chain (the "DSTYLE" list is looked for;
    // handles name objects of this dimension's database).
    Acad::ErrorStatus setDimStyleOverrides(const resbuf* chain);

    // The picture block: an anonymous block "*D<n>" of the database holding
    // the lines, arrows and text (layer 0, colours by block unless DIMCLRD,
    // DIMCLRE or DIMCLRT say otherwise). It is made when the dimension is
    // closed in a database for the first time and made again when it is
    // closed after a change; recomputeDimBlock remakes it at once while the
    // dimension is open for write. Erasing the dimension erases the block.
    AcDbObjectId dimBlockId() const;
    // Links a block as the picture (as read from a file); it is kept until
    // the dimension changes.
    Acad::ErrorStatus setDimBlockId(AcDbObjectId id);
    // Whether the picture block shows the dimension as it is.
    bool isDimBlockCurrent() const;
    Acad::ErrorStatus recomputeDimBlock(bool forceUpdate = true);
    Acad::ErrorStatus getDimBlockEntities(AcDbVoidPtrArray& entitySet) const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    void list() const override;
    Acad::ErrorStatus subClose() override;
    Acad::ErrorStatus subErase(bool erasing) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    struct Data;

protected:
    AcDbDimension();
    // The linear layout: the two measured points, a point of the dimension
    // line and its direction.
    virtual void linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                              AcGeVector3d& dir) const = 0;
    virtual void transformPoints(const AcGeMatrix3d& xform) = 0;
    virtual Adesk::Int16 dimTypeCode() const = 0;
    // The radial layout (centre, chord point, leader length) of a dimension
    // drawn as a leader; false for the linear kinds.
    virtual bool radialLayout(AcGePoint3d& centre, AcGePoint3d& chordPoint, double& leaderLength) const;
    // The angular layout (vertex, the two extension line points, a point of
    // the dimension arc) of a dimension drawn as an arc; false for the
    // other kinds.
    virtual bool angularLayout(AcGePoint3d& centre, AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& arcPoint) const;
    Data* mDim;

private:
    Acad::ErrorStatus buildPicture(AcDbVoidPtrArray& set, bool forBlock) const;
    Acad::ErrorStatus buildRadialPicture(AcDbVoidPtrArray& set, bool forBlock) const;
    Acad::ErrorStatus buildAngularPicture(AcDbVoidPtrArray& set, bool forBlock) const;
    bool rebuildDimBlock();
};

class AcDbRotatedDimension : public AcDbDimension {
    ACRX_DECLARE_MEMBERS(AcDbRotatedDimension);

public:
    AcDbRotatedDimension();
    AcDbRotatedDimension(double rotation, const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                         const AcGePoint3d& dimLinePoint, const wchar_t* dimText = nullptr,
                         AcDbObjectId dimStyle = AcDbObjectId::kNull);
    AcGePoint3d xLine1Point() const { return mX1; }
    Acad::ErrorStatus setXLine1Point(const AcGePoint3d& p);
    AcGePoint3d xLine2Point() const { return mX2; }
    Acad::ErrorStatus setXLine2Point(const AcGePoint3d& p);
    AcGePoint3d dimLinePoint() const { return mLine; }
    Acad::ErrorStatus setDimLinePoint(const AcGePoint3d& p);
    double rotation() const { return mRotation; }
    Acad::ErrorStatus setRotation(double angle);
    double oblique() const { return mOblique; }
    Acad::ErrorStatus setOblique(double angle);
    Acad::ErrorStatus measurement(double& value) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    void linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                      AcGeVector3d& dir) const override;
    void transformPoints(const AcGeMatrix3d& xform) override;
    Adesk::Int16 dimTypeCode() const override { return 0; }

private:
    AcGePoint3d mX1, mX2, mLine;
    double mRotation = 0, mOblique = 0;
};

class AcDbAlignedDimension : public AcDbDimension {
    ACRX_DECLARE_MEMBERS(AcDbAlignedDimension);

public:
    AcDbAlignedDimension();
    AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                         const AcGePoint3d& dimLinePoint, const wchar_t* dimText = nullptr,
                         AcDbObjectId dimStyle = AcDbObjectId::kNull);
    AcGePoint3d xLine1Point() const { return mX1; }
    Acad::ErrorStatus setXLine1Point(const AcGePoint3d& p);
    AcGePoint3d xLine2Point() const { return mX2; }
    Acad::ErrorStatus setXLine2Point(const AcGePoint3d& p);
    AcGePoint3d dimLinePoint() const { return mLine; }
    Acad::ErrorStatus setDimLinePoint(const AcGePoint3d& p);
    double oblique() const { return mOblique; }
    Acad::ErrorStatus setOblique(double angle);
    Acad::ErrorStatus measurement(double& value) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    void linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                      AcGeVector3d& dir) const override;
    void transformPoints(const AcGeMatrix3d& xform) override;
    Adesk::Int16 dimTypeCode() const override { return 1; }

private:
    AcGePoint3d mX1, mX2, mLine;
    double mOblique = 0;
};

// DXF: type 4, the centre as the definition point (10), then under
// "AcDbRadialDimension" the chord point (15) and the leader length (40).
class AcDbRadialDimension : public AcDbDimension {
    ACRX_DECLARE_MEMBERS(AcDbRadialDimension);

public:
    AcDbRadialDimension();
    AcDbRadialDimension(const AcGePoint3d& center, const AcGePoint3d& chordPoint, double leaderLength,
                        const wchar_t* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
    AcGePoint3d center() const { return mCenter; }
    Acad::ErrorStatus setCenter(const AcGePoint3d& p);
    AcGePoint3d chordPoint() const { return mChord; }
    Acad::ErrorStatus setChordPoint(const AcGePoint3d& p);
    double leaderLength() const { return mLeader; }
    Acad::ErrorStatus setLeaderLength(double length);
    Acad::ErrorStatus measurement(double& value) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    void linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                      AcGeVector3d& dir) const override;
    void transformPoints(const AcGeMatrix3d& xform) override;
    Adesk::Int16 dimTypeCode() const override { return 4; }
    bool radialLayout(AcGePoint3d& centre, AcGePoint3d& chordPoint, double& leaderLength) const override;

private:
    template <class T> Acad::ErrorStatus changeLayout(T& member, const T& value);
    AcGePoint3d mCenter, mChord;
    double mLeader = 0;
};

// DXF: type 5, the arc point as the definition point (10), then under
// "AcDb3PointAngularDimension" the extension line points (13, 14) and the
// vertex (15). The measurement is the angle at the vertex from the first
// extension line point to the second, 0 to π, in radians; the text shows
// it in degrees.
class AcDb3PointAngularDimension : public AcDbDimension {
    ACRX_DECLARE_MEMBERS(AcDb3PointAngularDimension);

public:
    AcDb3PointAngularDimension();
    AcDb3PointAngularDimension(const AcGePoint3d& centerPoint, const AcGePoint3d& xLine1Point,
                               const AcGePoint3d& xLine2Point, const AcGePoint3d& arcPoint,
                               const wchar_t* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
    AcGePoint3d centerPoint() const { return mCentre; }
    Acad::ErrorStatus setCenterPoint(const AcGePoint3d& p);
    AcGePoint3d xLine1Point() const { return mX1; }
    Acad::ErrorStatus setXLine1Point(const AcGePoint3d& p);
    AcGePoint3d xLine2Point() const { return mX2; }
    Acad::ErrorStatus setXLine2Point(const AcGePoint3d& p);
    AcGePoint3d arcPoint() const { return mArc; }
    Acad::ErrorStatus setArcPoint(const AcGePoint3d& p);
    Acad::ErrorStatus measurement(double& value) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    void linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                      AcGeVector3d& dir) const override;
    void transformPoints(const AcGeMatrix3d& xform) override;
    Adesk::Int16 dimTypeCode() const override { return 5; }
    bool angularLayout(AcGePoint3d& centre, AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& arcPoint) const override;

private:
    Acad::ErrorStatus changeLayout(AcGePoint3d& member, const AcGePoint3d& value);
    AcGePoint3d mCentre, mX1, mX2, mArc;
};

#pragma GCC visibility pop
