// INSERT, BLOCK, WBLOCK and MSLIDE with the answer sequences programs send.
#include "editfixture.h"

#include "base/pathmap.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "edimpl.h"
#include "editkit.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kTol = 1e-9;

class BlocksTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        ed::detail::ResetSessionVars(); // ATTREQ and the like as a session starts
        root = fs::temp_directory_path() / ("edblocks-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "lib");
        fs::create_directories(root / "out");
        setenv("SUITE_DRIVE_T", root.c_str(), 1);
    }
    void TearDown() override {
        EditTest::TearDown();
        ed::detail::ResetSessionVars();
        unsetenv("SUITE_DRIVE_T");
        fs::remove_all(root);
    }

    // A drawing file whose model space the builder fills.
    static void makeDrawing(const wchar_t* path, const std::function<void(AcDbBlockTableRecord*)>& fill) {
        AcDbDatabase db(true, true);
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        fill(ms);
        ms->close();
        ASSERT_EQ(acdbDxfOutDatabase(&db, path), Acad::eOk);
    }
    static void append(AcDbBlockTableRecord* ms, AcDbEntity* e) {
        ASSERT_EQ(ms->appendAcDbEntity(e), Acad::eOk);
        e->close();
    }
    // A door: a line, a circle and two attribute definitions (number with a
    // default, then a name).
    static void makeDoor(const wchar_t* path) {
        makeDrawing(path, [](AcDbBlockTableRecord* ms) {
            append(ms, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
            append(ms, new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2));
            auto* no = new AcDbAttributeDefinition(AcGePoint3d(1, 1, 0), L"1", L"NO", L"Number");
            no->setHeight(2);
            append(ms, no);
            append(ms, new AcDbAttributeDefinition(AcGePoint3d(1, 4, 0), L"A", L"NAME", L"Name"));
        });
    }

    static AcDbObjectId blockId(const wchar_t* name) {
        AcDbObjectId id;
        AcDbBlockTable* bt = nullptr;
        if (ed::detail::CurDb()->getBlockTable(bt, AcDb::kForRead) != Acad::eOk) return id;
        if (bt->getAt(name, id) != Acad::eOk) id.setNull();
        bt->close();
        return id;
    }
    // The class names of a block's live entities, in order.
    static std::vector<std::wstring> kindsIn(AcDbObjectId block) {
        std::vector<std::wstring> kinds;
        AcDbBlockTableRecord* btr = nullptr;
        if (acdbOpenObject(btr, block, AcDb::kForRead) != Acad::eOk) return kinds;
        for (const AcDbObjectId& id : btr->entityIds()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            kinds.push_back(e->isA()->name());
            e->close();
        }
        btr->close();
        return kinds;
    }
    static AcGePoint3d blockOrigin(AcDbObjectId block) {
        AcDbBlockTableRecord* btr = nullptr;
        AcGePoint3d o(NAN, NAN, NAN);
        if (acdbOpenObject(btr, block, AcDb::kForRead) != Acad::eOk) return o;
        o = btr->origin();
        btr->close();
        return o;
    }

    struct Ref {
        AcDbObjectId block;
        AcGePoint3d position;
        AcGeScale3d scale;
        double rotation = 0;
        std::vector<std::pair<std::wstring, std::wstring>> attributes; // tag, value
        std::vector<AcGePoint3d> attributeAt;
    };
    static bool readRef(AcDbObjectId id, Ref& r) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return false;
        r.block = ref->blockTableRecord();
        r.position = ref->position();
        r.scale = ref->scaleFactors();
        r.rotation = ref->rotation();
        for (const AcDbObjectId& a : ref->attributeIds()) {
            AcDbAttribute* att = nullptr;
            if (acdbOpenObject(att, a, AcDb::kForRead) != Acad::eOk) continue;
            r.attributes.emplace_back(att->tagConst(), att->textStringConst());
            r.attributeAt.push_back(att->position());
            att->close();
        }
        ref->close();
        return true;
    }

    static int liveCount() { return static_cast<int>(modelSpace().size()); }

    fs::path root;
};

// ---------------------------------------------------------------------------
// INSERT

