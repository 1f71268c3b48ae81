// The older profile drawing dialog's stake list: its kinds (the ground and
// design files read from their paths each time), check boxes, buttons and
// in-place edits over the shared stake list and its rows.
#include "gradeworks/olddrawdlg/zdmdrawdlg.h"

#include "gradeworks/profilesheet/bandtable.h"
#include "gradeworks/zdmdlg/stakerows.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/htmlview.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/commctrl.h"

#include <algorithm>
#include <cmath>

// Builds the stakes of one kind and keeps three things in step: the stakes stored for each kind,
// the rows in m_Rows and the list control. Building reads the ground or design file again from the
// path now in the dialog, and an unreadable file counts as empty for the ground and vertical curve
// points. A check box only marks its kind and refills the rows. Handlers that change rows directly
// first take them back from the control, then alter m_Rows and show it again.
bool CZdmDrawDlg::BuildStakeKind(int kind) {
    if (GetSafeHwnd() != nullptr) UpdateData(TRUE);
    switch (kind) {
    case gradeworks::kPlanDimStakes: m_StakeList.BuildPlanDimStakes(m_strMainStake); break;
    case gradeworks::kGroundPoints: {
        ZDM::CZdmZrgFile ground;
        if (!ground.Read(m_strGroundFile, &m_BrokenChain)) ground.groundPoints.RemoveAll();
        return m_StakeList.BuildGroundPoints(ground);
    }
    case gradeworks::kHCurvePoints: m_StakeList.BuildHCurvePoints(m_strMainStake, false); break;
    case gradeworks::kVCurvePoints: {
        ZDM::CZdmSjgFile design;
        if (!design.Read(m_strDesignFile, &m_BrokenChain)) design.RemoveAll();
        m_StakeList.BuildVCurvePoints(design);
        break;
    }
    case gradeworks::kCrossStakes: m_StakeList.BuildCrossStakes(m_strMainStake); break;
    case gradeworks::kVCurveDense: return BuildVCurveDense();
    default: break;
    }
    return true;
}

bool CZdmDrawDlg::BuildVCurveDense() {
    std::vector<CString>& stakes = KindStakes(gradeworks::kVCurveDense);
    // This is the stored list itself, emptied before the early returns below, so a kind that
    // cannot be built keeps no stakes of an earlier file.
    stakes.clear();
    gradeworks::BandTableSet table;
    gradeworks::BandRows bands;
    CString path;
    if (gradeworks::FindBandTableCopy(L"kvvrzdbt.dat", path)) gradeworks::ReadBandTableFile(path, table, bands);
    const double interval = table.m_dCurveStakeStep;
    // A step of zero or less would never carry the loop below to the curve's end, and fmod by zero
    // gives no number.
    if (interval <= road::kSameStake) return true;
    ZDM::CZdmSjgFile design;
    if (!design.Read(m_strDesignFile, &m_BrokenChain)) return false;
    for (int i = 0; i < static_cast<int>(design.gradePoints.GetSize()); ++i) {
        const ZDM::CBgsData& point = design.gradePoints[i];
        // Only grade points inside the drawing range that have a real curve radius are densified.
        if (point.stake < m_dRangeLow || point.stake > m_dRangeHigh || point.radius < road::kSameRadius) continue;
        double from = point.stake;
        double to = point.stake;
        // Without a curve range both ends fall on the grade point, and the loop below then adds no
        // stake.
        if (!design.BgsGetRange(i, from, to)) from = to = point.stake;
        // The first whole multiple at or after the curve's start; its end
        // is no densification stake.
        double stake = from - std::fmod(from, interval);
        // With step 20 and a curve from 130 to 185, fmod gives 10 and the stake starts at 120,
        // before the curve, so it moves to 140; 140, 160 and 180 are added. For a start at -130
        // fmod gives -10 and the stake is -120 at once, with no move needed.
        if (stake < from - road::kSameStake) stake += interval;
        for (; stake < to - road::kSameStake; stake += interval) {
            CString text;
            text.Format(L"%.3f", stake);
            stakes.push_back(text);
        }
    }
    return true;
}

void CZdmDrawDlg::ShowRows() {
    gradeworks::ShowStakeRows(m_list, m_Rows);
}

void CZdmDrawDlg::TakeRows() {
    gradeworks::TakeStakeRows(m_list, m_Rows);
}

void CZdmDrawDlg::OnKindCheck(int kind) {
    UpdateData(TRUE);
    m_StakeList.MarkStakeKind(kind, KindOn(kind));
    m_StakeList.RefillStakeList();
    ShowRows();
}

void CZdmDrawDlg::OnIntStakesCheck() {
    UpdateData(TRUE);
    m_StakeList.SetIntStakes(m_bIntStakes != 0);
    ShowRows();
}

void CZdmDrawDlg::OnAddStake() {
    UpdateData(TRUE);
    // The control's rows go back into m_Rows first, because ShowRows fills the control anew from
    // there.
    TakeRows();
    gradeworks::DeselectStakeRows(m_list);
    const double stake = m_dExtraStake;
    // Both limits belong to the range; a stake outside it is ignored without a message.
    if (stake < m_dRangeLow || stake > m_dRangeHigh) return;
    CString key;
    key.Format(L"%.3f", stake);
    KindStakes(gradeworks::kExtraStakes).push_back(key);
    // The stake is entered in the kind's list and in the table under the same three-decimal text.
    m_StakeList.StakeTable()[key].Set(gradeworks::kExtraStakes, true);
    const double step = DL::GetDoublePrec(-1);
    const auto same = [&](const gradeworks::ZdmStakeRow& row) {
        return KV::IsDoubleEQ(m_StakeList.RowStake(row.stake), stake, step);
    };
    // A stake that already has a row, within the precision, is marked as extra but gets no second
    // row.
    if (std::none_of(m_Rows.begin(), m_Rows.end(), same)) {
        m_Rows.push_back({m_StakeList.RowText(stake), L""});
        m_StakeList.SortRows();
    }
    ShowRows();
    // The row is looked up only now, since the sort may have moved it.
    gradeworks::SelectStakeRow(m_list, static_cast<int>(std::find_if(m_Rows.begin(), m_Rows.end(), same) - m_Rows.begin()));
}

void CZdmDrawDlg::OnDeleteStake() {
    gradeworks::DeleteSelectedStakes(m_list, m_StakeList, m_Rows);
}

void CZdmDrawDlg::OnOnlyExtraStakes() {
    UpdateData(TRUE);
    gradeworks::SwitchOnlyExtraStakes(*this, m_list, m_StakeList, m_Rows, m_bOnlyExtraStakes != 0);
    UpdateData(FALSE);
}

void CZdmDrawDlg::OnListBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // Only remarks are edited here.
    if (info->item.iSubItem == 1) gradeworks::EditStakeCell(m_list, info->item.iItem, 1);
}

void CZdmDrawDlg::OnListEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    // The control passes a null text when the edit was cancelled.
    if (info->item.pszText == nullptr || info->item.iSubItem != 1) return;
    const CString text = info->item.pszText;
    if (!gradeworks::ZdmRemarkAllowed(text)) {
        DL::ShowToolTip(&m_list, L"Tarvel提示", gradeworks::kZdmRemarkRefused, MB_ICONINFORMATION, 4000);
        // The result stays 0, so the control does not take the text itself and the old remark
        // remains.
        return;
    }
    TakeRows();
    // The row is checked against m_Rows as just rebuilt from the control.
    if (row < 0 || row >= static_cast<int>(m_Rows.size())) return;
    m_Rows[static_cast<size_t>(row)].remark = text;
    ShowRows();
}
