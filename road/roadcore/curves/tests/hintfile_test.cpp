#include "importtest.h"
#include "savedroad.h"

#include "roadcore/curves/hintfile.h"

#include "makerlibs/corelib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace curvetest;
using HintFileCurves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

constexpr double kHintFileTol = 1e-6;

// "north east" of the survey point moved by (dx, dy).
std::wstring NorthEast(double dx, double dy) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.6f %.6f", kNorth + dy, kEast + dx);
    return text;
}

// One plan-file section: turn, shift, length and radii; the start point
// (dx, dy) from the survey point, heading east (azimuth π/2).
std::wstring Section(int turn, double shift, double length, const wchar_t* radii, double dx = 0) {
    wchar_t row1[96];
    std::swprintf(row1, 96, L"%d %g %.12f 0 %ls\n", turn, shift, length, radii);
    wchar_t row3[64];
    std::swprintf(row3, 64, L"0 0 %.15f 0\n", kPi / 2);
    return row1 + NorthEast(dx, 0) + L"\n" + row3;
}

std::wstring PmFile(int count, const std::wstring& sections) {
    return L"纬地平面文件\n" + std::to_wstring(count) + L"\nunused\n" + sections;
}

class HintPmTest : public ImportTest {
protected:
    bool Read(const std::wstring& text, HintFileCurves& curves) {
        return HhQx::ReadHintPmFile(Fixture(L"road.pm", text).c_str(), curves);
    }
};

TEST_F(HintPmTest, RadiiGiveTheElementKind) {
    const struct {
        const wchar_t* radii;
        int turn;
        int type;
        int curveKind;
        double r1, r2; // the element keeps equal radii as R and 2R
    } cases[] = {
        {L"9999 9999", 1, 0, 0, 1e8, 2e8},
        {L"300 300", -1, 1, 10, 300, 600},
        {L"9999.0005 300", 1, 2, 10, 1e8, 300},
    };
    for (const auto& c : cases) {
        HintFileCurves curves;
        ASSERT_TRUE(Read(PmFile(1, Section(c.turn, 0, 100, c.radii)), curves)) << c.type;
        ASSERT_EQ(curves.GetSize(), 1);
        const HhQx::CQxData& r = curves[0];
        ASSERT_EQ(r.m_qxdyArr.GetSize(), 1);
        const HhQx::CQxdy& e = r.m_qxdyArr[0];
        EXPECT_EQ(e.nType, c.type);
        EXPECT_EQ(e.nIndex, -1);
        EXPECT_EQ(e.R1, c.r1);
        EXPECT_EQ(e.R2, c.r2);
        EXPECT_NEAR(e.L, 100, kHintFileTol);
        EXPECT_EQ(r.nQxType, c.curveKind);
        EXPECT_EQ(r.k, c.turn);
        EXPECT_NEAR(r.dAng0, 0, kHintFileTol);
        EXPECT_TRUE(r.m_spt.isEqualTo(At(kOffsets[1], 0, 0), AcGeTol(kHintFileTol, kHintFileTol)));
        EXPECT_EQ(r.m_traversePts.length(), c.type == 0 ? 0 : 4);
        if (c.type == 0) {
            EXPECT_TRUE(r.m_ept.isEqualTo(At(kOffsets[1], 100, 0), AcGeTol(kHintFileTol, kHintFileTol)));
        }
        if (c.type == 1) {
            // A left arc of 100 at radius 300.
            const double t = 100.0 / 300;
            EXPECT_TRUE(r.m_ept.isEqualTo(At(kOffsets[1], 300 * std::sin(t), 300 * (1 - std::cos(t))),
                                          AcGeTol(kHintFileTol, kHintFileTol)));
            EXPECT_NEAR(r.dTurnAng1, t, kHintFileTol);
        }
    }
}