TEST_F(BlocksTest, InsertsADrawingFileWithItsAttributes) {
    makeDoor(L"T:\\lib\\door.dwg");
    // block-file pt 1 1 0 attribute-value (the second attribute keeps its default).
    ASSERT_EQ(acedCommand(RTSTR, L".insert", RTSTR, L"T:\\lib\\door.dwg", RTSTR, L"100,50", RTREAL, 1.0,
                          RTREAL, 1.0, RTREAL, 0.0, RTSTR, L"K1+200", RTSTR, L"", RTNONE),
              RTNORM);
    AcDbObjectId door = blockId(L"door");
    ASSERT_FALSE(door.isNull());
    EXPECT_EQ(kindsIn(door),
              (std::vector<std::wstring>{L"AcDbLine", L"AcDbCircle", L"AcDbAttributeDefinition",
                                         L"AcDbAttributeDefinition"}));
    Ref r;
    ASSERT_TRUE(readRef(last(), r));
    EXPECT_EQ(r.block, door);
    EXPECT_TRUE(r.position.isEqualTo(AcGePoint3d(100, 50, 0), AcGeTol(kTol, kTol)));
    ASSERT_EQ(r.attributes.size(), 2u);
    EXPECT_EQ(r.attributes[0], (std::pair<std::wstring, std::wstring>{L"NO", L"K1+200"}));
    EXPECT_EQ(r.attributes[1], (std::pair<std::wstring, std::wstring>{L"NAME", L"A"}));
    EXPECT_TRUE(r.attributeAt[0].isEqualTo(AcGePoint3d(101, 51, 0), AcGeTol(kTol, kTol)));

    // Esc at an attribute prompt makes no reference.
    EXPECT_EQ(acedCommand(RTSTR, L"insert", RTSTR, L"door", RTSTR, L"0,0", RTSTR, L"1", RTSTR, L"", RTSTR,
                          L"0", RTNONE),
              RTCAN);
    EXPECT_EQ(liveCount(), 1);

    // The same through LISP, inserting the block now defined, by name, with
    // scales and rotation; ATTREQ 0 takes the defaults without asking.
    EXPECT_EQ(eval(L"(setvar \"ATTREQ\" 0)"), L"0");
    const struct {
        const wchar_t* xs;
        const wchar_t* ys;
        const wchar_t* rot;
        double sx, sy, angle;
    } rows[] = {
        {L"2", L"\"\"", L"0", 2, 2, 0},
        {L"1.5", L"0.5", L"90", 1.5, 0.5, M_PI / 2},
        {L"-1", L"1", L"180", -1, 1, M_PI},
    };
    for (const auto& row : rows) {
        std::wstring cmd = std::wstring(L"(command \"insert\" \"door\" '(10 20) ") + row.xs + L" " + row.ys +
                           L" " + row.rot + L")";
        EXPECT_EQ(eval(cmd), L"nil") << cmd;
        Ref s;
        ASSERT_TRUE(readRef(last(), s)) << cmd;
        EXPECT_EQ(s.block, door);
        EXPECT_NEAR(s.scale.sx, row.sx, kTol) << cmd;
        EXPECT_NEAR(s.scale.sy, row.sy, kTol) << cmd;
        EXPECT_NEAR(s.rotation, row.angle, 1e-9) << cmd;
        ASSERT_EQ(s.attributes.size(), 2u);
        EXPECT_EQ(s.attributes[0].second, L"1");
    }
    // Only one definition was made.
    EXPECT_EQ(liveCount(), 4);
}

