// Internal to platform_ui: the pieces of the document framework that the
// application and frame classes (app.cpp) call in docview.cpp.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"

namespace ui::detail {

// The profile in the registry (CWinApp::SetRegistryKey).
CString RegistryProfileString(CWinApp& app, LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue);
BOOL WriteRegistryProfileString(CWinApp& app, LPCTSTR section, LPCTSTR entry, LPCTSTR value);
// What LoadFrame does after the window exists: the menu of the resource id
// (when there is one) and the client (OnCreateClient with the context).
BOOL FinishLoadFrame(CFrameWnd& frame, UINT resourceId, CCreateContext* context);

} // namespace ui::detail

#pragma GCC visibility pop
