// The S/C curve picks on the command line and the first design of a corner.
#include "routeplan/traverse/traverscpicker.h"

#include "routeplan/curves/curveunitdesign.h"

#include "roadcore/curves/centreline.h"
#include "roadcore/frame/texts.h"

#include "roadstore/dltools.h"

#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "ge/line3d.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <cmath>
#include <utility>

using HhQx::CQxData;

namespace {

// Points and joint directions compare within this.
constexpr double kJoinTol = 0.001;
using ge::kPi;
// The start of the equal-length search, as a share of h·(π − α).
constexpr double kStartShare = 0.1;

const wchar_t kCaption[] = L"Tarvel提示";
const wchar_t kNotSC[] = L"\n提示：所选曲线不是导线法S/C型曲线，请重新选择。";
const wchar_t kNoCurveData[] = L"\n提示：无法提取曲线信息，请重新选择。";

// The results of DL::mentsel are compared with these numbers. In the pick loops a miss or a cancel
// ends the pick; nothing and a keyword ask again.
enum PickResult { kPickNothing = 0, kPickKeyword = 1, kPicked = 2, kPickMissed = 3, kPickCancelled = 4 };

void Light(AcDbObjectId id, bool on) {
    if (id.isNull()) return;
    if (on)
        KV::Highlight(id, AcDbFullSubentPath(), 0);
    else
        KV::Unhighlight(id, AcDbFullSubentPath(), 0);
}

bool Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
    start = line->startPoint();
    end = line->endPoint();
    line->close();
    return true;
}

// The point of the line nearest to `pick`, within the line.
bool Closest(AcDbObjectId id, AcGePoint3d& pick) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3d on;
    const bool ok = line->getClosestPointTo(pick, on, false) == Acad::eOk;
    line->close();
    if (ok) pick = on;
    return ok;
}

// Where the two lines, both extended, cross in space.
bool Cross(AcDbObjectId a, AcDbObjectId b, AcGePoint3d& point) {
    AcGePoint3d s1, e1, s2, e2;
    if (!Ends(a, s1, e1) || !Ends(b, s2, e2)) return false;
    if (s1.isEqualTo(e1) || s2.isEqualTo(e2)) return false;
    // The test is made in space: besides parallel lines, lines that pass each other at different
    // heights fail too, which is why FindCorner tries again in the XY plane.
    return AcGeLine3d(s1, e1).intersectWith(AcGeLine3d(s2, e2), point);
}

void Flatten(AcDbObjectId id) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) return;
    AcGePoint3d s = line->startPoint(), e = line->endPoint();
    s.z = e.z = 0;
    line->setStartPoint(s);
    line->setEndPoint(e);
    line->close();
}

double AngleOf(const AcGePoint3d& from, const AcGePoint3d& to) {
    const double a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    return acutAngle(a, b);
}

double ExitDirection(const CQxData& c) {
    return c.dAng0 - c.k * c.dTurnAng1;
}

// k = |Δ|/π lies within the tolerance of a whole number.
bool WholeTurns(double delta) {
    // Half turns pass as well as full ones: opposite directions give k = 1 and are accepted, a
    // right angle gives 0.5 and is not. The tolerance of 0.001 on k is about 0.18°.
    const double k = std::fabs(delta) / kPi;
    return std::fabs(k - std::round(k)) < kJoinTol;
}

bool Same(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b) < kJoinTol;
}

} // namespace

// True when the two units join end to start with their directions in line. On success `a` is the
// one travelled first, so the caller's two curves may have been swapped. Units that share both
// their start and their end are turned down.
bool IsSCUnitPair(CQxData& a, CQxData& b) {
    if (Same(a.m_spt, b.m_spt) && Same(a.m_ept, b.m_ept)) return false;
    if (Same(a.m_ept, b.m_spt) && WholeTurns(ExitDirection(a) - b.dAng0)) return true;
    if (Same(a.m_spt, b.m_ept) && WholeTurns(a.dAng0 - ExitDirection(b))) {
        std::swap(a, b);
        return true;
    }
    return false;
}

// m_unit1 must be filled before the call. Asks until a fitting unit is picked or the user leaves;
// on success m_unit1 and m_unit2 stand in travel order.
bool CTraverSCPicker::SelectSecondUnit() {
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"ARC,*POLYLINE", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n请选择第二段曲线单元 <回车退出>:", keywords, filter.get(), picked, at);
        if (rc == kPickMissed || rc == kPickCancelled) return false;
        if (rc != kPicked) continue;
        if (!m_unit2.GetQxData(picked, false)) {
            acutPrintf(kNoCurveData);
            continue;
        }
        if (m_unit2.nQxType != 1 || !IsSCUnitPair(m_unit1, m_unit2)) {
            acutPrintf(kNotSC);
            m_unit2 = CQxData();
            continue;
        }
        m_existing = true;
        return true;
    }
}

