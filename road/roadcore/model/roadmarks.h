// Direction marks and small geometry the road tools and the design modules
// share: lengths that are a fraction of the view, temporary direction glyphs
// drawn on the screen only (colour 6, gone at the next redraw), the circular
// direction mark inserted as the system block "dl-c", insertion of the
// system's own block drawings, points one fifth or one tenth of the way
// along a curve, the foot of a perpendicular and the overlap of two
// intervals.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace RoadPub {

// The temporary glyphs' colour.
inline constexpr int kMarkColour = 6;
// A line shorter than this (squared length) is taken as its first point.
inline constexpr double kFootDegenerate = 0.0001;
// Interval ends closer than this count as touching, not overlapping.
inline constexpr double kOverlapTol = 0.001;
// The system blocks' folder under the installation folder, and the circular
// direction mark's block.
inline constexpr const wchar_t* kSysBlockFolder = L"\\commres\\block\\";
inline constexpr const wchar_t* kCircMarkBlock = L"dl-c";

// The height of the current view ("viewsize") divided by n.
double dw_psc(double n);

// Inserts the system block drawing <installation>\commres\block\<name>.dwg
// into model space of the current drawing (a block of that name already
// defined is used as it is) at the point, scales x and y, rotation in
// degrees. False, `id` unchanged, when the file is missing or the insertion
// fails.
bool vorl_ins_sysblk(CString name, const double* point, double xScale, double yScale, double rotationDeg,
                     AcDbObjectId& id);
// The circular direction mark at the point (the view widened to show it),
// at scale dw_psc(15); its entity name. False, `entity` unchanged, when the
// block cannot be inserted.
bool Draw_CircVector(const double* point, ads_name entity);
// The axis glyph (X along the angle, Y square to it, with their letters) at
// the point; the view is zoomed to take it in first. 0 when the points
// cannot be shown, else 1.
int Draw_Vector(const double* point, double angle);
// The double arrow glyph along the angle, + at its forward end and − at the
// back; no zoom. 1.
int Draw_ArrowVector(const double* point, double angle);

// Two-point form: with d the distance along the curve to P1 and L its
// length, the point at 0.8 d when P2 is the curve's start point, else at
// 0.8 d + 0.2 L: one fifth of the way from P1 towards P2 when P2 is an end.
// One-point form: the point at 0.1 L when P is the start point, else at
// 0.9 L. The curve's start point when the curve cannot be read (P1 or P
// itself when even that fails).
AcGePoint3d GetQuarterPt(const ads_name curve, AcGePoint3d p1, AcGePoint3d p2);
AcGePoint3d GetQuarterPt(const ads_name curve, AcGePoint3d p);

// The foot of the point on the line through A and B (in three dimensions),
// false; A itself and true when A and B (nearly) coincide: true marks the
// degenerate case, not success. The entity form takes a curve's start and
// end points, and false with `result` unchanged when it has none.
bool Qtyd(const double* point, const double* a, const double* b, double* result);
bool Qtyd(const double* point, const ads_name line, double* result);

// Narrows [a1, a2] to its overlap with [b1, b2] (both low end first) and
// gives 1; 0 with the interval unchanged when they do not overlap or their
// ends lie within kOverlapTol.
int InterSection(double& a1, double& a2, double b1, double b2);

} // namespace RoadPub

#pragma GCC visibility pop
