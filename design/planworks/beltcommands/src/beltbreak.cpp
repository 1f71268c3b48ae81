// Openings in green belts: the automatic break at an interval, the break
// between two points and the cut along a line, with the opening they share
// (greenbeltproc.h), and the processor's edits for the green-belt edit
// dialog (beltcommands.h).
#include "planworks/beltcommands/beltcommands.h"
#include "beltsteps.h"

#include "planworks/entries/greenbeltprompts.h"
#include "planworks/facilities/greenbeltedit.h"
#include "planworks/greenbelts/greenbeltproc.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/cadview.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ge/circarc2d.h"
#include "ge/getol.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>

namespace {

// Openings are made on copies: the edge pieces found in the drawing are chained, joined into whole
// curves in memory, and taken two by two as the edges of a belt. OpenPair, shared by all three
// commands, splits both edges at pairs of cut points, appends the stretches outside the openings
// and closes their ends with arcs. The old pieces are erased last, after the splits. The arrays of
// joined curves belong to the function that asked for them, which frees them on every return.
// BreakAfterMark, BreakAt and CutAt set an undo mark first and go back to it on failure.
constexpr const wchar_t* kOpeningEdgeApp = L"RAVOV";
// Probes reach this many times the processor's search half width.
constexpr double kOpeningProbeReach = 1.1;
// The clear gap a cut asks with.
constexpr double kOpeningCutGap = 5.0;

// The array holds untyped pointers, so the cast is right only for arrays filled with curves. An
// index past the end gives null, which callers test; the index must not be negative.
AcDbCurve* OpeningCurveAt(const AcDbVoidPtrArray& curves, int index) {
    return index < curves.length() ? static_cast<AcDbCurve*>(curves[index]) : nullptr;
}

// A curve that cannot be measured counts as having length 0, so it gets no stations and no cut
// points.
double OpeningCurveLength(const AcDbCurve* curve) {
    double endParam = 0, length = 0;
    if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk) return 0;
    return length;
}

// The curve is not extended: the foot of a point beyond an end is that end point. A null curve
// gives false.
bool OpeningFoot(const AcDbCurve* curve, const AcGePoint3d& point, AcGePoint3d& foot) {
    return curve != nullptr && curve->getClosestPointTo(point, foot, false) == Acad::eOk;
}

// The distance along the curve of the point's foot on it.
bool OpeningDistOf(const AcDbCurve* curve, const AcGePoint3d& point, double& distance) {
    // getDistAtPoint needs a point on the curve, so the point is first replaced by its foot.
    AcGePoint3d foot;
    return OpeningFoot(curve, point, foot) && curve->getDistAtPoint(foot, distance) == Acad::eOk;
}

// The unit plan tangent of the curve at its point nearest the point.
bool OpeningTangent(const AcDbCurve* curve, const AcGePoint3d& point, AcGeVector3d& tangent) {
    AcGePoint3d foot;
    if (!OpeningFoot(curve, point, foot) || curve->getFirstDeriv(foot, tangent) != Acad::eOk) return false;
    // The slope is dropped before normalizing: (3, 4, 2) becomes (0.6, 0.8, 0). A derivative
    // without a plan part has no direction and is refused below.
    tangent.z = 0;
    if (tangent.length() <= ge::kZeroLength) return false;
    tangent.normalize();
    return true;
}

// The unit left normal of the curve by id at its point nearest the point.
bool OpeningNormalOf(AcDbObjectId id, const AcGePoint3d& point, AcGeVector3d& normal) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    AcGeVector3d tangent;
    if (curve.openStatus() != Acad::eOk || !OpeningTangent(curve.object(), point, tangent)) return false;
    // The tangent turned left by a quarter turn: (1, 0) gives (0, 1).
    normal.set(-tangent.y, tangent.x, 0);
    return true;
}

// Keeps the order of arrival and skips ids already present, because chains collected from two
// pieces of one edge would otherwise add that edge twice to the joining.
void AppendOpeningIds(const AcDbObjectIdArray& from, AcDbObjectIdArray& to) {
    for (int i = 0; i < from.length(); ++i)
        if (CLHDProc::FindId(from[i], to) < 0) to.append(from[i]);
}

void HighlightOpeningIds(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i)
        KV::Highlight(ids[i], AcDbFullSubentPath(), 0);
}

// The drawing's pieces that the joined copies replaced: those whose middle
// lies on one of the copies that were split.
void EraseReplacedPieces(const AcDbObjectIdArray& pieces, const std::vector<const AcDbCurve*>& replaced) {
    // The middle is tested rather than an end, since an end may also touch a neighbouring line.
    // Pieces of a pair that was skipped match no replaced curve and stay in the drawing.
    for (int i = 0; i < pieces.length(); ++i) {
        AcGePoint3d middle;
        {
            // The inner block closes the piece before KV::Erase has to open it for erasing.
            AcDbObjectPointer<AcDbCurve> piece(pieces[i], AcDb::kForRead);
            if (piece.openStatus() != Acad::eOk ||
                piece->getPointAtDist(OpeningCurveLength(piece.object()) / 2, middle) != Acad::eOk)
                continue;
        }
        for (const AcDbCurve* curve : replaced) {
            AcGePoint3d foot;
            if (OpeningFoot(curve, middle, foot) && ge::planDistance(foot, middle) <= ge::kOnCurveTol) {
                KV::Erase(pieces[i]);
                break;
            }
        }
    }
}

// A belt's edge piece at "\n回退U / 请选择绿化带:" ("U" steps back and a
// miss asks again); false on Enter or Esc.
bool PickBeltToBreak(const resbuf* filter, int startMarks, AcDbObjectId& picked, AcGePoint3d& at) {
    // Of the pick's result codes, 2 ends the loop with a belt, 3 and 4 end it without one, and 1
    // takes a step back; anything else falls through to the same prompt.
    for (;;) {
        CString typed;
        const int rc = planworks::PickBeltEntity(L"\n回退U / 请选择绿化带:", L"U", filter, picked, at, typed);
        if (rc == 2) return true;
        if (rc == 3 || rc == 4) return false;
        if (rc == 1) planworks::BeltUndoStep(startMarks);
    }
}

