// The rows of the schedules in the dictionary "VORL_TBL" of a drawing's
// named objects: one data object per schedule, keyed by its data id.
#include "schedules/pages/tablepage.h"

#include "db/dbdict.h"
#include "db/dbmain.h"

namespace {

// Keeps one data object per schedule in a named dictionary of the drawing, so that pages with the
// same key share its rows. The three record methods resolve the database first, open the
// dictionary through one common helper and then work on the entry by its id. Storing may create
// the dictionary and the entry, while reading and erasing never do. Each object opened here is
// closed on every path that follows, since an object left open blocks later opens for write.
constexpr const wchar_t* kScheduleDictionary = L"VORL_TBL";

AcDbDatabase* ScheduleRecordsDatabase(AcDbDatabase* db) {
    return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

// "VORL_TBL" opened in the mode; with `create` made when missing.
Acad::ErrorStatus OpenScheduleDictionary(AcDbDatabase* db, AcDb::OpenMode mode, bool create,
                                         AcDbDictionary*& dictionary) {
    // Cleared first, so a caller never holds a stale pointer after a failure. On eOk the caller
    // owns the open dictionary and has to close it.
    dictionary = nullptr;
    if (db == nullptr) return Acad::eNoDatabase;
    AcDbDictionary* named = nullptr;
    // Adding an entry needs the parent open for write, so `create` decides this mode independently
    // of `mode`, which applies to the schedule dictionary itself.
    if (Acad::ErrorStatus es = db->getNamedObjectsDictionary(named, create ? AcDb::kForWrite : AcDb::kForRead);
        es != Acad::eOk)
        return es;
    AcDbObject* entry = nullptr;
    Acad::ErrorStatus es = named->getAt(kScheduleDictionary, entry, mode);
    if (es == Acad::eOk) {
        dictionary = AcDbDictionary::cast(entry);
        if (dictionary == nullptr) {
            // The entry was opened by getAt even though it is no dictionary, so it is closed here
            // before the error goes back.
            entry->close();
            es = Acad::eWrongObjectType;
        }
    } else if (es == Acad::eKeyNotFound && create) {
        auto* made = new AcDbDictionary;
        AcDbObjectId id;
        es = named->setAt(kScheduleDictionary, made, id);
        // After a successful setAt the database owns the new dictionary, which stays open for the
        // caller. After a failed one it is still an ordinary heap object and is deleted.
        if (es == Acad::eOk) dictionary = made;
        else delete made;
    }
    named->close();
    return es;
}

} // namespace

Acad::ErrorStatus CBaseTableEntity::UpdateRcd(const wchar_t* key, const CTblDataObject* data, AcDbDatabase* db) {
    if (data == nullptr || key == nullptr) return Acad::eNullObjectPointer;
    AcDbDictionary* dictionary = nullptr;
    if (Acad::ErrorStatus es =
            OpenScheduleDictionary(ScheduleRecordsDatabase(db), AcDb::kForWrite, true, dictionary);
        es != Acad::eOk)
        return es;
    AcDbObjectId entryId;
    // This getAt gives only the id and opens nothing. A first store adds what CreateNew returns,
    // so the first writer fixes the entry's class.
    if (dictionary->getAt(key, entryId) != Acad::eOk) {
        CTblDataObject* made = data->CreateNew();
        if (made == nullptr) {
            dictionary->close();
            return Acad::eNullObjectPointer;
        }
        Acad::ErrorStatus es = dictionary->setAt(key, made, entryId);
        dictionary->close();
        if (es != Acad::eOk) {
            delete made;
            return es;
        }
        made->close();
        return Acad::eOk;
    }
    dictionary->close();
    CTblDataObject* entry = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(entry, entryId, AcDb::kForWrite); es != Acad::eOk) return es;
    // An existing entry is overwritten in place and keeps its id. CopyData may refuse data of
    // another class, which becomes eWrongObjectType.
    const bool copied = entry->CopyData(data);
    entry->close();
    return copied ? Acad::eOk : Acad::eWrongObjectType;
}

Acad::ErrorStatus CBaseTableEntity::GetFormRcd(const wchar_t* key, CTblDataObject* out, AcDbDatabase* db) {
    if (out == nullptr || key == nullptr) return Acad::eNullObjectPointer;
    AcDbDictionary* dictionary = nullptr;
    if (Acad::ErrorStatus es = OpenScheduleDictionary(ScheduleRecordsDatabase(db), AcDb::kForRead, false, dictionary);
        es != Acad::eOk)
        return es;
    AcDbObjectId entryId;
    const Acad::ErrorStatus found = dictionary->getAt(key, entryId);
    dictionary->close();
    // Whatever the lookup's failure was, callers see eKeyNotFound.
    if (found != Acad::eOk) return Acad::eKeyNotFound;
    CTblDataObject* entry = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(entry, entryId, AcDb::kForRead); es != Acad::eOk) return es;
    const bool copied = out->CopyData(entry);
    entry->close();
    return copied ? Acad::eOk : Acad::eWrongObjectType;
}

Acad::ErrorStatus CBaseTableEntity::EraseRcd(const wchar_t* key, AcDbDatabase* db) {
    if (key == nullptr) return Acad::eNullObjectPointer;
    AcDbDictionary* dictionary = nullptr;
    if (Acad::ErrorStatus es = OpenScheduleDictionary(ScheduleRecordsDatabase(db), AcDb::kForRead, false, dictionary);
        es != Acad::eOk)
        return es;
    // Opened for read and upgraded only now, because remove changes the dictionary.
    if (dictionary->upgradeOpen() == Acad::eOk) {
        AcDbObjectId removed;
        if (dictionary->remove(key, removed) == Acad::eOk) {
            AcDbObject* entry = nullptr;
            if (acdbOpenObject(entry, removed, AcDb::kForWrite) == Acad::eOk) {
                // Removing the key only detaches the object from the dictionary, so the object
                // itself is erased as well.
                entry->erase();
                entry->close();
            }
        }
    }
    dictionary->close();
    return Acad::eOk;
}
