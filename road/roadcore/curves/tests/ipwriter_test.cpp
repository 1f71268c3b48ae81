// Writing the intersection-point file, and reading back what was written.
#include "alignfiletest.h"
#include "savedroad.h"

#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/icdfile.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/curves/ipwriter.h"
#include "roadcore/curves/recordcheck.h"

#include "testkit/drawing.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace curvetest;

// Values written with six decimals and read back.
constexpr double kRoundTripTol = 1e-5;

const wchar_t* const kIpWriterPath = L"T:\\align\\road.tjd";

std::vector<std::wstring> IpWriterFileLines(const std::wstring& path) {
    std::vector<std::wstring> out;
    std::wstringstream in(suitetest::ReadText(path));
    std::wstring line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

bool StartsWith(const std::wstring& text, const std::wstring& head) {
    return text.compare(0, head.size(), head) == 0;
}

class IpWriterTest : public CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        suitetest::WriteText(L"T:\\align\\other.txt", L"");
    }
    Curves ReadRows(const CStringArray& lines) {
        Curves curves;
        CString code;
        EXPECT_TRUE(HhQx::ReadJdFile(lines, curves, true, code));
        return curves;
    }
    // Two straights of 100 at survey coordinates meeting at a right angle.
    Curves Corner() {
        const Offset& o = kOffsets[1];
        return ReadRows(Lines({L"VORL71&K", L"-1 " + YX(o, 0, 0) + L" 0", L"0 " + YX(o, 100, 0),
                               L"-2 " + YX(o, 100, 100)}));
    }
};

HhQx::CQxdy IpWriterElement(int index, int type, double r1, double r2, double value, HhQx::CurvePara para) {
    HhQx::CQxdy e;
    e.SetValue(index, type, r1, r2, value, para);
    return e;
}

// A single-IP record turning left by 45° at (500, 0) from the origin.
HhQx::CQxData IpWriterSingleIp(const Offset& o, int kind) {
    HhQx::CQxData c;
    c.nQxType = kind;
    for (const AcGePoint3d& p : {At(o, 0, 0), At(o, 500, 0), At(o, 500, 0), At(o, 1000, 500)})
        c.m_traversePts.append(p);
    c.CalcJd();
    c.m_spt = At(o, 300, 0);
    c.m_ept = At(o, 650, 150);
    return c;
}

TEST_F(IpWriterTest, StraightsAndTurns) {
    const Offset& o = kOffsets[1];
    const struct {
        const char* name;
        std::vector<std::wstring> rows;
        std::vector<std::wstring> heads; // the rows written, by their start
    } rows[] = {
        {"one straight",
         {L"-1 " + YX(o, 0, 0) + L" 10", L"-2 " + YX(o, 0, 300)},
         {L"VORL71&K9", L"-1 ", L"-2 "}},
        {"a turn",
         {L"-1 " + YX(o, 0, 0) + L" 10", L"0 " + YX(o, 300, 0), L"-2 " + YX(o, 300, 300)},
         {L"VORL71&K9", L"-1 ", L"0 " + YX(o, 300, 0) + L" 1.5707963268", L"-2 "}},
        {"a reversal",
         {L"-1 " + YX(o, 0, 0) + L" 10", L"0 " + YX(o, 300, 0), L"-2 " + YX(o, 100, 0)},
         {L"VORL71&K9", L"-1 ", L"0 " + YX(o, 300, 0) + L" 3.1415926536", L"-2 "}},
    };
    for (const auto& r : rows) {
        CStringArray lines;
        for (const std::wstring& row : r.rows)
            lines.Add(row.c_str());
        const Curves curves = ReadRows(lines);
        ASSERT_TRUE(HhQx::WriteJdFile(kIpWriterPath, curves, L"K9")) << r.name;
        const std::vector<std::wstring> written = IpWriterFileLines(kIpWriterPath);
        ASSERT_EQ(written.size(), r.heads.size()) << r.name;
        for (std::size_t i = 0; i < written.size(); ++i)
            EXPECT_TRUE(StartsWith(written[i], r.heads[i]))
                << r.name << ": " << CString(written[i].c_str()).GetString();
    }
    EXPECT_NE(suitetest::ReadBytes(kIpWriterPath).find("\r\n"), std::string::npos);
}

// The fields of a written row.
std::vector<double> IpWriterFields(const std::wstring& row) {
    std::vector<double> fields;
    std::wstringstream in(row);
    double value = 0;
    while (in >> value)
        fields.push_back(value);
    return fields;
}

