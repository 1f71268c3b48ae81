// The model's message boxes: captioned "Tarvel提示", with an OK button.
#pragma once
#pragma GCC visibility push(default)

#include "base/winconst.h"
#include "win/msgbox.h"

namespace haulplan {

inline void ShowModelMessage(HWND owner, const wchar_t* text, UINT icon) {
    MessageBox(owner, text, L"Tarvel提示", MB_OK | icon);
}

} // namespace haulplan

#pragma GCC visibility pop
