// What the plan work amount tests share: a drawing at survey coordinates
// with the kerb and centre-line layers (the tables make their own layer),
// entities posted on them, and what model space holds afterwards.
#pragma once

#include "testkit/drawing.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace worktest {

constexpr double kE = 500000.0, kN = 3000000.0;

inline AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kE + x, kN + y, 0);
}

struct TextSeen {
    std::wstring text;
    AcGePoint3d at; // the alignment point, or the position for left-baseline texts
    double height = 0;
    std::wstring layer;
};

struct LineSeen {
    AcGePoint3d a, b;
    std::wstring layer;
};

class WorkTest : public suitetest::DrawingTest {
protected:
    void SetUp() override;
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer);
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                     const wchar_t* layer);
    AcDbObjectId Circle(const AcGePoint3d& centre, double radius, const wchar_t* layer);
    AcDbObjectId Polyline(std::initializer_list<std::pair<AcGePoint3d, double>> vertices,
                          const wchar_t* layer);
    // A staked centre line piece on "AXIS" of road "K" (stakes along it).
    AcDbObjectId Axis(const AcGePoint3d& a, const AcGePoint3d& b, double start, double end,
                      const wchar_t* code = L"K");
    void AddLayer(const wchar_t* name);
    static void SetScale(int scale, double textHeight);

    std::vector<AcDbObjectId> ModelSpace() const;
    std::vector<TextSeen> Texts() const;
    std::vector<LineSeen> Lines() const;
    // The texts' strings in drawing order.
    std::vector<std::wstring> Strings() const;
    static std::wstring Handle(AcDbObjectId id);
};

} // namespace worktest