TEST_F(BlocksTest, InsertPausesForTheRotation) {
    makeDrawing(L"T:\\lib\\mark.dwg", [](AcDbBlockTableRecord* ms) {
        append(ms, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    });
    // "file.dwg" pt scale "" "\\": the user gives the rotation.
    answers({L"45"});
    ASSERT_EQ(acedCommand(RTSTR, L".insert", RTSTR, L"T:\\lib\\mark.dwg", RTSTR, L"3,4", RTREAL, 2.5, RTSTR,
                          L"", RTSTR, PAUSE, RTNONE),
              RTNORM);
    Ref r;
    ASSERT_TRUE(readRef(last(), r));
    EXPECT_NEAR(r.scale.sx, 2.5, kTol);
    EXPECT_NEAR(r.scale.sy, 2.5, kTol);
    EXPECT_NEAR(r.rotation, M_PI / 4, 1e-9);
    // Inserting the same file again uses the block already there.
    answers({L"0"});
    ASSERT_EQ(acedCommand(RTSTR, L".insert", RTSTR, L"T:\\lib\\mark.dwg", RTSTR, L"8,4", RTREAL, 1.0, RTSTR,
                          L"", RTSTR, PAUSE, RTNONE),
              RTNORM);
    Ref again;
    ASSERT_TRUE(readRef(last(), again));
    EXPECT_EQ(again.block, r.block);
}

// INSERT *NAME: copies of a block's entities, or of a drawing file's model
// space, land in the current space scaled and turned about the insertion
// point; no reference is made, and a file defines no block.
TEST_F(BlocksTest, AStarredNameInsertsScaledAndTurnedCopies) {
    eval(L"(entmake '((0 . \"BLOCK\") (2 . \"KERB\") (10 1.0 0.0 0.0) (70 . 0))) "
         L"(entmake '((0 . \"LINE\") (10 1.0 0.0 0.0) (11 11.0 0.0 0.0))) "
         L"(entmake '((0 . \"CIRCLE\") (10 6.0 5.0 0.0) (40 . 2.0))) (entmake '((0 . \"ENDBLK\")))");
    ASSERT_FALSE(blockId(L"KERB").isNull());
    makeDoor(L"T:\\lib\\door.dwg");
    const AcGeTol tol(1e-6, 1e-9);
    // Twice the size, a quarter turn, at survey coordinates.
    ASSERT_EQ(acedCommand(RTSTR, L"_.insert", RTSTR, L"*KERB", RTSTR, L"500000,3000000", RTREAL, 2.0, RTREAL, 90.0,
                          RTNONE),
              RTNORM);
    std::vector<AcDbObjectId> made = modelSpace();
    ASSERT_EQ(made.size(), 2u);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, made[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(500000, 3000000, 0), tol));
    EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(500000, 3000020, 0), tol));
    line->close();
    AcDbCircle* circle = nullptr;
    ASSERT_EQ(acdbOpenObject(circle, made[1], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(circle->center().isEqualTo(AcGePoint3d(499990, 3000010, 0), tol));
    EXPECT_NEAR(circle->radius(), 4, 1e-9);
    circle->close();
    // The definition is as it was.
    EXPECT_EQ(kindsIn(blockId(L"KERB")), (std::vector<std::wstring>{L"AcDbLine", L"AcDbCircle"}));

    // A file's model space, at its own scale, turned half round; its
    // attribute definitions stay definitions.
    ASSERT_EQ(acedCommand(RTSTR, L"_.insert", RTSTR, L"*T:\\lib\\door.dwg", RTSTR, L"500100,3000000", RTSTR, L"",
                          RTREAL, 180.0, RTNONE),
              RTNORM);
    EXPECT_TRUE(blockId(L"door").isNull());
    made = modelSpace();
    ASSERT_EQ(made.size(), 6u);
    ASSERT_EQ(acdbOpenObject(line, made[2], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(500090, 3000000, 0), tol));
    line->close();
    AcDbEntity* def = nullptr;
    ASSERT_EQ(acdbOpenObject(def, made[4], AcDb::kForRead), Acad::eOk);
    EXPECT_NE(AcDbAttributeDefinition::cast(def), nullptr);
    def->close();

    // Esc, an unknown name and a missing file make nothing.
    answers({L"<esc>"});
    EXPECT_EQ(acedCommand(RTSTR, L"_.insert", RTSTR, L"*KERB", RTSTR, PAUSE, RTNONE), RTCAN);
    EXPECT_EQ(acedCommand(RTSTR, L"_.insert", RTSTR, L"*NOSUCH", RTNONE), RTERROR);
    EXPECT_EQ(acedCommand(RTSTR, L"_.insert", RTSTR, L"*", RTNONE), RTERROR);
    EXPECT_EQ(modelSpace().size(), 6u);
}

TEST_F(BlocksTest, NameEqualsPathDefinesAndRedefinesFromTheFile) {
    makeDrawing(L"T:\\lib\\sign2.dwg", [](AcDbBlockTableRecord* ms) {
        append(ms, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0)));
        append(ms, new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(2, 5, 0)));
    });
    // A block "sign" made here from a circle, and one reference to it.
    add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
    ASSERT_EQ(eval(L"(command \".block\" \"sign\" '(0 0) (entlast) \"\")"), L"nil");
    AcDbObjectId sign = blockId(L"sign");
    ASSERT_EQ(kindsIn(sign), std::vector<std::wstring>{L"AcDbCircle"});
    ASSERT_EQ(acedCommand(RTSTR, L"insert", RTSTR, L"sign", RTSTR, L"0,0", RTSTR, L"1", RTSTR, L"", RTSTR,
                          L"0", RTNONE),
              RTNORM);
    AcDbObjectId first = last();

    // "name=path" "\\" 1.0 1.0 rot: the block takes the file's content.
    answers({L"30,40"});
    ASSERT_EQ(acedCommand(RTSTR, L".insert", RTSTR, L"sign=T:\\lib\\sign2.dwg", RTSTR, PAUSE, RTREAL, 1.0,
                          RTREAL, 1.0, RTREAL, 0.0, RTNONE),
              RTNORM);
    EXPECT_EQ(blockId(L"sign"), sign);
    EXPECT_EQ(kindsIn(sign), (std::vector<std::wstring>{L"AcDbLine", L"AcDbLine"}));
    EXPECT_TRUE(blockId(L"sign2").isNull());
    Ref r, old;
    ASSERT_TRUE(readRef(last(), r));
    EXPECT_TRUE(r.position.isEqualTo(AcGePoint3d(30, 40, 0), AcGeTol(kTol, kTol)));
    ASSERT_TRUE(readRef(first, old));
    EXPECT_EQ(old.block, sign);

    // A new name from the file.
    answers({L"1,1"});
    ASSERT_EQ(acedCommand(RTSTR, L".insert", RTSTR, L"post=T:\\lib\\sign2.dwg", RTSTR, PAUSE, RTREAL, 1.0,
                          RTREAL, 1.0, RTREAL, 0.0, RTNONE),
              RTNORM);
    EXPECT_EQ(kindsIn(blockId(L"post")).size(), 2u);
}

