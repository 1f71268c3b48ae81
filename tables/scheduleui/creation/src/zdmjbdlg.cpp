// The land-use table dialog with its measurement in the drawing, and the
// command "CreateLandStkTable".
#include "scheduleui/creation/zdmjbdlg.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/landlines.h"
#include "schedules/generators/landstkgen.h"
#include "schedules/generators/landuserows.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ui/commdlg.h"

#include <memory>

namespace {

namespace style = platform::dialogstyle;
using ZdmjbUiDlg = scheduleui::CZdmjbDlg;

const platform::ResourceRegistration kZdmjbUiResources({
    .dialogs = {{.id = ZdmjbUiDlg::IDD,
                 .caption = L"占地面积表",
                 .style = style::kModal,
                 .rect = {0, 0, 236, 190},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xffff, L"Button", L"数据提取方式", style::kChild | BS_GROUPBOX, {7, 4, 222, 62}},
                     {ZdmjbUiDlg::IDC_FROM_FILE, L"Button", L"文件生成方式", style::kRadio | WS_GROUP,
                      {14, 16, 64, 10}},
                     {ZdmjbUiDlg::IDC_FROM_DRAWING, L"Button", L"图面提取方式", style::kRadio, {84, 16, 64, 10}},
                     {ZdmjbUiDlg::IDC_EXTRACT, L"Button", L"提取...", style::kButton | WS_GROUP, {166, 14, 50, 14}},
                     {ZdmjbUiDlg::IDC_RECREATE, L"Button", L"重新生成征地线文件", style::kCheck, {14, 30, 100, 10}},
                     {ZdmjbUiDlg::IDC_FILE_LABEL, L"Static", L"*征地线文件", style::kChild, {14, 46, 46, 10}},
                     {ZdmjbUiDlg::IDC_FILE, L"Edit", L"", style::kEdit, {62, 44, 136, 14}},
                     {ZdmjbUiDlg::IDC_BROWSE, L"Button", L"", style::kButton | BS_BITMAP, {202, 44, 16, 14}},
                     {0xffff, L"Static", L"桩号范围:", style::kChild, {14, 74, 40, 10}},
                     {ZdmjbUiDlg::IDC_START, L"Edit", L"", style::kEdit, {56, 72, 70, 14}},
                     {0xffff, L"Static", L"~", style::kChild, {130, 74, 8, 10}},
                     {ZdmjbUiDlg::IDC_END, L"Edit", L"", style::kEdit, {140, 72, 70, 14}},
                     {0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 92, 222, 70}},
                     {0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 104, 56, 10}},
                     {0xffff, L"Static", L"Office出图：", style::kChild, {14, 118, 56, 10}},
                     {ZdmjbUiDlg::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP, {72, 104, 50, 10}},
                     {ZdmjbUiDlg::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio, {124, 104, 50, 10}},
                     {ZdmjbUiDlg::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {176, 104, 50, 10}},
                     {ZdmjbUiDlg::IDC_WORD, L"Button", L"Word 格式", style::kRadio, {72, 118, 50, 10}},
                     {ZdmjbUiDlg::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {124, 118, 50, 10}},
                     {ZdmjbUiDlg::IDC_DRAW_BORDER, L"Button", L"绘制图框", style::kCheck | WS_GROUP,
                      {14, 140, 50, 10}},
                     {ZdmjbUiDlg::IDC_FRAME, L"ComboBox", L"", style::kDropList, {70, 138, 50, 80}},
                     {ZdmjbUiDlg::IDC_STYLE, L"Button", L"出图设置", style::kButton, {170, 138, 50, 14}},
                     {IDOK, L"Button", L"绘制", style::kButton | BS_DEFPUSHBUTTON, {116, 170, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", style::kButton, {176, 170, 50, 14}},
                 }}},
});

