// The widening table's rows from a widening list: the total length and the
// widened area, stakes through the broken chain, lines without an area.
#include "gentest.h"

#include "schedules/generators/widengen.h"

#include "testkit/sandbox.h"

#include "ed/aced.h"

#include <gtest/gtest.h>

#include <string>

namespace schedulestest {
namespace {

class WidenGenTest : public GeneratorTest {
protected:
    static CString WriteList(const wchar_t* name, const std::wstring& lines) { return WriteProjectFile(name, lines); }
};

TEST_F(WidenGenTest, ACurveLineGivesItsTotalLengthAndArea) {
    CDrawWidenTable generator;
    generator.m_strFilePath = WriteList(L"w.txt", L"交点 桩号 半径\r\njd3 1200 300 0.8 120 40 40\r\n"
                                                  L"note jd in a later word K1+200\r\n");
    ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(generator.GetDataCount(), 2);
    const ROADWIDEN_STRUCT& row = generator.m_rows[0];
    EXPECT_EQ(row.m_text[0], L"JD3");
    EXPECT_EQ(row.m_text[1], L"K1+200"); // with its kilometre, as every table row
    EXPECT_EQ(row.m_text[2], L"300");
    EXPECT_EQ(row.m_text[3], L"0.8");
    EXPECT_EQ(row.m_text[7], L"200");
    EXPECT_EQ(row.m_text[8], L"127.866");
    EXPECT_EQ(row.m_text[9], L"");
    ASSERT_EQ(generator.m_stakeArr.length(), 2);
    EXPECT_DOUBLE_EQ(generator.m_stakeArr[0], 1200.0);
}

TEST_F(WidenGenTest, StakesWithAKilometrePrefixReadAsTheirStation) {
    CDrawWidenTable generator;
    generator.m_strFilePath = WriteList(L"k.txt", L"JD1 K1+200 300 0.8 120 40 40\r\n");
    ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(generator.m_stakeArr.length(), 1);
    EXPECT_DOUBLE_EQ(generator.m_stakeArr[0], 1200.0);
}

TEST_F(WidenGenTest, ALineWithoutADefinedAreaGetsAnEmptyCellAndANote) {
    const struct {
        const char* what;
        const wchar_t* line;
        const wchar_t* total;
    } cases[] = {
        {"only a name and a stake", L"JD1 500", L"0"},
        {"a transition shorter than the widening", L"JD2 500 300 0.8 120 0.5 40", L"160.5"},
        {"no radius", L"JD3 500 0 0.8 120 40 40", L"200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawWidenTable generator;
        generator.m_strFilePath = WriteList(L"n.txt", c.line);
        acedClearCommandLineText();
        ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
        ASSERT_EQ(generator.GetDataCount(), 1);
        EXPECT_EQ(generator.m_rows[0].m_text[7], c.total);
        EXPECT_EQ(generator.m_rows[0].m_text[8], L"");
        EXPECT_NE(std::wstring(acedCommandLineText()).find(L"未计算加宽面积"), std::wstring::npos);
    }
}

TEST_F(WidenGenTest, MissingFilesAndListsWithoutCurvesGiveNoTable) {
    CDrawWidenTable missing;
    missing.m_strFilePath = L".\\none.txt";
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);
    CDrawWidenTable noCurves;
    noCurves.m_strFilePath = WriteList(L"h.txt", L"header only\r\n");
    EXPECT_EQ(noCurves.GetDataArr(), CDrawTable::EmptyTable);
}

} // namespace
} // namespace schedulestest
