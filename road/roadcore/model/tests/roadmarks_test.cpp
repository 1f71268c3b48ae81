// Direction marks and small geometry at survey coordinates: the view
// fraction and the circular mark's block, the temporary glyphs' strokes,
// points along a curve, the foot of a perpendicular and interval overlaps.
#include "frame_test.h"
#include "modelfixture.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/roadmarks.h"

#include "editorkit/selset.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using modeltest::kE;
using modeltest::kN;
using modeltest::P;

// Checks direction marks and small plane geometry against coordinates worked out by hand. The
// fixture sets a view 300 units high, from which the mark sizes follow, and then clears the
// transient graphics so that ExpectStrokes sees the strokes of the call under test. The circular
// mark is read back from the drawing as a block reference, the glyphs from the visible vectors,
// and the last two tests need no drawing. Points are offsets from kE, kN, and this tolerance of
// 1e-6 allows for rounding at such large coordinates.
const AcGeTol kRoadMarksTol(1e-6, 1e-6);

class RoadMarksTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        StartAppInfo();
        // A view 300 units high (400 wide on the 4:3 screen).
        ASSERT_TRUE(Tarvel::zoomWindow(P(-200, -150), P(200, 150)));
        // Last in the set-up, so that nothing drawn earlier is counted among the strokes of a
        // glyph.
        ed::ClearTransientGraphics();
    }
    // Called by the test that needs the block and not by SetUp, so that another test can see what
    // happens when the block drawing is not there.
    void InstallCircMark() {
        const auto to = suitetest::Native(L"T:\\Road\\commres\\block\\dl-c.dwg");
        // The copy does not make directories itself and would fail without this step.
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(suitetest::SourceRoot() / "road/roadcore/data/commres/block/dl-c.dwg", to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b) {
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(new AcDbLine(a, b), true, id), Acad::eOk);
        return id;
    }
    struct Stroke {
        AcGePoint3d from, to;
    };
    // Compares strokes in drawing order and by direction: a line drawn from its tip to its foot
    // does not match one expected the other way round. Changing the order in which a glyph is
    // drawn therefore means changing the expected list too.
    static void ExpectStrokes(const std::vector<Stroke>& expected) {
        const auto drawn = ed::VisibleVectors();
        // Stops here on a different count, because the loop uses the index of a drawn stroke to
        // read the expected ones.
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            const AcGePoint3d from(drawn[i].from[0], drawn[i].from[1], drawn[i].from[2]);
            const AcGePoint3d to(drawn[i].to[0], drawn[i].to[1], drawn[i].to[2]);
            EXPECT_EQ(drawn[i].color, RoadPub::kMarkColour);
            EXPECT_FALSE(drawn[i].highlight);
            // The message takes kE and kN off again, so a failing stroke reads in the same small
            // numbers as the expected list.
            EXPECT_TRUE(from.isEqualTo(expected[i].from, kRoadMarksTol) && to.isEqualTo(expected[i].to, kRoadMarksTol))
                << "stroke " << i << ": " << from.x - kE << "," << from.y - kN << " → " << to.x - kE << ","
                << to.y - kN;
        }
    }
};

