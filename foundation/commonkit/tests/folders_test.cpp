#include "kit_test.h"

#include "base/winconst.h"

#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"

#include "mfc/collections.h"
#include "win/env.h"
#include "win/handle.h"

#include <vector>

namespace {

using kittest::KitTest;

const wchar_t* const kInit =
    L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
    L"[Software]\r\nInstallDir=Install,HKCU\r\nLocalDir=Local,HKCU\r\nWorkDir=Work,HKCU\r\n"
    L"LocalDirName=\\Local\\\r\n";

class FoldersTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        StartKit(kInit);
    }
    void SetValue(const wchar_t* name, const wchar_t* value) {
        KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), name, value);
    }
    CString Env(const wchar_t* name) {
        wchar_t buffer[4096] = {};
        SetLastError(0);
        if (GetEnvironmentVariable(name, buffer, 4096) == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return CString(L"<unset>");
        return CString(buffer);
    }
};

TEST_F(FoldersTest, InstallFolderIsTrimmedAndLookedUpUntilFound) {
    CString folder;
    SetValue(L"Install", L"  T:\\Suite\\\\  ");
    EXPECT_FALSE(KV::GetInstallDir(folder)); // does not exist yet: not cached
    std::filesystem::create_directories(Native(L"T:\\Suite"));
    EXPECT_TRUE(KV::GetInstallDir(folder));
    EXPECT_EQ(folder, L"T:\\Suite\\");
    SetValue(L"Install", L"T:\\Other");
    EXPECT_TRUE(KV::GetInstallDir(folder)); // kept for the process
    EXPECT_EQ(folder, L"T:\\Suite\\");
}

