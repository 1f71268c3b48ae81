#include "importtest.h"

#include "roadcore/curves/landxmlfile.h"

#include "base/interaction.h"
#include "ge/getol.h"
#include "roadstore/brokenchain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace curvetest;
using LandXmlFileCurves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

constexpr double kLandXmlFileTol = 1e-6;

// "northing easting" of a point kEast + dx, kNorth + dy.
std::wstring Pt(double dx, double dy) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.6f %.6f", kNorth + dy, kEast + dx);
    return text;
}

std::wstring Number(double value) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.15f", value);
    return text;
}

std::wstring Doc(const std::wstring& alignments, const std::wstring& root = L"LandXML") {
    return L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root +
           L" xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n<Alignments>\n" + alignments +
           L"</Alignments>\n</" + root + L">\n";
}

std::wstring LandXmlFileAlignment(const std::wstring& name, const std::wstring& geometry,
                       const std::wstring& stake = L"0") {
    return L"<Alignment name=\"" + name + L"\" staStart=\"" + stake + L"\">\n<CoordGeom>\n" + geometry +
           L"</CoordGeom>\n</Alignment>\n";
}

// A line eastwards from (dx, 0) of that length.
std::wstring EastLine(double dx, double length) {
    wchar_t attrs[64];
    std::swprintf(attrs, 64, L"dir=\"0\" length=\"%g\"", length);
    return std::wstring(L"<Line ") + attrs + L"><Start>" + Pt(dx, 0) + L"</Start><End>" + Pt(dx + length, 0) +
           L"</End></Line>\n";
}

// A quarter circle of radius 100 from (0, 0) heading east, turning left
// (side 1) or right (side -1); its PI at (100, 0).
std::wstring QuarterArc(int side, bool withPi = true) {
    const double length = 100 * kPi / 2;
    wchar_t attrs[96];
    std::swprintf(attrs, 96, L"crvType=\"arc\" radius=\"100\" length=\"%.12f\"", length);
    std::wstring text = std::wstring(L"<Curve ") + attrs + L"><Start>" + Pt(0, 0) + L"</Start><Center>" +
                        Pt(0, 100 * side) + L"</Center><End>" + Pt(100, 100 * side) + L"</End>";
    if (withPi) text += L"<PI>" + Pt(100, 0) + L"</PI>";
    return text + L"</Curve>\n";
}

// A document whose root holds `units` (a <Units> element, or nothing) before
// its alignments.
std::wstring DocWithUnits(const std::wstring& units, const std::wstring& alignments) {
    std::wstring doc = Doc(alignments);
    return doc.insert(doc.find(L"<Alignments>"), units);
}

std::wstring Units(const std::wstring& directionUnit) {
    return L"<Units><Metric linearUnit=\"meter\" angularUnit=\"" + directionUnit + L"\" directionUnit=\"" +
           directionUnit + L"\"/></Units>\n";
}

// The message boxes shown since the transcript held `mark` lines, one a line.
std::wstring ShownSince(std::size_t mark) {
    const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
    std::wstring shown;
    for (std::size_t i = mark; i < lines.size(); ++i)
        if (lines[i].rfind(L"[msgbox", 0) == 0) shown += lines[i] + L"\n";
    return shown;
}

std::size_t TranscriptMark() {
    return platform::Interaction::Instance().Transcript().size();
}

class LandXmlTest : public ImportTest {
protected:
    bool Read(const std::wstring& text, LandXmlFileCurves& curves) {
        return HhQx::ReadLandXmlFile(Fixture(L"road.xml", text).c_str(), curves);
    }
};

TEST_F(LandXmlTest, RootNameIsComparedIgnoringCase) {
    const struct {
        const wchar_t* root;
        bool read;
    } cases[] = {{L"LandXML", true}, {L"landxml", true}, {L"LandXML2", false}};
    for (const auto& c : cases) {
        LandXmlFileCurves curves;
        EXPECT_EQ(Read(Doc(LandXmlFileAlignment(L"A", EastLine(0, 50)), c.root), curves), c.read) << c.root;
        EXPECT_EQ(curves.GetSize(), c.read ? 1 : 0) << c.root;
        if (!c.read) {
            EXPECT_TRUE(LastBoxShows(L"无效的LandXML文件!")) << c.root;
        }
    }
}

TEST_F(LandXmlTest, StakesRunFromTheStartStakeByTheElementLengths) {
    LandXmlFileCurves curves;
    curves.Add(HhQx::CQxData()); // the caller's own record stays first
    ASSERT_TRUE(Read(Doc(LandXmlFileAlignment(L"A",
                                   EastLine(0, 50) + L"<!-- a note between elements -->\n" +
                                       EastLine(50, 80) + EastLine(130, 20),
                                   L"1000")),
                     curves));
    ASSERT_EQ(curves.GetSize(), 4);
    const double stakes[] = {1000, 1050, 1130};
    for (int i = 0; i < 3; ++i) {
        const HhQx::CQxData& r = curves[i + 1];
        EXPECT_DOUBLE_EQ(r.dStartStk, stakes[i]) << i;
        EXPECT_EQ(r.nJdType, 0);
        EXPECT_EQ(r.nQxType, 0);
        EXPECT_EQ(r.m_traversePts.length(), 0);
        ASSERT_EQ(r.m_qxdyArr.GetSize(), 1);
        EXPECT_EQ(r.m_qxdyArr[0].nType, 0);
    }
    EXPECT_TRUE(curves[2].m_ept.isEqualTo(At(kOffsets[1], 130, 0), AcGeTol(kLandXmlFileTol, kLandXmlFileTol)));
}

