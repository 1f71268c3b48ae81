// Cross-sections taken from the road drawn on the plan: the edge search and
// its marks, the section at one stake, the stakes of a whole road, junctions,
// picked ranges and the centre line's board text.
#include "modelfixture.h"

#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/frame/sharedconsts.h"
#include "roadcore/sectiondata/transectionextract.h"

#include "drafting/oxdata.h"
#include "testkit/drawing.h"

#include "db/dbents.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace modeltest;

// Reaches the extractor's steps.
class Probe : public CTransectionExtract {
public:
    using CTransectionExtract::AdjustBlockWidth;
    using CTransectionExtract::AdjustEdgeList;
    using CTransectionExtract::AutoGetStakeList;
    using CTransectionExtract::CheckAndModidyEnt;
    using CTransectionExtract::ClearRoadEdgesPtr;
    using CTransectionExtract::CTransectionExtract;
    using CTransectionExtract::ExtractByStakeList;
    using CTransectionExtract::GetRoadWidth;
    using CTransectionExtract::Init;
    using CTransectionExtract::IsGreenBeltVertex;
    using CTransectionExtract::m_edges;
    using CTransectionExtract::m_stakeMap;
    using CTransectionExtract::SearchRoadEnt;
    using CTransectionExtract::TransformEdge_Arc;
};

// One board reduced to what the tests compare. Types must match exactly and widths within 1e-6,
// which lets vectors of boards be compared with == in one go.
struct ExtractBoard {
    int type;
    double width;
    bool operator==(const ExtractBoard& o) const { return type == o.type && std::fabs(width - o.width) < 1e-6; }
};

// Copies a side in its stored order, from the centre line outwards. Rounding removes the noise of
// the intersections with the drawn edges, which would otherwise exceed the 1e-6 of the comparison.
std::vector<ExtractBoard> ExtractBoards(const HDM::CBlkDataArray& side) {
    std::vector<ExtractBoard> out;
    for (int i = 0; i < side.GetSize(); ++i)
        out.push_back({side[i].m_nType, std::round(side[i].m_dWidth * 1e4) / 1e4}); // to 0.1 mm
    return out;
}

// Rounds the stakes to a millimetre, so that they can be counted and searched with exact equality.
std::vector<double> ExtractStakes(const HDM::CSesDataArray& sections) {
    std::vector<double> out;
    for (int i = 0; i < sections.GetSize(); ++i)
        out.push_back(std::round(sections[i].m_dStake * 1000) / 1000);
    return out;
}

// The same rounding for plain stake lists; without it 59.95 computed as 60 - 0.05 need not equal
// the literal.
std::vector<double> ExtractValues(const CArray<double, double>& list) {
    std::vector<double> out;
    for (int i = 0; i < list.GetSize(); ++i)
        out.push_back(std::round(list[i] * 1000) / 1000);
    return out;
}

// Compares exactly, so the list must come from ExtractValues or ExtractStakes and the value must
// have at most three decimals.
bool Has(const std::vector<double>& list, double value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Stores an integer mark in the entity's extended data; 1070 is the group code of a 16-bit
// integer.
void Mark(AcDbObjectId id, const wchar_t* app, int value) {
    ASSERT_TRUE(OxData(id).SetxData(app, 1070, value));
}

class ExtractTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The layer tells the extractor what an edge bounds: "Road" the carriageway, "Road-1" a
        // green belt and "XRoad" a sidewalk. An edge drawn on a layer that does not exist yet
        // would not be possible, so they are made first.
        for (const wchar_t* layer : {L"Road", L"Road-1", L"XRoad"})
            AddLayer(layer);
    }
    // A straight road from (0, y0) to (len, y0), stakes 0 to len; the
    // cases that draw several roads keep them 1 km apart.
    AcDbObjectId StraightRoad(double len, const wchar_t* code = L"K", double y0 = 0) {
        // The axis starts at x = 0 with stake 0, so along this road x and stake are the same
        // number; the expected stakes in the tests rely on that.
        const AcDbObjectId axis = AxisLine(P(0, y0), P(len, y0));
        Stake(axis, 0, len, 1, code);
        return axis;
    }
    // Edges along the straight road at these distances, on both sides.
    void Edges(double from, double to, std::initializer_list<std::pair<double, const wchar_t*>> edges,
               double y0 = 0) {
        for (const auto& [dist, layer] : edges) {
            Line(P(from, y0 + dist), P(to, y0 + dist), layer);
            Line(P(from, y0 - dist), P(to, y0 - dist), layer);
        }
    }
    // The rows of a test share one drawing, so each needs a road code of its own to be extracted
    // separately.
    static CString Code(int i) {
        CString code;
        code.Format(L"K%d", i);
        return code;
    }
    // An edge with just its distance and kind, enough for AdjustEdgeList, which is tested on these
    // two values. No curve is attached, so nothing has to be released.
    static RoadEdge Edge(double dist, int kind) {
        RoadEdge e;
        e.m_dDist = dist;
        e.m_nType = kind;
        return e;
    }
};

