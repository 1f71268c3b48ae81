// Retaining-wall elevation results: the two-sided file, the wall at a stake
// and the expansion joints.
#include "sectiontest.h"

#include "roadcore/sectiondata/wallelevation.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/entdata.h"
#include "drafting/entcreate.h"
#include "roadobjects/dtqentity.h"
#include "roadobjects/dtqsketchentity.h"

#include <string>

namespace {

using sectiontest::SectionDataTest;

const wchar_t* const kWallElevationPath = L"T:\\P\\w.DtqLM";

// The type number is derived from the name, so the two agree. Heights are in millimetres, while
// the drawn entities further down work in drawing units.
Dtq::CDtq Wall(double hMillimetres, const wchar_t* name = L"YXS") {
    Dtq::CDtq w;
    w.m_nType = Dtq::TypeChange(CString(name));
    w.m_strName = name;
    w.m_size.h = hMillimetres;
    return w;
}

// The default heights differ so that a mix-up of start and end walls shows in the results.
Dtq::CLiMianData WallElevationSegment(double from, double to, double hFrom = 2000, double hTo = 4000) {
    Dtq::CLiMianData s;
    s.m_dSZh = from;
    s.m_dEZh = to;
    s.m_StartDtq = Wall(hFrom);
    s.m_EndDtq = Wall(hTo);
    return s;
}

// A designed side with a sketch, offsets and the given segments.
Dtq::CLiMianResult WallElevationSide(std::initializer_list<Dtq::CLiMianData> segments, long top = 120) {
    // The damaged-file test counts bytes through this data: two points in the first line and none
    // in a second. Adding a point here moves the offset count that test overwrites.
    Dtq::CLiMianResult r;
    r.m_bDesigned = 1;
    r.SetSZh(1000);
    r.SetEZh(1400);
    r.SetTopRuleH(top);
    r.SetBottomRuleH(90);
    AcGePoint3dArray line;
    line.append(AcGePoint3d(1000, 101.5, 0));
    line.append(AcGePoint3d(1400, 103.25, 0));
    r.SetLine1(line);
    AcGePoint2dArray offsets;
    offsets.append(AcGePoint2d(1000, 12.5));
    r.SetZh_Dist(offsets);
    for (const Dtq::CLiMianData& s : segments)
        r.m_arrLiMian.Add(s);
    return r;
}

// Searches from the newest entry back, so the latest box wins; rfind with position 0 is a prefix
// test. The result is empty when no box was shown. The transcript is held in a local so that the
// iterators stay valid during the loop.
std::wstring LastBox() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

class WallElevationTest : public SectionDataTest {};

TEST_F(WallElevationTest, NewFileHoldsTheWrittenSideAndAnEmptyOther) {
    Dtq::CLiMianData custom = WallElevationSegment(1000, 1100);
    custom.m_EndDtq = Wall(3000, L"我的墙");
    custom.m_EndDtq.m_ptArr.Add(DL::Point2d(500, 1000));
    // Spacing 20 from 1000 to 1100 gives joints at 1020, 1040, 1060, 1080 and 1100, the 5 expected
    // after reading back. The segment must be complete here, because the side built next takes a
    // copy.
    custom.InitSSFZhArr(20);
    Dtq::CLiMianResult left = WallElevationSide({custom, WallElevationSegment(1100, 1150)});
    // The first flag selects the left side, the second would clear the other side's segments. No
    // file exists yet, so the write creates one with an undesigned right side.
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kWallElevationPath, left, true, false));
    const std::string bytes = Bytes(kWallElevationPath);
    ASSERT_GE(bytes.size(), 4u);
    // The file opens with a four-byte version, low byte first. The explicit length is needed
    // because the text contains zero bytes.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x64\0\0\0", 4));

    Dtq::CLiMianResult back;
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kWallElevationPath, back, true, true));
    EXPECT_EQ(back.m_bDesigned, 1);
    EXPECT_EQ(back.GetTopRuleH(), 120);
    ASSERT_EQ(back.GetLine1().length(), 2);
    EXPECT_EQ(back.GetLine1()[1].y, 103.25);
    ASSERT_EQ(back.m_arrZhDist.length(), 1);
    EXPECT_EQ(back.m_arrZhDist[0].y, 12.5);
    ASSERT_EQ(back.m_arrLiMian.GetSize(), 2);
    EXPECT_EQ(back.m_arrLiMian[0].m_arrSSFZh.GetSize(), 5);
    EXPECT_EQ(back.m_arrLiMian[0].m_EndDtq.m_strName, L"我的墙");
    EXPECT_EQ(back.m_arrLiMian[0].m_EndDtq.m_size.h, 3000);
    EXPECT_EQ(back.m_arrLiMian[1].m_dEZh, 1150);

    // The target starts out filled, which shows that reading an empty side replaces the old
    // contents and doesn't merge with them.
    Dtq::CLiMianResult right = WallElevationSide({WallElevationSegment(1, 2)});
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kWallElevationPath, right, false, true));
    EXPECT_EQ(right.m_bDesigned, 0);
    EXPECT_EQ(right.m_arrLiMian.GetSize(), 0);
    EXPECT_EQ(right.GetLine1().length(), 0);
}

