// Board processing (corner marks), trimming to the boundary and out of an
// island, the edge board merge at a kerb, and deleting and stretching
// board corners.
#include "junctionwork/division/boardproc.h"

#include "divisiontest.h"

#include "junctionwork/model/cornermark.h"

#include "ge/planpoint.h"

#include <algorithm>
#include <set>

namespace {

using divisiontest::At;
using divisiontest::Board;
using divisiontest::Pick;
using divisiontest::kX0;
using divisiontest::kY0;

class BoardProcTest : public divisiontest::DivisionTest {
protected:
    // The marks' centres from the origin, sorted.
    std::set<std::pair<long, long>> Marks() {
        std::set<std::pair<long, long>> marks;
        suitetest::ForEachEntity<AcDbCircle>(
            Db(),
            [&](const AcDbCircle& c) {
                marks.insert({std::lround((c.center().x - kX0) * 1000), std::lround((c.center().y - kY0) * 1000)});
            },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKPT"));
        return marks;
    }
    static std::pair<long, long> P(double x, double y) { return {std::lround(x * 1000), std::lround(y * 1000)}; }
    // The total length of the board lines lying on the vertical x or the
    // horizontal y.
    double LengthOn(bool vertical, double level) {
        double total = 0;
        for (const Board& b : Boards())
            if (vertical ? b.Vertical() && std::fabs(b.a.x - level) < 1e-6
                         : b.Horizontal() && std::fabs(b.a.y - level) < 1e-6)
                total += b.a.distanceTo(b.b);
        return total;
    }
    // A square place 40 wide whose corner (40, 40) is a tangent arc of
    // radius 10.
    void RoundedSquare() {
        const double b = std::tan(M_PI / 8);
        m_boundary = Add(Polygon({{{0, 0}, 0}, {{40, 0}, 0}, {{40, 30}, b}, {{30, 40}, 0}, {{0, 40}, 0}}),
                         L"PP-DL-JCKBJ");
    }
    std::unique_ptr<junctionwork::CCrosswayEntitySet> Set() {
        auto set = std::make_unique<junctionwork::CCrosswayEntitySet>(m_boundary);
        EXPECT_EQ(set->Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        return set;
    }
};

TEST_F(BoardProcTest, OneMarkACornerInsideTheBoundary) {
    RoundedSquare();
    Line(10, 0, 10, 40, L"PP-DL-JCKBK");
    Line(10.3, 0, 10.3, 40, L"PP-DL-JCKBK"); // its crossings 0.3 from those of x = 10
    Line(-10, 10, 50, 10, L"PP-DL-JCKBK");
    Line(-5, 5, 5, 25, L"PP-DL-JCKBK"); // meets y = 10 outside, the boundary at (0, 15)
    Add(new AcDbCircle(At(33, 33), AcGeVector3d::kZAxis, 0.25), L"PP-DL-JCKPT"); // an old mark
    Add(new AcDbText(At(33, 34), L"1.0", AcDbObjectId::kNull, 1.0, 0), L"PP-COM");
    const std::set<std::pair<long, long>> want = {
        P(0, 0),   P(40, 0),  P(0, 40),                          // the bends, not the arc's tangent ends
        P(10, 0),  P(10, 40), P(0, 10), P(40, 10), P(10, 10), // the board lines on the boundary and between
        P(0, 15)};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(Eval(L"(dljck_disposalboard)"), L"T");
        EXPECT_EQ(Marks(), want);
        EXPECT_EQ(Count(L"PP-COM"), 0u);
    }
}

TEST_F(BoardProcTest, TrimmedToTheBoundaryAndOutOfTheIsland) {
    RoundedSquare();
    Line(-10, 10, 50, 10, L"PP-DL-JCKBK");
    Line(20, -5, 20, 45, L"PP-DL-JCKBK");
    EXPECT_EQ(Eval(L"(dljck_trimboard)"), L"T");
    EXPECT_NEAR(LengthOn(false, 10), 40, 1e-6);
    EXPECT_NEAR(LengthOn(true, 20), 40, 1e-6);
    for (const Board& b : Boards())
        EXPECT_TRUE(InsideBoundary(b.a) && InsideBoundary(b.b));
    // An island ring on "ROAD-1" from 15 to 25 across and 5 to 15 up, in
    // two pieces joined end to end.
    Add(Polygon({{{15, 5}, 0}, {{25, 5}, 0}, {{25, 15}, 0}, {{15, 15}, 0}}), L"ROAD-1");
    EXPECT_EQ(Eval(L"(dljck_trimlhdboard)"), L"T");
    EXPECT_NEAR(LengthOn(false, 10), 30, 1e-6);
    EXPECT_NEAR(LengthOn(true, 20), 30, 1e-6);
    for (const Board& b : Boards()) {
        const AcGePoint3d m = b.a + (b.b - b.a) / 2;
        EXPECT_FALSE(m.x > 15 && m.x < 25 && m.y > 5 && m.y < 15);
    }
}

TEST_F(BoardProcTest, EdgeBoardsMergeAtTheKerb) {
    // The crossroads' kerb return about (14.5, 14.5): the corner (8, 8) of
    // the lines x = 8 and y = 8 lies 9.19 from its centre, its kerb point
    // 8 from it on the diagonal.
    const double k = divisiontest::kKerbMid;
    const struct {
        const char* what;
        bool innerX, innerY, between;
        bool merged;
    } rows[] = {
        {"two loose pieces", true, true, false, true},
        {"three loose pieces", true, false, false, false},
        {"a board line between corner and kerb", true, true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Crossroads();
        Line(8, 0, 8, 14.5 - std::sqrt(64 - 6.5 * 6.5), L"PP-DL-JCKBK");
        Line(0, 8, 14.5 - std::sqrt(64 - 6.5 * 6.5), 8, L"PP-DL-JCKBK");
        if (row.innerX) Line(4, 0, 4, 10, L"PP-DL-JCKBK");
        if (row.innerY) Line(0, 4, 10, 4, L"PP-DL-JCKBK");
        if (row.between) Line(8.3, 8.6, 8.6, 8.3, L"PP-DL-JCKBK");
        const std::vector<Board> before = Boards();
        auto set = Set();
        set->CropSideBoard(At(8, 8), true);
        const std::vector<Board> after = Boards();
        const bool toKerb = std::any_of(after.begin(), after.end(), [&](const Board& b) {
            return (ge::planDistance(b.a, AcGePoint3d(8, 8, 0)) < 1e-6 &&
                    ge::planDistance(b.b, AcGePoint3d(k, k, 0)) < 1e-6) ||
                   (ge::planDistance(b.b, AcGePoint3d(8, 8, 0)) < 1e-6 &&
                    ge::planDistance(b.a, AcGePoint3d(k, k, 0)) < 1e-6);
        });
        EXPECT_EQ(toKerb, row.merged);
        if (row.merged) {
            EXPECT_NEAR(LengthOn(true, 8), 8, 1e-6); // only the piece below the corner
            EXPECT_NEAR(LengthOn(false, 8), 8, 1e-6);
        } else {
            EXPECT_EQ(after.size(), before.size()); // whole again
            EXPECT_NEAR(LengthOn(true, 8), before[0].a.distanceTo(before[0].b), 1e-6);
        }
        for (AcDbObjectId id : suitetest::Entities(Db()))
            KV::Erase(id);
    }
}

class CornerEditTest : public BoardProcTest {
protected:
    void SetUp() override {
        BoardProcTest::SetUp();
        m_boundary = Add(Square(0, 0, 40, 40), L"PP-DL-JCKBJ");
        for (double at : {10.0, 20.0}) {
            Line(at, 0, at, 40, L"PP-DL-JCKBK");
            Line(0, at, 40, at, L"PP-DL-JCKBK");
        }
    }
};

TEST_F(CornerEditTest, DeletingACrossingRemovesItsArmsOnly) {
    // A pick 0.02 from every crossing changes nothing; the + crossing (10,
    // 10) loses its four arms up to the neighbouring crossings.
    Script(Pick(10.02, 10.02) + L"\n" + Pick(10, 10) + L"\n\n");
    EXPECT_EQ(Eval(L"(dljck_deletecornerpoint)"), L"T");
    EXPECT_NEAR(LengthOn(true, 10), 20, 1e-6);  // from 20 up
    EXPECT_NEAR(LengthOn(false, 10), 20, 1e-6); // from 20 on
    EXPECT_NEAR(LengthOn(true, 20), 40, 1e-6);
    EXPECT_NEAR(LengthOn(false, 20), 40, 1e-6);
    for (const Board& b : Boards())
        EXPECT_FALSE(ge::planDistance(b.a, AcGePoint3d(10, 10, 0)) < 1e-6 ||
                     ge::planDistance(b.b, AcGePoint3d(10, 10, 0)) < 1e-6);
}

TEST_F(CornerEditTest, DeletingATCrossingRemovesItsThreeArms) {
    Line(0, 30, 10, 30, L"PP-DL-JCKBK"); // ends on x = 10
    auto set = Set();
    EXPECT_TRUE(set->DeleteCorner(At(10, 30)));
    EXPECT_NEAR(LengthOn(false, 30), 0, 1e-6);
    EXPECT_NEAR(LengthOn(true, 10), 20, 1e-6); // 0 to 20 stays: the arms ran to 20 and to the boundary
    EXPECT_FALSE(set->DeleteCorner(At(35, 35)));
}

TEST_F(CornerEditTest, StretchingMovesTheCornerOrPutsItBack) {
    // Cancelled: the board lines exactly as before and the tool stops.
    const std::vector<Board> before = Boards();
    Script(Pick(20, 20) + L"\ndrag " + Pick(22, 23) + L"\n<esc>\n");
    EXPECT_EQ(Eval(L"(dljck_stretchcornerpoint)"), L"T");
    std::vector<Board> after = Boards();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NEAR(LengthOn(true, 20), 40, 1e-6);
    EXPECT_NEAR(LengthOn(false, 20), 40, 1e-6);
    // Picked: the four arms end at the cursor.
    Script(Pick(20, 20) + L"\ndrag " + Pick(22, 23) + L"\npoint " + Pick(23, 24) + L"\n\n");
    EXPECT_EQ(Eval(L"(dljck_stretchcornerpoint)"), L"T");
    int ending = 0;
    for (const Board& b : Boards())
        for (const AcGePoint3d& p : {b.a, b.b})
            ending += ge::planDistance(p, AcGePoint3d(23, 24, 0)) < 1e-6 ? 1 : 0;
    EXPECT_EQ(ending, 4);
    // Of x = 20 only the piece below the crossing (20, 10) stays: the arm
    // above ran to the boundary.
    EXPECT_NEAR(LengthOn(true, 20), 10, 1e-6);
}

} // namespace

// A road's board lines without a junction: the selected lines' crossings
// become marks, one a place; an empty selection makes nothing.
TEST_F(BoardProcTest, RoadBoardLinesSelectedGiveTheirCornerMarks) {
    Line(0, 10, 20, 10, L"PP-DL-JCKBK");
    Line(10, 0, 10, 20, L"PP-DL-JCKBK");
    Line(0, 0, 20, 20, L"PP-DL-JCKBK");
    Line(30, 0, 30, 20, L"PP-DL-JCKBK"); // not selected
    Script(L"\n");
    Eval(L"(dl_roaddisposalboard)");
    EXPECT_TRUE(Marks().empty());
    Script(Pick(2, 10) + L"\n" + Pick(10, 2) + L"\n" + Pick(15, 15) + L"\n\n");
    Eval(L"(dl_roaddisposalboard)");
    EXPECT_EQ(Marks(), (std::set<std::pair<long, long>>{P(10, 10)}));
}
