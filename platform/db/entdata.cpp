#include "db/entdata.h"
#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "db/dbpolyface.h"
#include "db/dbsymtb.h"
#include "db/lockedlayer.h"
#include "dbimpl.h"
#include "listfiler.h"
#include "rx/rxdict.h"

#include <algorithm>
#include <cwchar>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

thread_local int gLastStatus = 0;

int fail(Acad::ErrorStatus es) {
    gLastStatus = es;
    return RTERROR;
}

int nameOf(AcDbObjectId id, std::int32_t* out) {
    ads_name n;
    if (acdbGetAdsName(n, id) != Acad::eOk) return fail(Acad::eNullObjectId);
    out[0] = n[0];
    out[1] = n[1];
    return RTNORM;
}

AcDbDatabase* workingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

resbuf* item(int code) {
    resbuf* rb = acutNewRb(code);
    return rb;
}

constexpr double kDegPerRad = 57.29577951308232;

// Groups that entity lists carry in radians while the entity files them in
// degrees.
bool isListAngle(const wchar_t* typeName, int code) {
    if (typeName == nullptr || (code != 50 && code != 51)) return false;
    std::wstring t = dbimpl::fold(typeName);
    if (t == L"ARC" || t == L"TEXT" || t == L"ATTRIB" || t == L"ATTDEF") return true;
    return code == 50 && (t == L"INSERT" || t == L"POINT" || t == L"MTEXT");
}

bool isEntityType(const resbuf* rb) {
    return rb->restype == 0 || rb->restype == RTDXF0;
}

// The name of the layout whose block holds the entity (its own block, or its
// owner's for a sub-entity); empty for entities of a block definition.
std::wstring layoutNameOf(const AcDbObject* obj) {
    const AcDbObject* owner = dbimpl::peek(obj->ownerId());
    if (owner != nullptr && AcDbEntity::cast(owner) != nullptr) owner = dbimpl::peek(owner->ownerId());
    const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(owner);
    if (btr == nullptr || !btr->isLayout()) return std::wstring();
    if (const AcDbLayout* layout = AcDbLayout::cast(dbimpl::peek(btr->getLayoutId()));
        layout != nullptr && layout->layoutName() != nullptr && *layout->layoutName() != L'\0')
        return layout->layoutName();
    AcDbDatabase* db = obj->database();
    return db != nullptr && btr->objectId() == db->modelSpaceId() ? std::wstring(L"Model") : std::wstring();
}

// Group 410 (the entity's layout) after the entity's space (67), or after its
// subclass marker when the list has no 67.
void addLayoutGroup(AcDbObject* obj, resbuf* items) {
    if (AcDbEntity::cast(obj) == nullptr) return;
    const std::wstring layout = layoutNameOf(obj);
    if (layout.empty()) return;
    resbuf* after = nullptr;
    for (resbuf* rb = items; rb; rb = rb->rbnext) {
        if (rb->restype == 410) return;
        if (rb->restype == 100 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, L"AcDbEntity") == 0)
            after = rb;
        if (rb->restype == 67 && after != nullptr) {
            after = rb;
            break;
        }
    }
    if (after == nullptr) return;
    resbuf* group = item(410);
    group->resval.rstring = acutNewString(layout.c_str());
    group->rbnext = after->rbnext;
    after->rbnext = group;
}

// The entity's DXF list (without extended data).
resbuf* listOf(AcDbObject* obj, const ads_name name, const wchar_t* typeName) {
    resbuf* head = item(-1);
    head->resval.rlname[0] = name[0];
    head->resval.rlname[1] = name[1];
    resbuf* type = item(0);
    type->resval.rstring = acutNewString(typeName);
    head->rbnext = type;
    AcDbResBufDxfFiler filer(obj->database());
    filer.setIncludesDefaultValues(true);
    obj->dxfOutFields(&filer);
    type->rbnext = filer.detachItems();
    addLayoutGroup(obj, type->rbnext);
    for (resbuf* rb = type->rbnext; rb; rb = rb->rbnext)
        if (isListAngle(typeName, rb->restype)) rb->resval.rreal /= kDegPerRad;
    return head;
}

bool isLayoutBlock(AcDbObjectId owner) {
    const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(dbimpl::peek(owner));
    return btr && btr->isLayout();
}

// Entities in drawing order with their sub-entities: those of the layouts,
// or those of one block definition.
std::vector<AcDbObjectId> entitiesIn(AcDbDatabase* db, const std::function<bool(AcDbObjectId)>& isSpace) {
    std::vector<AcDbObjectId> out;
    AcDbObjectIdArray all;
    db->getAllIds(all);
    for (const AcDbObjectId& id : all) {
        const AcDbEntity* e = AcDbEntity::cast(dbimpl::peek(id));
        if (e == nullptr) continue;
        AcDbObjectId owner = e->ownerId();
        if (isSpace(owner) || (AcDbEntity::cast(dbimpl::peek(owner)) && isSpace(dbimpl::peek(owner)->ownerId())))
            out.push_back(id);
    }
    return out;
}
std::vector<AcDbObjectId> drawingEntities(AcDbDatabase* db) {
    return entitiesIn(db, isLayoutBlock);
}