// A board reaches from the edge before it to its own edge. In the first row the inner carriageway
// is 9.0 - 1.5 = 7.5 wide, so the outer one, 15 - 11 = 4, becomes slow; in the second the inner
// one is 4.5 - 1.5 = 3.0 and the outer one stays fast. In the third the sidewalk edge at 10.5 ends
// the side, so the edges at 14, 21.5 and 24.5 add no boards.
TEST_F(ExtractTest, BoardsFromTheEdgesASquareRayMeets) {
    using HDM::kFastLane, HDM::kGreenBelt, HDM::kSlowLane, HDM::kSidewalk;
    struct Row {
        const char* name;
        std::vector<std::pair<double, const wchar_t*>> edges;
        std::vector<ExtractBoard> side;
    } rows[] = {
        {"a wide inner carriageway makes the outer one slow",
         {{1.5, L"Road-1"}, {9.0, L"Road-1"}, {11.0, L"Road-1"}, {15.0, L"Road"}, {19.5, L"XRoad"}},
         {{kGreenBelt, 1.5}, {kFastLane, 7.5}, {kGreenBelt, 2.0}, {kSlowLane, 4.0}, {kSidewalk, 4.5}}},
        {"an inner carriageway of 3.0 keeps it fast",
         {{1.5, L"Road-1"}, {4.5, L"Road-1"}, {6.5, L"Road-1"}, {10.5, L"Road"}, {13.5, L"XRoad"}},
         {{kGreenBelt, 1.5}, {kFastLane, 3.0}, {kGreenBelt, 2.0}, {kFastLane, 4.0}, {kSidewalk, 3.0}}},
        {"a neighbouring road beyond the first sidewalk edge is ignored",
         {{7.5, L"Road"}, {10.5, L"XRoad"}, {14.0, L"Road"}, {21.5, L"Road"}, {24.5, L"XRoad"}},
         {{kFastLane, 7.5}, {kSidewalk, 3.0}}},
    };
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        // 1000 between the roads is far more than the 200 of a search ray, so no row meets the
        // edges of another.
        const double y0 = 1000 * i;
        StraightRoad(200, Code(i), y0);
        for (const auto& [dist, layer] : row.edges) {
            // The edges are mirrored, which is why one expected list serves both sides.
            Line(P(0, y0 + dist), P(200, y0 + dist), layer);
            Line(P(0, y0 - dist), P(200, y0 - dist), layer);
        }
        CTransectionExtract extract(Code(i));
        HDM::CSesDataArray sections;
        ASSERT_TRUE(extract.ExtractStake(80, sections, false, false));
        ASSERT_EQ(sections.GetSize(), 1);
        EXPECT_DOUBLE_EQ(sections[0].m_dStake, 80);
        EXPECT_EQ(ExtractBoards(sections[0].m_LeftBlkArr), row.side);
        EXPECT_EQ(ExtractBoards(sections[0].m_RightBlkArr), row.side);
    }
}

