/*
 * Drives Excel through COM for exporting and reading tables. RunExcel or GetActiveExcel obtains
 * the application, AddNewWorkbook or OpenWorkbook then sets the current workbook and sheet, and
 * the remaining calls work on these. Formatting calls act on the current range, which SetOperRange
 * sets together with its corner rows and columns, so a range must be chosen before it is styled,
 * merged or copied. Texts written with SetCellText also record the column widths they need, and
 * FitColumnsToTexts applies them later. Release offers open workbooks for keeping, then drops the
 * references and balances the COM initialisation.
 */
#include "roadstore/excelbase.h"

#include "pathrules.h"

#include "base/winconst.h"
#include "commonkit/debugtrace.h"
#include "commonkit/excelexport.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

using platform::office::ObjectValue;

constexpr wchar_t kAttachError[] = L"启动EXCEL发生异常！";
constexpr wchar_t kCannotStart[] = L"无法启动EXCEL！";
constexpr wchar_t kStartError[] = L"启动EXCEL发生异常！\n提示：请检查Excel中是否有单元格处于编辑状态。";
constexpr wchar_t kQuitError[] = L"退出EXCEL异常！";
constexpr wchar_t kQuitCaption[] = L"严重错误";
constexpr wchar_t kReleaseError[] = L"未处理异常！";

// The application's default caption, OK button.
void Tell(const wchar_t* text) {
    ::MessageBoxW(nullptr, text, nullptr, MB_OK);
}

_variant_t Long(long v) {
    return _variant_t(v);
}

} // namespace

CExcelBase::CExcelBase() = default;

CExcelBase::CExcelBase(const CExcelBase& other) {
    *this = other;
}

// Both objects then refer to the same Excel objects, as the smart pointers add their own
// references. The new holder also initialises COM once for itself if the source had done so,
// because each object undoes its own count in DropReferences.
CExcelBase& CExcelBase::operator=(const CExcelBase& o) {
    if (this == &o) return *this;
    m_app = o.m_app;
    m_workbooks = o.m_workbooks;
    m_workbook = o.m_workbook;
    m_sheets = o.m_sheets;
    m_sheet = o.m_sheet;
    m_range = o.m_range;
    m_borders = o.m_borders;
    m_border = o.m_border;
    m_interior = o.m_interior;
    m_startRow = o.m_startRow;
    m_startCol = o.m_startCol;
    m_endRow = o.m_endRow;
    m_endCol = o.m_endCol;
    m_neededWidths = o.m_neededWidths;
    m_wideMerges = o.m_wideMerges;
    m_trackedSheet = o.m_trackedSheet;
    if (o.m_initCount > 0 && m_initCount == 0) InitCom();
    return *this;
}

CExcelBase::~CExcelBase() {
    Release();
}

void CExcelBase::InitCom() {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE means COM was already running on this thread, yet it too must be matched by a
    // CoUninitialize. A failure, such as a thread already in another apartment mode, must not be,
    // so it is not counted.
    if (hr == S_OK || hr == S_FALSE) ++m_initCount;
}

bool CExcelBase::GetActiveExcel(bool) {
    InitCom();
    m_app = nullptr;
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(L"Excel.Application", &clsid))) return false;
    IUnknown* running = nullptr;
    // Looks up an instance that is already running and never starts one. Having none is an
    // ordinary outcome and returns false without a message.
    if (FAILED(GetActiveObject(clsid, nullptr, &running)) || !running) return false;
    Excel::_Application* app = nullptr;
    HRESULT hr = running->QueryInterface(__uuidof(Excel::_Application), reinterpret_cast<void**>(&app));
    running->Release();
    if (FAILED(hr) || !app) return false;
    // False means no AddRef: the pointer takes over the reference QueryInterface gave. Passing
    // true would leave one reference too many and could keep Excel alive.
    m_app = Excel::_ApplicationPtr(app, false);
    try {
        m_workbooks = m_app->Workbooks;
        return true;
    } catch (const _com_error&) {
        Tell(kAttachError);
        return false;
    }
}

