// The classic dialog's dynamic pulling: a grade change point picked on the
// sketch and moved with the pointer (read raw from the editor, the moving
// lines drawn in exclusive-or ink) on a working copy of the design; the
// closing pick writes it into the dialog's design, a key after a move or
// Esc drops it.
#include "gradeworks/classicdlg/sqxdlg.h"
#include "gradeworks/sketch/sketchmap.h"

#include "gradeworks/sketch/vcurvedrag.h"
#include "gradeworks/sketchlisp/textsplit.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/vector3d.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace gradeworks::classicdlg {

namespace {

// A pick this near a grade change point's stake takes the point.
constexpr double kPullReach = 9.0;
// The pointer must move this far for a new position to be shown.
constexpr double kPullStep = 0.0001;
// With this colour acedGrDraw inverts the pixels under the line, so drawing the same line a second
// time restores the screen.
constexpr int kPullXorInk = -1;
// The editor's raw input kinds.
constexpr int kInputKey = 2;
constexpr int kInputPick = 3;
constexpr int kInputMove = 5;
constexpr int kInputButton = 12;
// The preview's verticals: from this above the curve's ends down to the
// bottom of the head table's first row.
constexpr double kPreviewLift = 10;
constexpr double kPreviewHeadRow = 15;

// The insert kinds add a point to the working copy before the drag, the grade kinds hold the point
// on a given grade from the point before it, and the first and last kinds move in elevation alone.
enum PullKind { kPullPoint, kPullOnGrade, kPullFirst, kPullLast, kPullInsert, kPullInsertOnGrade };

// The rubber lines on screen, taken away by drawing them again.
class PullRubber {
public:
    PullRubber() = default;
    // A copy would hold the same lines, and its destructor would draw them once more and bring
    // them back on screen.
    PullRubber(const PullRubber&) = delete;
    PullRubber& operator=(const PullRubber&) = delete;
    // Clears the screen on every way out of a drag, early returns included.
    ~PullRubber() { Erase(); }
    void Draw(const AcGePoint3d& from, const AcGePoint3d& to) {
        Vector(from, to);
        m_lines.emplace_back(from, to);
    }
    void Erase() {
        for (const auto& [from, to] : m_lines)
            Vector(from, to);
        // Forgotten once erased, since another pass over the same lines would make them visible
        // again.
        m_lines.clear();
    }
    // RunPullDrag uses this to tell whether the pointer has moved the point yet.
    bool Drawn() const { return !m_lines.empty(); }

private:
    static void Vector(const AcGePoint3d& from, const AcGePoint3d& to) {
        const ads_point a = {from.x, from.y, 0}, b = {to.x, to.y, 0};
        acedGrDraw(a, b, kPullXorInk, 0);
    }
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> m_lines;
};

CString PullNumber(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

// A neighbour whose curve no longer fits loses it.
void DropRadiusThatNoLongerFits(ZDM::CZdmSjgFile& data, int index) {
    ZDM::CBgsDataArray& points = data.gradePoints;
    // The ends carry no curve and are left alone, as is an index outside the array.
    if (index <= 0 || index + 1 >= points.GetSize()) return;
    double r = 0, e = 0, t = 0;
    if (!data.ZdmGetMaxRET(index, r, e, t) || std::fabs(points[index].radius) > std::fabs(r)) points[index].radius = 0;
}

} // namespace

// Turns a sketch position into stake and elevation, each axis with its own scale and base. With
// start stake 100 and a horizontal scale of 2, a point 50 to the right of the origin has stake
// 125.
void CSqxDlg::SketchToProfile(const AcGePoint3d& point, double& stake, double& elevation) const {
    stake = (point.x - m_ptOrigin.x) / m_dHScale + m_dStartStake;
    elevation = (point.y - m_ptOrigin.y) / m_dVScale + m_nMinElev;
}

// On success exactly one of the two results is set: index for a point that is taken, or segmentEnd
// for the later end of the segment the stake falls in. The other stays -1, and callers tell the
// cases apart by that.
bool CSqxDlg::FindPullPosition(double stake, int& index, int& segmentEnd) const {
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int n = static_cast<int>(points.GetSize());
    index = segmentEnd = -1;
    if (n < 2) return false;
    // A stake at or beyond an end takes that end, however far out it lies.
    if (stake <= points[0].stake) {
        index = 0;
        return true;
    }
    if (stake >= points[n - 1].stake) {
        index = n - 1;
        return true;
    }
    // The first point within reach in stake order is taken.
    for (int i = 0; i < n; ++i)
        if (std::fabs(points[i].stake - stake) < kPullReach) {
            index = i;
            return true;
        }
    // Getting here means the stake is at least kPullReach from every point, so a point inserted
    // there does not crowd an existing one.
    for (int j = 1; j < n; ++j)
        if (points[j].stake > stake) {
            segmentEnd = j;
            return true;
        }
    return false;
}

void CSqxDlg::OnDynamicPull() {
    m_bVcCommand = false;
    // The drawing is changed from a dialog, outside a command, so the document has to be locked
    // first.
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return;
    if (m_idGcpMarker.isValid()) KV::Erase(m_idGcpMarker);
    // Without the base circle there is no sketch that matches the dialog's data, and pointer
    // positions could not be turned into stakes.
    if (!m_idBaseCircle.isValid()) {
        acutPrintf(L"\n提示：对话框数据与图面数据不对应，请重新绘制草图再进行动态拉坡。");
        return;
    }
    // The controls are read before the switch, so the pull works with what the dialog shows now.
    UpdateData(TRUE);
    m_bModified = true;
    ReadBasePoint();
    int active = 0;
    // CMDACTIVE is non-zero while a command runs; the pull reads editor input itself and must not
    // compete with it.
    KV::GetCADVar(L"CMDACTIVE", active);
    if (active != 0) {
        acutPrintf(L"\n 请结束当前命令再进行动态拉坡!");
        return;
    }
    // Out of the way of the picks; the pointer brings it down again.
    RollUp();
    m_bCommandRunning = true;
    switch (m_nPullMode) {
    case 0: PullFree(); break;
    case 1: PullFixedLength(m_dFixedLength); break;
    case 2: PullFixedGrade(m_dFixedGrade); break;
    default: {
        // The reference mode begins with the combo's selection instead of a pick, so the dialog is
        // brought down again.
        RollDown();
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_REFPOINT));
        const int selected = combo != nullptr ? combo->GetCurSel() : CB_ERR;
        if (selected == CB_ERR) {
            ::MessageBox(GetSafeHwnd(), L"请选择参考点!", L"Tarvel市政提示", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
            RollDown();
            m_bCommandRunning = false;
            return;
        }
        PullByRefPoint(selected, m_dHeightDiff);
        break;
    }
    }
    m_bCommandRunning = false;
    // Runs after a finished pull and a dropped one alike, so the totals match the design as it now
    // stands.
    ShowTotalFillCut();
}