// Edges are ordered by distance unless they lie within 0.01 of each other. 5.005 and 5.0 differ by
// 0.005, so kind 1 comes before kind 2 although it is farther out; 5.02 and 5.0 differ by 0.02 and
// keep the order of distance. In the fourth row kinds 2 and 4 are each kept once, at 3 and 4, and
// those at 6 and 7 go, while the edge of kind 1 at 8 stays.
TEST_F(ExtractTest, EdgesAtOneDistanceKeepTheSmallerKindFirstAndOneOfAKind) {
    struct Row {
        const char* name;
        std::vector<std::pair<double, int>> in;
        std::vector<int> kinds;
    } rows[] = {
        {"different kinds within 0.01", {{5.005, 1}, {5.0, 2}, {9, 3}}, {1, 2, 3}},
        {"the same kind within 0.01", {{5.0, 2}, {5.008, 2}, {9, 3}}, {2, 3}},
        {"apart by more", {{5.0, 2}, {5.02, 1}}, {2, 1}},
        {"only the first road and junction edges", {{3, 2}, {4, 4}, {6, 2}, {7, 4}, {8, 1}}, {2, 4, 1}},
        {"nothing after the first sidewalk edge", {{3, 1}, {6, 3}, {9, 1}, {12, 3}}, {1, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RoadEdgeArray edges;
        for (const auto& [dist, kind] : row.in)
            edges.Add(Edge(dist, kind));
        // The list is changed in place; the kinds are read from the same array afterwards.
        Probe::AdjustEdgeList(edges);
        std::vector<int> kinds;
        for (int i = 0; i < edges.GetSize(); ++i)
            kinds.push_back(edges[i].m_nType);
        EXPECT_EQ(kinds, row.kinds);
    }
}

TEST_F(ExtractTest, ASideWithoutEdgesFailsTheStake) {
    StraightRoad(200);
    Line(P(0, 7.5), P(200, 7.5), L"Road");
    Line(P(0, -250), P(200, -250), L"Road"); // beyond the 200 m ray
    Probe extract(L"K");
    // The probe calls the steps one by one, so Init has to run first: it collects the road's edges
    // that the later steps search.
    ASSERT_TRUE(extract.Init(false, true));
    CArray<double, double> stakes, failed;
    stakes.Add(50);
    HDM::CSesDataArray sections;
    // One side has an edge and the other has none within reach, so there is no half section. The
    // stake goes into the failed list, and with no section made the call returns false.
    EXPECT_FALSE(extract.ExtractByStakeList(stakes, sections, true, false, failed));
    EXPECT_EQ(sections.GetSize(), 0);
    EXPECT_EQ(ExtractValues(failed), std::vector<double>{50});
}

// The width is the distance of the outermost edge plus 4: the sidewalk edge at 10.5 gives 14.5 on
// the left, the carriageway edge at 7.5 gives 11.5 on the right. If one side has no edge, the road
// counts as not found and both sides get 30 + 4 = 34, the left one too, although its edges are
// drawn.
TEST_F(ExtractTest, RoadWidthsFromTheEdgesFoundOr30WhereNoneAre) {
    struct Row {
        const char* name;
        bool rightEdge;
        double left, right;
    } rows[] = {
        {"edges on both sides", true, 10.5 + 4, 7.5 + 4},
        {"no road found (one side only)", false, 34, 34},
    };
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        const double y0 = 1000 * i;
        const AcDbObjectId axis = StraightRoad(100, Code(i), y0);
        Line(P(0, y0 + 7.5), P(100, y0 + 7.5), L"Road");
        Line(P(0, y0 + 10.5), P(100, y0 + 10.5), L"XRoad");
        if (row.rightEdge) Line(P(0, y0 - 7.5), P(100, y0 - 7.5), L"Road");
        Probe extract(Code(i));
        double left = 0, right = 0;
        ASSERT_TRUE(extract.GetRoadWidth(left, right, Ids({axis}), true));
        EXPECT_DOUBLE_EQ(left, row.left);
        EXPECT_DOUBLE_EQ(right, row.right);
    }
}

TEST_F(ExtractTest, AHalfCircleNoseAcrossTheRoadIsNoEdge) {
    StraightRoad(200);
    Edges(0, 200, {{7.5, L"Road"}});
    // A green belt from stake 50 on, its nose a half circle across the road.
    Line(P(50, 1), P(200, 1), L"Road-1");
    Line(P(50, -1), P(200, -1), L"Road-1");
    // From 90° to 270° around (50, 0) the arc ends at (50, 1) and (50, -1), both at stake 50. This
    // is what marks it as a nose: as an edge it would be met close to the centre line by rays just
    // before the belt.
    const AcDbObjectId nose = Arc(P(50, 0), 1, 90, 270, L"Road-1");
    // The counterexample ends at (121, 0) and (120, 1), so it runs along the road for one unit and
    // counts as a real edge.
    const AcDbObjectId bend = Arc(P(120, 0), 1, 0, 90, L"Road-1");
    Probe extract(L"K");
    ASSERT_TRUE(extract.Init(false, true));
    {
        // The arcs are opened in a block of their own, so that they are closed again before the
        // edge list is examined.
        AcDbObjectPointer<AcDbCurve> arc(nose, AcDb::kForRead);
        EXPECT_TRUE(extract.IsGreenBeltVertex(arc.object()));
        AcDbObjectPointer<AcDbCurve> other(bend, AcDb::kForRead);
        EXPECT_FALSE(extract.IsGreenBeltVertex(other.object())) << "its ends lie at different stakes";
    }
    int arcs = 0;
    for (int i = 0; i < extract.m_edges.GetSize(); ++i)
        if (extract.m_edges[i].m_pCurve->isKindOf(AcDbArc::desc())) ++arcs;
    EXPECT_EQ(arcs, 1) << "only the quarter arc";
    // Two carriageway edges, two green belt edges and the quarter arc; the nose is left out.
    EXPECT_EQ(extract.m_edges.GetSize(), 2 + 2 + 1);
}

TEST_F(ExtractTest, AMarkedArcBecomesItsTwoTangentsMeetingAtTheMark) {
    // The corner is where the tangents at the arc's ends meet. The arc starts at (60, 0) with the
    // tangent x = 60. A quarter turn ends at (50, 10) with the tangent y = 10, giving (60, 10);
    // three quarters end at (50, -10), giving (60, -10). Which end is marked does not move the
    // corner.
    struct Row {
        const char* name;
        double endDeg;
        int mark;
        AcGePoint3d corner;
    } rows[] = {
        {"a quarter arc, end point marked", 90, 2, P(60, 10)},
        {"a quarter arc, start point marked", 90, 1, P(60, 10)},
        {"three quarters of a turn", 270, 2, P(60, -10)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AcDbObjectId id = Arc(P(50, 0), 10, 0, row.endDeg, L"Road");
        Mark(id, g_strExtractPointMark, row.mark);
        Probe extract(L"K");
        RoadEdge edge;
        {
            AcDbObjectPointer<AcDbCurve> arc(id, AcDb::kForRead);
            edge.m_pCurve = AcDbCurve::cast(arc->clone());
        }
        edge.m_nType = RoadEdge::kRoad;
        RoadEdgeArray lines;
        ASSERT_TRUE(extract.TransformEdge_Arc(edge, lines));
        ASSERT_EQ(lines.GetSize(), 2);
        AcDbArc arc(P(50, 0), 10, 0, row.endDeg * ge::kPi / 180);
        AcGePoint3d ends[2];
        ASSERT_EQ(arc.getStartPoint(ends[0]), Acad::eOk);
        ASSERT_EQ(arc.getEndPoint(ends[1]), Acad::eOk);
        for (int k = 0; k < 2; ++k) {
            const AcDbLine* line = AcDbLine::cast(lines[k].m_pCurve);
            ASSERT_NE(line, nullptr);
            EXPECT_LT(line->startPoint().distanceTo(row.corner), kPointTol);
            EXPECT_LT(line->endPoint().distanceTo(ends[k]), kPointTol);
            EXPECT_EQ(lines[k].m_nType, RoadEdge::kRoad);
            // Only the corner is an extraction point: the start of one line.
            int mark = -1;
            // xData hands over a list that the caller owns, hence the release after the loop.
            resbuf* data = line->xData(g_strExtractPointMark);
            for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
                if (rb->restype == 1070) mark = rb->resval.rint;
            acutRelRb(data);
            EXPECT_EQ(mark, (k == 0) == (row.mark == 1) ? 1 : 3);
        }
        // The array holds plain pointers, so the curves of the new lines have to be freed
        // explicitly.
        Probe::ClearRoadEdgesPtr(lines);
    }
}

// Mark 10 drops the edge, 11 and 12 lengthen it at its start or end by the stored length, and 13
// puts it into a group. The length may be negative: -25 on a curve of 20 would leave nothing, so
// the curve stays as it is. Unknown marks and a group without a usable GUID keep the edge
// unchanged, so a damaged mark does not lose an edge.
TEST_F(ExtractTest, MarksDropLengthenOrKeepAnEdge) {
    struct Row {
        const char* name;
        bool arc;
        int mark;
        double length;
        int result;       // 1 kept, 0 dropped
        double newLength; // of the kept curve
    } rows[] = {
        {"not extracted", false, 10, 0, 0, 0},
        {"a line 1.5 longer at its start", false, 11, 1.5, 1, 21.5},
        {"a line 1.5 longer at its end", false, 12, 1.5, 1, 21.5},
        {"shortened by more than itself: unchanged", false, 12, -25, 1, 20},
        {"an arc 1.5 longer at its start", true, 11, 1.5, 1, 20 + 1.5},
        {"another value keeps it", false, 7, 3, 1, 20},
        {"a group mark without a readable GUID keeps it", false, 13, 0, 1, 20},
    };
    // Needed even though the edges are handed over directly: their stake range is measured along
    // this road.
    StraightRoad(200);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both 20 long.
        const AcDbObjectId id = row.arc ? Arc(P(50, -100), 20 / (ge::kPi / 2), 0, 90, L"Road")
                                        : Line(P(40, 7.5), P(60, 7.5), L"Road");
        // Mark and length are separate values under one application name, an integer in group 1070
        // and a real number in group 1040. The second call must leave the first value in place.
        ASSERT_TRUE(OxData(id).SetxData(g_strExtractEntMark, 1070, row.mark));
        ASSERT_TRUE(OxData(id).SetxData(g_strExtractEntMark, 1040, row.length));
        if (row.mark == 13) {
            ASSERT_TRUE(OxData(id).SetxData(g_strExtractEntMark, 1000, L"not a GUID"));
        }
        Probe extract(L"K");
        RoadEdge edge;
        {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            // The check may lengthen the curve, so the edge gets a clone; the entity in the
            // drawing is open for reading and must stay as drawn.
            edge.m_pCurve = AcDbCurve::cast(curve->clone());
        }
        VirtualEdgeArray groups;
        // The result also settles ownership: after 1 the curve is still the edge's and is released
        // below, after 0 it is already gone and the pointer is null.
        ASSERT_EQ(extract.CheckAndModidyEnt(edge, groups), row.result);
        if (row.result == 1) {
            double end = 0, length = 0;
            ASSERT_EQ(edge.m_pCurve->getEndParam(end), Acad::eOk);
            // The distance along the curve up to its end parameter is its length, for lines and
            // arcs alike.
            ASSERT_EQ(edge.m_pCurve->getDistAtParam(end, length), Acad::eOk);
            EXPECT_NEAR(length, row.newLength, 1e-6);
            EXPECT_LE(edge.m_range.m_start, edge.m_range.m_end) << "the stake range is set";
            edge.Release();
        } else {
            EXPECT_EQ(edge.m_pCurve, nullptr);
        }
    }
}

// The pieces run through (40, 8) and (60, 7), so they are not in line with each other. When joined
// they are replaced by one line from the first start to the last end, and the kinks between
// disappear.
TEST_F(ExtractTest, PiecesMarkedAsOneLineBecomeOneStraightEdge) {
    struct Row {
        const char* name;
        bool touching;
        int edges;
    } rows[] = {
        {"three touching pieces", true, 1},
        {"pieces that do not join stay one by one", false, 3},
    };
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        const double y0 = 1000 * i;
        StraightRoad(200, Code(i), y0);
        // Shifts the start of the second and third piece by 1, so that their ends no longer meet.
        // They carry the same group mark in both rows, which shows that the mark alone does not
        // join them.
        const double gap = row.touching ? 0 : 1;
        const AcDbObjectIdArray pieces = Ids({Line(P(20, y0 + 7.5), P(40, y0 + 8), L"Road"),
                                              Line(P(40 + gap, y0 + 8), P(60, y0 + 7), L"Road"),
                                              Line(P(60 + gap, y0 + 7), P(80, y0 + 7.5), L"Road")});
        ASSERT_TRUE(CurvePub::MarkEntsAsLine(pieces));
        Probe extract(Code(i));
        ASSERT_TRUE(extract.Init(false, true));
        // If joining fails the pieces are still used, as three separate edges; none is lost.
        ASSERT_EQ(extract.m_edges.GetSize(), row.edges);
        if (row.edges == 1) {
            const AcDbLine* line = AcDbLine::cast(extract.m_edges[0].m_pCurve);
            ASSERT_NE(line, nullptr);
            EXPECT_LT(line->startPoint().distanceTo(P(20, y0 + 7.5)), kPointTol);
            EXPECT_LT(line->endPoint().distanceTo(P(80, y0 + 7.5)), kPointTol);
            EXPECT_EQ(extract.m_edges[0].m_nType, RoadEdge::kRoad);
            // The range covers the whole joined line, 20 to 80, and not that of a single piece.
            EXPECT_NEAR(extract.m_edges[0].m_range.m_start, 20, 1e-6);
            EXPECT_NEAR(extract.m_edges[0].m_range.m_end, 80, 1e-6);
        }
    }
}

