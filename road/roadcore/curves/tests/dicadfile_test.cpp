#include "roadcore/curves/dicadfile.h"

#include "makerlibs/corelib.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DICadJdCheck, RowsOfTheTable) {
    const struct {
        const wchar_t* row;
        const wchar_t* message; // "" when the row passes
    } cases[] = {
        {L"-1 3000000.75 500000.25 1000", L""},
        {L"-1 3000000.75 500000.25 K1 0", L"第5行第4个数据错误，桩号值必须为数!"},
        {L"-1 3000000.75 500000.25 K1", L"第5行数据错误，起点数据必须为4个!"}, // a trailing word is no field
        {L"-2 3000000.75 500000.25", L""},
        {L"0 3000000.75 500000.25", L""}, // three fields suffice
        {L"0 3000000.75", L"第5行数据错误，终点数据必须为4个!"},
        {L"1 3000000.75 500000.25 1 2 3 4 5", L"第5行数据错误，包含不能识别的交点标示符!"},
        {L"2 3000000.75 500000.25", L"第5行数据错误，包含不能识别的交点标示符!"},
        {L"x 3000000.75 500000.25", L"第5行第1个数据错误，交点表示符必须为整数!"},
        {L"3 3000000.75 500000.25 1000000 L40 300 L40 1000000", L""},
        {L"3 3000000.75 500000.25 1000000 L40 300 L40 1000000 JD2", L""}, // a trailing name
        {L"3 3000000.75 500000.25 1000000 150 300 150", L"第5行数据错误，单交点三单元平曲线数据必须为8个!"},
        {L"3 3000000.75 500000.25 1000000 150 0 150 1000000", L"第5行第6个数据错误，半径值必须为正数!"},
        {L"3 3000000.75 500000.25 1000000 150 +0 150 1000000", L"第5行第6个数据错误，半径值必须为正数!"},
        {L"3 3000000.75 500000.25 1000000 -150 300 150 1000000",
         L"第5行第5个数据错误，缓和曲线参数或长度值必须为非负数!"},
        {L"3 3000000.75 500000.25 1000000 S2 300 150 1000000",
         L"第5行第5个数据错误，缓和曲线参数或长度值必须为非负数!"},
        {L"4 3000000 500000 3000100 500100 1000000 150 30 150 1000000", L""},
        {L"4 3000000 500000 3000100 500100 1000000 150 -30 150 1000000",
         L"第5行第8个数据错误，半径值必须为正数!"},
        // The ratio form of the first arc, for both five-element kinds.
        {L"5 3000000.75 500000.25 1000000 150 300 100 500 150 1000000 S2", L""},
        {L"6 3000000 500000 3000100 500100 1000000 150 300 100 500 150 1000000 S2", L""},
        {L"6 3000000 500000 3000100 500100 1000000 150 300 100 500 150",
         L"第5行数据错误，五单元回头曲线数据必须为13个!"},
    };
    for (const auto& c : cases) {
        CStringArray fields;
        corelib::SplitText(c.row, L' ', fields);
        CString message;
        EXPECT_EQ(HhQx::CheckDICadJdText(4, fields, message), *c.message == 0) << CStringA(c.row).GetString();
        EXPECT_TRUE(message.Find(c.message) == 0) << CStringA(c.row).GetString();
    }
    CStringArray none;
    CString message = L"kept";
    EXPECT_FALSE(HhQx::CheckDICadJdText(0, none, message));
    EXPECT_EQ(message, L"kept");
}

} // namespace

#include "importtest.h"
#include "savedroad.h"

#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/dicadfile.h"
#include "roadcore/curves/ipreader.h"

#include "base/codepage.h"
#include "testkit/drawing.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace curvetest;
using DicadFileCurves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

constexpr double kDicadFileTol = 1e-6;

// "north east" of the survey point moved by (dx, dy).
std::wstring NE(double dx, double dy) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.9f %.9f", kNorth + dy, kEast + dx);
    return text;
}

