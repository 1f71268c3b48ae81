// The border catalogue on a small installed tree made by the tests: the
// user's copy, lookups, the three edits, and the marks on drawn borders.
#include "frame_test.h"

#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/dbbasics.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

#include <filesystem>

namespace {

using suitetest::Native;
using suitetest::NativeExists;
using suitetest::ReadText;
using suitetest::WriteText;

constexpr const wchar_t* kInstalled = L"T:\\Road\\Commres\\Dat\\图框";
constexpr const wchar_t* kUserCatalog = L"T:\\Home\\图框\\图框.xml";

std::wstring Row(const wchar_t* type, const wchar_t* name, const wchar_t* use) {
    return std::wstring(L"  <Border Type=\"") + type + L"\" Name=\"" + name + L"\" DwgFileName=\"" + name +
           L".dwg\" SldFileName=\"" + name + L".sld\" Using=\"" + use + L"\"/>\r\n";
}

std::wstring Catalogue(const std::wstring& rows) {
    return L"<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<BorderManager>\r\n" + rows +
           L"</BorderManager>\r\n";
}

class BorderCatalogTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        StartAppInfo();
    }
    // The user's catalogue: A3 "Plan" (stored as "A03"), A2 "甲" "乙" "丙"
    // with the first and third in use, A0 "Big" in use.
    void UserCatalogue() {
        WriteText(kUserCatalog,
                  Catalogue(Row(L"A03", L"Plan", L"1") + Row(L"A2", L"甲", L"1") + Row(L"A2", L"乙", L"0") +
                            Row(L"A0", L"Big", L"1") + Row(L"A2", L"丙", L"1")));
    }
    struct Entry {
        std::wstring type, name, use;
    };
    static std::vector<Entry> Entries() {
        BorderPageArray pages;
        EXPECT_TRUE(BorderPub::LoadConfFile(pages));
        std::vector<Entry> entries;
        for (INT_PTR p = 0; p < pages.GetSize(); ++p)
            for (INT_PTR i = 0; i < pages[p]->Items.GetSize(); ++i)
                entries.push_back(
                    {pages[p]->Items[i]->Type, pages[p]->Items[i]->Name, pages[p]->Items[i]->Using});
        BorderPub::FreeConfFile(pages);
        return entries;
    }
    static std::wstring Joined(const std::vector<Entry>& entries) {
        std::wstring text;
        for (const Entry& e : entries)
            text += e.type + L":" + e.name + L"=" + e.use + L" ";
        return text;
    }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(L"Tarvel提示: " + text) != std::wstring::npos) return true;
        return false;
    }
    AcDbObjectId Post(AcDbEntity* entity, const wchar_t* layer) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(Db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        if (!table->has(layer)) {
            auto* record = new AcDbLayerTableRecord;
            record->setName(layer);
            table->add(record);
            record->close();
        }
        table->close();
        entity->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(entity, true, id), Acad::eOk);
        return id;
    }
    AcDbObjectId Text(const wchar_t* layer) {
        return Post(
            new AcDbText(AcGePoint3d(500010.0, 3000010.0, 0), L"第 1 页", AcDbObjectId::kNull, 2.5, 0),
            layer);
    }
};

TEST_F(BorderCatalogTest, TheFirstCallCopiesTheInstalledTreeAndKeepsTheUsersFiles) {
    WriteText(std::wstring(kInstalled) + L"\\图框.xml", Catalogue(Row(L"A3", L"Plan", L"1")));
    WriteText(std::wstring(kInstalled) + L"\\A3\\Plan.dwg", L"installed");
    WriteText(std::wstring(kInstalled) + L"\\A3\\Old\\Deep.dwg", L"deep");
    WriteText(L"T:\\Home\\图框\\A3\\Plan.dwg", L"mine");
    // A link back to the tree's top: followed, it would copy for ever.
    std::filesystem::create_directory_symlink(Native(kInstalled),
                                              Native(std::wstring(kInstalled) + L"\\A3\\Loop"));

    EXPECT_EQ(BorderPub::GetUsingIndex(A3), 0);
    EXPECT_EQ(ReadText(kUserCatalog), ReadText(std::wstring(kInstalled) + L"\\图框.xml"));
    EXPECT_EQ(ReadText(L"T:\\Home\\图框\\A3\\Plan.dwg"), L"mine");
    EXPECT_EQ(ReadText(L"T:\\Home\\图框\\A3\\Old\\Deep.dwg"), L"deep");
    EXPECT_FALSE(NativeExists(L"T:\\Home\\图框\\A3\\Loop"));
}

