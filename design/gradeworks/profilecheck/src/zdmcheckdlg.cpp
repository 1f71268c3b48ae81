/*
 * Lets the user check a road's vertical design against the design rules and save the findings as a
 * text report. Opening the dialog loads the project folder, main stake, grade list and the road's
 * own grade and speed; the chosen grade then decides which speeds are offered and whether the
 * length item and ramp box can be used. A check moves from the controls into members, from the
 * design file into m_sjgFile, through a checker local to OnOK, and out as report lines.
 * m_brokenChain gets its stake code at opening and again on browsing, and both the file reading
 * and the checker use it.
 */
#include "gradeworks/profilecheck/zdmcheckdlg.h"

#include "gradeworks/profilecheck/indicators.h"
#include "gradeworks/profilecheck/zdmcheck.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/stakemodel.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include "commonkit/fileutil.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/msgbox.h"
#include "win/process.h"
#include "win/time.h"

#include <cwchar>

namespace {

using ZdmCheckDlg = CZDMGuiFanJianChaDlg;

constexpr DWORD kZdmDlgChild = platform::dialogstyle::kChild;
constexpr DWORD kZdmDlgGroup = kZdmDlgChild | BS_GROUPBOX;
constexpr DWORD kZdmDlgCheck = platform::dialogstyle::kCheck;
constexpr DWORD kZdmDlgButton = platform::dialogstyle::kButton;
constexpr DWORD kZdmDlgList = platform::dialogstyle::kDropList;

// Registered during static initialisation, so the template exists before a dialog is built from
// IDD. Controls with id 0xffff are labels and frames the code never addresses. The speed box is
// CBS_DROPDOWN, so a speed outside its list can be typed, while the grade box takes its style from
// kDropList. The view button starts disabled until a report path is known.
const platform::ResourceRegistration kZdmCheckDlgResources({
    .dialogs = {{.id = ZdmCheckDlg::IDD,
                 .caption = L"纵断规范检查",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 245, 220},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Button", L"纵断面数据", kZdmDlgGroup, {7, 7, 231, 40}},
                              {0xffff, L"Static", L"纵断设计标高文件", kZdmDlgChild, {14, 19, 80, 10}},
                              {ZdmCheckDlg::IDC_FILE, L"Edit", L"", platform::dialogstyle::kEdit, {14, 29, 170, 13}},
                              {ZdmCheckDlg::IDC_BROWSE, L"Button", L"浏览…", kZdmDlgButton, {188, 29, 44, 13}},
                              {0xffff, L"Button", L"技术参数", kZdmDlgGroup, {7, 51, 231, 56}},
                              {0xffff, L"Static", L"公路等级", kZdmDlgChild, {14, 64, 40, 10}},
                              {ZdmCheckDlg::IDC_GRADE, L"ComboBox", L"", kZdmDlgList, {56, 62, 80, 100}},
                              {0xffff, L"Static", L"设计车速", kZdmDlgChild, {142, 64, 36, 10}},
                              {ZdmCheckDlg::IDC_SPEED, L"ComboBox", L"",
                               kZdmDlgChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, {180, 62, 34, 100}},
                              {0xffff, L"Static", L"km/h", kZdmDlgChild, {216, 64, 18, 10}},
                              {0xffff, L"Static", L"出入类型", kZdmDlgChild, {14, 84, 40, 10}},
                              {ZdmCheckDlg::IDC_RAMP, L"ComboBox", L"", kZdmDlgList, {56, 82, 80, 60}},
                              {0xffff, L"Button", L"检查项目", kZdmDlgGroup, {7, 111, 231, 40}},
                              {ZdmCheckDlg::IDC_GRADE_ITEM, L"Button", L"纵坡坡度", kZdmDlgCheck, {14, 122, 60, 10}},
                              {ZdmCheckDlg::IDC_LENGTH_ITEM, L"Button", L"纵坡坡长", kZdmDlgCheck, {80, 122, 60, 10}},
                              {ZdmCheckDlg::IDC_CURVE_ITEM, L"Button", L"竖曲线半径、长度", kZdmDlgCheck,
                               {146, 122, 88, 10}},
                              {ZdmCheckDlg::IDC_INDICATORS, L"Button", L"统计纵断技术指标", kZdmDlgCheck,
                               {14, 136, 100, 10}},
                              {0xffff, L"Button", L"检查结果", kZdmDlgGroup, {7, 155, 231, 36}},
                              {0xffff, L"Static", L"结果文件", kZdmDlgChild, {14, 170, 36, 10}},
                              {ZdmCheckDlg::IDC_RESULT, L"Edit", L"", platform::dialogstyle::kEdit | ES_READONLY,
                               {52, 168, 132, 13}},
                              {ZdmCheckDlg::IDC_VIEW, L"Button", L"查看…", kZdmDlgButton | WS_DISABLED,
                               {188, 168, 44, 13}},
                              {IDOK, L"Button", L"检查", kZdmDlgButton | BS_DEFPUSHBUTTON, {62, 199, 50, 14}},
                              {IDCANCEL, L"Button", L"退出", kZdmDlgButton, {132, 199, 50, 14}}}}},
});