// Looks for the crossing with the common tangent in space. If there is none and both picks lie at
// height zero, the lines count as parallel; otherwise both are flattened in the drawing itself and
// tried again. m_middle must still hold the pick on the tangent here.
bool CTraverSCPicker::FindCorner(AcDbObjectId line, AcGePoint3d& pick, AcGePoint3d& corner, bool first) {
    const wchar_t* parallel = first
                                  ? L"\n提示：所选的第一根导线与公切线平行或重合，不能进行设计，请重新选择。"
                                  : L"\n提示：所选的第二根导线与公切线平行或重合，不能进行设计，请重新选择。";
    if (Cross(line, m_tangentLine, corner)) return true;
    if (KV::IsDoubleEQ(pick.z, 0) && KV::IsDoubleEQ(m_middle.z, 0)) {
        acutPrintf(parallel);
        return false;
    }
    Flatten(line);
    Flatten(m_tangentLine);
    pick.z = 0;
    m_middle.z = 0;
    Closest(line, pick);
    Closest(m_tangentLine, m_middle);
    if (!Cross(line, m_tangentLine, corner)) {
        acutPrintf(parallel);
        return false;
    }
    acutPrintf(first
                   ? L"\n提示：所选的第一根导线与公切线不在同一平面上，程序已自动将两根直线修正到XY平面上。"
                   : L"\n提示：所选的第二根导线与公切线不在同一平面上，程序已自动将两根直线修正到XY平面上。");
    return true;
}

// There are two ways through: a picked curve leads to a second curve and the outer lines joined to
// the pair; a picked line leads to a second line, the common tangent and both corners. The first
// way does not set m_jd1, m_jd2 or m_middle.
bool CTraverSCPicker::Select() {
    AcDbObjectId picked;
    {
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 0));
        for (;;) {
            CString keywords;
            const int rc = DL::mentsel(L"\n请选择第一根导线或已经设计好的导线法S/C型曲线单元 <回车退出>:",
                                       keywords, filter.get(), picked, m_pick1);
            if (rc == kPickMissed || rc == kPickCancelled) return false;
            if (rc != kPicked) continue;
            AcDbCurve* curve = nullptr;
            if (acdbOpenObject(curve, picked, AcDb::kForRead) != Acad::eOk) return false;
            const bool isLine = AcDbLine::cast(curve) != nullptr;
            curve->close();
            Light(picked, true);
            if (isLine) break;

            if (!m_unit1.GetQxData(picked, false)) {
                acutPrintf(kNoCurveData);
                Light(picked, false);
                continue;
            }
            if (m_unit1.nQxType != 1) {
                acutPrintf(kNotSC);
                Light(picked, false);
                m_unit1 = CQxData();
                continue;
            }
            const bool second = SelectSecondUnit();
            // `picked` still names the first pick, even if the units were swapped meanwhile, and
            // its highlight goes whether or not a second unit was found.
            Light(picked, false);
            if (!second) return false;
            AcDbObjectId entry, exit;
            HhqxGlobe::SearchLineConnectQX(m_unit1, entry, exit);
            m_firstLine = entry;
            // Cleared so that a search that finds nothing does not leave the first unit's exit
            // line as the second line.
            entry = exit = AcDbObjectId();
            HhqxGlobe::SearchLineConnectQX(m_unit2, entry, exit);
            m_secondLine = exit;
            return true;
        }
    }
    m_firstLine = picked;

    // Whatever ends the pick from here on takes the highlights back.
    auto fail = [this]() {
        // Can run before all three lines are picked, because Light skips null ids. It gives false
        // so that a failing step can return it directly.
        Light(m_firstLine, false);
        Light(m_secondLine, false);
        Light(m_tangentLine, false);
        return false;
    };
    modulekit::RbChain lines(acutBuildList(RTDXF0, L"LINE", 0));
    for (;;) {
        CString keywords;
        const int rc = DL::mentsel(L"\n请选择第二根导线 <回车退出>:", keywords, lines.get(), picked, m_pick2);
        if (rc == kPickMissed || rc == kPickCancelled) return fail();
        if (rc == kPicked) break;
    }
    m_secondLine = picked;
    Light(m_secondLine, true);
    for (;;) {
        CString keywords;
        const int rc = DL::mentsel(L"\n请选择公切线 <回车退出>:", keywords, lines.get(), picked, m_middle);
        if (rc == kPickMissed || rc == kPickCancelled) return fail();
        if (rc == kPicked) break;
    }
    m_tangentLine = picked;
    Light(m_tangentLine, true);

    const struct {
        AcDbObjectId a, b;
        const wchar_t* text;
    } planes[] = {
        {m_firstLine, m_secondLine, L"所选的两根导线不在同一个平面上，无法进行设计。"},
        {m_firstLine, m_tangentLine, L"所选的第一根导线与公切线不在同一个平面上，无法进行设计。"},
        {m_secondLine, m_tangentLine, L"所选的第二根导线与公切线不在同一个平面上，无法进行设计。"},
    };
    // Each pair must share a plane; the first one that does not names itself in the message and
    // ends the pick.
    for (const auto& p : planes) {
        if (HhqxGlobe::IsSamePlane(p.a, p.b)) continue;
        MessageBox(adsw_acadMainWnd(), p.text, kCaption, MB_OK | MB_ICONERROR);
        return fail();
    }
    // The pick on the common tangent is kept in m_middle until M is known.
    if (!Closest(m_firstLine, m_pick1) || !Closest(m_secondLine, m_pick2) ||
        !Closest(m_tangentLine, m_middle))
        return fail();
    if (!FindCorner(m_firstLine, m_pick1, m_jd1, true)) return fail();
    if (!FindCorner(m_secondLine, m_pick2, m_jd2, false)) return fail();
    // Comes after both FindCorner calls, which still need the tangent pick in m_middle. Corners
    // (0, 0) and (100, 40) give (50, 20).
    m_middle = m_jd1 + (m_jd2 - m_jd1) / 2;
    fail();
    return true;
}

