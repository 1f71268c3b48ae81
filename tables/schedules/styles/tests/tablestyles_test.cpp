// The table style library: the per-type reload and save of styles in
// Using\TableStyles.xml, the collection's import, export and removal, and
// what the file looks like.
#include "schedulestest.h"

#include "schedules/styles/tablestyles.h"

#include "base/codepage.h"
#include "testkit/sandbox.h"
#include "xml/xmltree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Runs the style library against an XML file in the sandbox and checks both the objects that come
// back and the XML itself. Styles come from factories that SetUp registers for two table types;
// the tests save them through the singleton and then reload, import or remove them. The helpers
// that count elements read the file from disk again on each call, so they see what was written,
// not what the library holds in memory. TearDown drops the singleton, so each test starts with a
// fresh collection.
constexpr const wchar_t* kLibraryFile = L"T:\\Road\\Using\\TableStyles.xml";

// The text is converted to UTF-8 and written byte for byte, so the Chinese names match the
// encoding that the XML headers in these tests declare.
void WriteUtf8(const std::wstring& path, const std::wstring& text) {
    suitetest::WriteBytes(path, platform::WideToUtf8(text));
}

// A kind's style for the tests: its type, its title and two columns.
class LibraryTestStyle : public CTableStyle {
public:
    // The title and the two columns are the baseline for later checks: a reloaded style that shows
    // this title or two columns got them from here, not from the file.
    explicit LibraryTestStyle(TableType type) {
        m_tableType = type;
        SetTitle(L"默认标题");
        for (const wchar_t* name : {L"桩号", L"长度"}) {
            auto* item = new CTableItem;
            item->m_name = name;
            GetData()->AddChild(item);
        }
    }
};
// The type is a template argument because the factory is a plain function without parameters; each
// instantiation is a separate function that remembers its type.
template <int Type> CTableStyle* MakeLibraryTestStyle() {
    return new LibraryTestStyle(static_cast<TableType>(Type));
}

// The library's protected file set-up, for the group path test.
class LibraryProbe : public CTableStyles {
public:
    LibraryProbe() = default;
    ~LibraryProbe() override = default;
    using CTableStyles::CreateStylesNode;
};

class TableStylesTest : public schedulestest::SchedulesTest {
protected:
    void SetUp() override {
        SchedulesTest::SetUp();
        CTableStyle::SetStyleFactory(kEwkTable, MakeLibraryTestStyle<kEwkTable>);
        CTableStyle::SetStyleFactory(kHCurveTable, MakeLibraryTestStyle<kHCurveTable>);
    }
    // The singleton goes first, while the factories and the base fixture's set-up still stand. The
    // factories are static, so they are cleared here or they would stay registered for the next
    // test.
    void TearDown() override {
        CTableStyles::Destroy();
        CTableStyle::SetStyleFactory(kEwkTable, nullptr);
        CTableStyle::SetStyleFactory(kHCurveTable, nullptr);
        SchedulesTest::TearDown();
    }
    static CTableStyles& Library() { return *CTableStyles::GetInstance(); }
    // Null means either that the file did not load or that it has no such group and set.
    static platform::xml::NodePtr StyleSet() {
        platform::xml::NodePtr doc = platform::xml::LoadFile(kLibraryFile, nullptr);
        if (!doc) return nullptr;
        return platform::xml::SelectFirst(doc, L"/StyleLibrary/Group[@Name='表格']/Styles[@Name='表格样式']");
    }
    // A missing set counts as 0, the same as an empty one. An element that a removal has emptied
    // still counts.
    static size_t StyleElements() {
        platform::xml::NodePtr set = StyleSet();
        return set ? set->Elements(L"Style").size() : 0;
    }
    // Goes round the library to plant content it would not write itself. The styles are pasted in
    // as raw XML, so the caller must pass well-formed elements.
    static void WriteLibrary(const std::wstring& styles) {
        WriteUtf8(kLibraryFile,
                             L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<StyleLibrary><Group Name=\"表格\">"
                             L"<Styles Name=\"表格样式\">" +
                                 styles + L"</Styles></Group></StyleLibrary>\n");
    }
    // Use it with a type that has a factory: the created style is used without a null check.
    static std::unique_ptr<CTableStyle> Style(TableType type, const wchar_t* name) {
        std::unique_ptr<CTableStyle> style(CTableStyle::CreateTableStyle(type));
        style->SetName(name);
        return style;
    }
};

