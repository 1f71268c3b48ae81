// The screen's pixels, headless: an in-memory screen of 1920 by 1080 pixels
// that tests and programs paint (platform::SetScreenPixel, FillScreen); every
// pixel not painted has the background colour (black until set). Device
// contexts of the screen and of windows read it (GetPixel in platform/ui), a
// window's at its place on the screen.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace platform {

inline constexpr int kScreenPixelsWide = 1920;
inline constexpr int kScreenPixelsHigh = 1080;

void SetScreenPixel(int x, int y, COLORREF color);
// Paints a rectangle (right and bottom edges excluded).
void FillScreen(const RECT& rect, COLORREF color);
// Forgets every painted pixel; the whole screen shows `background`.
void ClearScreen(COLORREF background = 0);
// The colour at (x, y); CLR_INVALID (0xFFFFFFFF) outside the screen.
COLORREF ScreenPixel(int x, int y);

} // namespace platform

#pragma GCC visibility pop
