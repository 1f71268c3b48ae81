/*
 * Checks reading, writing and choosing retaining wall data by building byte streams by hand and
 * comparing them, or the values read from them, with what the library gives. DataSet nests inside
 * Record, and Record serves both as the file header and as an ordinary record, since the two share
 * one layout. The file tests share one path, so a test saves its own bytes there before reading
 * them back. The later tests need no file: they pick a wall for a height, work out derived sizes
 * and archive single walls.
 */
#include "archive_roundtrip.h"
#include "store_messages.h"
#include "store_test.h"
#include "streamwriter.h"

#include "roadstore/dtq.h"

#include <gtest/gtest.h>

namespace {

using storetest::ArchiveBytes;
using storetest::LoadBytes;
using storetest::Stream;

// The caller chooses h and b1, while b follows as half of h and b2 is fixed at 100, the starting
// value for the step-widening checks in the Searth test.
Dtq::DtqSizeNoN Row(double h, double b1, int use = 1) {
    Dtq::DtqSizeNoN r;
    r.nUse = use;
    r.h = h;
    r.b1 = b1;
    r.b = h / 2;
    r.b2 = 100;
    return r;
}

// A data set stream: type, embedment, largest cut height, N0-N3, rows
// (h, b1 and b = 7 each), the name from version 110 on.
Stream DataSet(int version, int type, std::initializer_list<double> heights, const std::u16string& name) {
    Stream s;
    // The row count comes from the same list that the loop below writes out, so count and rows
    // agree; a test that wants them to disagree has to build its stream by hand.
    s.I32(type).I32(1000).I32(5000).F64(0.25).F64(0.3).F64(0.05).F64(0.1).I32(
        static_cast<int>(heights.size()));
    for (double h : heights)
        s.I32(1).F64(h).F64(500).F64(7).F64(0).F64(0).F64(0).F64(0).F64(0).F64(0);
    // A version 105 stream ends after its rows and the name argument is dropped, which is why the
    // reader has to supply a name of its own there.
    if (version >= 110) s.Str(name);
    return s;
}

// Also used for the header, with -1 for both stations. The numbers here are repeated as
// expectations in the reading test and as field values in the writing test, so a change here has
// to be made there too.
Stream Record(int version, double start, double end) {
    Stream s;
    // The first 1 is the positioning mode, the second the number of height bands. The single band
    // follows, from 0 to 4, with its fill set before its cut set.
    s.F64(start).F64(end).F64(120).F64(0.5).I32(1).I32(1);
    s.F64(0)
        .F64(4)
        .Append(DataSet(version, 2, {3000, 4000}, u"FXS"))
        .Append(DataSet(version, 3, {2000}, u"ZLS"));
    return s;
}

class DtqFileTest : public storetest::StoreTest {
protected:
    const CString path = L"T:\\road.dtq";
};

TEST_F(DtqFileTest, HandMadeFilesOfVersions105And110) {
    for (int version : {105, 110}) {
        Stream s;
        // The count of 2 covers only the records after the header; the header follows the count
        // and is not included in it.
        s.I32(version).I32(2).Append(Record(version, -1, -1));
        s.Append(Record(version, 0, 100)).Append(Record(version, 100, 250));
        s.Save(path.GetString());
        Dtq::CDtqFileData header;
        Dtq::CDtqFileArray records;
        ASSERT_TRUE(Dtq::ReadDtqFile(path, header, records)) << version;
        // The station -1 occurs only in the header, so this shows that the first record went into
        // header and not into the array.
        EXPECT_EQ(header.m_dSZh, -1);
        EXPECT_EQ(header.m_nVersion, version);
        ASSERT_EQ(records.GetSize(), 2);
        const Dtq::CDtqFileData& r = records[1];
        EXPECT_EQ(r.m_dSZh, 100);
        EXPECT_EQ(r.m_dEZh, 250);
        EXPECT_EQ(r.m_dDingWeiDist, 120);
        EXPECT_EQ(r.m_dDingWeiRatio, 0.5);
        EXPECT_EQ(r.m_nDingWeiMode, 1);
        ASSERT_EQ(r.m_setArr.GetSize(), 1);
        const Dtq::CDtqSetData& band = r.m_setArr[0];
        EXPECT_EQ(band.m_dMaxH, 4);
        EXPECT_EQ(band.m_fillData.m_nType, Dtq::kFXS);
        EXPECT_EQ(band.m_fillData.m_dN2, 0.05);
        EXPECT_EQ(band.GetN1(true), 0.3);
        ASSERT_EQ(band.m_fillData.m_sizeArr.GetSize(), 2);
        EXPECT_EQ(band.m_fillData.m_sizeArr[1].h, 4000);
        EXPECT_EQ(band.m_cutData.m_nType, Dtq::kZLS);
        // Before 110 every set keeps the default name.
        EXPECT_EQ(band.m_fillData.m_strName, CString(version == 105 ? L"YXS" : L"FXS"));
        EXPECT_EQ(band.m_cutData.m_strName, CString(version == 105 ? L"YXS" : L"ZLS"));

        EXPECT_EQ(Dtq::FindDtqData(records, 100), 0); // the end of one, the start of the next
        // Both end stations belong to a record, and where two records meet the earlier one in the
        // array wins. Just past the last end no record matches, and -1 says so.
        EXPECT_EQ(Dtq::FindDtqData(records, 250), 1);
        EXPECT_EQ(Dtq::FindDtqData(records, 250.001), -1);
    }
}

TEST_F(DtqFileTest, WrittenFileReadsBackAndMatchesByteForByte) {
    Dtq::CDtqFileData header;
    // A value of its own for the header, so that its place in the written bytes can be told from
    // the record's start at 0.
    header.m_dSZh = 5;
    Dtq::CDtqFileArray records;
    Dtq::CDtqFileData rec;
    rec.m_dSZh = 0;
    rec.m_dEZh = 100;
    rec.m_dDingWeiDist = 120;
    rec.m_dDingWeiRatio = 0.5;
    rec.m_nDingWeiMode = 1;
    Dtq::CDtqSetData band;
    band.m_dMaxH = 4;
    // Embedment and largest cut height stay at their defaults in both sets. The byte comparison
    // below expects 1000 and 5000 for them, so changing those defaults breaks this test.
    band.m_fillData.m_nType = Dtq::kFXS;
    band.m_fillData.m_dN0 = 0.25;
    band.m_fillData.m_dN1 = 0.3;
    band.m_fillData.m_dN2 = 0.05;
    band.m_fillData.m_dN3 = 0.1;
    band.m_fillData.m_strName = L"FXS";
    for (double h : {3000.0, 4000.0}) {
        // The use flag is not set either; the expected bytes hold 1 for it, and 0 for the
        // remaining sizes.
        Dtq::DtqSizeNoN r;
        r.h = h;
        r.b1 = 500;
        r.b = 7;
        band.m_fillData.m_sizeArr.Add(r);
    }
    band.m_cutData.m_nType = Dtq::kZLS;
    band.m_cutData.m_dN0 = 0.25;
    band.m_cutData.m_dN1 = 0.3;
    band.m_cutData.m_dN2 = 0.05;
    band.m_cutData.m_dN3 = 0.1;
    band.m_cutData.m_strName = L"ZLS";
    Dtq::DtqSizeNoN r;
    r.h = 2000;
    r.b1 = 500;
    r.b = 7;
    band.m_cutData.m_sizeArr.Add(r);
    rec.m_setArr.Add(band);
    rec.m_nVersion = 100; // the writer stamps 110
    records.Add(rec);
    ASSERT_TRUE(Dtq::WriteDtqFile(path, header, records));
    // The version is stamped into the caller's own record as well as into the file, so the array
    // passed to the writer must be modifiable.
    EXPECT_EQ(records[0].m_nVersion, 110);

    Stream expected;
    Stream head;
    // A header without bands: four doubles, the mode and a band count of 0, after which the first
    // record starts directly.
    head.F64(5).F64(0).F64(0).F64(0).I32(0).I32(0);
    expected.I32(110).I32(1).Append(head).Append(Record(110, 0, 100));
    EXPECT_EQ(suitetest::ReadBytes(path.GetString()), expected.bytes());

    Dtq::CDtqFileData h2;
    Dtq::CDtqFileArray back;
    ASSERT_TRUE(Dtq::ReadDtqFile(path, h2, back));
    EXPECT_EQ(h2.m_dSZh, 5);
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back[0].m_nVersion, 110);
    // Comparing the archived form covers all that the archive stores in one check, the band with
    // its two sets and their rows included.
    EXPECT_EQ(ArchiveBytes(back[0]), ArchiveBytes(records[0]));
}

