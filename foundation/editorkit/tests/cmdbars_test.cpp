// The command bars site: the definition file of the installation folder,
// button numbers, images from image folders, clicks and the arrangement.
#include "editorkit/cmdbars.h"

#include "edkfixture.h"

#include "db/hostrelease.h"
#include "ed/acdocman.h"
#include "makerlibs/corelib.h"
#include "testkit/sandbox.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using namespace Tarvel;

// A format string whose single %ls takes the profile name in SetUp. Numbers start at 4097 and go
// only to CAcadControlButton entries outside the pop-up: 设置 is 4097, 纵断 4098, 外面 4099 and 横断 4100.
// The tests below use these numbers directly, so adding, removing or moving such a button here
// shifts them. An image attribute is either a file in ResourceFile's folder or "folder, file",
// with stray blanks round either part.
const wchar_t* const kDefinition = LR"(<?xml version="1.0" encoding="GBK"?>
<Settings>
  <CommandBars ProfileName="%ls" ResourceFile=" UI\Images ">
    <MenuBar Title="菜单">
      <Control Class="Popup" Caption="文件">
        <Control Class="CAcadControlButton" Caption="打开" Command="(setq edkClicked 1) "/>
      </Control>
      <Control Class="CAcadControlButton" Caption="设置" Command="(setq edkClicked 7) "
               SmallImage=" b16.bmp " LargeImage=" Icons , B32.BMP "/>
      <Control Class="Button" Caption="普通"/>
    </MenuBar>
    <ToolBar Title="道路">
      <Control Class="CAcadControlButton" Caption="纵断" SmallImage="b16.bmp" LargeImage="missing.bmp"/>
      <Control Class="CAcadControlButton" Caption="外面" SmallImage="..\outside.bmp"
               LargeImage="..\.., outside.bmp"/>
    </ToolBar>
    <ToolBar Title="横断">
      <Control Class="CAcadControlButton" Caption="横断" SmallImage="T:\outside, outside.bmp"
               LargeImage="icons,b24.bmp"/>
    </ToolBar>
  </CommandBars>
</Settings>
)";

