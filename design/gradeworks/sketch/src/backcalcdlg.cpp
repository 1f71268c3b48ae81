/*
 * Finds the vertical curve radius at one interior grade change point that brings the design line
 * to a typed elevation at a typed stake. Typing in either box picks the grade change point through
 * SelectGradePoint; 试算 and 确定 then both run CalcRadius on the point picked. CalcRadius solves a
 * quadratic first and falls back to bisection, and a radius counts as found only once TryRadius
 * has measured it against the grade data. Candidates are written straight into the shared grade
 * points, so the neighbours' radii are saved before each trial and put back when it is rejected.
 * An accepted radius stays in the data, together with the removal of any neighbouring curve it
 * overlaps.
 */
#include "gradeworks/sketch/backcalcdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/htmlview.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr DWORD kBackCalcModal = platform::dialogstyle::kModal;
constexpr DWORD kBackCalcChild = platform::dialogstyle::kChild;
constexpr DWORD kBackCalcEdit = platform::dialogstyle::kEdit;
constexpr DWORD kBackCalcButton = platform::dialogstyle::kButton;

// The three read-only boxes are results; only the stake and the design elevation are typed. 确定 is
// the default button, so Enter computes and, on success, closes the dialog.
const platform::ResourceRegistration kBackCalcDialogResources({
    .dialogs = {{.id = CBackCalcVCurveRadDlg::IDD,
                 .caption = L"反算竖曲线",
                 .style = kBackCalcModal,
                 .rect = {0, 0, 170, 130},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"任意点桩号:", kBackCalcChild, {7, 9, 50, 10}},
                              {CBackCalcVCurveRadDlg::IDC_STAKE, L"Edit", L"", kBackCalcEdit, {60, 7, 100, 14}},
                              {0xffff, L"Static", L"设计标高:", kBackCalcChild, {7, 27, 50, 10}},
                              {CBackCalcVCurveRadDlg::IDC_DESIGN_ELEV, L"Edit", L"", kBackCalcEdit, {60, 25, 100, 14}},
                              {0xffff, L"Static", L"自然标高:", kBackCalcChild, {7, 45, 50, 10}},
                              {CBackCalcVCurveRadDlg::IDC_NATURAL_ELEV, L"Edit", L"", kBackCalcEdit | ES_READONLY,
                               {60, 43, 100, 14}},
                              {0xffff, L"Static", L"变坡点桩号:", kBackCalcChild, {7, 63, 50, 10}},
                              {CBackCalcVCurveRadDlg::IDC_GCP_STAKE, L"Edit", L"", kBackCalcEdit | ES_READONLY,
                               {60, 61, 100, 14}},
                              {0xffff, L"Static", L"竖曲线半径:", kBackCalcChild, {7, 81, 50, 10}},
                              {CBackCalcVCurveRadDlg::IDC_RADIUS, L"Edit", L"", kBackCalcEdit | ES_READONLY,
                               {60, 79, 100, 14}},
                              {CBackCalcVCurveRadDlg::IDC_TRIAL, L"Button", L"试算", kBackCalcButton, {7, 106, 45, 14}},
                              {IDOK, L"Button", L"确定", kBackCalcButton | BS_DEFPUSHBUTTON, {62, 106, 45, 14}},
                              {IDCANCEL, L"Button", L"取消", kBackCalcButton, {115, 106, 45, 14}}}}},
});

// Stakes and elevations of the selection and the curve's check agree
// within this.
constexpr double kBackCalcMatch = 0.0001;
// A segment rising less than this counts as level or falling.
constexpr double kBackCalcLevel = 0.00001;
// Wide enough to leave the typed elevation practically unlimited.
constexpr double kBackCalcElevLimit = 1e30;
// Ends the bisection when its width test cannot: near a radius of 1e8 neighbouring doubles lie
// about 1.5e-8 apart, so two different bounds never come within the 1e-8 asked for.
constexpr int kBackCalcBisections = 200;
constexpr const wchar_t* kBackCalcCaption = L"Tarvel提示";

} // namespace

BEGIN_MESSAGE_MAP(CBackCalcVCurveRadDlg, CAcUiDialog)
ON_BN_CLICKED(CBackCalcVCurveRadDlg::IDC_TRIAL, &CBackCalcVCurveRadDlg::OnTrialCalc)
ON_EN_CHANGE(CBackCalcVCurveRadDlg::IDC_STAKE, &CBackCalcVCurveRadDlg::OnStakeChanged)
ON_EN_CHANGE(CBackCalcVCurveRadDlg::IDC_DESIGN_ELEV, &CBackCalcVCurveRadDlg::OnDesignElevChanged)
END_MESSAGE_MAP()

