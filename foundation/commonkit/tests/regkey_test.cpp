#include "kit_test.h"

#include "commonkit/regkey.h"
#include "commonkit/strtools.h"

#include "base/winconst.h"

namespace {

using kittest::KitTest;

const wchar_t* const kInit = L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=3.0\r\n"
                             L"[Software]\r\nOnUse=OnUse,HKCU\r\nType=Type\r\nWorkDir=Work,hkcu\r\n";

class RegKeyTest : public KitTest {};

TEST_F(RegKeyTest, ProductKeyPath) {
    EXPECT_EQ(KV::GetSoftRegItem(), L"SOFTWARE\\Tar Vel\\\\");
    StartKit(kInit);
    EXPECT_EQ(KV::GetSoftRegItem(), L"SOFTWARE\\Tarvel\\Road\\3.0");
    EXPECT_EQ(KV::RegItem(), L"Road");
    EXPECT_EQ(KV::RegVer(), L"3.0");
    StartKit(L"[System]\r\nCompanyName=T\r\n");
    EXPECT_EQ(KV::GetSoftRegItem(), L"SOFTWARE\\Tarvel\\\\");
}

TEST_F(RegKeyTest, StringAccessorsCopyValuesWhole) {
    EXPECT_TRUE(KV::SetRegStr(HKEY_CURRENT_USER, L"Software\\T\\A", L"Name", L"道路"));
    CString text = L"old";
    EXPECT_TRUE(KV::GetRegStr(HKEY_CURRENT_USER, L"software\\t\\a", L"name", text));
    EXPECT_EQ(text, L"道路");
    text = L"old";
    EXPECT_FALSE(KV::GetRegStr(HKEY_CURRENT_USER, L"Software\\T\\A", L"Missing", text));
    EXPECT_FALSE(KV::GetRegStr(HKEY_CURRENT_USER, L"Software\\T\\None", L"Name", text));
    EXPECT_EQ(text, L"old");
    EXPECT_FALSE(KV::SetRegStr(HKEY_CURRENT_USER, L"Software\\T\\A", L"Name", nullptr));

    std::wstring big(3000, L'z');
    EXPECT_TRUE(KV::SetRegStr(HKEY_CURRENT_USER, L"Software\\T\\A", L"Big", big.c_str()));
    EXPECT_TRUE(KV::GetRegStr(HKEY_CURRENT_USER, L"Software\\T\\A", L"Big", text));
    EXPECT_EQ(text.GetLength(), 3000);

    CKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, L"Software\\T\\A", KEY_READ));
    CString value = L"x";
    EXPECT_TRUE(key.GetStringValue(value, L"Big"));
    EXPECT_EQ(value.GetLength(), 3000);
    EXPECT_FALSE(key.GetStringValue(value, L"Missing"));
    EXPECT_TRUE(value.IsEmpty());
}

TEST_F(RegKeyTest, KeyClassCreatesEnumeratesAndCounts) {
    CKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, L"Software\\T\\Tree", KEY_ALL_ACCESS));
    EXPECT_TRUE(key.SetStringValue(L"v", L""));
    key.Close();
    for (const wchar_t* sub : {L"Software\\T\\Tree\\b", L"Software\\T\\Tree\\a"}) {
        CKey child;
        EXPECT_TRUE(child.Create(HKEY_CURRENT_USER, sub, KEY_ALL_ACCESS));
    }
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, L"Software\\T\\Tree", KEY_READ));
    DWORD count = 0;
    EXPECT_TRUE(key.GetSubKeyCount(count));
    EXPECT_EQ(count, 2u);
    CString name;
    EXPECT_TRUE(key.EnumKey(0, name));
    EXPECT_EQ(name, L"a");
    EXPECT_FALSE(key.EnumKey(2, name));
    CString def;
    EXPECT_TRUE(key.GetStringValue(def, nullptr));
    EXPECT_EQ(def, L"v");
    EXPECT_FALSE(CKey().Open(HKEY_CURRENT_USER, L"Software\\T\\Nothing", KEY_READ));
}

