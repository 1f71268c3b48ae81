// "绘制纵断面": the controls, start-up, the kept settings, the sheet size,
// the .zdm buttons, the small switches and the shell's two entries.
#include "gradeworks/zdmdlg/zdmdrawnewdlg.h"

#include "gradeworks/zdmdlg/sharedcontrols.h"
#include "gradeworks/zdmdlg/stakerows.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/projmanager.h"

#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "drafting/cadvar.h"
#include "makerlibs/corelib.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

namespace {

using NewDlg = CZdmDrawNewDlg;
namespace ds = platform::dialogstyle;
// The name under which the kept values are stored; changing it would cut the dialog off from
// values already saved.
constexpr const wchar_t* kNewDlgName = L"gradeworks:CZdmDrawNewDlg";

// Positions are dialog units, and the order of the entries is also the tab order. Labels and
// frames have id 0 because no code reaches for them.
std::vector<platform::DialogControlTemplate> NewDlgControls() {
    std::vector<platform::DialogControlTemplate> controls = {
        {0, L"Button", L"基本参数", ds::kGroup, {5, 3, 150, 290}},
        {0, L"Static", L"主桩代号：", ds::kChild, {10, 16, 40, 10}},
        {NewDlg::IDC_MAIN_STAKE, L"Edit", L"", ds::kEdit | ES_READONLY, {52, 14, 98, 14}},
        {0, L"Static", L"道路名称：", ds::kChild, {10, 34, 40, 10}},
        {NewDlg::IDC_ROAD_NAME, L"Edit", L"", ds::kEdit | ES_READONLY, {52, 32, 98, 14}},
        {0, L"Static", L"标准图幅：", ds::kChild, {10, 234, 40, 10}},
        {NewDlg::IDC_SHEET_SIZE, L"ComboBox", L"", ds::kDropList, {52, 232, 98, 80}},
        {0, L"Static", L"图幅长(mm)：", ds::kChild, {10, 252, 50, 10}},
        {NewDlg::IDC_SHEET_LENGTH, L"Edit", L"", ds::kEdit, {62, 250, 88, 14}},
        {0, L"Static", L"图幅宽(mm)：", ds::kChild, {10, 270, 50, 10}},
        {NewDlg::IDC_SHEET_WIDTH, L"Edit", L"", ds::kEdit, {62, 268, 88, 14}},
        {0, L"Button", L"绘图参数", ds::kGroup, {160, 3, 130, 290}},
    };
    gradeworks::AppendDrawingValueControls(controls);
    // WS_GROUP on the first radio button opens its group, and on the check box after the second it
    // closes it. DDX_Radio counts within that group, 0 for 标尺同高 and 1 for 自适应方式, so no other radio
    // button may come between them.
    controls.insert(controls.end(), {
        {0, L"Static", L"标尺距表头(mm)", ds::kChild, {165, 140, 60, 10}},
        {NewDlg::IDC_RULER_GAP, L"Edit", L"", ds::kEdit, {228, 138, 58, 14}},
        {NewDlg::IDC_DIM_LINES, L"Button", L"标设计线自然线", ds::kCheck, {165, 158, 70, 10}},
        {NewDlg::IDC_CUSTOM_TEXT, L"Button", L"定制文字", ds::kButton, {238, 156, 48, 14}},
        {NewDlg::IDC_DRAW_GRID, L"Button", L"绘格网", ds::kCheck, {165, 174, 50, 10}},
        {NewDlg::IDC_DRAW_VLINES, L"Button", L"绘竖线", ds::kCheck, {228, 174, 50, 10}},
        {NewDlg::IDC_RULER_GRAD_CHECK, L"Button", L"标尺刻度(m)", ds::kCheck, {165, 190, 60, 10}},
        {NewDlg::IDC_RULER_GRAD, L"Edit", L"", ds::kEdit, {228, 188, 58, 14}},
        {NewDlg::IDC_GRID_GRAD_CHECK, L"Button", L"网格刻度(m)", ds::kCheck, {165, 206, 60, 10}},
        {NewDlg::IDC_GRID_GRAD, L"Edit", L"", ds::kEdit, {228, 204, 58, 14}},
        {NewDlg::IDC_CURVE_ENDS, L"Button", L"标竖曲线起终点", ds::kCheck, {165, 222, 80, 10}},
        {0, L"Button", L"标尺高度控制方式", ds::kGroup, {165, 234, 120, 40}},
        {NewDlg::IDC_RULER_SAME, L"Button", L"标尺同高", ds::kRadio | WS_GROUP, {170, 246, 50, 10}},
        {NewDlg::IDC_RULER_ADAPTIVE, L"Button", L"自适应方式", ds::kRadio, {225, 246, 55, 10}},
        {NewDlg::IDC_RULER_TOTAL, L"Button", L"采用标尺总高", ds::kCheck | WS_GROUP, {170, 260, 70, 10}},
        {0, L"Static", L"出图范围：", ds::kChild, {165, 278, 40, 10}},
        {NewDlg::IDC_RANGE_FROM, L"Edit", L"", ds::kEdit, {205, 276, 36, 14}},
        {0, L"Static", L"~", ds::kChild, {243, 278, 6, 10}},
        {NewDlg::IDC_RANGE_TO, L"Edit", L"", ds::kEdit, {250, 276, 36, 14}},
        {0, L"Button", L"桩号列表", ds::kGroup, {295, 3, 142, 250}},
    });
    gradeworks::AppendStakeListControls(controls);
    controls.insert(controls.end(), {
        {NewDlg::IDC_STAKE_FILE, L"Button", L"打开桩号文件", ds::kButton, {368, 210, 66, 14}},
        {NewDlg::IDC_BAND_TABLE, L"Button", L"纵断表头定制", ds::kButton, {300, 258, 64, 14}},
        {NewDlg::IDC_SKETCH, L"Button", L"绘制草图", ds::kButton, {370, 258, 64, 14}},
        {NewDlg::IDC_READ_FILE, L"Button", L"读取文件", ds::kButton, {300, 276, 40, 14}},
        {NewDlg::IDC_SAVE_FILE, L"Button", L"存入文件", ds::kButton, {342, 276, 40, 14}},
        {IDOK, L"Button", L"绘   制", ds::kButton | BS_DEFPUSHBUTTON, {384, 276, 26, 14}},
        {IDCANCEL, L"Button", L"取   消", ds::kButton, {412, 276, 26, 14}},
    });
    return controls;
}

// Built when the module is loaded, so the template is registered before the first dialog object
// asks for IDD.
const platform::ResourceRegistration kNewDlgResources({
    .dialogs = {{.id = NewDlg::IDD,
                 .caption = L"绘制纵断面",
                 .style = ds::kModal,
                 .rect = {0, 0, 442, 299},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = NewDlgControls()}},
    .menus = {{NewDlg::IDR_FILE_MENU,
               {{L"文件",
                 0,
                 MF_POPUP,
                 {{L"添加文件", NewDlg::ID_ADD_FILE},
                  {L"删除文件", NewDlg::ID_DELETE_FILE},
                  {L"向上", 32798},
                  {L"向下", 32799},
                  {L"最上", 32800}}}}}},
});

// One kept value: its key and member; reals as text, flags 0/1.
struct NewDlgKey {
    const wchar_t* key;
    // Exactly one of integer and real is set per entry; loading and saving test real first and
    // otherwise use integer unchecked.
    int NewDlg::* integer;
    double NewDlg::* real;
    // Such a value is brought to 0 or 1 on loading and on saving.
    bool flag;
};
// The order counts: m_nBZTF_Cmb and m_nXMove_Edit must stand before m_nFTCD_Edit, because its
// default is worked out from their loaded values. m_strFirstZh is text and is handled apart from
// this table.
const NewDlgKey kNewDlgKeys[] = {
    {L"m_nBZTF_Cmb", &NewDlg::m_nBZTF_Cmb, nullptr, false},
    {L"m_dJGCHD_Edit", nullptr, &NewDlg::m_dJGCHD_Edit, false},
    {L"m_XScale_Edit", &NewDlg::m_XScale_Edit, nullptr, false},
    {L"m_YScale_Edit", &NewDlg::m_YScale_Edit, nullptr, false},
    {L"m_nXMove_Edit", &NewDlg::m_nXMove_Edit, nullptr, false},
    {L"m_YMove_Edit", &NewDlg::m_YMove_Edit, nullptr, false},
    {L"m_bDim_SjxZrx", &NewDlg::m_bDim_SjxZrx, nullptr, true},
    {L"m_bHWG_Check", &NewDlg::m_bHWG_Check, nullptr, true},
    {L"m_bHSX_Check", &NewDlg::m_bHSX_Check, nullptr, true},
    {L"m_bFirstZh_Check", &NewDlg::m_bFirstZh_Check, nullptr, true},
    {L"m_nFTCD_Edit", &NewDlg::m_nFTCD_Edit, nullptr, false},
    {L"m_dBTDist", nullptr, &NewDlg::m_dBTDist, false},
    {L"m_bNetGrad", &NewDlg::m_bNetGrad, nullptr, true},
    {L"m_bRuleGrad", &NewDlg::m_bRuleGrad, nullptr, true},
    {L"m_bDimStartEndPt", &NewDlg::m_bDimStartEndPt, nullptr, true},
    {L"m_dNetGrad", nullptr, &NewDlg::m_dNetGrad, false},
    {L"m_dRuleGrad", nullptr, &NewDlg::m_dRuleGrad, false},
    {L"m_nRuleHeighStyle", &NewDlg::m_nRuleHeighStyle, nullptr, false},
    {L"m_bUseSketchHeight", &NewDlg::m_bUseSketchHeight, nullptr, false},
};

// The defaults of the kept values (the sheet length is computed).
struct NewDlgDefault {
    const wchar_t* key;
    double value;
};
// A key not listed here falls back to 0, so a check box without an entry starts off.
constexpr NewDlgDefault kNewDlgDefaults[] = {
    {L"m_nBZTF_Cmb", 3},    {L"m_dJGCHD_Edit", 0.46}, {L"m_XScale_Edit", 1000}, {L"m_YScale_Edit", 100},
    {L"m_nXMove_Edit", 5},  {L"m_YMove_Edit", 5},     {L"m_bHWG_Check", 1},     {L"m_dNetGrad", 1},
    {L"m_dRuleGrad", 1},
};

// Compares the characters, not the pointers, since the keys are separate literals.
double NewDlgDefaultOf(const wchar_t* key) {
    for (const NewDlgDefault& d : kNewDlgDefaults)
        if (CString(d.key) == key) return d.value;
    return 0;
}

// Stays null until SetBandTableDialog is called, so users of CurrentBandTableDialog must expect
// null.
gradeworks::BandTableDialog g_bandTableDialog = nullptr;

} // namespace

