// The horizontal curve table dialog and (pqxb).
#include "reporttables/curvetable/pqxbdlg.h"
#include "commonkit/strtools.h"

#include "reporttables/curvetable/pqxbtable.h"
#include "reporttables/records/moduleinstance.h"
#include "reporttables/records/stakecode.h"
#include "reporttables/records/stakerange.h"

#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ui/commdlg.h"

#include <cwchar>

namespace {

constexpr DWORD kPqxbChild = platform::dialogstyle::kChild;
constexpr DWORD kPqxbEdit = platform::dialogstyle::kEdit;
constexpr DWORD kPqxbButton = platform::dialogstyle::kButton;
constexpr DWORD kPqxbRadio = kPqxbButton | BS_AUTORADIOBUTTON;

const platform::ResourceRegistration kPqxbResources({
    .dialogs = {{.id = CPqxbDlg::IDD,
                 .caption = L"Tarvel科技<平曲线表自动输出>",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 217, 160},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Button", L"数据提取方式", kPqxbChild | BS_GROUPBOX, {7, 4, 203, 48}},
                              {CPqxbDlg::IDC_FROM_FILE, L"Button", L"文件生成方式", kPqxbRadio | WS_GROUP,
                               {14, 16, 60, 10}},
                              {CPqxbDlg::IDC_FROM_DRAWING, L"Button", L"图面提取方式", kPqxbRadio, {110, 16, 60, 10}},
                              {CPqxbDlg::IDC_FILE, L"Edit", L"", kPqxbEdit | WS_GROUP, {14, 32, 120, 14}},
                              {CPqxbDlg::IDC_BROWSE, L"Button", L"浏览...", kPqxbButton, {138, 32, 34, 14}},
                              {CPqxbDlg::IDC_PICK, L"Button", L"提取...", kPqxbButton, {174, 32, 34, 14}},
                              {0xffff, L"Button", L"桩号范围", kPqxbChild | BS_GROUPBOX, {7, 56, 203, 32}},
                              {0xffff, L"Static", L"桩号范围:", kPqxbChild, {14, 70, 40, 10}},
                              {CPqxbDlg::IDC_START, L"Edit", L"", kPqxbEdit, {56, 68, 66, 14}},
                              {0xffff, L"Static", L"~", kPqxbChild, {126, 70, 8, 10}},
                              {CPqxbDlg::IDC_END, L"Edit", L"", kPqxbEdit, {136, 68, 66, 14}},
                              {0xffff, L"Button", L"输出方式", kPqxbChild | BS_GROUPBOX, {7, 92, 203, 42}},
                              {CPqxbDlg::IDC_SCREEN, L"Button", L"CAD屏幕", kPqxbRadio | WS_GROUP, {14, 104, 50, 10}},
                              {CPqxbDlg::IDC_WORD, L"Button", L"Word 格式", kPqxbRadio, {74, 104, 50, 10}},
                              {CPqxbDlg::IDC_EXCEL, L"Button", L"Excel 格式", kPqxbRadio, {134, 104, 50, 10}},
                              {0xffff, L"Static", L"图框大小:", kPqxbChild, {14, 120, 40, 10}},
                              {CPqxbDlg::IDC_PAPER, L"ComboBox", L"",
                               kPqxbChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | WS_GROUP, {56, 118, 50, 80}},
                              {IDOK, L"Button", L"输出", kPqxbButton | BS_DEFPUSHBUTTON, {100, 140, 50, 14}},
                              {IDCANCEL, L"Button", L"退出", kPqxbButton, {160, 140, 50, 14}}}}},
});

// Three decimals, read back.
double RoundedToThree(double value) {
    double read = 0;
    KV::ReadPlainNumber(DL::ConvertDoubleToString(value, 3), read);
    return read;
}

} // namespace

