#include "importtest.h"
#include "savedroad.h"

#include "roadcore/curves/almtfile.h"
#include "roadcore/curves/curvehelpers.h"

#include "makerlibs/corelib.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace curvetest;
using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

constexpr double kTol = 1e-6;

// Kind, side and direction, then the start point north first at the survey
// point, then the rest of the row.
std::wstring Row(int kind, int side, double direction, const std::wstring& rest) {
    wchar_t head[128];
    std::swprintf(head, 128, L"%d %d %.12f %.6f %.6f ", kind, side, direction, kNorth, kEast);
    return head + rest;
}

std::wstring File(const std::wstring& rows, const std::wstring& attributes = L"桩号代号=K\n") {
    return L"Wendrel路线文件\n[路线属性开始]\n" + attributes +
           L"[路线属性结束]\n[断链定义开始]\nK1+000=K1+010\n"
           L"[断链定义结束]\n[路线元素开始]\n" +
           rows + L"[路线元素结束]\n";
}

class AlmtTest : public ImportTest {
protected:
    bool Read(const std::wstring& text, Curves& curves, CString& code) {
        return HhQx::ReadAlmtFile(Fixture(L"road.almt", text).c_str(), curves, code);
    }
};

TEST_F(AlmtTest, HeaderOnlyReadsNothing) {
    Curves curves;
    CString code = L"old";
    EXPECT_TRUE(Read(L"Wendrel路线文件\n", curves, code));
    EXPECT_EQ(curves.GetSize(), 0);
    EXPECT_EQ(code, L"old");
    EXPECT_FALSE(Read(L"", curves, code));
    EXPECT_FALSE(HhQx::ReadAlmtFile(L"T:\\align\\missing.almt", curves, code));
}

TEST_F(AlmtTest, StakesFollowTheStartStakeAndTheLengths) {
    // A start line of 50, an arc of 80 (kind 10) and a single spiral, with a
    // tab between fields and a closing marker followed by blanks.
    const std::wstring rows =
        Row(0, 1, 0, L"50\n") + Row(10, 1, 0, L"1\t80 300\t0\n") + Row(6, 1, 0, L"150 100000 300\n");
    Curves curves;
    CString code;
    ASSERT_TRUE(Read(File(rows, L"桩号代号 = AK\n起始桩号=1000\n") + L"[路线元素开始]\n[路线元素结束]   \n",
                     curves, code));
    EXPECT_EQ(code, L"AK");
    ASSERT_EQ(curves.GetSize(), 3);
    const double stakes[] = {1000, 1050, 1130};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(curves[i].dStartStk, stakes[i], kTol) << i;
    EXPECT_EQ(curves[0].m_qxdyArr[0].nType, 0);
    EXPECT_EQ(curves[0].nJdType, 0);
    EXPECT_EQ(curves[1].m_qxdyArr[0].nType, 1);
    EXPECT_EQ(curves[1].m_qxdyArr[0].nIndex, -1);
    EXPECT_TRUE(curves[1].m_spt.isEqualTo(At(kOffsets[1], 0, 0), AcGeTol(kTol, kTol)));
    EXPECT_EQ(curves[2].m_qxdyArr[0].nIndex, -2);
    // A start stake that is no number by the row rule refuses the file.
    for (const wchar_t* stake : {L"1e3", L"abc", L"1000m"}) {
        Curves refused;
        EXPECT_FALSE(Read(File(rows, std::wstring(L"起始桩号=") + stake + L"\n"), refused, code)) << stake;
        EXPECT_EQ(refused.GetSize(), 0);
        EXPECT_TRUE(LastBoxShows(L"起始桩号不是数")) << stake;
    }
}

TEST_F(AlmtTest, ThreeElementRowKeepsItsDeflection) {
    // Right turn from direction 0.3: spirals A 150 to R 300, arc 100; the
    // IP 200 ahead of the start.
    const double dir = 0.3;
    wchar_t rest[160];
    std::swprintf(rest, 160, L"100000000 150 300 100 150 100000000 %.6f %.6f\n", kEast + 200 * std::cos(dir),
                  kNorth + 200 * std::sin(dir));
    Curves curves;
    CString code;
    ASSERT_TRUE(Read(File(Row(1, 1, dir, rest)), curves, code));
    ASSERT_EQ(curves.GetSize(), 1);
    const HhQx::CQxData& r = curves[0];
    ASSERT_EQ(r.m_qxdyArr.GetSize(), 3);
    EXPECT_EQ(r.m_qxdyArr[0].nIndex, 1);
    EXPECT_EQ(r.m_qxdyArr[2].nIndex, -2);
    EXPECT_EQ(r.k, 1);
    EXPECT_NEAR(r.dAng0, dir, kTol);
    const double turning = 2 * (150.0 * 150 / (2 * 300.0 * 300)) + 100.0 / 300;
    EXPECT_NEAR(std::fabs(r.dTurnAng1), turning, kTol);
    EXPECT_EQ(r.nQxType, 1);
}

