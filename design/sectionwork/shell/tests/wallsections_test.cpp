// Retaining walls as a designer gives them to a road: the wall design
// dialog of dlhdm_dtqdesign driven by its steps (the whole range, a special
// segment with a height band of one wall type, saved as the road's wall
// file), then the calculate-and-draw dialog of dlhdm_caldraw_new calculating
// and drawing the sections, on the installation's own wall size library.
// The slope results name the wall of each section, the drawing (read back by
// ezdxf) holds the walls drawn.
#include "roadfiles.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/wallelevation.h"
#include "roadstore/dtq.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"
#include "sectionwork/wallelev/limiandesign.h"

#include "drafting/entcreate.h"

#include "testing/oracle.h"
#include "testkit/sandbox.h"
#include "testkit/workbooks.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The ground is level at 100 m; the segment holds the stakes 10 to 30.
constexpr double kGround = 100;
constexpr double kSegmentStart = 10, kSegmentEnd = 30;
constexpr double kStakes[] = {0, 5, 10, 15, 20, 25, 30, 35, 40};
// The burial depth a new height band shows, mm.
constexpr double kBurial = 1000;
// In the section's frame (offsets outward from the road's edge, elevations
// from the edge's): the centre of the road's lanes of 7.5 m and their
// formation under 0.5 m of pavement.
constexpr double kCentre = -7.5, kFormation = -0.5;

// A wall a designer defines himself, as he draws it (m): its face on the
// left and its back on the right, as the library's sketches draw a wall.
// From the heel F round over the back to the top's back corner E, the level
// top to D, the face down to the toe C, the toe B and its foot A, the base
// falling back to F; 4.3 m high, drawn at kUserWallAt.
struct UserWallPoint {
    double x, y;
};
constexpr const wchar_t* kUserWallName = L"台阶护脚墙";
constexpr UserWallPoint kUserWall[] = {{2.0, -0.3}, {1.2, 4.0}, {0.6, 4.0}, {0.3, 0.5}, {0, 0.5}, {0, 0}};
enum UserWallCorner { kHeelF, kBackTopE, kFaceTopD, kToeC, kToeB, kFootA };
constexpr UserWallPoint kUserWallAt = {499000, 3001000};
// Where the elevation design windows draw their sketches.
constexpr const wchar_t* kSketchAt = L"499000,3002000";
// A case of the designer's wall: the fill at the edge (negative: a cut) and
// the wall's height, m.
struct UserWallCase {
    const char* name;
    double fill, h;
};
constexpr UserWallCase kUserWallCases[] = {{"in fill", 3.2, 4.3}, {"in cut", -2.2, 2.41}};

// The library's size tables of the four kinds and their columns.
const wchar_t* const kSizeTables[] = {L"YxSize", L"FxSize", L"ZlSize", L"HzSize"};
const std::vector<std::wstring> kSizeColumns[] = {{L"h", L"b1", L"b", L"b2", L"h1", L"h2"},
                                                  {L"h", L"b1", L"b3", L"b", L"b2", L"h1", L"h2"},
                                                  {L"h", L"b1", L"b3", L"b", L"b2", L"h1", L"h2"},
                                                  {L"h", L"h1", L"b1", L"b", L"b2", L"b3", L"b4", L"h4"}};

// A size of a row by its column's name.
double& SizeOf(Dtq::DtqSizeNoN& row, const std::wstring& column) {
    if (column == L"b1") return row.b1;
    if (column == L"b") return row.b;
    if (column == L"b2") return row.b2;
    if (column == L"h1") return row.h1;
    if (column == L"h2") return row.h2;
    if (column == L"b3") return row.b3;
    if (column == L"b4") return row.b4;
    if (column == L"h4") return row.h4;
    return row.h;
}

// A point of a wall's outline or of a design line, metres.
struct Pt {
    double x, y;
};

// The slopes N0 to N3 the library gives a kind.
struct Slopes {
    double N0 = 0, N1 = 0, N2 = 0, N3 = 0;
};

// A library wall's vertices as its size tables lay it out, metres: from the
// face's foot P0 at (0, 0), x growing toward the wall's back (P1 the heel,
// the back P1–P2 and the top P2–P3 for the kinds 1 to 3; the top P4–P5 for
// 衡重式, whose back carries the shelf P2–P3).
std::vector<Pt> LibraryVertices(int type, const Dtq::DtqSizeNoN& r, const Slopes& n) {
    const double h = r.h / 1000, b = r.b / 1000, b1 = r.b1 / 1000, b2 = r.b2 / 1000, h1 = r.h1 / 1000,
                 h2 = r.h2 / 1000, b4 = r.b4 / 1000, h4 = r.h4 / 1000;
    if (type == Dtq::kHZS) {
        const Pt p2{b + (h - h1) * n.N3, h - h1};
        const Pt p3{p2.x - b1, p2.y};
        const Pt p4{p3.x - h1 * n.N2, h};
        return {{0, 0}, {b, 0}, p2, p3, p4, {p4.x - 0.5, h - 0.5 * n.N0}, {b4, h4}, {0, h4}};
    }
    const double backTop = type == Dtq::kYXS ? b + h * n.N1 : type == Dtq::kFXS ? b - h * n.N2 : b;
    const Pt p2{backTop, h - h2};
    const Pt p3{backTop - b1, p2.y - b1 * n.N0};
    std::vector<Pt> v = {{0, 0}, {b, -h2}, p2, p3};
    if (b2 > 0 && type == Dtq::kFXS) {
        v.push_back({b2, h1});
        v.push_back({0, h1});
    } else if (b2 > 0) {
        const double x4 = p3.x - (p3.y - h1) * n.N1;
        v.push_back({x4, h1});
        v.push_back({x4 - b2, h1});
    }
    return v;
}

// What a wall the sections draw is read back as by ezdxf: its outline and
// the design line of its side, both in the section's frame (offsets from
// the road's edge outward, elevations from the edge's; the edge is where
// the side's slope line starts on the wall), and the depth of the ground
// below the edge.
struct DrawnWall {
    int outward = 0; // −1: the left
    std::vector<Pt> outline, line;
    double depth = 0;
};

constexpr const char* kWallFrames = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
k = float(sys.argv[2])
msp = doc.modelspace()
bpx = list(msp.query('LWPOLYLINE[layer=="VR-HDM-BPX"]'))
walls = [list(e.get_points('xy')) for e in bpx if e.closed]
lines = [list(e.get_points('xy')) for e in bpx if not e.closed]
grounds = [list(e.get_points('xy')) for e in msp.query('LWPOLYLINE[layer=="VR-HDM-ZRX"]')]
def gap(p, a, b):
    ax, ay, px, py = b[0] - a[0], b[1] - a[1], p[0] - a[0], p[1] - a[1]
    q = ax * ax + ay * ay
    t = 0 if q == 0 else max(0, min(1, (px * ax + py * ay) / q))
    return ((px - t * ax) ** 2 + (py - t * ay) ** 2) ** 0.5
def near(p, a, b):
    return gap(p, a, b) < 1e-4
def ground(x, y):
    best = None
    for g in grounds:
        for a, b in zip(g, g[1:]):
            if a[0] != b[0] and min(a[0], b[0]) <= x <= max(a[0], b[0]):
                gy = a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])
                if best is None or abs(gy - y) < abs(best - y): best = gy
    return best
for w in walls:
    n = len(w)
    mine = [l for l in lines if any(near(l[0], w[i], w[(i + 1) % n]) for i in range(n))]
    if not mine:
        # A line starting off the outline (a wall standing on its heel
        # above the edge): the one starting within a metre of it.
        mine = [l for l in lines if min(gap(l[0], w[i], w[(i + 1) % n]) for i in range(n)) < k]
    if len(mine) != 1:
        print('X', len(mine))
        continue
    l = mine[0]
    o = l[0]
    out = 1 if l[-1][0] > o[0] else -1
    f = lambda p: '%.6f %.6f' % (out * (p[0] - o[0]) / k, (p[1] - o[1]) / k)
    g = ground(o[0], o[1])
    print('W', out, len(w), ' '.join(f(p) for p in w), len(l), ' '.join(f(p) for p in l),
          'nan' if g is None else '%.6f' % ((o[1] - g) / k))
)";

// The walls of what kWallFrames printed; a wall it could not pair with one
// design line fails the test.
std::vector<DrawnWall> ParseWalls(const std::string& out) {
    std::vector<DrawnWall> walls;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag != "W") {
            ADD_FAILURE() << "the reader said: " << line;
            continue;
        }
        DrawnWall wall;
        std::size_t n = 0;
        in >> wall.outward >> n;
        for (std::size_t i = 0; i < n; ++i) {
            Pt p{};
            in >> p.x >> p.y;
            wall.outline.push_back(p);
        }
        in >> n;
        for (std::size_t i = 0; i < n; ++i) {
            Pt p{};
            in >> p.x >> p.y;
            wall.line.push_back(p);
        }
        in >> wall.depth;
        walls.push_back(wall);
    }
    return walls;
}

void ExpectPts(const std::vector<Pt>& got, const std::vector<Pt>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5) << what << " P" << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5) << what << " P" << i;
    }
}

// The outline's corners are the wanted ones, each once: a vertex that
// repeats the one before it (a closing one among them) is no corner.
void ExpectCorners(const std::vector<Pt>& got, const std::vector<Pt>& want) {
    auto same = [](const Pt& a, const Pt& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-5; };
    std::vector<Pt> corners;
    for (const Pt& p : got)
        if (corners.empty() || !same(corners.back(), p)) corners.push_back(p);
    while (corners.size() > 1 && same(corners.front(), corners.back()))
        corners.pop_back();
    EXPECT_EQ(corners.size(), want.size()) << "the outline's corners";
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(std::count_if(corners.begin(), corners.end(), [&](const Pt& p) { return same(p, want[i]); }), 1)
            << "corner " << i << " at " << want[i].x << " " << want[i].y;
}

