// The earthwork calculation table dialog.
#include "reporttables/earthwork/tfjsbdlg.h"

#include "reporttables/records/stakerange.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/fileutil.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"

namespace {

// Builds the dialog that asks for an earthwork result file, a stake range, a table type and an
// output form, and keeps the answers in members for the caller. Records and range come from
// ReadEarthworkFile, which runs at opening when the file exists, after a browse and again at OK.
// SetRangeTexts turns the range into the two stake texts, and OnOK hands the edited texts to
// AcceptStakeRange with that range. OK closes the dialog once the file exists, yields records and
// the range is accepted.
constexpr DWORD kTfjsbChild = platform::dialogstyle::kChild;
constexpr DWORD kTfjsbEdit = platform::dialogstyle::kEdit;
constexpr DWORD kTfjsbButton = platform::dialogstyle::kButton;
constexpr DWORD kTfjsbRadio = kTfjsbButton | BS_AUTORADIOBUTTON;
constexpr DWORD kTfjsbList = kTfjsbChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// Rectangles are left, top, width and height. The right-hand edge lies at 208: the browse button
// has 174 + 34, the end stake 152 + 56 and the group frames 7 + 201.
platform::DialogTemplate TfjsbTemplate() {
    platform::DialogTemplate dialog{.id = CTfjsbDlg::IDD,
                                    .caption = L"Tarvel科技<土方计算表自动计算生成>",
                                    .style = platform::dialogstyle::kModal,
                                    .rect = {0, 0, 215, 160},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    auto& c = dialog.controls;
    c.push_back({0xffff, L"Static", L"土方结果文件:", kTfjsbChild, {7, 9, 52, 10}});
    c.push_back({CTfjsbDlg::IDC_FILE, L"Edit", L"", kTfjsbEdit, {60, 7, 110, 14}});
    c.push_back({CTfjsbDlg::IDC_BROWSE, L"Button", L"浏览", kTfjsbButton, {174, 7, 34, 14}});
    c.push_back({0xffff, L"Static", L"起始桩号:", kTfjsbChild, {7, 29, 40, 10}});
    c.push_back({CTfjsbDlg::IDC_START, L"Edit", L"", kTfjsbEdit, {48, 27, 56, 14}});
    c.push_back({0xffff, L"Static", L"结束桩号:", kTfjsbChild, {110, 29, 40, 10}});
    c.push_back({CTfjsbDlg::IDC_END, L"Edit", L"", kTfjsbEdit, {152, 27, 56, 14}});
    c.push_back({0xffff, L"Button", L"统计表类型", kTfjsbChild | BS_GROUPBOX, {7, 46, 201, 46}});
    c.push_back({CTfjsbDlg::IDC_TABLE_TYPE, L"ComboBox", L"", kTfjsbList, {14, 58, 80, 100}});
    c.push_back({CTfjsbDlg::IDC_KM_SUBTOTALS, L"Button", L"出每公里小计", kTfjsbButton | BS_AUTOCHECKBOX,
                 {104, 60, 90, 10}});
    c.push_back({CTfjsbDlg::IDC_SPLIT, L"Button", L"清表按填挖方段分开统计", kTfjsbButton | BS_AUTOCHECKBOX,
                 {14, 76, 180, 10}});
    c.push_back({0xffff, L"Button", L"输出方式", kTfjsbChild | BS_GROUPBOX, {7, 96, 201, 38}});
    // The three radio buttons must keep this order, with the group style on the first. DDX_Radio
    // turns the position into m_nOutputType: 0 for the screen, 1 for Word, 2 for Excel.
    c.push_back({CTfjsbDlg::IDC_SCREEN, L"Button", L"CAD屏幕", kTfjsbRadio | WS_GROUP, {14, 106, 50, 10}});
    c.push_back({CTfjsbDlg::IDC_WORD, L"Button", L"Word 格式", kTfjsbRadio, {74, 106, 56, 10}});
    c.push_back({CTfjsbDlg::IDC_EXCEL, L"Button", L"Excel 格式", kTfjsbRadio, {140, 106, 60, 10}});
    c.push_back({0xffff, L"Static", L"图框大小:", kTfjsbChild, {14, 120, 40, 10}});
    // The group style here ends the radio group begun at the screen button.
    c.push_back({CTfjsbDlg::IDC_SHEET_SIZE, L"ComboBox", L"", kTfjsbList | WS_GROUP, {56, 118, 50, 80}});
    c.push_back({IDOK, L"Button", L"确定", kTfjsbButton | BS_DEFPUSHBUTTON, {100, 140, 50, 14}});
    c.push_back({IDCANCEL, L"Button", L"退出", kTfjsbButton, {158, 140, 50, 14}});
    return dialog;
}

const platform::ResourceRegistration kTfjsbResources({.dialogs = {TfjsbTemplate()}});

} // namespace

IMPLEMENT_DYNAMIC(CTfjsbDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CTfjsbDlg, CAcUiDialog)
ON_BN_CLICKED(CTfjsbDlg::IDC_BROWSE, &CTfjsbDlg::OnBnClickedBrowse)
ON_CBN_SELCHANGE(CTfjsbDlg::IDC_TABLE_TYPE, &CTfjsbDlg::OnCbnSelchangeTableType)
ON_CBN_SELCHANGE(CTfjsbDlg::IDC_SHEET_SIZE, &CTfjsbDlg::OnCbnSelchangeSheetSize)
ON_BN_CLICKED(CTfjsbDlg::IDC_SCREEN, &CTfjsbDlg::OnBnClickedScreen)
ON_BN_CLICKED(CTfjsbDlg::IDC_WORD, &CTfjsbDlg::OnBnClickedOffice)
ON_BN_CLICKED(CTfjsbDlg::IDC_EXCEL, &CTfjsbDlg::OnBnClickedOffice)
END_MESSAGE_MAP()

CTfjsbDlg::CTfjsbDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kTfjsbResources.Module()) {}

