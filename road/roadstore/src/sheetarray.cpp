#include "roadstore/sheetarray.h"

#include "roadstore/excelbase.h"
#include "roadstore/progressbar.h"

#include "base/atomicfile.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "commonkit/message.h"
#include "makerlibs/corelib.h"
#include "mfc/collections.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr wchar_t kStartFailed[] = L"启动Excel失败!";
constexpr wchar_t kNoApplication[] = L"无法获取Excel程序指针!";
constexpr wchar_t kMissing[] = L"文件 %s 不存在,请检查";
constexpr wchar_t kNoData[] = L"文件 %s 中没有数据,请检查";
constexpr wchar_t kNoSheet[] = L"文件 %s 当中,\n没有找到名称为 %s 的表单,请检查";
constexpr wchar_t kFailed[] = L"文件 %s 读写错误：%s";

void ErrorBox(const CString& text) {
    KV::MsgBox(nullptr, text, MB_OK | MB_ICONERROR);
}

// The progress dialog and the hidden application, for one exchange; the
// application is closed and the dialog ended however the exchange ends.
class Session {
public:
    Session() {
        CProgressBar::Init(nullptr, false);
        CProgressBar::SetInfomation(L"正在打开Excel……");
    }
    ~Session() {
        CProgressBar::Release();
        if (m_xl.m_app) m_xl.ExitExcel();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the application; false (after the message) when it cannot.
    bool Start() {
        if (!m_xl.RunExcel(false)) {
            ErrorBox(kStartFailed);
            return false;
        }
        if (!m_xl.m_app) {
            ErrorBox(kNoApplication);
            return false;
        }
        return true;
    }
    // The first worksheet named exactly `name` becomes current.
    bool FindSheet(const CString& name) {
        const long n = m_xl.m_sheets->GetCount();
        for (long i = 1; i <= n; ++i) {
            Excel::_WorksheetPtr sheet = m_xl.m_sheets->GetItem(_variant_t(i));
            if (sheet && name == static_cast<const wchar_t*>(sheet->GetName())) {
                m_xl.m_sheet = sheet;
                return true;
            }
        }
        return false;
    }

    CExcelBase m_xl;
};

// A cell's value as text: numbers in the fewest digits that read back the
// same, texts as they are, empty cells "".
CString ValueText(const _variant_t& v) {
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return CString();
    case VT_R8:
    case VT_R4:
    case VT_I4:
    case VT_I2: {
        const double d = static_cast<double>(v);
        char buf[40];
        for (int digits = 15; digits <= 17; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*g", digits, d);
            if (std::strtod(buf, nullptr) == d) break;
        }
        return CString(buf);
    }
    case VT_BOOL:
        return v.boolVal ? CString(L"TRUE") : CString(L"FALSE");
    default:
        return CString(static_cast<const wchar_t*>(_bstr_t(v)));
    }
}

// Saves the workbook as the whole new file at `path`, in the one format we
// write (also over an older-format workbook, which the workbook itself never
// writes over): into a private temporary folder first, then put in place
// through base/atomicfile.h, so a failed save keeps the old file. Throws
// _com_error.
void SaveOver(CExcelBase& xl, const CString& path) {
    std::string folder = (std::filesystem::temp_directory_path() / "roadsheet-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) throw _com_error(E_FAIL, L"无法建立临时文件夹");
    struct Remove {
        std::string folder;
        ~Remove() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } remove{folder};
    const std::string saved = folder + "/book.xlsx";
    xl.m_workbook->SaveAs(_variant_t(CString(saved.c_str()).GetString()),
                          _variant_t(static_cast<long>(Excel::xlOpenXMLWorkbook)));
    std::ifstream in(saved, std::ios::binary);
    if (!in) throw _com_error(E_FAIL, L"无法读取保存的工作簿");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw _com_error(E_FAIL, L"无法读取保存的工作簿");
    int error = 0;
    if (!platform::ReplaceFileContents(platform::MapPath(path.GetString()), bytes, true, &error))
        throw _com_error(E_FAIL, CString(std::strerror(error)).GetString());
}

} // namespace