class WallSectionsTest : public drawtest::RoadFilesTest {
protected:
    void SetUp() override {
        RoadFilesTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        Settings(L"[横断面出图设置]\r\n每幅列数=1\r\n每列桩数=2\r\n横向比例=200\r\n纵向比例=200\r\n");
        ASSERT_TRUE(DL::SetDrawingScale(1000));
        for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.hthn"})
            std::filesystem::remove(Native(name));
        // Sections of one level lane of 7.5 m a side, level ground.
        Lanes(7.5);
        Ground(0);
        // On both sides a wall in fill with a free slope after it.
        HDM::CSlpData wall;
        wall.m_nComType = HDM::CSlpData::kWall;
        const HDM::CNewSpdData record =
            calctest::SlopesOfAnyHeight(0, 40, {wall, calctest::FreeSlope()}, {calctest::FreeSlope()});
        HDM::CNewRoadSpd slopes;
        slopes.m_left.Add(record);
        slopes.m_right.Add(record);
        ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\R1.spd", slopes, 1));
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        RoadFilesTest::TearDown();
    }

    // The ground at 100 m under the road's lanes of 7.5 m, beyond their
    // edges tilted `tilt` m a metre: falling outward on the left, rising
    // outward on the right.
    static void Ground(double tilt) {
        const double x = 40 - 7.5;
        std::wostringstream line;
        line.precision(12);
        line << L" 100 -7.5 100 -40 " << kGround - tilt * x << L" 7.5 100 40 " << kGround + tilt * x << L"\r\n";
        std::wstring ground;
        for (double stake : kStakes)
            ground += std::to_wstring(static_cast<int>(stake)) + line.str();
        suitetest::WriteText(L"T:\\Prj\\R1.bghn", ground);
    }
    // The road's sections: one level lane a side `width` m wide on 0.5 m of
    // pavement.
    static void Lanes(double width, double pavement = -kFormation) {
        HDM::CHdmDataFile sections;
        for (double stake : {0.0, 40.0}) {
            HDM::CSesData section;
            section.m_dStake = stake;
            section.m_LeftBlkArr.Add(Board(HDM::kFastLane, width, 0, pavement));
            section.m_RightBlkArr.Add(Board(HDM::kFastLane, width, 0, pavement));
            sections.m_SesArr.Add(section);
        }
        ASSERT_TRUE(sections.WriteSesFile(L"T:\\Prj\\R1.hdm", nullptr));
    }
    // The steps of a new height band from `lower` to `upper` m in the wall
    // settings dialog, its fill wall of the kind (1 to 4) as the page offers
    // it.
    // On the cut page (挖方挡墙, the sheet's second tab) when `cut`; the
    // wall buried `burial` mm (the page's 埋深mm).
    static std::wstring Band(const wchar_t* lower, const wchar_t* upper, int type, bool cut = false,
                             double burial = kBurial) {
        std::wstring steps = L"click 476\n";
        steps += L"click 457 0 0\nset 457/10001 " + std::wstring(lower) + L"\nkey enter\n";
        steps += L"click 457 0 2\nset 457/10001 " + std::wstring(upper) + L"\nkey enter\n";
        if (cut) steps += L"choose 12320 1\n";
        if (type > 1) steps += L"choose 131/1003 " + std::to_wstring(type - 1) + L"\n";
        if (burial != kBurial) steps += L"set 131/471 " + std::to_wstring(static_cast<int>(burial)) + L"\n";
        return steps;
    }
    // The whole road: a band no fill of the road reaches. The segment from
    // 10 to 30: one band of any height with a fill wall of the kind (a cut
    // wall when `cut`), buried `burial` mm. Saved as the road's wall file.
    static std::wstring WallDesign(int type, bool cut = false, double burial = kBurial) {
        return L"\n" // the main road
               L"click 1006\n" +
               Band(L"20", L"30", 1) + L"click 478\n" + L"click 395\n" +
               L"click 457 0 1\nset 457/10001 10\nkey enter\n" +
               L"click 457 0 2\nset 457/10001 30\nkey enter\n" + L"dblclick 457 0\n" +
               Band(L"0", L"100", type, cut, burial) + L"click 478\n" + L"click 1023\nfile T:\\Prj\\R1.dtq\n" +
               L"click 2";
    }

