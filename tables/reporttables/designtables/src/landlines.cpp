// The land line extraction of the land occupation table dialog.
#include "reporttables/designtables/landoccupationdlg.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/stakemodel.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/plane.h"
#include "ge/planpoint.h"

#include <cmath>
#include <numbers>

namespace {

// Shown in two cases: when the road's stake data cannot be initialised, and when the centre line's
// pieces do not come down to exactly one curve.
constexpr const wchar_t* kLandLineBroken = L"实体桩号定义被破坏,请重新定义桩号!";
// Stakes closer than this are measured once.
constexpr double kLandStakeGap = 0.1;
// The cross line's length from the centre line before it is extended.
constexpr double kLandCrossLength = 20;

// A copy of the curve of the id; null when it is no curve.
AcDbCurve* LandCurveCopy(AcDbObjectId id) {
    // The pointer object closes the entity when the function returns. The clone is not in the
    // database, so joining, reversing or deleting it leaves the drawing's own entity alone. The
    // caller owns the clone.
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return nullptr;
    return static_cast<AcDbCurve*>(curve->clone());
}

// The distance of the point from the curve (not extended), in plan.
double LandDistance(const AcDbCurve* curve, const AcGePoint3d& point) {
    // A result of -1 means the closest point could not be found. A real distance cannot be
    // negative, so callers test for a value below 0.
    AcGePoint3d closest;
    if (curve->getClosestPointTo(point, AcGeVector3d::kZAxis, closest, false) != Acad::eOk) return -1;
    return ge::planDistance(point, closest);
}

} // namespace

void CZdmjbDlg::SortUniqueStakes(CArray<double, double>& stakes, double tolerance) {
    for (INT_PTR i = 0; i + 1 < stakes.GetSize(); ++i) {
        for (INT_PTR j = i + 1; j < stakes.GetSize();) {
            if (KV::IsDoubleEQ(stakes[j], stakes[i], tolerance)) {
                // j stays where it is after a removal, because the next stake has moved into its
                // place; stepping on would leave that one unchecked.
                stakes.RemoveAt(j);
                continue;
            }
            if (stakes[j] < stakes[i]) {
                const double kept = stakes[i];
                stakes[i] = stakes[j];
                stakes[j] = kept;
            }
            ++j;
        }
    }
}

// Picks the crossing nearest the centre line when the cross line meets a winding land line more
// than once: crossings 12 m and 31 m away give the one at 12 m and a width of 12. False means
// there was no usable crossing; point and width are then untouched and MeasureStakes leaves the
// stake out.
bool CZdmjbDlg::NearestLandPoint(const AcGePoint3dArray& points, const AcDbCurve* centre, AcGePoint3d& point,
                                 double& width) {
    if (points.isEmpty()) return false;
    if (points.length() > 1) DebugPrintf(L"\nunexpect ptArr.len:%d", points.length());
    int best = -1;
    double nearest = 0;
    for (int i = 0; i < points.length(); ++i) {
        const double distance = LandDistance(centre, points[i]);
        if (distance < 0) continue;
        if (best < 0 || distance < nearest) {
            best = i;
            nearest = distance;
        }
    }
    if (best < 0) return false;
    point = points[best];
    width = nearest;
    return true;
}

// Collects copies of the road's staked pieces and joins them into one curve, which the caller must
// delete. No piece at all and pieces that leave a gap end the same way: the copies are freed, the
// message is shown and null comes back.
AcDbCurve* CZdmjbDlg::FindCenterLine(const CString& stakeCode) {
    const AcDbObjectIdArray ids = stakemodel::SelectByApp(L"DOZI_" + stakeCode, L"AXIS", L"line,arc,*polyline", false);
    AcArray<void*> copies;
    for (int i = 0; i < ids.length(); ++i)
        if (AcDbCurve* copy = LandCurveCopy(ids[i])) copies.append(copy);
    if (copies.length() > 1) CurvePub::CurvesCompositeToMulti(copies, road::kJoinedEnds);
    if (copies.length() != 1) {
        DL::DeleteAcDbObjectPtrArray(copies);
        Message(kLandLineBroken);
        return nullptr;
    }
    return static_cast<AcDbCurve*>(copies[0]);
}

