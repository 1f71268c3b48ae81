// What the slope indication lines draw: for each pair of neighbouring
// stations and each side the edges of every slope segment with its long and
// short ticks (the change between cut and fill split at the change-over
// point), then the retaining walls as thick lines with dashes, grouped.
#include "sectionwork/slopelines/shipoxian.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/layers.h"
#include "roadcore/sectiondata/sesassembly.h"

#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Turns the stations' unit lists into lines, ticks and walls. DrawPair handles both sides of two
// neighbouring stations: DrawSide matches their units, works out the corner points and passes them
// to DrawTicks and AddLine, while a unit that is a wall at both stations is left to DrawWalls,
// which needs all stations at once. New entities go through AddTagged, whose tag lets a later run
// find and erase them. Two flags, one per side, carry the need for an extra long tick from one
// pair to the next, so pairs must come in station order.
constexpr double kSpxSideTurn = std::numbers::pi / 2;

// Angles grow counter-clockwise, so a quarter turn added to the road's direction points left and
// one taken off points right.
double SpxTurn(bool left) {
    return left ? kSpxSideTurn : -kSpxSideTurn;
}

AcGePoint3d SpxMidpoint(const AcGePoint3d& p, const AcGePoint3d& q) {
    return p + (q - p) / 2;
}

} // namespace

// The distance is counted from the centre line, so callers add the road width themselves.
AcGePoint3d CDrawShiPoXian::SidePoint(const CShiPoXianData& d, bool left, double distance) {
    return ge::polar(d.m_pt, d.m_dAngle + SpxTurn(left), distance);
}

void CDrawShiPoXian::DrawPair(const CShiPoXianData& d1, const CShiPoXianData& d2, bool first) {
    DrawSide(d1, d2, true, first);
    DrawSide(d1, d2, false, first);
}

