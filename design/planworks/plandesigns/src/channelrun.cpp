// One channelisation run (channelisation.h): the start and the form, the
// carry-over to the outer boards, the feature stakes and the section
// refresh of the changed stake range.
#include "planworks/plandesigns/channelisation.h"

#include "planworks/facilities/plangeometry.h"
#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "dbframe/dbutil.h"
#include "editorkit/edutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planpoint.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <limits>

namespace planworks {
namespace {

// Carries out one channelisation in the drawing once the dialog's values are accepted.
// RunChannelisation picks the start, builds the chosen form, repeats it on the outer boards if
// wanted, then labels the feature stakes and refreshes the sections between the outermost ones.
// The steps share the start point, the direction, the current edge and the list of feature points
// as members, so their order matters: the outer boards overwrite the first three, and the last
// steps rely on the collected points.
constexpr double kChannelFenceLength = 100.0;

// Ignores case, as layer names do; an entity that cannot be opened matches no layer.
bool ChannelRunLayerIs(AcDbObjectId id, const wchar_t* layer) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    return entity.openStatus() == Acad::eOk && CString(entity->layer()).CompareNoCase(layer) == 0;
}

// The crossing of the curve with the line through the point along the
// direction nearest the point; false when they do not cross or the curve
// does not open.
bool ChannelRunCrossing(AcDbObjectId id, const AcGePoint3d& from, const AcGeVector3d& direction, double& distance,
                        AcGePoint3d& crossing) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk || direction.isZeroLength()) return false;
    // The unit line only gives the direction. kExtendArg extends this line and not the curve, so
    // crossings behind the start point count as well as those ahead.
    AcDbLine line(from, from + direction.normal());
    AcGePoint3dArray points;
    if (curve->intersectWith(&line, AcDb::kExtendArg, AcGePlane::kXYPlane, points) != Acad::eOk ||
        points.isEmpty())
        return false;
    distance = std::numeric_limits<double>::max();
    for (const AcGePoint3d& point : points) {
        const double d = ge::planDistance(from, point);
        if (d < distance) {
            distance = d;
            crossing = point;
        }
    }
    return true;
}

// Falls back to the given point when no foot is found, so callers always have a point to work
// with.
AcGePoint3d ChannelRunFoot(AcDbObjectId curve, const AcGePoint3d& point) {
    AcGePoint3d foot = point;
    if (!CurvePub::GetPtOnCurve(curve, point, foot, 0)) return point;
    return foot;
}

} // namespace

// Returns true once the main form is built. The outer boards, labels and section refresh are
// follow-ups whose results do not turn a finished run into a failure.
bool CLkqhDlg::RunChannelisation() {
    if (!PickStart()) {
        // The pick may end before an edge was chosen, so there may be nothing to unhighlight.
        if (!m_edge.isNull()) Tarvel::unhighlightEntity(m_edge);
        return false;
    }
    Tarvel::unhighlightEntity(m_edge);
    // The backup has to come before the first form changes the drawing.
    if (IsUpdateApplicable()) m_update->BackUpDwg();
    // The dialog stays open after a failed run, so points left by that attempt must not enter this
    // one.
    m_featurePoints.setLogicalLength(0);
    bool built = false;
    switch (m_nForm) {
    case kWidenEdge: built = WidenEdge(true); break;
    case kCompressBelt: built = CompressBelt(true); break;
    case kShiftBelt: built = ShiftBelt(true); break;
    default: break;
    }
    if (!built) {
        KV::UndoB();
        return false;
    }
    if (m_bOffset) OffsetOuterBoards();
    // Boards can add points that coincide; removing them first avoids labelling the same place
    // twice.
    RemoveDuplicatePoints(m_featurePoints, road::kSamePoint);
    if (m_bStkDim) DimFeatureStakes(m_featurePoints);
    AcArray<CStakeRange> ranges;
    UpdateSectionFile(ranges);
    return true;
}

