// Plan road edges drawn from a centre line, their records, and the boards
// read back from the edges.
#include "modelfixture.h"

#include "roadcore/model/roadedges.h"

#include "roadcore/curvepub/sptidept.h"

#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"

#include <cmath>
#include <type_traits>
#include <vector>

namespace {

using namespace modeltest;

// An aggregate, so that the one-letter helpers below can build it as a constant and a test can
// spell a whole side as a braced list.
struct Board {
    CBkData::BkType kind;
    double width;
};

// LineToRoad is checked from the drawing itself: Offset and LayerOf read where each edge landed,
// Real and Text read the records on it, and RoadOf turns the edges back into the input that
// GetRdSesData takes. Offset, and so RoadOf, hold only for a centre line along x, since they look
// at y alone.
class RoadEdgesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // RoadLayers is virtual and SetUp runs after construction, so a derived fixture's list is
        // the one used here.
        for (const wchar_t* layer : RoadLayers())
            AddLayer(layer);
    }
    // The road layers the drawing has before the edges are drawn.
    virtual std::vector<const wchar_t*> RoadLayers() const { return {L"Road", L"Road-1", L"Xroad"}; }
    // The same boards on both sides.
    static CRdSesData Layout(std::initializer_list<Board> left, std::initializer_list<Board> right) {
        // Boards go in from the centre line outwards, and the edge offsets add up in that order:
        // K(7.5) then R(3) puts edges at 7.5 and 10.5.
        CRdSesData layout;
        for (const Board& b : left) {
            CBkData d;
            d.m_nType = b.kind;
            d.m_dWidth = b.width;
            layout.m_leftBks.Add(d);
        }
        for (const Board& b : right) {
            CBkData d;
            d.m_nType = b.kind;
            d.m_dWidth = b.width;
            layout.m_rightBks.Add(d);
        }
        return layout;
    }
    static CRdSesData Layout(std::initializer_list<Board> side) { return Layout(side, side); }
    // A centre line running east from the survey origin, 100 long.
    SptIdEpt EastSegment() {
        const AcDbObjectId id = AxisLine(P(0, 0), P(100, 0));
        return SptIdEpt(P(0, 0), id, P(100, 0));
    }
    static CString LayerOf(AcDbObjectId id) {
        // An entity that cannot be opened gives an empty name, which fails a comparison with a
        // layer name instead of stopping the run.
        AcDbEntityPointer ent(id, AcDb::kForRead);
        return ent.openStatus() == Acad::eOk ? CString(ent->layer().kwszPtr()) : CString();
    }
    // The signed distance of the edge's start from the east-running centre
    // line (left positive).
    static double Offset(AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d start;
        EXPECT_EQ(curve->getStartPoint(start), Acad::eOk);
        return start.y - kN;
    }
    static double Real(AcDbObjectId id, const wchar_t* app, short code) {
        // No test expects a width of -1, so a read that leaves the value untouched cannot pass for
        // a record.
        double value = -1;
        OxData(id).GetxData(app, code, value);
        return value;
    }
    static CString Text(AcDbObjectId id, const wchar_t* app, short code) {
        // Stays empty when nothing is read, which is how the tests tell that a record is absent.
        CString value;
        OxData(id).GetxData(app, code, value);
        return value;
    }
    // The road record of the drawn edges, distances from the edge offsets.
    static Road RoadOf(const AcDbObjectIdArray& edges) {
        Road road;
        for (int i = 0; i < edges.length(); ++i) {
            // The record holds the distance without its sign; the side is told by the list it goes
            // into. An edge at -10.5 becomes 10.5 in the right list.
            RoadEnt e{edges[i], std::fabs(Offset(edges[i]))};
            (Offset(edges[i]) > 0 ? road.m_LRoadEnt : road.m_RRoadEnt).Add(e);
        }
        return road;
    }
    // Plain integers, so that a whole side compares with one vector. The expected lists below use
    // 0 for the fast lane, 1 for the slow lane, 2 for the green strip and 3 for the sidewalk.
    static std::vector<int> Kinds(const CBkDataArray& boards) {
        std::vector<int> out;
        for (int i = 0; i < boards.GetSize(); ++i)
            out.push_back(boards[i].m_nType);
        return out;
    }
};

