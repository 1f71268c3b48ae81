/*
 * Drives CListCtrlEx and its in-place editors with clicks, keys and notifications, and checks the
 * rows, requests and commits that follow. The fixture puts the list on a Host window that plays
 * the owning dialog. A click or key makes the list send a begin-edit request, Host logs it and may
 * open an editor through onEdit, and the editor reports back to Host, which may refuse the value.
 * Tests clear host.log before the step they check. Two column numberings are in use: list columns
 * count the number column that LVEX_ROWNUMBER adds, logical columns skip it.
 */
#include "commonkit/listctrlex.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "win/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

enum : UINT { IDC_LIST = 1030 };

// The dialog that owns the list: it records the begin-edit requests and the
// editors' reports, opens editors on request and accepts or refuses values.
class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }

    std::vector<std::wstring> log;
    std::function<void(int row, int column)> onEdit; // opens an editor
    bool refuse = false;
    CString buttonText;

    // Logs "edit row column text" with the logical column: with a number column, a click on list
    // column 2 of row 1 gives "edit 1 1 2", where the last 2 is the cell's text.
    void OnBeginEdit(NMHDR* header, LRESULT* result) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        log.push_back(L"edit " + std::to_wstring(info->item.iItem) + L" " +
                      std::to_wstring(info->item.iSubItem) + L" " + info->item.pszText);
        EXPECT_EQ(info->item.cchTextMax, static_cast<int>(wcslen(info->item.pszText)));
        *result = 0;
        // The editor is opened while the list is still inside its notification, so the list has to
        // cope with ShowInPlaceEdit being called from there.
        if (onEdit) onEdit(info->item.iItem, info->item.iSubItem);
    }
    void OnDraw(NMHDR*, LRESULT* result) {
        log.push_back(L"draw");
        *result = CDRF_DODEFAULT;
    }
    // Logs "code row column text", here with the list column: after the request "edit 0 1 1", the
    // commit of the same cell reads "102 0 2 12.5" when there is a number column. A result other
    // than 0 refuses a commit.
    LRESULT OnInPlace(WPARAM code, LPARAM lParam) {
        auto* info = reinterpret_cast<INPLACECTRLINFO*>(lParam);
        log.push_back(std::to_wstring(code) + L" " + std::to_wstring(info->row) + L" " +
                      std::to_wstring(info->column) + L" " + info->text.str());
        // The new text goes back through the same structure. It is set after logging, so the log
        // keeps the text the editor held before.
        if (code == INPLACE_BUTTON) info->text = buttonText;
        return code == INPLACE_COMMIT && refuse ? 1 : 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The two ON_NOTIFY entries match on the control id, so Make has to create the list with IDC_LIST.
BEGIN_MESSAGE_MAP(Host, CWnd)
ON_NOTIFY(LVN_BEGINLABELEDITW, IDC_LIST, &Host::OnBeginEdit)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_LIST, &Host::OnDraw)
ON_MESSAGE(WM_INPLACECTRLMSG, &Host::OnInPlace)
END_MESSAGE_MAP()

