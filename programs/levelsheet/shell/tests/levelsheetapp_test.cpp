/*
 * Drives the application object through its start files, the exchange with the CAD side, its
 * stored settings, the tips file, file drops, the import dialog and the about box. The start tests
 * write a file, in some cases add a record to the shared block, call OpenCommandLineFile and then
 * look at the editor and the globals. Answers to dialogs and messages are queued before the call
 * that shows them. The application object lives through all tests, so the fixture empties the
 * editor and the hand-off globals first, and a test that creates the main window also closes it
 * and clears its pointers.
 */
#include "levelsheet/shell/levelsheetapp.h"

#include "levelsheet/doc/importdlg.h"
#include "levelsheet/shell/aboutdlg.h"

#include "base/interaction.h"
#include "roadstore/roadtol.h"
#include "roadstore/share.h"
#include "testkit/sandbox.h"
#include "ui/docview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>
#include <string>

#include "apptest.h"
#include "testkit/dialogsteps.h"

namespace {

namespace step = suitetest::step;

// A ground file opens with the broken chain of the same base name beside it, becomes the current
// file and heads the recent list. The second case has its ending in capitals, which must count as
// the same ending.
TEST_F(LevelsheetAppTest, StartOnGroundFilesByEnding) {
    struct Case {
        const wchar_t* path;
        const wchar_t* chain;
        bool current; // becomes the current file and enters the recent list
    } cases[] = {
        {L"T:\\P\\a.bghn", L"T:\\P\\a.dl", true},
        {L"T:\\Q\\DATA.BGHN", L"T:\\Q\\DATA.dl", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.path).GetString());
        suitetest::WriteText(c.path, kGround);
        suitetest::WriteText(c.chain, L"VORL80\r\n501210 501250\r\n");
        // The editor outlives the loop pass, so the chain is emptied here; otherwise the one from
        // the case before would satisfy the check below.
        App().m_editor.chain = CBrokenChain();
        App().OpenCommandLineFile(c.path);
        EXPECT_EQ(App().m_editor.data.GetSize(), 2);
        EXPECT_FALSE(App().m_editor.chain.IsEmpty());
        EXPECT_EQ(std::wstring(App().GetCurFilePath().GetString()), c.path);
        ASSERT_NE(App().m_pRecentFileList, nullptr);
        EXPECT_EQ(std::wstring((*App().m_pRecentFileList)[0].GetString()), c.path);
        EXPECT_FALSE(g_bFromCad);
    }
}

TEST_F(LevelsheetAppTest, RecentListTakesOnlyGroundDataFiles) {
    App().AddToRecentFileList(L"T:\\P\\keep.bghn");
    // An accepted path would move to the front, so finding keep.bghn still at index 0 proves that
    // all four were turned away.
    for (const wchar_t* other : {L"T:\\P\\x.bgh", L"T:\\P\\x.txt", L"T:\\P\\222.Temp", L"T:\\P\\x.xls"})
        App().AddToRecentFileList(other);
    EXPECT_EQ(std::wstring((*App().m_pRecentFileList)[0].GetString()), L"T:\\P\\keep.bghn");
}

// An empty 111.inp with a CAD record present leads to RunStakeList, which the test application
// overrides to count the call instead of showing the dialog.
TEST_F(LevelsheetAppTest, EmptyStakeListOpensTheStakeListDialog) {
    ASSERT_TRUE(Share::SetCadHWnd(Window(77)));
    suitetest::WriteText(L"T:\\tmp\\111.inp", L"");
    App().OpenCommandLineFile(L"T:\\tmp\\111.inp");
    EXPECT_EQ(App().stakeListRuns, 1);
}

