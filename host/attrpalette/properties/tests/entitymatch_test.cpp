// Matching and values on a small drawing made by the tests: the filters,
// the ways of finding a value, the first record that accepts an entity,
// and the description text.
#include "attrpalette/properties/propconfig.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "modulekit/rbchain.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Six and seven digits before the point make a loss of digits visible: a point one unit along must
// read 500001.00, not a rounded 500000.
constexpr double kX = 500000.0;
constexpr double kY = 3000000.0;

// Every test gets a new drawing with four entities: a line on layer Axis1 with extended data of
// two applications, a circle and a block reference without any, and an erased line.
class EntityMatchTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The layer and both application names must be in the drawing before the line uses them,
        // since setLayer and setXData look them up there.
        ASSERT_TRUE(KV::CreateLayer(L"Axis1", L"CONTINUOUS", 1, false));
        ASSERT_TRUE(acdbRegApp(L"OZMTEST", Db()));
        ASSERT_TRUE(acdbRegApp(L"OZMLIST", Db()));
        auto* line = new AcDbLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 10, kY + 20, 0));
        line->setLayer(L"Axis1");
        const double at[3] = {kX + 1, kY + 2, 3};
        // Each 1001 starts the data of one application, and the closing 0 ends the argument list.
        // The texts "(1 2.5)" and "(1 (2) 3)" are lists in text form, the second with a nested
        // list at position 1.
        modulekit::RbChain xdata(acutBuildList(1001, L"OZMTEST", 1000, L"(1 2.5)", 1070, 3, 1071, 7, 1010, at,
                                               1001, L"OZMLIST", 1000, L"(1 (2) 3)", 0));
        // Has to happen before Add, which closes the line; after that the pointer must not be
        // used.
        ASSERT_EQ(line->setXData(xdata.get()), Acad::eOk);
        m_line = Add(line);
        m_circle = Add(new AcDbCircle(AcGePoint3d(kX + 100, kY + 100, 0), AcGeVector3d::kZAxis, 5.0));
        m_pin = AddBlockReference(L"Pin");
        m_erased = Add(new AcDbLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 1, kY, 0)));
        // The line is first added and then erased, so m_erased is a real id, not a null one, whose
        // entity can no longer be used. The pointer object closes it when SetUp ends.
        AcDbEntityPointer erased(m_erased, AcDb::kForWrite);
        ASSERT_EQ(erased.openStatus(), Acad::eOk);
        ASSERT_EQ(erased->erase(), Acad::eOk);
    }

    // Puts the entity in the current space and closes it, so the functions under test can open it
    // themselves. The id is read before close, while the pointer may still be used.
    AcDbObjectId Add(AcDbEntity* entity) {
        EXPECT_EQ(KV::addToCurrentSpace(entity), Acad::eOk);
        const AcDbObjectId id = entity->objectId();
        entity->close();
        return id;
    }
    // Makes an empty block definition and one reference to it. The definition and the table are
    // closed before the reference is added, so neither stays open for write.
    AcDbObjectId AddBlockReference(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(name);
        AcDbObjectId blockId;
        EXPECT_EQ(table->add(blockId, block), Acad::eOk);
        block->close();
        table->close();
        return Add(new AcDbBlockReference(AcGePoint3d(kX + 50, kY + 50, 0), blockId));
    }

    AcDbObjectId m_line, m_circle, m_pin, m_erased;
};

// The defaults match those of a loaded XData element: index -1 means that no element is chosen,
// and scale 1 leaves the number as it is.
tagOZMPropertyFindWay Way(const wchar_t* app, int code, int index = -1, double scale = 1.0) {
    tagOZMPropertyFindWay way;
    way.AppName = app;
    way.GroupCode = code;
    way.ValueIndex = index;
    way.Scale = scale;
    return way;
}

// An empty text or a code of -1 sets no condition, so a test names just the parts it wants to
// check.
tagOZMEntityFilterWay Filter(const wchar_t* type, const wchar_t* layer = L"", const wchar_t* block = L"",
                             const wchar_t* app = L"", int code = -1) {
    tagOZMEntityFilterWay filter;
    filter.Type = type;
    filter.Layer = layer;
    filter.BlockName = block;
    filter.AppName = app;
    filter.GroupCode = code;
    return filter;
}

