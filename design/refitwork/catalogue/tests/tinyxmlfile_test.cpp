// RoadRebuild.xml through CTinyXmlFile, on a GBK fixture of the six
// sections: the lookups, a section written once, and the writes that must
// fail without touching the file.
#include "rebuildtest.h"

#include "refitwork/catalogue/tinyxmlfile.h"

#include "base/codepage.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using refitwork::CTinyXmlFile;
using rebuildtest::kUserXml;

// Reads and rewrites a catalogue in the sandbox through CTinyXmlFile, then checks the outcome with
// a freshly loaded wrapper or on the raw bytes. The fixture lays down the GBK catalogue before
// each of its tests, and a test that needs another text writes over it. Read gathers the whole
// file into one Content value, so the states before and after a write compare with a single ==.
// Writing wrappers are closed in a block of their own before the file is read again, so those
// checks see what was saved and not what was held in memory.
std::vector<std::wstring> Texts(const CStringArray& values) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        out.emplace_back(values[i].GetString());
    return out;
}

// Every section's content, read as the pages and the label settings read it.
struct Content {
    std::wstring version;
    // One entry for each name in kSectionOrder, so index 0 is AreaTypes and index 5 is UnitLabel.
    // A missing or empty section gives an empty entry and does not shift the later ones.
    std::vector<std::vector<std::wstring>> sections;
    bool operator==(const Content&) const = default;
};

Content Read(const wchar_t* path) {
    CTinyXmlFile file(path);
    Content content{file.FileVer().GetString(), {}};
    for (const wchar_t* section : refitwork::kSectionOrder) {
        CStringArray values;
        // In a type section the texts lie two levels down, in the fields of its items; in a label
        // section they are direct children. A null item name tells the two apart and picks the
        // reader.
        if (refitwork::ItemNameOf(section) != nullptr)
            file.GetSectionItems(values, section);
        else
            file.GetSectionTexts(values, section);
        content.sections.push_back(Texts(values));
    }
    return content;
}

class CatalogueFileTest : public rebuildtest::RebuildTest {
protected:
    void SetUp() override {
        // The base step comes first because it creates the settings folder that the catalogue is
        // written into.
        RebuildTest::SetUp();
        WriteCatalogue();
    }
};

TEST_F(CatalogueFileTest, RewritingASectionWithItsOwnRowsKeepsEveryOtherSection) {
    const Content before = Read(kUserXml);
    ASSERT_EQ(before.version, L"2.1");
    ASSERT_EQ(before.sections[0].size(), 16u) << "two area types of eight fields";
    EXPECT_EQ(before.sections[0][1], L"路面");
    EXPECT_EQ(before.sections[5], (std::vector<std::wstring>{L"HZ", L"2.5"}));
    {
        CTinyXmlFile file(kUserXml);
        CStringArray rows;
        // The result is the field count of the last item, 8, while rows receives all 16 texts. The
        // writer takes those 16 as two items of eight fields each.
        EXPECT_EQ(file.GetSectionItems(rows, refitwork::kAreaTypes), 8);
        ASSERT_TRUE(file.WriteTypeSection(refitwork::kAreaTypes, rows)) << platform::WideToUtf8(file.LastError().GetString());
    }
    EXPECT_EQ(Read(kUserXml), before);
    // Searching backwards from position 0 can match only at the very start, so this tests what the
    // file begins with.
    const std::string bytes = suitetest::ReadBytes(kUserXml);
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"GBK\"", 0), 0u) << "the declaration is kept";
    // The expected name is encoded in the ANSI code page before the search, so a file saved as
    // UTF-8 would hold other bytes and fail here.
    EXPECT_NE(bytes.find(platform::WideToAnsi(L"<Name>人行道</Name>")), std::string::npos) << "still GBK";
    EXPECT_NE(bytes.find("<!-- the length types -->"), std::string::npos);

    // A new row order and a label section written the same way.
    {
        CTinyXmlFile file(kUserXml);
        CStringArray rows;
        file.GetSectionItems(rows, refitwork::kAreaTypes);
        CStringArray swapped;
        // Texts 8 to 15 are the second item and 0 to 7 the first. Whole groups of eight must move
        // together, since a text gets its field name from its position alone.
        for (INT_PTR i = 8; i < 16; ++i) swapped.Add(rows[i]);
        for (INT_PTR i = 0; i < 8; ++i) swapped.Add(rows[i]);
        ASSERT_TRUE(file.WriteTypeSection(refitwork::kAreaTypes, swapped));
        CStringArray label;
        for (const wchar_t* text : {L"S2", L"3.5"}) label.Add(text);
        ASSERT_TRUE(file.WriteLabelSection(refitwork::kUnitLabel, label));
    }
    const Content after = Read(kUserXml);
    EXPECT_EQ(after.sections[0][0], rebuildtest::kWalkId);
    EXPECT_EQ(after.sections[0][8], rebuildtest::kPaveId);
    EXPECT_EQ(after.sections[5], (std::vector<std::wstring>{L"S2", L"3.5"}));
    // Sections 1 to 4 are the ones neither writer was given; 0 and 5 were rewritten above.
    for (int s = 1; s < 5; ++s)
        EXPECT_EQ(after.sections[s], before.sections[s]) << s;
}

