// The installed products of the loader's tests: entries of every kind and
// their install folders, made by the case.
#pragma once

#include "launchpad/products/products.h"

#include "lpfixture.h"

namespace lptest {

// Two configured products (one found one folder down, the first of two
// subfolders), a legacy product whose RegPath names its root, one whose
// RegPath has no backslash, and the entries that are left out.
inline void WriteProductFixture() {
    suitetest::WriteBytes(L"T:\\apps\\road\\Product.Config", ProductConfig({{3, "道路", "ROAD"}, {4, "", "OTHER"}}));
    suitetest::WriteBytes(L"T:\\apps\\road\\road.arg", "\"%InstallDir%\\sup\"\r\n  plain\\line\r\n");
    suitetest::WriteBytes(L"T:\\apps\\sub\\b\\Product.Config", ProductConfig({{5, "", "SUBB"}}));
    suitetest::WriteBytes(L"T:\\apps\\sub\\c\\Product.Config", ProductConfig({{5, "", "SUBC"}}));
    suitetest::WriteBytes(L"T:\\apps\\semi\\Product.Config", ProductConfig({{1, "", "A;B"}}));
    suitetest::WriteBytes(L"T:\\apps\\nos\\Product.Config",
                          "<?xml version=\"1.0\"?>\n<Tarvel><Product ID=\"1\" Name=\"x\"/></Tarvel>\n");
    suitetest::WriteBytes(L"T:\\apps\\bad\\Product.Config", "<?xml version=\"1.0\"?>\n<Tarvel>\n<Product ID=\"1\">\n</Tarvel>\n");
    suitetest::WriteBytes(L"T:\\legacy\\demo.arg", "\"%ProfileName%\"\r\n");

    WriteEntry(L"a_road", {{L"InstallDir", L"T:\\apps\\road\\"}, {L"ProductId", L"3"}});
    WriteEntry(L"b_sub", {{L"InstallDir", L"T:\\apps\\sub"}, {L"ProductId", L"5"}});
    WriteEntry(L"c_legacy", {{L"RegPath", L"HKEY_LOCAL_MACHINE\\Software\\Demo"},
                             {L"InstallDirRegKeyName", L"Path"},
                             {L"Command", L"DEMO"},
                             {L"BootDir", L"\\boot\\"},
                             {L"SmallIcon", L"\\icons\\s.bmp"},
                             {L"LargeIcon", L"l.bmp"}});
    WriteValues(L"Software\\Demo", {{L"ProductName", L"演示"},
                                    {L"ProfileName", L"DemoProf"},
                                    {L"Path", L"T:\\legacy\\"},
                                    {L"ProfileFilePath", L"\\demo.arg"}});
    WriteEntry(L"d_plain", {{L"RegPath", L"Plain"}, {L"InstallDirRegKeyName", L"Dir"}, {L"Command", L"PLAIN"}});
    WriteValues(L"Plain", {{L"ProductName", L"平"}, {L"ProfileName", L"PlainProf"}, {L"Dir", L"T:\\plain"}});
    WriteEntry(L"e_noid", {{L"InstallDir", L"T:\\apps\\road"}});
    WriteEntry(L"f_mixed", {{L"InstallDir", L"T:\\apps\\road"},
                            {L"ProductId", L"3"},
                            {L"RegPath", L"Plain"},
                            {L"InstallDirRegKeyName", L"Dir"},
                            {L"Command", L"MIXED"}});
    WriteEntry(L"g_noname", {{L"RegPath", L"HKEY_LOCAL_MACHINE\\Software\\Nothing"}, {L"Command", L"NONAME"}});
    WriteEntry(L"h_semicolon", {{L"InstallDir", L"T:\\apps\\semi"}, {L"ProductId", L"1"}});
    WriteEntry(L"i_nosettings", {{L"InstallDir", L"T:\\apps\\nos"}, {L"ProductId", L"1"}});
    WriteEntry(L"j_malformed", {{L"InstallDir", L"T:\\apps\\bad"}, {L"ProductId", L"1"}});
    WriteEntry(L"k_noprofile", {{L"RegPath", L"Plain2"}, {L"InstallDirRegKeyName", L"Dir"}, {L"Command", L"NOPROF"}});
    WriteValues(L"Plain2", {{L"ProductName", L"二"}, {L"ProfileName", L"P2"}, {L"Dir", L"T:\\plain"}});
    WriteEntry(L"l_nodir", {{L"RegPath", L"Plain3"}, {L"InstallDirRegKeyName", L"Dir"}, {L"Command", L"NODIR"}});
    WriteValues(L"Plain3", {{L"ProductName", L"三"}, {L"ProfileName", L"P"}});
}

} // namespace lptest
