/*
 * Shows the profile indicators of a design-level file as read-only text in a modal dialog, with
 * the work done while the dialog opens. OnInitDialog formats the indicators into m_strIndicators
 * and UpdateData copies them to the edit control through DoDataExchange. A file with too few
 * grade-change points leads to a loop that lets the user read another one into the same object.
 */
#include "gradeworks/profilecheck/techguiaddlg.h"

#include "gradeworks/profilecheck/indicators.h"

#include "roadcore/sectiondata/profiledata.h"

#include "commonkit/folders.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

namespace {

const platform::ResourceRegistration kTechGuiadResources({
    .dialogs = {{.id = CTechGuiadDlg::IDD,
                 .caption = L"纵断技术指标",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 260, 230},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = {{CTechGuiadDlg::IDC_INDICATORS, L"Edit", L"",
                               platform::dialogstyle::kEdit | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL,
                               {7, 7, 246, 196}},
                              {IDOK, L"Button", L"关闭", platform::dialogstyle::kButton | BS_DEFPUSHBUTTON,
                               {105, 209, 50, 14}}}}},
});

constexpr const wchar_t* kTechGuiadTooFew =
    L"提示：设计标高文件中记录的变坡点个数少于2个，无法进行技术指标统计。\t\t\t\t\n"
    L"请重新选择设计标高文件或者请在进行纵断面设计以后再统计纵断技术指标。\t\t\t\t\n是否重新选择文件？";

} // namespace

CTechGuiadDlg::CTechGuiadDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CTechGuiadDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_INDICATORS, m_strIndicators);
}

BOOL CTechGuiadDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Each pass tests the file again after Read, so an unusable replacement asks again. A null
    // file skips the loop and cancels the dialog.
    while (m_pSjgFile != nullptr) {
        if (m_pSjgFile->gradePoints.GetSize() > 1) {
            FormatProfileIndicators(*m_pSjgFile, m_strIndicators, false, &m_bc);
            // The base OnInitDialog has already run the exchange with the earlier text, so the new
            // text needs a second transfer.
            UpdateData(FALSE);
            return TRUE;
        }
        if (MessageBox(kTechGuiadTooFew, L"Tarvel提示", MB_YESNO | MB_ICONINFORMATION) != IDYES) break;
        CString folder;
        if (!KV::GetWorkDir(folder, true)) folder.Empty();
        CFileDialog dialog(TRUE, L"bgs", L"*.bgs", OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                           L"设计标高文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|", this);
        dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
        if (dialog.DoModal() != IDOK) break;
        m_pSjgFile->Read(dialog.GetPathName(), &m_bc);
    }
    // Ending here makes DoModal return IDCANCEL without the dialog being shown.
    EndDialog(IDCANCEL);
    return TRUE;
}