TEST_F(LevelsheetAppTest, HandOffBindsTheLastRecord) {
    ASSERT_TRUE(Share::SetCadHWnd(Window(11)));
    // Two CAD windows are on record and only the later one, 77, gets a project, so the checks can
    // tell which record the start was bound to.
    ASSERT_TRUE(Share::SetCadHWnd(Window(77)));
    ASSERT_TRUE(Share::SetFilePathAndFileNameByCadHWnd(Window(77), L"T:\\Proj", L"R1"));
    // The ground file lies in another folder and has another name, so the chain can only be found
    // through the record's folder and road name.
    suitetest::WriteText(L"T:\\Proj\\R1.dl", L"VORL80\r\n501210 501250\r\n");
    suitetest::WriteText(L"T:\\tmp\\ground.tmp", kGround);
    App().OpenCommandLineFile(L"T:\\tmp\\ground.tmp");
    EXPECT_TRUE(g_bFromCad);
    EXPECT_EQ(std::wstring(g_strPrjFolder.GetString()), L"T:\\Proj");
    EXPECT_EQ(std::wstring(g_strRoadName.GetString()), L"R1");
    EXPECT_EQ(App().m_editor.data.GetSize(), 2);
    EXPECT_FALSE(App().m_editor.chain.IsEmpty());
    // The record added last carries the editor's window.
    CString folder, road;
    EXPECT_TRUE(Share::GetFilePathAndFileNameByExeHWnd(g_hMainWnd, folder, road));
    // A stake written through the editor's window must come back through CAD window 77 and leave
    // window 11 empty, which shows that the editor was attached to one record only.
    EXPECT_TRUE(Share::SetTmtqZhByExeHWnd(g_hMainWnd, L"501200"));
    EXPECT_EQ(std::wstring(Share::GetTmtqZhByCadHWnd(Window(77)).GetString()), L"501200");
    EXPECT_TRUE(Share::GetTmtqZhByCadHWnd(Window(11)).IsEmpty());
}

// SetUp has emptied the shared block, so the start finds no CAD record. It tells the user, which
// takes the queued ok, and still loads the two sections without any project.
TEST_F(LevelsheetAppTest, NoRecordGivesAPlainStart) {
    suitetest::WriteText(L"T:\\tmp\\ground.tmp", kGround);
    platform::Interaction::Instance().Push(L"ok");
    App().OpenCommandLineFile(L"T:\\tmp\\ground.tmp");
    EXPECT_FALSE(g_bFromCad);
    EXPECT_TRUE(g_strPrjFolder.IsEmpty());
    EXPECT_EQ(App().m_editor.data.GetSize(), 2);
    EXPECT_TRUE(Shown(L"按普通方式打开文件"));
}

