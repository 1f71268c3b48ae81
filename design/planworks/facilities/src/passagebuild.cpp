// The geometry of a median passage (medianpassage.h): the U-turn cut closed
// by lines or arcs, the access cut with its four fillets, the radius check
// and the marks of the edge pieces at the mouth.
#include "planworks/facilities/medianpassage.h"

#include "planworks/junctiontools/taperfit.h"

#include "planworks/facilities/medianedges.h"
#include "planworks/facilities/plangeometry.h"
#include "planworks/junctiontools/curveedits.h"
#include "planworks/junctiontools/junctiondims.h"
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/layers.h"
#include "roadcore/kerbs/entfillet.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/dims.h"
#include "drafting/entcreate.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace planworks {
namespace {

constexpr const wchar_t* kPassageLineLayer = L"Road-1";
// Differs from the drawing layer above in case alone, which layer names do not distinguish, so the
// filter also finds the passage's own lines.
constexpr const wchar_t* kPassageFindLayer = L"ROAD-1";
constexpr const wchar_t* kPassageDimLayer = L"PP-COM";
constexpr const wchar_t* kPassageBoxCaption = L"Tarvel提示";
// The leader of the radius labels (inside the arc).
constexpr double kPassageLabelLeader = -1;
// How far the dimension line stands beside the mouth.
constexpr double kPassageDimOffset = 2;
// How far the direction line reaches beyond the picks.
constexpr double kPassageDirectionReach = 100;
// Points and radii of the passage compare with this.
constexpr double kPassageTol = road::kSamePoint;

constexpr const wchar_t* kEntryTooShort =
    L"\n提示：操作失败。给定的通道宽度大于所选定的入口侧边线长度\n解决方法 ：请减小通道宽度或者多选择几根入口侧边线以增加长度。\n";
constexpr const wchar_t* kExitTooShort =
    L"\n提示：操作失败。给定的通道宽度大于所选定的出口侧边线长度\n解决方法 ：请减小通道宽度或者多选择几根出口侧边线以增加长度。\n";
constexpr const wchar_t* kSidesReversed =
    L"\n提示：程序将按照您指定的通道方向绘制，入口侧和出口侧将和您原来的选择相反。";
constexpr const wchar_t* kCutFailed = L"\n提示：操作失败。分隔带边线切断失败。\n";

// Whether P lies left of the line from A to B, in plan.
bool PassageLeftOf(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p) {
    // Sign of the cross product: for A = (0, 0), B = (1, 0) and P = (0, 1) it is 1, so P is left.
    // A point on the line itself counts as not left.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0;
}

AcGePoint3d PassageMid(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a + (b - a) / 2;
}

// The curve length from the curve's start to the foot of the point.
bool PassageDistAt(AcDbObjectId id, const AcGePoint3d& point, double& distance) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3d foot;
    // The foot is kept within the curve's ends, because getDistAtPoint needs a point that lies on
    // the curve.
    bool ok = curve->getClosestPointTo(point, foot, false) == Acad::eOk &&
              curve->getDistAtPoint(foot, distance) == Acad::eOk;
    curve->close();
    return ok;
}

// The point at the length from the curve's start; false off the curve.
bool PassagePointAt(AcDbObjectId id, double distance, AcGePoint3d& point) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    double end = 0, length = 0;
    // A distance beyond an end by no more than the tolerance is accepted and then clamped, since
    // getPointAtDist would refuse it. Anything further off returns false, which callers read as an
    // edge that is too short.
    bool ok = curve->getEndParam(end) == Acad::eOk && curve->getDistAtParam(end, length) == Acad::eOk &&
              distance >= -kPassageTol && distance <= length + kPassageTol &&
              curve->getPointAtDist(std::clamp(distance, 0.0, length), point) == Acad::eOk;
    curve->close();
    return ok;
}

AcDbObjectId PassageLine(const AcGePoint3d& from, const AcGePoint3d& to) {
    AcDbObjectId id;
    if (!KV::CreateLine(from, to, id)) return AcDbObjectId();
    SetEntityLayer(id, kPassageLineLayer);
    return id;
}