// The start row always has its five fields (-1, Y, X, stake, direction) and
// the end row its four (-2, Y, X, direction). The start direction is the
// record's where a reader reads it (a curve given by its ends begins at the
// start), and the end row after a straight gives that straight's
// direction; saved again, every file gives the same bytes.
TEST_F(IpWriterTest, TheStartRowHasFiveFieldsAndTheEndRowFour) {
    const Offset& o = kOffsets[1];
    const struct {
        const char* name;
        std::vector<std::wstring> rows;
        double endDirection; // after a straight; NaN after a curve
    } rows[] = {
        {"one straight", {L"-1 " + YX(o, 0, 0) + L" 10", L"-2 " + YX(o, 0, 300)}, kPi / 2},
        {"a turn", {L"-1 " + YX(o, 0, 0) + L" 10", L"0 " + YX(o, 300, 0), L"-2 " + YX(o, 300, -300)}, -kPi / 2},
        {"a curve at its IP between straights",
         {L"-1 " + YX(o, 0, 0) + L" 0", L"1 " + YX(o, 500, 0) + L" 100000000 150 300 150 100000000",
          L"-2 " + YX(o, 1000, 500)},
         kPi / 4},
        {"a spiral from the start ending the road",
         {L"-1 " + YX(o, 0, 0) + L" 0 0.3", L"6 " + YX(o, 0, 0) + L" " + YX(o, 70.55, 25.09) + L" 150 100000000 300 -1",
          L"-2 " + YX(o, 70.55, 25.09)},
         std::nan("")},
    };
    for (const auto& r : rows) {
        CStringArray lines;
        for (const std::wstring& row : r.rows)
            lines.Add(row.c_str());
        const Curves curves = ReadRows(lines);
        ASSERT_TRUE(HhQx::WriteJdFile(kIpWriterPath, curves, L"K")) << r.name;
        const std::vector<std::wstring> written = IpWriterFileLines(kIpWriterPath);
        ASSERT_GE(written.size(), 3u) << r.name;
        const std::vector<double> start = IpWriterFields(written[1]), end = IpWriterFields(written.back());
        ASSERT_EQ(start.size(), 5u) << r.name << ": " << CString(written[1].c_str()).GetString();
        ASSERT_EQ(end.size(), 4u) << r.name << ": " << CString(written.back().c_str()).GetString();
        EXPECT_EQ(start[0], -1) << r.name;
        EXPECT_EQ(end[0], -2) << r.name;
        if (curves[0].nQxType != 0) {
            EXPECT_NEAR(start[4], curves[0].dAng0, kRoundTripTol) << r.name << ": the direction a reader reads";
        }
        if (!std::isnan(r.endDirection)) {
            EXPECT_NEAR(std::remainder(end[3] - r.endDirection, 2 * kPi), 0, kRoundTripTol) << r.name;
        }
        EXPECT_TRUE(SavesAsTheSameRoad(curves)) << r.name;
    }
}

