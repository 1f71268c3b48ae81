/*
 * Checks the control wrappers, the message maps and the scripted input driver against windows
 * created for each test. Most tests put controls on a Host, whose handlers write arriving
 * notifications into its log and vectors, and compare those with what should have been sent. Input
 * comes either from direct calls on a control or from text steps handed to ui::ApplyStep, which
 * finds the control by its id below the given window; which of the two sends a notification is
 * part of what is tested. Parents are declared before their controls, so that the controls are
 * destructed first. Posted messages and timers are delivered by ui::PumpMessages, with
 * platform::AdvanceClock moving the time on.
 */
#include "base/interaction.h"
#include "testing/scriptguard.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The numbers appear again as plain text in the script steps, such as "select 1030 1", so a
// changed value must be changed there too. IDC_LISTBOX + 1 is also taken, by the second list box
// of some tests.
enum : UINT { IDC_LIST = 1030, IDC_TREE = 1040, IDC_COMBO = 1050, IDC_LISTBOX = 1060, IDC_TABS = 1070 };

// A parent window that records the notifications of its controls.
class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
    std::vector<std::wstring> log;
    // Copies of the structures, because the sender's pointer is only good while the handler runs.
    std::vector<NMLISTVIEW> changes;
    std::vector<UINT> commands;
    std::vector<UINT> ranged;
    // The answer to the end of a label edit: true keeps the new text, false makes the list hold on
    // to the old one.
    bool acceptLabels = true;
    LRESULT lastUserWParam = 0;

    // 200 wide and 100 high. The geometry tests rely on this size, for example for the tree's row
    // width and its number of visible rows.
    RECT Box() const { return RECT{10, 10, 210, 110}; }

    void OnItemChanged(NMHDR* hdr, LRESULT* result) {
        changes.push_back(*reinterpret_cast<NMLISTVIEW*>(hdr));
        *result = 0;
    }
    void OnListClick(NMHDR* hdr, LRESULT*) {
        log.push_back(L"click " + std::to_wstring(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem));
    }
    void OnListDblClick(NMHDR* hdr, LRESULT*) {
        log.push_back(L"dblclick " + std::to_wstring(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem));
    }
    void OnColumnClick(NMHDR* hdr, LRESULT*) {
        log.push_back(L"column " + std::to_wstring(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem));
    }
    void OnEndLabel(NMHDR* hdr, LRESULT* result) {
        auto* info = reinterpret_cast<NMLVDISPINFO*>(hdr);
        // A null text means the edit was cancelled, so it must be tested before the string is
        // built from it.
        log.push_back(L"label " + std::wstring(info->item.pszText ? info->item.pszText : L"(cancelled)"));
        *result = acceptLabels;
    }
    void OnTreeSel(NMHDR* hdr, LRESULT*) {
        auto* tv = reinterpret_cast<NMTREEVIEW*>(hdr);
        // Logs the data of the newly selected item, so a test has to call SetItemData first to
        // recognise the item in the log.
        log.push_back(L"tree " + std::to_wstring(tv->itemNew.lParam));
    }
    void OnComboSel() { log.push_back(L"combo"); }
    void OnListBoxSel() { log.push_back(L"listbox"); }
    void OnCheckChange() { log.push_back(L"checked"); }
    void OnTabChange(NMHDR*, LRESULT*) { log.push_back(L"tab"); }
    void OnRange(UINT id) { ranged.push_back(id); }
    void OnCommandRange(UINT id) { commands.push_back(id); }
    LRESULT OnUser(WPARAM wParam, LPARAM lParam) {
        // Kept in a member because a posted message has no return value the test could look at.
        lastUserWParam = static_cast<LRESULT>(wParam);
        return lParam * 2;
    }
    void OnTimer(UINT_PTR id) override { log.push_back(L"timer " + std::to_wstring(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Host, CWnd)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &Host::OnItemChanged)
ON_NOTIFY(NM_CLICK, IDC_LIST, &Host::OnListClick)
ON_NOTIFY(NM_DBLCLK, IDC_LIST, &Host::OnListDblClick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, &Host::OnColumnClick)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, &Host::OnEndLabel)
ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &Host::OnTreeSel)
ON_CBN_SELCHANGE(IDC_COMBO, &Host::OnComboSel)
ON_LBN_SELCHANGE(IDC_LISTBOX, &Host::OnListBoxSel)
ON_CONTROL(CLBN_CHKCHANGE, IDC_LISTBOX, &Host::OnCheckChange)
ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, &Host::OnTabChange)
ON_CONTROL_RANGE(BN_CLICKED, 2000, 2009, &Host::OnRange)
ON_COMMAND_RANGE(32771, 32779, &Host::OnCommandRange)
ON_MESSAGE(WM_USER + 5, &Host::OnUser)
ON_WM_TIMER()
END_MESSAGE_MAP()

int CALLBACK ByDataDescending(LPARAM a, LPARAM b, LPARAM) {
    // Comparing instead of subtracting avoids narrowing an LPARAM difference to int. For a = 10
    // and b = 30 the result is 1, which puts 30 in front.
    return a < b ? 1 : a > b ? -1 : 0;
}

TEST(ListCtrl, ColumnsItemsAndSubItems) {
    Host host;
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, host.Box(), &host, IDC_LIST));
    EXPECT_EQ(list.InsertColumn(0, L"桩号", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(list.InsertColumn(1, L"高程", LVCFMT_RIGHT, 60), 1);
    EXPECT_EQ(list.InsertColumn(2, L"备注"), 2);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
    EXPECT_EQ(list.InsertItem(0, L"K0+000"), 0);
    EXPECT_EQ(list.InsertItem(5, L"K0+100"), 1); // past the end: appended
    // The rows are now K0+050, K0+000 and K0+100, so row 1 in the lines below is K0+000.
    EXPECT_EQ(list.InsertItem(0, L"K0+050"), 0);
    EXPECT_TRUE(list.SetItemText(1, 1, L"12.5"));
    // Refused because the columns are 0 to 2; the next call is refused because the rows are 0 to
    // 2.
    EXPECT_FALSE(list.SetItemText(1, 3, L"x")); // no such column
    EXPECT_FALSE(list.SetItemText(7, 1, L"x"));
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), L"K0+000");
    EXPECT_EQ(list.GetItemText(1, 1), L"12.5");
    EXPECT_EQ(list.GetItemText(1, 2), L"");
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    // Removes K0+050, and K0+000 moves up to row 0.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), L"K0+000");
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