bool CExcelBase::RunExcel(bool visible) {
    InitCom();
    m_app = nullptr;
    CLSID clsid;
    Excel::_Application* app = nullptr;
    HRESULT hr = CLSIDFromProgID(L"Excel.Application", &clsid);
    if (SUCCEEDED(hr)) {
        IUnknown* created = nullptr;
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&created));
        if (SUCCEEDED(hr) && created) {
            // Puts the new object into its running state before the application interface is asked
            // for.
            OleRun(created);
            hr = created->QueryInterface(__uuidof(Excel::_Application), reinterpret_cast<void**>(&app));
            created->Release();
        }
    }
    if (FAILED(hr) || !app) {
        Tell(kCannotStart);
        return false;
    }
    m_app = Excel::_ApplicationPtr(app, false);
    try {
        m_workbooks = m_app->Workbooks;
        SetVisable(visible);
        return true;
    } catch (const _com_error&) {
        Tell(kStartError);
        return false;
    }
}

void CExcelBase::SetVisable(bool visible) {
    m_app->Visible = visible ? VARIANT_TRUE : VARIANT_FALSE;
}

bool CExcelBase::SetWarning(bool on) {
    m_app->DisplayAlerts = on ? VARIANT_TRUE : VARIANT_FALSE;
    return on;
}

// Goes through the open workbooks of a visible Excel. A hidden instance is skipped, since no user
// can have been working in it. Failures go to the debug output and do not leave this method,
// because the destructor also passes through here.
void CExcelBase::KeepUnsavedWorkbooks() {
    if (!m_app || !m_workbooks) return;
    try {
        if (m_app->GetVisible() == VARIANT_FALSE) return;
        const long n = m_workbooks->GetCount();
        // Excel collections count from 1, here and in the other loops over workbooks and sheets.
        for (long i = 1; i <= n; ++i) {
            Excel::_WorkbookPtr book = m_workbooks->GetItem(Long(i));
            if (!book) continue;
            CString failure;
            const CString path = KV::KeepShownWorkbook(book.GetInterfacePtr(), failure);
            if (!path.IsEmpty())
                DebugPrintf(L"\nWorkbook left open was saved as %s", path.GetString());
            else if (!failure.IsEmpty())
                DebugPrintf(L"\nUnexpect workbook left open could not be saved: %s", failure.GetString());
        }
    } catch (const _com_error& e) {
        DebugPrintf(L"\nUnexpect workbook left open could not be saved: %s",
                    static_cast<const wchar_t*>(e.Description()));
    }
}

// The workbooks must be handled first, because that step needs the application and workbook list
// which the second step clears.
void CExcelBase::Release() {
    KeepUnsavedWorkbooks();
    DropReferences();
}

// Every interface is released before COM is closed on this thread, as releasing one afterwards
// would call into a library that may be gone. The loop undoes each counted InitCom, so a second
// call finds nothing left to do.
void CExcelBase::DropReferences() {
    try {
        m_app = nullptr;
        m_workbooks = nullptr;
        m_workbook = nullptr;
        m_sheets = nullptr;
        m_sheet = nullptr;
        m_range = nullptr;
        m_borders = nullptr;
        m_border = nullptr;
        m_interior = nullptr;
    } catch (const _com_error&) {
        Tell(kReleaseError);
    }
    for (; m_initCount > 0; --m_initCount)
        CoUninitialize();
}

void CExcelBase::ExitExcel() {
    try {
        m_app->Quit();
    } catch (const _com_error&) {
        ::MessageBoxW(nullptr, kQuitError, kQuitCaption, MB_OK | MB_ICONERROR);
        // If Quit fails the references stay, so the object still holds its application.
        return;
    }
    DropReferences(); // the application closed its workbooks: nothing is left to keep
}

