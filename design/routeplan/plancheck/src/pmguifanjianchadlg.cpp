/*
 * Registers the dialog's template and runs a check from its input to the report file. Choosing a
 * source or changing the grade, speed or switchback box refreshes the controls that depend on it.
 * The alignment reaches m_curves either through ReadAlignmentFile, at each check, or through
 * ExtractFromDrawing, when the drawing is chosen as source. OnOK then takes the inputs in a fixed
 * order: dialog data, speed, alignment, checker settings, the standards' data, the check itself.
 * BuildReport turns the findings into lines, and WriteReport saves them and sets the path that
 * OnView opens.
 */
#include "routeplan/plancheck/pmguifanjianchadlg.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "modulekit/rbchain.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/dicadfile.h"
#include "roadcore/curves/icdfile.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/standards/plancheck.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/msgbox.h"
#include "win/process.h"
#include "win/time.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
using namespace platform::dialogstyle;

using D = CPMGuiFanJianChaDlg;

// Dialog template under the IDD that the constructor passes on. The controls disabled here, apart
// from the view button, are those the city road branch of SetItemsByGrade disables, and the check
// members' defaults match its ticks; keep the three in step, since SetItemsByGrade does not run at
// start-up. The speed box is CBS_DROPDOWN, so a speed outside the list can be typed; the other
// lists only allow a choice.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = D::IDD,
          .caption = L"平面规范检查",
          .style = kModal,
          .rect = {0, 0, 300, 250},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{D::IDC_FROMFILE,
                L"Button",
                L"从路线数据文件",
                kChild | WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP,
                {7, 7, 80, 12}},
               {D::IDC_FROMDRAWING, L"Button", L"从图面", kChild | BS_AUTORADIOBUTTON, {7, 40, 80, 12}},
               {D::IDC_PATH,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                {7, 22, 220, 12}},
               {D::IDC_BROWSE, L"Button", L"浏览...", kChild | WS_TABSTOP, {232, 22, 50, 12}},
               {D::IDC_ROADINFO, L"Static", L"", kChild, {90, 40, 190, 20}},
               {0, L"Static", L"公路等级", kChild, {7, 66, 40, 10}},
               {D::IDC_GRADE, L"ComboBox", L"", kDropList, {50, 64, 90, 100}},
               {0, L"Static", L"设计车速", kChild, {150, 66, 40, 10}},
               {D::IDC_SPEED,
                L"ComboBox",
                L"",
                kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                {192, 64, 60, 100}},
               {0, L"Static", L"km/h", kChild, {256, 66, 20, 10}},
               {D::IDC_SLOPELABEL, L"Static", L"路拱坡度", kChild, {7, 84, 40, 10}},
               {D::IDC_SLOPE, L"ComboBox", L"", kDropList | WS_DISABLED, {50, 82, 90, 100}},
               {D::IDC_LINE, L"Button", L"直线长度", kCheck | WS_DISABLED, {7, 102, 60, 12}},
               {D::IDC_CIRCLE, L"Button", L"圆曲线", kCheck, {70, 102, 60, 12}},
               {D::IDC_SPIRAL, L"Button", L"缓和曲线", kCheck, {133, 102, 60, 12}},
               {D::IDC_CURVELEN, L"Button", L"平曲线长度", kCheck, {196, 102, 60, 12}},
               {D::IDC_SWITCHBACK, L"Button", L"回头曲线", kCheck | WS_DISABLED, {7, 118, 60, 12}},
               {D::IDC_COMBINE, L"Button", L"线型组合", kCheck | WS_DISABLED, {70, 118, 60, 12}},
               {0, L"Static", L"设计速度", kChild, {133, 120, 40, 10}},
               {D::IDC_SWITCHSPEED, L"ComboBox", L"", kDropList | WS_DISABLED, {176, 118, 60, 100}},
               {D::IDC_STATUS, L"Static", L"", kChild, {7, 138, 280, 24}},
               {0, L"Static", L"结果文件", kChild, {7, 168, 40, 10}},
               {D::IDC_RESULT,
                L"Edit",
                L"",
                kChild | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL,
                {50, 166, 180, 12}},
               {D::IDC_VIEW, L"Button", L"查看...", kChild | WS_TABSTOP | WS_DISABLED, {232, 166, 50, 12}},
               {IDOK, L"Button", L"检查", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {170, 228, 50, 14}},
               {IDCANCEL, L"Button", L"退出", kChild | WS_TABSTOP, {230, 228, 50, 14}}}}},
});

