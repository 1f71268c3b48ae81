/*
 * Builds HDR road files byte by byte and checks how they are read, written, searched, sorted and
 * merged. Small stream builders nest: Record calls Unit, which joins an outline, slope data and,
 * from version 300 on, a wall; the tests put a version and a record count before the result and
 * save it to the fixture's path. Reading then appends to a caller's array, so several tests put a
 * record there beforehand to see whether it survives. Tests that expect a message box call Script
 * first and look at the last message afterwards.
 */
#include "archive_roundtrip.h"
#include "slpstream.h"
#include "store_messages.h"
#include "store_test.h"
#include "streamwriter.h"

#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"

#include <gtest/gtest.h>

namespace {

using storetest::List;
using storetest::Slp;
using storetest::Stream;

// A wall of type 2 in cut with the given height.
Stream Wall(double h) {
    Stream s;
    s.I32(2).I32(1).F64(100).F64(0.5).I32(1).I32(1500);
    // The value at index 4 is the one read back as m_size.h; the others differ from each other, so
    // a shifted read would show up.
    for (int i = 0; i < 13; ++i)
        s.F64(i == 4 ? h : 0.1 * i);
    return s;
}

// Writes the segment count, then distance and height for each segment. An empty list gives just a
// count of 0, which is a valid outline.
Stream Outline(std::initializer_list<std::pair<double, double>> segs) {
    Stream s;
    s.I32(static_cast<int>(segs.size()));
    for (auto [d, h] : segs)
        s.F64(d).F64(h);
    return s;
}

// A unit of a file of `version`: outline, slope data of the mapped version,
// and from 300 on a wall, its flag and the spare value.
Stream Unit(int version, int slopeVersion, double width, double wallHeight) {
    // The second distance is negative on purpose: widths add up absolute distances, so width 3
    // gives segments (3, -1.5) and (-1, 0.5) and counts as 3 + 1 = 4.
    Stream s = Outline({{width, -width / 2}, {-1.0, 0.5}});
    s.Append(Slp(slopeVersion, 12, width));
    if (version >= 300) s.Append(Wall(wallHeight)).I32(1).I32(8);
    return s;
}

// One record: stake, left count 2 with widths 2 and 3, right count 1 with width 4. The wall
// heights 3000, 4000 and 5000 tell the units apart.
Stream Record(int version, int slopeVersion, double stake) {
    Stream s;
    s.F64(stake)
        .I32(2)
        .Append(Unit(version, slopeVersion, 2, 3000))
        .Append(Unit(version, slopeVersion, 3, 4000));
    s.I32(1).Append(Unit(version, slopeVersion, 4, 5000));
    // Only version 900 ends a record with this flag. Written for an older version, its four bytes
    // would be taken as the start of the next stake.
    if (version == 900) s.I32(0);
    return s;
}

class HdrFileTest : public storetest::StoreTest {
protected:
    const CString path = L"T:\\road.hdr";
};

TEST_F(HdrFileTest, HandMadeFilesOfEachLayout) {
    struct Case {
        int version, slopeVersion;
    } cases[] = {{200, 300}, {300, 500}, {603, 901}, {900, 901}};
    for (const Case& c : cases) {
        Stream s;
        s.I32(c.version)
            .I32(2)
            .Append(Record(c.version, c.slopeVersion, 40))
            .Append(Record(c.version, c.slopeVersion, 20));
        s.Save(path.GetString());
        HDM::CHdrDataArray records;
        records.Add(HDM::CHdrData()); // appended to
        ASSERT_EQ(HDM::ReadHdrFile(path, records), c.version);
        ASSERT_EQ(records.GetSize(), 3);
        // Index 0 is the record added before the read, so this is the first one from the file.
        // Stake 40 comes before 20 because reading keeps the file's order.
        const HDM::CHdrData& r = records[1];
        EXPECT_EQ(r.m_nVersion, c.version);
        EXPECT_EQ(r.m_dStake, 40);
        EXPECT_EQ(r.m_bFlag, c.version != 900); // stored 0 in 900; default true before
        ASSERT_EQ(r.m_leftUnits.GetSize(), 2);
        ASSERT_EQ(r.m_rightUnits.GetSize(), 1);
        // The second left unit was built with width 3 and wall height 4000, which gives the
        // numbers expected below.
        const HDM::CHdrUnit& u = r.m_leftUnits[1];
        ASSERT_EQ(u.m_outline.GetSize(), 2);
        EXPECT_EQ(u.m_outline[0].m_dDist, 3);
        EXPECT_EQ(u.m_outline[0].m_dHigh, -1.5);
        EXPECT_EQ(u.m_slpData.m_nComType, HDM::CSlpData::kWall);
        EXPECT_EQ(u.m_slpData.m_nVersion, c.slopeVersion);
        EXPECT_EQ(u.m_slpData.m_dValue1, 3);
        EXPECT_EQ(u.m_slpData.m_dValue13, 13); // every mapped version reads it
        EXPECT_EQ(u.m_slpData.m_strName, CString(c.slopeVersion == 901 ? L"c" : L""));
        if (c.version >= 300) {
            EXPECT_EQ(u.m_dtq.m_nType, Dtq::kFXS);
            EXPECT_FALSE(u.m_dtq.m_bFill);
            EXPECT_EQ(u.m_dtq.m_size.h, 4000);
            EXPECT_EQ(u.m_dtq.m_strName, CString(L"FXS"));
            EXPECT_EQ(u.m_nDtqFlag, 1);
            EXPECT_EQ(u.m_nSpare, 8);
        } else {
            // A version 200 unit ends after its slope data, so the wall, its flag and the spare
            // value are expected at their defaults.
            EXPECT_TRUE(u.m_dtq.m_bFill);
            EXPECT_EQ(u.m_dtq.m_size.h, 0);
            EXPECT_EQ(u.m_nDtqFlag, 0);
            EXPECT_EQ(u.m_nSpare, 0);
        }
        double left = 0, right = 0;
        ASSERT_TRUE(r.Get_fp_Width(left, right));
        EXPECT_EQ(left, 2 + 1 + 3 + 1);
        EXPECT_EQ(right, 4 + 1);
    }
}

// Version 100 stores two bare outlines after each stake, left then right, without unit counts,
// slope data or walls. The reader still gives each side one unit, so later code can treat all
// versions alike.
TEST_F(HdrFileTest, Version100GivesOneUnitPerSide) {
    Stream s;
    s.I32(100).I32(2);
    s.F64(0).Append(Outline({{1.5, -1}, {-2, 1}})).Append(Outline({{3, -2}}));
    s.F64(0).Append(Outline({})).Append(Outline({}));
    s.Save(path.GetString());
    HDM::CHdrDataArray records;
    ASSERT_EQ(HDM::ReadHdrFile(path, records), 100);
    ASSERT_EQ(records.GetSize(), 2);
    const HDM::CHdrData& r = records[0];
    EXPECT_EQ(r.m_nVersion, 100);
    ASSERT_EQ(r.m_leftUnits.GetSize(), 1);
    ASSERT_EQ(r.m_rightUnits.GetSize(), 1);
    EXPECT_EQ(r.m_leftUnits[0].m_outline[1].m_dDist, -2);
    EXPECT_EQ(r.m_leftUnits[0].m_slpData.m_nComType, HDM::CSlpData::kShoulder);
    double left = 0, right = 0;
    ASSERT_TRUE(r.Get_fp_Width(left, right));
    // 1.5 + |-2| = 3.5.
    EXPECT_EQ(left, 3.5);
    EXPECT_EQ(right, 3);

    HDM::CHdrData two = r;
    two.m_leftUnits.Add(HDM::CHdrUnit());
    // The -1 marks show that a refused call leaves the caller's value alone. Version 100 allows
    // one unit per side, so the added second left unit makes the call fail.
    left = right = -1;
    EXPECT_FALSE(two.Get_fp_Width(left, right));
    EXPECT_EQ(left, -1);
    two.m_nVersion = 0; // never read: no known layout
    EXPECT_FALSE(two.Get_fp_Width(left, right));
}

TEST_F(HdrFileTest, WrittenFileReadsBackAndOneRecordMatchesByteForByte) {
    HDM::CHdrDataArray records;
    HDM::CHdrData rec;
    rec.m_dStake = 1250.5;
    rec.m_bFlag = false;
    HDM::CHdrUnit unit;
    unit.m_outline.Add(HDM::CDist_High(2, -1));
    unit.m_slpData.m_nComType = HDM::CSlpData::kWall;
    unit.m_dtq.m_nType = Dtq::kCustom;
    unit.m_dtq.m_strName = L"墙";
    unit.m_dtq.m_ptArr.Add(DL::Point2d(300, 2000));
    unit.m_nDtqFlag = 1;
    rec.m_leftUnits.Add(unit);
    records.Add(rec);
    ASSERT_TRUE(HDM::WriteHdrFile(path, records));

    HDM::CSlpData slp = unit.m_slpData;
    Dtq::CDtq wall = unit.m_dtq;
    // The head of the file: version 900, one record, its stake, one left unit, one outline segment
    // (2, -1). The version is written although the test never sets it on the record.
    Stream e;
    e.I32(900).I32(1).F64(1250.5).I32(1).I32(1).F64(2).F64(-1);
    std::string slpBytes = storetest::ArchiveBytes(slp), wallBytes = storetest::ArchiveBytes(wall);
    // The closing integers are the wall flag 1, the spare value 0, the right unit count 0 and the
    // record flag 0. The slope and wall bytes come from their own archive code, so this comparison
    // fixes their place in the file, not their inner layout.
    std::string expected = e.bytes() + slpBytes + wallBytes + Stream().I32(1).I32(0).I32(0).I32(0).bytes();
    EXPECT_EQ(suitetest::ReadBytes(path.GetString()), expected);

    HDM::CHdrDataArray back;
    ASSERT_EQ(HDM::ReadHdrFile(path, back), 900);
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back[0].m_nVersion, 900);
    EXPECT_FALSE(back[0].m_bFlag);
    const HDM::CHdrUnit& u = back[0].m_leftUnits[0];
    EXPECT_TRUE(u.m_slpData == slp);
    EXPECT_TRUE(u.m_outline[0] == HDM::CDist_High(2, -1));
    EXPECT_EQ(u.m_dtq.m_strName, CString(L"墙"));
    EXPECT_EQ(u.m_dtq.m_ptArr[0].y, 2000);
    EXPECT_EQ(u.m_nDtqFlag, 1);
    EXPECT_EQ(storetest::ArchiveBytes(back[0]), storetest::ArchiveBytes(records[0]));

