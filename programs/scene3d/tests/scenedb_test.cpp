// The scene database and its entities: kinds, the shared cursor, ownership,
// and what thick lines, polylines and pictures draw.
#include "scene3d/scenedb.h"
#include "scenetest.h"

#include "testkit/sandbox.h"

#include "base/winconst.h"
#include "win/module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using scenetest::GlWindow;

namespace {

// Counts the deletions of the entities a test hands over.
struct Counted : CDbEntity {
    // The counter is shared by several entities and is written from the destructor, so it must
    // outlive the database as well. The tests declare it before the database, which makes it go
    // last.
    explicit Counted(int* deleted) : deleted(deleted) {}
    ~Counted() override { ++*deleted; }
    // Returning false here lets a test tell whether the database ties ownership to the result of
    // creation. `created` shows how many times the call was made.
    bool OnCreate() override {
        ++created;
        return false; // the owner keeps it all the same
    }
    int* deleted;
    int created = 0;
};

// Opens the protected component list to the tests and inherits the constructors, so a probe is
// built just like the line it stands for.
struct LineProbe : CDbLine {
    using CDbLine::CDbLine;
    std::size_t Components() const { return m_components.size(); }
    const CDbEntity* Component(std::size_t i) const { return m_components[i]; }
};

// Exposes the segments along with the stored first and last points, which the tests compare with
// the points they gave.
struct PolylineProbe : CDbPolyline {
    std::size_t Components() const { return m_components.size(); }
    CGePoint3d Start() const { return m_startPoint; }
    CGePoint3d End() const { return m_endPoint; }
};

// One class under test. `yes` must hold each name the class answers to, its own and those of its
// bases, because a name left out is expected to be refused.
struct KindCase {
    const char* name;
    // A factory rather than an object, since entities of different classes are made one at a time
    // and owned through the base pointer.
    std::function<std::unique_ptr<CDbEntity>()> make;
    std::vector<std::wstring> yes;
};

// The library's entry point, found by name in the loaded library as the
// system finds it, reports success for every reason.
TEST(SceneLibrary, TheEntryPointReportsSuccess) {
    // LoadLibrary takes a reference on the module, which the FreeLibrary at the end gives back.
    // The entry address may be called only while that reference is held.
    HMODULE library = LoadLibrary(L"scene3d.dll");
    ASSERT_NE(library, nullptr);
    using Entry = BOOL (*)(HINSTANCE, DWORD, LPVOID);
    // GetProcAddress returns an untyped function pointer. The cast has to match the entry's real
    // signature, since the compiler cannot check it.
    const auto entry = reinterpret_cast<Entry>(GetProcAddress(library, "DllMain"));
    ASSERT_NE(entry, nullptr);
    // The reasons are passed by hand, so the detach calls run while the library is still loaded.
    for (DWORD reason : {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH})
        EXPECT_EQ(entry(reinterpret_cast<HINSTANCE>(library), reason, nullptr), TRUE) << reason;
    FreeLibrary(library);
}

TEST(SceneKinds, EachClassAnswersItsOwnAndItsBasesNames) {
    // Besides the real names the list holds near misses, one in lower case and one with a trailing
    // space, so a match that ignores case or trims its input fails.
    const std::vector<std::wstring> all = {L"Entity", L"BaseLine", L"Padding", L"Curve", L"Line", L"Polyline",
                                           L"entity", L"Line ", L""};
    // The picture has no kind name of its own: it answers to "Entity" alone, so callers cannot
    // pick it out by name.
    const KindCase cases[] = {
        {"entity", [] { return std::make_unique<CDbEntity>(); }, {L"Entity"}},
        {"base line", [] { return std::make_unique<CDbBaseLine>(); }, {L"BaseLine", L"Entity"}},
        {"padding", [] { return std::make_unique<CDbBasePadding>(); }, {L"Padding", L"Entity"}},
        {"curve", [] { return std::make_unique<CDbCurve>(); }, {L"Curve", L"Entity"}},
        {"line", [] { return std::make_unique<CDbLine>(); }, {L"Line", L"Curve", L"Entity"}},
        {"polyline", [] { return std::make_unique<CDbPolyline>(); }, {L"Polyline", L"Curve", L"Entity"}},
        {"picture", [] { return std::make_unique<CDbPicture>(L"T:\\p.bmp", CGePoint3d(), 1.0f, 1.0f); }, {L"Entity"}},
    };
    for (const KindCase& c : cases) {
        const auto entity = c.make();
        for (const std::wstring& kind : all) {
            SCOPED_TRACE(testing::Message() << c.name << " " << testing::PrintToString(kind));
            // The expectation comes from membership in `yes`, so refusals are tested as well. For
            // the line, three of the nine names must match and six must not.
            const bool expected = std::find(c.yes.begin(), c.yes.end(), kind) != c.yes.end();
            EXPECT_EQ(entity->IsKindOf(kind), expected);
        }
    }
    // Desc is called without an object and has to return the same text that IsKindOf accepts for
    // that class.
    EXPECT_STREQ(CDbEntity::Desc(), L"Entity");
    EXPECT_STREQ(CDbBaseLine::Desc(), L"BaseLine");
    EXPECT_STREQ(CDbBasePadding::Desc(), L"Padding");
    EXPECT_STREQ(CDbCurve::Desc(), L"Curve");
    EXPECT_STREQ(CDbLine::Desc(), L"Line");
    EXPECT_STREQ(CDbPolyline::Desc(), L"Polyline");
}

TEST(SceneObjectId, OrderIsByIndexAloneAndTextsAreCopies) {
    // Two fresh ids carry equal indices, so neither sorts before the other.
    CDbObjectId a, b;
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a > b);
    a.SetIndex(-3);
    // The handles are ordered against the indices: "ZZ" sorts after "AA" while -3 sorts before 2.
    // A comparison that looked at handles would turn the results below round.
    a.SetHandle(L"ZZ");
    b.SetIndex(2);
    b.SetHandle(L"AA");
    b.SetType(L"线");
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(a > b);
    EXPECT_TRUE(b > a);
    EXPECT_EQ(a.GetIndex(), -3);
    EXPECT_EQ(b.GetHandle(), L"AA");
    EXPECT_EQ(b.GetType(), L"线");
    // The copy is taken before the source's type changes. If both shared one text, the change
    // would show through in `c`.
    const CDbObjectId c = b;
    b.SetType(L"");
    EXPECT_EQ(c.GetType(), L"线");
}

