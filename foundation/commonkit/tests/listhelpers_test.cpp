#include "kit_test.h"

#include "commonkit/listhelpers.h"

#include "base/winconst.h"
#include "ui/controls.h"

#include <vector>

namespace {

using kittest::KitTest;

constexpr int kListId = 101, kComboId = 102, kReportId = 103;

// A parent window with a list box, a combo box and a report list, recording
// the command messages it gets.
class Host : public CWnd {
public:
    Host() {
        CreateEx(0, L"ListHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0);
        list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, RECT{0, 0, 100, 100}, this, kListId);
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{0, 0, 100, 100}, this, kComboId);
        report.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 200, 100}, this, kReportId);
        for (const wchar_t* t : {L"xyz", L"Abc", L"abd"}) {
            int i = list.AddString(t);
            list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
            combo.AddString(t);
        }
        for (int c = 0; c < 3; ++c)
            report.InsertColumn(c, L"列", LVCFMT_LEFT, 50);
        for (int r = 0; r < 3; ++r) {
            report.InsertItem(r, (L"r" + std::to_wstring(r)).c_str());
            for (int c = 1; c < 3; ++c)
                report.SetItemText(r, c, (L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)).c_str());
            report.SetItemData(r, static_cast<DWORD_PTR>(200 + r));
        }
    }
    ~Host() override { DestroyWindow(); }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back({LOWORD(wParam), HIWORD(wParam), lParam});
        return TRUE;
    }
    std::vector<CString> Texts() {
        std::vector<CString> v;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString t;
            list.GetText(i, t);
            v.push_back(t);
        }
        return v;
    }
    struct Command {
        int id, code;
        LPARAM window;
    };
    std::vector<Command> commands;
    CListBox list;
    CComboBox combo;
    CListCtrl report;
};

class ListHelpersTest : public KitTest {};

TEST_F(ListHelpersTest, SelectByIndexAndTextWithTheNotice) {
    Host host;
    EXPECT_TRUE(KV::ListBoxSelItem(&host, kListId, 2));
    EXPECT_EQ(host.list.GetCurSel(), 2);
    ASSERT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(host.commands[0].id, kListId);
    EXPECT_EQ(host.commands[0].code, 1);
    EXPECT_EQ(host.commands[0].window, reinterpret_cast<LPARAM>(host.GetSafeHwnd()));

    EXPECT_TRUE(KV::ListBoxSelItem(&host, kListId, L"ab"));
    EXPECT_EQ(host.list.GetCurSel(), 1); // Abc: the first item beginning with ab
    EXPECT_TRUE(KV::ListBoxSelItem(&host.list, -1));
    EXPECT_EQ(host.list.GetCurSel(), -1);
    EXPECT_TRUE(KV::ListBoxSelItem(&host.list, L"XY"));
    EXPECT_EQ(host.list.GetCurSel(), 0);
    EXPECT_EQ(host.commands.size(), 4u);

    // Refusals change nothing and send nothing.
    EXPECT_FALSE(KV::ListBoxSelItem(&host, kListId, 3));
    EXPECT_FALSE(KV::ListBoxSelItem(&host, kListId, L"zz"));
    EXPECT_FALSE(KV::ListBoxSelItem(&host, 999, 0));
    EXPECT_FALSE(KV::ListBoxSelItem(static_cast<CWnd*>(nullptr), kListId, 0));
    EXPECT_FALSE(KV::ListBoxSelItem(static_cast<CListBox*>(nullptr), 0));
    EXPECT_EQ(host.list.GetCurSel(), 0);
    EXPECT_EQ(host.commands.size(), 4u);

    EXPECT_TRUE(KV::ComboBoxSelItem(&host, kComboId, L"abd"));
    EXPECT_EQ(host.combo.GetCurSel(), 2);
    EXPECT_EQ(host.commands.back().id, kComboId);
    EXPECT_FALSE(KV::ComboBoxSelItem(&host, kComboId, 3)); // index equal to the count
    EXPECT_EQ(host.combo.GetCurSel(), 2);
    EXPECT_TRUE(KV::ComboBoxSelItem(&host, kComboId, 0));
    EXPECT_EQ(host.combo.GetCurSel(), 0);
}