constexpr const wchar_t* kZdmDlgCaption = L"Tarvel提示";
constexpr const wchar_t* kZdmDlgTitle = L"纵断规范检查";
constexpr const wchar_t* kZdmDlgBusyTitle = L"正在检查，请稍候……";
// Stands in until a speed is read from the drawing's centre line.
constexpr const wchar_t* kZdmDlgRoadSpeed = L"60";
// The preferred speed after a change of grade: none, so the grade's default.
constexpr const wchar_t* kZdmDlgNoSpeed = L"0";

// The cast drops any fraction, so 60.0 becomes "60". List entries and the preferred speed both
// come through this form, which lets FillSpeeds compare them as text.
CString ZdmSpeedText(double speed) {
    CString text;
    text.Format(L"%d", static_cast<int>(speed));
    return text;
}

// Every line break of a report line starts a line of the file.
void ZdmReportFileLines(const CStringArray& report, CStringArray& lines) {
    for (INT_PTR i = 0; i < report.GetSize(); ++i) {
        const CString& line = report[i];
        int start = 0;
        // Each turn cuts the text from start up to the next line feed, then steps past it. "\n2"
        // gives an empty line and "2"; "a\r\nb" gives "a" and "b", the carriage return being
        // trimmed from the first piece.
        for (int at = line.Find(L'\n'); at >= 0; at = line.Find(L'\n', start)) {
            CString piece = line.Mid(start, at - start);
            piece.TrimRight(L'\r');
            lines.Add(piece);
            start = at + 1;
        }
        // Adds what follows the last line feed, or the whole line if it had none. An empty report
        // line therefore still yields one empty file line.
        lines.Add(line.Mid(start));
    }
}

} // namespace

// The check button has no entry because CDialog routes IDOK to the virtual OnOK. A change of speed
// needs no handler either: the box is read when the check starts.
BEGIN_MESSAGE_MAP(CZDMGuiFanJianChaDlg, CAcUiDialog)
ON_BN_CLICKED(CZDMGuiFanJianChaDlg::IDC_BROWSE, &CZDMGuiFanJianChaDlg::OnBrowse)
ON_BN_CLICKED(CZDMGuiFanJianChaDlg::IDC_VIEW, &CZDMGuiFanJianChaDlg::OnView)
ON_CBN_SELCHANGE(CZDMGuiFanJianChaDlg::IDC_GRADE, &CZDMGuiFanJianChaDlg::OnGradeChange)
END_MESSAGE_MAP()

CZDMGuiFanJianChaDlg::CZDMGuiFanJianChaDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

// The three combo boxes are bound as controls, not values, so their selections are read from the
// boxes directly. Ticks and paths are bound as values and are only as fresh as the last
// UpdateData, unless a handler sets member and control together.
void CZDMGuiFanJianChaDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SPEED, m_speedBox);
    DDX_Control(dx, IDC_GRADE, m_gradeBox);
    DDX_Control(dx, IDC_RAMP, m_rampBox);
    DDX_Check(dx, IDC_GRADE_ITEM, m_bGradeItem);
    DDX_Check(dx, IDC_LENGTH_ITEM, m_bLengthItem);
    DDX_Check(dx, IDC_CURVE_ITEM, m_bCurveItem);
    DDX_Check(dx, IDC_INDICATORS, m_bIndicatorsItem);
    DDX_Text(dx, IDC_FILE, m_strSjgPath);
    DDX_Text(dx, IDC_RESULT, m_strResultPath);
}