const scheduleui::OutputGroupIds kZdmjbOutputGroup{
    {ZdmjbUiDlg::IDC_MODEL, ZdmjbUiDlg::IDC_SINGLE_LAYOUT, ZdmjbUiDlg::IDC_LAYOUTS, ZdmjbUiDlg::IDC_WORD,
     ZdmjbUiDlg::IDC_EXCEL},
    ZdmjbUiDlg::IDC_DRAW_BORDER,
    ZdmjbUiDlg::IDC_FRAME,
    ZdmjbUiDlg::IDC_STYLE};

void EnableZdmjbControl(CWnd& dialog, int id, bool on) {
    if (CWnd* control = dialog.GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

// The text before the first blank of a land file's line.
CString ZdmjbLineStake(const CString& line) {
    const int blank = line.Find(L' ');
    return blank < 0 ? line : line.Left(blank);
}

// The lines of a land file; false when it does not read.
bool ReadZdmjbLines(const CString& path, CStringArray& lines) {
    lines.RemoveAll();
    return !path.IsEmpty() && DL::ReadTextFileToStringArray(path, lines, true);
}

} // namespace

namespace scheduleui {

IMPLEMENT_DYNAMIC(CZdmjbDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CZdmjbDlg, CAcUiDialog)
ON_BN_CLICKED(CZdmjbDlg::IDC_FROM_FILE, &CZdmjbDlg::OnSource)
ON_BN_CLICKED(CZdmjbDlg::IDC_FROM_DRAWING, &CZdmjbDlg::OnSource)
ON_BN_CLICKED(CZdmjbDlg::IDC_EXTRACT, &CZdmjbDlg::OnExtract)
ON_BN_CLICKED(CZdmjbDlg::IDC_BROWSE, &CZdmjbDlg::OnBrowse)
ON_BN_CLICKED(CZdmjbDlg::IDC_MODEL, &CZdmjbDlg::OnOutputChanged)
ON_BN_CLICKED(CZdmjbDlg::IDC_SINGLE_LAYOUT, &CZdmjbDlg::OnOutputChanged)
ON_BN_CLICKED(CZdmjbDlg::IDC_LAYOUTS, &CZdmjbDlg::OnOutputChanged)
ON_BN_CLICKED(CZdmjbDlg::IDC_WORD, &CZdmjbDlg::OnOutputChanged)
ON_BN_CLICKED(CZdmjbDlg::IDC_EXCEL, &CZdmjbDlg::OnOutputChanged)
ON_BN_CLICKED(CZdmjbDlg::IDC_DRAW_BORDER, &CZdmjbDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CZdmjbDlg::IDC_FRAME, &CZdmjbDlg::OnFrameChanged)
ON_BN_CLICKED(CZdmjbDlg::IDC_STYLE, &CZdmjbDlg::OnStyle)
END_MESSAGE_MAP()

CZdmjbDlg::CZdmjbDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kZdmjbUiResources.Module()) {}

void CZdmjbDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    DDX_Control(dx, IDC_START, m_startEdit);
    DDX_Control(dx, IDC_END, m_endEdit);
    DDX_Radio(dx, IDC_FROM_FILE, m_nDataType);
    DDX_Check(dx, IDC_RECREATE, m_bReCreate);
    DDX_Text(dx, IDC_FILE, m_strFile);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    DDX_Radio(dx, IDC_MODEL, m_nDrawtype);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

void CZdmjbDlg::GetResult(int& dataSource, int& reCreate, HDM::CZdmjStakeArray& records) const {
    dataSource = m_nDataType;
    reCreate = m_bReCreate != FALSE ? 1 : 0;
    records.RemoveAll();
    records.Copy(m_records);
}

void CZdmjbDlg::SetRoad(const CString& stakeCode) {
    m_strStakeCode = UsableStakeCode(stakeCode);
    m_BrokenChain = CBrokenChain();
    m_roadStake = CRoadStake();
    if (m_strStakeCode.IsEmpty()) return;
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    if (!m_roadStake.Set(m_strStakeCode, false)) DebugPrintf(L"\nUnexpect setRoadStake failed.");
}

void CZdmjbDlg::ReadFileRange(const CStringArray& lines) {
    if (lines.GetSize() <= 2) return;
    m_dFirstStake = m_BrokenChain.GetRealStake(ZdmjbLineStake(lines[1]), true);
    m_dLastStake = m_BrokenChain.GetRealStake(ZdmjbLineStake(lines[lines.GetSize() - 1]), true);
    m_strStartStake = ChainStakeText(m_BrokenChain, m_dFirstStake);
    m_strEndStake = ChainStakeText(m_BrokenChain, m_dLastStake);
}

BOOL CZdmjbDlg::OnInitDialog() {
    SetDialogName(L"reporttables::CZdmjbDlg");
    CAcUiDialog::OnInitDialog();
    if (!DL::GetCurPrjDir(m_strProjectFolder)) m_strProjectFolder.Empty();
    m_strProjectFolder.TrimRight(L'\\');
    CString stakeCode;
    if (!DL::GetMainStake(stakeCode)) stakeCode.Empty();
    SetRoad(stakeCode);
    if (m_strStakeCode.IsEmpty() || !CProjManager::GetFilePath(CProjManager::eZdmj, m_strStakeCode, m_strFile, false) ||
        !IsDataFile(m_strFile))
        m_strFile.Empty();
    ReadStoredInt(*this, L"m_nDataType", m_nDataType);
    int flag = m_bReCreate;
    ReadStoredInt(*this, L"m_bReCreate", flag);
    m_bReCreate = flag != 0 ? TRUE : FALSE;
    ReadStoredInt(*this, L"m_nBorderType", m_nBorderType);
    ReadStoredInt(*this, L"m_nDrawtype", m_nDrawtype);
    flag = m_bDrawBorder;
    ReadStoredInt(*this, L"m_bDrawBorder", flag);
    m_bDrawBorder = flag != 0 ? TRUE : FALSE;
    if (m_nDataType != kFromFile && m_nDataType != kFromDrawing) m_nDataType = kFromDrawing;
    if (m_nDrawtype < 0 || m_nDrawtype > 4) m_nDrawtype = 0;
    if (m_nBorderType < 0 || m_nBorderType > 4) m_nBorderType = 3;
    if (m_nDataType == kFromFile) {
        CStringArray lines;
        if (ReadZdmjbLines(m_strFile, lines)) ReadFileRange(lines);
    }
    FillFrameList(m_cbFrame, m_nBorderType);
    UpdateData(FALSE);
    ApplyOutputRule(*this, kZdmjbOutputGroup, m_nDrawtype, m_bDrawBorder != FALSE, FrameListRule::kThroughCheck);
    SendMessage(WM_COMMAND, IDC_FROM_FILE, 0);
    return TRUE;
}

void CZdmjbDlg::OnSource() {
    UpdateData(TRUE);
    const bool fromFile = m_nDataType == kFromFile;
    EnableZdmjbControl(*this, IDC_EXTRACT, !fromFile);
    EnableZdmjbControl(*this, IDC_RECREATE, !fromFile);
    for (int id : {static_cast<int>(IDC_FILE_LABEL), static_cast<int>(IDC_FILE), static_cast<int>(IDC_BROWSE),
                   static_cast<int>(IDOK)})
        EnableZdmjbControl(*this, id, fromFile);
    if (!fromFile) return;
    CString stakeCode;
    if (!m_strFile.IsEmpty() && CProjManager::GetStakeCode(m_strFile, stakeCode)) SetRoad(stakeCode);
    CStringArray lines;
    if (ReadZdmjbLines(m_strFile, lines)) ReadFileRange(lines);
    UpdateData(FALSE);
}

void CZdmjbDlg::OnBrowse() {
    UpdateData(TRUE);
    CFileDialog files(TRUE, L"zdmj", L"*.zdmj", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                      L"征地线结果文件 (*.zdmj)|*.zdmj||", this);
    files.m_ofn.lpstrInitialDir = m_strProjectFolder.GetString();
    if (files.DoModal() != IDOK) return;
    const CString path = files.GetPathName();
    CStringArray lines;
    if (!ReadZdmjbLines(path, lines) || lines.GetSize() <= 2) {
        MessageBox(L"\n所选择的文件内容错误，无法计算有效面积，请重新选择", kTipTitle, MB_OK);
        return;
    }
    m_strFile = path;
    CString stakeCode;
    if (!CProjManager::GetStakeCode(m_strFile, stakeCode)) stakeCode = KV::GetFileTitle(m_strFile);
    SetRoad(stakeCode);
    ReadFileRange(lines);
    UpdateData(FALSE);
}

void CZdmjbDlg::OnOutputChanged() {
    UpdateData(TRUE);
    ApplyOutputRule(*this, kZdmjbOutputGroup, m_nDrawtype, m_bDrawBorder != FALSE, FrameListRule::kThroughCheck);
}

void CZdmjbDlg::OnFrameChanged() {
    m_nBorderType = SelectedFrameType(m_cbFrame, m_nBorderType);
}

void CZdmjbDlg::OnStyle() {
    EditKindStyle(kLandStkTable, this);
}

void CZdmjbDlg::Message(const wchar_t* text) {
    MessageBox(text, kTipTitle, MB_OK | MB_ICONINFORMATION);
}

void CZdmjbDlg::OnExtract() {
    UpdateData(TRUE);
    BeginEditorCommand();
    m_records.RemoveAll();
    if (ExtractFromDrawing(m_records)) EnableZdmjbControl(*this, IDOK, true);
    CompleteEditorCommand();
    UpdateData(FALSE);
}

AcDbCurve* CZdmjbDlg::SelectRoadCentreLine() {
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"*polyline,line,arc", 8, L"AXIS", -3, 1001, L"DOZI_*", 0));
    Tarvel::CAcUiPrEntity prompt(L"选择已经定义桩号的道路中心线", L"", filter.get());
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return nullptr;
    CString app;
    if (!KV::GetEntAppName(prompt.objectId(), app) || app.GetLength() <= 5 ||
        UsableStakeCode(app.Mid(5)).IsEmpty()) {
        DebugPrintf(L"\nunexpect get AppName failed..");
        return nullptr;
    }
    m_strStakeCode = UsableStakeCode(app.Mid(5));
    m_roadStake = CRoadStake();
    m_roadStake.Set(prompt.objectId(), false);
    m_BrokenChain = CBrokenChain();
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    AcDbCurve* centre = schedules::landlines::JoinCentreLine(app);
    if (centre == nullptr) acutPrintf(L"\n所选择道路中心线路线中已经断开，请先手工修复后再执行此操作!");
    return centre;
}

