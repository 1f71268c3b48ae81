/*
 * Tests the object snap switches, slides made from a block reference, a block drawing made from
 * loose entities, and the removal of a block from a drawing file. The tests build their content
 * with the fixture's helpers, call one function and compare the drawing, or the bytes of the file,
 * with the state before the call. Two of them repeat the call with undo recording off and then on,
 * and expect the same result both times.
 */
#include "editorkit/blockslide.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "editorkit/edutil.h"
#include "edkfixture.h"
#include "win/files.h"

#include <filesystem>

namespace {

using namespace Tarvel;
using edktest::kX;
using edktest::kY;

// The helpers close what they open and hand back ids, so a test or the function under test can
// open the same object again, for write as well.
class BlockSlideTest : public edktest::EditorTest {
protected:
    // A block of the lines (none: an empty block) in the database.
    static AcDbObjectId AddBlock(AcDbDatabase* db, const wchar_t* name, int lines = 1) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        // The table can be closed here because the new record stays open on its own for the lines
        // that follow.
        table->close();
        for (int i = 0; i < lines; ++i) {
            AcDbObjectId lineId;
            auto* line = new AcDbLine(AcGePoint3d(0, i, 0), AcGePoint3d(2, i, 0));
            EXPECT_EQ(record->appendAcDbEntity(lineId, line), Acad::eOk);
            line->close();
        }
        record->close();
        return id;
    }
    // A reference to the block, appended to the owner block.
    static AcDbObjectId AddReference(const AcDbObjectId& owner, const AcDbObjectId& block,
                                     const AcGePoint3d& at) {
        AcDbBlockTableRecord* record = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(record, owner, AcDb::kForWrite), Acad::eOk);
        auto* reference = new AcDbBlockReference(at, block);
        EXPECT_EQ(record->appendAcDbEntity(id, reference), Acad::eOk);
        reference->close();
        record->close();
        return id;
    }
    // Takes the database as a parameter because the tests also look into library, output and
    // reread databases, not just the current drawing.
    static AcDbObjectId ModelSpace(AcDbDatabase* db) {
        AcDbBlockTable* table = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        table->getAt(ACDB_MODEL_SPACE, id);
        table->close();
        return id;
    }
    // The ids of the live entities of the current space.
    AcDbObjectIdArray SpaceIds() {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        const AcDbObjectIdArray ids = space->entityIds();
        space->close();
        return ids;
    }
    AcGePoint3d PositionOf(const AcDbObjectId& id) {
        AcDbBlockReference* reference = nullptr;
        EXPECT_EQ(acdbOpenObject(reference, id, AcDb::kForRead), Acad::eOk);
        // If the open fails the origin is returned, so the caller's position check fails instead
        // of a null pointer being used.
        const AcGePoint3d at = reference ? reference->position() : AcGePoint3d();
        if (reference) reference->close();
        return at;
    }
    // The database call takes a disable flag, hence the negation.
    void SetUndo(bool on) { Db()->disableUndoRecording(!on); }
    static bool IsSlide(const std::vector<unsigned char>& image) {
        // sizeof counts the terminating null, so the image must be longer than 14 bytes while the
        // comparison covers the 13 visible characters.
        static const char kHeader[] = "AutoCAD Slide";
        return image.size() > sizeof kHeader &&
               std::equal(kHeader, kHeader + sizeof kHeader - 1, image.begin());
    }
    static std::wstring File(const wchar_t* name) { return std::wstring(L"T:\\") + name; }
};

TEST_F(BlockSlideTest, ObjectSnapSwitchesChangeTheirBitsOnly) {
    struct Row {
        const char* what;
        short start;
        int (*change)();
        int expected;
    };
    // Bit 16384 turns the snaps off while keeping the chosen modes. Switching a mode on clears it:
    // 16384 | 1 with 2 | 32 added gives 1 + 2 + 32 = 35. Switching a mode off leaves it alone:
    // 16384 | 35 without 2 | 32 gives 16384 + 1 = 16385.
    const Row rows[] = {
        {"centre on over all-off", 16384, osnapCenOn, 4},
        {"on keeps the modes", 5 | 16384, osnapOn, 5},
        {"off keeps the modes", 5, osnapOff, 5 | 16384},
        {"midpoint off", 7 | 16384, osnapMidOff, 5 | 16384},
        {"parallel on", 1, osnapParOn, 8193},
        {"clear", 7 | 16384, clearOsnapModes, 0},
        {"add", 16384 | 1, [] { return addOsnapModes(2 | 32); }, 35},
        {"remove", 16384 | 35, [] { return removeOsnapModes(2 | 32); }, 16385},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(setSysVar(L"OSMODE", row.start), kSysVarOk) << row.what;
        EXPECT_EQ(row.change(), kSysVarOk) << row.what;
        // No row expects -1, so a read that stores nothing cannot pass for a match.
        int mode = -1;
        EXPECT_EQ(getOsnapMode(mode), kSysVarOk) << row.what;
        EXPECT_EQ(mode, row.expected) << row.what;
    }
}

