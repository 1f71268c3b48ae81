// The side slope area table dialog and (bl_drawssat).
#include "reporttables/sideslope/ssatdlg.h"

#include "reporttables/records/moduleinstance.h"
#include "reporttables/records/stakecode.h"
#include "reporttables/records/stakerange.h"
#include "reporttables/sideslope/ssattable.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "commonkit/fileutil.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

namespace {

namespace ssatstyle = platform::dialogstyle;

// The dialog is built from this table in memory, and the constructor takes its Module() when it is
// given no resource handle. The order of the radio buttons carries meaning: WS_GROUP opens a group
// and DDX_Radio counts from there, so IDC_FACE and IDC_PROJECTED give 0 and 1, and IDC_SCREEN,
// IDC_WORD and IDC_EXCEL give 0, 1 and 2. Those numbers are stored between runs and passed to the
// table, so moving a button changes what they mean.
const platform::ResourceRegistration kSsatDlgResources({
    .dialogs = {{.id = CSideSlopeAreaTableDlg::IDD,
                 .caption = L"边坡面积表",
                 .style = ssatstyle::kModal,
                 .rect = {0, 0, 220, 150},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xffff, L"Static", L"土方结果文件:", ssatstyle::kChild, {7, 9, 52, 10}},
                     {CSideSlopeAreaTableDlg::IDC_FILE, L"Edit", L"", ssatstyle::kEdit, {60, 7, 130, 14}},
                     {CSideSlopeAreaTableDlg::IDC_BROWSE, L"Button", L"", ssatstyle::kButton | BS_BITMAP,
                      {194, 7, 16, 14}},
                     {0xffff, L"Button", L"统计参数", ssatstyle::kChild | BS_GROUPBOX, {7, 26, 206, 56}},
                     {0xffff, L"Static", L"桩号范围:", ssatstyle::kChild, {14, 38, 40, 10}},
                     {CSideSlopeAreaTableDlg::IDC_RANGE, L"Static", L"", ssatstyle::kChild, {56, 38, 150, 10}},
                     {0xffff, L"Static", L"统计范围:", ssatstyle::kChild, {14, 52, 40, 10}},
                     {CSideSlopeAreaTableDlg::IDC_START, L"Edit", L"", ssatstyle::kEdit, {56, 50, 66, 14}},
                     {0xffff, L"Static", L"~", ssatstyle::kChild, {126, 52, 8, 10}},
                     {CSideSlopeAreaTableDlg::IDC_END, L"Edit", L"", ssatstyle::kEdit, {136, 50, 66, 14}},
                     {CSideSlopeAreaTableDlg::IDC_FACE, L"Button", L"坡面面积", ssatstyle::kRadio | WS_GROUP,
                      {14, 68, 60, 10}},
                     {CSideSlopeAreaTableDlg::IDC_PROJECTED, L"Button", L"投影面积", ssatstyle::kRadio,
                      {90, 68, 60, 10}},
                     {0xffff, L"Button", L"输出方式", ssatstyle::kChild | BS_GROUPBOX, {7, 86, 206, 38}},
                     {CSideSlopeAreaTableDlg::IDC_SCREEN, L"Button", L"CAD屏幕", ssatstyle::kRadio | WS_GROUP,
                      {14, 96, 50, 10}},
                     {CSideSlopeAreaTableDlg::IDC_WORD, L"Button", L"Word格式", ssatstyle::kRadio, {74, 96, 56, 10}},
                     {CSideSlopeAreaTableDlg::IDC_EXCEL, L"Button", L"Excel格式", ssatstyle::kRadio,
                      {140, 96, 60, 10}},
                     {0xffff, L"Static", L"图框大小:", ssatstyle::kChild, {14, 110, 40, 10}},
                     {CSideSlopeAreaTableDlg::IDC_SHEET_SIZE, L"ComboBox", L"", ssatstyle::kDropList | WS_GROUP,
                      {56, 108, 50, 80}},
                     {IDOK, L"Button", L"确定", ssatstyle::kButton | BS_DEFPUSHBUTTON, {104, 130, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", ssatstyle::kButton, {162, 130, 50, 14}},
                 }}},
});

// Without a current project the result is empty, which callers must test before building a path.
// Trailing backslashes are trimmed because callers add their own: "T:\Prj\" comes back as
// "T:\Prj".
CString SsatProjectFolder() {
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    folder.TrimRight(L'\\');
    return folder;
}

} // namespace

