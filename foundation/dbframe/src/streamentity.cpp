// What the framework's entity roots share: one Draw answers every graphics
// query.
#include "dbframe/streamentity.h"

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

// Compared without regard to case in explode, so it must be the bare command name.
const wchar_t* const kExplodeCommandName = L"explode";

namespace {
// Never filled: every operation but the display.
constexpr int kFillNever = 2;
// These two values follow the numbering of AcGiFillType, because FlushTraits casts the pushed
// number straight to that type.
constexpr int kFillAlways = 1;
// The viewport-draw flag of setAttributes.
constexpr Adesk::UInt32 kViewIndependentViewportDraw = 8;
} // namespace

// The entity owns this list from construction on. AddParamChange and subClose use it without a
// null test, so it must never be left null.
CStreamEntity::CStreamEntity() : m_params(new CParamInfoList) {}

CStreamEntity::~CStreamEntity() {
    delete m_params;
}

// The default refuses, which makes extend fail and leaves split or offset pieces as plain curves.
// An override must copy what it needs from the argument, because ExtendClone and WrapPieces delete
// that curve after the call.
Acad::ErrorStatus CStreamEntity::SetCurve(const AcDbCurve*) {
    assertWriteEnabled();
    return Acad::eNotImplementedYet;
}

// The output arguments are left untouched, so a caller has to look at the status before reading
// them.
Acad::ErrorStatus CStreamEntity::GetSubentPathsInWindow(int, AcGePoint3dArray&, int, int&,
                                                        AcDbFullSubentPath*&) {
    assertReadEnabled();
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CStreamEntity::GetSubentPathsAtMarker(int, int&, AcDbFullSubentPath*&) {
    assertReadEnabled();
    return Acad::eNotImplementedYet;
}

// The default draws nothing and succeeds. An override is run against display, extents, snap,
// intersection, explode and proxy streams alike, so it should put its geometry out through the
// stream it is given and not assume a display.
Acad::ErrorStatus CStreamEntity::Draw(CStreamAcad*) const {
    return Acad::eOk;
}

void CStreamEntity::OnRelationNotify(AcDbObject*, int, int, bool&) {}

Acad::ErrorStatus CStreamEntity::CollectReferences(CObjReferenceMap&) const {
    assertReadEnabled();
    return Acad::eOk;
}

// Relies on C++ type information instead of the runtime class descriptor. Null and objects of
// other types both give null.
CStreamEntity* CStreamEntity::cast(AcRxObject* object) {
    return dynamic_cast<CStreamEntity*>(object);
}

const CStreamEntity* CStreamEntity::cast(const AcRxObject* object) {
    return dynamic_cast<const CStreamEntity*>(object);
}

AcGePoint3d CStreamEntity::GetBasePoint() const {
    return AcGePoint3d::kOrigin;
}

// A parameter is recorded once per class and id, however often it changes before the close: a
// second change of id 3 for the same class adds nothing. Erased entities record nothing. The new
// record belongs to the list until subClose hands it on or deletes it.
void CStreamEntity::AddParamChange(int id, AcRxClass* cls) {
    if (isErased() || m_params->Contains(cls, id)) return;
    m_params->Add(new CParamInfo(id, cls));
}

// An entity not yet added to a database falls back to the working database, so its streams still
// have one to refer to.
AcDbDatabase* CStreamEntity::StreamDatabase() const {
    AcDbDatabase* db = database();
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

// Gives a new stream the entity's own properties as the starting level, which Draw can then
// override. The pushes are not undone here, because the streams used in these methods are locals
// that end with the query.
void CStreamEntity::PushInitialTraits(CStreamAcad& stream, int fillType) const {
    stream.PushSelectionMarker(0);
    stream.PushLayer(layerId());
    stream.PushColor(color());
    stream.PushLinetype(linetypeId());
    stream.PushFillType(fillType);
    stream.PushLineWeight(lineWeight());
    stream.PushLinetypeScale(linetypeScale());
    // Thickness starts at zero, so an entity that wants one has to push it in Draw.
    stream.PushThickness(0.0);
    AcDbObjectId plotStyle;
    AcDb::PlotStyleNameType plotType = getPlotStyleNameId(plotStyle);
    stream.PushPlotStyle(plotType, plotStyle);
}

namespace {
int DisplayFillType(const AcDbDatabase* db) {
    // Fill is off only when a database is present and its fill mode is off; without a database it
    // is on.
    return db && !db->fillmode() ? kFillNever : kFillAlways;
}
} // namespace

// False tells the host that viewportDraw is needed. A failed Draw also gives false, but
// viewportDraw then returns at once because the entity does not depend on the viewport.
bool CStreamEntity::worldDraw(AcGiWorldDraw* mode) {
    if (IsViewportDependent()) return false;
    assertReadEnabled();
    // True ends the request without drawing, so an aborted regeneration is not followed by
    // viewport calls.
    if (mode->regenAbort()) return true;
    AcDbDatabase* db = StreamDatabase();
    CStreamAcGi stream(db, mode);
    PushInitialTraits(stream, DisplayFillType(db));
    return Draw(&stream) == Acad::eOk;
}

// The test mirrors the one in worldDraw, so for a given answer of IsViewportDependent only one of
// the two draws. Drawing in both would put the geometry out twice.
void CStreamEntity::viewportDraw(AcGiViewportDraw* mode) {
    if (!IsViewportDependent()) return;
    AcDbDatabase* db = StreamDatabase();
    CStreamAcGi stream(db, mode);
    PushInitialTraits(stream, DisplayFillType(db));
    Draw(&stream);
}

Adesk::UInt32 CStreamEntity::setAttributes(AcGiDrawableTraits* traits) {
    // The base class flags are kept and the extra bit is added to them.
    Adesk::UInt32 flags = AcDbCurve::setAttributes(traits);
    if (IsViewportDependent()) flags |= kViewIndependentViewportDraw;
    return flags;
}

// The extents are whatever the stream gathered during Draw. They replace the caller's value
// instead of growing it, and are assigned even when Draw reports an error, so the status has to be
// checked.
Acad::ErrorStatus CStreamEntity::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    CStreamExtent stream(StreamDatabase());
    PushInitialTraits(stream, kFillNever);
    Acad::ErrorStatus es = Draw(&stream);
    extents = stream.GetExtents();
    return es;
}

Acad::ErrorStatus CStreamEntity::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds) const {
    assertReadEnabled();
    // The result arrays are handed to the stream up front; nothing is copied back after Draw.
    CStreamOSnap stream(StreamDatabase(), mode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    PushInitialTraits(stream, kFillNever);
    return Draw(&stream);
}

// Draws this entity into one collecting stream and then intersects that with the other entity.
// Each stream gets the marker of its own side, so swapping the two would restrict the search to
// the wrong part.
Acad::ErrorStatus CStreamEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                               Adesk::GsMarker otherMarker) const {
    assertReadEnabled();
    if (other == nullptr) return Acad::eInvalidInput;
    AcDbDatabase* db = StreamDatabase();
    CStreamIntersect mine(db, static_cast<int>(thisMarker));
    CStreamIntersect theirs(db, static_cast<int>(otherMarker));
    PushInitialTraits(mine, kFillNever);
    if (Acad::ErrorStatus es = Draw(&mine); es != Acad::eOk) return es;
    // Another framework entity can be drawn into a stream of its own, and the two streams are
    // intersected. For other entities the second stream stays empty and the entity itself is
    // passed on.
    if (const CStreamEntity* framework = CStreamEntity::cast(other)) {
        framework->PushInitialTraits(theirs, kFillNever);
        if (Acad::ErrorStatus es = framework->Draw(&theirs); es != Acad::eOk) return es;
        mine.IntersectStreams(&theirs, points, type);
    } else {
        mine.IntersectEntity(other, static_cast<int>(otherMarker), points, type);
    }
    return Acad::eOk;
}

