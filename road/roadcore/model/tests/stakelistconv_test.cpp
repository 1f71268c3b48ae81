// The stake list conversion dialog on a road of the project with two breaks
// (1150 back to 1160 ahead, 1300 back to 1290 ahead): the mode chosen by
// the caller, conversions both ways, and the rows OK refuses.
#include "frame_test.h"

#include "roadcore/model/stakelistconv.h"

#include "roadstore/htmlview.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Lets a test act on the open conversion dialog before the scripted steps run against it, so its
// lists can be read and edited while the modal loop would be running.
class CallbackDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        // The cast gives null for a window that is not the conversion dialog, and an unset onOpen
        // tests false. In both cases the session goes straight to the script.
        if (auto* dialog = dynamic_cast<CConvertStkListDlg*>(session.window); dialog != nullptr && onOpen)
            onOpen(*dialog);
        // The callback may itself have ended the session. Running the script on it then would
        // apply steps to a closed dialog.
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    std::function<void(CConvertStkListDlg&)> onOpen;
};

// Reads a list as text, one string per row. A filled second column is joined with a bar, as in
// "100|200", while a stake row with an empty or absent second column stays plain, as in "1100".
std::vector<std::wstring> StakeListConvRows(CKVListCtrl& list) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        std::wstring row = list.GetItemText(i, 0).GetString();
        if (list.GetItemText(i, 1).GetLength() > 0)
            row += std::wstring(L"|") + list.GetItemText(i, 1).GetString();
        rows.push_back(row);
    }
    return rows;
}

// Edits a cell the way a user does: a click opens the in-place editor, the text goes in and
// EndEdit closes it. An ASSERT in here leaves this helper but not the calling test, so the caller
// carries on after a failure.
void SetCell(CKVListCtrl& list, int row, int column, const wchar_t* text) {
    CRect r;
    ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    // The click lands 5 pixels inside the cell's corner, clear of the border shared with its
    // neighbours.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    ASSERT_NE(list.GetEditWnd(), nullptr);
    list.GetEditWnd()->SetWindowText(text);
    list.EndEdit();
}

// Applies one scripted step from within a callback, where the script itself has not started yet. A
// step that fails reports its own text and the reason.
void StakeListConvStep(CWnd& dialog, const std::wstring& step) {
    std::wstring error;
    ASSERT_TRUE(ui::ApplyStep(dialog, step, &error)) << step << ": " << error;
}

class StakeListConvertTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
        // The break table of road K, one break per line as back and ahead stake. It gives three
        // sections: a runs up to 1150, b from 1160 to 1300, and c from 1290 on. Continuous stakes
        // run 10 behind b and equal c again, since the second break takes back the 10 the first
        // one added.
        suitetest::WriteText(L"T:\\Prj\\K.dl", L"VORL80\r\n1150 1160\r\n1300 1290\r\n");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so the global pointer to it is cleared before the
        // fixture goes away.
        ui::SetDriver(nullptr);
        RoadTest::TearDown();
    }
    // Searches every line of the recorded interaction for the text as a substring, so the
    // surrounding wording of a line does not matter.
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    static std::wstring Balloon() { return DL::BalloonToolTip().ShownText().GetString(); }
    CallbackDriver m_driver;
};

// R9 has no break file in the project; SetUp writes one for K. The call returns false and leaves
// the caller's stake in place whether or not a message was asked for.
TEST_F(StakeListConvertTest, ARoadWithoutBreaksOpensNothingAndSaysSoOnlyWhenAsked) {
    for (bool message : {false, true}) {
        // Clears the transcript so that each pass judges the messages of its own call.
        platform::Interaction::Instance().Reset();
        Script(L"OK\n");
        CArray<double, double> stakes;
        stakes.Add(100);
        EXPECT_FALSE(DL::ShowConvertStkListDlg(L"R9", stakes, message));
        EXPECT_EQ(stakes.GetSize(), 1);
        EXPECT_EQ(Shown(L"没有找到桩号代号为\"R9\"的道路的断链信息,请检查"), message);
    }
}

TEST_F(StakeListConvertTest, StakesShowInBothFormsAndConvertEachWay) {
    m_driver.onOpen = [](CConvertStkListDlg& dialog) {
        CString prefix;
        dialog.m_prefix.GetWindowText(prefix);
        EXPECT_EQ(prefix, CString(L"a ~ c"));
        // 1155.5 lies past the first break, so its chain form is 1155.5 + 10 = b1165.5. 1400 lies
        // past both breaks, where the shifts cancel, and reads c1400.
        EXPECT_EQ(StakeListConvRows(dialog.m_realList), (std::vector<std::wstring>{L"1100", L"1155.5", L"1400"}));
        EXPECT_EQ(StakeListConvRows(dialog.m_chainList), (std::vector<std::wstring>{L"a1100", L"b1165.5", L"c1400"}));
        // b1200 converts back as 1200 - 10 = 1190. The edit alone changes nothing in the other
        // list; the button does.
        SetCell(dialog.m_chainList, 1, 0, L"b1200");
        StakeListConvStep(dialog, step::Click(CConvertStkListDlg::IDC_TO_REAL)); // chain to continuous
        EXPECT_EQ(StakeListConvRows(dialog.m_realList), (std::vector<std::wstring>{L"1100", L"1190", L"1400"}));
        SetCell(dialog.m_realList, 0, 0, L"1000");
        StakeListConvStep(dialog, step::Click(CConvertStkListDlg::IDC_TO_CHAIN)); // continuous to chain
        // Row 1 comes back as b1200 from the continuous 1190, which shows that the two conversions
        // undo each other.
        EXPECT_EQ(StakeListConvRows(dialog.m_chainList), (std::vector<std::wstring>{L"a1000", L"b1200", L"c1400"}));
    };
    Script(L"ok\n");
    CArray<double, double> stakes;
    for (double s : {1100.0, 1155.5, 1400.0})
        stakes.Add(s);
    ASSERT_TRUE(DL::ShowConvertStkListDlg(L"K", stakes, true));
    ASSERT_EQ(stakes.GetSize(), 3);
    // OK writes the edited list back into the caller's array: 1000 from the cell edit and 1190
    // from the converted chain stake.
    EXPECT_EQ(stakes[0], 1000);
    EXPECT_EQ(stakes[1], 1190);
}