IMPLEMENT_DYNAMIC(CPqxbDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CPqxbDlg, CAcUiDialog)
ON_BN_CLICKED(CPqxbDlg::IDC_FROM_FILE, &CPqxbDlg::OnFromFile)
ON_BN_CLICKED(CPqxbDlg::IDC_FROM_DRAWING, &CPqxbDlg::OnFromDrawing)
ON_BN_CLICKED(CPqxbDlg::IDC_BROWSE, &CPqxbDlg::OnBrowse)
ON_BN_CLICKED(CPqxbDlg::IDC_PICK, &CPqxbDlg::OnPick)
ON_CBN_SELCHANGE(CPqxbDlg::IDC_PAPER, &CPqxbDlg::OnPaperChanged)
ON_BN_CLICKED(CPqxbDlg::IDC_SCREEN, &CPqxbDlg::OnScreen)
ON_BN_CLICKED(CPqxbDlg::IDC_WORD, &CPqxbDlg::OnOffice)
ON_BN_CLICKED(CPqxbDlg::IDC_EXCEL, &CPqxbDlg::OnOffice)
END_MESSAGE_MAP()

CPqxbDlg::CPqxbDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kPqxbResources.Module()) {}

void CPqxbDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PAPER, m_cbPaper);
    DDX_Control(dx, IDC_START, m_startEdit);
    DDX_Control(dx, IDC_END, m_endEdit);
    DDX_Radio(dx, IDC_FROM_FILE, m_nDataSource);
    DDX_Radio(dx, IDC_SCREEN, m_nOutputKind);
    DDX_Text(dx, IDC_FILE, m_strFilePath);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    DDX_CBIndex(dx, IDC_PAPER, m_nBorderType);
}

BOOL CPqxbDlg::OnInitDialog() {
    SetDialogName(L"reporttables::CPqxbDlg");
    CAcUiDialog::OnInitDialog();
    for (const wchar_t* paper : {L"A0", L"A1", L"A2", L"A3", L"A4"})
        m_cbPaper.AddString(paper);
    DL::GetMainRoad(m_strRoadName);
    CString stakeCode;
    CString folder;
    if (DL::GetMainStake(stakeCode) && !stakeCode.IsEmpty() && DL::GetCurPrjDir(folder) && !folder.IsEmpty()) {
        m_strStakeCode = stakeCode;
        CString path;
        if (CProjManager::GetFilePath(CProjManager::eTjd, stakeCode, path, false) && !path.IsEmpty())
            m_strFilePath = path;
        m_brokenChain.SetStakeCode(stakeCode);
    }
    DWORD paper = 0;
    if (GetDialogData(L"m_nBorderType", paper) && paper <= 4) m_nBorderType = static_cast<int>(paper);
    UpdateData(FALSE);
    EnableSource(m_nDataSource != 1);
    if (CWnd* list = GetDlgItem(IDC_PAPER)) list->EnableWindow(m_nOutputKind == 0);
    return TRUE;
}

void CPqxbDlg::EnableSource(bool file) {
    for (int id : {static_cast<int>(IDC_FILE), static_cast<int>(IDC_BROWSE)})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(file);
    if (CWnd* pick = GetDlgItem(IDC_PICK)) pick->EnableWindow(!file);
    for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_START), static_cast<int>(IDC_END)})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(file);
}

void CPqxbDlg::OnFromFile() {
    UpdateData(TRUE);
    EnableSource(true);
    ReadRangeFromFile();
}

void CPqxbDlg::OnFromDrawing() {
    UpdateData(TRUE);
    EnableSource(false);
}

void CPqxbDlg::OnBrowse() {
    UpdateData(TRUE);
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(TRUE, L"TJD", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"平面导线交点数据文件(*.TJD)|*.TJD||", this);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strFilePath = dialog.GetPathName();
    // The file's title names the road's broken chain file only when it is a plain name.
    const CString stakeCode = KV::GetFileTitle(m_strFilePath);
    m_brokenChain = CBrokenChain();
    if (reporttables::IsUsableStakeCode(stakeCode)) m_brokenChain.SetStakeCode(stakeCode);
    UpdateData(FALSE);
    ReadRangeFromFile();
}