class ListCtrlExTest : public ::testing::Test {
protected:
    void Make(DWORD options) {
        CListCtrl made;
        made.Create(WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_EDITLABELS, RECT{10, 10, 410, 210}, &host,
                    IDC_LIST);
        // Detach leaves the window alive when made goes out of scope, so that list can take it
        // over.
        HWND h = made.Detach();
        // The first argument holds the options to add and the second those to remove, the reverse
        // of CWnd::ModifyStyleEx. With LVEX_ROWNUMBER alone, LVEX_HEADERTIPS is removed; with 0
        // both are. The call comes before SubclassWindow, so the options are in place when the
        // list takes over the window.
        list.ModifyStyleEx(options, ~options & (LVEX_HEADERTIPS | LVEX_ROWNUMBER));
        ASSERT_TRUE(list.SubclassWindow(h));
    }
    // A table of three columns "名称", "长度", "备注" and the given rows.
    void Fill(DWORD options, const std::vector<std::vector<std::wstring>>& rows) {
        Make(options);
        list.InsertColumn(0, L"名称", LVCFMT_LEFT, 60);
        list.InsertColumn(1, L"长度", LVCFMT_LEFT, 60);
        list.InsertColumn(2, L"备注", LVCFMT_LEFT, 60);
        // SetColumnWidth counts list columns, so 0 is the number column here. The tests' x
        // positions rest on this layout: 0 to 40 for the number, then 60 for each column.
        if (options & LVEX_ROWNUMBER) list.SetColumnWidth(0, 40);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            int at = list.InsertItem(static_cast<int>(r), rows[r][0].c_str());
            for (std::size_t c = 1; c < rows[r].size(); ++c)
                list.SetItemText(at, static_cast<int>(c), rows[r][c].c_str());
            // The data records the row's place at filling time, 100 for the first, so a test can
            // follow a row through sorting and moving.
            list.SetItemData(at, 100 + r);
        }
    }
    // Texts of a list column from the top.
    std::vector<std::wstring> Column(int listColumn) {
        std::vector<std::wstring> texts;
        // The base class's GetItemText is called on purpose: it takes list columns, so column 0
        // reads the row numbers, which the override of CListCtrlEx skips.
        for (int r = 0; r < list.GetItemCount(); ++r)
            texts.push_back(list.CListCtrl::GetItemText(r, listColumn).str());
        return texts;
    }
    std::vector<DWORD_PTR> Data() {
        std::vector<DWORD_PTR> data;
        for (int r = 0; r < list.GetItemCount(); ++r)
            data.push_back(list.GetItemData(r));
        return data;
    }
    // A click in the middle of a cell (list column numbering).
    void Click(int row, int listColumn) {
        // The header is 20 pixels high and each row 16, so row 1 is hit at y 20 + 16 + 8 = 44.
        // With a number column, list column 2 is hit at x 40 + 60 + 3 = 103. Scrolling is not
        // taken into account.
        int x = 0;
        for (int c = 0; c < listColumn; ++c)
            x += list.GetColumnWidth(c);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 3, 20 + 16 * row + 8));
    }
    // A key pressed in the focused window, as the message loop delivers it.
    void Key(UINT vk) {
        HWND focus = ::GetFocus();
        MSG msg{focus, WM_KEYDOWN, vk, 0, 0, {}};
        // The parent chain may translate the key first, and only a key nobody took reaches the
        // focused window. No WM_CHAR is made here; tests that type characters send them
        // themselves.
        if (!CWnd::WalkPreTranslateTree(host.m_hWnd, &msg)) ::SendMessageW(focus, WM_KEYDOWN, vk, 0);
    }
    void HeaderClick(int column) {
        // Plays the notification a header sends to its parent, which is the list. The column is a
        // list column, so 0 means the number column.
        NMHEADER click{};
        click.hdr.code = HDN_ITEMCLICKW;
        click.iItem = column;
        ui::NotifyParent(list.GetHeaderCtrl()->m_hWnd, &click.hdr);
    }
    void EditOnRequest() {
        host.onEdit = [this](int row, int column) { list.ShowInPlaceEdit(row, column); };
    }

    // Declared before list and therefore destroyed after it: the parent window still exists while
    // the list object goes.
    Host host;
    CListCtrlEx list;
};

TEST_F(ListCtrlExTest, TheNumberColumnKeepsItselfNumbered) {
    Fill(LVEX_ROWNUMBER | LVEX_HEADERTIPS, {});
    EXPECT_EQ(list.GetColumnCount(), 4);
    EXPECT_EQ(list.GetHeaderToolTip(0), L"序号");
    EXPECT_EQ(list.GetHeaderToolTip(2), L"长度");
    EXPECT_EQ(list.GetColumnStyle(0), 0x5);
    EXPECT_EQ(list.GetExtendedStyle(), 0x531u);
    // Make created an icon list with editable labels. Taking the window over has to turn it into a
    // report list and drop the built-in label editing.
    EXPECT_EQ(list.GetStyle() & (LVS_TYPEMASK | LVS_EDITLABELS), static_cast<DWORD>(LVS_REPORT));

    list.InsertItem(0, L"A");
    list.InsertItem(0, L"B");
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"1", L"2"}));
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"B", L"A"}));
    EXPECT_EQ(list.GetItemText(1, 0), L"A"); // logical column 0 is list column 1
    // Removing B moves A up to row 0, and its number has to change from 2 to 1.
    list.DeleteItem(0);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"1"}));
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"A"}));

    list.InsertColumn(0, L"前", LVCFMT_LEFT, 50); // no second number column
    EXPECT_EQ(list.GetColumnCount(), 5);
    EXPECT_EQ(list.CListCtrl::GetItemText(0, 0), L"1");
}