TEST_F(RoadMarksTest, TheCircularMarkIsTheSystemBlockAtAFifteenthOfTheView) {
    // The view height of 300 divided by 15 gives 20, the scale expected of the block reference in
    // x and y.
    EXPECT_NEAR(RoadPub::dw_psc(15), 20.0, 1e-9);
    InstallCircMark();
    const double at[3] = {kE + 10, kN + 20, 0};
    ads_name mark = {0, 0};
    ASSERT_TRUE(RoadPub::Draw_CircVector(at, mark));
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, mark), Acad::eOk);
    AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
    ASSERT_EQ(ref.openStatus(), Acad::eOk);
    EXPECT_TRUE(ref->position().isEqualTo(P(10, 20), kRoadMarksTol));
    EXPECT_NEAR(ref->scaleFactors().sx, 20.0, 1e-9);
    EXPECT_NEAR(ref->scaleFactors().sy, 20.0, 1e-9);
    AcDbObjectPointer<AcDbBlockTableRecord> block(ref->blockTableRecord(), AcDb::kForRead);
    ASSERT_EQ(block.openStatus(), Acad::eOk);
    const wchar_t* name = nullptr;
    block->getName(name);
    EXPECT_STREQ(name, L"dl-c");
    // Remembers an entity inside the block definition. If the second mark defined the block anew,
    // the old contents would be erased and this id would no longer open.
    AcDbObjectId first;
    {
        AcDbBlockTableRecordIterator* it = nullptr;
        block->newIterator(it);
        ASSERT_FALSE(it->done());
        it->getEntityId(first);
        delete it;
    }
    const AcDbObjectId blockId = ref->blockTableRecord();
    // Both are closed by hand before the next insertion, which would otherwise meet the block and
    // its reference still open here.
    block.close();
    ref.close();

    // A second mark uses the block as the drawing holds it.
    ads_name again = {0, 0};
    ASSERT_TRUE(RoadPub::Draw_CircVector(at, again));
    AcDbObjectId againId;
    ASSERT_EQ(acdbGetObjectId(againId, again), Acad::eOk);
    AcDbObjectPointer<AcDbBlockReference> second(againId, AcDb::kForRead);
    ASSERT_EQ(second.openStatus(), Acad::eOk);
    // The same definition id shows that no second block was added; the check on the first entity
    // shows that the existing one was not refilled.
    EXPECT_EQ(second->blockTableRecord(), blockId);
    AcDbObjectPointer<AcDbEntity> kept(first, AcDb::kForRead);
    EXPECT_EQ(kept.openStatus(), Acad::eOk) << "the block's entities were not made again";
}

TEST_F(RoadMarksTest, AMissingBlockDrawingInsertsNothing) {
    const double at[3] = {kE, kN, 0};
    AcDbObjectId id;
    EXPECT_FALSE(RoadPub::vorl_ins_sysblk(L"dl-c", at, 1, 1, 0, id));
    EXPECT_TRUE(id.isNull());
    // Arbitrary values that must survive, since a mark that could not be drawn may not touch the
    // caller's name.
    ads_name mark = {7, 9};
    EXPECT_FALSE(RoadPub::Draw_CircVector(at, mark));
    EXPECT_EQ(mark[0], 7);
    EXPECT_EQ(mark[1], 9);
}

TEST_F(RoadMarksTest, TheAxisGlyphAlongTheAngle) {
    // s = 300 / 10 = 30, angle 0: X tip (30, 0), Y tip (0, 30), X at
    // (36, 0), Y at (9, 30); letter strokes 7.5 from their centres.
    const double at[3] = {kE, kN, 0};
    ASSERT_EQ(RoadPub::Draw_Vector(at, 0.0), 1);
    // A letter stroke reaches 7.5 from its centre at 60 degrees, so c is 3.75 across and s3 about
    // 6.495 up. An arrow barb is 6 long at 30 degrees to its shaft, so h is about 5.196 back from
    // the tip and 3 to the side.
    const double c = 7.5 * 0.5, s3 = 7.5 * std::sqrt(3.0) / 2, h = 6 * std::sqrt(3.0) / 2;
    // The order is the X shaft with its two barbs, the Y shaft with its two, then the letters. The
    // last stroke of the Y ends at the letter's centre (9, 30), while the other three letter
    // strokes run right through theirs.
    ExpectStrokes({
        {P(0, 0), P(30, 0)},
        {P(30 - 6 * std::sqrt(3.0) / 2, 3), P(30, 0)},
        {P(30 - 6 * std::sqrt(3.0) / 2, -3), P(30, 0)},
        {P(0, 0), P(0, 30)},
        {P(3, 30 - h), P(0, 30)},
        {P(-3, 30 - h), P(0, 30)},
        {P(36 + c, s3), P(36 - c, -s3)},
        {P(36 - c, s3), P(36 + c, -s3)},
        {P(9 + c, 30 + s3), P(9 - c, 30 - s3)},
        {P(9 - c, 30 + s3), P(9, 30)},
    });
}

