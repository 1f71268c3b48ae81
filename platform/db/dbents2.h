// More entities: old-style 2d and 3d polylines with their vertices, ellipses,
// four-point entities (solid, trace, 3d face), construction lines and rays.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents.h"

namespace AcDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
} // namespace AcDb

namespace dbimpl {
struct VertexAccess; // the drawing file reader's access to a vertex list
} // namespace dbimpl

class AcDbVertex : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbVertex);

protected:
    AcDbVertex() = default;
};

class AcDb2dVertex : public AcDbVertex {
    ACRX_DECLARE_MEMBERS(AcDb2dVertex);

public:
    AcDb2dVertex();
    // position is in the polyline's OCS; its z is ignored (the polyline's
    // elevation holds).
    AcDb2dVertex(const AcGePoint3d& position, double bulge = 0, double startWidth = 0, double endWidth = 0);
    AcGePoint3d position() const { return mPos; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    double bulge() const { return mBulge; }
    Acad::ErrorStatus setBulge(double b);
    double startWidth() const { return mStartWidth; }
    Acad::ErrorStatus setStartWidth(double w);
    double endWidth() const { return mEndWidth; }
    Acad::ErrorStatus setEndWidth(double w);
    AcDb::Vertex2dType vertexType() const { return mType; }
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d mPos;
    double mBulge = 0, mStartWidth = 0, mEndWidth = 0;
    AcDb::Vertex2dType mType = AcDb::k2dVertex;
    // The flags (70) its drawing file gave, written back while its state
    // is what they gave (-1: none; see dxfimpl::flagsToWrite).
    Adesk::Int32 mFileFlags = -1;
    // The curve-fit tangent (50) its file gave with flag 2, kept while the
    // vertex does not move.
    double mTangent = 0;
};

class AcDb3dPolylineVertex : public AcDbVertex {
    ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);

public:
    AcDb3dPolylineVertex();
    explicit AcDb3dPolylineVertex(const AcGePoint3d& position);
    AcGePoint3d position() const { return mPos; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    // A vertex of a spline-fit polyline is a frame (control) vertex or one
    // the fit made (a drawing file's vertex flags 16 and 8).
    AcDb::Vertex3dType vertexType() const { return mType; }
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d mPos;
    AcDb::Vertex3dType mType = AcDb::k3dSimpleVertex;
    // The flags (70) its drawing file gave, written back while its state
    // is what they gave (-1: none; see dxfimpl::flagsToWrite).
    Adesk::Int32 mFileFlags = -1;
};

// The end marker of a polyline's vertex list in entity-data lists.
class AcDbSequenceEnd : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbSequenceEnd);

public:
    AcDbSequenceEnd() = default;
};

// Common part of the old-style polylines: the vertices are entities the
// polyline owns, appended in order. Curve queries work on the vertex list
// (the 2d polyline's bulges included).
class AcDbPolylineBase : public AcDbCurve {
    ACRX_DECLARE_MEMBERS(AcDbPolylineBase);

public:
    ~AcDbPolylineBase() override;
    Acad::ErrorStatus appendVertex(AcDbVertex* pVertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& objId, AcDbVertex* pVertex);
    Acad::ErrorStatus insertVertexAt(const AcDbVertex* pIndexVert, AcDbVertex* pNewVertex);
    Acad::ErrorStatus openVertex(AcDbVertex*& pVertex, AcDbObjectId vertId, AcDb::OpenMode mode,
                                 bool openErased = false) const;
    AcDbObjectIterator* vertexIterator() const;
    AcDbObjectIdArray vertexIds() const;
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();
    bool isClosed() const override;
    // The vertices, also while the polyline is not yet in a database.
    int numVertices() const;

    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::getClosestPointTo;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    Acad::ErrorStatus getArea(double& area) const override;
    bool isPlanar() const override;
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subErase(bool erasing) override;
    void subAddedToDatabase() override;
    // A copy outside a database gets copies of the source's vertices (the
    // copy filer carries only the polyline's own fields).
    Acad::ErrorStatus copyFrom(const AcRxObject* pSrc) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

    // The curve as a lightweight polyline (a 3d polyline only when flat,
    // else eNotApplicable); eDegenerateGeometry without vertices.
    virtual Acad::ErrorStatus toPolyline(AcDbPolyline& out) const = 0;

protected:
    friend struct dbimpl::VertexAccess;
    AcDbPolylineBase();
    struct Data;
    Data* mBase;
    // Vertex positions and bulges, resident or not.
    void vertexData(std::vector<AcGePoint3d>& pts, std::vector<double>& bulges) const;
};

class AcDb2dPolyline : public AcDbPolylineBase {
    ACRX_DECLARE_MEMBERS(AcDb2dPolyline);

public:
    AcDb2dPolyline();
    AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0,
                   bool closed = false, double defStartWidth = 0, double defEndWidth = 0);
    AcDb::Poly2dType polyType() const { return mType; }
    Acad::ErrorStatus setPolyType(AcDb::Poly2dType t);
    double elevation() const { return mElevation; }
    Acad::ErrorStatus setElevation(double e);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double t);
    // The world position of a vertex of this polyline.
    AcGePoint3d vertexPosition(const AcDb2dVertex& vert) const;
    // The plane moves with the vertices (normal, elevation, widths), as a
    // lightweight polyline's does; a non-uniform scale is refused.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus toPolyline(AcDbPolyline& out) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcDb::Poly2dType mType = AcDb::k2dSimplePoly;
    double mElevation = 0, mThickness = 0, mDefStart = 0, mDefEnd = 0;
    AcGeVector3d mNormal{0, 0, 1};
    // The flags (70) its drawing file gave, written back while its state
    // is what they gave (-1: none; see dxfimpl::flagsToWrite).
    Adesk::Int32 mFileFlags = -1;
    // The curve type (75) its file gave, kept as the flags are.
    Adesk::Int32 mFileCurveType = -1;
};