TEST_F(FoldersTest, LocalFolderWithItsSubfolderName) {
    CString folder;
    SetValue(L"Local", L"T:\\Data\\");
    std::filesystem::create_directories(Native(L"T:\\Data\\Local"));
    EXPECT_TRUE(KV::GetLocalDir(folder));
    EXPECT_EQ(folder, L"T:\\Data\\Local\\");

    StartKit(
        L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n[Software]\r\nLocalDir=Local,HKCU\r\n");
    EXPECT_TRUE(KV::GetLocalDir(folder));
    EXPECT_EQ(folder, L"T:\\Data\\");
}

TEST_F(FoldersTest, WorkFolderIsCreatedWhenMissing) {
    CString folder;
    EXPECT_FALSE(KV::GetWorkDir(folder)); // no value
    SetValue(L"Work", L"T:\\w\\x\\y\\");
    EXPECT_TRUE(KV::GetWorkDir(folder));
    EXPECT_EQ(folder, L"T:\\w\\x\\y\\");
    EXPECT_TRUE(std::filesystem::is_directory(Native(L"T:\\w\\x\\y")));
    kittest::WriteText(L"T:\\file", L"x");
    SetValue(L"Work", L"T:\\file\\sub");
    EXPECT_FALSE(KV::GetWorkDir(folder));
}

TEST_F(FoldersTest, FixSystemDirByType) {
    SetValue(L"Install", L"T:\\Suite");
    std::filesystem::create_directories(Native(L"T:\\Suite"));
    struct Case {
        FSD_DirType type;
        const wchar_t* sub;
        const wchar_t* expected;
    } cases[] = {
        {FSD_INSTALL, L"Sys", L"T:\\Suite\\Sys\\"},     {FSD_INSTALL, L"", L"T:\\Suite\\"},
        {FSD_INSTALL, L"\\Sys\\", L"T:\\Suite\\Sys\\"}, {FSD_INSTALL, L"*.dat", L"T:\\Suite.dat\\"},
        {static_cast<FSD_DirType>(64), L"Sys", L""},    {FSD_ACAD, L"Sys", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KV::FixSystemDir(c.type, c.sub), c.expected) << c.sub;
}

TEST_F(FoldersTest, FixSystemDirExpandsVariablesAndRestoresTheEnvironment) {
    SetValue(L"Install", L"T:\\Suite");
    std::filesystem::create_directories(Native(L"T:\\Suite"));
    SetEnvironmentVariable(L"WORKDIR", L"before");
    EXPECT_EQ(KV::FixSystemDir(L"%INSTALLDIR%Sys\\INIT.ini"), L"T:\\Suite\\Sys\\INIT.ini");
    EXPECT_EQ(KV::FixSystemDir(L"%InstallDir%a\\*.x"), L"T:\\Suite\\a.x");
    EXPECT_EQ(KV::FixSystemDir(L"[%ACADDIR%]"), L"[]");
    EXPECT_EQ(Env(L"INSTALLDIR"), L"<unset>");
    EXPECT_EQ(Env(L"WORKDIR"), L"before");
    SetEnvironmentVariable(L"WORKDIR", nullptr);

    CStringArray texts, names, values;
    texts.Add(L"%ProfileName%-%X%");
    texts.Add(std::wstring(3000, L'a').c_str());
    names.Add(L"ProfileName");
    names.Add(L"X");
    values.Add(L"P");
    KV::FixSystemDir(texts, names, values);
    EXPECT_EQ(texts[0], L"P-%X%");
    EXPECT_EQ(texts[1].GetLength(), 3000); // no cut at 1,024 characters
    EXPECT_EQ(Env(L"ProfileName"), L"<unset>");
}

TEST_F(FoldersTest, ProjectFolderAndItsSettings) {
    CString folder, name;
    EXPECT_FALSE(KV::GetSoftwareProjectDir(folder));
    EXPECT_FALSE(KV::GetSoftwareProjectName(name));
    EXPECT_FALSE(KV::SetSoftwareProjectDir(L"T:\\Jobs\\Missing"));
    kittest::WriteText(L"T:\\Jobs\\Road7\\Project.INI", L"[P]\r\nK=v\r\n");
    EXPECT_TRUE(KV::SetSoftwareProjectDir(L"T:\\Jobs\\Road7\\\\"));
    EXPECT_TRUE(KV::GetSoftwareProjectDir(folder));
    EXPECT_EQ(folder, L"T:\\Jobs\\Road7\\");
    EXPECT_TRUE(KV::GetSoftwareProjectName(name));
    EXPECT_EQ(name, L"Road7");
    EXPECT_EQ(KV::GCINIFilePath(), L"T:\\Jobs\\Road7\\Project.INI");
    EXPECT_EQ(KV::CGCSetting().GetSetting(L"k", L"", L"p"), L"v");
}

TEST_F(FoldersTest, CommonFilesFolder) {
    CString folder;
    EXPECT_FALSE(KV::GetKVCommonFilesDir(folder));
    KV::SetRegStr(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"CommonFilesDir",
                  L"C:\\Program Files\\Common Files\\");
    EXPECT_TRUE(KV::GetKVCommonFilesDir(folder));
    EXPECT_EQ(folder, L"C:\\Program Files\\Common Files\\Tarvel Shared\\CAD");
}

TEST_F(FoldersTest, FolderBrowser) {
    Script(L"folder T:\\pick\\\ncancel");
    CString folder = L"unchanged";
    EXPECT_TRUE(KV::GetDirFormShell(nullptr, L"选择文件夹", folder));
    EXPECT_EQ(folder, L"T:\\pick\\");
    folder = L"unchanged";
    EXPECT_FALSE(KV::GetDirFormShell(nullptr, L"选择文件夹", folder));
    EXPECT_EQ(folder, L"unchanged");
}

TEST_F(FoldersTest, PathEntriesAreAddedAndRemovedWhole) {
    struct Case {
        const wchar_t* path;
        const wchar_t* folders;
        const wchar_t* added;
        const wchar_t* removed;
    } cases[] = {
        {L"C:\\WIN;C:\\BIN;C:\\X", L"c:\\bin", L"C:\\WIN;C:\\X;c:\\bin", L"C:\\WIN;C:\\X"},
        {L"C:\\BINARY;C:\\A", L"C:\\BIN;", L"C:\\BINARY;C:\\A;C:\\BIN", L"C:\\BINARY;C:\\A"},
        {L"C:\\a\\;D:\\b", L"c:\\A;d:\\B\\", L"c:\\A;d:\\B\\", L""},
        {L"", L"C:\\new", L"C:\\new", L""},
    };
    for (const Case& c : cases) {
        SetEnvironmentVariable(L"Path", c.path);
        EXPECT_TRUE(KV::AddPathEnvironmentVariable(c.folders));
        EXPECT_EQ(Env(L"Path"), c.added) << c.path;
        SetEnvironmentVariable(L"Path", c.path);
        EXPECT_TRUE(KV::RemovePathEnvironmentVariable(c.folders));
        EXPECT_EQ(Env(L"Path"), c.removed) << c.path;
    }
    std::wstring longPath;
    for (int i = 0; i < 600; ++i)
        longPath += L"C:\\folder" + std::to_wstring(i) + L";";
    longPath += L"C:\\end";
    SetEnvironmentVariable(L"Path", longPath.c_str());
    EXPECT_TRUE(KV::AddPathEnvironmentVariable(L"C:\\mine"));
    std::vector<wchar_t> buffer(longPath.size() + 64, L'\0');
    GetEnvironmentVariable(L"Path", buffer.data(), static_cast<DWORD>(buffer.size()));
    EXPECT_EQ(std::wstring(buffer.data()), longPath + L";C:\\mine"); // no length cap
}

} // namespace