namespace gradeworks {

// Adds at the end of the caller's list, so the caller decides where these controls come in the tab
// order. The ids are those of ZdmDialogIds, which doesn't tie the block to one dialog class.
void AppendDrawingValueControls(std::vector<platform::DialogControlTemplate>& controls) {
    controls.insert(controls.end(), {
        {ZdmDialogIds::IDC_FIRST_CHECK, L"Button", L"首幅图桩号", ds::kCheck, {165, 14, 60, 10}},
        {ZdmDialogIds::IDC_FIRST_STAKE, L"Edit", L"", ds::kEdit, {228, 12, 58, 14}},
        {0, L"Static", L"结构层厚度(m)", ds::kChild, {165, 32, 60, 10}},
        {ZdmDialogIds::IDC_LAYER_THICK, L"Edit", L"", ds::kEdit, {228, 30, 58, 14}},
        {0, L"Static", L"分图长度(mm)", ds::kChild, {165, 50, 60, 10}},
        {ZdmDialogIds::IDC_SPLIT_LENGTH, L"Edit", L"", ds::kEdit, {228, 48, 58, 14}},
        {0, L"Static", L"横向比例(1:n)", ds::kChild, {165, 68, 60, 10}},
        {ZdmDialogIds::IDC_HSCALE, L"Edit", L"", ds::kEdit, {228, 66, 58, 14}},
        {0, L"Static", L"竖向比例(1:n)", ds::kChild, {165, 86, 60, 10}},
        {ZdmDialogIds::IDC_VSCALE, L"Edit", L"", ds::kEdit, {228, 84, 58, 14}},
        {0, L"Static", L"X偏移量(mm)", ds::kChild, {165, 104, 60, 10}},
        {ZdmDialogIds::IDC_XMOVE, L"Edit", L"", ds::kEdit, {228, 102, 58, 14}},
        {0, L"Static", L"Y偏移量(mm)", ds::kChild, {165, 122, 60, 10}},
        {ZdmDialogIds::IDC_YMOVE, L"Edit", L"", ds::kEdit, {228, 120, 58, 14}},
    });
}

// An empty path afterwards is the sign for a missing file, which callers test. The full path
// acedFindFile returns only serves as proof; path itself isn't replaced by it.
bool KeepFoundFile(CString& path) {
    wchar_t result[260] = {};
    if (path.IsEmpty() || acedFindFile(path, result, 260) != RTNORM) path.Empty();
    return !path.IsEmpty();
}

// Yes reads the file, No starts from the defaults and Cancel closes the dialog; the caller has to
// act on all three answers.
int AskForSettingsFile(HWND owner, const CString& path) {
    const CString question = L"找到纵断面绘制对话框设置文件：" + path +
                             L"。\n\n是否使用该文件当中的设置以及桩号列表？\n\n选择“否”将按照默认参数初始化对话框。";
    return ::MessageBox(owner, question, L"Tarvel提示", MB_YESNOCANCEL | MB_ICONQUESTION);
}

void ReportSettingsFileUnread(const CString& path) {
    acutPrintf(L"\n使用文件：%s，初始话对话框失败，将按照默认设置初始化对话框。", path.GetString());
}

// The list control comes without columns; SetUpStakeRowList adds them once the window exists.
void AppendStakeListControls(std::vector<platform::DialogControlTemplate>& controls) {
    controls.insert(controls.end(), {
        {ZdmDialogIds::IDC_STAKE_LIST, L"SysListView32", L"",
         ds::kReportList, {300, 14, 150, 120}},
        {ZdmDialogIds::IDC_KIND_PLAN, L"Button", L"平面标注桩号", ds::kCheck, {300, 138, 64, 10}},
        {ZdmDialogIds::IDC_KIND_GROUND, L"Button", L"自然标高桩号", ds::kCheck, {368, 138, 64, 10}},
        {ZdmDialogIds::IDC_KIND_HCURVE, L"Button", L"平曲线特征点", ds::kCheck, {300, 152, 64, 10}},
        {ZdmDialogIds::IDC_KIND_VCURVE, L"Button", L"竖曲线特征点", ds::kCheck, {368, 152, 64, 10}},
        {ZdmDialogIds::IDC_KIND_WHOLE, L"Button", L"整桩间距", ds::kCheck, {300, 166, 50, 10}},
        {ZdmDialogIds::IDC_INTERVAL, L"Edit", L"", ds::kEdit, {352, 164, 40, 14}},
        {ZdmDialogIds::IDC_KIND_CROSS, L"Button", L"交叉口桩号", ds::kCheck, {300, 180, 64, 10}},
        {ZdmDialogIds::IDC_KIND_DENSE, L"Button", L"竖曲线加密桩", ds::kCheck, {368, 180, 64, 10}},
        {ZdmDialogIds::IDC_EXTRA_STAKE, L"Edit", L"", ds::kEdit, {300, 194, 50, 14}},
        {ZdmDialogIds::IDC_ADD_STAKE, L"Button", L"加桩", ds::kButton, {352, 194, 36, 14}},
        {ZdmDialogIds::IDC_DELETE_STAKE, L"Button", L"删除桩号", ds::kButton, {390, 194, 44, 14}},
        {ZdmDialogIds::IDC_ONLY_EXTRA, L"Button", L"仅显示加桩", ds::kCheck, {300, 212, 60, 10}},
    });
}

} // namespace gradeworks