// Adds the separator itself, so the folder must come without a trailing backslash; OnInitDialog
// trims m_strPrjDir for this.
CString ReportPath(const CString& folder) {
    return folder + L"\\" + CPMGuiFanJianChaDlg::kReportName;
}

} // namespace

// The speed box needs both notifications: CBN_SELCHANGE for a choice from its list and
// CBN_EDITCHANGE for typing. Either may change which switchback speeds are allowed.
BEGIN_MESSAGE_MAP(CPMGuiFanJianChaDlg, CAcUiDialog)
ON_BN_CLICKED(CPMGuiFanJianChaDlg::IDC_FROMFILE, &CPMGuiFanJianChaDlg::OnFromFile)
ON_BN_CLICKED(CPMGuiFanJianChaDlg::IDC_FROMDRAWING, &CPMGuiFanJianChaDlg::OnFromDrawing)
ON_BN_CLICKED(CPMGuiFanJianChaDlg::IDC_BROWSE, &CPMGuiFanJianChaDlg::OnBrowse)
ON_BN_CLICKED(CPMGuiFanJianChaDlg::IDC_VIEW, &CPMGuiFanJianChaDlg::OnView)
ON_BN_CLICKED(CPMGuiFanJianChaDlg::IDC_SWITCHBACK, &CPMGuiFanJianChaDlg::OnSwitchbackClick)
ON_CBN_SELCHANGE(CPMGuiFanJianChaDlg::IDC_GRADE, &CPMGuiFanJianChaDlg::OnGradeChange)
ON_CBN_SELCHANGE(CPMGuiFanJianChaDlg::IDC_SPEED, &CPMGuiFanJianChaDlg::OnSpeedChange)
ON_CBN_EDITCHANGE(CPMGuiFanJianChaDlg::IDC_SPEED, &CPMGuiFanJianChaDlg::OnSpeedChange)
END_MESSAGE_MAP()

CPMGuiFanJianChaDlg::CPMGuiFanJianChaDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {
    SetDialogName(L"LinetypeDesign:CPMGuiFanJianChaDlg");
}

// Grade and speed are bound as controls only, so their values are read from the boxes when needed.
// The source radio buttons are not exchanged at all: m_nSource follows from OnFromFile and
// OnFromDrawing.
void CPMGuiFanJianChaDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRADE, m_gradeBox);
    DDX_Control(dx, IDC_SPEED, m_speedBox);
    DDX_Control(dx, IDC_SLOPE, m_slopeBox);
    DDX_Control(dx, IDC_SWITCHSPEED, m_switchSpeedBox);
    DDX_Text(dx, IDC_PATH, m_strPath);
    DDX_Text(dx, IDC_ROADINFO, m_strRoadInfo);
    DDX_CBIndex(dx, IDC_SLOPE, m_nSlope);
    DDX_Check(dx, IDC_LINE, m_bLine);
    DDX_Check(dx, IDC_CIRCLE, m_bCircle);
    DDX_Check(dx, IDC_SPIRAL, m_bSpiral);
    DDX_Check(dx, IDC_CURVELEN, m_bCurveLen);
    DDX_Check(dx, IDC_SWITCHBACK, m_bSwitchback);
    DDX_Check(dx, IDC_COMBINE, m_bCombine);
    DDX_CBIndex(dx, IDC_SWITCHSPEED, m_nSwitchSpeed);
    DDX_Text(dx, IDC_STATUS, m_strStatus);
    DDX_Text(dx, IDC_RESULT, m_strResult);
}

