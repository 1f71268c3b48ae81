// The TDL workbook's sheet reader on any cells: the first byte chooses the
// sheet (its name), the rest are its rows (lines) of cells (tabs), UTF-8.
// Reading writes the sheet's files into a scratch folder, emptied for each
// input (a file left there would only be replaced after a question, which
// a run without a user answers No); no input may crash, hang or leak, and
// a sheet it reads for nothing answers false.
#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "workbench/conversions/tdlworkbook.h"
#include "workbench/wizard/dtmanager.h"

#include "roadstore/brokenchain.h"
#include "roadstore/excelbase.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const wchar_t* kSheets[] = {L"纵断高程", L"变坡点", L"交叉口", L"立面图例", L"地质概况",
                                      L"横断高程", L"横断面", L"IP表",   L"平曲线",   L"其他"};
constexpr std::size_t kSheetCount = sizeof(kSheets) / sizeof(kSheets[0]);
// Larger inputs add nothing the reader has not seen, only time.
constexpr std::size_t kMostRows = 64;
constexpr std::size_t kMostColumns = 16;

const std::string& Folder() {
    static const fuzzscratch::Folder dir("tdlsheet_fuzz");
    return dir.Path();
}

std::vector<std::vector<std::wstring>> Rows(const std::wstring& text) {
    std::vector<std::vector<std::wstring>> rows(1);
    std::wstring cell;
    for (wchar_t c : text) {
        if (c == L'\t' || c == L'\n') {
            rows.back().push_back(cell);
            cell.clear();
            if (c == L'\n') {
                if (rows.size() == kMostRows) return rows;
                rows.emplace_back();
            }
        } else {
            cell += c;
        }
    }
    rows.back().push_back(cell);
    return rows;
}

void Seed(const char* name, std::uint8_t sheet, const std::string& cells) {
    fuzzseeds::Write(name, std::string(1, static_cast<char>(sheet)) + cells);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    Seed("ground", 0, "桩号\t高程\n0\t100\n200\t102.5\nK0+450\t104\n");
    Seed("grades", 1, "桩号\t高程\t半径\n0\t100\t0\n300\t103\t5000\n600\t101\t0\n");
    Seed("junctions", 2, "桩号\t\t\t前\t后\n100\t\t\t0\t0\n150\t\t\t8\t12\n");
    Seed("structures", 3, "桩号\t类型\t底标高\n120\t1\t98.5\n240\t9\t97\n");
    Seed("ip", 7, "序号\t交点坐标(X)\t交点坐标(Y)\t半径\t缓和1\t缓和2\n1\t3000000\t500000\t0\t0\t0\n"
                  "2\t3000200\t500020\t300\t50\t60\n3\t3000300\t500080\t0\t0\t0\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const wchar_t* sheet = kSheets[data[0] % kSheetCount];
    const std::wstring text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    CDTManager& manager = GetDTManager();
    manager.SetSavePath(CString(platform::UnmapPath(Folder()).c_str()));
    manager.SetRoadName(L"fuzz");
    manager.Tdl().Clear();
    CExcelBase xl;
    if (!xl.RunExcel(false)) std::abort();
    xl.AddNewWorkbook(nullptr, 1);
    xl.SetSheetName(sheet);
    const auto rows = Rows(text);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size() && c < kMostColumns; ++c)
            if (!rows[r][c].empty())
                xl.SetCellText(static_cast<long>(r + 1), static_cast<long>(c + 1), rows[r][c].c_str());
    const CBrokenChain chains;
    const bool read = manager.ReadTdlSheet(xl, sheet, chains);
    if (read && std::wstring(sheet) == L"平曲线") std::abort(); // a sheet read for nothing
    xl.CloseWorkBook();
    xl.ExitExcel();
    xl.Release();
    return 0;
}
