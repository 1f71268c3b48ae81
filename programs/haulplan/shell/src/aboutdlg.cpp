/*
 * Registers the about box's layout during static initialisation, under the number that the
 * constructor hands to CDialog; the box opens only while the two agree.
 */
#include "aboutdlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

namespace {

using namespace platform::dialogstyle;

// Goes into the static control's text as "#128", the Win32 form for naming an icon by number
// instead of by string.
constexpr UINT kProgramIcon = 128;

const platform::ResourceRegistration kAboutResources({
    .dialogs = {{.id = CAboutDlg::IDD,
                 .caption = L"关于 土石方调配",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 235, 55},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Static", L"#" + std::to_wstring(kProgramIcon), kChild | SS_ICON, {11, 17, 20, 20}},
                     {0xFFFF, L"Static", L"Tarvel土石方调配 1.0 版", kChild | SS_NOPREFIX, {40, 10, 119, 8}},
                     {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, {178, 7, 50, 16}},
                 }}},
});

} // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD) {}