TEST_F(StakeListConvertTest, OkReadsTheContinuousListOnlyAndAnEmptyListStaysAList) {
    // The chain cell is changed without pressing the conversion button, so the continuous list
    // still holds 1100, and that is what OK returns.
    m_driver.onOpen = [](CConvertStkListDlg& dialog) { SetCell(dialog.m_chainList, 0, 0, L"b1200"); };
    Script(L"ok\n");
    CArray<double, double> stakes;
    stakes.Add(1100);
    ASSERT_TRUE(DL::ShowConvertStkListDlg(L"K", stakes, false));
    ASSERT_EQ(stakes.GetSize(), 1);
    EXPECT_EQ(stakes[0], 1100);

    bool single = false;
    m_driver.onOpen = [&single](CConvertStkListDlg& dialog) {
        // With no stakes there is nothing in the data to tell stakes from ranges. The mode must
        // come from the overload called, seen here as range mode off and a single column.
        single = !dialog.m_bRangeMode && dialog.m_realList.GetHeaderCtrl()->GetItemCount() == 1;
    };
    Script(L"ok\n");
    CArray<double, double> none;
    EXPECT_TRUE(DL::ShowConvertStkListDlg(L"K", none, false));
    EXPECT_TRUE(single) << "an empty stake list keeps the stake column";
    EXPECT_EQ(none.GetSize(), 0);
}

// Each case goes through OK. A refused one keeps the dialog open with a balloon naming the rows,
// counted from 1.
TEST_F(StakeListConvertTest, RangesThatDoNotRiseOrOverlapAnyOtherAreRefusedByRow) {
    const struct {
        const char* what;
        // Touching ranges share the end 100 and are accepted. In the last case row 3 starts at
        // 100, inside row 1's 0 to 150, with row 2 lying apart from both, so comparing neighbours
        // alone would miss it.
        std::vector<std::pair<double, double>> ranges;
        const wchar_t* message; // null: accepted
    } rows[] = {
        {"a range that does not rise", {{100, 100}}, L"第1行的结束桩号必须大于起始桩号"},
        {"ranges that touch", {{0, 100}, {100, 200}}, nullptr},
        {"neighbours that overlap", {{0, 150}, {100, 200}}, L"第1行和第2行桩号范围有重叠"},
        {"rows 1 and 3 overlap", {{0, 150}, {300, 400}, {100, 200}}, L"第1行和第3行桩号范围有重叠"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Hides the balloon of the previous case before the next dialog is shown.
        DL::HideToolTip();
        // A refused OK leaves the dialog up, so the script needs a cancel to end it.
        Script(r.message != nullptr ? L"ok\ncancel\n" : L"ok\n");
        CStakeRangeArray ranges;
        for (auto [from, to] : r.ranges) {
            HDM::CDist_High range(from, to);
            ranges.Add(range);
        }
        EXPECT_EQ(DL::ShowConvertStkListDlg(L"K", ranges, false), r.message == nullptr);
        if (r.message != nullptr) {
            EXPECT_NE(Balloon().find(r.message), std::wstring::npos) << Balloon();
        }
        EXPECT_EQ(ranges.GetSize(), static_cast<INT_PTR>(r.ranges.size()));
    }
}

TEST_F(StakeListConvertTest, ACellThatIsNoNumberIsRefusedByRow) {
    // Writes the cell directly, past the in-place editor, so that the check made by OK is the one
    // under test. Row index 1 is reported as row 2.
    m_driver.onOpen = [](CConvertStkListDlg& dialog) { dialog.m_realList.SetItemText(1, 1, L"abc"); };
    Script(L"ok\ncancel\n");
    CStakeRangeArray ranges;
    HDM::CDist_High a(0, 100), b(200, 300);
    ranges.Add(a);
    ranges.Add(b);
    EXPECT_FALSE(DL::ShowConvertStkListDlg(L"K", ranges, false));
    EXPECT_NE(Balloon().find(L"第2行的桩号不是数字"), std::wstring::npos) << Balloon();
    // A refused and cancelled dialog leaves the caller's ranges as they were.
    EXPECT_EQ(ranges[1].m_dHigh, 300);
}

} // namespace
