// Board division geometry: the region filling, offsetting and transverse
// line routines by table, the corner points at crossings, and the three
// automatic divisions of a crossroads.
#include "junctionwork/division/boarddivide.h"

#include "divisiontest.h"

#include "junctionwork/model/cornermark.h"

#include "db/dbents2.h"
#include "ed/aced.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

using divisiontest::At;
using divisiontest::Board;
using divisiontest::kKerbMid;
using divisiontest::kX0;
using divisiontest::kY0;

// Draws small figures at known coordinates, runs one division routine on them and reads the
// resulting lines back from the board layer to compare their positions with a table. Coordinates
// in the tables are relative to the shared origin that At adds, so a line's level is simply its x
// or y. The fixture's helpers reduce the drawn lines to sorted levels, compare two lists and test
// a level against a step. As the helpers read whatever board lines the drawing holds, the table
// loops erase what a row drew before the next row starts. The later tests set the fields of a
// CJckBKHF, run its three methods on a crossroads and check that the lines stay inside the
// boundary.
class BoardDivideTest : public divisiontest::DivisionTest {
protected:
    // Lines that are neither horizontal nor vertical drop out, while two lines at one level give
    // two entries, so a doubled line shows up in the count. The result ascends, and the expected
    // lists must do so too: offsets drawn at -4 and then -8 are written {-8, -4}.
    std::vector<double> Levels(bool horizontal) {
        std::vector<double> levels;
        for (const Board& b : Boards())
            if (horizontal ? b.Horizontal() : b.Vertical()) levels.push_back(horizontal ? b.a.y : b.a.x);
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    // The size check returns from this helper alone, before an index could pass the end of the
    // shorter list; the calling test then goes on with its next steps.
    static void ExpectLevels(const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-6) << i;
    }
    // Rounding to the nearest step lets a value just under a multiple pass: 8.9999999 with step 3
    // gives k = 3 and a difference of 1e-7. A level of 10 with step 4 is 2 away from its nearest
    // multiples and fails.
    static bool IsMultiple(double value, double step) {
        const double k = std::round(value / step);
        return std::fabs(value - k * step) < 1e-6;
    }
    // ads_name is an array type and can't be returned by value, so Name fills this member and
    // returns a reference to it. The next call of Name overwrites the earlier result.
    ads_name m_name = {0, 0};
    ads_name& Name(AcDbObjectId id) {
        acdbGetAdsName(m_name, id);
        return m_name;
    }
};

TEST_F(BoardDivideTest, RidgeOffsetsReachOneWidthBeyondTheFarthestSidePoint) {
    struct Row {
        double far;
        double width;
        std::vector<double> ys;
    } rows[] = {{5, 3, {3, 6}}, {6, 3, {3, 6}}, {1, 3, {3}}, {7.5, 2.5, {2.5, 5, 7.5}}};
    // The last offset is the first one that reaches the farthest side point: for 5 at width 3 the
    // line at 3 falls short and 6 ends the row. A point lying exactly on a step needs no further
    // line, so 6 also gives {3, 6} and 7.5 at width 2.5 ends at 7.5.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.far);
        const AcDbObjectId base = Line(0, 0, 100, 0, L"OTHER");
        junctionwork::CJckBKHF division;
        division.m_boardWidth = row.width;
        AcGePoint3dArray sides;
        sides.append(At(30, 1));
        // The farther point comes second, so a routine that looked at the first point alone would
        // stop after the line at 3.
        sides.append(At(60, row.far));
        AcDbObjectIdArray ids;
        division.OffsetRidgeBySteps(base, sides, ids);
        EXPECT_EQ(ids.length(), static_cast<int>(row.ys.size()));
        ExpectLevels(Levels(true), row.ys);
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-DL-JCKBK")))
            KV::Erase(id);
        // The base line is on another layer, so the filtered loop above doesn't find it; left in
        // place it would stay in the drawing for the next row.
        KV::Erase(base);
    }
}

