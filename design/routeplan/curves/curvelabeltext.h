// The parameter label of a designed horizontal curve: deflection angle(s)
// with turn side, tangent lengths, external distances, spiral parameters and
// lengths, radii, arc lengths and the total length, in pairs, and the point
// on the inner side of the curve where the label block goes.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

class CStringArray;
namespace HhQx {
class CQxData;
}

// Fills texts (emptied first) with the label texts of the curve: the pairs
// angles, tangents, external distances, first spiral, first arc, second
// spiral, second arc, third spiral (a pair with both texts empty left out,
// one empty text kept as ""), then the total length. position: off the
// middle of the chord to the inner side by (text height · 12.3 + 10) · scale
// / 1000. False, texts empty, for a curve without units. Numbers carry the
// drawing's dimension decimals (3 without), angles its angle format (1
// without) and precision (6 without); without a stored text height 2.5 and
// scale 1000 are taken.
bool BuildCurveAnnotationTexts(HhQx::CQxData curve, CStringArray& texts, AcGePoint3d& position);

#pragma GCC visibility pop