// Opening the exchange file again merges the answer stored in the CAD record. A line replaces the
// section whose stake lies less than 0.001 away: 501200.0009 changes the centre from 105.3 to 120,
// while 501200.001 leaves it. An answer given as text adds no new stake.
TEST_F(LevelsheetAppTest, RestartMergesTheAnswer) {
    ASSERT_FALSE(g_strExchangeFile.IsEmpty());
    struct Case {
        const char* name;
        const wchar_t* answer;
        std::vector<double> stakes;
        double firstCentre; // the centre elevation at 501200 afterwards
    } cases[] = {
        {"a line 0.0009 away replaces", L"501200.0009 120 -5 119 5 121", {501200, 501240}, 120},
        {"a line 0.001 away does not", L"501200.001 120 -5 119 5 121", {501200, 501240}, 105.3},
        {"an unknown stake changes nothing", L"501300 120 -5 119", {501200, 501240}, 105.3},
        {"an empty answer changes nothing", L"", {501200, 501240}, 105.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record and answer of the previous case would otherwise still be in the block when
        // the next start looks for them.
        Share::ResetBlock();
        ASSERT_TRUE(Share::SetCadHWnd(Window(77)));
        ASSERT_TRUE(Share::SetFilePathAndFileNameByCadHWnd(Window(77), L"T:\\Proj", L"R1"));
        ASSERT_TRUE(Share::SetTmtqResultByCadHWnd(Window(77), c.answer));
        // Written anew for each case, so the merge starts from stakes 501200 and 501240 with a
        // first centre of 105.3.
        suitetest::WriteText(g_strExchangeFile.GetString(), kGround);
        App().OpenCommandLineFile(g_strExchangeFile);
        const Bghn::HDMDataArray& data = App().m_editor.data;
        ASSERT_EQ(data.GetSize(), static_cast<int>(c.stakes.size()));
        for (int i = 0; i < data.GetSize(); ++i)
            EXPECT_NEAR(data[i].Zh, c.stakes[i], road::kSameStake);
        EXPECT_DOUBLE_EQ(data[0].MidElev1, c.firstCentre);
    }
}

// An answer that names a file is merged differently from one given as text: unknown stakes are
// added. Here 501220 goes in between 501200 and 501240, and the centre at 501240 changes from
// 106.1 to 107.
TEST_F(LevelsheetAppTest, AnswerFileAppendsAndSorts) {
    // The answer file has to lie in the folder of the exchange file to be accepted, so the folder
    // is cut from that path. Left drops the last backslash, which the next line puts back.
    const CString folder = g_strExchangeFile.Left(g_strExchangeFile.ReverseFind(L'\\'));
    const CString answerFile = folder + L"\\answer.temp";
    suitetest::WriteText(answerFile.GetString(), L"// picked\r\n501220 104 -5 103\r\n501240 107 5 108\r\n");
    ASSERT_TRUE(Share::SetCadHWnd(Window(77)));
    ASSERT_TRUE(Share::SetTmtqResultByCadHWnd(Window(77), answerFile));
    suitetest::WriteText(g_strExchangeFile.GetString(), kGround);
    App().OpenCommandLineFile(g_strExchangeFile);
    const Bghn::HDMDataArray& data = App().m_editor.data;
    ASSERT_EQ(data.GetSize(), 3);
    EXPECT_DOUBLE_EQ(data[1].Zh, 501220.0);
    EXPECT_DOUBLE_EQ(data[2].MidElev1, 107.0);
}

TEST_F(LevelsheetAppTest, AnswerFileOutsideTheExchangeFolderIsIgnored) {
    suitetest::WriteText(L"T:\\Other\\answer.temp", L"501220 104 -5 103\r\n");
    ASSERT_TRUE(Share::SetCadHWnd(Window(77)));
    ASSERT_TRUE(Share::SetTmtqResultByCadHWnd(Window(77), L"T:\\Other\\answer.temp"));
    suitetest::WriteText(g_strExchangeFile.GetString(), kGround);
    platform::Interaction::Instance().Push(L"ok");
    App().OpenCommandLineFile(g_strExchangeFile);
    // Still two sections: 501220 from the refused file was not added, and the exchange file itself
    // was loaded as usual.
    EXPECT_EQ(App().m_editor.data.GetSize(), 2);
    EXPECT_TRUE(Shown(L"不在交换文件夹中"));
}

TEST(LevelsheetCellColors, DefaultsRoundTripAndMalformedValues) {
    const CellColorSetting defaults = levelsheet::DefaultCellColors();
    // The colour is put together from two numbers: 65486 fills the low 16 bits and 255 goes above
    // them.
    EXPECT_EQ(defaults.colors[0], static_cast<COLORREF>(65486 | (255 << 16)));
    // The formatted text ends with a blank after the last number, which the constant lacks.
    EXPECT_EQ(std::wstring(levelsheet::FormatCellColors(defaults).GetString()),
              std::wstring(levelsheet::kDefaultCellColors) + L" ");
    const wchar_t* malformed[] = {
        L"1 2 3 4 5 6 7 8 9 10 11",       // eleven numbers
        L"1 2 3 4 5 6 7 8 9 10 11 12 13", // thirteen
        L"1 2 3 4 5 6 7 8 9 10 11 x",
        L"1 2 3 4 5 6 7 8 9 10 11 65536", // more than 16 bits
        L"",
    };
    for (const wchar_t* text : malformed) {
        // Starts from the defaults so that a partial write would show. The text ending in x has
        // eleven good numbers before the bad one, and none of them may reach the setting.
        CellColorSetting setting = defaults;
        EXPECT_FALSE(levelsheet::ParseCellColors(text, setting)) << CStringA(text).GetString();
        EXPECT_EQ(setting.colors, defaults.colors);
    }
}

TEST_F(LevelsheetAppTest, SettingsInTheRegistry) {
    // Eleven numbers are one too few, so reading falls back to the default colours without
    // spoiling the chart type, which is stored separately.
    App().WriteProfileString(L"SysSetting", L"CellColor", L"1 2 3 4 5 6 7 8 9 10 11");
    App().WriteProfileInt(L"SysSetting", L"ChartType", 1);
    App().ReadSettings();
    EXPECT_EQ(App().m_cellColors.colors, levelsheet::DefaultCellColors().colors);
    // The stored number is not the member's value: a stored 1 reads as chart type 3, and a stored
    // 0 as type 1. The cases below check the way back.
    EXPECT_EQ(App().m_nChartType, 3);

    struct Case {
        int chartType;
        UINT written;
    } cases[] = {{3, 1}, {1, 0}};
    for (const Case& c : cases) {
        App().m_nChartType = c.chartType;
        // RGB(1, 2, 3) has bits set in both halves, 513 in the low 16 and 3 above them, so losing
        // either half would be noticed.
        App().m_cellColors.colors[5] = RGB(1, 2, 3);
        App().WriteSettings();
        EXPECT_EQ(App().GetProfileInt(L"SysSetting", L"ChartType", -1), c.written);
        // Memory goes back to the defaults before the read, so the colour checked next must have
        // come from the registry.
        App().m_cellColors = levelsheet::DefaultCellColors();
        App().ReadSettings();
        EXPECT_EQ(App().m_cellColors.colors[5], RGB(1, 2, 3));
        EXPECT_EQ(App().m_nChartType, c.chartType);
    }
}

TEST_F(LevelsheetAppTest, TipsFileInTheUserFolderWrittenOnlyWhenChanged) {
    const CString path = App().GetTipsFilePath();
    ASSERT_FALSE(path.IsEmpty());
    ASSERT_TRUE(App().WriteTipsFile(L"第一条\r\n第二条\r\n"));
    ASSERT_TRUE(suitetest::NativeExists(path.GetString()));
    const auto stamp = std::filesystem::last_write_time(suitetest::Native(path.GetString()));
    // The file is dated back an hour, so a rewrite would show however coarse the file system's
    // time stamps are. Writing the same text must leave that older time in place.
    std::filesystem::last_write_time(suitetest::Native(path.GetString()), stamp - std::chrono::hours(1));
    ASSERT_TRUE(App().WriteTipsFile(L"第一条\r\n第二条\r\n"));
    EXPECT_EQ(std::filesystem::last_write_time(suitetest::Native(path.GetString())), stamp - std::chrono::hours(1));
    ASSERT_TRUE(App().WriteTipsFile(L"第一条\r\n"));
    EXPECT_EQ(suitetest::ReadText(path.GetString()), L"第一条\r\n");
}

} // namespace

