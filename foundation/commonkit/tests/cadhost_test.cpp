#include "host_fixture.h"

#include "commonkit/cadhost.h"
#include "commonkit/cadmenu.h"
#include "commonkit/inisetting.h"

#include "win/registry.h"

namespace {

using hosttest::HostTest;
using kittest::ReadText;
using kittest::WriteText;

const std::wstring kR171 = L"Software\\Autodesk\\AutoCAD\\R17.1";

TEST_F(HostTest, ReleaseFormsFollowTheConfiguredRelease) {
    struct Case {
        const wchar_t* configured;
        const wchar_t* shortened;
        const wchar_t* key; // "" when no key
        bool r15;
    } cases[] = {
        {L"17.1", L"17.1", L"Software\\Autodesk\\AutoCAD\\R17.1", false},
        {L"17", L"17", L"Software\\Autodesk\\AutoCAD\\R17.0", false},
        {L"17.0", L"17", L"Software\\Autodesk\\AutoCAD\\R17.0", false},
        {L" 15 ", L"15", L"Software\\Autodesk\\AutoCAD\\R15.0", true},
        {L"15.0", L"15", L"Software\\Autodesk\\AutoCAD\\R15.0", false},
        {L"20", L"20", L"Software\\Autodesk\\AutoCAD\\R20.0", false}, // no zero of the integer part is lost
        {L"", L"", L"", false},
    };
    for (const Case& c : cases) {
        Start(c.configured);
        EXPECT_EQ(KV::GetStartupAcadVer(), c.shortened) << c.configured;
        EXPECT_EQ(KV::IsStartupWithCadR15(), c.r15) << c.configured;
        CString key = L"unchanged";
        EXPECT_EQ(KV::GetCADRegPos(key), *c.key != 0) << c.configured;
        EXPECT_EQ(key, *c.key ? c.key : L"unchanged");
    }
}

TEST_F(HostTest, GetRegPosReadsTheValueOrSearchesTheProductKeys) {
    Set(HKEY_LOCAL_MACHINE, kR171 + L"\\A\\Other", L"x", L"1");
    Set(HKEY_LOCAL_MACHINE, kR171 + L"\\B\\Wanted", L"x", L"1");
    CString sub = L"\\Wanted";
    ASSERT_TRUE(KV::GetRegPos(HKEY_LOCAL_MACHINE, L"CurVer", sub, nullptr));
    EXPECT_EQ(sub, kR171 + L"\\B\\Wanted");

    Set(HKEY_LOCAL_MACHINE, kR171, L"CurVer", L"A");
    sub = L"";
    ASSERT_TRUE(KV::GetRegPos(HKEY_LOCAL_MACHINE, L"CurVer", sub, nullptr));
    EXPECT_EQ(sub, kR171 + L"\\A\\"); // an empty sub path leaves a trailing backslash

    sub = L"Nowhere";
    EXPECT_FALSE(KV::GetRegPos(HKEY_CURRENT_USER, L"CurVer", sub, nullptr));
    Start(L"");
    EXPECT_FALSE(KV::GetRegPos(HKEY_LOCAL_MACHINE, L"CurVer", sub, nullptr));
}

TEST_F(HostTest, TheCurrentProfileIsTheDefaultValueElseTheFirstWithAConfiguration) {
    InstallHost(L"17.1", L"ACAD-5001:804", L"T:\\CAD17\\", L"道路");
    CString key, name;
    ASSERT_TRUE(KV::GetCADCurConfigName(key, name));
    EXPECT_EQ(key, kR171 + L"\\ACAD-5001:804\\Profiles\\道路\\");
    EXPECT_EQ(name, L"道路");

    std::wstring profiles = kR171 + L"\\ACAD-5001:804\\Profiles";
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, profiles.c_str(), 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    RegDeleteValue(k, L"");
    RegCloseKey(k);
    Set(HKEY_CURRENT_USER, profiles + L"\\Aaa", L"x", L"no configuration");
    ASSERT_TRUE(KV::GetCADCurConfigName(key, name));
    EXPECT_EQ(name, L"道路");

    Start(L"");
    CString untouched = L"keep";
    EXPECT_FALSE(KV::GetCADCurConfigName(key, untouched));
    EXPECT_EQ(untouched, L"keep");
}

TEST_F(HostTest, HostFolderSkipsProductsWithoutTheProgramAndFallsBackToTheServerEntries) {
    Set(HKEY_LOCAL_MACHINE, kR171 + L"\\ACAD-1", L"AcadLocation", L"T:\\Empty\\");
    Set(HKEY_LOCAL_MACHINE, kR171, L"CurVer", L"ACAD-1");
    Set(HKEY_LOCAL_MACHINE, kR171 + L"\\ACAD-2", L"AcadLocation", L"T:\\CAD17\\\\");
    WriteText(L"T:\\CAD17\\acad.exe", L"");
    CString folder;
    ASSERT_TRUE(KV::GetAcadPath(folder));
    EXPECT_EQ(folder, L"T:\\CAD17\\");

    // "17" searches the key R17, which no product uses: the server's class entries decide.
    Start(L"17");
    EXPECT_FALSE(KV::GetAcadPath(folder));
    Set(HKEY_CLASSES_ROOT, L"AutoCAD.Application.17\\CLSID", L"", L"{1234}");
    Set(HKEY_CLASSES_ROOT, L"CLSID\\{1234}\\LocalServer32", L"", L"T:\\Server\\acad.exe /Automation");
    EXPECT_FALSE(KV::GetAcadPath(folder)); // the program is not there
    WriteText(L"T:\\Server\\acad.exe", L"");
    ASSERT_TRUE(KV::GetAcadPath(folder));
    EXPECT_EQ(folder, L"T:\\Server\\");
}

TEST_F(HostTest, OlderReleaseFoldersComeFromTheCurrentProduct) {
    Set(HKEY_LOCAL_MACHINE, L"Software\\Autodesk\\AutoCAD\\R15.0", L"CurVer", L"ACAD-1");
    Set(HKEY_LOCAL_MACHINE, L"Software\\Autodesk\\AutoCAD\\R15.0\\ACAD-1", L"AcadLocation", L"D:\\R15\\\\");
    CString r14, r15, map;
    EXPECT_FALSE(KV::GetAcadR14Path(r14));
    ASSERT_TRUE(KV::GetAcadR15Path(r15));
    EXPECT_EQ(r15, L"D:\\R15\\");
    ASSERT_TRUE(KV::GetAcadMapPath(map));
    EXPECT_EQ(map, L"D:\\R15\\");
}

// --- CAD menu save and restore ---------------------------------------------------

class CadMenuTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        InstallSuite();
        Start(L"17.1",
              L"[CADMenu]\r\nEnableSaveCadMenu=1\r\nEnableRestoreCadMenu=1\r\nOurMenuFlag=ROADMENU,kv\r\n");
        InstallHost(L"17.1", L"ACAD-1", L"T:\\CAD17\\", L"P1");
        WriteText(L"T:\\Work\\ACADMenu.INI", L"[Other]\r\nK=V\r\n");
        KV::CADMenuSetting().SetFilePath(L"T:\\Work\\ACADMenu.INI");
        m_menus = ProfileKey(L"17.1", L"ACAD-1", L"P1") + L"Menus";
        Set(HKEY_CURRENT_USER, m_menus, L"Group1", L"ACAD");
        Set(HKEY_CURRENT_USER, m_menus, L"Group2", L"T:\\Road\\RoadMenu.mnu");
        HKEY k = nullptr;
        RegOpenKeyEx(HKEY_CURRENT_USER, m_menus.c_str(), 0, KEY_ALL_ACCESS, &k);
        DWORD number = 7;
        RegSetValueEx(k, L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
        RegCloseKey(k);
    }
    std::wstring Menu(const wchar_t* name) { return Get(HKEY_CURRENT_USER, m_menus, name); }
    std::wstring Config() {
        return Get(HKEY_CURRENT_USER, ProfileKey(L"17.1", L"ACAD-1", L"P1") + L"General Configuration",
                   L"MenuFile");
    }
    std::wstring m_menus;
};