TEST_F(WallElevationTest, WritingOneSideKeepsTheOtherAndClearDropsItsSegments) {
    Dtq::CLiMianResult left = WallElevationSide({WallElevationSegment(1000, 1100)}, 130);
    Dtq::CLiMianResult right = WallElevationSide({WallElevationSegment(1200, 1300), WallElevationSegment(1300, 1350)}, 140);
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kWallElevationPath, left, true, false));
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kWallElevationPath, right, false, false));
    // The left side is written again after the right one exists, so this write has to carry over a
    // right side that holds real data.
    left.SetTopRuleH(135);
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kWallElevationPath, left, true, false));

    Dtq::CLiMianResult back;
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kWallElevationPath, back, false, false));
    EXPECT_EQ(back.GetTopRuleH(), 140);
    EXPECT_EQ(back.m_arrLiMian.GetSize(), 2);
    // The same object is read into again; the left side's values must fully replace the right
    // side's.
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kWallElevationPath, back, true, false));
    EXPECT_EQ(back.GetTopRuleH(), 135);

    // The clear flag: the other side keeps its sketch and offsets only.
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kWallElevationPath, left, true, true));
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kWallElevationPath, back, false, false));
    EXPECT_EQ(back.m_bDesigned, 1);
    EXPECT_EQ(back.GetTopRuleH(), 140);
    EXPECT_EQ(back.m_arrZhDist.length(), 1);
    EXPECT_EQ(back.m_arrLiMian.GetSize(), 0);
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kWallElevationPath, back, true, false));
    // Clearing touches the side not being written; the written side keeps its own segment.
    EXPECT_EQ(back.m_arrLiMian.GetSize(), 1);
}

TEST_F(WallElevationTest, DamagedOrForeignFilesAreRefusedAndNeverWrittenOver) {
    Dtq::CLiMianResult stored = WallElevationSide({WallElevationSegment(1000, 1100), WallElevationSegment(1100, 1200)});
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kWallElevationPath, stored, true, false));
    const std::string whole = Bytes(kWallElevationPath);
    std::string hugeCount = whole;
    // The left side's offset count sits after the flag and the sketch (4 + 4 +
    // 4 + 4 + 16 + 4 + 2·24 + 4).
    hugeCount.replace(4 + 4 + 4 + 4 + 16 + 4 + 48 + 4, 4, std::string("\xff\xff\xff\x7f", 4));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The third case changes the version alone and leaves a body that would otherwise read well,
    // so the version check itself must refuse it. The second passes that check and then finds no
    // data.
    const Case cases[] = {
        {"cut inside a segment", whole.substr(0, whole.size() - 30)},
        {"only the version", whole.substr(0, 4)},
        {"another version", std::string("\x65\0\0\0", 4) + whole.substr(4)},
        {"a count past the end", hugeCount},
    };
    for (const Case& c : cases) {
        PutBytes(kWallElevationPath, c.bytes);
        // The ruler height of 77 and the single segment occur in none of the stored data, so a
        // partial read into the target would show.
        Dtq::CLiMianResult mine = WallElevationSide({WallElevationSegment(5, 6)}, 77);
        // Reading with the last flag set shows a message box, and this is the scripted answer to
        // it.
        Script(L"ok");
        EXPECT_FALSE(Dtq::ReadDtqLiMianFile(kWallElevationPath, mine, true, true)) << c.name;
        EXPECT_EQ(mine.GetTopRuleH(), 77) << c.name;
        EXPECT_EQ(mine.m_arrLiMian.GetSize(), 1) << c.name;
        EXPECT_NE(LastBox().find(L"打开挡土墙立面数据文件错误!"), std::wstring::npos) << c.name;
        // Writing one side means reading the other from the file first. When that fails the write
        // is refused and the bytes stay as they are, so a file that can't be read is never
        // replaced.
        EXPECT_FALSE(Dtq::WriteDtqLiMianFile(kWallElevationPath, mine, false, false)) << c.name;
        EXPECT_EQ(Bytes(kWallElevationPath), c.bytes) << c.name;
    }
    // Silent when not asked; a missing file reads as refused too.
    const std::size_t before = platform::Interaction::Instance().Transcript().size();
    Dtq::CLiMianResult mine;
    EXPECT_FALSE(Dtq::ReadDtqLiMianFile(L"T:\\P\\none.DtqLM", mine, true, false));
    EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), before);
}