// The first point of a break or cut ("U" steps back and asks again);
// false on Enter or a cancel.
bool PromptFirstOpeningPoint(const wchar_t* prompt, int startMarks, ads_point point) {
    for (;;) {
        // Keywords set by acedInitGet hold for the next input call only, so they are set again on
        // each turn.
        acedInitGet(0, L"U");
        const int rc = acedGetPoint(nullptr, prompt, point);
        if (rc == RTNORM) return true;
        if (rc != RTKWORD) return false;
        planworks::BeltUndoStep(startMarks);
    }
}

// For the operations that succeed only as a whole, where no old piece may remain. The break at
// intervals can skip a belt and uses EraseReplacedPieces instead.
void EraseAllPieces(const AcDbObjectIdArray& pieces) {
    for (int i = 0; i < pieces.length(); ++i)
        KV::Erase(pieces[i]);
}

} // namespace

// Puts the two edges of a belt next to each other, as callers take the curves as (0, 1), (2, 3)
// and so on. Edges at 7, 2, 12 and 4 from the point come out as 2, 4, 7, 12, so the belts are 2-4
// and 7-12. This works when the point lies to one side of the belts. Curves without a foot go
// last. Only pointers are rearranged; no curve is copied or freed.
void CLHDProc::SortByDistance(AcDbVoidPtrArray& curves, const AcGePoint3d& point) {
    AcDbVoidPtrArray sorted;
    std::vector<double> distances;
    for (int i = 0; i < curves.length(); ++i) {
        AcGePoint3d foot;
        distances.push_back(OpeningFoot(OpeningCurveAt(curves, i), point, foot) ? ge::planDistance(point, foot)
                                                                                 : HUGE_VAL);
    }
    std::vector<bool> taken(distances.size(), false);
    for (size_t n = 0; n < distances.size(); ++n) {
        size_t best = distances.size();
        // best starts as the size, meaning none yet, so the first curve not taken is accepted
        // whatever its distance. Without that, curves at HUGE_VAL could leave no valid index.
        // Equal distances keep their order.
        for (size_t i = 0; i < distances.size(); ++i)
            if (!taken[i] && (best == distances.size() || distances[i] < distances[best])) best = i;
        taken[best] = true;
        sorted.append(curves[static_cast<int>(best)]);
    }
    curves = sorted;
}

bool CLHDProc::GetDividePoints(const AcDbCurve* curve, double interval, AcGePoint3dArray& points) {
    points.setLogicalLength(0);
    // Written as a negation so that a NaN interval is refused as well as zero and negative ones.
    if (curve == nullptr || !(interval > 0)) return false;
    const double length = OpeningCurveLength(curve);
    // The last station stays more than one interval from the end. With length 100 and interval 30
    // the stations are 30 and 60, as 90 is not below 70; with length 90 there is just 30, as 60 is
    // not below 60.
    for (int k = 1; k * interval < length - interval; ++k) {
        AcGePoint3d at;
        if (curve->getPointAtDist(k * interval, at) == Acad::eOk) points.append(at);
    }
    return !points.isEmpty();
}

void CLHDProc::GetBreakPoints(const AcDbCurve* curve, const AcGePoint3dArray& stations, double clearGap,
                              double beltWidth, AcGePoint3dArray& cuts) {
    cuts.setLogicalLength(0);
    if (curve == nullptr) return;
    const double length = OpeningCurveLength(curve);
    // Each end arc bulges half a belt width into the opening, so the cuts lie one belt width
    // farther apart than the clear gap. For a gap of 5 and a width of 2, a station at 30 is cut at
    // 26.5 and 33.5; the arcs reach 27.5 and 32.5, which leaves 5.
    const double half = (clearGap + beltWidth) / 2;
    std::vector<double> along;
    for (int i = 0; i < stations.length(); ++i) {
        double at = 0;
        if (OpeningDistOf(curve, stations[i], at)) along.push_back(at);
    }
    // Stations may come in any order along this curve; both the overlap test and the later split
    // need ascending distances.
    std::sort(along.begin(), along.end());
    // Minus infinity, so the first station cannot be taken for an overlap.
    double last = -HUGE_VAL;
    for (const double at : along) {
        // Both cut points strictly inside the curve, so that a split there
        // gives a piece before and after, and clear of the opening before.
        if (at - half <= ge::kOnCurveTol || at + half >= length - ge::kOnCurveTol || at - half <= last) continue;
        AcGePoint3d before, after;
        if (curve->getPointAtDist(at - half, before) != Acad::eOk ||
            curve->getPointAtDist(at + half, after) != Acad::eOk)
            continue;
        // Cuts go in as pairs: an even index starts an opening and the odd one after it ends it.
        // The arcs, the split and the recorded corners all rely on this.
        cuts.append(before);
        cuts.append(after);
        last = at + half;
    }
}

// Gives each cut the point its end arc passes through. cuts and partners must match one to one,
// and the cuts must ascend along the first curve, because the sign below depends on its direction.
// One missing tangent fails the whole set.
bool CLHDProc::GetArcMidPoints(const AcDbCurve* first, const AcGePoint3dArray& cuts,
                               const AcGePoint3dArray& partners, double beltWidth, AcGePoint3dArray& apexes) {
    apexes.setLogicalLength(0);
    if (cuts.length() != partners.length()) return false;
    for (int i = 0; i < cuts.length(); ++i) {
        AcGeVector3d tangent;
        if (!OpeningTangent(first, cuts[i], tangent)) return false;
        AcGePoint3d middle;
        GetMidPoint(cuts[i], partners[i], middle);
        // Even cuts bulge forward and odd ones backward, both into the opening. With width 2, cut
        // (26.5, 0), partner (26.5, 2) and tangent (1, 0), the apex is (27.5, 1).
        apexes.append(middle + tangent * (i % 2 == 0 ? beltWidth / 2 : -beltWidth / 2));
    }
    return !apexes.isEmpty();
}