TEST_F(BorderCatalogTest, WithoutAnyCatalogueNothingIsLoadedAndTheUserIsTold) {
    for (int box = 0; box < 4; ++box)
        platform::Interaction::Instance().Push(L"OK");
    BorderPageArray pages;
    EXPECT_FALSE(BorderPub::LoadConfFile(pages));
    EXPECT_EQ(pages.GetSize(), 0);
    EXPECT_TRUE(Shown(L"图框配置文件没有找到，请重新安装本软件！"));
    CString name;
    EXPECT_FALSE(BorderPub::DeleteItem(A3, 0, name));
    EXPECT_FALSE(NativeExists(kUserCatalog));

    WriteText(kUserCatalog, L"<BorderManager><Border");
    EXPECT_FALSE(BorderPub::LoadConfFile(pages));
    EXPECT_TRUE(Shown(L"读取xml文件失败，请检查原因。"));
    WriteText(kUserCatalog, L"<Other/>");
    EXPECT_FALSE(BorderPub::LoadConfFile(pages));
    EXPECT_TRUE(Shown(L"OnBeforeExchange失败。"));
    EXPECT_EQ(pages.GetSize(), 0);
}

TEST_F(BorderCatalogTest, EntriesLandOnThePageTheirTypeNames) {
    UserCatalogue();
    EXPECT_EQ(Joined(Entries()), L"A0:Big=1 A2:甲=1 A2:乙=0 A2:丙=1 A03:Plan=1 ");
}

TEST_F(BorderCatalogTest, LookupsFindByNameWithoutCaseOrTheFirstInUse) {
    UserCatalogue();
    struct Case {
        BorderType type;
        const wchar_t* name;
        const wchar_t* found; // null: none
    } cases[] = {
        {A3, L"pLAN", L"Plan"}, {A2, L"", L"甲"},   {A2, L"乙", L"乙"},
        {A2, L"丁", nullptr},   {A4, L"", nullptr},
    };
    for (const Case& c : cases) {
        BORDER_ITEM* item = BorderPub::GetUsingBorder(c.type, c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(item, nullptr) << c.name;
        } else {
            ASSERT_NE(item, nullptr) << c.name;
            EXPECT_STREQ(item->Name, c.found);
        }
    }
    EXPECT_EQ(BorderPub::GetUsingIndex(A2), 0);
    EXPECT_EQ(BorderPub::GetUsingIndex(A4), -1);
    EXPECT_EQ(BorderPub::GetUsingBorder(static_cast<BorderType>(7), L""), nullptr);
}

TEST_F(BorderCatalogTest, ChoosingTheBorderInUseTouchesOnlyItsSize) {
    UserCatalogue();
    BorderPub::SetCurrentUse(A2, 1);
    EXPECT_EQ(Joined(Entries()), L"A0:Big=1 A2:甲=0 A2:乙=1 A2:丙=0 A3:Plan=1 ");
}

TEST_F(BorderCatalogTest, EditsAddAndRemoveEntriesAndRewriteTheirType) {
    UserCatalogue();
    BORDER_ITEM added;
    wcscpy(added.Type, L"x");
    wcscpy(added.Name, L"New");
    wcscpy(added.Using, L"0");
    ASSERT_TRUE(BorderPub::InsertItem(A4, &added));
    EXPECT_EQ(Joined(Entries()), L"A0:Big=1 A2:甲=1 A2:乙=0 A2:丙=1 A3:Plan=1 A4:New=0 ");

    CString name;
    ASSERT_TRUE(BorderPub::DeleteItem(A2, 1, name));
    EXPECT_EQ(name, L"乙");
    EXPECT_EQ(Joined(Entries()), L"A0:Big=1 A2:甲=1 A2:丙=1 A3:Plan=1 A4:New=0 ");
}

TEST_F(BorderCatalogTest, DeletingBeyondThePageLeavesTheFileAsItWas) {
    UserCatalogue();
    const std::wstring before = ReadText(kUserCatalog);
    CString name = L"kept";
    for (int index : {3, -1, 100}) {
        EXPECT_FALSE(BorderPub::DeleteItem(A2, index, name)) << index;
    }
    EXPECT_FALSE(BorderPub::DeleteItem(static_cast<BorderType>(5), 0, name));
    EXPECT_EQ(name, L"kept");
    EXPECT_EQ(ReadText(kUserCatalog), before);
}

TEST_F(BorderCatalogTest, ApplicationNamesByUsageKind) {
    struct Case {
        int kind;
        const wchar_t* app;
    } cases[] = {{0, L"BORDER_PLANT_B"},
                 {1, L"BORDER_TRANSECT_B"},
                 {2, L"BORDER_VSECTION_B"},
                 {3, L"BORDER_TABLE_B"},
                 {4, L""},
                 {-1, L""}};
    for (const Case& c : cases)
        EXPECT_EQ(BorderPub::GetBorderAppName(c.kind, L"B"), c.app) << c.kind;
}

