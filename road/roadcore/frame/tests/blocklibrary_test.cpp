// Blocks of a drawing and of a drawing file made by the tests: listed, looked
// up and measured, at survey coordinates.
#include "frame_test.h"

#include "roadcore/frame/blocklibrary.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"
#include "mfc/collections.h"

#include <memory>

namespace {

using suitetest::WriteText;

constexpr double kE = 500000.0, kN = 3000000.0;
const AcGeTol kSame; // the host's default tolerance

class BlockLibraryTest : public frametest::RoadTest {
protected:
    static constexpr const wchar_t* kLibrary = L"T:\\Home\\marks.dwg";

    void SetUp() override {
        RoadTest::SetUp();
        Install();
    }

    // A block of the database holding the entities (taken over).
    static void Block(AcDbDatabase* db, const wchar_t* name, std::initializer_list<AcDbEntity*> entities) {
        AcDbBlockTableRecord* record = nullptr;
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::createBlockRecord(name, record, id, db), Acad::eOk) << name;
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
              {new AcDbLine(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + 10, kN + 4, 0)),
               new AcDbLine(AcGePoint3d(kE - 2, kN + 1, 0), AcGePoint3d(kE + 3, kN - 6, 0))});
        AcDbBlockTableRecord* record = nullptr;
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::createAnonymousBlock(record, id, db.get()), Acad::eOk);
        record->close();
        ASSERT_EQ(db->saveAs(kLibrary), Acad::eOk);
    }
};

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
    EXPECT_TRUE(upper.isEqualTo(AcGePoint3d(kE + 10, kN + 4, 7), kSame));
    EXPECT_TRUE(lower.isEqualTo(AcGePoint3d(kE - 2, kN - 6, 7), kSame));

    // A missing block or file leaves the corners as they were.
    AcGePoint3d keptUpper(1, 2, 0), keptLower(-1, -2, 0);
    BlockPub::Asdkaddblock(kLibrary, L"Other", keptUpper, keptLower);
    BlockPub::Asdkaddblock(L"T:\\Home\\none.dwg", L"Arrow", keptUpper, keptLower);
    EXPECT_TRUE(keptUpper.isEqualTo(AcGePoint3d(1, 2, 0), kSame));
    EXPECT_TRUE(keptLower.isEqualTo(AcGePoint3d(-1, -2, 0), kSame));
}

} // namespace
