// Intersection stakes of a road (intstakes.h).
#include "roadcore/model/intstakes.h"
#include "commonkit/strtools.h"

#include "roadcore/model/crossing.h"
#include "roadcore/model/roadstake.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"

#include "commonkit/debugtrace.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cwchar>

namespace RoadStakes {

namespace {

constexpr const wchar_t* kCandidateTypes = L"LINE,*POLYLINE,ARC";
constexpr const wchar_t* kCandidateLayer = L"AXIS";

resbuf* CandidateFilter() {
    return acutBuildList(0, kCandidateTypes, 8, kCandidateLayer, 0);
}

// Rounds by printing and reading back: 12.34567 is printed as "12.346" and comes back as 12.346.
double Round3(double value) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.3f", value);
    double rounded = value; // not finite: "%.3f" gives no number
    KV::ReadPlainNumber(text, rounded);
    return rounded;
}

// The candidates at the point other than the piece; false when the
// selection fails.
bool CandidatesAt(const AcGePoint3d& point, AcDbObjectId piece, AcDbObjectIdArray& found) {
    const AcGePoint3d c1(point.x - kJointSearchReach, point.y - kJointSearchReach, point.z);
    const AcGePoint3d c2(point.x + kJointSearchReach, point.y + kJointSearchReach, point.z);
    // The view is brought to the box before selecting, because a graphical selection in the host
    // depends on what is displayed.
    CadView::ozm_zm2pt(c1, c2);
    modulekit::RbList filter;
    filter.Add(CandidateFilter());
    Tarvel::CAcSelSet set;
    const auto status = set.crossingSelect(c1, c2, filter.Head());
    // An empty selection is a valid answer, a point with no other candidate; a status other than
    // these two is a failure.
    if (status != Tarvel::CAcSelSet::kSelected && status != Tarvel::CAcSelSet::kEmpty) return false;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    for (int i = 0; i < ids.length(); ++i)
        if (ids[i] != piece) found.append(ids[i]);
    return true;
}

// Removes every record of the curve, not just the one at the joint. It runs from the back so that
// RemoveAt shifts only records already looked at.
void DropRecord(CArray<IntEnt, IntEnt&>& crossings, AcDbObjectId id) {
    for (INT_PTR i = crossings.GetSize() - 1; i >= 0; --i)
        if (crossings[i].id == id) crossings.RemoveAt(i);
}

// The two directions, taken modulo π, lie within kParallelTol of each other
// (across the wrap at π too).
bool RunAlong(const AcGeVector3d& t1, const AcGeVector3d& t2) {
    // Angles of 0.2 and 0.2 + π differ by π, which fmod turns into about 0 or a value just under
    // π, so opposite directions count as parallel. The second test catches the values just under
    // π.
    const double d = std::fmod(std::fabs(ge::angleOf(t1.x, t1.y) - ge::angleOf(t2.x, t2.y)), ge::kPi);
    return d <= kParallelTol || ge::kPi - d <= kParallelTol;
}

// Moves `point` to its foot on the curve first, since getFirstDeriv needs a point that lies on the
// curve.
bool TangentAt(const AcDbCurve* curve, AcGePoint3d& point, AcGeVector3d& tangent) {
    AcGePoint3d on;
    if (curve->getClosestPointTo(point, on) != Acad::eOk) return false;
    point = on;
    return curve->getFirstDeriv(on, tangent) == Acad::eOk;
}

} // namespace

