// The phrase file's lines: what a section is when read, the 22 sections
// written in their order, and the phrases that would read back as markers.
#include "phrasebook/library/phrasefile.h"

#include "testkit/tracelines.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

using Sections = std::map<std::wstring, std::vector<std::wstring>>;

CStringArray Lines(std::initializer_list<const wchar_t*> lines) {
    CStringArray array;
    for (const wchar_t* line : lines)
        array.Add(line);
    return array;
}

Sections Contents(const CMapStringToPtr& map) {
    Sections sections;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        CString key;
        void* list = nullptr;
        map.GetNextAssoc(pos, key, list);
        auto& phrases = sections[key.GetString()];
        const auto* array = static_cast<const CStringArray*>(list);
        for (INT_PTR i = 0; i < array->GetSize(); ++i)
            phrases.push_back((*array)[i].GetString());
    }
    return sections;
}

TEST(PhraseFileTest, SectionsAreReadLeniently) {
    struct Case {
        const char* what;
        CStringArray lines;
        Sections sections;
        bool traced;
    } cases[] = {
        {"lowercase markers, sections out of order, lines before the first marker dropped",
         Lines({L"旧的一行", L"#begin_[O]", L"道路", L"桥梁", L"#end_[O]", L"#BEGIN_[B]", L"边坡", L"#END_[B]"}),
         {{L"O", {L"道路", L"桥梁"}}, {L"B", {L"边坡"}}},
         false},
        {"a key twice: the phrases of both in file order",
         Lines({L"#BEGIN_[K]", L"宽度", L"#END_[K]", L"#BEGIN_[K]", L"孔径", L"跨径", L"#END_[K]"}),
         {{L"K", {L"宽度", L"孔径", L"跨径"}}},
         false},
        {"an opening line directly followed by its closing line gives no entry",
         Lines({L"#BEGIN_[K]", L"#END_[K]", L"#BEGIN_[O]", L"常用", L"#END_[O]"}),
         {{L"O", {L"常用"}}},
         false},
        {"an empty later section keeps the earlier one",
         Lines({L"#BEGIN_[K]", L"宽度", L"#END_[K]", L"#BEGIN_[K]", L"#END_[K]"}),
         {{L"K", {L"宽度"}}},
         false},
        {"a section not closed before the next opening line keeps its phrases",
         Lines({L"#BEGIN_[D]", L"道路", L"地面", L"#BEGIN_[O]", L"常用", L"#END_[O]"}),
         {{L"D", {L"道路", L"地面"}}, {L"O", {L"常用"}}},
         true},
        {"a section not closed at the end keeps its phrases",
         Lines({L"#BEGIN_[D]", L"道路"}),
         {{L"D", {L"道路"}}},
         true},
        {"lines between a closing line and the next opening line are dropped",
         Lines({L"#BEGIN_[D]", L"道路", L"#END_[D]", L"游离", L"#BEGIN_[O]", L"常用", L"#END_[O]"}),
         {{L"D", {L"道路"}}, {L"O", {L"常用"}}},
         false},
        {"a marker shorter than the markers' least length is a phrase",
         Lines({L"#BEGIN_[S]", L"#END_", L"#BEGIN_", L"#END_[S]"}),
         {{L"S", {L"#END_", L"#BEGIN_"}}},
         false},
    };
    for (const Case& c : cases) {
        suitetest::TraceLines trace;
        CMapStringToPtr map(10);
        phrasebook::ParsePhraseLines(c.lines, map);
        EXPECT_EQ(Contents(map), c.sections) << c.what;
        EXPECT_EQ(trace.Has(L"is not closed"), c.traced) << c.what;
        phrasebook::ClearPhraseMap(map);
    }
}

TEST(PhraseFileTest, EverySectionIsWrittenInItsOrder) {
    CMapStringToPtr map(10);
    phrasebook::EnsureSection(map, L"O").Add(L"常用");
    phrasebook::EnsureSection(map, L"B").Add(L"边坡");
    phrasebook::EnsureSection(map, L"B").Add(L"标高");
    phrasebook::EnsureSection(map, L"E").Add(L"不在任何一节"); // no library section: written after them
    CStringArray lines;
    phrasebook::BuildPhraseLines(map, lines);
    std::vector<std::wstring> expected;
    for (const wchar_t* key = phrasebook::kSectionKeys; *key; ++key) {
        const std::wstring k(1, *key);
        expected.push_back(L"#BEGIN_[" + k + L"]");
        if (k == L"B") expected.insert(expected.end(), {L"边坡", L"标高"});
        if (k == L"O") expected.push_back(L"常用");
        expected.push_back(L"#END_[" + k + L"]");
    }
    expected.insert(expected.end(), {L"#BEGIN_[E]", L"不在任何一节", L"#END_[E]"});
    std::vector<std::wstring> written;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        written.push_back(lines[i].GetString());
    EXPECT_EQ(written, expected);
    EXPECT_EQ(std::wstring(phrasebook::kSectionKeys), L"BCDFGHJKLMNPQRSTWXYZAO");

    // What is written reads back as the same sections.
    CMapStringToPtr back(10);
    phrasebook::ParsePhraseLines(lines, back);
    phrasebook::ClearPhraseMap(map);
    phrasebook::EnsureSection(map, L"O").Add(L"常用");
    phrasebook::EnsureSection(map, L"B").Add(L"边坡");
    phrasebook::EnsureSection(map, L"B").Add(L"标高");
    phrasebook::EnsureSection(map, L"E").Add(L"不在任何一节");
    EXPECT_EQ(Contents(back), Contents(map));
    phrasebook::ClearPhraseMap(map);
    phrasebook::ClearPhraseMap(back);
}

