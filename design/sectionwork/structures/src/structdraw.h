// What the structure drawings share: the drawing's scale factor and text
// height with their fallbacks, and entities appended to model space in a
// colour.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/texts.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <initializer_list>

class AcDbEntity;

namespace structdraw {

// Drawing scale / 1000, 1 for a drawing without a scale.
double ScaleFactor();
// The drawing's text height, 2.5 for a drawing without one.
double TextHeight();
// Appends the entity in the colour (deleted when it cannot be added).
void Append(AcDbEntity* entity, int color);
void Line(const AcGePoint3d& from, const AcGePoint3d& to, int color);
// A polyline through the points with a constant width (0 the default).
void Polyline(std::initializer_list<AcGePoint3d> points, double width, int color);
void Text(const CString& text, const AcGePoint3d& at, double height, DL::Justify justify, int color,
          double rotation = 0);
// The name's underline at `y` under a centred title: a polyline of width
// 0.5 `width` long around `x` and a line `gap` lower.
void TitleUnderline(double x, double y, double width, double gap, int color);
// "%.<decimals>f" without trailing zeros and then without a trailing point.
CString StrippedNumber(double value, int decimals);
// The text's width at the height, 0 when it cannot be measured.
double TextWidth(const CString& text, double height, const double* widthFactor = nullptr);

// A reference to the drawing file "<install folder>\<relative>" at the
// point with the X and Y scale (rotation 0), in the colour unless it is
// negative; the null id, nothing drawn, when the installation lacks the
// file or it does not insert.
AcDbObjectId InsertInstalledBlock(const CString& relative, const AcGePoint3d& at, double xScale, double yScale,
                                  int color = -1);
// Whether the installation has the file "<install folder>\<relative>".
bool IsInstalled(const CString& relative);
// The hedge block of the layout drawings at the point with the X and Y
// scale, clipped to x from `fromX` to `toX` and y from the point to the
// reference's top; nothing without the block, unclipped when the clip fails.
void InsertClippedHedge(const AcGePoint3d& at, double fromX, double toX, double xScale, double yScale);

} // namespace structdraw

#pragma GCC visibility pop
