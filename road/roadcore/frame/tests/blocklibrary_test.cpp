// Blocks of a drawing and of a drawing file made by the tests: listed, looked
// up and measured, at survey coordinates.
#include "frame_test.h"

#include "roadcore/frame/blocklibrary.h"

#include "dbframe/dbutil.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/vector3d.h"
#include "mfc/collections.h"

#include <filesystem>
#include <memory>

namespace {

using suitetest::WriteText;

constexpr double kBlockLibraryE = 500000.0, kBlockLibraryN = 3000000.0;
const AcGeTol kBlockLibrarySame; // the host's default tolerance

class BlockLibraryTest : public frametest::RoadTest {
protected:
    static constexpr const wchar_t* kLibrary = L"T:\\Home\\marks.dwg";

    void SetUp() override {
        RoadTest::SetUp();
        Install();
    }

    // A block of the database holding the entities (taken over).
    static void Block(AcDbDatabase* db, const wchar_t* name, std::initializer_list<AcDbEntity*> entities,
                      const wchar_t* comments = L"") {
        AcDbBlockTableRecord* record = nullptr;
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::createBlockRecord(name, record, id, db), Acad::eOk) << name;
        record->setComments(comments);
        for (AcDbEntity* entity : entities) {
            ASSERT_EQ(record->appendAcDbEntity(entity), Acad::eOk);
            entity->close();
        }
        record->close();
    }
    // The library file: "Arrow" (two lines) and an anonymous block.
    static void MakeLibrary() {
        auto db = std::make_unique<AcDbDatabase>(true, true);
        Block(db.get(), L"Arrow",
              {new AcDbLine(AcGePoint3d(kBlockLibraryE, kBlockLibraryN, 0), AcGePoint3d(kBlockLibraryE + 10, kBlockLibraryN + 4, 0)),
               new AcDbLine(AcGePoint3d(kBlockLibraryE - 2, kBlockLibraryN + 1, 0), AcGePoint3d(kBlockLibraryE + 3, kBlockLibraryN - 6, 0))},
              L"箭头");
        AcDbBlockTableRecord* record = nullptr;
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::createAnonymousBlock(record, id, db.get()), Acad::eOk);
        record->close();
        ASSERT_EQ(db->saveAs(kLibrary), Acad::eOk);
    }
    // The entities of the working drawing's block, and its description.
    int Count(const wchar_t* name, CString* comments = nullptr) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* record = nullptr;
        const bool found = table->getAt(name, record, AcDb::kForRead) == Acad::eOk;
        table->close();
        if (!found) return -1;
        if (comments) *comments = record->comments();
        AcDbBlockTableRecordIterator* it = nullptr;
        record->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step())
            ++count;
        delete it;
        record->close();
        return count;
    }
};

TEST_F(BlockLibraryTest, ABlockIsCopiedOnceAndAnExistingOneIsNotRedefined) {
    MakeLibrary();
    AcDbObjectId id;
    ASSERT_TRUE(BlockPub::InSertBlockFromDwgToCurDb(kLibrary, L"Arrow", id));
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(Count(L"Arrow"), 2);

    Block(Db(), L"Kept", {new AcDbCircle(AcGePoint3d(kBlockLibraryE, kBlockLibraryN, 0), AcGeVector3d::kZAxis, 1.0)});
    auto source = std::make_unique<AcDbDatabase>(true, true);
    Block(source.get(), L"Kept",
          {new AcDbLine(AcGePoint3d(kBlockLibraryE, kBlockLibraryN, 0), AcGePoint3d(kBlockLibraryE + 1, kBlockLibraryN, 0)),
           new AcDbLine(AcGePoint3d(kBlockLibraryE, kBlockLibraryN, 0), AcGePoint3d(kBlockLibraryE, kBlockLibraryN + 1, 0))});
    AcDbObjectId kept;
    ASSERT_TRUE(BlockPub::InSertBlockFromDwgToCurDb(source.get(), L"Kept", kept));
    EXPECT_EQ(Count(L"Kept"), 1);

    AcDbObjectId untouched;
    EXPECT_FALSE(BlockPub::InSertBlockFromDwgToCurDb(kLibrary, L"Other", untouched));
    EXPECT_FALSE(BlockPub::InSertBlockFromDwgToCurDb(L"T:\\Home\\none.dwg", L"Arrow", untouched));
    EXPECT_TRUE(untouched.isNull());
}

