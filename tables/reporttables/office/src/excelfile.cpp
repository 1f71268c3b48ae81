// ExcelFile: the export sequence, the cell rules and the table writers.
#include "reporttables/office/excelfile.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/office/wordfile.h"
#include "reporttables/records/tablefiles.h"

#include "schedules/office/excelfile.h"

#include "roadcore/frame/drawsettings.h"

#include "commonkit/fileutil.h"

#include "win/window.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr DWORD kExcelBlack = 0;
constexpr int kExcelTitleSize = 24;
constexpr int kExcelBodySize = 9;
constexpr const wchar_t* kExcelTitleFont = L"黑体";
constexpr const wchar_t* kExcelBodyFont = L"宋体";

// The stakes of a side slope works table; the intervals lie between them.
constexpr int kSsatStakes = reporttables::kSsatOfficeStakes;
// The height of its rows, in points: its 50 rows on one A3 sheet.
constexpr double kSsatRowHeight = 13.5;

// Works on a copy, since Trim changes the string in place and the row is const. An empty result
// marks a padding entry, which WriteTfjsbPage treats as having no stake.
CString TrimmedStake(const reporttables::TFJSB_STRUCT& row) {
    CString stake = row.m_text[0];
    stake.Trim();
    return stake;
}

} // namespace

ExcelFile::ExcelFile(int table, HWND progress)
    : m_progress(progress), m_strDataPath(reporttables::ExportDataPath()), m_nTable(table),
      m_nDecimals(reporttables::ExportDecimals()) {
    // Must come after the initialisers, since the layout is picked by m_nTable.
    InitLayout();
}

ExcelFile::~ExcelFile() = default;

// Picks the columns and the entries per page by table number, so both arrays must stay in the
// order of the kExport constants. A number outside them leaves the counts untouched, and
// WriteExcel later returns false for a number its switch does not list.
void ExcelFile::InitLayout() {
    static constexpr int kColumns[] = {28, 16, 10, 16, 35, 34, 8};
    static constexpr int kRowsPerPage[] = {10, 43, 35, 25, 40, 27, 22};
    if (m_nTable < 0 || m_nTable > reporttables::kExportSideSlopes) return;
    m_nColumns = kColumns[m_nTable];
    m_nRowsPerPage = kRowsPerPage[m_nTable];
    if (m_nTable == reporttables::kExportEarthwork) {
        m_tfjsbOptions = reporttables::EarthworkExcelOptions();
        // Two stake places fewer free four sheet rows, since a place is two rows high. The
        // kilometre subtotal under each group takes two of them.
        if (m_tfjsbOptions.m_bKmSubtotals) m_nRowsPerPage -= 2;
    }
}

// lParam tells the window what kind of message this is and wParam carries the value. The message
// is posted, not sent, so the export never waits for the window to handle it. Without a window the
// export runs silently.
void ExcelFile::Post(WPARAM wParam, LPARAM lParam) const {
    if (m_progress != nullptr) ::PostMessageW(m_progress, reporttables::kExportMessage, wParam, lParam);
}

void ExcelFile::Step() const {
    Post(0, reporttables::kExportStep);
}

void ExcelFile::PutCell(long row, long col, const CString& text) {
    SetCellText(row, col, text);
}

void ExcelFile::PutCells(const CellArray& cells) {
    for (INT_PTR i = 0; i < cells.GetSize(); ++i)
        PutCell(cells[i].row, cells[i].col, cells[i].text);
}

// Leaves the operating range on the merged cells. Title and the page writers rely on this: they
// set font, alignment or wrapping straight after a merge without choosing the range again.
void ExcelFile::Merge(long row1, long col1, long row2, long col2) {
    SetOperRange(row1, col1, row2, col2);
    ManyToOne();
}

// Two calls, because the outline and the inner lines differ in line style: the flags set in the
// first are clear in the second. A later Frame over a larger range draws the borders again, which
// WriteTfjsbPage uses when it adds total rows.
void ExcelFile::Frame(long row1, long col1, long row2, long col2) {
    SetOperRange(row1, col1, row2, col2);
    BorderAround(true, true, true, true, false, false, Excel::xlDouble, kExcelBlack);
    BorderAround(false, false, false, false, true, true, Excel::xlContinuous, kExcelBlack);
}

// Sets one font for the whole range, so any heading or total inside it that needs a larger font
// must be styled after this call.
void ExcelFile::BodyStyle(long row1, long col1, long row2, long col2) {
    SetOperRange(row1, col1, row2, col2);
    SetFontStyle(kExcelBodyFont, kExcelBodySize, kExcelBlack);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
}

// Takes two rows, so a page writer puts its next line at row + 2. With columns at zero or below,
// the title spans the full table width from InitLayout.
void ExcelFile::Title(long row, const CString& text, long columns) {
    Merge(row, 1, row + 1, columns > 0 ? columns : m_nColumns);
    SetFontStyle(kExcelTitleFont, kExcelTitleSize, kExcelBlack);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    PutCell(row, 1, text);
}

// Merges at once but only queues the text, so the caller must hand the array to PutCells
// afterwards or the headings stay blank. A single cell is not merged.
void ExcelFile::AddMergedCell(CellArray& cells, long row1, long col1, long row2, long col2, const wchar_t* text) {
    if (row2 > row1 || col2 > col1) Merge(row1, col1, row2, col2);
    cells.Add(CellWriteExcel{row1, col1, text});
}

void ExcelFile::AddColumnNumbers(CellArray& cells, long row, long columns) {
    for (long col = 1; col <= columns; ++col) {
        CString number;
        number.Format(L"%d", static_cast<int>(col));
        cells.Add(CellWriteExcel{row, col, number});
    }
}

void ExcelFile::NewSheet(const wchar_t* name) {
    AddNewWorkbook(static_cast<const wchar_t*>(nullptr), 1);
    SetSheetName(name);
    SetPageSetup();
    // Every table page printed whole on a sheet: as wide as one page, each
    // page from its first row (StartPrintedPage).
    FitPageWidth();
}

