/*
 * Takes a road's composite data through its XML file, and the span texts of structures through
 * parsing, recombining and checking. The file tests fill or hand-write a document, read it through
 * a chain with one break, and compare the values, the stakes the reader works out and what a
 * failed read leaves behind. Structure() already uses the span parser, so a parser error can also
 * show up in the file tests.
 */
#include "store_test.h"

#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"
#include "roadstore/zddata.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Skew and bottom elevation are set because they default to kUnset. The span parser leaves the
// stakes alone, so start and end stake are still kUnset in the returned record.
ZDM::FormationData Structure(int type, double center, const wchar_t* spans) {
    ZDM::FormationData f;
    f.m_type = static_cast<ZDM::FormationData::FormationType>(type);
    f.m_centerStake = center;
    f.SeprateStrToSpanArr(spans);
    f.m_skewAngle = 0;
    f.m_bottomElev = 0;
    return f;
}

class ZdDataTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        storetest::StoreTest::SetUp();
        chain.AddOneBC(1000, 1100);
    }
    const CString path = L"T:\\r.ZdData";
    CBrokenChain chain;
};

TEST_F(ZdDataTest, EveryGroupRoundTripsThroughTheChains) {
    ZDM::CXMLReadDZGZ data;
    data.m_stakeCode = L"R1";
    data.m_roadName = L"环城路";
    data.m_startStake = 0;
    data.m_endStake = 2500.5;
    data.m_geology.Add({100, 1200.25, L"粉质黏土"});
    ZDM::JckData j;
    j.m_centerStake = 1500;
    j.m_frontDist = 30;
    j.m_backDist = 40.125;
    j.m_mode = 2;
    data.m_junctions.Add(j);
    ZDM::FormationData bridge = Structure(ZDM::FormationData::kBridge, 500, L"3*20*1.5");
    bridge.m_skewAngle = 0.5;
    bridge.m_label = L"一号桥";
    bridge.m_displayParam = L"1,0";
    bridge.m_extraText = L"not stored";
    data.m_formations.Add(bridge);
    // A height given as 0 must come back as 0; only a span text without a height is read as height
    // 1.
    ZDM::FormationData culvert = Structure(ZDM::FormationData::kBoxCulvert, 1800, L"1*4*0"); // height 0
    culvert.m_bottomElev = 12.3456;
    data.m_formations.Add(culvert);
    data.m_joins.Add({L"接东路", true});
    data.m_joins.Add({L"", false});
    data.m_stakeNotes.Add(ZDM::ZHInfo(1050.5, L"水井"));
    ASSERT_TRUE(data.WriteFile(path, &chain));

    const std::string bytes = suitetest::ReadBytes(path.GetString());
    // 0.5 radians is 0.5 * 180 / pi = 28.64789 degrees. The bridge's bottom elevation is written
    // empty, the culvert's as a number, and 是否标注 is inverted: a shown label gives 0, a hidden one
    // 1.
    for (const char* expected : {"ver=\"1\"", "b1150.5", "斜交角度=\"28.64789\"", "涵底高程=\"12.3456\"",
                                 "涵底高程=\"\"", "跨径=\"1*4*0\"", "是否标注=\"0\"", "是否标注=\"1\""})
        EXPECT_NE(bytes.find(expected), std::string::npos) << expected;
    EXPECT_EQ(bytes.find("not stored"), std::string::npos);

    ZDM::CXMLReadDZGZ back;
    ASSERT_TRUE(back.ReadFile(path, &chain));
    // Holds although the bridge's extra text is lost and the read structures have start and end
    // stakes the originals lack, because the comparison leaves these fields out.
    EXPECT_TRUE(back.IsEqualFileData(data));
    EXPECT_EQ(back.m_roadName, CString(L"环城路"));
    ASSERT_EQ(back.m_formations.GetSize(), 2);
    // The reader derives both stakes from the centre and the spans: 3 * 20 = 60 long, so 500 - 30
    // = 470 and 500 + 30 = 530.
    EXPECT_NEAR(back.m_formations[0].m_startStake, 470, 1e-9);
    EXPECT_NEAR(back.m_formations[0].m_endStake, 530, 1e-9);
    EXPECT_NEAR(back.m_formations[0].m_skewAngle, 0.5, 1e-6);
    EXPECT_EQ(back.m_formations[0].m_bottomElev, 0); // empty for a bridge
    EXPECT_EQ(back.m_formations[1].m_spanHeights[0], 0);
    EXPECT_EQ(back.m_formations[1].m_spanLengths[0], 4);
    EXPECT_TRUE(back.m_joins[0].m_showLabel);
    EXPECT_FALSE(back.m_joins[1].m_showLabel);
    EXPECT_NEAR(back.m_stakeNotes[0].m_stake, 1050.5, 1e-9);
    ZDM::FormationData changed = back.m_formations[1];
    changed.m_spanHeights[0] = 0.5;
    EXPECT_TRUE(changed != data.m_formations[1]);

    CStakeRange range;
    back.m_junctions[0].GetCrossRange(range);
    EXPECT_EQ(range, CStakeRange(1470, 1540.125));
}

