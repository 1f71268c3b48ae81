// The junction range dialog: the rows' checks (touching stretches overlap,
// in stake order), the road's own file in source 0 and the rows typed by
// hand given back at OK.
#include "contourtest.h"
#include "plantest.h"

#include "planworks/contours/crossrangedlg.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using RangeDlg = planworks::CCrossRangeDlg;
using Row = planworks::CrossRangeTableRow;

// Checks the junction range dialog at two levels: the row check is called directly with tables of
// text, and the dialog itself is run with scripted input. The scripts are queued before DoModal,
// one for each window that will open or stay open, in the order they are needed. Stakes and
// distances are chosen so that stretches lie clearly apart or meet at exactly one point.
class CrossRangeTest : public plantest::PlanTest {};

// A row covers its stake minus the front distance to its stake plus the back distance. Stakes 50
// and 80 give 40 to 60 and 70 to 90, which is accepted; 50 and 70 meet at 60, which is a fault. In
// the third case sorting brings rows 3 and 1 together, yet the message uses their numbers as
// typed.
TEST_F(CrossRangeTest, TheRowsFirstFaultIsNamed) {
    const CBrokenChain chains(L"K1");
    const struct {
        std::vector<Row> rows;
        const wchar_t* fault;
    } cases[] = {
        {{{L"50", L"10", L"10"}, {L"80", L"10", L"10"}}, L""},
        {{{L"50", L"10", L"10"}, {L"70", L"10", L"10"}}, L"第1行和第2行桩号范围有重叠，请重新输入。"}, // touching
        {{{L"70", L"10", L"10"}, {L"200", L"5", L"5"}, {L"50", L"10", L"10"}},
         L"第1行和第3行桩号范围有重叠，请重新输入。"}, // neighbours once sorted
        {{{L"50", L"", L"10"}}, L"第1行没有输入前点距离，请重新输入。"},
        {{{L"50", L"10", L"x"}}, L"第1行没有输入后点距离，请重新输入。"},
        {{{L"50", L"10", L"10"}, {L"90", L"0", L"0"}}, L"第2行前、后点距离都为0，请重新输入。"},
        {{{L"", L"10", L"10"}}, L"第1行没有输入桩号，请重新输入。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(planworks::CheckCrossRangeRows(c.rows, chains).GetString()), c.fault) << c.fault;
}

// No junctions are handed to the dialog, so the one returned can only come from the file written
// here.
TEST_F(CrossRangeTest, SourceZeroReadsTheGivenRoadsFile) {
    ZDM::CXMLReadDZGZ file;
    ZDM::JckData junction;
    junction.m_centerStake = 40;
    junction.m_frontDist = 5;
    junction.m_backDist = 6;
    file.m_junctions.Add(junction);
    ASSERT_TRUE(file.WriteFile(L"T:\\Prj\\K1.ZdData", nullptr));
    Script(L"ok");
    RangeDlg dialog;
    dialog.SetStakeCode(L"K1");
    dialog.SetStakeRange(0, 100);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    planworks::JunctionList got;
    dialog.GetJunctions(got);
    ASSERT_EQ(got.GetSize(), 1);
    EXPECT_EQ(got[0].m_centerStake, 40);
    EXPECT_EQ(got[0].m_frontDist, 5);
    EXPECT_EQ(got[0].m_backDist, 6);
}

TEST_F(CrossRangeTest, RowsByHandThatOverlapKeepTheDialogOpen) {
    planworks::JunctionList given;
    for (const double stake : {30.0, 50.0}) {
        ZDM::JckData junction;
        junction.m_centerStake = stake;
        junction.m_frontDist = 10;
        junction.m_backDist = 10;
        given.Add(junction);
    }
    // The stretches 20 to 40 and 40 to 60 touch. The first script's OK raises the message, the
    // second closes it, and the third cancels the dialog, which could not happen if OK had closed
    // it.
    Script(step::Lines({step::Click(RangeDlg::IDC_BY_HAND), L"ok"}));
    Script(L"ok"); // the message box
    Script(L"cancel");
    RangeDlg dialog;
    dialog.SetJunctions(given);
    dialog.SetStakeCode(L"K1");
    dialog.SetStakeRange(0, 100);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(plantest::LastMessageBox().find(L"第1行和第2行桩号范围有重叠"), std::wstring::npos)
        << platform::WideToUtf8(plantest::LastMessageBox());
}

} // namespace
