// Internal to platform_ui: the pixels of the GDI layer's bitmaps, kept
// beside the objects' table (gdi.cpp) and lost with the object.
#pragma once
#pragma GCC visibility push(default)

#include "base/dib.h"
#include "base/wintypes.h"

#include <optional>

namespace ui::detail {

// The bitmap's pixels (0x00RRGGBB, rows from the top down; black where
// nothing was written); false for a handle that is not a bitmap.
bool ReadBitmap(HBITMAP bitmap, platform::DibImage& image);
// Replaces the bitmap's pixels by an image of its size; false otherwise.
bool WriteBitmap(HBITMAP bitmap, const platform::DibImage& image);
// One pixel; false outside the bitmap.
bool BitmapPixel(HBITMAP bitmap, int x, int y, std::uint32_t& rgb);
bool SetBitmapPixel(HBITMAP bitmap, int x, int y, std::uint32_t rgb);
// A DIB section's bits (null for other bitmaps).
void* SectionBits(HBITMAP bitmap);
// Forgets what was kept of a deleted bitmap.
void ForgetBitmap(HBITMAP bitmap);

// The pixel copy of BitBlt and StretchBlt from the source bitmap's
// rectangle to the target's (nearest pixels; a negative size mirrors).
void BlitPixels(HBITMAP target, int x, int y, int width, int height, HBITMAP source, int xSrc, int ySrc,
                int srcWidth, int srcHeight, DWORD rop);
// One pixel as a COLORREF; nothing outside the bitmap.
std::optional<COLORREF> PixelOf(HBITMAP bitmap, int x, int y);
void SetPixelOf(HBITMAP bitmap, int x, int y, COLORREF color);

} // namespace ui::detail

#pragma GCC visibility pop