    Script(L"ok");
    EXPECT_FALSE(HDM::WriteHdrFile(L"T:\\no\\such\\folder\\road.hdr", records));
    EXPECT_NE(storetest::LastMessage().find(L"保存放坡结果数据文件错误!"), std::wstring::npos);
}

TEST_F(HdrFileTest, RefusedAndDamagedFilesLeaveTheArrayUnchanged) {
    Stream good;
    good.I32(900).I32(1).Append(Record(900, 901, 10));
    Stream longName;
    // A complete record head up to the wall, so that the overlong name is what the reader stumbles
    // on. Wall type 5 carries a name after its thirteen doubles, which type 2 in Wall does not.
    longName.I32(900).I32(1).F64(0).I32(1).Append(Outline({})).Append(Slp(901, 12, 0));
    longName.I32(5).I32(0).F64(0).F64(0).I32(0).I32(0);
    for (int i = 0; i < 13; ++i)
        longName.F64(0);
    longName.I32(0).Name(std::u16string(300, u'x')).I32(0).I32(0).I32(0).I32(1);
    struct Case {
        const char* name;
        Stream stream;
    } cases[] = {
        {"901", Stream().I32(901).I32(0)},
        {"150", Stream().I32(150).I32(0)},
        {"250", Stream().I32(250).I32(0)},
        {"700 has no slope version", Stream().I32(700).I32(0)},
        {"truncated", good.Cut(good.size() - 1)},
        {"huge record count", Stream().I32(900).I32(2000000000)},
        {"huge unit count", Stream().I32(900).I32(1).F64(0).I32(2000000000)},
        {"huge segment count", Stream().I32(100).I32(1).F64(0).I32(2000000000)},
        {"wall name too long", longName},
        {"empty", Stream()},
    };
    // 901 is valid as a slope data version but not as a file version. The truncated case loses one
    // byte of the very last flag, so records may reach the caller's array only after the whole
    // file has been read. The huge counts have no data behind them and must end in the same
    // message.
    for (const Case& c : cases) {
        c.stream.Save(path.GetString());
        HDM::CHdrDataArray records;
        HDM::CHdrData kept;
        kept.m_dStake = 77;
        records.Add(kept);
        Script(L"ok");
        EXPECT_EQ(HDM::ReadHdrFile(path, records), 0) << c.name;
        EXPECT_NE(storetest::LastMessage().find(L"打开放坡结果文件错误！"), std::wstring::npos) << c.name;
        ASSERT_EQ(records.GetSize(), 1) << c.name;
        EXPECT_EQ(records[0].m_dStake, 77);
    }
    HDM::CHdrDataArray records;
    Script(L"ok");
    EXPECT_EQ(HDM::ReadHdrFile(L"T:\\none.hdr", records), 0);
    EXPECT_NE(storetest::LastMessage().find(L"放坡结果文件不存在！"), std::wstring::npos);
}

