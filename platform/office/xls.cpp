// Excel 97-2003 (.xls) workbooks, read-only, through libfreexl: the cells'
// values become a new workbook model; nothing of the binary file is kept
// for writing.
#include "base/codepage.h"
#include "xlmodel.h"

#include <freexl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace platform::office::xl {

namespace {

// Days since 1899-12-30 (the spreadsheet serial date of the 1900 system).
long SerialDay(int y, int m, int d) {
    // Days from civil (proleptic Gregorian), then shifted to the epoch.
    y -= m <= 2;
    // The year has been shifted so that January and February count with the year before, which
    // puts the leap day last. Subtracting 399 first makes the division round down for negative
    // years.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // This is the day within a year that starts in March: 1 March gives 0, because (153 * 0 + 2) /
    // 5 is 0 and d - 1 is 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2000-03-01 era is 5 and doe is 0, so this gives 730485 - 719468 = 11017, and the epoch
    // shift makes it 36586.
    const long days1970 = era * 146097 + static_cast<long>(doe) - 719468;
    return days1970 + 25569;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" as a serial number.
bool SerialOf(const char* text, unsigned char type, double& serial) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // A time alone is a fraction of a day: "06:30:00" is 23400 seconds, or about 0.2708. The
    // caller's serial is assigned only on the paths that return true.
    if (type == FREEXL_CELL_TIME) {
        if (std::sscanf(text, "%d:%d:%d", &h, &mi, &s) != 3) return false;
        serial = (h * 3600 + mi * 60 + s) / 86400.0;
        return true;
    }
    // The count of fields read tells the two forms apart. Three is a date alone, with the time
    // left at zero, and six is a date with a time. A time cut short, such as "2000-03-01 12",
    // gives four and is refused.
    int n = std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
    if (n != 3 && n != 6) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31) return false;
    serial = static_cast<double>(SerialDay(y, mo, d)) + (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

// The largest sheet of the Excel 97-2003 format.
constexpr std::uintmax_t kMaxXlsRows = 65536;
constexpr std::uintmax_t kMaxXlsCols = 256;

struct Handle {
    const void* h = nullptr;
    // Closing in the destructor covers the many early returns of the loader, as well as its normal
    // end.
    ~Handle() {
        if (h) freexl_close(h);
    }
};

} // namespace

// The workbook is built in a local model and moved into book at the very end, so a failed load
// leaves the caller's book as it was. The error pointer may be null.
bool LoadXlsBook(const std::string& nativePath, BookData& book, std::wstring* error) {
    auto fail = [&](const std::wstring& why) {
        if (error) *error = L"文件 " + Utf8ToWide(nativePath) + L" " + why;
        return false;
    };
    Handle x;
    int rc = freexl_open(nativePath.c_str(), &x.h);
    if (rc != FREEXL_OK)
        return fail(L"不是可读的 Excel 97-2003 (.xls) 工作簿 (错误 " + std::to_wstring(rc) + L")");
    unsigned int info = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return fail(L"有密码保护, 不能读取");
    unsigned int sheetCount = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0)
        return fail(L"没有工作表");
    BookData b;
    b.fromFile = false;
    b.readOnlyBinary = true;
    const int dateXf = b.styles.Xf(CellXf{b.styles.NumFmtId("yyyy-mm-dd"), 0, 0, 0, {}});
    const int dateTimeXf = b.styles.Xf(CellXf{b.styles.NumFmtId("yyyy-mm-dd hh:mm:ss"), 0, 0, 0, {}});
    const int timeXf = b.styles.Xf(CellXf{b.styles.NumFmtId("hh:mm:ss"), 0, 0, 0, {}});
    // Cells visited as the sheets' headers declare them, at most a full
    // sheet's worth or sixteen a byte of the file, whichever is more: blank
    // cells take no bytes, so a small file can declare enormous sheets.
    std::error_code sizeError;
    // The overload with an error code does not throw. When it fails its result is a huge number,
    // so the size is used only after sizeError has been checked.
    const std::uintmax_t fileBytes = std::filesystem::file_size(nativePath, sizeError);
    // The base is 65536 * 256 = 16777216 cells. The file's size raises it only from 1 MiB up,
    // where sixteen per byte passes that number.
    std::uintmax_t cellBudget = static_cast<std::uintmax_t>(kMaxXlsRows) * kMaxXlsCols;
    if (!sizeError) cellBudget = std::max(cellBudget, fileBytes * 16);
    for (unsigned int i = 0; i < sheetCount; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(x.h, i, &name) != FREEXL_OK || !name)
            return fail(L"的工作表名称已损坏");
        // The calls for the dimensions and the cell values work on the library's active worksheet,
        // so the selection has to come first for each sheet.
        if (freexl_select_active_worksheet(x.h, i) != FREEXL_OK) return fail(L"的工作表已损坏");
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(x.h, &rows, &cols) != FREEXL_OK) return fail(L"的工作表已损坏");
        if (rows > static_cast<unsigned>(kMaxRow) || cols > kMaxCol) return fail(L"的工作表大小超出范围");
        // Widening before the multiplication keeps the product from wrapping in 32 bits.
        const std::uintmax_t declared = static_cast<std::uintmax_t>(rows) * cols;
        // One budget serves all the sheets. Comparing before subtracting keeps the unsigned value
        // from going below zero.
        if (declared > cellBudget) return fail(L"的单元格太多");
        cellBudget -= declared;
        auto sheet = std::make_shared<SheetData>();
        sheet->name = Utf8ToWide(name);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(x.h, r, c, &v) != FREEXL_OK) return fail(L"的单元格已损坏");
                Cell cell;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.kind = Cell::Number;
                    cell.number = v.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.kind = Cell::Number;
                    cell.number = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.kind = Cell::Text;
                    cell.text = Utf8ToWide(v.value.text_value ? v.value.text_value : "");
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    // SerialOf writes straight into the cell's number. When the text does not
                    // parse, the cell falls back to showing that text unchanged.
                    if (v.value.text_value && SerialOf(v.value.text_value, v.type, cell.number)) {
                        cell.kind = Cell::Number;
                        cell.style = v.type == FREEXL_CELL_DATE       ? dateXf
                                     : v.type == FREEXL_CELL_DATETIME ? dateTimeXf
                                                                      : timeXf;
                    } else {
                        cell.kind = Cell::Text;
                        cell.text = Utf8ToWide(v.value.text_value ? v.value.text_value : "");
                    }
                    break;
                default:
                    // This goes on to the next column, so blank cells get no entry in the map.
                    continue;
                }
                // The library counts rows and columns from 0 and the model from 1: its (0, 0) is
                // stored as {1, 1}, which is A1.
                sheet->cells[{static_cast<int>(r) + 1, c + 1}] = std::move(cell);
            }
        }
        b.sheets.push_back(std::move(sheet));
    }
    book = std::move(b);
    return true;
}

} // namespace platform::office::xl
