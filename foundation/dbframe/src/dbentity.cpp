// The framework entity root.
#include "dbframe/dbentity.h"

#include "classtable.h"
#include "filedversion.h"

#include "db/dbfiler.h"

namespace Tarvel {

// Puts a version number of its own behind the AcDbCurve data of a framework entity on writing, and
// takes it back from the same place on reading.
DBFRAME_DEFINE_DB_CLASS(CDbEntity, AcDbCurve, L"KV_ENTITY", kEntityProxyFlags)

Acad::ErrorStatus CDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus CDbEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    // Must follow the writing order, base fields first, or every later value is misread.
    if (Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    return ReadVersion(filer, kCurrentVersionNumber, version);
}

} // namespace Tarvel