TEST_F(ListCtrlExTest, HeaderClicksSortBothWaysAndItemDataStayWithTheirRows) {
    Fill(LVEX_ROWNUMBER, {{L"b", L"2"}, {L"C", L"10"}, {L"a", L"9"}});
    // Column 1 is the list column of the names, the first one after the numbers. The expected
    // order a, b, C shows that case is ignored, since by character code C would come first.
    list.SetSort(1, SORT_STRING);
    struct Step {
        std::vector<std::wstring> names;
        std::vector<DWORD_PTR> data;
    } steps[] = {
        {{L"a", L"b", L"C"}, {102, 100, 101}},
        {{L"C", L"b", L"a"}, {101, 100, 102}},
        {{L"a", L"b", L"C"}, {102, 100, 101}},
    };
    // The first click sorts upwards and each further click turns the order round. Data 102, 100,
    // 101 stand for a, b, C as they were filled in, while the numbers in column 0 stay 1, 2, 3.
    for (const Step& s : steps) {
        HeaderClick(1);
        EXPECT_EQ(Column(1), s.names);
        EXPECT_EQ(Data(), s.data);
        EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    }
    EXPECT_EQ(list.GetSortMarkColumn(), 1);
    HeaderClick(0); // never the number column
    HeaderClick(3); // SORT_NONE
    EXPECT_EQ(Column(1), steps[2].names);
    EXPECT_EQ(list.SetSort(9, SORT_STRING), 0);
}

TEST_F(ListCtrlExTest, NumberSortReadsLeadingNumbersAndKeepsEqualRowsInOrder) {
    Fill(0, {{L"10"}, {L"9"}, {L"abc"}});
    // As texts, 10 would come before 9. abc has no leading number and sorts below 9, as a zero
    // would.
    list.SortColumn(0, SORT_NUMBER, TRUE);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"abc", L"9", L"10"}));
    list.SortColumn(0, SORT_NUMBER, FALSE);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"10", L"9", L"abc"}));

    CListCtrlEx::FromHandle(list.m_hWnd); // same list, new rows
    list.DeleteAllItems();
    for (const wchar_t* t : {L"5", L"1", L"5.0"})
        list.SetItemData(list.InsertItem(list.GetItemCount(), t), reinterpret_cast<DWORD_PTR>(t));
    // 5 and 5.0 are equal as numbers, so they have to keep the order in which they were inserted.
    list.SortColumn(0, SORT_NUMBER, TRUE);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"1", L"5", L"5.0"}));
    EXPECT_EQ(list.GetItemData(2), reinterpret_cast<DWORD_PTR>(Column(0)[2] == L"5.0" ? L"5.0" : nullptr));
    list.SortColumn(-1, SORT_NUMBER, FALSE); // refused
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"1", L"5", L"5.0"}));
}

TEST_F(ListCtrlExTest, MovingRowsMovesTextsDataAndStates) {
    Fill(LVEX_ROWNUMBER, {{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}});
    EXPECT_EQ(list.UpItem(-1), -1); // nothing selected
    // At either end the row stays put and its own index comes back, so the return value does not
    // tell whether a row moved.
    EXPECT_EQ(list.UpItem(0), 0);
    EXPECT_EQ(list.DownItem(2), 2);
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"a", L"b", L"c"}));

    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // With -1 the selected row is moved. The result is the index it had before, 2, although c is
    // now in row 1.
    EXPECT_EQ(list.UpItem(-1), 2);
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"a", L"c", L"b"}));
    EXPECT_EQ(Column(2), (std::vector<std::wstring>{L"1", L"3", L"2"}));
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{100, 102, 101}));
    // The selection travels with the row, so repeated calls with -1 keep moving the same one.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.DownItem(1), 1);
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);

    EXPECT_EQ(list.DelItem(7), -1);
    EXPECT_NE(list.DelItem(-1), -1); // deletes the selected last row
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1); // the new last row takes the selection
    // Index -1 applies the state to all items, which clears the selection and leaves DelItem(-1)
    // without a row.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(list.DelItem(-1), -1);
}

TEST_F(ListCtrlExTest, ClicksAskTheParentToEditACell) {
    Fill(LVEX_ROWNUMBER, {{L"a", L"1"}, {L"b", L"2"}});
    Click(1, 2);
    Click(0, 0); // the number column: no request
    Click(5, 3); // below the last row: no request, the column still follows
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"edit 1 1 2"}));
    EXPECT_EQ(list.GetCurrentColumn(), 3);
    // The click on the number column asked for no edit but did focus row 0, and the click below
    // the rows left that focus alone.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 0);
}

