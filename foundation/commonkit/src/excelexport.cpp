// Spreadsheet export of tables through automation.
#include "commonkit/excelexport.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/message.h"

#include "base/winconst.h"
#include "mfc/collections.h"
#include "office/automation.h"
#include "win/fileio.h"
#include "win/files.h"

#include <algorithm>
#include <vector>

namespace {

using platform::office::Args;
using platform::office::AutomationObject;

// The object a call returned; a call that gives none fails like the others.
AutomationObject* Object(const _variant_t& value) {
    AutomationObject* object = platform::office::ObjectOf(value);
    // Thrown as _com_error, so ExportTable's handler returns EXCEL_CALLFAILED instead of a null
    // pointer being used.
    if (!object) _com_issue_error(E_POINTER);
    return object;
}

// True when the file can be opened for exclusive reading and writing; a
// missing file is not created by the test.
bool FileFree(const wchar_t* fileName) {
    if (GetFileAttributes(fileName) == INVALID_FILE_ATTRIBUTES) return true;
    // Share mode 0 makes the open fail while another program has the file open. A file that cannot
    // be written, such as a read-only one, also counts as not free.
    HANDLE file = CreateFileW(fileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Closed before the caller saves, or this exclusive handle would itself block SaveAs.
    CloseHandle(file);
    return true;
}

// The spreadsheet format of SaveAs (xlOpenXMLWorkbook).
constexpr long kOpenXmlWorkbook = 51;

// What ExportTable did with a workbook it showed.
struct ShownBook {
    CString kept;    // the file it was kept in
    CString failure; // why it was not
};

int ExportTable(const wchar_t* fileName, const CStringArray& titles, const CStringArray& cells,
                KV::ExcelProgress progress, const int* widths, int show, ShownBook* shown);

} // namespace

namespace KV {

CString KeptWorkbookPath(const CString& bookName) {
    CString folder;
    if (!GetWorkDir(folder) || folder.IsEmpty()) return CString();
    CString stem = bookName;
    const int dot = stem.ReverseFind(L'.');
    // Only the last extension is cut: "a.b.xlsx" gives "a.b". A name that merely starts with a dot
    // is kept whole.
    if (dot > 0) stem = stem.Left(dot);
    if (stem.IsEmpty()) stem = L"Book";
    for (int n = 1;; ++n) {
        CString path;
        // Folder and name are joined as they are, so GetWorkDir has to end the folder with a
        // separator. For "Book1" the first try is Book1_1.xlsx, then Book1_2.xlsx, until a name is
        // free.
        path.Format(L"%s%s_%d.xlsx", folder.GetString(), stem.GetString(), n);
        if (!IsExist(path)) return path;
    }
}

CString KeepShownWorkbook(IDispatch* workbook, CString& failure) {
    failure.Empty();
    // An empty result has two meanings: with failure empty there was nothing to save, otherwise
    // failure holds the reason.
    if (workbook == nullptr) return CString();
    CString name;
    try {
        using platform::office::Invoke;
        // A workbook without unsaved changes is left alone.
        if (static_cast<bool>(_variant_t(Invoke(workbook, L"Saved", DISPATCH_PROPERTYGET)))) return CString();
        name = static_cast<const wchar_t*>(_bstr_t(Invoke(workbook, L"Name", DISPATCH_PROPERTYGET)));
        const CString path = KeptWorkbookPath(name);
        if (path.IsEmpty()) {
            failure.Format(L"没有工作目录，EXCEL表格%s未能保存！", name.GetString());
            return CString();
        }
        Invoke(workbook, L"SaveAs", DISPATCH_METHOD,
               {_variant_t(path.GetString()), _variant_t(kOpenXmlWorkbook)});
        return path;
    } catch (const _com_error& e) {
        // Reported as text and not rethrown, so ExportTable still returns its own result for a
        // table that is already on display. The name is empty if the error came before it was
        // read.
        failure.Format(L"EXCEL表格%s未能保存到工作目录：%s", name.GetString(),
                       static_cast<const wchar_t*>(e.Description()));
        return CString();
    }
}

commonkit::OfficeExportOutcome ShowExcelTable(const CStringArray& titles, const CStringArray& cells,
                                              const int* widths, int* result) {
    commonkit::OfficeExportOutcome outcome;
    ShownBook shown;
    // No file name and show set to 1: this is what sends ExportTable to KeepShownWorkbook.
    const int code = ExportTable(nullptr, titles, cells, nullptr, widths, 1, &shown);
    if (result != nullptr) *result = code;
    switch (code) {
    case EXCEL_OK:
        break;
    case EXCEL_NORUNTIME:
    case EXCEL_NOAPPLICATION:
        outcome.failure = L"没有安装excel!";
        return outcome;
    case EXCEL_BADLAYOUT:
    case EXCEL_TOOMANYCOLUMNS:
        outcome.failure = L"列表无法输出到EXCEL表格!";
        return outcome;
    default:
        outcome.failure = L"输出EXCEL表格发生异常!";
        return outcome;
    }
    // The export can succeed without a kept file; written is then false and failure may say why.
    outcome.written = !shown.kept.IsEmpty();
    outcome.path = shown.kept;
    outcome.failure = shown.failure;
    return outcome;
}

int ExportToExcelTable(const wchar_t* fileName, const CStringArray& titles, const CStringArray& cells,
                       ExcelProgress progress, const wchar_t*, const int* widths, int show) {
    // Needed by ExportTable, but the kept path and failure text are not passed on to the caller.
    ShownBook shown;
    return ExportTable(fileName, titles, cells, progress, widths, show, &shown);
}

} // namespace KV

namespace {

int ExportTable(const wchar_t* fileName, const CStringArray& titles, const CStringArray& cells,
                KV::ExcelProgress progress, const int* widths, int show, ShownBook* shown) {
    using namespace KV;
    int columns = static_cast<int>(titles.GetSize());
    // Cells come row by row, so their number must be a multiple of the columns: 12 cells under 3
    // titles make 4 rows, 13 are refused. No cells at all is allowed and gives the titles alone.
    if (columns == 0 || cells.GetSize() % columns != 0) return EXCEL_BADLAYOUT;
    if (columns > 512) return EXCEL_TOOMANYCOLUMNS;
    int rows = static_cast<int>(cells.GetSize()) / columns;

    // Each successful call, including S_FALSE for a thread already initialised, has to be matched
    // by CoUninitialize on every way out below.
    HRESULT hr = CoInitialize(nullptr);
    if (FAILED(hr)) return EXCEL_NORUNTIME;
    IUnknown* created = platform::CreateComObject(L"Excel.Application", &hr);
    auto* app = dynamic_cast<AutomationObject*>(created);
    if (!app) {
        if (created) created->Release();
        CoUninitialize();
        return EXCEL_NOAPPLICATION;
    }
    int result = EXCEL_OK;
    // The variants live inside this block, so their references are released before the application
    // and COM are let go at the end.
    try {
        _variant_t book = Object(app->Get(L"Workbooks"))->Call(L"Add");
        AutomationObject* workbook = Object(book);
        _variant_t sheet;
        try {
            // The default sheet name depends on the application's language, so the first sheet
            // serves when this one is not found.
            sheet = Object(workbook->Get(L"Worksheets"))->Get(L"Item", {_variant_t(L"sheet1")});
        } catch (const _com_error&) {
            sheet = Object(workbook->Get(L"Worksheets"))->Get(L"Item", {_variant_t(1L)});
        }
        AutomationObject* worksheet = Object(sheet);
        _variant_t cellRange = worksheet->Get(L"Cells");
        AutomationObject* all = Object(cellRange);
        // Text format has to be set before the cells are filled; otherwise "007" would turn into
        // the number 7.
        all->Put(L"NumberFormat", _variant_t(L"@"));

        std::vector<int> width(static_cast<std::size_t>(columns), 0);
        // A width of -1 leaves the column out. Without widths, the longest text of each column is
        // measured instead.
        if (widths) std::copy(widths, widths + columns, width.begin());
        auto put = [&](long row, long column, const CString& text) {
            all->Put(L"Item", Args{_variant_t(row), _variant_t(column)}, _variant_t(text.GetString()));
        };
        // Counts written columns only, so a skipped one leaves no gap: with widths 10, -1, 5 the
        // third title lands in column 2.
        long place = 1;
        for (int k = 0; k < columns; ++k) {
            if (width[static_cast<std::size_t>(k)] == -1) continue;
            put(1, place++, titles[k]);
            if (!widths) width[static_cast<std::size_t>(k)] = titles[k].GetLength();
        }
        for (int r = 0; r < rows; ++r) {
            place = 1;
            for (int k = 0; k < columns; ++k) {
                int& w = width[static_cast<std::size_t>(k)];
                if (w == -1) continue;
                const CString& text = cells[static_cast<INT_PTR>(r) * columns + k];
                // Row 1 holds the titles and sheet rows count from 1, hence r + 2.
                put(r + 2, place++, text);
                if (!widths) w = std::max(w, text.GetLength());
            }
            // Both numbers count from zero: ten rows report (9, 0) up to (9, 9).
            if (progress) progress(rows - 1, r);
        }
        _variant_t columnRange = worksheet->Get(L"Columns");
        place = 1;
        for (int k = 0; k < columns; ++k) {
            int w = width[static_cast<std::size_t>(k)];
            if (w == -1) continue;
            // Widths are in characters and capped at 20, so one long text does not stretch the
            // sheet.
            Object(Object(columnRange)->Get(L"Item", {_variant_t(place++)}))
                ->Put(L"ColumnWidth", _variant_t(static_cast<long>(std::min(w, 20))));
        }
        // Shown only once filled, so the user cannot edit cells while they are being written.
        if (show) app->Put(L"Visible", _variant_t(true));
        if (show && !(fileName && *fileName)) {
            // Nothing names the workbook: it is kept where the shown tables
            // are, so that it outlives the application.
            shown->kept = KeepShownWorkbook(workbook, shown->failure);
        } else if (fileName && *fileName) {
            // Tested first so that a file in use gives its own message and code, not the general
            // EXCEL_CALLFAILED.
            if (!FileFree(fileName)) {
                CString text;
                text.Format(L"文件%s可能正被其它程序使用。保存失败！", fileName);
                ShowMessage(nullptr, text, L"!");
                result = EXCEL_FILEINUSE;
            } else {
                workbook->Call(L"SaveAs", {_variant_t(fileName)});
                workbook->Put(L"Saved", _variant_t(true));
            }
        }
        if (!show) workbook->Call(L"Close");
    } catch (const _com_error&) {
        // Execution goes on below, so the application and COM are released after a failure too.
        result = EXCEL_CALLFAILED;
    }
    app->Release();
    CoUninitialize();
    return result;
}

} // namespace
