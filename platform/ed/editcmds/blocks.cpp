// INSERT, BLOCK, WBLOCK and MSLIDE: block definitions and references,
// drawing files made of blocks or selections, and slides of the current view.
//
// INSERT takes a block of the drawing by name, or a drawing file ("path.dwg",
// or "name=path" which always (re)defines the block from the file); "*NAME"
// or "*path.dwg" puts copies of the entities into the drawing, scaled and
// turned, instead of a reference. A plain
// name that is no block of the drawing is looked for as "name.dwg" in the
// search path. A file whose base name is already a block of the drawing
// inserts that block as it is (no question asked, so that a program may
// insert the same file again and again); only "name=path" redefines.
//
// BLOCK and WBLOCK by selection take the selected objects out of the drawing,
// as the host does: programs that want them back undo to a mark they set.
// Like the other editing commands they leave what is on a locked layer out
// of the selection and say how many they left. Redefining a block replaces
// all of its old content, whatever layer it is on.
#include "base/atomicfile.h"
#include "base/hostconst.h"
#include "base/pathmap.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/lockedlayer.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

using ed::detail::CurDb;
using ed::detail::GetVarNumber;
using ed::detail::Upper;

constexpr int kMaxNesting = 32; // deeper block nesting is taken as a cycle

std::wstring trimmed(const wchar_t* s) {
    std::wstring t = s ? s : L"";
    size_t a = t.find_first_not_of(L" \t");
    if (a == std::wstring::npos) return L"";
    size_t b = t.find_last_not_of(L" \t");
    return t.substr(a, b - a + 1);
}

// "C:\dir\door.dwg" → "door".
std::wstring baseName(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    std::wstring n = slash == std::wstring::npos ? path : path.substr(slash + 1);
    size_t dot = n.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) n.erase(dot);
    return n;
}

bool hasExtension(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    size_t dot = path.find_last_of(L'.');
    return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash) && dot + 1 < path.size();
}

// The file a command writes: the answer, trimmed, with `ext` added when it
// has none. RTNORM with an empty path when the user answered nothing.
int askFileName(const wchar_t* prompt, const wchar_t* ext, std::wstring& path) {
    wchar_t buf[4096];
    int rc = acedGetString(1, prompt, buf, 4096);
    if (rc != RTNORM) return rc == RTCAN ? RTCAN : RTERROR;
    path = trimmed(buf);
    if (!path.empty() && !hasExtension(path)) path += ext;
    return RTNORM;
}

bool looksLikeFile(const std::wstring& text) {
    if (text.find_first_of(L"\\/:") != std::wstring::npos) return true;
    std::wstring up = Upper(text);
    return up.size() > 4 && (up.ends_with(L".DWG") || up.ends_with(L".DXF"));
}

bool fileExists(const std::wstring& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::MapPath(path), ec);
}

AcGePoint3d toWorld(const double p[3]) {
    return ed::detail::ToPoint(p);
}

// The block of that name (not erased), null when none.
AcDbObjectId blockNamed(AcDbDatabase* db, const std::wstring& name) {
    AcDbObjectId id;
    AcDbBlockTable* bt = nullptr;
    if (name.empty() || db->getBlockTable(bt, AcDb::kForRead) != Acad::eOk) return id;
    if (bt->getAt(name.c_str(), id) != Acad::eOk) id.setNull();
    bt->close();
    return id;
}

std::wstring blockName(AcDbObjectId id) {
    AcDbBlockTableRecord* btr = nullptr;
    if (acdbOpenObject(btr, id, AcDb::kForRead) != Acad::eOk) return L"";
    const wchar_t* n = nullptr;
    btr->getName(n);
    std::wstring name = n ? n : L"";
    btr->close();
    return name;
}

AcDbObjectIdArray entitiesOf(AcDbObjectId blockId) {
    AcDbObjectIdArray ids;
    AcDbBlockTableRecord* btr = nullptr;
    if (acdbOpenObject(btr, blockId, AcDb::kForRead) != Acad::eOk) return ids;
    ids = btr->entityIds();
    btr->close();
    return ids;
}

// The block a block reference shows, null for anything else.
AcDbObjectId referencedBlock(AcDbObjectId entityId) {
    AcDbObjectId block;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, entityId, AcDb::kForRead) != Acad::eOk) return block;
    if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e)) block = ref->blockTableRecord();
    e->close();
    return block;
}

// Whether the block shows `target`, directly or through nested references.
bool blockUses(AcDbObjectId block, AcDbObjectId target, int depth = 0) {
    if (block == target) return true;
    if (depth > kMaxNesting) return true;
    for (const AcDbObjectId& id : entitiesOf(block)) {
        AcDbObjectId inner = referencedBlock(id);
        if (!inner.isNull() && blockUses(inner, target, depth + 1)) return true;
    }
    return false;
}

