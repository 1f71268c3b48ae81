// The row records that only the office export of the schedules fills and
// reads: main point coordinates ("主点坐标表", table type 6), superelevation
// ("道路超高表", type 12) and pavement quantities ("路面工程数量表", type
// 5). Like every exported row they give a column's text by index, empty for
// an index they do not know.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace schedules {

// Six texts, columns 0 to 5.
struct MAINPOINT_STRUCT {
    static constexpr int kTexts = 6;
    CString m_text[kTexts];
    CString GetColumnText(int column) const { return kinds::RowText(*this, column); }
};

// Six texts, columns 0 to 5.
struct SUPERELEV_STRUCT {
    static constexpr int kTexts = 6;
    CString m_text[kTexts];
    CString GetColumnText(int column) const { return kinds::RowText(*this, column); }
};

// Eleven texts, a list, six texts, a list, three texts, a list, one text
// and two lists, in this order; the columns count from 1 over all of them
// with every list's items in its place.
struct PAVEMENT_STRUCT {
    CString m_first[11];
    CStringArray m_firstItems;
    CString m_second[6];
    CStringArray m_secondItems;
    CString m_third[3];
    CStringArray m_thirdItems;
    CString m_fourth;
    CStringArray m_fourthItems;
    CStringArray m_fifthItems;

    PAVEMENT_STRUCT() = default;
    PAVEMENT_STRUCT(const PAVEMENT_STRUCT& other);
    PAVEMENT_STRUCT& operator=(const PAVEMENT_STRUCT& other);

    // Item k − 1 of the flattened texts for 1 <= k <= their number.
    CString GetColumnText(int column) const;
};

} // namespace schedules

using schedules::MAINPOINT_STRUCT;
using schedules::PAVEMENT_STRUCT;
using schedules::SUPERELEV_STRUCT;

#pragma GCC visibility pop
