// The segments of a polyline piece, on which the road model's polyline
// arithmetic rests. The conversions between stakes and points themselves are
// members of CRoadStake (roadstake.h).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/collections.h"

namespace DL {

// Empties the array and lists the segments of a lightweight or old-style 2D
// polyline from vertex to vertex (the closing segment of a closed polyline
// not listed, nor a segment ending on the first vertex within 0.001), each
// with its centre, middle, radius, length and bulge; points at elevation 0.
// Lines, arcs and other entities list nothing. True, except that the id
// form fails when the id has no entity name.
bool GetPlineChildArr(const ads_name entity, CArray<_CPLineChild, _CPLineChild&>& segments);
bool GetPlineChildArr(AcDbObjectId entity, CArray<_CPLineChild, _CPLineChild&>& segments);

} // namespace DL

#pragma GCC visibility pop
