// Edits of road-edge curves that the median passages and bus bays build
// on: the edge piece at a point, a point a distance along an edge from a
// point's foot, a stretch cut out of an edge, edge pieces joined into one
// curve, an entity put on a layer and an arc labelled with its radius.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

struct resbuf;

namespace planworks {

// The first entity passing the filter that a crossing window 0.1 about the
// point catches (the view panned to the point first); false, the id left,
// when none.
bool SelectCurveAtPoint(AcGePoint3d point, const resbuf* filter, AcDbObjectId* id);
// The point of the curve the distance back along it from the point's foot,
// else the distance on; false when the curve does not open or neither lies
// on it.
bool GetPointFromFoot(AcDbObjectId curve, double distance, AcGePoint3d point, AcGePoint3d* result);
// A radial dimension "R<radius>" (trimmed: R15, R12.5) at the arc's middle
// on the layer with the style: its centre point 2 outside the arc and the
// leader negated for a leader above 0, else 2 inside with the leader as
// given. Nothing for an entity that is no arc; a message box when the host
// cannot make the dimension.
void AddArcRadiusDim(AcDbObjectId arc, AcDbObjectId dimStyle, const CString& layer, double leader);
// The entity (and its sub-entities) on the layer; false when it does not
// open.
bool SetEntityLayer(AcDbObjectId entity, const CString& layer);
// One curve in model space, on the last curve's layer, for curves meeting
// end to end (within 0.01, in any order); the curves erased. False, the
// drawing as it was, when they do not make one unbroken chain.
bool JoinCurves(const AcDbObjectIdArray& curves, AcDbObjectId& joined);
// The stretch between the feet of the points (in either order) taken out
// of the curve, the two outer pieces left as entities of their own, the
// stretch's length written back; false, nothing changed, when the curve
// does not open or the feet do not give three pieces.
bool CutCurveBetween(AcDbObjectId curve, AcGePoint3d first, AcGePoint3d second, double& removed);

} // namespace planworks

#pragma GCC visibility pop
