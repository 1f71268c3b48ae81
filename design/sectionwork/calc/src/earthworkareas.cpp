#include "sectionwork/calc/hdmcal.h"

#include "sectionwork/calc/grounddata.h"
#include "sectionwork/calc/slopecomponents.h"

#include "commonkit/strtools.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/point2d.h"
#include "ge/polyline2d.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Offsets of one side and the ends of a range compare within a millimetre.
constexpr double kAreaOffsetTol = road::kSamePoint;
// The replacement layer's judgements of the design line against the two
// grounds (metres), finer than a drawn millimetre.
constexpr double kReplLayerTol = 0.00001;
// The wall outline meets the subgrade line in metres of the section plane.
constexpr AcGeTol kAreaGeomTol = ge::kCurveTol;

double AreaSideSign(bool isLeft) {
    return isLeft ? -1.0 : 1.0;
}

AcGePoint2d AreaFlat(const AcGePoint3d& p) {
    return AcGePoint2d(p.x, p.y);
}

// The design line's elevation at x; false for a vertical design line.
bool DesignElevAt(const AcGePoint3d& from, const AcGePoint3d& to, double x, double& elev) {
    if (std::fabs(to.x - from.x) < KV::kInterpolationMinSpan) return false;
    elev = KV::Interpolation(from.x, from.y, to.x, to.y, x);
    return true;
}

// One piece of an area between the design line and the ground: its signed
// area, its length along the design line and its horizontal length.
struct AreaPiece {
    double area;
    double slopeLength;
    double width;
};

// Walks the ground pieces under the design segment; a piece whose ends lie
// on both sides of the design line is split where the two meet, which lies
// inside the piece.
template <class Book>
void ForEachAreaPiece(const AcGePoint3d& from, const AcGePoint3d& to, const AcGePoint3dArray& ground, Book book) {
    double dP = from.y;
    for (int j = 0; j + 1 < ground.length(); ++j) {
        const AcGePoint3d& p = ground[j];
        const AcGePoint3d& q = ground[j + 1];
        const double dQ = KV::Interpolation(from.x, from.y, to.x, to.y, q.x);
        const double h1 = dP - p.y;
        const double h2 = dQ - q.y;
        const AcGePoint2d designP(p.x, dP), designQ(q.x, dQ);
        if (h1 * h2 >= 0) {
            book(AreaPiece{std::fabs(q.x - p.x) * (h1 + h2) / 2, designP.distanceTo(designQ), std::fabs(q.x - p.x)});
        } else {
            const double t = h1 / (h1 - h2);
            const AcGePoint2d cross(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
            book(AreaPiece{h1 * std::fabs(cross.x - p.x) / 2, cross.distanceTo(designP), std::fabs(cross.x - p.x)});
            book(AreaPiece{h2 * std::fabs(q.x - cross.x) / 2, cross.distanceTo(designQ), std::fabs(q.x - cross.x)});
        }
        dP = dQ;
    }
}

// The point of the line through a and b at x; false for a vertical line.
bool LinePointAt(const AcGePoint2d& a, const AcGePoint2d& b, double x, AcGePoint2d& point) {
    const AcGeLine2d vertical(AcGePoint2d(x, 0), AcGeVector2d(0, 1));
    return AcGeLine2d(a, b).intersectWith(vertical, point, kAreaGeomTol);
}

bool SegmentsMeet(const AcGePoint2d& a0, const AcGePoint2d& a1, const AcGePoint2d& b0, const AcGePoint2d& b1,
                  AcGePoint2d& point) {
    return AcGeLineSeg2d(a0, a1).intersectWith(AcGeLineSeg2d(b0, b1), point, kAreaGeomTol);
}

// The parts of one replacement piece above and below the design line.
void ReplacementPiece(const AcGePoint2d& o0, const AcGePoint2d& o1, const AcGePoint2d& r0, const AcGePoint2d& r1,
                      const AcGePoint2d& d0, const AcGePoint2d& d1, double& above, double& below) {
    constexpr double t = kReplLayerTol;
    AcGePoint2d u, v;
    const bool hasU = SegmentsMeet(o0, o1, d0, d1, u);
    const bool hasV = SegmentsMeet(r0, r1, d0, d1, v);
    const double w = o1.x - o0.x;
    const double O0 = o0.y, O1 = o1.y, R0 = r0.y, R1 = r1.y, D0 = d0.y, D1 = d1.y;
    const double layer = w * ((O0 - R0) + (O1 - R1)) / 2;
    const double overDesign = w * ((O0 - D0) + (O1 - D1)) / 2;
    const double underDesign = w * ((D1 - R1) + (D0 - R0)) / 2;
    if (!hasU && !hasV) {
        if (D0 - O0 > t) {
            below += layer;
        } else if (R0 - D0 > t) {
            above += layer;
        } else if (O0 - D0 > t && D0 - R0 > t) {
            above += overDesign;
            below += underDesign;
        }
    } else if (hasU && !hasV) {
        if (O0 - D0 >= t || O1 - D1 <= t) {
            if (O0 - D0 > t && O1 - D1 < t) {
                above += (u.x - o0.x) * (O0 - D0) / 2;
                below += underDesign - (o1.x - u.x) * (D1 - O1) / 2;
            } else {
                below += layer;
            }
        } else {
            above += (o1.x - u.x) * (O1 - D1) / 2;
            below += underDesign - (u.x - o0.x) * (D0 - O0) / 2;
        }
    } else if (!hasU && hasV) {
        if (D0 - R0 <= t || D1 - R1 >= t) {
            if (D0 - R0 < t && D1 - R1 > t) {
                above += overDesign - (v.x - o0.x) * (R0 - D0) / 2;
                below += (o1.x - v.x) * (D1 - R1) / 2;
            } else {
                above += layer;
            }
        } else {
            above += overDesign - (o1.x - v.x) * (R1 - D1) / 2;
            below += (v.x - o0.x) * (D0 - R0) / 2;
        }
    } else if (D0 - O0 <= t) {
        above += (u.x - o0.x) * (O0 - D0) / 2 - (v.x - o0.x) * (R0 - D0) / 2;
        below += (o1.x - v.x) * (D1 - R1) / 2 - (o1.x - u.x) * (D1 - O1) / 2;
    } else {
        above += (o1.x - u.x) * (O1 - D1) / 2 - (o1.x - v.x) * (R1 - D1) / 2;
        below += (v.x - o0.x) * (D0 - R0) / 2 - (u.x - o0.x) * (D0 - O0) / 2;
    }
}

// A wall whose earth its outline cannot bound.
CString UnmeasuredWallNote(bool isLeft) {
    return isLeft ? L"左侧挡土墙旁的土方不能按墙身轮廓计算,土方计算中止"
                  : L"右侧挡土墙旁的土方不能按墙身轮廓计算,土方计算中止";
}

CString GroundMissingNote(const wchar_t* what) {
    CString reason;
    reason.Format(L"地面线不及%s,土方计算中止", what);
    return reason;
}

} // namespace

