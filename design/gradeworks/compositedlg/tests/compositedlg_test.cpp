// The composite profile data editor: its groups and cells as the file holds
// them, row edits and checks, saving with the project index and the update,
// opening and closing, by the UI driver on a dialog made as the shell's
// callers make it.
#include "gradetest.h"

#include "gradeworks/compositedlg/dizhigaikuangdlg.h"

#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/planformation.h"
#include "roadstore/projmanager.h"

#include "drafting/entcreate.h"
#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "ui/driver.h"

#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using Dlg = CDiZhiGaiKuangDlg;
using CompositeRows = std::vector<std::vector<std::wstring>>;

// Road K's own file. Most tests write it before opening the dialog; the pick tests leave it
// unwritten and open with an empty path instead.
constexpr const wchar_t* kCompositeFile = L"T:\\Prj\\K.ZdData";

// Reads the list as text, taking the number of columns from the header, which changes with the
// chosen group. Comparing the result with a literal therefore checks row count, column count and
// cell texts at once. Without a header control the rows come out empty.
CompositeRows CompositeTable(CKVListCtrl& list) {
    CompositeRows rows;
    const int columns = list.GetHeaderCtrl() != nullptr ? list.GetHeaderCtrl()->GetItemCount() : 0;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        std::vector<std::wstring> row;
        for (int c = 0; c < columns; ++c)
            row.emplace_back(list.GetItemText(i, c).GetString());
        rows.push_back(row);
    }
    return rows;
}

// Builds the rows through OnAddRow, so each one starts as the dialog itself makes it, and then
// overwrites its cells directly. No cell editor opens. It relies on a new row being the last one;
// cells left out of a short row keep what OnAddRow gave them.
void SetCompositeTable(Dlg& dialog, const CompositeRows& rows) {
    dialog.m_list.DeleteAllItems();
    for (const auto& cells : rows) {
        dialog.OnAddRow();
        const int row = dialog.m_list.GetItemCount() - 1;
        for (size_t c = 0; c < cells.size(); ++c)
            dialog.m_list.SetItemText(row, static_cast<int>(c), cells[c].c_str());
    }
}

// The name is the type's own name, so an unedited row shows the same text in columns 0 and 2. The
// skew is in radians: pi / 2 appears in the list as 90. The elevation 12.5 is set for every type,
// yet the list shows it for the culverts and leaves it blank for the bridge and the underpass.
ZDM::FormationData CompositeStructure(int type, double stake, const wchar_t* spans) {
    ZDM::FormationData f;
    f.m_type = static_cast<ZDM::FormationData::FormationType>(type);
    f.m_centerStake = stake;
    f.m_label = ZDM::FormationData::GetStrByFmDataType(type);
    f.SeprateStrToSpanArr(spans);
    f.m_bottomElev = 12.5;
    f.m_skewAngle = std::numbers::pi / 2;
    return f;
}