TEST_F(BoardDivideTest, ParallelLinesFillTheRegionFromAnyThroughPoint) {
    struct Row {
        const char* what;
        double tx, ty, spacing;
        bool result;
        std::vector<double> ys;
    } rows[] = {
        {"through a point inside", 10, 11, 5, true, {1, 6, 11, 16}},
        {"through a point 10 below the square", 10, -9, 5, true, {1, 6, 11, 16}},
        {"through a point far above", 3, 61, 5, true, {1, 6, 11, 16}},
        {"a spacing too small", 10, 11, 1e-11, false, {}},
    };
    // The through point only fixes the phase of the lines and may lie outside the region. From 11,
    // from -9 and from 61 steps of 5 all land on 1, 6, 11 and 16, while the next ones, -4 and 21,
    // miss the square. The tiny spacing must be refused with nothing drawn.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<AcDbPolyline> square(Square(0, 0, 20, 20));
        EXPECT_EQ(junctionwork::CreateParallelLinesInRegion(square.get(), At(row.tx, row.ty), 0, row.spacing),
                  row.result);
        ExpectLevels(Levels(true), row.ys);
        for (const Board& b : Boards()) {
            // The smaller and larger x are compared because a line may be drawn in either
            // direction; its ends must lie on the square's left and right sides.
            EXPECT_NEAR(std::min(b.a.x, b.b.x), 0, 1e-6);
            EXPECT_NEAR(std::max(b.a.x, b.b.x), 20, 1e-6);
        }
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-DL-JCKBK")))
            KV::Erase(id);
    }
    EXPECT_FALSE(junctionwork::CreateParallelLinesInRegion(nullptr, At(0, 0), 0, 5));
    // Across a square turned by 30 degrees every line ends on its sides.
    std::unique_ptr<AcDbPolyline> square(Square(0, 0, 20, 20));
    // Measured across the lines the square reaches 10 * (cos 30 + sin 30), about 13.66, to each
    // side of its centre. Offsets 0, 4, 8 and 12 fit, which makes seven lines; the check asks for
    // at least six.
    ASSERT_TRUE(junctionwork::CreateParallelLinesInRegion(square.get(), At(10, 10), M_PI / 6, 4));
    const std::vector<Board> boards = Boards();
    EXPECT_GE(boards.size(), 6u);
    for (const Board& b : boards) {
        const AcGeVector3d along = b.b - b.a;
        // The absolute value accepts a line drawn from either end.
        EXPECT_NEAR(std::fabs(along.normal().dotProduct(AcGeVector3d(std::cos(M_PI / 6), std::sin(M_PI / 6), 0))), 1,
                    1e-9);
        for (const AcGePoint3d& p : {b.a, b.b})
            EXPECT_TRUE(std::fabs(p.x) < 1e-6 || std::fabs(p.x - 20) < 1e-6 || std::fabs(p.y) < 1e-6 ||
                        std::fabs(p.y - 20) < 1e-6);
    }
}

TEST_F(BoardDivideTest, PerpendicularLinesStepBothWaysFromTheBasePoint) {
    struct Row {
        double baseX;
        std::vector<double> xs;
    } rows[] = {{2, {2, 7, 12, 17}}, {12, {7, 12, 17}}, {4.5, {4.5, 9.5, 14.5}}};
    // The guide runs from x = 2 to 19, and this range, not the square's, limits the steps: from
    // 4.5 the next places, -0.5 and 19.5, get no line. A base point on the guide's start does get
    // one, as in the first row, but stepping back from 12 gives 7 and no line at 2.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.baseX);
        const AcDbObjectId guide = Line(2, 10, 19, 10, L"OTHER");
        std::unique_ptr<AcDbPolyline> square(Square(0, 0, 20, 20));
        EXPECT_TRUE(junctionwork::CreatePerpLinesAlongCurve(square.get(), At(row.baseX, 10), guide, 5));
        ExpectLevels(Levels(false), row.xs);
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-DL-JCKBK")))
            KV::Erase(id);
        KV::Erase(guide);
    }
}

TEST_F(BoardDivideTest, OffsetsToAPointStopShortOfIt) {
    struct Row {
        double sideY;
        std::vector<double> ys;
    } rows[] = {{10, {4, 8}}, {8, {4}}, {3, {}}, {-9, {-8, -4}}};
    // Here a line that would fall on the point itself is left out: 8 at step 4 gives only 4. With
    // 3 not even one step fits, and the call still returns true with an empty list. A point below
    // the base line turns the offsets to that side, so -9 gives -4 and -8.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sideY);
        const AcDbObjectId base = Line(0, 0, 100, 0, L"OTHER");
        AcDbObjectIdArray ids;
        EXPECT_TRUE(junctionwork::OffsetToPoint(Name(base), At(50, row.sideY), 4, ids));
        EXPECT_EQ(ids.length(), static_cast<int>(row.ys.size()));
        ExpectLevels(Levels(true), row.ys);
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-DL-JCKBK")))
            KV::Erase(id);
        KV::Erase(base);
    }
}

