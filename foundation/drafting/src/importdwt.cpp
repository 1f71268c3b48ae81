/*
 * Copies named dimension styles, text styles, linetypes, layers and blocks from a template
 * drawing, read into a database of its own, into a target database. A template has to be loaded
 * and a target set before an import, or it ends with eInvalidInput. Single imports find the
 * template record by name, ignoring case, then either clone the whole record into the target's
 * matching table or, for blocks, build a new block and clone the entities into it. Importing all
 * of a kind gathers the template's names first and sends each one that is not fixed through the
 * single import. Removal works on whichever database the caller passes.
 */
#include "drafting/importdwt.h"

#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <vector>

namespace {

using Kind = CImportDWT::Kind;

// The table of the kind, opened in the mode.
Acad::ErrorStatus OpenTable(AcDbDatabase* db, Kind kind, AcDb::OpenMode mode, AcDbSymbolTable*& table) {
    // Both outputs start as failures, so a kind outside the switch gives a null table and
    // eInvalidInput.
    table = nullptr;
    Acad::ErrorStatus es = Acad::eInvalidInput;
    switch (kind) {
    case Kind::DimStyle: {
        // The getter takes its own table type by reference, so a pointer of the base type cannot
        // be passed. Each case opens into a typed local and then widens it.
        AcDbDimStyleTable* t = nullptr;
        es = db->getDimStyleTable(t, mode);
        table = t;
        break;
    }
    case Kind::TextStyle: {
        AcDbTextStyleTable* t = nullptr;
        es = db->getTextStyleTable(t, mode);
        table = t;
        break;
    }
    case Kind::Linetype: {
        AcDbLinetypeTable* t = nullptr;
        es = db->getLinetypeTable(t, mode);
        table = t;
        break;
    }
    case Kind::Layer: {
        AcDbLayerTable* t = nullptr;
        es = db->getLayerTable(t, mode);
        table = t;
        break;
    }
    case Kind::Block: {
        AcDbBlockTable* t = nullptr;
        es = db->getBlockTable(t, mode);
        table = t;
        break;
    }
    }
    // Callers may rely on a null table whenever the status is not eOk; on eOk they own the open
    // table and must close it.
    if (es != Acad::eOk) table = nullptr;
    return es;
}

// The record has to be open, since getName hands back a pointer to the record's own text. A record
// whose name cannot be read matches nothing.
bool SameName(const AcDbSymbolTableRecord* record, const CString& name) {
    const wchar_t* own = nullptr;
    return record->getName(own) == Acad::eOk && own && name.CompareNoCase(own) == 0;
}

// Finds the record named `name` (ignoring case) in the table of the kind
// and leaves it open for read; eOk with the record, else 3.
Acad::ErrorStatus FindRecord(AcDbDatabase* db, Kind kind, const CString& name,
                             AcDbSymbolTableRecord*& found) {
    found = nullptr;
    AcDbSymbolTable* table = nullptr;
    if (OpenTable(db, kind, AcDb::kForRead, table) != Acad::eOk) return Acad::eInvalidInput;
    AcDbSymbolTableIterator* it = nullptr;
    // The first true starts at the beginning and the second skips erased records; step takes the
    // same pair to move forward past erased ones.
    if (table->newIterator(it, true, true) != Acad::eOk) {
        table->close();
        return Acad::eInvalidInput;
    }
    for (; !it->done(); it->step(true, true)) {
        AcDbSymbolTableRecord* record = nullptr;
        // A record that cannot be opened for read is passed over, so one such record does not end
        // the search. The loop's step still runs on continue.
        if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
        if (SameName(record, name)) {
            // The break leaves before the close below, which is how the match stays open. Whoever
            // called must close it.
            found = record;
            break;
        }
        record->close();
    }
    // The iterator belongs to this function and is freed while its table is still open. Closing
    // the table does not close the found record, which is a separate object.
    delete it;
    table->close();
    return found ? Acad::eOk : Acad::eInvalidInput;
}

// The names of the table's records (erased ones skipped).
std::vector<CString> RecordNames(AcDbDatabase* db, Kind kind) {
    // The names are copied into CString values, so they outlive the records and the table. An
    // empty result can mean an empty table or one that failed to open.
    std::vector<CString> names;
    AcDbSymbolTable* table = nullptr;
    if (OpenTable(db, kind, AcDb::kForRead, table) != Acad::eOk) return names;
    AcDbSymbolTableIterator* it = nullptr;
    if (table->newIterator(it, true, true) == Acad::eOk) {
        for (; !it->done(); it->step(true, true)) {
            AcDbSymbolTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
            const wchar_t* name = nullptr;
            if (record->getName(name) == Acad::eOk && name) names.emplace_back(name);
            record->close();
        }
        delete it;
    }
    table->close();
    return names;
}

// The fixed definitions that an import of all of a kind passes over
// (compared with case).
bool IsFixed(Kind kind, const CString& name) {
    switch (kind) {
    case Kind::DimStyle:
        return name == L"ISO-25";
    case Kind::TextStyle:
        return name == L"Standard";
    case Kind::Linetype:
        return name == L"ByBlock" || name == L"ByLayer" || name == L"Continuous";
    case Kind::Layer:
        return name == L"0";
    case Kind::Block:
        // Find gives the zero-based position, so the text must come after at least one character.
        // "*Model_Space" gives 1 and is passed over, as is "*Paper_Space0"; a block called
        // "Model_Space" gives 0 and is imported.
        return name.Find(L"Model_Space") > 0 || name.Find(L"Paper_Space") > 0;
    }
    return false;
}

// The table's id serves as the new owner when records are cloned. A kind outside the switch gives
// a null id.
AcDbObjectId TableId(AcDbDatabase* db, Kind kind) {
    switch (kind) {
    case Kind::DimStyle:
        return db->dimStyleTableId();
    case Kind::TextStyle:
        return db->textStyleTableId();
    case Kind::Linetype:
        return db->linetypeTableId();
    case Kind::Layer:
        return db->layerTableId();
    case Kind::Block:
        return db->blockTableId();
    }
    return AcDbObjectId();
}

} // namespace

