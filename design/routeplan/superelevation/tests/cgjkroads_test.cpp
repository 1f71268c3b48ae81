// The superelevation design on a fresh installation, run through its dialog
// as a designer runs it ("计算", then "确定") on roads drawn at survey
// coordinates: the road's own grade and speed for every grade and speed the
// shipped criteria offer, with the superelevation file written; and
// neighbouring curves whose run-outs meet, whose rows make one transition
// across the tangent (or, where the section changes between them, leave the
// second curve out), named in the run log and a message; and curves with
// spirals, run out over their own spirals, whose sections are those of
// their spirals and arc.
#include "routeplan/superelevation/cgjkdlg.h"

#include "routeplan/superelevation/cgjkcal.h"
#include "routeplan/superelevation/ruletables.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/curprj.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"
#include "roadstore/spdfile.h"
#include "roadstore/stkcd.h"

#include "commonkit/regkey.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "drafting/entcreate.h"
#include "ge/planegeom.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace step = suitetest::step;

constexpr double kRoadEast = 500000.25;
constexpr double kRoadNorth = 3000000.75;
// The standard section of the test roads: a 7.5 m carriageway at -2 % and a
// 0.75 m shoulder at -3 % on each side.
constexpr double kLane = 7.5;
constexpr double kCrown = 2;
constexpr double kShoulder = -3;
// The file holds three decimals.
constexpr double kFileDigits = 0.0011;

// One piece of a test road: a straight (radius 0) or an arc turning left
// (+1) or right (-1).
struct Element {
    double length;
    double radius = 0;
    int turn = 0;
};

// A row of the written superelevation file: the stake and the slopes of
// each side from the centre line outward.
struct FileRow {
    double stake;
    std::vector<double> left, right;
};
using FileCurve = std::vector<FileRow>;

// The superelevation file read as its text says: "JD" lines, then rows of
// the stake, the left slopes outermost first, "=", the right slopes.
std::vector<FileCurve> ReadCg(const std::wstring& path) {
    std::vector<FileCurve> curves;
    std::istringstream in(platform::WideToUtf8(suitetest::ReadText(path.c_str())));
    std::string line;
    std::getline(in, line); // the tag line
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first)) continue;
        if (first.rfind("JD", 0) == 0) {
            curves.emplace_back();
            continue;
        }
        if (curves.empty()) curves.emplace_back();
        FileRow row{std::stod(first), {}, {}};
        bool right = false;
        for (std::string f; fields >> f;) {
            if (f == "=") {
                right = true;
                continue;
            }
            (right ? row.right : row.left).push_back(std::stod(f));
        }
        std::reverse(row.left.begin(), row.left.end());
        curves.back().push_back(row);
    }
    return curves;
}

// The carriageway slopes (left, right) at a stake of a curve's rows,
// linear between them; false outside the rows.
bool SlopesAt(const FileCurve& rows, double x, double& left, double& right) {
    if (rows.empty() || x < rows.front().stake || x > rows.back().stake) return false;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const FileRow &a = rows[i], &b = rows[i + 1];
        if (x < a.stake || x > b.stake) continue;
        const double k = b.stake > a.stake ? (x - a.stake) / (b.stake - a.stake) : 0;
        left = a.left[0] + k * (b.left[0] - a.left[0]);
        right = a.right[0] + k * (b.right[0] - a.right[0]);
        return true;
    }
    left = rows.back().left[0];
    right = rows.back().right[0];
    return true;
}

// A curve's six rows of superelevation e (percent) about the centre line
// on the test section, run out over lc1 before its arc and lc2 after it:
// the outer side at the inner crown after 2·crown·lc/(e + crown).
FileCurve OwnRows(double arcStart, double arcEnd, int turn, double e, double lc1, double lc2) {
    const double k1 = 2 * kCrown * lc1 / (e + kCrown), k2 = 2 * kCrown * lc2 / (e + kCrown);
    const double in = turn > 0 ? -1 : 1; // the sign of the left side at full superelevation
    const double stakes[6] = {arcStart - lc1, arcStart - lc1 + k1, arcStart,
                              arcEnd,         arcEnd + lc2 - k2,   arcEnd + lc2};
    FileCurve rows;
    for (int i = 0; i < 6; ++i) {
        double l = -kCrown, r = -kCrown;
        if (i == 1 || i == 4) (turn > 0 ? r : l) = kCrown;
        if (i == 2 || i == 3) {
            l = in * e;
            r = -in * e;
        }
        rows.push_back({stakes[i], {l, kShoulder}, {r, kShoulder}});
    }
    return rows;
}

// The same run out over the tangent at the rate 1/X: lc = B·(e + crown)·X.
FileCurve OwnRows(double arcStart, double arcEnd, int turn, double e, double x) {
    const double lc = kLane * (e + kCrown) / 100 * x;
    return OwnRows(arcStart, arcEnd, turn, e, lc, lc);
}

// The widening file's curve line: "JD<n>", the IP stake, the radius, the
// widening, the arc length and the two transition lengths, then its rows'
// stakes.
struct JkCurve {
    std::vector<double> values; // after "JD<n>"
    std::vector<double> stakes;
};
std::vector<JkCurve> ReadJk(const std::wstring& path) {
    std::vector<JkCurve> curves;
    std::istringstream in(platform::WideToUtf8(suitetest::ReadText(path.c_str())));
    std::string line;
    std::getline(in, line); // the tag line
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first)) continue;
        if (first.rfind("JD", 0) == 0) {
            curves.emplace_back();
            for (std::string f; fields >> f;)
                curves.back().values.push_back(std::stod(f));
        } else if (!curves.empty()) {
            curves.back().stakes.push_back(std::stod(first));
        }
    }
    return curves;
}

// The design dialog as the designer sees it when it opens.
class Probe : public CCgjkDlg {
public:
    using CCgjkDlg::CCgjkDlg;
    std::wstring grade, speed;
    std::vector<std::wstring> speeds;

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CCgjkDlg::OnInitDialog();
        if (m_gradeCombo.GetSafeHwnd() == nullptr) return result;
        CString text;
        if (m_gradeCombo.GetCurSel() >= 0) m_gradeCombo.GetLBText(m_gradeCombo.GetCurSel(), text);
        grade = text.GetString();
        m_speedCombo.GetWindowText(text);
        speed = text.GetString();
        for (int i = 0; i < m_speedCombo.GetCount(); ++i) {
            m_speedCombo.GetLBText(i, text);
            speeds.emplace_back(text.GetString());
        }
        return result;
    }
};

class CgjkRoadTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        m_checkMessageBoxes = false;
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_EQ(g_pVorlAppInfo, nullptr);
        g_pVorlAppInfo = new CVorlAppInfo();
        g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   suitetest::Native(L"T:\\P\\kv_stkcd.mdb"));
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
        suitetest::WriteText(L"T:\\P\\kvvrcfg.ini", L"[设计高程线位置]\r\n设计高程线=0\r\n");
        DL::ConnectTokv_stkcd();
        CStringArray roads;
        roads.Add(L"K");
        roads.Add(L"主线");
        ASSERT_TRUE(DL::WriteStake_Mdb(roads));
        DL::DisConnectkv_stkcd();
        for (const wchar_t* name : {L"Axis", L"Road", L"XRoad"})
            if (WithEdgeLayers() || std::wstring(name) == L"Axis") AddLayer(name);
        WriteSections({{0, false}, {5000, false}});
        db = std::make_unique<CAdoForDL>();
        db->AllowShowCntErr(false);
        ASSERT_TRUE(RoadPub::CntToCriterion(*db));
    }
    // Whether the drawing has the plan's edge layers "Road" and "XRoad"
    // from the start.
    virtual bool WithEdgeLayers() const { return true; }
    void TearDown() override {
        db.reset();
        CgJkAxisPieces().setLogicalLength(0);
        delete g_pVorlAppInfo;
        g_pVorlAppInfo = nullptr;
        DrawingTest::TearDown();
    }
    // The road's standard sections: at each stake the test section, with a
    // 3 m sidewalk at +1.5 % beyond the shoulders where asked.
    static void WriteSections(std::initializer_list<std::pair<double, bool>> sections) {
        HDM::CHdmDataFile hdm;
        for (auto [stake, sidewalk] : sections) {
            HDM::CSesData ses;
            ses.m_dStake = stake;
            for (HDM::CBlkDataArray* side : {&ses.m_LeftBlkArr, &ses.m_RightBlkArr}) {
                for (auto [type, width, slope] :
                     {std::tuple{HDM::kFastLane, kLane, -kCrown}, std::tuple{HDM::kShoulder, 0.75, kShoulder},
                      std::tuple{HDM::kSidewalk, 3.0, 1.5}}) {
                    if (type == HDM::kSidewalk && !sidewalk) continue;
                    HDM::CBlkData board;
                    board.m_nType = type;
                    board.m_dWidth = width;
                    board.m_dCrossSlope = slope;
                    board.m_nWiden = 1;
                    side->Add(board);
                }
            }
            hdm.m_SesArr.Add(ses);
        }
        ASSERT_TRUE(hdm.WriteSesFile(L"T:\\P\\K.hdm", nullptr));
    }
    static AcGePoint3d P(double x, double y) { return AcGePoint3d(kRoadEast + x, kRoadNorth + y, 0); }
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        entity->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        entity->close();
        return id;
    }
    // The road K from stake 0, heading east: its centre line on "Axis" with
    // its stakes and road information, its carriageway and outer edges on
    // "Road" and "XRoad"; each arc's start and end stakes in `arcs`.
    AcDbObjectIdArray DrawRoad(const std::vector<Element>& elements, int grade, double speed,
                               std::vector<std::pair<double, double>>* arcs = nullptr) {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        AcDbObjectIdArray pieces;
        AcGePoint3d at = P(0, 0);
        double heading = 0, stake = 0;
        for (const Element& e : elements) {
            const AcGeVector3d dir(std::cos(heading), std::sin(heading), 0), leftward(-dir.y, dir.x, 0);
            auto draw = [&](double d, const wchar_t* layer) {
                const AcGePoint3d from = at + leftward * d;
                if (e.radius <= 0) return Add(new AcDbLine(from, from + dir * e.length), layer);
                const AcGePoint3d centre = at + leftward * (e.turn * e.radius);
                const double a0 = std::atan2(at.y - centre.y, at.x - centre.x), sweep = e.length / e.radius;
                const double start = e.turn > 0 ? a0 : a0 - sweep, end = e.turn > 0 ? a0 + sweep : a0;
                return Add(new AcDbArc(centre, e.radius - e.turn * d, start, end), layer);
            };
            const AcDbObjectId piece = draw(0, L"Axis");
            pieces.append(piece);
            EXPECT_TRUE(DL::WriteStakeDef(piece, L"K", L"主线", stake, stake + e.length, 0, false));
            HhqxGlobe::SetRoadInfo(piece, L"K路", speed, grade);
            for (auto [offset, layer] : {std::pair{kLane, L"Road"}, std::pair{kLane + 0.75, L"XRoad"}})
                for (double side : {1.0, -1.0})
                    draw(side * offset, layer);
            if (e.radius > 0) {
                if (arcs) arcs->emplace_back(stake, stake + e.length);
                const AcGePoint3d centre = at + leftward * (e.turn * e.radius);
                const double a0 = std::atan2(at.y - centre.y, at.x - centre.x);
                const double a1 = a0 + e.turn * e.length / e.radius;
                at = centre + AcGeVector3d(std::cos(a1), std::sin(a1), 0) * e.radius;
                heading += e.turn * e.length / e.radius;
            } else {
                at = at + dir * e.length;
            }
            stake += e.length;
        }
        return pieces;
    }
    // A piece of a road laid out from IP rows: its element type (1 an arc,
    // 2 a spiral), its stakes and its start point.
    struct Piece {
        int type;
        double from, to;
        AcGePoint3d start;
    };
    // The road K from stake 0 laid out from its IP rows as the plan curve
    // dialog lays it out: from "Y X" of P(0, 0) through the rows between to
    // the end row, each unit drawn on "Axis", the curves tagged, every piece
    // staked with its road information. The pieces in stake order; those of
    // the curves in `curve`, the road's end stake in `end`.
    AcDbObjectIdArray DrawIpRoad(const std::vector<std::wstring>& rows, int grade, double speed,
                                 std::vector<Piece>& curve, double& end) {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        CStringArray lines;
        lines.Add(L"VORL80&K");
        lines.Add((L"-1 " + YX(0, 0) + L" 0").c_str());
        for (const std::wstring& row : rows)
            lines.Add(row.c_str());
        CArray<HhQx::CQxData, const HhQx::CQxData&> units;
        CString code;
        EXPECT_TRUE(HhQx::ReadJdFile(lines, units, true, code));
        AcDbObjectIdArray pieces;
        curve.clear();
        end = 0;
        for (INT_PTR i = 0; i < units.GetSize(); ++i) {
            HhQx::CQxData& unit = units[i];
            unit.Draw(L"Axis", false);
            if (unit.nQxType != 0) EXPECT_TRUE(unit.WriteExtendData(true, CString()));
            for (INT_PTR k = 0; k < unit.m_qxdyArr.GetSize(); ++k)
                HhqxGlobe::SetRoadInfo(unit.m_qxdyArr[k].entId, L"K路", speed, grade);
            const double from = end;
            EXPECT_TRUE(unit.WriteStakeData(L"DOZI_K", from, end, 1));
            for (INT_PTR k = 0; k < unit.m_qxdyArr.GetSize(); ++k) {
                const AcDbObjectId id = unit.m_qxdyArr[k].entId;
                pieces.append(id);
                if (unit.nQxType == 0) continue;
                Piece piece{unit.m_qxdyArr[k].nType, 0, 0, {}};
                EXPECT_TRUE(CRoadStake::GetEntZh(id, piece.from, piece.to, false));
                AcDbObjectPointer<AcDbCurve> drawn(id, AcDb::kForRead);
                EXPECT_EQ(drawn.openStatus(), Acad::eOk);
                if (drawn.openStatus() != Acad::eOk) continue;
                drawn->getStartPoint(piece.start);
                curve.push_back(piece);
            }
        }
        return pieces;
    }
    // A 主干路 of 60 km/h with one curve of R 200 m turning 50° to the
    // left (turn 1) or right (-1) at its IP, P(400, 0), 500 m from its end;
    // spirals of the parameters a1 before the arc and a2 after it, 0 for
    // none.
    static constexpr double kSpiralRadius = 200, kSpiralIp = 400;
    AcDbObjectIdArray SpiralRoad(double a1, double a2, std::vector<Piece>& curve, double& end, int turn = 1) {
        const double angle = turn * 50 * ge::kPi / 180, exit = 500;
        wchar_t ip[200];
        std::swprintf(ip, std::size(ip), L"1 %ls 100000000 %g %g %g 100000000", YX(kSpiralIp, 0).c_str(), a1,
                      kSpiralRadius, a2);
        return DrawIpRoad({ip, L"-2 " + YX(kSpiralIp + exit * std::cos(angle), exit * std::sin(angle))},
                          RoadPub::kMainRoad, 60, curve, end);
    }
    // "Y X" of P(x, y), as an IP row gives a point.
    static std::wstring YX(double x, double y) {
        CString t;
        t.Format(L"%.6f %.6f", kRoadNorth + y, kRoadEast + x);
        return t.GetString();
    }
    // The dialog run on the road's pieces with the steps, then "确定".
    Probe& Run(const AcDbObjectIdArray& pieces, double end, const std::wstring& steps) {
        probe = std::make_unique<Probe>(pieces, 0, end);
        Script(steps + L"\n" + step::Click(CCgjkDlg::IDC_OK));
        probe->DoModal();
        CDynUpdate::RunPending();
        return *probe;
    }
    static bool Shown(const std::wstring& text) {
        const auto lines = platform::Interaction::Instance().Transcript();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::wstring& l) { return l.find(text) != std::wstring::npos; });
    }
    static void RemoveResults() {
        for (const wchar_t* name : {L"T:\\P\\K.cg", L"T:\\P\\K.cgt", L"T:\\P\\K.jk", L"T:\\P\\K.log"})
            std::filesystem::remove(suitetest::Native(name));
    }
    std::unique_ptr<CAdoForDL> db; // the installation's criteria
    std::unique_ptr<Probe> probe;
};

// The grades by the numbers roads store (the order of the design code's
// kinds), with the speeds the shipped Road table offers each: the dialog
// lists the grades in the Road table's order, which is another one.
const struct {
    int grade;
    const wchar_t* name;
    const wchar_t* speeds;
} kGrades[] = {
    {0, L"主干路", L"40,50,60"},         {1, L"高速公路", L"80,100,120"},
    {2, L"一级公路", L"60,80,100"},      {3, L"二级公路", L"60,80"},
    {4, L"三级公路", L"30,40"},          {5, L"四级公路", L"20"},
    {6, L"快速路", L"60,80,100"},        {7, L"次干路", L"30,40,50"},
    {8, L"支路", L"20,30,40"},           {9, L"城市立交匝道", L"20,25,30,35,40,50,60,70,80"},
    {10, L"公路立交匝道", L"30,35,40,50,60,70,80"},
};

// Every grade and speed of the shipped Road table: a road set to it opens
// the dialog on its own grade and speed, with that grade's speeds, and
// "计算" then "确定" writes its superelevation file without a message: the
// curve of R 60 m (below every speed's radius without superelevation) at
// the superelevation the rules give it, run out at the typed rate 1/250.
TEST_F(CgjkRoadTest, EveryGradeAndSpeedOfTheShippedCriteriaRunsOnTheRoadsOwnGrade) {
    CStringArray names, allowed;
    ASSERT_GE(db->GetRecordFromDB(L"select Road_Name from Road", names), 0);
    ASSERT_GE(db->GetRecordFromDB(L"select Road_DsnSpeed from Road", allowed), 0);
    ASSERT_EQ(names.GetSize(), static_cast<INT_PTR>(std::size(kGrades)));
    ASSERT_EQ(allowed.GetSize(), names.GetSize());
    constexpr double kRadius = 60, kAlpha = 0.7, kRate = 250, kTangent = 400;
    for (INT_PTR g = 0; g < names.GetSize(); ++g) {
        const auto* row = std::find_if(std::begin(kGrades), std::end(kGrades),
                                       [&](const auto& r) { return names[g] == r.name; });
        ASSERT_NE(row, std::end(kGrades)) << platform::WideToUtf8(names[g].GetString());
        EXPECT_EQ(allowed[g], CString(row->speeds)) << platform::WideToUtf8(row->name);
        std::vector<std::wstring> speeds;
        std::wstringstream list(allowed[g].GetString());
        for (std::wstring s; std::getline(list, s, L',');)
            speeds.push_back(s);
        for (const std::wstring& speed : speeds) {
            const std::string what = platform::WideToUtf8(row->name) + " " + platform::WideToUtf8(speed);
            RemoveResults();
            CgJkRunLog().RemoveAll();
            platform::Interaction::Instance().Reset();
            std::vector<std::pair<double, double>> arcs;
            const AcDbObjectIdArray pieces = DrawRoad(
                {{kTangent}, {kRadius * kAlpha, kRadius, 1}, {kTangent}}, row->grade, std::stod(speed), &arcs);
            Probe& dialog = Run(pieces, 2 * kTangent + kRadius * kAlpha,
                                step::Lines({step::Check(CCgjkDlg::IDC_FIX_RATE),
                                             step::Set(CCgjkDlg::IDC_RATE, std::to_wstring(int(kRate))),
                                             step::Click(CCgjkDlg::IDC_CALC)}));
            EXPECT_EQ(dialog.grade, row->name) << what;
            EXPECT_EQ(dialog.speed, speed) << what;
            EXPECT_EQ(dialog.speeds, speeds) << what;
            EXPECT_FALSE(Shown(L"[msgbox")) << what;
            EXPECT_EQ(CgJkRunLog().GetSize(), 0) << what;
            ASSERT_TRUE(suitetest::NativeExists(L"T:\\P\\K.cg")) << what;
            EXPECT_TRUE(CProjManager::FileExist(CProjManager::eCg, L"K")) << what;

            // The curve's superelevation by the rules of its grade and speed.
            int code = 0;
            ASSERT_EQ(CgJkRule::FindSpeedCode(*db, row->grade, std::stoi(speed), code), CgJkRule::Found::kFound)
                << what;
            double e = 0;
            ASSERT_EQ(CgJkRule::CurveSuperelevation(*db, row->grade, code, 0, kCrown, kRadius, e),
                      CgJkRule::Found::kFound)
                << what;
            const std::vector<FileCurve> curves = ReadCg(L"T:\\P\\K.cg");
            ASSERT_EQ(curves.size(), 1u) << what;
            const FileCurve expected = OwnRows(arcs[0].first, arcs[0].second, 1, e, kRate);
            ASSERT_EQ(curves[0].size(), expected.size()) << what;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_NEAR(curves[0][i].stake, expected[i].stake, kFileDigits) << what << " row " << i;
                EXPECT_NEAR(curves[0][i].left[0], expected[i].left[0], kFileDigits) << what << " row " << i;
                EXPECT_NEAR(curves[0][i].right[0], expected[i].right[0], kFileDigits) << what << " row " << i;
            }
        }
    }
}

