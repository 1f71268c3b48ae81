// The earthwork calculation table dialog and the command "EwkTable".
#include "scheduleui/creation/ewktbldlg.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/ewkgen.h"

#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

namespace {

namespace style = platform::dialogstyle;

const platform::ResourceRegistration kEwkTblResources({
    .dialogs = {{.id = CEwkTblDlg::IDD,
                 .caption = L"土方统计表",
                 .style = style::kModal,
                 .rect = {0, 0, 236, 190},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"土方结果文件：", style::kChild, {7, 9, 56, 10}},
                              {CEwkTblDlg::IDC_FILE, L"Edit", L"", style::kEdit, {64, 7, 144, 14}},
                              {CEwkTblDlg::IDC_BROWSE, L"Button", L"", style::kButton | BS_BITMAP, {212, 7, 16, 14}},
                              {0xffff, L"Static", L"起始桩号：", style::kChild, {7, 29, 44, 10}},
                              {CEwkTblDlg::IDC_START, L"Edit", L"", style::kEdit, {52, 27, 60, 14}},
                              {0xffff, L"Static", L"结束桩号：", style::kChild, {120, 29, 44, 10}},
                              {CEwkTblDlg::IDC_END, L"Edit", L"", style::kEdit, {166, 27, 62, 14}},
                              {CEwkTblDlg::IDC_KIND, L"ComboBox", L"", style::kDropList, {7, 47, 100, 120}},
                              {CEwkTblDlg::IDC_PER_KM, L"Button", L"出每公里小计", style::kCheck, {116, 49, 70, 10}},
                              {CEwkTblDlg::IDC_CLEARING, L"Button", L"清表按填挖方段分开统计", style::kCheck,
                               {7, 65, 120, 10}},
                              {0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 80, 222, 80}},
                              {0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 92, 56, 10}},
                              {0xffff, L"Static", L"Office出图：", style::kChild, {14, 104, 56, 10}},
                              {CEwkTblDlg::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP, {72, 92, 50, 10}},
                              {CEwkTblDlg::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio, {124, 92, 50, 10}},
                              {CEwkTblDlg::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {176, 92, 50, 10}},
                              {CEwkTblDlg::IDC_WORD, L"Button", L"Word 格式", style::kRadio, {72, 104, 50, 10}},
                              {CEwkTblDlg::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {124, 104, 50, 10}},
                              {CEwkTblDlg::IDC_DRAW_BORDER, L"Button", L"绘制图框", style::kCheck | WS_GROUP,
                               {14, 124, 50, 10}},
                              {CEwkTblDlg::IDC_FRAME, L"ComboBox", L"", style::kDropList, {70, 122, 50, 80}},
                              {CEwkTblDlg::IDC_STYLE, L"Button", L"出图设置", style::kButton, {170, 122, 50, 14}},
                              {IDOK, L"Button", L"绘制", style::kButton | BS_DEFPUSHBUTTON, {116, 168, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", style::kButton, {176, 168, 50, 14}}}}},
});

const scheduleui::OutputGroupIds kEwkOutputGroup{
    {CEwkTblDlg::IDC_MODEL, CEwkTblDlg::IDC_SINGLE_LAYOUT, CEwkTblDlg::IDC_LAYOUTS, CEwkTblDlg::IDC_WORD,
     CEwkTblDlg::IDC_EXCEL},
    CEwkTblDlg::IDC_DRAW_BORDER,
    CEwkTblDlg::IDC_FRAME,
    CEwkTblDlg::IDC_STYLE};

const wchar_t* const kEwkStatisticsTables[] = {L"总量统计表", L"快车道统计表", L"慢车道统计表", L"绿化带统计表",
                                               L"人行道统计表", L"路肩统计表", L"边坡统计表", L"清表统计表"};

void ReadEwkValue(const CEwkTblDlg& dialog, const wchar_t* name, int& value) {
    DWORD stored = 0;
    if (dialog.GetDialogData(name, stored)) value = static_cast<int>(stored);
}

void ReadEwkFlag(const CEwkTblDlg& dialog, const wchar_t* name, BOOL& flag) {
    int value = flag;
    ReadEwkValue(dialog, name, value);
    flag = value != 0 ? TRUE : FALSE;
}

} // namespace

IMPLEMENT_DYNAMIC(CEwkTblDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CEwkTblDlg, CAcUiDialog)
ON_BN_CLICKED(CEwkTblDlg::IDC_BROWSE, &CEwkTblDlg::OnBrowse)
ON_CBN_SELCHANGE(CEwkTblDlg::IDC_KIND, &CEwkTblDlg::OnKindChanged)
ON_BN_CLICKED(CEwkTblDlg::IDC_MODEL, &CEwkTblDlg::OnOutputChanged)
ON_BN_CLICKED(CEwkTblDlg::IDC_SINGLE_LAYOUT, &CEwkTblDlg::OnOutputChanged)
ON_BN_CLICKED(CEwkTblDlg::IDC_LAYOUTS, &CEwkTblDlg::OnOutputChanged)
ON_BN_CLICKED(CEwkTblDlg::IDC_WORD, &CEwkTblDlg::OnOutputChanged)
ON_BN_CLICKED(CEwkTblDlg::IDC_EXCEL, &CEwkTblDlg::OnOutputChanged)
ON_BN_CLICKED(CEwkTblDlg::IDC_DRAW_BORDER, &CEwkTblDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CEwkTblDlg::IDC_FRAME, &CEwkTblDlg::OnFrameChanged)
ON_BN_CLICKED(CEwkTblDlg::IDC_STYLE, &CEwkTblDlg::OnStyle)
END_MESSAGE_MAP()

CEwkTblDlg::CEwkTblDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kEwkTblResources.Module()) {}

void CEwkTblDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KIND, m_cbKind);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    DDX_Text(dx, IDC_FILE, m_strFilePath);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    DDX_Check(dx, IDC_PER_KM, m_bStatPerKm);
    DDX_Check(dx, IDC_CLEARING, m_bClearingBySection);
    DDX_Radio(dx, IDC_MODEL, m_nDrawType);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

bool CEwkTblDlg::LoadEwkFile() {
    return scheduleui::ReadEwkRange(m_strFilePath, m_arrEwk, m_dFirstStake, m_dLastStake);
}

void CEwkTblDlg::ShowRange() {
    m_strStartStake = scheduleui::ChainStakeText(m_BrokenChain, m_dFirstStake);
    m_strEndStake = scheduleui::ChainStakeText(m_BrokenChain, m_dLastStake);
}

BOOL CEwkTblDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetDialogName(L"VORLEWKTBLDLG");
    const CString code = scheduleui::UsableStakeCode(m_strStakeCode);
    m_BrokenChain.SetStakeCode(code);
    CString path;
    if (!code.IsEmpty() && CProjManager::GetFilePath(CProjManager::eEwk, code, path, false)) m_strFilePath = path;
    LoadEwkFile();
    ShowRange();
    ReadEwkFlag(*this, L"DrawBorder", m_bDrawBorder);
    ReadEwkValue(*this, L"BorderType", m_nBorderType);
    ReadEwkFlag(*this, L"KM", m_bStatPerKm);
    ReadEwkValue(*this, L"DrawType", m_nDrawType);
    if (m_nDrawType < 0 || m_nDrawType > 4) m_nDrawType = 0;
    m_cbKind.ResetContent();
    for (int i = 0; i < 8; ++i)
        m_cbKind.SetItemData(m_cbKind.AddString(kEwkStatisticsTables[i]), static_cast<DWORD_PTR>(i));
    m_cbKind.SetCurSel(0);
    m_nTableKind = 0;
    scheduleui::FillFrameList(m_cbFrame, m_nBorderType);
    if (m_cbFrame.GetCurSel() < 0) m_cbFrame.SetCurSel(0);
    if (CWnd* clearing = GetDlgItem(IDC_CLEARING)) clearing->EnableWindow(FALSE);
    UpdateData(FALSE);
    scheduleui::ApplyOutputRule(*this, kEwkOutputGroup, m_nDrawType, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kByFlagAlone);
    return TRUE;
}