TEST_F(ListCtrlExTest, AnEditorCommitsThroughTheParentWhoMayRefuse) {
    Fill(LVEX_ROWNUMBER, {{L"a", L"1"}, {L"b", L"2"}});
    EditOnRequest();
    Click(0, 2);
    auto* edit = dynamic_cast<CInPlaceEdit*>(list.GetIpPlaceWnd());
    ASSERT_NE(edit, nullptr);
    CRect r;
    edit->GetWindowRect(&r);
    list.ScreenToClient(&r);
    // The editor covers its cell exactly: 40 for the number column plus 60 for the names gives
    // 100, and row 0 starts below the 20 pixels of the header.
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(edit->GetStyle(), 0x508000C4u);
    edit->SetWindowText(L"12.5");

    host.refuse = true;
    host.log.clear();
    // A click elsewhere commits the open editor first. When the parent refuses, the click goes no
    // further, so the log holds the commit but no request for the new cell.
    Click(1, 1);
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"102 0 2 12.5"}));
    EXPECT_EQ(list.GetIpPlaceWnd(), edit); // still open, the cell unchanged
    EXPECT_EQ(list.GetItemText(0, 1), L"1");

    host.refuse = false;
    host.log.clear();
    Click(1, 1);
    EXPECT_EQ(list.GetItemText(0, 1), L"12.5");
    ASSERT_GE(host.log.size(), 2u);
    // The order matters: the old value is committed and stored before the parent is asked to open
    // the next editor.
    EXPECT_EQ(host.log[0], L"102 0 2 12.5");
    EXPECT_EQ(host.log[1], L"edit 1 0 b");
    ASSERT_NE(list.GetIpPlaceWnd(), nullptr); // the parent opened the next one
    EXPECT_NE(list.GetIpPlaceWnd(), edit);
}

TEST_F(ListCtrlExTest, EscCancelsAndTheCellKeepsItsText) {
    Fill(0, {{L"a", L"1"}});
    EditOnRequest();
    Click(0, 1);
    auto* edit = dynamic_cast<CInPlaceEdit*>(list.GetIpPlaceWnd());
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(L"99");
    host.log.clear();
    Key(VK_ESCAPE); // a multi-line edit gets the Esc character through the queue
    ui::PumpMessages();
    EXPECT_TRUE(host.log.empty()); // the cancel ends at the list: nothing to validate
    // The focus goes to the parent and not to the list, so a further key would not reach the list.
    EXPECT_EQ(::GetFocus(), host.m_hWnd);
    EXPECT_EQ(list.GetIpPlaceWnd(), nullptr);
    EXPECT_EQ(list.GetItemText(0, 1), L"1");
}

TEST_F(ListCtrlExTest, NavigationWhileEditingMovesTheEditorAndWraps) {
    Fill(LVEX_ROWNUMBER, {{L"a", L"1", L"x"}, {L"b", L"2", L"y"}});
    EditOnRequest();
    // The steps form a chain, each starting from the cell the one before it opened. The click
    // opens row 0, logical column 2, and Home at the end changes only the row.
    struct Step {
        UINT key;
        bool shift;
        const wchar_t* request; // the begin-edit request that follows
    } steps[] = {
        {VK_TAB, false, L"edit 1 0 b"}, // from the last column to the first of the next row
        {VK_TAB, true, L"edit 0 2 x"},  // from the first column back to the last of the row above
        {VK_DOWN, false, L"edit 1 2 y"}, {VK_TAB, false, L"edit 0 0 a"}, // the last row wraps to row 0
        {VK_TAB, true, L"edit 1 2 y"}, // row 0's first column wraps to the last row
        {VK_HOME, false, L"edit 0 2 x"},
    };
    Click(0, 3);
    for (const Step& s : steps) {
        host.log.clear();
        platform::SetKeyDown(VK_SHIFT, s.shift);
        Key(s.key);
        platform::SetKeyDown(VK_SHIFT, false);
        ASSERT_FALSE(host.log.empty()) << s.request;
        // Only the last entry is compared, because the editor being left reports its commit before
        // the new request.
        EXPECT_EQ(host.log.back(), s.request);
    }
}

