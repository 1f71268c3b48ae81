// Definitions imported from a template drawing into the current drawing.
#include "drafting_test.h"

#include "drafting/importdwt.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <memory>
#include <set>

using draftingtest::DraftingTest;

namespace {

// Builds a small template drawing on disk before each test and imports its definitions into the
// current drawing through CImportDWT. The tests compare the returned status, the ids handed back
// and the names then found in the target's symbol tables. Rows in a table run in order on one
// importer and one target, so an earlier import decides whether a later one meets a duplicate.
const wchar_t* const kTemplate = L"T:\\tpl\\road.dwt";

// Calls the importer class directly, so the drafting module is not loaded. SetUp runs the base
// class first, because the template is written below the root folder that it provides.
class ImportDwtTest : public DraftingTest {
protected:
    bool LoadModule() const override { return false; }

    void SetUp() override {
        DraftingTest::SetUp();
        // The T: drive of the template's path stands for the folder t below the test root; it must
        // exist before saveAs writes there.
        std::filesystem::create_directories(m_root / "t" / "tpl");
        WriteTemplate();
    }

    // Adds a finished record and closes both it and the table. The table type picks the symbol
    // table to open. The record belongs to the database afterwards, so its properties must be set
    // before the call and the pointer must not be used after it.
    template <class Table, class Record> static void AddRecord(AcDbDatabase* db, Record* record) {
        Table* table = nullptr;
        ASSERT_EQ(db->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(table->add(record), Acad::eOk);
        record->close();
        table->close();
    }

    // Layers "ROAD" (linetype "DASHED") and "桩号", text style "HZ",
    // dimension style "KV-DIM", block "BZ" of a line and a circle, and an
    // anonymous block.
    void WriteTemplate() {
        // The first argument fills the new database with the default definitions, such as layer 0
        // and the Standard styles, which the tests use as name clashes; the second keeps it apart
        // from a document.
        auto db = std::make_unique<AcDbDatabase>(true, true);
        auto* dashed = new AcDbLinetypeTableRecord();
        dashed->setName(L"DASHED");
        AddRecord<AcDbLinetypeTable>(db.get(), dashed);
        // The linetype is added before the layer, because the layer stores an object id and that
        // exists once the record is in its table.
        AcDbObjectId dashedId;
        {
            AcDbLinetypeTable* t = nullptr;
            ASSERT_EQ(db->getLinetypeTable(t, AcDb::kForRead), Acad::eOk);
            t->getAt(L"DASHED", dashedId);
            t->close();
        }
        auto* road = new AcDbLayerTableRecord();
        road->setName(L"ROAD");
        road->setLinetypeObjectId(dashedId);
        AddRecord<AcDbLayerTable>(db.get(), road);
        auto* stake = new AcDbLayerTableRecord();
        stake->setName(L"桩号");
        AddRecord<AcDbLayerTable>(db.get(), stake);
        auto* style = new AcDbTextStyleTableRecord();
        style->setName(L"HZ");
        style->setTextSize(3.5);
        AddRecord<AcDbTextStyleTable>(db.get(), style);
        auto* dim = new AcDbDimStyleTableRecord();
        dim->setName(L"KV-DIM");
        AddRecord<AcDbDimStyleTable>(db.get(), dim);
        for (const wchar_t* name : {L"BZ", L"*D"}) {
            auto* block = new AcDbBlockTableRecord();
            block->setName(name);
            AcDbBlockTable* blocks = nullptr;
            ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
            ASSERT_EQ(blocks->add(block), Acad::eOk);
            blocks->close();
            auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
            // The block owns the entity once it is appended, so the pointer is closed and not
            // deleted.
            ASSERT_EQ(block->appendAcDbEntity(line), Acad::eOk);
            line->close();
            auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 2);
            ASSERT_EQ(block->appendAcDbEntity(circle), Acad::eOk);
            circle->close();
            block->close();
        }
        ASSERT_EQ(db->saveAs(kTemplate), Acad::eOk);
    }