// Base of the dialog tests. A test stores the starting group, calls Run, and does its work inside
// the callback while the modal dialog is open. What outlasts the dialog is checked afterwards
// through the files, the project index, the pending updates and m_result.
class CompositeDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        // Clears scripted answers left from before, which would otherwise be taken by this test's
        // dialogs.
        platform::Interaction::Instance().Reset();
        MakeRoads({L"K", L"主路"});
        RecordProjectFiles(4101);
        ui::SetDriver(&m_driver);
        // The queue's length before the test acts. The tests compare against m_pending + n, so the
        // queue need not start empty.
        m_pending = CDynUpdate::PendingCount();
    }
    void TearDown() override {
        // Empties the queue of updates the test started, so that none is carried into the next
        // test.
        while (CDynUpdate::RunPending()) {
        }
        // The driver is a member of the fixture and was handed over by address, so it has to be
        // detached before the fixture is destroyed.
        ui::SetDriver(nullptr);
        DL::DisConnectkv_stkcd();
        GradeTest::TearDown();
    }
    // A file of road K from 0 to 1000 with a bridge, a pipe culvert and an
    // underpass, a geology range, a junction and a note.
    static ZDM::CXMLReadDZGZ SampleData() {
        ZDM::CXMLReadDZGZ data;
        data.m_stakeCode = L"K";
        data.m_roadName = L"主路";
        data.m_startStake = 0;
        data.m_endStake = 1000;
        // The type numbers 1, 11 and 3 read 桥梁, 圆管涵 and 分离式立交(下穿) in the list, in this row order.
        // Tests address the rows by index, so a new structure belongs at the end.
        data.m_formations.Add(CompositeStructure(1, 100, L"2*13*1.5"));
        data.m_formations.Add(CompositeStructure(11, 300, L"1*1.5*1.5"));
        data.m_formations.Add(CompositeStructure(3, 500, L"1*20*5"));
        ZDM::DZData geology;
        geology.m_startStake = 0;
        geology.m_endStake = 200;
        geology.m_text = L"粘土";
        data.m_geology.Add(geology);
        ZDM::JckData junction;
        junction.m_centerStake = 600;
        junction.m_frontDist = 20;
        junction.m_backDist = 25;
        // The side distances and the sampling step have no column in the list. They are given
        // distinct values so that the saving test can tell whether they survive a row's edit.
        junction.m_leftDist = 30;
        junction.m_rightDist = 40;
        junction.m_sampleStep = 2;
        // Mode 1 is the 是 of the junction's last column.
        junction.m_mode = 1;
        data.m_junctions.Add(junction);
        data.m_stakeNotes.Add(ZDM::ZHInfo(700, L"路口"));
        // The connections are left empty on purpose: the dialog then supplies its two default
        // rows, which several tests count on.
        return data;
    }
    static void WriteSample(const ZDM::CXMLReadDZGZ& data, const wchar_t* path = kCompositeFile) {
        // A failing ASSERT leaves this helper and not the calling test, which goes on with the
        // failure recorded.
        ASSERT_TRUE(data.WriteFile(path, nullptr));
    }
    // The dialog of road K on the file, the action run once it is open, then
    // the script's steps.
    void Run(const wchar_t* file, const std::function<void(Dlg&)>& onOpen, const std::wstring& script = L"") {
        platform::Interaction& steps = platform::Interaction::Instance();
        // Answers are used up in the order pushed. With the script "yes\nno" the first question
        // gets yes, the second no, and the cancel pushed next is left to close the dialog.
        steps.PushLines(script);
        steps.Push(L"cancel"); // closes a dialog still open at the end
        Dlg dialog;
        dialog.m_strOpenStakeCode = L"K";
        dialog.m_chain.SetStakeCode(L"K");
        dialog.m_strFile = file;
        // The callback holds references to this call's arguments, so it is valid only until Run
        // returns. Each Run replaces it before opening its dialog.
        m_driver.onOpen = [&](Dlg& open) {
            m_opened = true;
            onOpen(open);
        };
        // Reset for each call, so that a second Run in one test has to prove its own opening.
        m_opened = false;
        dialog.DoModal();
        // A dialog that was closed by its own confirm button, or by the script, has not used the
        // closing cancel. It is taken off here so that it does not answer something in a later
        // Run. Other leftover lines are not touched.
        if (steps.Pending() == 1 && steps.Peek() == std::wstring(L"cancel")) steps.Next(L"dialog");
        // The test's expectations sit in the callback; if the dialog did not open they would be
        // skipped and the test would pass without checking anything.
        EXPECT_TRUE(m_opened);
        // Copied because the dialog ends with this function, while the saving test still compares
        // its data with the file read back.
        m_result = dialog.m_data;
    }
    // Groups count from 1 and are the children of the root, so group 3 is two sibling steps from
    // the first child. A number past the last group ends in a null item and fails. The dialog may
    // refuse the selection; callers for which that matters check m_nTreeItem afterwards.
    static void Group(Dlg& dialog, int group) {
        HTREEITEM item = dialog.m_tree.GetChildItem(dialog.m_tree.GetRootItem());
        for (int i = 1; i < group && item != nullptr; ++i)
            item = dialog.m_tree.GetNextSiblingItem(item);
        ASSERT_NE(item, nullptr);
        dialog.m_tree.SelectItem(item);
    }
    // Carries out one step at once on the open dialog, whereas the lines given to Run wait until
    // something asks for them. A step the driver cannot carry out fails the test with the driver's
    // reason.
    static void Apply(Dlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << platform::WideToUtf8(error);
    }
    // Gives an empty string when no tip is up, so a hidden tip's old text cannot satisfy a check.
    static std::wstring Tip(Dlg& dialog) {
        return dialog.m_errorTip.IsShown() ? std::wstring(dialog.m_errorTip.ShownText().GetString()) : std::wstring();
    }
    // Ends a cell's edit with the text, as the user typing it does (a drop
    // down list takes the entry of that text).
    static void Edit(Dlg& dialog, int row, int column, const wchar_t* text) {
        // Hides the tip of an earlier edit, so that one read after this call comes from this edit.
        dialog.m_errorTip.HideTooltip();
        CRect r;
        ASSERT_TRUE(dialog.m_list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
        // A click just inside the cell's corner opens the editor, as a user's click does. For
        // column 0 the bounds may span the whole row, but a point 5 from the left still falls in
        // the first cell.
        dialog.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
        CWnd* editor = dialog.m_list.GetEditWnd();
        ASSERT_NE(editor, nullptr);
        // An entry that is not in the list gives -1, which clears the selection instead of
        // choosing a wrong entry.
        if (auto* combo = dynamic_cast<CComboBox*>(editor))
            combo->SetCurSel(combo->FindStringExact(-1, text));
        else
            editor->SetWindowText(text);
        // Ending the edit is what sets off the dialog's checks and follow-up changes; setting the
        // editor's text alone would not show them.
        dialog.m_list.EndEdit();
    }
    // Uses a dialog that is not opened, merely to reach the settings kept under its name. It has
    // to come before Run, since the values are read as the dialog opens. Tests with several Runs
    // call it before each, so the starting group and the tick do not depend on the dialog before.
    static void StoreDialogData(DWORD group, DWORD linked = 1) {
        Dlg dialog;
        dialog.SetDialogName(L"gradeworks:diZhiGaiKuangDlg");
        dialog.SetDialogData(L"m_nTreeItem", group);
        dialog.SetDialogData(L"m_bCheckUpdate", linked);
    }

    suitetest::OnOpenDriver<Dlg> m_driver;
    bool m_opened = false;
    int m_pending = 0;
    ZDM::CXMLReadDZGZ m_result;
};

