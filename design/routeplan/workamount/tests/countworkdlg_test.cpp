// The plan work amount dialog: the road pick, the checks of the stake
// ranges on OK, the typed stakes and the options kept between uses.
#include "testkit/dialogsteps.h"
#include "workfixture.h"

#include "routeplan/workamount/countworkdlg.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using namespace worktest;

// Runs the test's onOpen on the dialog before any scripted line is read, so a test can work on the
// live controls and members. What onOpen leaves open goes on to the scripted base driver.
class OpenDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        // A window of another type skips the callback, and so does an unset onOpen, since calling
        // an empty std::function throws.
        if (auto* dialog = dynamic_cast<CCountPlaneWorkAmountDlg*>(session.window);
            dialog != nullptr && onOpen)
            onOpen(*dialog);
        // When onOpen has ended the dialog, by EndDialog or an accepted OK, no script lines are
        // taken for it. After a refused OK the session is still open, and the base reads on from
        // the script.
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    std::function<void(CCountPlaneWorkAmountDlg&)> onOpen;
};

// The ASSERT returns from this helper alone. A failed step is reported, but the calling callback
// goes on with its next line.
void Step(CWnd& dialog, const std::wstring& step) {
    std::wstring error;
    ASSERT_TRUE(ui::ApplyStep(dialog, step, &error)) << step << ": " << error;
}

// Writes the cells directly, past the cell editor, so nothing is checked while filling. Inserting
// at the current count appends, which keeps the rows in the order given, unsorted ones included.
void SetRows(CKVListCtrl& list, const std::vector<std::pair<std::wstring, std::wstring>>& rows) {
    list.DeleteAllItems();
    for (const auto& [start, end] : rows) {
        const int row = list.InsertItem(list.GetItemCount(), start.c_str());
        list.SetItemText(row, 1, end.c_str());
    }
}

// Types as a user does: a click 5 pixels inside the cell opens the editor, and EndEdit hands the
// text to the list. Use it where the check of a typed stake matters; SetRows goes round that
// check.
void SetCell(CKVListCtrl& list, int row, int column, const wchar_t* text) {
    CRect r;
    ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    ASSERT_NE(list.GetEditWnd(), nullptr);
    list.GetEditWnd()->SetWindowText(text);
    list.EndEdit();
}

// Looks for the text as a part of a transcript line, so a message is found even with a prefix or
// suffix around it.
bool Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

// Chooses one road and picks the centre line (its answer queued first).
void PickRoadSteps(CCountPlaneWorkAmountDlg& dialog) {
    Step(dialog, step::Check(CCountPlaneWorkAmountDlg::IDC_ONE_ROAD));
    Step(dialog, step::Click(CCountPlaneWorkAmountDlg::IDC_SEL_ROAD));
}