// At a change the section is measured 0.05 beside the stake, where an oblique edge already has
// another distance. For 10° the difference is 0.05 · tan 10° ≈ 0.0088, so the width 10 becomes
// about 9.9912 on the left and 10.0088 on the right.
TEST_F(ExtractTest, AnObliqueEdgeBesideAChangeStakeIsCarriedBackToIt) {
    StraightRoad(200);
    const double t = std::tan(10 * ge::kPi / 180);
    struct Row {
        const char* name;
        bool left;
        bool reversed;
        double change;
    } rows[] = {
        {"left, grows by tan(10°)·(-0.05)", true, false, t * -0.05},
        {"left, the line drawn the other way", true, true, t * -0.05},
        {"right, the opposite", false, false, -t * -0.05},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AcGePoint3d a = P(100, 7.5), b = P(100 + 50, 7.5 + 50 * t);
        // Swapping the ends must not turn the sign: the correction depends on the road's direction
        // and not on how the line was drawn.
        if (row.reversed) std::swap(a, b);
        AcDbLine edge(a, b);
        AcDbLine ray(P(100.05, 0), P(100.05, row.left ? 200 : -200));
        Probe extract(L"K");
        // This entry ties the measured stake 100.05 to the change at 100; from it the step knows
        // how far, and in which direction, to carry the edge back.
        extract.m_stakeMap[100.05] = 100;
        // Deliberately not the 7.5 of the drawn edge: the expected result shows that the given
        // distance is corrected and not measured anew.
        double dist = 10;
        ASSERT_TRUE(
            extract.AdjustBlockWidth(dist, &edge, P(100.05, 7.5 + 0.05 * t), 0, 100.05, row.left, &ray));
        EXPECT_NEAR(dist, 10 + row.change, 1e-9);
    }
}