    // The rows of a kind's size table of the installation's library, by
    // height.
    static std::vector<Dtq::DtqSizeNoN> LibraryRows(int type) {
        CAdoForDL db;
        const CString path = CString(g_pVorlAppInfo->Location()) + L"\\Sys\\KvDtqSize.mdb";
        EXPECT_EQ(db.OpenAccess(path), 1) << platform::WideToUtf8(path.GetString());
        const std::vector<std::wstring>& columns = kSizeColumns[type - 1];
        std::wstring list;
        for (const std::wstring& column : columns)
            list += (list.empty() ? L"[" : L", [") + column + L"]";
        CString sql;
        sql.Format(L"SELECT %s FROM [%s]", list.c_str(), kSizeTables[type - 1]);
        CStringArray values;
        db.GetRecordFromDB(sql, DbParams{}, values);
        std::vector<Dtq::DtqSizeNoN> rows;
        for (INT_PTR at = 0; at + static_cast<INT_PTR>(columns.size()) <= values.GetSize();) {
            Dtq::DtqSizeNoN row;
            for (const std::wstring& column : columns)
                SizeOf(row, column) = std::wcstod(values[at++].GetString(), nullptr);
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.h < b.h; });
        return rows;
    }
    // The kind's slopes of the installation's library.
    static Slopes LibrarySlopes(int type) {
        CAdoForDL db;
        const CString path = CString(g_pVorlAppInfo->Location()) + L"\\Sys\\KvDtqSize.mdb";
        EXPECT_EQ(db.OpenAccess(path), 1);
        const wchar_t* const codes[] = {L"YXS", L"FXS", L"ZLS", L"HZS"};
        DbParams params;
        params.push_back(DbParam::Text(codes[type - 1]));
        CStringArray values;
        db.GetRecordFromDB(L"SELECT [N0], [N1], [N2], [N3] FROM [PoDu] WHERE [DtqType]=?", params, values);
        Slopes n;
        EXPECT_EQ(values.GetSize(), 4);
        if (values.GetSize() == 4) {
            n.N0 = std::wcstod(values[0].GetString(), nullptr);
            n.N1 = std::wcstod(values[1].GetString(), nullptr);
            n.N2 = std::wcstod(values[2].GetString(), nullptr);
            n.N3 = std::wcstod(values[3].GetString(), nullptr);
        }
        return n;
    }
    // The design elevation of the segment's sections `offset` from the
    // ground, and the slopes of both sides: a wall then a free slope in fill
    // or, when `cut`, in cut.
    void Road(double offset, bool cut) {
        for (const wchar_t* name : {L"T:\\Prj\\R1.dtq", L"T:\\Prj\\R1.DtqLM", L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk",
                                    L"T:\\Prj\\R1.gx"})
            std::filesystem::remove(Native(name));
        EraseAll();
        CentreLine();
        const std::wstring elevation = std::to_wstring(kGround + offset);
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 " + elevation + L"\r\n40 " + elevation + L"\r\n");
        HDM::CSlpData wall;
        wall.m_nComType = HDM::CSlpData::kWall;
        const HDM::CNewSpdData record =
            cut ? calctest::SlopesOfAnyHeight(0, 40, {calctest::FreeSlope()}, {wall, calctest::FreeSlope()})
                : calctest::SlopesOfAnyHeight(0, 40, {wall, calctest::FreeSlope()}, {calctest::FreeSlope()});
        HDM::CNewRoadSpd slopes;
        slopes.m_left.Add(record);
        slopes.m_right.Add(record);
        ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\R1.spd", slopes, 1));
    }
    // The sections calculated and drawn in the calculate-and-draw dialog
    // (the stakes without a wall are told that they have none).
    void CalculateAndDraw() {
        Script(L"click 305\nok\nclick 559\n501000,2999000");
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_caldraw_new)", nullptr));
    }
    // The walls of the segment designed in the wall dialog, the sections
    // calculated and drawn.
    void DesignCalculateAndDraw(int type, bool cut, double burial = kBurial) {
        Script(WallDesign(type, cut, burial));
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_dtqdesign)", nullptr));
        EXPECT_TRUE(std::filesystem::exists(Native(L"T:\\Prj\\R1.dtq")));
        CalculateAndDraw();
    }
    // The same, the drawing saved and read back by ezdxf.
    std::vector<DrawnWall> DesignAndDraw(int type, bool cut, double burial = kBurial) {
        DesignCalculateAndDraw(type, cut, burial);
        return DrawnWalls();
    }
    // The walls of the drawing saved and read back by ezdxf.
    std::vector<DrawnWall> DrawnWalls() {
        const std::string python = platform::test::EzdxfPython();
        const std::filesystem::path reader = Native(L"T:\\Prj") / "frames.py";
        std::ofstream(reader) << kWallFrames;
        EXPECT_EQ(Db()->dxfOut(L"T:\\Prj\\walls.dxf"), Acad::eOk);
        std::string out;
        // Drawn at 1:200 both ways in a drawing of 1:1000: a metre is 5 units.
        EXPECT_EQ(platform::test::RunPython(python, reader, "'" + Native(L"T:\\Prj\\walls.dxf").string() + "' 5",
                                            out),
                  0)
            << out;
        return ParseWalls(out);
    }
    // The library's row for a wall `needed` mm high: in fill the first row
    // at least as high, in cut the highest row at most as high.
    static Dtq::DtqSizeNoN LibraryRow(int type, double needed, bool cut) {
        const std::vector<Dtq::DtqSizeNoN> library = LibraryRows(type);
        Dtq::DtqSizeNoN row;
        for (const Dtq::DtqSizeNoN& r : library)
            if (cut ? r.h <= needed : r.h >= needed) {
                row = r;
                if (!cut) break;
            }
        EXPECT_GT(row.h, 0) << "no library row for " << needed;
        return row;
    }
    // The indexes of a kind's top corners: T of the face, T′ of the back.
    static std::size_t FaceTop(int type) { return type == Dtq::kHZS ? 5 : 3; }
    static std::size_t BackTop(int type) { return type == Dtq::kHZS ? 4 : 2; }
    // The library's wall for a fill of `fill` m at the edge as it stands on
    // site: in the section's frame, its back's top corner T′ at the edge,
    // the face outward.
    static std::vector<Pt> FillWallAtTheEdge(int type, double fill) {
        const Dtq::DtqSizeNoN size = LibraryRow(type, std::trunc(fill * 1000 + kBurial), false);
        const std::vector<Pt> local = LibraryVertices(type, size, LibrarySlopes(type));
        const Pt back = local[BackTop(type)];
        std::vector<Pt> placed;
        for (const Pt& p : local)
            placed.push_back({back.x - p.x, p.y - back.y});
        return placed;
    }
    // The library's wall for a cut of `cut` m at the edge (its highest row
    // within the cut and the burial): in the section's frame, the edge on
    // its exposed front (from its foot P0 over the toe step to its top T;
    // of 衡重式 over P7 and P6 to P5)
    // the burial (mm) above its heel P1; where that lies below the foot, the
    // foot over the edge. The back toward the slope. Of
    // the row `height` mm high, when given, whatever the cut.
    static std::vector<Pt> CutWallAtTheEdge(int type, double cut, double burial = kBurial, double height = 0) {
        const Dtq::DtqSizeNoN size = LibraryRow(type, height > 0 ? height : std::trunc(cut * 1000 + burial), true);
        const std::vector<Pt> local = LibraryVertices(type, size, LibrarySlopes(type));
        const std::vector<std::size_t> front = type == Dtq::kHZS  ? std::vector<std::size_t>{0, 7, 6, 5}
                                               : local.size() >= 6 ? std::vector<std::size_t>{0, 5, 4, 3}
                                                                   : std::vector<std::size_t>{0, 3};
        const double e = local[1].y + burial / 1000;
        const Pt T = local[front.back()], below = local[front[front.size() - 2]];
        double d = T.x - (T.x - below.x) / (T.y - below.y) * (T.y - e);
        // Buried less than its foot stands above its heel: the foot over
        // the edge, nothing of the wall over the road; deeper than it is
        // high, its face's top corner under the edge.
        if (e < local[0].y) d = local[0].x;
        if (e > T.y) d = T.x;
        for (std::size_t k = 0; k + 1 < front.size(); ++k) {
            const Pt a = local[front[k]], b = local[front[k + 1]];
            if (e < std::min(a.y, b.y) || e > std::max(a.y, b.y)) continue;
            d = a.y == b.y ? a.x : a.x + (b.x - a.x) * (e - a.y) / (b.y - a.y);
            break;
        }
        std::vector<Pt> placed;
        for (const Pt& p : local)
            placed.push_back({p.x - d, p.y - e});
        return placed;
    }

    // The designer's wall drawn as a closed polyline, taken into the wall
    // library by the user-defined wall manager (hdm_managecustomdtq): 从图面
    // 选择 picking it on its base, its name, 确定.
    // Drawn from the corner `first`, round the same way, named `name`.
    void DefineUserWall(UserWallCorner first = kHeelF, const std::wstring& name = kUserWallName) {
        AcGePoint2dArray vertices;
        const std::size_t n = std::size(kUserWall);
        for (std::size_t i = 0; i < n; ++i) {
            const UserWallPoint& p = kUserWall[(first + i) % n];
            vertices.append(AcGePoint2d(kUserWallAt.x + p.x, kUserWallAt.y + p.y));
        }
        vertices.append(vertices[0]);
        AcDbObjectId id;
        ASSERT_TRUE(KV::CreatePline(vertices, id));
        const UserWallPoint& A = kUserWall[kFootA];
        const UserWallPoint& F = kUserWall[kHeelF];
        Script(L"click 1007\n" + PointText(kUserWallAt.x + (A.x + F.x) / 2, kUserWallAt.y + (A.y + F.y) / 2) + L"\n" +
               name + L"\nclick 1");
        EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_managecustomdtq)", nullptr));
    }
    static std::wstring PointText(double x, double y) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.6f,%.6f", x, y);
        return text;
    }
    // On each side the elevation design window (dlhdm_dtqlimiandesign): its
    // sketch drawn, the designer's wall laid out from the segment's start to
    // its end `h` m high in fill (hanging from the design line) or in cut,
    // saved into the road's elevation result (merged with the other side)
    // and the window closed.
    void LayOutUserWalls(double h, bool cut, const std::wstring& name = kUserWallName) {
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eDtqLM, L"R1", L"T:\\Prj\\R1.DtqLM"));
        using Window = CDtqLiMianSheJiDlg;
        for (bool right : {false, true}) {
            SCOPED_TRACE(right ? "the right side's window" : "the left side's window");
            Script(right ? L"choose 495 =右侧\nok" : L"ok");
            EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_dtqlimiandesign)", nullptr));
            Window* window = g_pDtqLiMianSheJiDlg;
            ASSERT_NE(window, nullptr);
            Script(kSketchAt);
            window->SendMessage(WM_COMMAND, MAKEWPARAM(Window::IDM_LM_DRAW, 0), 0);
            acDocManager->runQueued();
            const AcGePoint3d base = window->GetSketchBasePoint();
            // The sketch runs 1:1 from the first ground stake, 0.
            const double x0 = base.x + kSegmentStart, x1 = base.x + kSegmentEnd;
            const double y = window->DesignLineYAt(AcGePoint3d(x0, base.y, 0), Window::kExaggeration);
            ASSERT_NE(y, Window::kNoLineY);
            const double end = y + (cut ? 1 : -1) * h * Window::kExaggeration;
            Script(L"choose 488 =" + name + (cut ? L"\nchoose 489 =挖方墙" : L"") + L"\nok\n" +
                   PointText(x0, y) + L"\n" + PointText(x1, end) + L"\n\n");
            window->SendMessage(WM_COMMAND, MAKEWPARAM(Window::IDM_LM_LAYOUT, 0), 0);
            ASSERT_EQ(window->Result().m_arrLiMian.GetSize(), 1);
            EXPECT_EQ(window->Result().m_arrLiMian[0].m_StartDtq.m_nType, Dtq::kCustom);
            Script(L"ok");
            window->SendMessage(WM_COMMAND, MAKEWPARAM(Window::IDM_LM_SAVE, 0), 0);
            window->SendMessage(WM_COMMAND, MAKEWPARAM(Window::IDM_LM_EXIT, 0), 0);
            acDocManager->runQueued();
            EXPECT_EQ(g_pDtqLiMianSheJiDlg, nullptr);
        }
    }
    // The designer's wall `h` m high (its points scaled from its own
    // height) as it stands on site, in the section's frame, its corners in
    // the order of kUserWall: in fill its level top's back end at the edge
    // and the face outward; in cut the face toward the road, the edge on it
    // `burial` m above the wall's lowest point, the back against the slope.
    static std::vector<Pt> UserWallAtTheEdge(double h, bool cut, double burial) {
        double least = kUserWall[0].y, most = least;
        for (const UserWallPoint& p : kUserWall) {
            least = std::min(least, p.y);
            most = std::max(most, p.y);
        }
        const double k = h / (most - least);
        std::vector<Pt> drawn;
        for (const UserWallPoint& p : kUserWall)
            drawn.push_back({p.x * k, p.y * k});
        std::vector<Pt> placed;
        if (!cut) {
            // Outward is the drawing's −x.
            const Pt E = drawn[kBackTopE];
            for (const Pt& p : drawn)
                placed.push_back({E.x - p.x, p.y - E.y});
            return placed;
        }
        // The level the burial above the lowest point meets the wall on its
        // face, its left in the drawing; outward is the drawing's +x.
        const double level = least * k + burial;
        double face = 0;
        bool met = false;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Pt a = drawn[i], b = drawn[(i + 1) % drawn.size()];
            if ((a.y - level) * (b.y - level) > 0 || a.y == b.y) continue;
            const double x = a.x + (b.x - a.x) * (level - a.y) / (b.y - a.y);
            face = met ? std::min(face, x) : x;
            met = true;
        }
        EXPECT_TRUE(met);
        // Buried less than its foot stands above its lowest point: the foot
        // over the edge.
        if (level < drawn[kFootA].y) face = drawn[kFootA].x;
        for (const Pt& p : drawn)
            placed.push_back({p.x - face, p.y - level});
        return placed;
    }

    // The designer's wall's steps (mm) round from its heel, as a wall
    // record holds them.
    static void UserWallSteps(Dtq::PointArray& steps) {
        steps.RemoveAll();
        const std::size_t n = std::size(kUserWall);
        for (std::size_t i = 0; i < n; ++i) {
            const UserWallPoint &a = kUserWall[i], &b = kUserWall[(i + 1) % n];
            steps.Add(DL::Point2d((b.x - a.x) * 1000, (b.y - a.y) * 1000));
        }
    }

    // The road of the case with the designer's wall laid out on both sides,
    // and the wall as it stands on site (a cut wall the window buries a
    // quarter of its height, in whole millimetres).
    std::vector<Pt> UserWallLaidOut(const UserWallCase& row) {
        const bool cut = row.fill < 0;
        Road(row.fill, cut);
        LayOutUserWalls(row.h, cut);
        return UserWallAtTheEdge(row.h, cut, cut ? std::trunc(row.h * 250) / 1000 : 0);
    }

    // The earth beside one side's wall (its outline and the side's design
    // line, both in the section's frame) over level ground at `ground` in
    // that frame, as shapely works it out.
    static double EarthBeside(const std::string& shapely, bool cut, double ground, const std::vector<Pt>& wall,
                              const std::vector<Pt>& design);
    // The section results of the segment and the earthwork workbook of the
    // road (土方计算表 as Excel, read by openpyxl) give `earth` m² of fill
    // (or cut) a walled stake and nothing of the other, the volumes by
    // average end areas between the walled stakes.
    void ExpectTheSegmentsEarthwork(const std::string& openpyxl, bool cut, double earth);
    // The same for `fillArea` m² of fill and `cutArea` of cut a walled
    // stake.
    void ExpectTheSegmentsFillAndCut(const std::string& openpyxl, double fillArea, double cutArea);
};

