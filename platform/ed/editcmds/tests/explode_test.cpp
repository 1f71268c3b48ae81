// EXPLODE and CHANGE on drawings made by the tests, driven with the answer
// sequences programs send.
#include "editfixture.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "edimpl.h"
#include "editkit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Absolute tolerance in drawing units and radians. The coordinates here are small, so rounding in
// a double stays far below it.
constexpr double kTol = 1e-9;

bool near(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b) <= kTol;
}

// Helpers shared by the EXPLODE and CHANGE tests. The explode tests mostly follow one pattern: add
// a source entity, take modelSpace() as a snapshot, run the command, then use erased() on the
// source and after() on the snapshot to find the pieces.
class ExplodeTest : public EditTest {
protected:
    static AcDbDatabase* db() { return ed::detail::CurDb(); }

    // Opens an entity of model space for write and hands it to fn.
    template <class T, class Fn> static void edit(AcDbObjectId id, Fn fn) {
        T* e = nullptr;
        // A failed assertion here returns from edit alone: fn is skipped, the failure is recorded,
        // and the calling test goes on.
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        fn(e);
        e->close();
    }
    static bool erased(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        // Any failure to open counts as erased, including an entity somebody still holds open for
        // write. Close an entity before asking about it.
        if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
            e->close();
            return false;
        }
        return true;
    }
    static AcDbObjectId makeLayer(const wchar_t* name) {
        AcDbLayerTable* t = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(db()->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
        auto* r = new AcDbLayerTableRecord();
        r->setName(name);
        // Once added, the record belongs to the table, so it is closed and not deleted. Both
        // objects must be closed before a command or another helper can open them for write.
        EXPECT_EQ(t->add(id, r), Acad::eOk);
        r->close();
        t->close();
        return id;
    }
    // Block "TB": a line with colour and linetype by block, a red circle
    // and the attribute definition "NAME".
    static AcDbObjectId makeTitleBlock() {
        AcDbBlockTable* bt = nullptr;
        EXPECT_EQ(db()->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(L"TB");
        AcDbObjectId id;
        EXPECT_EQ(bt->add(id, btr), Acad::eOk);
        bt->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        // The defaults overwrite colour and linetype, so they have to be set before the by-block
        // values below.
        line->setDatabaseDefaults(db());
        // Colour index 0 means by block: the line takes the colour of the reference that shows it.
        line->setColorIndex(0);
        line->setLinetype(db()->byBlockLinetype());
        btr->appendAcDbEntity(line);
        line->close();
        auto* circle = new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 1);
        circle->setDatabaseDefaults(db());
        circle->setColorIndex(1);
        btr->appendAcDbEntity(circle);
        circle->close();
        // The arguments are position, an empty default text, the tag and the prompt.
        auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 2, 0), L"", L"NAME", L"Name?");
        def->setHeight(1);
        btr->appendAcDbEntity(def);
        def->close();
        btr->close();
        return id;
    }
    static std::wstring className(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        // An id that cannot be opened gives an empty name, which differs from every class name
        // compared in these tests.
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return L"";
        // isA gives the exact class, so a derived class does not answer to the name of its base.
        std::wstring n = e->isA()->name();
        e->close();
        return n;
    }
    // Returns the entities missing from the snapshot, in model space order, which is why tests can
    // index the pieces by their order in the block or along the curve. Entities that were erased
    // since the snapshot do not show up here.
    static std::vector<AcDbObjectId> after(const std::vector<AcDbObjectId>& before) {
        std::vector<AcDbObjectId> now = modelSpace(), made;
        for (AcDbObjectId id : now)
            if (std::find(before.begin(), before.end(), id) == before.end()) made.push_back(id);
        return made;
    }
};

