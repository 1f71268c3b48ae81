// The calculate-and-draw dialog's grid: the items and their ids, the
// sheet list, the gutter files as inputs or as results, and the sheet
// number of a chosen standard sheet.
#include "sectionwork/caldraw/calcgrid.h"

#include <gtest/gtest.h>

namespace {

// Fills a property grid from plain values and checks the items it ends up with, then checks how a
// sheet name is turned into a number. CalcGridValues supplies the base values, and the grid tests
// fill a fresh grid from them and look items up by id, so nothing carries over between tests or
// rows. File slots that it leaves unset are expected to show as empty text.
CalcDrawGridValues CalcGridValues() {
    CalcDrawGridValues v;
    v.prjDir = L"T:\\Prj";
    v.prjName = L"Prj";
    v.stakeCode = L"K";
    v.sheet = 3;
    v.sheetLength = 390;
    v.sheetWidth = 277;
    v.files[kSlotBgh] = L"T:\\Prj\\K.bghn";
    v.files[kSlotHdr] = L"T:\\Prj\\K.hdr";
    v.rangeCaption = L"桩号范围: 0 ~ 40";
    v.drawStart = L"0";
    v.drawEnd = L"40";
    return v;
}

TEST(CalcGridTest, TheItemsStandUnderTheirIdsAndCategories) {
    CXTPPropertyGrid grid;
    FillCalcDrawGrid(grid, CalcGridValues());
    // Fatal on a mismatch, because the lines below dereference categories 0 to 3.
    ASSERT_EQ(grid.GetCategoryCount(), 4);
    EXPECT_EQ(grid.GetCategory(0)->GetCaption(), CString(L"基本参数"));
    EXPECT_EQ(grid.GetCategory(1)->GetCaption(), CString(L"数据文件"));
    EXPECT_EQ(grid.GetCategory(2)->GetCaption(), CString(L"计算结果"));
    // This caption is not fixed text: it is the rangeCaption passed in with the values.
    EXPECT_EQ(grid.GetCategory(3)->GetCaption(), CString(L"桩号范围: 0 ~ 40"));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(grid.GetCategory(i)->IsExpanded());
    // Sheet number 3 is expected as the text A3, and the lengths 390 and 277 without decimals. The
    // sheet's name can be edited while its two sizes are read-only.
    const struct {
        UINT id;
        const wchar_t* caption;
        const wchar_t* value;
        bool readOnly;
    } rows[] = {
        {kGridPrjDir, L"工程目录", L"T:\\Prj", true},
        {kGridStakeCode, L"主桩号", L"K", true},
        {kGridSheet, L"标准图幅", L"A3", false},
        {kGridSheetLength, L"图幅长", L"390", true},
        {kGridSheetWidth, L"图幅宽", L"277", true},
        {kGridFirstInput, L"*自然标高文件", L"T:\\Prj\\K.bghn", false},
        {CalcDrawInputId(kSlotSpd), L"*边坡参数文件", L"", false},
        {CalcDrawInputId(kSlotWtj), L"挖台阶文件", L"", false},
        {kGridSlopeResults, L"放坡结果文件", L"T:\\Prj\\K.hdr", false},
        {kGridElevBasis, L"管线条件文件", L"", false},
        {kGridDrawStart, L"绘制开始桩", L"0", false},
        {kGridDrawEnd, L"绘制结束桩", L"40", false},
    };
    for (const auto& row : rows) {
        CXTPPropertyGridItem* item = grid.FindItem(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        EXPECT_EQ(item->GetCaption(), CString(row.caption)) << row.id;
        EXPECT_EQ(item->GetValue(), CString(row.value)) << row.id;
        EXPECT_EQ(item->GetReadOnly() != FALSE, row.readOnly) << row.id;
    }
    // The ids have to run from 1 to kGridDrawEnd without a gap; an id added in between without an
    // item of its own fails here.
    for (UINT id = 1; id <= kGridDrawEnd; ++id) EXPECT_NE(grid.FindItem(id), nullptr) << id;
    CXTPPropertyGridItem* sheet = grid.FindItem(kGridSheet);
    ASSERT_EQ(sheet->GetConstraints()->GetCount(), 5);
    // The index of the current choice equals the sheet number, so reordering the five choices
    // would break this link.
    EXPECT_EQ(sheet->GetConstraints()->GetCurrent(), 3);
    // The description drops the caption's leading asterisk and says in words that the file is
    // required.
    EXPECT_EQ(grid.FindItem(CalcDrawInputId(kSlotSpd))->GetDescription(), CString(L"边坡参数文件(必需文件)"));
}

TEST(CalcGridTest, GutterFilesAreInputsWhenFoundAndReadOnlyResultsWhenTheCalculationWroteThem) {
    struct Row {
        const wchar_t* path;
        bool input, afterCalc;
        const wchar_t* inputValue;
        bool inputReadOnly;
        bool outputReadOnly;
    };
    // The output item shows the path in all three rows and can be edited only while that path is
    // empty. The input item is locked only in the first row; after a run it is empty but open, so
    // a file can still be chosen there.
    const Row rows[] = {
        {L"", false, false, L"", true, false},                            // none: to be written
        {L"T:\\Prj\\K.zbg", true, false, L"T:\\Prj\\K.zbg", false, true}, // found: an input
        {L"T:\\Prj\\K.zbg", false, true, L"", false, true},               // written by the run
    };
    for (const Row& row : rows) {
        CalcDrawGridValues v = CalcGridValues();
        v.files[kSlotZbg] = row.path;
        v.zbgInput = row.input;
        v.rebuildAfterCalc = row.afterCalc;
        CXTPPropertyGrid grid;
        FillCalcDrawGrid(grid, v);
        CXTPPropertyGridItem* input = grid.FindItem(kGridLeftGutterInput);
        CXTPPropertyGridItem* output = grid.FindItem(kGridLeftGutterOutput);
        EXPECT_EQ(input->GetValue(), CString(row.inputValue)) << row.path;
        EXPECT_EQ(input->GetReadOnly() != FALSE, row.inputReadOnly) << row.path;
        EXPECT_EQ(output->GetValue(), CString(row.path)) << row.path;
        EXPECT_EQ(output->GetReadOnly() != FALSE, row.outputReadOnly) << row.path;
    }
}

// AA4 gives 4, so the digit is not simply taken from the second position. A0 gives a valid 0,
// which is why failure is -1 and callers must not test the result for zero. A5 lies past the last
// sheet, and B and the empty text have no digit.
TEST(CalcGridTest, TheSheetNumberIsTheDigitAfterTheLetter) {
    EXPECT_EQ(CalcDrawSheetNumber(L"A1"), 1);
    EXPECT_EQ(CalcDrawSheetNumber(L"A0"), 0);
    EXPECT_EQ(CalcDrawSheetNumber(L"AA4"), 4);
    EXPECT_EQ(CalcDrawSheetNumber(L"A5"), -1);
    EXPECT_EQ(CalcDrawSheetNumber(L"B"), -1);
    EXPECT_EQ(CalcDrawSheetNumber(L""), -1);
}

} // namespace
