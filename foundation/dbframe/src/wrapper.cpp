// The civil entity wrapper: its data, traits, drawing-database defaults,
// filing, cloning and the host-like queries answered through Draw.
#include "wrapperdata.h"

#include "dbframe/dbutil.h"
#include "dbframe/explodestream.h"
#include "dbframe/geomstreams.h"
#include "dbframe/objrefs.h"
#include "dbframe/stream.h"
#include "dbframe/streamentity.h"
#include "dbframe/textunits.h"

#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "ge/vector3d.h"

#include <cmath>

namespace Tarvel {

// Keeps a wrapper's placement, traits and links to drawing objects in one data record and answers
// the host's entity queries from it. Queries that need geometry, such as extents, snap points,
// intersection and exploding, share one path: build a stream for the purpose, push the traits,
// call Draw and take the result from the stream. The draw kind decides which branch drawing,
// transforming, erasing and highlighting take. The setters change the record alone; the drawing
// follows when the wrapper is closed. Both constructors fill unset traits from the working
// database, and adding to a database repeats this for that database.
IMPLEMENT_DYNCREATE(CCivilEntity, CObject)

CCivilEntity::Data::~Data() {
    // The record owns this database and not the one in db, which is borrowed. Deleting null does
    // nothing, so a wrapper without a private database needs no check.
    delete privateDb;
}

namespace {

AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// Whether the id names an object of the drawing.
bool InDrawing(const AcDbObjectId& id, AcDbDatabase* db) {
    // Comparing the database rejects an id from another drawing, so a trait carried over from
    // there counts as unset in SetDatabaseDefaults.
    return !id.isNull() && id.isValid() && id.database() == db;
}

// A record's name by id; the fallback when it cannot be opened.
CString RecordName(const AcDbObjectId& id, const wchar_t* fallback) {
    AcDbSymbolTableRecord* record = nullptr;
    if (id.isNull() || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return fallback;
    const wchar_t* name = nullptr;
    record->getName(name);
    // The name is copied before the record is closed, because getName hands out a pointer into the
    // record.
    CString text = name ? name : fallback;
    record->close();
    return text;
}

Acad::ErrorStatus LookUp(AcRxClass* recordClass, const wchar_t* name, AcDbDatabase* db, AcDbObjectId& id) {
    if (name == nullptr) return Acad::eInvalidInput;
    return SymbolTableGetAt(recordClass, name, id, db);
}

} // namespace

// CreateObject comes through here as well, so a wrapper must be constructible without a drawing.
// With no working database the defaults call returns eNoDatabase, which is ignored, and the traits
// keep their initial values. db stays null until the wrapper is added or attached.
CCivilEntity::CCivilEntity() : m_data(new Data) {
    SetDatabaseDefaults(nullptr);
}

// Notes the bound entity without reading it: the saved fields are loaded by Attach or AttachById.
CCivilEntity::CCivilEntity(const AcDbObjectId& boundEntity) : m_data(new Data) {
    m_data->boundEntity = boundEntity;
    SetDatabaseDefaults(nullptr);
}

CCivilEntity::~CCivilEntity() {
    delete m_data;
}

CString CCivilEntity::AppName() const {
    return GetAppName();
}

CString CCivilEntity::SubEntityAppName() const {
    return GetAppName() + L"SubEntity";
}

// The prefix "class" before the runtime class name is a contract: FindWrapperClass looks for it in
// an object's xdata and strips it to find the class to create.
CString CCivilEntity::GetAppName() {
    return L"classCCivilEntity";
}

CString CCivilEntity::GetFullAppName() {
    return GetAppName() + L"," + GetAppName() + L"SubEntity";
}

// Creates an object of the same runtime class and passes the filed fields through memory, so what
// a derived class files is copied without a Clone of its own. The caller owns the result; null
// means that the class could not be created or is no wrapper.
CCivilEntity* CCivilEntity::Clone() const {
    CObject* made = GetRuntimeClass()->CreateObject();
    auto* copy = dynamic_cast<CCivilEntity*>(made);
    if (copy == nullptr) {
        delete made;
        return nullptr;
    }
    AcDbMemoryDwgFiler filer(m_data->db, AcDb::kDeepCloneFiler);
    DwgOutFields(&filer);
    // Without going back to the start, the copy would begin reading where the writing stopped.
    filer.seek(0, 0);
    copy->DwgInFields(&filer);
    Data& to = *copy->m_data;
    // DwgOutFields does not file the traits or the block, so they are copied by hand. The
    // placement is copied too, since DwgInFields skips it for some draw kinds and versions.
    to.layer = m_data->layer;
    to.color = m_data->color;
    to.colorSet = m_data->colorSet;
    to.linetype = m_data->linetype;
    to.lineWeight = m_data->lineWeight;
    to.linetypeScale = m_data->linetypeScale;
    to.plotStyleType = m_data->plotStyleType;
    to.plotStyle = m_data->plotStyle;
    to.block = m_data->block;
    to.position = m_data->position;
    to.rotation = m_data->rotation;
    to.scale = m_data->scale;
    // The copy stands for no drawing entity yet. Members, groups and references are not copied, as
    // they name the original's objects, and the null db below lets AddToDatabase accept the copy.
    to.boundEntity = AcDbObjectId::kNull;
    to.openForWrite = true;
    to.db = nullptr;
    return copy;
}

AcGePoint3d CCivilEntity::GetPosition() const {
    return m_data->position;
}

Acad::ErrorStatus CCivilEntity::SetPosition(const AcGePoint3d& position) {
    m_data->position = position;
    return Acad::eOk;
}

double CCivilEntity::GetRotation() const {
    return m_data->rotation;
}

Acad::ErrorStatus CCivilEntity::SetRotation(double rotation) {
    m_data->rotation = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::SetColor(const AcCmColor& color) {
    m_data->color = color;
    // Marks the colour as chosen, so SetDatabaseDefaults no longer replaces it with the drawing's
    // current colour.
    m_data->colorSet = true;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::SetColorIndex(Adesk::UInt16 index) {
    m_data->color.setColorMethod(AcCmEntityColor::kByACI);
    m_data->color.setColorIndex(index);
    m_data->colorSet = true;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::SetPlotStyleName(AcDb::PlotStyleNameType type, const AcDbObjectId& id) {
    m_data->plotStyleType = type;
    m_data->plotStyle = id;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::SetLayerId(const AcDbObjectId& id) {
    m_data->layer = id;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::SetLayer(const wchar_t* name) {
    AcDbObjectId id;
    const Acad::ErrorStatus es = LookUp(AcDbLayerTableRecord::desc(), name, m_data->db, id);
    // The stored id changes on success alone; an unknown name leaves the layer as it was.
    if (es == Acad::eOk) m_data->layer = id;
    return es;
}

Acad::ErrorStatus CCivilEntity::SetLinetypeId(const AcDbObjectId& id) {
    m_data->linetype = id;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::SetLinetype(const wchar_t* name) {
    AcDbObjectId id;
    const Acad::ErrorStatus es = LookUp(AcDbLinetypeTableRecord::desc(), name, m_data->db, id);
    if (es == Acad::eOk) m_data->linetype = id;
    return es;
}

Acad::ErrorStatus CCivilEntity::SetLinetypeScale(double scale) {
    m_data->linetypeScale = scale;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::SetLineWeight(AcDb::LineWeight weight) {
    m_data->lineWeight = weight;
    return Acad::eOk;
}

// Transforms what this class holds itself. The scale stays as it is in both branches; LoadFrom
// sets it separately for kBlockInsert.
Acad::ErrorStatus CCivilEntity::TransformBy(const AcGeMatrix3d& xform) {
    switch (GetEntityDrawType()) {
    case kOwnBlock:
    case kEntitySet:
        m_data->position.transformBy(xform);
        break;
    case kBlockInsert: {
        m_data->position.transformBy(xform);
        // The angle is carried over as a direction, because a vector takes the turn of the matrix
        // but not its shift. With rotation 0 and a quarter turn about Z, (1, 0) becomes (0, 1) and
        // the new rotation is pi/2.
        AcGeVector3d direction(std::cos(m_data->rotation), std::sin(m_data->rotation), 0.0);
        direction.transformBy(xform);
        m_data->rotation = ge::angleOf(direction.x, direction.y);
        break;
    }
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::Highlight() {
    // The bound entity is just one part of a set, so for a set the highlight goes to the members.
    if (GetEntityDrawType() == kEntitySet)
        highlightEntities(m_data->members);
    else
        highlightEntity(m_data->boundEntity);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::Unhighlight() {
    if (GetEntityDrawType() == kEntitySet)
        unhighlightEntities(m_data->members);
    else
        unhighlightEntity(m_data->boundEntity);
    return Acad::eOk;
}

void CCivilEntity::List() {
    const CString className(GetRuntimeClass()->m_lpszClassName);
    acutPrintf(L"\n%12s  %12s: 应用程序名: %s", L" ", className.GetString(), AppName().GetString());
}

Acad::ErrorStatus CCivilEntity::Draw(CStreamAcad* stream) {
    // For the other kinds nothing is put in the stream and success is still reported, so their
    // shape has to come from an override.
    if (GetEntityDrawType() != kBlockInsert) return Acad::eOk;
    return DrawInsert(stream);
}

Acad::ErrorStatus CCivilEntity::Update() {
    return Acad::eOk;
}

void CCivilEntity::CollectReferences(CObjReferenceMap&) {}

// Version, position, rotation, scale: this order is the stored format, and DwgInFields has to read
// it the same way.
Acad::ErrorStatus CCivilEntity::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = filer->writeUInt32(kVersion); es != Acad::eOk) return es;
    filer->writePoint3d(m_data->position);
    filer->writeDouble(m_data->rotation);
    filer->writeScale3d(m_data->scale);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilEntity::DwgInFields(AcDbDwgFiler* filer) {
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // Data of a later version is refused before a field is read, as its layout is not known here.
    if (version > kVersion) return Acad::eMakeMeProxy;
    // Version 1 stored ids as handles. The switch has to be made before later fields are read from
    // the filer; a filer of another type, such as the memory filer in Clone, fails the cast and is
    // left alone.
    if (version == 1)
        if (auto* xdata = dynamic_cast<CXdataFiler*>(filer)) xdata->setIdsAsHandles(true);
    const EntityDrawType kind = GetEntityDrawType();
    // For kEntitySet the placement is read from version 2 data alone; the other two kinds read it
    // whatever the accepted version.
    if (kind == kOwnBlock || kind == kBlockInsert || version == 2) {
        filer->readPoint3d(&m_data->position);
        filer->readDouble(&m_data->rotation);
        filer->readScale3d(&m_data->scale);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilEntity::ReservedQuery(void*) {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CCivilEntity::GetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                               const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                               AcDbIntArray&, const AcGeMatrix3d&) {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CCivilEntity::GetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                               const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                               const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray& geomIds) {
    // The result arrays are handed to the stream here, so nothing has to be fetched from it after
    // Draw.
    CStreamOSnap stream(m_data->db, mode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    PushTraits(&stream);
    return Draw(&stream);
}

Acad::ErrorStatus CCivilEntity::GetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CCivilEntity::MoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CCivilEntity::GetGeomExtents(AcDbExtents& extents) {
    CStreamExtent stream(m_data->db);
    PushTraits(&stream);
    // When the draw fails, the caller's extents stay untouched.
    if (Acad::ErrorStatus es = Draw(&stream); es != Acad::eOk) return es;
    extents = stream.GetExtents();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::IntersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&,
                                              AcGePoint3dArray&, Adesk::GsMarker, Adesk::GsMarker) {
    return Acad::eNotImplementedYet;
}

// Draws this wrapper into its own stream and crosses that with the other entity. No points are
// asked for until the draws needed have succeeded.
Acad::ErrorStatus CCivilEntity::IntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                              AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                              Adesk::GsMarker otherMarker) {
    if (other == nullptr) return Acad::eInvalidInput;
    CStreamIntersect mine(m_data->db, static_cast<int>(thisMarker));
    PushTraits(&mine);
    if (Acad::ErrorStatus es = Draw(&mine); es != Acad::eOk) return es;
    // An entity that draws through streams is drawn into a second stream and the two are
    // intersected; another entity is handed to the first stream as it is.
    if (const CStreamEntity* framework = CStreamEntity::cast(other)) {
        CStreamIntersect theirs(m_data->db, static_cast<int>(otherMarker));
        if (Acad::ErrorStatus es = framework->Draw(&theirs); es != Acad::eOk) return es;
        mine.IntersectStreams(&theirs, points, type);
    } else {
        mine.IntersectEntity(other, static_cast<int>(otherMarker), points, type);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::GetTransformedCopy(const AcGeMatrix3d&, AcDbEntity*&) {
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::Explode(AcDbVoidPtrArray& entities) {
    CStreamExplode stream(m_data->db, entities);
    PushTraits(&stream);
    return Draw(&stream);
}

Acad::ErrorStatus CCivilEntity::DynBlockPropsIn(CPropFiler*) {
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::DynBlockPropsOut(CPropFiler*) {
    return Acad::eOk;
}

// Hook called by SetDatabaseDefaults once the common traits are filled in.
void CCivilEntity::SubSetDatabaseDefaults(AcDbDatabase*) {}

// Hook called at the end of LoadFrom, when placement and traits are in place. Its result is not
// used.
Acad::ErrorStatus CCivilEntity::OnLoaded(AcDbEntity*) {
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::OnSaved(AcDbObject*) {
    return Acad::eOk;
}

bool CCivilEntity::DrawFlat() const {
    return true;
}

// DwgInFields asks for the kind before it reads the placement, so an override must not depend on
// those fields.
CCivilEntity::EntityDrawType CCivilEntity::GetEntityDrawType() const {
    return kOwnBlock;
}

// Becomes the origin of the block definition and, when a kOwnBlock wrapper is added, its position.
AcGePoint3d CCivilEntity::GetBasePoint() const {
    return AcGePoint3d::kOrigin;
}

// Picks the member of a set that the wrapper is bound to after a draw. An index outside the
// members leaves the binding as it was.
int CCivilEntity::GetMainEntityIndex() const {
    return 0;
}

AcDbObjectId CCivilEntity::GetObjectId() const {
    return m_data->boundEntity;
}

void CCivilEntity::SetObjectId(const AcDbObjectId& id) {
    m_data->boundEntity = id;
}

AcDbDatabase* CCivilEntity::GetDatabase() const {
    return m_data->db;
}

AcCmColor CCivilEntity::GetColor() const {
    return m_data->color;
}

Adesk::UInt16 CCivilEntity::GetColorIndex() const {
    // Colour indices run from 0 to 256, so 257 tells callers that no colour is set.
    return m_data->colorSet ? m_data->color.colorIndex() : 257;
}

AcDbObjectId CCivilEntity::GetLayerId() const {
    return m_data->layer;
}

AcDbObjectId CCivilEntity::GetLinetypeId() const {
    return m_data->linetype;
}

AcDb::LineWeight CCivilEntity::GetLineWeight() const {
    return m_data->lineWeight;
}

double CCivilEntity::GetLinetypeScale() const {
    return m_data->linetypeScale;
}

CString CCivilEntity::GetLayerName() const {
    return RecordName(m_data->layer, L"0");
}

CString CCivilEntity::GetLinetypeName() const {
    return RecordName(m_data->linetype, L"Continuous");
}

AcDb::PlotStyleNameType CCivilEntity::GetPlotStyleName(AcDbObjectId& id) const {
    id = m_data->plotStyle;
    return m_data->plotStyleType;
}

AcGeScale3d CCivilEntity::GetScale() const {
    return m_data->scale;
}

Acad::ErrorStatus CCivilEntity::SetScale(const AcGeScale3d& scale) {
    m_data->scale = scale;
    return Acad::eOk;
}

AcDbObjectId CCivilEntity::GetBlockId() const {
    return m_data->block;
}

bool CCivilEntity::IsOpenForWrite() const {
    return m_data->openForWrite;
}

// Sets the wrapper's own flag and opens no drawing object. Close saves while the flag is true and
// returns without saving after DowngradeOpen.
Acad::ErrorStatus CCivilEntity::UpgradeOpen() {
    m_data->openForWrite = true;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::DowngradeOpen() {
    m_data->openForWrite = false;
    return Acad::eOk;
}

// Fills in the traits that count as unset for the database and keeps the others. A null db means
// the working database; the one used is not stored in the wrapper.
Acad::ErrorStatus CCivilEntity::SetDatabaseDefaults(AcDbDatabase* db) {
    if (db == nullptr) db = WorkingDb();
    if (db == nullptr) return Acad::eNoDatabase;
    Data& d = *m_data;
    if (!InDrawing(d.layer, db)) d.layer = db->clayer();
    if (!d.colorSet) {
        d.color = db->cecolor();
        d.colorSet = true;
    }
    if (!InDrawing(d.linetype, db)) d.linetype = db->celtype();
    // For this trait and the next the initial value itself means unset: a linetype scale of 1.0
    // with celtscale at 0.5 becomes 0.5, whether or not a caller had set the 1.0.
    if (d.lineWeight == AcDb::kLnWtByLayer) d.lineWeight = db->celweight();
    if (d.linetypeScale == 1.0) d.linetypeScale = db->celtscale();
    // The drawing's current plot style is by layer (the host keeps no other).
    if (d.plotStyleType == AcDb::kPlotStyleNameByLayer || !InDrawing(d.plotStyle, db)) {
        // Another type survives just when its id belongs to this drawing, so by block with a null
        // id ends up as by layer too.
        d.plotStyleType = AcDb::kPlotStyleNameByLayer;
        d.plotStyle = AcDbObjectId::kNull;
    }
    SubSetDatabaseDefaults(db);
    return Acad::eOk;
}

// Sets the stream's traits before Draw. UpdateBlockDefinition does not use this: it pushes
// by-block values, because there the wrapper's traits sit on the reference.
void CCivilEntity::PushTraits(CStreamAcad* stream) const {
    stream->PushSelectionMarker(0);
    stream->PushLayer(m_data->layer);
    stream->PushColor(m_data->color);
    stream->PushLinetype(m_data->linetype);
    stream->PushFillType(2);
    stream->PushLineWeight(m_data->lineWeight);
    stream->PushLinetypeScale(m_data->linetypeScale);
    stream->PushThickness(0.0);
    stream->PushPlotStyle(m_data->plotStyleType, m_data->plotStyle);
}

Acad::ErrorStatus CCivilEntity::Erase() {
    switch (GetEntityDrawType()) {
    case kOwnBlock:
    case kBlockInsert:
        return eraseEntity(m_data->boundEntity);
    case kEntitySet:
        // The outcome for the members is not passed on; erasing a set reports success.
        eraseEntities(m_data->members);
        return Acad::eOk;
    }
    return Acad::eOk;
}

CString CCivilEntity::DistanceToString(double value) {
    return distanceToString(value, nullptr);
}

CString CCivilEntity::AngleToString(double value) {
    return angleToString(value, nullptr);
}

} // namespace Tarvel
