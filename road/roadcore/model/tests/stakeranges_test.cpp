// Stake ranges of the pieces of an exploded centre-line polyline and of the
// two parts of a broken piece.
#include "modelfixture.h"

#include "roadcore/model/modelspace.h"
#include "roadcore/model/stakeranges.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <map>
#include <vector>

namespace {

using namespace modeltest;

class StakeRangesTest : public ModelTest {
protected:
    static void Name(AcDbObjectId id, ads_name& name) { ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk); }
    // An empty vector means that the entity has no readable stake record, which keeps it distinct
    // from a record holding zeros.
    static std::vector<double> Range(AcDbObjectId id) {
        double v[3] = {-1, -1, -1};
        if (!DL::ReadStakeDef(id, v, false)) return {};
        return {v[0], v[1], v[2]};
    }
    // The ranges of the pieces in the set, by their length (rounded).
    static std::map<int, std::vector<double>> ByLength(const ads_name set) {
        std::map<int, std::vector<double>> out;
        std::int32_t n = 0;
        acedSSLength(set, &n);
        for (std::int32_t i = 0; i < n; ++i) {
            ads_name e;
            acedSSName(set, i, e);
            AcDbObjectId id;
            acdbGetObjectId(id, e);
            AcDbCurve* c = nullptr;
            // A piece that does not open is left out, so it shows up as a missing key in the
            // comparison.
            if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
            double end = 0, len = 0;
            c->getEndParam(end);
            // The distance at the end parameter is the whole length of the curve, whatever its
            // type.
            c->getDistAtParam(end, len);
            c->close();
            // Adding 0.5 before the cast rounds to the nearest integer, so a length of 29.9999
            // counts as 30 and not 29.
            out[static_cast<int>(len + 0.5)] = Range(id);
        }
        return out;
    }
    // Opening an erased object fails by default, and any failure to open counts as erased here.
    static bool Erased(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return true;
        e->close();
        return false;
    }
};

