// The slope area table dialog and the command "SlopeAreaTbl".
#include "scheduleui/creation/sideslopeareadlg.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/slopeareagen.h"

#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

namespace {

namespace style = platform::dialogstyle;
using SlopeAreaDlg = scheduleui::CSideSlopeAreaTableDlg;

// The order of the controls matters. Each radio group starts at the button with WS_GROUP, and
// DDX_Radio numbers its buttons from 0 in template order. The output buttons therefore give
// m_nDrawType 0 for IDC_MODEL up to 4 for IDC_EXCEL, so moving one changes the meaning of stored
// settings.
const platform::ResourceRegistration kSlopeAreaResources({
    .dialogs = {{.id = SlopeAreaDlg::IDD,
                 .caption = L"边坡面积表",
                 .style = style::kModal,
                 .rect = {0, 0, 236, 186},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"土方结果文件：", style::kChild, {7, 9, 56, 10}},
                              {SlopeAreaDlg::IDC_FILE, L"Edit", L"", style::kEdit, {64, 7, 144, 14}},
                              {SlopeAreaDlg::IDC_BROWSE, L"Button", L"", style::kButton | BS_BITMAP, {212, 7, 16, 14}},
                              {0xffff, L"Static", L"起始桩号：", style::kChild, {7, 29, 44, 10}},
                              {SlopeAreaDlg::IDC_START, L"Edit", L"", style::kEdit, {52, 27, 60, 14}},
                              {0xffff, L"Static", L"结束桩号：", style::kChild, {120, 29, 44, 10}},
                              {SlopeAreaDlg::IDC_END, L"Edit", L"", style::kEdit, {166, 27, 62, 14}},
                              {0xffff, L"Button", L"统计类型", style::kChild | BS_GROUPBOX, {7, 46, 222, 26}},
                              {SlopeAreaDlg::IDC_SLOPE_FACE, L"Button", L"坡面面积", style::kRadio | WS_GROUP,
                               {14, 57, 60, 10}},
                              {SlopeAreaDlg::IDC_PROJECTED, L"Button", L"投影面积", style::kRadio, {90, 57, 60, 10}},
                              {0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 76, 222, 80}},
                              {0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 88, 56, 10}},
                              {0xffff, L"Static", L"Office出图：", style::kChild, {14, 100, 56, 10}},
                              {SlopeAreaDlg::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP,
                               {72, 88, 50, 10}},
                              {SlopeAreaDlg::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio,
                               {124, 88, 50, 10}},
                              {SlopeAreaDlg::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {176, 88, 50, 10}},
                              {SlopeAreaDlg::IDC_WORD, L"Button", L"Word 格式", style::kRadio, {72, 100, 50, 10}},
                              {SlopeAreaDlg::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {124, 100, 50, 10}},
                              {SlopeAreaDlg::IDC_DRAW_BORDER, L"Button", L"绘制图框", style::kCheck | WS_GROUP,
                               {14, 120, 50, 10}},
                              {SlopeAreaDlg::IDC_FRAME, L"ComboBox", L"", style::kDropList | CBS_SORT,
                               {70, 118, 50, 80}},
                              {SlopeAreaDlg::IDC_STYLE, L"Button", L"出图设置", style::kButton, {170, 118, 50, 14}},
                              {IDOK, L"Button", L"绘制", style::kButton | BS_DEFPUSHBUTTON, {116, 164, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", style::kButton, {176, 164, 50, 14}}}}},
});

// The five output buttons are listed in the same order as their m_nDrawType values, 0 to 4,
// followed by the border check box, the frame list and the style button that go with them.
const scheduleui::OutputGroupIds kSlopeAreaOutputGroup{
    {SlopeAreaDlg::IDC_MODEL, SlopeAreaDlg::IDC_SINGLE_LAYOUT, SlopeAreaDlg::IDC_LAYOUTS, SlopeAreaDlg::IDC_WORD,
     SlopeAreaDlg::IDC_EXCEL},
    SlopeAreaDlg::IDC_DRAW_BORDER,
    SlopeAreaDlg::IDC_FRAME,
    SlopeAreaDlg::IDC_STYLE};

// Leaves value alone when nothing is stored under the name, so what the caller put there
// beforehand serves as the default.
void ReadSlopeAreaValue(const SlopeAreaDlg& dialog, const wchar_t* name, int& value) {
    DWORD stored = 0;
    if (dialog.GetDialogData(name, stored)) value = static_cast<int>(stored);
}

} // namespace

namespace scheduleui {

IMPLEMENT_DYNAMIC(CSideSlopeAreaTableDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CSideSlopeAreaTableDlg, CAcUiDialog)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_BROWSE, &CSideSlopeAreaTableDlg::OnBrowse)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_MODEL, &CSideSlopeAreaTableDlg::OnOutputChanged)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_SINGLE_LAYOUT, &CSideSlopeAreaTableDlg::OnOutputChanged)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_LAYOUTS, &CSideSlopeAreaTableDlg::OnOutputChanged)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_WORD, &CSideSlopeAreaTableDlg::OnOutputChanged)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_EXCEL, &CSideSlopeAreaTableDlg::OnOutputChanged)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_DRAW_BORDER, &CSideSlopeAreaTableDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CSideSlopeAreaTableDlg::IDC_FRAME, &CSideSlopeAreaTableDlg::OnFrameChanged)
ON_BN_CLICKED(CSideSlopeAreaTableDlg::IDC_STYLE, &CSideSlopeAreaTableDlg::OnStyle)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CSideSlopeAreaTableDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CSideSlopeAreaTableDlg::CSideSlopeAreaTableDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kSlopeAreaResources.Module()) {}