TEST_F(CatalogueFileTest, ItemLookupsCompareIdAndNameInASectionAndAnyFieldWithoutOne) {
    const struct {
        const char* name;
        const wchar_t* key;
        const wchar_t* field;
        const wchar_t* section;
        int found;
        const wchar_t* value; // the value after the call ("old" when untouched)
    } kCases[] = {
        {"by name", L"路面", L"LayerName", refitwork::kAreaTypes, 1, L"RR-PAVE"},
        {"by identifier", rebuildtest::kWalkId, L"Name", refitwork::kAreaTypes, 1, L"人行道"},
        {"identifier in lower case", L"{1a2b3c4d-0002-4A0B-8c0d-0e0f10111202}", L"Pattern", refitwork::kAreaTypes, 1,
         L"ANSI31"},
        {"name and section in other case", L"KERB", L"linetype", L"curvetypes", 1, L"CONTINUOUS"},
        {"a unit text is no key in a section", L"平方米", L"Name", refitwork::kAreaTypes, 0, L"old"},
        {"without a section any field, first match", L"平方米", L"Name", L"", 1, L"路面"},
        {"without a section across sections", rebuildtest::kWellId, L"Mark", L"", 1, L"默认标记"},
        {"the type is in another section", L"Kerb", L"Name", refitwork::kAreaTypes, 0, L"old"},
        {"a field the item lacks", L"路面", L"Linetype", refitwork::kAreaTypes, 0, L"old"},
        {"a section the file lacks", L"路面", L"Name", L"Bridges", 0, L"old"},
    };
    CTinyXmlFile file(kUserXml);
    for (const auto& c : kCases) {
        // Set afresh for each row, because a hit leaves its text behind and a later miss could
        // then not be told from a changed value.
        CString value = L"old";
        // The unit text 平方米 shows both rules: in AreaTypes it is neither an ID nor a Name and
        // finds nothing, while without a section it matches both area types and the first one, 路面,
        // is taken.
        EXPECT_EQ(file.GetItemValue(value, c.key, c.field, c.section), c.found) << c.name;
        EXPECT_EQ(std::wstring(value.GetString()), c.value) << c.name;
    }
    CStringArray names;
    // The 1 means that a document was there; it is not a count, as two names are appended.
    EXPECT_EQ(file.GetFieldValues(names, L"Name", refitwork::kAreaTypes), 1);
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"路面", L"人行道"}));
    // The getter appends, so names left from the call above would show up again in the next
    // result.
    names.RemoveAll();
    file.GetFieldValues(names, L"name", L"");
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"路面", L"人行道", L"Kerb", L"检查井"}));
    CString height;
    // CurveLabel is the only label section with the height 3, the other two have 2.5, so the value
    // also proves that the right section was read.
    EXPECT_EQ(file.GetSectionValue(height, L"curvelabel", L"TEXTHEIGHT"), 1);
    EXPECT_EQ(std::wstring(height.GetString()), L"3");
}