TEST_F(BlocksTest, MissingOrDamagedFilesMakeNothing) {
    add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    std::ofstream(root / "lib" / "broken.dwg") << "this is no drawing\n";
    const struct {
        const wchar_t* name;
        const wchar_t* message;
        const wchar_t* block;
    } rows[] = {
        {L"T:\\lib\\nothere.dwg", L"Can't find file", L"nothere"},
        {L"nosuchblock", L"\"nosuchblock.dwg\": Can't find file", L"nosuchblock"},
        {L"x=T:\\lib\\nothere.dwg", L"Can't find file", L"x"},
        {L"T:\\lib\\broken.dwg", L"Cannot read drawing", L"broken"},
    };
    for (const auto& row : rows) {
        acedClearCommandLineText();
        EXPECT_EQ(acedCommand(RTSTR, L".insert", RTSTR, row.name, RTSTR, L"0,0", RTSTR, L"1", RTSTR, L"",
                              RTSTR, L"0", RTNONE),
                  RTERROR)
            << row.name;
        EXPECT_TRUE(output(row.message)) << row.name << L": " << acedCommandLineText();
        EXPECT_TRUE(blockId(row.block).isNull()) << row.name;
        EXPECT_EQ(liveCount(), 1) << row.name;
    }
}

TEST_F(BlocksTest, AFileThatHoldsItsOwnNameIsRefused) {
    // loop.dwg shows a block "loop": defining "loop" from it would nest the
    // block in itself.
    makeDrawing(L"T:\\lib\\loop.dwg", [](AcDbBlockTableRecord* ms) {
        AcDbDatabase* db = ms->database();
        AcDbBlockTable* bt = nullptr;
        ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* loop = new AcDbBlockTableRecord;
        loop->setName(L"loop");
        AcDbObjectId loopId;
        ASSERT_EQ(bt->add(loopId, loop), Acad::eOk);
        bt->close();
        append(loop, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
        loop->close();
        append(ms, new AcDbBlockReference(AcGePoint3d(0, 0, 0), loopId));
    });
    EXPECT_EQ(acedCommand(RTSTR, L"insert", RTSTR, L"T:\\lib\\loop.dwg", RTSTR, L"0,0", RTSTR, L"1", RTSTR,
                          L"", RTSTR, L"0", RTNONE),
              RTERROR);
    EXPECT_TRUE(output(L"references itself"));
    EXPECT_TRUE(blockId(L"loop").isNull());
    EXPECT_EQ(liveCount(), 0);
}

// ---------------------------------------------------------------------------
// BLOCK

TEST_F(BlocksTest, BlockDefinesAndRedefines) {
    AcDbObjectId c = add(new AcDbCircle(AcGePoint3d(10, 10, 0), AcGeVector3d::kZAxis, 3));
    ads_name cn;
    nameOf(c, cn);
    ASSERT_EQ(
        acedCommand(RTSTR, L"block", RTSTR, L"kvvrzdbt", RTSTR, L"10,10", RTENAME, cn, RTSTR, L"", RTNONE),
        RTNORM);
    AcDbObjectId block = blockId(L"kvvrzdbt");
    ASSERT_FALSE(block.isNull());
    EXPECT_EQ(kindsIn(block), std::vector<std::wstring>{L"AcDbCircle"});
    EXPECT_TRUE(blockOrigin(block).isEqualTo(AcGePoint3d(10, 10, 0), AcGeTol(kTol, kTol)));
    EXPECT_EQ(liveCount(), 0); // the selection went into the definition

    ASSERT_EQ(acedCommand(RTSTR, L"insert", RTSTR, L"kvvrzdbt", RTSTR, L"100,100", RTSTR, L"1", RTSTR, L"",
                          RTSTR, L"0", RTNONE),
              RTNORM);
    AcDbObjectId ref = last();

    // name "Y" base ss "": the definition is replaced, the reference stays.
    add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
    add(new AcDbLine(AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0)));
    EXPECT_EQ(eval(L"(command \".block\" \"kvvrzdbt\" \"Y\" '(5 5) (ssget \"C\" '(-1 -1) '(6 6)) \"\")"),
              L"nil");
    EXPECT_EQ(blockId(L"kvvrzdbt"), block);
    EXPECT_EQ(kindsIn(block), (std::vector<std::wstring>{L"AcDbLine", L"AcDbLine"}));
    EXPECT_TRUE(blockOrigin(block).isEqualTo(AcGePoint3d(5, 5, 0), AcGeTol(kTol, kTol)));
    EXPECT_EQ(modelSpace(), std::vector<AcDbObjectId>{ref});

    // Selecting a reference of the block itself would nest it in itself:
    // refused, and nothing changes.
    ads_name rn;
    nameOf(ref, rn);
    acedClearCommandLineText();
    EXPECT_EQ(acedCommand(RTSTR, L"block", RTSTR, L"kvvrzdbt", RTSTR, L"Y", RTSTR, L"0,0", RTENAME, rn, RTSTR,
                          L"", RTNONE),
              RTERROR);
    EXPECT_TRUE(output(L"references itself"));
    EXPECT_EQ(kindsIn(block).size(), 2u);
    EXPECT_EQ(modelSpace(), std::vector<AcDbObjectId>{ref});

    // Nothing selected keeps the definition too.
    EXPECT_EQ(
        acedCommand(RTSTR, L"block", RTSTR, L"kvvrzdbt", RTSTR, L"Y", RTSTR, L"0,0", RTSTR, L"", RTNONE),
        RTERROR);
    EXPECT_EQ(kindsIn(block).size(), 2u);
}

