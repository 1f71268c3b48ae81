// The ground line file, elevations along the ground line and the other
// program's cross-section ground import.
#include "sectiontest.h"

#include "roadcore/sectiondata/groundline.h"

#include "roadstore/brokenchain.h"

#include "base/codepage.h"
#include "base/textlines.h"
#include "db/dbents.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "testkit/drawing.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using sectiontest::SectionDataTest;

const AcGePoint3d kGroundLineOrigin(500000.0, 3000000.0, 0.0);
constexpr double kGroundLineTol = 1e-9;

class GroundLineTest : public SectionDataTest {};

ZDM::CZdmZrgFile Stepped() {
    ZDM::CZdmZrgFile ground;
    ground.groundPoints.Add(ZDM::CBgzData(1000, 10));
    ground.groundPoints.Add(ZDM::CBgzData(1020, 11, 12));
    ground.groundPoints.Add(ZDM::CBgzData(1040, 14));
    return ground;
}

TEST_F(GroundLineTest, ASecondElevationIsReadAndSavedBack) {
    PutBytes(L"T:\\P\\r.BGZ", "HINTCAD ground line\n(1000) 10.5\n1020 11 12\n; note\n1040\n1060 13\n");
    ZDM::CZdmZrgFile ground;
    ASSERT_TRUE(ground.Read(L"T:\\P\\r.BGZ", nullptr));
    ASSERT_EQ(ground.groundPoints.GetSize(), 3);
    EXPECT_EQ(ground.groundPoints[0].hasElevation2, 0);
    EXPECT_EQ(ground.groundPoints[0].elevation, 10.5);
    EXPECT_EQ(ground.groundPoints[1].hasElevation2, 1);
    EXPECT_EQ(ground.groundPoints[1].elevation2, 12);
    EXPECT_EQ(ground.groundPoints[2].stake, 1060);
    ASSERT_TRUE(ground.Save(L"T:\\P\\out.bgz", nullptr));
    EXPECT_EQ(Text(L"T:\\P\\out.bgz"), L"1000 10.5\n1020 11 12\n1060 13\n");
}

