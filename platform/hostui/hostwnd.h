// The CAD host's windows, resource override, pickers and profiles, headless.
//
// Host windows: acedGetAcadFrame is the host's main frame (a CMDIFrameWnd
// made on first use, caption "CAD host", never destroyed) with an MDI client
// window (m_hWndMDIClient, id AFX_IDW_PANE_FIRST) and the command-line window
// acedGetAcadDockCmdLine (a child of the frame; WM_CHAR 13/27 sent to it are
// recorded as "[command line] enter" / "esc"); adsw_acadMainWnd is the
// frame's handle. Handles are stable 32-bit values for the life of the
// process. ShowControlBar shows or hides a bar; the frame's RecalcLayout
// stacks its docked bottom bars (DockControlBar, ui/app.h) along its bottom
// edge and gives the MDI client the rest.
//
// Every open drawing has an MDI child frame (a CMDIChildWnd titled by the
// drawing's document) in the MDI client, holding the drawing's one view (the
// frame's active view; typed characters go on to the command line). The host
// application (acedGetAcadWinApp, whose main window is the frame when it is
// the host's own) has one document template listing the drawings' documents
// (AcApDocument::cDoc) in opening order. acedGetAcadDwgView and
// adsw_acadDocWnd are the current drawing's view, none when no drawing is
// open. A drawing made current activates its child frame: the frames being
// deactivated and activated get WM_MDIACTIVATE (wParam the one deactivated,
// lParam the one activated), and only the active child frame is visible.
// WM_MDIACTIVATE sent to the MDI client with a child frame's handle makes its
// drawing current. Closing a drawing destroys its child frame. WM_COMMAND
// ID_FILE_SAVE sent to the frame runs QSAVE on the current drawing (a drawing
// without a name asks for one).
//
// Messages posted to the host's windows pass, as the message loops take them
// from the queue (ui::PumpMessages, CWinApp::Run), through the watchers and
// filters of acedRegisterFilterWinMsg and acedRegisterWatchWinMsg; one that a
// filter swallows is not dispatched.
//
// Pickers: the host's colour, linetype and lineweight dialogs take their
// answer from the interaction script (consumer "dialog"), like the dialogs of
// ui/driver.h:
//   color N        colour index 1..255, 0 by block, 256 by layer (also the
//                  words bylayer / byblock)
//   color R,G,B    a true colour (the index pickers take the nearest index)
//   linetype NAME  a linetype of the working drawing, or BYLAYER / BYBLOCK
//                  (only when those are offered)
//   lineweight N   hundredths of a millimetre (0, 5, 9 … 211), default, or
//                  bylayer / byblock (when those are offered, or when the
//                  dialog opened on that weight: its list always holds the
//                  weight it opened on)
//   cancel         dismisses the picker
// The script running dry is Esc (cancel). A step the picker cannot take
// (another word, a value out of range, a by-layer answer where it is not
// offered) is recorded as "[dialog error] ..." and the picker is cancelled.
// Each picker shown is recorded as "[color dialog] 7" etc., its answer as
// "  -> …".
#pragma once
#pragma GCC visibility push(default)

#include "base/resources.h"
#include "db/cmcolor.h"
#include "db/dbid.h"
#include "ui/app.h"
#include "ui/docview.h"

#include <string>
#include <utility>
#include <vector>

// The host frame is a CMDIFrameWnd (ui/docview.h) with dock bars and an MDI
// client window.
CMDIFrameWnd* acedGetAcadFrame();
CView* acedGetAcadDwgView();
CWnd* acedGetAcadDockCmdLine();
CWnd* acedGetAcadTextCmdLine();
HWND adsw_acadMainWnd();
HWND adsw_acadDocWnd();
CWinApp* acedGetAcadWinApp();

// Makes a module's resources current for a scope (push at construction, pop
// at destruction); the default is the calling module. Nested overrides pop in
// reverse order.
class CAcModuleResourceOverride {
public:
    CAcModuleResourceOverride() : m_previous(platform::SetCurrentResourceModule(platform::ThisModule())) {}
    explicit CAcModuleResourceOverride(HINSTANCE module)
        : m_previous(platform::SetCurrentResourceModule(module ? module : platform::ThisModule())) {}
    ~CAcModuleResourceOverride() { platform::SetCurrentResourceModule(m_previous); }
    CAcModuleResourceOverride(const CAcModuleResourceOverride&) = delete;
    CAcModuleResourceOverride& operator=(const CAcModuleResourceOverride&) = delete;

private:
    HINSTANCE m_previous;
};

// Pickers (see the top of this file). True when the user chose.
// nColor: in the current colour, out the chosen index.
bool acedSetColorDialog(int& nColor, bool allowMetaColor, int curLayerColor);
bool acedSetColorDialogTrueColor(AcCmColor& color, bool allowMetaColor, const AcCmColor& curLayerColor,
                                 int tabs = 7);
// newName is allocated with new[] (the caller frees it with delete[]); newId
// is the linetype of the working drawing, null when it is not there.
bool acedLinetypeDialog(AcDbObjectId oldId, bool includeByBlockByLayer, wchar_t*& newName,
                        AcDbObjectId& newId);
bool acedLineWeightDialog(AcDb::LineWeight oldWeight, bool includeByBlockByLayer,
                          AcDb::LineWeight& newWeight);

// Window-message hooks. A filter sees each message the host dispatches and
// may swallow it (returns true); a watcher only sees it. Registering the same
// function twice is refused (false); removing an unknown one is false. The
// host hands the messages posted to its windows to them through
// hostui::FilterHostMessage before dispatching (see the top of this file).
typedef bool (*AcedFilterWinMsgFn)(MSG*);
typedef void (*AcedWatchWinMsgFn)(const MSG*);
bool acedRegisterFilterWinMsg(AcedFilterWinMsgFn fn);
bool acedRemoveFilterWinMsg(AcedFilterWinMsgFn fn);
bool acedRegisterWatchWinMsg(AcedWatchWinMsgFn fn);
bool acedRemoveWatchWinMsg(AcedWatchWinMsgFn fn);

// The host's options dialog: modules that declared an extension tab (by
// module and dialog name) are kept; the console host has no options dialog.
bool acedRegisterExtendedTab(const wchar_t* appName, const wchar_t* dialogName);

namespace hostui {
// Runs the watchers, then the filters in registration order; true when a
// filter swallowed the message.
bool FilterHostMessage(MSG* msg);
// The (module, dialog) pairs of acedRegisterExtendedTab.
std::vector<std::pair<std::wstring, std::wstring>> ExtendedTabs();
} // namespace hostui

#pragma GCC visibility pop