// ---------------------------------------------------------------------------
// Locked layers

// The line of `name` on the layer LK, locked: the script of a user who made
// a block of a line and locked its layer afterwards.
std::wstring BlockOfALockedLine(const std::wstring& name) {
    return L"(if (not (tblsearch \"LAYER\" \"LK\")) (entmake '((0 . \"LAYER\") (100 . "
           L"\"AcDbSymbolTableRecord\") "
           L"(100 . \"AcDbLayerTableRecord\") (2 . \"LK\") (70 . 0) (62 . 1) (6 . \"CONTINUOUS\"))))"
           L"(command \"_.layer\" \"_U\" \"LK\" \"\")"
           L"(entmake '((0 . \"LINE\") (8 . \"LK\") (10 500000.0 3000000.0 0.0) (11 500010.0 3000000.0 0.0)))"
           L"(command \"BLOCK\" \"" +
           name +
           L"\" \"500000,3000000\" (entlast) \"\")"
           L"(command \"LAYER\" \"LOck\" \"LK\" \"\")";
}

// Redefining a block replaces all of its old content, also what is on a
// locked layer: from a selection (BLOCK) and from a drawing file (INSERT
// name=path) alike.
TEST_F(BlocksTest, RedefiningABlockReplacesItsContentOnALockedLayer) {
    makeDrawing(L"T:\\lib\\ring.dwg", [](AcDbBlockTableRecord* ms) {
        append(ms, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 3));
    });
    const struct {
        const char* how;
        const wchar_t* name;
        const wchar_t* redefine;
    } rows[] = {
        {"BLOCK", L"B1",
         L"(entmake '((0 . \"CIRCLE\") (8 . \"0\") (10 500000.0 3000000.0 0.0) (40 . 3.0)))"
         L"(command \"BLOCK\" \"B1\" \"Yes\" \"500000,3000000\" (entlast) \"\")"},
        {"INSERT", L"B3", LR"((command "_.insert" "B3=T:\\lib\\ring.dwg" "500000,3000000" "1" "" "0"))"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        ASSERT_EQ(eval(BlockOfALockedLine(row.name)), L"nil");
        const AcDbObjectId block = blockId(row.name);
        ASSERT_EQ(kindsIn(block), std::vector<std::wstring>{L"AcDbLine"});
        EXPECT_EQ(eval(row.redefine), L"nil");
        EXPECT_EQ(kindsIn(block), std::vector<std::wstring>{L"AcDbCircle"});
    }
}

