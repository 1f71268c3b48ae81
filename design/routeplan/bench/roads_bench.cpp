// The road routines of the drawing benchmark: IP files laid out (qqq), the
// curve table of a drawn road (pqxb_list), the crossing stakes of a road,
// point to stake and station to point, and the stake list window.
#include "drawingbench.h"

#include "routeplan/shell/shell.h"

#include "roadcore/model/intstakes.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/model/stakelistwnd.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/lisp.h"
#include "mfc/cstring.h"
#include "ui/wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <vector>

namespace drawingbench {

namespace {

// The LISP functions the benchmark calls, registered in each new drawing.
constexpr short kQqqCode = 7601, kPqxbCode = 7602;

void DefineLisp() {
    if (acedDefun(L"qqq", kQqqCode) != RTNORM || acedRegFunc(QqqFn, kQqqCode) != RTNORM ||
        acedDefun(L"pqxb_list", kPqxbCode) != RTNORM || acedRegFunc(PqxbListFn, kPqxbCode) != RTNORM)
        Fail("the LISP functions were not defined");
}

bool Eval(const std::wstring& text, std::wstring* value = nullptr) {
    std::wstring printed;
    const bool ok = ed::CurrentDocumentLisp().Evaluate(text, &printed);
    if (value != nullptr) *value = printed;
    return ok;
}

// An IP file of `count` curves (spiral 120, radius 300, spiral 120) on a
// road running east in a zigzag of 1 km steps, 200 m to either side.
std::string IpFile(const std::string& folder, int count) {
    const std::string path = folder + "/road" + std::to_string(count) + ".tjd";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "VORL80&K\r\n";
    char row[160];
    std::snprintf(row, sizeof row, "-1 %.6f %.6f 0\r\n", kNorth, kEast);
    out << row;
    for (int i = 1; i <= count; ++i) {
        std::snprintf(row, sizeof row, "1 %.6f %.6f 100000000 120 300 120 100000000\r\n",
                      kNorth + (i % 2 ? 200.0 : -200.0), kEast + 1000.0 * i);
        out << row;
    }
    std::snprintf(row, sizeof row, "-2 %.6f %.6f\r\n", kNorth, kEast + 1000.0 * (count + 1));
    out << row;
    return path;
}

// Seconds of (qqq path) laying out the file's curves in a fresh drawing.
double LayOutSeconds(const std::string& path) {
    NewDocument();
    DefineLisp();
    const auto t0 = Clock::now();
    if (!Eval(L"(qqq \"" + std::wstring(path.begin(), path.end()) + L"\")")) Fail("qqq failed");
    return Seconds(t0, Clock::now());
}

std::string Folder() {
    char folder[] = "/tmp/roadsbenchXXXXXX";
    if (mkdtemp(folder) == nullptr) Fail("no temporary folder");
    return folder;
}

// The first line of the drawing (a straight of the laid-out road).
AcDbObjectId FirstLine() {
    ads_name entity;
    for (int rc = acdbEntNext(nullptr, entity); rc == RTNORM;) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, entity) == Acad::eOk) {
            AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
            if (line.openStatus() == Acad::eOk) return id;
        }
        const ads_name here = {entity[0], entity[1]};
        rc = acdbEntNext(here, entity);
    }
    Fail("no line in the drawing");
}

// A road of `count` staked line pieces on "AXIS" eastwards in a zigzag (every
// other one drawn backwards), 10 m a piece, staked from 0; its length.
double StakedRoad(int count) {
    Layer(L"AXIS");
    double stake = 0;
    for (int i = 0; i < count; ++i) {
        const AcGePoint3d a(kEast + 10.0 * i, kNorth + (i % 2 ? 3.0 : 0.0), 0),
            b(kEast + 10.0 * (i + 1), kNorth + (i % 2 ? 0.0 : 3.0), 0);
        auto* line = i % 2 ? new AcDbLine(b, a) : new AcDbLine(a, b);
        line->setLayer(L"AXIS");
        const AcDbObjectId id = Post(line);
        const double length = a.distanceTo(b);
        if (!DL::WriteStakeDef(id, L"K", L"主线", stake, stake + length, 0, false)) Fail("no stake record");
        stake += length;
    }
    return stake;
}

