// The module's editable list and its in-place edit in a headless window:
// the row-number column, the keys and clicks that make a cell current and
// ask the owner to edit it, the commit the owner accepts or rejects, the row
// commands with their item data, the context menu and the sorting.
#include "sectionwork/controls/inplaceedit.h"
#include "sectionwork/controls/listctrlex.h"

#include "base/interaction.h"
#include "ui/driver.h"
#include "win/input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sectionwork::CListCtrlEx;

// The list's owner: records what the list tells it and accepts or rejects
// commits.
class ListOwnerWnd : public CWnd {
public:
    // One message as the owner received it. Row and column are -1 and the text is empty for a
    // relay message, which is recorded without a cell.
    struct Told {
        UINT message;
        int code;
        int row;
        int column;
        std::wstring text;
    };

    ListOwnerWnd() {
        CreateEx(0, L"ListOwnerWnd", L"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}, nullptr, 0);
    }

    std::vector<Told> told;
    bool rejectCommits = false;
    std::vector<int> deletedRows;

    // Filters the record down to the requests to edit a cell, in the order they came. It returns
    // copies, so a result does not grow with later messages.
    std::vector<Told> BeginEdits() const {
        std::vector<Told> out;
        for (const Told& t : told)
            if (t.message == WM_NOTIFY && t.code == static_cast<int>(LVN_BEGINLABELEDITW)) out.push_back(t);
        return out;
    }

protected:
    // Stands in for the dialog that owns the list. The return value is the owner's answer: 1
    // refuses a commit, 0 accepts it. Nothing here opens an editor on a begin-edit notice, so
    // tests that need one call EditSubLabel themselves.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            // The cast is made for every notification, but beyond the header the fields are read
            // only after the code shows that the structure is a label-edit one.
            const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
            if (info->hdr.code == LVN_BEGINLABELEDITW || info->hdr.code == LVN_ENDLABELEDITW)
                told.push_back({message, static_cast<int>(info->hdr.code), info->item.iItem,
                                info->item.iSubItem, info->item.pszText ? info->item.pszText : L""});
            return 0;
        }
        if (message == sectionwork::WM_INPLACECTRL || message == sectionwork::WM_LISTEX_ITEMADDED) {
            const int code = static_cast<int>(wParam);
            // Handled before the cast below, so lParam is not read as a cell description for a
            // relay.
            if (code == sectionwork::kInPlaceRelay) {
                told.push_back({message, code, -1, -1, L""});
                return 0;
            }
            const auto* info = reinterpret_cast<const CListCtrlEx::_EDITINFO*>(lParam);
            told.push_back({message, code, info->row, info->column, info->text.GetString()});
            return code == sectionwork::kInPlaceCommit && rejectCommits ? 1 : 0;
        }
        if (message == sectionwork::WM_LISTEX_ITEMDELETE) {
            // The row array arrives by pointer in wParam. Its values are copied out during the
            // call, so the test does not depend on how long the list keeps the array.
            const auto* rows = reinterpret_cast<const CArray<int, int>*>(wParam);
            for (INT_PTR i = 0; i < rows->GetSize(); ++i)
                deletedRows.push_back((*rows)[i]);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Gives each test a list that has taken over a real report window, a recording owner as its
// parent, and a clean interaction script and transcript.
class ListCtrlExTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        m_owner = std::make_unique<ListOwnerWnd>();
        // Only creates the window. Detach then leaves this object without a handle, so its
        // destructor at the end of SetUp does not destroy the window m_list has subclassed.
        CListCtrl made;
        ASSERT_TRUE(
            made.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{10, 10, 510, 310}, m_owner.get(), 2001));
        // As a dialog's data exchange does: the list takes the window over.
        ASSERT_TRUE(m_list.SubclassWindow(made.Detach()));
    }
    void TearDown() override {
        // Releases the Alt key that the row command test holds down; the key state is global and
        // would otherwise reach later tests.
        platform::SetKeyDown(VK_MENU, false);
        // The child list goes before its owner, while the parent that receives its messages still
        // exists.
        if (m_list.m_hWnd) m_list.DestroyWindow();
        m_owner.reset();
        platform::Interaction::Instance().Reset();
    }
    // Data columns "A", "B" and "C" (60 pixels each) and rows "r0".."rN" with
    // cells "rNa", "rNb", "rNc" and item data 100 + N.
    void Fill(int rows, UINT options) {
        // The options must be set before the first InsertColumn, because the number column is
        // created only along with the first data column.
        m_list.ModifyExtendedStyle(options, 0);
        for (int c = 0; c < 3; ++c)
            m_list.InsertColumn(c, std::wstring(1, static_cast<wchar_t>(L'A' + c)).c_str(), LVCFMT_LEFT, 60);
        for (int r = 0; r < rows; ++r) {
            const std::wstring row = L"r" + std::to_wstring(r);
            // Inserting and setting text use data columns: 0 is "A" whether or not a number column
            // stands before it.
            m_list.InsertItem(r, (row + L"a").c_str());
            m_list.SetItemText(r, 1, (row + L"b").c_str());
            m_list.SetItemText(r, 2, (row + L"c").c_str());
            m_list.SetItemData(r, static_cast<DWORD_PTR>(100 + r));
        }
    }
    // Reads a whole column through the base class, which counts list columns. With row numbers on,
    // Column(0) gives the numbers and Column(1) the "A" cells; without them Column(0) gives the
    // "A" cells.
    std::vector<std::wstring> Column(int listColumn) const {
        std::vector<std::wstring> cells;
        for (int r = 0; r < m_list.GetItemCount(); ++r)
            cells.push_back(m_list.CListCtrl::GetItemText(r, listColumn).GetString());
        return cells;
    }
    std::vector<DWORD_PTR> Data() const {
        std::vector<DWORD_PTR> data;
        for (int r = 0; r < m_list.GetItemCount(); ++r)
            data.push_back(m_list.GetItemData(r));
        return data;
    }
    // Index -1 addresses all rows, so the old selection and focus are cleared first. The first row
    // named also gets the focus; an empty list of rows leaves nothing selected.
    void Select(std::initializer_list<int> rows) {
        m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (int r : rows)
            m_list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
        if (rows.size() > 0) m_list.SetItemState(*rows.begin(), LVIS_FOCUSED, LVIS_FOCUSED);
    }
    // Calls the translation step directly, as no message loop runs in the test. True means the
    // list consumed the key.
    bool KeyThroughPreTranslate(UINT key) {
        MSG msg{m_list.m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
        return m_list.PreTranslateMessage(&msg) != FALSE;
    }
    // A click in the middle of a list column of a row.
    void ClickCell(int row, int listColumn) {
        // The column is a list column, so the number column counts. With row numbers on, a click
        // on column 3 hits data column 2.
        CRect cell;
        ASSERT_TRUE(m_list.GetSubItemRect(row, listColumn, LVIR_BOUNDS, cell));
        m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                           MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    }
    // Searches everything recorded since SetUp, so a false result means that no menu has appeared
    // so far in the test.
    bool MenuShown() const {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[menu]", 0) == 0) return true;
        return false;
    }

    std::unique_ptr<ListOwnerWnd> m_owner;
    CListCtrlEx m_list;
};