// The value's type decides what index and scale do. A point needs an index from 0 to 2, and 10
// with index 1 and scale 2 gives 3000000 * 2 = 6000000.00. A short integer stays whole: 3 * 0.5 =
// 1.5 reads as 1. A long integer, group 1071, is not found at all.
TEST_F(EntityMatchTest, EachWayFindsItsValueOrFails) {
    struct Case {
        const char* what;
        tagOZMPropertyFindWay way;
        AcDbObjectId id;
        bool found;
        // Compared just for rows that find a value. For list texts an index picks an element, so
        // "(1 2.5)" gives 1 at 0 and 2.50 at 1, but the whole text at 5. In "(1 (2) 3)" position 1
        // is the nested list's opening marker, which counts as found with empty text.
        const wchar_t* text;
    } cases[] = {
        {"the layer from the entity's data", Way(L"", 8), m_line, true, L"Axis1"},
        {"a circle's radius scaled", Way(L"", 40, -1, 1000), m_circle, true, L"5000.00"},
        {"a point's Y scaled", Way(L"", 10, 1, 2), m_line, true, L"6000000.00"},
        {"a point's Z", Way(L"", 11, 2), m_line, true, L"0.00"},
        {"a point without an index", Way(L"", 10), m_line, false, L""},
        {"a point with an index past Z", Way(L"", 10, 3), m_line, false, L""},
        {"an extended-data point's X", Way(L"OZMTEST", 1010, 0), m_line, true, L"500001.00"},
        {"a short integer scaled, cut toward zero", Way(L"OZMTEST", 1070, -1, 0.5), m_line, true, L"1"},
        {"an element of a list text", Way(L"OZMTEST", 1000, 1), m_line, true, L"2.50"},
        {"the first element, a short integer", Way(L"OZMTEST", 1000, 0), m_line, true, L"1"},
        {"a position past the list: the whole text", Way(L"OZMTEST", 1000, 5), m_line, true, L"(1 2.5)"},
        {"a text without an index", Way(L"OZMTEST", 1000), m_line, true, L"(1 2.5)"},
        {"a list marker at the position: found, no text", Way(L"OZMLIST", 1000, 1), m_line, true, L""},
        {"the application's name", Way(L"OZMTEST", -1), m_line, true, L"OZMTEST"},
        {"the first node of the entity's own data", Way(L"", -1), m_line, false, L""},
        {"a long integer", Way(L"OZMTEST", 1071), m_line, false, L""},
        {"an application the entity lacks", Way(L"OTHER", 1000), m_line, false, L""},
        {"a group the entity lacks", Way(L"", 40), m_line, false, L""},
        {"an erased entity", Way(L"", 8), m_erased, false, L""},
        {"no entity", Way(L"", 8), AcDbObjectId(), false, L""},
    };
    // The reference is not const because FindValue stores what it finds in the way's own value
    // member, which is read afterwards.
    for (Case& c : cases) {
        // Takes whatever was printed earlier and drops it, so the check at the end of the round
        // sees the output of this row alone. Failing to find a value must print nothing.
        suitetest::CommandLineText();
        EXPECT_EQ(c.way.FindValue(c.id), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(std::wstring(c.way.value.GetText()), c.text) << c.what;
        }
        EXPECT_EQ(suitetest::CommandLineText(), L"") << c.what;
    }
}

// The ways are tried in the order they were added. For the line, 1071 gives no value, 1070 gives 3
// * 2 = 6 and the layer is not used. The circle has no extended data, so both of these fail and
// its layer 0 is taken.
TEST_F(EntityMatchTest, APropertyTakesTheFirstWayThatFindsAValue) {
    tagOZMPropertyItem item(L"%s:", L"%s");
    item.Name = L"n";
    EXPECT_FALSE(item.FindValue(m_line)) << "no way";
    // With no value the text is empty; the name format is left out too, so "n:" does not appear.
    EXPECT_EQ(std::wstring(item.GetText(m_line)), L"");
    item.ways.Add(Way(L"OZMTEST", 1071));
    item.ways.Add(Way(L"OZMTEST", 1070, -1, 2));
    item.ways.Add(Way(L"", 8));
    EXPECT_EQ(std::wstring(item.GetText(m_line)), L"n:6");
    EXPECT_EQ(std::wstring(item.GetText(m_circle)), L"n:0") << "the circle has no extended data";
}

