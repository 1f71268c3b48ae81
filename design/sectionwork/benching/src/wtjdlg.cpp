// The benching dialog "挖台阶处理": its template, the values kept between
// uses, the road's section data read from its files, and the run of
// benchings with the benching and earthwork files written after it.
#include "sectionwork/benching/wtjdlg.h"
#include "sectionwork/calc/grounddata.h"

#include "sectionwork/calc/sectionutil.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "commonkit/textviewer.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cwchar>

namespace {

using WtjDlg = CWTJDlg;

constexpr const wchar_t* kWtjDlgCaption = L"Tarvel提示";

// Builds the dialog in code. The order of the add calls is the order of the controls, and with it
// the tab order and the extent of the radio group.
platform::ResourceTable WtjDlgTemplate() {
    platform::DialogTemplate d{.id = WtjDlg::IDD,
                               .caption = L"挖台阶处理",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 261, 109},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kCheck;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kRadio;
    // Holds d by reference, so it may be called only until d is moved into the table at the end.
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {149, 86, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {203, 86, 50, 14});
    add(0xFFFF, L"Button", L"设置", kGroup, {7, 7, 191, 50});
    // WS_GROUP here opens the radio group, and WS_GROUP on the first edit closes it. DDX_Radio
    // counts the buttons between the two marks, so the horizontal button is mode 0 and the
    // vertical one is mode 1. A radio button inserted between them would shift the numbers that
    // are saved and tested elsewhere.
    add(WtjDlg::IDC_WTJ_HORIZONTAL, L"Button", L"水平等距    水平距离(m):",
        kRadio | WS_GROUP, {13, 19, 107, 10});
    add(WtjDlg::IDC_WTJ_VERTICAL, L"Button", L"垂直等高    垂直高度(m):", kRadio,
        {13, 39, 107, 10});
    add(WtjDlg::IDC_WTJ_DISTANCE, L"Edit", L"", kEdit | WS_GROUP, {123, 18, 42, 13});
    add(WtjDlg::IDC_WTJ_HEIGHT, L"Edit", L"", kEdit, {123, 38, 42, 13});
    add(0xFFFF, L"Static", L"结果文件:", kChild, {9, 67, 36, 8});
    add(WtjDlg::IDC_WTJ_RESULT, L"Edit", L"", kEdit | ES_READONLY, {46, 64, 153, 14});
    add(WtjDlg::IDC_WTJ_VIEW, L"Button", L"查看", kButton, {203, 64, 50, 14});
    add(WtjDlg::IDC_WTJ_LINKED, L"Button", L"关联更新", kCheck, {9, 88, 44, 10});
    add(WtjDlg::IDC_WTJ_SETTINGS, L"Button", L"设置", kButton, {56, 86, 27, 14});
    add(WtjDlg::IDC_WTJ_BENCH, L"Button", L"挖台阶", kButton, {203, 27, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built during static initialization, so the template is registered before a dialog is opened. The
// constructor takes the module from here when its caller passes no resource handle.
const platform::ResourceRegistration kWtjDlgResources(WtjDlgTemplate());

// The path ends in the text, case ignored.
bool WtjEndsWith(const CString& path, const wchar_t* ending) {
    const int n = static_cast<int>(std::wcslen(ending));
    // The ending is matched as given, with or without its dot: "bghn" accepts K1.BGHN, while
    // ".xls" needs the dot as well. A path shorter than the ending is refused by the length test.
    return path.GetLength() >= n && path.Right(n).CompareNoCase(ending) == 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CWTJDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CWTJDlg, CAcUiDialog)
ON_BN_CLICKED(CWTJDlg::IDC_WTJ_HORIZONTAL, &CWTJDlg::OnHorizontalMode)
ON_BN_CLICKED(CWTJDlg::IDC_WTJ_VERTICAL, &CWTJDlg::OnVerticalMode)
ON_BN_CLICKED(CWTJDlg::IDC_WTJ_VIEW, &CWTJDlg::OnViewResult)
ON_BN_CLICKED(CWTJDlg::IDC_WTJ_BENCH, &CWTJDlg::OnBenching)
ON_BN_CLICKED(CWTJDlg::IDC_WTJ_LINKED, &CWTJDlg::OnLinkedUpdate)
ON_BN_CLICKED(CWTJDlg::IDC_WTJ_SETTINGS, &CWTJDlg::OnLinkedUpdateSettings)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CWTJDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CWTJDlg::CWTJDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kWtjDlgResources.Module()) {}

CWTJDlg::~CWTJDlg() = default;

// The edits are bound to their control objects first and exchange their text afterwards. A
// distance or height that does not parse makes UpdateData(TRUE) return FALSE, which OnOK and
// OnBenching use to stop before anything is saved or run.
void CWTJDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WTJ_DISTANCE, editDistance);
    DDX_Control(dx, IDC_WTJ_HEIGHT, editHeight);
    DDX_Radio(dx, IDC_WTJ_HORIZONTAL, mode);
    DDX_Text(dx, IDC_WTJ_DISTANCE, horizontalDistance);
    DDX_Text(dx, IDC_WTJ_HEIGHT, verticalHeight);
    DDX_Text(dx, IDC_WTJ_RESULT, resultPath);
    DDX_Check(dx, IDC_WTJ_LINKED, linkedUpdate);
}

BOOL CWTJDlg::OnInitDialog() {
    // The name has to be set before LoadDialogData, which reads the kept values through the
    // dialog's own data store.
    SetDialogName(kDialogKey);
    CAcUiDialog::OnInitDialog();
    // Must follow the base OnInitDialog, whose data exchange attaches the two edit objects to
    // their windows. The first numbers are the same as the fallbacks in LoadDialogData, 2 and 1.5.
    editDistance.SetInputFloat(2, 0.001, 99999, 0, 0, L"");
    editHeight.SetInputFloat(1.5, 0.001, 99999, 0, 0, L"");
    LoadDialogData();
    EnableModeEdits();
    int decimals = 0;
    if (DL::GetDimPrec(decimals)) dimPrec = decimals;
    if (DL::GetMainStake(stakeCode)) {
        const struct {
            CProjManager::EFileType type;
            CString* path;
        } files[] = {{CProjManager::eWtj, &resultPath},     {CProjManager::eBgs, &designElevPath},
                     {CProjManager::eHdm, &sectionPath},    {CProjManager::eCg, &superPath},
                     {CProjManager::eJk, &widenPath},       {CProjManager::eHthn, &soilPath},
                     {CProjManager::eHdr, &hdrPath},        {CProjManager::eBghn, &groundPath}};
        // The stake code selects the road whose paths are looked up. Without one these paths are
        // not filled in here, and CheckInputFiles refuses to run while a required one is empty.
        for (const auto& file : files) CProjManager::GetFilePath(file.type, stakeCode, *file.path, true);
        chain.SetStakeCode(stakeCode);
    }
    CProjManager::GetFilePath(CProjManager::eEwk, stakeCode, ewkPath, true);
    layerName = kBenchingLayer;
    centreLines.setLogicalLength(0);
    // Picks lines on the centre line layer that also carry TSPROFILE_LINES data, because
    // FindDrawnSection reads the stake, the centre elevation and the ground handles from that
    // data. The list is gathered once, when the dialog opens.
    modulekit::RbChain filter(acutBuildList(0, L"LINE", 8, L"VR-HDM-ZXX", -3, 1001, L"TSPROFILE_LINES", 0));
    Tarvel::CAcSelSet all;
    if (all.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) all.asArray(centreLines);
    dynUpdate.GetDynUpdateContent(CDynUpdate::eWaTaiJie, stakeCode.GetString());
    GetDlgItem(IDC_WTJ_SETTINGS)->EnableWindow(linkedUpdate != 0);
    // The base class exchanged data before the kept values and paths were loaded, so they have to
    // be sent to the controls again.
    UpdateData(FALSE);
    return TRUE;
}

// Fills the members only; the caller moves them to the controls. The last argument of
// SettingNumber is the full key of the value, such as the dialog key followed by \sXlen.
void CWTJDlg::LoadDialogData() {
    const struct {
        const wchar_t* key;
        const wchar_t* fallback;
        double* value;
    } reals[] = {{L"sXlen", L"2", &horizontalDistance}, {L"sYlen", L"1.5", &verticalHeight}};
    for (const auto& real : reals) {
        CString text;
        double fallback = 0;
        KV::ReadPlainNumber(real.fallback, fallback);
        GetDialogData(real.key, text);
        *real.value = KV::SettingNumber(text, fallback, GetDialogKey() + L"\\" + real.key);
    }
    CString text;
    GetDialogData(L"sSelect", text);
    // A kept number other than 0 or 1 is not corrected here. RunBenching tests for it and stops
    // with a message.
    mode = static_cast<int>(KV::SettingNumber(text, 0, GetDialogKey() + L"\\sSelect"));
}

// Writes the same three keys that LoadDialogData reads, from the members, so UpdateData(TRUE) must
// have run first. Three decimals are enough for the smallest step given to the edits, 0.001. OnOK
// is the caller, so cancelling the dialog leaves the kept values as they were.
void CWTJDlg::SaveDialogData() {
    SetDialogData(L"sXlen", FloatToStrTrimZero(horizontalDistance, 3).GetString());
    SetDialogData(L"sYlen", FloatToStrTrimZero(verticalHeight, 3).GetString());
    SetDialogData(L"sSelect", FormatInt(mode).GetString());
}

// Works from the member mode and not from the buttons, so it can run in OnInitDialog before the
// radio buttons have been set.
void CWTJDlg::EnableModeEdits() {
    GetDlgItem(IDC_WTJ_DISTANCE)->EnableWindow(mode == 0);
    GetDlgItem(IDC_WTJ_HEIGHT)->EnableWindow(mode != 0);
}

void CWTJDlg::OnHorizontalMode() {
    // Mode is assigned directly. UpdateData(TRUE) would also parse both edits and could complain
    // about a half-typed number when the user merely switches mode.
    mode = 0;
    EnableModeEdits();
}

void CWTJDlg::OnVerticalMode() {
    mode = 1;
    EnableModeEdits();
}

void CWTJDlg::OnLinkedUpdate() {
    UpdateData(TRUE);
    GetDlgItem(IDC_WTJ_SETTINGS)->EnableWindow(linkedUpdate != 0);
}

void CWTJDlg::OnLinkedUpdateSettings() {
    dynUpdate.ShowDynUpdateUI(this);
}

LRESULT CWTJDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE keeps the keyboard focus in the dialog when the host asks whether it may take it back.
    return TRUE;
}

void CWTJDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    SaveDialogData();
    // Other data are updated only when the box is ticked and a run has set changed, which needs
    // both a benched section and written files. It happens before the base OnOK closes the dialog.
    if (linkedUpdate != 0 && changed != 0) dynUpdate.UpDate(L"挖台阶处理");
    CAcUiDialog::OnOK();
}

bool CWTJDlg::OpenResultFile() {
    if (KV::OpenInTextViewer(resultPath.GetString())) return true;
    MessageBox(L"打开挖台阶结果文件失败!!!", nullptr, MB_OK | MB_ICONWARNING);
    return false;
}

void CWTJDlg::OnViewResult() {
    UpdateData(TRUE);
    if (!resultPath.IsEmpty()) OpenResultFile();
}

// Tests whether the three indispensable paths are known, not whether the files exist; a missing
// file shows up when it is read. Superelevation, widening and soil replacement are optional and
// are therefore not listed.
bool CWTJDlg::CheckInputFiles() {
    const struct {
        const CString& path;
        const wchar_t* message;
    } required[] = {{groundPath, L"没有横断面自然标高文件,不能计算!"},
                    {designElevPath, L"没有设计标高文件,不能计算!"},
                    {sectionPath, L"没有横断面定义文件,不能计算!"}};
    for (const auto& file : required)
        if (file.path.IsEmpty()) {
            KV::MsgOk(GetSafeHwnd(), file.message);
            return false;
        }
    return true;
}