BOOL CZDMGuiFanJianChaDlg::OnInitDialog() {
    // The base call runs the first data exchange, which attaches the combo box members; they can't
    // be filled before it.
    CAcUiDialog::OnInitDialog();
    if (!DL::GetCurPrjDir(m_strPrjDir)) {
        m_strPrjDir.Empty();
        MessageBox(L"无法取得工程目录。", kZdmDlgCaption, MB_OK | MB_ICONINFORMATION);
    }
    // A missing folder or stake is reported but doesn't close the dialog: the member is left empty
    // and the user can still browse for a design file.
    if (!DL::GetMainStake(m_strStakeCode)) {
        MessageBox(L"无法取得主桩代号。", kZdmDlgCaption, MB_OK | MB_ICONINFORMATION);
        m_strStakeCode.Empty();
    }
    m_brokenChain.SetStakeCode(m_strStakeCode);
    if (!CProjManager::GetFilePath(CProjManager::eBgs, m_strStakeCode, m_strSjgPath, false)) m_strSjgPath.Empty();
    const CString report = m_strPrjDir + L"\\" + kReportName;
    // A report left by an earlier check is offered at once, so it can be viewed without checking
    // again. The folder test comes first because an empty folder would leave only a backslash and
    // the report name.
    m_strResultPath = !m_strPrjDir.IsEmpty() && KV::IsExist(report) ? report : CString();

    // Needs the stake code set above, and supplies the grade and speed that the selections below
    // start from.
    ReadRoadFromDrawing();
    {
        // The braces end the database object's life as soon as the grades are loaded.
        CAdoForDL db;
        db.AllowShowCntErr(false);
        // Without the criteria the list holds the built-in grades.
        RoadPub::GetRoadGradeList(m_grades, db);
    }
    for (INT_PTR i = 0; i < m_grades.GetSize(); ++i)
        m_gradeBox.AddString(m_grades[i].name);
    // The road's grade, else the first entry (the box keeps the list's order).
    const int selected = RoadPub::FindRoadGradeIndex(m_grades, m_nRoadGrade);
    if (m_gradeBox.GetCount() > 0) m_gradeBox.SetCurSel(selected < 0 ? 0 : selected);
    m_rampBox.AddString(L"出口");
    m_rampBox.AddString(L"入口");
    // Reads the grade box's selection, so it has to come after SetCurSel.
    FillSpeeds(m_strRoadSpeed);

    DL::GetColdArea(m_nColdArea);
    DL::GetGYArea(m_nPlateau, m_dAltitude);
    UpdateData(FALSE);
    SetItemsByGrade();
    GetDlgItem(IDC_VIEW)->EnableWindow(!m_strResultPath.IsEmpty());
    return TRUE;
}

// Defaults go in first and the lookup works on locals, so when no centre line can be read the main
// road grade and a speed of 60 remain.
void CZDMGuiFanJianChaDlg::ReadRoadFromDrawing() {
    m_nRoadGrade = RoadPub::kMainRoad;
    m_strRoadSpeed = kZdmDlgRoadSpeed;
    int grade = -1;
    double speed = -1;
    if (!ReadCentreLineRoad(m_strStakeCode, grade, speed)) return;
    m_nRoadGrade = grade;
    m_strRoadSpeed = ZdmSpeedText(speed);
}

// Goes by the entry's text instead of its index, since a position in the loaded list need not
// equal the enum value. With nothing selected the answer is the main road grade.
RoadPub::RoadGrade CZDMGuiFanJianChaDlg::SelectedGrade() const {
    RoadPub::RoadGrade grade = RoadPub::kMainRoad;
    const int selected = m_gradeBox.GetCurSel();
    if (selected < 0) return grade;
    CString name;
    m_gradeBox.GetLBText(selected, name);
    RoadPub::GetRoadGradeFromText(name, grade);
    return grade;
}

// Offers the selected grade's speeds and shows the preferred one if the list has it, else the
// grade's default. The preferred "0" passed on a grade change is meant to miss. With no selection,
// an unknown grade or no speeds, the box keeps its former content.
void CZDMGuiFanJianChaDlg::FillSpeeds(const CString& preferred) {
    const int selected = m_gradeBox.GetCurSel();
    if (selected < 0) return;
    CString name;
    m_gradeBox.GetLBText(selected, name);
    RoadPub::RdGradeData item;
    if (!RoadPub::FindRoadGradeItem(m_grades, name, item) || item.speeds.GetSize() == 0) return;
    m_speedBox.ResetContent();
    for (INT_PTR i = 0; i < item.speeds.GetSize(); ++i) m_speedBox.AddString(ZdmSpeedText(item.speeds[i]));
    const CString text = m_speedBox.FindStringExact(-1, preferred) >= 0 ? preferred : ZdmSpeedText(item.defaultSpeed);
    const int at = m_speedBox.FindStringExact(-1, text);
    if (at >= 0) m_speedBox.SetCurSel(at);
    // Sets the text even when no entry matched, so a default speed missing from the list still
    // shows and is what OnOK reads.
    m_speedBox.SetWindowText(text);
}

