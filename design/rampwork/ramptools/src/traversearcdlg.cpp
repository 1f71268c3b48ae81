/*
 * Keeps one arc, m_curve, in step with whichever of R, L and T was changed last. SetDesignData has
 * to run before the dialog opens, because OnInitDialog derives the turn angle α from β. A typed
 * value goes through its handler, which settles R and L; then RecomputeArc rebuilds the curve,
 * SyncValuesFromCurve brings members and boxes into line with it, and RedrawCurve draws it, each
 * step reading what the one before left. A drag takes a finished curve from the jig and joins that
 * path at the sync. The ids of the drawn entities live in the curve's pieces, so the entities are
 * erased before the pieces are dropped. The two lines are changed in OnOK alone.
 */
#include "rampwork/ramptools/traversearcdlg.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/curvemethod/bitmaps.h"
#include "rampwork/curvemethod/values.h"
#include "rampwork/ramptools/angles.h"

#include "drafting/entcreate.h"
#include "roadcore/curvetools/curvedragjig.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadstore/roadtol.h"

#include "hostui/hostwnd.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "win/msgbox.h"

#include <cmath>
#include <exception>

namespace rampwork::ramptools {

namespace {

using platform::dialogstyle::kChild;
using D = CTraverseMethodArcDlg;
using curvemethod::CutDecimals;
using curvemethod::kAxisLayer;

constexpr const wchar_t* kArcDialogName = L"RMW:TraverseMethodArcDlg";
constexpr const wchar_t* kArcCaption = L"Tarvel提示";
// The smallest R, L or T taken; a smaller one puts the previous one back.
constexpr double kLeastValue = 0.0001;
// The stubs of the arc's traverse at its ends.
constexpr double kTraverseStub = 0.01;

// A plan of the arc in the corner of two lines: the switchback one winds
// round the far side of the corner.
std::vector<BYTE> ArcPicture(bool switchback) {
    constexpr int w = 160, h = 100;
    return curvemethod::BitmapBytes(w, h, [switchback](int x, int y) -> std::uint32_t {
        const bool line1 = y == 80 && x < 120;                       // along to the corner
        // On whole pixels, less than 1 means exactly equal: (100, 60) gives 20 − 20 = 0 and is
        // black, its neighbour (101, 60) gives −1 and is not.
        const bool line2 = std::abs((120 - x) - (80 - y)) < 1 && y < 80; // back up at 45°
        const double dx = x - (switchback ? 130.0 : 90.0), dy = y - (switchback ? 50.0 : 50.0);
        const double r = std::sqrt(dx * dx + dy * dy);
        const bool arc = std::fabs(r - 28) < 1;
        // The lines are tested before the ring, so they stay black where the two cross.
        if (line1 || line2) return 0x000000;
        return arc ? 0xC02020 : 0xFFFFFF;
    });
}

// A namespace-scope object, so both pictures are computed during static initialisation. Labels 246
// and 247 carry SS_NOTIFY because a static control sends no STN_CLICKED without it. The drag
// buttons have no WS_TABSTOP, so Tab goes from R to L to T.
const platform::ResourceRegistration kArcResources({
    .dialogs = {{.id = D::IDD,
                 .caption = L"圆弧设计",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 250, 150},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{D::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {7, 7, 110, 80}},
                              {static_cast<UINT>(-1), L"Static", L"设计参数", kChild | SS_LEFT, {125, 7, 60, 8}},
                              {246, L"Static", L"R:", kChild | SS_LEFT | SS_NOTIFY, {125, 22, 12, 8}},
                              {D::IDC_R, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {140, 20, 70, 12}},
                              {D::IDC_R_DRAG, L"Button", L"", kChild | BS_PUSHBUTTON, {214, 20, 12, 12}},
                              {247, L"Static", L"L:", kChild | SS_LEFT | SS_NOTIFY, {125, 38, 12, 8}},
                              {D::IDC_L, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {140, 36, 70, 12}},
                              {D::IDC_L_DRAG, L"Button", L"", kChild | BS_PUSHBUTTON, {214, 36, 12, 12}},
                              {static_cast<UINT>(-1), L"Static", L"T:", kChild | SS_LEFT, {125, 54, 12, 8}},
                              {D::IDC_T, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {140, 52, 70, 12}},
                              {D::IDC_T_DRAG, L"Button", L"", kChild | BS_PUSHBUTTON, {214, 52, 12, 12}},
                              {D::IDC_SWITCHBACK, L"Button", L"回头型", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, {125, 72, 50, 10}},
                              {D::IDC_ADJUST_VIEW, L"Button", L"调整视区", kChild | BS_PUSHBUTTON | WS_TABSTOP, {7, 126, 55, 14}},
                              {D::IDC_REFRESH, L"Button", L"刷新图形", kChild | BS_PUSHBUTTON | WS_TABSTOP, {67, 126, 55, 14}},
                              {IDOK, L"Button", L"确定", kChild | BS_PUSHBUTTON | WS_TABSTOP, {130, 126, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kChild | BS_PUSHBUTTON | WS_TABSTOP, {190, 126, 50, 14}}}}},
    .binaries = {{.type = RT_BITMAP, .name = D::IDB_NORMAL, .bytes = ArcPicture(false)},
                 {.type = RT_BITMAP, .name = D::IDB_SWITCHBACK, .bytes = ArcPicture(true)}},
});

// Counterclockwise for a positive angle, seen from +Z. rotateBy changes its vector in place, so v
// is taken by value to leave the caller's vector alone.
AcGeVector3d TurnedBy(AcGeVector3d v, double angle) {
    return v.rotateBy(angle, AcGeVector3d::kZAxis);
}

// Erases the entities of the curve's pieces; a piece with a null id has none and is skipped. Call
// it while the pieces still hold their ids: once they are removed or overwritten, the entities can
// no longer be found from here.
void EraseElement(const HhQx::CQxData& curve) {
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (!curve.m_qxdyArr[i].entId.isNull()) KV::Erase(curve.m_qxdyArr[i].entId);
}

} // namespace