bool CLHDProc::SplitAndKeep(const AcDbCurve* curve, const AcGePoint3dArray& points, double beltWidth) {
    AcDbVoidPtrArray pieces;
    // n points must give n + 1 pieces. A point on an end, or a repeated one, could give fewer, and
    // the choice by odd and even below would then keep the wrong stretches.
    const bool split = curve != nullptr && curve->getSplitCurves(points, pieces) == Acad::eOk &&
                       pieces.length() == points.length() + 1;
    AcDbObjectIdArray kept;
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        // Odd pieces are the openings: four cuts give pieces 0 to 4, of which 0, 2 and 4 stay. The
        // pieces from a split belong to the caller, so dropped ones are deleted, and after a wrong
        // count all of them are.
        if (!split || i % 2 != 0) {
            delete piece;
            continue;
        }
        piece->setLayer(layer.GetString());
        AcDbObjectId id;
        // Once appended, the piece belongs to the database and is closed; if the append fails it
        // is still ours to delete.
        if (KV::Append(piece, id) == Acad::eOk) {
            piece->close();
            kept.append(id);
        } else {
            delete piece;
        }
    }
    // Tested after the loop, so that the pieces of a failed split have been freed by then.
    if (!split) return false;
    TagPieces(kept, beltWidth);
    return true;
}

bool CLHDProc::DrawArcThrough3Points(const AcGePoint3d& from, const AcGePoint3d& through, const AcGePoint3d& to,
                                     const CString& layerName) {
    const AcGePoint2d a = ge::to2d(from), b = ge::to2d(through), c = ge::to2d(to);
    // Cross product of the two steps: positive for a left turn, negative for a right turn, and
    // near zero for points in line, through which no circle passes.
    const double turn = (b - a).x * (c - b).y - (b - a).y * (c - b).x;
    if (std::fabs(turn) <= ge::kZeroLength) return false;
    const AcGeCircArc2d circle(a, b, c);
    const AcGePoint2d centre = circle.center();
    double start = ge::planAngle(ge::to3d(centre), from), end = ge::planAngle(ge::to3d(centre), to);
    // AcDbArc runs counter-clockwise from start to end, so a right turn needs its ends exchanged,
    // or the arc would be drawn on the side away from the middle point. From (0, 0) through (1, 1)
    // to (0, 2) the turn is 2 and the angles stay as they are.
    if (turn < 0) std::swap(start, end);
    // The arc is flat, at the height of its first point.
    auto* arc = new AcDbArc(AcGePoint3d(centre.x, centre.y, from.z), circle.radius(), start, end);
    arc->setLayer(layerName.GetString());
    AcDbObjectId id;
    if (KV::Append(arc, id) != Acad::eOk) {
        delete arc;
        return false;
    }
    arc->close();
    return true;
}

// cuts must lie on the first curve in ascending pairs. splitFailed tells a failure while splitting
// from the earlier ones, which leave the drawing untouched. Both curves stay the caller's.
bool CLHDProc::OpenPair(const AcDbCurve* first, const AcDbCurve* second, const AcGePoint3dArray& cuts,
                        double beltWidth, bool cornersBeforeSplit, bool& splitFailed) {
    splitFailed = false;
    if (first == nullptr || second == nullptr || cuts.isEmpty()) return false;
    AcGePoint3dArray partners;
    for (int i = 0; i < cuts.length(); ++i) {
        AcGePoint3d foot;
        // The partner is the nearest point on the other edge, so the opening is cut square to the
        // belt where the edges run parallel.
        if (!OpeningFoot(second, cuts[i], foot)) return false;
        partners.append(foot);
    }
    AcGePoint3dArray apexes;
    if (!GetArcMidPoints(first, cuts, partners, beltWidth, apexes)) {
        DebugPrintf(L"\n计算圆弧经过的中间点出错!");
        return false;
    }
    // Four points for each opening, in the order start cut, its apex, the end's apex, end cut; the
    // step of 2 follows the pairing of the cuts.
    const auto record = [&] {
        for (int k = 0; k + 1 < cuts.length(); k += 2) {
            openingCorners.append(cuts[k]);
            openingCorners.append(apexes[k]);
            openingCorners.append(apexes[k + 1]);
            openingCorners.append(cuts[k + 1]);
        }
    };
    // Recorded here, the corners are kept even if the split then fails; the other choice records
    // them only after both edges have been split.
    if (cornersBeforeSplit) record();
    // The partners in the second curve's own order for its split; each
    // keeps its cut point for the end arcs.
    AcGePoint3dArray along = partners;
    // The second edge may run the opposite way. Sorting then reverses the points, but as their
    // number is even the openings still fall on the odd pieces.
    CurvePub::SortCurvePoints(second, along);
    const bool firstSplit = SplitAndKeep(first, cuts, beltWidth);
    // The second edge is not touched unless the first was split.
    const bool secondSplit = firstSplit && SplitAndKeep(second, along, beltWidth);
    if (!secondSplit) {
        splitFailed = true;
        DebugPrintf(L"\n打断失败!");
        return false;
    }
    if (!cornersBeforeSplit) record();
    for (int i = 0; i < cuts.length(); ++i)
        DrawArcThrough3Points(cuts[i], apexes[i], partners[i], layer);
    return true;
}

