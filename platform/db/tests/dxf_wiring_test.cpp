// The database's own file calls, and the choice of class for DXF names that
// several classes share, in files written by other programs.
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "db/rxevent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives a test its own new folder and deletes it with its contents at scope end. Tests declare it
// before any database, so it is destroyed after them.
struct WiringTempDir {
    fs::path path;
    WiringTempDir() {
        // mkdtemp overwrites the six X's in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/dxfwiringXXXXXX";
        path = mkdtemp(tmpl);
    }
    ~WiringTempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Only joins the names and creates nothing, so a name with missing folders in it gives a path
    // that cannot be saved to; the failure tests rely on this.
    std::wstring file(const char* name) const { return (path / name).wstring(); }
};

// Answers an empty array both for an empty model space and for one that cannot be opened, so
// callers check the array before taking ids[0]. The ids remain usable after the record is closed.
AcDbObjectIdArray modelSpaceIds(AcDbDatabase* db) {
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return AcDbObjectIdArray();
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    return ids;
}

// A file with one block B1 (a circle) and the given entity text in ENTITIES.
std::string fileWith(const std::string& entity) {
    // DXF text is pairs of lines, a group code and then its value. The entity text is spliced in
    // unchanged, so it must hold whole pairs and end with a line break, or the ENDSEC after it
    // would be misread.
    return "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB1\n 10\n0\n 20\n0\n"
           "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n  0\nENDBLK\n"
           "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" +
           entity + "  0\nENDSEC\n  0\nEOF\n";
}

// The subclass marker is AcDbBlockReference whatever extra holds, so a reader can tell an array of
// inserts only from the counts in groups 70 and 71.
std::string insertText(const std::string& extra) {
    return "  0\nINSERT\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n"
           "  2\nB1\n 10\n3\n 20\n4\n 30\n0\n" +
           extra;
}

// The marker says AcDbAlignedDimension for every type, which leaves group 70 as the only thing
// that tells the kinds apart. Its low bits hold the kind, and 32 and 128 are flags: 160 is 128 +
// 32 + 0, rotated; 161 is 128 + 32 + 1, aligned; 34 is 32 + 2, angular.
std::string dimensionText(int type) {
    return "  0\nDIMENSION\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n 10\n0\n 20\n5\n 30\n0\n"
           " 11\n5\n 21\n5\n 31\n0\n 70\n" +
           std::to_string(type) +
           "\n  3\nStandard\n100\nAcDbAlignedDimension\n 13\n0\n 23\n0\n 33\n0\n 14\n10\n 24\n0\n 34\n0\n";
}

} // namespace

TEST(DxfWiring, SaveAsAndReadDwgFileRoundTripThroughADwgName) {
    WiringTempDir dir;
    std::wstring path = dir.file("Plan.dwg");
    AcDbObjectId lineId;
    {
        // The inner scope destroys this database before the file is read, so what is checked below
        // can come only from disk.
        AcDbDatabase db(true, true);
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(7, 9, 0));
        ASSERT_EQ(ms->appendAcDbEntity(lineId, line), Acad::eOk);
        line->close();
        ms->close();
        ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
        EXPECT_EQ(std::wstring(db.filename()), path);
    }
    ASSERT_TRUE(fs::exists(dir.path / "Plan.dwg"));

    // False leaves out the default drawing. The read calls need such a bare database and answer
    // eInvalidInput for one that has it.
    auto db = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(db->readDwgFile(path.c_str()), Acad::eOk);
    EXPECT_EQ(std::wstring(db->filename()), path);
    AcDbObjectIdArray ids = modelSpaceIds(db.get());
    ASSERT_FALSE(ids.isEmpty());
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(line->endPoint(), AcGePoint3d(7, 9, 0));
    line->close();
}

TEST(DxfWiring, DxfOutAndDxfInUseTheSameFiles) {
    WiringTempDir dir;
    std::wstring path = dir.file("copy.dxf");
    AcDbDatabase src(true, true);
    ASSERT_EQ(src.dxfOut(path.c_str()), Acad::eOk);
    EXPECT_TRUE(fs::exists(dir.path / "copy.dxf"));
    AcDbDatabase back(false, true);
    ASSERT_EQ(back.dxfIn(path.c_str()), Acad::eOk);
    EXPECT_FALSE(back.modelSpaceId().isNull());
}