// The three values are taken when focus leaves their box, not at each keystroke, so a half-typed
// number never rebuilds the arc.
BEGIN_MESSAGE_MAP(CTraverseMethodArcDlg, CAcUiDialog)
ON_EN_KILLFOCUS(CTraverseMethodArcDlg::IDC_R, &CTraverseMethodArcDlg::OnRChanged)
ON_EN_KILLFOCUS(CTraverseMethodArcDlg::IDC_L, &CTraverseMethodArcDlg::OnLChanged)
ON_EN_KILLFOCUS(CTraverseMethodArcDlg::IDC_T, &CTraverseMethodArcDlg::OnTChanged)
ON_BN_CLICKED(CTraverseMethodArcDlg::IDC_SWITCHBACK, &CTraverseMethodArcDlg::OnSwitchback)
ON_BN_CLICKED(CTraverseMethodArcDlg::IDC_ADJUST_VIEW, &CTraverseMethodArcDlg::OnAdjustView)
ON_BN_CLICKED(CTraverseMethodArcDlg::IDC_R_DRAG, &CTraverseMethodArcDlg::OnDragR)
ON_BN_CLICKED(CTraverseMethodArcDlg::IDC_L_DRAG, &CTraverseMethodArcDlg::OnDragL)
ON_BN_CLICKED(CTraverseMethodArcDlg::IDC_T_DRAG, &CTraverseMethodArcDlg::OnDragT)
ON_CONTROL_RANGE(STN_CLICKED, 246, 247, &CTraverseMethodArcDlg::OnLabel)
END_MESSAGE_MAP()

CTraverseMethodArcDlg::CTraverseMethodArcDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// Defined here because the header only forward-declares CShowCurveDataDlg, and the unique_ptr
// needs the complete type to delete it.
CTraverseMethodArcDlg::~CTraverseMethodArcDlg() = default;

// Stores the input without computing or drawing anything. The curve's k and nQxType matter later:
// RecomputeArc takes the turning side and the kind of construction from them. m_R, m_L and m_T are
// not set from the curve here.
void CTraverseMethodArcDlg::SetDesignData(AcDbObjectId line1, AcDbObjectId line2, double startDirection,
                                          double beta, AcGePoint3d intersection, HhQx::CQxData curve) {
    m_line1 = line1;
    m_line2 = line2;
    m_theta1 = startDirection;
    m_beta = beta;
    m_intersection = intersection;
    m_curve = curve;
}

