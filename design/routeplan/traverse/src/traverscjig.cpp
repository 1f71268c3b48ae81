// The S/C pair drag: the loop around the host's drag, one recalculation at
// the cursor and the preview of both curves.
#include "routeplan/traverse/traverscjig.h"

#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curvetools/curvepreview.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/standards/curvedatadlg.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "mfc/exceptions.h"
#include "win/msgbox.h"

#include <cmath>

using HhQx::CQxData;
using HhQx::CQxdy;

namespace {

// Two samples whose cursor x differ by less than this are one sample.
constexpr double kSameX = 1e-6;
// A typed value is in force above this, and below the largest value.
constexpr double kLeastValue = 0.001;
constexpr double kMostValue = 1e8;
// The range of the control step.
constexpr double kMinStep = 0.001, kMaxStep = 100;
using ge::kPi;
// Tick half-length and arrowhead arm in pixels.
constexpr double kTickPixels = 5;
constexpr double kArmPixels = 2 * kTickPixels;

const wchar_t kCaption[] = L"Tarvel提示";
const wchar_t kUnsolvable[] = L"\n提示：输入的参数不合适，无法生成曲线，请重试。";

// Works by the order of the enumerators, so the modes from SC_T_LS to SC_T2_LS2_R must stay
// together. In these modes the dragged value is the distance from the corner m_jd to the cursor;
// in the others it is the start value plus the sideways offset.
bool TangentMode(int mode) {
    return mode >= SC_T_LS && mode <= SC_T2_LS2_R;
}

AcGeVector3d Turned(const AcGeVector3d& v, double angle) {
    AcGeVector3d r = v;
    return r.rotateBy(angle, AcGeVector3d::kZAxis);
}
// k carries the side of the turn and dTurnAng1 its size: with dAng0 = 0 and a turn of π/2 the
// curve leaves at +π/2 for k = -1 and at -π/2 for k = 1.
double ExitDirection(const CQxData& curve) {
    return curve.dAng0 - curve.k * curve.dTurnAng1;
}

} // namespace

CTraverSCJig::CTraverSCJig() = default;

CTraverSCJig::~CTraverSCJig() {
    delete m_preview;
}

// Divides the screen height in pixels by the view height in drawing units: 1000 pixels over 500
// units give 2 pixels per unit. Pixel sizes are divided by this, so ticks and arrowheads look
// equally large at whatever zoom the drag starts.
double CTraverSCJig::GetPixelsPerUnit() const {
    double pixels = 1000, size = 500;
    resbuf rb;
    if (acedGetVar(L"screensize", &rb) == RTNORM)
        pixels = (rb.restype == RTPOINT || rb.restype == RT3DPOINT) ? rb.resval.rpoint[1] : 200;
    double view = 0;
    if (KV::GetCADVar(L"viewsize", view) == RTNORM) size = view;
    if (!(size > 0)) return pixels;
    return pixels / size;
}

void CTraverSCJig::PlaceTicks() {
    if (!m_preview) return;
    const double h = kTickPixels / m_ppu;
    const AcGeVector3d n1 = Turned(ge::directionAt(m_curve.dAng0), kPi / 2) * h;
    const AcGeVector3d n2 = Turned(ge::directionAt(ExitDirection(m_curve)), kPi / 2) * h;
    m_preview->markC = ge::to2d(m_curve.m_spt + n1);
    m_preview->markD = ge::to2d(m_curve.m_spt - n1);
    m_preview->markE = ge::to2d(m_curve.m_ept + n2);
    m_preview->markF = ge::to2d(m_curve.m_ept - n2);
}

// Chains the elements: each one starts at the point and in the direction where the one before
// ended, which counts on GetCurvePointArray moving `at` on and returning the new angle. An empty
// curve adds nothing and gives false.
bool CTraverSCJig::AppendCurve(const CQxData& curve) {
    const INT_PTR n = curve.m_qxdyArr.GetSize();
    if (n == 0) return false;
    const double arm = kArmPixels / m_ppu;
    AcGePoint2d at = ge::to2d(curve.m_spt);
    double angle = curve.dAng0;
    for (INT_PTR i = 0; i < n; ++i) {
        CQxdy e = curve.m_qxdyArr[i];
        ShowStruct item;
        item.kind = e.nType;
        angle = e.GetCurvePointArray(at, angle, curve.k, item.points, false, nullptr);
        m_preview->shapes.Add(item);
        const AcGeVector3d dir = ge::directionAt(angle);
        const AcGePoint3d p(at.x, at.y, 0);
        ShowStruct head;
        head.kind = 2;
        // The arms point 135° and 225° from the travel direction, that is backwards from the tip.
        // With the direction along +x and an arm of 5 units they end at (-3.54, 3.54) and (-3.54,
        // -3.54) from the tip.
        head.points.append(ge::to2d(p + Turned(dir, 3 * kPi / 4) * arm));
        head.points.append(at);
        head.points.append(ge::to2d(p + Turned(dir, 5 * kPi / 4) * arm));
        m_preview->shapes.Add(head);
    }
    return true;
}

