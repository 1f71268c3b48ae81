// The elevation design start dialog.
#include "sectionwork/wallelev/selleftrightdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "ui/controls.h"

#include <vector>

namespace {

using S = CSelLeftRightDlg;

constexpr int kSideModeDesign = 1;
constexpr int kSideModeSheets = 2;
constexpr int kSideModeJoints = 3;

platform::ResourceTable SelLeftRightTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = S::IDD,
                               .caption = L"开始挡土墙立面设计",
                               .style = kModal,
                               .rect = {0, 0, 250, 110},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls.push_back({0xFFFF, L"Static", L"侧别：", kChild, {7, 9, 40, 8}});
    d.controls.push_back({S::IDC_SL_SIDE, L"ComboBox", L"", kDropList, {50, 7, 60, 60}});
    d.controls.push_back({0xFFFF, L"Static", L"主桩代号：", kChild, {120, 9, 45, 8}});
    d.controls.push_back({S::IDC_SL_STAKECODE, L"Edit", L"", kEdit | ES_READONLY, {168, 7, 75, 12}});
    d.controls.push_back({S::IDC_SL_RESULT_LABEL, L"Static", L"挡墙立面设计结果文件：", kChild, {7, 28, 120, 8}});
    d.controls.push_back({S::IDC_SL_RESULT, L"Edit", L"", kEdit, {7, 38, 214, 12}});
    d.controls.push_back({S::IDC_SL_RESULT_BROWSE, L"Button", L"…", kButton, {225, 38, 18, 12}});
    d.controls.push_back({S::IDC_SL_JD_LABEL, L"Static", L"Tarvel交点文件：", kChild, {7, 56, 120, 8}});
    d.controls.push_back({S::IDC_SL_JD, L"Edit", L"", kEdit, {7, 66, 214, 12}});
    d.controls.push_back({S::IDC_SL_JD_BROWSE, L"Button", L"…", kButton, {225, 66, 18, 12}});
    d.controls.push_back({IDOK, L"Button", L"开始", kButton | BS_DEFPUSHBUTTON, {70, 88, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {130, 88, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kSelLeftRightResources(SelLeftRightTemplate());

// An open-file dialog of one kind of file in the project folder; the path
// chosen, empty when cancelled.
CString SelLeftRightBrowse(CWnd* owner, const wchar_t* ext, const wchar_t* name, const wchar_t* filter) {
    CFileDialog dialog(TRUE, ext, name, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter, owner);
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

} // namespace

BEGIN_MESSAGE_MAP(CSelLeftRightDlg, CDialog)
ON_BN_CLICKED(CSelLeftRightDlg::IDC_SL_RESULT_BROWSE, &CSelLeftRightDlg::OnBrowseResult)
ON_BN_CLICKED(CSelLeftRightDlg::IDC_SL_JD_BROWSE, &CSelLeftRightDlg::OnBrowseJd)
END_MESSAGE_MAP()

CSelLeftRightDlg::CSelLeftRightDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CSelLeftRightDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CString path;
    if (CProjManager::GetFilePath(CProjManager::eDtqLM, m_strStakeCode, path, false)) m_strDtqLMFile = path;
    if (CProjManager::GetFilePath(CProjManager::eTjd, m_strStakeCode, path, false)) m_strJdFile = path;
    std::vector<int> hidden;
    if (m_nMode == kSideModeDesign) {
        hidden = {IDC_SL_RESULT_LABEL, IDC_SL_RESULT, IDC_SL_JD_LABEL, IDC_SL_JD, IDC_SL_RESULT_BROWSE,
                  IDC_SL_JD_BROWSE};
    } else if (m_nMode == kSideModeSheets) {
        SetWindowText(L"挡土墙平立面绘制");
    } else if (m_nMode == kSideModeJoints) {
        SetWindowText(L"伸缩缝设置");
        hidden = {IDC_SL_JD_LABEL, IDC_SL_JD, IDC_SL_JD_BROWSE};
    }
    for (int id : hidden)
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
    if (auto* sides = static_cast<CComboBox*>(GetDlgItem(IDC_SL_SIDE))) {
        sides->ResetContent();
        sides->AddString(L"左侧");
        sides->AddString(L"右侧");
        sides->SetCurSel(m_nSide == 1 ? 1 : 0);
    }
    SetDlgItemText(IDC_SL_STAKECODE, m_strStakeCode);
    SetDlgItemText(IDC_SL_RESULT, m_strDtqLMFile);
    SetDlgItemText(IDC_SL_JD, m_strJdFile);
    return TRUE;
}

void CSelLeftRightDlg::OnBrowseResult() {
    const CString path =
        SelLeftRightBrowse(this, L"DtqLm", L"*.DtqLm", L"挡土墙立面设计结果文件 (*.DtqLm)|*.DtqLm||");
    if (!path.IsEmpty()) SetDlgItemText(IDC_SL_RESULT, path);
}

void CSelLeftRightDlg::OnBrowseJd() {
    const CString path = SelLeftRightBrowse(this, L"tJD", L"*.tJD", L"Tarvel交点数据文件 (*.tJD)|*.tJD||");
    if (!path.IsEmpty()) SetDlgItemText(IDC_SL_JD, path);
}

void CSelLeftRightDlg::TakeControls() {
    const auto* sides = static_cast<CComboBox*>(GetDlgItem(IDC_SL_SIDE));
    m_nSide = sides != nullptr && sides->GetCurSel() == 1 ? 1 : 0;
    GetDlgItemText(IDC_SL_STAKECODE, m_strStakeCode);
    GetDlgItemText(IDC_SL_RESULT, m_strDtqLMFile);
    GetDlgItemText(IDC_SL_JD, m_strJdFile);
}

void CSelLeftRightDlg::OnOK() {
    TakeControls();
    if ((m_nMode == kSideModeSheets || m_nMode == kSideModeJoints) && !KV::IsExist(m_strDtqLMFile)) {
        KV::ShowMessage(L"挡土墙立面设计结果文件路径有误!请重新输入.", L"");
        return;
    }
    CDialog::OnOK();
}
