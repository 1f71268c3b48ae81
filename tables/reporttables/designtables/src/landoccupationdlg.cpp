// The land occupation table dialog and (zdmjb).
#include "reporttables/designtables/landoccupationdlg.h"

#include "reporttables/records/moduleinstance.h"
#include "reporttables/records/stakecode.h"
#include "reporttables/records/stakerange.h"

#include "schedules/generators/landlines.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ui/commdlg.h"

#include <memory>

namespace {

namespace zdmjbstyle = platform::dialogstyle;
using ZdmjbDlg = CZdmjbDlg;

// DDX_Radio counts a choice from the radio that carries WS_GROUP up to the next control with that
// style. The order of entries therefore fixes the stored numbers: 0 for the file and 1 for the
// drawing, then 0 for the screen, 1 for Word and 2 for Excel. The extract button and the sheet
// size box carry WS_GROUP to end those two runs. Moving a radio, or dropping one of these styles,
// changes what the saved settings and the table's output kind mean.
const platform::ResourceRegistration kZdmjbDlgResources({
    .dialogs = {{.id = ZdmjbDlg::IDD,
                 .caption = L"Tarvel科技<占地面积表自动计算生成>",
                 .style = zdmjbstyle::kModal,
                 .rect = {0, 0, 230, 176},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xffff, L"Button", L"数据提取方式", zdmjbstyle::kChild | BS_GROUPBOX, {7, 4, 216, 62}},
                     {ZdmjbDlg::IDC_FROM_FILE, L"Button", L"文件生成方式", zdmjbstyle::kRadio | WS_GROUP,
                      {14, 16, 64, 10}},
                     {ZdmjbDlg::IDC_FROM_DRAWING, L"Button", L"图面提取方式", zdmjbstyle::kRadio, {84, 16, 64, 10}},
                     {ZdmjbDlg::IDC_EXTRACT, L"Button", L"提取...", zdmjbstyle::kButton | WS_GROUP,
                      {160, 14, 50, 14}},
                     {ZdmjbDlg::IDC_RECREATE, L"Button", L"重新生成征地线文件", zdmjbstyle::kCheck,
                      {14, 30, 100, 10}},
                     {ZdmjbDlg::IDC_FILE_LABEL, L"Static", L"*征地线文件", zdmjbstyle::kChild, {14, 46, 46, 10}},
                     {ZdmjbDlg::IDC_FILE, L"Edit", L"", zdmjbstyle::kEdit, {62, 44, 130, 14}},
                     {ZdmjbDlg::IDC_BROWSE, L"Button", L"", zdmjbstyle::kButton | BS_BITMAP, {196, 44, 16, 14}},
                     {0xffff, L"Static", L"桩号范围:", zdmjbstyle::kChild, {14, 74, 40, 10}},
                     {ZdmjbDlg::IDC_START, L"Edit", L"", zdmjbstyle::kEdit, {56, 72, 70, 14}},
                     {0xffff, L"Static", L"~", zdmjbstyle::kChild, {130, 74, 8, 10}},
                     {ZdmjbDlg::IDC_END, L"Edit", L"", zdmjbstyle::kEdit, {140, 72, 70, 14}},
                     {0xffff, L"Button", L"输出方式", zdmjbstyle::kChild | BS_GROUPBOX, {7, 92, 216, 56}},
                     {ZdmjbDlg::IDC_SCREEN, L"Button", L"CAD屏幕", zdmjbstyle::kRadio | WS_GROUP, {14, 104, 50, 10}},
                     {ZdmjbDlg::IDC_WORD, L"Button", L"Word 格式", zdmjbstyle::kRadio, {74, 104, 56, 10}},
                     {ZdmjbDlg::IDC_EXCEL, L"Button", L"Excel 格式", zdmjbstyle::kRadio, {140, 104, 60, 10}},
                     {0xffff, L"Static", L"图框大小:", zdmjbstyle::kChild, {14, 124, 40, 10}},
                     {ZdmjbDlg::IDC_SHEET_SIZE, L"ComboBox", L"", zdmjbstyle::kDropList | WS_GROUP,
                      {56, 122, 50, 80}},
                     {IDOK, L"Button", L"确定", zdmjbstyle::kButton | BS_DEFPUSHBUTTON, {114, 156, 50, 14}},
                     {IDCANCEL, L"Button", L"退出", zdmjbstyle::kButton, {172, 156, 50, 14}},
                 }}},
});

} // namespace