TEST_F(AlmtTest, RowsOfTheTable) {
    const std::wstring basic = L"100000000 0 300 100 0 100000000 500100 3000100";
    const struct {
        const char* name;
        std::wstring row;
        int elements;  // of the one record; -1: no record
        double radius; // R1 of its first element
        int index;     // nIndex of its last element
    } cases[] = {
        {"spirals of parameter 0: one arc", Row(1, 1, 0, basic), 1, 300, -1},
        {"100000 is infinite", Row(6, 1, 0, L"150 100000 300"), 1, 1e8, -2},
        {"99999.9 is not", Row(6, 1, 0, L"150 99999.9 300"), 1, 99999.9, -2},
        {"S pair", Row(7, 1, 0, L"150 300 150 300"), 2, 300, -2},
        {"trailing name", Row(6, 1, 0, L"150 100000 300 ramp"), 1, 1e8, -2},
        {"kind 11 skipped", L"11 1", -1, 0, 0},
        {"kind 12 skipped", L"12", -1, 0, 0},
        {"kind 14 skipped", Row(14, 1, 0, L""), -1, 0, 0},
    };
    for (const auto& c : cases) {
        Curves curves;
        CString code;
        ASSERT_TRUE(Read(File(c.row + L"\n"), curves, code)) << c.name;
        if (c.elements < 0) {
            EXPECT_EQ(curves.GetSize(), 0) << c.name;
            continue;
        }
        ASSERT_EQ(curves.GetSize(), 1) << c.name;
        const auto& elements = curves[0].m_qxdyArr;
        ASSERT_EQ(elements.GetSize(), c.elements) << c.name;
        EXPECT_NEAR(elements[0].R1, c.radius, kTol) << c.name;
        EXPECT_EQ(elements[elements.GetSize() - 1].nIndex, c.index) << c.name;
    }
}

TEST_F(AlmtTest, DamagedRowsAreRefusedWithTheCallersArrayUnchanged) {
    const struct {
        const char* name;
        std::wstring row;
        const wchar_t* message;
    } cases[] = {
        {"kind 1 with 11 fields", Row(1, 1, 0, L"100000000 0 300 100 0 100000000"), L"数据个数必须为13个"},
        {"kind 1 with 10 fields", Row(1, 1, 0, L"100000000 0 300 100 0"),
         L"单交点三单元平曲线数据必须为11个"},
        {"kind 6 of parameter 0", Row(6, 1, 0, L"0 100000 300"), L"回旋线长度小于0"},
        {"kind 15", Row(15, 1, 0, L"1 2 3"), L"包含不能识别的交点标示符"},
        {"kind 4 with 14 fields", Row(4, 1, 0, L"1 100 300 50 100 500 50 0 100000000"),
         L"数据个数必须为16个"},
        {"kind 13 short", Row(13, 1, 0, L"1"), L"数据个数必须为16个"},
        {"five elements without an arc",
         Row(3, 1, 0, L"100000000 100 300 0 100 500 50 0 100000000 500100 3000100"), L"圆曲线长度小于0"},
        {"kind 10 spiral of no length", Row(10, 1, 0, L"2 0 100000 300"), L"回旋线长度小于0"},
        {"start row short", L"0 1 0 3000000", L"起点数据必须为6个"},
        // A word that is no number by the row rule refuses the file, named.
        {"an exponent", L"0 1 1e2 3000000 500000 50", L"第2行第3个数据错误，1e2不是数"},
        {"a word amid the numbers", L"0 1 abc 3000000 500000 50", L"第2行第3个数据错误，abc不是数"},
        {"nan", L"0 1 0 nan 500000 50", L"第2行第4个数据错误，nan不是数"},
        {"a kind with a point", L"0.0 1 0 3000000 500000 50", L"第2行第1个数据错误，0.0不是数"},
    };
    for (const auto& c : cases) {
        Curves curves;
        curves.Add(HhQx::CQxData());
        CString code = L"old";
        // A good row first: the reader keeps nothing of a file that fails.
        EXPECT_FALSE(Read(File(Row(0, 1, 0, L"50\n") + c.row + L"\n"), curves, code)) << c.name;
        EXPECT_EQ(curves.GetSize(), 1) << c.name;
        EXPECT_EQ(code, L"old") << c.name;
        EXPECT_TRUE(LastBoxShows(c.message)) << c.name;
    }
}