// Runs in both directions: UpdateData(TRUE) fills the members from the controls and
// UpdateData(FALSE) does the reverse. The frame list is bound only as a control, so its selection
// has to be fetched separately with SelectedFrameType.
void CSideSlopeAreaTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    DDX_Text(dx, IDC_FILE, m_strFilePath);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    DDX_Radio(dx, IDC_SLOPE_FACE, m_nCountType);
    DDX_Radio(dx, IDC_MODEL, m_nDrawType);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

// Changes the two texts only; a caller must follow with UpdateData(FALSE) to put them on screen.
void CSideSlopeAreaTableDlg::ShowRange() {
    m_strStartStake = ChainStakeText(m_BrokenChain, m_dFirstStake);
    m_strEndStake = ChainStakeText(m_BrokenChain, m_dLastStake);
}

// Works from the road to its earthwork file, then to the stake range, and last to the stored
// choices. The base call comes early because it attaches m_cbFrame, which FillFrameList needs. The
// dialog name is set before it, since the stored values are kept under that name.
BOOL CSideSlopeAreaTableDlg::OnInitDialog() {
    SetDialogName(L"VORL::CSideSlopeAreaTableDlg");
    CAcUiDialog::OnInitDialog();
    m_strStakeCode = UsableStakeCode(m_strStakeCode);
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    CString path;
    // Without a road, or when the project has no such file, m_strFilePath keeps the value it had
    // before.
    if (!m_strStakeCode.IsEmpty() && CProjManager::GetFilePath(CProjManager::eEwk, m_strStakeCode, path, true))
        m_strFilePath = path;
    // The result is not tested here, so the dialog opens even if the file can't be read; OnOK
    // reads the file again and refuses it there.
    ReadEwkRange(m_strFilePath, m_arrEwk, m_dFirstStake, m_dLastStake);
    ShowRange();
    int drawBorder = m_bDrawBorder;
    ReadSlopeAreaValue(*this, L"DrawBorder", drawBorder);
    m_bDrawBorder = drawBorder != 0 ? TRUE : FALSE;
    ReadSlopeAreaValue(*this, L"BorderType", m_nBorderType);
    ReadSlopeAreaValue(*this, L"CountType", m_nCountType);
    // A stored value other than the two known kinds falls back to the slope face area.
    if (m_nCountType != kProjectedArea) m_nCountType = kSlopeFaceArea;
    FillFrameList(m_cbFrame, m_nBorderType);
    if (m_cbFrame.GetCurSel() < 0) m_cbFrame.SetCurSel(0);
    ReadSlopeAreaValue(*this, L"DrawType", m_nDrawType);
    // Keeps the index within the five output buttons: a stored 7 becomes 0, the model space.
    if (m_nDrawType < 0 || m_nDrawType > 4) m_nDrawType = 0;
    // The exchange made by the base OnInitDialog ran before the file and the stored choices were
    // read, so the controls need a second one.
    UpdateData(FALSE);
    ApplyOutputRule(*this, kSlopeAreaOutputGroup, m_nDrawType, m_bDrawBorder != FALSE,
                                FrameListRule::kByFlagAlone);
    return TRUE;
}

void CSideSlopeAreaTableDlg::OnBrowse() {
    // Takes in the present choices first. The count type buttons have no handler of their own, so
    // without this the UpdateData(FALSE) below would set them back to the old member value.
    UpdateData(TRUE);
    // The table is made for the road the project gives the file.
    if (!BrowseEwkFile(*this, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, m_strFilePath, m_strStakeCode)) return;
    // The chain has to know the new road before ShowRange turns the stakes into text with it.
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    ReadEwkRange(m_strFilePath, m_arrEwk, m_dFirstStake, m_dLastStake);
    ShowRange();
    UpdateData(FALSE);
}