// The curve records come from rows read, so that each is a road its row
// holds (a record whose elements do not fit its IP is not saved: it would
// read back as another road); the arc is then taken as a block-method
// element.
TEST_F(IpWriterTest, CurveRows) {
    const Offset& o = kOffsets[1];
    const std::wstring start = L"-1 " + YX(o, 0, 0) + L" 0", end = L"-2 " + YX(o, 1000, 500);
    const auto curveOf = [&](const std::wstring& row, const std::wstring& last) {
        const Curves read = ReadRows(Lines({start, row, last}));
        Curves curves;
        curves.Copy(read);
        return curves;
    };
    Curves arc10 = curveOf(L"1 " + YX(o, 500, 0) + L" 100000000 0 300 0 100000000", end);
    for (INT_PTR i = 0; i < arc10.GetSize(); ++i)
        if (arc10[i].nQxType == 1) arc10[i].nQxType = 10;
    const std::wstring fiveRow = L"13 " + YX(o, 500, 0) + L" 100000000 150 300 100 400 150 100000000";
    const struct {
        const char* name;
        Curves curves;
        std::wstring head, tail;
    } rows[] = {
        {"arc of kind 10", arc10, L"1 " + YX(o, 500, 0),
         L" 100000000.000000 0.000000 300.000000 0.000000 100000000.000000"},
        {"five elements, arcs 40 and more", curveOf(fiveRow + L" 40", end), L"13 " + YX(o, 500, 0),
         L" 100000000.000000 40.000000"},
        {"five elements, equal arcs", curveOf(fiveRow + L" 0", end), L"13 ", L" 100000000.000000 0.000000"},
        {"three elements at two IPs",
         curveOf(L"11 " + YX(o, 400, 0) + L" " + YX(o, 573.2, 100) + L" 100000000 200 400 250 100000000",
                 L"-2 " + YX(o, 773.2, 446.4)),
         L"11 " + YX(o, 400, 0) + L" " + YX(o, 573.2, 100),
         L" 100000000.000000 200.000000 400.000000 250.000000 100000000.000000"},
    };
    for (const auto& r : rows) {
        ASSERT_TRUE(HhQx::WriteJdFile(kIpWriterPath, r.curves, L"")) << r.name;
        const std::vector<std::wstring> written = IpWriterFileLines(kIpWriterPath);
        ASSERT_EQ(written.size(), 4u) << r.name;
        EXPECT_TRUE(StartsWith(written[2], r.head))
            << r.name << ": " << CString(written[2].c_str()).GetString();
        EXPECT_EQ(written[2].substr(written[2].size() - std::min(written[2].size(), r.tail.size())), r.tail)
            << r.name << ": " << CString(written[2].c_str()).GetString();
    }
}

TEST_F(IpWriterTest, ArcArcRecordWritesOneRowASpiral) {
    const Offset& o = kOffsets[1];
    const Curves curves =
        ReadRows(Lines({L"-1 " + YX(o, 0, 0) + L" 0",
                        L"7 " + YX(o, 400, 0) + L" " + YX(o, 475, -9) + L" 150 100000000 300 1",
                        L"7 " + YX(o, 475, -9) + L" " + YX(o, 550, -30) + L" 150 300 100000000 1",
                        L"-2 " + YX(o, 1000, -300)}));
    ASSERT_EQ(curves.GetSize(), 3);
    ASSERT_TRUE(HhQx::WriteJdFile(kIpWriterPath, curves, L""));
    int arcArc = 0;
    for (const std::wstring& line : IpWriterFileLines(kIpWriterPath))
        if (StartsWith(line, L"7 ")) ++arcArc;
    EXPECT_EQ(arcArc, 2);
    EXPECT_TRUE(StartsWith(IpWriterFileLines(kIpWriterPath)[3], L"7 " + YX(o, 475, -9) + L" " + YX(o, 550, -30)));
}

// Nothing is written and the old file stays for a record the file has no
// row for.
TEST_F(IpWriterTest, RefusedRecordsKeepTheOldFile) {
    const Offset& o = kOffsets[1];
    HhQx::CQxData straight;
    straight.nJdType = 0;
    straight.m_spt = At(o, 0, 0);
    straight.m_ept = At(o, 100, 0);
    straight.m_qxdyArr.Add(IpWriterElement(-1, 0, 0, 0, 100, HhQx::Length));
    HhQx::CQxData unknown = IpWriterSingleIp(o, 15);
    HhQx::CQxData empty = IpWriterSingleIp(o, 1);
    HhQx::CQxData shortDoubleIp = IpWriterSingleIp(o, 3);
    shortDoubleIp.m_qxdyArr.Add(IpWriterElement(-1, 1, 300, 300, 100, HhQx::Length));
    HhQx::CQxData lineAtIp = IpWriterSingleIp(o, 10);
    lineAtIp.m_qxdyArr.Add(IpWriterElement(-1, 0, 0, 0, 100, HhQx::Length));
    suitetest::WriteText(kIpWriterPath, L"old\r\n");
    for (const HhQx::CQxData& bad : {unknown, empty, shortDoubleIp, lineAtIp}) {
        Curves curves;
        curves.Add(straight);
        curves.Add(bad);
        EXPECT_FALSE(HhQx::WriteJdFile(kIpWriterPath, curves, L"")) << bad.nQxType;
        EXPECT_EQ(suitetest::ReadText(kIpWriterPath), L"old\r\n");
    }
    EXPECT_FALSE(HhQx::WriteJdFile(kIpWriterPath, Curves(), L""));
    EXPECT_EQ(suitetest::ReadText(kIpWriterPath), L"old\r\n");
}