// Runs the whole export: counts the rows, starts Excel, writes the table and fits the columns. The
// rows are counted first, so that an empty table or an unreadable data file returns false before
// Excel is started. After false, m_strFailure can still be empty, for example when a table held in
// memory has no rows.
bool ExcelFile::WriteExcel() {
    INT_PTR rows = 0;
    switch (m_nTable) {
    case reporttables::kExportCurves:
        rows = reporttables::CurveTableRows().GetSize();
        break;
    case reporttables::kExportStakeCoordinates:
        LoadRows();
        rows = m_zzzbbRows.GetSize();
        break;
    case reporttables::kExportEarthwork:
        rows = reporttables::EarthworkTableRows().GetSize();
        break;
    case reporttables::kExportLandUse:
        rows = reporttables::LandUseTableRows().GetSize();
        break;
    case reporttables::kExportSubgradeDesign:
        rows = reporttables::SubgradeDesignTableRows().GetSize();
        break;
    case reporttables::kExportEarthAndRock:
        LoadRows();
        rows = m_ljtsfjsbRows.GetSize();
        break;
    case reporttables::kExportSideSlopes:
        rows = reporttables::g_ssatRows.GetSize() + reporttables::g_ssatRightRows.GetSize();
        break;
    default:
        return false; // no such table: nothing to write
    }
    if (rows < 1) return false;
    Post(0, reporttables::kExportStatus);
    // These three page writers go over their entries twice, once for the stakes and once for the
    // quantities that stand between them, and report a step in both passes. The progress range is
    // doubled to match.
    const bool twice = m_nTable == reporttables::kExportEarthwork || m_nTable == reporttables::kExportLandUse ||
                       m_nTable == reporttables::kExportEarthAndRock;
    Post(static_cast<WPARAM>(twice ? 2 * rows : rows), reporttables::kExportTotal);
    if (!RunExcel(false)) {
        m_strFailure = L"无法启动EXCEL！";
        return false;
    }
    SetWarning(false);
    Post(2, reporttables::kExportStatus);
    // The cursor holds the last row used so far. Zero makes the first page start at row 1, since
    // the writers add one before each page.
    m_nRowCursor = 0;
    switch (m_nTable) {
    case reporttables::kExportCurves:
        WritePqxTable();
        break;
    case reporttables::kExportStakeCoordinates:
        WriteZzzbbTable();
        break;
    case reporttables::kExportEarthwork:
        WriteTfjsbTable();
        break;
    case reporttables::kExportLandUse:
        WriteZdmjbTable();
        break;
    case reporttables::kExportEarthAndRock:
        WriteLjtsfjsbTable();
        break;
    case reporttables::kExportSideSlopes:
        WriteSsatTable();
        break;
    // Only the subgrade design table can arrive here, since the first switch has already returned
    // for unknown numbers.
    default:
        WriteLjsjbTable();
        break;
    }
    // The layout's widths as minimums: every value whole in its cell.
    FitColumnsToTexts();
    SetWarning(true);
    return true;
}

// Types 1 to 7 pick their own title; 0 and anything out of range fall back to the plain earthwork
// title. Type 3, for example, gives the green belt title.
CString ExcelFile::GetTfjsbTitle() const {
    static constexpr const wchar_t* kTitles[] = {
        L"土\r\r方\r\r计\r\r算\r\r表",     L"快\r\r车\r\r道\r\r统\r\r计\r\r表", L"慢\r\r车\r\r道\r\r统\r\r计\r\r表",
        L"绿\r\r化\r\r带\r\r统\r\r计\r\r表", L"人\r\r行\r\r道\r\r统\r\r计\r\r表", L"路\r\r肩\r\r统\r\r计\r\r表",
        L"边\r\r坡\r\r统\r\r计\r\r表",     L"清\r\r表\r\r统\r\r计\r\r表"};
    const int type = m_tfjsbOptions.m_nTableType;
    return type >= 1 && type <= 7 ? kTitles[type] : kTitles[0];
}

// Cuts the earthwork rows into pages of two groups of r entries and hands each page to
// WriteTfjsbPage through m_tfjsbPage, m_bLastPage, m_bHasNextRow and m_nextRow. With kilometre
// subtotals, a group is filled up with blank entries once a kilometre ends, so that the next
// kilometre starts in a new group.
void ExcelFile::WriteTfjsbTable() {
    const CArray<reporttables::TFJSB_STRUCT, const reporttables::TFJSB_STRUCT&>& rows =
        reporttables::EarthworkTableRows();
    const bool km = m_tfjsbOptions.m_bKmSubtotals;
    const int r = m_nRowsPerPage;
    NewSheet(L"土方计算表");
    for (long col = 1; col <= 10; ++col)
        SetOneRowWidth(col, 17);
    const int n = static_cast<int>(rows.GetSize());
    // Two places are kept back for the entries WriteTfjsbPage adds. With r = 35 a full plain page
    // takes 68 rows, then gains the repeated stake at the head of the second group and the next
    // page's first row, which makes 70, or 2 * 35.
    const int perPage = 2 * r - 2;
    const reporttables::TFJSB_STRUCT empty;
    int k = -1;
    m_nCurrentPage = 1;
    while (k + 1 < n) {
        bool pad = false;
        m_tfjsbPage.RemoveAll();
        for (int i = 0; i < perPage; ++i) {
            ++k;
            if (k >= n) {
                // The blank entry closes the list: WriteTfjsbPage writes no quantities beside the
                // stake before it, as no interval follows that stake.
                if (km) m_tfjsbPage.Add(empty);
                break;
            }
            if (!km) {
                m_tfjsbPage.Add(rows[k]);
                continue;
            }
            // While padding, k is stepped back so that no row is lost. With r = 4 and rows A, B,
            // C, D, where B ends a kilometre, the page becomes A, B, blank, blank, C, D. Padding
            // stops when the first group is full, and C opens the second.
            if (pad) {
                m_tfjsbPage.Add(empty);
                --k;
            } else {
                m_tfjsbPage.Add(rows[k]);
            }
            const bool full = m_tfjsbPage.GetSize() == r;
            if (full) pad = false;
            // The first entry of a page is left out of the test, because it may be the kilometre
            // end repeated from the page before. Without that check the page would be padded
            // straight after its first stake. If the kilometre ends exactly on the group's last
            // place, no padding is needed.
            if (i > 0 && rows[k].m_nFlag == 1 && !full) pad = true;
        }
        // The page that took the table's last row carries the section total.
        m_bLastPage = k >= n - 1;
        // Steps back one row so that the next page opens with this page's last stake, where its
        // first interval begins. In the example above the next page starts with D. When k has
        // reached n the rows are used up, and stepping back would start another page.
        if (km && k < n) --k;
        // Used by the plain layout only: the next page's first row closes the last interval of
        // this page.
        m_bHasNextRow = k + 1 < n;
        if (m_bHasNextRow) m_nextRow = rows[k + 1];
        ++m_nRowCursor;
        StartPrintedPage(m_nRowCursor);
        m_nRowCursor = WriteTfjsbPage(m_nRowCursor, 1);
        m_tfjsbPage.RemoveAll();
        ++m_nCurrentPage;
    }
    m_nPageCount = m_nCurrentPage - 1;
}

