/*
 * Checks how earthwork records are read, written, looked up, sorted and merged, in the versioned
 * binary form and in the spreadsheet form. The helpers build binary files value by value, so the
 * reader is fed input that the writer had no part in. The fixture supplies an output folder and
 * one path, which the binary tests overwrite for every case. A refusal is seen from the return
 * value, from the last message shown, for which an answer is scripted beforehand, and from the
 * stakes still held by the array passed in.
 */
#include "store_messages.h"
#include "store_test.h"
#include "streamwriter.h"

#include "roadstore/ewkfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/sheetarray.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

using storetest::Stream;

// A component as stored: code, fill length, cut length, fill width, cut width, rise.
Stream Component(int code, double base) {
    Stream s;
    // The five values are consecutive so that two fields read in swapped order give different
    // numbers: Component(12, 1) stores 12 and then 1, 2, 3, 4, 5.
    s.I32(code).F64(base).F64(base + 1).F64(base + 2).F64(base + 3).F64(base + 4);
    return s;
}

// A record of a file of `version`: areas k + 0.25 (cut) and k + 10.25 (fill),
// clearing cut 7, two left components and one right one, spare 8, clearing
// fill 9, second flag, alternative clearing areas 11 and 12.
Stream Record(int version, double stake) {
    Stream s;
    // The 1 after the stake is the flag that comes back as m_bValid.
    s.F64(stake).I32(1);
    // Quarters are exact in binary, so the tests can compare these areas with plain equality.
    for (int k = 0; k < 6; ++k)
        s.F64(k + 0.25);
    for (int k = 0; k < 6; ++k)
        s.F64(k + 10.25);
    // The version tests are cumulative: a version-300 record holds the clearing cut and the
    // component lists, and ends before the spare value. The order of these blocks is the stored
    // order and must not change.
    if (version >= 200) s.F64(7);
    if (version >= 300) {
        // Each list is a count followed by that many components, left side before right.
        s.I32(2).Append(Component(12, 1)).Append(Component(6, 2));
        s.I32(1).Append(Component(15, 3));
    }
    if (version >= 400) s.F64(8).F64(9);
    if (version >= 500) s.I32(1).F64(11).F64(12);
    return s;
}

// Writes the header, version and then record count, followed by the records. The count comes from
// the list of stakes, so a file with a false count has to be put together by hand, as the refusal
// cases do.
Stream File(int version, std::initializer_list<double> stakes) {
    Stream s;
    s.I32(version).I32(static_cast<int>(stakes.size()));
    for (double k : stakes)
        s.Append(Record(version, k));
    return s;
}

// Builds a record whose twelve areas all follow from one number: the cut areas count up from
// `area` and the fill areas start 10 higher. Ewk(20, 2.5) has cuts 2.5 to 7.5 and fills 12.5 to
// 17.5. The remaining fields keep what the constructor gives them.
HDM::CEwkData Ewk(double stake, double area = 1) {
    HDM::CEwkData r;
    r.m_dStake = stake;
    for (int k = 0; k < 6; ++k) {
        r.m_dCutArea[k] = area + k;
        r.m_dFillArea[k] = area + 10 + k;
    }
    return r;
}

// Reduces an array to its stakes, so that one comparison covers the number of records, their
// identity and their order.
std::vector<double> Stakes(const HDM::CEwkDataArray& a) {
    std::vector<double> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i].m_dStake);
    return out;
}

class EwkFileTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        storetest::StoreTest::SetUp();
        // WriteEwkFile fails when the folder does not exist, as the last refusal case shows, so
        // the folder has to be there before a test saves.
        fs::create_directories(Native(L"T:\\out"));
    }
    const CString path = L"T:\\out\\road.ewk";
};

