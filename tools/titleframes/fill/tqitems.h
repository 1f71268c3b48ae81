// The items of the title-block kinds: which block a kind fills
// (KindFromBlock, KindName) and the item lists kept in tqset.cfg.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <vector>

namespace titleframes {

inline constexpr int kTqKinds = 12;

// The kind of a title-block name, -1 when the block cannot be filled
// (vrtq_3u, or a name too short or of no kind).
int KindFromBlock(const CString& name);
// "通用式", "上下两块式(下)", "下通栏式----A0" … "上通栏式----A4".
CString KindName(int kind);

// One field of a title block; lengths in block units.
struct TqItem {
    CString name;
    CString text = L"*"; // "*": empty
    CString upperLeft;   // "x,y"
    CString lowerRight;
    CString align = L"中中MC";
    CString offset = L"0.0,0.0";
    double height = 3.0;
    int color = 7;
};

using TqItemTable = std::vector<std::vector<TqItem>>;

// Reads the twelve kinds' items from `path`; a missing file is made with
// twelve empty kinds first. False after the message naming the file when
// it cannot be made, opened or parsed. A field written between double
// quotes (\" and \\ inside) is one field, blanks included.
bool ReadTqItems(const CString& path, TqItemTable& table);
// Writes the table through a temporary file; false after the message.
bool WriteTqItems(const CString& path, const TqItemTable& table);
// The item line as written: eight fields separated by blanks, a field that
// is empty or holds a blank or a double quote written quoted.
CString FormatTqItem(const TqItem& item);

} // namespace titleframes

#pragma GCC visibility pop