// Writes one page in three passes: the stakes and areas of both groups with their frames and
// totals, then the volumes, then the fonts. An entry takes two sheet rows, and its volumes sit one
// row lower, between its stake and the next. Returns the last row the page reserves.
long ExcelFile::WriteTfjsbPage(long top, long) {
    const bool km = m_tfjsbOptions.m_bKmSubtotals;
    const int r = m_nRowsPerPage;
    const reporttables::TFJSB_STRUCT empty;
    static constexpr const wchar_t* kPlainHeads[] = {L"桩号", L"填方面积(平方米)", L"挖方面积(平方米)", L"填方量(立方米)",
                                                     L"挖方量(立方米)"};
    static constexpr const wchar_t* kSplitHeads[] = {L"桩号", L"填方段清表面积(平方米)", L"挖方段清表面积(平方米)",
                                                     L"填方段清表量(立方米)", L"挖方段清表量(立方米)"};
    // The separate headings for fill and cut sections apply to table type 7 only, and only when
    // the split option is on.
    const bool split = m_tfjsbOptions.m_nTableType == 7 && m_tfjsbOptions.m_bSplit;
    for (long col = 1; col <= 5; ++col)
        PutCell(top + 2, col, split ? kSplitHeads[col - 1] : kPlainHeads[col - 1]);
    for (long row = top + 3; row <= top + (km ? 4 : 1) + 2 * r; ++row)
        SetOneLineHigh(row, 9);

    CArray<reporttables::TFJSB_STRUCT, const reporttables::TFJSB_STRUCT&> entries;
    entries.Copy(m_tfjsbPage);
    const int m = static_cast<int>(entries.GetSize());
    // The second group starts with the first group's last stake again (a
    // page of R + 1 entries too, so the interval between them is written).
    if (m > r) {
        if (km) {
            // The first group may end in padding, so the stake to repeat is the last one with
            // text. In A, B, blank, blank that is B, and the second group then opens with B again.
            // The search stops at entry 0 even if that one is blank too.
            int last = r - 1;
            while (last > 0 && TrimmedStake(entries[last]).IsEmpty())
                --last;
            entries.InsertAt(r, reporttables::TFJSB_STRUCT(entries[last]));
            entries.Add(empty);
        } else {
            entries.InsertAt(r, reporttables::TFJSB_STRUCT(entries[r - 1]));
        }
    }
    if (!km && m_bHasNextRow) entries.Add(m_nextRow);
    const int n = static_cast<int>(entries.GetSize());
    // The title over the halves the page holds.
    Title(top, GetTfjsbTitle(), n > r ? 10 : 5);

    bool totalWritten = false;
    long totalRow = 0;
    long totalCol = 0;
    for (int g = 0; g < 2; ++g) {
        const long c = 5 * g + 1;
        if (g == 1) {
            // Copies the heading row of columns 1 to 5, so the headings must already be written
            // when the second group begins.
            SetOperRange(top + 2, 1, top + 2, 5);
            Copy(top + 2, 6);
        }
        int kmEnd = -1;
        long lastBand = 0;
        bool done = false;
        for (int i = 0; i < r; ++i) {
            const int e = r * g + i;
            // The page may hold fewer entries than places, and places past the end stay unwritten.
            if (e >= n) continue;
            const reporttables::TFJSB_STRUCT& entry = entries[e];
            // Keeps the last kilometre end of this group. It starts again at -1 for the second
            // group, so each group shows its own subtotal.
            if (km && entry.m_nFlag == 1) kmEnd = e;
            const long band = top + 3 + 2 * i;
            for (int t = 0; t < 3; ++t) {
                Merge(band, c + t, band + 1, c + t);
                PutCell(band, c + t, entry.m_text[t]);
            }
            Step();
            lastBand = band;
            if (e == n - 1) {
                done = true;
                break;
            }
        }
        // The group received no entry, so there is nothing to frame and the page ends here.
        if (lastBand == 0) break;
        long rr = lastBand;
        if (km) {
            Frame(top + 2, c, rr + 3, c + 4);
            BodyStyle(top + 2, c, rr + 3, c + 4);
            Merge(rr + 2, c, rr + 3, c + 2);
            Merge(rr + 2, c + 3, rr + 3, c + 3);
            Merge(rr + 2, c + 4, rr + 3, c + 4);
            PutCell(rr + 2, c, L"本\r公\r里\r小\r计");
            // A kilometre end on the first place of a group is a repeat from the group or page
            // before, where its subtotal already stands. For r = 33 those places are entries 0 and
            // 33, and both give a remainder of 0.
            if (kmEnd > 0 && kmEnd % r != 0) {
                PutCell(rr + 2, c + 3, entries[kmEnd].m_text[5]);
                PutCell(rr + 2, c + 4, entries[kmEnd].m_text[6]);
            }
        }
        Frame(top + 2, c, rr + 1, c + 4);
        if (!done) continue;
        reporttables::TFJSB_STRUCT x = entries[n - 1];
        // With subtotals on, the page's closing entry is blank, so the section total is read from
        // the kilometre end instead. It also moves down two rows to stand under the kilometre
        // subtotal.
        if (km && kmEnd > 0) {
            x = entries[kmEnd];
            rr += 2;
        }
        // The last row's volume texts hold the section total here, as no interval follows that
        // row. The frame is drawn again to take in the three total rows.
        if (m_bLastPage) {
            Frame(top + 2, c, rr + 4, c + 4);
            Merge(rr + 2, c, rr + 4, c + 2);
            Merge(rr + 2, c + 3, rr + 4, c + 3);
            Merge(rr + 2, c + 4, rr + 4, c + 4);
            PutCell(rr + 2, c, L"本\r段\r合\r计");
            PutCell(rr + 2, c + 3, x.m_text[3]);
            PutCell(rr + 2, c + 4, x.m_text[4]);
            totalWritten = true;
            totalRow = rr + 2;
            totalCol = c;
        }
        break;
    }

    for (int g = 0; g < 2; ++g) {
        for (int i = 0; i < r; ++i) {
            const int e = r * g + i;
            // The last place of the first group is skipped because its stake is repeated at the
            // head of the second group, where the interval is written. The page's final entry has
            // no following stake, so it has no interval either.
            if ((g == 0 && i == r - 1) || e >= n - 1) continue;
            reporttables::TFJSB_STRUCT entry = entries[e];
            // A stake followed by padding ends its group, so its volumes are blanked here while
            // the cells are still merged. In A, B, blank, blank, B, C the volumes from B to C
            // appear only beside the second B.
            if (km && (e == n - 2 || TrimmedStake(entries[e + 1]).IsEmpty())) entry = empty;
            // One row below the stake's own band, which starts at top + 3 + 2 * i. The volumes
            // therefore cover the lower row of this stake and the upper row of the next.
            const long band = top + 4 + 2 * i;
            for (int t = 3; t < 5; ++t) {
                const long col = 5 * g + 1 + t;
                Merge(band, col, band + 1, col);
                PutCell(band, col, entry.m_text[t]);
            }
            Step();
        }
    }

    BodyStyle(top + 2, 1, top + 2 + 2 * r, 10);
    if (totalWritten) {
        // Has to follow BodyStyle, which would otherwise set the total back to the body font.
        SetOperRange(totalRow, totalCol, totalRow, totalCol + 4);
        SetFontStyle(kExcelTitleFont, 18, kExcelBlack);
    }
    // Counts a full page whatever the number of entries, so page starts are evenly spaced. The
    // subtotal rows add two.
    return top + 2 * r + 4 + (km ? 2 : 0);
}