// Pieces are collected by running Draw on an exploding stream that is given the caller's array.
// During the explode command, entities related to this one as owned are exploded as well, and
// since that goes through this same method it reaches what they own in turn.
Acad::ErrorStatus CStreamEntity::explode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    CStreamExplode stream(StreamDatabase(), entitySet);
    PushInitialTraits(stream, kFillNever);
    Acad::ErrorStatus es = Draw(&stream);
    // Comes before the related entities are visited, so their pieces are appended afterwards and
    // take no part in this call.
    stream.WrapInBlock(GetBasePoint());
    // Under the explode command what the entity owns is exploded with it.
    CAppEditorServices* editor = getEditorServices();
    CString names;
    // The tests run in order: the names are requested only while a command is active and compared
    // only when they were obtained.
    if (!editor->IsCommandActive() || editor->GetCommandNames(names) != Acad::eOk ||
        names.CompareNoCase(kExplodeCommandName) != 0)
        return Acad::eOk;
    if (CObjRelGraph* graph = getObjRelGraph(database())) {
        AcDbObjectIdArray ids;
        AcArray<int> kinds;
        // Fills two parallel arrays: the entry in kinds at an index describes the relation to the
        // id at the same index.
        graph->GetRelations(objectId(), ids, kinds);
        for (int i = 0; i < ids.length(); ++i) {
            // Other relations are skipped, so entities that are merely linked to this one are not
            // exploded with it.
            if (kinds[i] != kRelOwnerOf) continue;
            AcDbEntity* opened = nullptr;
            // An owned entity that cannot be opened is passed over and the rest are still handled.
            if (acdbOpenAcDbEntity(opened, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            AcDbVoidPtrArray pieces;
            // An owned entity that is not a framework entity adds no pieces, but it was opened and
            // still has to be closed below.
            if (const CStreamEntity* owned = CStreamEntity::cast(opened)) owned->explode(pieces);
            opened->close();
            // Only pointers are copied, so the pieces outlive the local array and go to the
            // caller.
            entitySet.append(pieces);
        }
    }
    return es;
}

// The save type travels with the stream, which uses it to decide whether polylines are broken up.
// The entity's Draw does not need to know it.
void CStreamEntity::saveAs(AcGiWorldDraw* mode, int saveType) {
    CStreamSaveAsProxy stream(StreamDatabase(), mode, saveType);
    PushInitialTraits(stream, kFillNever);
    Draw(&stream);
}

void CStreamEntity::list() const {
    assertReadEnabled();
    AcDbCurve::list();
}

// The base class closes first, and its status is returned whatever happens to the recorded
// changes. These are either handed to the association manager or discarded, so the entity starts
// its next opening with an empty list.
Acad::ErrorStatus CStreamEntity::subClose() {
    Acad::ErrorStatus es = AcDbCurve::subClose();
    if (m_params->IsEmpty()) return es;
    CAssocManager* manager = getAssocManager();
    // Changes are queued only for an entity in the current working database. An entity without a
    // database, or in another one, just drops its list.
    if (manager && database() != nullptr && database() == acdbHostApplicationServices()->workingDatabase()) {
        // A separate pointer shows who owns the list after the call: null means the manager kept
        // it, and a fresh list is needed before the next AddParamChange. Otherwise the list is
        // still ours and is emptied below.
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

// Curve forwarding: the query on the entity's curve, or the default.
#define DBFRAME_FORWARD_CURVE(CALL)                                                                          \
    assertReadEnabled();                                                                                     \
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;                                               \
    if (curve == nullptr) return Acad::eNotImplementedYet;                                                   \
    return curve->CALL

// Without a curve the answer is false, as in isPeriodic, while isPlanar answers true.
bool CStreamEntity::isClosed() const {
    assertReadEnabled();
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;
    return curve != nullptr && curve->isClosed();
}
bool CStreamEntity::isPeriodic() const {
    assertReadEnabled();
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;
    return curve != nullptr && curve->isPeriodic();
}
bool CStreamEntity::isPlanar() const {
    assertReadEnabled();
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;
    return curve == nullptr || curve->isPlanar();
}
Acad::ErrorStatus CStreamEntity::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
    // The macro ends in a return, so nothing can follow it. Without a curve it returns
    // eNotImplementedYet and leaves the output arguments as they were.
    DBFRAME_FORWARD_CURVE(getPlane(plane, type));
}
// Unlike the overload without a plane, this one asks the curve and does not run Draw, so geometry
// the entity draws besides its curve plays no part.
Acad::ErrorStatus CStreamEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                               const AcGePlane& plane, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisMarker,
                                               Adesk::GsMarker otherMarker) const {
    DBFRAME_FORWARD_CURVE(intersectWith(other, type, plane, points, thisMarker, otherMarker));
}
Acad::ErrorStatus CStreamEntity::getStartParam(double& param) const {
    // Parameters are those of the underlying curve. A value from here can be passed to the other
    // forwarded queries as long as the curve has not changed.
    DBFRAME_FORWARD_CURVE(getStartParam(param));
}
Acad::ErrorStatus CStreamEntity::getEndParam(double& param) const {
    DBFRAME_FORWARD_CURVE(getEndParam(param));
}
Acad::ErrorStatus CStreamEntity::getStartPoint(AcGePoint3d& point) const {
    DBFRAME_FORWARD_CURVE(getStartPoint(point));
}
Acad::ErrorStatus CStreamEntity::getEndPoint(AcGePoint3d& point) const {
    DBFRAME_FORWARD_CURVE(getEndPoint(point));
}
Acad::ErrorStatus CStreamEntity::getPointAtParam(double param, AcGePoint3d& point) const {
    DBFRAME_FORWARD_CURVE(getPointAtParam(param, point));
}
Acad::ErrorStatus CStreamEntity::getParamAtPoint(const AcGePoint3d& point, double& param) const {
    DBFRAME_FORWARD_CURVE(getParamAtPoint(point, param));
}
Acad::ErrorStatus CStreamEntity::getDistAtParam(double param, double& dist) const {
    DBFRAME_FORWARD_CURVE(getDistAtParam(param, dist));
}
Acad::ErrorStatus CStreamEntity::getParamAtDist(double dist, double& param) const {
    DBFRAME_FORWARD_CURVE(getParamAtDist(dist, param));
}
Acad::ErrorStatus CStreamEntity::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
    DBFRAME_FORWARD_CURVE(getDistAtPoint(point, dist));
}
Acad::ErrorStatus CStreamEntity::getPointAtDist(double dist, AcGePoint3d& point) const {
    DBFRAME_FORWARD_CURVE(getPointAtDist(dist, point));
}
Acad::ErrorStatus CStreamEntity::getFirstDeriv(double param, AcGeVector3d& deriv) const {
    DBFRAME_FORWARD_CURVE(getFirstDeriv(param, deriv));
}
Acad::ErrorStatus CStreamEntity::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const {
    DBFRAME_FORWARD_CURVE(getFirstDeriv(point, deriv));
}
Acad::ErrorStatus CStreamEntity::getSecondDeriv(double param, AcGeVector3d& deriv) const {
    DBFRAME_FORWARD_CURVE(getSecondDeriv(param, deriv));
}
Acad::ErrorStatus CStreamEntity::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const {
    DBFRAME_FORWARD_CURVE(getSecondDeriv(point, deriv));
}
Acad::ErrorStatus CStreamEntity::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                   bool ext) const {
    DBFRAME_FORWARD_CURVE(getClosestPointTo(given, onCurve, ext));
}
Acad::ErrorStatus CStreamEntity::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                                   AcGePoint3d& onCurve, bool ext) const {
    DBFRAME_FORWARD_CURVE(getClosestPointTo(given, direction, onCurve, ext));
}
Acad::ErrorStatus CStreamEntity::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projected) const {
    // The result is what the curve itself returns; it is not wrapped in a clone of this entity as
    // the offset and split pieces are.
    DBFRAME_FORWARD_CURVE(getOrthoProjectedCurve(plane, projected));
}
Acad::ErrorStatus CStreamEntity::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                                   AcDbCurve*& projected) const {
    DBFRAME_FORWARD_CURVE(getProjectedCurve(plane, direction, projected));
}
Acad::ErrorStatus CStreamEntity::getSpline(AcDbSpline*& spline) const {
    DBFRAME_FORWARD_CURVE(getSpline(spline));
}
Acad::ErrorStatus CStreamEntity::getArea(double& area) const {
    DBFRAME_FORWARD_CURVE(getArea(area));
}
#undef DBFRAME_FORWARD_CURVE