TEST_F(LandXmlTest, ArcsTakeTheirDirectionAndSideFromThePi) {
    const struct {
        const char* name;
        std::wstring geometry;
        int side;
        double startDirection;
    } cases[] = {
        {"left", QuarterArc(1), -1, 0},
        {"right", QuarterArc(-1), 1, 0},
        // Without its PI an arc goes on in the line's end direction.
        {"after a line, no PI",
         L"<Line dir=\"0\" length=\"0\"><Start>" + Pt(0, 0) + L"</Start><End>" + Pt(0, 0) +
             L"</End></Line>\n" + QuarterArc(-1, false),
         1, 0},
    };
    for (const auto& c : cases) {
        LandXmlFileCurves curves;
        ASSERT_TRUE(Read(Doc(LandXmlFileAlignment(L"A", c.geometry)), curves)) << c.name;
        const HhQx::CQxData& arc = curves[curves.GetSize() - 1];
        EXPECT_EQ(arc.k, c.side) << c.name;
        EXPECT_EQ(arc.nQxType, 10) << c.name;
        EXPECT_EQ(arc.nJdType, 1) << c.name;
        EXPECT_NEAR(arc.dAng0, c.startDirection, kLandXmlFileTol) << c.name;
        ASSERT_EQ(arc.m_traversePts.length(), 4) << c.name;
        EXPECT_TRUE(arc.m_traversePts[1].isEqualTo(At(kOffsets[1], 100, 0), AcGeTol(kLandXmlFileTol, kLandXmlFileTol))) << c.name;
        EXPECT_TRUE(arc.m_ept.isEqualTo(At(kOffsets[1], 100, 100 * -c.side), AcGeTol(kLandXmlFileTol, kLandXmlFileTol))) << c.name;
        EXPECT_NEAR(std::fabs(arc.dTurnAng1), kPi / 2, kLandXmlFileTol) << c.name;
    }
}

TEST_F(LandXmlTest, SpiralRadiiInfIgnoringCaseAreInfinite) {
    for (const wchar_t* inf : {L"INF", L"inf"}) {
        // A clothoid from the straight to radius 300, 60 long, heading east.
        const std::wstring spiral =
            std::wstring(L"<Spiral spiType=\"clothoid\" length=\"60\" radiusStart=\"") + inf +
            L"\" radiusEnd=\"300\"><Start>" + Pt(0, 0) + L"</Start><PI>" + Pt(40, 0) + L"</PI><End>" +
            Pt(59.9, 2) + L"</End></Spiral>\n";
        LandXmlFileCurves curves;
        ASSERT_TRUE(Read(Doc(LandXmlFileAlignment(L"A", spiral)), curves)) << inf;
        ASSERT_EQ(curves.GetSize(), 1);
        const HhQx::CQxdy& e = curves[0].m_qxdyArr[0];
        EXPECT_EQ(e.nType, 2);
        EXPECT_EQ(e.R1, 1e8);
        EXPECT_EQ(e.R2, 300);
        EXPECT_NEAR(e.L, 60, kLandXmlFileTol);
        EXPECT_EQ(curves[0].k, -1);
    }
}

TEST_F(LandXmlTest, ElementsThatCannotBeReadRefuseTheAlignmentByItsNumber) {
    const std::wstring goodArc = QuarterArc(1);
    const struct {
        const char* name;
        std::wstring geometry;
    } cases[] = {
        {"cubic spiral",
         L"<Spiral spiType=\"cubic\" length=\"60\" radiusStart=\"INF\" radiusEnd=\"300\"><Start>" + Pt(0, 0) +
             L"</Start><PI>" + Pt(40, 0) + L"</PI><End>" + Pt(60, 2) + L"</End></Spiral>\n"},
        {"chord curve",
         [&] {
             std::wstring s = goodArc;
             s.replace(s.find(L"arc"), 3, L"chord");
             return s;
         }()},
        {"radius no number",
         [&] {
             std::wstring s = goodArc;
             s.replace(s.find(L"\"100\""), 5, L"\"R100\"");
             return s;
         }()},
        {"no centre",
         [&] {
             std::wstring s = goodArc;
             s.erase(s.find(L"<Center>"), s.find(L"<End>") - s.find(L"<Center>"));
             return s;
         }()},
        {"first spiral without PI or rot",
         L"<Spiral spiType=\"clothoid\" length=\"60\" radiusStart=\"INF\" radiusEnd=\"300\"><Start>" +
             Pt(0, 0) + L"</Start><End>" + Pt(60, 2) + L"</End></Spiral>\n"},
        {"four start values",
         L"<Line dir=\"0\" length=\"5\"><Start>1 2 3 4</Start><End>" + Pt(5, 0) + L"</End></Line>\n"},
        {"other geometry", L"<Chain>1 2</Chain>\n"},
        {"no elements", L""},
    };
    for (const auto& c : cases) {
        LandXmlFileCurves curves;
        curves.Add(HhQx::CQxData());
        const std::size_t mark = TranscriptMark();
        // The second alignment is the one that fails.
        EXPECT_FALSE(Read(Doc(LandXmlFileAlignment(L"A", EastLine(0, 10)) + LandXmlFileAlignment(L"B", c.geometry)), curves))
            << c.name;
        EXPECT_EQ(curves.GetSize(), 1) << c.name;
        EXPECT_NE(ShownSince(mark).find(L"读取节点错误，2"), std::wstring::npos) << c.name;
    }
}

