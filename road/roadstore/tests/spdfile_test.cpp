/*
 * Feeds ReadSpdFile hand-built files of several layouts and checks the road, option and set list
 * that come out, then does the same with a file made by WriteSpdFile. Slp, List and SpdData build
 * the nested streams, and the fixture saves them at one fixed path that the readers then open.
 * Older layouts are converted on reading: their separate slope lists become height bands inside
 * left and right records. Files that are refused or damaged must show a message and leave the
 * caller's objects as they were. Stake lookup is tested along the way, since it shares the records
 * and a tolerance of about a thousandth.
 */
#include "slpstream.h"
#include "store_messages.h"
#include "store_test.h"
#include "streamwriter.h"

#include "roadstore/spdfile.h"

#include <gtest/gtest.h>

namespace {

using storetest::List;
using storetest::Slp;
using storetest::Stream;

// An old-layout CSpdData: left fill holds one component of code 4 with value
// `v1`; for 400 and later the left low cut one of code 9.
Stream SpdData(int version, double v1) {
    // The first six lists exist in every old layout, and only the first is filled, so a reader
    // that mixes up sides or lists puts the component in the wrong place. Versions from 400 on add
    // a height, two low cut lists and an integer; leaving these out for 200 matters, because the
    // next set would otherwise start at the wrong byte.
    Stream s;
    s.F64(1).Append(List({Slp(version, 4, v1)})).Append(List({})).Append(List({}));
    s.Append(List({})).Append(List({})).Append(List({}));
    if (version < 400) return s;
    return s.F64(1).Append(List({Slp(version, 9, v1)})).Append(List({})).I32(1);
}

class SpdFileTest : public storetest::StoreTest {
protected:
    const CString path = L"T:\\road.spd";
    void Save(const Stream& s) { s.Save(path.GetString()); }
};

TEST_F(SpdFileTest, Version100IsOneSetOverZeroToZero) {
    // Version 100 has neither a set count nor a stake range: the data follows the version number
    // directly and is laid out as in 901. That is why the road reports version 901 and its only
    // record runs from 0 to 0.
    Save(Stream().I32(100).Append(SpdData(901, 5)));
    HDM::CNewRoadSpd road;
    // Starting at 7 proves that the reader itself supplies 1 when the file holds no option.
    int option = 7;
    ASSERT_TRUE(HDM::ReadSpdFile(path, road, option));
    EXPECT_EQ(option, 1);
    EXPECT_EQ(road.m_nFlag, 0);
    EXPECT_EQ(road.m_nVersion, 901);
    ASSERT_EQ(road.m_left.GetSize(), 1);
    ASSERT_EQ(road.m_right.GetSize(), 1);
    const HDM::CNewSpdData& left = road.m_left[0];
    EXPECT_EQ(left.m_dStartStake, 0);
    EXPECT_EQ(left.m_dEndStake, 0);
    ASSERT_EQ(left.m_bands.GetSize(), 2);
    // Band 0 lies below the dividing height of 1 and band 1 runs from there up to 1000, so the
    // ordinary fill list ends up in band 1 and the low cut list in band 0.
    EXPECT_EQ(left.m_bands[1].m_dLowHeight, 1);
    EXPECT_EQ(left.m_bands[1].m_dHighHeight, 1000);
    ASSERT_EQ(left.m_bands[1].m_fillSlopes.GetSize(), 1);
    EXPECT_EQ(left.m_bands[1].m_fillSlopes[0].m_nComType, HDM::CSlpData::kFixedHeight);
    EXPECT_EQ(left.m_bands[1].m_fillSlopes[0].m_dValue1, 5);
    EXPECT_EQ(left.m_bands[0].m_cutSlopes.GetSize(), 1); // 901 form has the low cut lists

    HDM::CRoadSpdArray sets;
    ASSERT_TRUE(HDM::ReadSpdFile(path, sets));
    ASSERT_EQ(sets.GetSize(), 1);
    EXPECT_EQ(sets[0].m_dEndStake, 0);
}

TEST_F(SpdFileTest, OldSetsConvertInFileOrder) {
    // 400 and 200 store components without any tail, 802 with flags and value 26. Only 400 and 802
    // have low cut lists, so for 200 band 0 must come out without cut components.
    for (int version : {400, 802, 200}) {
        Stream s;
        s.I32(version).I32(2);
        s.F64(0).F64(100).Append(SpdData(version, 1));
        s.F64(100).F64(250).Append(SpdData(version, 2));
        Save(s);
        HDM::CNewRoadSpd road;
        int option = 0;
        ASSERT_TRUE(HDM::ReadSpdFile(path, road, option)) << version;
        EXPECT_EQ(road.m_nVersion, version);
        EXPECT_EQ(road.m_nFlag, 0);
        ASSERT_EQ(road.m_left.GetSize(), 2);
        ASSERT_EQ(road.m_right.GetSize(), 2);
        EXPECT_EQ(road.m_left[1].m_dStartStake, 100);
        EXPECT_EQ(road.m_right[1].m_dEndStake, 250);
        EXPECT_EQ(road.m_left[1].m_nVersion, version);
        EXPECT_EQ(road.m_left[1].m_bands[1].m_nVersion, version);
        const HDM::CSlpData& fill = road.m_left[1].m_bands[1].m_fillSlopes[0];
        EXPECT_EQ(fill.m_dValue1, 2);
        EXPECT_EQ(road.m_left[0].m_bands[0].m_cutSlopes.GetSize(), version >= 400 ? 1 : 0);
        EXPECT_EQ(road.m_right[0].m_bands[1].m_fillSlopes.GetSize(), 0);
        EXPECT_EQ(fill.m_bFlag3, version == 802);
        EXPECT_EQ(fill.m_dValue26, version == 802 ? 26 : 0);

        HDM::CRoadSpdArray sets;
        sets.Add(HDM::CRoadSpd(-1, -1));
        ASSERT_TRUE(HDM::ReadSpdFile(path, sets));
        ASSERT_EQ(sets.GetSize(), 3); // appended
        EXPECT_EQ(sets[2].m_dStartStake, 100);
        // The set added beforehand keeps index 0 and the two from the file take 1 and 2. Stake 150
        // lies in the second of these, 100 to 250, hence 2.
        EXPECT_EQ(HDM::FindSpdData(sets, 150), 2);
    }
}

TEST_F(SpdFileTest, MiddleLayoutBecomesTwoBands) {
    // A record of this layout has its stake range, two heights and four lists. The first list
    // becomes the fill of the upper band and the last the cut of the lower one, which the distinct
    // codes 6 and 2 make visible.
    Stream mid;
    mid.F64(100).F64(200).F64(1).F64(1);
    mid.Append(List({Slp(901, 6, 1)})).Append(List({})).Append(List({})).Append(List({Slp(901, 2, 3)}));
    Save(Stream().I32(901).I32(1).Append(List({mid})).Append(List({})));
    HDM::CNewRoadSpd road;
    int option = 0;
    ASSERT_TRUE(HDM::ReadSpdFile(path, road, option));
    EXPECT_EQ(option, 1);
    ASSERT_EQ(road.m_left.GetSize(), 1);
    EXPECT_EQ(road.m_right.GetSize(), 0);
    const HDM::CNewSpdData& rec = road.m_left[0];
    EXPECT_EQ(rec.m_dStartStake, 100);
    EXPECT_EQ(rec.m_dEndStake, 200);
    EXPECT_EQ(rec.m_nVersion, 901);
    ASSERT_EQ(rec.m_bands.GetSize(), 2);
    EXPECT_EQ(rec.m_bands[0].m_dLowHeight, 0);
    EXPECT_EQ(rec.m_bands[0].m_dHighHeight, 1);
    EXPECT_EQ(rec.m_bands[1].m_dLowHeight, 1);
    EXPECT_EQ(rec.m_bands[1].m_dHighHeight, 1000);
    ASSERT_EQ(rec.m_bands[0].m_cutSlopes.GetSize(), 1);
    EXPECT_EQ(rec.m_bands[0].m_cutSlopes[0].m_nComType, HDM::CSlpData::kRectDitch);
    EXPECT_EQ(rec.m_bands[0].m_fillSlopes.GetSize(), 0);
    ASSERT_EQ(rec.m_bands[1].m_fillSlopes.GetSize(), 1);
    EXPECT_EQ(rec.m_bands[1].m_fillSlopes[0].m_nComType, HDM::CSlpData::kFree);
}

TEST_F(SpdFileTest, Version902HasNoOptionAndNoRecordFlag) {
    Stream rec;
    rec.F64(0).F64(500).I32(1).F64(0).F64(2).Append(List({Slp(902, 5, 4)})).Append(List({}));
    // The only integer between the version and the records is 0, yet option must end as 1, so it
    // may not be taken for the option.
    Save(Stream().I32(902).I32(0).Append(List({rec})).Append(List({rec})));
    HDM::CNewRoadSpd road;
    int option = 5;
    ASSERT_TRUE(HDM::ReadSpdFile(path, road, option));
    EXPECT_EQ(option, 1);
    EXPECT_EQ(road.m_nFlag, 0);
    EXPECT_EQ(road.m_nVersion, 902);
    ASSERT_EQ(road.m_right.GetSize(), 1);
    EXPECT_FALSE(road.m_right[0].m_bFlag);
    EXPECT_EQ(road.m_right[0].m_bands[0].m_dHighHeight, 2);
    EXPECT_EQ(road.m_right[0].m_bands[0].m_fillSlopes[0].m_nComType, HDM::CSlpData::kBerm);
    // The end stake is 500, and 0.0005 past it still falls within the tolerance. The last argument
    // picks the side: false is the right one.
    EXPECT_EQ(HDM::FindSpdData(road, 500.0005, false), 0);
}

TEST_F(SpdFileTest, NewLayoutWrittenAndReadBackEqual) {
    HDM::CNewRoadSpd road(100, 200);
    road.m_nFlag = 3;
    HDM::CFillDigSpdData band;
    band.m_dLowHeight = 0.5;
    band.m_dHighHeight = 8;
    HDM::CSlpData slp;
    slp.m_nComType = HDM::CSlpData::kUserDefined;
    slp.m_strName = L"自定义坡";
    HDM::CustomSlp seg;
    seg.m_dValue3 = 1.5;
    slp.m_customs.Add(seg);
    band.m_cutSlopes.Add(slp);
    road.m_left[0].m_bands.Add(band);
    road.m_left[0].m_bFlag = true;
    // The second right record begins at 200, where the first one ends, so that stake belongs to
    // both and the lookup below has to choose.
    road.m_right.Add(HDM::CNewSpdData());
    road.m_right[1].m_dStartStake = 200;
    road.m_right[1].m_dEndStake = 300;
    ASSERT_TRUE(HDM::WriteSpdFile(path, road, 42));

    std::string bytes = suitetest::ReadBytes(path.GetString());
    Stream head;
    // Version, option and road flag come first, then the count of left records, the stake range,
    // the band count, the band's heights, an empty fill list and the count of one cut component.
    // The record's m_bFlag does not stand before its bands, so inserting it there would break this
    // prefix.
    head.I32(904).I32(42).I32(3).I32(1).F64(100).F64(200).I32(1).F64(0.5).F64(8).I32(0).I32(1);
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head.bytes());

