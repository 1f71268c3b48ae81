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
    generator.m_strFilePath = WriteList(L"w.jk", L"VORL40&K1\r\njd3 1200 300 0.8 120 40 40\r\n");
    ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(generator.GetDataCount(), 1);
    const ROADWIDEN_STRUCT& row = generator.m_rows[0];
    EXPECT_EQ(row.m_text[0], L"JD3");
    EXPECT_EQ(row.m_text[1], L"K1+200"); // with its kilometre, as every table row
    EXPECT_EQ(row.m_text[2], L"300");
    EXPECT_EQ(row.m_text[3], L"0.8");
    EXPECT_EQ(row.m_text[7], L"200");
    EXPECT_EQ(row.m_text[8], L"127.866");
    EXPECT_EQ(row.m_text[9], L"");
    ASSERT_EQ(generator.m_stakeArr.length(), 1);
    EXPECT_DOUBLE_EQ(generator.m_stakeArr[0], 1200.0);
}

// The list is read as the sections read the widening file: a stake the
// file's writer never writes (a kilometre prefix) is named and the file
// gives no row, as it gives the sections nothing.
TEST_F(WidenGenTest, AStakeWithAKilometrePrefixIsNamedAndGivesNoRow) {
    CDrawWidenTable generator;
    generator.m_strFilePath = WriteList(L"k.jk", L"VORL40&K1\r\nJD1 K1+200 300 0.8 120 40 40\r\n");
    Script(L"ok");
    EXPECT_EQ(generator.GetDataArr(), CDrawTable::ReadError);
    EXPECT_EQ(generator.GetDataCount(), 0);
    EXPECT_EQ(generator.m_stakeArr.length(), 0);
}

TEST_F(WidenGenTest, ALineWithoutADefinedAreaGetsAnEmptyCellAndANote) {
    const struct {
        const char* what;
        const wchar_t* line;
        const wchar_t* total;
    } cases[] = {
        {"a transition shorter than the widening", L"VORL40&K1\r\nJD2 500 300 0.8 120 0.5 40", L"160.5"},
        {"no radius", L"VORL40&K1\r\nJD3 500 0 0.8 120 40 40", L"200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawWidenTable generator;
        generator.m_strFilePath = WriteList(L"n.jk", c.line);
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
    noCurves.m_strFilePath = WriteList(L"h.jk", L"VORL40&K1\r\n");
    EXPECT_EQ(noCurves.GetDataArr(), CDrawTable::EmptyTable);
}

} // namespace
} // namespace schedulestest