// The target starts as the host's working database at the time of construction; a later change of
// working database does not move it.
CImportDWT::CImportDWT() : m_target(acdbHostApplicationServices()->workingDatabase()) {}

// Delegates first, so the target is set before the file is read. The result of the read is dropped
// here; call SetDWTFileName directly to learn it.
CImportDWT::CImportDWT(const wchar_t* file) : CImportDWT() {
    SetDWTFileName(file);
}

CImportDWT::~CImportDWT() = default;

int CImportDWT::SetDWTFileName(const wchar_t* file) {
    // readDwgFile needs a database built without the default drawing, hence false; true keeps it
    // apart from any document. The assignment also lets go of the previous template, even when the
    // new file then fails to load.
    m_template = std::make_shared<AcDbDatabase>(false, true);
    if (file == nullptr || *file == 0) return 0;
    return m_template->readDwgFile(file) == Acad::eOk ? 1 : 0;
}

// Only the pointer is stored, so the database must outlive the imports that use it. Passing null
// makes later imports return eInvalidInput.
void CImportDWT::SetResultDataBase(AcDbDatabase*& db) {
    m_target = db;
}

// ---- removing -----------------------------------------------------------------

Acad::ErrorStatus CImportDWT::Remove(Kind kind, const CString& name, AcDbDatabase* db) {
    if (db == nullptr) return Acad::eInvalidInput;
    AcDbSymbolTable* table = nullptr;
    Acad::ErrorStatus es = OpenTable(db, kind, AcDb::kForRead, table);
    if (es != Acad::eOk) return es;
    AcDbSymbolTableIterator* it = nullptr;
    es = table->newIterator(it, true, true);
    if (es != Acad::eOk) {
        table->close();
        return es;
    }
    for (; !it->done(); it->step(true, true)) {
        AcDbSymbolTableRecord* record = nullptr;
        // Opened for write because erase needs it, which also means every record visited before
        // the match is briefly open for write. One that is in use elsewhere is skipped.
        es = it->getRecord(record, AcDb::kForWrite);
        if (es != Acad::eOk) continue;
        const wchar_t* own = nullptr;
        es = record->getName(own);
        if (es == Acad::eOk && own && name.CompareNoCase(own) == 0) {
            // The erase status becomes the result, so a refusal by the host reaches the caller.
            // The record is closed either way.
            es = record->erase();
            record->close();
            break;
        }
        record->close();
    }
    delete it;
    table->close();
    return es;
}

// This and the other Remove wrappers only fix the kind. They act on the database given, not on the
// import target, and a null one returns eInvalidInput.
Acad::ErrorStatus CImportDWT::RemoveDimStyle(CString name, AcDbDatabase* db) {
    return Remove(Kind::DimStyle, name, db);
}
Acad::ErrorStatus CImportDWT::RemoveTextStyle(CString name, AcDbDatabase* db) {
    return Remove(Kind::TextStyle, name, db);
}
Acad::ErrorStatus CImportDWT::RemoveLinetype(CString name, AcDbDatabase* db) {
    return Remove(Kind::Linetype, name, db);
}
Acad::ErrorStatus CImportDWT::RemoveLayer(CString name, AcDbDatabase* db) {
    return Remove(Kind::Layer, name, db);
}
Acad::ErrorStatus CImportDWT::RemoveBlock(CString name, AcDbDatabase* db) {
    return Remove(Kind::Block, name, db);
}

