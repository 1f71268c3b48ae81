// The block-method alignment file.
#include "alignfiletest.h"
#include "savedroad.h"

#include "roadcore/curves/icdfile.h"

#include "base/interaction.h"
#include "testkit/drawing.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace {

using namespace curvetest;

// One tolerance serves coordinates, stakes, lengths and directions in radians alike. It equals the
// last of the six decimals that StartLine prints for the start point.
constexpr double kPointTol = 1e-6;

// The tests share this path, so each one writes its own content here before it reads. Where a test
// also saves to it, the input file is replaced by the saved one.
const wchar_t* const kPath = L"T:\\align\\road.icd";

// The start line of a file at the survey offset, azimuth in radians.
std::wstring StartLine(double azimuth) {
    // North goes before east, the reverse of the drawing's x, y. The azimuth gets 17 significant
    // digits, enough for a double to survive the text, and 0 prints as a bare "0", which
    // WritesOneLineAnElement relies on when it cuts the line at ",0".
    CString text;
    text.Format(L"%.6f,%.6f,%.17g", kNorth, kEast, azimuth);
    return text.GetString();
}

// The last line gets its line end too, so a file built here never stops in the middle of a line.
std::wstring File(std::initializer_list<std::wstring> lines) {
    std::wstring text;
    for (const std::wstring& line : lines)
        text += line + L"\r\n";
    return text;
}

std::vector<std::wstring> FileLines(const std::wstring& path) {
    std::vector<std::wstring> out;
    std::wstringstream in(suitetest::ReadText(path));
    std::wstring line;
    while (std::getline(in, line)) {
        // getline splits at the LF only. Without dropping the CR, no line of a CRLF file would
        // equal its expected text.
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Empty fields are kept, also after a trailing comma: "1,100," gives "1", "100" and "", and
// "2,500,,1" gives four fields. The line check is tested on such gaps, so they must not collapse.
CStringArray Split(const wchar_t* line) {
    CStringArray fields;
    std::wstring text = line;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(L',', start);
        fields.Add(
            CString(text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start)));
        // The test stands after the Add so that the last field, which has no comma behind it, is
        // still taken. An empty line gives one empty field.
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
    return fields;
}

class IcdFileTest : public CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        suitetest::WriteText(L"T:\\align\\other.txt", L"");
    }
};

// Checks single lines without a file. The index counts from 0 while the messages count lines and
// fields from 1, so index 2, the first element line, is reported as 第3行. Index 0 is the start
// stake and index 1 the start point with its azimuth.
TEST(IcdLineCheck, AcceptsAndRefuses) {
    const struct {
        int index;
        const wchar_t* line;
        const wchar_t* message; // nullptr: accepted
    } rows[] = {
        {0, L"1000", nullptr},
        {0, L"K1+000", L"第1行第1个数据错误，起点桩号必须为数!"},
        {1, L"3000000,500000,0", nullptr},
        {1, L"3000000,500000", L"第2行数据错误，起点坐标和方位角必须为3个数!"},
        {2, L"0,0,0", nullptr},
        {2, L"0,0,1", L"第3行数据错误，终点数据必须为3个零!"},
        {2, L"1", L"第3行数据错误，该单元数据至少为2个!"},
        {2, L"1,100", nullptr},
        {2, L"1,+0", L"第3行第2个数据错误，直线的长度值必须为正数!"},
        {2, L"1,100,north", L"第3行第3个数据错误，直线的下一单元方向角必须为数!"},
        {2, L"1,100,", L"第3行第3个数据错误，直线的下一单元方向角必须为数!"},
        {2, L"2,500,100,1,0.5", nullptr},
        {2, L"2,500,,1", L"第3行数据错误，圆曲线的半径或长度数据必须为正数!"},
        {2, L"2,500,,1,1", L"第3行数据错误，圆曲线的半径或长度数据必须为正数!"},
        {2, L"2,500,100,2", L"第3行数据错误，左右转标志数据必须为1或-1!"},
        {2, L"2,500,100,1,x", L"第3行第5个数据错误，圆曲线的下一单元方向角必须为数!"},
        {2, L"3,0,300,1", L"第3行数据错误，缓和曲线的A值或半径数据必须为正数!"},
        {2, L"3,150,0,1", L"第3行数据错误，缓和曲线的A值或半径数据必须为正数!"},
        {2, L"4,150,300,-1,x", L"第3行第5个数据错误，缓和曲线的下一单元方向角必须为数!"},
        {2, L"5,150,300,400,1", nullptr},
        {2, L"6,150,300,400", L"第3行数据错误，该单元数据至少为5个!"},
        {2, L"6,150,300,400,1,x", L"第3行第6个数据错误，缓和曲线的下一单元方向角必须为数!"},
        {2, L"7,100", L"第3行数据错误，包含不能识别的交点标示符!"},
        {2, L"1.5,100", L"第3行第1个数据错误，标示符必须为整数!"},
    };
    for (const auto& r : rows) {
        // The text put in beforehand shows that an accepted line leaves the caller's message
        // untouched, rather than clearing it.
        CString message = L"before";
        const bool ok = HhQx::CheckICDText(r.index, Split(r.line), message);
        EXPECT_EQ(ok, r.message == nullptr) << CString(r.line).GetString();
        EXPECT_EQ(std::wstring(message.GetString()), std::wstring(r.message ? r.message : L"before"))
            << CString(r.line).GetString();
    }
}