TEST(SceneDatabase, EmptyDatabaseIteratesToNothing) {
    CDbDatabase db;
    EXPECT_EQ(db.Begin(), nullptr);
    EXPECT_EQ(db.End(), nullptr);
    EXPECT_EQ(db.Next(), nullptr);
    // A null entity is refused rather than stored, and the last Begin confirms that the list is
    // still empty.
    EXPECT_FALSE(db.AddToEntitySpace(nullptr));
    EXPECT_FALSE(db.RemovEntity(nullptr));
    EXPECT_EQ(db.Begin(), nullptr);
}

TEST(SceneDatabase, TheCursorWalksForwardFromBeginAndStopsPastTheEnd) {
    int deleted = 0;
    CDbDatabase db;
    Counted* e[3] = {new Counted(&deleted), new Counted(&deleted), new Counted(&deleted)};
    // Adding succeeds although OnCreate returned false. The database owns the entity from here on,
    // so the test never deletes it.
    for (Counted* entity : e) EXPECT_TRUE(db.AddToEntitySpace(entity));
    for (Counted* entity : e) EXPECT_EQ(entity->created, 1);
    EXPECT_EQ(db.Begin(), e[0]);
    EXPECT_EQ(db.Next(), e[1]);
    EXPECT_EQ(db.Next(), e[2]);
    // Running past the end is stable: repeated calls keep returning null and do not wrap round to
    // the first entity.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(db.Next(), nullptr);
    // End returns the last entity itself, not a position after it, and moves the cursor there.
    // That is why the following Next is null.
    EXPECT_EQ(db.End(), e[2]);
    EXPECT_EQ(db.Next(), nullptr);
    EXPECT_EQ(db.Begin(), e[0]);
    EXPECT_EQ(deleted, 0);
}

