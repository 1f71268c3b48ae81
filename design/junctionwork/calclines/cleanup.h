// The clean-up tools: one kind of a junction's design results erased by
// "dljck_deletetools", several kinds inside and outside the junction by
// "dljck_cleanup"; and the erasing of the calculation line labels around a
// region.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

namespace junctionwork {

inline constexpr const wchar_t* kCalcLineDimLayer = L"JCK-CalcLineDim";
// "dljck_deletetools"'s value for the calculation line labels.
inline constexpr int kCalcLineDimsTool = 111;

// Erases every entity on "JCK-CalcLineDim" that the crossing window from
// 2 units before the lower corner to 2 beyond the upper one (along the
// diagonal) meets. True.
bool EraseCalcLineDims(const AcGePoint3d& lower, const AcGePoint3d& upper);

// "dljck_deletetools" (integer kind set): T; nil for a missing or wrong
// argument or no junction.
int DeleteToolsFn();
// "dljck_cleanup": the dialog's kinds erased; nil when no junction is
// chosen, else no value.
int CleanupFn();

} // namespace junctionwork

#pragma GCC visibility pop