// A reader passes only if it gathers everything aside and hands it over at the end: in the
// truncated case the header and nearly all of the record are intact, yet neither may reach the
// caller.
TEST_F(DtqFileTest, RefusedAndDamagedFilesChangeNothing) {
    Stream good;
    good.I32(110).I32(1).Append(Record(110, -1, -1)).Append(Record(110, 0, 100));
    // Counts precede their data, so a reader that sized an array from 2000000000 would ask for
    // that much before noticing that the stream ends. In the huge row count case the number stands
    // in the header's own fill set, before any record is reached.
    struct Case {
        const char* name;
        Stream stream;
    } cases[] = {
        {"version 99", Stream().I32(99).I32(0)},
        {"version 111", Stream().I32(111).I32(0)},
        {"truncated", good.Cut(good.size() - 3)},
        {"huge record count", Stream().I32(110).I32(2000000000).Append(Record(110, 0, 1))},
        {"huge row count", Stream()
                               .I32(110)
                               .I32(0)
                               .F64(0)
                               .F64(0)
                               .F64(0)
                               .F64(0)
                               .I32(0)
                               .I32(1)
                               .F64(0)
                               .F64(1)
                               .I32(1)
                               .I32(1000)
                               .I32(5000)
                               .F64(0)
                               .F64(0)
                               .F64(0)
                               .F64(0)
                               .I32(2000000000)},
        {"empty", Stream()},
    };
    for (const Case& c : cases) {
        c.stream.Save(path.GetString());
        Dtq::CDtqFileData header;
        // The 33 and the one record added below are markers: a failed read that cleared or partly
        // filled its outputs would change one of them.
        header.m_dSZh = 33;
        Dtq::CDtqFileArray records;
        records.Add(Dtq::CDtqFileData());
        // Comes before each read that is expected to fail, because such a read puts up the message
        // that LastMessage returns afterwards.
        Script(L"ok");
        EXPECT_FALSE(Dtq::ReadDtqFile(path, header, records)) << c.name;
        EXPECT_NE(storetest::LastMessage().find(L"打开挡土墙数据文件错误!"), std::wstring::npos) << c.name;
        EXPECT_EQ(header.m_dSZh, 33) << c.name;
        EXPECT_EQ(records.GetSize(), 1) << c.name;
    }
    Dtq::CDtqFileData header;
    Dtq::CDtqFileArray records;
    Script(L"ok");
    EXPECT_FALSE(Dtq::ReadDtqFile(L"T:\\none.dtq", header, records));
}

