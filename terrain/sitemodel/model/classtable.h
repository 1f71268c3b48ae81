// How the land model's database classes register: drawing format 23 (the
// 2004 format), maintenance release 3, the module's application text, and
// the proxy flags that say what a drawing may do with a land object while
// the module is away.
#pragma once
#pragma GCC visibility push(default)

#include "rx/rxobject.h"

namespace sitemodel {

inline constexpr int kClassDwgVersion = 23;
inline constexpr int kClassMaintenanceVersion = 3;
// Entities: erase, colour, layer, linetype, linetype scale, visibility,
// lineweight, plot style and material changes, no proxy warning; never
// transformed or copied (0xF7D).
inline constexpr int kEntityProxyFlags =
    AcDbProxyFlags::kEraseAllowed | AcDbProxyFlags::kColorChangeAllowed | AcDbProxyFlags::kLayerChangeAllowed |
    AcDbProxyFlags::kLinetypeChangeAllowed | AcDbProxyFlags::kLinetypeScaleChangeAllowed |
    AcDbProxyFlags::kVisibilityChangeAllowed | AcDbProxyFlags::kLineWeightChangeAllowed |
    AcDbProxyFlags::kPlotStyleNameChangeAllowed | AcDbProxyFlags::kDisableProxyWarning |
    AcDbProxyFlags::kMaterialChangeAllowed;
// Non-graphic objects: erase and clone, no proxy warning (0x481).
inline constexpr int kObjectProxyFlags =
    AcDbProxyFlags::kEraseAllowed | AcDbProxyFlags::kCloningAllowed | AcDbProxyFlags::kDisableProxyWarning;

// The application text every class registers with.
extern const wchar_t* const kClassAppName;

} // namespace sitemodel

// The run-time members of a land model database class: created under its
// name without namespace, its parent named the same way.
#define SITEMODEL_DEFINE_DB_CLASS(CLASS_NAME, PARENT_CLASS, DXF_NAME, PROXY_FLAGS)                         \
    ACRX_DEFINE_MEMBERS(CLASS_NAME)                                                                        \
    static AcRxObject* make##CLASS_NAME() {                                                                \
        return new CLASS_NAME();                                                                           \
    }                                                                                                      \
    void CLASS_NAME::rxInit() {                                                                            \
        gpDesc = newAcRxClass(ACRX_WIDEN_(#CLASS_NAME), ACRX_WIDEN_(#PARENT_CLASS),                        \
                              ::sitemodel::kClassDwgVersion, ::sitemodel::kClassMaintenanceVersion,        \
                              PROXY_FLAGS, &make##CLASS_NAME, DXF_NAME, ::sitemodel::kClassAppName);      \
    }                                                                                                      \
    void CLASS_NAME::rxInit(AppNameChangeFuncPtr func) {                                                   \
        rxInit();                                                                                          \
        gpDesc->setAppNameChangeFunc(func);                                                                \
    }

// A class's own filing when it has no fields yet: its base's record, then
// its class version; a newer stored version answers eMakeMeProxy.
#define SITEMODEL_VERSION_ONLY_FILING(CLASS_NAME, BASE_CLASS)                                              \
    Acad::ErrorStatus CLASS_NAME::dwgOutFields(AcDbDwgFiler* filer) const {                                \
        if (Acad::ErrorStatus es = BASE_CLASS::dwgOutFields(filer); es != Acad::eOk) return es;           \
        return ::sitemodel::WriteVersion(filer, kCurrentVersionNumber);                                    \
    }                                                                                                      \
    Acad::ErrorStatus CLASS_NAME::dwgInFields(AcDbDwgFiler* filer) {                                       \
        if (Acad::ErrorStatus es = BASE_CLASS::dwgInFields(filer); es != Acad::eOk) return es;            \
        Adesk::UInt32 version = 0;                                                                         \
        return ::sitemodel::ReadVersion(filer, kCurrentVersionNumber, version);                            \
    }

// The members every land model database class declares.
#define SITEMODEL_DECLARE_DB_CLASS(CLASS_NAME, VERSION)                                                    \
    ACRX_DECLARE_MEMBERS(CLASS_NAME);                                                                      \
    static constexpr Adesk::UInt32 kCurrentVersionNumber = VERSION;                                        \
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;                                    \
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override

#pragma GCC visibility pop