TEST_F(BlockLibraryTest, BlocksComeOverWithTheirDescriptions) {
    MakeLibrary();
    CStringArray names;
    names.Add(L"None");
    names.Add(L"Arrow");
    BlockPub::InsertBlockBtwDwg(kLibrary, names);
    CString comments;
    EXPECT_EQ(Count(L"Arrow", &comments), 2);
    EXPECT_EQ(comments, L"箭头");
    EXPECT_EQ(Count(L"None"), -1);
    AcApDocument* doc = acDocManager->curDocument();
    EXPECT_TRUE(!doc || doc->myLockMode() == AcAp::kNotLocked || doc->myLockMode() == AcAp::kNone);
}

TEST_F(BlockLibraryTest, TheActiveViewportOfALibraryDrawing) {
    MakeLibrary();
    auto db = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(db->readDwgFile(kLibrary), Acad::eOk);
    AcDbViewportTable* table = nullptr;
    ASSERT_EQ(db->getViewportTable(table, AcDb::kForRead), Acad::eOk);
    AcDbViewportTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(L"*Active", record, AcDb::kForWrite), Acad::eOk);
    table->close();
    record->setHeight(300);
    record->setWidth(450);
    record->setTarget(AcGePoint3d(kBlockLibraryE, kBlockLibraryN, 0));
    record->setViewTwist(0.25);
    record->close();

    double height = 0, width = 0, twist = 0;
    AcGePoint3d centre;
    AcGeVector3d direction;
    ASSERT_TRUE(BlockPub::GetViewPortInfoByPath(db.get(), height, width, centre, direction, twist, false));
    EXPECT_DOUBLE_EQ(height, 300);
    EXPECT_DOUBLE_EQ(width, 450);
    EXPECT_TRUE(centre.isEqualTo(AcGePoint3d(kBlockLibraryE, kBlockLibraryN, 0), kBlockLibrarySame));
    EXPECT_DOUBLE_EQ(twist, 0.25);
    EXPECT_FALSE(BlockPub::GetViewPortInfoByPath(nullptr, height, width, centre, direction, twist, false));
}

TEST_F(BlockLibraryTest, NamesKeepAnonymousBlocksAndLeaveOutTheNamedSpaces) {
    MakeLibrary();
    auto db = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(db->readDwgFile(kLibrary), Acad::eOk);
    CStringArray names;
    ASSERT_TRUE(BlockPub::GetBlockNames(db.get(), names));
    bool anonymous = false, arrow = false;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        EXPECT_NE(names[i].CompareNoCase(L"*Model_Space"), 0);
        EXPECT_NE(names[i].CompareNoCase(L"*Paper_Space"), 0);
        anonymous |= names[i].Left(2) == L"*U";
        arrow |= names[i] == L"Arrow";
    }
    EXPECT_TRUE(anonymous);
    EXPECT_TRUE(arrow);
    EXPECT_FALSE(BlockPub::GetBlockNames(nullptr, names));
}

TEST_F(BlockLibraryTest, ABlockIsFoundInADrawingOrAFileWithoutRegardToCase) {
    MakeLibrary();
    WriteText(L"T:\\Home\\broken.dwg", L"not a drawing");
    frametest::TraceLines trace;
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
        bool found;
    } cases[] = {
        {kLibrary, L"arrow", true},
        {kLibrary, L"Other", false},
        {L"T:\\Home\\broken.dwg", L"Arrow", false},
        {L"T:\\Home\\none.dwg", L"Arrow", false},
        {L"", L"Arrow", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockPub::IsBlockExist(c.path, c.name), c.found) << c.path << " " << c.name;
    EXPECT_TRUE(trace.Has(L"\n文件T:\\Home\\none.dwg不存在"));
}

TEST_F(BlockLibraryTest, ABlockIsMeasuredInPlan) {
    MakeLibrary();
    AcGePoint3d upper(1, 1, 7), lower(0, 0, 7);
    BlockPub::Asdkaddblock(kLibrary, L"ARROW", upper, lower);
    EXPECT_TRUE(upper.isEqualTo(AcGePoint3d(kBlockLibraryE + 10, kBlockLibraryN + 4, 7), kBlockLibrarySame));
    EXPECT_TRUE(lower.isEqualTo(AcGePoint3d(kBlockLibraryE - 2, kBlockLibraryN - 6, 7), kBlockLibrarySame));

    // A missing block or file leaves the corners as they were.
    AcGePoint3d keptUpper(1, 2, 0), keptLower(-1, -2, 0);
    BlockPub::Asdkaddblock(kLibrary, L"Other", keptUpper, keptLower);
    BlockPub::Asdkaddblock(L"T:\\Home\\none.dwg", L"Arrow", keptUpper, keptLower);
    EXPECT_TRUE(keptUpper.isEqualTo(AcGePoint3d(1, 2, 0), kBlockLibrarySame));
    EXPECT_TRUE(keptLower.isEqualTo(AcGePoint3d(-1, -2, 0), kBlockLibrarySame));
}