// One band from 0 to 10 with a fill and a cut set that differ in type, name and embedment, so a
// chosen wall shows which set it came from. The fill set keeps the default embedment of 1000.
Dtq::CDtqFileData WallRecord() {
    Dtq::CDtqFileData rec;
    rec.m_dDingWeiDist = 150;
    rec.m_dDingWeiRatio = 0.25;
    rec.m_nDingWeiMode = 1;
    Dtq::CDtqSetData band;
    band.m_dMinH = 0;
    band.m_dMaxH = 10;
    band.m_fillData.m_nType = Dtq::kFXS;
    band.m_fillData.m_strName = L"FXS";
    band.m_fillData.m_dN1 = 0.35;
    // Deliberately out of order: for H = 3500 the first row high enough is 5000, but the right
    // answer is 4000, the lowest one that is high enough.
    for (double h : {5000.0, 3000.0, 3400.0, 4000.0})
        band.m_fillData.m_sizeArr.Add(Row(h, h / 10));
    band.m_fillData.m_sizeArr.Add(Row(3600, 0, 0)); // not used
    band.m_cutData.m_nType = Dtq::kZLS;
    band.m_cutData.m_strName = L"ZLS";
    band.m_cutData.m_nMaiShen = 800;
    band.m_cutData.m_nMaxH = 4500;
    for (double h : {2000.0, 3000.0, 4000.0, 6000.0})
        band.m_cutData.m_sizeArr.Add(Row(h, h / 10));
    // This row matters for the height -7: the limit there is 4500, and 4400 would be the highest
    // row under it if the use flag were ignored.
    band.m_cutData.m_sizeArr.Add(Row(4400, 0, 0)); // not used
    rec.m_setArr.Add(band);
    return rec;
}

