// The vertical curve drag: the jig and its preview, and the sketch's side
// of it (the curve taken over, the stake band relabelled over its reach).
#include "gradeworks/sketch/vcurvedrag.h"
#include "gradeworks/sketch/designline.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "gi/acgi.h"
#include "roadstore/roadtol.h"
#include "ui/wnd.h"
#include "win/msgbox.h"

#include <cmath>
#include <memory>

namespace gradeworks::sketch {

namespace {

// A typed radius below this is refused.
constexpr double kVCurveSmallestRadius = 0.00001;
constexpr unsigned short kVCurvePreviewColour = 4;
// The preview's verticals: from this above the curve's ends to this below
// the base point.
constexpr double kVCurvePreviewLift = 10;
constexpr double kVCurvePreviewDrop = 15;
// The preview's base point below and left of the design line's origin.
constexpr double kVCurvePreviewBaseOffset = -10;

// The radius at a distance, the largest when it would exceed it.
double DraggedVCurveRadius(double distance, double maxRadius) {
    const double radius = VCurveRadiusAtDistance(distance, maxRadius);
    return radius - maxRadius > road::kSameRadius ? maxRadius : radius;
}

} // namespace

// The radius grows linearly with the distance and stays at the largest from kVCurveDragReach on.
// With a largest radius of 3000, half the reach gives 1500 and twice the reach gives 3000. The
// sign of maxRadius is dropped, that of the distance is not.
double VCurveRadiusAtDistance(double distance, double maxRadius) {
    const double share = distance / kVCurveDragReach;
    return share > 1 ? std::fabs(maxRadius) : share * std::fabs(maxRadius);
}

// The entity keeps its own copy, so the jig can empty and refill its array while the last preview
// is still on show.
void CVSDragVCurveEnt::SetPoints(const AcGePoint2dArray& points) {
    m_arrPoints.removeAll();
    m_arrPoints.append(points);
}

// Draws nothing until SetPoints has supplied at least two points. A new drag starts with an entity
// that has none.
bool CVSDragVCurveEnt::worldDraw(AcGiWorldDraw* mode) {
    const int n = m_arrPoints.length();
    if (n < 2 || mode == nullptr) return false;
    // DoDrag places the base point 10 below the design line's origin, so the verticals end 25
    // below that origin.
    const double bottom = m_ptBase.y - kVCurvePreviewDrop;
    for (const AcGePoint2d& end : {m_arrPoints[0], m_arrPoints[n - 1]}) {
        const AcGePoint3d vertical[2] = {AcGePoint3d(end.x, end.y + kVCurvePreviewLift, 0),
                                         AcGePoint3d(end.x, bottom, 0)};
        mode->subEntityTraits().setColor(kVCurvePreviewColour);
        mode->geometry().polyline(2, vertical);
    }
    AcGePoint3dArray curve;
    for (int i = 0; i < n; ++i)
        curve.append(AcGePoint3d(m_arrPoints[i].x, m_arrPoints[i].y, 0));
    mode->subEntityTraits().setColor(kVCurvePreviewColour);
    mode->geometry().polyline(static_cast<Adesk::UInt32>(n), curve.asArrayPtr());
    return true;
}

CVSDragVCurveJig::CVSDragVCurveJig() = default;

// The jig owns the preview entity, and entity() only lends it out.
CVSDragVCurveJig::~CVSDragVCurveJig() {
    delete m_pEnt;
}

AcDbEntity* CVSDragVCurveJig::entity() const {
    return m_pEnt;
}

// Puts the radius into the jig's grade data and regenerates the curve's vertices from it. When no
// curve results, the new radius stays in the grade data while m_arrPoints still holds the previous
// curve, so a caller must not use the points after a false.
bool CVSDragVCurveJig::RebuildCurve(double radius) {
    ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    // A curve needs a grade on both sides, so the first and last points are refused: of five
    // points, only indexes 1 to 3 pass.
    if (m_nIndex <= 0 || m_nIndex >= points.GetSize() - 1) return false;
    points[m_nIndex].radius = radius;
    // The polyline serves only as a source of vertices and is freed on return.
    std::unique_ptr<AcDbPolyline> curve(m_sjgFile.GetVtclCurve(m_ptBase, m_sketchParams.m_dHScale,
                                                               m_sketchParams.m_dVScale, m_sketchParams.m_dStartStake,
                                                               m_sketchParams.m_nMinElev, m_nIndex));
    if (!curve || curve->numVerts() == 0) return false;
    m_arrPoints.removeAll();
    for (unsigned int i = 0; i < curve->numVerts(); ++i) {
        AcGePoint2d at;
        curve->getPointAt(i, at);
        m_arrPoints.append(at);
    }
    if (m_pDesignLine != nullptr) m_pDesignLine->UpdateRefPointLabels(&m_sjgFile);
    return true;
}

AcEdJig::DragStatus CVSDragVCurveJig::sampler() {
    // Enter is accepted as an empty answer, which DoDrag takes as giving up. Zero and negative
    // answers are refused.
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNoNegativeResponseAccepted |
                                                        kNoZeroResponseAccepted | kNullResponseAccepted));
    setKeywordList(L"J j");
    const DragStatus status = acquireDist(m_dDist, m_ptGcp);
    if (status != kNormal) return status;
    // An unmoved cursor reports no change, which spares a rebuild of the curve and its labels for
    // the same distance.
    if (m_dDist == m_dLastDist) return kNoChange;
    m_dLastDist = m_dDist;
    return kNormal;
}

