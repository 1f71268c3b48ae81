// What the two grade design tool windows (the vertical section design
// dialog and the classic grade design dialog, both from template 21006)
// share: rolling up at the top of the screen when the pointer leaves and
// down again when it touches the top, the width kept while a border is
// dragged, the context menu 209 over the window and its list, and the tool
// buttons' tips.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"
#include "win/window.h"

#include <span>
#include <utility>

namespace gradeworks::designdlg {

// The context menu of both dialogs (one popup: 选择草图 … 退出; the
// items are the vertical section design dialog's ID_MENU_*).
inline constexpr UINT kGradeDesignMenu = 209;

// A host command is active (CMDACTIVE is not 0).
bool HostCommandActive();
// The menu's items grayed.
void GrayMenuItems(CMenu& menu, std::initializer_list<UINT> items);

// A tool button and its tip.
using ToolTipText = std::pair<int, const wchar_t*>;
// The tip control made (once) over the dialog's buttons and switched on.
void AddToolTips(CToolTipCtrl& tips, CWnd& dialog, std::span<const ToolTipText> buttons);

// The place of a rolling tool window: its rectangle at initialisation, its
// last rectangle while not rolled up, its fixed width, and whether the
// pointer has been over it since the host last asked about the focus. The
// dialog that holds it passes itself as `window`.
class CRollUpPlace {
public:
    // At the end of the window's initialisation: both rectangles and the
    // width taken, the pointer counted as inside.
    void StartRollUp(CWnd& window);
    // A mouse move over the window: true when the pointer had left it (the
    // window then activates itself).
    bool PointerEntered();
    // Rolled up with the pointer less than 5 pixels from the top of the
    // screen.
    bool PointerAtTopEdge() const;
    // The pointer outside the window though it was inside at the last
    // question: the flag cleared, true.
    bool PointerLeft(CWnd& window);
    // Rolled up and moved, unsized, to the last left edge with a 35-pixel
    // strip of its bottom left at the top of the screen; false (nothing
    // done) when the window lies below its first top.
    bool RollUpWindow(CWnd& window);
    // Back at the last rectangle, unsized; the mark cleared.
    void RollDownWindow(CWnd& window);
    // The last rectangle taken after a move (not while rolled up) or a
    // resize.
    void WindowMoved(CWnd& window);
    void WindowResized(CWnd& window);
    // The rectangle a WM_SIZING drags (`edge` its wParam) at the fixed
    // width: a left edge or corner moves the left side, any other the right.
    void KeepWidth(WPARAM edge, RECT* rect) const;

    CRect m_rcInit;
    CRect m_rcLast;
    int m_nFixedWidth = 0;
    bool m_bRolledUp = false;
    bool m_bMouseInside = true;

private:
    bool m_bRollUpStarted = false;
};

} // namespace gradeworks::designdlg

#pragma GCC visibility pop