// Whether copying `entities` of another drawing into block `target` of `dest`
// (blocks found there by name are used as they are) makes the block show
// itself.
bool copyWouldNest(AcDbDatabase* dest, const std::wstring& target, const AcDbObjectIdArray& entities,
                   std::set<std::wstring>& seen, int depth = 0) {
    if (depth > kMaxNesting) return true;
    AcDbObjectId targetId = blockNamed(dest, target);
    for (const AcDbObjectId& id : entities) {
        AcDbObjectId inner = referencedBlock(id);
        if (inner.isNull()) continue;
        std::wstring name = blockName(inner);
        std::wstring key = Upper(name);
        if (key == Upper(target)) return true;
        AcDbObjectId there = blockNamed(dest, name);
        if (!there.isNull()) {
            if (!targetId.isNull() && blockUses(there, targetId)) return true;
            continue;
        }
        if (!seen.insert(key).second) continue;
        if (copyWouldNest(dest, target, entitiesOf(inner), seen, depth + 1)) return true;
    }
    return false;
}

void eraseAll(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
        e->erase();
        e->close();
    }
}

Acad::ErrorStatus setBlockOrigin(AcDbObjectId blockId, const AcGePoint3d& origin) {
    AcDbBlockTableRecord* btr = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(btr, blockId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    es = btr->setOrigin(origin);
    btr->close();
    return es;
}

// A new, empty block record; its id or a status.
Acad::ErrorStatus addBlock(AcDbDatabase* db, const std::wstring& name, const AcGePoint3d& origin,
                           AcDbObjectId& id) {
    AcDbBlockTable* bt = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(bt, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    auto* btr = new AcDbBlockTableRecord;
    es = btr->setName(name.c_str());
    if (es == Acad::eOk) es = btr->setOrigin(origin);
    if (es == Acad::eOk) es = bt->add(id, btr);
    bt->close();
    if (es != Acad::eOk) {
        delete btr;
        return es;
    }
    btr->close();
    return Acad::eOk;
}

void eraseBlock(AcDbObjectId id) {
    AcDbBlockTableRecord* btr = nullptr;
    if (acdbOpenObject(btr, id, AcDb::kForWrite) != Acad::eOk) return;
    btr->erase();
    btr->close();
}

// Replaces the entities of an existing block by copies of `entities`: the
// old ones go only once the copies are in, so a failure keeps the block as
// it was.
Acad::ErrorStatus refillBlock(AcDbDatabase* db, AcDbObjectId blockId, const AcDbObjectIdArray& entities,
                              bool fromOtherDrawing) {
    AcDbObjectIdArray old = entitiesOf(blockId);
    AcDbIdMapping map;
    Acad::ErrorStatus es = fromOtherDrawing ? db->wblockCloneObjects(entities, blockId, map, AcDb::kDrcIgnore)
                                            : db->deepCloneObjects(entities, blockId, map);
    if (es != Acad::eOk) {
        AcDbObjectIdArray now = entitiesOf(blockId);
        AcDbObjectIdArray added;
        for (const AcDbObjectId& id : now)
            if (!old.contains(id)) added.append(id);
        eraseAll(added);
        return es;
    }
    eraseAll(old);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// INSERT

// Defines (or redefines) block `name` from the model space of a drawing file.
int defineFromFile(AcDbDatabase* db, const std::wstring& name, const std::wstring& file,
                   AcDbObjectId& blockId) {
    AcDbDatabase* raw = nullptr;
    Acad::ErrorStatus es = ed::detail::ReadDrawing(file.c_str(), raw);
    if (es != Acad::eOk) {
        acutPrintf(L"\nCannot read drawing %s: %s", file.c_str(), acadErrorStatusText(es));
        return RTERROR;
    }
    std::unique_ptr<AcDbDatabase> src(raw);
    AcDbObjectIdArray entities = entitiesOf(src->modelSpaceId());
    std::set<std::wstring> seen;
    if (copyWouldNest(db, name, entities, seen)) {
        acutPrintf(L"\nBlock %s references itself.", name.c_str());
        return RTERROR;
    }
    blockId = blockNamed(db, name);
    if (blockId.isNull()) {
        es = db->insert(blockId, name.c_str(), src.get());
        if (es != Acad::eOk && !blockId.isNull()) {
            eraseAll(entitiesOf(blockId));
            eraseBlock(blockId);
        }
    } else {
        es = refillBlock(db, blockId, entities, true);
        if (es == Acad::eOk) es = setBlockOrigin(blockId, AcGePoint3d::kOrigin);
        if (es == Acad::eOk) acutPrintf(L"\nBlock %s redefined", name.c_str());
    }
    if (es != Acad::eOk) {
        acutPrintf(L"\nCannot define block %s from %s: %s", name.c_str(), file.c_str(),
                   acadErrorStatusText(es));
        blockId.setNull();
        return RTERROR;
    }
    return RTNORM;
}

struct AttributeAnswer {
    AcDbObjectId def;
    std::wstring value;
};

// Asks for the value of every variable attribute definition of the block in
// order; Enter (or ATTREQ 0, or a preset definition) takes the default.
int askAttributes(AcDbObjectId blockId, std::vector<AttributeAnswer>& out) {
    bool ask = GetVarNumber(L"ATTREQ") != 0;
    bool announced = false;
    for (const AcDbObjectId& id : entitiesOf(blockId)) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        const AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(e);
        if (!def || def->isConstant()) {
            e->close();
            continue;
        }
        std::wstring value = def->textStringConst() ? def->textStringConst() : L"";
        std::wstring prompt =
            def->promptConst() && *def->promptConst() ? def->promptConst() : def->tagConst();
        bool preset = def->isPreset();
        e->close();
        if (ask && !preset) {
            if (!announced) acutPrintf(L"\nEnter attribute values");
            announced = true;
            std::wstring text = prompt + (value.empty() ? L"" : L" <" + value + L">") + L": ";
            wchar_t buf[2049];
            int rc = acedGetString(1, text.c_str(), buf, 2049);
            if (rc == RTCAN) return RTCAN;
            if (rc != RTNORM) return RTERROR;
            if (*buf) value = buf;
        }
        out.push_back({id, value});
    }
    return RTNORM;
}

// The reference with its attributes, appended to the drawing.
int makeReference(AcDbObjectId blockId, const AcGePoint3d& at, double xs, double ys, double rotation,
                  const std::vector<AttributeAnswer>& attributes) {
    auto* ref = new AcDbBlockReference(at, blockId);
    ref->setScaleFactors(AcGeScale3d(xs, ys, xs));
    ref->setRotation(rotation);
    AcDbObjectId refId = ed::detail::AppendEntity(ref);
    if (refId.isNull()) {
        acutPrintf(L"\nThe block reference could not be added.");
        return RTERROR;
    }
    if (attributes.empty()) return RTNORM;
    // The new reference takes its attributes, also on a locked current layer.
    db::LockedLayerWrites own;
    if (acdbOpenObject(ref, refId, AcDb::kForWrite) != Acad::eOk) return RTERROR;
    AcGeMatrix3d xf = ref->blockTransform();
    AcDbObjectId layerZero = ref->database()->layerZero();
    for (const AttributeAnswer& a : attributes) {
        AcDbAttributeDefinition* def = nullptr;
        if (acdbOpenObject(def, a.def, AcDb::kForRead) != Acad::eOk) continue;
        auto* att = new AcDbAttribute;
        att->setAttributeFromBlock(def, xf);
        bool onZero = def->layerId() == layerZero;
        def->close();
        att->setTextString(a.value.c_str());
        // What is drawn on layer 0 in a block goes on the reference's layer.
        if (onZero) att->setLayer(ref->layerId());
        AcDbObjectId attId;
        if (ref->appendAttribute(attId, att) != Acad::eOk) {
            delete att;
            continue;
        }
        att->close();
    }
    ref->close();
    return RTNORM;
}

// A number asked for with `flags`; Enter takes `fallback`. RTNORM, RTCAN or
// RTERROR.
int askNumber(const wchar_t* prompt, int flags, double fallback, double& value) {
    acedInitGet(flags, nullptr);
    const int rc = acedGetReal(prompt, &value);
    if (rc == RTNONE) value = fallback;
    return rc == RTNORM || rc == RTNONE ? RTNORM : rc == RTCAN ? RTCAN : RTERROR;
}

// The rotation about the insertion point, from ANGBASE as angles are
// answered; Enter is none.
int askRotation(const ads_point pt, double& rotation) {
    const int rc = acedGetAngle(pt, L"Specify rotation angle <0>: ", &rotation);
    if (rc == RTNONE) rotation = 0;
    if (rc != RTNORM && rc != RTNONE) return rc == RTCAN ? RTCAN : RTERROR;
    rotation = std::fmod(rotation + GetVarNumber(L"ANGBASE"), 2 * M_PI);
    return RTNORM;
}

// The drawing file a block name or a file name of INSERT stands for, looked
// for on the search path ("name.dwg" when it has no extension).
int findDrawingFile(std::wstring file, wchar_t (&found)[4096]) {
    if (!hasExtension(file)) file += L".dwg";
    if (acedFindFile(file.c_str(), found, 4096) == RTNORM) return RTNORM;
    acutPrintf(L"\n\"%s\": Can't find file in search path.", file.c_str());
    return RTERROR;
}

// INSERT *NAME: copies of the block's entities (or of a drawing file's
// model space, which defines no block) go into the current space with the
// scale and rotation applied; every copy takes them, or none stays.
int insertCopies(AcDbDatabase* db, const std::wstring& name, const std::wstring& file) {
    const AcDbObjectId blockId = file.empty() ? blockNamed(db, name) : AcDbObjectId();
    AcDbDatabase* raw = nullptr;
    Acad::ErrorStatus es;
    if (blockId.isNull()) {
        wchar_t found[4096];
        if (int rc = findDrawingFile(file.empty() ? name : file, found); rc != RTNORM) return rc;
        if ((es = ed::detail::ReadDrawing(found, raw)) != Acad::eOk) {
            acutPrintf(L"\nCannot read drawing %s: %s", found, acadErrorStatusText(es));
            return RTERROR;
        }
    } else if ((es = db->wblock(raw, blockId)) != Acad::eOk) { // the block's origin at the origin
        acutPrintf(L"\nCannot insert %s: %s", name.c_str(), acadErrorStatusText(es));
        return RTERROR;
    }
    // A drawing's own base point is the origin, as for a block defined from it.
    std::unique_ptr<AcDbDatabase> src(raw);
    ads_point pt;
    acedInitGet(RSG_NONULL, nullptr);
    int rc = acedGetPoint(nullptr, L"Specify insertion point: ", pt);
    if (rc != RTNORM) return rc == RTCAN ? RTCAN : RTERROR;
    double scale = 1, rot = 0;
    if ((rc = askNumber(L"Enter scale factor <1>: ", RSG_NOZERO | RSG_NONEG, 1, scale)) != RTNORM) return rc;
    if ((rc = askRotation(pt, rot)) != RTNORM) return rc;
    const AcGeMatrix3d xform = AcGeMatrix3d::translation(toWorld(pt).asVector()) *
                               AcGeMatrix3d::rotation(rot, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(scale);
    if ((es = db->insert(xform, src.get())) != Acad::eOk) {
        acutPrintf(L"\nCannot insert %s: %s", name.c_str(), acadErrorStatusText(es));
        return RTERROR;
    }
    return RTNORM;
}

int cmdInsert() {
    AcDbDatabase* db = CurDb();
    if (!db) return RTERROR;
    wchar_t buf[4096];
    int rc = acedGetString(1, L"Enter block name or [?]: ", buf, 4096);
    if (rc != RTNORM) return rc == RTCAN ? RTCAN : RTERROR;
    std::wstring text = trimmed(buf);
    if (text.empty()) return RTNORM;
    if (text[0] == L'*') { // copies instead of a reference
        text = trimmed(text.substr(1).c_str());
        const bool isFile = looksLikeFile(text);
        const std::wstring name = isFile ? baseName(text) : text;
        if (name.empty()) {
            acutPrintf(L"\nInvalid block name.");
            return RTERROR;
        }
        return insertCopies(db, name, isFile ? text : std::wstring());
    }

    std::wstring name, file;
    bool redefine = false;
    size_t eq = text.find(L'=');
    if (eq != std::wstring::npos) {
        name = trimmed(text.substr(0, eq).c_str());
        file = trimmed(text.substr(eq + 1).c_str());
        if (file.empty()) file = name;
        redefine = true;
    } else if (looksLikeFile(text)) {
        file = text;
        name = baseName(text);
    } else {
        name = text;
    }
    if (name.empty() || name[0] == L'*') {
        acutPrintf(L"\nInvalid block name.");
        return RTERROR;
    }
    AcDbObjectId blockId = redefine ? AcDbObjectId() : blockNamed(db, name);
    if (blockId.isNull()) {
        wchar_t found[4096];
        if ((rc = findDrawingFile(file.empty() ? name : file, found)) != RTNORM) return rc;
        if ((rc = defineFromFile(db, name, found, blockId)) != RTNORM) return rc;
    }

    ads_point pt;
    acedInitGet(RSG_NONULL, nullptr);
    if ((rc = acedGetPoint(nullptr, L"Specify insertion point: ", pt)) != RTNORM)
        return rc == RTCAN ? RTCAN : RTERROR;
    double xs = 1, ys = 1, rot = 0;
    if ((rc = askNumber(L"Enter X scale factor <1>: ", RSG_NOZERO, 1, xs)) != RTNORM) return rc;
    if ((rc = askNumber(L"Enter Y scale factor <use X scale factor>: ", RSG_NOZERO, xs, ys)) != RTNORM) return rc;
    // The reference keeps the direction.
    if ((rc = askRotation(pt, rot)) != RTNORM) return rc;

    std::vector<AttributeAnswer> attributes;
    if ((rc = askAttributes(blockId, attributes)) != RTNORM) return rc;
    return makeReference(blockId, toWorld(pt), xs, ys, rot, attributes);
}

// ---------------------------------------------------------------------------
// BLOCK

int cmdBlock() {
    AcDbDatabase* db = CurDb();
    if (!db) return RTERROR;
    std::wstring name;
    AcDbObjectId existing;
    while (true) {
        wchar_t buf[512];
        int rc = acedGetString(1, L"Enter block name or [?]: ", buf, 512);
        if (rc != RTNORM) return rc == RTCAN ? RTCAN : RTERROR;
        name = trimmed(buf);
        if (name.empty()) return RTNORM;
        AcDbBlockTableRecord probe;
        if (name[0] == L'*' || probe.setName(name.c_str()) != Acad::eOk) {
            acutPrintf(L"\nInvalid block name.");
            return RTERROR;
        }
        existing = blockNamed(db, name);
        if (existing.isNull()) break;
        AcDbBlockTableRecord* btr = nullptr;
        bool layout = false;
        if (acdbOpenObject(btr, existing, AcDb::kForRead) == Acad::eOk) {
            layout = btr->isLayout();
            btr->close();
        }
        if (layout) {
            acutPrintf(L"\nInvalid block name.");
            return RTERROR;
        }
        std::wstring q = L"Block \"" + name + L"\" already exists. Redefine it? [Yes/No] <N>: ";
        acedInitGet(0, L"Yes No");
        wchar_t yn[8];
        rc = acedGetKword(q.c_str(), yn, 8);
        if (rc == RTCAN) return RTCAN;
        if (rc == RTNORM && std::wstring(yn) == L"Yes") break;
    }
    ads_point base;
    acedInitGet(RSG_NONULL, nullptr);
    int rc = acedGetPoint(nullptr, L"Specify insertion base point: ", base);
    if (rc != RTNORM) return rc == RTCAN ? RTCAN : RTERROR;
    std::vector<AcDbObjectId> picked;
    if ((rc = ed::detail::SelectForEdit(picked)) == RTCAN) return RTCAN;
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : picked)
        if (!ids.contains(id)) ids.append(id);
    if (ids.isEmpty()) {
        acutPrintf(L"\nNo objects selected.");
        return RTERROR;
    }
    if (!existing.isNull())
        for (const AcDbObjectId& id : ids) {
            AcDbObjectId inner = referencedBlock(id);
            if (!inner.isNull() && blockUses(inner, existing)) {
                acutPrintf(L"\nBlock %s references itself.", name.c_str());
                return RTERROR;
            }
        }
    AcGePoint3d origin = toWorld(base);
    Acad::ErrorStatus es;
    if (existing.isNull()) {
        AcDbObjectId blockId;
        es = addBlock(db, name, origin, blockId);
        if (es == Acad::eOk) {
            AcDbIdMapping map;
            es = db->deepCloneObjects(ids, blockId, map);
            if (es != Acad::eOk) {
                eraseAll(entitiesOf(blockId));
                eraseBlock(blockId);
            }
        }
    } else {
        es = refillBlock(db, existing, ids, false);
        if (es == Acad::eOk) es = setBlockOrigin(existing, origin);
    }
    if (es != Acad::eOk) {
        acutPrintf(L"\nCannot define block %s: %s", name.c_str(), acadErrorStatusText(es));
        return RTERROR;
    }
    eraseAll(ids);
    return RTNORM;
}

// ---------------------------------------------------------------------------
// WBLOCK

int writeDatabase(AcDbDatabase* out, const std::wstring& path) {
    Acad::ErrorStatus es = ed::detail::WriteDrawing(out, path.c_str());
    if (es != Acad::eOk) {
        acutPrintf(L"\nCannot write %s: %s", path.c_str(), acadErrorStatusText(es));
        return RTERROR;
    }
    return RTNORM;
}

// A new drawing of the entities with `base` as its origin, written to path.
int writeEntities(AcDbDatabase* db, const AcDbObjectIdArray& ids, const AcGePoint3d& base,
                  const std::wstring& path) {
    AcDbDatabase* raw = nullptr;
    Acad::ErrorStatus es = db->wblock(raw, ids, base);
    std::unique_ptr<AcDbDatabase> out(raw);
    if (es != Acad::eOk || !out) {
        acutPrintf(L"\nCannot write %s: %s", path.c_str(), acadErrorStatusText(es));
        return RTERROR;
    }
    return writeDatabase(out.get(), path);
}

int cmdWblock() {
    AcDbDatabase* db = CurDb();
    if (!db) return RTERROR;
    std::wstring path;
    int rc = askFileName(L"Enter name of output file: ", L".dwg", path);
    if (rc != RTNORM || path.empty()) return rc;
    if (fileExists(path)) {
        acedInitGet(0, L"Yes No");
        wchar_t yn[8];
        rc = acedGetKword(L"A drawing with this name already exists.\nDo you want to replace it? <N>: ", yn,
                          8);
        if (rc == RTCAN) return RTCAN;
        if (rc != RTNORM || std::wstring(yn) != L"Yes") return RTNORM;
    }
    wchar_t buf[4096];
    rc = acedGetString(1,
                       L"Enter name of existing block or\n"
                       L"[= (block=output file)/* (whole drawing)] <define new drawing>: ",
                       buf, 4096);
    if (rc != RTNORM) return rc == RTCAN ? RTCAN : RTERROR;
    std::wstring block = trimmed(buf);
    if (block == L"*") return writeDatabase(db, path);
    if (!block.empty()) {
        if (block == L"=") block = baseName(path);
        AcDbObjectId blockId = blockNamed(db, block);
        bool usable = !blockId.isNull();
        AcGePoint3d origin;
        if (usable) {
            AcDbBlockTableRecord* btr = nullptr;
            usable = acdbOpenObject(btr, blockId, AcDb::kForRead) == Acad::eOk;
            if (usable) {
                usable = !btr->isLayout();
                origin = btr->origin();
                btr->close();
            }
        }
        if (!usable) {
            acutPrintf(L"\nBlock \"%s\" not found.", block.c_str());
            return RTERROR;
        }
        return writeEntities(db, entitiesOf(blockId), origin, path);
    }
    // The selected objects, with a base point; they leave the drawing.
    ads_point base;
    acedInitGet(RSG_NONULL, nullptr);
    if ((rc = acedGetPoint(nullptr, L"Specify insertion base point: ", base)) != RTNORM)
        return rc == RTCAN ? RTCAN : RTERROR;
    std::vector<AcDbObjectId> picked;
    if ((rc = ed::detail::SelectForEdit(picked)) == RTCAN) return RTCAN;
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : picked)
        if (!ids.contains(id)) ids.append(id);
    if (ids.isEmpty()) {
        acutPrintf(L"\nNo objects selected.");
        return RTERROR;
    }
    if ((rc = writeEntities(db, ids, toWorld(base), path)) != RTNORM) return rc;
    eraseAll(ids);
    return RTNORM;
}

// ---------------------------------------------------------------------------
// MSLIDE: the vectors of what the current view shows, in the host's slide
// format (header of 31 bytes; vectors, colour changes; end mark).

class SlideWriter {
public:
    SlideWriter() {
        double screen[3] = {0, 0, 0};
        ed::detail::GetVarPoint(L"SCREENSIZE", screen);
        mWidth = std::clamp(static_cast<int>(screen[0]), 2, 0x7FFF);
        mHeight = std::clamp(static_cast<int>(screen[1]), 2, 0x7FFF);
        mHighX = mWidth - 1;
        mHighY = mHeight - 1;
        ed::detail::GetVarPoint(L"VIEWCTR", mCentre);
        double size = GetVarNumber(L"VIEWSIZE");
        mScale = size > 0 && std::isfinite(size) ? mHighY / size : 1.0;

        const char id[] = "AutoCAD Slide\r\n\x1a"; // with its terminating zero: 17 bytes
        mBytes.assign(id, id + sizeof id);
        mBytes.push_back(0x56); // type
        mBytes.push_back(2);    // level
        word(static_cast<unsigned>(mHighX));
        word(static_cast<unsigned>(mHighY));
        auto aspect = static_cast<std::uint32_t>(std::lround(10000000.0 * mWidth / mHeight));
        for (int i = 0; i < 4; ++i)
            mBytes.push_back(static_cast<std::uint8_t>(aspect >> (8 * i)));
        word(0);      // no hardware fill
        word(0x1234); // byte order test
    }

    // Pixels per drawing unit.
    double scale() const { return mScale; }

    // Screen position of a world point (plan view of the world).
    void toScreen(const AcGePoint3d& p, double& x, double& y) const {
        x = (p.x - mCentre[0]) * mScale + mHighX / 2.0;
        y = (p.y - mCentre[1]) * mScale + mHighY / 2.0;
    }

    void segment(const AcGePoint3d& a, const AcGePoint3d& b, int colour) {
        double x0, y0, x1, y1;
        toScreen(a, x0, y0);
        toScreen(b, x1, y1);
        screenSegment(x0, y0, x1, y1, colour);
    }

    // A segment in screen coordinates, clipped to the screen.
    void screenSegment(double x0, double y0, double x1, double y1, int colour) {
        if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return;
        double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0, mHighX - x0, y0, mHighY - y0};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return;
                continue;
            }
            double r = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            if (t0 > t1) return;
        }
        auto px = [&](double v, int high) {
            return static_cast<unsigned>(std::clamp(std::lround(v), 0L, long(high)));
        };
        unsigned ax = px(x0 + t0 * dx, mHighX), ay = px(y0 + t0 * dy, mHighY);
        unsigned bx = px(x0 + t1 * dx, mHighX), by = px(y0 + t1 * dy, mHighY);
        if (colour != mColour) {
            mBytes.push_back(static_cast<std::uint8_t>(colour));
            mBytes.push_back(0xFF);
            mColour = colour;
        }
        word(ax);
        word(ay);
        word(bx);
        word(by);
    }

    // Writes the slide as the whole new target file.
    bool save(const std::wstring& path) {
        std::vector<std::uint8_t> bytes = mBytes;
        bytes.push_back(0x00);
        bytes.push_back(0xFC); // end of file
        return platform::ReplaceFileContents(
            platform::MapPath(path),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    void word(unsigned v) {
        mBytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        mBytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }

    std::vector<std::uint8_t> mBytes;
    int mWidth = 0, mHeight = 0, mHighX = 0, mHighY = 0;
    double mCentre[3] = {0, 0, 0};
    double mScale = 1;
    int mColour = -1;
};

// What an entity inside a block takes from its reference.
struct Inherited {
    AcDbObjectId layer; // for entities on layer 0; null at the top
    int colour = 7;     // for colour ByBlock
};

class SlideDrawer {
public:
    SlideDrawer(AcDbDatabase* db, SlideWriter& out) : mDb(db), mOut(out) {}

    void entity(const AcDbEntity* e, const AcGeMatrix3d& xf, const Inherited& in, int depth) {
        if (depth > kMaxNesting || e->visibility() != AcDb::kVisible) return;
        AcDbObjectId layer = e->layerId();
        if (!in.layer.isNull() && layer == mDb->layerZero()) layer = in.layer;
        int layerColour = 7;
        if (!layerShown(layer, layerColour)) return;
        int colour = e->colorIndex();
        if (colour == 256) colour = layerColour;
        if (colour == 0) colour = in.colour;
        if (colour < 1 || colour > 255) colour = 7;

        if (const AcDbLine* l = AcDbLine::cast(e)) {
            mOut.segment(xf * l->startPoint(), xf * l->endPoint(), colour);
        } else if (const AcDbPolyline* pl = AcDbPolyline::cast(e)) {
            unsigned n = pl->numVerts();
            unsigned segs = pl->isClosed() ? n : (n ? n - 1 : 0);
            for (unsigned i = 0; i < segs; ++i) {
                if (pl->segType(i) == AcDbPolyline::kArc)
                    sampled(pl, i, i + 1.0, xf, colour);
                else {
                    AcGePoint3d a, b;
                    pl->getPointAt(i, a);
                    pl->getPointAt((i + 1) % n, b);
                    mOut.segment(xf * a, xf * b, colour);
                }
            }
        } else if (const AcDbAttributeDefinition* ad = AcDbAttributeDefinition::cast(e)) {
            // In a block only constant definitions show; at the top the tag.
            if (in.layer.isNull())
                textBox(ad, ad->tagConst(), xf, colour);
            else if (ad->isConstant())
                textBox(ad, ad->textStringConst(), xf, colour);
        } else if (const AcDbAttribute* at = AcDbAttribute::cast(e)) {
            if (!at->isInvisible()) textBox(at, at->textStringConst(), xf, colour);
        } else if (const AcDbText* t = AcDbText::cast(e)) {
            textBox(t, t->textStringConst(), xf, colour);
        } else if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e)) {
            reference(ref, xf, Inherited{layer, colour}, depth);
        } else if (const AcDbPoint* p = AcDbPoint::cast(e)) {
            AcGePoint3d at = xf * p->position();
            mOut.segment(at, at, colour);
        } else if (const AcDbXline* x = AcDbXline::cast(e)) {
            infinite(xf * x->basePoint(), xf * (x->basePoint() + x->unitDir()), AcDbRay::cast(e) == nullptr,
                     colour);
        } else if (const AcDbFourPointEntity* f = AcDbFourPointEntity::cast(e)) {
            // Solids and traces run 0-1-3-2 round their outline, faces 0-1-2-3.
            const Adesk::UInt16 solid[4] = {0, 1, 3, 2}, face[4] = {0, 1, 2, 3};
            const Adesk::UInt16* order = AcDbFace::cast(e) ? face : solid;
            AcGePoint3d pts[4];
            for (int i = 0; i < 4; ++i)
                f->getPointAt(order[i], pts[i]);
            for (int i = 0; i < 4; ++i)
                mOut.segment(xf * pts[i], xf * pts[(i + 1) % 4], colour);
        } else if (const AcDbCurve* c = AcDbCurve::cast(e);
                   c && (AcDbArc::cast(e) || AcDbCircle::cast(e) || AcDbEllipse::cast(e))) {
            double s = 0, t = 0;
            if (c->getStartParam(s) == Acad::eOk && c->getEndParam(t) == Acad::eOk)
                sampled(c, s, t, xf, colour);
        } else {
            // Anything else as the simpler entities it explodes into
            // (polylines of vertices, dimensions, mtext, hatches …), or as
            // its curve.
            AcDbVoidPtrArray pieces;
            bool exploded = e->explode(pieces) == Acad::eOk && !pieces.isEmpty();
            for (void* p : pieces) {
                auto* piece = static_cast<AcDbEntity*>(p);
                if (exploded) entity(piece, xf, in, depth + 1);
                delete piece;
            }
            const AcDbCurve* curve = AcDbCurve::cast(e);
            double s = 0, t = 0;
            if (!exploded && curve && curve->getStartParam(s) == Acad::eOk &&
                curve->getEndParam(t) == Acad::eOk)
                sampled(curve, s, t, xf, colour);
        }
    }