// A positive height asks for a fill wall, zero or a negative one for a cut wall. H is the
// magnitude in millimetres plus the set's embedment, so 2.5 gives 2500 + 1000 = 3500. Fill takes
// the lowest used row not below H; cut takes the highest used row between the embedment and H,
// with H limited by the largest cut height.
TEST(DtqChoice, WallForAFillOrCutHeight) {
    const Dtq::CDtqFileData rec = WallRecord();
    struct Case {
        double twg;
        bool found, fill;
        double h; // chosen row
    } cases[] = {
        {2.5, true, true, 4000},   // H = 3500 with embedment 1000; 3600 unused
        {2.4, true, true, 3400},   // H = 3400 exactly
        {4.5, false, true, 0},     // H = 5500 above every row
        {-1.5, true, false, 2000}, // H = 2300: highest row within [800, 2300]
        {-3.5, true, false, 4000}, // H = 4300; 4400 unused
        {-7, true, false, 4000},   // 6000 is above the largest cut height 4500: the highest below it
        {0, false, false, 0},      // a cut wall of H = 800: no row from 800 to 800
    };
    for (const Case& c : cases) {
        Dtq::CDtq wall;
        wall.m_size.h = -1;
        EXPECT_EQ(rec.GetDtqByTWG(c.twg, wall), c.found) << c.twg;
        EXPECT_EQ(wall.m_bFill, c.fill) << c.twg;
        // Position, type and embedment are filled in even when no row fits, so a caller must go by
        // the returned value and not by whether the wall looks filled.
        EXPECT_EQ(wall.m_dDingWeiDist, 150);
        EXPECT_EQ(wall.m_nDingWeiMode, 1);
        EXPECT_EQ(wall.m_nType, c.fill ? Dtq::kFXS : Dtq::kZLS) << c.twg;
        EXPECT_EQ(wall.m_nMaiShen, c.fill ? 1000 : 800);
        if (c.found) {
            EXPECT_EQ(wall.m_size.h, c.h) << c.twg;
            EXPECT_EQ(wall.m_size.b1, c.h / 10) << c.twg;
        }
    }
    Dtq::CDtq wall;
    EXPECT_FALSE(Dtq::CDtqFileData().GetDtqByTWG(1, wall)); // no bands
    // Band limits are compared with the magnitude of the height, which is why -7 above still falls
    // into the band from 0 to 10.
    EXPECT_FALSE(rec.GetDtqByTWG(10.5, wall));              // outside every band
}