// The two data source radios share one handler, and so do Word and Excel. A shared handler either
// reads the choice back from the controls or does what suits both.
IMPLEMENT_DYNAMIC(CZdmjbDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CZdmjbDlg, CAcUiDialog)
ON_BN_CLICKED(CZdmjbDlg::IDC_BROWSE, &CZdmjbDlg::OnBtnBrowse)
ON_CBN_SELCHANGE(CZdmjbDlg::IDC_SHEET_SIZE, &CZdmjbDlg::OnSelchangeBorder)
ON_BN_CLICKED(CZdmjbDlg::IDC_SCREEN, &CZdmjbDlg::OnRadioCad)
ON_BN_CLICKED(CZdmjbDlg::IDC_WORD, &CZdmjbDlg::OnRadioOffice)
ON_BN_CLICKED(CZdmjbDlg::IDC_EXCEL, &CZdmjbDlg::OnRadioOffice)
ON_BN_CLICKED(CZdmjbDlg::IDC_FROM_FILE, &CZdmjbDlg::OnRadioDataType)
ON_BN_CLICKED(CZdmjbDlg::IDC_FROM_DRAWING, &CZdmjbDlg::OnRadioDataType)
ON_BN_CLICKED(CZdmjbDlg::IDC_EXTRACT, &CZdmjbDlg::OnBtnExtract)
END_MESSAGE_MAP()

CZdmjbDlg::CZdmjbDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kZdmjbDlgResources.Module()) {}

// The stake boxes are bound twice, once as controls and once as text. The sheet size has no value
// exchange here: m_nBorderType follows OnSelchangeBorder and has to be put into the box by hand.
void CZdmjbDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SHEET_SIZE, m_cbSheetSize);
    DDX_Control(dx, IDC_START, m_startEdit);
    DDX_Control(dx, IDC_END, m_endEdit);
    DDX_Radio(dx, IDC_FROM_FILE, m_nDataType);
    DDX_Radio(dx, IDC_SCREEN, m_nOutputKind);
    DDX_Check(dx, IDC_RECREATE, m_bReCreate);
    DDX_Text(dx, IDC_FILE, m_strFile);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
}

// The caller gets its own copy of the records, and whatever it held before is dropped. m_records
// is filled by OnBtnExtract, so it is empty when the user went straight for a file.
void CZdmjbDlg::GetDlgData(int& dataKind, int& rewrite, ZdmjStakeArray& records) const {
    dataKind = m_nDataType;
    rewrite = m_bReCreate ? 1 : 0;
    records.RemoveAll();
    records.Copy(m_records);
}

// Takes the stake range from the first and last data lines of the chosen file. m_brokenChain must
// already belong to that file's road, since it turns the texts into stakes and back. If the file
// can't be used, the old range and its texts stay as they were.
void CZdmjbDlg::ReadFileRange() {
    CStringArray lines;
    if (m_strFile.IsEmpty() || !DL::ReadTextFileToStringArray(m_strFile, lines, true) || lines.GetSize() <= 2) return;
    // The stake is the text before the first space: "120.5 3.2 4.1" gives "120.5". A line without
    // a space is taken whole, and one that starts with a space gives an empty text.
    const auto first = [](const CString& line) {
        const int blank = line.Find(L' ');
        return blank < 0 ? line : line.Left(blank);
    };
    m_dMinStake = m_brokenChain.GetRealStake(first(lines[1]), false);
    m_dMaxStake = m_brokenChain.GetRealStake(first(lines[lines.GetSize() - 1]), false);
    m_strStartStake = reporttables::RangeStakeText(m_brokenChain, m_dMinStake);
    m_strEndStake = reporttables::RangeStakeText(m_brokenChain, m_dMaxStake);
}

// The steps depend on each other: the stake code sets the chain, the chain and the recorded file
// give the range, and the saved settings follow. The controls are filled after that, and the
// enabling of buttons comes last because it reads the controls.
BOOL CZdmjbDlg::OnInitDialog() {
    SetDialogName(L"reporttables::CZdmjbDlg");
    CAcUiDialog::OnInitDialog();
    for (const wchar_t* size : {L"A0", L"A1", L"A2", L"A3", L"A4"})
        m_cbSheetSize.AddString(size);
    m_cbSheetSize.EnableWindow(TRUE);
    // An empty folder is a valid state that ExtractStakes tests for. Trailing backslashes go
    // because that method puts its own between folder and file name.
    if (!DL::GetCurPrjDir(m_strProjectFolder)) m_strProjectFolder.Empty();
    m_strProjectFolder.TrimRight(L'\\');
    // An unusable code is treated like a missing one. The dialog still opens without a road, and
    // the file can then be picked with the browse button.
    if (!DL::GetMainStake(m_strStakeCode) || !reporttables::IsUsableStakeCode(m_strStakeCode)) m_strStakeCode.Empty();
    if (!m_strStakeCode.IsEmpty()) m_brokenChain.SetStakeCode(m_strStakeCode);
    if (m_strStakeCode.IsEmpty() || !m_roadStake.Set(m_strStakeCode, false))
        DebugPrintf(L"\nUnexpect setRoadStake failed.");
    if (!m_strStakeCode.IsEmpty() && !CProjManager::GetFilePath(CProjManager::eZdmj, m_strStakeCode, m_strFile, false))
        m_strFile.Empty();
    ReadFileRange();
    DWORD value = 0;
    // The limits match the five sheet sizes and the two data sources. A selection of -1 saved as a
    // DWORD comes back as 4294967295, fails the test and leaves the default in place.
    if (GetDialogData(L"m_nBorderType", value) && value <= 4) m_nBorderType = static_cast<int>(value);
    if (GetDialogData(L"m_nDataType", value) && value <= 1) m_nDataType = static_cast<int>(value);
    if (GetDialogData(L"m_bReCreate", value)) m_bReCreate = value != 0 ? TRUE : FALSE;
    m_cbSheetSize.SetCurSel(m_nBorderType);
    UpdateData(FALSE);
    // This imitates a click so that OnRadioDataType sets the enabled states. It does not select
    // the file radio: the handler reads the choice from the controls, so a restored drawing mode
    // stays. It must follow UpdateData(FALSE), or the handler would read the controls before they
    // hold the restored values.
    SendMessage(WM_COMMAND, IDC_FROM_FILE, 0);
    return TRUE;
}