TEST_F(ListCtrlExTest, TheNumberColumnComesOnlyWithTheFirstDataColumnUnderItsOption) {
    Fill(0, sectionwork::kListRowNumbers);
    // Three data columns and the number column.
    ASSERT_EQ(m_list.GetColumnCount(), 4);
    LVCOLUMN column{};
    wchar_t title[32] = {};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    column.cchTextMax = 32;
    ASSERT_TRUE(m_list.GetColumn(0, &column));
    EXPECT_EQ(std::wstring(title), L"序号");
    EXPECT_EQ(m_list.GetColumnStyle(0), 5u) << "sized to its content, fixed width";
    EXPECT_EQ(m_list.Header().GetItemToolTip(0), CString(L"序号"));
    EXPECT_EQ(m_list.Header().GetItemToolTip(1), CString(L"A"));

    // A second list shows the other order: it gets its first column while the option is still off,
    // and neither setting the option nor adding another column brings in the numbers.
    CListCtrlEx plain;
    CListCtrl made;
    ASSERT_TRUE(made.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 100, 100}, m_owner.get(), 2002));
    ASSERT_TRUE(plain.SubclassWindow(made.Detach()));
    plain.InsertColumn(0, L"A");
    plain.ModifyExtendedStyle(sectionwork::kListRowNumbers, 0); // on after the columns: none comes
    plain.InsertColumn(1, L"B");
    EXPECT_EQ(plain.GetColumnCount(), 2);
    plain.DestroyWindow();
}