namespace {

// The pull point: false (the command line cleared) for anything but a
// point.
bool AskClassicPullPoint(double& x, double& y) {
    ads_point picked = {0, 0, 0};
    if (acedGetPoint(nullptr, L"\n 回车结束 / 点取拉坡点:", picked) != RTNORM) {
        KV::ClearAcadCmdLine();
        return false;
    }
    x = picked[0];
    y = picked[1];
    return true;
}

} // namespace

// Asks for a pick and looks up what it hits. False does not have to mean failure: a pick on an end
// point is dragged to its conclusion in here, and the caller has nothing left to do.
bool CSqxDlg::AskPullPosition(double& stake, int& index, int& segmentEnd) {
    double x = 0, y = 0, elevation = 0;
    if (!AskClassicPullPoint(x, y)) return false;
    // The pick's stake alone decides what is pulled; its elevation is not used.
    SketchToProfile(AcGePoint3d(x, y, 0), stake, elevation);
    if (!FindPullPosition(stake, index, segmentEnd)) return false;
    // The ends are dragged alike in every mode.
    if (index == 0) {
        DragFirstGcp();
        return false;
    }
    if (index == static_cast<int>(m_sjgFile.gradePoints.GetSize()) - 1) {
        DragLastGcp();
        return false;
    }
    return true;
}