// The direction at the end of a record, through its elements.
double IpWriterEndDirection(const HhQx::CQxData& c) {
    double direction = 0;
    LaidEnd(c, &direction);
    return direction;
}

CStringArray IpWriterAlignment(const Offset& o, const std::vector<std::wstring>& rows, double endX, double endY) {
    CStringArray lines = Lines({L"VORL71&K", L"-1 " + YX(o, 0, 0) + L" 100"});
    for (const std::wstring& row : rows)
        lines.Add(row.c_str());
    lines.Add((L"-2 " + YX(o, endX, endY)).c_str());
    return lines;
}

// One curve of each kind between straights at the offset.
struct IpWriterKindRow {
    int kind;
    std::vector<std::wstring> rows; // between the start and the end
    double endX, endY;              // a first end; the one used lies ahead of the curve
};

std::vector<IpWriterKindRow> IpWriterEveryKind(const Offset& o) {
    const std::wstring ip = L" " + YX(o, 500, 0) + L" ";
    const std::wstring ips = L" " + YX(o, 400, 0) + L" " + YX(o, 573.2, 100) + L" ";
    const std::wstring given = L" " + YX(o, 400, 0) + L" " + YX(o, 470, 10) + L" ";
    CString convex; // spirals taking the whole deflection of 45°
    convex.Format(L"100000000 %.6f 300 %.6f 100000000", 300 * std::sqrt(kPi / 4), 300 * std::sqrt(kPi / 4));
    std::wstring turnBackIp = YX(o, 200, 50);
    turnBackIp.insert(turnBackIp.find(L' '), L" 0");
    return {
        {1, {L"1" + ip + L"100000000 150 300 150 100000000"}, 1200, 900},
        {2, {L"2" + ip + convex.GetString()}, 1000, 500},
        {3, {L"3" + ips + L"100000000 150 400 0 500 150 100000000"}, 1200, 900},
        {4, {L"4" + ips + L"100000000 0 400 0 500 0 100000000"}, 1200, 900},
        {5, {L"5" + ips + L"100000000 150 400 200 500 150 100000000"}, 1200, 900},
        {6, {L"6" + given + L"150 100000000 300 -1"}, 1200, 900},
        {7,
         {L"7" + given + L"150 100000000 300 -1",
          L"7 " + YX(o, 470, 10) + L" " + YX(o, 540, 30) + L" 150 300 100000000 -1"},
         1200,
         900},
        {8,
         {L"8" + given + L"150 100000000 300 -1",
          L"8 " + YX(o, 470, 10) + L" " + YX(o, 540, 30) + L" 150 300 100000000 -1"},
         1200,
         900},
        {9, {L"9" + given + L"150 600 300 -1"}, 1200, 900},
        {10, {L"10" + ip + L"100000000 150 300"}, 1200, 900},
        {11, {L"11" + ips + L"100000000 200 400 250 100000000"}, 1200, 900},
        {12, {L"12 " + YX(o, 100, 0) + L" " + YX(o, 100, 100) + L" 60 0 " + turnBackIp}, 0, 100},
        {13, {L"13" + ip + L"100000000 150 300 100 400 150 100000000 50"}, 1000, 500},
        {14,
         {L"14 " + YX(o, 300, 0) + L" " + YX(o, 300, 200) + L" 100000000 60 100 40 120 60 100000000 0"},
         0,
         250},
    };
}

// The rows of the kind read between straights, the end moved ahead of the
// curve's end direction (the straight to it leaves the curve tangentially).
CStringArray AlignmentOf(const Offset& o, const IpWriterKindRow& r) {
    Curves first;
    CString code;
    EXPECT_TRUE(HhQx::ReadJdFile(IpWriterAlignment(o, r.rows, r.endX, r.endY), first, true, code)) << r.kind;
    if (first.GetSize() < 2) return {};
    const HhQx::CQxData curve = first[first.GetSize() - 2];
    EXPECT_EQ(curve.nQxType, r.kind);
    const double direction = IpWriterEndDirection(curve);
    const double endX = curve.m_ept.x - o.x + 300 * std::cos(direction);
    const double endY = curve.m_ept.y - o.y + 300 * std::sin(direction);
    return IpWriterAlignment(o, r.rows, endX, endY);
}