TEST_F(RoadMarksTest, TheDoubleArrowGlyphAlongTheAngle) {
    // Turned a quarter: A up at (0, 30), B down, + at (0, 45), − at (0, -45).
    const double at[3] = {kE, kN, 0};
    ASSERT_EQ(RoadPub::Draw_ArrowVector(at, ge::kPi / 2), 1);
    // The barbs again are 6 long at 30 degrees: about 5.196 along the arrow and 3 across it.
    const double h = 6 * std::sqrt(3.0) / 2;
    // The signs turn with the glyph. At a quarter turn the single stroke of the minus stands
    // upright, from -40.5 to -49.5, and the plus reaches 4.5 either way from (0, 45). The last
    // stroke is a tick of 6 across the middle.
    ExpectStrokes({
        {P(0, 0), P(0, 30)},
        {P(0, 0), P(0, -30)},
        {P(0, 30), P(3, 30 - h)},
        {P(0, 30), P(-3, 30 - h)},
        {P(0, -30), P(-3, -30 + h)},
        {P(0, -30), P(3, -30 + h)},
        {P(0, 49.5), P(0, 40.5)},
        {P(-4.5, 45), P(4.5, 45)},
        {P(0, -40.5), P(0, -49.5)},
        {P(-3, 0), P(3, 0)},
    });
}

TEST_F(RoadMarksTest, PointsAFifthAndATenthAlongACurve) {
    const AcDbObjectId id = Line(P(0, 0), P(100, 0));
    ads_name line;
    ASSERT_EQ(acdbGetAdsName(line, id), Acad::eOk);
    // The point lies a fifth of the way from p1 to p2: from 40 towards 0 it is 40 - 40/5 = 32, and
    // from 40 towards 100 it is 40 + 60/5 = 52.
    struct Row {
        const char* what;
        AcGePoint3d p1, p2;
        double expected;
    } rows[] = {
        {"towards the start", P(40, 0), P(0, 0), 32},
        {"towards the end", P(40, 0), P(100, 0), 52},
    };
    for (const Row& r : rows)
        EXPECT_TRUE(RoadPub::GetQuarterPt(line, r.p1, r.p2).isEqualTo(P(r.expected, 0), kRoadMarksTol)) << r.what;
    // With one point the step is a tenth of the whole curve, taken inwards from the end given: 100
    // - 10 = 90, and 0 + 10 = 10 from the other end.
    EXPECT_TRUE(RoadPub::GetQuarterPt(line, P(100, 0)).isEqualTo(P(90, 0), kRoadMarksTol));
    EXPECT_TRUE(RoadPub::GetQuarterPt(line, P(0, 0)).isEqualTo(P(10, 0), kRoadMarksTol));
}

// Qtyd returns true when the two ends are too close to give a direction, and then hands back the
// first end. The limit lies between 0.005 and 0.02. In the second row the foot is at 3, far beyond
// the end at 0.02, so the line counts as running on past its ends.
TEST(RoadMarksGeometry, FootOfAPerpendicular) {
    struct Row {
        const char* what;
        double bx;
        bool degenerate;
        double fx;
    } rows[] = {
        {"ends 0.005 apart: the first", 0.005, true, 0.0},
        {"ends 0.02 apart: the foot", 0.02, false, 3.0},
    };
    for (const Row& r : rows) {
        const double p[3] = {kE + 3, kN + 4, 0}, a[3] = {kE, kN, 0}, b[3] = {kE + r.bx, kN, 0};
        double out[3] = {0, 0, 0};
        EXPECT_EQ(RoadPub::Qtyd(p, a, b, out), r.degenerate) << r.what;
        EXPECT_NEAR(out[0], kE + r.fx, 1e-6) << r.what;
        EXPECT_NEAR(out[1], kN, 1e-6) << r.what;
    }
}

// InterSection narrows the first interval, 0 to 10, to the part it shares with the second. An
// overlap of 0.0005, as between 9.9995 and 10, counts as mere touching: the result is 0 and the
// interval stays as it was.
TEST(RoadMarksGeometry, OverlapOfTwoIntervals) {
    struct Row {
        double b1, b2;
        int result;
        double a1, a2;
    } rows[] = {
        {10, 20, 0, 0, 10}, {9.9995, 20, 0, 0, 10}, {-20, 0.0005, 0, 0, 10},
        {5, 20, 1, 5, 10},  {2, 8, 1, 2, 8},        {-5, 3, 1, 0, 3},
    };
    for (const Row& r : rows) {
        // Set afresh for each row, because the call writes its result into these two.
        double a1 = 0, a2 = 10;
        EXPECT_EQ(RoadPub::InterSection(a1, a2, r.b1, r.b2), r.result) << r.b1 << " " << r.b2;
        EXPECT_DOUBLE_EQ(a1, r.a1);
        EXPECT_DOUBLE_EQ(a2, r.a2);
    }
}

} // namespace
