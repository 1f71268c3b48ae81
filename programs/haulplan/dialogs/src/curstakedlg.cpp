/*
 * Offers the one-stake items that have both cut and fill left as checked rows, and collects the
 * ones still checked on OK. OnInitDialog filters the candidates and stores in each row's item data
 * the candidate's index; OnOK uses that index to get back from a row to its item. The candidates
 * must therefore be set before the modal run and stay unchanged during it, and the items they
 * point to must outlive the dialog.
 */
#include "haulplan/dialogs/curstakedlg.h"

#include "tablerows.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

#include <algorithm>

namespace {

using namespace platform::dialogstyle;
using Dlg = CCurStakeAllocationDlg;

const platform::ResourceRegistration kCurStakeResources({
    .dialogs = {{.id = Dlg::IDD,
                 .caption = L"本桩调配",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 243, 250},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{Dlg::IDC_LIST, L"SysListView32", L"", kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT,
                               {7, 6, 228, 217}},
                              {Dlg::IDC_ALL, L"Button", L"全选", kButton, {7, 229, 25, 14}},
                              {Dlg::IDC_NONE, L"Button", L"全不选", kButton, {34, 229, 33, 14}},
                              {Dlg::IDC_INVERT, L"Button", L"反选", kButton, {69, 229, 25, 14}},
                              {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {132, 229, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kButton, {186, 229, 50, 14}}}}},
});

// A segment's cut or fill of this much or less (cubic metres) is nothing
// to allocate.
constexpr double kLeastVolume = 0.001;

} // namespace

BEGIN_MESSAGE_MAP(CCurStakeAllocationDlg, CDialog)
ON_BN_CLICKED(CCurStakeAllocationDlg::IDC_ALL, &CCurStakeAllocationDlg::OnAll)
ON_BN_CLICKED(CCurStakeAllocationDlg::IDC_NONE, &CCurStakeAllocationDlg::OnNone)
ON_BN_CLICKED(CCurStakeAllocationDlg::IDC_INVERT, &CCurStakeAllocationDlg::OnInvert)
END_MESSAGE_MAP()

CCurStakeAllocationDlg::CCurStakeAllocationDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CCurStakeAllocationDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CCurStakeAllocationDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_list to its control, so it has to
    // precede the first use of the list.
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, L"本桩调配", LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, L"填方", LVCFMT_LEFT, 85);
    m_list.InsertColumn(2, L"挖方", LVCFMT_LEFT, 85);
    for (std::size_t i = 0; i < m_candidates.size(); ++i) {
        const CDbAllocationOneStake* item = m_candidates[i];
        if (item == nullptr || item->GetCutItem() == nullptr || item->GetFillItem() == nullptr) continue;
        const StakeAllocationRecord cut = item->GetCutItem()->GetRecord();
        const StakeAllocationRecord fill = item->GetFillItem()->GetRecord();
        // Both volumes must exceed the limit: a cut of 500 beside a fill of 0.001 gives no row.
        if (cut.availableCut <= kLeastVolume || fill.fillNeeded <= kLeastVolume) continue;
        CString range;
        // The range shown is the overlap of the two records: cut 100 to 200 and fill 150 to 250
        // read 150.000～200.000.
        range.Format(L"%.3f～%.3f", std::max(cut.start, fill.start), std::min(cut.end, fill.end));
        // Skipped candidates make row and index differ: if candidates 0 and 2 pass, they become
        // rows 0 and 1 with item data 0 and 2.
        const int row = m_list.GetItemCount();
        m_list.InsertItem(row, range);
        m_list.SetItemText(row, 1, haulplan::Fixed3(fill.fillNeeded));
        m_list.SetItemText(row, 2, haulplan::Fixed3(cut.availableCut));
        m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
        m_list.SetCheck(row, TRUE);
    }
    // An empty table ends the modal run before the user can press OK, so GetSelected returns an
    // empty list.
    if (m_list.GetItemCount() == 0) {
        haulplan::Tell(*this, L"没有可用的本桩调配", MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

void CCurStakeAllocationDlg::OnAll() {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetCheck(row, TRUE);
}

void CCurStakeAllocationDlg::OnNone() {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetCheck(row, FALSE);
}

void CCurStakeAllocationDlg::OnInvert() {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetCheck(row, m_list.GetCheck(row) ? FALSE : TRUE);
}

void CCurStakeAllocationDlg::OnOK() {
    // Starts afresh, so a selection from an earlier run of the same object does not linger.
    m_selected.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const DWORD_PTR index = m_list.GetItemData(row);
        if (index < m_candidates.size() && m_list.GetCheck(row)) m_selected.push_back(m_candidates[index]);
    }
    CDialog::OnOK();
}
