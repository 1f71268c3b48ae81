// The DbEntity object.
#include "xentity.h"

#include "server.h"

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"

#include "base/guid.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"

#include <algorithm>

namespace comwrap {

namespace {

// Wraps one civil entity as an automation object for clients and the property palette. The entity
// is either m_pending, built by CreateObject and owned here, or a database object reached through
// m_id once AddToDb has stored it. GetProperty and PutProperty send the three own ids to the typed
// getters and putters and the rest to the base class. The typed members go through WithEntity,
// which hides which of the two states applies, and report failures through Fail. The connection
// points hold client sinks until they are unadvised or the object dies.
const wchar_t kOpenFailed[] = L"设置实体属性失败";
const wchar_t kBadArgument[] = L"参数无效。";
const wchar_t kCreateFailed[] = L"Failed to create CCivilDbEntity";
const wchar_t kAddFailed[] = L"Failed to add CCivilDbEntity to database";

// The host's entity members, then the civil entity's own.
const platform::DispInterface& Interface() {
    // Built once, on the first call. ShowProperty and Editable look ids up in this list, so a new
    // property must be added here as well as in Own and in the two dispatch methods.
    static const std::vector<platform::DispMember> members = [] {
        std::vector<platform::DispMember> all(hostui::EntityInterface().members.begin(),
                                              hostui::EntityInterface().members.end());
        all.push_back({kDispName, L"Name", true, true});
        all.push_back({kDispDescription, L"Description", true, true});
        all.push_back({kDispStyleName, L"StyleName", true, true});
        return all;
    }();
    static const platform::DispInterface description{&IID_IDbEntity, members};
    return description;
}

bool Own(DISPID id) {
    return id == kDispName || id == kDispDescription || id == kDispStyleName;
}

// Null leaves the name to the host. Some of the host's own properties are named here too, although
// Own does not count them and their values and category stay with the host.
const wchar_t* OwnDisplayName(DISPID id) {
    switch (id) {
    case kDispName: return L"名称";
    case kDispDescription: return L"描述";
    case kDispStyleName: return L"样式";
    case hostui::kDispColor:
    case hostui::kDispTrueColor: return L"颜色";
    case hostui::kDispLayer: return L"图层";
    case hostui::kDispLinetype: return L"线型";
    case hostui::kDispLinetypeScale: return L"线型比例";
    case hostui::kDispPlotStyleName: return L"打印样式";
    case hostui::kDispLineweight: return L"线宽";
    case hostui::kDispHyperlinks: return L"超链接";
    case hostui::kDispMaterial: return L"材质";
    default: return nullptr;
    }
}

} // namespace

CCivilXEntity::CCivilXEntity(IUnknown* outer) : AcadEntityObject(outer) {
    Module().Lock();
}

CCivilXEntity::~CCivilXEntity() {
    // The host's part tells the link manager; the sinks go here.
    m_objectEvents.UnadviseAll();
    m_propertyNotify.UnadviseAll();
    if (m_application) m_application->Release();
    // Still set only when the entity never reached a database; AddToDb clears the pointer once the
    // database owns the entity.
    delete m_pending;
    Module().Unlock();
}

// The casts matter: the result is an untyped pointer, and each base interface has its own address
// within the object. IDispatch and IAcadObject share the IDbEntity pointer because that interface
// derives from them. Interfaces not matched here, IUnknown among them, are left to the base class.
void* CCivilXEntity::InterfaceFor(const IID& iid) {
    if (iid == IID_IDbEntity || iid == IID_IDispatch || iid == IID_IAcadObject) return static_cast<IDbEntity*>(this);
    if (iid == IID_IOPMPropertyExtension) return static_cast<IOPMPropertyExtension*>(this);
    if (iid == IID_ICategorizeProperties) return static_cast<ICategorizeProperties*>(this);
    if (iid == IID_IPerPropertyBrowsing) return static_cast<IPerPropertyBrowsing*>(this);
    if (iid == IID_IOPMPropertyExpander) return static_cast<IOPMPropertyExpander*>(this);
    if (iid == IID_IAcadBaseObject2) return static_cast<IAcadBaseObject2*>(this);
    if (iid == IID_IRetrieveApplication) return static_cast<IRetrieveApplication*>(this);
    if (iid == IID_IConnectionPointContainer) return static_cast<IConnectionPointContainer*>(this);
    return AcadEntityObject::InterfaceFor(iid);
}

const platform::DispInterface& CCivilXEntity::Description() const {
    return Interface();
}

// Leaves the description as the thread's error information and gives hr back, so callers can
// return the call directly. When the error object cannot be made, hr is still returned, just
// without a text.
HRESULT CCivilXEntity::Fail(HRESULT hr, const wchar_t* description) {
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetGUID(IID_IDbEntity);
        create->SetSource(const_cast<LPOLESTR>(kProgId));
        create->SetDescription(const_cast<LPOLESTR>(description));
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            // SetErrorInfo takes a reference of its own, so both references held here are released
            // afterwards.
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return hr;
}

// Gives the caller a fresh copy to free with SysFreeString. The copy is independent of the entity,
// which may be closed right after.
HRESULT CCivilXEntity::Text(const CString& text, BSTR* out) {
    if (!out) return Fail(E_POINTER, kBadArgument);
    *out = SysAllocString(text.GetString());
    return *out ? S_OK : Fail(E_OUTOFMEMORY, kBadArgument);
}

// Runs access on the entity and returns its result. The callback must not close the entity or keep
// the pointer, because a database entity is closed here as soon as it returns.
template <class F> HRESULT CCivilXEntity::WithEntity(bool write, F access) {
    // A pending entity is in no database, so there is no document to lock and nothing to open or
    // close.
    if (m_pending) return access(m_pending);
    AcDbObject* probe = nullptr;
    // The document to lock is known only through the object's database, so the object is opened
    // briefly for read and closed before the lock is taken. The last argument admits erased
    // objects.
    if (acdbOpenObject(probe, m_id, AcDb::kForRead, true) != Acad::eOk) return Fail(E_FAIL, kOpenFailed);
    AcDbDatabase* db = probe->database();
    probe->close();
    AcAxDocLock lock(db);
    Tarvel::CCivilDbEntity* entity = nullptr;
    // Opened again under the lock, this time by its real class: an id of another kind of object
    // fails here although the first opening succeeded.
    if (acdbOpenObject(entity, m_id, write ? AcDb::kForWrite : AcDb::kForRead, true) != Acad::eOk)
        return Fail(E_FAIL, kOpenFailed);
    HRESULT hr = access(entity);
    entity->close();
    return hr;
}

HRESULT CCivilXEntity::get_Name(BSTR* name) {
    return WithEntity(false, [&](Tarvel::CCivilDbEntity* e) { return Text(e->GetName(), name); });
}

HRESULT CCivilXEntity::put_Name(BSTR name) {
    return WithEntity(true, [&](Tarvel::CCivilDbEntity* e) {
        // A null BSTR is by convention an empty string, so it sets an empty name instead of
        // failing.
        return e->SetName(name ? name : L"") == Acad::eOk ? S_OK : Fail(E_FAIL, kOpenFailed);
    });
}

HRESULT CCivilXEntity::get_Description(BSTR* description) {
    return WithEntity(false, [&](Tarvel::CCivilDbEntity* e) { return Text(e->GetDescription(), description); });
}

HRESULT CCivilXEntity::put_Description(BSTR description) {
    return WithEntity(true, [&](Tarvel::CCivilDbEntity* e) {
        return e->SetDescription(description ? description : L"") == Acad::eOk ? S_OK : Fail(E_FAIL, kOpenFailed);
    });
}

HRESULT CCivilXEntity::get_StyleName(BSTR* styleName) {
    return WithEntity(false, [&](Tarvel::CCivilDbEntity* e) {
        // The style is a second database object, opened while the entity is still open for read.
        // Its name is copied and the style closed before the status is checked, so no path leaves
        // it open.
        Tarvel::CCivilDbStyle* style = nullptr;
        if (acdbOpenObject(style, e->GetStyleId(), AcDb::kForRead, true) != Acad::eOk)
            return Fail(E_FAIL, kOpenFailed);
        CString name;
        const Acad::ErrorStatus es = style->GetName(name);
        style->close();
        if (es != Acad::eOk) return Fail(E_FAIL, kOpenFailed);
        return Text(name, styleName);
    });
}

// An unknown style name changes nothing and fails, where a silent success
// would tell the palette the edit was taken.
HRESULT CCivilXEntity::put_StyleName(BSTR styleName) {
    return WithEntity(true, [&](Tarvel::CCivilDbEntity* e) {
        return e->SetStyle(styleName ? styleName : L"") == Acad::eOk ? S_OK : Fail(E_FAIL, kOpenFailed);
    });
}

HRESULT CCivilXEntity::GetProperty(DISPID id, VARIANT* value) {
    if (!Own(id)) return AcadEntityObject::GetProperty(id, value);
    BSTR text = nullptr;
    HRESULT hr = id == kDispName ? get_Name(&text) : id == kDispDescription ? get_Description(&text) : get_StyleName(&text);
    // On failure the caller's variant is left untouched. On success it takes over the string, so
    // it is not freed here.
    if (FAILED(hr)) return hr;
    value->vt = VT_BSTR;
    value->bstrVal = text;
    return S_OK;
}

HRESULT CCivilXEntity::PutProperty(DISPID id, const VARIANT& value) {
    if (!Own(id)) return AcadEntityObject::PutProperty(id, value);
    _bstr_t text;
    try {
        // Accepts whatever converts to a string: the integer 12 put to StyleName arrives as "12".
        // A value that does not convert throws, and the exception must not cross the COM boundary,
        // so it becomes an error code.
        text = _bstr_t(_variant_t(value));
    } catch (const _com_error& e) {
        return Fail(e.Error(), kBadArgument);
    }
    // The raw string still belongs to text, which lives until the putter has returned.
    BSTR raw = text.GetBSTR();
    return id == kDispName ? put_Name(raw) : id == kDispDescription ? put_Description(raw) : put_StyleName(raw);
}

HRESULT CCivilXEntity::InterfaceSupportsErrorInfo(REFIID iid) {
    return iid == IID_IDbEntity || iid == IID_IAcadObject || iid == IID_IPerPropertyBrowsing ? S_OK : S_FALSE;
}

HRESULT CCivilXEntity::GetClassID(CLSID& clsid) {
    clsid = Tarvel::CCivilDbEntity::kAutomationClassId;
    return S_OK;
}

// ---- the palette ------------------------------------------------------------------
HRESULT CCivilXEntity::GetDisplayName(DISPID dispID, BSTR* propName) {
    if (!propName) return E_POINTER;
    *propName = nullptr;
    const wchar_t* name = OwnDisplayName(dispID);
    if (!name) return S_FALSE; // the host's default
    *propName = SysAllocString(name);
    return *propName ? S_OK : E_OUTOFMEMORY;
}

// An unknown id is reported as not editable, not as an error. The three own properties are listed
// as writable and give TRUE.
HRESULT CCivilXEntity::Editable(DISPID dispID, BOOL* bEditable) {
    if (!bEditable) return E_POINTER;
    const platform::DispMember* m = Interface().Find(dispID);
    *bEditable = m && m->put ? TRUE : FALSE;
    return S_OK;
}

HRESULT CCivilXEntity::ShowProperty(DISPID dispID, BOOL* pShow) {
    if (!pShow) return E_POINTER;
    *pShow = Interface().Find(dispID) ? TRUE : FALSE;
    return S_OK;
}

// Works as a pair with GetCategoryName: the own ids are put in the information category, and that
// is the only category named there.
HRESULT CCivilXEntity::MapPropertyToCategory(DISPID dispid, PROPCAT* ppropcat) {
    if (!ppropcat) return E_POINTER;
    if (!Own(dispid)) return E_NOTIMPL; // the host's category
    *ppropcat = kCategoryInformation;
    return S_OK;
}

HRESULT CCivilXEntity::GetCategoryName(PROPCAT propcat, LCID, BSTR* pbstrName) {
    if (!pbstrName) return E_POINTER;
    *pbstrName = nullptr;
    if (propcat != kCategoryInformation) return S_FALSE; // the host's name
    *pbstrName = SysAllocString(L"信息");
    return *pbstrName ? S_OK : E_OUTOFMEMORY;
}

HRESULT CCivilXEntity::GetDisplayString(DISPID, BSTR* text) {
    if (!text) return E_POINTER;
    *text = nullptr;
    return E_NOTIMPL;
}

HRESULT CCivilXEntity::MapPropertyToPage(DISPID, CLSID* page) {
    if (!page) return E_POINTER;
    *page = CLSID_NULL;
    return E_NOTIMPL;
}

// Both lists are emptied before declining, so a caller that walks or frees them regardless finds
// zero elements.
HRESULT CCivilXEntity::GetPredefinedStrings(DISPID, CALPOLESTR* strings, CADWORD* cookies) {
    if (!strings || !cookies) return E_POINTER;
    *strings = {0, nullptr};
    *cookies = {0, nullptr};
    return E_NOTIMPL;
}

HRESULT CCivilXEntity::GetPredefinedValue(DISPID, DWORD, VARIANT* value) {
    return value ? E_NOTIMPL : E_POINTER;
}

// InterfaceFor does hand out the expander interface, so these calls can arrive; they decline, as
// no property here is split into elements.
HRESULT CCivilXEntity::GetElementValue(DISPID, DWORD, VARIANT* value) {
    return value ? E_NOTIMPL : E_POINTER;
}

HRESULT CCivilXEntity::SetElementValue(DISPID, DWORD, VARIANT) {
    return E_NOTIMPL;
}

HRESULT CCivilXEntity::GetElementStrings(DISPID, CALPOLESTR* strings, CADWORD* cookies) {
    return strings && cookies ? E_NOTIMPL : E_POINTER;
}

HRESULT CCivilXEntity::GetElementGrouping(DISPID, short* groupingNumber) {
    return groupingNumber ? E_NOTIMPL : E_POINTER;
}

HRESULT CCivilXEntity::GetGroupCount(DISPID, long* count) {
    return count ? E_NOTIMPL : E_POINTER;
}

// ---- creation ---------------------------------------------------------------------
HRESULT CCivilXEntity::ForceDbResident(VARIANT_BOOL* forceDbResident) {
    if (!forceDbResident) return E_POINTER;
    *forceDbResident = VARIANT_FALSE;
    return S_OK;
}

// True from CreateObject on, before the entity has an id. A known id is enough: the entity is not
// opened, so an erased one still counts.
HRESULT CCivilXEntity::ObjectExists(VARIANT_BOOL* objectExists) {
    if (!objectExists) return E_POINTER;
    *objectExists = m_pending || !m_id.isNull() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// The owner serves only to find the database whose defaults the new entity takes; nothing is
// appended until AddToDb.
HRESULT CCivilXEntity::CreateObject(AcDbObjectId ownerId, wchar_t*) {
    AcDbDatabase* db = ownerId.database();
    if (!db) return Fail(E_FAIL, kCreateFailed);
    auto* entity = new Tarvel::CCivilDbEntity;
    entity->setDatabaseDefaults(db);
    // A second call replaces the entity of the first, which no one else owns.
    delete m_pending;
    m_pending = entity;
    return S_OK;
}

HRESULT CCivilXEntity::AddToDb(AcDbObjectId& objId, AcDbObjectId ownerId, wchar_t* keyName) {
    AcDbDatabase* db = ownerId.database();
    if (!db) return Fail(E_FAIL, kAddFailed);
    // CreateObject is optional for the caller: without a pending entity, one with default
    // properties is made here.
    if (!m_pending && FAILED(CreateObject(ownerId, keyName))) return Fail(E_FAIL, kAddFailed);
    AcAxDocLock lock(db);
    AcDbBlockTableRecord* owner = nullptr;
    if (acdbOpenObject(owner, ownerId, AcDb::kForWrite, true) != Acad::eOk) return Fail(E_FAIL, kAddFailed);
    AcDbObjectId id;
    const Acad::ErrorStatus es = owner->appendAcDbEntity(id, m_pending);
    owner->close();
    // After a failed append the entity is still pending and owned here, so the call can be
    // repeated or the destructor frees it.
    if (es != Acad::eOk) return Fail(E_FAIL, kAddFailed);
    // The append made the database the owner and left the entity open. It must be closed before
    // others can open it, and the pointer cleared so that the destructor does not delete it and
    // WithEntity turns to the id.
    m_pending->close();
    m_pending = nullptr;
    objId = id;
    return SetObjectId(id);
}

// ---- the application ----------------------------------------------------------------
HRESULT CCivilXEntity::SetApplicationObject(IDispatch* application) {
    if (!application) return E_POINTER;
    // The application can be set once; its reference is held until the destructor.
    if (m_application) return E_FAIL;
    application->AddRef();
    m_application = application;
    return S_OK;
}

HRESULT CCivilXEntity::GetApplicationObject(IDispatch** application) {
    if (!application) return E_POINTER;
    *application = nullptr;
    if (!m_application) return E_FAIL;
    m_application->AddRef();
    *application = m_application;
    return S_OK;
}

// ---- connection points ------------------------------------------------------------------
HRESULT CCivilXEntity::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    Point* found = iid == IID_IAcadObjectEvents    ? &m_objectEvents
                   : iid == IID_IPropertyNotifySink ? &m_propertyNotify
                                                    : nullptr;
    if (!found) return CONNECT_E_NOCONNECTION;
    found->AddRef();
    *point = found;
    return S_OK;
}

HRESULT CCivilXEntity::Point::QueryInterface(const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IConnectionPoint*>(this);
    return S_OK;
}

HRESULT CCivilXEntity::Point::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

// Holds a reference to the sink until it is unadvised. Cookies count upwards and are not reused
// after a removal: with m_next at 5, this sink gets 5 and the next one 6.
HRESULT CCivilXEntity::Point::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    sink->AddRef();
    m_sinks.push_back({m_next, sink});
    *cookie = m_next++;
    return S_OK;
}

HRESULT CCivilXEntity::Point::Unadvise(DWORD cookie) {
    auto it = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.cookie == cookie; });
    if (it == m_sinks.end()) return CONNECT_E_NOCONNECTION;
    IUnknown* sink = it->sink;
    // Removed from the list before the release, because the release can run client code that calls
    // back into this point and changes the list.
    m_sinks.erase(it);
    sink->Release();
    return S_OK;
}

void CCivilXEntity::Point::UnadviseAll() {
    std::vector<Sink> sinks;
    // The list is emptied first, so a sink that calls Unadvise while being released finds no entry
    // and is not released twice.
    sinks.swap(m_sinks);
    for (const Sink& s : sinks) s.sink->Release();
}

} // namespace comwrap