// Shows no message itself; LoadSectionData reports the failure. A file that reads but yields no
// section counts as a failure too.
bool CWTJDlg::ReadGroundSections() {
    if (!KV::IsExist(groundPath.GetString()) ||
        !(WtjEndsWith(groundPath, L"bghn") || WtjEndsWith(groundPath, L".xls")))
        return false;
    elevTotal.m_groundSections.RemoveAll();
    return ReadSectionGround(groundPath.GetString(), elevTotal.m_groundSections, nullptr) &&
           elevTotal.m_groundSections.GetSize() > 0;
}

// Makes cross sections out of a longitudinal ground profile: every profile point becomes a level
// section at its stake, reaching to the left and right widths of the drawing settings. With both
// widths 20 and an elevation of 35.2, the halves get the points (-20, 35.2) and (20, 35.2).
bool CWTJDlg::ReadGroundFromProfile() {
    if (!KV::IsExist(groundPath.GetString()) ||
        !(WtjEndsWith(groundPath, L"bgz") || WtjEndsWith(groundPath, L"xls")))
        return false;
    ZDM::CZdmZrgFile profile;
    if (!profile.Read(groundPath, &chain) || profile.groundPoints.IsEmpty()) return false;
    elevTotal.m_groundSections.RemoveAll();
    CString iniPath;
    if (!DL::CheckKvvrcfgIni(iniPath)) {
        KV::MsgOk(adsw_acadMainWnd(), L"软件安装破坏，找不到系统工程配置文件!");
        return false;
    }
    INISetting ini(iniPath.GetString());
    // Offsets left of the centre are negative, hence the sign. A missing width counts as 1.
    const double left = -KV::GetSettingNumber(ini, L"左侧地形宽", 1, L"横断面绘制参数");
    const double right = KV::GetSettingNumber(ini, L"右侧地形宽", 1, L"横断面绘制参数");
    for (INT_PTR i = 0; i < profile.groundPoints.GetSize(); ++i) {
        const double elev = profile.groundPoints[i].elevation;
        Bghn::CBghData ground(profile.groundPoints[i].stake);
        ground.m_dMidElev1 = elev;
        ground.m_bHasMidElev = true;
        ground.m_LeftArr.Add(Bghn::CDhhData(left, elev));
        ground.m_RightArr.Add(Bghn::CDhhData(right, elev));
        ground.Sort();
        elevTotal.m_groundSections.Add(ground);
    }
    return true;
}