void CTraverseMethodArcDlg::FitLine(AcGePoint3d& start, AcGePoint3d& end, const AcGePoint3d& I,
                                    const AcGePoint3d& P, const AcGeVector3d& along, bool switchback, bool second) {
    // d is the tangent length; a and b tell how far each end lies beyond P as seen from I,
    // negative when it lies between the two. With d = 30, ends 100 and 10 away give a = 70 and b =
    // −20. k equals the line's length when both ends are on the same side of I.
    const double d = P.distanceTo(I);
    const double a = start.distanceTo(I) - d, b = end.distanceTo(I) - d;
    const double k = std::fabs(a - b);
    const bool startNearer = a - b <= road::kSameLength;
    // The plain arc keeps the part of the line beyond P. In the example above the end moves to P
    // and the line runs from 100 to 30.
    if (!switchback) {
        // The whole line lies short of P, so nothing of it can be kept in place: it is laid out
        // again from P, away from I, with its old length.
        if (a <= 0 && b <= 0) {
            start = P;
            end = P - along * k;
        } else if (a > 0 && b <= 0) {
            end = P;
        } else if (a <= 0 && b > 0) {
            start = P;
        } else if (startNearer) {
            start = P;
        } else {
            end = P;
        }
        return;
    }
    // The switchback arc keeps the part on I's side of P, so the choices are reversed: an end
    // beyond P is cut back to it, and if neither is beyond, the farther end is extended to it.
    if (a <= 0 && b <= 0) {
        if (startNearer)
            end = P;
        else
            start = P;
    } else if (a > 0 && b <= 0) {
        start = P;
    } else if (a <= 0 && b > 0) {
        end = P;
    } else {
        start = P;
        end = second ? P + along * k : P - along * k;
    }
}

// No control is bound here; values pass through ReadControls and WriteControls instead, so
// UpdateData would not refresh them.
void CTraverseMethodArcDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
}