// BLOCK and WBLOCK on a selection leave the line on a locked layer in the
// drawing and out of the block, and say so; the free line goes into the
// block (or file) and leaves the drawing.
TEST_F(BlocksTest, BlockAndWblockLeaveALockedEntityInTheDrawing) {
    const struct {
        const char* how;
        const wchar_t* command;
        std::function<std::vector<std::wstring>()> made; // the kinds of what the block or file holds
    } rows[] = {
        {"BLOCK", LR"((command "_.block" "B2" "500000,3000000" e u ""))",
         [] { return kindsIn(blockId(L"B2")); }},
        {"WBLOCK", LR"((command "_.wblock" "T:\\out\\two.dwg" "" "500000,3000000" e u ""))",
         [] {
             AcDbDatabase* raw = nullptr;
             std::vector<std::wstring> kinds;
             if (ed::detail::ReadDrawing(L"T:\\out\\two.dwg", raw) != Acad::eOk) return kinds;
             std::unique_ptr<AcDbDatabase> file(raw);
             return kindsIn(file->modelSpaceId());
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        ASSERT_EQ(eval(L"(command \"_.layer\" \"_U\" \"LK\" \"\")"
                       L"(entmake '((0 . \"LAYER\") (2 . \"LK\") (70 . 0) (62 . 1)))"
                       L"(entmake '((0 . \"LINE\") (8 . \"LK\") (10 500000.0 3000000.0 0.0) "
                       L"(11 500010.0 3000000.0 0.0))) (setq e (entlast))"
                       L"(entmake '((0 . \"LINE\") (8 . \"0\") (10 500000.0 3000005.0 0.0) "
                       L"(11 500010.0 3000005.0 0.0))) (setq u (entlast))"
                       L"(command \"_.layer\" \"LO\" \"LK\" \"\")"),
                  L"nil");
        acedClearCommandLineText();
        EXPECT_EQ(eval(row.command), L"nil");
        EXPECT_TRUE(output(L"1 was on a locked layer."));
        EXPECT_EQ(row.made(), std::vector<std::wstring>{L"AcDbLine"});
        EXPECT_EQ(eval(L"(list (cdr (assoc 8 (entget e))) (entget u))"), L"(\"LK\" nil)");
    }
}

// ---------------------------------------------------------------------------
// WBLOCK

TEST_F(BlocksTest, WblockSelectionThenInsertRoundTrip) {
    add(new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(20, 10, 0)));
    add(new AcDbCircle(AcGePoint3d(15, 15, 0), AcGeVector3d::kZAxis, 2));
    // A file that cannot be written keeps the objects in the drawing.
    EXPECT_EQ(eval(LR"((command "_.wblock" "T:\\nofolder\\part.dwg" "" '(10 10) (ssget "X") ""))"),
              L"<error: command failed>");
    EXPECT_TRUE(output(L"Cannot write"));
    EXPECT_EQ(liveCount(), 2);
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"m", RTNONE), RTNORM);
    // path "" base ss "": the objects go to the file and leave the drawing.
    EXPECT_EQ(eval(LR"((command "_.wblock" "T:\\out\\part.dwg" "" '(10 10) (ssget "X") ""))"), L"nil");
    ASSERT_TRUE(fs::exists(root / "out" / "part.dwg"));
    EXPECT_EQ(liveCount(), 0);
    // Undo back to the mark brings them back.
    ASSERT_EQ(acedCommand(RTSTR, L"undo", RTSTR, L"b", RTNONE), RTNORM);
    EXPECT_EQ(liveCount(), 2);

    ASSERT_EQ(acedCommand(RTSTR, L"-insert", RTSTR, L"T:\\out\\part.dwg", RTSTR, L"100,100", RTSTR, L"1",
                          RTSTR, L"", RTSTR, L"0", RTNONE),
              RTNORM);
    AcDbObjectId part = blockId(L"part");
    ASSERT_EQ(kindsIn(part), (std::vector<std::wstring>{L"AcDbLine", L"AcDbCircle"}));
    // The base point became the block's origin.
    AcDbBlockTableRecord* btr = nullptr;
    ASSERT_EQ(acdbOpenObject(btr, part, AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = btr->entityIds();
    btr->close();
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(0, 0, 0), AcGeTol(kTol, kTol)));
    EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(10, 0, 0), AcGeTol(kTol, kTol)));
    line->close();
}