// Stored 4 and 5 open their own groups with 3 and 2 columns. Stored 0 and 7 lie outside the groups
// 1 to 5 and fall back to group 1 with its 6 columns. Drawing on the plan is enabled for group 1
// and disabled for the other two shown here.
TEST_F(CompositeDlgTest, TheStoredGroupOpensTheListAndOthersOpenTheStructures) {
    WriteSample(SampleData());
    const struct {
        DWORD stored;
        int shown;
        size_t columns;
    } rows[] = {{4, 4, 3}, {5, 5, 2}, {0, 1, 6}, {7, 1, 6}};
    for (const auto& row : rows) {
        StoreDialogData(row.stored);
        Run(kCompositeFile, [&](Dlg& dialog) {
            EXPECT_EQ(dialog.m_nTreeItem, row.shown) << row.stored;
            EXPECT_EQ(dialog.m_list.GetHeaderCtrl()->GetItemCount(), static_cast<int>(row.columns)) << row.stored;
            EXPECT_EQ(dialog.GetDlgItem(Dlg::IDC_DRAW_ON_PLAN)->IsWindowEnabled() != FALSE, row.shown == 1);
        });
    }
}

// Compares the list with SampleData cell by cell for three groups, moving between them in one
// dialog. Expected texts follow the group's columns, so a changed column order shows up here
// first.
TEST_F(CompositeDlgTest, TheCellsShowTheFilesRecordsAndTheRootCannotBeChosen) {
    WriteSample(SampleData());
    StoreDialogData(1);
    Run(kCompositeFile, [&](Dlg& dialog) {
        EXPECT_EQ(CompositeTable(dialog.m_list),
                  (CompositeRows{{L"桥梁", L"100", L"桥梁", L"2*13*1.5", L"", L"90"},
                                 {L"圆管涵", L"300", L"圆管涵", L"1*1.5*1.5", L"12.5", L"90"},
                                 {L"分离式立交(下穿)", L"500", L"分离式立交(下穿)", L"1*20*5", L"", L"90"}}));
        CString info;
        dialog.GetDlgItemText(Dlg::IDC_ROAD_INFO, info);
        EXPECT_EQ(info, CString(L"桩号代号：K,  道路名称：主路,  桩号范围：0 ~ 1000"));
        // The tree refuses the root, and the refusal must leave the current group and its three
        // rows as they were.
        EXPECT_FALSE(dialog.m_tree.SelectItem(dialog.m_tree.GetRootItem()));
        EXPECT_EQ(dialog.m_nTreeItem, 1);
        EXPECT_EQ(dialog.m_list.GetItemCount(), 3);
        Group(dialog, 3);
        EXPECT_EQ(CompositeTable(dialog.m_list), (CompositeRows{{L"600", L"20", L"25", L"是"}}));
        Group(dialog, 4);
        EXPECT_EQ(CompositeTable(dialog.m_list),
                  (CompositeRows{{L"起点接路", L"", L"否"}, {L"终点接路", L"", L"否"}}))
            << "a file without connections gets two";
    });
}

// Start and end both 0 mean no range, not a range of no length. The heading then leaves the range
// out, and stake 5000 stays as typed, whereas with the range 0 to 1000 a stake beyond the end is
// moved to 1000.
TEST_F(CompositeDlgTest, ARangeOfZeroToZeroLeavesTheRangeOpen) {
    ZDM::CXMLReadDZGZ data = SampleData();
    data.m_endStake = 0;
    WriteSample(data);
    StoreDialogData(1);
    Run(kCompositeFile, [&](Dlg& dialog) {
        CString info;
        dialog.GetDlgItemText(Dlg::IDC_ROAD_INFO, info);
        EXPECT_EQ(info, CString(L"桩号代号：K,  道路名称：主路,  "));
        Edit(dialog, 0, 1, L"5000");
        EXPECT_EQ(dialog.m_list.GetItemText(0, 1), CString(L"5000")) << "an open range moves nothing";
        // With the flag set, the closing cancel would bring up the question about unsaved changes,
        // for which the script has no answer. Other tests clear it for the same reason.
        dialog.m_bModified = false;
    });
}