// No word is read by its leading digits: a line whose stake, elevation or
// second elevation is no number is left out, named by its line in the file
// (the other program's header, comments and blank lines counted), and the
// other lines are read as they stand; the reading of the file still
// answers true. Without a list to take them the lines are named on the
// command line.
TEST_F(GroundLineTest, ALineWithAWordThatIsNoNumberIsLeftOutAndNamed) {
    using sectiontest::Refused;
    const struct {
        const char* name;
        const char* file;
        std::vector<std::pair<double, double>> points;
        std::vector<Refused> refused;
    } rows[] = {
        {"a letter for a zero in an elevation", "HINTCAD\n; note\n\n40 18.9\n60.000 19.O12\n80 19.3\n",
         {{40, 18.9}, {80, 19.3}},
         {{L"文件第5行有错:  高程 19.O12 表示有问题", true, 60}}},
        {"a stake that is no stake, a second elevation that is no number",
         "6O.000 19\n(100) 19.5 19.8x\n120 20 20.5\n",
         {{120, 20}},
         {{L"文件第1行有错:  桩号 6O.000 表示有问题", false, 0},
          {L"文件第2行有错:  第二高程 19.8x 表示有问题", true, 100}}},
        {"a stake beyond the road, words for numbers", "100000000 10\n20 nan\nabc 1,5\n40 12\n",
         {{40, 12}},
         {{L"文件第1行有错:  桩号 100000000 表示有问题", false, 0},
          {L"文件第2行有错:  高程 nan 表示有问题", true, 20},
          {L"文件第3行有错:  桩号 abc 表示有问题  高程 1,5 表示有问题", false, 0}}},
        // Changed: read as stakes 100 and 200 by their exponents.
        {"stakes in exponent form", "1e2 10\nK2e2 11\n300 12\n",
         {{300, 12}},
         {{L"文件第1行有错:  桩号 1e2 表示有问题", false, 0},
          {L"文件第2行有错:  桩号 K2e2 表示有问题", false, 0}}},
        // faults12's ground lines. Changed: read as a point at 20 whose
        // second elevation was 60, the next point's stake, the point at 60
        // lost; a fourth word was dropped.
        {"two lines joined by a lost line end", "0.000 19.950\r\n20.000 19.912 60.000 19.012\r\n40.000 19.648 18.000\r\n",
         {{0, 19.95}, {40, 19.648}},
         {{L"文件第2行有错:  数据个数不对(有4个,每行应有2至3个)", true, 20}}},
        {"a line of four words", "0.000 19.950\r\n20.000 19.912\r\n40.000 19.648 18.000 17.000\r\n60.000 19.012\r\n",
         {{0, 19.95}, {20, 19.912}, {60, 19.012}},
         {{L"文件第3行有错:  数据个数不对(有4个,每行应有2至3个)", true, 40}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PutBytes(L"T:\\P\\r.bgz", row.file);
        ZDM::CZdmZrgFile ground;
        std::vector<ZDM::CBgzRefusal> refused;
        ASSERT_TRUE(ground.Read(L"T:\\P\\r.bgz", nullptr, refused));
        ASSERT_EQ(static_cast<size_t>(ground.groundPoints.GetSize()), row.points.size());
        for (size_t i = 0; i < row.points.size(); ++i) {
            EXPECT_DOUBLE_EQ(ground.groundPoints[static_cast<INT_PTR>(i)].stake, row.points[i].first) << i;
            EXPECT_DOUBLE_EQ(ground.groundPoints[static_cast<INT_PTR>(i)].elevation, row.points[i].second) << i;
        }
        ASSERT_NO_FATAL_FAILURE(sectiontest::ExpectRefused(refused, row.refused));

        suitetest::CommandLineText();
        ZDM::CZdmZrgFile told;
        ASSERT_TRUE(told.Read(L"T:\\P\\r.bgz", nullptr));
        EXPECT_EQ(told.groundPoints.GetSize(), ground.groundPoints.GetSize());
        const std::wstring printed = suitetest::CommandLineText();
        for (const Refused& r : row.refused) {
            const std::wstring line = L"自然标高文件T:\\P\\r.bgz" + r.text.substr(2) + L"，该行未读入。";
            EXPECT_NE(printed.find(line), std::wstring::npos) << platform::WideToUtf8(printed);
        }
    }
}

// The main job's ground line with every line ended by a carriage return
// alone (faults13/bgz-cr-only-line-ends.bgz), as an older editor saves it:
// read line by line, its 23 points as the same file with CR LF or LF ends
// gives them, nothing named (it was one line of 46 words, refused).
TEST_F(GroundLineTest, LinesEndedByACarriageReturnAloneAreReadAsTheFilesLines) {
    const std::vector<std::pair<double, double>> points = {
        {0, 19.95},     {20, 19.912},   {40, 19.648},   {60, 19.012},   {80, 17.915},  {100, 16.508},
        {120, 15.286},  {140, 14.696},  {160, 15.427},  {180, 16.859},  {200, 18.484}, {220, 20.059},
        {240, 21.231},  {260, 22.145},  {280, 23.097},  {300, 24.366},  {320, 25.952}, {340, 27.677},
        {360, 28.956},  {380, 29.393},  {400, 28.837},  {420, 27.639},  {428.005, 27.081}};
    const std::string crOnly =
        "0.000 19.950\r20.000 19.912\r40.000 19.648\r60.000 19.012\r80.000 17.915\r100.000 16.508\r"
        "120.000 15.286\r140.000 14.696\r160.000 15.427\r180.000 16.859\r200.000 18.484\r220.000 20.059\r"
        "240.000 21.231\r260.000 22.145\r280.000 23.097\r300.000 24.366\r320.000 25.952\r340.000 27.677\r"
        "360.000 28.956\r380.000 29.393\r400.000 28.837\r420.000 27.639\r428.005 27.081\r";
    auto ended = [&](const std::string& end) {
        std::string text;
        for (char c : crOnly) text += c == '\r' ? end : std::string(1, c);
        return text;
    };
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"CR alone", crOnly},
        {"CR alone, the last line without one", crOnly.substr(0, crOnly.size() - 1)},
        {"CR LF", ended("\r\n")},
        {"LF", ended("\n")},
        {"mixed, a UTF-8 mark", std::string(platform::kUtf8ByteOrderMark) + "; note\r" +
                                    ended("\n").substr(0, 26) + "\r\n" + crOnly.substr(27)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        PutBytes(L"T:\\P\\road.bgz", file.bytes);
        ZDM::CZdmZrgFile ground;
        std::vector<ZDM::CBgzRefusal> refused;
        ASSERT_TRUE(ground.Read(L"T:\\P\\road.bgz", nullptr, refused));
        EXPECT_TRUE(refused.empty());
        ASSERT_EQ(static_cast<std::size_t>(ground.groundPoints.GetSize()), points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(ground.groundPoints[static_cast<INT_PTR>(i)].stake, points[i].first) << i;
            EXPECT_EQ(ground.groundPoints[static_cast<INT_PTR>(i)].elevation, points[i].second) << i;
        }
    }
}

TEST_F(GroundLineTest, FormsByExtension) {
    PutBytes(L"T:\\P\\g.dmx", "HINTCAD 5.0\n1000 10\n");
    PutBytes(L"T:\\P\\g.txt", "1000 10\n");
    PutBytes(L"T:\\P\\empty.bgz", "; only a comment\n");
    std::filesystem::create_directories(Native(L"T:\\P\\dir.bgz"));
    struct Row {
        const wchar_t* path;
        bool reads;
    } rows[] = {{L"T:\\P\\g.dmx", true},
                {L"T:\\P\\g.txt", false},
                {L"T:\\P\\none.bgz", false},
                {L"T:\\P\\empty.bgz", false},
                {L"T:\\P\\dir.bgz", false}};
    for (const Row& row : rows) {
        ZDM::CZdmZrgFile ground = Stepped();
        EXPECT_EQ(ground.Read(row.path, nullptr), row.reads) << row.path;
        EXPECT_EQ(ground.groundPoints.GetSize(), row.reads ? 1 : 0) << row.path;
    }
    const ZDM::CZdmZrgFile ground = Stepped();
    EXPECT_FALSE(ground.Save(L"T:\\P\\out.dmx", nullptr)) << "the other program's file is not written";
    EXPECT_FALSE(ground.Save(L"T:\\P\\out.txt", nullptr));
    EXPECT_FALSE(ground.Save(L"T:\\P\\dir.bgz", nullptr));
    EXPECT_FALSE(std::filesystem::exists(Native(L"T:\\P\\out.dmx")));
    ASSERT_TRUE(ground.Save(L"T:\\P\\g.xlsx", nullptr));
    ZDM::CZdmZrgFile back;
    ASSERT_TRUE(back.Read(L"T:\\P\\g.xlsx", nullptr));
    ASSERT_EQ(back.groundPoints.GetSize(), 3);
    EXPECT_EQ(back.groundPoints[1].elevation2, 12);
}

TEST_F(GroundLineTest, ChainStakesRoundTrip) {
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100);
    ZDM::CZdmZrgFile ground;
    ground.groundPoints.Add(ZDM::CBgzData(1050.25, 9));
    ASSERT_TRUE(ground.Save(L"T:\\P\\c.bgz", &chain));
    EXPECT_EQ(Text(L"T:\\P\\c.bgz"), L"b1150.25 9\n");
    ZDM::CZdmZrgFile back;
    ASSERT_TRUE(back.Read(L"T:\\P\\c.bgz", &chain));
    EXPECT_DOUBLE_EQ(back.groundPoints[0].stake, 1050.25);
}

