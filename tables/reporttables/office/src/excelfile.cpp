// ExcelFile: the export sequence, the cell rules and the table writers.
#include "reporttables/office/excelfile.h"

#include "reporttables/office/officeexport.h"

#include "win/window.h"

#include <cwchar>
#include <cwctype>

namespace {

constexpr DWORD kExcelBlack = 0;
constexpr int kExcelTitleSize = 24;
constexpr int kExcelBodySize = 9;
constexpr const wchar_t* kExcelTitleFont = L"黑体";
constexpr const wchar_t* kExcelBodyFont = L"宋体";

// Whether the text is a plain decimal number: an optional minus, digits
// without a leading zero (but "0" itself), optional decimals.
bool PlainDecimal(const CString& text) {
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

CString TrimmedStake(const TFJSB_STRUCT& row) {
    CString stake = row.m_text[0];
    stake.Trim();
    return stake;
}

} // namespace

ExcelFile::ExcelFile(int table, HWND progress)
    : m_progress(progress), m_strDataPath(reporttables::ExportDataPath()), m_nTable(table) {
    InitLayout();
}

ExcelFile::~ExcelFile() = default;

void ExcelFile::InitLayout() {
    static constexpr int kColumns[] = {28, 16, 10, 16, 35, 34};
    static constexpr int kRowsPerPage[] = {10, 43, 35, 25, 40, 27};
    if (m_nTable < 0 || m_nTable > reporttables::kExportEarthAndRock) return;
    m_nColumns = kColumns[m_nTable];
    m_nRowsPerPage = kRowsPerPage[m_nTable];
    if (m_nTable == reporttables::kExportEarthwork) {
        m_tfjsbOptions = reporttables::EarthworkExcelOptions();
        if (m_tfjsbOptions.m_bKmSubtotals) m_nRowsPerPage -= 2;
    }
}

void ExcelFile::Post(WPARAM wParam, LPARAM lParam) const {
    if (m_progress != nullptr) ::PostMessageW(m_progress, reporttables::kExportMessage, wParam, lParam);
}

void ExcelFile::Step() const {
    Post(0, reporttables::kExportStep);
}

void ExcelFile::PutCell(long row, long col, const CString& text) {
    if (text.IsEmpty()) return;
    if (PlainDecimal(text))
        SetText(row, col, std::wcstod(text.GetString(), nullptr));
    else
        SetText(row, col, L"'" + text); // stored as text, never read as a formula or a number
}

void ExcelFile::PutCells(const CellArray& cells) {
    for (INT_PTR i = 0; i < cells.GetSize(); ++i)
        PutCell(cells[i].row, cells[i].col, cells[i].text);
}

void ExcelFile::Merge(long row1, long col1, long row2, long col2) {
    SetOperRange(row1, col1, row2, col2);
    ManyToOne();
}

void ExcelFile::Frame(long row1, long col1, long row2, long col2) {
    SetOperRange(row1, col1, row2, col2);
    BorderAround(true, true, true, true, false, false, Excel::xlDouble, kExcelBlack);
    BorderAround(false, false, false, false, true, true, Excel::xlContinuous, kExcelBlack);
}

void ExcelFile::BodyStyle(long row1, long col1, long row2, long col2) {
    SetOperRange(row1, col1, row2, col2);
    SetFontStyle(kExcelBodyFont, kExcelBodySize, kExcelBlack);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
}

void ExcelFile::Title(long row, const CString& text) {
    Merge(row, 1, row + 1, m_nColumns);
    SetFontStyle(kExcelTitleFont, kExcelTitleSize, kExcelBlack);
    SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    PutCell(row, 1, text);
}

void ExcelFile::NewSheet(const wchar_t* name) {
    AddNewWorkbook(static_cast<const wchar_t*>(nullptr), 1);
    SetSheetName(name);
    SetPageSetup();
}

bool ExcelFile::WriteExcel() {
    INT_PTR rows = 0;
    switch (m_nTable) {
    case reporttables::kExportEarthwork:
        rows = reporttables::EarthworkTableRows().GetSize();
        break;
    default:
        m_strFailure = L"此表格的Excel输出尚未提供。";
        return false;
    }
    if (rows < 1) return false;
    Post(0, reporttables::kExportStatus);
    const bool twice = m_nTable == reporttables::kExportEarthwork || m_nTable == reporttables::kExportLandUse ||
                       m_nTable == reporttables::kExportEarthAndRock;
    Post(static_cast<WPARAM>(twice ? 2 * rows : rows), reporttables::kExportTotal);
    if (!RunExcel(false)) {
        m_strFailure = L"无法启动EXCEL！";
        return false;
    }
    SetWarning(false);
    Post(2, reporttables::kExportStatus);
    m_nRowCursor = 0;
    WriteTfjsbTable();
    SetWarning(true);
    return true;
}

CString ExcelFile::GetTfjsbTitle() const {
    static constexpr const wchar_t* kTitles[] = {
        L"土\r\r方\r\r计\r\r算\r\r表",     L"快\r\r车\r\r道\r\r统\r\r计\r\r表", L"慢\r\r车\r\r道\r\r统\r\r计\r\r表",
        L"绿\r\r化\r\r带\r\r统\r\r计\r\r表", L"人\r\r行\r\r道\r\r统\r\r计\r\r表", L"路\r\r肩\r\r统\r\r计\r\r表",
        L"边\r\r坡\r\r统\r\r计\r\r表",     L"清\r\r表\r\r统\r\r计\r\r表"};
    const int type = m_tfjsbOptions.m_nTableType;
    return type >= 1 && type <= 7 ? kTitles[type] : kTitles[0];
}

void ExcelFile::WriteTfjsbTable() {
    const CArray<TFJSB_STRUCT, const TFJSB_STRUCT&>& rows = reporttables::EarthworkTableRows();
    const bool km = m_tfjsbOptions.m_bKmSubtotals;
    const int r = m_nRowsPerPage;
    NewSheet(L"土方计算表");
    for (long col = 1; col <= 10; ++col)
        SetOneRowWidth(col, 17);
    const int n = static_cast<int>(rows.GetSize());
    const int perPage = 2 * r - 2;
    const TFJSB_STRUCT empty;
    int k = -1;
    m_nCurrentPage = 1;
    while (k + 1 < n) {
        bool pad = false;
        m_tfjsbPage.RemoveAll();
        for (int i = 0; i < perPage; ++i) {
            ++k;
            if (k >= n) {
                if (km) m_tfjsbPage.Add(empty);
                break;
            }
            if (!km) {
                m_tfjsbPage.Add(rows[k]);
                continue;
            }
            if (pad) {
                m_tfjsbPage.Add(empty);
                --k;
            } else {
                m_tfjsbPage.Add(rows[k]);
            }
            const bool full = m_tfjsbPage.GetSize() == r;
            if (full) pad = false;
            if (i > 0 && rows[k].m_nFlag == 1 && !full) pad = true;
        }
        // The page that took the table's last row carries the section total.
        m_bLastPage = k >= n - 1;
        if (km && k < n) --k;
        m_bHasNextRow = k + 1 < n;
        if (m_bHasNextRow) m_nextRow = rows[k + 1];
        ++m_nRowCursor;
        m_nRowCursor = WriteTfjsbPage(m_nRowCursor, 1);
        m_tfjsbPage.RemoveAll();
        ++m_nCurrentPage;
    }
    m_nPageCount = m_nCurrentPage - 1;
}

long ExcelFile::WriteTfjsbPage(long top, long) {
    const bool km = m_tfjsbOptions.m_bKmSubtotals;
    const int r = m_nRowsPerPage;
    const TFJSB_STRUCT empty;
    Title(top, GetTfjsbTitle());
    static constexpr const wchar_t* kPlainHeads[] = {L"桩号", L"填方面积(平方米)", L"挖方面积(平方米)", L"填方量(立方米)",
                                                     L"挖方量(立方米)"};
    static constexpr const wchar_t* kSplitHeads[] = {L"桩号", L"填方段清表面积(平方米)", L"挖方段清表面积(平方米)",
                                                     L"填方段清表量(立方米)", L"挖方段清表量(立方米)"};
    const bool split = m_tfjsbOptions.m_nTableType == 7 && m_tfjsbOptions.m_bSplit;
    for (long col = 1; col <= 5; ++col)
        PutCell(top + 2, col, split ? kSplitHeads[col - 1] : kPlainHeads[col - 1]);
    for (long row = top + 3; row <= top + (km ? 4 : 1) + 2 * r; ++row)
        SetOneLineHigh(row, 9);

    CArray<TFJSB_STRUCT, const TFJSB_STRUCT&> entries;
    entries.Copy(m_tfjsbPage);
    const int m = static_cast<int>(entries.GetSize());
    // The second group starts with the first group's last stake again (a
    // page of R + 1 entries too, so the interval between them is written).
    if (m > r) {
        if (km) {
            int last = r - 1;
            while (last > 0 && TrimmedStake(entries[last]).IsEmpty())
                --last;
            entries.InsertAt(r, TFJSB_STRUCT(entries[last]));
            entries.Add(empty);
        } else {
            entries.InsertAt(r, TFJSB_STRUCT(entries[r - 1]));
        }
    }
    if (!km && m_bHasNextRow) entries.Add(m_nextRow);
    const int n = static_cast<int>(entries.GetSize());

    bool totalWritten = false;
    long totalRow = 0;
    long totalCol = 0;
    for (int g = 0; g < 2; ++g) {
        const long c = 5 * g + 1;
        if (g == 1) {
            SetOperRange(top + 2, 1, top + 2, 5);
            Copy(top + 2, 6);
        }
        int kmEnd = -1;
        long lastBand = 0;
        bool done = false;
        for (int i = 0; i < r; ++i) {
            const int e = r * g + i;
            if (e >= n) continue;
            const TFJSB_STRUCT& entry = entries[e];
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
        if (lastBand == 0) break;
        long rr = lastBand;
        if (km) {
            Frame(top + 2, c, rr + 3, c + 4);
            BodyStyle(top + 2, c, rr + 3, c + 4);
            Merge(rr + 2, c, rr + 3, c + 2);
            Merge(rr + 2, c + 3, rr + 3, c + 3);
            Merge(rr + 2, c + 4, rr + 3, c + 4);
            PutCell(rr + 2, c, L"本\r公\r里\r小\r计");
            if (kmEnd > 0 && kmEnd % r != 0) {
                PutCell(rr + 2, c + 3, entries[kmEnd].m_text[5]);
                PutCell(rr + 2, c + 4, entries[kmEnd].m_text[6]);
            }
        }
        Frame(top + 2, c, rr + 1, c + 4);
        if (!done) continue;
        TFJSB_STRUCT x = entries[n - 1];
        if (km && kmEnd > 0) {
            x = entries[kmEnd];
            rr += 2;
        }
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
            if ((g == 0 && i == r - 1) || e >= n - 1) continue;
            TFJSB_STRUCT entry = entries[e];
            if (km && (e == n - 2 || TrimmedStake(entries[e + 1]).IsEmpty())) entry = empty;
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
        SetOperRange(totalRow, totalCol, totalRow, totalCol + 4);
        SetFontStyle(kExcelTitleFont, 18, kExcelBlack);
    }
    return top + 2 * r + 4 + (km ? 2 : 0);
}

namespace reporttables {

ExportOutcome WriteOfficeTable(int table, bool word, HWND progress) {
    ExportOutcome outcome;
    if (word) {
        outcome.failure = L"Word 格式的输出尚未提供。";
        return outcome;
    }
    ExcelFile file(table, progress);
    if (!file.WriteExcel()) {
        outcome.failure = file.Failure();
        file.Release();
        return outcome;
    }
    const CString path = FreeExportPath(table);
    file.Save(path, false);
    file.CloseWorkBook();
    file.Release();
    outcome.written = true;
    outcome.path = path;
    return outcome;
}

} // namespace reporttables