// Goes through groups 1, 2 and 3 in one dialog. Leaving a group checks its rows, so each part has
// to put its rows in order before the next Group call.
TEST_F(CompositeDlgTest, RowEditsAndChecksByGroup) {
    // K has a gap beyond its end: the written stakes 1200 to 1300 are on no
    // chain.
    suitetest::WriteText(L"T:\\Prj\\K.dl", L"VORL80\r\n1200 1300\r\n");
    WriteSample(SampleData());
    StoreDialogData(1);
    Run(kCompositeFile, [&](Dlg& dialog) {
        const struct {
            const wchar_t* spans;
            const wchar_t* tip; // empty: none
        } spans[] = {
            {L"2*13+3*16.5", L""},
            {L"2x13", L"第1行第4列跨径一栏输入了非法字符：\"x \"。"},
            {L"2 * 13", L"第1行第4列跨径一栏输入了非法字符：\"  \"。"},
        };
        // A bad span text stays in the cell; only the tip reports it. The tip lists each offending
        // character followed by a space, and once only: "2x13" gives "x ", and "2 * 13", with two
        // spaces in it, gives one space and its separator.
        for (const auto& row : spans) {
            Edit(dialog, 0, 3, row.spans);
            EXPECT_EQ(dialog.m_list.GetItemText(0, 3), CString(row.spans));
            if (*row.tip == 0)
                EXPECT_EQ(Tip(dialog), L"") << platform::WideToUtf8(row.spans);
            else
                EXPECT_NE(Tip(dialog).find(row.tip), std::wstring::npos)
                    << platform::WideToUtf8(row.spans) << ": " << platform::WideToUtf8(Tip(dialog));
        }
        // The type: a label still reading the old name follows it.
        dialog.m_list.SetItemText(1, 0, L"桥梁");
        // Row 1 gets a name of its own beside the type 桥梁, as the counterpart to row 0, whose name
        // still equals its type. After both types change, row 0's name becomes 箱涵 and row 1's
        // stays.
        dialog.m_list.SetItemText(1, 2, L"一号桥");
        Edit(dialog, 0, 0, L"箱涵");
        Edit(dialog, 1, 0, L"箱涵");
        EXPECT_EQ(dialog.m_list.GetItemText(0, 2), CString(L"箱涵"));
        EXPECT_EQ(dialog.m_list.GetItemText(1, 2), CString(L"一号桥"));
        // The culvert cell of a bridge opens nothing and is emptied.
        dialog.m_list.SetItemText(2, 0, L"桥梁");
        dialog.m_list.SetItemText(2, 4, L"7");
        CRect r;
        ASSERT_TRUE(dialog.m_list.GetSubItemRect(2, 4, LVIR_BOUNDS, r));
        // The click is sent by hand because Edit fails when no editor opens, which is the expected
        // outcome here.
        dialog.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
        EXPECT_EQ(dialog.m_list.GetEditWnd(), nullptr);
        EXPECT_EQ(dialog.m_list.GetItemText(2, 4), CString());
        // Centre stakes: beyond the end becomes the end; in the gap keeps
        // the old text with the tip.
        const CString end = dialog.StakeText(1000);
        Edit(dialog, 0, 1, L"1500");
        EXPECT_EQ(dialog.m_list.GetItemText(0, 1), end);
        // 1250 also lies beyond 1000, but it falls in the gap and is refused, not moved to the
        // end. The old text happens to be the end as well, so the cell looks the same either way
        // and the tip is what tells the two cases apart.
        Edit(dialog, 0, 1, L"1250");
        EXPECT_EQ(dialog.m_list.GetItemText(0, 1), end);
        EXPECT_NE(Tip(dialog).find(L"受断链影响，桩号 1250 不存在"), std::wstring::npos);
        // Replaces the span text left from the checks above and gives the culvert an elevation, so
        // that the rows pass when the group is left. The ASSERT after the change of group confirms
        // it.
        dialog.m_list.SetItemText(0, 3, L"1*2*2");
        dialog.m_list.SetItemText(0, 4, L"10");

        Group(dialog, 2);
        ASSERT_EQ(dialog.m_nTreeItem, 2);
        const struct {
            CompositeRows rows;
            const wchar_t* message; // null: they pass
        } geology[] = {
            {{{L"100", L"100", L""}}, L"第1行起点桩号大于或等于终点桩号。"},
            {{{L"0", L"100", L""}, {L"100", L"200", L""}}, nullptr},
            {{{L"0", L"150", L""}, {L"100", L"200", L""}}, L"第1行与第2行桩号段重叠。"},
        };
        // Ranges that merely touch are accepted: 0 to 100 and 100 to 200 pass, while 0 to 150 and
        // 100 to 200 overlap. A range whose start equals its end is refused.
        for (const auto& row : geology) {
            SetCompositeTable(dialog, row.rows);
            dialog.m_errorTip.HideTooltip();
            EXPECT_EQ(dialog.CheckGroupRows(), row.message == nullptr);
            if (row.message) {
                EXPECT_NE(Tip(dialog).find(row.message), std::wstring::npos);
            }
        }
        // The first new row begins and ends at 0; a later one begins and ends where the row before
        // it ends, here 120.
        dialog.m_list.DeleteAllItems();
        dialog.OnAddRow();
        EXPECT_EQ(CompositeTable(dialog.m_list), (CompositeRows{{L"0", L"0", L""}}));
        dialog.m_list.SetItemText(0, 1, L"120");
        dialog.OnAddRow();
        EXPECT_EQ(CompositeTable(dialog.m_list)[1], (std::vector<std::wstring>{L"120", L"120", L""}));
        // The row 120 to 120 would be refused for its equal stakes and would keep the dialog in
        // this group.
        dialog.m_list.DeleteItem(1);

        Group(dialog, 3);
        ASSERT_EQ(dialog.m_nTreeItem, 3);
        const struct {
            CompositeRows rows;
            const wchar_t* message;
        } junctions[] = {
            {{{L"100", L"10", L"10", L"否"}, {L"120", L"10", L"10", L"否"}},
             L"第1行和第2行桩号范围有重叠，请重新输入。"},
            {{{L"100", L"0", L"0", L"否"}}, L"第1行前、后点距离都为0，请重新输入。"},
            {{{L"100", L"10", L"10", L"否"}, {L"130", L"10", L"10", L"否"}}, nullptr},
        };
        // A junction covers its centre plus and minus the two distances. Centres 100 and 120 with
        // 10 each way give 90 to 110 and 110 to 130, which share stake 110 and are refused, unlike
        // touching geology ranges. With 130 the second begins at 120 and both pass.
        for (const auto& row : junctions) {
            SetCompositeTable(dialog, row.rows);
            dialog.m_errorTip.HideTooltip();
            EXPECT_EQ(dialog.CheckGroupRows(), row.message == nullptr);
            if (row.message) {
                EXPECT_NE(Tip(dialog).find(row.message), std::wstring::npos);
            }
        }
        dialog.m_bModified = false;
    });
}