// The parts of a filter are tested together and an empty part passes. BlockName applies to block
// references alone: "OTHER" refuses the pin but still accepts the line and the circle, so a filter
// meant for blocks needs a Type as well.
TEST_F(EntityMatchTest, FiltersTestTypeBlockLayerAndExtendedData) {
    struct Case {
        const char* what;
        tagOZMEntityFilterWay filter;
        bool line, circle, pin;
    } cases[] = {
        {"empty: everything", Filter(L""), true, true, true},
        {"a type", Filter(L"LINE"), true, false, false},
        {"alternatives", Filter(L"LINE,CIRCLE"), true, true, false},
        {"a layer pattern over the upper-cased layer", Filter(L"", L"AXIS*"), true, false, false},
        {"a block name: lines and circles skip the test", Filter(L"", L"", L"PIN"), true, true, true},
        {"another block name", Filter(L"", L"", L"OTHER"), true, true, false},
        {"an application", Filter(L"", L"", L"", L"OZMTEST"), true, false, false},
        {"an application's group", Filter(L"", L"", L"", L"OZMTEST", 1070), true, false, false},
        {"a group the data lacks", Filter(L"", L"", L"", L"OZMTEST", 1040), false, false, false},
        {"an application no entity has", Filter(L"", L"", L"", L"NONE"), false, false, false},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.filter.IsMatch(m_line), c.line) << c.what;
        EXPECT_EQ(c.filter.IsMatch(m_circle), c.circle) << c.what;
        EXPECT_EQ(c.filter.IsMatch(m_pin), c.pin) << c.what;
        // Holds for every row, including the empty filter: an id that cannot be opened is refused
        // before the lack of conditions could accept it.
        EXPECT_FALSE(c.filter.IsMatch(m_erased)) << c.what;
        EXPECT_FALSE(c.filter.IsMatch(AcDbObjectId())) << c.what;
    }
    // A block reference has the type name INSERT, which is what a filter's Type has to say to
    // select it.
    EXPECT_EQ(std::wstring(OZMGetEntTypeName(m_pin)), L"INSERT");
    EXPECT_EQ(std::wstring(OZMGetEntTypeName(AcDbObjectId())), L"");
    // An empty application name finds nothing, although this line carries extended data of two
    // applications.
    EXPECT_FALSE(OZMHasXData(m_line, L"", -1));
}

// Categories and their entities are searched in file order. The line stops at "line" and does not
// reach "second line"; the pin fails all three types in A and falls to "any" in B, which has no
// filter. Moving a general record forward would hide those after it.
TEST_F(EntityMatchTest, TheFirstRecordOfALoadedFileThatAcceptsTheEntityDescribesIt) {
    suitetest::WriteBytes(
        L"T:\\cfg\\match.xml",
        platform::WideToUtf8(
            L"<Categorys><Category Name=\"A\"><Format><EntityNameStart>%s</EntityNameStart></Format><Entitys>"
            L"<Entity Name=\"circle\"><Filter Type=\"circle\"/></Entity>"
            L"<Entity Name=\"line\"><Filter Type=\"line\"/><Propertys><Property Name=\"p\"/></Propertys></Entity>"
            L"<Entity Name=\"second line\"><Filter Type=\"LINE\"/></Entity></Entitys></Category>"
            L"<Category Name=\"B\"><Format><EntityNameStart>B:%s</EntityNameStart></Format><Entitys>"
            L"<Entity Name=\"any\"/></Entitys></Category></Categorys>"));
    tagOZMAllCategorys config;
    ASSERT_TRUE(OZMLoadConfig(L"T:\\cfg\\match.xml", config));
    struct Case {
        AcDbObjectId id;
        bool found;
        const wchar_t* text;
    } cases[] = {
        {m_line, true, L"line\n"}, // its property has no way: an empty line
        {m_circle, true, L"circle"},
        {m_pin, true, L"B:any"},
        {m_erased, false, L"unchanged"},
    };
    for (const Case& c : cases) {
        // Set to a known text in each round to show that an entity no record accepts leaves the
        // caller's text untouched.
        CString text = L"unchanged";
        EXPECT_EQ(OZMGetEntityText(c.id, text, config), c.found) << platform::WideToUtf8(c.text);
        EXPECT_EQ(std::wstring(text), c.text);
    }
}

