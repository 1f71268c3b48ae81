// ExcelFile: the export sequence, the page conventions and the layouts of
// the horizontal curve, stake and control point coordinate and widening
// tables.
#include "schedules/office/excelfile.h"

#include "schedules/tablepub/tablepub.h"

#include "commonkit/officejob.h"

#include "win/window.h"

#include <algorithm>
#include <cwchar>
#include <map>

namespace {

// Turns one table type's rows into a formatted workbook. ExportTable picks the record count and
// the sheet writer for the type, starts the application, runs the writer and then fits the columns
// to their texts. A sheet writer makes the sheet, cuts the input into pages and hands them over
// through the page members; the page writer draws title, header, records and sums from a start row
// and returns the row from which the next start is counted. The row arithmetic rests on
// m_nRowsPerPage, so SetTableLayout has to run first. Style calls act on the range that Merge or
// SetOperRange set last, which fixes their order.
constexpr DWORD kSheetBlack = 0;
constexpr const wchar_t* kSheetTitleFont = L"黑体";
constexpr const wchar_t* kSheetBodyFont = L"宋体";
// The institute named in the horizontal curve table's footer.
constexpr const wchar_t* kSheetInstitute = L"Tarvel科技设计院";

// A cell text with "%%d" (the CAD degree code) shown as "°".
CString SheetDegrees(CString text) {
    // Replace is case-sensitive, hence a call for either spelling. The text is a by-value copy, so
    // the record it came from keeps its CAD code.
    text.Replace(L"%%d", L"°");
    text.Replace(L"%%D", L"°");
    return text;
}

// A sum as the subtotal cells show it: 3 decimals, trailing zeros kept.
CString SheetSum(double value) {
    return TablePub::FormatString(value, 3, true);
}

// The lines of a text.
int SheetLines(const CString& text) {
    // Counting starts at 1, so an empty text still takes a line, "a\nb" gives 2, and a line break
    // at the end adds an empty last line. WriteSubgradeStrips turns the count into row heights.
    int lines = 1;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == L'\n') ++lines;
    return lines;
}

// A data row's height and the height a line of its 9 point text takes, in
// points.
constexpr double kSheetRowHeight = 13.5;
constexpr double kSheetLineHeight = 12.0;

// The subgrade design table's column (from 0) of a strip: the plan curves
// the first of their two sub-columns, the grades, the convex and the
// concave vertical curves.
long SheetStripColumn(int strip) {
    // Column 2 is never returned: a plan curve text lies in a cell merged over columns 1 and 2 and
    // is written at its first one. The default branch takes the concave curves and would also take
    // a strip kind added later, so a new kind needs its own case.
    switch (strip) {
    case schedules::SubgradeStripCell::kCurves:
        return 1;
    case schedules::SubgradeStripCell::kGrades:
        return 3;
    case schedules::SubgradeStripCell::kConvex:
        return 4;
    default:
        return 5;
    }
}

} // namespace