void CSqxDlg::PullFree() {
    double stake = 0;
    int index = -1, end = -1;
    if (!AskPullPosition(stake, index, end)) return;
    // The ends were dealt with in AskPullPosition, so a positive index is an interior point, and
    // otherwise end names a valid segment.
    if (index > 0)
        DragGcp(index, false);
    else
        InsertAndDragGcp(stake, end - 1, end, false);
}

void CSqxDlg::PullFixedLength(double length) {
    double stake = 0;
    int index = -1, end = -1;
    if (!AskPullPosition(stake, index, end)) return;
    if (index > 0) {
        // Near an existing point the length is not applied: the point keeps its stake and moves in
        // elevation.
        DragGcp(index, true);
    } else {
        // The new point stands the given length after the start of the segment. In a segment from
        // 100 to 200, with a horizontal scale of 1, a length of 60 inserts at 160, while 99.5
        // comes too near the end and the end point is dragged instead.
        const double at = m_sjgFile.gradePoints[end - 1].stake + length;
        if (at < m_sjgFile.gradePoints[end].stake - m_dHScale)
            InsertAndDragGcp(at, end - 1, end, true);
        else
            DragGcp(end, true);
    }
}

void CSqxDlg::PullFixedGrade(double grade) {
    double stake = 0;
    int index = -1, end = -1;
    if (!AskPullPosition(stake, index, end)) return;
    if (index > 0)
        DragGcpOnGrade(index, grade);
    else
        InsertGcpOnGrade(end - 1, end, grade);
}

// Makes the design line pass the reference point at its elevation plus the given height. Inside a
// segment this starts an insertion on the grade needed; beside an end point the end's elevation is
// computed directly, without a drag.
void CSqxDlg::PullByRefPoint(int refIndex, double height) {
    if (refIndex < 0 || refIndex >= m_arrRfd.GetSize()) return;
    const double e = m_arrRfd[refIndex].stake;
    const double t = m_arrRfd[refIndex].elevation + height;
    int index = -1, end = -1;
    if (!FindPullPosition(e, index, end)) return;
    ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int n = static_cast<int>(points.GetSize());
    if (index < 0) {
        // The grade in percent from the segment's start to the target: from 10 at stake 100 to 12
        // at stake 150 it is 4. The divisor is at least kPullReach, because FindPullPosition
        // reports a segment for stakes that far from the points.
        InsertGcpOnGrade(end - 1, end, 100 * (t - points[end - 1].elevation) / (e - points[end - 1].stake));
        return;
    }
    // A reference point at an interior point changes nothing.
    if (index > 0 && index < n - 1) return;
    // The end's inner neighbour stays fixed, and the line turns about it.
    const int near = index == 0 ? 1 : n - 2;
    // The line is extended from the neighbour through the target to the end. A target close to the
    // neighbour would make the divisor tiny and the result extreme.
    if (std::fabs(points[near].stake - e) < kPullReach) return;
    // With the neighbour at stake 100 and elevation 10 and a target of 12 at stake 5, the end at
    // stake 0 gets 10 + (-100) * 2 / (-95), about 12.105.
    points[index].elevation =
        points[near].elevation + (points[index].stake - points[near].stake) * (t - points[near].elevation) /
                                     (e - points[near].stake);
    points[index].radius = 0;
    RedrawAfterPull(index);
    // The neighbour lies after the first point but before the last, so the two stakes are put in
    // ascending order.
    UpdateStakeLabels(std::min(points[index].stake, points[near].stake), std::max(points[index].stake, points[near].stake));
    FillGcpList();
    UpdateRefPointLabels(m_sjgFile);
}

int CSqxDlg::DragGcp(int index, bool keepStake) { return RunPullDrag(kPullPoint, index, 0, keepStake, 0); }

int CSqxDlg::DragGcpOnGrade(int index, double grade) {
    const int ended = RunPullDrag(kPullOnGrade, index, 0, false, grade);
    // The table is rebuilt however the drag ended, so it shows the design again.
    FillGcpList();
    return ended;
}

int CSqxDlg::DragFirstGcp() { return RunPullDrag(kPullFirst, 0, 0, true, 0); }