private:
    // False when the layer is off or frozen; its colour otherwise.
    bool layerShown(AcDbObjectId layer, int& colour) {
        AcDbLayerTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, layer, AcDb::kForRead) != Acad::eOk) return true;
        bool shown = !rec->isOff() && !rec->isFrozen();
        int c = rec->color().colorIndex();
        rec->close();
        colour = c < 0 ? -c : c;
        return shown;
    }

    // A curve between two parameters as chords of about three pixels.
    void sampled(const AcDbCurve* c, double from, double to, const AcGeMatrix3d& xf, int colour) {
        double d0 = 0, d1 = 0;
        double length = 0;
        if (c->getDistAtParam(from, d0) == Acad::eOk && c->getDistAtParam(to, d1) == Acad::eOk)
            length = std::fabs(d1 - d0);
        AcGeVector3d ux = xf * AcGeVector3d::kXAxis, uy = xf * AcGeVector3d::kYAxis;
        double zoom = std::sqrt(std::fabs(ux.x * uy.y - ux.y * uy.x)) * mOut.scale();
        double pixels = length * zoom;
        int n = std::isfinite(pixels) ? static_cast<int>(std::ceil(pixels / 3.0)) : 8;
        n = std::clamp(n, 8, 2048);
        AcGePoint3d prev;
        if (c->getPointAtParam(from, prev) != Acad::eOk) return;
        prev = xf * prev;
        for (int i = 1; i <= n; ++i) {
            AcGePoint3d p;
            double t = i == n ? to : from + (to - from) * i / n;
            if (c->getPointAtParam(t, p) != Acad::eOk) continue;
            p = xf * p;
            mOut.segment(prev, p, colour);
            prev = p;
        }
    }

    // The text's box: from its insertion point along its direction, as wide
    // as the host's text box and as high as the text.
    void textBox(const AcDbText* t, const wchar_t* text, const AcGeMatrix3d& xf, int colour) {
        if (!text || !*text) return;
        resbuf* data = acutNewRb(1);
        data->resval.rstring = acutNewString(text);
        data->rbnext = acutNewRb(40);
        data->rbnext->resval.rreal = t->height();
        data->rbnext->rbnext = acutNewRb(41);
        data->rbnext->rbnext->resval.rreal = t->widthFactor();
        ads_point lo, hi;
        int rc = acedTextBox(data, lo, hi);
        acutRelRb(data);
        if (rc != RTNORM) return;
        AcGeVector3d normal = t->normal();
        AcGeVector3d ax = xAxisOf(normal);
        AcGeVector3d ay = normal.crossProduct(ax);
        double r = t->rotation();
        AcGeVector3d dx = ax * std::cos(r) + ay * std::sin(r);
        AcGeVector3d dy = normal.crossProduct(dx);
        AcGePoint3d o = t->position();
        const double corners[4][2] = {{lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}, {lo[0], hi[1]}};
        AcGePoint3d pts[4];
        for (int i = 0; i < 4; ++i)
            pts[i] = xf * (o + dx * corners[i][0] + dy * corners[i][1]);
        for (int i = 0; i < 4; ++i)
            mOut.segment(pts[i], pts[(i + 1) % 4], colour);
    }

    // The x axis of an object's plane (the arbitrary-axis rule).
    static AcGeVector3d xAxisOf(const AcGeVector3d& n) {
        AcGeVector3d x, y;
        ge::arbitraryAxes(n, x, y);
        return x;
    }

    void infinite(const AcGePoint3d& base, const AcGePoint3d& along, bool bothWays, int colour) {
        double x0, y0, x1, y1;
        mOut.toScreen(base, x0, y0);
        mOut.toScreen(along, x1, y1);
        double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
        if (!(len > 0)) return;
        const double reach = 1e6; // far beyond any screen
        dx *= reach / len;
        dy *= reach / len;
        mOut.screenSegment(bothWays ? x0 - dx : x0, bothWays ? y0 - dy : y0, x0 + dx, y0 + dy, colour);
    }

    void reference(const AcDbBlockReference* ref, const AcGeMatrix3d& xf, const Inherited& in, int depth) {
        AcGeMatrix3d inner = xf * ref->blockTransform();
        for (const AcDbObjectId& id : entitiesOf(ref->blockTableRecord())) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            entity(e, inner, in, depth + 1);
            e->close();
        }
        // The attributes are placed already; they follow only the outer
        // transform.
        for (const AcDbObjectId& id : ref->attributeIds()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            entity(e, xf, in, depth + 1);
            e->close();
        }
    }

    AcDbDatabase* mDb;
    SlideWriter& mOut;
};

int cmdMslide() {
    AcDbDatabase* db = CurDb();
    if (!db) return RTERROR;
    std::wstring path;
    int rc = askFileName(L"Enter name of slide file to create: ", L".sld", path);
    if (rc != RTNORM || path.empty()) return rc;

    SlideWriter slide;
    SlideDrawer drawer(db, slide);
    for (const AcDbObjectId& id : entitiesOf(ed::detail::CurrentSpaceId(db))) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        drawer.entity(e, AcGeMatrix3d::kIdentity, Inherited{}, 0);
        e->close();
    }
    if (!slide.save(path)) {
        acutPrintf(L"\nCannot write slide file %s.", path.c_str());
        return RTERROR;
    }
    return RTNORM;
}

} // namespace

namespace ed::detail {

void AddBlockCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"INSERT", cmdInsert});
    out.push_back({L"BLOCK", cmdBlock});
    out.push_back({L"WBLOCK", cmdWblock});
    out.push_back({L"MSLIDE", cmdMslide});
}

} // namespace ed::detail
