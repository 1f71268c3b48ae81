// The curve queries for LISP: a curve's parameters, its intersection points
// and the feature stakes of a road.
#include "routeplan/queries/querylisp.h"

#include "routeplan/curves/curveends.h"
#include "routeplan/curves/solvers.h"
#include "routeplan/tables/curvecalc.h"

#include "queryutil.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"
#include "drafting/arxtrace.h"
#include "drafting/settings.h"
#include "editorkit/selset.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"
#include "mfc/collections.h"
#include "roadstore/roadtol.h"

#include <cmath>

namespace {

using modulekit::RbList;
using namespace routeplanquery;

// Values of a unit's `nType`. They are separate from `nQxType`, which numbers the forms of a whole
// curve.
constexpr int kArc = 1;
constexpr int kSpiral = 2;
// A middle tangent this long (within road::kSameLength) stands in for a
// second intersection point the curve does not have.
constexpr double kPlaceholderTangent = 0.2;
// Terms of the clothoid series for a spiral's end point.
constexpr double kSpiralTerms = 20;

// Units count from 1 along the curve, and the last one is marked by a negative index.
bool IsLast(const HhQx::CQxdy& unit) {
    return unit.nIndex < 0;
}

// The turning between two directions, at most π.
double Deflection(double a, double b) {
    // For directions within one full turn: 0.1 and 6.2 differ by 6.1, more than π, so the turning
    // is 2π - 6.1, about 0.183.
    const double d = std::fabs(a - b);
    return d > ge::kPi ? 2 * ge::kPi - d : d;
}

bool TurnsLeft(double from, double to) {
    // Both directions are brought into one full turn before they are compared.
    return DL::IfTurnLeft(KV::MakeAngleIn2PI(from), KV::MakeAngleIn2PI(to));
}

double SpiralA(const HhQx::CQxdy& unit) {
    return HhQx::GetSpiralPara(unit.L, unit.R1, unit.R2, HhQx::Length);
}

bool IsPlaceholder(const HhQx::CQxData& curve) {
    const AcGePoint3dArray& t = curve.m_traversePts;
    // Points 4 and 5 are the middle tangent. The length test runs first, so a shorter traverse
    // simply counts as having no placeholder.
    return t.length() >= 6 && std::fabs(t[4].distanceTo(t[5]) - kPlaceholderTangent) <= road::kSameLength;
}

// The intersection point(s) of a curve from its tangent lines; false when
// they do not meet (or the traverse lacks the points).
bool CurveIps(const HhQx::CQxData& curve, bool two, AcGePoint3d& ip1, AcGePoint3d& ip2) {
    // Layout of the traverse: points 0 and 1 lie on the first tangent, 2 and 3 on the last, 4 and
    // 5 on the middle one. A single intersection point joins first and last; two points are where
    // each of these meets the middle tangent.
    const AcGePoint3dArray& t = curve.m_traversePts;
    if (!two) return t.length() >= 4 && HhQx::GetJd(t[0], t[1], t[2], t[3], ip1);
    return t.length() >= 6 && HhQx::GetJd(t[0], t[1], t[4], t[5], ip1) &&
           HhQx::GetJd(t[2], t[3], t[4], t[5], ip2);
}

void AddPair(RbList& list, double a, double b) {
    list.Add(ListBegin());
    list.Add(Real(a));
    list.Add(Real(b));
    list.Add(ListEnd());
}

void AddTriple(RbList& list, double a, double b, double c) {
    list.Add(ListBegin());
    list.Add(Real(a));
    list.Add(Real(b));
    list.Add(Real(c));
    list.Add(ListEnd());
}

// (A L), or nil when L is 0.
void AddSpiral(RbList& list, double A, double L) {
    // An exact test is right here, because a length keeps its initial 0 when the curve has no such
    // spiral.
    if (L == 0) {
        list.Add(Nil());
        return;
    }
    AddPair(list, A, L);
}

// ((a b) (c d e))
void AddTangentsAndArc(RbList& list, double t1, double t2, double r, double l, double e) {
    list.Add(ListBegin());
    AddPair(list, t1, t2);
    AddTriple(list, r, l, e);
    list.Add(ListEnd());
}

// Returns the error code so that a caller can print and leave in one statement.
int Usage(const wchar_t* message) {
    acutPrintf(L"%s", message);
    return RTERROR;
}

} // namespace