// The rows cover 90 to 110 and 110 to 120, so the second one clashes with the first, and the tip
// has to point at the second.
TEST_F(CompositeDlgTest, TheErrorTipStandsUnderTheRefusedCell) {
    WriteSample(SampleData());
    StoreDialogData(3);
    Run(kCompositeFile, [&](Dlg& dialog) {
        SetCompositeTable(dialog, {{L"100", L"10", L"10", L"否"}, {L"115", L"5", L"5", L"否"}});
        EXPECT_FALSE(dialog.CheckGroupRows());
        CRect cell;
        // In a list view the bounds of column 0 are those of the whole row, so the label's
        // rectangle is asked for. It is turned into screen coordinates because the tip's position
        // is given in them.
        ASSERT_TRUE(dialog.m_list.GetSubItemRect(1, 0, LVIR_LABEL, cell));
        dialog.m_list.ClientToScreen(&cell);
        EXPECT_EQ(dialog.m_errorTip.ShownPoint(), CPoint(cell.left - 2, cell.bottom + 2)) << "row 2, column 0";
        EXPECT_FALSE(dialog.m_tree.SelectItem(dialog.m_tree.GetChildItem(dialog.m_tree.GetRootItem())))
            << "the refused rows keep the group";
        EXPECT_EQ(dialog.m_nTreeItem, 3);
        // The tip has to go away by itself; nothing in the test hides it.
        Apply(dialog, L"wait 5100");
        EXPECT_FALSE(dialog.m_errorTip.IsShown());
        dialog.m_bModified = false;
    });
}

// Three dialogs in turn on the same file, measured against one starting count: a change adds one
// update, and neither the unchanged save nor the one with the link unticked adds another.
TEST_F(CompositeDlgTest, SavingWritesEveryGroupRegistersTheFileAndUpdatesOnlyAChange) {
    WriteSample(SampleData());
    // The save target must be the file registered for the road for the update to start, so it is
    // registered beforehand.
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eZdData, L"K", kCompositeFile));
    StoreDialogData(1);
    ZDM::CXMLReadDZGZ shown;
    Run(kCompositeFile, [&](Dlg& dialog) {
        Edit(dialog, 0, 2, L"大桥");
        Group(dialog, 2);
        Edit(dialog, 0, 2, L"砂土");
        Group(dialog, 3);
        Edit(dialog, 0, 1, L"22");
        Group(dialog, 4);
        Edit(dialog, 0, 1, L"接一路");
        Group(dialog, 5);
        Edit(dialog, 0, 1, L"说明");
        // Confirms from a group other than the last one edited, so edits made in the groups
        // already left have to have been kept.
        Group(dialog, 3);
        Apply(dialog, step::Click(Dlg::IDC_CONFIRM));
    });
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending + 1) << "a change with the linked update ticked";
    ZDM::CXMLReadDZGZ read;
    ASSERT_TRUE(read.ReadFile(kCompositeFile, nullptr));
    // The file read back must match what the dialog held on closing; the checks after it make sure
    // that the edits themselves are in there.
    EXPECT_TRUE(read.IsEqualFileData(m_result));
    EXPECT_EQ(read.m_formations[0].m_label, CString(L"大桥"));
    EXPECT_EQ(read.m_geology[0].m_text, CString(L"砂土"));
    ASSERT_EQ(read.m_junctions.GetSize(), 1);
    EXPECT_DOUBLE_EQ(read.m_junctions[0].m_frontDist, 22);
    EXPECT_DOUBLE_EQ(read.m_junctions[0].m_leftDist, 30) << "the file's side values ride with the row";
    EXPECT_DOUBLE_EQ(read.m_junctions[0].m_rightDist, 40);
    EXPECT_DOUBLE_EQ(read.m_junctions[0].m_sampleStep, 2);
    EXPECT_EQ(read.m_joins[0].m_label, CString(L"接一路"));
    EXPECT_EQ(read.m_stakeNotes[0].m_remark, CString(L"说明"));
    EXPECT_EQ(gradetest::ProjectFilesGiven(), std::vector<std::wstring>{kCompositeFile});

    // Unchanged: no update.
    StoreDialogData(1);
    Run(kCompositeFile, [&](Dlg& dialog) { Apply(dialog, step::Click(Dlg::IDC_CONFIRM)); });
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending + 1);
    // Changed without the linked update: none either.
    StoreDialogData(1);
    Run(kCompositeFile, [&](Dlg& dialog) {
        Edit(dialog, 0, 2, L"小桥");
        Apply(dialog, step::Uncheck(Dlg::IDC_LINKED_UPDATE));
        Apply(dialog, step::Click(Dlg::IDC_CONFIRM));
    });
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending + 1);
}