TEST_F(ExtractTest, EdgeEndsWithin5mmGiveOneExtractionStake) {
    StraightRoad(200);
    Edges(0, 200, {{7.5, L"Road"}});
    Line(P(60, 1), P(200, 1), L"Road-1");
    Line(P(60.003, -1), P(200, -1), L"Road-1");
    Probe extract(L"K");
    ASSERT_TRUE(extract.Init(false, true));
    CArray<double, double> list;
    ASSERT_TRUE(extract.AutoGetStakeList(list, nullptr));
    // The belt's edges start at 60 and 60.003, 3 mm apart, and give one change at 60 with a stake
    // 0.05 to either side. The road's ends give 0.05 and 199.95, since their outer partners -0.05
    // and 200.05 lie off the road.
    EXPECT_EQ(ExtractValues(list), (std::vector<double>{0.05, 59.95, 60.05, 199.95}));
}

TEST_F(ExtractTest, ASampledJunctionGivesTheCrossingKerbsInsideItAndAClosingLineEachSide) {
    StraightRoad(200);
    Edges(0, 200, {{7.5, L"Road"}});
    // The crossing road's kerbs, 6 either side of x = 100, from the road out.
    for (double x : {94.0, 106.0})
        for (double side : {1.0, -1.0})
            Line(P(x, side * 10.5), P(x, side * 60), L"XRoad");
    Probe extract(L"K");
    ZDM::JckData junction;
    junction.m_centerStake = 100;
    // The junction's rectangle reaches from stake 80 to 120 and 30 to either side of the centre
    // line.
    junction.m_frontDist = junction.m_backDist = 20;
    junction.m_leftDist = junction.m_rightDist = 30;
    junction.m_mode = ZDM::eSampling;
    JckDataArray junctions;
    junctions.Add(junction);
    // The junctions have to be set before Init, which builds their edges along with the road's
    // own.
    extract.SetCrossData(junctions);
    ASSERT_TRUE(extract.Init(false, true));
    int pieces = 0, closing = 0;
    for (int i = 0; i < extract.m_edges.GetSize(); ++i) {
        const RoadEdge& e = extract.m_edges[i];
        if (e.m_nType != RoadEdge::kJunction) continue;
        EXPECT_EQ(CString(e.m_pCurve->layer()), CString(L"XRoad"));
        const AcDbLine* line = AcDbLine::cast(e.m_pCurve);
        ASSERT_NE(line, nullptr);
        const double length = line->startPoint().distanceTo(line->endPoint());
        // A line parallel to the road is a closing line. It lies on the rectangle's side at 30 and
        // joins the two kerbs, so it is 106 - 94 = 12 long. The others are the kerbs, cut from
        // 10.5 to 30.
        if (std::fabs(line->startPoint().y - line->endPoint().y) < 1e-6) {
            // P shifts its points to the drawing's origin, so the shift is taken off again before
            // the distance is compared.
            EXPECT_NEAR(std::fabs(line->startPoint().y - P(0, 0).y), 30, 1e-6);
            EXPECT_NEAR(length, 12, 1e-6);
            ++closing;
        } else {
            EXPECT_NEAR(length, 30 - 10.5, 1e-6) << "the part inside the rectangle";
            ++pieces;
        }
    }
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(closing, 2);
}