// Reads the two tables that come from a data file and does nothing for the others. The result is
// always true. A failed read shows as an empty row array, which WriteExcel takes as the reason to
// stop.
bool ExcelFile::LoadRows() {
    // On the worker: the reader's complaint becomes the export's failure.
    if (m_nTable == reporttables::kExportStakeCoordinates &&
        !::ReadZzzbbTableFile(m_strDataPath, m_zzzbbRows, &m_strFailure))
        m_zzzbbRows.RemoveAll();
    if (m_nTable == reporttables::kExportEarthAndRock &&
        !::ReadLjtsfjsbTableFile(m_strDataPath, m_ljtsfjsbRows, m_strRoadName, m_ljtsfjsbSubtotals,
                                 m_ljtsfjsbNotes, &m_strFailure, &m_ljtsfjsbTableNote))
        m_ljtsfjsbRows.RemoveAll();
    return true;
}

// Shared paging for tables with a fixed number of entries per page. It fills the page array,
// starts a printed page on the row after the cursor and calls the page writer, which must return
// the last row it reserves. The gap adds empty rows after each page. pageSize must be above zero,
// since it is a divisor.
template <class Row>
void ExcelFile::WritePages(const CArray<Row, const Row&>& rows, CArray<Row, const Row&>& page, int pageSize, long gap,
                           long (ExcelFile::*writePage)(long, long)) {
    const int count = static_cast<int>(rows.GetSize());
    // Rounds up so that a partly filled last page counts: 81 rows at 40 to a page give (81 + 39) /
    // 40 = 3 pages.
    m_nPageCount = (count + pageSize - 1) / pageSize;
    for (m_nCurrentPage = 1; m_nCurrentPage <= m_nPageCount; ++m_nCurrentPage) {
        page.RemoveAll();
        for (int i = 0; i < pageSize; ++i) {
            const int index = (m_nCurrentPage - 1) * pageSize + i;
            if (index >= count) break;
            page.Add(rows[index]);
        }
        ++m_nRowCursor;
        StartPrintedPage(m_nRowCursor);
        m_nRowCursor = (this->*writePage)(m_nRowCursor, 1);
        page.RemoveAll();
        m_nRowCursor += gap;
    }
}

void ExcelFile::WritePqxTable() {
    NewSheet(L"平曲线");
    for (long col = 1; col <= schedules::kHCurveSheetColumns; ++col)
        SetOneRowWidth(col, schedules::HCurveSheetWidth(col));
    WritePages(reporttables::CurveTableRows(), m_pqxPage, m_nRowsPerPage, 0, &ExcelFile::WritePqxPage);
}

// Writes nine heading rows and the column numbers below them. Columns 1, 2 and 28 run the full
// height, while 3 to 27 have a group heading on the first row and their own heading under it.
// Returns the row of the column numbers.
long ExcelFile::WritePqxHeader(long top, long) {
    CellArray cells;
    const auto cell = [&](long row1, long col1, long row2, long col2, const wchar_t* text) {
        AddMergedCell(cells, row1, col1, row2, col2, text);
    };
    const long bottom = top + 8;
    cell(top, 1, bottom, 1, L"交\n点\n号\nJD");
    cell(top, 2, bottom, 2, L"交\n点\n桩\n号");
    cell(top, 3, top, 4, L"交点坐标");
    cell(top, 5, top, 6, L"转角值");
    cell(top, 7, top, 13, L"曲线要素值(米)");
    cell(top, 14, top, 21, L"曲线位置");
    cell(top, 22, top, 24, L"直线长度及方向");
    cell(top, 25, top, 27, L"测量断链");
    cell(top, 28, bottom, 28, L"备注");
    for (long col = 3; col <= 27; ++col)
        cell(top + 1, col, bottom, col, schedules::kHCurveSheetHeads[col - 3]);
    AddColumnNumbers(cells, bottom + 1, 28);
    PutCells(cells);
    return bottom + 1;
}

// Each curve takes a band of three merged rows from top + 12 on, below the title, the headings and
// the column numbers. The footer follows the last curve directly, so on a short page it moves up.
long ExcelFile::WritePqxPage(long top, long col) {
    Title(top, L"平\r\r曲\r\r线\r\r表");
    WritePqxHeader(top + 2, col);
    const int n = static_cast<int>(m_pqxPage.GetSize());
    for (int i = 0; i < n; ++i) {
        const long band = top + 12 + 3 * i;
        for (long c = 1; c <= 28; ++c) {
            Merge(band, c, band + 2, c);
            PutCell(band, c, schedules::HCurveCellText(m_pqxPage[i].GetColumnText(static_cast<unsigned>(c - 1))));
        }
        Step();
    }
    const long footer = top + 12 + 3 * n;
    SetOneLineHigh(footer, 30);
    CellArray cells;
    const auto cell = [&](long col1, long col2, const wchar_t* text) {
        if (col2 > col1) Merge(footer, col1, footer, col2);
        // An empty text still merges its cells, which leaves a blank field in the footer for
        // filling in by hand.
        if (text[0] != 0) cells.Add(CellWriteExcel{footer, col1, text});
    };
    cell(1, 4, L"Tarvel科技设计院");
    cell(5, 10, L"平\r曲\r线\r表");
    cell(11, 11, L"编制");
    cell(13, 13, L"复核");
    cell(15, 15, L"审核");
    cell(17, 17, L"日期");
    cell(19, 19, L"图号");
    cell(20, 21, L"");
    cell(22, 23, L"");
    cell(24, 28, L"");
    PutCells(cells);
    BodyStyle(top + 2, 1, footer, 28);
    Frame(top + 2, 1, footer, 28);
    // The footer lies inside the range of BodyStyle above, so its larger font is set last.
    SetOperRange(footer, 1, footer, 28);
    SetFontStyle(kExcelTitleFont, 16, kExcelBlack);
    // Goes by the page's capacity, not by n. With 10 curves to a page and top at 1, a full page
    // has its footer on row 43 and returns 45, so the next page starts at row 46.
    return top + 3 * m_nRowsPerPage + 14;
}

void ExcelFile::WriteLjsjbTable() {
    NewSheet(L"路基设计表");
    // The layout's widths, each column widened to the longest line of its
    // values and strips (as the table module's sheet) and of the heading
    // cells it holds alone (FitColumnsToTexts).
    const auto& rows = reporttables::SubgradeDesignTableRows();
    const auto widths = schedules::SubgradeSheetWidths(rows, reporttables::SubgradeDesignStrips());
    for (long col = 1; col <= schedules::kSubgradeSheetColumns; ++col)
        SetOneRowWidth(col, widths[static_cast<std::size_t>(col - 1)]);
    WritePages(rows, m_ljsjbPage, m_nRowsPerPage, 0, &ExcelFile::WriteLjsjbPage);
}

