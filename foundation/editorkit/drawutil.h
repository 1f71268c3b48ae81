// Drawing utilities for design commands on the command line: closed
// boundary polylines around a picked point, a list of points with temporary
// segments, and one entity redrawn at once from outside a command.
//
// Every polyline handed out is a clone that belongs to no drawing; the
// caller owns it. The boundary functions erase every entity BOUNDARY made
// (with islands it makes several), whatever the outcome, and always
// restore CMDECHO.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"
#include "ge/acarray.h"

class AcDbPolyline;
class AcGePoint3d;
struct resbuf;

namespace Tarvel {

extern const wchar_t* const kBoundaryTooComplex; // "\n边界图素太复杂, 不能形成边界线!"

// The outline around the internal point (UCS) from everything visible;
// false (the message, or kBoundaryTooComplex when null, printed) when none.
bool boundaryAtPoint(const AcGePoint3d& point, AcDbPolyline*& boundary, const wchar_t* message = nullptr);
// The outline around the point from the given entities; with `ask` the
// user confirms the highlighted outline ("\n变虚的线是边界线吗?", default
// yes). True when a clone was handed out.
bool boundaryFromEntities(const AcDbObjectIdArray& ids, const AcGePoint3d& point, AcDbPolyline*& boundary,
                          bool ask);
bool boundaryFromEntitiesConfirmed(const AcDbObjectIdArray& ids, const AcGePoint3d& point,
                                   AcDbPolyline*& boundary);
// A point inside a closed area (from the entities in the view through the
// filter), or "X" to select the entities first, or "P" to take a closed
// polyline as it is.
bool pickBoundary(const wchar_t* prompt, const resbuf* filter, AcDbPolyline*& boundary);
// Points until Enter, each after the first with a rubber band and a
// temporary XOR segment from the previous one. eOk, the segments taken
// away; eInvalidInput (3) with fewer than two points.
Acad::ErrorStatus getPointList(AcArray<AcGePoint3d>& points);
// The entity redrawn now (the document locked meanwhile): the unlock's
// result, or the open's error.
Acad::ErrorStatus redrawEntityNow(const AcDbObjectId& id);

} // namespace Tarvel

#pragma GCC visibility pop