CBackCalcVCurveRadDlg::CBackCalcVCurveRadDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

void CBackCalcVCurveRadDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STAKE, m_editStake);
    DDX_Control(dx, IDC_DESIGN_ELEV, m_editDesignElev);
    DDX_Text(dx, IDC_STAKE, m_strStake);
    DDX_Text(dx, IDC_GCP_STAKE, m_strGcpStake);
    DDX_Text(dx, IDC_DESIGN_ELEV, m_dDesignElev);
    DDX_Text(dx, IDC_NATURAL_ELEV, m_dNaturalElev);
    DDX_Text(dx, IDC_RADIUS, m_dRadius);
}

// Passes the value through its display text, so the number kept is the one a box would show: with
// 3 decimals 12.3461 becomes 12.346.
double CBackCalcVCurveRadDlg::Rounded(double value) const {
    double rounded = 0;
    KV::ReadPlainNumber(DL::ConvertDoubleToString(value, m_nPrec), rounded);
    return rounded;
}

// Continuous stake to the text the user sees; GetRealStake is the way back. Calculations use
// continuous stakes throughout.
CString CBackCalcVCurveRadDlg::StakeText(double stake) const {
    return m_brokenChain.GetBCStake(stake, false);
}

BOOL CBackCalcVCurveRadDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const ZDM::CZdmSjgFile* data = m_pGradeData;
    if (data == nullptr || data->gradePoints.GetSize() == 0) return TRUE;
    const INT_PTR n = data->gradePoints.GetSize();
    m_dEndStake = data->gradePoints[n - 1].stake;
    m_dStartStake = data->gradePoints[0].stake;
    // Must come before the first Rounded call below, which uses the precision.
    if (!DL::GetDimPrec(m_nPrec)) m_nPrec = 3;
    const CString range = StakeText(m_dStartStake) + L" ～ " + StakeText(m_dEndStake);
    // A plain number range can be enforced only without broken chains, where stake text and
    // continuous stake agree. With chains the range is merely shown as a tip, and CalcRadius
    // checks the stake.
    if (m_brokenChain.IsEmpty()) {
        m_editStake.SetInputFloat(m_dStartStake, m_dStartStake, m_dEndStake, FALSE, TRUE, range);
    } else if (m_tip.GetSafeHwnd() == nullptr && m_tip.Create(this)) {
        m_tip.SetDelayTime(TTDT_INITIAL, 100);
        m_tip.SetMaxTipWidth(300);
        m_tip.AddTool(&m_editStake, range);
        m_tip.Activate(TRUE);
    }
    m_editDesignElev.SetInputFloat(data->gradePoints[0].elevation, -kBackCalcElevLimit, kBackCalcElevLimit, FALSE,
                                   FALSE, L"");
    m_strStake = StakeText(m_dStartStake);
    m_strGcpStake = n > 1 ? StakeText(data->gradePoints[1].stake) : CString();
    m_dDesignElev = Rounded(data->gradePoints[0].elevation);
    double ground = 0;
    if (m_pGroundLine != nullptr && m_pGroundLine->groundPoints.GetSize() > 0)
        ground = m_pGroundLine->groundPoints[0].elevation;
    m_dNaturalElev = Rounded(ground);
    Fill();
    return TRUE;
}