// Shared by the five output buttons and the border check box. It doesn't ask which one was
// clicked, but reads the new state of them all and passes it to the output rule.
void CSideSlopeAreaTableDlg::OnOutputChanged() {
    UpdateData(TRUE);
    ApplyOutputRule(*this, kSlopeAreaOutputGroup, m_nDrawType, m_bDrawBorder != FALSE,
                                FrameListRule::kByFlagAlone);
}

// The list is sorted by text, so a position in it is not a frame type; SelectedFrameType does the
// translation.
void CSideSlopeAreaTableDlg::OnFrameChanged() {
    m_nBorderType = SelectedFrameType(m_cbFrame, m_nBorderType);
}

void CSideSlopeAreaTableDlg::OnStyle() {
    EditKindStyle(kSlopeAreaTable, this);
}

// AutoCAD sends this message to ask whether the dialog wants to keep the keyboard focus; TRUE says
// yes.
LRESULT CSideSlopeAreaTableDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Closes the dialog only when the file exists, can be read and covers the typed stakes. Each
// refusal returns before the base call, which leaves the dialog open for correction.
void CSideSlopeAreaTableDlg::OnOK() {
    UpdateData(TRUE);
    m_nBorderType = SelectedFrameType(m_cbFrame, m_nBorderType);
    // Stored ahead of the checks, so the choices are remembered even if the file or the range is
    // refused below.
    SetDialogData(L"DrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    SetDialogData(L"BorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"CountType", static_cast<DWORD>(m_nCountType));
    SetDialogData(L"DrawType", static_cast<DWORD>(m_nDrawType));
    if (!IsDataFile(m_strFilePath)) {
        MessageBox(L"土方结果文件不存在。", kTipTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The path can be typed by hand, so the records in memory may belong to another file. Reading
    // again also sets the first and last stake back to the file's own limits, against which the
    // typed range is then checked.
    if (!ReadEwkRange(m_strFilePath, m_arrEwk, m_dFirstStake, m_dLastStake)) {
        CString message;
        message.Format(L"文件 %s 缺失数据,不能进行土方计算，请检查", m_strFilePath.GetString());
        MessageBox(message, kTipTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    double start = 0.0, end = 0.0;
    if (!CheckTypedStakeRange(*this, m_BrokenChain, m_strStartStake, m_strEndStake, m_dFirstStake,
                                          m_dLastStake, {IDC_START, IDC_END, IDC_END}, start, end))
        return;
    // From here on the two members hold the chosen range instead of the file's. The command reads
    // them after the dialog has closed, while m_arrEwk still holds the records as read.
    m_dFirstStake = start;
    m_dLastStake = end;
    CAcUiDialog::OnOK();
}

// Runs the dialog for the main road and hands its results to the generator. The dialog object
// outlives its window, so its members can still be read after DoModal.
void SlopeAreaTblCommand() {
    CString stakeCode;
    DL::GetMainStake(stakeCode);
    // Stays in force until the command returns, so it covers both the construction and the run of
    // the dialog.
    CAcModuleResourceOverride resources(kSlopeAreaResources.Module());
    CSideSlopeAreaTableDlg dialog(acedGetAcadFrame());
    dialog.m_strStakeCode = stakeCode;
    if (dialog.DoModal() != IDOK) return;

    // Made only after OK, so a cancelled dialog opens no group. It is declared before the
    // generator and is therefore destroyed after it.
    CreationUndoGroup undo;
    // Uses the dialog's road, not the one found at the start, because browsing to a file can
    // change it.
    CDrawSlopeAreaTable generator(dialog.m_strStakeCode);
    // Each side of the table gets its own identifier from the generator.
    FillCommonFields(generator, kSlopeAreaTable, dialog.m_nDrawType, dialog.m_nBorderType,
                     dialog.m_bDrawBorder != FALSE, true);
    generator.m_dStartStake = dialog.m_dFirstStake;
    generator.m_dEndStake = dialog.m_dLastStake;
    generator.m_arrEwk.Append(dialog.m_arrEwk);
    generator.m_strFilePath = CProjManager::ConvertToRelativePath(dialog.m_strFilePath);
    // True for the projected area, false for the slope face area; OnInitDialog lets no other
    // stored kind through.
    generator.SetIsProject(dialog.m_nCountType == CSideSlopeAreaTableDlg::kProjectedArea);
    generator.DrawTable();
}

} // namespace scheduleui