TEST_F(StakeRangesTest, ExplodedPiecesGetTheirOwnRangesInStakeOrder) {
    struct Row {
        const char* what;
        int direction; // of the one-piece road's record
        std::map<int, std::vector<double>> expected;
    };
    // The segments are 10, 20 and 30 long, which adds up to the staked 60. From the low end the
    // ranges climb: 100 to 110, 130, 160. From the high end the first segment takes 150 to 160,
    // the next 130 to 150, and the last reaches down to 100.
    const Row rows[] = {
        {"from the low end", 1, {{10, {100, 110, 0}}, {20, {110, 130, 0}}, {30, {130, 160, 0}}}},
        {"from the high end", -1, {{10, {150, 160, 0}}, {20, {130, 150, 0}}, {30, {100, 130, 0}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId pl =
            Polyline({{P(0, 0), 0}, {P(10, 0), 0}, {P(10, 20), 0}, {P(40, 20), 0}}, false, L"Axis");
        Stake(pl, 100, 160, row.direction);
        // Another road's piece with the same range meeting the polyline.
        const AcDbObjectId other = AxisLine(P(10, 0), P(10, -30));
        // The K2 piece meets the polyline at its first bend and carries the same range. A search
        // by place or range without regard to the road would rewrite it.
        Stake(other, 100, 160, 1, L"K2");
        ads_name name, set;
        Name(pl, name);
        ASSERT_EQ(RoadPub::ExplodePL_Wr1010(name, set), 1);
        EXPECT_EQ(ByLength(set), row.expected);
        EXPECT_TRUE(Erased(pl));
        EXPECT_EQ(Range(other), (std::vector<double>{100, 160, 0})) << "another road's piece is untouched";
        // This line and the new pieces are erased so that the second case starts without leftovers
        // at the same coordinates.
        RoadPub::RemoveObject(other);
        std::int32_t n = 0;
        acedSSLength(set, &n);
        for (std::int32_t i = 0; i < n; ++i) {
            ads_name e;
            acedSSName(set, i, e);
            acdbEntDel(e);
        }
        // Freeing the selection set releases the set itself, not its entities, which is why they
        // are deleted one by one first.
        acedSSFree(set);
    }
}

TEST_F(StakeRangesTest, TheLastPieceEndsAtTheHighStake) {
    const AcDbObjectId pl = Polyline({{P(0, 0), 0}, {P(10, 0), 0}, {P(30, 0), 0}}, false, L"Axis");
    // The record is 0.0005 longer than the geometry. Adding up lengths would end the last piece at
    // 10 + 20 = 30, but it has to take the record's own end, so the road's range is not shortened
    // by the split.
    Stake(pl, 0, 30.0005, 1); // within the model's length check
    ads_name name, set;
    Name(pl, name);
    ASSERT_EQ(RoadPub::ExplodePL_Wr1010(name, set), 1);
    EXPECT_EQ(ByLength(set), (std::map<int, std::vector<double>>{{10, {0, 10, 0}}, {20, {10, 30.0005, 0}}}));
    acedSSFree(set);
}

// Three inputs that must return 0: a staked polyline with a bulge, a straight polyline without a
// stake record, and a staked line that is no polyline.
TEST_F(StakeRangesTest, WhatIsNotAStakedPolylineIsNotExploded) {
    const AcDbObjectId curve = Polyline({{P(0, 0), 0}, {P(10, 0), 0.2}, {P(30, 0), 0}}, false, L"Axis");
    Stake(curve, 0, 30, 1);
    // The application name has to be registered in the drawing before extended data under it can
    // be attached.
    acdbRegApp(L"KVVRHHQX1");
    resbuf* xd = acutBuildList(1001, L"KVVRHHQX1", 1000, L"curve", 0);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, curve, AcDb::kForWrite), Acad::eOk);
    e->setXData(xd);
    e->close();
    // setXData copies the data, so the list still belongs to the caller and is released here.
    acutRelRb(xd);
    const AcDbObjectId unstaked = Polyline({{P(0, 50), 0}, {P(10, 50), 0}}, false, L"Axis");
    const AcDbObjectId line = AxisLine(P(0, 90), P(10, 90));
    Stake(line, 0, 10, 1);
    for (AcDbObjectId id : {curve, unstaked, line}) {
        ads_name name, set;
        Name(id, name);
        EXPECT_EQ(RoadPub::ExplodePL_Wr1010(name, set), 0);
        EXPECT_FALSE(Erased(id)) << "nothing is exploded";
    }
}

// The part whose length fits the low range gets it, whichever part is given
// first (a first part ending at the break point used to get the low range
// even when it lay at the high end).
TEST_F(StakeRangesTest, ABrokenRangeGoesToThePartsByTheirLengths) {
    // The parts are 40 and 60 long, so each fits just one side of a break at 40 in the range 0 to
    // 100.
    const AcDbObjectId low = AxisLine(P(0, 0), P(40, 0));
    const AcDbObjectId high = AxisLine(P(40, 0), P(100, 0));
    for (const bool lowFirst : {true, false}) {
        SCOPED_TRACE(lowFirst ? "low part first" : "high part first");
        // Both parts start with the full range, as copies of the unbroken piece would. It is
        // written again on each pass because the call before has replaced it.
        Stake(low, 0, 100, 1);
        Stake(high, 0, 100, 1);
        ads_name a, b;
        Name(lowFirst ? low : high, a);
        Name(lowFirst ? high : low, b);
        // The break point in drawing coordinates, shifted by kE and kN, where the two parts meet.
        const double at[3] = {kE + 40, kN, 0};
        ASSERT_EQ(RoadPub::Breaked_WriteX1010(a, b, 40, at), 1);
        EXPECT_EQ(Range(low), (std::vector<double>{0, 40, 0}));
        EXPECT_EQ(Range(high), (std::vector<double>{40, 100, 0}));
    }
    // A line with no stake record as the first part: there is no range to divide, so the call
    // returns 0, even though the other part still has a record from the loop.
    const AcDbObjectId bare = Line(P(0, 10), P(40, 10), L"Axis");
    ads_name a, b;
    Name(bare, a);
    Name(high, b);
    const double at[3] = {kE + 40, kN + 10, 0};
    EXPECT_EQ(RoadPub::Breaked_WriteX1010(a, b, 40, at), 0) << "no stake record";
}

} // namespace
