#include "roadcore/curves/dicadfile.h"

#include "makerlibs/corelib.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

namespace {

TEST(DICadJdCheck, RowsOfTheTable) {
    const struct {
        const wchar_t* row;
        const wchar_t* message; // "" when the row passes
    } cases[] = {
        {L"-1 3000000.75 500000.25 1000", L""},
        {L"-1 3000000.75 500000.25 K1 0", L"第5行第4个数据错误，桩号值必须为数!"},
        {L"-1 3000000.75 500000.25 K1", L"第5行数据错误，起点数据必须为4个!"}, // a trailing word is no field
        {L"-2 3000000.75 500000.25", L""},
        {L"0 3000000.75 500000.25", L""}, // three fields suffice
        {L"0 3000000.75", L"第5行数据错误，终点数据必须为4个!"},
        {L"1 3000000.75 500000.25 1 2 3 4 5", L"第5行数据错误，包含不能识别的交点标示符!"},
        {L"2 3000000.75 500000.25", L"第5行数据错误，包含不能识别的交点标示符!"},
        {L"x 3000000.75 500000.25", L"第5行第1个数据错误，交点表示符必须为整数!"},
        {L"3 3000000.75 500000.25 1000000 L40 300 L40 1000000", L""},
        {L"3 3000000.75 500000.25 1000000 L40 300 L40 1000000 JD2", L""}, // a trailing name
        {L"3 3000000.75 500000.25 1000000 150 300 150", L"第5行数据错误，单交点三单元平曲线数据必须为8个!"},
        {L"3 3000000.75 500000.25 1000000 150 0 150 1000000", L"第5行第6个数据错误，半径值必须为正数!"},
        {L"3 3000000.75 500000.25 1000000 150 +0 150 1000000", L"第5行第6个数据错误，半径值必须为正数!"},
        {L"3 3000000.75 500000.25 1000000 -150 300 150 1000000",
         L"第5行第5个数据错误，缓和曲线参数或长度值必须为非负数!"},
        {L"3 3000000.75 500000.25 1000000 S2 300 150 1000000",
         L"第5行第5个数据错误，缓和曲线参数或长度值必须为非负数!"},
        {L"4 3000000 500000 3000100 500100 1000000 150 30 150 1000000", L""},
        {L"4 3000000 500000 3000100 500100 1000000 150 -30 150 1000000",
         L"第5行第8个数据错误，半径值必须为正数!"},
        // The ratio form of the first arc, for both five-element kinds.
        {L"5 3000000.75 500000.25 1000000 150 300 100 500 150 1000000 S2", L""},
        {L"6 3000000 500000 3000100 500100 1000000 150 300 100 500 150 1000000 S2", L""},
        {L"6 3000000 500000 3000100 500100 1000000 150 300 100 500 150",
         L"第5行数据错误，五单元回头曲线数据必须为13个!"},
    };
    for (const auto& c : cases) {
        CStringArray fields;
        corelib::SplitText(c.row, L' ', fields);
        CString message;
        EXPECT_EQ(HhQx::CheckDICadJdText(4, fields, message), *c.message == 0) << CStringA(c.row).GetString();
        EXPECT_TRUE(message.Find(c.message) == 0) << CStringA(c.row).GetString();
    }
    CStringArray none;
    CString message = L"kept";
    EXPECT_FALSE(HhQx::CheckDICadJdText(0, none, message));
    EXPECT_EQ(message, L"kept");
}

} // namespace
