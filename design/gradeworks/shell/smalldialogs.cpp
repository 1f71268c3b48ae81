// The terrain stake list, stakes by elevation and ruler height dialogs.
#include "smalldialogs.h"
#include "shell.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/curprj.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ge/point3d.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr DWORD kSmallModal = platform::dialogstyle::kModal;
constexpr DWORD kSmallChild = platform::dialogstyle::kChild;
constexpr DWORD kSmallEdit = platform::dialogstyle::kEdit;
constexpr DWORD kSmallButton = platform::dialogstyle::kButton;

// Registered during static initialisation, so the templates are in place before a dialog is
// constructed. Each id comes from the enum of its dialog class, and the message maps and
// SetDlgItemText calls use the same enums. Controls with id 0xffff are labels and the group box,
// which the code never addresses. The stake list has no entry here: CDxtbgzDlg::OnInitDialog
// creates it at run time.
const platform::ResourceRegistration kSmallDialogResources({
    .dialogs =
        {{.id = CDxtbgzDlg::IDD,
          .caption = L"地形图提取纵断面自然标高",
          .style = kSmallModal,
          .rect = {0, 0, 200, 230},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{0xffff, L"Static", L"桩号代号：", kSmallChild, {7, 9, 50, 10}},
                       {CDxtbgzDlg::IDC_STAKE_CODE, L"Edit", L"", kSmallEdit | ES_READONLY, {60, 7, 60, 14}},
                       {0xffff, L"Static", L"最小桩号：", kSmallChild, {7, 27, 50, 10}},
                       {CDxtbgzDlg::IDC_MIN_STAKE, L"Edit", L"", kSmallEdit | ES_READONLY, {60, 25, 60, 14}},
                       {0xffff, L"Static", L"最大桩号：", kSmallChild, {7, 45, 50, 10}},
                       {CDxtbgzDlg::IDC_MAX_STAKE, L"Edit", L"", kSmallEdit | ES_READONLY, {60, 43, 60, 14}},
                       {0xffff, L"Button", L"桩号列表", kSmallChild | BS_GROUPBOX, {7, 62, 186, 140}},
                       {IDOK, L"Button", L"提取标高", kSmallButton | BS_DEFPUSHBUTTON, {70, 208, 55, 14}},
                       {IDCANCEL, L"Button", L"取\u3000消", kSmallButton, {138, 208, 55, 14}}}},
         {.id = CElevGetStakeDlg::IDD,
          .caption = L"根据标高查询桩号",
          .style = kSmallModal,
          .rect = {0, 0, 220, 160},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{0xffff, L"Static", L"标高文件:", kSmallChild, {7, 9, 40, 10}},
                       {CElevGetStakeDlg::IDC_FILE, L"Edit", L"", kSmallEdit, {50, 7, 120, 14}},
                       {CElevGetStakeDlg::IDC_BROWSE, L"Button", L"浏览", kSmallButton, {175, 7, 38, 14}},
                       {0xffff, L"Static", L"设计标高:", kSmallChild, {7, 27, 40, 10}},
                       {CElevGetStakeDlg::IDC_ELEVATION, L"Edit", L"", kSmallEdit, {50, 25, 120, 14}},
                       {CElevGetStakeDlg::IDC_QUERY, L"Button", L"查询", kSmallButton, {175, 25, 38, 14}},
                       {CElevGetStakeDlg::IDC_RESULTS, L"ListBox", L"",
                        kSmallChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP, {7, 45, 206, 88}},
                       {IDCANCEL, L"Button", L"退出", kSmallButton, {163, 139, 50, 14}}}},
         {.id = CInputBoxDlg::IDD,
          .caption = L"重新输入标尺的有效高度",
          .style = kSmallModal,
          .rect = {0, 0, 180, 70},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{0xffff, L"Static", L"新的有效高度：", kSmallChild, {7, 9, 60, 10}},
                       {CInputBoxDlg::IDC_VALUE, L"Edit", L"", kSmallEdit, {70, 7, 100, 14}},
                       {CInputBoxDlg::IDC_HINT, L"Static", L"有效范围", kSmallChild, {7, 28, 163, 10}},
                       {IDOK, L"Button", L"确定", kSmallButton | BS_DEFPUSHBUTTON, {60, 48, 50, 14}},
                       {IDCANCEL, L"Button", L"退出", kSmallButton, {120, 48, 50, 14}}}}},
});

