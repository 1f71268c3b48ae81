/*
 * Takes land-area records, eight numbers per stake, through writing, reading and the refusal of
 * files with bad rows. The tag on the first line picks the row format and is returned as the
 * version. The tests share one path inside the project folder set by the fixture and compare
 * records, version and messages. A successful read replaces the list, whereas a refused file
 * leaves it alone.
 */
#include "store_messages.h"
#include "store_test.h"

#include "roadstore/brokenchain.h"
#include "roadstore/zdmjfile.h"

#include <gtest/gtest.h>

namespace {

class ZdmjFileTest : public storetest::StoreTest {
protected:
    const CString path = L"T:\\prj\\road.zdmj";
    void SetUp() override {
        storetest::StoreTest::SetUp();
        UseProjectFolder(L"T:\\prj");
        chain.AddOneBC(1000, 1100); // stakes after 1000 are written 100 further on
    }
    void Text(const std::wstring& text) { suitetest::WriteText(path.GetString(), text); }
    bool Read(HDM::CZdmjStakeArray& records, double& version) {
        return HDM::ReadZdmjData(path, records, version, &chain);
    }

    CBrokenChain chain;
};

// Slots 1 to 7 receive first up to first + 6. With first = 1 each of these slots holds its own
// index, so a change of order in the file is plain to see.
HDM::CZdmjStake Stake(double stake, double first) {
    HDM::CZdmjStake r;
    r[0] = stake;
    for (int k = 1; k < 8; ++k)
        r[k] = first + k - 1;
    return r;
}

TEST_F(ZdmjFileTest, WritesSlotThreeLastWithSixDecimalsAndReadsBack) {
    HDM::CZdmjStakeArray records;
    records.Add(Stake(120, 1));
    records.Add(Stake(1050.5, 10.25));
    ASSERT_TRUE(HDM::WriteZdmjData(path, records, &chain));
    const std::string text = suitetest::ReadBytes(path.GetString());
    // Slot 3 is written after slot 7, hence 1 2 4 5 6 7 3; the reader must put the last word back
    // into slot 3.
    const std::string first =
        CStringA(chain.GetBCStake(120, false)).GetString() +
        std::string(" 1.000000 2.000000 4.000000 5.000000 6.000000 7.000000 3.000000\r\n");
    EXPECT_EQ(text.substr(0, 7 + first.size()), "VORL9\r\n" + first);
    EXPECT_NE(chain.GetBCStake(1050.5, false), CString(L"1050.5")); // the chain writes the stake

    HDM::CZdmjStakeArray back;
    // Must be gone after the read, which leaves 2 records and not 3.
    back.Add(Stake(1, 1));
    double version = 0;
    ASSERT_TRUE(Read(back, version));
    EXPECT_EQ(version, 9);
    ASSERT_EQ(back.GetSize(), 2);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(back[i][k], records[i][k], 1e-6) << i << " " << k;

    // An empty array writes nothing and keeps the file.
    HDM::CZdmjStakeArray none;
    EXPECT_FALSE(HDM::WriteZdmjData(path, none, &chain));
    EXPECT_EQ(suitetest::ReadBytes(path.GetString()), text);
}

TEST_F(ZdmjFileTest, TagsChooseTheFormat) {
    // Versions 9 and 9.05 share the row of eight words, 8 and 7 the short one, and the tag's case
    // does not matter. Slot 3 is 3 either way: from the last word in format 9, from the fourth in
    // the short format.
    struct Row {
        const wchar_t* tag;
        double version;
        bool format9;
    } rows[] = {{L"vorl9", 9, true}, {L"VORL9.05", 9.05, true}, {L"VORL8", 8, false}, {L"VORL7", 7, false}};
    for (const Row& r : rows) {
        // Each format's line: another format's would be no row of it.
        Text(std::wstring(r.tag) + (r.format9 ? L"\r\n20 1 2 4 5 6 7 3\r\n" : L"\r\n10 1 2 3\r\n"));
        HDM::CZdmjStakeArray records;
        double version = 0;
        ASSERT_TRUE(Read(records, version)) << r.tag;
        EXPECT_DOUBLE_EQ(version, r.version);
        ASSERT_EQ(records.GetSize(), 1) << r.tag;
        EXPECT_EQ(records[0][0], r.format9 ? 20 : 10) << r.tag;
        EXPECT_EQ(records[0][3], 3) << r.tag;
    }
}

TEST_F(ZdmjFileTest, FieldCountsOfEachFormat) {
    // The first row of format 7 may have three words, and its slot 3 is then 0; a later row needs
    // four. Slots this format does not carry, such as slot 4, read as 0.
    Text(L"VORL7\r\n0 5 6\r\n20 5 6 100\r\n\r\n80 5 6 300\r\n");
    HDM::CZdmjStakeArray records;
    double version = 0;
    ASSERT_TRUE(Read(records, version));
    ASSERT_EQ(records.GetSize(), 3); // the empty line passed over
    EXPECT_EQ(records[0][0], 0);
    EXPECT_EQ(records[0][2], 6);
    EXPECT_EQ(records[0][3], 0);
    EXPECT_EQ(records[1][3], 100);
    EXPECT_EQ(records[2][0], 80);
    EXPECT_EQ(records[2][4], 0);

    Text(L"VORL9\r\n20 1 2 4 5 6 7 3\r\n");
    ASSERT_TRUE(Read(records, version));
    ASSERT_EQ(records.GetSize(), 1);
    EXPECT_EQ(records[0][0], 20);
    EXPECT_EQ(records[0][7], 7);
    EXPECT_EQ(records[0][3], 3);

    // A tag and no record: false without a message, the version set.
    Text(L"VORL7\r\n");
    version = 0;
    // Here false does not mean unchanged: the record left by the previous read is gone, unlike
    // after a refused row.
    EXPECT_FALSE(Read(records, version));
    EXPECT_EQ(version, 7);
    EXPECT_EQ(records.GetSize(), 0);
}

// A line that is no row of its format refuses the file, named by its line;
// the records are left as they were.
TEST_F(ZdmjFileTest, ALineThatIsNoRowRefusesTheFileNamingIt) {
    const struct {
        const char* what;
        const wchar_t* text;
        const wchar_t* named;
    } cases[] = {
        {"a word", L"VORL9\r\n10 1 2 4 5 6 7 3\r\n20 abc 2 4 5 6 7 3\r\n", L"第3行有错:  左侧距离 abc 表示有问题"},
        {"exponent form", L"VORL9\r\n20 1 1e2 4 5 6 7 3\r\n", L"第2行有错:  右侧距离 1e2 表示有问题"},
        {"past a double", L"VORL9\r\n40 1 2e999 4 5 6 7 3\r\n", L"第2行有错:  右侧距离 2e999 表示有问题"},
        {"a stake past a road's", L"VORL9\r\n2e7 1 2 4 5 6 7 3\r\n", L"第2行有错:  桩号 2e7 表示有问题"},
        {"format 9, seven words", L"VORL9\r\n10 1 2 4 5 6 7\r\n", L"第2行有错:  数据个数不对(有7个,占地面积文件每行应有8个)"},
        {"format 9, nine words", L"VORL9\r\n30 1 2 4 5 6 7 3 8\r\n", L"第2行有错:  数据个数不对(有9个"},
        {"format 7, a later line of 3", L"VORL7\r\n0 5 6\r\n40 5 6\r\n", L"第3行有错:  数据个数不对(有3个"},
        {"format 7, five words", L"VORL7\r\n0 5 6\r\n60 5 6 200 9\r\n", L"第3行有错:  数据个数不对(有5个"},
        {"a tag of no number", L"VORLx\r\n20 1 2 4 5 6 7 3\r\n", L"第1行有错:  版本 VORLx 表示有问题"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Text(c.text);
        HDM::CZdmjStakeArray records;
        records.Add(Stake(5, 5));
        double version = 0;
        Script(L"ok");
        EXPECT_FALSE(Read(records, version));
        storetest::ExpectFileRefusedNaming({L"文件T:\\prj\\road.zdmj", c.named});
        ASSERT_EQ(records.GetSize(), 1);
        EXPECT_EQ(records[0][0], 5);
    }
}

TEST_F(ZdmjFileTest, WhereTheFileIsLookedFor) {
    Text(L"VORL9\r\n20 1 2 4 5 6 7 3\r\n");
    HDM::CZdmjStakeArray records;
    double version = 0;
    EXPECT_TRUE(HDM::ReadZdmjData(L"road.zdmj", records, version, &chain)); // in the project folder
    EXPECT_TRUE(
        HDM::ReadZdmjData(CString(Native(path.GetString()).wstring().c_str()), records, version, &chain));

    // One known record replaces the earlier result, so its count shows whether the failed reads
    // below touch the list.
    records.RemoveAll();
    records.Add(Stake(5, 5));
    Script(L"ok");
    EXPECT_FALSE(HDM::ReadZdmjData(L"T:\\prj\\none.zdmj", records, version, &chain));
    EXPECT_NE(storetest::LastMessage().find(L"打开占地面积结果数据文件错误！"), std::wstring::npos);
    EXPECT_EQ(records.GetSize(), 1);

    // An empty file opens but has no tag, so its message differs from that of a missing file. A
    // file with only a tag gives no message at all.
    Text(L"");
    Script(L"ok");
    EXPECT_FALSE(Read(records, version));
    EXPECT_NE(storetest::LastMessage().find(L"读取占地面积结果数据文件错误！"), std::wstring::npos);
    EXPECT_EQ(records.GetSize(), 1);

    HDM::CZdmjStakeArray one;
    one.Add(Stake(5, 5));
    Script(L"ok");
    // The folder does not exist, so saving fails, and the failure is both returned and shown.
    EXPECT_FALSE(HDM::WriteZdmjData(L"T:\\no\\such\\road.zdmj", one, &chain));
    EXPECT_NE(storetest::LastMessage().find(L"保存占地面积结果数据文件错误！"), std::wstring::npos);
}

} // namespace