TEST_F(ListCtrlExTest, RowNumbersFollowInsertsAndDeletes) {
    Fill(5, sectionwork::kListRowNumbers);
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"r0a", L"r1a", L"r2a", L"r3a", L"r4a"}));
    ASSERT_TRUE(m_list.DeleteItem(2));
    // Row 2 is gone and the rows after it are renumbered, so the numbers run 1 to 4 without a gap.
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"r0a", L"r1a", L"r3a", L"r4a"}));
    // Row 2 now holds the former row 3. The list's own GetItemText takes data column 0, which is
    // the same cell as Column(1)[2].
    EXPECT_EQ(m_list.GetItemText(2, 0), CString(L"r3a")) << "data columns count from the first data column";
    // Inserting at the top shifts each existing row, so the numbers have to be written again for
    // the whole list and not just for the new row.
    m_list.InsertItem(0, L"new");
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5"}));
}

TEST_F(ListCtrlExTest, EnterMakesTheNextColumnCurrentAndEditsIt) {
    Fill(2, sectionwork::kListRowNumbers);
    Select({0});
    // Selecting a row does not choose a column; -1 means that none is current. The first Enter
    // therefore moves to list column 0.
    ASSERT_EQ(m_list.GetCurrentColumn(), -1);
    EXPECT_TRUE(KeyThroughPreTranslate(VK_RETURN));
    EXPECT_EQ(m_list.GetCurrentColumn(), 0) << "the number column";
    EXPECT_TRUE(m_owner->BeginEdits().empty()) << "the number column is never edited";
    EXPECT_TRUE(KeyThroughPreTranslate(VK_RETURN));
    ASSERT_EQ(m_owner->BeginEdits().size(), 1u);
    EXPECT_EQ(m_owner->BeginEdits()[0].row, 0);
    EXPECT_EQ(m_owner->BeginEdits()[0].column, 0) << "the first data column";
    EXPECT_EQ(m_owner->BeginEdits()[0].text, L"r0a");
    // On the last column Enter stays there and edits it again.
    EXPECT_TRUE(KeyThroughPreTranslate(VK_RETURN));
    // Three presses in a row: from list column 1 to 2, then to 3, then 3 again. Each asks for an
    // edit, which with the earlier request makes four.
    EXPECT_TRUE(KeyThroughPreTranslate(VK_RETURN));
    EXPECT_TRUE(KeyThroughPreTranslate(VK_RETURN));
    EXPECT_EQ(m_list.GetCurrentColumn(), 3);
    ASSERT_EQ(m_owner->BeginEdits().size(), 4u);
    // The request names a data column, the current list column less the number column: 3 - 1 = 2.
    EXPECT_EQ(m_owner->BeginEdits()[3].column, 2);
}

TEST_F(ListCtrlExTest, RightAtTheLastCellWhileEditingContinuesAtRowZero) {
    Fill(3, sectionwork::kListRowNumbers);
    Select({2});
    ClickCell(2, 3); // the current cell: last row, last column
    // The click on the row already selected asks for the edit; opening the editor by EditSubLabel
    // in the next step adds no request of its own.
    ASSERT_EQ(m_owner->BeginEdits().size(), 1u);
    sectionwork::CInPlaceEdit* edit = m_list.EditSubLabel(2, 2);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(L"changed");
    // The key is sent to the list, not to the editor, so the list must close the open editor
    // before it moves on. From the last cell it goes to row 0 and skips the number column.
    m_list.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(m_list.GetItemText(2, 2), CString(L"changed")) << "committed on the way";
    ASSERT_EQ(m_owner->BeginEdits().size(), 2u);
    EXPECT_EQ(m_owner->BeginEdits()[1].row, 0);
    EXPECT_EQ(m_owner->BeginEdits()[1].column, 0) << "the first data column";
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), 0);
    // The old editor is closed by the commit, and the owner only records the request for the new
    // cell, so no editor is open at the end.
    EXPECT_EQ(m_list.GetEditor(), nullptr);
}

