// The design step of the compound and egg curve over a two-IP traverse:
// from the entered radius (and spirals) it derives the other radius, the
// spirals and the arc lengths, checks that the curve fits between the
// traverse points and builds its elements.
//
// Both circles touch the line JD1–JD2: t1 = (R1 + p1)·tan(α1/2) from JD1 and
// t2 = (R2 + p2)·tan(α2/2) from JD2 fill it (t1 + t2 = |JD1 JD2|); the
// curve's tangents on the outer lines are T1 = t1 + q1 from JD1 and
// T2 = t2 + q2 from JD2. A tangent may pass the far end of its traverse line
// by 0.0001 (the tolerance of the drag's own fit check), early and on the
// built curve alike.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace HhQx {
class CQxData;
}

// The curve forms, as the dialog's form radios number them.
enum CompoundCurveForm : int {
    CCF_WITH_SPIRALS = 0,    // spiral, arc R1, arc R2, spiral (curve type 3)
    CCF_WITHOUT_SPIRALS = 1, // arc R1, arc R2 (curve type 4)
    CCF_EGG = 2,             // spiral, arc R1, spiral R1→R2, arc R2, spiral (curve type 5)
};

// The values of the curve: in, the entered ones; out, the solution (Lf and
// Af the middle spiral, 0 unless an egg curve).
struct CompoundCurveValues {
    double R1 = 0, R2 = 0, A1 = 0, A2 = 0, Ls1 = 0, Ls2 = 0, Lf = 0, Af = 0, Ly1 = 0, Ly2 = 0;
};

// Solves the curve of `form` with the radius of side `given` entered (0 the
// first, 1 the second); with spirals the spiral of that side is entered by
// its parameter (`spiralsByA`) or its length, an egg curve takes both spiral
// lengths. The traverse comes from `curve` (its IPs, turning angles and
// traverse points), which on success gets the curve type and the elements,
// numbered 1, 2, … and the last −2. Returns the message of a refusal, then
// `curve` and `values` unchanged; empty on success.
CString SolveCompoundCurve(int form, bool spiralsByA, int given, CompoundCurveValues& values,
                           HhQx::CQxData& curve);

#pragma GCC visibility pop
