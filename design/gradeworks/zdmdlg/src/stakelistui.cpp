// "绘制纵断面": the stake list's kinds, check boxes, buttons and in-place
// edits, the rows kept in the settings and shown in the list control.
#include "gradeworks/zdmdlg/zdmdrawnewdlg.h"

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
        if (gradeworks::FindBandTableCopy(L"kvvrzdbt.dat", path)) gradeworks::ReadBandTableFile(path, table, bands);
        m_StakeList.BuildVCurveDense(m_DesignFile, table.m_dCurveStakeStep);
        break;
    }
    default: break;
    }
    return true;
}

void CZdmDrawNewDlg::ShowRows() {
    if (m_list.GetSafeHwnd() == nullptr) return;
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), m_Rows[i].stake);
        m_list.SetItemText(row, 1, m_Rows[i].remark);
    }
}

void CZdmDrawNewDlg::TakeRows() {
    if (m_list.GetSafeHwnd() == nullptr) return;
    m_Rows.clear();
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_Rows.push_back({m_list.GetItemText(i, 0), m_list.GetItemText(i, 1)});
}

void CZdmDrawNewDlg::OnKindCheck(int kind) {
    UpdateData(TRUE);
    m_StakeList.MarkStakeKind(kind, KindOn(kind));
    m_StakeList.RefillStakeList();
    ShowRows();
}

void CZdmDrawNewDlg::OnIntStakesCheck() {
    UpdateData(TRUE);
    if (CWnd* interval = GetDlgItem(IDC_INTERVAL)) interval->EnableWindow(m_bIntStakes == 0);
    m_StakeList.SetIntStakes(m_bIntStakes != 0);
    ShowRows();
}

void CZdmDrawNewDlg::OnAddStake() {
    UpdateData(TRUE);
    TakeRows();
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemState(i, 0, LVIS_SELECTED);
    const int row = m_StakeList.AddStake(m_strExtraStake);
    if (row < 0) return;
    UpdateData(FALSE);
    ShowRows();
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(row, FALSE);
}

void CZdmDrawNewDlg::OnDeleteStake() {
    TakeRows();
    std::vector<int> selected;
    for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED))
        selected.push_back(i);
    const int next = m_StakeList.DeleteRows(selected);
    ShowRows();
    if (next < 0) return;
    m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(next, FALSE);
    m_list.SetFocus();
}

void CZdmDrawNewDlg::OnOnlyExtraStakes() {
    UpdateData(TRUE);
    TakeRows();
    m_StakeList.SetOnlyExtraView(m_bOnlyExtraStakes != 0);
    ShowRows();
    const bool kinds = !m_StakeList.OnlyExtraView();
    for (int id : {IDC_KIND_PLAN, IDC_KIND_GROUND, IDC_KIND_HCURVE, IDC_KIND_VCURVE, IDC_KIND_WHOLE, IDC_KIND_CROSS,
                   IDC_KIND_DENSE})
        if (CWnd* box = GetDlgItem(id)) box->EnableWindow(kinds ? TRUE : FALSE);
    UpdateData(FALSE);
}

void CZdmDrawNewDlg::OnListBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    if (CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, m_list.GetItemText(row, column)))
        edit->SetSel(0, -1);
}

void CZdmDrawNewDlg::OnListEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.pszText == nullptr) return;
    const CString text = info->item.pszText;
    if (info->item.iSubItem == 1 && !gradeworks::ZdmRemarkAllowed(text)) {
        DL::ShowToolTip(&m_list, L"Tarvel提示", gradeworks::kZdmRemarkRefused, MB_ICONINFORMATION, 4000);
        return;
    }
    TakeRows();
    if (m_StakeList.EndEdit(info->item.iItem, info->item.iSubItem, text)) ShowRows();
}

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
        const bool repeat = !previous.IsEmpty() && text.CompareNoCase(previous) == 0;
        previous = text;
        if (!repeat) m_Rows.push_back({text, L""});
    }
    if (!skipped.IsEmpty()) acutPrintf(L"\n桩号文件中不是本道路桩号的行未读入：%s", skipped.GetString());
    m_StakeList.SortRows();
    ShowRows();
}