// The reach of a search lies between 0.0009, which is found, and 0.001, which is not.
TEST(HdrLookup, FindAndSortByStake) {
    HDM::CHdrDataArray records;
    for (double stake : {100.0, 100.0002, 30.0, 60.0, 30.0}) {
        HDM::CHdrData r;
        r.m_dStake = stake;
        r.m_nVersion = static_cast<int>(records.GetSize()); // tells equal stakes apart
        records.Add(r);
    }
    EXPECT_EQ(HDM::FindHdrData(records, 100.0009), 0); // the first of two within reach
    // 100 is 0.0011 away and out of reach, while 100.0002 is 0.0009 away, so the second record is
    // found.
    EXPECT_EQ(HDM::FindHdrData(records, 100.0011), 1);
    EXPECT_EQ(HDM::FindHdrData(records, 100.0012 + 0.0001), -1);
    EXPECT_EQ(HDM::FindHdrData(records, 99.999), -1);
    // The same limits must hold for an array of a single record.
    HDM::CHdrDataArray one;
    one.Add(records[0]);
    EXPECT_EQ(HDM::FindHdrData(one, 100.0009), 0);
    EXPECT_EQ(HDM::FindHdrData(one, 100.001), -1);
    HDM::SortHdrData(records);
    std::vector<double> stakes;
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        stakes.push_back(records[i].m_dStake);
    EXPECT_EQ(stakes, (std::vector<double>{30, 30, 60, 100, 100.0002}));
    // The two records at stake 30 were numbered 2 and 4. The sum holds in either order, so the
    // sort need not be stable.
    EXPECT_EQ(records[0].m_nVersion + records[1].m_nVersion, 2 + 4); // both kept
}