// The block definition (not a layout) an entity of it, or a sub-entity of
// one, belongs to; null for the layouts' entities.
AcDbObjectId definitionOf(AcDbObjectId id) {
    for (int depth = 0; depth < 2 && !id.isNull(); ++depth) {
        const AcDbObject* owner = dbimpl::peek(dbimpl::peek(id) ? dbimpl::peek(id)->ownerId() : AcDbObjectId());
        if (owner == nullptr) return AcDbObjectId();
        if (const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(owner))
            return btr->isLayout() ? AcDbObjectId() : btr->objectId();
        if (AcDbEntity::cast(owner) == nullptr) return AcDbObjectId();
        id = owner->objectId();
    }
    return AcDbObjectId();
}

bool appMatches(const resbuf* apps, const wchar_t* app) {
    for (const resbuf* a = apps; a; a = a->rbnext) {
        if (a->restype != RTSTR || a->resval.rstring == nullptr) continue;
        std::wstring pat = dbimpl::fold(a->resval.rstring);
        if (pat == L"*" || pat == dbimpl::fold(app)) return true;
        if (!pat.empty() && pat.back() == L'*' &&
            dbimpl::fold(app).rfind(pat.substr(0, pat.size() - 1), 0) == 0)
            return true;
    }
    return false;
}

// Codes every entity files in its common part, read first so that a list
// in any order fills the entity.
bool isCommonCode(int code) {
    switch (code) {
    case 5:
    case 6:
    case 8:
    case 48:
    case 60:
    case 62:
    case 67:
    case 370:
    case 410:
    case 420:
    case 440:
    case 330:
        return true;
    default:
        return false;
    }
}

// Items of the class data of a list (after -1/0, before -3), with the
// common codes first and the subclass markers kept only when ordered.
resbuf* classItems(const resbuf* list, const resbuf** xdataStart, const wchar_t* typeName) {
    // A list with subclass markers is in filing order already; one without
    // gets the common codes first.
    bool hasMarkers = false;
    for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext)
        if (rb->restype == 100) hasMarkers = true;
    std::vector<const resbuf*> common, rest;
    *xdataStart = nullptr;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype == -3) {
            *xdataStart = rb->rbnext;
            break;
        }
        if (rb->restype == -1 || isEntityType(rb) || rb->restype == -2) continue;
        (isCommonCode(rb->restype) && !hasMarkers ? common : rest).push_back(rb);
    }
    resbuf* head = nullptr;
    resbuf** tail = &head;
    auto add = [&](const resbuf* rb) {
        resbuf one = *rb;
        one.rbnext = nullptr;
        *tail = acutCopyRb(&one);
        if (isListAngle(typeName, one.restype)) (*tail)->resval.rreal *= kDegPerRad;
        tail = &(*tail)->rbnext;
    };
    for (const resbuf* rb : common)
        add(rb);
    for (const resbuf* rb : rest)
        add(rb);
    return head;
}

// The class whose DXF name is typeName (entities only).
AcRxClass* classForDxfName(const wchar_t* typeName) {
    if (typeName == nullptr) return nullptr;
    std::wstring want = dbimpl::fold(typeName);
    // POLYLINE and VERTEX name two classes each: the 2d kinds unless the
    // flags say otherwise (the caller fixes that up).
    if (want == L"POLYLINE") return AcDb2dPolyline::desc();
    if (want == L"VERTEX") return AcDb2dVertex::desc();
    // INSERT also names minserts, DIMENSION the rotated and aligned kinds.
    if (want == L"INSERT") return AcDbBlockReference::desc();
    if (want == L"DIMENSION") return AcDbRotatedDimension::desc();
    AcRxDictionary* dict = acrxClassDictionary;
    for (AcRxDictionaryIterator it(dict); !it.done(); it.next()) {
        AcRxClass* c = AcRxClass::cast(it.object());
        if (c && c->constructor() && want == c->dxfName() && c->isDerivedFrom(AcDbEntity::desc())) return c;
    }
    return nullptr;
}

Acad::ErrorStatus applyList(AcDbEntity* ent, const resbuf* list, AcDbDatabase* db) {
    const resbuf* xdata = nullptr;
    resbuf* items = classItems(list, &xdata, ent->isA()->dxfName());
    dbimpl::LenientDxfFiler filer(db);
    filer.setItems(items);
    acutRelRb(items);
    Acad::ErrorStatus es = ent->dxfInFields(&filer);
    if (es != Acad::eOk) return es;
    if (!filer.atEOF()) return Acad::eInvalidDxfCode;
    if (xdata) {
        es = ent->setXData(xdata);
        if (es != Acad::eOk) return es;
    }
    return Acad::eOk;
}