namespace DL {

bool WriteStringArrayToExcel(const CString& sheetName, const CString& path, const CStringArray& rows) {
    Session s;
    if (!s.Start()) return false;
    CExcelBase& xl = s.m_xl;
    try {
        if (corelib::FileExists(path)) xl.OpenWorkbook(path, true);
        if (xl.m_workbooks->GetCount() >= 1) {
            if (s.FindSheet(sheetName)) {
                Excel::RangePtr cells = xl.m_sheet->Cells;
                cells->Clear();
            } else {
                xl.m_sheet = xl.m_sheets->Add();
                xl.SetSheetName(sheetName);
            }
        } else {
            // The one sheet is named for the data; a file name may be
            // longer or hold characters no sheet name can.
            xl.AddNewWorkbook(sheetName, L"");
        }
        Excel::RangePtr cells = xl.m_sheet->Cells;
        const INT_PTR n = rows.GetSize();
        CStringArray fields;
        for (INT_PTR i = 0; i < n; ++i) {
            CString info;
            info.Format(L"正在写入第%d行,共%d行", static_cast<int>(i + 1), static_cast<int>(n));
            CProgressBar::SetInfomation(info);
            CProgressBar::SetPos(static_cast<int>(i * 100 / n));
            corelib::SplitText(rows[i], L' ', fields);
            for (INT_PTR j = 0; j < fields.GetSize(); ++j)
                cells->GetItem(_variant_t(static_cast<long>(i + 1)), _variant_t(static_cast<long>(j + 1)))
                    ->Value = _variant_t(fields[j].GetString());
        }
        SaveOver(xl, path);
    } catch (const _com_error& e) {
        CString text;
        text.Format(kFailed, path.GetString(), static_cast<const wchar_t*>(e.Description()));
        ErrorBox(text);
        return false;
    }
    return true;
}

bool ReadStringArrayFromExcel(const CString& sheetName, const CString& path, CStringArray& rows) {
    std::vector<int> numbers;
    return ReadStringArrayFromExcel(sheetName, path, rows, numbers);
}

bool ReadStringArrayFromExcel(const CString& sheetName, const CString& path, CStringArray& rows,
                              std::vector<int>& numbers, std::vector<int>* gaps) {
    Session s;
    if (!s.Start()) return false;
    CExcelBase& xl = s.m_xl;
    CString text;
    try {
        if (!corelib::FileExists(path)) {
            text.Format(kMissing, path.GetString());
        } else {
            try {
                xl.OpenWorkbook(path, true);
            } catch (const _com_error&) {
                // Not a workbook, or a damaged one: nothing to read.
            }
            if (xl.m_workbooks->GetCount() < 1)
                text.Format(kNoData, path.GetString());
            else if (!s.FindSheet(sheetName))
                text.Format(kNoSheet, path.GetString(), sheetName.GetString());
        }
        if (!text.IsEmpty()) {
            ErrorBox(text);
            return false;
        }
        // Every row and column of the used range (it starts at A1 or after):
        // a blank row in it is passed over, not the sheet's end.
        xl.GetUsedRange();
        const long lastRow = std::max(1L, xl.m_endRow);
        const long lastCol = std::max(1L, xl.m_endCol);
        Excel::RangePtr cells = xl.m_sheet->Cells;
        auto value = [&](long r, long c) {
            return ValueText(cells->GetItem(_variant_t(r), _variant_t(c))->GetValue());
        };
        CStringArray read;
        std::vector<int> readNumbers, readGaps;
        for (long r = 1; r <= lastRow; ++r) {
            CString info;
            info.Format(L"正在读取第%d行", static_cast<int>(r));
            CProgressBar::SetInfomation(info);
            CProgressBar::SetPos(static_cast<int>((r - 1) * 100 / lastRow));
            std::vector<CString> row;
            for (long c = 1; c <= lastCol; ++c)
                row.push_back(value(r, c));
            while (!row.empty() && row.back().IsEmpty())
                row.pop_back();
            // A row whose first two cells are empty is none (a note beside
            // the rows), passed over as a blank row is.
            if (row.empty() || (row[0].IsEmpty() && (row.size() < 2 || row[1].IsEmpty()))) continue;
            // From the second cell on, the first empty cell ends the row (a
            // reader names a row short of its words by its own rule).
            CString line = row[0].IsEmpty() ? CString(L"_") : row[0];
            std::size_t c = 1;
            for (; c < row.size() && !row[c].IsEmpty(); ++c) {
                line += L' ';
                line += row[c];
            }
            line.TrimRight();
            read.Add(line);
            readNumbers.push_back(static_cast<int>(r));
            // An empty cell with a filled one after it: the row's words
            // after it are not in the line.
            readGaps.push_back(c < row.size() ? static_cast<int>(c + 1) : 0);
        }
        rows.Append(read);
        numbers.insert(numbers.end(), readNumbers.begin(), readNumbers.end());
        if (gaps != nullptr) gaps->insert(gaps->end(), readGaps.begin(), readGaps.end());
        return true;
    } catch (const _com_error& e) {
        text.Format(kFailed, path.GetString(), static_cast<const wchar_t*>(e.Description()));
        ErrorBox(text);
        return false;
    }
}

} // namespace DL