IMPLEMENT_DYNAMIC(CSideSlopeAreaTableDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CSideSlopeAreaTableDlg, CAcUiDialog)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_BROWSE, &CSideSlopeAreaTableDlg::OnBtnBrowse)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_SCREEN, &CSideSlopeAreaTableDlg::OnRadioCad)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_WORD, &CSideSlopeAreaTableDlg::OnRadioOffice)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_EXCEL, &CSideSlopeAreaTableDlg::OnRadioOffice)
ON_CBN_SELCHANGE(CSideSlopeAreaTableDlg::IDC_SHEET_SIZE, &CSideSlopeAreaTableDlg::OnSelchangeBorder)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CSideSlopeAreaTableDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CSideSlopeAreaTableDlg::CSideSlopeAreaTableDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kSsatDlgResources.Module()) {}

// The paper size is not exchanged here: m_nBorderType follows the combo box through
// OnSelchangeBorder and is put back with SetCurSel.
void CSideSlopeAreaTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FILE, m_fileEdit);
    DDX_Control(dx, IDC_START, m_startEdit);
    DDX_Control(dx, IDC_END, m_endEdit);
    DDX_Control(dx, IDC_SHEET_SIZE, m_cbSheetSize);
    DDX_Text(dx, IDC_FILE, m_strFile);
    DDX_Text(dx, IDC_RANGE, m_strRange);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    DDX_Radio(dx, IDC_FACE, m_nCountType);
    DDX_Radio(dx, IDC_SCREEN, m_nTableType);
}

// TRUE keeps the keyboard focus in the dialog when the cursor moves over the drawing window.
LRESULT CSideSlopeAreaTableDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Swaps the result file's extension, so "T:\Prj\K1.ewk" gives "T:\Prj\K1.dl".
CString CSideSlopeAreaTableDlg::BrokenChainPath() const {
    CString path = m_strFile;
    const int dot = path.ReverseFind(L'.');
    const int slash = path.ReverseFind(L'\\');
    // A dot counts as the start of an extension when it stands after the last backslash. In
    // "T:\Prj.v2\K1" the dot is at 6 and the backslash at 9, so nothing is cut and ".dl" is
    // appended to the whole path.
    if (dot > slash) path = path.Left(dot);
    return path + L".dl";
}

// Loads m_strFile and resets the range to the file's full extent, replacing any limits typed
// before. m_brokenChain must already belong to the same road, since the stake texts are formed
// with it. Returns false when no record was read; the range is then 0 to 0.
bool CSideSlopeAreaTableDlg::ReadResultFile() {
    m_records.RemoveAll();
    m_dRangeStart = m_dRangeEnd = 0;
    // A failed read counts as an empty file, so records it may have left behind are not tabulated.
    if (!HDM::ReadEwkFile(m_strFile, m_records)) m_records.RemoveAll();
    if (!m_records.IsEmpty()) {
        // The first and last records are taken as the limits without a search, which relies on the
        // file being in stake order.
        m_dRangeStart = m_records[0].m_dStake;
        m_dRangeEnd = m_records[m_records.GetSize() - 1].m_dStake;
    }
    m_strStartStake = reporttables::RangeStakeText(m_brokenChain, m_dRangeStart);
    m_strEndStake = reporttables::RangeStakeText(m_brokenChain, m_dRangeEnd);
    m_strRange.Format(L"%s ~ %s", m_strStartStake.GetString(), m_strEndStake.GetString());
    // The controls can be filled once the window exists; before that the texts just stay in the
    // members.
    if (GetSafeHwnd() != nullptr) UpdateData(FALSE);
    return !m_records.IsEmpty();
}

BOOL CSideSlopeAreaTableDlg::OnInitDialog() {
    // The name is the key under which GetDialogData and SetDialogData keep the settings, so it has
    // to be set before the first of them is read.
    SetDialogName(L"REPORTTABLES:CSideSlopeAreaTableDlg");
    CAcUiDialog::OnInitDialog();
    for (const wchar_t* size : {L"A0", L"A1", L"A2", L"A3", L"A4"})
        m_cbSheetSize.AddString(size);
    CString stakeCode;
    // An unusable code is treated like a missing main road, because the code becomes part of a
    // file name below.
    if (!DL::GetMainStake(stakeCode) || !reporttables::IsUsableStakeCode(stakeCode)) stakeCode.Empty();
    if (!stakeCode.IsEmpty()) m_brokenChain.SetStakeCode(stakeCode);
    DWORD value = 0;
    // Stored numbers outside the choices are ignored and the member keeps its value. The limits
    // match the controls: three outputs (0 to 2), two area kinds (0 to 1) and five paper sizes (0
    // to 4).
    if (GetDialogData(L"m_nTableType", value) && value <= 2) m_nTableType = static_cast<int>(value);
    if (GetDialogData(L"m_nCountType", value) && value <= 1) m_nCountType = static_cast<int>(value);
    if (GetDialogData(L"m_nBorderType", value) && value <= 4) m_nBorderType = static_cast<int>(value);
    // A paper size applies to drawing on the CAD screen, output 0; the radio handlers keep this
    // state up to date afterwards.
    m_cbSheetSize.EnableWindow(m_nTableType == 0);
    const CString folder = SsatProjectFolder();
    // Project folder "T:\Prj" and main road "K1" propose "T:\Prj\K1.ewk". If that file is absent
    // the box starts empty and the user has to browse.
    m_strFile = stakeCode.IsEmpty() || folder.IsEmpty() ? CString() : folder + L"\\" + stakeCode + L".ewk";
    if (!m_strFile.IsEmpty() && KV::IsExist(m_strFile))
        ReadResultFile();
    else
        m_strFile.Empty();
    m_cbSheetSize.SetCurSel(m_nBorderType);
    UpdateData(FALSE);
    return TRUE;
}

