// The framework object root.
#include "dbframe/dbobject.h"

#include "classtable.h"

#include "db/dbfiler.h"
#include "dbframe/dbutil.h"

namespace Tarvel {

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
    filer->readUInt32(&version);
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    return filer->filerStatus();
}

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

} // namespace Tarvel
