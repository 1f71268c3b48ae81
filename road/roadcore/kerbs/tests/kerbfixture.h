// What the kerb processing's tests share: the road model's drawing at survey
// coordinates with the edge layers, and what an entity looks like now.
#pragma once

#include "modelfixture.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <vector>

namespace kerbtest {

using modeltest::kPointTol;
using modeltest::P;

class KerbTest : public modeltest::ModelTest {
protected:
    void SetUp() override;

    // The entity is gone (erased or never there).
    static bool Gone(AcDbObjectId id);
    // A curve's start and end; false when it does not open.
    static bool Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end);
    // A lightweight polyline's vertices.
    static std::vector<AcGePoint3d> Vertices(AcDbObjectId id);
    static double Bulge(AcDbObjectId id, unsigned index);
    // The points are the same within kPointTol.
    static bool Same(const AcGePoint3d& a, const AcGePoint3d& b);
};

} // namespace kerbtest