TEST_F(ListCtrlExTest, EnterAndF2AskForTheCurrentCellWithoutAnEditor) {
    Fill(0, {{L"a", L"1", L"x"}});
    Click(0, 1);
    // Key sends to the focused window, so without this the keys would not reach the list.
    list.SetFocus();
    host.log.clear();
    // Enter moves one column on before asking: from column 1 to 2, where the second Enter has
    // nowhere further to go. F2 asks for the current cell without moving. onEdit is empty here, so
    // no editor opens to take the keys.
    Key(VK_RETURN);
    Key(VK_RETURN); // the last column stays: the same cell again
    Key(VK_F2);
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"edit 0 2 x", L"edit 0 2 x", L"edit 0 2 x"}));
    EXPECT_TRUE(list.IsKeyboardMode());
}

TEST_F(ListCtrlExTest, TheEditFiltersKeysAndCharacters) {
    Fill(0, {{L"abc", L"1"}});
    EditOnRequest();
    Click(0, 0);
    auto* edit = dynamic_cast<CInPlaceEdit*>(list.GetIpPlaceWnd());
    ASSERT_NE(edit, nullptr);
    edit->SetSel(1, 1);
    for (UINT ch : {UINT('('), UINT(' '), UINT('#')})
        edit->SendMessage(WM_CHAR, ch);
    CString text;
    edit->GetWindowText(text);
    // The caret stood after the a. The bracket and # went in there, the blank was dropped.
    EXPECT_EQ(text, L"a(#bc");

    host.log.clear();
    Key(VK_LEFT); // the caret is inside: the edit keeps the key
    EXPECT_TRUE(host.log.empty());
    edit->SetSel(0, 0);
    Key(VK_LEFT); // at the start: to the list, which commits and moves on
    ASSERT_FALSE(host.log.empty());
    EXPECT_EQ(host.log[0], L"102 0 0 a(#bc");
}

TEST_F(ListCtrlExTest, AnEditWithAButtonAsksTheParentForItsText) {
    Fill(0, {{L"a", L"1"}});
    host.onEdit = [this](int row, int column) { list.ShowInPlaceEditEx(row, column); };
    host.buttonText = L"D:\\选择.txt";
    Click(0, 1);
    auto* edit = dynamic_cast<CInPlaceEdit*>(list.GetIpPlaceWnd());
    ASSERT_NE(edit, nullptr);
    CInPlaceButton* button = edit->GetButton();
    ASSERT_NE(button, nullptr);
    CRect e, b;
    edit->GetWindowRect(&e);
    button->GetWindowRect(&b);
    EXPECT_EQ(b.left, e.right);
    EXPECT_EQ(b.Width(), e.Height());
    EXPECT_EQ(b.Height(), e.Height());

    host.log.clear();
    button->SetFocus(); // the edit's focus goes to its own button: no report
    EXPECT_TRUE(host.log.empty());
    ui::NotifyParentCommand(button->m_hWnd, BN_CLICKED);
    // The report carries the old text 1; the text Host answered with replaces it in the edit,
    // which stays open and has committed nothing yet.
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"101 0 1 1"}));
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, L"D:\\选择.txt");
    EXPECT_EQ(list.GetIpPlaceWnd(), edit);
}

TEST_F(ListCtrlExTest, AComboBoxCommitsTheChosenEntry) {
    Fill(0, {{L"a", L"1"}});
    host.onEdit = [this](int row, int column) {
        CInPlaceComboBox* combo = list.ShowInPlaceComboBox(row, column);
        combo->AddString(L"沥青");
        combo->AddString(L"水泥");
        combo->SetCurSel(1);
    };
    Click(0, 1);
    ASSERT_NE(dynamic_cast<CInPlaceComboBox*>(list.GetIpPlaceWnd()), nullptr);
    host.log.clear();
    // Closing the drop-down counts as the choice. Entry 1 is committed as text, and the combo box
    // is gone afterwards.
    ui::NotifyParentCommand(list.GetIpPlaceWnd()->m_hWnd, CBN_CLOSEUP); // the list takes the focus
    EXPECT_EQ(list.GetItemText(0, 1), L"水泥");
    EXPECT_EQ(list.GetIpPlaceWnd(), nullptr);
    ASSERT_FALSE(host.log.empty());
    EXPECT_EQ(host.log[0], L"102 0 1 水泥");
}