TEST_F(TableStylesTest, WithoutAFileNoTypeReloadsAndTheFirstSaveMakesIt) {
    // Reloading is a pure read: after 18 failed tries the folder must still be absent, and the
    // first save then makes folder and file together.
    for (int type = 0; type <= 17; ++type) EXPECT_EQ(Library().ReloadStyle(static_cast<TableType>(type)), nullptr);
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Road\\Using"));
    auto style = Style(kEwkTable, L"土方");
    ASSERT_TRUE(Library().SaveStyle(style.get(), false));
    EXPECT_FALSE(style->ID() == GUID{}); // a default style gets an ID of its own
    platform::xml::NodePtr doc = platform::xml::LoadFile(kLibraryFile, nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(platform::xml::Select(doc, L"/StyleLibrary/Group").size(), 1u);
    EXPECT_EQ(platform::xml::Select(doc, L"/StyleLibrary/Group[@Name='表格']/Styles").size(), 1u);
    EXPECT_EQ(StyleElements(), 1u);
    // Type 17 is never read, whatever the file holds.
    WriteLibrary(L"<Style Name=\"x\"/>");
    EXPECT_EQ(Library().ReloadStyle(kNoTableKind), nullptr);
}

TEST_F(TableStylesTest, AStyleComesBackAsSaved) {
    auto style = Style(kEwkTable, L"土方计算");
    style->SetTitle(L"土 方 计 算 表");
    // In doubles 0.1 + 0.2 is 0.30000000000000004, not 0.3. It needs 17 significant digits in the
    // file; with fewer, the exact comparison below would fail.
    style->SetRowHeight(0.1 + 0.2);
    style->SetDataPrec(4);
    style->SetShowColumIndex(1);
    style->SetTitlePlace(0, 7.25);
    style->HeaderLn().m_color.setColorIndex(2);
    style->HeaderLn().m_lineType = L"DASHED";
    style->A4Boder().BoderDist = 12.5;
    style->SetDrawBorder(4);
    style->Layer().Name = L"表格层";
    style->GetData()->GetChild(1)->m_width = 22.5;
    // A group with one leaf tests nesting. Columns count the leaves: the two from the constructor
    // plus this one make 3, and the group itself is not a column.
    auto* group = new CTableItem;
    group->m_name = L"数量";
    style->GetData()->AddChild(group);
    auto* leaf = new CTableItem;
    // The line break has to survive the file. XML parsers turn a raw line break in an attribute
    // into a space, so a careless way of writing it would show here.
    leaf->m_name = L"方量\n(m³)";
    leaf->m_dataAlign = 2;
    leaf->m_mergeCol = 1;
    group->AddChild(leaf);
    ASSERT_TRUE(Library().SaveStyle(style.get(), false));

    std::unique_ptr<CTableStyle> back(Library().ReloadStyle(kEwkTable));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name(), CString(L"土方计算"));
    EXPECT_TRUE(back->ID() == style->ID());
    EXPECT_EQ(back->Title(), CString(L"土 方 计 算 表"));
    EXPECT_EQ(back->RowHeight(), 0.1 + 0.2); // exactly
    EXPECT_EQ(back->GetDataPrec(), 4);
    EXPECT_EQ(back->ShowColumIndex(), 1);
    EXPECT_EQ(back->IsOneRowHeight(), 0);
    EXPECT_DOUBLE_EQ(back->TitleUpDist(), 7.25);
    EXPECT_EQ(back->HeaderLn().m_color.colorIndex(), 2);
    EXPECT_EQ(back->HeaderLn().m_lineType, CString(L"DASHED"));
    EXPECT_EQ(back->HeaderLn().m_name, CString(L"表头线")); // names are not in the file
    // Set through A4Boder() above and read through BorderSet(4) here: both reach the same border
    // settings.
    EXPECT_DOUBLE_EQ(back->BorderSet(4).BoderDist, 12.5);
    EXPECT_EQ(back->DrawBorder(), 4);
    EXPECT_EQ(back->Layer().Name, CString(L"表格层"));
    ASSERT_EQ(back->GetColumns(), 3);
    EXPECT_DOUBLE_EQ(back->GetColumnData(1)->m_width, 22.5);
    const CTableItem* column = back->GetColumnData(2);
    EXPECT_EQ(column->Name(), CString(L"方量\n(m³)"));
    EXPECT_EQ(column->m_dataAlign, 2);
    EXPECT_EQ(column->m_mergeCol, 1);
    EXPECT_EQ(column->GetParent()->Name(), CString(L"数量"));
    EXPECT_EQ(back->GetHeaderRows(), 3);
}