TEST_F(LandXmlTest, HalfCircleFailsWithTheIntersectionMessage) {
    const std::wstring half = L"<Curve crvType=\"arc\" radius=\"100\" length=\"" + Number(100 * kPi) +
                              L"\"><Start>" + Pt(0, 0) + L"</Start><Center>" + Pt(0, 100) +
                              L"</Center><End>" + Pt(0, 200) + L"</End><PI>" + Pt(100, 0) +
                              L"</PI></Curve>\n";
    LandXmlFileCurves curves;
    EXPECT_FALSE(Read(Doc(LandXmlFileAlignment(L"A", half)), curves));
    EXPECT_EQ(curves.GetSize(), 0);
    // The intersection message, then the alignment's.
    EXPECT_TRUE(AnyShown(L"求取曲线交点错误"));
    EXPECT_TRUE(LastBoxShows(L"读取节点错误，1"));
}

TEST_F(LandXmlTest, SeveralAlignmentsAreChosenByName) {
    const std::wstring doc =
        Doc(LandXmlFileAlignment(L"Main", EastLine(0, 10)) + LandXmlFileAlignment(L"Ramp", EastLine(0, 20) + EastLine(20, 5)));
    const struct {
        int answer;
        bool read;
        int records;
    } cases[] = {{1, true, 2}, {0, true, 1}, {-1, false, 0}};
    for (const auto& c : cases) {
        ChooserLog::answer = c.answer;
        LandXmlFileCurves curves;
        EXPECT_EQ(Read(doc, curves), c.read) << c.answer;
        EXPECT_EQ(ChooserLog::names, L"Main|Ramp|");
        EXPECT_EQ(curves.GetSize(), c.records) << c.answer;
    }
    // One alignment is read without asking.
    ChooserLog::calls = 0;
    LandXmlFileCurves curves;
    EXPECT_TRUE(Read(Doc(LandXmlFileAlignment(L"Main", EastLine(0, 10))), curves));
    EXPECT_EQ(ChooserLog::calls, 0);
    // With nobody to ask, a choice among several is cancelled.
    HhQx::SetAlignmentChooser(nullptr);
    LandXmlFileCurves none;
    EXPECT_FALSE(Read(doc, none));
    EXPECT_EQ(none.GetSize(), 0);
}

// A file that is refused as a whole says why; a cancelled choice says
// nothing.
TEST_F(LandXmlTest, RefusedFilesSayWhy) {
    const struct {
        const char* name;
        std::wstring text; // empty: no file
        const wchar_t* message;
    } cases[] = {
        {"no alignments", Doc(L""), L"LandXML文件中没有路线"},
        {"features only", Doc(L"<Feature code=\"a\"/>\n"), L"LandXML文件中没有路线"},
        {"no file", L"", L"读取LandXML文件错误：系统找不到指定的文件"},
        {"cut short", L"<LandXML><Alignments>", L"读取LandXML文件错误："},
        {"an encoding not read", L"<?xml version=\"1.0\" encoding=\"KOI8-Q\"?><LandXML/>",
         L"不支持的编码 \"KOI8-Q\""},
        {"another root", Doc(LandXmlFileAlignment(L"A", EastLine(0, 50)), L"Roads"), L"无效的LandXML文件!"},
    };
    for (const auto& c : cases) {
        LandXmlFileCurves curves;
        const std::size_t mark = TranscriptMark();
        const std::wstring path = c.text.empty() ? L"T:\\align\\missing.xml" : Fixture(L"road.xml", c.text);
        EXPECT_FALSE(HhQx::ReadLandXmlFile(path.c_str(), curves)) << c.name;
        EXPECT_NE(ShownSince(mark).find(c.message), std::wstring::npos) << c.name << ": " << ShownSince(mark);
    }
    const std::size_t mark = TranscriptMark();
    ChooserLog::answer = -1;
    LandXmlFileCurves curves;
    EXPECT_FALSE(Read(Doc(LandXmlFileAlignment(L"A", EastLine(0, 10)) + LandXmlFileAlignment(L"B", EastLine(0, 10))), curves));
    EXPECT_EQ(ShownSince(mark), L"");
}

TEST_F(LandXmlTest, AnExternalEntityIsNotRead) {
    // The entity would give the start point of the line.
    const std::wstring secret = Fixture(L"secret.txt", Pt(0, 0));
    const std::wstring doc = L"<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [<!ENTITY start SYSTEM \"" +
                             Native(secret).wstring() +
                             L"\">]>\n<LandXML><Alignments><Alignment name=\"A\"><CoordGeom>"
                             L"<Line dir=\"0\" length=\"10\"><Start>&start;</Start><End>" +
                             Pt(10, 0) + L"</End></Line></CoordGeom></Alignment></Alignments></LandXML>\n";
    LandXmlFileCurves curves;
    EXPECT_FALSE(Read(doc, curves));
    EXPECT_EQ(curves.GetSize(), 0);
}

// A line from (dx, dy) of that length with only its Start and "@dir" (as the
// file writes it).
std::wstring DirLine(double dx, double dy, const std::wstring& dir, double length) {
    wchar_t attrs[96];
    std::swprintf(attrs, 96, L"length=\"%g\"", length);
    return std::wstring(L"<Line dir=\"") + dir + L"\" " + attrs + L"><Start>" + Pt(dx, dy) +
           L"</Start></Line>\n";
}