class AcDb3dPolyline : public AcDbPolylineBase {
    ACRX_DECLARE_MEMBERS(AcDb3dPolyline);

public:
    AcDb3dPolyline();
    AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed = false);
    AcDb::Poly3dType polyType() const { return mType; }
    Acad::ErrorStatus setPolyType(AcDb::Poly3dType t);
    Acad::ErrorStatus toPolyline(AcDbPolyline& out) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcDb::Poly3dType mType = AcDb::k3dSimplePoly;
    // The flags (70) its drawing file gave, written back while its state
    // is what they gave (-1: none; see dxfimpl::flagsToWrite).
    Adesk::Int32 mFileFlags = -1;
    // The curve type (75) its file gave, kept as the flags are.
    Adesk::Int32 mFileCurveType = -1;
};

class AcDbEllipse : public AcDbCurve {
    ACRX_DECLARE_MEMBERS(AcDbEllipse);

public:
    AcDbEllipse();
    // Parameters are the ellipse's eccentric angles from the major axis.
    AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                double radiusRatio, double startAngle = 0.0, double endAngle = 6.283185307179586);
    AcGePoint3d center() const { return mCenter; }
    Acad::ErrorStatus setCenter(const AcGePoint3d& c);
    AcGeVector3d normal() const { return mNormal; }
    AcGeVector3d majorAxis() const { return mMajor; }
    AcGeVector3d minorAxis() const;
    double radiusRatio() const { return mRatio; }
    Acad::ErrorStatus setRadiusRatio(double r);
    double startAngle() const { return mStart; }
    double endAngle() const { return mEnd; }
    Acad::ErrorStatus setStartParam(double p);
    Acad::ErrorStatus setEndParam(double p);
    Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                          const AcGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                          double endAngle = 6.283185307179586);
    bool isClosed() const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::getClosestPointTo;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    // Seen along the direction, by the geometry library's elliptical arc;
    // with extend, on the whole ellipse.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve, bool extend = false) const override;
    Acad::ErrorStatus getArea(double& area) const override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d mCenter;
    AcGeVector3d mNormal{0, 0, 1}, mMajor{1, 0, 0};
    double mRatio = 1, mStart = 0, mEnd = 6.283185307179586;
};

// Four corner points: AcDbSolid and AcDbTrace in the OCS of their normal
// (corner order 0 1 3 2 around the outline, as the format has it),
// AcDbFace in world coordinates with invisible-edge flags.
class AcDbFourPointEntity : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbFourPointEntity);

public:
    Acad::ErrorStatus getPointAt(Adesk::UInt16 idx, AcGePoint3d& pntRes) const;
    Acad::ErrorStatus setPointAt(Adesk::UInt16 idx, const AcGePoint3d& pntVal);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    AcDbFourPointEntity() = default;
    AcGePoint3d mPts[4];
    double mThickness = 0;
    AcGeVector3d mNormal{0, 0, 1};
    Adesk::Int16 mEdgeFlags = 0;
    virtual const wchar_t* subclassName() const = 0;
};

class AcDbSolid : public AcDbFourPointEntity {
    ACRX_DECLARE_MEMBERS(AcDbSolid);

public:
    AcDbSolid() = default;
    AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);
    AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2);

protected:
    const wchar_t* subclassName() const override { return L"AcDbTrace"; }
};

class AcDbTrace : public AcDbFourPointEntity {
    ACRX_DECLARE_MEMBERS(AcDbTrace);

public:
    AcDbTrace() = default;
    AcDbTrace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);

protected:
    const wchar_t* subclassName() const override { return L"AcDbTrace"; }
};

class AcDbFace : public AcDbFourPointEntity {
    ACRX_DECLARE_MEMBERS(AcDbFace);

public:
    AcDbFace() = default;
    AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3,
             bool e0vis = true, bool e1vis = true, bool e2vis = true, bool e3vis = true);
    Acad::ErrorStatus getVertexAt(Adesk::UInt16 idx, AcGePoint3d& p) const { return getPointAt(idx, p); }
    Acad::ErrorStatus setVertexAt(Adesk::UInt16 idx, const AcGePoint3d& p) { return setPointAt(idx, p); }
    Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 idx, bool& visible) const;
    Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 idx);
    Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 idx);

protected:
    const wchar_t* subclassName() const override { return L"AcDbFace"; }
};

// An infinite construction line (xline) and a ray from a base point.
class AcDbXline : public AcDbCurve {
    ACRX_DECLARE_MEMBERS(AcDbXline);

public:
    AcDbXline() = default;
    AcGePoint3d basePoint() const { return mBase; }
    void setBasePoint(const AcGePoint3d& p);
    AcGeVector3d unitDir() const { return mDir; }
    void setUnitDir(const AcGeVector3d& v);
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    using AcDbCurve::getClosestPointTo;
    using AcDbCurve::getFirstDeriv;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override { return Acad::eInvalidExtents; }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    AcGePoint3d mBase;
    AcGeVector3d mDir{1, 0, 0};
    virtual bool isRay() const { return false; }
};

class AcDbRay : public AcDbXline {
    ACRX_DECLARE_MEMBERS(AcDbRay);

public:
    AcDbRay() = default;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;

protected:
    bool isRay() const override { return true; }
};

#pragma GCC visibility pop
