// The kerb radius settings dialog: the tables of lysbj.set in the list, the
// corner settings in the drawing's LISP symbols.
#include "planworks/junctiontools/kerbsetdlg.h"

#include "roadstore/curprj.h"
#include "roadstore/htmlview.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/menu.h"

#include <cwchar>

namespace planworks {
namespace {

using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kRadio;

constexpr const wchar_t* kKerbSetTipTitle = L"Tarvel提示";
constexpr UINT kKerbSetTipIcon = 64;
constexpr int kKerbSetTipTime = 4000;
constexpr const wchar_t* kKerbSetFactorLabel = L"右转车速系数：";
constexpr const wchar_t* kKerbSetRadiusLabel = L"默 认 半 径：";
// The speed factor is a share of the design speed, strictly between 0 and 1:
// the box's bounds, no tolerance.
constexpr double kKerbSetFactorMin = 0.001, kKerbSetFactorMax = 0.999;
constexpr double kKerbSetRadiusMax = 30;
constexpr double kKerbSetBackMax = 20;
constexpr double kKerbSetCellMin = 1, kKerbSetCellMax = 100000;

const platform::ResourceRegistration kKerbSetDialogResources({
    .dialogs = {{.id = CRdSetDlg::IDD,
                 .caption = L"倒角设置",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 250, 230},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {CRdSetDlg::IDC_RD_SPEED, L"Button", L"车速", kRadio | WS_GROUP, {8, 8, 40, 10}},
                     {CRdSetDlg::IDC_RD_WIDTH, L"Button", L"路宽", kRadio, {56, 8, 40, 10}},
                     {CRdSetDlg::IDC_RD_LIST, L"SysListView32", L"",
                      kChild | WS_TABSTOP | WS_BORDER | WS_GROUP | LVS_REPORT | LVS_SHOWSELALWAYS, {8, 22, 234, 100}},
                     {0xFFFF, L"Static", L"人行道边线：", kChild, {8, 130, 60, 8}},
                     {CRdSetDlg::IDC_RD_SIDEWALK_FILLET, L"Button", L"倒角", kRadio | WS_GROUP, {72, 129, 36, 10}},
                     {CRdSetDlg::IDC_RD_SIDEWALK_CUT, L"Button", L"切角", kRadio, {112, 129, 36, 10}},
                     {0xFFFF, L"Static", L"简绘道路边线：", kChild | WS_GROUP, {8, 146, 60, 8}},
                     {CRdSetDlg::IDC_RD_EDGE_FILLET, L"Button", L"倒角", kRadio | WS_GROUP, {72, 145, 36, 10}},
                     {CRdSetDlg::IDC_RD_EDGE_CUT, L"Button", L"切角", kRadio, {112, 145, 36, 10}},
                     {0xFFFF, L"Static", L"中央绿化带回退距离：", kChild | WS_GROUP, {8, 162, 90, 8}},
                     {CRdSetDlg::IDC_RD_CENTRE_BACK, L"Edit", L"", kEdit, {100, 160, 50, 12}},
                     {0xFFFF, L"Static", L"两侧绿化带回退距离：", kChild, {8, 178, 90, 8}},
                     {CRdSetDlg::IDC_RD_SIDE_BACK, L"Edit", L"", kEdit, {100, 176, 50, 12}},
                     {CRdSetDlg::IDC_RD_VALUE_LABEL, L"Static", L"右转车速系数：", kChild, {8, 194, 90, 8}},
                     {CRdSetDlg::IDC_RD_VALUE, L"Edit", L"", kEdit, {100, 192, 50, 12}},
                     {IDOK, L"Button", L"确定", platform::dialogstyle::kButton | BS_DEFPUSHBUTTON, {130, 210, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", platform::dialogstyle::kButton, {190, 210, 50, 14}},
                 }}},
});

// A global LISP symbol: its text, or its real; false when missing or of
// another type.
bool KerbSetSymbolText(const wchar_t* name, CString& text) {
    resbuf* value = nullptr;
    if (acedGetSym(name, &value) != RTNORM || value == nullptr) return false;
    const bool found = value->restype == RTSTR && value->resval.rstring != nullptr;
    if (found) text = value->resval.rstring;
    acutRelRb(value);
    return found;
}

double KerbSetSymbolReal(const wchar_t* name, double fallback) {
    resbuf* value = nullptr;
    if (acedGetSym(name, &value) != RTNORM || value == nullptr) return fallback;
    const double result = value->restype == RTREAL ? value->resval.rreal : fallback;
    acutRelRb(value);
    return result;
}

void PutKerbSetText(const wchar_t* name, const wchar_t* text) {
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<wchar_t*>(text);
    acedPutSym(name, &value);
}

void PutKerbSetReal(const wchar_t* name, double number) {
    resbuf value{};
    value.restype = RTREAL;
    value.resval.rreal = number;
    acedPutSym(name, &value);
}

bool KerbSetRowComplete(const JckPub::BData& row, bool width) {
    auto filled = [](CString text) { return !text.Trim().IsEmpty(); };
    return filled(row.m_key1) && filled(row.m_radius) && (!width || filled(row.m_key2));
}

void DropIncompleteKerbRows(JckPub::BDataArray& table, bool width) {
    for (INT_PTR i = table.GetSize() - 1; i >= 0; --i)
        if (!KerbSetRowComplete(table[i], width)) table.RemoveAt(i);
}

} // namespace

BEGIN_MESSAGE_MAP(CRdSetDlg, CDialog)
ON_BN_CLICKED(CRdSetDlg::IDC_RD_SPEED, &CRdSetDlg::OnSpeedMode)
ON_BN_CLICKED(CRdSetDlg::IDC_RD_WIDTH, &CRdSetDlg::OnWidthMode)
ON_NOTIFY(LVN_BEGINLABELEDITW, CRdSetDlg::IDC_RD_LIST, &CRdSetDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDITW, CRdSetDlg::IDC_RD_LIST, &CRdSetDlg::OnEndLabelEdit)
ON_COMMAND(CRdSetDlg::ID_RD_NEW_ROW, &CRdSetDlg::OnNewRow)
ON_COMMAND(CRdSetDlg::ID_RD_DELETE_ROW, &CRdSetDlg::OnDeleteRow)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CRdSetDlg::CRdSetDlg(CWnd* parent) : CDialog(IDD, parent) {}

INT_PTR CRdSetDlg::DoModal() {
    platform::ResourceModuleScope scope(kKerbSetDialogResources.Module());
    return CDialog::DoModal();
}

void CRdSetDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RD_LIST, m_list);
    DDX_Radio(dx, IDC_RD_SPEED, m_nMode);
    DDX_Radio(dx, IDC_RD_SIDEWALK_FILLET, m_nSidewalkCorner);
    DDX_Radio(dx, IDC_RD_EDGE_FILLET, m_nEdgeCorner);
    DDX_Control(dx, IDC_RD_CENTRE_BACK, m_editCentreBack);
    DDX_Control(dx, IDC_RD_SIDE_BACK, m_editSideBack);
    DDX_Control(dx, IDC_RD_VALUE, m_editValue);
    DDX_Text(dx, IDC_RD_CENTRE_BACK, m_dCentreBack);
    DDX_Text(dx, IDC_RD_SIDE_BACK, m_dSideBack);
    DDX_Text(dx, IDC_RD_VALUE, m_dValue);
}

