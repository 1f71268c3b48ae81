// Calculation line elevations: a changed end elevation, and the labels of
// the elevations along the lines (at both ends and at the points dividing
// each line into equal parts, which follow the junction's crown) on
// "JCK-CalcLineDim". The erasing of the labels is in cleanup.h.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

namespace junctionwork {

// One label: the elevation text (the point's z with the decimals) and a
// dot of diameter h/2 at the point's plan position. True.
bool DrawCalcLineDim(const AcGePoint3d& point, int justification, double height, int decimals, double rotation);
// The label dot alone: a disc of diameter h/2 at the point's plan position.
void DrawCalcLineDot(const AcGePoint3d& point, double height);
// The elevation of P between the line's ends by the crown from the higher
// end; false (P unchanged) when the crown gives none.
bool CalcCrownPointElevation(const AcGePoint3d& a, const AcGePoint3d& b, int crownType, double power, double ratio,
                             AcGePoint3d& point);
// Labels the lines' ends and (n > 1) their n − 1 division points, one
// label for points within 0.1 of each other.
void DimCalcLineElevations(const AcDbObjectIdArray& lines, int crownType, double ratio, int parts, double power);
// The label text height: "CrossWay_TxtH" (0.8 without one) at the drawing
// scale.
double CalcLineDimHeight();

// "dljck_modifycalclineelev": new end elevations of picked lines; nil.
int ModifyCalcLineElevationFn();
// "dljck_dimcalcline": T; nil for no junction or Esc at the first prompt.
int DimCalcLineFn();

} // namespace junctionwork

#pragma GCC visibility pop