// One curve of each kind between straights: read, written, read again gives
// the same records.
TEST_F(IpWriterTest, EveryKindReadsBackAsWritten) {
    const Offset& o = kOffsets[1];
    for (const IpWriterKindRow& r : IpWriterEveryKind(o)) {
        Curves first;
        CString code;
        ASSERT_TRUE(HhQx::ReadJdFile(AlignmentOf(o, r), first, true, code)) << r.kind;
        ASSERT_EQ(first[first.GetSize() - 1].nQxType, 0) << r.kind;
        ASSERT_TRUE(HhQx::WriteJdFile(kIpWriterPath, first, L"K")) << r.kind;
        Curves second;
        ASSERT_TRUE(HhQx::ReadJdFile(CString(kIpWriterPath), second, true, code)) << r.kind;
        ASSERT_EQ(second.GetSize(), first.GetSize()) << r.kind;
        for (INT_PTR i = 0; i < first.GetSize(); ++i) {
            const HhQx::CQxData &a = first[i], &b = second[i];
            EXPECT_EQ(a.nQxType, b.nQxType) << r.kind << " record " << i;
            EXPECT_LT(a.m_spt.distanceTo(b.m_spt), kRoundTripTol) << r.kind << " record " << i;
            EXPECT_LT(a.m_ept.distanceTo(b.m_ept), kRoundTripTol) << r.kind << " record " << i;
            EXPECT_NEAR(a.dStartStk, b.dStartStk, kRoundTripTol) << r.kind << " record " << i;
            ASSERT_EQ(a.m_qxdyArr.GetSize(), b.m_qxdyArr.GetSize()) << r.kind << " record " << i;
            for (INT_PTR j = 0; j < a.m_qxdyArr.GetSize(); ++j) {
                const HhQx::CQxdy &x = a.m_qxdyArr[j], &y = b.m_qxdyArr[j];
                EXPECT_EQ(x.nType, y.nType) << r.kind << " record " << i << " element " << j;
                EXPECT_NEAR(x.R1, y.R1, kRoundTripTol) << r.kind << " record " << i << " element " << j;
                EXPECT_NEAR(x.R2, y.R2, kRoundTripTol) << r.kind << " record " << i << " element " << j;
                EXPECT_NEAR(x.L, y.L, kRoundTripTol) << r.kind << " record " << i << " element " << j;
            }
        }
    }
}

// Every kind's file, read and saved, reads back as the same road and saves
// to the same bytes: write, read, write is a fixed point.
TEST_F(IpWriterTest, EveryKindSavesToAFixedPoint) {
    for (const Offset& o : kOffsets) {
        for (const IpWriterKindRow& r : IpWriterEveryKind(o)) {
            Curves first;
            CString code;
            ASSERT_TRUE(HhQx::ReadJdFile(AlignmentOf(o, r), first, true, code)) << r.kind;
            EXPECT_TRUE(SavesAsTheSameRoad(first)) << o.name << " kind " << r.kind;
        }
    }
}

// A bend between two straights keeps its angle point when leaving it out
// would move the road, however small the bend: the IP of two straights of a
// kilometre bent by 0.0009 rad lies 0.45 m off the straight through their
// ends, and one of a kilometre and a few metres bent by 0.00015 rad half a
// millimetre off.
TEST_F(IpWriterTest, SmallBendsKeepTheirAnglePoint) {
    const Offset& o = kOffsets[1];
    const struct {
        const char* name;
        double first, bend, second;
        bool kept;
    } rows[] = {
        {"a kilometre each, 0.0009 rad", 1000, 0.0009, 1000, true},
        {"a kilometre and 3 m, 0.00015 rad", 1000, 0.00015, 3, true},
        {"a kilometre each, 1e-10 rad", 1000, 1e-10, 1000, false},
    };
    for (const auto& r : rows) {
        const double x = r.first + r.second * std::cos(r.bend), y = r.second * std::sin(r.bend);
        Curves curves;
        CString code;
        ASSERT_TRUE(HhQx::ReadJdFile(Lines({L"VORL71&K", L"-1 " + YX(o, 0, 0) + L" 0",
                                            L"0 " + YX(o, r.first, 0), L"-2 " + YX(o, x, y)}),
                                     curves, true, code))
            << r.name;
        ASSERT_EQ(curves.GetSize(), 2) << r.name;
        ASSERT_TRUE(HhQx::WriteJdFile(kIpWriterPath, curves, L"K")) << r.name;
        EXPECT_EQ(IpWriterFileLines(kIpWriterPath).size(), r.kept ? 4u : 3u) << r.name;
        if (r.kept) {
            EXPECT_TRUE(StartsWith(IpWriterFileLines(kIpWriterPath)[2], L"0 " + YX(o, r.first, 0))) << r.name;
            EXPECT_TRUE(SavesAsTheSameRoad(curves)) << r.name;
        }
    }
}

