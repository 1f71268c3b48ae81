// The interactive drag: the loop around the host's drag, one sample at the
// cursor, the preview's display list and the curve data window.
#include "roadcore/curvetools/curvedragjig.h"

#include "roadcore/curves/curveformulas.h"
#include "roadcore/curvetools/curvepreview.h"
#include "roadcore/standards/curvedatadlg.h"

#include "commonkit/message.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/line3d.h"
#include "ge/planpoint.h"
#include "mfc/exceptions.h"

#include <cmath>
#include <initializer_list>

using HhQx::CQxData;
using HhQx::CQxdy;

namespace {

// Two samples whose cursor x differ by less than this are one sample.
constexpr double kSameX = 1e-6;
// A typed value that is zero, and the least a radius or distance may be.
constexpr double kZeroValue = 1e-5;
// The range of a typed value.
constexpr double kMaxValue = 1e8;
// The range of the control step.
constexpr double kMinStep = 0.001, kMaxStep = 100;

const wchar_t kUnsolvable[] = L"\n提示：输入的参数不合适，无法生成曲线，请重试。";

bool In(int mode, std::initializer_list<int> modes) {
    for (int m : modes)
        if (m == mode) return true;
    return false;
}

AcGePoint3d Flat3(const AcGePoint3d& p) {
    return {p.x, p.y, 0};
}

AcGeVector3d Turned(const AcGeVector3d& v, double angle) {
    AcGeVector3d r = v;
    return r.rotateBy(angle, AcGeVector3d::kZAxis);
}

// The end point and end direction of the first element (and of the second
// for an arc-arc C curve, with the opposite turn for an arc-arc S curve when
// `throughS`), chained from the start.
void ChainEnd(const CQxData& record, const AcGePoint3d& start, bool throughS, AcGePoint3d& end,
              AcGeVector3d& dir) {
    // The heading is carried from element to element, because CalcEndPt takes the incoming angle
    // and returns the outgoing one. With no elements, end stays at start and dir is the record's
    // own start direction.
    end = start;
    double angle = record.dAng0;
    const INT_PTR n = record.m_qxdyArr.GetSize();
    for (INT_PTR i = 0; i < n && i < 2; ++i) {
        if (i == 1 && record.nQxType != 8 && !(throughS && record.nQxType == 7)) break;
        CQxdy e = record.m_qxdyArr[i];
        angle = e.CalcEndPt(end, angle, record.ElementTurn(i));
        end = e.ept;
    }
    dir = ge::directionAt(angle);
}

// The mutable part of a jig that a drag may change and an Enter puts back.
struct Snapshot {
    CQxData curve, nextCurve;
    AcGePoint3d zhCentre, lineStart, lineEnd, centre1, centre2, cursorPoint;
    double radius1 = 0, radius2 = 0;

    // This list and Restore must name the same members. A member that GetNewQxData changes but
    // that is left out here would keep its new value after a failed sample.
    explicit Snapshot(const DynamicCurveJig& j)
        : curve(j.curve), nextCurve(j.nextCurve), zhCentre(j.zhCentre), lineStart(j.lineStart),
          lineEnd(j.lineEnd), centre1(j.centre1), centre2(j.centre2), cursorPoint(j.cursorPoint),
          radius1(j.radius1), radius2(j.radius2) {}
    void Restore(DynamicCurveJig& j) const {
        j.curve = curve;
        j.nextCurve = nextCurve;
        j.zhCentre = zhCentre;
        j.lineStart = lineStart;
        j.lineEnd = lineEnd;
        j.centre1 = centre1;
        j.centre2 = centre2;
        j.cursorPoint = cursorPoint;
        j.radius1 = radius1;
        j.radius2 = radius2;
    }
};

} // namespace

// Returns screen pixels per drawing unit: the y part of screensize over the view height. If
// neither variable can be read, the defaults give 1000 / 500 = 2. A view height of zero or less
// skips the division and returns the pixel count.
double DynamicCurveJig::GetXScaleByScreenSize() const {
    double pixels = 1000, size = 500;
    resbuf rb;
    if (acedGetVar(L"screensize", &rb) == RTNORM) pixels = rb.restype == RTPOINT ? rb.resval.rpoint[1] : 200;
    if (acedGetVar(L"viewsize", &rb) == RTNORM && rb.restype == RTREAL) size = rb.resval.rreal;
    if (size <= 0) return pixels;
    return pixels / size;
}

