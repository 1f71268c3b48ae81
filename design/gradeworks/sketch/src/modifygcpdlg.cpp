/*
 * Edits one point where a vertical profile changes grade: its stake and elevation, the straight
 * lengths or grades on either side, and its vertical curve. The points in m_pGradeData are the
 * shared state, and edits go straight into them, before OK is pressed. A length or grade is
 * applied when its box loses focus, while stake, elevation and curve values wait for ApplyInput.
 * After a change, radii around the point are cut to what still fits, and LoadGcpValues refills the
 * boxes from the points.
 */
#include "gradeworks/sketch/modifygcpdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr DWORD kGcpModal = platform::dialogstyle::kModal;
constexpr DWORD kGcpChild = platform::dialogstyle::kChild;
constexpr DWORD kGcpEdit = platform::dialogstyle::kEdit;
constexpr DWORD kGcpButton = platform::dialogstyle::kButton;
constexpr DWORD kGcpRadio = platform::dialogstyle::kRadio;

using Gcp = CModifyGCPDlg;

// IDC_APPLY is the default button, so Enter presses it rather than OK. WS_GROUP opens each of the
// two radio sets, the input modes and the curve parameters.
const platform::ResourceRegistration kGcpDialogResources({
    .dialogs = {{.id = Gcp::IDD,
                 .caption = L"修改变坡点",
                 .style = kGcpModal,
                 .rect = {0, 0, 260, 220},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{Gcp::IDC_MODE_STAKE, L"Button", L"桩号+设计标高", kGcpRadio | WS_GROUP, {7, 7, 90, 10}},
                              {0xffff, L"Static", L"桩号：", kGcpChild, {14, 22, 40, 10}},
                              {Gcp::IDC_STAKE, L"Edit", L"", kGcpEdit, {55, 20, 60, 14}},
                              {0xffff, L"Static", L"设计标高：", kGcpChild, {125, 22, 40, 10}},
                              {Gcp::IDC_ELEV_BY_STAKE, L"Edit", L"", kGcpEdit, {170, 20, 60, 14}},
                              {Gcp::IDC_MODE_LENGTH, L"Button", L"设计标高+前后直线长", kGcpRadio, {7, 40, 90, 10}},
                              {0xffff, L"Static", L"设计标高：", kGcpChild, {14, 55, 40, 10}},
                              {Gcp::IDC_ELEV_BY_LENGTH, L"Edit", L"", kGcpEdit, {55, 53, 60, 14}},
                              {0xffff, L"Static", L"前直线长：", kGcpChild, {14, 73, 40, 10}},
                              {Gcp::IDC_PRE_LENGTH, L"Edit", L"", kGcpEdit, {55, 71, 60, 14}},
                              {0xffff, L"Static", L"后直线长：", kGcpChild, {125, 73, 40, 10}},
                              {Gcp::IDC_SUCC_LENGTH, L"Edit", L"", kGcpEdit, {170, 71, 60, 14}},
                              {Gcp::IDC_MODE_GRADE, L"Button", L"前坡度+后坡度", kGcpRadio, {7, 90, 90, 10}},
                              {0xffff, L"Static", L"前坡度：", kGcpChild, {14, 105, 40, 10}},
                              {Gcp::IDC_PRE_GRADE, L"Edit", L"", kGcpEdit, {55, 103, 60, 14}},
                              {0xffff, L"Static", L"后坡度：", kGcpChild, {125, 105, 40, 10}},
                              {Gcp::IDC_SUCC_GRADE, L"Edit", L"", kGcpEdit, {170, 103, 60, 14}},
                              {0xffff, L"Static", L"桩号：", kGcpChild, {14, 123, 40, 10}},
                              {Gcp::IDC_GRADE_STAKE, L"Edit", L"", kGcpEdit | ES_READONLY, {55, 121, 60, 14}},
                              {0xffff, L"Button", L"竖曲线参数", kGcpChild | BS_GROUPBOX, {7, 140, 246, 50}},
                              {Gcp::IDC_BY_RADIUS, L"Button", L"半径", kGcpRadio | WS_GROUP, {14, 152, 35, 10}},
                              {Gcp::IDC_RADIUS, L"Edit", L"", kGcpEdit, {14, 166, 70, 14}},
                              {Gcp::IDC_BY_EXTERNAL, L"Button", L"外距", kGcpRadio, {94, 152, 35, 10}},
                              {Gcp::IDC_EXTERNAL, L"Edit", L"", kGcpEdit, {94, 166, 70, 14}},
                              {Gcp::IDC_BY_TANGENT, L"Button", L"切线长", kGcpRadio, {174, 152, 35, 10}},
                              {Gcp::IDC_TANGENT, L"Edit", L"", kGcpEdit, {174, 166, 70, 14}},
                              {Gcp::IDC_APPLY, L"Button", L"试算", kGcpButton | BS_DEFPUSHBUTTON, {90, 198, 50, 14}},
                              {IDOK, L"Button", L"确定", kGcpButton, {145, 198, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kGcpButton, {200, 198, 50, 14}}}}},
});