// The first save goes to a file other than the registered one: it is written and added to the
// project, but starts no update. The name is given without an extension and .ZdData is appended.
TEST_F(CompositeDlgTest, AnotherTargetStartsNoUpdateUnlessNoneWasRegistered) {
    WriteSample(SampleData());
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eZdData, L"K", kCompositeFile));
    StoreDialogData(1);
    Run(kCompositeFile, [&](Dlg& dialog) {
        Edit(dialog, 0, 2, L"大桥");
        Apply(dialog, step::Set(Dlg::IDC_SAVE_FILE, L"T:\\Prj\\other"));
        Apply(dialog, step::Click(Dlg::IDC_CONFIRM));
    });
    EXPECT_TRUE(std::filesystem::exists(Native(L"T:\\Prj\\other.ZdData")));
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending);
    EXPECT_EQ(gradetest::ProjectFilesGiven(), std::vector<std::wstring>{L"T:\\Prj\\other.ZdData"});

    // No file registered for the road: the target becomes its file and the
    // update runs.
    StoreDialogData(1);
    // Removes just the file; the index entry made at the top is not withdrawn by the test. The
    // second dialog accordingly opens with an empty path and its row is put in by hand.
    std::filesystem::remove(Native(kCompositeFile));
    Run(L"", [&](Dlg& dialog) {
        SetCompositeTable(dialog, {{L"箱涵", L"50", L"箱涵", L"1*2*2", L"10", L"90"}});
        Apply(dialog, step::Set(Dlg::IDC_SAVE_FILE, L"T:\\Prj\\new.ZdData"));
        Apply(dialog, step::Click(Dlg::IDC_CONFIRM));
    });
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending + 1);
    CString registered;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eZdData, L"K", registered, false));
    EXPECT_EQ(registered.CompareNoCase(L"T:\\Prj\\new.ZdData"), 0) << platform::WideToUtf8(registered.GetString());
}

TEST_F(CompositeDlgTest, AFailedWriteKeepsTheDialogOpenAndRecordsNothing) {
    WriteSample(SampleData());
    // A folder of the target's name makes the write fail, since a file cannot be created in its
    // place.
    std::filesystem::create_directories(Native(L"T:\\Prj\\locked.ZdData"));
    StoreDialogData(1);
    Run(kCompositeFile, [&](Dlg& dialog) {
        Edit(dialog, 0, 2, L"大桥");
        Apply(dialog, step::Set(Dlg::IDC_SAVE_FILE, L"T:\\Prj\\locked.ZdData"));
        Apply(dialog, step::Click(Dlg::IDC_CONFIRM));
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays";
        EXPECT_TRUE(dialog.m_bModified) << "the edits are kept";
        dialog.m_bModified = false;
    });
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty());
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending);
    CString registered;
    // The result is ignored because the road may have no entry at all; registered then stays
    // empty, and Find still gives -1.
    CProjManager::GetFilePath(CProjManager::eZdData, L"K", registered, false);
    EXPECT_EQ(registered.Find(L"locked"), -1) << "not registered";
}

TEST_F(CompositeDlgTest, OpeningADamagedFileLeavesTheDialogAsItWas) {
    WriteSample(SampleData());
    suitetest::WriteText(L"T:\\Prj\\bad.ZdData", L"<构造物数据><沿线构造物>");
    ZDM::CXMLReadDZGZ other = SampleData();
    // With the structures removed, an empty list in group 1 shows that the second file has really
    // replaced the first, which has three.
    other.m_formations.RemoveAll();
    other.m_joins.RemoveAll();
    WriteSample(other, L"T:\\Prj\\other.ZdData");
    StoreDialogData(1);
    Run(kCompositeFile, [&](Dlg& dialog) {
        // Takes "file ...bad.ZdData" as the chosen file and "ok" for the failure message; the
        // second click takes the remaining file line. The root's text and the three rows show that
        // the failed read replaced nothing.
        Apply(dialog, step::Click(Dlg::IDC_OPEN));
        EXPECT_TRUE(Shown(L"读取文件：T:\\Prj\\bad.ZdData 时失败，请检查该文件的格式是否正确"));
        EXPECT_EQ(dialog.m_tree.GetItemText(dialog.m_tree.GetRootItem()), CString(kCompositeFile));
        EXPECT_EQ(dialog.m_list.GetItemCount(), 3);
        Apply(dialog, step::Click(Dlg::IDC_OPEN));
        EXPECT_EQ(dialog.m_tree.GetItemText(dialog.m_tree.GetRootItem()), CString(L"T:\\Prj\\other.ZdData"));
        EXPECT_EQ(dialog.m_list.GetItemCount(), 0);
        Group(dialog, 4);
        EXPECT_EQ(dialog.m_list.GetItemCount(), 2) << "connections added as at start-up";
    }, L"file T:\\Prj\\bad.ZdData\nok\nfile T:\\Prj\\other.ZdData");
}

// Sets the range and the data directly, without the list, since the check works on them. The first
// call is answered yes and returns true, the second finds the same stakes, is answered no and
// returns false. The geology of 0 to 200 is within range, so its heading must be missing.
TEST_F(CompositeDlgTest, OutOfRangeStakesAreListedUnderTheirHeadings) {
    Run(L"", [&](Dlg& dialog) {
        dialog.m_dStartStake = 0;
        dialog.m_dEndStake = 1000;
        dialog.m_data = SampleData();
        dialog.m_data.m_formations[0].m_centerStake = -50;
        dialog.m_data.m_junctions[0].m_centerStake = 1200;
        EXPECT_TRUE(dialog.CheckStakeRange());
        EXPECT_TRUE(Shown(L"桩号超出范围，请核实："));
        EXPECT_TRUE(Shown(L"沿线构造物资料当中："));
        EXPECT_TRUE(Shown(L"桩号-50小于最小桩号；"));
        EXPECT_TRUE(Shown(L"交叉口范围当中："));
        EXPECT_TRUE(Shown(L"桩号1200大于最大桩号；"));
        EXPECT_FALSE(Shown(L"地质概况资料当中："));
        EXPECT_FALSE(dialog.CheckStakeRange());
        // Both limits belong to the range: stakes 0 and 1000 pass without a question, which the
        // unchanged transcript shows.
        dialog.m_data.m_formations[0].m_centerStake = 0;
        dialog.m_data.m_junctions[0].m_centerStake = 1000;
        const size_t before = TranscriptSize();
        EXPECT_TRUE(dialog.CheckStakeRange());
        EXPECT_EQ(TranscriptSize(), before) << "no message";
    }, L"yes\nno");
}