TEST_F(TableStylesTest, TheFirstElementOfATypeIsReadAndAnEmptyDataSetHasNoItems) {
    WriteLibrary(L"<Style TableType=\"1\" Name=\"first\"><DataSet/></Style>"
                 L"<Style TableType=\"1\" Name=\"second\"/><Style Name=\"no type\"/>");
    std::unique_ptr<CTableStyle> style(Library().ReloadStyle(kEwkTable));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->Name(), CString(L"first"));
    // An empty DataSet is not a missing value: it clears the two columns the constructor made,
    // while the absent title below leaves the default alone.
    EXPECT_EQ(style->GetColumns(), 0);
    EXPECT_EQ(style->Title(), CString(L"默认标题")); // a key the element lacks keeps the default
    CStringArray names;
    std::vector<GUID> ids;
    // Listing the names needs no type, so all three elements appear in file order, including the
    // one that Import skips further down.
    ASSERT_TRUE(Library().StyleNames(kLibraryFile, names, ids));
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[2], CString(L"no type"));
    ASSERT_TRUE(Library().Import(kLibraryFile, CStringArray(), L"", false));
    // The element without a type is skipped; the two of type 1 have one
    // (absent) ID, so the second adds nothing.
    EXPECT_EQ(Library().Count(), 1);
}

TEST_F(TableStylesTest, SavingAReloadedStyleReplacesItsOwnElementOnly) {
    auto earthwork = Style(kEwkTable, L"土方");
    auto curves = Style(kHCurveTable, L"平曲线");
    ASSERT_TRUE(Library().SaveStyle(earthwork.get(), false));
    ASSERT_TRUE(Library().SaveStyle(curves.get(), false));
    EXPECT_EQ(StyleElements(), 2u); // two default styles keep two elements
    CTableStyle* reloaded = Library().ReloadStyle(kHCurveTable);
    ASSERT_NE(reloaded, nullptr);
    reloaded->SetTitle(L"改过");
    // With its columns gone, the save must also take the old items out of the element. Leftovers
    // would come back as columns, and 0 is expected below.
    reloaded->GetData()->DeleteAllChild();
    // The test does not touch the pointer after this call with true; after the calls with false
    // the unique_ptr still holds the style.
    ASSERT_TRUE(Library().SaveStyle(reloaded, true));
    EXPECT_EQ(StyleElements(), 2u);
    std::unique_ptr<CTableStyle> first(Library().ReloadStyle(kEwkTable));
    std::unique_ptr<CTableStyle> second(Library().ReloadStyle(kHCurveTable));
    EXPECT_EQ(first->Title(), CString(L"默认标题"));
    EXPECT_EQ(first->GetColumns(), 2);
    EXPECT_EQ(second->Title(), CString(L"改过"));
    EXPECT_EQ(second->GetColumns(), 0);
}