// A line from (dx, dy) to (ex, ey) with its "@dir" as the file writes it.
std::wstring EndsLine(double dx, double dy, double ex, double ey, const std::wstring& dir) {
    return L"<Line dir=\"" + dir + L"\"><Start>" + Pt(dx, dy) + L"</Start><End>" + Pt(ex, ey) +
           L"</End></Line>\n";
}

// "@dir" of a line without an End is read in the file's units and
// convention: LandXML's (counter-clockwise from north) with <Units>, unless
// the file's lines with both ends follow another; degrees counter-clockwise
// from east without <Units>.
TEST_F(LandXmlTest, DirOfALineWithoutEndIsReadInTheFilesUnitsAndConvention) {
    const double degree = kPi / 180;
    const struct {
        const char* name;
        std::wstring units;
        std::wstring others; // lines before it, with both ends
        std::wstring dir;
        double direction; // radians counter-clockwise from east
    } cases[] = {
        {"no units: degrees from east", L"", L"", L"30", 30 * degree},
        {"radians from north", Units(L"radians"), L"", L"0.5", kPi / 2 + 0.5},
        {"no directionUnit: radians", L"<Units><Metric linearUnit=\"meter\"/></Units>\n", L"", L"1",
         kPi / 2 + 1},
        {"grads from north", Units(L"grads"), L"", L"50", 3 * kPi / 4},
        {"decimal degrees from north", Units(L"decimal degrees"), L"", L"90", kPi},
        {"degrees, minutes, seconds", Units(L"decimal dd.mm.ss"), L"", L"45.3025",
         kPi / 2 + (45 + 30.0 / 60 + 25.0 / 3600) * degree},
        {"minutes without seconds", Units(L"decimal dd.mm.ss"), L"", L"-45.3",
         kPi / 2 - 45.5 * degree + 2 * kPi},
        // An eastward line written as 100 gon: clockwise from north.
        {"grads clockwise from north", Units(L"grads"), EndsLine(-50, 0, 0, 0, L"100"), L"50", kPi / 4},
        // A line at azimuth 30°: degrees clockwise from north without <Units>.
        {"azimuths without units", L"",
         EndsLine(-50 * std::cos(60 * degree), -50 * std::sin(60 * degree), 0, 0, L"30"), L"90", 0},
    };
    for (const auto& c : cases) {
        LandXmlFileCurves curves;
        ASSERT_TRUE(Read(DocWithUnits(c.units, LandXmlFileAlignment(L"A", c.others + DirLine(0, 0, c.dir, 40))), curves))
            << c.name << ": " << LastMessage();
        const HhQx::CQxData& line = curves[curves.GetSize() - 1];
        EXPECT_NEAR(std::remainder(line.dAng0 - c.direction, 2 * kPi), 0, ge::kParamTol) << c.name;
        EXPECT_TRUE(line.m_ept.isEqualTo(
            At(kOffsets[1], 40 * std::cos(c.direction), 40 * std::sin(c.direction)), AcGeTol(kLandXmlFileTol, kLandXmlFileTol)))
            << c.name;
    }
}

// A line too short for its ends to show its "@dir" (0.5 mm, due north,
// "@dir" 90 in decimal degrees) takes the file's convention from the
// elements whose coordinates show their directions: the arc or spiral it
// joins (square to its Center, through its PI) at either end, or an arc's
// "@dirStart" with its PI; LandXML's default (counter-clockwise from north:
// 90 is west) only when none does.
TEST_F(LandXmlTest, ArcsAndSpiralsShowTheConventionOfAShortLinesDir) {
    const std::wstring shortLine =
        L"<Line dir=\"90\" length=\"0.0005\"><Start>" + Pt(0, 0) + L"</Start><End>" + Pt(0, 0.0005) + L"</End></Line>\n";
    const std::wstring arcAfter = L"<Curve rot=\"cw\" radius=\"100\" length=\"100\"><Start>" + Pt(0, 0.0005) +
                                  L"</Start><Center>" + Pt(100, 0.0005) + L"</Center><End>" +
                                  Pt(100 - 100 * std::cos(1.0), 0.0005 + 100 * std::sin(1.0)) + L"</End></Curve>\n";
    const std::wstring spiralAfter =
        L"<Spiral spiType=\"clothoid\" length=\"60\" radiusStart=\"INF\" radiusEnd=\"300\" rot=\"cw\"><Start>" +
        Pt(0, 0.0005) + L"</Start><PI>" + Pt(0, 40.0005) + L"</PI><End>" + Pt(2, 59.98) + L"</End></Spiral>\n";
    // A quarter circle of radius 50 ending where the line starts, heading north.
    const std::wstring arcBefore = L"<Curve radius=\"50\" length=\"" + Number(25 * kPi) + L"\"><Start>" + Pt(-50, -50) +
                                   L"</Start><Center>" + Pt(-50, 0) + L"</Center><End>" + Pt(0, 0) + L"</End><PI>" +
                                   Pt(0, -50) + L"</PI></Curve>\n";
    // Elsewhere, an arc heading east at its start, "@dirStart" 0.
    const std::wstring arcElsewhere = L"<Curve dirStart=\"0\" radius=\"100\" length=\"" + Number(50 * kPi) +
                                      L"\"><Start>" + Pt(300, 0) + L"</Start><Center>" + Pt(300, 100) +
                                      L"</Center><End>" + Pt(400, 100) + L"</End><PI>" + Pt(400, 0) + L"</PI></Curve>\n";
    const struct {
        const char* name;
        std::wstring geometry;
        int line;         // the line's index among the records
        double direction; // its direction, radians counter-clockwise from east
    } cases[] = {
        {"an arc by its centre after it", shortLine + arcAfter, 0, kPi / 2},
        {"a spiral by its PI after it", shortLine + spiralAfter, 0, kPi / 2},
        {"an arc by its PI before it", arcBefore + shortLine, 1, kPi / 2},
        {"an arc's dirStart elsewhere", shortLine + arcElsewhere, 0, kPi / 2},
        {"nothing shows it", shortLine, 0, kPi},
    };
    for (const auto& c : cases) {
        LandXmlFileCurves curves;
        ASSERT_TRUE(Read(DocWithUnits(Units(L"decimal degrees"), LandXmlFileAlignment(L"A", c.geometry)), curves))
            << c.name << ": " << LastMessage();
        const HhQx::CQxData& line = curves[c.line];
        EXPECT_NEAR(std::remainder(line.dAng0 - c.direction, 2 * kPi), 0, ge::kParamTol) << c.name;
        EXPECT_TRUE(line.m_ept.isEqualTo(
            At(kOffsets[1], 0.0005 * std::cos(c.direction), 0.0005 * std::sin(c.direction)), AcGeTol(kLandXmlFileTol, kLandXmlFileTol)))
            << c.name;
    }
}

