// The fill dialog driven as the user does: the title block it finds, its
// short and long forms, the button strip, the cell editors and the corner
// picks.
#include "tqfixture.h"

#include "titleframes/chooser/papername.h"
#include "titleframes/fill/tqfill.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "drafting/cadvar.h"

#include "base/interaction.h"
#include "ed/aced.h"
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tftest::kE;
using tftest::kN;
using tftest::kTqSet;
using tftest::TqFillTest;
using Dlg = CTqFillDlg;

// The numbers are written in different ways on purpose (10.00,30.00 beside 100,30). Corners and
// offsets are kept as text and must come back as written, whereas a height is read as a number and
// written in its shortest form.
const std::vector<std::wstring> kThreeItems = {
    L"图纸名称 * 10.00,30.00 80.00,20.00 中中MC 0.0,0.0 3.5 7",
    L"设计 张三 100,30 140,20 左中ML 1.0,0.0 3 2",
    L"审核 * 100,50 140,40 中中MC 0,0 3 3",
};

// Takes as many cells as the list has columns: two in the short form, eight in the long one.
std::vector<std::wstring> Row(CListCtrlEx& list, int row) {
    std::vector<std::wstring> cells;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        cells.emplace_back(list.GetItemText(row, column));
    return cells;
}

std::vector<int> Selected(CListCtrlEx& list) {
    std::vector<int> rows;
    // The search starts before the first row and goes on from each hit until -1, so the rows come
    // out in ascending order.
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

void Choose(CListCtrlEx& list, const std::vector<int>& rows) {
    // Index -1 addresses all rows. Clearing them first leaves exactly the given rows selected,
    // whatever was selected before.
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (const int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// A click on the cell: the dialog opens the editor it wants (or none).
CWnd* ClickCell(CListCtrlEx& list, int row, int column) {
    // For column 0 the bounds cover the whole row, but their left edge is still that of the first
    // cell, so a point 2 pixels in hits the wanted column either way. The message is handled
    // before SendMessage returns, and the result is the open editor, or null when the cell has
    // none.
    CRect r;
    EXPECT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 2, r.top + 2));
    return list.GetIpPlaceWnd();
}

// Ends the open editor as the list does when the user leaves it.
void Commit(CListCtrlEx& list) {
    // The message carries the address of this local, which is enough because SendMessage returns
    // only after the list has handled it.
    INPLACECTRLINFO info;
    list.SendMessage(WM_INPLACECTRLMSG, INPLACE_COMMIT, reinterpret_cast<LPARAM>(&info));
}

void PressBar(Dlg& dialog, ButtonType button) {
    // Sends the dialog the strip's message directly, so no button position has to be known.
    dialog.SendMessage(kAddDelButtonType, button, 0);
}

// A drawing with one 通用式 title block and three items of that kind. There is no frame around it,
// since these tests never run the fill itself.
class TqFillDlgTest : public TqFillTest {
protected:
    void SetUp() override {
        TqFillTest::SetUp();
        UseProject();
        AddTitleBlock(L"vrtq_0", AcGePoint3d(kE, kN, 0));
        WriteItems(0, kThreeItems);
    }
};

// Both block names give kind -1: vrtq_ ends right behind the prefix, and in vrtq_3u the character
// after the 3 is neither an l nor a digit. The empty drawing gets one more message, which has to
// be answered.
TEST_F(TqFillDlgTest, WithoutAFillableTitleBlockTheDialogOffersNothing) {
    const struct {
        const wchar_t* block; // none: an empty drawing
        const wchar_t* message;
    } rows[] = {{L"vrtq_3u", nullptr}, {L"vrtq_", nullptr}, {nullptr, L"抱歉：当前图面没有指定图签对象, 请先绘制图签!"}};
    for (const auto& row : rows) {
        // Removes the block of SetUp as well as that of the row before.
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        // Starts the row afresh, so that messages shown for the row before cannot satisfy the
        // checks below.
        platform::Interaction::Instance().Reset();
        if (row.block != nullptr) AddTitleBlock(row.block, AcGePoint3d(kE, kN, 0));
        else Script(L"ok");
        RunFill([](Dlg& dialog) {
            EXPECT_EQ(dialog.Kind(), -1);
            EXPECT_EQ(dialog.CurrentList().GetItemCount(), 0);
            for (const int id : {Dlg::IDC_FILL, Dlg::IDC_MODIFY, Dlg::IDC_PICK_ALL, Dlg::IDC_SAVE})
                EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
            EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
        });
        EXPECT_TRUE(Shown(L"\n KV  提示: 没有选到合适的图签对象, 请检查图签块名是否正确!")) << row.block;
        EXPECT_TRUE(Shown(L"\n           上通栏式        ------vrtq_Ai_2, 其中i=0-4")) << row.block;
        if (row.message != nullptr) EXPECT_TRUE(Shown(row.message));
    }
}

// The digit behind the letter and the last digit make up the kind: vrtq_A1_1 gives 1 + 2 = 3,
// vrtq_A1_2 gives 1 + 7 = 8. vrtq_0 and vrtq_3l are the fixed kinds 0 and 1.
TEST_F(TqFillDlgTest, TheKindOfTheBlockNamesTheItemsShown) {
    const struct {
        const wchar_t* block;
        int kind;
        const wchar_t* label;
    } rows[] = {{L"vrtq_0", 0, L"图签类型：通用式"},
                {L"vrtq_3l", 1, L"图签类型：上下两块式(下)"},
                {L"vrtq_A1_1", 3, L"图签类型：下通栏式----A1"},
                {L"vrtq_A1_2", 8, L"图签类型：上通栏式----A1"}};
    for (const auto& row : rows) {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        AddTitleBlock(row.block, AcGePoint3d(kE, kN, 0));
        // The item is written under the row's own kind, so finding it in the list shows that the
        // dialog took the items of that kind.
        WriteItems(row.kind, {L"图号 S-01 10,50 80,40 左下BL 1,1 2.5 1"});
        RunFill([&](Dlg& dialog) {
            EXPECT_EQ(dialog.Kind(), row.kind);
            CString label;
            dialog.GetDlgItemText(Dlg::IDC_KIND, label);
            EXPECT_EQ(std::wstring(label), row.label);
            ASSERT_EQ(dialog.CurrentList().GetItemCount(), 1);
            EXPECT_EQ(Row(dialog.CurrentList(), 0), (std::vector<std::wstring>{L"图号", L"S-01"}));
        });
    }
}

TEST_F(TqFillDlgTest, AnUnreadableItemFileEndsTheDialog) {
    // The colour must be a whole number, so reading stops at "seven" and the file as a whole is
    // refused.
    WriteText(kTqSet, L"1\r\n图纸名称 * 10,30 80,20 中中MC 0,0 3.5 seven\r\n");
    Script(L"ok");
    // Stays false unless the dialog gets as far as the callback.
    bool opened = false;
    RunFill([&](Dlg&) { opened = true; });
    EXPECT_TRUE(Shown(L"文件<" + kTqSet + L">格式不符合要求!"));
    EXPECT_FALSE(opened) << "the dialog went before it was shown";
}

// One pass through both forms: a text typed in the short form, the change to the long form, a save
// that is refused, one that succeeds, and the file left behind.
TEST_F(TqFillDlgTest, TheShortFormEditsTextsAndTheLongFormTheItems) {
    RunFill([this](Dlg& dialog) {
        ASSERT_TRUE(dialog.ShortForm());
        CListCtrlEx& list = dialog.CurrentList();
        EXPECT_EQ(list.GetDlgCtrlID(), Dlg::IDC_SHORT_LIST);
        // The * of the file is shown as an empty cell.
        EXPECT_EQ(Row(list, 0), (std::vector<std::wstring>{L"图纸名称", L""}));
        EXPECT_EQ(Row(list, 1), (std::vector<std::wstring>{L"设计", L"张三"}));
        EXPECT_EQ(Selected(list), std::vector<int>{0});
        EXPECT_EQ(ClickCell(list, 1, 0), nullptr) << "the item's name is not edited here";
        CWnd* editor = ClickCell(list, 2, 1);
        ASSERT_NE(editor, nullptr);
        editor->SetWindowText(L"李四");
        Commit(list);

        CRect window;
        CRect shortList;
        dialog.GetWindowRect(&window);
        list.GetWindowRect(&shortList);
        EXPECT_EQ(window.Width(), shortList.Width() + 28) << "the short form is as wide as its list";
        // Kept to compare later: changing the form alters the width only.
        const int height = window.Height();

        Click(dialog, Dlg::IDC_MODIFY);
        ASSERT_FALSE(dialog.ShortForm());
        CListCtrlEx& items = dialog.CurrentList();
        CRect longList;
        dialog.GetWindowRect(&window);
        items.GetWindowRect(&longList);
        EXPECT_GT(window.Width(), longList.Width()) << "the long form shows the whole dialog";
        EXPECT_EQ(window.Height(), height);
        for (const int id : {Dlg::IDC_BAR, Dlg::IDC_PICK_ALL, Dlg::IDC_SAVE, Dlg::IDC_NOTICE})
            EXPECT_TRUE(dialog.GetDlgItem(id)->IsWindowVisible()) << id;
        CWnd* notice = dialog.GetDlgItem(Dlg::IDC_NOTICE);
        CClientDC dc(notice);
        // The message is sent by hand with a device context of the test's own, so the colours the
        // dialog sets can be read back from it without any painting.
        dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(notice->m_hWnd));
        EXPECT_EQ(dc.GetTextColor(), RGB(255, 255, 255));
        EXPECT_EQ(dc.GetBkColor(), RGB(255, 0, 0));
        EXPECT_EQ(items.GetDlgCtrlID(), Dlg::IDC_LONG_LIST);
        EXPECT_FALSE(dialog.GetDlgItem(Dlg::IDC_SHORT_LIST)->IsWindowVisible());
        CString caption;
        dialog.GetDlgItemText(Dlg::IDC_MODIFY, caption);
        EXPECT_EQ(std::wstring(caption), L"修改参数<<");
        EXPECT_FALSE(dialog.GetDlgItem(Dlg::IDC_FILL)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(Dlg::IDC_MODIFY)->IsWindowEnabled());
        // The height 3.5 is shown with two decimals, while the corners and the offset appear just
        // as the file has them.
        EXPECT_EQ(Row(items, 0), (std::vector<std::wstring>{L"图纸名称", L"", L"10.00,30.00", L"80.00,20.00", L"中中MC",
                                                           L"0.0,0.0", L"3.50", L"7"}));
        EXPECT_EQ(Row(items, 2)[1], L"李四") << "the text typed in the short form was kept";
        // Going to the long form writes the file, so the typed text is already there before the
        // dialog's own save.
        EXPECT_NE(ReadText(kTqSet).find(L"审核 李四 100,50"), std::wstring::npos) << "and saved on the way";

        // An empty offset makes the row invalid. The message counts columns from 1, so index 5 is
        // called column 6.
        items.SetItemText(1, Dlg::kOffset, L"");
        Script(L"ok");
        Click(dialog, Dlg::IDC_SAVE);
        EXPECT_TRUE(Shown(L"<设计>项第 6 列为空, 数据无效!"));
        EXPECT_FALSE(dialog.ShortForm()) << "nothing saved";
        items.SetItemText(1, Dlg::kOffset, L"2,0");
        // A blank in the name forces quotes in the file; without them the reader would split the
        // name into two fields.
        items.SetItemText(1, Dlg::kName, L"设 计");
        // Shown as 3.00 but written as 3, the shortest text that reads back as the same number.
        items.SetItemText(0, Dlg::kHeight, L"3.00");
        Click(dialog, Dlg::IDC_SAVE);
        EXPECT_TRUE(dialog.ShortForm());
        EXPECT_EQ(dialog.CurrentList().GetDlgCtrlID(), Dlg::IDC_SHORT_LIST);
        dialog.GetDlgItemText(Dlg::IDC_MODIFY, caption);
        EXPECT_EQ(std::wstring(caption), L"修改参数>>");
        EXPECT_TRUE(dialog.GetDlgItem(Dlg::IDC_FILL)->IsWindowEnabled());
    });
    // Kind 0 as it must be written: the count, one line per item and an empty line. The empty text
    // goes back to *, and 李四 is still there from the short form.
    std::wstring expected = L"3\r\n图纸名称 * 10.00,30.00 80.00,20.00 中中MC 0.0,0.0 3 7\r\n"
                            L"\"设 计\" 张三 100,30 140,20 左中ML 2,0 3 2\r\n审核 李四 100,50 140,40 中中MC 0,0 3 3\r\n\r\n";
    const std::vector<std::wstring> shipped = ShippedKinds();
    // The other eleven kinds are expected just as shipped, so the comparison also shows that a
    // save of one kind leaves them alone.
    for (int kind = 1; kind < 12; ++kind) expected += shipped.at(static_cast<std::size_t>(kind));
    EXPECT_EQ(ReadText(kTqSet), expected);
}