class DICadJdTest : public ImportTest {
protected:
    bool Read(const std::wstring& text, DicadFileCurves& curves) {
        return HhQx::ReadDICadJdFile(Fixture(L"road.jd", text).c_str(), curves);
    }
    // The arc lengths of the file's curve of this record kind, and what the
    // curve turns in all.
    void ArcsOf(const std::wstring& file, int kind, std::vector<double>& arcs, double& turning);
};

TEST_F(DICadJdTest, ReadsLikeTheOwnFileWithTheNotationsResolved) {
    const std::wstring start = L"-1 " + NE(0, 0) + L" 1000\n", end = L"-2 " + NE(700, 300) + L"\n";
    const double Lp = HhQx::GetSpiralPara(40, 1e8, 300, HhQx::Length);
    wchar_t A[32];
    std::swprintf(A, 32, L"%.15g", Lp);
    const struct {
        const char* name;
        std::wstring dicad;
        std::wstring own; // the same rows in the suite's file, older codes
    } cases[] = {
        {"start and end", start + end, start + end},
        {"spirals by length", start + L"3 " + NE(400, 0) + L" 1000000 L40 300 L40 1000000\n" + end,
         start + L"3 " + NE(400, 0) + L" 100000000 " + A + L" 300 " + A + L" 100000000\n" + end},
        {"999999 is finite", start + L"3 " + NE(400, 0) + L" 999999 150 300 150 999999\n" + end,
         start + L"3 " + NE(400, 0) + L" 999999 150 300 150 999999\n" + end},
    };
    for (const auto& c : cases) {
        DicadFileCurves dicad, own;
        ASSERT_TRUE(Read(c.dicad, dicad)) << c.name;
        CStringArray lines;
        corelib::SplitText(c.own.c_str(), L'\n', lines);
        CString code;
        ASSERT_TRUE(HhQx::ReadJdFile(lines, own, false, code)) << c.name;
        ASSERT_EQ(dicad.GetSize(), own.GetSize()) << c.name;
        for (INT_PTR i = 0; i < own.GetSize(); ++i) {
            EXPECT_TRUE(dicad[i].m_ept.isEqualTo(own[i].m_ept, AcGeTol(kDicadFileTol, kDicadFileTol))) << c.name << i;
            EXPECT_NEAR(dicad[i].dStartStk, own[i].dStartStk, kDicadFileTol) << c.name << i;
            ASSERT_EQ(dicad[i].m_qxdyArr.GetSize(), own[i].m_qxdyArr.GetSize()) << c.name << i;
            for (INT_PTR e = 0; e < own[i].m_qxdyArr.GetSize(); ++e) {
                EXPECT_NEAR(dicad[i].m_qxdyArr[e].L, own[i].m_qxdyArr[e].L, kDicadFileTol) << c.name << i;
                EXPECT_NEAR(dicad[i].m_qxdyArr[e].R1, own[i].m_qxdyArr[e].R1, kDicadFileTol) << c.name << i;
            }
        }
    }
    // The length form: the spirals are 40 long, from the infinite radius.
    DicadFileCurves curves;
    ASSERT_TRUE(Read(cases[1].dicad, curves));
    const HhQx::CQxData& curve = curves[1];
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 3);
    EXPECT_NEAR(curve.m_qxdyArr[0].L, 40, kDicadFileTol);
    EXPECT_EQ(curve.m_qxdyArr[0].R1, 1e8);
    EXPECT_EQ(curves[0].dStartStk, 1000);
}