// "%.3f", trailing zeros and then a trailing point removed, read back.
double RoundedStake(double stake) {
    // The zeros go first and the point second: 100 becomes "100.000", then "100.", then "100". The
    // point stops the first trim, so the zeros of the whole part survive. 12.34567 becomes 12.346.
    CString text;
    text.Format(L"%.3f", stake);
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return value;
}

// Gives an empty string while the application info is not set, so the browse dialog then opens
// without a project folder.
CString ProjectFolderOfApp() {
    return g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
}

// The x where each segment of the line meets y = level, in the order met
// (a vertex on the level counted once).
std::vector<double> LevelCrossings(const AcGePoint3dArray& line, double level) {
    std::vector<double> xs;
    for (int i = 0; i + 1 < line.length(); ++i) {
        const AcGePoint3d& a = line[i];
        const AcGePoint3d& b = line[i + 1];
        // The lower end of a segment counts and the upper end does not. A line climbing through
        // 10, 12 and 14 therefore meets level 12 once, on its second segment. A horizontal segment
        // fails both halves, which also keeps the division below from having a zero divisor.
        const bool crosses = (a.y <= level && level < b.y) || (b.y <= level && level < a.y);
        if (!crosses) continue;
        // Linear interpolation: from (100, 10) to (200, 12), level 11.5 gives 100 + 1.5 * 100 / 2
        // = 175.
        xs.push_back(a.x + (level - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    // A line of one vertex never enters the loop, so its point is tested here. The same test picks
    // up a rising line that ends exactly on the level.
    if (line.length() > 0 && line.last().y == level) xs.push_back(line.last().x);
    return xs;
}

// Adds to what the line already holds, so that Query can string the pieces of successive grade
// points together. Just the vertices are taken; between them the line counts as straight.
void AppendVertices(const AcDbPolyline& polyline, AcGePoint3dArray& line) {
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        AcGePoint3d p;
        polyline.getPointAt(i, p);
        line.append(p);
    }
}

} // namespace

// ---------------------------------------------------------------------------

CDxtbgzDlg::CDxtbgzDlg(CWnd* parent) : CDialog(IDD, parent) {}

// The caller fills m_stakes and the three strings before DoModal. The class has no data exchange,
// so they are put into the controls by hand here.
BOOL CDxtbgzDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The list window exists only after this call, so it is filled inside the condition. If
    // creation fails, the dialog still opens with its text fields.
    if (m_stakeList.Create(WS_CHILD | WS_VISIBLE, CRect(16, 110, 286, 300), this, IDC_STAKE_LIST)) {
        m_stakeList.InitStakeListWnd(true, true);
        // The stakes are shown in the order of m_stakes; ZdmDxttiquzrgFn sorts them before opening
        // the dialog.
        m_stakeList.SetSort(false);
        m_stakeList.SetStakeCode(m_strStakeCode);
        for (INT_PTR i = 0; i < m_stakes.GetSize(); ++i)
            m_stakeList.Add(RoundedStake(m_stakes[i]));
        m_stakeList.ShowData();
    }
    SetDlgItemText(IDC_STAKE_CODE, m_strStakeCode);
    SetDlgItemText(IDC_MIN_STAKE, m_strMinStake);
    SetDlgItemText(IDC_MAX_STAKE, m_strMaxStake);
    return TRUE;
}

