// The framework object root.
#include "dbframe/dbobject.h"

#include "classtable.h"
#include "filedversion.h"

#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "dbframe/dbutil.h"

namespace Tarvel {

// Gives framework objects a version number behind their base data and keeps one variables object
// per class in a drawing. That object sits two dictionaries deep: the framework dictionary holds
// an entry under the DXF name of CDbVars, itself a dictionary, whose entries are keyed by the DXF
// name of each variables class. GetVarsId walks this path and creates missing steps on request;
// OpenVars builds on it.
const wchar_t* const kFrameworkDictionaryName = L"KV_DICTIONARY";

DBFRAME_DEFINE_DB_CLASS(CDbObject, AcDbObject, L"KV_OBJECT", kObjectProxyFlags)

Acad::ErrorStatus CDbObject::subClose() {
    return AcDbObject::subClose();
}

Acad::ErrorStatus CDbObject::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus CDbObject::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    return ReadVersion(filer, kCurrentVersionNumber, version);
}

// Unlike the DWG form, no version number is written here, and dxfInFields accordingly expects
// none.
Acad::ErrorStatus CDbObject::dxfOutFields(AcDbDxfFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CDbObject::dxfInFields(AcDbDxfFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
    return filer->filerStatus();
}

AcDbObjectId GetDictionaryId(AcDbDatabase* db) {
    return getNamedDictionaryId(kFrameworkDictionaryName, true, db);
}

// ---------------------------------------------------------------------------
// Drawing variables objects

DBFRAME_DEFINE_DB_CLASS(CDbVars, CDbObject, L"KV_VARS", kObjectProxyFlags)

Acad::ErrorStatus CDbVars::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
    // The second version number in the stream, after the one CDbObject wrote; dwgInFields must
    // read both in that order.
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus CDbVars::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CDbObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    return ReadVersion(filer, kCurrentVersionNumber, version);
}

namespace {
// The entry's id in the dictionary, made by `make` when missing and asked.
template <class Make>
AcDbObjectId EntryOf(const AcDbObjectId& dictId, const wchar_t* key, bool create, Make&& make) {
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    if (dict->getAt(key, id) != Acad::eOk && create) {
        id.setNull();
        // Opened for reading at first and upgraded only when an entry has to be made, so a plain
        // lookup needs no write access. Already being open for writing serves equally well.
        Acad::ErrorStatus es = dict->upgradeOpen();
        if (es == Acad::eOk || es == Acad::eWasOpenForWrite) {
            if (AcDbObject* made = make()) {
                // On success the dictionary owns the new object, which is only closed; on failure
                // it is still ours to delete.
                if (dict->setAt(key, made, id) == Acad::eOk)
                    made->close();
                else
                    delete made;
            }
        }
    }
    dict->close();
    return id;
}
} // namespace

AcDbObjectId GetVarsId(AcRxClass* cls, AcDbDatabase* db, bool create) {
    // CDbVars itself is refused: its DXF name is the key of the inner dictionary, and only classes
    // derived from it have entries there.
    if (cls == nullptr || cls == CDbVars::desc() || !cls->isDerivedFrom(CDbVars::desc()))
        return AcDbObjectId();
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId frameworkId = GetDictionaryId(db);
    if (frameworkId.isNull()) return AcDbObjectId();
    const AcDbObjectId varsId = EntryOf(frameworkId, CDbVars::desc()->dxfName(), create,
                                        []() -> AcDbObject* { return new AcDbDictionary; });
    if (varsId.isNull()) return AcDbObjectId();
    return EntryOf(varsId, cls->dxfName(), create, [&]() -> AcDbObject* {
        CDbVars* vars = CDbVars::cast(cls->create());
        // Defaults are filled in before the object enters the dictionary. It belongs to no drawing
        // yet, so the drawing is passed along.
        if (vars) vars->SetDefaults(db);
        return vars;
    });
}

CDbVars* OpenVars(AcRxClass* cls, AcDb::OpenMode mode, AcDbDatabase* db) {
    // Creates the object when it is missing, even if the caller only wants to read.
    const AcDbObjectId id = GetVarsId(cls, db, true);
    if (id.isNull()) return nullptr;
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, mode) != Acad::eOk) return nullptr;
    // The class must match exactly, a derived one is refused too; this is what makes the static
    // cast below valid. The object is returned open, so the caller has to close it.
    if (object->isA() != cls) {
        object->close();
        return nullptr;
    }
    return static_cast<CDbVars*>(object);
}

} // namespace Tarvel