// What the reader prints: the number of closed outlines on the slope layer
// (the walls), then a line for each drawn at another height than the one
// given.
constexpr const char* kWallCount = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
walls = [e for e in doc.modelspace().query('LWPOLYLINE[layer=="VR-HDM-BPX"]') if e.closed]
print(len(walls))
for w in walls:
    ys = [p[1] for p in w.get_points('xy')]
    if abs(max(ys) - min(ys) - float(sys.argv[2])) > 1e-6: print('a wall %.6f high' % (max(ys) - min(ys)))
)";

TEST_F(WallSectionsTest, EachWallTypeOfANewHeightBandGivesTheSegmentsSectionsTheirLibraryWall) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::filesystem::path reader = Native(L"T:\\Prj") / "walls.py";
    std::ofstream(reader) << kWallCount;
    const struct {
        const char* name;
        int type;
        double fill; // m, at the formation's edge
    } rows[] = {
        {"仰斜式", Dtq::kYXS, 3.2},
        {"俯斜式", Dtq::kFXS, 2.4},
        {"直立式", Dtq::kZLS, 3.6},
        {"衡重式", Dtq::kHZS, 5.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const wchar_t* name :
             {L"T:\\Prj\\R1.dtq", L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.gx"})
            std::filesystem::remove(Native(name));
        EraseAll();
        CentreLine();
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 " + std::to_wstring(kGround + row.fill) + L"\r\n40 " +
                                                     std::to_wstring(kGround + row.fill) + L"\r\n");
        // The library's wall for the fill: the first row at least as high as
        // the fill and the burial.
        const double needed = std::trunc(row.fill * 1000 + kBurial);
        const std::vector<Dtq::DtqSizeNoN> library = LibraryRows(row.type);
        const auto wanted = std::find_if(library.begin(), library.end(),
                                         [&](const Dtq::DtqSizeNoN& r) { return r.h >= needed; });
        ASSERT_NE(wanted, library.end());

        Script(WallDesign(row.type));
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_dtqdesign)", nullptr));
        ASSERT_TRUE(std::filesystem::exists(Native(L"T:\\Prj\\R1.dtq")));
        // Calculated (the stakes outside the segment are told that they
        // have no wall), then drawn from a corner picked, which ends the
        // dialog.
        Script(L"click 305\nok\nclick 559\n501000,2999000");
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_caldraw_new)", nullptr));

        HDM::CHdrDataArray results;
        ASSERT_GT(HDM::ReadHdrFile(L"T:\\Prj\\R1.hdr", results, false), 0);
        int groundStakesWalled = 0;
        for (INT_PTR i = 0; i < results.GetSize(); ++i) {
            const HDM::CHdrData& result = results[i];
            const bool inSegment = result.m_dStake >= kSegmentStart && result.m_dStake <= kSegmentEnd;
            int sides = 0;
            for (const HDM::CHdrUnitArray* units : {&result.m_leftUnits, &result.m_rightUnits}) {
                int here = 0;
                for (INT_PTR u = 0; u < units->GetSize(); ++u) {
                    const HDM::CHdrUnit& unit = (*units)[u];
                    if (unit.m_nDtqFlag == 0) continue;
                    ++here;
                    EXPECT_EQ(unit.m_dtq.m_nType, row.type) << result.m_dStake;
                    const Dtq::DtqSize& s = unit.m_dtq.m_size;
                    const double got[] = {s.h, s.b1, s.b, s.b2, s.h1, s.h2, s.b3, s.b4, s.h4};
                    const double library[] = {wanted->h,  wanted->b1, wanted->b,  wanted->b2, wanted->h1,
                                              wanted->h2, wanted->b3, wanted->b4, wanted->h4};
                    for (int k = 0; k < 9; ++k)
                        EXPECT_EQ(got[k], library[k]) << result.m_dStake << " size " << k;
                }
                EXPECT_EQ(here, inSegment ? 1 : 0) << result.m_dStake;
                sides += here;
            }
            if (sides == 2 &&
                std::find(std::begin(kStakes), std::end(kStakes), result.m_dStake) != std::end(kStakes))
                ++groundStakesWalled;
        }
        EXPECT_EQ(groundStakesWalled, 5) << "the stakes 10, 15, 20, 25 and 30";

        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\walls.dxf"), Acad::eOk);
        std::string out;
        // Drawn at 1:200 upright in a drawing of 1:1000: a metre is 5 units.
        const std::string drawnHeight = std::to_string(wanted->h / 1000 * 1000 / 200);
        ASSERT_EQ(platform::test::RunPython(
                      python, reader, "'" + Native(L"T:\\Prj\\walls.dxf").string() + "' " + drawnHeight, out),
                  0)
            << out;
        EXPECT_EQ(out, "10\n") << "both sides of the sections drawn at the ground's stakes in the segment";
    }
}

// Walls in fill, K 10–30 on both sides: each standard kind's library wall
// stands with its back against the road's fill and its face outward (its
// heel on the fill side, the top falling outward, 仰斜式 leaning into its
// fill), the back's top corner at the road's edge (the library's
// connection distance 0) so that no part of it stands above the road, and
// the design line goes on from the edge over the top and down the face to
// the ground.
TEST_F(WallSectionsTest, AFillWallStandsWithItsBackAgainstTheFillAndTheDesignLineOverItsTopAndDownItsFace) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const struct {
        const char* name;
        int type;
        double fill; // m, at the edge
    } rows[] = {
        {"仰斜式", Dtq::kYXS, 3.2},
        {"俯斜式", Dtq::kFXS, 2.4},
        {"直立式", Dtq::kZLS, 3.6},
        {"衡重式", Dtq::kHZS, 5.2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Road(row.fill, false);
        // Offsets outward from T′, which stands at the edge.
        const std::vector<Pt> want = FillWallAtTheEdge(row.type, row.fill);
        const std::size_t t = FaceTop(row.type);
        const Pt T = want[t];
        // What the wall means on site.
        EXPECT_LT(want[1].x, want[0].x) << "the heel lies on the fill side of the toe";
        EXPECT_GT(T.x, 0) << "the face's top corner lies outward of the back's";
        EXPECT_LT(T.y, 0) << "the top falls outward";
        for (const Pt& p : want)
            EXPECT_LE(p.y, 0) << "nothing of the wall above the road's edge";
        if (row.type == Dtq::kYXS) EXPECT_GT(want[0].x, T.x + 0.5) << "the face's foot lies out from its top";
        // The face from T to the next vertex down meets the ground.
        const Pt next = want[t + 1 < want.size() ? t + 1 : 0];
        ASSERT_GT(-next.y, row.fill) << "the ground lies on the face's first piece";
        const double down = (row.fill + T.y) / (T.y - next.y);
        const Pt meet{T.x + (next.x - T.x) * down, -row.fill};

        const std::vector<DrawnWall> walls = DesignAndDraw(row.type, false);
        ASSERT_EQ(walls.size(), 10u) << "both sides at the stakes 10, 15, 20, 25 and 30";
        int lefts = 0;
        for (const DrawnWall& wall : walls) {
            lefts += wall.outward < 0 ? 1 : 0;
            const char* side = wall.outward < 0 ? "left" : "right";
            SCOPED_TRACE(side);
            ExpectPts(wall.outline, want, "the outline");
            EXPECT_NEAR(wall.depth, row.fill, 1e-5);
            ExpectPts(wall.line, {{0, 0}, T, meet}, "the design line");
        }
        EXPECT_EQ(lefts, 5);
    }
}

// Walls in cut, K 10–30 on both sides 1.2 m below the ground: the library's
// wall (its highest row within the cut and the burial) stands with its back
// against the cut slope and its face toward the road, the edge on its face
// the burial above its heel, and the design line runs from the edge up the
// face, over the top outward and on up the cut slope to the ground.
TEST_F(WallSectionsTest, ACutWallStandsWithItsBackAgainstTheSlopeAndItsFaceTowardTheRoad) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    constexpr double kCut = 1.2;
    const struct {
        const char* name;
        int type;
    } rows[] = {{"仰斜式", Dtq::kYXS}, {"俯斜式", Dtq::kFXS}, {"直立式", Dtq::kZLS}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Road(-kCut, true);
        const std::vector<Pt> want = CutWallAtTheEdge(row.type, kCut);
        EXPECT_GT(want[1].x, want[0].x) << "the heel lies on the slope's side of the toe";
        EXPECT_GT(want[2].x, want[3].x) << "the back's top corner lies toward the slope";
        EXPECT_GT(want[2].y, want[3].y) << "the top falls toward the road";
        EXPECT_GT(want[3].x, 0) << "the face rises from the edge away from the road";

        const std::vector<DrawnWall> walls = DesignAndDraw(row.type, true);
        ASSERT_EQ(walls.size(), 10u) << "both sides at the stakes 10, 15, 20, 25 and 30";
        int lefts = 0;
        for (const DrawnWall& wall : walls) {
            lefts += wall.outward < 0 ? 1 : 0;
            SCOPED_TRACE(wall.outward < 0 ? "left" : "right");
            ExpectPts(wall.outline, want, "the outline");
            EXPECT_NEAR(wall.depth, -kCut, 1e-5);
            ASSERT_GE(wall.line.size(), 4u);
            ExpectPts({wall.line[0], wall.line[1], wall.line[2]}, {{0, 0}, want[3], want[2]}, "the design line");
            EXPECT_NEAR(wall.line.back().y, kCut, 1e-5) << "on up the cut slope to the ground";
            EXPECT_GT(wall.line.back().x, want[2].x);
        }
        EXPECT_EQ(lefts, 5);
    }
}