    HDM::CNewRoadSpd back;
    int option = 0;
    ASSERT_TRUE(HDM::ReadSpdFile(path, back, option));
    EXPECT_EQ(option, 42);
    EXPECT_TRUE(back.IsEqualWith(road));
    EXPECT_TRUE(back.m_left[0].m_bFlag);
    EXPECT_EQ(back.m_left[0].m_bands[0].m_cutSlopes[0].m_strName, CString(L"自定义坡"));
    // The difference of 0.002 exceeds what the comparison tolerates, so the roads no longer match.
    back.m_right[1].m_dEndStake = 300.002;
    EXPECT_FALSE(back.IsEqualWith(road));

    EXPECT_EQ(HDM::FindSpdData(road, 200.0005, true), 0);
    EXPECT_EQ(HDM::FindSpdData(road, 200.002, true), -1);
    EXPECT_EQ(HDM::FindSpdData(road, 99.9995, true), 0);
    // Both right records contain stake 200, and the first one wins. 250 lies only in the second.
    EXPECT_EQ(HDM::FindSpdData(road, 200, false), 0);
    EXPECT_EQ(HDM::FindSpdData(road, 250, false), 1);
    EXPECT_EQ(HDM::FindSpdData(HDM::CNewRoadSpd(), 0, true), -1);
}

