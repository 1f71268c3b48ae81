// Board corners given their design elevations from one road: the grade
// line's elevation at the stake of a corner's foot on the road's centre
// line, plus the height across the road's standard section boards out to
// the corner.
#pragma once
#pragma GCC visibility push(default)

#include "junctionwork/stakes/roadrecords.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/acarray.h"

#include <vector>

namespace junctionwork {

// The label settings of a run: the text height at the drawing's scale, the
// digits kept before the point and the decimals.
struct CornerElevationLabel {
    double height = 0.8;
    int digits = 1;
    int decimals = 3;
};
CornerElevationLabel ReadCornerElevationLabel();

// The road form of a centre-line piece by its number of board kinds (2 or
// 4: 1, 6: 2, 8: 3, 10: 4); 0 for any other number.
int RoadFormOfPiece(const ads_name piece);

// Each corner (circles on "PP-DL-JCKPT") with the elevation of the road
// whose centre-line pieces the set holds; a corner whose foot has no stake,
// that lies 1000 or more from every piece, or whose section height fails
// keeps its elevation with "\n计算标高错误!". The number of corners changed.
int CalcRoadCornerElevations(const AcDbObjectIdArray& corners, const ads_name pieces, const GradePointList& points,
                             const VerticalCurveList& curves, const std::vector<Cross::CSesData>& sections);

// "dl_roadcornerpointelevcalc": the selected corners' elevations from a
// picked road, its grade file and standard section file; no value.
int RoadCornerPointElevCalcFn();

} // namespace junctionwork

#pragma GCC visibility pop
