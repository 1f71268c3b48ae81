// Junction data put into the drawing for other tools: the junction's design
// points as point entities with an exaggerated elevation, and the board
// dimensions along one board line between its crossings with the others.
#pragma once
#pragma GCC visibility push(default)

namespace junctionwork {

inline constexpr const wchar_t* kPlateDimLayer = L"Cross-PlateDim";
inline constexpr int kPlateDimColour = 25;
// The elevations of exported points are multiplied by this unless an
// integer argument gives another factor.
inline constexpr int kDefaultVerticalFactor = 10;

// "dljck_getpoints" ([factor]): the design points of the chosen junction's
// automatic design (dense) at (x, y, z × factor); T, nil when none.
int GetPointsFn();
// "dljck_getgridpoints" ([factor]): the grid fitted over the junction's
// automatic design, its points inside or on the boundary at (x, y, z ×
// factor); T, no value when there is no design.
int GetGridPointsFn();
// "dljck_dimplate": the lengths along a picked board line between its
// crossings with the other board lines, as aligned dimensions on
// "Cross-PlateDim"; no value.
int DimPlateFn();

} // namespace junctionwork

#pragma GCC visibility pop
