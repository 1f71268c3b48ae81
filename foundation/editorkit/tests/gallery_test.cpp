/*
 * Exercises gallery items from their identity and catalogue fields to the block they stand for.
 * The fields are written to XML and read into a second item, while a block is taken from the
 * drawing, saved to a library file, fetched into another database and removed again. The base
 * item's drawing operations do nothing, so the tests that need them to work use a derived item
 * with another type.
 */
#include "editorkit/gallery.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "editorkit/edutil.h"
#include "edkfixture.h"
#include "xml/propexchange.h"

#include <filesystem>
#include <regex>

namespace {

using namespace Tarvel;
using edktest::At;
using edktest::kX;
using edktest::kY;

class GalleryTest : public edktest::EditorTest {
protected:
    static std::wstring File(const wchar_t* name) { return std::wstring(L"T:\\") + name; }
};

// An item type whose drawing operations act.
class ActingItem : public CGalleryItem {
public:
    // The type is all that this class changes, and it is enough to make DefineFromDrawing ask for
    // a selection where the base item returns false.
    int GetItemType() const override { return 0; }
};

TEST_F(GalleryTest, ANewItemHasAnUpperCaseBracedGuid) {
    CGalleryItem first, second;
    // The whole id must match, braces included, so lower-case hex digits fail.
    const std::wregex guid(L"\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    EXPECT_TRUE(std::regex_match(std::wstring(first.GetID()), guid)) << first.GetID().GetString();
    EXPECT_NE(first.GetID(), second.GetID());
    EXPECT_TRUE(first.GetAllowDelete());
    EXPECT_TRUE(first.GetAllowEdit());
    EXPECT_EQ(first.GetCount(), 0);
    // An id passed to the constructor is kept as given, without being held to the GUID form.
    EXPECT_EQ(CGalleryItem(L"{given}").GetID(), CString(L"{given}"));
}

TEST_F(GalleryTest, BlockItemsDrawingOperationsReturnAtOnce) {
    CGalleryItem item;
    item.SetBlockName(L"MARK");
    item.SetLibraryFile(File(L"missing.dwg").c_str());
    EXPECT_FALSE(item.DefineFromDrawing());
    // Both calls report success although there is nothing to save or remove, and the check below
    // shows that no library file was created.
    EXPECT_TRUE(item.SaveToLibrary());
    EXPECT_TRUE(item.RemoveFromLibrary());
    EXPECT_EQ(Pending(), 0u);
    EXPECT_FALSE(std::filesystem::exists(Native(File(L"missing.dwg"))));
}

TEST_F(GalleryTest, TheCatalogueFieldsGoThroughThePropertyExchange) {
    CGalleryItem item;
    item.SetDisplayName(L"检查井");
    item.SetDescription(L"圆形");
    item.SetBlockName(L"WELL");
    item.SetCommandName(L"PLACEWELL");
    // Editing is allowed by default, so false can only be seen in the second item if it went
    // through the XML.
    item.SetAllowEdit(false);
    // FALSE makes the exchange store and TRUE, further down, makes it load. OnBeforeExchange has
    // to come before DoPropExchange, and when loading, the XML must be in place before both.
    CXTPPropExchangeXMLNode out(FALSE, nullptr, L"Item");
    ASSERT_TRUE(out.OnBeforeExchange());
    item.DoPropExchange(&out);
    const CString xml = out.GetXML();
    EXPECT_NE(std::wstring(xml).find(L"CGalleryItem"), std::wstring::npos);

    CGalleryItem back(L"");
    CXTPPropExchangeXMLNode in(TRUE, nullptr, L"Item");
    ASSERT_TRUE(in.LoadFromString(xml));
    ASSERT_TRUE(in.OnBeforeExchange());
    back.DoPropExchange(&in);
    EXPECT_EQ(back.GetID(), item.GetID());
    EXPECT_EQ(back.GetDisplayName(), item.GetDisplayName());
    EXPECT_EQ(back.GetDescription(), item.GetDescription());
    EXPECT_EQ(back.GetBlockName(), item.GetBlockName());
    EXPECT_EQ(back.GetCommandName(), item.GetCommandName());
    EXPECT_FALSE(back.GetAllowEdit());
    EXPECT_TRUE(back.GetAllowDelete());
}

TEST_F(GalleryTest, ABlockPresentIsFoundWithoutTheLibrary) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord;
    record->setName(L"MARK");
    AcDbObjectId mark;
    ASSERT_EQ(table->add(mark, record), Acad::eOk);
    // Record and table are closed before the lookup, which needs to open the table itself.
    record->close();
    table->close();
    CGalleryItem item;
    item.SetBlockName(L"MARK");
    // The library does not exist, so finding MARK proves that the drawing is searched first. OTHER
    // is not in the drawing, which sends the lookup to the library and gives eFileNotFound.
    item.SetLibraryFile(File(L"missing.dwg").c_str());
    AcDbObjectId id;
    EXPECT_EQ(item.GetBlockId(id), Acad::eOk);
    EXPECT_EQ(id, mark);
    item.SetBlockName(L"OTHER");
    EXPECT_EQ(item.GetBlockId(id), Acad::eFileNotFound);
}

TEST_F(GalleryTest, AnItemDefinedFromTheDrawingGoesToTheLibraryAndBack) {
    AddLine(0, 0, 10, 0);
    AddLine(0, 0, 0, 10);
    ActingItem item;
    item.SetBlockName(L"CORNER");
    item.SetLibraryFile(File(L"library.dwg").c_str());
    // The answers select everything, end the selection and give the base point.
    Answers({L"ALL", L"", At(0, 0)});
    ASSERT_TRUE(item.DefineFromDrawing());
    ASSERT_NE(item.GetBlockDatabase(), nullptr);
    EXPECT_FALSE(item.GetSlide().empty());
    // The definition stays in the item's own block database and does not touch the drawing.
    EXPECT_FALSE(hasBlock(L"CORNER", Db()));
    ASSERT_TRUE(item.SaveToLibrary());

    // This database has never held the block, so it can only come through the item.
    AcDbDatabase other(true, true);
    AcDbObjectId id;
    EXPECT_EQ(item.GetBlockId(id, &other), Acad::eOk);
    EXPECT_TRUE(hasBlock(L"CORNER", &other));

    EXPECT_TRUE(item.RemoveFromLibrary());
    // A database to be filled by readDwgFile must be built without the default contents, hence
    // false. Reading the file again shows that the removal reached the disk.
    AcDbDatabase library(false, true);
    ASSERT_EQ(library.readDwgFile(File(L"library.dwg").c_str()), Acad::eOk);
    EXPECT_FALSE(hasBlock(L"CORNER", &library));
    // An empty selection defines nothing.
    Answers({L""});
    EXPECT_FALSE(item.DefineFromDrawing());
}

} // namespace
