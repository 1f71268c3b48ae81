/*
 * Exercises the helpers that find a closed boundary polyline round a point, from given entities or
 * from the user's picks, and the ones that collect points and redraw an entity. Most boundary
 * tests draw the same ring with an island, count the entities in the current space, run a helper
 * on scripted answers and count again: temporary entities must all be gone. A boundary handed out
 * belongs to no database, so the test deletes it. Command line text is checked by emptying it
 * first, running the helper, then searching what it wrote.
 */
#include "editorkit/drawutil.h"

#include "db/dbents.h"
#include "ed/grdraw.h"
#include "editorkit/selset.h"
#include "edkfixture.h"
#include "ge/planegeom.h"

namespace {

using namespace Tarvel;
using edktest::At;
using edktest::kX;
using edktest::kY;

class DrawUtilTest : public edktest::EditorTest {
protected:
    AcGePoint3d Survey(double x, double y) { return AcGePoint3d(kX + x, kY + y, 0); }
    // Counts the entities in the current space, or gives -1 when the space cannot be opened. The
    // record is closed again at once, so the helpers under test can open it for writing.
    int Live() {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        const int n = space ? space->entityIds().length() : -1;
        if (space) space->close();
        return n;
    }
    // A 100 x 100 square of lines whose top side is a half circle, with a
    // circle island round (50, 50).
    AcDbObjectIdArray RingWithIsland() {
        AcDbObjectIdArray ids;
        ids.append(AddLine(0, 0, 100, 0));
        ids.append(AddLine(100, 0, 100, 100));
        ids.append(AddLine(0, 100, 0, 0));
        // Runs from (100, 100) over (50, 150) to (0, 100) and so closes the gap between the second
        // and third line. The three lines alone would bound nothing.
        ids.append(Append(new AcDbArc(Survey(50, 100), 50, 0, ge::kPi)));
        ids.append(Append(new AcDbCircle(Survey(50, 50), AcGeVector3d::kZAxis, 10)));
        return ids;
    }
    static unsigned Arcs(const AcDbPolyline* p) {
        unsigned n = 0;
        // The comparison counts as 1 for an arc segment and 0 for any other.
        for (unsigned i = 0; i < p->numVerts(); ++i)
            n += p->segType(i) == AcDbPolyline::kArc;
        return n;
    }
};

TEST_F(DrawUtilTest, NoBoundaryAroundAPointOutsideLeavesTheDrawingAsItWas) {
    RingWithIsland();
    const int before = Live();
    // Called for its side effect: reading the command line text also empties it, so the search
    // below sees only what boundaryAtPoint wrote.
    suitetest::CommandLineText();
    AcDbPolyline* boundary = nullptr;
    EXPECT_FALSE(boundaryAtPoint(Survey(500, 500), boundary));
    EXPECT_EQ(boundary, nullptr);
    EXPECT_EQ(Live(), before);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n边界图素太复杂, 不能形成边界线!"), std::wstring::npos);
    // The caller's message replaces the default one.
    EXPECT_FALSE(boundaryAtPoint(Survey(500, 500), boundary, L"\n没有边界"));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n没有边界"), std::wstring::npos);
}

TEST_F(DrawUtilTest, TheOutlineAroundAPointIsACloneAndEveryMadeEntityGoes) {
    RingWithIsland();
    const int before = Live();
    AcDbPolyline* boundary = nullptr;
    // (20, 20) lies inside the ring and about 42 from the island's centre, well beyond its radius
    // of 10. Both the outline and the island therefore bound the area round it.
    ASSERT_TRUE(boundaryAtPoint(Survey(20, 20), boundary));
    ASSERT_NE(boundary, nullptr);
    EXPECT_EQ(boundary->database(), nullptr);
    EXPECT_TRUE(boundary->objectId().isNull());
    // Three straight sides and one arc make four segments, and a closed polyline has as many
    // vertices as segments.
    EXPECT_EQ(boundary->numVerts(), 4u); // the outline, not the island
    EXPECT_EQ(Arcs(boundary), 1u);
    EXPECT_EQ(Live(), before); // the island's polyline went too
    delete boundary;
}

TEST_F(DrawUtilTest, BoundaryFromEntitiesAsksAndLeavesNoNewEntity) {
    const AcDbObjectIdArray ids = RingWithIsland();
    const int before = Live();
    struct Row {
        const char* what;
        std::vector<std::wstring> answers;
        bool ask;
        bool taken;
    };
    // The answers are what the user types at the question, so the row that does not ask has none.
    // Pending() then shows that no question was put where none was due, and none was skipped.
    const Row rows[] = {
        {"answered no", {L"N"}, true, false},
        {"Esc counts as no", {L"<esc>"}, true, false},
        {"default yes", {L""}, true, true},
        {"without asking", {}, false, true},
    };
    for (const Row& row : rows) {
        Answers(row.answers);
        AcDbPolyline* boundary = nullptr;
        EXPECT_EQ(boundaryFromEntities(ids, Survey(20, 20), boundary, row.ask), row.taken) << row.what;
        EXPECT_EQ(boundary != nullptr, row.taken) << row.what;
        EXPECT_EQ(Live(), before) << row.what;
        EXPECT_EQ(Pending(), 0u) << row.what;
        // Deleting a null pointer does nothing, so the refused rows need no branch.
        delete boundary;
    }
}

TEST_F(DrawUtilTest, PickBoundaryTakesAClosedPolylineAsItIs) {
    auto* square = new AcDbPolyline;
    const double corners[][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (unsigned i = 0; i < 4; ++i)
        square->addVertexAt(i, AcGePoint2d(kX + corners[i][0], kY + corners[i][1]));
    square->setClosed(true);
    Append(square);
    auto* bow = new AcDbPolyline;
    // The first and third sides cross at (250, 50), so this polyline is closed but encloses no
    // single area.
    const double crossing[][2] = {{200, 0}, {300, 100}, {300, 0}, {200, 100}};
    for (unsigned i = 0; i < 4; ++i)
        bow->addVertexAt(i, AcGePoint2d(kX + crossing[i][0], kY + crossing[i][1]));
    bow->setClosed(true);
    Append(bow);

    AcDbPolyline* boundary = nullptr;
    // P asks for an existing polyline, the point hits the square's right side and the empty answer
    // accepts the default.
    Answers({L"P", At(100, 50), L""});
    ASSERT_TRUE(pickBoundary(L"\n边界:", nullptr, boundary));
    ASSERT_NE(boundary, nullptr);
    EXPECT_EQ(boundary->numVerts(), 4u);
    EXPECT_EQ(boundary->database(), nullptr);
    delete boundary;
    boundary = nullptr;

    suitetest::CommandLineText();
    // No third answer is needed: the crossing polyline is turned down before any confirmation. The
    // point lies on its side from (300, 100) to (300, 0).
    Answers({L"P", At(300, 50)});
    EXPECT_FALSE(pickBoundary(L"\n边界:", nullptr, boundary));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n错误: 所选多线段不能构成一个闭合区域!"),
              std::wstring::npos);
    // Enter at the first prompt gives up and leaves the output null.
    Answers({L""});
    EXPECT_FALSE(pickBoundary(L"\n边界:", nullptr, boundary));
    EXPECT_EQ(boundary, nullptr);
    EXPECT_EQ(Pending(), 0u);
}

TEST_F(DrawUtilTest, PickBoundaryAroundAPointOrFromSelectedEntities) {
    RingWithIsland();
    // The view shows the drawing: a point takes the entities in view.
    ASSERT_TRUE(zoomWindow(Survey(-10, -10), Survey(110, 160)));
    const int before = Live();
    struct Row {
        const char* what;
        std::vector<std::wstring> answers;
    };
    // In the second row X starts a selection. The picks hit the left, bottom and right lines, the
    // top of the arc at (50, 150) and the top of the island at (50, 60); Enter ends the selection,
    // and then come the inside point and the confirmation.
    const Row rows[] = {
        {"a point inside", {At(20, 20), L"Y"}},
        {"entities selected first",
         {L"X", At(0, 50), At(50, 0), At(100, 50), At(50, 150), At(50, 60), L"", At(20, 20), L"Y"}},
    };
    for (const Row& row : rows) {
        Answers(row.answers);
        AcDbPolyline* boundary = nullptr;
        EXPECT_TRUE(pickBoundary(L"\n边界:", nullptr, boundary)) << row.what;
        EXPECT_NE(boundary, nullptr) << row.what;
        EXPECT_EQ(Live(), before) << row.what;
        EXPECT_EQ(Pending(), 0u) << row.what;
        delete boundary;
    }
}

TEST_F(DrawUtilTest, PointListNeedsTwoPointsAndTakesItsSegmentsAway) {
    struct Row {
        const char* what;
        std::vector<std::wstring> answers;
        Acad::ErrorStatus result;
        int points;
    };
    // Esc ends the input just as Enter does, and the points given so far are kept: two are enough
    // for success, while a single one is still handed back along with the error.
    const Row rows[] = {
        {"one point", {At(0, 0), L""}, Acad::eInvalidInput, 1},
        {"none", {L"<esc>"}, Acad::eInvalidInput, 0},
        {"three points", {At(0, 0), At(10, 0), At(10, 10), L""}, Acad::eOk, 3},
        {"Esc after two", {At(0, 0), At(10, 0), L"<esc>"}, Acad::eOk, 2},
    };
    for (const Row& row : rows) {
        // Leftover vectors of the row before would otherwise count against this one when
        // VisibleVectors() is checked.
        ed::ClearTransientGraphics();
        suitetest::CommandLineText();
        Answers(row.answers);
        AcArray<AcGePoint3d> points;
        EXPECT_EQ(getPointList(points), row.result) << row.what;
        ASSERT_EQ(points.length(), row.points) << row.what;
        if (row.points > 0) {
            EXPECT_TRUE(points[0].isEqualTo(Survey(0, 0), AcGeContext::gTol)) << row.what;
        }
        EXPECT_TRUE(ed::VisibleVectors().empty()) << row.what;
        // Both sides are truth values: the message must appear exactly in the rows that fail.
        EXPECT_EQ(suitetest::CommandLineText().find(L"\nT最小必须有2个点。") != std::wstring::npos,
                  row.result != Acad::eOk)
            << row.what;
    }
}

TEST_F(DrawUtilTest, RedrawNowAnswersTheOpenError) {
    const AcDbObjectId line = AddLine(0, 0, 10, 0);
    EXPECT_EQ(redrawEntityNow(line), Acad::eOk);
    // A null id cannot be opened, and that error comes back instead of being swallowed.
    EXPECT_NE(redrawEntityNow(AcDbObjectId()), Acad::eOk);
}

} // namespace