// A line with two distinct ends lies on them, whatever "@dir" says; "@dir"
// is only taken where it agrees with them.
TEST_F(LandXmlTest, LinesLieOnTheirStartAndEnd) {
    const struct {
        const char* name;
        std::wstring units, line;
    } cases[] = {
        {"degrees that disagree", L"", EndsLine(0, 0, 30, 40, L"0")},
        {"azimuth in grads", Units(L"grads"), EndsLine(0, 0, 30, 40, L"40.96655293982")},
        {"no dir", L"",
         L"<Line length=\"50\"><Start>" + Pt(0, 0) + L"</Start><End>" + Pt(30, 40) + L"</End></Line>"},
        {"no length", Units(L"radians"),
         L"<Line dir=\"5.64\"><Start>" + Pt(0, 0) + L"</Start><End>" + Pt(30, 40) + L"</End></Line>"},
        {"an elevation", L"",
         L"<Line><Start>" + Pt(0, 0) + L" 12.5</Start><End>" + Pt(30, 40) + L" 13</End></Line>"},
        {"a unit not known", Units(L"mils"), EndsLine(0, 0, 30, 40, L"3000")},
    };
    for (const auto& c : cases) {
        LandXmlFileCurves curves;
        ASSERT_TRUE(Read(DocWithUnits(c.units, LandXmlFileAlignment(L"A", c.line)), curves))
            << c.name << ": " << LastMessage();
        ASSERT_EQ(curves.GetSize(), 1) << c.name;
        EXPECT_NEAR(curves[0].m_qxdyArr[0].L, 50, kLandXmlFileTol) << c.name;
        EXPECT_TRUE(curves[0].m_ept.isEqualTo(At(kOffsets[1], 30, 40), AcGeTol(kLandXmlFileTol, kLandXmlFileTol))) << c.name;
        EXPECT_EQ(curves[0].m_spt.z, 0) << c.name;
    }
}

// An arc or spiral that starts an alignment without a PI starts from its
// Start and Center (an arc, its side from "@rot" or from where its End
// lies about the centre) or from its Start and End along its own shape (a
// spiral, on the side of "@rot").
TEST_F(LandXmlTest, AFirstArcOrSpiralWithoutPiStartsFromItsOwnGeometry) {
    // The clothoid from the straight to radius 300 over 60 m (A² = 18000), by
    // its series: the end lies at (x, ±y) from the start heading east.
    const double a2 = 18000, l = 60;
    const double x = l - std::pow(l, 5) / (40 * a2 * a2) + std::pow(l, 9) / (3456 * std::pow(a2, 4)) -
                     std::pow(l, 13) / (599040 * std::pow(a2, 6));
    const double y = std::pow(l, 3) / (6 * a2) - std::pow(l, 7) / (336 * std::pow(a2, 3)) +
                     std::pow(l, 11) / (42240 * std::pow(a2, 5));
    auto arc = [](double length, const std::wstring& rot, double cy, double ex, double ey) {
        return L"<Curve radius=\"100\" length=\"" + Number(length) + L"\"" + rot + L"><Start>" + Pt(0, 0) +
               L"</Start><Center>" + Pt(0, cy) + L"</Center><End>" + Pt(ex, ey) + L"</End></Curve>\n";
    };
    auto spiral = [&](const wchar_t* rot, double side) {
        return std::wstring(L"<Spiral spiType=\"clothoid\" length=\"60\" radiusStart=\"INF\" "
                            L"radiusEnd=\"300\" rot=\"") +
               rot + L"\"><Start>" + Pt(0, 0) + L"</Start><End>" + Pt(x, side * y) + L"</End></Spiral>\n";
    };
    const struct {
        const char* name;
        std::wstring geometry;
        int side; // 0: the record's side and direction are its traverse's (below)
        double endX, endY;
    } cases[] = {
        {"quarter arc left", arc(50 * kPi, L"", 100, 100, 100), -1, 100, 100},
        {"quarter arc right by rot", arc(50 * kPi, L" rot=\"cw\"", -100, 100, -100), 1, 100, -100},
        // Past half a circle the end lies clockwise of the start about the
        // centre; the element turns left to it. (The record's IP, where the
        // tangents at the ends meet, lies behind the start: its side and
        // start direction are those of its traverse.)
        {"three quarters left", arc(150 * kPi, L"", 100, -100, 100), 0, -100, 100},
        {"spiral left", spiral(L"ccw", 1), -1, x, y},
        {"spiral right", spiral(L"cw", -1), 1, x, -y},
    };
    for (const auto& c : cases) {
        LandXmlFileCurves curves;
        ASSERT_TRUE(Read(Doc(LandXmlFileAlignment(L"A", c.geometry)), curves)) << c.name << ": " << LastMessage();
        const HhQx::CQxData& r = curves[0];
        if (c.side != 0) {
            EXPECT_EQ(r.k, c.side) << c.name;
            // The end is written to the micrometre.
            EXPECT_NEAR(std::remainder(r.dAng0, 2 * kPi), 0, kLandXmlFileTol) << c.name;
        }
        EXPECT_TRUE(r.m_qxdyArr[0].ept.isEqualTo(At(kOffsets[1], c.endX, c.endY), AcGeTol(kLandXmlFileTol, kLandXmlFileTol)))
            << c.name;
        EXPECT_TRUE(r.m_ept.isEqualTo(At(kOffsets[1], c.endX, c.endY), AcGeTol(kLandXmlFileTol, kLandXmlFileTol))) << c.name;
    }
}

