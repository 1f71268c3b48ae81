// The ends of a curve unit along the chain, and the feature stakes of a run
// of curves.
#include "routeplan/curves/curveends.h"

#include "roadcore/curves/curvedata.h"

#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds curve records built in memory to the stake collector and to the lookup of a unit's ends,
// and compares the results with tables. No drawing is opened. Curve() fills just the kind, the
// start stake and the units, so the results can rest on nothing else in the record that was set
// here. Stakes() wraps the collector for the first table, while the second calls the lookup
// directly.
constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;

AcGePoint3d At(double dx, double dy) {
    return AcGePoint3d(kEast + dx, kNorth + dy, 0);
}

// The stake table sets the lengths and leaves the points at their default, while the table of ends
// relies on the points.
struct Unit {
    int index;
    int type;
    double length;
    AcGePoint3d from, to;
};

HhQx::CQxData Curve(int kind, double startStake, const std::vector<Unit>& units) {
    HhQx::CQxData curve;
    curve.nQxType = kind;
    curve.dStartStk = startStake;
    for (const Unit& u : units) {
        HhQx::CQxdy e;
        e.nIndex = u.index;
        e.nType = u.type;
        e.L = u.length;
        e.spt = u.from;
        e.ept = u.to;
        curve.m_qxdyArr.Add(e);
    }
    return curve;
}

std::vector<double> Stakes(const std::vector<HhQx::CQxData>& records) {
    CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
    for (const auto& r : records)
        curves.Add(r);
    CArray<double, double> stakes;
    const int n = CollectCurveFeatureStakes(curves, stakes);
    // The returned count must agree with the array, also when nothing was collected.
    EXPECT_EQ(n, stakes.GetSize());
    std::vector<double> out;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        out.push_back(stakes[i]);
    return out;
}

// The first row starts at 100. The spiral of 40 ends at 140, the arc of 60 adds its middle at 170
// and its end at 200, and the last spiral ends at 240. In the last row the line of 5 and the
// spiral of 15 lead to 520, and neither 500 nor 505 is listed.
TEST(CurveFeatureStakes, Table) {
    const HhQx::CQxData basic = Curve(1, 100, {{1, 2, 40, {}, {}}, {2, 1, 60, {}, {}}, {-1, 2, 40, {}, {}}});
    const HhQx::CQxData next = Curve(1, 240, {{1, 1, 20, {}, {}}});
    const HhQx::CQxData gap = Curve(4, 300, {{1, 1, 10, {}, {}}, {-1, 1, 10, {}, {}}});
    const HhQx::CQxData bend = Curve(0, 400, {{1, 1, 10, {}, {}}});
    const HhQx::CQxData lineFirst = Curve(6, 500, {{1, 0, 5, {}, {}}, {-1, 2, 15, {}, {}}});
    const struct {
        const char* what;
        std::vector<HhQx::CQxData> curves;
        std::vector<double> stakes;
    } rows[] = {
        {"spiral, arc, spiral", {basic}, {100, 140, 170, 200, 240}},
        {"touching curves list the joint once", {basic, next}, {100, 140, 170, 200, 240, 250, 260}},
        {"two arcs after a gap", {basic, gap}, {100, 140, 170, 200, 240, 300, 305, 310, 315, 320}},
        {"a bend point adds nothing", {bend}, {}},
        {"a line first moves the stake on only", {lineFirst}, {520}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Stakes(row.curves), row.stakes) << row.what;
}

// Unit numbers count from 1, and -1 asks for the last unit. That unit is stored from (30, 3) to
// (20, 1) but must come back from (20, 1) to (30, 3), where the chain goes on.
TEST(CurveUnitEnds, OrientedAlongTheChain) {
    // Three units; the last one was drawn from its end towards its start.
    const HhQx::CQxData curve = Curve(1, 0,
                                      {{1, 2, 10, At(0, 0), At(10, 0)},
                                       {2, 1, 10, At(10, 0), At(20, 1)},
                                       {-2, 2, 10, At(30, 3), At(20, 1)}});
    // Points that lie on no unit, so the row for 0 shows that the ends passed in stay untouched
    // although the call still returns true.
    const AcGePoint3d keepS = At(-7, -7), keepE = At(-8, -8);
    const struct {
        int n;
        AcGePoint3d start, end;
    } rows[] = {
        {1, At(0, 0), At(10, 0)},   {2, At(10, 0), At(20, 1)}, {3, At(20, 1), At(30, 3)},
        {-1, At(20, 1), At(30, 3)}, {0, keepS, keepE},
    };
    for (const auto& row : rows) {
        AcGePoint3d s = keepS, e = keepE;
        EXPECT_TRUE(GetCurveUnitEnds(row.n, curve, s, e));
        EXPECT_EQ(s, row.start) << row.n;
        EXPECT_EQ(e, row.end) << row.n;
    }
}

} // namespace