// GetCurve gives read-only access, so the change is made on a clone and written back through
// SetCurve. If the extension fails, SetCurve is not called and the entity keeps its curve. The
// clone is deleted on both paths.
template <class F> Acad::ErrorStatus CStreamEntity::ExtendClone(F&& extendIt) {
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

Acad::ErrorStatus CStreamEntity::extend(double newParam) {
    return ExtendClone([&](AcDbCurve* c) { return c->extend(newParam); });
}

Acad::ErrorStatus CStreamEntity::extend(bool extendStart, const AcGePoint3d& toPoint) {
    return ExtendClone([&](AcDbCurve* c) { return c->extend(extendStart, toPoint); });
}

// Each piece becomes a clone of this entity carrying it, or stays a plain
// curve where the clone does not take it.
Acad::ErrorStatus CStreamEntity::WrapPieces(AcDbVoidPtrArray& pieces, AcDbVoidPtrArray& curves) const {
    // The output keeps the order of the pieces and gets one entry for each: 3 pieces from a split
    // add 3 entities, some of which may be plain curves.
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbCurve*>(pieces[i]);
        // A new clone is made for each piece, since each result must be an object of its own and
        // carry this entity's properties.
        auto* copy = CStreamEntity::cast(clone());
        if (copy != nullptr && copy->SetCurve(piece) == Acad::eOk) {
            curves.append(copy);
            // The clone has taken over the shape by now, so the source piece is no longer needed.
            // In the other branch the piece itself is the result and the clone is deleted, which
            // does nothing if it is null.
            delete piece;
        } else {
            curves.append(piece);
            delete copy;
        }
    }
    return Acad::eOk;
}

