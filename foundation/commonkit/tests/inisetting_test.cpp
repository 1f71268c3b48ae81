/*
 * Checks that INI settings are read, written and converted to numbers correctly, using files on
 * the fixture's T: drive. The INISetting tests write a file, load it through the constructor or
 * SetFilePath, and compare the values held in memory with what a second INISetting or ReadText
 * finds on disk. The KV tests read whole sections into arrays and maps, convert zero-separated
 * lists both ways, and turn setting texts into numbers. The number test also follows the shared
 * interaction transcript, so it scripts an answer before a message is due.
 */
#include "kit_test.h"

#include "commonkit/inisetting.h"

#include "mfc/collections.h"

namespace {

using kittest::KitTest;
using kittest::ReadText;
using kittest::WriteText;

class IniSettingTest : public KitTest {};

TEST_F(IniSettingTest, LookupsIgnoreCaseAndFallBackToTheDefault) {
    WriteText(L"T:\\a.ini", L"[Precision]\r\nZERO=0.001\r\nEmpty=\r\n[Debug]\r\nA=1\r\n[debug]\r\nB=2\r\n"
                            L"[NoKeys]\r\n[中文]\r\n名称=道路\r\n");
    INISetting ini(L"T:\\a.ini");
    struct Case {
        const wchar_t* key;
        const wchar_t* section;
        const wchar_t* expected;
    } cases[] = {
        {L"zero", L"precision", L"0.001"},
        {L"ZERO", L"PRECISION", L"0.001"},
        {L"Empty", L"Precision", L""}, // held with an empty value: not the default
        // One section under the upper-case name; of two equal names the first is read.
        {L"a", L"DEBUG", L"1"},
        {L"a", L"debug", L"1"},
        {L"x", L"NoKeys", L"dflt"},
        {L"missing", L"Precision", L"dflt"},
        {L"名称", L"中文", L"道路"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.GetSetting(c.key, L"dflt", c.section), c.expected) << c.section << "/" << c.key;

    CStringArray keys, values;
    // An empty section and an absent one both count 0, so the count alone does not tell them
    // apart.
    EXPECT_EQ(ini.GetAllKeysAndValues(L"NoKeys", keys, values), 0);
    EXPECT_EQ(ini.GetAllKeysAndValues(L"Nowhere", keys, values), 0);
    EXPECT_EQ(keys.GetSize(), 0);
    // The file has ZERO before Empty, yet EMPTY comes back at index 0 and 0.001 at index 1: the
    // keys are upper-cased and do not keep file order, unlike those of KV::ReadIni below.
    ASSERT_EQ(ini.GetAllKeysAndValues(L"precision", keys, values), 2);
    EXPECT_EQ(keys[0], L"EMPTY");
    EXPECT_EQ(values[1], L"0.001");
}

TEST_F(IniSettingTest, SetSettingWritesThroughAndKeepsTheOtherKeys) {
    WriteText(L"T:\\b.ini", L"[Main]\r\nOne=1\r\nTwo=2\r\n");
    INISetting ini(L"T:\\b.ini");
    EXPECT_TRUE(ini.SetSetting(L"Three", L"3", L"Main"));
    EXPECT_TRUE(ini.SetSetting(L"One", L"一", L"main"));
    EXPECT_TRUE(ini.SetSetting(L"Key", L"v", L"New"));
    EXPECT_EQ(ini.GetSetting(L"two", L"", L"MAIN"), L"2");
    EXPECT_EQ(ini.GetSetting(L"one", L"", L"MAIN"), L"一");

    // A second object has only the file to read from, so these values prove that each SetSetting
    // reached the disk and not just the memory of the first object.
    INISetting again(L"T:\\b.ini");
    EXPECT_EQ(again.GetSetting(L"One", L"", L"Main"), L"一");
    EXPECT_EQ(again.GetSetting(L"Three", L"", L"Main"), L"3");
    EXPECT_EQ(again.GetSetting(L"Key", L"", L"New"), L"v");
    EXPECT_NE(ReadText(L"T:\\b.ini").find(L"Two=2"), std::wstring::npos);
}

TEST_F(IniSettingTest, SetSettingCreatesAMissingFile) {
    INISetting ini;
    // False says that nothing could be read, but the path is kept all the same, and the next
    // SetSetting creates the file there.
    EXPECT_FALSE(ini.SetFilePath(L"T:\\new.ini"));
    EXPECT_TRUE(ini.SetSetting(L"Key", L"值", L"Sec"));
    EXPECT_NE(ReadText(L"T:\\new.ini").find(L"[Sec]"), std::wstring::npos);
    // The key is written in the case the caller gave, although lookups ignore case.
    EXPECT_NE(ReadText(L"T:\\new.ini").find(L"Key=值"), std::wstring::npos);
}

TEST_F(IniSettingTest, AFailedWriteReportsFalseAndKeepsTheValueInMemory) {
    INISetting ini;
    ini.SetFilePath(L"T:\\no\\such\\folder\\x.ini");
    EXPECT_FALSE(ini.SetSetting(L"Key", L"v", L"Sec"));
    EXPECT_EQ(ini.GetSetting(L"key", L"", L"sec"), L"v");
}

TEST_F(IniSettingTest, AMissingFileKeepsWhatWasRead) {
    WriteText(L"T:\\first.ini", L"[S]\r\nK=first\r\n");
    INISetting ini(L"T:\\first.ini");
    // The failed load switches the path but leaves the old values, so afterwards the settings in
    // memory and GetFilePath belong to different files.
    EXPECT_FALSE(ini.SetFilePath(L"T:\\missing.ini"));
    EXPECT_EQ(ini.GetSetting(L"K", L"", L"S"), L"first");
    EXPECT_EQ(ini.GetFilePath(), L"T:\\missing.ini");
}

TEST_F(IniSettingTest, ReadIniArrayAndMapForms) {
    WriteText(L"T:\\c.ini", L"[S]\r\nb=2\r\na=1\r\n");
    CStringArray keys, values;
    // An empty key array asks for the whole section and is filled with the keys found.
    EXPECT_TRUE(KV::ReadIni(L"S", keys, values, L"T:\\c.ini"));
    ASSERT_EQ(keys.GetSize(), 2);
    EXPECT_EQ(keys[0], L"b"); // file order
    EXPECT_EQ(values[1], L"1");

    CStringArray asked, got;
    asked.Add(L"a");
    asked.Add(L"zz");
    // Keys passed in are looked up one by one. The absent zz yields an empty text, which keeps
    // got[i] matched to asked[i].
    EXPECT_TRUE(KV::ReadIni(L"S", asked, got, L"T:\\c.ini"));
    ASSERT_EQ(got.GetSize(), 2);
    EXPECT_EQ(got[0], L"1");
    EXPECT_EQ(got[1], L"");

    CStringArray none, noValues;
    // A missing file still returns true with no values, so true does not prove that anything was
    // read.
    EXPECT_TRUE(KV::ReadIni(L"S", none, noValues, L"T:\\missing.ini"));
    EXPECT_EQ(noValues.GetSize(), 0);

    CMapStringToString map;
    EXPECT_TRUE(KV::ReadIni(L"S", map, L"T:\\c.ini", true));
    CString v;
    // The file has a lower-case a; finding A shows that this call stored the map's keys in upper
    // case.
    EXPECT_TRUE(map.Lookup(L"A", v));
    // The map still holds the entries of the call before. A section that is not found returns
    // false and must also empty it.
    EXPECT_FALSE(KV::ReadIni(L"Nope", map, L"T:\\c.ini", true));
    EXPECT_EQ(map.GetCount(), 0);
}

TEST_F(IniSettingTest, ZeroSeparatedLists) {
    const wchar_t list[] = L"one\0two\0\0";
    CStringArray texts;
    texts.Add(L"old");
    ASSERT_EQ(KV::Get00Strings(list, texts), 2);
    EXPECT_EQ(texts[1], L"two");

    // Without a buffer the function allocates one with new[], and the caller has to delete[] it.
    wchar_t* built = KV::Get00Buffer(texts, nullptr, 0);
    // Nine characters: 3 + 1 for one, 3 + 1 for two, and the zero that ends the list.
    EXPECT_EQ(std::wstring(built, 9), std::wstring(L"one\0two\0\0", 9));
    delete[] built;

    wchar_t buffer[16];
    EXPECT_EQ(KV::Get00Buffer(texts, buffer, sizeof(buffer)), buffer);
    EXPECT_EQ(std::wstring(buffer, 9), std::wstring(L"one\0two\0\0", 9));
    wchar_t small[4];
    // Sizes are passed in bytes. Four characters cannot hold the nine needed, so the result is
    // null.
    EXPECT_EQ(KV::Get00Buffer(texts, small, sizeof(small)), nullptr);
}

// A setting's number is read by the row rule: a value that is no number is
// named to the designer once and its default used; an empty or missing
// value gives the default without a word.
TEST_F(IniSettingTest, ASettingThatIsNoNumberIsNamedOnceAndItsDefaultUsed) {
    WriteText(L"T:\\n.ini", L"[板块]\r\n宽度=3.75\r\n坡度=-1.5\r\n个数=4\r\n空=\r\n字=abc\r\n指数=1e2\r\n"
                            L"非数=nan\r\n无穷=inf\r\n双号=--1\r\n两点=1.2.3\r\n点数=2.5\r\n");
    INISetting ini(L"T:\\n.ini");
    const struct {
        const wchar_t* key;
        double number;  // read with the default 9
        int integer;    // read with the default 7
        bool named;     // a message names the value
    } cases[] = {
        {L"宽度", 3.75, 7, true},  {L"坡度", -1.5, 7, true}, {L"个数", 4, 4, false},
        {L"空", 9, 7, false},      {L"缺", 9, 7, false},     {L"字", 9, 7, true},
        {L"指数", 9, 7, true},     {L"非数", 9, 7, true},    {L"无穷", 9, 7, true},
        {L"双号", 9, 7, true},     {L"两点", 9, 7, true},    {L"点数", 2.5, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.key).GetString());
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        // One answer serves all four reads below. The fixture checks that the script was used up,
        // so a value that raises no message must not get one.
        if (c.named) Script(L"ok");
        EXPECT_EQ(KV::GetSettingNumber(ini, c.key, 9.0, L"板块"), c.number);
        // 2.5 is no integer: it gives the default 7 and a message, and is not cut to 2.
        EXPECT_EQ(KV::GetSettingInteger(ini, c.key, 7, L"板块"), c.integer);
        // Read again: named no more.
        EXPECT_EQ(KV::GetSettingNumber(ini, c.key, 9.0, L"板块"), c.number);
        EXPECT_EQ(KV::GetSettingInteger(ini, c.key, 7, L"板块"), c.integer);
        const auto transcript = platform::Interaction::Instance().Transcript();
        const std::wstring value = ini.GetSetting(c.key, L"", L"板块").GetString();
        const std::wstring named = L"设置T:\\n.ini[板块]" + std::wstring(c.key) + L"的值" + value + L"不是数";
        int times = 0;
        for (std::size_t i = before; i < transcript.size(); ++i)
            if (transcript[i].find(named) != std::wstring::npos) ++times;
        EXPECT_EQ(times, c.named ? 1 : 0);
    }
    const std::size_t before = platform::Interaction::Instance().Transcript().size();
    Script(L"ok");
    EXPECT_EQ(KV::SettingNumber(L" 2.5 ", 1.0, L"HKCU\\Road\\Gap"), 2.5);
    EXPECT_EQ(KV::SettingNumber(L"2,5", 1.0, L"HKCU\\Road\\Gap"), 1.0);
    const auto transcript = platform::Interaction::Instance().Transcript();
    ASSERT_GT(transcript.size(), before);
    // The first new entry is already about 2,5, so the blanks around 2.5 were accepted without a
    // message.
    EXPECT_NE(transcript[before].find(L"设置HKCU\\Road\\Gap的值2,5不是数,用默认值1"), std::wstring::npos);
}

} // namespace