// Seconds of the curve table (pqxb_list) of a road of `count` IPs laid out
// from the file at `path` in a fresh drawing.
double CurveTableSeconds(const std::string& path, int count) {
    LayOutSeconds(path);
    AcDbObjectId pick = FirstLine();
    platform::Interaction::Instance().Reset();
    // Enter for "from the drawing", then the road's first straight.
    platform::Interaction::Instance().Push(L"");
    wchar_t handle[17] = L"";
    pick.handle().getIntoAsciiBuffer(handle);
    platform::Interaction::Instance().Push(L"handle " + std::wstring(handle));
    std::wstring value;
    const auto t0 = Clock::now();
    if (!Eval(L"(length (pqxb_list))", &value)) Fail("pqxb_list failed");
    const double s = Seconds(t0, Clock::now());
    if (std::wcstol(value.c_str(), nullptr, 10) != count + 2)
        Fail("pqxb_list gave " + std::string(value.begin(), value.end()) + " rows");
    return s;
}

// Seconds of the crossing stakes of a road of `count` pieces in a fresh
// drawing, another centre line across the middle of every fifth piece.
double CrossingSeconds(int count) {
    NewDocument();
    StakedRoad(count);
    for (int i = 2; i < count; i += 5) {
        auto* line = new AcDbLine(AcGePoint3d(kEast + 10.0 * i + 5, kNorth - 10, 0),
                                  AcGePoint3d(kEast + 10.0 * i + 5, kNorth + 13, 0));
        line->setLayer(L"AXIS");
        Post(line);
    }
    const CRoadStake road(CString(L"K"), false);
    if (!road.InitStatus()) Fail("the road did not build");
    CArray<double, double> stakes;
    const auto t0 = Clock::now();
    RoadStakes::GetCrossZhArr(road, stakes);
    const double s = Seconds(t0, Clock::now());
    if (stakes.GetSize() != (count - 2 + 4) / 5) Fail("crossing stakes were missed");
    return s;
}

// Seconds of a fresh stake list window given `count` stakes out of order
// (and a tenth of them twice), shown, and read back one by one as a dialog
// saves them.
double StakeListSeconds(int count) {
    NewDocument();
    CWnd host;
    if (!host.CreateEx(0, L"Host", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0))
        Fail("no host window");
    CStakeListWnd list;
    if (!list.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 310), &host, 100) ||
        list.InitStakeListWnd(true, true) != 1)
        Fail("no stake list window");
    const auto t0 = Clock::now();
    for (int i = 0; i < count; ++i)
        list.Add(static_cast<double>((i * 7919) % count) * 20.0);
    for (int i = 0; i < count / 10; ++i)
        list.Add(static_cast<double>(i) * 20.0);
    list.ShowData();
    double sum = 0;
    for (int i = 0; i < list.Count(); ++i)
        sum += list.GetAt(i);
    const double s = Seconds(t0, Clock::now());
    if (list.Count() != count || list.m_list.GetItemCount() != count || sum <= 0)
        Fail("the stake list lost stakes");
    list.DestroyWindow();
    host.DestroyWindow();
    return s;
}

} // namespace

void LayOuts() {
    const std::string folder = Folder();
    const int n = 100;
    const std::string paths[2] = {IpFile(folder, n), IpFile(folder, 4 * n)};
    const BestTimes t = Best(n, [&](int count) { return LayOutSeconds(paths[count == n ? 0 : 1]); });
    Pair("qqq IPs", n, t.n, t.n4, "ms", 1e3);
    std::filesystem::remove_all(folder);
}

void CurveTables() {
    const std::string folder = Folder();
    const int n = 25;
    const std::string paths[2] = {IpFile(folder, n), IpFile(folder, 4 * n)};
    const BestTimes t = Best(n, [&](int count) { return CurveTableSeconds(paths[count == n ? 0 : 1], count); });
    Pair("pqxb_list IPs", n, t.n, t.n4, "ms", 1e3);
    std::filesystem::remove_all(folder);
}

void CrossingStakes() {
    const BestTimes t = Best(500, CrossingSeconds);
    Pair("crossing stakes pieces", 500, t.n, t.n4, "ms", 1e3);
}