TEST(ListCtrl, SortsByItemDataWithTheCompareCallback) {
    Host host;
    CListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, host.Box(), &host, IDC_LIST);
    list.InsertColumn(0, L"名称");
    // The value 10 occurs twice, for a1 and a2, so the result also shows whether the sort is
    // stable.
    const int data[] = {30, 10, 20, 10};
    const wchar_t* names[] = {L"c", L"a1", L"b", L"a2"};
    for (int i = 0; i < 4; ++i) {
        list.InsertItem(i, names[i]);
        // The compare callback receives these values and not row numbers, so they must be set
        // before SortItems is called.
        list.SetItemData(i, static_cast<DWORD_PTR>(data[i]));
    }
    ASSERT_TRUE(list.SortItems(ByDataDescending, 0));
    std::vector<std::wstring> order;
    for (int i = 0; i < list.GetItemCount(); ++i)
        order.push_back(list.GetItemText(i, 0).str());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"c", L"b", L"a1", L"a2"})); // equal keys keep their order
    // The data moved along with its row.
    EXPECT_EQ(list.GetItemData(0), 30u);
}

TEST(ListCtrl, SelectionStatesAndNotifications) {
    Host host;
    CListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, host.Box(), &host, IDC_LIST);
    list.InsertColumn(0, L"名称");
    for (int i = 0; i < 5; ++i)
        list.InsertItem(i, std::to_wstring(i).c_str());
    // Drops whatever the insertions may have reported, so that the count below covers only the two
    // state changes.
    host.changes.clear();
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // The last argument is the mask of bits to change. Two bits set in one call still give one
    // notification, hence two entries in all.
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_EQ(host.changes.size(), 2u);
    EXPECT_EQ(host.changes[0].iItem, 1);
    EXPECT_EQ(host.changes[0].uNewState, LVIS_SELECTED);
    EXPECT_EQ(host.changes[0].uOldState, 0u);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    // The search begins after the given row, so -1 covers the list from row 0, and starting at 1
    // finds 3 and not 1 again.
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    std::vector<int> selected;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{1, 3}));
    // The focus moves: only one item has it.
    list.SetItemState(4, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(list.GetItemState(3, LVIS_FOCUSED), 0u);
    // Clearing every item.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    // The row -1 in the call above stands for all rows, and the mask limits the change to the
    // selection bit.
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);

    // Single selection: choosing one item clears the other.
    list.ModifyStyle(0, LVS_SINGLESEL);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_TRUE(list.EnsureVisible(4, FALSE));
}

TEST(ListCtrl, OnlyATickedStateImageIsChecked) {
    Host host;
    CListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, host.Box(), &host, IDC_LIST);
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    list.InsertColumn(0, L"名称");
    list.InsertItem(0, L"新");
    // By the platform's convention state image 0 is none, 1 the empty box and 2 the ticked box.
    // Merely testing for an image would report the cleared box at the end as checked.
    EXPECT_FALSE(list.GetCheck(0)) << "no state image yet";
    list.SetCheck(0, TRUE);
    EXPECT_TRUE(list.GetCheck(0));
    list.SetCheck(0, FALSE);
    EXPECT_FALSE(list.GetCheck(0));
}

TEST(ListCtrl, GeometryAndHitTesting) {
    Host host;
    CListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, host.Box(), &host, IDC_LIST);
    list.InsertColumn(0, L"桩号", LVCFMT_LEFT, 80);
    list.InsertColumn(1, L"高程", LVCFMT_LEFT, 60);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, L"x");
    RECT r{};
    // Column 1 begins where the 80 wide column 0 ends and is 60 wide, so it spans 80 to 140. The
    // rows start below a 20 high header and are 16 high, so row 1 spans 20 + 16 = 36 to 52.
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, r));
    EXPECT_EQ(r.left, 80);
    EXPECT_EQ(r.right, 140);
    EXPECT_EQ(r.top, 36);
    EXPECT_EQ(r.bottom, 52);
    struct Case {
        POINT pt;
        int item;
        int sub;
        UINT flags;
    };
    // The three rows end at 20 + 3 * 16 = 68 and the columns at 140. So y = 5 lies in the header,
    // y = 90 is below the rows, and x = 150 is beside them. A miss reports item -1 with sub-item
    // 0.
    const Case cases[] = {{{85, 40}, 1, 1, LVHT_ONITEMLABEL},
                          {{5, 21}, 0, 0, LVHT_ONITEMLABEL},
                          {{5, 5}, -1, 0, LVHT_ABOVE},
                          {{5, 90}, -1, 0, LVHT_BELOW},
                          {{150, 40}, -1, 0, LVHT_NOWHERE}};
    for (const auto& c : cases) {
        LVHITTESTINFO info{};
        // The point goes in through the structure and the sub-item and flags come back in it; the
        // row is also the return value.
        info.pt = c.pt;
        EXPECT_EQ(list.SubItemHitTest(&info), c.item) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(info.iSubItem, c.sub);
        EXPECT_EQ(info.flags, c.flags);
    }
}