// An end line directly after the start line is a valid road with no elements: the read succeeds
// and adds nothing. With neither an element nor an end line the read fails.
TEST_F(IcdFileTest, EndOnlyReadsNothing) {
    suitetest::WriteText(kPath, File({L"1000", StartLine(0), L"0,0,0"}));
    Curves curves;
    EXPECT_TRUE(HhQx::ReadICDFile(kPath, curves));
    EXPECT_EQ(curves.GetSize(), 0);
    suitetest::WriteText(kPath, File({L"1000", StartLine(0)}));
    EXPECT_FALSE(HhQx::ReadICDFile(kPath, curves));
}

// File azimuths run clockwise from north, drawing directions counter-clockwise from east, so the
// direction is π/2 minus the azimuth. Azimuth 0 becomes π/2, and the 100 of length all goes into
// y.
TEST_F(IcdFileTest, StraightNorth) {
    suitetest::WriteText(kPath, File({L"1000", StartLine(0), L"1,100", L"0,0,0"}));
    Curves curves;
    ASSERT_TRUE(HhQx::ReadICDFile(kPath, curves));
    ASSERT_EQ(curves.GetSize(), 1);
    EXPECT_EQ(curves[0].nQxType, 0);
    EXPECT_DOUBLE_EQ(curves[0].dStartStk, 1000);
    EXPECT_NEAR(curves[0].dAng0, kPi / 2, kPointTol);
    EXPECT_NEAR(curves[0].m_ept.x, kEast, kPointTol);
    EXPECT_NEAR(curves[0].m_ept.y, kNorth + 100, kPointTol);
}

// The optional last field of an element is the azimuth of the one after it. Without it the
// straight follows the arc's end: 100 at R 300 turns right by 1/3 rad, giving π/2 - 1/3. With
// azimuth π it is π/2 - π, which is expected as 3π/2, within one positive turn.
TEST_F(IcdFileTest, AzimuthFieldTurnsTheNextElement) {
    const struct {
        const wchar_t* arc;
        double next; // drawing direction of the straight after the arc
    } rows[] = {{L"2,300,100,1", kPi / 2 - 100.0 / 300}, {L"2,300,100,1,3.14159265358979", 3 * kPi / 2}};
    for (const auto& r : rows) {
        suitetest::WriteText(kPath, File({L"0", StartLine(0), r.arc, L"1,50", L"0,0,0"}));
        Curves curves;
        ASSERT_TRUE(HhQx::ReadICDFile(kPath, curves));
        ASSERT_EQ(curves.GetSize(), 2);
        EXPECT_EQ(curves[0].nQxType, 10);
        EXPECT_EQ(curves[0].k, 1);
        EXPECT_EQ(curves[0].m_traversePts.length(), 4);
        EXPECT_NEAR(curves[1].dAng0, r.next, kPointTol) << CString(r.arc).GetString();
        // The field changes the direction only: the stake still runs on by the arc's length, from
        // 0 to 100.
        EXPECT_NEAR(curves[1].dStartStk, 100, kPointTol);
    }
}

