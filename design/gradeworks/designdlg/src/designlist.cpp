// The vertical section design dialog's grade change point list: its twelve
// columns filled from the design, the cells edited in place within the
// ranges that keep the grade line valid and turned into the sketch's edit
// commands, a new point's stake asked for in its row, the reference point
// list, and the export.
#include "gradeworks/designdlg/gcprows.h"
#include "gradeworks/designdlg/sectiondesigndlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadstore/projmanager.h"
#include "roadstore/superedit.h"

#include "commonkit/excelexport.h"
#include "commonkit/strtools.h"
#include "drafting/officereport.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "roadstore/roadtol.h"
#include "ui/commctrl.h"
#include "ui/dialog.h"

#include <array>
#include <cmath>

namespace gradeworks::designdlg {

namespace {

// A number of the list's own text: the dialog writes every cell, and an
// edit is read by the typed rule when it ends (CellEditCommand).
double ListNumber(const CString& text) {
    // The reader's verdict is not looked at: the value starts at 0, so a text the reader leaves
    // alone counts as 0.
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

using Dlg = CVerticalSectionDesignDlg;

// The list's columns: the point's number, then the shared row cells.
constexpr int kGcpNumberColumns = 1;
// Index 0 is the number column's width and the rest follow the order of kGcpRowTitles. The size
// grows with the titles, so a title added without a width still compiles and gets a column 0 wide.
constexpr std::array<int, kGcpNumberColumns + kGcpRowTitles.size()> kDesignListWidths{75, 60, 75, 63, 75, 63,
                                                                                     54, 63, 54, 50, 54, 63};
// The numbers the list writes.
constexpr int kDesignListDecimals = 3;
// Two values closer than this are the same edit.
constexpr double kDesignEditSame = 0.001;

// The list's column of a row cell.
constexpr int DesignListColumn(GcpRowCell cell) {
    return kGcpNumberColumns + cell;
}

// The cells of `row` (of `rows`) that open an editor.
bool IsDesignListEditable(int row, int rows, int column) {
    // An elevation belongs to the point alone and can change in any row, even when the design has
    // a single point.
    if (column == DesignListColumn(kGcpElevation)) return true;
    if (rows == 1) return false;
    // The first point has nothing before it and the last nothing after it, so an end row opens
    // just the length and grade cells on its inner side.
    if (row == 0) return column == DesignListColumn(kGcpLengthAfter) || column == DesignListColumn(kGcpGradeAfter);
    if (row == rows - 1) return column == DesignListColumn(kGcpLengthBefore) || column == DesignListColumn(kGcpGradeBefore);
    // The range relies on the order of GcpRowCell: columns 4 (radius) to 10 (tangent) open, while
    // road surface (3) and curve length (11) stay closed. A cell added between radius and tangent
    // would become editable.
    return column == DesignListColumn(kGcpStake) || (column >= DesignListColumn(kGcpRadius) && column <= DesignListColumn(kGcpTangent));
}

CString DesignListRange(double high) {
    CString text;
    text.Format(L"0 ~ %.3f", high);
    return text;
}

// A bound rounded to three decimals.
double DesignListRounded(double value) {
    // Three decimals match the "%.3f" of DesignListRange, so the limit the editor is given and the
    // one its tip shows are the same number.
    return std::round(value * 1000) / 1000;
}

} // namespace

void CVerticalSectionDesignDlg::InitGcpList() {
    // A row's index is used as the point's index throughout, in the cells as well as in the
    // commands, so the rows must stay in the design's order.
    m_gcpList.EnableSort(0);
    m_gcpList.SetIfEnterNextEdit(false);
    // Dragging a header changes just the order in which columns are displayed. Their indices stay,
    // so DesignListColumn still finds its cell.
    m_gcpList.SetExtendedStyle(m_gcpList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                               LVS_EX_HEADERDRAGDROP);
    m_gcpList.InsertColumn(0, L"变坡点序号", LVCFMT_LEFT, kDesignListWidths[0]);
    for (int i = 0; i < static_cast<int>(kGcpRowTitles.size()); ++i)
        m_gcpList.InsertColumn(kGcpNumberColumns + i, kGcpRowTitles[i], LVCFMT_LEFT,
                               kDesignListWidths[kGcpNumberColumns + i]);
}

void CVerticalSectionDesignDlg::UpdateGcpList(const ZDM::CZdmSjgFile& data) {
    // The copy is taken before the window test, so that the dialog holds the current design even
    // while it has no window to show it.
    m_sjgFile = data;
    if (!GetSafeHwnd()) return;
    // Read before the rows are deleted, because the selection goes with them.
    const int selected = SelectedRow();
    CString code;
    // The chain must have its stake code before the rows are written, since their stake texts are
    // made with it. If no code is found, the chain stays as it was.
    if (CProjManager::GetStakeCode(m_strZrgPath, code)) m_brokenChain.SetStakeCode(code);
    m_gcpList.DeleteAllItems();
    for (int i = 0; i < m_sjgFile.gradePoints.GetSize(); ++i)
        WriteGcpRow(i, false);
    // The selection comes back by index, not by point: after a removal it lands on the row that
    // moved up, and it is dropped when the list has become too short.
    if (selected >= 0 && selected < m_gcpList.GetItemCount())
        m_gcpList.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateButtons();
    if (IsDlgButtonChecked(IDC_STANDARDS_CHECK) == BST_CHECKED) RunStandardsCheck();
}

void CVerticalSectionDesignDlg::FillGcpRow(const ZDM::CZdmSjgFile& data, int row) {
    // The whole design is taken over, but one row is rewritten; the neighbours' cells keep their
    // texts until they are written themselves.
    m_sjgFile = data;
    WriteGcpRow(row, true);
}

void CVerticalSectionDesignDlg::WriteGcpRow(int row, bool update) {
    // Callers may pass a row that does not exist. An update also needs the row in the list, which
    // can still be shorter than the design.
    if (!GetSafeHwnd() || row < 0 || row >= m_sjgFile.gradePoints.GetSize()) return;
    if (update && row >= m_gcpList.GetItemCount()) return;
    GcpRowTexts cells;
    // This may limit the radius inside m_sjgFile, so the dialog's copy can differ from the design
    // handed in once its rows are written.
    GcpRowCells(m_sjgFile, row, m_brokenChain, kDesignListDecimals, cells);
    CString number;
    number.Format(L"%d", row);
    if (update)
        m_gcpList.SetItemText(row, 0, number);
    else
        m_gcpList.InsertItem(row, number);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        m_gcpList.SetItemText(row, kGcpNumberColumns + i, cells[i]);
    // The end points have no vertical curve, so the hint box is left alone for them, as it is
    // while the whole list is being filled.
    const bool interior = row > 0 && row + 1 < m_sjgFile.gradePoints.GetSize();
    if (!update || !interior) return;
    SetDlgItemText(IDC_HINT, L"半径:" + cells[kGcpRadius] + L" 前直线长:" + cells[kGcpLengthBefore] + L" 后直线长:" +
                                 cells[kGcpLengthAfter] + L" 外距:" + cells[kGcpExternal] + L" 切线长:" +
                                 cells[kGcpTangent]);
}

void CVerticalSectionDesignDlg::SetRefPointList(const ZDM::CRfdDataArray& points) {
    CComboBox* list = GetSafeHwnd() ? static_cast<CComboBox*>(GetDlgItem(IDC_REFPOINT)) : nullptr;
    if (list == nullptr) return;
    list->ResetContent();
    for (int i = 0; i < points.GetSize(); ++i)
        list->AddString(DL::SetBCStakePrec(m_brokenChain.GetBCStake(points[i].stake, false), -1, false));
    // The sketch's stored choice is shown again, so that reopening a sketch
    // does not silently move the pull to another point; without one, the first.
    if (list->GetCount() == 0) return;
    // A stored index outside the list shows the first entry: 5 with three points selects 0. The
    // member itself is not changed here.
    list->SetCurSel(m_nRefPoint >= 0 && m_nRefPoint < list->GetCount() ? m_nRefPoint : 0);
}

void CVerticalSectionDesignDlg::RemoveGcpRow(int, const ZDM::CZdmSjgFile& data) {
    // Removing a point renumbers the rows after it and changes its neighbours' lengths and grades,
    // so the list is rebuilt instead of one row being deleted.
    UpdateGcpList(data);
}

void CVerticalSectionDesignDlg::InsertGcpRow(int row, const ZDM::CBgsData& point, const ZDM::CZdmSjgFile& data) {
    UpdateGcpList(data);
    if (!GetSafeHwnd() || row < 0 || row >= m_gcpList.GetItemCount()) return;
    // Index -1 addresses all rows. The rebuild has just restored the old selection by index, and
    // it must go before the new point is selected alone.
    m_gcpList.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_gcpList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateButtons();
    // An end point lacks a neighbour on one side and so has no range to ask a stake within.
    if (row == 0 || row + 1 >= m_gcpList.GetItemCount()) return;
    // The new point's stake asked for at once, between its neighbours'.
    m_gcpList.EnsureVisible(row, FALSE);
    const int stakeColumn = DesignListColumn(kGcpStake);
    const CString above = m_gcpList.GetItemText(row - 1, stakeColumn);
    const CString below = m_gcpList.GetItemText(row + 1, stakeColumn);
    const CString text = DL::ConvertDoubleToString(point.stake, kDesignListDecimals);
    m_pInPlaceEdit = m_gcpList.ShowInPlaceEdit(row, stakeColumn, text);
    if (m_pInPlaceEdit == nullptr) return;
    const double low = ListNumber(above), high = ListNumber(below);
    m_pInPlaceEdit->SetInputFloat(point.stake, low, high, FALSE, TRUE, L"");
    m_pInPlaceEdit->SetWindowText(text);
    m_pInPlaceEdit->SetSel(0, -1);
    // The proposed stake counts as the old value, so ending the editor with the text unchanged
    // queues no command.
    m_dEditOldValue = point.stake;
    m_strEditOldText = text;
    // The bounds are kept as continuous stakes, because CellEditCommand converts the typed stake
    // the same way before comparing.
    m_dEditLowStake = m_brokenChain.GetRealStake(above, false);
    m_dEditHighStake = m_brokenChain.GetRealStake(below, false);
    CString range;
    range.Format(L"%.3f ~ %.3f", low, high);
    ShowCellTip(range);
}

void CVerticalSectionDesignDlg::ShowCellTip(const CString& text) {
    if (m_tipCtrl.GetSafeHwnd() == nullptr || m_pInPlaceEdit == nullptr) return;
    m_tipCtrl.Activate(TRUE);
    // An editor already registered is removed first, so that it does not end up in the tip control
    // twice.
    if (m_tipCtrl.GetToolCount() > 0) m_tipCtrl.DelTool(m_pInPlaceEdit);
    m_tipCtrl.AddTool(m_pInPlaceEdit, text);
    m_tipCtrl.UpdateTipText(text, m_pInPlaceEdit);
}

CString CVerticalSectionDesignDlg::CellTipText() const {
    CString text;
    if (m_pInPlaceEdit != nullptr && m_tipCtrl.GetSafeHwnd() != nullptr)
        m_tipCtrl.GetText(text, m_pInPlaceEdit);
    return text;
}

void CVerticalSectionDesignDlg::OnGcpBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    UpdateData(TRUE);
    // The edit ends by queueing a sketch command, so no editor opens while another command is
    // unfinished.
    if (DL::UnCompleteCMDExist(true)) return;
    const int rows = m_gcpList.GetItemCount();
    if (row < 0 || row >= rows || !IsDesignListEditable(row, rows, column)) return;
    const CString text = m_gcpList.GetItemText(row, column);
    m_pInPlaceEdit = m_gcpList.ShowInPlaceEdit(row, column, text);
    if (m_pInPlaceEdit == nullptr) return;
    // OnGcpEndEdit hands this text to CellEditCommand, where it decides whether anything changed
    // and supplies the "from" part of the restore point text.
    m_dEditOldValue = ListNumber(text);
    m_strEditOldText = text;
    auto cell = [this](int r, int c) { return ListNumber(m_gcpList.GetItemText(r, c)); };
    auto stakeAt = [this](int r) {
        return m_brokenChain.GetRealStake(m_gcpList.GetItemText(r, DesignListColumn(kGcpStake)), false);
    };
    double most = 0, mostE = 0, mostT = 0;
    // Without limits for this point all three become 0, so the radius, external distance and
    // tangent editors offer "0 ~ 0.000".
    if (!m_sjgFile.ZdmGetMaxRET(row, most, mostE, mostT)) most = mostE = mostT = 0;
    double low = -1e30, high = 1e30;
    CString range;
    switch (column - kGcpNumberColumns) {
    case kGcpStake:
        // Both neighbours exist: IsDesignListEditable opens the stake cell for interior rows
        // alone.
        m_dEditLowStake = stakeAt(row - 1);
        m_dEditHighStake = stakeAt(row + 1);
        range.Format(L"%s ~ %s", m_gcpList.GetItemText(row - 1, column).GetString(),
                     m_gcpList.GetItemText(row + 1, column).GetString());
        break;
    case kGcpRadius:
        low = 0;
        high = DesignListRounded(std::fabs(most));
        range = DesignListRange(high);
        break;
    case kGcpLengthBefore:
        low = 0;
        // For the last row of three or more, the limit is the two straights of the point before
        // it: 80 before and 120 after give "0 ~ 200.000". Otherwise it is the distance to the
        // previous point: stakes 300 and 420 give "0 ~ 120.000".
        high = row == rows - 1 && rows > 2
                   ? cell(row - 1, DesignListColumn(kGcpLengthBefore)) + cell(row - 1, DesignListColumn(kGcpLengthAfter))
                   : stakeAt(row) - stakeAt(row - 1);
        range = DesignListRange(high);
        break;
    case kGcpGradeBefore:
    case kGcpGradeAfter:
        low = -100;
        high = 100;
        range = L"-100 ~ 100";
        break;
    case kGcpLengthAfter:
        low = 0;
        high = row == 0 && rows > 1 ? stakeAt(row + 1) - stakeAt(row) : stakeAt(row + 1) - stakeAt(row - 1);
        range = DesignListRange(high);
        break;
    case kGcpExternal:
        low = 0;
        high = DesignListRounded(std::fabs(mostE));
        range = DesignListRange(high);
        break;
    case kGcpTangent:
        low = 0;
        high = DesignListRounded(std::fabs(mostT));
        range = DesignListRange(high);
        break;
    default:
        break;
    }
    // A stake cell takes any text (a chained stake); the others numbers in
    // their range.
    if (column != DesignListColumn(kGcpStake)) m_pInPlaceEdit->SetInputFloat(m_dEditOldValue, low, high, FALSE, TRUE, L"");
    m_pInPlaceEdit->SetWindowText(text);
    m_pInPlaceEdit->SetSel(0, -1);
    m_pInPlaceEdit->SendMessage(EM_SCROLLCARET);
    ShowCellTip(range);
}

void CVerticalSectionDesignDlg::OnGcpEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    SetDlgItemText(IDC_HINT, L"");
    // The list retires its editor: the pointer is not kept past the edit.
    const bool editing = m_pInPlaceEdit != nullptr;
    // The editor must be forgotten on every way out, refused and cancelled edits included, so this
    // comes before the returns below.
    m_pInPlaceEdit = nullptr;
    if (m_tipCtrl.GetSafeHwnd() != nullptr) m_tipCtrl.Activate(FALSE);
    // A null text is how the list reports a cancelled edit.
    if (!editing || row < 0 || row >= m_gcpList.GetItemCount() || info->item.pszText == nullptr) return;
    const CString typed = info->item.pszText;
    CString expression;
    if (!CellEditCommand(row, column, m_strEditOldText, typed, expression)) return;
    // The typed text shows until the command's refresh of the list.
    m_gcpList.SetItemText(row, column, typed);
    DL::RunLspCmd(expression);
}