// The road drawn for the whole-road cases: a line, an arc of radius 500 and
// a line (stakes 0-100-200-300); carriageway edges at 7.5 all along, sidewalk
// edges at 10.5 from stake 100 on.
class DrawnRoadTest : public ExtractTest {
protected:
    void SetUp() override {
        ExtractTest::SetUp();
        // An arc of length 100 with radius 500 turns by 100 / 500 = 0.2 radians, which keeps the
        // stakes of the three pieces continuous.
        const double r = 500, turn = 100 / r;
        // The centre lies straight above (100, 0), so the arc leaves the first line without a bend
        // and turns left.
        const AcGePoint3d c = P(100, r);
        const AcGePoint3d e = c + AcGeVector3d(std::sin(turn), -std::cos(turn), 0) * r;
        // d is the direction of travel at the arc's end and n points to its left; the last line
        // and its edges are built from these two.
        const AcGeVector3d d(std::cos(turn), std::sin(turn), 0), n(-d.y, d.x, 0);
        Stake(AxisLine(P(0, 0), P(100, 0)), 0, 100);
        Stake(Arc(c, r, -90, -90 + turn * 180 / ge::kPi, L"Axis"), 100, 200);
        Stake(AxisLine(e, e + d * 100), 200, 300);
        // The first 100 gets carriageway edges alone, so the sidewalk that begins at stake 100 is
        // a change of boards on both sides.
        for (double w : {7.5, -7.5})
            Line(P(0, w), P(100, w), L"Road");
        for (const auto& [w, layer] : {std::pair{7.5, L"Road"}, std::pair{10.5, L"XRoad"}}) {
            for (double side : {1.0, -1.0}) {
                // The centre is on the left, so a left edge has the smaller radius: 492.5 for 7.5
                // on the left and 507.5 on the right.
                Arc(c, r - side * w, -90, -90 + turn * 180 / ge::kPi, layer);
                Line(e + n * side * w, e + d * 100 + n * side * w, layer);
            }
        }
    }
    // The first two distances run along the road and set the junction's stakes; across it the
    // reach is fixed at 20, enough to cover the road's edges.
    static ZDM::JckData Junction(double centre, double front, double back, int mode, double step = 4) {
        ZDM::JckData j;
        j.m_centerStake = centre;
        j.m_frontDist = front;
        j.m_backDist = back;
        j.m_leftDist = 20;
        j.m_rightDist = 20;
        j.m_sampleStep = step;
        j.m_mode = mode;
        return j;
    }
};

