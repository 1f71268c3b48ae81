// The host's system-variable names as every module spells them, the
// display names and icons of the suite's classes, and the view behind a
// viewport draw context.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"

class AcGiViewportDraw;
class AcGeVector3d;
class AcGsView;
class AcRxClass;

namespace Tarvel {

extern const wchar_t* const SYSVAR_CMDACTIVE;
extern const wchar_t* const SYSVAR_CMDECHO;
extern const wchar_t* const SYSVAR_CMDNAMES;
extern const wchar_t* const SYSVAR_CVPORT;
extern const wchar_t* const SYSVAR_DWGNAME;
extern const wchar_t* const SYSVAR_DWGPREFIX;
extern const wchar_t* const SYSVAR_DWGTITLED;
extern const wchar_t* const SYSVAR_ELEVATION;
extern const wchar_t* const SYSVAR_LASTPOINT;
extern const wchar_t* const SYSVAR_OSMODE;
extern const wchar_t* const SYSVAR_PICKBOX;
extern const wchar_t* const SYSVAR_SCREENSIZE;
extern const wchar_t* const SYSVAR_SNAPANG;
extern const wchar_t* const SYSVAR_TARGET;
extern const wchar_t* const SYSVAR_VIEWCTR;
extern const wchar_t* const SYSVAR_VIEWDIR;
extern const wchar_t* const SYSVAR_VIEWSIZE;
extern const wchar_t* const SYSVAR_VIEWTWIST;
extern const wchar_t* const SYSVAR_VSMAX;
extern const wchar_t* const SYSVAR_VSMIN;
extern const wchar_t* const SYSVAR_WORLDUCS;
extern const wchar_t* const SYSVAR_WORLDVIEW;

// Keyed by the class's name: classes of the same name share an entry.
void setClassDisplayName(const AcRxClass* cls, const wchar_t* name);
// The name's buffer, or null with `name` unchanged.
const wchar_t* getClassDisplayName(const AcRxClass* cls, CString& name);
void setClassIcon(const AcRxClass* cls, HICON icon);
HICON getClassIcon(const AcRxClass* cls);

// The host's graphics view of the context's viewport window (ed/acgs.h), or
// null when the window has none.
AcGsView* getGsView(const AcGiViewportDraw* context);
// A unit vector from the view's target towards its camera: the graphics
// view's when there is one, else the viewport's own.
AcGeVector3d& getViewDirection(AcGeVector3d& direction, const AcGiViewportDraw* context);

} // namespace Tarvel

#pragma GCC visibility pop