void DynamicCurveJig::UpdateQX() {
    curve.Draw(L"Axis", true);
}

// Below mode 17 the ends are measured along the two tangents from m_jd. From mode 17 on they are
// chained through the elements from the start point. Returns false only when CalcCurveT finds no
// tangent lengths.
bool DynamicCurveJig::LocateEnds() {
    const double theta = curve.dAng0;
    startDir = ge::directionAt(theta);
    if (dragMode < 17) {
        double t1 = 0, t2 = 0;
        if (!curve.CalcCurveT(t1, t2)) return false;
        double delta = 0;
        if (curve.nJdType == 1) delta = curve.dTurnAng1;
        if (curve.nJdType == 2) delta = curve.dTurnAng1 + curve.dTurnAng2;
        // The heading falls by k times the total turn, so k = 1 and a turn of 0.5 give theta -
        // 0.5. Any nJdType other than 1 or 2 leaves the end heading equal to the start heading.
        endDir = ge::directionAt(theta - curve.k * delta);
        const AcGePoint3d ip = curve.m_jd;
        // For these two types the ends lie on the other side of m_jd: the start is ahead of it
        // along startDir and the end is behind it along endDir.
        if (curve.nQxType == 12 || curve.nQxType == 14) {
            startPoint = ip + t1 * startDir;
            endPoint = ip - t2 * endDir;
        } else {
            startPoint = ip - t1 * startDir;
            endPoint = ip + t2 * endDir;
        }
        return true;
    }
    AcGePoint3d ignored;
    if (!curve.GetQxSptEpt(startPoint, ignored)) startPoint = curve.m_spt;
    const bool onLine = (dragMode >= 17 && dragMode <= 20) || (dragMode >= 25 && dragMode <= 30);
    if (onLine && curve.m_qxdyArr.GetSize() > 0) {
        const CQxdy& first = curve.m_qxdyArr[0];
        // The start is found backwards: drop a perpendicular from zhCentre to the line, then step
        // back along startDir by the length Cal_HHQX_Q gives for the first element. This replaces
        // the start point read above, so lineStart, lineEnd and zhCentre must be set first.
        const AcGePoint3d foot = AcGeLine3d(lineStart, lineEnd).closestPointTo(zhCentre);
        startPoint = foot - HhQx::Cal_HHQX_Q(first.R2, first.L) * startDir;
    }
    ChainEnd(curve, startPoint, false, endPoint, endDir);
    // In this branch endDir points back along the curve, unlike the branch below mode 17.
    // PlaceMarks draws to both sides of the end, so there the sign merely swaps markE and markF.
    endDir = -endDir;
    return true;
}

void DynamicCurveJig::PlaceMarks() {
    // markerSize is divided by pixels per unit to keep the marks the same size on screen: 10
    // pixels at a scale of 2 become 5 drawing units. screenScale must therefore be set before this
    // runs.
    const double h = preview->markerSize / screenScale;
    const AcGeVector3d n1 = Turned(startDir, ge::kPi / 2) * h, n2 = Turned(endDir, ge::kPi / 2) * h;
    preview->markC = ge::to2d(startPoint + n1);
    preview->markD = ge::to2d(startPoint - n1);
    preview->markE = ge::to2d(endPoint + n2);
    preview->markF = ge::to2d(endPoint - n2);
}

void DynamicCurveJig::AppendCurveItems(const CQxData& record, const AcGePoint3d& start, double marker) {
    AcGePoint2d at = ge::to2d(start);
    double angle = record.dAng0;
    const INT_PTR n = record.m_qxdyArr.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        CQxdy e = record.m_qxdyArr[i];
        const int turn = record.ElementTurn(i);
        ShowStruct item;
        item.kind = e.nType;
        // Both at and angle carry over to the next element, so the elements must be walked in
        // order. The end mark below is also built on these two, and so has to come after this
        // call.
        angle = e.GetCurvePointArray(at, angle, turn, item.points, false, nullptr);
        preview->shapes.Add(item);
        const AcGeVector3d dir = ge::directionAt(angle);
        const AcGePoint3d p(at.x, at.y, 0);
        ShowStruct mark;
        mark.kind = 2;
        // The mark is a small hook to the left of the heading. Heading along +x with the element
        // end at the origin and a marker of 10, it runs (-7.07, 7.07), (0, 0), (0, 10).
        mark.points.append(ge::to2d(p + Turned(dir, 3 * ge::kPi / 4) * marker));
        mark.points.append(at);
        mark.points.append(ge::to2d(p + Turned(dir, ge::kPi / 2) * marker));
        preview->shapes.Add(mark);
    }
}

