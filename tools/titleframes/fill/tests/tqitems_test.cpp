// Title-block kinds by block name, and the item lists of tqset.cfg.
#include "tftest.h"

#include "titleframes/fill/tqitems.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using tftest::TitleFramesTest;
using titleframes::TqItem;
using titleframes::TqItemTable;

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
    for (int i = 0; i < 12; ++i) expected += L"0\r\n\r\n";
    EXPECT_EQ(ReadText(m_path), expected);
}

TEST_F(TqItemsTest, ItemLinesReadAndWriteBackUnchanged) {
    const std::wstring line = L"图纸名称 * 10.00,30.00 80.00,20.00 中中MC 0.0,0.0 3.5 7";
    std::wstring file = L"1\r\n" + line + L"\r\n\r\n";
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
    EXPECT_EQ(ReadText(m_path), file);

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

TEST_F(TqItemsTest, AMalformedFileIsRefusedWithItsName) {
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