bool CHdmCal::CalcSideBoardAreas(double designElev, const HDM::CSesData& section, const Bghn::CBghData& replaced,
                                 const Bghn::CBghData& unreplaced, HDM::CEwkData& ewk, const HDM::CHdrUnitArray& units,
                                 bool hasReplacement, bool isLeft) {
    const HDM::CBlkDataArray& boards = isLeft ? section.m_LeftBlkArr : section.m_RightBlkArr;
    if (boards.GetSize() == 0) return false;
    const double sideSign = AreaSideSign(isLeft);
    double base = designElev - boards[0].m_dThick;
    double cur = 0;
    for (int i = 0; i < boards.GetSize(); ++i) {
        HDM::CNodeUnit mid, end;
        bool twoWay = false;
        if (!section.GetBaseNode(i, mid, end, twoWay, isLeft)) continue;
        std::pair<AcGePoint2d, AcGePoint2d> spans[2];
        int spanCount = 0;
        AcGePoint2d start(cur, base);
        if (twoWay) {
            const AcGePoint2d crown(mid.m_dDist, designElev + mid.m_dHigh);
            spans[spanCount++] = {start, crown};
            start = crown;
        }
        spans[spanCount++] = {start, AcGePoint2d(end.m_dDist, designElev + end.m_dHigh)};
        for (int s = 0; s < spanCount; ++s) {
            const auto& [a, b] = spans[s];
            if (b.x - a.x < kAreaOffsetTol) continue; // a span of no width holds no area
            AcGePoint3dArray replacedPoints;
            if (!GetSideGroundPoints(replaced, a.x, b.x, replacedPoints, isLeft)) {
                AddNote(section.m_dStake, GroundMissingNote(L"路基"));
                return false;
            }
            const AcGePoint3d from(sideSign * a.x, a.y, 0), to(sideSign * b.x, b.y, 0);
            CalcBoardSpanArea(boards[i].m_nType, from, to, replacedPoints, ewk, 1);
            if (hasReplacement) {
                AcGePoint3dArray unreplacedPoints;
                if (!GetSideGroundPoints(unreplaced, a.x, b.x, unreplacedPoints, isLeft)) {
                    AddNote(section.m_dStake, GroundMissingNote(L"路基"));
                    return false;
                }
                CalcReplacementArea(from, to, unreplacedPoints, replacedPoints, ewk, false);
            }
        }
        cur = end.m_dDist;
        base = designElev + end.m_dHighAfter;
        if (i == boards.GetSize() - 1) base += boards[i].m_dThick;
    }
    CalcSideSlopeAreas(designElev, section, cur, base, unreplaced, replaced, ewk, units, hasReplacement, isLeft);
    return true;
}

bool CHdmCal::CalcSideSlopeAreas(double designElev, const HDM::CSesData& section, double& offset, double& elev,
                                 const Bghn::CBghData& unreplaced, const Bghn::CBghData& replaced, HDM::CEwkData& ewk,
                                 const HDM::CHdrUnitArray& units, bool hasReplacement, bool isLeft) {
    for (int i = 0; i < units.GetSize(); ++i) {
        const HDM::CHdrUnit& unit = units[i];
        CString unmeasured;
        const bool ok =
            i == 0 && unit.m_slpData.m_nComType == HDM::CSlpData::kWall
                ? CalcWallUnitAreas(designElev, section, offset, elev, unreplaced, replaced, ewk, unit,
                                    units.GetSize() > 1, hasReplacement, isLeft, unmeasured)
                : CalcUnitSlopeAreas(unit.m_outline, unreplaced, replaced, unit.m_slpData.m_nComType, offset, elev,
                                     ewk, hasReplacement, isLeft);
        if (!ok) {
            AddNote(section.m_dStake, unmeasured.IsEmpty() ? GroundMissingNote(L"边坡") : unmeasured);
            return false;
        }
    }
    return units.GetSize() > 0;
}

bool CHdmCal::CalcUnitSlopeAreas(const HDM::CDistHighArray& steps, const Bghn::CBghData& unreplaced,
                                 const Bghn::CBghData& replaced, int kind, double& offset, double& elev,
                                 HDM::CEwkData& ewk, bool hasReplacement, bool isLeft) {
    HDM::CEwkDMData detail;
    detail.m_nType = kind;
    const double sideSign = AreaSideSign(isLeft);
    for (INT_PTR i = 0; i < steps.GetSize(); ++i) {
        const double d = steps[i].m_dDist;
        const double h = steps[i].m_dHigh;
        if (d == 0) { // a vertical step: only the elevation moves
            elev += h;
            continue;
        }
        const double x0 = offset, x1 = isLeft ? offset - d : offset + d;
        const double y0 = elev, y1 = elev + h;
        AcGePoint3dArray replacedPoints;
        if (!GetSideGroundPoints(replaced, std::fmin(x0, x1), std::fmax(x0, x1), replacedPoints, isLeft))
            return false;
        AcGePoint3dArray unreplacedPoints;
        if (hasReplacement &&
            !GetSideGroundPoints(unreplaced, std::fmin(x0, x1), std::fmax(x0, x1), unreplacedPoints, isLeft))
            return false;
        const AcGePoint3d inner(sideSign * x0, y0, 0), outer(sideSign * x1, y1, 0);
        const bool outward = x0 < x1;
        const AcGePoint3d& from = outward ? inner : outer;
        const AcGePoint3d& to = outward ? outer : inner;
        CalcSlopeSpanArea(HDM::kSlope, from, to, replacedPoints, ewk, detail, outward ? 1 : -1);
        if (hasReplacement) CalcReplacementArea(from, to, unreplacedPoints, replacedPoints, ewk, !outward);
        offset = x1;
        elev = y1;
    }
    (isLeft ? ewk.m_leftDM : ewk.m_rightDM).Add(detail);
    return true;
}