// The helpers carry the letters of the section text that LineToRoad records, where this board at
// 7.5 reads "7.500K".
constexpr Board K(double w) {
    return {CBkData::kFast, w};
}
constexpr Board M(double w) {
    return {CBkData::kSlow, w};
}
constexpr Board L(double w) {
    return {CBkData::kGreen, w};
}
constexpr Board R(double w) {
    return {CBkData::kWalk, w};
}

TEST_F(RoadEdgesTest, OneBoardRoadDrawsFourTaggedEdgesAndReadsBack) {
    const SptIdEpt segment = EastSegment();
    AcDbObjectIdArray edges;
    ASSERT_TRUE(
        RoadPub::LineToRoad(segment, Layout({K(7.5), R(3)}), RoadPub::kMainRoad, 40, L"Main", false, edges));
    ASSERT_EQ(edges.length(), 4);
    // The order of the edge array: the left side from the centre line outwards, then the right
    // side likewise. The later tests index the array by it.
    const double offsets[] = {7.5, 10.5, -7.5, -10.5};
    const wchar_t* layers[] = {L"Road", L"Xroad", L"Road", L"Xroad"};
    // The "Road" edge records the 7.5 of its lane, the "Xroad" edge the width of the whole road: 2
    // x (7.5 + 3) = 21.
    const double widths[] = {7.5, 21, 7.5, 21};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Offset(edges[i]), offsets[i], kPointTol);
        EXPECT_EQ(LayerOf(edges[i]), layers[i]);
        EXPECT_NEAR(Real(edges[i], L"RAVOV", 1040), widths[i], kPointTol);
        EXPECT_TRUE(Text(edges[i], L"PP-AXIS", 1000).IsEmpty()) << "the centre line's records are not copied";
    }
    // A handle has at most 16 hexadecimal digits; the last place is for the terminator.
    wchar_t buffer[17] = {};
    ASSERT_TRUE(segment.id.handle().getIntoAsciiBuffer(buffer));
    const CString handle(buffer);
    ASSERT_FALSE(handle.IsEmpty());
    // Edge and centre line both carry the centre line's handle, which ties the edge to the line it
    // was drawn from.
    EXPECT_EQ(Text(edges[0], L"RAVOV", 1000), handle);
    EXPECT_EQ(Text(segment.id, L"RAVOV", 1000), handle);
    // The section reads across the road from the left outer board to the right one, with "=" for
    // the centre line. The blank at the end belongs to the text.
    EXPECT_EQ(Text(segment.id, L"PP-AXIS", 1000), L"3.000R 7.500K = 7.500K 3.000R ");
    EXPECT_NEAR(Real(segment.id, L"RAVOV", 1040), 21, kPointTol);
    double dir[3] = {0, 0, 0};
    ASSERT_GE(OxData(segment.id).GetxData(L"RAVOV", 1011, dir), 0);
    // The direction point lies 10 along the centre line from its start, as a point of the drawing
    // and not as an offset.
    EXPECT_TRUE(AcGePoint3d(dir[0], dir[1], dir[2]).isEqualTo(P(10, 0), AcGeTol(kPointTol, kPointTol)));
    double boundary[3] = {0, 0, 0};
    // On the outer edge the record holds the sidewalk's width first and then its distance from the
    // centre line, 7.5 + 3 = 10.5.
    ASSERT_GE(OxData(edges[1]).GetxData(L"PP-XROAD", 1010, boundary), 0);
    EXPECT_NEAR(boundary[0], 3, kPointTol);
    EXPECT_NEAR(boundary[1], 10.5, kPointTol);
    EXPECT_EQ(Text(segment.id, L"VORLZYXX", 1000), L"Main");

    CRdSesData back;
    EXPECT_EQ(RoadPub::GetRdSesData(RoadOf(edges), back), 1);
    EXPECT_EQ(Kinds(back.m_leftBks), (std::vector<int>{0, 3}));
    EXPECT_EQ(Kinds(back.m_rightBks), (std::vector<int>{0, 3}));
    EXPECT_NEAR(back.m_leftBks[1].m_dWidth, 3, kPointTol);
    // Type 1 is a lane with a sidewalk; symmetry 1 says that both sides have the same boards.
    EXPECT_EQ(back.m_nLayoutType, 1);
    EXPECT_EQ(back.m_nSymmetry, 1);
}