// In file mode the file controls and OK are enabled. In drawing mode OK is switched off and comes
// back once OnBtnExtract succeeds, so returning to drawing mode asks for a new extraction even if
// records are still held.
void CZdmjbDlg::OnRadioDataType() {
    UpdateData(TRUE);
    const bool fromFile = m_nDataType == 0;
    for (int id : {static_cast<int>(IDC_EXTRACT), static_cast<int>(IDC_RECREATE)})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!fromFile);
    for (int id : {static_cast<int>(IDC_FILE_LABEL), static_cast<int>(IDC_FILE), static_cast<int>(IDC_BROWSE),
                   static_cast<int>(IDOK)})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(fromFile);
}

// The controls are read first because the closing UpdateData(FALSE) writes the bound members back
// and would otherwise undo what the user had typed or chosen.
void CZdmjbDlg::OnBtnBrowse() {
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"zdmj", L"*.zdmj", OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                       L"征地线结果文件 (*.zdmj)|*.zdmj||", this);
    dialog.m_ofn.lpstrInitialDir = m_strProjectFolder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strFile = dialog.GetPathName();
    // The file's title names the road's broken chain file only when it is a plain name.
    const CString stakeCode = KV::GetFileTitle(m_strFile);
    // A fresh chain drops the breaks of the former road, which would otherwise still apply when
    // the new title is no usable code. It has to be in place before ReadFileRange converts the new
    // file's stakes.
    m_brokenChain = CBrokenChain();
    if (reporttables::IsUsableStakeCode(stakeCode)) m_brokenChain.SetStakeCode(stakeCode);
    ReadFileRange();
    UpdateData(FALSE);
}

// The sizes were added in order, so the index is also the sheet number: A3 gives 3.
void CZdmjbDlg::OnSelchangeBorder() {
    m_nBorderType = m_cbSheetSize.GetCurSel();
}

void CZdmjbDlg::OnRadioCad() {
    m_cbSheetSize.EnableWindow(TRUE);
}

void CZdmjbDlg::OnRadioOffice() {
    m_cbSheetSize.EnableWindow(FALSE);
}

void CZdmjbDlg::SortUniqueStakes(CArray<double, double>& stakes, double tolerance) {
    schedules::landlines::SortUniqueStakes(stakes, tolerance);
}

// Measures the land on both sides of the road's centre line and turns the result into dialog
// records. New records are appended, so the caller empties the array first. A false return means
// that nothing was added.
bool CZdmjbDlg::ExtractStakes(ZdmjStakeArray& records) {
    namespace land = schedules::landlines;
    constexpr const wchar_t* kLandLineBroken = L"实体桩号定义被破坏,请重新定义桩号!";
    if (!m_roadStake.InitStatus()) {
        Message(kLandLineBroken);
        return false;
    }
    // The joined curve belongs to this method, and the unique_ptr frees it on every return path.
    // MeasureLand is just lent the pointer.
    std::unique_ptr<AcDbCurve> centre(land::JoinCentreLine(L"DOZI_" + m_strStakeCode));
    if (centre == nullptr) {
        Message(kLandLineBroken);
        return false;
    }
    // Without a project folder the path stays empty, which avoids a name such as "\A.sl" that
    // would point at the root of the drive.
    const CString stakeFile =
        m_strProjectFolder.IsEmpty() ? CString() : m_strProjectFolder + L"\\" + m_strStakeCode + L".sl";
    CArray<double, double> stakes;
    HDM::CZdmjStakeArray measured;
    const land::LandPick pick = land::MeasureLand(m_roadStake, m_brokenChain, m_strStakeCode, stakeFile, centre.get(),
                                                  CArray<double, double>(), stakes, measured);
    if (pick != land::LandPick::kPicked) {
        // Some outcomes have no text, and then the method ends without a message.
        if (const wchar_t* text = land::LandPickMessage(pick)) Message(text);
        return false;
    }
    using Slot = HDM::CZdmjStake;
    // The measured values are addressed by slot, so the slot names, not the positions, tie each
    // number to its field. The points are flat, with a height of zero.
    for (INT_PTR i = 0; i < measured.GetSize(); ++i) {
        const HDM::CZdmjStake& m = measured[i];
        ZdmjStake record;
        record.m_dStake = m[Slot::kStake];
        record.m_dLeftWidth = m[Slot::kLeftOffset];
        record.m_dRightWidth = m[Slot::kRightOffset];
        record.m_dArea = m[Slot::kArea];
        record.m_leftPt = AcGePoint3d(m[Slot::kLeftX], m[Slot::kLeftY], 0);
        record.m_rightPt = AcGePoint3d(m[Slot::kRightX], m[Slot::kRightY], 0);
        records.Add(record);
    }
    return true;
}