TEST_F(TqFillDlgTest, TheButtonStripAddsDeletesAndMovesRows) {
    RunFill([this](Dlg& dialog) {
        Click(dialog, Dlg::IDC_MODIFY);
        CListCtrlEx& list = dialog.CurrentList();
        PressBar(dialog, BT_ADD);
        ASSERT_EQ(list.GetItemCount(), 4);
        // A new row goes to the end and is selected. Its text and corners are empty, and it brings
        // defaults for alignment, offset, height and colour.
        EXPECT_EQ(Row(list, 3),
                  (std::vector<std::wstring>{L"新建项目", L"", L"", L"", L"中中MC", L"0.0,0.0", L"3.00", L"7"}));
        EXPECT_EQ(Selected(list), std::vector<int>{3});

        Script(L"ok");
        PressBar(dialog, BT_DELETE);
        EXPECT_TRUE(Shown(L"确实要删除该项吗?"));
        EXPECT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(Selected(list), std::vector<int>{2}) << "the last went: the new last is selected";
        Choose(list, {0});
        // A refused question must change neither the rows nor the selection.
        Script(L"cancel");
        PressBar(dialog, BT_DELETE);
        EXPECT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(Selected(list), std::vector<int>{0}) << "nothing deleted: the selection stays";
        Script(L"ok");
        PressBar(dialog, BT_DELETE);
        // The row below moves up into the gap, so index 0 stays selected but now names another
        // item.
        EXPECT_EQ(std::wstring(list.GetItemText(0, 0)), L"设计");
        EXPECT_EQ(Selected(list), std::vector<int>{0});

        PressBar(dialog, BT_ADD);
        PressBar(dialog, BT_ADD); // 设计 审核 新建项目 新建项目
        // Both new rows have the same name; renaming one makes the order after each move readable.
        list.SetItemText(3, 0, L"日期");
        // Reads the list anew at each call, so it gives the current order.
        const auto names = [&list]() {
            std::vector<std::wstring> all;
            for (int row = 0; row < list.GetItemCount(); ++row) all.emplace_back(list.GetItemText(row, 0));
            return all;
        };
        // Rows 1 and 3 each change places with the row above, from 设计 审核 新建项目 日期 to 审核 设计 日期 新建项目.
        // The selection goes along with the moved rows, to 0 and 2, so the next press moves the
        // same items.
        Choose(list, {1, 3});
        PressBar(dialog, BT_MOVEUP);
        EXPECT_EQ(names(), (std::vector<std::wstring>{L"审核", L"设计", L"日期", L"新建项目"}));
        EXPECT_EQ(Selected(list), (std::vector<int>{0, 2}));
        PressBar(dialog, BT_MOVEUP);
        EXPECT_EQ(names(), (std::vector<std::wstring>{L"审核", L"日期", L"设计", L"新建项目"}))
            << "the top row stays, the other still moves";
        EXPECT_EQ(Selected(list), (std::vector<int>{0, 1}));
        // Row 0 cannot move and row 1 is blocked by it. If row 1 moved all the same, the two
        // selected rows would only swap with each other.
        PressBar(dialog, BT_MOVEUP);
        EXPECT_EQ(names(), (std::vector<std::wstring>{L"审核", L"日期", L"设计", L"新建项目"}))
            << "a block at the top stays whole";
        // The same rule at the lower end: row 3 cannot move and holds row 2 in place.
        Choose(list, {2, 3});
        PressBar(dialog, BT_MOVEDOWN);
        EXPECT_EQ(names(), (std::vector<std::wstring>{L"审核", L"日期", L"设计", L"新建项目"}));
        Choose(list, {0, 2});
        PressBar(dialog, BT_MOVEDOWN);
        // Rows 0 and 2 each go down by one, past an unselected row.
        EXPECT_EQ(names(), (std::vector<std::wstring>{L"日期", L"审核", L"新建项目", L"设计"}));
        EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));

        // With nothing selected the delete shows a message, not the question, and takes no row.
        list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        Script(L"ok");
        PressBar(dialog, BT_DELETE);
        EXPECT_TRUE(Shown(L"\n 当前没有项被选中!"));
        EXPECT_EQ(list.GetItemCount(), 4);
    });
}

