// Drawing files inserted as blocks and block definitions copied, on small
// drawings made by the tests, at survey coordinates.
#include "frame_test.h"

#include "roadcore/frame/blockinsert.h"

#include "dbframe/dbutil.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbimage.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

using suitetest::WriteText;

constexpr double kBlockInsertE = 500000.0, kBlockInsertN = 3000000.0;
const AcGeTol kBlockInsertSame; // the host's default tolerance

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
        auto* line = new AcDbLine(AcGePoint3d(kBlockInsertE + x, kBlockInsertN + y, 0), AcGePoint3d(kBlockInsertE + x + 1, kBlockInsertN + y, 0));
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
    ASSERT_EQ(KVInsert(path, kBlockInsertE, kBlockInsertN, 0, 2, 2, 2, 0.5, first), 0);
    EXPECT_EQ(Lines(L"a").size(), 1u);
    AcDbObjectId firstId;
    ASSERT_EQ(acdbGetObjectId(firstId, first), Acad::eOk);
    AcDbBlockReference* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, firstId, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(reference->position().isEqualTo(AcGePoint3d(kBlockInsertE, kBlockInsertN, 0), kBlockInsertSame));
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 2.0);
    EXPECT_DOUBLE_EQ(reference->rotation(), 0.5);
    const AcDbObjectId block = reference->blockTableRecord();
    reference->close();

    // The file is not read again: a broken copy places the defined block.
    WriteText(path, L"not a drawing");
    ASSERT_EQ(KVInsert(path, AcGePoint3d(kBlockInsertE + 5, kBlockInsertN, 0), 1, 1, 1, 0, second), 0);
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
        EXPECT_EQ(KVInsert(c.path, kBlockInsertE, kBlockInsertN, 0, 1, 1, 1, 0, name), c.result) << (c.path ? c.path : L"null");
    EXPECT_TRUE(Lines(L"broken").empty());
}