// Every refusal of an alignment names it, the element (its index and kind)
// and what of it cannot be read.
TEST_F(LandXmlTest, RefusalsNameTheAlignmentTheElementAndTheReason) {
    const std::wstring goodArc = QuarterArc(1);
    auto arcWith = [&](const wchar_t* from, const wchar_t* to) {
        std::wstring s = goodArc;
        s.replace(s.find(from), std::wcslen(from), to);
        return s;
    };
    const std::wstring line = EastLine(0, 10);
    const struct {
        const char* name;
        std::wstring alignment;
        const wchar_t* message;
    } cases[] = {
        {"no CoordGeom", L"<Alignment name=\"B\"/>\n", L"路线“B”：缺少CoordGeom"},
        {"empty CoordGeom", LandXmlFileAlignment(L"B", L""), L"路线“B”：CoordGeom中没有几何元素"},
        {"staStart", LandXmlFileAlignment(L"B", line, L"K1+200"), L"路线“B”：staStart“K1+200”不是数"},
        {"other geometry", LandXmlFileAlignment(L"B", line + L"<Chain>1 2</Chain>\n"),
         L"路线“B”第2个元素（Chain）：不是可读取的几何元素"},
        {"no Start", LandXmlFileAlignment(L"B", L"<Line length=\"5\"><End>" + Pt(5, 0) + L"</End></Line>"),
         L"路线“B”第1个元素（Line）：缺少Start"},
        {"four values", LandXmlFileAlignment(L"B", L"<Line length=\"5\"><Start>1 2 3 4</Start><End>1 7</End></Line>"),
         L"路线“B”第1个元素（Line）：Start“1 2 3 4”不是两个或三个数"},
        {"a line without End or dir", LandXmlFileAlignment(L"B", L"<Line length=\"5\"><Start>1 2</Start></Line>"),
         L"第1个元素（Line）：缺少End（也没有dir）"},
        {"a line without End or length", LandXmlFileAlignment(L"B", L"<Line dir=\"5\"><Start>1 2</Start></Line>"),
         L"第1个元素（Line）：缺少End（也没有length）"},
        {"length", LandXmlFileAlignment(L"B", line + arcWith(L"length=\"", L"length=\"x")),
         L"路线“B”第2个元素（Curve）：length“x"},
        {"no Center",
         LandXmlFileAlignment(L"B",
                   [&] {
                       std::wstring s = arcWith(L"<Center>", L"<Centre>");
                       return s.replace(s.find(L"</Center>"), 9, L"</Centre>");
                   }()),
         L"路线“B”第1个元素（Curve）：缺少Center"},
        {"crvType", LandXmlFileAlignment(L"B", arcWith(L"\"arc\"", L"\"chord\"")),
         L"第1个元素（Curve）：crvType“chord”不是arc"},
        {"radius", LandXmlFileAlignment(L"B", arcWith(L"radius=\"100\"", L"radius=\"0\"")),
         L"第1个元素（Curve）：radius“0”不是正数"},
        {"PI", LandXmlFileAlignment(L"B", arcWith(L"<PI>", L"<PI>x ")), L"第1个元素（Curve）：PI“x "},
        {"spiType",
         LandXmlFileAlignment(L"B", L"<Spiral length=\"60\" radiusStart=\"INF\" radiusEnd=\"300\"><Start>" + Pt(0, 0) +
                             L"</Start><PI>" + Pt(40, 0) + L"</PI><End>" + Pt(60, 2) + L"</End></Spiral>\n"),
         L"第1个元素（Spiral）：缺少spiType"},
        {"dir in a unit not known",
         L"<Alignment name=\"B\"><CoordGeom>" + DirLine(0, 0, L"1.5", 10) + L"</CoordGeom></Alignment>",
         L"第1个元素（Line）：dir“1.5”的单位"},
    };
    for (const auto& c : cases) {
        LandXmlFileCurves curves;
        curves.Add(HhQx::CQxData());
        const std::size_t mark = TranscriptMark();
        const std::wstring units = std::string(c.name) == "dir in a unit not known" ? Units(L"mils") : L"";
        EXPECT_FALSE(Read(DocWithUnits(units, LandXmlFileAlignment(L"A", EastLine(0, 10)) + c.alignment), curves))
            << c.name;
        EXPECT_EQ(curves.GetSize(), 1) << c.name;
        const std::wstring shown = ShownSince(mark);
        EXPECT_NE(shown.find(L"读取节点错误，2\n"), std::wstring::npos) << c.name << ": " << shown;
        EXPECT_NE(shown.find(c.message), std::wstring::npos) << c.name << ": " << shown;
    }
}