TEST_F(TqFillDlgTest, TheCellEditorsOfTheLongForm) {
    RunFill([this](Dlg& dialog) {
        Click(dialog, Dlg::IDC_MODIFY);
        CListCtrlEx& list = dialog.CurrentList();
        const struct {
            int row;
            int column;
            bool button;
        } editors[] = {{1, Dlg::kName, false},      {1, Dlg::kText, false},       {0, Dlg::kText, true},
                       {1, Dlg::kUpperLeft, true},  {1, Dlg::kLowerRight, true},  {1, Dlg::kOffset, false}};
        // A button belongs to the corner cells and to the text of the sheet name in row 0; the
        // text of another item gets a plain editor. The editor is closed after each cell so that
        // the next click starts without one.
        for (const auto& e : editors) {
            auto* edit = dynamic_cast<CInPlaceEdit*>(ClickCell(list, e.row, e.column));
            ASSERT_NE(edit, nullptr) << e.column;
            EXPECT_EQ(edit->GetButton() != nullptr, e.button) << e.row << " " << e.column;
            list.DestroyInPlaceWnd();
        }

        auto* combo = dynamic_cast<CInPlaceComboBox*>(ClickCell(list, 1, Dlg::kAlign));
        ASSERT_NE(combo, nullptr);
        // One entry for each pairing of left, middle, right with top, middle, bottom.
        ASSERT_EQ(combo->GetCount(), 9);
        CString entry;
        combo->GetLBText(0, entry);
        EXPECT_EQ(std::wstring(entry), L"左上TL");
        EXPECT_EQ(combo->GetCurSel(), 1) << "左中ML, the cell's";
        list.DestroyInPlaceWnd();

        auto* height = dynamic_cast<CInPlaceEdit*>(ClickCell(list, 1, Dlg::kHeight));
        ASSERT_NE(height, nullptr);
        EXPECT_TRUE(height->m_bNumeric);
        float least = 0;
        float most = 0;
        height->GetValueRange(least, most);
        EXPECT_FLOAT_EQ(least, 0.1f);
        EXPECT_FLOAT_EQ(most, 100.0f);
        // Commits a text that is not a number: the editor must stay open for correction and the
        // cell must keep its old value.
        height->SetWindowText(L"abc");
        Script(L"ok");
        Commit(list);
        EXPECT_TRUE(Shown(L"字高必须是数值!"));
        EXPECT_EQ(list.GetIpPlaceWnd(), height) << "the editor stays open";
        EXPECT_EQ(std::wstring(list.GetItemText(1, Dlg::kHeight)), L"3.00");
        height->SetWindowText(L"4.5");
        Commit(list);
        // The cell takes the text as typed; it is not brought to two decimals as on loading.
        EXPECT_EQ(std::wstring(list.GetItemText(1, Dlg::kHeight)), L"4.5");

        const struct {
            const wchar_t* answer;
            const wchar_t* cell;
        } colors[] = {{L"color 256", L"256"}, {L"cancel", L"256"}, {L"color 0", L"0"}};
        for (const auto& c : colors) {
            Script(c.answer);
            // A colour cell opens no editor in the list; the click asks for the colour at once.
            EXPECT_EQ(ClickCell(list, 1, Dlg::kColor), nullptr);
            EXPECT_EQ(std::wstring(list.GetItemText(1, Dlg::kColor)), c.cell) << c.answer;
        }
    });
}