// Three cases: a road ramp loses the length item and gains the ramp box, a city ramp loses the
// length item only, and other grades have the length item on and the ramp box off. Each grade
// change sets the length tick afresh, replacing the user's choice.
void CZDMGuiFanJianChaDlg::SetItemsByGrade() {
    const RoadPub::RoadGrade grade = SelectedGrade();
    bool length = true, ramp = false;
    if (RoadPub::IsRoadRamp(grade)) {
        length = false;
        ramp = true;
    } else if (RoadPub::IsCityRamp(grade)) {
        length = false;
    }
    // Member and control are set together instead of through UpdateData(FALSE), which would write
    // older member values over ticks the user has changed since the last exchange.
    m_bLengthItem = length ? TRUE : FALSE;
    CheckDlgButton(IDC_LENGTH_ITEM, length ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_LENGTH_ITEM)->EnableWindow(length ? TRUE : FALSE);
    m_rampBox.EnableWindow(ramp ? TRUE : FALSE);
    // Runs for a disabled box too, so OnOK gets an index of 0 or 1 and not -1. An existing choice
    // survives a grade change.
    if (m_rampBox.GetCurSel() < 0) m_rampBox.SetCurSel(0);
}

void CZDMGuiFanJianChaDlg::OnGradeChange() {
    FillSpeeds(kZdmDlgNoSpeed);
    SetItemsByGrade();
}

void CZDMGuiFanJianChaDlg::OnBrowse() {
    CFileDialog dialog(TRUE, L"bgs", L"*.bgs", OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"设计标高文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|", this);
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir.IsEmpty() ? nullptr : m_strPrjDir.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strSjgPath = dialog.GetPathName();
    // Updates just this control, leaving the user's unsaved ticks alone.
    SetDlgItemText(IDC_FILE, m_strSjgPath);
    CString code;
    // The chain follows the picked file, which may belong to another stake than the main one. A
    // file without a known stake gets an empty code.
    if (!CProjManager::GetStakeCode(m_strSjgPath, code)) code.Empty();
    m_brokenChain.SetStakeCode(code);
}

void CZDMGuiFanJianChaDlg::OnView() {
    if (m_strResultPath.IsEmpty()) return;
    // The report goes to its opener as one file argument.
    ::ShellExecute(GetSafeHwnd(), L"open", m_strResultPath, nullptr, nullptr, SW_SHOWNORMAL);
}

