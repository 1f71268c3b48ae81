#include "roadcore/model/stakelistconv.h"

#include "roadstore/dltools.h"
#include "roadstore/htmlview.h"
#include "roadstore/superedit.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cwchar>
#include <type_traits>

namespace {

constexpr const wchar_t* kListConvCaption = L"Tarvel提示";
constexpr DWORD kListConvEditStyle = 5; // a click on a cell asks the owner for an editor
constexpr double kListConvHugeValue = 1e30;
constexpr double kLeastRange = 0.0001; // a range must rise by this
constexpr UINT kListConvBalloonIcon = 64;
constexpr int kListConvBalloonMs = 4000;
using namespace platform::dialogstyle;
constexpr DWORD kListConvList = kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP;

const platform::ResourceRegistration kListConvResources({
    .dialogs =
        {{.id = CConvertStkListDlg::IDD,
          .caption = L"桩号列表转换",
          .style = kModal,
          .rect = {0, 0, 317, 220},
          .fontName = L"MS Shell Dlg",
          .fontSize = 8,
          .controls =
              {{IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {206, 199, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {260, 199, 50, 14}},
               {CConvertStkListDlg::IDC_REAL, L"SysListView32", L"", kListConvList, {7, 18, 136, 165}},
               {CConvertStkListDlg::IDC_CHAIN, L"SysListView32", L"", kListConvList, {174, 18, 136, 165}},
               {0xFFFF, L"Static", L"断链前桩号:", kChild, {7, 7, 44, 8}},
               {0xFFFF, L"Static", L"断链后桩号:", kChild, {174, 7, 44, 8}},
               {CConvertStkListDlg::IDC_TO_CHAIN, L"Button", L"->", kChild | WS_TABSTOP, {144, 96, 29, 14}},
               {CConvertStkListDlg::IDC_TO_REAL, L"Button", L"<-", kChild | WS_TABSTOP, {144, 78, 29, 14}},
               {0xFFFF, L"Static", L"提示:请在输入断链后桩号时加上断链分段前缀", kChild, {7, 185, 164, 8}},
               {0xFFFF, L"Static", L"当前断链分段前缀:", kChild, {7, 199, 68, 8}},
               {CConvertStkListDlg::IDC_PREFIX, L"Static", L"没有断链", kChild, {80, 199, 96, 8}}}}},
});

// A cell's number (no number: 0).
double ListConvNumber(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// The cell's number by the dialogs' rule; false when the text is no number.
bool StrictNumber(const CString& text, double& value) {
    return ui::ReadTypedNumber(text, value);
}

void Columns(CKVListCtrl& list, bool ranges) {
    list.SetKVListCtrlStyle(kListConvEditStyle);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                          LVS_EX_GRIDLINES);
    list.EnableSort(0);
    if (ranges) {
        list.InsertColumn(0, L"起始桩号", LVCFMT_LEFT, 100);
        list.InsertColumn(1, L"结束桩号", LVCFMT_LEFT, 100);
    } else {
        list.InsertColumn(0, L"桩号", LVCFMT_LEFT, 120);
    }
}

int AddRow(CKVListCtrl& list, const CString& first) {
    return list.InsertItem(list.GetItemCount(), first);
}

template <class List> bool Run(const wchar_t* stakeCode, List& callerList, bool showMessage, bool ranges) {
    CAcModuleResourceOverride resources; // the dialog's template is the library's
    CConvertStkListDlg dialog(acedGetAcadFrame());
    dialog.m_brokenChain.SetStakeCode(stakeCode != nullptr ? stakeCode : L"");
    if (dialog.m_brokenChain.IsEmpty()) {
        if (showMessage) {
            CString text;
            text.Format(L"没有找到桩号代号为\"%s\"的道路的断链信息,请检查",
                        stakeCode != nullptr ? stakeCode : L"");
            MessageBox(adsw_acadMainWnd(), text, kListConvCaption, MB_OK | MB_ICONINFORMATION);
        }
        return false;
    }
    dialog.m_bRangeMode = ranges;
    if constexpr (std::is_same_v<List, CStakeRangeArray>)
        dialog.m_ranges.Copy(callerList);
    else
        dialog.m_stakes.Copy(callerList);
    if (dialog.DoModal() != IDOK) return false;
    if constexpr (std::is_same_v<List, CStakeRangeArray>)
        callerList.Copy(dialog.m_ranges);
    else
        callerList.Copy(dialog.m_stakes);
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CConvertStkListDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_REAL, &CConvertStkListDlg::OnBeginEditReal)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_REAL, &CConvertStkListDlg::OnEndEdit)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_CHAIN, &CConvertStkListDlg::OnBeginEditChain)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_CHAIN, &CConvertStkListDlg::OnEndEdit)
ON_BN_CLICKED(IDC_TO_REAL, &CConvertStkListDlg::OnToReal)
ON_BN_CLICKED(IDC_TO_CHAIN, &CConvertStkListDlg::OnToChain)
END_MESSAGE_MAP()

CConvertStkListDlg::CConvertStkListDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {}

void CConvertStkListDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PREFIX, m_prefix);
    DDX_Control(dx, IDC_REAL, m_realList);
    DDX_Control(dx, IDC_CHAIN, m_chainList);
}

CString CConvertStkListDlg::ChainText(double station) const {
    CString letter;
    const double written = m_brokenChain.AdjustStake(station, letter);
    return letter + DL::TrimRight0(written);
}

