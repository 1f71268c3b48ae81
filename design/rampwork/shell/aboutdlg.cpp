#include "aboutdlg.h"

#include "handlers.h"
#include "shell.h"

#include "commonkit/fileutil.h"
#include "roadcore/frame/appinfo.h"

#include "base/dialogstyle.h"
#include "base/iconfile.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "mfc/collections.h"
#include "win/cursor.h"
#include "ui/gdi.h"

#include <cstdint>
#include <vector>

namespace rampwork::shell {

namespace {

using platform::dialogstyle::kChild;
constexpr const wchar_t* kDialogName = L"rampwork:CAboutDlg";
constexpr const wchar_t* kShowRecord = L"ShowRecord";
// The dialog's size in dialog units, the history shown.
constexpr short kDialogWidth = 203;
constexpr short kDialogHeight = 292;

// The maker's pages behind the five links, in the order of kLinkIds.
constexpr UINT kLinkIds[5] = {CAboutDlg::IDC_HOME, CAboutDlg::IDC_SOFTWARE, CAboutDlg::IDC_FORUM,
                              CAboutDlg::IDC_CONTACT, CAboutDlg::IDC_DEMO};
constexpr const wchar_t* kLinkAddresses[5] = {
    L"http://www.tarvel.com/", L"http://www.tarvel.com/download/", L"http://bbs.tarvel.com/",
    L"mailto:support@tarvel.com", L"http://www.tarvel.com/demo/"};

// A 16 by 16 ramp: a grey band bending from the bottom left to the right.
std::vector<BYTE> RampIcon() {
    return platform::IconFileBytes(16, 16, [](int x, int top) {
        const int y = 15 - top;
        const int centre = x < 8 ? x : 8 + (x - 8) / 2; // the band's height at x
        const bool band = y >= centre - 2 && y <= centre + 1;
        return band ? 0xFF707070u : 0u;
    });
}

const platform::ResourceRegistration kResources({
    .dialogs = {{.id = CAboutDlg::IDD,
                 .caption = L"关于 Tarvel互通立交设计",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, kDialogWidth, kDialogHeight},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls =
                     {
                         {CAboutDlg::IDC_FRAME, L"Static", L"", kChild | SS_BLACKFRAME, {7, 2, 188, 169}},
                         {CAboutDlg::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {9, 4, 184, 110}},
                         {static_cast<UINT>(-1), L"Static", L"版本：", kChild | SS_LEFT, {12, 122, 28, 8}},
                         {CAboutDlg::IDC_RELEASE,
                          L"Edit",
                          L"",
                          kChild | ES_READONLY | ES_AUTOHSCROLL,
                          {42, 120, 148, 12}},
                         {CAboutDlg::IDC_HOME, L"Static", L"Tarvel主页", kChild | SS_NOTIFY, {12, 140, 50, 8}},
                         {CAboutDlg::IDC_SOFTWARE, L"Static", L"软件下载", kChild | SS_NOTIFY, {72, 140, 50, 8}},
                         {CAboutDlg::IDC_FORUM, L"Static", L"Tarvel论坛", kChild | SS_NOTIFY, {132, 140, 50, 8}},
                         {CAboutDlg::IDC_CONTACT, L"Static", L"联系Tarvel", kChild | SS_NOTIFY, {12, 154, 50, 8}},
                         {CAboutDlg::IDC_DEMO, L"Static", L"演示下载", kChild | SS_NOTIFY, {72, 154, 50, 8}},
                         {CAboutDlg::IDC_RECORD_LABEL,
                          L"Static",
                          L"更新记录：",
                          kChild | SS_LEFT,
                          {7, 176, 60, 8}},
                         {CAboutDlg::IDC_RECORD,
                          L"Edit",
                          L"",
                          kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                          {7, 186, 188, 80}},
                         {IDOK,
                          L"Button",
                          L"关闭",
                          kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
                          {145, 272, 50, 14}},
                         {CAboutDlg::IDC_TOGGLE,
                          L"Button",
                          L"显示更新",
                          kChild | WS_TABSTOP | BS_PUSHBUTTON,
                          {89, 272, 50, 14}},
                     }}},
    .binaries = {{.type = RT_GROUP_ICON, .name = CAboutDlg::IDI_RAMP, .bytes = RampIcon()}},
});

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

constexpr const wchar_t* kPictureMissing = L"(本软件没有安装关于图片)";

CString InstallFolder() {
    return g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
}

} // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CAcUiDialog)
ON_BN_CLICKED(CAboutDlg::IDC_TOGGLE, &CAboutDlg::OnToggleRecord)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CAboutDlg::~CAboutDlg() {
    if (m_picture != nullptr) ::DeleteObject(m_picture);
}

