// AcDbHatch: a filled or patterned area bounded by loops.
//
// The loops lie in the hatch's plane (its OCS: normal and elevation) as 2d
// geometry. A polyline loop is a list of vertices with bulges; an edge loop
// is a list of edges (AcGeLineSeg2d, AcGeCircArc2d, AcGeEllipArc2d,
// AcGeNurbCurve2d with the edge type codes kLine 1, kCirArc 2, kEllArc 3,
// kSpline 4). The hatch copies what appendLoop is given; the edges getLoopAt
// answers stay the hatch's (valid until the loop changes).
//
// Nested loops alternate: the area is the outer loops' less their holes'
// (islands inside holes count again).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"

class AcDbHatch : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbHatch);

public:
    enum HatchObjectType { kHatchObject = 0, kGradientObject = 1 };
    enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
    enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
    enum HatchLoopType {
        kDefault = 0,
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 0x10,
        kNotClosed = 0x20,
        kSelfIntersecting = 0x40,
        kTextIsland = 0x80,
        kDuplicate = 0x100
    };
    enum HatchEdgeType { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };

    AcDbHatch();
    ~AcDbHatch() override;

    // Plane.
    double elevation() const;
    Acad::ErrorStatus setElevation(double elevation);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    // Pattern: "SOLID" (predefined) fills. Angle in radians; the spacing is
    // the line distance of user-defined patterns.
    HatchPatternType patternType() const;
    const wchar_t* patternName() const;
    Acad::ErrorStatus setPattern(HatchPatternType patType, const wchar_t* patName);
    bool isSolidFill() const;
    double patternAngle() const;
    Acad::ErrorStatus setPatternAngle(double angle);
    double patternScale() const;
    Acad::ErrorStatus setPatternScale(double scale);
    double patternSpace() const;
    Acad::ErrorStatus setPatternSpace(double space);
    bool patternDouble() const;
    Acad::ErrorStatus setPatternDouble(bool isDouble);
    // The pattern's line families (for "SOLID" none): angle in radians, a
    // point of the first line, the offset between lines and the dashes
    // (negative: gaps), turned and scaled as the hatch draws them.
    int numPatternDefinitions() const;
    Acad::ErrorStatus getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                             double& offsetX, double& offsetY, AcGeDoubleArray& dashes) const;
    HatchStyle hatchStyle() const;
    Acad::ErrorStatus setHatchStyle(HatchStyle hstyle);
    HatchObjectType hatchObjectType() const { return kHatchObject; }
    bool associative() const;
    Acad::ErrorStatus setAssociative(bool isAssociative);

    // Loops.
    int numLoops() const;
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                 const AcGeDoubleArray& bulges);
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGeVoidPointerArray& edgePtrs,
                                 const AcGeIntArray& edgeTypes);
    Acad::ErrorStatus insertLoopAt(int loopIndex, Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                   const AcGeDoubleArray& bulges);
    Acad::ErrorStatus insertLoopAt(int loopIndex, Adesk::Int32 loopType, const AcGeVoidPointerArray& edgePtrs,
                                   const AcGeIntArray& edgeTypes);
    Adesk::Int32 loopTypeAt(int loopIndex) const;
    // A polyline loop (else eWrongObjectType) / an edge loop (a polyline loop
    // answers eWrongObjectType too).
    Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                AcGeDoubleArray& bulges) const;
    Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGeVoidPointerArray& edgePtrs,
                                AcGeIntArray& edgeTypes) const;
    Acad::ErrorStatus removeLoopAt(int loopIndex);
    // A loop as a closed outline of points in the hatch plane (arcs exact at
    // their ends, sampled in between).
    Acad::ErrorStatus getLoopOutline(int loopIndex, AcGePoint2dArray& outline) const;
    // Associative boundaries: the ids of the boundary objects (kept only).
    AcDbObjectIdArray associativeIds() const;
    Acad::ErrorStatus setAssociativeIds(const AcDbObjectIdArray& ids);

    // The pattern lines clipped to the loops (none for a solid fill).
    Acad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
    int numHatchLines() const;
    Acad::ErrorStatus getHatchLineDataAt(int lineIndex, AcGePoint2d& startPt, AcGePoint2d& endPt) const;
    Acad::ErrorStatus getHatchLinesData(AcGePoint2dArray& startPts, AcGePoint2dArray& endPts) const;

    // The enclosed area (eAmbiguousOutput without loops).
    Acad::ErrorStatus getArea(double& area) const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // Lines of the pattern; a solid fill gives its boundary (lines, arcs,
    // ellipses, splines as the loops have them).
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    void list() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    // The world point of a point of the hatch plane.
    AcGePoint3d toWorld(const AcGePoint2d& p) const;

    struct Data;

private:
    Data* mData;
};

#pragma GCC visibility pop
