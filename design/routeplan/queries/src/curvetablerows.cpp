// The table rows of straights, curves and turning angles.
#include "routeplan/queries/curvetablerows.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/settings.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr int kArc = 1;
constexpr int kSpiral = 2;
constexpr int kLeft = -1;
constexpr int kDefaultAngForm = 1;
constexpr int kDefaultAngPrec = 6;

// Each value is the index of a cell in CurveTableRow, and the LISP list keeps that order, so
// renumbering shifts what the caller reads. A cell that is not set stays empty.
enum Column : int {
    kLabel = 0,
    kStake = 1,
    kX = 2,
    kY = 3,
    kLeftAngle = 4,
    kRightAngle = 5,
    kRadius = 6,
    kSpiralA = 7,
    kSpiralLength = 8,
    kTangents = 9,
    kLength = 10,
    kExternal = 11,
    kCorrection = 12,
    kFirstSpiralStart = 13,
    kFirstArcStart = 14,
    kFirstArcMiddle = 15,
    kFirstArcEnd = 16,
    kSecondArcStart = 17,
    kSecondArcMiddle = 18,
    kSecondArcEnd = 19,
    kLastSpiralEnd = 20,
    kStraight = 21,
    kIpDistance = 22,
    kAzimuth = 23,
};

class Writer {
public:
    // Each default stays in force unless the drawing supplies its own setting, because v is copied
    // only when the getter succeeds.
    Writer() {
        int v = 0;
        if (DL::GetDimPrec(v)) m_decimals = v;
        if (DL::GetAngForm(v)) m_angForm = v;
        if (DL::GetAngPrec(v)) m_angPrec = v;
        // The tolerance is a tenth of the last written digit: with 3 decimals it is 0.0001. It has
        // to follow the reading of the decimals.
        m_tol = std::pow(10.0, -(m_decimals + 1));
        // A table's stakes keep their kilometre between whole ones too, as
        // every title and table writes them (DL::StakeToFullDimStr).
        m_stakes.GetSet();
        m_stakes.SetAlwaysWithK(true);
        m_north = DL::GetNorthDirection() * ge::kPi / 180;
    }

    int Decimals() const { return m_decimals; }
    double Tol() const { return m_tol; }
    bool NearZero(double v) const { return KV::IsDoubleEQ(v, 0, m_tol); }
    void SetEndStake(double se) { m_endStake = se; }

    CString Number(double v) const { return DL::FormatString(v, m_decimals, true); }
    // The end stake goes along with every stake text, so SetEndStake must come before the first
    // call; until then it is 0.
    CString Stake(double s) const { return m_stakes.StakeToDimStr(s, &m_endStake, nullptr, nullptr); }
    // The host's angle text; "d" after it in decimal degrees, every "d" then
    // the degree code.
    CString HostAngle(double a) const {
        wchar_t text[64] = L"";
        acdbAngToS(a, m_angForm, m_angPrec, text, 64);
        return text;
    }
    CString Angle(double a) const {
        CString t = HostAngle(a);
        // The suffix has to be added before the replacement, so that it becomes a degree code too:
        // form 0 turns 45.5 into 45.5d and then 45.5%%d.
        if (m_angForm == 0) t += L"d";
        t.Replace(L"d", L"%%d");
        return t;
    }
    CString Angles(double a, double b) const {
        CString t;
        t.Format(m_angForm == 0 ? L"%sd:%sd" : L"%s:%s", HostAngle(a), HostAngle(b));
        t.Replace(L"d", L"%%d");
        return t;
    }
    // The azimuth of a direction (drawing radians): north minus it, in [0, 2π).
    CString Azimuth(double direction) const {
        // The result runs clockwise from north. With north at π/2, direction 0 gives π/2 (90
        // degrees), and direction π gives -π/2, which wraps to 3π/2 (270 degrees).
        return Angle(KV::MakeAngleIn2PI(m_north - KV::MakeAngleIn2PI(direction)));
    }
    void Coordinates(const AcGePoint3d& p, CString& x, CString& y) const {
        const double in[3] = {p.x, p.y, p.z};
        double out[3] = {0, 0, 0};
        DL::TransCoord(in, out, 0);
        x = Number(out[0]);
        y = Number(out[1]);
    }
    // Columns 21 and 22 when not near zero.
    void Distances(CurveTableRow& row, double straight, double ips) const {
        // A distance within the tolerance leaves its cell empty instead of writing a zero, and the
        // LISP list then shows nil there.
        if (!NearZero(straight)) row[kStraight] = Number(straight);
        if (!NearZero(ips)) row[kIpDistance] = Number(ips);
    }

private:
    int m_decimals = road::kDefaultDecimals;
    int m_angForm = kDefaultAngForm;
    int m_angPrec = kDefaultAngPrec;
    double m_tol = 0;
    double m_north = 0;
    double m_endStake = 0;
    CStakeDimBaseSet m_stakes;
};

