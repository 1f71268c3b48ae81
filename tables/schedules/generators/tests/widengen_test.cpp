// The widening table's rows from a widening list: the total length and the
// widened area, stakes through the broken chain, lines without an area.
#include "gentest.h"

#include "schedules/generators/widengen.h"

#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The text of the last message box shown ("" when none).
std::wstring LastMessageBox() {
    const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

// A list the sections refuse gives no row and names its line and word,
// where its words were read as numbers (a radius `abc` as 0, `3e2` as 300),
// a curve line of a name and a stake gave a row of empty cells and a note
// line holding "jd" a row of its own. A list without its tag line is
// refused too: taken for the tag, its first curve was lost.
TEST_F(WidenGenTest, AListTheSectionsRefuseGivesNoRowAndIsNamed) {
    const struct {
        const char* what;
        const wchar_t* text;
        const wchar_t* named;
    } cases[] = {
        {"faults14/jk-curve-radius-abc.jk", L"VORL40&K1\r\nJD1 146.680 abc 1.000 20.000 20.000 20.000\r\n",
         L"第2行有错:  半径 abc 表示有问题"},
        {"a radius 3e2", L"VORL40&K1\r\nJD1 1200 3e2 0.8 120 40 40\r\n", L"第2行有错:  半径 3e2 表示有问题"},
        {"only a name and a stake", L"VORL40&K1\r\nJD1 500\r\n", L"第2行有错:  交点数据不全"},
        {"a note holding jd", L"VORL40&K1\r\njd3 1200 300 0.8 120 40 40\r\nnote jd in a later word K1+200\r\n",
         L"第3行有错:  桩号 note 表示有问题"},
        {"no tag line", L"JD1 1200 300 0.8 120 40 40\r\nJD2 1600 250 0.8 120 40 40\r\n",
         L"第1行有错:  无版本行(首行应以VORL40&开头)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawWidenTable generator;
        generator.m_strFilePath = WriteList(L"r.jk", c.text);
        acedClearCommandLineText();
        Script(L"ok");
        EXPECT_EQ(generator.GetDataArr(), CDrawTable::ReadError);
        EXPECT_EQ(generator.GetDataCount(), 0);
        EXPECT_EQ(generator.m_stakeArr.length(), 0);
        const std::wstring message = LastMessageBox();
        EXPECT_NE(message.find(std::wstring(L"加宽文件T:\\Prj\\r.jk") + c.named), std::wstring::npos)
            << platform::WideToUtf8(message);
        EXPECT_NE(std::wstring(acedCommandLineText()).find(L"不生成路面加宽表"), std::wstring::npos);
    }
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
