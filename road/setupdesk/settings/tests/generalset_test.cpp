// The general settings: the angle precision lists, the drawing page's values,
// the project region and one font for the suite's text styles.
#include "setupdesk/settings/generalset.h"
#include "testkit/dialogsteps.h"

#include "settingstest.h"

#include "commonkit/regkey.h"
#include "drafting/cadvar.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "hostui/profile.h"

#include <gtest/gtest.h>

namespace {

namespace step = suitetest::step;

class GeneralSetTest : public settingstest::InstalledTest {
protected:
    void SetUp() override {
        InstalledTest::SetUp();
        // The settings are written to the project's copy of the file, so a project must be open
        // before any page is confirmed.
        OpenProject();
    }
    INT_PTR Run(const std::wstring& steps) {
        Script(steps);
        CGeneralSetDlg dialog(nullptr, Resources());
        return dialog.DoModal();
    }
    // Adds a style to the current drawing and closes both record and table before returning the
    // id, so that the dialog can open them for writing itself.
    static AcDbObjectId Style(const wchar_t* name, const wchar_t* file, const wchar_t* typeface = L"") {
        AcDbTextStyleTable* table = nullptr;
        AcDbObjectId id;
        acdbCurDwg()->getTextStyleTable(table, AcDb::kForWrite);
        auto* style = new AcDbTextStyleTableRecord;
        style->setName(name);
        style->setFileName(file);
        // Setting a typeface after the file name turns the style into a TrueType one; with an
        // empty typeface it keeps its shape file.
        if (*typeface) style->setFont(typeface, false, false, 134, 0);
        table->add(id, style);
        style->close();
        table->close();
        return id;
    }
    static bool HasStyle(const wchar_t* name) {
        AcDbTextStyleTable* table = nullptr;
        acdbCurDwg()->getTextStyleTable(table, AcDb::kForRead);
        const bool has = table->has(name);
        table->close();
        return has;
    }
};

TEST_F(GeneralSetTest, DegreeMinuteSecondPrecisionBothWays) {
    // Nine stored precisions share seven list entries: 1 and 2 both show entry 1, 3 and 4 both
    // entry 2.
    const int shownOf[] = {0, 1, 1, 2, 2, 3, 4, 5, 6};
    for (int stored = 0; stored <= 8; ++stored)
        EXPECT_EQ(setupdesk::DmsPrecisionToIndex(stored), shownOf[stored]) << stored;
    // A value outside the table passes through unchanged, so it still has to be clamped before it
    // can select an entry.
    EXPECT_EQ(setupdesk::DmsPrecisionToIndex(9), 9);
    // The way back gives one value per entry, so the round trip can change a setting: stored 4
    // shows as entry 2 and returns as 3.
    const int storedOf[] = {0, 1, 3, 5, 6, 7, 8};
    for (int index = 0; index <= 6; ++index)
        EXPECT_EQ(setupdesk::DmsIndexToPrecision(index), storedOf[index]) << index;
    std::vector<CString> items;
    ASSERT_TRUE(setupdesk::AnglePrecisionItems(1, items));
    EXPECT_EQ(items[1], CString(L"0d00'"));
    EXPECT_EQ(items.size(), 7u);
    ASSERT_TRUE(setupdesk::AnglePrecisionItems(0, items));
    EXPECT_EQ(items.size(), 9u);
    EXPECT_FALSE(setupdesk::AnglePrecisionItems(2, items));
    // The second argument is the number of entries, so the result lies between 0 and that number
    // less one.
    EXPECT_EQ(setupdesk::ClampIndex(-1, 7), 0);
    EXPECT_EQ(setupdesk::ClampIndex(7, 7), 6);
}

TEST_F(GeneralSetTest, TheDrawingPageWritesBackThroughThePrecisionTable) {
    struct Case {
        int format, stored;
        std::wstring steps;
        int format2, stored2;
    } cases[] = {
        {1, 2, L"choose 12320 1\nok", 1, 1}, // shows 0d00', written back as 1
        {0, 7, step::Lines({L"choose 12320 1", step::Choose(CGeneralSetDrawingPage::IDC_FORMAT, 1), L"ok"}),
         1, 8}, // index 7 clamps to 6 in degrees/minutes/seconds
        {0, 4,
         step::Lines({L"choose 12320 1", step::Choose(CGeneralSetDrawingPage::IDC_PRECISION, 2), L"ok"}), 0,
         2}, // decimal: the index is the precision
    };
    for (const Case& c : cases) {
        // Format and precision are set anew for each case, because the case before has written its
        // own.
        ASSERT_TRUE(DL::SetAngForm(c.format));
        ASSERT_TRUE(DL::SetAngPrec(c.stored));
        EXPECT_EQ(Run(c.steps), IDOK) << c.steps;
        // Starting from -1 keeps a failed read from looking like a valid format or precision.
        int format = -1, stored = -1;
        DL::GetAngForm(format);
        DL::GetAngPrec(stored);
        EXPECT_EQ(format, c.format2) << c.steps;
        EXPECT_EQ(stored, c.stored2) << c.steps;
    }
    int scale = 0;
    ASSERT_TRUE(DL::GetDrawingScale(scale));
    EXPECT_EQ(scale, 1000); // a drawing without a scale gets the default written
}

TEST_F(GeneralSetTest, AnAltitudeOutsideTheChoicesIsInsertedAndStoredWhilePlateau) {
    // The first argument turns the plateau on; the altitude is one the list does not offer.
    // Opening the page and pressing OK must neither drop it nor move it to the nearest choice.
    DL::SetGYArea(1, 3500);
    EXPECT_EQ(Run(L"choose 12320 3\nok"), IDOK);
    int plateau = 0;
    double altitude = 0;
    DL::GetGYArea(plateau, altitude);
    EXPECT_EQ(plateau, 1);
    EXPECT_EQ(altitude, 3500);
    EXPECT_EQ(setupdesk::AltitudeText(3500), CString(L"3500"));
    // Three decimals at most, and none for a whole number: 3500.1254 gives 3500.125.
    EXPECT_EQ(setupdesk::AltitudeText(3500.1254), CString(L"3500.125"));
}

TEST_F(GeneralSetTest, AltitudeTextKeepsTheDigitsBeforeTheFirstOther) {
    const struct {
        const wchar_t* typed;
        const wchar_t* kept;
        bool cut;
    } cases[] = {
        {L"12a4", L"12", true}, {L"3500", L"3500", false}, {L"a", L"", true}, {L"35.5", L"35", true}};
    for (const auto& c : cases) {
        bool cut = false;
        // The flag tells whether anything was dropped. A decimal point ends the digits like a
        // letter does, so "35.5" leaves 35 with the flag set, while "3500" is kept whole.
        EXPECT_EQ(setupdesk::LeadingDigits(c.typed, cut), CString(c.kept)) << c.typed;
        EXPECT_EQ(cut, c.cut) << c.typed;
    }
}

TEST_F(GeneralSetTest, ThePositionPageWritesTheProjectCopy) {
    // No page is chosen first, since this one is in front when the dialog opens.
    EXPECT_EQ(Run(step::Lines({step::Click(CGeneralSetGCXPage::IDC_MEDIAN), L"ok"})), IDOK);
    int position = -1, onDivider = -1;
    ASSERT_TRUE(DL::GetDesignLinePos(position, onDivider));
    EXPECT_EQ(position, 2);
    // The second argument only adds the ending to the slide's name; the position picks the name
    // itself.
    EXPECT_EQ(setupdesk::DesignLineSlide(0, true), std::wstring(L"GCX_LJZX_ZFDD"));
    EXPECT_EQ(setupdesk::DesignLineSlide(0, false), std::wstring(L"GCX_LJZX"));
}

TEST_F(GeneralSetTest, TheChosenFontGoesToTheManagedStylesAndTheChosenOne) {
    std::filesystem::create_directories(Native(L"T:\\Fonts"));
    // The two files differ in their first words, "shapes" and "bigfont". That text, not the name,
    // decides which list a font goes into.
    suitetest::WriteText(L"T:\\Fonts\\romans.shx", L"AutoCAD-86 shapes 1.0");
    suitetest::WriteText(L"T:\\Fonts\\HZTXT.shx", L"AutoCAD-86 bigfont 1.0");
    CString key;
    acProfileManager->ProfileRegistryKey(key, KV::GetCADStrVar(L"CPROFILE"));
    // The support path is read from the current profile's key. Its first folder does not exist,
    // and the search has to go on to the second.
    ASSERT_TRUE(KV::SetRegStr(HKEY_CURRENT_USER, key + L"\\General", L"ACAD", L"T:\\Missing;T:\\Fonts"));
    std::vector<CString> normal, big;
    setupdesk::CollectShxFonts(setupdesk::SupportFolders(), normal, big);
    EXPECT_EQ(normal, (std::vector<CString>{L"romans.shx"}));
    // The name comes back in lower case although the file is written HZTXT.
    EXPECT_EQ(big, (std::vector<CString>{L"hztxt.shx"}));
    const AcDbObjectId hz = Style(L"hz", L"txt.shx");
    const AcDbObjectId mine = Style(L"mine", L"txt.shx", L"宋体");
    // "mine" is the chosen style, while "hz" is changed without being chosen. Both start with
    // txt.shx, so a style left untouched would show below.
    ASSERT_TRUE(DL::SetTextStyle(L"mine"));
    // "mine" uses a TrueType face: the list holds the faces, the big font is off.
    // Choosing romans.shx (the first font) gives it to "hz" and to "mine".
    EXPECT_EQ(
        Run(step::Lines({L"choose 12320 2", step::Choose(GeneralSetTextStyleSetPage::IDC_FONT, 0), L"ok"})),
        IDOK);
    for (AcDbObjectId id : {hz, mine}) {
        AcDbObjectPointer<AcDbTextStyleTableRecord> style(id, AcDb::kForRead);
        EXPECT_EQ(CString(style->fileName()), CString(L"romans.shx"));
        EXPECT_EQ(CString(style->bigFontFileName()), CString(L""));
    }
    EXPECT_FALSE(HasStyle(L"kvstandard")); // no style is created
    // Changing the fonts must not change which style is current.
    EXPECT_EQ(KV::GetCADStrVar(L"textstyle"), CString(L"mine"));
}

TEST_F(GeneralSetTest, TheTrueTypeFacesLeaveOutTheVerticalOnes) {
    const std::vector<CString> faces = setupdesk::TrueTypeFaces();
    // An empty list would pass the loop below without a single check.
    ASSERT_FALSE(faces.empty());
    // Windows lists a face for vertical writing under its name with "@" in front.
    for (const CString& face : faces)
        EXPECT_NE(face.Left(1), CString(L"@"));
}

} // namespace
