// The total length and broken chain stake table dialog and (bl_stakebc).
#include "reporttables/brokenchains/stakebcdlg.h"

#include "reporttables/brokenchains/stakebctable.h"
#include "reporttables/records/moduleinstance.h"
#include "reporttables/records/stakecode.h"
#include "reporttables/records/stakerange.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "commonkit/fileutil.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

namespace {

namespace stakebcstyle = platform::dialogstyle;

// Collects a road, its broken chain file and a sheet size, then draws the total length and broken
// chain stake table. The dialog starts from the project's main road; another can be picked in the
// drawing, which also looks up the file named after its stake code. OnOK lets the dialog end only
// with an existing file and a found road. BlStakeBcFn then reads the results from the dialog's
// members, loads the file into the table and draws it at a picked corner.
const platform::ResourceRegistration kStakeBcDlgResources({
    .dialogs = {{.id = CStakeAndBrokenChainDlg::IDD,
                 .caption = L"总里程及断链桩号表",
                 .style = stakebcstyle::kModal,
                 .rect = {0, 0, 220, 90},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xffff, L"Static", L"桩号代号:", stakebcstyle::kChild, {7, 9, 40, 10}},
                     {CStakeAndBrokenChainDlg::IDC_STAKE_CODE, L"Edit", L"", stakebcstyle::kEdit | ES_READONLY,
                      {50, 7, 110, 14}},
                     {CStakeAndBrokenChainDlg::IDC_SELECT_ROAD, L"Button", L"选择道路", stakebcstyle::kButton,
                      {164, 7, 50, 14}},
                     {0xffff, L"Static", L"断链文件:", stakebcstyle::kChild, {7, 29, 40, 10}},
                     {CStakeAndBrokenChainDlg::IDC_FILE, L"Edit", L"", stakebcstyle::kEdit, {50, 27, 110, 14}},
                     {CStakeAndBrokenChainDlg::IDC_BROWSE, L"Button", L"浏览", stakebcstyle::kButton,
                      {164, 27, 50, 14}},
                     {0xffff, L"Static", L"图框大小:", stakebcstyle::kChild, {7, 49, 40, 10}},
                     {CStakeAndBrokenChainDlg::IDC_SHEET_SIZE, L"ComboBox", L"", stakebcstyle::kDropList,
                      {50, 47, 50, 80}},
                     {IDOK, L"Button", L"确定", stakebcstyle::kButton | BS_DEFPUSHBUTTON, {106, 70, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", stakebcstyle::kButton, {164, 70, 50, 14}},
                 }}},
});

} // namespace

IMPLEMENT_DYNAMIC(CStakeAndBrokenChainDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CStakeAndBrokenChainDlg, CAcUiDialog)
ON_BN_CLICKED(CStakeAndBrokenChainDlg::IDC_SELECT_ROAD, &CStakeAndBrokenChainDlg::OnBtnSelectRoad)
ON_BN_CLICKED(CStakeAndBrokenChainDlg::IDC_BROWSE, &CStakeAndBrokenChainDlg::OnBtnBrowse)
ON_CBN_SELCHANGE(CStakeAndBrokenChainDlg::IDC_SHEET_SIZE, &CStakeAndBrokenChainDlg::OnSelchangeSheetSize)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CStakeAndBrokenChainDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CStakeAndBrokenChainDlg::CStakeAndBrokenChainDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kStakeBcDlgResources.Module()) {}

// The control is attached first so that the list can be filled after the base OnInitDialog. The
// stake code box is read-only for the user but is still exchanged in both directions.
void CStakeAndBrokenChainDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SHEET_SIZE, m_cbSheetSize);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_FILE, m_strFile);
    DDX_CBIndex(dx, IDC_SHEET_SIZE, m_nBorder);
}

// TRUE keeps the keyboard focus in the dialog when the mouse moves over the drawing window.
LRESULT CStakeAndBrokenChainDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Gives the file named after the stake code in the project folder, or an empty string when the
// code is unusable, there is no project folder or the file does not exist.
CString CStakeAndBrokenChainDlg::RoadChainFile(const CString& stakeCode) {
    CString folder;
    if (!reporttables::IsUsableStakeCode(stakeCode) || !DL::GetCurPrjDir(folder) || folder.IsEmpty()) return {};
    // A folder may come with a trailing backslash; trimming it leaves one separator, so "D:\Job\"
    // and code "K" give "D:\Job\K.dl".
    folder.TrimRight(L'\\');
    CString path;
    path.Format(L"%s\\%s.dl", folder.GetString(), stakeCode.GetString());
    return KV::IsExist(path) ? path : CString();
}

BOOL CStakeAndBrokenChainDlg::OnInitDialog() {
    SetDialogName(L"Word_Excel::CStakeAndBrokenChainDlg");
    CAcUiDialog::OnInitDialog();
    // Rows 0 to 4 stand for A0 to A4, and m_nBorder is that row number.
    for (const wchar_t* size : {L"A0", L"A1", L"A2", L"A3", L"A4"})
        m_cbSheetSize.AddString(size);
    DWORD border = 0;
    // The value is unsigned, so a stored -1 reads as 4294967295 and fails the test just like 5
    // does; the member then keeps its value.
    if (GetDialogData(L"m_nBorder", border) && border <= 4) m_nBorder = static_cast<int>(border);
    if (!DL::GetMainStake(m_strStakeCode) || !reporttables::IsUsableStakeCode(m_strStakeCode)) m_strStakeCode.Empty();
    if (!DL::GetMainRoad(m_strRoadName)) m_strRoadName.Empty();
    // Needs the stake code settled above; an emptied code gives an empty file name.
    m_strFile = RoadChainFile(m_strStakeCode);
    UpdateData(FALSE);
    // An empty code is never looked up. While this is false OnOK refuses, so the user has to pick
    // a road.
    m_bRoadFound = !m_strStakeCode.IsEmpty() && m_roadStake.Set(m_strStakeCode, false);
    return TRUE;
}