TEST_F(DICadJdTest, FirstArcRatioSplitsWhatTheSpiralsLeave) {
    // Kind 5: a left turn of 60 degrees at the IP, arcs of R 300 then R 500.
    // Kind 6: a turn-back curve from (300, 0) to (300, 200), arcs of R 100
    // then R 120. "S2" makes the first arc twice the second; the arcs turn
    // together what they turn with two equal arcs (first-arc field 0).
    const double alpha = kPi / 3;
    const struct {
        const char* name;
        int kind; // the curve's record kind
        std::wstring head, rest, end;
    } cases[] = {
        {"kind 5", 13, L"5 " + NE(400, 0) + L" 1000000 150 300 200 500 150 1000000 ", L"",
         NE(400 + 400 * std::cos(alpha), 400 * std::sin(alpha))},
        {"kind 6", 14, L"6 " + NE(300, 0) + L" " + NE(300, 200) + L" 1000000 60 100 40 120 60 1000000 ", L"",
         NE(0, 250)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = [&](const wchar_t* firstArc) {
            return L"-1 " + NE(0, 0) + L" 0\n" + c.head + firstArc + L"\n-2 " + c.end + L"\n";
        };
        double equal = 0, ratio = 0;
        std::vector<double> arcs;
        ArcsOf(file(L"0"), c.kind, arcs, equal);
        ASSERT_EQ(arcs.size(), 2u);
        ArcsOf(file(L"S2"), c.kind, arcs, ratio);
        ASSERT_EQ(arcs.size(), 2u);
        EXPECT_NEAR(arcs[0], 2 * arcs[1], kDicadFileTol);
        EXPECT_NEAR(ratio, equal, kDicadFileTol);
        if (c.kind == 13) {
            EXPECT_NEAR(ratio, alpha, kDicadFileTol);
        }
    }
}

void DICadJdTest::ArcsOf(const std::wstring& file, int kind, std::vector<double>& arcs, double& turning) {
    arcs.clear();
    turning = 0;
    DicadFileCurves curves;
    ASSERT_TRUE(Read(file, curves));
    const HhQx::CQxData* curve = nullptr;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i)
        if (curves[i].nQxType == kind) curve = &curves[i];
    ASSERT_NE(curve, nullptr);
    for (INT_PTR e = 0; e < curve->m_qxdyArr.GetSize(); ++e) {
        const HhQx::CQxdy& el = curve->m_qxdyArr[e];
        if (el.nType == 1) {
            arcs.push_back(el.L);
            turning += el.L / el.R1;
        } else {
            turning += std::fabs(HhQx::GetSpiralBeta(el.A, el.R1) - HhQx::GetSpiralBeta(el.A, el.R2));
        }
    }
}

TEST_F(DICadJdTest, RefusedFilesLeaveTheCallersArray) {
    const std::wstring start = L"-1 " + NE(0, 0) + L" 0\n", end = L"-2 " + NE(700, 300) + L"\n";
    const struct {
        const char* name;
        std::wstring file;
        const wchar_t* message; // nullptr: no message
    } cases[] = {
        {"one line", start, nullptr}, // first: no message box before it
        {"kind 1", start + L"1 " + NE(400, 0) + L" 1 2 3 4 5\n" + end, L"包含不能识别的交点标示符"},
        {"kind 2", start + L"2 " + NE(400, 0) + L" 1 2 3 4 5\n" + end, L"包含不能识别的交点标示符"},
        // Spirals turning past the deflection.
        {"overturning", start + L"3 " + NE(400, 0) + L" 1000000 300 300 300 1000000\n" + end,
         L"曲线长度小于0"},
        // A turn-back curve whose end lies 2,000 km from its start, which
        // its elements of a few hundred metres cannot reach: its save as an
        // IP file did not read.
        {"a turn-back curve ending beyond its elements",
         start + L"4 " + NE(400, 300) + L" " + NE(-500000, -2000000) + L" 1000000 150 300 150 1000000\n" + end,
         L"曲线的起点与终点相距超过其单元的总长"},
    };
    for (const auto& c : cases) {
        DicadFileCurves curves;
        curves.Add(HhQx::CQxData());
        EXPECT_FALSE(Read(c.file, curves)) << c.name;
        EXPECT_EQ(curves.GetSize(), 1) << c.name;
        if (c.message) {
            EXPECT_TRUE(AnyShown(c.message)) << c.name;
        } else {
            EXPECT_EQ(LastMessage(), L"") << c.name;
        }
    }
}