// Records of the stakes with a mark in their section flag and a left unit
// whose outline tells old from new.
HDM::CHdrDataArray Stakes(std::initializer_list<double> stakes, double mark) {
    HDM::CHdrDataArray a;
    for (double s : stakes) {
        HDM::CHdrData r;
        r.m_dStake = s;
        HDM::CHdrUnit u;
        // The mark is stored as the distance of the only segment, where the merge test reads it
        // back.
        u.m_outline.Add(HDM::CDist_High(mark, 0));
        r.m_leftUnits.Add(u);
        a.Add(r);
    }
    return a;
}

// The old file must be on disk before the merge, which reads it and puts the result into the array
// of new records.
TEST_F(HdrFileTest, MergeKeepsTheOldRecordsOutsideTheUpdatedRanges) {
    HDM::CHdrDataArray old = Stakes({0, 20, 40, 60}, 1);
    ASSERT_TRUE(HDM::WriteHdrFile(path, old));
    CDynUpdateStakeRange range;
    range.m_restricted = TRUE;
    range.m_ranges.append(CStakeRange(20, 40));

    // Given in descending order to show that the merged result is sorted. Both ends of the range
    // 20 to 40 belong to it: the old records at 20 and 40 give way to the new, those at 0 and 60
    // stay.
    HDM::CHdrDataArray fresh = Stakes({40, 20}, 2);
    ASSERT_TRUE(HDM::HdrInsertData(path, fresh, &range));
    ASSERT_EQ(fresh.GetSize(), 4);
    const double stakes[] = {0, 20, 40, 60}, marks[] = {1, 2, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fresh[i].m_dStake, stakes[i]) << i;
        EXPECT_EQ(fresh[i].m_leftUnits[0].m_outline[0].m_dDist, marks[i]) << i;
    }

    // No file yet: the new records alone, as they were.
    HDM::CHdrDataArray alone = Stakes({40, 20}, 2);
    Script(L"ok");
    EXPECT_TRUE(HDM::HdrInsertData(L"T:\\none.hdr", alone, &range));
    EXPECT_NE(storetest::LastMessage().find(L"放坡结果文件不存在！"), std::wstring::npos);
    ASSERT_EQ(alone.GetSize(), 2);
    // Still 40 before 20: without an old file the array is not even sorted, and the call succeeds
    // despite the message.
    EXPECT_EQ(alone[0].m_dStake, 40);

    // A damaged file: false, so the caller does not write over the road.
    Stream().I32(900).I32(3).Save(path.GetString());
    HDM::CHdrDataArray kept = Stakes({20}, 2);
    Script(L"ok");
    EXPECT_FALSE(HDM::HdrInsertData(path, kept, &range));
    EXPECT_NE(storetest::LastMessage().find(L"打开放坡结果文件错误！"), std::wstring::npos);
    EXPECT_EQ(kept.GetSize(), 1);
}

} // namespace
