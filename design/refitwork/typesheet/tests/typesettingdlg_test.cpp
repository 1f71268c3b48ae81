// The rebuild settings sheet through the UI driver on the catalogue of
// rebuildtest.h: rows added and deleted with their identifiers, the cell
// edits taken and refused, the line weights in both forms, the pages saved
// together, and the saves refused.
#include "rebuildtest.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/typesheet/typesettingdlg.h"

#include "roadcore/frame/markdialogs.h"
#include "testkit/blockdata.h"
#include "testkit/dialoghooks.h"
#include "testkit/shipped.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/resources.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using Sheet = refitwork::CRRSettingSheet;
using Page = refitwork::CRRTypeSettingPage;

// Reads the section back from the file, not from the sheet. The result is flat: field f of row n
// is at n * fields + f, with 8 fields for areas and 7 for lengths and units.
std::vector<std::wstring> Items(const wchar_t* section) {
    refitwork::CTinyXmlFile file(rebuildtest::kUserXml);
    CStringArray texts;
    file.GetSectionItems(texts, section);
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        out.emplace_back(texts[i].GetString());
    return out;
}

// A click on a cell of the list, as the user starts an edit.
void ClickCell(CKVListCtrl& list, int row, int column) {
    // Aims five pixels inside the cell. The press goes to the list itself, so the test covers the
    // whole path from the mouse through the notification to BeginEdit.
    CRect r;
    ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
}

