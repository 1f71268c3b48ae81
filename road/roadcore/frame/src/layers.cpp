#include "roadcore/frame/layers.h"
#include "commonkit/strtools.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "drafting/layerslide.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"
#include "roadstore/stkcd.h"

#include "base/guid.h"
#include "base/winconst.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"
#include "win/files.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>

namespace {

struct LayerRow {
    CString linetype;
    int colour = 256;
    double weight = 0;
};

// Process-wide, keyed by the upper-cased name.
std::map<std::wstring, LayerRow>& LayerCache() {
    static std::map<std::wstring, LayerRow> cache;
    return cache;
}

// The standard's tables in search order; the later two keep line weights in
// hundredths of a millimetre.
struct LayerTable {
    const wchar_t* name;
    double weightToMm;
};
constexpr LayerTable kLayerTables[] = {{L"kvvrtcgl", 1.0}, {L"YUXLayer", 0.01}, {L"PELVALayer", 0.01}};

CString Upper(const wchar_t* text) {
    CString s(text);
    s.MakeUpper();
    return s;
}

// The layer standard's database in the user settings folder, copied from
// the installation's system copy when missing; empty when there is neither.
CString LayerDatabasePath() {
    if (g_pVorlAppInfo == nullptr || *g_pVorlAppInfo->UserSettingsDir() == L'\0') return CString();
    CString path;
    path.Format(L"%s\\setupdesk.mdb", g_pVorlAppInfo->UserSettingsDir());
    if (KV::IsExist(path)) return path;
    if (*g_pVorlAppInfo->Location() == L'\0') return CString();
    CString system;
    system.Format(L"%s\\sys\\setupdesk.mdb", g_pVorlAppInfo->Location());
    if (!KV::IsExist(system) || !CopyFile(system, path, FALSE)) return CString();
    return path;
}

Acad::ErrorStatus OpenForWrite(AcDbObjectId id, AcDbObject*& object) {
    return acdbOpenObject(object, id, AcDb::kForWrite);
}

} // namespace