// Compares end points only: a curve that ends in the middle of the other one is not connected to
// it.
bool IsCurveConnected(AcDbObjectId first, AcDbObjectId second, double tolerance) {
    AcDbObjectPointer<AcDbCurve> a(first, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> b(second, AcDb::kForRead);
    if (a.openStatus() != Acad::eOk || b.openStatus() != Acad::eOk) {
        DebugPrintf(L"\nUnexpect NOT curve and reutrn false");
        return false;
    }
    AcGePoint3d as, ae, bs, be;
    if (a->getStartPoint(as) != Acad::eOk || a->getEndPoint(ae) != Acad::eOk ||
        b->getStartPoint(bs) != Acad::eOk || b->getEndPoint(be) != Acad::eOk)
        return false;
    return bs.distanceTo(ae) < tolerance || be.distanceTo(ae) < tolerance || be.distanceTo(as) < tolerance ||
           bs.distanceTo(as) < tolerance;
}

// `crossings` keeps a record for each curve met, while `points` takes each place once: two curves
// crossing the piece at one point leave two records and one point. A failure part way returns with
// what has been gathered so far.
void GetCrossZhArr(AcDbObjectId piece, const AcGePoint3d& ref, AcGePoint3dArray& points,
                   CArray<IntEnt, IntEnt&>& crossings) {
    modulekit::RbList filter;
    filter.Add(CandidateFilter());
    RoadPub::GetIntEntArray(piece, filter.Head(), crossings, true, ref);
    AcGePoint3d start, end, middle;
    if (!CurvePub::GetCurvePt(piece, start, end, middle)) return;
    for (const AcGePoint3d& at : {start, end}) {
        AcDbObjectIdArray there;
        if (!CandidatesAt(at, piece, there)) return;
        // A single neighbour sharing this end carries the line on and is not a crossing. With two
        // or more candidates at the end, the place stays a crossing.
        if (there.length() == 1 && IsCurveConnected(piece, there[0], kJointTol))
            DropRecord(crossings, there[0]);
    }
    AcDbObjectPointer<AcDbCurve> curve(piece, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return;
    // `i` moves on only when a record stays, as RemoveAt brings the next one to the same index.
    for (INT_PTR i = 0; i < crossings.GetSize();) {
        AcDbObjectPointer<AcDbCurve> other(crossings[i].id, AcDb::kForRead);
        if (other.openStatus() != Acad::eOk) return;
        AcGePoint3d p = crossings[i].pt;
        AcGeVector3d t1, t2;
        if (!TangentAt(curve.object(), p, t1) || !TangentAt(other.object(), p, t2)) return;
        if (RunAlong(t1, t2)) {
            crossings.RemoveAt(i);
            continue;
        }
        if (PointPub::FindPointAtPointArray(points, crossings[i].pt, kJointTol) < 0)
            points.append(crossings[i].pt);
        ++i;
    }
}

void GetCrossZhArr(AcDbObjectId piece, CArray<double, double>& stakes) {
    CRoadStake road;
    if (!road.Set(piece, false)) return;
    AcGePoint3d start, end;
    if (!road.ZhOrder_PtOrder(piece, start, end)) {
        DebugPrintf(L"\n异常退出，不能得到桩号实体的起终点!");
        return;
    }
    AcGePoint3dArray points;
    CArray<IntEnt, IntEnt&> crossings;
    // The start point from ZhOrder_PtOrder serves as the reference for the search. The stakes are
    // appended, rounded to three decimals, to whatever the caller's array already holds.
    GetCrossZhArr(piece, start, points, crossings);
    for (int i = 0; i < points.length(); ++i) {
        double stake = 0;
        if (road.Pt_GetZh(piece, points[i], stake)) stakes.Add(Round3(stake));
    }
}

void GetCrossZhArr(const CRoadStake& road, CArray<double, double>& stakes) {
    acedSetStatusBarProgressMeter(L"\n正在提取交叉口桩号，请稍等...", 0,
                                  static_cast<int>(road.m_arrPiece.GetSize()));
    for (INT_PTR k = 0; k < road.m_arrPiece.GetSize(); ++k) {
        // The arrays are fresh for each piece, so duplicates are dropped within a piece only: a
        // crossing found from two pieces adds two stakes. They are neither rounded nor sorted
        // here.
        AcGePoint3dArray points;
        CArray<IntEnt, IntEnt&> crossings;
        GetCrossZhArr(road.m_arrPiece[k].id, road.m_arrPiece[k].spt, points, crossings);
        for (int i = 0; i < points.length(); ++i) {
            double stake = 0;
            if (road.Pt_GetZh(road.m_arrPiece[k].id, points[i], stake)) stakes.Add(stake);
        }
        acedSetStatusBarProgressMeterPos(static_cast<int>(k));
    }
    acedRestoreStatusBar();
}

} // namespace RoadStakes