// Sends the click notification straight to the page. That works for the delete button even while
// it is disabled, which matters because the tests select rows with SetItemState and not with a
// mouse click.
void Press(Page& page, UINT id) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Gives each test its own catalogue and a copy of the layer database. A page needs both to load;
// without either, its list would stay empty.
class TypeSheetTest : public rebuildtest::RebuildTest {
protected:
    void SetUp() override {
        RebuildTest::SetUp();
        WriteCatalogue();
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", L"T:\\Home\\Settings\\setupdesk.mdb"));
    }
    void TearDown() override {
        // Run owns its driver and clears it on the normal way out; clearing it again here covers a
        // Run that was left early.
        ui::SetDriver(nullptr);
        RebuildTest::TearDown();
    }
    // DoModal returns only when the sheet closes, so the driver, the scripted steps and the
    // resource scope must all be in place before it. onOpen works on the open sheet; the steps
    // answer the dialogs and finally close it. startPage is 0 for areas, 1 for lengths, 2 for
    // units.
    INT_PTR Run(std::function<void(Sheet&)> onOpen, const std::wstring& steps, int startPage = 0) {
        auto driver = std::make_shared<suitetest::OnOpenDriver<Sheet>>();
        driver->onOpen = std::move(onOpen);
        ui::SetDriver(driver.get());
        Script(steps);
        platform::ResourceModuleScope resources(refitwork::ModuleResources());
        Sheet sheet;
        sheet.m_psh.nStartPage = static_cast<UINT>(startPage);
        const INT_PTR result = sheet.DoModal();
        ui::SetDriver(nullptr);
        return result;
    }
    // Searches the entire transcript, including lines from earlier runs, so a text should be
    // specific to the step under test.
    bool Transcribed(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

// Two rows plus three new ones make five; deleting index 3, the second new one, leaves four. The
// saved identifiers must then be those left in m_ids, in the same order.
TEST_F(TypeSheetTest, RowsKeepTheirIdentifiersThroughAddingAndDeleting) {
    std::vector<CString> ids;
    EXPECT_EQ(Run(
                  [&](Sheet& s) {
                      Page& page = s.m_areaPage;
                      ASSERT_EQ(page.m_list.GetItemCount(), 2);
                      for (int i = 0; i < 3; ++i)
                          Press(page, page.AddId());
                      ASSERT_EQ(page.m_ids.size(), 5u);
                      page.m_list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
                      Press(page, page.DeleteId());
                      // Copied out because the sheet is gone once Run returns.
                      ids = page.m_ids;
                      EXPECT_EQ(page.m_list.GetItemText(3, 0), L"4") << "renumbered";
                      EXPECT_EQ(page.m_list.GetItemText(2, 1), L"新面积类别");
                      // Both remaining new rows carry the default name, which would make the name
                      // check refuse the save, so one is renamed.
                      suitetest::EditListCell(page.m_list, 3, 1, L"另一类别"); // new names repeat
                  },
                  L"ok"),
              IDOK);
    ASSERT_EQ(ids.size(), 4u);
    const std::vector<std::wstring> items = Items(refitwork::kAreaTypes);
    // Four rows of eight fields.
    ASSERT_EQ(items.size(), 32u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(items[i * 8], ids[i].GetString()) << i;
    EXPECT_EQ(items[0], rebuildtest::kPaveId);
    // Row 2 starts at index 16 with its identifier, so 17 to 23 are its other seven fields: the
    // defaults of a new area row, written unchanged.
    EXPECT_EQ(std::vector<std::wstring>(items.begin() + 17, items.begin() + 24),
              (std::vector<std::wstring>{L"新面积类别", L"0", L"256", L"SOLID", L"1.0", L"0", L"平方米"}));
}

TEST_F(TypeSheetTest, CellEditsAreTakenOrRefusedAsTheColumnSays) {
    EXPECT_EQ(Run(
                  [](Sheet& s) {
                      Page& page = s.m_areaPage;
                      // Blanks are trimmed to an empty text, which EndEdit ignores.
                      suitetest::EditListCell(page.m_list, 0, 1, L"   ");
                      EXPECT_EQ(page.m_list.GetItemText(0, 1), L"路面") << "a cleared cell keeps its text";
                      suitetest::EditListCell(page.m_list, 0, 7, L"平方米");
                      // Also shows that the blank edit before it did not mark the page as
                      // modified.
                      EXPECT_FALSE(page.IsModified()) << "the same text changes nothing";
                      suitetest::EditListCell(page.m_list, 1, 6, L"45.5");
                      EXPECT_EQ(page.m_list.GetItemText(1, 6), L"45") << "a fraction is dropped";
                      suitetest::EditListCell(page.m_list, 1, 6, L"30");
                      EXPECT_EQ(page.m_list.GetItemText(1, 6), L"30");
                      suitetest::EditListCell(page.m_list, 1, 6, L"400");
                      EXPECT_EQ(page.m_list.GetItemText(1, 6), L"30") << "above 360: the typed angle is dropped";
                      // The added character lies outside the narrow code page, so the whole edit
                      // is refused rather than saved with a replacement character.
                      suitetest::EditListCell(page.m_list, 0, 1, L"路面\U0001F6A7");
                      EXPECT_EQ(page.m_list.GetItemText(0, 1), L"路面") << "GBK cannot hold it";
                  },
                  L"ok"),
              IDOK);
    // Index 14 is row 1, field 6 (8 + 6), the angle: the last accepted value reached the file, not
    // the refused 400.
    EXPECT_EQ(Items(refitwork::kAreaTypes)[14], L"30");
}

TEST_F(TypeSheetTest, DuplicateNamesAndAFailedSaveKeepTheSheetOpenAndTheFile) {
    // The message boxes are part of what is tested here, so the fixture's own check on them is
    // switched off.
    m_checkMessageBoxes = false;
    const std::string before = suitetest::ReadBytes(rebuildtest::kUserXml);
    // The steps are OK on the sheet, OK on the message, then Cancel on the sheet. Ending with
    // IDCANCEL proves that the first OK did not close it.
    EXPECT_EQ(Run(
                  [](Sheet& s) {
                      // The two names differ only in case, which the check must still count as a
                      // duplicate.
                      suitetest::EditListCell(s.m_areaPage.m_list, 0, 1, L"Road");
                      suitetest::EditListCell(s.m_areaPage.m_list, 1, 1, L"road");
                  },
                  L"ok\nOK\ncancel"),
              IDCANCEL);
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 面积类名称有重复!"));
    EXPECT_EQ(suitetest::ReadBytes(rebuildtest::kUserXml), before);

    namespace fs = std::filesystem;
    // With the file read-only, the names pass and the failure comes from the save itself.
    fs::permissions(Native(rebuildtest::kUserXml), fs::perms::owner_read);
    const INT_PTR result = Run([](Sheet& s) { suitetest::EditListCell(s.m_areaPage.m_list, 0, 1, L"新路面"); },
                               L"ok\nOK\ncancel");
    // Write permission returns before the results are checked, so a failing expectation cannot
    // leave the file locked for later steps.
    fs::permissions(Native(rebuildtest::kUserXml), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result, IDCANCEL) << "the sheet stays open after the failed save";
    EXPECT_TRUE(Transcribed(L"RoadRebuild.xml"));
    EXPECT_EQ(suitetest::ReadBytes(rebuildtest::kUserXml), before);
}

TEST_F(TypeSheetTest, LineWeightsAndLinetypesOfTheLengthPage) {
    EXPECT_EQ(Run(
                  [](Sheet& s) {
                      s.SetActivePage(1);
                      Page& page = s.m_curvePage;
                      ASSERT_EQ(page.m_list.GetItemCount(), 1);
                      EXPECT_EQ(page.m_list.GetItemText(0, 5), L"25");
                      Press(page, page.AddId());
                      EXPECT_EQ(page.m_list.GetItemText(1, 5), L"默认");
                      // The cell is set to the word for by layer so that the weight dialog has to
                      // open on -1, which the transcript check below looks for.
                      page.m_list.SetItemText(0, 5, L"随层");
                      // The two clicks use up the script in order, first the lineweight step and
                      // then the linetype step; the final ok closes the sheet.
                      ClickCell(page.m_list, 0, 5); // lineweight 25
                      page.m_list.SetItemText(0, 4, L"DASHED");
                      ClickCell(page.m_list, 0, 4); // linetype DASHED
                  },
                  L"lineweight 25\nlinetype DASHED\nok", 1),
              IDOK);
    EXPECT_TRUE(Transcribed(L"[lineweight dialog] -1")) << "opened on by layer";
    // The sheet loads the linetype into the drawing so that the dialog can start on it. The table
    // must be closed again after the look-up.
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(Db()->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(table->has(L"DASHED")) << "loaded before the dialog opened";
    table->close();
    const std::vector<std::wstring> items = Items(refitwork::kCurveTypes);
    // Two rows of seven fields: 4 and 5 are the linetype and weight of row 0, and 12 (7 + 5) is
    // the weight of the added row.
    ASSERT_EQ(items.size(), 14u);
    EXPECT_EQ(items[4], L"DASHED");
    EXPECT_EQ(items[5], L"25");
    EXPECT_EQ(items[12], L"-3") << "默认 saved as its number";
}

TEST_F(TypeSheetTest, TheMarkCellChoosesFromTheSortedLibrary) {
    AcDbDatabase library(true, false);
    // The blocks are created in reverse order, so finding A first shows that the dialog sorts
    // them.
    for (const wchar_t* name : {L"C", L"B", L"A"})
        suitetest::EmptyBlock(&library, name);
    ASSERT_EQ(library.saveAs(L"T:\\Home\\Settings\\UnitMark.dwg"), Acad::eOk);
    EXPECT_EQ(Run(
                  [](Sheet& s) {
                      Page& page = s.m_unitPage;
                      // A name the library lacks leaves the dialog nothing to preselect, so OK
                      // takes its first entry. The first ok closes the mark dialog and the second
                      // closes the sheet.
                      page.m_list.SetItemText(0, 4, L"无此标记");
                      ClickCell(page.m_list, 0, 4); // the mark dialog: OK on its first entry
                      EXPECT_EQ(page.m_list.GetItemText(0, 4), L"A") << "sorted; a mark the library lacks selects the first";
                  },
                  L"ok\nok", 2),
              IDOK);
    EXPECT_EQ(Items(refitwork::kUnitTypes)[4], L"A");
}

TEST_F(TypeSheetTest, OnlyTheShownPagesAreWritten) {
    // An area item with a field outside the format shows whether AreaTypes was rewritten.
    std::wstring text = rebuildtest::CatalogueXml();
    text.replace(text.find(L"<Units>平方米</Units></AreaType>"), 31, L"<Units>平方米</Units><Extra>x</Extra></AreaType>");
    WriteCatalogue(text);
    const std::vector<std::wstring> areas = Items(refitwork::kAreaTypes);
    const std::vector<std::wstring> units = Items(refitwork::kUnitTypes);
    // Opening on page 1 means the area and unit pages never get a window, so the save must skip
    // them.
    EXPECT_EQ(Run(
                  [](Sheet& s) {
                      Page& page = s.m_curvePage;
                      page.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
                      Press(page, page.DeleteId());
                  },
                  L"ok", 1),
              IDOK);
    EXPECT_EQ(Items(refitwork::kAreaTypes), areas);
    // The only length row was deleted, so the shown page must write an empty section, while the
    // pages not shown keep theirs.
    EXPECT_TRUE(Items(refitwork::kCurveTypes).empty());
    EXPECT_EQ(Items(refitwork::kUnitTypes), units);
}

TEST_F(TypeSheetTest, WithoutAMarkLibraryTheMarkDialogSaysSoAndImportsAndAddsNothing) {
    m_checkMessageBoxes = false;
    // Remembers where the transcript stands so that the count below covers only this test's
    // messages.
    const size_t from = platform::Interaction::Instance().Transcript().size();
    const std::wstring import = std::to_wstring(CSelectUnitMarkDlg::IDC_IMPORT);
    const std::wstring add = std::to_wstring(CSelectUnitMarkDlg::IDC_ADD);
    // No mark library is created for this test. The steps dismiss the message at opening, press
    // import and add and dismiss the message after each, then close the mark dialog with OK and
    // the sheet with Cancel.
    EXPECT_EQ(Run(
                  [&](Sheet& s) {
                      Page& page = s.m_unitPage;
                      ClickCell(page.m_list, 0, 4); // the mark dialog, told there is no library
                      EXPECT_EQ(page.m_list.GetItemText(0, 4), L"默认标记") << "OK on the empty list chose nothing";
                  },
                  L"OK\nclick " + import + L"\nOK\nclick " + add + L"\nOK\nok\ncancel", 2),
              IDCANCEL);
    const std::vector<std::wstring> said = platform::Interaction::Instance().Transcript();
    const auto told = std::count_if(said.begin() + static_cast<std::ptrdiff_t>(from), said.end(), [](const std::wstring& line) {
        return line.find(L"Tarvel提示: 系统文件被破坏,请重新安装软件!") != std::wstring::npos;
    });
    // An exact count, so a message that is missing and one that is shown twice both fail the test.
    EXPECT_EQ(told, 3) << "at opening, at 导入标记 and at 添加标记";
    EXPECT_FALSE(Transcribed(L"[dialog " + std::to_wstring(CImportMarkDlg::IDD) + L"]")) << "no import dialog";
    EXPECT_FALSE(std::filesystem::exists(Native(L"T:\\Home\\Settings\\UnitMark.dwg"))) << "no library written";
}

} // namespace