int CSqxDlg::DragLastGcp() {
    return RunPullDrag(kPullLast, static_cast<int>(m_sjgFile.gradePoints.GetSize()) - 1, 0, true, 0);
}

int CSqxDlg::InsertAndDragGcp(double stake, int, int to, bool keepStake) {
    // The new point takes the index of the segment's end and pushes that point up by one, so the
    // start of the segment need not be passed on.
    return RunPullDrag(kPullInsert, to, stake, keepStake, 0);
}

int CSqxDlg::InsertGcpOnGrade(int from, int to, double grade) {
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    if (from < 0 || to >= points.GetSize()) return -1;
    // The point starts halfway along the segment, at 150 between 100 and 200; the pointer then
    // moves it along the grade.
    return RunPullDrag(kPullInsertOnGrade, to, (points[from].stake + points[to].stake) / 2, false, grade);
}

// The drag shared by all pull modes. Moves change the working copy, and the design is written
// after the closing pick. It returns kInputPick for a finished pull, the input kind when a key or
// button dropped it, and -1 when it could not start or the read failed.
int CSqxDlg::RunPullDrag(int kind, int index, double stake, bool keepStake, double grade) {
    ZDM::CZdmSjgFile work = m_sjgFile;
    ZDM::CBgsDataArray& points = work.gradePoints;
    const bool inserting = kind == kPullInsert || kind == kPullInsertOnGrade;
    if (inserting) {
        double elevation = 0;
        // An inserted point begins on the present design line, so its elevation is asked of the
        // design without the new point.
        if (!m_sjgFile.ZdmCalSjElev(stake, elevation, false)) return -1;
        points.InsertAt(index, ZDM::CBgsData(stake, elevation, 0));
    }
    const int n = static_cast<int>(points.GetSize());
    if (index < 0 || index >= n || n < 2) return -1;
    // Kept because the drag overwrites the stake, while the old label has to be found by it
    // afterwards.
    const double oldStake = points[index].stake;
    const AcGePoint3d start = SketchPoint(points[index].stake, points[index].elevation);
    // These neighbours anchor the rubber lines. An end point has one of them, an interior point
    // two.
    std::vector<int> fixed;
    if (index > 0) fixed.push_back(index - 1);
    if (index + 1 < n) fixed.push_back(index + 1);
    std::vector<int> limited = fixed;
    // An existing point can lose its own curve during the move as well; an inserted one starts
    // with radius 0 and has none to lose.
    if (kind == kPullPoint || kind == kPullOnGrade) limited.push_back(index);
    const AcGePoint3d left = index > 0 ? SketchPoint(points[index - 1].stake, points[index - 1].elevation) : start;
    const AcGePoint3d right =
        index + 1 < n ? SketchPoint(points[index + 1].stake, points[index + 1].elevation) : start;

    // Where the pointer puts the moving point.
    auto position = [&](const AcGePoint3d& pointer) {
        AcGePoint3d at = pointer;
        at.z = 0;
        if (kind == kPullFirst || kind == kPullLast || keepStake) {
            at.x = start.x;
        } else {
            // Keeps the point one unit of stake away from both neighbours, so the order holds and
            // no grade is divided by zero. The inner max covers segments too short for both gaps,
            // since std::clamp needs a lower bound that is not above the upper: with left 0, right
            // 1.5 and scale 1 the point stays at 1.
            at.x = std::clamp(at.x, left.x + m_dHScale, std::max(left.x + m_dHScale, right.x - m_dHScale));
        }
        // Runs after x is limited, as the height follows from it. With scales of 1 and 10 and a
        // grade of 2, a point 50 to the right of the left neighbour rises 1 in elevation, which is
        // 10 on the sketch.
        if (kind == kPullOnGrade || kind == kPullInsertOnGrade)
            at.y = left.y + grade * 0.01 * ((at.x - left.x) / m_dHScale) * m_dVScale;
        return at;
    };
    auto statusText = [&]() {
        const ZDM::CBgsData& m = points[index];
        CString text;
        if (kind == kPullFirst) {
            text = L"变坡点标高:" + PullNumber(m.elevation) + L" 后坡度" +
                   PullNumber((points[1].elevation - m.elevation) * 100 / (points[1].stake - m_dStartStake));
        } else if (kind == kPullLast) {
            text = L"标高" + PullNumber(m.elevation) + L" 前坡度:" +
                   PullNumber((m.elevation - points[n - 2].elevation) * 100 / (m_dEndStake - points[n - 2].stake));
        } else {
            double before = 0, after = 0;
            work.BgsGetPreSuccLen(index, before, after);
            const ZDM::CBgsData& previous = points[std::max(index - 1, 0)];
            const ZDM::CBgsData& next = points[std::min(index + 1, n - 1)];
            const double gradeBefore =
                index > 0 ? (m.elevation - previous.elevation) * 100 / (m.stake - previous.stake) : 0;
            const double gradeAfter = index + 1 < n ? (next.elevation - m.elevation) * 100 / (next.stake - m.stake) : 0;
            const bool onGrade = kind == kPullOnGrade || kind == kPullInsertOnGrade;
            // In the grade modes the requested grade is shown as given, not worked out again from
            // the moved point.
            text = L"桩号:" + PullNumber(m.stake) + L" 标高:" + PullNumber(m.elevation) + L" 前坡长:" +
                   PullNumber(before) + L" 前坡度:" + PullNumber(onGrade ? grade : gradeBefore) + L" 后坡长:" +
                   PullNumber(after) + L" 后坡度:" + PullNumber(gradeAfter);
        }
        // Comes before the hint is set, because the hint ends with the tip text refreshed here.
        UpdateFillCutTip(work, index);
        SetDlgItemText(IDC_HINT, text + m_strFillCutTip);
    };

    PullRubber rubber;
    AcGePoint3d shown = start;
    int ended = -1;
    for (;;) {
        int type = 0;
        resbuf input{};
        if (acedGrRead(1 | 2 | 4 | 8, &type, &input) != RTNORM) {
            // The design was never touched, so dropping the pull means erasing the lines and
            // labelling the reference points from the design again.
            rubber.Erase();
            KV::ClearAcadCmdLine();
            UpdateRefPointLabels(m_sjgFile);
            return -1;
        }
        if (type == kInputMove) {
            const AcGePoint3d at = position(AcGePoint3d(input.resval.rpoint[0], input.resval.rpoint[1], 0));
            // Compared after the limits are applied, so a pointer moving outside the allowed range
            // causes no redraw.
            if (at.distanceTo(shown) <= kPullStep) continue;
            rubber.Erase();
            // Each new line runs from a neighbour's fixed place to the moving point; the old ones
            // were erased just before.
            for (int j : fixed)
                rubber.Draw(SketchPoint(points[j].stake, points[j].elevation), at);
            shown = at;
            double s = 0, z = 0;
            SketchToProfile(at, s, z);
            points[index].stake = s;
            points[index].elevation = z;
            // These radii are dropped in the working copy alone. The design's radii are limited
            // separately once the pull is accepted.
            for (int j : limited)
                DropRadiusThatNoLongerFits(work, j);
            statusText();
            UpdateRefPointLabels(work);
            continue;
        }
        if (type == kInputPick) {
            SetDlgItemText(IDC_HINT, L"");
            rubber.Erase();
            ended = kInputPick;
            // For an end the elevation comes from the pick itself; the other kinds keep the last
            // position shown, which already respects their limits.
            if (kind == kPullFirst || kind == kPullLast) {
                double s = 0, z = 0;
                SketchToProfile(AcGePoint3d(input.resval.rpoint[0], input.resval.rpoint[1], 0), s, z);
                points[index].elevation = z;
            }
            break;
        }
        if (type == kInputKey || type == kInputButton) {
            // Keys and buttons are ignored until the point has moved, so a stray one at the start
            // does not end the pull.
            if (!rubber.Drawn()) continue;
            rubber.Erase();
            return type;
        }
    }

    // The pick: the last position shown goes into the design.
    ZDM::CBgsDataArray& design = m_sjgFile.gradePoints;
    // The edited stake and elevation alone are carried over, not the whole working copy.
    const ZDM::CBgsData moved = points[index];
    switch (kind) {
    case kPullPoint:
    case kPullOnGrade: {
        RemoveStakeLabel(oldStake);
        design[index].stake = moved.stake;
        design[index].elevation = moved.elevation;
        double r = 0, e = 0, t = 0;
        // Asked after the new position is in the design, so the limit is the one that holds there.
        // A free pull keeps a radius that fits and cuts a larger one, 1000 with a limit of 600
        // becoming 600; a pull on a grade removes the curve.
        if (kind == kPullOnGrade || !m_sjgFile.ZdmGetMaxRET(index, r, e, t))
            design[index].radius = 0;
        else
            design[index].radius = std::min(std::fabs(design[index].radius), std::fabs(r));
        AddStakeLabel(moved.stake);
        UpdateStakeLabels(design[std::max(index - 1, 0)].stake,
                          design[std::min(index + 1, static_cast<int>(design.GetSize()) - 1)].stake);
        break;
    }
    case kPullFirst:
    case kPullLast: {
        design[index].elevation = moved.elevation;
        design[index].radius = 0;
        // Written here because RefreshGcpRows fills interior rows and would leave an end's
        // elevation cell as it was.
        m_listGcp.SetItemText(index, 1, KV::FloatToStr(moved.elevation, 3));
        const int other = index == 0 ? 1 : index - 1;
        UpdateStakeLabels(std::min(design[index].stake, design[other].stake),
                          std::max(design[index].stake, design[other].stake));
        break;
    }
    default:
        // The design and the list grow at the same index, which keeps rows and points in step. The
        // row stays blank until RedrawAfterPull fills it.
        design.InsertAt(index, ZDM::CBgsData(moved.stake, moved.elevation, 0));
        m_listGcp.InsertItem(index, L"");
        AddStakeLabel(moved.stake);
        UpdateStakeLabels(design[index - 1].stake, design[index + 1].stake);
        break;
    }
    RedrawAfterPull(index);
    if (inserting) SetDlgItemText(IDC_HINT, L"");
    return ended;
}