// Collects what a straight fence from the start point meets, on one side only, and adds it to ids
// without duplicates. The return value tells whether the fence met anything, even if ids already
// held it.
bool CLkqhDlg::FenceSelectOnLayers(AcDbObjectIdArray& ids, const wchar_t* layers, double length) {
    if (m_vecV.isZeroLength()) return false;
    // Normalises the member itself, so length is a true distance and OffsetOuterBoards later reads
    // a unit direction.
    m_vecV.normalize();
    AcGePoint3dArray fence;
    fence.append(m_ptS0);
    fence.append(m_ptS0 + m_vecV * length);
    // Group 8 is the layer name, and the string may list several layers separated by commas.
    const modulekit::RbChain filter(acutBuildList(8, layers, 0));
    Tarvel::CAcSelSet selection;
    if (selection.fenceSelect(fence, filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray found;
    selection.asArray(found);
    for (const AcDbObjectId id : found)
        if (!ids.contains(id)) ids.append(id);
    return !found.isEmpty();
}

// Thins one layer down to its nearest crossing and returns that distance. Curves on other layers,
// and those that do not cross, stay. With crossings at 12 and 18, the curve at 18 is removed and
// 12 is returned; with none, the huge starting value comes back and acts as no limit.
double CLkqhDlg::KeepNearestCrossing(AcDbObjectIdArray& ids, const wchar_t* layer) const {
    double nearest = std::numeric_limits<float>::max();
    AcDbObjectId kept;
    for (const AcDbObjectId id : ids) {
        if (!ChannelRunLayerIs(id, layer)) continue;
        double distance = 0;
        AcGePoint3d crossing;
        if (!ChannelRunCrossing(id, m_ptS0, m_vecV, distance, crossing)) continue;
        if (distance < nearest - road::kSamePoint) {
            nearest = distance;
            kept = id;
        }
    }
    if (kept.isNull()) return nearest;
    // Runs backwards so that removeAt does not shift entries still to be visited.
    for (int i = ids.length() - 1; i >= 0; --i) {
        if (ids[i] == kept || !ChannelRunLayerIs(ids[i], layer)) continue;
        double distance = 0;
        AcGePoint3d crossing;
        if (ChannelRunCrossing(ids[i], m_ptS0, m_vecV, distance, crossing)) ids.removeAt(i);
    }
    return nearest;
}

// Keeps the belts that lie nearer than limit and run on far enough for the transition. With a
// limit of 12, a belt at 12 goes, while one at 8 stays if its length from the start's foot to its
// end is at least m_dSpiralLen.
void CLkqhDlg::FilterBeltsBeforeEdge(AcDbObjectIdArray& ids, const wchar_t* layer, double limit) const {
    // Removals are gathered and applied after the loop, since ids is being walked and searched
    // meanwhile.
    AcDbObjectIdArray removed;
    for (const AcDbObjectId id : ids) {
        if (removed.contains(id) || !ChannelRunLayerIs(id, layer)) continue;
        double distance = 0;
        AcGePoint3d crossing;
        if (!ChannelRunCrossing(id, m_ptS0, m_vecV, distance, crossing)) continue;
        if (distance >= limit - road::kSamePoint) {
            removed.append(id);
            continue;
        }
        const AcGePoint3d atS0 = ChannelRunFoot(id, m_ptS0), atW = ChannelRunFoot(id, m_ptW);
        AcGePoint3d end;
        double length = 0;
        if (!GetCurveEndBeyond(id, atS0, atW, end) || !GetCurveDistance(id, atS0, end, length) ||
            length < m_dSpiralLen) {
            removed.append(id);
            continue;
        }
        // Each belt through one edge: its nose and opposite edge leave.
        AcDbObjectId nose, opposite;
        AcGePoint3d noseEnd, oppositeEnd;
        if (CurvePub::ptSearch(id, end, nose, noseEnd) && CurvePub::ptSearch(nose, noseEnd, opposite, oppositeEnd) &&
            ids.contains(nose) && ids.contains(opposite)) {
            removed.append(nose);
            removed.append(opposite);
        }
    }
    for (const AcDbObjectId id : removed)
        ids.remove(id);
}

bool CLkqhDlg::OffsetOuterBoards() {
    if (!m_bOffset || (m_nForm != kWidenEdge && m_nForm != kShiftBelt)) return false;
    AcDbObjectPointer<AcDbEntity> edge(m_edge, AcDb::kForRead);
    if (edge.openStatus() != Acad::eOk) return false;
    const CString layer = edge->layer();
    // Closed before the forms run, so this read does not block them from opening the edge for
    // writing.
    edge.close();
    // The loop overwrites both points, so every board is measured from the original ones.
    const AcGePoint3d s0 = m_ptS0, w = m_ptW;
    AcDbObjectIdArray ids;
    if (m_nForm == kWidenEdge) {
        if (layer.CompareNoCase(L"ROAD") != 0) return false;
        FenceSelectOnLayers(ids, L"XROAD", kChannelFenceLength);
        KeepNearestCrossing(ids, L"XROAD");
    } else {
        // A belt shift looks at belts, road edge and outer edge together. The road edge's distance
        // then limits which belts are moved along.
        if (layer.CompareNoCase(L"Road-1") != 0) return false;
        FenceSelectOnLayers(ids, L"Road-1,ROAD,XROAD", kChannelFenceLength);
        KeepNearestCrossing(ids, L"XROAD");
        const double road = KeepNearestCrossing(ids, L"ROAD");
        FilterBeltsBeforeEdge(ids, L"Road-1", road);
    }
    // Taken after the fence selection, which has made the direction a unit vector.
    const AcGeVector3d v = m_vecV;
    for (const AcDbObjectId id : ids) {
        m_edge = id;
        m_ptS0 = ChannelRunFoot(id, s0);
        // The second point is the foot on this board moved one unit along the direction.
        m_ptW = ChannelRunFoot(id, w) + v;
        m_vecV = v;
        m_bStartAtEnd = false;
        // Belts are shifted like the picked one, while road and outer edges are widened. A board
        // that fails does not stop the others.
        if (m_nForm == kShiftBelt && ChannelRunLayerIs(id, L"Road-1"))
            ShiftBelt(false);
        else
            WidenEdge(false);
    }
    return true;
}

bool CLkqhDlg::DimFeatureStakes(AcGePoint3dArray& points) {
    if (!m_bStaked || points.isEmpty()) return false;
    CStakeDim labels(m_stakeCode, false);
    for (AcGePoint3d& point : points) {
        double stake = 0;
        AcDbObjectId piece;
        if (!m_stake.Pt_GetZh(point, stake)) continue;
        // The loop works on the caller's points by reference, so a point set here is also what the
        // later steps see.
        m_stake.Zh_GetPt(stake, point, piece);
        labels.SpeStkDim(stake);
    }
    return true;
}

// Points without a stake are skipped, so true does not promise a non-empty list; the caller checks
// the size.
bool CLkqhDlg::CollectFeatureStakes(CArray<double, double>& stakes) {
    if (!m_bStaked || m_featurePoints.isEmpty()) return false;
    for (AcGePoint3d& point : m_featurePoints) {
        double stake = 0;
        AcDbObjectId piece;
        if (!m_stake.Pt_GetZh(point, stake)) continue;
        m_stake.Zh_GetPt(stake, point, piece);
        stakes.Add(stake);
    }
    double junction = 0;
    // Widening and shifting extend the changed range to the crossing road, found from the first
    // feature point.
    if ((m_nForm == kWidenEdge || m_nForm == kShiftBelt) && FindJunctionStake(m_featurePoints[0], junction))
        stakes.Add(junction);
    return true;
}

bool CLkqhDlg::FindJunctionStake(const AcGePoint3d& point, double& stake) const {
    AcDbObjectPointer<AcDbEntity> axis(m_axis, AcDb::kForRead);
    if (axis.openStatus() != Acad::eOk || axis->isErased()) return false;
    AcDbExtents extents;
    if (axis->getGeomExtents(extents) != Acad::eOk) return false;
    const CString layer = axis->layer();
    axis.close();
    // Only lines, arcs and polylines on the axis's own layer are taken as crossing roads.
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"ARC,LINE,*POLYLINE", 8, layer.GetString(), 0));
    Tarvel::CAcSelSet selection;
    if (selection.crossingSelect(extents.minPoint(), extents.maxPoint(), filter.get()) != Tarvel::CAcSelSet::kSelected)
        return false;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    double nearest = std::numeric_limits<double>::max();
    AcGePoint3d best;
    bool found = false;
    for (const AcDbObjectId id : ids) {
        if (id == m_axis) continue;
        AcGePoint3dArray crossings;
        if (!CurvePub::GetCurveIntersect(id, m_axis, crossings, AcGeContext::gTol.equalPoint()) ||
            crossings.isEmpty())
            continue;
        // Each curve is judged by its first crossing alone; the curve whose crossing lies nearest
        // the point wins.
        const double d = ge::planDistance(point, crossings[0]);
        if (d < nearest) {
            nearest = d;
            best = crossings[0];
            found = true;
        }
    }
    return found && m_stake.Pt_GetZh(best, stake);
}

