// The roadbed protection settings: the ranges of each side in one list, the
// checks of OK, the table drawn once the dialog has closed.
#include "sectionwork/slopetables/ljfhdlg.h"
#include "sectionwork/slopetables/slopeunits.h"

#include "materiallist.h"

#include "roadcore/frame/numlists.h"
#include "roadstore/dltools.h"
#include "roadstore/superedit.h"
#include "roadstore/roadtol.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>

namespace {

using LjfhDlg = CFendoLjfhDlg;

// Column order of the list. The start height is the item's own label, the text given to
// InsertItem, and the column the rows are sorted by; the other two are subitems set with
// SetItemText.
constexpr int kLjfhStartColumn = 0;
constexpr int kLjfhEndColumn = 1;
constexpr int kLjfhTypeColumn = 2;
constexpr int kLjfhListDecimals = 3;

// The OK button has an id of its own instead of IDOK. Its click reaches OnOk through the message
// map, and OnOk has to close the dialog itself.
platform::ResourceTable LjfhTemplate() {
    platform::DialogTemplate d{.id = LjfhDlg::IDD,
                               .caption = L"路基防护设置",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 250, 250},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kCheck;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kRadio;
    CSlopeEwkDlg::AddEarthworkControls(d, LjfhDlg::IDC_LJFH_FILE, LjfhDlg::IDC_LJFH_BROWSE, LjfhDlg::IDC_LJFH_RANGE,
                                       LjfhDlg::IDC_LJFH_START, LjfhDlg::IDC_LJFH_END);
    d.controls.push_back({LjfhDlg::IDC_LJFH_SYMMETRIC, L"Button", L"左右对称", kCheck,
                          {7, 64, 50, 10}});
    d.controls.push_back({LjfhDlg::IDC_LJFH_LEFT, L"Button", L"左侧",
                          kRadio | WS_GROUP, {70, 64, 35, 10}});
    d.controls.push_back({LjfhDlg::IDC_LJFH_RIGHT, L"Button", L"右侧", kRadio,
                          {110, 64, 35, 10}});
    // Empty until MaxSlopeHeights writes both sides' greatest heights into it.
    d.controls.push_back({LjfhDlg::IDC_LJFH_HEIGHTS, L"Static", L"", kChild, {7, 80, 236, 8}});
    d.controls.push_back({LjfhDlg::IDC_LJFH_LIST, L"SysListView32", L"",
                          kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, {7, 92, 236, 110}});
    d.controls.push_back({LjfhDlg::IDC_LJFH_ADD, L"Button", L"添加", kButton, {7, 206, 50, 14}});
    d.controls.push_back({LjfhDlg::IDC_LJFH_DELETE, L"Button", L"删除", kButton, {62, 206, 50, 14}});
    d.controls.push_back(
        {LjfhDlg::IDC_LJFH_OK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {65, 228, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {135, 228, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kLjfhResources(LjfhTemplate());

// StoreListRanges reads the heights back from the list text, so a range that has been through the
// list has the precision of this text, three decimals, not that of the computed height.
CString LjfhListNumber(double value) {
    return DL::ConvertDoubleToString(value, kLjfhListDecimals);
}

} // namespace

IMPLEMENT_DYNAMIC(CFendoLjfhDlg, CSlopeEwkDlg)

BEGIN_MESSAGE_MAP(CFendoLjfhDlg, CSlopeEwkDlg)
ON_BN_CLICKED(CFendoLjfhDlg::IDC_LJFH_OK, &CFendoLjfhDlg::OnOk)
ON_BN_CLICKED(CFendoLjfhDlg::IDC_LJFH_BROWSE, &CFendoLjfhDlg::OnBrowse)
ON_BN_CLICKED(CFendoLjfhDlg::IDC_LJFH_LEFT, &CFendoLjfhDlg::OnLeftSide)
ON_BN_CLICKED(CFendoLjfhDlg::IDC_LJFH_RIGHT, &CFendoLjfhDlg::OnRightSide)
ON_BN_CLICKED(CFendoLjfhDlg::IDC_LJFH_SYMMETRIC, &CFendoLjfhDlg::OnSymmetric)
ON_BN_CLICKED(CFendoLjfhDlg::IDC_LJFH_ADD, &CFendoLjfhDlg::OnAddRow)
ON_BN_CLICKED(CFendoLjfhDlg::IDC_LJFH_DELETE, &CFendoLjfhDlg::OnDeleteRow)
ON_NOTIFY(LVN_BEGINLABELEDIT, CFendoLjfhDlg::IDC_LJFH_LIST, &CFendoLjfhDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CFendoLjfhDlg::IDC_LJFH_LIST, &CFendoLjfhDlg::OnEndLabelEdit)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CFendoLjfhDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CFendoLjfhDlg::CFendoLjfhDlg(CWnd* parent, HINSTANCE resources)
    : CSlopeEwkDlg(IDD, parent, resources != nullptr ? resources : kLjfhResources.Module()) {
    // A failed read of the earthwork file is reported to the user.
    m_bSayReadFailure = true;
}

void CFendoLjfhDlg::DoDataExchange(CDataExchange* dx) {
    CSlopeEwkDlg::DoDataExchange(dx);
    BindEarthworkControls(dx, IDC_LJFH_FILE, IDC_LJFH_START, IDC_LJFH_END);
    DDX_Control(dx, IDC_LJFH_LIST, m_list);
    DDX_Check(dx, IDC_LJFH_SYMMETRIC, m_bSymmetric);
    // m_nSide is both the radio index and the side whose ranges the list shows. ShowSide relies on
    // it still holding the former side when a radio button is clicked.
    DDX_Radio(dx, IDC_LJFH_LEFT, m_nSide);
}

// The base call attaches m_list, the columns are then made before rows go in, and the records are
// read before InitRanges takes the greatest heights from them. Without records InitRanges does
// nothing and the list starts empty.
BOOL CFendoLjfhDlg::OnInitDialog() {
    CSlopeEwkDlg::OnInitDialog();
    EnableSides();
    sectionwork::SetUpEditList(m_list, {{L"开始坡高", 90}, {L"结束坡高", 90}, {L"护坡类型", 100}});
    OpenRoadEarthworkFile(IDC_LJFH_RANGE);
    InitRanges();
    UpdateData(FALSE);
    return TRUE;
}

// With symmetric sides one list serves both, so there is no side to choose.
void CFendoLjfhDlg::EnableSides() {
    GetDlgItem(IDC_LJFH_LEFT)->EnableWindow(!m_bSymmetric);
    GetDlgItem(IDC_LJFH_RIGHT)->EnableWindow(!m_bSymmetric);
}

bool CFendoLjfhDlg::ReadEarthworkFile() {
    return !m_strFile.IsEmpty() && CSlopeEwkDlg::ReadEarthworkFile(IDC_LJFH_RANGE) && !m_records.IsEmpty();
}

// Finds the greatest height of each side over the records and shows both. Records with heights 3
// left and 4 right, then 5.2 and 2, give 5.2 and 4: the two maxima may come from different stakes.
// Without records the former values stay.
bool CFendoLjfhDlg::MaxSlopeHeights() {
    if (m_records.IsEmpty()) return false;
    m_dLeftMax = m_dRightMax = 0;
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
        // SideSlopeHeight adds to the sum it is given, so both must start at zero for each record.
        // A record that lacks components on either side is passed over for both sides.
        double left = 0, right = 0;
        if (!sectionwork::SideSlopeHeight(m_records[i].m_leftDM, left) ||
            !sectionwork::SideSlopeHeight(m_records[i].m_rightDM, right))
            continue;
        m_dLeftMax = std::max(m_dLeftMax, left);
        m_dRightMax = std::max(m_dRightMax, right);
    }
    SetDlgItemText(IDC_LJFH_HEIGHTS, L"左侧最大坡高: " + LjfhListNumber(m_dLeftMax) + L"    右侧最大坡高:" +
                                         LjfhListNumber(m_dRightMax));
    return true;
}

// Replaces whatever ranges were defined by one per side, "植草" from 0 to that side's greatest
// height. It is therefore run when the dialog opens and when another file has been chosen, not on
// a change of side.
bool CFendoLjfhDlg::InitRanges() {
    if (!MaxSlopeHeights()) return false;
    m_left.RemoveAll();
    m_right.RemoveAll();
    m_left.Add(sectionwork::hpDefine{L"植草", 0, m_dLeftMax});
    m_right.Add(sectionwork::hpDefine{L"植草", 0, m_dRightMax});
    ShowSideRanges(m_nSide == 0 ? m_left : m_right);
    return true;
}

// Fills the list from a side's ranges. Without ranges it offers one row from 0 to the greatest
// height of the side in m_nSide, so m_nSide must be set before the call. Rows not yet stored are
// lost, which is why ShowSide stores them first.
void CFendoLjfhDlg::ShowSideRanges(const sectionwork::hpDefineArray& ranges) {
    m_list.DeleteAllItems();
    if (ranges.IsEmpty()) {
        const int row = m_list.InsertItem(0, L"0");
        m_list.SetItemText(row, kLjfhEndColumn, LjfhListNumber(m_nSide == 0 ? m_dLeftMax : m_dRightMax));
        m_list.SetItemText(row, kLjfhTypeColumn, L"植草");
    }
    for (INT_PTR i = 0; i < ranges.GetSize(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), LjfhListNumber(ranges[i].start));
        m_list.SetItemText(row, kLjfhEndColumn, LjfhListNumber(ranges[i].end));
        m_list.SetItemText(row, kLjfhTypeColumn, ranges[i].type);
    }
    UpdateData(FALSE);
}

// Edits live in the list until this copies them to the shown side, or to both when the sides are
// symmetric. An empty list stores nothing, and the side keeps the ranges it had.
void CFendoLjfhDlg::StoreListRanges() {
    if (m_list.GetItemCount() == 0) return;
    sectionwork::hpDefineArray ranges;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        ranges.Add(sectionwork::hpDefine{m_list.GetItemText(row, kLjfhTypeColumn),
                                         platform::ParseDouble(m_list.GetItemText(row, kLjfhStartColumn).GetString()),
                                         platform::ParseDouble(m_list.GetItemText(row, kLjfhEndColumn).GetString())});
    if (m_bSymmetric) {
        m_left.Copy(ranges);
        m_right.Copy(ranges);
        return;
    }
    (m_nSide == 0 ? m_left : m_right).Copy(ranges);
}

// Stores the list under the old side, then changes m_nSide and shows the new side; in another
// order the rows would land on the wrong side. The radio handlers must not call UpdateData(TRUE)
// first: m_nSide would already equal the clicked side and the list would not change.
void CFendoLjfhDlg::ShowSide(int side) {
    if (m_nSide != side) {
        StoreListRanges();
        m_nSide = side;
        ShowSideRanges(side == 0 ? m_left : m_right);
    }
    UpdateData(FALSE);
}

void CFendoLjfhDlg::OnLeftSide() {
    ShowSide(0);
}

void CFendoLjfhDlg::OnRightSide() {
    ShowSide(1);
}

void CFendoLjfhDlg::OnSymmetric() {
    // Brings in the new state of the check box, on which EnableSides and the test below depend.
    UpdateData(TRUE);
    EnableSides();
    // Ticking the box stores nothing yet. The rows on screen become both sides' ranges when OK
    // stores the list.
    if (m_bSymmetric) return;
    // Cleared: both sides get the list's rows.
    m_bSymmetric = 1;
    // StoreListRanges fills both sides when the flag is set, so the flag is raised just for this
    // call. The two sides then start out equal and can be edited apart.
    StoreListRanges();
    m_bSymmetric = 0;
}

// Sorting can move rows, so a row index taken before this call may point at another row
// afterwards. The handlers call it as their last step.
void CFendoLjfhDlg::SortRows() {
    m_list.SortColumn(kLjfhStartColumn, 1, 1);
}

// Opens a combo box in the type column and a number edit in the two height columns. The texts come
// back through OnEndLabelEdit.
void CFendoLjfhDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    const CString text = m_list.GetItemText(row, column);
    if (column == kLjfhTypeColumn) {
        CComboBox* combo = m_list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0);
        if (combo == nullptr) return;
        int chosen = 0;
        for (int i = 0; i < static_cast<int>(std::size(sectionwork::CLjfhTable::kTypes)); ++i) {
            const CString type = sectionwork::CLjfhTable::kTypes[i];
            combo->AddString(type);
            // Selects the type that begins with the cell's text, ignoring case: "网格护坡" gives index
            // 1. An empty or unknown text leaves the first type selected.
            if (chosen == 0 && !text.IsEmpty() && type.Left(text.GetLength()).CompareNoCase(text) == 0) chosen = i;
        }
        combo->SetCurSel(chosen);
        return;
    }
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text);
    if (edit == nullptr) return;
    edit->SetSel(0, -1);
    // With symmetric sides a range serves both, so the higher side sets the limit: greatest
    // heights of 5.2 and 8 give 8. Otherwise the limit is that of the side shown.
    const double bound = m_bSymmetric ? std::max(m_dLeftMax, m_dRightMax) : (m_nSide == 0 ? m_dLeftMax : m_dRightMax);
    edit->SetInputFloat(0, 0, bound, 1, 1, L"坡高");
}

void CFendoLjfhDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A null text means that the edit was cancelled; the cell keeps its value.
    if (row < 0 || row >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    // The zero result tells the list not to take the text itself, so it is written here, for the
    // subitem columns too.
    m_list.SetItemText(row, column, info->item.pszText);
    SortRows();
}

// The new row has a type but blank heights. Both blanks read as the same height, so CheckList does
// not let the row through until they are filled in.
void CFendoLjfhDlg::OnAddRow() {
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.SetItemText(row, kLjfhTypeColumn, L"植草");
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetFocus();
    // OnDeleteRow disables the button when the last row goes; with a row present it must work
    // again.
    GetDlgItem(IDC_LJFH_DELETE)->EnableWindow(TRUE);
    SortRows();
}

// Removes the selected row, one at most because the list has LVS_SINGLESEL. The last remaining row
// is selected next, so several rows can be deleted by repeated clicks.
void CFendoLjfhDlg::OnDeleteRow() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (position == nullptr) {
        KV::ShowMessage(L"请先选择后再删除!", L"");
        return;
    }
    m_list.DeleteItem(m_list.GetNextSelectedItem(position));
    if (m_list.GetItemCount() > 0) {
        const int last = m_list.GetItemCount() - 1;
        m_list.SetItemState(last, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The focus leaves the delete button before the button may be disabled; a disabled button that
    // kept the focus would leave the keyboard without a target.
    m_list.SetFocus();
    GetDlgItem(IDC_LJFH_DELETE)->EnableWindow(m_list.GetItemCount() > 0);
    SortRows();
}

void CFendoLjfhDlg::OnBrowse() {
    const CString previous = m_strFile;
    BrowseEarthworkFile(IDC_LJFH_RANGE);
    // Ranges typed for the former file are replaced when the path has changed. If it is the same
    // as before, they stay.
    if (m_strFile != previous) InitRanges();
}

bool CFendoLjfhDlg::RefuseRow(int row, const wchar_t* text) {
    KV::ShowMessage(text, L"");
    // Sets the state of each row, not just the refused one, so the highlight the messages speak of
    // is on that row alone. With -1, used for an empty list, no row matches.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemState(i, i == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(row, FALSE);
    return false;
}

// Checks the rows on screen, which need not be stored yet. Each row must have two different
// heights, and no two rows may overlap or share a type. A list that passes thus has at most one
// row for each entry of kTypes. Of a clashing pair the later row is highlighted: with 0 to 4 above
// 3 to 8, the second is refused.
bool CFendoLjfhDlg::CheckList() {
    const int count = m_list.GetItemCount();
    if (count == 0) return RefuseRow(-1, L"护坡没有定义，请先定义护坡类型!");
    const auto height = [&](int row, int column) {
        return platform::ParseDouble(m_list.GetItemText(row, column).GetString());
    };
    for (int i = 0; i < count; ++i) {
        // Compared within the elevation tolerance, so heights that differ by less than it count as
        // equal.
        if (KV::IsDoubleEQ(height(i, kLjfhStartColumn), height(i, kLjfhEndColumn), road::kSameElevation))
            return RefuseRow(i, L"亮显行，开始坡高和结束坡高相等，请修改!");
        for (int j = i + 1; j < count; ++j) {
            double low = height(i, kLjfhStartColumn), high = height(i, kLjfhEndColumn);
            // A row may be typed from the higher to the lower end: 8 to 3 is compared as 3 to 8.
            // The swap is for the comparison; the list keeps the order typed.
            if (low > high) std::swap(low, high);
            const double otherLow = std::min(height(j, kLjfhStartColumn), height(j, kLjfhEndColumn));
            const double otherHigh = std::max(height(j, kLjfhStartColumn), height(j, kLjfhEndColumn));
            if (DL::InterSection(low, high, otherLow, otherHigh))
                return RefuseRow(j, L"亮显行，护坡设置与其它行有重复的坡高段，请修改!");
            if (m_list.GetItemText(i, kLjfhTypeColumn) == m_list.GetItemText(j, kLjfhTypeColumn))
                return RefuseRow(j, L"亮显行，与其它行护坡类型设置相同，请修改!");
        }
    }
    return true;
}

// The list shows one side at a time, so both can be checked only by switching. The shown side is
// checked first, then ShowSide stores it and brings up the other one for the second check. A
// refusal there leaves the dialog on the side that needs the change, with its row highlighted.
bool CFendoLjfhDlg::CheckBeforeOk() {
    if (m_dEnd < m_dStart) {
        KV::ShowMessage(L"开始桩号必须小于结束桩号!", L"");
        return false;
    }
    if (!CheckList()) return false;
    if (m_bSymmetric) return true;
    ShowSide(m_nSide == 0 ? 1 : 0);
    return CheckList();
}

void CFendoLjfhDlg::OnOk() {
    if (!UpdateData(TRUE)) return;
    // Without records there is nothing to tabulate.
    if (!HasSlopeComponents(L"边坡面积表")) return;
    // Both stakes must be read before CheckBeforeOk, which compares them.
    m_dStart = platform::ParseDouble(m_strStart.GetString());
    m_dEnd = platform::ParseDouble(m_strEnd.GetString());
    if (!CheckBeforeOk()) return;
    // Needed after the checks as well: CheckBeforeOk has stored the side shown first, but the rows
    // now in the list, the other side's or the symmetric ones, have not been stored yet.
    StoreListRanges();
    EndDialog(IDOK);
}

// Works from the members that OnOk filled and touches no control, so it can run once the window is
// gone. The table gets copies of the records and ranges and leaves the dialog's own unchanged.
bool CFendoLjfhDlg::DrawTable() {
    sectionwork::CLjfhTable table;
    table.m_stations.Copy(m_records);
    table.m_left.Copy(m_left);
    table.m_right.Copy(m_right);
    table.m_dStart = m_dStart;
    table.m_dEnd = m_dEnd;
    return table.Draw();
}