TEST_F(DrawnRoadTest, ABoardChangeGivesSectionsFromBothSides) {
    CTransectionExtract extract(L"K");
    HDM::CSesDataArray sections;
    ASSERT_TRUE(extract.AutoExtract(sections, true));
    const std::vector<double> stakes = ExtractStakes(sections);
    // The sections measured at 99.95 and 100.05 are both recorded at the change itself, so stake
    // 100 appears twice.
    ASSERT_EQ(std::count(stakes.begin(), stakes.end(), 100.0), 2) << ::testing::PrintToString(stakes);
    // Of the pair, the first is the section before the change and the next one that after it.
    // Anyone reading the stakes in order gets the old boards up to 100 and the new ones from
    // there.
    const int at = static_cast<int>(std::find(stakes.begin(), stakes.end(), 100.0) - stakes.begin());
    const std::vector<ExtractBoard> before = {{HDM::kFastLane, 7.5}};
    const std::vector<ExtractBoard> after = {{HDM::kFastLane, 7.5}, {HDM::kSidewalk, 3}};
    EXPECT_EQ(ExtractBoards(sections[at].m_LeftBlkArr), before);
    EXPECT_EQ(ExtractBoards(sections[at].m_RightBlkArr), before);
    EXPECT_EQ(ExtractBoards(sections[at + 1].m_LeftBlkArr), after);
    EXPECT_EQ(ExtractBoards(sections[at + 1].m_RightBlkArr), after);
    EXPECT_DOUBLE_EQ(stakes.front(), 0);
    EXPECT_DOUBLE_EQ(stakes.back(), 300);
}

TEST_F(DrawnRoadTest, JunctionsAddTheirEndsOrTheirSamples) {
    Probe extract(L"K");
    JckDataArray junctions;
    // The later junction is added first, so the list of junctions is not in stake order. Deduction
    // contributes the two ends, 230 and 270; sampling contributes a stake every 5 from 40 on.
    junctions.Add(Junction(250, 20, 20, ZDM::eDeduction));
    junctions.Add(Junction(50, 10, 10, ZDM::eSampling, 5)); // 40 to 60
    extract.SetCrossData(junctions);
    ASSERT_TRUE(extract.Init(false, true));
    CArray<double, double> list;
    ASSERT_TRUE(extract.AutoGetStakeList(list, nullptr));
    const std::vector<double> stakes = ExtractValues(list);
    for (double s : {99.95, 100.05, 199.95, 200.05, 230.0, 270.0, 40.0, 45.0, 50.0, 55.0})
        EXPECT_TRUE(Has(stakes, s)) << s;
    EXPECT_FALSE(Has(stakes, 60.0)) << "a sample stops before the end";
    EXPECT_FALSE(Has(stakes, -0.05)) << "the first and last lie outside the road";
    EXPECT_FALSE(Has(stakes, 300.05));
    // A junction's end is recorded at its own stake, while a stake beside a change is recorded at
    // the change.
    EXPECT_EQ(extract.m_stakeMap[230.0], 230.0);
    EXPECT_EQ(extract.m_stakeMap[100.05], 100.0);

    // Inside the deducted junction nothing is extracted; its ends are.
    CArray<double, double> given, failed;
    for (double s : {230.0, 240.0, 250.0, 270.0})
        given.Add(s);
    HDM::CSesDataArray sections;
    // 240 and 250 lie inside the deducted junction and are passed over; the ends 230 and 270 count
    // as outside. Skipping them is no failure, so the call still returns true.
    ASSERT_TRUE(extract.ExtractByStakeList(given, sections, true, false, failed));
    EXPECT_EQ(ExtractStakes(sections), (std::vector<double>{230, 270}));
}

