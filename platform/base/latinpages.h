// The ISO 8859 pages the code-page codec (base/codepage.h) keeps as tables of
// its own: 28591 (ISO-8859-1, Latin-1), 28592 (ISO-8859-2, Latin-2) and 28605
// (ISO-8859-15, Latin-9). Every byte of these pages is a character: 0x00-0x7F
// ASCII, 0x80-0x9F the C1 controls U+0080-U+009F, 0xA0-0xFF the page's own.
// The codec calls these for the three pages; other code converts through
// base/codepage.h.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <string>
#include <string_view>

namespace platform {

// Whether the page is one of the three.
bool IsLatinTablePage(UINT codePage);
// The page's bytes as wide text (codePage one of the three).
std::wstring LatinTableToWide(std::string_view bytes, UINT codePage);
// Wide text in the page (codePage one of the three); a character the page
// lacks becomes `defaultChar` (`usedDefault`, when given, then true), or
// fails (false, `out` incomplete) when `strict`.
bool WideToLatinTable(std::wstring_view text, UINT codePage, std::string& out, std::string_view defaultChar,
                      bool strict, bool* usedDefault);

} // namespace platform

#pragma GCC visibility pop
