// What the standards check's tests share: curve entries built from their
// elements (at survey coordinates where the geometry counts), the result
// lines of a check, and the road product with a copy of the shipped
// criteria database.
#pragma once

#include "frame_test.h"

#include "ge/planegeom.h"
#include "roadcore/standards/plancheck.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace standardstest {

constexpr double kE = 500000.0, kN = 3000000.0;
constexpr double kDeg = ge::kPi / 180.0;

using Lines = std::vector<std::wstring>;

HhQx::CQxdy Straight(double length);
HhQx::CQxdy Arc(double radius, double length);
HhQx::CQxdy Spiral(double length, double a);
// An arc placed on its circle: the centre, radius, the start's angle from
// the centre (degrees) and the turn (−1 counter-clockwise, 1 clockwise).
HhQx::CQxdy PlacedArc(double cx, double cy, double radius, double startDeg, double length, int turn);

// A curve entry of the kind and turn with a single IP turning `deflectionDeg`.
HhQx::CQxData Entry(int kind, int turn, std::initializer_list<HhQx::CQxdy> elements,
                    double deflectionDeg = 30);
// The straight entry (kind 0) between two curves.
HhQx::CQxData StraightEntry(double length);

CPMGuiFanJianCha::QxDataArray Curves(std::initializer_list<HhQx::CQxData> entries);

// The curves checked with the checker's switches and limits; its result
// lines.
Lines CheckLines(CPMGuiFanJianCha& checker, const CPMGuiFanJianCha::QxDataArray& curves);
Lines Results(const CPMGuiFanJianCha& checker);
// The lines of the section whose header holds `name`, header left out.
Lines Section(const Lines& lines, const wchar_t* name);
// Whether some line holds the text.
bool Has(const Lines& lines, const std::wstring& text);
int Count(const Lines& lines, const std::wstring& text);

// The road product with its folders; the criteria database is written on
// demand. The message boxes are answered by the case.
class CriteriaTest : public frametest::RoadTest {
protected:
    static constexpr const wchar_t* kWorking = L"T:\\Home\\criterion.mdb";
    static constexpr const wchar_t* kSystem = L"T:\\Road\\Sys\\criterion.mdb";

    void SetUp() override;
    // A copy of the shipped criteria database at `path`, with rows of the
    // tests' own for two interchange ramp speeds (city ramp 70 km/h, code
    // 21; highway ramp 60 km/h, code 31) in place of the shipped ones, then
    // the `extra` statements run on it.
    static void MakeCriteria(const std::wstring& path = kWorking,
                             const std::vector<const wchar_t*>& extra = {});
    // The message boxes shown so far, by their text.
    static Lines Boxes();
};

} // namespace standardstest