TEST_F(AlmtTest, CheckCountsTheNumbersBeforeATrailingWord) {
    const struct {
        std::wstring row;
        bool passes;
    } cases[] = {
        {L"0 1 0 1 2 50", true},
        {L"0 1 0 1 2 name", false},
        {L"6 1 0 1 2 150 1 300 x y", true},
        {L"6 1 0 1 2 150 1 name", false},
        {L"13 1", true},
        {L"-1 1 0 1 2 3", false},
    };
    for (const auto& c : cases) {
        CStringArray fields;
        corelib::SplitText(c.row.c_str(), L' ', fields);
        CString message;
        EXPECT_EQ(HhQx::CheckAlmtText(4, fields, message), c.passes);
        EXPECT_EQ(message.IsEmpty(), c.passes);
        if (!c.passes) {
            EXPECT_GE(message.Find(L"第5行"), 0);
        }
    }
    CStringArray none;
    CString message = L"x";
    EXPECT_FALSE(HhQx::CheckAlmtText(0, none, message));
    EXPECT_TRUE(message.IsEmpty());
}

// Every record the reader hands on is complete as the IP file reader's are:
// its elements laid from its start in its direction, their ends set, the
// record's end where they end; the IP of a curve where its tangents meet.
// Rows that join save as an IP file that reads back as the same road.
TEST_F(AlmtTest, RecordsAreCompleteAndSaveAsTheSameRoad) {
    // A start straight of 50 east, a basic curve turning right from its end
    // and a straight after it.
    CString code;
    wchar_t basic[200];
    const double bx = kEast + 50;
    std::swprintf(basic, 200, L"1 1 0 %.6f %.6f 100000000 150 300 100 150 100000000 %.6f %.6f\n", kNorth, bx,
                  bx + 200, kNorth);
    Curves curves;
    ASSERT_TRUE(Read(File(Row(0, 1, 0, L"50\n") + basic), curves, code));
    ASSERT_EQ(curves.GetSize(), 2);
    // A straight of 100 after it, from where it ends the way it ends.
    const double exit = HhQx::ElementsEndDirection(curves[1]);
    wchar_t after[160];
    std::swprintf(after, 160, L"0 1 %.12f %.6f %.6f 100\n", exit, curves[1].m_ept.y, curves[1].m_ept.x);
    curves.RemoveAll();
    ASSERT_TRUE(Read(File(Row(0, 1, 0, L"50\n") + basic + after), curves, code));
    ASSERT_EQ(curves.GetSize(), 3);
    const HhQx::CQxData& curve = curves[1];
    // The IP where the curve's tangents meet (the row's lies 200 along the
    // start tangent, past it).
    const double turning = 2 * (150.0 * 150 / (2 * 300.0 * 300)) + 100.0 / 300;
    double T1 = 0, T2 = 0;
    HhQx::CQxData copy = curve;
    ASSERT_TRUE(copy.CalcCurveT(T1, T2));
    EXPECT_NEAR(curve.dTurnAng1, turning, 1e-9);
    EXPECT_LT(curve.m_jd.distanceTo(AcGePoint3d(bx + T1, kNorth, 0)), 1e-6);
    for (const HhQx::CQxData& r : {curves[0], curve, curves[2]}) {
        AcGePoint3d end = r.m_spt;
        for (INT_PTR i = 0; i < r.m_qxdyArr.GetSize(); ++i) {
            EXPECT_LT(r.m_qxdyArr[i].spt.distanceTo(end), 1e-9);
            end = r.m_qxdyArr[i].ept;
        }
        EXPECT_LT(r.m_ept.distanceTo(end), 1e-9);
        EXPECT_GT(r.m_ept.distanceTo(r.m_spt), 1);
    }
    EXPECT_LT(curves[0].m_ept.distanceTo(curve.m_spt), 1e-9);
    EXPECT_LT(curve.m_ept.distanceTo(curves[2].m_spt), 1e-6);
    EXPECT_TRUE(SavesAsTheSameRoad(curves));
}

