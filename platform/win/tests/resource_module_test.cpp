// Module resources through the resource-handle stack, and modules loaded by
// their Windows names (the test module is built beside this program, in
// tests/modules, as wintestmod.so).
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/module.h"
#include "win/resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Static construction registers these before main runs, so the tests need no set-up to find them.
// String 2 is absent here and string 3 is absent from the test module; that is how the string
// tests tell which module answered.
const platform::ResourceRegistration kProgramResources({
    .strings = {{1, L"程序标题"}, {3, L"program only"}},
    .dialogs = {{.id = 130,
                 .caption = L"选项",
                 .style = 0x80C800C4,
                 .rect = {0, 0, 200, 120},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = {{1, L"Button", L"确定", 0x50010001, {140, 100, 50, 14}},
                              {1005, L"Edit", L"", 0x50810080, {10, 10, 100, 12}}}}},
    .menus = {{201, {{L"弹出", 0, 0x10, {{L"复制", 32771}, {L"", 0, 0x800}, {L"删除", 32772}}}}}},
    .binaries = {{.type = RT_RCDATA, .name = 140, .bytes = {1, 2, 3}}},
});

// Cuts the program's path at its last '/' and adds the subfolder, so "/b/tests/prog" gives
// "/b/tests/modules". Nothing here checks that the folder exists; SetUp does.
std::string ModulesFolder() {
    std::string exe = platform::ExecutableFile();
    return exe.substr(0, exe.find_last_of('/')) + "/modules";
}

// LoadString returns 0 for a string it can't find, and the buffer is read only when the count is
// not 0, so it needs no initial value.
std::wstring String(HINSTANCE module, UINT id) {
    wchar_t buffer[64];
    return LoadString(module, id, buffer, 64) ? buffer : L"<none>";
}

// Unlike String, this names no module: the lookup starts from the current resource handle.
std::wstring Current(UINT id) {
    std::wstring s;
    return platform::LoadStringResource(id, s) ? s : L"<none>";
}

// Each test starts with one load of the module held in m_module, and TearDown gives that load
// back. A test that frees the module itself must clear or replace m_module.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, but TearDown still runs, which is why it
        // checks m_module.
        ASSERT_TRUE(fs::exists(ModulesFolder() + "/wintestmod.so")) << ModulesFolder();
        // A Windows path to the module, spelt in another case with the suite's extension.
        std::wstring path = platform::UnmapPath(ModulesFolder()) + L"\\WinTestMod.ARX";
        // The file on disk is wintestmod.so, so this succeeds only if the loader ignores case and
        // swaps the extension.
        m_module = LoadLibrary(path.c_str());
        ASSERT_NE(m_module, nullptr) << platform::LastModuleError();
    }
    void TearDown() override {
        // Goes before FreeLibrary, so the current resource handle does not name an unloaded
        // module, and the next test starts from the program's resources.
        AfxSetResourceHandle(platform::ExecutableModule());
        if (m_module) FreeLibrary(m_module);
    }
    HMODULE m_module = nullptr;
};

TEST_F(ModuleTest, BindsByNameAndOrdinal) {
    using Answer = int (*)();
    auto byName = reinterpret_cast<Answer>(GetProcAddress(m_module, "TestModuleAnswer"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName(), 42);
    // MAKEINTRESOURCEA puts the number 7 where a name pointer would go. The function is exported
    // both ways, so the two lookups must give one address.
    auto byOrdinal = reinterpret_cast<Answer>(GetProcAddress(m_module, MAKEINTRESOURCEA(7)));
    EXPECT_EQ(byOrdinal, byName);
    EXPECT_EQ(GetProcAddress(m_module, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(m_module, MAKEINTRESOURCEA(8)), nullptr);

    // The module knows its own handle, and finds it by name once loaded.
    auto self = reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(m_module, "TestModuleSelf"));
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self(), m_module);
    // The module was loaded as .ARX and is asked for as .dll, so loaded modules are matched
    // without regard to extension.
    EXPECT_EQ(GetModuleHandle(L"wintestmod.dll"), m_module);
    EXPECT_EQ(GetModuleHandle(nullptr), ValueToHandle<HMODULE>(0x00400000));
    EXPECT_NE(HandleToValue(m_module), 0u);

    wchar_t file[MAX_PATH];
    DWORD n = GetModuleFileName(m_module, file, MAX_PATH);
    ASSERT_GT(n, 0u);
    // The returned length leaves out the terminator, and "\wintestmod.so" is 14 characters, so
    // this compares the tail of the path. The name comes back as spelt on disk, not as SetUp spelt
    // it.
    EXPECT_EQ(std::wstring(file).substr(n - 14), L"\\wintestmod.so");
    EXPECT_EQ(platform::MapPath(file), fs::canonical(ModulesFolder() + "/wintestmod.so").string());
}