// An edit's number by the typed rule; 0 while it holds none.
double CTraverseMethodArcDlg::Value(int id) const {
    CString text;
    GetDlgItemText(id, text);
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// Overwrites all three values with the boxes' text, rounded as shown and with no lower limit. A
// handler therefore saves its old value first and derives the other two afresh.
void CTraverseMethodArcDlg::ReadControls() {
    m_R = Value(IDC_R);
    m_L = Value(IDC_L);
    m_T = Value(IDC_T);
    m_switchback = IsDlgButtonChecked(IDC_SWITCHBACK) ? 1 : 0;
}

// The 5 decimals must match those in CutDecimals in the change handlers, or an untouched box would
// look edited.
void CTraverseMethodArcDlg::WriteControls() {
    SetDlgItemText(IDC_R, DL::ConvertDoubleToString(m_R, 5));
    SetDlgItemText(IDC_L, DL::ConvertDoubleToString(m_L, 5));
    SetDlgItemText(IDC_T, DL::ConvertDoubleToString(m_T, 5));
    CheckDlgButton(IDC_SWITCHBACK, m_switchback);
}

BOOL CTraverseMethodArcDlg::OnInitDialog() {
    SetDialogName(kArcDialogName);
    CAcUiDialog::OnInitDialog();
    m_dataWindow = std::make_unique<CShowCurveDataDlg>();
    // Shown without activation, so the focus stays in this dialog. If creation fails the dialog
    // works without the data window, which is why its handle is tested before use.
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOWNOACTIVATE);
    WriteControls();
    // The plain arc turns by π − β: lines meeting at β = 120° give α = 60°.
    m_alpha = ge::kPi - m_beta;
    ShowPicture();
    if (m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
    return TRUE;
}

void CTraverseMethodArcDlg::ShowPicture() {
    m_picture = m_switchback == 1 ? IDB_SWITCHBACK : IDB_NORMAL;
    CBitmap bitmap;
    if (bitmap.LoadBitmap(m_picture))
        if (auto* picture = static_cast<CStatic*>(GetDlgItem(IDC_PICTURE))) picture->SetBitmap(bitmap);
}

// Takes L and R from the curve's first piece, cut to 5 decimals, and T from the cut R. The curve
// itself keeps its full precision. With no piece the members stay as they are and are just written
// to the boxes.
void CTraverseMethodArcDlg::SyncValuesFromCurve() {
    if (m_curve.m_qxdyArr.GetSize() > 0) {
        m_L = CutDecimals(m_curve.m_qxdyArr[0].L, 5);
        m_R = CutDecimals(m_curve.m_qxdyArr[0].R1, 5);
        m_T = CutDecimals(std::tan((ge::kPi - m_beta) / 2) * m_R, 5);
    }
    WriteControls();
}

// Rebuilds the single arc from m_R, m_L, θ1 and the curve's turning side; T is always derived,
// never read. m_R must not be zero, since the turn is L / R. Nothing is drawn here, so RedrawCurve
// has to follow.
void CTraverseMethodArcDlg::RecomputeArc() {
    EraseElement(m_curve);
    // The same formula serves both kinds of arc, as both lie on one circle. With β = 120° and R =
    // 100, T = tan 30° · 100 = 57.735.
    m_T = std::tan((ge::kPi - m_beta) / 2) * m_R;
    const AcGeVector3d u = ge::directionAt(m_theta1);
    const AcGePoint3d S = m_switchback == 1 ? m_intersection + u * m_T : m_intersection - u * m_T;
    const int turn = m_curve.k;
    m_curve.m_spt = S;
    m_curve.dAng0 = m_theta1;
    m_curve.m_qxdyArr.RemoveAll();
    HhQx::CQxdy arc;
    // Equal radii at both ends make the piece an arc, and HhQx::Length marks m_L as its length.
    arc.SetValue(-1, 1, m_R, m_R, m_L, HhQx::Length);
    m_curve.m_traversePts.setLogicalLength(0);
    if (m_curve.nQxType == 1) {
        // With turn 1 the centre lies to the right of u and the arc runs clockwise; with −1 both
        // are mirrored. For u = (1, 0), turn 1 and a quarter circle, C is R below S, E is R to the
        // right of C, and endDir points down.
        const AcGePoint3d C = S + TurnedBy(u, -turn * ge::kPi / 2) * m_R;
        const AcGePoint3d E = C + TurnedBy(S - C, -turn * m_L / m_R);
        const AcGeVector3d endDir = TurnedBy((E - C).normal(), -turn * ge::kPi / 2);
        arc.spt = S;
        arc.ept = E;
        m_curve.m_traversePts.append(S);
        m_curve.m_traversePts.append(S + u * kTraverseStub);
        m_curve.m_traversePts.append(E - endDir * kTraverseStub);
        m_curve.m_traversePts.append(E);
        m_curve.m_ept = E;
    } else {
        m_curve.m_jd = m_intersection;
        m_curve.dTurnAng1 = m_beta + ge::kPi;
        arc.CalcEndPt(S, m_theta1, turn);
        m_curve.m_traversePts.append(m_intersection);
        m_curve.m_traversePts.append(S);
        m_curve.m_traversePts.append(arc.ept);
        m_curve.m_traversePts.append(m_intersection);
        m_curve.m_ept = arc.ept;
    }
    m_curve.m_qxdyArr.Add(arc);
}

void CTraverseMethodArcDlg::RedrawCurve() {
    // The layer is made before the drawing that goes on it. The arrow comes last because
    // ClearScreen would otherwise run after it.
    curvemethod::MakeAxisLayer();
    m_curve.Draw(kAxisLayer, true);
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
    DL::ClearScreen();
    m_curve.DrawArrow(true);
}

void CTraverseMethodArcDlg::OnRChanged() {
    // The value as shown, untouched (the focus only passed through): the arc
    // stays as it is, so that it does not drift by the shown rounding.
    if (Value(IDC_R) == CutDecimals(m_R, 5)) return;
    const double kept = m_R;
    ReadControls();
    if (m_R <= kLeastValue) m_R = kept; // the previous R shown again and used
    // With β = 120° and R = 100, L = 1.047198 · 100 = 104.7198. RecomputeArc then supplies T.
    m_L = m_alpha * m_R;
    RecomputeArc();
    SyncValuesFromCurve();
    RedrawCurve();
}

void CTraverseMethodArcDlg::OnLChanged() {
    // The value as shown, untouched (the focus only passed through): the arc
    // stays as it is, so that it does not drift by the shown rounding.
    if (Value(IDC_L) == CutDecimals(m_L, 5)) return;
    const double kept = m_L;
    // This also rereads R, but the next lines replace it, so L alone decides the new arc. An empty
    // box reads as 0 and brings the kept L back.
    ReadControls();
    if (m_L <= kLeastValue) m_L = kept;
    m_R = m_L / m_alpha;
    RecomputeArc();
    SyncValuesFromCurve();
    RedrawCurve();
}

void CTraverseMethodArcDlg::OnTChanged() {
    // The value as shown, untouched (the focus only passed through): the arc
    // stays as it is, so that it does not drift by the shown rounding.
    if (Value(IDC_T) == CutDecimals(m_T, 5)) return;
    const double kept = m_T;
    ReadControls();
    if (m_T <= kLeastValue) m_T = kept;
    // Inverts T = R · tan((π − β) / 2), then takes L from R as the R handler does.
    m_R = m_T / std::tan((ge::kPi - m_beta) / 2);
    m_L = m_alpha * m_R;
    RecomputeArc();
    SyncValuesFromCurve();
    RedrawCurve();
}

// Swaps the arc for the rest of its own circle. Reversing both θ1 and k leaves S, the centre and E
// where they were, while the turn becomes 2π minus the old one: at β = 120° and R = 100, 60°
// becomes 300° and L grows from 104.72 to 523.60.
void CTraverseMethodArcDlg::OnSwitchback() {
    ReadControls();
    const bool on = m_switchback == 1;
    m_alpha = on ? m_beta + ge::kPi : ge::kPi - m_beta;
    // Passes only when the box and the curve's type disagree, so an arc already of the chosen kind
    // is not reversed twice.
    if ((on && m_curve.nQxType == 1) || (!on && m_curve.nQxType == 12)) {
        m_theta1 = NormalizeAngle(m_curve.dAng0 + ge::kPi);
        m_curve.dAng0 = m_theta1;
        m_curve.k = -m_curve.k;
        m_curve.nQxType = on ? 12 : 1;
        m_L = m_R * m_alpha;
        RecomputeArc();
        SyncValuesFromCurve();
        RedrawCurve();
    }
    ShowPicture();
}

void CTraverseMethodArcDlg::OnAdjustView() {
    BeginEditorCommand();
    ads_point point;
    acedInitGet(0, nullptr);
    // The prompt merely holds the command open while the view is changed; the point and the return
    // code are not used, so a pick and a cancel both go on.
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", point);
    m_curve.DrawArrow(true);
    CompleteEditorCommand();
}

void CTraverseMethodArcDlg::OnLabel(UINT id) {
    m_help.ShowFor(this, static_cast<int>(id));
}

void CTraverseMethodArcDlg::OnDragR() {
    RunDrag(m_R, 6, m_switchback == 1 ? 12 : 1);
}

void CTraverseMethodArcDlg::OnDragL() {
    // From R = L/α, the arc's own turn angle (π + β for a switchback arc).
    RunDrag(m_L / m_alpha, 11, m_switchback == 1 ? 12 : 1);
}

void CTraverseMethodArcDlg::OnDragT() {
    RunDrag(m_T, 0, m_switchback == 1 ? 16 : 6);
}

// Drags the arc in the drawing and takes over the result only if it was accepted; otherwise
// m_curve and its entities stay. The caller's value is fixed before ReadControls replaces the
// members with the rounded text.
void CTraverseMethodArcDlg::RunDrag(double value, int type, int mode) {
    ReadControls();
    DynamicCurveJig jig(m_curve);
    // A borrowed pointer: the dialog keeps ownership, and the jig ends with this call.
    jig.dataWindow = m_dataWindow.get();
    jig.deflection = m_switchback == 1 ? m_beta + ge::kPi : ge::kPi - m_beta;
    BeginEditorCommand();
    bool failed = false;
    // Both handlers note the failure and fall through instead of returning, so that
    // CompleteEditorCommand still matches BeginEditorCommand.
    try {
        jig.doit(value, type, 0, mode);
    } catch (const std::exception& e) {
        const CString reason = CString(platform::Utf8ToWide(e.what()).c_str()).Left(510);
        CString text;
        text.Format(L"动态拖动时发生错误，错误原因：%s\n请重新启动AutoCAD后重试。", reason.GetString());
        ::MessageBox(adsw_acadMainWnd(), text.GetString(), kArcCaption, MB_ICONERROR);
        failed = true;
    } catch (...) {
        ::MessageBox(adsw_acadMainWnd(), L"发生未知错误，\n请重新启动AutoCAD后重试。", kArcCaption, MB_ICONERROR);
        failed = true;
    }
    if (!failed && jig.accepted) {
        // Must precede the assignment, which overwrites the ids of the old arc's entities.
        EraseElement(m_curve);
        m_curve = jig.curve;
        SyncValuesFromCurve();
        RedrawCurve();
    }
    CompleteEditorCommand();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
    m_curve.DrawArrow(true);
    // Posted, not sent, so this handler finishes before the dialog closes. By default WM_CLOSE
    // ends a dialog as Cancel does, so OnCancel erases the arc.
    if (failed) PostMessage(WM_CLOSE);
}

BOOL CTraverseMethodArcDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // Enter never closes the dialog; in R, L or T it runs that value's
        // handler.
        CWnd* focus = GetFocus();
        // With no focus window the id is 0, which matches none of the boxes. Returning TRUE marks
        // the key as handled, so it does not reach a default button either.
        const int id = focus != nullptr ? focus->GetDlgCtrlID() : 0;
        if (id == IDC_R) OnRChanged();
        if (id == IDC_L) OnLChanged();
        if (id == IDC_T) OnTChanged();
        return TRUE;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

// Uses the curve as last computed without rereading the boxes: clicking OK takes the focus from an
// edit, whose handler has already run.
void CTraverseMethodArcDlg::OnOK() {
    EraseElement(m_curve);
    curvemethod::MakeAxisLayer();
    m_curve.Draw(kAxisLayer, true);
    const bool switchback = m_switchback == 1;
    const AcGePoint3d S = m_curve.m_spt, E = m_curve.m_ept;
    const AcGeVector3d u = ge::directionAt(m_theta1);
    // A zero vector has no direction to normalise, so u stands in when E falls on the intersection
    // point.
    const AcGeVector3d v = (m_intersection - E).isZeroLength() ? u : (m_intersection - E).normal();
    const struct {
        AcDbObjectId id;
        AcGePoint3d point;
        AcGeVector3d along;
        bool second;
    } kLines[] = {{m_line1, S, u, false}, {m_line2, E, v, true}};
    for (const auto& line : kLines) {
        AcDbLine* entity = nullptr;
        if (acdbOpenObject(entity, line.id, AcDb::kForWrite) != Acad::eOk) {
            ::MessageBox(adsw_acadMainWnd(), L"程序错误：无法修改直线端点，请重试。", kArcCaption, MB_ICONERROR);
            return; // the dialog stays open
        }
        AcGePoint3d start = entity->startPoint(), end = entity->endPoint();
        FitLine(start, end, m_intersection, line.point, line.along, switchback, line.second);
        entity->setStartPoint(start);
        entity->setEndPoint(end);
        entity->setLayer(kAxisLayer);
        // Ends the write access, so that the entity can be opened again elsewhere.
        entity->close();
    }
    m_curve.DrawArrow(true);
    CAcUiDialog::OnOK();
}

// Removes the drawn arc and leaves the lines alone.
void CTraverseMethodArcDlg::OnCancel() {
    EraseElement(m_curve);
    DL::ClearScreen();
    CAcUiDialog::OnCancel();
}

// The help and data windows go while the dialog's own window still exists. The data window is
// destroyed before its object is deleted, and the null pointer left behind is what the later
// checks test for.
BOOL CTraverseMethodArcDlg::DestroyWindow() {
    m_help.Destroy();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->DestroyWindow();
    m_dataWindow.reset();
    return CAcUiDialog::DestroyWindow();
}

} // namespace rampwork::ramptools