// Names are read without their namespace prefix; children of <Alignments>
// that are no alignments are passed over and not counted.
TEST_F(LandXmlTest, PrefixedNamesAndOtherChildrenOfAlignments) {
    const std::wstring prefixed =
        L"<?xml version=\"1.0\"?>\n<lx:LandXML xmlns:lx=\"http://www.landxml.org/schema/LandXML-1.2\">"
        L"<lx:Alignments><lx:Alignment name=\"A\" staStart=\"5\"><lx:CoordGeom><lx:Line "
        L"length=\"10\"><lx:Start>" +
        Pt(0, 0) + L"</lx:Start><lx:End>" + Pt(10, 0) +
        L"</lx:End></lx:Line></lx:CoordGeom></lx:Alignment></lx:Alignments></lx:LandXML>\n";
    LandXmlFileCurves curves;
    ASSERT_TRUE(Read(prefixed, curves)) << LastMessage();
    ASSERT_EQ(curves.GetSize(), 1);
    EXPECT_DOUBLE_EQ(curves[0].dStartStk, 5);
    EXPECT_TRUE(curves[0].m_ept.isEqualTo(At(kOffsets[1], 10, 0), AcGeTol(kLandXmlFileTol, kLandXmlFileTol)));
    // The feature is neither offered nor counted: the failing alignment is
    // the second.
    const std::size_t mark = TranscriptMark();
    LandXmlFileCurves none;
    EXPECT_FALSE(Read(Doc(L"<Feature name=\"F\"/>\n" + LandXmlFileAlignment(L"A", EastLine(0, 10)) +
                          L"<Feature name=\"G\"/>\n" + LandXmlFileAlignment(L"B", L"")),
                      none));
    EXPECT_NE(ShownSince(mark).find(L"读取节点错误，2\n路线“B”"), std::wstring::npos) << ShownSince(mark);
}

// Station equations that cannot be the road's breaks refuse the read where
// the caller takes them, and only there.
TEST_F(LandXmlTest, StationEquationsThatCannotBeBreaksRefuseTheRead) {
    // An alignment from 1000 to 1100.
    auto doc = [](const std::wstring& equations) {
        std::wstring text = Doc(LandXmlFileAlignment(L"A", EastLine(0, 40) + EastLine(40, 60), L"1000"));
        return text.insert(text.find(L"</Alignment>"), equations);
    };
    const struct {
        const char* name;
        std::wstring equations;
        const wchar_t* message;
    } cases[] = {
        {"outside the alignment", L"<StaEquation staInternal=\"1200\" staAhead=\"1300\"/>",
         L"第1个StaEquation：staInternal 1200.000不在路线的里程1000.000～1100.000之内"},
        {"no staAhead", L"<StaEquation staInternal=\"1020\"/>", L"第1个StaEquation：缺少staAhead"},
        {"staAhead", L"<StaEquation staInternal=\"1020\" staAhead=\"K1\"/>",
         L"第1个StaEquation：staAhead“K1”不是数"},
        {"staBack off the stations",
         L"<StaEquation staInternal=\"1020\" staAhead=\"1100\"/><StaEquation staInternal=\"1050\" "
         L"staBack=\"1050\" "
         L"staAhead=\"1200\"/>",
         L"第2个StaEquation：staBack 1050.000与路线的桩号不符（按staInternal应为1130.000）"},
        {"breaks out of order",
         L"<StaEquation staInternal=\"1020\" staAhead=\"900\"/><StaEquation staInternal=\"1050\" "
         L"staAhead=\"1000\"/>",
         L"第2个StaEquation：断链的前桩号不大于前一个断链的"},
    };
    for (const auto& c : cases) {
        LandXmlFileCurves curves;
        CBrokenChain chains;
        std::size_t mark = TranscriptMark();
        EXPECT_FALSE(HhQx::ReadLandXmlFile(Fixture(L"road.xml", doc(c.equations)).c_str(), curves, &chains))
            << c.name;
        EXPECT_EQ(curves.GetSize(), 0) << c.name;
        EXPECT_TRUE(chains.IsEmpty()) << c.name;
        const std::wstring shown = ShownSince(mark);
        EXPECT_NE(shown.find(std::wstring(L"读取节点错误，1\n路线“A”") + c.message), std::wstring::npos)
            << c.name << ": " << shown;
        // Not applied, they refuse nothing.
        mark = TranscriptMark();
        EXPECT_TRUE(HhQx::ReadLandXmlFile(Fixture(L"road.xml", doc(c.equations)).c_str(), curves)) << c.name;
        EXPECT_NE(ShownSince(mark).find(L"断链（StaEquation）未应用"), std::wstring::npos) << c.name;
    }
}

// ---- what read before the reading of other programs' variants ------------------