IMPLEMENT_DYNAMIC(CZdmDrawNewDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CZdmDrawNewDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_FIRST_CHECK, &CZdmDrawNewDlg::OnFirstZhCheck)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_STAKE_LIST, &CZdmDrawNewDlg::OnListBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_STAKE_LIST, &CZdmDrawNewDlg::OnListEndEdit)
ON_BN_CLICKED(IDC_SAVE_FILE, &CZdmDrawNewDlg::OnSaveFile)
ON_BN_CLICKED(IDC_READ_FILE, &CZdmDrawNewDlg::OnReadFile)
ON_BN_CLICKED(IDC_KIND_WHOLE, &CZdmDrawNewDlg::OnIntStakesCheck)
ON_BN_CLICKED(IDC_KIND_GROUND, &CZdmDrawNewDlg::OnKindGround)
ON_BN_CLICKED(IDC_KIND_VCURVE, &CZdmDrawNewDlg::OnKindVCurve)
ON_BN_CLICKED(IDC_KIND_HCURVE, &CZdmDrawNewDlg::OnKindHCurve)
ON_BN_CLICKED(IDC_KIND_PLAN, &CZdmDrawNewDlg::OnKindPlan)
ON_BN_CLICKED(IDC_KIND_CROSS, &CZdmDrawNewDlg::OnKindCross)
ON_BN_CLICKED(IDC_KIND_DENSE, &CZdmDrawNewDlg::OnKindDense)
ON_BN_CLICKED(IDC_ADD_STAKE, &CZdmDrawNewDlg::OnAddStake)
ON_BN_CLICKED(IDC_ONLY_EXTRA, &CZdmDrawNewDlg::OnOnlyExtraStakes)
ON_BN_CLICKED(IDC_DELETE_STAKE, &CZdmDrawNewDlg::OnDeleteStake)
ON_CBN_SELCHANGE(IDC_SHEET_SIZE, &CZdmDrawNewDlg::OnSheetSizeChanged)
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_ADD_FILE, &CZdmDrawNewDlg::OnAddFile)
ON_COMMAND(ID_DELETE_FILE, &CZdmDrawNewDlg::OnDeleteFile)
ON_BN_CLICKED(IDC_RULER_GRAD_CHECK, &CZdmDrawNewDlg::OnRulerGradCheck)
ON_BN_CLICKED(IDC_GRID_GRAD_CHECK, &CZdmDrawNewDlg::OnGridGradCheck)
ON_BN_CLICKED(IDC_SKETCH, &CZdmDrawNewDlg::OnSketch)
ON_BN_CLICKED(IDC_BAND_TABLE, &CZdmDrawNewDlg::OnBandTable)
ON_BN_CLICKED(IDC_STAKE_FILE, &CZdmDrawNewDlg::OnOpenStakeFile)
ON_BN_CLICKED(IDC_DIM_LINES, &CZdmDrawNewDlg::OnDimLinesCheck)
ON_BN_CLICKED(IDC_CUSTOM_TEXT, &CZdmDrawNewDlg::OnCustomizeText)
ON_BN_CLICKED(IDC_RULER_SAME, &CZdmDrawNewDlg::OnRulerSameHeight)
ON_BN_CLICKED(IDC_RULER_ADAPTIVE, &CZdmDrawNewDlg::OnRulerAdaptive)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CZdmDrawNewDlg::OnGridNotify)
ON_WM_PAINT()
END_MESSAGE_MAP()

