// The section at one extraction stake from the edges a ray square to the
// road meets on each side: distances become board boundaries, edge kinds
// board types; a section standing for a nearby change stake has its widths
// carried back to that stake.
#include "extractcommon.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/sectiondata/sescheck.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace extraction;

bool CTransectionExtract::GetPreExtStake(double stake, bool direct, double& out) const {
    if (direct) {
        out = stake;
        return true;
    }
    const auto it = m_stakeMap.find(stake);
    if (it == m_stakeMap.end()) {
        DebugPrintf(L"\nUnexpect get PreExt stake failed...:%.3f", stake);
        return false;
    }
    out = it->second;
    return true;
}

bool CTransectionExtract::FindCrossPoint(const AcGePoint3dArray& points, const AcGePoint3d& centre,
                                         AcGePoint3d& out) {
    if (points.isEmpty()) return false;
    out = points[0];
    double best = ge::planDistance(centre, out);
    for (int i = 1; i < points.length(); ++i) {
        const double d = ge::planDistance(centre, points[i]);
        if (d < best + kNearPointTol) {
            best = std::min(best, d);
            out = points[i];
        }
    }
    return true;
}

void CTransectionExtract::AdjustEdgeList(RoadEdgeArray& edges) {
    std::vector<RoadEdge> list(edges.GetData(), edges.GetData() + edges.GetSize());
    std::stable_sort(list.begin(), list.end(),
                     [](const RoadEdge& a, const RoadEdge& b) { return a.m_dDist < b.m_dDist; });
    std::vector<RoadEdge> merged;
    for (const RoadEdge& e : list) {
        if (!merged.empty() && std::fabs(merged.back().m_dDist - e.m_dDist) <= kEdgeMergeTol) {
            if (merged.back().m_nType == e.m_nType) continue;
            if (e.m_nType < merged.back().m_nType) {
                const RoadEdge later = merged.back();
                merged.back() = e;
                merged.push_back(later);
                continue;
            }
        }
        merged.push_back(e);
    }
    edges.RemoveAll();
    bool road = false, junction = false;
    for (const RoadEdge& e : merged) {
        if (e.m_nType == RoadEdge::kRoad) {
            if (road) continue;
            road = true;
        } else if (e.m_nType == RoadEdge::kJunction) {
            if (junction) continue;
            junction = true;
        }
        edges.Add(e);
        if (e.m_nType == RoadEdge::kXRoad) break;
    }
}

bool CTransectionExtract::ParseHalfBlock(const RoadEdgeArray& edges, CBkDataArray& boards, int& broaden) {
    boards.RemoveAll();
    double previous = 0;
    int outer = -1;
    for (int i = 0; i < edges.GetSize(); ++i) {
        const RoadEdge& e = edges[i];
        CBkData board;
        switch (e.m_nType) {
        case RoadEdge::kRoad:
        case RoadEdge::kJunction:
            board.m_nType = CBkData::kFast;
            break;
        case RoadEdge::kXRoad:
            board.m_nType = CBkData::kWalk;
            break;
        case RoadEdge::kCrossedGreen:
        case RoadEdge::kGreen:
            board.m_nType = CBkData::kGreen;
            break;
        default:
            continue;
        }
        board.m_dWidth = e.m_dDist - previous;
        previous = e.m_dDist;
        if (e.m_nType == RoadEdge::kRoad && outer < 0) {
            outer = static_cast<int>(boards.GetSize());
            broaden = GetBroadenType(e.m_pCurve);
        }
        boards.Add(board);
    }
    if (boards.GetSize() == 0) return false;
    if (outer < 0) outer = 0;
    bool wideInner = false;
    for (int i = outer; i >= 0; i -= 2) {
        boards[i].m_nType = CBkData::kFast;
        if (i != outer && boards[i].m_dWidth >= kInnerLaneWidth) wideInner = true;
    }
    if (wideInner && outer >= 2) boards[outer].m_nType = CBkData::kSlow;
    return true;
}