// The table is refreshed before the layers are redrawn, because the refresh may limit radii in the
// design, and the curves have to be drawn with the limited ones. Each layer is emptied before its
// entities are drawn again.
void CSqxDlg::RedrawAfterPull(int index) {
    DrawCurveElementLabels();
    RefreshGcpRows(index);
    EraseLayerEntities(sketch::kSketchLayerDesign);
    DrawDesignLine();
    EraseLayerEntities(sketch::kSketchLayerCurve);
    DrawVCurves();
    EraseLayerEntities(sketch::kSketchLayerRef);
    DrawRefPoints();
}

// Draws the curve in inverting ink, so a second call with the same data takes it away. The caller
// has to keep the data it drew with for that.
void CSqxDlg::PreviewVCurve(const ZDM::CZdmSjgFile& data, int index) {
    AcDbPolyline* curve = data.GetVtclCurve(m_ptOrigin, m_dHScale, m_dVScale, m_dStartStake, m_nMinElev, index);
    if (curve == nullptr) return;
    std::vector<AcGePoint3d> vertices;
    AcGePoint3d at;
    for (unsigned int i = 0; i < curve->numVerts(); ++i) {
        curve->getPointAt(i, at);
        vertices.push_back(at);
    }
    // The polyline belongs to this method and served to supply the vertices, which have been
    // copied by now.
    delete curve;
    if (vertices.empty()) return;
    auto vector = [](const AcGePoint3d& from, const AcGePoint3d& to) {
        const ads_point a = {from.x, from.y, 0}, b = {to.x, to.y, 0};
        acedGrDraw(a, b, kPullXorInk, 0);
    };
    for (std::size_t i = 1; i < vertices.size(); ++i) vector(vertices[i - 1], vertices[i]);
    // At both ends of the curve a vertical runs down to this level, to show where the curve begins
    // and ends along the stakes.
    const double foot = m_ptBase.y - kPreviewHeadRow;
    for (const AcGePoint3d& end : {vertices.front(), vertices.back()})
        vector(AcGePoint3d(end.x, end.y + kPreviewLift, 0), AcGePoint3d(end.x, foot, 0));
}