TEST_F(ListCtrlExTest, ACellThatCannotBePlacedGetsAHiddenEditor) {
    Fill(0, {{L"a", L"1"}});
    // Three pixels leave no room for an editor. The caller still gets a valid pointer to a hidden
    // window, so it need not handle null for a narrow column.
    list.SetColumnWidth(2, 3);
    CInPlaceEdit* edit = list.ShowInPlaceEdit(0, 2);
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->IsWindowVisible());
    EXPECT_FALSE(list.PositionControl(edit, 5, 0)); // no such row
    EXPECT_TRUE(list.DestroyInPlaceWnd());
    EXPECT_EQ(list.GetIpPlaceWnd(), nullptr);
}

TEST_F(ListCtrlExTest, ADatePickerCommitsItsDate) {
    Fill(0, {{L"a", L"1"}});
    host.onEdit = [this](int row, int column) {
        CInPlaceDateTimeCtrl* date = list.ShowInPlaceDateTimeCtrl(row, column);
        SYSTEMTIME time{};
        time.wYear = 2024;
        time.wMonth = 5;
        time.wDay = 31;
        date->SetTime(&time);
    };
    Click(0, 1);
    ASSERT_NE(dynamic_cast<CInPlaceDateTimeCtrl*>(list.GetIpPlaceWnd()), nullptr);
    EXPECT_EQ(::GetFocus(), list.GetIpPlaceWnd()->m_hWnd);
    list.SetFocus(); // the picker loses the focus: it commits
    // Month and day are written without leading zeros.
    EXPECT_EQ(list.GetItemText(0, 1), L"2024年5月31日");
    EXPECT_EQ(list.GetIpPlaceWnd(), nullptr);
}

TEST_F(ListCtrlExTest, TheCurrentCellIsDrawnSunkenInKeyboardMode) {
    Fill(0, {{L"a", L"1"}});
    Click(0, 1);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdc = dc.m_hDC;
    draw.nmcd.dwItemSpec = 0;
    draw.iSubItem = 1;
    draw.nmcd.rc = RECT{60, 20, 120, 36};
    LRESULT result = 0;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    list.OnCustomDraw(&draw.nmcd.hdr, &result);
    EXPECT_EQ(result, CDRF_DODEFAULT); // not in keyboard mode: drawn as usual

    list.SetFocus();
    Key(VK_F2); // any key makes it keyboard mode
    list.OnCustomDraw(&draw.nmcd.hdr, &result);
    // In keyboard mode the list asks to be called for each item. The test then skips straight to
    // the stage after the subitem is painted, where the cell is drawn.
    EXPECT_EQ(result, CDRF_NOTIFYITEMDRAW);
    draw.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT | CDDS_SUBITEM;
    list.OnCustomDraw(&draw.nmcd.hdr, &result);
    EXPECT_EQ(result, CDRF_SKIPDEFAULT);
    ASSERT_GE(dc.Calls().size(), 4u);
    EXPECT_EQ(dc.Calls().front().rfind(L"FillSolidRect(60,20,120,36,", 0), 0u);
    EXPECT_EQ(dc.Calls()[1].rfind(L"DrawText(\"1\"", 0), 0u);
    // The frame is the cell 60,20,120,36 drawn in by one pixel on each side. It has to come last,
    // as the fill would cover it.
    EXPECT_EQ(dc.Calls().back().rfind(L"Draw3dRect(61,21,119,35,", 0), 0u);
}

TEST_F(ListCtrlExTest, CtrlHomeAndCtrlEndMoveToTheCornersWhileEditing) {
    Fill(LVEX_ROWNUMBER, {{L"a", L"1", L"x"}, {L"b", L"2", L"y"}, {L"c", L"3", L"z"}});
    EditOnRequest();
    Click(1, 2);
    struct Step {
        std::initializer_list<int> keys;
        UINT key;
        const wchar_t* request;
    } steps[] = {
        {{VK_CONTROL}, VK_END, L"edit 2 2 z"},  // last row, last column
        {{VK_CONTROL}, VK_HOME, L"edit 0 0 a"}, // first row, first editable column
        {{}, VK_END, L"edit 2 0 c"},            // without Ctrl only the row moves
    };
    for (const Step& s : steps) {
        host.log.clear();
        // Holds the keys down for one round of the loop and releases them when it goes out of
        // scope, which the check after the loop confirms.
        platform::KeysDown held(s.keys);
        Key(s.key);
        ASSERT_FALSE(host.log.empty()) << s.request;
        EXPECT_EQ(host.log.back(), s.request);
    }
    EXPECT_FALSE(platform::IsKeyDown(VK_CONTROL));
}

