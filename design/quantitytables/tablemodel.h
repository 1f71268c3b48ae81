// The model of the quantity and legend tables: a column, a row, the style
// of a whole table, and the nine text alignments.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <vector>

// One column: what it shows (its key: "序号", "名称", "数量", "单位",
// "图例" or "备注", any other key an empty column), its head text, its width
// in paper millimetres and whether the table draws it.
struct RRTableHeadCell {
    CString key;
    CString caption;
    double width = 20.0;
    int shown = 0;
};

// One row: the kind of its type (0 area, 1 length, 2 unit), the type's
// identifier and name, the summed quantity (the count for units), its unit
// and a remark.
struct RRProjectCell {
    int kind = 0;
    CString typeId;
    CString name;
    double quantity = 0;
    CString unit;
    CString remark;
};

// Everything a table looks like; sizes are paper millimetres at 1:1000.
struct RRTableStyle {
    CString title = L"工程量统计表";
    double rowHeight = 15.0;
    int split = 0;         // 1: the quantity table in column blocks
    int rowsPerBlock = 50; // data rows a block when split, 1 to 100000
    std::vector<RRTableHeadCell> columns;
    int selectAll = 0;
    CString titleStyle;
    double titleHeight = 7.0;
    CString headStyle;
    double headHeight = 3.5;
    int headAlign = 4;
    CString dataStyle;
    double dataHeight = 3.5;
    int dataAlign = 4;
    int frame = 1;         // legend table: 1 draws the table lines
    int samplesPerRow = 1; // legend table: types side by side
    int category = 0;      // legend table: 0 area, 1 length, 2 unit types
};

namespace quantitytables {

// The alignment codes 0 to 8 by name, in code order (rows top, middle,
// bottom; in each left, centre, right), as the style dialogs list them.
inline constexpr const wchar_t* kAlignmentNames[] = {L"左上", L"中上", L"右上", L"左中", L"正中",
                                                     L"右中", L"左下", L"中下", L"右下"};
// The names of the three kinds of type (the legend table's category).
inline constexpr const wchar_t* kKindNames[] = {L"面积类", L"长度类", L"个体类"};

} // namespace quantitytables

#pragma GCC visibility pop
