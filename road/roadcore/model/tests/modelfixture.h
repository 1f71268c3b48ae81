// What the road model's tests share: a drawing at survey coordinates with
// the centre-line and junction layers, and pieces staked in it.
#pragma once

#include "curvefixture.h"
#include "testkit/drawing.h"

#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakedef.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace modeltest {

// The survey origin (kE, kN) and a point (x, y) from it: the curve
// helpers' tests' own.
using framecurves::kE;
using framecurves::kN;
using framecurves::P;

// Points of the model's results agree with the drawn ones to this.
constexpr double kPointTol = 1e-6;

class ModelTest : public suitetest::DrawingTest {
protected:
    void SetUp() override;
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = nullptr);
    // An arc about the centre between the angles in degrees.
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                     const wchar_t* layer = nullptr);
    AcDbObjectId Circle(const AcGePoint3d& centre, double radius);
    // A lightweight polyline of (point, bulge) vertices.
    AcDbObjectId Polyline(std::initializer_list<std::pair<AcGePoint3d, double>> vertices, bool closed = false,
                          const wchar_t* layer = nullptr);
    AcDbObjectId AxisLine(const AcGePoint3d& a, const AcGePoint3d& b) { return Line(a, b, L"Axis"); }
    // Writes the record of road `code` on the piece (direction 0: none).
    static void Stake(AcDbObjectId piece, double start, double end, int direction = 0,
                      const wchar_t* code = L"K", bool junction = false);
    static AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids);
    // The entity name's first word in hexadecimal, as the model's messages
    // show it.
    static std::wstring Hex(AcDbObjectId id);
};

} // namespace modeltest
