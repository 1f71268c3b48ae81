// The road structure drawing dialog through the UI driver, in a project
// whose main road is "R1": new layouts take the smallest free number and
// the chosen template's boards, the name rule, a cross slope typed as a
// percentage, symmetric edits, the cell editors by board name, saving as
// <project>\R1.xml (a new file) and reopening it, both libraries missing,
// and drawing only after a base point.
#include "sectionwork/structures/hdmstructdrawdlg.h"

#include "sectionwork/slopestyles/bpdefinedlg.h"
#include "sectionwork/structures/lmstructdlg.h"

#include "layoutdrawtest.h"
#include "structdlgtest.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbdim.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using HdDlg = CHdmStructDrawDlg;

// Boards are given innermost first. Only the left slope name is set, and it must match the profile
// FillLibrary adds; the right one stays empty.
void HdAddTemplate(CHdmStructFile& library, const wchar_t* name, std::initializer_list<layouttest::Board> left,
                   std::initializer_list<layouttest::Board> right) {
    CHDMView view;
    view.SetName(name);
    view.SetLeftBK(layouttest::Boards(left));
    view.SetRightBK(layouttest::Boards(right));
    view.SetLeftBPName(L"填方");
    library.m_arrHdmView.Add(view);
}

std::vector<std::wstring> HdNames(const CHdmStructFile& file) {
    std::vector<std::wstring> names;
    for (INT_PTR i = 0; i < file.m_arrHdmView.GetSize(); ++i)
        names.push_back(file.m_arrHdmView[i].m_strName.GetString());
    return names;
}

// Fixes the drawing kind as a template argument: 0 layout, 1 construction, 2 structure drawing.
// The tests can then declare a dialog without arguments, while onOpen still receives it as the
// common HdDlg.
template <int Kind> class HdDrawDlg : public CHdmStructDrawDlg {
public:
    HdDrawDlg() : CHdmStructDrawDlg(Kind) {}
};

class HdmStructDrawDlgTest : public structtest::StructDlgTest<HdDlg> {
protected:
    // The order of adding decides the rows the tests choose: template row 1 is "单块板路" and row 2 is
    // "两块板路". The first has different widths left and right (7 and 7.5, 3 and 3.5), so a test can
    // tell which side the board list shows and which side a symmetric copy came from. Making them
    // equal would blind those checks.
    void FillLibrary(CHdmStructFile& library) const override {
        HdAddTemplate(library, L"单块板路", {{L"快车道", 7, -0.02}, {L"人行道", 3, 0.02}},
                      {{L"快车道", 7.5, -0.02}, {L"人行道", 3.5, 0.02}});
        HdAddTemplate(library, L"两块板路", {{L"绿化带", 2, 0}, {L"快车道", 7, -0.02}, {L"人行道", 3, 0.02}},
                      {{L"绿化带", 2, 0}, {L"快车道", 7, -0.02}, {L"人行道", 3, 0.02}});
        CBPView fill;
        fill.name = L"填方";
        // One segment 3 wide that falls by 2, so the factor is 2 / 3 = 0.6667 and the label reads
        // 1.5.
        fill.rows.Add(BPData{0.6667, -2, 3, L"1.5"});
        library.m_arrBPView.Add(fill);
    }
    // Starts an edit of the cell as the user does: the editor opened over
    // it, null when none opens.
    static CWnd* OpenEditor(CKVListCtrl& list, int row, int column) {
        CRect r;
        EXPECT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
        // The point lies 5 pixels inside the cell's upper left corner. SendMessage returns only
        // after the click was handled, so the editor, or a dialog opened in its place, has already
        // had its turn when GetEditWnd is asked.
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
        return list.GetEditWnd();
    }
    // The entries of the drop-down list over the cell, -1 when it opens none.
    static int ListEntries(CKVListCtrl& list, int row, int column) {
        // The result -1 covers both a cell that opens no editor and one whose editor is not a
        // combo box; an empty drop-down list would give 0 instead.
        CWnd* editor = OpenEditor(list, row, column);
        auto* combo = dynamic_cast<CComboBox*>(editor);
        const int count = combo != nullptr ? combo->GetCount() : -1;
        // The editor is closed again so that the next cell probed starts without one left open.
        if (editor != nullptr) list.EndEdit();
        return count;
    }
    // The template has to be chosen first, because the new layout takes its boards from the
    // template selected at the moment of the click.
    static void NewFromTemplate(HdDlg& open, int templateRow) {
        Apply(open, step::Choose(HdDlg::IDC_HD_TEMPLATE, templateRow));
        Apply(open, step::Click(HdDlg::IDC_HD_NEW));
    }
};