TEST_F(RegKeyTest, ValueReferencesChooseTheRoot) {
    StartKit(kInit);
    const CString product = KV::GetSoftRegItem();
    struct Case {
        const wchar_t* reference;
        HKEY root;
        const wchar_t* value;
    } cases[] = {
        {L"OnUse,HKCU", HKEY_CURRENT_USER, L"OnUse"},
        {L"OnUse,hkcu", HKEY_CURRENT_USER, L"OnUse"},
        {L"OnUse", HKEY_LOCAL_MACHINE, L"OnUse"},
        {L"OnUse, HKCU", HKEY_LOCAL_MACHINE, L"OnUse"},
        {L"", HKEY_LOCAL_MACHINE, L""},
    };
    for (const Case& c : cases) {
        platform::ResetRegistry();
        std::filesystem::remove_all(m_root / "registry");
        std::filesystem::create_directories(m_root / "registry");
        platform::ResetRegistry();
        KV::SetRegStr(c.root, product, c.value, L"found");
        StartKit(
            std::wstring(
                L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=3.0\r\n[Software]\r\nInstallDir=") +
            c.reference + L"\r\n");
        CString text;
        EXPECT_TRUE(KV::GetRegInstallDir(text)) << c.reference;
        EXPECT_EQ(text, L"found") << c.reference;
    }
}

TEST_F(RegKeyTest, OnUseAndPartCodes) {
    StartKit(kInit);
    EXPECT_EQ(KV::GetOnUse(), 0);
    EXPECT_EQ(KV::GetZULPart(), ZUL_NONE);

    // Written through before a read: the next read sees the registry.
    StartKit(kInit);
    EXPECT_TRUE(KV::SetOnUse(3));
    EXPECT_EQ(KV::GetOnUse(), 3);
    CString text;
    EXPECT_TRUE(KV::GetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"OnUse", text));
    EXPECT_EQ(text, L"3");
    // Written through after a read too.
    EXPECT_TRUE(KV::SetOnUse(6));
    EXPECT_EQ(KV::GetOnUse(), 6);
    EXPECT_TRUE(KV::GetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"OnUse", text));
    EXPECT_EQ(text, L"6");

    const int parts[][2] = {{1, 2}, {2, 3}, {3, 5}, {4, 4}, {5, 4}, {6, 6}, {7, 7}, {8, 8}, {9, -1}, {0, -1}};
    for (const auto& p : parts) {
        KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"OnUse", KV::IntToStr(p[0]));
        StartKit(kInit);
        EXPECT_EQ(KV::GetZULPart(), p[1]) << p[0];
    }
    // A value that is no number is named and reads as none.
    KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"OnUse", L" 5x");
    StartKit(kInit);
    Script(L"ok");
    EXPECT_EQ(KV::GetOnUse(), 0);
}

TEST_F(RegKeyTest, VersionType) {
    const std::pair<const wchar_t*, int> cases[] = {{L"2", 2},  {L"1", 1},  {L"3", 3},
                                                    {L"7", -1}, {L"x", -1}, {L"", -1}};
    for (const auto& [text, expected] : cases) {
        StartKit(kInit);
        KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"Type", text);
        if (std::wstring(text) == L"x") Script(L"ok"); // no number: named
        EXPECT_EQ(KV::GetVerType(), expected) << text;
    }
}

TEST_F(RegKeyTest, WorkDirValue) {
    StartKit(kInit);
    EXPECT_TRUE(KV::SetRegWorkDir(L"T:\\work"));
    CString text;
    EXPECT_TRUE(KV::GetRegWorkDir(text));
    EXPECT_EQ(text, L"T:\\work");
}

TEST_F(RegKeyTest, CopyAndDeleteKeyTrees) {
    std::wstring big(5000, L'q');
    KV::SetRegStr(HKEY_CURRENT_USER, L"Software\\P\\Src", L"Name", L"n");
    KV::SetRegStr(HKEY_CURRENT_USER, L"Software\\P\\Src\\Sub\\Deep", L"Big", big.c_str());
    {
        CKey key;
        ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, L"Software\\P\\Src", KEY_ALL_ACCESS));
        DWORD number = 42;
        RegSetValueEx(key.Handle(), L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    }
    EXPECT_TRUE(KV::CopyRegKeyTree(L"Software\\P\\Src", L"Software\\P\\Dst"));
    CString text;
    EXPECT_TRUE(KV::GetRegStr(HKEY_CURRENT_USER, L"Software\\P\\Dst", L"Name", text));
    EXPECT_EQ(text, L"n");
    EXPECT_TRUE(KV::GetRegStr(HKEY_CURRENT_USER, L"Software\\P\\Dst\\Sub\\Deep", L"Big", text));
    EXPECT_EQ(text.GetLength(), 5000);
    {
        CKey key;
        ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, L"Software\\P\\Dst", KEY_READ));
        DWORD type = 0, number = 0, size = 4;
        EXPECT_EQ(
            RegQueryValueEx(key.Handle(), L"Count", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
            ERROR_SUCCESS);
        EXPECT_EQ(type, REG_DWORD);
        EXPECT_EQ(number, 42u);
    }
    EXPECT_FALSE(KV::CopyRegKeyTree(L"Software\\P\\Missing", L"Software\\P\\Other"));
    EXPECT_FALSE(CKey().Open(HKEY_CURRENT_USER, L"Software\\P\\Other", KEY_READ));

    EXPECT_TRUE(KV::DeleteRegKeyTree(L"Software\\P\\Dst"));
    EXPECT_FALSE(CKey().Open(HKEY_CURRENT_USER, L"Software\\P\\Dst", KEY_READ));
    EXPECT_TRUE(CKey().Open(HKEY_CURRENT_USER, L"Software\\P\\Src\\Sub", KEY_READ));
    EXPECT_FALSE(KV::DeleteRegKeyTree(L""));
}

} // namespace