void CRdSetDlg::ReadSymbols() {
    CString text;
    m_nSidewalkCorner = KerbSetSymbolText(L"rxddef", text) && text == L"rxdqj" ? kCutCorner : kFilletCorner;
    m_nEdgeCorner = KerbSetSymbolText(L"hxdef", text) && text == L"hxdj" ? kFilletCorner : kCutCorner;
    m_nMode = KerbSetSymbolText(L"djbjdef", text) && text == L"lk" ? kWidthMode : kSpeedMode;
    m_dCentreBack = KerbSetSymbolReal(L"centergreenbacklength", 5);
    m_dSideBack = KerbSetSymbolReal(L"rlgreenbacklength", 5);
    m_dSpeedFactor = KerbSetSymbolReal(L"rightspeedmodulus", 0.7);
    m_dDefaultRadius = KerbSetSymbolReal(L"djbj", 15);
}

void CRdSetDlg::WriteSymbols() const {
    PutKerbSetText(L"rxddef", m_nSidewalkCorner == kCutCorner ? L"rxdqj" : L"rxddj");
    PutKerbSetText(L"hxdef", m_nEdgeCorner == kCutCorner ? L"hxqj" : L"hxdj");
    PutKerbSetText(L"djbjdef", m_nMode == kWidthMode ? L"lk" : L"cs");
    PutKerbSetReal(L"centergreenbacklength", m_dCentreBack);
    PutKerbSetReal(L"rlgreenbacklength", m_dSideBack);
    PutKerbSetReal(L"rightspeedmodulus", m_dSpeedFactor);
    PutKerbSetReal(L"djbj", m_dDefaultRadius);
}

