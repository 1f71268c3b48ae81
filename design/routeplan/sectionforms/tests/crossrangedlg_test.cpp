// The intersection range dialog: its caption and columns by mode, the rows
// typed by hand (edited, checked, taken), the ranges of the road's
// composite file, the source kept between runs and the table's menu.
#include "routeplan/sectionforms/crossrangerows.h"

#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "ui/controls.h"
#include "ui/driver.h"
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using Dlg = CHdmXsCrossRangeDlg;

// Reads backwards so that the last box shown is returned, or an empty text when there was none.
std::wstring LastBox() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

// Runs test code inside the open dialog and then lets the script finish it. It also notes which
// menu entries were greyed, which can't be asked once the menu has closed.
class DialogDriver : public ui::ScriptedDriver {
public:
    // onOpen runs before the first script line is used, so a test can type and click first and
    // leave the closing ok or cancel to the script. If onOpen ended the session, the script is not
    // started. A window of another class goes straight to the script.
    void RunModal(ui::ModalSession& session) override {
        if (auto* dlg = dynamic_cast<Dlg*>(session.window); dlg != nullptr && onOpen) onOpen(*dlg);
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    // The list is cleared first, so greyed describes the latest menu alone. It is filled before
    // the script answers, which means it shows the state before the chosen command runs.
    UINT AskMenu(const std::vector<ui::MenuEntry>& menu) override {
        greyed.clear();
        Collect(menu);
        return ScriptedDriver::AskMenu(menu);
    }
    // Takes an entry before the entries of its submenu, so the greyed texts come out in the order
    // in which the menu shows them.
    void Collect(const std::vector<ui::MenuEntry>& entries) {
        for (const ui::MenuEntry& e : entries) {
            if (e.flags & MF_GRAYED) greyed.push_back(e.text);
            Collect(e.popup);
        }
    }
    std::function<void(Dlg&)> onOpen;
    std::vector<std::wstring> greyed;
};

// The number of columns is read from the header, so the same helper serves the three columns of
// modes 0 and 1 and the six of mode 2. Cells are joined with a bar between them.
std::vector<std::wstring> Rows(CKVListCtrl& list) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        std::wstring row;
        for (int c = 0; c < list.GetHeaderCtrl()->GetItemCount(); ++c)
            row += std::wstring(c ? L"|" : L"") + list.GetItemText(i, c).GetString();
        rows.push_back(row);
    }
    return rows;
}

// Edits a cell as a user would: a click 5 pixels inside it opens the editor, the text is set, and
// EndEdit hands it to the dialog, which may refuse it. A failed ASSERT here leaves this helper but
// not the calling test.
void Type(CKVListCtrl& list, int row, int column, const wchar_t* text) {
    CRect r;
    ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    ASSERT_NE(list.GetEditWnd(), nullptr) << row << "," << column;
    list.GetEditWnd()->SetWindowText(text);
    list.EndEdit();
}

void Step(CWnd& dialog, const std::wstring& step) {
    std::wstring error;
    ASSERT_TRUE(ui::ApplyStep(dialog, step, &error)) << step << ": " << error;
}

struct Edit {
    int row, column;
    const wchar_t* text;
};

ZDM::JckData Range(double centre, double front, double back) {
    ZDM::JckData r;
    r.m_centerStake = centre;
    r.m_frontDist = front;
    r.m_backDist = back;
    return r;
}