TEST_F(ListCtrlExTest, ARejectedCommitKeepsTheEditorOpenAndTheCellUnchanged) {
    Fill(3, 0);
    Select({1});
    ClickCell(1, 1);
    sectionwork::CInPlaceEdit* edit = m_list.EditSubLabel(1, 1);
    edit->SetWindowText(L"refused");
    m_owner->rejectCommits = true;
    // A click on another cell first tries to commit the open one. The owner answers 1, so the
    // editor, the cell text and the focused row all stay as they were.
    ClickCell(0, 0);
    EXPECT_EQ(m_list.GetEditor(), edit) << "the click is ignored";
    EXPECT_EQ(m_list.GetItemText(1, 1), CString(L"r1b"));
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), 1);
    m_owner->rejectCommits = false;
    ClickCell(0, 0);
    EXPECT_EQ(m_list.GetEditor(), nullptr);
    EXPECT_EQ(m_list.GetItemText(1, 1), CString(L"refused"));
    // Counts the end-edit notices over both clicks. The refused attempt must send none, because
    // the editor was still open after it.
    int ends = 0;
    for (const auto& t : m_owner->told)
        ends += t.message == WM_NOTIFY && t.code == static_cast<int>(LVN_ENDLABELEDITW) ? 1 : 0;
    EXPECT_EQ(ends, 1) << "closed once";
}

TEST_F(ListCtrlExTest, DeletingRows) {
    Fill(5, 0);
    Select({1, 2, 4});
    // Index -1 means the selected rows, and -2 is the result after several were deleted. The owner
    // is told the indexes as they were before the deletion, 1, 2 and 4, not indexes shifted by the
    // rows already removed.
    EXPECT_EQ(m_list.DelItem(-1), -2);
    EXPECT_EQ(m_list.GetSelectedCount(), 0u);
    EXPECT_EQ(m_owner->deletedRows, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"r0a", L"r3a"}));
    // After a single delete the result is the row that becomes selected. Deleting row 1 of two
    // leaves only row 0.
    EXPECT_EQ(m_list.DelItem(1), 0) << "the last row deleted: the one before it";
    EXPECT_TRUE(m_list.IsItemSelected(0));
    EXPECT_EQ(m_list.DelItem(0), -1) << "the list became empty";
    EXPECT_EQ(m_list.DelItem(-1), -1) << "nothing to delete";
}

TEST_F(ListCtrlExTest, MovedRowsCarryTheirItemData) {
    Fill(4, sectionwork::kListRowNumbers);
    Select({0});
    // Index -1 takes the selected row, here 0, which has no row above it to change places with.
    EXPECT_EQ(m_list.UpItem(-1), 0);
    EXPECT_TRUE(m_list.IsItemSelected(0)) << "row 0 up only re-selects it";
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{100, 101, 102, 103}));

    // The result is the index passed in, not the place the row moved to: row 2 is now at 1, yet 2
    // comes back. The later calls build on this order, so the steps cannot be rearranged.
    EXPECT_EQ(m_list.UpItem(2), 2);
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"r0a", L"r2a", L"r1a", L"r3a"}));
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{100, 102, 101, 103}));
    EXPECT_EQ(m_list.DownItem(0), 0);
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{102, 100, 101, 103}));
    // The row is taken out and put first, and the others move down one while keeping their order:
    // 102, 100, 101, 103 becomes 103, 102, 100, 101. An exchange of the first and last rows would
    // give a different order.
    EXPECT_EQ(m_list.TopItem(3), 3);
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"r3a", L"r2a", L"r0a", L"r1a"}));
    // The last column is checked too, to show that the whole row moves and not just its first
    // cell.
    EXPECT_EQ(Column(3), (std::vector<std::wstring>{L"r3c", L"r2c", L"r0c", L"r1c"}));
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{103, 102, 100, 101}));
    EXPECT_EQ(m_list.BottomItem(0), 0);
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"r2a", L"r0a", L"r1a", L"r3a"}));
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{102, 100, 101, 103}));
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"})) << "the numbers stay";
    // With four rows, 9 is out of range and the command reports -1.
    EXPECT_EQ(m_list.UpItem(9), -1);
}

TEST_F(ListCtrlExTest, AltKeysRunTheRowCommandsTheirOptionsAllow) {
    Fill(2, 0);
    Select({0});
    // Sending the message does not itself press Alt, so the key state is set separately and stays
    // down for all the commands below.
    platform::SetKeyDown(VK_MENU, true);
    m_list.SendMessage(WM_SYSKEYDOWN, 'N');
    EXPECT_EQ(m_list.GetItemCount(), 2) << "new rows are off";
    m_list.ModifyExtendedStyle(sectionwork::kListNewRows | sectionwork::kListMoveRows, 0);
    m_list.SendMessage(WM_SYSKEYDOWN, 'N');
    ASSERT_EQ(m_list.GetItemCount(), 3);
    // The new row is appended and selected, so Alt+Home acts on it and brings the empty row to the
    // top.
    EXPECT_TRUE(m_list.IsItemSelected(2));
    m_list.SendMessage(WM_SYSKEYDOWN, VK_HOME);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"", L"r0a", L"r1a"}));
}