// Fills the controls in dependency order: project folder and stake code, the paths made from them,
// grades, speeds, slopes, and then the source. A missing folder or stake code is reported but does
// not stop the dialog; an empty grade list does.
BOOL CPMGuiFanJianChaDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    if (!DL::GetCurPrjDir(m_strPrjDir)) {
        m_strPrjDir.Empty();
        MessageBox(L"提示：无法取得工程目录.", kCaption, MB_OK | MB_ICONERROR);
    }
    m_strPrjDir.TrimRight(L'\\');
    if (!DL::GetMainStake(m_strStakeCode)) {
        MessageBox(L"提示：无法取得主桩代号.", kCaption, MB_OK | MB_ICONINFORMATION);
        m_strStakeCode.Empty();
    }
    if (!m_strStakeCode.IsEmpty())
        CProjManager::GetFilePath(CProjManager::eTjd, m_strStakeCode, m_strPath, false);
    // An earlier report can be viewed before any new check. The folder is tested for being empty
    // because ReportPath would then give a path at the root of the current drive.
    const CString report = ReportPath(m_strPrjDir);
    m_strResult = !m_strPrjDir.IsEmpty() && KV::IsExist(report) ? report : CString();
    GetDlgItem(IDC_VIEW)->EnableWindow(!m_strResult.IsEmpty());

    {
        // The block ends the database object's life as soon as the grades are in m_grades;
        // everything later works from that list.
        CAdoForDL db;
        db.AllowShowCntErr(false);
        // Without the criteria database the list holds the built-in grades.
        RoadPub::GetRoadGradeList(m_grades, db);
    }
    // Without a single grade neither speeds nor a check are possible, so the dialog closes itself
    // as if cancelled.
    if (m_grades.GetSize() == 0) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    for (INT_PTR i = 0; i < m_grades.GetSize(); ++i)
        m_gradeBox.AddString(m_grades[i].name);
    // The item is looked up by name, as CurrentGrade does in the other direction, so nothing
    // depends on the order of the grade list.
    const int main = m_gradeBox.FindStringExact(-1, RoadPub::ConvertToGradeName(RoadPub::kMainRoad));
    if (main < 0) DebugPrintf(L"\nUnexpect not find item:%d", static_cast<int>(RoadPub::kMainRoad));
    m_gradeBox.SetCurSel(main < 0 ? 0 : main);
    FillSpeeds(RoadPub::kMainRoad);
    m_slopeBox.AddString(L"坡度≤2%");
    m_slopeBox.AddString(L"坡度＞2%");
    m_slopeBox.SetCurSel(0);
    // Must follow the filling of the slope list, because DDX_CBIndex can only select an item that
    // exists. OnFromFile comes afterwards and replaces the initial status text.
    UpdateData(FALSE);
    CheckRadioButton(IDC_FROMFILE, IDC_FROMDRAWING, IDC_FROMFILE);
    OnFromFile();
    // The value is used by SetItemsByGrade only, which first runs on a grade change, so reading it
    // last is early enough.
    DL::GetColdArea(m_nColdArea);
    return TRUE;
}

// Changes member and control together, so that a later UpdateData in either direction does not
// bring back an old text.
void CPMGuiFanJianChaDlg::SetStatus(const CString& text) {
    m_strStatus = text;
    SetDlgItemText(IDC_STATUS, text);
}

// Goes from the selected item's text back to the grade value. With no selection, or a name that is
// not recognised, the main road is used, so callers get a usable grade in every case.
int CPMGuiFanJianChaDlg::CurrentGrade() const {
    const int selected = m_gradeBox.GetCurSel();
    if (selected < 0) return RoadPub::kMainRoad;
    CString name;
    m_gradeBox.GetLBText(selected, name);
    RoadPub::RoadGrade grade = RoadPub::kMainRoad;
    if (!RoadPub::GetRoadGradeFromText(name, grade)) {
        DebugPrintf(L"\nUnexpect get road grade failed..");
        return RoadPub::kMainRoad;
    }
    return grade;
}

// Offers the speeds of one grade and preselects its default. A grade without speeds leaves the box
// as it was. For speeds 60, 50, 40 and default 50 the box shows 50; with default 0, `text` still
// holds the loop's last value and it shows 40.
void CPMGuiFanJianChaDlg::FillSpeeds(int grade) {
    const int item = RoadPub::FindRoadGradeIndex(m_grades, grade);
    const RoadPub::RdGradeData* found = item >= 0 ? &m_grades[item] : nullptr;
    if (!found || found->speeds.GetSize() == 0) {
        DebugPrintf(L"\nUnexpect not find speed,gradeType:%d", grade);
        return;
    }
    m_speedBox.ResetContent();
    CString text;
    for (INT_PTR i = 0; i < found->speeds.GetSize(); ++i) {
        text.Format(L"%d", static_cast<int>(found->speeds[i]));
        m_speedBox.AddString(text);
    }
    if (found->defaultSpeed > 0) text.Format(L"%d", static_cast<int>(found->defaultSpeed));
    // The text is set before the search, so a default that is not among the listed speeds still
    // appears, as if typed.
    m_speedBox.SetWindowText(text);
    const int at = m_speedBox.FindStringExact(-1, text);
    if (at >= 0) m_speedBox.SetCurSel(at);
}