void DynamicCurveJig::AppendCircle(const AcGePoint3d& centre, const AcGePoint3d& through) {
    // A circle item is two points, the centre and a point on the circumference, so the radius is
    // never stored separately.
    ShowStruct item;
    item.kind = 1;
    item.points.append(ge::to2d(centre));
    item.points.append(ge::to2d(through));
    preview->shapes.Add(item);
}

void DynamicCurveJig::ShowCurveEntities(bool visible) const {
    for (const CQxData* record : {&curve, &nextCurve}) {
        for (INT_PTR i = 0; i < record->m_qxdyArr.GetSize(); ++i) {
            AcDbEntity* e = nullptr;
            // An element whose entity cannot be opened is skipped, so one missing entity does not
            // stop the others from being switched. Each opened entity must be closed again, or
            // later opens of it would fail.
            if (acdbOpenObject(e, record->m_qxdyArr[i].entId, AcDb::kForWrite) != Acad::eOk) continue;
            e->setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible);
            if (visible) e->recordGraphicsModified();
            e->close();
        }
    }
}

// Runs one whole drag. It fixes the reference distances and the origin from the starting curve,
// builds the preview, hides the real entities, then repeats the host's drag until a value is
// accepted or the user gives up. Changing the step or typing an unusable value only starts another
// pass.
void DynamicCurveJig::doit(double value, int type, int para, int mode) {
    initialValue = value;
    dragType = type;
    curvePara = para;
    dragMode = mode;
    screenScale = GetXScaleByScreenSize();
    // Without this reset, the first sample could be taken for a repeat of the last one from the
    // previous drag.
    haveLastX = false;

    // This has to come first, since the distances, the default drag origin and the marks below all
    // use startPoint, endPoint and the two directions.
    if (!LocateEnds()) {
        KV::MsgOk(nullptr, L"求切线失败,无法进行拖动设计!");
        return;
    }
    const bool onLine = (mode >= 17 && mode <= 20) || (mode >= 25 && mode <= 30);
    if (onLine) {
        // The distances below are meant in plan. With heights left in, a centre 30 away in plan
        // and 40 higher would measure 50.
        zhCentre = Flat3(zhCentre);
        lineStart = Flat3(lineStart);
        lineEnd = Flat3(lineEnd);
        const AcGeLine3d line(lineStart, lineEnd);
        centreToLine = line.distanceTo(zhCentre);
        lineLength = lineStart.distanceTo(lineEnd);
        // ForSamper uses this distance in modes 19 and 27 to set the start point on the line again
        // before shifting both.
        lineStartToCurveStart = lineStart.distanceTo(startPoint);
        if (mode == 27 || mode == 28) centreToSecondLine = line.distanceTo(Flat3(centre2));
        if (mode == 29 || mode == 30)
            centreToSecondLine =
                AcGeLine3d(Flat3(secondLineStart), Flat3(secondLineEnd)).distanceTo(zhCentre);
        if (mode >= 27) {
            AcGePoint3d nextStart, ignored;
            if (nextCurve.GetQxSptEpt(nextStart, ignored))
                lineStartToNextCurveStart = lineStart.distanceTo(nextStart);
        }
    }

    // Where the mouse offset is measured from.
    const AcGeVector3d along = lineEnd - lineStart;
    if (In(mode, {7, 8, 16}))
        dragOrigin = curve.m_jd;
    else if (In(mode, {17, 18, 29, 30}))
        dragOrigin = zhCentre;
    else if (In(mode, {21, 23, 25, 26}))
        dragOrigin = centre1;
    else if (In(mode, {22, 24, 31, 32}))
        dragOrigin = centre2;
    else if (mode == 19 || mode == 27) {
        dragOrigin = AcGeLine3d(lineStart, lineEnd).closestPointTo(zhCentre);
        if (mode == 27) secondOrigin = AcGeLine3d(lineStart, lineEnd).closestPointTo(centre2);
    } else if (mode == 20 || mode == 28) {
        // Tells whether the line was drawn in the direction of the curve. The origin is the line's
        // rear end as seen along the curve, and ForSamper puts markB on the opposite end.
        lineFollowsCurve = along.isCodirectionalTo(startDir);
        dragOrigin = lineFollowsCurve ? lineStart : lineEnd;
        if (mode == 28)
            secondOrigin = along.isCodirectionalTo(ge::directionAt(nextCurve.dAng0)) ? lineStart : lineEnd;
    } else
        dragOrigin = startPoint + (endPoint - startPoint) / 2;

    // Frees the preview of an earlier drag. The new one must exist before drag() is called,
    // because entity() hands this pointer to the host and ForSamper writes its marks.
    delete preview;
    preview = new CDynamicBoundyLine;
    preview->markA = preview->markB = ge::to2d(dragOrigin);
    PlaceMarks();
    AppendCurveItems(curve, startPoint, preview->markerSize);
    if (mode >= 21 && mode <= 32) {
        AcGePoint3d nextStart, ignored;
        if (nextCurve.GetQxSptEpt(nextStart, ignored))
            AppendCurveItems(nextCurve, nextStart, preview->markerSize);
    }
    AcGePoint3d nextStart, ignored;
    nextCurve.GetQxSptEpt(nextStart, ignored);
    if (mode == 25 || mode == 26)
        AppendCircle(centre1, nextStart);
    else if (mode == 21)
        AppendCircle(centre1, startPoint);
    else if (mode == 22)
        AppendCircle(centre2, startPoint);
    else if (mode == 23)
        AppendCircle(centre1, centre1 + AcGeVector3d(radius1, 0, 0));
    else if (mode == 24)
        AppendCircle(centre2, centre2 + AcGeVector3d(radius2, 0, 0));
    else if (In(mode, {17, 18, 29, 30, 33, 34}))
        AppendCircle(zhCentre, endPoint);

    // The preview stands in for the real entities while dragging; otherwise the old curve would be
    // seen beneath the new one.
    ShowCurveEntities(false);
    acutPrintf(L"\n 鼠标移动方向:向左为负，向右为正");

    // Enter or Esc puts back the curve as it was before the drag, with what
    // the samples moved on the way.
    const Snapshot before(*this);
    const bool quiet = In(mode, {18, 19, 20, 23, 24, 26, 27, 28, 32});
    for (;;) {
        // Marks that nothing has been typed, and is reset on each pass so that a rejected value is
        // not used again. Mode 16 needs 0 rather than -1, because a negative number is a valid
        // typed value there and SampleValue would return -1 as it stands.
        exactValue = In(mode, {16, 21, 22, 25, 29, 31}) ? 0 : -1;
        setDispPromptText(quiet ? L"\n操作提示: 回车或者右键退出:"
                                : L"\n选择提示: 改变控制步长(S) / 输入正拖动参数的精确值(J) :");
        accepted = true;
        const DragStatus status = drag();
        if (status == kKW1) {
            double step = 0;
            // A cancelled prompt gives 0, which fails the range test below, so the previous step
            // stays in force.
            if (acedGetDist(nullptr, L"\n输入步长(0.001---100):", &step) != RTNORM) step = 0;
            if (step >= kMinStep && step <= kMaxStep)
                stepLength = step;
            else
                acutPrintf(L"\n提示: 控制步长不在范围之内!");
            continue;
        }
        if (status == kKW2) {
            double typed = 0;
            if (acedGetDist(nullptr, L"\n输入参数数值:", &typed) != RTNORM) continue;
            // For this drag type the typed number is divided by the deflection: 50 typed with a
            // deflection of 0.5 becomes 100. The range checks that follow apply to the quotient.
            if (dragType == 11 && deflection != 0) typed /= deflection;
            if (In(mode, {21, 22, 25, 29, 31, 33, 34}) && typed < kZeroValue) {
                acutPrintf(kUnsolvable);
                continue;
            }
            if (!TakesExactValue(typed)) continue;
            // Must be set before ForSamper, which passes it on through SampleValue.
            exactValue = typed;
            if (!ForSamper()) {
                acutPrintf(kUnsolvable);
                continue;
            }
            // The host's drag has already ended at this point, so the preview and data window have
            // to be refreshed by hand.
            update();
            // The caller redraws the curve; its entities stay hidden.
            accepted = true;
            return;
        }
        // Enter counts as giving up, just like Esc; a picked point is what accepts the curve. The
        // restore comes before the entities are shown again.
        if (status == kNull || status == kCancel) {
            before.Restore(*this);
            accepted = false;
        } else {
            accepted = true;
        }
        ShowCurveEntities(true);
        return;
    }
}