TEST_F(ListCtrlExTest, TheMenuLosesForGoodTheCommandsWhoseOptionsAreOff) {
    Fill(3, sectionwork::kListContextMenu);
    Select({1});
    CRect cell;
    m_list.GetSubItemRect(1, 0, LVIR_BOUNDS, cell);
    m_list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_FALSE(MenuShown());
    // The first right click removes the commands whose options are off, which here empties the
    // menu. The menu object is kept, so switching the options on afterwards does not bring them
    // back.
    EXPECT_EQ(m_list.RowMenu().GetMenuItemCount(), 0);
    m_list.ModifyExtendedStyle(
        sectionwork::kListNewRows | sectionwork::kListDeleteRows | sectionwork::kListMoveRows, 0);
    m_list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_FALSE(MenuShown()) << "not shown later either";
}

TEST_F(ListCtrlExTest, TheMenuOffersWhatTheClickedRowAllows) {
    Fill(3, sectionwork::kListContextMenu | sectionwork::kListNewRows | sectionwork::kListDeleteRows |
                sectionwork::kListMoveRows);
    Select({0});
    // The answer is queued before the click, because the menu is shown and answered while
    // SendMessage is still running.
    platform::Interaction::Instance().Push(L"menu 10103"); // 删除
    CRect cell;
    m_list.GetSubItemRect(0, 0, LVIR_BOUNDS, cell);
    m_list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_TRUE(MenuShown());
    // The states are read after the menu has closed and row 0 is deleted; they are the ones set
    // for the clicked row, first of three, which can go down but not up.
    EXPECT_EQ(m_list.RowMenu().GetMenuState(sectionwork::kCmdRowUp, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED)
        << "the first row cannot go up";
    EXPECT_EQ(m_list.RowMenu().GetMenuState(sectionwork::kCmdRowDown, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"r1a", L"r2a"})) << "the chosen command ran";
}

TEST_F(ListCtrlExTest, SortingAsTextOrNumbersKeepsEachRowsItemData) {
    Fill(0, 0);
    const wchar_t* cells[] = {L"b", L"A2", L"a10", L"3", L"x"};
    for (int r = 0; r < 5; ++r) {
        m_list.InsertItem(r, cells[r]);
        m_list.SetItemData(r, static_cast<DWORD_PTR>(100 + r));
    }
    m_list.SortItems(0, sectionwork::SORT_STRING, true);
    // "a10" before "A2" shows two things: letter case is ignored, and digits compare as
    // characters, '1' before '2', rather than as the numbers 10 and 2.
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"3", L"a10", L"A2", L"b", L"x"}));
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{103, 102, 101, 100, 104}));
    m_list.SortItems(0, sectionwork::SORT_STRING, false);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"x", L"b", L"A2", L"a10", L"3"}));
    // Row 0 is "x" after the descending sort and carries item data 104. As 12 it is the largest
    // number, so it has to travel from the top to the bottom with that data.
    m_list.SetItemText(0, 0, L"12");
    m_list.SortItems(0, sectionwork::SORT_NUMBER, true);
    // Texts that do not start with a number count 0 and keep their order.
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"b", L"A2", L"a10", L"3", L"12"}));
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{100, 101, 102, 103, 104}));
}

// Uses the same fixture under its own suite name, so the editor's tests are reported apart from
// the list's.
class InPlaceEditTest : public ListCtrlExTest {};

