// The site terrain's triangle networks: the natural ("ZR") or design ("SJ")
// network built from the kind's elevation points and break lines (scarp
// lines and contours, through roadcore's terrain collection) and drawn as
// 3-D faces, the exaggerated three-dimensional terrain over a regular grid,
// and the contours cut from a network.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/demtin.h"

#include "mfc/cstring.h"

class CTin;

namespace cutfill {

// The network's tolerance, as the road modules set it on every network.
inline constexpr double kTinTolerance = 1e-7;
// Points of the terrain collection closer than this are one point.
inline constexpr double kTerrainPointMerge = 1e-6;

// "ZR" or "SJ" (case ignored, trimmed): the kind in upper case; empty for
// another text.
CString TerrainKind(const CString& text);

// Fills the network with the kind's points and break lines, drawing it as
// 3-D faces on "PP-<kind>-SJW" when asked. False for another kind, a
// cancelled rebuild question, or fewer than three points; true when the
// network was built, or when drawing was asked and the user kept the one
// in the drawing.
bool BuildTerrainTin(CTin& tin, const CString& kind, bool draw);
// Every triangle as a 3-D face on the layer, elevations times the factor,
// flat ones left out when the project's "平三角网" is 0. 1 when all were
// processed, 0 on ESC or when model space cannot be written.
int DrawTinFaces(CTin& tin, unsigned factor, const CString& layer);
// The exaggerated terrain of the kind's points on "PP-DX-3D" or "PP-SJ-3D";
// false when the user cancelled a prompt. Points the grid cannot be made of
// (fewer than three, all on one line) draw nothing: "\n不能构造三维地形：" and
// the reason is printed.
bool BuildTerrain3d(const CString& kind);

// The lowest and highest corner elevation of the network's triangles; both
// 0 and false without a triangle.
bool TinElevationRange(CTin& tin, double& lowest, double& highest);
// The contour records as lightweight polylines at their elevations on the
// layer (made current); ESC stops ("\n用户取消操作!"). Always 0.
int DrawContourNodes(const CString& layer, const KVDem::ContourArray& nodes);
// make_contour's work after its argument check: the network in memory, the
// interval asked, the levels cut and drawn.
void MakeContours(const CString& kind);

} // namespace cutfill

#pragma GCC visibility pop