TEST_F(BoardDivideTest, TransverseLinesStepByTheWidthUntilTheKerbPointIsPassed) {
    m_boundary = Add(Square(-50, -50, 50, 50), L"PP-DL-JCKBJ");
    junctionwork::CJckBKHF division;
    division.m_boundary = m_boundary;
    division.m_boardWidth = 3;
    division.m_boardLength = 4;
    struct Row {
        bool fromCrossing;
        double k;
        std::vector<double> first;
    } rows[] = {{true, 10, {0, 3, 6, 9, 12, 16, 20}}, {false, 10, {3, 6, 9, 12, 16}}, {true, -7, {0, -3, -6, -9, -13}}};
    // With k = 10 the width 3 is used up to 12, the first place past the kerb point, and from
    // there the length 4 gives 16 and 20. Without the crossing the row starts at 3 instead of 0.
    // For -7 the change comes at -9, so the next line is at -13.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.k);
        AcArray<void*> lines;
        ASSERT_TRUE(division.CreateTransverseXLines(lines, At(0, 0), At(row.k, 0), row.fromCrossing));
        std::vector<double> xs;
        for (void* item : lines) {
            auto* line = static_cast<AcDbXline*>(item);
            EXPECT_NEAR(std::fabs(line->unitDir().y), 1, 1e-9);
            xs.push_back(line->basePoint().x - kX0);
            // The array holds plain pointers and doesn't free the lines, so the test deletes them,
            // and does so before the assertion below can leave the function.
            delete line;
        }
        ASSERT_GE(xs.size(), row.first.size());
        for (size_t i = 0; i < row.first.size(); ++i)
            EXPECT_NEAR(xs[i], row.first[i], 1e-9) << i;
        // Then by the length up to the last line that still meets the square.
        EXPECT_GT(std::fabs(xs.back()), 46);
        // From 12 in steps of 4 the last line is at 48, as 52 misses the square; on the negative
        // side it is at -49.
        EXPECT_LE(std::fabs(xs.back()), 50);
    }
}

TEST_F(BoardDivideTest, OneCornerPointAPlace) {
    struct Row {
        const char* what;
        std::vector<std::array<double, 4>> lines;
        size_t marks;
    } rows[] = {
        {"three lines through one point", {{0, -5, 0, 5}, {-5, 0, 5, 0}, {-5, -5, 5, 5}}, 1},
        {"two crossings 0.3 apart", {{0, -5, 0, 5}, {-5, 0, 5, 0}, {0.3, -5, 0.3, 5}}, 1},
        {"a grid of two by two", {{0, -5, 0, 5}, {2, -5, 2, 5}, {-5, 0, 5, 0}, {-5, 2, 5, 2}}, 4},
        {"lines that do not meet", {{0, 0, 1, 0}, {0, 1, 1, 1}}, 0},
    };
    // The marks are counted by place, not by pair of lines. Three lines through one point make
    // three crossings but one mark, and the crossings at x = 0 and 0.3 also share one, while those
    // 2 apart keep their own.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbObjectIdArray ids;
        for (const auto& l : row.lines)
            ids.append(Line(l[0], l[1], l[2], l[3], L"PP-DL-JCKBK"));
        // The result is 0 also for lines that don't meet, so it says nothing about how many marks
        // were made.
        EXPECT_EQ(junctionwork::ProcessCrosswayBoards(ids), 0);
        const auto marks = suitetest::EntitiesOf<AcDbCircle>(Db(), L"PP-DL-JCKPT");
        EXPECT_EQ(marks.size(), row.marks);
        for (AcDbObjectId id : marks) {
            AcDbCircle* c = nullptr;
            // Opened for writing because the mark is erased as well as measured; a mark left
            // behind would be counted in the next row.
            ASSERT_EQ(acdbOpenObject(c, id, AcDb::kForWrite), Acad::eOk);
            EXPECT_DOUBLE_EQ(c->radius(), junctionwork::kCornerMarkRadius);
            c->erase();
            c->close();
        }
        for (AcDbObjectId id : ids)
            KV::Erase(id);
    }
}