void CDrawShiPoXian::DrawSide(const CShiPoXianData& d1, const CShiPoXianData& d2, bool left, bool first) {
    const std::vector<CShiPoXianUnit>& u1s = d1.Units(left);
    const std::vector<CShiPoXianUnit>& u2s = d2.Units(left);
    const size_t c1 = u1s.size(), c2 = u2s.size(), n = std::max(c1, c2);
    const double w1Road = d1.Width(left), w2Road = d2.Width(left);
    const double turn = SpxTurn(left);
    bool& firstTick = left ? m_bFirstTickLeft : m_bFirstTickRight;
    // The pair before asked for long ticks at this pair's first station; the request is used up
    // here and may be raised again below.
    if (firstTick) {
        first = true;
        firstTick = false;
    }
    // Units that first appear at d2 are not drawn in this pair, so no tick is left for them at d2.
    // The next pair has to draw the ticks at its own first station.
    if (c1 < c2) firstTick = true;

    size_t l = 0, m = 0;
    while (l < c1 && m < c2) {
        const CShiPoXianUnit& u1 = u1s[l];
        const CShiPoXianUnit& u2 = u2s[m];
        // Where kinds differ, the longer list is advanced until they agree: kinds A, B against A,
        // C, B skip C and pair B with B. Lists of equal length are paired as they stand, and the
        // first units are paired whatever their kind.
        if (l > 0 && u1.m_nKind != u2.m_nKind) {
            firstTick = true;
            if (c1 < c2) {
                ++m;
                continue;
            }
            if (c1 > c2) {
                ++l;
                continue;
            }
        }
        const bool wall1 = u1.m_nWallMark != CShiPoXianUnit::kNoWall;
        const bool wall2 = u2.m_nWallMark != CShiPoXianUnit::kNoWall;
        // A wall at one end counts as a level unit without width, so the slope beside it runs to a
        // point at the wall.
        if (!(wall1 && wall2)) {
            const double h1 = wall1 ? 0 : u1.m_dHeight, w1 = wall1 ? 0 : u1.m_dWidth;
            const double h2 = wall2 ? 0 : u2.m_dHeight, w2 = wall2 ? 0 : u2.m_dWidth;
            const double s1 = u1.m_dStart, s2 = u2.m_dStart;
            // The a points are the inner edge of the segment, on the road's side, and the b points
            // the outer edge.
            const AcGePoint3d a1 = ge::polar(d1.m_pt, d1.m_dAngle + turn, w1Road + s1);
            AcGePoint3d b1 = ge::polar(a1, d1.m_dAngle + turn, w1);
            const AcGePoint3d a2 = ge::polar(d2.m_pt, d2.m_dAngle + turn, w2Road + s2);
            AcGePoint3d b2 = ge::polar(a2, d2.m_dAngle + turn, w2);
            const bool flat1 = std::fabs(h1) < kLevelHeight, flat2 = std::fabs(h2) < kLevelHeight;
            const bool sameSign = h1 * h2 > 0;
            if (sameSign || flat1 != flat2) {
                // The same sign, or one end level: that end has no width.
                if (!sameSign && flat1) b1 = a1;
                if (!sameSign && flat2) b2 = a2;
                // Positive height rises away from the road, so the toe is the inner edge;
                // otherwise the toe is the outer edge. The sign comes from an end that is not
                // level.
                const bool rising = flat1 ? h2 > 0 : h1 > 0;
                if (rising)
                    DrawTicks(a1, b1, a2, b2, first);
                else
                    DrawTicks(b1, a1, b2, a2, first);
                AddLine(a1, a2, kInnerColour, kLineLayer);
                AddLine(b1, b2, kOuterColour, kToeLayer);
            } else if (flat1 && flat2) {
                // Level segments get no ticks. The first unit gives its inner edge, the last its
                // outer edge, and those between give nothing.
                const auto edges = [&](const AcGePoint3d& p1, const AcGePoint3d& q1, const AcGePoint3d& p2,
                                       const AcGePoint3d& q2) {
                    if (l == 0)
                        AddLine(p1, p2, kInnerColour, kLineLayer);
                    else if (l == n - 1)
                        AddLine(q1, q2, kInnerColour, kLineLayer);
                };
                edges(a1, b1, a2, b2);
                // The second call starts one ditch width further out, so a ditch that is the first
                // unit shows both its edges.
                if (u1.m_nKind == HDM::CSlpData::kRectDitch) {
                    const AcGePoint3d a1Out = ge::polar(d1.m_pt, d1.m_dAngle + turn, w1Road + s1 + u1.m_dWidth);
                    const AcGePoint3d a2Out = ge::polar(d2.m_pt, d2.m_dAngle + turn, w2Road + s2 + u2.m_dWidth);
                    edges(a1Out, ge::polar(a1Out, d1.m_dAngle + turn, w1), a2Out,
                          ge::polar(a2Out, d2.m_dAngle + turn, w2));
                }
            } else {
                // Cut at one station, fill at the other: two triangles
                // meeting at the change-over point.
                const double span = d2.m_dStake - d1.m_dStake;
                // The change-over divides the pair by the two widths: stakes 100 and 104 with
                // widths 3 and 1 give 103. Without any width it falls on the first station.
                const double x =
                    KV::IsDoubleEQ(w1 + w2, 0) ? d1.m_dStake : d1.m_dStake + w1 * span / (w1 + w2);
                double leftX = 0, rightX = 0, angle = 0;
                AcGePoint3d centre;
                // Without a section, point or direction at the change-over, neither triangle is
                // drawn.
                if (GetSectionAt(x, leftX, rightX, centre, angle)) {
                    const double roadX = left ? leftX : rightX;
                    // The segment's start is interpolated to the same stake: starts of 2 at 100
                    // and 4 at 104 give (3 * 4 + 1 * 2) / 4 = 3.5 at 103.
                    const double sx =
                        KV::IsDoubleEQ(span, 0) ? 0 : ((x - d1.m_dStake) * s2 + (d2.m_dStake - x) * s1) / span;
                    const AcGePoint3d x0 = ge::polar(centre, angle + turn, roadX + sx);
                    // One triangle: the inner and outer corners at a
                    // station and the change-over point.
                    const auto triangle = [&](const AcGePoint3d& inner, const AcGePoint3d& outer, double height,
                                              bool atFirst) {
                        const AcGePoint3d& toe = height > 0 ? inner : outer;
                        const AcGePoint3d& top = height > 0 ? outer : inner;
                        // The change-over point stands for both toe and top at its end. AddLine
                        // drops that zero-length tick, so the long tick at the station and the
                        // short one between remain.
                        if (atFirst)
                            DrawTicks(toe, top, x0, x0, first);
                        else
                            DrawTicks(x0, x0, toe, top, first);
                        AddLine(inner, x0, kInnerColour, kLineLayer);
                        AddLine(outer, x0, kOuterColour, kToeLayer);
                    };
                    triangle(a1, b1, h1, true);
                    triangle(a2, b2, h2, false);
                }
            }
        }
        ++l;
        ++m;
    }
}