namespace {

// The last board's area from `from` to the subgrade's end `to` taken back:
// the wall stands there.
bool TakeBackBoardSpan(const HDM::CSesData& section, const AcGePoint2d& from, const AcGePoint2d& to,
                       const Bghn::CBghData& unreplaced, const Bghn::CBghData& replaced, HDM::CEwkData& ewk,
                       bool hasReplacement, bool isLeft) {
    const HDM::CBlkDataArray& boards = isLeft ? section.m_LeftBlkArr : section.m_RightBlkArr;
    const double fromOffset = std::fabs(from.x), toOffset = std::fabs(to.x);
    if (toOffset - fromOffset <= kAreaOffsetTol) return true;
    AcGePoint3dArray replacedPoints;
    if (!GetSideGroundPoints(replaced, fromOffset, toOffset, replacedPoints, isLeft)) return false;
    const AcGePoint3d a(from.x, from.y, 0), b(to.x, to.y, 0);
    CHdmCal::CalcBoardSpanArea(boards[boards.GetSize() - 1].m_nType, a, b, replacedPoints, ewk, -1);
    if (hasReplacement) {
        AcGePoint3dArray unreplacedPoints;
        if (!GetSideGroundPoints(unreplaced, fromOffset, toOffset, unreplacedPoints, isLeft)) return false;
        CHdmCal::CalcReplacementArea(a, b, unreplacedPoints, replacedPoints, ewk, true);
    }
    return true;
}

// The steps between consecutive points.
HDM::CDistHighArray StepsAlong(const AcGePoint2dArray& points) {
    HDM::CDistHighArray steps;
    for (int k = 1; k < points.length(); ++k)
        steps.Add(HDM::CDist_High(points[k].x - points[k - 1].x, points[k].y - points[k - 1].y));
    return steps;
}

// The first (or the last) point where the chain meets the line, and the
// index of the chain point after it; -1 when they do not meet.
int ChainMeets(const AcGePoint2dArray& chain, const AcGePolyline2d& line, bool last, AcGePoint2d& at) {
    int after = -1;
    for (int i = 0; i + 1 < chain.length(); ++i) {
        AcGePoint2dArray hits;
        if (line.intersectWith(AcGeLineSeg2d(chain[i], chain[i + 1]), hits, kAreaGeomTol) == 0) continue;
        // Of the meetings on this piece the first along it, or the last.
        int pick = 0;
        for (int k = 1; k < hits.length(); ++k) {
            const bool nearer = chain[i].distanceTo(hits[k]) < chain[i].distanceTo(hits[pick]);
            if (nearer != last) pick = k;
        }
        at = hits[pick];
        after = i + 1;
        if (!last) break;
    }
    return after;
}

// The wall's faces (or a unit's own steps, without wall data) as the slope
// line runs over them: where they meet the subgrade line, the last board's
// area from there to the subgrade's end is taken back and they are measured
// from the meeting; else its own steps. Of a wall, the detail and where the
// next unit starts: the faces' areas are not the earth's.
bool WallStepAreas(double designElev, const HDM::CSesData& section, double& offset, double& elev,
                   const Bghn::CBghData& unreplaced, const Bghn::CBghData& replaced, HDM::CEwkData& ewk,
                   const HDM::CHdrUnit& wall, bool hasReplacement, bool isLeft) {
    const double sideSign = AreaSideSign(isLeft);
    AcGePoint2dArray subgrade;
    section.GetBasePtArr(AcGePoint2d(0, designElev), subgrade, isLeft, 1, 1, false);
    const HDM::CBlkDataArray& boards = isLeft ? section.m_LeftBlkArr : section.m_RightBlkArr;

    AcGePoint2dArray outline;
    {
        Dtq::PointArray wallPoints;
        int baseIndex = 0;
        wall.m_dtq.GetPingJuGaoChengArr_wf(DL::Point2d(sideSign * offset, elev), wallPoints, baseIndex, !isLeft);
        for (INT_PTR i = 0; i < wallPoints.GetSize(); ++i)
            outline.append(AcGePoint2d(wallPoints[i].x, wallPoints[i].y));
    }
    if (outline.isEmpty()) {
        AcGePoint2d at(sideSign * offset, elev);
        outline.append(at);
        for (INT_PTR i = 0; i < wall.m_outline.GetSize(); ++i) {
            at += AcGeVector2d(wall.m_outline[i].m_dDist, wall.m_outline[i].m_dHigh);
            outline.append(at);
        }
    }

    AcGePoint2dArray kept;
    AcGePoint2d cross;
    if (subgrade.length() > 1 && boards.GetSize() > 0) {
        const int after = ChainMeets(outline, AcGePolyline2d(subgrade), false, cross);
        if (after >= 0) {
            kept.append(cross);
            for (int k = after; k < outline.length(); ++k)
                kept.append(outline[k]);
        }
    }
    if (kept.isEmpty())
        return CHdmCal::CalcUnitSlopeAreas(wall.m_outline, unreplaced, replaced, HDM::CSlpData::kWall, offset, elev,
                                           ewk, hasReplacement, isLeft);

    if (!TakeBackBoardSpan(section, cross, subgrade[subgrade.length() - 1], unreplaced, replaced, ewk,
                           hasReplacement, isLeft))
        return false;
    offset = std::fabs(cross.x);
    elev = cross.y;
    return CHdmCal::CalcUnitSlopeAreas(StepsAlong(kept), unreplaced, replaced, HDM::CSlpData::kWall, offset, elev,
                                       ewk, hasReplacement, isLeft);
}

// The index in `chain` of a wall's heel: its lowest corner, the farthest
// out (toward `sign`) of those; -1 for an empty chain.
int HeelIndex(const AcGePoint2dArray& chain, double sign) {
    if (chain.isEmpty()) return -1;
    double low = chain[0].y;
    for (int k = 1; k < chain.length(); ++k)
        low = std::fmin(low, chain[k].y);
    int heel = -1;
    for (int k = 0; k < chain.length(); ++k)
        if (chain[k].y < low + kAreaOffsetTol && (heel < 0 || sign * (chain[k].x - chain[heel].x) > 0)) heel = k;
    return heel;
}

// Where the earth beside a wall ends: from `start` along `points`. The
// last board's area from `start` to the subgrade's end is the wall's when
// `takeBack`.
struct WallEarthLine {
    AcGePoint2d start;
    AcGePoint2dArray points;
    bool takeBack = false;
};

// The line from the subgrade's end `end` outward to `at` (before the
// chain's point `after`), where the chain toward the wall's top last rises
// through the formation, level at the end's elevation: the formation, but
// the chain where it stands above the formation beyond the end (a wall's
// base rising above it), from where the chain passes the end outward after
// its part under the road (from its start when it has none). The points
// after the end and before `at` are appended to `points`.
void UndersideAboveFormation(const AcGePoint2dArray& chain, int after, const AcGePoint2d& at,
                             const AcGePoint2d& end, double sign, AcGePoint2dArray& points) {
    // The chain's points up to `at`.
    auto point = [&](int k) { return k < after ? chain[k] : at; };
    auto beyond = [&](const AcGePoint2d& p) { return sign * (p.x - end.x); };
    int next = 0;
    while (next <= after && beyond(point(next)) >= -kAreaOffsetTol)
        ++next;
    AcGePoint2d from = point(0);
    if (next <= after) {
        while (next <= after && beyond(point(next)) < -kAreaOffsetTol)
            ++next;
        if (next > after) return;
        const AcGePoint2d a = point(next - 1), b = point(next);
        from = a + (b - a) * (beyond(a) / (beyond(a) - beyond(b)));
    } else {
        next = 1;
    }
    const double level = end.y;
    auto above = [level](const AcGePoint2d& p) { return p.y - level > kAreaOffsetTol; };
    bool onFormation = !above(from);
    if (!onFormation) points.append(from);
    for (int k = next; k <= after; ++k) {
        const AcGePoint2d b = point(k);
        if (above(b) == onFormation) {
            // Through the formation.
            const AcGePoint2d through = from + (b - from) * ((from.y - level) / (from.y - b.y));
            points.append(through);
            onFormation = !onFormation;
        }
        if (!onFormation) points.append(b);
        from = b;
    }
    // `at` itself leads the points that follow.
    while (!points.isEmpty() && points[points.length() - 1].distanceTo(at) <= kAreaOffsetTol)
        points.setLogicalLength(points.length() - 1);
}

// The wall's lowest point over the stretch from x0 to x1 at either end, of
// the edges of its faces that span the whole stretch; false where none does.
bool WallBottomOver(const AcGePoint2dArray& hidden, const AcGePoint2dArray& exposed, double x0, double x1,
                    double& y0, double& y1) {
    bool found = false;
    const double lo = std::fmin(x0, x1), hi = std::fmax(x0, x1);
    for (const AcGePoint2dArray* chain : {&hidden, &exposed}) {
        for (int k = 1; k < chain->length(); ++k) {
            const AcGePoint2d a = (*chain)[k - 1], b = (*chain)[k];
            if (std::fabs(b.x - a.x) < kAreaOffsetTol) continue;
            if (std::fmin(a.x, b.x) > lo + kAreaOffsetTol || std::fmax(a.x, b.x) < hi - kAreaOffsetTol) continue;
            const double e0 = KV::Interpolation(a.x, a.y, b.x, b.y, x0);
            const double e1 = KV::Interpolation(a.x, a.y, b.x, b.y, x1);
            if (!found || e0 + e1 < y0 + y1) {
                y0 = e0;
                y1 = e1;
            }
            found = true;
        }
    }
    return found;
}

// How an earth line from `a` to `b` keeps off a cut wall's masonry, the
// formation's `level` carried on under the wall. kWallBottom: `a`–`b` is
// the formation (or the wall's underside above it); where the ground lies
// below it the line is the ground, down to no lower than the wall's lowest
// point where the wall stands below the formation (elsewhere `a`–`b`
// itself: the earth under it is fill). kAlong: `a`–`b` is a part of the
// wall's outline below the formation; the line is the higher of it and the
// ground, the ground taken no higher than the formation (the wall's part
// above the formation in the ground is dug). kDugOnly: the lower of `a`–`b`
// and the ground, nothing below it fill.
enum class KeepOff { kWallBottom, kAlong, kDugOnly };

// The points of that earth line after `a` up to `b`'s, appended, `b`'s own
// last.
void KeepToTheGroundOverTheWall(const AcGePoint2d& a, const AcGePoint2d& b, double level, KeepOff rule,
                                const AcGePoint2dArray& hidden, const AcGePoint2dArray& exposed,
                                const AcGePoint3dArray& groundLine, AcGePoint2dArray& points) {
    if (std::fabs(b.x - a.x) < kAreaOffsetTol) {
        points.append(b);
        return;
    }
    std::vector<double> xs = {a.x, b.x};
    for (int k = 0; k < groundLine.length(); ++k)
        xs.push_back(groundLine[k].x);
    for (const AcGePoint2dArray* chain : {&hidden, &exposed})
        for (int k = 0; k < chain->length(); ++k)
            xs.push_back((*chain)[k].x);
    const double dir = b.x > a.x ? 1 : -1;
    std::vector<double> stops;
    for (double x : xs)
        if (dir * (x - a.x) > kAreaOffsetTol && dir * (b.x - x) > kAreaOffsetTol) stops.push_back(x);
    std::sort(stops.begin(), stops.end(), [dir](double p, double q) { return dir * p < dir * q; });
    stops.push_back(b.x);
    auto lineAt = [&](double x) { return KV::Interpolation(a.x, a.y, b.x, b.y, x); };
    auto groundAt = [&](double x) {
        AcGePoint3d g;
        VerticalGroundPoint(x, AcGePoint3d(x, lineAt(x), 0), groundLine, g);
        return g.y;
    };
    const AcGePoint2d last = points.isEmpty() ? a : points[points.length() - 1];
    auto add = [&](double x, double y) {
        const AcGePoint2d p(x, y);
        const AcGePoint2d& tail = points.isEmpty() ? last : points[points.length() - 1];
        if (tail.distanceTo(p) > kAreaOffsetTol) points.append(p);
    };
    double x0 = a.x;
    for (double x1 : stops) {
        if (dir * (x1 - x0) <= kAreaOffsetTol) continue;
        double w0 = 0, w1 = 0;
        const bool over = rule == KeepOff::kWallBottom && WallBottomOver(hidden, exposed, x0, x1, w0, w1);
        const double l0 = lineAt(x0), l1 = lineAt(x1), g0 = groundAt(x0), g1 = groundAt(x1);
        // Linear over the stretch: the line, the ground and the wall's bottom.
        auto at = [&](double t) {
            const double l = l0 + (l1 - l0) * t, g = g0 + (g1 - g0) * t, wb = w0 + (w1 - w0) * t;
            switch (rule) {
            case KeepOff::kDugOnly:
                return std::fmin(g, l);
            case KeepOff::kAlong:
                return std::fmax(l, std::fmin(g, level));
            case KeepOff::kWallBottom:
                break;
            }
            const double w = over && wb < level ? std::fmin(wb, l) : l;
            return std::fmax(w, std::fmin(g, l));
        };
        std::vector<double> ts = {0.0};
        auto cross = [&](double p0, double p1, double q0, double q1) {
            const double d0 = p0 - q0, d1 = p1 - q1;
            if (d0 * d1 < 0) ts.push_back(d0 / (d0 - d1));
        };
        cross(g0, g1, l0, l1);
        cross(g0, g1, level, level);
        cross(l0, l1, level, level);
        if (over) {
            cross(g0, g1, w0, w1);
            cross(w0, w1, l0, l1);
            cross(w0, w1, level, level);
        }
        ts.push_back(1.0);
        std::sort(ts.begin(), ts.end());
        for (double t : ts)
            add(x0 + (x1 - x0) * t, at(t));
        x0 = x1;
    }
    add(b.x, b.y);
}

// The earth's lines beside a wall whose hidden faces (from the base the
// other way round from its exposed ones) are `hidden` and whose exposed
// faces are `exposed`; each line's areas between it and the ground are
// the earth's. A fill wall whose back stands on the ground below the road
// holds fill: the line runs along the subgrade to where the back meets it
// (else to the edge and the base) and down the back to the ground, so that
// the fill under the design line is the earth placed behind the back, the
// wall's body left out. Where the formation lies in the ground, the wall
// stands in a cut as well. A wall in a cut: the formation is the subgrade
// line, level beyond its end under the wall, and the line runs from the
// subgrade's end outward along the formation, or along the wall's
// underside where that stands above it (all of it, when the whole wall
// stands above the formation), to where the wall's outer side last rises
// through it, and up that side, so that the earth dug out where the wall
// stands above the formation is cut; a foundation pit below it is the
// wall's, and so is the earth left under its base above the formation.
// Where the ground falls below the formation under a cut wall, the wall's
// body below the formation is masonry, not fill: there the line keeps to
// the ground, down to no lower than the wall's bottom. A
// cut wall's outer side is its back, followed up to its top: where the top
// stands above the ground the back's part above it holds the fill that the
// slope from the top goes on over (`slopeAfter`); with no slope after it
// the back is followed up to the ground only. A fill wall's outer side is
// its face, followed up to the ground. False when neither line can be
// laid.
bool EarthLinesBesideWall(double designElev, const HDM::CSesData& section, const AcGePoint2dArray& hidden,
                          const AcGePoint2dArray& exposed, bool fillWall, bool slopeAfter,
                          const Bghn::CBghData& ground, bool isLeft, std::vector<WallEarthLine>& lines) {
    lines.clear();
    AcGePoint2dArray subgrade;
    section.GetBasePtArr(AcGePoint2d(0, designElev), subgrade, isLeft, 1, 1, false);
    CArray<DL::Point2d, const DL::Point2d&> side;
    if (subgrade.length() < 2 || !ground.GetPts(side, isLeft, 1, 1, DL::Point2d(0, 0), 0)) return false;
    AcGePoint3dArray groundLine;
    ToPoint3dArray(side, groundLine);
    const AcGePoint2d end = subgrade[subgrade.length() - 1];

    // From `at` on the chain (before its point `after`) on to the chain's
    // end, up to where it meets the ground when `toGround`.
    auto follow = [&](const AcGePoint2dArray& chain, const AcGePoint2d& at, int after, bool toGround) {
        WallEarthLine line;
        line.takeBack = std::fabs(end.x) - std::fabs(at.x) > kAreaOffsetTol;
        line.start = line.takeBack ? at : end;
        if (!line.takeBack) line.points.append(at);
        AcGePoint2d from = at;
        for (int k = after; k < chain.length(); ++k) {
            AcGePoint3d hit;
            if (toGround &&
                IntersectGroundLine(AcGePoint3d(from.x, from.y, 0), AcGePoint3d(chain[k].x, chain[k].y, 0),
                                    groundLine, isLeft, hit) &&
                from.distanceTo(AcGePoint2d(hit.x, hit.y)) > kAreaOffsetTol) {
                line.points.append(AcGePoint2d(hit.x, hit.y));
                return line;
            }
            line.points.append(chain[k]);
            from = chain[k];
        }
        return line;
    };
    AcGePoint3d underEnd;
    if (!fillWall && VerticalGroundPoint(end.x, AcGePoint3d(end.x, end.y, 0), groundLine, underEnd) &&
        end.y - underEnd.y > kAreaOffsetTol) {
        // A cut wall where the ground lies below the formation's end: the
        // section is in fill there and no slope goes on from the wall's top.
        // The fill is the earth under the road and under the wall's base
        // out to its heel (its lowest corner, the farthest out of those)
        // where the base stands above the ground: the line runs on from the
        // subgrade's end level with the formation, down to the ground where
        // the wall stands below it and along the base where that stands
        // above the ground; the base is the wall's, and nothing lies behind
        // its back. Where the ground rises above the formation under the
        // wall, and on under its back leaning outward to where the back
        // rises through the formation, the wall stands in a cut: the earth
        // above the formation is dug.
        const double sign = AreaSideSign(isLeft);
        double low = hidden[0].y;
        for (int k = 1; k < hidden.length(); ++k)
            low = std::fmin(low, hidden[k].y);
        AcGePoint2d heel = end;
        for (const AcGePoint2dArray* chain : {&hidden, &exposed})
            for (int k = 0; k < chain->length(); ++k)
                if ((*chain)[k].y < low + kAreaOffsetTol && sign * ((*chain)[k].x - heel.x) > 0) heel = (*chain)[k];
        // From where the wall's road side meets the subgrade (the board's
        // area from there on is the wall's), along its outline down to the
        // base and out to the heel.
        AcGePoint2d at = hidden[0];
        int next = ChainMeets(hidden, AcGePolyline2d(subgrade), false, at);
        if (next < 0) {
            at = hidden[0];
            next = 1;
        }
        WallEarthLine line;
        line.takeBack = std::fabs(end.x) - std::fabs(at.x) > kAreaOffsetTol;
        line.start = line.takeBack ? at : end;
        AcGePoint2d from = line.start;
        if (!line.takeBack) {
            line.points.append(at);
            from = at;
        }
        for (int k = next; k < hidden.length(); ++k) {
            // Up its back; not up its road side from where it stands on the
            // edge to its foot above the formation.
            if (hidden[k].y - from.y > kAreaOffsetTol && std::fabs(hidden[k].x - from.x) > kAreaOffsetTol) break;
            KeepToTheGroundOverTheWall(from, hidden[k], end.y, KeepOff::kAlong, hidden, exposed, groundLine,
                                       line.points);
            from = hidden[k];
            if (from.distanceTo(heel) <= kAreaOffsetTol) break;
        }
        AcGePoint2dArray formation = subgrade;
        formation.append(AcGePoint2d(end.x + sign * 1000, end.y));
        AcGePoint2d through;
        const int after = ChainMeets(hidden, AcGePolyline2d(formation), true, through);
        if (after >= 0 && after < hidden.length() && sign * (through.x - heel.x) > kAreaOffsetTol) {
            line.points.append(AcGePoint2d(heel.x, end.y));
            KeepToTheGroundOverTheWall(AcGePoint2d(heel.x, end.y), through, end.y, KeepOff::kDugOnly, hidden,
                                       exposed, groundLine, line.points);
            // On up the back to the ground.
            AcGePoint3d hit;
            if (IntersectGroundLine(AcGePoint3d(through.x, through.y, 0),
                                    AcGePoint3d(hidden[after].x, hidden[after].y, 0), groundLine, isLeft, hit) &&
                through.distanceTo(AcGePoint2d(hit.x, hit.y)) > kAreaOffsetTol)
                line.points.append(AcGePoint2d(hit.x, hit.y));
        }
        lines.push_back(line);
        return true;
    }
    if (fillWall) {
        AcGePoint2d at = hidden[0];
        int after = ChainMeets(hidden, AcGePolyline2d(subgrade), false, at);
        if (after < 0) {
            at = hidden[0];
            after = 1;
        }
        AcGePoint3d below;
        if (VerticalGroundPoint(at.x, AcGePoint3d(at.x, at.y, 0), groundLine, below) &&
            at.y - below.y > kAreaOffsetTol)
            lines.push_back(follow(hidden, at, after, true));
        AcGePoint3d atEnd;
        const bool inGround = VerticalGroundPoint(end.x, AcGePoint3d(end.x, end.y, 0), groundLine, atEnd) &&
                              atEnd.y - end.y > kAreaOffsetTol;
        if (!lines.empty() && !inGround) return true;
    }
    // In a cut: the chain toward the wall's top over its outer side, from
    // where that last meets the formation.
    constexpr double kUnderWall = 1000; // m beyond the subgrade's end
    AcGePoint2dArray formation = subgrade;
    formation.append(AcGePoint2d(end.x + AreaSideSign(isLeft) * kUnderWall, end.y));
    if (!fillWall) {
        // The whole wall below the formation (its hidden faces, after the
        // base above it): the earth is dug down to the design line over it,
        // from the subgrade's end up to the base and along the exposed faces.
        bool below = true;
        for (int k = 1; k < hidden.length(); ++k)
            below = below && end.y - hidden[k].y > -kAreaOffsetTol;
        if (below) {
            WallEarthLine over;
            over.start = end;
            over.points = exposed;
            lines.push_back(over);
            return true;
        }
    }
    AcGePoint2dArray towardTop = hidden, lead;
    if (fillWall) {
        // Down the back from where it enters the ground (the earth behind
        // it there stays), under the wall and up the face.
        for (int k = 1; k < hidden.length(); ++k) {
            AcGePoint3d hit;
            if (!IntersectGroundLine(AcGePoint3d(hidden[k - 1].x, hidden[k - 1].y, 0),
                                     AcGePoint3d(hidden[k].x, hidden[k].y, 0), groundLine, isLeft, hit))
                continue;
            towardTop.setLogicalLength(0);
            towardTop.append(AcGePoint2d(hit.x, hit.y));
            for (int j = k; j < hidden.length(); ++j)
                towardTop.append(hidden[j]);
            // Where it enters the ground beyond the subgrade's end, from
            // that end up to the ground there.
            AcGePoint3d atEnd;
            if (AreaSideSign(isLeft) * (hit.x - end.x) > kAreaOffsetTol &&
                VerticalGroundPoint(end.x, AcGePoint3d(end.x, end.y, 0), groundLine, atEnd) &&
                atEnd.y - end.y > kAreaOffsetTol)
                lead.append(AcGePoint2d(end.x, atEnd.y));
            break;
        }
        for (int k = exposed.length() - 2; k >= 0; --k)
            towardTop.append(exposed[k]);
    }
    AcGePoint2d at;
    int after = ChainMeets(towardTop, AcGePolyline2d(formation), true, at);
    if (after < 0) {
        // The whole wall above the formation: its underside bounds the earth
        // all the way.
        bool above = true;
        for (int k = 0; k < towardTop.length(); ++k)
            above = above && towardTop[k].y - end.y > -kAreaOffsetTol;
        if (!above || fillWall) return !lines.empty();
        after = towardTop.length();
        at = towardTop[after - 1];
    }
    // A cut wall's back up to the ground where no slope goes on from its
    // top: nothing behind it above the ground is earth.
    WallEarthLine line = follow(towardTop, at, after, fillWall || !slopeAfter);
    if (!line.takeBack) {
        // Out to there the line keeps to the wall's underside where that
        // stands above the formation beyond the subgrade's end.
        AcGePoint2dArray underside;
        UndersideAboveFormation(towardTop, after, at, end, AreaSideSign(isLeft), underside);
        if (!fillWall) {
            // Of a cut wall, off its body where the ground falls below.
            // Under a back leaning inward (its heel beyond where it rises
            // through the formation) the line runs on out to the heel and
            // back up the back, so that the body between its base and its
            // back is masonry too.
            AcGePoint2dArray kept;
            AcGePoint2d from = end;
            const int heel = HeelIndex(towardTop, AreaSideSign(isLeft));
            const bool beyond = heel >= 0 && heel < after && end.y - towardTop[heel].y > kAreaOffsetTol &&
                                AreaSideSign(isLeft) * (towardTop[heel].x - at.x) > kAreaOffsetTol;
            underside.append(beyond ? AcGePoint2d(towardTop[heel].x, end.y) : at);
            for (int k = 0; k < underside.length(); ++k) {
                KeepToTheGroundOverTheWall(from, underside[k], end.y, KeepOff::kWallBottom, hidden, exposed, groundLine, kept);
                from = underside[k];
            }
            if (beyond) {
                for (int k = heel; k < after; ++k) {
                    KeepToTheGroundOverTheWall(from, towardTop[k], end.y, KeepOff::kAlong, hidden, exposed,
                                               groundLine, kept);
                    from = towardTop[k];
                }
                KeepToTheGroundOverTheWall(from, at, end.y, KeepOff::kAlong, hidden, exposed, groundLine, kept);
            }
            // `at` leads the points that follow.
            kept.setLogicalLength(kept.length() - 1);
            underside = kept;
        }
        underside.append(line.points);
        lead.append(underside);
        line.points = lead;
    }
    lines.push_back(line);
    return true;
}

} // namespace

