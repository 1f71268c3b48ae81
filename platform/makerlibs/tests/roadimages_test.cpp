// The road product's resource library as the project module loads it: the
// project template in the ANSI code page, the empty stake-code database and
// the pane's icons.
#include "base/codepage.h"
#include "win/cursor.h"
#include "win/module.h"
#include "win/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(HMODULE module, const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResource(module, name, type);
    if (!found) return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return data ? std::string(data, SizeofResource(module, found)) : std::string();
}

TEST(RoadImagesTest, TheLibraryHoldsTheTemplatesAndIconsOfTheProjectModule) {
    HMODULE library = LoadLibrary(L"roadimages.dll");
    ASSERT_NE(library, nullptr) << platform::WideToUtf8(platform::LastModuleError());

    const std::wstring project = platform::AnsiToWide(Bytes(library, L"IDR_PROJECT_TEMPLATE", L"XML"));
    EXPECT_EQ(project.rfind(L"<?xml version=\"1.0\" encoding=\"gb2312\"?>", 0), 0u);
    EXPECT_NE(
        project.find(L"<TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" Name=\"$(ProjectName)\">"),
        std::wstring::npos);
    for (const wchar_t* folder :
         {L"<Filter Name=\"图纸\" Filter=\"*.dwg\"/>", L"<Filter Name=\"断链文件\" Filter=\"*.dl\"/>",
          L"<Filter Name=\"Tarvel交点文件\" Filter=\"*.tjd\"/>",
          L"<Filter Name=\"横断面自然标高文件\" Filter=\"*.bghn\"/>"})
        EXPECT_NE(project.find(folder), std::wstring::npos) << platform::WideToUtf8(folder);

    const std::string database = Bytes(library, L"IDR_STKCD_MDB", L"MDB");
    EXPECT_EQ(database.rfind(std::string("SQLite format 3\0", 16), 0), 0u);
    EXPECT_NE(database.find("CREATE TABLE"), std::string::npos);

    for (const wchar_t* name : {L"IDI_PROJECT", L"IDI_FOLDER", L"IDI_CURRENT", L"IDI_STAKE"}) {
        HICON icon = LoadIcon(library, name);
        ASSERT_NE(icon, nullptr) << platform::WideToUtf8(name);
        platform::CursorInfo info;
        ASSERT_TRUE(platform::GetCursorInfoOf(icon, info));
        EXPECT_TRUE(info.icon);
        EXPECT_EQ(info.size.cx, 16);
        EXPECT_EQ(info.size.cy, 16);
        DestroyIcon(icon);
    }
    EXPECT_TRUE(FreeLibrary(library));
}

} // namespace