// Reverse curves of R 300 m, 4 % each, run out at the typed 1/100, which
// the run lengthens to the code's steepest rate about the centre line (CJJ
// 37-2012 at 60 km/h 1/175; the interchange ramps at 40 km/h 1/150): each
// run-out lc = 7.5 m × (4 % + 2 %) × X. Where the tangent T is shorter than
// 2·lc the run-outs meet: the run log and a message name both curves, the
// overlap 2·lc - T and the tangent they need, 2·lc, and the rows turn the
// section in one line from the first curve's -4 % / +4 % at its arc's end
// to the second's +4 % / -4 % at its arc's start (two curves turning the
// same way keep -4 % / +4 % across); no stake gets two cross slopes. A
// tangent long enough keeps each curve's own six rows.
TEST_F(CgjkRoadTest, CurvesWhoseRunoutsMeetTurnInOneTransition) {
    const struct {
        int grade;
        double speed, rate, tangent;
        int turn2; // the second curve's turn: -1 right, 1 left
    } cases[] = {
        {RoadPub::kMainRoad, 60, 175, 100, -1},
        {RoadPub::kCityRamp, 40, 150, 80, -1},
        {RoadPub::kHighwayRamp, 40, 150, 80, -1},
        {RoadPub::kMainRoad, 60, 175, 200, -1},
        {RoadPub::kMainRoad, 60, 175, 100, 1},
    };
    constexpr double kRadius = 300, kArc = 100, kLine = 300, kSlope = 4;
    for (const auto& c : cases) {
        const std::string what =
            std::to_string(c.grade) + " T " + std::to_string(c.tangent) + " turn " + std::to_string(c.turn2);
        RemoveResults();
        platform::Interaction::Instance().Reset();
        std::vector<std::pair<double, double>> arcs;
        const AcDbObjectIdArray pieces =
            DrawRoad({{kLine}, {kArc, kRadius, 1}, {c.tangent}, {kArc, kRadius, c.turn2}, {kLine}}, c.grade, c.speed,
                     &arcs);
        const double lc = kLane * (kSlope + kCrown) / 100 * c.rate;
        const bool meet = c.tangent < 2 * lc;
        Run(pieces, 2 * kLine + 2 * kArc + c.tangent,
            step::Lines({step::Check(CCgjkDlg::IDC_FIX_SLOPE), step::Set(CCgjkDlg::IDC_SLOPE, L"4"),
                         step::Check(CCgjkDlg::IDC_FIX_RATE), step::Set(CCgjkDlg::IDC_RATE, L"100"),
                         step::Click(CCgjkDlg::IDC_CALC), meet ? L"OK\nNo" : L"No"}));
        ASSERT_EQ(arcs.size(), 2u);
        const double a2 = arcs[0].second, b1 = arcs[1].first;
        const FileCurve own1 = OwnRows(arcs[0].first, a2, 1, kSlope, c.rate);
        const FileCurve own2 = OwnRows(b1, arcs[1].second, c.turn2, kSlope, c.rate);
        wchar_t told[400];
        std::swprintf(told, std::size(told),
                      L"弯道1与弯道2的超高缓和段重叠%.3fm,两弯道间的直线长%.3fm,超高缓和段需要直线长%.3fm,"
                      L"超高在两弯道间由弯道1的超高直接过渡到弯道2的超高",
                      2 * lc - c.tangent, c.tangent, 2 * lc);
        // Reverse curves turn 7.5 m × (4 % + 4 %) over the tangent, and the
        // message gives that rate beside the code's; curves turning the
        // same way keep their slope across.
        if (c.turn2 < 0) {
            const std::size_t used = std::wcslen(told);
            std::swprintf(told + used, std::size(told) - used, L",两弯道间的超高渐变率1/%.1f,规范的超高渐变率1/%g",
                          c.tangent / (kLane * 2 * kSlope / 100), c.rate);
        }
        bool logged = false;
        for (int i = 0; i < CgJkRunLog().GetSize(); ++i)
            logged = logged || CgJkRunLog()[i] == told;
        EXPECT_EQ(logged, meet) << what;
        EXPECT_EQ(Shown(told), meet) << what << " (the message)";

        const std::vector<FileCurve> curves = ReadCg(L"T:\\P\\K.cg");
        ASSERT_EQ(curves.size(), 2u) << what;
        // Rows at one stake hold one cross slope.
        std::vector<FileRow> rows;
        for (const FileCurve& curve : curves)
            rows.insert(rows.end(), curve.begin(), curve.end());
        for (const FileRow& a : rows)
            for (const FileRow& b : rows)
                if (std::fabs(a.stake - b.stake) < kFileDigits) {
                    EXPECT_NEAR(a.left[0], b.left[0], kFileDigits) << what << " at " << a.stake;
                    EXPECT_NEAR(a.right[0], b.right[0], kFileDigits) << what << " at " << a.stake;
                }
        if (!meet) {
            for (int k = 0; k < 2; ++k) {
                const FileCurve& own = k == 0 ? own1 : own2;
                ASSERT_EQ(curves[k].size(), own.size()) << what;
                for (std::size_t i = 0; i < own.size(); ++i) {
                    EXPECT_NEAR(curves[k][i].stake, own[i].stake, kFileDigits) << what << " row " << i;
                    EXPECT_NEAR(curves[k][i].left[0], own[i].left[0], kFileDigits) << what << " row " << i;
                    EXPECT_NEAR(curves[k][i].right[0], own[i].right[0], kFileDigits) << what << " row " << i;
                }
            }
            continue;
        }
        // Along the road, as a reader of the file takes it (linear between
        // the rows of the curve that covers the stake, the crown where none
        // does): each curve's own rows up to its arc, one line between.
        for (double x = arcs[0].first - lc - 5; x <= arcs[1].second + lc + 5; x += 0.5) {
            double left = -kCrown, right = -kCrown;
            if (x > a2 && x < b1) {
                const double to = c.turn2 > 0 ? -kSlope : kSlope; // the second curve's left side
                left = -kSlope + (to + kSlope) * (x - a2) / (b1 - a2);
                right = -left;
            } else {
                SlopesAt(x <= a2 ? own1 : own2, x, left, right);
            }
            int covering = 0;
            for (const FileCurve& curve : curves) {
                double l = 0, r = 0;
                if (!SlopesAt(curve, x, l, r)) continue;
                ++covering;
                EXPECT_NEAR(l, left, kFileDigits) << what << " at " << x;
                EXPECT_NEAR(r, right, kFileDigits) << what << " at " << x;
            }
            if (x > own1.front().stake && x < own2.back().stake) EXPECT_GE(covering, 1) << what << " at " << x;
        }
    }
}

// Where the section changes on the tangent (a sidewalk begins), the
// curves' rows cannot make one transition board by board: the second curve
// is left out of the file and named, and the first keeps its own six rows;
// no stake gets two cross slopes.
TEST_F(CgjkRoadTest, CurvesOfDifferentSectionsAreNotJoined) {
    WriteSections({{0, false}, {450, false}, {450, true}, {5000, true}});
    std::vector<std::pair<double, double>> arcs;
    const AcDbObjectIdArray pieces =
        DrawRoad({{300}, {100, 300, 1}, {100}, {100, 300, -1}, {300}}, RoadPub::kMainRoad, 60, &arcs);
    Run(pieces, 900,
        step::Lines({step::Check(CCgjkDlg::IDC_FIX_SLOPE), step::Set(CCgjkDlg::IDC_SLOPE, L"4"),
                     step::Check(CCgjkDlg::IDC_FIX_RATE), step::Set(CCgjkDlg::IDC_RATE, L"100"),
                     step::Click(CCgjkDlg::IDC_CALC), L"OK", L"No"}));
    const double lc = kLane * (4 + kCrown) / 100 * 175;
    wchar_t told[300];
    std::swprintf(told, std::size(told),
                  L"弯道1与弯道2的超高缓和段重叠%.3fm,两弯道间的直线长100.000m,超高缓和段需要直线长%.3fm,"
                  L"两弯道的超高不能连成一段过渡,弯道2未计算超高",
                  2 * lc - 100, 2 * lc);
    EXPECT_TRUE(Shown(told));
    ASSERT_GE(CgJkRunLog().GetSize(), 2);
    EXPECT_EQ(CgJkRunLog()[CgJkRunLog().GetSize() - 2], CString(told));
    EXPECT_EQ(CgJkRunLog()[CgJkRunLog().GetSize() - 1], CString(L"未完成的弯道:2"));
    const std::vector<FileCurve> curves = ReadCg(L"T:\\P\\K.cg");
    ASSERT_EQ(curves.size(), 1u);
    const FileCurve own = OwnRows(arcs[0].first, arcs[0].second, 1, 4, 175);
    ASSERT_EQ(curves[0].size(), own.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_NEAR(curves[0][i].stake, own[i].stake, kFileDigits) << i;
        EXPECT_NEAR(curves[0][i].left[0], own[i].left[0], kFileDigits) << i;
        EXPECT_NEAR(curves[0][i].right[0], own[i].right[0], kFileDigits) << i;
    }
}

