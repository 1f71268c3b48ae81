// "竖曲线表": the design elevation file the vertical curve table is drawn from.
#include "gradeworks/profilenotes/vcurvetabledlg.h"

#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "makerlibs/corelib.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

namespace {

constexpr DWORD kVCurveDlgModal = platform::dialogstyle::kModal;
constexpr DWORD kVCurveDlgChild = platform::dialogstyle::kChild;
constexpr DWORD kVCurveDlgEdit = platform::dialogstyle::kEdit;
constexpr DWORD kVCurveDlgButton = platform::dialogstyle::kButton;

const platform::ResourceRegistration kVCurveTableDialogResources({
    .dialogs = {{.id = CVCurveTableDlg::IDD,
                 .caption = L"竖曲线表",
                 .style = kVCurveDlgModal,
                 .rect = {0, 0, 260, 60},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"纵断设计标高文件：", kVCurveDlgChild, {7, 9, 75, 10}},
                              {CVCurveTableDlg::IDC_PATH, L"Edit", L"", kVCurveDlgEdit, {82, 7, 150, 14}},
                              {CVCurveTableDlg::IDC_BROWSE, L"Button", L"...", kVCurveDlgButton, {236, 7, 17, 14}},
                              {IDOK, L"Button", L"确定", kVCurveDlgButton | BS_DEFPUSHBUTTON, {140, 39, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kVCurveDlgButton, {203, 39, 50, 14}}}}},
});

void TellVCurveTableFault(HWND owner, const CString& text) {
    ::MessageBox(owner, text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
}

} // namespace

BEGIN_MESSAGE_MAP(CVCurveTableDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CVCurveTableDlg::OnAcadKeepFocus)
ON_BN_CLICKED(CVCurveTableDlg::IDC_BROWSE, &CVCurveTableDlg::OnBrowse)
END_MESSAGE_MAP()

CVCurveTableDlg::CVCurveTableDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

void CVCurveTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PATH, m_strPath);
}

LRESULT CVCurveTableDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

BOOL CVCurveTableDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    DL::GetCurPrjDir(m_strProjectFolder);
    DL::GetMainStake(m_strMainStake);
    if (!CProjManager::GetFilePath(CProjManager::eBgs, m_strMainStake, m_strPath, true)) m_strPath.Empty();
    UpdateData(FALSE);
    return TRUE;
}

void CVCurveTableDlg::OnBrowse() {
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"bgs", m_strMainStake, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                       L"纵断设计标高文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|", this);
    dialog.m_ofn.lpstrInitialDir = m_strProjectFolder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strPath = dialog.GetPathName();
    UpdateData(FALSE);
}

void CVCurveTableDlg::OnOK() {
    UpdateData(TRUE);
    if (m_strPath.IsEmpty()) {
        TellVCurveTableFault(GetSafeHwnd(), L"没有指定纵断设计标高文件。");
        return;
    }
    if (!corelib::FileExists(m_strPath)) {
        TellVCurveTableFault(GetSafeHwnd(), L"指定的纵断设计标高文件：\n" + m_strPath + L"\n不存在，请检查。");
        return;
    }
    EndDialog(IDOK);
}