TEST(ListCtrl, DriverChoosesRowsAndEditsLabels) {
    Host host;
    CListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, host.Box(), &host, IDC_LIST);
    list.InsertColumn(0, L"名称");
    for (const wchar_t* n : {L"路线一", L"路线二", L"路线三"})
        list.InsertItem(list.GetItemCount(), n);
    ui::ScriptGuard guard;
    for (const wchar_t* step : {L"select 1030 1", L"choose 1030 =路线三", L"dblclick 1030 0",
                                L"column 1030 0", L"label 1030 1 新路线"})
        EXPECT_TRUE(ui::ApplyStep(host, step)) << step;
    // A double click is logged as a click followed by the double click, which is why five steps
    // leave six entries.
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"click 1", L"click 2", L"click 0", L"dblclick 0",
                                                   L"column 0", L"label 新路线"}));
    // The list allows several selected rows, yet each click replaced the earlier selection and
    // only the last clicked row remains.
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(list.GetItemText(1, 0), L"新路线");
    host.acceptLabels = false;
    // The step itself succeeds, since the edit was carried out; the host's refusal shows only in
    // the text that stays.
    EXPECT_TRUE(ui::ApplyStep(host, L"label 1030 2 不要"));
    EXPECT_EQ(list.GetItemText(2, 0), L"路线三");
}

// Where the left button came down, by the list's own hit test.
class CellClickList : public CListCtrl {
public:
    std::vector<std::pair<int, int>> cells;
    // Records the cell before handing the message on. The base class call keeps the list's normal
    // handling of the button.
    void OnLButtonDown(UINT flags, CPoint point) override {
        LVHITTESTINFO hit{};
        hit.pt = point;
        SubItemHitTest(&hit);
        cells.emplace_back(hit.iItem, hit.iSubItem);
        CListCtrl::OnLButtonDown(flags, point);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CellClickList, CListCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST(ListCtrl, DriverClicksACellByRowAndColumn) {
    Host host;
    CellClickList list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, host.Box(), &host, IDC_LIST);
    list.InsertColumn(0, L"桩号", LVCFMT_LEFT, 80);
    list.InsertColumn(1, L"高程", LVCFMT_LEFT, 60);
    for (const wchar_t* n : {L"K0+000", L"K0+020", L"K0+040"})
        list.InsertItem(list.GetItemCount(), n);
    ui::ScriptGuard guard;
    // A cell step names the control, the row as a number or as =text, and the column. =K0+020 is
    // row 1.
    for (const wchar_t* step : {L"click 1030 2 1", L"click 1030 =K0+020 0"})
        EXPECT_TRUE(ui::ApplyStep(host, step)) << step;
    EXPECT_EQ(list.cells, (std::vector<std::pair<int, int>>{{2, 1}, {1, 0}}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    // Row 3 and column 2 lie one past the end, and the last step names no column at all.
    for (const wchar_t* step : {L"click 1030 3 0", L"click 1030 0 2", L"click 1030 0"}) {
        std::wstring error;
        EXPECT_FALSE(ui::ApplyStep(host, step, &error)) << step;
        EXPECT_EQ(error.rfind(L"no cell", 0), 0u) << step;
    }
    // A refused step must not reach the list, so the count stays at the two good clicks.
    EXPECT_EQ(list.cells.size(), 2u);
}

TEST(CheckListBox, ChecksStayWithTheirItemsAndTheUsersClickNotifies) {
    Host host;
    CCheckListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT, host.Box(), &host, IDC_LISTBOX));
    for (const wchar_t* name : {L"b", L"c"})
        box.AddString(name);
    // Only b and c are in the list, so index 1 is c. Adding a in front moves c to index 2, and its
    // check has to follow.
    box.SetCheck(1, BST_CHECKED); // "c"
    box.AddString(L"a");          // sorted in before both
    EXPECT_EQ(box.GetCheck(2), BST_CHECKED) << "the check moves with its item";
    EXPECT_EQ(box.GetCheck(0), BST_UNCHECKED);
    // An index past the end gives an error value, not the unchecked state.
    EXPECT_EQ(box.GetCheck(7), LB_ERR);
    ui::ScriptGuard guard;
    EXPECT_TRUE(ui::ApplyStep(host, L"check 1060 0"));
    EXPECT_TRUE(ui::ApplyStep(host, L"check 1060 0")) << "already checked: nothing happens";
    EXPECT_TRUE(ui::ApplyStep(host, L"uncheck 1060 2"));
    EXPECT_FALSE(ui::ApplyStep(host, L"check 1060 3"));
    // Two entries from three accepted steps, because the repeated check changed nothing. SetCheck,
    // called from code further up, added none either.
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"checked", L"checked"}));
    EXPECT_EQ(box.GetCheck(0), BST_CHECKED);
    EXPECT_EQ(box.GetCheck(2), BST_UNCHECKED);

    CListBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, host.Box(), &host, IDC_LISTBOX + 1));
    plain.AddString(L"x");
    EXPECT_FALSE(ui::ApplyStep(host, L"check 1061 0")) << "a plain list box has no check boxes";
}

