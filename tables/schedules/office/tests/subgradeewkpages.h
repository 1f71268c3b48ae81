// The subgrade earthwork pages both office writers must give: stretches of
// 20 m, the cut volume of stretch i being i; each page's subtotal over the
// stretches between its stakes ("distance|volume"), with kilometre
// subtotals also " km " and the first cell of the page's kilometre row.
#pragma once

#include "exportinput.h"

#include <algorithm>
#include <string>
#include <vector>

namespace schedulestest {

struct SubgradeEwkPageCase {
    int records;
    bool km;
    std::vector<int> kilometres;
    std::vector<std::wstring> pages;
};

inline std::vector<SubgradeEwkPageCase> SubgradeEwkPageCases() {
    return {
        // A kilometre stake ends its page; one at a page's top ends nothing.
        {12, true, {0, 6}, {L"120|15 km 1000", L"100|40 km "}},
        // A full page of 27 stakes, then a kilometre at the next page's second.
        {40, true, {27}, {L"520|325 km ", L"20|26 km 1000", L"240|390 km "}},
        // Without kilometre subtotals the flags end no page.
        {56, false, {27}, {L"520|325", L"520|1001", L"60|159"}},
    };
}

// The case's records in the subgrade earthwork buffer.
inline void AddSubgradeEwkPageRows(const SubgradeEwkPageCase& c) {
    schedulestest::TestExportInput().subgradeEwk.RemoveAll();
    for (int i = 0; i < c.records; ++i) {
        SUBGRADEEWK_STRUCT row;
        row.Field(1).Format(L"K0+%03d", i * 20);
        row.Field(4) = L"20";
        row.Field(5).Format(L"%d", i);
        row.Field(32) = L"1000";
        row.m_kmFlag = std::find(c.kilometres.begin(), c.kilometres.end(), i) != c.kilometres.end() ? 1 : 0;
        schedulestest::TestExportInput().subgradeEwk.Add(row);
    }
}

} // namespace schedulestest