TEST_F(EwkFileTest, HandMadeFilesOfEachVersion) {
    for (int version : {100, 200, 300, 400, 500}) {
        File(version, {500000.5, 500020}).Save(path.GetString());
        HDM::CEwkDataArray records;
        records.Add(Ewk(1)); // replaced by the file's records
        ASSERT_TRUE(HDM::ReadEwkFile(path, records)) << version;
        ASSERT_EQ(Stakes(records), (std::vector<double>{500000.5, 500020})) << version;
        // The second record is the one inspected because its fields only land right if the reader
        // consumed exactly the length that the first record has in this version.
        const HDM::CEwkData& r = records[1];
        EXPECT_EQ(r.m_nVersion, version);
        EXPECT_TRUE(r.m_bValid);
        EXPECT_EQ(r.m_dCutArea[5], 5.25);
        EXPECT_EQ(r.m_dFillArea[0], 10.25);
        // From here on a field that the version does not store is expected to read as 0, false or
        // an empty list.
        EXPECT_EQ(r.m_dClearCut, version >= 200 ? 7 : 0) << version;
        EXPECT_EQ(r.m_leftDM.GetSize(), version >= 300 ? 2 : 0) << version;
        EXPECT_EQ(r.m_dSpare, version >= 400 ? 8 : 0) << version;
        EXPECT_EQ(r.m_dClearFill, version >= 400 ? 9 : 0) << version;
        EXPECT_EQ(r.m_bSecondFlag, version >= 500) << version;
        EXPECT_EQ(r.m_dAltClearCut, version >= 500 ? 11 : 0) << version;
        EXPECT_EQ(r.m_dAltClearFill, version >= 500 ? 12 : 0) << version;
        // Below version 300 the component lists are empty, so the indexing that follows would run
        // out of range.
        if (version < 300) continue;
        // Codes 12 → 12, 6 → free slope (5), 15 (no code) → free slope.
        EXPECT_EQ(r.m_leftDM[0].m_nType, 12);
        EXPECT_EQ(r.m_leftDM[1].m_nType, 5);
        EXPECT_EQ(r.m_rightDM[0].m_nType, 5);
        // The stored order is fill length, cut length, fill width, cut width.
        EXPECT_EQ(r.m_leftDM[0].m_dFillLength, 1);
        EXPECT_EQ(r.m_leftDM[0].m_dCutLength, 2);
        EXPECT_EQ(r.m_leftDM[0].m_dFillWidth, 3);
        EXPECT_EQ(r.m_leftDM[0].m_dCutWidth, 4);
        EXPECT_EQ(r.m_leftDM[0].m_dRise, 5);
    }
}

// The mapping between types and codes cannot be inverted. Types 11, 14, 15 and -1 all share code
// 14, which reads back as 11, so `back` is the type of the code and not necessarily the type the
// case began with.
TEST_F(EwkFileTest, ComponentTypesAndCodes) {
    struct Case {
        int type, code, back;
    } cases[] = {
        {0, 1, 0},    {10, 11, 10}, {11, 14, 11}, {12, 12, 12},
        {13, 13, 13}, {14, 14, 11}, {15, 14, 11}, {-1, 14, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HDM::CEwkDMData::CodeOfType(c.type), c.code) << c.type;
        EXPECT_EQ(HDM::CEwkDMData::TypeOfCode(c.code), c.back) << c.type;
    }
    // None of the cases above yields the codes 6, 0 or 15, and all three read as type 5.
    EXPECT_EQ(HDM::CEwkDMData::TypeOfCode(6), 5);
    EXPECT_EQ(HDM::CEwkDMData::TypeOfCode(0), 5);
    EXPECT_EQ(HDM::CEwkDMData::TypeOfCode(15), 5);
}