TEST_F(HintPmTest, AShiftStartsAnotherRoute) {
    const std::wstring file = PmFile(
        4, Section(1, 0, 10, L"9999 9999") + Section(1, 0, 10, L"9999 9999", 10) +
               Section(1, 5, 10, L"9999 9999", 50) + Section(1, 0, 10, L"9999 9999", 60) + L"ignored line\n");
    const struct {
        int answer;
        bool read;
        int records;
        double firstX;
    } cases[] = {{0, true, 2, 0}, {1, true, 2, 50}, {-1, false, 0, 0}};
    for (const auto& c : cases) {
        ChooserLog::answer = c.answer;
        HintFileCurves curves;
        EXPECT_EQ(Read(file, curves), c.read) << c.answer;
        EXPECT_EQ(ChooserLog::names, L"路线1|路线2|");
        ASSERT_EQ(curves.GetSize(), c.records);
        if (c.read) {
            EXPECT_NEAR(curves[0].m_spt.x, kEast + c.firstX, kHintFileTol);
        }
    }
}

// The plan file gives no stakes: a route's run from 0 along its elements.
// An arc turning more than half a turn (1.2 half turns of R 50) reads as it
// is and saves as an IP file, as a turn-back arc, that reads back as the
// same road.
TEST_F(HintPmTest, StakesRunAlongTheRouteAndWindingArcsSave) {
    // A straight of 100 east, the arc turning right from its end, and a
    // straight of 100 from where the arc ends, the way it ends (azimuths
    // are clockwise from north).
    const double arc = 1.2 * kPi * 50, exit = -1.2 * kPi;
    const AcGePoint3d end = At(kOffsets[1], 100 + 50 * std::sin(1.2 * kPi), -50 + 50 * std::cos(1.2 * kPi));
    wchar_t last[160];
    std::swprintf(last, 160, L"1 0 100 0 9999 9999\n%.6f %.6f\n0 0 %.15f 0\n", end.y, end.x,
                  kPi / 2 - exit + 2 * kPi);
    HintFileCurves curves;
    ASSERT_TRUE(Read(PmFile(3, Section(1, 0, 100, L"9999 9999") + Section(1, 0, arc, L"50 50", 100) + last), curves));
    ASSERT_EQ(curves.GetSize(), 3);
    EXPECT_DOUBLE_EQ(curves[0].dStartStk, 0);
    EXPECT_DOUBLE_EQ(curves[1].dStartStk, 100);
    EXPECT_NEAR(curves[2].dStartStk, 100 + arc, kHintFileTol);
    EXPECT_EQ(curves[1].k, 1); // its tangents meet behind it: the side is the file's
    EXPECT_LT(curves[1].m_ept.distanceTo(curves[2].m_spt), 1e-6);
    EXPECT_TRUE(SavesAsTheSameRoad(curves));
}

// A bend between two straights (an angle point) saves as an IP file that is
// a fixed point: the angle row's direction was the one the file gave, and
// the next save wrote the one the rounded points of the straight after it
// give, 1e-9 rad apart.
TEST_F(HintPmTest, AnglePointsSaveToAFixedPoint) {
    const double bend = 0.3123456789;
    const AcGePoint3d corner = At(kOffsets[1], 100, 0);
    const AcGePoint3d end = corner + AcGeVector3d(std::cos(bend), std::sin(bend), 0) * 100;
    wchar_t rest[240];
    std::swprintf(rest, 240, L"1 0 100 0 9999 9999\n%.6f %.6f\n0 0 %.15f 0\n1 0 100 0 9999 9999\n%.6f %.6f\n0 0 %.15f 0\n",
                  corner.y, corner.x, kPi / 2 - bend, end.y, end.x, kPi / 2 - bend);
    HintFileCurves curves;
    ASSERT_TRUE(Read(PmFile(3, Section(1, 0, 100, L"9999 9999") + rest), curves));
    EXPECT_TRUE(SavesAsTheSameRoad(curves));
}

