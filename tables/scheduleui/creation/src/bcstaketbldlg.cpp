// The broken-chain stake table dialog and the command "BCStakeTbl".
#include "scheduleui/creation/bcstaketbldlg.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/bcstakegen.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/projmanager.h"

#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

namespace {

namespace style = platform::dialogstyle;

// Asks for a road and its broken-chain file, then draws the stake table from them. The command
// seeds the dialog with the main road's stake code and name; the dialog derives the ".dl" path
// from the code and loads the road's stakes. Picking a centre line in the drawing replaces these
// road values in one go. Output mode, border flag and frame size come from the stored dialog data
// at opening and are written back only once OnOK has passed its checks. The command then copies
// the dialog's members into the generator, and DrawTable runs last.
const platform::ResourceRegistration kBCStakeTblResources({
    .dialogs = {{.id = CBCStakeTblDlg::IDD,
                 .caption = L"总里程及断链桩号表",
                 .style = style::kModal,
                 .rect = {0, 0, 236, 132},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"桩号代号：", style::kChild, {7, 9, 44, 10}},
                              {CBCStakeTblDlg::IDC_STAKE_CODE, L"Edit", L"", style::kEdit | ES_READONLY,
                               {52, 7, 120, 14}},
                              {CBCStakeTblDlg::IDC_PICK, L"Button", L"选择道路", style::kButton, {178, 7, 50, 14}},
                              {0xffff, L"Static", L"断链文件：", style::kChild, {7, 27, 44, 10}},
                              {CBCStakeTblDlg::IDC_FILE, L"Edit", L"", style::kEdit, {52, 25, 156, 14}},
                              {CBCStakeTblDlg::IDC_BROWSE, L"Button", L"", style::kButton | BS_ICON, {212, 25, 16, 14}},
                              {0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 44, 222, 64}},
                              {0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 56, 56, 10}},
                              {0xffff, L"Static", L"Office出图：", style::kChild, {14, 68, 56, 10}},
                              {CBCStakeTblDlg::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP,
                               {72, 56, 50, 10}},
                              {CBCStakeTblDlg::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio,
                               {124, 56, 50, 10}},
                              {CBCStakeTblDlg::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {176, 56, 50, 10}},
                              {CBCStakeTblDlg::IDC_WORD, L"Button", L"Word 格式", style::kRadio, {72, 68, 50, 10}},
                              {CBCStakeTblDlg::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {124, 68, 50, 10}},
                              {CBCStakeTblDlg::IDC_DRAW_BORDER, L"Button", L"绘制图框", style::kCheck | WS_GROUP,
                               {14, 88, 50, 10}},
                              {CBCStakeTblDlg::IDC_FRAME, L"ComboBox", L"", style::kDropList, {70, 86, 50, 80}},
                              {CBCStakeTblDlg::IDC_STYLE, L"Button", L"出图设置", style::kButton, {170, 86, 50, 14}},
                              {IDOK, L"Button", L"绘制", style::kButton | BS_DEFPUSHBUTTON, {116, 112, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", style::kButton, {176, 112, 50, 14}}}}},
});

// The five radio ids stand in the order of the values m_nDrawType takes, 0 for model space up to 4
// for Excel.
const scheduleui::OutputGroupIds kBCStakeOutputGroup{
    {CBCStakeTblDlg::IDC_MODEL, CBCStakeTblDlg::IDC_SINGLE_LAYOUT, CBCStakeTblDlg::IDC_LAYOUTS,
     CBCStakeTblDlg::IDC_WORD, CBCStakeTblDlg::IDC_EXCEL},
    CBCStakeTblDlg::IDC_DRAW_BORDER,
    CBCStakeTblDlg::IDC_FRAME,
    CBCStakeTblDlg::IDC_STYLE};

// Leaves the value alone when nothing is stored under the name, so what the member held before
// serves as the default on a first run.
void ReadBCStakeValue(const CBCStakeTblDlg& dialog, const wchar_t* name, int& value) {
    DWORD stored = 0;
    if (dialog.GetDialogData(name, stored)) value = static_cast<int>(stored);
}

} // namespace

IMPLEMENT_DYNAMIC(CBCStakeTblDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CBCStakeTblDlg, CAcUiDialog)
ON_BN_CLICKED(CBCStakeTblDlg::IDC_PICK, &CBCStakeTblDlg::OnPick)
ON_BN_CLICKED(CBCStakeTblDlg::IDC_BROWSE, &CBCStakeTblDlg::OnBrowse)
ON_BN_CLICKED(CBCStakeTblDlg::IDC_MODEL, &CBCStakeTblDlg::OnOutputChanged)
ON_BN_CLICKED(CBCStakeTblDlg::IDC_SINGLE_LAYOUT, &CBCStakeTblDlg::OnOutputChanged)
ON_BN_CLICKED(CBCStakeTblDlg::IDC_LAYOUTS, &CBCStakeTblDlg::OnOutputChanged)
ON_BN_CLICKED(CBCStakeTblDlg::IDC_WORD, &CBCStakeTblDlg::OnOutputChanged)
ON_BN_CLICKED(CBCStakeTblDlg::IDC_EXCEL, &CBCStakeTblDlg::OnOutputChanged)
ON_BN_CLICKED(CBCStakeTblDlg::IDC_DRAW_BORDER, &CBCStakeTblDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CBCStakeTblDlg::IDC_FRAME, &CBCStakeTblDlg::OnFrameChanged)
ON_BN_CLICKED(CBCStakeTblDlg::IDC_STYLE, &CBCStakeTblDlg::OnStyle)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CBCStakeTblDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CBCStakeTblDlg::CBCStakeTblDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kBCStakeTblResources.Module()) {}

