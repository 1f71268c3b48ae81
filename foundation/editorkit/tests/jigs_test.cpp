/*
 * Tests interactive polygon input and the entity that a custom jig or a set of wrappers draws
 * through. Polygon input is driven by scripted points and checked by the points returned and the
 * prompts shown. The drawing tests send a picture of known size to a recorder, explode it or
 * append it to the database, then count what comes out. Coordinates are offset by the survey
 * origin throughout, so expected points line up with the scripted ones.
 */
#include "editorkit/jigs.h"

#include "db/dbents.h"
#include "dbframe/stream.h"
#include "dbframe/wrapper.h"
#include "edkfixture.h"
#include "gi/gidraw.h"
#include "testkit/drawing.h"

namespace {

using namespace Tarvel;
using edktest::At;
using edktest::kX;
using edktest::kY;

class JigTest : public edktest::EditorTest {};

// Counterpart of At for expected values: Survey(100, 0) is the point that the answer At(100, 0)
// enters.
AcGePoint3d Survey(double x, double y) {
    return AcGePoint3d(kX + x, kY + y, 0);
}

// A jig whose picture is two lines from the survey origin.
class TwoLinesJig : public CAcEdCustomDrawJig {
public:
    using CAcEdCustomDrawJig::CAcEdCustomDrawJig;
    // Two lines are drawn on every call, which is where the counts of 2 in the tests below come
    // from.
    Acad::ErrorStatus draw(CStreamAcad* stream) override {
        stream->Line(Survey(0, 0), Survey(10, 0));
        stream->Line(Survey(0, 0), Survey(0, 10));
        return Acad::eOk;
    }
};

// A wrapper that draws one line.
class LineWrapper : public CCivilEntity {
public:
    explicit LineWrapper(double y) : m_y(y) {}
    Acad::ErrorStatus Draw(CStreamAcad* stream) override {
        stream->Line(Survey(0, m_y), Survey(20, m_y));
        return Acad::eOk;
    }

private:
    double m_y;
};

// Gives -1 when the space cannot be opened, which differs from the 0 of an empty space. The
// iterator belongs to the caller and is deleted before the space is closed.
int CountInSpace(AcDbDatabase* db) {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step())
        ++n;
    delete it;
    space->close();
    return n;
}