TEST_F(BlockSlideTest, ASlideLeavesTheReferenceInPlaceWithAndWithoutUndo) {
    const AcDbObjectId block = AddBlock(Db(), L"MARK", 2);
    AddLine(0, 0, 50, 50);
    const AcGePoint3d at(kX + 10, kY + 20, 0);
    const AcDbObjectId reference = AddReference(Db()->currentSpaceId(), block, at);
    // Both passes use the same reference, so a shift left behind by the first would show in the
    // second as well.
    for (const bool undo : {false, true}) {
        SetUndo(undo);
        const AcDbObjectIdArray before = SpaceIds();
        std::vector<unsigned char> image;
        // No name is given here; the check below looks for a leftover slide file named after the
        // block, MARK.
        EXPECT_TRUE(makeBlockSlide(reference, image, nullptr, true)) << undo;
        EXPECT_TRUE(IsSlide(image)) << undo;
        EXPECT_TRUE(PositionOf(reference).isEqualTo(at, AcGeContext::gTol)) << undo;
        EXPECT_EQ(SpaceIds(), before) << undo;
        wchar_t folder[261] = {0};
        // The length passed is one less than the array, and the returned path ends in a backslash,
        // so the file name is appended directly.
        GetTempPath(260, folder);
        EXPECT_FALSE(std::filesystem::exists(Native(std::wstring(folder) + L"MARK.sld"))) << undo;
    }
}

TEST_F(BlockSlideTest, ADrawingWithEmptyExtentsStillGivesASlide) {
    // A block of zero lines with one reference to it gives the drawing nothing that has extents.
    const AcDbObjectId block = AddBlock(Db(), L"EMPTY", 0);
    const AcDbObjectId reference = AddReference(Db()->currentSpaceId(), block, AcGePoint3d(kX, kY, 0));
    std::vector<unsigned char> image;
    EXPECT_TRUE(makeBlockSlide(reference, image, L"named", false));
    EXPECT_TRUE(IsSlide(image));
    EXPECT_TRUE(PositionOf(reference).isEqualTo(AcGePoint3d(kX, kY, 0), AcGeContext::gTol));
    // Not a block reference: no slide.
    EXPECT_FALSE(makeBlockSlide(AddLine(0, 0, 1, 1), image, L"named", false));
}

TEST_F(BlockSlideTest, BlockFromEntitiesKeepsTheOutputAndRestoresTheDrawing) {
    AcDbObjectIdArray ids;
    ids.append(AddLine(0, 0, 10, 0));
    ids.append(AddLine(0, 0, 0, 10));
    for (const bool undo : {false, true}) {
        SetUndo(undo);
        // Taken inside the loop, after both source lines exist, so the comparison shows that they
        // are still there and that nothing was added.
        const AcDbObjectIdArray before = SpaceIds();
        AcDbDatabase* output = nullptr;
        std::vector<unsigned char> image;
        EXPECT_EQ(makeBlockFromEntities(ids, AcGePoint3d(kX, kY, 0), output, image, true), Acad::eOk) << undo;
        EXPECT_EQ(SpaceIds(), before) << undo;
        // The block made under kSlideBlockName must not stay behind in the source drawing.
        EXPECT_FALSE(hasBlock(kSlideBlockName, Db())) << undo;
        EXPECT_TRUE(IsSlide(image)) << undo;
        // An assertion rather than an expectation, because ModelSpace dereferences the pointer
        // next.
        ASSERT_NE(output, nullptr) << undo;
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, ModelSpace(output), AcDb::kForRead), Acad::eOk);
        // One entity for each of the two source lines.
        EXPECT_EQ(model->entityIds().length(), 2) << undo;
        // The record belongs to the output database, so it is closed before that database is
        // deleted.
        model->close();
        // The caller owns the output database and frees it in each pass.
        delete output;
    }
}

TEST_F(BlockSlideTest, ABlockUsedInsideAnotherStaysInTheFile) {
    AcDbDatabase library(true, true);
    const AcDbObjectId inner = AddBlock(&library, L"INNER");
    const AcDbObjectId outer = AddBlock(&library, L"OUTER");
    // INNER is used only inside OUTER, while OUTER is used only in model space; this difference
    // decides which of the two can be removed.
    AddReference(outer, inner, AcGePoint3d(1, 1, 0));
    AddReference(ModelSpace(&library), outer, AcGePoint3d(kX, kY, 0));
    const std::wstring file = File(L"library.dwg");
    ASSERT_EQ(library.saveAs(file.c_str()), Acad::eOk);
    const std::string before = suitetest::ReadBytes(file);

    // The refusal must leave the file byte for byte as it was.
    EXPECT_EQ(removeBlockFromFile(L"INNER", file.c_str()), kBlockUsedInBlock);
    EXPECT_EQ(suitetest::ReadBytes(file), before);
    // A name the file does not contain counts as success, and the file is not rewritten.
    EXPECT_EQ(removeBlockFromFile(L"NOSUCH", file.c_str()), Acad::eOk);
    EXPECT_EQ(suitetest::ReadBytes(file), before);
    EXPECT_NE(removeBlockFromFile(L"OUTER", File(L"missing.dwg").c_str()), Acad::eOk);

    // A block used in a layout goes with its references.
    EXPECT_EQ(removeBlockFromFile(L"OUTER", file.c_str()), Acad::eOk);
    // Built without the default drawing contents, as a database that is to be filled by
    // readDwgFile has to be.
    AcDbDatabase written(false, true);
    ASSERT_EQ(written.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_FALSE(hasBlock(L"OUTER", &written));
    // INNER stays even though its only user, OUTER, is gone.
    EXPECT_TRUE(hasBlock(L"INNER", &written));
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, ModelSpace(&written), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(model->entityIds().length(), 0); // neither the reference nor the block's contents
    model->close();
}

} // namespace
