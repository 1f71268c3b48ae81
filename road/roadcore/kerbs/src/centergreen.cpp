// The central green strip's ends at an intersection closed by a nose
// (CCrossOneProc::CenterGreenProc, crossone.h).
#include "edgewalks.h"
#include "roadcore/kerbs/crossone.h"

#include "roadcore/kerbs/edgetools.h"
#include "roadstore/roadtol.h"

#include "drafting/entcreate.h"
#include "drafting/settings.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using CurvePtr = AcDbObjectPointer<AcDbCurve>;

// A source edge left shorter than this is erased.
constexpr double kShortestEdge = 3.0;

// The arms' directions compared round the full turn.
bool SameArm(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), ge::kTwoPi);
    return std::min(d, ge::kTwoPi - d) < road::kSameDirection;
}

// A point no walk gives: its coordinates are not numbers.
AcGePoint3d Unset() {
    const double none = std::numeric_limits<double>::quiet_NaN();
    return AcGePoint3d(none, none, none);
}

} // namespace

namespace JckPub {

void CCrossOneProc::CenterGreenProc(const CenterGreenArray& greens) {
    if (greens.GetSize() < 2) return;
    CenterGreenArray rest;
    rest.Copy(greens);
    while (rest.GetSize() > 1) {
        CenterGreen g = rest[0];
        if (!g.m_bBreakOk) {
            rest.RemoveAt(0);
            continue;
        }
        int partner = -1;
        for (int k = 1; k < rest.GetSize() && partner < 0; ++k)
            if (SameArm(g.m_angle, rest[k].m_angle)) partner = k;
        if (partner < 0) {
            rest.RemoveAt(0);
            continue;
        }
        CenterGreen r = rest[partner];
        rest.RemoveAt(partner);
        rest.RemoveAt(0);
        // Without its reference point an end cannot be trimmed toward the
        // intersection; the pair is left as it is.
        // (The walk gives a point also when it reports failure.)
        AcGePoint3d a = Unset(), b = Unset();
        CutChainToMeet(g.m_axisIds, g.m_id, g.m_centerPt, g.m_breakPt, a);
        CutChainToMeet(r.m_axisIds, r.m_id, r.m_centerPt, r.m_breakPt, b);
        if (std::isnan(a.x) || std::isnan(b.x)) continue;
        AcGePoint3d p = g.m_breakPt;
        AcGePoint3d q = r.m_breakPt;
        AcGePoint3d s1, e1, s2, e2;
        std::unique_ptr<AcDbCurve> copyG, copyR;
        {
            CurvePtr curveG(g.m_id, AcDb::kForRead);
            CurvePtr curveR(r.m_id, AcDb::kForRead);
            if (curveG.openStatus() != Acad::eOk || curveR.openStatus() != Acad::eOk) continue;
            AcGePoint3d on;
            if (q.distanceTo(b) > p.distanceTo(a)) {
                if (curveR->getClosestPointTo(p, on) == Acad::eOk) q = on;
            } else if (curveG->getClosestPointTo(q, on) == Acad::eOk) {
                p = on;
            }
            copyG.reset(AcDbCurve::cast(curveG->clone()));
            copyR.reset(AcDbCurve::cast(curveR->clone()));
            if (!copyG || !copyR) continue;
            curveG->getStartPoint(s1);
            curveG->getEndPoint(e1);
            curveR->getStartPoint(s2);
            curveR->getEndPoint(e2);
        }
        AcDbObjectId cloneG, cloneR;
        if (KV::Append(copyG.get(), cloneG) != Acad::eOk) continue;
        copyG.release()->close();
        if (KV::Append(copyR.get(), cloneR) != Acad::eOk) {
            KV::Erase(cloneG);
            continue;
        }
        copyR.release()->close();
        CutEnt(cloneG, p, a);
        CutEnt(cloneR, q, b);
        const AcGePoint3d startsMid = s1 + (s2 - s1) / 2;
        const AcGePoint3d endsMid = e1 + (e2 - e1) / 2;
        if (KV::IsPointEQ(startsMid, g.m_centerPt, kVertexTol) ||
            KV::IsPointEQ(endsMid, g.m_centerPt, kVertexTol)) {
            KV::Erase(g.m_id);
            KV::Erase(r.m_id);
        } else {
            CutEnt(g.m_id, a, p);
            CutEnt(r.m_id, b, q);
            EraseShortCurve(g.m_id, kShortestEdge);
            EraseShortCurve(r.m_id, kShortestEdge);
        }
        DrawArc(p, q, g.m_angle, CString(L"Road-1"));
    }
}

} // namespace JckPub
