// The earthwork calculation table's rows and their output.
#include "reporttables/earthwork/tfjsbtable.h"

#include "reporttables/office/officeexport.h"

#include "schedules/generators/ewkrows.h"

#include "roadcore/frame/drawsettings.h"

namespace {

// Lines per table, station lines and closing station lines of A0 to A4.
struct TfjsbLineCounts {
    int lines, stations, closing;
};
// The index is the sheet size, so 0 is A0 and 4 is A4; A3 and A4 share the same counts.
constexpr TfjsbLineCounts kTfjsbLineCounts[] = {{75, 74, 73}, {46, 45, 44}, {33, 32, 31}, {23, 22, 21}, {23, 22, 21}};
constexpr double kTfjsbColumn = 30.0;
constexpr double kTfjsbSplitColumn = 35.0;

} // namespace

// Each drawing setting has a fallback, so a table can be built where the drawing holds none. A
// scale of 500 gives m_dScale 0.5, and a text height of 2.5 then becomes 1.25 drawing units.
CTfjsbTable::CTfjsbTable() {
    GetSet();
    int scale = 1000;
    if (DL::GetDrawingScale(scale) && scale > 0) m_dScale = scale / 1000.0;
    double height = 2.5;
    if (!DL::GetTextHeight(height)) height = 2.5;
    m_dTextHeight = height * m_dScale;
    int decimals = 3;
    if (DL::GetDimPrec(decimals)) m_nPrecision = decimals;
}

// A size outside 0 to 4 is stored, but the three line counts keep the values they had.
void CTfjsbTable::SetSheetSize(int size) {
    m_nSheetSize = size;
    if (size < 0 || size > 4) return;
    m_nLinesPerTable = kTfjsbLineCounts[size].lines;
    m_nStationLines = kTfjsbLineCounts[size].stations;
    m_nClosingLines = kTfjsbLineCounts[size].closing;
}

bool CTfjsbTable::GetStationAreas(const HDM::CEwkData& record, double& fill, double& cut) const {
    fill = 0;
    cut = 0;
    schedules::EwkStationAreas(record, m_nTableType, m_bSplit, false, fill, cut);
    return true;
}

// Returns false when no row results, which makes Run stop before it outputs anything.
bool CTfjsbTable::BuildRows() {
    m_rows.RemoveAll();
    // The rows are the table module's; this table shows the kilometre sums
    // in its texts 5 and 6 and the interval's length in its text 7.
    schedules::EwkRowsInput input;
    input.records = &m_records;
    input.countType = m_nTableType;
    input.clearingSplit = m_bSplit;
    input.rangeStart = m_dRangeStart;
    input.decimals = m_nPrecision;
    input.brokenChain = &m_brokenChain;
    input.stakeTexts = this;
    const TFJSBArray rows = schedules::BuildEwkRows(input);
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        reporttables::TFJSB_STRUCT row;
        // Texts 0 to 4 keep their places; source text 5 moves to 7, and on kilometre rows source
        // texts 6 and 7 move to 5 and 6.
        for (int k = 0; k < 5; ++k)
            row.m_text[k] = rows[i].m_text[k];
        row.m_text[7] = rows[i].m_text[5];
        row.m_nFlag = rows[i].m_kmFlag != 0 ? 1 : 0;
        if (row.m_nFlag != 0) {
            row.m_text[5] = rows[i].m_text[6];
            row.m_text[6] = rows[i].m_text[7];
        }
        m_rows.Add(row);
    }
    return !m_rows.IsEmpty();
}

// Filters the records, builds the rows from what is left and hands them to the chosen output. The
// filter deletes from m_records itself, so a later run with a wider range does not get the dropped
// records back.
bool CTfjsbTable::Run() {
    const double width = m_nTableType == kClearing && m_bSplit ? kTfjsbSplitColumn : kTfjsbColumn;
    m_columnWidths.RemoveAll();
    for (int i = 0; i < 5; ++i)
        m_columnWidths.Add(width);
    const double p = DL::GetDoublePrec(-1);
    // Walks backwards because RemoveAt shifts the later records down. The tolerance p keeps a
    // record lying on either end of the range.
    for (INT_PTR i = m_records.GetSize() - 1; i >= 0; --i) {
        const double stake = m_records[i].m_dStake;
        if (stake > m_dRangeEnd + p || stake < m_dRangeStart - p) m_records.RemoveAt(i);
    }
    if (!BuildRows()) return false;
    switch (m_nOutputType) {
    case 0:
        return m_bKmSubtotals ? DrawWithKmSubtotals() : DrawPlain();
    case 1:
        return ExportToWord();
    case 2:
        return ExportToExcel();
    // Any other output type only builds the rows and counts as success.
    default:
        return true;
    }
}

// The rows, their count and the options go into storage shared with the export, so they must be
// filled in before RunOfficeExport starts. `options` is a reference, and its assignments write
// straight into the Word or the Excel set.
bool CTfjsbTable::Export(bool word) {
    reporttables::EarthworkTableRows().Copy(m_rows);
    reporttables::EarthworkTableRowCount() = static_cast<int>(m_rows.GetSize());
    TfjsbOutputOptions& options =
        word ? reporttables::EarthworkWordOptions() : reporttables::EarthworkExcelOptions();
    options.m_nTableType = m_nTableType;
    options.m_bKmSubtotals = m_bKmSubtotals;
    options.m_bSplit = m_bSplit;
    return reporttables::RunOfficeExport(L"", reporttables::kExportEarthwork, word);
}

bool CTfjsbTable::ExportToWord() {
    return Export(true);
}

bool CTfjsbTable::ExportToExcel() {
    return Export(false);
}
