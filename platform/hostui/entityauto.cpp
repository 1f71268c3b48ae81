// The entity automation object, its class factory and the link manager.
#include "hostui/entityauto.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"

#include <algorithm>

const IID IID_IAcadEntity{0x3E1A6B21, 0x5C77, 0x4D1E, {0x9A, 0x3F, 0x2B, 0x6C, 0x8D, 0x4E, 0x7A, 0x10}};
const IID IID_IAcadBaseObject{0x3E1A6B22, 0x5C77, 0x4D1E, {0x9A, 0x3F, 0x2B, 0x6C, 0x8D, 0x4E, 0x7A, 0x10}};
const IID IID_IOPMPropertyExtension{0x3E1A6B23, 0x5C77, 0x4D1E, {0x9A, 0x3F, 0x2B, 0x6C, 0x8D, 0x4E, 0x7A, 0x10}};
const IID IID_ICategorizeProperties{0x3E1A6B24, 0x5C77, 0x4D1E, {0x9A, 0x3F, 0x2B, 0x6C, 0x8D, 0x4E, 0x7A, 0x10}};

// ---- the link manager ---------------------------------------------------------
AcAxOleLinkManager* AcAxOleLinkManager::GetOleLinkManager() {
    static AcAxOleLinkManager manager;
    return &manager;
}

IUnknown* AcAxOleLinkManager::GetIUnknown(AcDbObject* pObject) {
    if (!pObject) return nullptr;
    for (const Link& l : m_links)
        if (l.id == pObject->objectId()) return l.unknown;
    return nullptr;
}

BOOL AcAxOleLinkManager::SetIUnknown(AcDbObject* pObject, IUnknown* pUnknown) {
    if (!pObject) return FALSE;
    AcDbObjectId id = pObject->objectId();
    std::erase_if(m_links, [&](const Link& l) { return l.id == id; });
    if (pUnknown) m_links.push_back({id, pUnknown});
    m_events.push_back({id, pUnknown != nullptr});
    return TRUE;
}

// ---- the standard properties ------------------------------------------------------
namespace {

const platform::DispMember kEntityMembers[] = {
    {hostui::kDispColor, L"Color", true, true},
    {hostui::kDispLayer, L"Layer", true, true},
    {hostui::kDispLinetype, L"Linetype", true, true},
    {hostui::kDispLinetypeScale, L"LinetypeScale", true, true},
    {hostui::kDispPlotStyleName, L"PlotStyleName", true, true},
    {hostui::kDispLineweight, L"Lineweight", true, true},
    {hostui::kDispHyperlinks, L"Hyperlinks", true, false},
    {hostui::kDispTrueColor, L"TrueColor", true, true},
    {hostui::kDispMaterial, L"Material", true, false},
};
const platform::DispInterface kEntityInterface{&IID_IAcadEntity, kEntityMembers};

const wchar_t kOpenFailed[] = L"设置实体属性失败";

void SetText(VARIANT* value, const wchar_t* text) {
    value->vt = VT_BSTR;
    value->bstrVal = SysAllocString(text ? text : L"");
}

class EntityFactory : public IClassFactory {
public:
    bool Supports(const IID& iid) const override { return iid == IID_IClassFactory; }
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
        auto* object = new hostui::AcadEntityObject(outer);
        if (outer) {
            *out = object->Inner();
            return S_OK;
        }
        HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

IUnknown* NewEntityObject() {
    IUnknown* object = nullptr;
    EntityFactory factory;
    factory.CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object));
    return object;
}

const bool kRegistered = (platform::RegisterComClass(CLSID_AcadEntity, L"CadHost.Entity", &NewEntityObject), true);

} // namespace

const platform::DispInterface& hostui::EntityInterface() {
    return kEntityInterface;
}

std::wstring hostui::HostDisplayName(DISPID id) {
    switch (id) {
    case kDispColor:
    case kDispTrueColor: return L"颜色";
    case kDispLayer: return L"图层";
    case kDispLinetype: return L"线型";
    case kDispLinetypeScale: return L"线型比例";
    case kDispPlotStyleName: return L"打印样式";
    case kDispLineweight: return L"线宽";
    case kDispHyperlinks: return L"超链接";
    case kDispMaterial: return L"材质";
    default: break;
    }
    const platform::DispMember* m = kEntityInterface.Find(id);
    return m ? m->name : L"";
}

std::wstring hostui::HostCategoryName(PROPCAT category) {
    return category == kCategoryGeneral ? L"常规" : L"其他";
}

// ---- the entity object ------------------------------------------------------------
hostui::AcadEntityObject::AcadEntityObject(IUnknown* outer) : Aggregatable(outer) {
    (void)kRegistered;
}

hostui::AcadEntityObject::~AcadEntityObject() {
    if (m_id.isNull()) return;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, m_id, AcDb::kForRead, true) != Acad::eOk &&
        acdbOpenObject(object, m_id, AcDb::kForNotify, true) != Acad::eOk)
        return;
    AcAxOleLinkManager::GetOleLinkManager()->SetIUnknown(object, nullptr);
    object->close();
}