CZdmDrawNewDlg::CZdmDrawNewDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent, platform::ThisModule()), m_StakeList(*this, m_BrokenChain) {}

// Data goes in this order, and a number that can't be read ends the exchange: with
// UpdateData(TRUE) the members after the bad field keep their old values. m_list is attached to
// its window first.
void CZdmDrawNewDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STAKE_LIST, m_list);
    DDX_Text(dx, IDC_MAIN_STAKE, m_strMainStake);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_CBIndex(dx, IDC_SHEET_SIZE, m_nBZTF_Cmb);
    DDX_Text(dx, IDC_SHEET_LENGTH, m_nSheetLength);
    DDX_Text(dx, IDC_SHEET_WIDTH, m_nSheetWidth);
    DDX_Check(dx, IDC_FIRST_CHECK, m_bFirstZh_Check);
    DDX_Text(dx, IDC_FIRST_STAKE, m_strFirstZh);
    DDX_Text(dx, IDC_LAYER_THICK, m_dJGCHD_Edit);
    DDX_Text(dx, IDC_SPLIT_LENGTH, m_nFTCD_Edit);
    DDX_Text(dx, IDC_HSCALE, m_XScale_Edit);
    DDX_Text(dx, IDC_VSCALE, m_YScale_Edit);
    DDX_Text(dx, IDC_XMOVE, m_nXMove_Edit);
    DDX_Text(dx, IDC_YMOVE, m_YMove_Edit);
    DDX_Text(dx, IDC_RULER_GAP, m_dBTDist);
    DDX_Check(dx, IDC_DIM_LINES, m_bDim_SjxZrx);
    DDX_Check(dx, IDC_DRAW_GRID, m_bHWG_Check);
    DDX_Check(dx, IDC_DRAW_VLINES, m_bHSX_Check);
    DDX_Check(dx, IDC_RULER_GRAD_CHECK, m_bRuleGrad);
    DDX_Text(dx, IDC_RULER_GRAD, m_dRuleGrad);
    DDX_Check(dx, IDC_GRID_GRAD_CHECK, m_bNetGrad);
    DDX_Text(dx, IDC_GRID_GRAD, m_dNetGrad);
    DDX_Check(dx, IDC_CURVE_ENDS, m_bDimStartEndPt);
    DDX_Radio(dx, IDC_RULER_SAME, m_nRuleHeighStyle);
    DDX_Check(dx, IDC_RULER_TOTAL, m_bUseSketchHeight);
    DDX_Text(dx, IDC_RANGE_FROM, m_strRangeFrom);
    DDX_Text(dx, IDC_RANGE_TO, m_strRangeTo);
    DDX_Check(dx, IDC_KIND_PLAN, m_bPlanDimStakes);
    DDX_Check(dx, IDC_KIND_GROUND, m_bGroundPoints);
    DDX_Check(dx, IDC_KIND_HCURVE, m_bHCurvePoints);
    DDX_Check(dx, IDC_KIND_VCURVE, m_bVCurvePoints);
    DDX_Check(dx, IDC_KIND_WHOLE, m_bIntStakes);
    DDX_Check(dx, IDC_KIND_CROSS, m_bCrossStakes);
    DDX_Check(dx, IDC_KIND_DENSE, m_bVCurveDense);
    DDX_Text(dx, IDC_INTERVAL, m_dIntStep);
    DDX_Text(dx, IDC_EXTRA_STAKE, m_strExtraStake);
    DDX_Check(dx, IDC_ONLY_EXTRA, m_bOnlyExtraStakes);
}

