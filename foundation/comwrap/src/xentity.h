// CCivilXEntity: the DbEntity object, the host's entity automation object of
// one civil entity with the entity's name, description and style name, the
// palette's categories and display names, creation of a bare civil entity
// and the connection points of the host's object events and property change
// notification.
#pragma once
#pragma GCC visibility push(default)

#include "comwrap/comwrap.h"

#include "hostui/entityext.h"
#include "mfc/cstring.h"

#include <vector>

class AcDbEntity;
namespace Tarvel {
class CCivilDbEntity;
}

namespace comwrap {

// The category of the civil entity's own properties ("信息").
inline constexpr PROPCAT kCategoryInformation = 1;

class CCivilXEntity : public hostui::AcadEntityObject,
                      public IDbEntity,
                      public IOPMPropertyExtension,
                      public ICategorizeProperties,
                      public IPerPropertyBrowsing,
                      public IOPMPropertyExpander,
                      public IAcadBaseObject2,
                      public IRetrieveApplication,
                      public IConnectionPointContainer {
public:
    explicit CCivilXEntity(IUnknown* outer = nullptr);

    HRESULT QueryInterface(const IID& iid, void** out) override { return AcadEntityObject::QueryInterface(iid, out); }
    ULONG AddRef() override { return AcadEntityObject::AddRef(); }
    ULONG Release() override { return AcadEntityObject::Release(); }
    bool Supports(const IID& iid) const override { return AcadEntityObject::Supports(iid); }
    void* InterfaceFor(const IID& iid) override;

    const platform::DispInterface& Description() const override;

    // IDbEntity
    HRESULT get_Name(BSTR* name) override;
    HRESULT put_Name(BSTR name) override;
    HRESULT get_Description(BSTR* description) override;
    HRESULT put_Description(BSTR description) override;
    HRESULT get_StyleName(BSTR* styleName) override;
    HRESULT put_StyleName(BSTR styleName) override;

    // ISupportErrorInfo
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override;

    // IAcadBaseObject
    HRESULT GetClassID(CLSID& clsid) override;

    // IOPMPropertyExtension
    HRESULT GetDisplayName(DISPID dispID, BSTR* propName) override;
    HRESULT Editable(DISPID dispID, BOOL* bEditable) override;
    HRESULT ShowProperty(DISPID dispID, BOOL* pShow) override;

    // ICategorizeProperties
    HRESULT MapPropertyToCategory(DISPID dispid, PROPCAT* ppropcat) override;
    HRESULT GetCategoryName(PROPCAT propcat, LCID lcid, BSTR* pbstrName) override;

    // IPerPropertyBrowsing: the host's defaults (nothing of its own)
    HRESULT GetDisplayString(DISPID dispID, BSTR* text) override;
    HRESULT MapPropertyToPage(DISPID dispID, CLSID* page) override;
    HRESULT GetPredefinedStrings(DISPID dispID, CALPOLESTR* strings, CADWORD* cookies) override;
    HRESULT GetPredefinedValue(DISPID dispID, DWORD cookie, VARIANT* value) override;

    // IOPMPropertyExpander: nothing is expanded
    HRESULT GetElementValue(DISPID dispID, DWORD cookie, VARIANT* value) override;
    HRESULT SetElementValue(DISPID dispID, DWORD cookie, VARIANT value) override;
    HRESULT GetElementStrings(DISPID dispID, CALPOLESTR* strings, CADWORD* cookies) override;
    HRESULT GetElementGrouping(DISPID dispID, short* groupingNumber) override;
    HRESULT GetGroupCount(DISPID dispID, long* count) override;

    // IAcadBaseObject2
    HRESULT ForceDbResident(VARIANT_BOOL* forceDbResident) override;
    HRESULT AddToDb(AcDbObjectId& objId, AcDbObjectId ownerId = AcDbObjectId::kNull,
                    wchar_t* keyName = nullptr) override;
    HRESULT CreateObject(AcDbObjectId ownerId = AcDbObjectId::kNull, wchar_t* keyName = nullptr) override;
    HRESULT ObjectExists(VARIANT_BOOL* objectExists) override;

    // IRetrieveApplication
    HRESULT SetApplicationObject(IDispatch* application) override;
    HRESULT GetApplicationObject(IDispatch** application) override;

    // IConnectionPointContainer
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

protected:
    ~CCivilXEntity() override;
    HRESULT GetProperty(DISPID id, VARIANT* value) override;
    HRESULT PutProperty(DISPID id, const VARIANT& value) override;

private:
    // One connection point; its references are the owner's.
    class Point : public IConnectionPoint {
    public:
        Point(CCivilXEntity* owner, const IID& iid) : m_owner(owner), m_iid(iid) {}
        HRESULT QueryInterface(const IID& iid, void** out) override;
        ULONG AddRef() override { return m_owner->AddRef(); }
        ULONG Release() override { return m_owner->Release(); }
        HRESULT GetConnectionInterface(IID* iid) override;
        HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
        HRESULT Unadvise(DWORD cookie) override;
        void UnadviseAll();

    private:
        struct Sink {
            DWORD cookie;
            IUnknown* sink;
        };
        CCivilXEntity* m_owner;
        IID m_iid;
        std::vector<Sink> m_sinks;
        DWORD m_next = 1;
    };

    // Runs `access` on the bound entity, open for read or write under the
    // document's lock; the open failure is the error information
    // "设置实体属性失败" (E_FAIL).
    template <class F> HRESULT WithEntity(bool write, F access);
    static HRESULT Fail(HRESULT hr, const wchar_t* description);
    static HRESULT Text(const CString& text, BSTR* out);

    Tarvel::CCivilDbEntity* m_pending = nullptr; // made by CreateObject, not yet in a database
    IDispatch* m_application = nullptr;
    Point m_objectEvents{this, IID_IAcadObjectEvents};
    Point m_propertyNotify{this, IID_IPropertyNotifySink};
};

} // namespace comwrap

#pragma GCC visibility pop