// Unticking matters when an item is disabled: a disabled box that stayed ticked would still be
// read by DoDataExchange and its item checked.
void CPMGuiFanJianChaDlg::EnableItem(UINT id, bool enable, bool uncheck) {
    if (uncheck) CheckDlgButton(id, BST_UNCHECKED);
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

// Resets every item to enabled and ticked, with the two normal slopes, and then takes away what
// the grade does not have. Without the reset, restrictions of the previously chosen grade would
// remain. Ticks the user set by hand are lost on each grade change.
void CPMGuiFanJianChaDlg::SetItemsByGrade(int grade) {
    for (UINT id : {IDC_LINE, IDC_CIRCLE, IDC_SPIRAL, IDC_CURVELEN, IDC_SWITCHBACK, IDC_COMBINE}) {
        CheckDlgButton(id, BST_CHECKED);
        EnableItem(id, true, false);
    }
    m_slopeBox.EnableWindow(TRUE);
    m_switchSpeedBox.EnableWindow(TRUE);
    SetDlgItemText(IDC_SLOPELABEL, L"路拱坡度");
    m_slopeBox.ResetContent();
    m_slopeBox.AddString(L"坡度≤2%");
    m_slopeBox.AddString(L"坡度＞2%");
    m_slopeBox.SetCurSel(0);
    if (RoadPub::IsCityRoad(grade)) {
        for (UINT id : {IDC_SWITCHBACK, IDC_LINE, IDC_COMBINE})
            EnableItem(id, false, true);
        m_slopeBox.EnableWindow(FALSE);
        m_switchSpeedBox.EnableWindow(FALSE);
    } else if (RoadPub::IsCityRamp(grade)) {
        // For city ramps the slope list means something else: three superelevation values instead
        // of two crossfall ranges. OnOK hands on the bare index, so index 1 is 4% here but "＞2%"
        // for other grades; the order of the strings is part of the meaning.
        for (UINT id : {IDC_LINE, IDC_COMBINE, IDC_SWITCHBACK})
            EnableItem(id, false, true);
        m_switchSpeedBox.EnableWindow(FALSE);
        SetDlgItemText(IDC_SLOPELABEL, L"超高横坡");
        m_slopeBox.ResetContent();
        for (const wchar_t* slope : {L"坡度=2%", L"坡度=4%", L"坡度=6%"})
            m_slopeBox.AddString(slope);
        m_slopeBox.SetCurSel(0);
        // The slope can be chosen only while the cold area value is 0; otherwise the box stays on
        // its first entry, 2%.
        m_slopeBox.EnableWindow(m_nColdArea == 0);
    } else if (RoadPub::IsRoadRamp(grade)) {
        m_slopeBox.EnableWindow(FALSE);
        for (UINT id : {IDC_LINE, IDC_COMBINE, IDC_CURVELEN, IDC_SWITCHBACK})
            EnableItem(id, false, true);
        m_switchSpeedBox.EnableWindow(FALSE);
    } else if (RoadPub::IsHighRoad(grade) && grade != RoadPub::kThirdClassHighway &&
               grade != RoadPub::kFourthClassHighway) {
        EnableItem(IDC_SWITCHBACK, false, true);
        m_switchSpeedBox.EnableWindow(FALSE);
    }
}

// Brings the switchback speed box in line with the switchback tick and the design speed. When the
// tick is missing, the grade is no highway or no speed is allowed, it returns before ResetContent,
// and the box keeps its former entries.
void CPMGuiFanJianChaDlg::SetSwitchbackSpeeds() {
    if (IsDlgButtonChecked(IDC_SWITCHBACK) != BST_CHECKED) {
        m_switchSpeedBox.EnableWindow(FALSE);
        return;
    }
    m_switchSpeedBox.EnableWindow(TRUE);
    if (!RoadPub::IsHighRoad(CurrentGrade())) return;
    CString text;
    // During CBN_SELCHANGE the edit part still shows the old text, so a selected speed is taken
    // from the list. The window text counts only when nothing is selected, that is, after typing.
    const int selected = m_speedBox.GetCurSel();
    if (selected >= 0)
        m_speedBox.GetLBText(selected, text);
    else
        m_speedBox.GetWindowText(text);
    // A speed typed that is no whole number allows none.
    int speed = 0;
    ui::ReadTypedInteger(text.Trim(), speed);
    // The switchback design speeds the design speed allows, the one chosen
    // last selected.
    const std::vector<int> speeds = CPMGuiFanJianCha::SwitchbackSpeeds(speed);
    if (speeds.empty()) return;
    // ChosenSwitchbackSpeed gives back what OnOK stored through KeepSwitchbackSpeed, so the choice
    // survives a refill of the list.
    const int chosen = CPMGuiFanJianCha::ChosenSwitchbackSpeed(speed);
    m_switchSpeedBox.ResetContent();
    for (const int allowed : speeds) {
        text.Format(L"%d", allowed);
        const int at = m_switchSpeedBox.AddString(text);
        if (allowed == chosen) m_switchSpeedBox.SetCurSel(at);
    }
}

// The order matters: SetSwitchbackSpeeds reads the speed that FillSpeeds puts in the box and the
// switchback tick that SetItemsByGrade sets or clears.
void CPMGuiFanJianChaDlg::OnGradeChange() {
    const int grade = CurrentGrade();
    FillSpeeds(grade);
    SetItemsByGrade(grade);
    SetSwitchbackSpeeds();
}

void CPMGuiFanJianChaDlg::OnSwitchbackClick() {
    SetSwitchbackSpeeds();
}

void CPMGuiFanJianChaDlg::OnSpeedChange() {
    SetSwitchbackSpeeds();
}

// Drops the road information too, since it described an entity of the drawing and would otherwise
// get into the report on a file. The file itself is not read until the check.
void CPMGuiFanJianChaDlg::OnFromFile() {
    GetDlgItem(IDC_PATH)->EnableWindow(TRUE);
    GetDlgItem(IDC_BROWSE)->EnableWindow(TRUE);
    m_strRoadInfo.Empty();
    SetDlgItemText(IDC_ROADINFO, L"");
    m_nSource = 1;
    SetStatus(L"提示：使用从文件中提取到的线型信息进行检查。");
}

// The filter offers the same three extensions that ReadAlignmentFile accepts. The initial folder
// points into m_strPrjDir's own buffer, which must not change while the file dialog is open.
void CPMGuiFanJianChaDlg::OnBrowse() {
    CFileDialog dialog(TRUE, L"tjd", L"*.tjd", OFN_HIDEREADONLY,
                       L"Tarvel交点文件(*.tjd)|*.tjd|积木法数据文件(*.icd)|*.icd|EICAD交点文件(*.jd)|*.jd|",
                       this);
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strPath = dialog.GetPathName();
    SetDlgItemText(IDC_PATH, m_strPath);
}

// Extracts at once rather than at the check, so that the road found is visible first. Each click
// on the button asks for a new pick, also when an extraction has already succeeded.
void CPMGuiFanJianChaDlg::OnFromDrawing() {
    GetDlgItem(IDC_PATH)->EnableWindow(FALSE);
    GetDlgItem(IDC_BROWSE)->EnableWindow(FALSE);
    m_bExtracted = ExtractFromDrawing();
    SetStatus(m_bExtracted ? L"提示：使用从图形中提取到的线型信息进行检查。"
                           : L"提示：无法从当前打开的图形中提取线型信息，请重试。");
    m_nSource = 0;
}

// Lets the user pick a centre line, or press Enter for the main road, and collects its curves in
// m_curves. Road name, speed and grade are then looked up in the entity's extended data.
// BeginEditorCommand gives the editor the input while the dialog waits, so each way out after it
// has to call CompleteEditorCommand exactly once.
bool CPMGuiFanJianChaDlg::ExtractFromDrawing() {
    m_curves.RemoveAll();
    BeginEditorCommand();
    // Restricts the pick to lines, arcs and polylines (group code 0, where the star also covers
    // LWPOLYLINE) on layer "Axis" (group code 8).
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", 0));
    AcDbObjectId entity;
    bool ok = true;
    for (bool asking = true; asking;) {
        CString keywords = L"E";
        AcGePoint3d point;
        const int rc = DL::mentsel(L"\n 回车主道路 / 点取道路中心线:", keywords, filter.get(), entity, point);
        // A picked entity whose curves cannot be read ends the extraction without another prompt;
        // m_curves is emptied so that no partial alignment is left.
        if (rc == 2) {
            if (!HhQx::GetQxDataArr_NoDefineZh(entity, m_curves, true)) {
                m_curves.RemoveAll();
                CompleteEditorCommand();
                return false;
            }
            asking = false;
        } else if (rc == 4) {
            entity = AcDbObjectId::kNull;
            asking = false;
        } else if (rc == 3) {
            // Result 3 alone does not tell Enter from a pick that hit nothing. ERRNO 52 is the
            // empty answer; with any other value the loop prompts again.
            resbuf errno_{};
            if (acedGetVar(L"ERRNO", &errno_) != RTNORM || errno_.restype != RTSHORT ||
                errno_.resval.rint != 52)
                continue;
            // Enter: the main road.
            if (m_strStakeCode.IsEmpty()) {
                acutPrintf(L"\n提示：当前工程中没有定义主桩代号。");
                CompleteEditorCommand();
                return false;
            }
            CRoadStake road;
            road.Set(m_strStakeCode, false);
            if (road.m_arrAxisId.length() == 0) {
                acutPrintf(L"\n提示：没有搜索到主桩代号对应的道路。");
                CompleteEditorCommand();
                return false;
            }
            // The main road may consist of several axis entities, and all of them are passed on.
            // Its curves are read under the stake application name, for code "K" that is "DOZI_K".
            if (!HhQx::GetQxDataArr_DefineZh(road.m_arrAxisId, m_curves, L"DOZI_" + m_strStakeCode)) {
                acutPrintf(L"\n提示：提取线型信息失败，请重试。");
                m_curves.RemoveAll();
                CompleteEditorCommand();
                return false;
            }
            // The first axis entity stands for the whole road when the road data is read below.
            entity = road.m_arrAxisId[0];
            asking = false;
        }
    }
    CompleteEditorCommand();
    if (entity.isNull()) return ok;

    CString name;
    // Group 1000 is a string in extended data, 1040 a real and 1070 a 16-bit integer. An entity
    // without a road name is still accepted; only the name is then missing from dialog and report.
    if (KV::EntGetData(entity, 1000, name, L"VORLZYXX") && !name.IsEmpty()) {
        CString app = L"DOZI_*", code;
        // "DOZI_" has five characters, so "DOZI_K" gives the code "K", while a bare "DOZI_" gives
        // none and the road name is shown alone.
        if (KV::GetEntAppName(entity, app) && app.GetLength() > 5) code = app.Mid(5);
        m_strRoadInfo = code.IsEmpty() ? L"道路名称：" + name : L"桩号代号：" + code + L"\n道路名称：" + name;
        SetDlgItemText(IDC_ROADINFO, m_strRoadInfo);
    } else {
        acutPrintf(L"\n提示：没有从图形中提取到道路名称。");
    }
    double speed = 0;
    if (KV::EntGetData(entity, 1040, speed, L"VORLZYXX")) {
        CString text;
        text.Format(L"%d", static_cast<int>(speed));
        const int at = m_speedBox.FindStringExact(-1, text);
        if (at >= 0)
            m_speedBox.SetCurSel(at);
        else
            m_speedBox.SetWindowText(text);
    }
    int grade = 0;
    if (KV::EntGetData(entity, 1070, grade, L"VORLZYXX")) {
        const int at = m_gradeBox.FindStringExact(
            -1, RoadPub::ConvertToGradeName(static_cast<RoadPub::RoadGrade>(grade)));
        if (at < 0) DebugPrintf(L"\nUnexpect item -1");
        m_gradeBox.SetCurSel(at < 0 ? 0 : at);
        // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to refresh the items
        // that depend on the grade.
        OnGradeChange();
    }
    return ok;
}

// Chooses the reader by what follows the last dot. A path without any dot returns with `curves`
// untouched; in every other case the array is emptied first, so a failure does not leave the
// previous alignment. With a dot only in a folder name, as in "a.b\road", the extension becomes
// "B\ROAD", which matches no reader.
bool CPMGuiFanJianChaDlg::ReadAlignmentFile(const CString& given,
                                            CArray<HhQx::CQxData, const HhQx::CQxData&>& curves) {
    CString path = given;
    path.Trim();
    const int dot = path.ReverseFind(L'.');
    if (dot < 0) return false;
    CString ext = path.Mid(dot + 1);
    ext.MakeUpper();
    curves.RemoveAll();
    bool ok = false;
    if (ext == L"TJD") {
        CString code;
        ok = HhQx::ReadJdFile(path, curves, true, code);
    } else if (ext == L"JD") {
        ok = HhQx::ReadDICadJdFile(path, curves);
    } else if (ext == L"ICD") {
        ok = HhQx::ReadICDFile(path, curves);
    }
    if (!ok) return false;
    // Lays out the elements one after another: CalcEndPt sets the element's end point and returns
    // the direction there, and both start the next element. Each curve begins anew from its own
    // start point and direction, so nothing carries over from the curve before.
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        HhQx::CQxData& curve = curves[i];
        AcGePoint3d start = curve.m_spt;
        double direction = curve.dAng0;
        for (INT_PTR j = 0; j < curve.m_qxdyArr.GetSize(); ++j) {
            direction = curve.m_qxdyArr[j].CalcEndPt(start, direction, curve.k);
            start = curve.m_qxdyArr[j].ept;
        }
    }
    return true;
}

