// Label texts of a curve's parameters and where the label goes.
#include "routeplan/curves/curvelabeltext.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/vector3d.h"
#include "mfc/collections.h"

#include <cmath>

namespace {

// Sixteen slots form eight pairs, and the last one holds the total length. Filling fixed slots
// lets the code below set values in any order while the label keeps its order.
constexpr int kSlots = 17;
constexpr int kArc = 1;
constexpr int kSpiral = 2;
constexpr int kLeft = -1;
// Curve kinds with a label of their own: the arc-arc S and C pairs, and the
// three-unit turn-back curve, which has no external distance.
constexpr int kArcArcS = 7;
constexpr int kArcArcC = 8;
constexpr int kTurnBack3 = 12;
// Equal tangents show as one.
constexpr double kSameTangent = 0.0001;
// Defaults when the drawing stores none.
constexpr int kDefaultAngForm = 1;
constexpr int kDefaultAngPrec = 6;
constexpr double kDefaultTextHeight = 2.5;
constexpr int kDefaultScale = 1000;
// The label's distance from the chord: text heights and a margin, in paper
// millimetres.
constexpr double kOffsetPerTextHeight = 12.3;
constexpr double kOffsetMargin = 10;

struct Format {
    int decimals = road::kDefaultDecimals;
    int angForm = kDefaultAngForm;
    int angPrec = kDefaultAngPrec;

    CString Number(double v) const { return DL::FormatString(v, decimals, true); }
    // Form 0 gives plain decimal degrees without a mark, which is why the callers add the "d"
    // themselves. The degrees-minutes-seconds form already contains one.
    CString Angle(double a) const {
        wchar_t text[64] = L"";
        acdbAngToS(a, angForm, angPrec, text, 64);
        return text;
    }
    CString Text(const wchar_t* format, double v) const {
        CString t;
        t.Format(format, Number(v));
        return t;
    }
};

// An angle with its turn side, the degree mark as the host's text code.
CString SidedAngle(const Format& f, const wchar_t* name, double angle, int side) {
    CString t;
    t.Format(L"%s%s%s%s", name, f.Angle(angle), f.angForm == 0 ? L"d" : L"", side == kLeft ? L"(L)" : L"(R)");
    return t;
}

} // namespace