// A round trip alone would not notice a mistake that writer and reader share, such as two swapped
// fields. The bytes are therefore also compared with a stream built independently of the writer.
TEST_F(EwkFileTest, WrittenFileReadsBackAndMatchesTheHandMadeForm) {
    HDM::CEwkDataArray records;
    records.Add(Ewk(500000.5));
    // This reference points into the array, so no record may be added to it while the reference is
    // in use.
    HDM::CEwkData& r = records[0];
    r.m_dClearCut = 7;
    r.m_dSpare = 8;
    r.m_dClearFill = 9;
    r.m_bSecondFlag = true;
    r.m_dAltClearCut = 11;
    r.m_dAltClearFill = 12;
    HDM::CEwkDMData user;
    user.m_nType = 11; // user-defined: stored as 14, read back as 11
    user.m_dRise = -2.5;
    r.m_leftDM.Add(user);
    ASSERT_TRUE(HDM::WriteEwkFile(path, records));
    HDM::CEwkDataArray back;
    ASSERT_TRUE(HDM::ReadEwkFile(path, back));
    ASSERT_EQ(back.GetSize(), 1);
    // The record was never given a version. The 500 comes from the file, which shows the version
    // the writer uses.
    EXPECT_EQ(back[0].m_nVersion, 500);
    EXPECT_EQ(back[0].m_dAltClearFill, 12);
    ASSERT_EQ(back[0].m_leftDM.GetSize(), 1);
    EXPECT_EQ(back[0].m_leftDM[0].m_nType, 11);
    EXPECT_EQ(back[0].m_leftDM[0].m_dRise, -2.5);

    // Byte for byte the hand-made version-500 form.
    Stream expected;
    // Version, record count, stake and valid flag. The flag is written as 1 although Ewk does not
    // set it.
    expected.I32(500).I32(1).F64(500000.5).I32(1);
    for (int k = 0; k < 6; ++k)
        expected.F64(1 + k);
    for (int k = 0; k < 6; ++k)
        expected.F64(11 + k);
    // Clearing cut, then one left component: type 11 stored as code 14, four dimensions left at
    // zero, and the rise of -2.5. The 0 after it is the count of the empty right list.
    expected.F64(7).I32(1).I32(14).F64(0).F64(0).F64(0).F64(0).F64(-2.5).I32(0);
    expected.F64(8).F64(9).I32(1).F64(11).F64(12);
    // Binary mode is needed because on Windows text mode would translate line-end bytes and break
    // the comparison.
    std::ifstream written(Native(path.GetString()), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), expected.bytes());
}

// Reading must be all or nothing. A refused file may not change the caller's array, even when part
// of it could be read.
TEST_F(EwkFileTest, RefusedAndDamagedFilesLeaveTheArrayUnchanged) {
    Stream good = File(500, {10, 20});
    // In "truncated" only the last byte is gone, so the first record is complete and still must
    // not reach the array. In "huge component count" a version-100 record and one more double make
    // up a version-300 record as far as its clearing cut, so 2000000000 stands where the left
    // component count is read.
    struct Case {
        const char* name;
        Stream stream;
        const wchar_t* message;
    } cases[] = {
        {"version 600", File(600, {10}), L"打开土方计算结果文件错误！"},
        {"truncated", good.Cut(good.size() - 1), L"读取EWK文件：T:\\out\\road.ewk时发生错误"},
        {"huge record count", Stream().I32(500).I32(2000000000), L"读取EWK文件"},
        {"negative record count", Stream().I32(500).I32(-1), L"读取EWK文件"},
        {"huge component count", Stream().I32(300).I32(1).Append(Record(100, 1)).F64(0).I32(2000000000),
         L"读取EWK文件"},
        {"empty", Stream(), L"读取EWK文件"},
    };
    for (const Case& c : cases) {
        c.stream.Save(path.GetString());
        HDM::CEwkDataArray records;
        records.Add(Ewk(77));
        // The answer to the message has to be scripted before the call that shows it.
        Script(L"ok");
        EXPECT_FALSE(HDM::ReadEwkFile(path, records)) << c.name;
        EXPECT_NE(storetest::LastMessage().find(c.message), std::wstring::npos) << c.name;
        EXPECT_EQ(Stakes(records), std::vector<double>{77}) << c.name;
    }
    HDM::CEwkDataArray records;
    Script(L"ok");
    // A missing file gives the same message as a file whose version is not accepted, and not the
    // one for damaged contents.
    EXPECT_FALSE(HDM::ReadEwkFile(L"T:\\out\\none.ewk", records));
    EXPECT_NE(storetest::LastMessage().find(L"打开土方计算结果文件错误！"), std::wstring::npos);
    Script(L"ok");
    // Writing fails here because of the folder, and it does so even though there are no records to
    // write.
    EXPECT_FALSE(HDM::WriteEwkFile(L"T:\\no folder\\road.ewk", records));
    EXPECT_NE(storetest::LastMessage().find(L"保存土方结果数据文件错误！"), std::wstring::npos);
}

