// Drawing files inserted as blocks and block definitions copied, on small
// drawings made by the tests, at survey coordinates.
#include "frame_test.h"

#include "roadcore/frame/blockinsert.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"

#include <memory>
#include <vector>

namespace {

using suitetest::WriteText;

constexpr double kE = 500000.0, kN = 3000000.0;
const AcGeTol kSame; // the host's default tolerance

class BlockInsertTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
    }
    // A block of the working drawing holding the entities (taken over).
    AcDbObjectId Block(const wchar_t* name, std::initializer_list<AcDbEntity*> entities) {
        AcDbBlockTableRecord* record = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::createBlockRecord(name, record, id, Db()), Acad::eOk) << name;
        for (AcDbEntity* entity : entities) {
            EXPECT_EQ(record->appendAcDbEntity(entity), Acad::eOk);
            entity->close();
        }
        record->close();
        return id;
    }
    void AddTo(AcDbObjectId block, AcDbEntity* entity) {
        AcDbBlockTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, block, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(record->appendAcDbEntity(entity), Acad::eOk);
        entity->close();
        record->close();
    }
    static AcDbLine* Line(double x, double y, int colour) {
        auto* line = new AcDbLine(AcGePoint3d(kE + x, kN + y, 0), AcGePoint3d(kE + x + 1, kN + y, 0));
        line->setColorIndex(static_cast<Adesk::UInt16>(colour));
        return line;
    }
    // The start points and colours of the block's lines.
    std::vector<std::pair<AcGePoint3d, int>> Lines(const wchar_t* name) {
        std::vector<std::pair<AcGePoint3d, int>> lines;
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* record = nullptr;
        const bool found = table->getAt(name, record, AcDb::kForRead) == Acad::eOk;
        table->close();
        if (!found) return lines;
        AcDbBlockTableRecordIterator* it = nullptr;
        record->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* line = AcDbLine::cast(entity))
                lines.push_back({line->startPoint(), line->colorIndex()});
            entity->close();
        }
        delete it;
        record->close();
        return lines;
    }
    static void Drawing(const wchar_t* path) {
        auto db = std::make_unique<AcDbDatabase>(true, true);
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(Line(0, 0, 3), id, db.get()), Acad::eOk);
        ASSERT_EQ(db->saveAs(path), Acad::eOk);
    }
};

TEST_F(BlockInsertTest, AFileDefinesTheBlockNamedBeforeItsFirstDotOnce) {
    std::filesystem::create_directories(suitetest::Native(L"T:\\Home\\lib"));
    const wchar_t* path = L"T:\\Home\\lib\\a.b.dwg";
    Drawing(path);
    ads_name first, second;
    ASSERT_EQ(KVInsert(path, kE, kN, 0, 2, 2, 2, 0.5, first), 0);
    EXPECT_EQ(Lines(L"a").size(), 1u);
    AcDbObjectId firstId;
    ASSERT_EQ(acdbGetObjectId(firstId, first), Acad::eOk);
    AcDbBlockReference* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, firstId, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(reference->position().isEqualTo(AcGePoint3d(kE, kN, 0), kSame));
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 2.0);
    EXPECT_DOUBLE_EQ(reference->rotation(), 0.5);
    const AcDbObjectId block = reference->blockTableRecord();
    reference->close();

    // The file is not read again: a broken copy places the defined block.
    WriteText(path, L"not a drawing");
    ASSERT_EQ(KVInsert(path, AcGePoint3d(kE + 5, kN, 0), 1, 1, 1, 0, second), 0);
    AcDbObjectId secondId;
    ASSERT_EQ(acdbGetObjectId(secondId, second), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(reference, secondId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(reference->blockTableRecord(), block);
    reference->close();
}

TEST_F(BlockInsertTest, FilesThatCannotBeInsertedSayWhy) {
    WriteText(L"T:\\Home\\broken.dwg", L"not a drawing");
    ads_name name;
    struct Case {
        const wchar_t* path;
        int result;
    } cases[] = {{nullptr, -7}, {L"", -7}, {L"T:\\Home\\none.dwg", -7}, {L"T:\\Home\\broken.dwg", -3}};
    for (const Case& c : cases)
        EXPECT_EQ(KVInsert(c.path, kE, kN, 0, 1, 1, 1, 0, name), c.result) << (c.path ? c.path : L"null");
    EXPECT_TRUE(Lines(L"broken").empty());
}

TEST_F(BlockInsertTest, ACopyTakesNestedEntitiesUntransformedAndTheColourAsked) {
    Block(L"Inner", {Line(1, 2, 5)});
    AcDbObjectId outer = Block(L"Outer", {Line(0, 0, 2)});
    AddTo(outer, new AcDbBlockReference(AcGePoint3d(kE + 50, kN + 50, 0), [&] {
              AcDbBlockTable* table = nullptr;
              Db()->getBlockTable(table, AcDb::kForRead);
              AcDbObjectId id;
              table->getAt(L"Inner", id);
              table->close();
              return id;
          }()));

    ASSERT_EQ(CloneBlock(L" Outer ", L"Copy", 300), 0);
    auto lines = Lines(L"Copy");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].first.isEqualTo(AcGePoint3d(kE, kN, 0), kSame));
    EXPECT_EQ(lines[0].second, 2);
    EXPECT_TRUE(
        lines[1].first.isEqualTo(AcGePoint3d(kE + 1, kN + 2, 0), kSame)); // not moved by the reference
    EXPECT_EQ(lines[1].second, 5);

    ASSERT_EQ(CloneBlock(L"Outer", L"Red", 1), 0);
    for (const auto& line : Lines(L"Red"))
        EXPECT_EQ(line.second, 1);
}

TEST_F(BlockInsertTest, ABlockNestedInItselfIsCopiedOnce) {
    AcDbObjectId self = Block(L"Self", {Line(0, 0, 1)});
    AddTo(self, new AcDbBlockReference(AcGePoint3d(kE, kN, 0), self));
    ASSERT_EQ(CloneBlock(L"Self", L"Copy", -1), 0);
    EXPECT_EQ(Lines(L"Copy").size(), 1u);
}

TEST_F(BlockInsertTest, CopiesThatCannotBeMadeChangeNothing) {
    Block(L"Source", {Line(0, 0, 1)});
    Block(L"Taken", {Line(3, 3, 4)});
    Block(L"Empty", {});
    struct Case {
        const wchar_t* source;
        const wchar_t* name;
        int result;
    } cases[] = {{L"  ", L"New", -5},
                 {L"Source", nullptr, -5},
                 {L"Source", L"taken", -3},
                 {L"Missing", L"New", -2},
                 {L"Empty", L"New", -4}};
    for (const Case& c : cases)
        EXPECT_EQ(CloneBlock(c.source, c.name, 1), c.result) << c.source;
    EXPECT_TRUE(Lines(L"New").empty());
    auto taken = Lines(L"Taken");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].second, 4);
}

} // namespace
