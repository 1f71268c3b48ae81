// comwrap: the in-process COM server through which the host's automation and
// property palette reach the suite's civil entities. It serves one class,
// DbEntity (class id Tarvel::CCivilDbEntity::kAutomationClassId), with the
// ProgIDs "comwrap17.DbEntity.1" and "comwrap17.DbEntity", and registers it
// under HKEY_CLASSES_ROOT at every load of the module.
//
// IDbEntity is the host's entity interface (IAcadEntity, its members late
// bound through the static description) with three text properties of the
// civil entity: Name (DISPID 1), Description (2) and StyleName (3). Every
// member locks the entity's document and opens the entity (for read in the
// getters, for write in the putters, erased ones included); an entity, or a
// style, that cannot be opened fails with E_FAIL and the error information
// "设置实体属性失败". put_StyleName looks the name up in the style
// dictionary of the entity's style class; an unknown name changes nothing.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/entityauto.h"

extern const IID IID_IDbEntity;
extern const GUID LIBID_comwrapLib;

namespace comwrap {
inline constexpr DISPID kDispName = 1;
inline constexpr DISPID kDispDescription = 2;
inline constexpr DISPID kDispStyleName = 3;

inline constexpr const wchar_t* kProgId = L"comwrap17.DbEntity.1";
inline constexpr const wchar_t* kVersionIndependentProgId = L"comwrap17.DbEntity";
inline constexpr const wchar_t* kClassDescription = L"DbEntity Class";
// The module's AppID, in registry text form.
inline constexpr const wchar_t* kAppId = L"{6A1F3C52-9B0D-4E27-8C41-3D5E7F2A9B60}";
} // namespace comwrap

struct IDbEntity : IAcadEntity {
    static const GUID& ClassUuid() { return IID_IDbEntity; }
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT get_StyleName(BSTR* styleName) = 0;
    virtual HRESULT put_StyleName(BSTR styleName) = 0;
};

// The server's exports: registration of the class and its type library,
// their removal (keys already gone count as removed), the class factory and
// whether the module may be unloaded (S_OK only when no object lives and no
// factory is locked).
extern "C" HRESULT DllRegisterServer();
extern "C" HRESULT DllUnregisterServer();
extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out);
extern "C" HRESULT DllCanUnloadNow();

#pragma GCC visibility pop