// The crossroads divided by each method: every board line on the board
// layer, inside the boundary, parallel or square to the ridges; those beside
// a ridge at multiples of the width 3 from it, those across at the steps of
// the method.
TEST_F(BoardDivideTest, TheThreeMethodsDivideTheCrossroads) {
    // The two lists name lines that must be present; other lines may be there too, and the loop
    // below limits the levels those may have.
    struct Row {
        int method;
        std::vector<double> mustY; // horizontal lines that must be there
        std::vector<double> mustX; // vertical lines that must be there
    } rows[] = {
        {1, {0, 3, 6, 9, -9, 12, 16, 28, -28}, {0, 4, -4, 28, -28, 3, -6}},
        {2, {0, 3, -3, 9, 12, 30}, {0, 3, 6, 9, 13, 29, -3, -9, -13, -29}},
        {3, {0, 3, -9, 12, 28, -28}, {0, 3, -9, 12, 28, -28}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        Crossroads();
        // The boundary, the ridges, the board sizes and the kerb points all have to be set before
        // the division runs. Method one is given its kerb points in m_kerbPointsA, the other two
        // in m_kerbPointsB.
        junctionwork::CJckBKHF division;
        division.m_boundary = m_boundary;
        division.m_ridge1 = m_ridge1;
        division.m_ridge2 = m_ridge2;
        division.m_boardLength = 4;
        division.m_boardWidth = 3;
        (row.method == 1 ? division.m_kerbPointsA : division.m_kerbPointsB) = KerbMids();
        const bool done = row.method == 1   ? division.DivideByMethodOne()
                          : row.method == 2 ? division.DivideByMethodTwo()
                                            : division.DivideByMethodThree();
        EXPECT_TRUE(done);
        const std::vector<Board> boards = Boards();
        ASSERT_FALSE(boards.empty());
        // Levels are kept as whole thousandths, so 3.0000001 and 3 are both 3000 and the lookups
        // below can be exact.
        std::set<long> ys, xs;
        for (const Board& b : boards) {
            EXPECT_TRUE(b.Horizontal() || b.Vertical()) << b.a.x << "," << b.a.y << " " << b.b.x << "," << b.b.y;
            // The middle is tested as well as the ends, because a line between two legs can have
            // both ends inside the cross and still run outside it across a corner.
            EXPECT_TRUE(InsideBoundary(b.a) && InsideBoundary(b.b) && InsideBoundary((b.a + (b.b - b.a) / 2)))
                << b.a.x << "," << b.a.y << " " << b.b.x << "," << b.b.y;
            const double level = b.Horizontal() ? b.a.y : b.a.x;
            // Used only in the failure message: how near a horizontal line comes to x = 0.
            const double across = b.Horizontal() ? std::min(std::fabs(b.a.x), std::fabs(b.b.x)) : 0;
            if (row.method == 2 && b.Vertical()) {
                // Method two counts the length from 9 outwards on both sides, so 13 and 29 are
                // right (9 + 4 and 9 + 5 * 4) though neither is a multiple of 3 or 4.
                EXPECT_TRUE(IsMultiple(level, 3) || IsMultiple(std::fabs(level) - 9, 4)) << level;
            } else {
                EXPECT_TRUE(IsMultiple(level, 3) || IsMultiple(level, 4)) << level << " " << across;
            }
            (b.Horizontal() ? ys : xs).insert(std::lround(level * 1000));
        }
        for (double y : row.mustY)
            EXPECT_TRUE(ys.count(std::lround(y * 1000))) << "y " << y;
        for (double x : row.mustX)
            EXPECT_TRUE(xs.count(std::lround(x * 1000))) << "x " << x;
        // The longitudinal line 3 beside the main ridge runs the whole
        // junction, from leg end to leg end.
        if (row.method != 2) {
            const bool whole = std::any_of(boards.begin(), boards.end(), [](const Board& b) {
                return b.Horizontal() && std::fabs(b.a.y - 3) < 1e-6 && std::fabs(std::fabs(b.a.x - b.b.x) - 62) < 1e-6;
            });
            EXPECT_TRUE(whole);
        }
        // The boundary and ridges go too, since Crossroads draws them anew for the next row.
        for (AcDbObjectId id : suitetest::Entities(Db()))
            KV::Erase(id);
    }
}

TEST_F(BoardDivideTest, MethodTwoBesideTransverseLinesParallelToTheSecondRidgeDividesSimply) {
    // The transverse lines of method two are square to the main road: on the
    // crossroads they run along the second ridge, which therefore meets none
    // of them in one point; the division is the simpler one, the
    // transverse lines clipped by the boundary and longitudinal lines at the
    // width through the crossing.
    Crossroads();
    // Board width and length keep the class's own defaults here, and the spacing of 3 expected
    // below rests on them.
    junctionwork::CJckBKHF division;
    division.m_boundary = m_boundary;
    division.m_ridge1 = m_ridge1;
    division.m_ridge2 = m_ridge2;
    division.m_kerbPointsB = KerbMids();
    ASSERT_TRUE(division.DivideByMethodTwo());
    // Only lines longer than 60 are collected, which leaves out the short cross lines in the two
    // horizontal legs.
    std::vector<double> xs;
    for (const Board& b : Boards())
        if (b.Vertical() && std::fabs(b.a.y - b.b.y) > 60) xs.push_back(b.a.x);
    std::sort(xs.begin(), xs.end());
    ExpectLevels(xs, {-6, -3, 0, 3, 6}); // across the vertical leg all the way
    // No work line is left: the chords are gone, the ridges stay.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbXline>(Db()).size(), 0u);
    EXPECT_EQ(Count(L"RROAD"), 2u);
}

TEST_F(BoardDivideTest, TheMethodsFailWithoutTwoKerbPointsEachSide) {
    Crossroads();
    AcGePoint3dArray skewed = KerbMids();
    skewed[2] = At(kKerbMid, -1); // three right of the second ridge
    skewed[3] = At(kKerbMid, 1);
    for (int method : {2, 3}) {
        SCOPED_TRACE(method);
        junctionwork::CJckBKHF division;
        division.m_boundary = m_boundary;
        division.m_ridge1 = m_ridge1;
        division.m_ridge2 = m_ridge2;
        // Both methods under test take their kerb points from this field, so one assignment serves
        // either.
        division.m_kerbPointsB = skewed;
        EXPECT_FALSE(method == 2 ? division.DivideByMethodTwo() : division.DivideByMethodThree());
    }
    // The text is looked for once after both runs, so it shows that at least one of them printed
    // the message.
    EXPECT_NE(suitetest::CommandLineText().find(L"本道路不适合用此方法进行板块划分!!!"), std::wstring::npos);
}

TEST_F(BoardDivideTest, BoardLinesAreCurvesOnTheBoardLayer) {
    ASSERT_TRUE(junctionwork::CreateBoardLine(At(0, 0), At(5, 0)));
    const auto lines = suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-DL-JCKBK");
    ASSERT_EQ(lines.size(), 1u);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, lines[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(junctionwork::IsBoardLine(e));
    e->close();
    // This line is never added to the drawing: the test works on the entity's class and layer name
    // alone, and the lower-case name below must match too.
    AcDbLine other(At(0, 0), At(1, 0));
    other.setLayer(L"pp-dl-jckbk");
    EXPECT_TRUE(junctionwork::IsBoardLine(&other));
    // A closed curve counts as well, since any curve on the layer qualifies; the text further down
    // is on the same layer but is no curve.
    AcDbCircle circle(At(0, 0), AcGeVector3d::kZAxis, 1);
    circle.setLayer(L"PP-DL-JCKBK");
    EXPECT_TRUE(junctionwork::IsBoardLine(&circle));
    AcDbText text;
    text.setLayer(L"PP-DL-JCKBK");
    EXPECT_FALSE(junctionwork::IsBoardLine(&text));
    // The same object that passed above now fails, which shows that the layer decides as well as
    // the class.
    other.setLayer(L"OTHER");
    EXPECT_FALSE(junctionwork::IsBoardLine(&other));
}

} // namespace
