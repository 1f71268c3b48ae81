// Spreadsheet export of tables through automation.
#include "commonkit/excelexport.h"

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
    if (!object) _com_issue_error(E_POINTER);
    return object;
}

// True when the file can be opened for exclusive reading and writing; a
// missing file is not created by the test.
bool FileFree(const wchar_t* fileName) {
    if (GetFileAttributes(fileName) == INVALID_FILE_ATTRIBUTES) return true;
    HANDLE file = CreateFileW(fileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

} // namespace

namespace KV {

int ExportToExcelTable(const wchar_t* fileName, const CStringArray& titles, const CStringArray& cells,
                       ExcelProgress progress, const wchar_t*, const int* widths, int show) {
    int columns = static_cast<int>(titles.GetSize());
    if (columns == 0 || cells.GetSize() % columns != 0) return EXCEL_BADLAYOUT;
    if (columns > 512) return EXCEL_TOOMANYCOLUMNS;
    int rows = static_cast<int>(cells.GetSize()) / columns;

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
    try {
        _variant_t book = Object(app->Get(L"Workbooks"))->Call(L"Add");
        AutomationObject* workbook = Object(book);
        _variant_t sheet;
        try {
            sheet = Object(workbook->Get(L"Worksheets"))->Get(L"Item", {_variant_t(L"sheet1")});
        } catch (const _com_error&) {
            sheet = Object(workbook->Get(L"Worksheets"))->Get(L"Item", {_variant_t(1L)});
        }
        AutomationObject* worksheet = Object(sheet);
        _variant_t cellRange = worksheet->Get(L"Cells");
        AutomationObject* all = Object(cellRange);
        all->Put(L"NumberFormat", _variant_t(L"@"));

        std::vector<int> width(static_cast<std::size_t>(columns), 0);
        if (widths) std::copy(widths, widths + columns, width.begin());
        auto put = [&](long row, long column, const CString& text) {
            all->Put(L"Item", Args{_variant_t(row), _variant_t(column)}, _variant_t(text.GetString()));
        };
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
                put(r + 2, place++, text);
                if (!widths) w = std::max(w, text.GetLength());
            }
            if (progress) progress(rows - 1, r);
        }
        _variant_t columnRange = worksheet->Get(L"Columns");
        place = 1;
        for (int k = 0; k < columns; ++k) {
            int w = width[static_cast<std::size_t>(k)];
            if (w == -1) continue;
            Object(Object(columnRange)->Get(L"Item", {_variant_t(place++)}))
                ->Put(L"ColumnWidth", _variant_t(static_cast<long>(std::min(w, 20))));
        }
        if (show) app->Put(L"Visible", _variant_t(true));
        if (fileName && *fileName) {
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
        result = EXCEL_CALLFAILED;
    }
    app->Release();
    CoUninitialize();
    return result;
}

} // namespace KV