// Damaged files: a spiral of A 10000 from R 99 turning 5,102 rad (its end
// point was no number) and an arc of R 9 turning 1.8 turns (saved as a
// basic curve it read back as another one) are refused with their row.
TEST_F(HintPmTest, ElementsTurningAFullTurnOrMoreAreRefusedWithTheirRow) {
    const struct {
        const char* name;
        std::string bytes;
        const wchar_t* message;
    } rows[] = {
        // A byte 01 stands where the damaged file had a CR inside its line.
        {"pm-spiral-nonfinite.pm",
         "pm\r\n1\r\n0\r\n1 0 1009999 7 99 690949 0\r\n-0 0 80..50 9949 340\r\n3000002]]]]]]]]]]]]]]67949 "
         "0\x01" "..0 150 9999570796326 1 60\r\n3000002]]]]]]]]]]]]]]67949 0\x01" "..0 150 99995707",
         L"第4行数据错误，缓和曲线的转角达到一周以上(5101.7359)!"},
        {"pm-arc-over-pi.pm", "p\r\n1\n0\n1 0 100 0 9 9\n0 5\n0 0 9 00",
         L"第4行数据错误，圆曲线的转角达到一周以上(11.1111)!"},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        const std::wstring path = L"T:\\align\\damaged.pm";
        suitetest::WriteBytes(path, r.bytes);
        HintFileCurves curves;
        curves.Add(HhQx::CQxData());
        EXPECT_FALSE(HhQx::ReadHintPmFile(path.c_str(), curves)) << r.name;
        EXPECT_EQ(curves.GetSize(), 1) << r.name;
        EXPECT_TRUE(LastBoxShows(r.message)) << r.name;
    }
}

TEST_F(HintPmTest, DamagedFilesAreRefusedWithTheCallersArrayUnchanged) {
    const std::wstring good = Section(1, 0, 10, L"9999 9999");
    const struct {
        const char* name;
        std::wstring file;
        const wchar_t* message;
    } cases[] = {
        {"count 0", PmFile(0, L""), L"没有得到曲线数据"},
        {"fewer sections than counted", PmFile(2, good), L"曲线段数据个数与第2行制定的数据个数不符"},
        {"row 2 with one value", PmFile(2, good + L"1 0 10 0 9999 9999\n3000000\n0 0 1 0\n"),
         L"第8行数据错误，数据个数必须为2个!"},
        {"row 2 north no number", PmFile(1, L"1 0 10 0 9999 9999\nN 500000\n0 0 1 0\n"),
         L"第5行第1个数据错误，起点Y坐标必须为数!"},
        {"turn flag 2", PmFile(1, L"2 0 10 0 9999 9999\n3000000 500000\n0 0 1 0\n"),
         L"左右转标志数据必须为1或-1"},
        {"radius +0", PmFile(1, L"1 0 10 0 +0 9999\n3000000 500000\n0 0 1 0\n"), L"起点半径必须为正数"},
        {"negative azimuth", PmFile(1, L"1 0 10 0 9999 9999\n3000000 500000\n0 0 -1 0\n"),
         L"起点方位角必须为非负数"},
        {"half circle", PmFile(1, Section(1, 0, 300 * kPi, L"300 300")), L"求取曲线交点错误"},
    };
    for (const auto& c : cases) {
        HintFileCurves curves;
        curves.Add(HhQx::CQxData());
        EXPECT_FALSE(Read(c.file, curves)) << c.name;
        EXPECT_EQ(curves.GetSize(), 1) << c.name;
        EXPECT_TRUE(LastBoxShows(c.message)) << c.name;
    }
    HintFileCurves curves;
    EXPECT_FALSE(Read(L"纬地平面文件\n1\n", curves));
    EXPECT_EQ(LastMessage().find(L"纬地平面文件\n1"), std::wstring::npos);
}

// The IP file: header, count and start stake, then an IP line and its
// parameter line for each IP.
std::wstring Ip(double dx, double dy, const std::wstring& parameters) {
    return L"0 0 0 " + NorthEast(dx, dy) + L"\n" + parameters + L"\n";
}
const std::wstring kNoCurve = L"0 0 0 0 0 0 0 0 0 0 0 0";

std::wstring HintFileCurve(double A1, double R, double A2) {
    wchar_t text[96];
    std::swprintf(text, 96, L"%g 0 9999 0 %g 0 0 %g 0 9999 0 0", A1, R, A2);
    return text;
}