TEST(TreeCtrl, RowsRectanglesAndHitTests) {
    Host host;
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_LINESATROOT, host.Box(), &host, IDC_TREE));
    // Created now but attached later, so the same rows can be measured without and with an image.
    CImageList images;
    images.Create(16, 16, ILC_COLOR32, 1, 1);
    HTREEITEM road = tree.InsertItem(L"道路");
    HTREEITEM line = tree.InsertItem(L"A1", road);
    EXPECT_EQ(tree.GetVisibleCount(), 100u / CTreeCtrl::kItemHeight);
    EXPECT_EQ(tree.GetFirstVisibleItem(), road);
    CRect rect;
    // A collapsed parent hides its children.
    EXPECT_FALSE(tree.GetItemRect(line, &rect, TRUE));
    tree.Expand(road, TVE_EXPAND);
    ASSERT_TRUE(tree.GetItemRect(line, &rect, FALSE));
    // The second row, 16 to 32, over the full width of 200 because the last argument asks for the
    // row and not for the text.
    EXPECT_EQ(rect, CRect(0, 16, 200, 32));
    ASSERT_TRUE(tree.GetItemRect(line, &rect, TRUE));
    EXPECT_EQ(rect, CRect(38, 16, 38 + 12 + 4, 32)); // two levels with lines at the root
    tree.SetImageList(&images, TVSIL_NORMAL);
    ASSERT_TRUE(tree.GetItemRect(road, &rect, TRUE));
    // One indent step of 19 and another 19 for the image put the text at 38. Its width is 24 plus
    // 4, so it ends at 66.
    EXPECT_EQ(rect, CRect(19 + 19, 0, 38 + 24 + 4, 16)); // after the image
    // In the first row x = 5 is in the indent, 20 in the image space from 19 to 38, 40 on the text
    // and 150 to its right. In the child row the text starts one step further in, at 57. A y of 40
    // falls in a third row, which does not exist.
    const struct {
        CPoint point;
        HTREEITEM item;
        UINT flags;
    } rows[] = {
        {CPoint(40, 5), road, TVHT_ONITEMLABEL},  {CPoint(20, 5), road, TVHT_ONITEMICON},
        {CPoint(5, 5), road, TVHT_ONITEMINDENT},  {CPoint(150, 5), road, TVHT_ONITEMRIGHT},
        {CPoint(60, 20), line, TVHT_ONITEMLABEL}, {CPoint(40, 40), nullptr, TVHT_NOWHERE},
    };
    for (const auto& row : rows) {
        UINT flags = 0;
        EXPECT_EQ(tree.HitTest(row.point, &flags), row.item) << row.point.x << "," << row.point.y;
        EXPECT_EQ(flags, row.flags) << row.point.x << "," << row.point.y;
    }
}

TEST(TreeCtrl, HierarchyNavigationAndSelection) {
    Host host;
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, host.Box(), &host, IDC_TREE));
    HTREEITEM road = tree.InsertItem(L"道路");
    HTREEITEM b = tree.InsertItem(L"乙线", road);
    // TVI_FIRST puts this item ahead of its sibling inserted earlier, so the children read a, b,
    // c.
    HTREEITEM a = tree.InsertItem(L"甲线", road, TVI_FIRST);
    HTREEITEM c = tree.InsertItem(L"丙线", road);
    HTREEITEM bridge = tree.InsertItem(L"桥梁");
    tree.SetItemData(a, 1);
    tree.SetItemData(c, 3);
    EXPECT_EQ(tree.GetCount(), 5u);
    EXPECT_EQ(tree.GetRootItem(), road);
    EXPECT_EQ(tree.GetNextSiblingItem(road), bridge);
    EXPECT_EQ(tree.GetChildItem(road), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetPrevSiblingItem(c), b);
    EXPECT_EQ(tree.GetParentItem(c), road);
    EXPECT_EQ(tree.GetParentItem(road), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(road));
    EXPECT_FALSE(tree.ItemHasChildren(bridge));
    EXPECT_EQ(tree.GetItemText(b), L"乙线");

    // Collapsed children are not visible until expanded.
    EXPECT_EQ(tree.GetNextVisibleItem(road), bridge);
    EXPECT_TRUE(tree.Expand(road, TVE_EXPAND));
    EXPECT_EQ(tree.GetNextVisibleItem(road), a);
    EXPECT_EQ(tree.GetItemState(road, TVIS_EXPANDED), TVIS_EXPANDED);

    EXPECT_TRUE(tree.SelectItem(c));
    EXPECT_EQ(tree.GetSelectedItem(), c);
    // Selecting from code does notify the parent here, unlike the combo box's selection calls. The
    // 3 is the data set on c.
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"tree 3"}));

    ui::ScriptGuard guard;
    EXPECT_TRUE(ui::ApplyStep(host, L"choose 1040 =甲线"));
    EXPECT_EQ(tree.GetSelectedItem(), a);

    // Deleting the parent takes its three children along, which leaves 1 of 5 items. The selected
    // item was one of them, so the selection becomes null.
    EXPECT_TRUE(tree.DeleteItem(road));
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(tree.GetRootItem(), bridge);

    HTREEITEM z = tree.InsertItem(L"z", TVI_ROOT, TVI_SORT);
    HTREEITEM m = tree.InsertItem(L"M", TVI_ROOT, TVI_SORT);
    // M is placed ahead of both z and the item left over from before, and so becomes the first
    // root.
    EXPECT_EQ(tree.GetRootItem(), m);
    EXPECT_EQ(tree.GetNextSiblingItem(m), z);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST(ComboBox, ListOperations) {
    Host host;
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, host.Box(), &host, IDC_COMBO));
    // Sorted without regard to case, the list is Alpha, alphabet, beta, gamma, at positions 0 to
    // 3.
    for (const wchar_t* s : {L"beta", L"Alpha", L"gamma", L"alphabet"})
        combo.AddString(s);
    struct Case {
        const wchar_t* what;
        int got;
        int want;
    };
    // The calls run while this table is being built, so they see the list before the changes
    // further down. A search starts after the given position and wraps: from 1 it passes 2 and 3
    // and finds Alpha at 0.
    const Case cases[] = {
        {L"sorted first", combo.FindStringExact(-1, L"Alpha"), 0},
        {L"sorted second", combo.FindStringExact(-1, L"alphabet"), 1},
        {L"exact ignores case", combo.FindStringExact(-1, L"GAMMA"), 3},
        {L"prefix", combo.FindString(-1, L"alp"), 0},
        {L"prefix after 0", combo.FindString(0, L"alp"), 1},
        {L"prefix wraps", combo.FindString(1, L"alp"), 0},
        {L"missing", combo.FindString(-1, L"delta"), CB_ERR},
        {L"count", combo.GetCount(), 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;

    // The positions all move up by one: zz, Alpha, alphabet, beta, gamma. That is why gamma is
    // found at 4 below.
    EXPECT_EQ(combo.InsertString(0, L"zz"), 0); // inserted where asked even when sorted
    EXPECT_EQ(combo.SetItemData(2, 42), 1);
    EXPECT_EQ(combo.GetItemData(2), 42u);
    EXPECT_EQ(combo.SelectString(-1, L"gam"), 4);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, L"gamma");
    combo.GetLBText(1, text);
    EXPECT_EQ(text, L"Alpha");
    EXPECT_EQ(combo.GetLBTextLen(1), 5);
    EXPECT_EQ(combo.GetLBTextLen(9), CB_ERR);
    // Returns how many entries are left. Removing zz moves the selected gamma from 4 to 3.
    EXPECT_EQ(combo.DeleteString(0), 4);
    EXPECT_EQ(combo.GetCurSel(), 3); // the selection follows its item
    // An index past the end is an error and also clears the selection, as the next line shows.
    EXPECT_EQ(combo.SetCurSel(9), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), -1);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_TRUE(host.log.empty()); // programmatic changes send no CBN_SELCHANGE
}

