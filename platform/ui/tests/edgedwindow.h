// For the window layer's tests: a window that keeps a non-client edge of
// `Edge` pixels on every side (its WM_NCCALCSIZE).
#pragma once

#include "mfc/rect.h"
#include "ui/wnd.h"

namespace ui::test {

template <int Edge> class EdgedWindow : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (message == WM_NCCALCSIZE) reinterpret_cast<CRect*>(lParam)->DeflateRect(Edge, Edge);
        return result;
    }
};

} // namespace ui::test