// Creates a workbook and makes its first sheet current. SheetsInNewWorkbook is a setting of the
// whole application, so the user's own value is put back once the workbook exists. With a template
// the template decides the sheets and sheetCount is not used.
void CExcelBase::AddNewWorkbook(const wchar_t* templatePath, long sheetCount) {
    const long before = m_app->SheetsInNewWorkbook;
    if (!templatePath || !*templatePath) {
        m_app->SheetsInNewWorkbook = sheetCount;
        m_workbook = m_workbooks->Add();
        m_sheets = m_workbook->Worksheets;
        m_app->SheetsInNewWorkbook = before;
    } else {
        m_workbook = m_workbooks->Add(_variant_t(templatePath));
        m_sheets = m_workbook->Worksheets;
    }
    m_sheet = m_sheets->GetItem(Long(1));
}

void CExcelBase::AddNewWorkbook(const wchar_t* sheetName, const wchar_t* templatePath) {
    AddNewWorkbook(templatePath, 1);
    SetSheetName(sheetName ? sheetName : L"");
}

// Uses the workbook if this Excel already has it open, and opens it from disk otherwise. With
// saveOpen, a workbook found open is saved first. An error while searching or saving clears the
// match, so the code falls through to Open.
void CExcelBase::OpenWorkbook(const wchar_t* path, bool saveOpen) {
    const CString wanted = path ? path : L"";
    m_workbook = nullptr;
    try {
        const long n = m_workbooks->GetCount();
        for (long i = 1; i <= n && !m_workbook; ++i) {
            Excel::_WorkbookPtr book = m_workbooks->GetItem(Long(i));
            if (book && roadstore::SamePath(static_cast<const wchar_t*>(book->GetFullName()), wanted))
                m_workbook = book;
        }
        if (m_workbook && saveOpen) m_workbook->Save();
    } catch (const _com_error&) {
        m_workbook = nullptr;
    }
    if (!m_workbook) m_workbook = m_workbooks->Open(_bstr_t(wanted.GetString()));
    m_sheets = m_workbook->Worksheets;
    // The current sheet is the one that was active in the workbook, not necessarily the first.
    m_sheet = m_workbook->GetActiveSheet();
}

void CExcelBase::Save() {
    m_workbook->Save();
}

void CExcelBase::Save(const CString& path, bool overwrite) {
    // Returns without writing or reporting when the file exists and overwrite is false, so a
    // caller who needs to know must test for itself.
    if (KV::IsExist(path) && !overwrite) return;
    // The workbook replaces the old file only once it is written whole.
    m_workbook->SaveAs(_variant_t(path.GetString()), Long(Excel::xlOpenXMLWorkbook), _variant_t(L""),
                       _variant_t(L""), _variant_t(false), _variant_t(false), Excel::xlNoChange);
}

void CExcelBase::CloseWorkBook() {
    if (m_workbook) m_workbook->Close();
}

void CExcelBase::GetSheetsName(CStringArray& names) {
    const long n = m_sheets->GetCount();
    for (long i = 1; i <= n; ++i) {
        Excel::_WorksheetPtr sheet = m_sheets->GetItem(Long(i));
        if (sheet) names.Add(CString(static_cast<const wchar_t*>(sheet->GetName())));
    }
}

// Finds a sheet by name without regard to case, as Excel does, and makes it current for this
// object. Excel's own active sheet does not change, and if there is no match the current sheet
// stays.
bool CExcelBase::SetActiveSheet(const wchar_t* name) {
    const CString wanted = name ? name : L"";
    const long n = m_sheets->GetCount();
    for (long i = 1; i <= n; ++i) {
        Excel::_WorksheetPtr sheet = m_sheets->GetItem(Long(i));
        if (sheet && wanted.CompareNoCase(static_cast<const wchar_t*>(sheet->GetName())) == 0) {
            m_sheet = sheet;
            return true;
        }
    }
    return false;
}