TEST_F(EwkFileTest, SheetFormRoundTripsToThreeDecimalsWithoutComponents) {
    // The extension selects the sheet form, and its letter case does not matter.
    for (const wchar_t* sheetPath : {L"T:\\out\\road.xls", L"T:\\out\\road.XLSX"}) {
        HDM::CEwkDataArray records;
        // Three decimals are kept: the stake becomes 500000.123, the first cut area 0.0004 becomes
        // 0, the last cut area 5.0004 becomes 5 and the last fill area 15.0004 becomes 15.
        records.Add(Ewk(500000.12345, 0.0004));
        records.Add(Ewk(500020, 2.5));
        records[0].m_dClearCut = 1.2346;
        records[0].m_dClearFill = 6.5;
        // The sheet has no place for the spare value or the components. They are set so that their
        // absence after reading can be seen.
        records[0].m_dSpare = 3;
        records[0].m_leftDM.Add(HDM::CEwkDMData());
        ASSERT_TRUE(HDM::WriteEwkFile(sheetPath, records));
        HDM::CEwkDataArray back;
        back.Add(Ewk(1)); // this form appends
        ASSERT_TRUE(HDM::ReadEwkFile(sheetPath, back));
        ASSERT_EQ(Stakes(back), (std::vector<double>{1, 500000.123, 500020}));
        const HDM::CEwkData& r = back[1];
        // A record from a sheet has version 0, whereas one from a binary file carries that file's
        // version.
        EXPECT_EQ(r.m_nVersion, 0);
        EXPECT_EQ(r.m_dCutArea[0], 0);
        EXPECT_EQ(r.m_dCutArea[5], 5);
        EXPECT_EQ(r.m_dFillArea[5], 15);
        EXPECT_EQ(r.m_dClearCut, 1.235); // "%.3f"
        EXPECT_EQ(r.m_dClearFill, 6.5);
        EXPECT_EQ(r.m_dSpare, 0);
        EXPECT_EQ(r.m_leftDM.GetSize(), 0);
        EXPECT_EQ(back[2].m_dFillArea[0], 12.5);
    }
}