void CZdmjbDlg::AddSectionStakes(CArray<double, double>& stakes) const {
    CString path;
    if (!CProjManager::GetFilePath(CProjManager::eHdm, m_strStakeCode, path, false) || !IsDataFile(path)) return;
    HDM::CHdmDataFile sections;
    if (!sections.ReadSesFile(path, &m_BrokenChain) || !sections.SesArrSort(nullptr, false)) return;
    for (INT_PTR i = 0; i < sections.m_SesArr.GetSize(); ++i)
        stakes.Add(sections.m_SesArr[i].m_dStake);
}

bool CZdmjbDlg::ExtractFromDrawing(HDM::CZdmjStakeArray& records) {
    namespace land = schedules::landlines;
    const std::unique_ptr<AcDbCurve> centre(SelectRoadCentreLine());
    if (centre == nullptr || !m_roadStake.InitStatus()) {
        Message(L"提取选择道路中线数据失败!");
        return false;
    }
    CString stakeFile;
    if (!CProjManager::GetFilePath(CProjManager::eSl, m_strStakeCode, stakeFile, false) || !IsDataFile(stakeFile))
        stakeFile.Empty();
    CArray<double, double> sections;
    AddSectionStakes(sections);
    CArray<double, double> stakes;
    const land::LandPick pick = land::MeasureLand(m_roadStake, m_BrokenChain, m_strStakeCode, stakeFile, centre.get(),
                                                  sections, stakes, records);
    if (pick != land::LandPick::kPicked) {
        if (const wchar_t* text = land::LandPickMessage(pick)) Message(text);
        return false;
    }
    if (stakes.IsEmpty()) return false;
    m_dFirstStake = stakes[0];
    m_dLastStake = stakes[stakes.GetSize() - 1];
    m_strStartStake = ChainStakeText(m_BrokenChain, m_dFirstStake);
    m_strEndStake = ChainStakeText(m_BrokenChain, m_dLastStake);
    return true;
}

