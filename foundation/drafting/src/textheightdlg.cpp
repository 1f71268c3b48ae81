#include "drafting/textheightdlg.h"

#include "commonkit/message.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"

namespace {

using platform::dialogstyle::kChild;

const platform::ResourceRegistration
    kResources(
        {
            .dialogs = {{.id = DlgChangeTextHeight::IDD,
                         .caption = L"修改文字高度",
                         .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         .rect = {0, 0, 172, 145},
                         .fontName = L"宋体",
                         .fontSize = 9,
                         // The two radio buttons stand next to each other: one group.
                         .controls =
                             {
                                 {static_cast<UINT>(-1),
                                  L"Static",
                                  L"修改文字基准点:",
                                  kChild | SS_LEFT,
                                  {14, 15, 61, 8}},
                                 {DlgChangeTextHeight::IDC_BASEPOINT,
                                  L"ComboBox",
                                  L"",
                                  kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                  {95, 13, 64, 99}},
                                 {static_cast<UINT>(-1),
                                  L"Button",
                                  L"修改方式",
                                  kChild | BS_GROUPBOX,
                                  {7, 35, 156, 64}},
                                 {DlgChangeTextHeight::IDC_MODE_HEIGHT,
                                  L"Button",
                                  L"确定修改后文字高度:",
                                  kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                                  {13, 54, 92, 10}},
                                 {DlgChangeTextHeight::IDC_MODE_SCALE,
                                  L"Button",
                                  L"按比例进行缩放:",
                                  kChild | BS_AUTORADIOBUTTON,
                                  {13, 76, 76, 10}},
                                 {DlgChangeTextHeight::IDC_HEIGHT,
                                  L"Edit",
                                  L"",
                                  kChild | WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL,
                                  {105, 53, 51, 14}},
                                 {DlgChangeTextHeight::IDC_SCALE,
                                  L"Edit",
                                  L"",
                                  kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                                  {105, 74, 51, 14}},
                                 {DlgChangeTextHeight::IDC_MTEXT,
                                  L"Button",
                                  L"包括 MTEXT",
                                  kChild | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,
                                  {12, 108, 65, 12}},
                                 {IDOK,
                                  L"Button",
                                  L"确定",
                                  kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                  {24, 124, 50, 14}},
                                 {IDCANCEL,
                                  L"Button",
                                  L"取消",
                                  kChild | WS_TABSTOP | BS_PUSHBUTTON,
                                  {91, 124, 50, 14}},
                             }}},
        });

const wchar_t* const kBasePoints[] = {L"左上", L"左下", L"左中", L"右上", L"右下",
                                      L"右中", L"中上", L"中下", L"中心"};

} // namespace

BEGIN_MESSAGE_MAP(DlgChangeTextHeight, CDialog)
ON_BN_CLICKED(DlgChangeTextHeight::IDC_MODE_HEIGHT, &DlgChangeTextHeight::OnModeHeight)
ON_BN_CLICKED(DlgChangeTextHeight::IDC_MODE_SCALE, &DlgChangeTextHeight::OnModeScale)
END_MESSAGE_MAP()

DlgChangeTextHeight::DlgChangeTextHeight() : CDialog(IDD, nullptr) {}

BOOL DlgChangeTextHeight::OnInitDialog() {
    CDialog::OnInitDialog();
    // The list's items, as the template carries them.
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_BASEPOINT)); list && list->GetCount() == 0)
        for (const wchar_t* item : kBasePoints)
            list->AddString(item);
    m_dScale = 1.0;
    m_nBasePoint = 1;
    m_nMode = 0;
    UpdateData(FALSE);
    SetDlgItemText(IDC_HEIGHT, m_strInitHeight);
    EnableFields(true);
    return TRUE;
}

void DlgChangeTextHeight::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BASEPOINT, m_cbBasePoint);
    DDX_Check(dx, IDC_MTEXT, m_bIncludeMText);
    DDX_CBIndex(dx, IDC_BASEPOINT, m_nBasePoint);
    DDX_Text(dx, IDC_HEIGHT, m_dHeight);
    DDX_Text(dx, IDC_SCALE, m_dScale);
    DDX_Radio(dx, IDC_MODE_HEIGHT, m_nMode);
}

void DlgChangeTextHeight::EnableFields(bool height) {
    if (CWnd* edit = GetDlgItem(IDC_HEIGHT)) edit->EnableWindow(height);
    if (CWnd* edit = GetDlgItem(IDC_SCALE)) edit->EnableWindow(!height);
}

void DlgChangeTextHeight::OnModeHeight() {
    EnableFields(true);
}

void DlgChangeTextHeight::OnModeScale() {
    EnableFields(false);
}

void DlgChangeTextHeight::Refuse(const wchar_t* text, int control) {
    KV::MsgBox(GetSafeHwnd(), text, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* target = GetDlgItem(control)) GotoDlgCtrl(target);
}

void DlgChangeTextHeight::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_nBasePoint < 0) {
        Refuse(L"没有选择文字缩放基点!", IDC_BASEPOINT);
        return;
    }
    if (m_nMode == 0 && !(m_dHeight > 0)) {
        Refuse(L"文字高度必须为正数!", IDC_HEIGHT);
        return;
    }
    if (m_nMode == 1 && !(m_dScale > 0)) {
        Refuse(L"比例系数必须为正数!", IDC_SCALE);
        return;
    }
    m_cbBasePoint.GetLBText(m_nBasePoint, m_strBasePoint);
    EndDialog(IDOK);
}
