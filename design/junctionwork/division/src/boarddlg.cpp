// The automatic board division dialog and the division drags.
#include "junctionwork/division/boarddlg.h"

#include "roadcore/frame/appinfo.h"

#include "base/format.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ed/acedpickers.h"
#include "ge/matrix3d.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"
#include "win/msgbox.h"
#include "commonkit/inisetting.h"

#include <cstdlib>
#include <cwchar>

namespace junctionwork {
namespace {

struct MethodRow {
    const wchar_t* text;
    const wchar_t* tip; // null: the tip stays as it was
};
constexpr MethodRow kMethods[] = {
    {L"方法一", L"方法一:适用于不同等\n级道路的十字交叉。\n(等级相差较大)."},
    {L"方法二", L"方法二:适用于不同等\n级道路的十字交叉。\n(等级相差较小)"},
    {L"方法三", L"方法三:适用于相同等\n级道路的十字交叉。"},
    {L"方格网法(分区)", L"方格网法(分区):适用于多条\n道路形成的任意形状交叉。"},
    {L"方格网法(全部)", L"方格网法(全部):适用于多条\n道路形成的任意形状交叉。"},
    {L"环岛", nullptr},
};
constexpr int kMethodCount = 6;

platform::ResourceTable AutoBkHfTemplate() {
    platform::DialogTemplate d{.id = CAutoBkHfDlg::IDD,
                               .caption = L"自动板块划分",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 262, 150},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    d.controls.push_back({CAutoBkHfDlg::IDC_METHODS, L"ListBox", L"",
                          kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, {7, 7, 80, 110}});
    d.controls.push_back({CAutoBkHfDlg::IDC_SLIDE, L"Button", L"", kChild | BS_OWNERDRAW, {94, 7, 160, 70}});
    d.controls.push_back({CAutoBkHfDlg::IDC_TIP, L"Static", L"提示信息：", kChild, {94, 84, 160, 33}});
    d.controls.push_back({CAutoBkHfDlg::IDC_INNER_LABEL, L"Static", L"内圈板块长:", kChild, {94, 84, 50, 8}});
    d.controls.push_back({CAutoBkHfDlg::IDC_INNER, L"Edit", L"", kEdit, {146, 82, 40, 12}});
    d.controls.push_back({CAutoBkHfDlg::IDC_LONGEST_LABEL, L"Static", L"最长板块长:", kChild, {94, 98, 50, 8}});
    d.controls.push_back({CAutoBkHfDlg::IDC_LONGEST, L"Edit", L"", kEdit, {146, 96, 40, 12}});
    d.controls.push_back({CAutoBkHfDlg::IDC_WIDTH_LABEL, L"Static", L"板块宽:", kChild, {190, 84, 30, 8}});
    d.controls.push_back({CAutoBkHfDlg::IDC_WIDTH, L"Edit", L"", kEdit, {220, 82, 34, 12}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {70, 128, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {140, 128, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kAutoBkHfResources(AutoBkHfTemplate());

// The lengths are kept as text so that a fraction comes back; a whole
// number stored by an earlier version is read as well.
bool ReadLength(const CAcUiDialog& dialog, const wchar_t* name, double& value) {
    CString text;
    if (dialog.GetDialogData(name, text) && !text.IsEmpty()) {
        value = KV::SettingNumber(text, value, dialog.GetDialogKey() + L"\\" + name);
        return true;
    }
    DWORD whole = 0;
    if (!dialog.GetDialogData(name, whole)) return false;
    value = static_cast<double>(static_cast<int>(whole));
    return true;
}

void WriteLength(CAcUiDialog& dialog, const wchar_t* name, double value) {
    dialog.SetDialogData(name, platform::Format(L"%.15g", value).c_str());
}

} // namespace

IMPLEMENT_DYNAMIC(CAutoBkHfDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CAutoBkHfDlg, CAcUiDialog)
ON_LBN_SELCHANGE(CAutoBkHfDlg::IDC_METHODS, &CAutoBkHfDlg::OnSelChange)
END_MESSAGE_MAP()

CAutoBkHfDlg::CAutoBkHfDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kAutoBkHfResources.Module()) {}

CString CAutoBkHfDlg::SlidePath(int method) {
    CString location = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
    if (!location.IsEmpty() && location.Right(1) == L"\\") location = location.Left(location.GetLength() - 1);
    return location + platform::Format(L"\\Commres\\Image\\jckbkhf%d.sld", method + 1).c_str();
}

void CAutoBkHfDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SLIDE, m_slide);
    DDX_Control(dx, IDC_METHODS, m_methods);
    DDX_Text(dx, IDC_INNER, m_dL);
    DDX_Text(dx, IDC_LONGEST, m_dLMax);
    DDX_Text(dx, IDC_WIDTH, m_dW);
}

BOOL CAutoBkHfDlg::OnInitDialog() {
    SetDialogName(kDialogKey);
    CAcUiDialog::OnInitDialog();
    for (const MethodRow& row : kMethods)
        m_methods.AddString(row.text);
    ReadLength(*this, L"m_dL", m_dL);
    ReadLength(*this, L"m_dLMax", m_dLMax);
    ReadLength(*this, L"m_dW", m_dW);
    DWORD stored = 0;
    if (GetDialogData(L"curSel", stored) && static_cast<int>(stored) >= 0 && static_cast<int>(stored) < kMethodCount) {
        m_methods.SetCurSel(static_cast<int>(stored));
        OnSelChange();
    } else {
        m_nCurSel = -1;
        ShowFor(-1);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CAutoBkHfDlg::ShowFor(int method) {
    const bool ring = method == kBoardRing;
    GetDlgItem(IDC_TIP)->ShowWindow(ring ? SW_HIDE : SW_SHOW);
    for (int id : {IDC_INNER, IDC_LONGEST, IDC_WIDTH, IDC_INNER_LABEL, IDC_LONGEST_LABEL, IDC_WIDTH_LABEL})
        GetDlgItem(id)->ShowWindow(ring ? SW_SHOW : SW_HIDE);
    // Nothing to run until a method is chosen.
    GetDlgItem(IDOK)->EnableWindow(method >= 0 ? TRUE : FALSE);
}

void CAutoBkHfDlg::OnSelChange() {
    m_nCurSel = m_methods.GetCurSel();
    if (m_nCurSel < 0 || m_nCurSel >= kMethodCount) {
        m_nCurSel = -1;
        ShowFor(-1);
        return;
    }
    m_slide.SetSlideName(SlidePath(m_nCurSel));
    if (const wchar_t* tip = kMethods[m_nCurSel].tip) SetDlgItemText(IDC_TIP, tip);
    ShowFor(m_nCurSel);
}

void CAutoBkHfDlg::OnOK() {
    if (m_nCurSel < 0) return;
    if (!UpdateData(TRUE)) return;
    SetDialogData(L"curSel", static_cast<DWORD>(m_nCurSel));
    if (m_nCurSel == kBoardRing) {
        const wchar_t* refusal = nullptr;
        if (!(m_dL > 0)) refusal = L"内圈板块长必须大于0!!!";
        else if (!(m_dW > 0)) refusal = L"板块宽必须大于0!!!";
        else if (m_dL > m_dLMax) refusal = L"最长板块长必须 > 内圈板块长!!!";
        if (refusal != nullptr) {
            ::MessageBox(GetSafeHwnd(), refusal, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
            return;
        }
        WriteLength(*this, L"m_dL", m_dL);
        WriteLength(*this, L"m_dLMax", m_dLMax);
        WriteLength(*this, L"m_dW", m_dW);
    }
    CAcUiDialog::OnOK();
}

// ---- the circle drag ----------------------------------------------------------

CircleJig::CircleJig(const AcGePoint3d& centre, const AcGeVector3d& normal)
    : m_circle(new AsdkCircle(centre, normal, 1)), m_centre(centre), m_normal(normal) {}

CircleJig::~CircleJig() {
    delete m_circle;
}

AcEdJig::DragStatus CircleJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kNoZeroResponseAccepted | kNoNegativeResponseAccepted |
                                                        kAccept3dCoordinates));
    double radius = 0;
    const DragStatus status = acquireDist(radius, m_centre);
    if (status != kNormal) return status;
    if (m_sampled && radius == m_last) return kNoChange;
    m_last = radius;
    m_radius = radius;
    m_sampled = true;
    return kNormal;
}

bool CircleJig::update() {
    if (m_radius > 0) m_circle->setRadius(m_radius);
    return true;
}

AcDbEntity* CircleJig::entity() const {
    return m_circle;
}

double InputCircleRadius(const AcGePoint3d& centre) {
    AcGeMatrix3d ucs;
    acedGetCurrentUCS(ucs);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    AcGePoint3d world = centre;
    world.transformBy(ucs);
    AcGeVector3d normal = x.crossProduct(y);
    normal = normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
    CircleJig jig(world, normal);
    jig.setDispPrompt(L"\n请输入圆半径: ");
    jig.drag();
    return jig.m_sampled ? jig.m_radius : -1;
}

// ---- the line drag ------------------------------------------------------------

LineJig::LineJig(const AcGePoint3d& base, double halfLength, const AcGeVector3d& direction)
    : m_point(base), m_base(base), m_last(base) {
    const AcGeVector3d unit = direction.isZeroLength() ? AcGeVector3d::kXAxis : direction.normal();
    m_offset = unit * halfLength;
    m_across = AcGeVector3d(-unit.y, unit.x, 0);
    m_line = new AcDbLine(base + m_offset, base - m_offset);
}

LineJig::~LineJig() {
    delete m_line;
}

AcEdJig::DragStatus LineJig::sampler() {
    setUserInputControls(
        static_cast<UserInputControls>(kNullResponseAccepted | kDontUpdateLastPoint | kAccept3dCoordinates));
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point, m_base);
    if (status != kNormal) return status;
    if (m_sampled && point.isEqualTo(m_last)) return kNoChange;
    m_last = point;
    m_sampled = true;
    // Onto the line across the range through the base point.
    m_point = m_base + m_across * (point - m_base).dotProduct(m_across);
    return kNormal;
}

bool LineJig::update() {
    m_line->setStartPoint(m_point + m_offset);
    m_line->setEndPoint(m_point - m_offset);
    return true;
}

AcDbEntity* LineJig::entity() const {
    return m_line;
}

bool InputDivisionLine(const AcGePoint3d& base, double halfLength, const AcGeVector3d& direction,
                       AcGePoint3d& point) {
    LineJig jig(base, halfLength, direction);
    jig.setDispPrompt(L"\n回车退出 / 点示划分范围: ");
    const AcEdJig::DragStatus status = jig.drag();
    point = jig.m_point;
    return status == AcEdJig::kNormal;
}

} // namespace junctionwork
