#include "base/interaction.h"
#include "curvegeom.h"
#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

// ---------------------------------------------------------------------------
// AcDbExtents

AcDbExtents::AcDbExtents() : mMin(1e20, 1e20, 1e20), mMax(-1e20, -1e20, -1e20) {}
AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : mMin(min), mMax(max) {}
Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
    if (min.x > max.x || min.y > max.y || min.z > max.z) return Acad::eInvalidExtents;
    mMin = min;
    mMax = max;
    return Acad::eOk;
}
void AcDbExtents::addPoint(const AcGePoint3d& p) {
    mMin.set(std::min(mMin.x, p.x), std::min(mMin.y, p.y), std::min(mMin.z, p.z));
    mMax.set(std::max(mMax.x, p.x), std::max(mMax.y, p.y), std::max(mMax.z, p.z));
}
void AcDbExtents::addExt(const AcDbExtents& src) {
    if (src.isEmpty()) return;
    addPoint(src.mMin);
    addPoint(src.mMax);
}
Acad::ErrorStatus AcDbExtents::addBlockExt(AcDbBlockTableRecord* pBTR) {
    if (pBTR == nullptr) return Acad::eNullObjectPointer;
    for (const AcDbObjectId& id : pBTR->entityIds()) {
        const AcDbEntity* e = AcDbEntity::cast(dbimpl::peek(id));
        AcDbExtents ext;
        if (e && e->getGeomExtents(ext) == Acad::eOk) addExt(ext);
    }
    return Acad::eOk;
}
void AcDbExtents::expandBy(const AcGeVector3d& v) {
    addPoint(mMin + v);
    addPoint(mMax + v);
}
void AcDbExtents::transformBy(const AcGeMatrix3d& m) {
    if (isEmpty()) return;
    AcGePoint3d lo = mMin, hi = mMax;
    *this = AcDbExtents();
    for (int i = 0; i < 8; ++i) {
        AcGePoint3d p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        addPoint(m * p);
    }
}

// ---------------------------------------------------------------------------
// AcDbEntity

struct AcDbEntity::EntityData {
    AcDbObjectId layer, linetype;
    AcCmColor color;
    double ltscale = 1.0;
    AcDb::LineWeight weight = AcDb::kLnWtByLayer;
    AcDb::Visibility visibility = AcDb::kVisible;
    AcString plotStyle; // empty: "ByLayer" (most entities; no allocation)
    AcCmTransparency transparency;
    AcDbObjectId material; // as a file named it (dbimpl::EntityAccess)
    mutable bool highlighted = false;
    // Which properties were given explicitly.
    bool colorSet = false, linetypeSet = false, scaleSet = false, weightSet = false;
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

AcDbEntity::AcDbEntity() : mEnt(new EntityData) {}
AcDbEntity::~AcDbEntity() {
    delete mEnt;
}

AcCmColor AcDbEntity::color() const {
    return mEnt->color;
}
Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool) {
    assertWriteEnabled();
    mEnt->color = color;
    mEnt->colorSet = true;
    return Acad::eOk;
}
Adesk::UInt16 AcDbEntity::colorIndex() const {
    return mEnt->color.colorIndex();
}
Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, bool) {
    AcCmColor c;
    if (c.setColorIndex(color) != Acad::eOk) return Acad::eInvalidInput;
    assertWriteEnabled();
    mEnt->color = c;
    mEnt->colorSet = true;
    return Acad::eOk;
}