// The frame list is only attached here, not exchanged: m_nBorderType is kept up to date by
// OnFrameChanged and read once more in OnOK.
void CBCStakeTblDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_FILE, m_strFilePath);
    // DDX_Radio yields the zero-based position within the radio group, so the control order in the
    // dialog template fixes the meaning: Word, the fourth button, gives 3. WS_GROUP on the model
    // space button and on the border check box marks where the group starts and ends.
    DDX_Radio(dx, IDC_MODEL, m_nDrawType);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

// Returns an empty path when the code cannot be a file name, the application info is absent or the
// file does not exist, so a non-empty result named an existing file when it was checked.
CString CBCStakeTblDlg::RoadFile() const {
    const CString code = scheduleui::UsableStakeCode(m_strStakeCode);
    if (code.IsEmpty() || g_pVorlAppInfo == nullptr) return CString();
    CString path;
    path.Format(L"%s\\%s.dl", g_pVorlAppInfo->CurPrjDir(), code.GetString());
    return scheduleui::IsDataFile(path) ? path : CString();
}

BOOL CBCStakeTblDlg::OnInitDialog() {
    SetDialogName(L"VORL::CBCStakeTblDlg");
    CAcUiDialog::OnInitDialog();
    int drawBorder = m_bDrawBorder;
    ReadBCStakeValue(*this, L"DrawBorder", drawBorder);
    m_bDrawBorder = drawBorder != 0 ? TRUE : FALSE;
    ReadBCStakeValue(*this, L"BorderType", m_nBorderType);
    ReadBCStakeValue(*this, L"DrawType", m_nDrawType);
    // Stored numbers outside the five choices fall back to defaults: a stored frame of 7 becomes
    // 3, the A3 entry, and an output mode of -1 becomes 0, model space.
    if (m_nBorderType < 0 || m_nBorderType > 4) m_nBorderType = 3;
    if (m_nDrawType < 0 || m_nDrawType > 4) m_nDrawType = 0;
    scheduleui::FillFrameList(m_cbFrame, m_nBorderType);
    // With kByFlagAlone the frame list follows the border flag even for Word and Excel, where the
    // check box itself is disabled.
    scheduleui::ApplyOutputRule(*this, kBCStakeOutputGroup, m_nDrawType, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kByFlagAlone);
    m_strFilePath = RoadFile();
    // A stake code that cannot name the road's files is no road.
    const CString code = scheduleui::UsableStakeCode(m_strStakeCode);
    // Set is not called for an empty code. The flag is kept because OnOK refuses to go on without
    // a road whose stakes were loaded.
    m_bRoadFound = !code.IsEmpty() && m_roadStake.Set(code, false);
    // The base OnInitDialog already ran one exchange with the members' earlier values, so the
    // controls need this second one to show the stored settings and the path.
    UpdateData(FALSE);
    return TRUE;
}

