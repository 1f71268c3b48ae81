// The structure drawing data file: kerb codes, board fields read by
// position, four decimals, records without rows, the type matched without
// case, missing and damaged files leaving the library as it was, a name that
// is no element name refused, a save/load/save round trip byte for byte and
// the shipped system library.
#include "sectionwork/structures/structfile.h"

#include "testkit/kittest.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr const wchar_t* kStructPath = L"T:\\Prj\\R1.xml";

// Each test starts with an empty message transcript and an existing project folder to write into.
class StructFileTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        platform::Interaction::Instance().Reset();
        std::filesystem::create_directories(Native(L"T:\\Prj"));
    }
    // The declaration promises UTF-8, so the body literals must be UTF-8 bytes.
    static void WriteXml(const std::string& body) {
        suitetest::WriteBytes(kStructPath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body);
    }
    // Sets three fields and leaves the rest, the first flag included, as a new board has them.
    static CHDMBKData Board(const wchar_t* name, double width, double slope) {
        CHDMBKData board;
        board.m_strName = name;
        board.m_dWidth = width;
        board.m_dCrossSlope = slope;
        return board;
    }
    // A library with a record of each kind.
    static CHdmStructFile Library() {
        // The records refer to each other by name: the boards to the pavement 沥青路面, the layout to
        // the slopes 填方 and 挖方.
        CHdmStructFile library;
        CHDMView layout;
        layout.m_strName = L"城市主干道";
        CHDMBKData lane = Board(L"快车道", 7.5, -0.015);
        lane.m_strLeftKerb = L"I型边石";
        lane.m_strStructType = L"沥青路面";
        layout.m_arrLeftBK.Add(lane);
        // Five decimals on purpose of the rounding check: at four decimals the file holds -0.0124.
        CHDMBKData walk = Board(L"人行道", 3, -0.01237);
        walk.m_strRightKerb = L"II型边石";
        layout.m_arrLeftBK.Add(walk);
        // Add stores a copy, so the left and right lanes are separate boards with equal values.
        layout.m_arrRightBK.Add(lane);
        layout.m_strLeftBP = L"填方";
        layout.m_strRightBP = L"挖方";
        library.m_arrHdmView.Add(layout);
        CBPView slope;
        slope.name = L"填方";
        BPData step{0.6667, 2, 3, L"1.5"};
        slope.rows.Add(step);
        library.m_arrBPView.Add(slope);
        // A slope without rows puts the empty record form into the round trip.
        CBPView bare;
        bare.name = L"挖方";
        library.m_arrBPView.Add(bare);
        CLMStructView pavement;
        pavement.m_strName = L"沥青路面";
        pavement.AddData(LMStructData{0.04, L"细粒式沥青混凝土"});
        // A layer of thickness 0 still counts as a layer and must be kept with its text.
        pavement.AddData(LMStructData{0, L"碾压路床"});
        library.m_arrLMStruct.Add(pavement);
        CJPQXView curve;
        curve.m_strName = L"AC-13";
        curve.AddData(JPData{0.075, 4, 8});
        curve.AddData(JPData{13.2, 90, 100});
        library.m_arrJPQX.Add(curve);
        return library;
    }
};

// Texts are matched without regard to case but come back in capitals: i型边石 becomes 1 and then
// I型边石. An empty or unknown text such as 平石 becomes -1 and comes back empty, so an unknown text
// does not survive a save.
TEST_F(StructFileTest, KerbTextsAndCodesConvertBothWays) {
    const struct {
        const wchar_t* text;
        int code;
        const wchar_t* back;
    } rows[] = {{L"I型边石", 1, L"I型边石"}, {L"i型边石", 1, L"I型边石"}, {L"II型边石", 2, L"II型边石"},
                {L"", -1, L""},           {L"平石", -1, L""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.text));
        EXPECT_EQ(KerbTypeToCode(row.text), row.code);
        EXPECT_EQ(KerbCodeToType(row.code), CString(row.back));
    }
    // Codes other than 1 and 2 mean no kerb; files may hold 0 as well as -1 for it.
    for (int stored : {0, 3, -1})
        EXPECT_TRUE(KerbCodeToType(stored).IsEmpty()) << stored;
}

