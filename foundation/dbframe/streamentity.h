// What the framework's entity roots (CDbEntity, CCivilDbEntity) share: a
// derived entity describes its graphics once, in Draw, through a drawing
// stream (dbframe/stream.h); the host's graphics queries (display, viewport
// display, extents, object snap, intersection, explode, proxy graphics) are
// each answered by one call of Draw on the stream that answers it, after
// one level of every trait taken from the entity is pushed. As a curve, the
// entity hands the host's curve queries to the curve GetCurve supplies
// (when IsCurve); curve editing goes back through SetCurve. The class is
// no registered class of its own: the roots derive from the host's curve.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents.h"

class AcDbFullSubentPath;

namespace Tarvel {

class CObjReferenceMap;
class CParamInfoList;
class CStreamAcad;

extern const wchar_t* const kExplodeCommandName; // "explode"

class CStreamEntity : public AcDbCurve {
public:
    CStreamEntity();
    ~CStreamEntity() override;
    CStreamEntity(const CStreamEntity&) = delete;
    CStreamEntity& operator=(const CStreamEntity&) = delete;

    // The object as an entity of either root, or null.
    static CStreamEntity* cast(AcRxObject* object);
    static const CStreamEntity* cast(const AcRxObject* object);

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
    // Reports what the entity refers to; eOk unless overridden.
    virtual Acad::ErrorStatus CollectReferences(CObjReferenceMap& references) const;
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
    // The pieces of Draw in one block reference; under the "explode"
    // command also the pieces of the framework entities this one owns.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    // Proxy graphics: the save-as stream on the world drawing, never filled.
    virtual void saveAs(AcGiWorldDraw* mode, int saveType);
    void list() const override;

    // Hands the recorded parameter changes of an entity of the working
    // drawing to the association queue.
    Acad::ErrorStatus subClose() override;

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

#pragma GCC visibility pop
