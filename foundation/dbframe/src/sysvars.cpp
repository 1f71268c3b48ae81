#include "dbframe/sysvars.h"

#include "ed/acgs.h"
#include "ge/gegbl.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "gi/acgi.h"
#include "rx/rxobject.h"

#include <map>
#include <string>

namespace Tarvel {

const wchar_t* const SYSVAR_CMDACTIVE = L"cmdactive";
const wchar_t* const SYSVAR_CMDECHO = L"cmdecho";
const wchar_t* const SYSVAR_CMDNAMES = L"cmdnames";
const wchar_t* const SYSVAR_CVPORT = L"cvport";
const wchar_t* const SYSVAR_DWGNAME = L"dwgname";
const wchar_t* const SYSVAR_DWGPREFIX = L"dwgprefix";
const wchar_t* const SYSVAR_DWGTITLED = L"dwgtitled";
const wchar_t* const SYSVAR_ELEVATION = L"elevation";
const wchar_t* const SYSVAR_LASTPOINT = L"lastpoint";
const wchar_t* const SYSVAR_OSMODE = L"osmode";
const wchar_t* const SYSVAR_PICKBOX = L"pickbox";
const wchar_t* const SYSVAR_SCREENSIZE = L"screensize";
const wchar_t* const SYSVAR_SNAPANG = L"snapang";
const wchar_t* const SYSVAR_TARGET = L"target";
const wchar_t* const SYSVAR_VIEWCTR = L"viewctr";
const wchar_t* const SYSVAR_VIEWDIR = L"viewdir";
const wchar_t* const SYSVAR_VIEWSIZE = L"viewsize";
const wchar_t* const SYSVAR_VIEWTWIST = L"viewtwist";
const wchar_t* const SYSVAR_VSMAX = L"vsmax";
const wchar_t* const SYSVAR_VSMIN = L"vsmin";
const wchar_t* const SYSVAR_WORLDUCS = L"worlducs";
const wchar_t* const SYSVAR_WORLDVIEW = L"worldview";

namespace {

std::map<std::wstring, CString>& DisplayNames() {
    static std::map<std::wstring, CString> names;
    return names;
}

std::map<std::wstring, HICON>& Icons() {
    static std::map<std::wstring, HICON> icons;
    return icons;
}

std::wstring KeyOf(const AcRxClass* cls) {
    return cls && cls->name() ? std::wstring(cls->name()) : std::wstring();
}

} // namespace

void setClassDisplayName(const AcRxClass* cls, const wchar_t* name) {
    if (!cls) return;
    DisplayNames()[KeyOf(cls)] = name ? name : L"";
}

const wchar_t* getClassDisplayName(const AcRxClass* cls, CString& name) {
    if (!cls) return nullptr;
    const auto it = DisplayNames().find(KeyOf(cls));
    if (it == DisplayNames().end()) return nullptr;
    name = it->second;
    return name.GetString();
}

void setClassIcon(const AcRxClass* cls, HICON icon) {
    if (cls) Icons()[KeyOf(cls)] = icon;
}

HICON getClassIcon(const AcRxClass* cls) {
    if (!cls) return nullptr;
    const auto it = Icons().find(KeyOf(cls));
    return it == Icons().end() ? nullptr : it->second;
}

AcGsView* getGsView(const AcGiViewportDraw* context) {
    if (!context) return nullptr;
    return acgsGetGsView(context->viewport().acadWindowId(), false);
}

AcGeVector3d& getViewDirection(AcGeVector3d& direction, const AcGiViewportDraw* context) {
    direction = AcGeVector3d::kZAxis;
    if (!context) return direction;
    AcGeVector3d d;
    if (const AcGsView* view = getGsView(context)) d = view->position() - view->target();
    if (d.isZeroLength(AcGeContext::gTol)) {
        const AcGiViewport& vp = context->viewport();
        d = vp.getCameraLocation() - vp.getCameraTarget();
    }
    if (!d.isZeroLength(AcGeContext::gTol)) direction = d.normal(AcGeContext::gTol);
    return direction;
}

} // namespace Tarvel
