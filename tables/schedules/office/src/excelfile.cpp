// ExcelFile: the export sequence, the page conventions and the layouts of
// the horizontal curve, stake and control point coordinate and widening
// tables.
#include "schedules/office/excelfile.h"

#include "commonkit/officejob.h"

#include "win/window.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr DWORD kSheetBlack = 0;
constexpr const wchar_t* kSheetTitleFont = L"黑体";
constexpr const wchar_t* kSheetBodyFont = L"宋体";
// The institute named in the horizontal curve table's footer.
constexpr const wchar_t* kSheetInstitute = L"Tarvel科技设计院";

// A cell text with "%%d" (the CAD degree code) shown as "°".
CString SheetDegrees(CString text) {
    text.Replace(L"%%d", L"°");
    text.Replace(L"%%D", L"°");
    return text;
}

// The text parsed as a number, 0 when it holds none.
double SheetNumber(const CString& text) {
    const double value = std::wcstod(text.GetString(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

namespace schedules {

ExcelFile::ExcelFile(int tableType, HWND progress)
    : m_nTableType(tableType), m_strTitle(g_strExportTitle), m_progress(progress) {
    SetTableLayout();
}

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
    default:
        m_nColumns = 0;
        m_nRowsPerPage = 0;
        break;
    }
}

void ExcelFile::Post(WPARAM wParam, LPARAM lParam) const {
    if (m_progress != nullptr) ::PostMessageW(m_progress, commonkit::kOfficeExportMessage, wParam, lParam);
}

void ExcelFile::Step() const {
    Post(0, commonkit::kOfficeExportStep);
}

bool ExcelFile::ExportTable() {
    INT_PTR records = 0;
    bool (ExcelFile::*writeSheet)() = nullptr;
    switch (m_nTableType) {
    case kHCurveTable:
        records = g_arrPqx.GetSize();
        writeSheet = &ExcelFile::WriteSheetHCurve;
        break;
    case kStkCoordTable:
        records = g_arrZzzbb.GetSize();
        writeSheet = &ExcelFile::WriteSheetStkCoord;
        break;
    case kWidenTable:
        records = g_arrRoadWiden.GetSize();
        writeSheet = &ExcelFile::WriteSheetWiden;
        break;
    case kCtrlPntTable:
        records = g_arrCtrlPtb.GetSize();
        writeSheet = &ExcelFile::WriteSheetCtrlPnt;
        break;
    default:
        break;
    }
    if (records <= 0 || writeSheet == nullptr) return false;
    Post(0, commonkit::kOfficeExportStatus);
    Post(static_cast<WPARAM>(records), commonkit::kOfficeExportTotal);
    if (!RunExcel(false)) return false;
    SetWarning(false);
    Post(2, commonkit::kOfficeExportStatus);
    struct AlertsBackOn {
        ExcelFile* file;
        ~AlertsBackOn() { file->SetWarning(true); }
    } alerts{this};
    return (this->*writeSheet)();
}

// --- page conventions -------------------------------------------------------

void ExcelFile::Merge(long row1, long col1, long row2, long col2) {
    SetOperRange(row1, col1, row2, col2);
    ManyToOne();
}

void ExcelFile::Heading(long row1, long col1, long row2, long col2, const wchar_t* text) {
    if (row2 > row1 || col2 > col1) Merge(row1, col1, row2, col2);
    SetCellText(row1, col1, text);
}

void ExcelFile::ColumnNumbers(long row, long col, long count) {
    for (long k = 0; k < count; ++k) {
        CString number;
        number.Format(L"%ld", k + 1);
        SetCellText(row, col + k, number);
    }
}

void ExcelFile::Frame(long row1, long col1, long row2, long col2) {
    SetOperRange(row1, col1, row2, col2);
    BorderAround(true, true, true, true, false, false, Excel::xlDouble, kSheetBlack);
    BorderAround(false, false, false, false, true, true, Excel::xlContinuous, kSheetBlack);
}

void ExcelFile::BodyStyle(long row1, long col1, long row2, long col2) {
    SetOperRange(row1, col1, row2, col2);
    SetFontStyle(kSheetBodyFont, 9, kSheetBlack);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
}

void ExcelFile::Title(long row, long col, const wchar_t* text) {
    Merge(row, col, row + 1, col + m_nColumns - 1);
    SetFontStyle(kSheetTitleFont, 24, kSheetBlack);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    SetCellText(row, col, text);
}

void ExcelFile::NewSheet(const wchar_t* name) {
    AddNewWorkbook(static_cast<const wchar_t*>(nullptr), 1);
    SetSheetName(name);
    SetPageSetup();
}

void ExcelFile::Widths(std::initializer_list<double> widths) {
    long col = 1;
    for (const double width : widths)
        SetOneRowWidth(col++, width);
}

template <class Row>
void ExcelFile::WritePlainPages(const kinds::RowArray<Row>& buffer, kinds::RowArray<Row>& page, int perPage,
                                long gap, long (ExcelFile::*writePage)(long, long)) {
    const INT_PTR records = buffer.GetSize();
    m_nPageCount = static_cast<int>((records + perPage - 1) / perPage);
    long row = 1;
    for (m_nCurPage = 1; m_nCurPage <= m_nPageCount; ++m_nCurPage) {
        page.RemoveAll();
        const INT_PTR first = static_cast<INT_PTR>(m_nCurPage - 1) * perPage;
        for (INT_PTR i = first; i < records && i < first + perPage; ++i)
            page.Add(buffer[i]);
        const long end = (this->*writePage)(row, 1);
        page.RemoveAll();
        row = end + gap;
    }
}

template <class Row>
long ExcelFile::WriteBlockPage(const kinds::RowArray<Row>& page, long row, long col, int blocks, long width,
                               long (ExcelFile::*writeHeader)(long, long)) {
    const int m = m_nRowsPerPage;
    (this->*writeHeader)(row + 2, col);
    const int n = static_cast<int>(page.GetSize());
    for (int b = 0; b < blocks && b * m < n; ++b) {
        const long first = col + width * b;
        if (b > 0) {
            SetOperRange(row + 2, col, row + 3, col + width - 1);
            Copy(row + 2, first);
        }
        long last = row + 3;
        for (int j = 0; j < m && b * m + j < n; ++j) {
            last = row + 4 + j;
            for (long t = 0; t < width; ++t)
                SetCellText(last, first + t, SheetDegrees(kinds::RowText(page[b * m + j], static_cast<int>(t))));
            Step();
        }
        Frame(row + 2, first, last, first + width - 1);
    }
    BodyStyle(row + 2, col, row + m + 4, col + m_nColumns - 1);
    return row + m + 4;
}

// --- horizontal curves --------------------------------------------------------

bool ExcelFile::WriteSheetHCurve() {
    NewSheet(L"平曲线");
    for (long col = 1; col <= 28; ++col)
        SetOneRowWidth(col, col == 1 ? 2 : col == 2 ? 9 : col <= 6 ? 11 : col <= 23 ? 6 : 5);
    WritePlainPages(g_arrPqx, m_pqxPage, m_nRowsPerPage, 2, &ExcelFile::WritePageHCurve);
    return true;
}

long ExcelFile::WriteHeaderHCurve(long a, long c) {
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
    static constexpr const wchar_t* kHCurveHeads[] = {
        L"X", L"Y", L"左转角\nα1\nα\nα2", L"右转角\nα1\nα\nα2", L"半径\nR1\nR\nR2",
        L"缓和曲线\n参数\nA1\nA(Af)\nA2", L"缓和曲线\n长度\nL1\nL(Lf)\nL2", L"切线长度\nT1\nT(Tg)\nT2", L"曲线\n长度\nL",
        L"外距", L"校正值", L"第一\n缓和曲线\n起点", L"第一\n缓和曲线\n终点\n或\n第一\n圆曲线\n起点",
        L"第一\n圆曲线\n中点", L"复曲线\n中间\n缓和段\n起点\n或\n第一\n圆曲线\n终点",
        L"复曲线\n中间\n缓和段\n终点\n或\n第二\n圆曲线\n起点", L"第二\n圆曲线\n中点",
        L"第二\n圆曲线\n终点\n或\n第二\n缓和段\n起点", L"第二\n缓和段\n终点", L"直线长度\n(米)", L"交点间距\n(米)",
        L"计算\n方位角\n或\n计算\n方向角", L"桩号", L"增长(米)", L"减短(米)"};
    for (long k = 0; k < 25; ++k)
        cell(a + 1, c + 2 + k, a + 8, c + 2 + k, kHCurveHeads[k]);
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

long ExcelFile::WritePageHCurve(long r, long c) {
    const long m = m_nRowsPerPage;
    Title(r, c, L"平\r\r曲\r\r线\r\r表");
    WriteHeaderHCurve(r + 2, c);
    const int n = static_cast<int>(m_pqxPage.GetSize());
    for (int i = 0; i < n; ++i) {
        const long band = r + 12 + 3 * i;
        for (long j = 0; j < 28; ++j) {
            Merge(band, c + j, band + 2, c + j);
            // Each blank-separated piece on a line of its own; blanks in a
            // row give no empty lines.
            CString joined;
            int start = 0;
            const CString text = m_pqxPage[i].GetString(static_cast<int>(j));
            for (CString piece = text.Tokenize(L" ", start); start >= 0; piece = text.Tokenize(L" ", start))
                joined += (joined.IsEmpty() ? L"" : L"\n") + piece;
            if (!joined.IsEmpty() && joined != L"nil") SetCellText(band, c + j, joined);
        }
        Step();
    }
    // The footer stays at its place whatever the number of records.
    const long footer = r + 3 * m + 12;
    SetOneLineHigh(footer, 30);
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
    BodyStyle(r + 2, c, footer, c + 27);
    Frame(r + 2, c, footer, c + 27);
    SetOperRange(footer, c, footer, c + 27);
    SetFontStyle(kSheetTitleFont, 16, kSheetBlack);
    return r + 3 * m + 14;
}

// --- stake and control point coordinates --------------------------------------

bool ExcelFile::WriteSheetStkCoord() {
    NewSheet(L"逐桩坐标表");
    for (long col = 1; col <= 16; ++col)
        SetOneRowWidth(col, col % 4 == 0 ? 12 : 10);
    WritePlainPages(g_arrZzzbb, m_zzzbbPage, 4 * m_nRowsPerPage, 3, &ExcelFile::WritePageStkCoord);
    return true;
}

long ExcelFile::WriteHeaderStkCoord(long a, long c) {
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

bool ExcelFile::WriteSheetCtrlPnt() {
    NewSheet(L"道路控制点坐标表");
    for (long col = 1; col <= 18; ++col)
        SetOneRowWidth(col, 9);
    WritePlainPages(g_arrCtrlPtb, m_ctrlPage, 3 * m_nRowsPerPage, 3, &ExcelFile::WritePageCtrlPnt);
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
    WritePlainPages(g_arrRoadWiden, m_widenPage, m_nRowsPerPage, 3, &ExcelFile::WritePageWiden);
    return true;
}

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
        area += SheetNumber(m_widenPage[k].GetColumnText(8));
        Step();
    }
    const long total = r + 4 + 2 * e;
    for (long t = 2; t < 10; ++t)
        Merge(total, c + t, total + 1, c + t);
    Merge(total, c, total + 1, c + 1);
    SetCellText(total, c, L"小   计");
    CString sum;
    sum.Format(L"%.3f", area);
    SetCellText(total, c + 8, sum);
    Frame(r + 2, c, r + 2 * e + 5, c + 9);
    BodyStyle(r + 2, c, r + 2 * e + 5, c + 9);
    return r + 2 * m + 6;
}

} // namespace schedules