// Collects the edges to open, from one picked piece, into ids and their joined copies into curves.
// It starts at the piece's middle, which lies on the edge away from its ends. The curves are the
// caller's to delete, also when false is returned.
bool CLHDProc::FindBeltsAtPiece(AcDbObjectId picked, const AcGePoint3d& start, int wholeRoad, double halfWidth,
                                AcDbObjectIdArray& ids, AcDbVoidPtrArray& curves, bool& reverse) {
    AcGePoint3d middle;
    AcGeVector3d normal;
    {
        AcDbObjectPointer<AcDbCurve> piece(picked, AcDb::kForRead);
        if (piece.openStatus() != Acad::eOk ||
            piece->getPointAtDist(OpeningCurveLength(piece.object()) / 2, middle) != Acad::eOk)
            return false;
        AcGeVector3d tangent;
        if (!OpeningTangent(piece.object(), middle, tangent)) return false;
        normal.set(-tangent.y, tangent.x, 0);
    }
    const AcGePoint3d from = middle + normal * (halfWidth * kOpeningProbeReach);
    const AcGePoint3d to = middle - normal * (halfWidth * kOpeningProbeReach);
    // Fence selection in AutoCAD works on what is displayed, so the view is brought to the probe
    // first.
    CadView::ozm_zm2pt(from, to);
    const AcDbObjectIdArray hits = FenceBeltLines(from, to, layer.GetString());
    AcDbObjectIdArray kept;
    // For the whole road, all lines met by the probe count as belt edges; otherwise the picked
    // piece and one partner do.
    if (wholeRoad != 0) {
        kept = hits;
    } else {
        kept.append(picked);
        int partner = -1;
        double nearest = HUGE_VAL;
        for (int i = 0; i < hits.length(); ++i) {
            if (hits[i] == picked) continue;
            AcDbObjectPointer<AcDbCurve> hit(hits[i], AcDb::kForRead);
            AcGePoint3d foot;
            if (hit.openStatus() != Acad::eOk || !OpeningFoot(hit.object(), middle, foot)) continue;
            // The nearest other line is taken as the belt's second edge: with lines at 2, 9 and 11
            // from the picked one, the line at 2.
            if (const double d = ge::planDistance(foot, middle); d < nearest) {
                nearest = d;
                partner = i;
            }
        }
        if (partner < 0) {
            DebugPrintf(L"\n搜索绿化带出错!");
            return false;
        }
        kept.append(hits[partner]);
    }
    for (int i = 0; i < kept.length(); ++i) {
        AcDbObjectIdArray chain;
        // The probe meets one piece of each edge; the chain extends it to all the pieces of that
        // edge, so that the joined copy runs its full length.
        if (!CollectChain(kept[i], layer, kOpeningEdgeApp, chain)) return false;
        AppendOpeningIds(chain, ids);
    }
    CloneAndJoin(ids, CUIntArray(), curves);
    reverse = false;
    if (const AcDbCurve* first = OpeningCurveAt(curves, 0); first != nullptr) {
        AcGePoint3d head, tail;
        first->getStartPoint(head);
        first->getEndPoint(tail);
        reverse = ge::planDistance(start, tail) < ge::planDistance(start, head);
    }
    return true;
}

bool CLHDProc::BreakAtIntervals(AcDbObjectId picked, double interval, double clearGap, const AcGePoint3d& start,
                                int wholeRoad) {
    AcDbObjectIdArray ids;
    AcDbVoidPtrArray curves;
    bool reverse = false;
    if (!FindBeltsAtPiece(picked, start, wholeRoad, searchHalfWidth, ids, curves, reverse)) {
        DeleteCurves(curves);
        return false;
    }
    // Curves are handled two by two, so an odd number means that an edge is missing or a foreign
    // line was caught, and the pairing could not be trusted.
    if (curves.isEmpty() || curves.length() % 2 != 0) {
        acutPrintf(L"\n搜索绿化带出错!");
        DeleteCurves(curves);
        return false;
    }
    SortByDistance(curves, start);
    // Set by the first pair that can be divided and then reused, so that the openings of the other
    // belts line up across the road.
    AcGePoint3dArray stations;
    std::vector<const AcDbCurve*> replaced;
    for (int h = 0; h + 1 < curves.length(); h += 2) {
        AcDbCurve* first = OpeningCurveAt(curves, h);
        AcDbCurve* second = OpeningCurveAt(curves, h + 1);
        if (first == nullptr || second == nullptr) continue;
        // Stations count from the belt's end nearer the start point.
        AcGePoint3d head, tail;
        first->getStartPoint(head);
        first->getEndPoint(tail);
        if (ge::planDistance(start, tail) < ge::planDistance(start, head)) {
            // Both edges are turned together, so that they keep the same direction relative to
            // each other.
            CurvePub::ReverseCurve(first);
            CurvePub::ReverseCurve(second);
        }
        const double length = OpeningCurveLength(first);
        // Even a single opening would not fit: an interval of 30 with a gap of 5 needs more than
        // 35 of belt. This ends the whole operation, and BreakAfterMark undoes the belts already
        // opened.
        if (interval + clearGap >= length) {
            acutPrintf(L"\n绿化带断开间距或断开净距过小!");
            DeleteCurves(curves);
            return false;
        }
        AcGePoint3dArray here;
        if (stations.isEmpty()) {
            if (!GetDividePoints(first, interval, here)) {
                DebugPrintf(L"\n取等分点失败");
                continue;
            }
            stations = here;
        } else {
            // Later belts take the feet of the first belt's stations, not an interval count of
            // their own, which would drift on a curved road where lengths differ.
            for (int i = 0; i < stations.length(); ++i) {
                AcGePoint3d foot;
                if (OpeningFoot(first, stations[i], foot)) here.append(foot);
            }
        }
        AcGePoint3d middle, across;
        // The width is measured once, at half length, and used for all openings of this belt.
        if (first->getPointAtDist(length / 2, middle) != Acad::eOk || !OpeningFoot(second, middle, across)) continue;
        const double beltWidth = ge::planDistance(middle, across);
        AcGePoint3dArray cuts;
        GetBreakPoints(first, here, clearGap, beltWidth, cuts);
        // No station leaves room for an opening; the belt stays as it is and the next one is
        // tried.
        if (cuts.isEmpty()) continue;
        bool splitFailed = false;
        OpenPair(first, second, cuts, beltWidth, true, splitFailed);
        // A pair whose split failed keeps its edges in the drawing.
        if (!splitFailed) {
            replaced.push_back(first);
            replaced.push_back(second);
        }
    }
    // Must come before DeleteCurves, because replaced points at the curves freed there.
    EraseReplacedPieces(ids, replaced);
    DeleteCurves(curves);
    return true;
}

