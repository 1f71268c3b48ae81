// The design elevations at the stakes typed: the rows and the result text,
// the range of the grade points, chain gaps and a missing file.
#include "gradetest.h"

#include "gradeworks/sketchlisp/sjgdlg.h"

#include "roadstore/brokenchain.h"

#include "base/interaction.h"
#include "testkit/dialogsteps.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using SjgRows = std::vector<std::pair<std::wstring, std::wstring>>;

// Keeps the list and the result as they were when the dialog closed.
class SjgDlgUnderTest : public CSjgDlg {
public:
    SjgRows rows;
    std::wstring result;

protected:
    void OnCancel() override {
        UpdateData(TRUE);
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            rows.emplace_back(m_list.GetItemText(i, 0).GetString(), m_list.GetItemText(i, 1).GetString());
        result = m_strResult.GetString();
        CSjgDlg::OnCancel();
    }
};

class SjgDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
    }
    // Types the stakes and computes, the dialog on the main road's file.
    void Run(SjgDlgUnderTest& dialog, const std::wstring& stakes) {
        Script(step::Lines({step::Set(CSjgDlg::IDC_STAKES, stakes), step::Click(CSjgDlg::IDC_COMPUTE), L"cancel"}));
        dialog.DoModal();
    }
};

TEST_F(SjgDlgTest, ElevationsAtTheStakesTypedAndTheRangeOfTheGradePoints) {
    // 5 % up to 200, then 2 % down to 400, a curve of 2000 at 200 (its
    // tangents 70 long: from 130 to 270).
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 100\r\n200 110 2000\r\n400 106\r\n");
    const struct {
        const char* label;
        const wchar_t* stakes;
        SjgRows rows;
        const wchar_t* result;
    } rows[] = {
        {"two stakes, an empty item, a trailing comma", L"50, ,100,",
         {{L"50", L"102.500"}, {L"100", L"105.000"}}, L"102.500,105.000"},
        {"the last point within the precision", L"400.0004", {{L"400", L"106.000"}}, L"106.000"},
        {"beyond either end", L"-0.01,400.01",
         {{L"-0.01", L"桩号超出范围"}, {L"400.01", L"桩号超出范围"}}, L""},
        {"no stake", L"abc", {{L"abc", L"桩号不存在"}}, L""},
    };
    for (const auto& row : rows) {
        SjgDlgUnderTest dialog;
        Run(dialog, row.stakes);
        EXPECT_EQ(dialog.rows, row.rows) << row.label;
        EXPECT_EQ(dialog.result, row.result) << row.label;
    }
    // On the curve the elevation is the curve's: E = T² / 2R = 1.225 below
    // the grade point (within the circular curve's difference).
    SjgDlgUnderTest dialog;
    Run(dialog, L"200");
    ASSERT_EQ(dialog.rows.size(), 1u);
    EXPECT_NEAR(std::wcstod(dialog.result.c_str(), nullptr), 110 - 1.225, 0.002);
    EXPECT_EQ(dialog.rows[0].second, dialog.result);
}

TEST_F(SjgDlgTest, AStakeInAChainGapDoesNotExist) {
    CBrokenChain chain;
    chain.AddOneBC(100, 150);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\Prj\\R1.dl"));
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"a0 100\r\nb250 110\r\n"); // continuous 0 and 200
    SjgDlgUnderTest dialog;
    Run(dialog, L"b120,b200");
    EXPECT_EQ(dialog.rows, (SjgRows{{L"b120", L"桩号不存在"}, {L"b200", L"107.500"}}));
    EXPECT_EQ(dialog.result, L"107.500");
}

TEST_F(SjgDlgTest, AFileWithoutGradePointsReachesNoStake) {
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"");
    SjgDlgUnderTest dialog;
    Run(dialog, L"0,10");
    EXPECT_EQ(dialog.rows, (SjgRows{{L"0", L"桩号超出范围"}, {L"10", L"桩号超出范围"}}));
}

TEST_F(SjgDlgTest, WithoutAFileTheUserIsAskedForOne) {
    SjgDlgUnderTest dialog;
    Script(step::Lines({step::Set(CSjgDlg::IDC_STAKES, L"10"), step::Click(CSjgDlg::IDC_COMPUTE), L"OK", L"cancel"}));
    dialog.DoModal();
    EXPECT_TRUE(dialog.rows.empty());
    EXPECT_TRUE(Shown(L"请选择设计标高文件!"));
}

} // namespace

namespace {

TEST_F(SjgDlgTest, AChosenFileIsComputedOnItsRoadsChains) {
    MakeRoads({L"R1", L"主路", L"R2", L"支路"});
    CBrokenChain chain;
    chain.AddOneBC(100, 150);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\Prj\\R2.dl"));
    suitetest::WriteText(L"T:\\Prj\\R2.bgs", L"a0 100\r\nb250 110\r\n");
    SjgDlgUnderTest dialog;
    Script(step::Lines({step::Click(CSjgDlg::IDC_CHOOSE_FILE), L"file T:\\Prj\\R2.bgs",
                        step::Set(CSjgDlg::IDC_STAKES, L"b200"), step::Click(CSjgDlg::IDC_COMPUTE), L"cancel"}));
    dialog.DoModal();
    EXPECT_EQ(dialog.rows, (SjgRows{{L"b200", L"107.500"}}));
}

} // namespace
