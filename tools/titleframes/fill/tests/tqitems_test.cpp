// Title-block kinds by block name, and the item lists of tqset.cfg.
#include "tftest.h"

#include "titleframes/fill/tqitems.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using tftest::TitleFramesTest;
using titleframes::TqItem;
using titleframes::TqItemTable;

// For the sheet-size names the suffix picks the group and the digit the place in it: _1 gives 2 +
// n and _2 gives 7 + n, so A4_1 is 6 and A1_2 is 8. The case of the letter in 3l does not matter,
// while 3u, a missing suffix and the size A5 give -1.
TEST(TqKinds, TheBlockNameGivesTheKind) {
    const struct {
        const wchar_t* block;
        int kind;
        const wchar_t* name;
    } rows[] = {
        {L"vrtq_0", 0, L"通用式"},        {L"vrtq_3l", 1, L"上下两块式(下)"},     {L"vrtq_3L", 1, L"上下两块式(下)"},
        {L"vrtq_A0_1", 2, L"下通栏式----A0"}, {L"vrtq_A1_1", 3, L"下通栏式----A1"}, {L"vrtq_A4_1", 6, L"下通栏式----A4"},
        {L"vrtq_A1_2", 8, L"上通栏式----A1"}, {L"vrtq_A4_2", 11, L"上通栏式----A4"}, {L"vrtq_3u", -1, L""},
        {L"vrtq_", -1, L""},               {L"vrtq", -1, L""},                     {L"vrtq_A5_2", -1, L""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(titleframes::KindFromBlock(row.block), row.kind) << row.block;
        // A name is asked for only where there is a kind; what -1 would be called is not laid down
        // here.
        if (row.kind >= 0) {
            EXPECT_EQ(std::wstring(titleframes::KindName(row.kind)), row.name) << row.block;
        }
    }
}

class TqItemsTest : public TitleFramesTest {
protected:
    const std::wstring m_path = L"T:\\Road\\using\\tqset.cfg";
};

TEST_F(TqItemsTest, AMissingFileIsMadeWithTwelveEmptyKinds) {
    TqItemTable table;
    ASSERT_TRUE(titleframes::ReadTqItems(m_path.c_str(), table));
    ASSERT_EQ(table.size(), 12u);
    for (const auto& items : table) EXPECT_TRUE(items.empty());
    std::wstring expected;
    // An empty kind is still written as its count and an empty line, so the file has a place for
    // each of the twelve.
    for (int i = 0; i < 12; ++i) expected += L"0\r\n\r\n";
    EXPECT_EQ(ReadText(m_path), expected);
}

TEST_F(TqItemsTest, ItemLinesReadAndWriteBackUnchanged) {
    const std::wstring line = L"图纸名称 * 10.00,30.00 80.00,20.00 中中MC 0.0,0.0 3.5 7";
    std::wstring file = L"1\r\n" + line + L"\r\n\r\n";
    // The other eleven kinds must be present, since a file with fewer counts is refused.
    for (int i = 1; i < 12; ++i) file += L"0\r\n\r\n";
    WriteText(m_path, file);
    TqItemTable table;
    ASSERT_TRUE(titleframes::ReadTqItems(m_path.c_str(), table));
    ASSERT_EQ(table[0].size(), 1u);
    const TqItem& item = table[0][0];
    EXPECT_EQ(std::wstring(item.name), L"图纸名称");
    EXPECT_EQ(std::wstring(item.text), L"*");
    EXPECT_EQ(std::wstring(item.lowerRight), L"80.00,20.00");
    EXPECT_DOUBLE_EQ(item.height, 3.5);
    EXPECT_EQ(item.color, 7);
    ASSERT_TRUE(titleframes::WriteTqItems(m_path.c_str(), table));
    // Corners and offsets are kept as text, so 10.00 does not come back as 10; the height is a
    // number and has to be formatted to the same 3.5.
    EXPECT_EQ(ReadText(m_path), file);

    // Quotes appear only on the fields that need them: the name for its double quote, the text for
    // its blank. The height 3.0 is written as 3.
    TqItem whole = item;
    whole.text = L"道路 平面图";
    whole.height = 3.0;
    whole.name = L"说\"明\\";
    EXPECT_EQ(std::wstring(titleframes::FormatTqItem(whole)),
              L"\"说\\\"明\\\\\" \"道路 平面图\" 10.00,30.00 80.00,20.00 中中MC 0.0,0.0 3 7");
    table[3].push_back(whole);
    ASSERT_TRUE(titleframes::WriteTqItems(m_path.c_str(), table));
    TqItemTable again;
    ASSERT_TRUE(titleframes::ReadTqItems(m_path.c_str(), again));
    ASSERT_EQ(again[3].size(), 1u);
    EXPECT_EQ(std::wstring(again[3][0].text), L"道路 平面图");
    EXPECT_EQ(std::wstring(again[3][0].name), L"说\"明\\");
    EXPECT_EQ(std::wstring(again[3][0].align), L"中中MC") << "the fields after it do not shift";
}

// Files whose items a save changed or lost: a quoted name holding a line
// break or a form feed was written unquoted, so that the file no longer
// read; a height lost its last digits. Each reads back as it was read.
TEST_F(TqItemsTest, WhatIsReadIsSavedSoThatItReadsBack) {
    // Eleven counts on one line complete the twelve kinds. They also show that the reader goes by
    // blanks and not by lines.
    const std::string zeros = " 0 0 0 0 0 0 0 0 0 0 0\r\n";
    const struct {
        const char* label;
        std::string bytes;
        std::wstring name;
        double height;
    } rows[] = {
        {"tqset-quoted-linebreak.cfg", "1 \"a\r\nb\" x 0,0 1,1 MC 0,0 3 7" + zeros, L"a\nb", 3},
        {"tqset-quoted-formfeed.cfg", "1 \"a\fb\" x 0,0 1,1 MC 0,0 3 7" + zeros, L"a\fb", 3},
        {"tqset-height-digits.cfg", "1 n x 0,0 1,1 MC 0,0 1.23456789 7" + zeros, L"n", 1.23456789},
        {"a vertical tab and a full-width space", "1 \"a\vb\xA1\xA1\" x 0,0 1,1 MC 0,0 2.5 7" + zeros,
         L"a\vb\u3000", 2.5},
    };
    // The bytes are written raw, so the line break in the first row is CR LF on disk and a single
    // \n once read. In the last row the two bytes A1 A1 are one full-width space in the GBK code
    // page.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        suitetest::WriteBytes(m_path, row.bytes);
        TqItemTable table;
        ASSERT_TRUE(titleframes::ReadTqItems(m_path.c_str(), table));
        ASSERT_EQ(table[0].size(), 1u);
        EXPECT_EQ(std::wstring(table[0][0].name), row.name);
        // The comparison is exact on purpose: the digits written must give back the very same
        // double, not one close to it.
        EXPECT_EQ(table[0][0].height, row.height);
        ASSERT_TRUE(titleframes::WriteTqItems(m_path.c_str(), table));
        // A fresh table makes sure the values checked come from the file just written.
        TqItemTable back;
        ASSERT_TRUE(titleframes::ReadTqItems(m_path.c_str(), back));
        ASSERT_EQ(back[0].size(), 1u);
        EXPECT_EQ(std::wstring(back[0][0].name), row.name);
        EXPECT_EQ(back[0][0].height, row.height);
        EXPECT_EQ(std::wstring(back[0][0].align), L"MC");
    }
}

