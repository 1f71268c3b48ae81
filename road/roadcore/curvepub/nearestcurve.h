// The curve of a set nearest a point, through an index of the curves' plan
// segments: what CurvePub::GetClosestObj_Pt (curvemeasure.h) answers for
// the same curves, the same curve and the same point to the last bit, in
// logarithmic time instead of a read of every curve. The index reads the
// curves once, when it is made, and answers for them as they were then:
// whoever changes one of them makes the index again.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

#include <memory>

namespace CurvePub {

class NearestCurveIndex {
public:
    // Reads the curves (ids that do not open are left out, as the walk
    // leaves them).
    explicit NearestCurveIndex(const AcDbObjectIdArray& curves);
    ~NearestCurveIndex();
    NearestCurveIndex(const NearestCurveIndex&) = delete;
    NearestCurveIndex& operator=(const NearestCurveIndex&) = delete;

    // The index of the curve nearest the point in plan (the earliest of
    // equally near ones), its id and its nearest point (z = 0); -1 when
    // none, with the walk's traces for kinds it does not measure and for a
    // curve whose data did not read.
    int Nearest(const AcGePoint3d& point, AcDbObjectId& nearestId, AcGePoint3d& nearestPoint) const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace CurvePub

#pragma GCC visibility pop