// The ten numeric boxes, in the order of the dialog's edit members.
constexpr int kGcpEditIds[] = {Gcp::IDC_STAKE,       Gcp::IDC_ELEV_BY_STAKE, Gcp::IDC_ELEV_BY_LENGTH, Gcp::IDC_PRE_LENGTH,
                               Gcp::IDC_SUCC_LENGTH, Gcp::IDC_PRE_GRADE,     Gcp::IDC_SUCC_GRADE,     Gcp::IDC_RADIUS,
                               Gcp::IDC_EXTERNAL,    Gcp::IDC_TANGENT};
// These are positions in both kGcpEditIds and m_edits, so a new box must be added at the same
// place in the id array, and the count of 10 in DoDataExchange raised.
enum GcpEdit { kGcpStakeEdit, kGcpElevEdit, kGcpElevLengthEdit, kGcpPreLengthEdit, kGcpSuccLengthEdit,
               kGcpPreGradeEdit, kGcpSuccGradeEdit, kGcpRadiusEdit, kGcpExternalEdit, kGcpTangentEdit };
// The position in the array is the stored choice: m_nMode is 0 for stake, 1 for lengths, 2 for
// grades. kGcpCurveIds does the same for m_nCurveParam.
constexpr int kGcpModeIds[] = {Gcp::IDC_MODE_STAKE, Gcp::IDC_MODE_LENGTH, Gcp::IDC_MODE_GRADE};
constexpr int kGcpCurveIds[] = {Gcp::IDC_BY_RADIUS, Gcp::IDC_BY_EXTERNAL, Gcp::IDC_BY_TANGENT};

// Changes of a box smaller than this do nothing; grades are in percent.
constexpr double kGcpChange = 0.0001;
// A curve whose tangent is no longer than this is too short to mean anything.
constexpr double kGcpShortestTangent = 2.0;
// Used for elevations and grades, which in effect leaves them unbounded.
constexpr double kGcpLimit = 1e30;
constexpr const wchar_t* kGcpCaption = L"Tarvel提示";

} // namespace

BEGIN_MESSAGE_MAP(CModifyGCPDlg, CAdUiDialog)
ON_BN_CLICKED(CModifyGCPDlg::IDC_MODE_STAKE, &CModifyGCPDlg::OnRadio)
ON_BN_CLICKED(CModifyGCPDlg::IDC_MODE_LENGTH, &CModifyGCPDlg::OnRadio)
ON_BN_CLICKED(CModifyGCPDlg::IDC_MODE_GRADE, &CModifyGCPDlg::OnRadio)
ON_BN_CLICKED(CModifyGCPDlg::IDC_BY_RADIUS, &CModifyGCPDlg::OnRadio)
ON_BN_CLICKED(CModifyGCPDlg::IDC_BY_EXTERNAL, &CModifyGCPDlg::OnRadio)
ON_BN_CLICKED(CModifyGCPDlg::IDC_BY_TANGENT, &CModifyGCPDlg::OnRadio)
ON_BN_CLICKED(CModifyGCPDlg::IDC_APPLY, &CModifyGCPDlg::OnApply)
ON_EN_KILLFOCUS(CModifyGCPDlg::IDC_PRE_LENGTH, &CModifyGCPDlg::OnKillFocusPreLength)
ON_EN_KILLFOCUS(CModifyGCPDlg::IDC_SUCC_LENGTH, &CModifyGCPDlg::OnKillFocusSuccLength)
ON_EN_KILLFOCUS(CModifyGCPDlg::IDC_PRE_GRADE, &CModifyGCPDlg::OnKillFocusPreGrade)
ON_EN_KILLFOCUS(CModifyGCPDlg::IDC_SUCC_GRADE, &CModifyGCPDlg::OnKillFocusSuccGrade)
END_MESSAGE_MAP()

