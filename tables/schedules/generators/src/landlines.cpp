// The land-line measurement of the land-use table dialogs.
#include "schedules/generators/landlines.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakemodel.h"
#include "roadstore/brokenchain.h"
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
#include <memory>
#include <numbers>

namespace schedules::landlines {
namespace {

// The cross line's length from the centre line before it is extended.
constexpr double kLandCrossLength = 20;

// A copy of the curve of the id; null when it is no curve.
AcDbCurve* LandCurveCopy(AcDbObjectId id) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return nullptr;
    return static_cast<AcDbCurve*>(curve->clone());
}

// The distance of the point from the curve (not extended), in plan.
double LandDistance(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d closest;
    if (curve->getClosestPointTo(point, AcGeVector3d::kZAxis, closest, false) != Acad::eOk) return -1;
    return ge::planDistance(point, closest);
}

} // namespace

void SortUniqueStakes(CArray<double, double>& stakes, double tolerance) {
    for (INT_PTR i = 0; i + 1 < stakes.GetSize(); ++i) {
        for (INT_PTR j = i + 1; j < stakes.GetSize();) {
            if (KV::IsDoubleEQ(stakes[j], stakes[i], tolerance)) {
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

bool NearestLandPoint(const AcGePoint3dArray& points, const AcDbCurve* centre, AcGePoint3d& point, double& width) {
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

AcDbCurve* JoinCentreLine(const CString& appName) {
    const AcDbObjectIdArray ids = stakemodel::SelectByApp(appName, L"AXIS", L"line,arc,*polyline", false);
    AcArray<void*> copies;
    for (int i = 0; i < ids.length(); ++i)
        if (AcDbCurve* copy = LandCurveCopy(ids[i])) copies.append(copy);
    if (copies.length() > 1) CurvePub::CurvesCompositeToMulti(copies, road::kJoinedEnds);
    if (copies.length() != 1) {
        DL::DeleteAcDbObjectPtrArray(copies);
        return nullptr;
    }
    return static_cast<AcDbCurve*>(copies[0]);
}

void OrientCentreLine(const CRoadStake& road, AcDbCurve* centre) {
    double first = 0;
    double last = 0;
    road.GetStakeRange(first, last);
    AcGePoint3d a;
    AcGePoint3d b;
    AcDbObjectId piece;
    if (!road.Zh_GetPt(first, a, piece) || !road.Zh_GetPt(last, b, piece)) return;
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

const wchar_t* LandPickMessage(LandPick pick) {
    switch (pick) {
    case LandPick::kOneSide: return L"请同时选中道路左右两侧的征地线实体!";
    case LandPick::kNotJoined: return L"征地线实体必须首尾相连,请重新定义征地线!";
    case LandPick::kPicked:
    case LandPick::kCancelled: break;
    }
    return nullptr;
}

LandPick PickLandLines(const AcDbCurve* centre, AcDbCurve*& left, AcDbCurve*& right) {
    left = right = nullptr;
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"*polyline,line", 8, L"VR-HD-ZDX", 0));
    const wchar_t* prompts[2] = {L"拾取道路两侧的征地线实体:", L""};
    ads_name set;
    if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) return LandPick::kCancelled;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    if (count == 0) {
        acedSSFree(set);
        return LandPick::kCancelled;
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
        copy->intersectWith(centre, AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
        if (!crossings.isEmpty()) {
            delete copy;
            continue;
        }
        AcGePoint3d start;
        copy->getStartPoint(start);
        sides[CurvePub::IsLeftOfCurve(centre, start) ? 0 : 1].append(copy);
    }
    acedSSFree(set);
    for (AcArray<void*>& side : sides)
        if (side.length() > 1) CurvePub::CurvesCompositeToMulti(side, road::kJoinedEnds);
    LandPick pick = LandPick::kPicked;
    if (sides[0].isEmpty() || sides[1].isEmpty())
        pick = LandPick::kOneSide;
    else if (sides[0].length() > 1 || sides[1].length() > 1)
        pick = LandPick::kNotJoined;
    if (pick != LandPick::kPicked) {
        DL::DeleteAcDbObjectPtrArray(sides[0]);
        DL::DeleteAcDbObjectPtrArray(sides[1]);
        return pick;
    }
    left = static_cast<AcDbCurve*>(sides[0][0]);
    right = static_cast<AcDbCurve*>(sides[1][0]);
    return pick;
}

void AddVertexStakes(const CRoadStake& road, const AcDbCurve* landLine, CArray<double, double>& stakes) {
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
        if (road.Pt_GetZh(vertices[k], stake)) stakes.Add(stake);
    }
}

bool ReadStakeFile(const CString& path, const CRoadStake& road, const CBrokenChain& chain,
                   CArray<double, double>& stakes) {
    if (path.IsEmpty() || !KV::IsExist(path)) return false;
    CStringArray lines;
    DL::ReadTextFileToStringArray(path, lines, true);
    double first = 0;
    double last = 0;
    road.GetStakeRange(first, last);
    const double p = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        double stake = 0;
        if (!chain.GetRealStake(lines[i], stake, true)) {
            DebugPrintf(L"\nnot a stake, line %d", static_cast<int>(i + 1));
            continue;
        }
        // A stake beyond the road would be measured at the road's end.
        if (stake < first - p || stake > last + p) continue;
        stakes.Add(stake);
    }
    return true;
}

void AddRoadStakes(const CRoadStake& road, const CString& stakeCode, CArray<double, double>& stakes) {
    double first = 0;
    double last = 0;
    road.GetStakeRange(first, last);
    stakes.Add(first);
    stakes.Add(last);
    CRoadStake::GetIntZhArr(first, last, stakes, nullptr);
    CRoadStake::GetPQXZhArr(L"DOZI_" + stakeCode, stakes);
}

void MeasureStakes(const CRoadStake& road, const CArray<double, double>& stakes, const AcDbCurve* centre,
                   const AcDbCurve* left, const AcDbCurve* right, HDM::CZdmjStakeArray& records) {
    using Slot = HDM::CZdmjStake;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        const double s = stakes[i];
        AcGePoint3d point;
        AcDbObjectId piece;
        double angle = 0;
        if (!road.Zh_GetPt(s, point, piece)) {
            DebugPrintf(L"\ncontinue i:%d", static_cast<int>(i));
            continue;
        }
        if (!road.GetRoadAng(s, angle)) {
            DebugPrintf(L"\ncontinue GetRoadAng i:%d", static_cast<int>(i));
            continue;
        }
        AcDbLine cross(point, ge::polar(point, angle + std::numbers::pi / 2, kLandCrossLength));
        AcGePoint3d leftPt;
        AcGePoint3d rightPt;
        double leftWidth = 0;
        double rightWidth = 0;
        AcGePoint3dArray meetings;
        cross.intersectWith(left, AcDb::kExtendThis, AcGePlane::kXYPlane, meetings);
        if (!NearestLandPoint(meetings, centre, leftPt, leftWidth)) {
            DebugPrintf(L"\nunexpect continue pos A i:%d", static_cast<int>(i));
            continue;
        }
        meetings.setLogicalLength(0);
        cross.intersectWith(right, AcDb::kExtendThis, AcGePlane::kXYPlane, meetings);
        if (!NearestLandPoint(meetings, centre, rightPt, rightWidth)) {
            DebugPrintf(L"\nunexpect continue pos B i:%d", static_cast<int>(i));
            continue;
        }
        HDM::CZdmjStake record;
        record[Slot::kStake] = s;
        record[Slot::kLeftOffset] = leftWidth;
        record[Slot::kRightOffset] = rightWidth;
        record[Slot::kLeftX] = leftPt.x;
        record[Slot::kLeftY] = leftPt.y;
        record[Slot::kRightX] = rightPt.x;
        record[Slot::kRightY] = rightPt.y;
        records.Add(record);
    }
    for (INT_PTR i = 1; i < records.GetSize(); ++i) {
        const HDM::CZdmjStake& before = records[i - 1];
        HDM::CZdmjStake& here = records[i];
        double quad[4][3] = {{here[Slot::kLeftX], here[Slot::kLeftY], 0},
                             {here[Slot::kRightX], here[Slot::kRightY], 0},
                             {before[Slot::kRightX], before[Slot::kRightY], 0},
                             {before[Slot::kLeftX], before[Slot::kLeftY], 0}};
        modulekit::RbChain corners(
            acutBuildList(RT3DPOINT, quad[0], RT3DPOINT, quad[1], RT3DPOINT, quad[2], RT3DPOINT, quad[3], 0));
        here[Slot::kArea] = KV::JSPTBArea(corners.get());
    }
}

LandPick MeasureLand(const CRoadStake& road, const CBrokenChain& chain, const CString& stakeCode,
                     const CString& stakeFile, AcDbCurve* centre, const CArray<double, double>& moreStakes,
                     CArray<double, double>& stakes, HDM::CZdmjStakeArray& records) {
    OrientCentreLine(road, centre);
    AcDbCurve* leftLine = nullptr;
    AcDbCurve* rightLine = nullptr;
    const LandPick pick = PickLandLines(centre, leftLine, rightLine);
    if (pick != LandPick::kPicked) return pick;
    const std::unique_ptr<AcDbCurve> left(leftLine);
    const std::unique_ptr<AcDbCurve> right(rightLine);
    AddVertexStakes(road, left.get(), stakes);
    AddVertexStakes(road, right.get(), stakes);
    if (!ReadStakeFile(stakeFile, road, chain, stakes)) AddRoadStakes(road, stakeCode, stakes);
    stakes.Append(moreStakes);
    SortUniqueStakes(stakes, kLandStakeGap);
    MeasureStakes(road, stakes, centre, left.get(), right.get(), records);
    return pick;
}

} // namespace schedules::landlines
