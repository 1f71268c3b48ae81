// Checks and simplification of a road's standard cross-sections: the change
// between two sections, dropping redundant sections, virtual sections between
// two layouts, the adjustment of a whole array, its consistency, and whether
// a stake lies in a junction range.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/zddata.h"

namespace HDM {

// The kind of change between two sections.
enum SesChangeType { kSesSame = -1, kSesWidthOnly = 1, kSesLayout = 2 };

// Widths closer than this count as unchanged when AdjustData simplifies.
inline constexpr double kAdjustWidthTol = 0.1;

// One side: different counts or a different type give kSesLayout, else a
// width outside `widthTol` gives kSesWidthOnly (true); no change gives
// kSesSame and false.
bool CheckBlk_OneSide(const CBlkDataArray& a, const CBlkDataArray& b, SesChangeType& kind, double widthTol);
// The left sides decide when they differ, else the right sides.
bool CheckIfSesChanged(const CSesData& a, const CSesData& b, SesChangeType& kind, double widthTol);
// Removes a section that equals both neighbours, and the second of a pair at
// one stake when the pair is identical and both neighbours differ in widths
// only. The first and last sections stay.
void SimplifyData(CSesDataArray& sections, double widthTol);
// The virtual section (or two) between sections of different layout, made by
// merging boards of the larger one (and of the smaller one); false (traced)
// when no merge gives one layout.
bool VirtualTransect(const CSesData& a, const CSesData& b, CSesData& out1, bool& two, CSesData& out2);
// Inserts virtual sections between layouts, drops surplus ones, keeps the
// first and last of a run at one stake, orders pairs at one stake so that the
// first continues the layout before it, and simplifies. False when fewer
// than two sections or a step failed (the array keeps what was done).
bool AdjustData(CSesDataArray& sections);
// Appends the stakes found wrong (layout change without a pair, three at one
// stake, a pair of which neither continues the layout before it); true when
// the list is then empty.
bool IsDataLogical(const CSesDataArray& sections, CArray<double, double>& wrongStakes);
// Strictly inside the junction's range (its ends outside by the stake
// precision); with `treatedOnly` a sampled junction never counts.
bool IsInCross(double stake, const ZDM::JckData& junction, bool treatedOnly);
bool IsInCrossRange(double stake, const CArray<ZDM::JckData, const ZDM::JckData&>& junctions,
                    bool treatedOnly);
// The section at the stake is deducted: inside a bridge or overpass (types 1,
// 2, 4) or a deducted junction; with `endsInside` a range's ends count as
// inside, without it they do not (margin of the stake precision).
bool IsStakeDeducted(double stake, const CArray<ZDM::JckData, const ZDM::JckData&>& junctions,
                     const CArray<ZDM::FormationData, const ZDM::FormationData&>& structures,
                     bool endsInside);

} // namespace HDM

#pragma GCC visibility pop
