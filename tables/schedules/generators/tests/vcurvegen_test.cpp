// The vertical curve table's rows from a grade-point file: start and end
// rows, crest and sag curves in their columns, points without a curve.
#include "gentest.h"

#include "schedules/generators/vcurvegen.h"

#include "roadcore/frame/startup.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace schedulestest {
namespace {

class VCurveGenTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        m_formula = g_nVerticalCurveFormula;
        g_nVerticalCurveFormula = 1; // the parabolic formulas
    }
    void TearDown() override {
        g_nVerticalCurveFormula = m_formula;
        GeneratorTest::TearDown();
    }
    static CString WriteGrades(const wchar_t* name, const std::wstring& lines) { return WriteProjectFile(name, lines); }
    static std::wstring Cell(const CDrawVCurveTable& generator, int row, int cell) {
        return generator.m_rows[row].m_text[cell].GetString();
    }
    int m_formula = 1;
};

TEST_F(VCurveGenTest, CrestAndSagCurvesFillTheirOwnColumns) {
    const struct {
        const char* what;
        const wchar_t* lines;
        int radiusCell, emptyCell;
        const wchar_t *rising, *falling;
    } cases[] = {
        {"a crest, +2 % then -2 %", L"1000 100 0\r\n1200 104 5000\r\n1400 100 0\r\n", 3, 4, L"2", L""},
        {"a sag, -2 % then +2 %", L"1000 104 0\r\n1200 100 5000\r\n1400 104 0\r\n", 4, 3, L"", L"2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawVCurveTable generator;
        generator.m_strFilePath = WriteGrades(L"K.bgs", c.lines);
        ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
        ASSERT_EQ(generator.GetDataCount(), 3);
        EXPECT_EQ(Cell(generator, 0, 0), L"1");
        EXPECT_EQ(Cell(generator, 0, 1).rfind(L"起点", 0), 0u);
        EXPECT_EQ(Cell(generator, 0, 5), L"");
        EXPECT_EQ(Cell(generator, 1, c.radiusCell), L"5000");
        EXPECT_EQ(Cell(generator, 1, c.emptyCell), L"");
        EXPECT_EQ(Cell(generator, 1, 5), L"100");
        EXPECT_EQ(Cell(generator, 1, 6), L"1");
        EXPECT_EQ(Cell(generator, 1, 9), c.rising);
        EXPECT_EQ(Cell(generator, 1, 10), c.falling);
        EXPECT_EQ(Cell(generator, 1, 11), L"200");
        // Every stake with its kilometre: the point's, the curve's ends (T =
        // 5000 × 0.04 / 2 = 100 each side) and the start and end rows'.
        EXPECT_EQ(Cell(generator, 0, 1), L"起点K1+000");
        EXPECT_EQ(Cell(generator, 1, 1), L"K1+200");
        EXPECT_EQ(Cell(generator, 1, 7), L"K1+100");
        EXPECT_EQ(Cell(generator, 1, 8), L"K1+300");
        EXPECT_EQ(Cell(generator, 2, 1), L"终点K1+400");
        // The curve's two horizontal halves, as the grade line gives them.
        EXPECT_FALSE(Cell(generator, 1, 17).empty());
        EXPECT_EQ(Cell(generator, 2, 1).rfind(L"终点", 0), 0u);
        ASSERT_EQ(generator.m_stakeArr.length(), 3);
        EXPECT_DOUBLE_EQ(generator.m_stakeArr[1], 1200.0);
    }
}

TEST_F(VCurveGenTest, APointWithoutACurveShowsZerosAndItsStakeAsStartAndEnd) {
    CDrawVCurveTable generator;
    generator.m_strFilePath = WriteGrades(L"K.bgs", L"1000 100 0\r\n1200 100 0\r\n1400 102 0\r\n");
    ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(generator.GetDataCount(), 3);
    // A level grade before it: the falling column.
    EXPECT_EQ(Cell(generator, 1, 10), L"0");
    EXPECT_EQ(Cell(generator, 1, 9), L"");
    EXPECT_EQ(Cell(generator, 1, 4), L"0");
    EXPECT_EQ(Cell(generator, 1, 5), L"0");
    EXPECT_EQ(Cell(generator, 1, 6), L"0");
    EXPECT_EQ(Cell(generator, 1, 7), Cell(generator, 1, 8));
    // The end row: a rising grade in the rising column.
    EXPECT_EQ(Cell(generator, 2, 9), L"1");
}

TEST_F(VCurveGenTest, OnePointIsTheStartRowAndAMissingFileNoTable) {
    CDrawVCurveTable one;
    one.m_strFilePath = WriteGrades(L"O.bgs", L"1000 100 0\r\n");
    ASSERT_EQ(one.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(one.GetDataCount(), 1);
    EXPECT_EQ(one.m_rows[0].m_text[2], L"100");
    EXPECT_EQ(one.m_rows[0].m_text[1].Find(L"起点"), 0);

    CDrawVCurveTable missing;
    missing.m_strFilePath = L".\\none.bgs";
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);
    CDrawVCurveTable empty;
    empty.m_strFilePath = WriteGrades(L"E.bgs", L"");
    EXPECT_EQ(empty.GetDataArr(), CDrawTable::EmptyTable);
}

} // namespace
} // namespace schedulestest
