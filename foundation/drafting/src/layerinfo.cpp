/*
 * Reads and changes one layer of the current drawing through a snapshot held in m_layer. The
 * constructor fills the snapshot and can create the layer; the plain getters then answer from it
 * without opening the drawing. Setters require ReadyOK, reopen the record by the stored name,
 * write to it, close it and update the snapshot. Because lookups go by name, a change made
 * elsewhere is not seen by the plain getters, and a rename made elsewhere makes the next lookup
 * fail.
 */
#include "drafting/layerinfo.h"

#include "drafting/entcreate.h"

#include "commonkit/cadcolor.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"

#include <cwchar>

// The snapshot is reset before GetState because that method raises flags but does not clear them.
// Without create, a missing layer leaves an object whose ReadyOK is false.
layerInfo::layerInfo(const wchar_t* name, bool create) {
    m_layer = layerStruct();
    GetState(name, m_layer);
    if (!m_layer.exists && create) CreateLayer(name, m_layer);
}

layerInfo::layerInfo(const layerInfo& other) = default;
layerInfo& layerInfo::operator=(const layerInfo& other) = default;
layerInfo::~layerInfo() = default;

// Tests the snapshot only; the layer may have been erased from the drawing since it was taken.
bool layerInfo::ReadyOK() const {
    return !m_layer.name.IsEmpty() && m_layer.exists;
}

// On success the record is returned open in the given mode and the caller must close it. Test the
// pointer, not the status, which keeps its earlier value when there is no current drawing.
AcDbLayerTableRecord* layerInfo::GetLayerTableRecordPtr(const wchar_t* name, AcDb::OpenMode mode,
                                                        Acad::ErrorStatus& status) {
    AcDbDatabase* db = KV::GetCurDWGPtr();
    if (db == nullptr) return nullptr;
    if (name == nullptr || *name == 0) {
        status = Acad::eKeyNotFound;
        return nullptr;
    }
    AcDbLayerTable* table = nullptr;
    status = db->getLayerTable(table, AcDb::kForRead);
    if (status != Acad::eOk) return nullptr;
    AcDbLayerTableRecord* rec = nullptr;
    // The last argument refuses erased records, so an erased layer counts as missing.
    status = table->getAt(name, rec, mode, false);
    table->close();
    return status == Acad::eOk ? rec : nullptr;
}

void layerInfo::GetState(const wchar_t* name, layerStruct& record) {
    record.exists = false;
    record.name = name ? name : L"";
    AcDbLayerTableRecord* rec = GetLayerTableRecordPtr(name, AcDb::kForRead, record.status);
    if (rec == nullptr) return;
    record.exists = true;
    // The flags are only ever raised here, so record must come in with them clear.
    if (rec->isFrozen()) record.frozen = true;
    if (rec->isLocked()) record.locked = true;
    if (rec->isOff()) record.off = true;
    record.color = rec->color();
    // The linetype's id is taken while the layer is open and outlives the close, so the two
    // records are not held open together.
    AcDbObjectId ltId = rec->linetypeObjectId();
    rec->close();
    AcDbLinetypeTableRecord* lt = nullptr;
    // From here the status speaks of the linetype. If it cannot be opened the layer still counts
    // as existing, with its flags and colour filled in.
    record.status = acdbOpenObject(lt, ltId, AcDb::kForRead);
    if (record.status != Acad::eOk) return;
    const wchar_t* ltName = nullptr;
    record.status = lt->getName(ltName);
    record.lineTypeName = record.status == Acad::eOk && ltName ? ltName : L"";
    lt->close();
}

bool layerInfo::CreateLayer(const wchar_t* name, layerStruct& record) {
    // Looks again rather than trusting the caller's copy, so calling this for a layer that is
    // already there succeeds and changes nothing in the drawing.
    GetState(name, record);
    if (record.exists) return true;
    AcDbDatabase* db = KV::GetCurDWGPtr();
    if (name == nullptr || *name == 0 || db == nullptr) return false;
    AcDbLayerTable* table = nullptr;
    record.status = db->getLayerTable(table, AcDb::kForWrite);
    if (record.status != Acad::eOk) return false;
    auto* rec = new AcDbLayerTableRecord;
    record.status = rec->setName(name);
    if (record.status == Acad::eOk) record.status = table->add(rec);
    table->close();
    if (record.status != Acad::eOk) {
        // A record that was not added still belongs to this method, so it is deleted; an added one
        // belongs to the database and is only closed.
        delete rec;
        return false;
    }
    rec->close();
    // Reads the new layer back, so the snapshot holds the colour and linetype the host gave it.
    GetState(name, record);
    return record.exists;
}

