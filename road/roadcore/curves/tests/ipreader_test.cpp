// Reading the intersection-point file.
#include "alignfiletest.h"
#include "savedroad.h"

#include "roadcore/curves/ipreader.h"

#include <cmath>
#include <fstream>
#include <vector>

namespace {

using namespace curvetest;

// Points read from six-decimal rows at survey coordinates.
constexpr double kIpReaderPointTol = 1e-5;

class IpReaderTest : public CurveTest {
protected:
    // Reads the lines into a copy of `before`; the records read.
    bool Read(const CStringArray& lines, Curves& curves, bool current = true) {
        m_code = L"none";
        return HhQx::ReadJdFile(lines, curves, current, m_code);
    }
    CString m_code;
};

bool Near(const AcGePoint3d& p, const Offset& o, double x, double y) {
    return std::fabs(p.x - (o.x + x)) < kIpReaderPointTol && std::fabs(p.y - (o.y + y)) < kIpReaderPointTol;
}

std::wstring IpReaderBasic(const Offset& o, double x, double y) {
    return L"1 " + YX(o, x, y) + L" 100000000 150 300 150 100000000";
}

TEST_F(IpReaderTest, HeaderAndStartRowReadNothing) {
    const struct {
        const wchar_t* header;
        const wchar_t* code;
    } rows[] = {
        {L"VORL71&K1", L"K1"}, {L"VORL80&K1", L"K1"}, {L"ROUTE&K1", L"K1"},
        // Saved without a stake code: still the header, not a row.
        {L"VORL80&", L""},
    };
    for (const auto& row : rows) {
        Curves curves;
        EXPECT_TRUE(Read(Lines({row.header, L"-1 3000000 500000 1000"}), curves)) << row.header;
        EXPECT_EQ(curves.GetSize(), 0);
        EXPECT_EQ(std::wstring(m_code.GetString()), row.code);
    }
    Curves curves;
    EXPECT_FALSE(Read(Lines({L"VORL71&K1"}), curves));
}

TEST_F(IpReaderTest, StraightsChainTheirStakes) {
    for (const Offset& o : kOffsets) {
        // Without a header the start row is row 1.
        Curves curves;
        ASSERT_TRUE(
            Read(Lines({L"-1 " + YX(o, 0, 0) + L" 1000", L"0 " + YX(o, 300, 400), L"-2 " + YX(o, 300, 600)}),
                 curves))
            << o.name;
        EXPECT_EQ(std::wstring(m_code.GetString()), L"none");
        ASSERT_EQ(curves.GetSize(), 2);
        EXPECT_EQ(curves[0].nQxType, 0);
        EXPECT_DOUBLE_EQ(curves[0].dStartStk, 1000);
        EXPECT_NEAR(curves[0].m_qxdyArr[0].L, 500, kIpReaderPointTol);
        EXPECT_NEAR(curves[1].dStartStk, 1500, kIpReaderPointTol);
        EXPECT_NEAR(curves[1].dAng0, kPi / 2, kIpReaderPointTol);
        EXPECT_TRUE(Near(curves[1].m_ept, o, 300, 600));
    }
}

TEST_F(IpReaderTest, BasicCurveBetweenStraights) {
    for (const Offset& o : kOffsets) {
        Curves curves;
        ASSERT_TRUE(Read(
            Lines({L"VORL71&K", L"-1 " + YX(o, 0, 0) + L" 0", IpReaderBasic(o, 500, 0), L"-2 " + YX(o, 1000, 500)}),
            curves))
            << o.name;
        ASSERT_EQ(curves.GetSize(), 3);
        const HhQx::CQxData& c = curves[1];
        EXPECT_EQ(c.nQxType, 1);
        EXPECT_EQ(c.k, -1); // turns left
        ASSERT_EQ(c.m_qxdyArr.GetSize(), 3);
        EXPECT_EQ(c.m_qxdyArr[0].nIndex, 1);
        EXPECT_EQ(c.m_qxdyArr[2].nIndex, -2);
        const double Ly = (kPi / 4 - 2 * 150.0 * 150 / (2 * 300 * 300)) * 300;
        EXPECT_NEAR(c.m_qxdyArr[1].L, Ly, kIpReaderPointTol);
        EXPECT_NEAR(c.dStartStk, curves[0].m_qxdyArr[0].L, kIpReaderPointTol);
        EXPECT_NEAR(curves[2].dStartStk, c.dStartStk + 75 + Ly + 75, kIpReaderPointTol);
        EXPECT_TRUE(Near(curves[0].m_ept, o, c.m_spt.x - o.x, c.m_spt.y - o.y));
        EXPECT_TRUE(Near(curves[2].m_spt, o, c.m_ept.x - o.x, c.m_ept.y - o.y));
        EXPECT_TRUE(Near(curves[2].m_ept, o, 1000, 500));
    }
}

// A curve's elements laid from its start in its start direction end at its
// end point: the double-IP three-element curve takes its tangents from the
// meeting point of its entry and exit lines, as the other curves do.
TEST_F(IpReaderTest, ElementsLeadFromTheStartToTheEnd) {
    const Offset& o = kOffsets[1];
    const std::wstring ips = L" " + YX(o, 400, 0) + L" " + YX(o, 573.2, 100) + L" ";
    const std::vector<std::wstring> rows = {
        IpReaderBasic(o, 500, 0),
        L"3" + ips + L"100000000 150 400 0 500 150 100000000",
        L"11" + ips + L"100000000 200 400 250 100000000",
    };
    for (const std::wstring& row : rows) {
        Curves curves;
        ASSERT_TRUE(Read(Lines({L"-1 " + YX(o, 0, 0) + L" 0", row, L"-2 " + YX(o, 1200, 900)}), curves));
        ASSERT_EQ(curves.GetSize(), 3);
        const HhQx::CQxData& c = curves[1];
        EXPECT_LT(LaidEnd(c).distanceTo(c.m_ept), kIpReaderPointTol) << CString(row.c_str()).GetString();
        EXPECT_LT(c.m_spt.distanceTo(curves[0].m_ept), kIpReaderPointTol);
    }
}

TEST_F(IpReaderTest, CurveAtTheStartPointHasNoStraightBefore) {
    const double T = 300 * std::tan(kPi / 8); // a plain arc of 300 through 45°
    for (const Offset& o : kOffsets) {
        Curves curves;
        ASSERT_TRUE(
            Read(Lines({L"-1 " + YX(o, 0, 0) + L" 200", L"1 " + YX(o, T, 0) + L" 100000000 0 300 0 100000000",
                        L"-2 " + YX(o, T + 1000, 1000)}),
                 curves));
        ASSERT_EQ(curves.GetSize(), 2);
        EXPECT_EQ(curves[0].nQxType, 1);
        EXPECT_DOUBLE_EQ(curves[0].dStartStk, 200);
        ASSERT_EQ(curves[0].m_qxdyArr.GetSize(), 1);
        EXPECT_EQ(curves[0].m_qxdyArr[0].nIndex, -1);
    }
}

TEST_F(IpReaderTest, EndDirectionIsLookedAheadAlong) {
    const Offset& o = kOffsets[1];
    const struct {
        const wchar_t* direction;
        double x, y; // the curve's last traverse point
    } rows[] = {{L"", 1000, 500}, {L" 1.5707963267948966", 1000, 600}, {L" word", 1000, 500}};
    for (const auto& r : rows) {
        Curves curves;
        ASSERT_TRUE(Read(
            Lines({L"-1 " + YX(o, 0, 0) + L" 0", IpReaderBasic(o, 500, 0), L"-2 " + YX(o, 1000, 500) + r.direction}),
            curves));
        ASSERT_EQ(curves.GetSize(), 3);
        EXPECT_TRUE(Near(curves[1].m_traversePts[3], o, r.x, r.y)) << r.direction;
    }
}

TEST_F(IpReaderTest, TwoArcArcRowsMakeOneCurve) {
    const Offset& o = kOffsets[1];
    Curves curves;
    ASSERT_TRUE(Read(Lines({L"-1 " + YX(o, 0, 0) + L" 0",
                            L"7 " + YX(o, 400, 0) + L" " + YX(o, 475, -9) + L" 150 100000000 300 1",
                            L"7 " + YX(o, 475, -9) + L" " + YX(o, 550, -30) + L" 150 300 100000000 1",
                            L"-2 " + YX(o, 1000, -300)}),
                     curves));
    ASSERT_EQ(curves.GetSize(), 3); // straight, the S curve, straight
    const HhQx::CQxData& c = curves[1];
    EXPECT_EQ(c.nQxType, 7);
    ASSERT_EQ(c.m_qxdyArr.GetSize(), 2);
    EXPECT_EQ(c.m_qxdyArr[0].nIndex, 1);
    EXPECT_EQ(c.m_qxdyArr[1].nIndex, -2);
    EXPECT_EQ(c.m_traversePts.length(), 8);
    EXPECT_TRUE(Near(c.m_ept, o, 550, -30));
    EXPECT_NEAR(curves[2].dStartStk, c.dStartStk + c.m_qxdyArr[0].L + c.m_qxdyArr[1].L, kIpReaderPointTol);
}

TEST_F(IpReaderTest, FiveElementFirstArc) {
    const Offset& o = kOffsets[1];
    const struct {
        const wchar_t* first;
        bool equal;
    } rows[] = {{L"0", true}, {L"50", false}};
    for (const auto& r : rows) {
        Curves curves;
        ASSERT_TRUE(
            Read(Lines({L"-1 " + YX(o, 0, 0) + L" 0",
                        L"13 " + YX(o, 500, 0) + L" 100000000 150 300 100 400 150 100000000 " + r.first,
                        L"-2 " + YX(o, 1000, 500)}),
                 curves))
            << r.first;
        ASSERT_EQ(curves.GetSize(), 3);
        std::vector<double> arcs;
        for (INT_PTR i = 0; i < curves[1].m_qxdyArr.GetSize(); ++i)
            if (curves[1].m_qxdyArr[i].nType == 1) arcs.push_back(curves[1].m_qxdyArr[i].L);
        ASSERT_EQ(arcs.size(), 2u);
        if (r.equal)
            EXPECT_NEAR(arcs[0], arcs[1], kIpReaderPointTol);
        else
            EXPECT_NEAR(arcs[0], 50, kIpReaderPointTol);
    }
}

TEST_F(IpReaderTest, TurnBackArcTakesItsIpFromFieldsEightAndTen) {
    const Offset& o = kOffsets[1];
    Curves curves;
    const std::wstring ip = YX(o, 200, 50);
    const std::wstring north = ip.substr(0, ip.find(L' ')), east = ip.substr(ip.find(L' ') + 1);
    ASSERT_TRUE(
        Read(Lines({L"-1 " + YX(o, 0, 0) + L" 0",
                    L"12 " + YX(o, 100, 0) + L" " + YX(o, 100, 100) + L" 60 0 " + north + L" 0 " + east,
                    L"-2 " + YX(o, 0, 100)}),
             curves));
    ASSERT_EQ(curves.GetSize(), 3);
    EXPECT_EQ(curves[1].nQxType, 12);
    EXPECT_TRUE(Near(curves[1].m_jd, o, 200, 50));
    ASSERT_EQ(curves[1].m_qxdyArr.GetSize(), 1);
    EXPECT_NEAR(curves[1].m_qxdyArr[0].R1, 60, kIpReaderPointTol);
}

TEST_F(IpReaderTest, OlderCodesReadTheBasicCurve) {
    const Offset& o = kOffsets[1];
    Curves curves;
    ASSERT_TRUE(
        Read(Lines({L"-1 " + YX(o, 0, 0) + L" 0", L"3 " + YX(o, 500, 0) + L" 100000000 150 300 150 100000000",
                    L"2 " + YX(o, 1000, 500), L"-2 " + YX(o, 1000, 900)}),
             curves, false));
    ASSERT_EQ(curves.GetSize(), 4);
    EXPECT_EQ(curves[1].nQxType, 1);
    EXPECT_EQ(curves[3].nQxType, 0); // code 2 is an angle point
}

TEST_F(IpReaderTest, AnglePointWordIsNoDirection) {
    const Offset& o = kOffsets[1];
    Curves curves;
    ASSERT_TRUE(Read(Lines({L"-1 " + YX(o, 0, 0) + L" 0", L"0 " + YX(o, 500, 0) + L" bend",
                            L"6 " + YX(o, 600, 100) + L" " + YX(o, 700, 250) + L" 150 100000000 300 -1",
                            L"-2 " + YX(o, 700, 600)}),
                     curves));
    ASSERT_EQ(curves.GetSize(), 4);
    const HhQx::CQxData& c = curves[2];
    EXPECT_EQ(c.nQxType, 6);
    const AcGeVector3d lead = c.m_traversePts[1] - c.m_traversePts[0];
    EXPECT_NEAR(std::atan2(lead.y, lead.x), kPi / 4, kIpReaderPointTol); // towards the spiral, not +X
}

// Each failing read shows its message and leaves the caller's array as it was.
TEST_F(IpReaderTest, FailuresKeepTheCallersArray) {
    const Offset& o = kOffsets[1];
    const std::wstring start = L"-1 " + YX(o, 0, 0) + L" 0", end = L"-2 " + YX(o, 1000, 500);
    const struct {
        const char* name;
        CStringArray lines;
        const wchar_t* message; // nullptr: false without a message
    } rows[] = {
        {"tag without &", Lines({L"VORL71", start, end}), L"第1行数据错误，折点数据必须为3个!"},
        {"overturning spirals",
         Lines({L"VORL71&K", start, L"1 " + YX(o, 500, 0) + L" 100000000 300 300 300 100000000", end}),
         L"第 2 个曲线单元不满足三单元特征,曲线长度小于0(Ly = -"},
        {"no element",
         Lines({L"VORL71&K", start, L"1 " + YX(o, 500, 0) + L" 100000000 0 0.00001 0 100000000", end}),
         L"不能计算单元曲线!"},
        {"repeated point", Lines({L"VORL71&K", start, L"0 " + YX(o, 500, 0), L"0 " + YX(o, 500, 0), end}),
         L"第4行数据错误，该点与上一点重合!"},
        {"kind 15", Lines({L"VORL71&K", start, L"15 " + YX(o, 500, 0), end}),
         L"第3行数据错误，包含不能识别的交点标示符!"},
        {"start row later", Lines({L"VORL71&K", start, start, end}), nullptr},
        {"curve last", Lines({L"VORL71&K", start, IpReaderBasic(o, 500, 0)}), nullptr},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        if (r.message) Script(L"ok");
        Curves curves;
        curves.Add(Sentinel());
        EXPECT_FALSE(Read(r.lines, curves)) << r.name;
        ASSERT_EQ(curves.GetSize(), 1) << r.name;
        EXPECT_DOUBLE_EQ(curves[0].dStartStk, 1234.5) << r.name;
        if (r.message) {
            EXPECT_TRUE(Shown(r.message)) << r.name;
        }
    }
    // The stake code is set from the header although the read failed.
    EXPECT_EQ(std::wstring(m_code.GetString()), L"K");
}

TEST_F(IpReaderTest, FileWithByteOrderMarkAndLineFeeds) {
    const std::wstring path = L"T:\\align\\bom.tjd";
    suitetest::WriteText(path, L"");
    {
        std::ofstream out(Native(path), std::ios::binary);
        out << "\xEF\xBB\xBFVORL71&\xE7\x94\xB2\n// note\n-1 3000000 500000 10\n-2 3000100 500000\n";
    }
    Curves curves;
    CString code;
    ASSERT_TRUE(HhQx::ReadJdFile(CString(path.c_str()), curves, true, code));
    EXPECT_EQ(std::wstring(code.GetString()), L"甲");
    ASSERT_EQ(curves.GetSize(), 1);
    EXPECT_NEAR(curves[0].m_qxdyArr[0].L, 100, kIpReaderPointTol);

    suitetest::WriteText(L"T:\\align\\gbk.tjd",
                         L"VORL71&乙\r\n-1 3000000 500000 10\r\n-2 3000100 500000\r\n");
    EXPECT_TRUE(HhQx::ReadJdFile(L"T:\\align\\gbk.tjd", curves, true, code));
    EXPECT_EQ(std::wstring(code.GetString()), L"乙");
    EXPECT_FALSE(HhQx::ReadJdFile(L"T:\\align\\missing.tjd", curves, true, code));
    EXPECT_EQ(curves.GetSize(), 2);
}

// Files that another program or a damaged disk made: a file that reads is
// kept exactly through a save and a second read; one that cannot be a road
// is refused, its row named.
TEST_F(IpReaderTest, DamagedFilesAreKeptThroughASaveOrRefusedNamingTheRow) {
    const struct {
        const char* name;
        std::string bytes;
        bool current;          // the kind codes: current or older
        const wchar_t* reason; // nullptr: the file reads
    } rows[] = {
        // An angle point 0.45 mm off the straight through its neighbours,
        // which a direction test of 0.001 rad left out on saving.
        {"tjd-small-bend.tjd", "00474 150 1000000 '\n7 00 3\n7 0 0\n", false, nullptr},
        // A turn-back curve whose arc has a radius of 1e9 (an infinite one)
        // and a turning angle of 500475 rad.
        {"tjd-turnback-angle.tjd",
         "-1 3000000 5 1000 00 0 0\n4 3000000 500400 2999945 5004\x96\x96"
         "7\xCF\xDF\xCA\xCF\xCF\xF2\xF5\xCE 30075 150 1000000000 500400 2999945 500475 15/ 1 75V 29\n"
         "A7 2999991 0\n",
         false, L"第2行数据错误，圆曲线的半径必须为大于0的有限数!"},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        if (r.reason) Script(L"ok");
        const std::wstring path = L"T:\\align\\damaged.tjd";
        suitetest::WriteBytes(path, r.bytes);
        Curves curves;
        curves.Add(Sentinel());
        CString code;
        const bool read = HhQx::ReadJdFile(CString(path.c_str()), curves, r.current, code);
        EXPECT_EQ(read, r.reason == nullptr) << r.name;
        if (r.reason) {
            EXPECT_EQ(curves.GetSize(), 1) << r.name;
            EXPECT_TRUE(Shown(r.reason)) << r.name;
            continue;
        }
        curves.RemoveAt(0);
        EXPECT_TRUE(SavesAsTheSameRoad(curves)) << r.name;
    }
}

// A spiral that turns a full turn or more, or an arc without a finite
// radius, is refused with its row; the records of the file stay out.
TEST_F(IpReaderTest, ElementsNoRoadHasAreRefusedWithTheirRow) {
    const Offset& o = kOffsets[1];
    const std::wstring start = L"-1 " + YX(o, 0, 0) + L" 0", end = L"-2 " + YX(o, 1000, 500);
    CString infiniteArc; // a turn-back arc: start, end, radius, IP
    infiniteArc.Format(L"12 %s %s 100000000 0 %.6f 0 %.6f", YX(o, 400, 0).c_str(), YX(o, 400, 100).c_str(),
                       o.y + 50, o.x + 300);
    const struct {
        const char* name;
        std::wstring row;
        const wchar_t* reason;
    } rows[] = {
        {"a spiral turning 1,250 rad",
         L"6 " + YX(o, 400, 0) + L" " + YX(o, 440, 50) + L" 50 100000000 1 1", L"第3行数据错误，缓和曲线的转角达到一周以上"},
        {"a turn side of 5", L"6 " + YX(o, 400, 0) + L" " + YX(o, 470, 10) + L" 150 100000000 300 5",
         L"第3行数据错误，左右转标志必须为1或-1!"},
        {"an arc of an infinite radius", infiniteArc.GetString(), L"第3行数据错误，圆曲线的半径必须为大于0的有限数!"},
        // Its save as an IP file did not read.
        {"a turn-back curve whose end lies 2,000 km from its start",
         L"12 " + YX(o, 400, 0) + L" " + YX(o, 400, 2000000) + L" 100000000 60 100 60 100000000 4.7",
         L"第3行数据错误，曲线的起点与终点相距超过其单元的总长!"},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        Script(L"ok");
        Curves curves;
        curves.Add(Sentinel());
        EXPECT_FALSE(Read(Lines({L"VORL71&K", start, r.row, end}), curves)) << r.name;
        EXPECT_EQ(curves.GetSize(), 1) << r.name;
        EXPECT_TRUE(Shown(r.reason)) << r.name;
    }
}

// A turn-back curve of spirals and an arc is the curve its start, its end
// and the lines beside it make, whatever turning angle its row gives: where
// the start and the end lie from the IP (ahead of it or past it, the four
// ways) gives the direction of travel at the start and the deflection, and
// the turning angle a save writes reads back as the same curve. (The
// traverse was chosen from the row's angle, and with both tangents negative
// read a curve turning the other way.)
TEST_F(IpReaderTest, TurnBackCurvesReadTheirOwnDeflectionAndSaveToAFixedPoint) {
    const struct {
        const char* name;
        double turning, R, A1, A2;
        int side;
        double givenAngle; // the row's angle; 0: the turning itself
    } rows[] = {
        {"the IP past the start and ahead of the end", 1.5 * kPi, 100, 60, 60, 1, 0},
        {"the same to the left", 1.5 * kPi, 100, 60, 60, -1, 0},
        {"the IP ahead of the start and past the end", 1.9 * kPi, 50, 60, 60, 1, 0},
        {"the IP ahead of both", 1.8 * kPi, 100, 90, 10, -1, 0},
        {"the IP past both", 1.8 * kPi, 100, 10, 90, 1, 0},
        {"a row angle the curve does not have", 1.9 * kPi, 50, 60, 60, -1, 4.0},
    };
    for (const Offset& o : kOffsets) {
        for (const auto& r : rows) {
            // The curve laid from S heading east: its end and exit direction.
            const AcGePoint3d S = At(o, 300, 0);
            HhQx::CQxData curve;
            curve.k = r.side;
            curve.m_spt = S;
            HhQx::CQxdy e;
            const double Ly = (r.turning - r.A1 * r.A1 / (2 * r.R * r.R) - r.A2 * r.A2 / (2 * r.R * r.R)) * r.R;
            curve.m_qxdyArr.Add(e.SetValue(1, 2, 1e8, r.R, r.A1, HhQx::Parameter));
            curve.m_qxdyArr.Add(e.SetValue(2, 1, r.R, r.R, Ly, HhQx::Length));
            curve.m_qxdyArr.Add(e.SetValue(-2, 2, r.R, 1e8, r.A2, HhQx::Parameter));
            AcGePoint3d E = S;
            double exit = 0;
            for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
                exit = curve.m_qxdyArr[i].CalcEndPt(E, exit, r.side);
                E = curve.m_qxdyArr[i].ept;
            }
            CString row;
            row.Format(L"12 %.6f %.6f %.6f %.6f 100000000 %.6f %.6f %.6f 100000000 %.6f", S.y, S.x, E.y, E.x, r.A1,
                       r.R, r.A2, r.givenAngle > 0 ? r.givenAngle : r.turning);
            CString endRow;
            endRow.Format(L"-2 %.6f %.6f", E.y + 300 * std::sin(exit), E.x + 300 * std::cos(exit));
            Curves curves;
            ASSERT_TRUE(Read(Lines({L"VORL71&K", L"-1 " + YX(o, 0, 0) + L" 0", row.GetString(), endRow.GetString()}),
                             curves))
                << o.name << ": " << r.name;
            ASSERT_EQ(curves.GetSize(), 3) << o.name << ": " << r.name;
            const HhQx::CQxData& read = curves[1];
            EXPECT_EQ(read.k, r.side) << o.name << ": " << r.name;
            EXPECT_NEAR(read.dTurnAng1, r.turning, 1e-6) << o.name << ": " << r.name;
            EXPECT_NEAR(read.dAng0, 0, 1e-9) << o.name << ": " << r.name;
            // Its elements laid from its start end where the row says.
            EXPECT_LT(LaidEnd(read).distanceTo(E), 1e-4) << o.name << ": " << r.name;
            EXPECT_TRUE(SavesAsTheSameRoad(curves)) << o.name << ": " << r.name;
        }
    }
}

} // namespace