// What the reader reads saves as the suite's IP file and reads back as the
// same road: three IPs with a bend of 0.00067 rad at the middle one, 6 mm
// off the straight through the others (a save left it out once), the files
// of the tables above, and damaged files: straights that turn back over
// themselves (the comparison once took two of them as one), a five-element
// curve whose first spiral is too short to keep (its turning was taken from
// the arcs all the same, and the save, without it, gave the second arc of R
// 501,005 6 cm more), and one whose second arc of R 1,050,005 took the first
// arc's rounding to six decimals 1,750 times over, and a curve turning
// nearly half a turn whose IP lies 1,700 km away (its spirals' parameters,
// rounded to six decimals, moved its start by 5 cm).
TEST_F(DICadJdTest, ReadFilesSaveAsTheSameRoad) {
    using std::string_literals::operator""s;
    const std::wstring start = L"-1 " + NE(0, 0) + L" 1000\n", end = L"-2 " + NE(700, 300) + L"\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"dicadjd-vertex-dropped.jd", "- 3 3000\n- 5 10\n- 5 1"},
        {"a curve by spiral lengths",
         platform::WideToAnsi(start + L"3 " + NE(400, 0) + L" 1000000 L40 300 L40 1000000\n" + end)},
        {"a first arc twice the second",
         platform::WideToAnsi(start + L"5 " + NE(400, 0) + L" 1000000 150 300 100 500 150 1000000 S2\n" + end)},
        {"straights turning back over themselves",
         "-1 3 500 1 &&&&3 50 50\x01\n0 100 500 150 150\x00\x00\x00\x00\x00\x00\x00 \x01\n0 100 5000 '\x00"
         "4 500 150 \x01\n0 100 500 &&&3 50 50\x01\n0 100 150 150\x00\x00\x00\x00\x00\x00\x00 \x01\n0 100 5000\r\n"s},
        {"a first spiral too short to keep",
         "-1 3000300 5000 1000000 150 300 20000400 1000000 L40 300 L40000 1000\r\n5 3000300 500700 1000000 .150 300 "
         "200 501005 1 000005 S2\r\n-2 3000500 501100\r\n"},
        {"two curves with second arcs of R 1,050,005",
         "-1 35000 1200105 000 0500\r\n5 3000300 500700 1000000 150 300 20 1050005 1 000005 S2\r\n-2 3000500 000300 "
         "5000 1000105 000 0500\r\n5 3000300 500700 1000000 150 300 20 1050005 1 000005 S2\r\n-2 3000500 501100\r\n"},
        {"a curve nearly half a turn with its IP 1,700 km away",
         "-1 3000000 500000 1000\r\n3 3000000 5004000 10 L40 300 L40 100006 3000300 500700 1000000 150 300 \r\n-2 "
         "3000500 501100\r\n"},
        {"a second arc of R 1,050,005",
         "-1 3000300 5000 1000105 000 0500\r\n5 3060300 500700 1000000 150 300 20 1050005 1 000005 S2\r\n-0 3000500 "
         "501100\r\n"},
    };
    for (const auto& c : cases) {
        const std::wstring path = L"T:\\align\\case.jd";
        suitetest::WriteBytes(path, c.bytes);
        DicadFileCurves curves;
        ASSERT_TRUE(HhQx::ReadDICadJdFile(path.c_str(), curves)) << c.name;
        EXPECT_TRUE(SavesAsTheSameRoad(curves)) << c.name;
    }
}

// Files that read but that an IP file cannot hold to the millimetre: the
// save is refused, with its message, and the old file kept. A turn-back
// curve with a second radius of 1,050,005 m: the six decimals of its ends
// and its neighbours moved its arcs by more than the rows' own checks model.
TEST_F(DICadJdTest, ReadFilesAnIpFileCannotHoldAreNotSaved) {
    const std::wstring path = L"T:\\align\\turnback.jd";
    suitetest::WriteBytes(path, "-1 3000300 5000 1000105 000 0\n4 3000300 500700 1000000 150 300 20 1050005 1 000005 S2\r\n"
                                "-2 3000 1000105 00\n");
    DicadFileCurves curves;
    ASSERT_TRUE(HhQx::ReadDICadJdFile(path.c_str(), curves));
    suitetest::WriteText(kSavedRoad, L"old\r\n");
    EXPECT_FALSE(HhQx::WriteJdFile(kSavedRoad, curves, L"K"));
    EXPECT_EQ(suitetest::ReadText(kSavedRoad), L"old\r\n");
    EXPECT_NE(suitetest::CommandLineText().find(L"交点文件不能表示，未保存。"), std::wstring::npos);
}

} // namespace