bool layerInfo::IsExist() const {
    return m_layer.exists;
}
bool layerInfo::IsFrozen() const {
    return m_layer.frozen;
}
bool layerInfo::IsLocked() const {
    return m_layer.locked;
}
bool layerInfo::IsOff() const {
    return m_layer.off;
}
// Without a layer the stored colour was never read from the drawing, so the answer is false rather
// than a guess.
bool layerInfo::IsColorByBlock() const {
    return ReadyOK() && m_layer.color.isByBlock();
}
bool layerInfo::IsColorByLayer() const {
    return ReadyOK() && m_layer.color.isByLayer();
}
CString layerInfo::Name() const {
    return m_layer.name;
}
CString layerInfo::GetLineTypeName() const {
    return m_layer.lineTypeName;
}
Acad::ErrorStatus layerInfo::GetErrorStatus() const {
    return m_layer.status;
}

// Each lookup overwrites the stored status, and the caller must close the returned record.
AcDbLayerTableRecord* layerInfo::GetRecordPtr(AcDb::OpenMode mode) {
    return GetLayerTableRecordPtr(m_layer.name, mode, m_layer.status);
}

bool layerInfo::SetIsLocked(bool locked) {
    if (!ReadyOK()) return false;
    AcDbLayerTableRecord* rec = GetRecordPtr(AcDb::kForWrite);
    if (rec == nullptr) return false;
    rec->setIsLocked(locked);
    rec->close();
    // The snapshot changes only after the record has been written, so a failed open leaves it as
    // it was.
    m_layer.locked = locked;
    return true;
}

bool layerInfo::SetIsFrozen(bool frozen) {
    if (!ReadyOK()) return false;
    AcDbLayerTableRecord* rec = GetRecordPtr(AcDb::kForWrite);
    if (rec == nullptr) return false;
    // Unlike the lock and off setters, this one can be refused by the host; the reason is kept for
    // GetErrorStatus and the stored flag stays unchanged.
    Acad::ErrorStatus es = rec->setIsFrozen(frozen);
    rec->close();
    if (es != Acad::eOk) {
        m_layer.status = es;
        return false;
    }
    m_layer.frozen = frozen;
    return true;
}

bool layerInfo::SetIsOff(bool off) {
    if (!ReadyOK()) return false;
    AcDbLayerTableRecord* rec = GetRecordPtr(AcDb::kForWrite);
    if (rec == nullptr) return false;
    rec->setIsOff(off);
    rec->close();
    m_layer.off = off;
    return true;
}

namespace {
// The id of the named linetype, loaded from the host's standard linetypes
// when the drawing lacks it; null when it is neither.
AcDbObjectId LinetypeId(AcDbDatabase* db, const wchar_t* name, Acad::ErrorStatus& status) {
    AcDbLinetypeTable* table = nullptr;
    status = db->getLinetypeTable(table, AcDb::kForRead);
    if (status != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(name, id) == Acad::eOk) {
        table->close();
        return id;
    }
    const AcDbLinetypeDefinition* def = nullptr;
    // The whole catalogue is walked without a break, so the last entry matching the name, ignoring
    // case, is used.
    for (int i = 0; i < acdbLinetypeCatalogueSize(); ++i)
        if (CString(acdbLinetypeCatalogue()[i].name).CompareNoCase(name) == 0)
            def = &acdbLinetypeCatalogue()[i];
    if (def == nullptr) {
        table->close();
        status = Acad::eKeyNotFound;
        return AcDbObjectId::kNull;
    }
    // The table was opened for read, which is enough for a linetype already present; write access
    // is asked for only when one must be added.
    status = table->upgradeOpen();
    if (status != Acad::eOk) {
        table->close();
        return AcDbObjectId::kNull;
    }
    auto* rec = new AcDbLinetypeTableRecord;
    rec->setName(def->name);
    rec->setComments(def->description);
    rec->setNumDashes(def->numDashes);
    double length = 0;
    for (int i = 0; i < def->numDashes; ++i) {
        rec->setDashLengthAt(i, def->dashes[i]);
        // Gaps are stored as negative lengths and dots as zero, so the pattern length is the sum
        // of absolute values: 0.5, -0.25, 0, -0.25 gives 1.0.
        length += def->dashes[i] < 0 ? -def->dashes[i] : def->dashes[i];
    }
    rec->setPatternLength(length);
    status = table->add(id, rec);
    table->close();
    if (status != Acad::eOk) {
        delete rec;
        return AcDbObjectId::kNull;
    }
    rec->close();
    return id;
}
} // namespace

bool layerInfo::SetLineTypeName(const wchar_t* name) {
    if (!ReadyOK() || name == nullptr || *name == 0) return false;
    AcDbDatabase* db = KV::GetCurDWGPtr();
    if (db == nullptr) return false;
    // Resolved before the layer is opened for write. The linetype may be added to the drawing here
    // and stays there even if the layer then cannot be changed.
    AcDbObjectId ltId = LinetypeId(db, name, m_layer.status);
    if (ltId.isNull()) return false;
    AcDbLayerTableRecord* rec = GetRecordPtr(AcDb::kForWrite);
    if (rec == nullptr) return false;
    m_layer.status = rec->setLinetypeObjectId(ltId);
    rec->close();
    if (m_layer.status != Acad::eOk) return false;
    m_layer.lineTypeName = name;
    return true;
}

