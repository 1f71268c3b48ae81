// "绘制纵断面": the stake list's kinds, check boxes, buttons and in-place
// edits, the rows kept in the settings and shown in the list control.
#include "gradeworks/zdmdlg/zdmdrawnewdlg.h"

#include "gradeworks/zdmdlg/sharedcontrols.h"
#include "gradeworks/zdmdlg/stakerows.h"

#include "gradeworks/profilesheet/bandtable.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/htmlview.h"
#include "roadstore/superedit.h"

#include "makerlibs/corelib.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <algorithm>
#include <set>

// False comes only from ground points without data. The controls are read first, if the window
// exists, so that m_strMainStake is current. Whole stakes aren't built here but in SetIntStakes.
bool CZdmDrawNewDlg::BuildStakeKind(int kind) {
    if (GetSafeHwnd() != nullptr) UpdateData(TRUE);
    switch (kind) {
    case gradeworks::kPlanDimStakes: m_StakeList.BuildPlanDimStakes(m_strMainStake); break;
    case gradeworks::kGroundPoints: return m_StakeList.BuildGroundPoints(m_GroundFile);
    case gradeworks::kHCurvePoints: m_StakeList.BuildHCurvePoints(m_strMainStake); break;
    case gradeworks::kVCurvePoints: m_StakeList.BuildVCurvePoints(m_DesignFile); break;
    case gradeworks::kCrossStakes: m_StakeList.BuildCrossStakes(m_strMainStake); break;
    case gradeworks::kVCurveDense: {
        gradeworks::BandTableSet table;
        gradeworks::BandRows bands;
        CString path;
        // Without a copy of the table, the step is the one a fresh BandTableSet starts with.
        if (gradeworks::FindBandTableCopy(L"kvvrzdbt.dat", path)) gradeworks::ReadBandTableFile(path, table, bands);
        m_StakeList.BuildVCurveDense(m_DesignFile, table.m_dCurveStakeStep);
        break;
    }
    default: break;
    }
    return true;
}

void CZdmDrawNewDlg::ShowRows() {
    gradeworks::ShowStakeRows(m_list, m_Rows);
}

void CZdmDrawNewDlg::TakeRows() {
    gradeworks::TakeStakeRows(m_list, m_Rows);
}

// Only marks are changed here: the kind's list must have been built before. The refill replaces
// m_Rows, so the list control is filled afresh afterwards.
void CZdmDrawNewDlg::OnKindCheck(int kind) {
    UpdateData(TRUE);
    m_StakeList.MarkStakeKind(kind, KindOn(kind));
    m_StakeList.RefillStakeList();
    ShowRows();
}

void CZdmDrawNewDlg::OnIntStakesCheck() {
    UpdateData(TRUE);
    // The interval is locked while its stakes are in the list, so it can't differ from the step
    // they were made with.
    if (CWnd* interval = GetDlgItem(IDC_INTERVAL)) interval->EnableWindow(m_bIntStakes == 0);
    m_StakeList.SetIntStakes(m_bIntStakes != 0);
    ShowRows();
}

void CZdmDrawNewDlg::OnAddStake() {
    UpdateData(TRUE);
    // The list control is taken over first, as AddStake searches and extends m_Rows. On -1 the box
    // keeps what was typed and the rows stay.
    TakeRows();
    gradeworks::DeselectStakeRows(m_list);
    const int row = m_StakeList.AddStake(m_strExtraStake);
    if (row < 0) return;
    UpdateData(FALSE);
    ShowRows();
    gradeworks::SelectStakeRow(m_list, row);
}

void CZdmDrawNewDlg::OnDeleteStake() {
    gradeworks::DeleteSelectedStakes(m_list, m_StakeList, m_Rows);
}

void CZdmDrawNewDlg::OnOnlyExtraStakes() {
    UpdateData(TRUE);
    gradeworks::SwitchOnlyExtraStakes(*this, m_list, m_StakeList, m_Rows, m_bOnlyExtraStakes != 0);
    UpdateData(FALSE);
}

void CZdmDrawNewDlg::OnListBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    gradeworks::EditStakeCell(m_list, row, column);
}

void CZdmDrawNewDlg::OnListEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // A null text means the edit was cancelled.
    if (info->item.pszText == nullptr) return;
    // Copied before the rows are shown again, since the text belongs to the control.
    const CString text = info->item.pszText;
    // EndEdit would refuse such a remark too, but silently.
    if (info->item.iSubItem == 1 && !gradeworks::ZdmRemarkAllowed(text)) {
        DL::ShowToolTip(&m_list, L"Tarvel提示", gradeworks::kZdmRemarkRefused, MB_ICONINFORMATION, 4000);
        return;
    }
    TakeRows();
    if (m_StakeList.EndEdit(info->item.iItem, info->item.iSubItem, text)) ShowRows();
}