// The sheet's row pairs by the row rule: an area that is no plain number
// (`abc` read as 0, a text cell `1e2` as 100; a cell typed `1e2` holds the
// number 100 and reads as it) or a row of another count than nine words
// (its pair skipped) refuses the sheet, every such row named by its row;
// the array is left as it was.
TEST_F(EwkFileTest, ASheetRowWithAWordThatIsNoNumberOrShortOfItsWordsRefusesTheSheet) {
    const CString sheetPath = L"T:\\out\\pairs.xlsx";
    // A row has nine words: stake, kind, six areas and the clearing area, with _ as the stake of a
    // cut row. The header is row 1, so the first pair stands in rows 2 and 3, and messages count
    // rows in that way.
    const struct {
        const char* name;
        std::vector<const wchar_t*> rows;
        std::vector<std::wstring> named; // empty: read
    } cases[] = {
        {"a fill area abc", {L"桩号 填挖方", L"100 填 1 abc 3 4 5 6 7", L"_ 挖 1 2 3 4 5 6 8"},
         {L"土方结果文件T:\\out\\pairs.xlsx第2行有错:  慢车道填方 abc 表示有问题"}},
        {"a cut area held as the text 1e2", {L"桩号 填挖方", L"100 填 1 2 3 4 5 6 7", L"_ 挖 1 2 '1e2 4 5 6 8"},
         {L"土方结果文件T:\\out\\pairs.xlsx第3行有错:  绿化带挖方 1e2 表示有问题"}},
        {"a clearing 1O0 and a stake abc",
         {L"桩号 填挖方", L"100 填 1 2 3 4 5 6 7", L"_ 挖 1 2 3 4 5 6 1O0", L"abc 填 1 2 3 4 5 6 7",
          L"_ 挖 1 2 3 4 5 6 8"},
         {L"第3行有错:  清表面积挖方 1O0 表示有问题", L"第4行有错:  桩号 abc 表示有问题"}},
        {"an area abc after a blank row, named by its row on the sheet",
         {L"桩号 填挖方", L"", L"100 填 1 abc 3 4 5 6 7", L"_ 挖 1 2 3 4 5 6 8"},
         {L"土方结果文件T:\\out\\pairs.xlsx第3行有错:  慢车道填方 abc 表示有问题"}},
        {"a cut row of eight words",
         {L"桩号 填挖方", L"100 填 1 2 3 4 5 6 7", L"_ 挖 1 2 3 4 5 6", L"200 填 1 2 3 4 5 6 7",
          L"_ 挖 1 2 3 4 5 6 8"},
         {L"第3行有错:  数据个数不对(有8个,每行应有9个)"}},
        // A pair is a fill row and its cut row, each by its kind's word: a
        // last fill row without its cut row, or a fill row where the cut
        // row should be, was dropped or read as the cut.
        {"faults15/ewk-last-cut-row-lost.xlsx", {}, {L"土方结果文件T:\\out\\pairs.xlsx第6行有错:  填方行之后没有挖方行"}},
        {"an odd last row", {L"桩号 填挖方", L"200 填 1 2 3 4 5 6 7", L"_ 挖 1 2 3 4 5 6 8", L"300 填 1 2 3 4 5 6 7"},
         {L"第4行有错:  填方行之后没有挖方行"}},
        {"the header and one row", {L"桩号 填挖方", L"100 填 1 2 3 4 5 6 7"}, {L"第2行有错:  填方行之后没有挖方行"}},
        {"a fill row for a cut row",
         {L"桩号 填挖方", L"200 填 1 2 3 4 5 6 7", L"300 填 1 2 3 4 5 6 7", L"_ 挖 1 2 3 4 5 6 8", L"_ 挖 1 2 3 4 5 6 8"},
         {L"第3行有错:  填挖方 填 表示有问题", L"第4行有错:  桩号 _ 表示有问题  填挖方 挖 表示有问题"}},
    };
    // Pairs are formed by position and are not realigned after a wrong row. In the last case rows
    // 2 and 3 form one pair and rows 4 and 5 the next, so row 3 is named for its kind and row 4
    // for both its stake and its kind, while row 5 fits as a cut row. A blank row takes no part in
    // the pairing but still counts in the row numbers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray rows;
        for (const wchar_t* row : c.rows)
            rows.Add(row);
        // A case without rows uses a stored workbook. Its name must begin with faults15/, because
        // that many characters are skipped to get the name passed to CopyCase.
        if (rows.GetSize() == 0)
            storetest::CopyCase(c.name + std::strlen("faults15/"), sheetPath);
        else
            ASSERT_TRUE(DL::WriteStringArrayToExcel(L"土方结果", sheetPath, rows));
        HDM::CEwkDataArray back;
        back.Add(Ewk(1));
        Script(L"ok");
        EXPECT_FALSE(HDM::ReadEwkFile(sheetPath, back));
        storetest::ExpectFileRefusedNaming(c.named);
        EXPECT_EQ(Stakes(back), std::vector<double>{1});
    }

    // Well-formed pairs written in the same way are read, so the refusals above are due to the
    // faults and not to the way the sheet is made.
    CStringArray rows;
    for (const wchar_t* line : {L"桩号 填挖方", L"200 填 1 2 3 4 5 6 7", L"_ 挖 1 2 3 4 5 6 8",
                                L"300 填 1 2 3 4 5 6 7", L"_ 挖 1 2 3 4 5 6 9"})
        rows.Add(line);
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"土方结果", sheetPath, rows));
    HDM::CEwkDataArray back;
    ASSERT_TRUE(HDM::ReadEwkFile(sheetPath, back));
    ASSERT_EQ(Stakes(back), (std::vector<double>{200, 300}));
    EXPECT_EQ(back[0].m_dFillArea[1], 2);
    // The last word of a cut row is the clearing cut: 8 in the first pair and 9 in the second.
    EXPECT_EQ(back[0].m_dClearCut, 8);
    EXPECT_EQ(back[1].m_dClearCut, 9);

    // The header alone is success without records.
    CStringArray header;
    header.Add(L"桩号 填挖方");
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"土方结果", sheetPath, header));
    HDM::CEwkDataArray none;
    EXPECT_TRUE(HDM::ReadEwkFile(sheetPath, none));
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(EwkLookup, FindAndSortByStake) {
    HDM::CEwkDataArray records;
    for (double k : {500030.0, 500010.0, 500020.0, 500010.0005})
        records.Add(Ewk(k));
    // Record 1 is 0.0009 away and record 3 only 0.0004, yet the answer is 1: the first record
    // within the tolerance is taken, not the nearest.
    EXPECT_EQ(HDM::FindEwkData(records, 500010.0009), 1);
    EXPECT_EQ(HDM::FindEwkData(records, 500011), -1);
    HDM::SortEwkData(records);
    EXPECT_EQ(Stakes(records), (std::vector<double>{500010.0, 500010.0005, 500020.0, 500030.0}));

    // Equal stakes come out in the exchange sort's order, which is not the
    // original one: [20a 20b 10] → 10 swaps with 20a → [10 20b 20a].
    HDM::CEwkDataArray ties;
    // The first cut area holds the original index and so tells the two stakes of 20 apart. The
    // marks 2, 1, 0 stand for 10, the second 20 and the first 20.
    const double stakes[] = {20, 20, 10};
    for (int i = 0; i < 3; ++i)
        ties.Add(Ewk(stakes[i], i));
    HDM::SortEwkData(ties);
    std::vector<double> marks;
    for (INT_PTR i = 0; i < ties.GetSize(); ++i)
        marks.push_back(ties[i].m_dCutArea[0]);
    EXPECT_EQ(marks, (std::vector<double>{2, 1, 0}));
}

