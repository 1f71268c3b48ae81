// The kerb returns of a crossing as a designer makes them: two centre lines
// crossing at an angle, each turned into a road by xzdl in the console host
// (the sections read from a section file: carriageway to 7 m, sidewalk to
// 10 m), the second with crossing processing and the kerb radius "djbj"; the
// saved drawing read back with ezdxf. Every corner's return and sidewalk arc
// is checked against the arc worked out here from the corner's angle, and
// every edge against the returns at its two corners.
#include "frame_test.h"

#include "testkit/programrun.h"
#include "testkit/readerfields.h"
#include "testing/oracle.h"

#include "roadstore/roadtol.h"

#include "base/codepage.h"
#include "ge/line2d.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/vector2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The survey origin the rows stand at.
constexpr double kE = 500000.0, kN = 3000000.0;
// The section: carriageway edge ("Road") and sidewalk back ("XRoad") from
// the centre line, the same on both sides.
constexpr double kKerb = 7.0, kBack = 10.0;
// The crossing's centre, on the first road 200 m from its start; the second
// road runs this far to either side of it.
const AcGePoint2d kCentre(kE + 200, kN);
constexpr double kSecondHalf = 150.0;

const std::vector<std::wstring> kModules = {L"dbframe", L"roadcore", L"planworks"};

const char* const kSection = "VORL90&road\r\n[StartCross]\r\n[EndCross]\r\nK0\r\n"
                             "Left 0\r\n1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n"
                             "4 3.000 1.500 0 0.200 0.000 0.000 0\r\n"
                             "Right 0\r\n1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n"
                             "4 3.000 1.500 0 0.200 0.000 0.000 0\r\n"
                             "K1000\r\n"
                             "Left 0\r\n1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n"
                             "4 3.000 1.500 0 0.200 0.000 0.000 0\r\n"
                             "Right 0\r\n1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n"
                             "4 3.000 1.500 0 0.200 0.000 0.000 0\r\n";

// The lines and arcs of the saved drawing as ezdxf reads them.
const char* const kReader = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
def f(v):
    return repr(float(v))
for e in doc.modelspace():
    kind = e.dxftype()
    layer = e.dxf.layer.upper()
    if kind == 'LINE':
        s, t = e.dxf.start, e.dxf.end
        print('\t'.join(['LINE', layer, f(s.x), f(s.y), f(t.x), f(t.y)]))
    elif kind == 'ARC':
        c, s, t = e.dxf.center, e.start_point, e.end_point
        print('\t'.join(['ARC', layer, f(c.x), f(c.y), f(e.dxf.radius), f(s.x), f(s.y), f(t.x), f(t.y)]))
    else:
        print('\t'.join([kind, layer]))
)";

struct Piece {
    std::string kind, layer;
    AcGePoint2d centre;
    double radius = 0;
    AcGePoint2d start, end;
};