// What the shapely readers below start with: a count and that many points
// read off a list of words, and a length farther than any section reaches.
constexpr const char* kShapesPrelude = R"(import sys
from shapely.geometry import Point, Polygon, box
def points(words):
    n = int(words[0])
    v = [float(w) for w in words[1:1 + 2 * n]]
    return list(zip(v[0::2], v[1::2])), words[1 + 2 * n:]
far = 1000.0
)";

// The earth beside one side's wall worked out by shapely, an independent
// reader of plane shapes, in the section's frame. A row a case: "F" or "C",
// the ground's level, the centre's offset and the formation's level, then
// the wall's outline and the design line, each as a count and its points.
// In fill, the fill under the design line (the formation to the edge, the
// wall's top and face) and above the ground less the wall's body; in cut,
// the cut over the design line (the formation to the edge, up the face and
// over the top, on up the cut slope) and below the ground with the wall's
// body above the formation.
constexpr const char* kEarthBeside = R"(for line in open(sys.argv[1]):
    w = line.split()
    if not w: continue
    ground, centre, formation = float(w[1]), float(w[2]), float(w[3])
    outline, rest = points(w[4:])
    design, rest = points(rest)
    wall = Polygon(outline)
    if w[0] == 'F':
        under = Polygon(design + [(design[-1][0], ground - far), (centre, ground - far)])
        fill = under.intersection(box(centre, ground, far, far))
        print('%.9f' % fill.difference(wall).area)
    else:
        over = Polygon(design + [(centre, design[-1][1])])
        dug = over.union(wall.intersection(box(centre, formation, far, far)))
        print('%.9f' % dug.intersection(box(centre, -far, far, ground)).area)
)";

// A stake of the workbook ("K0+015"), or NAN for any other text.
double WorkbookStake(const std::wstring& text) {
    const std::size_t plus = text.find(L'+');
    if (text.size() < 4 || text[0] != L'K' || plus == std::wstring::npos) return NAN;
    wchar_t* end = nullptr;
    const double km = std::wcstod(text.c_str() + 1, &end);
    if (end != text.c_str() + plus) return NAN;
    const double metres = std::wcstod(text.c_str() + plus + 1, &end);
    return *end == L'\0' ? km * 1000 + metres : NAN;
}

double WorkbookNumber(const std::wstring& text) {
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.c_str(), &end);
    return end != text.c_str() && *end == L'\0' ? value : NAN;
}

double WallSectionsTest::EarthBeside(const std::string& shapely, bool cut, double ground, const std::vector<Pt>& wall,
                                     const std::vector<Pt>& design) {
    const std::filesystem::path reader = Native(L"T:\\Prj") / "earth.py";
    std::ofstream(reader) << kShapesPrelude << kEarthBeside;
    std::ostringstream shapes;
    shapes.precision(12);
    shapes << (cut ? "C " : "F ") << ground << ' ' << kCentre << ' ' << kFormation << ' ' << wall.size();
    for (const Pt& p : wall)
        shapes << ' ' << p.x << ' ' << p.y;
    shapes << ' ' << design.size();
    for (const Pt& p : design)
        shapes << ' ' << p.x << ' ' << p.y;
    std::ofstream(Native(L"T:\\Prj") / "earth.txt") << shapes.str() << "\n";
    std::string out;
    EXPECT_EQ(platform::test::RunPython(shapely, reader, (Native(L"T:\\Prj") / "earth.txt").string(), out), 0)
        << out;
    const double earth = std::strtod(out.c_str(), nullptr);
    EXPECT_GT(earth, 0.5);
    return earth;
}

void WallSectionsTest::ExpectTheSegmentsEarthwork(const std::string& openpyxl, bool cut, double earth) {
    ExpectTheSegmentsFillAndCut(openpyxl, cut ? 0 : earth, cut ? earth : 0);
}

void WallSectionsTest::ExpectTheSegmentsFillAndCut(const std::string& openpyxl, double fillArea, double cutArea) {
    // A nought is nought; earth to shapely's within a hundredth of a
    // square millimetre, the workbook's to its shown decimals.
    auto near = [](double want, double tol) { return want == 0 ? 1e-9 : tol; };
    HDM::CEwkDataArray earthwork;
    ASSERT_TRUE(HDM::ReadEwkFile(L"T:\\Prj\\R1.ewk", earthwork));
    int walled = 0;
    for (INT_PTR i = 0; i < earthwork.GetSize(); ++i) {
        const HDM::CEwkData& record = earthwork[i];
        double fill = 0, dug = 0;
        for (int k = 0; k < 6; ++k) {
            fill += record.m_dFillArea[k];
            dug += record.m_dCutArea[k];
        }
        EXPECT_GE(fill, -1e-9) << record.m_dStake << " a negative fill";
        EXPECT_GE(dug, -1e-9) << record.m_dStake << " a negative cut";
        if (record.m_dStake < kSegmentStart || record.m_dStake > kSegmentEnd) continue;
        ++walled;
        EXPECT_NEAR(fill, fillArea, near(fillArea, 1e-5)) << record.m_dStake << " fill";
        EXPECT_NEAR(dug, cutArea, near(cutArea, 1e-5)) << record.m_dStake << " cut";
    }
    EXPECT_EQ(walled, 5);

    // The workbook: a page's stakes, fill and cut areas in the columns
    // 1 to 3 (and 6 to 8), the volumes of the stretch to the next stake
    // in 4 and 5 (9 and 10) on the row between the two.
    const std::wstring book = L"T:\\Prj\\土方计算表.xlsx";
    std::filesystem::remove(Native(book));
    Script(L"click 1003\nok\n");
    EXPECT_TRUE(suitetest::EvalLisp(L"(tfjsb)", nullptr));
    ASSERT_TRUE(suitetest::NativeExists(book));
    const suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(openpyxl, book);
    std::vector<double> stakes, stretches;
    for (const auto& [at, text] : sheet.cells) {
        const auto [r, c] = at;
        const double stake = WorkbookStake(text);
        if ((c != 1 && c != 6) || std::isnan(stake)) continue;
        stakes.push_back(stake);
        for (int k = 1; k <= 4; ++k)
            for (int dr : {0, 1})
                if (const double v = WorkbookNumber(sheet.At(r + dr, c + k)); !std::isnan(v))
                    EXPECT_GE(v, 0) << stake << " a negative number in the workbook";
        if (stake < kSegmentStart || stake > kSegmentEnd) continue;
        EXPECT_NEAR(WorkbookNumber(sheet.At(r, c + 1)), fillArea, near(fillArea, 0.0051)) << stake << " fill";
        EXPECT_NEAR(WorkbookNumber(sheet.At(r, c + 2)), cutArea, near(cutArea, 0.0051)) << stake << " cut";
        const double next = WorkbookStake(sheet.At(r + 2, c));
        if (std::isnan(next) || next > kSegmentEnd) continue;
        stretches.push_back(stake);
        // Between two walled stakes, by average end areas.
        EXPECT_NEAR(WorkbookNumber(sheet.At(r + 1, c + 3)), fillArea * (next - stake), near(fillArea, 0.0051))
            << stake << " fill";
        EXPECT_NEAR(WorkbookNumber(sheet.At(r + 1, c + 4)), cutArea * (next - stake), near(cutArea, 0.0051))
            << stake << " cut";
    }
    for (std::vector<double>* list : {&stakes, &stretches}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    EXPECT_EQ(stakes, std::vector<double>(std::begin(kStakes), std::end(kStakes)));
    EXPECT_EQ(stretches, (std::vector<double>{10, 15, 20, 25}));
}

// Walls on both sides, K 10–30, through the wall dialog and the
// calculate-and-draw dialog: the earthwork beside a wall counts earth. A
// fill wall's fill is the earth behind its back and under the road, not
// its body; a cut wall's cut includes the earth dug out where it stands
// above the formation, not the earth left under a base that rises above it.
// Each section's areas against shapely's from the library's rows, and the
// earthwork workbook's (土方计算表 as Excel) areas and volumes by average
// end areas between the walled stakes.
TEST_F(WallSectionsTest, TheEarthworkBesideAWallCountsTheEarthItHoldsOrStandsInNotItsMasonry) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::string shapely = platform::test::PythonWithModule("shapely");
    if (shapely.empty()) SUITE_ORACLE_MISSING("python3-shapely");
    const std::string openpyxl = platform::test::PythonWithModule("openpyxl");
    if (openpyxl.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    // The cut 1.2 m, the cut slope 1:1.
    constexpr double kCut = 1.2;
    const struct {
        const char* name;
        int type;
        double fill; // m at the edge; negative: a cut
        double burial = kBurial;
    } rows[] = {
        {"仰斜式 in fill", Dtq::kYXS, 3.2},
        {"俯斜式 in fill", Dtq::kFXS, 2.4},
        {"直立式 in fill", Dtq::kZLS, 3.6},
        {"衡重式 in fill", Dtq::kHZS, 5.2},
        {"仰斜式 in cut", Dtq::kYXS, -kCut},
        {"直立式 in cut", Dtq::kZLS, -kCut},
        // h 2: the heel 0.1 m below the formation, the foot 0.06 above it;
        // the earth under the base above the formation stays.
        {"仰斜式 in cut 2 m buried 0.6 m", Dtq::kYXS, -2.0, 600},
    };
    ASSERT_EQ(acedArxLoad(L"reporttables"), RTNORM) << acrxDynamicLinker->lastError();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool cut = row.fill < 0;
        Road(row.fill, cut);
        // The wall and the design line of the right side.
        const std::vector<Pt> wall =
            cut ? CutWallAtTheEdge(row.type, -row.fill, row.burial) : FillWallAtTheEdge(row.type, row.fill);
        std::vector<Pt> design = {{kCentre, kFormation}, {0, kFormation}, {0, 0}};
        if (cut) {
            const Pt T = wall[3], T2 = wall[2];
            design.insert(design.end(), {T, T2, {T2.x + 20, T2.y + 20}});
        } else {
            for (std::size_t i = FaceTop(row.type); i < wall.size(); ++i)
                design.push_back(wall[i]);
            design.push_back(wall[0]);
        }
        const double earth = 2 * EarthBeside(shapely, cut, -row.fill, wall, design); // both sides alike
        ASSERT_EQ(DesignAndDraw(row.type, cut, row.burial).size(), 10u);
        ExpectTheSegmentsEarthwork(openpyxl, cut, earth);
    }
    acedArxUnload(L"reporttables");
}