CString Join(const CString& a, const CString& b) {
    return a + L":" + b;
}

// The turning from one direction to the next (both in [0, 2π)): left when
// it turns counter-clockwise by at most a half turn.
void BendAngle(const Writer& w, CurveTableRow& row, double from, double to) {
    // Wrapping the difference makes it independent of the zero direction. From 350 to 10 degrees,
    // -340 wraps to 20, a left turn of 20; from 10 to 350 it gives 340, written as a right turn of
    // 20.
    const double turn = KV::MakeAngleIn2PI(to - from);
    if (turn <= ge::kPi)
        row[kLeftAngle] = w.Angle(turn);
    else
        row[kRightAngle] = w.Angle(2 * ge::kPi - turn);
}

// The element columns of a record: stakes of its feature points, radii,
// spirals, length, correction and tangents.
void ElementColumns(const Writer& w, CurveTableRow& row, const HhQx::CQxData& c, bool ok, double T1,
                    double T2, double D, double E1, double E2) {
    // s is the stake at which the current element begins and L the length so far; both grow by the
    // length of each element, whatever its type, so the elements must be in route order.
    double s = c.dStartStk, L = 0;
    int arcs = 0, spirals = 0;
    double R[2] = {0, 0}, A[3] = {0, 0, 0}, Ls[3] = {0, 0, 0};
    for (INT_PTR i = 0; i < c.m_qxdyArr.GetSize(); ++i) {
        const HhQx::CQxdy& u = c.m_qxdyArr[i];
        if (u.nType == kArc) {
            const bool first = arcs == 0;
            // The first arc fills the first set of cells and a later one the second set. A record
            // with one arc leaves the start and middle of the second arc empty.
            R[first ? 0 : 1] = u.R1;
            row[first ? kFirstArcStart : kSecondArcStart] = w.Stake(s);
            row[first ? kFirstArcMiddle : kSecondArcMiddle] = w.Stake(s + u.L / 2);
            row[first ? kFirstArcEnd : kSecondArcEnd] = w.Stake(s + u.L);
            ++arcs;
        } else if (u.nType == kSpiral) {
            // From the third spiral on, the last slot is used, which keeps the index inside the
            // three-element arrays.
            const int at = spirals < 3 ? spirals : 2;
            A[at] = u.A;
            Ls[at] = u.L;
            // Neighbouring elements share cells. For spiral 50, arc 300, spiral 50 from stake 100,
            // the first spiral writes 100 and 150, the arc 150, 300 and 450, and the second spiral
            // 450 and 500 in the last two cells. With a third spiral, the middle one's stakes in
            // those cells are overwritten by the elements after it.
            row[spirals == 0 ? kFirstSpiralStart : kSecondArcEnd] = w.Stake(s);
            row[spirals == 0 ? kFirstArcStart : kLastSpiralEnd] = w.Stake(s + u.L);
            ++spirals;
        }
        s += u.L;
        L += u.L;
    }
    if (spirals == 3) {
        row[kSpiralA] = Join(Join(w.Number(A[0]), w.Number(A[1])), w.Number(A[2]));
        row[kSpiralLength] = Join(Join(w.Number(Ls[0]), w.Number(Ls[1])), w.Number(Ls[2]));
    } else if (spirals == 2 && A[0] == A[1]) {
        row[kSpiralA] = w.Number(A[0]);
        row[kSpiralLength] = w.Number(Ls[0]);
    } else if (spirals == 2) {
        row[kSpiralA] = Join(w.Number(A[0]), w.Number(A[1]));
        row[kSpiralLength] = Join(w.Number(Ls[0]), w.Number(Ls[1]));
    } else if (spirals == 1) {
        row[kSpiralA] = w.Number(A[0]);
        row[kSpiralLength] = w.Number(Ls[0]);
    }
    if (arcs == 2) {
        row[kRadius] = Join(w.Number(R[0]), w.Number(R[1]));
        row[kExternal] = Join(w.Number(E1), w.Number(E2));
    } else if (arcs == 1) {
        row[kRadius] = w.Number(R[0]);
        row[kExternal] = w.Number(E1);
    }
    if (arcs + spirals > 0) {
        // For a double intersection D is the distance between the two points, otherwise 0. With T1
        // = 120, D = 150, T2 = 130 and L = 385 the correction is 400 - 385 = 15.
        row[kLength] = w.Number(L);
        // Without tangents there is no correction to give.
        if (ok) row[kCorrection] = w.Number(std::fabs(T1 + T2 + D - L));
    }
    if (!ok) return;
    // The double form gives first tangent, distance between the points and second tangent, in
    // route order. A single point gives one value when both tangents agree within the tolerance.
    if (c.nJdType == 2)
        row[kTangents] = Join(Join(w.Number(T1), w.Number(D)), w.Number(T2));
    else if (c.nJdType == 1)
        row[kTangents] = KV::IsDoubleEQ(T1, T2, w.Tol()) ? w.Number(T1) : Join(w.Number(T1), w.Number(T2));
}

} // namespace