TEST(ListBox, SingleAndMultipleSelection) {
    Host host;
    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, host.Box(), &host, IDC_LISTBOX));
    for (const wchar_t* s : {L"一", L"二", L"三"})
        box.AddString(s);
    ui::ScriptGuard guard;
    EXPECT_TRUE(ui::ApplyStep(host, L"choose 1060 =二"));
    EXPECT_EQ(box.GetCurSel(), 1);
    CString text;
    box.GetText(1, text);
    EXPECT_EQ(text, L"二");
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"listbox"}));

    CListBox multi;
    multi.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, host.Box(), &host, IDC_LISTBOX + 1);
    for (const wchar_t* s : {L"a", L"b", L"c", L"d"})
        multi.AddString(s);
    multi.SetSel(0);
    multi.SetSel(2);
    EXPECT_EQ(multi.GetSelCount(), 2);
    int items[4] = {};
    // The array receives the selected positions in rising order, at most as many as its given
    // size: 0 and then 2.
    EXPECT_EQ(multi.GetSelItems(4, items), 2);
    EXPECT_EQ(items[1], 2);
    // The index -1 applies the change to every line.
    multi.SetSel(-1, FALSE);
    EXPECT_EQ(multi.GetSelCount(), 0);
}

// An owner-drawn list measured once: its parent's WM_MEASUREITEM reaches the
// control's MeasureItem when the platform first needs the line height, and
// a drawn line lies in its row with its item data.
class MeasuredList : public CListBox {
public:
    // How often the height was asked for. The test needs exactly one request for several reads.
    int measured = 0;
    RECT drawn{};
    ULONG_PTR drawnData = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        ++measured;
        EXPECT_EQ(mis->CtlType, ODT_LISTBOX);
        EXPECT_EQ(mis->CtlID, static_cast<UINT>(GetDlgCtrlID()));
        // Unlike the 16 of a plain list, so the result shows whose height was used.
        mis->itemHeight = 13;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        drawn = dis->rcItem;
        drawnData = dis->itemData;
    }
};

TEST(ListBox, AnOwnerDrawnListAsksForItsLineHeightOnceAndKeepsItsExtent) {
    Host host;
    MeasuredList box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, host.Box(), &host, IDC_LISTBOX));
    EXPECT_EQ(box.GetItemHeight(0), 16) << "a plain list keeps the platform's height";
    EXPECT_EQ(box.measured, 0);

    MeasuredList owner;
    ASSERT_TRUE(owner.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, host.Box(), &host, IDC_LISTBOX + 1));
    // The owner-draw style is added only after creation, so the height cannot have been measured
    // while the window was created; it is asked for at the first read.
    owner.ModifyStyle(0, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    for (const wchar_t* s : {L"一", L"二", L"三"})
        owner.AddString(s);
    owner.SetItemData(2, 7);
    EXPECT_EQ(owner.GetItemHeight(0), 13);
    EXPECT_EQ(owner.GetItemHeight(1), 13);
    EXPECT_EQ(owner.measured, 1);
    ui::DrawOwnerDrawn(owner.m_hWnd, 2);
    EXPECT_EQ(owner.drawn.top, 26);
    EXPECT_EQ(owner.drawn.bottom, 39);
    EXPECT_EQ(owner.drawnData, 7u);
    // A height set explicitly replaces the measured one.
    EXPECT_EQ(owner.SetItemHeight(0, 20), 0);
    EXPECT_EQ(owner.GetItemHeight(0), 20);

    EXPECT_EQ(owner.GetHorizontalExtent(), 0);
    owner.SetHorizontalExtent(350);
    EXPECT_EQ(owner.GetHorizontalExtent(), 350);
    // The extent is only stored; it does not switch the scroll bar on. ShowScrollBar does that, by
    // changing the window style.
    EXPECT_EQ(owner.GetStyle() & WS_HSCROLL, 0u);
    owner.ShowScrollBar(SB_HORZ);
    EXPECT_NE(owner.GetStyle() & WS_HSCROLL, 0u);
    owner.ShowScrollBar(SB_BOTH, FALSE);
    EXPECT_EQ(owner.GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
}

TEST(MessageMap, DispatchesCommandsRangesMessagesAndTimers) {
    Host host;
    CButton buttons[3];
    // The ids are 2000, 2004 and 2008, all inside the range from 2000 to 2009 that one handler
    // serves.
    for (int i = 0; i < 3; ++i)
        buttons[i].Create(L"b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, host.Box(), &host,
                          static_cast<UINT>(2000 + i * 4));
    buttons[2].Click();               // id 2008
    buttons[0].SendMessage(BM_CLICK); // id 2000
    EXPECT_EQ(host.ranged, (std::vector<UINT>{2008, 2000}));
    // 32775 lies within the range 32771 to 32779, while 32780 is one past its end.
    host.SendMessage(WM_COMMAND, 32775, 0); // a menu command
    host.SendMessage(WM_COMMAND, 32780, 0); // outside the range: nobody handles it
    EXPECT_EQ(host.commands, (std::vector<UINT>{32775}));
    EXPECT_EQ(host.SendMessage(WM_USER + 5, 7, 21), 42);
    EXPECT_EQ(host.lastUserWParam, 7);
    // Posting only queues the message, so the handler has not run until the messages are pumped.
    host.PostMessage(WM_USER + 5, 8, 1);
    ui::PumpMessages();
    EXPECT_EQ(host.lastUserWParam, 8);

    host.SetTimer(5, 100);
    // A period of 100 falls due twice in 250, at 100 and 200. After KillTimer another 500 must add
    // nothing.
    platform::AdvanceClock(250);
    ui::PumpMessages();
    host.KillTimer(5);
    platform::AdvanceClock(500);
    ui::PumpMessages();
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"timer 5", L"timer 5"}));
}