bool CHdmCal::CalcWallUnitAreas(double designElev, const HDM::CSesData& section, double& offset, double& elev,
                                const Bghn::CBghData& unreplaced, const Bghn::CBghData& replaced, HDM::CEwkData& ewk,
                                const HDM::CHdrUnit& wall, bool slopeAfter, bool hasReplacement, bool isLeft,
                                CString& unmeasured) {
    // The wall's outline the other way round from its exposed faces, and
    // those faces, of a standard wall and a user-defined one alike.
    // A unit without wall data (its stake told so when the sections were
    // calculated) is its own steps.
    if (wall.m_nDtqFlag == 0)
        return WallStepAreas(designElev, section, offset, elev, unreplaced, replaced, ewk, wall, hasReplacement,
                             isLeft);
    AcGePoint2dArray hidden, exposed;
    {
        const DL::Point2d base(AreaSideSign(isLeft) * offset, elev);
        Dtq::PointArray faces;
        wall.m_dtq.GetHiddenFaces(base, faces, !isLeft);
        for (INT_PTR i = 0; i < faces.GetSize(); ++i)
            hidden.append(AcGePoint2d(faces[i].x, faces[i].y));
        faces.RemoveAll();
        wall.m_dtq.GetPingJuGaoChengArr(base, faces, !isLeft);
        for (INT_PTR i = 0; i < faces.GetSize(); ++i)
            exposed.append(AcGePoint2d(faces[i].x, faces[i].y));
    }
    std::vector<WallEarthLine> lines;
    if (hidden.length() < 2 || exposed.length() < 2 ||
        !EarthLinesBesideWall(designElev, section, hidden, exposed, wall.m_dtq.m_bFill, slopeAfter, replaced, isLeft,
                              lines)) {
        unmeasured = UnmeasuredWallNote(isLeft);
        return false;
    }

    // The faces give the wall's detail and where the next unit starts (their
    // own areas are not the earth's); the earth's lines its areas.
    HDM::CEwkData faces;
    double faceOffset = offset, faceElev = elev;
    if (!WallStepAreas(designElev, section, faceOffset, faceElev, unreplaced, replaced, faces, wall, hasReplacement,
                        isLeft))
        return false;
    HDM::CEwkDMDataArray& details = isLeft ? ewk.m_leftDM : ewk.m_rightDM;
    const INT_PTR detailsBefore = details.GetSize();
    for (const WallEarthLine& line : lines) {
        if (line.takeBack) {
            AcGePoint2dArray subgrade;
            section.GetBasePtArr(AcGePoint2d(0, designElev), subgrade, isLeft, 1, 1, false);
            if (!TakeBackBoardSpan(section, line.start, subgrade[subgrade.length() - 1], unreplaced, replaced, ewk,
                                   hasReplacement, isLeft))
                return false;
        }
        AcGePoint2dArray earth;
        earth.append(line.start);
        earth.append(line.points);
        double earthOffset = std::fabs(line.start.x), earthElev = line.start.y;
        if (!CalcUnitSlopeAreas(StepsAlong(earth), unreplaced, replaced, HDM::CSlpData::kWall, earthOffset,
                                earthElev, ewk, hasReplacement, isLeft))
            return false;
    }
    // One detail for the wall: its faces'.
    details.SetSize(detailsBefore + 1);
    const HDM::CEwkDMDataArray& faceDetails = isLeft ? faces.m_leftDM : faces.m_rightDM;
    if (!faceDetails.IsEmpty()) details[details.GetSize() - 1] = faceDetails[faceDetails.GetSize() - 1];
    offset = faceOffset;
    elev = faceElev;
    return true;
}