TEST_F(BlockLibraryTest, ABlockWrittenOutOfADrawingHoldsItsEntities) {
    MakeLibrary();
    auto library = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(library->readDwgFile(kLibrary), Acad::eOk);
    AcDbDatabase* out = nullptr;
    EXPECT_FALSE(BlockPub::RcdtoDb(library.get(), L"None", out));
    EXPECT_EQ(out, nullptr); // never the working drawing, which the caller would delete
    ASSERT_TRUE(BlockPub::RcdtoDb(library.get(), L"arrow", out));
    std::unique_ptr<AcDbDatabase> owned(out);
    ASSERT_NE(out, Db());
    AcGePoint3d upper(kBlockLibraryE, kBlockLibraryN, 0), lower(kBlockLibraryE, kBlockLibraryN, 0);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, out->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    BlockPub::GetRecordExterns(model, upper, lower);
    model->close();
    EXPECT_TRUE(upper.isEqualTo(AcGePoint3d(kBlockLibraryE + 10, kBlockLibraryN + 4, 0), kBlockLibrarySame));
    EXPECT_TRUE(lower.isEqualTo(AcGePoint3d(kBlockLibraryE - 2, kBlockLibraryN - 6, 0), kBlockLibrarySame));
}

// The working drawing: the block "Arrow" (two lines about its origin) placed
// at (kBlockLibraryE+20, kBlockLibraryN+20), a line in the window and a circle outside it.
class AddBlockTest : public BlockLibraryTest {
protected:
    void SetUp() override {
        BlockLibraryTest::SetUp();
        StartAppInfo();
        OpenProject();
        Block(Db(), L"Arrow",
              {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 4, 0)),
               new AcDbLine(AcGePoint3d(-2, 1, 0), AcGePoint3d(3, -6, 0))});
        AcDbObjectId arrow, id;
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        table->getAt(L"Arrow", arrow);
        table->close();
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(
                      new AcDbBlockReference(AcGePoint3d(kBlockLibraryE + 20, kBlockLibraryN + 20, 0), arrow), m_reference, Db()),
                  Acad::eOk);
        ASSERT_EQ(
            Tarvel::addToModelSpaceAndClose(
                new AcDbLine(AcGePoint3d(kBlockLibraryE + 1, kBlockLibraryN + 1, 0), AcGePoint3d(kBlockLibraryE + 5, kBlockLibraryN + 40, 0)), id, Db()),
            Acad::eOk);
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(
                      new AcDbCircle(AcGePoint3d(kBlockLibraryE + 200, kBlockLibraryN, 0), AcGeVector3d::kZAxis, 3), id, Db()),
                  Acad::eOk);
    }
    static constexpr const wchar_t* kPicks = L"500000,3000000\n499990,2999990\n500050,3000050";
    int ModelCount() {
        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(acdbOpenObject(model, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        model->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step())
            ++count;
        delete it;
        model->close();
        return count;
    }
    AcDbObjectId m_reference;
};