// Files of phrases that a save lost: a key in lowercase is read as the
// library's key, one of no library section is kept under its own; what is
// read is written and reads back as it was.
TEST(PhraseFileTest, EverySectionReadSurvivesASave) {
    struct Case {
        const char* what;
        CStringArray lines;
        Sections sections;
    } cases[] = {
        {"ziku-lowercase-marker.txt", Lines({L"#begin_[b]", L"phrase", L"#end_[b]"}), {{L"B", {L"phrase"}}}},
        {"ziku-unknown-key.txt", Lines({L"#BEGIN_[E]", L"phrase", L"#END_[E]"}), {{L"E", {L"phrase"}}}},
        {"a lowercase letter of no section stays as written",
         Lines({L"#Begin_[e]", L"小写", L"#END_[e]", L"#BEGIN_[o]", L"常用", L"#END_[o]"}),
         {{L"e", {L"小写"}}, {L"O", {L"常用"}}}},
        {"other characters are keys of their own",
         Lines({L"#BEGIN_[]]", L"括号", L"#END_[]]", L"#BEGIN_[路]", L"道路", L"#END_[路]"}),
         {{L"]", {L"括号"}}, {L"路", {L"道路"}}}},
        {"an opening line that ends before its key", Lines({L"#BEGIN_x", L"无键", L"#END_x"}), {{L"", {L"无键"}}}},
        {"phrase-both-cases.txt",
         Lines({L"#BEGIN_[B]", L"one", L"#END_[B]", L"#begin_[b]", L"two", L"#end_[b]"}),
         {{L"B", {L"one", L"two"}}}},
        {"phrase-duplicate-section.txt",
         Lines({L"#BEGIN_[C]", L"first", L"#END_[C]", L"#BEGIN_[C]", L"second", L"#END_[C]"}),
         {{L"C", {L"first", L"second"}}}},
        {"phrase-duplicate-other.txt",
         Lines({L"#BEGIN_[E]", L"kept", L"#END_[E]", L"#BEGIN_[E]", L"also", L"#END_[E]"}),
         {{L"E", {L"kept", L"also"}}}},
        {"a section left open, then one of its key", Lines({L"#BEGIN_[D]", L"开", L"#BEGIN_[D]", L"关", L"#END_[D]"}),
         {{L"D", {L"开", L"关"}}}},
    };
    for (const Case& c : cases) {
        CMapStringToPtr map(10);
        phrasebook::ParsePhraseLines(c.lines, map);
        EXPECT_EQ(Contents(map), c.sections) << c.what;
        CStringArray written;
        phrasebook::BuildPhraseLines(map, written);
        CMapStringToPtr back(10);
        phrasebook::ParsePhraseLines(written, back);
        EXPECT_EQ(Contents(back), c.sections) << c.what;
        phrasebook::ClearPhraseMap(map);
        phrasebook::ClearPhraseMap(back);
    }
}

TEST(PhraseFileTest, SectionNumbersAndMarkers) {
    EXPECT_EQ(phrasebook::SectionKey(1), CString(L"B"));
    EXPECT_EQ(phrasebook::SectionKey(21), CString(L"A"));
    EXPECT_EQ(phrasebook::SectionKey(22), CString(L"O"));
    EXPECT_TRUE(phrasebook::SectionKey(0).IsEmpty());
    EXPECT_TRUE(phrasebook::SectionKey(23).IsEmpty());
    struct Case {
        const wchar_t* phrase;
        bool marker;
    } cases[] = {{L"#END_[X]", true}, {L"#begin_路", true}, {L"#End_", true},  {L"#BEGIN", false},
                 {L"#ENDE", false},   {L"桩号#END_", false}, {L"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(phrasebook::LooksLikeMarker(c.phrase), c.marker) << platform::WideToUtf8(c.phrase);
}

} // namespace