TEST_F(CompositeDlgTest, TheContextMenuAddsRowsButNotForTheConnections) {
    WriteSample(SampleData());
    StoreDialogData(5);
    Run(kCompositeFile, [&](Dlg& dialog) {
        CRect list;
        dialog.m_list.GetWindowRect(&list);
        // WM_CONTEXTMENU carries screen coordinates, so the window rectangle is used without
        // conversion. The script's menu line answers this first menu; the new row takes over stake
        // 700 from the row above.
        dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog.m_list.GetSafeHwnd()),
                           MAKELPARAM(list.left + 5, list.top + 5));
        EXPECT_EQ(dialog.m_list.GetItemCount(), 2);
        EXPECT_EQ(dialog.m_list.GetItemText(1, 0), CString(L"700"));
        EXPECT_TRUE(dialog.m_bModified);
        Group(dialog, 4);
        const size_t before = TranscriptSize();
        dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog.m_list.GetSafeHwnd()),
                           MAKELPARAM(list.left + 5, list.top + 5));
        EXPECT_EQ(TranscriptSize(), before) << "no menu for the connections";
        EXPECT_EQ(dialog.m_list.GetItemCount(), 2);
        dialog.m_bModified = false;
    }, L"menu 32770");
}

// The script's cancel closes the dialog and yes answers the question that follows. The cancel
// added by Run is then left over and is dropped there.
TEST_F(CompositeDlgTest, ClosingWithChangesAsksAndYesWritesTheRootsFile) {
    WriteSample(SampleData());
    StoreDialogData(1);
    Run(kCompositeFile, [&](Dlg& dialog) { Edit(dialog, 0, 2, L"大桥"); }, L"cancel\nyes");
    ZDM::CXMLReadDZGZ read;
    ASSERT_TRUE(read.ReadFile(kCompositeFile, nullptr));
    EXPECT_EQ(read.m_formations[0].m_label, CString(L"大桥"));
    EXPECT_TRUE(Shown(L"数据已更改但是还没有保存。"));
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty()) << "the close neither registers nor adds";
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending);
}

// The drawing of road K: its centre line on "AXIS" from (500000, 3000000)
// 1000 m east, stakes 0 to 1000; a structure polyline carrying its record
// that crosses it at stakes 100 and 200; road R2 crossing it at 400.
class CompositePickTest : public CompositeDlgTest {
protected:
    // Adds the drawing to the base fixture's roads and files. The structure's record has stake 0
    // while its polyline crosses the axis elsewhere, so picked stakes of 100 and 200 must come
    // from the crossings and not from the record.
    void SetUp() override {
        CompositeDlgTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only, so the drawing
        // must not be built on a half-made fixture.
        if (HasFatalFailure()) return;
        AddLayer(L"AXIS");
        AddLayer(ZDM::kFormationLayer);
        m_axis = Line(0, 0, 1000, 0, L"AXIS");
        ASSERT_TRUE(DL::WriteStakeDef(m_axis, L"K", L"主路", 0, 1000, 1, false));
        // R2 runs 200 long across K, with its middle on the axis, so the crossing is at stake 400
        // of K and stake 100 of R2.
        const AcDbObjectId cross = Line(400, -100, 400, 100, L"AXIS");
        ASSERT_TRUE(DL::WriteStakeDef(cross, L"R2", L"支路", 0, 200, 1, false));
        AcGePoint2dArray points;
        // The two upright sides cut the axis at 100 and 200; the side joining them runs parallel
        // to it, 10 away, and adds no crossing.
        for (const auto& [x, y] : {std::pair{100.0, -10.0}, {100.0, 10.0}, {200.0, 10.0}, {200.0, -10.0}})
            points.append(AcGePoint2d(kX + x, kY + y));
        AcDbObjectId structure;
        ASSERT_TRUE(KV::CreatePline(points, structure));
        ASSERT_TRUE(ZDM::CDrawFormation::WriteFormationDataToXdata(structure, CompositeStructure(12, 0, L"1*4*3"),
                                                                   L"K"));
    }
    // Takes coordinates relative to the start of K's centre line. The entity is closed again after
    // the layer is set, because one left open for writing could not be opened by the code under
    // test.
    static AcDbObjectId Line(double x1, double y1, double x2, double y2, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_TRUE(KV::CreateLine(AcGePoint3d(kX + x1, kY + y1, 0), AcGePoint3d(kX + x2, kY + y2, 0), id));
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk) {
            entity->setLayer(layer);
            entity->close();
        }
        return id;
    }
    // Counts over the whole drawing, whichever road a structure belongs to, and leaves out
    // entities on the layer without the structure tag.
    size_t DrawnStructures() const {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(ZDM::kFormationLayer).Tag(ZDM::kFormationApp))
            .size();
    }
    // K starts here with stake 0 and runs along x, so a point's stake on K is its x minus kX.
    static constexpr double kX = 500000;
    static constexpr double kY = 3000000;
    AcDbObjectId m_axis;
};

