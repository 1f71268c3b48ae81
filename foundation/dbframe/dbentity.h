// The root of the suite's own drawing entities that are not civil objects.
//
// A derived entity describes its graphics once, in Draw, through a drawing
// stream (dbframe/stream.h); the root answers every graphics query of the
// host (display, viewport display, extents, object snap, intersection,
// explode, proxy graphics) with one call of Draw on the stream that answers
// it, after pushing one level of every trait taken from the entity. As a
// curve, the entity hands the host's curve queries to the curve GetCurve
// supplies (when IsCurve); curve editing goes back through SetCurve.
//
// Filing: the host entity's fields, then the class version (unsigned 32
// bits); a stored version above the class's own answers eMakeMeProxy. DXF
// carries only the host entity's data.
#pragma once

#include "db/dbents.h"

class AcDbFullSubentPath;

namespace Tarvel {

class CObjReferenceMap;
class CParamInfoList;
class CStreamAcad;

extern const wchar_t* const kExplodeCommandName; // "explode"

class CDbEntity : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(CDbEntity);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    CDbEntity();
    ~CDbEntity() override;
    CDbEntity(const CDbEntity&) = delete;
    CDbEntity& operator=(const CDbEntity&) = delete;

    // Adopts the geometry of a changed copy of the entity's curve (the
    // caller keeps the argument); eNotImplementedYet unless overridden.
    virtual Acad::ErrorStatus SetCurve(const AcDbCurve* curve);
    // The sub-entities of the part with the marker inside the window, or
    // that make up the part: an array the entity makes with new[] and the
    // caller frees with delete[]. Unless overridden: eNotImplementedYet,
    // the outputs untouched.
    virtual Acad::ErrorStatus GetSubentPathsInWindow(int marker, AcGePoint3dArray& window, int mode,
                                                     int& count, AcDbFullSubentPath*& paths);
    virtual Acad::ErrorStatus GetSubentPathsAtMarker(int marker, int& count, AcDbFullSubentPath*& paths);
    virtual int ReservedHook(int) { return 0; }
    // Recomputes the entity; the relation graph calls it for entities that
    // depend on a changed object.
    virtual int Update() { return 0; }
    virtual Acad::ErrorStatus Draw(CStreamAcad* stream) const;
    // A related object changed (type 1 modified, 2 erased, 3 unerased,
    // 4 copied, 5 added; kind the relation kind).
    virtual void OnRelationNotify(AcDbObject* changed, int type, int kind, bool& handled);
    virtual void CollectReferences(CObjReferenceMap& references) const;
    virtual bool IsCurve() const { return false; }
    // The entity's curve, still the entity's; null unless overridden.
    virtual AcDbCurve* GetCurve() const { return nullptr; }
    virtual AcGePoint3d GetBasePoint() const;
    virtual bool IsViewportDependent() const { return false; }

    // Records a changed parameter (not on an erased entity, not twice).
    void AddParamChange(int id, AcRxClass* cls);
    const CParamInfoList& GetParamChanges() const { return *m_params; }

    bool worldDraw(AcGiWorldDraw* mode) override;
    void viewportDraw(AcGiViewportDraw* mode) override;
    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                    Adesk::GsMarker thisMarker = 0,
                                    Adesk::GsMarker otherMarker = 0) const override;
    Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                    AcGePoint3dArray& points, Adesk::GsMarker thisMarker = 0,
                                    Adesk::GsMarker otherMarker = 0) const override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    // Proxy graphics: the save-as stream on the world drawing, never filled.
    virtual void saveAs(AcGiWorldDraw* mode, int saveType);
    void list() const override;

    Acad::ErrorStatus subClose() override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    // Curve queries: the curve of GetCurve when IsCurve, else the
    // defaults (not closed, not periodic, planar, eNotImplementedYet).
    bool isClosed() const override;
    bool isPeriodic() const override;
    bool isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& type) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
    Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                        bool extend = false) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                        AcGePoint3d& onCurve, bool extend = false) const override;
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projected) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                        AcDbCurve*& projected) const override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    Acad::ErrorStatus getArea(double& area) const override;
    // Curve editing through SetCurve: extension edits a clone of the curve
    // and hands it to SetCurve; offsets and splits give clones of the
    // entity carrying each piece, or the plain piece where SetCurve refuses.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getOffsetCurves(double distance, AcDbVoidPtrArray& curves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double distance,
                                                      AcDbVoidPtrArray& curves) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curves) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curves) const override;

protected:
    // Pushes one level of every trait of the entity into the stream: marker
    // 0, layer, colour, linetype, the fill type, lineweight, linetype
    // scale, thickness 0 and plot style.
    void PushInitialTraits(CStreamAcad& stream, int fillType) const;
    AcDbDatabase* StreamDatabase() const;

private:
    Acad::ErrorStatus WrapPieces(AcDbVoidPtrArray& pieces, AcDbVoidPtrArray& curves) const;
    template <class F> Acad::ErrorStatus ExtendClone(F&& extendIt);

    CParamInfoList* m_params;
};

} // namespace Tarvel
