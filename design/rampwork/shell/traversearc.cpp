// ic_traversemethodarc: the arc in the corner of two traverse lines. The
// pick on the first line is the tangent point; T is its distance to the
// corner J, β = π − the angle between the two directions of travel,
// R = T·tan(β/2) and L = R·(π − β). The curve is drawn on "AXIS" and
// handed to the traverse-method arc dialog.
#include "designers.h"
#include "handlers.h"
#include "shell.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"
#include "hostui/hostwnd.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbsubent.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/line3d.h"
#include "ge/planegeom.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>

namespace rampwork::shell {
namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kParallel = L"\n提示：所选的两根直线平行或重合，不能设置圆弧，请重新选择。";
// A corner angle this close to a straight line gives a radius past any
// drawing (R = T·tan(β/2) overflows): refused as parallel lines.
constexpr double kStraightCornerTol = 1e-6;
// The stubs of the curve's traverse at its ends.
constexpr double kTraverseStub = 0.01;

// The entity highlighted for the scope (and not after it).
class PickHighlight {
public:
    void Set(AcDbObjectId id) {
        Clear();
        m_id = id;
        KV::Highlight(m_id, AcDbFullSubentPath(), 0);
    }
    void Clear() {
        if (!m_id.isNull()) KV::Unhighlight(m_id, AcDbFullSubentPath(), 0);
        m_id = AcDbObjectId();
    }
    ~PickHighlight() { Clear(); }

private:
    AcDbObjectId m_id;
};

// The user picks a line (an arc or circle of the first filter is asked
// again): RTNORM with its id and pick point, else RTERROR.
int PickTraverseLine(const wchar_t* prompt, const wchar_t* types, AcDbObjectId& id, AcGePoint3d& pick,
                     PickHighlight& highlight) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, types, RTNONE));
    for (;;) {
        CString keywords;
        const int rc = DL::mentsel(prompt, keywords, filter.get(), id, pick);
        if (rc == 3 || rc == 4) return RTERROR;
        if (rc != 2) continue;
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
        const bool line = curve->isKindOf(AcDbLine::desc());
        curve->close();
        if (!line) continue; // an arc or a circle: asked again without a word
        highlight.Set(id);
        return RTNORM;
    }
}

struct TraverseLine {
    AcGePoint3d start, end;
};

bool ReadLine(AcDbObjectId id, TraverseLine& line) {
    AcDbLine* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    line.start = entity->startPoint();
    line.end = entity->endPoint();
    entity->close();
    return true;
}

AcGePoint3d ClosestOnLine(const TraverseLine& line, const AcGePoint3d& point) {
    return AcGeLine3d(line.start, line.end).closestPointTo(point, ge::kCurveTol);
}

bool Meet(const TraverseLine& a, const TraverseLine& b, AcGePoint3d& at) {
    return AcGeLine3d(a.start, a.end).intersectWith(AcGeLine3d(b.start, b.end), at, ge::kCurveTol);
}

// Both end points of the line at elevation 0 (and the caller's copy).
bool Flatten(AcDbObjectId id, TraverseLine& line) {
    AcDbLine* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    line.start.z = 0;
    line.end.z = 0;
    entity->setStartPoint(line.start);
    entity->setEndPoint(line.end);
    entity->close();
    return true;
}

double Cut5(double value) {
    return CutDecimals(value, 5);
}

AcGeVector3d Turned(AcGeVector3d v, double angle) {
    return v.rotateBy(angle, AcGeVector3d::kZAxis);
}

// The arc's curve data from S along a: one arc element, the traverse S,
// S + stub, E − stub, E.
HhQx::CQxData ArcCurve(const AcGePoint3d& S, double a, int turn, double R, double L) {
    HhQx::CQxData curve;
    curve.nQxType = 1;
    curve.nJdType = 1;
    curve.k = turn;
    curve.m_spt = S;
    curve.dAng0 = a;
    HhQx::CQxdy arc;
    arc.SetValue(-1, 1, R, R, L, HhQx::Length);
    curve.m_qxdyArr.Add(arc);
    const AcGeVector3d startDir = ge::directionAt(a);
    const AcGePoint3d C = S + Turned(startDir, -turn * ge::kPi / 2) * R;
    const AcGePoint3d E = C + Turned((S - C).normal(), -turn * L / R) * R;
    const AcGeVector3d endDir = Turned((E - C).normal(), -turn * ge::kPi / 2);
    curve.m_traversePts.append(S);
    curve.m_traversePts.append(S + startDir * kTraverseStub);
    curve.m_traversePts.append(E - endDir * kTraverseStub);
    curve.m_traversePts.append(E);
    curve.m_ept = E;
    return curve;
}