TEST_F(BorderCatalogTest, BorderDataComesBackWithItsKindAndName) {
    struct Case {
        int kind;
        const wchar_t* name;
    } cases[] = {{0, L"平面"}, {1, L"T_1"}, {2, L"VS"}, {3, L"表格A3"}};
    for (const Case& c : cases) {
        AcDbObjectId ref = Text(L"PP-PM-TK");
        ASSERT_TRUE(BorderPub::SetMyBorderData(ref, c.kind, c.name, 2, 7, L"", 1200.5, 1400.25,
                                               AcGeVector3d(0.6, 0.8, 0), L"{GUID}"));
        int kind = -1, page = 0, count = 0;
        CString name, text, id;
        double start = 0, end = 0;
        AcGeVector3d vector;
        ASSERT_TRUE(BorderPub::GetMyBorderData(ref, kind, name, page, count, text, start, end, vector, id));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(page, 2);
        EXPECT_EQ(count, 7);
        EXPECT_EQ(start, 1200.5);
        EXPECT_EQ(end, 1400.25);
        EXPECT_EQ(vector, AcGeVector3d(0.6, 0.8, 0));
        EXPECT_EQ(id, L"{GUID}");
    }
    AcDbObjectId bare = Text(L"0");
    int kind = -1, page = 0, count = 0;
    CString name, text, id;
    double start = 0, end = 0;
    AcGeVector3d vector;
    EXPECT_FALSE(BorderPub::GetMyBorderData(bare, kind, name, page, count, text, start, end, vector, id));
    EXPECT_EQ(BorderPub::SetMyBorderData(bare, 4, L"B", 1, 1, L"", 0, 0, vector, L""), false);
}

TEST_F(BorderCatalogTest, PlainBorderDataGivesItsFirstInteger) {
    AcDbObjectId ref = Text(L"0");
    EXPECT_EQ(DL::GetBorderIndex(ref), -1);
    DL::SetBorderData(ref, 1, L"B", 9, 4, L"t", 1.5, 2.5, AcGePoint3d(500000, 3000000, 0));
    EXPECT_EQ(DL::GetBorderIndex(ref), 9);
}

// The tagged form opens with the page's tag 20100: the page is its value.
TEST_F(BorderCatalogTest, TaggedBorderDataGivesItsPage) {
    AcDbObjectId ref = Text(L"0");
    ASSERT_TRUE(BorderPub::SetMyBorderData(ref, 0, L"A3", 2, 7, L"t", 1200.5, 1400.25, AcGeVector3d::kXAxis, L""));
    EXPECT_EQ(DL::GetBorderIndex(ref), 2);
}

TEST_F(BorderCatalogTest, ThePageTextsOfABorderComeInTheirOrder) {
    AcDbObjectId border = Text(L"PP-PM-TK");
    const wchar_t* app = L"2A";
    AcDbObjectId range = Text(L"PP-PM-TK"), count = Text(L"PP-PM-TK"), number = Text(L"PP-PM-TK");
    AcDbObjectId elsewhere = Text(L"0");
    ASSERT_TRUE(BorderPub::SetMyBorderTextData(number, app, 3));
    ASSERT_TRUE(BorderPub::SetMyBorderTextData(range, app, 1));
    ASSERT_TRUE(BorderPub::SetMyBorderTextData(count, app, 2));
    ASSERT_TRUE(BorderPub::SetMyBorderTextData(elsewhere, app, 1));
    int tag = 0;
    EXPECT_TRUE(BorderPub::GetMyBorderTextData(count, app, tag));
    EXPECT_EQ(tag, 2);
    EXPECT_FALSE(BorderPub::GetMyBorderTextData(border, app, tag));
    EXPECT_EQ(tag, -1);

    AcDbObjectIdArray texts;
    ASSERT_TRUE(BorderPub::Get3DTableBorderText(border, texts, L"2A  "));
    ASSERT_EQ(texts.length(), 3);
    EXPECT_EQ(texts[0], range);
    EXPECT_EQ(texts[1], count);
    EXPECT_EQ(texts[2], number);

    AcDbObjectIdArray none;
    ASSERT_TRUE(BorderPub::Get3DTableBorderText(border, none, L""));
    ASSERT_EQ(none.length(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(none[i].isNull());
    EXPECT_FALSE(BorderPub::Get3DTableBorderText(AcDbObjectId::kNull, none, app));
}

} // namespace