// Builds the first design of one corner, travelled from pointA over ip to pointB. m_jd1 and m_jd2
// must be known, as their distance sets the length handed to the search. On false the curve may be
// partly filled and is not to be used.
bool CTraverSCPicker::CalcInitCurve(AcDbObjectId lineA, AcDbObjectId lineB, const AcGePoint3d& pointA,
                                    const AcGePoint3d& pointB, const AcGePoint3d& ip, CQxData& curve) {
    AcGePoint3d sA, eA, sB, eB;
    if (!Ends(lineA, sA, eA) || !Ends(lineB, sB, eB)) return false;
    const double thetaA = AngleOf(pointA, ip), thetaB = AngleOf(ip, pointB);
    const AcGeVector3d vA = ip - pointA, vB = pointB - ip;

    curve = CQxData();
    // The traverse points run in travel direction, so a line drawn against it gives its end point
    // first.
    if (DL::IsSameDirect(thetaA, AngleOf(sA, eA))) {
        curve.m_traversePts.append(sA);
        curve.m_traversePts.append(eA);
    } else {
        curve.m_traversePts.append(eA);
        curve.m_traversePts.append(sA);
    }
    if (DL::IsSameDirect(thetaB, AngleOf(sB, eB))) {
        curve.m_traversePts.append(sB);
        curve.m_traversePts.append(eB);
    } else {
        curve.m_traversePts.append(eB);
        curve.m_traversePts.append(sB);
    }
    curve.nQxType = 1;
    // The side goes into k because angleTo gives the turn without a sign, between 0 and π. From
    // thetaA = 0 to thetaB = π/2 is a left turn: k = -1, dTurnAng1 = π/2, and ExitDirection
    // returns 0 + π/2, which is thetaB again.
    curve.k = DL::IfTurnLeft(thetaA, thetaB) ? -1 : 1;
    curve.m_jd = ip;
    curve.nJdType = 1;
    curve.dAng0 = thetaA;
    curve.dTurnAng1 = vA.angleTo(vB);

    // Each curve gets half the distance between the corners, so that tangents of this length meet
    // halfway, in m_middle. With corners 100 apart and a turn of π/2, h is 50 and the search
    // starts at 50 · π/2 · 0.1, about 7.85.
    const double h = m_jd1.distanceTo(m_jd2) / 2;
    double x = h * (kPi - curve.dTurnAng1) * kStartShare;
    const double T = SolveEqualSegmentLength(curve, x, h);
    // A search that did not reach the tangent gives no first design.
    if (T < 0) {
        curve.m_qxdyArr.RemoveAll();
        return false;
    }
    curve.m_spt = ip - vA.normal() * T;
    double T1 = 0, T2 = 0;
    if (!curve.CalcCurveT(T1, T2)) {
        acutPrintf(L"\n计算切线长失败!");
        return false;
    }
    // Stands last, once the start point, direction, turn and elements are in place.
    curve.CalcEndPt();
    return true;
}