// Damaged files: an arc of a million metres on R 150 and a spiral turn 6,667 rad, which
// no IP holds (the reader left a straight's end unset and such a curve on
// the road); a file
// of two start rows 3,000 km apart reads (its straights complete, their
// ends set) but saves as no IP file, which cannot leave a gap. Two spirals
// meeting without an arc save as the same road (the IP row kept only the
// first), so does a curve of kind 2 with an arc (saved as kind 2, it read
// with another tangent and lost the arc's half), and an arc of no length is
// no record (its save did not read). Two spirals meeting 4.8 m before the
// end of the road are not saved: their deflection, read back from points
// that close, leaves 0.1 mm to an arc, which no curve can hold; nor is an
// arc of R 30,000 and 1 m before a spiral (read back, its tangent overlapped
// the straight before it by 2 mm).
TEST_F(AlmtTest, DamagedFilesAreRefusedOrNotSaved) {
    const wchar_t* const saves = L"saves"; // read, and saved as the same road
    const wchar_t* const notSaved = L"交点文件不能表示，未保存。"; // read, and not saved
    const struct {
        const char* name;
        std::string bytes;
        const wchar_t* reason; // nullptr: read
    } rows[] = {
        // A byte 01 stands where a damaged file had a CR inside its line (a
        // CR alone now ends a line, as in any text file). A word of the
        // damaged files that is no number ("30;00", "1@0") is written as the
        // number it was once taken for: such a word now refuses the file.
        // Two straights of 500 km and 10,000 km: the second ends past the
        // stakes a road has (it was handed on so).
        {"stakes past a road",
         "heheader\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8ggggggggg\xD5gggggg\xFFgggggggggggggg\xD5gggggg\xFF\xFF"
         "0050 10g00000 100 header\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n0 1 0 30 00000 "
         "500000 50\r\n0 1 0.3 3000000 500050 0010000000 120 300 028",
         L"第2个路线元素的曲线的终点桩号超出道路的范围"},
        // A pair of spirals whose first, from R 0.3, turns 5.6 rad.
        {"a pair of spirals, one turning past half a turn",
         "header\r\n[\xC2\xB7\xCF\xDF\xED\xAA\xCB\xD8\xBF\xAA\xCA"
         "ader\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n8 1 0 500000 50"
         " 1 0.3 50 100 100000000 5 3000060\r\xD2[\xC2\xB7\xCF\xDF\xD4\xAA\n",
         L"第1个曲线单元不能计算单元曲线"},
        {"two spirals from a bend",
         "hea'er\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n0 1 0 3000000 500000 50"
         " 1 00 1 80 300 500000 50\r\n1 1 0.3 3000000 500050 100000000 150 300 0"
         " 150 100000000 500200 3000060\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBD\xE1\xCA\xF8]\r\n",
         saves},
        {"two spirals between radii 100, 300 and 1",
         "header\xFC\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n0 1 0 3000000 500000 50\r\n1 1 0.3 "
         "3000000 500050 100"
         " 150 300 0"
         " 1 1 0 150 300 100 1 1 0 000 100008010 100 300 50 100 500 50 100 "
         "10y\xAA\xCB\xD8\xBD\xE1\xCA\xF8]\r\n",
         saves},
        {"a curve of kind 2 with an arc",
         "hheader\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n0 1 0 3000000 500000 50\r\n2 1 0.3 3000000 "
         "500050 100000000 150 300 100 150 100000000 500200 3000060\x01" "ea",
         saves},
        {"two spirals meeting 4.8 m before the end",
         "header\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n0 1 0 3000000 500000 50\r\n1 1 0.3 3000000 "
         "500050 100100000 120 1003 00 150 1000 100100000 120 1003 00 150 100000000 500200 300006000000 500200 "
         "3000060\xCB\xD8\xBD\xE1\xCA\xF8]\x1D\n",
         notSaved},
        {"an arc of R 30,000 and 1 m before a spiral",
         "header\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n0 1 0 3000000 500000 50\r\n1 1 0.5 3000000 "
         "500050 100000000 1"
         " 30000 1 150 1001 0 300000\n",
         notSaved},
        // An arc of R 3,000 km and 500 km between two spirals, 30,000 km
        // north: the six decimals of its IP and its neighbours moved it by
        // more than a millimetre in ways the rows' own checks do not model.
        {"an arc of R 3,000 km and 500 km, 30,000 km north",
         "header\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n2 1 0 30000000 150 101 1 "
         "03000000 500050 0 150 101 1 0 30",
         notSaved},
        {"an arc of no length",
         "header\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n10 1 0 3000000 500 500 00000000 500200 "
         "305\r\n11  3.0 3"
         " 000050 100 100000000 500200 305\r\n11  3.0 3"
         " 00005100000001 150 0"
         " \xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFFheade\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xFF\xCA\xBC",
         saves},
        {"almt-straight-end-unset.almt",
         "header\r\n\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n1 1 0 3 150 300 100 150 1000000 "
         "5 150 000 30000 01\xAA\xCB\xD8\xBD\xCA\xF8]\x01" "\x8A",
         L"第1个曲线单元转角6666.833333达到半周以上"},
        {"almt-reads-no-curve.almt",
         "header\r\n\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n0"
         " 5 150 0 0 8 020 0 0 "
         "010\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n0 1 0 3000000 50 1 0 3\x01" "\x8A",
         nullptr},
        // A curve whose tangents do not fit its IP as an IP file's reader
        // computes them: saved, it read back as another curve.
        {"curve without tangents at its IP",
         "hea'er\r\n[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBF\xAA\xCA\xBC]\r\n0 1 0 3000000 500000 50"
         " 1 00 1 80 300 500000 50\r\n1 1 0.3 3000000 500050 100000000 150 300 100 1 100000000 500200 3000060\r\n"
         "[\xC2\xB7\xCF\xDF\xD4\xAA\xCB\xD8\xBD\xE1\xCA\xF8]\r\n",
         L"第2个曲线单元不能计算单元曲线"},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        const std::wstring path = L"T:\\align\\damaged.almt";
        suitetest::WriteBytes(path, r.bytes);
        Curves curves;
        curves.Add(HhQx::CQxData());
        CString code;
        const bool reads = r.reason == nullptr || r.reason == saves || r.reason == notSaved;
        EXPECT_EQ(HhQx::ReadAlmtFile(path.c_str(), curves, code), reads) << r.name;
        if (r.reason == saves) {
            curves.RemoveAt(0);
            for (INT_PTR i = 0; i < curves.GetSize(); ++i)
                EXPECT_GT(curves[i].GetEndStake(), curves[i].dStartStk) << r.name << " record " << i;
            if (curves.GetSize() > 0) {
                EXPECT_TRUE(SavesAsTheSameRoad(curves)) << r.name;
            }
            continue;
        }
        if (r.reason == notSaved) {
            curves.RemoveAt(0);
            suitetest::WriteText(kSavedRoad, L"old\r\n");
            EXPECT_FALSE(HhQx::WriteJdFile(kSavedRoad, curves, L"K")) << r.name;
            EXPECT_EQ(suitetest::ReadText(kSavedRoad), L"old\r\n") << r.name;
            EXPECT_NE(suitetest::CommandLineText().find(notSaved), std::wstring::npos) << r.name;
            continue;
        }
        if (r.reason) {
            EXPECT_EQ(curves.GetSize(), 1) << r.name;
            EXPECT_TRUE(LastBoxShows(r.reason)) << r.name;
            continue;
        }
        curves.RemoveAt(0);
        ASSERT_EQ(curves.GetSize(), 2) << r.name;
        EXPECT_LT(curves[0].m_ept.distanceTo(AcGePoint3d(8 * std::cos(150.0), 8 * std::sin(150.0), 0)), 1e-9);
        EXPECT_LT(curves[1].m_ept.distanceTo(AcGePoint3d(51, 3000000, 0)), 1e-9);
        suitetest::WriteText(kSavedRoad, L"old\r\n");
        EXPECT_FALSE(HhQx::WriteJdFile(kSavedRoad, curves, L"K")) << r.name;
        EXPECT_EQ(suitetest::ReadText(kSavedRoad), L"old\r\n") << r.name;
    }
}

} // namespace
