// The grading curve dialog through the UI driver, in a project whose main
// road is "R1": new curves from the library's first curve, a standard curve
// replacing the current rows, saving refused without names or rows and
// then as a new <project>\R1.xml that opens again, both libraries missing,
// and the drawing after a base point keeping its grid size for next time.
#include "sectionwork/structures/jpqxdlg.h"

#include "structdlgtest.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using JpDlg = CJPQXDlg;


// Appends one named curve to the file. Each row reads sieve size, lower limit, upper limit and
// goes through AddData in the order given, so {4.75, 38, 68} is the 4.75 sieve with limits 38 and
// 68.
void JpAdd(CHdmStructFile& file, const wchar_t* name, std::initializer_list<JPData> rows) {
    CJPQXView curve;
    curve.m_strName = name;
    for (JPData row : rows)
        curve.AddData(row);
    file.m_arrJPQX.Add(curve);
}

// The two library curves have three rows and two, so the row count alone tells which one a test is
// looking at. AC-13 sits at index 0 of the standard box, AC-20 at index 1.
class JPQXDlgTest : public structtest::StructDlgTest<JpDlg> {
protected:
    void FillLibrary(CHdmStructFile& library) const override {
        JpAdd(library, L"AC-13", {{0.075, 4, 8}, {4.75, 38, 68}, {13.2, 90, 100}});
        JpAdd(library, L"AC-20", {{0.075, 3, 7}, {19, 90, 100}});
    }
};