CModifyGCPDlg::CModifyGCPDlg(CWnd* parent, HINSTANCE resources) : CAdUiDialog(IDD, parent, resources) {}

// The stakes travel as text, because their written form can differ from the running value that the
// points hold; CheckStake converts the typed one back.
void CModifyGCPDlg::DoDataExchange(CDataExchange* dx) {
    CAdUiDialog::DoDataExchange(dx);
    for (int k = 0; k < 10; ++k)
        DDX_Control(dx, kGcpEditIds[k], m_edits[k]);
    DDX_Text(dx, IDC_STAKE, m_strStake);
    DDX_Text(dx, IDC_ELEV_BY_STAKE, m_dElevByStake);
    DDX_Text(dx, IDC_ELEV_BY_LENGTH, m_dElevByLength);
    DDX_Text(dx, IDC_PRE_LENGTH, m_dPreLength);
    DDX_Text(dx, IDC_SUCC_LENGTH, m_dSuccLength);
    DDX_Text(dx, IDC_PRE_GRADE, m_dPreGrade);
    DDX_Text(dx, IDC_SUCC_GRADE, m_dSuccGrade);
    DDX_Text(dx, IDC_GRADE_STAKE, m_strGradeStake);
    DDX_Text(dx, IDC_RADIUS, m_dRadius);
    DDX_Text(dx, IDC_EXTERNAL, m_dExternal);
    DDX_Text(dx, IDC_TANGENT, m_dTangent);
}

// TRUE is the answer to AutoCAD's keep-focus message that leaves the keyboard with the dialog.
LRESULT CModifyGCPDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Goes through text and back, so that a member equals what its box shows. The change tests depend
// on this: 12.34567 shown as 12.346 would differ by 0.0003, more than kGcpChange, and merely
// leaving the box would count as an edit.
double CModifyGCPDlg::Rounded(double value) const {
    double rounded = 0;
    KV::ReadPlainNumber(DL::ConvertDoubleToString(value, m_nPrec), rounded);
    return rounded;
}

CString CModifyGCPDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_brokenChain.GetBCStake(Rounded(stake), false), m_nPrec, false);
}

// The radio sets are read by hand after the values. If no button of a set is checked, the earlier
// choice stays.
void CModifyGCPDlg::ReadDialog() {
    UpdateData(TRUE);
    for (int k = 0; k < 3; ++k) {
        if (IsDlgButtonChecked(kGcpModeIds[k]) == BST_CHECKED) m_nMode = k;
        if (IsDlgButtonChecked(kGcpCurveIds[k]) == BST_CHECKED) m_nCurveParam = k;
    }
}

// CheckDlgButton changes just the button it is given, so the whole set is written; otherwise two
// buttons could show as checked.
void CModifyGCPDlg::PutDialog() {
    UpdateData(FALSE);
    for (int k = 0; k < 3; ++k) {
        CheckDlgButton(kGcpModeIds[k], k == m_nMode ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kGcpCurveIds[k], k == m_nCurveParam ? BST_CHECKED : BST_UNCHECKED);
    }
}