namespace DL {

int FindLayer(const wchar_t* name, CString& linetype, int& colour, double& weight) {
    if (name == nullptr) return -1;
    const std::wstring key = Upper(name).GetString();
    auto& cache = LayerCache();
    if (auto it = cache.find(key); it != cache.end()) {
        linetype = it->second.linetype;
        colour = it->second.colour;
        weight = it->second.weight;
        return 1;
    }
    const CString path = LayerDatabasePath();
    if (path.IsEmpty()) return -1;
    CAdoForDL db;
    db.AllowShowCntErr(false);
    if (db.OpenAccess(path) == 0) return 0;
    CStringArray parameters;
    parameters.Add(name);
    for (const LayerTable& table : kLayerTables) {
        CString sql;
        sql.Format(L"select * from [%s] where [图层名] = ?", table.name);
        CStringArray fields;
        if (db.GetRecordFromDB(sql, parameters, fields) < 1) continue;
        if (fields.GetSize() != 5 && fields.GetSize() != 6) continue;
        LayerRow row;
        // The layer standard's values by the row rule: a row whose colour or
        // weight is no number is none of the standard's.
        double colour = 0, weight = 0;
        if (!KV::ReadPlainNumber(fields[2], colour) || !KV::ReadPlainNumber(fields[4], weight)) continue;
        row.colour = static_cast<int>(colour);
        row.linetype = fields[3];
        row.weight = weight * table.weightToMm;
        cache[key] = row;
        linetype = row.linetype;
        colour = row.colour;
        weight = row.weight;
        return 1;
    }
    return -1;
}

bool MakeLayer(const wchar_t* name, bool makeCurrent) {
    CString linetype;
    int colour = 256;
    double weight = 0;
    const int found = FindLayer(name, linetype, colour, weight);
    if (found != 1) {
        DebugPrintf(L"\nUnexpect find layer failed...:%s", name != nullptr ? name : L"");
        return false;
    }
    int echo = 1;
    KV::GetCADVar(L"cmdecho", echo);
    KV::SetCADVar(L"cmdecho", 0);
    const bool made = KV::CreateLayer(name, linetype, colour, makeCurrent);
    KV::SetCADVar(L"cmdecho", echo);
    if (!made) return false;
    return SetLayerLineWeight(name, weight);
}

bool MakeDrawingLayer(const wchar_t* name, bool makeCurrent) {
    if (name == nullptr || *name == L'\0') return false;
    if (MakeLayer(name, makeCurrent)) return true;
    layerInfo layer(name);
    if (layer.IsExist()) {
        if (makeCurrent) layer.SetCurLayer();
        return true;
    }
    acutPrintf(L"\n图层标准中没有图层%s或不能读取,未绘制!", name);
    return false;
}

bool SetLayerLineWeight(const wchar_t* name, double weight) {
    AcDbLayerTable* table = nullptr;
    if (name == nullptr || acdbCurDwg() == nullptr || acdbCurDwg()->getLayerTable(table) != Acad::eOk)
        return false;
    AcDbLayerTableRecord* layer = nullptr;
    const Acad::ErrorStatus es = table->getAt(name, layer, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) return false;
    int hundredths = weight > 0 ? static_cast<int>(weight * 100) : 0;
    const AcDb::LineWeight lw =
        hundredths == 0 ? AcDb::kLnWtByLwDefault : static_cast<AcDb::LineWeight>(hundredths);
    const bool ok = layer->setLineWeight(lw) == Acad::eOk;
    layer->close();
    return ok;
}

void ClearLayerMap() {
    LayerCache().clear();
}

Acad::ErrorStatus SetToLayer(AcDbObjectId& entity, const wchar_t* layer, unsigned short colour) {
    AcDbEntity* ent = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(ent, entity, AcDb::kForWrite);
    if (es != Acad::eOk) {
        DebugPrintf(L"\n打开实体失败,Error = %d", static_cast<int>(es));
        return es;
    }
    es = ent->setLayer(layer);
    if (es != Acad::eOk) DebugPrintf(L"\n设置图层失败,Error = %d", static_cast<int>(es));
    if (colour >= 1 && colour <= 255) es = ent->setColorIndex(colour);
    ent->close();
    return es;
}

bool GetLinetypeObjectId(const wchar_t* name, AcDbObjectId& id) {
    AcDbLinetypeTable* table = nullptr;
    if (name == nullptr || acdbCurDwg() == nullptr || acdbCurDwg()->getLinetypeTable(table) != Acad::eOk)
        return false;
    AcDbLinetypeTableIterator* it = nullptr;
    bool found = false;
    if (table->newIterator(it) == Acad::eOk) {
        for (; !found && !it->done(); it->step()) {
            AcDbLinetypeTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
            const wchar_t* recordName = record->name();
            if (recordName != nullptr && std::wcscmp(recordName, name) == 0) {
                id = record->objectId();
                found = true;
            }
            record->close();
        }
        delete it;
    }
    table->close();
    return found;
}

void CreatePline(AcGePoint3d from, AcGePoint3d to, double& width, const wchar_t* layer, AcDbObjectId& id) {
    AcGePoint3dArray points;
    points.append(from);
    points.append(to);
    CreatePline(points, width, layer, id);
}

void CreatePline(const AcGePoint3dArray& points, double& width, const wchar_t* layer, AcDbObjectId& id) {
    if (points.length() < 2) return;
    auto* pline = new AcDbPolyline(static_cast<unsigned int>(points.length()));
    for (int i = 0; i < points.length(); ++i)
        pline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y), 0.0, -1, -1);
    pline->setConstantWidth(width);
    if (layer != nullptr) pline->setLayer(layer);
    AcDbObjectId newId;
    if (KV::Append(pline, newId) != Acad::eOk) {
        delete pline;
        return;
    }
    pline->close();
    id = newId;
}

Acad::ErrorStatus AddToModelSpace(const AcArray<AcDbEntity*>& entities, AcDbObjectIdArray& ids) {
    AcDbBlockTable* table = nullptr;
    AcDbBlockTableRecord* space = nullptr;
    Acad::ErrorStatus es = acdbCurDwg() == nullptr ? Acad::eNoDatabase : acdbCurDwg()->getBlockTable(table);
    if (es == Acad::eOk) {
        es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
        table->close();
    }
    if (es != Acad::eOk) {
        DebugPrintf(L"\n打开块表纪录失败,Error = %d", static_cast<int>(es));
        return es;
    }
    for (int i = 0; i < entities.length(); ++i) {
        AcDbEntity* entity = entities[i];
        if (entity == nullptr) continue;
        AcDbObjectId id;
        const Acad::ErrorStatus appended = space->appendAcDbEntity(id, entity);
        if (appended != Acad::eOk) {
            DebugPrintf(L"\n添加第%d个实体到模型空间失败,Error = %d", i, static_cast<int>(appended));
            ids.append(AcDbObjectId::kNull);
            continue; // not in the database: the caller still owns it
        }
        ids.append(id);
        entity->close();
    }
    space->close();
    return Acad::eOk;
}