TEST_F(CompositePickTest, StructuresAreTakenOncePerCrossingStake) {
    StoreDialogData(1);
    Run(L"", [&](Dlg& dialog) {
        EXPECT_DOUBLE_EQ(dialog.m_dEndStake, 1000) << "the main road's range from its centre line";
        Apply(dialog, step::Click(Dlg::IDC_PICK));
        EXPECT_EQ(CompositeTable(dialog.m_list),
                  (CompositeRows{{L"盖板涵", L"100", L"盖板涵", L"1*4*3", L"12.5", L"90"},
                                 {L"盖板涵", L"200", L"盖板涵", L"1*4*3", L"12.5", L"90"}}));
        EXPECT_TRUE(dialog.m_bModified);
        // Cleared between the two picks, so that the flag afterwards speaks for the second one
        // alone.
        dialog.m_bModified = false;
        Apply(dialog, step::Click(Dlg::IDC_PICK));
        EXPECT_EQ(dialog.m_list.GetItemCount(), 2);
        EXPECT_FALSE(dialog.m_bModified) << "a second pick-up adds nothing";
    });
}

// A picked junction gets its stake from the crossing but distances of 0, which the row check
// refuses until the user fills them in. The confirm therefore leaves the dialog open with its tip,
// and no file is written.
TEST_F(CompositePickTest, JunctionsAreTakenOnceWithDistancesThatSavingRefuses) {
    StoreDialogData(3);
    Run(L"", [&](Dlg& dialog) {
        Apply(dialog, step::Click(Dlg::IDC_PICK));
        Apply(dialog, step::Click(Dlg::IDC_PICK));
        EXPECT_EQ(CompositeTable(dialog.m_list), (CompositeRows{{L"400", L"0", L"0", L"否"}}));
        Apply(dialog, step::Click(Dlg::IDC_CONFIRM));
        EXPECT_NE(Tip(dialog).find(L"第1行前、后点距离都为0，请重新输入。"), std::wstring::npos);
        dialog.m_bModified = false;
    });
    EXPECT_FALSE(std::filesystem::exists(Native(kCompositeFile))) << "nothing saved";
}

TEST_F(CompositePickTest, AStationPickFillsTheCellAndACancelLeavesIt) {
    StoreDialogData(1);
    Run(L"", [&](Dlg& dialog) {
        dialog.OnAddRow();
        // The first pick gets the point 500300,3000005, which is 5 off the axis and is taken at
        // stake 300. The second gets <esc> and must leave that text alone.
        dialog.OnPickStake(0, 1);
        EXPECT_EQ(dialog.m_list.GetItemText(0, 1), CString(L"300"));
        dialog.OnPickStake(0, 1);
        EXPECT_EQ(dialog.m_list.GetItemText(0, 1), CString(L"300"));
        dialog.m_bModified = false;
    }, L"500300,3000005\n<esc>");
}

// Of the three rows the bridge and the pipe culvert are drawn and the interchange is passed over,
// giving 2. Drawing again gives 2 and not 4.
TEST_F(CompositePickTest, DrawingOnThePlanReplacesTheRoadsStructuresAndSkipsInterchanges) {
    StoreDialogData(1);
    Run(L"", [&](Dlg& dialog) {
        SetCompositeTable(dialog, {{L"桥梁", L"100", L"桥梁", L"2*13*1.5", L"", L"90"},
                                   {L"互通式立交(上跨)", L"300", L"互通", L"1*20*5", L"", L"90"},
                                   {L"圆管涵", L"500", L"圆管涵", L"1*1.5*1.5", L"12", L"90"}});
        Apply(dialog, step::Click(Dlg::IDC_DRAW_ON_PLAN));
        EXPECT_EQ(DrawnStructures(), 2u);
        Apply(dialog, step::Click(Dlg::IDC_DRAW_ON_PLAN));
        EXPECT_EQ(DrawnStructures(), 2u) << "the earlier ones replaced";
        dialog.m_strStakeCode = L"X";
        // Without the culvert only one drawable row remains, so a redraw for K would leave 1. The
        // count staying at 2 shows that nothing was touched.
        dialog.m_list.DeleteItem(2);
        Apply(dialog, step::Click(Dlg::IDC_DRAW_ON_PLAN));
        EXPECT_EQ(DrawnStructures(), 2u) << "no road X: nothing drawn or deleted";
        dialog.m_bModified = false;
    });
}

// Read as a pattern, K* would also match K and K1, which both have centre lines in the drawing.
// The code must be compared literally, giving just the one line. The dialog need not be open for
// this search.
TEST_F(CompositePickTest, AStakeCodeWithWildcardsFindsOnlyItsOwnRoad) {
    const AcDbObjectId star = Line(0, 50, 1000, 50, L"AXIS");
    ASSERT_TRUE(DL::WriteStakeDef(star, L"K*", L"星路", 0, 1000, 1, false));
    const AcDbObjectId other = Line(0, 80, 1000, 80, L"AXIS");
    ASSERT_TRUE(DL::WriteStakeDef(other, L"K1", L"一路", 0, 1000, 1, false));
    Dlg dialog;
    dialog.m_strStakeCode = L"K*";
    AcDbObjectIdArray ids;
    ASSERT_TRUE(dialog.FindCentreLine(ids));
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], star);
}

} // namespace
