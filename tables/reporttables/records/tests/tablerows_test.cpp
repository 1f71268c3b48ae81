// The column texts of the row records: every column maps to its member, the
// subgrade earth and rock rows skip the columns they have no text for, and a
// column past a record's last is empty.
#include "reporttables/records/tablerows.h"

#include "testkit/printers.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// Each member holds its own index as text ("t0", "t1" ...).
template <class Row> Row NumberedRow() {
    Row row;
    // The loop runs over the record's real array size, so an expected "t31" also proves that the
    // record has at least 32 members.
    for (std::size_t i = 0; i < std::size(row.m_text); ++i)
        row.m_text[i] = (L"t" + std::to_wstring(i)).c_str();
    return row;
}

CString Member(int index) {
    // A negative index stands for the empty text that a column past the last one must give.
    return index < 0 ? CString() : CString((L"t" + std::to_wstring(index)).c_str());
}

// Each case pairs a column with the index of the member it must return. The texts are fetched
// while the table is built; the loop at the end only compares them.
TEST(ReportRowsTest, ColumnsGiveTheirMembersAndNothingPastTheLast) {
    const struct {
        const char* record;
        unsigned column;
        CString got;
        int member; // -1: empty
    } rows[] = {
        {"PQX first", 0, NumberedRow<PQX_STRUCT>().GetColumnText(0), 0},
        {"PQX last", 27, NumberedRow<PQX_STRUCT>().GetColumnText(27), 27},
        {"PQX past", 28, NumberedRow<PQX_STRUCT>().GetColumnText(28), -1},
        {"ZZZBB direction", 3, NumberedRow<ZZZBB_STRUCT>().GetColumnText(3), 3},
        {"ZZZBB past", 4, NumberedRow<ZZZBB_STRUCT>().GetColumnText(4), -1},
        {"ZDMJB", 2, NumberedRow<ZDMJB_STRUCT>().GetColumnText(2), 2},
        {"ZDMJB past", 4, NumberedRow<ZDMJB_STRUCT>().GetColumnText(4), -1},
        {"TFJSB last column", 4, NumberedRow<reporttables::TFJSB_STRUCT>().GetColumnText(4), 4},
        {"TFJSB column 5 the interval's length", 5, NumberedRow<reporttables::TFJSB_STRUCT>().GetColumnText(5), 7},
        {"TFJSB past", 6, NumberedRow<reporttables::TFJSB_STRUCT>().GetColumnText(6), -1},
        {"LJSJB last", 29, NumberedRow<LJSJB_STRUCT>().GetColumnText(29), 29},
        {"LJSJB past", 30, NumberedRow<LJSJB_STRUCT>().GetColumnText(30), -1},
        {"LJTSFJSB 17", 17, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(17), 17},
        {"LJTSFJSB 18 soil fill made in place", 18, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(18), 31},
        {"LJTSFJSB 19 rock fill made in place", 19, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(19), 32},
        {"LJTSFJSB 20", 20, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(20), 18},
        {"LJTSFJSB 21 in-place rock", 21, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(21), 19},
        {"LJTSFJSB 22", 22, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(22), 20},
        {"LJTSFJSB 23 rock deficit", 23, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(23), 21},
        {"LJTSFJSB 24", 24, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(24), 22},
        {"LJTSFJSB 26 long haul", 26, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(26), 28},
        {"LJTSFJSB 30", 30, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(30), 27},
        {"LJTSFJSB 32 total haul of rock", 32, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(32), 30},
        {"LJTSFJSB past", 33, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(33), -1},
        {"XJ 14", 14, NumberedRow<LJTSFJSB_XJ_STRUCT>().GetColumnText(14), 14},
        {"XJ 15 soil fill made in place", 15, NumberedRow<LJTSFJSB_XJ_STRUCT>().GetColumnText(15), 28},
        {"XJ 16 rock fill made in place", 16, NumberedRow<LJTSFJSB_XJ_STRUCT>().GetColumnText(16), 29},
        {"XJ 17", 17, NumberedRow<LJTSFJSB_XJ_STRUCT>().GetColumnText(17), 15},
        {"XJ 23 long haul", 23, NumberedRow<LJTSFJSB_XJ_STRUCT>().GetColumnText(23), 25},
        {"XJ 27", 27, NumberedRow<LJTSFJSB_XJ_STRUCT>().GetColumnText(27), 24},
        {"XJ 29 total haul of rock", 29, NumberedRow<LJTSFJSB_XJ_STRUCT>().GetColumnText(29), 27},
        {"XJ past", 30, NumberedRow<LJTSFJSB_XJ_STRUCT>().GetColumnText(30), -1},
        {"a huge column", 4000000000u, NumberedRow<LJTSFJSB_STRUCT>().GetColumnText(4000000000u), -1},
    };
    // All cases share one assertion, so the record and column are printed to tell which one
    // failed.
    for (const auto& row : rows)
        EXPECT_EQ(row.got, Member(row.member)) << row.record << " column " << row.column;
}

} // namespace