class CountWorkDlgTest : public WorkTest {
protected:
    void SetUp() override {
        // The base goes first because it provides the drawing that the axis is put into.
        WorkTest::SetUp();
        axis = Axis(P(0, 0), P(600, 0), 0, 600);
        ui::SetDriver(&driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so the registered pointer has to be cleared
        // before the fixture is destroyed.
        ui::SetDriver(nullptr);
        WorkTest::TearDown();
    }
    AcDbObjectId axis;
    OpenDriver driver;
};

TEST_F(CountWorkDlgTest, RangesAreSortedAndCheckedOnOk) {
    // For a row with a message, ranges stays empty and is not compared.
    struct Row {
        const char* what;
        std::vector<std::pair<std::wstring, std::wstring>> typed;
        const wchar_t* message; // null: the dialog ends with OK
        std::vector<StakeSeg> ranges;
    };
    // Ranges may meet but not overlap: a start of 100 after an end of 100 passes, a start of 99 is
    // refused. A range of no length is refused too. In the fourth row 150-250 is typed first and
    // must come out second.
    const Row rows[] = {
        {"touching ranges", {{L"0", L"100"}, {L"100", L"200"}}, nullptr, {{0, 100}, {100, 200}}},
        {"overlap", {{L"0", L"100"}, {L"99", L"200"}}, L"第1段桩号和第2段桩号重复,请修改。", {}},
        {"start equals end", {{L"100", L"100"}}, L"结束桩号应大于开始桩号!", {}},
        {"typed above, listed after", {{L"150", L"250"}, {L"0", L"100"}}, nullptr, {{0, 100}, {150, 250}}},
        {"empty rows dropped", {{L"", L""}, {L"10", L"20"}}, nullptr, {{10, 20}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        platform::Interaction::Instance().Reset();
        // The handle answers the road pick. A refused row needs two more lines: "ok" for the
        // message and "cancel" for the dialog that stays open.
        Script(L"handle " + Handle(axis) + (row.message != nullptr ? L"\nok\ncancel\n" : L"\n"));
        // Holding row by reference is sound because DoModal runs inside the same pass of the loop,
        // and the next pass replaces the callback.
        driver.onOpen = [&row](CCountPlaneWorkAmountDlg& dialog) {
            PickRoadSteps(dialog);
            ASSERT_EQ(dialog.m_listStakeRange.GetItemCount(), 1) << "the whole road at first";
            EXPECT_EQ(std::wstring(dialog.m_listStakeRange.GetItemText(0, 1)), L"600");
            SetRows(dialog.m_listStakeRange, row.typed);
            Step(dialog, L"ok");
        };
        CCountPlaneWorkAmountDlg dialog;
        const INT_PTR answer = dialog.DoModal();
        // IDCANCEL here shows that the refused OK did not close the dialog; the scripted cancel
        // did.
        EXPECT_EQ(answer, row.message != nullptr ? IDCANCEL : IDOK);
        if (row.message != nullptr) {
            EXPECT_TRUE(Shown(row.message));
            continue;
        }
        EXPECT_TRUE(dialog.m_bHasStakeCode);
        EXPECT_EQ(dialog.m_idCenterLine, axis);
        // Has to be fatal, as the loop below indexes the dialog's vector by the expected size.
        ASSERT_EQ(dialog.m_vecStakeRange.size(), row.ranges.size());
        for (std::size_t i = 0; i < row.ranges.size(); ++i) {
            EXPECT_DOUBLE_EQ(dialog.m_vecStakeRange[i].start, row.ranges[i].start);
            EXPECT_DOUBLE_EQ(dialog.m_vecStakeRange[i].end, row.ranges[i].end);
        }
    }
}

// The column decides the stake put in, not the side on which the typed value misses the road. On a
// road from 0 to 600, 700 typed as a start becomes 0, and -5 typed as an end becomes 600.
TEST_F(CountWorkDlgTest, TypedStakesOutsideTheRoadFillAnEmptyCellWithItsEnd) {
    Script(L"handle " + Handle(axis) + L"\n");
    driver.onOpen = [](CCountPlaneWorkAmountDlg& dialog) {
        PickRoadSteps(dialog);
        SetRows(dialog.m_listStakeRange, {{L"", L""}, {L"100", L"200"}});
        SetCell(dialog.m_listStakeRange, 0, 0, L"700");
        SetCell(dialog.m_listStakeRange, 0, 1, L"-5");
        // 900 is outside the road as well, but this cell already holds 200 and keeps it. 150.25
        // lies on the road and replaces the 100.
        SetCell(dialog.m_listStakeRange, 1, 1, L"900");
        SetCell(dialog.m_listStakeRange, 1, 0, L"150.25");
        EXPECT_EQ(std::wstring(dialog.m_listStakeRange.GetItemText(0, 0)), L"0") << "the road's first stake";
        EXPECT_EQ(std::wstring(dialog.m_listStakeRange.GetItemText(0, 1)), L"600") << "the road's last stake";
        EXPECT_EQ(std::wstring(dialog.m_listStakeRange.GetItemText(1, 1)), L"200") << "a filled cell stays";
        EXPECT_EQ(std::wstring(dialog.m_listStakeRange.GetItemText(1, 0)), L"150.25");
        // By now the rows are 0-600 and 150.25-200, which overlap, so the test leaves by cancel
        // rather than OK.
        dialog.EndDialog(IDCANCEL);
    };
    CCountPlaneWorkAmountDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// A chain stake turns into a continuous one by its distance from the start of the chain: b1100 is
// 300 + (1100 - 1000) = 400 and b1200 is 500. Stakes on chain a, before the break, keep their
// value.
TEST_F(CountWorkDlgTest, ChainStakesSortByTheirContinuousStake) {
    Script(L"handle " + Handle(axis) + L"\n");
    driver.onOpen = [](CCountPlaneWorkAmountDlg& dialog) {
        PickRoadSteps(dialog);
        // Chain b starts at written 1000 where the road is at 300.
        dialog.m_brokenChain.AddOneBC(300, 1000);
        // The b row is listed first, so the order checked below has to come from sorting by the
        // continuous stakes 250 and 400.
        SetRows(dialog.m_listStakeRange, {{L"b1100", L"b1200"}, {L"a250", L"a290"}});
        Step(dialog, L"ok");
    };
    CCountPlaneWorkAmountDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.m_vecStakeRange.size(), 2u);
    EXPECT_DOUBLE_EQ(dialog.m_vecStakeRange[0].start, 250);
    EXPECT_DOUBLE_EQ(dialog.m_vecStakeRange[1].start, 400);
    EXPECT_DOUBLE_EQ(dialog.m_vecStakeRange[1].end, 500);
}

// Three dialogs in turn: one refused for want of a road, one that stores its options on OK, and
// one that shows them loaded again. The first also checks the defaults, so it has to run before
// anything is stored.
TEST_F(CountWorkDlgTest, OneRoadWithoutARoadIsRefusedAndOptionsAreKept) {
    // Both lines serve the first dialog: "ok" for the message, "cancel" to leave. The later two
    // end inside their callbacks and need no script.
    Script(L"ok\ncancel\n");
    driver.onOpen = [](CCountPlaneWorkAmountDlg& dialog) {
        EXPECT_DOUBLE_EQ(dialog.m_dRad, 0) << "no stored radius";
        EXPECT_EQ(dialog.m_nCountType, 0);
        Step(dialog, step::Check(CCountPlaneWorkAmountDlg::IDC_ONE_ROAD));
        Step(dialog, L"ok");
    };
    {
        CCountPlaneWorkAmountDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // The trailing spaces belong to the message; the search text has to match them too.
        EXPECT_TRUE(Shown(L"请选择道路!        "));
    }
    driver.onOpen = [](CCountPlaneWorkAmountDlg& dialog) {
        // With this choice OK goes through without a road, unlike the one-road choice above.
        Step(dialog, step::Check(CCountPlaneWorkAmountDlg::IDC_PICKED));
        Step(dialog, step::Check(CCountPlaneWorkAmountDlg::IDC_SORT_BY_RADIUS));
        Step(dialog, step::Check(CCountPlaneWorkAmountDlg::IDC_ARC_AS_LINE));
        Step(dialog, step::Set(CCountPlaneWorkAmountDlg::IDC_RADIUS, L"25.5"));
        Step(dialog, L"ok");
    };
    {
        CCountPlaneWorkAmountDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    // Cancelling at once means the values read below were loaded when the dialog opened, not set
    // by a step or by OK.
    driver.onOpen = [](CCountPlaneWorkAmountDlg& dialog) { dialog.EndDialog(IDCANCEL); };
    // A new object, so the options can't be left over in the members of the dialog that was
    // accepted.
    CCountPlaneWorkAmountDlg again;
    again.DoModal();
    EXPECT_EQ(again.m_nCountType, 1);
    EXPECT_EQ(again.m_bSortByArcRad, 1);
    EXPECT_EQ(again.m_bRegardArcAsLine, 1);
    EXPECT_DOUBLE_EQ(again.m_dRad, 25.5);
}

} // namespace