TEST_F(InPlaceEditTest, TheEditorLiesOverItsCellAndGrowsToItsText) {
    Fill(2, 0);
    Select({0});
    sectionwork::CInPlaceEdit* edit = m_list.EditSubLabel(0, 1);
    CRect cell, placed;
    ASSERT_TRUE(m_list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
    edit->GetWindowRect(&placed);
    // The editor's rectangle comes in screen coordinates and the cell's in client coordinates, so
    // it is converted before the two are compared.
    m_list.ScreenToClient(&placed);
    EXPECT_EQ(placed.left, cell.left);
    EXPECT_EQ(placed.top, cell.top);
    ui::TypeText(edit->m_hWnd, L" and a much longer text than the column is wide");
    CRect grown, client;
    edit->GetWindowRect(&grown);
    m_list.ScreenToClient(&grown);
    m_list.GetClientRect(&client);
    EXPECT_GT(grown.Width(), placed.Width()) << "widened to the right";
    EXPECT_EQ(grown.left, placed.left);
    // Growth stops 2 pixels short of the list's client edge, however long the text is.
    EXPECT_LE(grown.right, client.right - 2);
}

TEST_F(InPlaceEditTest, AnEditorThatCannotBePlacedIsHiddenButStaysTheEditor) {
    // A column 4 pixels wide leaves no room for the editor.
    m_list.InsertColumn(0, L"narrow", LVCFMT_LEFT, 4);
    m_list.InsertItem(0, L"x");
    sectionwork::CInPlaceEdit* edit = m_list.EditSubLabel(0, 0);
    EXPECT_FALSE(edit->IsWindowVisible());
    EXPECT_EQ(m_list.GetEditor(), edit);
    // The hidden editor still counts as open: the first call closes it and returns true, the
    // second finds none and returns false.
    EXPECT_TRUE(m_list.DestroyInPlaceWnd());
    EXPECT_FALSE(m_list.DestroyInPlaceWnd()) << "closed once";
}

TEST_F(InPlaceEditTest, ANumericCellWithPositiveLimitsEndsAtZero) {
    Fill(2, 0);
    Select({0});
    ClickCell(0, 1);
    // The cell is emptied so that the editor starts blank and the typed characters are its whole
    // text.
    m_list.SetItemText(0, 1, L"");
    const struct {
        const wchar_t* typed;
        const char* label;
    } rows[] = {{L"-5", "a sign, then a digit below the minimum"}, {L"a", "a letter"}};
    for (const auto& row : rows) {
        sectionwork::CInPlaceEdit* edit = m_list.EditSubLabel(0, 1);
        edit->m_bNumeric = TRUE;
        edit->SetRange(0, 1e20);
        // Types the first character alone. For "-5" the sign must survive as the start of a
        // number; the 5 then makes -5, below the minimum 0, and the text becomes "0". For "a" the
        // replacement happens at once.
        ui::TypeText(edit->m_hWnd, std::wstring(row.typed).substr(0, 1));
        if (row.typed[1] != L'\0') {
            CString shown;
            edit->GetWindowText(shown);
            EXPECT_EQ(shown, CString(L"-")) << "a lone sign stays";
            ui::TypeText(edit->m_hWnd, row.typed + 1);
        }
        CString text;
        edit->GetWindowText(text);
        EXPECT_EQ(text, CString(L"0")) << row.label;
        // Closes the editor so that the next case opens one on the same cell again.
        m_list.DestroyInPlaceWnd();
    }
}

TEST_F(InPlaceEditTest, EscapeCancelsAndEnterCommits) {
    Fill(2, 0);
    Select({1});
    ClickCell(1, 0);
    // The cases run in order on one cell and depend on each other: the third expects "kept"
    // because the second committed it and the refused "no" must not replace it.
    const struct {
        UINT key;
        bool reject;
        const wchar_t* typed;
        bool staysOpen;
        const wchar_t* cell;
        const char* label;
    } rows[] = {
        {VK_ESCAPE, false, L"dropped", false, L"r1a", "Escape cancels"},
        {VK_RETURN, false, L"kept", false, L"kept", "Enter commits"},
        {VK_RETURN, true, L"no", true, L"kept", "a rejected commit keeps the editor with the focus"},
    };
    for (const auto& row : rows) {
        sectionwork::CInPlaceEdit* edit = m_list.EditSubLabel(1, 0);
        // The editor must take the focus on opening, or typed keys would go to the list.
        ASSERT_EQ(::GetFocus(), edit->m_hWnd) << row.label;
        edit->SetWindowText(row.typed);
        m_owner->rejectCommits = row.reject;
        MSG key{edit->m_hWnd, WM_KEYDOWN, row.key, 0, 0, {}};
        EXPECT_TRUE(edit->PreTranslateMessage(&key)) << row.label;
        EXPECT_EQ(m_list.GetEditor(), row.staysOpen ? edit : nullptr) << row.label;
        if (row.staysOpen) {
            EXPECT_EQ(::GetFocus(), edit->m_hWnd) << row.label;
        }
        EXPECT_EQ(m_list.GetItemText(1, 0), CString(row.cell)) << row.label;
    }
    // The last case leaves its editor open, so commits are accepted again before TearDown destroys
    // the list.
    m_owner->rejectCommits = false;
}

} // namespace
