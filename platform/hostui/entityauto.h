// The host's entity automation object and the interfaces of its property
// palette.
//
// AcadEntityObject stands for one entity, bound by object id
// (IAcadBaseObject::SetObjectId). It answers IAcadEntity (the standard
// properties below, late-bound through GetIDsOfNames and Invoke),
// IAcadBaseObject and ISupportErrorInfo (S_OK for IAcadEntity and
// IDispatch). Reads open the entity for read; writes lock its document
// (AcAxDocLock) and open it for write. A value the entity refuses fails
// with E_INVALIDARG and error information; an entity that cannot be opened
// with E_FAIL and "设置实体属性失败".
//
// | DISPID | name          | value                      |
// | 0x500  | Color         | colour index (VT_I4)       |
// | 0x501  | Layer         | layer name                 |
// | 0x502  | Linetype      | linetype name              |
// | 0x503  | LinetypeScale | VT_R8                      |
// | 0x513  | PlotStyleName | text                       |
// | 0x514  | Lineweight    | VT_I4 (hundredths of mm)   |
// | 0x515  | Hyperlinks    | text, read only ("" here)  |
// | 0x516  | TrueColor     | colour index (VT_I4)       |
// | 0x577  | Material      | text, read only            |
//
// Wrappers of other modules derive from it: they extend the description
// with their own members, serve them in GetProperty/PutProperty and pass the
// others on. It is aggregatable; its factory is registered in process under
// CLSID_AcadEntity (db/dbmain.h) with the ProgID "CadHost.Entity".
//
// The last release of an object bound to an entity tells the host's link
// manager that the entity no longer has it (AcAxOleLinkManager::SetIUnknown
// with null), which it records.
#pragma once
#pragma GCC visibility push(default)

#include "base/comserver.h"
#include "db/dbid.h"

#include <string>
#include <vector>

class AcDbObject;

extern const IID IID_IAcadEntity;
extern const IID IID_IAcadBaseObject;
extern const IID IID_IOPMPropertyExtension;
extern const IID IID_ICategorizeProperties;

typedef int PROPCAT;

struct IAcadEntity : platform::DescribedDispatch {
    static const GUID& ClassUuid() { return IID_IAcadEntity; }
};

struct IAcadBaseObject : IUnknown {
    static const GUID& ClassUuid() { return IID_IAcadBaseObject; }
    virtual HRESULT SetObjectId(AcDbObjectId& objId, AcDbObjectId ownerId = AcDbObjectId::kNull,
                                wchar_t* keyName = nullptr) = 0;
    virtual HRESULT GetObjectId(AcDbObjectId* objId) = 0;
    virtual HRESULT GetClassID(CLSID& clsid) = 0;
};

// What a wrapper tells the palette about its properties.
struct IOPMPropertyExtension : IUnknown {
    static const GUID& ClassUuid() { return IID_IOPMPropertyExtension; }
    virtual HRESULT GetDisplayName(DISPID dispID, BSTR* propName) = 0;
    virtual HRESULT Editable(DISPID dispID, BOOL* bEditable) = 0;
    virtual HRESULT ShowProperty(DISPID dispID, BOOL* pShow) = 0;
};

struct ICategorizeProperties : IUnknown {
    static const GUID& ClassUuid() { return IID_ICategorizeProperties; }
    virtual HRESULT MapPropertyToCategory(DISPID dispid, PROPCAT* ppropcat) = 0;
    virtual HRESULT GetCategoryName(PROPCAT propcat, LCID lcid, BSTR* pbstrName) = 0;
};

// The host's record of which automation object stands for which object.
class AcAxOleLinkManager {
public:
    static AcAxOleLinkManager* GetOleLinkManager();
    IUnknown* GetIUnknown(AcDbObject* pObject);
    // Null forgets the object's wrapper; it is recorded either way.
    BOOL SetIUnknown(AcDbObject* pObject, IUnknown* pUnknown);

    struct Event {
        AcDbObjectId id;
        bool set; // false: the wrapper was forgotten
    };
    const std::vector<Event>& Events() const { return m_events; }
    void ClearEvents() { m_events.clear(); }

private:
    struct Link {
        AcDbObjectId id;
        IUnknown* unknown;
    };
    std::vector<Link> m_links;
    std::vector<Event> m_events;
};

namespace hostui {

inline constexpr DISPID kDispColor = 0x500;
inline constexpr DISPID kDispLayer = 0x501;
inline constexpr DISPID kDispLinetype = 0x502;
inline constexpr DISPID kDispLinetypeScale = 0x503;
inline constexpr DISPID kDispPlotStyleName = 0x513;
inline constexpr DISPID kDispLineweight = 0x514;
inline constexpr DISPID kDispHyperlinks = 0x515;
inline constexpr DISPID kDispTrueColor = 0x516;
inline constexpr DISPID kDispMaterial = 0x577;

// The general category of the standard properties.
inline constexpr PROPCAT kCategoryGeneral = 0;

// The standard members, in the palette's order.
const platform::DispInterface& EntityInterface();
// The host's display name of a property ("颜色", "图层" …; the member name
// for others) and of a category ("常规" for the general one, "其他"
// otherwise).
std::wstring HostDisplayName(DISPID id);
std::wstring HostCategoryName(PROPCAT category);

class AcadEntityObject : public platform::Aggregatable<IAcadEntity>,
                         public IAcadBaseObject,
                         public ISupportErrorInfo {
public:
    explicit AcadEntityObject(IUnknown* outer = nullptr);

    HRESULT QueryInterface(const IID& iid, void** out) override { return Aggregatable::QueryInterface(iid, out); }
    ULONG AddRef() override { return Aggregatable::AddRef(); }
    ULONG Release() override { return Aggregatable::Release(); }
    bool Supports(const IID& iid) const override;
    void* InterfaceFor(const IID& iid) override;

    HRESULT SetObjectId(AcDbObjectId& objId, AcDbObjectId ownerId = AcDbObjectId::kNull,
                        wchar_t* keyName = nullptr) override;
    HRESULT GetObjectId(AcDbObjectId* objId) override;
    HRESULT GetClassID(CLSID& clsid) override;
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override;

    const platform::DispInterface& Description() const override;

protected:
    ~AcadEntityObject() override;
    HRESULT GetProperty(DISPID id, VARIANT* value) override;
    HRESULT PutProperty(DISPID id, const VARIANT& value) override;
    // Sets error information (source: the class) and returns hr.
    static HRESULT Error(HRESULT hr, const wchar_t* description);
    AcDbObjectId m_id;
};

} // namespace hostui

#pragma GCC visibility pop