bool CLHDProc::BreakAfterMark(AcDbObjectId picked, const AcGePoint3d& start, int wholeRoad) {
    // The mark stays after a success, which gives the U answer of the next prompt something to
    // step back to. On failure UndoB returns to it, removing pieces and arcs already drawn.
    KV::UndoM();
    if (BreakAtIntervals(picked, breakInterval, clearDistance, start, wholeRoad)) return true;
    KV::UndoB();
    acutPrintf(L"\n自动断绿化带失败!");
    return false;
}

void CLHDProc::AutoBreakGreenBelt() {
    AcDbViewTableRecord view;
    CadView::CCadView keepView(view, 1, 1);
    // The pick is limited to lines, arcs and polylines (DXF code 0) on the belt layer (DXF code
    // 8).
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, layer.GetString(), 0));
    // Taken once, before the first break, so that each U step is measured against the state in
    // which the command began.
    const int startMarks = planworks::BeltUndoMarks();
    for (;;) {
        AcDbObjectId picked;
        AcGePoint3d at;
        if (!PickBeltToBreak(filter.get(), startMarks, picked, at)) return;
        AcDbObjectIdArray chain;
        // Collected here just to show the user the whole picked edge; the break collects its own
        // pieces again.
        if (!CollectChain(picked, layer, kOpeningEdgeApp, chain)) return;
        HighlightOpeningIds(chain);
        acedInitGet(0, L"Z");
        wchar_t scope[16] = {};
        const int answer = acedGetKword(L"\n整条路Z / <只分割选中的绿化带>", scope, 16);
        // Enter gives RTNONE and stands for the default, the picked belt alone; a cancel ends the
        // command with the highlight removed.
        if (answer != RTNORM && answer != RTNONE) {
            UnhighlightAll(chain);
            return;
        }
        const int wholeRoad = answer == RTNORM && std::wcscmp(scope, L"Z") == 0 ? 1 : 0;
        AcGePoint3d start;
        if (!PromptPoint(L"\n请选择起始段", nullptr, start)) {
            UnhighlightAll(chain);
            return;
        }
        // The members serve as default and result, so the values entered for one belt are offered
        // for the next.
        planworks::PromptRealWithDefault(L"\n请输入每隔多远断开一次(米)", breakInterval, breakInterval);
        planworks::PromptRealWithDefault(L"\n请输入断开的净距离(米)", clearDistance, clearDistance);
        // The highlight goes first, since the break erases these pieces.
        UnhighlightAll(chain);
        if (!BreakAfterMark(picked, start, wholeRoad)) return;
    }
}

void CLHDProc::AutoBreakForRoad(double interval, double clearGap, int wholeRoad) {
    // BreakAfterMark reads the interval and the gap from the members, so the caller's values are
    // stored there and no prompt asks for them.
    breakInterval = interval;
    clearDistance = clearGap;
    AcDbViewTableRecord view;
    CadView::CCadView keepView(view, 1, 1);
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, layer.GetString(), 0));
    const int startMarks = planworks::BeltUndoMarks();
    for (;;) {
        AcDbObjectId picked;
        AcGePoint3d at;
        if (!PickBeltToBreak(filter.get(), startMarks, picked, at)) return;
        // The pick filter knows layers, not roads, so a belt of another road can be picked; it is
        // refused and the prompt repeated.
        if (!IsOnCurrentRoad(picked)) {
            acutPrintf(L"\n所选择实体不是当前道路桩号下的实体，请重新选择！");
            continue;
        }
        AcDbObjectIdArray chain;
        if (!CollectChain(picked, layer, kOpeningEdgeApp, chain)) return;
        AcDbObjectIdArray across;
        int flag = 0;
        if (!planworks::GetRoadLinesAcross(picked, at, across, flag)) return;
        // What the break will open, shown with the picked belt: the belts
        // across the road, or the picked edge's partner.
        AcDbObjectIdArray edges;
        for (int i = 0; i < across.length(); ++i) {
            AcDbObjectPointer<AcDbEntity> line(across[i], AcDb::kForRead);
            // The layer name is compared without regard to case, as AutoCAD treats layer names.
            if (line.openStatus() == Acad::eOk && CString(line->layer()).CompareNoCase(L"Road-1") == 0)
                edges.append(across[i]);
        }
        AcDbObjectIdArray shown = chain;
        // Edges across the road come as pairs (0, 1), (2, 3), so an odd place has its partner
        // before it and an even one after it: 3 goes with 2, and 2 with 3. A piece not found (-1)
        // is shown without a partner.
        const int place = FindId(picked, edges);
        AcDbObjectIdArray partners;
        if (wholeRoad != 0)
            partners = edges;
        else if (place >= 0 && place % 2 == 1)
            partners.append(edges[place - 1]);
        else if (place >= 0 && place + 1 < edges.length())
            partners.append(edges[place + 1]);
        for (int i = 0; i < partners.length(); ++i) {
            AcDbObjectIdArray more;
            // A chain that cannot be collected only leaves the highlight incomplete; the break
            // does its own search.
            if (CollectChain(partners[i], layer, kOpeningEdgeApp, more)) AppendOpeningIds(more, shown);
        }
        HighlightOpeningIds(shown);
        AcGePoint3d start;
        if (!PromptPoint(L"\n请选择起始段", nullptr, start)) {
            UnhighlightAll(shown);
            return;
        }
        UnhighlightAll(shown);
        if (!BreakAfterMark(picked, start, wholeRoad)) return;
    }
}

// Returns the index of the nearest curve in plan, or -1; nearest is set only with a valid index.
// If the first curve cannot be read the search gives up, while later ones are skipped. Of equal
// distances the earlier curve wins.
int CLHDProc::NearestCurveToPoint(const AcGePoint3d& point, const AcDbObjectIdArray& curves, AcGePoint3d& nearest) {
    int best = -1;
    double bestDistance = HUGE_VAL;
    for (int i = 0; i < curves.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(curves[i], AcDb::kForRead);
        AcGePoint3d foot;
        if (curve.openStatus() != Acad::eOk || !OpeningFoot(curve.object(), point, foot)) {
            if (i == 0) return -1;
            continue;
        }
        if (const double d = ge::planDistance(point, foot); d < bestDistance) {
            bestDistance = d;
            best = i;
            nearest = foot;
        }
    }
    return best;
}