bool CreateGroup(AcDbObjectIdArray& entities, const wchar_t* name, AcDbObjectId& groupId) {
    if (entities.isEmpty() || acdbCurDwg() == nullptr) return false;
    AcDbDictionary* groups = nullptr;
    Acad::ErrorStatus es = acdbCurDwg()->getGroupDictionary(groups, AcDb::kForWrite);
    if (es != Acad::eOk) {
        acutPrintf(L"\n Err:%d", static_cast<int>(es));
        return false;
    }
    auto* group = new AcDbGroup();
    es = groups->setAt(name != nullptr ? name : L"*A", group, groupId);
    groups->close();
    if (es != Acad::eOk) {
        delete group;
        acutPrintf(L"\n Err:%d", static_cast<int>(es));
        return false;
    }
    for (int i = 0; i < entities.length(); ++i)
        group->append(entities[i]);
    group->close();
    return true;
}

bool GroupBelongTo(AcDbObject* object, AcDbObjectIdArray& groups) {
    if (object == nullptr) return !groups.isEmpty();
    const AcDbObjectIdArray reactors = object->getPersistentReactors();
    for (int i = 0; i < reactors.length(); ++i) {
        AcDbObject* reactor = nullptr;
        if (acdbOpenObject(reactor, reactors[i], AcDb::kForRead) != Acad::eOk) continue;
        if (reactor->isKindOf(AcDbGroup::desc())) groups.append(reactors[i]);
        reactor->close();
    }
    return !groups.isEmpty();
}

bool WriteXRecord(const resbuf* data, AcDbObject* owner, const wchar_t* key) {
    if (data == nullptr || owner == nullptr || key == nullptr) {
        DebugPrintf(L"\n参数为空!");
        return false;
    }
    if (owner->extensionDictionary().isNull()) {
        const Acad::ErrorStatus es = owner->createExtensionDictionary();
        if (es != Acad::eOk) {
            DebugPrintf(L"\n创建扩展字典错误:%d!", static_cast<int>(es));
            return false;
        }
    }
    const AcDbObjectId dictId = owner->extensionDictionary();
    if (dictId.isNull()) {
        DebugPrintf(L"\n错误: 不能创建扩展字典!");
        return false;
    }
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) {
        DebugPrintf(L"\n读方式打开字典失败!");
        return false;
    }
    AcDbObjectId recordId;
    if (dict->getAt(key, recordId) != Acad::eOk) {
        auto* record = new AcDbXrecord();
        if (dict->upgradeOpen() != Acad::eOk || dict->setAt(key, record, recordId) != Acad::eOk) {
            delete record;
            dict->close();
            DebugPrintf(L"\n创建新的扩展记录数据失败!");
            return false;
        }
        record->close();
    }
    dict->close();
    AcDbXrecord* record = nullptr;
    if (acdbOpenObject(record, recordId, AcDb::kForWrite) != Acad::eOk) {
        DebugPrintf(L"\n写方式打开扩展记录失败");
        return false;
    }
    const bool ok = record->setFromRbChain(*data) == Acad::eOk;
    record->close();
    if (!ok) DebugPrintf(L"\nsetFromRbChain() 失败!");
    return ok;
}

bool WriteXRecord(const resbuf* data, AcDbObjectId& owner, const wchar_t* key) {
    AcDbObject* object = nullptr;
    if (OpenForWrite(owner, object) != Acad::eOk) return false;
    const bool ok = WriteXRecord(data, object, key);
    object->close();
    return ok;
}

resbuf* ReadXRecord(AcDbObject* owner, const wchar_t* key) {
    if (owner == nullptr || key == nullptr || owner->extensionDictionary().isNull()) return nullptr;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, owner->extensionDictionary(), AcDb::kForRead) != Acad::eOk) {
        DebugPrintf(L"\n读方式打开字典失败!");
        return nullptr;
    }
    AcDbObjectId recordId;
    const bool has = dict->getAt(key, recordId) == Acad::eOk;
    dict->close();
    if (!has) return nullptr;
    AcDbXrecord* record = nullptr;
    if (acdbOpenObject(record, recordId, AcDb::kForRead) != Acad::eOk) {
        DebugPrintf(L"\n读方式打开扩展记录失败");
        return nullptr;
    }
    resbuf* data = nullptr;
    record->rbChain(&data);
    record->close();
    return data;
}

