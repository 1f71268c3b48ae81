/*
 * Drags a lane of two elements, a lead-in and a spiral, by one parameter at a time, by the end
 * circle's centre or along the main line. Run hides the drawn pieces and loops over drag(), which
 * calls sampler and then update; sampler passes the cursor to ComputeFromCursor, which turns it
 * into a value, has ApplyValue put it into the curve and places the elements again. The member
 * curve is changed in place: a failed sample restores it, and so does a cancelled drag. SetCurve
 * and SetGeometry must come before Run, and accepted tells the caller afterwards whether to take
 * the curve over.
 */
#include "rampwork/ramptools/dscljig.h"

#include "rampwork/ramptools/lane.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curvetools/curvepreview.h"
#include "roadcore/standards/curvedatadlg.h"

#include "hostui/hostwnd.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "win/msgbox.h"

#include <cmath>
#include <exception>

namespace rampwork::ramptools {
namespace {

constexpr const wchar_t* kJigCaption = L"Tarvel提示";
constexpr const wchar_t* kJigBadValue = L"\n提示：输入的参数不合适，无法生成曲线，请重试。";
// A spiral may turn a full circle and this much more.
constexpr double kJigTurnSlack = 0.0001;
// A cursor that moved less than this in x is the same sample.
constexpr double kSameCursorX = 1e-6;
// A typed value below this is no value (except a length of 0).
constexpr double kLeastTypedValue = 0.00001;
// The range of a step.
constexpr double kLeastStep = 0.001, kMostStep = 100;
// The pixels across the screen when SCREENSIZE cannot be read.
constexpr double kJigScreenPixels = 200;

AcGeVector3d JigTurned(AcGeVector3d v, double angle) {
    return v.rotateBy(angle, AcGeVector3d::kZAxis);
}

AcGePoint2d JigFlat(const AcGePoint3d& p) {
    return AcGePoint2d(p.x, p.y);
}

// The ends of the elements placed from the curve's start; the end
// direction.
double JigPlaceElements(HhQx::CQxData& curve) {
    // Each element starts at the point and in the direction where the one before it ended, so a
    // new length of the first one moves the spiral too. Without elements the end falls on the
    // start.
    AcGePoint3d at = curve.m_spt;
    double direction = curve.dAng0;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        direction = curve.m_qxdyArr[i].CalcEndPt(at, direction, curve.k);
        at = curve.m_qxdyArr[i].ept;
    }
    curve.m_ept = at;
    return direction;
}

} // namespace

CDsclDynamicJig::CDsclDynamicJig() = default;
// Defined here, where the preview's type is complete, because the smart pointer deletes it.
CDsclDynamicJig::~CDsclDynamicJig() = default;

// The main line is kept as a bare pointer and not owned: the caller must hold it open until Run
// has returned.
void CDsclDynamicJig::SetCurve(const HhQx::CQxData& lane, const AcDbCurve* mainLine, bool reverseTranslation,
                               double deflection) {
    curve = lane;
    m_mainLine = mainLine;
    m_reverse = reverseTranslation;
    m_deflection = deflection;
}

void CDsclDynamicJig::SetGeometry(const AcGePoint3d& p1, const AcGePoint3d& p3, double deflection, double W1) {
    P1 = p1;
    P3 = p3;
    m_deflection = deflection;
    m_W1 = W1;
}

// Divides sizes given in pixels into drawing units: 1000 pixels over a view of 50 units give 20,
// so a marker of 10 pixels becomes 0.5 units. It is asked anew at each sample, as the user may
// zoom during the drag. A view size of 0 gives 1 instead of a division by zero.
double CDsclDynamicJig::PixelScale() const {
    AcGePoint3d screen;
    double pixels = kJigScreenPixels;
    if (KV::GetCADVar(L"screensize", screen) == RTNORM && screen.x > 0) pixels = screen.x;
    const double view = KV::GetCADDblVar(L"viewsize");
    return view > 0 ? pixels / view : 1;
}

void CDsclDynamicJig::ShowPieces(bool visible) const {
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (!curve.m_qxdyArr[i].entId.isNull()) ids.append(curve.m_qxdyArr[i].entId);
    DL::MakeVisible(ids, visible);
    KV::FlushAcadGraphicsQueue();
}