// Unlike GetDtqByTWG, Searth takes the wall height itself in metres, adds no embedment and fails
// only when the set gives it no height to work with.
TEST(DtqChoice, SearthBelowBetweenAndAbove) {
    Dtq::CDtqData set;
    set.m_nType = Dtq::kFXS;
    set.m_strName = L"FXS";
    set.m_dN1 = 0.3;
    set.m_dN2 = 0.05;
    for (double h : {4000.0, 2000.0, 3000.0})
        set.m_sizeArr.Add(Row(h, 400));
    // Has to be done before the first Searth: index 0 is still the 4000 row here, but after
    // sorting it is the 2000 row.
    set.m_sizeArr[0].nUse = 0; // counts here all the same

    Dtq::CDtq wall;
    wall.m_strName = L"kept";
    ASSERT_TRUE(set.Searth(1.5, wall)); // below: the lowest row as it is
    EXPECT_EQ(wall.m_size.h, 2000);
    EXPECT_EQ(wall.m_size.N1, 0.3);
    EXPECT_EQ(wall.m_strName, CString(L"kept"));
    EXPECT_EQ(set.m_sizeArr[0].h, 2000); // the set is sorted in place

    ASSERT_TRUE(set.Searth(5, wall)); // above: the highest row
    EXPECT_EQ(wall.m_size.h, 4000);

    ASSERT_TRUE(set.Searth(2.5, wall)); // between: the next row cut to the height
    EXPECT_EQ(wall.m_size.h, 2500);
    // The 3000 row loses 500 of its height, and the step grows by that times N1 + N2: 100 + 500 *
    // (0.3 + 0.05) = 275.
    EXPECT_DOUBLE_EQ(wall.m_size.b2, 100 + 500 * 0.35);
    EXPECT_EQ(wall.m_strName, CString(L"FXS"));

    Dtq::CDtqData yxs;
    yxs.m_sizeArr.Add(Row(2000, 400));
    yxs.m_sizeArr.Add(Row(3000, 400));
    // The same cut from 3000 to 2500 as above, but with the set left at its default type.
    ASSERT_TRUE(yxs.Searth(2.5, wall));
    EXPECT_EQ(wall.m_size.b2, 100); // only types 2 and 3 widen the step

    Dtq::CDtqData none;
    EXPECT_FALSE(none.Searth(2, wall));
    double lo = 1, hi = 1;
    EXPECT_FALSE(none.GetMinH_MaxH(lo, hi));
    ASSERT_TRUE(set.GetMinH_MaxH(lo, hi));
    // Rows are in millimetres, the limits in metres. The upper limit comes from the 4000 row,
    // although its use flag is 0.
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 4);

    // A user-defined set: steps scaled to the height; no height, no wall.
    Dtq::CDtqData custom;
    custom.m_nType = Dtq::kCustom;
    custom.m_strName = L"墙A";
    // In a user-defined set the rows are steps from one vertex to the next, h the rise and b1 the
    // run, so their order is the shape and must be kept. The heights reached are 1000, 3000 and
    // 2500 from a start at 0, an extent of 3000, hence the upper limit of 3.
    for (auto [h, b] : {std::pair{1000.0, 300.0}, {2000.0, 0.0}, {-500.0, 200.0}})
        custom.m_sizeArr.Add(Row(h, b));
    custom.m_sizeArr[0].b1 = 300;
    custom.m_sizeArr[2].b1 = 200;
    ASSERT_TRUE(custom.GetMinH_MaxH(lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 3);
    ASSERT_TRUE(custom.Searth(6, wall));
    EXPECT_EQ(wall.m_nType, Dtq::kCustom);
    EXPECT_EQ(wall.m_strName, CString(L"墙A"));
    // The factor is 6000 / 3000 = 2 and applies to runs as well as rises: the first step becomes
    // (600, 2000), the last one falls by 1000.
    EXPECT_EQ(wall.m_size.h, 6000);
    ASSERT_EQ(wall.m_ptArr.GetSize(), 3);
    EXPECT_EQ(wall.m_ptArr[0].x, 600);
    EXPECT_EQ(wall.m_ptArr[0].y, 2000);
    EXPECT_EQ(wall.m_ptArr[2].y, -1000);
    // Drawn from its foot, the first step down to the heel: its height is
    // the outline's extent, 4.3 m, not the farthest its running rise gets
    // from the first vertex (4.0 m).
    Dtq::CDtqData fromTheFoot;
    fromTheFoot.m_nType = Dtq::kCustom;
    for (auto [h, b] : {std::pair{-300.0, 2000.0}, {4300.0, -800.0}, {0.0, -600.0}, {-3500.0, -300.0},
                        {0.0, -300.0}, {-500.0, 0.0}})
        fromTheFoot.m_sizeArr.Add(Row(h, b));
    ASSERT_TRUE(fromTheFoot.GetMinH_MaxH(lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_DOUBLE_EQ(hi, 4.3);
    // The wall's own height gives a factor of 1, so the steps come back as entered. Dividing by
    // 4000 instead would stretch them by 1.075 and turn -300 into -322.5.
    ASSERT_TRUE(fromTheFoot.Searth(4.3, wall));
    ASSERT_EQ(wall.m_ptArr.GetSize(), 6);
    EXPECT_DOUBLE_EQ(wall.m_ptArr[0].y, -300);
    EXPECT_DOUBLE_EQ(wall.m_ptArr[1].y, 4300);
    EXPECT_DOUBLE_EQ(wall.m_ptArr[0].x, 2000);
    Dtq::CDtqData flat;
    flat.m_nType = Dtq::kCustom;
    // One level step has an extent of 0, which leaves nothing to scale by, so both calls refuse.
    flat.m_sizeArr.Add(Row(0, 300));
    EXPECT_FALSE(flat.Searth(2, wall));
    EXPECT_FALSE(flat.GetMinH_MaxH(lo, hi));
}

// ResetSizeData works out the dependent sizes of a wall in place from the independent ones, with
// different formulas for each type. Each block starts again from s, as the previous call has
// overwritten part of t.
TEST(DtqSizes, ResetSizeDataFormulasAndRefusals) {
    Dtq::DtqSize s;
    s.h = 4000;
    s.b = 1200;
    s.b1 = 500;
    s.b2 = 300;
    s.h1 = 600;
    s.h2 = 240;
    s.N0 = 0.2;
    s.N2 = 0.25;
    s.N3 = 0.1;
    Dtq::DtqSize t = s;
    ASSERT_TRUE(Dtq::ResetSizeData(Dtq::kYXS, t));
    EXPECT_DOUBLE_EQ(t.N2, 0.2);
    t = s;
    ASSERT_TRUE(Dtq::ResetSizeData(Dtq::kFXS, t));
    // The result is negative, -600 / 3060 or about -0.196, and is still accepted; only a zero
    // divisor is refused.
    EXPECT_DOUBLE_EQ(t.N1, (1200 - 300 - 500 - 0.25 * 4000) / (4000 - 600 - 240 - 0.2 * 500));
    EXPECT_DOUBLE_EQ(t.N3, 0.2);
    EXPECT_DOUBLE_EQ(t.b3, 900 - 0.25 * 840);
    t = s;
    t.N1 = 0.3;
    ASSERT_TRUE(Dtq::ResetSizeData(Dtq::kZLS, t));
    EXPECT_EQ(t.N2, 0);
    // 3160 is the height left without h1 and h2, 4000 - 600 - 240, which gives b3 = 500 + 948 =
    // 1448.
    EXPECT_DOUBLE_EQ(t.b3, 500 + 3160 * 0.3);
    t = s;
    t.h4 = 1000;
    t.b4 = 200;
    ASSERT_TRUE(Dtq::ResetSizeData(Dtq::kHZS, t));
    // The numerator comes to 190 and the divisor to 2900, so N1 is about 0.0655. The expected b2
    // is built on this result, so N1 must be worked out before b2.
    const double n1 = (3400 * 0.1 + 1200 - 200 - 500 - 0.25 * 600 - 500) / (4000 - 1000 - 100);
    EXPECT_DOUBLE_EQ(t.N1, n1);
    EXPECT_DOUBLE_EQ(t.b2, 500 + (n1 + 0.25) * 600);
    EXPECT_DOUBLE_EQ(t.b3, 0.1 * 1000 + 1000);
    t = s;
    // True means only that nothing was refused, not that sizes were worked out.
    EXPECT_TRUE(Dtq::ResetSizeData(9, t)); // unknown type: nothing changes
    EXPECT_EQ(t.N1, s.N1);

    struct Refusal {
        const char* name;
        int type;
        Dtq::DtqSize size;
    } refusals[] = {
        {"b = 0", Dtq::kYXS,
         [&] {
             auto z = s;
             z.b = 0;
             return z;
         }()},
        {"type 2 zero divisor", Dtq::kFXS,
         [&] {
             auto z = s;
             // Makes h equal to h1 + h2 + N0 * b1, that is 600 + 240 + 0.2 * 500 = 940, so the
             // type 2 divisor is exactly zero.
             z.h = 600 + 240 + 100;
             return z;
         }()},
        {"type 4 zero divisor", Dtq::kHZS,
         [&] {
             auto z = s;
             // Here the divisor is h - h4 - N0 * b1 = 4000 - 3900 - 100 = 0.
             z.h4 = 3900;
             return z;
         }()},
    };
    for (const Refusal& r : refusals) {
        Dtq::DtqSize z = r.size;
        EXPECT_FALSE(Dtq::ResetSizeData(r.type, z)) << r.name;
        // The whole struct is compared, so a refusal must come before the first field is written,
        // not halfway through the formulas.
        EXPECT_EQ(std::memcmp(&z, &r.size, sizeof z), 0) << r.name;
    }
}

TEST(DtqSizes, TypeNamesEmbedmentAndHeights) {
    // Hides the Row function of this file inside this test.
    struct Row {
        const wchar_t* text;
        Dtq::DtqType type;
    } rows[] = {{L"yxs", Dtq::kYXS}, {L"FxS", Dtq::kFXS},       {L"ZLS", Dtq::kZLS},
                {L"hzs", Dtq::kHZS}, {L"Custom", Dtq::kCustom}, {L"", Dtq::kCustom}};
    // Letter case does not matter when a type is read from text.
    for (const Row& r : rows)
        EXPECT_EQ(Dtq::TypeChange(CString(r.text)), r.type) << CString(r.text).GetString();
    // With true the short Latin code comes back, with false the Chinese name. Numbers such as 7
    // and 0 that name no standard type give the user-defined one.
    EXPECT_EQ(Dtq::TypeChange(4, true), CString(L"HZS"));
    EXPECT_EQ(Dtq::TypeChange(2, false), CString(L"俯斜式"));
    EXPECT_EQ(Dtq::TypeChange(7, true), CString(L"Custom"));
    EXPECT_EQ(Dtq::TypeChange(0, false), CString(L"自定义"));

    Dtq::CDtq w;
    // Metres become whole millimetres by dropping the fraction toward zero: 1234.5 gives 1234, and
    // -0.9 gives 0 rather than -1.
    w.SetMaiShen(1.2345);
    EXPECT_EQ(w.m_nMaiShen, 1234);
    EXPECT_DOUBLE_EQ(w.GetMaiShen(), 1.234);
    w.SetMaiShen(-0.0009);
    EXPECT_EQ(w.m_nMaiShen, 0);

    w.m_nType = Dtq::kHZS;
    w.m_size.N0 = 0.2;
    w.m_size.h = 6000;
    w.m_size.h1 = 2000;
    w.m_size.h4 = 1500;
    double a = 0, b = 0, c = 0;
    w.Geth(a, b, c);
    EXPECT_DOUBLE_EQ(a, 0.1);
    // What remains between h1 and h4: 6000 - 2000 - 1500 = 2500 mm.
    EXPECT_DOUBLE_EQ(b, 2.5);
    EXPECT_DOUBLE_EQ(c, 1.5);
    w.m_nType = Dtq::kCustom;
    w.m_ptArr.Add(DL::Point2d(100, 2000));
    w.m_ptArr.Add(DL::Point2d(100, -3000));
    w.Geth(a, b, c);
    EXPECT_DOUBLE_EQ(a, 1);
    // b still held 2.5 from the call before, so a user-defined wall has to set it to 0 and not
    // just leave it alone.
    EXPECT_EQ(b, 0);
}

TEST(DtqArchive, WallFormsAndNames) {
    Dtq::CDtq wall;
    wall.m_nType = Dtq::kYXS;
    wall.m_bFill = false;
    wall.m_strName = L"whatever";
    wall.m_nMaiShen = 1200;
    wall.m_size.h = 3000;
    Stream e;
    // The second number is the reverse of m_bFill: 1 for a cut wall, 0 for a fill wall. Then come
    // the positioning values, the embedment and thirteen sizes, of which h is the fifth.
    e.I32(1).I32(1).F64(0).F64(0).I32(0).I32(1200);
    for (int i = 0; i < 13; ++i)
        e.F64(i == 4 ? 3000 : 0);
    EXPECT_EQ(ArchiveBytes(wall), e.bytes());
    Dtq::CDtq back;
    LoadBytes(e.bytes(), back);
    EXPECT_FALSE(back.m_bFill);
    // A standard type stores neither steps nor a name, so "whatever" is lost on saving and loading
    // derives the name from the type.
    EXPECT_EQ(back.m_strName, CString(L"YXS"));
    EXPECT_EQ(back.m_size.h, 3000);

    Dtq::CDtq custom;
    custom.m_nType = Dtq::kCustom;
    // The second character lies outside the basic plane and takes two UTF-16 units, so the name is
    // three units long and must survive without being split or counted as two.
    custom.m_strName = L"墙𝄞";
    custom.m_ptArr.Add(DL::Point2d(300, 500));
    Stream c;
    c.I32(5).I32(0).F64(0).F64(0).I32(0).I32(0);
    for (int i = 0; i < 13; ++i)
        c.F64(0);
    // Only the user-defined type has this tail: the step count, x and y of each step, then the
    // name.
    c.I32(1).F64(300).F64(500).Name(u"墙𝄞");
    EXPECT_EQ(ArchiveBytes(custom), c.bytes());
    Dtq::CDtq cb;
    LoadBytes(c.bytes(), cb);
    EXPECT_EQ(cb.m_strName, CString(L"墙𝄞"));
    ASSERT_EQ(cb.m_ptArr.GetSize(), 1);
    EXPECT_EQ(cb.m_ptArr[0].y, 500);
}

TEST(DtqArchive, OverlongOrTruncatedNamesAreDamage) {
    // A user-defined wall without steps, complete up to the point where the name's length is
    // expected. Each case appends its own kind of damage.
    Stream base;
    base.I32(5).I32(0).F64(0).F64(0).I32(0).I32(0);
    for (int i = 0; i < 13; ++i)
        base.F64(0);
    base.I32(0);
    struct Case {
        const char* name;
        Stream stream;
    } cases[] = {
        {"260 units", Stream(base).Name(std::u16string(260, u'a'))},
        {"length past the end", Stream(base).I32(200).Word('a')},
        {"negative length", Stream(base).I32(-1)},
        {"huge step count",
         [&] {
             // Takes off the four bytes of the step count and puts a huge one in their place, with
             // no steps behind it.
             Stream s = base.Cut(base.size() - 4);
             return s.I32(2000000000);
         }()},
    };
    for (const Case& k : cases) {
        Dtq::CDtq wall;
        bool thrown = false;
        try {
            LoadBytes(k.stream.bytes(), wall);
        } catch (CArchiveException* e) {
            thrown = true;
            // MFC throws its exceptions as pointers, and the handler that ends one has to release
            // it with Delete.
            e->Delete();
        }
        EXPECT_TRUE(thrown) << k.name;
    }
    Dtq::CDtq ok;
    // The longest name accepted. The 260 case above carries all of its characters, so it is
    // refused for its length and not for missing data.
    LoadBytes(Stream(base).Name(std::u16string(259, u'a')).bytes(), ok);
    EXPECT_EQ(ok.m_strName.GetLength(), 259);
}

} // namespace