// Curves with spirals on a 主干路 of 60 km/h, R 200 m turning 50° to the
// left, at the typed 4 %: each side runs out over the spiral on its side
// of the arc (A²/R: 160²/200 = 128 m before it, 140²/200 = 98 m after it),
// a curve with one spiral over that spiral on both sides, a single arc at
// the rate of the settings, 1/200 (7.5 m × (4 % + 2 %) × 200 = 90 m). All
// lie between the code's steepest rate, 1/175 (78.75 m), and the flattest,
// 1/330 (148.5 m), so none is lengthened or shortened. The widening (R
// 200 m needs it) takes the same transitions, and its IP stake is the
// curve's start stake plus the tangent from its start to the IP, 400 m.
TEST_F(CgjkRoadTest, SpiralsAreTheCurvesRunoffs) {
    constexpr double kSlope = 4;
    // The widening file's IP stake takes a spiral's shift by the first term
    // of its series, L²/24R, leaving out L⁴/2688R³ (1.2 cm for 128 m at R
    // 200 m): within this of the true tangent.
    constexpr double kShiftSeries = 0.02;
    const struct {
        const char* what;
        double a1, a2;   // the spirals' parameters, 0 for none
        double lc1, lc2; // the run-offs before and after the arc
    } rows[] = {
        {"spiral 128 m, arc, spiral 98 m", 160, 140, 128, 98},
        {"arc, spiral 98 m", 0, 140, 98, 98},
        {"spiral 128 m, arc", 160, 0, 128, 128},
        {"single arc", 0, 0, 90, 90},
    };
    for (const auto& row : rows) {
        RemoveResults();
        CgJkRunLog().RemoveAll();
        platform::Interaction::Instance().Reset();
        suitetest::WriteText(L"T:\\P\\kvvrcfg.ini",
                             L"[设计高程线位置]\r\n设计高程线=0\r\n[超高加宽]\r\n超高渐变率=200\r\n");
        std::vector<Piece> curve;
        double end = 0;
        const AcDbObjectIdArray pieces = SpiralRoad(row.a1, row.a2, curve, end);
        const auto arc = std::find_if(curve.begin(), curve.end(), [](const Piece& p) { return p.type == 1; });
        ASSERT_NE(arc, curve.end()) << row.what;
        ASSERT_EQ(curve.size(), std::size_t(1 + (row.a1 > 0) + (row.a2 > 0))) << row.what;
        // Nothing is logged: the widening plan is joined over a spiral as
        // over a tangent.
        const bool spiral = row.a1 > 0 || row.a2 > 0;
        Run(pieces, end,
            step::Lines({step::Check(CCgjkDlg::IDC_FIX_SLOPE), step::Set(CCgjkDlg::IDC_SLOPE, L"4"),
                         step::Click(CCgjkDlg::IDC_CALC)}));
        EXPECT_EQ(CgJkRunLog().GetSize(), 0)
            << row.what << ": "
            << (CgJkRunLog().GetSize() ? platform::WideToUtf8(CgJkRunLog()[0].GetString()) : "");
        const std::vector<FileCurve> curves = ReadCg(L"T:\\P\\K.cg");
        ASSERT_EQ(curves.size(), 1u) << row.what;
        const FileCurve expected = OwnRows(arc->from, arc->to, 1, kSlope, row.lc1, row.lc2);
        ASSERT_EQ(curves[0].size(), expected.size()) << row.what;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(curves[0][i].stake, expected[i].stake, kFileDigits) << row.what << " row " << i;
            EXPECT_NEAR(curves[0][i].left[0], expected[i].left[0], kFileDigits) << row.what << " row " << i;
            EXPECT_NEAR(curves[0][i].right[0], expected[i].right[0], kFileDigits) << row.what << " row " << i;
        }

        const std::vector<JkCurve> widen = ReadJk(L"T:\\P\\K.jk");
        ASSERT_EQ(widen.size(), 1u) << row.what;
        ASSERT_EQ(widen[0].values.size(), 6u) << row.what;
        ASSERT_EQ(widen[0].stakes.size(), 4u) << row.what;
        EXPECT_NEAR(widen[0].values[4], row.lc1, kFileDigits) << row.what;
        EXPECT_NEAR(widen[0].values[5], row.lc2, kFileDigits) << row.what;
        EXPECT_NEAR(widen[0].stakes[0], arc->from - row.lc1, kFileDigits) << row.what;
        EXPECT_NEAR(widen[0].stakes[3], arc->to + row.lc2, kFileDigits) << row.what;
        const Piece& first = curve.front();
        EXPECT_NEAR(widen[0].values[0], first.from + first.start.distanceTo(P(kSpiralIp, 0)),
                    spiral ? kShiftSeries : kFileDigits)
            << row.what;
    }
}

