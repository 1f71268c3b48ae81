// The column texts the office export reads from the row records of the
// kinds, one table of records and columns, and the pavement row's copies.
#include "schedules/kinds/exportrows.h"
#include "schedules/kinds/ewktable.h"
#include "schedules/kinds/stkcoordtable.h"
#include "schedules/kinds/subgradeewktable.h"
#include "schedules/kinds/subgradetable.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Works for a record that has a public m_text array and its length as Row::kTexts. Each text ends
// in its own index, so a column read one place off shows as a wrong number; with prefix "d" the 30
// texts run from d0 to d29. Other fields, such as m_number, keep their defaults.
template <class Row> Row NumberedRow(const wchar_t* prefix) {
    Row row;
    for (int k = 0; k < Row::kTexts; ++k) row.m_text[k].Format(L"%s%d", prefix, k);
    return row;
}

// A pavement row whose texts name their place: t1.0 … t1.10, the first
// list's three items a0 … a2, then t2.0 …, and so on.
PAVEMENT_STRUCT PavementRow() {
    PAVEMENT_STRUCT row;
    for (int k = 0; k < 11; ++k) row.m_first[k].Format(L"t1.%d", k);
    // The sum is an int, so the cast is needed to append a character; one digit is enough only
    // while k stays below 10.
    for (int k = 0; k < 3; ++k) row.m_firstItems.Add(CString(L"a") + static_cast<wchar_t>(L'0' + k));
    for (int k = 0; k < 6; ++k) row.m_second[k].Format(L"t2.%d", k);
    for (int k = 0; k < 3; ++k) row.m_third[k].Format(L"t3.%d", k);
    row.m_fourth = L"t4";
    row.m_fifthItems.Add(L"last");
    return row;
}

// The rows share no base type, so each case wraps its own GetColumnText call in a std::function.
// The lambdas hold references to the local rows, which must therefore be declared before the table
// and outlive it.
TEST(ColumnTexts, EachRecordGivesItsColumnsAndNothingOutsideThem) {
    const ZZZBB_STRUCT coordinates = NumberedRow<ZZZBB_STRUCT>(L"z");
    const LJSJB_STRUCT design = NumberedRow<LJSJB_STRUCT>(L"d");
    const TFJSB_STRUCT earthwork = NumberedRow<TFJSB_STRUCT>(L"e");
    const MAINPOINT_STRUCT mainPoint = NumberedRow<MAINPOINT_STRUCT>(L"m");
    const SUPERELEV_STRUCT superelevation = NumberedRow<SUPERELEV_STRUCT>(L"s");
    const SUBGRADEEWK_SUM_STRUCT sums = NumberedRow<SUBGRADEEWK_SUM_STRUCT>(L"u");
    const PAVEMENT_STRUCT pavement = PavementRow();
    struct Case {
        const char* record;
        std::function<CString(int)> text;
        int column;
        const wchar_t* expected;
    };
    // Most records are read at their last column and one past it: ZZZBB has four texts, so 3 gives
    // z3 and 4 gives an empty text. The pavement row starts at column 1 instead: 11 texts fill 1
    // to 11, the three list items 12 to 14, then 15 to 20, 21 to 23, 24, and the last list's item
    // 25.
    const Case cases[] = {
        {"ZZZBB", [&](int c) { return coordinates.GetColumnText(c); }, 3, L"z3"},
        {"ZZZBB", [&](int c) { return coordinates.GetColumnText(c); }, 4, L""},
        {"ZZZBB", [&](int c) { return coordinates.GetColumnText(c); }, -1, L""},
        {"LJSJB", [&](int c) { return design.GetColumnText(c); }, 0, L"d0"},
        {"LJSJB", [&](int c) { return design.GetColumnText(c); }, 1, L"d1"}, // the ground elevation
        {"LJSJB", [&](int c) { return design.GetColumnText(c); }, 29, L"d29"},
        {"LJSJB", [&](int c) { return design.GetColumnText(c); }, 30, L""},
        {"TFJSB", [&](int c) { return earthwork.GetColumnText(c); }, 5, L"e5"},
        {"TFJSB", [&](int c) { return earthwork.GetColumnText(c); }, 6, L""},
        {"MAINPOINT", [&](int c) { return mainPoint.GetColumnText(c); }, 5, L"m5"},
        {"MAINPOINT", [&](int c) { return mainPoint.GetColumnText(c); }, 6, L""},
        {"SUPERELEV", [&](int c) { return superelevation.GetColumnText(c); }, 0, L"s0"},
        {"SUBGRADEEWK_SUM", [&](int c) { return sums.GetColumnText(c); }, 26, L"u26"},
        {"SUBGRADEEWK_SUM", [&](int c) { return sums.GetColumnText(c); }, 27, L""},
        {"PAVEMENT", [&](int c) { return pavement.GetColumnText(c); }, 0, L""},
        {"PAVEMENT", [&](int c) { return pavement.GetColumnText(c); }, 1, L"t1.0"},
        {"PAVEMENT", [&](int c) { return pavement.GetColumnText(c); }, 11, L"t1.10"},
        {"PAVEMENT", [&](int c) { return pavement.GetColumnText(c); }, 14, L"a2"},
        {"PAVEMENT", [&](int c) { return pavement.GetColumnText(c); }, 15, L"t2.0"},
        {"PAVEMENT", [&](int c) { return pavement.GetColumnText(c); }, 21, L"t3.0"},
        {"PAVEMENT", [&](int c) { return pavement.GetColumnText(c); }, 24, L"t4"},
        {"PAVEMENT", [&](int c) { return pavement.GetColumnText(c); }, 25, L"last"},
        {"PAVEMENT", [&](int c) { return pavement.GetColumnText(c); }, 26, L""},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed record and column tell
    // which case failed.
    for (const Case& c : cases) EXPECT_EQ(c.text(c.column), CString(c.expected)) << c.record << " " << c.column;
}

TEST(ColumnTexts, APavementRowCopiesEveryTextAndList) {
    const PAVEMENT_STRUCT source = PavementRow();
    PAVEMENT_STRUCT copy(source);
    EXPECT_EQ(copy.GetColumnText(14), CString(L"a2"));
    PAVEMENT_STRUCT assigned;
    // This entry shows whether assignment replaces the list: appending would leave four items, not
    // three.
    assigned.m_firstItems.Add(L"old");
    assigned = source;
    EXPECT_EQ(assigned.m_firstItems.GetSize(), 3);
    EXPECT_EQ(assigned.GetColumnText(25), CString(L"last"));
    // Source and target are now one object; an assignment that emptied its list before copying
    // would leave no items.
    PAVEMENT_STRUCT& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.m_firstItems.GetSize(), 3);
    EXPECT_EQ(PAVEMENT_STRUCT().GetColumnText(1), CString());
}

} // namespace