// Turns the feature stakes into one changed range and refreshes the sections in it. The result
// tells whether saving was in force, not whether the refresh succeeded.
bool CLkqhDlg::UpdateSectionFile(AcArray<CStakeRange>& ranges) {
    if (!m_bStaked) return false;
    CArray<double, double> stakes;
    if (!CollectFeatureStakes(stakes) || stakes.GetSize() < 2) return false;
    DL::SortDoubleArray(stakes, DL::GetDoublePrec(-1));
    // Counted again because sorting works to a precision and may merge equal stakes; a range needs
    // two different ends.
    if (stakes.GetSize() < 2) return false;
    AcArray<CStakeRange> changed;
    // Spans everything from the lowest to the highest stake: 120, 85 and 150 give 85 to 150.
    changed.append(CStakeRange(stakes[0], stakes[stakes.GetSize() - 1]));
    const bool save = m_bSaveHdm && !m_strHdmPath.IsEmpty() && KV::IsExist(m_strHdmPath);
    const bool update = IsUpdateApplicable();
    const bool refreshed =
        m_refreshTarget != nullptr
            ? RefreshSectionRanges(m_stakeCode, m_strHdmPath, changed, CDynUpdate::eLaBaKou, save, update,
                                   *m_refreshTarget)
            : RefreshSectionRanges(m_stakeCode, m_strHdmPath, changed, CDynUpdate::eLaBaKou, save, update);
    // The file is registered for the road only after it was really written by a successful
    // refresh.
    if (save && refreshed) RegisterSectionFile(m_stakeCode, m_strHdmPath);
    ranges.append(changed);
    return save;
}

} // namespace planworks