void CSideSlopeAreaTableDlg::OnBtnBrowse() {
    UpdateData(TRUE);
    const CString folder = SsatProjectFolder();
    CFileDialog dialog(TRUE, L"ewk", m_strFile, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"土方结果文件(*.ewk)|*.ewk|Excel文件(*.xls)|*.xls|", this);
    // The structure holds just the pointer, so folder must live until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strFile = dialog.GetPathName();
    // The file's title names the road's broken chain file only when it is a plain name.
    const CString stakeCode = KV::GetFileTitle(m_strFile);
    // Starting from a fresh object drops the previous road's broken chains even when the new title
    // is no usable code. This comes before ReadResultFile, which formats the stakes with it.
    m_brokenChain = CBrokenChain();
    if (reporttables::IsUsableStakeCode(stakeCode)) m_brokenChain.SetStakeCode(stakeCode);
    ReadResultFile();
    UpdateData(FALSE);
}

void CSideSlopeAreaTableDlg::OnRadioCad() {
    m_cbSheetSize.EnableWindow(TRUE);
}

void CSideSlopeAreaTableDlg::OnRadioOffice() {
    m_cbSheetSize.EnableWindow(FALSE);
}

void CSideSlopeAreaTableDlg::OnSelchangeBorder() {
    m_nBorderType = m_cbSheetSize.GetCurSel();
}

void CSideSlopeAreaTableDlg::OnOK() {
    // Saved ahead of the checks, so the paper size is remembered even if OK is refused; the output
    // and area kinds are saved after every check has passed.
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    UpdateData(TRUE);
    if (m_strFile.IsEmpty() || !KV::IsExist(m_strFile)) {
        MessageBox(L"土方结果文件不存在。", L"Tarvel提示", MB_ICONINFORMATION);
        return;
    }
    // An existing file can still have given no records, for example when reading it failed.
    if (m_records.IsEmpty()) {
        MessageBox(L"土方结果文件没有可统计的数据。", L"Tarvel提示", MB_ICONINFORMATION);
        return;
    }
    // A refused range returns before CAcUiDialog::OnOK, which leaves the dialog open for
    // correction.
    if (!reporttables::AcceptStakeRange(*this, IDC_START, IDC_END, m_brokenChain, m_strStartStake, m_strEndStake, m_dRangeStart, m_dRangeEnd))
        return;
    SetDialogData(L"m_nTableType", static_cast<DWORD>(m_nTableType));
    SetDialogData(L"m_nCountType", static_cast<DWORD>(m_nCountType));
    CAcUiDialog::OnOK();
}

namespace reporttables {

// Runs the dialog, then hands its file, records, range and choices to the table. A cancel gives
// RTCAN and builds no table. The module's resources are pushed first and popped on the single way
// out; a return added in between would leave them pushed.
int BlDrawSsatFn() {
    acDocManager->pushResourceHandle(ModuleInstance());
    int status = RTNORM;
    {
        // The inner block destroys the dialog and the table before the resource handle is popped.
        CSideSlopeAreaTableDlg dialog(acedGetAcadFrame());
        if (dialog.DoModal() != IDOK) {
            status = RTCAN;
        } else {
            CSideSlopeAreaTable table;
            // The dialog's window is gone by now, but its members still hold the accepted values.
            // Everything is set before Run, which does the output.
            table.ReadBrokenChain(dialog.BrokenChainPath());
            table.SetPaperSize(dialog.GetBorderType());
            table.SetEwkData(dialog.m_records);
            table.SetRange(dialog.m_dRangeStart, dialog.m_dRangeEnd);
            table.SetKindAndOutput(dialog.m_nCountType, dialog.m_nTableType);
            table.Run();
        }
    }
    acDocManager->popResourceHandle();
    return status;
}

} // namespace reporttables