// Scale 2, a quarter turn and the insertion point (100,50) act on block coordinates in that order.
// The line's end (10,0) becomes (20,0), then (0,20), then (100,70). The circle's centre (5,5)
// becomes (10,10), then (-10,10), then (90,60). The definition at (0,2) ends at (96,50).
TEST_F(ExplodeTest, BlockReferenceGivesItsEntitiesAndAttributeDefinitions) {
    AcDbObjectId block = makeTitleBlock();
    auto* ref = new AcDbBlockReference(AcGePoint3d(100, 50, 0), block);
    ref->setScaleFactors(AcGeScale3d(2, 2, 2));
    ref->setRotation(kPi / 2);
    AcDbObjectId refId = add(ref);
    ASSERT_FALSE(refId.isNull());
    AcDbObjectId continuous = db()->continuousLinetype();
    edit<AcDbBlockReference>(refId, [&](AcDbBlockReference* r) {
        // Colour 3 and the continuous linetype are what the by-block line must end up with. The
        // circle has its own colour 1 and must keep it.
        r->setColorIndex(3);
        r->setLinetype(continuous);
        auto* att = new AcDbAttribute(AcGePoint3d(96, 50, 0), L"Value", L"NAME");
        r->appendAttribute(att);
        att->close();
    });
    std::vector<AcDbObjectId> before = modelSpace();
    ads_name n;
    nameOf(refId, n);
    // A single entity name completes the selection here, so no empty string for Enter follows it.
    // The calls that pass a selection set do send one.
    EXPECT_EQ(acedCommand(RTSTR, L"explode", RTENAME, n, RTNONE), RTNORM);

    EXPECT_TRUE(erased(refId));
    std::vector<AcDbObjectId> made = after(before);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(last(), made.back());
    // The line: placed by the reference, colour and linetype by block
    // resolved to the reference's.
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, made[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(near(line->startPoint(), AcGePoint3d(100, 50, 0)));
    EXPECT_TRUE(near(line->endPoint(), AcGePoint3d(100, 70, 0)));
    EXPECT_EQ(line->colorIndex(), 3);
    EXPECT_EQ(line->linetypeId(), continuous);
    line->close();
    AcDbCircle* circle = nullptr;
    ASSERT_EQ(acdbOpenObject(circle, made[1], AcDb::kForRead), Acad::eOk);
    // An explicit colour in the block wins over the colour of the reference.
    EXPECT_EQ(circle->colorIndex(), 1);
    EXPECT_NEAR(circle->radius(), 2, kTol);
    EXPECT_TRUE(near(circle->center(), AcGePoint3d(90, 60, 0)));
    circle->close();
    // The definition shows its tag again; the value is gone.
    AcDbAttributeDefinition* def = nullptr;
    ASSERT_EQ(acdbOpenObject(def, made[2], AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(def->tagConst(), L"NAME");
    EXPECT_TRUE(near(def->position(), AcGePoint3d(96, 50, 0)));
    EXPECT_NEAR(def->height(), 2, kTol);
    def->close();
    for (AcDbObjectId id : modelSpace())
        EXPECT_NE(className(id), L"AcDbAttribute");
}

TEST_F(ExplodeTest, MultiInsertGivesEveryCell) {
    AcDbObjectId block = makeTitleBlock();
    // The numbers are 2 columns, 2 rows, column spacing 20 and row spacing 30. Four cells of three
    // entities give the 12 pieces expected below.
    AcDbObjectId id = add(new AcDbMInsertBlock(AcGePoint3d(0, 0, 0), block, 2, 2, 20, 30));
    ASSERT_FALSE(id.isNull());
    std::vector<AcDbObjectId> before = modelSpace();
    ads_name n;
    nameOf(id, n);
    EXPECT_EQ(acedCommand(RTSTR, L"explode", RTENAME, n, RTNONE), RTNORM);
    EXPECT_TRUE(erased(id));
    std::vector<AcDbObjectId> made = after(before);
    ASSERT_EQ(made.size(), 12u);
    // The line of each cell starts at the cell's corner.
    std::vector<AcGePoint3d> starts;
    for (AcDbObjectId m : made) {
        AcDbLine* l = nullptr;
        // Opening a circle or an attribute definition as AcDbLine fails, so this skips everything
        // but the lines.
        if (acdbOpenObject(l, m, AcDb::kForRead) != Acad::eOk) continue;
        starts.push_back(l->startPoint());
        l->close();
    }
    const AcGePoint3d corners[] = {{0, 0, 0}, {20, 0, 0}, {0, 30, 0}, {20, 30, 0}};
    ASSERT_EQ(starts.size(), 4u);
    // The order of the cells is left open, but each corner must occur exactly once, so a cell made
    // twice in place of another is caught.
    for (const AcGePoint3d& c : corners)
        EXPECT_EQ(
            std::count_if(starts.begin(), starts.end(), [&](const AcGePoint3d& p) { return near(p, c); }), 1)
            << c.x << "," << c.y;
}

// Exploding takes off one level: the outer reference goes and the nested one remains a reference
// to TB. Everything moves by the outer insertion point (50,0), so the nested position (1,1)
// becomes (51,1) and its attribute at (1,3) becomes (51,3).
TEST_F(ExplodeTest, NestedReferenceKeepsItsAttributes) {
    AcDbObjectId inner = makeTitleBlock();
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db()->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* outer = new AcDbBlockTableRecord;
    outer->setName(L"OUTER");
    AcDbObjectId outerId;
    ASSERT_EQ(bt->add(outerId, outer), Acad::eOk);
    bt->close();
    auto* nested = new AcDbBlockReference(AcGePoint3d(1, 1, 0), inner);
    ASSERT_EQ(outer->appendAcDbEntity(nested), Acad::eOk);
    auto* att = new AcDbAttribute(AcGePoint3d(1, 3, 0), L"inner value", L"NAME");
    nested->appendAttribute(att);
    att->close();
    nested->close();
    outer->close();
    AcDbObjectId refId = add(new AcDbBlockReference(AcGePoint3d(50, 0, 0), outerId));
    std::vector<AcDbObjectId> before = modelSpace();
    ads_name n;
    nameOf(refId, n);
    EXPECT_EQ(acedCommand(RTSTR, L"explode", RTENAME, n, RTNONE), RTNORM);
    std::vector<AcDbObjectId> made = after(before);
    ASSERT_EQ(made.size(), 1u);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, made[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ref->blockTableRecord(), inner);
    EXPECT_TRUE(near(ref->position(), AcGePoint3d(51, 1, 0)));
    // The array holds ids and not open objects, so it stays usable after the reference is closed.
    AcDbObjectIdArray atts = ref->attributeIds();
    ref->close();
    ASSERT_EQ(atts.length(), 1);
    AcDbAttribute* a = nullptr;
    ASSERT_EQ(acdbOpenObject(a, atts[0], AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(a->textStringConst(), L"inner value");
    EXPECT_TRUE(near(a->position(), AcGePoint3d(51, 3, 0)));
    // The attribute must belong to the new reference and not to the one still inside block OUTER.
    EXPECT_EQ(a->ownerId(), made[0]);
    a->close();
}

TEST_F(ExplodeTest, ExplodingUnderAnUndoMarkIsTakenBack) {
    AcDbObjectId block = makeTitleBlock();
    AcDbObjectId refId = add(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block));
    std::vector<AcDbObjectId> before = modelSpace();
    // The mark comes after the block and the reference are made, so undoBack takes back the
    // explode and leaves the drawing's setup alone.
    db()->setUndoMark();
    // A selection set, as a program's "_explode" sends it.
    EXPECT_EQ(eval(L"(progn (setq ss (ssget \"X\")) (command \"_explode\" ss \"\") (sslength ss))"), L"1");
    EXPECT_TRUE(erased(refId));
    EXPECT_EQ(after(before).size(), 3u);
    ASSERT_TRUE(db()->undoBack());
    EXPECT_FALSE(erased(refId));
    // Equal lists mean that the reference is back under its old id and that the three pieces are
    // gone.
    EXPECT_EQ(modelSpace(), before);
}

TEST_F(ExplodeTest, PolylinesGiveLinesAndArcsWithTheirEnds) {
    struct Segment {
        bool arc;
        AcGePoint3d start, end;
        AcGePoint3d centre;
    };
    auto lw = [] {
        // (0,0) → (10,0), a half circle to the left through (15,5) to
        // (10,10), then back to (0,10).
        auto* pl = new AcDbPolyline;
        pl->addVertexAt(0, AcGePoint2d(0, 0));
        // The bulge is the tangent of a quarter of the arc's angle and belongs to the segment that
        // starts at this vertex. A bulge of 1 is tan 45°, so the arc spans 180°; with a chord of
        // 10 the radius is 5 and the centre (10,5). Being positive it runs counterclockwise, as
        // AcDbArc does, so start and end keep the order of the vertices.
        pl->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
        pl->addVertexAt(2, AcGePoint2d(10, 10));
        pl->addVertexAt(3, AcGePoint2d(0, 10));
        return static_cast<AcDbEntity*>(pl);
    };
    auto closed2d = [] {
        AcGePoint3dArray pts;
        pts.append(AcGePoint3d(0, 0, 2));
        pts.append(AcGePoint3d(4, 0, 2));
        pts.append(AcGePoint3d(4, 3, 2));
        // The last argument closes the polyline, so three vertices give three segments, the third
        // from (4,3,2) back to (0,0,2).
        return static_cast<AcDbEntity*>(new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 2, true));
    };
    auto rising3d = [] {
        AcGePoint3dArray pts;
        pts.append(AcGePoint3d(0, 0, 0));
        pts.append(AcGePoint3d(5, 0, 3));
        pts.append(AcGePoint3d(5, 5, 3));
        // This one is open, so three vertices give two segments, and the first climbs from z 0 to
        // z 3.
        return static_cast<AcDbEntity*>(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts));
    };
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas must not capture. The unary plus in the rows
        // converts them, and the casts in their returns give them one common type.
        AcDbEntity* (*make)();
        std::vector<Segment> want;
    } rows[] = {
        {"lightweight with an arc",
         +lw,
         {{false, {0, 0, 0}, {10, 0, 0}, {}},
          {true, {10, 0, 0}, {10, 10, 0}, {10, 5, 0}},
          {false, {10, 10, 0}, {0, 10, 0}, {}}}},
        {"closed 2d at elevation 2",
         +closed2d,
         {{false, {0, 0, 2}, {4, 0, 2}, {}},
          {false, {4, 0, 2}, {4, 3, 2}, {}},
          {false, {4, 3, 2}, {0, 0, 2}, {}}}},
        {"3d", +rising3d, {{false, {0, 0, 0}, {5, 0, 3}, {}}, {false, {5, 0, 3}, {5, 5, 3}, {}}}},
    };
    AcDbObjectId road = makeLayer(L"ROAD");
    // Extended data is refused for an application name that is not registered in the drawing, so
    // this must come before setXData.
    ASSERT_TRUE(acdbRegApp(L"KVSTAKE", db()));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        AcDbObjectId id = add(r.make());
        ASSERT_FALSE(id.isNull());
        double stakes[3] = {100, 160, 0};
        // The list starts with group 1001, the application name that owns what follows, then a
        // 1010 point. setXData copies the chain, so the test frees its own below.
        resbuf* xd = acutBuildList(1001, L"KVSTAKE", 1010, stakes, 0);
        edit<AcDbEntity>(id, [&](AcDbEntity* e) {
            e->setLayer(road);
            e->setColorIndex(5);
            EXPECT_EQ(e->setXData(xd), Acad::eOk);
        });
        acutRelRb(xd);
        std::vector<AcDbObjectId> before = modelSpace();
        // entlast finds the source because it was added last. The explode has to come before
        // anything else is drawn.
        EXPECT_EQ(eval(L"(command \"explode\" (entlast))"), L"nil");
        EXPECT_TRUE(erased(id));
        std::vector<AcDbObjectId> made = after(before);
        ASSERT_EQ(made.size(), r.want.size());
        EXPECT_EQ(last(), made.back());
        for (size_t i = 0; i < made.size(); ++i) {
            AcDbCurve* c = nullptr;
            ASSERT_EQ(acdbOpenObject(c, made[i], AcDb::kForRead), Acad::eOk);
            // cast gives null for a line, so this compares the kind of the piece with the one
            // expected.
            EXPECT_EQ(AcDbArc::cast(c) != nullptr, r.want[i].arc) << i;
            AcGePoint3d s, e;
            c->getStartPoint(s);
            c->getEndPoint(e);
            EXPECT_TRUE(near(s, r.want[i].start)) << i << ": " << s.x << "," << s.y;
            EXPECT_TRUE(near(e, r.want[i].end)) << i << ": " << e.x << "," << e.y;
            if (auto* a = AcDbArc::cast(c)) {
                EXPECT_TRUE(near(a->center(), r.want[i].centre));
                EXPECT_NEAR(a->radius(), 5, kTol);
            }
            EXPECT_EQ(c->layerId(), road);
            EXPECT_EQ(c->colorIndex(), 5);
            // The pieces carry the polyline's extended data.
            resbuf* got = c->xData(L"KVSTAKE");
            ASSERT_NE(got, nullptr);
            ASSERT_NE(got->rbnext, nullptr);
            // The first buffer is the application name and the next one the point (100,160,0),
            // whose index 1 is 160.
            EXPECT_NEAR(got->rbnext->resval.rpoint[1], 160, kTol);
            // xData returns a new chain that the caller must free.
            acutRelRb(got);
            c->close();
        }
    }
}