TEST_F(TqFillDlgTest, TheSheetNameComesFromTheChooser) {
    WriteText(L"T:\\prj\\papernamehistory.dat", L"(\"道路平面图\")\r\n(\"纵断面图\")\r\n");
    // Has to be in place before the button is clicked, because the chooser runs inside that click.
    // Index 1 picks the second name of the history file.
    m_driver.onOther = [](CDialog& chooser) {
        ASSERT_NE(dynamic_cast<dlg_PaperNameEdit*>(&chooser), nullptr);
        static_cast<CListBox*>(chooser.GetDlgItem(dlg_PaperNameEdit::IDC_NAMES))->SetCurSel(1);
        Click(chooser, IDOK);
    };
    RunFill([](Dlg& dialog) {
        CListCtrlEx& list = dialog.CurrentList();
        auto* edit = dynamic_cast<CInPlaceEdit*>(ClickCell(list, 0, Dlg::kText));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->GetButton(), nullptr);
        edit->GetButton()->OnClicked();
        CString text;
        edit->GetWindowText(text);
        // The choice must reach the open editor as well as the cell beneath it.
        EXPECT_EQ(std::wstring(text), L"纵断面图");
        EXPECT_EQ(std::wstring(list.GetItemText(0, Dlg::kText)), L"纵断面图");
    });
}