// The designer's own wall on both sides, K 10–30: defined by drawing it
// (its face on the left and its back on the right, as the library's
// sketches draw a wall) and taking it into the library with the
// user-defined wall manager, laid out in the elevation design window in
// fill hanging 4.3 m from the design line (its own height) or in cut 2.41 m
// high, the sections calculated and drawn.
// It stands as the library's walls do, every corner where its own point
// scaled to the wall's height puts it: in fill with its back against the
// road's fill (the heel under the road, the level top's back end at the
// edge, nothing above it) and its face outward, the design line going on
// over the top and down the face to the ground; in cut with its back
// against the cut slope and its face toward the road, the edge on the face
// its burial above its lowest point, the design line up the face, over the
// top to the back's corner and on up the cut slope to the ground.
TEST_F(WallSectionsTest, AUserDefinedWallStandsWithItsBackAgainstTheFillOrTheSlopeAsItsOwnPointsDrawIt) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    DefineUserWall();
    for (const UserWallCase& row : kUserWallCases) {
        SCOPED_TRACE(row.name);
        const bool cut = row.fill < 0;
        const std::vector<Pt> want = UserWallLaidOut(row);
        const Pt F = want[kHeelF], E = want[kBackTopE], D = want[kFaceTopD], C = want[kToeC];
        // What the wall means on site.
        if (cut) {
            EXPECT_GT(F.x, D.x) << "the heel lies toward the slope";
            EXPECT_GT(E.x, D.x) << "the back's top corner lies toward the slope";
            EXPECT_GT(D.y, 0) << "the face rises from the edge";
        } else {
            EXPECT_LT(F.x, 0) << "the heel lies under the road";
            EXPECT_GT(D.x, 0) << "the face lies outward";
            for (const Pt& p : want)
                EXPECT_LE(p.y, 0) << "nothing of the wall above the road's edge";
        }
        CalculateAndDraw();
        const std::vector<DrawnWall> walls = DrawnWalls();
        ASSERT_EQ(walls.size(), 10u) << "both sides at the stakes 10, 15, 20, 25 and 30";
        int lefts = 0;
        for (const DrawnWall& wall : walls) {
            lefts += wall.outward < 0 ? 1 : 0;
            SCOPED_TRACE(wall.outward < 0 ? "left" : "right");
            ExpectCorners(wall.outline, want);
            EXPECT_NEAR(wall.depth, row.fill, 1e-5);
            if (cut) {
                ASSERT_GE(wall.line.size(), 4u);
                ExpectPts({wall.line[0], wall.line[1], wall.line[2]}, {{0, 0}, D, E}, "the design line");
                EXPECT_NEAR(wall.line.back().y, -row.fill, 1e-5) << "on up the cut slope to the ground";
            } else {
                // The ground meets the face D–C.
                const double down = (row.fill + D.y) / (D.y - C.y);
                ExpectPts(wall.line, {{0, 0}, D, {D.x + (C.x - D.x) * down, -row.fill}}, "the design line");
            }
        }
        EXPECT_EQ(lefts, 5);
    }
}

// The earthwork beside it counts earth as beside a library wall: each
// section's area and the earthwork workbook's areas and volumes against
// shapely's from the wall's own points, fill behind its back and under the
// road without its body, cut with the earth dug out where it stands above
// the formation.
TEST_F(WallSectionsTest, TheEarthworkBesideAUserDefinedWallCountsEarthAsBesideALibraryWall) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::string shapely = platform::test::PythonWithModule("shapely");
    if (shapely.empty()) SUITE_ORACLE_MISSING("python3-shapely");
    const std::string openpyxl = platform::test::PythonWithModule("openpyxl");
    if (openpyxl.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    DefineUserWall();
    ASSERT_EQ(acedArxLoad(L"reporttables"), RTNORM) << acrxDynamicLinker->lastError();
    for (const UserWallCase& row : kUserWallCases) {
        SCOPED_TRACE(row.name);
        const bool cut = row.fill < 0;
        const std::vector<Pt> wall = UserWallLaidOut(row);
        // The design line: the formation to the edge, then over the top and
        // down the face to its foot, or up the face, over the top and up
        // the cut slope of 1:1.
        std::vector<Pt> design = {{kCentre, kFormation}, {0, kFormation}, {0, 0}};
        if (cut) {
            const Pt E = wall[kBackTopE];
            design.insert(design.end(), {wall[kFaceTopD], E, {E.x + 20, E.y + 20}});
        } else {
            for (UserWallCorner k : {kFaceTopD, kToeC, kToeB, kFootA})
                design.push_back(wall[k]);
        }
        const double earth = 2 * EarthBeside(shapely, cut, -row.fill, wall, design); // both sides alike
        CalculateAndDraw();
        ExpectTheSegmentsEarthwork(openpyxl, cut, earth);
    }
    acedArxUnload(L"reporttables");
}

// What shapely, an independent reader of plane shapes, makes of one side of
// a drawn section, in the section's frame: the ground's level, the centre's
// offset and the formation's level, then the wall's outline and the design
// line from the edge (each as a count and its points), as ezdxf read them.
// The design line is the formation to the edge, then the drawn line. The
// fill is the earth under it and above the ground, the wall's body left
// out; the cut the earth below the ground over it, with the wall's body
// above the formation. Where the line ends on the wall's top above the
// ground (no slope behind it), the fill is the earth under the road and
// under the wall out to its heel. Prints the fill and the cut.
constexpr const char* kFillAndCut = R"(w = open(sys.argv[1]).read().split()
ground, tilt, centre, formation = float(w[0]), float(w[1]), float(w[2]), float(w[3])
outline, rest = points(w[4:])
line, rest = points(rest)
wall = Polygon(outline)
design = [(centre, formation), (0.0, formation)] + line
x0, xl = design[0][0], design[-1][0]
# The ground: level under the road, tilted beyond its edge out to the
# section's last ground point, level on from there; the earth above it and
# below it.
reach = 32.5
rim = [(centre, ground), (0.0, ground), (reach, ground + tilt * reach), (far, ground + tilt * reach)]
aboveGround = Polygon(rim + [(far, far), (centre, far)])
belowGround = Polygon(rim + [(far, -far), (centre, -far)])
def groundAt(x):
    return ground + tilt * min(max(x, 0.0), reach)
# A line down from the edge past the formation (a wall below it) doubles
# back on the edge: that spike holds no area.
under = Polygon(design + [(xl, -far), (x0, -far)])
over = Polygon(design + [(xl, far), (x0, far)])
if design[2][0] == design[3][0] == 0 and design[3][1] < formation:
    under, over = under.buffer(0), over.buffer(0)
for shape in (wall, under, over):
    if not shape.is_valid: print('not a plain shape: %r' % list(shape.exterior.coords))
# A design line ending on the wall's top above the ground: no slope goes on
# behind it. The earth is what lies under the road and under the wall, out
# to the wall's heel (its lowest corner, the farthest out of those), none
# behind its back.
end = line[-1]
if end[1] > groundAt(end[0]) + 1e-6 and wall.exterior.distance(Point(end)) < 1e-6:
    low = min(y for x, y in outline)
    heel = max(x for x, y in outline if y < low + 1e-6)
    ring = outline + outline[:1]
    for a, b in zip(ring, ring[1:]):
        if abs(a[0] - b[0]) > 1e-9: under = under.union(Polygon([a, b, (b[0], -far), (a[0], -far)]))
    under = under.intersection(box(x0, -far, heel, far))
fill = under.intersection(aboveGround).difference(wall)
cut = over.union(wall.intersection(box(centre, formation, far, far))).intersection(belowGround)
print('%.9f %.9f' % (fill.area, cut.area))
)";

// The fill and the cut of a drawn wall's side by shapely, the formation
// `pavement` m under the edge, the ground beyond the edge rising `tilt` m a
// metre outward.
std::pair<double, double> FillAndCutBeside(const std::string& shapely, const DrawnWall& wall, double pavement,
                                           double tilt = 0) {
    const std::filesystem::path reader = suitetest::Native(L"T:\\Prj") / "fillandcut.py";
    std::ofstream(reader) << kShapesPrelude << kFillAndCut;
    std::ostringstream shapes;
    shapes.precision(12);
    shapes << -wall.depth << ' ' << tilt << ' ' << kCentre << ' ' << -pavement << ' ' << wall.outline.size();
    for (const Pt& p : wall.outline)
        shapes << ' ' << p.x << ' ' << p.y;
    shapes << ' ' << wall.line.size();
    for (const Pt& p : wall.line)
        shapes << ' ' << p.x << ' ' << p.y;
    const std::filesystem::path input = suitetest::Native(L"T:\\Prj") / "fillandcut.txt";
    std::ofstream(input) << shapes.str() << "\n";
    std::string out;
    EXPECT_EQ(platform::test::RunPython(shapely, reader, input.string(), out), 0) << out;
    std::istringstream in(out);
    double fill = NAN, cut = NAN;
    in >> fill >> cut;
    EXPECT_FALSE(std::isnan(fill) || std::isnan(cut)) << out;
    return {fill, cut};
}

