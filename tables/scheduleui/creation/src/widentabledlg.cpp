// The widening and vertical curve table dialog and the commands
// "CreateWidenTable" and "CreateVCurveTable".
#include "scheduleui/creation/widentabledlg.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/vcurvegen.h"
#include "schedules/generators/widengen.h"

#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"

namespace {

namespace style = platform::dialogstyle;

const platform::ResourceRegistration kWidenTableResources({
    .dialogs = {{.id = CWidenTableDlg::IDD,
                 .caption = L"加宽面积表",
                 .style = style::kModal,
                 .rect = {0, 0, 230, 118},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{CWidenTableDlg::IDC_FILE_LABEL, L"Static", L"加宽文件:", style::kChild, {7, 9, 44, 10}},
                              {CWidenTableDlg::IDC_FILE, L"Edit", L"", style::kEdit, {52, 7, 130, 14}},
                              {CWidenTableDlg::IDC_BROWSE, L"Button", L"浏览", style::kButton, {186, 7, 36, 14}},
                              {0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 26, 216, 66}},
                              {0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 38, 56, 10}},
                              {0xffff, L"Static", L"Office出图：", style::kChild, {14, 62, 56, 10}},
                              {CWidenTableDlg::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP,
                               {14, 50, 60, 10}},
                              {CWidenTableDlg::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio,
                               {80, 50, 60, 10}},
                              {CWidenTableDlg::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {146, 50, 60, 10}},
                              {CWidenTableDlg::IDC_WORD, L"Button", L"Word 格式", style::kRadio, {80, 62, 60, 10}},
                              {CWidenTableDlg::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {146, 62, 60, 10}},
                              {CWidenTableDlg::IDC_DRAW_BORDER, L"Button", L"绘制图框", style::kCheck | WS_GROUP,
                               {14, 76, 50, 10}},
                              {CWidenTableDlg::IDC_FRAME, L"ComboBox", L"", style::kDropList, {70, 74, 50, 80}},
                              {CWidenTableDlg::IDC_STYLE, L"Button", L"出图设置", style::kButton, {160, 74, 50, 14}},
                              {IDOK, L"Button", L"绘制", style::kButton | BS_DEFPUSHBUTTON, {110, 98, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", style::kButton, {170, 98, 50, 14}}}}},
});

const scheduleui::OutputGroupIds kWidenOutputGroup{
    {CWidenTableDlg::IDC_MODEL, CWidenTableDlg::IDC_SINGLE_LAYOUT, CWidenTableDlg::IDC_LAYOUTS,
     CWidenTableDlg::IDC_WORD, CWidenTableDlg::IDC_EXCEL},
    CWidenTableDlg::IDC_DRAW_BORDER,
    CWidenTableDlg::IDC_FRAME,
    CWidenTableDlg::IDC_STYLE};

// A stored number of the dialog into `value` when it is stored.
void ReadWidenValue(const CWidenTableDlg& dialog, const wchar_t* name, int& value) {
    DWORD stored = 0;
    if (dialog.GetDialogData(name, stored)) value = static_cast<int>(stored);
}

// The table of the dialog's kind from its file.
template <class Generator> void DrawWidenKind(const CWidenTableDlg& dialog, TableType kind) {
    scheduleui::CreationUndoGroup undo;
    Generator generator;
    scheduleui::FillCommonFields(generator, kind, dialog.m_nDrawtype, dialog.m_nBorderType,
                                 dialog.m_bDrawBorder != FALSE);
    generator.m_strFilePath = CProjManager::ConvertToRelativePath(dialog.m_strFilePath);
    generator.DrawTable();
}

void RunWidenTableCommand(int dlgType) {
    CWidenTableDlg dialog;
    dialog.m_eDlgType = dlgType;
    if (dialog.DoModal() != IDOK) return;
    if (dlgType == CWidenTableDlg::kVCurveDlg)
        DrawWidenKind<CDrawVCurveTable>(dialog, kVCurveTable);
    else
        DrawWidenKind<CDrawWidenTable>(dialog, kWidenTable);
}

} // namespace

IMPLEMENT_DYNAMIC(CWidenTableDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CWidenTableDlg, CAcUiDialog)
ON_BN_CLICKED(CWidenTableDlg::IDC_BROWSE, &CWidenTableDlg::OnBrowse)
ON_BN_CLICKED(CWidenTableDlg::IDC_MODEL, &CWidenTableDlg::OnOutputChanged)
ON_BN_CLICKED(CWidenTableDlg::IDC_SINGLE_LAYOUT, &CWidenTableDlg::OnOutputChanged)
ON_BN_CLICKED(CWidenTableDlg::IDC_LAYOUTS, &CWidenTableDlg::OnOutputChanged)
ON_BN_CLICKED(CWidenTableDlg::IDC_WORD, &CWidenTableDlg::OnOutputChanged)
ON_BN_CLICKED(CWidenTableDlg::IDC_EXCEL, &CWidenTableDlg::OnOutputChanged)
ON_BN_CLICKED(CWidenTableDlg::IDC_DRAW_BORDER, &CWidenTableDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CWidenTableDlg::IDC_FRAME, &CWidenTableDlg::OnFrameChanged)
ON_BN_CLICKED(CWidenTableDlg::IDC_STYLE, &CWidenTableDlg::OnStyle)
END_MESSAGE_MAP()

CWidenTableDlg::CWidenTableDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kWidenTableResources.Module()) {}

void CWidenTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    DDX_Text(dx, IDC_FILE, m_strFilePath);
    DDX_Radio(dx, IDC_MODEL, m_nDrawtype);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

BOOL CWidenTableDlg::OnInitDialog() {
    SetDialogName(L"VORL::CWidenTableDlg");
    CAcUiDialog::OnInitDialog();
    const bool vcurve = m_eDlgType == kVCurveDlg;
    SetWindowText(vcurve ? L"竖曲线表" : L"路面加宽表");
    SetDlgItemText(IDC_FILE_LABEL, vcurve ? L"竖曲线文件" : L"加宽文件");
    ReadWidenValue(*this, L"m_nBorderType", m_nBorderType);
    ReadWidenValue(*this, L"m_nDrawtype", m_nDrawtype);
    int drawBorder = m_bDrawBorder;
    ReadWidenValue(*this, L"m_bDrawBorder", drawBorder);
    m_bDrawBorder = drawBorder != 0 ? TRUE : FALSE;
    // "m_eDlgType" is stored too, but the kind the command set stays.
    if (m_nDrawtype < 0 || m_nDrawtype > 4) m_nDrawtype = 0;
    if (m_nBorderType < 0 || m_nBorderType > 4) m_nBorderType = 3;
    CString stakeCode;
    if (m_strFilePath.IsEmpty() && DL::GetMainStake(stakeCode) && !stakeCode.IsEmpty()) {
        CString path;
        const auto type = vcurve ? CProjManager::eBgs : CProjManager::eJk;
        if (CProjManager::GetFilePath(type, stakeCode, path, true) && scheduleui::IsDataFile(path)) m_strFilePath = path;
    }
    UpdateData(FALSE);
    scheduleui::FillFrameList(m_cbFrame, m_nBorderType);
    scheduleui::ApplyOutputRule(*this, kWidenOutputGroup, m_nDrawtype, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kThroughCheck);
    return TRUE;
}

void CWidenTableDlg::OnBrowse() {
    UpdateData(TRUE);
    CString folder;
    DL::GetCurPrjDir(folder);
    if (folder.IsEmpty()) return;
    const bool vcurve = m_eDlgType == kVCurveDlg;
    CFileDialog files(TRUE, vcurve ? L"*.bgs" : L"*.jk", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                      vcurve ? L"竖曲线文件(*.bgs)|*.bgs|" : L"加宽文件(*.jk)|*.jk|Excel文件(*.xls)|*.xls|", this);
    files.m_ofn.lpstrInitialDir = folder.GetString();
    if (files.DoModal() != IDOK) return;
    m_strFilePath = files.GetPathName();
    UpdateData(FALSE);
}

void CWidenTableDlg::OnOutputChanged() {
    UpdateData(TRUE);
    scheduleui::ApplyOutputRule(*this, kWidenOutputGroup, m_nDrawtype, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kThroughCheck);
}

void CWidenTableDlg::OnFrameChanged() {
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
}

void CWidenTableDlg::OnStyle() {
    scheduleui::EditKindStyle(m_eDlgType == kVCurveDlg ? kVCurveTable : kWidenTable, this);
}

void CWidenTableDlg::OnOK() {
    UpdateData(TRUE);
    if (!scheduleui::IsDataFile(m_strFilePath)) {
        MessageBox(L"\n没选中文件或者所选中的文件不存在，无法绘制表格！", scheduleui::kTipTitle, MB_OK);
        return;
    }
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"m_nDrawtype", static_cast<DWORD>(m_nDrawtype));
    SetDialogData(L"m_bDrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    SetDialogData(L"m_eDlgType", static_cast<DWORD>(m_eDlgType));
    CAcUiDialog::OnOK();
}

namespace scheduleui {

void CreateWidenTableCommand() {
    RunWidenTableCommand(CWidenTableDlg::kWidenDlg);
}

void CreateVCurveTableCommand() {
    RunWidenTableCommand(CWidenTableDlg::kVCurveDlg);
}

} // namespace scheduleui