TEST_F(HdmStructDrawDlgTest, NewLayoutsTakeTheSmallestFreeNumberAndTheTemplatesBoards) {
    HdDrawDlg<1> dialog;
    m_driver.onOpen = [](HdDlg& open) {
        CString caption;
        open.GetWindowText(caption);
        EXPECT_EQ(caption, L"横断构造图绘制");
        EXPECT_EQ(open.m_listName.GetItemCount(), 0) << "the project has no R1.xml yet";
        EXPECT_FALSE(open.GetDlgItem(HdDlg::IDC_HD_LEGEND)->IsWindowVisible());
        NewFromTemplate(open, 1);
        // The template choice stays in force, so this second layout is made from it as well and
        // takes the next number, 2.
        Apply(open, step::Click(HdDlg::IDC_HD_NEW));
        EXPECT_EQ(structtest::ListColumn(open.m_listName, 1), (std::vector<std::wstring>{L"新建1", L"新建2"}));
        // The mark in column 0 has moved to the layout made last, which is the current one.
        EXPECT_EQ(std::wstring(open.m_listName.GetItemText(1, 0)), L"*");
        EXPECT_EQ(structtest::ListColumn(open.m_listBoard, 1), (std::vector<std::wstring>{L"快车道", L"人行道"}));
        // The board holds the cross slope as a ratio and the list shows it times 100 with two
        // decimals: -0.02 becomes -2.00.
        EXPECT_EQ(std::wstring(open.m_listBoard.GetItemText(0, 3)), L"-2.00");
        EXPECT_EQ(open.m_curView.m_strLeftBP, L"填方") << "the template's slope names";
        // The template the library lacks changes nothing.
        Apply(open, step::Choose(HdDlg::IDC_HD_TEMPLATE, 5));
        EXPECT_EQ(open.m_listBoard.GetItemCount(), 2);
        // Index -1 addresses all rows and clears their selection, so that the delete below meets
        // the first row alone and not the newly made one too.
        open.m_listName.SetItemState(-1, 0, LVIS_SELECTED);
        open.m_listName.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        Apply(open, step::Click(HdDlg::IDC_HD_DELETE));
        Apply(open, step::Click(HdDlg::IDC_HD_NEW));
        // With "新建1" deleted the number 1 is free again and is taken before 3. The new layout
        // still goes to the end of the list, so the order is not the numeric one.
        EXPECT_EQ(structtest::ListColumn(open.m_listName, 1), (std::vector<std::wstring>{L"新建2", L"新建1"}));
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel does not roll back the dialog's own library: the layouts made and deleted above are
    // still reflected in m_drawFile after closing.
    EXPECT_EQ(HdNames(dialog.m_drawFile), (std::vector<std::wstring>{L"新建2", L"新建1"}));
}

TEST_F(HdmStructDrawDlgTest, RenamingFollowsTheNameRule) {
    // Each row gets a fresh dialog with "新建1" and "新建2" and renames the first. The refused names
    // are an empty one, one with a leading digit, one with a space inside, and the name the second
    // layout already has.
    const struct {
        const wchar_t* typed;
        const wchar_t* message; // null: taken
    } rows[] = {
        {L"", L"名称不能为空!"},
        {L"1a", L"名称不能以数字开头"},
        {L"A 1", L"名称命名规则"},
        {L"新建2", L"名称不能重复,请重命名!"},
        {L"A1", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.typed));
        // The interaction object is shared by all rows, so answers and messages of the previous
        // row are dropped; otherwise an old message could satisfy the check at the end of the
        // loop.
        platform::Interaction::Instance().Reset();
        HdDrawDlg<0> dialog;
        m_driver.onOpen = [&](HdDlg& open) {
            Apply(open, step::Click(HdDlg::IDC_HD_NEW));
            Apply(open, step::Click(HdDlg::IDC_HD_NEW));
            // The answer is queued before the edit because the message box appears while the edit
            // is still running. A name that is taken raises no message, so nothing is queued that
            // would be left over.
            if (row.message != nullptr) platform::Interaction::Instance().Push(L"ok");
            sectionworktest::EditListCell(open.m_listName, 0, 1, row.typed);
            // A refused name puts the old one back in the list, and the check after closing
            // expects the same of the library record.
            EXPECT_EQ(structtest::ListColumn(open.m_listName, 1)[0], row.message != nullptr ? L"新建1" : row.typed);
            Apply(open, step::Click(IDCANCEL));
        };
        ASSERT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(HdNames(dialog.m_drawFile)[0], row.message != nullptr ? L"新建1" : row.typed);
        if (row.message != nullptr) {
            EXPECT_TRUE(structtest::Shown(row.message));
        }
    }
}

