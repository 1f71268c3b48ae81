// Button images as bitmap files. An image setting is the path of a bitmap
// file, or a module, a comma and the name of a bitmap resource in it (the
// first comma divides them); variables between percent signs are expanded
// first. Resource bitmaps are written out as "KvApp<n>.bmp" in the loader's
// private temporary folder (support.h), numbered by one counter for the
// module's life; the loader deletes them at unload.
//
// ResolveButtonImage: a file setting that exists, or is found on the host's
// search path, is the result and not temporary; a module setting finds the
// module the same way and extracts the resource (temporary). False for a
// missing file, module or resource.
//
// SaveBitmapFile writes a Windows bitmap file at the display's depth
// (1, 4, 8 or 24 bits per pixel; palettes of 2, 16 or 256 entries of four
// bytes, none at 24 bits): the 14-byte file header, the 40-byte info header
// (3937 pixels per metre), the palette and rows of whole 32-bit words,
// replacing a file of that path. The numbered names are made exclusively
// first in the private folder, so nothing else is written through.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"

namespace launchpad {

bool ResolveButtonImage(const wchar_t* setting, CString& path, bool& temporary);
bool ExtractResourceBitmap(const wchar_t* modulePath, const wchar_t* resourceName, CString& path);
bool SaveBitmapFile(HBITMAP bitmap, const wchar_t* path);

// The image counter (the next number tried); tests start runs over with it.
int& ImageCounter();

} // namespace launchpad

#pragma GCC visibility pop