long ExcelFile::WriteLjsjbHeader(long p, long) {
    // p is the page's first header row (the page's row + 2).
    CellArray cells;
    const auto cell = [&](long row1, long col1, long row2, long col2, const wchar_t* text) {
        AddMergedCell(cells, row1, col1, row2, col2, text);
    };
    cell(p, 1, p + 3, 1, L"桩\n号");
    cell(p, 2, p + 2, 3, L"平曲线");
    cell(p + 3, 2, p + 3, 2, L"左");
    cell(p + 3, 3, p + 3, 3, L"右");
    cell(p, 4, p + 3, 4, L"纵坡\n(%)\n及坡长\n(米)");
    cell(p, 5, p + 2, 6, L"竖曲线");
    cell(p + 3, 5, p + 3, 5, L"凸");
    cell(p + 3, 6, p + 3, 6, L"凹");
    cell(p, 7, p + 3, 7, L"地\n面\n标\n高");
    cell(p, 8, p, 11, L"设\r计\r高");
    cell(p + 1, 8, p + 3, 8, L"未计竖曲\n线设计高");
    cell(p + 1, 9, p + 2, 10, L"改正值");
    cell(p + 3, 9, p + 3, 9, L"+");
    cell(p + 3, 10, p + 3, 10, L"-");
    cell(p + 1, 11, p + 3, 11, L"改正后的\n设计高");
    cell(p, 12, p + 2, 13, L"填挖高度\n(米)");
    cell(p, 14, p + 2, 15, L"路基宽\n(米)");
    cell(p, 16, p + 2, 18, L"路边及中桩与\n设计高之差(米)");
    cell(p, 19, p + 2, 20, L"施工时中桩\n(米)");
    cell(p, 21, p + 2, 22, L"边坡\n(1:n)");
    cell(p, 23, p, 26, L"护坡道");
    cell(p + 1, 23, p + 2, 24, L"护坡道宽\n(米)");
    cell(p + 1, 25, p + 2, 26, L"边坡\n(1:n)");
    cell(p, 27, p, 32, L"边\r\r沟");
    cell(p + 1, 27, p + 2, 28, L"坡度(%)");
    static constexpr const wchar_t* kDitch[] = {L"形\n状", L"底\n宽\n(米)", L"沟\n深\n(米)", L"内\n坡"};
    for (long col = 29; col <= 32; ++col)
        cell(p + 1, col, p + 3, col, kDitch[col - 29]);
    cell(p, 33, p + 2, 34, L"坡脚坡口\n至\n中桩距离");
    cell(p + 3, 33, p + 3, 33, L"左");
    cell(p + 3, 34, p + 3, 34, L"右");
    cell(p, 35, p + 3, 35, L"备注");
    static constexpr const wchar_t* kSides[] = {L"填", L"挖", L"左", L"右", L"左", L"中桩", L"右", L"填", L"挖",
                                                L"左", L"右", L"左", L"右", L"左", L"右", L"左", L"右"};
    for (long col = 12; col <= 28; ++col)
        cells.Add(CellWriteExcel{p + 3, col, kSides[col - 12]});
    AddColumnNumbers(cells, p + 4, 35);
    PutCells(cells);
    return p + 4;
}

// One sheet row per stake, from top + 7 on. Columns 2 to 6, headed plan curve, grade and vertical
// curve, are passed over by the loop and left to the strips, which need the index of the page's
// first row within the whole table.
long ExcelFile::WriteLjsjbPage(long top, long col) {
    Title(top, L"路\r\r基\r\r设\r\r计\r\r表");
    WriteLjsjbHeader(top + 2, col);
    const long n = static_cast<long>(m_ljsjbPage.GetSize());
    const long first = top + 7;
    const long last = top + 6 + n;
    // The plan curves, grades and vertical curves as the drawn table shows
    // them beside its stakes.
    schedules::WriteSubgradeStrips(*this, reporttables::SubgradeDesignStrips(), first, 1,
                                   (m_nCurrentPage - 1) * m_nRowsPerPage, static_cast<int>(n));
    // The remarks share one cell down the whole page. Wrapping is set on that merged range so that
    // the line breaks between remarks show.
    Merge(first, 35, last, 35);
    SetWrapText(true);
    CString remarks;
    for (long i = 0; i < n; ++i) {
        const LJSJB_STRUCT& row = m_ljsjbPage[i];
        // Field 0 is the stake. The fields go on at column 7, so column 7 shows field 1 and column
        // 34 shows field 28; field 29 is the remark.
        PutCell(first + i, 1, row.GetColumnText(0));
        for (long c = 7; c <= 34; ++c)
            PutCell(first + i, c, row.GetColumnText(static_cast<unsigned>(c - 6)));
        const CString remark = row.GetColumnText(29);
        if (!remark.IsEmpty()) remarks += L"\n" + remark;
        Step();
    }
    PutCell(first, 35, remarks);
    BodyStyle(top + 2, 1, last, 35);
    Frame(top + 2, 1, last, 35);
    return top + 7 + m_nRowsPerPage;
}

void ExcelFile::WriteZzzbbTable() {
    NewSheet(L"逐桩坐标表");
    for (long col = 1; col <= 16; ++col)
        SetOneRowWidth(col, col % 4 == 0 ? 12 : 10);
    // A page holds four groups side by side, so the page size is four times the places in one
    // group.
    WritePages(m_zzzbbRows, m_zzzbbPage, 4 * m_nRowsPerPage, 0, &ExcelFile::WriteZzzbbPage);
}

// Two heading rows over four columns, shared by the coordinate and land use tables. It is written
// for the first group only; the page writers copy it over the others.
void ExcelFile::WriteGroupHeader(long p, const wchar_t* pair, const wchar_t* first, const wchar_t* second,
                                 const wchar_t* last) {
    Merge(p, 1, p + 1, 1);
    PutCell(p, 1, L"桩号");
    Merge(p, 2, p, 3);
    PutCell(p, 2, pair);
    PutCell(p + 1, 2, first);
    PutCell(p + 1, 3, second);
    Merge(p, 4, p + 1, 4);
    PutCell(p, 4, last);
}

void ExcelFile::WriteZzzbbHeader(long p, long) {
    WriteGroupHeader(p, L"坐标(米)", L"X", L"Y", L"方向角");
}

// Fills the groups from top to bottom, then from left to right. With 43 places to a group, entry
// 50 of the page is place 7 of the second group and starts at column 5. Groups without entries get
// neither headings nor a frame.
long ExcelFile::WriteZzzbbPage(long top, long col) {
    const int r = m_nRowsPerPage;
    Title(top, L"逐\r\r桩\r\r坐\r\r标\r\r表");
    WriteZzzbbHeader(top + 2, col);
    const int n = static_cast<int>(m_zzzbbPage.GetSize());
    for (int g = 0; g < 4 && r * g < n; ++g) {
        const long c = 4 * g + 1;
        if (g > 0) {
            SetOperRange(top + 2, 1, top + 3, 4);
            Copy(top + 2, c);
        }
        long lastRow = top + 3;
        for (int i = 0; i < r && r * g + i < n; ++i) {
            const ZZZBB_STRUCT& row = m_zzzbbPage[r * g + i];
            lastRow = top + 4 + i;
            for (long t = 0; t < 4; ++t)
                PutCell(lastRow, c + t, row.GetColumnText(static_cast<unsigned>(t)));
            Step();
        }
        Frame(top + 2, c, lastRow, c + 3);
    }
    BodyStyle(top + 2, 1, top + 47, 16);
    return top + r + 4;
}