void CTraverSCJig::ShowEntities(bool visible) const {
    AcDbObjectIdArray ids;
    for (const CQxData* c : {&m_curve, &m_otherCurve})
        for (INT_PTR i = 0; i < c->m_qxdyArr.GetSize(); ++i)
            if (!c->m_qxdyArr[i].entId.isNull()) ids.append(c->m_qxdyArr[i].entId);
    DL::MakeVisible(ids, visible);
}

void CTraverSCJig::DragParameter(int curveIndex, double startValue, int dragType, int dragMode) {
    DL::ClearScreen();
    m_ppu = GetPixelsPerUnit();
    m_startValue = startValue;
    m_curveIndex = curveIndex;
    m_dragType = dragType;
    m_dragMode = dragMode;
    m_ipDistance = m_curve.m_jd.distanceTo(m_otherCurve.m_jd);
    m_haveLastX = false;
    m_errorShown = false;
    m_exactValue = 0;

    double T1 = 0, T2 = 0;
    // The ends follow from the tangent lengths on both sides of the corner. With the corner at
    // (100, 0), dAng0 = 0 and T1 = 30 the start is (70, 0). On failure the stored ends stay.
    if (m_curve.CalcCurveT(T1, T2)) {
        m_curve.m_spt = m_curve.m_jd - ge::directionAt(m_curve.dAng0) * T1;
        m_curve.m_ept = m_curve.m_jd + ge::directionAt(ExitDirection(m_curve)) * T2;
    }
    m_basePoint = TangentMode(dragMode) ? m_curve.m_jd : m_curve.m_spt + (m_curve.m_ept - m_curve.m_spt) / 2;

    delete m_preview;
    m_preview = new CDynamicBoundyLine;
    m_preview->markA = m_preview->markB = ge::to2d(m_basePoint);
    PlaceTicks();
    update();

    ShowEntities(false);
    acutPrintf(L"\n鼠标移动方向:向左为负，向右为正");

    const CQxData before = m_curve, otherBefore = m_otherCurve;
    for (;;) {
        setDispPromptText(L"\n选择提示: 改变控制步长(S) / 输入正拖动参数的精确值(J):");
        m_accepted = true;
        // drag() runs sampler(), update() and entity() until the user ends or interrupts it. A
        // keyword comes back here, and `continue` then takes up the drag again with the last good
        // pair.
        const DragStatus status = drag();
        if (status == kKW1) {
            double step = 0;
            if (acedGetDist(nullptr, L"\n输入步长(0.001---100):", &step) != RTNORM) step = 0;
            if (step >= kMinStep && step <= kMaxStep)
                m_step = step;
            else
                acutPrintf(L"\n提示: 控制步长不在范围之内!");
            continue;
        }
        if (status == kKW2) {
            double typed = 0;
            if (acedGetDist(nullptr, L"\n输入参数数值:", &typed) != RTNORM) continue;
            if (!(typed >= kLeastValue && typed < kMostValue)) continue;
            m_exactValue = typed;
            if (!Recalc()) {
                // The cursor takes over again.
                m_exactValue = 0;
                acutPrintf(kUnsolvable);
                continue;
            }
            update();
            entity();
            return;
        }
        if (status == kCancel) {
            // The pair goes back first, because ShowEntities takes the ids from the element
            // arrays, and the ones to show are those hidden at the start.
            m_curve = before;
            m_otherCurve = otherBefore;
            m_accepted = false;
            ShowEntities(true);
            KV::FlushAcadGraphicsQueue();
            return;
        }
        // A pick or Enter takes the last good pair.
        m_accepted = true;
        return;
    }
}

