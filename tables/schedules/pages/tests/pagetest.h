// What the tests of the schedule pages and of the parts above share.
#pragma once

#include "schedules/styles/tableitem.h"
#include "schedules/styles/tablestyle.h"

namespace schedulestest {

// A style of one column `width` wide and `rows` rows a table, one header
// row; the caller owns it.
inline CTableStyle* ColumnStyle(double width, int rows) {
    auto* style = new CTableStyle;
    auto* root = new CTableItem;
    auto* leaf = new CTableItem;
    leaf->m_width = width;
    root->AddChild(leaf);
    style->SetData(root);
    style->SetNumRows(rows);
    style->SetRowsByData(0);
    return style;
}

} // namespace schedulestest