std::wstring JdFile(int count, const std::wstring& ips) {
    return L"纬地交点文件\n" + std::to_wstring(count) + L" 1000\n" + ips;
}

class HintJdTest : public ImportTest {
protected:
    bool Read(const std::wstring& text, HintFileCurves& curves) {
        return HhQx::ReadHintJdFile(Fixture(L"road.jd", text).c_str(), curves);
    }
};

TEST_F(HintJdTest, StartCurveAndEndGiveStraightCurveStraight) {
    // IP 300 east of the start, the end 300 beyond it after a right turn of
    // 40 degrees; a trailing name after the twelve numbers.
    const double alpha = 40 * kPi / 180;
    const double ex = 300 + 300 * std::cos(alpha), ey = -300 * std::sin(alpha);
    HintFileCurves curves;
    ASSERT_TRUE(Read(
        JdFile(3, Ip(0, 0, kNoCurve) + Ip(300, 0, HintFileCurve(150, 400, 150) + L" JD1") + Ip(ex, ey, kNoCurve)),
        curves));
    ASSERT_EQ(curves.GetSize(), 3);
    const HhQx::CQxData &in = curves[0], &curve = curves[1], &out = curves[2];
    EXPECT_EQ(in.nQxType, 0);
    EXPECT_EQ(curve.nQxType, 1);
    EXPECT_EQ(curve.k, 1);
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 3);
    EXPECT_EQ(curve.m_qxdyArr[2].nIndex, -2);
    EXPECT_NEAR(curve.dTurnAng1, alpha, kHintFileTol);
    EXPECT_TRUE(in.m_spt.isEqualTo(At(kOffsets[1], 0, 0), AcGeTol(kHintFileTol, kHintFileTol)));
    EXPECT_TRUE(in.m_ept.isEqualTo(curve.m_spt, AcGeTol(kHintFileTol, kHintFileTol)));
    EXPECT_TRUE(out.m_spt.isEqualTo(curve.m_ept, AcGeTol(kHintFileTol, kHintFileTol)));
    EXPECT_TRUE(out.m_ept.isEqualTo(At(kOffsets[1], ex, ey), AcGeTol(kHintFileTol, kHintFileTol)));
    // The curve's end lies on the exit tangent, T2 from the IP.
    EXPECT_NEAR(out.m_qxdyArr[0].L + curve.m_ept.distanceTo(At(kOffsets[1], 300, 0)), 300, kHintFileTol);
    EXPECT_NEAR(in.dStartStk, 1000, kHintFileTol);
    EXPECT_NEAR(curve.dStartStk, 1000 + in.m_qxdyArr[0].L, kHintFileTol);
    EXPECT_NEAR(out.dStartStk, curve.GetEndStake(), kHintFileTol);
}

TEST_F(HintJdTest, SpiralsTakingTheWholeDeflectionGiveAConvexCurve) {
    // Spirals of A 200 at R 400 turn 0.125 each: a deflection of 0.25 leaves
    // no arc.
    const double alpha = 0.25;
    HintFileCurves curves;
    ASSERT_TRUE(Read(JdFile(3, Ip(0, 0, kNoCurve) + Ip(300, 0, HintFileCurve(200, 400, 200)) +
                                   Ip(300 + 300 * std::cos(alpha), 300 * std::sin(alpha), kNoCurve)),
                     curves));
    ASSERT_EQ(curves.GetSize(), 3);
    EXPECT_EQ(curves[1].nQxType, 2);
    ASSERT_EQ(curves[1].m_qxdyArr.GetSize(), 2);
    EXPECT_EQ(curves[1].m_qxdyArr[0].nType, 2);
    EXPECT_EQ(curves[1].m_qxdyArr[1].nType, 2);
    EXPECT_EQ(curves[1].k, -1);
}