// Draws the long tick at the second station, and the one at the first station on request, since
// the pair before has normally drawn it already. The short tick starts midway between the tops and
// goes half of the way to the toes: 3 long where they are 6 apart.
void CDrawShiPoXian::DrawTicks(const AcGePoint3d& toe1, const AcGePoint3d& top1, const AcGePoint3d& toe2,
                               const AcGePoint3d& top2, bool first) {
    if (first) AddLine(toe1, top1, kLongTickColour, kToothLayer);
    AddLine(toe2, top2, kLongTickColour, kToothLayer);
    const AcGePoint3d toe = SpxMidpoint(toe1, toe2);
    const AcGePoint3d top = SpxMidpoint(top1, top2);
    AddLine(top, top + (toe - top) / 2, kShortTickColour, kToothLayer);
}

// Takes over the entity: it is closed once added and deleted if adding fails, so the caller must
// not use the pointer afterwards. A null id reports the failure.
AcDbObjectId CDrawShiPoXian::AddTagged(AcDbEntity* entity, bool modelSpace) {
    // Extended data is accepted only under a registered application name, so registration comes
    // before setXData. FindOld selects by this same name.
    acdbRegApp(m_strStakeCode);
    modulekit::RbChain tag(acutBuildList(1001, m_strStakeCode.GetString(), 1000, kTag, 0));
    entity->setXData(tag.get());
    AcDbObjectId id;
    if (modelSpace) {
        if (KV::Append(entity, id) != Acad::eOk) {
            delete entity;
            return AcDbObjectId::kNull;
        }
        // This branch leaves the entity open after adding, while the other one closes it within
        // the call.
        entity->close();
        return id;
    }
    if (Tarvel::addToCurrentSpaceAndClose(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    return id;
}

void CDrawShiPoXian::AddLine(const AcGePoint3d& p, const AcGePoint3d& q, int colour, const wchar_t* layer) {
    // Callers rely on coinciding points giving no line, for example where a slope ends in a point.
    if (KV::IsPointEQ(p, q)) return;
    auto* line = new AcDbLine(p, q);
    line->setColorIndex(static_cast<Adesk::UInt16>(colour));
    // The layer must already exist for the name to be accepted; Draw creates all three beforehand.
    line->setLayer(layer != nullptr ? layer : kLineLayer);
    AddTagged(line, false);
}

CDrawShiPoXian::WallChains& CDrawShiPoXian::WallTable(bool left, bool fill) {
    if (left) return fill ? m_wallsLeftFill : m_wallsLeftCut;
    return fill ? m_wallsRightFill : m_wallsRightCut;
}

// Gathers wall marks into chains keyed by side, cut or fill, and the unit's index, then draws each
// chain and empties the tables for the next run.
void CDrawShiPoXian::DrawWalls() {
    for (size_t k = 0; k < m_stations.size(); ++k) {
        const CShiPoXianData& station = m_stations[k];
        for (const bool left : {true, false}) {
            const std::vector<CShiPoXianUnit>& units = station.Units(left);
            for (size_t j = 0; j < units.size(); ++j) {
                const int mark = units[j].m_nWallMark;
                if (mark != CShiPoXianUnit::kFillWall && mark != CShiPoXianUnit::kCutWall) continue;
                const AcGePoint3d point = SidePoint(station, left, station.Width(left) + units[j].m_dStart);
                bool continues = false;
                if (k >= 1) {
                    const std::vector<CShiPoXianUnit>& before = m_stations[k - 1].Units(left);
                    // A chain goes on only if the station just before has the same mark at the
                    // same index. Marks at stations 0, 1, 3, 4 and 5 thus give two chains, of two
                    // and three points.
                    continues = j < before.size() && before[j].m_nWallMark == mark;
                }
                std::vector<AcGePoint3dArray>& chains =
                    WallTable(left, mark == CShiPoXianUnit::kFillWall)[static_cast<int>(j)];
                if (!chains.empty() && continues) {
                    chains.back().append(point);
                } else {
                    chains.emplace_back();
                    chains.back().append(point);
                }
            }
        }
    }
    const struct {
        bool left, fill;
    } order[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& table : order) {
        for (const auto& [index, chains] : WallTable(table.left, table.fill))
            for (const AcGePoint3dArray& chain : chains)
                DrawWallChain(chain, table.left, table.fill);
        WallTable(table.left, table.fill).clear();
    }
}

// All sizes follow the station spacing. With a spacing of 4, dashes 2 long start every 4 along the
// wall, 0.8 thick and centred 0.4 off it, so they reach just to the wall's line.
void CDrawShiPoXian::DrawWallChain(const AcGePoint3dArray& chain, bool left, bool fill) {
    // A wall seen at one station has no line.
    if (chain.length() < 2) return;
    const double h = m_nSpacing;
    auto* wall = new AcDbPolyline();
    for (int i = 0; i < chain.length(); ++i)
        wall->addVertexAt(static_cast<unsigned>(i), ge::to2d(chain[i]));
    wall->setConstantWidth(h / 15);
    wall->setColorIndex(static_cast<Adesk::UInt16>(kWallColour));
    wall->setLayer(kLineLayer);
    // The guide of the dashes, h/10 off the wall on the dashes' side.
    const double direction = ge::planAngle(chain[0], chain[1]);
    // Chains run in station order, so left and right match the sides of the road. Fill walls get
    // their dashes on the side away from the road, cut walls on the side facing it.
    const bool dashesLeft = left == fill;
    const AcGePoint3d side = ge::polar(chain[0], direction + SpxTurn(dashesLeft), h / 10);
    // A test point on the wanted side decides the sign of the offset.
    const double offset = CurvePub::IsLeftOfCurve(wall, side) ? -h / 10 : h / 10;
    AcDbVoidPtrArray copies;
    // The offset must be taken before AddTagged, which closes or deletes the wall. Any result
    // other than one single curve cannot guide the dashes.
    const bool guided = wall->getOffsetCurves(offset, copies) == Acad::eOk && copies.length() == 1;
    const AcDbObjectId wallId = AddTagged(wall, true);
    if (!guided) {
        // The offset curves belong to the caller and are in no database, so they are deleted here.
        // The wall itself stays, without dashes or group.
        for (int i = 0; i < copies.length(); ++i)
            delete static_cast<AcDbEntity*>(copies[i]);
        return;
    }
    auto* guide = static_cast<AcDbCurve*>(copies[0]);
    AcDbObjectIdArray members;
    if (!wallId.isNull()) members.append(wallId);
    for (double start = 0;; start += h) {
        AcGePoint3d from, to;
        // Asking for a point past the guide's end fails and ends the loop, so a dash that would
        // not fit whole is left out. With spacing 4, a guide 11 long gets dashes from 0, 4 and 8,
        // and one 9 long gets two.
        if (guide->getPointAtDist(start, from) != Acad::eOk || guide->getPointAtDist(start + h / 2, to) != Acad::eOk)
            break;
        auto* dash = new AcDbPolyline();
        dash->addVertexAt(0, ge::to2d(from));
        dash->addVertexAt(1, ge::to2d(to));
        dash->setConstantWidth(h / 5);
        dash->setColorIndex(static_cast<Adesk::UInt16>(kWallColour));
        dash->setLayer(kLineLayer);
        const AcDbObjectId dashId = AddTagged(dash, true);
        if (!dashId.isNull()) members.append(dashId);
    }
    // The guide was never added to the drawing, so it has to be deleted here.
    delete guide;
    AcDbObjectId group;
    DL::CreateGroup(members, nullptr, group);
}

// Finds the road widths, centre point and direction at a stake between stations. It uses the same
// section data as InitStations, so the road edge agrees with the stations' edges. On false the
// outputs may be partly set and must not be used.
bool CDrawShiPoXian::GetSectionAt(double stake, double& leftWidth, double& rightWidth, AcGePoint3d& point,
                                  double& angle) const {
    HDM::CSesData section;
    if (!HDM::GetSesDataBy_HDM_Cg_Jk(m_elev.m_designSections, m_elev.m_superelevation, m_elev.m_widening, stake,
                                     section, m_elev.m_nWidenKind) ||
        !section.GetRoadWid(leftWidth, rightWidth))
        return false;
    AcDbObjectId piece;
    // The direction is read from the axis piece on which Zh_GetPt found the point, so the order of
    // the two calls matters.
    return m_road.Zh_GetPt(stake, point, piece) && m_road.GetRoadAng(piece, point, angle);
}