// Two curves turning left on a 三级公路 of 40 km/h, R 120 m and R 180 m,
// each with spirals of 40 m, their widening transitions fixed at 50 m (or
// 100 m): on a tangent of less than 20 m (120 m) the first curve's
// transition out, from its arc's end, reaches past the start of the
// second's. The widening is JTG D20-2006's two-lane 一类 value of each
// radius from the shipped Road_Widen (Min_Radius <= R < Max_Radius) times 4
// lanes / 2 (7.5 m each side counts as two 3.5 m lanes). Where the
// transitions meet, the rows make one transition across the tangent as the
// superelevation does: the first curve's record runs from its own start
// over its arc and ends at the second's arc start at the second's full
// widening, the second's record starts there; between the arcs the inner
// edge widens linearly from the first's widening to the second's, and no
// stake gets two widenings. The run log and the message say so. A tangent
// long enough keeps each curve's own four rows. Where the superelevation,
// at the typed 4 % and 1/200 (7.5 m × 6 % × 200 = 90 m from each arc),
// is not joined, its rows on the tangent take the joined widening: the
// diagram file's inner edge lies (7.5 m + the widening) × its slope from
// the centre line. Where a sidewalk begins on the tangent, the curves'
// widths cannot make one transition board by board: the second curve's
// widening is left out and named, the first keeps its own four rows.
TEST_F(CgjkRoadTest, SameWayCurvesWhoseWideningTransitionsMeetWidenInOneTransition) {
    constexpr double kLs = 40, kR1 = 120, kR2 = 180, kTurn = 30 * ge::kPi / 180;
    auto tableWidening = [&](double radius) {
        CString sql;
        sql.Format(L"select Widen_Value from Road_Widen where Widen_Type = 1 and Min_Radius <= %g and %g < Max_Radius",
                   radius, radius);
        CStringArray values;
        EXPECT_GE(db->GetRecordFromDB(sql, values), 0);
        EXPECT_EQ(values.GetSize(), 1) << radius;
        return values.GetSize() == 1 ? std::stod(values[0].GetString()) * 4 / 2 : 0.0;
    };
    const double w1 = tableWidening(kR1), w2 = tableWidening(kR2);
    ASSERT_GT(w1, w2);
    const struct {
        double between;      // the distance between the IPs
        double widenLength;  // the fixed widening transition
        bool rate;           // 4 % at 1/200 typed
        bool sidewalk;       // from the middle of the tangent on
    } cases[] = {{130, 50, false, false}, {260, 50, false, false}, {231, 100, true, false}, {231, 100, true, true}};
    for (const auto& c : cases) {
        const std::string what = "IPs " + std::to_string(int(c.between)) + " m apart, transitions " +
                                 std::to_string(int(c.widenLength)) + " m" + (c.sidewalk ? ", a sidewalk" : "");
        const double kWidenLength = c.widenLength;
        RemoveResults();
        CgJkRunLog().RemoveAll();
        platform::Interaction::Instance().Reset();
        wchar_t ip1[200], ip2[200];
        std::swprintf(ip1, std::size(ip1), L"1 %ls 100000000 %.6f %g %.6f 100000000", YX(300, 0).c_str(),
                      std::sqrt(kR1 * kLs), kR1, std::sqrt(kR1 * kLs));
        const double x2 = 300 + c.between * std::cos(kTurn), y2 = c.between * std::sin(kTurn);
        std::swprintf(ip2, std::size(ip2), L"1 %ls 100000000 %.6f %g %.6f 100000000", YX(x2, y2).c_str(),
                      std::sqrt(kR2 * kLs), kR2, std::sqrt(kR2 * kLs));
        std::vector<Piece> curve;
        double end = 0;
        const AcDbObjectIdArray pieces =
            DrawIpRoad({ip1, ip2, L"-2 " + YX(x2 + 300 * std::cos(2 * kTurn), y2 + 300 * std::sin(2 * kTurn))},
                       RoadPub::kThirdClassHighway, 40, curve, end);
        ASSERT_EQ(curve.size(), 6u) << what;
        for (int k : {0, 2, 3, 5})
            ASSERT_EQ(curve[k].type, 2) << what << " piece " << k;
        const double hy1 = curve[1].from, yh1 = curve[1].to, hy2 = curve[4].from, yh2 = curve[4].to;
        const double tangent = curve[3].from - curve[2].to;
        const double overlap = (yh1 + kWidenLength) - (hy2 - kWidenLength);
        ASSERT_EQ(overlap > 0, tangent < 2 * (kWidenLength - kLs)) << what;
        const bool meet = overlap > 0 && !c.sidewalk; // joined
        const double walk = (curve[2].to + curve[3].from) / 2;
        if (c.sidewalk)
            WriteSections({{0, false}, {walk, false}, {walk, true}, {5000, true}});
        else
            WriteSections({{0, false}, {5000, false}});
        if (c.rate) ASSERT_GT(hy2 - yh1, 2 * 90.0) << what << ": the superelevation is not joined";
        std::wstring steps = step::Lines({step::Check(CCgjkDlg::IDC_FIX_WIDEN_LEN),
                                          step::Set(CCgjkDlg::IDC_WIDEN_LEN, std::to_wstring(int(kWidenLength)))});
        if (c.rate)
            steps += L"\n" + step::Lines({step::Check(CCgjkDlg::IDC_FIX_SLOPE), step::Set(CCgjkDlg::IDC_SLOPE, L"4"),
                                          step::Check(CCgjkDlg::IDC_FIX_RATE), step::Set(CCgjkDlg::IDC_RATE, L"200")});
        steps += L"\n" + step::Lines({step::Click(CCgjkDlg::IDC_CALC), overlap > 0 ? L"OK\nNo" : L"No"});
        Run(pieces, end, steps);
        wchar_t told[300];
        std::swprintf(told, std::size(told),
                      L"弯道1与弯道2的加宽缓和段重叠%.3fm,两弯道间的直线长%.3fm,加宽缓和段需要直线长%.3fm,"
                      L"加宽在两弯道间由弯道1的加宽直接过渡到弯道2的加宽",
                      overlap, tangent, tangent + overlap);
        bool logged = false;
        for (int i = 0; i < CgJkRunLog().GetSize(); ++i)
            logged = logged || CgJkRunLog()[i] == told;
        EXPECT_EQ(logged, meet) << what << "\n" << platform::WideToUtf8(told);
        EXPECT_EQ(Shown(told), meet) << what << " (the message)";
        if (c.sidewalk) {
            std::swprintf(told, std::size(told),
                          L"弯道1与弯道2的加宽缓和段重叠%.3fm,两弯道间的直线长%.3fm,加宽缓和段需要直线长%.3fm,"
                          L"两弯道的加宽不能连成一段过渡,弯道2未计算加宽",
                          overlap, tangent, tangent + overlap);
            EXPECT_TRUE(Shown(told)) << what;
            ASSERT_GE(CgJkRunLog().GetSize(), 2) << what;
            EXPECT_EQ(CgJkRunLog()[CgJkRunLog().GetSize() - 2], CString(told)) << what;
            EXPECT_EQ(CgJkRunLog()[CgJkRunLog().GetSize() - 1], CString(L"未完成的弯道:2")) << what;
        }

        // The widening file's rows as the superelevation file's: the stake,
        // then each side's board widths from the centre line outward.
        const std::vector<FileCurve> jk = ReadCg(L"T:\\P\\K.jk");
        ASSERT_EQ(jk.size(), c.sidewalk ? 1u : 2u) << what;
        // The rows expected: the stake and the inner (left) carriageway.
        std::vector<std::vector<std::pair<double, double>>> expected;
        if (meet) {
            expected = {{{hy1 - kWidenLength, kLane}, {hy1, kLane + w1}, {yh1, kLane + w1}, {hy2, kLane + w2}},
                        {{hy2, kLane + w2}, {yh2, kLane + w2}, {yh2 + kWidenLength, kLane}}};
        } else {
            expected = {{{hy1 - kWidenLength, kLane}, {hy1, kLane + w1}, {yh1, kLane + w1},
                         {yh1 + kWidenLength, kLane}},
                        {{hy2 - kWidenLength, kLane}, {hy2, kLane + w2}, {yh2, kLane + w2},
                         {yh2 + kWidenLength, kLane}}};
        }
        for (std::size_t k = 0; k < jk.size(); ++k) {
            ASSERT_EQ(jk[k].size(), expected[k].size()) << what << " JD" << k + 1;
            for (std::size_t r = 0; r < expected[k].size(); ++r) {
                EXPECT_NEAR(jk[k][r].stake, expected[k][r].first, kFileDigits) << what << " JD" << k + 1 << " " << r;
                EXPECT_NEAR(jk[k][r].left[0], expected[k][r].second, kFileDigits)
                    << what << " JD" << k + 1 << " " << r;
                EXPECT_NEAR(jk[k][r].right[0], kLane, kFileDigits) << what << " JD" << k + 1 << " " << r;
            }
        }
        // Along the road, linear between the rows (the linear widening):
        // every curve covering a stake gives it the one width, the curve's
        // own by its transitions, between the arcs of joined curves the line
        // from the first's widening to the second's.
        auto widthAt = [&](double x) {
            if (x >= hy1 && x <= yh1) return kLane + w1;
            if (x >= hy2 && x <= yh2) return kLane + w2;
            if (meet && x > yh1 && x < hy2) return kLane + w1 + (w2 - w1) * (x - yh1) / (hy2 - yh1);
            double width = kLane;
            if (x > hy1 - kWidenLength && x < hy1) width += w1 * (x - (hy1 - kWidenLength)) / kWidenLength;
            if (x > yh1 && x < yh1 + kWidenLength) width += w1 * (yh1 + kWidenLength - x) / kWidenLength;
            if (c.sidewalk) return width; // the second curve is not widened
            if (x > hy2 - kWidenLength && x < hy2) width += w2 * (x - (hy2 - kWidenLength)) / kWidenLength;
            if (x > yh2 && x < yh2 + kWidenLength) width += w2 * (yh2 + kWidenLength - x) / kWidenLength;
            return width;
        };
        for (double x = hy1 - kWidenLength - 5; x <= yh2 + kWidenLength + 5; x += 0.5) {
            for (const FileCurve& k : jk) {
                double left = 0, right = 0;
                if (!SlopesAt(k, x, left, right)) continue;
                EXPECT_NEAR(left, widthAt(x), kFileDigits) << what << " at " << x;
            }
        }
        // The diagram file: the stake, the two slopes, the heights of the
        // centre line, the left and the right edge.
        std::istringstream cgt(platform::WideToUtf8(suitetest::ReadText(L"T:\\P\\K.cgt")));
        std::string line;
        std::getline(cgt, line); // the tag line
        int onTangent = 0;
        while (std::getline(cgt, line)) {
            std::istringstream fields(line);
            double stake = 0, leftSlope = 0, rightSlope = 0, centre = 0, leftHeight = 0;
            if (!(fields >> stake >> leftSlope >> rightSlope >> centre >> leftHeight)) continue;
            if (!(stake > yh1 + kFileDigits && stake < hy2 - kFileDigits)) continue;
            ++onTangent;
            EXPECT_NEAR(leftHeight, widthAt(stake) * leftSlope / 100, kFileDigits) << what << " at " << stake;
        }
        if (c.rate) EXPECT_EQ(onTangent, 4) << what;
    }
}

// The roads of the main job and of its long road as their IP files give
// them (examples/road.tjd, scripts/tests/longroad/road.tjd), laid out from
// P(0, 0): each IP's place east and north of the start, its spirals'
// parameters and its radius, then the end point.
struct JobIp {
    double x, y, a1, radius, a2;
};
struct JobRoadRows {
    const char* name;
    std::vector<JobIp> ips;
    double endX, endY;
};
const JobRoadRows kJobRoad{"the job's road",
                           {{150, 0, 63.245553, 100, 63.245553}, {250, 120, 52.915026, 80, 52.915026}},
                           380,
                           140};
const JobRoadRows kLongRoad{"the long road",
                            {{350, 0, 100, 200, 100},
                             {308.165, 478.173, 122.474487, 250, 122.474487},
                             {475.933, 678.111, 59.160798, 100, 59.160798},
                             {263.813, 930.906, 219.089023, 600, 219.089023},
                             {-8.079, 1057.691, 42.426407, 60, 42.426407}},
                            23.332,
                            1416.720};

// The job's standard section (road.hdm) from the road's start to its end:
// a 7 m carriageway at -1.5 % and a 3 m sidewalk at +1.5 % each side, the
// carriageway's widening flag (the line's 8th field) as given; or, where
// given, sections at these stakes with these carriageway slopes (percent).
constexpr double kJobLane = 7, kJobCrown = 1.5;
void WriteJobSections(double end, int widen, std::vector<std::pair<double, double>> sections = {}) {
    if (sections.empty()) sections = {{0, -kJobCrown}, {end, -kJobCrown}};
    CString text = L"VORL90&K\r\n[StartCross]\r\n[EndCross]\r\n";
    for (auto [stake, slope] : sections) {
        CString board;
        board.Format(L"1 7.000 %.3f 0 0.460 0.150 0.000 %d\r\n4 3.000 1.500 0 0.200 0.000 0.000 0\r\n", slope,
                     widen);
        CString line;
        line.Format(L"K%.3f\r\nLeft 0\r\n%sRight 0\r\n%s", stake, board.GetString(), board.GetString());
        text += line;
    }
    suitetest::WriteText(L"T:\\P\\K.hdm", text.GetString());
}

// One curve of a job road as laid out: its arc's stakes, its spirals'
// lengths and its turn (1 left, -1 right).
struct JobCurve {
    double arcFrom, arcTo, ls1, ls2, radius;
    int turn;
};

// The plan's edges as a designer has drawn them before the design: each
// centre-line piece offset to both sides, the carriageway's edge kLane
// from it on "Road", the shoulder's kLane + 0.75 on "XRoad", none of them
// with the piece's stake record.
void DrawEdges(const AcDbObjectIdArray& pieces) {
    for (const AcDbObjectId& id : pieces) {
        AcDbObjectPointer<AcDbCurve> axis(id, AcDb::kForRead);
        ASSERT_EQ(axis.openStatus(), Acad::eOk);
        for (auto [offset, layer] : {std::pair{kLane, L"Road"}, std::pair{kLane + 0.75, L"XRoad"}})
            for (double side : {1.0, -1.0}) {
                AcDbVoidPtrArray made;
                ASSERT_EQ(axis->getOffsetCurves(side * offset, made), Acad::eOk);
                ASSERT_EQ(made.length(), 1);
                auto* edge = static_cast<AcDbEntity*>(made[0]);
                edge->setLayer(layer);
                // An edge is no piece of the road: without its stake record.
                resbuf* stakeRecord = acutBuildList(1001, L"DOZI_K", 0);
                edge->setXData(stakeRecord);
                acutRelRb(stakeRecord);
                AcDbObjectId added;
                ASSERT_EQ(KV::Append(edge, added), Acad::eOk);
                edge->close();
            }
    }
}


