// GUIDs: creation, the registry text form and its parsing, and the COM task
// memory the text functions hand out.
//
// The text form is "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case
// hexadecimal, Data4 written byte by byte; parsing accepts either case.
// Equality (operator==, IsEqualGUID) is in base/wintypes.h.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <string>
#include <string_view>

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr GUID CLSID_NULL = GUID_NULL;
inline constexpr GUID IID_NULL = GUID_NULL;

// A new random GUID (version 4, RFC 4122 variant). S_OK, or E_POINTER for null.
HRESULT CoCreateGuid(GUID* guid);
// Writes the braced text form and its terminator (39 characters); returns 39,
// or 0 when `maxChars` is smaller.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int maxChars);
// The braced text form in COM task memory (free it with CoTaskMemFree).
HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
HRESULT StringFromIID(REFIID iid, LPOLESTR* text);
// Parse the braced form. A null text gives the null GUID. Failures:
// CO_E_CLASSSTRING for CLSIDFromString, E_INVALIDARG for IIDFromString;
// the output is then the null GUID.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
HRESULT IIDFromString(LPCOLESTR text, LPIID iid);

// COM task memory.
void* CoTaskMemAlloc(SIZE_T size);
void* CoTaskMemRealloc(void* block, SIZE_T size);
void CoTaskMemFree(void* block);

namespace platform {
// The braced upper-case text form.
std::wstring GuidToString(const GUID& guid);
// Parses 8-4-4-4-12 hexadecimal digits, with or without the braces (both or
// neither) and with white space around; false on anything else.
bool ParseGuid(std::wstring_view text, GUID& guid);
} // namespace platform

#pragma GCC visibility pop