// Finds the sheet whose name holds the key between its first pair of brackets. For "Plan(12)" the
// brackets are at 4 and 7, so the two characters from 5 give "12". The comparison is exact and
// respects case. The sheet found is renamed if a name is given, and activated.
bool CExcelBase::OpenSheet(const CString& key, const wchar_t* newName) {
    const long n = m_sheets->GetCount();
    for (long i = 1; i <= n; ++i) {
        m_sheet = m_sheets->GetItem(Long(i));
        if (!m_sheet) continue;
        CString name = static_cast<const wchar_t*>(m_sheet->GetName());
        int open = name.Find(L'('), close = name.Find(L')');
        if (open < 0 || close < 0 || close < open) continue;
        if (name.Mid(open + 1, close - open - 1) != key) continue;
        SetSheetName(newName ? newName : L"");
        m_sheet->Activate();
        return true;
    }
    return false;
}

void CExcelBase::SetSheetName(const CString& name) {
    // Excel refuses an empty sheet name, so an empty one means the present name is kept.
    if (name.IsEmpty()) return;
    m_sheet->Name = _bstr_t(name.GetString());
}

// Paper size and direction are a best effort: an error, for instance where no printer is
// installed, is swallowed and the result is true either way.
bool CExcelBase::SetPageSetup() {
    try {
        Excel::PageSetupPtr setup = m_sheet->PageSetup;
        setup->PaperSize = static_cast<long>(Excel::xlPaperA3);
        setup->Orientation = static_cast<long>(Excel::xlLandscape);
    } catch (const _com_error&) {
    }
    return true;
}

void CExcelBase::FitPageWidth() {
    Excel::PageSetupPtr setup = m_sheet->PageSetup;
    // Zoom has to be switched off, or Excel ignores the fit settings below. One page wide and
    // false for the height let the sheet run to as many pages down as it needs.
    setup->PutZoom(_variant_t(false));
    setup->PutFitToPagesWide(_variant_t(1L));
    setup->PutFitToPagesTall(_variant_t(false));
}

void CExcelBase::BreakPageBefore(long row) {
    m_sheet->HPageBreaks->Add(ObjectValue(Cell(row, 1)));
}

void CExcelBase::StartPrintedPage(long row) {
    // Nothing stands above row 1, so the first page needs no break before it.
    if (row > 1) BreakPageBefore(row);
}

void CExcelBase::BreakPageBeforeColumn(long col) {
    m_sheet->VPageBreaks->Add(ObjectValue(Cell(1, col)));
}

// Sets the range together with its corners. The corners must stay in step with the range, because
// BorderAround, ManyToOne, Copy and Sum calculate from them and do not ask Excel.
void CExcelBase::SetOperRange(long row1, long col1, long row2, long col2) {
    m_startRow = row1;
    m_startCol = col1;
    m_endRow = row2;
    m_endCol = col2;
    Excel::RangePtr cells = m_sheet->Cells;
    m_range = m_sheet->GetRange(ObjectValue(cells->GetItem(Long(row1), Long(col1))),
                                ObjectValue(cells->GetItem(Long(row2), Long(col2))));
}

void CExcelBase::SelectOperRange(long row1, long col1, long row2, long col2) {
    SetOperRange(row1, col1, row2, col2);
    m_range->Select();
}

void CExcelBase::GetAcitveSelect(long& row, long& rowCount) {
    m_range = m_app->Selection;
    row = m_range->Row;
    Excel::RangePtr rows = m_range->Rows;
    rowCount = rows->Count;
}

// Counts the rows of the used block, which is not the number of its last row: a block B3:D7 gives
// 5.
long CExcelBase::GetUsedRowCount() {
    if (!m_sheet) return 0;
    Excel::RangePtr used = m_sheet->UsedRange;
    Excel::RangePtr rows = used->Rows;
    return rows->Count;
}

long CExcelBase::GetUsedColCount() {
    if (!m_sheet) return 0;
    Excel::RangePtr used = m_sheet->UsedRange;
    Excel::RangePtr cols = used->GetColumns();
    return cols->Count;
}