// The host makes the layer an entity's list names (8) when the drawing has
// none by that name, for a new entity and a changed one alike.
Acad::ErrorStatus makeMissingLayer(AcDbDatabase* db, const resbuf* list) {
    for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext) {
        if (rb->restype != 8) continue;
        if (rb->resval.rstring == nullptr || *rb->resval.rstring == L'\0') return Acad::eInvalidInput;
        AcDbLayerTable* t = nullptr;
        Acad::ErrorStatus es = db->getLayerTable(t, AcDb::kForWrite);
        if (es != Acad::eOk) return es;
        if (!t->has(rb->resval.rstring)) {
            auto* rec = new AcDbLayerTableRecord();
            es = rec->setName(rb->resval.rstring);
            if (es == Acad::eOk) es = t->add(rec);
            if (es != Acad::eOk)
                delete rec;
            else
                rec->close();
        }
        t->close();
        return es;
    }
    return Acad::eOk;
}

// An entity list being built by entmake (POLYLINE/INSERT with attributes).
struct Pending {
    AcDbEntity* head = nullptr;
    std::vector<AcDbEntity*> subs;
    AcDbObjectId space; // where the head goes
    void clear() {
        for (AcDbEntity* e : subs)
            delete e;
        subs.clear();
        delete head;
        head = nullptr;
    }
};
thread_local Pending gPending;

// A block definition being built by entmake: BLOCK, its entities, ENDBLK.
// The entities stay outside the drawing until ENDBLK adds the block.
struct PendingBlock {
    struct Unit {
        AcDbEntity* head = nullptr;
        std::vector<AcDbEntity*> subs;
    };
    bool active = false;
    std::wstring name;
    AcGePoint3d base;
    std::vector<Unit> units;
    void clear() {
        for (Unit& u : units) {
            for (AcDbEntity* e : u.subs)
                delete e;
            delete u.head;
        }
        units.clear();
        name.clear();
        active = false;
    }
};
thread_local PendingBlock gBlock;

bool isAnonymousBlockName(const std::wstring& folded) {
    return folded.size() >= 2 && folded[0] == L'*' && folded[1] == L'U';
}

// Starts a block definition from a BLOCK header list.
int beginBlock(AcDbDatabase* db, const resbuf* list) {
    const wchar_t* name = nullptr;
    int flags = 0;
    AcGePoint3d base;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype == 2) name = rb->resval.rstring;
        if (rb->restype == 70) flags = rb->resval.rint;
        if (rb->restype == 10) base.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    }
    if (name == nullptr || *name == L'\0') return fail(Acad::eMissingDxfField);
    if (flags & (4 | 8 | 16 | 32)) return fail(Acad::eInvalidInput); // no external references
    std::wstring folded = dbimpl::fold(name);
    bool anonymous = isAnonymousBlockName(folded);
    if (!anonymous && (folded[0] == L'*' || !dbimpl::validSymbolName(name)))
        return fail(Acad::eInvalidSymbolTableName);
    if (!anonymous) {
        AcDbBlockTable* bt = nullptr;
        Acad::ErrorStatus es = db->getBlockTable(bt, AcDb::kForRead);
        if (es != Acad::eOk) return fail(es);
        bool taken = bt->has(name);
        bt->close();
        if (taken) return fail(Acad::eDuplicateRecordName);
    }
    gBlock.active = true;
    gBlock.name = anonymous ? std::wstring(L"*U") : std::wstring(name);
    gBlock.base = base;
    return RTNORM;
}

// A polyface mesh's position vertex or face record.
Acad::ErrorStatus appendMeshPart(AcDbPolyFaceMesh* mesh, AcDbEntity* sub) {
    if (auto* v = AcDbPolyFaceMeshVertex::cast(sub)) return mesh->appendVertex(v);
    if (auto* f = AcDbFaceRecord::cast(sub)) return mesh->appendFaceRecord(f);
    return Acad::eWrongObjectType;
}

// A part made for a polyface mesh: position vertices before the faces, and
// faces naming only vertices made before them.
Acad::ErrorStatus checkMeshPart(const std::vector<AcDbEntity*>& made, const AcDbEntity* part) {
    int vertices = 0, faces = 0;
    for (const AcDbEntity* e : made) {
        vertices += AcDbPolyFaceMeshVertex::cast(e) != nullptr;
        faces += AcDbFaceRecord::cast(e) != nullptr;
    }
    if (AcDbPolyFaceMeshVertex::cast(part)) return faces == 0 ? Acad::eOk : Acad::eBadDxfSequence;
    const AcDbFaceRecord* f = AcDbFaceRecord::cast(part);
    if (f == nullptr) return Acad::eWrongObjectType;
    int used = 0;
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
        int k = f->signedIndexAt(i) < 0 ? -f->signedIndexAt(i) : f->signedIndexAt(i);
        if (k > vertices) return Acad::eInvalidIndex;
        used += k != 0;
    }
    return used > 0 ? Acad::eOk : Acad::eInvalidInput;
}

// Appends a made entity with its sub-entities to a block.
Acad::ErrorStatus appendUnit(AcDbBlockTableRecord* btr, AcDbEntity* head, std::vector<AcDbEntity*>& subs,
                             AcDbObjectId& id) {
    Acad::ErrorStatus es = btr->appendAcDbEntity(id, head);
    if (es != Acad::eOk) return es;
    for (AcDbEntity*& sub : subs) {
        Acad::ErrorStatus ses = Acad::eWrongObjectType;
        if (auto* pl = AcDbPolylineBase::cast(head))
            ses = pl->appendVertex(AcDbVertex::cast(sub));
        else if (auto* mesh = AcDbPolyFaceMesh::cast(head))
            ses = appendMeshPart(mesh, sub);
        else if (auto* br = AcDbBlockReference::cast(head))
            ses = br->appendAttribute(id, AcDbAttribute::cast(sub));
        if (ses == Acad::eOk)
            sub->close();
        else
            delete sub;
        sub = nullptr;
    }
    subs.clear();
    head->close();
    return Acad::eOk;
}

