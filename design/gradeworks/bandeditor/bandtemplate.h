// The header column of the band table (the column left of the bands that
// carries their names), laid out once for the two places it is drawn: the
// template drawing kvvrzdbt.dwg the profile sheets insert as the block
// "kvvrzdbt", made from the settings when the band table dialog ends with
// OK, and the sample the dialog's "预览" draws on "zdbt_tmp" for an edit in
// the drawing, which `bye` turns into the block.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/bandtable.h"

#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace gradeworks {

struct BandColumnLine {
    AcGePoint3d start;
    AcGePoint3d end;
};

// A band name or a gutter row's half label: middle-aligned vertically, its
// horizontal alignment that of the settings (0 centre, 1 left, 2 right).
struct BandColumnText {
    CString text;
    AcGePoint3d point;
    int align = 0;
};

struct BandColumnLayout {
    std::vector<BandColumnLine> lines; // the top line, each row's bottom line, the borders last
    std::vector<BandColumnText> texts;
    double bottom = 0; // y of the last row's bottom line
};

// The column with its top-left corner at `topLeft`, rows going down by
// their real heights: a name in each row's middle, a zigzag gutter row
// ("锯齿形街沟") split into the name's half and "标高" under "坡度与范围".
BandColumnLayout LayOutBandColumn(const AcGePoint3d& topLeft, const BandTableSet& table, const BandRows& bands);

// The template drawing written to `path` (an existing file replaced): the
// column's lines and texts (width factor 0.7) in a new drawing, in the
// current drawing's text style (a "NewName" style in "仿宋_GB2312" when it
// cannot be read). The host's drawings carry no base point of their own, so
// the column's top-right corner, the block's base point, is the origin.
bool WriteBandTemplate(const BandTableSet& table, const BandRows& bands, const CString& path);

// The block "kvvrzdbt" of the current drawing redefined from the user
// settings folder's template, every reference marked for redisplay; true
// when the drawing has the block. Without references or without the
// template the block keeps its definition.
bool RefreshTemplateBlock();

// The template drawing in the user settings folder ("%s\\kvvrzdbt.dwg").
CString UserBandTemplatePath();

// The column drawn into the current drawing's current space and layer
// (lines and texts in the drawing's text style); the ids appended.
void DrawBandColumn(const BandColumnLayout& layout, double textHeight);

} // namespace gradeworks

#pragma GCC visibility pop