// Shows a trial curve in the table and the hint without touching the design; OnDesignVCurve puts
// the row back with RefreshGcpRow when the trial is dropped.
void CSqxDlg::ShowVCurveRow(const ZDM::CZdmSjgFile& work, int index) {
    if (index <= 0 || index + 1 >= work.gradePoints.GetSize() || index >= m_listGcp.GetItemCount()) return;
    double r = 0, e = 0, t = 0, before = 0, after = 0;
    work.ZdmGetRET(index, r, e, t);
    work.BgsGetPreSuccLen(index, before, after);
    // The radius shown is the one being tried, in place of the value returned with the curve
    // elements.
    r = std::fabs(work.gradePoints[index].radius);
    m_listGcp.SetItemText(index, 3, PullNumber(r));
    m_listGcp.SetItemText(index, 4, PullNumber(std::fabs(before)));
    m_listGcp.SetItemText(index, 6, PullNumber(after));
    m_listGcp.SetItemText(index, 8, PullNumber(std::fabs(e)));
    m_listGcp.SetItemText(index, 9, PullNumber(std::fabs(t)));
    SetDlgItemText(IDC_HINT, L"半径:" + PullNumber(r) + L"前直线长:" + PullNumber(std::fabs(before)) + L"后直线长:" +
                                 PullNumber(after) + L" 外距:" + PullNumber(std::fabs(e)) + L" 切线长:" +
                                 PullNumber(std::fabs(t)));
}