// Ends the block definition: adds the block table record with the
// entities gathered since BLOCK.
int endBlock(AcDbDatabase* db, AcDbObjectId& blockId) {
    if (!gBlock.active) return fail(Acad::eBadDxfSequence);
    if (gPending.head != nullptr) { // an unfinished POLYLINE or INSERT
        gPending.clear();
        gBlock.clear();
        return fail(Acad::eBadDxfSequence);
    }
    AcDbBlockTable* bt = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(bt, AcDb::kForWrite);
    if (es != Acad::eOk) {
        gBlock.clear();
        return fail(es);
    }
    auto* btr = new AcDbBlockTableRecord();
    es = btr->setName(gBlock.name.c_str());
    if (es == Acad::eOk) es = btr->setOrigin(gBlock.base);
    if (es == Acad::eOk) es = bt->add(blockId, btr);
    bt->close();
    if (es != Acad::eOk) {
        delete btr;
        gBlock.clear();
        return fail(es);
    }
    size_t done = 0;
    for (; done < gBlock.units.size() && es == Acad::eOk; ++done) {
        PendingBlock::Unit& u = gBlock.units[done];
        AcDbObjectId id;
        es = appendUnit(btr, u.head, u.subs, id);
        if (es == Acad::eOk) u.head = nullptr;
    }
    if (es != Acad::eOk) { // take the whole block out again
        db::LockedLayerWrites made;
        AcDbObjectIdArray ids = btr->entityIds();
        for (const AcDbObjectId& id : ids) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
                e->erase();
                e->close();
            }
        }
        btr->erase();
        btr->close();
        gBlock.clear();
        blockId.setNull();
        return fail(es);
    }
    btr->close();
    gBlock.units.clear();
    gBlock.clear();
    return RTNORM;
}

// The space a made entity goes into: paper space for (67 . 1) (the current
// layout's when paper space is current), model space for (67 . 0), else the
// current space.
AcDbObjectId spaceFor(AcDbDatabase* db, const resbuf* list) {
    for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext) {
        if (rb->restype != 67) continue;
        if (rb->resval.rint == 0) return db->modelSpaceId();
        const AcDbObjectId current = db->currentSpaceId();
        return current != db->modelSpaceId() ? current : dbimpl::lastPaperSpace(db);
    }
    return db->currentSpaceId();
}

// A layer record from its list (2 the name, 70 the flags, 62 the colour,
// negative when off, 6 the line type, ...): refused when the name is taken
// or invalid, the colour no layer colour or the line type not loaded.
int makeLayer(AcDbDatabase* db, const resbuf* list, AcDbObjectId& made) {
    const wchar_t* name = nullptr;
    for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext) {
        if (rb->restype == 2) name = rb->resval.rstring;
        if (rb->restype == 62 && (rb->resval.rint == 0 || rb->resval.rint < -255 || rb->resval.rint > 255))
            return fail(Acad::eInvalidInput);
        if (rb->restype == 6) {
            AcDbLinetypeTable* lt = nullptr;
            Acad::ErrorStatus es = db->getLinetypeTable(lt, AcDb::kForRead);
            if (es != Acad::eOk) return fail(es);
            const bool loaded = rb->resval.rstring && lt->has(rb->resval.rstring);
            lt->close();
            if (!loaded) return fail(Acad::eKeyNotFound);
        }
    }
    if (name == nullptr || *name == L'\0') return fail(Acad::eMissingDxfField);
    if (!dbimpl::validSymbolName(name)) return fail(Acad::eInvalidSymbolTableName);
    // The record's own groups, in the list's order.
    resbuf* items = nullptr;
    resbuf** tail = &items;
    for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext) {
        if (rb->restype == -1 || isEntityType(rb) || rb->restype == 5 || rb->restype == 330) continue;
        resbuf one = *rb;
        one.rbnext = nullptr;
        *tail = acutCopyRb(&one);
        tail = &(*tail)->rbnext;
    }
    auto* rec = new AcDbLayerTableRecord();
    dbimpl::LenientDxfFiler filer(db);
    filer.setItems(items);
    acutRelRb(items);
    Acad::ErrorStatus es = rec->dxfInFields(&filer);
    if (es == Acad::eOk && !filer.atEOF()) es = Acad::eInvalidDxfCode;
    AcDbLayerTable* t = nullptr;
    if (es == Acad::eOk) es = db->getLayerTable(t, AcDb::kForWrite);
    if (es == Acad::eOk) {
        es = t->has(name) ? Acad::eDuplicateRecordName : t->add(made, rec);
        t->close();
    }
    if (es != Acad::eOk) {
        delete rec;
        made.setNull();
        return fail(es);
    }
    rec->close();
    return RTNORM;
}

