// The framework entity root: one Draw answers every graphics query.
#include "dbframe/dbentity.h"

#include "classtable.h"

#include "db/dbfiler.h"
#include "dbframe/assoc.h"
#include "dbframe/explodestream.h"
#include "dbframe/geomstreams.h"
#include "dbframe/objrefs.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/params.h"
#include "dbframe/services.h"
#include "dbframe/stream.h"
#include "gi/acgi.h"
#include "mfc/cstring.h"

namespace Tarvel {

const wchar_t* const kExplodeCommandName = L"explode";

DBFRAME_DEFINE_DB_CLASS(CDbEntity, AcDbCurve, L"KV_ENTITY", kEntityProxyFlags)

namespace {
// Never filled: every operation but the display.
constexpr int kFillNever = 2;
constexpr int kFillAlways = 1;
// The viewport-draw flag of setAttributes.
constexpr Adesk::UInt32 kViewIndependentViewportDraw = 8;
} // namespace

CDbEntity::CDbEntity() : m_params(new CParamInfoList) {}

CDbEntity::~CDbEntity() {
    delete m_params;
}

Acad::ErrorStatus CDbEntity::SetCurve(const AcDbCurve*) {
    assertWriteEnabled();
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CDbEntity::GetSubentPathsInWindow(int, AcGePoint3dArray&, int, int&, AcDbFullSubentPath*&) {
    assertReadEnabled();
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CDbEntity::GetSubentPathsAtMarker(int, int&, AcDbFullSubentPath*&) {
    assertReadEnabled();
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CDbEntity::Draw(CStreamAcad*) const {
    return Acad::eOk;
}

void CDbEntity::OnRelationNotify(AcDbObject*, int, int, bool&) {}

void CDbEntity::CollectReferences(CObjReferenceMap&) const {
    assertReadEnabled();
}

AcGePoint3d CDbEntity::GetBasePoint() const {
    return AcGePoint3d::kOrigin;
}

void CDbEntity::AddParamChange(int id, AcRxClass* cls) {
    if (isErased() || m_params->Contains(cls, id)) return;
    m_params->Add(new CParamInfo(id, cls));
}

AcDbDatabase* CDbEntity::StreamDatabase() const {
    AcDbDatabase* db = database();
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

void CDbEntity::PushInitialTraits(CStreamAcad& stream, int fillType) const {
    stream.PushSelectionMarker(0);
    stream.PushLayer(layerId());
    stream.PushColor(color());
    stream.PushLinetype(linetypeId());
    stream.PushFillType(fillType);
    stream.PushLineWeight(lineWeight());
    stream.PushLinetypeScale(linetypeScale());
    stream.PushThickness(0.0);
    AcDbObjectId plotStyle;
    AcDb::PlotStyleNameType plotType = getPlotStyleNameId(plotStyle);
    stream.PushPlotStyle(plotType, plotStyle);
}

namespace {
int DisplayFillType(const AcDbDatabase* db) {
    return db && !db->fillmode() ? kFillNever : kFillAlways;
}
} // namespace

bool CDbEntity::worldDraw(AcGiWorldDraw* mode) {
    if (IsViewportDependent()) return false;
    assertReadEnabled();
    if (mode->regenAbort()) return true;
    AcDbDatabase* db = StreamDatabase();
    CStreamAcGi stream(db, mode);
    PushInitialTraits(stream, DisplayFillType(db));
    return Draw(&stream) == Acad::eOk;
}

void CDbEntity::viewportDraw(AcGiViewportDraw* mode) {
    if (!IsViewportDependent()) return;
    AcDbDatabase* db = StreamDatabase();
    CStreamAcGi stream(db, mode);
    PushInitialTraits(stream, DisplayFillType(db));
    Draw(&stream);
}

Adesk::UInt32 CDbEntity::setAttributes(AcGiDrawableTraits* traits) {
    Adesk::UInt32 flags = AcDbCurve::setAttributes(traits);
    if (IsViewportDependent()) flags |= kViewIndependentViewportDraw;
    return flags;
}

Acad::ErrorStatus CDbEntity::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    CStreamExtent stream(StreamDatabase());
    PushInitialTraits(stream, kFillNever);
    Acad::ErrorStatus es = Draw(&stream);
    extents = stream.GetExtents();
    return es;
}

Acad::ErrorStatus CDbEntity::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                            const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                            const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray& geomIds) const {
    assertReadEnabled();
    CStreamOSnap stream(StreamDatabase(), mode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    PushInitialTraits(stream, kFillNever);
    return Draw(&stream);
}

Acad::ErrorStatus CDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                           AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                           Adesk::GsMarker otherMarker) const {
    assertReadEnabled();
    if (other == nullptr) return Acad::eInvalidInput;
    AcDbDatabase* db = StreamDatabase();
    CStreamIntersect mine(db, static_cast<int>(thisMarker));
    CStreamIntersect theirs(db, static_cast<int>(otherMarker));
    PushInitialTraits(mine, kFillNever);
    if (Acad::ErrorStatus es = Draw(&mine); es != Acad::eOk) return es;
    if (const CDbEntity* framework = CDbEntity::cast(other)) {
        framework->PushInitialTraits(theirs, kFillNever);
        if (Acad::ErrorStatus es = framework->Draw(&theirs); es != Acad::eOk) return es;
        mine.IntersectStreams(&theirs, points, type);
    } else {
        mine.IntersectEntity(other, static_cast<int>(otherMarker), points, type);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CDbEntity::explode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    CStreamExplode stream(StreamDatabase(), entitySet);
    PushInitialTraits(stream, kFillNever);
    Acad::ErrorStatus es = Draw(&stream);
    stream.WrapInBlock(GetBasePoint());
    // Under the explode command what the entity owns is exploded with it.
    CAppEditorServices* editor = getEditorServices();
    CString names;
    if (!editor->IsCommandActive() || editor->GetCommandNames(names) != Acad::eOk ||
        names.CompareNoCase(kExplodeCommandName) != 0)
        return Acad::eOk;
    if (CObjRelGraph* graph = getObjRelGraph(database())) {
        AcDbObjectIdArray ids;
        AcArray<int> kinds;
        graph->GetRelations(objectId(), ids, kinds);
        for (int i = 0; i < ids.length(); ++i) {
            if (kinds[i] != kRelOwnerOf) continue;
            CDbEntity* owned = nullptr;
            if (acdbOpenObject(owned, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            AcDbVoidPtrArray pieces;
            owned->explode(pieces);
            owned->close();
            entitySet.append(pieces);
        }
    }
    return es;
}

void CDbEntity::saveAs(AcGiWorldDraw* mode, int saveType) {
    CStreamSaveAsProxy stream(StreamDatabase(), mode, saveType);
    PushInitialTraits(stream, kFillNever);
    Draw(&stream);
}

void CDbEntity::list() const {
    assertReadEnabled();
    AcDbCurve::list();
}

Acad::ErrorStatus CDbEntity::subClose() {
    Acad::ErrorStatus es = AcDbCurve::subClose();
    if (m_params->IsEmpty()) return es;
    CAssocManager* manager = getAssocManager();
    if (manager && database() != nullptr && database() == acdbHostApplicationServices()->workingDatabase()) {
        CParamInfoList* handed = m_params;
        manager->Queue(objectId(), CAssocManager::kModified, handed);
        if (handed == nullptr) {
            m_params = new CParamInfoList; // the queue took the list
            return es;
        }
    }
    m_params->DeleteAll();
    return es;
}

Acad::ErrorStatus CDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus CDbEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    return filer->filerStatus();
}

// Curve forwarding: the query on the entity's curve, or the default.
#define DBFRAME_FORWARD_CURVE(CALL)                                                                          \
    assertReadEnabled();                                                                                     \
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;                                               \
    if (curve == nullptr) return Acad::eNotImplementedYet;                                                   \
    return curve->CALL

bool CDbEntity::isClosed() const {
    assertReadEnabled();
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;
    return curve != nullptr && curve->isClosed();
}
bool CDbEntity::isPeriodic() const {
    assertReadEnabled();
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;
    return curve != nullptr && curve->isPeriodic();
}
bool CDbEntity::isPlanar() const {
    assertReadEnabled();
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;
    return curve == nullptr || curve->isPlanar();
}
Acad::ErrorStatus CDbEntity::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
    DBFRAME_FORWARD_CURVE(getPlane(plane, type));
}
Acad::ErrorStatus CDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                           const AcGePlane& plane, AcGePoint3dArray& points,
                                           Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
    DBFRAME_FORWARD_CURVE(intersectWith(other, type, plane, points, thisMarker, otherMarker));
}
Acad::ErrorStatus CDbEntity::getStartParam(double& param) const {
    DBFRAME_FORWARD_CURVE(getStartParam(param));
}
Acad::ErrorStatus CDbEntity::getEndParam(double& param) const {
    DBFRAME_FORWARD_CURVE(getEndParam(param));
}
Acad::ErrorStatus CDbEntity::getStartPoint(AcGePoint3d& point) const {
    DBFRAME_FORWARD_CURVE(getStartPoint(point));
}
Acad::ErrorStatus CDbEntity::getEndPoint(AcGePoint3d& point) const {
    DBFRAME_FORWARD_CURVE(getEndPoint(point));
}
Acad::ErrorStatus CDbEntity::getPointAtParam(double param, AcGePoint3d& point) const {
    DBFRAME_FORWARD_CURVE(getPointAtParam(param, point));
}
Acad::ErrorStatus CDbEntity::getParamAtPoint(const AcGePoint3d& point, double& param) const {
    DBFRAME_FORWARD_CURVE(getParamAtPoint(point, param));
}
Acad::ErrorStatus CDbEntity::getDistAtParam(double param, double& dist) const {
    DBFRAME_FORWARD_CURVE(getDistAtParam(param, dist));
}
Acad::ErrorStatus CDbEntity::getParamAtDist(double dist, double& param) const {
    DBFRAME_FORWARD_CURVE(getParamAtDist(dist, param));
}
Acad::ErrorStatus CDbEntity::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
    DBFRAME_FORWARD_CURVE(getDistAtPoint(point, dist));
}
Acad::ErrorStatus CDbEntity::getPointAtDist(double dist, AcGePoint3d& point) const {
    DBFRAME_FORWARD_CURVE(getPointAtDist(dist, point));
}
Acad::ErrorStatus CDbEntity::getFirstDeriv(double param, AcGeVector3d& deriv) const {
    DBFRAME_FORWARD_CURVE(getFirstDeriv(param, deriv));
}
Acad::ErrorStatus CDbEntity::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const {
    DBFRAME_FORWARD_CURVE(getFirstDeriv(point, deriv));
}
Acad::ErrorStatus CDbEntity::getSecondDeriv(double param, AcGeVector3d& deriv) const {
    DBFRAME_FORWARD_CURVE(getSecondDeriv(param, deriv));
}
Acad::ErrorStatus CDbEntity::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const {
    DBFRAME_FORWARD_CURVE(getSecondDeriv(point, deriv));
}
Acad::ErrorStatus CDbEntity::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                               bool ext) const {
    DBFRAME_FORWARD_CURVE(getClosestPointTo(given, onCurve, ext));
}
Acad::ErrorStatus CDbEntity::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                               AcGePoint3d& onCurve, bool ext) const {
    DBFRAME_FORWARD_CURVE(getClosestPointTo(given, direction, onCurve, ext));
}
Acad::ErrorStatus CDbEntity::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projected) const {
    DBFRAME_FORWARD_CURVE(getOrthoProjectedCurve(plane, projected));
}
Acad::ErrorStatus CDbEntity::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                               AcDbCurve*& projected) const {
    DBFRAME_FORWARD_CURVE(getProjectedCurve(plane, direction, projected));
}
Acad::ErrorStatus CDbEntity::getSpline(AcDbSpline*& spline) const {
    DBFRAME_FORWARD_CURVE(getSpline(spline));
}
Acad::ErrorStatus CDbEntity::getArea(double& area) const {
    DBFRAME_FORWARD_CURVE(getArea(area));
}
#undef DBFRAME_FORWARD_CURVE

