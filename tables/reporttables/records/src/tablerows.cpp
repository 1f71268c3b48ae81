// The row records' column texts and the module's row arrays.
#include "reporttables/records/tablerows.h"

#include <algorithm>
#include <iterator>

namespace {

// The text of a member index, or empty outside the record.
template <std::size_t N> CString ReportRowText(const CString (&texts)[N], int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? texts[index] : CString();
}

} // namespace

// The column is unsigned, so a negative number passed in turns into a large one and gives the
// empty text.
CString reporttables::TFJSB_STRUCT::GetColumnText(unsigned column) const {
    if (column == 5) return m_text[7];
    return column <= 4 ? m_text[column] : CString();
}

CString LJTSFJSB_STRUCT::GetColumnText(unsigned column) const {
    // The member index of each of the 33 columns.
    static constexpr int kMember[33] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                        17, 31, 32, 18, 19, 20, 21, 22, 23, 28, 24, 25, 26, 27, 29, 30};
    // The bound is tested before the map is read. Column 18 looks up 31 and returns text 31;
    // column 33 gives the empty text.
    return column < std::size(kMember) ? ReportRowText(m_text, kMember[column]) : CString();
}

CString LJTSFJSB_XJ_STRUCT::GetColumnText(unsigned column) const {
    // Not interchangeable with the row's map: column 15 here is text 28, while the same drawn
    // column, 18, is text 31 of a row.
    static constexpr int kMember[30] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                        28, 29, 15, 16, 17, 18, 19, 20, 25, 21, 22, 23, 24, 26, 27};
    return column < std::size(kMember) ? ReportRowText(m_text, kMember[column]) : CString();
}

void SSATData::Init(int rows) {
    // Init(0) gives one row and Init(250) gives 100, so the loop stays inside the arrays.
    m_nRows = std::clamp(rows, 1, 100);
    m_nUsed = 0;
    for (int i = 0; i < m_nRows; ++i) {
        m_stakes[i] = m_fillLengths[i] = m_cutLengths[i] = m_fillAreas[i] = m_cutAreas[i] = 0;
        // The interval arrays are one entry shorter: with 100 rows, i = 99 would write past their
        // end.
        if (i + 1 < m_nRows) m_spacings[i] = m_averageFill[i] = m_averageCut[i] = 0;
    }
}

namespace reporttables {

SsatAreaSums SumSsatAreas(const SSATData& item) {
    SsatAreaSums sums;
    // With 22 stakes k runs from 0 to 20. On a page of 22 rows entry 21 holds the totals, and
    // adding it would double the sums. `m_nRows` is not consulted here.
    for (int k = 0; k + 1 < kSsatOfficeStakes; ++k) {
        sums.fill += item.m_fillAreas[k];
        sums.cut += item.m_cutAreas[k];
    }
    return sums;
}

// Built on the first call and shared from then on: whoever holds the reference sees the next
// refill.
CArray<PQX_STRUCT, const PQX_STRUCT&>& CurveTableRows() {
    static CArray<PQX_STRUCT, const PQX_STRUCT&> rows;
    return rows;
}

CArray<reporttables::TFJSB_STRUCT, const reporttables::TFJSB_STRUCT&>& EarthworkTableRows() {
    static CArray<reporttables::TFJSB_STRUCT, const reporttables::TFJSB_STRUCT&> rows;
    return rows;
}

// Kept apart from the array's own size, so refilling the rows does not update it.
int& EarthworkTableRowCount() {
    static int count = 0;
    return count;
}

TfjsbOutputOptions& EarthworkWordOptions() {
    static TfjsbOutputOptions options;
    return options;
}

TfjsbOutputOptions& EarthworkExcelOptions() {
    static TfjsbOutputOptions options;
    return options;
}

CArray<ZDMJB_STRUCT, const ZDMJB_STRUCT&>& LandUseTableRows() {
    static CArray<ZDMJB_STRUCT, const ZDMJB_STRUCT&> rows;
    return rows;
}

// Plain globals, constructed at program or module load, unlike the arrays behind functions, which
// are built when first asked for.
CArray<SSATData, const SSATData&> g_ssatRows;
CArray<SSATData, const SSATData&> g_ssatRightRows;

CArray<LJSJB_STRUCT, const LJSJB_STRUCT&>& SubgradeDesignTableRows() {
    static CArray<LJSJB_STRUCT, const LJSJB_STRUCT&> rows;
    return rows;
}

std::vector<schedules::SubgradeStripCell>& SubgradeDesignStrips() {
    static std::vector<schedules::SubgradeStripCell> strips;
    return strips;
}

} // namespace reporttables