BOOL CModifyGCPDlg::OnInitDialog() {
    CAdUiDialog::OnInitDialog();
    if (m_pGradeData == nullptr) return TRUE;
    m_nCount = static_cast<int>(m_pGradeData->gradePoints.GetSize());
    const int i = m_nGcpIndex, n = m_nCount;
    // The code below reads a neighbour of the point without further checks, so it needs two points
    // and a valid index.
    if (n < 2 || i < 0 || i >= n) return TRUE;
    const ZDM::CBgsDataArray& points = m_pGradeData->gradePoints;
    // An inner point may move between its neighbours, an end point between its opening position
    // and its one neighbour. With five points, index 2 gives 1 to 3, index 0 gives 0 to 1 and
    // index 4 gives 3 to 4.
    const int low = i == 0 ? 0 : (i == n - 1 ? n - 2 : i - 1);
    const int high = i == 0 ? 1 : (i == n - 1 ? n - 1 : i + 1);
    m_dMinStake = points[low].stake;
    m_dMaxStake = points[high].stake;
    CString tip;
    tip.Format(L"%s ~ %s", StakeText(m_dMinStake).GetString(), StakeText(m_dMaxStake).GetString());
    m_edits[kGcpStakeEdit].SetTipText(tip);
    m_edits[kGcpStakeEdit].SetEableTip(TRUE);
    for (GcpEdit k : {kGcpElevEdit, kGcpElevLengthEdit, kGcpPreGradeEdit, kGcpSuccGradeEdit})
        m_edits[k].SetInputFloat(0, -kGcpLimit, kGcpLimit, FALSE, FALSE, L"");
    // A straight can't be longer than the permitted stretch: neighbours at 1000 and 1400 give an
    // upper limit of 400.
    for (GcpEdit k : {kGcpPreLengthEdit, kGcpSuccLengthEdit})
        m_edits[k].SetInputFloat(0, 0, m_dMaxStake - m_dMinStake, FALSE, FALSE, L"");
    LoadGcpValues();
    UpdateControlStates();
    // An end point has a line on one side only, so there is no vertical curve to choose.
    if (i == 0 || i == n - 1)
        for (int id : kGcpCurveIds)
            if (CWnd* radio = GetDlgItem(id)) radio->EnableWindow(FALSE);
    return TRUE;
}

// Rebuilds the limits and members from the stored points, then writes them to the controls, so
// whatever was typed but not applied is replaced. Values that can't be computed are shown as 0.
void CModifyGCPDlg::LoadGcpValues() {
    const ZDM::CZdmSjgFile& data = *m_pGradeData;
    const int i = m_nGcpIndex;
    double rMax = 0, eMax = 0, tMax = 0;
    if (!data.ZdmGetMaxRET(i, rMax, eMax, tMax)) rMax = eMax = tMax = 0;
    m_edits[kGcpRadiusEdit].SetInputFloat(0, 0, std::fabs(rMax), FALSE, FALSE, L"");
    m_edits[kGcpExternalEdit].SetInputFloat(0, 0, std::fabs(eMax), FALSE, FALSE, L"");
    m_edits[kGcpTangentEdit].SetInputFloat(0, 0, std::fabs(tMax), FALSE, FALSE, L"");

    const ZDM::CBgsData& point = data.gradePoints[i];
    m_strStake = m_strGradeStake = StakeText(point.stake);
    // Two input modes have an elevation box of their own, and both start from the same value.
    m_dElevByStake = m_dElevByLength = Rounded(point.elevation);
    double before = 0, after = 0;
    if (!data.BgsGetPreSuccLen(i, before, after)) before = after = 0;
    if (i == 0) before = 0;
    if (i == m_nCount - 1) after = 0;
    m_dPreLength = Rounded(before);
    m_dSuccLength = Rounded(after);
    double pre = 0, succ = 0;
    if (!data.BgsGetPreSlp(i, pre)) pre = 0;
    if (!data.BgsGetSuccSlp(i, succ)) succ = 0;
    // The data holds grades as ratios, the boxes show percent: 0.035 becomes 3.5.
    m_dPreGrade = Rounded(pre * 100);
    m_dSuccGrade = Rounded(succ * 100);

    double r = 0, e = 0, t = 0;
    if (!data.ZdmGetRET(i, r, e, t)) r = e = t = 0;
    e = std::fabs(e);
    t = std::fabs(t);
    // A curve with a tangent of 2 or less is shown as zeros. This affects the boxes alone; the
    // radius stored in the point is not touched here.
    if (t > kGcpShortestTangent) {
        m_dRadius = Rounded(r);
        m_dExternal = Rounded(e);
        m_dTangent = Rounded(t);
    } else {
        static const wchar_t* const kShortCurve[] = {
            L"当竖曲线半径=%.3f时，计算得到的竖曲线太短了，没有意义，因此忽略该数值。",
            L"当竖曲线外距=%.3f时，计算得到的竖曲线太短了，没有意义，因此忽略该数值。",
            L"当竖曲线切线长=%.3f时，计算得到的竖曲线太短了，没有意义，因此忽略该数值。"};
        const double chosen[] = {r, e, t};
        // Keeps the index within the three message formats.
        const int which = m_nCurveParam >= 0 && m_nCurveParam < 3 ? m_nCurveParam : 0;
        // A point without a curve has 0 here and so brings up no message.
        if (chosen[which] > kGcpChange) {
            CString text;
            text.Format(kShortCurve[which], chosen[which]);
            MessageBox(text, kGcpCaption, MB_OK | MB_ICONINFORMATION);
        }
        m_dRadius = m_dExternal = m_dTangent = 0;
    }
    PutDialog();
}

