// What the curve helpers' tests share: a drawing at survey coordinates and
// the entities they draw in it.
#pragma once

#include "frame_test.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

#include <initializer_list>
#include <utility>

namespace framecurves {

constexpr double kE = 500000.0, kN = 3000000.0;

// A point (x, y) from the survey origin (kE, kN).
inline AcGePoint3d P(double x, double y, double z = 0) {
    return AcGePoint3d(kE + x, kN + y, z);
}

class CurveDrawingTest : public frametest::BlankDrawingTest {
protected:
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = nullptr);
    // An arc about the centre between the angles in degrees.
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                     const wchar_t* layer = nullptr);
    AcDbObjectId Circle(const AcGePoint3d& centre, double radius);
    // A lightweight polyline of (point, bulge) vertices.
    AcDbObjectId Polyline(std::initializer_list<std::pair<AcGePoint3d, double>> vertices, bool closed = false,
                          const wchar_t* layer = nullptr);
    // The entity name of an id.
    static void Name(AcDbObjectId id, ads_name name);
};

} // namespace framecurves