TEST_F(WallElevationTest, WallAtAStake) {
    // The segments leave a gap from 1200 to 1300, and the heights on either side of stake 1100
    // differ (4000 and 6000), so the result tells which segment answered.
    Dtq::CLiMianResult side = WallElevationSide(
        {WallElevationSegment(1000, 1100, 2000, 4000), WallElevationSegment(1100, 1200, 6000, 8000), WallElevationSegment(1300, 1400, 1000, 1000)});
    side.m_arrLiMian[1].m_StartDtq.m_strName = L"FXS";
    struct Case {
        double stake;
        bool found;
        double h;
    };
    // Stake 1050 is halfway through the first segment: 2000 + (4000 - 2000) × 50 / 100 = 3000.
    // Stake 1100.0004 lies just past the first segment's end but is still matched to it within a
    // tolerance, giving 4000 and not a height near 6000.
    const Case cases[] = {
        {1000, true, 2000},      // a start
        {1050, true, 3000},      // inside: the end wall, its height interpolated
        {1100.0004, true, 4000}, // a shared stake: the earlier segment's end
        {1250, false, 0},        // between two segments
        {1400, true, 1000},      // the last end
        {999.9, false, 0},       // before the first
    };
    for (const Case& c : cases) {
        // The height of -1 marks a wall that was not written; a stake without a wall must leave
        // the caller's object alone.
        Dtq::CDtq wall = Wall(-1);
        EXPECT_EQ(side.GetDtq(c.stake, wall), c.found) << c.stake;
        EXPECT_NEAR(wall.m_size.h, c.found ? c.h : -1, 1e-9) << c.stake;
    }
    // An undesigned side has no walls to offer, even at a stake that was found a moment ago.
    side.m_bDesigned = 0;
    Dtq::CDtq wall;
    EXPECT_FALSE(side.GetDtq(1050, wall));
}

TEST_F(WallElevationTest, ExpansionJointsAndSorting) {
    struct Case {
        double from, to, spacing;
        std::vector<double> joints;
    };
    // The segment's start is never a joint, while its end is one when the spacing lands on it:
    // 1050 is included, but 1045 stops at 1040. A segment shorter than the spacing gets none, as
    // does a spacing of zero or less.
    const Case cases[] = {
        {1000, 1050, 10, {1010, 1020, 1030, 1040, 1050}},
        {1000, 1045, 10, {1010, 1020, 1030, 1040}},
        {1000, 1005, 10, {}},
        {1000, 1050, 0, {}},
        {1000, 1050, -5, {}},
    };
    for (const Case& c : cases) {
        Dtq::CLiMianData s = WallElevationSegment(c.from, c.to);
        // A leftover joint is planted first. It must be gone in each case, including those where
        // the spacing yields no joints.
        s.m_arrSSFZh.Add(1);
        s.InitSSFZhArr(c.spacing);
        std::vector<double> got;
        for (INT_PTR i = 0; i < s.m_arrSSFZh.GetSize(); ++i)
            got.push_back(s.m_arrSSFZh[i]);
        EXPECT_EQ(got, c.joints) << c.from << " " << c.to << " " << c.spacing;
    }
    Dtq::CLiMianResult side = WallElevationSide({WallElevationSegment(1300, 1400), WallElevationSegment(1000, 1100), WallElevationSegment(1200, 1300)});
    side.SortLiMianData();
    EXPECT_EQ(side.m_arrLiMian[0].m_dSZh, 1000);
    EXPECT_EQ(side.m_arrLiMian[1].m_dSZh, 1200);
    EXPECT_EQ(side.m_arrLiMian[2].m_dSZh, 1300);
}