TEST_F(HdmStructDrawDlgTest, ACrossSlopeIsTypedAsAPercentageAndSymmetricEditsChangeBothSides) {
    HdDrawDlg<1> dialog;
    m_driver.onOpen = [](HdDlg& open) {
        NewFromTemplate(open, 1);
        // The typed value is divided by 100 for the record, -1.5 to -0.015, and formatted back as
        // -1.50.
        sectionworktest::EditListCell(open.m_listBoard, 0, 3, L"-1.5");
        EXPECT_EQ(open.m_curView.m_arrLeftBK[0].m_dCrossSlope, -0.015);
        EXPECT_EQ(std::wstring(open.m_listBoard.GetItemText(0, 3)), L"-1.50");
        EXPECT_EQ(open.m_curView.m_arrRightBK[0].m_dCrossSlope, -0.02) << "one side only";

        Apply(open, step::Click(HdDlg::IDC_HD_RIGHT));
        EXPECT_EQ(std::wstring(open.m_listBoard.GetItemText(0, 2)), L"7.50");
        // The right side is being edited, so its boards replace the left ones: the first left
        // width goes from 7 to 7.5. The left button is disabled while the symmetric mode lasts.
        Apply(open, step::Click(HdDlg::IDC_HD_SYMMETRIC));
        EXPECT_FALSE(open.GetDlgItem(HdDlg::IDC_HD_LEFT)->IsWindowEnabled());
        EXPECT_EQ(open.m_curView.m_arrLeftBK[0].m_dWidth, 7.5) << "the edited side copied over";
        // The second board was 3.5 wide on both sides after the copy; one edit now has to reach
        // both records.
        sectionworktest::EditListCell(open.m_listBoard, 1, 2, L"4");
        EXPECT_EQ(open.m_curView.m_arrLeftBK[1].m_dWidth, 4);
        EXPECT_EQ(open.m_curView.m_arrRightBK[1].m_dWidth, 4);
        Apply(open, step::Click(HdDlg::IDC_HD_SYMMETRIC));
        EXPECT_TRUE(open.GetDlgItem(HdDlg::IDC_HD_LEFT)->IsWindowEnabled());
        EXPECT_EQ(open.m_curView.m_arrLeftBK.GetSize(), 2) << "both copies kept";

        // The last board deleted through the board menu.
        open.m_listBoard.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The symmetric mode is off again and the right side is still the edited one, so only the
        // right boards drop from 2 to 1.
        open.SendMessage(WM_COMMAND, HdDlg::ID_HD_DELETE_BOARD, 0);
        EXPECT_EQ(open.m_curView.m_arrRightBK.GetSize(), 1);
        // The added board goes behind the remaining one, at index 1, and comes with its own
        // defaults: name, a cross slope of -2.00 % and a left kerb.
        open.SendMessage(WM_COMMAND, HdDlg::ID_HD_ADD_BOARD, 0);
        ASSERT_EQ(open.m_curView.m_arrRightBK.GetSize(), 2);
        EXPECT_EQ(open.m_curView.m_arrRightBK[1].m_strName, L"人行道");
        EXPECT_EQ(std::wstring(open.m_listBoard.GetItemText(1, 3)), L"-2.00");
        EXPECT_EQ(open.m_curView.m_arrRightBK[1].m_strLeftKerb, L"I型边石");
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(HdmStructDrawDlgTest, CellEditorsFollowTheBoardName) {
    HdDrawDlg<2> dialog;
    m_driver.onOpen = [](HdDlg& open) {
        NewFromTemplate(open, 2);
        ASSERT_EQ(structtest::ListColumn(open.m_listBoard, 1),
                  (std::vector<std::wstring>{L"绿化带", L"快车道", L"人行道"}));
        // Column 1 is the board name, 4 the slope type, 7 the crown form, and 8 and 9 the kerbs.
        // The same column is probed on different boards, since the name in the row decides whether
        // a list opens and how long it is.
        const struct {
            int row;
            int column;
            int entries; // -1: no drop-down list
        } cells[] = {
            {2, 4, 1},  // 人行道: only 单坡
            {1, 4, 2},  // 快车道: 单坡 and 双坡
            {0, 7, -1}, // 绿化带: no crown form
            {1, 7, 8},
            {1, 8, -1}, // 快车道: no kerbs
            {1, 9, -1},
            {0, 8, 3},
            {0, 1, 4},
        };
        for (const auto& cell : cells) {
            // Row and column are packed into one number for the failure text: row 2, column 4
            // reads 204.
            SCOPED_TRACE(cell.row * 100 + cell.column);
            EXPECT_EQ(ListEntries(open.m_listBoard, cell.row, cell.column), cell.entries);
        }
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(HdmStructDrawDlgTest, ALayoutIsSavedAsTheProjectsFileAndReadAgainOnOpening) {
    HdDrawDlg<1> dialog;
    m_driver.onOpen = [](HdDlg& open) {
        // No layout exists yet, so saving ends in a message and not in the file dialog; the answer
        // queued here is the one for that message.
        platform::Interaction::Instance().Push(L"ok");
        Apply(open, step::Click(HdDlg::IDC_HD_SAVE));
        EXPECT_TRUE(structtest::Shown(L"数据为空,应先新建横断面!"));
        NewFromTemplate(open, 1);
        // The width differs from the template's 7, so the value read back can only come from the
        // edited layout.
        sectionworktest::EditListCell(open.m_listBoard, 0, 2, L"8");
        // A new file may be saved: the project has none yet.
        platform::Interaction::Instance().Push(std::wstring(L"file ") + structtest::kProjectFile);
        Apply(open, step::Click(HdDlg::IDC_HD_SAVE));
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // The file is read with a library of its own, which proves the content on disk independently
    // of the dialog that wrote it.
    CHdmStructFile saved;
    ASSERT_TRUE(saved.Load(structtest::kProjectFile));
    ASSERT_EQ(HdNames(saved), std::vector<std::wstring>{L"新建1"});
    EXPECT_EQ(saved.m_arrHdmView[0].m_arrLeftBK[0].m_dWidth, 8);

    // A second dialog finds the saved file by itself: no template is chosen, yet its only layout
    // is listed, marked as current and shown with its boards.
    HdDrawDlg<1> again;
    m_driver.onOpen = [](HdDlg& open) {
        EXPECT_EQ(structtest::ListColumn(open.m_listName, 1), std::vector<std::wstring>{L"新建1"});
        EXPECT_EQ(std::wstring(open.m_listName.GetItemText(0, 0)), L"*");
        EXPECT_EQ(std::wstring(open.m_listBoard.GetItemText(0, 2)), L"8.00");
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(HdmStructDrawDlgTest, BothLibrariesMissingLeaveTheDialogEmpty) {
    ASSERT_TRUE(std::filesystem::remove(suitetest::Native(structtest::kSysLibrary)));
    HdDrawDlg<0> dialog;
    // Nothing inside onOpen answers a message, so the reply must be waiting before DoModal starts.
    platform::Interaction::Instance().Push(L"ok");
    m_driver.onOpen = [](HdDlg& open) {
        EXPECT_EQ(open.m_listName.GetItemCount(), 0);
        EXPECT_EQ(open.m_listBoard.GetItemCount(), 0);
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(structtest::Shown(L"系统文件被破坏,重装软件可解决问题!"));
}

TEST_F(HdmStructDrawDlgTest, DrawingWaitsForABasePointAndOnlyThenKeepsTheScales) {
    HdDrawDlg<0> dialog;
    m_driver.onOpen = [this](HdDlg& open) {
        // Without a template the new layout has no boards, which is why the first attempt to draw
        // is refused.
        Apply(open, step::Click(HdDlg::IDC_HD_NEW));
        platform::Interaction::Instance().Push(L"ok");
        Apply(open, step::Click(HdDlg::IDC_HD_DRAW));
        EXPECT_TRUE(structtest::Shown(L"数据为空,请先定义数据!"));
        // Choosing a template fills the current layout with boards even without another click on
        // the new button, so the later attempts get as far as the base point.
        Apply(open, step::Choose(HdDlg::IDC_HD_TEMPLATE, 1));
        Apply(open, step::Set(HdDlg::IDC_HD_XSCALE, L"250"));
        // No point: back to the dialog, nothing drawn, nothing kept.
        platform::Interaction::Instance().Push(L"<esc>");
        Apply(open, step::Click(HdDlg::IDC_HD_DRAW));
        EXPECT_TRUE(open.IsWindowVisible());
        EXPECT_TRUE(suitetest::EntitiesOf<AcDbDimension>(Db()).empty());
        CString stored;
        EXPECT_FALSE(open.GetDialogData(L"XScale", stored));
        // With a point given, the same button draws, closes the dialog with IDOK and stores the
        // scales.
        platform::Interaction::Instance().Push(L"500000,3000000");
        Apply(open, step::Click(HdDlg::IDC_HD_DRAW));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Kind 0: a name and a width dimension for each of the template's two
    // left boards (the side being edited), and the total.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbDimension>(Db()).size(), 5u);
    // The horizontal factor is 1000 divided by the typed scale, here 1000 / 250 = 4.
    EXPECT_EQ(dialog.m_curView.m_dXFactor, 1000 / 250.0);

    // A new dialog of the same kind starts from the stored scales: 250 as typed above, and 200 for
    // the vertical one, which this test never changes.
    HdDrawDlg<0> again;
    m_driver.onOpen = [](HdDlg& open) {
        EXPECT_EQ(open.m_dXScale, 250);
        EXPECT_EQ(open.m_dYScale, 200);
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(HdmStructDrawDlgTest, TheStructureTypeAndTheSlopeTypeAreChosenInTheirDialogs) {
    HdDrawDlg<2> dialog;
    // The structures go straight into the dialog's library before it opens. Two are needed to show
    // that the first one, "甲", is picked when none is selected explicitly.
    for (const wchar_t* name : {L"甲", L"乙"}) {
        CLMStructView pavement;
        pavement.SetName(name);
        pavement.AddData(LMStructData{0.2, L"面层"});
        dialog.m_drawFile.m_arrLMStruct.Add(pavement);
    }
    m_driver.onOpen = [](HdDlg& open) {
        NewFromTemplate(open, 1);
        // The pavement dialog in picking mode: its "确定" takes the selected structure.
        platform::Interaction::Instance().Push(step::Click(CLMStructDlg::IDC_LM_DRAW));
        // Column 10 opens a dialog in place of a cell editor, so no edit window exists once the
        // click has returned.
        EXPECT_EQ(OpenEditor(open.m_listBoard, 1, 10), nullptr);
        EXPECT_EQ(std::wstring(open.m_listBoard.GetItemText(1, 10)), L"甲");
        EXPECT_EQ(open.m_curView.m_arrLeftBK[1].m_strStructType, L"甲");
        // The slope dialog's "空" leaves the side without a slope type.
        EXPECT_EQ(open.m_curView.m_strLeftBP, L"填方");
        platform::Interaction::Instance().Push(step::Click(CHDMBPDefineDlg::IDC_BP_NONE));
        Apply(open, step::Click(HdDlg::IDC_HD_LEFT_SLOPE));
        EXPECT_TRUE(open.m_curView.m_strLeftBP.IsEmpty());
        Apply(open, step::Click(IDCANCEL));
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