TEST_F(GroundLineTest, SteppedGroundBetweenPointsAndBeyondTheEnds) {
    const ZDM::CZdmZrgFile ground = Stepped();
    struct Row {
        double stake;
        bool profileFound;
        double profile; // ZdmCalZrElev: from the second elevation behind
        bool updateFound;
        double update; // GetElevAtStake: from the first elevation
        bool second;
    } rows[] = {
        {1030, true, 13, true, 12.5, false}, {1020, true, 11, true, 11, true},
        {990, true, 10, false, 0, false},    {1050, true, 14, false, 0, false},
        {1040, true, 14, true, 14, false},   {1010, true, 10.5, true, 10.5, false},
    };
    for (const Row& row : rows) {
        ZDM::CBgzData point;
        point.elevation2 = -7;
        ASSERT_EQ(ground.ZdmCalZrElev(row.stake, point), row.profileFound) << row.stake;
        EXPECT_NEAR(point.elevation, row.profile, kGroundLineTol) << row.stake;
        double elevation = 0, second = 0;
        bool has = false;
        ASSERT_EQ(ground.GetElevAtStake(row.stake, elevation, has, second), row.updateFound) << row.stake;
        if (row.updateFound) {
            EXPECT_NEAR(elevation, row.update, kGroundLineTol) << row.stake;
            EXPECT_EQ(has, row.second) << row.stake;
        }
    }
    ZDM::CBgzData before;
    ASSERT_TRUE(ground.ZdmCalZrElev(900, before));
    EXPECT_EQ(before.stake, 1000) << "before the first stake: the whole first point";
    ZDM::CBgzData on;
    ASSERT_TRUE(ground.ZdmCalZrElev(1020.0004, on));
    EXPECT_EQ(on.hasElevation2, 1);
    EXPECT_EQ(on.elevation2, 12);
    ZDM::CBgzData between;
    between.elevation2 = -7;
    ASSERT_TRUE(ground.ZdmCalZrElev(1030, between));
    EXPECT_EQ(between.stake, 1030);
    EXPECT_EQ(between.hasElevation2, 0);
    EXPECT_EQ(between.elevation2, -7) << "left as it was";
    double elevation = 0;
    EXPECT_FALSE(ZDM::CZdmZrgFile().ZdmCalZrElev(1000, elevation));
    bool has = false;
    double second = 0;
    ZDM::CZdmZrgFile one;
    one.groundPoints.Add(ZDM::CBgzData(1000, 10));
    EXPECT_FALSE(one.GetElevAtStake(1000, elevation, has, second)) << "one point is no line";
}