TEST_F(ZdDataTest, LooseDocumentsRead) {
    // Only the road group, its stakes empty; any element in a group is an
    // entry; the group names ignore case, unknown groups are passed over.
    std::ofstream(suitetest::Native(path.GetString()), std::ios::binary)
        << "<?xml version=\"1.0\"?>\r\n<构造物数据 ver=\"1\">"
           "<道路信息><member 桩号代号=\"R2\" 道路名称=\"\" 起点桩号=\"\" 终点桩号=\"\"/></道路信息>"
           "<Other><row a=\"5\"/></Other>"
           "<自定义><note a=\"20\" b=\"x\"/><member a=\"abc\"/></自定义>"
           "<沿线构造物><member 结构类型=\"7\" 中心桩号=\"100\" 标注文字=\"\" 跨径=\"20\"/></沿线构造物>"
           "</构造物数据>";
    ZDM::CXMLReadDZGZ data;
    // The document has no geology group, so this entry must vanish: a read replaces the data, and
    // a missing group means an empty list.
    data.m_geology.Add({1, 2, L"old"});
    ASSERT_TRUE(data.ReadFile(path, &chain));
    EXPECT_EQ(data.m_stakeCode, CString(L"R2"));
    EXPECT_EQ(data.m_startStake, ZDM::kUnset);
    EXPECT_EQ(data.m_endStake, ZDM::kUnsetEnd);
    EXPECT_EQ(data.m_geology.GetSize(), 0);
    // note and member both count as entries, and the first attribute is taken as the stake
    // whatever its name.
    ASSERT_EQ(data.m_stakeNotes.GetSize(), 2);
    EXPECT_EQ(data.m_stakeNotes[0].m_stake, 20);
    EXPECT_EQ(data.m_stakeNotes[1].m_stake, 0); // not a number
    ASSERT_EQ(data.m_formations.GetSize(), 1);
    EXPECT_EQ(data.m_formations[0].m_type, ZDM::FormationData::kNoType); // 7 is no type
    EXPECT_EQ(data.m_formations[0].m_startStake, 90);
}

TEST_F(ZdDataTest, DamagedOrMissingFilesChangeNothing) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not closed", "<构造物数据 ver=\"1\"><道路信息><member 桩号代号=\"X\"/></道路信息>"},
        {"crossed ends", "<构造物数据><道路信息></构造物数据></道路信息>"},
        {"empty", ""},
        {"not xml", "VORL40&K1\r\n"},
    };
    for (const Case& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before ReadFile opens it.
        std::ofstream(suitetest::Native(path.GetString()), std::ios::binary) << c.bytes;
        // The unclosed document holds a complete member with code X, so a reader that stored
        // values while still parsing would overwrite "kept". Nothing may be taken over until the
        // whole document has proved well formed.
        ZDM::CXMLReadDZGZ data;
        data.m_stakeCode = L"kept";
        data.m_stakeNotes.Add(ZDM::ZHInfo(5, L"n"));
        EXPECT_FALSE(data.ReadFile(path, &chain)) << c.name;
        EXPECT_EQ(data.m_stakeCode, CString(L"kept")) << c.name;
        EXPECT_EQ(data.m_stakeNotes.GetSize(), 1) << c.name;
    }
    ZDM::CXMLReadDZGZ data;
    data.m_stakeCode = L"kept";
    EXPECT_FALSE(data.ReadFile(L"T:\\none.ZdData", &chain));
    EXPECT_FALSE(data.ReadFile(L"", &chain));
    EXPECT_EQ(data.m_stakeCode, CString(L"kept"));
    // A file that cannot be written: false.
    EXPECT_FALSE(data.WriteFile(L"T:\\no\\such\\folder\\r.ZdData", &chain));
}

TEST(ZdSpans, SpanTextsParseAndCombine) {
    // One number is a length, two are length*height with count 1, three are count*length*height;
    // an absent height is 1. For 1*16*1+2*20.25*1.2 the total is 16 + 2 * 20.25 = 56.5, heights
    // playing no part. Empty groups between plus signs are passed over, and x becomes a group of
    // length 0.
    struct Case {
        const wchar_t* text;
        std::vector<int> counts;
        std::vector<double> lengths, heights;
        double total;
        const wchar_t* combined;
    } cases[] = {
        {L"3*20*1.5+2*25*1.5", {3, 2}, {20, 25}, {1.5, 1.5}, 110, L"3*20*1.5+2*25*1.5"},
        {L"20", {1}, {20}, {1}, 20, L"1*20*1"},
        {L"4*3", {1}, {4}, {3}, 4, L"1*4*3"},
        {L"1*16*1+2*20.25*1.2", {1, 2}, {16, 20.25}, {1, 1.2}, 56.5, L"1*16*1+2*20.25*1.2"},
        {L"2*3*0", {2}, {3}, {0}, 6, L"2*3*0"},
        {L"++x+", {1}, {0}, {1}, 0, L"1*0*1"},
        {L"", {}, {}, {}, 0, L""},
    };
    for (const Case& c : cases) {
        CArray<int, int> counts;
        // Each text needs new lists, because the parser appends to what it is given.
        CArray<double, double> lengths, heights;
        double total = -1;
        ZDM::FormationData::SeprateStrToSpanArr(c.text, counts, lengths, heights, total);
        ASSERT_EQ(counts.GetSize(), static_cast<INT_PTR>(c.counts.size())) << c.text;
        for (INT_PTR i = 0; i < counts.GetSize(); ++i) {
            EXPECT_EQ(counts[i], c.counts[i]) << c.text;
            EXPECT_EQ(lengths[i], c.lengths[i]) << c.text;
            EXPECT_EQ(heights[i], c.heights[i]) << c.text;
        }
        EXPECT_EQ(total, c.total) << c.text;
        // The combined text spells out all three numbers, so 4*3 returns as 1*4*3 and 20 as
        // 1*20*1.
        EXPECT_EQ(ZDM::FormationData::CombineSpanArrToStr(counts, lengths, heights), CString(c.combined))
            << c.text;
    }
}