TEST_F(HintJdTest, DamagedFilesAreRefusedWithTheCallersArrayUnchanged) {
    const std::wstring start = Ip(0, 0, kNoCurve), end = Ip(600, 0, kNoCurve);
    const struct {
        const char* name;
        std::wstring file;
        const wchar_t* message;
    } cases[] = {
        {"count only", L"纬地交点文件\n3\n" + start + end, L"得到起始桩号失败"},
        {"count differs", JdFile(3, start + end), L"读取到的交点个数与第二行设定的交点个数不一致"},
        {"eleven numbers", JdFile(3, start + Ip(300, 50, L"0 0 0 0 0 0 0 0 0 0 0") + end),
         L"数据个数必须为12个!"},
        {"a word inside", JdFile(3, start + Ip(300, 50, L"0 x 0 0 0 0 0 0 0 0 0 0") + end),
         L"第2个数据必须为数字!"},
        {"negative value", JdFile(3, start + Ip(300, 50, L"0 0 -1 0 0 0 0 0 0 0 0 0") + end),
         L"第3个数据必须为非负数!"},
        // Spirals turning more than the IP deflects.
        {"overturning spirals", JdFile(3, start + Ip(300, 0, HintFileCurve(250, 400, 250)) + Ip(600, 75, kNoCurve)),
         L"曲线长度小于0"},
        // The end's value 4 would move the exit point back past the IP.
        {"exit point past the IP",
         JdFile(3, start + Ip(300, 0, HintFileCurve(0, 400, 0)) + Ip(600, 75, L"0 0 0 400 0 0 0 0 0 0 0 0")),
         L"第4个数据大于交点间距"},
        // A straight of 20,000 km between two IPs is no road's (it was
        // handed on unchecked).
        {"straight longer than a road", JdFile(3, start + Ip(2e7, 0, kNoCurve) + Ip(2e7, 600, kNoCurve)),
         L"曲线单元的长度超出道路的范围"},
        // A spiral to a radius of 0 (its turning was taken from the arc, the
        // spiral left out: the curve stopped 183 m short of its exit
        // tangent, and its save did not read).
        {"spiral to radius 0", JdFile(4, start + Ip(300, 0, L"150 0 9999 0 400 0 0 150 90 0 0 0") + Ip(530, -200, kNoCurve) + end),
         L"第10个数据错误，缓和曲线的终点半径不能为0!"},
        {"spiral from radius 0", JdFile(4, start + Ip(300, 0, L"150 0 0 0 400 0 0 150 0 9999 0 0") + Ip(530, -200, kNoCurve) + end),
         L"第3个数据错误，缓和曲线的起点半径不能为0!"},
    };
    for (const auto& c : cases) {
        HintFileCurves curves;
        curves.Add(HhQx::CQxData());
        EXPECT_FALSE(Read(c.file, curves)) << c.name;
        EXPECT_EQ(curves.GetSize(), 1) << c.name;
        EXPECT_TRUE(LastBoxShows(c.message)) << c.name;
    }
}

TEST_F(HintJdTest, AngleOnlyIpWithoutCurveKeepsOneStraightEachSide) {
    // An IP whose parameters give no element is a plain angle point.
    HintFileCurves curves;
    ASSERT_TRUE(Read(JdFile(3, Ip(0, 0, kNoCurve) + Ip(300, 0, kNoCurve) + Ip(600, 75, kNoCurve)), curves));
    ASSERT_EQ(curves.GetSize(), 2);
    EXPECT_NEAR(curves[0].m_qxdyArr[0].L, 300, kHintFileTol);
    EXPECT_NEAR(curves[1].dStartStk, 1300, kHintFileTol);
}

// What the IP file reader of the other program reads saves as the suite's IP
// file and reads back as the same road.
TEST_F(HintJdTest, ReadFilesSaveAsTheSameRoad) {
    HintFileCurves curves;
    ASSERT_TRUE(Read(JdFile(3, Ip(0, 0, kNoCurve) + Ip(300, 0, HintFileCurve(150, 400, 150)) + Ip(530, -200, kNoCurve)),
                     curves));
    ASSERT_GE(curves.GetSize(), 2);
    EXPECT_TRUE(SavesAsTheSameRoad(curves));
}

} // namespace
