// TDL workbooks for the conversion tests, written through the workbook
// model as the TDL program's exports hold them: sheets by name, each row
// from row 1 (the headings) on, every workbook checked against an
// independent reader.
#pragma once

#include "roadstore/excelbase.h"

#include "testkit/workbooks.h"

#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tdltest {

using Rows = std::vector<std::vector<std::wstring>>;
using Sheet = std::pair<std::wstring, Rows>;

// The workbook T:\src\<name> of the sheets.
inline std::wstring Book(const wchar_t* name, const std::vector<Sheet>& sheets) {
    const std::wstring path = std::wstring(L"T:\\src\\") + name;
    CExcelBase xl;
    EXPECT_TRUE(xl.RunExcel(false));
    xl.AddNewWorkbook(nullptr, static_cast<long>(sheets.size()));
    for (size_t s = 0; s < sheets.size(); ++s) {
        EXPECT_TRUE(xl.SetActiveSheet((L"Sheet" + std::to_wstring(s + 1)).c_str()));
        xl.SetSheetName(sheets[s].first.c_str());
        for (size_t r = 0; r < sheets[s].second.size(); ++r)
            for (size_t c = 0; c < sheets[s].second[r].size(); ++c)
                xl.SetCellText(static_cast<long>(r + 1), static_cast<long>(c + 1),
                               sheets[s].second[r][c].c_str());
    }
    xl.Save(path.c_str(), true);
    xl.ExitExcel();
    xl.Release();
    // The workbook the conversion reads is one an independent reader reads
    // the same.
    static const std::string python = platform::test::PythonWithModule("openpyxl");
    if (!python.empty())
        suitetest::ExpectXlsxReadersAgree(python, path);
    else if (platform::test::OraclesRequired())
        ADD_FAILURE() << "python3-openpyxl is not installed, and SUITE_REQUIRE_ORACLES is set";
    return path;
}

} // namespace tdltest