bool DynamicCurveJig::TakesExactValue(double value) const {
    // Mode 16 alone also takes negative values: -25 passes there and is refused in the other
    // modes.
    if (value >= 0 && value < kMaxValue) return true;
    return dragMode == 16 && value > -kMaxValue && value < kMaxValue;
}

AcEdJig::DragStatus DynamicCurveJig::sampler() {
    // Accepting a null response is what lets Enter come back as kNull, which doit relies on to end
    // the drag.
    setUserInputControls(
        static_cast<UserInputControls>(kAccept3dCoordinates | kDontUpdateLastPoint | kNullResponseAccepted));
    // The order matters: the first word returns kKW1, which doit treats as the step, and the
    // second kKW2, the exact value. Their capitals match the S and J in the prompt.
    setKeywordList(L"Selcct Jing");
    const DragStatus status = acquirePoint(cursorPoint);
    if (status != kNormal) return status;
    // kNoChange spares the solve and the redraw. lastX is stored before solving, so a position
    // that failed is not tried again while the cursor rests there.
    if (haveLastX && std::fabs(cursorPoint.x - lastX) < kSameX) return kNoChange;
    haveLastX = true;
    lastX = cursorPoint.x;
    // A sample that cannot be solved changes nothing: the preview keeps the
    // last good curve and the drag goes on.
    return ForSamper() ? kNormal : kNoChange;
}