// The job roads drawn, staked and given their sections in a drawing that,
// as the job's, has no edge layers.
class CgjkJobRoadTest : public CgjkRoadTest {
protected:
    bool WithEdgeLayers() const override { return false; }
    // Each call starts afresh: no result files, an empty run log and
    // interaction.
    AcDbObjectIdArray JobRoad(const JobRoadRows& road, int grade, double speed, int widen,
                              std::vector<JobCurve>& curves, double& end) {
        RemoveResults();
        CgJkRunLog().RemoveAll();
        platform::Interaction::Instance().Reset();
        std::vector<std::wstring> rows;
        for (const JobIp& ip : road.ips) {
            wchar_t row[200];
            std::swprintf(row, std::size(row), L"1 %ls 100000000 %.6f %g %.6f 100000000", YX(ip.x, ip.y).c_str(),
                          ip.a1, ip.radius, ip.a2);
            rows.emplace_back(row);
        }
        rows.push_back(L"-2 " + YX(road.endX, road.endY));
        std::vector<Piece> pieces;
        const AcDbObjectIdArray axis = DrawIpRoad(rows, grade, speed, pieces, end);
        curves.clear();
        double before = 0;
        for (const Piece& piece : pieces) {
            const double length = piece.to - piece.from;
            if (piece.type != 2) {
                curves.push_back({piece.from, piece.to, before, 0, 0, 0});
                before = 0;
            } else if (!curves.empty() && curves.back().ls2 == 0 &&
                       std::fabs(curves.back().arcTo - piece.from) < road::kSameStake) {
                curves.back().ls2 = length; // the spiral after the arc
            } else {
                before = length;
            }
        }
        EXPECT_EQ(curves.size(), road.ips.size()) << road.name;
        for (std::size_t i = 0; i < curves.size() && i < road.ips.size(); ++i) {
            const double x0 = i == 0 ? 0 : road.ips[i - 1].x, y0 = i == 0 ? 0 : road.ips[i - 1].y;
            const double x2 = i + 1 < road.ips.size() ? road.ips[i + 1].x : road.endX;
            const double y2 = i + 1 < road.ips.size() ? road.ips[i + 1].y : road.endY;
            const JobIp& ip = road.ips[i];
            const double cross = (ip.x - x0) * (y2 - ip.y) - (ip.y - y0) * (x2 - ip.x);
            curves[i].turn = cross > 0 ? 1 : -1;
            curves[i].radius = ip.radius;
        }
        WriteJobSections(end, widen);
        return axis;
    }
};

// The road's centre line as drawn: its pieces in stake order, each with
// its start stake (the lengths before it), its length and whether it is
// drawn in the road's direction.
struct AxisPiece {
    AcDbObjectId id;
    double from, length;
    bool forward;
};
std::vector<AxisPiece> CentreLine(const AcDbObjectIdArray& pieces, AcGePoint3d at) {
    std::vector<AxisPiece> line;
    double stake = 0;
    for (const AcDbObjectId& id : pieces) {
        AcDbObjectPointer<AcDbCurve> c(id, AcDb::kForRead);
        EXPECT_EQ(c.openStatus(), Acad::eOk);
        if (c.openStatus() != Acad::eOk) return line;
        AcGePoint3d s, e;
        double endParam = 0, length = 0;
        c->getStartPoint(s);
        c->getEndPoint(e);
        c->getEndParam(endParam);
        c->getDistAtParam(endParam, length);
        const bool forward = s.distanceTo(at) < e.distanceTo(at);
        line.push_back({id, stake, length, forward});
        at = forward ? e : s;
        stake += length;
    }
    return line;
}

// A point by the centre line: the stake of its nearest centre-line point
// and its distance from there, positive on the road's left.
struct Station {
    double stake, offset;
};
Station Locate(const std::vector<AxisPiece>& line, const AcGePoint3d& q) {
    Station best{0, 0};
    double nearest = -1;
    for (const AxisPiece& piece : line) {
        AcDbObjectPointer<AcDbCurve> c(piece.id, AcDb::kForRead);
        AcGePoint3d on;
        if (c.openStatus() != Acad::eOk || c->getClosestPointTo(q, on) != Acad::eOk) continue;
        const double distance = on.distanceTo(q);
        if (nearest >= 0 && distance >= nearest) continue;
        double along = 0;
        AcGeVector3d tangent;
        c->getDistAtPoint(on, along);
        c->getFirstDeriv(on, tangent);
        if (!piece.forward) tangent = -tangent;
        const double cross = tangent.x * (q.y - on.y) - tangent.y * (q.x - on.x);
        best = {piece.from + (piece.forward ? along : piece.length - along),
                cross >= 0 ? distance : -distance};
        nearest = distance;
    }
    return best;
}

// One edge piece of a layer: its points every metre or less (both ends
// among them) located by the centre line.
struct EdgePiece {
    std::vector<AcGePoint3d> points;
    std::vector<Station> stations;
};
std::vector<EdgePiece> EdgePieces(AcDbDatabase* db, const wchar_t* layer,
                                  const std::vector<AxisPiece>& line) {
    std::vector<EdgePiece> pieces;
    suitetest::ForEachEntity<AcDbCurve>(
        db,
        [&](const AcDbCurve& c) {
            double endParam = 0, length = 0;
            c.getEndParam(endParam);
            c.getDistAtParam(endParam, length);
            const int n = std::max(2, int(std::ceil(length)));
            EdgePiece piece;
            for (int i = 0; i <= n; ++i) {
                AcGePoint3d p;
                c.getPointAtDist(length * i / n, p);
                piece.points.push_back(p);
                piece.stations.push_back(Locate(line, p));
            }
            if (piece.stations.front().stake > piece.stations.back().stake) {
                std::reverse(piece.points.begin(), piece.points.end());
                std::reverse(piece.stations.begin(), piece.stations.end());
            }
            pieces.push_back(piece);
        },
        suitetest::EntityFilter().Layer(layer));
    return pieces;
}

// The widening at stake x of a curve widened by w from W1 to W2 with its
// transitions from W0 and to W3: from the narrow end k = 0 to the full
// widening at k = 1 linearly (mode 0) or as 4k³ - 3k⁴ (mode 1).
double WideningAt(double x, const double (&W)[4], double w, int mode) {
    if (x <= W[0] || x >= W[3]) return 0;
    if (x >= W[1] && x <= W[2]) return w;
    const double k = x < W[1] ? (x - W[0]) / (W[1] - W[0]) : (W[3] - x) / (W[3] - W[2]);
    return mode == 0 ? w * k : w * (4 * k * k * k - 3 * k * k * k * k);
}

// The widened plan of curves with spirals on both sides, on one side or
// none, turning left and right, the widening drawn linearly or as the
// high-order curve, its transitions over the spirals or (a fixed length)
// within or beyond them: after "计算" and "确定" the run log is empty and,
// on "Road" and "XRoad", the inner edge lies the board width plus the
// widening at every stake (the fixed 1.2 m from the arc's start to its
// end, growing over each transition by the curve's rule), the outer edge
// the board width, and each side's pieces follow each other from the
// road's start to its end without gap or overlap.
TEST_F(CgjkRoadTest, WidenedEdgesFollowTheWideningOverSpiralsAndTangents) {
    constexpr double kWiden = 1.2;
    constexpr const wchar_t* kWidenText = L"1.2";
    // Points on the drawn transitions, whose chords (a hundredth of a
    // transition, 1.5 m at most) depart from the curve by c²/8R, 1.5 mm
    // on R 190 m at most.
    constexpr double kDrawnTol = 0.002;
    // Edge pieces meet within this, in plan and in stake.
    constexpr double kJointTol = 0.001;
    const struct {
        const char* what;
        double a1, a2; // the spirals' parameters, 0 for none
        int turn;      // 1 left, -1 right
        int mode;      // 0 linear, 1 high-order
        double fixed;  // a fixed widening transition length, 0 for none
        double lw1, lw2;
    } rows[] = {
        // The transitions as the curve's run-outs (SpiralsAreTheCurvesRunoffs):
        // over each spiral (A²/R), over the one spiral on both sides, a
        // single arc's 7.5 m × (4 % + 2 %) × 200 = 90 m; or the fixed length.
        {"spirals both sides, left, linear", 160, 140, 1, 0, 0, 128, 98},
        {"spirals both sides, right, high-order", 160, 140, -1, 1, 0, 128, 98},
        {"entry spiral, right", 160, 0, -1, 0, 0, 128, 128},
        {"exit spiral, left, high-order", 0, 140, 1, 1, 0, 98, 98},
        {"single arc, right", 0, 0, -1, 0, 0, 90, 90},
        {"spirals, left, 60 m within them", 160, 140, 1, 1, 60, 60, 60},
        {"spirals, right, 150 m beyond them", 160, 140, -1, 0, 150, 150, 150},
    };
    for (const auto& row : rows) {
        RemoveResults();
        CgJkRunLog().RemoveAll();
        platform::Interaction::Instance().Reset();
        suitetest::WriteText(L"T:\\P\\kvvrcfg.ini",
                             L"[设计高程线位置]\r\n设计高程线=0\r\n[超高加宽]\r\n超高渐变率=200\r\n");
        std::vector<Piece> curve;
        double end = 0;
        const AcDbObjectIdArray pieces = SpiralRoad(row.a1, row.a2, curve, end, row.turn);
        DrawEdges(pieces);
        const auto arc = std::find_if(curve.begin(), curve.end(), [](const Piece& p) { return p.type == 1; });
        ASSERT_NE(arc, curve.end()) << row.what;
        std::wstring steps =
            step::Lines({step::Check(CCgjkDlg::IDC_FIX_SLOPE), step::Set(CCgjkDlg::IDC_SLOPE, L"4"),
                         step::Check(CCgjkDlg::IDC_FIX_WIDEN), step::Set(CCgjkDlg::IDC_WIDEN, kWidenText),
                         step::Choose(CCgjkDlg::IDC_WIDEN_MODE, row.mode)});
        if (row.fixed > 0)
            steps +=
                L"\n" + step::Lines({step::Check(CCgjkDlg::IDC_FIX_WIDEN_LEN),
                                     step::Set(CCgjkDlg::IDC_WIDEN_LEN, std::to_wstring(int(row.fixed)))});
        Run(pieces, end, steps + L"\n" + step::Click(CCgjkDlg::IDC_CALC));
        EXPECT_FALSE(Shown(L"error]")) << row.what;
        EXPECT_EQ(CgJkRunLog().GetSize(), 0)
            << row.what << ": "
            << (CgJkRunLog().GetSize() ? platform::WideToUtf8(CgJkRunLog()[0].GetString()) : "");

        const double W[4] = {arc->from - row.lw1, arc->from, arc->to, arc->to + row.lw2};
        const std::vector<AxisPiece> line = CentreLine(pieces, P(0, 0));
        for (auto [layer, board] : {std::pair{L"Road", kLane}, std::pair{L"XRoad", kLane + 0.75}}) {
            const std::string where = std::string(row.what) + " " + platform::WideToUtf8(layer);
            // No edge carries the stake record of the centre-line piece it
            // was offset from.
            int staked = 0;
            suitetest::ForEachEntity<AcDbCurve>(
                Db(),
                [&](const AcDbCurve& c) {
                    if (resbuf* record = c.xData(L"DOZI_K")) {
                        ++staked;
                        acutRelRb(record);
                    }
                },
                suitetest::EntityFilter().Layer(layer));
            EXPECT_EQ(staked, 0) << where;
            std::vector<EdgePiece> sides[2]; // inner, outer
            for (EdgePiece& piece : EdgePieces(Db(), layer, line)) {
                const bool inner = piece.stations[piece.stations.size() / 2].offset * row.turn > 0;
                sides[inner ? 0 : 1].push_back(piece);
            }
            for (int side = 0; side < 2; ++side) {
                const std::string what = where + (side == 0 ? " inner" : " outer");
                std::vector<EdgePiece>& edge = sides[side];
                ASSERT_FALSE(edge.empty()) << what;
                double worst = 0, worstAt = 0;
                for (const EdgePiece& piece : edge)
                    for (const Station& at : piece.stations) {
                        const double widening = side == 0 ? WideningAt(at.stake, W, kWiden, row.mode) : 0;
                        const double off = std::fabs(std::fabs(at.offset) - (board + widening));
                        if (off > worst) std::tie(worst, worstAt) = std::pair{off, at.stake};
                    }
                EXPECT_LE(worst, kDrawnTol) << what << " at " << worstAt;
                std::sort(edge.begin(), edge.end(), [](const EdgePiece& a, const EdgePiece& b) {
                    return a.stations.front().stake < b.stations.front().stake;
                });
                EXPECT_NEAR(edge.front().stations.front().stake, 0, kJointTol) << what;
                EXPECT_NEAR(edge.back().stations.back().stake, end, kJointTol) << what;
                for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
                    const double was = edge[i].stations.back().stake,
                                 next = edge[i + 1].stations.front().stake;
                    EXPECT_NEAR(next, was, kJointTol) << what << " after " << was;
                    EXPECT_LE(edge[i].points.back().distanceTo(edge[i + 1].points.front()), kJointTol)
                        << what << " after " << was;
                }
            }
        }
    }
}