BOOL CBackCalcVCurveRadDlg::PreTranslateMessage(MSG* msg) {
    // A tooltip control sees the mouse only through relayed messages, and it is created only for a
    // road with broken chains.
    if (!m_brokenChain.IsEmpty() && m_tip.GetSafeHwnd() != nullptr) m_tip.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CBackCalcVCurveRadDlg::Fill() {
    // Marks the dialog's own writing, so that a change notice raised meanwhile returns at once
    // from both handlers and is not taken for typing.
    m_bFilling = true;
    UpdateData(FALSE);
    m_bFilling = false;
}

void CBackCalcVCurveRadDlg::OnStakeChanged() {
    // With broken chains the box holds a stake text, not a number, so the elevations are not
    // refreshed while typing.
    if (m_bFilling || m_pGradeData == nullptr || !m_brokenChain.IsEmpty() || m_editStake.GetSafeHwnd() == nullptr) return;
    double stake = 0;
    if (!m_editStake.GetWindowValue(stake)) return;
    if (!m_pGradeData->ZdmCalSjElev(stake, m_dDesignElev, false)) m_dDesignElev = 0;
    if (m_pGroundLine == nullptr || !m_pGroundLine->ZdmCalZrElev(stake, m_dNaturalElev)) m_dNaturalElev = 0;
    SelectGradePoint();
    m_strGcpStake = StakeText(m_pGradeData->gradePoints[m_nGcpIndex].stake);
    // The filling flag is not set here, so this write's EN_CHANGE runs OnDesignElevChanged before
    // the call returns; that takes the elevation back from the box at display precision and
    // selects the point again.
    SetDlgItemText(IDC_DESIGN_ELEV, DL::ConvertDoubleToString(m_dDesignElev, m_nPrec));
    SetDlgItemText(IDC_NATURAL_ELEV, DL::ConvertDoubleToString(m_dNaturalElev, m_nPrec));
}

void CBackCalcVCurveRadDlg::OnDesignElevChanged() {
    if (m_bFilling || m_pGradeData == nullptr || m_editDesignElev.GetSafeHwnd() == nullptr) return;
    if (!m_editDesignElev.GetWindowValue(m_dDesignElev)) return;
    SelectGradePoint();
    m_strGcpStake = StakeText(m_pGradeData->gradePoints[m_nGcpIndex].stake);
}

// Picks the grade change point whose curve is to be adjusted. A stake on a point takes that point;
// between two points the choice depends on the segment's slope and on whether the typed elevation
// lies above the design line. If no segment holds the stake, the previous index stays and is only
// clamped.
void CBackCalcVCurveRadDlg::SelectGradePoint() {
    const ZDM::CBgsDataArray& points = m_pGradeData->gradePoints;
    const int n = static_cast<int>(points.GetSize());
    CString text;
    GetDlgItemText(IDC_STAKE, text);
    double x = 0;
    if (!m_brokenChain.GetRealStake(text, x, false)) x = 0;
    const double h = m_dDesignElev;
    for (int i = 1; i < n; ++i) {
        const ZDM::CBgsData& a = points[i - 1];
        const ZDM::CBgsData& b = points[i];
        if (std::fabs(x - a.stake) < kBackCalcMatch) {
            m_nGcpIndex = i - 1;
            break;
        }
        if (std::fabs(b.stake - x) < kBackCalcMatch) {
            m_nGcpIndex = i;
            break;
        }
        if (x - a.stake > -kBackCalcMatch && b.stake - x > -kBackCalcMatch) {
            double z = 0;
            if (!m_pGradeData->ZdmCalSjElev(x, z, false)) z = 0;
            // An elevation on the line counts as above it. Example: from stake 100 at 50 to stake
            // 200 at 52 the segment rises, and at 150 the line is at 51; typing 51.2 is above, so
            // the point at 100 is taken, while 50.8 takes the one at 200.
            const bool above = h - z > -kBackCalcMatch;
            const double grade = (b.elevation - a.elevation) / (b.stake - a.stake);
            if (grade < kBackCalcLevel)
                m_nGcpIndex = above ? i : i - 1;
            else
                m_nGcpIndex = above ? i - 1 : i;
            break;
        }
    }
    // The end points carry no curve, so a choice of the first or last point moves to its interior
    // neighbour; with three or more points the index ends within 1 and n - 2.
    if (m_nGcpIndex < 1) m_nGcpIndex = 1;
    if (m_nGcpIndex >= n - 1) m_nGcpIndex = n - 2;
}

// Drops a neighbour's curve when the current point's curve runs into it. Needs a point on both
// sides, which CalcRadius checks first. Example: a curve starting at 180 after one ending at 185
// gives -5, below the negative tolerance, so the earlier radius becomes 0.
void CBackCalcVCurveRadDlg::RemoveOverlappedNeighbours() {
    ZDM::CBgsDataArray& points = m_pGradeData->gradePoints;
    const int i = m_nGcpIndex;
    const double tol = DL::GetDoublePrec(-1);
    double from = 0, to = 0, beforeFrom = 0, beforeTo = 0, afterFrom = 0, afterTo = 0;
    if (!m_pGradeData->BgsGetRange(i, from, to)) from = to = 0;
    if (!m_pGradeData->BgsGetRange(i - 1, beforeFrom, beforeTo)) beforeFrom = beforeTo = 0;
    if (!m_pGradeData->BgsGetRange(i + 1, afterFrom, afterTo)) afterFrom = afterTo = 0;
    if (from - beforeTo < -tol) points[i - 1].radius = 0;
    if (to - afterFrom > tol) points[i + 1].radius = 0;
}

// The neighbours' radii must be read before the overlap step may zero them; the caller needs both
// for RestoreNeighbours.
void CBackCalcVCurveRadDlg::SetTrialRadius(double radius, double& before, double& after) {
    ZDM::CBgsDataArray& points = m_pGradeData->gradePoints;
    const int i = m_nGcpIndex;
    before = points[i - 1].radius;
    after = points[i + 1].radius;
    points[i].radius = radius;
    RemoveOverlappedNeighbours();
}

// Acts on the two neighbours only; the point's own radius is simply overwritten by the next trial.
// CalcRadius also calls it with zeros to lift both neighbouring curves for a moment.
void CBackCalcVCurveRadDlg::RestoreNeighbours(double before, double after) {
    m_pGradeData->gradePoints[m_nGcpIndex - 1].radius = before;
    m_pGradeData->gradePoints[m_nGcpIndex + 1].radius = after;
}

// Measures a radius without deciding on it: the neighbours are as before afterwards, so the
// bisection can call it repeatedly from the same starting state.
double CBackCalcVCurveRadDlg::ElevationWithRadius(double radius, double stake) {
    double before = 0, after = 0;
    SetTrialRadius(radius, before, after);
    double z = 0;
    if (!m_pGradeData->ZdmCalSjElev(stake, z, true)) z = 0;
    RestoreNeighbours(before, after);
    return z;
}

// Accepts a radius when the design line, curves included, passes within 0.0001 of the typed
// elevation and the radius is not above the largest the point allows. On success the neighbours
// are deliberately not restored, since the new curve needs the room.
bool CBackCalcVCurveRadDlg::TryRadius(double radius, double stake) {
    double before = 0, after = 0;
    SetTrialRadius(radius, before, after);
    double z = 0;
    bool ok = m_pGradeData->ZdmCalSjElev(stake, z, true) && std::fabs(z - m_dDesignElev) < kBackCalcMatch;
    double most = 0, e = 0, t = 0;
    // The limit is asked for after overlapped neighbours were removed, so their curves no longer
    // restrict it. If no limit can be given, the elevation check alone decides.
    if (ok && m_pGradeData->ZdmGetMaxRET(m_nGcpIndex, most, e, t) && radius - std::fabs(most) > kBackCalcMatch)
        ok = false;
    if (!ok) {
        RestoreNeighbours(before, after);
        return false;
    }
    m_dRadius = radius;
    return true;
}

bool CBackCalcVCurveRadDlg::CalcRadius() {
    ZDM::CZdmSjgFile& data = *m_pGradeData;
    ZDM::CBgsDataArray& points = data.gradePoints;
    const int i = m_nGcpIndex;
    if (i < 1 || i + 1 >= points.GetSize()) return false;
    double w = 0;
    if (!data.BgsGetAngle(i, w)) w = 0;
    w = std::fabs(w);

    const double tol = DL::GetDoublePrec(-1);
    double x = 0;
    // An empty text, a stake the chains skip and one beyond either end of the design all end in
    // the same balloon.
    if (m_strStake.IsEmpty() || !m_brokenChain.IsHaveStake(m_strStake) ||
        !m_brokenChain.GetRealStake(m_strStake, x, false) || x > m_dEndStake + tol || x < m_dStartStake - tol) {
        DL::ShowToolTip(&m_editStake, kBackCalcCaption, L"受断链影响,桩号 " + m_strStake + L" 不存在", MB_ICONINFORMATION,
                        4000);
        return false;
    }
    const double h = m_dDesignElev;
    const ZDM::CBgsData& a = points[i - 1];
    const ZDM::CBgsData& b = points[i];
    // The incoming grade line at the stake, extended when the stake lies past the point. Curve
    // offsets are measured from this line on both sides of the point, so one equation serves both.
    const double zLine = a.elevation + (b.elevation - a.elevation) * (x - a.stake) / (b.stake - a.stake);

    // T per unit of radius as the grade data's formula gives it: w/2 for the
    // parabola (whose offsets the quadratic models exactly), tan(w/2) for
    // the circle.
    double unitRadius = 0, unitE = 0;
    // Asks for the radius that gives a tangent length of 1 and inverts it. For a parabola with w =
    // 0.05 that radius is 40, so t is 0.025. Without a usable answer t is 0, and the qa guards
    // below then skip both searches instead of dividing by zero.
    const double t = data.ZdmGetREFromT(w, 1.0, unitRadius, unitE) && unitRadius > 0 ? 1 / unitRadius : 0;
    const double d = x - b.stake;
    const double y = std::fabs(h - zLine);
    // From offset y = (d + tR)² / (2R), where d + tR is the distance from the curve's start.
    // Example: t = 0.025, d = -20, y = 0.1 give 0.000625 R² - 1.2 R + 400 = 0, with roots of about
    // 429 and 1491.
    const double qa = t * t, qb = 2 * (std::fabs(t) * d - y), qc = d * d;
    const double disc = qb * qb - 4 * qa * qc;
    // Happens past the point for elevations between the extended incoming line and the outgoing
    // one: with t = 0.025 and d = 20, any y between 0 and 1 has no solution.
    if (disc < 0) {
        MessageBox(L"计算失败，请调整设计标高后重试。", kBackCalcCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    bool found = false;
    if (qa > 0) {
        const double r1 = (-qb - std::sqrt(disc)) / (2 * qa), r2 = (-qb + std::sqrt(disc)) / (2 * qa);
        // The smaller root comes first but may be false. In the example 429 has a tangent of only
        // 10.7 and never reaches a stake 20 away, so TryRadius rejects it; 1491 has 37.3 and fits.
        // The check also catches an elevation on the wrong side of the line, which the absolute
        // value in y hides.
        found = (r1 > 0 && TryRadius(r1, x)) || (r2 > 0 && TryRadius(r2, x));
    }
    if (!found && qa > 0) {
        // The quadratic is the tangent's approximation; the curve the
        // library draws follows the formula setting. Bisect on the design
        // elevation between the radius whose curve just reaches the stake
        // and the largest that fits with both neighbours' curves removed.
        double reach = 0, e = 0, most = 0, tm = 0;
        const double before = points[i - 1].radius, after = points[i + 1].radius;
        RestoreNeighbours(0, 0);
        const bool fits = data.ZdmGetMaxRET(i, most, e, tm);
        // Has to precede the trials below, which save and restore whatever neighbour radii they
        // find.
        RestoreNeighbours(before, after);
        if (fits && data.ZdmGetREFromT(i, reach, e, std::fabs(d))) {
            double low = std::fabs(reach), high = std::fabs(most);
            double lowMiss = ElevationWithRadius(low, x) - h, highMiss = ElevationWithRadius(high, x) - h;
            // Bisection needs the target elevation between those of the two bounds; a miss of 0
            // counts with the negative ones.
            if (low < high && (lowMiss <= 0) != (highMiss <= 0)) {
                for (int step = 0; step < kBackCalcBisections && high - low > kBackCalcMatch * kBackCalcMatch; ++step) {
                    const double mid = (low + high) / 2;
                    const double miss = ElevationWithRadius(mid, x) - h;
                    // Half the tolerance of TryRadius, which leaves a margin for its final check.
                    if (std::fabs(miss) < kBackCalcMatch / 2) {
                        low = high = mid;
                        break;
                    }
                    // The low bound keeps the sign it started with and the high bound the opposite
                    // one, so the solution stays between them and only the low miss has to be
                    // remembered.
                    if ((miss <= 0) == (lowMiss <= 0)) {
                        low = mid;
                        lowMiss = miss;
                    } else {
                        high = mid;
                    }
                }
                found = TryRadius((low + high) / 2, x);
            }
        }
    }
    if (!found) {
        MessageBox(L"计算得出的半径超出了最大半径，请调整设计标高后重试。", kBackCalcCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void CBackCalcVCurveRadDlg::OnTrialCalc() {
    if (m_pGradeData == nullptr || !UpdateData(TRUE)) return;
    if (!CalcRadius()) return;
    // Rounds only the value displayed; the grade point keeps the radius in full precision.
    m_dRadius = Rounded(m_dRadius);
    Fill();
}

void CBackCalcVCurveRadDlg::OnOK() {
    if (m_pGradeData == nullptr || !UpdateData(TRUE)) return;
    // Computes afresh from the boxes, so 试算 need not come first; when no radius is found the
    // dialog stays open for another elevation.
    if (CalcRadius()) CAcUiDialog::OnOK();
}