// The bad line is the fourth, behind a straight that is valid. Finding only the sentinel
// afterwards proves that elements read before the failure do not reach the caller's array.
TEST_F(IcdFileTest, RefusedLineShowsItsMessageAndKeepsTheArray) {
    const struct {
        const wchar_t* line;
        const wchar_t* message;
    } rows[] = {
        {L"3,0,300,1", L"第4行数据错误，缓和曲线的A值或半径数据必须为正数!\n3,0,300,1"},
        {L"2,300,100,2", L"第4行数据错误，左右转标志数据必须为1或-1!"},
        {L"7,100", L"第4行数据错误，包含不能识别的交点标示符!"},
        {L"2,500,,1", L"第4行数据错误，圆曲线的半径或长度数据必须为正数!"},
        {L"1,100,", L"第4行第3个数据错误，直线的下一单元方向角必须为数!"},
    };
    for (const auto& r : rows) {
        // Each row looks for its own box, so the interaction starts afresh and a message from the
        // row before cannot satisfy the check.
        platform::Interaction::Instance().Reset();
        Script(L"ok");
        suitetest::WriteText(kPath, File({L"0", StartLine(0), L"1,100", r.line, L"0,0,0"}));
        Curves curves;
        curves.Add(Sentinel());
        EXPECT_FALSE(HhQx::ReadICDFile(kPath, curves));
        ASSERT_EQ(curves.GetSize(), 1);
        EXPECT_DOUBLE_EQ(curves[0].dStartStk, 1234.5);
        EXPECT_TRUE(Shown(r.message)) << CString(r.line).GetString();
    }
}

TEST_F(IcdFileTest, WritesOneLineAnElement) {
    // A basic curve turning right between straights, then a straight 90°
    // away, then one that goes back the way it came).
    suitetest::WriteText(kPath,
                         File({L"500", StartLine(0), L"1,100", L"3,150,300,1", L"2,300,80,1", L"4,150,300,1",
                               L"1,60,1.5707963267949", L"1,40,4.71238898038469", L"1,30", L"0,0,0"}));
    Curves curves;
    ASSERT_TRUE(HhQx::ReadICDFile(kPath, curves));
    // The reader makes one record of each element line, so spiral, arc and spiral arrive as
    // records 1 to 3 and not as one curve.
    ASSERT_EQ(curves.GetSize(), 7);
    // The three elements as one basic curve record.
    Curves written;
    written.Add(curves[0]);
    // The copy brings the start point, direction, turn and first spiral. The other two elements
    // are added in road order, and the end point must come from the last of them, or the record
    // would end where its first spiral does.
    HhQx::CQxData basic = curves[1];
    basic.nQxType = 1;
    basic.m_qxdyArr.Add(curves[2].m_qxdyArr[0]);
    basic.m_qxdyArr.Add(curves[3].m_qxdyArr[0]);
    basic.m_ept = curves[3].m_ept;
    written.Add(basic);
    for (INT_PTR i = 4; i < curves.GetSize(); ++i)
        written.Add(curves[i]);
    ASSERT_TRUE(HhQx::WriteICDFile(kPath, written));
    const std::vector<std::wstring> lines = FileLines(kPath);
    // Stakes, coordinates, lengths, A values and radii are written with six decimals, azimuths
    // with ten. An azimuth follows an element only where the next one does not continue its
    // direction: the straight of 60 leaves the curve at 0.125 + 80/300 + 0.125 = 0.5167, the next
    // heads east at π/2, and the last turns back west at 3π/2.
    const std::vector<std::wstring> expected = {
        L"500.000000",
        StartLine(0).substr(0, StartLine(0).find(L",0")) + L",0.0000000000",
        L"1,100.000000",
        L"3,150.000000,300.000000,1",
        L"2,300.000000,80.000000,1",
        L"4,150.000000,300.000000,1",
        L"1,60.000000,1.5707963268",
        L"1,40.000000,4.7123889804",
        L"1,30.000000",
        L"0,0,0",
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;

    Curves again;
    ASSERT_TRUE(HhQx::ReadICDFile(kPath, again));
    // Five records were written, but seven come back, because the basic curve is again read as
    // three elements. The counts therefore match those of the first read.
    ASSERT_EQ(again.GetSize(), curves.GetSize());
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        EXPECT_LT(curves[i].m_ept.distanceTo(again[i].m_ept), kPointTol) << i;
        EXPECT_NEAR(curves[i].dStartStk, again[i].dStartStk, kPointTol) << i;
        EXPECT_NEAR(curves[i].m_qxdyArr[0].L, again[i].m_qxdyArr[0].L, kPointTol) << i;
    }
}

