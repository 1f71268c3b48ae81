// The notes along a profile segment's design line, drawn after the line:
// the flags of the job's remarked stakes and the grade label of every
// stretch between neighbouring grade points. Everything drawn is tagged
// for the sheet as design line (kind 2).
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/zdmdraw.h"

#include "ge/point2d.h"
#include "ge/point3d.h"

#include <array>
#include <vector>

namespace gradeworks {

inline constexpr const wchar_t* kProfileRemarkLayer = L"纵断_标注";

// Each stake of the job's stake list within the segment (by the stake
// tolerance) whose remark is not blank: a flag from the design line with
// the stake, its design elevation and "(remark)" on "纵断_标注" (made
// current). False, nothing drawn, without a design file, with fewer than
// two segment stakes, or when the design elevations cannot be computed.
bool DrawStakeRemarks(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                      double rulerBase);
// The grade label (DrawGradeLabel) of each stretch of straight grade on the
// segment, on the current layer: over the stretch's middle where that place
// is clear of the segment's lines and marks (PiecesOfSegment), of the labels
// before it and inside the grid, else the first clear place under it or
// along it. False, nothing drawn, with fewer than two segment stakes or
// without a design file.
bool DrawGradeLabels(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                     double rulerBase);
// What the segment's grade labels cover: each one's arrow and text
// (GradeLabelBoxes), as DrawGradeLabels draws them.
std::vector<std::array<AcGePoint2d, 4>> GradeLabelsCover(const CZdmDraw& job, const std::vector<double>& stakes,
                                                         const AcGePoint3d& origin, double rulerBase);

} // namespace gradeworks

#pragma GCC visibility pop
