// BlockCleanUp as the console host runs it: the selected blocks' entities
// on layer "0" keeping their look, their texts in the standard style,
// layer "0"'s ByLayer properties ByBlock, no insert units; checked in the
// saved drawing.
#include "scriptfixture.h"

#include "base/codepage.h"
#include "db/dbblockunits.h"
#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace hktest {
namespace {

class BlockCleanUpTest : public ScriptTest {
protected:
    // The drawing: layer "A" red with linetype DASHED, "0" white and
    // continuous, "设备-标注"; block B1 with a line on "A", two lines on "0"
    // (ByLayer, explicit green), a line and a text on "设备-标注" and a
    // reference of INNER on "A"; block OTHER with a line on "A".
    void Build(bool withStandardStyle) {
        // The linetype comes first because layer A needs its id, which is kept in dashed_. Records
        // and tables are closed as soon as they are filled, so later steps can open them again.
        AcDbLinetypeTable* linetypes = nullptr;
        ASSERT_EQ(Db()->getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
        auto* dashed = new AcDbLinetypeTableRecord();
        dashed->setName(L"DASHED");
        ASSERT_EQ(linetypes->add(dashed_, dashed), Acad::eOk);
        dashed->close();
        linetypes->close();
        Layer(L"A");
        Layer(L"设备-标注");
        SetLayer(L"A", 1, dashed_);
        // A null linetype leaves the one layer 0 already has.
        SetLayer(L"0", 7, AcDbObjectId::kNull);
        if (withStandardStyle) {
            AcDbTextStyleTable* styles = nullptr;
            ASSERT_EQ(Db()->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
            auto* style = new AcDbTextStyleTableRecord();
            // The style the cleaned texts should take. The test that passes false leaves it out to
            // see what happens without it.
            style->setName(L"KvStandard");
            ASSERT_EQ(styles->add(style), Acad::eOk);
            style->close();
            styles->close();
        }
        // INNER has to exist before the nested reference can point to it. The entities' handles
        // are kept, as they are the way to find the same entities in the saved copy.
        Block(L"INNER");
        Block(L"OTHER");
        Block(L"B1");
        inner = InBlock(L"INNER", Segment(L"A"));
        other = InBlock(L"OTHER", Segment(L"A"));
        onA = InBlock(L"B1", Segment(L"A"));
        onZero = InBlock(L"B1", Segment(L"0"));
        AcDbLine* green = Segment(L"0");
        // An explicit colour, so it must survive the clean-up while the properties left ByLayer
        // turn ByBlock.
        green->setColorIndex(3);
        greenOnZero = InBlock(L"B1", green);
        marked = InBlock(L"B1", Segment(L"设备-标注"));
        auto* text = new AcDbText(AcGePoint3d(0, 2, 0), L"标注");
        // The defaults include the layer, so they are set before setLayer; the other way round
        // they would undo it.
        text->setDatabaseDefaults(Db());
        text->setLayer(L"设备-标注");
        markedText = InBlock(L"B1", text);
        AcDbObjectId innerId = BlockId(L"INNER");
        auto* nested = new AcDbBlockReference(AcGePoint3d(0, 4, 0), innerId);
        nested->setDatabaseDefaults(Db());
        nested->setLayer(L"A");
        nestedRef = InBlock(L"B1", nested);
        // Metres, so that finding 0 after the run shows a change and not the value a new block has
        // anyway.
        SetUnits(L"B1", AcDb::kUnitsMeters);
        // Two references of one block: selecting both must still give the result of a single
        // clean-up of B1. The reference of OTHER is placed but not selected.
        ref1 = Insert(L"B1", L"0", kX, kY);
        ref2 = Insert(L"B1", L"0", kX + 50, kY);
        Insert(L"OTHER", L"0", kX + 100, kY);
    }

    // Colour 0 is ByBlock and 256 ByLayer; weight -2 is ByBlock and -1 ByLayer. The default colour
    // -1 is none of the values expected, so an entity that did not open fails its row.
    struct Props {
        std::wstring layer;
        int colour = -1;
        std::wstring linetype;
        int weight = 0;
        std::wstring style;
    };
    static Props Read(AcDbDatabase* db, const std::wstring& handle) {
        Props out;
        AcDbObjectId id;
        db->getAcDbObjectId(id, false, AcDbHandle(handle.c_str()));
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return out;
        out.layer = entity->layer().kwszPtr();
        out.colour = entity->colorIndex();
        out.linetype = entity->linetype().kwszPtr();
        out.weight = entity->lineWeight();
        // The cast gives null for anything but a text, so style stays empty for lines and
        // references.
        if (AcDbText* text = AcDbText::cast(entity)) out.style = SymbolName(text->textStyle());
        entity->close();
        return out;
    }
    static std::wstring SymbolName(const AcDbObjectId& id) {
        AcDbSymbolTableRecord* record = nullptr;
        // A "?" marks a style that could not be opened, to keep it apart from one with an empty
        // name.
        if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return L"?";
        const wchar_t* name = nullptr;
        record->getName(name);
        std::wstring out = name != nullptr ? name : L"";
        record->close();
        return out;
    }
    static int Units(AcDbDatabase* db, const wchar_t* block) {
        AcDbBlockTable* blocks = nullptr;
        if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return -1;
        AcDbBlockTableRecord* record = nullptr;
        const Acad::ErrorStatus es = blocks->getAt(block, record, AcDb::kForRead);
        // Closed before the lookup's result is examined, so the table is released on both paths.
        blocks->close();
        if (es != Acad::eOk) return -1;
        const int units = acdbGetBlockInsertUnits(record);
        record->close();
        return units;
    }
    // Selects both references of B1 by handle rather than by point; the empty line ends the
    // selection. Used by the tests that clean B1.
    Result RunCleanUp() {
        Result result =
            Run(L"BlockCleanUp\nhandle " + ref1 + L"\nhandle " + ref2 + L"\n\n");
        EXPECT_EQ(result.run.status, 0);
        for (const auto& failure : result.run.failures)
            ADD_FAILURE() << platform::WideToUtf8(failure);
        EXPECT_NE(result.printed.find(L"选择图块:"), std::wstring::npos);
        return result;
    }

    // A dynamic block DOOR (a line on "A", a width property) and an anonymous
    // block drawn for another width (a line on "A") that represents it; a
    // reference shows the anonymous one.
    void BuildDynamic() {
        Block(L"DOOR");
        doorLine = InBlock(L"DOOR", Segment(L"A"));
        // The property is what makes DOOR a dynamic block, so it is declared before another block
        // is made to represent it.
        ASSERT_EQ(acdbDeclareDynBlockProperty(BlockId(L"DOOR"), L"Width", AcDbEvalVariant(0.9)), Acad::eOk);
        AcDbBlockTable* blocks = nullptr;
        ASSERT_EQ(Db()->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
        auto* anonymous = new AcDbBlockTableRecord();
        // "*U" asks for an anonymous block, and the database completes the name when the record is
        // added. The name is therefore read back afterwards and copied before the record closes.
        anonymous->setName(L"*U");
        AcDbObjectId anonymousId;
        ASSERT_EQ(blocks->add(anonymousId, anonymous), Acad::eOk);
        blocks->close();
        const wchar_t* name = nullptr;
        anonymous->getName(name);
        const std::wstring anonymousName = name;
        // Has to be closed here, because InBlock opens the same record for write through its name.
        anonymous->close();
        wideLine = InBlock(anonymousName.c_str(), Segment(L"A"));
        ASSERT_EQ(acdbSetBlockRepresentation(anonymousId, BlockId(L"DOOR")), Acad::eOk);
        // Inserts the anonymous block, not DOOR, as happens when a reference shows a width other
        // than the definition's.
        doorRef = Insert(anonymousName.c_str(), L"0", kX, kY + 50);
    }

    std::wstring inner, other, onA, onZero, greenOnZero, marked, markedText, nestedRef, ref1, ref2;
    std::wstring doorLine, wideLine, doorRef;

private:
    // The line belongs to no database yet; InBlock hands it over. The layer is set after the
    // defaults because these would replace it.
    AcDbLine* Segment(const wchar_t* layer) {
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
        line->setDatabaseDefaults(Db());
        line->setLayer(layer);
        return line;
    }
    // The id stays null for a name that is not in the table, and opening it then fails in the
    // caller.
    AcDbObjectId BlockId(const wchar_t* name) {
        AcDbBlockTable* blocks = nullptr;
        EXPECT_EQ(Db()->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
        AcDbObjectId id;
        blocks->getAt(name, id);
        blocks->close();
        return id;
    }
    // Appends the entity and returns its handle as text. The database assigns the handle on
    // appending, so it cannot be read earlier, and the entity is closed afterwards because
    // appending leaves it open.
    std::wstring InBlock(const wchar_t* name, AcDbEntity* entity) {
        AcDbBlockTableRecord* block = nullptr;
        EXPECT_EQ(acdbOpenObject(block, BlockId(name), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(block->appendAcDbEntity(entity), Acad::eOk);
        block->close();
        AcDbHandle handle;
        entity->getAcDbHandle(handle);
        entity->close();
        // A handle has at most 16 hexadecimal digits, so 20 characters hold it with its end mark.
        wchar_t text[20] = {};
        handle.getIntoAsciiBuffer(text, 20);
        return text;
    }
    void SetUnits(const wchar_t* name, AcDb::UnitsValue units) {
        AcDbBlockTableRecord* block = nullptr;
        ASSERT_EQ(acdbOpenObject(block, BlockId(name), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(acdbSetBlockInsertUnits(block, units), Acad::eOk);
        block->close();
    }
    void SetLayer(const wchar_t* name, int colour, const AcDbObjectId& linetype) {
        AcDbLayerTable* layers = nullptr;
        // The table is opened for read alone, since it is the layer record that changes and not
        // the list of layers.
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(layers->getAt(name, layer, AcDb::kForWrite), Acad::eOk);
        layers->close();
        AcCmColor c;
        c.setColorIndex(static_cast<Adesk::UInt16>(colour));
        layer->setColor(c);
        if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
        layer->close();
    }
    AcDbObjectId dashed_;
};

// Follows a line on A: on layer 0 it would lose A's red and DASHED, so it takes colour 1 and
// DASHED as its own. A line on 0 has nothing of its own to keep and becomes 0 and ByBlock. The
// nested reference counts as an entity of B1 and is treated the same way, but the contents of
// INNER are left alone.
TEST_F(BlockCleanUpTest, TheSelectedDefinitionsAreNormalisedOnce) {
    Build(true);
    const Result result = RunCleanUp();
    ASSERT_NE(result.saved, nullptr);
    AcDbDatabase* db = result.saved.get();
    const struct {
        const char* what;
        std::wstring handle;
        Props expected;
    } rows[] = {
        // A's lineweight is 0's: it stays ByLayer on the move, then turns ByBlock.
        {"a ByLayer line on A keeps A's look", onA, {L"0", 1, L"DASHED", -2, L""}},
        {"a ByLayer line on 0 becomes ByBlock", onZero, {L"0", 0, L"ByBlock", -2, L""}},
        {"an explicit green line on 0", greenOnZero, {L"0", 3, L"ByBlock", -2, L""}},
        {"a line on 设备-标注 stays", marked, {L"设备-标注", 256, L"ByLayer", -1, L""}},
        {"a text on 设备-标注 moves, in KvStandard", markedText, {L"0", 0, L"ByBlock", -2, L"KvStandard"}},
        {"the nested reference is normalised", nestedRef, {L"0", 1, L"DASHED", -2, L""}},
        {"the nested definition is not", inner, {L"A", 256, L"ByLayer", -1, L""}},
        {"an unselected block is not", other, {L"A", 256, L"ByLayer", -1, L""}},
    };
    for (const auto& row : rows) {
        const Props got = Read(db, row.handle);
        EXPECT_EQ(got.layer, row.expected.layer) << row.what;
        EXPECT_EQ(got.colour, row.expected.colour) << row.what;
        // Converted to UTF-8 so that a failure prints readable names.
        EXPECT_EQ(platform::WideToUtf8(got.linetype), platform::WideToUtf8(row.expected.linetype)) << row.what;
        EXPECT_EQ(got.weight, row.expected.weight) << row.what;
        // Where a row gives no style, the value is compared with itself, so style is checked for
        // the text row alone.
        EXPECT_EQ(got.style, row.expected.style.empty() ? got.style : row.expected.style) << row.what;
    }
    // It was metres before the run; 0 is the undefined unit.
    EXPECT_EQ(Units(db, L"B1"), 0);
}

// A reference of a dynamic block's anonymous representation cleans both the
// block it shows and the dynamic block's own definition; blocks not selected
// stay as they were.
TEST_F(BlockCleanUpTest, ADynamicBlocksReferenceCleansItsRepresentationAndItsDefinition) {
    // Build supplies layer A and the unselected B1, BuildDynamic adds the door. Selecting the one
    // reference has to reach both wideLine, in the block it shows, and doorLine, in DOOR.
    Build(true);
    BuildDynamic();
    const Result result = Run(L"BlockCleanUp\nhandle " + doorRef + L"\n\n");
    EXPECT_EQ(result.run.status, 0);
    ASSERT_NE(result.saved, nullptr);
    AcDbDatabase* db = result.saved.get();
    for (const auto& [what, handle] :
         {std::pair{"the representation's line", wideLine}, {"the definition's line", doorLine}}) {
        const Props got = Read(db, handle);
        EXPECT_EQ(got.layer, L"0") << what;
        // Index 1 is A's red, now held by the line itself. Both lines began ByLayer on A, so a
        // definition that was passed over would still read 256.
        EXPECT_EQ(got.colour, 1) << what << ": it keeps A's look";
    }
    EXPECT_EQ(Read(db, onA).layer, L"A") << "B1 was not selected";
}

// With no KvStandard in the drawing the text still moves to layer 0, but its style remains the
// default one it was created with.
TEST_F(BlockCleanUpTest, WithoutTheStandardStyleTextsKeepTheirs) {
    Build(false);
    const Result result = RunCleanUp();
    ASSERT_NE(result.saved, nullptr);
    const Props text = Read(result.saved.get(), markedText);
    EXPECT_EQ(text.layer, L"0");
    EXPECT_EQ(text.style, L"Standard");
}

} // namespace
} // namespace hktest