// A block-method arc or spiral turning half a turn or more has its IP
// behind it: it is saved by its ends, an arc as a turn-back arc, a spiral
// as a spiral between two points, and reads back as the same road. Exactly
// half a turn has no IP at all, and is not saved.
TEST_F(IpWriterTest, BlockMethodElementsTurningHalfATurnOrMoreAreSavedByTheirEnds) {
    const wchar_t* const icd = L"T:\\align\\turning.icd";
    CString start;
    start.Format(L"%.6f,%.6f,0.3", kNorth, kEast);
    const struct {
        const char* name;
        const wchar_t* element;
        const wchar_t* row; // the kind the element is saved as
    } rows[] = {
        {"an arc of 1.2 turns of a half", L"2,50,188.495559,1", L"12 "},
        {"an arc to the left of 1.9 half turns", L"2,50,298.451302,-1", L"12 "},
        {"an arc of less than half a turn", L"2,50,150,1", L"1 "},
        {"a spiral turning 4 rad", L"3,141.421356,50,1", L"6 "},
        {"a spiral between two radii turning 4 rad", L"5,130.639453,40,80,-1", L"9 "},
        {"a spiral turning 3 rad", L"3,122.474487,50,1", L"10 "},
    };
    for (const auto& r : rows) {
        suitetest::WriteText(icd, L"100\r\n" + std::wstring(start.GetString()) + L"\r\n1,100\r\n" + r.element +
                                      L"\r\n1,100\r\n0,0,0\r\n");
        Curves curves;
        ASSERT_TRUE(HhQx::ReadICDFile(icd, curves)) << r.name;
        ASSERT_TRUE(HhQx::WriteJdFile(kIpWriterPath, curves, L"K")) << r.name;
        EXPECT_TRUE(StartsWith(IpWriterFileLines(kIpWriterPath)[2], r.row)) << r.name << ": " << CString(IpWriterFileLines(kIpWriterPath)[2].c_str()).GetString();
        EXPECT_TRUE(SavesAsTheSameRoad(curves)) << r.name;
    }
    suitetest::WriteText(kIpWriterPath, L"old\r\n");
    suitetest::WriteText(icd, L"100\r\n" + std::wstring(start.GetString()) + L"\r\n1,100\r\n2,50,157.07963267948966,1\r\n1,100\r\n0,0,0\r\n");
    Curves half;
    ASSERT_TRUE(HhQx::ReadICDFile(icd, half));
    EXPECT_FALSE(HhQx::WriteJdFile(kIpWriterPath, half, L"K"));
    EXPECT_EQ(suitetest::ReadText(kIpWriterPath), L"old\r\n");
    EXPECT_NE(suitetest::CommandLineText().find(L"交点文件不能表示，未保存。"), std::wstring::npos);
}