TEST_F(ListHelpersTest, ListBoxMovesCarryTextAndData) {
    Host host;
    EXPECT_FALSE(KV::ListBoxUpItem(&host.list)); // nothing selected
    host.list.SetCurSel(0);
    EXPECT_FALSE(KV::ListBoxUpItem(&host.list)); // at the top: the notice all the same
    EXPECT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(host.Texts(), (std::vector<CString>{L"xyz", L"Abc", L"abd"}));

    EXPECT_TRUE(KV::ListBoxDownItem(&host.list));
    EXPECT_EQ(host.Texts(), (std::vector<CString>{L"Abc", L"xyz", L"abd"}));
    EXPECT_EQ(host.list.GetCurSel(), 1);
    EXPECT_EQ(host.list.GetItemData(1), 100u);
    EXPECT_EQ(host.list.GetItemData(0), 101u);
    EXPECT_TRUE(KV::ListBoxDownItem(&host.list));
    EXPECT_FALSE(KV::ListBoxDownItem(&host.list));
    EXPECT_EQ(host.list.GetCurSel(), 2);
    EXPECT_TRUE(KV::ListBoxUpItem(&host.list));
    EXPECT_EQ(host.Texts(), (std::vector<CString>{L"Abc", L"xyz", L"abd"}));
}

TEST_F(ListHelpersTest, ListBoxDelete) {
    Host host;
    EXPECT_FALSE(KV::ListBoxDelItem(&host.list));
    host.list.SetCurSel(2);
    EXPECT_TRUE(KV::ListBoxDelItem(&host.list));
    EXPECT_EQ(host.list.GetCount(), 2);
    EXPECT_EQ(host.list.GetCurSel(), 1);
    host.list.SetCurSel(0);
    EXPECT_TRUE(KV::ListBoxDelItem(&host.list));
    EXPECT_EQ(host.Texts(), (std::vector<CString>{L"Abc"}));
    EXPECT_EQ(host.list.GetCurSel(), 0);
    std::size_t notices = host.commands.size();
    EXPECT_TRUE(KV::ListBoxDelItem(&host.list));
    EXPECT_EQ(host.list.GetCount(), 0);
    EXPECT_EQ(host.commands.size(), notices); // empty now: no notice
}

TEST_F(ListHelpersTest, ListCtrlMovesSwapAllColumnsAndData) {
    Host host;
    CListCtrl& r = host.report;
    EXPECT_FALSE(KV::ListCtrlDownItem(&r));
    r.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(KV::ListCtrlDownItem(&r));
    EXPECT_EQ(r.GetItemText(2, 0), L"r1");
    EXPECT_EQ(r.GetItemText(2, 2), L"r1c2");
    EXPECT_EQ(r.GetItemText(1, 1), L"r2c1");
    EXPECT_EQ(r.GetItemData(2), 201u);
    EXPECT_EQ(r.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(r.GetItemState(1, LVIS_SELECTED), 0u);

    EXPECT_FALSE(KV::ListCtrlDownItem(&r)); // at the bottom
    EXPECT_EQ(r.GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    EXPECT_TRUE(KV::ListCtrlUpItem(&r));
    EXPECT_EQ(r.GetItemText(1, 0), L"r1");
    EXPECT_TRUE(KV::ListCtrlUpItem(&r));
    EXPECT_FALSE(KV::ListCtrlUpItem(&r)); // at the top
    EXPECT_EQ(r.GetItemText(0, 0), L"r1");
    EXPECT_TRUE(host.commands.empty()); // list controls send no notice

    EXPECT_TRUE(KV::ListCtrlDelItem(&r));
    EXPECT_EQ(r.GetItemCount(), 2);
    EXPECT_EQ(r.GetItemText(0, 0), L"r0");
    EXPECT_EQ(r.GetItemState(0, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    r.SetItemState(0, 0, LVIS_SELECTED);
    r.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(KV::ListCtrlDelItem(&r));
    EXPECT_EQ(r.GetItemCount(), 1);
    EXPECT_EQ(r.GetItemState(0, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
}

} // namespace