// False is returned only for a curve without units. If the tangents cannot be calculated, the
// label is still built and merely lacks the values that depend on them.
bool BuildCurveAnnotationTexts(HhQx::CQxData curve, CStringArray& texts, AcGePoint3d& position) {
    texts.RemoveAll();
    const INT_PTR count = curve.m_qxdyArr.GetSize();
    if (count == 0) return false;

    double T1 = 0, T2 = 0;
    const bool ok = curve.CalcCurveT(T1, T2);
    Format f;
    int value = 0;
    // A stored setting replaces the default only when the drawing has one.
    if (DL::GetDimPrec(value)) f.decimals = value;
    if (DL::GetAngForm(value)) f.angForm = value;
    if (DL::GetAngPrec(value)) f.angPrec = value;

    CString slot[kSlots];
    const int kind = curve.nQxType;
    if (kind == kArcArcS || kind == kArcArcC) {
        auto sidedAngle = [&](double angle, int side) {
            CString t = f.Angle(angle);
            if (f.angForm == 0) t += L"d";
            t += side == kLeft ? L"(L)" : L"(R)";
            t.Replace(L"d", L"°");
            return t;
        };
        const HhQx::CQxdy& first = curve.m_qxdyArr[0];
        // For the arc pairs, T1 gives the distance from the first intersection point to the arc's
        // start, then in brackets to its end. T2 puts the brackets first, so the bracketed values
        // are those at the inner ends.
        slot[2].Format(L"T1 = %s(%s)", f.Number(curve.m_jd1.distanceTo(first.spt)),
                       f.Number(curve.m_jd1.distanceTo(first.ept)));
        slot[0].Format(L"α0 = %s", sidedAngle(curve.dTurnAng1, curve.k));
        if (count > 1) {
            const HhQx::CQxdy& second = curve.m_qxdyArr[1];
            slot[3].Format(L"T2 = (%s)%s", f.Number(curve.m_jd2.distanceTo(second.spt)),
                           f.Number(curve.m_jd2.distanceTo(second.ept)));
            // The second arc of an S pair turns the other way, so its side is the negated k. In a
            // C pair both turn alike.
            slot[1].Format(L"α1 = %s", sidedAngle(curve.dTurnAng2, kind == kArcArcS ? -curve.k : curve.k));
        }
    } else if (curve.nJdType == 2) {
        slot[0] = SidedAngle(f, L"α0 = ", curve.dTurnAng1, curve.k);
        slot[1] = SidedAngle(f, L"α1 = ", curve.dTurnAng2, curve.k);
        // Only the "d" becomes the host's code: "30d(R)" turns into "30%%d(R)". The arc pairs
        // above use the degree character itself.
        slot[0].Replace(L"d", L"%%d");
        slot[1].Replace(L"d", L"%%d");
        if (ok) {
            // The tangent lengths are measured from m_jd, the label shows them from the outer
            // intersection points. T1 = 120 with m_jd1 lying 50 from m_jd is shown as 70.
            slot[2] = f.Text(L"T1 = %s", T1 - curve.m_jd.distanceTo(curve.m_jd1));
            slot[3] = f.Text(L"T2 = %s", T2 - curve.m_jd.distanceTo(curve.m_jd2));
        }
    } else if (curve.nJdType == 1) {
        slot[0] = SidedAngle(f, L"α= ", curve.dTurnAng1, curve.k);
        slot[0].Replace(L"d", L"%%d");
        if (ok && KV::IsDoubleEQ(T1, T2, kSameTangent)) {
            slot[2] = f.Text(L"T = %s", T1);
        } else if (ok) {
            slot[2] = f.Text(L"T1 = %s", T1);
            slot[3] = f.Text(L"T2 = %s", T2);
        }
    }

    double total = 0;
    int arcs = 0, spirals = 0, firstSpiralAt = -1;
    double spiralA[3] = {0, 0, 0}, spiralL[3] = {0, 0, 0};
    for (INT_PTR i = 0; i < count; ++i) {
        const HhQx::CQxdy& unit = curve.m_qxdyArr[i];
        total += unit.L;
        if (unit.nType == kArc) {
            // The first arc fills slots 8 and 9. Later arcs all write to 12 and 13, so the last
            // one is what shows.
            const bool firstArc = arcs++ == 0;
            slot[firstArc ? 8 : 12] = f.Text(firstArc ? L"R1 = %s" : L"R2 = %s", unit.R1);
            slot[firstArc ? 9 : 13] = f.Text(firstArc ? L"Ly1 = %s" : L"Ly2 = %s", unit.L);
        } else if (unit.nType == kSpiral) {
            // The position is needed when there is only one spiral: it tells whether that spiral
            // leads into the curve or follows something else.
            if (spirals == 0) firstSpiralAt = static_cast<int>(i);
            // The arrays hold three spirals, and a further one overwrites the third.
            const int at = spirals < 3 ? spirals : 2;
            spiralA[at] = unit.A;
            spiralL[at] = unit.L;
            ++spirals;
        }
    }
    slot[16] = f.Text(L"L = %s", total);

    auto spiralSlots = [&](int first, int n, double A, double L) {
        CString a, l;
        a.Format(L"A%d = %s", n, f.Number(A));
        l.Format(L"Ls%d = %s", n, f.Number(L));
        slot[first] = a;
        slot[first + 1] = l;
    };
    if (spirals >= 3) {
        spiralSlots(6, 1, spiralA[0], spiralL[0]);
        spiralSlots(10, 2, spiralA[1], spiralL[1]);
        spiralSlots(14, 3, spiralA[2], spiralL[2]);
    } else if (spirals == 2) {
        // Equal as shown: one pair for both spirals.
        if (f.Number(spiralA[0]) == f.Number(spiralA[1]) && f.Number(spiralL[0]) == f.Number(spiralL[1])) {
            slot[6] = f.Text(L"A = %s", spiralA[0]);
            slot[7] = f.Text(L"Ls = %s", spiralL[0]);
        } else {
            spiralSlots(6, 1, spiralA[0], spiralL[0]);
            spiralSlots(10, 2, spiralA[1], spiralL[1]);
        }
    } else if (spirals == 1 && firstSpiralAt == 0) {
        spiralSlots(6, 1, spiralA[0], spiralL[0]);
        // A single leading spiral is the first one, and the side without a spiral is shown with
        // zeros if the curve has an arc.
        if (arcs > 0) spiralSlots(10, 2, 0, 0);
    } else if (spirals == 1) {
        // A spiral that does not come first is labelled as the second, with zeros for the first.
        spiralSlots(6, 1, 0, 0);
        spiralSlots(10, 2, spiralA[0], spiralL[0]);
    }

    double E1 = 0, E2 = 0;
    if (kind != kArcArcS && kind != kArcArcC && kind != kTurnBack3 && arcs > 0 && curve.CalcCurveE(E1, E2)) {
        if (arcs >= 2) {
            slot[4] = f.Text(L"E1 = %s", E1);
            slot[5] = f.Text(L"E2 = %s", E2);
        } else {
            slot[4] = f.Text(L"E = %s", E1);
        }
    }

    for (int pair = 0; pair < 16; pair += 2) {
        // Two texts are added per pair even if one is empty, so the list stays in twos up to the
        // closing total length. Pairs with nothing in them are dropped.
        if (slot[pair].IsEmpty() && slot[pair + 1].IsEmpty()) continue;
        texts.Add(slot[pair]);
        texts.Add(slot[pair + 1]);
    }
    texts.Add(slot[16]);

    double height = kDefaultTextHeight;
    int scale = kDefaultScale;
    DL::GetTextHeight(height);
    DL::GetDrawingScale(scale);
    const AcGePoint3d middle(curve.m_spt.x + (curve.m_ept.x - curve.m_spt.x) / 2,
                             curve.m_spt.y + (curve.m_ept.y - curve.m_spt.y) / 2,
                             curve.m_spt.z + (curve.m_ept.z - curve.m_spt.z) / 2);
    AcGeVector3d inward = curve.m_ept - curve.m_spt;
    position = middle;
    // A curve that ends where it starts has no chord direction to offset along, so the label stays
    // at the middle point.
    if (inward.isZeroLength()) return true;
    // Turns the chord a quarter towards the side the curve bends to. For a left turn, k = -1, a
    // chord along +x becomes +y.
    inward.rotateBy(-curve.k * ge::kPi / 2, AcGeVector3d::kZAxis).normalize();
    // Paper millimetres become drawing units through the scale. Height 2.5 at scale 1000 gives 2.5
    // * 12.3 + 10 = 40.75, and scale 2000 gives 81.5.
    position = middle + inward * ((height * kOffsetPerTextHeight + kOffsetMargin) * scale / 1000);
    return true;
}