// The installation's own file describes the drawing's common entities.
TEST_F(EntityMatchTest, TheShippedFileDescribesTheCommonEntities) {
    // SourceRoot gives a native path, which is turned into the Windows form used for the loader's
    // paths elsewhere in these tests.
    const std::wstring shipped =
        platform::UnmapPath((suitetest::SourceRoot() / "host/attrpalette/data/sys/VorlEntProperty.xml").string());
    tagOZMAllCategorys config;
    ASSERT_TRUE(OZMLoadConfig(shipped.c_str(), config));
    const struct {
        AcDbObjectId id;
        // These texts follow from the entities made in SetUp: the line ends at 500000 + 10 and
        // 3000000 + 20, and the circle's centre lies 100 from the start point both ways. Changing
        // either those entities or the installed file means changing them too.
        const wchar_t* text;
    } cases[] = {
        {m_line, L"【直线】图层：Axis1\n起点X：500000.00\n起点Y：3000000.00\n终点X：500010.00\n终点Y：3000020.00\n"},
        {m_circle, L"【圆】图层：0\n圆心X：500100.00\n圆心Y：3000100.00\n半径：5.00\n"},
        {m_pin, L"【图块】图层：0\n块名：Pin\n插入点X：500050.00\n插入点Y：3000050.00\n"},
    };
    for (const auto& c : cases) {
        CString text;
        EXPECT_TRUE(OZMGetEntityText(c.id, text, config));
        EXPECT_EQ(std::wstring(text), c.text);
    }
    // The same number a fresh configuration starts with, so loading this file leaves the default
    // colour in force.
    EXPECT_EQ(config.InterfaceColor, 14548969u);
}

// The name or value replaces the first %s of its format. In the last row "%d %n %s %s%" becomes
// "%d %n 圆 %s%": %d, %n, the second %s and the lone % at the end stay as they are. In "%s=%d%%"
// the doubled sign becomes one, giving "半径=%d%".
TEST_F(EntityMatchTest, DescriptionsFillTheirFormatsAsTextOnly) {
    struct Case {
        const char* what;
        const wchar_t* nameStart;
        const wchar_t* propertyName;
        const wchar_t* propertyValue;
        bool firstWithoutValue;
        const wchar_t* text;
    } cases[] = {
        {"one item", L"【%s】\n", L"%s：", L"%s", false, L"【圆】\n半径：5.00\n——"},
        {"a first item without value", L"【%s】\n", L"%s：", L"%s", true, L"【圆】\n\n半径：5.00\n——"},
        {"other conversions stay as text", L"%d %n %s %s%", L"%s=%d%%", L"%s %s", false,
         L"%d %n 圆 %s%半径=%d%5.00 %s\n——"},
    };
    for (const Case& c : cases) {
        // The arguments are the texts before and after, then the two property formats. The closing
        // "——" follows the last property's line end.
        tagOZMEntity record(c.nameStart, L"——", c.propertyName, c.propertyValue);
        record.Name = L"圆";
        if (c.firstWithoutValue) {
            // Items get the record's formats by hand here, as no loader passes them down.
            tagOZMPropertyItem none(record.PropertyName, record.PropertyValue);
            // This item has no way, so its name does not show; it leaves just an empty line
            // between the heading and the radius.
            none.Name = L"无";
            record.items.Add(none);
        }
        tagOZMPropertyItem radius(record.PropertyName, record.PropertyValue);
        radius.Name = L"半径";
        radius.ways.Add(Way(L"", 40));
        record.items.Add(radius);
        EXPECT_EQ(std::wstring(record.GetText(m_circle)), c.text) << c.what;
    }
}

TEST(ResValueTest, CopiesOwnTheirTextAndTypesWithoutValueShowNothing) {
    tagOZMResValue value;
    EXPECT_EQ(value.restype, -1);
    EXPECT_EQ(std::wstring(value.GetText()), L"");
    value.SetString(L"abc");
    // The copy is made while value holds "abc". Changing value afterwards must leave the copy's
    // text alone, which would fail if both shared one buffer.
    tagOZMResValue copy = value;
    value.SetReal(2.5);
    EXPECT_EQ(std::wstring(copy.GetText()), L"abc");
    EXPECT_EQ(std::wstring(value.GetText()), L"2.50");
    // Setting a bare type drops the earlier 2.50: RTLB marks the start of a list and has nothing
    // to show. This is the state behind the empty text of a list marker in the ways' test.
    value.SetType(RTLB);
    EXPECT_EQ(value.restype, RTLB);
    EXPECT_EQ(std::wstring(value.GetText()), L"");
    // A value can be used again after a bare type, and a short integer is written with its sign
    // and without decimals.
    value.SetShort(-4);
    EXPECT_EQ(std::wstring(value.GetText()), L"-4");
}

} // namespace