TEST_F(SpdFileTest, FailedWriteGivesFalse) {
    HDM::CNewRoadSpd road(0, 100);
    // This write succeeds, which shows that the road itself can be stored and the failures after
    // it come from the path.
    EXPECT_TRUE(HDM::WriteSpdFile(path, road, 1));
    EXPECT_FALSE(HDM::WriteSpdFile(L"T:\\no\\such\\folder\\road.spd", road, 1));
    EXPECT_FALSE(HDM::WriteSpdFile(L"", road, 1));
}

TEST_F(SpdFileTest, RefusedAndDamagedFilesLeaveTheRoadUnchanged) {
    const std::wstring kOpen = L"打开边坡参数文件错误！";
    const std::wstring kNewer = L"该文件是由更高版本的软件生成的";
    const std::wstring kDamaged = L"T:\\road.spd文件已经损坏,请删掉重新定义。";
    Stream good;
    good.I32(904).I32(2).I32(1).Append(List({})).Append(List({}));
    struct Row {
        // Versions the reader does not know give the open error even when they lie between known
        // ones, such as 850, while 905 is reported as newer software. Cutting the 400 file to 60
        // bytes ends it inside the first component's numbers, and the 904 file loses half of its
        // last list count. Counts of two billion, or below zero, have no data behind them and must
        // end in the damaged message as well.
        const char* name;
        Stream stream;
        std::wstring message;
    } rows[] = {
        {"850", Stream().I32(850).I32(0), kOpen},
        {"150", Stream().I32(150).I32(0), kOpen},
        {"99", Stream().I32(99), kOpen},
        {"905", Stream().I32(905).I32(0), kNewer},
        {"empty file", Stream(), kDamaged},
        {"truncated 400", Stream().I32(400).I32(1).F64(0).F64(100).Append(SpdData(400, 1)).Cut(60), kDamaged},
        {"truncated 904", good.Cut(good.size() - 2), kDamaged},
        {"huge set count", Stream().I32(802).I32(2000000000), kDamaged},
        {"huge record count", Stream().I32(904).I32(0).I32(1).I32(2000000000), kDamaged},
        {"huge component count",
         Stream().I32(904).I32(0).I32(1).I32(1).F64(0).F64(1).I32(1).F64(0).F64(1).I32(2000000000), kDamaged},
        {"negative count", Stream().I32(902).I32(1).I32(-1), kDamaged},
    };
    for (const Row& r : rows) {
        Save(r.stream);
        // The road and option start with recognisable values, so a reader that fills them in
        // before it has finished the whole file is caught: the damaged 400 file, for example,
        // already yields a stake range before it breaks off.
        HDM::CNewRoadSpd road(10, 20);
        road.m_nFlag = 9;
        HDM::CNewRoadSpd before = road;
        int option = 77;
        Script(L"ok");
        EXPECT_FALSE(HDM::ReadSpdFile(path, road, option)) << r.name;
        EXPECT_NE(storetest::LastMessage().find(r.message), std::wstring::npos) << r.name;
        EXPECT_TRUE(road.IsEqualWith(before)) << r.name;
        EXPECT_EQ(option, 77) << r.name;
    }

    // The list reader takes only the old layouts.
    Save(good);
    HDM::CRoadSpdArray sets;
    Script(L"ok");
    EXPECT_FALSE(HDM::ReadSpdFile(path, sets));
    EXPECT_NE(storetest::LastMessage().find(kOpen), std::wstring::npos);
    EXPECT_EQ(sets.GetSize(), 0);

    HDM::CNewRoadSpd road;
    int option = 0;
    Script(L"ok");
    // A file that does not exist gives the same message as a version that is not accepted.
    EXPECT_FALSE(HDM::ReadSpdFile(L"T:\\none.spd", road, option));
    EXPECT_NE(storetest::LastMessage().find(kOpen), std::wstring::npos);
}

// Stake 150 lies in both ranges and the lower index is returned, so the order of the sets matters.
// Beyond the end at 300, 300.0009 still matches, while 300.002 finds nothing and gives -1.
TEST(SpdFind, OverlappingSetsGiveTheFirst) {
    HDM::CRoadSpdArray sets;
    sets.Add(HDM::CRoadSpd(0, 300));
    sets.Add(HDM::CRoadSpd(100, 200));
    EXPECT_EQ(HDM::FindSpdData(sets, 150), 0);
    EXPECT_EQ(HDM::FindSpdData(sets, 300.0009), 0);
    EXPECT_EQ(HDM::FindSpdData(sets, 300.002), -1);
}

} // namespace
