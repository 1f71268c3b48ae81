// The display's depth that CDC::GetDeviceCaps(BITSPIXEL) gives: 32 until
// set. Tests of code that writes images at the display's depth change it.
#pragma once
#pragma GCC visibility push(default)

namespace ui {
void SetDisplayBitsPerPixel(int bits);
} // namespace ui

#pragma GCC visibility pop