TEST_F(RoadEdgesTest, NoDirPointLeavesTheDirectionOut) {
    const SptIdEpt segment = EastSegment();
    ASSERT_TRUE(RoadPub::LineToRoad(segment, Layout({K(7.5)}), RoadPub::kMainRoad, 40, L"Main", true));
    double dir[3] = {0, 0, 0};
    // GetxData answers with a negative number when the group is not there. The width below shows
    // that the flag drops the direction alone and not the other records.
    EXPECT_LT(OxData(segment.id).GetxData(L"RAVOV", 1011, dir), 0);
    EXPECT_NEAR(Real(segment.id, L"RAVOV", 1040), 15, kPointTol);
}

TEST_F(RoadEdgesTest, ThreeBoardRoadTellsTheSlowLaneByTheCarriagewayWidth) {
    struct Row {
        double carriageway;
        std::vector<int> kinds;
        int type;
    };
    // Both rows draw the same slow lane of 3.5 and differ in the carriageway only. Beside 7.5 the
    // third board reads back as slow (1) and the section is type 3; beside 3.0 it reads back as
    // fast (0), a sequence with no type of its own, hence 5.
    for (const Row& row : {Row{7.5, {0, 2, 1, 3}, 3}, Row{3.0, {0, 2, 0, 3}, 5}}) {
        SCOPED_TRACE(row.carriageway);
        const SptIdEpt segment = EastSegment();
        AcDbObjectIdArray edges;
        ASSERT_TRUE(RoadPub::LineToRoad(segment, Layout({K(row.carriageway), L(2), M(3.5), R(3)}),
                                        RoadPub::kMainRoad, 40, L"Main", false, edges));
        ASSERT_EQ(edges.length(), 8);
        // The left side only: the lane and the green strip end on "Road-1", the slow lane on
        // "Road", the sidewalk on "Xroad".
        const wchar_t* layers[] = {L"Road-1", L"Road-1", L"Road", L"Xroad"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(LayerOf(edges[i]), layers[i]);
        int slowMark = 0;
        EXPECT_GE(OxData(edges[2]).GetxData(L"RAVOV", 1070, slowMark), 0);
        // The mark is written in both rows, so the second row also shows that reading back goes by
        // the width and not by this mark.
        EXPECT_EQ(slowMark, 1) << "a slow lane's mark";
        CRdSesData back;
        RoadPub::GetRdSesData(RoadOf(edges), back);
        EXPECT_EQ(Kinds(back.m_leftBks), row.kinds);
        EXPECT_EQ(back.m_nLayoutType, row.type);
    }
}

// A drawing with only some of the road layers: the edges still land on
// theirs, which are made, by layer in colour and line type.
class RoadEdgesOnMissingLayersTest : public RoadEdgesTest {
protected:
    std::vector<const wchar_t*> RoadLayers() const override { return {L"Road"}; }
    bool HasLayer(const wchar_t* name) const {
        AcDbLayerTable* table = nullptr;
        // The table has to be closed again before returning, or a later opening for write, as when
        // a layer is added, would be refused.
        if (Db()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
        const bool has = table->has(name);
        table->close();
        return has;
    }
};

TEST_F(RoadEdgesOnMissingLayersTest, EdgesLandOnTheirLayersWhetherOrNotTheyExisted) {
    // Without these two checks the test could pass on layers that the fixture had made beforehand.
    ASSERT_FALSE(HasLayer(L"Road-1"));
    ASSERT_FALSE(HasLayer(L"Xroad"));
    const SptIdEpt segment = EastSegment();
    AcDbObjectIdArray edges;
    ASSERT_TRUE(RoadPub::LineToRoad(segment, Layout({K(7.5), L(2), M(3.5), R(3)}), RoadPub::kMainRoad, 40,
                                    L"Main", false, edges));
    ASSERT_EQ(edges.length(), 8);
    const wchar_t* layers[] = {L"Road-1", L"Road-1", L"Road", L"Xroad"};
    // Running sums of the board widths: 7.5, + 2 = 9.5, + 3.5 = 13, + 3 = 16. Edges 4 to 7 are the
    // right side in the same order, hence i % 4 and the absolute offset.
    const double offsets[] = {7.5, 9.5, 13, 16};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LayerOf(edges[i]), layers[i % 4]);
        EXPECT_NEAR(std::fabs(Offset(edges[i])), offsets[i % 4], kPointTol) << "the edge keeps its place";
        AcDbEntityPointer ent(edges[i], AcDb::kForRead);
        ASSERT_EQ(ent.openStatus(), Acad::eOk);
        // Colour index 256 means by layer.
        EXPECT_EQ(ent->colorIndex(), 256);
        EXPECT_EQ(CString(ent->linetype().kwszPtr()).MakeUpper(), L"BYLAYER");
    }
    EXPECT_TRUE(HasLayer(L"Road-1"));
    EXPECT_TRUE(HasLayer(L"Xroad"));
    // The boards read back from the layers.
    CRdSesData back;
    RoadPub::GetRdSesData(RoadOf(edges), back);
    EXPECT_EQ(Kinds(back.m_leftBks), (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(RoadEdgesTest, LaneNextToLaneIsRefusedBeforeAnythingIsDrawn) {
    const SptIdEpt segment = EastSegment();
    AcDbObjectIdArray edges;
    // The fast and the slow lane lie side by side with no green strip between them. The checks
    // below cover the centre line as well, which must not be left with records of a road that was
    // not drawn.
    EXPECT_FALSE(RoadPub::LineToRoad(segment, Layout({K(7.5), M(3.5), R(3)}), RoadPub::kMainRoad, 40, L"Main",
                                     false, edges));
    EXPECT_EQ(edges.length(), 0);
    EXPECT_TRUE(Text(segment.id, L"PP-AXIS", 1000).IsEmpty());
    EXPECT_TRUE(Text(segment.id, L"VORLZYXX", 1000).IsEmpty());
}

TEST_F(RoadEdgesTest, PolylineWithAnArcIsEdgedAlongItsVertices) {
    const AcDbObjectId id = Polyline({{P(0, 0), 0.4}, {P(50, 0), 0}, {P(100, 0), 0}}, false, L"Axis");
    AcDbObjectIdArray edges;
    ASSERT_TRUE(RoadPub::LineToRoad(SptIdEpt(P(0, 0), id, P(100, 0)), Layout({K(5)}), RoadPub::kMainRoad, 40,
                                    L"Main", false, edges));
    ASSERT_EQ(edges.length(), 2);
    for (int i = 0; i < 2; ++i) {
        AcDbObjectPointer<AcDbPolyline> edge(edges[i], AcDb::kForRead);
        ASSERT_EQ(edge.openStatus(), Acad::eOk);
        EXPECT_FALSE(edge->hasBulges());
        AcGePoint3d middle;
        // Vertex 1 stands opposite the centre line's vertex at x = 50.
        ASSERT_EQ(edge->getPointAt(1, middle), Acad::eOk);
        EXPECT_NEAR(std::fabs(middle.y - kN), 5, kPointTol) << "straight along the vertex polygon";
    }
}

TEST_F(RoadEdgesTest, SectionTypeFollowsTheLeftKinds) {
    struct Row {
        std::vector<CBkData::BkType> left;
        int type;
    };
    using B = CBkData;
    // Types 0 to 4 each stand for one exact sequence from the centre line outwards; the last two
    // rows show sequences outside these, which get 5.
    const Row rows[] = {
        {{B::kFast}, 0},
        {{B::kFast, B::kWalk}, 1},
        {{B::kGreen, B::kFast, B::kWalk}, 2},
        {{B::kFast, B::kGreen, B::kSlow, B::kWalk}, 3},
        {{B::kGreen, B::kFast, B::kGreen, B::kSlow, B::kWalk}, 4},
        {{B::kFast, B::kFast}, 5},
        {{B::kWalk}, 5},
    };
    for (const Row& row : rows) {
        CRdSesData layout;
        for (B::BkType kind : row.left) {
            B d;
            d.m_nType = kind;
            d.m_dWidth = 3;
            layout.m_leftBks.Add(d);
        }
        // The right side is a copy of the left, so symmetry has to be 1 in each row.
        layout.m_rightBks.Copy(layout.m_leftBks);
        ASSERT_TRUE(RoadPub::GetRoadSesType(layout));
        EXPECT_EQ(layout.m_nLayoutType, row.type) << "row " << &row - rows;
        EXPECT_EQ(layout.m_nSymmetry, 1);
    }
    // The kinds agree and only the sidewalks differ, 3 against 3.5: that is enough to lose the
    // symmetry, but the call still succeeds.
    CRdSesData uneven = Layout({K(7.5), R(3)}, {K(7.5), R(3.5)});
    ASSERT_TRUE(RoadPub::GetRoadSesType(uneven));
    EXPECT_EQ(uneven.m_nSymmetry, 0);
    CRdSesData oneSided = Layout({K(7.5)}, {});
    // A value that no section type has, so that a write would show even though the call fails.
    oneSided.m_nLayoutType = 9;
    EXPECT_FALSE(RoadPub::GetRoadSesType(oneSided));
    EXPECT_EQ(oneSided.m_nLayoutType, 9) << "nothing written";
}

TEST_F(RoadEdgesTest, BoardsAreConfirmedByTheTemplateOnlyWhenEveryBoardAgrees) {
    const SptIdEpt segment = EastSegment();
    AcDbObjectIdArray edges;
    ASSERT_TRUE(
        RoadPub::LineToRoad(segment, Layout({K(7.5), R(3)}), RoadPub::kMainRoad, 40, L"Main", false, edges));
    ads_name centre;
    ASSERT_EQ(acdbGetAdsName(centre, segment.id), Acad::eOk);
    Road road = RoadOf(edges);
    CArray<BkEnt, BkEnt&> boards;
    RoadPub::GetBkEntArr(centre, road, boards);
    ASSERT_EQ(boards.GetSize(), 4);
    // Across the road from left to right: sidewalk, lane, lane, sidewalk. These codes are not
    // those of CBkData: here a confirmed lane is 3 and a confirmed sidewalk 2.
    const int confirmed[] = {2, 3, 3, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boards[i].bklx, confirmed[i]) << i;
    EXPECT_EQ(boards[0].leftId, edges[1]) << "left outer board first";
    EXPECT_EQ(boards[1].rightId, segment.id);
    EXPECT_EQ(boards[2].leftId, segment.id);
    EXPECT_EQ(boards[3].rightId, edges[3]);

    CArray<BkEnt, BkEnt&> left, right;
    RoadPub::GetBkEntArr(centre, road, left, right);
    ASSERT_EQ(left.GetSize(), 2);
    // The overload with two arrays counts each side from the centre line outwards, so the left
    // side runs the other way round than in the joint array.
    EXPECT_EQ(left[0].bklx, 3);
    EXPECT_EQ(left[1].bklx, 2);

    // A board added by hand beyond the right sidewalk: the template no
    // longer matches, the lanes stay unconfirmed.
    const AcDbObjectId extra = Line(P(0, -14), P(100, -14), L"Road");
    RoadEnt e{extra, 14};
    road.m_RRoadEnt.Add(e);
    RoadPub::GetBkEntArr(centre, road, boards);
    // Four boards and the new one from 10.5 to 14. The array still held four from the first call,
    // so the call fills it afresh and does not append.
    ASSERT_EQ(boards.GetSize(), 5);
    EXPECT_EQ(boards[1].bklx, 0);
    EXPECT_EQ(boards[2].bklx, 0);

    CStringArray l, r;
    // Only the centre line is passed, so the edge added by hand does not count here: still two
    // boards a side.
    RoadPub::GetRoadBKLX(centre, l, r);
    ASSERT_EQ(l.GetSize(), 2);
    EXPECT_EQ(l[0], L"K") << "from the centre line outwards";
    EXPECT_EQ(r[1], L"R");
}

TEST_F(RoadEdgesTest, EntIsOnLayerIgnoresCase) {
    const AcDbObjectId id = Line(P(0, 0), P(1, 0), L"Road-1");
    EXPECT_TRUE(RoadPub::EntIsOnLayer(id, L"ROAD-1"));
    // The start of a layer's name is no match; the whole name has to agree.
    EXPECT_FALSE(RoadPub::EntIsOnLayer(id, L"Road"));
    EXPECT_FALSE(RoadPub::EntIsOnLayer(id, L""));
    EXPECT_FALSE(RoadPub::EntIsOnLayer(AcDbObjectId(), L"Road-1"));
    using NamePtr = const std::remove_extent_t<ads_name>*;
    // The typed null selects the overload that takes an entity name, which has to answer false as
    // the one for a null id does.
    EXPECT_FALSE(RoadPub::EntIsOnLayer(NamePtr{nullptr}, L"Road-1"));
}

} // namespace
