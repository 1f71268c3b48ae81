/*
 * Asks for a pit's stake and volume, with a free stake edit when defining a pit and a list of
 * existing stakes when changing a capacity. The stake then comes from m_stake in the first case
 * and from the list text m_stakeText in the second. Choosing a stake looks its pit up in m_pits
 * and puts the capacity at the same index into the volume edit, so the two vectors must keep the
 * same order.
 */
#include "haulplan/dialogs/pitdlg.h"
#include "ui/dialog.h"

#include "tablerows.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "commonkit/strtools.h"
#include "roadstore/roadtol.h"

#include <cwchar>

namespace {

using namespace platform::dialogstyle;
using Pits = CPitsSettingDlg;

const platform::ResourceRegistration kPitResources({
    .dialogs = {{.id = Pits::IDD,
                 .caption = L"定义弃土坑",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 137, 64},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xFFFF, L"Static", L"桩号:", kChild, {20, 10, 26, 10}},
                              {0xFFFF, L"Static", L"容积:", kChild, {20, 26, 26, 10}},
                              {Pits::IDC_STAKE, L"Edit", L"", kEdit, {49, 7, 71, 14}},
                              {Pits::IDC_VOLUME, L"Edit", L"", kEdit, {49, 23, 71, 14}},
                              {Pits::IDC_STAKE_LIST, L"ComboBox", L"", kDropList | CBS_SORT, {49, 7, 71, 63}},
                              {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {14, 43, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kButton, {76, 43, 50, 14}}}}},
});

// The same figure as the initial m_volume in the header; a change belongs in both places.
constexpr double kDefaultVolume = 5000;
constexpr double kMostValue = 1e30;

} // namespace

BEGIN_MESSAGE_MAP(CPitsSettingDlg, CDialog)
ON_CBN_SELCHANGE(CPitsSettingDlg::IDC_STAKE_LIST, &CPitsSettingDlg::OnStakeChosen)
END_MESSAGE_MAP()

CPitsSettingDlg::CPitsSettingDlg(PitDialogMode mode, CWnd* parent) : CDialog(IDD, parent), m_mode(mode) {}

CPitsSettingDlg::CPitsSettingDlg(PitDialogMode mode, const std::vector<StakeAllocationRecord>& pits,
                                 const std::vector<double>& capacities, CWnd* parent)
    : CDialog(IDD, parent), m_pits(pits), m_mode(mode), m_capacities(capacities) {}

// When changing a capacity the result is parsed from the list text, so it is the pit's middle
// rounded to three decimals, not the exact value.
double CPitsSettingDlg::GetStake() const {
    double typed = 0; // the stake chosen or typed (no number: 0)
    if (ChangesCapacity()) ui::ReadTypedNumber(m_stakeText, typed);
    return ChangesCapacity() ? typed : m_stake;
}

void CPitsSettingDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STAKE_LIST, m_stakeList);
    DDX_Control(dx, IDC_VOLUME, m_volumeEdit);
    DDX_Control(dx, IDC_STAKE, m_stakeEdit);
    DDX_Text(dx, IDC_STAKE, m_stake);
    DDX_Text(dx, IDC_VOLUME, m_volume);
    DDX_CBString(dx, IDC_STAKE_LIST, m_stakeText);
}

void CPitsSettingDlg::SetInputRules() {
    m_stakeEdit.SetInputFloat(0, -kMostValue, kMostValue, FALSE, TRUE, nullptr);
    m_volumeEdit.SetInputFloat(kDefaultVolume, 0, kMostValue, FALSE, TRUE, nullptr);
}

BOOL CPitsSettingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!ChangesCapacity()) {
        SetWindowText(m_mode == kDefineBorrowPit ? L"定义借土坑" : L"定义弃土坑");
        m_stakeEdit.ShowWindow(SW_SHOW);
        m_stakeList.ShowWindow(SW_HIDE);
    } else {
        SetWindowText(m_mode == kChangeBorrowPit ? L"改借土坑容量" : L"改弃土坑容量");
        m_stakeEdit.ShowWindow(SW_HIDE);
        m_stakeList.ShowWindow(SW_SHOW);
        m_stakeList.ResetContent();
        for (const StakeAllocationRecord& pit : m_pits)
            m_stakeList.AddString(haulplan::Fixed3(pit.Middle()));
        // Keeps one entry in the list, so that selecting and reading entry 0 below still works
        // without pits.
        if (m_pits.empty()) m_stakeList.AddString(L"0");
        m_stakeList.SetCurSel(0);
        // UpdateData(FALSE) below writes m_stakeText into the list; taking it from entry 0 first
        // keeps that entry selected.
        m_stakeList.GetLBText(0, m_stakeText);
        // The list sorts its entries as text, so "1000.000" stands before "200.000" and entry 0
        // need not be the first pit. The OnStakeChosen call at the end replaces this volume with
        // that of the stake selected.
        if (!m_capacities.empty()) m_volume = m_capacities.front();
    }
    SetInputRules();
    UpdateData(FALSE);
    SetInputRules();
    OnStakeChosen();
    return TRUE;
}

void CPitsSettingDlg::OnStakeChosen() {
    if (!ChangesCapacity()) return;
    // Reads the new selection into m_stakeText, and with it the volume edit into m_volume. A
    // volume typed for the previous stake is then overwritten by the capacity found below.
    if (!UpdateData(TRUE)) return;
    double stake = 0;
    if (!ui::ReadTypedNumber(m_stakeText, stake)) return;
    for (std::size_t i = 0; i < m_pits.size(); ++i) {
        // Looks the pit up by stake because the sorted position says nothing about the index in
        // m_pits. The tolerance absorbs the rounding of the list text: a middle of 1234.5678 is
        // listed as 1234.568.
        if (!KV::IsDoubleEQ(m_pits[i].Middle(), stake, road::kSameStake)) continue;
        if (i < m_capacities.size()) m_volume = m_capacities[i];
        break;
    }
    UpdateData(FALSE);
}
