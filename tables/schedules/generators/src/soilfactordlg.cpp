// The conversion factor dialog of the subgrade earth and rock table.
#include "schedules/generators/soilfactordlg.h"
#include "ui/dialog.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/superedit.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

#include <cwchar>

namespace {

constexpr DWORD kSoilFactorListStyle = 5;
constexpr int kSoilFactorColumn = 1;
// The factors the list accepts: the bounds the settings file is read with.
constexpr double kFactorDlgLeast = earthalloc::kLeastFactor;
constexpr double kFactorDlgMost = 10;
constexpr const wchar_t* kSoilFactorClasses[6] = {L"土Ⅰ", L"土Ⅱ", L"土Ⅲ", L"石Ⅳ", L"石Ⅴ", L"石Ⅵ"};

platform::DialogTemplate SoilFactorTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate dialog{.id = CSoilFactorDlg::IDD,
                                    .caption = L"换算系数录入",
                                    .style = kModal,
                                    .rect = {0, 0, 150, 150},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    auto& c = dialog.controls;
    c.push_back({0xffff, L"Button", L"天然方与压实方间的换算系数", kChild | BS_GROUPBOX, {7, 7, 136, 116}});
    c.push_back({CSoilFactorDlg::IDC_FACTORS, L"SysListView32", L"", kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP,
                 {14, 20, 122, 96}});
    c.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {30, 129, 50, 14}});
    c.push_back({IDCANCEL, L"Button", L"取消", kButton, {90, 129, 50, 14}});
    return dialog;
}

const platform::ResourceRegistration kSoilFactorResources({.dialogs = {SoilFactorTemplate()}});

} // namespace

BEGIN_MESSAGE_MAP(CSoilFactorDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CSoilFactorDlg::IDC_FACTORS, &CSoilFactorDlg::OnBeginEditCell)
ON_NOTIFY(LVN_ENDLABELEDIT, CSoilFactorDlg::IDC_FACTORS, &CSoilFactorDlg::OnEndEditCell)
END_MESSAGE_MAP()

CSoilFactorDlg::CSoilFactorDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kSoilFactorResources.Module()) {}

void CSoilFactorDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FACTORS, m_list);
}

BOOL CSoilFactorDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    int decimals = 3;
    m_nDecimals = DL::GetDimPrec(decimals) ? decimals : 3;
    m_list.SetKVListCtrlStyle(kSoilFactorListStyle);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    m_list.InsertColumn(0, L"分类", LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, L"系数", LVCFMT_LEFT, 80);
    for (int k = 0; k < 6; ++k) {
        const int row = m_list.InsertItem(k, kSoilFactorClasses[k]);
        m_list.SetItemText(row, kSoilFactorColumn, DL::FormatString(m_factors.m_value[k], m_nDecimals));
    }
    return TRUE;
}

void CSoilFactorDlg::OnBeginEditCell(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.iSubItem != kSoilFactorColumn) return;
    const CString text = m_list.GetItemText(info->item.iItem, kSoilFactorColumn);
    if (CSuperEdit* edit = m_list.ShowInPlaceEdit(info->item.iItem, kSoilFactorColumn, text)) {
        edit->SetInputFloat(1, kFactorDlgLeast, kFactorDlgMost, 0, 1, nullptr);
        edit->SetSel(0, -1);
    }
}

void CSoilFactorDlg::OnEndEditCell(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    if (row < 0 || row >= m_list.GetItemCount() || info->item.iSubItem != kSoilFactorColumn ||
        info->item.pszText == nullptr)
        return;
    const CString text = info->item.pszText;
    double value = 0;
    if (!earthalloc::ReadFactorText(text.GetString(), kFactorDlgLeast, kFactorDlgMost, value))
        return; // the old factor stays
    if (text.CompareNoCase(m_list.GetItemText(row, kSoilFactorColumn)) != 0)
        m_list.SetItemText(row, kSoilFactorColumn, text);
}

void CSoilFactorDlg::OnOK() {
    // A cell that is no number keeps the dialog open on its row.
    SoilFactor read = m_factors;
    for (int k = 0; k < 6 && k < m_list.GetItemCount(); ++k)
        if (!ui::CellNumber(m_list, k, kSoilFactorColumn, read.m_value[k])) return;
    m_factors = read;
    CAcUiDialog::OnOK();
}
