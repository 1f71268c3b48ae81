// The junction's contours on "PP-DL-JCKDGX": design points gathered from the
// calculation lines, the control points or the board corner elevations,
// optionally resampled onto a grid, triangulated and cut at the contour
// interval; every fifth contour emphasised, labels over wipeouts, straight
// within the boards on rigid pavement. Also the points the other steps take
// from the contours and from the fitted grid.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/demtin.h"

#include "db/dbid.h"
#include "ge/gearrays.h"

class AcDbPolyline;

namespace junctionwork {

class CCrosswayAttribute;
class CCrosswayEntitySet;

// The width of an index contour; the others have width 0.
inline constexpr double kIndexContourWidth = 0.1;
// What DiscretiseContours answers when the user pressed ESC.
inline constexpr int kContoursCancelled = 180;

// The grid interpolation method of the attribute list index ("二维三次内差",
// "二维线形内差", "v4", "临近点内差"): 1, 0, 4, 2; any other index 1.
int GridMethodOfIndex(int listIndex);
// The method and the number of grid cells along the longer side of the
// boundary's extents the grid fitting takes: the attributes' in advanced
// mode, else cubic and 50.
void GridFitOptions(const CCrosswayAttribute& attribute, int& method, int& cells);

// The position in plan and the elevation of every control point of the
// junction; blocks without an elevation are passed over.
void CollectControlPoints(CCrosswayEntitySet& set, AcGePoint3dArray& points);
// The centre and elevation of every corner mark of the junction that
// carries one; false when ESC ("\n用户取消操作!") or a failure ended the
// search.
bool CollectBoardCornerPoints(CCrosswayEntitySet& set, AcGePoint3dArray& points);

// The points resampled onto the grid over the boundary's extents (`cells`
// cells along the longer side) with the method code (0 linear, 1 cubic, 2
// nearest, 4 v4). False for 2 points or fewer (out a copy of the points), a
// boundary that cannot be opened, and points the grid cannot be made of
// (out empty; "\n设计点不能插值成网格：" and the reason is printed: which
// points, why, what to mend).
bool FitSurfaceGrid(CCrosswayEntitySet& set, const AcGePoint3dArray& in, AcGePoint3dArray& out, int method,
                    int cells);

// The whole run of "dljck_createcontour". The old contours and labels go
// only when there are new ones to draw; false (the old ones kept) when the
// points, the triangulation or the contours fail.
bool CreateCrosswayContours(CCrosswayEntitySet& set);
// Draws the contours trimmed to the boundary, emphasised and labelled by the
// attributes, straight within the boards on rigid pavement; false when
// nothing could be drawn (rigid pavement without boards, no attributes, a
// boundary that does not open).
bool DrawCrosswayContours(CCrosswayEntitySet& set, const KVDem::ContourArray& nodes);
// Rigid pavement: the contour's points at its crossings with the boundary,
// the board lines and the ridge lines, with its ends; straight between them.
// A ring that crosses none keeps its own course. False (no points)
// without board lines.
bool DensifyContourAtBoards(CCrosswayEntitySet& set, const AcDbPolyline* contour, AcGePoint3dArray& points);
// Rigid pavement: contours whose ends meet away from a board line, the
// boundary and a ridge line are closed without their joint vertex.
void CloseRigidContours(CCrosswayEntitySet& set);
// Erases the junction's contours and their labels; false on ESC.
bool EraseOldContours(CCrosswayEntitySet& set);

// The contour's elevation as a text at the middle of the polyline, turned
// along it to read left to right, over a wipeout of its outline, the two
// grouped; nothing for an entity that is no lightweight polyline.
void LabelContour(AcDbObjectId polyline, double elevation);
// The text's box by its alignment, as five points (the first repeated).
void GetTextOutline(AcDbObjectId text, AcGePoint3dArray& points);

// Every contour of the junction divided at the spacing, the points appended
// (z the contour's elevation); 0, or kContoursCancelled at ESC.
int DiscretiseContours(CCrosswayEntitySet& set, double spacing, AcGePoint3dArray& points);

// A timing line to the debugger output, at most 511 characters.
void TraceToDebugger(const wchar_t* format, ...);

// "dljck_createcontour": the contours of the chosen junction, the view on
// its extents meanwhile; T, nil without a junction. Wipeout frames are
// switched off afterwards.
int CreateContourFn();

} // namespace junctionwork

#pragma GCC visibility pop
