#include "setupdesk/settings/cmdmanager.h"

#include "setupdesk/settings/menutree.h"
#include "setupdesk/settings/usercmd.h"

#include "roadcore/frame/appinfo.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"

namespace {

using platform::dialogstyle::kChild;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CCmdManagerDlg::IDD,
          .caption = L"简化命令",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 330, 260},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CCmdManagerDlg::IDC_MENU_TREE,
                        L"SysTreeView32",
                        L"",
                        kChild | WS_TABSTOP | WS_BORDER,
                        {7, 7, 316, 224}},
                       {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {150, 238, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {210, 238, 50, 14}},
                       {CCmdManagerDlg::IDC_HELP_BUTTON,
                        L"Button",
                        L"帮助",
                        kChild | WS_TABSTOP,
                        {270, 238, 50, 14}}}},
         {.id = CCmdHelpDlg::IDD,
          .caption = L"Tarvel帮助",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 300, 200},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CCmdHelpDlg::IDC_TEXT, L"Static", L"", kChild | SS_LEFT, {7, 7, 286, 166}},
                       {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {180, 180, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {240, 180, 50, 14}}}}},
});

} // namespace

BEGIN_MESSAGE_MAP(CCmdManagerDlg, CAcUiDialog)
ON_BN_CLICKED(CCmdManagerDlg::IDC_HELP_BUTTON, &CCmdManagerDlg::OnHelpButton)
END_MESSAGE_MAP()

CCmdManagerDlg::CCmdManagerDlg(int kind, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources), m_tree(std::make_unique<CMyTreeListCtrl>()), m_kind(kind) {}

CCmdManagerDlg::~CCmdManagerDlg() = default;

BOOL CCmdManagerDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_tree->SubclassDlgItem(IDC_MENU_TREE, this);
    m_tree->SetMenuKind(m_kind);
    m_tree->InitTree();
    return TRUE;
}

void CCmdManagerDlg::OnOK() {
    if (!m_tree->SaveUserCommands()) return;
    if (!setupdesk::QueueLoadLisp(setupdesk::GetUserCmdFilePath(m_kind)))
        MessageBox(L"命令集文件定义失败!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
    CAcUiDialog::OnOK();
}

void CCmdManagerDlg::OnCancel() {
    // Restores the definitions whose removal was queued at opening.
    setupdesk::QueueLoadLisp(setupdesk::GetUserCmdFilePath(m_kind));
    CAcUiDialog::OnCancel();
}

CString CCmdManagerDlg::HelpText() const {
    CString text, part;
    part.Format(L"【1】命令集文件保存在文件\"%s\"中,请注意备份此文件。\r\n",
                setupdesk::GetUserCmdFilePath(m_kind).GetString());
    text += part;
    part.Format(L"【2】自定义命令不区分大小写，不能全是数字，最好不用特殊字符，不要有汉字，长度不宜超过%"
                L"d个字符。\r\n",
                setupdesk::kMaxUserCmdLength);
    text += part;
    text += L"【3】命令定义成功后，对当前图形以及后续的图形都有效，无需重新定义。\r\n";
    const bool qel = g_pVorlAppInfo != nullptr && g_pVorlAppInfo->IsProductQEL();
    part.Format(L"【4】该程序只对%s软件定义的命令和用户定义过的快捷命令做冲突检查，", qel ? L"QEL" : L"VORL");
    text += part;
    text += L"如果用户定义命令与AutoCAD自身命令相冲突，并不检查。\r\n事实上,"
            L"AutoCAD的本身命令，如\"LINE\"等命令是不能重新定义的。\r\n";
    text += L"【5】如果需要自定义命令，请手工修改acad.pgp文件。 详情请看AutoCAD帮助。\r\n";
    text += L"【6】如果您发现该程序中有缺点和错误，肯请您批评指正。\r\n";
    return text;
}

void CCmdManagerDlg::OnHelpButton() {
    CCmdHelpDlg help(nullptr, m_hResourceModule);
    help.SetText(HelpText());
    help.DoModal();
}

CCmdHelpDlg::CCmdHelpDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

BOOL CCmdHelpDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetDlgItemText(IDC_TEXT, m_text);
    return TRUE;
}