void ExcelFile::WriteZdmjbTable() {
    NewSheet(L"占地面积表");
    for (long col = 1; col <= 16; ++col)
        SetOneRowWidth(col, 10.5);
    // The gap of 12 leaves empty rows after each page, beyond the height the page writer returns.
    WritePages(reporttables::LandUseTableRows(), m_zdmjbPage, 4 * m_nRowsPerPage, 12, &ExcelFile::WriteZdmjbPage);
}

void ExcelFile::WriteZdmjbHeader(long p, long) {
    WriteGroupHeader(p, L"占地宽度(米)", L"左", L"右", L"占地面积\n(平方米)");
}

// Two passes: first the stakes and widths in bands of two rows, then the areas in the fourth
// column, which are placed across the bands. Each pass reports one step per entry, which gives the
// doubled progress total.
long ExcelFile::WriteZdmjbPage(long top, long col) {
    const int r = m_nRowsPerPage;
    Title(top, L"占\r\r地\r\r面\r\r积\r\r表");
    WriteZdmjbHeader(top + 2, col);
    for (long row = top + 4; row <= top + 52; ++row)
        SetOneLineHigh(row, 9);
    const int n = static_cast<int>(m_zdmjbPage.GetSize());
    for (int g = 0; g < 4 && r * g < n; ++g) {
        const long c = 4 * g + 1;
        if (g > 0) {
            SetOperRange(top + 2, 1, top + 4, 4);
            Copy(top + 2, c);
        }
        long lastBand = top + 4;
        for (int i = 0; i < r && r * g + i < n; ++i) {
            const ZDMJB_STRUCT& row = m_zdmjbPage[r * g + i];
            lastBand = top + 4 + 2 * i;
            for (long t = 0; t < 3; ++t) {
                Merge(lastBand, c + t, lastBand + 1, c + t);
                PutCell(lastBand, c + t, row.GetColumnText(static_cast<unsigned>(t)));
            }
            Step();
        }
        Frame(top + 2, c, lastBand + 1, c + 3);
    }
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < r; ++i) {
            const int e = r * g + i;
            if (e >= n) break;
            const long c = 4 * g + 4;
            const long band = top + 4 + 2 * i;
            const CString area = m_zdmjbPage[e].GetColumnText(3);
            if (i == 0) {
                // A group's first entry shows no area.
            } else if (i == r - 1 || e == n - 1) {
                // The last entry of a group has its area level with its own stake, so the cell
                // ends on the frame's bottom row.
                Merge(band, c, band + 1, c);
                PutCell(band, c, area);
            } else {
                // The area straddles the line between this entry and the one above. For i = 1 the
                // stake is on rows top + 6 and top + 7, and the area on top + 5 and top + 6.
                Merge(band - 1, c, band, c);
                PutCell(band - 1, c, area);
            }
            Step();
        }
    BodyStyle(top + 2, 1, top + 2 * n + 6, 16);
    return top + 2 * r + 4;
}

// Does its own paging, because a page also ends where a kilometre ends and carries its own
// subtotals and note. WritePages can only cut pages of equal size.
void ExcelFile::WriteLjtsfjsbTable() {
    NewSheet(L"路基土石方计算表");
    // The layout's widths, each column widened to its widest text
    // (FitColumnsToTexts), so that no value shows as "###".
    for (long col = 1; col <= 34; ++col) SetOneRowWidth(col, col == 1 || col == 27 ? 10 : col == 34 ? 8 : 4);
    const int n = static_cast<int>(m_ljtsfjsbRows.GetSize());
    const int subtotals = static_cast<int>(m_ljtsfjsbSubtotals.GetSize());
    // The subtotals come in pairs, one for the page and one for the kilometre, so their number
    // sets the page count. Five subtotals would give two pages.
    m_nPageCount = subtotals / 2;
    int k = -1;
    for (m_nCurrentPage = 1; m_nCurrentPage <= m_nPageCount; ++m_nCurrentPage) {
        for (int t = 2 * (m_nCurrentPage - 1); t < 2 * m_nCurrentPage && t < subtotals; ++t)
            m_ljtsfjsbPageSubtotals.Add(m_ljtsfjsbSubtotals[t]);
        for (int i = 0; i < m_nRowsPerPage; ++i) {
            if (++k >= n) break;
            m_ljtsfjsbPage.Add(m_ljtsfjsbRows[k]);
            // The page breaks made here must match those the subtotals were formed for, or a
            // subtotal would stand under the wrong rows. A page therefore closes at a kilometre
            // end even when it is not full.
            if (m_ljtsfjsbRows[k].m_nKmFlag == 1) break;
        }
        ++m_nRowCursor;
        StartPrintedPage(m_nRowCursor);
        if (m_nCurrentPage - 1 < m_ljtsfjsbNotes.GetSize()) m_strPageNote = m_ljtsfjsbNotes[m_nCurrentPage - 1];
        m_nRowCursor = WriteLjtsfjsbPage(m_nRowCursor, 1);
        m_ljtsfjsbPage.RemoveAll();
        m_ljtsfjsbPageSubtotals.RemoveAll();
        // Cleared so that a later page without a note of its own does not repeat this one.
        m_strPageNote.Empty();
    }
}

