// The rebuild layer standard: the checks before a save as a table, the
// sheet through the UI driver on a SQLite fixture (what a save leaves in
// the table, a failing save, an old main table), and the layers made from
// its rows; the shipped standard against the shipped catalogue.
#include "rebuildtest.h"

#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/layers/layersettingsdlg.h"
#include "refitwork/layers/layertable.h"
#include "refitwork/marks/quantitylabel.h"

#include "roadcore/frame/layers.h"
#include "testkit/dialoghooks.h"
#include "testkit/shipped.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using refitwork::LAYER_INFO;
using refitwork::LayerGroups;
using Sheet = refitwork::CRRLayerSettingSheet;
using Page = refitwork::CRRLayerSettingPage;

// Both fixtures copy the shipped database here in SetUp, so a test may change it.
constexpr const wchar_t* kDatabase = L"T:\\Home\\Settings\\setupdesk.mdb";

// CheckLayerGroups compares names alone; the other fields are fillers that make a whole row.
LAYER_INFO Row(const wchar_t* name, int group) {
    CString g;
    g.Format(L"%d", group);
    return {name, L"x", L"1", L"CONTINUOUS", L"25", g};
}

// Each case holds the four groups in page order: areas, lengths, units, general. The first has two
// faults, a name shared by areas and lengths and a layer '0'; the shared name is expected, since
// the checks between classes run first. In the second, 'K' is a length and 'k' a unit; the message
// quotes 'k', because that pair is compared from the units' side.
TEST(LayerChecksTest, TheFirstFaultIsToldInTheOrderOfTheChecks) {
    const std::vector<CString> system = {L"AXIS", L"ROAD"};
    const struct {
        const char* name;
        LayerGroups groups;
        const wchar_t* message;
    } kCases[] = {
        {"areas and lengths share a name",
         {{{Row(L"路面", 3), Row(L"0", 3)}, {Row(L"路面", 4)}, {}, {}}},
         L"'面积类'和'长度类'的'路面'图层重复"},
        {"units and lengths: units first", {{{}, {Row(L"K", 4)}, {Row(L"k", 5)}, {}}}, L"'个体类'和'长度类'的'k'图层重复"},
        {"areas and units", {{{Row(L"W", 3)}, {}, {Row(L"W", 5)}, {}}}, L"'面积类'和'个体类'的'W'图层重复"},
        {"a layer 0", {{{}, {Row(L"0", 4)}, {}, {}}}, L"'长度类' 的图层名不能为 '0' !"},
        {"A and a in one class", {{{Row(L"A", 3), Row(L"a", 3)}, {}, {}, {}}}, L"面积类中的'A'图层名重复"},
        {"a system layer", {{{}, {}, {Row(L"X", 5), Row(L"road", 5)}, {}}}, L"个体类中的'road'图层名和系统的图层名重复"},
        {"general layers are not checked", {{{Row(L"A", 3)}, {}, {}, {Row(L"0", 6), Row(L"ROAD", 6)}}}, L""},
    };
    // An empty message means no fault: the last case has '0' and a system name, but in the general
    // group, which the checks skip.
    for (const auto& c : kCases)
        EXPECT_EQ(refitwork::CheckLayerGroups(c.groups, system), c.message) << c.name;
}