// ---- importing one ------------------------------------------------------------

// A symbol table record: a target that already holds the name answers the
// host's duplicate-name status; otherwise the record is copied with what it
// refers to (a linetype of a layer, a text style of a dimension style),
// records of the same name already in the target being used as they are.
Acad::ErrorStatus CImportDWT::ImportRecord(Kind kind, const CString& name, AcDbObjectId& newId,
                                           int removeFirst) {
    newId.setNull();
    if (!m_template || m_target == nullptr) return Acad::eInvalidInput;
    // The result is not checked: a target that never held the name is an ordinary case, and a
    // record that stayed is met again by the name test below.
    if (removeFirst != 0) Remove(kind, name, m_target);

    AcDbSymbolTableRecord* source = nullptr;
    if (FindRecord(m_template.get(), kind, name, source) != Acad::eOk) return Acad::eInvalidInput;
    AcDbObjectId sourceId = source->objectId();
    const wchar_t* sourceName = nullptr;
    source->getName(sourceName);
    // The template's spelling is kept from here on. Asking for "walls" when the template holds
    // "Walls" tests the target for "Walls" and creates a layer of that spelling.
    CString recordName = sourceName ? sourceName : L"";

    AcDbSymbolTable* table = nullptr;
    Acad::ErrorStatus added = OpenTable(m_target, kind, AcDb::kForRead, table);
    if (added == Acad::eOk) {
        // This test has to come before the clone. kDrcIgnore quietly keeps an existing record, so
        // a duplicate would otherwise look like a successful import.
        if (table->has(recordName)) added = Acad::eDuplicateRecordName;
        // Closed before cloning, because the clone must open this same table for write.
        table->close();
    }
    if (added == Acad::eOk) {
        AcDbIdMapping map;
        AcDbObjectIdArray ids;
        ids.append(sourceId);
        // Cloning across databases makes the table the owner of the copy and records each source
        // id with its new id in map.
        Acad::ErrorStatus cloned =
            m_target->wblockCloneObjects(ids, TableId(m_target, kind), map, AcDb::kDrcIgnore);
        // Only the key is filled in; compute looks it up and supplies the id of the copy. A
        // missing or null answer counts as a failure even though the clone reported eOk.
        AcDbIdPair pair(sourceId, AcDbObjectId(), false);
        if (cloned != Acad::eOk) {
            acutPrintf(L"\ndeepClone error:%d", static_cast<int>(cloned));
            // The clone's own status goes only to the command line; the caller sees eInvalidInput.
            added = Acad::eInvalidInput;
        } else if (!map.compute(pair) || pair.value().isNull()) {
            added = Acad::eInvalidInput;
        } else {
            newId = pair.value();
        }
    }
    source->close();
    if (kind == Kind::TextStyle) acutPrintf(L"\nImport TextStyle OK%d", static_cast<int>(added));
    return added;
}

// A block: a new block of the name as the caller spelled it, filled with
// copies of the template block's entities (definitions they use that the
// target already has keep the target's version). Only the name and the
// entities are copied.
Acad::ErrorStatus CImportDWT::ImportBlockRecord(const CString& name, AcDbObjectId& newId, int removeFirst) {
    newId.setNull();
    if (!m_template || m_target == nullptr) return Acad::eInvalidInput;
    if (removeFirst != 0) Remove(Kind::Block, name, m_target);

    AcDbSymbolTableRecord* found = nullptr;
    if (FindRecord(m_template.get(), Kind::Block, name, found) != Acad::eOk) return Acad::eInvalidInput;
    // The cast yields the same object under another type, so closing source later also closes
    // found, and it must be closed just once.
    auto* source = AcDbBlockTableRecord::cast(found);
    if (source == nullptr) {
        found->close();
        return Acad::eInvalidInput;
    }

    AcDbBlockTable* blocks = nullptr;
    Acad::ErrorStatus es = m_target->getBlockTable(blocks, AcDb::kForWrite);
    if (es != Acad::eOk) {
        source->close();
        return es;
    }
    auto* block = new AcDbBlockTableRecord();
    // The caller's spelling is used, unlike in ImportRecord: asking for "door" when the template
    // holds "Door" creates "door".
    es = block->setName(name);
    AcDbObjectId blockId;
    if (es == Acad::eOk) es = blocks->add(blockId, block);
    if (es != Acad::eOk) {
        // Until add succeeds the database does not own the block, so it is deleted here. After
        // that it must be closed and never deleted.
        delete block;
        source->close();
        blocks->close();
        return es;
    }

    AcDbObjectIdArray entities;
    AcDbBlockTableRecordIterator* it = nullptr;
    es = source->newIterator(it, true, true);
    if (es == Acad::eOk) {
        for (; !it->done(); it->step(true, true)) {
            AcDbObjectId id;
            AcDbEntity* entity = nullptr;
            // A failure here ends the walk and stays in es, so a partly readable block is not
            // copied in part: the clone below is not reached.
            if ((es = it->getEntityId(id)) != Acad::eOk) break;
            // The entity is opened only to prove that it can be read; the clone works from the id.
            if ((es = acdbOpenObject(entity, id, AcDb::kForRead)) != Acad::eOk) break;
            entities.append(id);
            entity->close();
        }
        delete it;
    }
    // Set before the entities are copied, so a failure from here on returns an error together with
    // a valid id: the new block exists in the target, without its full contents.
    newId = blockId;
    // The new block and the table are closed first because the clone opens the block for write to
    // append the copies.
    block->close();
    source->close();
    blocks->close();
    if (es != Acad::eOk) return es;
    // A template block without entities is a success and leaves an empty block of that name.
    if (entities.isEmpty()) return Acad::eOk;
    AcDbIdMapping map;
    return m_target->wblockCloneObjects(entities, blockId, map, AcDb::kDrcIgnore);
}