int DesignTraverseArc() {
    PickHighlight first, second;
    AcDbObjectId line1, line2;
    AcGePoint3d P1, P2;
    if (PickTraverseLine(L"\n请选择第一根导线 <回车退出>:", L"LINE,ARC,CIRCLE", line1, P1, first) != RTNORM)
        return RTERROR;
    if (PickTraverseLine(L"\n请选择第二根导线 <回车退出>:", L"LINE", line2, P2, second) != RTNORM)
        return RTERROR;
    if (!HhqxGlobe::IsSamePlane(line1, line2)) {
        MessageBox(adsw_acadMainWnd(), L"所选的两根导线不在同一个平面上，无法进行设计。", kCaption, MB_ICONSTOP);
        return RTERROR;
    }
    TraverseLine a, b;
    if (!ReadLine(line1, a) || !ReadLine(line2, b)) return RTERROR;
    P1 = ClosestOnLine(a, P1);
    P2 = ClosestOnLine(b, P2);
    AcGePoint3d J;
    if (!Meet(a, b, J)) {
        if (KV::IsDoubleEQ(P1.z, 0) && KV::IsDoubleEQ(P2.z, 0)) {
            acutPrintf(kParallel);
            return RTERROR;
        }
        // Lines that may meet in plan: moved into the XY plane (the undo
        // mark set before takes them back with the rest).
        if (!Flatten(line1, a) || !Flatten(line2, b)) return RTERROR;
        P1 = ClosestOnLine(a, P1);
        P2 = ClosestOnLine(b, P2);
        if (!Meet(a, b, J)) {
            acutPrintf(kParallel);
            return RTERROR;
        }
        acutPrintf(L"\n提示：所选的两根直线不在同一平面上，程序已自动将两根直线修正到XY平面上。");
    }
    first.Clear();
    second.Clear();

    const AcGeVector3d toCorner = J - P1;
    const double T = toCorner.length();
    const AcGeVector3d out = P2 - J;
    if (T <= ge::kZeroLength || out.length() <= ge::kZeroLength) return RTERROR;
    const AcGeVector3d u = toCorner.normal(), v = out.normal();
    const double beta = ge::kPi - u.angleTo(v);
    if (std::fabs(beta - ge::kPi) <= kStraightCornerTol) {
        acutPrintf(kParallel);
        return RTERROR;
    }
    const double R = T * std::tan(beta / 2);
    const double L = R * (ge::kPi - beta);
    const double startDirection = ge::angleOf(u.x, u.y);
    const int turn = DL::IfTurnLeft(startDirection, ge::angleOf(v.x, v.y)) ? -1 : 1;
    const AcGePoint3d S = J - u * T;
    HhQx::CQxData curve = ArcCurve(S, startDirection, turn, R, L);
    double T1 = 0, T2 = 0;
    if (!curve.CalcCurveT(T1, T2)) return RTERROR;

    MakeAxisLayer();
    curve.Draw(kAxisLayer, true);
    curve.DrawArrow(true);
    KV::FlushAcadGraphicsQueue();
    ModuleResourceScope resources;
    TraverseArcHandOver handOver;
    handOver.L = Cut5(L);
    handOver.R = Cut5(R);
    handOver.T = Cut5(T);
    handOver.line1 = line1;
    handOver.line2 = line2;
    handOver.startDirection = startDirection;
    handOver.beta = beta;
    handOver.intersection = J;
    handOver.curve = curve;
    RunTraverseArcDialog(handOver);
    return RTNORM;
}

} // namespace

int TraverseArcFn() {
    // The mark first, so that one UNDO takes back lines moved into the XY
    // plane together with the arc.
    KV::UndoM();
    return DesignTraverseArc();
}

} // namespace rampwork::shell
