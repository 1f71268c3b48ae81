// The table style's settings: written and read back, and damaged settings
// that leave their part of the style as it was.
#include "quantitytables/tablesettings.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>

namespace {

using Settings = std::map<std::wstring, CString>;

quantitytables::SettingReader ReaderOf(const Settings& settings) {
    return [&settings](const wchar_t* key, CString& value) {
        const auto it = settings.find(key);
        if (it == settings.end()) return false;
        value = it->second;
        return true;
    };
}

TEST(TableStyleSettings, AStyleWrittenReadsBackAsItWas) {
    RRTableStyle style;
    style.rowHeight = 12.5;
    style.split = 1;
    style.rowsPerBlock = 30;
    style.selectAll = 0;
    style.columns = {{L"序号", L"编号", 15, 1}, {L"名称", L"名称", 32.25, 0}};
    style.titleStyle = L"HZ";
    style.titleHeight = 6;
    style.headStyle = L"Standard";
    style.headAlign = 3;
    style.dataStyle = L"Standard";
    style.dataHeight = 2.5;
    style.dataAlign = 5;
    Settings stored;
    quantitytables::WriteTableStyle([&](const wchar_t* key, const CString& value) { stored[key] = value; }, style);
    EXPECT_EQ(stored[L"strFL"], CString(L"1'30"));
    EXPECT_EQ(stored[L"strHead"], CString(L"0'序号'编号'15.000'1'名称'名称'32.250'0"));
    EXPECT_EQ(stored[L"strTextStyle"], CString(L"HZ'6'Standard'3.5'3'Standard'2.5'5"));
    RRTableStyle read;
    quantitytables::ReadTableStyle(ReaderOf(stored), L"Current", read);
    EXPECT_EQ(read.rowHeight, 12.5);
    EXPECT_EQ(read.split, 1);
    EXPECT_EQ(read.rowsPerBlock, 30);
    ASSERT_EQ(read.columns.size(), 2u);
    EXPECT_EQ(read.columns[1].caption, CString(L"名称"));
    EXPECT_EQ(read.columns[1].width, 32.25);
    EXPECT_EQ(read.columns[1].shown, 0);
    EXPECT_EQ(read.titleStyle, CString(L"HZ"));
    EXPECT_EQ(read.dataAlign, 5);
}

// A size above 0 reads back above 0, however small (table-tiny-height.txt);
// the others at three decimals.
TEST(TableStyleSettings, EverySizeWrittenReadsBack) {
    struct Case {
        double size;
        const wchar_t* written;
    };
    const Case cases[] = {
        {0.0001, L"0.0001"}, {0.0004999, L"0.0005"}, {1.23e-300, L"1.23e-300"},
        {0.0005, L"0.001"},  {15, L"15"},            {2.5, L"2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        RRTableStyle style;
        style.rowHeight = c.size;
        style.titleStyle = style.headStyle = style.dataStyle = L"Standard";
        style.dataHeight = c.size;
        Settings stored;
        quantitytables::WriteTableStyle([&](const wchar_t* key, const CString& value) { stored[key] = value; },
                                        style);
        EXPECT_EQ(stored[L"strLineHeight"], CString(c.written));
        RRTableStyle read;
        quantitytables::ReadTableStyle(ReaderOf(stored), L"Current", read);
        EXPECT_EQ(read.rowHeight, std::wcstod(c.written, nullptr));
        EXPECT_EQ(read.dataHeight, read.rowHeight);
    }
}

TEST(TableStyleSettings, DamagedSettingsLeaveTheirPartAsItWas) {
    struct Case {
        const char* name;
        std::wstring key;
        CString value;
        double rowHeight;
        int split, rowsPerBlock;
        std::size_t columns;
        CString titleStyle;
    };
    const RRTableStyle defaults;
    const Case cases[] = {
        {"a row height of 0", L"strLineHeight", L"0", defaults.rowHeight, 0, 50, 0, L""},
        {"a blank row height", L"strLineHeight", L" ", defaults.rowHeight, 0, 50, 0, L""},
        {"rows per block out of range", L"strFL", L"2'0", defaults.rowHeight, 0, 50, 0, L""},
        {"one part of the split", L"strFL", L"1", defaults.rowHeight, 0, 50, 0, L""},
        {"a column list not in fours", L"strHead", L"1'序号'序号'20", defaults.rowHeight, 0, 50, 0, L""},
        {"seven text style parts", L"strTextStyle", L"A'7'B'3.5'4'C'3.5", defaults.rowHeight, 0, 50, 0, L""},
        {"a blank style name is the current one", L"strTextStyle", L" '7'B'3.5'4'C'3.5'4", defaults.rowHeight,
         0, 50, 0, L"Current"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings stored = {{c.key, c.value}};
        RRTableStyle style;
        quantitytables::ReadTableStyle(ReaderOf(stored), L"Current", style);
        EXPECT_EQ(style.rowHeight, c.rowHeight);
        EXPECT_EQ(style.split, c.split);
        EXPECT_EQ(style.rowsPerBlock, c.rowsPerBlock);
        EXPECT_EQ(style.columns.size(), c.columns);
        EXPECT_EQ(style.titleStyle, c.titleStyle);
    }
}

} // namespace