TEST_F(BlockInsertTest, ACopyTakesNestedEntitiesUntransformedAndTheColourAsked) {
    Block(L"Inner", {Line(1, 2, 5)});
    AcDbObjectId outer = Block(L"Outer", {Line(0, 0, 2)});
    AddTo(outer, new AcDbBlockReference(AcGePoint3d(kBlockInsertE + 50, kBlockInsertN + 50, 0), [&] {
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
    EXPECT_TRUE(lines[0].first.isEqualTo(AcGePoint3d(kBlockInsertE, kBlockInsertN, 0), kBlockInsertSame));
    EXPECT_EQ(lines[0].second, 2);
    EXPECT_TRUE(
        lines[1].first.isEqualTo(AcGePoint3d(kBlockInsertE + 1, kBlockInsertN + 2, 0), kBlockInsertSame)); // not moved by the reference
    EXPECT_EQ(lines[1].second, 5);

    ASSERT_EQ(CloneBlock(L"Outer", L"Red", 1), 0);
    for (const auto& line : Lines(L"Red"))
        EXPECT_EQ(line.second, 1);
}

TEST_F(BlockInsertTest, ABlockNestedInItselfIsCopiedOnce) {
    AcDbObjectId self = Block(L"Self", {Line(0, 0, 1)});
    AddTo(self, new AcDbBlockReference(AcGePoint3d(kBlockInsertE, kBlockInsertN, 0), self));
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

namespace {

// A PNG header of a picture of w by h pixels (all the definition reads).
void WritePng(const std::wstring& path, unsigned w, unsigned h) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    bytes += std::string("\x08\x02\0\0\0", 5);
    std::filesystem::create_directories(suitetest::Native(path).parent_path());
    std::ofstream(suitetest::Native(path), std::ios::binary) << bytes;
}

class ImageInsertTest : public BlockInsertTest {
protected:
    // The images of model space: origin, u and v, and their definitions.
    struct Placed {
        AcGePoint3d origin;
        AcGeVector3d u, v;
        AcDbObjectId def, reactor;
    };
    std::vector<Placed> Images() {
        std::vector<Placed> out;
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        for (const AcDbObjectId& id : ms->entityIds()) {
            AcDbRasterImage* image = nullptr;
            if (acdbOpenObject(image, id, AcDb::kForRead) != Acad::eOk) continue;
            Placed p;
            image->getOrientation(p.origin, p.u, p.v);
            p.def = image->imageDefId();
            p.reactor = image->reactorId();
            out.push_back(p);
            image->close();
        }
        ms->close();
        return out;
    }
    // The entry names of the image dictionary.
    std::vector<std::wstring> Definitions() {
        std::vector<std::wstring> names;
        const AcDbObjectId dictId = AcDbRasterImageDef::imageDictionary(Db());
        if (dictId.isNull()) return names;
        AcDbDictionary* dict = nullptr;
        EXPECT_EQ(acdbOpenObject(dict, dictId, AcDb::kForRead), Acad::eOk);
        std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
        for (; it && !it->done(); it->next())
            names.emplace_back(it->name());
        dict->close();
        return names;
    }
};

const AcGePoint3d kSite(kBlockInsertE + 10, kBlockInsertN + 20, 0);

TEST_F(ImageInsertTest, TheSameFileTwiceUsesOneDefinitionAndPlacesTwoImages) {
    WritePng(L"T:\\Home\\pics\\Site.Plan.png", 2, 1);
    AcDbObjectId first, second;
    EXPECT_EQ(KVImage(nullptr, L"T:\\Home\\pics\\Site.Plan.png", first, kSite, 0, 0, 0, 0.0), 0);
    EXPECT_EQ(KVImage(nullptr, L"T:\\Home\\pics\\Site.Plan.png", second, kSite, 0, 0, 0, 0.0), 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(Definitions(), std::vector<std::wstring>{L"site_plan_png"});
    const std::vector<Placed> images = Images();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].def, images[1].def);
    for (const Placed& p : images) {
        EXPECT_TRUE(p.origin.isEqualTo(kSite, kBlockInsertSame));
        EXPECT_TRUE(p.u.isEqualTo(AcGeVector3d(2, 0, 0), kBlockInsertSame)) << "the picture's own size, a unit a pixel";
        EXPECT_TRUE(p.v.isEqualTo(AcGeVector3d(0, 1, 0), kBlockInsertSame));
        // Each image owns its reactor, which the definition keeps.
        AcDbObject* reactor = nullptr;
        ASSERT_EQ(acdbOpenObject(reactor, p.reactor, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(reactor->ownerId(), p.reactor == images[0].reactor ? first : second);
        reactor->close();
        AcDbObject* def = nullptr;
        ASSERT_EQ(acdbOpenObject(def, p.def, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(def->hasPersistentReactor(p.reactor));
        def->close();
    }
}

TEST_F(ImageInsertTest, SizesFitTheAspectScaleAndTurnAboutThePoint) {
    WritePng(L"T:\\Home\\pics\\a.png", 2, 1);
    const double kQuarter = std::acos(0.0);
    struct Case {
        const char* name;
        std::function<int(AcDbObjectId&)> attach;
        AcGeVector3d u, v;
    } cases[] = {
        {"width 10 height 100 kept in aspect",
         [&](AcDbObjectId& id) {
             return KVImage(L"a", L"T:\\Home\\pics\\a.png", id, kSite, 10, 100, 1, 0.0);
         },
         {10, 0, 0},
         {0, 5, 0}},
        {"width and height as given",
         [&](AcDbObjectId& id) {
             return KVImage(L"a", L"T:\\Home\\pics\\a.png", id, kSite, 10, 100, 0, 0.0);
         },
         {10, 0, 0},
         {0, 100, 0}},
        {"scaled 3 by 2 and turned a quarter",
         [&](AcDbObjectId& id) {
             return KVImage(L"a", L"T:\\Home\\pics\\a.png", id, kSite, kQuarter, 3.0, 2.0, 1.0);
         },
         {0, 6, 0},
         {-2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbObjectId id;
        ASSERT_GE(c.attach(id), 0);
        AcDbRasterImage* image = nullptr;
        ASSERT_EQ(acdbOpenObject(image, id, AcDb::kForRead), Acad::eOk);
        AcGePoint3d origin;
        AcGeVector3d u, v;
        image->getOrientation(origin, u, v);
        image->close();
        EXPECT_TRUE(origin.isEqualTo(kSite, kBlockInsertSame)) << "turned and scaled about the insertion point";
        EXPECT_TRUE(u.isEqualTo(c.u, kBlockInsertSame));
        EXPECT_TRUE(v.isEqualTo(c.v, kBlockInsertSame));
    }
}

TEST_F(ImageInsertTest, SizesAreReadAndRegisteredOnlyWhenAsked) {
    WritePng(L"T:\\Home\\pics\\Big.Map.png", 640, 480);
    double w = 0, h = 0;
    EXPECT_EQ(KVGetImageSize(nullptr, L"T:\\Home\\pics\\Big.Map.png", w, h, 0), 1);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_TRUE(Definitions().empty()) << "without the register flag the drawing is unchanged";
    EXPECT_EQ(KVGetImageSize(nullptr, L"T:\\Home\\pics\\Big.Map.png", w, h, 1), 1);
    EXPECT_EQ(KVGetImageSize(nullptr, L"T:\\Home\\pics\\Big.Map.png", w, h, 1), 1)
        << "an existing one counts";
    EXPECT_EQ(Definitions(), std::vector<std::wstring>{L"Big_Map_png"}) << "the name keeps its case";
}

TEST_F(ImageInsertTest, FilesThatAreNoPictureAttachNothing) {
    suitetest::WriteText(L"T:\\Home\\pics\\notes.png", L"no picture");
    AcDbObjectId id;
    double w = 0, h = 0;
    EXPECT_EQ(KVImage(nullptr, nullptr, id, kSite, 1, 1, 0, 0.0), -1);
    EXPECT_EQ(KVImage(nullptr, L"", id, kSite, 1, 1, 0, 0.0), -1);
    EXPECT_EQ(KVImage(nullptr, L"T:\\Home\\pics\\missing.png", id, kSite, 1, 1, 0, 0.0), -1);
    EXPECT_EQ(KVImage(nullptr, L"T:\\Home\\pics\\notes.png", id, kSite, 1, 1, 0, 0.0), -1);
    EXPECT_EQ(KVGetImageSize(nullptr, L"T:\\Home\\pics\\notes.png", w, h, 1), 0);
    EXPECT_EQ(KVGetImageSize(nullptr, nullptr, w, h, 1), 0);
    EXPECT_TRUE(Images().empty());
    EXPECT_TRUE(Definitions().empty());
    CustomApplication app;
    EXPECT_EQ(app.AttachImage(nullptr, nullptr, id, kSite, 1, 1, 0, 1, 1, 1, 0), CustomApplication::kNoPath);
}

} // namespace
