// The horizontal and interchange curve table dialog.
#include "scheduleui/creation/pqxbdlg.h"
#include "commonkit/strtools.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/hcurvegen.h"
#include "schedules/generators/intercurvegen.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ui/commdlg.h"

#include <cmath>
#include <cwchar>
#include <type_traits>

namespace scheduleui {
namespace {

namespace style = platform::dialogstyle;

const platform::ResourceRegistration kCurveTableResources({
    .dialogs = {{.id = CPqxbDlg::IDD,
                 .caption = L"平曲线表",
                 .style = style::kModal,
                 .rect = {0, 0, 224, 181},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Button", L"数据提取方式", style::kChild | BS_GROUPBOX, {7, 4, 210, 48}},
                              {CPqxbDlg::IDC_FROM_FILE, L"Button", L"文件生成方式", style::kRadio | WS_GROUP,
                               {14, 16, 60, 10}},
                              {CPqxbDlg::IDC_FROM_DRAWING, L"Button", L"图面提取方式", style::kRadio, {110, 16, 60, 10}},
                              {CPqxbDlg::IDC_FILE, L"Edit", L"", style::kEdit | WS_GROUP, {14, 32, 120, 14}},
                              {CPqxbDlg::IDC_BROWSE, L"Button", L"浏览...", style::kButton, {138, 32, 36, 14}},
                              {CPqxbDlg::IDC_PICK, L"Button", L"提取...", style::kButton, {176, 32, 36, 14}},
                              {0xffff, L"Button", L"桩号范围", style::kChild | BS_GROUPBOX, {7, 56, 210, 32}},
                              {0xffff, L"Static", L"桩号范围:", style::kChild, {14, 70, 40, 10}},
                              {CPqxbDlg::IDC_START, L"Edit", L"", style::kEdit, {56, 68, 66, 14}},
                              {0xffff, L"Static", L"~", style::kChild, {126, 70, 8, 10}},
                              {CPqxbDlg::IDC_END, L"Edit", L"", style::kEdit, {136, 68, 66, 14}},
                              {0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 92, 210, 64}},
                              {0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 104, 56, 10}},
                              {0xffff, L"Static", L"Office出图：", style::kChild, {14, 116, 56, 10}},
                              {CPqxbDlg::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP, {72, 104, 46, 10}},
                              {CPqxbDlg::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio,
                               {120, 104, 46, 10}},
                              {CPqxbDlg::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {168, 104, 46, 10}},
                              {CPqxbDlg::IDC_WORD, L"Button", L"Word 格式", style::kRadio, {72, 116, 46, 10}},
                              {CPqxbDlg::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {120, 116, 46, 10}},
                              {CPqxbDlg::IDC_DRAW_BORDER, L"Button", L"绘制图框", style::kCheck | WS_GROUP,
                               {14, 136, 50, 10}},
                              {CPqxbDlg::IDC_FRAME, L"ComboBox", L"", style::kDropList, {70, 134, 50, 80}},
                              {CPqxbDlg::IDC_STYLE, L"Button", L"出图设置", style::kButton, {160, 134, 50, 14}},
                              {IDOK, L"Button", L"绘制", style::kButton | BS_DEFPUSHBUTTON, {106, 162, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", style::kButton, {166, 162, 50, 14}}}}},
});

const OutputGroupIds kCurveOutputGroup{
    {CPqxbDlg::IDC_MODEL, CPqxbDlg::IDC_SINGLE_LAYOUT, CPqxbDlg::IDC_LAYOUTS, CPqxbDlg::IDC_WORD, CPqxbDlg::IDC_EXCEL},
    CPqxbDlg::IDC_DRAW_BORDER,
    CPqxbDlg::IDC_FRAME,
    CPqxbDlg::IDC_STYLE};

void ReadCurveValue(const CPqxbDlg& dialog, const wchar_t* name, int& value) {
    DWORD stored = 0;
    if (dialog.GetDialogData(name, stored)) value = static_cast<int>(stored);
}

// Three decimals, read back.
double CurveStakeToThree(double value) {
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
ON_BN_CLICKED(CPqxbDlg::IDC_MODEL, &CPqxbDlg::OnOutputChanged)
ON_BN_CLICKED(CPqxbDlg::IDC_SINGLE_LAYOUT, &CPqxbDlg::OnOutputChanged)
ON_BN_CLICKED(CPqxbDlg::IDC_LAYOUTS, &CPqxbDlg::OnOutputChanged)
ON_BN_CLICKED(CPqxbDlg::IDC_WORD, &CPqxbDlg::OnOutputChanged)
ON_BN_CLICKED(CPqxbDlg::IDC_EXCEL, &CPqxbDlg::OnOutputChanged)
ON_BN_CLICKED(CPqxbDlg::IDC_DRAW_BORDER, &CPqxbDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CPqxbDlg::IDC_FRAME, &CPqxbDlg::OnFrameChanged)
ON_BN_CLICKED(CPqxbDlg::IDC_STYLE, &CPqxbDlg::OnStyle)
END_MESSAGE_MAP()

CPqxbDlg::CPqxbDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kCurveTableResources.Module()) {}

void CPqxbDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    DDX_Radio(dx, IDC_FROM_FILE, m_nGetDataType);
    DDX_Text(dx, IDC_FILE, m_strFilePath);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    DDX_Radio(dx, IDC_MODEL, m_nDrawtype);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

BOOL CPqxbDlg::OnInitDialog() {
    SetDialogName(L"reporttables::CPqxbDlg");
    CAcUiDialog::OnInitDialog();
    SetWindowText(m_nTableKind == kInterchangeCurves ? L"立交曲线表" : L"平曲线表");
    DL::GetMainRoad(m_strRoadName);
    CString code;
    CString folder;
    if (DL::GetMainStake(code) && !UsableStakeCode(code).IsEmpty() && DL::GetCurPrjDir(folder) && !folder.IsEmpty()) {
        m_strStakeCode = code;
        CString path;
        if (CProjManager::GetFilePath(CProjManager::eTjd, code, path, false) && IsDataFile(path)) m_strFilePath = path;
        m_BrokenChain.SetStakeCode(code);
    }
    ReadCurveValue(*this, L"m_nBorderType", m_nBorderType);
    ReadCurveValue(*this, L"m_nDrawtype", m_nDrawtype);
    int drawBorder = m_bDrawBorder;
    ReadCurveValue(*this, L"m_bDrawBorder", drawBorder);
    m_bDrawBorder = drawBorder != 0 ? TRUE : FALSE;
    ReadCurveValue(*this, L"m_nGetDataType", m_nGetDataType);
    if (m_nBorderType < 0 || m_nBorderType > 4) m_nBorderType = 3;
    if (m_nDrawtype < 0 || m_nDrawtype > 4) m_nDrawtype = 0;
    if (m_nGetDataType != 0) m_nGetDataType = 1;
    CString stored;
    if (GetDialogData(L"m_strMaxStake", stored)) m_strEndStake = stored;
    if (GetDialogData(L"m_strMinStake", stored)) m_strStartStake = stored;
    FillFrameList(m_cbFrame, m_nBorderType);
    UpdateData(FALSE);
    EnableSource(m_nGetDataType == 0);
    if (m_nGetDataType == 0 && !m_strFilePath.IsEmpty()) ReadRangeFromFile();
    ApplyOutputRule(*this, kCurveOutputGroup, m_nDrawtype, m_bDrawBorder != FALSE, FrameListRule::kThroughCheck);
    return TRUE;
}

void CPqxbDlg::EnableSource(bool file) {
    for (int id : {static_cast<int>(IDC_FILE), static_cast<int>(IDC_BROWSE), static_cast<int>(IDOK),
                   static_cast<int>(IDC_START), static_cast<int>(IDC_END)})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(file);
    if (CWnd* pick = GetDlgItem(IDC_PICK)) pick->EnableWindow(!file);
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

void CPqxbDlg::SetRange(double first, double last) {
    m_dRoadMinStake = first;
    m_dRoadMaxStake = last;
    m_dMinStake = CurveStakeToThree(first);
    m_dMaxStake = CurveStakeToThree(last);
    m_strStartStake = ChainStakeText(m_BrokenChain, m_dMinStake);
    m_strEndStake = ChainStakeText(m_BrokenChain, m_dMaxStake);
    UpdateData(FALSE);
}

void CPqxbDlg::ReadRangeFromFile() {
    UpdateData(TRUE);
    EnableSource(true);
    HhQx::CurveArray units;
    CString fileCode;
    if (!IsDataFile(m_strFilePath) || !HhQx::ReadJdFile(m_strFilePath, units, true, fileCode) || units.IsEmpty())
        return;
    CStringArray pairs;
    DL::ConnectTokv_stkcd();
    DL::ReadStake_Mdb(pairs);
    DL::DisConnectkv_stkcd();
    for (INT_PTR i = 0; i + 1 < pairs.GetSize(); i += 2)
        if (pairs[i].CompareNoCase(fileCode) == 0) {
            m_strRoadName = pairs[i + 1];
            break;
        }
    SetRange(units[0].dStartStk, units[units.GetSize() - 1].GetEndStake());
}

void CPqxbDlg::OnBrowse() {
    UpdateData(TRUE);
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog files(TRUE, L"TJD", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, L"平面导线交点数据文件(*.TJD)|*.TJD||",
                      this);
    files.m_ofn.lpstrInitialDir = folder.GetString();
    if (files.DoModal() != IDOK) return;
    m_strFilePath = files.GetPathName();
    CString code;
    if (CProjManager::GetStakeCode(m_strFilePath, code)) m_strStakeCode = UsableStakeCode(code);
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    double first = 0.0, last = 0.0;
    CRoadStake road;
    if (!m_strStakeCode.IsEmpty() && road.Set(m_strStakeCode, false) && road.GetStakeRange(first, last)) {
        m_strStartStake = m_BrokenChain.GetBCStake(first, false);
        m_strEndStake = m_BrokenChain.GetBCStake(last, false);
    }
    UpdateData(FALSE);
    ReadRangeFromFile();
}

void CPqxbDlg::OnPick() {
    UpdateData(TRUE);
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
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_START), static_cast<int>(IDC_END)})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(TRUE);
        CRoadStake road(entity, false);
        double first = 0.0, last = 0.0;
        road.GetStakeRange(first, last);
        CString app = L"DOZI_*";
        if (KV::GetEntAppName(entity, app) && app.GetLength() > 5) {
            m_strStakeCode = UsableStakeCode(app.Mid(5));
            m_BrokenChain.SetStakeCode(m_strStakeCode);
        }
        AcDbObjectId id;
        if (acdbGetObjectId(id, entity) == Acad::eOk) DL::GetRoadName(id, m_strRoadName);
        SetRange(first, last);
    }
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CPqxbDlg::OnOutputChanged() {
    UpdateData(TRUE);
    ApplyOutputRule(*this, kCurveOutputGroup, m_nDrawtype, m_bDrawBorder != FALSE, FrameListRule::kThroughCheck);
}

void CPqxbDlg::OnFrameChanged() {
    m_nBorderType = SelectedFrameType(m_cbFrame, m_nBorderType);
}

void CPqxbDlg::OnStyle() {
    EditKindStyle(m_nTableKind == kInterchangeCurves ? kInterCurveTable : kHCurveTable, this);
}

void CPqxbDlg::StoreSettings() {
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"m_nDrawtype", static_cast<DWORD>(m_nDrawtype));
    SetDialogData(L"m_bDrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    SetDialogData(L"m_nGetDataType", static_cast<DWORD>(m_nGetDataType));
}

void CPqxbDlg::OnOK() {
    UpdateData(TRUE);
    m_nBorderType = SelectedFrameType(m_cbFrame, m_nBorderType);
    if (m_nGetDataType == 0 && !IsDataFile(m_strFilePath)) {
        MessageBox(L"所选文件不存在，请重新选择文件！", kTipTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    StoreSettings();
    double start = 0.0, end = 0.0;
    if (!CheckTypedStakeRange(*this, m_BrokenChain, m_strStartStake, m_strEndStake, m_dMinStake, m_dMaxStake,
                              {IDC_START, IDC_END, IDC_END}, start, end))
        return;
    m_dMinStake = start;
    m_dMaxStake = end;
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    CAcUiDialog::OnOK();
}

namespace {

// The curve table of the dialog's kind: the road's range decides the
// whole-road flag (both ends within 0.1 of the road's).
template <class Generator> void DrawCurveKind(const CPqxbDlg& dialog, TableType kind) {
    CreationUndoGroup undo;
    CRoadStake road;
    double first = 0.0, last = 0.0;
    const bool known = !dialog.m_strStakeCode.IsEmpty() && road.Set(dialog.m_strStakeCode, false) &&
                       road.GetStakeRange(first, last);
    Generator generator(dialog.m_strStakeCode);
    FillCommonFields(generator, kind, dialog.m_nDrawtype, dialog.m_nBorderType, dialog.m_bDrawBorder != FALSE);
    generator.m_nGetDataType = dialog.m_nGetDataType;
    generator.m_strFilePath = CProjManager::ConvertToRelativePath(dialog.m_strFilePath);
    generator.m_bUpdateAllRoad =
        known && std::fabs(dialog.m_dMinStake - first) <= 0.1 && std::fabs(dialog.m_dMaxStake - last) <= 0.1;
    if constexpr (std::is_same_v<Generator, CDrawInterCurveTable>) {
        generator.m_dStartStake = dialog.m_dRoadMinStake;
        generator.m_dEndStake = dialog.m_dRoadMaxStake;
        generator.m_strRoadName = dialog.m_strRoadName;
    } else {
        generator.m_dStartStake = dialog.m_dMinStake;
        generator.m_dEndStake = dialog.m_dMaxStake;
    }
    generator.DrawTable();
}

void RunCurveTableCommand(int tableKind) {
    CPqxbDlg dialog;
    dialog.m_nTableKind = tableKind;
    if (dialog.DoModal() != IDOK) return;
    if (tableKind == CPqxbDlg::kInterchangeCurves) DrawCurveKind<CDrawInterCurveTable>(dialog, kInterCurveTable);
    else DrawCurveKind<CDrawHCurveTable>(dialog, kHCurveTable);
}

} // namespace

void CreateHCurveTableCommand() {
    RunCurveTableCommand(CPqxbDlg::kHorizontalCurves);
}

void CreateInterCurveTableCommand() {
    RunCurveTableCommand(CPqxbDlg::kInterchangeCurves);
}

} // namespace scheduleui