void CRdSetDlg::SetUpMode() {
    while (m_list.DeleteColumn(0)) {
    }
    if (m_nMode == kWidthMode) {
        m_list.InsertColumn(0, L"路宽一", LVCFMT_LEFT, 55);
        m_list.InsertColumn(1, L"路宽二", LVCFMT_LEFT, 55);
        m_list.InsertColumn(2, L"路缘石半径", LVCFMT_LEFT, 90);
        SetDlgItemText(IDC_RD_VALUE_LABEL, kKerbSetRadiusLabel);
        m_dValue = m_dDefaultRadius;
        m_editValue.SetInputFloat(m_dDefaultRadius, 0, kKerbSetRadiusMax, 0, 1, L"");
    } else {
        m_list.InsertColumn(0, L"右转设计速度", LVCFMT_LEFT, 100);
        m_list.InsertColumn(1, L"路缘石半径", LVCFMT_LEFT, 100);
        SetDlgItemText(IDC_RD_VALUE_LABEL, kKerbSetFactorLabel);
        m_dValue = m_dSpeedFactor;
        m_editValue.SetInputFloat(m_dSpeedFactor, kKerbSetFactorMin, kKerbSetFactorMax, 0, 1, L"");
    }
    m_editValue.SetWindowValue(m_dValue);
}

void CRdSetDlg::FillList() {
    m_list.DeleteAllItems();
    const bool width = m_nMode == kWidthMode;
    const JckPub::BDataArray& table = width ? m_widths : m_speeds;
    for (INT_PTR i = 0; i < table.GetSize(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), table[i].m_key1);
        if (width) {
            m_list.SetItemText(row, 1, table[i].m_key2);
            m_list.SetItemText(row, 2, table[i].m_radius);
        } else {
            m_list.SetItemText(row, 1, table[i].m_radius);
        }
    }
}

void CRdSetDlg::TakeListRows() {
    const bool width = m_nMode == kWidthMode;
    JckPub::BDataArray& table = width ? m_widths : m_speeds;
    table.RemoveAll();
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        JckPub::BData row;
        row.m_key1 = m_list.GetItemText(i, 0);
        if (width) {
            row.m_key2 = m_list.GetItemText(i, 1);
            row.m_radius = m_list.GetItemText(i, 2);
        } else {
            row.m_radius = m_list.GetItemText(i, 1);
        }
        table.Add(row);
    }
}

BOOL CRdSetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SetKVListCtrlStyle(5);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    m_editCentreBack.SetInputFloat(5, 0, kKerbSetBackMax, 0, 1, L"");
    m_editSideBack.SetInputFloat(5, 0, kKerbSetBackMax, 0, 1, L"");
    ReadSymbols();
    UpdateData(FALSE);
    SetUpMode();
    if (m_bGivenFile) {
        m_strPath = m_strGivenPath;
        CStringArray lines;
        const bool read = m_strPath.Right(4).CompareNoCase(L".set") == 0 &&
                          KV::ReadTextFileToStringArray(m_strPath.GetString(), lines, true, nullptr, nullptr) ==
                              KV::FO_OK &&
                          JckPub::ReadSetFile(m_strPath, m_widths, m_speeds);
        m_nReadStatus = read ? 0 : -1;
        if (!read) {
            PostMessage(WM_CLOSE, 0, 0);
            return TRUE;
        }
    } else {
        CString folder;
        if (DL::GetCurPrjDir(folder) && !folder.IsEmpty()) m_strPath = folder + L"\\" + JckPub::kKerbSetFile;
        JckPub::LoadProjectSetFile(m_widths, m_speeds);
    }
    FillList();
    return TRUE;
}