// A derived map comes first; what it does not handle goes to the base's map.
class Base : public CWnd {
public:
    std::vector<std::wstring> calls;
    void OnA() { calls.push_back(L"base A"); }
    void OnB() { calls.push_back(L"base B"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Base, CWnd)
ON_COMMAND(1, &Base::OnA)
ON_COMMAND(2, &Base::OnB)
END_MESSAGE_MAP()

class Derived : public Base {
public:
    void OnA2() { calls.push_back(L"derived A"); }
    DECLARE_MESSAGE_MAP()
};
// The second name is the map searched when no entry here fits. With CWnd in its place, command 2
// would never reach Base::OnB.
BEGIN_MESSAGE_MAP(Derived, Base)
ON_COMMAND(1, &Derived::OnA2)
END_MESSAGE_MAP()

TEST(MessageMap, DerivedEntriesComeFirst) {
    Derived w;
    ASSERT_TRUE(w.CreateEx(0, L"Derived", L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    // Command 1 has an entry in both maps and must run only the derived handler, which is why
    // "base A" is missing from the calls.
    w.SendMessage(WM_COMMAND, 1, 0);
    w.SendMessage(WM_COMMAND, 2, 0);
    EXPECT_EQ(w.calls, (std::vector<std::wstring>{L"derived A", L"base B"}));
    w.DestroyWindow();
    // Destroying the window also detaches the handle from the object.
    EXPECT_EQ(w.m_hWnd, nullptr);
}

TEST(Controls, CheckBoxesRadioGroupsAndTabs) {
    Host host;
    CButton check, r1, r2, r3;
    check.Create(L"加宽", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, host.Box(), &host, 3001);
    // WS_GROUP marks the start of the radio group, so a click on any of the three clears the
    // others.
    r1.Create(L"左", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, host.Box(), &host, 3002);
    r2.Create(L"中", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, host.Box(), &host, 3003);
    r3.Create(L"右", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, host.Box(), &host, 3004);
    check.Click();
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.Click();
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    r1.Click();
    r3.Click();
    EXPECT_EQ(r1.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(r3.GetCheck(), BST_CHECKED);
    EXPECT_EQ(host.GetCheckedRadioButton(3002, 3004), 3004);
    host.CheckRadioButton(3002, 3004, 3003);
    EXPECT_EQ(host.GetCheckedRadioButton(3002, 3004), 3003);
    check.EnableWindow(FALSE);
    check.Click(); // a disabled button does not react
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);

    CTabCtrl tabs;
    tabs.Create(WS_CHILD | WS_VISIBLE, host.Box(), &host, IDC_TABS);
    tabs.InsertItem(0, L"平面");
    tabs.InsertItem(1, L"纵断面");
    tabs.InsertItem(2, L"横断面");
    // The first tab is selected without any call to select it.
    EXPECT_EQ(tabs.GetCurSel(), 0);
    ui::ScriptGuard guard;
    EXPECT_TRUE(ui::ApplyStep(host, L"choose 1070 =横断面"));
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(host.log, (std::vector<std::wstring>{L"tab"}));
    // A fixed item size places the items side by side.
    EXPECT_EQ(tabs.SetItemSize(CSize(8, 20)), CSize(0, 0));
    // The return value is the size before the call, so the same call made again now gives 8 by 20.
    EXPECT_EQ(tabs.SetItemSize(CSize(8, 20)), CSize(8, 20));
    CRect item;
    ASSERT_TRUE(tabs.GetItemRect(2, &item));
    // Tab 2 begins after two tabs of width 8, at 16, and ends at 24.
    EXPECT_EQ(item, CRect(16, 0, 24, 20));
    EXPECT_FALSE(tabs.GetItemRect(3, &item));
}

TEST(Controls, EditSelectionLimitAndLines) {
    Host host;
    CEdit edit;
    edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, host.Box(), &host, 3100);
    edit.SetWindowText(L"第一行\r\nline two\r\n");
    // The line break at the very end opens a third, empty line.
    EXPECT_EQ(edit.GetLineCount(), 3);
    wchar_t buf[32];
    int n = edit.GetLine(1, buf, 32);
    // GetLine returns a length and does not end the buffer with a null character, so the string
    // must be built with that length.
    EXPECT_EQ(std::wstring(buf, static_cast<std::size_t>(n)), L"line two");
    // Selects the three characters of the first line, not its line break, so the break survives
    // the replacement.
    edit.SetSel(0, 3);
    edit.ReplaceSel(L"首");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"首\r\nline two\r\n");
    EXPECT_TRUE(edit.GetModify());
    // From 0 to -1 means the whole text; GetSel then reports the real end.
    edit.SetSel(0, -1);
    int s = 0, e = 0;
    edit.GetSel(s, e);
    EXPECT_EQ(e, text.GetLength());
    edit.SetLimitText(4);
    EXPECT_EQ(edit.GetLimitText(), 4u);
    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);

    // Typing respects the limit and the read-only state.
    CEdit single;
    single.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, host.Box(), &host, 3101);
    single.SetLimitText(3);
    ui::ScriptGuard guard;
    // ES_NUMBER drops the letter before the limit is counted: 1a2345 becomes 12345 and is then cut
    // to 123. Cutting first would leave only 12.
    EXPECT_TRUE(ui::ApplyStep(host, L"set 3101 1a2345"));
    single.GetWindowText(text);
    EXPECT_EQ(text, L"123");
    // Refused because the first edit was made read-only above.
    EXPECT_FALSE(ui::ApplyStep(host, L"set 3100 x"));
}

