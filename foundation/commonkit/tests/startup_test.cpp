/*
 * Checks what the kit settles when it starts: which INIT.ini it uses, how the paths in it are
 * expanded, and which defaults apply without one. Results are cached, so a test that changes the
 * settings must first write the files and registry values, then call ResetCaches and then StartUp.
 */
#include "kit_test.h"

#include "base/winconst.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"
#include "commonkit/version.h"

namespace {

using kittest::KitTest;
using kittest::WriteText;

class StartUpTest : public KitTest {};

TEST_F(StartUpTest, WithoutInitIniEverythingTakesItsDefault) {
    EXPECT_EQ(KV::CInitSetting().GetFilePath(), L"T:\\kit\\INIT.ini");
    // A missing path comes back as this message and not as an empty string, so testing for
    // emptiness would not detect it.
    EXPECT_EQ(KV::SysINIFilePath(), L"INIT.INI文件中没有设置");
    EXPECT_EQ(KV::UserINIFilePath(), L"INIT.INI文件中没有设置");
    EXPECT_TRUE(KV::CADMenuSetting().GetFilePath().IsEmpty()); // no work folder
    EXPECT_TRUE(GetDSCommandLineToEXE());
}

TEST_F(StartUpTest, InitIniInSysWinsAndPathsAreExpanded) {
    // InstallDir and WorkDir each name a registry value and its root; SoftName and Version form
    // the end of the key, R\1. %INSTALLDIR% gives the folder with a closing backslash, so
    // Sys\System.ini can follow directly.
    const wchar_t* init = L"[System]\r\nCompanyName=T\r\nSoftName=R\r\nVersion=1\r\n"
                          L"[Software]\r\nInstallDir=Install,HKCU\r\nWorkDir=Work,HKCU\r\n"
                          L"[IniFilePath]\r\nSYS=%INSTALLDIR%Sys\\System.ini\r\nUser=T:\\u\\User.ini\r\n"
                          L"[CADMenu]\r\nSaveFileName=Menu.ini\r\n[Debug]\r\nMacroToEXE=1\r\n";
    WriteText(L"T:\\kit\\Sys\\INIT.ini", init);
    // The two files disagree on MacroToEXE, so the value read shows which one was used.
    WriteText(L"T:\\kit\\INIT.ini", L"[Debug]\r\nMacroToEXE=0\r\n");
    // T:\Work is deliberately not created here; the last check shows that the kit makes it.
    std::filesystem::create_directories(Native(L"T:\\Suite"));
    KV::SetRegStr(HKEY_CURRENT_USER, L"SOFTWARE\\Tarvel\\R\\1", L"Install", L"T:\\Suite");
    KV::SetRegStr(HKEY_CURRENT_USER, L"SOFTWARE\\Tarvel\\R\\1", L"Work", L"T:\\Work");
    KV::detail::ResetCaches();
    KV::detail::StartUp(L"T:\\kit\\");

    EXPECT_EQ(KV::CInitSetting().GetFilePath(), L"T:\\kit\\Sys\\INIT.ini");
    EXPECT_TRUE(GetDSMacroToEXE());
    EXPECT_EQ(KV::SysINIFilePath(), L"T:\\Suite\\Sys\\System.ini");
    EXPECT_EQ(KV::UserINIFilePath(), L"T:\\u\\User.ini");
    EXPECT_EQ(KV::CADMenuSetting().GetFilePath(), L"T:\\Work\\Menu.ini");
    EXPECT_TRUE(std::filesystem::is_directory(Native(L"T:\\Work")));
}

TEST_F(StartUpTest, VersionText) {
    EXPECT_EQ(std::wstring(KV::GetLibVersionNumber()), L"[ 1.41 ]-[ 2010/12/01 06:33:09 ]-[ tarvel ]");
    // For wchar_t pointers EXPECT_EQ compares addresses, so this asks for the same buffer on every
    // call.
    EXPECT_EQ(KV::GetLibVersionNumber(), KV::GetLibVersionNumber());
}

TEST_F(StartUpTest, TheLoadedLibraryFoundItsOwnFolder) {
    CString folder = KV::detail::ModuleFolder();
    EXPECT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder.Right(1), L"\\");
}

} // namespace