// Reads everything a run needs into the members and returns false at the first required file that
// fails. The arrays are emptied first because the button can be pressed repeatedly in one dialog,
// and a second run must not add to the data of the first.
bool CWTJDlg::LoadSectionData() {
    elevTotal.ClearData();
    ewkRows.RemoveAll();
    benching.RemoveAll();
    slopeResults.RemoveAll();
    soilReplacement.RemoveAll();
    auto fail = [this](const wchar_t* message) {
        KV::MsgOk(GetSafeHwnd(), message);
        return false;
    };
    // A benching file that is there and does not read (its reader names it)
    // stops the dialog: its benchings would be written over without it.
    if (!resultPath.IsEmpty() && KV::IsExist(resultPath.GetString()) &&
        !HDM::ReadWtjFile(resultPath.GetString(), benching, &chain))
        return false;
    // The result is not tested, so a run goes on without slope results, unlike the earthwork file
    // below, whose rows CorrectedEwk has to find.
    HDM::ReadHdrFile(hdrPath, slopeResults, false);
    if (!HDM::ReadEwkFile(ewkPath, ewkRows)) {
        MessageBox(L"读取土方结果文件时发生错误，请检查文件是否正确", kWtjDlgCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    bool groundRead = false;
    if (WtjEndsWith(groundPath, L"bghn") || WtjEndsWith(groundPath, L".xls"))
        groundRead = ReadGroundSections();
    else if (WtjEndsWith(groundPath, L"bgz"))
        groundRead = ReadGroundFromProfile();
    else
        return false;
    if (!groundRead) return fail(L"打开自然标高文件错误！");
    if (!elevTotal.m_designElev.Read(designElevPath, &chain)) return fail(L"打开设计标高文件错误！");
    HDM::CHdmDataFile sections;
    if (!sections.ReadSesFile(sectionPath.GetString(), &chain)) {
        CString text;
        text.Format(L"打开标准断面文件%s错误！", sectionPath.GetString());
        return fail(text.GetString());
    }
    // The sort must come before the copy: the trimming at the end takes the first and last
    // elements as the smallest and largest stakes.
    if (!sections.SesArrSort(nullptr, true)) {
        AfxMessageBox(L"不能排序", MB_OK);
        return false;
    }
    elevTotal.m_designSections.Copy(sections.m_SesArr);
    if (!soilPath.IsEmpty() && KV::IsExist(soilPath.GetString())) {
        CString error;
        HDM::ReadHthnFile(soilPath, soilReplacement, &chain, error);
    }
    if (!superPath.IsEmpty()) {
        CString header;
        if (!CgJk::ReadSupFile(superPath, header, elevTotal.m_superelevation, &chain))
            return fail(L"打开超高文件错误！");
        // The check compares block counts with the design sections, so those must already be
        // loaded. A mismatch drops the superelevation and lets the run go on, while an unreadable
        // file stops it. Widening is treated alike below.
        if (!elevTotal.CgFileIsValid()) {
            KV::MsgOk(GetSafeHwnd(), L"提示：横断面文件和超高文件的板块个数不相同，超高文件将会被忽略。");
            elevTotal.m_superelevation.RemoveAll();
        }
    }
    if (!widenPath.IsEmpty()) {
        CString header;
        if (!CgJk::ReadWidenFile(widenPath, header, elevTotal.m_widening, &chain))
            return fail(L"打开加宽文件错误！");
        if (!elevTotal.JkFileIsValid()) {
            KV::MsgOk(GetSafeHwnd(), L"提示：横断面文件和加宽文件的板块个数不相同，加宽文件将会被忽略。");
            elevTotal.m_widening.RemoveAll();
        }
    }
    Bghn::BghArray& ground = elevTotal.m_groundSections;
    const INT_PTR count = elevTotal.m_designSections.GetSize();
    if (count > 0) {
        const double first = elevTotal.m_designSections[0].m_dStake;
        const double last = elevTotal.m_designSections[count - 1].m_dStake;
        const double precision = DL::GetDoublePrec(-1);
        bool removed = false;
        // Drops ground outside the designed stretch, within the stake precision: with design
        // sections from 100 to 500, ground at 90 goes and ground at 500 stays. Counting down keeps
        // the remaining indices valid after a removal.
        for (INT_PTR i = ground.GetSize() - 1; i >= 0; --i)
            if (ground[i].m_dZh - first < -precision || ground[i].m_dZh - last > precision) {
                ground.RemoveAt(i);
                removed = true;
            }
        if (removed) Bghn::BghArrSort(ground);
    }
    return true;
}

// Does all checks and reading before the first pick, then benches sections until the user cancels,
// and writes the files once at the end. Until then the results are held in benching and ewkRows.
// Returns true only when the writing succeeded.
bool CWTJDlg::RunBenching() {
    if (!CheckInputFiles() || !LoadSectionData()) return false;
    // With neither a path nor a stake code no file name can be formed later, so this is refused
    // before the user does any work.
    if (resultPath.IsEmpty() && stakeCode.IsEmpty()) {
        KV::MsgOk(GetSafeHwnd(), L"没有找到道路的桩号代码，不能保存挖台阶文件!");
        return false;
    }
    if (mode != 0 && mode != 1) {
        AfxMessageBox(L"获取挖台阶方式错误！", MB_OK | MB_ICONWARNING);
        return false;
    }
    // BenchOneSection multiplies steps by these factors to reach drawing size and divides by them
    // to get back to metres.
    const HdmSectionScales scales = ReadHdmSectionScales();
    xFactor = scales.XFactor();
    yFactor = scales.YFactor();
    // The steps would land on another layer without theirs.
    if (!DL::MakeDrawingLayer(kBenchingLayer, false)) return false;
    if (centreLines.isEmpty()) {
        MessageBox(L"没有找到横断面图!", kWtjDlgCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    bool benched = false;
    for (;;) {
        int cancelled = 0;
        if (BenchOneSection(cancelled)) benched = true;
        // Only a cancelled pick of the ground line ends the loop. A section that fails for another
        // reason returns with cancelled at 0, and the user is asked for the next one.
        if (cancelled != 0) break;
    }
    // New stakes were appended in the order of picking, so they are sorted before the file is
    // written.
    HDM::Sort_Wtj(benching);
    if (resultPath.IsEmpty()) {
        CString folder;
        DL::GetCurPrjDir(folder);
        resultPath = folder + L"\\" + stakeCode + L".wtj";
    }
    bool written = HDM::WriteWtjFile(resultPath.GetString(), benching, &chain);
    if (!written) acutPrintf(L"\n 挖台阶文件 %s 保存失败！", resultPath.GetString());
    if (!ewkPath.IsEmpty() && !HDM::WriteEwkFile(ewkPath, ewkRows)) {
        acutPrintf(L"\n 土方结果文件 %s 保存失败！", ewkPath.GetString());
        written = false;
    }
    // The dependent data are updated only from files that were written.
    if (written && benched) changed = 1;
    return written;
}

void CWTJDlg::OnBenching() {
    if (!UpdateData(TRUE)) return;
    // Hands control to the drawing editor for the picks. CompleteEditorCommand has to follow
    // whatever RunBenching returns, or the dialog would not come back; the last UpdateData shows a
    // result path formed during the run.
    BeginEditorCommand();
    RunBenching();
    CompleteEditorCommand();
    UpdateData(FALSE);
}