void ExcelFile::WriteLjtsfjsbHeader(long p, long) {
    CellArray cells;
    const auto cell = [&](long row1, long col1, long row2, long col2, const wchar_t* text) {
        AddMergedCell(cells, row1, col1, row2, col2, text);
    };
    cell(p, 1, p + 3, 1, L"桩\n号");
    cell(p, 2, p + 2, 3, L"横断面积\n(平方米)");
    cell(p + 3, 2, p + 3, 2, L"挖");
    cell(p + 3, 3, p + 3, 3, L"填");
    cell(p, 4, p + 3, 4, L"距\n离\n(米)");
    cell(p, 5, p, 17, L"挖方分类及数量(立方米，天然方)");
    cell(p + 1, 5, p + 3, 5, L"总\n数\n量");
    cell(p + 1, 6, p + 1, 11, L"土");
    cell(p + 1, 12, p + 1, 17, L"石");
    static constexpr const wchar_t* kClasses[] = {L"Ⅰ", L"Ⅱ", L"Ⅲ", L"Ⅳ", L"Ⅴ", L"Ⅵ"};
    for (long k = 0; k < 6; ++k)
        cell(p + 2, 6 + 2 * k, p + 2, 7 + 2 * k, kClasses[k]);
    // Each side in its own measure: the cut natural, the fill compacted,
    // the in-place use on both (the fill it makes, the cut it takes).
    cell(p, 18, p + 1, 20, L"填方数量\n(立方米，压实方)");
    cell(p + 2, 18, p + 3, 18, L"总数量");
    cell(p + 2, 19, p + 2, 20, L"本桩利用");
    cell(p, 21, p + 1, 27, L"利用方数量(立方米)及运距(米)");
    cell(p + 2, 21, p + 2, 22, L"本桩利用(天然方)");
    cell(p + 2, 23, p + 2, 24, L"填缺(压实方)");
    cell(p + 2, 25, p + 2, 26, L"挖余(天然方)");
    cell(p + 2, 27, p + 3, 27, L"远运利用(天然方)\n纵向调配利用");
    // Soil and rock borrow, no distance.
    cell(p, 28, p + 2, 29, L"借方数量\n(立方米，天然方)");
    cell(p, 30, p + 2, 31, L"弃方数量\n(立方米，天然方)\n及运距(米)");
    cell(p, 32, p + 2, 33, L"总运量\n(立方米公里)");
    cell(p, 34, p + 3, 34, L"备注");
    for (long col = 6; col <= 17; ++col)
        cells.Add(CellWriteExcel{p + 3, col, col % 2 == 0 ? L"%" : L"数量"});
    for (long col = 19; col <= 26; ++col)
        cells.Add(CellWriteExcel{p + 3, col, col % 2 == 1 ? L"土" : L"石"});
    // Column 27 has a heading to itself, so the soil and rock pairs shift by one: soil is in the
    // odd columns up to 25 and in the even ones from 28.
    for (long col = 28; col <= 33; ++col)
        cells.Add(CellWriteExcel{p + 3, col, col % 2 == 0 ? L"土" : L"石"});
    AddColumnNumbers(cells, p + 4, 34);
    PutCells(cells);
}

// Title, road name, headings and column numbers take the first eight rows, and the bands begin at
// top + 8. Stakes and areas are written first, then the quantities one row lower, then the two
// subtotal rows directly under the last band.
long ExcelFile::WriteLjtsfjsbPage(long top, long col) {
    Title(top, L"路\r\r基\r\r土\r\r石\r\r方\r\r计\r\r算\r\r表");
    Merge(top + 2, 1, top + 2, 34);
    SetFontStyle(kExcelTitleFont, 14, kExcelBlack);
    PutCell(top + 2, 1, L"道路名称:" + m_strRoadName);
    WriteLjtsfjsbHeader(top + 3, col);
    for (long row = top + 8; row <= top + 60; ++row)
        SetOneLineHigh(row, 9);
    const long n = static_cast<long>(m_ljtsfjsbPage.GetSize());
    // The page's allocation text (what the drawing's schematic shows) in the
    // remarks beside its bands: the long-haul column holds each row's long
    // haul, as the drawn table does on the row's line.
    if (n > 1) Merge(top + 8, 34, top + 2 * n + 6, 34);
    // The range is chosen again because a page with a single row skips the merge above, and the
    // wrapping would then fall on whatever range was used before.
    SetOperRange(top + 8, 34, top + 8, 34);
    SetWrapText(true);
    PutCell(top + 8, 34, m_strPageNote);
    const auto put = [this](long row, long c, const CString& text) { PutCell(row, c, text); };
    for (long i = 0; i < n; ++i) {
        const long band = top + 8 + 2 * i;
        for (long c = 1; c <= 3; ++c) {
            Merge(band, c, band + 1, c);
            put(band, c, m_ljtsfjsbPage[i].GetColumnText(static_cast<unsigned>(c - 1)));
        }
        Step();
    }
    // A row's quantities stand between its station and the next; the page's
    // last row starts no interval. Its columns are the drawn table's, one
    // on: the long haul, borrow, spoil and total haul (its columns 26 to 32)
    // stand under their headings, as on the subtotal rows.
    for (long i = 0; i < n; ++i) {
        // Counted before the break, so that the last row, which has no quantities to write, still
        // brings the steps to two per row.
        Step();
        if (i == n - 1) break;
        const long band = top + 9 + 2 * i;
        for (long c = 4; c <= 33; ++c) {
            Merge(band, c, band + 1, c);
            put(band, c, m_ljtsfjsbPage[i].GetColumnText(static_cast<unsigned>(c - 1)));
        }
    }
    // The first row below the bands. With top = 1 and 10 rows on the page, the bands fill rows 9
    // to 28 and the subtotals stand on 29 and 30.
    const long s = top + 2 * n + 8;
    static constexpr const wchar_t* kSubtotalLabels[] = {L"本页小计", L"本公里小计"};
    for (long t = 0; t < 2; ++t) {
        Merge(s + t, 1, s + t, 3);
        PutCell(s + t, 1, kSubtotalLabels[t]);
        SetOneLineHigh(s + t, 17);
        if (t >= m_ljtsfjsbPageSubtotals.GetSize()) continue;
        // The long haul in column 27, the total haul in 32 and 33.
        for (long c = 4; c <= 33; ++c)
            put(s + t, c, m_ljtsfjsbPageSubtotals[t].GetColumnText(static_cast<unsigned>(c - 4)));
    }
    // Begins below the road name, so that line keeps the larger font set for it.
    BodyStyle(top + 3, 1, top + 2 * n + 9, 34);
    Frame(top + 3, 1, top + 2 * n + 9, 34);
    // The table's note on the line under the frame, across the table.
    if (!m_ljtsfjsbTableNote.IsEmpty()) {
        SetOneLineHigh(top + 2 * n + 10, 17);
        Merge(top + 2 * n + 10, 1, top + 2 * n + 10, 34);
        PutCell(top + 2 * n + 10, 1, m_ljtsfjsbTableNote);
    }
    // On a full page this is the row of the table's note, so the next page starts clear of it.
    return top + 2 * m_nRowsPerPage + 10;
}

// Lays the left side's items in a row from sheet row 1 and the right side's from row 52. An item
// takes eight columns and an empty one, so the third item starts at column 19. Both sides share
// the column breaks, which is why the larger item count decides how many there are.
void ExcelFile::WriteSsatTable() {
    AddNewWorkbook(static_cast<const wchar_t*>(nullptr), 3);
    SetPageSetup();
    const struct {
        const CArray<SSATData, const SSATData&>& items;
        long row;
        bool left;
    } sides[] = {{reporttables::g_ssatRows, 1, true}, {reporttables::g_ssatRightRows, 52, false}};
    INT_PTR items = 0;
    for (const auto& side : sides) {
        const INT_PTR count = side.items.GetSize();
        items = std::max(items, count);
        for (INT_PTR i = 0; i < count; ++i) {
            Step();
            WriteSsatItem(side.items[i], side.row, 1 + 9 * static_cast<long>(i), side.left, static_cast<int>(i) + 1,
                          i == count - 1);
        }
    }
    // Each item printed on a sheet of its own: a side's 50 rows on one
    // sheet, a page break above the right side's and left of every item.
    for (long row = 1; row < 52 + 50; ++row)
        SetOneLineHigh(row, kSsatRowHeight);
    if (reporttables::g_ssatRightRows.GetSize() > 0) StartPrintedPage(52);
    for (INT_PTR i = 1; i < items; ++i)
        BreakPageBeforeColumn(1 + 9 * static_cast<long>(i));
}

