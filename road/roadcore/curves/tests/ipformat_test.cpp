// The intersection-point file's kind codes and row check.
#include "roadcore/curves/ipformat.h"

#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Splits a row at spaces into the field array that the counting and checking functions take. Only
// L' ' separates, so a tab would stay inside a field.
CStringArray Fields(const wchar_t* row) {
    CStringArray fields;
    std::wstring text = row;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L' ', start);
        // The last field has no space after it, so it ends at the end of the text; start then
        // becomes size + 1 and the loop stops.
        if (end == std::wstring::npos) end = text.size();
        // Leading or doubled spaces give end == start and add nothing, so field numbers don't
        // shift.
        if (end > start) fields.Add(CString(text.substr(start, end - start)));
        start = end + 1;
    }
    return fields;
}

// With false the code is converted: 3 becomes 1, 4 to 6 become 12 to 14, and 7 or an unknown 99
// falls to 0. With true even 99 comes back unchanged.
TEST(IpFileCodes, OlderCodesConvert) {
    const struct {
        int older, current;
    } rows[] = {{-2, -2}, {-1, -1}, {0, 0},  {1, 0}, {2, 0}, {3, 1},
                {4, 12},  {5, 13},  {6, 14}, {7, 0}, {99, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(HhQx::GetNewQxType(r.older, false), r.current) << r.older;
        EXPECT_EQ(HhQx::GetNewQxType(r.older, true), r.older) << r.older;
    }
}

TEST(IpFileCodes, TrailingWordsAreNoFields) {
    // 1e8 counts as a number, so only the closing word drops out of the nine fields.
    EXPECT_EQ(HhQx::CountJdFields(Fields(L"1 3000000 500000 1e8 0 300 0 100000000 curve")), 8);
    EXPECT_EQ(HhQx::CountJdFields(Fields(L"0 3000000 500000 bend")), 3);
    // The count runs to the last number: "word" is included because 0 follows it.
    EXPECT_EQ(HhQx::CountJdFields(Fields(L"-1 3000000 500000 word 0")), 5);
    EXPECT_EQ(HhQx::CountJdFields(Fields(L"text")), 0);
}

// The count decides which message a bad word gets. "-1 3000000 500000 word 0" counts five fields
// and is refused for its fourth value; without the final 0 it counts three and is refused for
// having too few.
TEST(IpFileRowCheck, AcceptsAndRefuses) {
    const struct {
        const wchar_t* row;
        const wchar_t* message; // nullptr: accepted
    } rows[] = {
        {L"-1 3000000 500000 1000", nullptr},
        {L"-1 3000000 500000 1000 text", nullptr},
        {L"1 3000000 500000 100000000 150 300 150 100000000 curve", nullptr},
        {L"7 3000000 500000 3000100 500100 120", nullptr}, // six fields pass; the reader needs nine
        {L"1.5 3000000 500000 100000000 150 300 150 100000000",
         L"第3行第1个数据错误，交点表示符必须为整数!\n\n错误的数据： 1.5 。"},
        {L"1 3000000 500000 100000000 150 -300 150 100000000",
         L"第3行第6个数据错误，半径值必须为正数!\n\n错误数据为： -300"},
        {L"1 3000000 500000 100000000 150 +0 150 100000000",
         L"第3行第6个数据错误，半径值必须为正数!\n\n错误数据为： +0"},
        {L"1 3000000 500000 100000000 -150 300 150 100000000",
         L"第3行第5个数据错误，缓和曲线参数或长度值必须为非负数!\n\n错误数据为： -150"},
        {L"1 3000000 500000 100000000 150 300 150 100000000 -5",
         L"第3行第9个数据错误，缓和曲线参数或长度值必须为非负数!\n\n错误数据为： -5"},
        {L"10 3000000 500000 100000000 -150 300",
         L"第3行第5个数据错误，缓和曲线参数必须为非负数!\n\n错误数据为： -150"},
        {L"15 3000000 500000", L"第3行数据错误，包含不能识别的交点标示符!"},
        {L"-3 3000000 500000 1 2 3 4 5", L"第3行数据错误，包含不能识别的交点标示符!"},
        {L"-1 3000000 500000 word 0", L"第3行第4个数据错误，桩号值必须为数!\n\n错误数据为： word"},
        {L"-1 3000000 500000 word", L"第3行数据错误，起点数据必须为4个!"},
        {L"-2 3000000", L"第3行数据错误，终点数据必须为3个!"},
        {L"0 3000000", L"第3行数据错误，折点数据必须为3个!"},
        {L"0 3000000 x500000", L"第3行数据错误，折点数据必须为3个!"},
        {L"0 north 500000", L"第3行第2个数据错误，坐标值必须为数!\n\n错误数据为： north"},
        {L"3 3000000 500000 3000100 500100 1e8 0 300 0 400 0",
         L"第3行数据错误，双交点五单元平曲线数据必须为12个!"},
        {L"11 3000000 500000 3000100 500100 100000000 0 300 0",
         L"第3行数据错误，双交点三单元平曲线数据必须为10个!"},
        {L"13 3000000 500000 100000000 100 300 0 400 100 100000000 -1",
         L"第3行第11个数据错误，缓和曲线参数或长度值必须为非负数!\n\n错误数据为： -1"},
        {L"14 3000000 500000 3000100 500100 100000000 0 300 0 400 0 100000000",
         L"第3行数据错误，五单元回头曲线数据必须为13个!"},
        {L"12 3000000 500000 3000100 500100 300 0 3000050 0",
         L"第3行数据错误，三单元回头曲线数据必须为10个!"},
    };
    for (const auto& r : rows) {
        // Preset text shows whether the check wrote to the message; an accepted row must leave it
        // as it was.
        CString message = L"before";
        // The row index is zero-based: 2 is reported as row 3, while field numbers in the messages
        // start at 1.
        const bool ok = HhQx::CheckJdText(2, Fields(r.row), message, true);
        EXPECT_EQ(ok, r.message == nullptr) << CString(r.row).GetString();
        EXPECT_EQ(std::wstring(message.GetString()), std::wstring(r.message ? r.message : L"before"))
            << CString(r.row).GetString();
    }
}

// An empty row is refused without any text, so a false result alone doesn't mean the message was
// set.
TEST(IpFileRowCheck, RowWithoutFieldsLeavesTheMessage) {
    CString message = L"before";
    EXPECT_FALSE(HhQx::CheckJdText(0, CStringArray(), message, true));
    EXPECT_EQ(std::wstring(message.GetString()), L"before");
}

} // namespace