CString CPqxbDlg::StakeText(double stake) const {
    return reporttables::RangeStakeText(m_brokenChain, stake);
}

void CPqxbDlg::SetRange(double first, double last) {
    m_dRoadMin = first;
    m_dRoadMax = last;
    m_dMinStake = RoundedToThree(first);
    m_dMaxStake = RoundedToThree(last);
    m_strStartStake = StakeText(m_dMinStake);
    m_strEndStake = StakeText(m_dMaxStake);
    UpdateData(FALSE);
}

void CPqxbDlg::ReadRangeFromFile() {
    HhQx::CurveArray units;
    CString name;
    if (!HhQx::ReadJdFile(m_strFilePath, units, true, name) || units.IsEmpty()) return;
    SetRange(units[0].dStartStk, units[units.GetSize() - 1].GetEndStake());
}

void CPqxbDlg::OnPick() {
    BeginEditorCommand();
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    ads_name entity = {0, 0};
    int result = 0;
    for (;;) {
        CString keywords;
        ads_point point;
        result = DL::mentsel(L" \n 请选择已定义桩号的道路中心线:", keywords, filter.get(), entity, point);
        if (result == 2 || result == 3 || result == 4) break;
    }
    if (result == 2) {
        ads_name_set(entity, m_pickedEntity);
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_START), static_cast<int>(IDC_END)})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(TRUE);
        CRoadStake road(entity, false);
        double first = 0;
        double last = 0;
        road.GetStakeRange(first, last);
        CString app = L"DOZI_*";
        if (KV::GetEntAppName(entity, app) && app.GetLength() > 5) {
            m_strStakeCode = app.Mid(5);
            m_brokenChain.SetStakeCode(m_strStakeCode);
        }
        AcDbObjectId id;
        if (acdbGetObjectId(id, entity) == Acad::eOk) DL::GetRoadName(id, m_strRoadName);
        SetRange(first, last);
    }
    CompleteEditorCommand();
}

void CPqxbDlg::OnPaperChanged() {
    m_nBorderType = m_cbPaper.GetCurSel();
}

void CPqxbDlg::OnScreen() {
    if (CWnd* list = GetDlgItem(IDC_PAPER)) list->EnableWindow(TRUE);
}

void CPqxbDlg::OnOffice() {
    if (CWnd* list = GetDlgItem(IDC_PAPER)) list->EnableWindow(FALSE);
}

void CPqxbDlg::OnOK() {
    UpdateData(TRUE);
    if (!reporttables::AcceptStakeRange(*this, IDC_START, IDC_END, m_brokenChain, m_strStartStake, m_strEndStake, m_dMinStake, m_dMaxStake))
        return;
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    CAcUiDialog::OnOK();
}

namespace reporttables {

int PqxbFn() {
    acDocManager->pushResourceHandle(ModuleInstance());
    KV::Set0();
    {
        CPqxbDlg dialog(nullptr);
        if (dialog.DoModal() == IDOK) {
            CPqxbTable job;
            job.m_nOutputKind = dialog.m_nOutputKind;
            job.m_strFilePath = dialog.m_strFilePath;
            job.m_nDataSource = dialog.m_nDataSource;
            job.SetPaperSize(dialog.m_nBorderType);
            // The range the user accepted, not the whole road's.
            job.m_dMinStake = dialog.m_dMinStake;
            job.m_dMaxStake = dialog.m_dMaxStake;
            job.m_strRoadName = dialog.m_strRoadName;
            job.m_strStakeCode = dialog.m_strStakeCode;
            job.m_pBrokenChain = &dialog.m_brokenChain;
            ads_name_set(dialog.m_pickedEntity, job.m_pickedEntity);
            job.Run();
        }
    }
    KV::Set1();
    acDocManager->popResourceHandle();
    return RTNORM;
}

} // namespace reporttables