bool hostui::AcadEntityObject::Supports(const IID& iid) const {
    return iid == IID_IAcadEntity;
}

void* hostui::AcadEntityObject::InterfaceFor(const IID& iid) {
    if (iid == IID_IAcadBaseObject) return static_cast<IAcadBaseObject*>(this);
    if (iid == IID_ISupportErrorInfo) return static_cast<ISupportErrorInfo*>(this);
    return nullptr;
}

HRESULT hostui::AcadEntityObject::SetObjectId(AcDbObjectId& objId, AcDbObjectId, wchar_t*) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, objId, AcDb::kForRead, true) != Acad::eOk) return E_INVALIDARG;
    m_id = objId;
    AcAxOleLinkManager::GetOleLinkManager()->SetIUnknown(entity, Inner());
    entity->close();
    return S_OK;
}

HRESULT hostui::AcadEntityObject::GetObjectId(AcDbObjectId* objId) {
    if (!objId) return E_POINTER;
    *objId = m_id;
    return S_OK;
}

HRESULT hostui::AcadEntityObject::GetClassID(CLSID& clsid) {
    clsid = CLSID_AcadEntity;
    return S_OK;
}

HRESULT hostui::AcadEntityObject::InterfaceSupportsErrorInfo(REFIID iid) {
    return iid == IID_IAcadEntity || iid == IID_IDispatch ? S_OK : S_FALSE;
}

const platform::DispInterface& hostui::AcadEntityObject::Description() const {
    return kEntityInterface;
}

HRESULT hostui::AcadEntityObject::Error(HRESULT hr, const wchar_t* description) {
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetGUID(IID_IAcadEntity);
        create->SetSource(const_cast<LPOLESTR>(L"CadHost.Entity"));
        create->SetDescription(const_cast<LPOLESTR>(description));
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return hr;
}

HRESULT hostui::AcadEntityObject::GetProperty(DISPID id, VARIANT* value) {
    AcDbEntityPointer entity(m_id, AcDb::kForRead, true);
    if (entity.openStatus() != Acad::eOk) return Error(E_FAIL, kOpenFailed);
    switch (id) {
    case kDispColor:
    case kDispTrueColor:
        value->vt = VT_I4;
        value->lVal = entity->colorIndex();
        return S_OK;
    case kDispLayer: SetText(value, entity->layer().kwszPtr()); return S_OK;
    case kDispLinetype: SetText(value, entity->linetype().kwszPtr()); return S_OK;
    case kDispLinetypeScale:
        value->vt = VT_R8;
        value->dblVal = entity->linetypeScale();
        return S_OK;
    case kDispPlotStyleName: SetText(value, entity->plotStyleName().kwszPtr()); return S_OK;
    case kDispLineweight:
        value->vt = VT_I4;
        value->lVal = static_cast<LONG>(entity->lineWeight());
        return S_OK;
    case kDispHyperlinks: SetText(value, L""); return S_OK;
    case kDispMaterial: SetText(value, entity->material().kwszPtr()); return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT hostui::AcadEntityObject::PutProperty(DISPID id, const VARIANT& value) {
    _variant_t v(value);
    AcDbEntity* probe = nullptr;
    if (acdbOpenObject(probe, m_id, AcDb::kForRead, true) != Acad::eOk) return Error(E_FAIL, kOpenFailed);
    AcDbDatabase* db = probe->database();
    probe->close();
    AcAxDocLock lock(db);
    if (lock.lockStatus() != Acad::eOk) return Error(E_ACCESSDENIED, L"文档无法锁定");
    AcDbEntityPointer entity(m_id, AcDb::kForWrite, true);
    if (entity.openStatus() != Acad::eOk) return Error(E_FAIL, kOpenFailed);
    Acad::ErrorStatus es = Acad::eOk;
    try {
        switch (id) {
        case kDispColor:
        case kDispTrueColor: es = entity->setColorIndex(static_cast<Adesk::UInt16>(static_cast<long>(v))); break;
        case kDispLayer: es = entity->setLayer(static_cast<const wchar_t*>(_bstr_t(v))); break;
        case kDispLinetype: es = entity->setLinetype(static_cast<const wchar_t*>(_bstr_t(v))); break;
        case kDispLinetypeScale: es = entity->setLinetypeScale(static_cast<double>(v)); break;
        case kDispPlotStyleName: es = entity->setPlotStyleName(static_cast<const wchar_t*>(_bstr_t(v))); break;
        case kDispLineweight:
            es = entity->setLineWeight(static_cast<AcDb::LineWeight>(static_cast<long>(v)));
            break;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    } catch (const _com_error& e) {
        return Error(e.Error(), L"参数无效。");
    }
    if (es != Acad::eOk) return Error(E_INVALIDARG, L"参数无效。");
    return S_OK;
}