// An id without a control is passed over silently.
void CZdmDrawNewDlg::EnableControl(int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

void CZdmDrawNewDlg::ShowTip(int id, const CString& text) {
    DL::ShowToolTip(GetDlgItem(id), L"Tarvel提示", text, MB_ICONINFORMATION, 4000);
    // The tip goes in a few seconds: the command line keeps why nothing was drawn.
    acutPrintf(L"\n纵断面没有绘制：%s。", text.GetString());
}

BOOL CZdmDrawNewDlg::OnInitDialog() {
    // Set before the kept values are read, because GetDialogData looks them up under this name.
    SetDialogName(kNewDlgName);
    CAcUiDialog::OnInitDialog();
    gradeworks::SetUpStakeRowList(m_list);
    // The position in this list is the value of m_nBZTF_Cmb: 0 stands for A0, the default 3 for
    // A3. The order must match BorderType, since the value is cast to it.
    if (auto* sizes = static_cast<CComboBox*>(GetDlgItem(IDC_SHEET_SIZE)))
        for (const wchar_t* size : {L"A0", L"A1", L"A2", L"A3", L"A4"})
            sizes->AddString(size);
    m_strPrjDir = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    if (!DL::GetMainStake(m_strMainStake) || m_strMainStake.IsEmpty()) {
        // Must be set before InitDefaults, which then builds no kinds from the road.
        m_bNoMainStake = true;
        InitDefaults();
        KV::MsgOk(GetSafeHwnd(), L"主桩号定义信息被破坏，提取主桩号代号失败!");
    } else {
        DL::GetMainRoad(m_strRoadName);
        CProjManager::GetFilePath(CProjManager::eZdm, m_strMainStake, m_strZdmFile, false);
        const struct {
            CProjManager::EFileType type;
            CString* path;
        } files[] = {{CProjManager::eBgz, &m_strGroundFile}, {CProjManager::eBgs, &m_strDesignFile},
                     {CProjManager::eCgt, &m_strSuperFile},  {CProjManager::eTjd, &m_strJdFile},
                     {CProjManager::eZdData, &m_strZdDataFile}, {CProjManager::eHdm, &m_strHdmFile},
                     {CProjManager::eCg, &m_strCgFile},      {CProjManager::eJk, &m_strJkFile}};
        for (const auto& f : files)
            CProjManager::GetFilePath(f.type, m_strMainStake, *f.path, false);
        // The chain gets its stake code before the files are read, as both reads are given the
        // chain.
        m_BrokenChain.SetStakeCode(m_strMainStake);
        CString note;
        // Missing ground and design files are gathered into one message; the other files are
        // optional and are dropped without a word.
        if (!gradeworks::KeepFoundFile(m_strGroundFile)) note += L"自然标高文件不存在;";
        m_GroundFile.Read(m_strGroundFile, &m_BrokenChain);
        // A ground line file with no line to read is named as empty.
        if (!m_strGroundFile.IsEmpty() && ZDM::IsEmptyGroundFile(m_strGroundFile))
            note += L"自然标高文件" + m_strGroundFile + L"是空文件，没有可读入的数据;";
        if (!gradeworks::KeepFoundFile(m_strDesignFile)) note += L"设计标高文件不存在;";
        m_DesignFile.Read(m_strDesignFile, &m_BrokenChain);
        gradeworks::KeepFoundFile(m_strSuperFile);
        gradeworks::KeepFoundFile(m_strJdFile);
        for (CString* path : {&m_strZdDataFile, &m_strHdmFile, &m_strCgFile, &m_strJkFile})
            if (!path->IsEmpty() && !corelib::FileExists(*path)) path->Empty();
        if (!note.IsEmpty()) ::MessageBox(GetSafeHwnd(), note, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        if (!m_strZdmFile.IsEmpty() && corelib::FileExists(m_strZdmFile)) {
            const int answer = gradeworks::AskForSettingsFile(GetSafeHwnd(), m_strZdmFile);
            // EndDialog within OnInitDialog closes the dialog before it is shown; the return keeps
            // the rest of the start-up from running.
            if (answer == IDCANCEL) {
                EndDialog(IDCANCEL);
                return TRUE;
            }
            if (answer == IDYES) {
                // A file that can't be read ends in the defaults too, the same as answering No.
                if (!ReadZdmFile(m_strZdmFile)) {
                    gradeworks::ReportSettingsFileUnread(m_strZdmFile);
                    InitDefaults();
                }
            } else {
                InitDefaults();
            }
        } else {
            InitDefaults();
        }
    }
    if (m_bOpenedFromFile) {
        // Comes after the normal start-up, so the opened file has the last word over values loaded
        // above. A status of -1 closes the dialog unseen.
        ReadZdmFileForOpen(m_strOpenPath);
        if (m_nOpenStatus == -1) {
            UpdateData(FALSE);
            EndDialog(IDCANCEL);
            return TRUE;
        }
    }
    // The drawing range: the ground line's stakes, else (an empty or
    // missing ground line) the design grade line's.
    double low = 0;
    double high = 0;
    // Starts from the first point instead of 0, so a road from 500 to 900 gives 500 and not 0 as
    // its low end. Returns false and leaves low and high alone when there are no points.
    const auto span = [&low, &high](const auto& points) {
        if (points.IsEmpty()) return false;
        low = high = points[0].stake;
        for (INT_PTR i = 0; i < points.GetSize(); ++i) {
            low = std::min(low, points[i].stake);
            high = std::max(high, points[i].stake);
        }
        return true;
    };
    // The || tries the grade points only when the ground line has none, so the two are never mixed
    // in one range.
    if (span(m_GroundFile.groundPoints) || span(m_DesignFile.gradePoints)) {
        const double step = DL::GetDoublePrec(-1);
        const CString lowText = m_StakeList.RowText(low);
        // Moves an extra or first stake that lies before the road up to its start: with low at
        // 500, a kept first stake of 0 becomes the text of 500. A stake less than one display step
        // short of low stays as it is.
        if (low - step > m_BrokenChain.GetRealStake(m_strExtraStake, false)) m_strExtraStake = lowText;
        if (low - step > m_BrokenChain.GetRealStake(m_strFirstZh, false)) m_strFirstZh = lowText;
        m_strRangeFrom = lowText;
        m_strRangeTo = m_StakeList.RowText(high);
    }
    // Must come before OnSheetSizeChanged, whose UpdateData(TRUE) would otherwise overwrite the
    // members with the controls' older contents.
    UpdateData(FALSE);
    ShowRows();
    m_FileGrid.ShowHelp(FALSE);
    m_FileGrid.SetViewDivider(0.27);
    CRect box(7, 50, 150, 225);
    // Created here and not in the template, which is why OnPaint tests for its window.
    m_FileGrid.Create(box, this, IDC_FILE_GRID);
    FillFileGrid();
    OnSheetSizeChanged();
    EnableControl(IDC_CUSTOM_TEXT, m_bDim_SjxZrx != 0);
    UpdateData(FALSE);
    return TRUE;
}

// Loads the kept values, builds the kinds and shows the plan dimension stakes. A stake file of the
// road, if there is one, then replaces these rows.
void CZdmDrawNewDlg::InitDefaults() {
    LoadDialogSettings();
    EnableControl(IDC_FIRST_STAKE, m_bFirstZh_Check != 0);
    EnableControl(IDC_RULER_GRAD, m_bRuleGrad != 0);
    EnableControl(IDC_GRID_GRAD, m_bNetGrad != 0);
    m_bPlanDimStakes = m_bNoMainStake ? 0 : 1;
    m_bGroundPoints = m_bVCurvePoints = m_bHCurvePoints = m_bIntStakes = m_bOnlyExtraStakes = 0;
    CStakeDimBaseSet dimSet;
    dimSet.GetSet();
    // The interval isn't among the kept values; it comes from the stake dimension settings.
    m_dIntStep = dimSet.m_nWholeInterval;
    // BuildStakeKind reads the controls back with UpdateData(TRUE), so the new values have to be
    // in them first or they would be lost.
    UpdateData(FALSE);
    if (!m_bNoMainStake) {
        BuildStakeKind(gradeworks::kPlanDimStakes);
        m_StakeList.MarkStakeKind(gradeworks::kPlanDimStakes, true);
        m_StakeList.RefillStakeList();
        // These kinds are built but not marked, so ticking one later needs only its marks. Ground
        // points come before the dense curve stakes, which need the range they set.
        for (int kind : {gradeworks::kGroundPoints, gradeworks::kHCurvePoints, gradeworks::kVCurvePoints,
                         gradeworks::kCrossStakes, gradeworks::kVCurveDense})
            BuildStakeKind(kind);
        m_StakeList.MarkStakeKind(gradeworks::kPlanDimStakes, true);
    }
    CString stakeFile;
    if (!m_strMainStake.IsEmpty() && CProjManager::GetFilePath(CProjManager::eSl, m_strMainStake, stakeFile, false) &&
        corelib::FileExists(stakeFile))
        LoadStakeFileRows(stakeFile);
    ShowRows();
}

// A key that was never saved gets its default; a real number is kept as text and goes through
// SettingNumber with that default at hand.
void CZdmDrawNewDlg::LoadDialogSettings() {
    for (const NewDlgKey& key : kNewDlgKeys) {
        CString text;
        DWORD number = 0;
        const bool asText = key.real != nullptr;
        const bool kept = asText ? GetDialogData(key.key, text) != FALSE : GetDialogData(key.key, number) != FALSE;
        if (key.real != nullptr) {
            this->*key.real = KV::SettingNumber(text, NewDlgDefaultOf(key.key), GetDialogKey() + L"\\" + key.key);
        } else if (CString(key.key) == L"m_nFTCD_Edit" && !kept) {
            // Without a saved split length the default is worked out from the sheet size and X
            // offset, both loaded earlier in this loop, and the width of the border.
            CBorderManager borders;
            // Keeps a stored size outside A0 to A4 from being cast as it is: 7 is taken as 4, -1
            // as 0.
            borders.SetBorderType(static_cast<BorderType>(std::clamp(m_nBZTF_Cmb, 0, 4)), false);
            m_nSheetLength = static_cast<int>(borders.GetWidth());
            m_nFTCD_Edit = CalcDefaultSheetLength(m_nBZTF_Cmb, m_nXMove_Edit, m_nSheetLength);
        } else if (key.flag) {
            // A stored flag other than 1 counts as off.
            this->*key.integer = kept ? (number == 1 ? 1 : 0) : static_cast<int>(NewDlgDefaultOf(key.key));
        } else {
            // The cast back to int restores negatives: an offset of -5 is stored as 4294967291 and
            // read as -5 again.
            this->*key.integer = kept ? static_cast<int>(number) : static_cast<int>(NewDlgDefaultOf(key.key));
        }
    }
    CString firstStake;
    m_strFirstZh = GetDialogData(L"m_strFirstZh", firstStake) ? firstStake : CString(L"0");
    // The total height box is open only while the ruler style isn't 0, the same-height one.
    EnableControl(IDC_RULER_TOTAL, m_nRuleHeighStyle != 0);
}

// Walks the table LoadDialogSettings uses, so a value added there is both saved and loaded. Reals
// are written with three decimals, which limits what comes back: 0.4567 returns as 0.457.
void CZdmDrawNewDlg::SaveDialogSettings() {
    for (const NewDlgKey& key : kNewDlgKeys) {
        if (key.real != nullptr)
            SetDialogData(key.key, DL::ConvertDoubleToString(this->*key.real, 3));
        else
            SetDialogData(key.key, static_cast<DWORD>(key.flag ? (this->*key.integer != 0 ? 1 : 0) : this->*key.integer));
    }
    // Not in the table, as that holds numbers only; LoadDialogSettings reads it apart as well.
    SetDialogData(L"m_strFirstZh", m_strFirstZh);
}

int CZdmDrawNewDlg::CalcDefaultSheetLength(int sheetSize, int xOffset, int sheetLength) {
    return gradeworks::DefaultSheetLength(sheetSize, xOffset, sheetLength);
}

void CZdmDrawNewDlg::OnSheetSizeChanged() {
    // The controls are read first so that values typed elsewhere survive the UpdateData(FALSE) at
    // the end. Only length and width are replaced, with any fraction cut off.
    UpdateData(TRUE);
    CBorderManager borders;
    // No selection gives -1, which is taken as A0.
    borders.SetBorderType(static_cast<BorderType>(std::clamp(m_nBZTF_Cmb, 0, 4)), false);
    m_nSheetLength = static_cast<int>(borders.GetWidth());
    m_nSheetWidth = static_cast<int>(borders.GetHight());
    UpdateData(FALSE);
}

// The file's reader works on this dialog as its settings object. On failure the reason, if there
// is one, is shown and the caller decides what to load instead.
bool CZdmDrawNewDlg::ReadZdmFile(const CString& path) {
    gradeworks::ZdmReadResult read;
    if (!gradeworks::ReadZdmFile(path, *this, m_BrokenChain, &read)) {
        if (!read.fault.IsEmpty()) KV::ShowMessage(read.fault, L"!");
        return false;
    }
    EnableControl(IDC_FIRST_STAKE, m_bFirstZh_Check != 0);
    EnableControl(IDC_RULER_GRAD, m_bRuleGrad != 0);
    EnableControl(IDC_GRID_GRAD, m_bNetGrad != 0);
    // Marks the ticked kinds in the stake table. The rows aren't refilled from it, which would
    // empty their remarks.
    for (int kind = 1; kind <= gradeworks::kStakeKindCount; ++kind)
        if (KindOn(kind)) m_StakeList.MarkStakeKind(kind, true);
    if (m_nRuleHeighStyle == 0) EnableControl(IDC_RULER_TOTAL, false);
    if (!m_bNoMainStake && !m_strMainStake.IsEmpty()) {
        // BuildCrossStakes overwrites the kind's list in the settings, so the list held there
        // after the read is set aside and put back. Only m_CrossStakes is left with the road's
        // present cross stakes.
        std::vector<CString> kind7 = KindStakes(gradeworks::kCrossStakes);
        m_StakeList.BuildCrossStakes(m_strMainStake);
        KindStakes(gradeworks::kCrossStakes) = kind7;
    }
    if (GetSafeHwnd() != nullptr) {
        UpdateData(FALSE);
        ShowRows();
    }
    return true;
}

// Differs from ReadZdmFile in leaving its result in m_nOpenStatus: 0 for read, -1 for failed.
// OnInitDialog closes the dialog on -1, and OpenProfileDrawingFile returns the value to its
// caller.
bool CZdmDrawNewDlg::ReadZdmFileForOpen(const CString& path) {
    gradeworks::ZdmReadResult read;
    if (!gradeworks::ReadZdmFileForOpen(path, *this, m_BrokenChain, &read)) {
        if (!read.fault.IsEmpty()) KV::ShowMessage(read.fault, L"!");
        m_nOpenStatus = -1;
        return false;
    }
    EnableControl(IDC_FIRST_STAKE, m_bFirstZh_Check != 0);
    for (int kind = 1; kind <= gradeworks::kExtraStakes; ++kind)
        if (KindOn(kind)) m_StakeList.MarkStakeKind(kind, true);
    if (GetSafeHwnd() != nullptr) {
        UpdateData(FALSE);
        ShowRows();
    }
    m_nOpenStatus = 0;
    return true;
}

void CZdmDrawNewDlg::OnReadFile() {
    CString path;
    // Any result but 1 is taken as no file chosen and leaves the dialog as it is.
    if (KV::GetFileD(L"打开绘制纵断面数据文件", m_strZdmFile, L"zdm", 0, path) != 1) return;
    ReadZdmFile(path);
}

void CZdmDrawNewDlg::OnSaveFile() {
    // Both the controls and the list rows are read back first, because SaveZdmFile works from the
    // members and not from the screen.
    UpdateData(TRUE);
    TakeRows();
    gradeworks::SaveZdmFile(*this, m_BrokenChain);
}

// This and the next three handlers share one pattern: UpdateData(TRUE) brings the new tick into
// its member, then the field or button that depends on it is opened or closed.
void CZdmDrawNewDlg::OnFirstZhCheck() {
    UpdateData(TRUE);
    EnableControl(IDC_FIRST_STAKE, m_bFirstZh_Check != 0);
}

void CZdmDrawNewDlg::OnDimLinesCheck() {
    UpdateData(TRUE);
    EnableControl(IDC_CUSTOM_TEXT, m_bDim_SjxZrx != 0);
}

void CZdmDrawNewDlg::OnRulerGradCheck() {
    UpdateData(TRUE);
    EnableControl(IDC_RULER_GRAD, m_bRuleGrad != 0);
}

void CZdmDrawNewDlg::OnGridGradCheck() {
    UpdateData(TRUE);
    EnableControl(IDC_GRID_GRAD, m_bNetGrad != 0);
}

// The box keeps its tick while closed, and m_nRuleHeighStyle gets the new choice only at the next
// UpdateData(TRUE).
void CZdmDrawNewDlg::OnRulerSameHeight() {
    EnableControl(IDC_RULER_TOTAL, false);
}

void CZdmDrawNewDlg::OnRulerAdaptive() {
    EnableControl(IDC_RULER_TOTAL, true);
}

// WM_PAINT can arrive before the grid has been created, hence the test. Default lets the window do
// its own painting and validate the area; without it the message would keep coming.
void CZdmDrawNewDlg::OnPaint() {
    if (m_FileGrid.GetSafeHwnd() != nullptr) m_FileGrid.RedrawControl();
    Default();
}

namespace gradeworks {

// Returns the former hook so a caller can put it back later; a null dialog takes the hook out.
BandTableDialog SetBandTableDialog(BandTableDialog dialog) {
    const BandTableDialog before = g_bandTableDialog;
    g_bandTableDialog = dialog;
    return before;
}

BandTableDialog CurrentBandTableDialog() {
    return g_bandTableDialog;
}

void ShowNewProfileDrawingDialog() {
    CZdmDrawNewDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
}

int OpenProfileDrawingFile(const CString& path, bool& ok) {
    CZdmDrawNewDlg dialog(acedGetAcadFrame());
    // Both members must be set before DoModal, since OnInitDialog reads them to load the file.
    dialog.m_bOpenedFromFile = true;
    dialog.m_strOpenPath = path;
    dialog.DoModal();
    ok = false;
    // Reports how the file was read, not which button closed the dialog.
    return dialog.m_nOpenStatus;
}

} // namespace gradeworks