// Turns the centre line so that it runs with rising stakes. PickLandLines tells left from right by
// the curve's direction, so this has to run before it. If the last stake's point has a smaller
// parameter than the first's, say 0 against 5, the curve is reversed. When a point or parameter
// cannot be found the curve keeps the direction it has.
void CZdmjbDlg::OrientCenterLine(AcDbCurve* centre) const {
    double first = 0;
    double last = 0;
    m_roadStake.GetStakeRange(first, last);
    AcGePoint3d a;
    AcGePoint3d b;
    AcDbObjectId piece;
    if (!m_roadStake.Zh_GetPt(first, a, piece) || !m_roadStake.Zh_GetPt(last, b, piece)) return;
    AcGePoint3d onA;
    AcGePoint3d onB;
    double paramA = 0;
    double paramB = 0;
    if (centre->getClosestPointTo(a, AcGeVector3d::kZAxis, onA, false) != Acad::eOk ||
        centre->getClosestPointTo(b, AcGeVector3d::kZAxis, onB, false) != Acad::eOk ||
        centre->getParamAtPoint(onA, paramA) != Acad::eOk || centre->getParamAtPoint(onB, paramB) != Acad::eOk)
        return;
    if (paramB < paramA) CurvePub::ReverseCurve(centre);
}

// Sorts the picked land lines into left and right of the centre line and joins each side into one
// curve. On success the caller owns both curves; on failure both pointers are null and the copies
// made here are already freed. A cancelled or empty pick returns false without a message.
bool CZdmjbDlg::PickLandLines(const AcDbCurve* centre, AcDbCurve*& left, AcDbCurve*& right) {
    left = right = nullptr;
    // The pick takes polylines and lines on the layer VR-HD-ZDX and passes over other entities.
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"*polyline,line", 8, L"VR-HD-ZDX", 0));
    const wchar_t* prompts[2] = {L"拾取道路两侧的征地线实体:", L""};
    ads_name set;
    if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) return false;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    if (count == 0) {
        acedSSFree(set);
        return false;
    }
    AcArray<void*> sides[2];
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        AcDbCurve* copy = acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk
                              ? LandCurveCopy(id)
                              : nullptr;
        if (copy == nullptr) continue;
        // A piece that crosses the centre line belongs to neither side.
        AcGePoint3dArray crossings;
        // Neither curve is extended for this test, so a land line that would meet the centre line
        // somewhere beyond its end is still kept.
        copy->intersectWith(centre, AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
        if (!crossings.isEmpty()) {
            delete copy;
            continue;
        }
        AcGePoint3d start;
        copy->getStartPoint(start);
        // The start point can stand for the whole piece because pieces that cross the centre line
        // have been dropped above.
        sides[CurvePub::IsLeftOfCurve(centre, start) ? 0 : 1].append(copy);
    }
    acedSSFree(set);
    for (AcArray<void*>& side : sides)
        if (side.length() > 1) CurvePub::CurvesCompositeToMulti(side, road::kJoinedEnds);
    const wchar_t* problem = nullptr;
    // Both sides must hold something before the joined count is judged, so a missing side gets its
    // own message rather than the one about gaps.
    if (sides[0].isEmpty() || sides[1].isEmpty())
        problem = L"请同时选中道路左右两侧的征地线实体!";
    else if (sides[0].length() > 1 || sides[1].length() > 1)
        problem = L"征地线实体必须首尾相连,请重新定义征地线!";
    if (problem != nullptr) {
        DL::DeleteAcDbObjectPtrArray(sides[0]);
        DL::DeleteAcDbObjectPtrArray(sides[1]);
        Message(problem);
        return false;
    }
    left = static_cast<AcDbCurve*>(sides[0][0]);
    right = static_cast<AcDbCurve*>(sides[1][0]);
    return true;
}