void CExcelBase::ClearUsedRange() {
    Excel::RangePtr used = m_sheet->UsedRange;
    used->Clear();
}

void CExcelBase::GetUsedRange() {
    Excel::RangePtr used = m_sheet->UsedRange;
    m_range = used;
    m_startRow = used->Row;
    m_startCol = used->GetColumn();
    Excel::RangePtr rows = used->Rows;
    Excel::RangePtr cols = used->GetColumns();
    // The block may start below row 1, so its start is added: B3:D7 gives 3 + 5 - 1 = 7 as the
    // last row and 2 + 3 - 1 = 4 as the last column.
    m_endRow = m_startRow + rows->Count - 1;
    m_endCol = m_startCol + cols->Count - 1;
}

// Gives a range of one cell without moving the current range or its corners.
Excel::RangePtr CExcelBase::Cell(long row, long col) {
    Excel::RangePtr cells = m_sheet->Cells;
    Excel::RangePtr cell = cells->GetItem(Long(row), Long(col));
    return m_sheet->GetRange(ObjectValue(cell), ObjectValue(cell));
}

void CExcelBase::SetText(long row, long col, const CString& text) {
    // Excel interprets the string as if it were typed: "007" becomes the number 7 and a leading
    // "=" starts a formula. SetCellText is the way to keep a text as written.
    Cell(row, col)->Value = _variant_t(text.GetString());
}

void CExcelBase::SetText(long row, long col, double value) {
    Cell(row, col)->Value = _variant_t(value);
}

// Accepts an optional minus, digits without a needless leading zero, and a fraction with at least
// one digit. "-0.50" and "0" pass; "007", "5.", ".5", "+5" and "1e3" do not. Codes with leading
// zeros are thereby kept as text.
bool CExcelBase::IsPlainDecimal(const CString& text) {
    const wchar_t* p = text.GetString();
    if (*p == L'-') ++p;
    if (!std::iswdigit(*p)) return false;
    if (*p == L'0' && std::iswdigit(p[1])) return false;
    while (std::iswdigit(*p))
        ++p;
    if (*p == L'.') {
        ++p;
        if (!std::iswdigit(*p)) return false;
        while (std::iswdigit(*p))
            ++p;
    }
    return *p == 0;
}

// Excel breaks lines in a cell at a line feed alone. The return of a CR LF pair is dropped and a
// lone one becomes a space: "a\r\nb\rc" gives "a\nb c".
CString CExcelBase::ShownText(const CString& text) {
    CString shown;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] != L'\r')
            shown += text[i];
        else if (i + 1 >= text.GetLength() || text[i + 1] != L'\n')
            shown += L' ';
    }
    return shown;
}

// Writes a text so that the cell shows it as given, and notes the width its column needs. An empty
// text leaves the cell alone. A number with decimals also moves the current range to this cell, so
// a range needed afterwards must be set again.
void CExcelBase::SetCellText(long row, long col, const CString& given) {
    if (given.IsEmpty()) return;
    const CString text = ShownText(given);
    TrackSheet();
    // A text in a merge over several columns has their joint width, so it must not widen its first
    // column. The merge has to be made before the text is written for this to take effect.
    const bool acrossColumns = std::any_of(m_wideMerges.begin(), m_wideMerges.end(), [&](const Merged& m) {
        return row >= m.row1 && row <= m.row2 && col >= m.col1 && col <= m.col2;
    });
    if (!acrossColumns) {
        double& needed = m_neededWidths[col];
        needed = std::max(needed, TextColumns(text));
    }
    if (!IsPlainDecimal(text)) {
        SetText(row, col, L"'" + text); // stored as text, never read as a formula or a number
        return;
    }
    double value = 0;
    KV::ReadPlainNumber(text, value);
    SetText(row, col, value);
    // The digits as written: as many decimals shown as the text has.
    const int point = text.Find(L'.');
    if (point >= 0) {
        SetOperRange(row, col, row, col);
        // For "12.50" the point is at 2, so 5 - 2 - 1 = 2 decimals are shown. The cell holds 12.5,
        // and without the format the final zero would be lost.
        SetPrecision(text.GetLength() - point - 1);
    }
}