TEST(DxfWiring, FileCallsAnswerTheReadersStatuses) {
    WiringTempDir dir;
    std::wstring saved = dir.file("saved.dwg");
    AcDbDatabase src(true, true);
    ASSERT_EQ(src.saveAs(saved.c_str()), Acad::eOk);

    struct Case {
        const char* what;
        bool defaults;
        std::wstring path;
        Acad::ErrorStatus expect;
    };
    // The second row names a file that exists, so its status can come only from the state of the
    // database and not from the path.
    const Case cases[] = {
        {"missing file", false, dir.file("absent.dwg"), Acad::eFileNotFound},
        {"database with its default drawing", true, saved, Acad::eInvalidInput},
        {"empty name", false, L"", Acad::eInvalidFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database keeps the rows apart, but both calls share it: the failed readDwgFile
        // must leave it so that dxfIn still answers the same.
        AcDbDatabase db(c.defaults, true);
        EXPECT_EQ(db.readDwgFile(c.path.c_str()), c.expect);
        EXPECT_EQ(db.dxfIn(c.path.c_str()), c.expect);
    }
    EXPECT_EQ(src.saveAs(dir.file("no/such/folder/x.dwg").c_str()), Acad::eInvalidFileName);
    EXPECT_EQ(std::wstring(src.filename()), saved);
}

TEST(DxfWiring, SharedDxfNamesAreReadAsTheClassTheirGroupsDescribe) {
    struct Case {
        const char* what;
        std::string entity;
        AcRxClass* expect;
    };
    // A count of 1 both ways is still a plain reference; more than one column or row makes it an
    // AcDbMInsertBlock, even with the other count absent. The angular type is expected as a proxy
    // entity and not as either linear class.
    const Case cases[] = {
        {"insert without counts", insertText(""), AcDbBlockReference::desc()},
        {"insert with single column and row", insertText(" 70\n1\n 71\n1\n"), AcDbBlockReference::desc()},
        {"insert with columns", insertText(" 70\n3\n 44\n2.5\n"), AcDbMInsertBlock::desc()},
        {"insert with rows", insertText(" 71\n2\n 45\n4\n"), AcDbMInsertBlock::desc()},
        {"rotated dimension", dimensionText(32), AcDbRotatedDimension::desc()},
        {"rotated dimension, user text", dimensionText(160), AcDbRotatedDimension::desc()},
        {"aligned dimension", dimensionText(33), AcDbAlignedDimension::desc()},
        {"aligned dimension, user text", dimensionText(161), AcDbAlignedDimension::desc()},
        {"angular dimension", dimensionText(34), AcDbProxyEntity::desc()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = fileWith(c.entity);
        AcDbDatabase db(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(&db, text.data(), text.size()), Acad::eOk);
        AcDbObjectIdArray ids = modelSpaceIds(&db);
        ASSERT_FALSE(ids.isEmpty());
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(acdbOpenObject(ent, ids[0], AcDb::kForRead), Acad::eOk);
        // isA gives the exact class. A cast would not do, since AcDbMInsertBlock derives from
        // AcDbBlockReference and would pass for a plain insert.
        EXPECT_EQ(ent->isA(), c.expect) << (ent->isA()->name());
        ent->close();
    }
}

TEST(DxfWiring, MInsertKeepsItsBlockCountsAndSpacings) {
    // All four numbers differ, so columns taken for rows, or one spacing for the other, would
    // show.
    std::string text = fileWith(insertText(" 70\n3\n 71\n2\n 44\n2.5\n 45\n4\n"));
    AcDbDatabase db(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&db, text.data(), text.size()), Acad::eOk);
    AcDbObjectIdArray ids = modelSpaceIds(&db);
    ASSERT_FALSE(ids.isEmpty());
    AcDbMInsertBlock* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(m->columns(), 3);
    EXPECT_EQ(m->rows(), 2);
    EXPECT_DOUBLE_EQ(m->columnSpacing(), 2.5);
    EXPECT_DOUBLE_EQ(m->rowSpacing(), 4);
    EXPECT_EQ(m->position(), AcGePoint3d(3, 4, 0));
    AcDbBlockTableRecord* b1 = nullptr;
    ASSERT_EQ(acdbOpenObject(b1, m->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(b1->name(), L"B1");
    b1->close();
    m->close();
}

TEST(DxfWiring, DimensionsKeepTheirPoints) {
    struct Case {
        const char* what;
        int type;
    };
    const Case cases[] = {{"rotated", 32}, {"aligned", 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = fileWith(dimensionText(c.type));
        AcDbDatabase db(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(&db, text.data(), text.size()), Acad::eOk);
        AcDbObjectIdArray ids = modelSpaceIds(&db);
        ASSERT_FALSE(ids.isEmpty());
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(acdbOpenObject(ent, ids[0], AcDb::kForRead), Acad::eOk);
        // cast answers null for another class, so the chain below picks whichever of the two was
        // read.
        AcGePoint3d x1, x2;
        if (auto* r = AcDbRotatedDimension::cast(ent)) {
            x1 = r->xLine1Point(), x2 = r->xLine2Point();
        } else if (auto* a = AcDbAlignedDimension::cast(ent)) {
            x1 = a->xLine1Point(), x2 = a->xLine2Point();
        } else {
            ADD_FAILURE() << "not a linear dimension";
        }
        // The expected points have y 0, while groups 20 and 21 of the text hold 5, so a dimension
        // line or text point taken for an extension line point fails here.
        EXPECT_EQ(x1, AcGePoint3d(0, 0, 0));
        EXPECT_EQ(x2, AcGePoint3d(10, 0, 0));
        ent->close();
    }
}

// A module that must put the drawing right before it is written (blinking
// colours back) hears beginSave first, then how the save ended.
TEST(DxfWiring, SavingIsHeardBeforeAndAfter) {
    struct Heard : AcRxEventReactor {
        std::vector<std::wstring> seen;
        void beginSave(AcDbDatabase*, const wchar_t* name) override {
            seen.push_back(L"begin " + std::wstring(name));
        }
        void saveComplete(AcDbDatabase*, const wchar_t* name) override {
            seen.push_back(L"complete " + std::wstring(name));
        }
        void abortSave(AcDbDatabase*) override { seen.push_back(L"abort"); }
    } heard;
    WiringTempDir dir;
    const std::wstring good = dir.file("a.dwg"), bad = dir.file("no/such/folder/b.dwg");
    AcDbDatabase db(true, true);
    // The reactor is a local object known by its address, so it must be removed before the test
    // returns. The saves use EXPECT because a failing ASSERT would return early and leave the
    // address registered.
    acrxEvent->addReactor(&heard);
    EXPECT_EQ(db.saveAs(good.c_str()), Acad::eOk);
    EXPECT_NE(db.saveAs(bad.c_str()), Acad::eOk);
    acrxEvent->removeReactor(&heard);
    // The failed save still announces its beginning, and ends with abort in place of complete.
    EXPECT_EQ(heard.seen,
              (std::vector<std::wstring>{L"begin " + good, L"complete " + good, L"begin " + bad, L"abort"}));
}

TEST(DxfWiring, ChangesCountUntilTheDrawingIsReadOrSaved) {
    WiringTempDir dir;
    const std::wstring path = dir.file("Count.dwg");
    AcDbDatabase db(true, true);
    EXPECT_EQ(db.approxNumModified(), 0);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(7, 9, 0));
    AcDbObjectId lineId;
    ASSERT_EQ(ms->appendAcDbEntity(lineId, line), Acad::eOk);
    line->close();
    ms->close();
    EXPECT_GT(db.approxNumModified(), 0);
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    EXPECT_EQ(db.approxNumModified(), 0);

    // Read without undo recording (as a drawing opened from a file): a change counts all the same.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(path.c_str()), Acad::eOk);
    EXPECT_EQ(read.approxNumModified(), 0);
    const AcDbObjectIdArray ids = modelSpaceIds(&read);
    ASSERT_EQ(ids.length(), 1);
    AcDbLine* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, ids[0], AcDb::kForRead), Acad::eOk);
    opened->close();
    EXPECT_EQ(read.approxNumModified(), 0); // a look changes nothing
    ASSERT_EQ(acdbOpenObject(opened, ids[0], AcDb::kForWrite), Acad::eOk);
    opened->setEndPoint(AcGePoint3d(8, 9, 0));
    opened->close();
    // Neither the load nor the open for read was counted, so the single edited line gives exactly
    // 1.
    EXPECT_EQ(read.approxNumModified(), 1);
}