// Makes m_curves ready for the check. A file is read again each time, so a changed path or file
// content takes effect; m_strPath must already be up to date, which OnOK ensures with UpdateData.
// A drawing's curves are reused, and the user is asked to pick again only if the last extraction
// failed.
bool CPMGuiFanJianChaDlg::GetAlignment() {
    if (m_nSource == 1) {
        if (!ReadAlignmentFile(m_strPath, m_curves)) {
            SetStatus(L"提示：读取指定的交点文件" + m_strPath + L"失败，请重新选择文件。");
            return false;
        }
        SetStatus(L"提示：使用从文件中提取的线型信息进行检查。");
        return true;
    }
    if (!m_bExtracted) m_bExtracted = ExtractFromDrawing();
    SetStatus(m_bExtracted ? L"提示：使用从图形中提取到的线型信息进行检查。"
                           : L"提示：无法从当前打开的图形中提取线型信息，请重试。");
    return m_bExtracted;
}

// Depends only on its arguments and the clock, not on the dialog. `lines` is emptied first, so it
// must not be the same array as `findings`.
void CPMGuiFanJianChaDlg::BuildReport(const CString& roadInfo, const CString& gradeName, int speed,
                                      const CStringArray& findings, CStringArray& lines) {
    lines.RemoveAll();
    lines.Add(L"1、道路参数：");
    if (!roadInfo.IsEmpty()) lines.Add(roadInfo);
    lines.Add(L"道路等级：" + gradeName);
    CString text;
    text.Format(L"设计车速： %d  km/h", speed);
    lines.Add(text);
    // The leading line feed is a mark for WriteReport, which turns it into an empty line before
    // this heading.
    lines.Add(L"\n2、平面线型参数检查结果：");
    lines.Append(findings);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    text.Format(L"检查时间：%d年%d月%d日，%d：%d：%d ", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
    lines.InsertAt(0, text);
}

// Yes replaces the existing file, No asks for another path, where the file dialog itself confirms
// overwriting, and Cancel drops the report. m_strResult changes only after a successful write, so
// after a failure the view button still opens the earlier report.
bool CPMGuiFanJianChaDlg::WriteReport(const CStringArray& report) {
    CString path = ReportPath(m_strPrjDir);
    if (KV::IsExist(path)) {
        const int answer = MessageBox(L"检查完毕，但是在保存结果文件时遇到以下问题：\n\n文件：" + path +
                                          L" 已存在。\n\n是否替换此文件？",
                                      L"Tarvel市政道路", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return false;
        if (answer == IDNO) {
            CFileDialog dialog(FALSE, L"txt", kReportName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                               L"文本文件(*.txt)|*.txt|所有文件(*.*)|*.*|", this);
            dialog.m_ofn.lpstrInitialDir = m_strPrjDir.GetString();
            if (dialog.DoModal() != IDOK) return false;
            path = dialog.GetPathName();
        }
    }
    // A line that begins with a line feed is written after an empty line.
    CStringArray lines;
    // Only a line feed at the very start is split off: "\n2、" becomes an empty line and "2、". One
    // further inside, such as between stake code and road name, stays within its entry.
    for (INT_PTR i = 0; i < report.GetSize(); ++i) {
        if (report[i].Left(1) == L"\n") {
            lines.Add(L"");
            lines.Add(report[i].Mid(1));
        } else {
            lines.Add(report[i]);
        }
    }
    // Repeats the write until it succeeds or the user gives up, which leaves time to close the
    // file in another program without repeating the check.
    while (!DL::WriteStringArrayToTextFile(path, lines, false)) {
        const CString text = L"提示：写入文件：" + path +
                             L"时发生错误。\n\n解决方法：\n1、请检查该文件是否处于打开状态。2、请检查磁盘上是"
                             L"否有足够的空间或者您有足够的权限。";
        if (MessageBox(text, L"", MB_RETRYCANCEL) != IDRETRY) {
            SetStatus(L"提示：写入文件：" + path + L"失败请检查。");
            return false;
        }
    }
    m_strResult = path;
    SetDlgItemText(IDC_RESULT, m_strResult);
    if (CWnd* view = GetDlgItem(IDC_VIEW)) view->EnableWindow(TRUE);
    return true;
}

// Runs the check behind the "检查" button. The base class's OnOK is not called, so the dialog stays
// open for further checks. Each failing step returns early, most of them with a status text.
void CPMGuiFanJianChaDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    SetStatus(L"");
    CString speedText;
    // The speed is taken as text because it may have been typed; TypedInteger has to accept it
    // before any alignment is read.
    m_speedBox.GetWindowText(speedText);
    if (!ui::TypedInteger(&m_speedBox, speedText.Trim(), m_nSpeed)) return;
    if (!GetAlignment()) return;
    if (!(m_bLine || m_bCircle || m_bSpiral || m_bCurveLen || m_bSwitchback || m_bCombine)) {
        SetStatus(L"提示：请选择要检查的项目。");
        return;
    }
    if (m_curves.GetSize() == 0) {
        SetStatus(L"提示：没有任何线型信息，无法进行检查.");
        return;
    }
    CPMGuiFanJianCha checker;
    CString switchText;
    m_switchSpeedBox.GetWindowText(switchText);
    int switchbackSpeed = 0;
    // An empty switchback speed box is allowed and counts as 0; any other text must be a whole
    // number, or the check does not start.
    if (!switchText.Trim().IsEmpty() && !ui::TypedInteger(&m_switchSpeedBox, switchText, switchbackSpeed)) return;
    // The real-time checks of the curve editors judge switchbacks by the
    // same choice.
    if (m_bSwitchback) CPMGuiFanJianCha::KeepSwitchbackSpeed(m_nSpeed, switchbackSpeed);
    checker.SetRoadInfo(static_cast<RoadPub::RoadGrade>(CurrentGrade()), m_nSpeed, m_slopeBox.GetCurSel(),
                        switchbackSpeed);
    CPMGuiFanJianCha::QxDataArray curves;
    for (INT_PTR i = 0; i < m_curves.GetSize(); ++i)
        curves.Add(const_cast<HhQx::CQxData&>(m_curves[i]));
    checker.SetCheckData(curves);
    // The arguments are in the checker's order, with curve length before circle and spiral, unlike
    // the boxes in the dialog. As all six are bool, an exchange would compile without notice.
    checker.SetCheckItem(m_bLine != 0, m_bCurveLen != 0, m_bCircle != 0, m_bSpiral != 0, m_bSwitchback != 0,
                         m_bCombine != 0);
    CString message;
    // The standards' data has to be there before Check runs; if it cannot be obtained, the
    // checker's own message goes to the status line.
    if (!checker.GetAllGuiFanData(message)) {
        SetStatus(message);
        return;
    }
    // Disabled for the length of the run, so the button cannot start a second check inside this
    // one.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    checker.Check();
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    CStringArray findings, lines;
    checker.GetResultStrArr(findings);
    CString gradeName;
    m_gradeBox.GetWindowText(gradeName);
    BuildReport(m_strRoadInfo, gradeName, m_nSpeed, findings, lines);
    // The result needs no test here: WriteReport itself tells the user about a failed write and
    // updates the result box on success.
    WriteReport(lines);
}

void CPMGuiFanJianChaDlg::OnView() {
    if (m_strResult.IsEmpty()) return;
    // The report is handed to its opener as one file argument.
    ::ShellExecute(GetSafeHwnd(), L"open", m_strResult, nullptr, nullptr, SW_SHOWNORMAL);
}