void CRdSetDlg::SwitchMode(int mode, const wchar_t* editTip, const wchar_t* radioTip) {
    const int before = m_nMode; // the radio already shows the new mode
    UpdateData(TRUE);
    if (before == mode) {
        DL::ShowToolTip(GetDlgItem(mode == kWidthMode ? IDC_RD_WIDTH : IDC_RD_SPEED), kKerbSetTipTitle, radioTip,
                        kKerbSetTipIcon, kKerbSetTipTime);
        return;
    }
    m_nMode = before;
    TakeListRows();
    (before == kWidthMode ? m_dDefaultRadius : m_dSpeedFactor) = m_dValue;
    m_nMode = mode;
    SetUpMode();
    DL::ShowToolTip(&m_editValue, kKerbSetTipTitle, editTip, kKerbSetTipIcon, kKerbSetTipTime);
    FillList();
}

void CRdSetDlg::OnSpeedMode() {
    SwitchMode(kSpeedMode,
               L"右转时实际车速会小于道路设计速度，\n道路设计速度*右转车速系数=右转设计速度，\n"
               L"右转车速系数大于等于0.001小于等于0.999",
               L"按照道路设计车速和右转车速系数进行倒角设置，\n右转车速跟车速表中不匹配时，取表中稍大一级的对应值");
}

void CRdSetDlg::OnWidthMode() {
    SwitchMode(kWidthMode,
               L"路宽指的是慢车道之间的距离，\n按照路宽表取路缘石半径不匹配时，路缘石半径等于默认半径，\n"
               L"默认半径大于等于0，小于等于30",
               L"路宽：道路慢车道之间的距离，\n按照交叉口道路的路宽匹配路宽表，获取相应路缘石半径。\n"
               L"路宽一：右转时起点道路路宽；\n路宽二：右转时结束点道路路宽。\n"
               L"匹配模式为完全匹配，不匹配时，路缘石半径为默认半径");
}

void CRdSetDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    CSuperEdit* edit = m_list.ShowInPlaceEdit(info->item.iItem, info->item.iSubItem,
                                              info->item.pszText != nullptr ? info->item.pszText : L"");
    if (edit == nullptr) return;
    edit->SetInputFloat(kKerbSetCellMin, kKerbSetCellMin, kKerbSetCellMax, 0, 1, L"");
    edit->SetSel(0, -1);
    m_list.EnsureVisible(info->item.iItem, FALSE);
}

void CRdSetDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.pszText != nullptr) m_list.SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
}

void CRdSetDlg::OnNewRow() {
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.EnsureVisible(row, FALSE);
    m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CRdSetDlg::OnDeleteRow() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (position == nullptr) return;
    int row = m_list.GetNextSelectedItem(position);
    m_list.DeleteItem(row);
    m_list.SetFocus();
    if (m_list.GetItemCount() == 0) return;
    if (row >= m_list.GetItemCount()) row = m_list.GetItemCount() - 1;
    m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CRdSetDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (wnd == nullptr || wnd->GetSafeHwnd() != m_list.GetSafeHwnd()) return;
    // Built here rather than loaded: the module's menu resource of this id
    // belongs to the cross-section designer.
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_RD_NEW_ROW, L"新建");
    menu.AppendMenu(MF_STRING, ID_RD_DELETE_ROW, L"删除");
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CRdSetDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    TakeListRows();
    if (m_nMode == kWidthMode)
        m_dDefaultRadius = m_dValue;
    else
        m_dSpeedFactor = m_dValue;
    DropIncompleteKerbRows(m_speeds, false);
    DropIncompleteKerbRows(m_widths, true);
    FillList();
    UpdateData(FALSE);
    if (m_widths.GetSize() > 0 || m_speeds.GetSize() > 0) {
        if (m_strPath.IsEmpty() || !JckPub::WriteSetFile(m_strPath, m_widths, m_speeds))
            KV::MsgOk(GetSafeHwnd(), L"错误,数据不能存入当前工程缘石半径文件,请查找原因!");
    }
    WriteSymbols();
    DL::HideToolTip();
    EndDialog(IDOK);
}

void CRdSetDlg::OnCancel() {
    DL::HideToolTip();
    CDialog::OnCancel();
}

int RdSetFn() {
    CRdSetDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.DoModal();
    return acedRetVoid();
}

int OpenKerbSetFile(const wchar_t* path) {
    CRdSetDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.m_bGivenFile = true;
    dialog.m_strGivenPath = path != nullptr ? path : L"";
    dialog.DoModal();
    return dialog.m_nReadStatus;
}

} // namespace planworks