// Puts the file's stakes in place of the rows without touching the stake table; lines the chain
// doesn't know are gathered and named on the command line.
void CZdmDrawNewDlg::LoadStakeFileRows(const CString& path) {
    CStringArray lines;
    // The list is emptied only once the file was read.
    if (!corelib::ReadTextLines(path, lines, L';')) return;
    m_Rows.clear();
    CString previous;
    CString skipped;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (line.IsEmpty()) continue;
        if (!m_BrokenChain.IsHaveStake(line)) {
            skipped += L" " + line;
            continue;
        }
        const CString text = DL::SetBCStakePrec(line, -1, false);
        // Compares with the stake before only: 10, 10, 20, 10 gives three rows.
        const bool repeat = !previous.IsEmpty() && text.CompareNoCase(previous) == 0;
        previous = text;
        if (!repeat) m_Rows.push_back({text, L""});
    }
    if (!skipped.IsEmpty()) acutPrintf(L"\n桩号文件中不是本道路桩号的行未读入：%s", skipped.GetString());
    m_StakeList.SortRows();
    ShowRows();
}

namespace gradeworks {

// EndEdit relies on this column order: 0 is the stake, 1 the remark.
void SetUpStakeRowList(CKVListCtrl& list) {
    list.SetKVListCtrlStyle(5);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.InsertColumn(0, L"桩号", LVCFMT_LEFT, 70);
    list.InsertColumn(1, L"备注", LVCFMT_LEFT, 75);
}

void ShowStakeRows(CKVListCtrl& list, const std::vector<ZdmStakeRow>& rows) {
    if (list.GetSafeHwnd() == nullptr) return;
    list.DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = list.InsertItem(static_cast<int>(i), rows[i].stake);
        list.SetItemText(row, 1, rows[i].remark);
    }
}

// Without a window the rows are left alone, not cleared, so they survive a call made before the
// list exists.
void TakeStakeRows(CKVListCtrl& list, std::vector<ZdmStakeRow>& rows) {
    if (list.GetSafeHwnd() == nullptr) return;
    rows.clear();
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.push_back({list.GetItemText(i, 0), list.GetItemText(i, 1)});
}

// Starting from -1 finds the first selected row; the positions come out in rising order.
std::vector<int> SelectedStakeRows(CKVListCtrl& list) {
    std::vector<int> selected;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        selected.push_back(i);
    return selected;
}

void DeselectStakeRows(CKVListCtrl& list) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_SELECTED);
}

void SelectStakeRow(CKVListCtrl& list, int row) {
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // FALSE asks for the whole row, not a part of it, to be visible.
    list.EnsureVisible(row, FALSE);
}

void EditStakeCell(CKVListCtrl& list, int row, int column) {
    if (row < 0 || row >= list.GetItemCount()) return;
    // Selecting the whole text lets typing replace it.
    if (CSuperEdit* edit = list.ShowInPlaceEdit(row, column, list.GetItemText(row, column))) edit->SetSel(0, -1);
}

// rows must be the vector that stakes works on, since DeleteRows changes that one and
// ShowStakeRows shows this one. The selection is read before the list is refilled, which clears
// it.
void DeleteSelectedStakes(CKVListCtrl& list, ZdmStakeList& stakes, std::vector<ZdmStakeRow>& rows) {
    TakeStakeRows(list, rows);
    const int next = stakes.DeleteRows(SelectedStakeRows(list));
    ShowStakeRows(list, rows);
    if (next < 0) return;
    SelectStakeRow(list, next);
    list.SetFocus();
}

void SwitchOnlyExtraStakes(CWnd& dialog, CKVListCtrl& list, ZdmStakeList& stakes, std::vector<ZdmStakeRow>& rows,
                           bool on) {
    TakeStakeRows(list, rows);
    stakes.SetOnlyExtraView(on);
    ShowStakeRows(list, rows);
    // The kind boxes are locked in the short view, because ticking one would refill the rows from
    // the whole table.
    const BOOL kinds = stakes.OnlyExtraView() ? FALSE : TRUE;
    for (int id : {ZdmDialogIds::IDC_KIND_PLAN, ZdmDialogIds::IDC_KIND_GROUND, ZdmDialogIds::IDC_KIND_HCURVE,
                   ZdmDialogIds::IDC_KIND_VCURVE, ZdmDialogIds::IDC_KIND_WHOLE, ZdmDialogIds::IDC_KIND_CROSS,
                   ZdmDialogIds::IDC_KIND_DENSE})
        if (CWnd* box = dialog.GetDlgItem(id)) box->EnableWindow(kinds);
}

} // namespace gradeworks
