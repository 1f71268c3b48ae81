// An offset chain (ge/chainoffset.h) worked out in a plane, taken back into
// space: shared by the 3d composites and 3d polylines, which offset in the
// plane through their first point.
#pragma once
#pragma GCC visibility push(default)

#include "ge/chainoffset.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

class AcGeCompositeCurve3d;

namespace ge {

// The chain as a new composite of segments and arcs in the plane through
// `origin` spanned by xAxis and yAxis, whose normal is n (an arc of positive
// sweep turns about n, one of negative sweep about −n).
AcGeCompositeCurve3d* chainInSpace(const OffsetChain& chain, const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                   const AcGeVector3d& yAxis, const AcGeVector3d& n);

} // namespace ge

#pragma GCC visibility pop