TEST_F(JPQXDlgTest, NewCurvesStartFromTheLibrarysFirstCurveAndAStandardCurveReplacesTheRows) {
    JpDlg dialog;
    // The steps run while DoModal has the dialog open, so they must end by closing it. The exit
    // click makes DoModal return IDCANCEL even after a successful save.
    m_driver.onOpen = [](JpDlg& open) {
        // Saving needs a name first, then rows.
        platform::Interaction::Instance().Push(L"ok");
        Apply(open, step::Click(JpDlg::IDC_JP_SAVE));
        EXPECT_TRUE(structtest::Shown(L"操作错误：您没有输入任何级配曲线图名称,因此不能保存数据。"));
        // Puts the box on AC-20 while no curve exists yet, so that the New below can show it
        // copies AC-13 regardless.
        Apply(open, step::Choose(JpDlg::IDC_JP_STANDARD, 1));
        Apply(open, step::Click(JpDlg::IDC_JP_NEW));
        EXPECT_EQ(structtest::ListColumn(open.m_listName, 1), (std::vector<std::wstring>{L"新建1"}));
        EXPECT_EQ(structtest::ListColumn(open.m_listParam, 1), (std::vector<std::wstring>{L"0.075", L"4.75", L"13.20"}))
            << "the first curve's rows, whatever the box shows, to their last decimal";
        // With a curve present the same choice swaps its three rows for AC-20's two; column 3
        // holds the upper limits.
        Apply(open, step::Choose(JpDlg::IDC_JP_STANDARD, 1));
        EXPECT_EQ(structtest::ListColumn(open.m_listParam, 3), (std::vector<std::wstring>{L"7.00", L"100.00"}));
        Apply(open, step::Click(JpDlg::IDC_JP_NEW));
        Apply(open, step::Click(JpDlg::IDC_JP_DELETE));
        EXPECT_EQ(structtest::ListColumn(open.m_listName, 1), (std::vector<std::wstring>{L"新建1"}));
        // Selecting the remaining curve reloads its rows. Two instead of AC-13's three prove that
        // the replacement was stored in the curve and not just shown in the list.
        open.m_listName.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(open.m_listParam.GetItemCount(), 2);
        // Answers the file prompt of the first save, so it has to be queued before the click that
        // raises it.
        platform::Interaction::Instance().Push(std::wstring(L"file ") + structtest::kProjectFile);
        Apply(open, step::Click(JpDlg::IDC_JP_SAVE));
        Apply(open, step::Click(JpDlg::IDC_JP_EXIT));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // Loading into a separate object checks what was written, not the dialog's memory. A second
    // sieve of 19 belongs to AC-20; AC-13 would give 4.75.
    CHdmStructFile saved;
    ASSERT_TRUE(saved.Load(structtest::kProjectFile));
    ASSERT_EQ(saved.m_arrJPQX.GetSize(), 1);
    EXPECT_EQ(saved.m_arrJPQX[0].m_strName, L"新建1");
    ASSERT_EQ(saved.m_arrJPQX[0].m_arrData.GetSize(), 2);
    EXPECT_EQ(saved.m_arrJPQX[0].m_arrData[1].dSieveSize, 19);

    JpDlg again;
    m_driver.onOpen = [](JpDlg& open) {
        EXPECT_EQ(structtest::ListColumn(open.m_listName, 1), (std::vector<std::wstring>{L"新建1"}));
        EXPECT_EQ(structtest::ListColumn(open.m_listName, 0), (std::vector<std::wstring>{L"*"}));
        EXPECT_EQ(open.m_listParam.GetItemCount(), 2);
        Apply(open, step::Click(JpDlg::IDC_JP_EXIT));
    };
    ASSERT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(JPQXDlgTest, ANumberedNameIsRefused) {
    JpDlg dialog;
    m_driver.onOpen = [](JpDlg& open) {
        Apply(open, step::Click(JpDlg::IDC_JP_NEW));
        // One answer serves two edits: 1a raises the message, while A1 is taken without one, a
        // digit after the first character being allowed.
        platform::Interaction::Instance().Push(L"ok");
        sectionworktest::EditListCell(open.m_listName, 0, 1, L"1a");
        sectionworktest::EditListCell(open.m_listName, 0, 1, L"A1");
        Apply(open, step::Click(JpDlg::IDC_JP_EXIT));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(structtest::Shown(L"名称不能以数字开头"));
    ASSERT_EQ(dialog.m_drawFile.m_arrJPQX.GetSize(), 1);
    EXPECT_EQ(dialog.m_drawFile.m_arrJPQX[0].m_strName, L"A1");
}

TEST_F(JPQXDlgTest, BothLibrariesMissingLeaveTheDialogEmpty) {
    // remove returns false for a file that does not exist, so the assertion also proves the
    // library had been installed.
    ASSERT_TRUE(std::filesystem::remove(suitetest::Native(structtest::kSysLibrary)));
    JpDlg dialog;
    platform::Interaction::Instance().Push(L"ok");
    m_driver.onOpen = [](JpDlg& open) {
        EXPECT_EQ(open.m_cbStandard.GetCount(), 0);
        Apply(open, step::Click(JpDlg::IDC_JP_NEW));
        EXPECT_EQ(open.m_listName.GetItemCount(), 0) << "no library curve to start from";
        Apply(open, step::Click(JpDlg::IDC_JP_EXIT));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(structtest::Shown(L"系统文件被破坏,重装软件可解决问题!"));
}

TEST_F(JPQXDlgTest, TheChartIsDrawnAfterABasePointAndItsGridSizeIsKept) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    JpDlg dialog;
    m_driver.onOpen = [this](JpDlg& open) {
        EXPECT_EQ(open.m_dGridWidth, JpDlg::kDefaultGridWidth);
        EXPECT_EQ(open.m_dGridHeight, JpDlg::kDefaultGridHeight);
        platform::Interaction::Instance().Push(L"ok");
        Apply(open, step::Click(JpDlg::IDC_JP_DRAW));
        EXPECT_TRUE(structtest::Shown(L"操作错误：没有输入任何级配曲线参数,请先定义数据!"));
        Apply(open, step::Click(JpDlg::IDC_JP_NEW));
        Apply(open, step::Set(JpDlg::IDC_JP_GRIDWIDTH, L"20"));
        Apply(open, step::Set(JpDlg::IDC_JP_GRIDHEIGHT, L"12"));
        // Escape cancels the point prompt. The dialog has to come back with nothing drawn, since
        // the next click draws from the same window with the same grid sizes.
        platform::Interaction::Instance().Push(L"<esc>");
        Apply(open, step::Click(JpDlg::IDC_JP_DRAW));
        EXPECT_TRUE(open.IsWindowVisible()) << "no point: back to the dialog";
        EXPECT_TRUE(suitetest::EntitiesOf<AcDbText>(Db()).empty());
        platform::Interaction::Instance().Push(L"500000,3000000");
        Apply(open, step::Click(JpDlg::IDC_JP_DRAW));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Three rows: the chart is two cells of 20 wide, ten of 12 high.
    const double chartTop = 3000000 + 3 * 6 + 30 + 120;
    // Both ends must lie at chartTop, 3000000 + 18 + 30 + 120 = 3000168. The longest such line is
    // the top grid line: three rows leave two cells, 2 * 20 = 40. A line drawn right to left would
    // give a negative length and leave 0.
    double topLength = 0;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (std::abs(line.startPoint().y - chartTop) < 1e-6 && std::abs(line.endPoint().y - chartTop) < 1e-6)
            topLength = std::max(topLength, line.endPoint().x - line.startPoint().x);
    });
    EXPECT_NEAR(topLength, 40, 1e-6);

    // A new dialog object starts from the sizes of the last drawing, not from the defaults checked
    // above.
    JpDlg again;
    m_driver.onOpen = [](JpDlg& open) {
        EXPECT_EQ(open.m_dGridWidth, 20);
        EXPECT_EQ(open.m_dGridHeight, 12);
        Apply(open, step::Click(JpDlg::IDC_JP_EXIT));
    };
    ASSERT_EQ(again.DoModal(), IDCANCEL);
}

} // namespace