// Sets up a project folder with the stake database and the roads R1 and R2, and gives R1 a break
// in its stakes. Both the database and the break file must be there before a dialog turns stakes
// into text.
class CrossRangeDlgTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
        const char* build = std::getenv("SUITE_BUILD_DIR");
        // The variable must be set: a path can't be built from a null pointer, so the setup stops
        // here.
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   suitetest::Native(L"T:\\P\\kv_stkcd.mdb"));
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
        // The connection is needed for WriteStake_Mdb and is closed straight after the roads are
        // written.
        DL::ConnectTokv_stkcd();
        CStringArray roads;
        roads.Add(L"R1");
        roads.Add(L"R2");
        ASSERT_TRUE(DL::WriteStake_Mdb(roads));
        DL::DisConnectkv_stkcd();
        // b1200 lies after a1000 (continuous 1100).
        suitetest::WriteText(L"T:\\P\\R1.dl", L"VORL80\r\n1000 1100\r\n");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The global driver pointer goes back to null before the fixture, which owns m_driver, is
        // destroyed.
        ui::SetDriver(nullptr);
        DrawingTest::TearDown();
    }
    // The composite file of R1 with one range.
    static void WriteFile() {
        // The file's range has mode 1, while the test that reads it opens the dialog in mode 2.
        // The mode of the result therefore tells where the range came from.
        ZDM::CXMLReadDZGZ data;
        data.m_stakeCode = L"R1";
        data.m_startStake = 0;
        data.m_endStake = 2000;
        ZDM::JckData r = Range(700, 5, 6);
        r.m_mode = 1;
        data.m_junctions.Add(r);
        ASSERT_TRUE(data.WriteFile(L"T:\\P\\R1.ZdData", nullptr));
    }
    // A dialog for R1 between 0 and 1900 with two hand rows, by hand.
    void Prepare(Dlg& dlg, int mode) {
        Dlg::CJckArray ranges;
        ranges.Add(Range(100, 10, 20));
        // Continuous stake 1100 lies 100 past the break at a1000. The b stakes start there at
        // 1100, so the table shows it as b1200.
        ranges.Add(Range(1100, 10, 20));
        dlg.SetData(L"R1", 0, 1900, ranges, mode);
        dlg.SetDialogName(L"LinetypeDesign:CHdmXsCrossRangeDlg");
        // The stored value 1 selects the rows typed by hand. It is written under the dialog's name
        // before DoModal, since it has to be in place when the dialog opens.
        dlg.SetDialogData(L"m_nType", DWORD{1});
    }
    DialogDriver m_driver;
};

TEST_F(CrossRangeDlgTest, CaptionAndColumnsFollowTheMode) {
    struct Case {
        int mode;
        const wchar_t* caption;
        std::vector<std::wstring> rows;
    };
    // Mode 2 adds three columns. Prepare does not set their fields, so 50, 50 and 4 are defaults.
    const Case cases[] = {
        {0, L"设置交叉口范围", {L"a100|10.000|20.000", L"b1200|10.000|20.000"}},
        {1, L"扣除交叉口范围", {L"a100|10.000|20.000", L"b1200|10.000|20.000"}},
        {2,
         L"交叉口采样",
         {L"a100|10.000|20.000|50.000|50.000|4.000", L"b1200|10.000|20.000|50.000|50.000|4.000"}},
    };
    for (const Case& c : cases) {
        CString caption;
        std::vector<std::wstring> rows;
        // The caption and rows are copied while the window exists, because the controls are gone
        // after DoModal returns.
        m_driver.onOpen = [&](Dlg& dlg) {
            dlg.GetWindowText(caption);
            rows = Rows(dlg.m_list);
        };
        Script(L"cancel");
        Dlg dlg;
        Prepare(dlg, c.mode);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(caption, c.caption) << c.mode;
        EXPECT_EQ(rows, c.rows) << c.mode;
    }
}

