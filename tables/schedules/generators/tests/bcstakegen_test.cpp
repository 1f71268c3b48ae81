// The broken-chain stake table's rows: lengthening and shortening, the
// accumulated chains and the continuous mileage; files without breaks.
#include "gentest.h"

#include "schedules/generators/bcstakegen.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace schedulestest {
namespace {

class BCStakeGenTest : public GeneratorTest {
protected:
    // A broken-chain file in the project folder; its stored (relative) path.
    static CString WriteChains(const wchar_t* name, const std::wstring& lines) { return WriteProjectFile(name, L"VORL80\r\n" + lines); }
};

TEST_F(BCStakeGenTest, LongThenShortChainGiveTheirSumsAndTheContinuousMileage) {
    CDrawBCStakeTable generator(L"K");
    generator.m_strFilePath = WriteChains(L"K.dl", L"1120 1100\r\n2000 2030\r\n");
    ASSERT_TRUE(generator.SetBCFile(CString(roadtest::kProject) + L"\\K.dl"));
    generator.m_dStartStake = 0.0;
    generator.m_dEndStake = 3000.0;
    ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(generator.GetDataCount(), 4);
    const auto text = [&](int row, int column) {
        return std::wstring(generator.m_arrBCStake[row].m_text[column].GetString());
    };
    EXPECT_EQ(text(0, 8), L"起点");
    EXPECT_EQ(text(3, 8), L"终点");
    // Every stake with its kilometre, between whole kilometres too: the
    // ends written and continuous, the breaks' back and ahead stakes.
    EXPECT_EQ(text(0, 0), L"K0+000");
    EXPECT_EQ(text(1, 1), L"K1+120");
    EXPECT_EQ(text(1, 2), L"K1+100");
    EXPECT_EQ(text(2, 1), L"K2+000");
    EXPECT_EQ(text(2, 2), L"K2+030");
    // Continuous 3000 is written 3000 - 20 + 30.
    EXPECT_EQ(text(3, 0), L"K3+010");
    EXPECT_EQ(text(3, 7), L"K3+000");
    // (1120, 1100): 20 longer.
    EXPECT_EQ(text(1, 3), L"20");
    EXPECT_EQ(text(1, 4), L"");
    EXPECT_EQ(text(1, 5), L"20");
    EXPECT_EQ(text(1, 6), L"0");
    EXPECT_EQ(text(1, 7), L"K1+120");
    // (2000, 2030): 30 shorter.
    EXPECT_EQ(text(2, 3), L"");
    EXPECT_EQ(text(2, 4), L"30");
    EXPECT_EQ(text(2, 5), L"20");
    EXPECT_EQ(text(2, 6), L"30");
    EXPECT_EQ(text(2, 7), L"K2+020");
    // One stake a row: the start and end written, the breaks' ahead stakes.
    ASSERT_EQ(generator.m_stakeArr.length(), 4);
    EXPECT_DOUBLE_EQ(generator.m_stakeArr[1], 1100.0);
    EXPECT_DOUBLE_EQ(generator.m_stakeArr[2], 2030.0);
}

TEST_F(BCStakeGenTest, AMissingFileOrOneWithoutBreaksGivesNoTable) {
    CDrawBCStakeTable missing(L"K");
    missing.m_strFilePath = L".\\none.dl";
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);

    CDrawBCStakeTable empty(L"K");
    empty.m_strFilePath = WriteChains(L"E.dl", L"");
    empty.m_bShowMsg = false;
    EXPECT_FALSE(empty.SetBCFile(CString(roadtest::kProject) + L"\\E.dl"));
    EXPECT_EQ(empty.GetDataArr(), CDrawTable::ReadError);
    EXPECT_EQ(empty.GetDataCount(), 0);
}

} // namespace
} // namespace schedulestest