TEST(SceneDatabase, RemovingDeletesOnlyWhatTheDatabaseHolds) {
    int deleted = 0;
    // Held by pointer so that the database can be destroyed in mid-test and the deletions counted
    // afterwards.
    auto db = std::make_unique<CDbDatabase>();
    Counted* e[3] = {new Counted(&deleted), new Counted(&deleted), new Counted(&deleted)};
    for (Counted* entity : e) db->AddToEntitySpace(entity);
    // This one lives on the stack, so the database must not delete it. Its own destructor runs at
    // the end of the test, after the last count is checked.
    Counted foreign(&deleted);
    EXPECT_FALSE(db->RemovEntity(&foreign));
    EXPECT_EQ(deleted, 0);
    // The removed entity is deleted at once, which leaves `e[1]` dangling. Only the other two
    // pointers may be used from here.
    EXPECT_TRUE(db->RemovEntity(e[1]));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(db->Begin(), e[0]);
    EXPECT_EQ(db->Next(), e[2]); // the gap is closed
    EXPECT_EQ(db->Next(), nullptr);
    db->ClearDatabase();
    // One deletion from the removal plus the two entities still held makes 3.
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(db->Begin(), nullptr);
    // A cleared database can be filled again, and its destructor deletes what it still holds,
    // raising the count to 4.
    db->AddToEntitySpace(new Counted(&deleted));
    db.reset();
    EXPECT_EQ(deleted, 4);
}

// Members are destroyed in reverse order, so the database and its entities go first, while the
// window and its context still exist. Pictures need that context to delete their textures, so keep
// `db` after `window`.
class SceneDrawTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test draws without a
    // context.
    void SetUp() override { ASSERT_TRUE(window.ready); }

    suitetest::Sandbox sandbox{"scene3d-draw"};
    GlWindow window;
    CDbDatabase db;
};

// Half the line's width across it: PerpVector turns by 1.570796325, short of
// the quarter turn, and GL takes floats, so corners of a line 10 long sit
// within this of the exact ones.
constexpr double kCornerSlack = 1e-7;

void ExpectVertex(const platform::gl::RecordedVertex& v, const CGePoint3d& p) {
    EXPECT_NEAR(v.x, p.x, kCornerSlack);
    EXPECT_NEAR(v.y, p.y, kCornerSlack);
    EXPECT_NEAR(v.z, p.z, kCornerSlack);
}

// A COLORREF keeps red in its lowest byte, then green, then blue. RGB(255, 128, 0) is 0x0080FF,
// giving red 1, green 128/255 and blue 0.
void ExpectColour(const platform::gl::RecordedVertex& v, COLORREF c) {
    EXPECT_FLOAT_EQ(v.red, float(c & 0xFF) / 255.0f);
    EXPECT_FLOAT_EQ(v.green, float((c >> 8) & 0xFF) / 255.0f);
    EXPECT_FLOAT_EQ(v.blue, float((c >> 16) & 0xFF) / 255.0f);
}

// The four outline lines A-B, C-D, A-C, B-D and the fill A, C, D, B.
void ExpectThickLine(const std::vector<platform::gl::RecordedPrimitive>& prims, std::size_t first,
                     const CGePoint3d (&corners)[4], COLORREF outline, COLORREF fill) {
    // Index pairs into `corners`, where 0 and 1 are the left and right side at the line's start,
    // and 2 and 3 the same at its end.
    const int ends[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
    // Guards the indexing below. `first` is 0 for a single line and 5 for a polyline's second
    // segment, as one thick line takes five primitives. A failed ASSERT leaves this helper only,
    // not the calling test.
    ASSERT_GE(prims.size(), first + 5);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "outline " << i);
        const auto& p = prims[first + std::size_t(i)];
        EXPECT_EQ(p.mode, GL_LINES);
        ASSERT_EQ(p.vertices.size(), 2u);
        ExpectVertex(p.vertices[0], corners[ends[i][0]]);
        ExpectVertex(p.vertices[1], corners[ends[i][1]]);
        ExpectColour(p.vertices[0], outline);
        ExpectColour(p.vertices[1], outline);
    }
    const auto& f = prims[first + 4];
    EXPECT_EQ(f.mode, GL_POLYGON);
    ASSERT_EQ(f.vertices.size(), 4u);
    // The fill walks round the rectangle. Taken in array order, the corners would cross over the
    // diagonals and give no valid polygon.
    const int order[4] = {0, 2, 3, 1};
    for (int i = 0; i < 4; ++i) {
        ExpectVertex(f.vertices[std::size_t(i)], corners[order[i]]);
        ExpectColour(f.vertices[std::size_t(i)], fill);
    }
}