// "%.3f" without trailing zeros and point.
CString PassageLengthText(double value) {
    // 7.500 becomes 7.5 and 100.000 becomes 100: the point stops the first trim, so zeros before
    // it survive.
    CString text;
    text.Format(L"%.3f", value);
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

// CMDECHO 0 for the object's life when it was 1, then 1 again.
class PassageEchoOff {
public:
    // Restoring in the destructor covers every early return of a design. An object made while the
    // echo is already off reads 0 and leaves the variable alone in both places.
    PassageEchoOff() {
        KV::GetCADVar(L"cmdecho", m_echo);
        if (m_echo == 1) KV::SetCADVar(L"cmdecho", 0);
    }
    ~PassageEchoOff() {
        if (m_echo == 1) KV::SetCADVar(L"cmdecho", 1);
    }
    // A copy would switch the echo back on when it died, while the original was still in use.
    PassageEchoOff(const PassageEchoOff&) = delete;
    PassageEchoOff& operator=(const PassageEchoOff&) = delete;

private:
    int m_echo = 0;
};

} // namespace

bool CTongDaoDlg::StakeOf(AcGePoint3d point, double& stake) const {
    return m_bHasStake && m_roadStake.Pt_GetZh(point, stake);
}

// The smaller stake goes first whichever way the passage was picked: ends at 120 and 105 give the
// range 105 to 120. Without both stakes nothing is recorded.
void CTongDaoDlg::RecordRange(AcGePoint3d from, AcGePoint3d to) {
    double a = 0, b = 0;
    if (!StakeOf(from, a) || !StakeOf(to, b)) return;
    m_arrRanges.append(CStakeRange(std::min(a, b), std::max(a, b)));
}

// Must run before the first cut so that the backup is taken with the edges still whole. It does
// nothing unless the road has stakes, both switches are on and the section file exists.
void CTongDaoDlg::BackUpBeforeCut() {
    if (!m_bHasStake || !m_bSaveHdm || !m_bUpdate || !KV::IsExist(m_strHdmPath)) return;
    CDynUpdate backup;
    backup.GetDynUpdateContent(CDynUpdate::eTongDao, m_strStakeCode);
    backup.BackUpDwg();
}

// The text is the length that the caller's cut removed, not the distance the dimension would
// measure, so the two may differ on a curved edge.
void CTongDaoDlg::AddWidthDim(AcGePoint3d first, AcGePoint3d second, AcGePoint3d line, double removed) {
    if (!m_bDim) return;
    AcDbObjectId dim;
    const CString text = PassageLengthText(removed);
    if (KV::CreateAlignedDim(first, second, line, dim, text, CadStyle::GetDimStyle()) != 0 || dim.isNull()) return;
    SetEntityLayer(dim, kPassageDimLayer);
}

// The centre lies on the perpendicular through the middle of the chord, left or right as seen from
// a to b: radius 5 and chord 6 put it 4 away from the middle. A chord of no length, or one of 2r
// or more, is refused, so half circles need the separate case in DesignUTurnPassage.
bool CTongDaoDlg::GetArcCentre(AcGePoint3d a, AcGePoint3d b, AcGePoint3d& centre, bool right) {
    const double chord = ge::planDistance(a, b);
    const double r = std::fabs(m_dR1);
    if (chord <= kPassageTol || chord >= 2 * r) return false;
    const AcGePoint3d mid = PassageMid(a, b);
    const double rise = std::sqrt(r * r - chord * chord / 4);
    const double along = ge::planAngle(a, b);
    const AcGePoint3d left = ge::polar(mid, along + std::numbers::pi / 2, rise);
    const AcGePoint3d other = ge::polar(mid, along - std::numbers::pi / 2, rise);
    centre = right ? other : left;
    return true;
}