void CExcelBase::SetText(const CellWriteExcel& cell) {
    SetText(cell.row, cell.col, cell.text);
}

void CExcelBase::SetText(const CellArray& cells) {
    for (INT_PTR i = 0; i < cells.GetSize(); ++i)
        SetText(cells[i]);
}

// Each separator moves one column on, and empty parts are written too: "a,,b" fills three cells,
// the middle one with an empty text.
void CExcelBase::WriteOneRowToExcel(const wchar_t* text, long row, long col, wchar_t separator) {
    CString rest = text ? text : L"";
    for (;;) {
        int at = rest.Find(separator);
        if (at < 0) {
            SetText(row, col, rest);
            return;
        }
        SetText(row, col++, rest.Left(at));
        rest = rest.Mid(at + 1);
    }
}

// Reads the text as the cell displays it, after number format, not the stored value.
CString CExcelBase::GetText(long row, long col) {
    Excel::RangePtr cells = m_sheet->Cells;
    _variant_t text = cells->GetItem(Long(row), Long(col))->GetText();
    if (text.vt == VT_EMPTY || text.vt == VT_NULL) return CString();
    return CString(static_cast<const wchar_t*>(_bstr_t(text)));
}

double CExcelBase::GetNum(long row, long col) {
    // Parses the leading number of the displayed text, so "12.5m" gives 12.5 and a text without
    // one gives 0. GetNumber can tell a missing number from a real zero.
    return std::wcstod(GetText(row, col).GetString(), nullptr);
}

// Reads the stored value, independent of the cell's format. Numbers must be finite and texts must
// parse as plain numbers; empty cells, booleans and error values return false.
bool CExcelBase::GetNumber(long row, long col, double& value) {
    Excel::RangePtr cells = m_sheet->Cells;
    const _variant_t cell = cells->GetItem(Long(row), Long(col))->GetValue2();
    if (cell.vt == VT_R8) {
        if (!std::isfinite(cell.dblVal)) return false;
        value = cell.dblVal;
        return true;
    }
    if (cell.vt != VT_BSTR) return false;
    const CString text(static_cast<const wchar_t*>(_bstr_t(cell)));
    return KV::ReadPlainNumber(text, value);
}

double CExcelBase::Sum() {
    double total = 0;
    // The corners may have been given in either order, so each loop runs from the smaller to the
    // larger. The sum is of the displayed numbers, since GetNum reads them.
    for (long r = std::min(m_startRow, m_endRow); r <= std::max(m_startRow, m_endRow); ++r)
        for (long c = std::min(m_startCol, m_endCol); c <= std::max(m_startCol, m_endCol); ++c)
            total += GetNum(r, c);
    return total;
}

CString CExcelBase::ReadOneRowInExcel(long index, wchar_t separator) {
    CString line;
    for (long col = 1;; ++col) {
        CString text = GetText(index, col);
        // The first empty cell ends the row, so with "a", "b", an empty cell and "d" the result
        // holds just "a" and "b".
        if (text.IsEmpty()) return line;
        if (col > 1) line += separator;
        line += text;
    }
}

void CExcelBase::SetStyleDQ(Excel::XlHAlign h, Excel::XlVAlign v) {
    m_range->HorizontalAlignment = _variant_t(static_cast<long>(h));
    m_range->VerticalAlignment = _variant_t(static_cast<long>(v));
}

// 0 centres, 1 aligns left and 2 aligns right, each centred vertically; any other kind leaves the
// alignment as it is.
void CExcelBase::SetStyleDQ(int kind) {
    switch (kind) {
    case 0:
        SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
        break;
    case 1:
        SetStyleDQ(Excel::xlHAlignLeft, Excel::xlVAlignCenter);
        break;
    case 2:
        SetStyleDQ(Excel::xlHAlignRight, Excel::xlVAlignCenter);
        break;
    default:
        break;
    }
}