// Both a curve record with no elements and an empty array must be refused before the existing file
// is touched.
TEST_F(IcdFileTest, CurveWithoutElementsKeepsTheOldFile) {
    suitetest::WriteText(kPath, L"old\r\n");
    HhQx::CQxData curve;
    curve.nQxType = 10;
    Curves curves;
    curves.Add(curve);
    EXPECT_FALSE(HhQx::WriteICDFile(kPath, curves));
    EXPECT_FALSE(HhQx::WriteICDFile(kPath, Curves()));
    EXPECT_EQ(suitetest::ReadText(kPath), L"old\r\n");
}

// Damaged files: a spiral that winds about itself (A 50 to radius 1 turns
// 1,250 rad; its series end point was no number) is refused, its line named,
// and the caller's array stays as it was.
TEST_F(IcdFileTest, DamagedFilesAreRefusedNamingTheLine) {
    const struct {
        const char* name;
        std::string bytes;
        const wchar_t* message;
    } rows[] = {
        {"icd-spiral-nonfinite.icd", "1\n0,0,8\n4,50,1,1", L"第3行数据错误，缓和曲线的转角达到一周以上(1250.0000)!\n4,50,1,1"},
        {"an arc of two turns", "0\n0,0,0\n2,10,125.663706,1\n0,0,0", L"第3行数据错误，圆曲线的转角达到一周以上(12.5664)!"},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        Script(L"ok");
        // Written as bytes, so that the bare LF line ends and the absent last one reach the reader
        // as they stand.
        suitetest::WriteBytes(kPath, r.bytes);
        Curves curves;
        curves.Add(Sentinel());
        EXPECT_FALSE(HhQx::ReadICDFile(kPath, curves)) << r.name;
        ASSERT_EQ(curves.GetSize(), 1) << r.name;
        EXPECT_DOUBLE_EQ(curves[0].dStartStk, 1234.5) << r.name;
        EXPECT_TRUE(Shown(r.message)) << r.name;
    }
}