// Rebuilds m_stakes from the list window, so the caller gets the stakes as they stand there and
// not those it passed in. With an empty list the message is shown and the dialog stays open.
void CDxtbgzDlg::OnOK() {
    m_stakes.RemoveAll();
    for (int i = 0; i < m_stakeList.Count(); ++i)
        m_stakes.Add(m_stakeList.GetAt(i));
    if (m_stakes.IsEmpty()) {
        KV::MsgOk(GetSafeHwnd(), L"请生成桩号列表!");
        return;
    }
    CDialog::OnOK();
}

// Clears the stakes the caller passed in, so that a cancelled dialog leaves none to be taken for
// confirmed ones.
void CDxtbgzDlg::OnCancel() {
    m_stakes.RemoveAll();
    CDialog::OnCancel();
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CElevGetStakeDlg, CAcUiDialog)
ON_BN_CLICKED(CElevGetStakeDlg::IDC_BROWSE, &CElevGetStakeDlg::OnBrowse)
ON_BN_CLICKED(CElevGetStakeDlg::IDC_QUERY, &CElevGetStakeDlg::OnQueryButton)
END_MESSAGE_MAP()

CElevGetStakeDlg::CElevGetStakeDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// The first exchange attaches the three control members to their windows. The text lines then move
// path and elevation in either direction, and an elevation that is not a number makes UpdateData
// fail, which ends Query early.
void CElevGetStakeDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FILE, m_fileEdit);
    DDX_Control(dx, IDC_ELEVATION, m_elevationEdit);
    DDX_Control(dx, IDC_RESULTS, m_results);
    DDX_Text(dx, IDC_FILE, m_strFilePath);
    DDX_Text(dx, IDC_ELEVATION, m_dElevation);
}

// The path is worked out before the base call because that call runs the first data exchange,
// which writes m_strFilePath into the edit. The limits of the elevation edit are set after it,
// when the control member is attached.
BOOL CElevGetStakeDlg::OnInitDialog() {
    CString folder, mainCode;
    DL::GetCurPrjDir(folder);
    DL::GetMainStake(mainCode);
    m_strFilePath.Format(L"%s\\%s.bgs", folder.GetString(), mainCode.GetString());
    // Without a design file for the main road the field starts empty, not with a path that leads
    // nowhere.
    if (!KV::IsExist(m_strFilePath)) m_strFilePath.Empty();
    m_brokenChain.SetStakeCode(mainCode);
    CAcUiDialog::OnInitDialog();
    m_elevationEdit.SetInputFloat(0, -1e30, 1e30, 0, 0, L"");
    return TRUE;
}