// A curve at one IP whose IP and neighbours, with six decimals, would not
// give it back is not saved, the old file kept: an arc of R 15,000 and 3 m
// between two bends (its deflection of 0.0002 rad, read back from points
// 1.5 m apart, gave an arc 11 mm shorter and two straights of 5 mm), one
// of R 300,000 and 80 m between two spirals (the rounding of the IP before
// it moved its tangent 2 mm past that IP's curve), and a nearly straight spiral at its IP with a bend at its end, 0.1 mm or 0.3 m
// on (its IP row lay on one line with its neighbours and did not read), and
// a block-method spiral whose tangents are parallel (it was written at the
// IP (0, 0)); a block-method spiral of 0.075 mm, which a reader leaves out,
// is not saved either (its row did not read).
TEST_F(IpWriterTest, CurvesWhoseIpItsDecimalsCannotCarryAreNotSaved) {
    using std::string_literals::operator""s;
    const struct {
        const char* name;
        const wchar_t* path; // its extension names the reader
        std::string bytes;
    } rows[] = {
        {"a flat arc of 3 m between two bends", L"T:\\align\\flat.icd",
         "100\r\n3000000,080,1,1\r\n\n2,300,80,1\r\n2,15000,3,1,1.5707963\r\n1,50\r\n\n"},
        {"an arc of R 300,000 and 80 m between two spirals", L"T:\\align\\wide.icd",
         "100,1\r\n2,300,80,1\r\n4,150,3000,1\r\n2,300000,80,1\r\n4,300,300,1.5707963\r\n1,50\r\n0,0,,\n"},
        {"a spiral of 1.3 mm whose tangents are parallel", L"T:\\align\\parallel.icd",
         "1000\r\n3000000,500000,0\r\n1,100\r\n3,8,50360,1\r\n1,300,80,1\r\n4,150,300,1,1.5707963\r\n1,50\r\n0,0,,1\n"},
        {"a spiral of 0.075 mm", L"T:\\align\\tiny.icd",
         "1000\r\n3000000,500000,1\r\n2,300,80,1\r\n4,.150,300,1,1.5707960\n\n1,50\r\n0,0,,1\n"},
        {"a spiral of 0.15 mm at its IP", L"T:\\align\\short.tjd",
         "-2\xDC' 0300000 500400 2999991\r\n10 3000000 500400 300010 7 2999991 500475 2999970 500550 150 300 "
         "1000000\x01\x00\x00\x00\x00\x00\x00\x02"
         "00 1\n-2 2999701 500000\n"s},
        {"a spiral of 0.6 m at its IP, turning back", L"T:\\align\\back.tjd",
         "-2\xDC"
         "7 3000000 500400 2999991\r\n10 3000000 507 2999991 500475 2999970 500550 150 300 "
         "1000000\x01\x00\x00\x00\x00\x00\x00\x02"
         "00 1\n-2 2999701 500000\n"s},
    };
    for (const auto& r : rows) {
        suitetest::WriteBytes(r.path, r.bytes);
        Curves curves;
        CString code;
        const bool icd = std::wstring(r.path).ends_with(L".icd");
        ASSERT_TRUE(icd ? HhQx::ReadICDFile(r.path, curves) : HhQx::ReadJdFile(r.path, curves, true, code)) << r.name;
        suitetest::WriteText(kIpWriterPath, L"old\r\n");
        EXPECT_FALSE(HhQx::WriteJdFile(kIpWriterPath, curves, L"K")) << r.name;
        EXPECT_EQ(suitetest::ReadText(kIpWriterPath), L"old\r\n") << r.name;
        EXPECT_NE(suitetest::CommandLineText().find(L"交点文件不能表示，未保存。"), std::wstring::npos) << r.name;
    }
}

// Records that leave a gap between them are not saved: the file would join
// them with a straight across it.
TEST_F(IpWriterTest, RecordsThatDoNotJoinAreNotSaved) {
    Curves curves = Corner();
    ASSERT_EQ(curves.GetSize(), 2);
    curves[1].m_spt.y += 0.002;
    suitetest::WriteText(kIpWriterPath, L"old\r\n");
    EXPECT_FALSE(HhQx::WriteJdFile(kIpWriterPath, curves, L"K"));
    EXPECT_EQ(suitetest::ReadText(kIpWriterPath), L"old\r\n");
    EXPECT_NE(suitetest::CommandLineText().find(L"第1个曲线单元的终点与下一单元的起点不相连"), std::wstring::npos);
    curves[1].m_spt.y -= 0.0015; // within a millimetre: joined
    EXPECT_TRUE(HhQx::WriteJdFile(kIpWriterPath, curves, L"K"));
}

// A file holds the first stake and running ones after it: records whose
// stakes do not run (a straight 37.5 m on, what a spiral between R 300 and
// R 600 of A 150 is long) read back as another road and are not saved;
// their running stakes (a centre line drawn without stakes) are.
TEST_F(IpWriterTest, RecordsWhoseStakesDoNotRunAreNotSaved) {
    Curves curves = Corner();
    ASSERT_EQ(curves.GetSize(), 2);
    curves[1].dStartStk += 37.5;
    suitetest::WriteText(kIpWriterPath, L"old\r\n");
    EXPECT_FALSE(HhQx::WriteJdFile(kIpWriterPath, curves, L"K"));
    EXPECT_EQ(suitetest::ReadText(kIpWriterPath), L"old\r\n");
    EXPECT_NE(suitetest::CommandLineText().find(L"交点文件不能表示，未保存。"), std::wstring::npos);
    EXPECT_TRUE(HhQx::WriteJdFile(kIpWriterPath, HhQx::RunningStakes(curves), L"K"));
}

} // namespace
