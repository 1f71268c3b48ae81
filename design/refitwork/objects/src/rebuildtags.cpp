#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/objects/rebuildtags.h"

#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"

#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <cstdint>

#include <cwchar>
#include <vector>

namespace refitwork {

int ColorIndexOf(const wchar_t* text) {
    const CString colour = CString(text != nullptr ? text : L"").Trim();
    if (colour.CompareNoCase(L"ByLayer") == 0) return 256;
    if (colour.CompareNoCase(L"ByBlock") == 0) return 0;
    return refitwork::CatalogueInteger(colour);
}

AcDbObjectId LoadLinetype(const CString& name) {
    AcDbDatabase* db = acdbCurDwg();
    if (db == nullptr || name.IsEmpty()) return {};
    const auto find = [&] {
        AcDbObjectId id;
        AcDbLinetypeTable* table = nullptr;
        if (db->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk) {
            table->getAt(name, id);
            table->close();
        }
        return id;
    };
    AcDbObjectId id = find();
    if (id.isNull() && acdbLoadLinetype(db, name) == Acad::eOk) id = find();
    return id;
}

bool TypeLinetypeReady(const CString& name) {
    if (name.IsEmpty()) return false;
    if (!LoadLinetype(name).isNull()) return true;
    acutPrintf(L"\n线型 %s 在线型文件acad.lin中不存在!", name.GetString());
    return false;
}

bool StripExtendedData(AcDbObjectId entity) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, entity, AcDb::kForWrite) != Acad::eOk) return false;
    std::vector<CString> apps;
    {
        const modulekit::RbChain all(object->xData(nullptr));
        for (const resbuf* rb = all.get(); rb != nullptr; rb = rb->rbnext)
            if (rb->restype == 1001 && rb->resval.rstring != nullptr) apps.emplace_back(rb->resval.rstring);
    }
    for (const CString& app : apps) {
        const modulekit::RbChain empty(acutBuildList(1001, app.GetString(), 0));
        object->setXData(empty.get());
    }
    object->close();
    return true;
}

AcDbObjectId HatchOf(AcDbObjectId area) {
    CString handle;
    OxData data(area);
    if (data.GetxData(kAreaApp, kHandleCode, handle, 0) != 0 || handle.Trim().IsEmpty()) return {};
    AcDbDatabase* db = area.database();
    AcDbObjectId id;
    if (db == nullptr || db->getAcDbObjectId(id, false, AcDbHandle(handle.GetString())) != Acad::eOk) return {};
    AcDbHatch* hatch = nullptr;
    if (acdbOpenObject(hatch, id, AcDb::kForRead) != Acad::eOk) return {};
    hatch->close();
    return id;
}

CString HandleText(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) return {};
    AcDbHandle handle;
    object->getAcDbHandle(handle);
    object->close();
    wchar_t text[20] = {};
    handle.getIntoAsciiBuffer(text);
    return text;
}

AcDbObjectId LastEntity() {
    ads_name last = {0, 0};
    AcDbObjectId id;
    if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk) return {};
    return id;
}

std::vector<AcDbObjectId> SelectionIds(const ads_name set) {
    std::vector<AcDbObjectId> ids;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name entity = {0, 0};
        AcDbObjectId id;
        if (acedSSName(set, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) ids.push_back(id);
    }
    return ids;
}

} // namespace refitwork