TEST_F(TableStylesTest, NamesWithQuotesAndPathCharactersAreKeptAsText) {
    // These names would break a lookup that pastes them into a path. The second holds both kinds
    // of quote, so no XPath 1.0 literal can hold it whole, and the third would close the predicate
    // and begin another step.
    for (const wchar_t* name : {L"a\"b", L"a'b\"c", L"x]/Style[@Name=\"y"}) {
        // Each name starts with no library object and no file, so the count of 1 after two saves
        // shows that the second save found its own element again.
        CTableStyles::Destroy();
        std::filesystem::remove(suitetest::Native(kLibraryFile));
        auto style = Style(kEwkTable, name);
        ASSERT_TRUE(Library().SaveStyle(style.get(), false)) << platform::WideToUtf8(name);
        style->SetTitle(L"second save");
        ASSERT_TRUE(Library().SaveStyle(style.get(), false));
        EXPECT_EQ(StyleElements(), 1u);
        std::unique_ptr<CTableStyle> back(Library().ReloadStyle(kEwkTable));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Name(), CString(name));
        EXPECT_EQ(back->Title(), CString(L"second save"));
    }
}

TEST_F(TableStylesTest, ImportFiltersByNameAndOverwritesByIdOnlyWhenAsked) {
    auto one = Style(kEwkTable, L"Earth");
    auto two = Style(kHCurveTable, L"Curves");
    ASSERT_TRUE(Library().SaveStyle(one.get(), false));
    ASSERT_TRUE(Library().SaveStyle(two.get(), false));
    CStringArray names;
    // The filter ignores case: EARTH lets the style named Earth through and holds Curves back.
    names.Add(L"EARTH");
    ASSERT_TRUE(Library().Import(kLibraryFile, names, L"", false));
    ASSERT_EQ(Library().Count(), 1);
    CTableStyle* kept = Library().Item(L"earth");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Library().Item(one->ID()), kept);
    EXPECT_EQ(Library().Item(kEwkTable), kept);
    // An enum argument looks up by type and a plain int by position. kEwkTable is stored as 1 in
    // the file, yet Item(1) is null because the collection holds just position 0.
    EXPECT_EQ(Library().Item(-1), nullptr);
    EXPECT_EQ(Library().Item(1), nullptr);

    one->SetTitle(L"changed in the file");
    ASSERT_TRUE(Library().SaveStyle(one.get(), false));
    // An empty name list means no filter. Curves is added, and Earth, whose ID is already present,
    // keeps its old title because overwriting is off.
    ASSERT_TRUE(Library().Import(kLibraryFile, CStringArray(), L"", false));
    EXPECT_EQ(Library().Count(), 2);
    EXPECT_EQ(kept->Title(), CString(L"默认标题"));
    // The pointer kept is read again after this import, so overwriting must update the existing
    // object in place and not swap in a new one.
    ASSERT_TRUE(Library().Import(kLibraryFile, CStringArray(), L"", true));
    EXPECT_EQ(Library().Count(), 2);
    EXPECT_EQ(kept->Title(), CString(L"changed in the file"));
    EXPECT_FALSE(Library().Import(L"T:\\Road\\Using\\missing.xml", CStringArray(), L"", true));
}

