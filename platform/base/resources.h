// Module resources kept as data in each module's code: string tables, dialog
// templates, menus, bitmaps, icons and custom binary resources, found through
// the resource-handle stack. Lower layers (CString::LoadString) reach the
// string tables through this header; platform/win builds the Win32 calls on it.
#pragma once

#include "base/wintypes.h"

#include <string>

namespace platform {

// Loads string `id` from the current resource module (top of the resource
// handle stack, falling back to the process's modules); false when absent.
bool LoadStringResource(UINT id, std::wstring& out);

} // namespace platform