TEST_F(SceneDrawTest, AThickLineIsItsOutlineThenItsFill) {
    auto* line = new LineProbe(CGePoint3d(0, 0, 0), CGePoint3d(10, 0, 0));
    // A width of 2 puts the sides 1 away from the axis, hence y = 1 and y = -1 in the corners
    // below.
    line->SetLineWidth(2);
    line->SetColor(RGB(255, 128, 0));
    line->SetRectColor(RGB(0, 0, 255)); // before creation: used by OnCreate
    ASSERT_TRUE(db.AddToEntitySpace(line));
    ASSERT_EQ(line->Components(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(line->Component(i)->IsKindOf(L"BaseLine"));
    EXPECT_TRUE(line->Component(4)->IsKindOf(L"Padding"));
    EXPECT_EQ(line->GetLength(), 10);

    db.ShowOnScreen();
    const CGePoint3d corners[4] = {{0, 1, 0}, {0, -1, 0}, {10, 1, 0}, {10, -1, 0}};
    ExpectThickLine(window.Frame().primitives, 0, corners, RGB(0, 0, 255), RGB(255, 128, 0));
    // Each outline line resets the colour to white before its end.
    const auto calls = window.Calls();
    // Call 4 follows the begin and three more calls, room for one colour and two vertices, whose
    // values ExpectThickLine has already checked.
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0], "glBegin(GL_LINES)");
    EXPECT_EQ(calls[4], "glColor3f(1, 1, 1)");
    EXPECT_EQ(calls[5], "glEnd()");
}

TEST_F(SceneDrawTest, RecolouringAndMovingACreatedLine) {
    auto* line = new CDbLine(CGePoint3d(0, 0, 0), CGePoint3d(10, 0, 0));
    line->SetLineWidth(2);
    line->SetColor(RGB(10, 20, 30));
    db.AddToEntitySpace(line);
    // The outline takes the new colour, the fill keeps the line's.
    line->SetRectColor(RGB(200, 0, 100));
    // SetColor of a line touches no existing component.
    line->SetColor(RGB(1, 2, 3));
    db.ShowOnScreen();
    const CGePoint3d corners[4] = {{0, 1, 0}, {0, -1, 0}, {10, 1, 0}, {10, -1, 0}};
    ExpectThickLine(window.Frame().primitives, 0, corners, RGB(200, 0, 100), RGB(10, 20, 30));

    // Moving an end rebuilds the corners with the current colours.
    window.Swap();
    line->SetEndPoint(CGePoint3d(0, 10, 0));
    db.ShowOnScreen();
    // The line now heads along +y, so its left side is at x = -1. The left corner still comes
    // first at each end.
    const CGePoint3d turned[4] = {{-1, 0, 0}, {1, 0, 0}, {-1, 10, 0}, {1, 10, 0}};
    // The rebuild also drops the outline colour set earlier: SetColor came after SetRectColor, so
    // outline and fill both use the line's colour. An outline colour of its own has to be set
    // after SetColor, as the previous test does.
    ExpectThickLine(window.Frame().primitives, 0, turned, RGB(1, 2, 3), RGB(1, 2, 3));
    EXPECT_EQ(line->GetEndPoint().y, 10);
}

TEST_F(SceneDrawTest, ALineWhoseEndsMeetDrawsAtThatPointWithoutNaN) {
    // Large survey-like coordinates, but whole numbers below 2^24, so a float holds them exactly
    // and the tight tolerance still applies.
    const CGePoint3d at(500000, 3000000, 12);
    auto* line = new CDbLine(at, at);
    line->SetLineWidth(2);
    db.AddToEntitySpace(line);
    // Setting the same point again sends the zero-length line through the rebuild as well as
    // through creation.
    line->SetStartPoint(at);
    db.ShowOnScreen();
    const auto prims = window.Frame().primitives;
    ASSERT_EQ(prims.size(), 5u);
    for (const auto& p : prims)
        for (const auto& v : p.vertices) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            // With no direction there is no side to offset to, so all corners fall on the point
            // itself despite the width of 2.
            ExpectVertex(v, at);
        }
}

