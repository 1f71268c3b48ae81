#include "importtest.h"

#include "roadcore/curves/landxmlfile.h"

#include "ge/getol.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace curvetest;
using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

constexpr double kTol = 1e-6;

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

std::wstring Alignment(const std::wstring& name, const std::wstring& geometry,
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

class LandXmlTest : public ImportTest {
protected:
    bool Read(const std::wstring& text, Curves& curves) {
        return HhQx::ReadLandXmlFile(Fixture(L"road.xml", text).c_str(), curves);
    }
};

TEST_F(LandXmlTest, RootNameIsComparedIgnoringCase) {
    const struct {
        const wchar_t* root;
        bool read;
    } cases[] = {{L"LandXML", true}, {L"landxml", true}, {L"LandXML2", false}};
    for (const auto& c : cases) {
        Curves curves;
        EXPECT_EQ(Read(Doc(Alignment(L"A", EastLine(0, 50)), c.root), curves), c.read) << c.root;
        EXPECT_EQ(curves.GetSize(), c.read ? 1 : 0) << c.root;
        if (!c.read) {
            EXPECT_TRUE(Shown(L"无效的LandXML文件!")) << c.root;
        }
    }
}

TEST_F(LandXmlTest, StakesRunFromTheStartStakeByTheElementLengths) {
    Curves curves;
    curves.Add(HhQx::CQxData()); // the caller's own record stays first
    ASSERT_TRUE(Read(Doc(Alignment(L"A",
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
    EXPECT_TRUE(curves[2].m_ept.isEqualTo(At(kOffsets[1], 130, 0), AcGeTol(kTol, kTol)));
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
        Curves curves;
        ASSERT_TRUE(Read(Doc(Alignment(L"A", c.geometry)), curves)) << c.name;
        const HhQx::CQxData& arc = curves[curves.GetSize() - 1];
        EXPECT_EQ(arc.k, c.side) << c.name;
        EXPECT_EQ(arc.nQxType, 10) << c.name;
        EXPECT_EQ(arc.nJdType, 1) << c.name;
        EXPECT_NEAR(arc.dAng0, c.startDirection, kTol) << c.name;
        ASSERT_EQ(arc.m_traversePts.length(), 4) << c.name;
        EXPECT_TRUE(arc.m_traversePts[1].isEqualTo(At(kOffsets[1], 100, 0), AcGeTol(kTol, kTol))) << c.name;
        EXPECT_TRUE(arc.m_ept.isEqualTo(At(kOffsets[1], 100, 100 * -c.side), AcGeTol(kTol, kTol))) << c.name;
        EXPECT_NEAR(std::fabs(arc.dTurnAng1), kPi / 2, kTol) << c.name;
    }
}

TEST_F(LandXmlTest, SpiralRadiiInfIgnoringCaseAreInfinite) {
    for (const wchar_t* inf : {L"INF", L"inf"}) {
        // A clothoid from the straight to radius 300, 60 long, heading east.
        const std::wstring spiral =
            std::wstring(L"<Spiral spiType=\"clothoid\" length=\"60\" radiusStart=\"") + inf +
            L"\" radiusEnd=\"300\"><Start>" + Pt(0, 0) + L"</Start><PI>" + Pt(40, 0) + L"</PI><End>" +
            Pt(59.9, 2) + L"</End></Spiral>\n";
        Curves curves;
        ASSERT_TRUE(Read(Doc(Alignment(L"A", spiral)), curves)) << inf;
        ASSERT_EQ(curves.GetSize(), 1);
        const HhQx::CQxdy& e = curves[0].m_qxdyArr[0];
        EXPECT_EQ(e.nType, 2);
        EXPECT_EQ(e.R1, 1e8);
        EXPECT_EQ(e.R2, 300);
        EXPECT_NEAR(e.L, 60, kTol);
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
        {"first arc without PI", QuarterArc(1, false)},
        {"three start values",
         L"<Line dir=\"0\" length=\"5\"><Start>1 2 3</Start><End>" + Pt(5, 0) + L"</End></Line>\n"},
        {"other geometry", L"<Chain>1 2</Chain>\n"},
        {"no elements", L""},
    };
    for (const auto& c : cases) {
        Curves curves;
        curves.Add(HhQx::CQxData());
        // The second alignment is the one that fails.
        EXPECT_FALSE(Read(Doc(Alignment(L"A", EastLine(0, 10)) + Alignment(L"B", c.geometry)), curves))
            << c.name;
        EXPECT_EQ(curves.GetSize(), 1) << c.name;
        EXPECT_TRUE(Shown(L"读取节点错误，2")) << c.name;
    }
}

TEST_F(LandXmlTest, HalfCircleFailsWithTheIntersectionMessage) {
    const std::wstring half = L"<Curve crvType=\"arc\" radius=\"100\" length=\"" + Number(100 * kPi) +
                              L"\"><Start>" + Pt(0, 0) + L"</Start><Center>" + Pt(0, 100) +
                              L"</Center><End>" + Pt(0, 200) + L"</End><PI>" + Pt(100, 0) +
                              L"</PI></Curve>\n";
    Curves curves;
    EXPECT_FALSE(Read(Doc(Alignment(L"A", half)), curves));
    EXPECT_EQ(curves.GetSize(), 0);
    // The intersection message, then the alignment's.
    EXPECT_TRUE(AnyShown(L"求取曲线交点错误"));
    EXPECT_TRUE(Shown(L"读取节点错误，1"));
}

TEST_F(LandXmlTest, SeveralAlignmentsAreChosenByName) {
    const std::wstring doc =
        Doc(Alignment(L"Main", EastLine(0, 10)) + Alignment(L"Ramp", EastLine(0, 20) + EastLine(20, 5)));
    const struct {
        int answer;
        bool read;
        int records;
    } cases[] = {{1, true, 2}, {0, true, 1}, {-1, false, 0}};
    for (const auto& c : cases) {
        ChooserLog::answer = c.answer;
        Curves curves;
        EXPECT_EQ(Read(doc, curves), c.read) << c.answer;
        EXPECT_EQ(ChooserLog::names, L"Main|Ramp|");
        EXPECT_EQ(curves.GetSize(), c.records) << c.answer;
    }
    // One alignment is read without asking.
    ChooserLog::calls = 0;
    Curves curves;
    EXPECT_TRUE(Read(Doc(Alignment(L"Main", EastLine(0, 10))), curves));
    EXPECT_EQ(ChooserLog::calls, 0);
    // With nobody to ask, a choice among several is cancelled.
    HhQx::SetAlignmentChooser(nullptr);
    Curves none;
    EXPECT_FALSE(Read(doc, none));
    EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(LandXmlTest, NoAlignmentsOrNoFileFailWithoutAMessage) {
    Curves curves;
    EXPECT_FALSE(Read(Doc(L""), curves));
    EXPECT_FALSE(HhQx::ReadLandXmlFile(L"T:\\align\\missing.xml", curves));
    EXPECT_FALSE(Read(L"<LandXML><Alignments>", curves));
    EXPECT_EQ(LastMessage(), L"");
}

TEST_F(LandXmlTest, AnExternalEntityIsNotRead) {
    // The entity would give the start point of the line.
    const std::wstring secret = Fixture(L"secret.txt", Pt(0, 0));
    const std::wstring doc = L"<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [<!ENTITY start SYSTEM \"" +
                             Native(secret).wstring() +
                             L"\">]>\n<LandXML><Alignments><Alignment name=\"A\"><CoordGeom>"
                             L"<Line dir=\"0\" length=\"10\"><Start>&start;</Start><End>" +
                             Pt(10, 0) + L"</End></Line></CoordGeom></Alignment></Alignments></LandXML>\n";
    Curves curves;
    EXPECT_FALSE(Read(doc, curves));
    EXPECT_EQ(curves.GetSize(), 0);
}

// ---- what read before the reading of other programs' variants ------------------

// Every value the reader stores in the records, doubles exactly (hexadecimal).
std::string RecordsText(const Curves& curves) {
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
    const std::wstring inf = L"<Spiral spiType=\"clothoid\" length=\"60\" radiusStart=\"INF\" radiusEnd=\"300\"><Start>" +
                             Pt(0, 0) + L"</Start><PI>" + Pt(40, 0) + L"</PI><End>" + Pt(59.9, 2) +
                             L"</End></Spiral>\n";
    std::wstring lowerInf = inf;
    lowerInf.replace(lowerInf.find(L"INF"), 3, L"inf");
    const std::wstring several =
        Doc(Alignment(L"Main", EastLine(0, 10)) + Alignment(L"Ramp", EastLine(0, 20) + EastLine(20, 5)));
    return {
        {"one line", Doc(Alignment(L"A", EastLine(0, 50))), -1},
        {"lower-case root", Doc(Alignment(L"A", EastLine(0, 50)), L"landxml"), -1},
        {"stakes", Doc(Alignment(L"A", EastLine(0, 50) + L"<!-- a note between elements -->\n" +
                                           EastLine(50, 80) + EastLine(130, 20), L"1000")), -1},
        {"left arc", Doc(Alignment(L"A", QuarterArc(1))), -1},
        {"right arc", Doc(Alignment(L"A", QuarterArc(-1))), -1},
        {"arc after a line, no PI",
         Doc(Alignment(L"A", L"<Line dir=\"0\" length=\"0\"><Start>" + Pt(0, 0) + L"</Start><End>" + Pt(0, 0) +
                                 L"</End></Line>\n" + QuarterArc(-1, false))),
         -1},
        {"spiral INF", Doc(Alignment(L"A", inf)), -1},
        {"spiral inf", Doc(Alignment(L"A", lowerInf)), -1},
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
        Curves curves;
        ASSERT_TRUE(Read(d.text, curves)) << d.name;
        ASSERT_EQ(before.count(d.name), 1u) << d.name;
        EXPECT_EQ(RecordsText(curves), before[d.name]) << d.name;
    }
}

} // namespace