BOOL CConvertStkListDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    Columns(m_realList, m_bRangeMode);
    Columns(m_chainList, m_bRangeMode);
    if (m_bRangeMode) {
        for (INT_PTR i = 0; i < m_ranges.GetSize(); ++i) {
            const HDM::CDist_High& r = m_ranges[i];
            const int row = AddRow(m_realList, DL::TrimRight0(r.m_dDist));
            m_realList.SetItemText(row, 1, DL::TrimRight0(r.m_dHigh));
            const int chainRow = AddRow(m_chainList, ChainText(r.m_dDist));
            m_chainList.SetItemText(chainRow, 1, ChainText(r.m_dHigh));
        }
    } else {
        for (INT_PTR i = 0; i < m_stakes.GetSize(); ++i) {
            AddRow(m_realList, DL::TrimRight0(m_stakes[i]));
            AddRow(m_chainList, ChainText(m_stakes[i]));
        }
    }
    CString first, last;
    m_brokenChain.GetPrefixRange(first, last);
    if (!first.IsEmpty()) m_prefix.SetWindowText(first + L" ~ " + last);
    return TRUE;
}

void CConvertStkListDlg::OnBeginEditReal(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const CString text = m_realList.GetItemText(info->item.iItem, info->item.iSubItem);
    if (CSuperEdit* edit = m_realList.ShowInPlaceEdit(info->item.iItem, info->item.iSubItem, nullptr)) {
        edit->SetInputFloat(0, -kListConvHugeValue, kListConvHugeValue, 0, 1, nullptr);
        if (!text.IsEmpty()) edit->SetWindowText(text);
        edit->SetSel(0, -1);
    }
    *result = 0;
}

void CConvertStkListDlg::OnBeginEditChain(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const CString text = m_chainList.GetItemText(info->item.iItem, info->item.iSubItem);
    if (CSuperEdit* edit = m_chainList.ShowInPlaceEdit(info->item.iItem, info->item.iSubItem, nullptr)) {
        if (!text.IsEmpty()) edit->SetWindowText(text);
        edit->SetSel(0, -1);
    }
    *result = 0;
}

void CConvertStkListDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    CKVListCtrl& list = header->idFrom == IDC_REAL ? m_realList : m_chainList;
    const CString text = info->item.pszText != nullptr ? info->item.pszText : L"";
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row >= 0 && row < list.GetItemCount() && text.CompareNoCase(list.GetItemText(row, column)) != 0)
        list.SetItemText(row, column, text);
    *result = 0;
}

void CConvertStkListDlg::OnToChain() {
    m_chainList.DeleteAllItems();
    for (int i = 0; i < m_realList.GetItemCount(); ++i) {
        const int row = AddRow(m_chainList, ChainText(ListConvNumber(m_realList.GetItemText(i, 0))));
        if (m_bRangeMode) m_chainList.SetItemText(row, 1, ChainText(ListConvNumber(m_realList.GetItemText(i, 1))));
    }
}

void CConvertStkListDlg::OnToReal() {
    m_realList.DeleteAllItems();
    for (int i = 0; i < m_chainList.GetItemCount(); ++i) {
        const int row = AddRow(
            m_realList, DL::TrimRight0(m_brokenChain.GetRealStake(m_chainList.GetItemText(i, 0), false)));
        if (m_bRangeMode)
            m_realList.SetItemText(
                row, 1, DL::TrimRight0(m_brokenChain.GetRealStake(m_chainList.GetItemText(i, 1), false)));
    }
}

void CConvertStkListDlg::Refuse(const CString& message) {
    DL::ShowToolTip(&m_realList, kListConvCaption, message, kListConvBalloonIcon, kListConvBalloonMs);
}

void CConvertStkListDlg::OnOK() {
    const int rows = m_realList.GetItemCount();
    const int columns = m_bRangeMode ? 2 : 1;
    CArray<double, double> values;
    CString message;
    for (int i = 0; i < rows; ++i) {
        for (int c = 0; c < columns; ++c) {
            double value = 0;
            if (!StrictNumber(m_realList.GetItemText(i, c), value)) {
                message.Format(L"第%d行的桩号不是数字", i + 1);
                Refuse(message);
                return;
            }
            values.Add(value);
        }
    }
    if (!m_bRangeMode) {
        m_stakes.Copy(values);
        EndDialog(IDOK);
        return;
    }
    for (int i = 0; i < rows; ++i) {
        if (values[2 * i + 1] - values[2 * i] < kLeastRange) {
            message.Format(L"第%d行的结束桩号必须大于起始桩号", i + 1);
            Refuse(message);
            return;
        }
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = i + 1; j < rows; ++j) {
            double low = values[2 * i], high = values[2 * i + 1];
            if (DL::InterSection(low, high, values[2 * j], values[2 * j + 1]) != 0) {
                message.Format(L"第%d行和第%d行桩号范围有重叠", i + 1, j + 1);
                Refuse(message);
                return;
            }
        }
    }
    m_ranges.RemoveAll();
    for (int i = 0; i < rows; ++i) {
        HDM::CDist_High range(values[2 * i], values[2 * i + 1]);
        m_ranges.Add(range);
    }
    EndDialog(IDOK);
}

namespace DL {

bool ShowConvertStkListDlg(const wchar_t* stakeCode, CArray<double, double>& stakes, bool showMessage) {
    return Run(stakeCode, stakes, showMessage, false);
}

bool ShowConvertStkListDlg(const wchar_t* stakeCode, CStakeRangeArray& ranges, bool showMessage) {
    return Run(stakeCode, ranges, showMessage, true);
}

} // namespace DL