namespace schedules {

// The input is kept by reference while the title is copied. SetTableLayout runs in the body
// because it reads both m_nTableType and m_input.isKm, which have to be initialised by then.
ExcelFile::ExcelFile(int tableType, HWND progress, const TableExportInput& input)
    : m_nTableType(tableType), m_strTitle(input.title), m_input(input), m_progress(progress) {
    SetTableLayout();
}

// The rows per page are counted per block where a page has several blocks side by side, so a
// page's records are a multiple of them: 4 * 46 = 184 for the stake coordinates, 3 * 35 = 105 for
// the control points. The column count is the width Title takes when it is given none. A new type
// needs a case here and another in ExportTable.
void ExcelFile::SetTableLayout() {
    switch (m_nTableType) {
    case kHCurveTable:
        m_nColumns = 28;
        m_nRowsPerPage = 12;
        break;
    case kStkCoordTable:
        m_nColumns = 16;
        m_nRowsPerPage = 46;
        break;
    case kWidenTable:
        m_nColumns = 10;
        m_nRowsPerPage = 34;
        break;
    case kCtrlPntTable:
        m_nColumns = 18;
        m_nRowsPerPage = 35;
        break;
    case kInterCurveTable:
        m_nColumns = 10;
        m_nRowsPerPage = 39;
        break;
    case kVCurveTable:
        m_nColumns = 14;
        m_nRowsPerPage = 35;
        break;
    case kBCStakeTable:
        m_nColumns = 9;
        m_nRowsPerPage = 35;
        break;
    case kLandStkTable:
        // The width of a single block. WriteSheetLandStk sets 16 columns for the four blocks,
        // while the title spans these 4.
        m_nColumns = 4;
        m_nRowsPerPage = 35;
        break;
    case kSlopeAreaTable:
        m_nColumns = 8;
        m_nRowsPerPage = 33;
        break;
    case kSlopeWorksTable:
        m_nColumns = 11;
        m_nRowsPerPage = 33;
        break;
    case kSubgradeEwkTable:
        m_nColumns = 34;
        m_nRowsPerPage = 27; // the blocks of the allocation texts
        break;
    case kSubgradeTable:
        m_nColumns = 35;
        m_nRowsPerPage = 38;
        break;
    case kEwkTable:
        m_nColumns = 10;
        // Rows of one block. WriteSheetEwk makes its full page from it as 2m - 2 records: 68 with
        // the per-kilometre option, 70 without. The smaller block leaves room for the kilometre
        // subtotal, so that both page forms come out equally tall.
        m_nRowsPerPage = m_input.isKm ? 35 : 36;
        break;
    default:
        m_nColumns = 0;
        m_nRowsPerPage = 0;
        break;
    }
}

// Posting does not wait for the dialog to handle the message, so the worker is never held up by
// the window's thread. The lParam tells the kind of message and the wParam its value. Without a
// window the export runs silently.
void ExcelFile::Post(WPARAM wParam, LPARAM lParam) const {
    if (m_progress != nullptr) ::PostMessageW(m_progress, commonkit::kOfficeExportMessage, wParam, lParam);
}

void ExcelFile::Step() const {
    Post(0, commonkit::kOfficeExportStep);
}

// Everything that can be refused is checked before the application starts. The order afterwards is
// fixed: announce the total, start, turn the warnings off, write the sheet, fit the columns.
bool ExcelFile::ExportTable() {
    INT_PTR records = 0;
    bool (ExcelFile::*writeSheet)() = nullptr;
    switch (m_nTableType) {
    case kHCurveTable:
        records = m_input.pqx.GetSize();
        writeSheet = &ExcelFile::WriteSheetHCurve;
        break;
    case kStkCoordTable:
        records = m_input.zzzbb.GetSize();
        writeSheet = &ExcelFile::WriteSheetStkCoord;
        break;
    case kWidenTable:
        records = m_input.roadWiden.GetSize();
        writeSheet = &ExcelFile::WriteSheetWiden;
        break;
    case kCtrlPntTable:
        records = m_input.ctrlPtb.GetSize();
        writeSheet = &ExcelFile::WriteSheetCtrlPnt;
        break;
    case kInterCurveTable:
        records = m_input.interCurve.GetSize();
        writeSheet = &ExcelFile::WriteSheetInterCurve;
        break;
    case kVCurveTable:
        records = m_input.vCurve.GetSize();
        writeSheet = &ExcelFile::WriteSheetVCurve;
        break;
    case kBCStakeTable:
        records = m_input.bcStake.GetSize();
        writeSheet = &ExcelFile::WriteSheetBCStake;
        break;
    case kLandStkTable:
        records = m_input.zdmjb.GetSize();
        writeSheet = &ExcelFile::WriteSheetLandStk;
        break;
    case kSubgradeEwkTable:
        records = m_input.subgradeEwk.GetSize();
        writeSheet = &ExcelFile::WriteSheetSubgradeEwk;
        break;
    case kSubgradeTable:
        records = m_input.ljsjb.GetSize();
        writeSheet = &ExcelFile::WriteSheetSubgrade;
        break;
    case kEwkTable:
        records = m_input.tfjsb.GetSize();
        writeSheet = &ExcelFile::WriteSheetEwk;
        break;
    case kSlopeAreaTable:
        // Either side with rows exports; a step for every record of both.
        records = m_input.slopeAreaLeft.GetSize() + m_input.slopeAreaRight.GetSize();
        writeSheet = &ExcelFile::WriteSheetSlopeArea;
        break;
    case kSlopeWorksTable:
        records = m_input.slopeWorksLeft.GetSize() + m_input.slopeWorksRight.GetSize();
        writeSheet = &ExcelFile::WriteSheetSlopeWorks;
        break;
    default:
        break;
    }
    // A type without a case above leaves both values at their start, so it ends here together with
    // an empty buffer. No message has been posted yet at this point.
    if (records <= 0 || writeSheet == nullptr) return false;
    Post(0, commonkit::kOfficeExportStatus);
    // Two passes a record for the earthwork tables.
    const bool twoPasses = m_nTableType == kEwkTable || m_nTableType == kSubgradeEwkTable;
    Post(static_cast<WPARAM>(twoPasses ? 2 * records : records), commonkit::kOfficeExportTotal);
    // Returning here needs no clean-up of the warning setting, since it is switched off only after
    // a successful start.
    if (!RunExcel(false)) return false;
    SetWarning(false);
    Post(2, commonkit::kOfficeExportStatus);
    // The destructor turns the warnings on again however the function is left, also when a sheet
    // writer throws. Being a local object it acts after FitColumnsToTexts, so that call still runs
    // with the warnings off.
    struct AlertsBackOn {
        ExcelFile* file;
        ~AlertsBackOn() { file->SetWarning(true); }
    } alerts{this};
    const bool written = (this->*writeSheet)();
    // The layout's widths as minimums: every value whole in its cell.
    FitColumnsToTexts();
    return written;
}

// --- page conventions -------------------------------------------------------

void ExcelFile::Merge(long row1, long col1, long row2, long col2) {
    // The rectangle stays the current range after the merge. Title and WritePageSubgradeEwk rely
    // on this: they set fonts, alignment or wrapping straight after Merge without naming a range
    // again.
    SetOperRange(row1, col1, row2, col2);
    ManyToOne();
}

void ExcelFile::Heading(long row1, long col1, long row2, long col2, const wchar_t* text) {
    // A heading of one cell skips the merge. The text goes to the upper left cell, the one whose
    // value a merged area shows.
    if (row2 > row1 || col2 > col1) Merge(row1, col1, row2, col2);
    SetCellText(row1, col1, text);
}

void ExcelFile::ColumnNumbers(long row, long col, long count) {
    // The numbers count from 1 whatever the start column is, so a sheet's printed column numbers
    // do not shift with `col`.
    for (long k = 0; k < count; ++k) {
        CString number;
        number.Format(L"%ld", k + 1);
        SetCellText(row, col + k, number);
    }
}

void ExcelFile::Frame(long row1, long col1, long row2, long col2) {
    // Two calls on the same range, because one call draws one line style: first the four outer
    // edges as a double line, then the inner lines as a continuous one. Framing a smaller range
    // later puts a double line inside a larger frame, which WritePageEwk uses to set off its
    // totals.
    SetOperRange(row1, col1, row2, col2);
    BorderAround(true, true, true, true, false, false, Excel::xlDouble, kSheetBlack);
    BorderAround(false, false, false, false, true, true, Excel::xlContinuous, kSheetBlack);
}

void ExcelFile::BodyStyle(long row1, long col1, long row2, long col2) {
    // This overwrites the font of the whole range. Larger fonts inside it, such as the footer of
    // the horizontal curves or the earthwork total, therefore have to be set after this call, or
    // they fall back to 9 point.
    SetOperRange(row1, col1, row2, col2);
    SetFontStyle(kSheetBodyFont, 9, kSheetBlack);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
}

void ExcelFile::Title(long row, long col, const wchar_t* text, long columns) {
    // A `columns` of 0 or less means the table's own width. For a table of 10 columns at row 1,
    // column 1 the title takes rows 1 to 2 and columns 1 to 10, so callers that place it at their
    // start row r put the next line at r + 2.
    Merge(row, col, row + 1, col + (columns > 0 ? columns : m_nColumns) - 1);
    SetFontStyle(kSheetTitleFont, 24, kSheetBlack);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    SetCellText(row, col, text);
}

void ExcelFile::NewSheet(const wchar_t* name) {
    // The cast gives the null argument a string type for the call. The workbook has to exist
    // before the sheet can be named and its page set up.
    AddNewWorkbook(static_cast<const wchar_t*>(nullptr), 1);
    SetSheetName(name);
    SetPageSetup();
    // Every table page printed whole on a sheet: as wide as one page, each
    // page from its first row (StartPrintedPage).
    FitPageWidth();
}

void ExcelFile::Widths(std::initializer_list<double> widths) {
    // The list starts at sheet column 1, and columns beyond its end keep the width they have. The
    // list's length therefore has to follow the table's column count, 14 for the vertical curves
    // and 9 for the broken chains.
    long col = 1;
    for (const double width : widths)
        SetOneRowWidth(col++, width);
}

// The records travel to the page writer through `page`, not as arguments, so `page` has to be the
// very member that `writePage` reads. m_nCurPage counts from 1 and stays valid during the call;
// WritePageSubgrade computes its first table row from it.
template <class Row>
void ExcelFile::WritePlainPages(const kinds::RowArray<Row>& buffer, kinds::RowArray<Row>& page, int perPage,
                                long gap, long (ExcelFile::*writePage)(long, long)) {
    const INT_PTR records = buffer.GetSize();
    // Rounds up, so a started page counts as a whole one: 35 records at 34 a page give (35 + 33) /
    // 34 = 2. A `perPage` of 0 would divide by zero, which is why a type without a layout must not
    // get here.
    m_nPageCount = static_cast<int>((records + perPage - 1) / perPage);
    long row = 1;
    for (m_nCurPage = 1; m_nCurPage <= m_nPageCount; ++m_nCurPage) {
        page.RemoveAll();
        const INT_PTR first = static_cast<INT_PTR>(m_nCurPage - 1) * perPage;
        for (INT_PTR i = first; i < records && i < first + perPage; ++i)
            page.Add(buffer[i]);
        StartPrintedPage(row);
        const long end = (this->*writePage)(row, 1);
        page.RemoveAll();
        // What the writer returns belongs to its page layout and need not be a row it filled. A
        // full widening page begun at row 1 returns 1 + 2 * 34 + 6 = 75 and the next starts at 78;
        // a page with fewer records returns the same.
        row = end + gap;
    }
}

// As with the plain pages the records go through a member, but here the last record of a page is
// also the first of the next. A table whose values belong to the stretch between two records needs
// this, or the stretch across a page break would appear on neither page.
template <class Row>
void ExcelFile::WriteSharedPages(const kinds::RowArray<Row>& buffer, kinds::RowArray<Row>& page, int perPage,
                                 long gap, long (ExcelFile::*writePage)(long, long)) {
    const int records = static_cast<int>(buffer.GetSize());
    m_nPageCount = TablePub::CalcTblCount(records, perPage, true);
    long row = 1;
    for (m_nCurPage = 1; m_nCurPage <= m_nPageCount; ++m_nCurPage) {
        int first = 0;
        int last = 0;
        // The table index counts from 0 while m_nCurPage counts from 1. Both `first` and `last`
        // belong to the page, hence the inclusive loop below. A refused page ends the export of
        // further pages without an error.
        if (!TablePub::GetStartEndItem(records, perPage, m_nCurPage - 1, first, last, true)) break;
        page.RemoveAll();
        for (int i = first; i <= last; ++i)
            page.Add(buffer[i]);
        StartPrintedPage(row);
        const long end = (this->*writePage)(row, 1);
        page.RemoveAll();
        row = end + gap;
    }
}

// Fills the blocks downwards, then to the right: record b * m + j stands in block b on row `row` +
// 4 + j. With m = 46, record 50 comes to block 1 at `row` + 8. The header writer must take exactly
// two rows, since the records start right under them.
template <class Row>
long ExcelFile::WriteBlockPage(const kinds::RowArray<Row>& page, long row, long col, int blocks, long width,
                               long (ExcelFile::*writeHeader)(long, long)) {
    const int m = m_nRowsPerPage;
    (this->*writeHeader)(row + 2, col);
    const int n = static_cast<int>(page.GetSize());
    // A block is opened only when a record is left for it. With m = 46 and 46 records the test for
    // the second block is 46 < 46, so the page keeps a single block.
    for (int b = 0; b < blocks && b * m < n; ++b) {
        const long first = col + width * b;
        if (b > 0) {
            // Later blocks copy the two header rows of the first instead of writing them again, so
            // the first header has to be complete before this loop.
            SetOperRange(row + 2, col, row + 3, col + width - 1);
            Copy(row + 2, first);
        }
        // Starts at the header's last row and follows the records down, so a partly filled block
        // is framed only as far as its records go.
        long last = row + 3;
        for (int j = 0; j < m && b * m + j < n; ++j) {
            last = row + 4 + j;
            for (long t = 0; t < width; ++t)
                SetCellText(last, first + t, SheetDegrees(kinds::RowText(page[b * m + j], static_cast<int>(t))));
            Step();
        }
        Frame(row + 2, first, last, first + width - 1);
    }
    // The style covers the page's full height even if the blocks are short. The last possible
    // record row is `row` + m + 3, so the returned row lies one below it and page starts stay
    // evenly spaced.
    BodyStyle(row + 2, col, row + m + 4, col + m_nColumns - 1);
    return row + m + 4;
}

// --- horizontal curves --------------------------------------------------------

const wchar_t* const kHCurveSheetHeads[25] = {
    L"X", L"Y", L"左转角\nα1\nα\nα2", L"右转角\nα1\nα\nα2", L"半径\nR1\nR\nR2",
    L"缓和曲线\n参数\nA1\nA(Af)\nA2", L"缓和曲线\n长度\nL1\nL(Lf)\nL2", L"切线长度\nT1\nT(Tg)\nT2", L"曲线\n长度\nL",
    L"外距", L"校正值", L"第一\n缓和曲线\n起点", L"第一\n缓和曲线\n终点\n或\n第一\n圆曲线\n起点",
    L"第一\n圆曲线\n中点", L"复曲线\n中间\n缓和段\n起点\n或\n第一\n圆曲线\n终点",
    L"复曲线\n中间\n缓和段\n终点\n或\n第二\n圆曲线\n起点", L"第二\n圆曲线\n中点",
    L"第二\n圆曲线\n终点\n或\n第二\n缓和段\n起点", L"第二\n缓和段\n终点", L"直线长度\n(米)", L"交点间距\n(米)",
    L"计算\n方位角\n或\n计算\n方向角", L"桩号", L"增长(米)", L"减短(米)"};

CString HCurveCellText(const CString& text) {
    // A local split: this runs on the export worker.
    CString joined;
    // Tokenize sets `start` to -1 once no part is left, and that ends the loop; the last real part
    // still comes with a valid position. Blanks in a row yield no empty parts, so "A  B" becomes
    // two lines.
    int start = 0;
    for (CString piece = text.Tokenize(L" ", start); start >= 0; piece = text.Tokenize(L" ", start))
        joined += (joined.IsEmpty() ? L"" : L"\n") + piece;
    // Compared after joining, so blanks around "nil" do not matter, while "nil" next to another
    // part stays as text.
    return joined == L"nil" ? CString() : joined;
}

double HCurveSheetWidth(long col) {
    // Column ranges from 1: the first is 2 wide, the second 9, columns 3 to 6 are 11, 7 to 23 are
    // 6 and 24 to 28 are 5. Page writers count the same columns as offsets from 0.
    return col == 1 ? 2 : col == 2 ? 9 : col <= 6 ? 11 : col <= 23 ? 6 : 5;
}

bool ExcelFile::WriteSheetHCurve() {
    NewSheet(L"平曲线");
    for (long col = 1; col <= kHCurveSheetColumns; ++col)
        SetOneRowWidth(col, HCurveSheetWidth(col));
    WritePlainPages(m_input.pqx, m_pqxPage, m_nRowsPerPage, 2, &ExcelFile::WritePageHCurve);
    return true;
}

long ExcelFile::WriteHeaderHCurve(long a, long c) {
    // The merges are made at once but the texts are collected and written at the end, when the
    // whole header grid stands. The header takes ten rows: the group headings on the first, the
    // column headings on the next eight and the column numbers on the last.
    CellArray cells;
    const auto cell = [&](long row1, long col1, long row2, long col2, const wchar_t* text) {
        if (row2 > row1 || col2 > col1) Merge(row1, col1, row2, col2);
        cells.Add(CellWriteExcel{row1, col1, text});
    };
    cell(a, c, a + 8, c, L"交\n点\n号\nJD");
    cell(a, c + 1, a + 8, c + 1, L"交\n点\n桩\n号");
    cell(a, c + 2, a, c + 3, L"交点坐标");
    cell(a, c + 4, a, c + 5, L"转角值");
    cell(a, c + 6, a, c + 12, L"曲线要素值(米)");
    cell(a, c + 13, a, c + 20, L"曲线位置");
    cell(a, c + 21, a, c + 23, L"直线长度及方向");
    cell(a, c + 24, a, c + 26, L"测量断链");
    // The 25 headings fill offsets 2 to 26, the columns under the group headings. Offsets 0, 1 and
    // 27 are the point's name, its stake and the remarks, merged over all nine heading rows
    // because they have no group.
    for (long k = 0; k < 25; ++k)
        cell(a + 1, c + 2 + k, a + 8, c + 2 + k, kHCurveSheetHeads[k]);
    cell(a, c + 27, a + 8, c + 27, L"备注");
    for (long k = 0; k < 28; ++k) {
        CString number;
        number.Format(L"%ld", k + 1);
        cells.Add(CellWriteExcel{a + 9, c + k, number});
    }
    for (INT_PTR i = 0; i < cells.GetSize(); ++i)
        SetCellText(cells[i].row, cells[i].col, cells[i].text);
    return a + 9;
}

// Rows from r: two for the title, ten for the header, then three for each record. The three rows
// are merged in every column to hold values of up to three lines.
long ExcelFile::WritePageHCurve(long r, long c) {
    const long m = m_nRowsPerPage;
    Title(r, c, L"平\r\r曲\r\r线\r\r表");
    WriteHeaderHCurve(r + 2, c);
    const int n = static_cast<int>(m_pqxPage.GetSize());
    for (int i = 0; i < n; ++i) {
        const long band = r + 12 + 3 * i;
        for (long j = 0; j < 28; ++j) {
            Merge(band, c + j, band + 2, c + j);
            SetCellText(band, c + j, HCurveCellText(m_pqxPage[i].GetString(static_cast<int>(j))));
        }
        Step();
    }
    // The footer stays at its place whatever the number of records.
    const long footer = r + 3 * m + 12;
    SetOneLineHigh(footer, 30);
    // The columns are offsets from c, unlike the absolute ones in the header's helper. Offsets
    // that are not named, such as 11 or 13, stay as single empty cells beside their labels.
    const auto cell = [&](long col1, long col2, const wchar_t* text) {
        if (col2 > col1) Merge(footer, c + col1, footer, c + col2);
        SetCellText(footer, c + col1, text);
    };
    cell(0, 3, kSheetInstitute);
    cell(4, 9, L"平\r曲\r线\r表");
    cell(10, 10, L"编制");
    cell(12, 12, L"复核");
    cell(14, 14, L"审核");
    cell(16, 16, L"日期");
    cell(18, 18, L"图号");
    cell(19, 20, L"");
    cell(21, 22, L"");
    cell(23, 27, L"");
    // The body style and the frame include the footer, so the footer's 16 point title font has to
    // come last.
    BodyStyle(r + 2, c, footer, c + 27);
    Frame(r + 2, c, footer, c + 27);
    SetOperRange(footer, c, footer, c + 27);
    SetFontStyle(kSheetTitleFont, 16, kSheetBlack);
    return r + 3 * m + 14;
}

// --- stake and control point coordinates --------------------------------------

bool ExcelFile::WriteSheetStkCoord() {
    // The four blocks repeat with a period of four columns; the wider fourth column is the
    // direction angle. A page takes 4 * 46 = 184 records.
    NewSheet(L"逐桩坐标表");
    for (long col = 1; col <= 16; ++col)
        SetOneRowWidth(col, col % 4 == 0 ? 12 : 10);
    WritePlainPages(m_input.zzzbb, m_zzzbbPage, 4 * m_nRowsPerPage, 3, &ExcelFile::WritePageStkCoord);
    return true;
}

long ExcelFile::WriteHeaderStkCoord(long a, long c) {
    // Offset t of this header has to stay above text t of the record, because WriteBlockPage
    // writes the texts in plain column order. The same holds for the control point header.
    Heading(a, c, a + 1, c, L"桩号");
    Heading(a, c + 1, a, c + 2, L"坐标(米)");
    Heading(a + 1, c + 1, a + 1, c + 1, L"X");
    Heading(a + 1, c + 2, a + 1, c + 2, L"Y");
    Heading(a, c + 3, a + 1, c + 3, L"方向角");
    return a + 1;
}

long ExcelFile::WritePageStkCoord(long r, long c) {
    Title(r, c, L"逐\r\r桩\r\r坐\r\r标\r\r表");
    return WriteBlockPage(m_zzzbbPage, r, c, 4, 4, &ExcelFile::WriteHeaderStkCoord);
}

// Three blocks of six columns make the 18 of the layout, and a page takes 3 * 35 = 105 records.
bool ExcelFile::WriteSheetCtrlPnt() {
    NewSheet(L"道路控制点坐标表");
    for (long col = 1; col <= 18; ++col)
        SetOneRowWidth(col, 9);
    WritePlainPages(m_input.ctrlPtb, m_ctrlPage, 3 * m_nRowsPerPage, 3, &ExcelFile::WritePageCtrlPnt);
    return true;
}

long ExcelFile::WriteHeaderCtrlPnt(long a, long c) {
    Heading(a, c, a + 1, c, L"编号");
    Heading(a, c + 1, a, c + 2, L"测量坐标系");
    Heading(a + 1, c + 1, a + 1, c + 1, L"横向Y");
    Heading(a + 1, c + 2, a + 1, c + 2, L"纵向X");
    Heading(a, c + 3, a, c + 4, L"施工坐标系");
    Heading(a + 1, c + 3, a + 1, c + 3, L"横向B");
    Heading(a + 1, c + 4, a + 1, c + 4, L"纵向A");
    Heading(a, c + 5, a + 1, c + 5, L"设计标高");
    return a + 1;
}

long ExcelFile::WritePageCtrlPnt(long r, long c) {
    Title(r, c, L"控\r\r制\r\r点\r\r坐\r\r标\r\r表");
    return WriteBlockPage(m_ctrlPage, r, c, 3, 6, &ExcelFile::WriteHeaderCtrlPnt);
}

// --- pavement widening ----------------------------------------------------------

bool ExcelFile::WriteSheetWiden() {
    NewSheet(L"路面加宽表");
    for (long col = 1; col <= 10; ++col)
        SetOneRowWidth(col, 18.5);
    WritePlainPages(m_input.roadWiden, m_widenPage, m_nRowsPerPage, 3, &ExcelFile::WritePageWiden);
    return true;
}

// The point's name and stake share a group heading, so they alone use the two rows separately; the
// eight headings after them are merged over both.
long ExcelFile::WriteHeaderWiden(long a, long c) {
    Heading(a, c, a, c + 1, L"交    点");
    Heading(a + 1, c, a + 1, c, L"交点号");
    Heading(a + 1, c + 1, a + 1, c + 1, L"桩号");
    static constexpr const wchar_t* kWidenHeads[] = {L"平曲线半径(m)",  L"加宽宽度(m)",    L"圆曲线长度(m)",
                                                     L"缓和段1长度(m)", L"缓和段2长度(m)", L"总加宽长度(m)",
                                                     L"加宽总面积(㎡)", L"备  注"};
    for (long k = 0; k < 8; ++k)
        Heading(a, c + 2 + k, a + 1, c + 2 + k, kWidenHeads[k]);
    return a + 1;
}

// A record takes two sheet rows of height 9, merged column by column. The heights are set for the
// full page before the records are known, so a short page takes as much paper as a full one.
long ExcelFile::WritePageWiden(long r, long c) {
    const long m = m_nRowsPerPage;
    Title(r, c, L"路\r\r面\r\r加\r\r宽\r\r表");
    WriteHeaderWiden(r + 2, c);
    for (long row = r + 4; row <= r + 2 * m + 5; ++row)
        SetOneLineHigh(row, 9);
    const int e = static_cast<int>(m_widenPage.GetSize());
    double area = 0.0;
    for (int k = 0; k < e; ++k) {
        const long top = r + 4 + 2 * k;
        for (long t = 0; t < 10; ++t) {
            Merge(top, c + t, top + 1, c + t);
            SetCellText(top, c + t, m_widenPage[k].GetColumnText(static_cast<int>(t)));
        }
        // The area is text 8 of the record, converted back to a number. Plain pages share no
        // record, so a page's subtotal counts its own rows and no row is counted on two pages.
        area += kinds::NumberOf(m_widenPage[k].GetColumnText(8));
        Step();
    }
    // The subtotal follows the last record directly and moves up on a short page. Its label takes
    // the first two columns as one cell; the other eight are merged singly to match the record
    // rows, and the sum stands in the area column.
    const long total = r + 4 + 2 * e;
    for (long t = 2; t < 10; ++t)
        Merge(total, c + t, total + 1, c + t);
    Merge(total, c, total + 1, c + 1);
    SetCellText(total, c, L"小   计");
    SetCellText(total, c + 8, SheetSum(area));
    Frame(r + 2, c, r + 2 * e + 5, c + 9);
    BodyStyle(r + 2, c, r + 2 * e + 5, c + 9);
    // Depends on the layout, not on the number of records. For 34 records the subtotal ends at r +
    // 73 and r + 74 is returned.
    return r + 2 * m + 6;
}

// --- interchange curves ----------------------------------------------------------

bool ExcelFile::WriteSheetInterCurve() {
    NewSheet(L"立交曲线表");
    for (long col = 1; col <= 10; ++col)
        SetOneRowWidth(col, 17);
    WritePlainPages(m_input.interCurve, m_interPage, m_nRowsPerPage, 4, &ExcelFile::WritePageInterCurve);
    return true;
}

long ExcelFile::WriteHeaderInterCurve(long a, long c) {
    static constexpr const wchar_t* kInterFirst[] = {L"匝道名称", L"交点编号", L"交点桩号", L"曲线转角", L"半径\n(R)"};
    for (long k = 0; k < 5; ++k)
        Heading(a, c + k, a + 1, c + k, kInterFirst[k]);
    Heading(a, c + 5, a, c + 6, L"切 线 长(T)");
    Heading(a + 1, c + 5, a + 1, c + 5, L"(T1)");
    Heading(a + 1, c + 6, a + 1, c + 6, L"(T2)");
    static constexpr const wchar_t* kInterLast[] = {L"外距(E)", L"曲 线 长\n(Ly/Ls)", L"曲线参数(A)"};
    for (long k = 0; k < 3; ++k)
        Heading(a, c + 7 + k, a + 1, c + 7 + k, kInterLast[k]);
    return a + 2;
}

long ExcelFile::WritePageInterCurve(long r, long c) {
    Title(r, c, L"立\r\r交\r\r曲\r\r线\r\r表");
    WriteHeaderInterCurve(r + 2, c);
    const int e = static_cast<int>(m_interPage.GetSize());
    // The first column is a single cell over the page's records, showing the text of the page's
    // first record. The test keeps an empty page from merging a range that ends above its start.
    if (e > 0) {
        Merge(r + 4, c, r + 3 + e, c);
        SetCellText(r + 4, c, m_interPage[0].GetColumnText(0));
    }
    for (int h = 0; h < e; ++h) {
        const long row = r + 4 + h;
        const INTERCURVE_STRUCT& record = m_interPage[h];
        // Equal tangents on both sides share one cell.
        const bool oneTangent = record.GetColumnText(5).CompareNoCase(record.GetColumnText(6)) == 0;
        // Starts at 1 because column 0 was written above. When the tangents are equal, column 5
        // merges with column 6 and carries the text; column 6 must then be skipped, since its cell
        // is part of the merged one.
        for (int t = 1; t <= 9; ++t) {
            if (t == 6 && oneTangent) continue;
            if (t == 5 && oneTangent) Merge(row, c + 5, row, c + 6);
            SetCellText(row, c + t, record.GetColumnText(t));
        }
        Step();
    }
    Frame(r + 2, c, r + 3 + e, c + 9);
    BodyStyle(r + 2, c, r + 3 + e, c + 9);
    // The last record row of a full page: r + 42 for 39 records. A short page returns the same
    // row.
    return r + m_nRowsPerPage + 3;
}

// --- vertical curves ----------------------------------------------------------------

bool ExcelFile::WriteSheetVCurve() {
    NewSheet(L"竖曲线表");
    Widths({7, 15, 10.5, 13.5, 13.5, 11, 11, 13.5, 13.5, 9, 9, 9, 9, 13.5});
    // The shared pages are needed here because grade, distance and straight length belong to the
    // stretch before a record. A page's first record shows none, so it has to be repeated from the
    // page before.
    WriteSharedPages(m_input.vCurve, m_vcurvePage, m_nRowsPerPage, 4, &ExcelFile::WritePageVCurve);
    return true;
}

long ExcelFile::WriteHeaderVCurve(long a, long c) {
    Heading(a, c, a + 1, c, L"序 号");
    Heading(a, c + 1, a + 1, c + 1, L"桩 号");
    Heading(a, c + 2, a, c + 8, L"竖曲线");
    Heading(a, c + 9, a, c + 10, L"纵 坡（%）");
    Heading(a, c + 11, a + 1, c + 11, L"交点间距\n（m）");
    Heading(a, c + 12, a + 1, c + 12, L"直线段长\n（m）");
    Heading(a, c + 13, a + 1, c + 13, L"备注");
    static constexpr const wchar_t* kVCurveHeads[] = {L"标高（m）", L"凸曲线半径R（m）", L"凹曲线半径R（m）",
                                                      L"切线长T（m）", L"外距E（m）", L"起点桩号",
                                                      L"终点桩号", L"＋", L"－"};
    // Nine headings under two groups: the first seven belong to the vertical curve, the last two
    // are the rising and falling grades.
    for (long k = 0; k < 9; ++k)
        Heading(a + 1, c + 2 + k, a + 1, c + 2 + k, kVCurveHeads[k]);
    return a + 2;
}

long ExcelFile::WritePageVCurve(long r, long c) {
    const long m = m_nRowsPerPage;
    Title(r, c, L"竖\r\r曲\r\r线\r\r表");
    WriteHeaderVCurve(r + 2, c);
    for (long row = r + 5; row <= r + 2 * m + 3; ++row)
        SetOneLineHigh(row, 9);
    const int e = static_cast<int>(m_vcurvePage.GetSize());
    // The remarks column is a single empty cell beside the records, so the loops below leave
    // column 13 alone.
    if (e > 0) Merge(r + 4, c + 13, r + 3 + 2 * e, c + 13);
    for (int i = 0; i < e; ++i) {
        const long top = r + 4 + 2 * i;
        for (long t = 0; t <= 8; ++t) {
            Merge(top, c + t, top + 1, c + t);
            SetCellText(top, c + t, m_vcurvePage[i].GetColumnText(static_cast<int>(t)));
        }
        // A record's grade, distance and straight length are those of the
        // stretch arriving at its point: between it and the record before,
        // half a record higher; the page's first record brings none (the
        // page before shows its stretch).
        if (i > 0) {
            // For the second record `top` is r + 6, so its stretch takes rows r + 5 and r + 6: the
            // lower row of the first record and the upper row of its own. That is why a record
            // needs two sheet rows.
            for (long t = 9; t <= 12; ++t) {
                Merge(top - 1, c + t, top, c + t);
                SetCellText(top - 1, c + t, m_vcurvePage[i].GetColumnText(static_cast<int>(t)));
            }
        }
        Step();
    }
    Frame(r + 2, c, r + 3 + 2 * e, c + 13);
    BodyStyle(r + 2, c, r + 3 + 2 * e, c + 13);
    return r + 2 * m + 3;
}

// --- total mileage and broken-chain stakes -------------------------------------------

bool ExcelFile::WriteSheetBCStake() {
    NewSheet(L"总里程及断链桩号表");
    // One width for each of the nine columns, in sheet order.
    Widths({25.63, 16, 16, 16, 16, 16, 20.13, 19.25, 16});
    WritePlainPages(m_input.bcStake, m_bcPage, m_nRowsPerPage, 4, &ExcelFile::WritePageBCStake);
    return true;
}

long ExcelFile::WriteHeaderBCStake(long a, long c) {
    static constexpr const wchar_t* kBCFirst[] = {L"总 里 程（公里号）", L"测量桩号", L"断链桩号"};
    for (long k = 0; k < 3; ++k)
        Heading(a, c + k, a + 1, c + k, kBCFirst[k]);
    Heading(a, c + 3, a, c + 4, L"断链");
    Heading(a + 1, c + 3, a + 1, c + 3, L"增长（米）");
    Heading(a + 1, c + 4, a + 1, c + 4, L"减短（米）");
    Heading(a, c + 5, a, c + 6, L"断链累积");
    Heading(a + 1, c + 5, a + 1, c + 5, L"长链（米）");
    Heading(a + 1, c + 6, a + 1, c + 6, L"短链（米）");
    Heading(a, c + 7, a + 1, c + 7, L"换算连续里程");
    Heading(a, c + 8, a + 1, c + 8, L"备注");
    return a + 2;
}

long ExcelFile::WritePageBCStake(long r, long c) {
    const long m = m_nRowsPerPage;
    Title(r, c, L"总\r\r里\r\r程\r\r及\r\r断\r\r链\r\r桩\r\r号\r\r表");
    WriteHeaderBCStake(r + 2, c);
    for (long row = r + 5; row <= r + 2 * m + 3; ++row)
        SetOneLineHigh(row, 9);
    // Records take two rows each from r + 4, and no values lie between them, so plain pages are
    // enough. The last row of a full page is r + 2 * 35 + 3 = r + 73, which is what the page
    // returns for a short one too.
    const int e = static_cast<int>(m_bcPage.GetSize());
    for (int g = 0; g < e; ++g) {
        const long top = r + 4 + 2 * g;
        for (long t = 0; t <= 8; ++t) {
            Merge(top, c + t, top + 1, c + t);
            SetCellText(top, c + t, m_bcPage[g].GetColumnText(static_cast<int>(t)));
        }
        Step();
    }
    Frame(r + 2, c, r + 2 * e + 3, c + 8);
    BodyStyle(r + 2, c, r + 2 * e + 3, c + 8);
    return r + 2 * m + 3;
}

// --- land use --------------------------------------------------------------------

bool ExcelFile::WriteSheetLandStk() {
    NewSheet(L"占地面积表");
    for (long col = 1; col <= 16; ++col)
        SetOneRowWidth(col, 10.5);
    const int records = static_cast<int>(m_input.zdmjb.GetSize());
    // The four blocks overlap by one record at their three joints, so a full page holds 4 * 35 - 3
    // = 137 records: 35 in the first block and 34 new ones in each of the other three.
    const int perPage = 4 * m_nRowsPerPage - 3;
    m_nPageCount = TablePub::CalcTblCount(records, perPage, true);
    long row = 1;
    for (m_nCurPage = 1; m_nCurPage <= m_nPageCount; ++m_nCurPage) {
        int first = 0;
        int last = 0;
        if (!TablePub::GetStartEndItem(records, perPage, m_nCurPage - 1, first, last, true)) break;
        m_landPage.RemoveAll();
        for (int i = first; i <= last; ++i)
            m_landPage.Add(m_input.zdmjb[i]);
        StartPrintedPage(row);
        // The paging is the one of WriteSharedPages, written out here because the page writer also
        // needs to know whether this is the last page: only that page carries the table's total.
        const long end = WritePageLandStk(row, 1, m_nCurPage == m_nPageCount);
        m_landPage.RemoveAll();
        row = end + 3;
    }
    return true;
}

long ExcelFile::WriteHeaderLandStk(long a, long c) {
    Heading(a, c, a + 1, c, L"桩号");
    Heading(a, c + 1, a, c + 2, L"占地宽度(米)");
    Heading(a + 1, c + 1, a + 1, c + 1, L"左");
    Heading(a + 1, c + 2, a + 1, c + 2, L"右");
    Heading(a, c + 3, a + 1, c + 3, L"占地面积\n(平方米)");
    return a + 1;
}

long ExcelFile::WritePageLandStk(long r, long c, bool lastPage) {
    const int m = m_nRowsPerPage;
    Title(r, c, L"占\r\r地\r\r面\r\r积\r\r表");
    WriteHeaderLandStk(r + 2, c);
    for (long row = r + 4; row <= r + 2 * m + 2; ++row)
        SetOneLineHigh(row, 9);
    const int s = static_cast<int>(m_landPage.GetSize());
    // Block w holds the page's records (m - 1)w to (m - 1)w + m - 1.
    const auto blockRecords = [&](int w) { return std::min(m, s - (m - 1) * w); };
    long areaEnd = r + 3;
    // A further block opens only if it holds at least one record besides the shared one. With m =
    // 35, 35 records give 34 < 34 and one block; with 36 the second block holds records 34 and 35,
    // a single stretch.
    for (int w = 0; w < 4 && (w == 0 || (m - 1) * w < s - 1); ++w) {
        const long p = c + 4 * w;
        if (w > 0) {
            SetOperRange(r + 2, c, r + 4, c + 3);
            Copy(r + 2, p);
        }
        const int count = blockRecords(w);
        long lastRow = r + 4;
        for (int j = 0; j < count; ++j) {
            const ZDMJB_STRUCT& record = m_landPage[(m - 1) * w + j];
            lastRow = r + 4 + 2 * j;
            for (long t = 0; t < 3; ++t) {
                Merge(lastRow, p + t, lastRow + 1, p + t);
                SetCellText(lastRow, p + t, record.GetColumnText(static_cast<int>(t)));
            }
            Step();
        }
        // The last record ends at lastRow + 1. The frame goes one row further for the subtotal,
        // and two further on the last page for the total.
        Frame(r + 2, p, lastRow + (lastPage ? 3 : 2), p + 3);
    }
    // The areas between the stakes; the block's last record (and the
    // page's) one row lower.
    for (int w = 0; w < 4 && (w == 0 || (m - 1) * w < s - 1); ++w) {
        const long p = c + 4 * w;
        const int count = blockRecords(w);
        for (int j = 1; j < count; ++j) {
            const int index = (m - 1) * w + j;
            // An area normally takes the lower row of the record before and the upper row of its
            // own: r + 5 and r + 6 for j = 1. The block's last area is moved one row down, level
            // with its own record, so the column ends with the stake column. Starting j at 1 keeps
            // the stretch that led to the shared record from being shown in both blocks.
            const bool lowered = j == count - 1 || index == s - 1;
            const long top = r + 3 + 2 * j + (lowered ? 1 : 0);
            Merge(top, p + 3, top + 1, p + 3);
            SetCellText(top, p + 3, m_landPage[index].GetColumnText(3));
            // The largest end over the blocks, so that the sums stand below the longest of them
            // although they are written in the first block's columns.
            areaEnd = std::max(areaEnd, top + 1);
        }
    }
    // The page's subtotal covers the records it shows after its shared
    // first one, the total the whole buffer, so the pages add up to it.
    ZDMJB_STRUCT sum;
    CRDLandStkTblEnt::SumShownAreas(m_landPage, 0, s - 1, 3, sum);
    SetCellText(areaEnd + 1, c, L"小计");
    SetCellText(areaEnd + 1, c + 3, SheetSum(kinds::NumberOf(sum.m_text[3])));
    if (lastPage) {
        ZDMJB_STRUCT total;
        CRDLandStkTblEnt::SumShownAreas(m_input.zdmjb, 0, static_cast<int>(m_input.zdmjb.GetSize()) - 1, 3,
                                        total);
        SetCellText(areaEnd + 2, c, L"合计");
        SetCellText(areaEnd + 2, c + 3, SheetSum(kinds::NumberOf(total.m_text[3])));
    }
    BodyStyle(r + 2, c, r + 2 * s + 6, c + 3);
    // Leaves the subtotal and total rows free on a full page: its last record ends at r + 73, the
    // sums may follow at r + 74 and r + 75, and r + 76 is returned.
    return r + 2 * m + 6;
}

// --- slope areas and slope-protection works -------------------------------------------

bool ExcelFile::WriteSheetSlopeArea() {
    NewSheet(L"边坡面积表");
    const int m = m_nRowsPerPage;
    // Both sides start again at row 1 and stand next to each other: the left in columns 1 to 8,
    // the right in 10 to 17, with column 9 as the gap. A side without more pages leaves its half
    // of the printed page empty.
    for (const bool left : {true, false}) {
        const SlopeAreaArray& buffer = left ? m_input.slopeAreaLeft : m_input.slopeAreaRight;
        const int records = static_cast<int>(buffer.GetSize());
        // Consecutive pages share a stake, so that the stretch where two
        // pages meet stands on the later one and the pages add up to the
        // side's total.
        const int pages = TablePub::CalcTblCount(records, m, true);
        long row = 1;
        for (int k = 1; k <= pages; ++k) {
            int first = 0;
            int last = 0;
            if (!TablePub::GetStartEndItem(records, m, k - 1, first, last, true)) break;
            m_slopeAreaPage.RemoveAll();
            for (int i = first; i <= last; ++i)
                m_slopeAreaPage.Add(buffer[i]);
            // A side's page k beside the other's page k, full pages being
            // as tall on either side.
            StartPrintedPage(row);
            row = WritePageSlopeArea(row, left ? 1 : 10, left, k, k == pages) + 3;
            m_slopeAreaPage.RemoveAll();
        }
    }
    return true;
}

long ExcelFile::WriteHeaderSlopeArea(long a, long d) {
    Heading(a, d, a + 1, d, L"桩号");
    Heading(a, d + 1, a + 1, d + 1, L"距离(m)");
    Heading(a, d + 2, a, d + 3, L"断面坡长(m)");
    Heading(a + 1, d + 2, a + 1, d + 2, L"填方");
    Heading(a + 1, d + 3, a + 1, d + 3, L"挖方");
    Heading(a, d + 4, a, d + 5, L"平均断面坡长(m)");
    Heading(a + 1, d + 4, a + 1, d + 4, L"填方");
    Heading(a + 1, d + 5, a + 1, d + 5, L"挖方");
    Heading(a, d + 6, a + 1, d + 6, L"填方(m^2)");
    Heading(a, d + 7, a + 1, d + 7, L"挖方(m^2)");
    return a + 1;
}

// The title begins at s + 2, leaving two empty rows above it, and the records start at s + 6. The
// page number in the title is the side's own, so left and right both count from 1.
long ExcelFile::WritePageSlopeArea(long s, long d, bool left, int page, bool lastPage) {
    const long m = m_nRowsPerPage;
    CString title;
    title.Format(left ? L"左侧边坡工程量统计表%d" : L"右侧边坡工程量统计表%d", page);
    Heading(s + 2, d, s + 3, d + 7, title);
    WriteHeaderSlopeArea(s + 4, d);
    for (long row = s + 6; row <= s + 2 * m + 4; ++row)
        SetOneLineHigh(row, 9);
    const int n = static_cast<int>(m_slopeAreaPage.GetSize());
    for (int i = 0; i < n; ++i) {
        const SLOPEAREA_STRUCT& record = m_slopeAreaPage[i];
        const long top = s + 6 + 2 * i;
        // These texts belong to the stake itself and stand level with it. The texts 1, 4, 5, 6 and
        // 7 belong to the stretch from the record before, so they stand one row higher and are
        // missing at the page's first record.
        for (const int t : {0, 2, 3}) {
            const long col = d + (t == 0 ? 0 : t);
            Merge(top, col, top + 1, col);
            SetCellText(top, col, record.m_text[t]);
        }
        if (i >= 1) {
            for (const int t : {1, 4, 5, 6, 7}) {
                Merge(top - 1, d + t, top, d + t);
                SetCellText(top - 1, d + t, record.m_text[t]);
            }
        }
        Step();
    }
    // The last record ends at s + 2n + 5, so the subtotal follows without a gap. It covers the
    // intervals of this page, while the total below is computed afresh from the side's whole
    // buffer and not from the pages' rounded sums.
    const long total = s + 2 * n + 6;
    SetCellText(total, d, L"小计");
    Merge(total, d + 1, total, d + 5);
    SLOPEAREA_STRUCT sum;
    CSlopeAreaTblEnt::SumIntervals(m_slopeAreaPage, 0, n - 1, 3, sum);
    SetCellText(total, d + 6, sum.m_text[6]);
    SetCellText(total, d + 7, sum.m_text[7]);
    long last = total;
    if (lastPage) {
        const SlopeAreaArray& buffer = left ? m_input.slopeAreaLeft : m_input.slopeAreaRight;
        SLOPEAREA_STRUCT whole;
        CSlopeAreaTblEnt::SumIntervals(buffer, 0, static_cast<int>(buffer.GetSize()) - 1, 3, whole);
        last = total + 1;
        SetCellText(last, d, L"总计");
        Merge(last, d + 1, last, d + 5);
        SetCellText(last, d + 6, whole.m_text[6]);
        SetCellText(last, d + 7, whole.m_text[7]);
    }
    SetOperRange(s + 2, d, last, d + 7);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    Frame(s + 2, d, last, d + 7);
    // The real last row, not a fixed height: with 33 records and no total it is s + 72. Pages
    // before a side's last are full and equally tall, which keeps the two sides level.
    return last;
}

bool ExcelFile::WriteSheetSlopeWorks() {
    NewSheet(L"护坡工程量表");
    for (long col = 1; col <= 11; ++col)
        SetOneRowWidth(col, 16);
    const int m = m_nRowsPerPage;
    // Declared outside the loop over the sides, in contrast to the slope areas: both sides use the
    // same columns, so the right side's pages continue below the left side's.
    long row = 1;
    for (const bool left : {true, false}) {
        const SlopeWorksArray& buffer = left ? m_input.slopeWorksLeft : m_input.slopeWorksRight;
        const int records = static_cast<int>(buffer.GetSize());
        const int pages = TablePub::CalcTblCount(records, m, true);
        for (int k = 1; k <= pages; ++k) {
            int first = 0;
            int last = 0;
            if (!TablePub::GetStartEndItem(records, m, k - 1, first, last, true)) break;
            m_slopeWorksPage.RemoveAll();
            for (int i = first; i <= last; ++i)
                m_slopeWorksPage.Add(buffer[i]);
            StartPrintedPage(row);
            row = WritePageSlopeWorks(row, 1, left, k, k == pages) + 4;
            m_slopeWorksPage.RemoveAll();
        }
    }
    return true;
}

long ExcelFile::WriteHeaderSlopeWorks(long a, long b) {
    Heading(a, b, a, b, L"桩号");
    Heading(a, b + 1, a, b + 1, L"护坡长度\n(m)");
    // The column headings are the material names of the input. They fill the sheet from b + 2 and
    // the remarks stand at b + 10, so there is room for eight names.
    for (long k = 0; k < CMaterialName::kNames; ++k)
        SetCellText(a, b + 2 + k, m_input.materialName.m_name[k]);
    Heading(a, b + 10, a, b + 10, L"备注");
    return a;
}

long ExcelFile::WritePageSlopeWorks(long s, long b, bool left, int page, bool lastPage) {
    const long m = m_nRowsPerPage;
    CString title;
    title.Format(left ? L"左侧护坡工程量统计表%d" : L"右侧护坡工程量统计表%d", page);
    Heading(s + 1, b, s + 2, b + 10, title);
    WriteHeaderSlopeWorks(s + 3, b);
    for (long row = s + 4; row <= s + 2 * m + 2; ++row)
        SetOneLineHigh(row, 9);
    const int n = static_cast<int>(m_slopeWorksPage.GetSize());
    for (int i = 0; i < n; ++i) {
        const SLOPEWORKS_STRUCT& record = m_slopeWorksPage[i];
        const long top = s + 4 + 2 * i;
        Merge(top, b, top + 1, b);
        SetCellText(top, b, record.m_text[0]);
        if (i >= 1) {
            for (long t = 1; t <= 10; ++t) {
                Merge(top - 1, b + t, top, b + t);
                // The remarks column gets its merged cells like the others but no text.
                if (t <= 9) SetCellText(top - 1, b + t, record.m_text[t]);
            }
        }
        Step();
    }
    // Sums of the records after the first (the stretches the page shows).
    const auto sums = [&](const SlopeWorksArray& rows, long row) {
        // Used for the page and for the whole side alike. Record 0 is skipped since it has no
        // stretch before it on the page. For pages of records 0 to 32 and 32 to 64 the sums cover
        // 1 to 32 and 33 to 64, together the 1 to 64 of the total, so the shared record is counted
        // once.
        for (int t = 1; t <= 9; ++t) {
            double total = 0.0;
            for (INT_PTR i = 1; i < rows.GetSize(); ++i)
                total += kinds::NumberOf(rows[i].m_text[t]);
            SetCellText(row, b + t, SheetSum(total));
        }
    };
    const long total = s + 2 * n + 4;
    SetCellText(total, b, L"小计");
    sums(m_slopeWorksPage, total);
    long last = total;
    if (lastPage) {
        last = total + 1;
        SetCellText(last, b, L"总计");
        sums(left ? m_input.slopeWorksLeft : m_input.slopeWorksRight, last);
    }
    SetOperRange(s + 1, b, last, b + 10);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    Frame(s + 1, b, last, b + 10);
    return last;
}

// --- earthwork calculation ------------------------------------------------------------

CString ExcelFile::GetEwkTitle() const {
    // The count type chooses the part of the road the table is for; 0 and any unlisted number give
    // the general earthwork title.
    switch (m_input.ewkCountType) {
    case 1:
        return L"快\r\r车\r\r道\r\r统\r\r计\r\r表";
    case 2:
        return L"慢\r\r车\r\r道\r\r统\r\r计\r\r表";
    case 3:
        return L"绿\r\r化\r\r带\r\r统\r\r计\r\r表";
    case 4:
        return L"人\r\r行\r\r道\r\r统\r\r计\r\r表";
    case 5:
        return L"路\r\r肩\r\r统\r\r计\r\r表";
    case 6:
        return L"边\r\r坡\r\r统\r\r计\r\r表";
    case 7:
        return L"清\r\r表\r\r统\r\r计\r\r表";
    default:
        return L"土\r\r方\r\r计\r\r算\r\r表";
    }
}

bool ExcelFile::WriteSheetEwk() {
    NewSheet(L"土方计算表");
    for (long col = 1; col <= 10; ++col)
        SetOneRowWidth(col, 17);
    const int m = m_nRowsPerPage;
    // Two short of two full blocks, because WritePageEwk adds two entries of its own: the first
    // block's last record repeated at the head of the second, and the next page's first record (or
    // a blank one) at the end.
    const int full = 2 * m - 2;
    const int records = static_cast<int>(m_input.tfjsb.GetSize());
    long row = 1;
    m_nCurPage = 0;
    // Hands a page over through members: the last-page mark and the record that follows. `next` is
    // an index into the input; -1 or an index past the end means there is none. The row, the page
    // number and the page array carry over between calls, so the pages have to be written in
    // order.
    const auto writePage = [&](bool lastPage, int next) {
        m_bLastPage = lastPage;
        m_bHasNextTfjsb = next >= 0 && next < records;
        m_nextTfjsb = m_bHasNextTfjsb ? m_input.tfjsb[next] : TFJSB_STRUCT();
        ++m_nCurPage;
        StartPrintedPage(row);
        row = WritePageEwk(row, 1) + 1;
        m_tfjsbPage.RemoveAll();
    };
    if (!m_input.isKm) {
        for (int first = 0; first < records; first += full) {
            for (int i = first; i < records && i < first + full; ++i)
                m_tfjsbPage.Add(m_input.tfjsb[i]);
            // Pages do not overlap in this array. The record after the page is passed along
            // instead, so the stretch across the page break can be shown on this page.
            writePage(first + full >= records, first + full);
        }
        m_nPageCount = m_nCurPage;
        return true;
    }
    // Per kilometre: a kilometre's end fills its block with blank records;
    // a full page's last record opens the next; a blank record ends the
    // buffer.
    for (int i = 0; i < records; ++i) {
        m_tfjsbPage.Add(m_input.tfjsb[i]);
        if (i + 1 == records) m_tfjsbPage.Add(TFJSB_STRUCT());
        else if (m_input.tfjsb[i].m_kmFlag == 1 && m_tfjsbPage.GetSize() > 1) {
            // A kilometre that ends in the first block is filled up to m entries, one that ends in
            // the second up to the full page, so the next kilometre begins a block. With m = 35,
            // an end at entry 20 adds 15 blanks and an end at entry 50 adds 18. A flag on a page's
            // only entry is passed over.
            const INT_PTR target = m_tfjsbPage.GetSize() <= m ? m : full;
            while (m_tfjsbPage.GetSize() < target)
                m_tfjsbPage.Add(TFJSB_STRUCT());
        }
        if (i + 1 < records && m_tfjsbPage.GetSize() >= full) {
            // Copied before the page is written, because writing changes the page array and then
            // empties it.
            const TFJSB_STRUCT carried = m_tfjsbPage[m_tfjsbPage.GetSize() - 1];
            writePage(false, -1);
            m_tfjsbPage.Add(carried);
        }
    }
    // The loop never writes the page that contains the input's last record, so the page marked as
    // last is written here.
    if (m_tfjsbPage.GetSize() > 0) writePage(true, -1);
    m_nPageCount = m_nCurPage;
    return true;
}

long ExcelFile::WritePageEwk(long r, long c) {
    const int m = m_nRowsPerPage;
    const bool km = m_input.isKm;
    // The clearing headings need both the clearing count type and its separate switch; otherwise
    // the same columns are headed as fill and cut areas and volumes.
    const bool clearing = m_input.ewkCountType == 7 && m_input.isQB;
    const wchar_t* const heads[] = {L"桩号", clearing ? L"填方段清表面积(平方米)" : L"填方面积(平方米)",
                                    clearing ? L"挖方段清表面积(平方米)" : L"挖方面积(平方米)",
                                    clearing ? L"填方段清表量(立方米)" : L"填方量(立方米)",
                                    clearing ? L"挖方段清表量(立方米)" : L"挖方量(立方米)"};
    for (long k = 0; k < 5; ++k)
        SetCellText(r + 2, c + k, heads[k]);
    for (long row = r + 3; row <= r + 2 * m + (km ? 4 : 2); ++row)
        SetOneLineHigh(row, 9);
    // A reference to the member: the entries added below change the page but not the input, and
    // the sheet writer empties the page afterwards.
    TFJSBArray& page = m_tfjsbPage;
    if (page.GetSize() > m + 1) {
        if (km) {
            // Goes back over the blanks that fill up a kilometre, so the second block opens with
            // the last real stake. If a kilometre ends at entry 19 of 35, the copy at index 35 is
            // entry 19, not a blank.
            int source = m - 1;
            while (source > 0 && CString(page[source].m_text[0]).Trim().IsEmpty())
                --source;
            // Copied out first, since InsertAt moves the array's elements while the new one is put
            // in.
            const TFJSB_STRUCT repeated = page[source];
            page.InsertAt(m, repeated);
            page.Add(TFJSB_STRUCT());
        } else {
            // For a full page of 70 records and m = 36, record 35 closes the first block and its
            // copy opens the second. With the following record added below, the page has 72
            // entries, two blocks of 36.
            const TFJSB_STRUCT repeated = page[m - 1];
            page.InsertAt(m, repeated);
        }
    }
    if (!km && m_bHasNextTfjsb) page.Add(m_nextTfjsb);
    const int n = static_cast<int>(page.GetSize());
    // The title over the blocks the page holds.
    Title(r, c, GetEwkTitle(), n > m ? 10 : 5);
    const auto blank = [&](int index) { return index >= n || CString(page[index].m_text[0]).Trim().IsEmpty(); };
    long totalRow = 0;
    long totalCol = 0;
    // Stakes, block by block.
    for (int k = 0; k < 2 && k * m < n; ++k) {
        const long c0 = c + 5 * k;
        if (k == 1) {
            // The second block copies the heading row of the first, so the heading texts must
            // already stand when this loop runs.
            SetOperRange(r + 2, c, r + 2, c + 4);
            Copy(r + 2, c0);
        }
        int kmEnd = -1;
        int lastIndex = k * m;
        for (int j = 0; j < m && k * m + j < n; ++j) {
            lastIndex = k * m + j;
            const long top = r + 3 + 2 * j;
            for (long t = 0; t < 3; ++t) {
                Merge(top, c0 + t, top + 1, c0 + t);
                SetCellText(top, c0 + t, page[lastIndex].m_text[t]);
            }
            if (km && page[lastIndex].m_kmFlag == 1) kmEnd = lastIndex;
            Step();
        }
        // The upper row of the block's last record. The subtotal and total rows are placed
        // relative to it, so they move up with a short block.
        long L = r + 3 + 2 * (lastIndex - k * m);
        if (km) {
            BodyStyle(r + 2, c0, L + 3, c0 + 4);
            Frame(r + 2, c0, L + 3, c0 + 4);
            Merge(L + 2, c0, L + 3, c0 + 2);
            Merge(L + 2, c0 + 3, L + 3, c0 + 3);
            Merge(L + 2, c0 + 4, L + 3, c0 + 4);
            SetCellText(L + 2, c0, L"本\r公\r里\r小\r计");
            // A flag on a block's first entry is the stake repeated from the kilometre before,
            // whose subtotal has been shown already. The numbers are therefore written only for an
            // end found further down; otherwise the subtotal row keeps its label with empty cells.
            if (kmEnd > 0 && kmEnd % m != 0) {
                SetCellText(L + 2, c0 + 3, page[kmEnd].m_text[6]);
                SetCellText(L + 2, c0 + 4, page[kmEnd].m_text[7]);
            }
        }
        Frame(r + 2, c0, L + 1, c0 + 4);
        if (lastIndex == n - 1) {
            if (km && kmEnd >= 0) {
                // The entries after a kilometre's end are blanks. Putting the end record in the
                // last place lets the total below read its texts from page[n - 1] in both page
                // forms, and moving L by two sets the total under the kilometre subtotal.
                page[n - 1] = page[kmEnd];
                L += 2;
            }
            // The section total on the page that holds the buffer's last
            // record (by index: stake texts repeat across broken chains).
            if (m_bLastPage) {
                Frame(r + 2, c0, L + 4, c0 + 4);
                Merge(L + 2, c0, L + 4, c0 + 2);
                Merge(L + 2, c0 + 3, L + 4, c0 + 3);
                Merge(L + 2, c0 + 4, L + 4, c0 + 4);
                SetCellText(L + 2, c0, L"本\r段\r合\r计");
                // The total is taken from texts 3 and 4 of the last record and not added up here.
                // The volume loop below stops before that record, so these texts never show up as
                // the volume of a stretch.
                SetCellText(L + 2, c0 + 3, page[n - 1].m_text[3]);
                SetCellText(L + 2, c0 + 4, page[n - 1].m_text[4]);
                totalRow = L + 2;
                totalCol = c0;
            }
            break;
        }
    }
    // Volumes between the stakes, half a record lower.
    for (int index = 0; index + 1 < n; ++index) {
        const int k = index / m;
        const int j = index % m;
        if (k > 1) break;
        // Here a record's texts 3 and 4 belong to the stretch after it, so they take its lower row
        // and the upper row of the next. The first block's last entry is left out because its next
        // stake stands in the other block: there its copy at index m shows the volume.
        if (index != m - 1) {
            const long c0 = c + 5 * k;
            const long top = r + 4 + 2 * j;
            // With the option there is no volume towards a blank entry, nor in front of the page's
            // last one. The cells are still merged so the grid stays even.
            const bool empty = km && (blank(index + 1) || index == n - 2);
            Merge(top, c0 + 3, top + 1, c0 + 3);
            Merge(top, c0 + 4, top + 1, c0 + 4);
            if (!empty) {
                SetCellText(top, c0 + 3, page[index].m_text[3]);
                SetCellText(top, c0 + 4, page[index].m_text[4]);
            }
        }
        Step();
    }
    // Covers both blocks, so the total's 18 point font has to follow it. totalRow is still 0 on
    // pages that show no total.
    BodyStyle(r + 2, c, r + 2 + 2 * m, c + 9);
    if (totalRow > 0) {
        SetOperRange(totalRow, totalCol, totalRow, totalCol + 4);
        SetFontStyle(kSheetTitleFont, 18, kSheetBlack);
    }
    // Both forms give the same height: 2 * 36 + 5 without the option and 2 * 35 + 5 + 2 with it
    // are 77 rows.
    return r + 2 * m + 5 + (km ? 2 : 0);
}

// --- subgrade earthwork ------------------------------------------------------------------

bool ExcelFile::WriteSheetSubgradeEwk() {
    NewSheet(L"路基土石方计算表");
    for (long col = 1; col <= 34; ++col)
        SetOneRowWidth(col, col == 1 || col == 27 ? 10 : col == 34 ? 8 : 4);
    const int m = m_nRowsPerPage;
    const int records = static_cast<int>(m_input.subgradeEwk.GetSize());
    long row = 1;
    m_nCurPage = 0;
    for (int first = 0; first < records;) {
        // Grows the page until it has m records, the input ends, or its newest record ends a
        // kilometre. The test last > first keeps a page that opens with a kilometre's end from
        // stopping on it at once. Without such ends the pages hold 0 to 26, 26 to 52 and so on.
        int last = first;
        while (last + 1 < records && last - first + 1 < m &&
               !(m_input.isKm && last > first && m_input.subgradeEwk[last].m_kmFlag == 1))
            ++last;
        m_subEwkPage.RemoveAll();
        for (int i = first; i <= last; ++i)
            m_subEwkPage.Add(m_input.subgradeEwk[i]);
        // Read before the page number goes up, so text 0 belongs to the first page. The texts
        // match by position alone, which means the page breaks made here must agree with the ones
        // the texts were written for. A page beyond the list gets an empty text.
        m_strPageRemark = m_nCurPage < m_input.subgradeEwkRemarks.GetSize()
                              ? m_input.subgradeEwkRemarks[m_nCurPage]
                              : CString();
        ++m_nCurPage;
        StartPrintedPage(row);
        row = WritePageSubgradeEwk(row, 1) + (m_input.isKm ? 2 : 3);
        m_subEwkPage.RemoveAll();
        // Without this the last record would open a page of its own again and again. When records
        // remain, the page has grown by at least one, so `first` moves on every time.
        if (last + 1 >= records) break;
        first = last; // the page's last record opens the next
    }
    m_nPageCount = m_nCurPage;
    return true;
}

long ExcelFile::WriteHeaderSubgradeEwk(long a, long c) {
    Heading(a, c, a + 3, c, L"桩\n号");
    Heading(a, c + 1, a + 2, c + 2, L"横断面积\n(平方米)");
    Heading(a + 3, c + 1, a + 3, c + 1, L"挖");
    Heading(a + 3, c + 2, a + 3, c + 2, L"填");
    Heading(a, c + 3, a + 3, c + 3, L"距\n离\n(米)");
    Heading(a, c + 4, a, c + 16, L"挖方分类及数量(立方米，天然方)");
    Heading(a + 1, c + 4, a + 3, c + 4, L"总\n数\n量");
    Heading(a + 1, c + 5, a + 1, c + 10, L"土");
    Heading(a + 1, c + 11, a + 1, c + 16, L"石");
    static constexpr const wchar_t* kSubEwkClasses[] = {L"Ⅰ", L"Ⅱ", L"Ⅲ", L"Ⅳ", L"Ⅴ", L"Ⅵ"};
    // Each soil class takes a pair of columns, its percentage and its quantity, so the six classes
    // fill offsets 5 to 16.
    for (long k = 0; k < 6; ++k) {
        Heading(a + 2, c + 5 + 2 * k, a + 2, c + 6 + 2 * k, kSubEwkClasses[k]);
        SetCellText(a + 3, c + 5 + 2 * k, L"%");
        SetCellText(a + 3, c + 6 + 2 * k, L"数量");
    }
    for (long k = 0; k < 4; ++k) {
        SetCellText(a + 3, c + 18 + 2 * k, L"土");
        SetCellText(a + 3, c + 19 + 2 * k, L"石");
    }
    // Each side in its own measure: the cut natural, the fill compacted,
    // the in-place use on both (the fill it makes, the cut it takes).
    Heading(a, c + 17, a + 1, c + 19, L"填方数量\n(立方米，压实方)");
    Heading(a + 2, c + 17, a + 3, c + 17, L"总数量");
    Heading(a + 2, c + 18, a + 2, c + 19, L"本桩利用");
    Heading(a, c + 20, a + 1, c + 26, L"利用方数量(立方米)及运距(米)");
    Heading(a + 2, c + 20, a + 2, c + 21, L"本桩利用(天然方)");
    Heading(a + 2, c + 22, a + 2, c + 23, L"填缺(压实方)");
    Heading(a + 2, c + 24, a + 2, c + 25, L"挖余(天然方)");
    Heading(a + 2, c + 26, a + 3, c + 26, L"远运利用\n纵向调配利用");
    Heading(a, c + 27, a + 2, c + 28, L"借方数量\n(立方米，天然方)\n及运距(米)");
    Heading(a, c + 29, a + 2, c + 30, L"弃方数量\n(立方米，天然方)\n及运距(米)");
    Heading(a, c + 31, a + 2, c + 32, L"总运量\n(立方米公里)");
    for (long k = 0; k < 3; ++k) {
        SetCellText(a + 3, c + 27 + 2 * k, L"土");
        SetCellText(a + 3, c + 28 + 2 * k, L"石");
    }
    Heading(a, c + 33, a + 3, c + 33, L"备注");
    ColumnNumbers(a + 4, c, 34);
    return a + 4;
}

long ExcelFile::WritePageSubgradeEwk(long r, long c) {
    const long m = m_nRowsPerPage;
    Title(r, c, L"路\r\r基\r\r土\r\r石\r\r方\r\r计\r\r算\r\r表");
    // The road name has a row of its own between title and header. It lies above the range styled
    // at the end, so its 14 point font is kept.
    Merge(r + 2, c, r + 2, c + 33);
    SetFontStyle(kSheetTitleFont, 14, kSheetBlack);
    SetCellText(r + 2, c, L"道路名称:" + m_input.roadName);
    WriteHeaderSubgradeEwk(r + 3, c);
    for (long row = r + 8; row <= r + 6 + 2 * m; ++row)
        SetOneLineHigh(row, 9);
    const int t = static_cast<int>(m_subEwkPage.GetSize());
    // One wrapped cell beside the records holds the page's allocation text. The column loop below
    // leaves out offset 26 for this reason.
    Merge(r + 8, c + 26, r + 6 + 2 * t, c + 26);
    SetWrapText(true);
    SetCellText(r + 8, c + 26, m_strPageRemark);
    for (int j = 0; j < t; ++j) {
        const long top = r + 8 + 2 * j;
        for (long k = 0; k < 3; ++k) {
            Merge(top, c + k, top + 1, c + k);
            SetCellText(top, c + k, m_subEwkPage[j].GetString(static_cast<int>(k)));
        }
        Step();
    }
    // Record j carries the stretch to record j + 1, so its values start on its lower row. The
    // page's last record shows no stretch; the next page opens with the same record and shows it
    // there.
    for (int j = 0; j + 1 < t; ++j) {
        Step();
        const long top = r + 9 + 2 * j;
        // Every column under its heading, as drawn: the stretch's texts to
        // the surplus, its borrow and spoil; the total haul, which the
        // table does not count, and the remarks stay empty.
        for (long k = 3; k <= 33; ++k) {
            if (k == 26) continue; // the page's remark column, merged above
            Merge(top, c + k, top + 1, c + k);
            if (k <= 30) SetCellText(top, c + k, m_subEwkPage[j].GetString(static_cast<int>(k)));
        }
    }
    // Completes the count: t steps for the stakes, t - 1 for the stretches and this one make 2t,
    // two for each record of the page.
    Step();
    const long total = r + 2 * t + 8;
    SetOneLineHigh(total, 17);
    Merge(total, c, total, c + 2);
    SetCellText(total, c, L"本页小计");
    // Each sum under the heading of the column it adds up.
    SUBGRADEEWK_SUM_STRUCT sum;
    // If no sum can be made the row keeps its label and empty cells. A negative export column
    // marks a sum without a place on the sheet.
    if (CSubgradeEwkTblEnt::SumIntervals(m_subEwkPage, 0, t - 1, 3, sum))
        for (int k = 0; k < SUBGRADEEWK_SUM_STRUCT::kTexts; ++k)
            if (const int column = SUBGRADEEWK_SUM_STRUCT::ExportColumn(k); column >= 0)
                SetCellText(total, c + column, sum.m_text[k]);
    long bottom = total;
    if (m_input.isKm) {
        bottom = total + 1;
        SetOneLineHigh(bottom, 17);
        Merge(bottom, c, bottom, c + 2);
        SetCellText(bottom, c, L"本公里小计");
        const SUBGRADEEWK_STRUCT& last = m_subEwkPage[t - 1];
        // The kilometre's sums lie in the page's last record as texts 34 to 61 and go to offsets 3
        // to 30. If the page does not end with a kilometre, the row stays with its label alone.
        if (last.m_kmFlag != 0)
            for (int k = 0; k < 28; ++k)
                SetCellText(bottom, c + 3 + k, last.GetString(34 + k));
    }
    BodyStyle(r + 3, c, bottom, c + 33);
    Frame(r + 3, c, bottom, c + 33);
    // The table's note on the line under the frame, across the table.
    if (!m_input.subgradeEwkNote.IsEmpty()) {
        // Written after the frame so that it stays outside it. The page's returned row, r + 64 for
        // 27 records, leaves room for the note below the kilometre row of a full page, at r + 64
        // itself.
        SetOneLineHigh(bottom + 1, 17);
        Merge(bottom + 1, c, bottom + 1, c + 33);
        SetCellText(bottom + 1, c, m_input.subgradeEwkNote);
    }
    return r + 2 * m + 10;
}

// --- subgrade design -------------------------------------------------------------------

bool ExcelFile::WriteSheetSubgrade() {
    NewSheet(L"路基设计表");
    // Every column as wide as its longest line, the sheet printed one page
    // wide: the remarks beside the stakes.
    const auto widths = SubgradeSheetWidths(m_input.ljsjb, m_input.subgradeStrips);
    for (long col = 1; col <= kSubgradeSheetColumns; ++col)
        SetOneRowWidth(col, widths[static_cast<std::size_t>(col - 1)]);
    WritePlainPages(m_input.ljsjb, m_ljsjbPage, m_nRowsPerPage, 2, &ExcelFile::WritePageSubgrade);
    return true;
}

long ExcelFile::WriteHeaderSubgrade(long a, long c) {
    Heading(a, c, a + 3, c, L"桩\n号");
    Heading(a, c + 1, a + 2, c + 2, L"平曲线");
    Heading(a + 3, c + 1, a + 3, c + 1, L"左");
    Heading(a + 3, c + 2, a + 3, c + 2, L"右");
    Heading(a, c + 3, a + 3, c + 3, L"纵坡\n(%)\n及坡长\n(米)");
    Heading(a, c + 4, a + 2, c + 5, L"竖曲线");
    Heading(a + 3, c + 4, a + 3, c + 4, L"凸");
    Heading(a + 3, c + 5, a + 3, c + 5, L"凹");
    Heading(a, c + 6, a + 3, c + 6, L"地\n面\n标\n高");
    Heading(a, c + 7, a, c + 10, L"设\r计\r高");
    Heading(a + 1, c + 7, a + 3, c + 7, L"未计竖曲\n线设计高");
    Heading(a + 1, c + 8, a + 2, c + 9, L"改正值");
    Heading(a + 3, c + 8, a + 3, c + 8, L"+");
    Heading(a + 3, c + 9, a + 3, c + 9, L"-");
    Heading(a + 1, c + 10, a + 3, c + 10, L"改正后的\n设计高");
    Heading(a, c + 11, a + 2, c + 12, L"填挖高度\n(米)");
    Heading(a, c + 13, a + 2, c + 14, L"路基宽\n(米)");
    Heading(a, c + 15, a + 2, c + 17, L"路边及中桩与\n设计高之差(米)");
    Heading(a, c + 18, a + 2, c + 19, L"施工时中桩\n(米)");
    Heading(a, c + 20, a + 2, c + 21, L"边坡\n(1:n)");
    Heading(a, c + 22, a, c + 25, L"护坡道");
    Heading(a + 1, c + 22, a + 2, c + 23, L"护坡道宽\n(米)");
    Heading(a + 1, c + 24, a + 2, c + 25, L"边坡\n(1:n)");
    Heading(a, c + 26, a, c + 31, L"边\r\r沟");
    Heading(a + 1, c + 26, a + 2, c + 27, L"坡度(%)");
    static constexpr const wchar_t* kDitchHeads[] = {L"形\n状", L"底\n宽\n(米)", L"沟\n深\n(米)", L"内\n坡"};
    for (long k = 0; k < 4; ++k)
        Heading(a + 1, c + 28 + k, a + 3, c + 28 + k, kDitchHeads[k]);
    Heading(a, c + 32, a + 2, c + 33, L"坡脚坡口\n至\n中桩距离");
    Heading(a + 3, c + 32, a + 3, c + 32, L"左");
    Heading(a + 3, c + 33, a + 3, c + 33, L"右");
    Heading(a, c + 34, a + 3, c + 34, L"备注");
    static constexpr const wchar_t* kSubgradeLow[] = {L"填", L"挖", L"左", L"右",   L"左", L"中桩",
                                                      L"右", L"填", L"挖", L"左",   L"右", L"左",
                                                      L"右", L"左", L"右", L"左",   L"右"};
    // The 17 labels of the lowest heading row stand at offsets 11 to 27; the columns before and
    // after them have headings that reach down to this row by themselves or were set above.
    for (long k = 0; k < 17; ++k)
        SetCellText(a + 3, c + 11 + k, kSubgradeLow[k]);
    ColumnNumbers(a + 4, c, 35);
    return a + 4;
}

long ExcelFile::WritePageSubgrade(long r, long c) {
    Title(r, c, L"路\r\r基\r\r设\r\r计\r\r表");
    WriteHeaderSubgrade(r + 2, c);
    const int e = static_cast<int>(m_ljsjbPage.GetSize());
    // The last data row: two title rows and five header rows come before the first one at r + 7.
    // On an empty page it is the row of column numbers, so style and frame still take in the
    // header.
    const long L = r + 6 + e;
    if (e > 0) {
        Merge(r + 7, c + 34, L, c + 34);
        SetWrapText(true);
    }
    // The strips as drawn.
    WriteSubgradeStrips(*this, m_input.subgradeStrips, r + 7, c, (m_nCurPage - 1) * m_nRowsPerPage, e);
    CString remarks;
    for (int i = 0; i < e; ++i) {
        const long row = r + 7 + i;
        SetCellText(row, c, m_ljsjbPage[i].GetColumnText(0));
        // Text t goes to offset 5 + t, that is 6 to 33, because offsets 1 to 5 belong to the
        // strips.
        for (int t = 1; t <= 28; ++t)
            SetCellText(row, c + 5 + t, m_ljsjbPage[i].GetColumnText(t));
        // The remarks are gathered into the one merged cell at the right; rows without a remark
        // add no line, so the lines do not stand level with their stakes.
        const CString remark = m_ljsjbPage[i].GetColumnText(29);
        if (!remark.IsEmpty()) remarks += L"\n" + remark;
        Step();
    }
    if (e > 0) SetCellText(r + 7, c + 34, remarks);
    BodyStyle(r + 2, c, L, c + 34);
    Frame(r + 2, c, L, c + 34);
    return r + m_nRowsPerPage + 7;
}

std::array<double, kSubgradeSheetColumns> SubgradeSheetWidths(const LJSJBArray& rows,
                                                              const std::vector<SubgradeStripCell>& strips) {
    // Starting widths for the 35 columns, counted from 0. They are minimums: the steps below widen
    // a column but never narrow it.
    std::array<double, kSubgradeSheetColumns> widths = {9,   3,   3,   6,   3,   3,   6,   6,   4.9, 4.9, 6,   4.9,
                                                        4.9, 4.9, 4.9, 4.9, 4.9, 4.9, 4.9, 4.9, 3.5, 3.5, 3.5, 3.5,
                                                        3.5, 3.5, 3.5, 3.5, 3.5, 3.5, 3.5, 3.5, 3.5, 3.5, 11};
    const auto widen = [&widths](long column, const CString& text) {
        double& width = widths[static_cast<std::size_t>(column)];
        width = std::max(width, CExcelBase::TextColumns(text));
    };
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        widen(0, rows[i].GetColumnText(0));
        for (int t = 1; t <= 28; ++t)
            widen(5 + t, rows[i].GetColumnText(t));
        // A page's remarks stand a line each.
        widen(34, rows[i].GetColumnText(29));
    }
    for (const SubgradeStripCell& cell : strips) {
        if (cell.strip != SubgradeStripCell::kCurves) {
            widen(SheetStripColumn(cell.strip), cell.text);
            continue;
        }
        // A plan curve text has both sub-columns for itself, so it is measured against their sum
        // and the need is split evenly. They begin at 3 and 3; a text that needs 10 makes them 5
        // and 5, and a later one that needs 8 changes nothing.
        const double need = CExcelBase::TextColumns(cell.text);
        if (widths[1] + widths[2] < need) widths[1] = widths[2] = need / 2;
    }
    return widths;
}