// At height 10 the first baseline lies 10 below a top attachment, and the next one 5/3 of the
// height lower, at -10 - 50/3, about -26.67. The expected positions count 5 units per character:
// ABCD is 20 wide, so centred on 0 it starts at x -10, and its baseline at -5 centres the line
// vertically.
TEST_F(ExplodeTest, MTextGivesOneTextPerLineAndRun) {
    struct Piece {
        const wchar_t* text;
        double x, y, height;
    };
    const struct {
        const char* name;
        const wchar_t* contents;
        AcDbMText::AttachmentPoint attach;
        // In the exponent row 0.7 times 10 gives height 7, and the 2 follows the m at x 5. In the
        // last row the first line holds just an empty group and blanks: it makes no text but still
        // takes one line of height. Its double height ends with the group's brace, so the spacing
        // stays 50/3, and the escaped brace is kept as a character.
        std::vector<Piece> want;
    } rows[] = {
        {"two lines", L"AB\\PCD", AcDbMText::kTopLeft, {{L"AB", 0, -10, 10}, {L"CD", 0, -10 - 50.0 / 3, 10}}},
        {"a raised exponent",
         L"\\A1;{\\fTahoma|b0|i0|c0|p32;m\\H0.7x;\\S2^;}",
         AcDbMText::kTopLeft,
         {{L"m", 0, -10, 10}, {L"2", 5, -5, 7}}},
        {"middle centre", L"ABCD", AcDbMText::kMiddleCenter, {{L"ABCD", -10, -5, 10}}},
        {"blank runs and braces",
         L"{\\H2x;}  \\P{\\C1;x\\}}",
         AcDbMText::kTopLeft,
         {{L"x}", 0, -10 - 50.0 / 3, 10}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto* mt = new AcDbMText;
        mt->setLocation(AcGePoint3d(0, 0, 0));
        mt->setTextHeight(10);
        mt->setAttachment(r.attach);
        mt->setContents(r.contents);
        AcDbObjectId id = add(mt);
        ASSERT_FALSE(id.isNull());
        // The rows share one drawing, so the pieces of earlier rows must be in the snapshot to be
        // left out of the count.
        std::vector<AcDbObjectId> before = modelSpace();
        EXPECT_EQ(eval(L"(command \"_explode\" (entlast))"), L"nil");
        EXPECT_TRUE(erased(id));
        std::vector<AcDbObjectId> made = after(before);
        ASSERT_EQ(made.size(), r.want.size());
        for (size_t i = 0; i < made.size(); ++i) {
            AcDbText* t = nullptr;
            ASSERT_EQ(acdbOpenObject(t, made[i], AcDb::kForRead), Acad::eOk);
            EXPECT_EQ(std::wstring(t->textStringConst()), r.want[i].text);
            EXPECT_NEAR(t->position().x, r.want[i].x, kTol) << i;
            EXPECT_NEAR(t->position().y, r.want[i].y, kTol) << i;
            EXPECT_NEAR(t->height(), r.want[i].height, kTol) << i;
            t->close();
        }
    }
}

// The number of pieces is taken from the dimension itself before the command runs, so the test
// does not depend on how many lines, arrows and points the style draws.
TEST_F(ExplodeTest, DimensionGivesItsPicture) {
    AcDbObjectId id =
        add(new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(5, 5, 0)));
    ASSERT_FALSE(id.isNull());
    size_t expected = 0;
    {
        AcDbDimension* d = nullptr;
        ASSERT_EQ(acdbOpenObject(d, id, AcDb::kForRead), Acad::eOk);
        AcDbVoidPtrArray set;
        ASSERT_EQ(d->getDimBlockEntities(set), Acad::eOk);
        expected = static_cast<size_t>(set.length());
        // The entities handed out are not in the database and belong to the caller, so they are
        // deleted here once counted.
        for (void* p : set)
            delete static_cast<AcDbEntity*>(p);
        // Closed before the command, which has to open the dimension for write to erase it.
        d->close();
    }
    // Without this check a dimension with no picture would pass the comparison of counts as 0
    // against 0.
    ASSERT_GT(expected, 0u);
    std::vector<AcDbObjectId> before = modelSpace();
    ads_name n;
    nameOf(id, n);
    // The leading period asks for the built-in command even if the name has been redefined.
    EXPECT_EQ(acedCommand(RTSTR, L".explode", RTENAME, n, RTSTR, L"", RTNONE), RTNORM);
    EXPECT_TRUE(erased(id));
    std::vector<AcDbObjectId> made = after(before);
    EXPECT_EQ(made.size(), expected);
    bool hasText = false;
    for (AcDbObjectId m : made)
        hasText = hasText || className(m) == L"AcDbText";
    EXPECT_TRUE(hasText);
}

TEST_F(ExplodeTest, HatchesAndRegionsGiveTheirCurves) {
    // A 10 × 10 square as a solid fill, as horizontal hatch lines 2 apart
    // and as a region; the parts take the source's colour.
    auto square = [](AcDbHatch* h) {
        AcGePoint2dArray pts;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
            pts.append(AcGePoint2d(x, y));
        AcGeDoubleArray bulges;
        // One bulge goes with each vertex, and 0 makes the side after it straight. The fourth side
        // runs from (0,10) back to the first vertex without repeating it.
        for (int i = 0; i < 4; ++i)
            bulges.append(0.0);
        h->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, pts, bulges);
        return h;
    };
    auto solid = [&]() -> AcDbEntity* {
        auto* h = new AcDbHatch;
        h->setPattern(AcDbHatch::kPreDefined, L"SOLID");
        return square(h);
    };
    auto lines = [&]() -> AcDbEntity* {
        auto* h = new AcDbHatch;
        h->setPattern(AcDbHatch::kUserDefined, L"_USER");
        h->setPatternSpace(2);
        return square(h);
    };
    auto region = []() -> AcDbEntity* {
        AcDbVoidPtrArray curves, regions;
        // The fifth point repeats the first, so that xy[i + 1] closes the square when i is 3.
        const double xy[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        for (int i = 0; i < 4; ++i)
            curves.append(
                new AcDbLine(AcGePoint3d(xy[i][0], xy[i][1], 0), AcGePoint3d(xy[i + 1][0], xy[i + 1][1], 0)));
        EXPECT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
        // The region does not take over the curves it was made from, so they are deleted here.
        for (void* c : curves)
            delete static_cast<AcDbEntity*>(c);
        // The first region goes to the caller and any others are deleted. An empty result returns
        // null, which the test catches before adding the entity.
        for (int i = 1; i < regions.length(); ++i)
            delete static_cast<AcDbEntity*>(regions[i]);
        return regions.isEmpty() ? nullptr : static_cast<AcDbEntity*>(regions[0]);
    };
    const struct {
        const char* name;
        // std::function and not a plain pointer, because two of the lambdas capture square by
        // reference.
        std::function<AcDbEntity*()> make;
        double length; // of all the curves made, 0: not checked
    } rows[] = {
        {"solid hatch", solid, 40},
        {"hatch lines", lines, 0},
        {"region", region, 40},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        AcDbEntity* e = r.make();
        ASSERT_NE(e, nullptr);
        AcDbObjectId id = add(e);
        ASSERT_FALSE(id.isNull());
        edit<AcDbEntity>(id, [](AcDbEntity* x) { x->setColorIndex(4); });
        std::vector<AcDbObjectId> before = modelSpace();
        EXPECT_EQ(eval(L"(command \"explode\" (entlast))"), L"nil");
        EXPECT_TRUE(erased(id));
        std::vector<AcDbObjectId> made = after(before);
        ASSERT_FALSE(made.empty());
        double length = 0;
        for (AcDbObjectId m : made) {
            AcDbCurve* c = nullptr;
            ASSERT_EQ(acdbOpenObject(c, m, AcDb::kForRead), Acad::eOk);
            EXPECT_EQ(c->colorIndex(), 4);
            double end = 0, d = 0;
            // The distance at the end parameter is the length of the whole curve. Four sides of 10
            // add up to 40 whether they come as separate lines or as one closed curve.
            if (c->getEndParam(end) == Acad::eOk && c->getDistAtParam(end, d) == Acad::eOk) length += d;
            AcDbExtents ext;
            ASSERT_EQ(c->getGeomExtents(ext), Acad::eOk);
            // Checked for the hatch lines above all: they must be clipped to the square and not
            // run past x 0 or x 10.
            EXPECT_GE(ext.minPoint().x, -kTol);
            EXPECT_LE(ext.maxPoint().x, 10 + kTol);
            c->close();
        }
        if (r.length > 0) {
            EXPECT_NEAR(length, r.length, 1e-6);
        }
    }
}

TEST_F(ExplodeTest, SimpleEntitiesStayAndAreReported) {
    AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 5));
    pl->addVertexAt(1, AcGePoint2d(10, 5));
    AcDbObjectId poly = add(pl);
    ads_name n;
    nameOf(line, n);
    // The command ends normally even when nothing could be exploded; the refusal shows in the
    // command-line text alone.
    EXPECT_EQ(acedCommand(RTSTR, L"EXPLODE", RTENAME, n, RTNONE), RTNORM);
    EXPECT_FALSE(erased(line));
    EXPECT_TRUE(output(L"1 could not be exploded."));
    // In a set with a polyline: the polyline explodes, the line stays.
    acedClearCommandLineText();
    EXPECT_EQ(eval(L"(command \"explode\" (ssget \"X\") \"\")"), L"nil");
    EXPECT_FALSE(erased(line));
    EXPECT_TRUE(erased(poly));
    EXPECT_TRUE(output(L"1 could not be exploded."));
    EXPECT_EQ(className(last()), L"AcDbLine");
    // The polyline has one segment, so its piece is a new line, drawn after the one that stayed.
    EXPECT_NE(last(), line);
}