TEST_F(BlocksTest, WblockOfABlockAsksBeforeReplacing) {
    makeDoor(L"T:\\lib\\door.dwg");
    ASSERT_EQ(acedCommand(RTSTR, L"insert", RTSTR, L"T:\\lib\\door.dwg", RTSTR, L"0,0", RTSTR, L"1", RTSTR,
                          L"", RTSTR, L"0", RTSTR, L"7", RTSTR, L"", RTNONE),
              RTNORM);
    auto entitiesIn = [](const wchar_t* path) {
        AcDbDatabase* db = nullptr;
        if (ed::detail::ReadDrawing(path, db) != Acad::eOk) return -1;
        std::unique_ptr<AcDbDatabase> owned(db);
        AcDbBlockTableRecord* ms = nullptr;
        if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
        int n = ms->entityIds().length();
        ms->close();
        return n;
    };
    // path name; then, over an existing file, "N" keeps it and path "Y"
    // name replaces it ("=" the block named like the file, "*" the drawing).
    ASSERT_EQ(acedCommand(RTSTR, L".wblock", RTSTR, L"T:\\out\\door", RTSTR, L"door", RTNONE), RTNORM);
    EXPECT_EQ(entitiesIn(L"T:\\out\\door.dwg"), 4);
    EXPECT_EQ(acedCommand(RTSTR, L"wblock", RTSTR, L"T:\\out\\door.dwg", RTSTR, L"N", RTNONE), RTNORM);
    EXPECT_EQ(entitiesIn(L"T:\\out\\door.dwg"), 4);
    const struct {
        const wchar_t* block;
        int entities;
    } rows[] = {
        {L"*", 1}, // the whole drawing: the one reference
        {L"=", 4},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(
            acedCommand(RTSTR, L"wblock", RTSTR, L"T:\\out\\door.dwg", RTSTR, L"Y", RTSTR, row.block, RTNONE),
            RTNORM)
            << row.block;
        EXPECT_EQ(entitiesIn(L"T:\\out\\door.dwg"), row.entities) << row.block;
    }
    // The file of the block inserts with its attributes again.
    ASSERT_EQ(acedCommand(RTSTR, L"insert", RTSTR, L"copy=T:\\out\\door.dwg", RTSTR, L"0,0", RTSTR, L"1",
                          RTSTR, L"", RTSTR, L"0", RTSTR, L"9", RTSTR, L"B", RTNONE),
              RTNORM);
    Ref r;
    ASSERT_TRUE(readRef(last(), r));
    ASSERT_EQ(r.attributes.size(), 2u);
    EXPECT_EQ(r.attributes[1].second, L"B");

    // An unknown block writes nothing.
    EXPECT_EQ(acedCommand(RTSTR, L"wblock", RTSTR, L"T:\\out\\none.dwg", RTSTR, L"nosuch", RTNONE), RTERROR);
    EXPECT_FALSE(fs::exists(root / "out" / "none.dwg"));
}

// ---------------------------------------------------------------------------
// MSLIDE

// The slide file read back on its own: the header's extents and the vectors
// with their colours; false for anything this writer should not produce.
struct SlideVector {
    int colour;
    int x0, y0, x1, y1;
};
bool readSlide(const fs::path& file, unsigned& highX, unsigned& highY, std::vector<SlideVector>& out) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 33 || std::string(b.begin(), b.begin() + 17) != std::string("AutoCAD Slide\r\n\x1a", 17))
        return false;
    auto word = [&](size_t at) { return static_cast<unsigned>(b[at] | (b[at + 1] << 8)); };
    if (word(29) != 0x1234) return false;
    highX = word(19);
    highY = word(21);
    int colour = 7;
    for (size_t pos = 31; pos + 2 <= b.size();) {
        std::uint8_t kind = b[pos + 1];
        if (kind == 0xFC) return pos + 2 == b.size();
        if (kind == 0xFF) {
            colour = b[pos];
            pos += 2;
        } else if (kind <= 0x7F && pos + 8 <= b.size()) {
            out.push_back({colour, static_cast<int>(word(pos)), static_cast<int>(word(pos + 2)),
                           static_cast<int>(word(pos + 4)), static_cast<int>(word(pos + 6))});
            pos += 8;
        } else {
            return false;
        }
    }
    return false; // no end mark
}