void CDsclDynamicJig::FillShapes(double marker) {
    m_preview->shapes.RemoveAll();
    AcGePoint2d at = JigFlat(curve.m_spt);
    double direction = curve.dAng0;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        ShowStruct shape;
        shape.kind = curve.m_qxdyArr[i].nType;
        direction = curve.m_qxdyArr[i].GetCurvePointArray(at, direction, curve.k, shape.points, false, nullptr);
        m_preview->shapes.Add(shape);
        const AcGeVector3d along = ge::directionAt(direction);
        const AcGePoint3d end(at.x, at.y, 0);
        // A two-stroke tick marks the element's end, its strokes going 135° and 90° to the left of
        // the end direction. At (0,0) heading along x with a marker of 1, it runs from
        // (-0.71,0.71) through (0,0) to (0,1).
        ShowStruct tick;
        tick.kind = 2;
        tick.points.append(JigFlat(end + JigTurned(along, ge::kPi * 3 / 4) * marker));
        tick.points.append(at);
        tick.points.append(JigFlat(end + JigTurned(along, ge::kPi / 2) * marker));
        m_preview->shapes.Add(tick);
    }
}

void CDsclDynamicJig::Run(int mode) {
    const double scale = PixelScale();
    m_mode = mode;
    // The lane's start is the zero of the drag: values are measured from it along x, however the
    // lane itself lies.
    m_base = curve.m_spt;
    m_preview = std::make_unique<CDynamicBoundyLine>();
    const double marker = m_preview->markerSize / scale;
    m_preview->markA = m_preview->markB = JigFlat(m_base);
    const AcGeVector3d normal = JigTurned(ge::directionAt(curve.dAng0), ge::kPi / 2);
    m_preview->markC = JigFlat(curve.m_spt + normal * marker);
    m_preview->markD = JigFlat(curve.m_spt - normal * marker);
    m_preview->markE = JigFlat(curve.m_ept + normal * marker);
    m_preview->markF = JigFlat(curve.m_ept - normal * marker);
    FillShapes(marker);
    ShowPieces(false);
    acutPrintf(L"\n 鼠标移动方向:向左为负，向右为正");
    for (;;) {
        // A negative value stands for no typed value; it is reset before each drag so that the
        // cursor governs again.
        exactValue = -1;
        setDispPrompt(mode == 4 || mode == 5 ? L"\n操作提示: 回车或者右键退出:"
                                             : L"\n选择提示: 改变控制步长(S) / 输入正拖动参数的精确值(J) :");
        // Saved for each drag, since the samples overwrite the curve, P1 and P3 while it runs.
        const HhQx::CQxData kept = curve;
        const AcGePoint3d keptP1 = P1, keptP3 = P3;
        accepted = true;
        const DragStatus status = drag();
        if (status == kKW1) {
            double value = 0;
            if (acedGetDist(nullptr, L"\n输入步长(0.001---100):", &value) == RTNORM) {
                if (value >= kLeastStep && value <= kMostStep)
                    step = value;
                else
                    acutPrintf(L"\n提示: 控制步长不在范围之内!");
            }
            continue;
        }
        if (status == kKW2) {
            double value = -1;
            if (acedGetDist(nullptr, L"\n输入参数数值:", &value) != RTNORM) continue;
            exactValue = value;
            // Zero is a valid length for the first element (mode 0) but not a valid radius or
            // spiral parameter.
            if ((value < kLeastTypedValue && mode != 0) || !ComputeFromCursor()) {
                acutPrintf(kJigBadValue);
                continue;
            }
            // No drag is running here to call it, so the preview and the data window are brought
            // up to date by hand.
            update();
            accepted = true; // the pieces stay hidden: the dialog erases them
            return;
        }
        // Enter and the right button count as giving up, like Esc.
        if (status == kCancel || status == kNull) {
            curve = kept;
            P1 = keptP1;
            P3 = keptP3;
            accepted = false;
            ShowPieces(true);
            return;
        }
        // The pieces shown again still have the old shape; the caller erases them and draws the
        // accepted curve.
        if (status == kNormal) {
            accepted = true;
            ShowPieces(true);
            return;
        }
    }
}

AcEdJig::DragStatus CDsclDynamicJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kDontUpdateLastPoint |
                                                        kNullResponseAccepted));
    // The capitals are the short forms S and J, and the order matters: the first word arrives in
    // Run as kKW1, the second as kKW2.
    setKeywordList(L"Selcct Jing");
    const DragStatus status = acquirePoint(cursorPoint);
    if (status != kNormal) return status;
    if (m_haveLastX && std::fabs(cursorPoint.x - m_lastX) < kSameCursorX) return kNoChange;
    m_haveLastX = true;
    m_lastX = cursorPoint.x;
    // A sample that gives no lane changes nothing and the drag goes on.
    return ComputeFromCursor() ? kNormal : kNoChange;
}