// A refusal concerns the whole reference. Although the line in TB could take a scale of (2,1,1),
// the circle could not stay a circle, so no piece is made and the reference remains. The entity on
// the locked layer is counted in a message of its own.
TEST_F(ExplodeTest, RefusedReferencesStayWhole) {
    // A circle cannot be stretched by a non-uniform scale; an entity on a
    // locked layer is not touched.
    AcDbObjectId block = makeTitleBlock();
    auto* stretched = new AcDbBlockReference(AcGePoint3d(0, 0, 0), block);
    stretched->setScaleFactors(AcGeScale3d(2, 1, 1));
    AcDbObjectId stretchedId = add(stretched);
    AcDbObjectId lockedId = add(new AcDbBlockReference(AcGePoint3d(50, 0, 0), block));
    AcDbObjectId frozen = makeLayer(L"FIXED");
    // The order matters: once the layer is locked, an entity on it can no longer be opened for
    // write, so the reference moves there first.
    edit<AcDbEntity>(lockedId, [&](AcDbEntity* e) { e->setLayer(frozen); });
    edit<AcDbLayerTableRecord>(frozen, [](AcDbLayerTableRecord* l) { l->setIsLocked(true); });
    std::vector<AcDbObjectId> before = modelSpace();
    EXPECT_EQ(eval(L"(command \"explode\" (ssget \"X\") \"\")"), L"nil");
    EXPECT_FALSE(erased(stretchedId));
    EXPECT_FALSE(erased(lockedId));
    // Comparing the whole list also shows that no pieces were left behind next to the references
    // that stayed.
    EXPECT_EQ(modelSpace(), before);
    EXPECT_TRUE(output(L"1 could not be exploded."));
    EXPECT_TRUE(output(L"1 was on a locked layer."));
}