// Old records outside the ranges survive a merge and those inside give way to the new ones. Here
// 200 lies in 150 to 250 and is dropped, while 100 and 300 stay. The new records arrive as 250,
// 180, and the result comes out sorted.
TEST_F(EwkFileTest, MergeKeepsTheOldRecordsOutsideTheUpdatedRanges) {
    File(500, {100, 200, 300}).Save(path.GetString());
    CDynUpdateStakeRange range;
    range.m_restricted = TRUE;
    range.m_ranges.append(CStakeRange(150, 250));
    HDM::CEwkDataArray fresh;
    fresh.Add(Ewk(250));
    fresh.Add(Ewk(180));
    ASSERT_TRUE(HDM::EwkInsertData(path, fresh, &range));
    EXPECT_EQ(Stakes(fresh), (std::vector<double>{100, 180, 250, 300}));

    // A missing file: the message, and the new records as they were.
    HDM::CEwkDataArray alone;
    alone.Add(Ewk(20));
    alone.Add(Ewk(10));
    Script(L"ok");
    // With no old file the call still succeeds, and the new records are not even sorted: 20 stays
    // before 10.
    EXPECT_TRUE(HDM::EwkInsertData(L"T:\\out\\none.ewk", alone, &range));
    EXPECT_EQ(Stakes(alone), (std::vector<double>{20, 10}));

    // A damaged one gives false: writing the new records alone would lose the road's other results.
    File(500, {100}).Cut(20).Save(path.GetString());
    Script(L"ok");
    EXPECT_FALSE(HDM::EwkInsertData(path, alone, &range));
    EXPECT_EQ(Stakes(alone), (std::vector<double>{20, 10}));
}

} // namespace
