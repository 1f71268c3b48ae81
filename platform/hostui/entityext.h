// Further interfaces of the host's automation wrappers: the object
// automation interface id, the second base object interface (creating an
// object and adding it to a database), the application retrieval interface,
// the palette's per-property browsing and property expander interfaces, and
// connection points with the ids of the two event interfaces a wrapper
// serves (the host's object events and property change notification).
#pragma once
#pragma GCC visibility push(default)

#include "hostui/entityauto.h"

extern const IID IID_IAcadObject;
extern const IID IID_IAcadObjectEvents;
extern const IID IID_IAcadBaseObject2;
extern const IID IID_IRetrieveApplication;
extern const IID IID_IPerPropertyBrowsing;
extern const IID IID_IOPMPropertyExpander;
extern const IID IID_IConnectionPointContainer;
extern const IID IID_IConnectionPoint;
extern const IID IID_IPropertyNotifySink;

struct CALPOLESTR {
    ULONG cElems;
    LPOLESTR* pElems;
};
struct CADWORD {
    ULONG cElems;
    DWORD* pElems;
};

struct IAcadBaseObject2 : IUnknown {
    static const GUID& ClassUuid() { return IID_IAcadBaseObject2; }
    virtual HRESULT ForceDbResident(VARIANT_BOOL* forceDbResident) = 0;
    virtual HRESULT AddToDb(AcDbObjectId& objId, AcDbObjectId ownerId = AcDbObjectId::kNull,
                            wchar_t* keyName = nullptr) = 0;
    virtual HRESULT CreateObject(AcDbObjectId ownerId = AcDbObjectId::kNull, wchar_t* keyName = nullptr) = 0;
    virtual HRESULT ObjectExists(VARIANT_BOOL* objectExists) = 0;
};

struct IRetrieveApplication : IUnknown {
    static const GUID& ClassUuid() { return IID_IRetrieveApplication; }
    virtual HRESULT SetApplicationObject(IDispatch* application) = 0;
    virtual HRESULT GetApplicationObject(IDispatch** application) = 0;
};

struct IPerPropertyBrowsing : IUnknown {
    static const GUID& ClassUuid() { return IID_IPerPropertyBrowsing; }
    virtual HRESULT GetDisplayString(DISPID dispID, BSTR* text) = 0;
    virtual HRESULT MapPropertyToPage(DISPID dispID, CLSID* page) = 0;
    virtual HRESULT GetPredefinedStrings(DISPID dispID, CALPOLESTR* strings, CADWORD* cookies) = 0;
    virtual HRESULT GetPredefinedValue(DISPID dispID, DWORD cookie, VARIANT* value) = 0;
};

struct IOPMPropertyExpander : IUnknown {
    static const GUID& ClassUuid() { return IID_IOPMPropertyExpander; }
    virtual HRESULT GetElementValue(DISPID dispID, DWORD cookie, VARIANT* value) = 0;
    virtual HRESULT SetElementValue(DISPID dispID, DWORD cookie, VARIANT value) = 0;
    virtual HRESULT GetElementStrings(DISPID dispID, CALPOLESTR* strings, CADWORD* cookies) = 0;
    virtual HRESULT GetElementGrouping(DISPID dispID, short* groupingNumber) = 0;
    virtual HRESULT GetGroupCount(DISPID dispID, long* count) = 0;
};

struct IConnectionPoint : IUnknown {
    static const GUID& ClassUuid() { return IID_IConnectionPoint; }
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    // Keeps a reference to the sink until Unadvise or the end of the point.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
};

struct IConnectionPointContainer : IUnknown {
    static const GUID& ClassUuid() { return IID_IConnectionPointContainer; }
    // CONNECT_E_NOCONNECTION for an interface without a point.
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};

#ifndef CONNECT_E_NOCONNECTION
#define CONNECT_E_NOCONNECTION (static_cast<HRESULT>(0x80040200u))
#endif
#ifndef CONNECT_E_ADVISELIMIT
#define CONNECT_E_ADVISELIMIT (static_cast<HRESULT>(0x80040201u))
#endif

#pragma GCC visibility pop