// The editor command brackets hide the dialog while the user works in the drawing, so both calls
// must run whatever the extraction returns. The old records go first, so that a second extraction
// does not add to the first.
void CZdmjbDlg::OnBtnExtract() {
    BeginEditorCommand();
    m_records.RemoveAll();
    const bool extracted = ExtractStakes(m_records);
    if (CWnd* ok = GetDlgItem(IDOK); ok != nullptr && extracted) ok->EnableWindow(TRUE);
    CompleteEditorCommand();
}

void CZdmjbDlg::Message(const wchar_t* text) {
    MessageBox(text, L"Tarvel提示", MB_ICONINFORMATION);
}

// The settings are saved before the checks, so they are remembered even when the file or range is
// refused and the dialog stays open.
void CZdmjbDlg::OnOK() {
    UpdateData(TRUE);
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"m_nDataType", static_cast<DWORD>(m_nDataType));
    SetDialogData(L"m_bReCreate", static_cast<DWORD>(m_bReCreate ? 1 : 0));
    // Drawing mode has its data in m_records already, and OK could not be pressed before an
    // extraction, so the file and range checks are passed over.
    if (m_nDataType == 1) {
        CAcUiDialog::OnOK();
        return;
    }
    CString path = m_strFile;
    path.Trim();
    if (path.IsEmpty()) {
        Message(L"请选择征地线结果文件.");
        return;
    }
    if (!KV::IsExist(path)) {
        CString text;
        text.Format(L"征地线结果文件:\n\n%s\n\n不存在.", path.GetString());
        Message(text);
        return;
    }
    // A refused range leaves the dialog open for correction. The chain goes along because the
    // typed texts are stakes of that chain.
    if (!reporttables::AcceptStakeRange(*this, IDC_START, IDC_END, m_brokenChain, m_strStartStake, m_strEndStake, m_dMinStake, m_dMaxStake))
        return;
    CAcUiDialog::OnOK();
}

namespace reporttables {

// Runs the dialog and hands its results to the table. The inner block destroys dialog and table
// before the resource handle is popped, so that their clean-up still runs with this module's
// resources.
int ZdmjbFn() {
    acDocManager->pushResourceHandle(ModuleInstance());
    KV::Set0();
    {
        CZdmjbDlg dialog(nullptr);
        if (dialog.DoModal() == IDOK) {
            int dataKind = 0;
            int rewrite = 0;
            ZdmjStakeArray records;
            dialog.GetDlgData(dataKind, rewrite, records);
            CZdmjbTable table;
            const CString title = KV::GetFileTitle(dialog.m_strFile);
            // The stakes must be read with the chain they were written in. In file mode that is
            // named by the file's title, so "A.zdmj" gives the chain "A"; in drawing mode it is
            // the main road's code.
            const CString chainCode = dataKind == 0 ? title : dialog.m_strStakeCode;
            if (reporttables::IsUsableStakeCode(chainCode)) table.m_brokenChain.SetStakeCode(chainCode);
            table.m_nOutputKind = dialog.m_nOutputKind;
            table.m_strStakeCode = dialog.m_strStakeCode;
            table.m_strFilePath = dialog.m_strFile;
            // The records are passed in file mode too, and the data kind given to Output tells the
            // table which source applies.
            table.SetStakes(records, rewrite != 0);
            table.SetBorderType(dialog.m_nBorderType);
            table.m_dStartStake = dialog.m_dMinStake;
            table.m_dEndStake = dialog.m_dMaxStake;
            table.Output(dataKind);
        }
    }
    KV::Set1();
    acDocManager->popResourceHandle();
    return RTNORM;
}

} // namespace reporttables