// An overlap must keep the dialog open and leave the stored hand rows as they were.
TEST_F(CrossRangeDlgTest, HandRowsAreCheckedBeforeTheyAreTaken) {
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        const wchar_t* message;
    };
    // In the first case the centres 130 and 150 are 20 apart, less than the distances that reach
    // between them. In the second, row 3 at 110 falls on the range around 100. Rows 1 and 3 are no
    // neighbours, so the check has to compare more than adjacent rows.
    const Case cases[] = {
        {"touching",
         {{0, 0, L"130"}, {1, 0, L"150"}, {1, 1, L"20"}},
         L"第1行和第2行桩号范围有重叠，请重新输入。"},
        {"rows 1 and 3", {{2, 0, L"110"}}, L"第1行和第3行桩号范围有重叠，请重新输入。"},
    };
    m_checkMessageBoxes = false;
    for (const Case& c : cases) {
        std::vector<std::wstring> after;
        m_driver.onOpen = [&](Dlg& dlg) {
            // A third row, empty, from the table's menu.
            dlg.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg.m_list.GetSafeHwnd()), 0);
            // Stake 1500 with 1 on both sides is clear of the other rows, so any overlap comes
            // from the case's own edits.
            Type(dlg.m_list, 2, 0, L"1500");
            Type(dlg.m_list, 2, 1, L"1");
            Type(dlg.m_list, 2, 2, L"1");
            for (const Edit& e : c.edits)
                Type(dlg.m_list, e.row, e.column, e.text);
            after = Rows(dlg.m_list);
        };
        // The menu line answers the context menu in onOpen. The first ok presses the dialog's
        // button, the second closes the message box, and cancel leaves the dialog that stayed
        // open.
        Script(L"menu =新建\nok\nok\ncancel");
        Dlg dlg;
        Prepare(dlg, 0);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.name;
        EXPECT_NE(LastBox().find(c.message), std::wstring::npos) << c.name << " " << LastBox();
        EXPECT_EQ(dlg.m_arrHand.GetSize(), 2) << c.name; // nothing taken
    }
}

TEST_F(CrossRangeDlgTest, CentreTextsOutsideTheRoadLeaveTheCell) {
    std::vector<std::wstring> rows;
    m_driver.onOpen = [&](Dlg& dlg) {
        // b2100 is 1000 past b1100, so its continuous stake is 1000 + 1000 = 2000, beyond the end
        // 1900 given in Prepare.
        Type(dlg.m_list, 0, 0, L"b2100"); // beyond the allowed stakes
        // The a stakes end at a1000, where the b stakes take over, so a1050 names no place on the
        // road.
        Type(dlg.m_list, 1, 0, L"a1050"); // no such stake
        Type(dlg.m_list, 1, 1, L" ");     // empty: unchanged
        Type(dlg.m_list, 0, 2, L"30");
        rows = Rows(dlg.m_list);
        // Typed after the rows were copied, so it shows in the result and not in them: b1300.50 is
        // 1000 + 200.5 = 1200.5.
        Type(dlg.m_list, 0, 0, L"b1300.50");
    };
    Script(L"ok");
    Dlg dlg;
    Prepare(dlg, 2);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The accepted 30 stays as typed, while cells that were not edited keep their three decimals.
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"a100|10.000|30|50.000|50.000|4.000",
                                               L"b1200|10.000|20.000|50.000|50.000|4.000"}));
    Dlg::CJckArray result;
    dlg.GetData(result);
    ASSERT_EQ(result.GetSize(), 2);
    // The result keeps the order of the table: 1200.5 comes before 1100, with no sorting by stake.
    EXPECT_DOUBLE_EQ(result[0].m_centerStake, 1200.5);
    EXPECT_EQ(result[0].m_backDist, 30);
    EXPECT_EQ(result[0].m_sampleStep, 4);
    EXPECT_EQ(result[0].m_mode, 2);
    EXPECT_EQ(result[1].m_centerStake, 1100);
}