TEST_F(GroundLineTest, DrawnGroundLineStepsAtASecondElevation) {
    ZDM::CZdmZrgFile ground;
    ground.groundPoints.Add(ZDM::CBgzData(0, 10));
    ground.groundPoints.Add(ZDM::CBgzData(20, 11, 12));
    ground.groundPoints.Add(ZDM::CBgzData(40, 12));
    std::unique_ptr<AcDbPolyline> line(ground.GetNtrlPLine(kGroundLineOrigin, 1, 10, 0, 5));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->numVerts(), 4u);
    const double want[4][2] = {{0, 10}, {20, 11}, {20, 12}, {40, 12}};
    for (unsigned i = 0; i < 4; ++i) {
        AcGePoint2d at;
        line->getPointAt(i, at);
        EXPECT_NEAR(at.x, 500000 + want[i][0], 1e-6) << i;
        EXPECT_NEAR(at.y, 3000000 + (want[i][1] - 5) * 10, 1e-6) << i;
    }
}

TEST_F(GroundLineTest, OtherProgramSectionsTakeTheirCentreFromTheGroundLine) {
    PutBytes(L"T:\\P\\g.dmx", "1000 10\n1020 12\n");
    PutBytes(L"T:\\P\\s.txt",
             "HINTCAD sections\n1010\nL 5 1 10 2\nR 5 -1\n1020\nL 4 1\nR 4 2\n1030\nL 4 1\nR 4 2\n1050\n");
    CBrokenChain chain;
    Bghn::HDMDataArray sections;
    HDM::HdmDmxFaults faults;
    ASSERT_TRUE(HDM::InitFromHdm_DmxFile(L"T:\\P\\s.txt", L"T:\\P\\g.dmx", sections, Bghn::XiangDuiMidZh, &chain,
                                         faults));
    ASSERT_EQ(sections.GetSize(), 2) << "the last line is left over";
    EXPECT_DOUBLE_EQ(sections[0].Zh, 1010);
    EXPECT_NEAR(sections[0].MidElev1, 11, kGroundLineTol);
    ASSERT_EQ(sections[0].LeftArr.GetSize(), 2);
    EXPECT_NEAR(sections[0].LeftArr[0].GaoCheng, 12, kGroundLineTol) << "heights above the centre";
    EXPECT_NEAR(sections[1].MidElev1, 12, kGroundLineTol) << "the ground line's last point";
    // Changed: the section at 1030, beyond the ground line, stood on its
    // last elevation held level; it is left out and named.
    EXPECT_EQ(faults.offLine, L"1030");
    EXPECT_FALSE(
        HDM::InitFromHdm_DmxFile(L"T:\\P\\none.txt", L"T:\\P\\g.dmx", sections, Bghn::XiangDuiMidZh, &chain));
    EXPECT_EQ(sections.GetSize(), 0);
}

} // namespace