// Stacked text and a rotation angle share one Excel property, so the angle is ignored when
// vertical is set.
void CExcelBase::SetTextStyle(bool vertical, int angle) {
    m_range->Orientation =
        _variant_t(vertical ? static_cast<long>(Excel::xlVertical) : static_cast<long>(angle));
}

void CExcelBase::SetFontStyle(const CString& fontName, int size, DWORD color) {
    Excel::FontPtr font = m_range->GetFont();
    font->Name = _variant_t(fontName.GetString());
    font->Size = _variant_t(static_cast<long>(size));
    font->Color = _variant_t(static_cast<long>(color));
}

// Builds a number format that changes the display and not the value: 2 gives "0.00". A negative
// count leaves the format alone.
void CExcelBase::SetPrecision(long digits) {
    if (digits < 0) return;
    CString format = L"0.";
    for (long i = 0; i < digits; ++i)
        format += L'0';
    m_range->NumberFormat = _variant_t(format.GetString());
}

void CExcelBase::SetWrapText(bool wrap) {
    m_range->WrapText = _variant_t(wrap);
}

void CExcelBase::BorderAround(bool top, bool bottom, bool left, bool right, bool insideHorizontal,
                              bool insideVertical, Excel::XlLineStyle style, DWORD color) {
    m_borders = m_range->GetBorders();
    // A single row has no inner horizontal line and a single column no inner vertical one, so
    // these requests are dropped instead of being sent to Excel.
    if (m_startRow == m_endRow) insideHorizontal = false;
    if (m_startCol == m_endCol) insideVertical = false;
    const struct {
        bool on;
        long index;
    } edges[] = {{top, Excel::xlEdgeTop},
                 {bottom, Excel::xlEdgeBottom},
                 {left, Excel::xlEdgeLeft},
                 {right, Excel::xlEdgeRight},
                 {insideHorizontal, Excel::xlInsideHorizontal},
                 {insideVertical, Excel::xlInsideVertical}};
    for (const auto& e : edges) {
        if (!e.on) continue;
        m_border = m_borders->GetItem(Long(e.index));
        m_border->LineStyle = _variant_t(static_cast<long>(style));
        m_border->Color = _variant_t(static_cast<long>(color));
    }
}

void CExcelBase::SetBkColor(DWORD color) {
    m_interior = m_range->GetInterior();
    m_interior->Color = _variant_t(static_cast<long>(color));
}

// Sets the width of a column, despite the name. The unit is Excel's character width, which is why
// TextColumns can supply the figure.
void CExcelBase::SetOneRowWidth(long col, double width) {
    Cell(1, col)->ColumnWidth = _variant_t(width);
}

// Estimates the width of the longest line: characters below 0x80 count 1, others 2, plus 1 as
// margin. "桩号A\nB" has lines of 5 and 1, which gives 6.
double CExcelBase::TextColumns(const CString& text) {
    double widest = 0, line = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (ch == L'\n') {
            line = 0;
            continue;
        }
        line += ch < 0x80 ? 1 : 2;
        widest = std::max(widest, line);
    }
    return widest + 1;
}

void CExcelBase::SetOneLineHigh(long row, double height) {
    Cell(row, 1)->RowHeight = _variant_t(height);
}

void CExcelBase::ManyToOne() {
    m_range->Merge();
    TrackSheet();
    // Merges within one column are not noted, because their text still has just that column's
    // width to fit in.
    if (m_endCol > m_startCol) m_wideMerges.push_back({m_startRow, m_startCol, m_endRow, m_endCol});
}

// Widths and merges belong to one sheet. When the current sheet has changed since the last call,
// the notes are dropped and start afresh.
void CExcelBase::TrackSheet() {
    if (m_sheet.GetInterfacePtr() == m_trackedSheet) return;
    m_trackedSheet = m_sheet.GetInterfacePtr();
    m_neededWidths.clear();
    m_wideMerges.clear();
}

