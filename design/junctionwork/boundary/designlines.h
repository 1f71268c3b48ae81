// Control points and design lines: the elevation input of a point (typed,
// or taken from a drawing text), and the commands that define control
// points, board lines, centre lines and road ridge lines.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

namespace junctionwork {

// The section and key of the project settings file that choose the way of
// entering an elevation: "0" typed, "1" picked from a text.
inline constexpr const wchar_t* kElevationInputSection = L"交叉口";
inline constexpr const wchar_t* kElevationInputKey = L"修改角点标高";

// Asks for the point's elevation (its z is the default) the way the
// settings file says and stores it as z; false when the input failed.
bool InputPointElevation(AcGePoint3d& point);

// "dljck_definecontrolpoint" [point elevation]: T, or nil for cancel or
// wrong arguments.
int DefineControlPointFn();
// "dljck_defineboardline", "dljck_definecenterline": the selected curves to
// the board line or centre line layer; T.
int DefineBoardLineFn();
int DefineCenterLineFn();
// "dljck_defineroadridge": the selected curves, joined and cut to the
// junction, as ridge lines on "RROAD"; no value.
int DefineRoadRidgeFn();

} // namespace junctionwork

#pragma GCC visibility pop
