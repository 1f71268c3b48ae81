// The edge record, the view test before a single-point selection, the group
// lookup and the strict point comparison.
#include "kerbfillet/records/kerbrecords.h"

#include "testkit/drawing.h"

#include "ge/getol.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using kerbfillet::CRoad;

// Pointers are compared as well as values: an assignment that copied a pointer would show the
// right numbers, yet two destructors would then delete one record.
TEST(CRoadTest, AssigningALineKeepsTheTargetsArcRecord) {
    CRoad line;
    line.name[0] = 7;
    line.name[1] = 9;
    line.kind = kerbfillet::kKindLine;
    *line.line = linfo{{500000, 3000000, 0}, {500010, 3000000, 0}, {1, 0, 0}, 0, 1, -3000000};
    *line.arc = atype{{{1, 2, 0}, 3}, 0.5, 1.5};

    CRoad arc;
    arc.kind = kerbfillet::kKindArc;
    *arc.arc = atype{{{500000, 3000020, 0}, 20}, 0.25, 2.5};
    atype* const ownArc = arc.arc;
    linfo* const ownLine = arc.line;

    arc = line;
    EXPECT_EQ(arc.name[0], 7);
    EXPECT_EQ(arc.name[1], 9);
    EXPECT_EQ(arc.kind, kerbfillet::kKindLine);
    EXPECT_EQ(arc.line->end[0], 500010);
    EXPECT_EQ(arc.line->c, -3000000);
    EXPECT_EQ(arc.arc->cen[1], 3000020) << "the arc record keeps its old contents";
    EXPECT_EQ(arc.arc->r, 20);
    EXPECT_EQ(arc.arc->ea, 2.5);
    EXPECT_EQ(arc.arc, ownArc) << "the target keeps owning its own records";
    EXPECT_EQ(arc.line, ownLine);

    // And the other way: an arc copies only its arc record.
    CRoad target = line;
    // By now arc is of the line kind, so this hands over line values only, and the temporary's
    // destruction must leave target's records alone.
    target = CRoad(arc);
    CRoad arcSource;
    arcSource.kind = kerbfillet::kKindArc;
    *arcSource.arc = atype{{{500005, 3000005, 0}, 5}, 1, 2};
    target = arcSource;
    EXPECT_EQ(target.arc->r, 5);
    // The line end survives although arcSource's own line record is all zeros.
    EXPECT_EQ(target.line->end[0], 500010);
}

// Creating through the runtime class runs the default constructor, which must already allocate
// both records, zeroed, for a record that has no kind yet.
TEST(CRoadTest, EveryRecordOwnsBothRecordsAndIsMadeByItsClass) {
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CRoad)->CreateObject());
    auto* road = dynamic_cast<CRoad*>(made.get());
    ASSERT_NE(road, nullptr);
    EXPECT_TRUE(road->IsKindOf(RUNTIME_CLASS(CRoad)));
    ASSERT_NE(road->arc, nullptr);
    ASSERT_NE(road->line, nullptr);
    EXPECT_EQ(road->kind, 0);
    EXPECT_EQ(road->arc->r, 0);

    kerbfillet::CRoadArray edges;
    for (int i = 0; i < 3; ++i) {
        CRoad edge;
        edge.kind = kerbfillet::kKindLine;
        edge.line->start[0] = 500000 + i;
        // Each index equals the current size, so the array grows by one. The local edge is
        // destroyed at the end of the turn, and the checks below then read what the elements own
        // themselves.
        edges.SetAtGrow(i, edge);
    }
    ASSERT_EQ(edges.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(edges[i].arc, nullptr);
        EXPECT_EQ(edges[i].line->start[0], 500000 + i);
    }
    EXPECT_NE(edges[0].line, edges[1].line);
}