// Lets the pointer set the radius of one interior point. The point is found first, then each move
// tries a radius on a working copy, and a pick stores the last one shown. Any other input leaves
// the design as it was.
void CSqxDlg::OnDesignVCurve() {
    m_bVcCommand = true;
    m_bVcDesignRunning = true;
    SetDlgItemText(IDC_TITLE, L"");
    SetDlgItemText(IDC_HINT, L"");
    // Both flags must be cleared on every way out, so all the early returns go through this.
    auto finish = [this] {
        m_bVcDesignRunning = false;
        m_bCommandRunning = false;
    };
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return finish();
    int active = 0;
    KV::GetCADVar(L"CMDACTIVE", active);
    if (active != 0) {
        acutPrintf(L"\n 请结束当前命令再进行竖曲线设计!");
        return finish();
    }
    if (!m_idBaseCircle.isValid()) {
        acutPrintf(L"\n提示：对话框数据与图面数据不对应，请重新绘制草图再进行竖曲线设计。");
        return finish();
    }
    int index = -1;
    // The point is either picked on the sketch or taken from the selected table row; only in the
    // second case is the view zoomed to it later.
    if (m_bTuMianDianQuBPD) {
        if (!SelectGcp(index)) return finish();
    } else {
        POSITION selected = m_listGcp.GetFirstSelectedItemPosition();
        if (selected == nullptr) {
            ::MessageBox(GetSafeHwnd(), L"请在列表当中选择要设计竖曲线的变坡点!", L"Tarvel市政提示",
                         MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
            return finish();
        }
        index = m_listGcp.GetNextSelectedItem(selected);
    }
    RollUp();
    if (!m_bTuMianDianQuBPD) ZoomToGcp(index);
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int n = static_cast<int>(points.GetSize());
    // A curve joins two straights, and an end point has just one.
    if (index <= 0 || index >= n - 1) {
        ::MessageBox(GetSafeHwnd(), L"首桩末桩不能做竖曲线设计!", L"Tarvel市政提示", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        return finish();
    }
    double rMax = 0, eMax = 0, tMax = 0;
    if (!m_sjgFile.ZdmGetMaxRET(index, rMax, eMax, tMax)) {
        ::MessageBox(GetSafeHwnd(), L"该变坡点不满足设置竖曲线的条件，请查看前后变坡点的数据!", L"Tarvel市政提示",
                     MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        return finish();
    }
    ZDM::CZdmSjgFile work = m_sjgFile;
    // The trial starts without a curve, so an old radius does not show in the preview.
    work.gradePoints[index].radius = 0;
    const AcGePoint3d q = SketchPoint(points[index].stake, points[index].elevation);
    AcGePoint3d towards;
    BisectorPoint(q, SketchPoint(points[index - 1].stake, points[index - 1].elevation),
                  SketchPoint(points[index + 1].stake, points[index + 1].elevation), &towards);
    // Unit length is needed because the pointer is projected on this direction with a dot product.
    const AcGeVector3d bisector = (towards - q).normal();
    // The sign of the largest radius tells on which side of the point the curve lies, and so which
    // pointer positions count.
    const bool crest = rMax > 0;
    acutPrintf(L"\n 　任意键结束／动态竖曲线设计");

    PullRubber rubber;
    bool previewShown = false;
    // A copy of what is on screen. The working copy changes with each move, but erasing has to
    // repeat exactly the lines that were drawn.
    ZDM::CZdmSjgFile shownCurve;
    auto erase = [&] {
        rubber.Erase();
        if (previewShown) PreviewVCurve(shownCurve, index);
        previewShown = false;
    };
    AcGePoint3d lastEnd = q;
    // Stays 0 until the pointer gives a radius, so a pick before any move removes the point's
    // curve.
    double shownRadius = 0;
    bool picked = false;
    while (m_bVcDesignRunning) {
        m_bCommandRunning = true;
        int type = 0;
        resbuf input{};
        if (acedGrRead(1 | 2 | 4 | 8, &type, &input) != RTNORM) {
            erase();
            KV::ClearAcadCmdLine();
            RollDown();
            SetDlgItemText(IDC_HINT, L"");
            UpdateRefPointLabels(m_sjgFile);
            break;
        }
        if (type == kInputMove) {
            AcGePoint3d w(input.resval.rpoint[0], input.resval.rpoint[1], 0);
            // A pointer at or above a crest, or at or below a sag, is treated as standing on the
            // point, which gives the distance 0.
            if ((crest && w.y >= q.y) || (!crest && w.y <= q.y)) w = q;
            // Just the part of the movement along the bisector counts: with the bisector straight
            // down, a pointer 3 to the right and 4 below the point gives an end 4 below it.
            AcGePoint3d h = q + bisector * (w - q).dotProduct(bisector);
            if (h.distanceTo(lastEnd) < kPullStep) continue;
            // Measured before the line is shortened to its reach below, so the radius follows the
            // pointer's real distance.
            const double d = h.distanceTo(q);
            const double radius = sketch::VCurveRadiusAtDistance(d, rMax);
            if (d > sketch::kVCurveDragReach) h = q + bisector * sketch::kVCurveDragReach;
            // The old preview has to go before shownCurve is replaced, or its lines could no
            // longer be drawn over.
            erase();
            work.gradePoints[index].radius = radius;
            rubber.Draw(q, h);
            PreviewVCurve(work, index);
            shownCurve = work;
            previewShown = true;
            lastEnd = h;
            shownRadius = radius;
            ShowVCurveRow(work, index);
            UpdateRefPointLabels(work);
            continue;
        }
        erase();
        // A pick accepts the radius; every other kind of input that gets this far ends the design
        // without storing it.
        picked = type == kInputPick;
        break;
    }
    if (picked) {
        m_bModified = true;
        m_sjgFile.gradePoints[index].radius = shownRadius;
        // Refreshes the table and limits the stored radius before the curves are drawn from it.
        // The straights do not depend on the radius, so the design line's layer is left alone.
        RefreshGcpRows(index);
        EraseLayerEntities(sketch::kSketchLayerCurve);
        DrawVCurves();
        EraseLayerEntities(sketch::kSketchLayerRef);
        DrawRefPoints();
    } else {
        // The row shows the design again.
        RefreshGcpRow(index);
        // During the moves these labels showed the working copy, so they are brought back to the
        // design.
        UpdateRefPointLabels(m_sjgFile);
    }
    SetDlgItemText(IDC_TITLE, L"");
    finish();
    RollDown();
    m_bRolledUp = false;
    SetDlgItemText(IDC_HINT, L"");
    KV::ClearAcadCmdLine();
    ShowTotalFillCut();
}

} // namespace gradeworks::classicdlg