TEST_F(CatalogueFileTest, FilesOutsideTheFormatFindNothingAndLoseNothing) {
    const struct {
        const char* name;
        std::wstring text;
        int items; // GetSectionItems of AreaTypes
        int lookup; // GetItemValue of 路面 in AreaTypes
    } kCases[] = {
        {"a section in upper case",
         L"<RoadRebuild FileVer=\"1\"><AREATYPES><AreaType><ID>x</ID><Name>路面</Name></AreaType></AREATYPES>"
         L"</RoadRebuild>",
         2, 1},
        {"another root", L"<Other><AreaTypes><AreaType><ID>x</ID><Name>路面</Name></AreaType></AreaTypes></Other>", 2,
         0},
        {"no root", L"<?xml version=\"1.0\"?>", 0, 0},
        {"not XML", L"RoadRebuild", 0, 0},
        {"an empty section", L"<RoadRebuild><AreaTypes/></RoadRebuild>", 0, 0},
    };
    for (const auto& c : kCases) {
        WriteCatalogue(c.text);
        CTinyXmlFile file(kUserXml);
        CStringArray values;
        // A row with items expects 2, for the fields ID and Name. Under another root the items are
        // still listed, while the lookup below insists on RoadRebuild and gives 0.
        EXPECT_EQ(file.GetSectionItems(values, refitwork::kAreaTypes), c.items) << c.name;
        CString value;
        EXPECT_EQ(file.GetItemValue(value, L"路面", L"ID", refitwork::kAreaTypes), c.lookup) << c.name;
    }
    // Without a document nothing is written, not even a new file.
    WriteCatalogue(L"RoadRebuild");
    // The bare word parses to no root element, so this wrapper has no document and the writer must
    // refuse.
    CTinyXmlFile broken(kUserXml);
    CStringArray none;
    EXPECT_FALSE(broken.WriteTypeSection(refitwork::kAreaTypes, none));
    EXPECT_EQ(suitetest::ReadText(kUserXml), L"RoadRebuild");
}

TEST_F(CatalogueFileTest, AMissingSectionComesBackAtItsPlace) {
    // AreaLabel is missing too, but no call writes it. A writer makes only its own section again,
    // so the order expected below has five names and not six.
    WriteCatalogue(L"<RoadRebuild FileVer=\"3\"><AreaTypes/><UnitTypes/><UnitLabel/></RoadRebuild>");
    {
        CTinyXmlFile file(kUserXml);
        CStringArray row;
        // Seven texts in the order of kCurveTypeFields, which makes exactly one item.
        for (const wchar_t* text : {L"{ID}", L"Kerb", L"0", L"256", L"CONTINUOUS", L"-3", L"米"}) row.Add(text);
        ASSERT_TRUE(file.WriteTypeSection(refitwork::kCurveTypes, row));
        CStringArray label;
        for (const wchar_t* text : {L"长=", L"0.00", L"Standard", L"2.5", L"0"}) label.Add(text);
        ASSERT_TRUE(file.WriteLabelSection(refitwork::kCurveLabel, label));
    }
    CTinyXmlFile file(kUserXml);
    std::vector<std::wstring> order;
    // The first step down gives the root, the second its first section; from there only sibling
    // elements are visited.
    for (const TiXmlElement* s = file.Document()->FirstChildElement()->FirstChildElement(); s != nullptr;
         s = s->NextSiblingElement())
        order.push_back(platform::AnsiToWide(s->Value()));
    EXPECT_EQ(order, (std::vector<std::wstring>{L"AreaTypes", L"CurveTypes", L"UnitTypes", L"CurveLabel",
                                                L"UnitLabel"}));
    CString name;
    EXPECT_EQ(file.GetItemValue(name, L"{ID}", L"Name", refitwork::kCurveTypes), 1);
    EXPECT_EQ(file.FileVer(), L"3");
}