double DynamicCurveJig::SampleOffset() const {
    // The first group of modes gives a signed offset, negative to the left of the origin. The
    // others give a plain distance, which is never negative.
    double offset = (dragMode < 17 || dragMode == 19 || dragMode == 27) ? cursorPoint.x - dragOrigin.x
                                                                        : dragOrigin.distanceTo(cursorPoint);
    // Rounds towards zero to a whole number of steps: with a step of 5, 12.7 becomes 10 and -12.7
    // becomes -10. A step of zero leaves the offset continuous.
    if (stepLength > 0) offset = std::trunc(offset / stepLength) * stepLength;
    return offset;
}

// Turns the offset into the value to solve for. A positive typed value wins; otherwise the result
// is either the offset itself or the initial value plus the offset, depending on the mode.
double DynamicCurveJig::SampleValue(double offset) const {
    const bool tangent = dragMode == 7 || dragMode == 8;
    if (std::fabs(exactValue) < kZeroValue) {
        // In these modes doit starts from -1, so a zero here was typed and is itself the wanted
        // value.
        if (dragMode == 14 || dragMode == 15) return exactValue;
        if (In(dragMode, {17, 21, 22, 25, 29, 31})) return offset;
        // Modes 7 and 8 work from the size of the initial value, so -40 with an offset of 10 gives
        // 50, not -30.
        return tangent ? std::fabs(initialValue) + offset : initialValue + offset;
    }
    if (exactValue > 0) return exactValue;
    if (In(dragMode, {17, 25, 29, 31, 35, 36})) return offset;
    if (In(dragMode, {16, 21, 22})) return exactValue;
    return tangent ? std::fabs(initialValue) + offset : initialValue + offset;
}