bool CVSDragVCurveJig::update() {
    const double radius = VCurveRadiusAtDistance(m_dDist, m_dMaxRadius);
    if (radius - m_dMaxRadius > road::kSameRadius || !RebuildCurve(radius)) return false;
    if (m_pEnt != nullptr) m_pEnt->SetPoints(m_arrPoints);
    if (m_showRow) m_showRow(m_sjgFile, m_nIndex);
    return true;
}

// Runs the drag until a radius is accepted or the user gives up. Sampler and update work on the
// members set here, so these must be in place before drag() is called. On cancel or Enter neither
// radius nor points is changed.
bool CVSDragVCurveJig::DoDrag(int index, const AcGePoint3d& origin, const AcGePoint3d& gcp, double& radius,
                              AcGePoint2dArray& points) {
    m_ptBase = origin;
    m_ptGcp = gcp;
    m_nIndex = index;
    // No accepted distance is negative, so the first sample of a drag always counts as a change,
    // even if it equals the last one of an earlier drag.
    m_dLastDist = -1;
    double rMax = 0, eMax = 0, tMax = 0;
    if (!m_sjgFile.ZdmGetMaxRET(index, rMax, eMax, tMax)) {
        ::MessageBox(m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : nullptr,
                     L"该变坡点不满足设置竖曲线的条件，请查看前后变坡点的数据!", L"Tarvel提示",
                     MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        return false;
    }
    // Only the size matters from here on: -2500 becomes a limit of 2500 for the drag, the prompt
    // and the check of a typed value.
    m_dMaxRadius = std::fabs(rMax);
    // The jig can be used for several drags, so the entity of the previous one is released first.
    delete m_pEnt;
    m_pEnt = new CVSDragVCurveEnt();
    m_pEnt->SetBasePoint(m_ptBase + AcGeVector3d(kVCurvePreviewBaseOffset, kVCurvePreviewBaseOffset, 0));
    for (;;) {
        setDispPromptText(L"\n动态拖动半径或[输入半径精确值(J)] :");
        const DragStatus status = drag();
        if (status == kKW1) {
            CString prompt;
            prompt.Format(L"\n请输入半径[输入范围(0-%.3f]]:", m_dMaxRadius);
            ads_real typed = 0;
            // Cancel or an empty answer becomes 0, which the range check below refuses, so the
            // user returns to the drag instead of leaving the command.
            if (acedGetDist(nullptr, prompt, &typed) != RTNORM) typed = 0;
            if (typed < kVCurveSmallestRadius || typed - m_dMaxRadius > road::kSameRadius) {
                acutPrintf(L"\n提示：输入的参数不在允许范围内，请重试。");
                continue;
            }
            if (RebuildCurve(typed)) {
                radius = typed;
                break;
            }
            acutPrintf(L"\n提示：输入的参数不合适，无法生成曲线，请重试。");
            continue;
        }
        if (status == kNormal) {
            // The curve is built again from the final distance, so radius and points belong
            // together whatever the preview last showed.
            radius = DraggedVCurveRadius(m_dDist, m_dMaxRadius);
            // After a failed rebuild the array still holds an earlier curve. Emptying it makes the
            // length check at the end return false.
            if (!RebuildCurve(radius)) m_arrPoints.removeAll();
            break;
        }
        if (status == kCancel || status == kNull) return false;
    }
    points.removeAll();
    points.append(m_arrPoints);
    return points.length() >= 2;
}

// Only an interior point can be designed. The sketch's own grade data is replaced only after the
// design line reports success, so a cancelled drag leaves it alone.
bool CVSectionSketchMap::DesignVerticalCurve(int index, CWnd* owner, const VCurveRowShow& showRow) {
    const int n = static_cast<int>(m_sjgFile.gradePoints.GetSize());
    if (index <= 0 || index >= n - 1) return false;
    CVSDesignLine line;
    line.SetSketch(this);
    line.SetBasePoint(DesignLineOrigin());
    line.SetGroundLine(m_zrgFile);
    line.SetGradeFile(m_sjgFile);
    line.ReadData(m_idSketch);
    if (!line.DesignVCurve(index, owner, showRow)) return false;
    m_sjgFile = line.GetGradeFile();
    double before = 0, after = 0;
    if (m_sjgFile.BgsGetVCurveLen(index, before, after)) {
        const double stake = m_sjgFile.gradePoints[index].stake;
        // Only the stakes the curve covers are relabelled: a point at 1200 with 40 on each side
        // gives 1160 to 1240. Without a curve length the labels stay, but the new grade data is
        // still kept and the result is true.
        RelabelRange(stake - before, stake + after);
        WriteStakeLabels();
    }
    return true;
}

} // namespace gradeworks::sketch