// A box is open when its mode is chosen and the line or curve it describes exists. The first point
// in grade mode, for example, gets the grade after it but not the one before. Needs m_nCount, so
// it can't run before OnInitDialog has set it.
void CModifyGCPDlg::UpdateControlStates() {
    const bool first = m_nGcpIndex == 0, last = m_nGcpIndex == m_nCount - 1;
    const struct {
        int id;
        bool on;
    } states[] = {
        {IDC_STAKE, m_nMode == 0},
        {IDC_ELEV_BY_STAKE, m_nMode == 0},
        {IDC_ELEV_BY_LENGTH, m_nMode == 1},
        {IDC_PRE_LENGTH, m_nMode == 1 && !first},
        {IDC_SUCC_LENGTH, m_nMode == 1 && !last},
        {IDC_PRE_GRADE, m_nMode == 2 && !first},
        {IDC_SUCC_GRADE, m_nMode == 2 && !last},
        {IDC_RADIUS, m_nCurveParam == 0 && !first && !last},
        {IDC_EXTERNAL, m_nCurveParam == 1 && !first && !last},
        {IDC_TANGENT, m_nCurveParam == 2 && !first && !last},
    };
    for (const auto& state : states)
        if (CWnd* box = GetDlgItem(state.id)) box->EnableWindow(state.on ? TRUE : FALSE);
}

// Serves all six radio buttons. The low word of the command's wParam is the id of the button
// clicked; it matches one set, and the other set keeps its choice. UpdateData then saves typed
// values before boxes are switched on or off.
void CModifyGCPDlg::OnRadio() {
    const int clicked = LOWORD(GetCurrentMessage()->wParam);
    for (int k = 0; k < 3; ++k) {
        if (kGcpModeIds[k] == clicked) m_nMode = k;
        if (kGcpCurveIds[k] == clicked) m_nCurveParam = k;
    }
    UpdateData(TRUE);
    for (int k = 0; k < 3; ++k) {
        CheckDlgButton(kGcpModeIds[k], k == m_nMode ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kGcpCurveIds[k], k == m_nCurveParam ? BST_CHECKED : BST_UNCHECKED);
    }
    UpdateControlStates();
}

// Lowers a radius to the largest that fits and leaves smaller ones alone: with a maximum of 3200,
// 5000 becomes 3200 and 2000 stays. If no maximum can be found the radius becomes 0. End points
// and indices outside the array are ignored, which lets callers pass i - 1 and i + 1 unchecked.
void CModifyGCPDlg::ClampRadius(int index) {
    if (index < 1 || index > m_nCount - 2) return;
    ZDM::CBgsData& point = m_pGradeData->gradePoints[index];
    double r = 0, e = 0, t = 0;
    if (!m_pGradeData->ZdmGetMaxRET(index, r, e, t))
        point.radius = 0;
    else if (std::fabs(r) < std::fabs(point.radius))
        point.radius = std::fabs(r);
}

// Moves the point along the profile and keeps its elevation, so the grades on both sides change.
// With the previous point at 1000, a length of 250 puts it at 1250. The curves at both ends of the
// typed line are dropped, while the one at the next point is merely capped.
void CModifyGCPDlg::OnKillFocusPreLength() {
    if (m_pGradeData == nullptr || m_nGcpIndex <= 0 || m_nGcpIndex >= m_nCount) return;
    // ReadDialog overwrites the member, so the old value must be saved first.
    const double old = m_dPreLength;
    ReadDialog();
    if (std::fabs(m_dPreLength - old) < kGcpChange) return;
    ZDM::CBgsDataArray& points = m_pGradeData->gradePoints;
    const int i = m_nGcpIndex;
    points[i - 1].radius = 0;
    points[i].radius = 0;
    points[i].stake = points[i - 1].stake + m_dPreLength;
    ClampRadius(i + 1);
    LoadGcpValues();
}

