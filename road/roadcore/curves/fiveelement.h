// The five-element form of a curve: spiral, arc, spiral, arc, spiral, a
// missing spiral standing as one of parameter 0 between its neighbouring
// radii (1e8 at the outer ends). Elements are numbered 1, 2, ... in travel
// order, the last −2.
#pragma once
#pragma GCC visibility push(default)

namespace HhQx {

class CQxData;

// Completes a curve of two arcs with up to three spirals between and around
// them (AA, SAA, ASA, AAS, SASA, ASAS, SAAS) to the five-element form; true,
// unchanged, for one already in it. False, unchanged, for other patterns and
// counts.
bool Fill5UnitCurveSperialData(CQxData& curve);
// Removes the spirals shorter than 0.0001; true when exactly two arcs remain
// (the curve then replaced), else false with the curve unchanged.
bool GetSimplify5UnitCurve(CQxData& curve);

} // namespace HhQx

#pragma GCC visibility pop