int appendToSpace(AcDbDatabase* db, AcDbObjectId spaceId, AcDbEntity* ent, AcDbObjectId& id) {
    AcDbBlockTableRecord* space = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(space, spaceId.isNull() ? db->currentSpaceId() : spaceId, AcDb::kForWrite);
    if (es != Acad::eOk) return fail(es);
    es = space->appendAcDbEntity(id, ent);
    space->close();
    if (es != Acad::eOk) return fail(es);
    return RTNORM;
}

} // namespace

int acdbErrorStatus() {
    return gLastStatus;
}

resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk) {
        gLastStatus = Acad::eInvalidAdsName;
        return nullptr;
    }
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, AcDb::kForRead);
    if (es != Acad::eOk) {
        gLastStatus = es;
        return nullptr;
    }
    const wchar_t* typeName = obj->isA()->dxfName();
    resbuf* list = listOf(obj, ent, typeName);
    if (apps) {
        resbuf* xd = obj->xData();
        resbuf* kept = nullptr;
        resbuf** tail = &kept;
        bool take = false;
        for (resbuf* rb = xd; rb; rb = rb->rbnext) {
            if (rb->restype == 1001) take = appMatches(apps, rb->resval.rstring);
            if (!take) continue;
            resbuf one = *rb;
            one.rbnext = nullptr;
            *tail = acutCopyRb(&one);
            tail = &(*tail)->rbnext;
        }
        acutRelRb(xd);
        if (kept) {
            resbuf* marker = item(-3);
            marker->rbnext = kept;
            acutLastRb(list)->rbnext = marker;
        }
    }
    obj->close();
    return list;
}

resbuf* acdbEntGet(const ads_name ent) {
    return acdbEntGetX(ent, nullptr);
}

namespace {

// The weights a layer may have: the standard ones and the default (-3);
// by layer and by block are no layer's.
bool isLayerWeight(int w) {
    static const int weights[] = {-3, 0,  5,  9,  13, 15,  18,  20,  25,  30,  35,  40, 50,
                                  53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    return std::find(std::begin(weights), std::end(weights), w) != std::end(weights);
}

// Records whose name the host keeps: layer 0, the line types ByLayer,
// ByBlock and Continuous, and the blocks named with '*' (layouts and
// anonymous blocks).
bool keepsItsName(const AcDbSymbolTableRecord* rec) {
    const std::wstring name = dbimpl::fold(rec->name());
    if (AcDbLayerTableRecord::cast(rec)) return name == L"0";
    if (AcDbLinetypeTableRecord::cast(rec))
        return name == L"BYLAYER" || name == L"BYBLOCK" || name == L"CONTINUOUS";
    if (AcDbBlockTableRecord::cast(rec)) return !name.empty() && name[0] == L'*';
    return false;
}

// The host's checks of a changed record's list before anything changes:
// a new name must be valid and not another record's, layer 0 and the
// other fixed names stay, the current layer is not frozen, a layer's
// colour, line type and weight must be ones a layer can have.
Acad::ErrorStatus checkRecordList(const AcDbSymbolTableRecord* rec, const resbuf* list) {
    AcDbDatabase* db = rec->database();
    const bool layer = AcDbLayerTableRecord::cast(rec) != nullptr;
    for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext) {
        switch (rb->restype) {
        case 2: {
            const wchar_t* name = rb->resval.rstring;
            if (name == nullptr || *name == L'\0') return Acad::eInvalidInput;
            if (dbimpl::fold(name) == dbimpl::fold(rec->name())) {
                if (std::wcscmp(name, rec->name()) != 0 && keepsItsName(rec)) return Acad::eNotApplicable;
                break;
            }
            if (keepsItsName(rec)) return Acad::eNotApplicable;
            if (!dbimpl::validSymbolName(name) || *name == L'*') return Acad::eInvalidSymbolTableName;
            AcDbSymbolTable* table = nullptr;
            Acad::ErrorStatus es = acdbOpenObject(table, rec->ownerId(), AcDb::kForRead);
            if (es != Acad::eOk) return es;
            const bool taken = table->has(name);
            table->close();
            if (taken) return Acad::eDuplicateRecordName;
            break;
        }
        case 70:
            if (layer && (rb->resval.rint & 1) && db && rec->objectId() == db->clayer())
                return Acad::eInvalidLayer;
            break;
        case 62:
            if (layer && (rb->resval.rint == 0 || rb->resval.rint < -255 || rb->resval.rint > 255))
                return Acad::eInvalidInput;
            break;
        case 6:
            if (layer) {
                AcDbLinetypeTable* lt = nullptr;
                if (db == nullptr) return Acad::eNoDatabase;
                Acad::ErrorStatus es = db->getLinetypeTable(lt, AcDb::kForRead);
                if (es != Acad::eOk) return es;
                const bool loaded = rb->resval.rstring && lt->has(rb->resval.rstring);
                lt->close();
                if (!loaded) return Acad::eKeyNotFound;
            }
            break;
        case 370:
            if (layer && !isLayerWeight(rb->resval.rint)) return Acad::eInvalidInput;
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}

// entmod of a symbol-table record: its groups as its entget shows them
// (the handle, owner, reactors and extension dictionary stay), with the
// extended data the list names.
int modRecord(AcDbObjectId id, const resbuf* list) {
    const AcDbSymbolTableRecord* peeked = AcDbSymbolTableRecord::cast(dbimpl::peek(id));
    Acad::ErrorStatus es = checkRecordList(peeked, list);
    if (es != Acad::eOk) return fail(es);
    resbuf* items = nullptr;
    resbuf** tail = &items;
    const resbuf* xdata = nullptr;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype == -3) {
            xdata = rb->rbnext;
            break;
        }
        switch (rb->restype) {
        case -1:
        case 0:
        case 5:
        case 102:
        case 330:
        case 360:
            continue;
        default:
            if (isEntityType(rb)) continue;
            break;
        }
        resbuf one = *rb;
        one.rbnext = nullptr;
        *tail = acutCopyRb(&one);
        tail = &(*tail)->rbnext;
    }
    AcDbObject* rec = nullptr;
    es = acdbOpenObject(rec, id, AcDb::kForWrite);
    if (es != Acad::eOk) {
        acutRelRb(items);
        return fail(es);
    }
    dbimpl::LenientDxfFiler filer(id.database());
    filer.setItems(items);
    acutRelRb(items);
    es = rec->dxfInFields(&filer);
    if (es == Acad::eOk && !filer.atEOF()) es = Acad::eInvalidDxfCode;
    if (es == Acad::eOk && xdata) es = rec->setXData(xdata);
    if (es != Acad::eOk) {
        rec->cancel();
        return fail(es);
    }
    rec->close();
    return RTNORM;
}

} // namespace