// ---------------------------------------------------------------------------
// CHANGE

TEST_F(ExplodeTest, ChangePropertiesAndElevation) {
    // What the line and the circle hold afterwards; unnamed fields keep
    // what they were drawn with.
    struct Row {
        const char* name;
        const wchar_t* answers; // after the selection and its Enter
        // 256 is by layer, the colour of an entity drawn without one of its own.
        int colour = 256;
        bool onRoad = false;
        double z = 0;
        double ltscale = 1;
        double thickness = 0;
        int weight = AcDb::kLnWtByLayer;
        const wchar_t* linetype = L"BYLAYER";
        const wchar_t* message = nullptr;
    };
    // The answers are LISP source pasted into the command call, so strings keep their quotes and
    // numbers stand bare. The last empty string is the Enter that ends the property prompt. The
    // two refused rows send one more, for the prompt that is still open after the bad value.
    // Designated initialisers must follow the order of the fields in Row.
    const Row rows[] = {
        {.name = "colour", .answers = L"\"p\" \"c\" 1 \"\"", .colour = 1},
        {.name = "colour by name", .answers = L"\"p\" \"c\" \"Red\" \"\"", .colour = 1},
        {.name = "layer", .answers = L"\"p\" \"la\" \"ROAD\" \"\"", .onRoad = true},
        {.name = "elevation", .answers = L"\"p\" \"e\" 7.5 \"\"", .z = 7.5},
        {.name = "elevation and colour", .answers = L"\"p\" \"e\" -2 \"c\" 2 \"\"", .colour = 2, .z = -2},
        {.name = "linetype scale and thickness",
         .answers = L"\"p\" \"s\" 0.5 \"t\" 3 \"\"",
         .ltscale = 0.5,
         .thickness = 3},
        {.name = "thick entities change elevation",
         .answers = L"\"p\" \"t\" 3 \"e\" 4 \"\"",
         .z = 4,
         .thickness = 3},
        {.name = "lineweight and linetype",
         .answers = L"\"p\" \"lw\" 0.3 \"lt\" \"Continuous\" \"\"",
         .weight = AcDb::kLnWt030,
         .linetype = L"CONTINUOUS"},
        {.name = "a missing layer is refused",
         .answers = L"\"p\" \"la\" \"NOPE\" \"\" \"\"",
         .message = L"Cannot find layer \"NOPE\"."},
        {.name = "a bad colour is refused",
         .answers = L"\"p\" \"c\" 300 \"\" \"\"",
         .message = L"Invalid color: 300"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh drawing per row.
        EditTest::TearDown();
        EditTest::SetUp();
        // The layer is made again for each row, since an id from the drawing just closed means
        // nothing in the new one.
        AcDbObjectId road = makeLayer(L"ROAD");
        AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        AcDbObjectId circle = add(new AcDbCircle(AcGePoint3d(20, 0, 0), AcGeVector3d::kZAxis, 2));
        // For the first row this evaluates (command ".change" (ssget "X") "" "p" "c" 1 ""), where
        // the first empty string ends the selection.
        EXPECT_EQ(eval(L"(command \".change\" (ssget \"X\") \"\" " + std::wstring(r.answers) + L")"), L"nil");
        for (AcDbObjectId id : {line, circle}) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
            EXPECT_EQ(e->colorIndex(), r.colour);
            EXPECT_EQ(e->layerId() == road, r.onRoad);
            EXPECT_NEAR(e->linetypeScale(), r.ltscale, kTol);
            EXPECT_EQ(static_cast<int>(e->lineWeight()), r.weight);
            // Compared in upper case, so the spelling of the linetype name in the drawing does not
            // matter.
            EXPECT_EQ(ed::detail::Upper(e->linetype().GetString()), r.linetype);
            // The entity sits at the elevation (thickness rises from it).
            AcDbExtents ext;
            ASSERT_EQ(e->getGeomExtents(ext), Acad::eOk);
            // A positive thickness extends the box upwards: at elevation 4 with thickness 3 it
            // reaches from 4 to 7, so the minimum is still the elevation.
            EXPECT_NEAR(ext.minPoint().z, r.z, kTol);
            if (auto* l = AcDbLine::cast(e)) {
                EXPECT_NEAR(l->thickness(), r.thickness, kTol);
            }
            if (auto* c = AcDbCircle::cast(e)) {
                EXPECT_NEAR(c->thickness(), r.thickness, kTol);
            }
            e->close();
        }
        if (r.message) {
            EXPECT_TRUE(output(r.message));
        }
    }
}