TEST_F(BlocksTest, MslideWritesTheVisibleVectors) {
    ASSERT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, L"c", RTSTR, L"50,50", RTSTR, L"100", RTNONE), RTNORM);
    // Colours set once in the drawing (adding gives the drawing's defaults).
    auto coloured = [](AcDbEntity* e, int colour) {
        AcDbObjectId id = add(e);
        if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
            e->setColorIndex(static_cast<Adesk::UInt16>(colour));
            e->close();
        }
        return id;
    };
    coloured(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 100, 0)), 1);
    coloured(new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 10), 3);
    coloured(new AcDbLine(AcGePoint3d(1000, 1000, 0), AcGePoint3d(1100, 1000, 0)), 4); // out of view
    // A polyline with one half-circle segment round (50,80).
    auto* arc = new AcDbPolyline;
    arc->addVertexAt(0, AcGePoint2d(40, 80), 1.0);
    arc->addVertexAt(1, AcGePoint2d(60, 80));
    coloured(arc, 2);
    // A line that leaves the view is cut at its edge.
    coloured(new AcDbLine(AcGePoint3d(50, 20, 0), AcGePoint3d(5000, 20, 0)), 6);
    // A layer that is off shows nothing.
    ASSERT_EQ(acedCommand(RTSTR, L"layer", RTSTR, L"m", RTSTR, L"hidden", RTSTR, L"off", RTSTR, L"hidden",
                          RTSTR, L"s", RTSTR, L"0", RTSTR, L"", RTNONE),
              RTNORM);
    AcDbObjectId h = coloured(new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(20, 10, 0)), 5);
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, h, AcDb::kForWrite), Acad::eOk);
        e->setLayer(L"hidden");
        e->close();
    }
    ASSERT_EQ(eval(LR"((command "mslide" "T:\\out\\view"))"), L"nil");
    unsigned hx = 0, hy = 0;
    std::vector<SlideVector> v;
    ASSERT_TRUE(readSlide(root / "out" / "view.sld", hx, hy, v));

    resbuf screen;
    ASSERT_EQ(acedGetVar(L"SCREENSIZE", &screen), RTNORM);
    EXPECT_EQ(hx, static_cast<unsigned>(screen.resval.rpoint[0]) - 1);
    EXPECT_EQ(hy, static_cast<unsigned>(screen.resval.rpoint[1]) - 1);
    double s = hy / 100.0;
    auto px = [&](double x) { return (x - 50) * s + hx / 2.0; };
    auto py = [&](double y) { return (y - 50) * s + hy / 2.0; };

    int lines = 0, circle = 0, cut = 0, bulge = 0;
    for (const auto& r : v) {
        EXPECT_NE(r.colour, 4);
        EXPECT_NE(r.colour, 5);
        if (r.colour == 1) {
            ++lines;
            EXPECT_NEAR(r.x0, px(0), 1.0);
            EXPECT_NEAR(r.y0, py(0), 1.0);
            EXPECT_NEAR(r.x1, px(100), 1.0);
            EXPECT_NEAR(r.y1, py(100), 1.0);
        } else if (r.colour == 3) {
            ++circle;
            for (auto [x, y] : {std::pair{r.x0, r.y0}, std::pair{r.x1, r.y1}})
                EXPECT_NEAR(std::hypot(x - px(50), y - py(50)), 10 * s, 1.0);
        } else if (r.colour == 2) {
            ++bulge;
            for (auto [x, y] : {std::pair{r.x0, r.y0}, std::pair{r.x1, r.y1}})
                EXPECT_NEAR(std::hypot(x - px(50), y - py(80)), 10 * s, 1.0);
        } else if (r.colour == 6) {
            ++cut;
            EXPECT_NEAR(r.x0, px(50), 1.0);
            EXPECT_EQ(r.x1, static_cast<int>(hx));
            EXPECT_NEAR(r.y1, py(20), 1.0);
        }
    }
    EXPECT_EQ(lines, 1);
    EXPECT_GE(circle, 16);
    EXPECT_EQ(cut, 1);
    EXPECT_GE(bulge, 8);
}

TEST_F(BlocksTest, MslideDrawsBlockContentAndTextBoxes) {
    ASSERT_EQ(acedCommand(RTSTR, L"zoom", RTSTR, L"c", RTSTR, L"0,0", RTSTR, L"100", RTNONE), RTNORM);
    // A block of one line, inserted twice scale 2 and rotated; a text "AB"
    // of height 5.
    add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    ASSERT_EQ(acedCommand(RTSTR, L"block", RTSTR, L"dash", RTSTR, L"0,0", RTSTR, L"all", RTSTR, L"", RTNONE),
              RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"insert", RTSTR, L"dash", RTSTR, L"-20,0", RTSTR, L"2", RTSTR, L"", RTSTR,
                          L"90", RTNONE),
              RTNORM);
    add(new AcDbText(AcGePoint3d(10, 10, 0), L"AB", AcDbObjectId::kNull, 5, 0));
    ASSERT_EQ(acedCommand(RTSTR, L"mslide", RTSTR, L"T:\\out\\parts.sld", RTNONE), RTNORM);
    unsigned hx = 0, hy = 0;
    std::vector<SlideVector> v;
    ASSERT_TRUE(readSlide(root / "out" / "parts.sld", hx, hy, v));
    double s = hy / 100.0;
    auto px = [&](double x) { return x * s + hx / 2.0; };
    auto py = [&](double y) { return y * s + hy / 2.0; };
    ASSERT_EQ(v.size(), 5u); // the block's line and the four sides of the text box
    // The line runs up from the insertion point, ten units long.
    EXPECT_NEAR(v[0].x0, px(-20), 1.0);
    EXPECT_NEAR(v[0].y0, py(0), 1.0);
    EXPECT_NEAR(v[0].x1, px(-20), 1.0);
    EXPECT_NEAR(v[0].y1, py(10), 1.0);
    // The text box is as wide as the host's text box: 0.8 of the height a
    // character.
    EXPECT_NEAR(v[1].x0, px(10), 1.0);
    EXPECT_NEAR(v[1].x1, px(18), 1.0);
    EXPECT_NEAR(v[2].y1, py(15), 1.0);
}

} // namespace