resbuf* ReadXRecord(AcDbObjectId& owner, const wchar_t* key) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, owner, AcDb::kForRead) != Acad::eOk) return nullptr;
    resbuf* data = ReadXRecord(object, key);
    object->close();
    return data;
}

bool RemoveXRecord(AcDbObject* owner, const wchar_t* key) {
    if (owner == nullptr || key == nullptr) return false;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, owner->extensionDictionary(), AcDb::kForWrite) != Acad::eOk) return false;
    AcDbObjectIdArray matching;
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; !it->done(); it->next())
        if (std::wcscmp(it->name(), key) == 0) matching.append(it->objectId());
    delete it;
    for (int i = 0; i < matching.length(); ++i)
        dict->remove(matching[i]);
    dict->close();
    return true;
}

bool RemoveXRecord(AcDbObjectId& owner, const wchar_t* key) {
    AcDbObject* object = nullptr;
    if (OpenForWrite(owner, object) != Acad::eOk) return false;
    const bool ok = RemoveXRecord(object, key);
    object->close();
    return ok;
}

bool IsHaveApp(const ads_name entity, CString pattern) {
    return KV::GetEntAppName(entity, pattern);
}

bool IsHaveApp(AcDbObjectId entity, CString pattern) {
    return KV::GetEntAppName(entity, pattern);
}

bool DelXApp(const ads_name entity, CString pattern) {
    CString app = pattern;
    if (!KV::GetEntAppName(entity, app)) app.Empty();
    app.Trim();
    if (app.IsEmpty()) return true;
    modulekit::RbChain call(acutBuildList(RTSTR, L"KV_KZSJXZ", RTENAME, entity, RTSTR, app.GetString(), 0));
    resbuf* result = nullptr;
    acedInvoke(call.get(), &result);
    modulekit::RbChain owned(result);
    return true;
}

bool DelXApp(AcDbObjectId entity, CString pattern) {
    ads_name name;
    if (acdbGetAdsName(name, entity) != Acad::eOk) return false;
    return DelXApp(name, pattern);
}

CString NewGUIDStr() {
    GUID guid{};
    CoCreateGuid(&guid);
    return GUIDToStr(guid);
}

CString GUIDToStr(const GUID& guid) {
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return CString(text);
}

GUID StrToGUID(const wchar_t* text) {
    GUID guid{};
    if (CLSIDFromString(text, &guid) != S_OK) guid = GUID_NULL;
    return guid;
}

double CalcArea(const AcGePoint3dArray& points) {
    return std::fabs(ge::polygonArea(points));
}

} // namespace DL

namespace KV {

namespace {
template <class T> bool EntGetDataById(AcDbObjectId entity, short code, T& out, const wchar_t* app) {
    ads_name name;
    if (acdbGetAdsName(name, entity) != Acad::eOk) return false;
    return EntGetData(name, code, out, app);
}
} // namespace

bool EntGetData(AcDbObjectId entity, short code, CString& out, const wchar_t* app) {
    return EntGetDataById(entity, code, out, app);
}
bool EntGetData(AcDbObjectId entity, short code, int& out, const wchar_t* app) {
    return EntGetDataById(entity, code, out, app);
}
bool EntGetData(AcDbObjectId entity, short code, long& out, const wchar_t* app) {
    return EntGetDataById(entity, code, out, app);
}
bool EntGetData(AcDbObjectId entity, short code, double& out, const wchar_t* app) {
    return EntGetDataById(entity, code, out, app);
}
bool EntGetData(AcDbObjectId entity, short code, double (&out)[3], const wchar_t* app) {
    ads_name name;
    if (acdbGetAdsName(name, entity) != Acad::eOk) return false;
    return EntGetData(name, code, out, app);
}

bool GetEntAppName(AcDbObjectId entity, CString& app) {
    ads_name name;
    if (acdbGetAdsName(name, entity) != Acad::eOk) return false;
    return GetEntAppName(name, app);
}

} // namespace KV