TEST(Controls, RangesOfSpinSliderAndProgress) {
    Host host;
    CEdit buddy;
    buddy.Create(WS_CHILD | WS_VISIBLE, host.Box(), &host, 3200);
    CSpinButtonCtrl spin;
    spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, host.Box(), &host, 3201);
    int lo = 0, hi = 0;
    spin.GetRange(lo, hi);
    EXPECT_EQ(lo, 100); // the platform's default range
    EXPECT_EQ(hi, 0);
    // The buddy has to be known before SetPos, because with UDS_SETBUDDYINT the position is
    // written into its text.
    spin.SetBuddy(&buddy);
    spin.SetRange(0, 20);
    // Held at the upper end of the range, so both the position and the buddy show 20.
    spin.SetPos(25);
    EXPECT_EQ(spin.GetPos(), 20);
    CString text;
    buddy.GetWindowText(text);
    EXPECT_EQ(text, L"20");
    buddy.SetWindowText(L"7");
    EXPECT_EQ(spin.GetPos(), 7); // the buddy's text is the position

    CProgressCtrl progress;
    progress.Create(WS_CHILD | WS_VISIBLE, host.Box(), &host, 3202);
    progress.SetRange(0, 50);
    progress.SetStep(20);
    struct Step {
        int returned;
        int now;
    };
    std::vector<Step> steps;
    // The positions run 20, 40 and then 60, which is 10 past the end of 50, so the bar continues
    // at 10. StepIt returns the position before the step.
    for (int i = 0; i < 3; ++i) {
        int old = progress.StepIt();
        steps.push_back({old, progress.GetPos()});
    }
    EXPECT_EQ(steps[0].returned, 0);
    EXPECT_EQ(steps[1].now, 40);
    EXPECT_EQ(steps[2].now, 10); // past the end it starts again
    // SetPos holds at the end instead of starting again: 80 becomes 50. It and OffsetPos return
    // the position before the change, and 50 - 60 is held at 0.
    EXPECT_EQ(progress.SetPos(80), 10);
    EXPECT_EQ(progress.GetPos(), 50);
    EXPECT_EQ(progress.OffsetPos(-60), 50);
    EXPECT_EQ(progress.GetPos(), 0);

    CSliderCtrl slider;
    slider.Create(WS_CHILD | WS_VISIBLE, host.Box(), &host, 3203);
    slider.SetRange(-10, 10);
    ui::ScriptGuard guard;
    EXPECT_TRUE(ui::ApplyStep(host, L"set 3203 4"));
    EXPECT_EQ(slider.GetPos(), 4);
    // A value from a script step is held to the slider's range as well, so 40 ends at 10.
    EXPECT_TRUE(ui::ApplyStep(host, L"set 3203 40"));
    EXPECT_EQ(slider.GetPos(), 10);
}

TEST(Controls, ToolTipsKeepTheirToolsAndDelays) {
    Host host;
    CButton button;
    button.Create(L"b", WS_CHILD | WS_VISIBLE, host.Box(), &host, 3300);
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&host));
    tips.AddTool(&button, L"计算");
    tips.SetDelayTime(TTDT_INITIAL, 100);
    tips.SetDelayTime(TTDT_AUTOPOP, 500);
    // A hand-made mouse message for the button, enough for the control to count one relayed event.
    MSG msg{button.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {}};
    tips.RelayEvent(&msg);
    EXPECT_EQ(tips.GetToolCount(), 1);
    EXPECT_EQ(tips.GetDelayTime(TTDT_INITIAL), 100);
    EXPECT_EQ(tips.GetDelayTime(TTDT_AUTOPOP), 500);
    EXPECT_EQ(tips.RelayedCount(), 1);
    CString text;
    tips.GetText(text, &button);
    EXPECT_EQ(text, L"计算");
}

TEST(Window, TemporaryWrappersMatchTheWindowClass) {
    Host host;
    // The window is created directly through the platform, so no CWnd object exists for it until
    // FromHandle makes one from its class name.
    HWND combo = platform::CreateWindowHandle(L"ComboBox", L"", host.m_hWnd, nullptr, WS_CHILD, 4000);
    CWnd* w = CWnd::FromHandle(combo);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsKindOf(RUNTIME_CLASS(CComboBox)));
    EXPECT_EQ(CWnd::FromHandle(combo), w); // the same object while the window lives
    // A foreign window subclassed by a CWnd keeps its own procedure behind DefWindowProc.
    CEdit edit;
    HWND raw = platform::CreateWindowHandle(L"Edit", L"", host.m_hWnd, nullptr, WS_CHILD | WS_VISIBLE, 4001);
    ASSERT_TRUE(edit.SubclassDlgItem(4001, &host));
    edit.SetWindowText(L"abc");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"abc");
    // Returns the handle and lets go of the window without destroying it, so the edit object no
    // longer owns it.
    EXPECT_EQ(edit.UnsubclassWindow(), raw);
}

} // namespace