// Solves one sample, from the cursor or from a typed value. On success the curve, its ends and the
// marks agree; on failure the members held in the snapshot are put back and the result is false.
bool DynamicCurveJig::ForSamper() {
    const double offset = SampleOffset();
    const double value = SampleValue(offset);
    const Snapshot kept(*this);

    bool solved = false;
    try {
        solved = GetNewQxData(value);
    } catch (CException* e) {
        wchar_t text[512] = {0};
        // The text must be read before Delete, which frees the exception. After either handler
        // solved is still false, so the sample ends as an ordinary failure.
        e->GetErrorMessage(text, 512);
        e->Delete();
        CString message;
        message.Format(L"计算时发生错误，错误原因：%s\n请重新启动AutoCAD后重试。", text);
        KV::ShowMessage(nullptr, message, L"X");
    } catch (...) {
        KV::ShowMessage(nullptr, L"计算时发生未知错误，\n请重新启动AutoCAD后重试。", L"X");
    }
    // An empty element array counts as a failure too, since the code below reads element 0.
    if (!solved || curve.m_qxdyArr.GetSize() == 0) {
        kept.Restore(*this);
        return false;
    }

    if (dragMode < 17) {
        if (!LocateEnds()) {
            kept.Restore(*this);
            return false;
        }
    } else if (dragMode == 19 || dragMode == 27) {
        // Here the line moves while zhCentre stays fixed. The curve is first laid on the line's
        // old position, then curve and line are shifted together by the gap between the centre
        // found there and zhCentre. A centre at (100, 50) against zhCentre (100, 60) moves
        // everything by (0, 10).
        const AcGeVector3d along = (lineEnd - lineStart).normal();
        startPoint = lineStart + along * lineStartToCurveStart;
        AcGeVector3d dir;
        ChainEnd(curve, startPoint, false, endPoint, dir);
        const CQxdy& first = curve.m_qxdyArr[0];
        // The centre lies R2 from the end of the first element, square to the heading: to the
        // right for k = 1 and to the left for k = -1.
        const AcGePoint3d centre = endPoint + Turned(dir, -curve.k * ge::kPi / 2) * first.R2;
        const AcGeVector3d shift = zhCentre - centre;
        startPoint += shift;
        endPoint += shift;
        lineStart += shift;
        lineEnd += shift;
        startDir = ge::directionAt(curve.dAng0);
        endDir = -dir;
    } else {
        startDir = ge::directionAt(curve.dAng0);
        // Passing true carries the end through the second arc of a type 7 curve as well.
        ChainEnd(curve, startPoint, true, endPoint, endDir);
        endDir = -endDir;
    }

    if (In(dragMode, {17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32}))
        preview->markB = ge::to2d(cursorPoint);
    else if (dragMode == 20 || dragMode == 28)
        preview->markB = ge::to2d(lineFollowsCurve ? lineEnd : lineStart);
    else
        preview->markB = AcGePoint2d(preview->markA.x + offset, preview->markA.y);
    PlaceMarks();
    return true;
}

// Rebuilds the display list from scratch after a solved sample; the shapes are cleared first, or
// each sample would be drawn over the previous ones. Returns false when there is no preview or no
// curve to show.
bool DynamicCurveJig::update() {
    if (!preview) return false;
    preview->shapes.RemoveAll();
    if (curve.m_qxdyArr.GetSize() == 0) return false;
    const double marker = 2 * preview->markerSize / screenScale;
    AppendCurveItems(curve, startPoint, marker);
    AcGePoint3d nextStart, ignored;
    const bool hasNext = nextCurve.GetQxSptEpt(nextStart, ignored);
    if (hasNext && ((dragMode >= 25 && dragMode <= 32) || (dragMode >= 21 && dragMode <= 24)))
        AppendCurveItems(nextCurve, nextStart, marker);

    const bool ring = dragMode == 33 || dragMode == 34;
    // Any point at the right distance defines the circle, so one radius along x from the centre is
    // enough.
    if (dragMode == 21 || dragMode == 23)
        AppendCircle(centre1, centre1 + AcGeVector3d(radius1, 0, 0));
    else if (In(dragMode, {22, 24, 31, 32}))
        AppendCircle(centre2, centre2 + AcGeVector3d(radius2, 0, 0));
    else if (In(dragMode, {17, 18, 29, 30}) || (ring && variant == 0))
        AppendCircle(zhCentre, endPoint);
    else if (dragMode == 25 || dragMode == 26)
        AppendCircle(centre1, nextStart);
    else if (dragMode == 19 || dragMode == 27 || (ring && variant != 0)) {
        ShowStruct line;
        line.kind = 2;
        line.points.append(ge::to2d(lineStart));
        line.points.append(ge::to2d(lineEnd));
        preview->shapes.Add(line);
    } else if ((dragMode == 35 || dragMode == 36) && variant != 2) {
        // Variant 0 shows the circle about centre1 through the start, variant 2 shows none, and
        // any other shows the circle about centre2 through the end.
        if (variant != 0)
            AppendCircle(centre2, endPoint);
        else
            AppendCircle(centre1, startPoint);
    }

    if (dataWindow) {
        dataWindow->ShowQxdyData(curve, nextCurve, CString());
        dataWindow->Select(static_cast<DRAGTYPE>(dragType));
    }
    return true;
}

AcDbEntity* DynamicCurveJig::entity() const {
    // The host draws this object during the drag. The jig keeps ownership and deletes it when the
    // next drag begins.
    return preview;
}