void CZdmjbDlg::OnOK() {
    UpdateData(TRUE);
    m_nBorderType = SelectedFrameType(m_cbFrame, m_nBorderType);
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"m_nDrawtype", static_cast<DWORD>(m_nDrawtype));
    SetDialogData(L"m_bDrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    SetDialogData(L"m_nDataType", static_cast<DWORD>(m_nDataType));
    SetDialogData(L"m_bReCreate", static_cast<DWORD>(m_bReCreate != FALSE ? 1 : 0));
    if (m_nDataType != kFromFile && m_nDataType != kFromDrawing) return;
    if (m_nDataType == kFromFile) {
        CString path = m_strFile;
        path.Trim();
        if (path.IsEmpty()) {
            Message(L"请选择征地线结果文件.");
            return;
        }
        if (!IsDataFile(path)) {
            CString text;
            text.Format(L"征地线结果文件:\n\n%s\n\n不存在.", path.GetString());
            Message(text);
            return;
        }
    }
    double start = 0;
    double end = 0;
    if (!CheckTypedStakeRange(*this, m_BrokenChain, m_strStartStake, m_strEndStake, m_dFirstStake, m_dLastStake,
                              {IDC_START, IDC_END, IDC_END}, start, end))
        return;
    m_dFirstStake = start;
    m_dLastStake = end;
    CAcUiDialog::OnOK();
}