// The sketch and wall entities of the elevation design (module loaded).
class WallSketchTest : public SectionDataTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"roadobjects"}; }

    static constexpr double kE = 500000.0, kN = 3000000.0;

    // Stakes 1000 to 1400 from (kE, kN); the design line rises from kN + 100
    // to kN + 140 along it.
    static AcDbObjectId Sketch() {
        auto* sketch = new KvDtqLiMianCaoTuEntity();
        sketch->SetBasePt(AcGePoint3d(kE, kN, 0));
        sketch->SetZh(1000, 1400);
        AcGePoint3dArray design, natural;
        // The line rises 40 over 400, or 0.1 a unit: 102 above kN at stake 1020 and 108 at stake
        // 1080. The corner test relies on these two values.
        design.append(AcGePoint3d(kE, kN + 100, 0));
        design.append(AcGePoint3d(kE + 400, kN + 140, 0));
        natural.append(AcGePoint3d(kE, kN + 90, 0));
        natural.append(AcGePoint3d(kE + 400, kN + 95, 0));
        sketch->SetLine1(design);
        sketch->SetLine2(natural);
        return Added(sketch);
    }
    // A segment from x0 to x1 (offsets), 3 m high at the start and 4 m at
    // the end (10 units a metre).
    static AcDbObjectId SegmentEntity(double x0, double x1, int twf, const wchar_t* type) {
        auto* e = new KvYxsDtqLiMianEntity();
        e->SetDtqType(type);
        e->SetTwf(static_cast<Adesk::UInt16>(twf));
        // Corners go in as start bottom, start top, end bottom, end top. The start edge runs from
        // 5 to 35, which is 30 units or 3 m, and the end edge from 5 to 45, which is 4 m.
        e->SetVertex(AcGePoint3d(kE + x0, kN + 5, 0), AcGePoint3d(kE + x0, kN + 35, 0),
                     AcGePoint3d(kE + x1, kN + 5, 0), AcGePoint3d(kE + x1, kN + 45, 0));
        e->SetStartMaiShen(1.2);
        e->SetEndMaiShen(1.5);
        return Added(e);
    }
    // Appending hands the entity to the database but leaves it open. It is closed here so that the
    // code under test can open it again by its id; the pointer must not be used afterwards.
    static AcDbObjectId Added(AcDbEntity* e) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(e, id), Acad::eOk);
        e->close();
        return id;
    }
};

TEST_F(WallSketchTest, ASegmentFromItsEntityWithinTheSketch) {
    Dtq::CLiMianData s;
    // The sketch must be set before the update, because stakes are worked out from the entity's
    // distance to the sketch's base point: 1000 + 20 = 1020 and 1000 + 80 = 1080.
    s.m_idCaoTu = Sketch();
    ASSERT_TRUE(s.UpDataFromID(SegmentEntity(20, 80, 1, L"ZLS")));
    EXPECT_DOUBLE_EQ(s.m_dSZh, 1020);
    EXPECT_DOUBLE_EQ(s.m_dEZh, 1080);
    for (const Dtq::CDtq* wall : {&s.m_StartDtq, &s.m_EndDtq}) {
        // A Twf value of 1 on the entity gives a wall with the fill flag off; 0, used in the
        // second update, turns it on.
        EXPECT_FALSE(wall->m_bFill);
        EXPECT_EQ(wall->m_strName, L"ZLS");
        EXPECT_EQ(wall->m_nType, Dtq::kZLS);
    }
    EXPECT_NEAR(s.m_StartDtq.m_size.h, 3000, 1e-9);
    EXPECT_NEAR(s.m_EndDtq.m_size.h, 4000, 1e-9);
    // Embedment is given to the entity in metres and held by the wall in millimetres, so 1.2
    // becomes 1200.
    EXPECT_EQ(s.m_StartDtq.m_nMaiShen, 1200);
    EXPECT_EQ(s.m_EndDtq.m_nMaiShen, 1500);

    // This segment spans the whole sketch, so both limits are inclusive; the refused cases below
    // step just 1 past either end.
    ASSERT_TRUE(s.UpDataFromID(SegmentEntity(0, 400, 0, L"custom")));
    EXPECT_TRUE(s.m_StartDtq.m_bFill);
    EXPECT_EQ(s.m_EndDtq.m_nType, Dtq::kCustom);

    struct Case {
        const char* name;
        double x0, x1;
    };
    const Case refused[] = {{"before the sketch", -1, 50}, {"beyond it", 100, 401}, {"empty", 50, 50}};
    for (const Case& c : refused) {
        // Stake 7 and height 2000 could not come from the entity, so finding them afterwards shows
        // that a refused update changes neither the stakes nor the walls.
        Dtq::CLiMianData kept = WallElevationSegment(7, 8);
        kept.m_idCaoTu = s.m_idCaoTu;
        EXPECT_FALSE(kept.UpDataFromID(SegmentEntity(c.x0, c.x1, 0, L"YXS"))) << c.name;
        EXPECT_EQ(kept.m_dSZh, 7) << c.name;
        EXPECT_EQ(kept.m_StartDtq.m_size.h, 2000) << c.name;
    }
    Dtq::CLiMianData noSketch;
    EXPECT_FALSE(noSketch.UpDataFromID(SegmentEntity(20, 80, 0, L"YXS")));
}