namespace {
AcString recordName(AcDbObjectId id) {
    const AcDbSymbolTableRecord* r = AcDbSymbolTableRecord::cast(dbimpl::peek(id));
    return r ? AcString(r->name()) : AcString();
}
template <class Table>
Acad::ErrorStatus lookUp(AcDbDatabase* db, Acad::ErrorStatus (AcDbDatabase::*get)(Table*&, AcDb::OpenMode),
                         const wchar_t* name, AcDbObjectId& id) {
    if (db == nullptr) return Acad::eNoDatabase;
    if (name == nullptr) return Acad::eInvalidInput;
    Table* t = nullptr;
    Acad::ErrorStatus es = (db->*get)(t, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    es = t->getAt(name, id);
    t->close();
    return es;
}
} // namespace

AcString AcDbEntity::layer() const {
    return recordName(mEnt->layer);
}
AcDbObjectId AcDbEntity::layerId() const {
    return mEnt->layer;
}
Acad::ErrorStatus AcDbEntity::setLayer(const wchar_t* newVal, bool, bool) {
    AcDbObjectId id;
    Acad::ErrorStatus es = lookUp(databaseToUse(), &AcDbDatabase::getLayerTable, newVal, id);
    if (es != Acad::eOk) return es;
    assertWriteEnabled();
    mEnt->layer = id;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, bool, bool) {
    if (newVal.isNull()) return Acad::eNullObjectId;
    if (AcDbLayerTableRecord::cast(dbimpl::peek(newVal)) == nullptr) return Acad::eWrongObjectType;
    if (database() && newVal.database() != database()) return Acad::eWrongDatabase;
    assertWriteEnabled();
    mEnt->layer = newVal;
    return Acad::eOk;
}
AcString AcDbEntity::linetype() const {
    return recordName(mEnt->linetype);
}
AcDbObjectId AcDbEntity::linetypeId() const {
    return mEnt->linetype;
}
Acad::ErrorStatus AcDbEntity::setLinetype(const wchar_t* newVal, bool) {
    AcDbObjectId id;
    Acad::ErrorStatus es = lookUp(databaseToUse(), &AcDbDatabase::getLinetypeTable, newVal, id);
    if (es != Acad::eOk) return es;
    assertWriteEnabled();
    mEnt->linetype = id;
    mEnt->linetypeSet = true;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId newVal, bool) {
    if (newVal.isNull()) return Acad::eNullObjectId;
    if (AcDbLinetypeTableRecord::cast(dbimpl::peek(newVal)) == nullptr) return Acad::eWrongObjectType;
    assertWriteEnabled();
    mEnt->linetype = newVal;
    mEnt->linetypeSet = true;
    return Acad::eOk;
}
double AcDbEntity::linetypeScale() const {
    return mEnt->ltscale;
}
Acad::ErrorStatus AcDbEntity::setLinetypeScale(double s, bool) {
    if (!(s > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mEnt->ltscale = s;
    mEnt->scaleSet = true;
    return Acad::eOk;
}
AcDb::LineWeight AcDbEntity::lineWeight() const {
    return mEnt->weight;
}
Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight w, bool) {
    if (w < -3 || w > 211) return Acad::eInvalidInput;
    assertWriteEnabled();
    mEnt->weight = w;
    mEnt->weightSet = true;
    return Acad::eOk;
}
AcDb::Visibility AcDbEntity::visibility() const {
    return mEnt->visibility;
}
Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility v, bool) {
    assertWriteEnabled();
    mEnt->visibility = v;
    return Acad::eOk;
}
AcString AcDbEntity::plotStyleName() const {
    return mEnt->plotStyle.IsEmpty() ? AcString(L"ByLayer") : mEnt->plotStyle;
}
AcDb::PlotStyleNameType AcDbEntity::getPlotStyleNameId(AcDbObjectId& id) const {
    id = AcDbObjectId();
    const AcString name = plotStyleName();
    if (name.CompareNoCase(L"ByLayer") == 0) return AcDb::kPlotStyleNameByLayer;
    if (name.CompareNoCase(L"ByBlock") == 0) return AcDb::kPlotStyleNameByBlock;
    if (name.CompareNoCase(L"Normal") == 0) return AcDb::kPlotStyleNameIsDictDefault;
    return AcDb::kPlotStyleNameById;
}
Acad::ErrorStatus AcDbEntity::setPlotStyleName(AcDb::PlotStyleNameType type, AcDbObjectId, bool doSubents) {
    switch (type) {
    case AcDb::kPlotStyleNameByLayer:
        return setPlotStyleName(L"ByLayer", doSubents);
    case AcDb::kPlotStyleNameByBlock:
        return setPlotStyleName(L"ByBlock", doSubents);
    case AcDb::kPlotStyleNameIsDictDefault:
        return setPlotStyleName(L"Normal", doSubents);
    default:
        return Acad::eInvalidInput;
    }
}
Acad::ErrorStatus AcDbEntity::setPlotStyleName(const wchar_t* n, bool) {
    if (n == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    mEnt->plotStyle = n;
    if (mEnt->plotStyle == L"ByLayer") mEnt->plotStyle.Empty();
    return Acad::eOk;
}
AcCmTransparency AcDbEntity::transparency() const {
    return mEnt->transparency;
}
Acad::ErrorStatus AcDbEntity::setTransparency(const AcCmTransparency& t, bool) {
    assertWriteEnabled();
    mEnt->transparency = t;
    return Acad::eOk;
}
AcString AcDbEntity::material() const {
    return AcString(L"ByLayer");
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* p, bool) {
    if (p == nullptr) return Acad::eNullEntityPointer;
    assertWriteEnabled();
    const EntityData* s = p->mEnt;
    mEnt->layer = s->layer;
    mEnt->linetype = s->linetype;
    mEnt->color = s->color;
    mEnt->ltscale = s->ltscale;
    mEnt->weight = s->weight;
    mEnt->visibility = s->visibility;
    mEnt->plotStyle = s->plotStyle;
    mEnt->transparency = s->transparency;
    if (p->database() == database()) mEnt->material = s->material;
    mEnt->colorSet = mEnt->linetypeSet = mEnt->scaleSet = mEnt->weightSet = true;
    return Acad::eOk;
}

AcDbObjectId dbimpl::EntityAccess::material(const AcDbEntity* e) {
    const AcDbObjectId m = e->mEnt->material;
    return m.isNull() || m.isErased() || m.database() != e->database() ? AcDbObjectId() : m;
}
void dbimpl::EntityAccess::setMaterial(AcDbEntity* e, AcDbObjectId material) {
    e->mEnt->material = material;
}

void AcDbEntity::setDatabaseDefaults() {
    setDatabaseDefaults(databaseToUse());
}
void AcDbEntity::applyMissingDefaults(AcDbDatabase* db) {
    if (db == nullptr) return;
    assertWriteEnabled();
    if (mEnt->layer.isNull()) mEnt->layer = db->clayer();
    if (!mEnt->linetypeSet || mEnt->linetype.isNull()) mEnt->linetype = db->celtype();
    if (!mEnt->colorSet) mEnt->color = db->cecolor();
    if (!mEnt->scaleSet) mEnt->ltscale = db->celtscale();
    if (!mEnt->weightSet) mEnt->weight = db->celweight();
    subSetDatabaseDefaults(db);
}
void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
    if (db == nullptr) db = databaseToUse();
    if (db == nullptr) return;
    assertWriteEnabled();
    mEnt->layer = db->clayer();
    mEnt->linetype = db->celtype();
    mEnt->color = db->cecolor();
    mEnt->ltscale = db->celtscale();
    mEnt->weight = db->celweight();
    subSetDatabaseDefaults(db);
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const {
    std::vector<dbgeom::Seg> segs;
    if (!dbgeom::segmentsOf(this, segs, false) || segs.empty()) return Acad::eInvalidExtents;
    extents = AcDbExtents();
    for (const auto& s : segs) {
        extents.addPoint(s.p0);
        extents.addPoint(s.p1);
        if (s.arc) {
            for (int q = 0; q < 4; ++q) {
                double a = q * dbgeom::kPi / 2;
                double rel = s.sweep >= 0 ? ge::normalizeAngle(a - s.a0) : ge::normalizeAngle(s.a0 - a);
                if (rel <= std::fabs(s.sweep) + ge::kZeroLength)
                    extents.addPoint(
                        AcGePoint3d(s.c.x + s.r * std::cos(a), s.c.y + s.r * std::sin(a), s.c.z));
            }
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const {
    pEnt = nullptr;
    AcDbEntity* copy = AcDbEntity::cast(clone());
    if (copy == nullptr) return Acad::eNotApplicable;
    Acad::ErrorStatus es = copy->transformBy(xform);
    if (es != Acad::eOk) {
        delete copy;
        return es;
    }
    pEnt = copy;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker,
                                            Adesk::GsMarker) const {
    return intersectWith(pEnt, intType, AcGePlane::kXYPlane, points);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                            Adesk::GsMarker, Adesk::GsMarker) const {
    if (pEnt == nullptr) return Acad::eNullEntityPointer;
    bool extendThis = intType == AcDb::kExtendThis || intType == AcDb::kExtendBoth;
    bool extendArg = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
    if (AcDbBlockReference::cast(pEnt) != nullptr && pEnt != this) {
        // A block reference is met where its entities are: the same points
        // from either side, this entity keeping its extension.
        AcGePoint3dArray found;
        const Acad::ErrorStatus es = pEnt->intersectWith(
            this, extendThis ? AcDb::kExtendArg : AcDb::kOnBothOperands, projPlane, found);
        if (es != Acad::eOk) return es;
        for (const AcGePoint3d& q : found) {
            bool known = false;
            for (const AcGePoint3d& k : points) known = known || k.isEqualTo(q, ge::kCurveTol);
            if (!known) points.append(q);
        }
        return Acad::eOk;
    }
    std::vector<dbgeom::Seg> mine, theirs;
    if (!dbgeom::segmentsOf(this, mine, extendThis) || !dbgeom::segmentsOf(pEnt, theirs, extendArg))
        return Acad::eNotImplementedYet;
    // Work in the projection plane's coordinates.
    AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(projPlane);
    AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(projPlane);
    bool identity = toPlane.isEqualTo(AcGeMatrix3d::kIdentity);
    if (!identity) {
        // Plan geometry off the XY plane: only straight segments map simply.
        for (auto* v : {&mine, &theirs})
            for (auto& s : *v) {
                if (s.arc) return Acad::eNotImplementedYet;
                s.p0 = toPlane * s.p0;
                s.p1 = toPlane * s.p1;
            }
    }
    std::vector<AcGePoint3d> found;
    if (pEnt == this) {
        // A curve with itself: the places where it crosses or touches
        // itself; a segment does not meet itself, nor its neighbour at the
        // vertex they share (the joint of the last and the first segment of
        // a curve closing there included).
        const size_t n = mine.size();
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                std::vector<AcGePoint3d> here;
                dbgeom::intersect(mine[i], mine[j], here);
                for (const AcGePoint3d& p : here) {
                    const bool joint =
                        (j == i + 1 && p.isEqualTo(mine[i].pointAt(1), ge::kCurveTol)) ||
                        (i == 0 && j == n - 1 && p.isEqualTo(mine[0].pointAt(0), ge::kCurveTol) &&
                         p.isEqualTo(mine[j].pointAt(1), ge::kCurveTol));
                    if (!joint) found.push_back(p);
                }
            }
    } else {
        for (const auto& a : mine)
            for (const auto& b : theirs)
                dbgeom::intersect(a, b, found);
    }
    for (AcGePoint3d p : found) {
        if (!identity) p = toWorld * p;
        bool dup = false;
        for (const auto& q : points)
            if (q.isEqualTo(p, ge::kCurveTol)) dup = true;
        if (!dup) points.append(p);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                             const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                             AcDbIntArray&) const {
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    if (indices.isEmpty()) return Acad::eOk;
    return transformBy(AcGeMatrix3d::translation(offset));
}
Acad::ErrorStatus AcDbEntity::getGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                            const AcGeVector3d&, const int) const {
    AcGePoint3dArray points;
    AcDbIntArray modes, ids;
    const Acad::ErrorStatus es = getGripPoints(points, modes, ids);
    if (es != Acad::eOk) return es;
    for (int i = 0; i < points.length(); ++i)
        grips.append(new AcDbGripData(points[i], reinterpret_cast<void*>(static_cast<std::intptr_t>(i))));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                               const int) {
    AcDbIntArray indices;
    for (int i = 0; i < gripAppData.length(); ++i)
        indices.append(static_cast<int>(reinterpret_cast<std::intptr_t>(gripAppData[i])));
    return moveGripPointsAt(indices, offset);
}
void AcDbEntity::gripStatus(const AcDb::GripStat) {}
Acad::ErrorStatus AcDbEntity::getStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return getGripPoints(stretchPoints, modes, ids);
}
Acad::ErrorStatus AcDbEntity::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return moveGripPointsAt(indices, offset);
}
Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath*, bool) const {
    mEnt->highlighted = true;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath*, bool) const {
    mEnt->highlighted = false;
    return Acad::eOk;
}
bool AcDbEntity::isHighlighted() const {
    return mEnt->highlighted;
}

const wchar_t* AcDbEntity::dxfTypeName() const {
    const AcRxClass* c = isA();
    return c ? c->dxfName() : L"";
}

namespace {
std::atomic<AcDbWorldDrawHook> gWorldDrawHook{nullptr};
} // namespace

void acdbSetWorldDrawHook(AcDbWorldDrawHook hook) {
    gWorldDrawHook.store(hook);
}
AcDbWorldDrawHook acdbWorldDrawHook() {
    return gWorldDrawHook.load();
}
bool AcDbEntity::worldDraw(AcGiWorldDraw* mode) {
    AcDbWorldDrawHook hook = gWorldDrawHook.load();
    return hook ? hook(this, mode) : true;
}

void AcDbEntity::listBase() const {
    wchar_t handle[20] = L"";
    objectId().handle().getIntoAsciiBuffer(handle, 20);
    std::wstring line =
        std::wstring(L"                  ") + dxfTypeName() + L"  Layer: \"" + layer().GetString() + L"\"";
    platform::Interaction::Instance().Record(line);
    platform::Interaction::Instance().Record(
        std::wstring(L"                            Space: ") +
        (ownerId() == (database() ? database()->paperSpaceId() : AcDbObjectId()) ? L"Paper space"
                                                                                 : L"Model space"));
    platform::Interaction::Instance().Record(std::wstring(L"                   Handle = ") + handle);
}
void AcDbEntity::list() const {
    listBase();
}

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeHardPointerId(mEnt->layer);
    f->writeHardPointerId(mEnt->linetype);
    mEnt->color.dwgOut(f);
    f->writeDouble(mEnt->ltscale);
    f->writeInt16(static_cast<Adesk::Int16>(mEnt->weight));
    f->writeInt16(static_cast<Adesk::Int16>(mEnt->visibility));
    f->writeString(mEnt->plotStyle.IsEmpty() ? L"ByLayer" : mEnt->plotStyle.GetString());
    // ByBlock is a "by layer" flag with alpha 0 (ByLayer's alpha is 255).
    f->writeUInt8(mEnt->transparency.isByBlock() ? 0 : mEnt->transparency.alpha());
    f->writeBool(!mEnt->transparency.isByAlpha());
    // The material goes with copies and undo; a drawing file's record (the
    // DWG record of the suite's own classes) keeps its layout, the file
    // names the material in the entity's groups (347).
    if (f->filerType() != AcDb::kFileFiler) f->writeSoftPointerId(mEnt->material);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    AcDbHardPointerId layer, ltype;
    f->readHardPointerId(&layer);
    f->readHardPointerId(&ltype);
    mEnt->layer = layer;
    mEnt->linetype = ltype;
    mEnt->color.dwgIn(f);
    f->readDouble(&mEnt->ltscale);
    Adesk::Int16 w = 0, v = 0;
    f->readInt16(&w);
    f->readInt16(&v);
    // A visibility or lineweight no entity can have is a damaged record.
    const bool knownWeight = w == AcDb::kLnWtByLayer || w == AcDb::kLnWtByBlock || w == AcDb::kLnWtByLwDefault ||
                             (w >= 0 && w <= 211);
    if ((v != 0 && v != 1) || !knownWeight) {
        if (f->filerStatus() == Acad::eOk) f->setFilerStatus(Acad::eInvalidInput);
        return f->filerStatus();
    }
    mEnt->weight = static_cast<AcDb::LineWeight>(w);
    mEnt->visibility = static_cast<AcDb::Visibility>(v);
    f->readString(mEnt->plotStyle);
    if (mEnt->plotStyle == L"ByLayer") mEnt->plotStyle.Empty();
    Adesk::UInt8 alpha = 255;
    bool byLayer = true;
    f->readUInt8(&alpha);
    f->readBool(&byLayer);
    if (f->filerType() != AcDb::kFileFiler) {
        AcDbSoftPointerId material;
        f->readSoftPointerId(&material);
        mEnt->material = material;
    }
    mEnt->transparency = byLayer ? AcCmTransparency() : AcCmTransparency(alpha);
    if (byLayer && alpha == 0) mEnt->transparency.setMethod(AcCmTransparency::kByBlock);
    mEnt->colorSet = mEnt->linetypeSet = mEnt->scaleSet = mEnt->weightSet = true;
    return f->filerStatus();
}
Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbEntity");
    if (database() && ownerId() == database()->paperSpaceId()) f->writeInt16(67, 1);
    f->writeItem(8, layer().GetString());
    if (mEnt->linetype != (database() ? database()->byLayerLinetype() : AcDbObjectId()) &&
        !mEnt->linetype.isNull())
        f->writeItem(6, linetype().GetString());
    if (!mEnt->color.isByLayer()) f->writeInt16(62, static_cast<Adesk::Int16>(mEnt->color.colorIndex()));
    if (mEnt->color.isByColor()) f->writeInt32(420, static_cast<Adesk::Int32>(mEnt->color.rgb()));
    if (AcDbObjectId m = dbimpl::EntityAccess::material(this); !m.isNull()) f->writeItem(347, m);
    if (mEnt->weight != AcDb::kLnWtByLayer) f->writeInt16(370, static_cast<Adesk::Int16>(mEnt->weight));
    if (mEnt->ltscale != 1.0) f->writeItem(48, mEnt->ltscale);
    if (mEnt->visibility != AcDb::kVisible) f->writeInt16(60, 1);
    if (mEnt->transparency.isByBlock())
        f->writeInt32(440, 0x01000000);
    else if (!mEnt->transparency.isByLayer())
        f->writeInt32(440, 0x02000000 | mEnt->transparency.alpha());
    return f->filerStatus();
}
Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbEntity")) return f->filerStatus();
    // What a file gives is explicit: appending keeps it.
    mEnt->colorSet = mEnt->linetypeSet = mEnt->scaleSet = mEnt->weightSet = true;
    AcDbDatabase* db = f->database();
    // A colour index beside a true colour (62 with 420, in either order) is
    // kept with it.
    int index = -1;
    bool trueColor = false;
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 347: {
            AcDbObjectId id;
            if (acdbGetObjectId(id, rb.resval.rlname) == Acad::eOk) mEnt->material = id;
            break;
        }
        case 67:
        case 410:
        case 390:
        case 380:
        case 284:
        case 92:
        case 310:
            break;
        case 8:
            if (db) lookUp(db, &AcDbDatabase::getLayerTable, rb.resval.rstring, mEnt->layer);
            break;
        case 6:
            if (db) lookUp(db, &AcDbDatabase::getLinetypeTable, rb.resval.rstring, mEnt->linetype);
            break;
        case 62:
            index = rb.resval.rint < 0 ? -rb.resval.rint : rb.resval.rint;
            if (trueColor)
                dbimpl::ColorAccess::setTrueColor(mEnt->color, mEnt->color.rgb(), index);
            else
                mEnt->color.setColorIndex(static_cast<Adesk::UInt16>(index));
            break;
        case 420:
            trueColor = true;
            dbimpl::ColorAccess::setTrueColor(mEnt->color, static_cast<Adesk::UInt32>(rb.resval.rlong) & 0xFFFFFF,
                                              index);
            break;
        case 370:
            // (A damaged record's weight that no lineweight has, 16383, is
            // none: the entity keeps its own, as setLineWeight refuses it.)
            if (rb.resval.rint >= AcDb::kLnWtByLwDefault && rb.resval.rint <= AcDb::kLnWt211)
                mEnt->weight = static_cast<AcDb::LineWeight>(rb.resval.rint);
            break;
        case 48:
            mEnt->ltscale = rb.resval.rreal;
            break;
        case 60:
            mEnt->visibility = rb.resval.rint ? AcDb::kInvisible : AcDb::kVisible;
            break;
        case 440:
            mEnt->transparency = dbimpl::transparencyFromDxf(rb.resval.rlong);
            break;
        default:
            f->pushBackItem();
            return f->filerStatus();
        }
    }
    if (db && mEnt->linetype.isNull()) mEnt->linetype = db->byLayerLinetype();
    mEnt->colorSet = mEnt->linetypeSet = mEnt->scaleSet = mEnt->weightSet = true;
    return f->filerStatus();
}