TEST_F(ModuleTest, LoadsAreCountedAndSearchTheModulePath) {
    ::setenv("SUITE_MODULE_PATH", ("/nonexistent:" + ModulesFolder()).c_str(), 1);
    // A bare name has no folder, so the loader goes through SUITE_MODULE_PATH and has to pass over
    // its first entry, which does not exist. The same handle comes back with the load count now at
    // 2.
    HMODULE again = LoadLibrary(L"WINTESTMOD.dll");
    ::unsetenv("SUITE_MODULE_PATH");
    EXPECT_EQ(again, m_module);
    // Takes the count from 2 to 1; the last load is left for TearDown.
    EXPECT_TRUE(FreeLibrary(again));
    EXPECT_NE(GetProcAddress(m_module, "TestModuleAnswer"), nullptr); // still loaded once

    EXPECT_EQ(LoadLibrary(L"C:\\Program Files\\Road\\nosuchmodule.arx"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_NE(platform::LastModuleError().find(L"nosuchmodule"), std::wstring::npos);
    // GetModuleHandle looks only among loaded modules and loads nothing itself.
    EXPECT_EQ(GetModuleHandle(L"User32.DLL"), nullptr);
}

TEST_F(ModuleTest, StringTablesFollowTheResourceHandleStack) {
    HINSTANCE program = platform::ExecutableModule();
    EXPECT_EQ(AfxGetResourceHandle(), program);
    EXPECT_EQ(Current(1), L"程序标题");
    EXPECT_EQ(Current(2), L"module two"); // only the module has it: found by the search

    // Both modules have string 1, so from here the current handle decides which text wins.
    AfxSetResourceHandle(m_module);
    EXPECT_EQ(Current(1), L"模块标题");
    {
        // The guard puts back the handle it found, not a fixed one. The current handle goes
        // module, program, module, program, module as the two scopes open and close.
        CResourceHandleOverride guard(program);
        EXPECT_EQ(AfxGetResourceHandle(), program);
        EXPECT_EQ(Current(1), L"程序标题");
        {
            CResourceHandleOverride inner(m_module);
            EXPECT_EQ(Current(1), L"模块标题");
        }
        EXPECT_EQ(Current(1), L"程序标题");
    }
    EXPECT_EQ(AfxGetResourceHandle(), m_module);
    // The module is current but has no string 3, so the search goes on to the program.
    EXPECT_EQ(Current(3), L"program only");

    // LoadString with a module looks in that module only.
    EXPECT_EQ(String(m_module, 1), L"模块标题");
    EXPECT_EQ(String(m_module, 3), L"<none>");
    // Null means the program, even though the current resource handle is the module here.
    EXPECT_EQ(String(nullptr, 1), L"程序标题");
    wchar_t small[4];
    // Four characters hold three of text and the terminator, and the count leaves the terminator
    // out: "program only" becomes "pro" and 3.
    EXPECT_EQ(LoadString(program, 3, small, 4), 3);
    EXPECT_EQ(std::wstring(small), L"pro");
    const wchar_t* direct = nullptr;
    // With size 0 LoadString copies nothing. It stores a pointer to the resource's own text in the
    // variable passed as the buffer, and returns the full length. That text need not end in a
    // null, so the next check passes the count of 12.
    EXPECT_EQ(LoadString(program, 3, reinterpret_cast<LPWSTR>(&direct), 0), 12);
    EXPECT_EQ(std::wstring(direct, 12), L"program only");
}

TEST_F(ModuleTest, BinaryResourcesOfEachModule) {
    HRSRC found = FindResource(m_module, MAKEINTRESOURCE(101), L"xml");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(m_module, found), 4u);
    auto* bytes = static_cast<const char*>(LockResource(LoadResource(m_module, found)));
    // The data has no promised terminator, so the size must bound it.
    EXPECT_EQ(std::string(bytes, 4), "<m/>");
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(101), L"XML"), nullptr); // the program has none
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // The program is the current module but lacks this resource, so the answer is the module that
    // has it.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(101), L"XML"), m_module);

    found = FindResource(nullptr, MAKEINTRESOURCE(140), RT_RCDATA);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, found), 3u);
}