class LayerSheetTest : public rebuildtest::RebuildTest {
protected:
    void SetUp() override {
        RebuildTest::SetUp();
        DL::ClearLayerMap();
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", kDatabase));
        // One row for each of the groups 3 to 6 that the sheet edits, and one in group 9 that a
        // save must leave alone. The weights -3 and -1 are there to be shown as words, and the
        // CHECK on the colour gives a test a way to make an INSERT fail.
        Sql({L"DROP TABLE [PELVALayer]",
             L"CREATE TABLE [PELVALayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER CHECK ([颜色] < 256), "
             L"[线型] TEXT(255), [线宽] INTEGER, [所属模块] INTEGER)",
             L"INSERT INTO [PELVALayer] VALUES ('RR-PAVE', '路面', 3, 'CONTINUOUS', 25, 3)",
             L"INSERT INTO [PELVALayer] VALUES ('RR-KERB', '侧石', 4, 'DASHED', -3, 4)",
             L"INSERT INTO [PELVALayer] VALUES ('RR-WELL', '井', 5, 'CONTINUOUS', -1, 5)",
             L"INSERT INTO [PELVALayer] VALUES ('旧路工程量标注', '标注', 2, 'CONTINUOUS', 25, 6)",
             L"INSERT INTO [PELVALayer] VALUES ('OTHER', '别的', 1, 'CONTINUOUS', 25, 9)"});
    }
    void TearDown() override {
        // Run takes its driver off itself; this covers a test that leaves Run by an exception,
        // since the driver dies with Run's locals.
        ui::SetDriver(nullptr);
        DL::ClearLayerMap();
        RebuildTest::TearDown();
    }
    // A failed ASSERT ends this helper, not the calling test: the later statements are not run,
    // but the test goes on.
    void Sql(std::initializer_list<const wchar_t*> statements) {
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(kDatabase), 1);
        for (const wchar_t* sql : statements)
            ASSERT_NE(db.ExecuteSQL(sql), 0) << platform::WideToUtf8(sql);
    }
    // Gives a row as name|colour|weight|group, for example RR-PAVE|3|25|3; meaning and linetype
    // are left out. The sort makes the result independent of the order of insertion.
    std::vector<std::wstring> Table() {
        CAdoForDL db;
        EXPECT_EQ(db.OpenAccess(kDatabase), 1);
        CStringArray values;
        db.GetRecordFromDB(L"SELECT * FROM [PELVALayer] ORDER BY [所属模块], [图层名]", values);
        std::vector<std::wstring> rows;
        for (INT_PTR i = 0; i + 6 <= values.GetSize(); i += 6)
            rows.push_back(std::wstring(values[i].GetString()) + L"|" + values[i + 2].GetString() + L"|" +
                           values[i + 4].GetString() + L"|" + values[i + 5].GetString());
        return rows;
    }
    // Runs the sheet once: onOpen works on the opened sheet, then the steps, one per line, answer
    // the sheet and its message boxes. "ok\nOK\ncancel" presses the sheet's ok, closes one box and
    // cancels the sheet.
    INT_PTR Run(std::function<void(Sheet&)> onOpen, const std::wstring& steps) {
        auto driver = std::make_shared<suitetest::OnOpenDriver<Sheet>>();
        driver->onOpen = std::move(onOpen);
        // The driver is handed over as a raw pointer, so the shared_ptr must outlive DoModal and
        // the driver must be taken off before the return.
        ui::SetDriver(driver.get());
        Script(steps);
        Sheet sheet;
        const INT_PTR result = sheet.DoModal();
        ui::SetDriver(nullptr);
        return result;
    }
    bool Transcribed(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(LayerSheetTest, ASaveReplacesExactlyTheRowsOfTheFourGroups) {
    EXPECT_EQ(Run(
                  [](Sheet& s) {
                      Page& areas = s.m_pages[0];
                      // The edits below use rows 0 and 1, which fits only if the page starts with
                      // one row.
                      ASSERT_EQ(areas.m_list.GetItemCount(), 1);
                      EXPECT_EQ(s.m_pages[1].m_list.GetItemText(0, Page::kWeightColumn), L"默认");
                      EXPECT_EQ(s.m_pages[2].m_list.GetItemText(0, Page::kWeightColumn), L"随层");
                      // Two areas more, the new one renamed; the general page's add and delete are off.
                      areas.SendMessage(WM_COMMAND, MAKEWPARAM(Page::IDC_ADD, BN_CLICKED), 0);
                      suitetest::EditListCell(areas.m_list, 1, Page::kNameColumn, L"  RR-WALK  ");
                      suitetest::EditListCell(areas.m_list, 0, Page::kNameColumn, L"rr-pave");
                      suitetest::EditListCell(areas.m_list, 0, Page::kMeaningColumn, L"");
                      EXPECT_FALSE(s.m_pages[3].GetDlgItem(Page::IDC_ADD)->IsWindowEnabled());
                      EXPECT_FALSE(s.m_pages[3].GetDlgItem(Page::IDC_DELETE)->IsWindowEnabled());
                  },
                  L"ok"),
              IDOK);
    // RR-WALK is trimmed, and 255 and 0 are what is saved for an added row whose colour and weight
    // were not edited. The weights shown as 默认 and 随层 go back as -3 and -1.
    EXPECT_EQ(Table(), (std::vector<std::wstring>{L"RR-PAVE|3|25|3", L"RR-WALK|255|0|3", L"RR-KERB|4|-3|4",
                                                  L"RR-WELL|5|-1|5", L"旧路工程量标注|2|25|6", L"OTHER|1|25|9"}))
        << "a change of case alone is not taken; other groups' rows stay";
}

TEST_F(LayerSheetTest, AFaultIsToldAndAFailingSaveKeepsEveryOldRow) {
    m_checkMessageBoxes = false;
    const std::vector<std::wstring> before = Table();
    // The colour 300 is put straight into the list and breaks the table's CHECK. The units are the
    // third group saved, so by then the areas and lengths were already deleted and inserted again;
    // the old rows come back through the rollback.
    const struct {
        const char* name;
        std::function<void(Sheet&)> edit;
        const wchar_t* message;
        const wchar_t* steps; // the database's own message comes first for a failed statement
    } kCases[] = {
        {"a shared name",
         [](Sheet& s) { suitetest::EditListCell(s.m_pages[1].m_list, 0, Page::kNameColumn, L"RR-PAVE"); },
         L"'面积类'和'长度类'的'RR-PAVE'图层重复", L"ok\nOK\ncancel"},
        {"an insert the table refuses",
         [](Sheet& s) { s.m_pages[2].m_list.SetItemText(0, Page::kColourColumn, L"300"); }, L"保存图层失败!",
         L"ok\nOK\nOK\ncancel"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The sheet stays open after a refused ok, so the script has to cancel it.
        EXPECT_EQ(Run(c.edit, c.steps), IDCANCEL);
        EXPECT_TRUE(Transcribed(std::wstring(L"Tarvel提示: ") + c.message));
        EXPECT_EQ(Table(), before);
    }
}

TEST_F(LayerSheetTest, AnOldMainTableWithoutItsGroupColumnStillSaves) {
    // With five columns instead of six there is no group to read, and AXIS counts as a system
    // layer. The first run has no clash and saves; the second renames the area to 'axis', which
    // equals AXIS when case is ignored. SQL table names ignore case as well, so this replaces the
    // table that SystemLayerNames reads.
    Sql({L"DROP TABLE [kvvrtcgl]",
         L"CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), "
         L"[线宽] DOUBLE)",
         L"INSERT INTO [kvvrtcgl] VALUES ('AXIS', '中线', 1, 'CONTINUOUS', 0.3)"});
    EXPECT_EQ(Run([](Sheet&) {}, L"ok"), IDOK);
    m_checkMessageBoxes = false;
    EXPECT_EQ(Run([](Sheet& s) { suitetest::EditListCell(s.m_pages[0].m_list, 0, Page::kNameColumn, L"axis"); },
                  L"ok\nOK\ncancel"),
              IDCANCEL);
    EXPECT_TRUE(Transcribed(L"面积类中的'axis'图层名和系统的图层名重复"));
}

TEST_F(LayerSheetTest, ALayerFromARowGetsItsWeightInHundredths) {
    // A stored 25 means 0.25 mm. A layer has no layer of its own to follow, so the stored -1 of
    // RR-WELL is expected as the default weight.
    const struct {
        const wchar_t* name;
        AcDb::LineWeight weight;
    } kCases[] = {{L"RR-PAVE", AcDb::kLnWt025}, {L"RR-WELL", AcDb::kLnWtByLwDefault}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        ASSERT_TRUE(DL::MakeLayer(c.name, false));
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(table->getAt(c.name, layer, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(layer->lineWeight(), c.weight);
        layer->close();
        table->close();
    }
}

// The layer standard and the catalogue as the product ships them.
class ShippedLayersTest : public rebuildtest::RebuildTest {
protected:
    void SetUp() override {
        RebuildTest::SetUp();
        DL::ClearLayerMap();
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", kDatabase));
        // Without options copy_file fails if the target exists, so this relies on a home that has
        // no catalogue yet.
        std::filesystem::copy_file(suitetest::SourceRoot() / "design" / "refitwork" / "data" / "VedUdedIzaduzo" /
                                       "sys" / "RoadRebuild.xml",
                                   Native(rebuildtest::kUserXml));
    }
    void TearDown() override {
        DL::ClearLayerMap();
        RebuildTest::TearDown();
    }
    // Ignores case as the checks do, so the catalogue may spell a layer in another case than the
    // table.
    static bool Holds(const std::vector<LAYER_INFO>& rows, const CString& name) {
        return std::any_of(rows.begin(), rows.end(), [&](const LAYER_INFO& r) { return r.name.CompareNoCase(name) == 0; });
    }
};

TEST_F(ShippedLayersTest, EveryShippedTypesLayerAndTheLabelLayerAreRowsOfTheirGroupsThatPassTheChecks) {
    CAdoForDL db;
    ASSERT_EQ(db.OpenAccess(kDatabase), 1);
    LayerGroups groups;
    for (int page = 0; page < refitwork::kLayerGroups; ++page)
        ASSERT_TRUE(refitwork::ReadLayerGroup(db, refitwork::kFirstLayerGroup + page, groups[static_cast<size_t>(page)])) << page;
    std::vector<CString> system;
    ASSERT_TRUE(refitwork::SystemLayerNames(db, system));
    EXPECT_EQ(refitwork::CheckLayerGroups(groups, system), L"") << "a save of the shipped rows passes";
    EXPECT_TRUE(Holds(groups[3], refitwork::kLabelLayerName));

    // The page numbers follow the order of the groups: a type's layer must be in the group of its
    // own class, not just anywhere in the table.
    const struct {
        const wchar_t* section;
        int page;
    } kClasses[] = {{refitwork::kAreaTypes, 0}, {refitwork::kCurveTypes, 1}, {refitwork::kUnitTypes, 2}};
    refitwork::CTinyXmlFile catalogue(rebuildtest::kUserXml);
    for (const auto& c : kClasses) {
        SCOPED_TRACE(platform::WideToUtf8(c.section));
        CStringArray layers;
        catalogue.GetFieldValues(layers, L"LayerName", c.section);
        // Without this an empty section would skip the loop and pass.
        ASSERT_GT(layers.GetSize(), 0);
        for (INT_PTR i = 0; i < layers.GetSize(); ++i)
            EXPECT_TRUE(Holds(groups[static_cast<size_t>(c.page)], layers[i])) << platform::WideToUtf8(layers[i].GetString());
    }

    // The label layer is made from its row.
    ASSERT_TRUE(DL::MakeLayer(refitwork::kLabelLayerName, false));
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(table->getAt(refitwork::kLabelLayerName, layer, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->color().colorIndex(), 2);
    EXPECT_EQ(layer->lineWeight(), AcDb::kLnWtByLwDefault);
    layer->close();
    table->close();
}

} // namespace