TEST_F(CadMenuTest, SaveKeepsTheProfileStateAndRestorePutsItBack) {
    CString name;
    ASSERT_TRUE(KV::SRCADMenu(true, name));
    EXPECT_EQ(name, L"P1");
    ASSERT_TRUE(KV::SetIsInSoftware(true));
    EXPECT_TRUE(KV::IsInSoftware());
    std::wstring saved = ReadText(L"T:\\Work\\ACADMenu.INI");
    EXPECT_NE(saved.find(L"*MenuPathName=acad"), std::wstring::npos) << saved;
    EXPECT_NE(saved.find(L"Group1=ACAD"), std::wstring::npos);
    EXPECT_EQ(saved.find(L"Count"), std::wstring::npos); // not a string value

    // The suite changes the profile; a second save is refused while the flag is set.
    Set(HKEY_CURRENT_USER, ProfileKey(L"17.1", L"ACAD-1", L"P1") + L"General Configuration", L"MenuFile",
        L"road");
    Set(HKEY_CURRENT_USER, m_menus, L"Group1", L"RoadMain");
    Set(HKEY_CURRENT_USER, m_menus, L"Group3", L"t:\\road\\kvtools.mnu");
    Set(HKEY_CURRENT_USER, m_menus, L"Group4", L"Express");
    EXPECT_FALSE(KV::SRCADMenu(true, name));
    EXPECT_EQ(ReadText(L"T:\\Work\\ACADMenu.INI"), saved);

    ASSERT_TRUE(KV::SetIsInSoftware(false));
    ASSERT_TRUE(KV::SRCADMenu(false, name));
    EXPECT_EQ(Config(), L"acad");
    EXPECT_EQ(Menu(L"Group1"), L"ACAD");                   // saved text back
    EXPECT_EQ(Menu(L"Group2"), L"T:\\Road\\RoadMenu.mnu"); // saved text back, mark or not
    EXPECT_EQ(Menu(L"Group3"), L"");                       // the suite's entry, by its mark "kv"
    EXPECT_EQ(Menu(L"Group4"), L"Express");                // someone else's entry stays
}

