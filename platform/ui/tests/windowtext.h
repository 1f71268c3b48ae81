// For the window layer's tests: a window's text as a standard string.
#pragma once

#include "ui/wnd.h"

#include <string>

namespace ui::test {

inline std::wstring WindowText(const CWnd& w) {
    CString text;
    w.GetWindowText(text);
    return text.str();
}

} // namespace ui::test