int layerInfo::GetColorIndex() {
    if (!ReadyOK()) return -1;
    AcDbLayerTableRecord* rec = GetRecordPtr(AcDb::kForRead);
    if (rec == nullptr) return -1;
    // Reads the drawing again, unlike the other getters, and so also refreshes the colour that
    // IsColorByLayer and IsColorByBlock use.
    m_layer.color = rec->color();
    rec->close();
    // The cast keeps a real index from being negative, which leaves -1 to mean that no layer could
    // be read.
    return static_cast<unsigned short>(m_layer.color.colorIndex());
}

bool layerInfo::SetColorIndex(int index) {
    if (!ReadyOK()) return false;
    // One unsigned comparison covers both ends: -1 turns into a huge value and is refused, while 0
    // (by block) to 256 (by layer) pass.
    if (static_cast<unsigned>(index) > 256u) return false;
    m_layer.status = m_layer.color.setColorIndex(static_cast<Adesk::UInt16>(index));
    if (m_layer.status != Acad::eOk) return false;
    if (AcDbLayerTableRecord* rec = GetRecordPtr(AcDb::kForWrite)) {
        rec->setColor(m_layer.color);
        rec->close();
    }
    return true;
}

int layerInfo::SetColor(unsigned long rgb) {
    if (!ReadyOK()) return 0;
    // The value is taken as a COLORREF, with red in the lowest byte, so pure red is 0x0000FF. An
    // exact palette match is tried first; -1 means none, and the nearest index is used.
    int index = KV::IsStandardCADColor(static_cast<COLORREF>(rgb));
    if (index == -1) index = KV::GetCADColorIndexNearest(static_cast<COLORREF>(rgb));
    SetColorIndex(index);
    return index;
}

bool layerInfo::Rename(const wchar_t* newName) {
    if (!ReadyOK() || newName == nullptr || *newName == 0) return false;
    // The record is still found under the old name; the stored name changes only once the host
    // accepts the new one, so later lookups keep working after a refusal.
    AcDbLayerTableRecord* rec = GetRecordPtr(AcDb::kForWrite);
    if (rec == nullptr) return false;
    m_layer.status = rec->setName(newName);
    rec->close();
    if (m_layer.status != Acad::eOk) return false;
    m_layer.name = newName;
    return true;
}

bool layerInfo::Erase(bool eraseEntities) {
    if (!ReadyOK()) return false;
    SetIsOff(false);
    SetIsFrozen(false);
    // Entities go before the layer, and a failure here leaves the layer itself in place, though
    // already switched on and thawed where that succeeded.
    if (eraseEntities && !DeleteAllEntity(m_layer.name)) return false;
    AcDbLayerTableRecord* rec = GetRecordPtr(AcDb::kForWrite);
    if (rec == nullptr) return false;
    m_layer.status = rec->erase();
    rec->close();
    return m_layer.status == Acad::eOk;
}

bool layerInfo::SetCurLayer() {
    if (!ReadyOK()) return false;
    // The layer is made ready before the command, since the host will not make a frozen layer
    // current.
    SetIsOff(false);
    SetIsFrozen(false);
    SetIsLocked(false);
    // The arguments are pairs of type and value closed by 0. GetString passes a plain character
    // pointer, which is what RTSTR stands for in a variadic call.
    return acedCommand(RTSTR, L"layer", RTSTR, L"s", RTSTR, m_layer.name.GetString(), RTSTR, L"", 0) ==
           RTNORM;
}

// The name is matched as a wildcard pattern: "WALL*" takes entities on WALL-1 and WALL-2 but not
// on DOOR. Only model space is walked, so paper space and other block definitions are untouched.
bool layerInfo::DeleteAllEntity(const wchar_t* pattern) {
    AcDbDatabase* db = KV::GetCurDWGPtr();
    if (db == nullptr || pattern == nullptr || *pattern == 0) return false;
    AcDbBlockTable* blocks = nullptr;
    if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return false;
    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = blocks->getAt(L"*Model_Space", model, AcDb::kForWrite);
    // The block table can be closed as soon as the model space record is open, since the record
    // stays open by itself.
    blocks->close();
    if (es != Acad::eOk) return false;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (model->newIterator(it) != Acad::eOk || it == nullptr) {
        model->close();
        return false;
    }
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        // An entity that will not open for write is skipped, so true means the walk was finished,
        // not that every match was erased.
        if (it->getEntity(ent, AcDb::kForWrite) != Acad::eOk) continue;
        AcString layer = ent->layer();
        if (acutWcMatch(layer.kwszPtr(), pattern) == RTNORM) ent->erase();
        ent->close();
    }
    delete it;
    model->close();
    return true;
}