void CHdmCal::CalcBoardSpanArea(int kind, const AcGePoint3d& from, const AcGePoint3d& to,
                                const AcGePoint3dArray& ground, HDM::CEwkData& ewk, double sign) {
    ForEachAreaPiece(from, to, ground, [&](const AreaPiece& piece) { AddAreaByBoardKind(kind, piece.area, ewk, sign); });
}

void CHdmCal::CalcSlopeSpanArea(int kind, const AcGePoint3d& from, const AcGePoint3d& to,
                                const AcGePoint3dArray& ground, HDM::CEwkData& ewk, HDM::CEwkDMData& detail,
                                double sign) {
    ForEachAreaPiece(from, to, ground, [&](const AreaPiece& piece) {
        AddComponentLengths(piece.area, piece.slopeLength, piece.width, detail);
        AddAreaByBoardKind(kind, piece.area, ewk, sign);
    });
    AddComponentRise(to.y - from.y, detail);
}

void CHdmCal::CalcReplacementArea(const AcGePoint3d& from, const AcGePoint3d& to,
                                  const AcGePoint3dArray& unreplaced, const AcGePoint3dArray& replaced,
                                  HDM::CEwkData& ewk, bool subtract) {
    AcGePoint3d s = from, e = to;
    if (e.x < s.x) std::swap(s, e);
    double above = 0, below = 0;
    for (int j = 0; j + 1 < unreplaced.length(); ++j) {
        const AcGePoint2d p = AreaFlat(unreplaced[j]), q = AreaFlat(unreplaced[j + 1]);
        AcGePoint3dArray layer;
        if (!CollectPointsInRange(p.x, q.x, replaced, layer)) continue;
        for (int k = 0; k + 1 < layer.length(); ++k) {
            AcGePoint2d r0 = AreaFlat(layer[k]), r1 = AreaFlat(layer[k + 1]);
            if (KV::IsDoubleEQ(r0.x, r1.x)) continue;
            AcGePoint2d o0, o1;
            if (!LinePointAt(p, q, r0.x, o0) || !LinePointAt(p, q, r1.x, o1)) continue;
            if (o1.x < o0.x) {
                std::swap(o0, o1);
                std::swap(r0, r1);
            }
            double d0y = 0, d1y = 0;
            if (!DesignElevAt(s, e, o0.x, d0y) || !DesignElevAt(s, e, o1.x, d1y)) continue;
            ReplacementPiece(o0, o1, r0, r1, AcGePoint2d(o0.x, d0y), AcGePoint2d(o1.x, d1y), above, below);
        }
    }
    const double sign = subtract ? -1.0 : 1.0;
    ewk.m_dClearCut += sign * above;
    ewk.m_dClearFill += sign * below;
    ewk.m_dSpare += sign * (e.x - s.x);
}