// Picks the route when the kind is known only at run time, as in ImportAll.
Acad::ErrorStatus CImportDWT::Import(Kind kind, const CString& name, AcDbObjectId& newId, int removeFirst) {
    return kind == Kind::Block ? ImportBlockRecord(name, newId, removeFirst)
                               : ImportRecord(kind, name, newId, removeFirst);
}

// The single-import wrappers fix the kind and, for blocks, the route. A nonzero removeFirst erases
// the target's record of that name before copying.
Acad::ErrorStatus CImportDWT::ImportDimStyle(CString name, AcDbObjectId& newId, int removeFirst) {
    return ImportRecord(Kind::DimStyle, name, newId, removeFirst);
}
Acad::ErrorStatus CImportDWT::ImportTextStyle(CString name, AcDbObjectId& newId, int removeFirst) {
    return ImportRecord(Kind::TextStyle, name, newId, removeFirst);
}
Acad::ErrorStatus CImportDWT::ImportLinetype(CString name, AcDbObjectId& newId, int removeFirst) {
    return ImportRecord(Kind::Linetype, name, newId, removeFirst);
}
Acad::ErrorStatus CImportDWT::ImportLayer(CString name, AcDbObjectId& newId, int removeFirst) {
    return ImportRecord(Kind::Layer, name, newId, removeFirst);
}
Acad::ErrorStatus CImportDWT::ImportBlock(CString name, AcDbObjectId& newId, int removeFirst) {
    return ImportBlockRecord(name, newId, removeFirst);
}

// ---- importing all of a kind ------------------------------------------------

Acad::ErrorStatus CImportDWT::ImportAll(Kind kind, AcDbObjectIdArray& newIds, int removeFirst) {
    if (!m_template || m_target == nullptr) return Acad::eInvalidInput;
    Acad::ErrorStatus last = Acad::eOk;
    // The names are a finished list, so no template table is open while the imports run.
    for (const CString& name : RecordNames(m_template.get(), kind)) {
        if (IsFixed(kind, name)) continue;
        AcDbObjectId id;
        // One failure does not stop the rest. The returned status is that of the last name tried,
        // or eOk when none was; earlier failures show in the printed lines and in the ids left out
        // of newIds.
        last = Import(kind, name, id, removeFirst);
        if (last != Acad::eOk)
            acutPrintf(L"\nImport %s error:%d", name.GetString(), static_cast<int>(last));
        else
            newIds.append(id);
    }
    return last;
}

// These wrappers fix the kind; newIds is added to, not cleared, so one array can gather several
// kinds.
Acad::ErrorStatus CImportDWT::ImportDimStyleAll(AcDbObjectIdArray& newIds, int removeFirst) {
    return ImportAll(Kind::DimStyle, newIds, removeFirst);
}
Acad::ErrorStatus CImportDWT::ImportTextStyleAll(AcDbObjectIdArray& newIds, int removeFirst) {
    return ImportAll(Kind::TextStyle, newIds, removeFirst);
}
Acad::ErrorStatus CImportDWT::ImportLinetypeAll(AcDbObjectIdArray& newIds, int removeFirst) {
    return ImportAll(Kind::Linetype, newIds, removeFirst);
}
Acad::ErrorStatus CImportDWT::ImportLayerAll(AcDbObjectIdArray& newIds, int removeFirst) {
    return ImportAll(Kind::Layer, newIds, removeFirst);
}
Acad::ErrorStatus CImportDWT::ImportBlockAll(AcDbObjectIdArray& newIds, int removeFirst) {
    return ImportAll(Kind::Block, newIds, removeFirst);
}