int acdbEntMod(const resbuf* list) {
    if (list == nullptr || list->restype != -1) return fail(Acad::eInvalidInput);
    AcDbObjectId id;
    if (acdbGetObjectId(id, list->resval.rlname) != Acad::eOk) return fail(Acad::eInvalidAdsName);
    dbimpl::CallStep step(id.database());
    // A table record: the host changes its own groups.
    if (AcDbSymbolTableRecord::cast(dbimpl::peek(id)) != nullptr) return modRecord(id, list);
    // An entity on a locked layer is refused before anything is made.
    if (dbimpl::writeRefusedOnLockedLayer(dbimpl::peek(id))) return fail(Acad::eOnLockedLayer);
    // As for a new entity, a layer the drawing lacks is made.
    Acad::ErrorStatus es = makeMissingLayer(id.database(), list);
    if (es != Acad::eOk) return fail(es);
    AcDbEntity* ent = nullptr;
    es = acdbOpenObject(ent, id, AcDb::kForWrite);
    if (es != Acad::eOk) return fail(es);
    es = applyList(ent, list, id.database());
    if (es != Acad::eOk) {
        ent->cancel();
        return fail(es);
    }
    ent->close();
    return RTNORM;
}

namespace {

// Makes one entity (or the next member of a complex entity or block
// definition); made is the new entity, or null for a member.
int makeEntity(const resbuf* list, AcDbObjectId& made) {
    made.setNull();
    AcDbDatabase* db = workingDb();
    if (db == nullptr) return fail(Acad::eNoDatabase);
    if (list == nullptr) return fail(Acad::eInvalidInput);
    const resbuf* type = list;
    while (type && !isEntityType(type))
        type = type->rbnext;
    if (type == nullptr || type->resval.rstring == nullptr) return fail(Acad::eMissingDxfField);
    std::wstring name = dbimpl::fold(type->resval.rstring);

    if (name == L"SEQEND") {
        if (gPending.head == nullptr) return fail(Acad::eBadDxfSequence);
        AcDbEntity* head = gPending.head;
        gPending.head = nullptr;
        if (gBlock.active) {
            gBlock.units.push_back({head, std::move(gPending.subs)});
            gPending.subs.clear();
            return RTNORM;
        }
        AcDbObjectId id;
        int rc = appendToSpace(db, gPending.space, head, id);
        if (rc != RTNORM) {
            delete head;
            gPending.clear();
            return rc;
        }
        for (AcDbEntity* sub : gPending.subs) {
            Acad::ErrorStatus es = Acad::eWrongObjectType;
            if (auto* pl = AcDbPolylineBase::cast(head))
                es = pl->appendVertex(AcDbVertex::cast(sub));
            else if (auto* mesh = AcDbPolyFaceMesh::cast(head))
                es = appendMeshPart(mesh, sub);
            else if (auto* br = AcDbBlockReference::cast(head))
                es = br->appendAttribute(id, AcDbAttribute::cast(sub));
            if (es == Acad::eOk)
                sub->close();
            else
                delete sub;
        }
        gPending.subs.clear();
        head->close();
        made = id;
        return RTNORM;
    }
    if (name == L"BLOCK") {
        if (gBlock.active || gPending.head != nullptr) return fail(Acad::eBadDxfSequence);
        return beginBlock(db, list);
    }
    if (name == L"ENDBLK") return endBlock(db, made);
    if (name == L"LAYER") return makeLayer(db, list, made);

    AcRxClass* cls = classForDxfName(name.c_str());
    if (cls == nullptr) return fail(Acad::eInvalidDxfCode);
    bool poly3d = false;
    if (name == L"POLYLINE" || name == L"VERTEX") {
        for (const resbuf* rb = list; rb; rb = rb->rbnext)
            if (rb->restype == 70 && (rb->resval.rint & (name == L"POLYLINE" ? 8 : 32))) poly3d = true;
        if (name == L"VERTEX" && AcDb3dPolyline::cast(gPending.head)) poly3d = true;
        if (poly3d) cls = name == L"POLYLINE" ? AcDb3dPolyline::desc() : AcDb3dPolylineVertex::desc();
        // Polyface meshes: the header with flag 64, its position vertices
        // (128 and 64) and face records (128 alone).
        int flags = 0;
        for (const resbuf* rb = list; rb; rb = rb->rbnext)
            if (rb->restype == 70) flags = rb->resval.rint;
        if (name == L"POLYLINE" && (flags & 64)) cls = AcDbPolyFaceMesh::desc();
        if (name == L"VERTEX" && AcDbPolyFaceMesh::cast(gPending.head))
            cls = (flags & 64) ? AcDbPolyFaceMeshVertex::desc() : AcDbFaceRecord::desc();
    }
    AcDbEntity* ent = AcDbEntity::cast(cls->create());
    if (ent == nullptr) return fail(Acad::eNotAnEntity);
    ent->setDatabaseDefaults(db);
    Acad::ErrorStatus es = makeMissingLayer(db, list);
    if (es != Acad::eOk) {
        delete ent;
        return fail(es);
    }
    es = applyList(ent, list, db);
    // A block reference names a block the drawing has (2).
    if (es == Acad::eOk && AcDbBlockReference::cast(ent) &&
        AcDbBlockReference::cast(ent)->blockTableRecord().isNull())
        es = Acad::eKeyNotFound;
    if (es != Acad::eOk) {
        delete ent;
        return fail(es);
    }
    if (name == L"VERTEX" || name == L"ATTRIB") {
        if (gPending.head == nullptr) {
            delete ent;
            return fail(Acad::eBadDxfSequence);
        }
        if (AcDbPolyFaceMesh::cast(gPending.head)) es = checkMeshPart(gPending.subs, ent);
        if (es != Acad::eOk) {
            delete ent;
            return fail(es);
        }
        gPending.subs.push_back(ent);
        return RTNORM;
    }
    gPending.clear(); // an unfinished complex entity is dropped
    bool complex = AcDbPolylineBase::cast(ent) != nullptr || AcDbPolyFaceMesh::cast(ent) != nullptr;
    if (AcDbBlockReference::cast(ent))
        for (const resbuf* rb = list; rb; rb = rb->rbnext)
            if (rb->restype == 66 && rb->resval.rint == 1) complex = true;
    if (complex) {
        gPending.head = ent;
        gPending.space = spaceFor(db, list);
        return RTNORM;
    }
    if (gBlock.active) {
        gBlock.units.push_back({ent, {}});
        return RTNORM;
    }
    AcDbObjectId id;
    int rc = appendToSpace(db, spaceFor(db, list), ent, id);
    if (rc != RTNORM) {
        delete ent;
        return rc;
    }
    ent->close();
    made = id;
    return RTNORM;
}

} // namespace

