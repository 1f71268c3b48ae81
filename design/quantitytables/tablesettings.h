// The settings a table style is kept in, one reader and one writer for
// every module that draws these tables: "strLineHeight" (the row height),
// "strFL" (split'rows per block), "strHead" (select all, then per column
// key'caption'width'shown) and "strTextStyle" (title style'height, head
// style'height'alignment, data style'height'alignment), the parts joined
// with "'". Each module keeps the settings of its own beside them
// ("strShowType").
#pragma once
#pragma GCC visibility push(default)

#include "quantitytables/tablemodel.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <functional>

namespace quantitytables {

// The parts of a setting are joined with it: no text kept in a setting may
// hold it.
inline constexpr wchar_t kSettingJoin = L'\'';
// The most data rows a block of a split table.
inline constexpr int kMostRowsPerBlock = 100000;

using SettingReader = std::function<bool(const wchar_t* key, CString& value)>;
using SettingWriter = std::function<void(const wchar_t* key, const CString& value)>;

// The setting's parts between the "'" joins.
CStringArray SettingParts(const CString& text);
// A height or width as the settings write it ("%.3f", trailing zeros off;
// one above 0 that this would write as 0 in three figures, "%.3g").
CString SettingHeight(double value);

// The style's settings read over the defaults in `style`. A setting that is
// missing or damaged (a row height not above 0, a wrong number of parts, a
// column list not in fours) leaves its part of the style as it was; rows
// per block outside 1 to 100000 read as 50; a blank text style name is the
// current one.
void ReadTableStyle(const SettingReader& read, const CString& currentTextStyle, RRTableStyle& style);
// The text styles alone ("strTextStyle", which the legend table keeps
// beside a "strHead" of its own): false, the style unchanged, unless the
// text has its eight parts.
bool ReadTextStyles(const CString& text, const CString& currentTextStyle, RRTableStyle& style);
CString TextStylesText(const RRTableStyle& style);
void WriteTableStyle(const SettingWriter& write, const RRTableStyle& style);

} // namespace quantitytables

#pragma GCC visibility pop