// The mirror case, measured back from the next point: a next stake of 1500 and a length of 200
// give 1300.
void CModifyGCPDlg::OnKillFocusSuccLength() {
    if (m_pGradeData == nullptr || m_nGcpIndex < 0 || m_nGcpIndex >= m_nCount - 1) return;
    const double old = m_dSuccLength;
    ReadDialog();
    if (std::fabs(m_dSuccLength - old) < kGcpChange) return;
    ZDM::CBgsDataArray& points = m_pGradeData->gradePoints;
    const int i = m_nGcpIndex;
    points[i].radius = 0;
    points[i + 1].radius = 0;
    points[i].stake = points[i + 1].stake - m_dSuccLength;
    ClampRadius(i - 1);
    LoadGcpValues();
}

void CModifyGCPDlg::OnKillFocusPreGrade() {
    if (m_pGradeData == nullptr || m_nGcpIndex <= 0 || m_nGcpIndex >= m_nCount) return;
    EditGrade(true);
}

void CModifyGCPDlg::OnKillFocusSuccGrade() {
    if (m_pGradeData == nullptr || m_nGcpIndex < 0 || m_nGcpIndex >= m_nCount - 1) return;
    EditGrade(false);
}

// Keeps the other grade and both neighbours fixed and finds where the point must then lie. Callers
// make sure that the line on the edited side exists. The reference lets ReadDialog update the
// value being compared with the saved one.
void CModifyGCPDlg::EditGrade(bool before) {
    double& edited = before ? m_dPreGrade : m_dSuccGrade;
    const int boxId = before ? IDC_PRE_GRADE : IDC_SUCC_GRADE;
    const double old = edited;
    ReadDialog();
    if (std::fabs(edited - old) < kGcpChange) return;
    // Puts back the member as well as the box, so that leaving the box again is not taken for a
    // new edit.
    auto restore = [&] {
        edited = old;
        SetDlgItemText(boxId, DL::ConvertDoubleToString(old, m_nPrec));
    };
    // Lines of equal grade have no single crossing, and i2 - i1 below would be 0.
    if (std::fabs(m_dSuccGrade - m_dPreGrade) < kGcpChange) {
        MessageBox(L"前坡度不能等于后坡度。", kGcpCaption, MB_OK | MB_ICONINFORMATION);
        restore();
        return;
    }
    ZDM::CBgsDataArray& points = m_pGradeData->gradePoints;
    const int i = m_nGcpIndex;
    const double i1 = m_dPreGrade / 100, i2 = m_dSuccGrade / 100;
    double s = points[i].stake, z = points[i].elevation;
    // End points keep their stake and change elevation alone. From a previous point at 1000 with
    // elevation 50, a last point at 1200 with 2% before it gets 50 + 200 x 0.02 = 54.
    if (before && i == m_nCount - 1) {
        const ZDM::CBgsData& p = points[i - 1];
        z = p.elevation + (points[i].stake - p.stake) * i1;
    } else if (!before && i == 0) {
        const ZDM::CBgsData& next = points[1];
        z = next.elevation - (next.stake - points[0].stake) * i2;
    } else {
        const ZDM::CBgsData& p = points[i - 1];
        const ZDM::CBgsData& next = points[i + 1];
        // With a level line before the point, the stake has to come from the grade after it, since
        // dividing by i1 would fail.
        if (std::fabs(m_dPreGrade) <= kGcpChange) {
            z = p.elevation;
            s = next.stake - (next.elevation - z) / i2;
        } else if (std::fabs(m_dSuccGrade) <= kGcpChange) {
            z = next.elevation;
            s = p.stake + (z - p.elevation) / i1;
        } else {
            // The crossing of the line leaving the previous point at i1 and the one reaching the
            // next at i2. For points at 1000 and 1400, both at elevation 50, grades of 2% and -2%
            // give z = -2.16 / -0.04 = 54 and s = 1000 + 4 / 0.02 = 1200.
            z = (i1 * i2 * (next.stake - p.stake) + i2 * p.elevation - i1 * next.elevation) / (i2 - i1);
            s = p.stake + (z - p.elevation) / i1;
        }
        // A crossing outside the neighbours would put the points out of order.
        if (s < p.stake - kGcpChange || s > next.stake + kGcpChange) {
            // The chord's grade lies between the two grades of a point standing between its
            // neighbours, so it is the limit for the edited one. The old grade tells which side to
            // stay on: in the example above, changing 2% to -1% moves the crossing to 1800, and
            // the message asks for a grade before the point greater than 0.000%.
            const double chord = (next.elevation - p.elevation) / (next.stake - p.stake);
            const double other = before ? m_dSuccGrade : m_dPreGrade;
            const wchar_t* word = other * old > kGcpChange ? (old < other ? L"小" : L"大")
                                                           : (old >= kGcpChange ? L"大" : L"小");
            CString text;
            text.Format(before ? L"后坡度=%.3f%%时，前坡度必须%s于%.3f%%，请重试。"
                               : L"前坡度=%.3f%%时，后坡度必须%s于%.3f%%，请重试。",
                        other, word, chord * 100);
            MessageBox(text, kGcpCaption, MB_OK | MB_ICONINFORMATION);
            restore();
            if (CWnd* box = GetDlgItem(boxId)) GotoDlgCtrl(box);
            return;
        }
    }
    points[i].stake = s;
    points[i].elevation = z;
    // The neighbours are included because each shares a line with the moved point, and so has a
    // different space for its curve.
    ClampRadius(i - 1);
    ClampRadius(i);
    ClampRadius(i + 1);
    LoadGcpValues();
}