// Writes one item's table with its top left corner at the given row and column. Stakes and slope
// lengths stand in bands of two rows; distances, averages and areas stand one row lower, between
// two stakes. The last item of a side also carries the side's grand total.
void ExcelFile::WriteSsatItem(const SSATData& item, long top, long c, bool left, int itemNumber, bool last) {
    constexpr double kNone = reporttables::kSsatShownValue; // below it a value shows nothing
    constexpr double kSome = 0.0001;  // above it a slope length counts
    const int decimals = m_nDecimals;
    const double zero = DL::GetDoublePrec(decimals);
    CString format;
    // Builds a format from the number of decimals: 2 gives "%.2f", which fixed then applies to
    // each number.
    format.Format(L"%%.%df", decimals);
    const auto fixed = [&format](double value) {
        CString text;
        text.Format(format, value);
        return text;
    };
    // Merges the cell in any case, so the grid stays regular, and leaves it empty when the value
    // is too small to show.
    const auto value = [&](long row, long col, double x, bool shown) {
        Merge(row, col, row + 1, col);
        if (shown && std::fabs(x) >= kNone) PutCell(row, col, fixed(x));
    };
    // The last item needs one row more for the grand total.
    Frame(top, c, top + (last ? 49 : 48), c + 7);
    Merge(top, c, top, c + 7);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    CString title;
    title.Format(left ? L"左侧边坡工程量统计表%d" : L"右侧边坡工程量统计表%d", itemNumber);
    PutCell(top, c, title);
    const long r = top + 1;
    SetOperRange(r, c, r + 49, c + 8);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    CellArray cells;
    const auto head = [&](long row1, long col1, long row2, long col2, const wchar_t* text) {
        AddMergedCell(cells, row1, col1, row2, col2, text);
    };
    head(r, c, r + 2, c, L"桩号");
    // Runs one row lower than the stake heading, because the first distance begins at r + 4 and
    // the first stake at r + 3. The other headings over interval values end on the same row.
    head(r, c + 1, r + 3, c + 1, L"距离(m)");
    head(r, c + 2, r, c + 3, L"断面坡长(m)");
    head(r + 1, c + 2, r + 2, c + 2, L"填方");
    head(r + 1, c + 3, r + 2, c + 3, L"挖方");
    head(r, c + 4, r, c + 5, L"平均断面坡长(m)");
    head(r + 1, c + 4, r + 3, c + 4, L"填方");
    head(r + 1, c + 5, r + 3, c + 5, L"挖方");
    head(r, c + 6, r + 3, c + 6, L"填方(m^2)");
    head(r, c + 7, r + 3, c + 7, L"挖方(m^2)");
    PutCells(cells);
    const auto nil = [zero](double x) { return std::fabs(x) < zero; };
    // The bands end at r + 2 + 2 * kSsatStakes and must stay above the subtotal on r + 47, so the
    // layout has room for 22 stakes at most.
    for (int k = 0; k < kSsatStakes; ++k) {
        const long band = r + 3 + 2 * k;
        // Unused stakes at the end of an item are zero, but a road may also begin at zero. With
        // stakes 0, 20, 40, 0, 0 the first is written, as 20 follows it, and the last two are left
        // blank. A zero in the last place is always blank.
        const double stake = item.m_stakes[k];
        // A single zero stake is a stake; a run of zeros is no stake.
        const bool blank = nil(stake) && ((k <= kSsatStakes - 2 && nil(item.m_stakes[k + 1])) ||
                                          (k >= 2 && nil(item.m_stakes[k - 1])) || k == kSsatStakes - 1);
        Merge(band, c, band + 1, c);
        if (!blank) PutCell(band, c, fixed(stake));
        value(band, c + 2, item.m_fillLengths[k], item.m_fillLengths[k] > kSome);
        value(band, c + 3, item.m_cutLengths[k], item.m_cutLengths[k] > kSome);
    }
    // There is one interval fewer than there are stakes, so the loop stops before the last stake.
    for (int k = 0; k + 1 < kSsatStakes; ++k) {
        const long band = r + 4 + 2 * k;
        value(band, c + 1, item.m_spacings[k], true);
        value(band, c + 4, item.m_averageFill[k], item.m_averageFill[k] > kSome);
        value(band, c + 5, item.m_averageCut[k], item.m_averageCut[k] > kSome);
        value(band, c + 6, item.m_fillAreas[k], true);
        value(band, c + 7, item.m_cutAreas[k], true);
    }
    const reporttables::SsatAreaSums sums = reporttables::SumSsatAreas(item);
    PutCell(r + 47, c, L"小计");
    Merge(r + 47, c + 1, r + 47, c + 5);
    PutCell(r + 47, c + 6, fixed(sums.fill));
    PutCell(r + 47, c + 7, fixed(sums.cut));
    if (!last) return;
    // The side's grand total: the sum of its items' subtotals.
    const CArray<SSATData, const SSATData&>& items = left ? reporttables::g_ssatRows : reporttables::g_ssatRightRows;
    reporttables::SsatAreaSums total;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const reporttables::SsatAreaSums one = reporttables::SumSsatAreas(items[i]);
        total.fill += one.fill;
        total.cut += one.cut;
    }
    Merge(r + 48, c, r + 48, c + 5);
    PutCell(r + 48, c + 6, fixed(total.fill));
    PutCell(r + 48, c + 7, fixed(total.cut));
}

namespace reporttables {

// Entry point for exporting one table. Word export goes to its own writer. For Excel the target
// path is settled first, so that a missing project directory is reported before any Excel work is
// done. The failure text stays empty when nothing went wrong up to the saving.
ExportOutcome WriteOfficeTable(int table, bool word, HWND progress) {
    ExportOutcome outcome;
    if (word) return WriteTableDocument(table, progress);
    const CString path = FreeExportPath(table);
    if (path.IsEmpty()) {
        outcome.failure = L"没有当前工程目录，无法保存表格。";
        return outcome;
    }
    ExcelFile file(table, progress);
    if (!file.WriteExcel()) {
        // Copied into the outcome before the Excel side is released and the file object goes out
        // of scope. It may be empty if the table simply had no rows.
        outcome.failure = file.Failure();
        file.Release();
        return outcome;
    }
    return SaveExportWorkbook(file, path);
}

} // namespace reporttables