int acdbEntMakeX(const resbuf* list, ads_name result) {
    if (result) ads_name_clear(result);
    // The entity with the layer it makes is one step.
    dbimpl::CallStep step(workingDb());
    AcDbObjectId made;
    int rc = makeEntity(list, made);
    if (rc != RTNORM) {
        // Nothing half-made stays: a block definition under way is dropped.
        if (gBlock.active) {
            gPending.clear();
            gBlock.clear();
        }
        return rc;
    }
    if (result && !made.isNull()) return nameOf(made, result);
    return RTNORM;
}

int acdbEntMake(const resbuf* list) {
    return acdbEntMakeX(list, nullptr);
}

int acdbEntUpd(const ads_name ent) {
    AcDbObjectId id;
    return acdbGetObjectId(id, ent) == Acad::eOk ? RTNORM : fail(Acad::eInvalidAdsName);
}

int acdbEntDel(const ads_name ent) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk) return fail(Acad::eInvalidAdsName);
    dbimpl::CallStep step(id.database());
    AcDbEntity* e = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(e, id, AcDb::kForWrite, true);
    if (es != Acad::eOk) return fail(es);
    es = e->erase(!e->isErased());
    e->close();
    return es == Acad::eOk ? RTNORM : fail(es);
}

int acdbEntLast(ads_name result) {
    if (result == nullptr) return fail(Acad::eInvalidInput);
    ads_name_clear(result);
    AcDbDatabase* db = workingDb();
    if (db == nullptr) return fail(Acad::eNoDatabase);
    std::vector<AcDbObjectId> ids = drawingEntities(db);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (isLayoutBlock(dbimpl::peek(*it)->ownerId())) return nameOf(*it, result);
    return fail(Acad::eKeyNotFound);
}