TEST_F(ModuleTest, ResourcesGoAwayWithTheModule) {
    HMODULE module = m_module;
    // Cleared first, so that TearDown does not free a load this test has already given back.
    m_module = nullptr;
    ASSERT_TRUE(FreeLibrary(module));
    // A stale handle must fail like a missing string and not reach into unloaded data.
    EXPECT_EQ(String(module, 1), L"<none>");
    EXPECT_EQ(Current(2), L"<none>");
    EXPECT_FALSE(FreeLibrary(module));
    // Loaded again, it has the same handle.
    HMODULE again = LoadLibrary((platform::UnmapPath(ModulesFolder()) + L"\\wintestmod").c_str());
    // This path had no extension at all, and the loader still found the file.
    EXPECT_EQ(again, module);
    EXPECT_EQ(String(again, 1), L"模块标题");
    // Hands the new load to TearDown, which frees it.
    m_module = again;
}

TEST(Resources, DialogAndMenuTemplatesAsData) {
    const platform::DialogTemplate* dialog = platform::FindDialogResource(nullptr, 130);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, L"选项");
    EXPECT_EQ(dialog->style, 0x80C800C4u);
    EXPECT_EQ(dialog->fontName, L"新宋体");
    ASSERT_EQ(dialog->controls.size(), 2u);
    EXPECT_EQ(dialog->controls[1].id, 1005u);
    EXPECT_EQ(dialog->controls[1].windowClass, L"Edit");
    EXPECT_EQ(dialog->controls[0].rect.x, 140);
    EXPECT_EQ(dialog->controls[0].rect.cy, 14);
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(130), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    // Locking a dialog resource gives the address of the registered template itself, so the
    // pointers can be compared.
    EXPECT_EQ(LockResource(LoadResource(nullptr, found)), dialog);

    const platform::MenuTemplate* menu = platform::FindMenuResource(nullptr, 201);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 1u);
    // The entry with empty text counts as an item, so 32772 is at index 2.
    ASSERT_EQ(menu->items[0].popup.size(), 3u);
    EXPECT_EQ(menu->items[0].popup[2].id, 32772u);
    EXPECT_EQ(menu->items[0].popup[1].flags, 0x800u);
}

TEST(Resources, FileBackedResourceIsReadOnFirstUse) {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/resource_test_XXXXXX";
    std::string dir = ::mkdtemp(pattern);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything reads it.
    std::ofstream(dir + "/Template.xml", std::ios::binary) << "<project/>";
    HINSTANCE program = platform::ExecutableModule();
    // Spelt in another case than the file, so the path mapping must match names without regard to
    // case.
    std::wstring path = platform::UnmapPath(dir) + L"\\TEMPLATE.XML";
    platform::RegisterResources(program,
                                {.binaries = {{.type = L"XML", .name = 150, .file = path},
                                              {.type = L"XML", .name = 151, .file = L"C:\\missing.xml"}}});
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(150), L"Xml");
    ASSERT_NE(found, nullptr);
    // The size is asked before any load, so it has to come from the file: "<project/>" is 10
    // bytes.
    EXPECT_EQ(SizeofResource(nullptr, found), 10u);
    EXPECT_EQ(std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, found))), 10),
              "<project/>");
    found = FindResource(nullptr, MAKEINTRESOURCE(151), L"XML");
    // Finding checks only the registration, so a missing file shows up first when the resource is
    // loaded.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(LoadResource(nullptr, found), nullptr);
    fs::remove_all(dir);
}

} // namespace
