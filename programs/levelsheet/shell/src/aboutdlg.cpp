/*
 * Registers the about box's template and fills the dialog when it opens. The template creates
 * plain static controls; the data exchange then attaches the two link members to them, and
 * OnInitDialog gives the links their targets and asks the application object for the version text.
 */
#include "levelsheet/shell/aboutdlg.h"

#include "levelsheet/shell/levelsheetapp.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

namespace {

using namespace platform::dialogstyle;

// Both the template's text and the link's target use this constant, so what is shown and what is
// opened stay the same.
constexpr const wchar_t* kWebSite = L"http://www.tarvel.invalid/";
constexpr const wchar_t* kSupportMail = L"support@tarvel.invalid";

// A static object, so the template is registered before main runs. The two link controls carry
// SS_NOTIFY because a static control without it gets no mouse clicks.
const platform::ResourceRegistration kAboutResources({
    .dialogs = {{.id = CAboutDlg::IDD,
                 .caption = L"关于横断面数据编辑器",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 240, 120},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {CAboutDlg::IDC_LOGO, L"Static", L"", kChild | SS_BITMAP, {7, 7, 60, 60}},
                     {CAboutDlg::IDC_NOTE, L"Static", L"Tarvel市政道路-横断面数据编辑器", kChild, {75, 7, 160, 10}},
                     {0xFFFF, L"Static", L"版本：", kChild, {75, 22, 40, 10}},
                     {CAboutDlg::IDC_VERSION, L"Static", L"", kChild, {115, 22, 120, 10}},
                     {0xFFFF, L"Static", L"电子邮件：", kChild, {75, 37, 40, 10}},
                     {CAboutDlg::IDC_MAIL, L"Static", kSupportMail, kChild | SS_NOTIFY, {115, 37, 120, 10}},
                     {0xFFFF, L"Static", L"网    址：", kChild, {75, 52, 40, 10}},
                     {CAboutDlg::IDC_WEB, L"Static", kWebSite, kChild | SS_NOTIFY, {115, 52, 120, 10}},
                     {IDOK, L"Button", L"确    定", kButton | BS_DEFPUSHBUTTON, {95, 98, 50, 14}},
                 }}},
});

} // namespace

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MAIL, m_mail);
    DDX_Control(dx, IDC_WEB, m_web);
}

BOOL CAboutDlg::OnInitDialog() {
    // Goes first: the base class runs the data exchange that attaches m_web and m_mail to their
    // controls, which the calls below work on.
    CDialog::OnInitDialog();
    m_web.SetURL(kWebSite);
    m_web.SetUnderline(CHyperLink::ulNone);
    m_mail.SetURL(CString(L"mailto:") + kSupportMail);
    m_mail.SetUnderline(CHyperLink::ulNone);
    // Under an application object of another class the version field keeps the template's empty
    // text.
    if (auto* app = dynamic_cast<CLevelsheetApp*>(AfxGetApp()))
        SetDlgItemText(IDC_VERSION, app->m_version.GetFileVersion());
    return TRUE;
}