bool CLHDProc::GetLineAngle(AcDbObjectId id, const AcGePoint3d& point, double& angle) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    // Arcs are refused, because the direction is to serve as a straight reference. On a polyline
    // it is the direction at the place picked.
    if (curve.openStatus() != Acad::eOk ||
        (AcDbLine::cast(curve.object()) == nullptr && AcDbPolyline::cast(curve.object()) == nullptr &&
         AcDb2dPolyline::cast(curve.object()) == nullptr))
        return false;
    AcGeVector3d tangent;
    if (!OpeningTangent(curve.object(), point, tangent)) return false;
    angle = std::atan2(tangent.y, tangent.x);
    return true;
}

bool CLHDProc::FindBeltPair(const AcGePoint3d& first, const AcGePoint3d& second, double halfWidth,
                            AcDbObjectIdArray& ids, AcDbVoidPtrArray& curves) {
    AcGeVector3d direction(second.x - first.x, second.y - first.y, 0);
    // Two points at the same place in plan give no direction to look for an edge along.
    if (direction.length() <= ge::kZeroLength) return false;
    direction.normalize();
    const double reach = halfWidth * kOpeningProbeReach;
    // Fences square to an edge, a little beyond the half width on both sides, after bringing the
    // view there.
    const auto probe = [&](const AcGePoint3d& at, const AcGeVector3d& across) {
        const AcGePoint3d from = at + across * reach, to = at - across * reach;
        CadView::ozm_zm2pt(from, to);
        return FenceBeltLines(from, to, layer.GetString());
    };
    // The edge along the points: of the lines across their middle, the one
    // whose direction there is nearest theirs.
    AcGePoint3d middle;
    GetMidPoint(first, second, middle);
    AcDbObjectIdArray hits;
    {
        const AcDbObjectIdArray met = probe(middle, AcGeVector3d(-direction.y, direction.x, 0));
        for (int i = 0; i < met.length(); ++i)
            if (IsOnCurrentRoad(met[i])) hits.append(met[i]);
    }
    if (hits.isEmpty()) {
        DebugPrintf(L"\nentIdArr.length()=%d", 0);
        return false;
    }
    int along = -1;
    double smallest = HUGE_VAL;
    for (int i = 0; i < hits.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> hit(hits[i], AcDb::kForRead);
        AcGeVector3d tangent;
        if (hit.openStatus() != Acad::eOk || !OpeningTangent(hit.object(), middle, tangent)) continue;
        // Rounding can bring the product of two unit vectors slightly above 1, for which acos
        // gives NaN; hence the clamp.
        double angle = std::acos(std::clamp(tangent.dotProduct(direction), -1.0, 1.0));
        // An edge drawn the opposite way is just as parallel: 170 degrees counts as 10.
        if (angle > std::numbers::pi / 2) angle = std::numbers::pi - angle;
        if (angle < smallest) {
            smallest = angle;
            along = i;
        }
    }
    if (along < 0) return false;
    AcDbObjectIdArray chain;
    if (!CollectChain(hits[along], layer, kOpeningEdgeApp, chain)) return false;

    AcGePoint3d foot;
    // The normal is taken at the chain's piece nearest the second point, as the edge may bend
    // between the two points.
    int nearest = NearestCurveToPoint(second, chain, foot);
    AcGeVector3d normal;
    if (nearest < 0 || !OpeningNormalOf(chain[nearest], foot, normal)) {
        DebugPrintf(L"\nFindNearCurve(sec)==-1");
        return false;
    }
    // The belt must still have its edges in pairs at the second point; no line or an odd number
    // there means that the opening would run past a belt's end.
    if (const AcDbObjectIdArray atSecond = probe(second, normal); atSecond.isEmpty() || atSecond.length() % 2 != 0)
        return false;
    nearest = NearestCurveToPoint(first, chain, foot);
    if (nearest < 0 || !OpeningNormalOf(chain[nearest], foot, normal)) {
        DebugPrintf(L"\nFindNearCurve(fir)==-1");
        return false;
    }
    // The lines across the first point that run the way the edge does.
    AcDbObjectIdArray lines;
    {
        const AcDbObjectIdArray met = probe(first, normal);
        for (int i = 0; i < met.length(); ++i) {
            AcGeVector3d other;
            if (!OpeningNormalOf(met[i], first, other)) continue;
            const double angle = std::acos(std::clamp(other.dotProduct(normal), -1.0, 1.0));
            // Lines parallel to the edge, in either direction, are kept; lines crossing the belt,
            // such as its end closings, would spoil the pairing.
            if (KV::IsDoubleEQ(angle, 0.0) || KV::IsDoubleEQ(angle, std::numbers::pi)) lines.append(met[i]);
        }
    }
    if (lines.isEmpty() || lines.length() % 2 != 0) {
        DebugPrintf(L"\n处理后绿化带数目:%d", lines.length());
        return false;
    }
    // The edge nearest the first point, then the nearest one that lies
    // farther from it than either is from the point (the belt's other edge,
    // not the next belt's edge on the same side).
    AcGePoint3d edgeFoot;
    const int edge = NearestCurveToPoint(first, lines, edgeFoot);
    if (edge < 0) return false;
    AcDbObjectIdArray rest = lines;
    rest.removeAt(edge);
    AcDbObjectId partner;
    // Each turn either ends the loop or removes one candidate, so it stops at the latest when none
    // is left.
    while (!rest.isEmpty()) {
        AcGePoint3d otherFoot;
        const int next = NearestCurveToPoint(first, rest, otherFoot);
        if (next < 0) break;
        // With the point between edges 1 away on either side, the feet are 2 apart, not less than
        // 1, and the edge is accepted. With both on one side at 1 and 1.5 they are 0.5 apart, less
        // than 1, and the candidate is dropped.
        if (ge::planDistance(edgeFoot, otherFoot) >=
            std::min(ge::planDistance(first, edgeFoot), ge::planDistance(first, otherFoot))) {
            partner = rest[next];
            break;
        }
        rest.removeAt(next);
    }
    if (partner.isNull()) {
        DebugPrintf(L"\n搜索绿化带出错!");
        return false;
    }
    for (const AcDbObjectId line : {lines[edge], partner}) {
        AcDbObjectIdArray pieces;
        if (!CollectChain(line, layer, kOpeningEdgeApp, pieces)) return false;
        AppendOpeningIds(pieces, ids);
    }
    // Joins the pieces of both edges; the caller expects exactly two curves from this, one for
    // each edge.
    CloneAndJoin(ids, CUIntArray(), curves);
    return true;
}