// A standard section that changes on a spiral (a sidewalk begins 40 m into
// the entry spiral or 40 m before the end of the exit spiral) changes
// within the curve: the curve gets no superelevation, the run log names it
// and no superelevation file is written.
TEST_F(CgjkRoadTest, ASectionChangeOnEitherSpiralIsWithinTheCurve) {
    for (bool onEntry : {true, false}) {
        RemoveResults();
        CgJkRunLog().RemoveAll();
        platform::Interaction::Instance().Reset();
        std::vector<Piece> curve;
        double end = 0;
        const AcDbObjectIdArray pieces = SpiralRoad(160, 140, curve, end);
        ASSERT_EQ(curve.size(), 3u);
        const double change = onEntry ? curve.front().from + 40 : curve.back().to - 40;
        WriteSections({{0, false}, {change, false}, {change, true}, {5000, true}});
        Run(pieces, end,
            step::Lines({step::Check(CCgjkDlg::IDC_FIX_SLOPE), step::Set(CCgjkDlg::IDC_SLOPE, L"4"),
                         step::Click(CCgjkDlg::IDC_CALC), L"No"}));
        bool logged = false;
        for (int i = 0; i < CgJkRunLog().GetSize(); ++i)
            logged = logged || CgJkRunLog()[i] == L"弯道1处取超高弯道处的横断面失败";
        EXPECT_TRUE(logged) << (onEntry ? "entry" : "exit");
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\K.cg")) << (onEntry ? "entry" : "exit");
    }
}


// What the design tables give the job roads' curves: the superelevation
// (percent) and the widening (m, 0 for none) of each curve, for 4 lanes (a
// 7 m carriageway each side counts as two 3.5 m lanes). 主干路 60 km/h (CJJ
// 37-2012): R 100 and 80 m lie below the limit radius with superelevation,
// 150 m, and take the maximum, 4 %; a lane of 小型车 widens 0.35 m for 60 <
// R <= 100. 二级公路 80 km/h (JTG D20-2006): R 250 m and less take the 8 %
// of the limit radius 250 m, R 600 m (550 to 710) 5 %; the two-lane
// widening of 一类 is 0.4 m for 200 <= R <= 250, 0.8 m for 100 <= R < 150
// and 1.2 m for 50 <= R < 70, none above 250 m, times 4 / 2.
struct JobDesign {
    const JobRoadRows* road;
    int grade;
    double speed;
    std::vector<double> super, widen;
};
const JobDesign kJobDesigns[] = {
    {&kJobRoad, RoadPub::kMainRoad, 60, {4, 4}, {4 * 0.35, 4 * 0.35}},
    {&kLongRoad, RoadPub::kSecondClassHighway, 80, {8, 8, 8, 5, 8}, {2 * 0.4, 2 * 0.4, 2 * 0.8, 0, 2 * 1.2}},
};

bool JobRunLogHas(const wchar_t* part) {
    for (int i = 0; i < CgJkRunLog().GetSize(); ++i)
        if (CgJkRunLog()[i].Find(part) >= 0) return true;
    return false;
}

std::string JobRunLogText() {
    std::string text;
    for (int i = 0; i < CgJkRunLog().GetSize(); ++i)
        text += platform::WideToUtf8(CgJkRunLog()[i].GetString()) + "\n";
    return text;
}

// With the carriageways' widening flag set, every curve of the job roads
// gets its superelevation and its widening whatever was widened before it,
// in a drawing without the plan's edge layers (as the job's): the widened
// edges are not drawn, which the run log says, and the centre line's
// offsets do not stay on its layer as pieces of the road. The run log names
// no curve whose turn was not found and none unfinished, the
// superelevation file holds every curve at the table's superelevation over
// its arc, the widening file every curve the table widens at the table's
// widening.
TEST_F(CgjkJobRoadTest, EveryCurveGetsItsSuperelevationAndWideningWhateverWasWidenedBeforeIt) {
    for (const JobDesign& design : kJobDesigns) {
        const std::string what = design.road->name;
        std::vector<JobCurve> curves;
        double end = 0;
        const AcDbObjectIdArray pieces = JobRoad(*design.road, design.grade, design.speed, 1, curves, end);
        ASSERT_EQ(curves.size(), design.super.size()) << what;
        Run(pieces, end, step::Lines({step::Click(CCgjkDlg::IDC_CALC), L"OK", L"No"}));
        EXPECT_FALSE(JobRunLogHas(L"判断道路转向错")) << what << "\n" << JobRunLogText();
        EXPECT_FALSE(JobRunLogHas(L"未完成的弯道")) << what << "\n" << JobRunLogText();
        EXPECT_TRUE(JobRunLogHas(L"处修改加宽图失败")) << what << "\n" << JobRunLogText();

        const std::vector<FileCurve> cg = ReadCg(L"T:\\P\\K.cg");
        ASSERT_EQ(cg.size(), curves.size()) << what;
        for (std::size_t k = 0; k < curves.size(); ++k) {
            const JobCurve& c = curves[k];
            int onArc = 0;
            for (const FileRow& row : cg[k]) {
                if (row.stake < c.arcFrom - kFileDigits || row.stake > c.arcTo + kFileDigits) continue;
                ++onArc;
                EXPECT_NEAR(row.left[0], -c.turn * design.super[k], kFileDigits) << what << " JD" << k + 1;
                EXPECT_NEAR(row.right[0], c.turn * design.super[k], kFileDigits) << what << " JD" << k + 1;
            }
            EXPECT_EQ(onArc, 2) << what << " JD" << k + 1;
        }
        const std::vector<JkCurve> jk = ReadJk(L"T:\\P\\K.jk");
        std::vector<std::pair<double, double>> widened, expected;
        for (const JkCurve& c : jk)
            if (c.values.size() >= 3) widened.emplace_back(c.values[1], c.values[2]);
        for (std::size_t k = 0; k < curves.size(); ++k)
            if (design.widen[k] > 0) expected.emplace_back(curves[k].radius, design.widen[k]);
        ASSERT_EQ(widened.size(), expected.size()) << what;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_NEAR(widened[k].first, expected[k].first, kFileDigits) << what << " " << k;
            EXPECT_NEAR(widened[k].second, expected[k].second, kFileDigits) << what << " " << k;
        }
    }
}


// The job's superelevation file as the job ships it (designed for 主干路
// 60: JD1 4 %, JD2 5 %), here a stale one.
constexpr const wchar_t* kStaleCg = L"VORL40&K\r\nJD1 0\r\n"
                                    L"82.877 1.500 -1.500 = -1.500 1.500\r\n"
                                    L"104.695 1.500 -1.500 = 1.500 1.500\r\n"
                                    L"122.877 1.500 -4.000 = 4.000 1.500\r\n"
                                    L"170.483 1.500 -4.000 = 4.000 1.500\r\n"
                                    L"188.665 1.500 -1.500 = 1.500 1.500\r\n"
                                    L"210.483 1.500 -1.500 = -1.500 1.500\r\n"
                                    L"JD2 0\r\n"
                                    L"251.584 1.500 -1.500 = -1.500 1.500\r\n"
                                    L"267.738 1.500 1.500 = -1.500 1.500\r\n"
                                    L"286.584 1.500 5.000 = -5.000 1.500\r\n"
                                    L"309.457 1.500 5.000 = -5.000 1.500\r\n"
                                    L"328.303 1.500 1.500 = -1.500 1.500\r\n"
                                    L"344.457 1.500 -1.500 = -1.500 1.500\r\n";