// CALL has to fill the local array named pieces, and the enclosing method has to name its output
// curves. If the curve reports an error the method returns before WrapPieces, so nothing is added
// to the output.
#define DBFRAME_CURVE_PIECES(CALL)                                                                           \
    assertReadEnabled();                                                                                     \
    const AcDbCurve* curve = IsCurve() ? GetCurve() : nullptr;                                               \
    if (curve == nullptr) return Acad::eNotImplementedYet;                                                   \
    AcDbVoidPtrArray pieces;                                                                                 \
    if (Acad::ErrorStatus es = curve->CALL; es != Acad::eOk) return es;                                      \
    return WrapPieces(pieces, curves)

// The distance goes to the curve unchanged, so its sign means what it means for that kind of
// curve.
Acad::ErrorStatus CStreamEntity::getOffsetCurves(double distance, AcDbVoidPtrArray& curves) const {
    DBFRAME_CURVE_PIECES(getOffsetCurves(distance, pieces));
}
Acad::ErrorStatus CStreamEntity::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double distance,
                                                                 AcDbVoidPtrArray& curves) const {
    DBFRAME_CURVE_PIECES(getOffsetCurvesGivenPlaneNormal(normal, distance, pieces));
}
Acad::ErrorStatus CStreamEntity::getSplitCurves(const AcGeDoubleArray& params,
                                                AcDbVoidPtrArray& curves) const {
    // The parameters are handed on as given, so they must meet the order and range the underlying
    // curve expects.
    DBFRAME_CURVE_PIECES(getSplitCurves(params, pieces));
}
Acad::ErrorStatus CStreamEntity::getSplitCurves(const AcGePoint3dArray& points,
                                                AcDbVoidPtrArray& curves) const {
    DBFRAME_CURVE_PIECES(getSplitCurves(points, pieces));
}
#undef DBFRAME_CURVE_PIECES

} // namespace Tarvel