// Three offsets of half the tolerance pass together because each axis is judged alone, with no
// distance summed; one axis at exactly the tolerance is enough to fail.
TEST(KerbHelpersTest, PointsNearIsStrictOnEachAxis) {
    const double p[3] = {500000, 3000000, 0};
    const struct {
        double dx, dy, dz;
        bool near;
    } rows[] = {
        {0, 0, 0, true},
        {ge::kOnCurveTol / 2, -ge::kOnCurveTol / 2, ge::kOnCurveTol / 2, true},
        {ge::kOnCurveTol, 0, 0, false},
        {0, -ge::kOnCurveTol, 0, false},
        {0, 0, ge::kOnCurveTol, false},
        {2 * ge::kOnCurveTol, 0, 0, false},
    };
    for (const auto& row : rows) {
        // The offsets are exact about the origin; about a survey point the
        // difference of a point and its offset is rounded.
        const double origin[3] = {0, 0, 0};
        const double q[3] = {row.dx, row.dy, row.dz};
        EXPECT_EQ(kerbfillet::PointsNear(origin, q, ge::kOnCurveTol), row.near)
            << row.dx << "," << row.dy << "," << row.dz;
        EXPECT_EQ(kerbfillet::PointsNear(q, origin, ge::kOnCurveTol), row.near) << "symmetric";
    }
    const double far[3] = {p[0] + 1, p[1], p[2]};
    const double close[3] = {p[0] + ge::kOnCurveTol / 2, p[1] - ge::kOnCurveTol / 2, p[2]};
    EXPECT_FALSE(kerbfillet::PointsNear(p, far, ge::kOnCurveTol));
    EXPECT_TRUE(kerbfillet::PointsNear(p, close, ge::kOnCurveTol));
}

TEST(KerbHelpersTest, FindGroupRbGivesTheFirstOfTheCode) {
    const ads_point first = {500000, 3000000, 0};
    const ads_point second = {1, 2, 3};
    // The two group 10 points differ in x, 500000 against 1, so the value read back tells the
    // first match from a later one.
    resbuf* list = acutBuildList(RTDXF0, L"CIRCLE", 8, L"ROAD", 10, first, 10, second, RTNONE);
    ASSERT_NE(list, nullptr);
    const resbuf* type = kerbfillet::FindGroupRb(list, RTDXF0);
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->resval.rstring, L"CIRCLE");
    const resbuf* centre = kerbfillet::FindGroupRb(list, 10);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->resval.rpoint[0], 500000);
    EXPECT_EQ(kerbfillet::FindGroupRb(list, 40), nullptr);
    EXPECT_EQ(kerbfillet::FindGroupRb(nullptr, 10), nullptr);
    // The lookup returns pointers into the list, so it is released only after the last of them is
    // read.
    acutRelRb(list);
}

class PanIntoViewTest : public suitetest::DrawingTest {
protected:
    static void ShowView(double x, double y, double height) {
        ads_point c = {x, y, 0};
        ASSERT_EQ(acedCommand(RTSTR, L".zoom", RTSTR, L"c", RT3DPOINT, c, RTREAL, height, RTNONE), RTNORM);
    }
    // Reads the variable straight from the host, not through the call PanIntoView uses, so a wrong
    // reading there would not hide itself here.
    static void ViewCentre(double out[3]) {
        resbuf rb{};
        acedGetVar(L"VIEWCTR", &rb);
        for (int i = 0; i < 3; ++i) out[i] = rb.resval.rpoint[i];
    }
};

// Height 100 gives half-extents of 0.49 * 100 = 49 and 1.4 * 49 = 68.6, so offsets of 48.99 and
// 68.59 stay while 49 and 68.6 pan. The 68.6 border is tried about the origin only, as 500068.6 -
// 500000 is rounded; 3000049 - 3000000 is exact.
TEST_F(PanIntoViewTest, PointsStrictlyInsideStayAndTheBorderPans) {
    const struct {
        double cx, cy; // view centre
        double x, y;   // offset of the point from it
        bool pans;
    } rows[] = {
        {0, 0, 0, 48.99, false},   {0, 0, 68.59, 0, false},  {0, 0, 0, 49, true},
        {0, 0, 68.6, 0, true},     {0, 0, -68.6, 0, true},   {0, 0, 0, -49, true},
        {500000, 3000000, 0, 48.99, false}, {500000, 3000000, -68.59, 48.99, false},
        {500000, 3000000, 0, 49, true},      {500000, 3000000, 120, -300, true},
    };
    for (const auto& row : rows) {
        // A row that panned leaves the centre moved, so the view is set anew for each.
        ShowView(row.cx, row.cy, 100);
        const double point[3] = {row.cx + row.x, row.cy + row.y, 0};
        EXPECT_EQ(kerbfillet::PanIntoView(point), row.pans ? RTNORM : RTERROR) << row.x << "," << row.y;
        double centre[3];
        ViewCentre(centre);
        // A pan must bring the point itself to the centre: offset (120, -300) from (500000,
        // 3000000) expects (500120, 2999700).
        const double expected[3] = {row.pans ? point[0] : row.cx, row.pans ? point[1] : row.cy, 0};
        EXPECT_TRUE(kerbfillet::PointsNear(centre, expected, ge::kOnCurveTol))
            << row.x << "," << row.y << ": the view centre is " << centre[0] << "," << centre[1];
    }
}

} // namespace