bool CDsclDynamicJig::ComputeFromCursor() {
    const double scale = PixelScale();
    double d = cursorPoint.x - m_base.x;
    // Cuts the travel to whole steps towards zero: with a step of 5, 12.7 becomes 10 and -12.7
    // becomes -10. A step of 0 leaves it continuous.
    if (step > 0) d = std::trunc(d / step) * step;
    double value = d;
    if (exactValue > 0)
        value = exactValue;
    else if (std::fabs(exactValue) <= kLeastTypedValue && m_mode == 0)
        value = exactValue;
    const HhQx::CQxData kept = curve;
    bool ok = false;
    // Errors of the curve calculation are caught here so that they do not pass through the host's
    // drag loop; ok stays false and the sample is dropped.
    try {
        ok = ApplyValue(value);
    } catch (const std::exception& e) {
        const CString reason = CString(platform::Utf8ToWide(e.what()).c_str()).Left(510);
        CString text;
        text.Format(L"计算时发生错误，错误原因：%s\n请重新启动AutoCAD后重试。", reason.GetString());
        ::MessageBox(adsw_acadMainWnd(), text.GetString(), kJigCaption, MB_ICONERROR);
    } catch (...) {
        ::MessageBox(adsw_acadMainWnd(), L"计算时发生未知错误，\n请重新启动AutoCAD后重试。", kJigCaption, MB_ICONERROR);
    }
    if (!ok || curve.m_qxdyArr.GetSize() == 0) {
        curve = kept;
        return false;
    }
    const double endDirection = JigPlaceElements(curve);
    if (m_preview) {
        const double marker = m_preview->markerSize / scale;
        if (m_mode == 4 || m_mode == 5)
            m_preview->markB = JigFlat(cursorPoint);
        else
            m_preview->markB = AcGePoint2d(m_base.x + value, m_base.y);
        const AcGeVector3d n0 = JigTurned(ge::directionAt(curve.dAng0), ge::kPi / 2);
        const AcGeVector3d n1 = JigTurned(ge::directionAt(endDirection), ge::kPi / 2);
        m_preview->markC = JigFlat(curve.m_spt + n0 * marker);
        m_preview->markD = JigFlat(curve.m_spt - n0 * marker);
        m_preview->markE = JigFlat(curve.m_ept + n1 * marker);
        m_preview->markF = JigFlat(curve.m_ept - n1 * marker);
    }
    return true;
}