void CTongDaoDlg::DrawArcByCentre(AcGePoint3d centre, AcGePoint3d start, AcGePoint3d end, AcDbObjectId* arc,
                                  const CString& layer) {
    // The last entity is compared before and after the command to tell whether an arc was made. If
    // not, the caller's id stays as it was.
    const AcDbObjectId before = LastEntity();
    ads_point c = {centre.x, centre.y, centre.z}, s = {start.x, start.y, start.z}, e = {end.x, end.y, end.z};
    // ARC runs counterclockwise from start to end, so callers turn the bulge the other way by
    // exchanging these two points.
    acedCommand(RTSTR, L".ARC", RTSTR, L"C", RT3DPOINT, c, RT3DPOINT, s, RT3DPOINT, e, RTNONE);
    const AcDbObjectId last = LastEntity();
    if (last.isNull() || last == before) return;
    if (arc != nullptr) *arc = last;
    SetEntityLayer(last, layer);
}

// Compares how far the two edge pieces reach towards the mouth and marks the surplus of one. With
// p = (10, 0) on the entry piece and q = (14, 2) on an exit piece running along y = 2, the foot x
// is (10, 2); the exit piece is broken there and its part from 10 to 14 is marked.
void CTongDaoDlg::MarkOpeningEdgePieces(AcDbObjectId entryPiece, AcDbObjectId exitPiece, AcGePoint3d p,
                                        AcGePoint3d q) {
    const AcGeTol tol(kPassageTol, kPassageTol);
    const auto markEndingAt = [&](AcDbObjectId piece, const AcGePoint3d& at, const AcGePoint3d& end) {
        AcGePoint3dArray points;
        points.append(at);
        AcDbObjectIdArray pieces;
        if (CurvePub::CurveEntBreak(piece, points, pieces) != Acad::eOk) return;
        for (const AcDbObjectId id : pieces) {
            AcGePoint3d start, finish, middle;
            if (!CurvePub::GetCurvePt(id, start, finish, middle)) continue;
            // Both ends are tested because the piece may run towards the mouth or away from it.
            if (start.isEqualTo(end, tol) || finish.isEqualTo(end, tol)) CurvePub::MarkEntAsNotExtract(id);
        }
    };
    // If p projects straight onto q, the exit piece has no surplus and the entry piece is tried
    // the same way. If that agrees as well, the mouth is square and nothing is marked.
    const AcGePoint3d x = ClosestPointOnCurve(exitPiece, p);
    if (x.isEqualTo(q, tol)) {
        const AcGePoint3d y = ClosestPointOnCurve(entryPiece, q);
        if (y.isEqualTo(p, tol)) return;
        markEndingAt(entryPiece, y, p);
        return;
    }
    markEndingAt(exitPiece, x, q);
}