// The dialog gives way to the editor between BeginEditorCommand and CompleteEditorCommand. No path
// returns in between; an early return there would leave the dialog suspended.
void CBCStakeTblDlg::OnPick() {
    BeginEditorCommand();
    DL::MakeLayer(L"Axis", false);
    // Accepts lines, arcs and polylines on layer Axis that carry extended data of an application
    // whose name starts with "DOZI_".
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    AcDbObjectId picked;
    int result = 0;
    for (;;) {
        CString keywords;
        AcGePoint3d point;
        result = DL::mentsel(L"\n 请选择已定义桩号的道路中心线:", keywords, filter.get(), picked, point);
        if (result != 0) break; // an entity, Enter, Esc or a pick on empty space
    }
    CString code;
    // Only a result of 2 with a stake code usable as a file name changes anything; otherwise the
    // dialog keeps its former road.
    if (result == 2 && DL::GetRoadStakeCode(picked, code) && !scheduleui::UsableStakeCode(code).IsEmpty()) {
        m_strStakeCode = code;
        m_strFilePath = RoadFile();
        // The stakes are loaded from the picked entity, not from its code. If that fails the new
        // code still shows, but OnOK will refuse it.
        m_bRoadFound = m_roadStake.Set(picked, false);
        DL::GetRoadName(picked, m_strRoadName);
        // Written without reading the controls first, so a path typed by hand gives way to the
        // picked road's file. The radio buttons and the check box lose nothing, since
        // OnOutputChanged has already put them in their members.
        UpdateData(FALSE);
    }
    CompleteEditorCommand();
}

void CBCStakeTblDlg::OnBrowse() {
    // Brings a path typed by hand into the member, which the file dialog then proposes as its
    // initial name.
    UpdateData(TRUE);
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog files(TRUE, L"dl", m_strFilePath, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"断链文件(*.dl)|*.dl||", this);
    // The structure holds only the pointer, so the folder string has to live until DoModal
    // returns.
    files.m_ofn.lpstrInitialDir = folder.GetString();
    if (files.DoModal() != IDOK) return;
    m_strFilePath = files.GetPathName();
    UpdateData(FALSE);
}

void CBCStakeTblDlg::OnOutputChanged() {
    UpdateData(TRUE);
    scheduleui::ApplyOutputRule(*this, kBCStakeOutputGroup, m_nDrawType, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kByFlagAlone);
}

void CBCStakeTblDlg::OnFrameChanged() {
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
}

void CBCStakeTblDlg::OnStyle() {
    scheduleui::EditKindStyle(kBCStakeTable, this);
}

// Answering TRUE keeps the keyboard focus in the dialog instead of letting AutoCAD take it when
// the pointer moves over the drawing.
LRESULT CBCStakeTblDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// A failed check returns before the base call, so the dialog stays open with a tip at the control
// concerned and nothing is stored.
void CBCStakeTblDlg::OnOK() {
    UpdateData(TRUE);
    if (m_strFilePath.IsEmpty()) {
        scheduleui::ShowControlTip(*this, IDC_FILE, L"请选择断链文件");
        return;
    }
    if (!scheduleui::IsDataFile(m_strFilePath)) {
        scheduleui::ShowControlTip(*this, IDC_FILE, L"断链文件 " + m_strFilePath + L" 不存在");
        return;
    }
    // An existing file is not enough: the command takes the table's start and end stake from
    // m_roadStake, which must have been loaded.
    if (!m_bRoadFound) {
        scheduleui::ShowControlTip(*this, IDC_STAKE_CODE, L"没有选择道路或桩号代号对应的道路不存在");
        return;
    }
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
    SetDialogData(L"DrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    SetDialogData(L"BorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"DrawType", static_cast<DWORD>(m_nDrawType));
    CAcUiDialog::OnOK();
}

namespace scheduleui {

void BCStakeTblCommand() {
    CString stakeCode;
    CString roadName;
    DL::GetMainStake(stakeCode);
    DL::GetMainRoad(roadName);
    // Points resource lookup at the module holding the dialog template until the function returns.
    CAcModuleResourceOverride resources(kBCStakeTblResources.Module());
    CBCStakeTblDlg dialog(acedGetAcadFrame());
    dialog.m_strStakeCode = stakeCode;
    dialog.m_strRoadName = roadName;
    if (dialog.DoModal() != IDOK) return;

    // Opened only after the dialog is confirmed, so cancelling adds no undo group. It closes on
    // each later return, also when the file is refused.
    CreationUndoGroup undo;
    CDrawBCStakeTable generator(dialog.m_strStakeCode);
    dialog.m_roadStake.GetStakeRange(generator.m_dStartStake, generator.m_dEndStake);
    FillCommonFields(generator, kBCStakeTable, dialog.m_nDrawType, dialog.m_nBorderType, dialog.m_bDrawBorder != FALSE);
    generator.m_strRoadName = dialog.m_strRoadName;
    // The generator says itself when the file does not read.
    if (!generator.SetBCFile(dialog.m_strFilePath)) return;
    // The file is read by the path from the dialog first; the form made by ConvertToRelativePath
    // is set afterwards, for the table to keep.
    generator.m_strFilePath = CProjManager::ConvertToRelativePath(dialog.m_strFilePath);
    generator.DrawTable();
}

} // namespace scheduleui
