// The element method's drag: the loop around the host's drag, one sample
// at the cursor, the element rebuilt by the drag mode and the preview.
#include "rampwork/element/aeamjig.h"

#include "rampwork/ramptools/elements.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curvetools/curvepreview.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/standards/curvedatadlg.h"

#include "hostui/hostwnd.h"

#include "base/codepage.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "win/msgbox.h"

#include <cmath>
#include <exception>

namespace rampwork::element {
namespace {

// Two samples whose cursor x differ by less than this are one sample.
constexpr double kSameX = 1e-6;
// The least exact value a value mode takes.
constexpr double kLeastExactValue = 0.00001;
// The range of the control step.
constexpr double kMinStep = 0.001, kMaxStep = 100;
// The longest arc the end-point drag builds.
constexpr double kLongestArc = 1e30;
// The pixels of the screen's height when "screensize" cannot be read.
constexpr double kDefaultScreenPixels = 200;

constexpr const wchar_t* kUnsolvable = L"\n提示：输入的参数不合适，无法生成曲线，请重试。";

// The modes in which a typed number is the dragged size itself and so must reach the least exact
// value. Modes 0 and 2 are built from the cursor point instead.
bool TakesValue(int mode) {
    return mode == 1 || mode == 3 || mode == 4 || mode == 6 || mode == 7 || mode == 8;
}

// Null ids are skipped, as elements not drawn have nothing to hide or show.
AcDbObjectIdArray DrawnPieces(const HhQx::CQxData& curve) {
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (!curve.m_qxdyArr[i].entId.isNull()) ids.append(curve.m_qxdyArr[i].entId);
    return ids;
}

} // namespace

ICDynamicCurveJig::ICDynamicCurveJig() = default;

ICDynamicCurveJig::ICDynamicCurveJig(const HhQx::CQxData& source) : curve(source) {}

// entity() lends this same pointer to the drag, but the jig stays its owner.
ICDynamicCurveJig::~ICDynamicCurveJig() {
    delete preview;
}

// A screen 800 pixels high showing 400 units gives 2. If the view height cannot be read or is not
// positive, the pixel count is returned undivided, which avoids a division by zero.
double ICDynamicCurveJig::PixelsPerUnit() {
    double pixels = kDefaultScreenPixels;
    AcGePoint3d screen;
    if (KV::GetCADVar(L"screensize", screen) == RTNORM) pixels = screen.y;
    double view = 0;
    if (KV::GetCADVar(L"viewsize", view) != RTNORM || !(view > 0)) return pixels;
    return pixels / view;
}

// Needs a preview, and m_pixels above zero. C to F lie across the start azimuth at the curve's two
// ends, at a distance that looks the same at any zoom: a marker size of 10 at 2 pixels per unit
// reaches 5 units.
void ICDynamicCurveJig::PlaceMarks(double value) {
    if (dragMode == 0)
        preview->markB = preview->markA;
    else if (dragMode == 2)
        preview->markB = ge::to2d(cursorPoint);
    else
        preview->markB = AcGePoint2d(startPoint.x + value, startPoint.y);
    const double reach = preview->markerSize / m_pixels;
    const AcGeVector3d across = ge::directionAt(curve.dAng0 + ge::kPi / 2) * reach;
    preview->markC = ge::to2d(startPoint + across);
    preview->markD = ge::to2d(startPoint - across);
    preview->markE = ge::to2d(curve.m_ept + across);
    preview->markF = ge::to2d(curve.m_ept - across);
}

void ICDynamicCurveJig::Run(double value, int mode) {
    DL::ClearScreen();
    dragMode = mode;
    initialValue = value;
    startPoint = curve.m_spt;
    accepted = false;
    m_haveLastX = false;
    m_pixels = PixelsPerUnit();
    if (!(m_pixels > 0)) m_pixels = 1;

    // Dropping the former preview lets one jig run several drags.
    delete preview;
    preview = new CDynamicBoundyLine;
    preview->markA = preview->markB = ge::to2d(startPoint);
    PlaceMarks(0);
    // PlaceMarks was called for C to F; in mode 2 it also puts B at cursorPoint, which has not
    // been sampled in this drag yet, so B goes back to the start.
    preview->markB = preview->markA;
    // Fills the preview with the unchanged curve, so there is something to show before the first
    // sample.
    update();
    // The pieces drawn when the drag starts (a rebuilt element has none).
    const AcDbObjectIdArray hidden = DrawnPieces(curve);
    // The list was taken before the loop because a rebuild replaces the curve and its ids, while
    // these entities must still be found at the end.
    DL::MakeVisible(hidden, false);
    acutPrintf(L"\n 鼠标移动方向:向左为负，向右为正");

    // Enter or Esc puts back the curve as it was before the drag.
    const HhQx::CQxData before = curve;
    // Goes round again after S or after a refused typed value; the other outcomes leave the loop.
    // The curve keeps its last good state between rounds.
    for (;;) {
        // RecalcAtSample uses the exact value only above zero, so both 0 and −1 mean that the
        // cursor decides. Without this reset a refused number would govern the next drag too.
        exactValue = mode == 1 ? 0 : -1;
        setDispPromptText(mode == 0 || mode == 2
                              ? L"\n操作提示: 回车或者右键退出:"
                              : L"\n选择提示: 改变控制步长(S) / 输入正拖动参数的精确值(J) :");
        accepted = true;
        const DragStatus status = drag();
        if (status == kKW1) {
            double typed = 0;
            // A cancelled prompt counts as 0, which is out of range, so the old step stays in
            // force.
            if (acedGetDist(nullptr, L"\n输入步长(0.001---100):", &typed) != RTNORM) typed = 0;
            if (typed >= kMinStep && typed <= kMaxStep)
                step = typed;
            else
                acutPrintf(L"\n提示: 控制步长不在范围之内!");
            continue;
        }
        if (status == kKW2) {
            double typed = 0;
            if (acedGetDist(nullptr, L"\n输入参数数值:", &typed) != RTNORM) typed = 0;
            exactValue = typed;
            if (TakesValue(mode) && typed < kLeastExactValue) {
                acutPrintf(kUnsolvable);
                continue;
            }
            // Called directly, since no cursor sample follows a typed value; exactValue has to be
            // set before it.
            if (!RecalcAtSample()) {
                acutPrintf(kUnsolvable);
                continue;
            }
            // The drag has ended, so the preview is refreshed by hand.
            update();
            // The caller erases the hidden entities and draws the new ones.
            accepted = true;
            KV::FlushAcadGraphicsQueue();
            return;
        }
        if (status == kCancel || status == kNull) {
            // The restored curve holds the ids of the hidden pieces, which are made visible again
            // below.
            curve = before;
            accepted = false;
        }
        break;
    }
    // Reached after a pick as well as after Enter or Esc. The typed value returns earlier and
    // leaves the pieces hidden.
    DL::MakeVisible(hidden, true);
    KV::FlushAcadGraphicsQueue();
}

AcEdJig::DragStatus ICDynamicCurveJig::sampler() {
    // Accepting a null response lets Enter arrive as kNull, which Run treats like Esc.
    setUserInputControls(
        static_cast<UserInputControls>(kNullResponseAccepted | kDontUpdateLastPoint | kAccept3dCoordinates));
    // The order fixes the status codes in Run: the first keyword, typed as S, gives kKW1 and the
    // second, typed as J, gives kKW2.
    setKeywordList(L"Selcct Jing");
    const DragStatus status = acquirePoint(cursorPoint);
    // Keywords, Enter and Esc go straight back to Run without a rebuild.
    if (status != kNormal) return status;
    if (m_haveLastX && std::fabs(cursorPoint.x - m_lastX) < kSameX) return kNoChange;
    m_haveLastX = true;
    // Noted before the rebuild, because modes 0 to 2 move cursorPoint onto the element's end, and
    // the next sample must be compared with where the cursor really was.
    m_lastX = cursorPoint.x;
    // A sample that cannot be solved changes nothing: the preview keeps the
    // last good curve and the drag goes on.
    return RecalcAtSample() ? kNormal : kNoChange;
}

bool ICDynamicCurveJig::RecalcAtSample() {
    double r = cursorPoint.x - startPoint.x;
    // Truncation goes towards zero on both sides of the start: with step 5, 12.7 becomes 10 and
    // −12.7 becomes −10. An offset shorter than one step becomes 0.
    if (step > 0) r = std::trunc(r / step) * step;
    // A typed value bypasses the step, so 12.7 stays 12.7.
    const double value = exactValue > 0 ? exactValue : r;
    const HhQx::CQxData kept = curve;
    bool built = false;
    // Exceptions stop here instead of passing through the host's drag loop, which calls the
    // sampler; built stays false and the kept curve is put back.
    try {
        built = RecalcElement(value);
    } catch (const std::exception& e) {
        const CString reason = CString(platform::Utf8ToWide(e.what()).c_str()).Left(510);
        CString text;
        text.Format(L"计算时发生错误，错误原因：%s\n请重新启动AutoCAD后重试。", reason.GetString());
        ::MessageBox(adsw_acadMainWnd(), text.GetString(), L"Tarvel提示", MB_ICONERROR);
    } catch (...) {
        ::MessageBox(adsw_acadMainWnd(), L"计算时发生未知错误，\n请重新启动AutoCAD后重试。", L"Tarvel提示",
                     MB_ICONERROR);
    }
    if (!built || curve.m_qxdyArr.GetSize() == 0) {
        curve = kept;
        return false;
    }
    // Comes after the rebuild because the end marks use the new end point.
    if (preview != nullptr) PlaceMarks(value);
    return true;
}

// Builds into a copy and assigns the curve at the very end. The sizes held fixed are read from the
// first element of the current curve, so they carry over from sample to sample.
bool ICDynamicCurveJig::RecalcElement(double value) {
    if (curve.nQxType < 1 || curve.m_qxdyArr.GetSize() == 0) return false;
    // Mode 1 takes the absolute value, and modes 0 and 2 do not use the value, so a negative one
    // is refused just for the others.
    if (value < 0 && dragMode != 0 && dragMode != 1 && dragMode != 2) return false;
    const HhQx::CQxdy element = curve.m_qxdyArr[0];
    const AcGePoint3d start = curve.m_spt;
    const double azimuth = curve.dAng0;
    const int turn = curve.k;
    HhQx::CQxData copy = curve;
    CString error;
    bool built = false;
    switch (dragMode) {
    case 0: {
        // The length is the cursor's projection onto the line's direction. For a line along +x
        // from the origin, a cursor at (30, 40) gives 30, and so does (−30, 40).
        const double length = std::fabs((cursorPoint - start).dotProduct(ge::directionAt(azimuth)));
        built = ramptools::BuildLineElement(start, length, azimuth, copy, error);
        if (built) cursorPoint = copy.m_ept;
        break;
    }
    case 1:
        built = ramptools::BuildLineElement(start, std::fabs(value), azimuth, copy, error);
        if (built) cursorPoint = copy.m_ept;
        break;
    case 2: {
        AcGeVector3d chord = cursorPoint - start;
        // The height is dropped so that the chord and its angle are measured in plan.
        chord.z = 0;
        const double c = chord.length();
        if (!(c > 0)) return false;
        const AcGeVector3d along = ge::directionAt(azimuth);
        // The angle between start tangent and chord is half the arc's central angle, hence R = c /
        // (2 sin h) and L = 2hR. A chord of 100 at 30° gives R = 100 and L ≈ 104.72.
        const double h = along.angleTo(chord);
        // A cursor on the start tangent gives no arc (and no division by
        // sin h or h).
        if (!(std::sin(h) > 0)) return false;
        // angleTo has no sign, so the side comes from the cross product: −1 for a cursor left of
        // the tangent, 1 for one on the right.
        const int side = along.crossProduct(chord).z > 0 ? -1 : 1;
        double R = 0, L = 0;
        if (lockMode == 0) {
            R = c / 2 / std::sin(h);
            L = 2 * h * R;
        } else if (lockMode == 1) {
            L = element.L;
            // The held length is bent to the cursor's direction: L = 100 with h = 0.5 rad gives R
            // = 100. Near the tangent R grows without bound, so the next line caps it.
            R = L / (2 * h);
            if (!(R > 0) || R > HhQx::kInfiniteRadius) return false;
        } else if (lockMode == 2) {
            R = element.R1;
            L = 2 * h * R;
            if (!(L > 0) || L > kLongestArc) return false;
        } else {
            return false;
        }
        built = ramptools::BuildArcElement(start, R, L, azimuth, side, copy, error);
        // With a held length or radius the arc ends on the cursor's bearing but not at the cursor,
        // so the point moves to the true end, where PlaceMarks then puts mark B.
        if (built) cursorPoint = copy.m_ept;
        break;
    }
    case 3:
        built = ramptools::BuildArcElement(start, element.R1, value, azimuth, turn, copy, error);
        break;
    case 4:
        built = ramptools::BuildArcElement(start, value, element.L, azimuth, turn, copy, error);
        break;
    case 6: {
        // Lock mode 2 holds A and lets the end radius follow; otherwise the end radius is held and
        // A follows. With a straight start and A = 100, a length of 50 gives A² / L = 200 as end
        // radius.
        if (lockMode == 2) {
            const double Re = ramptools::SpiralEndRadius(element.A, element.R1, value, element.R2);
            built = ramptools::BuildSpiralElement(start, azimuth, turn, element.R1, Re, element.A,
                                                  HhQx::Parameter, copy, error);
        } else {
            built = ramptools::BuildSpiralElement(start, azimuth, turn, element.R1, element.R2, value,
                                                  HhQx::Length, copy, error);
        }
        break;
    }
    case 7:
        // With A held the length follows the new end radius; otherwise the length is held and A
        // follows.
        built = lockMode == 2 ? ramptools::BuildSpiralElement(start, azimuth, turn, element.R1, value,
                                                              element.A, HhQx::Parameter, copy, error)
                              : ramptools::BuildSpiralElement(start, azimuth, turn, element.R1, value,
                                                              element.L, HhQx::Length, copy, error);
        break;
    case 8: {
        // Lock mode 1 holds the length, so the end radius follows A; otherwise the end radius is
        // held and the length follows.
        if (lockMode == 1) {
            const double Re = ramptools::SpiralEndRadius(value, element.R1, element.L, element.R2);
            built = ramptools::BuildSpiralElement(start, azimuth, turn, element.R1, Re, element.L,
                                                  HhQx::Length, copy, error);
        } else {
            built = ramptools::BuildSpiralElement(start, azimuth, turn, element.R1, element.R2, value,
                                                  HhQx::Parameter, copy, error);
        }
        break;
    }
    default:
        return false;
    }
    if (!built) return false;
    // Elements without length are dropped; the rest numbered, the last −2
    // (−1 when it is the only one).
    for (INT_PTR i = copy.m_qxdyArr.GetSize() - 1; i >= 0; --i)
        if (!(copy.m_qxdyArr[i].L > 0)) copy.m_qxdyArr.RemoveAt(i);
    // Counted after the removal, so the numbers have no gaps: three remaining elements become 1,
    // 2, −2 and a single one becomes −1.
    const INT_PTR count = copy.m_qxdyArr.GetSize();
    if (count == 0) return false;
    for (INT_PTR i = 0; i < count; ++i)
        copy.m_qxdyArr[i].nIndex = static_cast<int>(i + 1);
    copy.m_qxdyArr[count - 1].nIndex = count == 1 ? -1 : -2;
    curve = copy;
    return true;
}

// Refills the preview from the curve. The old shapes are cleared first, or they would pile up with
// each sample.
bool ICDynamicCurveJig::update() {
    if (preview == nullptr) return false;
    preview->shapes.RemoveAll();
    if (curve.m_qxdyArr.GetSize() == 0) return false;
    const double mark = preview->markerSize / m_pixels;
    AcGePoint2d at = ge::to2d(curve.m_spt);
    double angle = curve.dAng0;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        HhQx::CQxdy element = curve.m_qxdyArr[i];
        ShowStruct item;
        item.kind = element.nType;
        // The call moves `at` to the element's end and returns the direction there, so each
        // element starts where the one before it stopped.
        angle = element.GetCurvePointArray(at, angle, curve.ElementTurn(i), item.points, false, nullptr);
        preview->shapes.Add(item);
        const AcGePoint3d end(at.x, at.y, 0);
        // A hook at the element's end: one arm at 135° to the direction of travel and one at 90°,
        // each twice the marker size on screen at any zoom.
        ShowStruct endMark;
        endMark.kind = 2;
        endMark.points.append(ge::to2d(end + ge::directionAt(angle + 3 * ge::kPi / 4) * (2 * mark)));
        endMark.points.append(at);
        endMark.points.append(ge::to2d(end + ge::directionAt(angle + ge::kPi / 2) * (2 * mark)));
        preview->shapes.Add(endMark);
    }
    // The data window is optional and may already be closed, so both the pointer and its window
    // handle are checked.
    if (dataWindow != nullptr && dataWindow->GetSafeHwnd() != nullptr)
        dataWindow->ShowQxdyData(curve, HhQx::CQxData(), CString());
    return true;
}

AcDbEntity* ICDynamicCurveJig::entity() const {
    return preview;
}

} // namespace rampwork::element
