/*
 * Joins the ends of two picked spirals with an arc of their common end radius, or with a line when
 * that radius is infinite. Pick fills one entry of m_end with an end's point, radius and
 * direction; Run refuses the same curve twice and unequal radii, and Link then builds the entity.
 * A null id from Link means nothing was drawn, and Run answers it with a message and two fresh
 * picks. A pick that ends without a selection ends Run.
 */
#include "rampwork/ramptools/clothoidlink.h"

#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/texts.h"
#include "roadstore/roadtol.h"

#include "hostui/hostwnd.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/line3d.h"
#include "ge/planegeom.h"
#include "win/msgbox.h"

#include <cmath>
#include <utility>

namespace rampwork::ramptools {
namespace {

constexpr const wchar_t* kLinkCaption = L"Tarvel提示";
// Two end radii this close are one.
constexpr double kSameRadius = 0.0001;
// How far the link's direction may turn from a spiral's at its end.
constexpr double kTangentTol = road::kSameDirection;
// How far the arc may pass from a picked end.
constexpr double kOnArc = 0.0001;

// The angle between two directions, 0 to π.
double Between(double a, double b) {
    return ge::directionAt(a).angleTo(ge::directionAt(b));
}

// Parallel directions, either way round, within the tolerance.
bool Along(double a, double b) {
    const double angle = Between(a, b);
    return angle <= kTangentTol || ge::kPi - angle <= kTangentTol;
}

// The closest point is sought on the arc itself and not on the full circle, so a point on the
// circle but past the arc's ends fails.
bool OnArc(const AcDbArc& arc, const AcGePoint3d& point) {
    AcGePoint3d closest;
    return arc.getClosestPointTo(point, closest) == Acad::eOk && closest.distanceTo(point) <= kOnArc;
}

} // namespace

bool CLinkTwoClothoidByArc::Pick(int which) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LWPOLYLINE", RTNONE));
    for (;;) {
        CString keywords;
        AcDbObjectId id;
        AcGePoint3d pick;
        const int rc = DL::mentsel(which == 0 ? L"\n请选择第一段缓和曲线" : L"\n请选择第二段缓和曲线", keywords,
                                   filter.get(), id, pick);
        if (rc != 2) return false;
        HhQx::CQxData curve;
        if (!curve.GetQxData(id, true) || curve.m_qxdyArr.GetSize() == 0) {
            acutPrintf(L"\n提示：无法提取曲线信息，请重新选择。");
            continue;
        }
        INT_PTR element = 0;
        for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
            if (curve.m_qxdyArr[i].entId == id) element = i;
        const HhQx::CQxdy& picked = curve.m_qxdyArr[element];
        PickedEnd& end = m_end[which];
        end.spiral = id;
        // The end nearer to the pick is the one to join; at equal distance the curve's end wins
        // over its start.
        if (pick.distanceTo(curve.m_ept) <= pick.distanceTo(curve.m_spt)) {
            end.point = curve.m_ept;
            end.radius = picked.R2;
            HhQx::CQxData copy(curve);
            // Turned by half a turn, the end direction points back into the curve, just as dAng0
            // does at the start.
            end.direction = copy.CalcEndAngle() + ge::kPi;
        } else {
            end.point = curve.m_spt;
            end.radius = picked.R1;
            end.direction = curve.dAng0;
        }
        return true;
    }
}

