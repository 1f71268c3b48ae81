// Internal to platform_ui: the hover state of a control that shows the mouse
// over it (the image button, the hyperlink).
#pragma once
#pragma GCC visibility push(default)

#include "ui/wnd.h"
#include "win/input.h"

namespace ui::detail {

// Follows the mouse at `point` (client coordinates) over `control`: when it
// comes in the control captures the mouse, when it leaves the capture is
// released, and the control is repainted either way. Returns whether `over`
// changed.
inline bool TrackHover(CWnd& control, CPoint point, bool& over) {
    CRect r;
    control.GetClientRect(&r);
    const bool now = r.PtInRect(point) != FALSE;
    if (now == over) return false;
    over = now;
    if (now)
        ::SetCapture(control.m_hWnd);
    else
        ::ReleaseCapture();
    control.Invalidate();
    return true;
}

} // namespace ui::detail

#pragma GCC visibility pop
