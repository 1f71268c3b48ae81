// Wrapper relations: the "ObjRelGraph" record of the objects wrappers
// depend on, registering a wrapper in it, and the dynamic-update switch.
#include "wrapperdata.h"

#include "dbframe/objrefs.h"
#include "dbframe/wrapperrel.h"

#include "base/winconst.h"
#include "db/dbmain.h"
#include "makerlibs/corelib.h"

namespace Tarvel {

// Keeps, on an object that wrappers depend on, a record of pairs: a wrapper's bound entity and the
// kind of its relation. RegisterRelations adds the pairs, and the update cascade reads them back
// to find what to refresh. The record is a version, a count and then the pairs, an order that the
// reader and the writer must share. The dynamic-update switch is separate: it is read from the
// registry once and then kept in a variable.
const wchar_t* const kObjRelGraphKey = L"ObjRelGraph";

namespace {

constexpr Adesk::UInt32 kRelationRecordVersion = 1;
// Stands for an empty cache and makes isDynUpdate go to the registry.
constexpr unsigned kNotRead = 0xFFFF;
unsigned g_dynUpdate = kNotRead;

const wchar_t* const kDynUpdateValue = L"DynUpdate";

CString ProductKey() {
    return corelib::GetCoreApplication()->GetProductKey();
}

} // namespace

Acad::ErrorStatus readObjRelGraph(AcDbObject* object, AcDbObjectIdArray& ids, AcArray<int>& kinds) {
    if (object == nullptr) return Acad::eNullObjectPointer;
    CXrecordFiler filer;
    if (Acad::ErrorStatus es = filer.readFrom(object, kObjRelGraphKey); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer.readUInt32(&version); es != Acad::eOk) return es;
    if (version > kRelationRecordVersion) return Acad::eMakeMeProxy;
    Adesk::UInt32 count = 0;
    if (Acad::ErrorStatus es = filer.readUInt32(&count); es != Acad::eOk) return es;
    for (Adesk::UInt32 i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        Adesk::Int16 kind = 0;
        if (Acad::ErrorStatus es = filer.readSoftPointerId(&id); es != Acad::eOk) return es;
        if (Acad::ErrorStatus es = filer.readInt16(&kind); es != Acad::eOk) return es;
        // Appended after both reads have succeeded, so the arrays stay equally long when a later
        // read fails. The pairs read up to then remain in them.
        ids.append(id);
        kinds.append(kind);
    }
    return Acad::eOk;
}

Acad::ErrorStatus readObjRelGraph(const AcDbObjectId& id, AcDbObjectIdArray& ids, AcArray<int>& kinds) {
    AcDbObject* object = nullptr;
    // Erased objects are opened too, so the relations of an object that is gone can still be read.
    if (Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead, true); es != Acad::eOk) return es;
    const Acad::ErrorStatus es = readObjRelGraph(object, ids, kinds);
    object->close();
    return es;
}

Acad::ErrorStatus writeObjRelGraph(const AcDbObjectId& id, const AcDbObjectIdArray& ids,
                                   const AcArray<int>& kinds) {
    // The arrays are parallel: entry i of one belongs to entry i of the other.
    if (ids.length() != kinds.length()) return Acad::eInvalidInput;
    AcDbObject* object = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead); es != Acad::eOk) return es;
    CXrecordFiler filer;
    filer.writeUInt32(kRelationRecordVersion);
    filer.writeUInt32(static_cast<Adesk::UInt32>(ids.length()));
    for (int i = 0; i < ids.length(); ++i) {
        filer.writeSoftPointerId(AcDbSoftPointerId(ids[i]));
        filer.writeInt16(static_cast<Adesk::Int16>(kinds[i]));
    }
    const Acad::ErrorStatus es = filer.writeTo(object, kObjRelGraphKey);
    object->close();
    return es;
}

Acad::ErrorStatus CCivilEntity::RegisterRelations() {
    CObjReferenceMap references(CObjReferenceMap::kRelations);
    CollectReferences(references);
    for (int i = 0; i < references.GetCount(); ++i) {
        const CObjReferenceInfo* info = references.GetAt(i);
        AcDbObjectIdArray ids;
        AcArray<int> kinds;
        if (readObjRelGraph(info->GetId(), ids, kinds) != Acad::eOk) {
            // A failed read, a missing record included, may leave some pairs behind, so the list
            // starts again from empty.
            ids.setLogicalLength(0);
            kinds.setLogicalLength(0);
        }
        // An entity already listed keeps its stored kind: listed with 1, it stays 1 even if the
        // reference now gives 5.
        if (!ids.contains(m_data->boundEntity)) {
            ids.append(m_data->boundEntity);
            kinds.append(info->GetRelationKind());
        }
        writeObjRelGraph(info->GetId(), ids, kinds);
    }
    return Acad::eOk;
}

void CCivilEntity::GetRelatedObjects(AcDbObjectIdArray& ids) const {
    // An unbound wrapper has no object that could carry the record, so ids stays as it was.
    if (m_data->boundEntity.isNull()) return;
    AcArray<int> kinds;
    readObjRelGraph(m_data->boundEntity, ids, kinds);
}

bool isDynUpdate() {
    if (g_dynUpdate == kNotRead) {
        const CString key = ProductKey();
        unsigned value = 1;
        // Without a key or a stored value the switch is on. The 1 is set again because a failed
        // read may have changed the variable.
        if (key.IsEmpty() ||
            !corelib::RegReadDword(HKEY_CURRENT_USER, key.GetString(), kDynUpdateValue, value))
            value = 1;
        g_dynUpdate = value;
    }
    // The value 1 alone means on; a stored 2 reads as off.
    return g_dynUpdate == 1;
}

void setDynUpdate(bool on) {
    const unsigned value = on ? 1 : 0;
    // The cache follows a successful write alone, so it does not run ahead of the registry.
    if (corelib::RegWriteDword(HKEY_CURRENT_USER, ProductKey().GetString(), kDynUpdateValue, value))
        g_dynUpdate = value;
}

// The module forgets the switch when it is loaded again.
void resetDynUpdate() {
    g_dynUpdate = kNotRead;
}

} // namespace Tarvel