// Traces the second board: its eleven attributes follow the order of the named ones above it, so a
// is the 序号, z the name, y = 2 the width, u = 0.1 the 高差, s and r the kerbs and q the structure
// type. Renaming attributes in a file is harmless, reordering them is not.
TEST_F(StructFileTest, BoardsAreReadByPositionWithTheirFirstFlagAndKerbs) {
    // The second board's attributes carry other names in another order: the
    // position counts. 序号 "0" or none marks the innermost board.
    WriteXml("<其它根 ver=\"7\">\n"
             "<布置一 type=\"dm\">\n"
             "<左侧断面 序号=\"0\" 板块名称=\"快车道\" 宽度=\"7.5\" 横坡度=\"-0.015\" 坡型=\"双坡\" 厚度=\"0.7\""
             " 高差=\"0.2\" 路拱形式=\"抛物线型I\" 左侧边石=\"1\" 右侧边石=\"0\" 结构类型=\"甲\"/>\n"
             "<左侧断面 a=\"1\" z=\"绿化带\" y=\"2\" x=\"0.01\" w=\"单坡\" v=\"0.5\" u=\"0.1\" t=\"\" s=\"3\""
             " r=\"2\" q=\"乙\"/>\n"
             "<右侧断面 序号=\"\" 板块名称=\"人行道\"/>\n"
             "<其它断面 序号=\"0\"/>\n"
             "<边坡类型 Right=\"挖方\" Left=\"填方\"/>\n"
             "</布置一>\n"
             "</其它根>\n");
    CHdmStructFile library;
    ASSERT_TRUE(library.Load(kStructPath));
    // The root's name and version are not what identifies the file: 其它根 with version 7 is
    // accepted.
    ASSERT_EQ(library.m_arrHdmView.GetSize(), 1);
    const CHDMView& view = library.m_arrHdmView[0];
    EXPECT_EQ(view.m_strName, CString(L"布置一"));
    // Unlike the boards' attributes, these two go by name: Right stands first in the text and
    // still fills the right side.
    EXPECT_EQ(view.m_strLeftBP, CString(L"填方"));
    EXPECT_EQ(view.m_strRightBP, CString(L"挖方"));
    ASSERT_EQ(view.m_arrLeftBK.GetSize(), 2);
    // 其它断面 is neither a left nor a right board and is passed over without an error.
    ASSERT_EQ(view.m_arrRightBK.GetSize(), 1);
    const CHDMBKData& first = view.m_arrLeftBK[0];
    EXPECT_TRUE(first.m_bFirst);
    EXPECT_EQ(first.m_strSlopeType, CString(L"双坡"));
    EXPECT_EQ(first.m_dCrossSlope, -0.015);
    EXPECT_EQ(first.m_strCrownType, CString(L"抛物线型I"));
    EXPECT_EQ(first.m_strLeftKerb, CString(L"I型边石"));
    EXPECT_TRUE(first.m_strRightKerb.IsEmpty());
    EXPECT_EQ(first.m_strStructType, CString(L"甲"));
    const CHDMBKData& second = view.m_arrLeftBK[1];
    // 序号 is 1 here, so the board is not the innermost.
    EXPECT_FALSE(second.m_bFirst);
    EXPECT_EQ(second.m_strName, CString(L"绿化带"));
    EXPECT_EQ(second.m_dWidth, 2);
    EXPECT_EQ(second.m_dHeightDiff, 0.1);
    // Code 3 stands for no known kerb and reads as an empty text.
    EXPECT_TRUE(second.m_strLeftKerb.IsEmpty());
    EXPECT_EQ(second.m_strRightKerb, CString(L"II型边石"));
    // An empty 序号 counts like 0, which makes this single board the first one.
    EXPECT_TRUE(view.m_arrRightBK[0].m_bFirst);
    EXPECT_EQ(view.m_arrRightBK[0].m_dWidth, 0) << "a missing attribute reads as 0";
    // A successful load records the path; a failed one must keep the old path.
    EXPECT_EQ(library.m_strFilePath, CString(kStructPath));
}

