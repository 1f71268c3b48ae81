/*
 * Registers the about dialog's template and picture when the module loads, and fills the dialog
 * when it opens. The release text and the folder of the update record come from the application
 * info object, which may be null; the fields then stay empty and the dialog still opens. Nothing
 * here is editable, and the dialog writes nothing back.
 */
#include "aboutdlg.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/fileutil.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "ui/controls.h"
#include "win/cursor.h"

#include <array>
#include <cstdint>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
// CAcUiDialog keeps a dialog's stored data under this name, so it should be unique and stay the
// same.
constexpr const wchar_t* kDialogName = L"refitwork:CAboutDlg";
constexpr const wchar_t* kLogoName = L"IDB_PELVA_ABOUT";

// The module's picture: a small bitmap file (BITMAPFILEHEADER, a 40-byte
// BITMAPINFOHEADER, 2 × 2 pixels of 24 bits, rows padded to 4 bytes).
constexpr std::array<std::uint8_t, 70> kLogo = {
    0x42, 0x4D, 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                      // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, // info header
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                         // (resolution, colours)
    0x80, 0x40, 0x20, 0x80, 0x40, 0x20, 0, 0,                               // bottom row
    0xFF, 0xFF, 0xFF, 0x80, 0x40, 0x20, 0, 0};                              // top row

// A static object, so the template and the bitmap are registered before a dialog can be
// constructed. The bitmap is passed as pointer and size, which kLogo's static storage keeps valid.
// The two labels share the id -1 because no code looks them up.
const platform::ResourceRegistration kResources({
    .dialogs = {{.id = CAboutDlg::IDD,
                 .caption = L"关于 旧路改造",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 203, 240},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {CAboutDlg::IDC_LOGO, L"Static", L"", kChild | SS_BITMAP, {7, 7, 189, 60}},
                     {static_cast<UINT>(-1), L"Static", L"版本：", kChild | SS_LEFT, {10, 74, 30, 8}},
                     {CAboutDlg::IDC_RELEASE, L"Edit", L"", kChild | ES_READONLY | ES_AUTOHSCROLL, {42, 72, 150, 12}},
                     {static_cast<UINT>(-1), L"Static", L"更新记录：", kChild | SS_LEFT, {10, 90, 60, 8}},
                     {CAboutDlg::IDC_RECORD,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                      {7, 102, 189, 112}},
                     {IDOK, L"Button", L"关闭", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {146, 220, 50, 14}},
                 }}},
    .binaries = {{.type = RT_BITMAP, .name = kLogoName, .data = kLogo.data(), .size = kLogo.size()}},
});

} // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CAboutDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// The dialog name is set before the base class initialises, since the base class uses it there.
// The controls exist only after the base call, so they are filled below it.
BOOL CAboutDlg::OnInitDialog() {
    SetDialogName(kDialogName);
    CAcUiDialog::OnInitDialog();
    // Zero for width, height and flags loads the bitmap in its own size. If loading fails, the
    // picture field stays blank and m_logoShown is not set.
    if (auto logo = static_cast<HBITMAP>(LoadImage(m_hResourceModule, kLogoName, IMAGE_BITMAP, 0, 0, 0))) {
        if (auto* picture = static_cast<CStatic*>(GetDlgItem(IDC_LOGO))) {
            picture->SetBitmap(logo);
            m_logoShown = true;
        }
    }
    const CVorlAppInfo* info = g_pVorlAppInfo;
    SetDlgItemText(IDC_RELEASE, info != nullptr ? info->VedUdedIzaduzoRelease() : L"");
    // The rebuild module's update record, when the installation has one.
    m_recordText.Empty();
    // With an empty location the path would start at the root of the current drive, so the file is
    // not looked for at all.
    if (info != nullptr && *info->Location() != L'\0') {
        CString path;
        path.Format(L"%s\\VedUdedIzaduzo\\Sys\\Update.Txt", info->Location());
        CStringArray lines;
        // 0 means the file was read; with any other result the record stays empty. A multi-line
        // edit control breaks lines at CR LF, so lines a and b become "a\r\nb\r\n".
        if (KV::ReadTextFileToStringArray2(path, lines, true, nullptr, nullptr) == 0)
            for (int i = 0; i < lines.GetSize(); ++i)
                m_recordText += lines[i] + L"\r\n";
    }
    SetDlgItemText(IDC_RECORD, m_recordText);
    return TRUE;
}

// Answering TRUE to AutoCAD's message keeps the keyboard focus in the dialog.
LRESULT CAboutDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

} // namespace refitwork