// Every value the reader stores in the records, doubles exactly (hexadecimal).
std::string RecordsText(const LandXmlFileCurves& curves) {
    std::ostringstream out;
    char text[64];
    auto number = [&](double v) {
        std::snprintf(text, sizeof text, "%a", v);
        out << text << ' ';
    };
    auto point = [&](const AcGePoint3d& p) {
        out << '(';
        number(p.x);
        number(p.y);
        number(p.z);
        out << ") ";
    };
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const HhQx::CQxData& r = curves[i];
        out << "k " << r.k << " jd " << r.nJdType << " qx " << r.nQxType << " stake ";
        number(r.dStartStk);
        out << "dir ";
        number(r.dAng0);
        out << "turns ";
        number(r.dTurnAng1);
        number(r.dTurnAng2);
        for (const AcGePoint3d* p : {&r.m_spt, &r.m_ept, &r.m_jd, &r.m_jd1, &r.m_jd2})
            point(*p);
        out << "traverse ";
        for (int t = 0; t < r.m_traversePts.length(); ++t)
            point(r.m_traversePts[t]);
        for (INT_PTR e = 0; e < r.m_qxdyArr.GetSize(); ++e) {
            const HhQx::CQxdy& d = r.m_qxdyArr[e];
            out << "element " << d.nIndex << ' ' << d.nType << ' ';
            for (double v : {d.R1, d.R2, d.L, d.A})
                number(v);
            point(d.spt);
            point(d.ept);
        }
        out << '\n';
    }
    return out.str();
}

// The documents the tables above read, with the alignment chosen among
// several, and the fuzz target's seed.
struct ReadDocument {
    const char* name;
    std::wstring text;
    int answer;
};

std::vector<ReadDocument> DocumentsReadBefore() {
    const std::wstring inf =
        L"<Spiral spiType=\"clothoid\" length=\"60\" radiusStart=\"INF\" radiusEnd=\"300\"><Start>" +
        Pt(0, 0) + L"</Start><PI>" + Pt(40, 0) + L"</PI><End>" + Pt(59.9, 2) + L"</End></Spiral>\n";
    std::wstring lowerInf = inf;
    lowerInf.replace(lowerInf.find(L"INF"), 3, L"inf");
    const std::wstring several =
        Doc(LandXmlFileAlignment(L"Main", EastLine(0, 10)) + LandXmlFileAlignment(L"Ramp", EastLine(0, 20) + EastLine(20, 5)));
    return {
        {"one line", Doc(LandXmlFileAlignment(L"A", EastLine(0, 50))), -1},
        {"lower-case root", Doc(LandXmlFileAlignment(L"A", EastLine(0, 50)), L"landxml"), -1},
        {"stakes",
         Doc(LandXmlFileAlignment(L"A",
                       EastLine(0, 50) + L"<!-- a note between elements -->\n" + EastLine(50, 80) +
                           EastLine(130, 20),
                       L"1000")),
         -1},
        {"left arc", Doc(LandXmlFileAlignment(L"A", QuarterArc(1))), -1},
        {"right arc", Doc(LandXmlFileAlignment(L"A", QuarterArc(-1))), -1},
        {"arc after a line, no PI",
         Doc(LandXmlFileAlignment(L"A", L"<Line dir=\"0\" length=\"0\"><Start>" + Pt(0, 0) + L"</Start><End>" +
                                 Pt(0, 0) + L"</End></Line>\n" + QuarterArc(-1, false))),
         -1},
        {"spiral INF", Doc(LandXmlFileAlignment(L"A", inf)), -1},
        {"spiral inf", Doc(LandXmlFileAlignment(L"A", lowerInf)), -1},
        {"several, the first", several, 0},
        {"several, the second", several, 1},
        {"fuzz seed",
         L"<?xml version=\"1.0\"?>\n<LandXML><Alignments>"
         L"<Alignment name=\"A\" staStart=\"1000\"><CoordGeom>"
         L"<Line dir=\"0\" length=\"50\"><Start>3000000 500000</Start><End>3000000 500050</End></Line>"
         L"<Spiral spiType=\"clothoid\" length=\"60\" radiusStart=\"INF\" radiusEnd=\"300\">"
         L"<Start>3000000 500050</Start><PI>3000000 500090</PI><End>3000002 500110</End></Spiral>"
         L"<Curve crvType=\"arc\" radius=\"300\" length=\"100\"><Start>3000002 500110</Start>"
         L"<Center>3000300 500100</Center><End>3000030 500200</End></Curve>"
         L"</CoordGeom></Alignment>"
         L"<Alignment name=\"B\"><CoordGeom><Line dir=\"90\" length=\"10\"><Start>0 0</Start>"
         L"<End>10 0</End></Line></CoordGeom></Alignment></Alignments></LandXML>\n",
         0},
    };
}

// The records each of these documents read to before the reader took other
// programs' variants, kept in landxml/records_before.txt ("# name", then one
// line a record): they read to the same records, value for value.
TEST_F(LandXmlTest, DocumentsThatReadBeforeReadToTheSameRecords) {
    std::ifstream in(suitetest::SourceRoot() / "road/roadcore/curves/tests/landxml/records_before.txt");
    ASSERT_TRUE(in.good());
    std::map<std::string, std::string> before;
    std::string line, name;
    while (std::getline(in, line)) {
        if (line.rfind("# ", 0) == 0) {
            name = line.substr(2);
            before[name];
        } else {
            before[name] += line + '\n';
        }
    }
    for (const ReadDocument& d : DocumentsReadBefore()) {
        ChooserLog::answer = d.answer;
        LandXmlFileCurves curves;
        ASSERT_TRUE(Read(d.text, curves)) << d.name;
        ASSERT_EQ(before.count(d.name), 1u) << d.name;
        EXPECT_EQ(RecordsText(curves), before[d.name]) << d.name;
    }
}

} // namespace
