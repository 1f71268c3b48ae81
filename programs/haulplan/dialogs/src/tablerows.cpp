/*
 * Holds the helpers through which the table dialogs set up their lists, convert cells to and from
 * numbers, and validate stake ranges. The cell texts are the only data here: Fixed3 writes them,
 * CellNumber reads them, and ValidateStakeRanges works on what CellNumber returns.
 */
#include "tablerows.h"
#include "ui/dialog.h"

#include "base/resources.h"
#include "roadstore/roadtol.h"
#include "ui/menu.h"
#include "win/msgbox.h"

#include <cwchar>

namespace {

// The outer menu has a single popup entry; ShowTableMenu loads the menu and shows that entry's
// submenu, which carries the two commands.
const platform::ResourceRegistration kTableMenuResources({
    .menus = {{haulplan::kTableMenu,
               {{L"操作",
                 0,
                 MF_POPUP,
                 {{L"添加", haulplan::kAddRowCommand}, {L"删除", haulplan::kDeleteRowCommand}}}}}},
});

// A click on a cell asks the dialog for an editor, on any row.
constexpr DWORD kTableEditStyle = 5;

} // namespace

namespace haulplan {

// Valid only for notifications that carry an NMLVDISPINFO, whose first member is the NMHDR. The
// text is not copied, so use it within the handler.
EditedCell CellOf(const NMHDR* header) {
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    return {info->item.iItem, info->item.iSubItem, info->item.pszText != nullptr ? info->item.pszText : L""};
}

void SetUpTableList(CKVListCtrl& list) {
    list.SetKVListCtrlStyle(kTableEditStyle | kKVListOddRowShading);
    // Adds to the styles already set instead of replacing them.
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.EnableSort(0);
}

double CellNumber(const CListCtrl& list, int row, int column) {
    double value = 0; // a cell the list's editor checked (no number: 0)
    ui::ReadTypedNumber(list.GetItemText(row, column), value);
    return value;
}

CString Fixed3(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

void Tell(CWnd& owner, const CString& text, UINT icon) {
    ::MessageBox(owner.GetSafeHwnd(), text.GetString(), L"Tarvel提示", MB_OK | icon);
}

void ShowTableMenu(CWnd& owner) {
    CMenu menu;
    if (!menu.LoadMenu(kTableMenu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    POINT at{};
    ::GetCursorPos(&at);
    // Without TPM_RETURNCMD the choice reaches the owner as WM_COMMAND, so the owner's message map
    // must handle both row commands.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, &owner);
}

bool ValidateStakeRanges(CWnd& owner, const CListCtrl& list) {
    const double same = road::kSameStake;
    const int rows = list.GetItemCount();
    CString text;
    for (int i = 0; i < rows; ++i) {
        const double start = CellNumber(list, i, 0);
        const double end = CellNumber(list, i, 1);
        if (end - same < start) {
            text.Format(L"第%d行数据错误:结束桩号应大于开始桩号!", i + 1);
            Tell(owner, text, MB_ICONINFORMATION);
            return false;
        }
        if (i == rows - 1) return true;
        const double nextStart = CellNumber(list, i + 1, 0);
        const double nextEnd = CellNumber(list, i + 1, 1);
        // Checked before the overlap tests, which presume two proper ranges; the message thus
        // names the faulty row itself.
        if (nextStart > nextEnd - same) {
            text.Format(L"第%d行数据错误:结束桩号应大于开始桩号!", i + 2);
            Tell(owner, text, MB_ICONINFORMATION);
            return false;
        }
        // After 100 to 200, a next row of 150 to 250 starts inside, 50 to 150 ends inside and 50
        // to 250 covers it. A next row of 200 to 300 merely touches and meets none of the three.
        const bool startsInside = nextStart > start - same && nextStart < end - same;
        const bool endsInside = nextEnd > start + same && nextEnd < end + same;
        const bool covers = nextStart < start + same && nextEnd > end - same;
        if (startsInside || endsInside || covers) {
            text.Format(L"第%d行数据与第%d行数据桩号范围有重叠!", i + 1, i + 2);
            Tell(owner, text, MB_ICONINFORMATION);
            return false;
        }
    }
    // Reached only for an empty list, which passes.
    return true;
}

} // namespace haulplan