void Conversions() {
    const int n = 2000, queries = 100000;
    double toStake[2] = {0, 0}, toPoint[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const int count = k == 0 ? n : 4 * n;
        NewDocument();
        const double length = StakedRoad(count);
        const CRoadStake road(CString(L"K"), false);
        if (!road.InitStatus() || road.m_arrPiece.GetSize() != count) Fail("the road did not build");
        std::mt19937 random(11);
        std::uniform_real_distribution<double> east(kEast - 20, kEast + 10.0 * count + 20), north(kNorth - 5, kNorth + 8);
        std::vector<AcGePoint3d> points;
        for (int i = 0; i < queries; ++i)
            points.emplace_back(east(random), north(random), 0);
        std::uniform_real_distribution<double> along(-10, length + 10);
        std::vector<double> stations;
        for (int i = 0; i < queries; ++i)
            stations.push_back(along(random));
        // The first conversion of each kind builds what the model keeps.
        double stake = 0;
        AcGePoint3d at;
        AcDbObjectId piece;
        road.Pt_GetZh(points[0], stake);
        road.Zh_GetPt(stations[0], at, piece);
        // A conversion leaves the road as it was: the rounds share it. A
        // round's seconds are all its queries'; a figure is one query's.
        toStake[k] = Least([&] {
                         int done = 0;
                         const auto t0 = Clock::now();
                         for (const AcGePoint3d& p : points)
                             done += road.Pt_GetZh(p, stake);
                         const double took = Seconds(t0, Clock::now());
                         if (done != queries) Fail("a conversion failed");
                         return took;
                     },
                     3) /
                     queries;
        toPoint[k] = Least([&] {
                         int done = 0;
                         const auto t0 = Clock::now();
                         for (double s : stations)
                             done += road.Zh_GetPt(s, at, piece);
                         const double took = Seconds(t0, Clock::now());
                         if (done != queries) Fail("a conversion failed");
                         return took;
                     },
                     3) /
                     queries;
    }
    Pair("point to stake pieces", n, toStake[0], toStake[1], "us", 1e6);
    Pair("station to point pieces", n, toPoint[0], toPoint[1], "us", 1e6);
}

void StakeLists() {
    const BestTimes t = Best(2500, StakeListSeconds);
    Pair("stake list window stakes", 2500, t.n, t.n4, "ms", 1e3);
}

} // namespace drawingbench

namespace drawingbench {

// Every road's stake model built by its code in a drawing of `roads` roads
// of 20 pieces each, from one selection of every road's staked pieces.
void Models() {
    const int n = 100;
    double seconds[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const int roads = k == 0 ? n : 4 * n;
        NewDocument();
        Layer(L"AXIS");
        for (int r = 0; r < roads; ++r) {
            const CString code = CString(L"R") + CString(std::to_wstring(r).c_str());
            double stake = 0;
            for (int i = 0; i < 20; ++i) {
                const AcGePoint3d a(kEast + 10.0 * i, kNorth + 50.0 * r, 0), b(kEast + 10.0 * (i + 1), kNorth + 50.0 * r, 0);
                auto* line = new AcDbLine(a, b);
                line->setLayer(L"AXIS");
                const AcDbObjectId id = Post(line);
                if (!DL::WriteStakeDef(id, code, L"路", stake, stake + 10, 0, false)) Fail("no stake record");
                stake += 10;
            }
        }
        // Building the models leaves the drawing as it was: the rounds share it.
        seconds[k] = Least([&] {
            const auto t0 = Clock::now();
            int built = 0;
            const stakemodel::PiecesByApp staked = CRoadStake::StakedPieces(false);
            for (int r = 0; r < roads; ++r) {
                CRoadStake road;
                road.Set(CString(L"R") + CString(std::to_wstring(r).c_str()), false, staked);
                built += road.InitStatus() && road.m_arrPiece.GetSize() == 20;
            }
            const double took = Seconds(t0, Clock::now());
            if (built != roads) Fail("a road did not build");
            return took;
        });
    }
    Pair("road models roads", n, seconds[0], seconds[1], "ms", 1e3);
}

} // namespace drawingbench