bool CLHDProc::BreakBetweenPoints(const AcGePoint3d& first, const AcGePoint3d& second) {
    AcDbObjectIdArray ids;
    AcDbVoidPtrArray curves;
    // Anything but two whole curves means that an edge has a gap or did not join, so no pair can
    // be opened.
    if (!FindBeltPair(first, second, searchHalfWidth, ids, curves) || curves.length() != 2 ||
        OpeningCurveAt(curves, 0) == nullptr || OpeningCurveAt(curves, 1) == nullptr) {
        DeleteCurves(curves);
        return false;
    }
    const AcDbCurve* edge = OpeningCurveAt(curves, 0);
    const AcDbCurve* other = OpeningCurveAt(curves, 1);
    AcGePoint3dArray cuts;
    for (const AcGePoint3d& point : {first, second}) {
        AcGePoint3d foot;
        if (OpeningFoot(edge, point, foot)) cuts.append(foot);
    }
    // The points may be picked in either order, but OpenPair needs them ascending, or the arcs
    // would bulge out of the opening.
    CurvePub::SortCurvePoints(edge, cuts);
    AcGePoint3d across;
    bool splitFailed = false;
    // The cuts lie at the picked points, with no belt width added as for a clear gap: cuts at 20
    // and 30 on a belt 2 wide leave 8 between the arcs.
    const bool opened = cuts.length() == 2 && OpeningFoot(other, cuts[0], across) &&
                        OpenPair(edge, other, cuts, ge::planDistance(cuts[0], across), false, splitFailed);
    // The edges are not used after this, and freeing them here covers success and failure alike.
    DeleteCurves(curves);
    if (!opened) return false;
    EraseAllPieces(ids);
    return true;
}

bool CLHDProc::BreakAt(const AcGePoint3d& first, const AcGePoint3d& second) {
    // The mark precedes the first change, so a half-finished opening can be taken back as a whole.
    KV::UndoM();
    AcDbViewTableRecord view;
    CadView::CCadView keepView(view, 1, 1);
    if (BreakBetweenPoints(first, second)) return true;
    KV::UndoB();
    DebugPrintf(L"\n断绿化带失败!");
    return false;
}

void CLHDProc::BreakGreenBelt() {
    const int startMarks = planworks::BeltUndoMarks();
    acutPrintf(L"\n提示:断点位置应点取两绿化带边线之间.");
    for (;;) {
        ads_point one;
        if (!PromptFirstOpeningPoint(L"\n回退U / 请点取断点1", startMarks, one)) return;
        ads_point two;
        // Passing the first point makes AutoCAD draw a rubber band from it. Anything but a point
        // ends the command.
        if (acedGetPoint(one, L"\n断点2", two) != RTNORM) return;
        // The result is not needed here: a failed break has already been undone, and the next one
        // is asked for.
        BreakAt(AcGePoint3d(one[0], one[1], one[2]), AcGePoint3d(two[0], two[1], two[2]));
    }
}

bool CLHDProc::FindBeltsOnLine(const AcGePoint3d& first, const AcGePoint3d& second, AcDbObjectIdArray& ids,
                               AcDbVoidPtrArray& curves) {
    // The cut line itself is the fence, so the belts found are those it crosses, however many
    // there are.
    const AcDbObjectIdArray hits = FenceBeltLines(first, second, layer.GetString());
    for (int i = 0; i < hits.length(); ++i) {
        AcDbObjectIdArray chain;
        if (!CollectChain(hits[i], layer, kOpeningEdgeApp, chain)) return false;
        // A chain can run on into another road; its pieces are tested one by one and foreign ones
        // left out.
        for (int k = 0; k < chain.length(); ++k)
            if (FindId(chain[k], ids) < 0 && IsOnCurrentRoad(chain[k])) ids.append(chain[k]);
    }
    CloneAndJoin(ids, CUIntArray(), curves);
    return true;
}