TEST_F(AddBlockTest, TheUserReferencesStayWholeAndTheirPartsGoIntoTheBlock) {
    for (bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo on" : "undo off");
        Db()->disableUndoRecording(!undo);
        const wchar_t* name = undo ? L"Mark" : L"Mark2";
        const int before = ModelCount();
        Script(kPicks);
        ASSERT_TRUE(BlockPub::AddBlockInDwg(name));
        // Two lines of the exploded reference and the picked line.
        EXPECT_EQ(Count(name), 3);
        AcGePoint3d upper(0, 0, 0), lower(0, 0, 0);
        BlockPub::Asdkaddblock(Db(), name, upper, lower);
        EXPECT_TRUE(upper.isEqualTo(AcGePoint3d(30, 40, 0), kBlockLibrarySame));
        EXPECT_TRUE(lower.isEqualTo(AcGePoint3d(1, 1, 0), kBlockLibrarySame));
        // The user's reference is still there, one new reference beside it.
        EXPECT_EQ(ModelCount(), before + 1);
        AcDbBlockReference* reference = nullptr;
        ASSERT_EQ(acdbOpenObject(reference, m_reference, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(reference->position().isEqualTo(AcGePoint3d(kBlockLibraryE + 20, kBlockLibraryN + 20, 0), kBlockLibrarySame));
        reference->close();
        EXPECT_EQ(Count(L"Arrow"), 2);
        EXPECT_FALSE(
            std::filesystem::exists(Native(std::wstring(kProject) + L"\\kvvrtemp\\" + name + L".dwg")));
        // The placed reference goes, so that the next window holds what this one did.
        ads_name last;
        AcDbObjectId placed;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        ASSERT_EQ(acdbGetObjectId(placed, last), Acad::eOk);
        ASSERT_EQ(Tarvel::eraseEntity(placed), Acad::eOk);
    }
}

TEST_F(AddBlockTest, AMarkGoesIntoTheTargetDrawing) {
    MakeLibrary();
    auto library = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(library->readDwgFile(kLibrary), Acad::eOk);
    const int before = ModelCount();
    Script(kPicks);
    ASSERT_TRUE(BlockPub::AddBlockInDwg(L"Mark", library.get()));
    EXPECT_TRUE(BlockPub::IsBlockExist(library.get(), L"Mark"));
    EXPECT_FALSE(BlockPub::IsBlockExist(Db(), L"Mark"));
    EXPECT_EQ(ModelCount(), before);
}

TEST_F(AddBlockTest, NothingChangesWithoutAnAnswerOrWithAPathName) {
    const int before = ModelCount();
    struct Case {
        const wchar_t* name;
        const wchar_t* script;
    } cases[] = {
        {L"Mark", L""},                                               // Enter at the base point
        {L"Mark", L"500000,3000000\n\n"},                             // Enter at the window
        {L"Mark", L"500000,3000000\n500100,3000100\n500150,3000150"}, // an empty window
        {L"..", nullptr},
        {L"..\\x", nullptr},
        {L"a/b", nullptr},
        {L"a|b", nullptr},
        {L"", nullptr},
    };
    for (const Case& c : cases) {
        if (c.script) Script(c.script);
        Printed();
        EXPECT_FALSE(BlockPub::AddBlockInDwg(c.name)) << c.name;
        if (!c.script) {
            EXPECT_EQ(Printed().find(L"选块插入点"), std::wstring::npos) << c.name;
        }
        EXPECT_EQ(ModelCount(), before);
        EXPECT_EQ(Count(L"Mark"), -1);
    }
    EXPECT_FALSE(std::filesystem::exists(Native(std::wstring(kProject) + L"\\kvvrtemp")) &&
                 !std::filesystem::is_empty(Native(std::wstring(kProject) + L"\\kvvrtemp")));
}

TEST_F(BlockLibraryTest, ABlockOfADrawingFileIsPlacedByTheDrag) {
    auto lamp = std::make_unique<AcDbDatabase>(true, true);
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2),
                                              id, lamp.get()),
              Acad::eOk);
    ASSERT_EQ(lamp->saveAs(L"T:\\Home\\lamp.dwg"), Acad::eOk);
    Script(L"500010,3000020");
    AcDbObjectId reference;
    double angle = -1;
    AcGePoint3d point;
    ASSERT_EQ(BlockPub::InsertRotateBlock(L"T:\\Home\\lamp.dwg", angle, point, nullptr, reference, 0), 1);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(kBlockLibraryE + 10, kBlockLibraryN + 20, 0), kBlockLibrarySame));
    EXPECT_EQ(angle, 0);
    AcDbBlockReference* placed = nullptr;
    ASSERT_EQ(acdbOpenObject(placed, reference, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(placed->position().isEqualTo(point, kBlockLibrarySame));
    placed->close();
    EXPECT_EQ(Count(L"lamp"), 1);
    // A file that is not there: nothing to drag, nothing asked, nothing placed.
    AcDbObjectId none;
    EXPECT_EQ(BlockPub::InsertRotateBlock(L"T:\\Home\\none.dwg", nullptr, none, 0), 0);
    EXPECT_TRUE(none.isNull());
}

} // namespace