// Enter in the elevation field runs the query and goes no further. Enter elsewhere ends in the
// empty OnOK, so it does not close the dialog.
BOOL CElevGetStakeDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && ::GetFocus() == m_elevationEdit.GetSafeHwnd()) {
        Query();
        return TRUE;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CElevGetStakeDlg::OnBrowse() {
    const CString folder = ProjectFolderOfApp();
    CFileDialog dialog(TRUE, L"bgs", L"*.bgs", OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"纵断面设计标高文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|", this);
    // The structure keeps a bare pointer into the string, so folder must live until DoModal
    // returns.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strFilePath = dialog.GetPathName();
    // Query reads the path back from the edit through UpdateData, so the new path has to be in the
    // control as well as in the member.
    SetDlgItemText(IDC_FILE, m_strFilePath);
    CString stakeCode;
    if (!CProjManager::GetStakeCode(m_strFilePath, stakeCode)) stakeCode.Empty();
    // The broken chain follows the road of the chosen file, and an unknown road gives an empty
    // code. Both the reading of the file and the stakes shown depend on it.
    m_brokenChain.SetStakeCode(stakeCode);
    // The results listed so far belong to the previous file.
    m_results.ResetContent();
}

bool CElevGetStakeDlg::Query() {
    if (!UpdateData(TRUE)) return false;
    if (!KV::IsExist(m_strFilePath)) {
        DL::ShowToolTip(&m_fileEdit, L"Tarvel提示", L"bgs文件不存在，请重新选择！", MB_ICONHAND, 4000);
        return false;
    }
    ZDM::CZdmSjgFile grade;
    // Returns before the list is cleared, so the earlier results stay visible.
    if (!grade.Read(m_strFilePath, &m_brokenChain)) return false;
    // The design line in the stake-elevation plane at scale 1.
    AcGePoint3dArray line;
    const AcGePoint3d origin(0, 0, 0);
    for (int i = 0; i < grade.gradePoints.GetSize(); ++i) {
        // The smart pointer frees each polyline after its vertices are copied. A grade point that
        // yields no curve contributes its own stake and elevation instead.
        std::unique_ptr<AcDbPolyline> curve(grade.GetVtclCurve(origin, 1.0, 1.0, 0.0, 0, i));
        if (curve)
            AppendVertices(*curve, line);
        else
            line.append(AcGePoint3d(grade.gradePoints[i].stake, grade.gradePoints[i].elevation, 0.0));
    }
    m_results.ResetContent();
    // The crossings are x values, that is continuous stakes; each is turned into its broken chain
    // form for display.
    const std::vector<double> stakes = LevelCrossings(line, m_dElevation);
    for (double stake : stakes)
        m_results.AddString(DL::SetBCStakePrec(m_brokenChain.GetBCStake(stake, false), -1, false));
    if (stakes.empty()) m_results.AddString(L"没有对应的桩号");
    return true;
}

// ---------------------------------------------------------------------------

CInputBoxDlg::CInputBoxDlg(CWnd* parent) : CDialog(IDD, parent) {}

// m_dMin must be set before DoModal. The field starts at the minimum: with 6.0 it shows "6" and
// the hint reads 6.000000 as the lower limit.
BOOL CInputBoxDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_dValue = m_dMin;
    m_strHint.Format(L"范围:%f--Max", m_dMin);
    CString value;
    value.Format(L"%g", m_dValue);
    SetDlgItemText(IDC_VALUE, value);
    SetDlgItemText(IDC_HINT, m_strHint);
    return TRUE;
}

void CInputBoxDlg::OnOK() {
    double value = 0;
    // An unreadable number leaves the dialog open and m_dValue unchanged.
    if (!ui::FieldNumber(this, IDC_VALUE, value)) return;
    if (value < m_dMin) {
        KV::ShowMessage(L"输入值无效", L"!");
        return;
    }
    m_dValue = value;
    // Zero-initialised so that the link to a next item is null and the symbol gets one single
    // real.
    resbuf height{};
    height.restype = RTREAL;
    height.resval.rreal = value;
    acedPutSym(L"L_NewRuleHigh", &height);
    CDialog::OnOK();
}

namespace gradeworks::shell {

// The span is written on OK alone; after Cancel the caller's value is untouched. The handle is
// popped before the result is looked at, so both outcomes leave the resource stack balanced.
bool AskRulerSpan(double minimum, double& span) {
    acDocManager->pushResourceHandle(ModuleInstance());
    CInputBoxDlg dialog(acedGetAcadFrame());
    dialog.m_dMin = minimum;
    const bool given = dialog.DoModal() == IDOK;
    acDocManager->popResourceHandle();
    if (given) span = dialog.m_dValue;
    return given;
}

} // namespace gradeworks::shell

// ---------------------------------------------------------------------------

int VsdElevGetStakeFn() {
    // The inner block destroys the dialog while the module's resources are still pushed. The
    // function returns RTNORM however the dialog was closed.
    acDocManager->pushResourceHandle(gradeworks::shell::ModuleInstance());
    {
        CElevGetStakeDlg dialog(acedGetAcadFrame(), gradeworks::shell::ModuleInstance());
        dialog.DoModal();
    }
    acDocManager->popResourceHandle();
    return RTNORM;
}