namespace {

TEST_F(LevelsheetAppTest, StartThenDropAndImport) {
    platform::Interaction::Instance().Push(L"cancel"); // the new document's stake list
    ASSERT_TRUE(App().InitInstance());
    ASSERT_NE(App().m_pMainWnd, nullptr);
    // SetUp put a made-up handle here; InitInstance must replace it with the real frame, which the
    // drops below are sent to.
    EXPECT_EQ(g_hMainWnd, App().m_pMainWnd->GetSafeHwnd());
    CString title;
    App().m_pMainWnd->GetWindowText(title);
    EXPECT_EQ(std::wstring(title.GetString()), L"Tarvel市政道路-横断面数据编辑器");
    // The tips file is in the user's folder.
    EXPECT_TRUE(suitetest::NativeExists(App().GetTipsFilePath().GetString()));

    suitetest::WriteText(L"T:\\P\\drop.bghn", kGround);
    ASSERT_TRUE(ui::DropFiles(g_hMainWnd, {L"T:\\P\\drop.bghn"}));
    EXPECT_EQ(std::wstring(App().GetCurFilePath().GetString()), L"T:\\P\\drop.bghn");
    EXPECT_EQ(App().m_editor.data.GetSize(), 2);

    // With unsaved changes the drop asks first; Cancel keeps everything.
    App().m_editor.modified = true;
    // This file has one section and the open one has two, so the size alone tells whether the
    // refused drop was loaded.
    suitetest::WriteText(L"T:\\P\\other.bghn", L"501300 100 -5 99\r\n");
    platform::Interaction::Instance().Push(L"cancel");
    // The drop counts as delivered even though the user cancels, so the result says nothing about
    // the file having been opened.
    ASSERT_TRUE(ui::DropFiles(g_hMainWnd, {L"T:\\P\\other.bghn"}));
    EXPECT_EQ(std::wstring(App().GetCurFilePath().GetString()), L"T:\\P\\drop.bghn");
    EXPECT_EQ(App().m_editor.data.GetSize(), 2);
    EXPECT_TRUE(App().m_editor.modified);
    EXPECT_TRUE(Shown(L"保存原有数据吗?"));
    App().m_editor.modified = false;
    // Closed as the user closes it: the document goes with the frame.
    App().m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
    // The window is gone, but the application object and the globals stay for later tests, which
    // must not find a dead window in them.
    App().m_pMainWnd = nullptr;
    g_hMainWnd = nullptr;
}

} // namespace