// Points answered live, with OSMODE noted at each.
class TqCornerTest : public TqFillDlgTest {
protected:
    void TearDown() override {
        // The live source captures this fixture, so it is removed before the fixture goes away.
        platform::Interaction::Instance().SetLiveSource(nullptr);
        TqFillDlgTest::TearDown();
    }
    // Queues the answers for the next picks. Only the answers are replaced; the noted snaps and
    // prompts go on growing until a test clears them.
    void AnswerPoints(std::vector<std::wstring> answers) {
        m_answers = std::move(answers);
        platform::Interaction::Instance().SetLiveSource(
            [this](std::wstring_view, std::wstring_view shown) -> std::optional<std::wstring> {
                // With the queue used up there is no live answer, and nothing is noted.
                if (m_answers.empty()) return std::nullopt;
                // Starts at -1, so a failed read would not pass for a real setting.
                int snap = -1;
                KV::GetCADVar(L"OSMODE", snap);
                m_snaps.push_back(snap);
                m_prompts.emplace_back(shown);
                std::wstring answer = m_answers.front();
                m_answers.erase(m_answers.begin());
                return answer;
            });
    }
    // Answers still to be given, the next one in front.
    std::vector<std::wstring> m_answers;
    std::vector<int> m_snaps;
    std::vector<std::wstring> m_prompts;
};

