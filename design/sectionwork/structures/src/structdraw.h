// What the structure drawings share: the drawing's scale factor and text
// height with their fallbacks, and entities appended to model space in a
// colour.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/texts.h"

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

} // namespace structdraw

#pragma GCC visibility pop
