// Control point labels: between two control points on the junction
// boundary, the grade of the boundary between them ("i=…%") and its length,
// on "JCK-CtrlPointDim". Every entity of a label carries the handles of
// its two control points (extended data "CtrlPointDim", two 1005 items), by
// which it is found and redrawn. The drawing is done by the junction entity
// set's LabelControlPointPair, LabelControlPoints and
// UpdateControlPointLabels (crosswayset.h).
#pragma once
#pragma GCC visibility push(default)

namespace junctionwork {

inline constexpr const wchar_t* kControlLabelLayer = L"JCK-CtrlPointDim";
inline constexpr const wchar_t* kControlLabelApp = L"CtrlPointDim";

// "dljck_dimctrlpoint", "dljck_refreshctrlptdim": the labels of the chosen
// junction; no value.
int DimControlPointsFn();
int RefreshControlPointDimsFn();
// "dljck_modifyctrlptelev": new elevations of picked control points (the
// labels stay until refreshed); no value.
int ModifyControlPointElevationFn();

} // namespace junctionwork

#pragma GCC visibility pop
