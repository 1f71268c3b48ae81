// The title-frame wizard: the sheet page's sizes and checks, the size's row
// of "tkset.cfg" shown and rewritten in place, a whole run from LISP that
// ends in a registered border; the elevation label switches; the slide of
// a border from the palette's selection.
#include "testkit/dialogsteps.h"
#include "titleframes_test.h"

#include "setupdesk/titleframes/tkguide.h"
#include "setupdesk/titleframes/tksetting.h"

#include "roadstore/curprj.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "setupdesk/borders/bordersetup.h"
#include "ui/driver.h"

#include <filesystem>
#include <string>

namespace {

namespace step = suitetest::step;

using namespace titleframestest;
using setupdesk::TkSheetRecord;

const std::wstring kProject = L"T:\\Projects\\R1";
const std::wstring kSettings = kUser + L"tkset.cfg";
// The zone item "2" and the plain "10" and "25" matter. The wizard page reads "2" as off, while
// CTkSettingFile takes anything but zero as on, and the missing decimals show whether the numbers
// are reformatted.
const std::wstring kRowA1 = L"(\"A1\" \"1\" \"2\" \"1\" \"0\" \"1\" \"1.4\" \"10\" \"25\" \"1.0\")";
// A comment and a blank line come before the A1 row, so its position among the rows (1) differs
// from its line in the file.
const std::wstring kFile = L"; 每种图幅一行\r\n"
                           L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                           L"\r\n" +
                           kRowA1 +
                           L"\r\n"
                           L"(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                           L"(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n"
                           L"(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n";

class TkGuideTest : public TitleFrameTest {
protected:
    void SetUp() override {
        TitleFrameTest::SetUp();
        std::filesystem::create_directories(Native(kProject));
        WriteText(kProject + L"\\R1.dlproj", L"<Project/>");
        // The project file must exist first. "pretkcs.txt" is looked for in the current project's
        // folder.
        ASSERT_TRUE(DL::SetCurPrj((kProject + L"\\R1.dlproj").c_str()));
        WriteText(kSettings, kFile);
    }
    void TearDown() override {
        DL::ResetCurPrj();
        TitleFrameTest::TearDown();
    }
};

TEST_F(TkGuideTest, SheetSizeLengtheningAndTheUprightA4) {
    TkSheetRecord record;
    CTFSetTKGuideDlg page(record);
    ASSERT_TRUE(page.OnInitDialog());
    EXPECT_EQ(page.m_strScale, CString(L"1:1000"));
    // No last sheet: the default A2.
    EXPECT_EQ(page.m_sheetIndex, 2);
    // The A2 list fills the whole factors array of TkSheetSize.
    EXPECT_EQ(page.m_factors.GetSize(), 11);

    struct Step {
        int sheet;  // -1: keep
        int factor; // -1: keep
        double length, width;
        int style;
        bool styleEnabled;
    };
    // The steps run on one page, so each starts from the state the last one left. A factor is
    // added to the standard length: 594 * (1 + 1.25) = 1336.5 for A2, 841 * (1 + 0.5) = 1261.5 for
    // A1. Choosing another sheet drops the lengthening, but the upright style set by A4 stays.
    const Step steps[] = {
        {2, 5, 1336.5, 420, 0, true}, // A2 lengthened 1.25
        {4, -1, 297, 210, 1, false},  // A4 is upright, the style fixed
        {3, -1, 420, 297, 1, true},   // A3 again: changeable, still upright
        {1, 2, 1261.5, 594, 1, true},
    };
    for (const Step& s : steps) {
        // The sheet goes before the factor, because a new sheet returns to its standard length and
        // would undo a factor applied earlier.
        if (s.sheet >= 0) {
            page.m_sheetIndex = s.sheet;
            page.OnSheetChanged();
        }
        if (s.factor >= 0) {
            page.m_factorIndex = s.factor;
            page.OnFactorChanged();
        }
        EXPECT_DOUBLE_EQ(page.m_length, s.length) << s.sheet;
        EXPECT_DOUBLE_EQ(page.m_width, s.width) << s.sheet;
        EXPECT_EQ(page.m_style, s.style) << s.sheet;
        EXPECT_EQ(page.m_styleEnabled, s.styleEnabled) << s.sheet;
    }
    // The size's title-block type comes from its row.
    EXPECT_EQ(record.titleBlockType, 1);
}

TEST_F(TkGuideTest, NextRefusesBadSizesAndNamesAndStoresTheSheet) {
    // The last refused row has a good size and a well-formed name, so only this existing file can
    // stop it.
    suitetest::WriteText(kFrames + L"\\A1\\Taken.dwg", L"a frame");
    TkSheetRecord record;
    CTFSetTKGuideDlg page(record);
    ASSERT_TRUE(page.OnInitDialog());
    page.m_sheetIndex = 1;
    page.OnSheetChanged();
    page.m_factorIndex = 2;
    page.OnFactorChanged();
    struct Row {
        double length, width;
        const wchar_t* name;
    };
    // Each row has a single wrong value; 1261.5 by 594 under the name "Mine" is accepted further
    // down.
    const Row refused[] = {{99, 594, L"Mine"},    {1261.5, 3001, L"Mine"}, {1261.5, 594, L""},
                           {1261.5, 594, L"a/b"}, {1261.5, 594, L".."},    {1261.5, 594, L"Taken"}};
    for (const Row& r : refused) {
        page.m_length = r.length;
        page.m_width = r.width;
        page.m_strName = r.name;
        // The queued answer is used up only if a message box appears, so an empty queue afterwards
        // proves that the refusal was reported.
        platform::Interaction::Instance().Push(L"OK");
        // For a property page -1 keeps the wizard where it is, and 0 moves it on.
        EXPECT_EQ(page.OnWizardNext(), -1) << r.name << " " << r.length;
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u) << r.name;
    }
    // This has to come before the accepted call, which writes the file.
    EXPECT_FALSE(suitetest::NativeExists(kProject + L"\\pretkcs.txt"));
    page.m_length = 1261.5;
    page.m_width = 594;
    page.m_strName = L"Mine";
    EXPECT_EQ(page.OnWizardNext(), 0);
    // The row holds name, factor, length, width, title-block type and orientation. The "1" was
    // taken from the A1 row of the settings, and the "0" is landscape.
    EXPECT_NE(
        ReadText(kProject + L"\\pretkcs.txt").find(L"(\"A1\" \"0.500\" \"1261.5\" \"594.0\" \"1\" \"0\")"),
        std::wstring::npos);
}

TEST_F(TkGuideTest, FinishRewritesOnlyTheSizesRowInPlace) {
    TkSheetRecord record;
    // The pages find their size through the record, so the name is set before they are
    // initialised; the default would pick A2.
    record.name = L"A1";
    CTKSetTKGuideDlg parts(record);
    // The type page keeps a reference to the parts page, whose choices are stored by its finish,
    // so the parts page must outlive it.
    CTQSetTKGuideDlg types(record, parts);
    ASSERT_TRUE(parts.OnInitDialog());
    // Only "1" is on: the zone item "2" shows the check off.
    EXPECT_TRUE(parts.m_centerMarks);
    EXPECT_FALSE(parts.m_zoneMarks);
    EXPECT_TRUE(parts.m_countersign);
    EXPECT_EQ(parts.m_corner, 0);
    EXPECT_EQ(record.titleBlockType, 1);
    ASSERT_TRUE(types.OnInitDialog());
    EXPECT_EQ(types.m_type, 1);
    parts.m_centerMarks = FALSE;
    parts.m_corner = 1;
    types.m_type = 3;
    EXPECT_TRUE(types.OnWizardFinish());
    std::wstring expected = kFile;
    // The flags are rebuilt from the page, so the untouched zone item "2" becomes "0". Items 6 to
    // 9 keep their text, where SetTkSetting would write "1.40" and "10.00".
    expected.replace(expected.find(kRowA1), kRowA1.size(),
                     L"(\"A1\" \"0\" \"0\" \"1\" \"1\" \"3\" \"1.4\" \"10\" \"25\" \"1.0\")");
    EXPECT_EQ(ReadText(kSettings), expected);
    // The next frame of that size uses it.
    setupdesk::CTkSettingFile file;
    setupdesk::CTkSettingFile::tagTkSetting row;
    // The file object reads its rows when constructed, so it is made only after the finish has
    // written them.
    ASSERT_TRUE(file.GetTkSetting(1, row));
    EXPECT_EQ(row.titleBlockType, 3);
    EXPECT_FALSE(row.centerMarks);
}

TEST_F(TkGuideTest, TheWizardFromLispMakesTheBorderOfItsSheet) {
    BorderInUse(1);
    // The file name carries the size and the title-block type of this run: A1 from the sheet list,
    // 1 from its row.
    LineDrawing(kUser + L"vrtq_A1_1.dwg");
    ASSERT_EQ(acedArxLoad(L"setupdesk"), RTNORM);
    const std::wstring next = L"click " + std::to_wstring(ID_WIZNEXT);
    // All steps are queued before the call, since the wizard is modal and Eval returns only once
    // it has closed. They must follow the order of the pages.
    for (const std::wstring& step : {std::wstring(step::Set(CTFSetTKGuideDlg::IDC_NAME, L"Mine")),
                                     std::wstring(step::Choose(CTFSetTKGuideDlg::IDC_SHEET, 1)),
                                     std::wstring(step::Choose(CTFSetTKGuideDlg::IDC_FACTOR, 2)), next,
                                     std::wstring(step::Uncheck(CTKSetTKGuideDlg::IDC_CENTER)), next,
                                     std::wstring(L"click ") + std::to_wstring(ID_WIZFINISH)})
        platform::Interaction::Instance().Push(step);
    Eval(L"(titleframes_DrawGuide)");
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    EXPECT_TRUE(ui::ScriptErrors().empty());
    // The new border joins the existing entry and takes the flag 1, leaving "Old" with 0.
    EXPECT_EQ(Entries(1), (std::vector<std::wstring>{L"Old:0", L"Mine:1"}));
    EXPECT_TRUE(suitetest::NativeExists(kFrames + L"\\A1\\Mine.sld"));
    EXPECT_NE(
        ReadText(kSettings).find(L"(\"A1\" \"0\" \"0\" \"1\" \"0\" \"1\" \"1.4\" \"10\" \"25\" \"1.0\")"),
        std::wstring::npos);
    // Building the frame leaves nothing behind in the current drawing.
    EXPECT_TRUE(ModelSpace().empty());
    acedArxUnload(L"setupdesk");
}

TEST_F(TkGuideTest, ElevationLabelSwitchesComeFromAndGoToTheirSymbols) {
    ASSERT_EQ(acedArxLoad(L"setupdesk"), RTNORM);
    // An integer, a string and nil cover the kinds of value a symbol may hold when the dialog
    // opens.
    Eval(L"(setq TF::ZRBG_DIM 1 TF::SJBG_DIM \"x\" TF::GC_DIM nil)");
    for (const std::wstring& s : {step::Uncheck(CTfbgbzDlg::IDC_NATURAL),
                                  step::Check(CTfbgbzDlg::IDC_DIFFERENCE), std::wstring(L"ok")})
        platform::Interaction::Instance().Push(s);
    EXPECT_EQ(Eval(L"(dl_tfbgbz_set)"), L"T");
    // Only one switch was ticked, yet two symbols end as 1: OK writes all three back as 0 or 1,
    // including the one left alone.
    EXPECT_EQ(Eval(L"(list TF::ZRBG_DIM TF::SJBG_DIM TF::GC_DIM)"), L"(0 1 1)");
    // Cancel returns nil and must leave the symbols as the previous OK stored them.
    platform::Interaction::Instance().Push(L"cancel");
    EXPECT_EQ(Eval(L"(dl_tfbgbz_set)"), L"nil");
    EXPECT_EQ(Eval(L"(list TF::ZRBG_DIM TF::SJBG_DIM TF::GC_DIM)"), L"(0 1 1)");
    acedArxUnload(L"setupdesk");
}

TEST_F(TkGuideTest, ABordersSlideKeepsItsEntities) {
    // With the folder in place, the refusal of -1 below cannot be put down to a missing directory.
    std::filesystem::create_directories(Native(kFrames + L"\\A3"));
    auto* pline = new AcDbPolyline(2);
    pline->addVertexAt(0, AcGePoint2d(kE, kN));
    pline->addVertexAt(1, AcGePoint2d(kE + 420, kN + 297));
    pline->setConstantWidth(1);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite);
    table->close();
    AcDbObjectId id;
    ASSERT_EQ(model->appendAcDbEntity(id, pline), Acad::eOk);
    // The database owns the polyline once it is appended, so it is closed, not deleted. Left open
    // for write, it could not be opened by the function under test.
    pline->close();
    model->close();
    g_borderSelection.setLogicalLength(0);
    // DL_BorderAdd gets its entities from this shared selection, and its string argument carries
    // only the name, the sheet index and a further number.
    g_borderSelection.append(id);
    ASSERT_EQ(acedArxLoad(L"setupdesk"), RTNORM);
    Eval(L"(DL_BorderAdd \"Mine 3 -1\")");
    EXPECT_FALSE(suitetest::NativeExists(kFrames + L"\\A3\\Mine.sld"));
    // The C++ and LISP escapes reduce to a single backslash, "..\Mine", which would put the slide
    // one level up, beside the A3 folder.
    Eval(L"(DL_BorderAdd \"..\\\\Mine 3 0\")");
    EXPECT_FALSE(suitetest::NativeExists(kFrames + L"\\Mine.sld"));
    Eval(L"(DL_BorderAdd \"Mine 3 0\")");
    EXPECT_TRUE(suitetest::NativeExists(kFrames + L"\\A3\\Mine.sld"));
    const std::vector<AcDbObjectId> left = ModelSpace();
    ASSERT_EQ(left.size(), 1u);
    // The same id shows that the entity itself survived and was not replaced by a copy.
    EXPECT_EQ(left[0], id);
    // The selection is global, so the id is removed before it can reach a test with another
    // drawing.
    g_borderSelection.setLogicalLength(0);
    acedArxUnload(L"setupdesk");
}

} // namespace