template <class F> Acad::ErrorStatus CDbEntity::ExtendClone(F&& extendIt) {
    assertWriteEnabled();
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;
    if (curve == nullptr) return Acad::eNotImplementedYet;
    AcDbCurve* copy = AcDbCurve::cast(curve->clone());
    if (copy == nullptr) return Acad::eNotImplementedYet;
    Acad::ErrorStatus es = extendIt(copy);
    if (es == Acad::eOk) es = SetCurve(copy);
    delete copy;
    return es;
}

Acad::ErrorStatus CDbEntity::extend(double newParam) {
    return ExtendClone([&](AcDbCurve* c) { return c->extend(newParam); });
}

Acad::ErrorStatus CDbEntity::extend(bool extendStart, const AcGePoint3d& toPoint) {
    return ExtendClone([&](AcDbCurve* c) { return c->extend(extendStart, toPoint); });
}

// Each piece becomes a clone of this entity carrying it, or stays a plain
// curve where the clone does not take it.
Acad::ErrorStatus CDbEntity::WrapPieces(AcDbVoidPtrArray& pieces, AcDbVoidPtrArray& curves) const {
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbCurve*>(pieces[i]);
        auto* copy = CDbEntity::cast(clone());
        if (copy != nullptr && copy->SetCurve(piece) == Acad::eOk) {
            curves.append(copy);
            delete piece;
        } else {
            curves.append(piece);
            delete copy;
        }
    }
    return Acad::eOk;
}

#define DBFRAME_CURVE_PIECES(CALL)                                                                           \
    assertReadEnabled();                                                                                     \
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;                                               \
    if (curve == nullptr) return Acad::eNotImplementedYet;                                                   \
    AcDbVoidPtrArray pieces;                                                                                 \
    if (Acad::ErrorStatus es = curve->CALL; es != Acad::eOk) return es;                                      \
    return WrapPieces(pieces, curves)

Acad::ErrorStatus CDbEntity::getOffsetCurves(double distance, AcDbVoidPtrArray& curves) const {
    DBFRAME_CURVE_PIECES(getOffsetCurves(distance, pieces));
}
Acad::ErrorStatus CDbEntity::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double distance,
                                                             AcDbVoidPtrArray& curves) const {
    DBFRAME_CURVE_PIECES(getOffsetCurvesGivenPlaneNormal(normal, distance, pieces));
}
Acad::ErrorStatus CDbEntity::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curves) const {
    DBFRAME_CURVE_PIECES(getSplitCurves(params, pieces));
}
Acad::ErrorStatus CDbEntity::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curves) const {
    DBFRAME_CURVE_PIECES(getSplitCurves(points, pieces));
}
#undef DBFRAME_CURVE_PIECES

} // namespace Tarvel
