#include "roadcore/frame/aboutdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/frameicons.h"

#include "commonkit/fileutil.h"
#include "hostui/hostwnd.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/cursor.h"

namespace roadframe {

namespace {

using platform::dialogstyle::kChild;
constexpr const wchar_t* kDialogName = L"roadcore:CAboutDlg";
constexpr const wchar_t* kShowRecord = L"ShowRecord";

const platform::ResourceRegistration
    kResources(
        {
            .dialogs =
                {{.id = CAboutDlg::IDD,
                  .caption = L"关于",
                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  .rect = {0, 0, 203, 290},
                  .fontName = L"宋体",
                  .fontSize = 9,
                  .controls =
                      {
                          {CAboutDlg::IDC_LOGO, L"Static", L"", kChild | SS_BITMAP, {7, 7, 189, 60}},
                          {static_cast<UINT>(-1), L"Static", L"版本：", kChild | SS_LEFT, {10, 74, 30, 8}},
                          {CAboutDlg::IDC_RELEASE,
                           L"Edit",
                           L"",
                           kChild | ES_READONLY | ES_AUTOHSCROLL,
                           {42, 72, 150, 12}},
                          {CAboutDlg::IDC_HOME, L"Static", L"主页", kChild | SS_NOTIFY, {10, 90, 40, 8}},
                          {CAboutDlg::IDC_FORUM, L"Static", L"论坛", kChild | SS_NOTIFY, {55, 90, 40, 8}},
                          {CAboutDlg::IDC_CONTACT,
                           L"Static",
                           L"联系我们",
                           kChild | SS_NOTIFY,
                           {100, 90, 40, 8}},
                          {CAboutDlg::IDC_SOFTWARE,
                           L"Static",
                           L"软件下载",
                           kChild | SS_NOTIFY,
                           {10, 102, 40, 8}},
                          {CAboutDlg::IDC_DEMO, L"Static", L"演示下载", kChild | SS_NOTIFY, {55, 102, 40, 8}},
                          {CAboutDlg::IDC_FRAME, L"Static", L"", kChild | SS_BLACKFRAME, {7, 114, 189, 2}},
                          {CAboutDlg::IDC_RECORD_LABEL,
                           L"Static",
                           L"更新记录：",
                           kChild | SS_LEFT,
                           {10, 120, 60, 8}},
                          {CAboutDlg::IDC_RECORD,
                           L"Edit",
                           L"",
                           kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                           {7, 132, 189, 130}},
                          {IDOK,
                           L"Button",
                           L"关闭",
                           kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
                           {146, 269, 50, 14}},
                          {CAboutDlg::IDC_TOGGLE,
                           L"Button",
                           L"显示更新",
                           kChild | WS_TABSTOP | BS_PUSHBUTTON,
                           {90, 269, 50, 14}},
                      }}},
        });

// The rectangle of a control in the dialog's client coordinates.
RECT ControlRect(CWnd* dialog, int id) {
    RECT r{};
    if (CWnd* item = dialog->GetDlgItem(id)) {
        item->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
    }
    return r;
}

void MoveControl(CWnd* dialog, int id, const RECT& r) {
    if (CWnd* item = dialog->GetDlgItem(id)) item->MoveWindow(&r);
}

} // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CAcUiDialog)
ON_BN_CLICKED(CAboutDlg::IDC_TOGGLE, &CAboutDlg::OnToggle)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

BOOL CAboutDlg::OnInitDialog() {
    SetDialogName(kDialogName);
    CAcUiDialog::OnInitDialog();
    m_frameRect = ControlRect(this, IDC_FRAME);
    m_closeRect = ControlRect(this, IDOK);
    m_toggleRect = ControlRect(this, IDC_TOGGLE);
    GetWindowRect(&m_dialogRect);
    if (CWnd* frame = GetDlgItem(IDC_FRAME)) frame->ShowWindow(SW_HIDE);

    const CVorlAppInfo* info = g_pVorlAppInfo;
    if (HICON icon = LoadIcon(m_hResourceModule, MAKEINTRESOURCE(EditionIcon(info)))) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    if (info != nullptr && info->IsProductQEL())
        SetWindowText(L"关于 Tarvel交通设施");
    else if (info != nullptr && !info->IsProductVORL())
        SetWindowText(L"关于 Tarvel");

    m_release = info != nullptr ? info->Release() : L"";
    SetDlgItemText(IDC_RELEASE, m_release);

    // The update record of the installation, when it has one.
    m_recordText.Empty();
    if (info != nullptr && *info->Location() != L'\0') {
        CString path;
        path.Format(L"%s\\Sys\\Update.Txt", info->Location());
        CStringArray lines;
        if (KV::ReadTextFileToStringArray2(path, lines, true, nullptr, nullptr) == 0)
            for (int i = 0; i < lines.GetSize(); ++i)
                m_recordText += lines[i] + L"\r\n";
    }
    SetDlgItemText(IDC_RECORD, m_recordText);

    DWORD shown = 0;
    m_showRecord = GetDialogData(kShowRecord, shown) && shown == 1;
    LayOut();
    return TRUE;
}

void CAboutDlg::LayOut() {
    const int show = m_showRecord ? SW_SHOW : SW_HIDE;
    for (int id : {IDC_RECORD_LABEL, IDC_RECORD})
        if (CWnd* item = GetDlgItem(id)) item->ShowWindow(show);
    SetDlgItemText(IDC_TOGGLE, m_showRecord ? L"隐藏更新" : L"显示更新");
    RECT dialog = m_dialogRect, close = m_closeRect, toggle = m_toggleRect;
    if (!m_showRecord) {
        // The bottom comes up to the hidden frame, the buttons with it.
        const int up = close.top - m_frameRect.bottom;
        if (up > 0) {
            dialog.bottom -= up;
            close.top -= up;
            close.bottom -= up;
            toggle.top -= up;
            toggle.bottom -= up;
        }
    }
    MoveWindow(&dialog);
    MoveControl(this, IDOK, close);
    MoveControl(this, IDC_TOGGLE, toggle);
}

void CAboutDlg::OnToggle() {
    m_showRecord = !m_showRecord;
    LayOut();
}

void CAboutDlg::OnOK() {
    SetDialogData(kShowRecord, static_cast<DWORD>(m_showRecord ? 1 : 0));
    CAcUiDialog::OnOK();
}

void ShowAboutBox(HINSTANCE resources) {
    CAboutDlg dialog(acedGetAcadFrame(), resources);
    dialog.DoModal();
}

} // namespace roadframe
