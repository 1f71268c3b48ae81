// The module's settings file lies in "User" beside the module's own file.
#include "tabstrip/title/frametitle.h"

#include "testkit/sandbox.h"

#include "base/winconst.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SettingsFileTest, IsUserIniInTheFolderUserBesideTheModule) {
    // The suffix checked below fixes both folder and file name, and the message prints the path
    // when it does not match.
    const std::wstring path = tabstrip::SettingsFile().GetString();
    ASSERT_TRUE(path.ends_with(L"\\User\\User.ini")) << path;
    // The first parent_path drops User.ini and the second drops User, which leaves the folder that
    // has to hold the module.
    const std::filesystem::path folder = suitetest::Native(path).parent_path().parent_path();
    bool module = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        module = module || entry.path().filename().string().find("tabstrip.so") != std::string::npos;
    EXPECT_TRUE(module) << folder;
}

TEST(TitleFilterTest, PassesEverythingWithoutACustomTitle) {
    tabstrip::SetCustomTitle(L"");
    static const wchar_t kText[] = L"Plan.dwg";
    MSG msg{};
    msg.message = WM_SETTEXT;
    msg.lParam = reinterpret_cast<LPARAM>(kText);
    EXPECT_FALSE(tabstrip::TitleFilter(&msg));
    // This WM_SETTEXT carries a zero lParam, so the filter must return false even while a custom
    // title is set.
    MSG empty{};
    empty.message = WM_SETTEXT;
    tabstrip::SetCustomTitle(L"道路设计");
    EXPECT_FALSE(tabstrip::TitleFilter(&empty));
    tabstrip::SetCustomTitle(L"");
}

} // namespace