// Expected segments are one fewer than the points, and none for zero points or one.
struct SegmentCase {
    int points;
    std::size_t segments;
};

TEST_F(SceneDrawTest, APolylineMakesOneLinePerPairOfPoints) {
    const SegmentCase cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 3}};
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.points);
        // Starts a new frame, so the count below holds only this case's primitives.
        window.Swap();
        auto* poly = new PolylineProbe;
        // Points zigzag: (500000, 3000000), (500010, 3000005), (500020, 3000000) and so on.
        for (int i = 0; i < c.points; ++i) poly->InsetPoint(CGePoint3d(500000 + 10 * i, 3000000 + (i % 2) * 5, 0));
        db.AddToEntitySpace(poly);
        EXPECT_EQ(poly->Components(), c.segments);
        poly->Draw();
        // Each segment is a thick line of five primitives, so 4 points give 3 segments and 15
        // primitives, and a lone point draws nothing.
        EXPECT_EQ(window.Frame().primitives.size(), 5 * c.segments);
        // Deletes the polyline, so `poly` must not be used past this line.
        db.ClearDatabase();
    }
}

TEST_F(SceneDrawTest, PolylineSegmentsTakeItsColourLayerAndWidth) {
    auto* poly = new PolylineProbe;
    poly->SetPoints({CGePoint3d(0, 0, 0), CGePoint3d(10, 0, 0), CGePoint3d(10, 10, 0)});
    EXPECT_EQ(poly->Start().x, 0);
    EXPECT_EQ(poly->End().y, 10);
    EXPECT_EQ(poly->GetNumOfPoints(), 3);
    // Colour and width are set before the polyline is added, because its segments are made at that
    // moment and take both from it.
    poly->SetColor(RGB(0, 255, 0));
    poly->SetLineWidth(2);
    db.AddToEntitySpace(poly);
    db.ShowOnScreen();
    const CGePoint3d first[4] = {{0, 1, 0}, {0, -1, 0}, {10, 1, 0}, {10, -1, 0}};
    // The second segment runs up from (10, 0) to (10, 10), so its left side is at x = 9 and its
    // right at x = 11.
    const CGePoint3d second[4] = {{9, 0, 0}, {11, 0, 0}, {9, 10, 0}, {11, 10, 0}};
    auto prims = window.Frame().primitives;
    ASSERT_EQ(prims.size(), 10u);
    ExpectThickLine(prims, 0, first, RGB(0, 255, 0), RGB(0, 255, 0));
    ExpectThickLine(prims, 5, second, RGB(0, 255, 0), RGB(0, 255, 0));

    // The entity colour reaches every part of every segment.
    window.Swap();
    // The qualified name picks the base class's version. Unlike a line's own SetColor, it
    // recolours the components that already exist, outlines and fills alike.
    poly->CDbEntity::SetColor(RGB(9, 8, 7));
    poly->SetLayer(L"道路");
    EXPECT_EQ(poly->GetLayerName(), L"道路");
    db.ShowOnScreen();
    prims = window.Frame().primitives;
    ExpectThickLine(prims, 0, first, RGB(9, 8, 7), RGB(9, 8, 7));
    ExpectThickLine(prims, 5, second, RGB(9, 8, 7), RGB(9, 8, 7));

    // Points given later change no segment; out-of-range indices leave the answer.
    poly->InsetPoint(CGePoint3d(0, 10, 0));
    EXPECT_EQ(poly->Components(), 2u);
    CGePoint3d p(7, 7, 7);
    // Index 3 is the point just inserted, so `p` becomes (0, 10, 0). Index 4 equals the count and
    // -1 lies below the range, and both must leave that value in place.
    poly->GetPointAt(3, p);
    EXPECT_EQ(p.x, 0);
    poly->GetPointAt(4, p);
    poly->GetPointAt(-1, p);
    EXPECT_EQ(p.y, 10);
}