// Stops at the first failed test with its own message; true means m_sjgFile holds at least two
// grade points.
bool CZDMGuiFanJianChaDlg::ReadDesignFile() {
    const CString& path = m_strSjgPath;
    if (path.IsEmpty()) {
        MessageBox(L"没有指定设计标高文件，检查无法继续。\n\n请指定设计标高文件。", kZdmDlgCaption,
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!KV::IsExist(path)) {
        MessageBox(L"指定的设计标高文件：" + path + L" 不存在，检查无法继续。\n\n请检查文件名称以及路径是否正确。",
                   kZdmDlgCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    // Starts from a fresh object, so nothing read for an earlier check stays behind.
    m_sjgFile = ZDM::CZdmSjgFile();
    if (!m_sjgFile.Read(path, &m_brokenChain)) {
        MessageBox(L"读取设计标高文件：" + path + L"失败，检查无法继续。\n\n有可能该文件已损坏，请重新指定设计标高文件。",
                   kZdmDlgCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    // A slope runs between two grade points, so fewer than two leave nothing to check.
    if (m_sjgFile.gradePoints.GetSize() < 2) {
        MessageBox(L"指定的设计标高文件：" + path + L" 当中，记录的变坡点个数少于2个，检查无法继续。\n\n请重新指定设计标高文件。",
                   kZdmDlgCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Yes keeps the project's report path and replaces the file, No opens a save dialog, and Cancel
// gives up the report. The path counts only when the result is true, as it is filled in before the
// questions are asked.
bool CZDMGuiFanJianChaDlg::ChooseReportPath(CString& path) {
    path = m_strPrjDir + L"\\" + kReportName;
    // Without a project folder there is no place of its own: the user names one.
    bool choose = m_strPrjDir.IsEmpty();
    if (!choose && KV::IsExist(path)) {
        const int answer =
            MessageBox(L"检查完毕，但是在保存结果文件时遇到以下问题：\n\n文件：" + path + L" 已存在。\n\n是否替换此文件？",
                       L"Tarvel市政道路", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return false;
        choose = answer == IDNO;
    }
    if (!choose) return true;
    CFileDialog dialog(FALSE, L"txt", kReportName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       L"文本文件(*.txt)|*.txt|所有文件(*.*)|*.*|", this);
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir.IsEmpty() ? nullptr : m_strPrjDir.GetString();
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

bool CZDMGuiFanJianChaDlg::WriteReportLines(const CString& path, const CStringArray& report) {
    CStringArray lines;
    ZdmReportFileLines(report, lines);
    // Repeats the same write for as long as the user picks Retry, giving time to close a file held
    // open elsewhere. Any other answer returns false and the report isn't saved.
    while (!DL::WriteStringArrayToTextFile(path, lines, false)) {
        const CString text = L"提示：写入文件：" + path +
                             L"时发生错误。\n\n解决方法：\n1、请检查该文件是否处于打开状态。2、请检查磁盘上是否有足够的"
                             L"空间或者您有足够的权限。";
        if (MessageBox(text, L"", MB_RETRYCANCEL) != IDRETRY) return false;
    }
    return true;
}

// Doesn't call the base OnOK, which would close the dialog, so the user can change settings and
// check again.
void CZDMGuiFanJianChaDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CString speedText;
    m_speedBox.GetWindowText(speedText);
    int speed = 0;
    // The text is parsed instead of using the selected entry, because the speed may have been
    // typed.
    if (!ui::TypedInteger(&m_speedBox, speedText, speed)) return;
    // The indicators tick doesn't count here: it only adds a section to the report and gives the
    // checker nothing to test.
    if (!m_bGradeItem && !m_bLengthItem && !m_bCurveItem) {
        MessageBox(L"请选择要检查的项目。", kZdmDlgCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!ReadDesignFile()) return;
    const int grade = SelectedGrade();
    m_nRampKind = m_rampBox.GetCurSel();

    CZDMGuiFanJianCha checker;
    checker.SetRoadInfo(grade, speed, m_nPlateau != 0, m_nColdArea != 0, m_dAltitude, m_nRampKind);
    // The checker gets pointers to the dialog's members, so both must stay unchanged until the
    // results have been fetched below.
    checker.SetCheckData(&m_sjgFile);
    checker.m_pBrokenChain = &m_brokenChain;
    checker.SetCheckItem(m_bGradeItem != FALSE, m_bLengthItem != FALSE, m_bCurveItem != FALSE);
    // Check() runs inside this handler. The button and title are restored straight after it,
    // before any message box or early return.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    SetWindowText(kZdmDlgBusyTitle);
    const bool checked = checker.Check();
    SetWindowText(kZdmDlgTitle);
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    CStringArray errors;
    checker.GetErrorStrArr(errors);
    // Errors are shown whether or not the check succeeded; only a false result from Check() stops
    // the report.
    for (INT_PTR i = 0; i < errors.GetSize(); ++i) AfxMessageBox(errors[i], MB_OK | MB_ICONERROR);
    if (!checked) return;

    CStringArray report;
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    CString line;
    line.Format(L"检查时间：%d年%d月%d日，%d：%d：%d ", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                now.wSecond);
    report.Add(line);
    if (m_bIndicatorsItem) {
        CString indicators;
        FormatProfileIndicators(m_sjgFile, indicators, true, &m_brokenChain);
        report.Add(indicators);
        report.Add(L"");
    }
    report.Add(L"1、道路参数：");
    CString gradeName;
    m_gradeBox.GetWindowText(gradeName);
    report.Add(L"道路等级：" + gradeName);
    line.Format(L"设计车速：%d  km/h", speed);
    report.Add(line);
    // The leading line feed becomes an empty line before this heading once WriteReportLines splits
    // the text.
    report.Add(L"\n2、纵断面参数规范检查结果：");
    checker.GetResultStrArr(report);

    CString path;
    // The path is asked for only after the check. If choosing or writing fails, the result path
    // and view button still refer to the earlier report, if there was one.
    if (!ChooseReportPath(path) || !WriteReportLines(path, report)) return;
    m_strResultPath = path;
    SetDlgItemText(IDC_RESULT, m_strResultPath);
    GetDlgItem(IDC_VIEW)->EnableWindow(TRUE);
}