TEST_F(CadMenuTest, SwitchesOffOrAnUnsavedProfileChangeNothing) {
    CString name = L"given";
    Start(L"17.1"); // both switches at their default "0"
    KV::CADMenuSetting().SetFilePath(L"T:\\Work\\ACADMenu.INI");
    EXPECT_FALSE(KV::SRCADMenu(true, name));
    EXPECT_FALSE(KV::SRCADMenu(false, name));
    EXPECT_EQ(name, L"given");

    Start(L"17.1", L"[CADMenu]\r\nEnableRestoreCadMenu=1\r\nOurMenuFlag=ROADMENU\r\n");
    KV::CADMenuSetting().SetFilePath(L"T:\\Work\\ACADMenu.INI");
    EXPECT_FALSE(KV::IsInSoftware()); // no section for the profile
    ASSERT_TRUE(KV::SRCADMenu(false, name));
    EXPECT_EQ(Config(), L"acad");
    EXPECT_EQ(Menu(L"Group2"), L"T:\\Road\\RoadMenu.mnu"); // never saved: nothing written
}

TEST_F(CadMenuTest, AMissingMainMenuIsSavedEmptyAndRestoredEmpty) {
    HKEY k = nullptr;
    std::wstring config = ProfileKey(L"17.1", L"ACAD-1", L"P1") + L"General Configuration";
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, config.c_str(), 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    RegDeleteValue(k, L"MenuFile");
    RegCloseKey(k);
    CString name;
    ASSERT_TRUE(KV::SRCADMenu(true, name));
    EXPECT_NE(ReadText(L"T:\\Work\\ACADMenu.INI").find(L"*MenuPathName=\r\n"), std::wstring::npos);
    Set(HKEY_CURRENT_USER, config, L"MenuFile", L"road");
    ASSERT_TRUE(KV::SRCADMenu(false, name));
    EXPECT_EQ(Config(), L"");
}

TEST_F(CadMenuTest, WithoutACurrentProfileNothingChanges) {
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (kR171 + L"\\ACAD-1\\Profiles").c_str(), 0, KEY_ALL_ACCESS, &k),
              ERROR_SUCCESS);
    RegDeleteTree(k, nullptr);
    RegCloseKey(k);
    CString name = L"given";
    EXPECT_TRUE(KV::SRCADMenu(true, name));
    EXPECT_EQ(name, L"given");
    EXPECT_FALSE(KV::SetIsInSoftware(true));
    EXPECT_EQ(ReadText(L"T:\\Work\\ACADMenu.INI"), L"[Other]\r\nK=V\r\n");
}

} // namespace