// The first line runs from z 0 to z 4 and so has no single elevation to replace; it stays and is
// counted in the message. The second lies at z 1 throughout and moves to 0.
TEST_F(ExplodeTest, ChangeElevationLeavesSlopedEntities) {
    AcDbObjectId sloped = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 4)));
    AcDbObjectId flat = add(new AcDbLine(AcGePoint3d(0, 5, 1), AcGePoint3d(10, 5, 1)));
    ads_name ss;
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"_.change", RTPICKS, ss, RTSTR, L"", RTSTR, L"P", RTSTR, L"E", RTREAL, 0.0,
                          RTSTR, L"", RTNONE),
              RTNORM);
    acedSSFree(ss);
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, sloped, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(l->endPoint().z, 4, kTol);
    l->close();
    ASSERT_EQ(acdbOpenObject(l, flat, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(l->startPoint().z, 0, kTol);
    EXPECT_NEAR(l->endPoint().z, 0, kTol);
    l->close();
    EXPECT_TRUE(output(L"1 object(s) not at one elevation were not changed."));
}

// A point in place of an option moves geometry to it. From (12,3) the line's end (10,0) is about
// 3.6 away and its start about 12.4, so the end moves. The circle keeps its centre (20,0) and now
// passes through the point: the square root of 8 * 8 + 3 * 3 is the square root of 73, about 8.54.
TEST_F(ExplodeTest, ChangePointMovesLineEndsAndCircleRadius) {
    AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    AcDbObjectId circle = add(new AcDbCircle(AcGePoint3d(20, 0, 0), AcGeVector3d::kZAxis, 2));
    ads_name ss;
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
    double pt[3] = {12, 3, 0};
    EXPECT_EQ(acedCommand(RTSTR, L"change", RTPICKS, ss, RTSTR, L"", RT3DPOINT, pt, RTNONE), RTNORM);
    acedSSFree(ss);
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, line, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(near(l->startPoint(), AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(near(l->endPoint(), AcGePoint3d(12, 3, 0)));
    l->close();
    AcDbCircle* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, circle, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(c->radius(), std::sqrt(73.0), kTol);
    c->close();
}

// Text takes its answers in a fixed order, and the empty string at the style prompt keeps the
// current style.
TEST_F(ExplodeTest, ChangeTextPromptByPrompt) {
    AcDbObjectId text = add(new AcDbText(AcGePoint3d(1, 1, 0), L"old", AcDbObjectId::kNull, 2.5, 0));
    ads_name n;
    nameOf(text, n);
    double pt[3] = {5, 6, 0};
    // Point, new position, style kept, height 4, rotation 90, new text.
    EXPECT_EQ(acedCommand(RTSTR, L"-change", RTENAME, n, RTSTR, L"", RT3DPOINT, pt, RT3DPOINT, pt, RTSTR, L"",
                          RTREAL, 4.0, RTSTR, L"90", RTSTR, L"new", RTNONE),
              RTNORM);
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, text, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(near(t->position(), AcGePoint3d(5, 6, 0)));
    EXPECT_NEAR(t->height(), 4, kTol);
    // The prompt takes degrees while the entity stores radians, so 90 reads back as half of pi.
    EXPECT_NEAR(t->rotation(), kPi / 2, kTol);
    EXPECT_STREQ(t->textStringConst(), L"new");
    t->close();
}

} // namespace