// The sheet size is bound as a control and not as a value, so UpdateData does not touch
// m_nSheetSize; OnCbnSelchangeSheetSize keeps it current.
void CTfjsbDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_START, m_startEdit);
    DDX_Control(dx, IDC_END, m_endEdit);
    DDX_Control(dx, IDC_SHEET_SIZE, m_cbSheetSize);
    DDX_Radio(dx, IDC_SCREEN, m_nOutputType);
    DDX_CBIndex(dx, IDC_TABLE_TYPE, m_nTableType);
    DDX_Text(dx, IDC_END, m_strEndStake);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_FILE, m_strFile);
    DDX_Check(dx, IDC_KM_SUBTOTALS, m_bKmSubtotals);
    DDX_Check(dx, IDC_SPLIT, m_bSplit);
}

// A failed read drops whatever records it had delivered and leaves the range at 0. The range is
// taken from the first and last record, so it relies on the records standing in stake order.
bool CTfjsbDlg::ReadEarthworkFile() {
    m_records.RemoveAll();
    m_dRangeStart = m_dRangeEnd = 0;
    if (!HDM::ReadEwkFile(m_strFile, m_records)) m_records.RemoveAll();
    if (m_records.IsEmpty()) return false;
    m_dRangeStart = m_records[0].m_dStake;
    m_dRangeEnd = m_records[m_records.GetSize() - 1].m_dStake;
    return true;
}

void CTfjsbDlg::SetRangeTexts() {
    m_strStartStake = reporttables::RangeStakeText(m_brokenChain, m_dRangeStart);
    m_strEndStake = reporttables::RangeStakeText(m_brokenChain, m_dRangeEnd);
}

