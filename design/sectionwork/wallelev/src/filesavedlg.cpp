// The elevation result save dialog.
#include "sectionwork/wallelev/filesavedlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "commonkit/inisetting.h"

namespace {

// Builds the dialog's template in code, hands it to the resource registration during static
// initialisation, and runs the choice of target file and save kind. The kind goes from the stored
// dialog data into m_nSaveType and the radio buttons when the dialog opens, and from the buttons
// back to the stored data on OK. The path starts as the constructor's argument and is replaced
// through the file browser. Both stay readable in the object after the dialog closes.
constexpr const wchar_t* kFileSaveDialogName = L"sectionwork:CDtqFileSaveDlg";
constexpr const wchar_t* kFileSaveTypeKey = L"m_nSaveType";

platform::ResourceTable FileSaveTemplate() {
    using namespace platform::dialogstyle;
    using D = CDtqFileSaveDlg;
    platform::DialogTemplate d{.id = D::IDD,
                               .caption = L"保存文件",
                               .style = kModal,
                               .rect = {0, 0, 260, 170},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls.push_back({0xFFFF, L"Button", L"选择文件保存形式", kChild | BS_GROUPBOX, {7, 7, 246, 110}});
    d.controls.push_back({D::IDC_FS_MERGE, L"Button", L"将数据合并到文件当中", kRadio | WS_GROUP, {14, 20, 200, 10}});
    d.controls.push_back({0xFFFF, L"Static",
                          L"将数据合并到您所选择的文件当中。例如：本次设计了左侧数据，则文件中会写入新的左侧数据，"
                          L"而文件中已有的右侧数据不会丢失。",
                          kChild, {24, 32, 222, 30}});
    d.controls.push_back({D::IDC_FS_ONESIDE, L"Button", L"只保存本次设计的数据", kRadio, {14, 66, 200, 10}});
    d.controls.push_back({0xFFFF, L"Static",
                          L"本次设计的是哪一侧，则将该侧数据保存到您所选择的文件中。该文件中的原有数据则会被覆盖。",
                          kChild, {24, 78, 222, 30}});
    d.controls.push_back({0xFFFF, L"Static", L"文件路径：", kChild, {7, 126, 40, 8}});
    d.controls.push_back({D::IDC_FS_PATH, L"Edit", L"", kEdit | ES_READONLY, {48, 124, 184, 12}});
    d.controls.push_back({D::IDC_FS_BROWSE, L"Button", L"", kButton | BS_BITMAP, {236, 124, 16, 12}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {130, 148, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {190, 148, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kFileSaveResources(FileSaveTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDtqFileSaveDlg, CAcUiDialog)
ON_BN_CLICKED(CDtqFileSaveDlg::IDC_FS_MERGE, &CDtqFileSaveDlg::OnMerge)
ON_BN_CLICKED(CDtqFileSaveDlg::IDC_FS_ONESIDE, &CDtqFileSaveDlg::OnOneSide)
ON_BN_CLICKED(CDtqFileSaveDlg::IDC_FS_BROWSE, &CDtqFileSaveDlg::OnBrowse)
END_MESSAGE_MAP()

CDtqFileSaveDlg::CDtqFileSaveDlg(const CString& path, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources), m_strPath(path) {}

// TRUE tells the host to leave the keyboard focus in the dialog when the pointer moves over the
// drawing.
LRESULT CDtqFileSaveDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CDtqFileSaveDlg::OnInitDialog() {
    // The name must be set before GetDialogData, because the stored kind is kept under it.
    SetDialogName(kFileSaveDialogName);
    CAcUiDialog::OnInitDialog();
    CString stored;
    GetDialogData(kFileSaveTypeKey, stored);
    m_nSaveType = KV::SettingInteger(stored, 0, GetDialogKey() + L"\\" + kFileSaveTypeKey);
    if (!DL::GetMainStake(m_strStakeCode)) m_strStakeCode.Empty();
    if (!DL::GetCurPrjDir(m_strPrjDir)) m_strPrjDir.Empty();
    // The two ids must stay consecutive, since the call clears the whole id range before checking
    // one button. Any stored value but 0 selects the one-side button: a stored 2 shows as one
    // side, and OK then stores 1.
    CheckRadioButton(IDC_FS_MERGE, IDC_FS_ONESIDE, m_nSaveType == 0 ? IDC_FS_MERGE : IDC_FS_ONESIDE);
    SetDlgItemText(IDC_FS_PATH, m_strPath);
    return TRUE;
}

void CDtqFileSaveDlg::OnMerge() {
    m_nSaveType = 0;
}

void CDtqFileSaveDlg::OnOneSide() {
    m_nSaveType = 1;
}

void CDtqFileSaveDlg::OnBrowse() {
    // FALSE makes this a save dialog, with the main road's stake code as the proposed name, empty
    // when there is none. A name typed without an extension gets dtqLM.
    CFileDialog dialog(FALSE, L"dtqLM", m_strStakeCode, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       L"挡土墙立面文件(*.dtqLM)|*.dtqLM|", this);
    // The structure keeps only the pointer, so m_strPrjDir must not change until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strPath = dialog.GetPathName();
    SetDlgItemText(IDC_FS_PATH, m_strPath);
}

void CDtqFileSaveDlg::OnOK() {
    // The buttons decide here, whatever the click handlers stored; with neither checked the kind
    // is 0, merge.
    m_nSaveType = GetCheckedRadioButton(IDC_FS_MERGE, IDC_FS_ONESIDE) == IDC_FS_ONESIDE ? 1 : 0;
    GetDlgItemText(IDC_FS_PATH, m_strPath);
    CString text;
    text.Format(L"%d", m_nSaveType);
    SetDialogData(kFileSaveTypeKey, text);
    CAcUiDialog::OnOK();
}

void CDtqFileSaveDlg::OnCancel() {
    // The stored kind is left as it was. IsSaveOneSide() tests only for non-zero, so its answer
    // has a meaning only after OK.
    m_nSaveType = -1;
    CAcUiDialog::OnCancel();
}