void CEwkTblDlg::OnBrowse() {
    UpdateData(TRUE);
    if (!scheduleui::BrowseEwkFile(*this, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, m_strFilePath, m_strStakeCode)) return;
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    LoadEwkFile();
    ShowRange();
    UpdateData(FALSE);
}

void CEwkTblDlg::OnKindChanged() {
    const int selected = m_cbKind.GetCurSel();
    if (selected >= 0) m_nTableKind = static_cast<int>(m_cbKind.GetItemData(selected));
    if (CWnd* clearing = GetDlgItem(IDC_CLEARING)) clearing->EnableWindow(m_nTableKind == kClearingTable);
}

void CEwkTblDlg::OnOutputChanged() {
    UpdateData(TRUE);
    scheduleui::ApplyOutputRule(*this, kEwkOutputGroup, m_nDrawType, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kByFlagAlone);
}

void CEwkTblDlg::OnFrameChanged() {
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
}

void CEwkTblDlg::OnStyle() {
    scheduleui::EditKindStyle(kEwkTable, this);
}

void CEwkTblDlg::OnOK() {
    UpdateData(TRUE);
    const int selected = m_cbKind.GetCurSel();
    if (selected >= 0) m_nTableKind = static_cast<int>(m_cbKind.GetItemData(selected));
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
    SetDialogData(L"DrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    SetDialogData(L"BorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"DrawType", static_cast<DWORD>(m_nDrawType));
    SetDialogData(L"KM", static_cast<DWORD>(m_bStatPerKm != FALSE ? 1 : 0));
    CString message;
    if (!scheduleui::IsDataFile(m_strFilePath)) {
        message.Format(L"文件 %s 不存在,请检查", m_strFilePath.GetString());
        MessageBox(message, scheduleui::kTipTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!LoadEwkFile()) {
        message.Format(L"文件 %s 缺失数据,不能进行土方计算，请检查", m_strFilePath.GetString());
        MessageBox(message, scheduleui::kTipTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    double start = 0.0, end = 0.0;
    if (!scheduleui::CheckTypedStakeRange(*this, m_BrokenChain, m_strStartStake, m_strEndStake, m_dFirstStake,
                                          m_dLastStake, {IDC_START, IDC_END, IDC_START}, start, end))
        return;
    m_dFirstStake = start;
    m_dLastStake = end;
    CAcUiDialog::OnOK();
}

namespace scheduleui {

void EwkTableCommand() {
    CString stakeCode;
    DL::GetMainStake(stakeCode);
    CAcModuleResourceOverride resources(kEwkTblResources.Module());
    CEwkTblDlg dialog(acedGetAcadFrame());
    dialog.m_strStakeCode = stakeCode;
    if (dialog.DoModal() != IDOK) return;

    CreationUndoGroup undo;
    CDrawEwkTable generator(dialog.m_strStakeCode);
    FillCommonFields(generator, kEwkTable, dialog.m_nDrawType, dialog.m_nBorderType, dialog.m_bDrawBorder != FALSE);
    generator.m_strFilePath = CProjManager::ConvertToRelativePath(dialog.m_strFilePath);
    generator.m_dStartStake = dialog.m_dFirstStake;
    generator.m_dEndStake = dialog.m_dLastStake;
    generator.m_nCountType = dialog.m_nTableKind;
    generator.m_bIsKm = dialog.m_bStatPerKm != FALSE;
    generator.m_bIsQB = dialog.m_bClearingBySection != FALSE;
    generator.m_ewkArr.Append(dialog.m_arrEwk);
    generator.DrawTable();
}

} // namespace scheduleui