// Writes a start row, the rows of the records and an end row. It returns false, with rows left
// empty, when there are no records or the last one has no elements, since the end stake is summed
// from those elements.
bool BuildCurveTableRows(const CArray<HhQx::CQxData, const HhQx::CQxData&>& curves,
                         std::vector<CurveTableRow>& rows) {
    rows.clear();
    const INT_PTR n = curves.GetSize();
    if (n == 0) return false;
    const HhQx::CQxData& last = curves[n - 1];
    if (last.m_qxdyArr.GetSize() == 0) return false;

    Writer w;
    double se = last.dStartStk;
    for (INT_PTR i = 0; i < last.m_qxdyArr.GetSize(); ++i)
        se += last.m_qxdyArr[i].L;
    // The end stake is read back from its own written text, so the value compared and shown later
    // carries the table's decimals and not the raw sum.
    KV::ReadPlainNumber(w.Number(se), se);
    // This must precede the first stake text below, because each one is formatted against the end
    // stake.
    w.SetEndStake(se);

    const HhQx::CQxData& first = curves[0];
    CurveTableRow start;
    start[kLabel] = L"QD";
    start[kStake] = w.Stake(first.dStartStk);
    w.Coordinates(first.m_spt, start[kX], start[kY]);
    start[kAzimuth] = w.Azimuth(first.dAng0);
    rows.push_back(start);
    AcGePoint3d E = first.m_spt, I = first.m_spt;
    double dPrev = KV::MakeAngleIn2PI(first.dAng0);
    int k = 0;

    for (INT_PTR i = 0; i < n; ++i) {
        HhQx::CQxData c = curves[i];
        CurveTableRow row;
        const double d = KV::MakeAngleIn2PI(c.CalcEndAngle());
        row[kAzimuth] = w.Azimuth(d);
        if (c.nQxType == 0 || c.nJdType == 0) {
            // A bend point: a row only where the direction changes.
            if (i == 0 || KV::IsDoubleEQ(KV::MakeAngleIn2PI(d - dPrev + ge::kPi), ge::kPi, w.Tol())) continue;
            row[kLabel].Format(L"JD%d", ++k);
            row[kStake] = w.Stake(c.dStartStk);
            w.Coordinates(c.m_spt, row[kX], row[kY]);
            BendAngle(w, row, dPrev, d);
            w.Distances(row, E.distanceTo(c.m_spt), I.distanceTo(c.m_spt));
            // At a bend the straight ends on the intersection point itself, so both reference
            // points move to it, after the distances have been taken.
            E = I = c.m_spt;
            dPrev = d;
            // A record with elements but no intersection point still shows its stakes, radii and
            // length; passing false keeps the tangent and correction cells empty.
            if (c.nQxType != 0) ElementColumns(w, row, c, false, 0, 0, 0, 0, 0);
            rows.push_back(row);
            continue;
        }
        double T1 = 0, T2 = 0, E1 = 0, E2 = 0;
        const bool ok = c.CalcCurveT(T1, T2);
        T1 = std::fabs(T1);
        T2 = std::fabs(T2);
        c.CalcCurveE(E1, E2);
        DebugPrintf(L"\n T1 = %f, T2 = %f, E1 = %f,E2 = %f", T1, T2, E1, E2);
        CString angle;
        double D = 0;
        if (c.nJdType == 2) {
            row[kLabel].Format(L"JD%d:JD%d", k + 1, k + 2);
            k += 2;
            angle = w.Angles(std::fabs(c.dTurnAng1), std::fabs(c.dTurnAng2));
            D = c.m_jd1.distanceTo(c.m_jd2);
            // The tangents reach to the common point m_jd; taking off its distance to each real
            // point leaves the part up to that point. A T1 of 200 with 80 between m_jd and m_jd1
            // becomes 120. The stake below and ElementColumns need the reduced values.
            T1 -= c.m_jd.distanceTo(c.m_jd1);
            T2 -= c.m_jd.distanceTo(c.m_jd2);
            const double s1 = c.dStartStk + T1;
            // The second stake is the first plus the straight distance between the points, not a
            // length along the curve: start 1000, T1 = 120 and D = 150 give 1120 and 1270.
            if (ok) row[kStake] = Join(w.Stake(s1), w.Stake(s1 + D));
            CString x1, y1, x2, y2;
            w.Coordinates(c.m_jd1, x1, y1);
            w.Coordinates(c.m_jd2, x2, y2);
            row[kX] = Join(x1, x2);
            row[kY] = Join(y1, y2);
            if (i > 0) w.Distances(row, E.distanceTo(c.m_spt), I.distanceTo(c.m_jd1));
            // The next row measures from the second point, the last one passed on the route.
            I = c.m_jd2;
        } else {
            row[kLabel].Format(L"JD%d", ++k);
            angle = w.Angle(std::fabs(c.dTurnAng1));
            if (ok) row[kStake] = w.Stake(c.dStartStk + T1);
            w.Coordinates(c.m_jd, row[kX], row[kY]);
            if (i > 0) w.Distances(row, E.distanceTo(c.m_spt), I.distanceTo(c.m_jd));
            I = c.m_jd;
        }
        // The state for the next record changes only after this row's distances have been taken
        // from the old values.
        dPrev = d;
        E = c.m_ept;
        // The angles were written without sign, so the choice of column is what tells the side.
        row[c.k == kLeft ? kLeftAngle : kRightAngle] = angle;
        ElementColumns(w, row, c, ok, T1, T2, D, E1, E2);
        rows.push_back(row);
    }

    CurveTableRow end;
    end[kLabel] = L"ZD";
    end[kStake] = w.Stake(se);
    w.Coordinates(last.m_ept, end[kX], end[kY]);
    // The last distances run from the final curve or bend to the end of the route; a route that
    // ends on its curve leaves the straight cell empty.
    w.Distances(end, E.distanceTo(last.m_ept), I.distanceTo(last.m_ept));
    rows.push_back(end);
    return true;
}