TEST_F(SceneDrawTest, APictureIsOneTexturedQuadCentredOnItsPosition) {
    suitetest::WriteBytes(L"T:\\pic.bmp", [] {
        const auto bytes = scenetest::BitmapFile({.bits = 24}, {{{1, 2, 3}, {4, 5, 6}}});
        return std::string(bytes.begin(), bytes.end());
    }());
    // Width 20 and height 10 about (100, 50) span x from 90 to 110 and y from 45 to 55. The height
    // of 9 does not reach the quad, which is drawn at z = 0.
    auto* picture = new CDbPicture(L"T:\\pic.bmp", CGePoint3d(100, 50, 9), 20, 10);
    ASSERT_TRUE(db.AddToEntitySpace(picture));
    // Drops the calls made while the texture was loaded, so the full comparison below sees drawing
    // alone.
    window.Swap();
    db.ShowOnScreen();
    const auto frame = window.Frame();
    ASSERT_EQ(frame.primitives.size(), 1u);
    const GLuint texture = frame.primitives[0].texture;
    EXPECT_NE(texture, 0u);
    // The whole sequence is compared, so an added, missing or reordered state call fails the test.
    // Texturing has to be switched off again, or later lines would be drawn textured.
    const std::vector<std::string> expected = {
        "glEnable(GL_TEXTURE_2D)",  "glShadeModel(GL_SMOOTH)", "glBindTexture(GL_TEXTURE_2D, " + std::to_string(texture) + ")",
        "glBegin(GL_QUADS)",        "glColor3f(1, 1, 1)",      "glTexCoord2f(0, 0)",
        "glVertex3f(90, 45, 0)",    "glTexCoord2f(1, 0)",      "glVertex3f(110, 45, 0)",
        "glTexCoord2f(1, 1)",       "glVertex3f(110, 55, 0)",  "glTexCoord2f(0, 1)",
        "glVertex3f(90, 55, 0)",    "glEnd()",                 "glDisable(GL_TEXTURE_2D)",
        "glDisable(GL_BLEND)",
    };
    EXPECT_EQ(window.Calls(), expected);

    // The texture goes with the picture.
    window.Swap();
    db.ClearDatabase();
    EXPECT_EQ(window.Calls(), (std::vector<std::string>{"glDeleteTextures(1, {" + std::to_string(texture) + "})"}));
}

TEST_F(SceneDrawTest, APictureWithoutItsImageIsKeptAndDrawsWhite) {
    auto* picture = new CDbPicture(L"T:\\missing.bmp", CGePoint3d(0, 0, 0), 4, 2);
    // A missing image does not fail the add: the entity stays in the database and draws an
    // untextured quad.
    EXPECT_TRUE(db.AddToEntitySpace(picture));
    EXPECT_EQ(db.Begin(), picture);
    db.ShowOnScreen();
    const auto frame = window.Frame();
    ASSERT_EQ(frame.primitives.size(), 1u);
    EXPECT_EQ(frame.primitives[0].mode, GL_QUADS);
    EXPECT_EQ(frame.primitives[0].texture, 0u);
    ExpectColour(frame.primitives[0].vertices[0], RGB(255, 255, 255));
    window.Swap();
    db.ClearDatabase();
    // With no texture made, deleting the picture must issue no GL call.
    EXPECT_TRUE(window.Calls().empty());
}

TEST_F(SceneDrawTest, APictureDeletesItsTextureInTheContextItWasMadeIn) {
    suitetest::WriteBytes(L"T:\\pic.bmp", [] {
        const auto bytes = scenetest::BitmapFile({.bits = 8}, {{{1, 2, 3}}});
        return std::string(bytes.begin(), bytes.end());
    }());
    auto* picture = new CDbPicture(L"T:\\pic.bmp", CGePoint3d(0, 0, 0), 4, 2);
    db.AddToEntitySpace(picture);
    window.Swap();
    {
        // Constructing the second window makes its context current, so the picture is deleted
        // while the wrong context is active.
        GlWindow other; // current now
        ASSERT_TRUE(other.ready);
        db.ClearDatabase();
        // The deletion has to switch to the picture's own context and back again, leaving the
        // caller's context current and its frame empty.
        EXPECT_EQ(wglGetCurrentContext(), other.rc);
        EXPECT_TRUE(other.Calls().empty());
    }
    const auto calls = window.Calls();
    ASSERT_EQ(calls.size(), 1u);
    // `rfind` with position 0 tests for a prefix, since the texture's number is not known here.
    EXPECT_EQ(calls[0].rfind("glDeleteTextures(1, {", 0), 0u);
}

} // namespace
