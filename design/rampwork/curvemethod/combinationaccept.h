// What accepting a curve combination does to the drawing: the pieces of
// both curves drawn again as the final curves with their extended data, the
// working elements trimmed to the curves that touch them, the picked
// elements erased and the direction arrows drawn.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "db/dbid.h"

namespace rampwork::curvemethod {

// The three elements of a combination in its order: the working copies the
// dialog edits, the picked entities, whether each is a line ('Z') or a
// circle or arc ('Y'), and each one's trim switch.
struct CombinationElements {
    AcDbObjectId working[3];
    AcDbObjectId picked[3];
    char kinds[3] = {'Y', 'Y', 'Y'};
    bool trim[3] = {true, true, true};
};

// The accept: the pieces the curves carry now erased; each curve drawn on
// "AXIS" and tagged under a new curve number (the first, then the second);
// each working element whose switch is on clipped against the piece of the
// adjacent curve that touches it (the curve's first piece at its start, its
// last at its end; the middle element against the first curve, then the
// second); the picked elements erased; the arrows drawn, reversed for a
// curve computed against the route. `working` may name new entities after
// a circle's clip. False when a curve could not be drawn or tagged.
bool AcceptCombination(HhQx::CQxData& first, HhQx::CQxData& second, CombinationElements& elements,
                       bool firstReversed, bool secondReversed);

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