// An empty record comes first in both XML forms, followed by one record of each other kind. A
// reader that waits for an end tag the short form lacks would take 填方 into 空坡, and the count of
// two slopes would fail.
TEST_F(StructFileTest, ARecordWithoutRowsDoesNotSwallowTheNext) {
    const struct {
        const char* name;
        const char* empty;
    } rows[] = {{"start and end tag", "<空坡 type=\"BP\"></空坡>"}, {"short form", "<空坡 type=\"bp\"/>"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteXml(std::string("<横断结构图 ver=\"1\">\n") + row.empty +
                 "\n<填方 type=\"BP\"><序号0 坡度=\"0.5\" 高度=\"1\" 宽度=\"2\" 标注坡度=\"2\"/></填方>\n"
                 "<沥青 type=\"LMSTRUCT\"><序号0 厚度=\"0.04\" 标注坡度=\"面层\"/></沥青>\n"
                 "<级配 type=\"JPQX\"><序号0 筛孔尺寸=\"4.75\" 下限通过百分率=\"30\" 上限通过百分率=\"50\"/></级配>\n"
                 "</横断结构图>\n");
        CHdmStructFile library;
        ASSERT_TRUE(library.Load(kStructPath));
        ASSERT_EQ(library.m_arrBPView.GetSize(), 2);
        EXPECT_EQ(library.m_arrBPView[0].rows.GetSize(), 0);
        EXPECT_EQ(library.m_arrBPView[1].name, CString(L"填方"));
        ASSERT_EQ(library.m_arrBPView[1].rows.GetSize(), 1);
        EXPECT_EQ(library.m_arrBPView[1].rows[0].width, 2);
        // The slope's 标注坡度 is its label; in a pavement layer the same attribute name carries the
        // layer's text.
        EXPECT_EQ(library.m_arrBPView[1].rows[0].label, CString(L"2"));
        ASSERT_EQ(library.m_arrLMStruct.GetSize(), 1);
        EXPECT_EQ(library.m_arrLMStruct[0].m_arrData[0].strText, CString(L"面层"));
        // The file has no width for a pavement, so the record keeps its default of 100.
        EXPECT_EQ(library.m_arrLMStruct[0].m_dWidth, 100.0);
        ASSERT_EQ(library.m_arrJPQX.GetSize(), 1);
        EXPECT_EQ(library.m_arrJPQX[0].m_arrData[0].dUpperPass, 50);
    }
}

// Save writes an empty record as a start and an end tag, while rows use the short form with a
// blank before the slash. These exact bytes are compared, so a change in spacing fails here.
TEST_F(StructFileTest, ARecordWithoutRowsIsWrittenWithItsStartAndEndTag) {
    CHdmStructFile library;
    CBPView empty;
    empty.name = L"空坡";
    library.m_arrBPView.Add(empty);
    CLMStructView pavement;
    pavement.SetName(L"沥青");
    pavement.AddData(LMStructData{0.04, L"面层"});
    library.m_arrLMStruct.Add(pavement);
    ASSERT_TRUE(library.Save(kStructPath));
    const std::string bytes = suitetest::ReadBytes(kStructPath);
    EXPECT_NE(bytes.find("<空坡 type=\"BP\"></空坡>"), std::string::npos) << bytes;
    // Rows stay in the short form.
    EXPECT_NE(bytes.find("<序号0 厚度=\"0.0400\" 标注坡度=\"面层\" />"), std::string::npos) << bytes;
    // The empty record must also read back as one record with no rows and leave the pavement after
    // it intact.
    CHdmStructFile again;
    ASSERT_TRUE(again.Load(kStructPath));
    ASSERT_EQ(again.m_arrBPView.GetSize(), 1);
    EXPECT_EQ(again.m_arrBPView[0].rows.GetSize(), 0);
    ASSERT_EQ(again.m_arrLMStruct.GetSize(), 1);
}

// Three outcomes are told apart: a missing file fails silently, broken XML shows the format
// message once, and a bad number is reported with its element and text instead. In each of them
// Load returns false and the library keeps its records and path.
TEST_F(StructFileTest, AMissingOrDamagedFileLeavesTheLibraryAsItWas) {
    const struct {
        const char* name;
        const char* bytes; // null: no file
        int told;
        const wchar_t* named = nullptr; // an attribute that is no number, named with its element
    } rows[] = {{"missing", nullptr, 0},
                {"damaged after a record", "<横断结构图 ver=\"1\">\n<新坡 type=\"BP\"></新坡>\n<坏", 1},
                {"not XML", "这不是文件", 1},
                {"a width that is no number",
                 "<其它根 ver=\"7\">\n<布置一 type=\"dm\">\n<左侧断面 序号=\"0\" 板块名称=\"快车道\" 宽度=\"abc\"/>\n"
                 "</布置一>\n</其它根>\n",
                 0, L"文件T:\\Prj\\R1.xml有错:  左侧断面 abc 表示有问题"},
                {"a width in exponent form",
                 "<其它根 ver=\"7\">\n<布置一 type=\"dm\">\n<左侧断面 序号=\"0\" 板块名称=\"快车道\" 宽度=\"1e2\"/>\n"
                 "</布置一>\n</其它根>\n",
                 0, L"左侧断面 1e2 表示有问题"},
                {"a first flag of 1.5",
                 "<其它根 ver=\"7\">\n<布置一 type=\"dm\">\n<左侧断面 序号=\"1.5\" 板块名称=\"快车道\"/>\n"
                 "</布置一>\n</其它根>\n",
                 0, L"左侧断面 1.5 表示有问题"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The messages are counted per case, so those of the previous case must be gone.
        platform::Interaction::Instance().Reset();
        // Removes the file of the previous case; without this the missing case would depend on its
        // place in the table.
        std::filesystem::remove(Native(kStructPath));
        if (row.bytes != nullptr) {
            WriteXml(row.bytes);
            // Queued for every case that has a file, whichever message it leads to; the missing
            // file gets no answer because it asks nothing.
            platform::Interaction::Instance().Push(L"ok");
        }
        CHdmStructFile library = Library();
        // Differs from the path being loaded, so a failed load that overwrote it would show.
        library.m_strFilePath = L"T:\\Prj\\old.xml";
        EXPECT_FALSE(library.Load(kStructPath));
        // The second case holds one complete slope before the damage. Two slopes here mean that it
        // was neither added to the library nor put in place of the old ones, so records must not
        // reach the library until the whole file has been read.
        EXPECT_EQ(library.m_arrBPView.GetSize(), 2);
        EXPECT_EQ(library.m_arrHdmView.GetSize(), 1);
        EXPECT_EQ(library.m_strFilePath, CString(L"T:\\Prj\\old.xml"));
        int told = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            told += line.find(L"读取文件失败，请检查文件格式是否正确!") != std::wstring::npos ? 1 : 0;
        EXPECT_EQ(told, row.told);
        // The numbers refused include 1e2, which a general parser would read as 100, and 1.5 for
        // the 序号, which has to be whole.
        if (row.named != nullptr) {
            const auto transcript = platform::Interaction::Instance().Transcript();
            EXPECT_TRUE(std::any_of(transcript.begin(), transcript.end(), [&](const std::wstring& line) {
                return line.find(row.named) != std::wstring::npos;
            }));
        }
    }
}

// The first save rounds to four decimals, and values already rounded must then be written
// unchanged. From -0.01237 comes -0.0124, which reads back and is written again as -0.0124.
TEST_F(StructFileTest, SaveLoadSaveGivesTheSameBytesAtFourDecimals) {
    const CHdmStructFile library = Library();
    ASSERT_TRUE(library.Save(kStructPath));
    const std::string first = suitetest::ReadBytes(kStructPath);
    EXPECT_NE(first.find("横坡度=\"-0.0150\""), std::string::npos) << first;
    EXPECT_NE(first.find("左侧边石=\"1\""), std::string::npos);
    // A board without a kerb is written with -1, not with 0 or an empty value.
    EXPECT_NE(first.find("右侧边石=\"-1\""), std::string::npos);
    EXPECT_NE(first.find("序号=\"1\""), std::string::npos);
    CHdmStructFile loaded;
    ASSERT_TRUE(loaded.Load(kStructPath));
    ASSERT_EQ(loaded.m_arrHdmView.GetSize(), 1);
    const CHDMView& view = loaded.m_arrHdmView[0];
    ASSERT_EQ(view.m_arrLeftBK.GetSize(), 2);
    EXPECT_EQ(view.m_arrLeftBK[1].m_dCrossSlope, -0.0124);
    // Library gives neither board a first flag, so the difference between the two comes from the
    // 序号 that the save writes by position.
    EXPECT_TRUE(view.m_arrLeftBK[0].m_bFirst);
    EXPECT_FALSE(view.m_arrLeftBK[1].m_bFirst);
    EXPECT_EQ(view.m_arrLeftBK[1].m_strRightKerb, CString(L"II型边石"));
    EXPECT_EQ(loaded.m_arrBPView[0].rows[0].ratio, 0.6667);
    // The slope without rows comes back without rows and has not taken any from its neighbours.
    EXPECT_EQ(loaded.m_arrBPView[1].rows.GetSize(), 0);
    EXPECT_EQ(loaded.m_arrLMStruct[0].m_arrData.GetSize(), 2);
    EXPECT_EQ(loaded.m_arrJPQX[0].m_arrData[1].dSieveSize, 13.2);
    ASSERT_TRUE(loaded.Save(L"T:\\Prj\\again.xml"));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\again.xml"), first);
}

// Record names become XML element names. They may start with a letter or an underscore and contain
// digits, hyphens and points later; a blank, a slash, a leading digit or an empty name is refused.
TEST_F(StructFileTest, ANameThatIsNoElementNameIsNotWritten) {
    const struct {
        const wchar_t* name;
        bool valid;
    } rows[] = {{L"新建1", true}, {L"A1", true},   {L"_a-b.c", true}, {L"有 空格", false},
                {L"1a", false},   {L"a/b", false}, {L"", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.name));
        EXPECT_EQ(CHdmStructFile::IsRecordName(row.name), row.valid);
    }
    ASSERT_TRUE(Library().Save(kStructPath));
    // The bytes of a good save are kept so that the refused one can be shown to leave the file
    // alone.
    const std::string kept = suitetest::ReadBytes(kStructPath);
    CHdmStructFile library = Library();
    library.m_arrLMStruct[0].m_strName = L"有 空格";
    // One bad name in one record refuses the whole save. The names must therefore be checked
    // before the target is touched, or the earlier file would be lost or cut short.
    EXPECT_FALSE(library.Save(kStructPath));
    EXPECT_EQ(suitetest::ReadBytes(kStructPath), kept);
}

// The shipped file is copied into the sandbox first, so the load and the later saves run on T:
// paths and do not write to the source tree.
TEST_F(StructFileTest, TheShippedSystemLibraryHoldsRecordsOfEachKind) {
    const std::filesystem::path shipped = suitetest::SourceRoot() / "design" / "sectionwork" / "data" / "Sys" /
                                          "hdmDraw.xml";
    // Binary mode keeps the line ends as they are on disk.
    std::ifstream in(shipped, std::ios::binary);
    ASSERT_TRUE(in.good()) << shipped;
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    suitetest::WriteBytes(L"T:\\Sys\\hdmDraw.xml", bytes);
    CHdmStructFile library;
    ASSERT_TRUE(library.Load(L"T:\\Sys\\hdmDraw.xml"));
    EXPECT_GE(library.m_arrHdmView.GetSize(), 2);
    EXPECT_GE(library.m_arrBPView.GetSize(), 2);
    EXPECT_GE(library.m_arrLMStruct.GetSize(), 2);
    EXPECT_GE(library.m_arrJPQX.GetSize(), 2);
    // Every name a layout or a board gives is a record of the library.
    for (int i = 0; i < library.m_arrHdmView.GetSize(); ++i) {
        const CHDMView& view = library.m_arrHdmView[i];
        CBPView slope;
        // The names are looked up as they stand, so the test demands a slope record for both sides
        // of each layout.
        EXPECT_TRUE(library.FindBPView(view.m_strLeftBP, slope)) << platform::WideToUtf8(view.m_strLeftBP.GetString());
        EXPECT_TRUE(library.FindBPView(view.m_strRightBP, slope)) << platform::WideToUtf8(view.m_strRightBP.GetString());
        // Pointers to the two arrays let one loop serve both sides without copying the boards.
        for (const auto* boards : {&view.m_arrLeftBK, &view.m_arrRightBK})
            for (int k = 0; k < boards->GetSize(); ++k) {
                CLMStructView pavement;
                EXPECT_TRUE(library.FindLMStruct((*boards)[k].m_strStructType, pavement))
                    << platform::WideToUtf8((*boards)[k].m_strStructType.GetString());
            }
    }
    // A save of it reads back the same.
    ASSERT_TRUE(library.Save(L"T:\\Sys\\copy.xml"));
    // The first save is the reference, not the shipped bytes, whose spacing and decimals need not
    // match what Save writes.
    const std::string saved = suitetest::ReadBytes(L"T:\\Sys\\copy.xml");
    CHdmStructFile again;
    ASSERT_TRUE(again.Load(L"T:\\Sys\\copy.xml"));
    ASSERT_TRUE(again.Save(L"T:\\Sys\\copy2.xml"));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Sys\\copy2.xml"), saved);
}

} // namespace
