#include "importtest.h"

#include "roadcore/curves/almtfile.h"

#include "makerlibs/corelib.h"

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

} // namespace