std::vector<Piece> ReadBack(const fs::path& folder, const fs::path& drawing) {
    std::vector<Piece> pieces;
    const std::string python = platform::test::EzdxfPython();
    const suitetest::ProgramRun run =
        suitetest::RunPythonScript(python, folder / "pieces.py", kReader, {drawing.string()});
    EXPECT_TRUE(run.Succeeded()) << run.Failure();
    size_t at = 0;
    while (at < run.output.size()) {
        const size_t end = run.output.find('\n', at);
        const std::string line = run.output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? run.output.size() : end + 1;
        const std::vector<std::string> f = suitetest::ReaderFields(line);
        if (f.size() < 2) continue;
        Piece piece;
        piece.kind = f[0];
        piece.layer = f[1];
        if (piece.kind == "LINE" && f.size() == 6) {
            piece.start.set(std::stod(f[2]), std::stod(f[3]));
            piece.end.set(std::stod(f[4]), std::stod(f[5]));
        } else if (piece.kind == "ARC" && f.size() == 9) {
            piece.centre.set(std::stod(f[2]), std::stod(f[3]));
            piece.radius = std::stod(f[4]);
            piece.start.set(std::stod(f[5]), std::stod(f[6]));
            piece.end.set(std::stod(f[7]), std::stod(f[8]));
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// The unit vector at the angle (degrees) from the x axis.
AcGeVector2d Direction(double degrees) {
    return AcGeVector2d(AcGeVector2d::kXAxis).rotateBy(degrees * ge::kPi / 180);
}

std::wstring At(const AcGePoint2d& p) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.4f,%.4f", p.x, p.y);
    return text;
}

// xzdl on the line picked at the point: the one line taken (Enter at the
// second selection), the sections read from road.hdm ("读取" 1341), crossing
// processing ("交叉处理" 1449) on or off, converted ("线转道路" 1463).
std::wstring LineToRoad(const AcGePoint2d& pick, bool crossing) {
    return L"(xzdl)\n" + At(pick) + L"\n\nY\nclick 1341\nfile road.hdm\n" +
           (crossing ? L"check 1449\n" : L"uncheck 1449\n") + L"click 1463\n";
}

// The two roads drawn and converted in a console host session, the second
// crossing the first at the angle (degrees), reaching `reach` to either side
// of the centre, with the kerb radius; the host's command line afterwards and
// the saved drawing's pieces.
std::vector<Piece> Crossing(const fs::path& folder, double angle, double reach, double radius,
                            std::wstring& printed) {
    const AcGeVector2d along = Direction(angle) * reach;
    const AcGePoint2d from = kCentre - along, to = kCentre + along;
    const AcGePoint2d mainStart(kE, kN), mainEnd(kE + 400, kN);
    wchar_t setq[96];
    std::swprintf(setq, 96, L"(setq djbj %.1f djbjdef \"lk\")\n", radius);
    const fs::path saved = folder / "crossing.dxf";
    fs::remove(saved);
    const std::wstring script = L"(command \"line\" \"" + At(mainStart) + L"\" \"" + At(mainEnd) + L"\" \"\")\n" +
                                L"(command \"line\" \"" + At(from) + L"\" \"" + At(to) + L"\" \"\")\n" +
                                LineToRoad(AcGePoint2d(kE + 50, kN), false) + setq +
                                LineToRoad(to - along.normal(), true) + L"(command \"saveas\" \"" +
                                saved.wstring() + L"\")\nQUIT\n";
    suitetest::CommandLineText();
    const suitetest::HostRun run = suitetest::RunHostScript(script, kModules, folder);
    printed = suitetest::CommandLineText();
    EXPECT_EQ(run.status, 0) << platform::WideToUtf8(printed);
    for (const std::wstring& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    return ReadBack(folder, saved);
}

bool Near(const AcGePoint2d& a, const AcGePoint2d& b) {
    return a.distanceTo(b) < road::kSamePoint;
}

// One edge of one road: the line at the offset (left of its direction when
// positive) through the crossing, and its layer.
struct Edge {
    AcGeLine2d line;
    std::string layer;
    std::vector<AcGePoint2d> tangents; // where the returns of its corners start
};

// The arc a corner's pair of edges is rounded with.
struct Return {
    AcGePoint2d centre, one, two;
    double radius;
};

// The corner between the rays from the centre along `first` and, counter-
// clockwise from it, along `second`: its edges at the offset meet at the
// corner point, the return's centre lies on the corner's bisector at
// radius / sin(half the angle) from it and its tangent points at
// radius / tan(half the angle) along the two edges.
Return CornerReturn(const AcGeVector2d& first, const AcGeVector2d& second, double offset, double radius) {
    const AcGeLine2d one(kCentre + first.perpVector() * offset, first);
    const AcGeLine2d two(kCentre - second.perpVector() * offset, second);
    AcGePoint2d corner;
    EXPECT_TRUE(one.intersectWith(two, corner));
    const double half = first.angleTo(second) / 2;
    const AcGeVector2d bisector = (first + second).normal();
    return {corner + bisector * (radius / std::sin(half)), corner + first * (radius / std::tan(half)),
            corner + second * (radius / std::tan(half)), radius};
}

// Where the point lies along the line, from its point.
double Along(const AcGeLine2d& line, const AcGePoint2d& p) {
    return (p - line.pointOnLine()).dotProduct(line.direction());
}

bool OnLine(const AcGeLine2d& line, const AcGePoint2d& p) {
    return line.closestPointTo(p).distanceTo(p) < road::kSamePoint;
}

std::string Name(const AcGePoint2d& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", p.x - kE, p.y - kN);
    return text;
}

// The product installed (its user settings folder holds the board templates
// xzdl saves) and the section file in the folder the host runs in.
class KerbReturnsTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        std::ofstream(m_root / "road.hdm", std::ios::binary) << kSection;
    }
};

TEST_F(KerbReturnsTest, EveryCornerOfACrossingGetsItsReturnAndItsSidewalkArcAndNoEdgeRunsPastIt) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const struct {
        double angle; // of the second road from the first, counter-clockwise
        double radius;
    } rows[] = {{90, 5}, {90, 8}, {90, 12}, {60, 5},  {60, 8},  {60, 12},
                {120, 5}, {120, 8}, {120, 12}, {45, 5}, {45, 8}, {45, 12}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.angle) + " degrees, R " + std::to_string(row.radius));
        std::wstring printed;
        const std::vector<Piece> pieces = Crossing(m_root, row.angle, kSecondHalf, row.radius, printed);
        EXPECT_EQ(printed.find(L"Radius is too large"), std::wstring::npos) << platform::WideToUtf8(printed);
        EXPECT_EQ(printed.find(L"不能以半径"), std::wstring::npos) << platform::WideToUtf8(printed);

        // The four rays from the centre, counter-clockwise, and the edges
        // along each road.
        const AcGeVector2d second = Direction(row.angle);
        const AcGeVector2d rays[] = {AcGeVector2d::kXAxis, second, -AcGeVector2d::kXAxis, -second};
        std::vector<Edge> edges;
        for (const AcGeVector2d& road : {rays[0], rays[1]})
            for (double side : {1.0, -1.0}) {
                edges.push_back({AcGeLine2d(kCentre + road.perpVector() * (side * kKerb), road), "ROAD", {}});
                edges.push_back({AcGeLine2d(kCentre + road.perpVector() * (side * kBack), road), "XROAD", {}});
            }

        for (int k = 0; k < 4; ++k) {
            const AcGeVector2d& first = rays[k];
            const AcGeVector2d& next = rays[(k + 1) % 4];
            // The sidewalk's back is rounded about the same centre, its radius
            // less the sidewalk's width.
            for (const auto& [offset, layer, radius] :
                 {std::tuple{kKerb, "ROAD", row.radius}, std::tuple{kBack, "XROAD", row.radius - (kBack - kKerb)}}) {
                const Return expected = CornerReturn(first, next, offset, radius);
                SCOPED_TRACE(std::string(layer) + " corner " + std::to_string(k) + " centre " + Name(expected.centre));
                int found = 0;
                for (const Piece& p : pieces) {
                    if (p.kind != "ARC" || p.layer != layer || !Near(p.centre, expected.centre)) continue;
                    ++found;
                    EXPECT_NEAR(p.radius, expected.radius, road::kSameRadius);
                    EXPECT_TRUE((Near(p.start, expected.one) && Near(p.end, expected.two)) ||
                                (Near(p.start, expected.two) && Near(p.end, expected.one)))
                        << Name(p.start) << " " << Name(p.end) << " for " << Name(expected.one) << " "
                        << Name(expected.two);
                }
                EXPECT_EQ(found, 1);
                for (Edge& edge : edges) {
                    if (edge.layer != layer) continue;
                    for (const AcGePoint2d& t : {expected.one, expected.two})
                        if (OnLine(edge.line, t)) edge.tangents.push_back(t);
                }
            }
        }

        // Each edge: cut away between its two returns, and reaching each of
        // them from outside.
        for (const Edge& edge : edges) {
            ASSERT_EQ(edge.tangents.size(), 2u) << edge.layer;
            double low = Along(edge.line, edge.tangents[0]), high = Along(edge.line, edge.tangents[1]);
            if (low > high) std::swap(low, high);
            SCOPED_TRACE(edge.layer + " edge between " + Name(edge.tangents[0]) + " and " + Name(edge.tangents[1]));
            bool reachesLow = false, reachesHigh = false;
            for (const Piece& p : pieces) {
                if (p.kind != "LINE" || p.layer != edge.layer || !OnLine(edge.line, p.start) ||
                    !OnLine(edge.line, p.end))
                    continue;
                const double a = std::min(Along(edge.line, p.start), Along(edge.line, p.end));
                const double b = std::max(Along(edge.line, p.start), Along(edge.line, p.end));
                EXPECT_TRUE(b < low + road::kSamePoint || a > high - road::kSamePoint)
                    << "a line " << Name(p.start) << " - " << Name(p.end) << " runs past a corner";
                reachesLow = reachesLow || std::fabs(b - low) < road::kSamePoint;
                reachesHigh = reachesHigh || std::fabs(a - high) < road::kSamePoint;
            }
            EXPECT_TRUE(reachesLow && reachesHigh) << "the edge's outer parts join its returns";
        }
        for (const Piece& p : pieces)
            EXPECT_TRUE(p.kind == "LINE" || p.kind == "ARC" || (p.layer != "ROAD" && p.layer != "XROAD"))
                << p.kind << " on " << p.layer;
    }
}