// Widens columns that are too narrow and never narrows one. It must run before the current sheet
// changes, as TrackSheet would otherwise discard the collected widths.
void CExcelBase::FitColumnsToTexts() {
    TrackSheet();
    for (const auto& [col, needed] : m_neededWidths) {
        const double width = static_cast<double>(Cell(1, col)->GetColumnWidth());
        if (width < needed) SetOneRowWidth(col, needed);
    }
}

void CExcelBase::OneToMany() {
    m_range->UnMerge();
}

void CExcelBase::Copy() {
    m_range->Copy();
}

// Copies the range to a new top left corner and carries the notes along, so that the copied texts
// also get their width. Copying columns 1 to 4 to column 5 gives column 6 the need of column 2.
void CExcelBase::Copy(long row, long col) {
    m_range->Copy(ObjectValue(Cell(row, col)));
    TrackSheet();
    std::map<long, double> copied;
    // The needs are gathered first and applied afterwards; with overlapping source and target
    // columns, a need just written could otherwise be read again and carried further.
    for (long c = m_startCol; c <= m_endCol; ++c)
        if (const auto need = m_neededWidths.find(c); need != m_neededWidths.end())
            copied[col + c - m_startCol] = need->second;
    for (const auto& [c, need] : copied) {
        double& needed = m_neededWidths[c];
        needed = std::max(needed, need);
    }
    // The loop runs over a copy, because push_back may move the vector it adds to. Only merges
    // lying wholly in the range move along: with rows 1 to 3 copied to row 11, a merge in row 2 is
    // noted at 2 + 11 - 1 = 12.
    for (const Merged m : std::vector<Merged>(m_wideMerges))
        if (m.row1 >= m_startRow && m.row2 <= m_endRow && m.col1 >= m_startCol && m.col2 <= m_endCol)
            m_wideMerges.push_back({m.row1 + row - m_startRow, m.col1 + col - m_startCol, m.row2 + row - m_startRow,
                                    m.col2 + col - m_startCol});
}

// Pastes what the clipboard holds, normally put there by Copy without arguments; the other Copy
// writes straight to its target.
void CExcelBase::Paste() {
    m_range->PasteSpecial(Excel::xlPasteAll, Excel::xlPasteSpecialOperationNone);
}

void CExcelBase::Clear() {
    m_range->Clear();
}

// The rows below move up by one, so several rows should be deleted from the bottom upwards.
void CExcelBase::Delete(long row) {
    Excel::RangePtr entire = Cell(row, 1)->EntireRow;
    entire->Delete();
}

void CExcelBase::DisPlayComError(_com_error& error) {
    CString text;
    text.Format(L"%s\n\n%s\n\n%s", static_cast<const wchar_t*>(error.Source()),
                static_cast<const wchar_t*>(error.Description()), error.ErrorMessage());
    DebugPrintf(L"\n%s", text.GetString());
}

// Ends an export: the workbook is closed and the object released on both paths, so the caller
// cannot go on using it without starting Excel again. An empty path means there is nowhere to
// save, and the failure text says so.
commonkit::OfficeExportOutcome SaveExportWorkbook(CExcelBase& book, const CString& path) {
    commonkit::OfficeExportOutcome outcome;
    if (path.IsEmpty()) {
        book.CloseWorkBook();
        book.Release();
        outcome.failure = L"没有当前工程目录，无法保存表格。";
        return outcome;
    }
    book.Save(path, false);
    // Closing comes before Release, so that this workbook is no longer among the open ones Release
    // goes through.
    book.CloseWorkBook();
    book.Release();
    if (!KV::IsExist(path)) {
        outcome.failure.Format(L"表格文件%s没有保存。", path.GetString());
        return outcome;
    }
    outcome.written = true;
    outcome.path = path;
    return outcome;
}