int acdbEntNext(const ads_name ent, ads_name result) {
    // The input is read before the result is cleared: callers walk with the
    // same name for both, acdbEntNext(e, e).
    AcDbObjectId id;
    const bool given = ent != nullptr && !ads_name_nil(ent);
    const bool known = !given || acdbGetObjectId(id, ent) == Acad::eOk;
    ads_name_clear(result);
    AcDbDatabase* db = workingDb();
    if (db == nullptr) return fail(Acad::eNoDatabase);
    size_t start = 0;
    if (!known) return fail(Acad::eInvalidAdsName);
    // From a block definition's header (its BLOCK entity) the walk goes
    // through the definition's entities, and from one of them to the next.
    const AcDbBlockTableRecord* header = AcDbBlockTableRecord::cast(dbimpl::peek(id));
    AcDbObjectId definition = header && !header->isLayout() ? id : definitionOf(id);
    std::vector<AcDbObjectId> ids =
        definition.isNull() ? drawingEntities(db)
                            : entitiesIn(db, [&](AcDbObjectId owner) { return owner == definition; });
    if (header != nullptr) {
        if (definition.isNull()) return fail(Acad::eKeyNotFound);
        if (ids.empty()) return fail(Acad::eKeyNotFound);
        return nameOf(ids.front(), result);
    }
    if (!id.isNull()) {
        auto it = std::find(ids.begin(), ids.end(), id);
        if (it == ids.end()) return fail(Acad::eKeyNotFound);
        start = static_cast<size_t>(it - ids.begin()) + 1;
    }
    if (start >= ids.size()) return fail(Acad::eKeyNotFound);
    return nameOf(ids[start], result);
}

int acdbHandEnt(const wchar_t* handle, ads_name entres) {
    ads_name_clear(entres);
    AcDbDatabase* db = workingDb();
    if (db == nullptr) return fail(Acad::eNoDatabase);
    AcDbHandle h(handle);
    AcDbObjectId id;
    if (h.isNull() || db->getAcDbObjectId(id, false, h) != Acad::eOk || !id.isResident() || id.isErased())
        return fail(Acad::eUnknownHandle);
    return nameOf(id, entres);
}

namespace {
struct TableInfo {
    const wchar_t* name;
    AcDbObjectId (AcDbDatabase::*id)() const;
};
const TableInfo kTables[] = {
    {L"LAYER", &AcDbDatabase::layerTableId},       {L"LTYPE", &AcDbDatabase::linetypeTableId},
    {L"STYLE", &AcDbDatabase::textStyleTableId},   {L"BLOCK", &AcDbDatabase::blockTableId},
    {L"DIMSTYLE", &AcDbDatabase::dimStyleTableId}, {L"APPID", &AcDbDatabase::regAppTableId},
    {L"VIEW", &AcDbDatabase::viewTableId},         {L"UCS", &AcDbDatabase::UCSTableId},
    {L"VPORT", &AcDbDatabase::viewportTableId},
};
thread_local std::map<std::wstring, int> gTblNext;

resbuf* recordList(AcDbObjectId id, const wchar_t* typeName) {
    AcDbObject* rec = nullptr;
    if (acdbOpenAcDbObject(rec, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    ads_name n;
    acdbGetAdsName(n, id);
    resbuf* list = listOf(rec, n, typeName);
    rec->close();
    // The host's table lists carry the name (2) and flags (70) even for
    // records that file none in their class data.
    bool hasName = false;
    for (resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == 2) hasName = true;
    if (!hasName) {
        const AcDbSymbolTableRecord* r = AcDbSymbolTableRecord::cast(dbimpl::peek(id));
        resbuf* nm = item(2);
        nm->resval.rstring = acutNewString(r ? r->name() : L"");
        resbuf* flags = item(70);
        nm->rbnext = flags;
        acutLastRb(list)->rbnext = nm;
    }
    return list;
}
const TableInfo* tableNamed(const wchar_t* tblname) {
    for (const auto& t : kTables)
        if (tblname && dbimpl::fold(tblname) == t.name) return &t;
    return nullptr;
}
} // namespace

resbuf* acdbTblSearch(const wchar_t* tblname, const wchar_t* sym, int setnext) {
    AcDbDatabase* db = workingDb();
    const TableInfo* t = tableNamed(tblname);
    if (db == nullptr || t == nullptr || sym == nullptr) return nullptr;
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, (db->*(t->id))(), AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = table->getAt(sym, id);
    AcDbObjectIdArray ids = table->recordIds();
    table->close();
    if (es != Acad::eOk) return nullptr;
    if (setnext) {
        int at = 0;
        ids.find(id, at);
        gTblNext[t->name] = at + 1;
    }
    return recordList(id, t->name);
}

resbuf* acdbTblNext(const wchar_t* tblname, int rewind) {
    AcDbDatabase* db = workingDb();
    const TableInfo* t = tableNamed(tblname);
    if (db == nullptr || t == nullptr) return nullptr;
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, (db->*(t->id))(), AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObjectIdArray ids = table->recordIds();
    table->close();
    int& pos = gTblNext[t->name];
    if (rewind) pos = 0;
    if (pos >= ids.length()) return nullptr;
    return recordList(ids[pos++], t->name);
}
