#include "levelsheet/doc/grounddoc.h"

#include "base/interaction.h"
#include "roadstore/roadtol.h"
#include "testing/oracle.h"
#include "testkit/sandbox.h"
#include "testkit/workbooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using levelsheet::GroundEditor;

// Two sections at survey stakes; the second has no centre elevation.
constexpr const wchar_t* kGround = L"501200 105.3 -10 104.1 -5 104.8 5 105 10 104.6\r\n"
                                   L"501220 0 -6 103.2 6 103.8\r\n";
constexpr const wchar_t* kChain = L"VORL80\r\n501210 501250\r\n";

class GroundDocTest : public ::testing::Test {
protected:
    GroundDocTest() {
        editor.addToRecent = [this](const CString& path) { recent.emplace_back(path.GetString()); };
        editor.refresh = [this] { ++refreshes; };
    }

    suitetest::Sandbox sandbox;
    GroundEditor editor;
    std::vector<std::wstring> recent;
    int refreshes = 0;
};

TEST(GroundDocChainFile, ExtensionReplacedWithoutCase) {
    struct Case {
        const wchar_t* path;
        const wchar_t* chain;
    } cases[] = {
        {L"T:\\P\\a.bghn", L"T:\\P\\a.dl"},
        {L"T:\\P\\DATA.BGHN", L"T:\\P\\DATA.dl"},
        {L"T:\\bghndata\\road.bghn", L"T:\\bghndata\\road.dl"}, // the folder keeps its name
        {L"T:\\txt.d\\survey.txt", L"T:\\txt.d\\survey.dl"},
        {L"T:\\P\\old.bgh", L"T:\\P\\old.dl"},
        {L"T:\\P\\sheet.xls", L"T:\\P\\sheet.dl"},
        {L"T:\\P.x\\noext", L"T:\\P.x\\noext.dl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(levelsheet::ChainFileFor(c.path).GetString()), c.chain) << c.path;
}

TEST_F(GroundDocTest, OpenByEndingSetsPathRecentAndChains) {
    struct Case {
        const wchar_t* path;
        bool keepsPath; // becomes the current path and enters the recent list
    } cases[] = {
        {L"T:\\P\\a.bghn", true},
        {L"T:\\P\\DATA.BGHN", true},
        {L"T:\\P\\survey.txt", false},
        {L"T:\\P\\outside.hdx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.path).GetString());
        suitetest::WriteText(c.path, kGround);
        suitetest::WriteText(levelsheet::ChainFileFor(c.path).GetString(), kChain);
        editor.curPath = L"T:\\P\\before.bghn";
        editor.modeItem = 2;
        editor.chain = CBrokenChain();
        recent.clear();
        levelsheet::OpenGroundFile(editor, c.path);
        EXPECT_FALSE(editor.chain.IsEmpty());
        if (c.keepsPath) {
            EXPECT_EQ(std::wstring(editor.curPath.GetString()), c.path);
            EXPECT_EQ(recent, std::vector<std::wstring>{c.path});
            EXPECT_EQ(editor.modeItem, levelsheet::kElevModeAbsolute);
            EXPECT_EQ(editor.data.GetSize(), 2);
        } else {
            EXPECT_TRUE(editor.curPath.IsEmpty());
            EXPECT_TRUE(recent.empty());
        }
    }
    EXPECT_EQ(refreshes, 4);
}

TEST_F(GroundDocTest, SaveWritesAbsoluteAndReopensTheSame) {
    suitetest::WriteText(L"T:\\P\\a.bghn", kGround);
    levelsheet::OpenGroundFile(editor, L"T:\\P\\a.bghn");
    // Export relative to the previous point; the exported file becomes current.
    editor.modified = true;
    ASSERT_TRUE(levelsheet::SaveGroundFileAs(editor, L"T:\\P\\rel.txt", Bghn::XiangDuiQianDian));
    EXPECT_EQ(std::wstring(editor.curPath.GetString()), L"T:\\P\\rel.txt");
    EXPECT_TRUE(editor.modified);
    const std::wstring relative = suitetest::ReadText(L"T:\\P\\rel.txt");
    // Save writes absolute elevations into the exported file and clears the flag.
    ASSERT_TRUE(levelsheet::SaveGroundFile(editor, editor.curPath));
    EXPECT_FALSE(editor.modified);
    const std::wstring absolute = suitetest::ReadText(L"T:\\P\\rel.txt");
    EXPECT_NE(relative, absolute);

    GroundEditor back;
    ASSERT_TRUE(back.data.InitFromBghnFile(L"T:\\P\\rel.txt", nullptr));
    ASSERT_EQ(back.data.GetSize(), editor.data.GetSize());
    for (int i = 0; i < back.data.GetSize(); ++i) {
        EXPECT_DOUBLE_EQ(back.data[i].Zh, editor.data[i].Zh);
        EXPECT_DOUBLE_EQ(back.data[i].MidElev1, editor.data[i].MidElev1);
        ASSERT_EQ(back.data[i].LeftArr.GetSize(), editor.data[i].LeftArr.GetSize());
        for (int k = 0; k < back.data[i].LeftArr.GetSize(); ++k)
            EXPECT_NEAR(back.data[i].LeftArr[k].GaoCheng, editor.data[i].LeftArr[k].GaoCheng, road::kSameElevation);
    }
}

TEST_F(GroundDocTest, SaveAsFillsMissingCentreElevations) {
    suitetest::WriteText(L"T:\\P\\a.bghn", kGround);
    levelsheet::OpenGroundFile(editor, L"T:\\P\\a.bghn");
    ASSERT_EQ(editor.data.GetSize(), 2);
    ASSERT_DOUBLE_EQ(editor.data[1].MidElev1, 0.0);
    ASSERT_TRUE(levelsheet::SaveGroundFileAs(editor, L"T:\\P\\b.bghn", Bghn::JueDuiGaoCheng));
    EXPECT_GT(editor.data[1].MidElev1, 100.0);
    EXPECT_DOUBLE_EQ(editor.data[0].MidElev1, 105.3);
}

TEST_F(GroundDocTest, FailedSaveKeepsFlagAndPath) {
    levelsheet::OpenGroundFile(editor, L"T:\\P\\none.bghn");
    editor.curPath = L"T:\\P\\a.bghn";
    editor.modified = true;
    recent.clear();
    // A folder stands where the file would go.
    std::filesystem::create_directories(suitetest::Native(L"T:\\P\\dir.bghn"));
    EXPECT_FALSE(levelsheet::SaveGroundFile(editor, L"T:\\P\\dir.bghn"));
    EXPECT_TRUE(editor.modified);
    EXPECT_EQ(std::wstring(editor.curPath.GetString()), L"T:\\P\\a.bghn");
    EXPECT_TRUE(recent.empty());
}

TEST_F(GroundDocTest, CustomImportClearsFlagAndPath) {
    suitetest::WriteText(L"T:\\P\\c.txt", L"501200,105.3,-5,104.8,5,105\r\n");
    suitetest::WriteText(L"T:\\P\\c.dl", kChain);
    editor.curPath = L"T:\\P\\a.bghn";
    editor.modified = true;
    levelsheet::ImportCustomFile(editor, L"T:\\P\\c.txt", {.separator = L',', .mode = Bghn::JueDuiGaoCheng});
    EXPECT_FALSE(editor.modified);
    EXPECT_TRUE(editor.curPath.IsEmpty());
    EXPECT_FALSE(editor.chain.IsEmpty());
    ASSERT_EQ(editor.data.GetSize(), 1);
    EXPECT_DOUBLE_EQ(editor.data[0].Zh, 501200.0);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GroundDocTest, ReplacingUnsavedDataAsksFirst) {
    struct Case {
        const char* name;
        bool modified;
        const wchar_t* answer; // nullptr: no question
        bool saveWorks;
        bool goesOn;
        int saves;
    } cases[] = {
        {"nothing to save", false, nullptr, true, true, 0},
        {"cancel stops", true, L"cancel", true, false, 0},
        {"no goes on unsaved", true, L"no", true, true, 0},
        {"yes saves and goes on", true, L"yes", true, true, 1},
        {"yes with a failed save stops", true, L"yes", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Interaction::Instance().Reset();
        if (c.answer) platform::Interaction::Instance().Push(c.answer);
        editor.modified = c.modified;
        int saves = 0;
        EXPECT_EQ(levelsheet::ConfirmReplace(editor,
                                             [&] {
                                                 ++saves;
                                                 return c.saveWorks;
                                             }),
                  c.goesOn);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
        EXPECT_FALSE(platform::Interaction::Instance().RanDry());
    }
}

} // namespace

namespace {

TEST_F(GroundDocTest, InstituteFormRoundTrip) {
    // The institute's survey form as its own programs write it.
    suitetest::WriteText(L"T:\\P\\survey.txt", L"z=501200,105.3\r\n\r\n-5,104.8\r\n\r\n-10,104.1\r\n\r\n0,105.3\r\n\r\n"
                                               L"5,105\r\n\r\nz=501220,104\r\n\r\n0,104\r\n\r\n6,103.8\r\n");
    suitetest::WriteText(L"T:\\P\\survey.dl", kChain);
    editor.curPath = L"T:\\P\\a.bghn";
    levelsheet::ImportInstituteFile(editor, L"T:\\P\\survey.txt");
    EXPECT_EQ(std::wstring(editor.curPath.GetString()), L"T:\\P\\survey.txt");
    EXPECT_FALSE(editor.chain.IsEmpty());
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(editor.data.GetSize(), 2);
    EXPECT_DOUBLE_EQ(editor.data[0].Zh, 501200.0);
    ASSERT_EQ(editor.data[0].LeftArr.GetSize(), 2);
    ASSERT_EQ(editor.data[1].RightArr.GetSize(), 1);

    ASSERT_TRUE(levelsheet::ExportInstituteFile(editor, L"T:\\P\\out.txt"));
    EXPECT_EQ(std::wstring(editor.curPath.GetString()), L"T:\\P\\out.txt");
    GroundEditor back;
    levelsheet::ImportInstituteFile(back, L"T:\\P\\out.txt");
    ASSERT_EQ(back.data.GetSize(), editor.data.GetSize());
    for (int i = 0; i < back.data.GetSize(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(back.data[i].Zh, editor.data[i].Zh, road::kSameStake);
        EXPECT_NEAR(back.data[i].MidElev1, editor.data[i].MidElev1, road::kSameElevation);
        for (auto side : {&Bghn::OneHDMData::LeftArr, &Bghn::OneHDMData::RightArr}) {
            ASSERT_EQ((back.data[i].*side).GetSize(), (editor.data[i].*side).GetSize());
            for (int k = 0; k < (back.data[i].*side).GetSize(); ++k) {
                EXPECT_NEAR((back.data[i].*side)[k].PingJu, (editor.data[i].*side)[k].PingJu, road::kSameStake);
                EXPECT_NEAR((back.data[i].*side)[k].GaoCheng, (editor.data[i].*side)[k].GaoCheng,
                            road::kSameElevation);
            }
        }
    }
    // A target that cannot be written keeps the current path.
    std::filesystem::create_directories(suitetest::Native(L"T:\\P\\dir.txt"));
    EXPECT_FALSE(levelsheet::ExportInstituteFile(editor, L"T:\\P\\dir.txt"));
    EXPECT_EQ(std::wstring(editor.curPath.GetString()), L"T:\\P\\out.txt");
}

} // namespace

namespace {

// LibreOffice converts the saved workbook and openpyxl reads the result:
// the sheet of the ground data, one stake line every three rows. Called
// last: a missing reader ends the test.
void ExpectOfficeReadsTheSheet() {
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) SUITE_ORACLE_MISSING("LibreOffice (soffice)");
    const std::filesystem::path folder = suitetest::Native(L"T:\\P");
    const std::string convert = "cd '" + folder.string() + "' && HOME='" + folder.string() +
                                "' soffice --headless --convert-to xlsx --outdir lo sheet.xls >/dev/null 2>&1";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    std::ofstream(folder / "check.py") << "import sys, openpyxl\n"
                                          "ws = openpyxl.load_workbook(sys.argv[1])['横断面自然标高']\n"
                                          "assert float(ws['A1'].value) == 501200 and float(ws['B1'].value) == 105.3\n"
                                          "assert float(ws['A4'].value) == 501220, ws['A4'].value\n";
    const std::string check = python + " '" + (folder / "check.py").string() + "' '" + (folder / "lo" / "sheet.xlsx").string() + "'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

// A spreadsheet ground file: Save writes the workbook form, Open reads it
// back as the current file with the chains beside it.
TEST_F(GroundDocTest, SpreadsheetFileSavedAndReopened) {
    suitetest::WriteText(L"T:\\P\\a.bghn", kGround);
    levelsheet::OpenGroundFile(editor, L"T:\\P\\a.bghn");
    ASSERT_TRUE(levelsheet::SaveGroundFile(editor, L"T:\\P\\sheet.xls"));
    suitetest::WriteText(L"T:\\P\\sheet.dl", kChain);
    GroundEditor back;
    back.modeItem = 2;
    levelsheet::OpenGroundFile(back, L"T:\\P\\sheet.xls");
    EXPECT_EQ(std::wstring(back.curPath.GetString()), L"T:\\P\\sheet.xls");
    EXPECT_EQ(back.modeItem, levelsheet::kElevModeAbsolute);
    EXPECT_FALSE(back.chain.IsEmpty());
    ASSERT_EQ(back.data.GetSize(), editor.data.GetSize());
    for (int i = 0; i < back.data.GetSize(); ++i) {
        EXPECT_NEAR(back.data[i].Zh, editor.data[i].Zh, road::kSameStake);
        EXPECT_NEAR(back.data[i].MidElev1, editor.data[i].MidElev1, road::kSameElevation);
        ASSERT_EQ(back.data[i].RightArr.GetSize(), editor.data[i].RightArr.GetSize());
    }
    ExpectOfficeReadsTheSheet();
}

} // namespace