// Needs m_strStake fresh from ReadDialog. The tolerance admits a limit typed as displayed, which
// rounding may have put just beyond the stored one. On failure it tells the user and returns to
// the box.
bool CModifyGCPDlg::CheckStake(double& stake) {
    const double tol = DL::GetDoublePrec(-1);
    if (!m_brokenChain.GetRealStake(m_strStake, stake, false) || stake < m_dMinStake - tol ||
        stake > m_dMaxStake + tol) {
        MessageBox(L"桩号超出了范围，请重新输入！", kGcpCaption, MB_OK | MB_ICONINFORMATION);
        if (CWnd* box = GetDlgItem(IDC_STAKE)) GotoDlgCtrl(box);
        return false;
    }
    return true;
}

// A stake that fails the check leaves the points unchanged. Mode 1 writes just the elevation and
// mode 2 no position at all, because lengths and grades were applied when their boxes lost focus.
void CModifyGCPDlg::ApplyInput() {
    if (m_pGradeData == nullptr || m_nGcpIndex < 0 || m_nGcpIndex >= m_nCount) return;
    ReadDialog();
    ZDM::CBgsData& point = m_pGradeData->gradePoints[m_nGcpIndex];
    if (m_nMode == 0) {
        double stake = 0;
        if (!CheckStake(stake)) return;
        point.stake = stake;
        point.elevation = m_dElevByStake;
    } else if (m_nMode == 1) {
        point.elevation = m_dElevByLength;
    }
    const int i = m_nGcpIndex;
    // The point stores a radius, so an external distance or tangent length is converted first.
    // This comes after the move, because the conversion depends on the grades at the point's new
    // position. If it fails, the radius from the dialog is used.
    if (m_nCurveParam == 1) {
        double r = 0, t = 0;
        if (m_pGradeData->ZdmGetRTFromE(i, r, m_dExternal, t)) m_dRadius = r;
    } else if (m_nCurveParam == 2) {
        double r = 0, e = 0;
        if (m_pGradeData->ZdmGetREFromT(i, r, e, m_dTangent)) m_dRadius = r;
    }
    m_pGradeData->gradePoints[i].radius = std::fabs(m_dRadius);
    ClampRadius(i - 1);
    ClampRadius(i);
    ClampRadius(i + 1);
    LoadGcpValues();
}

void CModifyGCPDlg::OnOK() {
    if (m_pGradeData == nullptr) return;
    ReadDialog();
    double stake = 0;
    // ApplyInput does not report a rejected stake, so it is tested here first; otherwise the
    // dialog would close on a bad entry.
    if (m_nMode == 0 && !CheckStake(stake)) return;
    ApplyInput();
    CAdUiDialog::OnOK();
}