// An item that no file could give back is not saved: the message names it
// and the old file stays.
TEST_F(TqItemsTest, AnItemThatWouldNotReadBackIsRefusedByName) {
    // A line break alone can be stored, as the test above shows with a\nb. Refused are a blank
    // before the break, a CR LF pair, which would come back as \n alone, and a character beyond
    // the code page.
    const struct {
        const wchar_t* name;
    } rows[] = {{L"a \nb"}, {L"a\r\nb"}, {L"笑\U0001F600"}};
    // One kind only, unlike the twelve a successful save writes, so that an overwritten file would
    // be noticed.
    const std::string old = "0\r\n\r\n";
    for (const auto& row : rows) {
        suitetest::WriteBytes(m_path, old);
        // The other fields keep their defaults, which leaves the name as the sole cause of the
        // refusal.
        TqItemTable table(12);
        TqItem item;
        item.name = row.name;
        table[5].push_back(item);
        // The answer is scripted before the call because the message box opens during it.
        Script(L"ok");
        EXPECT_FALSE(titleframes::WriteTqItems(m_path.c_str(), table));
        EXPECT_TRUE(Shown(L"图签项\"" + std::wstring(row.name) + L"\"的文字不能原样写入配置文件" + m_path +
                          L"，文件未保存!"));
        EXPECT_EQ(ReadText(m_path), L"0\r\n\r\n");
    }
}

TEST_F(TqItemsTest, AMalformedFileIsRefusedWithItsName) {
    // In turn: a count that is no number, a height that is no number, and two kinds where twelve
    // are needed. Unlike a missing file, such a file is not replaced by an empty one.
    const struct {
        const wchar_t* text;
    } rows[] = {{L"x\r\n"}, {L"1\r\n图纸名称 * 10,30 80,20 中中MC 0,0 high 7\r\n"}, {L"0\r\n0\r\n"}};
    for (const auto& row : rows) {
        WriteText(m_path, row.text);
        Script(L"ok");
        TqItemTable table;
        EXPECT_FALSE(titleframes::ReadTqItems(m_path.c_str(), table)) << row.text;
        EXPECT_TRUE(Shown(L"文件<" + m_path + L">格式不符合要求!")) << row.text;
    }
}

} // namespace