// The base call attaches m_cbSheetSize, so the list can be filled only after it. The closing
// UpdateData(FALSE) selects the table type, which needs the list's strings to be there.
BOOL CTfjsbDlg::OnInitDialog() {
    SetDialogName(L"reporttables::CTfjsbDlg");
    CAcUiDialog::OnInitDialog();
    // The position in this list becomes m_nTableType and also picks the title in
    // CTfjsbTable::GetTitle, so the two orders must agree. The list has no sort style, which would
    // break that.
    if (CComboBox* types = static_cast<CComboBox*>(GetDlgItem(IDC_TABLE_TYPE)))
        for (const wchar_t* type : {L"总量统计表", L"快车道统计表", L"慢车道统计表", L"绿化带统计表", L"人行道统计表",
                                    L"路肩统计表", L"边坡统计表", L"清表统计表"})
            types->AddString(type);
    for (const wchar_t* size : {L"A0", L"A1", L"A2", L"A3", L"A4"})
        m_cbSheetSize.AddString(size);
    m_brokenChain.SetStakeCode(KV::GetFileTitle(m_strFile));
    // A file that is not there is told at OK.
    if (KV::IsExist(m_strFile)) ReadEarthworkFile();
    SetRangeTexts();
    if (CWnd* split = GetDlgItem(IDC_SPLIT)) split->EnableWindow(FALSE);
    DWORD size = 0;
    // The stored value is unsigned, so a saved -1 for no selection comes back as a huge number and
    // is refused along with sizes above 4.
    if (GetDialogData(L"m_nBorderType", size) && size <= 4) m_nSheetSize = static_cast<int>(size);
    m_cbSheetSize.SetCurSel(m_nSheetSize);
    m_cbSheetSize.EnableWindow(TRUE);
    UpdateData(FALSE);
    return TRUE;
}

void CTfjsbDlg::OnBnClickedBrowse() {
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(TRUE, L"ewk", L"", OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"土方结果文件(*.EWK)|*.EWK|Excel文件(*.xls)|*.xls|", this);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    // Reads the other controls first so that the later UpdateData(FALSE) does not undo the user's
    // choices. It also overwrites m_strFile, so the chosen path must be assigned after it.
    UpdateData(TRUE);
    m_strFile = dialog.GetPathName();
    m_brokenChain.SetStakeCode(KV::GetFileTitle(m_strFile));
    ReadEarthworkFile();
    SetRangeTexts();
    UpdateData(FALSE);
}

void CTfjsbDlg::OnCbnSelchangeTableType() {
    UpdateData(TRUE);
    // Index 7 is the last list entry, 清表统计表, the one type the split option applies to.
    if (CWnd* split = GetDlgItem(IDC_SPLIT)) split->EnableWindow(m_nTableType == 7);
}

void CTfjsbDlg::OnCbnSelchangeSheetSize() {
    m_nSheetSize = m_cbSheetSize.GetCurSel();
}

void CTfjsbDlg::OnBnClickedScreen() {
    m_cbSheetSize.EnableWindow(TRUE);
}

void CTfjsbDlg::OnBnClickedOffice() {
    m_cbSheetSize.EnableWindow(FALSE);
}

// The sheet size is remembered before the checks, so it is kept even when OK is refused.
void CTfjsbDlg::OnOK() {
    UpdateData(TRUE);
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nSheetSize));
    if (!KV::IsExist(m_strFile)) {
        CString message;
        message.Format(L"文件 %s 不存在,请检查", m_strFile.GetString());
        MessageBox(message, L"Tarvel提示", MB_ICONINFORMATION);
        return;
    }
    // The path can be typed by hand without a reread, so the records are fetched again here. This
    // also resets the range to the file's own before AcceptStakeRange works with it.
    if (!ReadEarthworkFile()) return;
    if (!reporttables::AcceptStakeRange(*this, IDC_START, IDC_END, m_brokenChain, m_strStartStake, m_strEndStake, m_dRangeStart, m_dRangeEnd))
        return;
    CAcUiDialog::OnOK();
}