// Only the x distance counts, cut towards zero to whole steps: with a step of 5, 12.7 becomes 10
// and -12.7 becomes -10. A step below kMinStep leaves the offset as it is.
double CTraverSCJig::SampleOffset() const {
    double offset = m_cursorPoint.x - m_basePoint.x;
    if (m_step >= kMinStep) offset = std::trunc(offset / m_step) * m_step;
    return offset;
}

// Returns true only with a new solved pair in place; on false both curves are as before the call.
// A typed value goes first, then the corner distance in the tangent modes, then the start value
// plus the offset: 200 with an offset of 10 gives 210.
bool CTraverSCJig::Recalc() {
    const double offset = SampleOffset();
    double value = m_startValue + offset;
    if (m_exactValue > kLeastValue)
        value = m_exactValue;
    else if (TangentMode(m_dragMode))
        value = m_cursorPoint.distanceTo(m_basePoint);

    const CQxData kept = m_curve, otherKept = m_otherCurve;
    bool solved = false;
    CString failure;
    try {
        solved = CalcCurveT(value);
    } catch (CException* e) {
        wchar_t text[510] = {0};
        e->GetErrorMessage(text, 510);
        e->Delete();
        failure.Format(L"计算时发生错误，错误原因：%s", text);
    } catch (...) {
        failure = L"计算时发生未知错误。";
    }
    if (!failure.IsEmpty()) {
        // A failed calculation may have left the curves half changed.
        solved = false;
        if (!m_errorShown) {
            m_errorShown = true;
            MessageBox(adsw_acadMainWnd(), failure, kCaption, MB_OK | MB_ICONERROR);
        }
    }
    if (!solved || m_curve.m_qxdyArr.GetSize() == 0) {
        m_curve = kept;
        m_otherCurve = otherKept;
        return false;
    }
    double T1 = 0, T2 = 0;
    // This overload belongs to the curve and yields its tangent lengths; the one-argument call
    // above recalculates the pair. Without tangent lengths the ends cannot be placed, so the pair
    // is rolled back here too.
    if (!m_curve.CalcCurveT(T1, T2)) {
        m_curve = kept;
        m_otherCurve = otherKept;
        return false;
    }
    m_curve.m_spt = m_curve.m_jd - ge::directionAt(m_curve.dAng0) * T1;
    m_curve.m_ept = m_curve.m_jd + ge::directionAt(ExitDirection(m_curve)) * T2;
    if (m_preview) {
        m_preview->markB = TangentMode(m_dragMode)
                               ? ge::to2d(m_cursorPoint)
                               : AcGePoint2d(m_preview->markA.x + offset, m_preview->markA.y);
        PlaceTicks();
    }
    return true;
}

AcEdJig::DragStatus CTraverSCJig::sampler() {
    setUserInputControls(
        static_cast<UserInputControls>(kAccept3dCoordinates | kDontUpdateLastPoint | kNullResponseAccepted));
    // The order of the words matters: the first comes back as kKW1, the step, and the second as
    // kKW2, the typed value.
    setKeywordList(L"Selcct Jing");
    const DragStatus status = acquirePoint(m_cursorPoint);
    if (status != kNormal) return status;
    if (m_haveLastX && std::fabs(m_cursorPoint.x - m_lastX) < kSameX) return kNoChange;
    // Noted before the recalculation, so a cursor resting where there is no solution is not
    // calculated again on each sample.
    m_haveLastX = true;
    m_lastX = m_cursorPoint.x;
    // A sample without a solution changes nothing: the preview keeps the
    // last good pair and the drag goes on.
    return Recalc() ? kNormal : kNoChange;
}

bool CTraverSCJig::update() {
    if (!m_preview) return false;
    m_preview->shapes.RemoveAll();
    if (!AppendCurve(m_curve)) return false;
    if (!AppendCurve(m_otherCurve)) return false;
    if (m_dataWindow) {
        // m_curve is the dragged one, so the index decides the order: the window gets curve 0
        // first, whichever of the two is dragged.
        if (m_curveIndex == 0)
            m_dataWindow->ShowQxdyData(m_curve, m_otherCurve, L"");
        else
            m_dataWindow->ShowQxdyData(m_otherCurve, m_curve, L"");
    }
    return true;
}

AcDbEntity* CTraverSCJig::entity() const {
    return m_preview;
}