bool CTransectionExtract::ParseBlockType(const RoadEdgeArray& left, const RoadEdgeArray& right,
                                         CRdSesData& layout, int& leftBroaden, int& rightBroaden) {
    if (!ParseHalfBlock(left, layout.m_leftBks, leftBroaden) ||
        !ParseHalfBlock(right, layout.m_rightBks, rightBroaden))
        return false;
    if (!RoadPub::GetRoadSesType(layout)) {
        DebugPrintf(L"\nUnexpect parse ses type failed...");
        return false;
    }
    return true;
}

void CTransectionExtract::AdjustOneSide(HDM::CBlkDataArray& boards) {
    for (int i = 0; i < boards.GetSize(); ++i) {
        if (boards[i].m_nType == HDM::kSidewalk) {
            boards.SetSize(i + 1);
            break;
        }
    }
    for (int i = 1; i < boards.GetSize();) {
        if (boards[i].m_nType == boards[i - 1].m_nType) {
            boards[i - 1].m_dWidth += boards[i].m_dWidth;
            boards.RemoveAt(i);
        } else {
            ++i;
        }
    }
}

void CTransectionExtract::AdjustBlkData(HDM::CSesData& section) {
    AdjustOneSide(section.m_LeftBlkArr);
    AdjustOneSide(section.m_RightBlkArr);
}

double CTransectionExtract::FormatAngle(double angle) {
    while (angle > ge::kPi / 2)
        angle -= ge::kPi;
    while (angle <= -ge::kPi / 2)
        angle += ge::kPi;
    return angle;
}

bool CTransectionExtract::AdjustWidth_Quick(double& dist, const AcDbCurve* curve, const AcGePoint3d& point,
                                            double roadAngle, double delta, bool left) {
    AcGeVector3d dir;
    if (curve->getFirstDeriv(point, dir) != Acad::eOk) {
        DebugPrintf(L"\nUnexpect get curve deriv failed...");
        double param = 0;
        if (curve->getParamAtPoint(point, param) != Acad::eOk ||
            curve->getFirstDeriv(param, dir) != Acad::eOk)
            return false;
    }
    const double t = FormatAngle(std::atan2(dir.y, dir.x) - roadAngle);
    if (KV::IsDoubleEQ(t, 0.0)) return true;
    dist += (left ? 1 : -1) * std::tan(t) * delta;
    dist = std::fabs(dist);
    return true;
}

bool CTransectionExtract::AdjustWidth_General(double& dist, const AcDbCurve* curve, const AcGeVector3d& shift,
                                              const AcDbLine* ray) {
    AcDbLine moved(ray->startPoint() + shift, ray->endPoint() + shift);
    AcGePoint3dArray points;
    CurvePub::intersectWith(&moved, curve, points, ge::kOnCurveTol);
    AcGePoint3d near;
    if (!FindCrossPoint(points, moved.startPoint(), near)) return false;
    dist = ge::planDistance(moved.startPoint(), near);
    return true;
}

bool CTransectionExtract::AdjustBlockWidth(double& dist, const AcDbCurve* curve, const AcGePoint3d& point,
                                           double roadAngle, double stake, bool left, const AcDbLine* ray) {
    const auto it = m_stakeMap.find(stake);
    if (it == m_stakeMap.end()) {
        DebugPrintf(L"\n Unexpect lookup pre extract stake failed...");
        return false;
    }
    const double delta = it->second - stake;
    if (KV::IsDoubleEQ(delta, 0.0)) return true;
    if (IsLineCurve(curve)) return AdjustWidth_Quick(dist, curve, point, roadAngle, delta, left);
    const AcGeVector3d shift(std::cos(roadAngle) * delta, std::sin(roadAngle) * delta, 0);
    return AdjustWidth_General(dist, curve, shift, ray);
}

