// Chains of curves joined end to end (a road centre line drawn as lines,
// arcs and polylines), one step along such a chain, and the filleting of a
// polyline's corners.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbPolyline;
class SptIdEpt;
template <class TYPE, class ARG_TYPE> class CArray;

namespace CurvePub {

// The working record of one step of the connected-curve search: the
// entity, the point the step starts from and the entity's ends, the farther
// one from that point first (the start on a tie). An entity that is no
// curve shows "实体类型错误!" and leaves both ends at the origin.
struct CurveSearchNode {
    CurveSearchNode() = default;
    CurveSearchNode(const ads_name entity, const AcGePoint3d& pick);
    ads_name entity = {0, 0};
    AcGePoint3d pickPoint;
    AcGePoint3d farEnd;
    AcGePoint3d nearEnd;
};

// The chain of curves joined end to end (0.001) with the start entity, in
// travel order from the farthest piece behind its start through it to the
// farthest piece ahead, every piece pointing the same way; where several
// curves meet a chain end the first in the drawing's order is followed; a
// ring is walked once. Candidates are lines, arcs and polylines: in
// centre-line mode on layer "AXIS" carrying the application (an empty one:
// carrying no "DOZI_*" application), otherwise on the start entity's layer.
// true with the chain (replacing the array's content; empty when the start
// entity itself is off the filter and nothing of it meets its ends); false,
// the array untouched, when the start's ends do not read or the search
// failed ("搜索失败！…" box).
bool CurveSearch(ads_name start, CArray<SptIdEpt, SptIdEpt&>& chain, bool centreLine, CString app);
bool CurveSearch(AcDbObjectId start, CArray<SptIdEpt, SptIdEpt&>& chain, bool centreLine, CString app);

// One step: another curve of the layer (and carrying the application when
// one is named; lines only when asked) with an end at the point (0.001)
// among those crossing the curve's extents. true with the id and the point
// replaced by that curve and its other end; false, both unchanged, when
// none.
bool ptSearch(AcDbObjectId& curve, AcGePoint3d& point, CString layer, CString app, bool linesOnly);
// On layer "Axis", lines only.
bool ptSearch(AcDbObjectId& curve, AcGePoint3d& point);
// On the curve's own layer, every kind; the found curve and its far end in
// the out-arguments. False when the curve does not open or none is found.
bool ptSearch(AcDbObjectId curve, AcGePoint3d point, AcDbObjectId& found, AcGePoint3d& next);

// A new polyline (the caller's) in which every corner between two straight
// segments is a tangent arc whose tangent length is half the shorter
// segment. The source loses its repeated vertices, and a closed source is
// opened with its start appended as its last vertex. Null for a null
// source or a corner that folds back.
AcDbPolyline* ArcAcDbPolyline(AcDbPolyline* source);

} // namespace CurvePub

#pragma GCC visibility pop