void CreateLandStkTableCommand() {
    CZdmjbDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    CreationUndoGroup undo;
    int dataSource = 0;
    int reCreate = 0;
    HDM::CZdmjStakeArray records;
    dialog.GetResult(dataSource, reCreate, records);
    CString code = dialog.m_strStakeCode;
    if (dataSource == CZdmjbDlg::kFromFile) {
        code.Empty();
        CString found;
        if (CProjManager::GetStakeCode(dialog.m_strFile, found)) code = UsableStakeCode(found);
    }
    CDrawLandStkTable generator(code);
    generator.m_BrokenChain.SetStakeCode(code);
    FillCommonFields(generator, kLandStkTable, dialog.m_nDrawtype, dialog.m_nBorderType,
                     dialog.m_bDrawBorder != FALSE);
    generator.m_bSaveFile = reCreate;
    CStakeDimBaseSet stakeTexts;
    stakeTexts.GetSet();
    schedules::LandUseRows(records, generator.m_BrokenChain, stakeTexts, schedules::kScheduleLandUseRule,
                           generator.m_arrZdmjb, &generator.m_stakeArr);
    generator.SetStakeCode(dialog.m_strStakeCode);
    generator.m_nGetDataType = dataSource != CZdmjbDlg::kFromFile ? 1 : 0;
    generator.m_strFilePath = CProjManager::ConvertToRelativePath(dialog.m_strFile);
    generator.m_dStartStake = dialog.m_dFirstStake;
    generator.m_dEndStake = dialog.m_dLastStake;
    generator.DrawTable();
}

} // namespace scheduleui