// Counts the occurrences of a text. The search resumes one character after each hit, so
// overlapping ones count too.
std::size_t EndsOn(const std::wstring& text, const wchar_t* what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(JigTest, PolygonInputTakesSimpleOutlinesAndRejectsCrossingPoints) {
    struct Row {
        const char* what;
        std::vector<std::wstring> answers;
        bool ended;
        std::vector<AcGePoint3d> points;
        std::size_t crossingMessages;
        std::size_t firstPrompts;
    };
    // The outline is tested as closed. After (0, 0), (100, 0), (0, 100), the point (100, 100) is
    // refused because the closing edge back to (0, 0) would cut the edge from (100, 0) to (0, 100)
    // at (50, 50); (-50, 50) cuts nothing. In the undo row the same point is accepted, since (0,
    // 100) has been taken back, and no message appears. Rows that do not end properly return no
    // points, even if some were entered.
    const Row rows[] = {
        {"a triangle",
         {At(0, 0), At(100, 0), At(100, 100), L""},
         true,
         {Survey(0, 0), Survey(100, 0), Survey(100, 100)},
         0,
         1},
        {"a crossing fourth point is dropped and the drag goes on",
         {At(0, 0), At(100, 0), At(0, 100), At(100, 100), At(-50, 50), L""},
         true,
         {Survey(0, 0), Survey(100, 0), Survey(0, 100), Survey(-50, 50)},
         1,
         1},
        {"undo after the first point asks for it again; Enter there ends",
         {At(0, 0), L"Undo", L""},
         false,
         {},
         0,
         2},
        {"undo takes the point's vertex back too",
         {At(0, 0), At(100, 0), At(0, 100), L"Undo", At(100, 100), At(0, 100), L""},
         true,
         {Survey(0, 0), Survey(100, 0), Survey(100, 100), Survey(0, 100)},
         0,
         1},
        {"moves of the cursor before a point",
         {At(0, 0), L"drag " + At(5, 5), At(100, 0), At(0, 100), L""},
         true,
         {Survey(0, 0), Survey(100, 0), Survey(0, 100)},
         0,
         1},
        {"Esc while dragging", {At(0, 0), At(100, 0), L"<esc>"}, false, {}, 0, 1},
        {"Enter at the first point", {L""}, false, {}, 0, 1},
    };
    for (const Row& row : rows) {
        // Empties the text left by the previous row, so that the counts below belong to this row
        // alone.
        suitetest::CommandLineText();
        Answers(row.answers);
        AcGePoint3dArray points;
        points.append(Survey(-1, -1)); // kept: the input appends
        EXPECT_EQ(inputPolygon(points), row.ended) << row.what;
        EXPECT_EQ(Pending(), 0u) << row.what;
        // Fatal, because the loop below would otherwise index past the end. The extra 1 is the
        // point put in beforehand, which also shifts the indices.
        ASSERT_EQ(points.length(), 1 + static_cast<int>(row.points.size())) << row.what;
        for (std::size_t i = 0; i < row.points.size(); ++i)
            EXPECT_TRUE(points[1 + static_cast<int>(i)].isEqualTo(row.points[i], AcGeContext::gTol))
                << row.what << " point " << i;
        const std::wstring shown = suitetest::CommandLineText();
        EXPECT_EQ(EndsOn(shown, L"\n无效点，多边形不能自相交。"), row.crossingMessages) << row.what;
        EXPECT_EQ(EndsOn(shown, L"指定第一点"), row.firstPrompts) << row.what;
    }
}

TEST_F(JigTest, ContainerWithTheViewportFlagDrawsOnlyPerViewport) {
    for (const bool perViewport : {false, true}) {
        TwoLinesJig jig(false, perViewport);
        AcGiRecordingDraw world(Db());
        // A false return from worldDraw asks for viewportDraw to be called for each viewport; true
        // says that the picture is complete.
        EXPECT_EQ(jig.entity()->worldDraw(world.worldDraw()), !perViewport);
        EXPECT_EQ(world.primitives().size(), perViewport ? 0u : 2u);
        AcGiRecordingDraw viewport(Db());
        jig.entity()->viewportDraw(viewport.viewportDraw());
        EXPECT_EQ(viewport.primitives().size(), 2u);
    }
}

TEST_F(JigTest, AnAbortedRegenerationDrawsNothing) {
    TwoLinesJig jig(false, false);
    AcGiRecordingDraw world(Db());
    world.setAbort(true);
    // An abort still returns true, so no drawing per viewport is requested either.
    EXPECT_TRUE(jig.entity()->worldDraw(world.worldDraw()));
    EXPECT_TRUE(world.primitives().empty());
}

TEST_F(JigTest, ExplodingAsBlockGivesOneReferenceAtTheBasePoint) {
    TwoLinesJig asBlock(true, false);
    asBlock.setBasePoint(Survey(3, 4));
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(asBlock.entity()->explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 1);
    // The cast gives null if the piece is of another class, which the next check catches.
    auto* reference = AcDbBlockReference::cast(static_cast<AcDbEntity*>(pieces[0]));
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->position().isEqualTo(Survey(3, 4), AcGeContext::gTol));
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    int inside = 0;
    for (; !it->done(); it->step())
        ++inside;
    delete it;
    block->close();
    // The jig's two lines are inside the block, and the exploded result holds only the reference
    // to it.
    EXPECT_EQ(inside, 2);
    // Exploded pieces are not in a database and belong to the caller, so they are deleted here, as
    // the lines are below.
    delete reference;

    TwoLinesJig separate(false, false);
    AcDbVoidPtrArray lines;
    ASSERT_EQ(separate.entity()->explode(lines), Acad::eOk);
    ASSERT_EQ(lines.length(), 2);
    for (int i = 0; i < lines.length(); ++i) {
        EXPECT_NE(AcDbLine::cast(static_cast<AcDbEntity*>(lines[i])), nullptr);
        delete static_cast<AcDbEntity*>(lines[i]);
    }
}

TEST_F(JigTest, AppendToDatabaseAddsThePictureToTheCurrentSpace) {
    TwoLinesJig jig(false, false);
    // The test compares with the count beforehand, so what the space already holds does not
    // matter.
    const int before = CountInSpace(Db());
    ASSERT_EQ(jig.appendToDatabase(), Acad::eOk);
    EXPECT_EQ(CountInSpace(Db()), before + 2);
}

TEST_F(JigTest, ContainerMembersAreKeptOnceAndDrawnEach) {
    // The container is given addresses of local objects. Declared before it, they are destroyed
    // after it and stay valid for as long as it exists.
    LineWrapper first(0), second(10);
    CAcDbContainerEntity container(false, false);
    container.addMember(&first);
    container.addMember(&first);
    container.addMember(&second);
    // Three additions give two members, since the repeated one is ignored; with one line each, the
    // recorder then gets two primitives.
    EXPECT_EQ(container.members().length(), 2);
    AcGiRecordingDraw world(Db());
    EXPECT_TRUE(container.worldDraw(world.worldDraw()));
    EXPECT_EQ(world.primitives().size(), 2u);
    EXPECT_TRUE(container.removeMember(&first));
    // Removing a member that is no longer there returns false.
    EXPECT_FALSE(container.removeMember(&first));
    container.clearMembers();
    EXPECT_TRUE(container.members().isEmpty());
}

} // namespace
