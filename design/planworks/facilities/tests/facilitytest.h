// What the roadside facility tests share.
#pragma once

#include "db/dbid.h"

#include <string>

namespace facilitytest {

// The script answer that picks the entity by its handle.
inline std::wstring PickByHandle(AcDbObjectId id) {
    wchar_t text[32] = {};
    id.handle().getIntoAsciiBuffer(text, 32);
    return std::wstring(L"handle ") + text;
}

} // namespace facilitytest