AcDbObjectId CLinkTwoClothoidByArc::Link(const PickedEnd& first, const PickedEnd& second) {
    const AcGePoint3d& P1 = first.point;
    const AcGePoint3d& P2 = second.point;
    AcDbObjectId id;
    if (HhQx::IsInfinite(first.radius)) {
        // Two straight ends: joined only along both directions.
        const AcGeVector3d chord = P2 - P1;
        if (chord.isZeroLength()) return id;
        const double along = ge::angleOf(chord.x, chord.y);
        if (!Along(along, first.direction) || !Along(along, second.direction)) return id;
        auto* line = new AcDbLine(P1, P2);
        if (KV::Append(line, id) != Acad::eOk) {
            // An entity that was not appended still belongs to this function; once appended it is
            // closed instead.
            delete line;
            ::MessageBox(adsw_acadMainWnd(), L"内存不足，不能生成直线！", kLinkCaption, MB_ICONERROR);
            return AcDbObjectId();
        }
        line->close();
        return id;
    }
    const double R = first.radius;
    AcGePoint3d I;
    const AcGeLine3d line1(AcGePoint3d(P1.x, P1.y, 0), ge::directionAt(first.direction));
    const AcGeLine3d line2(AcGePoint3d(P2.x, P2.y, 0), ge::directionAt(second.direction));
    if (!line1.intersectWith(line2, I, ge::kCurveTol)) return id;
    const AcGePoint3d M = P1 + (P2 - P1) / 2;
    const double h = P1.distanceTo(P2) / 2;
    if (R < h) return id; // no arc of this radius reaches both ends
    const AcGeVector3d away = M - AcGePoint3d(I.x, I.y, M.z);
    if (away.isZeroLength()) return id;
    const AcGePoint3d C = M + away.normal() * std::sqrt(R * R - h * h);
    // The arc continues both spirals: its tangent at each end along that
    // end's direction.
    for (const PickedEnd* end : {&first, &second}) {
        const AcGeVector3d radial = end->point - C;
        const double tangent = ge::angleOf(-radial.y, radial.x);
        if (!Along(tangent, end->direction)) return id;
    }
    double a1 = ge::angleOf(P1.x - C.x, P1.y - C.y), a2 = ge::angleOf(P2.x - C.x, P2.y - C.y);
    AcDbCurve* spiral = nullptr;
    if (acdbOpenObject(spiral, first.spiral, AcDb::kForRead) != Acad::eOk) return id;
    AcGePoint3d closest;
    const bool closestIsP1 = spiral->getClosestPointTo(I, closest) == Acad::eOk && closest.distanceTo(P1) <= kOnArc;
    spiral->close();
    const bool towardsChord =
        KV::IsDirectAngles(ge::angleOf(I.x - P1.x, I.y - P1.y), ge::angleOf(P2.x - P1.x, P2.y - P1.y));
    // An AcDbArc runs counterclockwise from its start angle to its end angle, so swapping the two
    // picks the other part of the same circle.
    if (closestIsP1 != towardsChord) std::swap(a1, a2);
    auto* arc = new AcDbArc(C, R, a1, a2);
    // The arc is flat at the mean height of the ends, so ends at heights 0 and 1 are each 0.5 off
    // it and are refused before anything is appended.
    if (!OnArc(*arc, P1) || !OnArc(*arc, P2) || KV::Append(arc, id) != Acad::eOk) {
        delete arc;
        return AcDbObjectId();
    }
    arc->close();
    return id;
}

bool CLinkTwoClothoidByArc::Run() {
    for (;;) {
        if (!Pick(0)) return false;
        if (!Pick(1)) return false;
        // The first pick stands; only the second is asked again.
        while (m_end[1].spiral == m_end[0].spiral) {
            acutPrintf(L"\n提示：两次选择的是同一根曲线，请重新选择");
            if (!Pick(1)) return false;
        }
        if (!KV::IsDoubleEQ(m_end[0].radius, m_end[1].radius, kSameRadius)) {
            ::MessageBox(adsw_acadMainWnd(),
                         L"两缓和曲线上，距离选择点最近的端点处的半径不相等，不能连接，请重新选择。", kLinkCaption,
                         MB_ICONINFORMATION);
            continue;
        }
        if (!Link(m_end[0], m_end[1]).isNull()) return true;
        ::MessageBox(adsw_acadMainWnd(), L"不能连接所选的缓和段，请重新选择。", kLinkCaption, MB_ICONINFORMATION);
    }
}

int LinkTwoClothoidsFn() {
    (void)acedGetArgs();
    CLinkTwoClothoidByArc tool;
    tool.Run();
    return RTNORM;
}

} // namespace rampwork::ramptools