// A rerun ("计算", Yes to both "已经存在" questions) over the stale files of
// the project: a curve the section file says not to widen (the flag 0, as
// the job's road.hdm has it) is not unfinished, so where no curve needs
// superelevation (the job's road at 支路 20 km/h and at 城市立交匝道 20
// km/h: R 100 and 80 m lie above the radius without superelevation, 70 m,
// CJJ 37-2012; they need widening) the superelevation files are deleted
// and taken out of the project, and where none is widened the widening
// file too; the long road at 二级公路 80 km/h gets its five curves at the
// table's superelevation. Where curves are unfinished (a section change
// inside each curve of the job's road) and none has rows, the old files
// stay as they were and the run log says so.
TEST_F(CgjkJobRoadTest, ARerunLeavesNoStaleFileWithoutAWord) {
    const struct {
        const JobRoadRows* road;
        int grade;
        double speed;
        std::vector<double> super; // empty: no curve needs superelevation
        bool unfinished;
        const wchar_t* steps; // after the two questions
    } rows[] = {
        {&kJobRoad, RoadPub::kBranchRoad, 20, {}, false, L""},
        {&kJobRoad, RoadPub::kCityRamp, 20, {}, false, L""},
        {&kLongRoad, RoadPub::kSecondClassHighway, 80, kJobDesigns[1].super, false, L"OK\nNo"},
        {&kJobRoad, RoadPub::kMainRoad, 60, {}, true, L"No"},
    };
    for (const auto& row : rows) {
        const std::string what = std::string(row.road->name) + " grade " + std::to_string(row.grade);
        std::vector<JobCurve> curves;
        double end = 0;
        const AcDbObjectIdArray pieces = JobRoad(*row.road, row.grade, row.speed, 0, curves, end);
        if (row.unfinished)
            WriteJobSections(end, 0, {{0, -1.5}, {150, -1.5}, {150, -2}, {300, -2}, {300, -1.5}, {end, -1.5}});
        // The files of an earlier run, its tag line first.
        suitetest::WriteText(L"T:\\P\\K.cg", kStaleCg);
        suitetest::WriteText(L"T:\\P\\K.cgt", L"VORL40&K\r\nstale\r\n");
        suitetest::WriteText(L"T:\\P\\K.jk", L"VORL40&K\r\nstale\r\n");
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eCg, L"K", L"T:\\P\\K.cg"));
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eCgt, L"K", L"T:\\P\\K.cgt"));
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eJk, L"K", L"T:\\P\\K.jk"));
        std::wstring steps = step::Lines({step::Click(CCgjkDlg::IDC_CALC), L"Yes", L"Yes"});
        if (*row.steps) steps += L"\n" + std::wstring(row.steps);
        Run(pieces, end, steps);
        EXPECT_EQ(JobRunLogHas(L"未完成的弯道"), row.unfinished) << what << "\n" << JobRunLogText();
        if (row.unfinished) {
            EXPECT_EQ(suitetest::ReadText(L"T:\\P\\K.cg"), kStaleCg) << what;
            for (const wchar_t* path : {L"T:\\P\\K.cg", L"T:\\P\\K.cgt"})
                EXPECT_TRUE(JobRunLogHas((std::wstring(L"有弯道未完成,保留原文件") + path).c_str()))
                    << what << "\n" << JobRunLogText();
            continue;
        }
        EXPECT_FALSE(JobRunLogHas(L"保留原文件")) << what << "\n" << JobRunLogText();
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\K.jk")) << what;
        EXPECT_FALSE(CProjManager::FileExist(CProjManager::eJk, L"K")) << what;
        if (row.super.empty()) {
            EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\K.cg")) << what;
            EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\K.cgt")) << what;
            EXPECT_FALSE(CProjManager::FileExist(CProjManager::eCg, L"K")) << what;
            EXPECT_FALSE(CProjManager::FileExist(CProjManager::eCgt, L"K")) << what;
            continue;
        }
        const std::vector<FileCurve> cg = ReadCg(L"T:\\P\\K.cg");
        ASSERT_EQ(cg.size(), curves.size()) << what;
        for (std::size_t k = 0; k < curves.size(); ++k)
            for (const FileRow& r : cg[k])
                if (r.stake >= curves[k].arcFrom - kFileDigits && r.stake <= curves[k].arcTo + kFileDigits)
                    EXPECT_NEAR(r.right[0], curves[k].turn * row.super[k], kFileDigits) << what << " JD" << k + 1;
    }
}


// Where the run-outs of neighbouring curves are joined across a short
// tangent, the run log and the message give the rate the joined transition
// reaches beside the code's (CJJ 37-2012 at 60 km/h 1/175 about the centre
// line, JTG D20-2006 at 80 km/h 1/200): the 7 m carriageway turns from the
// first curve's superelevation at its arc's end to the second's at its
// arc's start, through the flat section (e1 + e2) for reverse curves, from
// one to the other (|e2 - e1|) for curves turning the same way.
TEST_F(CgjkJobRoadTest, AJoinedTransitionTellsItsRateBesideTheCodes) {
    const double codeRates[] = {175, 200};
    for (std::size_t d = 0; d < std::size(kJobDesigns); ++d) {
        const JobDesign& design = kJobDesigns[d];
        const std::string what = design.road->name;
        std::vector<JobCurve> curves;
        double end = 0;
        const AcDbObjectIdArray pieces = JobRoad(*design.road, design.grade, design.speed, 0, curves, end);
        Run(pieces, end, step::Lines({step::Click(CCgjkDlg::IDC_CALC), L"OK", L"No"}));
        for (std::size_t k = 0; k + 1 < curves.size(); ++k) {
            const JobCurve &a = curves[k], &b = curves[k + 1];
            const double change = a.turn != b.turn ? design.super[k] + design.super[k + 1]
                                                   : std::fabs(design.super[k + 1] - design.super[k]);
            wchar_t tail[200];
            std::swprintf(tail, std::size(tail),
                          L"超高在两弯道间由弯道%zu的超高直接过渡到弯道%zu的超高,两弯道间的超高渐变率1/%.1f,"
                          L"规范的超高渐变率1/%g",
                          k + 1, k + 2, (b.arcFrom - a.arcTo) / (kJobLane * change / 100), codeRates[d]);
            bool logged = false;
            for (int i = 0; i < CgJkRunLog().GetSize(); ++i) {
                const std::wstring line = CgJkRunLog()[i].GetString();
                logged = logged || (line.size() > std::wcslen(tail) &&
                                    line.compare(line.size() - std::wcslen(tail), std::wstring::npos, tail) == 0);
            }
            EXPECT_TRUE(logged) << what << " JD" << k + 1 << ": " << platform::WideToUtf8(tail) << "\n"
                                << JobRunLogText();
            EXPECT_TRUE(Shown(tail)) << what << " JD" << k + 1 << " (the message)";
        }
    }
}


// "确定" with "关联更新" on the job's road at 二级公路 80 km/h: the run-outs,
// lengthened to the code's 1/200, put the first row before the road's start
// and the last past its end; the dynamic update then calculates the
// sections (the slope results and the earthwork) at every row of the
// superelevation file on the road, none outside it.
TEST_F(CgjkJobRoadTest, TheRelatedUpdateGivesEveryChangePointOnTheRoadItsSection) {
    std::vector<JobCurve> curves;
    double end = 0;
    const AcDbObjectIdArray pieces =
        JobRoad(kJobRoad, RoadPub::kSecondClassHighway, 80, 0, curves, end);
    std::wstring ground;
    for (int stake = 0; stake < end; stake += 20)
        ground += std::to_wstring(stake) + L" 96 -30 96 30 96\r\n";
    wchar_t line[100];
    std::swprintf(line, std::size(line), L"%.3f 96 -30 96 30 96\r\n", end);
    suitetest::WriteText(L"T:\\P\\K.bghn", ground + line);
    std::swprintf(line, std::size(line), L"0 100\r\n%.3f 104\r\n", end);
    suitetest::WriteText(L"T:\\P\\K.bgs", line);
    HDM::CNewRoadSpd slopes(0, end);
    slopes.m_nFlag = 1;
    ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\P\\K.spd", slopes, 0));
    // The results of an earlier calculation, at the road's start.
    HDM::CHdrDataArray oldSlopes;
    HDM::CHdrData slope;
    oldSlopes.Add(slope);
    ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\P\\K.hdr", oldSlopes));
    HDM::CEwkDataArray oldEarthwork;
    HDM::CEwkData earthwork;
    oldEarthwork.Add(earthwork);
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\P\\K.ewk", oldEarthwork));

    Run(pieces, end, step::Lines({step::Click(CCgjkDlg::IDC_CALC), L"OK", L"No"}));
    const std::vector<FileCurve> cg = ReadCg(L"T:\\P\\K.cg");
    ASSERT_EQ(cg.size(), 2u);
    ASSERT_FALSE(cg.front().empty());
    EXPECT_LT(cg.front().front().stake, 0) << "the first run-out begins before the road";
    EXPECT_GT(cg.back().back().stake, end) << "the last run-out ends past the road";
    HDM::CHdrDataArray hdr;
    ASSERT_NE(HDM::ReadHdrFile(L"T:\\P\\K.hdr", hdr), 0);
    HDM::CEwkDataArray ewk;
    ASSERT_TRUE(HDM::ReadEwkFile(L"T:\\P\\K.ewk", ewk));
    auto holds = [](const auto& records, double stake) {
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            if (std::fabs(records[i].m_dStake - stake) < kFileDigits) return true;
        return false;
    };
    int onRoad = 0;
    for (const FileCurve& curve : cg)
        for (const FileRow& row : curve) {
            if (row.stake < 0 || row.stake > end) continue;
            ++onRoad;
            EXPECT_TRUE(holds(hdr, row.stake)) << "slope results at " << row.stake;
            EXPECT_TRUE(holds(ewk, row.stake)) << "earthwork at " << row.stake;
        }
    EXPECT_GE(onRoad, 7);
    for (INT_PTR i = 0; i < ewk.GetSize(); ++i) {
        EXPECT_GE(ewk[i].m_dStake, -kFileDigits);
        EXPECT_LE(ewk[i].m_dStake, end + kFileDigits);
    }
}

} // namespace
