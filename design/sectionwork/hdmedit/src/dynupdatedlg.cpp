/*
 * Builds the question's dialog template in memory and ties one CDynUpdate object to the three
 * buttons. Opening the dialog loads that object for the data type and stake code, the settings
 * button shows its own choice on the same object, and OK runs the update on it. The caller
 * therefore sets the data type and stake code before opening the dialog.
 */
#include "sectionwork/hdmedit/dynupdatedlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"

namespace {

platform::ResourceTable HdmDynUpdateTemplate() {
    platform::DialogTemplate d{.id = CHDMDynUpdateDlg::IDD,
                               .caption = L"关联更新",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 179, 65},
                               .fontName = L"MS Shell Dlg",
                               .fontSize = 8};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    d.controls.push_back({0xFFFF, L"Static", L"文件有修改，是否进行关联更新？", kChild, {7, 18, 125, 8}});
    d.controls.push_back(
        {CHDMDynUpdateDlg::IDC_DYN_SETTINGS, L"Button", L"设置", kButton, {135, 15, 36, 14}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {26, 44, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {107, 44, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered during static initialisation; the constructor passes this registration's Module() to
// the base class, which is where the template with this IDD is found.
const platform::ResourceRegistration kHdmDynUpdateResources(HdmDynUpdateTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CHDMDynUpdateDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CHDMDynUpdateDlg, CAcUiDialog)
ON_BN_CLICKED(CHDMDynUpdateDlg::IDC_DYN_SETTINGS, &CHDMDynUpdateDlg::OnSettings)
END_MESSAGE_MAP()

CHDMDynUpdateDlg::CHDMDynUpdateDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent, kHdmDynUpdateResources.Module()) {}

CHDMDynUpdateDlg::~CHDMDynUpdateDlg() = default;

void CHDMDynUpdateDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
}

BOOL CHDMDynUpdateDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The content is loaded once, here; a stake code or data type changed after the dialog opened
    // is not picked up. The title is different: OnOK reads it.
    m_dynUpdate.GetDynUpdateContent(static_cast<CDynUpdate::EDataType>(m_nDataType), m_strStakeCode);
    return TRUE;
}

void CHDMDynUpdateDlg::OnSettings() {
    m_dynUpdate.ShowDynUpdateUI(this);
}

// The dialog is ended first; the update starts after it.
void CHDMDynUpdateDlg::OnOK() {
    CAcUiDialog::OnOK();
    m_dynUpdate.UpDate(m_strTitle);
}