CString CAboutDlg::UpdateHistoryPath() {
    CString path;
    path.Format(L"%s\\Interchange\\Sys\\Update.Txt", InstallFolder().GetString());
    return path;
}

CString CAboutDlg::PicturePath() {
    CString path;
    path.Format(L"%s\\Interchange\\Res\\About.bmp", InstallFolder().GetString());
    return path;
}

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    for (int i = 0; i < 5; ++i)
        DDX_Control(dx, static_cast<int>(kLinkIds[i]), m_links[i]);
}

BOOL CAboutDlg::OnInitDialog() {
    SetDialogName(kDialogName);
    CAcUiDialog::OnInitDialog();
    m_frameRect = ControlRect(this, IDC_FRAME);
    m_closeRect = ControlRect(this, IDOK);
    m_toggleRect = ControlRect(this, IDC_TOGGLE);
    // The full size from the template: the host may have kept a folded one
    // under the dialog's name.
    m_dialogRect = RECT{0, 0, kDialogWidth, kDialogHeight};
    MapDialogRect(&m_dialogRect);
    if (CWnd* frame = GetDlgItem(IDC_FRAME)) frame->ShowWindow(SW_HIDE);

    if (HICON icon = LoadIcon(m_hResourceModule, MAKEINTRESOURCE(IDI_RAMP))) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    // The picture is data of the installation, never code: a bitmap file,
    // the maker's own, which an installation may not hold; without it the
    // box says so in the picture's place.
    if (InstallFolder().GetLength() > 0) {
        m_picture = static_cast<HBITMAP>(
            ::LoadImage(nullptr, PicturePath(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
        if (m_picture != nullptr)
            if (auto* picture = static_cast<CStatic*>(GetDlgItem(IDC_PICTURE))) picture->SetBitmap(m_picture);
    }
    if (m_picture == nullptr)
        if (CWnd* picture = GetDlgItem(IDC_PICTURE)) {
            picture->ModifyStyle(SS_TYPEMASK, SS_CENTER | SS_CENTERIMAGE);
            picture->SetWindowText(kPictureMissing);
        }
    for (int i = 0; i < 5; ++i) {
        m_links[i].SetURL(kLinkAddresses[i]);
        m_links[i].SetUnderline(CHyperLink::ulHover);
    }
    m_release = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->InterchangeRelease() : L"";
    LoadUpdateHistory();
    SetDlgItemText(IDC_RELEASE, m_release);
    SetDlgItemText(IDC_RECORD, m_recordText);

    DWORD shown = 0;
    m_shown = GetDialogData(kShowRecord, shown) && shown == 1;
    ApplyRecordVisibility();
    return TRUE;
}

void CAboutDlg::LoadUpdateHistory() {
    m_recordText.Empty();
    if (InstallFolder().IsEmpty()) return;
    CStringArray lines;
    if (KV::ReadTextFileToStringArray2(UpdateHistoryPath(), lines, true, nullptr, nullptr) != 0) return;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        m_recordText += lines[i] + L"\r\n";
}

void CAboutDlg::ApplyRecordVisibility() {
    const int show = m_shown ? SW_SHOW : SW_HIDE;
    for (int id : {IDC_RECORD_LABEL, IDC_RECORD})
        if (CWnd* item = GetDlgItem(id)) item->ShowWindow(show);
    SetDlgItemText(IDC_TOGGLE, m_shown ? L"隐藏更新" : L"显示更新");
    RECT close = m_closeRect, toggle = m_toggleRect;
    int height = m_dialogRect.bottom - m_dialogRect.top;
    if (!m_shown) {
        // The dialog ends below the picture frame, the buttons just under it.
        const int up = close.top - m_frameRect.bottom;
        height -= up;
        close.top -= up;
        close.bottom -= up;
        toggle.top -= up;
        toggle.bottom -= up;
    }
    // Where the dialog is now, with the height it needs.
    RECT window{};
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, m_dialogRect.right - m_dialogRect.left, height);
    MoveControl(this, IDOK, close);
    MoveControl(this, IDC_TOGGLE, toggle);
}

void CAboutDlg::OnToggleRecord() {
    m_shown = !m_shown;
    ApplyRecordVisibility();
}

void CAboutDlg::OnOK() {
    SetDialogData(kShowRecord, static_cast<DWORD>(m_shown ? 1 : 0));
    CAcUiDialog::OnOK();
}

int AboutFn() {
    (void)acedGetArgs();
    ModuleResourceScope resources;
    CAboutDlg dialog(nullptr, ModuleInstance());
    dialog.DoModal();
    return RTNORM;
}

} // namespace rampwork::shell