TEST_F(CatalogueFileTest, AFailedSaveAndATextGbkCannotHoldLeaveTheFileAsItWas) {
    const std::string before = suitetest::ReadBytes(kUserXml);
    {
        CTinyXmlFile file(kUserXml);
        CStringArray rows;
        file.GetSectionItems(rows, refitwork::kAreaTypes);
        // Index 1 is the Name of the first item, so the refusal concerns one text among otherwise
        // valid rows.
        rows[1] = L"路面\U0001F6A7"; // a sign GBK has no code for
        EXPECT_FALSE(file.WriteTypeSection(refitwork::kAreaTypes, rows));
        EXPECT_NE(file.LastError().Find(L"路面"), -1) << platform::WideToUtf8(file.LastError().GetString());
        CString name;
        // The item is looked up by its ID because its Name is the text in doubt.
        EXPECT_EQ(file.GetItemValue(name, rebuildtest::kPaveId, L"Name", refitwork::kAreaTypes), 1);
        EXPECT_EQ(name, L"路面") << "the document is not changed either";
        CStringArray wrongCount;
        // One text cannot fill the eight fields of an area type, so the count alone must cause the
        // refusal.
        wrongCount.Add(L"{ID}");
        EXPECT_FALSE(file.WriteTypeSection(refitwork::kAreaTypes, wrongCount));
    }
    EXPECT_EQ(suitetest::ReadBytes(kUserXml), before);

    // A read-only file in a read-only folder: the save fails and says so.
    namespace fs = std::filesystem;
    const fs::path folder = Native(rebuildtest::kUserSettings);
    fs::permissions(Native(kUserXml), fs::perms::owner_read);
    // The folder has to be locked as well: a save renames a temporary file over the target, which
    // needs write permission on the folder, not on the old file. The execute right stays so that
    // the file can still be opened for reading.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Result and message are kept outside the block and checked only after the permissions are
    // restored, so a failed check does not leave the folder locked.
    bool saved = true;
    CString error;
    {
        CTinyXmlFile file(kUserXml);
        CStringArray rows;
        file.GetSectionItems(rows, refitwork::kAreaTypes);
        // Dropping the second item makes the new content differ from the file, so a save that went
        // through would show in the byte comparison below.
        rows.SetSize(8);
        saved = file.WriteTypeSection(refitwork::kAreaTypes, rows);
        error = file.LastError();
    }
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(Native(kUserXml), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.Find(L"RoadRebuild.xml"), -1) << "the message names the file";
    EXPECT_EQ(suitetest::ReadBytes(kUserXml), before);
}

TEST(TypeIdTest, ANewIdentifierIsABracedGuidWithItsThirdGroupInLowerCase) {
    const std::wregex form(L"\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    // A third group of digits alone, such as 4012, fits either case and proves nothing. This
    // pattern finds an identifier with a real lower-case letter there, and one among the 32 is
    // enough.
    const std::wregex letterInThird(L"\\{[^-]*-[^-]*-[0-9]*[a-f][0-9a-f]*-.*");
    std::vector<std::wstring> ids;
    bool letter = false;
    for (int i = 0; i < 32; ++i) {
        ids.emplace_back(refitwork::NewTypeId().GetString());
        EXPECT_TRUE(std::regex_match(ids.back(), form)) << platform::WideToUtf8(ids.back());
        letter = letter || std::regex_match(ids.back(), letterInThird);
    }
    EXPECT_TRUE(letter) << "some third group holds a letter, in lower case";
    EXPECT_NE(ids[0], ids[1]);
}

} // namespace