bool CLHDProc::CutAtLine(const AcGePoint3d& first, const AcGePoint3d& second, double clearGap) {
    CadView::ozm_zm2pt(first, second);
    AcDbObjectIdArray ids;
    AcDbVoidPtrArray curves;
    // The common way out on failure: frees the joined curves and returns false. Belts already
    // opened are taken back by the undo in CutAt.
    const auto give = [&] {
        DeleteCurves(curves);
        return false;
    };
    if (!FindBeltsOnLine(first, second, ids, curves)) return give();
    // The line starts at the first point, so sorting by distance from it puts the two edges of
    // each belt side by side.
    SortByDistance(curves, first);
    if (curves.isEmpty() || curves.length() % 2 != 0) {
        DebugPrintf(L"\n搜索绿化带出错,搜到数目:%d", curves.length());
        return give();
    }
    // A temporary line on the stack, used for intersections and not added to the drawing.
    const AcDbLine line(first, second);
    for (int k = 0; k + 1 < curves.length(); k += 2) {
        const AcDbCurve* edge = OpeningCurveAt(curves, k);
        const AcDbCurve* other = OpeningCurveAt(curves, k + 1);
        if (edge == nullptr || other == nullptr) return give();
        AcGePoint3dArray onEdge, onOther;
        // Neither curve is extended, so the line must really cross the edge; the projection to the
        // XY plane lets them meet in spite of different heights.
        if (edge->intersectWith(&line, AcDb::kOnBothOperands, AcGePlane::kXYPlane, onEdge) != Acad::eOk ||
            onEdge.isEmpty()) {
            DebugPrintf(L"\n与第一条线不相交");
            return give();
        }
        if (other->intersectWith(&line, AcDb::kOnBothOperands, AcGePlane::kXYPlane, onOther) != Acad::eOk ||
            onOther.isEmpty()) {
            DebugPrintf(L"\n与第二条线不相交");
            return give();
        }
        AcGePoint3d middle, onFirst, onSecond;
        GetMidPoint(onEdge[0], onOther[0], middle);
        // The width is taken between the feet of the middle point, not along the cut: a line
        // crossing a belt 2 wide at 45 degrees runs 2.83 inside it, but the feet are 2 apart.
        if (!OpeningFoot(edge, middle, onFirst) || !OpeningFoot(other, middle, onSecond)) return give();
        const double beltWidth = ge::planDistance(onFirst, onSecond);
        AcGePoint3dArray stations, cuts;
        stations.append(onFirst);
        // One station gives one opening, or no cuts if it lies too near an end; OpenPair refuses
        // empty cuts, and the whole cut fails.
        GetBreakPoints(edge, stations, clearGap, beltWidth, cuts);
        bool splitFailed = false;
        if (!OpenPair(edge, other, cuts, beltWidth, true, splitFailed)) return give();
    }
    DeleteCurves(curves);
    EraseAllPieces(ids);
    return true;
}

bool CLHDProc::CutAt(const AcGePoint3d& first, const AcGePoint3d& second, double clearGap) {
    KV::UndoM();
    AcDbViewTableRecord view;
    CadView::CCadView keepView(view, 1, 1);
    if (CutAtLine(first, second, clearGap)) return true;
    // Takes back all belts of this cut, including those opened before the one that failed.
    KV::UndoB();
    DebugPrintf(L"\n割绿化带失败!");
    return false;
}

void CLHDProc::CutGreenBelt() {
    const int startMarks = planworks::BeltUndoMarks();
    for (;;) {
        ads_point one;
        if (!PromptFirstOpeningPoint(L"\n回退U / 第一点", startMarks, one)) return;
        const AcGePoint3d first(one[0], one[1], one[2]);
        AcGePoint3d second;
        acedInitGet(0, L"F");
        ads_point two;
        const int next = acedGetPoint(one, L"\n选择参考线F / 第二点", two);
        if (next == RTKWORD) {
            // The second point along a reference line's direction.
            double angle = std::numbers::pi / 2;
            for (;;) {
                AcDbObjectId id;
                AcGePoint3d at;
                CString typed;
                const int pick = planworks::PickBeltEntity(L"\n选择参考线:", L"", nullptr, id, at, typed);
                if (pick == 4) return;
                // Code 3 keeps the angle set so far, at first a quarter turn, while 4 gives up the
                // command.
                if (pick == 3) break;
                if (pick == 1) {
                    acutPrintf(L"\n需要实体!");
                    continue;
                }
                if (pick != 2) continue;
                if (GetLineAngle(id, at, angle)) break;
                acutPrintf(L"\n请选择直线!");
            }
            // Both settings are the user's own, so they are read before being changed and put back
            // as soon as the point has been asked for.
            const double snapAngle = KV::GetCADDblVar(L"SNAPANG");
            const int ortho = KV::GetCADIntVar(L"ORTHOMODE");
            // With ortho on, the cursor is held to the snap axes, so turning the snap angle to the
            // reference direction guides the second point along it.
            KV::SetCADVar(L"SNAPANG", angle);
            KV::SetCADVar(L"ORTHOMODE", 1);
            const bool given = PromptPoint(L"\n第二点", &first, second);
            KV::SetCADVar(L"SNAPANG", snapAngle);
            KV::SetCADVar(L"ORTHOMODE", ortho);
            // Tested after the settings are restored, so that a cancel does not leave the drawing
            // with a turned snap angle.
            if (!given) return;
        } else if (next == RTNORM) {
            second.set(two[0], two[1], two[2]);
        } else {
            return;
        }
        // Each cut starts from the fixed 5 again; the gap entered for the last one is not
        // remembered, unlike in the automatic break.
        double clearGap = kOpeningCutGap;
        planworks::PromptRealWithDefault(L"\n输入断开净距", kOpeningCutGap, clearGap);
        CutAt(first, second, clearGap);
    }
}

namespace planworks {

// Wraps the processor's methods as callbacks, so that the dialog's side can run them on its own
// processor through SetGreenBeltEdits.
void RegisterGreenBeltEdits() {
    GreenBeltEdits edits;
    edits.autoBreak = [](CLHDProc& processor, double interval, double clearGap, int wholeRoad) {
        processor.AutoBreakForRoad(interval, clearGap, wholeRoad);
    };
    edits.breakBetween = [](CLHDProc& processor, const AcGePoint3d& first, const AcGePoint3d& second) {
        return processor.BreakAt(first, second);
    };
    edits.cutAlong = [](CLHDProc& processor, const AcGePoint3d& first, const AcGePoint3d& second, double clearGap) {
        return processor.CutAt(first, second, clearGap);
    };
    SetGreenBeltEdits(edits);
}

int AutoBreakBeltsFn() {
    // A new processor for each call, so the interval and gap entered in an earlier call are not
    // carried over.
    CLHDProc proc;
    proc.AutoBreakGreenBelt();
    // Makes the LISP call return nothing, so no value is printed on the command line.
    acedRetVoid();
    return RTNORM;
}

int BreakBeltFn() {
    CLHDProc proc;
    proc.BreakGreenBelt();
    acedRetVoid();
    return RTNORM;
}

int CutBeltsFn() {
    CLHDProc proc;
    proc.CutGreenBelt();
    acedRetVoid();
    return RTNORM;
}

} // namespace planworks
