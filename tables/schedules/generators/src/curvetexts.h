// What the curve and coordinate tables share: the road's curve records from
// the drawing or from its intersection-point file, angle texts in the
// drawing's angle format and the azimuth of a drawing direction.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"

#include "db/dbid.h"
#include "mfc/cstring.h"

namespace schedules::gen {

// The pieces of the road's centre line drawn on "Axis" under "DOZI_" and
// the stake code; none when the drawing has none.
AcDbObjectIdArray DrawnCentreLine(const CString& stakeCode);

// The road's curve records: with data-source mode 1 from the centre line
// drawn on "Axis" under "DOZI_" and the stake code (`drawingFailure` when
// it gives none), else from the intersection-point file of the source path
// (FileMissing, ReadError when it does not read).
CDrawTable::ErrorCode ReadCurveRecords(const CDrawTable& table, HhQx::CurveArray& records,
                                       CDrawTable::ErrorCode drawingFailure);

// The host's text of the angle (radians) in that format and decimals; format
// 0 gets the degree mark after the number, and every "d" of the text
// becomes `degree`.
CString CurveAngleText(double angle, int format, int decimals, const wchar_t* degree);

// The azimuth of a drawing direction (radians): from the drawing's north
// direction, clockwise, in [0, 2π).
double AzimuthOf(double direction);

} // namespace schedules::gen

#pragma GCC visibility pop