// Adds the stakes of the land line's corners, so that a bend in the land line gets a record of its
// own and the area between two stakes does not cut across it. The three branches gather the
// vertices for the three kinds of curve the pick lets in.
void CZdmjbDlg::AddVertexStakes(const AcDbCurve* landLine, CArray<double, double>& stakes) const {
    AcGePoint3dArray vertices;
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(landLine)) {
        for (unsigned int k = 0; k < polyline->numVerts(); ++k) {
            AcGePoint3d vertex;
            if (polyline->getPointAt(k, vertex) == Acad::eOk) vertices.append(vertex);
        }
    } else if (AcDbPolylineBase::cast(landLine) != nullptr) {
        // An old-style polyline: its vertices at the whole parameters.
        double end = 0;
        landLine->getEndParam(end);
        // The tolerance keeps the last vertex when the end parameter comes out slightly low: a
        // value short of 4 by less than kJoinedEnds still lets k reach 4.
        for (int k = 0; k <= static_cast<int>(std::floor(end + road::kJoinedEnds)); ++k) {
            AcGePoint3d vertex;
            if (landLine->getPointAtParam(k, vertex) == Acad::eOk) vertices.append(vertex);
        }
    } else {
        // A single line: its two ends.
        AcGePoint3d start;
        AcGePoint3d end;
        if (landLine->getStartPoint(start) == Acad::eOk) vertices.append(start);
        if (landLine->getEndPoint(end) == Acad::eOk) vertices.append(end);
    }
    for (int k = 0; k < vertices.length(); ++k) {
        double stake = 0;
        // A vertex for which the road gives no stake, for instance because it has no place along
        // the road, is left out.
        if (m_roadStake.Pt_GetZh(vertices[k], stake)) stakes.Add(stake);
    }
}

// Returns false when there is no project folder or no file, which sends ExtractStakes to
// AddRoadStakes. Once the file exists the result is true, even if no line of it gave a stake; then
// the land lines' vertex stakes are measured alone.
bool CZdmjbDlg::ReadStakeFile(CArray<double, double>& stakes) const {
    if (m_strProjectFolder.IsEmpty()) return false;
    const CString path = m_strProjectFolder + L"\\" + m_strStakeCode + L".sl";
    if (!KV::IsExist(path)) return false;
    CStringArray lines;
    DL::ReadTextFileToStringArray(path, lines, true);
    double first = 0;
    double last = 0;
    m_roadStake.GetStakeRange(first, last);
    const double p = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        double stake = 0;
        // The file's stakes are read through the broken chain, which turns them into the
        // continuous stakes the measurement works with. A line that is no stake is traced and
        // skipped, and the rest of the file still counts.
        if (!m_brokenChain.GetRealStake(lines[i], stake, true)) {
            DebugPrintf(L"\nnot a stake, line %d", static_cast<int>(i + 1));
            continue;
        }
        // A stake beyond the road would be measured at the road's end.
        if (stake < first - p || stake > last + p) continue;
        stakes.Add(stake);
    }
    return true;
}

void CZdmjbDlg::AddRoadStakes(CArray<double, double>& stakes) const {
    double first = 0;
    double last = 0;
    m_roadStake.GetStakeRange(first, last);
    stakes.Add(first);
    stakes.Add(last);
    CRoadStake::GetIntZhArr(first, last, stakes, nullptr);
    CRoadStake::GetPQXZhArr(L"DOZI_" + m_strStakeCode, stakes);
}

