// The junction designs' pickers: a road's centre line, a straight segment
// (of a line or a light or old-style polyline, also inside a block) and the
// segment of a polyline at a point, with the nested-pick transformation.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/matrix3d.h"
#include "ge/point3d.h"

struct resbuf;

namespace planworks {

// Asks for a road centre line (Enter: the main road) and appends the pieces
// of the chosen road, or the piece alone when it has no stake definition
// and none is needed. False on cancel or another answer.
bool SelectRoadAxis(AcDbObjectIdArray& ids, bool needStakes);

// Asks until a straight segment is picked, a keyword typed or (with
// `returnOnMiss`) a miss or Esc. The chain, the caller's (acutRelRb): start,
// end, pick point (3-D points), direction in [0, π), normal and text angles
// (reals), the entity picked; a keyword gives a chain of one string. Null on
// a miss or Esc that returns, when the input has run out (an Esc that is
// otherwise asked again), or another failure.
resbuf* SelectLineSegment(const wchar_t* prompt, const wchar_t* keywords, bool acceptInBlock, bool returnOnMiss);

// The segment of the light polyline at the pick point: a straight one as
// nil, start, end, bulge 0; an arc one as centre, start, end, bulge. With a
// nested-pick matrix the pick is taken into the polyline's coordinates and
// the points back into the world. Null for another entity or no segment (a
// matrix without an inverse gives none).
resbuf* GetPolylineSegmentAtPoint(const ads_name polyline, AcGePoint3d pick, const ads_matrix xform);

// The nested-pick matrix (rows x, y, z: three rotation terms and the
// translation) applied to a point, the translation only when asked; without
// a matrix the point unchanged.
AcGePoint3d TransformPointByXform(const AcGePoint3d& point, const ads_matrix xform, bool translate);
// A world point in the nested entity's own coordinates; a matrix without an
// inverse (a block reference of a zero scale) maps no point there: the
// point comes back as given.
AcGePoint3d InverseTransformPointByXform(const AcGePoint3d& point, const ads_matrix xform);
void ConvertXformMatrix(const ads_matrix xform, AcGeMatrix3d& matrix);
void ConvertXformMatrix(const AcGeMatrix3d& matrix, ads_matrix xform);

} // namespace planworks

#pragma GCC visibility pop