// A side road whose edges end 17 m from the through road's centre line: its
// kerb lines reach 10 m past the corners, short of the 12 m a return of
// radius 12 needs at a right angle. Each corner is named with the radius and
// the edges are left as they were.
TEST_F(KerbReturnsTest, ACornerTheRadiusDoesNotFitIsNamedWithTheRadius) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::wstring printed;
    const std::vector<Piece> pieces = Crossing(m_root, 90, 17, 12, printed);
    for (double x : {kKerb, -kKerb})
        for (double y : {kKerb, -kKerb}) {
            wchar_t told[128];
            std::swprintf(told, 128, L"\n交叉口转角(%.3f,%.3f)处边线不够长, 不能以半径%.3f倒角!", kCentre.x + x,
                          kCentre.y + y, 12.0);
            EXPECT_NE(printed.find(told), std::wstring::npos)
                << platform::WideToUtf8(told) << " in " << platform::WideToUtf8(printed);
        }
    // Nothing drawn, nothing cut: the eight edges stand whole as xzdl drew
    // them, along the first road's 400 m and the second's 34 m.
    int edges = 0;
    for (const Piece& p : pieces) {
        EXPECT_FALSE(p.kind == "ARC") << "an arc on " << p.layer << " at " << Name(p.centre);
        if (p.kind != "LINE" || (p.layer != "ROAD" && p.layer != "XROAD")) continue;
        ++edges;
        const double length = p.start.distanceTo(p.end);
        EXPECT_TRUE(std::fabs(length - 400) < road::kSameLength || std::fabs(length - 34) < road::kSameLength)
            << p.layer << " " << Name(p.start) << " - " << Name(p.end);
    }
    EXPECT_EQ(edges, 8);
}

} // namespace