// Works in two passes: first the widths at each stake, then the areas between neighbouring
// records. A stake without a crossing on both sides gives no record, so the area of the next
// record reaches back to the last stake that was measured. The stakes must come in ascending
// order, or the areas would join stakes that are not neighbours.
void CZdmjbDlg::MeasureStakes(const CArray<double, double>& stakes, const AcDbCurve* centre, const AcDbCurve* left,
                              const AcDbCurve* right, ZdmjStakeArray& records) const {
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        const double s = stakes[i];
        AcGePoint3d point;
        AcDbObjectId piece;
        double angle = 0;
        if (!m_roadStake.Zh_GetPt(s, point, piece) || !m_roadStake.GetRoadAng(s, angle)) {
            DebugPrintf(L"\ncontinue i:%d", static_cast<int>(i));
            continue;
        }
        // The line points to the left of the road, at a right angle to it. Its 20 units set the
        // direction rather than a limit, since kExtendThis lengthens it both ways: with the road
        // running along x, a left land line at y = 35 and a right one at y = -12 are both met.
        AcDbLine cross(point, ge::polar(point, angle + std::numbers::pi / 2, kLandCrossLength));
        ZdmjStake record;
        record.m_dStake = s;
        AcGePoint3dArray meetings;
        cross.intersectWith(left, AcDb::kExtendThis, AcGePlane::kXYPlane, meetings);
        if (!NearestLandPoint(meetings, centre, record.m_leftPt, record.m_dLeftWidth)) {
            DebugPrintf(L"\nunexpect continue pos A i:%d", static_cast<int>(i));
            continue;
        }
        // intersectWith appends to the array. Without this reset the left crossings would still be
        // in it and could be taken as the right land point.
        meetings.setLogicalLength(0);
        cross.intersectWith(right, AcDb::kExtendThis, AcGePlane::kXYPlane, meetings);
        if (!NearestLandPoint(meetings, centre, record.m_rightPt, record.m_dRightWidth)) {
            DebugPrintf(L"\nunexpect continue pos B i:%d", static_cast<int>(i));
            continue;
        }
        records.Add(record);
    }
    // Starts at the second record; the first keeps its area of 0, having nothing before it.
    for (INT_PTR i = 1; i < records.GetSize(); ++i) {
        const ZdmjStake& before = records[i - 1];
        ZdmjStake& here = records[i];
        double quad[4][3];
        // The corners go round the quadrilateral in order, so its sides do not cross. On a
        // straight stretch with widths 10 and 10 at stake 0 and 15 and 12 at stake 20, the area is
        // (20 + 27) / 2 × 20 = 470.
        const AcGePoint3d* corner[4] = {&here.m_leftPt, &here.m_rightPt, &before.m_rightPt, &before.m_leftPt};
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 3; ++c)
                quad[k][c] = (*corner[k])[c];
        modulekit::RbChain corners(
            acutBuildList(RT3DPOINT, quad[0], RT3DPOINT, quad[1], RT3DPOINT, quad[2], RT3DPOINT, quad[3], 0));
        here.m_dArea = KV::JSPTBArea(corners.get());
    }
}

// The order is fixed: the stake data must be ready before any stake is looked up, and the centre
// line joined and oriented before the sides are told apart. The result is true once the lines
// serve, even if no stake could be measured, so a caller has to look at the array's size.
bool CZdmjbDlg::ExtractStakes(ZdmjStakeArray& records) {
    if (!m_roadStake.InitStatus()) {
        Message(kLandLineBroken);
        return false;
    }
    AcDbCurve* centre = FindCenterLine(m_strStakeCode);
    if (centre == nullptr) return false;
    OrientCenterLine(centre);
    AcDbCurve* left = nullptr;
    AcDbCurve* right = nullptr;
    if (!PickLandLines(centre, left, right)) {
        // left and right are null at this point, so the centre line is the one curve left to free.
        delete centre;
        return false;
    }
    CArray<double, double> stakes;
    AddVertexStakes(left, stakes);
    AddVertexStakes(right, stakes);
    if (!ReadStakeFile(stakes)) AddRoadStakes(stakes);
    // Must come before the measurement, which takes the record before as the neighbour along the
    // road.
    SortUniqueStakes(stakes, kLandStakeGap);
    MeasureStakes(stakes, centre, left, right, records);
    delete centre;
    delete left;
    delete right;
    return true;
}