// Builds the list in order: intersection points, deflections, two stations of the curve, the ends
// of the given element, the type, then spiral, tangents with arc, spiral, tangents with arc,
// spiral. Types 1 and 2 put nil in the last two places. LISP callers pick items by position, so an
// absent part must still fill its place.
int GetQxcsFn() {
    static const wchar_t* const kNone = L"\n 无参数，函数调用的正确格式为：getqxcs(ent)";
    static const wchar_t* const kWrong = L"\n 参数错误，函数调用的正确格式为：getqxcs(ent)";
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(kNone);
    const resbuf* args = in.Entity(modulekit::ArgMessage{kWrong});
    if (!in) return RTERROR;
    if (in.More()) return Usage(kWrong); // the entity alone

    AcDbObjectId id;
    HhQx::CQxData curve;
    // The order matters: the id has to be valid before the record is read, and the type is
    // meaningful only after that.
    if (acdbGetObjectId(id, args->resval.rlname) != Acad::eOk || !curve.GetQxData(id, true) ||
        curve.nQxType < 1 || curve.nQxType > 5) {
        acedRetNil();
        return RTNORM;
    }
    const AcGePoint3dArray& t = curve.m_traversePts;
    const int type = curve.nQxType;

    // Items 1 and 2: the intersection point(s) and deflection(s).
    RbList list;
    double alpha = 0, d1 = 0, d2 = 0;
    bool twoIps = false;
    if (curve.nJdType == 1) {
        AcGePoint3d ip, unused;
        if (!CurveIps(curve, false, ip, unused)) {
            acedRetNil();
            return Usage(L"\n曲线参数错误1!");
        }
        const double th1 = ge::planAngle(t[0], t[1]), th2 = ge::planAngle(t[2], t[3]);
        double a = Deflection(th1, th2);
        // Left turns are positive and right turns negative; the formulas further down use the size
        // alone.
        if (!TurnsLeft(th1, th2)) a = -a;
        list.Add(ListBegin());
        list.Add(Point(ip));
        list.Add(ListEnd());
        list.Add(ListBegin());
        list.Add(Real(a));
        list.Add(ListEnd());
        alpha = std::fabs(a);
    } else if (curve.nJdType == 2) {
        AcGePoint3d ip1, ip2, ip;
        const bool placeholder = IsPlaceholder(curve);
        // A placeholder tangent also needs the point where the outer tangents meet, as that is the
        // one reported.
        if (!CurveIps(curve, true, ip1, ip2) || (placeholder && !CurveIps(curve, false, ip, ip2))) {
            acedRetNil();
            return Usage(L"\n曲线参数错误2!");
        }
        const double th1 = ge::planAngle(t[0], t[1]), th2 = ge::planAngle(t[2], t[3]),
                     thm = ge::planAngle(t[4], t[5]);
        double a1 = Deflection(th1, thm), a2 = Deflection(thm, th2);
        // The turn at the first point decides the sign of both deflections.
        if (!TurnsLeft(th1, thm)) a1 = -a1, a2 = -a2;
        list.Add(ListBegin());
        if (placeholder) {
            list.Add(Point(ip));
        } else {
            list.Add(Point(ip1));
            list.Add(Point(ip2));
        }
        list.Add(ListEnd());
        list.Add(ListBegin());
        if (placeholder) {
            // With a placeholder the curve is shown as having one point, so it gets one
            // deflection, the sum of both.
            list.Add(Real(a1 + a2));
        } else {
            list.Add(Real(a1));
            list.Add(Real(a2));
        }
        list.Add(ListEnd());
        // Deflections of -0.3 and -0.5 give a total of 0.8 with shares of 0.3 and 0.5.
        alpha = std::fabs(a1 + a2);
        d1 = std::fabs(a1);
        d2 = std::fabs(a2);
        // Set for a placeholder as well, since `d1` and `d2` are known from the tangents in both
        // cases.
        twoIps = true;
    } else {
        // Neither one nor two intersection points: no parameters to give.
        acedRetNil();
        return RTNORM;
    }

    // Item 3: where the curve starts and where its last unit starts.
    const CArray<HhQx::CQxdy, const HhQx::CQxdy&>& units = curve.m_qxdyArr;
    const INT_PTR count = units.GetSize();
    AcGePoint3d A, B;
    // A lone arc has no separate last unit, so its end point takes the second place.
    if (type == 1 && count == 1) {
        A = units[0].spt;
        B = units[0].ept;
    } else {
        for (INT_PTR i = 0; i < count; ++i) {
            if (units[i].nIndex == 1) A = units[i].spt;
            // In type 2 the unit that is not the first is taken as the last, without looking for
            // the negative index.
            if (type == 2 ? units[i].nIndex != 1 : IsLast(units[i])) B = units[i].spt;
        }
    }
    list.Add(ListBegin());
    list.Add(Point(A));
    list.Add(Point(B));
    list.Add(ListEnd());

    // Item 4: the ends of the given element along the chain.
    AcGePoint3d P, Q;
    // The entity is matched by id. If no unit has it, both points stay at the origin.
    for (INT_PTR i = 0; i < count; ++i) {
        if (units[i].entId != id) continue;
        GetCurveUnitEnds(units[i].nIndex, curve, P, Q);
        break;
    }
    list.Add(ListBegin());
    list.Add(Point(P));
    list.Add(Point(Q));
    list.Add(ListEnd());

    // Item 5.
    list.Add(Int(type));

    // Items 6 to 10.
    double A1 = 0, Ls1 = 0, A2 = 0, Ls2 = 0, Am = 0, Lm = 0;
    if (type == 1) {
        // Spirals are told apart by their place in the chain. One that is absent leaves its values
        // at 0, which turns its item into nil and enters the tangent formula as length 0.
        double R = 0, Ly = 0;
        for (INT_PTR i = 0; i < count; ++i) {
            const HhQx::CQxdy& u = units[i];
            if (u.nType == kArc) {
                R = u.R1;
                Ly = u.L;
            } else if (u.nType == kSpiral && u.nIndex == 1) {
                A1 = SpiralA(u), Ls1 = u.L;
            } else if (u.nType == kSpiral && IsLast(u)) {
                A2 = SpiralA(u), Ls2 = u.L;
            }
        }
        AddSpiral(list, A1, Ls1);
        // The same formula gives both tangents, the last argument asking for the one on the far
        // side. The closing 0 keeps the place that the double-arc branch fills with `E1` and `E2`.
        AddTangentsAndArc(list, CalUnsymHhqxT(R, Ls1, Ls2, alpha), CalUnsymHhqxT(R, Ls1, Ls2, alpha, true), R,
                          Ly, 0);
        AddSpiral(list, A2, Ls2);
        list.Add(Nil());
        list.Add(Nil());
    } else if (type == 2) {
        double R = 0;
        for (INT_PTR i = 0; i < count; ++i) {
            const HhQx::CQxdy& u = units[i];
            if (u.nIndex == 1) {
                A1 = SpiralA(u), Ls1 = u.L;
            } else {
                A2 = SpiralA(u), Ls2 = u.L;
            }
            // Each spiral runs between a straight and the joint, so its finite end is the radius
            // there, whichever way round the unit is stored.
            if (HhQx::IsInfinite(u.R1) && !HhQx::IsInfinite(u.R2)) R = u.R2;
            if (HhQx::IsInfinite(u.R2) && !HhQx::IsInfinite(u.R1)) R = u.R1;
        }
        // The angle the first spiral turns through; as A² = R·L it equals L / 2R. With L 50 and R
        // 100, A² is 5000 and `b1` is 0.25. The second spiral takes the rest of the turning: of
        // 0.6 in total, 0.35.
        const double b1 = A1 * A1 / (2 * R * R);
        const double b2 = alpha - b1;
        const double sinAlpha = std::sin(alpha);
        // Every divisor below is checked here. A radius that was never found is still 0 and fails
        // the first test.
        if (!(R > 0) || std::sin(b1) == 0 || std::sin(b2) == 0 || sinAlpha == 0 || Ls1 <= 0 || Ls2 <= 0) {
            // Without a finite radius or a turning the tangents do not exist.
            acedRetNil();
            return RTERROR;
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // End point of each spiral in its own axes: x along the starting tangent, y the offset
        // from it.
        HhqxGlobe::CalHhqxPt(Ls1, Ls1, R, kSpiralTerms, x1, y1);
        HhqxGlobe::CalHhqxPt(Ls2, Ls2, R, kSpiralTerms, x2, y2);
        // Chord of each spiral, followed by the angle between that chord and the starting tangent.
        const double c1 = std::hypot(x1, y1), c2 = std::hypot(x2, y2);
        const double e1 = std::atan(y1 / x1), e2 = std::atan(y2 / x2);
        // Sine rule in the triangle of chord, starting tangent and tangent at the joint. `k1` and
        // `k2` are the sides along the joint tangent, `h1` and `h2` the sides along the outer
        // tangents.
        const double k1 = c1 * std::sin(e1) / std::sin(b1), k2 = c2 * std::sin(e2) / std::sin(b2);
        const double h1 = c1 * std::sin(b1 - e1) / std::sin(b1), h2 = c2 * std::sin(b2 - e2) / std::sin(b2);
        // The two sides at the joint lie on one line, which forms a triangle with the outer
        // tangents. Its angles are `b1`, `b2` and π - alpha, so the sine rule gives what each
        // outer tangent adds to `h1` or `h2`.
        const double m = k1 + k2;
        AddPair(list, A1, Ls1);
        AddTangentsAndArc(list, h1 + m * std::sin(b2) / sinAlpha, h2 + m * std::sin(b1) / sinAlpha, R, 0, 0);
        AddPair(list, A2, Ls2);
        list.Add(Nil());
        list.Add(Nil());
    } else {
        double Ra = 0, Rb = 0, La = 0, Lb = 0;
        // In type 4 the chain begins with the arc itself; otherwise a spiral comes first and the
        // arc is second. Any other arc is taken as the second one.
        const int firstArcAt = type == 4 ? 1 : 2;
        for (INT_PTR i = 0; i < count; ++i) {
            const HhQx::CQxdy& u = units[i];
            if (u.nType == kArc && u.nIndex == firstArcAt) {
                Ra = u.R1, La = u.L;
            } else if (u.nType == kArc) {
                Rb = u.R1, Lb = u.L;
            } else if (u.nType == kSpiral && u.nIndex == 1) {
                A1 = SpiralA(u), Ls1 = u.L;
            } else if (u.nType == kSpiral && IsLast(u)) {
                A2 = SpiralA(u), Ls2 = u.L;
            } else if (u.nType == kSpiral) {
                // Reached only by a spiral that is neither first nor last, so the order of these
                // tests is what singles out the middle one.
                Am = SpiralA(u), Lm = u.L;
            }
        }
        if (!twoIps && Ra > 0 && Rb > 0) {
            // One intersection point: each arc's share of the turning, its
            // own with half of each spiral beside it.
            d1 = (Ls1 / 2 + La + Lm / 2) / Ra;
            d2 = (Ls2 / 2 + Lb + Lm / 2) / Rb;
        }
        // Each arc is worked out as if it were a curve of its own, with its outer spiral on both
        // sides and its own share of the turning.
        const double T1 = CalUnsymHhqxT(Ra, Ls1, Ls1, d1);
        const double T2 = CalUnsymHhqxT(Rb, Ls2, Ls2, d2, true);
        const double E1 = CalUnsymHhqxE(Ls1, Ls1, Ra, d1);
        const double E2 = CalUnsymHhqxE(Ls2, Ls2, Rb, d2);
        const double q1 = HhQx::Cal_HHQX_Q(Ra, Ls1), q2 = HhQx::Cal_HHQX_Q(Rb, Ls2);
        AddSpiral(list, A1, Ls1);
        // On the side facing the other arc the tangent is shortened by `q1`. The arc length is
        // worked back from the deflection: with radius 100, share 0.9 and spirals of 40 and 20 it
        // is 90 - 20 - 10 = 60.
        AddTangentsAndArc(list, T1, T1 - q1, Ra, Ra * d1 - Ls1 / 2 - Lm / 2, E1);
        AddSpiral(list, Am, Lm);
        AddTangentsAndArc(list, T2 - q2, T2, Rb, Rb * d2 - Ls2 / 2 - Lm / 2, E2);
        AddSpiral(list, A2, Ls2);
        DebugARXPrintf(list.Head());
    }
    acedRetList(list.Head());
    return RTNORM;
}

// Tries the curve record first and falls back to the geometry of a lone arc. Either way the points
// are found in drawing coordinates and turned into survey texts at the end.
int GetQxjdFn() {
    static const wchar_t* const kNone = L"\n 无参数，函数调用的正确格式为：routeplan_GetQxJd(ent)";
    static const wchar_t* const kWrong = L"\n 参数错误，函数调用的正确格式为：routeplan_GetQxJd(ent)";
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(kNone);
    const resbuf* args = in.Entity(modulekit::ArgMessage{kWrong});
    if (!in) {
        acedRetNil();
        return RTERROR;
    }
    AcDbObjectId id;
    acdbGetObjectId(id, args->resval.rlname);

    AcGePoint3d points[2];
    int n = 0;
    HhQx::CQxData curve;
    if (curve.GetQxData(args->resval.rlname, true) && curve.nQxType > 0) {
        // A placeholder middle tangent is treated as a single intersection point, as in GetQxcsFn.
        const bool two = curve.nJdType == 2 && !IsPlaceholder(curve);
        const CArray<HhQx::CQxdy, const HhQx::CQxdy&>& units = curve.m_qxdyArr;
        const INT_PTR count = units.GetSize();
        if (count == 0) {
            acedRetNil();
            return RTNORM;
        }
        const HhQx::CQxdy* first = &units[0];
        const HhQx::CQxdy* last = &units[count - 1];
        // A single unit is both first and last. Where no index marks an end, the first and last
        // array entries stand.
        for (INT_PTR i = 0; i < count && count > 1; ++i) {
            if (units[i].nIndex == 1) first = &units[i];
            if (units[i].nIndex < 0) last = &units[i];
        }
        double sA = 0, sB = 0;
        DLTmp::Pt_GetZh(first->entId, first->spt, sA, false);
        DLTmp::Pt_GetZh(last->entId, last->ept, sB, false);
        if (!CurveIps(curve, two, points[0], points[1])) {
            acedRetNil();
            return RTNORM;
        }
        n = two ? 2 : 1;
        // The points follow rising stakes: if the curve's end has the smaller stake, the record
        // runs against the road and the two are exchanged.
        if (two && sB < sA) std::swap(points[0], points[1]);
    } else if (IsArcEnt(id)) {
        AcGePoint3d S, E, middle;
        AcGeVector3d tS, tE;
        ads_name name = {args->resval.rlname[0], args->resval.rlname[1]};
        AcGeTol parallel;
        // End tangents that are parallel within this tolerance, as on a half circle, have no
        // intersection point, and the result is nil.
        parallel.setEqualVector(road::kSameDirection);
        // The checks run in order, each using what the one before filled in. GetJd takes two
        // points per line, so every tangent is given as the end point and that point moved along
        // its direction.
        if (!CurvePub::GetCurvePt(id, S, E, middle) || !CurvePub::GetTang(name, S, tS) ||
            !CurvePub::GetTang(name, E, tE) || tS.isParallelTo(tE, parallel) ||
            !HhQx::GetJd(S, S + tS, E, E + tE, points[0])) {
            acedRetNil();
            return RTNORM;
        }
        n = 1;
    } else {
        acedRetNil();
        return RTNORM;
    }

    int decimals = kDefaultDecimals;
    DL::GetDimPrec(decimals);
    RbList xs, ys;
    for (int i = 0; i < n; ++i) {
        const double in[3] = {points[i].x, points[i].y, points[i].z};
        double out[3] = {0, 0, 0};
        // From drawing coordinates to survey coordinates, before the rounding to text.
        DL::TransCoord(in, out, 0);
        xs.Add(Text(KV::FloatToStr(out[0], decimals)));
        ys.Add(Text(KV::FloatToStr(out[1], decimals)));
    }
    RbList list;
    list.Add(ListBegin());
    // The chain is handed over rather than shared, so that it has one owner.
    list.Add(xs.Release());
    list.Add(ListEnd());
    list.Add(ListBegin());
    list.Add(ys.Release());
    list.Add(ListEnd());
    acedRetList(list.Head());
    return RTNORM;
}

// Finds one piece of the road by its stake code, reads all curves of the road from it and returns
// their feature stakes. The nil set at the start is the answer on every early return.
int GetPqxtzdFn() {
    acedRetNil();
    const modulekit::LispArgs in(acedGetArgs());
    const resbuf* code = in.Rest(); // the first text among the items
    while (code != nullptr && code->restype != RTSTR)
        code = code->rbnext;
    if (code == nullptr || code->resval.rstring == nullptr) return RTERROR;
    CString app;
    app.Format(L"%s%s", L"DOZI_", code->resval.rstring);

    // The code is literal in the filter: its wildcard characters escaped.
    modulekit::RbChain filter(
        acutBuildList(0, L"ARC,*POLYLINE", 8, L"Axis", -3, 1001, EscapeWildcards(app).GetString(), 0));
    Tarvel::CAcSelSet all;
    // One matching entity is enough, because the curves are read from the first one and the
    // application name.
    if (all.allSelect(filter.get()) != Tarvel::CAcSelSet::kSelected || all.length() < 1) return RTERROR;
    ads_name set, first;
    all.asAdsName(set);
    if (acedSSName(set, 0, first) != RTNORM) return RTERROR;

    CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
    if (!HhQx::GetQxDataArr_DefineZh(first, curves, app)) return RTERROR;
    CArray<double, double> stakes;
    // A road whose curves give no stakes is not an error; the result simply stays nil.
    if (CollectCurveFeatureStakes(curves, stakes) == 0) return RTNORM;
    RbList list;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        list.Add(Real(stakes[i]));
    acedRetList(list.Head());
    return RTNORM;
}