TEST(ZdSpans, CheckKuaJingMessages) {
    // An arch culvert's height is weighed against half its length: 1.5 - 4 / 2 = -0.5 is refused,
    // 2.5 - 4 / 2 = 0.5 accepted. Row 2 is reported as the third row, and -1 gives wording without
    // a grid position. An overpass may have several groups; a pipe culvert may not, even when both
    // are identical as in 1*2*2+1*2*2.
    struct Case {
        const wchar_t* text;
        int type;
        int row;
        bool ok;
        const wchar_t* message; // the start of the message
    } cases[] = {
        {L"1*4*1.5", ZDM::FormationData::kArchCulvert, 2, false,
         L"第3行第4列跨径一栏输入的拱涵的长度和高度不合理。"},
        {L"1*4*1.5", ZDM::FormationData::kArchCulvert, -1, false, L"跨径输入错误:拱涵的长度和高度不合理。"},
        {L"1*4*2.5", ZDM::FormationData::kArchCulvert, 2, true, L"untouched"},
        {L"3*20a", ZDM::FormationData::kBridge, -1, false, L"跨径输入了非法字符：\" a \"。"},
        {L"3*20a", ZDM::FormationData::kBoxCulvert, 0, false, L"第1行第4列跨径一栏输入了非法字符：\" a \"。"},
        {L"1*20+2*30", ZDM::FormationData::kOverpass, 0, true, L"untouched"},
        {L"1*20+2*30", ZDM::FormationData::kUnderpass, -1, false,
         L"跨径输入错误:当前构造物类型不能有多个不同的跨度。"},
        {L"1*2*2+1*2*2", ZDM::FormationData::kPipeCulvert, 4, false,
         L"第5行第4列跨径一栏，当前构造物类型不能有多个不同的跨度。"},
    };
    for (const Case& c : cases) {
        CString message = L"untouched";
        EXPECT_EQ(ZDM::FormationData::CheckKuaJing(c.text, c.type, message, c.row), c.ok) << c.text;
        EXPECT_EQ(message.Find(c.message), 0) << c.text << " " << message.GetString();
    }
    CString message;
    ZDM::FormationData::CheckKuaJing(L"1*4*1.5", ZDM::FormationData::kArchCulvert, message, -1);
    EXPECT_NE(message.Find(L"1.500(高度) - 4.000(长度)/2 = -0.500"), -1);
    ZDM::FormationData::CheckKuaJing(L"1*2+1*3", ZDM::FormationData::kPipeCulvert, message, -1);
    EXPECT_NE(message.Find(L"\n此时的输入规则是：1*孔径*高度"), -1);
}

TEST(ZdRecords, TypeNamesAndEquality) {
    EXPECT_EQ(ZDM::FormationData::GetStrByFmDataType(12), CString(L"盖板涵"));
    EXPECT_EQ(ZDM::FormationData::GetStrByFmDataType(6), CString());
    EXPECT_EQ(ZDM::FormationData::GetFmDataTypeByStr(L"拱涵"), ZDM::FormationData::kArchCulvert);
    // A partial name is no match, and no match gives kBridge rather than kNoType, so the result
    // alone cannot tell a bridge from an unknown text.
    EXPECT_EQ(ZDM::FormationData::GetFmDataTypeByStr(L"拱"), ZDM::FormationData::kBridge);
    // A difference of 0.002 exceeds kStakeTol and orders the notes; 0.0005 lies within it, so
    // neither comes first.
    EXPECT_TRUE(ZDM::ZHInfo(10, L"a") < ZDM::ZHInfo(10.002, L"a"));
    EXPECT_FALSE(ZDM::ZHInfo(10, L"a") < ZDM::ZHInfo(10.0005, L"a"));
    ZDM::FormationData a = Structure(1, 10, L"20"), b = a;
    b.m_extraText = L"x";
    b.m_startStake = 3;
    EXPECT_TRUE(a == b); // neither compared
    b.m_label = L"y";
    EXPECT_FALSE(a == b);
}

} // namespace