TEST_F(TableStylesTest, RemovingEmptiesTheElementOfItsIdNotTheFirstOfItsName) {
    auto first = Style(kEwkTable, L"同名");
    auto second = Style(kHCurveTable, L"同名");
    ASSERT_TRUE(Library().SaveStyle(first.get(), false));
    ASSERT_TRUE(Library().SaveStyle(second.get(), false));
    // Ownership leaves the test here: release() gives the raw pointer to the collection.
    Library().Add(first.release());
    Library().Add(second.release());
    // Position 1 is the second style, but the first element of that name in the file belongs to
    // the first style. A match by name would empty the wrong one.
    Library().Remove(1, true);
    EXPECT_EQ(Library().Count(), 1);
    std::unique_ptr<CTableStyle> still(Library().ReloadStyle(kEwkTable));
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->Name(), CString(L"同名"));
    EXPECT_EQ(Library().ReloadStyle(kHCurveTable), nullptr); // its element was emptied
    EXPECT_EQ(StyleElements(), 2u);
    Library().Remove(5, true); // out of range: nothing
    EXPECT_EQ(Library().Count(), 1);
}

TEST_F(TableStylesTest, SaveWritesTheCollectionAndUpdateReadsItBack) {
    Library().Add(Style(kEwkTable, L"a").release());
    Library().Add(Style(kHCurveTable, L"b").release());
    ASSERT_TRUE(Library().Save());
    EXPECT_EQ(StyleElements(), 2u);
    Library().Item(0)->SetTitle(L"only this one");
    ASSERT_TRUE(Library().SaveItem(kEwkTable));
    EXPECT_FALSE(Library().SaveItem(kStkCoordTable));
    EXPECT_EQ(StyleElements(), 2u);
    // Reading back must not double the entries: the count stays 2. The changed title shows that
    // SaveItem had reached the file.
    Library().Update();
    ASSERT_EQ(Library().Count(), 2);
    EXPECT_EQ(Library().Item(L"A")->Title(), CString(L"only this one"));
}

TEST_F(TableStylesTest, AGroupPathMakesOneGroupAPiece) {
    LibraryProbe probe;
    const wchar_t* path = L"T:\\Road\\groups.xml";
    // Both the slash and the backslash split the path, so this gives three nested groups: a, b and
    // c.
    ASSERT_TRUE(probe.CreateStylesNode(path, L"a/b\\c"));
    ASSERT_TRUE(probe.CreateStylesNode(path, L"a/b\\c")); // found the second time
    platform::xml::NodePtr doc = platform::xml::LoadFile(path, nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(platform::xml::Select(doc, L"/StyleLibrary/Group[@Name='a']/Group[@Name='b']/Group[@Name='c']"
                                         L"/Styles[@Name='表格样式']")
                  .size(),
              1u);
    // Counts groups at any depth. A second call that failed to find the existing ones would push
    // this above 3.
    EXPECT_EQ(platform::xml::Select(doc, L"//Group").size(), 3u);
}

// The reader fetches no DTD and expands no entity: a file naming an outside
// DTD reads with the reference left as text; one whose DTD declares
// entities inside is refused whole.
TEST_F(TableStylesTest, AnEntityOfTheFilesDtdIsNotExpanded) {
    const std::wstring body = L"<StyleLibrary><Group Name=\"表格\"><Styles Name=\"表格样式\">"
                              L"<Style TableType=\"1\" Name=\"plain\"><DataSet><Title>&outside;</Title></DataSet>"
                              L"</Style></Styles></Group></StyleLibrary>\n";
    WriteUtf8(kLibraryFile, L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            L"<!DOCTYPE StyleLibrary SYSTEM \"http://example.invalid/styles.dtd\">\n" + body);
    std::unique_ptr<CTableStyle> style(Library().ReloadStyle(kEwkTable));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->Name(), CString(L"plain"));
    EXPECT_EQ(style->Title().Find(L"root:"), -1);

    WriteUtf8(kLibraryFile, L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            L"<!DOCTYPE StyleLibrary [<!ENTITY outside \"EXPANDED\">]>\n" + body);
    // The body is the same as in the read that succeeded above and just the DOCTYPE differs, so
    // the null comes from the declared entity.
    std::unique_ptr<CTableStyle> declared(Library().ReloadStyle(kEwkTable));
    EXPECT_EQ(declared, nullptr);
}

} // namespace