// A bitmap file's header: size and colour depth.
void WriteBitmap(const std::wstring& path, int width, int height, int depth) {
    const std::filesystem::path native = suitetest::Native(path);
    // An ofstream creates no folders, so the path has to exist before the file is opened.
    std::filesystem::create_directories(native.parent_path());
    unsigned char header[54] = {'B', 'M'};
    // Stores a value least significant byte first, as the bitmap format wants. A height of 32
    // becomes 20 00 00 00 and -32 becomes E0 FF FF FF.
    auto put = [&](int at, int value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header[at + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    };
    // File size and pixel offset are both 54 (14 bytes of file header and 40 of info header): the
    // file ends where its pixels would begin, so it carries sizes but no picture.
    put(2, 54, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, depth, 2);
    std::ofstream(native, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
}

// Gives each test its own installation folder on the sandbox's drive T:, with a definition file
// and five bitmaps. The install folder and the host release text are global to the process, so
// both are kept in members and put back in TearDown.
class CommandBarsTest : public edktest::EditorTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    void SetUp() override {
        EditorTest::SetUp();
        m_savedInstall = corelib::GetCoreApplication()->GetInstallFolder();
        m_savedRelease = acdbHostReleaseText();
        corelib::GetCoreApplication()->SetInstallFolder(L"T:\\edkbars");
        // The running test's name becomes the profile name and so part of the site's profile key.
        // An arrangement saved by one test is therefore not picked up by another.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        wchar_t text[4096];
        swprintf(text, 4096, kDefinition, std::wstring(name.begin(), name.end()).c_str());
        suitetest::WriteText(L"T:\\edkbars\\UI.xml", text);
        WriteBitmap(L"T:\\edkbars\\UI\\Images\\b16.bmp", 16, 16, 32);
        // The negative height marks a top-down bitmap; the site has to report it as 32.
        WriteBitmap(L"T:\\edkbars\\Icons\\b32.bmp", 32, -32, 32);
        WriteBitmap(L"T:\\edkbars\\Icons\\b24.bmp", 24, 24, 8);
        WriteBitmap(L"T:\\edkbars\\outside.bmp", 16, 16, 32);
        // A real bitmap lies at the absolute path that 横断 names as its small image. Button 4100
        // having just its 24-wide image thus shows that the reference is not followed.
        WriteBitmap(L"T:\\outside\\outside.bmp", 16, 16, 32);
    }
    void TearDown() override {
        acdbSetHostReleaseText(m_savedRelease.c_str());
        corelib::GetCoreApplication()->SetInstallFolder(m_savedInstall);
        EditorTest::TearDown();
    }
    // Looks at one level only: a pop-up's own entries need a second call on its m_controls. An id
    // of 0 means the control has no number.
    static std::vector<UINT> Ids(const std::vector<std::unique_ptr<CCommandBarControl>>& controls) {
        std::vector<UINT> ids;
        for (const auto& control : controls)
            ids.push_back(control->m_id);
        return ids;
    }

private:
    CString m_savedInstall;
    std::wstring m_savedRelease;
};

TEST_F(CommandBarsTest, ButtonsAreNumberedOverTheMenuBarThenTheToolbarsButNotInPopups) {
    CAcadCommandBarsSite site;
    ASSERT_TRUE(site.CreateSite());
    // The attribute reads " UI\Images " in the file, so the blanks round it must have been cut
    // off.
    EXPECT_EQ(site.GetResourceFolder(), CString(L"UI\\Images"));
    ASSERT_NE(site.GetMenuBar(), nullptr);
    EXPECT_EQ(Ids(site.GetMenuBar()->m_controls), (std::vector<UINT>{0, 4097, 0}));
    EXPECT_EQ(Ids(site.GetMenuBar()->m_controls[0]->m_controls), (std::vector<UINT>{0}));
    ASSERT_EQ(site.GetToolBars().size(), 2u);
    EXPECT_EQ(Ids(site.GetToolBars()[0]->m_controls), (std::vector<UINT>{4098, 4099}));
    EXPECT_EQ(Ids(site.GetToolBars()[1]->m_controls), (std::vector<UINT>{4100}));
    EXPECT_EQ(site.GetMenuBar()->m_owner, &site);
    EXPECT_EQ(site.GetToolBars()[1]->m_owner, &site);
}

TEST_F(CommandBarsTest, ImagesComeFromFoldersUnderTheInstallationFolderEachReadOnce) {
    CAcadCommandBarsSite site;
    ASSERT_TRUE(site.CreateSite());
    // The expected images stand in order of width, matching the sort below. One number serves for
    // width and height because the bitmaps are square.
    struct Row {
        const char* what;
        UINT id;
        std::vector<std::pair<int, bool>> images; // width, turned into an icon
    };
    const Row rows[] = {
        {"the definition's folder and another folder, names in any case", 4097, {{16, false}, {32, false}}},
        {"a missing image leaves the button without it", 4098, {{16, false}}},
        {"references that leave the folder or the installation are refused", 4099, {}},
        {"another folder, an 8-bit bitmap becomes an icon", 4100, {{24, true}}},
    };
    for (const Row& row : rows) {
        std::vector<CCommandBarImage> images = site.GetImages(row.id);
        // Registered folder by folder: small and large side by side by their sizes.
        std::sort(images.begin(), images.end(),
                  [](const CCommandBarImage& a, const CCommandBarImage& b) { return a.width < b.width; });
        // Stops the test on a count mismatch, since the loop below indexes row.images by the
        // position in images.
        ASSERT_EQ(images.size(), row.images.size()) << row.what;
        for (std::size_t i = 0; i < images.size(); ++i) {
            EXPECT_EQ(images[i].width, row.images[i].first) << row.what;
            EXPECT_EQ(images[i].height, row.images[i].first) << row.what;
            EXPECT_EQ(images[i].asIcon, row.images[i].second) << row.what;
        }
    }
    // b16.bmp serves two buttons, and b32.bmp and b24.bmp share a folder, yet each folder counts
    // once. The refused and missing references add no read.
    EXPECT_EQ(site.ImageFolderReads(), 2); // "UI\Images" and "Icons"
}

TEST_F(CommandBarsTest, ABitmapWhoseHeightHasNoSizeGivesNoImage) {
    // A top-down height of the least 32-bit value: negating it overflows.
    WriteBitmap(L"T:\\edkbars\\Icons\\b24.bmp", 24, std::numeric_limits<std::int32_t>::min(), 8);
    CAcadCommandBarsSite site;
    ASSERT_TRUE(site.CreateSite());
    // The button's small image is refused anyway, so losing b24.bmp leaves it with nothing at all.
    EXPECT_TRUE(site.GetImages(4100).empty());
    EXPECT_EQ(site.GetImages(4097).size(), 2u); // the other images are read as before
}

TEST_F(CommandBarsTest, AClickSendsTheCommandTextOnlyForSuiteButtonsWithADrawing) {
    CAcadCommandBarsSite site;
    ASSERT_TRUE(site.CreateSite());
    EXPECT_TRUE(site.GetMenuBar()->m_controls[1]->m_enabled);
    EXPECT_FALSE(site.ExecuteButton(0));    // the pop-up's button and the plain one have no number
    EXPECT_FALSE(site.ExecuteButton(4200)); // no such button
    // Goes the way of a real click: the window message carries the button's number in its low word
    // and reaches the same command handling.
    site.SendMessage(WM_COMMAND, 4097, 0);
    // 7 is the value set by 设置; the entry inside the pop-up would have set 1.
    EXPECT_EQ(Eval(L"edkClicked"), L"7");
    // A hidden button is not found.
    site.GetMenuBar()->m_controls[1]->m_visible = false;
    EXPECT_EQ(site.FindControl(4097), nullptr);
    EXPECT_FALSE(site.ExecuteButton(4097));
    // Has to be visible again, because the loop below expects FindControl to return 4097 too.
    site.GetMenuBar()->m_controls[1]->m_visible = true;

    // Without a drawing every suite button is disabled and a click does nothing.
    while (AcApDocument* doc = acDocManagerPtr()->curDocument())
        ASSERT_EQ(acDocManagerPtr()->closeDocument(doc), Acad::eOk);
    // The enabled state is brought up to date here, after the last drawing has gone.
    site.UpdateButtons();
    for (UINT id = 4097; id <= 4100; ++id) {
        ASSERT_NE(site.FindControl(id), nullptr) << id;
        EXPECT_FALSE(site.FindControl(id)->m_enabled) << id;
        EXPECT_FALSE(site.ExecuteButton(id)) << id;
    }
    // The plain button keeps its state: the rule about an open drawing covers numbered buttons
    // only.
    EXPECT_TRUE(site.GetMenuBar()->m_controls[2]->m_enabled); // not a suite button
}

TEST_F(CommandBarsTest, BarsAreBroughtToTheTopExceptOnReleaseR172) {
    // The releases on either side of R17.2 show that the exact text decides, not an older-or-newer
    // comparison.
    for (const wchar_t* release : {L"R17.2", L"R18.0", L"R17.1"}) {
        // Set before the site is created, so that creation already sees this release.
        acdbSetHostReleaseText(release);
        CAcadCommandBarsSite site;
        ASSERT_TRUE(site.CreateSite());
        EXPECT_EQ(site.BarsBroughtToTop(), std::wstring(release) != L"R17.2");
    }
}

TEST_F(CommandBarsTest, AMissingDefinitionFileFailsTheCreationWithAMessage) {
    std::filesystem::remove(suitetest::Native(L"T:\\edkbars\\UI.xml"));
    // The answer to the message box must be waiting before CreateSite shows it. Pending() being 0
    // at the end proves that the box did come up and took it.
    Answers({L"OK"});
    CAcadCommandBarsSite site;
    EXPECT_FALSE(site.CreateSite());
    EXPECT_EQ(site.GetSafeHwnd(), nullptr);
    EXPECT_NE(LastBox().find(L"错误：无法创建菜单及工具条。"), std::wstring::npos);
    EXPECT_EQ(Pending(), 0u);
}

TEST_F(CommandBarsTest, TheArrangementIsSavedWhenTheSiteGoesAndRestoredWithTheNext) {
    {
        CAcadCommandBarsSite site;
        ASSERT_TRUE(site.CreateSite());
        EXPECT_EQ(
            site.GetProfileKey(),
            CString(L"Tarvel\\UI\\TheArrangementIsSavedWhenTheSiteGoesAndRestoredWithTheNext\\CommandBars"));
        EXPECT_TRUE(site.GetToolBars()[1]->m_visible);
        // Only the flag changes here; nothing is saved until the site's destructor runs at the
        // closing brace. Without this inner scope both sites would live at once and the second
        // would find no saved arrangement.
        site.GetToolBars()[1]->m_visible = false; // the user hides the second toolbar
    }
    CAcadCommandBarsSite site;
    ASSERT_TRUE(site.CreateSite());
    EXPECT_TRUE(site.GetToolBars()[0]->m_visible);
    EXPECT_FALSE(site.GetToolBars()[1]->m_visible);
}

} // namespace