// The files of the tables above, read and saved, read back as the same road
// and save to the same bytes; saved as IP files they read back as the same
// road too.
TEST_F(IcdFileTest, SavesToAFixedPointAndAsAnIpFile) {
    // In the last file the first spiral goes from R 600 to R 300 with A 950: its length is 950² ·
    // (1/300 - 1/600) = 1504, and its turning 1504 · (1/600 + 1/300)/2 = 3.76 rad. That file has
    // no end line, yet it reads because it has elements.
    const std::wstring files[] = {
        File({L"1000", StartLine(0), L"1,100", L"0,0,0"}),
        File({L"0", StartLine(0), L"2,300,100,1", L"1,50", L"0,0,0"}),
        File({L"0", StartLine(0), L"2,300,100,1,3.14159265358979", L"1,50", L"0,0,0"}),
        File({L"500", StartLine(0), L"1,100", L"3,150,300,1", L"2,300,80,1", L"4,150,300,1", L"1,60,1.5707963267949",
              L"1,40,4.71238898038469", L"1,30", L"0,0,0"}),
        // A spiral of 1.5 km turning 3.8 rad, saved by its ends 30,000 km
        // north: its direction, taken from a stub of a millimetre, moved
        // its middle by 1 mm.
        L"0\n30000001,53000,680,500000,1\n5,950,600,300,-1\n5,1,53000,600,-1,31000.",
    };
    // The second save needs a path of its own: the first one must remain at kPath for the byte
    // comparison.
    const wchar_t* const again = L"T:\\align\\again.icd";
    for (const std::wstring& file : files) {
        suitetest::WriteText(kPath, file);
        Curves first, second;
        ASSERT_TRUE(HhQx::ReadICDFile(kPath, first));
        // This save replaces the input. The bytes are compared between first and second save, not
        // with the input, whose number formats may differ from the writer's.
        ASSERT_TRUE(HhQx::WriteICDFile(kPath, first));
        ASSERT_TRUE(HhQx::ReadICDFile(kPath, second));
        std::string difference;
        EXPECT_TRUE(sameroad::Same(first, second, &difference)) << difference;
        ASSERT_TRUE(HhQx::WriteICDFile(again, second));
        EXPECT_EQ(suitetest::ReadBytes(again), suitetest::ReadBytes(kPath));
        EXPECT_TRUE(SavesAsTheSameRoad(first)) << suitetest::ReadBytes(kPath);
    }
}

// Files that read but that a save cannot hold to the millimetre: an arc of
// R 300,000 and 79 m between two spirals (saved at its IP, the six decimals
// of the IP and its neighbours moved it). Both saves either refuse, with
// their message, keeping the old file, or read back as the same road.
TEST_F(IcdFileTest, SavesThatWouldMoveTheRoadKeepTheOldFile) {
    // The arc turns only 79/300000 = 0.00026 rad, so its tangents are almost parallel and a tiny
    // shift of the points that define them moves their intersection far along the road. The
    // element file stores lengths and radii instead, hence one flag for each format.
    const struct {
        const char* name;
        std::string bytes;
        bool icdSaves, ipFileSaves;
    } rows[] = {
        {"an arc of R 300,000 and 79 m between two spirals",
         "200\r\n300,80,1\r\n4,150,3000,1\r\n2,300000,79,1\r\n4,300,300,1.50,0,,1\n", true, false},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        suitetest::WriteBytes(kPath, r.bytes);
        Curves curves;
        ASSERT_TRUE(HhQx::ReadICDFile(kPath, curves)) << r.name;
        const wchar_t* const saved = L"T:\\align\\saved.icd";
        // Old text is put there first so that a refused save can be told from one that emptied or
        // half wrote the file.
        suitetest::WriteText(saved, L"old\r\n");
        EXPECT_EQ(HhQx::WriteICDFile(saved, curves), r.icdSaves) << r.name;
        if (r.icdSaves) {
            Curves back;
            ASSERT_TRUE(HhQx::ReadICDFile(saved, back)) << r.name;
            std::string difference;
            EXPECT_TRUE(sameroad::Same(curves, back, &difference)) << r.name << ": " << difference;
        } else {
            EXPECT_EQ(suitetest::ReadText(saved), L"old\r\n") << r.name;
            EXPECT_NE(suitetest::CommandLineText().find(L"积木法数据文件不能表示，未保存。"), std::wstring::npos)
                << r.name;
        }
        if (r.ipFileSaves) {
            EXPECT_TRUE(SavesAsTheSameRoad(curves)) << r.name;
        } else {
            // A refusal has to show three things: the false result, the old text still in place,
            // and the message on the command line.
            suitetest::WriteText(kSavedRoad, L"old\r\n");
            EXPECT_FALSE(HhQx::WriteJdFile(kSavedRoad, curves, L"K")) << r.name;
            EXPECT_EQ(suitetest::ReadText(kSavedRoad), L"old\r\n") << r.name;
            EXPECT_NE(suitetest::CommandLineText().find(L"交点文件不能表示，未保存。"), std::wstring::npos) << r.name;
        }
    }
}

} // namespace