bool CVerticalSectionDesignDlg::CellEditCommand(int row, int column, const CString& oldText, const CString& newText,
                                                CString& expression) {
    expression.Empty();
    if (newText.CompareNoCase(oldText) == 0) return false;
    // Cleared before the checks, so that an edit refused further down leaves no earlier edit's
    // text waiting as its restore point.
    m_strPendingUndo.Empty();
    // The old text is the list's own; a typed value that is no number is
    // refused (the stake column takes a stake text).
    double oldValue = 0, v = 0;
    ui::ReadTypedNumber(oldText, oldValue);
    if (column != DesignListColumn(kGcpStake)) {
        if (!ui::TypedNumber(&m_gcpList, newText, v)) return false;
        // With an old value of 3, typing 3.0004 changes nothing and 3.01 goes on.
        if (KV::IsDoubleEQ(v, oldValue, kDesignEditSame)) return false;
    }
    const int rows = m_gcpList.GetItemCount();
    const CString stake = m_gcpList.GetItemText(row, DesignListColumn(kGcpStake));
    auto cell = [this, row](GcpRowCell c) { return ListNumber(m_gcpList.GetItemText(row, DesignListColumn(c))); };
    // Each format passed in must take an int and then a double. Row 2 with 105.5 typed as
    // elevation gives "(VSD_EditElev 2 105.5000)", while the restore point text quotes the texts
    // as typed and shown.
    auto edit = [&](const wchar_t* what, const wchar_t* format, int index) {
        m_strPendingUndo.Format(L"修改变坡点%s%s，由%s改为%s", stake.GetString(), what, oldText.GetString(),
                                newText.GetString());
        expression.Format(format, index, v);
    };
    switch (column - kGcpNumberColumns) {
    case kGcpStake: {
        if (!m_brokenChain.IsHaveStake(newText)) return false;
        const double x = m_brokenChain.GetRealStake(newText, false);
        const double p = DL::GetDoublePrec(-1);
        // The stake precision widens both ends, so a stake that differs from a bound just by
        // rounding is still accepted.
        if (x < m_dEditLowStake - p || x > m_dEditHighStake + p) return false;
        m_strPendingUndo.Format(L"修改变坡点桩号，由%s改为%s", oldText.GetString(),
                                m_brokenChain.GetBCStake(x, false).GetString());
        // The command receives the continuous stake, whereas the restore point text above names
        // the chain's.
        expression.Format(L"(VSD_EditStake %d %.4f)", row, x);
        break;
    }
    case kGcpElevation:
        edit(L"高程", L"(VSD_EditElev %d %.4f)", row);
        break;
    case kGcpRadius:
        edit(L"竖曲线半径", L"(VSD_EditVCurveRad %d %.4f)", row);
        break;
    case kGcpLengthBefore:
        // The straight before the last point is the one after its predecessor, so the edit goes
        // there: with five points, row 4 queues VSD_EditNextLen for point 3.
        if (row == rows - 1)
            edit(L"前直线长", L"(VSD_EditNextLen %d %.4f)", row - 1);
        else
            edit(L"前直线长", L"(VSD_EditPreLen %d %.4f)", row);
        break;
    case kGcpGradeBefore:
        // When curves use up the straight, nothing is left to carry a new grade. The last row is
        // exempt from this test.
        if (cell(kGcpLengthBefore) <= road::kSameLength && row != rows - 1) return false;
        edit(L"前坡度", L"(VSD_EditPreGrade %d %.4f)", row);
        break;
    case kGcpLengthAfter:
        // The mirror of the last row: the straight after point 0 is edited as the one before point
        // 1.
        if (row == 0)
            edit(L"后直线长", L"(VSD_EditPreLen %d %.4f)", 1);
        else
            edit(L"后直线长", L"(VSD_EditNextLen %d %.4f)", row);
        break;
    case kGcpGradeAfter:
        if (cell(kGcpLengthAfter) <= road::kSameLength && row != 0) return false;
        edit(L"后坡度", L"(VSD_EditNextGrade %d %.4f)", row);
        break;
    case kGcpExternal:
        edit(L"外距", L"(VSD_EditOutDist %d %.4f)", row);
        break;
    case kGcpTangent:
        edit(L"切线长", L"(VSD_EditTangent %d %.4f)", row);
        break;
    default:
        // The number, road surface and curve length columns have no edit command.
        return false;
    }
    return true;
}

void CVerticalSectionDesignDlg::GetExportTable(CStringArray& titles, CStringArray& cells) const {
    GetGcpExportTable(m_gcpList, kGcpNumberColumns, static_cast<int>(kGcpRowTitles.size()), titles, cells);
}

void CVerticalSectionDesignDlg::ExportGcpListToExcel() {
    CStringArray titles, cells;
    // The export takes the texts the list shows, so its numbers have the list's three decimals and
    // not the design's full precision.
    GetExportTable(titles, cells);
    ReportOfficeExport(KV::ShowExcelTable(titles, cells));
}

} // namespace gradeworks::designdlg