bool CDsclDynamicJig::ApplyValue(double v) {
    if (curve.m_qxdyArr.GetSize() != 2) return false;
    // Changes go to a copy, so each early return leaves the member curve as it was.
    HhQx::CQxData work = curve;
    HhQx::CQxdy& first = work.m_qxdyArr[0];
    HhQx::CQxdy& spiral = work.m_qxdyArr[1];
    // Modes 0 to 3 set a length, a spiral parameter or a radius, so a cursor left of the start
    // changes nothing.
    if (v < 0 && m_mode <= 3) return false;
    // Refuses a spiral that turns more than a full circle or has no length, as between equal
    // radii. From a straight start to R2 50, A 200 would turn 200²/(2·50²) = 8 radians and is
    // refused; A 150 turns 4.5 and passes.
    auto respiral = [&spiral](double R1, double R2, double A) {
        if (HhQx::GetSpiralTurnAng(A, R1, R2) - 2 * ge::kPi > kJigTurnSlack) return false;
        spiral.SetValue(-2, 2, R1, R2, A, HhQx::Parameter);
        return spiral.L > 0;
    };
    switch (m_mode) {
    case 0:
        first.L = v;
        break;
    case 1:
        if (!respiral(spiral.R1, spiral.R2, v)) return false;
        break;
    case 2:
        if (!respiral(v, spiral.R2, spiral.A)) return false;
        break;
    case 3:
        if (!respiral(spiral.R1, v, spiral.A)) return false;
        break;
    // The cursor is the wanted centre of the end circle. The radii are kept, and the spiral
    // parameter and the first element's length follow from the centre.
    case 4: {
        HhQx::CQxData designed;
        CString message;
        const AcGePoint3d centre(cursorPoint.x, cursorPoint.y, work.m_spt.z);
        // The elements are placed on a second copy to get the first one's end points, which the
        // design below needs.
        HhQx::CQxData placed = work;
        JigPlaceElements(placed);
        const AcGePoint3d s1 = placed.m_qxdyArr[0].spt;
        if (HhQx::IsInfinite(spiral.R1)) {
            double Ls = 0;
            if (!HhqxGlobe::CalcZHQxData(centre, s1, placed.m_qxdyArr[0].ept, Ls, spiral.R2, work.k, designed,
                                         message) ||
                designed.m_qxdyArr.GetSize() == 0)
                return false;
            first.L = s1.distanceTo(designed.m_spt);
        } else {
            const double R1 = spiral.R1;
            // The centre of the starting arc lies R1 to the side of the start direction, to the
            // right when k is positive.
            const AcGePoint3d C0 = s1 + JigTurned(ge::directionAt(work.dAng0), -work.k * ge::kPi / 2) * R1;
            double A = 0;
            if (!HhqxGlobe::CalcYYLQxData(C0, centre, R1, spiral.R2, A, work.k, designed, message, false) ||
                designed.m_qxdyArr.GetSize() == 0)
                return false;
            // The arc from element 1's start to the spiral's start, in the
            // turning direction (clockwise for a right turn).
            const double a0 = ge::angleOf(s1.x - C0.x, s1.y - C0.y);
            const double a1 = ge::angleOf(designed.m_spt.x - C0.x, designed.m_spt.y - C0.y);
            double sweep = work.k > 0 ? a0 - a1 : a1 - a0;
            // Brings the sweep into 0 to 2π. For a right turn with a0 0.5 and a1 6.0 the
            // difference is -5.5, which becomes 0.783; with R1 100 the first element is 78.3 long.
            sweep = std::fmod(sweep, 2 * ge::kPi);
            if (sweep < 0) sweep += 2 * ge::kPi;
            first.L = sweep * R1;
        }
        // Only the spiral's measures are taken over; its position comes from placing the elements
        // again after this call.
        const HhQx::CQxdy& d = designed.m_qxdyArr[0];
        spiral.R1 = d.R1;
        spiral.R2 = d.R2;
        spiral.A = d.A;
        spiral.L = d.L;
        break;
    }
    case 5: {
        if (m_mainLine == nullptr) return false;
        AcGePoint3d Q;
        if (m_mainLine->getClosestPointTo(cursorPoint, Q, true) != Acad::eOk) return false;
        double dQ = 0, d1 = 0, d3 = 0;
        if (m_mainLine->getDistAtPoint(Q, dQ) != Acad::eOk || m_mainLine->getDistAtPoint(P1, d1) != Acad::eOk ||
            m_mainLine->getDistAtPoint(P3, d3) != Acad::eOk)
            return false;
        AcGeVector3d t;
        if (m_mainLine->getFirstDeriv(Q, t) != Acad::eOk || t.isZeroLength()) return false;
        t.normalize();
        if (m_reverse) t = -t;
        // The distance between P1 and P3 along the main line is kept. With P1 at 100, P3 at 140
        // and the cursor at 250, P3 goes to 290, or to 210 when reversed.
        const double D = std::fabs(d3 - d1);
        AcGePoint3d newP3;
        // P3 stays D along the main line, on a curved main line too.
        if (m_mainLine->getPointAtDist(dQ + (m_reverse ? -D : D), newP3) != Acad::eOk) return false;
        // P1 and P3 change together, after the last check, so a refused sample cannot leave them
        // apart.
        P1 = Q;
        P3 = newP3;
        // The lane starts W1 beside the main line on its turning side and heads off by the
        // deflection to that same side. With the main line along x, k 1 and a deflection of 0.05,
        // the start direction is -0.05 and the start lies W1 below Q.
        work.dAng0 = ge::angleOf(t.x, t.y) - work.k * m_deflection;
        work.m_spt = Q + JigTurned(t, -work.k * ge::kPi / 2) * m_W1;
        break;
    }
    default:
        return false;
    }
    curve = work;
    return true;
}

bool CDsclDynamicJig::update() {
    if (!m_preview) return true;
    const double marker = 2 * m_preview->markerSize / PixelScale();
    FillShapes(marker);
    const double endDirection = JigPlaceElements(curve);
    // The line from the end circle's centre to the end (an open polyline of
    // the preview).
    ShowStruct radius;
    radius.kind = 0;
    radius.points.append(JigFlat(SpiralEndCentre(curve, endDirection)));
    radius.points.append(JigFlat(curve.m_ept));
    m_preview->shapes.Add(radius);
    // The data window is optional and may have been closed during the drag, so its handle is
    // checked at each update.
    if (m_dataWindow != nullptr && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(curve, HhQx::CQxData(), L"");
    return true;
}

// The jig keeps ownership of the preview; the host gets it for drawing.
AcDbEntity* CDsclDynamicJig::entity() const {
    return m_preview.get();
}

} // namespace rampwork::ramptools