// The wall record of the elevation window's result (ROAD.DtqLM) as the
// window wrote it for the main job's road: its first segment's start wall.
Dtq::CDtq RecordedWall(const char* file) {
    const std::filesystem::path path = suitetest::SourceRoot() / "design" / "sectionwork" / "shell" / "tests" /
                                       "data" / file;
    const std::wstring copy = L"T:\\Prj\\recorded.DtqLM";
    std::filesystem::copy_file(path, suitetest::Native(copy), std::filesystem::copy_options::overwrite_existing);
    Dtq::CLiMianResult side;
    EXPECT_TRUE(Dtq::ReadDtqLiMianFile(copy.c_str(), side, true, false)) << file;
    EXPECT_GT(side.m_arrLiMian.GetSize(), 0) << file;
    return side.m_arrLiMian.GetSize() > 0 ? side.m_arrLiMian[0].m_StartDtq : Dtq::CDtq();
}

// The designer's wall as the elevation window recorded it for the main
// job's road (ROAD.DtqLM), taken in from a closed polyline drawn from its
// foot, its first step down to the heel, and laid out 4.3 m high: placed at
// a section's edge it stands 4.3 m high and 2 m wide, as the polyline drawn
// from its heel does, in fill and in cut on either side.
TEST_F(WallSectionsTest, ADesignersWallDrawnFromItsFootStandsAsHighAsItWasLaidOut) {
    const Dtq::CDtq recorded = RecordedWall("walls-user-wall-drawn-from-its-foot.DtqLM");
    ASSERT_EQ(recorded.m_nType, Dtq::kCustom);
    EXPECT_EQ(recorded.m_size.h, 4300);
    for (bool fill : {true, false})
        for (bool right : {false, true}) {
            SCOPED_TRACE(std::string(fill ? "in fill" : "in cut") + (right ? ", right" : ", left"));
            Dtq::CDtq wall = recorded;
            wall.m_bFill = fill;
            Dtq::PointArray outline;
            wall.GetPointArr(DL::Point2d(500000, 3000100), outline, 1, 1, right);
            ASSERT_GT(outline.GetSize(), 2);
            double left = outline[0].x, most = left, low = outline[0].y, high = low;
            for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
                left = std::min(left, outline[i].x);
                most = std::max(most, outline[i].x);
                low = std::min(low, outline[i].y);
                high = std::max(high, outline[i].y);
            }
            EXPECT_NEAR(high - low, 4.3, 1e-6);
            EXPECT_NEAR(most - left, 2.0, 1e-6);
        }
}

// Walls laid out at heights the designer gives, in the elevation result, on
// both sides K 10–30, the sections calculated and drawn through the
// calculate-and-draw dialog: the earth beside each is bounded by the lines
// that bound it on site, wherever the wall stands. A cut wall 4 m high in a
// cut of 1.2 m stands with its top above the ground behind it, the design
// line going on from its back's top corner down a fill slope: the fill is
// the earth between the ground, that slope and the wall's back (under a
// back that rises outward, not under the wall's body where it rises
// inward). A cut wall buried less than the pavement stands with its
// underside above the formation: its body is masonry, not fill. A fill
// wall in a low fill whose formation lies in the ground: its part in the
// ground above the formation is dug. The designer's own wall drawn from
// any corner stands as drawn, its height the one given. On ground tilted
// beyond the edges (falling outward on the left, rising on the right) a cut
// wall whose ground lies below the road's edge holds the fill under its
// base where that stands above the ground, its part above the formation in
// the rising ground dug; a cut wall in a cut at the edge whose ground falls
// below the formation under it keeps its base's masonry out of the fill,
// under a back leaning inward too; a cut wall buried less than the
// pavement where the ground lies below the edge holds the fill between the
// formation and its base.
// Each section's
// fill and cut against shapely's from the drawn wall and design line (the
// drawn wall checked against the library's row or the wall's own points
// first), the earthwork workbook's (土方计算表 as Excel, read by openpyxl)
// areas and volumes by average end areas.
TEST_F(WallSectionsTest, TheEarthBesideAWallIsBoundedByItsOutlineWhereverItStands) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::string shapely = platform::test::PythonWithModule("shapely");
    if (shapely.empty()) SUITE_ORACLE_MISSING("python3-shapely");
    const std::string openpyxl = platform::test::PythonWithModule("openpyxl");
    if (openpyxl.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    enum Source { kRecord, kWallDialog, kUserWall };
    const struct {
        const char* name;
        Source source;
        int type;
        double fill;          // m at the edge; negative: a cut
        double burial;        // mm
        double pavement;      // m
        UserWallCorner first; // where the designer's wall was drawn from
        double tilt = 0;      // m a metre the ground beyond the edges falls outward on the left, rises on the right
    } rows[] = {
        {"仰斜式 4 m in cut, its top above the ground", kRecord, Dtq::kYXS, -1.2, 1000, 0.5, kHeelF},
        {"俯斜式 4 m in cut, its top above the ground", kRecord, Dtq::kFXS, -1.2, 1000, 0.5, kHeelF},
        {"直立式 4 m in cut, its top above the ground", kRecord, Dtq::kZLS, -1.2, 1000, 0.5, kHeelF},
        {"仰斜式 4 m in cut buried 100 mm", kRecord, Dtq::kYXS, -1.2, 100, 0.2, kHeelF},
        {"仰斜式 4 m in cut buried 150 mm", kRecord, Dtq::kYXS, -1.2, 150, 0.2, kHeelF},
        {"仰斜式 4 m in cut buried 500 mm", kRecord, Dtq::kYXS, -1.2, 500, 0.2, kHeelF},
        {"仰斜式 in a fill of 0.3 m, the formation 0.2 m in the ground", kWallDialog, Dtq::kYXS, 0.3, 1000, 0.5,
         kHeelF},
        {"俯斜式 in a fill of 0.3 m, the formation 0.2 m in the ground", kWallDialog, Dtq::kFXS, 0.3, 1000, 0.5,
         kHeelF},
        {"直立式 in a fill of 0.3 m, the formation 0.2 m in the ground", kWallDialog, Dtq::kZLS, 0.3, 1000, 0.5,
         kHeelF},
        {"the designer's wall 4 m in cut, drawn from its heel", kUserWall, Dtq::kCustom, -1.2, 1000, 0.5, kHeelF},
        {"the designer's wall 4 m in cut, drawn from its foot", kUserWall, Dtq::kCustom, -1.2, 1000, 0.5, kFootA},
        {"the designer's wall 4 m in cut, drawn from its top", kUserWall, Dtq::kCustom, -1.2, 1000, 0.5,
         kBackTopE},
        {"the designer's wall 4.3 m in fill, drawn from its foot", kUserWall, Dtq::kCustom, 3.2, 0, 0.5, kFootA},
        {"the designer's wall 4.3 m in fill, drawn from its top", kUserWall, Dtq::kCustom, 3.2, 0, 0.5,
         kBackTopE},
        // A cut wall where the ground lies below the road's edge: the
        // section in fill there, the design line ending at the wall's top.
        // Its base below the formation is masonry; in a low fill it stands
        // in the ground, in a high fill on the earth under its base.
        {"仰斜式 4 m cut wall in a fill of 0.8 m", kRecord, Dtq::kYXS, 0.8, 1000, 0.5, kHeelF},
        {"俯斜式 4 m cut wall in a fill of 0.8 m", kRecord, Dtq::kFXS, 0.8, 1000, 0.5, kHeelF},
        {"直立式 4 m cut wall in a fill of 0.8 m", kRecord, Dtq::kZLS, 0.8, 1000, 0.5, kHeelF},
        {"衡重式 6 m cut wall in a fill of 0.8 m", kRecord, Dtq::kHZS, 0.8, 1000, 0.5, kHeelF},
        {"衡重式 6 m cut wall in a fill of 3 m", kRecord, Dtq::kHZS, 3.0, 1000, 0.5, kHeelF},
        {"the designer's 4.3 m cut wall in a fill of 0.8 m", kRecord, Dtq::kCustom, 0.8, 1000, 0.5, kHeelF},
        // The ground between the formation and the edge: the wall's part
        // above the formation in the ground is dug, nothing behind its
        // back above the ground is fill.
        {"俯斜式 4 m cut wall in a fill of 0.3 m, the formation 0.2 m in the ground", kRecord, Dtq::kFXS, 0.3, 1000,
         0.5, kHeelF},
        {"the designer's 4.3 m cut wall in a fill of 0.3 m, the formation 0.2 m in the ground", kRecord,
         Dtq::kCustom, 0.3, 1000, 0.5, kHeelF},
        // The designer's cut wall buried less than its foot stands above
        // its heel: its foot over the road's edge.
        {"the designer's wall 4.3 m in cut buried 0 mm", kRecord, Dtq::kCustom, -1.2, 0, 0.5, kHeelF},
        {"the designer's wall 4.3 m in cut buried 150 mm", kRecord, Dtq::kCustom, -1.2, 150, 0.2, kHeelF},
        // Buried deeper than it is high, wholly below the formation: the
        // earth dug down to the design line over it.
        {"仰斜式 4 m in cut buried 4.8 m, wholly below the formation", kRecord, Dtq::kYXS, -1.2, 4800, 0.5, kHeelF},
        // Cut walls where the ground lies below the road's edge, tilted
        // beyond the edges 0.15 m a metre: falling outward on the left,
        // rising on the right. No fill is ever negative.
        {"俯斜式 4 m cut wall in a fill of 0.8 m, the ground tilted", kRecord, Dtq::kFXS, 0.8, 1000, 0.5, kHeelF,
         0.15},
        {"衡重式 6 m cut wall in a fill of 0.8 m, the ground tilted", kRecord, Dtq::kHZS, 0.8, 1000, 0.5, kHeelF,
         0.15},
        // A cut wall in a cut at the edge, a slope drawn behind it, the
        // ground falling steeply below the formation under it on the left:
        // its base there is masonry, not fill.
        {"衡重式 6 m in a cut of 0.2 m, the ground falling below the formation under it", kRecord, Dtq::kHZS, -0.2,
         1000, 0.5, kHeelF, 0.5},
        // The same under a back that leans inward, the ground falling below
        // its base: between where the back rises through the formation and
        // the heel the wall's body is masonry, the earth under its base fill.
        {"俯斜式 4 m in a cut of 0.2 m, the ground falling below its base", kRecord, Dtq::kFXS, -0.2, 1000, 0.5,
         kHeelF, 1.0},
        // A cut wall buried less than the pavement where the ground lies
        // below the road's edge: its base stands above the formation, and
        // the earth between the formation and the base is fill.
        {"仰斜式 4 m cut wall buried 100 mm in a fill of 0.8 m, its base above the formation", kRecord, Dtq::kYXS,
         0.8, 100, 0.2, kHeelF},
    };
    ASSERT_EQ(acedArxLoad(L"reporttables"), RTNORM) << acrxDynamicLinker->lastError();
    std::set<UserWallCorner> defined;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool cut = row.fill < 0;
        Lanes(7.5, row.pavement);
        Ground(row.tilt);
        Road(row.fill, cut);
        std::vector<Pt> want;
        if (row.source == kWallDialog) {
            DesignCalculateAndDraw(row.type, cut, row.burial);
            want = FillWallAtTheEdge(row.type, row.fill);
        } else if (row.source == kUserWall) {
            // A wall of its own name for each corner it is drawn from.
            const std::wstring name = kUserWallName + std::to_wstring(row.first);
            if (defined.insert(row.first).second) DefineUserWall(row.first, name);
            const double h = cut ? 4 : 4.3;
            LayOutUserWalls(h, cut, name);
            CalculateAndDraw();
            want = UserWallAtTheEdge(h, cut, cut ? std::trunc(h * 250) / 1000 : 0);
        } else {
            // The main job's record of a 仰斜式 wall 4 m high, its kind and
            // burial those of the row, on both sides of the segment; of the
            // designer's wall its record laid out 4.3 m high, in cut, its
            // steps those drawn from the heel.
            Dtq::CDtq wall = RecordedWall(row.type == Dtq::kCustom ? "walls-user-wall-drawn-from-its-foot.DtqLM"
                                          : row.burial < kBurial   ? "walls-cut-yxs-4m-buried-100mm.DtqLM"
                                                                   : "walls-cut-yxs-4m-top-above-ground.DtqLM");
            if (row.type == Dtq::kCustom) {
                EXPECT_EQ(wall.m_nType, Dtq::kCustom);
                EXPECT_EQ(wall.m_size.h, 4300);
                wall.m_bFill = false;
                UserWallSteps(wall.m_ptArr);
            } else {
                EXPECT_EQ(wall.m_nType, Dtq::kYXS);
                EXPECT_FALSE(wall.m_bFill);
                EXPECT_EQ(wall.m_size.h, 4000);
            }
            // 衡重式 of 6 m, the library's lowest.
            const double height = row.type == Dtq::kHZS ? 6000 : 4000;
            if (row.type != Dtq::kYXS && row.type != Dtq::kCustom) {
                LibraryRow(row.type, height, true).GetDtqSize(wall.m_size);
                const Slopes n = LibrarySlopes(row.type);
                wall.m_size.N0 = n.N0;
                wall.m_size.N1 = n.N1;
                wall.m_size.N2 = n.N2;
                wall.m_size.N3 = n.N3;
                wall.m_nType = static_cast<Dtq::DtqType>(row.type);
            }
            wall.m_nMaiShen = static_cast<int>(row.burial);
            Dtq::CLiMianResult side;
            side.m_bDesigned = 1;
            side.SetSZh(0);
            side.SetEZh(40);
            Dtq::CLiMianData segment;
            segment.m_dSZh = kSegmentStart;
            segment.m_dEZh = kSegmentEnd;
            segment.m_StartDtq = wall;
            segment.m_EndDtq = wall;
            side.m_arrLiMian.Add(segment);
            for (bool left : {true, false})
                ASSERT_TRUE(Dtq::WriteDtqLiMianFile(L"T:\\Prj\\R1.DtqLM", side, left, false));
            ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eDtqLM, L"R1", L"T:\\Prj\\R1.DtqLM"));
            CalculateAndDraw();
            want = row.type == Dtq::kCustom ? UserWallAtTheEdge(4.3, true, row.burial / 1000)
                                            : CutWallAtTheEdge(row.type, -row.fill, row.burial, height);
        }
        const std::vector<DrawnWall> walls = DrawnWalls();
        ASSERT_EQ(walls.size(), 10u) << "both sides at the stakes 10, 15, 20, 25 and 30";
        // The first wall of each side.
        const DrawnWall* first[2] = {nullptr, nullptr};
        for (const DrawnWall& wall : walls) {
            const bool left = wall.outward < 0;
            SCOPED_TRACE(left ? "left" : "right");
            ExpectCorners(wall.outline, want);
            EXPECT_NEAR(wall.depth, row.fill, 1e-5);
            if (!first[left]) first[left] = &wall;
            ExpectPts(wall.line, first[left]->line, "the design line as on the side's first");
        }
        ASSERT_TRUE(first[0] && first[1]);
        const bool userWall = row.type == Dtq::kCustom;
        if (cut && row.burial <= kBurial) {
            const Pt top = userWall ? want[kBackTopE] : want[2];
            EXPECT_GT(top.y, -row.fill + 0.5) << "the back's top corner stands above the ground";
        }
        if (row.source == kRecord) {
            // A cut wall stands at the road's edge: nothing of it over the
            // road above the road's level, its face or foot at the edge.
            double nearest = 1e9;
            for (std::size_t i = 0; i < want.size(); ++i) {
                const Pt a = want[i], b = want[(i + 1) % want.size()];
                if (a.y > 1e-6) EXPECT_GT(a.x, -1e-6) << "a corner over the road at " << a.x << " " << a.y;
                if (a.y > -1e-6) nearest = std::min(nearest, a.x);
                if ((a.y < 0) != (b.y < 0)) nearest = std::min(nearest, a.x + (b.x - a.x) * a.y / (a.y - b.y));
            }
            if (row.burial <= kBurial) EXPECT_NEAR(nearest, 0, 1e-6) << "the wall's road side at the edge";
        }
        const auto [leftFill, leftCut] = FillAndCutBeside(shapely, *first[1], row.pavement, -row.tilt);
        const auto [rightFill, rightCut] = FillAndCutBeside(shapely, *first[0], row.pavement, row.tilt);
        ExpectTheSegmentsFillAndCut(openpyxl, leftFill + rightFill, leftCut + rightCut);
    }
    acedArxUnload(L"reporttables");
}