    // Collects the names as spelled in the target drawing. The set compares case, unlike the
    // symbol tables, so a lookup also shows which spelling was kept.
    template <class Table> std::set<std::wstring> Names() {
        std::set<std::wstring> names;
        Table* table = nullptr;
        if (Db()->getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return names;
        for (const AcDbObjectId& id : table->recordIds()) {
            AcDbSymbolTableRecord* record = nullptr;
            if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) continue;
            names.insert(record->name());
            record->close();
        }
        table->close();
        return names;
    }
};

// The order of the rows matters: the first import creates ROAD for the duplicate in the second,
// and it brings DASHED along, which makes the later linetype import a duplicate too.
TEST_F(ImportDwtTest, OneDefinitionByNameIgnoringCase) {
    CImportDWT importer(kTemplate);
    struct Row {
        const char* what;
        Acad::ErrorStatus (CImportDWT::*import)(CString, AcDbObjectId&, int);
        const wchar_t* name;
        Acad::ErrorStatus status;
    };
    const Row rows[] = {
        {"layer", &CImportDWT::ImportLayer, L"Road", Acad::eOk},
        {"layer again", &CImportDWT::ImportLayer, L"ROAD", Acad::eDuplicateRecordName},
        {"missing layer", &CImportDWT::ImportLayer, L"河流", Acad::eInvalidInput},
        {"text style", &CImportDWT::ImportTextStyle, L"hz", Acad::eOk},
        {"existing text style", &CImportDWT::ImportTextStyle, L"Standard", Acad::eDuplicateRecordName},
        {"dimension style", &CImportDWT::ImportDimStyle, L"KV-DIM", Acad::eOk},
        {"linetype", &CImportDWT::ImportLinetype, L"dashed", Acad::eDuplicateRecordName}, // came with ROAD
        {"block", &CImportDWT::ImportBlock, L"bz", Acad::eOk},
        {"missing block", &CImportDWT::ImportBlock, L"XX", Acad::eInvalidInput},
    };
    for (const Row& r : rows) {
        AcDbObjectId id;
        EXPECT_EQ((importer.*r.import)(r.name, id, 0), r.status) << r.what;
        // The id starts null for each row and must stay null on failure, duplicates included, so a
        // caller does not get the existing definition's id.
        EXPECT_EQ(id.isNull(), r.status != Acad::eOk) << r.what;
    }
    // The layer was asked for as Road but has the template's spelling, unlike the block further
    // down.
    EXPECT_TRUE(Names<AcDbLayerTable>().count(L"ROAD"));
    EXPECT_TRUE(Names<AcDbLinetypeTable>().count(L"DASHED"));
    EXPECT_TRUE(Names<AcDbDimStyleTable>().count(L"KV-DIM"));
    // The text style messages give the status of the addition.
    std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\nImport TextStyle OK0"), std::wstring::npos);
    // 93 is the duplicate name status, from the row that asks for Standard.
    EXPECT_NE(printed.find(L"\nImport TextStyle OK93"), std::wstring::npos);

    // The layer refers to the imported linetype of the target.
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* road = nullptr;
    ASSERT_EQ(layers->getAt(L"ROAD", road, AcDb::kForRead), Acad::eOk);
    layers->close();
    AcDbObjectId linetype = road->linetypeObjectId();
    road->close();
    // The id must have been translated to the target drawing; one still pointing into the
    // template's database would be of no use there.
    EXPECT_EQ(linetype.database(), Db());

    // The block keeps the caller's spelling and holds copies of the entities.
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(Db()->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(blocks->getAt(L"BZ", block, AcDb::kForRead), Acad::eOk);
    blocks->close();
    EXPECT_STREQ(block->name(), L"bz");
    EXPECT_EQ(block->entityIds().length(), 2);
    for (const AcDbObjectId& id : block->entityIds())
        EXPECT_EQ(id.database(), Db());
    block->close();
}

// With the last argument 1 the existing definition is erased and a new one added, so the second
// import succeeds where 0 would report a duplicate, and it hands back a different id.
TEST_F(ImportDwtTest, RemoveFirstReplacesTheTargetsDefinition) {
    CImportDWT importer(kTemplate);
    AcDbObjectId first, second;
    ASSERT_EQ(importer.ImportTextStyle(L"HZ", first, 0), Acad::eOk);
    ASSERT_EQ(importer.ImportTextStyle(L"HZ", second, 1), Acad::eOk);
    EXPECT_NE(first, second);
    AcDbObject* old = nullptr;
    // The last argument allows opening erased objects; without it the open would fail and the
    // erased state could not be read.
    ASSERT_EQ(acdbOpenObject(old, first, AcDb::kForRead, true), Acad::eOk);
    EXPECT_TRUE(old->isErased());
    old->close();

    struct Row {
        const char* what;
        Acad::ErrorStatus (*remove)(CString, AcDbDatabase*);
        const wchar_t* name;
        AcDbDatabase* db;
        Acad::ErrorStatus status;
    };
    // Removing a name that does not exist counts as success, while a null drawing is refused.
    const Row rows[] = {
        {"no drawing", &CImportDWT::RemoveBlock, L"BZ", nullptr, Acad::eInvalidInput},
        {"no such block", &CImportDWT::RemoveBlock, L"NONE", Db(), Acad::eOk},
        {"text style by other case", &CImportDWT::RemoveTextStyle, L"hz", Db(), Acad::eOk},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.remove(r.name, r.db), r.status) << r.what;
    EXPECT_FALSE(Names<AcDbTextStyleTable>().count(L"HZ"));
}

// The imports share one target: DASHED is there before the layers arrive, and ROAD is still
// imported.
TEST_F(ImportDwtTest, AllOfAKindPassOverTheFixedDefinitions) {
    CImportDWT importer(kTemplate);
    AcDbObjectIdArray linetypes;
    EXPECT_EQ(importer.ImportLinetypeAll(linetypes, 1), Acad::eOk);
    EXPECT_EQ(linetypes.length(), 1); // DASHED; ByBlock, ByLayer and Continuous stay

    AcDbObjectIdArray layers;
    EXPECT_EQ(importer.ImportLayerAll(layers, 0), Acad::eOk);
    EXPECT_EQ(layers.length(), 2); // ROAD and 桩号, never "0"
    EXPECT_TRUE(Names<AcDbLayerTable>().count(L"桩号"));

    AcDbObjectIdArray blocks;
    EXPECT_EQ(importer.ImportBlockAll(blocks, 0), Acad::eOk);
    EXPECT_EQ(blocks.length(), 2); // BZ and the anonymous block, no model or paper space
    std::set<std::wstring> names = Names<AcDbBlockTable>();
    EXPECT_TRUE(names.count(L"BZ"));
    // The anonymous block gets its number from the target drawing, hence *D1.
    EXPECT_TRUE(names.count(L"*D1"));

    // The template's own "Standard" dimension style meets the target's: the
    // failure is reported and the walk goes on.
    AcDbObjectIdArray dims;
    importer.ImportDimStyleAll(dims, 0);
    // The array holds the added definitions, here KV-DIM, and leaves out the one that failed.
    EXPECT_EQ(dims.length(), 1);
    EXPECT_NE(Printed().find(L"\nImport Standard error:93"), std::wstring::npos);
}

// Importing one name without a template is an error, while importing a whole kind reports success
// with an empty result.
TEST_F(ImportDwtTest, UnreadableTemplateFindsNothing) {
    CImportDWT importer;
    EXPECT_EQ(importer.SetDWTFileName(L"T:\\tpl\\missing.dwt"), 0);
    AcDbObjectId id;
    EXPECT_EQ(importer.ImportLayer(L"ROAD", id, 0), Acad::eInvalidInput);
    EXPECT_EQ(importer.ImportBlock(L"BZ", id, 0), Acad::eInvalidInput);
    AcDbObjectIdArray ids;
    EXPECT_EQ(importer.ImportLayerAll(ids, 0), Acad::eOk);
    EXPECT_EQ(ids.length(), 0);

    CImportDWT none;
    EXPECT_EQ(none.ImportLayer(L"ROAD", id, 0), Acad::eInvalidInput);
    AcDbDatabase* noTarget = nullptr;
    CImportDWT withoutTarget(kTemplate);
    // A null target is refused even though the template can be read.
    withoutTarget.SetResultDataBase(noTarget);
    EXPECT_EQ(withoutTarget.ImportLayer(L"ROAD", id, 0), Acad::eInvalidInput);

    // Copies share one template drawing.
    CImportDWT copy;
    {
        CImportDWT source(kTemplate);
        // The source is destroyed at the end of this block, so the import below works only if the
        // assigned copy keeps the template drawing alive.
        copy = source;
    }
    EXPECT_EQ(copy.ImportLayer(L"ROAD", id, 0), Acad::eOk);
}

} // namespace