bool CTransectionExtract::ExtractFromDwg(double stake, HDM::CSesData& section, bool direct) {
    double sectionStake = 0;
    if (!GetPreExtStake(stake, direct, sectionStake)) return false;
    AcGePoint3d p;
    AcDbObjectId piece;
    double a = 0;
    if (!m_road.Zh_GetPt(stake, p, piece) || !m_road.GetRoadAng(piece, p, a)) {
        DebugPrintf(L"\nUnexpect get pt failed...");
        return false;
    }
    const AcGeVector3d side(std::cos(a + ge::kPi / 2), std::sin(a + ge::kPi / 2), 0);
    const AcGePoint3d flat(p.x, p.y, 0);
    AcDbLine leftRay(flat, flat + side * kRayLength), rightRay(flat, flat - side * kRayLength);
    RoadEdgeArray lefts, rights;
    for (int i = 0; i < m_edges.GetSize(); ++i) {
        const RoadEdge& edge = m_edges[i];
        const double reach = edge.m_nType == RoadEdge::kJunction ? kJunctionReach : kEdgeReach;
        if (!(edge.m_range.m_start - reach <= stake && stake < edge.m_range.m_end + reach)) continue;
        for (int s = 0; s < 2; ++s) {
            const AcDbLine* ray = s == 0 ? &leftRay : &rightRay;
            AcGePoint3dArray points;
            CurvePub::intersectWith(ray, edge.m_pCurve, points, ge::kOnCurveTol);
            AcGePoint3d meet;
            if (!FindCrossPoint(points, flat, meet)) continue;
            RoadEdge copy = edge;
            copy.m_dDist = ge::planDistance(flat, meet);
            if (!direct) AdjustBlockWidth(copy.m_dDist, edge.m_pCurve, meet, a, stake, s == 0, ray);
            (s == 0 ? lefts : rights).Add(copy);
        }
    }
    AdjustEdgeList(lefts);
    AdjustEdgeList(rights);
    if (lefts.GetSize() == 0 || rights.GetSize() == 0) {
        DebugPrintf(L"\nUnexpect Extract entity failed...at stake:%.3f, len:[%d,%d]", stake,
                    static_cast<int>(lefts.GetSize()), static_cast<int>(rights.GetSize()));
        return false;
    }
    CRdSesData layout;
    int leftBroaden = 3, rightBroaden = 3;
    HDM::CSesData built;
    if (!ParseBlockType(lefts, rights, layout, leftBroaden, rightBroaden) ||
        !m_defaultBlocks.TransByDefaultValue(layout, built)) {
        DebugPrintf(L"\nUnexpect Error when transform HDM data...");
        return false;
    }
    built.m_dStake = sectionStake;
    built.m_nLeftBroadenType = leftBroaden;
    built.m_nRightBroadenType = rightBroaden;
    AdjustBlkData(built);
    section = built;
    return true;
}

bool CTransectionExtract::ResetBroadenType(HDM::CSesDataArray& sections) {
    for (int i = 0; i < sections.GetSize(); ++i) {
        HDM::CSesData& s = sections[i];
        const bool hasNext =
            i + 1 < sections.GetSize() && !KV::IsDoubleEQ(s.m_dStake, sections[i + 1].m_dStake);
        HDM::SesChangeType kind = HDM::kSesSame;
        if (!hasNext ||
            !(HDM::CheckBlk_OneSide(s.m_LeftBlkArr, sections[i + 1].m_LeftBlkArr, kind, kWidthTol) &&
              kind == HDM::kSesWidthOnly))
            s.m_nLeftBroadenType = 3;
        kind = HDM::kSesSame;
        if (!hasNext ||
            !(HDM::CheckBlk_OneSide(s.m_RightBlkArr, sections[i + 1].m_RightBlkArr, kind, kWidthTol) &&
              kind == HDM::kSesWidthOnly))
            s.m_nRightBroadenType = 3;
    }
    return true;
}

int CTransectionExtract::FindInsertPos(double stake, const HDM::CSesDataArray& sections) {
    for (int i = static_cast<int>(sections.GetSize()) - 1; i >= 0; --i) {
        const double s = sections[i].m_dStake;
        if (KV::IsDoubleEQ(s, stake) || s < stake) return i + 1;
    }
    return 0;
}
