// The title-frame settings file: made with its default rows, read by size
// and rewritten one row at a time with the rest of the file kept.
#include "titleframes_test.h"

#include "setupdesk/titleframes/tksetting.h"

namespace {

using namespace titleframestest;
using setupdesk::CTkSettingFile;
using Setting = CTkSettingFile::tagTkSetting;

const std::wstring kFile = kUser + L"tkset.cfg";

class TkSettingTest : public TitleFrameTest {};

TEST_F(TkSettingTest, AMissingFileIsMadeWithTheFiveDefaultRows) {
    CTkSettingFile file;
    EXPECT_EQ(file.GetPath().CompareNoCase(kFile.c_str()), 0) << file.GetPath().GetString();
    EXPECT_EQ(suitetest::ReadBytes(kFile),
              "(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
              "(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
              "(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
              "(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n"
              "(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n");
    Setting a4;
    ASSERT_TRUE(file.GetTkSetting(4, a4));
    EXPECT_EQ(a4.name, CString(L"A4"));
    EXPECT_TRUE(a4.centerMarks);
    EXPECT_FALSE(a4.zoneMarks);
    EXPECT_DOUBLE_EQ(a4.margin, 5.0);
    EXPECT_DOUBLE_EQ(a4.bindingMargin, 25.0);
}

// Rows out of order, a lower-case name, flags other than "1", comments and
// a blank line.
const std::wstring kMixed = L"; 图框设置\r\n"
                            L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"\r\n"
                            L"(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"a3\" \"2\" \"0\" \"1\" \"3\" \"2\" \"0.7\" \"6.5\" \"20.0\" \"0.5\")\r\n"
                            L"// 其余\r\n"
                            L"(\"A2\" \"0\" \"1\" \"0\" \"0\" \"3\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n";

TEST_F(TkSettingTest, RowsAreFoundByNameWithoutCaseAndAnyFlagButZeroIsOn) {
    WriteText(kFile, kMixed);
    CTkSettingFile file;
    struct Row {
        int size;
        const wchar_t* name;
        bool centre, zone, countersign;
        int lower, type;
        double width, margin, binding, joint;
    };
    const Row rows[] = {
        {3, L"A3", true, false, true, 1, 2, 0.7, 6.5, 20.0, 0.5},
        {7, L"A2", false, true, false, 0, 3, 1.0, 10.0, 25.0, 1.0}, // out of range: A2
        {-1, L"A2", false, true, false, 0, 3, 1.0, 10.0, 25.0, 1.0},
    };
    for (const Row& r : rows) {
        Setting s;
        ASSERT_TRUE(file.GetTkSetting(r.size, s)) << r.size;
        EXPECT_EQ(s.name, CString(r.name)) << r.size;
        EXPECT_EQ(s.centerMarks, r.centre) << r.size;
        EXPECT_EQ(s.zoneMarks, r.zone) << r.size;
        EXPECT_EQ(s.countersign, r.countersign) << r.size;
        EXPECT_EQ(s.countersignLower, r.lower) << r.size;
        EXPECT_EQ(s.titleBlockType, r.type) << r.size;
        EXPECT_DOUBLE_EQ(s.frameLineWidth, r.width) << r.size;
        EXPECT_DOUBLE_EQ(s.margin, r.margin) << r.size;
        EXPECT_DOUBLE_EQ(s.bindingMargin, r.binding) << r.size;
        EXPECT_DOUBLE_EQ(s.jointLineWidth, r.joint) << r.size;
    }
}

TEST_F(TkSettingTest, WritingReplacesTheRowAtItsPositionAndKeepsEveryOtherLine) {
    WriteText(kFile, kMixed);
    CTkSettingFile file;
    Setting s;
    ASSERT_TRUE(file.GetTkSetting(3, s)); // the flag "2" reads on and is written "1"
    s.name = L"A2";
    s.margin = 7.25;
    // Position 2 is the third row, the "a3" one: it is overwritten whatever
    // its name.
    ASSERT_TRUE(file.SetTkSetting(2, s));
    std::wstring expected = kMixed;
    const std::wstring old = L"(\"a3\" \"2\" \"0\" \"1\" \"3\" \"2\" \"0.7\" \"6.5\" \"20.0\" \"0.5\")";
    expected.replace(expected.find(old), old.size(),
                     L"(\"A2\" \"1\" \"0\" \"1\" \"1\" \"2\" \"0.70\" \"7.25\" \"20.00\" \"0.50\")");
    EXPECT_EQ(ReadText(kFile), expected);
    // The object reads its own row again; the first "A2" row now is the new one.
    Setting back;
    ASSERT_TRUE(file.GetTkSetting(2, back));
    EXPECT_DOUBLE_EQ(back.margin, 7.25);
    EXPECT_FALSE(file.GetTkSetting(3, back)); // no A3 row any more
}

// One rule for blanks (space, tab and the line ends): a line of a full-width
// space is a row for the reader and for the rewrite alike, so the row
// rewritten is the row found, and every other line keeps its bytes (a
// trailing full-width space, trailing blanks, its own line end). The row
// test and the writer took every wide blank for one, the reader only
// space, tab and the line ends.
TEST_F(TkSettingTest, TheRowRewrittenIsTheRowFoundAndOtherLinesKeepTheirBytes) {
    const std::string a0 = "(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")";
    const std::string a1 = "(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")";
    const std::string a2 = "(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")";
    const std::string a3 = "(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")";
    const std::string a4 = "(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")";
    const std::string wide = "\xA1\xA1"; // U+3000 in GBK
    const std::string before = a0 + "\r\n" + wide + "\r\n" + a1 + wide + "\r\n; \xD7\xA2  \r\n" + a2 + "\n" + a3 +
                               "\r\n  " + a4 + "\t\r\n";
    suitetest::WriteBytes(kFile, before);
    CTkSettingFile file;
    Setting s;
    ASSERT_TRUE(file.GetTkSetting(2, s));
    s.margin = 7.25;
    // Rows: A0, the full-width space, A1, A2, A3, A4: position 3 is A2.
    ASSERT_TRUE(file.SetTkSetting(3, s));
    const std::string row = "(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.00\" \"7.25\" \"25.00\" \"1.00\")";
    std::string expected = before;
    expected.replace(expected.find(a2), a2.size(), row);
    EXPECT_EQ(suitetest::ReadBytes(kFile), expected);
    Setting back;
    ASSERT_TRUE(file.GetTkSetting(2, back));
    EXPECT_DOUBLE_EQ(back.margin, 7.25);
}

TEST_F(TkSettingTest, RefusedReadsAndWritesLeaveTheRecordAndTheFile) {
    const std::wstring fourRows =
        L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
        L"(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
        L"; 注释\r\n"
        L"(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
        L"(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n";
    const std::wstring noA4 =
        fourRows + L"(\"A5\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n";
    struct Case {
        const std::wstring* text;
        int readSize;
        int writeIndex;
    };
    const Case cases[] = {{&fourRows, 0, 4}, {&noA4, 4, -1}, {&noA4, 4, 5}};
    for (const Case& c : cases) {
        WriteText(kFile, *c.text);
        CTkSettingFile file;
        Setting s;
        s.name = L"unchanged";
        EXPECT_FALSE(file.GetTkSetting(c.readSize, s)) << c.writeIndex;
        EXPECT_EQ(s.name, CString(L"unchanged"));
        s.name = L"A0";
        EXPECT_FALSE(file.SetTkSetting(c.writeIndex, s)) << c.writeIndex;
        EXPECT_EQ(ReadText(kFile), *c.text) << c.writeIndex;
    }
}

} // namespace
