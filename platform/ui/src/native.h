// Internal to platform_ui: what the window layer keeps per window beside the
// window table (geometry, font, the attached CWnd) and the built-in behaviour
// of each control class. Not for use outside platform/ui.
#pragma once
#pragma GCC visibility push(default)

#include "base/resources.h"
#include "ui/wnd.h"

#include <memory>
#include <string>

namespace ui::detail {

// The built-in behaviour of a window class: answers the class's own messages
// (BM_SETCHECK, CB_ADDSTRING ...); `handled` false passes the message on to
// the window table's default procedure.
struct ControlState {
    virtual ~ControlState() = default;
    virtual LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
        handled = false;
        return 0;
    }
};

struct UiWindow {
    HWND hwnd = nullptr;
    std::wstring cls; // lower case
    CWnd* permanent = nullptr;
    std::unique_ptr<CWnd> temporary;
    RECT rect{};
    RECT nc{}; // the non-client edge on each side (WM_NCCALCSIZE)
    HFONT font = nullptr;
    HICON icons[2]{};
    HMENU menu = nullptr;
    int redraws = 0;
    int scroll[2]{};       // SB_HORZ, SB_VERT positions (not for list views)
    bool onDemand = false; // missing dialog items are created when asked for
    std::unique_ptr<ControlState> state;
};

// The record of a window; null when the window was not made or seen by ui.
UiWindow* FindRecord(HWND hwnd);
// The record, made for a window of the table that ui has not seen yet.
UiWindow* EnsureRecord(HWND hwnd);
// Asks the window for its client area within its rectangle (WM_NCCALCSIZE)
// and keeps the edge it leaves on each side.
void CalcNonClient(HWND hwnd);

// Defined with the controls.
std::unique_ptr<ControlState> MakeControlState(const std::wstring& lowerClass, HWND hwnd);
std::unique_ptr<CWnd> MakeTemporaryWrapper(const std::wstring& lowerClass);

// The procedure of every window ui makes: hands messages to the attached CWnd
// (attaching a CWnd whose window is being created) or to NativeDefault.
platform::WindowProc Router();

// The window's built-in behaviour, then the table's default procedure.
LRESULT NativeDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The state of a control window as the given kind; made when the window has
// none yet. A window of another kind (or no window) gets a scratch state so
// that calls on the wrong control do no harm.
template <class T> T& StateOf(HWND hwnd) {
    if (UiWindow* rec = FindRecord(hwnd)) {
        if (!rec->state) rec->state = std::make_unique<T>();
        if (auto* typed = dynamic_cast<T*>(rec->state.get())) return *typed;
    }
    thread_local T scratch;
    scratch = T();
    return scratch;
}

std::wstring Lower(std::wstring s);
std::wstring WindowText(HWND hwnd);
// Sets the text the table keeps, without the class's own WM_SETTEXT handling.
void SetRawText(HWND hwnd, const std::wstring& text);

// Pixels of a rectangle in dialog units for a dialog font of `pointSize`.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy, int pointSize);

// The controls of a dialog template as children of `parent` (their rectangles
// from dialog units for a font of `fontSize` points, in `font`).
void CreateTemplateControls(HWND parent, const platform::DialogTemplate& t, int fontSize, HFONT font);
// The dialog font of a template (its face and size, or the default ones).
HFONT TemplateFont(const platform::DialogTemplate& t);

} // namespace ui::detail

#pragma GCC visibility pop
