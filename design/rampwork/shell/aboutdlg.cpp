#include "aboutdlg.h"

#include "handlers.h"
#include "shell.h"

#include "roadcore/frame/appinfo.h"

#include "base/dialogstyle.h"
#include "base/iconfile.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"

#include <cstdint>
#include <vector>

namespace rampwork::shell {

namespace {

using platform::dialogstyle::kChild;
constexpr const wchar_t* kDialogName = L"rampwork:CAboutDlg";
// The dialog's size in dialog units, the history shown.
constexpr short kDialogWidth = 203;
constexpr short kDialogHeight = 292;
// The installation ships the picture; one that lost it says so in its place.
constexpr const wchar_t* kPictureMissing = L"(本软件没有安装关于图片)";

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

CString InstallFolder() {
    return g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
}

} // namespace

CAboutDlg::CAboutDlg(CWnd* parent, HINSTANCE resources)
    : roadframe::CAboutDlg(parent, resources,
                           {.dialogName = kDialogName,
                            .icon = IDI_RAMP,
                            .picturePath = InstallFolder().IsEmpty() ? CString() : PicturePath(),
                            .pictureMissingText = kPictureMissing,
                            .release = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->InterchangeRelease()) : CString(),
                            .historyPath = InstallFolder().IsEmpty() ? CString() : UpdateHistoryPath()}) {}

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

int AboutFn() {
    (void)acedGetArgs();
    ModuleResourceScope resources;
    CAboutDlg dialog(nullptr, ModuleInstance());
    dialog.DoModal();
    return RTNORM;
}

} // namespace rampwork::shell