TEST_F(WallSketchTest, CornersFromTheDesignLineAndTheWalls) {
    Dtq::CLiMianData s = WallElevationSegment(1020, 1080, 3000, 4000);
    s.m_idCaoTu = Sketch();
    s.m_StartDtq.m_bFill = true;
    s.m_EndDtq.m_bFill = false;
    s.m_EndDtq.SetMaiShen(1.5);
    AcGePoint3d p1, p2, p3, p4;
    // The first argument is drawing units per metre. The start wall, 3000 mm high, becomes 30
    // units and hangs from 102 down to 72. The end wall has 15 units of embedment below 108, so it
    // runs from 93 up to 93 + 40 = 133.
    s.GetVertex(10, p1, p2, p3, p4);
    EXPECT_NEAR(p2.y - kN, 102, 1e-9);
    EXPECT_NEAR(p1.y - kN, 102 - 30, 1e-9) << "a wall on the design line hangs below it";
    EXPECT_NEAR(p3.y - kN, 108 - 15, 1e-9) << "its embedment below";
    EXPECT_NEAR(p4.y - kN, 108 + 40 - 15, 1e-9) << "the rest above";
    EXPECT_EQ(p1.x, kE + 20);
    EXPECT_EQ(p4.x, kE + 80);

    // The end beyond the design line keeps the points passed in; a wall no
    // higher than its embedment goes down by its height only.
    s.m_dEZh = 1500;
    s.m_EndDtq.m_size.h = 1000;
    // These points stand in for the design line's height at the end stake. The wall is 10 units
    // high and its embedment 15, so the drop is limited to 10: p3 goes from 2 to -8, and nothing
    // is left to raise p4.
    p3 = AcGePoint3d(1, 2, 0);
    p4 = AcGePoint3d(3, 4, 0);
    s.GetVertex(10, p1, p2, p3, p4);
    EXPECT_EQ(p3, AcGePoint3d(1, 2 - 10, 0));
    EXPECT_EQ(p4, AcGePoint3d(3, 4, 0));

    Script(L"ok");
    Dtq::CLiMianData lost = s;
    // Without a sketch there is no design line to measure from. A box reports it and the corners
    // passed in come back untouched.
    lost.m_idCaoTu = AcDbObjectId();
    p1 = AcGePoint3d(9, 9, 9);
    lost.GetVertex(10, p1, p2, p3, p4);
    EXPECT_EQ(p1, AcGePoint3d(9, 9, 9));
    EXPECT_NE(LastBox().find(L"读方式打开草图实体失败!"), std::wstring::npos);
}

TEST_F(WallSketchTest, TheCentreLineDrawsAsOnePolyline) {
    Dtq::CAxisCurveGroup group;
    Dtq::CAxisCurve line, arc;
    line.SetType(0);
    line.PtArr().append(AcGePoint2d(kE, kN));
    // The line ends at offset 10 and the arc starts at 15, so no point is shared and the polyline
    // gets 2 + 2 = 4 vertices.
    line.PtArr().append(AcGePoint2d(kE + 10, kN));
    arc.SetType(1);
    arc.PtArr().append(AcGePoint2d(kE + 15, kN + 2));
    arc.PtArr().append(AcGePoint2d(kE + 20, kN + 5));
    group.Group().Add(line);
    group.Group().Add(arc);
    group.Draw();
    ads_name last;
    // Draw returns no id, so the result is fetched as the newest entity in the drawing; nothing
    // else may be added in between.
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
    AcDbObjectPointer<AcDbPolyline> drawn(id, AcDb::kForRead);
    ASSERT_EQ(drawn.openStatus(), Acad::eOk);
    EXPECT_EQ(drawn->numVerts(), 4u);
    EXPECT_FALSE(drawn->isClosed());
    AcGePoint2d p;
    // Vertex 2 is the first point of the second curve, which shows that the curves are joined in
    // the order of the group.
    drawn->getPointAt(2, p);
    EXPECT_EQ(p, AcGePoint2d(kE + 15, kN + 2));
}

} // namespace