// The block is inserted at twice its size, so a picked point is taken relative to the base point
// and halved: 20,60 becomes 10.00,30.00 and 160,40 becomes 80.00,20.00.
TEST_F(TqCornerTest, CornersArePickedInBlockUnitsOfTheReference) {
    for (const AcDbObjectId& id : suitetest::Entities(Db())) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->erase();
        entity->close();
    }
    AddTitleBlock(L"vrtq_0", AcGePoint3d(kE, kN, 0), 2.0, 2.0);
    KV::SetCADVar(L"OSMODE", 33);
    // Turns a distance from the block's base point into the typed form of a drawing point.
    const auto at = [](double x, double y) {
        return std::to_wstring(kE + x) + L"," + std::to_wstring(kN + y);
    };
    RunFill([&](Dlg& dialog) {
        Click(dialog, Dlg::IDC_MODIFY);
        CListCtrlEx& list = dialog.CurrentList();
        auto* edit = dynamic_cast<CInPlaceEdit*>(ClickCell(list, 1, Dlg::kLowerRight));
        ASSERT_NE(edit, nullptr);
        AnswerPoints({at(20, 60), at(160, 40)});
        // The button of either corner asks for both, upper left first, and fills both columns.
        edit->GetButton()->OnClicked();
        EXPECT_EQ(std::wstring(list.GetItemText(1, Dlg::kUpperLeft)), L"10.00,30.00");
        EXPECT_EQ(std::wstring(list.GetItemText(1, Dlg::kLowerRight)), L"80.00,20.00");
        CString text;
        edit->GetWindowText(text);
        EXPECT_EQ(std::wstring(text), L"80.00,20.00") << "the editor shows its own column";
        ASSERT_EQ(m_prompts.size(), 2u);
        EXPECT_NE(m_prompts[0].find(L"点取<设计>左上角点: "), std::wstring::npos);
        EXPECT_NE(m_prompts[1].find(L"点取<设计>右下角点: "), std::wstring::npos);
        list.DestroyInPlaceWnd();

        // Every row in turn; the second row's corners are not given.
        AnswerPoints({at(0, 100), at(40, 80), L"<esc>", at(200, 112), at(280, 100)});
        // Drops the values noted during the single pick, so the check below covers this run alone.
        m_snaps.clear();
        Click(dialog, Dlg::IDC_PICK_ALL);
        EXPECT_EQ(Row(list, 0)[2], L"0.00,50.00");
        EXPECT_EQ(Row(list, 0)[3], L"20.00,40.00");
        EXPECT_EQ(Row(list, 1)[2], L"10.00,30.00") << "kept";
        EXPECT_EQ(Row(list, 2)[2], L"100.00,56.00");
        EXPECT_EQ(Row(list, 2)[3], L"140.00,50.00");
        for (const int snap : m_snaps) EXPECT_EQ(snap, 2081);
        // The loop above would also pass on an empty list; this makes sure that picks took place.
        EXPECT_FALSE(m_snaps.empty());
    });
    int snap = 0;
    // Read after the dialog has gone; the value must be the one set before it opened, not the one
    // in force during the picks.
    KV::GetCADVar(L"OSMODE", snap);
    EXPECT_EQ(snap, 33) << "OSMODE back afterwards";
}

} // namespace