void CStakeAndBrokenChainDlg::OnBtnSelectRoad() {
    // Takes over a file name typed so far; otherwise the UpdateData(FALSE) at the end would
    // overwrite it with the old member.
    UpdateData(TRUE);
    BeginEditorCommand();
    DL::MakeLayer(L"Axis", false);
    // Accepts lines, arcs and both polyline types on layer Axis that carry extended data of an
    // application matching DOZI_*.
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId entity;
        AcGePoint3d point;
        const int result = DL::mentsel(L" \n 请选择已定义桩号的道路中心线:", keywords, filter.get(), entity, point);
        // Only answer 2 brings an entity. Answers 3 and 4 stop with the previous road kept, and
        // the rest ask again.
        if (result == 3 || result == 4) break;
        if (result != 2) continue;
        CString stakeCode;
        if (!DL::GetRoadStakeCode(entity, stakeCode) || !reporttables::IsUsableStakeCode(stakeCode)) break;
        // A local object is tried first, so a road that is refused leaves m_roadStake untouched.
        CRoadStake road;
        if (!road.Set(entity, false)) {
            acutPrintf(L"\n 提示：所选道路不连续,请重选。");
            continue;
        }
        // Code, file, stake data and name change together, so they describe the same road. The
        // file box may become empty when the new road has no file in the project folder.
        m_strStakeCode = stakeCode;
        m_strFile = RoadChainFile(stakeCode);
        m_roadStake = road;
        m_bRoadFound = true;
        if (!DL::GetRoadName(entity, m_strRoadName)) m_strRoadName.Empty();
        break;
    }
    UpdateData(FALSE);
    // The loop is left by break alone, so every way out passes here and the dialog comes back.
    CompleteEditorCommand();
}

void CStakeAndBrokenChainDlg::OnBtnBrowse() {
    UpdateData(TRUE);
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    // Proposes the stake code as the file name. OFN_NOCHANGEDIR keeps browsing from changing the
    // current directory of the process.
    CFileDialog dialog(TRUE, L"dl", m_strStakeCode, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, L"断链文件(*.dl)|*.dl||",
                       this);
    // Only the pointer is stored, so folder must stay alive and unchanged until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strFile = dialog.GetPathName();
    UpdateData(FALSE);
}

void CStakeAndBrokenChainDlg::OnSelchangeSheetSize() {
    m_nBorder = m_cbSheetSize.GetCurSel();
}

void CStakeAndBrokenChainDlg::OnOK() {
    UpdateData(TRUE);
    // Trimmed before the checks, so a name of blanks counts as empty.
    m_strFile.Trim();
    if (m_strFile.IsEmpty()) {
        reporttables::ControlTip(*this, IDC_FILE, L"请选择断链文件");
        return;
    }
    if (!KV::IsExist(m_strFile)) {
        reporttables::ControlTip(*this, IDC_FILE, L"断链文件 " + m_strFile + L" 不存在");
        return;
    }
    if (!m_bRoadFound) {
        reporttables::ControlTip(*this, IDC_STAKE_CODE, L"没有选择道路或桩号代号对应的道路不存在");
        return;
    }
    // Stored only after all checks have passed; OnInitDialog reads it back the next time.
    SetDialogData(L"m_nBorder", static_cast<DWORD>(m_nBorder));
    CAcUiDialog::OnOK();
}

namespace reporttables {

// Returns RTCAN when the dialog or the corner is cancelled, RTERROR when the file cannot be read
// and RTNORM after drawing. There is a single exit, so the pushed resource handle is popped in
// each case.
int BlStakeBcFn() {
    acDocManager->pushResourceHandle(ModuleInstance());
    int status = RTNORM;
    {
        CStakeAndBrokenChainDlg dialog(acedGetAcadFrame());
        if (dialog.DoModal() != IDOK) {
            status = RTCAN;
        } else {
            double start = 0;
            double end = 0;
            // The dialog's window is gone by now, but the object and its members live until the
            // end of this block.
            dialog.m_roadStake.GetStakeRange(start, end);
            CStakeAndBrokenChainTable table;
            table.SetRange(start, end);
            table.SetPaperSize(dialog.m_nBorder);
            table.SetNames(dialog.m_strRoadName, dialog.m_strStakeCode);
            AcGePoint3d corner;
            // The file is read before the corner is asked, so the user is not asked for a place
            // when there is nothing to draw.
            if (!table.ReadBrokenChain(dialog.m_strFile))
                status = RTERROR;
            else if (!PickTableCorner(corner, false))
                status = RTCAN;
            else
                table.Draw(corner);
        }
    }
    acDocManager->popResourceHandle();
    return status;
}

} // namespace reporttables