namespace {

// Every handler of the usual names is reached through its map entry.
class Handlers : public CWnd {
public:
    std::vector<std::wstring> log;
    void OnKeyDown(UINT ch, UINT, UINT) override { log.push_back(L"key " + std::to_wstring(ch)); }
    void OnLButtonDown(UINT, CPoint p) override {
        log.push_back(L"down " + std::to_wstring(p.x) + L"," + std::to_wstring(p.y));
    }
    void OnSize(UINT, int cx, int cy) override {
        log.push_back(L"size " + std::to_wstring(cx) + L"x" + std::to_wstring(cy));
    }
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override {
        // The bar pointer tells a slider or scroll bar control from the window's own scroll bar,
        // for which it is null.
        log.push_back(L"hscroll " + std::to_wstring(code) + L" " + std::to_wstring(pos) +
                      (bar ? L" bar" : L""));
    }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT kind) override {
        log.push_back(L"ctlcolor " + std::to_wstring(kind));
        return nullptr;
    }
    void OnClose() override {
        log.push_back(L"close");
        // Without this call WM_CLOSE would only be logged and the window would stay open.
        CWnd::OnClose(); // the default destroys the window
    }
    void OnDestroy() override { log.push_back(L"destroy"); }
    // Comes after OnDestroy, as the last call for the window. The object lives on the test's
    // stack, so this must not delete it.
    void PostNcDestroy() override { log.push_back(L"gone"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Handlers, CWnd)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_CTLCOLOR()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST(MessageMap, HandlersOfTheUsualNames) {
    Handlers w;
    ASSERT_TRUE(w.CreateEx(0, L"Handlers", L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, nullptr, 0));
    CSliderCtrl slider;
    slider.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 10}, &w, 5);
    w.SendMessage(WM_KEYDOWN, VK_F2, 0);
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 9));
    // The position stays the same and only the size changes, which gives a single size entry.
    w.MoveWindow(0, 0, 80, 60);
    ui::ScriptGuard guard;
    // One step on the slider sends two scroll messages: code 4 (SB_THUMBPOSITION) with position
    // 30, then code 8 (SB_ENDSCROLL) with position 0. A handler that needs the value after the
    // second must ask the slider for it.
    EXPECT_TRUE(ui::ApplyStep(w, L"set 5 30"));
    w.SendMessage(WM_CTLCOLORSTATIC, 0, 0);
    w.SendMessage(WM_CLOSE);
    EXPECT_EQ(w.m_hWnd, nullptr);
    // 113 is VK_F2 and 6 is CTLCOLOR_STATIC. The order of the last three entries, close, destroy
    // and gone, is that of the window's end.
    EXPECT_EQ(w.log,
              (std::vector<std::wstring>{L"key 113", L"down 7,9", L"size 80x60", L"hscroll 4 30 bar",
                                         L"hscroll 8 0 bar", L"ctlcolor 6", L"close", L"destroy", L"gone"}));
}

// A window that logs where it is moved to.
class MovedWindow : public CWnd {
public:
    std::vector<std::wstring> log;
    void OnMove(int x, int y) override { log.push_back(std::to_wstring(x) + L"," + std::to_wstring(y)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MovedWindow, CWnd)
ON_WM_MOVE()
END_MESSAGE_MAP()

TEST(MessageMap, AWindowIsToldWhereItMovedButNotWhenItOnlyChangesSize) {
    MovedWindow w;
    ASSERT_TRUE(w.CreateEx(0, L"MovedWindow", L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, nullptr, 0));
    w.MoveWindow(0, 0, 80, 60);
    // SWP_NOSIZE makes the two zeros for the size meaningless, so the window moves and stays 80 by
    // 60.
    w.SetWindowPos(nullptr, 12, 14, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    w.MoveWindow(12, 14, 90, 70);
    w.MoveWindow(20, 30, 90, 70);
    // Two entries from four calls: the first and third repeat the position the window already has
    // and change only its size.
    EXPECT_EQ(w.log, (std::vector<std::wstring>{L"12,14", L"20,30"}));
    w.DestroyWindow();
}

} // namespace

namespace {

// A list view that sorts itself on header clicks, and a parent that colours rows.
class SortingList : public CListCtrl {
public:
    std::vector<int> headerClicks;
    void OnHeaderClick(NMHDR* hdr, LRESULT*) {
        headerClicks.push_back(reinterpret_cast<NMHEADER*>(hdr)->iItem);
    }
    DECLARE_MESSAGE_MAP()
};
// The header is a child of the list itself and has the id 0, so its clicks arrive in the list's
// own map under that id and not in the parent's.
BEGIN_MESSAGE_MAP(SortingList, CListCtrl)
ON_NOTIFY(HDN_ITEMCLICK, 0, &SortingList::OnHeaderClick)
END_MESSAGE_MAP()

class Colouring : public CWnd {
public:
    // Drawing is asked about in stages. Unless the first stage is answered with
    // CDRF_NOTIFYITEMDRAW, the stage for each item does not arrive and no row can be coloured.
    void OnCustomDraw(NMHDR* hdr, LRESULT* result) {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
            *result = CDRF_NOTIFYITEMDRAW;
        } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            if (cd->nmcd.lItemlParam < 0) cd->clrText = RGB(255, 0, 0); // negative values in red
            *result = CDRF_DODEFAULT;
        }
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Colouring, CWnd)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_LIST, &Colouring::OnCustomDraw)
END_MESSAGE_MAP()

TEST(ListCtrl, HeaderClicksAndCustomDraw) {
    Colouring parent;
    ASSERT_TRUE(
        parent.CreateEx(0, L"Colouring", L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
    SortingList list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 200, 100}, &parent, IDC_LIST);
    list.InsertColumn(0, L"高差");
    const int values[] = {3, -2, 5, -7};
    for (int i = 0; i < 4; ++i) {
        list.InsertItem(i, std::to_wstring(values[i]).c_str());
        // The cast through LPARAM keeps the sign, so -2 is still below zero when the drawing
        // handler reads it back.
        list.SetItemData(i, static_cast<DWORD_PTR>(static_cast<LPARAM>(values[i])));
    }
    ui::ScriptGuard guard;
    // One column step must reach the list's own header handler, although the parent is the window
    // given to the driver.
    EXPECT_TRUE(ui::ApplyStep(parent, L"column 1030 0"));
    EXPECT_EQ(list.headerClicks, (std::vector<int>{0}));
    auto cells = ui::CustomDrawListView(list.m_hWnd);
    // Of the four rows only 1 and 3, with the values -2 and -7, were given a colour. They are
    // reported with sub-item -1, since the colour was set at the item stage and not for a single
    // cell.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].item, 1);
    EXPECT_EQ(cells[0].subItem, -1);
    EXPECT_EQ(cells[0].text, RGB(255, 0, 0));
    EXPECT_EQ(cells[1].item, 3);
    parent.DestroyWindow();
}

} // namespace