TEST_F(DrawnRoadTest, APickedRangeInsideOneJunctionIsRefusedAndAnOverlappingOneWidened) {
    CTransectionExtract extract(L"K");
    JckDataArray junctions;
    junctions.Add(Junction(50, 10, 10, ZDM::eDeduction)); // 40 to 60
    extract.SetCrossData(junctions);
    // In these points the stake is x - 500000. Each refused pair leads to a new prompt, so the
    // three pairs are used up in turn by a single call.
    Script(L"500045,3000000\n500055,3000000\n"   // inside the junction
           L"500030,3000000\n500020,3000000\n"   // the end before the start
           L"500020,3000000\n500045,3000000\n"); // overlaps it
    HDM::CSesDataArray sections;
    ASSERT_TRUE(extract.ExtractPart(sections, nullptr));
    const std::wstring shown = suitetest::CommandLineText();
    EXPECT_NE(shown.find(L"输入无效，起止桩号位于交叉口范围之内，请重新输入!"), std::wstring::npos);
    EXPECT_NE(shown.find(L"输入的开始桩号必须小于结束桩号，请重新输入!"), std::wstring::npos);
    // The accepted range 20 to 45 ends inside the junction from 40 to 60, so its end is moved out
    // to 60. A section at 45 would lie where the road's own boards cannot be measured.
    const std::vector<double> stakes = ExtractStakes(sections);
    EXPECT_DOUBLE_EQ(stakes.front(), 20);
    EXPECT_DOUBLE_EQ(stakes.back(), 60) << "widened to the junction's end";
    EXPECT_FALSE(extract.IsUserCancel());

    // Escape at the first prompt also gives false, so IsUserCancel is what tells a cancelled pick
    // from a failed extraction.
    Script(L"<esc>\n");
    EXPECT_FALSE(extract.ExtractPart(sections, nullptr));
    EXPECT_TRUE(extract.IsUserCancel());
}

TEST_F(DrawnRoadTest, TheCentreLinesBoardText) {
    using HDM::kFastLane, HDM::kGreenBelt, HDM::kSidewalk, HDM::kSlowLane;
    // The text is written as seen across the road: left of the "=" the boards run from the outside
    // in, right of it from the centre out. Both are stored from the centre out, so the left half
    // is reversed. In the second row the unknown letter X, the zero width and the K without a
    // number are skipped, and small letters count like capitals. With no usable board the call
    // fails.
    struct Row {
        const wchar_t* text;
        bool ok;
        std::vector<ExtractBoard> left, right;
    } rows[] = {
        {L"3.5R 4L 7.5K = 7.5K 4L 3.5R",
         true,
         {{kFastLane, 7.5}, {kGreenBelt, 4}, {kSidewalk, 3.5}},
         {{kFastLane, 7.5}, {kGreenBelt, 4}, {kSidewalk, 3.5}}},
        {L"3M 2X 0K K 7.5k = 7.5K 3m",
         true,
         {{kFastLane, 7.5}, {kSlowLane, 3}},
         {{kFastLane, 7.5}, {kSlowLane, 3}}},
        {L"= x", false, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
        AcDbObjectId piece;
        // Stake 150 falls on the arc, the second of the three axis pieces, so the text has to be
        // attached to that piece to be found. The next row replaces it.
        ASSERT_TRUE(CRoadStake(L"K", false).Zh_GetId(150, piece));
        ASSERT_TRUE(OxData(piece).SetxData(L"PP-AXIS", 1000, row.text));
        CTransectionExtract extract(L"K");
        HDM::CSesData section;
        ASSERT_EQ(extract.ExtractFromXData(150, section), row.ok);
        if (!row.ok) continue;
        EXPECT_DOUBLE_EQ(section.m_dStake, 150);
        // These widths differ from the drawn edges, which have a sidewalk of 3 and no green belt
        // here, so they can have come from the text alone.
        EXPECT_EQ(ExtractBoards(section.m_LeftBlkArr), row.left);
        EXPECT_EQ(ExtractBoards(section.m_RightBlkArr), row.right);
    }
}

} // namespace