// What the reader finds wrong with the texts of the saved sections (the
// boxes of scripts/tests/sheettext.py): a line for each text that a line of
// the sections (a wall's outline among them) runs through or within a tenth
// of its height, and for each two texts that cover each other; then the
// number of texts and of walls.
constexpr const char* kTextsClear = R"(import sys
sys.path.insert(0, sys.argv[2])
import ezdxf, sheettext
msp = ezdxf.readfile(sys.argv[1]).modelspace()
layers = ('VR-HDM-ZRX', 'VR-HDM-LMX', 'VR-HDM-LJX', 'VR-HDM-BCX', 'VR-HDM-BPX', 'VR-LMX-YCX', 'VR-HDM-ZXX')
segments, walls = [], 0
for e in msp.query('LINE LWPOLYLINE'):
    if e.dxf.layer not in layers: continue
    if e.dxftype() == 'LINE':
        segments.append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
        continue
    points = [tuple(p[:2]) for p in e.get_points('xy')]
    if e.closed:
        points.append(points[0])
        walls += 1
    segments += list(zip(points, points[1:]))
texts = sheettext.boxes(msp.query('TEXT MTEXT'))
for box in texts:
    on = [(a, b) for a, b in segments if sheettext.crosses(box, a, b, margin=-0.1)]
    if on: print('%r on %r' % (box, on[0]))
for a, b in sheettext.covering_pairs(texts): print('%r covers %r' % (a, b))
print('texts %d walls %d' % (len(texts), walls))
)";

// Walls K 10–30 on both sides drawn at the sections' own scales (1:500
// across, 1:100 up): the section's texts (its stake, design elevation,
// fill or cut and areas below it, the elevation labels) stand clear of
// every line of its walls, as they stand clear of its ground and slopes.
// On lanes of 10.5 and 11.5 m a fill wall's heel and foot stand under the
// outer ends of the block's "Hs = …" and "Ht = …", as the sheet's fonts
// draw them.
TEST_F(WallSectionsTest, TheSectionsTextsStandClearOfItsWallsLines) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::filesystem::path reader = Native(L"T:\\Prj") / "clear.py";
    std::ofstream(reader) << kTextsClear;
    Settings(L"[横断面出图设置]\r\n每幅列数=1\r\n每列桩数=2\r\n");
    const struct {
        const char* name;
        int type;
        double fill; // m at the edge; negative: a cut
        double lane; // m a side
    } rows[] = {
        {"仰斜式 in fill 3.05 m, lanes of 10.5 m", Dtq::kYXS, 3.05, 10.5},
        {"仰斜式 in fill 2.05 m, lanes of 11.5 m", Dtq::kYXS, 2.05, 11.5},
        {"衡重式 in fill 5.05 m, lanes of 10.5 m", Dtq::kHZS, 5.05, 10.5},
        {"直立式 in cut 1.2 m, lanes of 10.5 m", Dtq::kZLS, -1.2, 10.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Lanes(row.lane);
        Road(row.fill, row.fill < 0);
        DesignCalculateAndDraw(row.type, row.fill < 0);
        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\clear.dxf"), Acad::eOk);
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, reader,
                                            "'" + Native(L"T:\\Prj\\clear.dxf").string() + "' '" +
                                                (suitetest::SourceRoot() / "scripts" / "tests").string() + "'",
                                            out),
                  0)
            << out;
        EXPECT_TRUE(platform::test::PrintedLineStarts(out, "texts ")) << out;
        EXPECT_NE(out.find(" walls 10\n"), std::string::npos) << out;
        EXPECT_EQ(out.find(" on "), std::string::npos) << out;
        EXPECT_EQ(out.find(" covers "), std::string::npos) << out;
    }
}

} // namespace