namespace {

// The import dialog, driven as the user drives it, with the profile of the
// application object.
class ImportDlgTest : public LevelsheetAppTest {
protected:
    // All steps are queued first, because DoModal does not return until the dialog has been closed
    // by them.
    INT_PTR Run(CImportDlg& dialog, const std::vector<std::wstring>& steps) {
        for (const std::wstring& line : steps)
            platform::Interaction::Instance().Push(line);
        return dialog.DoModal();
    }
};

// Elevations relative to the previous point are offered only in the three-line layout. Choosing
// the one-line layout while that mode is set puts the mode back to absolute, and OK stores the
// mode and layout that result.
TEST_F(ImportDlgTest, LayoutDecidesThePreviousPointMode) {
    suitetest::WriteText(L"T:\\P\\s.txt", L"501200 105 -5 104\r\n");
    struct Case {
        const char* name;
        int fileStyle; // stored before
        std::vector<std::wstring> steps;
        INT_PTR result;
        // Mode 0 is absolute and 2 is the previous point; style 0 is one line a section and 1 is
        // three lines.
        int mode, style;
    } cases[] = {
        {"one-line opens it disabled",
         0,
         {step::Check(CImportDlg::IDC_MODE_PREVIOUS), L"ok"},
         IDCANCEL,
         0,
         0},
        {"three-line opens it enabled", 1, {step::Check(CImportDlg::IDC_MODE_PREVIOUS), L"ok"}, IDOK, 2, 1},
        {"one-line chosen falls back to absolute",
         1,
         {step::Check(CImportDlg::IDC_MODE_PREVIOUS), step::Check(CImportDlg::IDC_ONE_LINE), L"ok"},
         IDOK,
         0,
         0},
        {"three-line enables it, the choice kept",
         0,
         {step::Check(CImportDlg::IDC_MODE_CENTRE), step::Check(CImportDlg::IDC_THREE_LINES),
          step::Check(CImportDlg::IDC_MODE_PREVIOUS), L"ok"},
         IDOK,
         2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A dialog that ends at a step it cannot carry out may leave its ok in the queue, where
        // the next case would take it as its own first step.
        platform::Interaction::Instance().Reset();
        // Stored before the dialog is created, since the layout it opens with comes from the
        // profile.
        App().WriteProfileInt(L"ImportDlg", L"FileStyle", c.fileStyle);
        App().WriteProfileInt(L"ImportDlg", L"ElevMode", 0);
        CImportDlg dialog;
        dialog.m_strFilePath = L"T:\\P\\s.txt";
        ASSERT_EQ(Run(dialog, c.steps), c.result);
        // The cancelled case has no choices to compare, so its mode and style of 0 are not
        // checked.
        if (c.result != IDOK) continue;
        EXPECT_EQ(dialog.m_nElevMode, c.mode);
        EXPECT_EQ(dialog.m_nFileStyle, c.style);
        EXPECT_EQ(static_cast<int>(App().GetProfileInt(L"ImportDlg", L"ElevMode", -1)), c.mode);
        EXPECT_EQ(static_cast<int>(App().GetProfileInt(L"ImportDlg", L"FileStyle", -1)), c.style);
    }
}

TEST_F(ImportDlgTest, OkWritesTheChoicesAndTheCustomSeparatorHoldsOneCharacter) {
    suitetest::WriteText(L"T:\\P\\s.txt", L"501200|105|-5|104\r\n");
    CImportDlg dialog;
    dialog.m_strFilePath = L"T:\\P\\s.txt";
    ASSERT_EQ(
        Run(dialog, {step::Check(CImportDlg::IDC_SEP_CUSTOM), step::Type(CImportDlg::IDC_CUSTOM_SEP, L"|#"),
                     step::Check(CImportDlg::IDC_K_PREFIX), L"ok"}),
        IDOK);
    // Index 4 is the custom separator. Of the two characters typed only the first is kept, and
    // Separator() then gives that character for the split.
    EXPECT_EQ(dialog.m_nSeparator, 4);
    EXPECT_EQ(std::wstring(dialog.m_strCustomSep.GetString()), L"|");
    EXPECT_EQ(dialog.Separator(), L'|');
    EXPECT_EQ(App().GetProfileInt(L"ImportDlg", L"Fgf", -1), 4u);
    EXPECT_EQ(App().GetProfileInt(L"ImportDlg", L"KHead", -1), 1u);
}

// Text put into the edit control is cut to 1023 characters, and each bare line feed becomes a
// carriage return and line feed, as a multi-line edit needs to break the line: six characters turn
// into nine.
TEST(LevelsheetPreview, LongLinesAreCutAndLineEndsWidened) {
    struct Case {
        std::wstring text;
        std::wstring shown;
    } cases[] = {
        {std::wstring(2000, L'a'), std::wstring(1023, L'a')},
        {L"a\nb\nc\n", L"a\r\nb\r\nc\r\n"},
    };
    for (const Case& c : cases) {
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 50, 50), &parent, 1));
        AppendEditText(&edit, c.text.c_str(), false);
        CString shown;
        edit.GetWindowText(shown);
        EXPECT_EQ(std::wstring(shown.GetString()), c.shown);
        // Destroying the parent destroys the child edit as well, so neither object goes out of
        // scope with its window still open.
        parent.DestroyWindow();
    }
    AppendEditText(nullptr, L"x", true); // no control: nothing happens
}

} // namespace

namespace {

// Reads the version text the about box shows as the user leaves it.
class ShownAboutDlg : public CAboutDlg {
public:
    CString shown;

protected:
    void OnOK() override {
        // Read before the base class ends the dialog, because the control can no longer be asked
        // once DoModal has returned.
        GetDlgItemText(IDC_VERSION, shown);
        CAboutDlg::OnOK();
    }
};

// The test program's version resource is registered beside the version
// reader's tests (doc/tests/apputil_test.cpp): "1, 0, 0, 22".
TEST_F(LevelsheetAppTest, AboutBoxShowsTheStoredFileVersion) {
    ASSERT_EQ(App().m_version.Read(), 1);
    ShownAboutDlg about;
    // The queued ok runs the OnOK above, which fills the text that is compared after the dialog
    // has closed.
    platform::Interaction::Instance().Push(L"ok");
    ASSERT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(about.shown.GetString()), L"1, 0, 0, 22");
}

} // namespace