bool CHdmCal::CollectPointsInRange(double a, double b, const AcGePoint3dArray& points, AcGePoint3dArray& out) {
    out.setLogicalLength(0);
    if (KV::IsDoubleEQ(a, b)) return false;
    constexpr double tol = kAreaOffsetTol;
    const bool right = a > -tol && b > -tol && b - a > tol;
    const bool left = a < tol && b < tol && a - b > tol;
    if (!right && !left) return false;
    double lo = std::fabs(a), hi = std::fabs(b);
    if (lo - hi > tol) std::swap(lo, hi);
    for (int i = 0; i < points.length(); ++i) {
        const double x = std::fabs(points[i].x);
        if (KV::IsDoubleEQ(x, lo) || KV::IsDoubleEQ(x, hi) || (lo + tol < x && x < hi - tol)) out.append(points[i]);
    }
    return out.length() > 1;
}

bool CHdmCal::AddAreaByBoardKind(int kind, double area, HDM::CEwkData& ewk, double sign) {
    if (kind < HDM::kFastLane || kind > HDM::kSlope) return false;
    const int slot = kind - HDM::kFastLane;
    if (area >= 0)
        ewk.m_dFillArea[slot] += sign * area;
    else
        ewk.m_dCutArea[slot] += sign * std::fabs(area);
    return true;
}

bool CHdmCal::AddComponentLengths(double area, double slopeLength, double width, HDM::CEwkDMData& detail) {
    if (area >= 0) {
        detail.m_dFillLength += slopeLength;
        detail.m_dFillWidth += width;
    } else {
        detail.m_dCutLength += slopeLength;
        detail.m_dCutWidth += width;
    }
    return true;
}

bool CHdmCal::AddComponentRise(double rise, HDM::CEwkDMData& detail) {
    detail.m_dRise += rise;
    return true;
}