void WriteSubgradeStrips(CExcelBase& sheet, const std::vector<SubgradeStripCell>& strips, long row, long col,
                         int first, int count) {
    // The plan curves one cell a row over both their sub-columns, as drawn.
    for (int i = 0; i < count; ++i) {
        // Merged for every row of the page, also where no curve text follows, so the grid stays
        // even. The strip loop below relies on it and does not merge these cells again.
        sheet.SetOperRange(row + i, col + 1, row + i, col + 2);
        sheet.ManyToOne();
    }
    // The height each row's lines take, the largest of its cells'.
    std::map<long, double> heights;
    for (const SubgradeStripCell& cell : strips) {
        // Cuts a strip down to the rows on this page. For a page with first = 38 and count = 38, a
        // strip over rows 30 to 50 gives 38 to 50, the page's first 13 rows. A strip that runs
        // over a page break is thus written with its full text on both pages.
        const int top = std::max(cell.first, first);
        const int bottom = std::min(cell.last, first + count - 1);
        if (top > bottom) continue;
        const long at = col + SheetStripColumn(cell.strip);
        const long row1 = row + (top - first), row2 = row + (bottom - first);
        if (cell.strip == SubgradeStripCell::kCurves) {
            // Sets the range for the wrapping alone, as the cell is merged already. The other
            // strips are merged down over their rows unless they have just one.
            sheet.SetOperRange(row1, at, row1, at + 1);
        } else {
            sheet.SetOperRange(row1, at, row2, at);
            if (row2 > row1) sheet.ManyToOne();
        }
        sheet.SetWrapText(true);
        sheet.SetCellText(row1, at, cell.text);
        // The lines' height shared out over the strip's rows: three lines on two rows need 36 / 2
        // = 18 points a row, while one line on one row needs 12 and fits the normal 13.5.
        const double height = kSheetLineHeight * SheetLines(cell.text) / static_cast<double>(row2 - row1 + 1);
        for (long r = row1; r <= row2; ++r)
            heights[r] = std::max(heights[r], height);
    }
    // Applied after the strips have all been seen, so each row gets the largest need of its cells.
    // Rows that need no more than the normal height are left as they are.
    for (const auto& [r, height] : heights)
        if (height > kSheetRowHeight) sheet.SetOneLineHigh(r, height);
}

} // namespace schedules