TEST_F(ListCtrlExTest, ColumnsOutOfViewAreScrolledIn) {
    Fill(0, {{L"a", L"1", L"x"}, {L"b", L"2", L"y"}});
    for (int c = 0; c < 3; ++c)
        list.SetColumnWidth(c, 300); // 900 pixels in a list 400 wide
    EXPECT_EQ(list.GetScrollPos(SB_HORZ), 0);
    // Column 1 covers 300 to 600 of the content while the client shows 0 to 400. Scrolling by 300
    // brings it to 0 to 300.
    list.MakeColumnVisible(1); // right edge beyond the client: column 1 starts at the left edge
    EXPECT_EQ(list.GetScrollPos(SB_HORZ), 300);
    list.MakeColumnVisible(1); // already in view: nothing moves
    EXPECT_EQ(list.GetScrollPos(SB_HORZ), 300);
    list.MakeColumnVisible(0); // left of the client: back to the start
    EXPECT_EQ(list.GetScrollPos(SB_HORZ), 0);
    list.MakeColumnVisible(-1);
    EXPECT_EQ(list.GetScrollPos(SB_HORZ), 0);

    // An editor over column 2 scrolls it in and sits at its left edge.
    CInPlaceEdit* edit = list.ShowInPlaceEdit(1, 2);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsWindowVisible());
    // Column 2 begins at 600, but the list can scroll only to 500, which is why the editor's left
    // edge is at 600 - 500 = 100.
    EXPECT_EQ(list.GetScrollPos(SB_HORZ), 500); // as far as the content goes: 900 - 400
    CRect r;
    edit->GetWindowRect(&r);
    list.ScreenToClient(&r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 400); // cut at the client's right edge
    EXPECT_EQ(r.top, 20 + 16);

    // A click while scrolled hits the column under the pointer.
    list.DestroyInPlaceWnd();
    host.log.clear();
    // The message is sent directly because Click ignores the scroll position. 150 + 500 = 650
    // falls in column 2, which covers 600 to 900.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 28)); // x 650 of the content
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"edit 0 2 x"}));
}

TEST_F(ListCtrlExTest, TheHeaderShowsColumnTipsWhileTheOptionIsOn) {
    Fill(LVEX_ROWNUMBER | LVEX_HEADERTIPS, {});
    CHeaderCtrl* header = list.GetHeaderCtrl();
    EXPECT_TRUE(header->ItemToolTipsEnabled());
    EXPECT_EQ(header->ToolTipAt(POINT{45, 5}), L"名称"); // number column 0..40, then 60 each
    EXPECT_EQ(list.SetHeaderToolTip(1, L"道路名称"), 1);
    EXPECT_EQ(header->ToolTipAt(POINT{45, 5}), L"道路名称");
    EXPECT_EQ(list.SetHeaderToolTip(9, L"x"), 0);
    // The second argument removes the option, so the header falls silent at once while the texts
    // stay stored.
    list.ModifyStyleEx(0, LVEX_HEADERTIPS);
    EXPECT_FALSE(header->ItemToolTipsEnabled());
    EXPECT_EQ(header->ToolTipAt(POINT{45, 5}), L"");
    EXPECT_EQ(list.GetHeaderToolTip(1), L"道路名称"); // kept for when tips come back
}

TEST_F(ListCtrlExTest, CustomDrawComesBackToTheListThroughReflection) {
    Fill(0, {{L"a", L"1"}});
    Click(0, 1);
    list.SetFocus();
    Key(VK_F2); // keyboard mode
    ui::ClearPaintLog(list.m_hWnd);
    // The parent is asked as painting asks; the list answers for itself and
    // the parent's map never sees NM_CUSTOMDRAW.
    host.log.clear();
    ui::CustomDrawListView(list.m_hWnd);
    EXPECT_TRUE(host.log.empty());
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    // Asked through the parent, the answer is the list's own: Host::OnDraw would have given
    // CDRF_DODEFAULT.
    EXPECT_EQ(ui::NotifyParent(list.m_hWnd, &draw.nmcd.hdr), CDRF_NOTIFYITEMDRAW);
}

// --- the number checks of the in-place edit ---------------------------------------------