bool CTongDaoDlg::DesignUTurnPassage() {
    const double half = m_dMedianWidth / 2;
    const double r = m_dR1;
    // A radius of practically zero stands for straight closing lines and is exempt from the
    // minimum.
    const bool straight = std::fabs(r) < kPassageTol;
    // An arc closing the median has the median's width as its chord, so its radius must be at
    // least half of that: a width of 4 refuses 1.5. The member is raised to 2 and the user starts
    // the design again.
    if (half > r && !straight) {
        CString text;
        text.Format(L"\n输入的曲线半径:%.3f太小,当前的曲线半径必须大于或等于%.3f。\n\n请重新输入。", r, half);
        MessageBox(text, kPassageBoxCaption, MB_OK | MB_ICONINFORMATION);
        m_editR1.SetInputFloat(std::max(r, half), half, 99999, 0, 1, nullptr);
        m_dR1 = half;
        return false;
    }
    Tarvel::CAcUiPrPoint first(L"请点取调头通道起点", nullptr);
    if (first.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    const AcGePoint3d s = ClosestPointOnCurve(m_idEntryEdge, first.value());
    const AcGePoint3d s2 = ClosestPointOnCurve(m_idExitEdge, first.value());
    AcGePoint3d t, t2;
    bool reversed = false;
    if (m_bWidth) {
        Tarvel::CAcUiPrPoint second(L"请点取调头通道终点", nullptr, s);
        if (second.go() != Tarvel::CAcUiPrBase::kNormal) return false;
        t = ClosestPointOnCurve(m_idEntryEdge, second.value());
        t2 = ClosestPointOnCurve(m_idExitEdge, second.value());
        m_dWidth = ge::planDistance(s, t);
        // The arcs below expect the end on the right of the line from s to s2. A pick on the left
        // is kept, and the flag exchanges their end points and centre sides instead.
        if (PassageLeftOf(s, s2, t)) {
            acutPrintf(kSidesReversed);
            reversed = true;
        }
    } else {
        double d = 0;
        if (!PassageDistAt(m_idEntryEdge, s, d)) {
            acutPrintf(kEntryTooShort);
            return false;
        }
        // The end may lie either way along the edge: with the start at 30 and a width of 8, both
        // 38 and 22 are tried. The one right of the line from s to s2 is taken, so reversed stays
        // false in this branch.
        AcGePoint3dArray candidates;
        AcGePoint3d point;
        if (PassagePointAt(m_idEntryEdge, d + m_dWidth, point)) candidates.append(point);
        if (PassagePointAt(m_idEntryEdge, d - m_dWidth, point)) candidates.append(point);
        if (candidates.isEmpty()) {
            acutPrintf(kEntryTooShort);
            return false;
        }
        if (PassageLeftOf(s, s2, candidates[0])) {
            if (candidates.length() < 2) {
                acutPrintf(kEntryTooShort);
                return false;
            }
            t = candidates[1];
        } else {
            t = candidates[0];
        }
        t2 = ClosestPointOnCurve(m_idExitEdge, t);
    }

    BackUpBeforeCut();
    double removedExit = 0, removed = 0;
    // The exit edge is cut first; if that fails, the entry edge is left untouched. The length
    // removed from the entry edge becomes the text of the dimension.
    if (!CutCurveBetween(m_idExitEdge, s2, t2, removedExit) || !CutCurveBetween(m_idEntryEdge, s, t, removed)) {
        acutPrintf(kCutFailed);
        return false;
    }
    RecordRange(s, t);

    {
        // Lives just for this block, so the echo is back on before the dimension is drawn.
        const PassageEchoOff echo;
        // The first end closes the median on the start's side, the second on
        // the end's: each bulges into the opening, so they turn opposite ways.
        AcDbObjectId firstArc;
        if (straight) {
            PassageLine(s, s2);
            PassageLine(t, t2);
        } else if (KV::IsDoubleEQ(r, half, kPassageTol)) {
            if (reversed) {
                DrawArcByCentre(PassageMid(s, s2), s2, s, &firstArc, kPassageLineLayer);
                DrawArcByCentre(PassageMid(t, t2), t, t2, nullptr, kPassageLineLayer);
            } else {
                // With s = (0, 0), s2 = (0, 4) and the opening towards larger x, the
                // counterclockwise arc from s to s2 passes through (2, 2), inside the opening.
                DrawArcByCentre(PassageMid(s, s2), s, s2, &firstArc, kPassageLineLayer);
                DrawArcByCentre(PassageMid(t, t2), t2, t, nullptr, kPassageLineLayer);
            }
        } else {
            AcGePoint3d centre;
            // The centre is taken on the side away from the opening, so the counterclockwise arc
            // is the shorter one. The far end needs the opposite side, hence the negated flag
            // there.
            if (GetArcCentre(s, s2, centre, reversed)) {
                if (reversed)
                    DrawArcByCentre(centre, s2, s, &firstArc, kPassageLineLayer);
                else
                    DrawArcByCentre(centre, s, s2, &firstArc, kPassageLineLayer);
            }
            if (GetArcCentre(t, t2, centre, !reversed)) {
                if (reversed)
                    DrawArcByCentre(centre, t, t2, nullptr, kPassageLineLayer);
                else
                    DrawArcByCentre(centre, t2, t, nullptr, kPassageLineLayer);
            }
        }
        // One label serves both ends because they share the radius. Straight ends leave firstArc
        // null and get none.
        if (m_bDim && !firstArc.isNull())
            AddArcRadiusDim(firstArc, CadStyle::GetDimStyle(), kPassageDimLayer, kPassageLabelLeader);
    }
    const AcGePoint3d g = PassageMid(s, s2), h = PassageMid(t, t2);
    AcGePoint3d line;
    ExtendPoint(s, g, line, kPassageDimOffset);
    AddWidthDim(g, h, line, removed);
    return true;
}

bool CTongDaoDlg::CheckPassageRadii() {
    // A side along the median turns by nothing at one end and by π at the
    // other: no passage, and refused before the fit divides by tan(θ/2).
    if (m_dAngel <= road::kSameDirection || m_dAngel >= std::numbers::pi - road::kSameDirection) {
        MessageBox(L"通道方向与分隔带平行，无法设计进出通道，请重新指定通道的方向。", kPassageBoxCaption,
                   MB_OK | MB_ICONQUESTION);
        return false;
    }
    // The entry fillet turns by θ, the exit fillet by π − θ.
    const TaperFit fit = FitStraight(m_dLineLen, m_dAngel, std::numbers::pi - m_dAngel);
    DebugPrintf(L"\ndTotalLen=%.3f,m_dLineLen=%.3f,m_dAngel=%.3f", fit.Needed(m_dR1, m_dR2), m_dLineLen, m_dAngel);
    DebugPrintf(L"\nm_dR1=%.3f,m_dR2=%.3f", m_dR1, m_dR2);
    // The fit must leave more than the tolerance; radii that use up the side exactly are refused
    // as well.
    if (fit.Slack(m_dR1, m_dR2) > kPassageTol) return true;

    CString text, part;
    text.Format(L"当前通道与分隔带的夹角为%.3f(度),分隔带宽%.3f", m_dAngel * 180 / std::numbers::pi, m_dMedianWidth);
    text += L"\n按照这个角度则输入的入口或者出口半径太大，\n无法完成随后的倒角，请按照以下的建议修改:\n";
    // The message offers two ways out, keeping R1 or keeping R2. A negative limit means that the
    // kept radius leaves no room for the other, so the text gives the bound for the kept one and
    // asks for both to be changed.
    const double r2max = fit.MaxRadius2(m_dR1);
    part.Format(L"\n方案1：如果按照入口半径 R1 = %.3f", m_dR1);
    text += part;
    if (r2max < 0)
        part.Format(L"，为了确保R2的最大值大于0，\n              R1必须小于 %.3f，请同时修改R1和R2。", fit.Bound1());
    else
        part.Format(L",则出口半径R2必须小于 %.3f,请修改R2。", r2max);
    text += part;
    const double r1max = fit.MaxRadius1(m_dR2);
    part.Format(L"\n方案2：如果按照出口半径 R2 = %.3f", m_dR2);
    text += part;
    if (r1max < 0)
        part.Format(L"，为了确保R1的最大值大于0，\n              R2必须小于 %.3f，请同时修改R1和R2。", fit.Bound2());
    else
        part.Format(L",则入口半径R1必须小于 %.3f,请修改R1。", r1max);
    text += part;
    MessageBox(text, kPassageBoxCaption, MB_OK | MB_ICONQUESTION);
    return false;
}

namespace {

// One corner of an access passage being filleted.
struct PassageCorner {
    AcGePoint3d at;
    // The two curves of the fillet: the passage's side line and what the cut left of the median
    // edge at this corner.
    AcDbObjectId side, piece;
    // The tangent is the distance from the corner to where the fillet should touch, and it places
    // the two pick points.
    double radius = 0, tangent = 0;
    const wchar_t* failText = L"";
    // A format string that takes the largest radius; failText is shown when that radius cannot be
    // found.
    const wchar_t* largestText = L"";
    bool firstTangent = false; // the stake from the fillet's first tangent point
    bool labelled = false;
    // Set for one corner of each side line, so that the side is marked once although two fillets
    // touch it.
    bool markSide = false;
    AcGePoint3d onEdge; // the tangent point (the corner without a fillet)
};

// A skipped corner stays sharp and the design goes on; a failed one ends it.
enum class PassageCornerResult { kDone, kSkipped, kFailed };

} // namespace

// Fixes the four corners first, a and b on the entry edge and c and e on the exit edge, with sides
// a-c and b-e. The angle and the radii are checked before anything in the drawing changes; then
// follow the cut, the side lines, the fillets, the stakes and the marks.
bool CTongDaoDlg::DesignAccessPassage() {
    const PassageEchoOff echoForAll;
    Tarvel::CAcUiPrPoint startPick(L"请点取进出通道起点", nullptr);
    if (startPick.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    const AcGePoint3d a = ClosestPointOnCurve(m_idEntryEdge, startPick.value());
    AcGePoint3d b;
    double width = m_dWidth;
    if (m_bWidth) {
        Tarvel::CAcUiPrPoint endPick(L"请点取调头通道终点", nullptr, a);
        if (endPick.go() != Tarvel::CAcUiPrBase::kNormal) return false;
        b = ClosestPointOnCurve(m_idEntryEdge, endPick.value());
        double da = 0, db = 0;
        if (!PassageDistAt(m_idEntryEdge, a, da) || !PassageDistAt(m_idEntryEdge, b, db)) return false;
        // Signed on purpose: picks at 30 and 22 give -8, and the same step is then taken from c on
        // the exit edge.
        width = db - da;
    }
    Tarvel::CAcUiPrPoint directionPick(L"请指定通道的方向", nullptr, a);
    if (directionPick.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    const AcGePoint3d d = directionPick.value();

    AcGePoint3dArray crossings;
    {
        // The line is lengthened by 100 beyond both picks, so a direction point close to a still
        // reaches across the median. It is a local object and is not added to the drawing. Since
        // neither curve is extended for the crossing, an edge that ends too early gives none.
        AcDbLine direction(ge::polar(a, ge::planAngle(d, a), kPassageDirectionReach),
                           ge::polar(d, ge::planAngle(a, d), kPassageDirectionReach));
        AcDbCurve* exitEdge = nullptr;
        if (acdbOpenObject(exitEdge, m_idExitEdge, AcDb::kForRead) == Acad::eOk) {
            exitEdge->intersectWith(&direction, AcDb::kOnBothOperands, crossings);
            exitEdge->close();
        }
    }
    if (crossings.isEmpty()) {
        acutPrintf(L"\n提示：操作失败。无法在出口侧找到对应的起点。\n解决方法 ：请减小通道宽度或者多选择几根入口侧边线以增加长度。\n");
        return false;
    }
    const AcGePoint3d c = crossings[0];
    double dA = 0, dC = 0;
    PassageDistAt(m_idEntryEdge, a, dA);
    PassageDistAt(m_idExitEdge, c, dC);
    AcGePoint3d e;
    if (!m_bWidth) {
        if (!PassagePointAt(m_idEntryEdge, dA + width, b)) {
            acutPrintf(kEntryTooShort);
            return false;
        }
        if (!PassagePointAt(m_idExitEdge, dC + width, e)) {
            acutPrintf(kExitTooShort);
            return false;
        }
        // The passage must lie right of the line from c to a. A point on the left is replaced by
        // the one the same width back along its edge, for instance 22 instead of 38 from a start
        // at 30. Each edge is tested by itself, so the two may run in opposite directions.
        if (PassageLeftOf(c, a, b) && !PassagePointAt(m_idEntryEdge, dA - width, b)) {
            acutPrintf(kEntryTooShort);
            return false;
        }
        if (PassageLeftOf(c, a, e) && !PassagePointAt(m_idExitEdge, dC - width, e)) {
            acutPrintf(kExitTooShort);
            return false;
        }
    } else {
        if (!PassagePointAt(m_idExitEdge, dC + width, e)) {
            acutPrintf(kExitTooShort);
            return false;
        }
        m_dWidth = std::fabs(width);
        if (PassageLeftOf(c, a, b)) acutPrintf(kSidesReversed);
    }

    // The median's width is measured square from a, the side's length along the slant: a median 4
    // wide crossed at 60 degrees has sides of about 4.62. The angle is the one at e between the
    // side and the edge towards c.
    m_dMedianWidth = ge::planDistance(a, ClosestPointOnCurve(m_idExitEdge, a));
    m_dLineLen = ge::planDistance(a, c);
    m_dAngel = ge::planVector(e, b).angleTo(ge::planVector(e, c));
    DebugPrintf(L"\nm_dAngel =%.3f", m_dAngel);
    acutPrintf(L"\n通道与分隔带的夹角为%.3f(度)。", m_dAngel * 180 / std::numbers::pi);
    // Taken while the entry edge is still whole, because the dimension line is placed from a foot
    // on it.
    const AcGePoint3d m1 = PassageMid(a, c), m2 = PassageMid(b, e);
    AcGePoint3d dimLine;
    ExtendPoint(ClosestPointOnCurve(m_idEntryEdge, m1), m1, dimLine, kPassageDimOffset);

    // Over 90 degrees the R1 fillets need the longer tangents, so the smaller radius should be R1.
    // At 120 degrees, 6 and 3 use 6 * 1.73 + 3 / 1.73 = 12.1 of the side, exchanged just 8.7. This
    // must precede the check and the corner table, which both read the members.
    if (m_dAngel > std::numbers::pi / 2 && m_dR2 < m_dR1) {
        std::swap(m_dR1, m_dR2);
        acutPrintf(L"\n提示：夹角大于90度，因此程序调换了R1和R2的值并尝试倒角。");
        acutPrintf(L"\n如果倒角不成功，请检查R1和R2的值是否合理。");
    }
    // Checked before the cut, so a refusal leaves the edges as they were.
    if (!CheckPassageRadii()) return false;

    BackUpBeforeCut();
    // The mark stands in front of the cut, so going back to it restores both edges even if a
    // fillet fails later.
    KV::UndoM();
    double removedExit = 0, removed = 0;
    if (!CutCurveBetween(m_idExitEdge, c, e, removedExit) || !CutCurveBetween(m_idEntryEdge, a, b, removed)) {
        acutPrintf(kCutFailed);
        return false;
    }
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE,LINE,ARC", 8, kPassageFindLayer, 0));
    AcDbObjectId pieceA, pieceC, pieceB, pieceE;
    // The cut leaves new pieces, found again by their ends at the corners. This has to come before
    // the side lines are drawn: they start at the same points on the same layer and would match
    // the filter too.
    SelectCurveAtPoint(a, filter.get(), &pieceA);
    SelectCurveAtPoint(c, filter.get(), &pieceC);
    SelectCurveAtPoint(b, filter.get(), &pieceB);
    SelectCurveAtPoint(e, filter.get(), &pieceE);
    const AcDbObjectId sideAC = PassageLine(a, c);
    const AcDbObjectId sideBE = PassageLine(b, e);

    // A fillet turning by an angle touches its lines at radius times the tangent of half that
    // angle. R1 turns by the passage's angle and R2 by its supplement, hence the product and the
    // quotient: at 60 degrees a radius of 5 gives 2.89 for R1 and 8.66 for R2.
    const double tHalf = std::tan(m_dAngel / 2);
    // The order is a, e, c, b, and the stakes and marks below rely on these indexes. Opposite
    // corners share a radius, and one corner of each pair carries the label.
    PassageCorner corners[4];
    corners[0] = {a, sideAC, pieceA, m_dR1, m_dR1 * tHalf, L"起点倒角失败, 请减小R1后再试.。",
                  L"R1必须小于最大倒角半径%.3f, 请减小R1。", false, true, false, a};
    corners[1] = {e, sideBE, pieceE, m_dR1, m_dR1 * tHalf, L"终点倒角失败, 请减小R1后再试.。",
                  L"R1必须小于最大倒角半径%.3f, 请减小R1。", false, false, false, e};
    corners[2] = {c, sideAC, pieceC, m_dR2, m_dR2 / tHalf, L"起点倒角失败, 请减小R2后再试.。",
                  L"R2必须小于最大倒角半径%.3f, 请减小R2。", true, true, true, c};
    corners[3] = {b, sideBE, pieceB, m_dR2, m_dR2 / tHalf, L"终点倒角失败, 请减小R2后再试.。",
                  L"R2必须小于最大倒角半径%.3f, 请减小R2。", false, false, true, b};
    const auto fillet = [this](PassageCorner& k) {
        // A radius of zero is a valid wish for a sharp corner, so it skips the fillet without a
        // message.
        if (std::fabs(k.radius) <= kPassageTol) return PassageCornerResult::kSkipped;
        AcGePoint3d pickSide = k.at, pickPiece = k.at;
        GetPointFromFoot(k.side, k.tangent, k.at, &pickSide);
        GetPointFromFoot(k.piece, k.tangent, k.at, &pickPiece);
        AcDbObjectId arc;
        AcGePoint3d one, two;
        if (!JckPub::EntDjCopy(k.side, k.piece, k.radius, k.at, arc, one, two, pickSide, pickPiece) ||
            arc.isNull()) {
            double largest = 0;
            if (!GetMaxFilletRadius(k.side, pickSide, k.piece, pickPiece, largest)) {
                MessageBox(k.failText, kPassageBoxCaption, MB_OK | MB_ICONINFORMATION);
                return PassageCornerResult::kFailed;
            }
            // When the fillet was not made, the largest possible radius decides. With 6 wanted and
            // 4.5 possible the design stops and names 4.500; with 7 possible the radius is not to
            // blame, and the corner is left sharp.
            if (largest <= k.radius) {
                CString text;
                text.Format(k.largestText, largest);
                MessageBox(text, kPassageBoxCaption, MB_OK | MB_ICONINFORMATION);
                return PassageCornerResult::kFailed;
            }
            acutPrintf(L"\n提示：此处倒角未成功, 该角保留为尖角。");
            return PassageCornerResult::kSkipped;
        }
        if (m_bDim && k.labelled)
            AddArcRadiusDim(arc, CadStyle::GetDimStyle(), kPassageDimLayer, kPassageLabelLeader);
        k.onEdge = k.firstTangent ? one : two;
        SetEntityLayer(arc, kPassageLineLayer);
        CurvePub::MarkEntAsNotExtract(arc);
        if (k.markSide) CurvePub::MarkEntAsNotExtract(k.side);
        return PassageCornerResult::kDone;
    };
    for (PassageCorner& k : corners)
        if (fillet(k) == PassageCornerResult::kFailed) return false;

    double sA = 0, sE = 0, sC = 0, sB = 0;
    // The range is taken from the tangent points so that it includes the fillets, and all four
    // stakes must be known. With a at 100, c at 97, b at 110 and e at 107 it runs from 97 to 110;
    // if b comes before a, the two sides change roles.
    if (StakeOf(corners[0].onEdge, sA) && StakeOf(corners[1].onEdge, sE) && StakeOf(corners[2].onEdge, sC) &&
        StakeOf(corners[3].onEdge, sB)) {
        if (sA < sB)
            m_arrRanges.append(CStakeRange(std::min(sA, sC), std::max(sB, sE)));
        else
            m_arrRanges.append(CStakeRange(std::min(sB, sE), std::max(sA, sC)));
    }
    // The pieces are paired by side, a with c and b with e, entry piece first. The points are the
    // tangent points, since the fillets have shortened the pieces.
    MarkOpeningEdgePieces(pieceA, pieceC, corners[0].onEdge, corners[2].onEdge);
    MarkOpeningEdgePieces(pieceB, pieceE, corners[3].onEdge, corners[1].onEdge);
    AddWidthDim(m1, m2, dimLine, removed);
    return true;
}

} // namespace planworks