TEST_F(CrossRangeDlgTest, FileSourceShowsTheFileAndBackShowsTheHandRows) {
    WriteFile();
    std::vector<std::wstring> fileRows, handRows;
    bool pathOn = false;
    m_driver.onOpen = [&](Dlg& dlg) {
        // A changed hand cell has to survive the switch to the file and back, so this 8 must show
        // again as 8.000.
        Type(dlg.m_list, 0, 5, L"8");
        Step(dlg, step::Click(CHdmXsCrossRangeDlg::IDC_FROM_FILE));
        fileRows = Rows(dlg.m_list);
        pathOn = dlg.GetDlgItem(Dlg::IDC_PATH)->IsWindowEnabled() != FALSE;
        Step(dlg, step::Click(CHdmXsCrossRangeDlg::IDC_BY_HAND));
        handRows = Rows(dlg.m_list);
        // Ends on the file source, so OK must deliver the one range of the file and not the two
        // hand rows.
        Step(dlg, step::Click(CHdmXsCrossRangeDlg::IDC_FROM_FILE));
    };
    Script(L"ok");
    Dlg dlg;
    Prepare(dlg, 2);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(fileRows, (std::vector<std::wstring>{L"a700|5.000|6.000|50.000|50.000|4.000"}));
    EXPECT_TRUE(pathOn);
    EXPECT_EQ(handRows, (std::vector<std::wstring>{L"a100|10.000|20.000|50.000|50.000|8.000",
                                                   L"b1200|10.000|20.000|50.000|50.000|4.000"}));
    Dlg::CJckArray result;
    dlg.GetData(result);
    ASSERT_EQ(result.GetSize(), 1);
    EXPECT_EQ(result[0].m_mode, 1); // the file's own
    // The source is kept for the next run.
    Dlg next;
    next.SetDialogName(L"LinetypeDesign:CHdmXsCrossRangeDlg");
    // Starts at 9, a value neither source uses, so the expected 0 can come from the stored setting
    // alone.
    DWORD stored = 9;
    ASSERT_TRUE(next.GetDialogData(L"m_nType", stored));
    EXPECT_EQ(stored, 0u);
}

TEST_F(CrossRangeDlgTest, FileSourceWithoutAPathAsksForOne) {
    m_checkMessageBoxes = false;
    m_driver.onOpen = [&](Dlg& dlg) {
        Step(dlg, step::Click(CHdmXsCrossRangeDlg::IDC_FROM_FILE));
        EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
    };
    // The first ok is refused for want of a path, the second closes that message, and cancel ends
    // the dialog.
    Script(L"ok\nok\ncancel");
    Dlg dlg;
    Prepare(dlg, 0);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_NE(LastBox().find(L"请选择文件!"), std::wstring::npos) << LastBox();
}

// Four menus are opened in turn, each on the state the one before left behind. The script below
// answers them in the same order.
TEST_F(CrossRangeDlgTest, MenuGreysWhatTheSelectionCannotDo) {
    std::vector<std::vector<std::wstring>> greyed;
    std::vector<std::wstring> rows;
    m_driver.onOpen = [&](Dlg& dlg) {
        auto menu = [&] {
            dlg.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg.m_list.GetSafeHwnd()), 0);
            greyed.push_back(m_driver.greyed);
        };
        menu(); // nothing selected: "复制"
        dlg.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        menu(); // the first row: "下移"
        // The selection moved down together with its row, so this menu greys the commands that go
        // further down. Had the selection stayed at row 0, the upward ones would be grey again.
        menu(); // now the last row: "最上"
        // Moving the row down and then to the top restores the first order, which proves that both
        // commands acted on the same row.
        rows = Rows(dlg.m_list);
        menu(); // "清空"
        EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
    };
    Script(L"menu =复制\nmenu =下移\nmenu =最上\nmenu =清空\ncancel");
    Dlg dlg;
    Prepare(dlg, 0);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(greyed.size(), 4u);
    EXPECT_EQ(greyed[0], (std::vector<std::wstring>{L"插入", L"删除", L"上移", L"下移", L"最上", L"最下"}));
    EXPECT_EQ(greyed[1], (std::vector<std::wstring>{L"上移", L"最上"}));
    EXPECT_EQ(greyed[2], (std::vector<std::wstring>{L"下移", L"最下"}));
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"a100|10.000|20.000", L"b1200|10.000|20.000"}));
}

} // namespace