class InPlaceEditTest : public ListCtrlExTest {
protected:
    // Opens the editor directly and not through host.onEdit, so each test starts with the text 50
    // and no limits set.
    void SetUp() override {
        Fill(0, {{L"50", L"1"}});
        edit = list.ShowInPlaceEdit(0, 0);
        ASSERT_NE(edit, nullptr);
    }
    CString Text() {
        CString t;
        edit->GetWindowText(t);
        return t;
    }
    CInPlaceEdit* edit = nullptr;
};

TEST_F(InPlaceEditTest, CheckTextTellsNumbersSignsAndRanges) {
    struct Case {
        const wchar_t* text;
        int result;
    } cases[] = {{L"12abc", NUM_NOTANUMBER}, {L" 12.5 ", NUM_VALID}, {L"", NUM_NOTANUMBER},
                 {L"-", NUM_SIGNONLY},       {L"+", NUM_SIGNONLY},   {L"-3e2", NUM_VALID}};
    // No range is set yet, so -3e2, that is -300, is valid. Exponents count as numbers here, while
    // KV::GetSettingNumber turns 1e2 away.
    for (const Case& c : cases)
        EXPECT_EQ(edit->CheckText(c.text), c.result) << testing::PrintToString(std::wstring(c.text));
    edit->SetValueRange(0.1f, 100.0f);
    EXPECT_EQ(edit->CheckText(L"100.5"), NUM_OUTOFRANGE);
    edit->SetWindowText(L"-.");
    EXPECT_EQ(edit->CheckWindowText(), NUM_POINTONLY);
    // The text -. has no value to return, so GetNumber falls back to the lower limit.
    EXPECT_FLOAT_EQ(edit->GetNumber(), 0.1f); // not a number yet: the minimum
}

TEST_F(InPlaceEditTest, TypingOutOfRangeIsUndone) {
    edit->m_bNumeric = TRUE;
    edit->SetValueRange(0.1f, 100.0f);
    edit->SetSel(2, 2);
    // The caret stands behind 50, so the typed 0 would make 500, above 100. The old text comes
    // back wholly selected, from 0 to 2, so the next key replaces it.
    edit->SendMessage(WM_CHAR, '0');
    EXPECT_EQ(Text(), L"50");
    int start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);

    // None of these is a number yet, but a user has to pass through them to type -5 or .5, so they
    // must not be undone.
    for (const wchar_t* lone : {L"-", L".", L"-."}) {
        edit->SetWindowText(L"");
        for (const wchar_t* p = lone; *p; ++p)
            edit->SendMessage(WM_CHAR, *p);
        EXPECT_EQ(Text(), lone);
    }
}

// The edit remembers the most decimals it has needed: 2.5 takes one, 1.25 takes two, and 3 is then
// shown as 3.00.
TEST_F(InPlaceEditTest, SetNumberNeverShrinksTheDecimals) {
    EXPECT_TRUE(edit->SetNumber(2.5f));
    EXPECT_TRUE(edit->SetNumber(1.25f));
    EXPECT_EQ(Text(), L"1.25");
    EXPECT_TRUE(edit->SetNumber(3.0f));
    EXPECT_EQ(Text(), L"3.00");
    edit->SetValueRange(0.0f, 10.0f);
    EXPECT_FALSE(edit->SetNumber(11.0f));
    EXPECT_EQ(Text(), L"3.00");
    edit->SetStep(0.5f);
    // Three steps of 0.5 added to 3.00 give 4.50. Unlike SetNumber, which refuses 11 and returns
    // false, StepValue limits the result and returns true.
    EXPECT_TRUE(edit->StepValue(3));
    EXPECT_EQ(Text(), L"4.50");
    EXPECT_TRUE(edit->StepValue(100)); // clamped to the maximum
    EXPECT_EQ(Text(), L"10.00");
}

TEST_F(InPlaceEditTest, ErrorsAreShownWhenAsked) {
    edit->SetShowErrors(TRUE);
    // Empties the shared transcript, so that entry 0 is the message of this test. The answer has
    // to be pushed before CheckText, which asks at once.
    platform::Interaction::Instance().Reset();
    platform::Interaction::Instance().Push(L"OK");
    EXPECT_EQ(edit->CheckText(L"x"), NUM_NOTANUMBER);
    auto transcript = platform::Interaction::Instance().Transcript();
    ASSERT_FALSE(transcript.empty());
    EXPECT_NE(transcript[0].find(L"Characters must be a number."), std::wstring::npos);
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
    // Together with RanDry this shows that exactly one message was raised: a second would have
    // found no answer, and none would have left this one waiting.
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
}

} // namespace
