// The root of the table data objects.
#include "schedules/tableentity/tbldata.h"

#include "db/dbfiler.h"

// Registers the class and files a version number behind the host object's own fields. Reading
// takes the fields in the order writing put them, so the two methods change together, and either
// stops at the first error.
ACRX_DXF_DEFINE_MEMBERS(CTblDataObject, AcDbObject, 23, 3, 0, TBLDATA,
                        "\"schedules\"\nThe road schedules module keeps a schedule's rows in this object.")

bool CTblDataObject::CopyData(const CTblDataObject*) {
    return true;
}

CTblDataObject* CTblDataObject::CreateNew() const {
    return nullptr;
}

Acad::ErrorStatus CTblDataObject::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    return filer->filerStatus();
}

Acad::ErrorStatus CTblDataObject::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // Checked before any later field is read, since a newer record's layout is unknown here.
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
