// The stake dimensioner: preparing for a road, the stakes each mode labels,
// the thinning of close stakes, typed stakes and the refresh after a road
// moved.
#include "stakedimtest.h"

#include "drafting/entcreate.h"
#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/definestake.h"
#include "roadstore/stkcd.h"
#include "testkit/blockdata.h"
#include "testkit/entities.h"

#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using stakedimtest::Drawn;
using stakedimtest::P;

// Allowance for stakes and coordinates that come from calculation and are compared with whole
// numbers.
constexpr double kStakeDimTol = 1e-6;
// The arc of the road turns a quarter over 60 m.
const double kRadius = 120 / ge::kPi;

// The two tags of road K's labels: automatic ones and those set by hand or at the road's ends.
// Most counts below take both together.
const std::vector<std::wstring> kApps = {L"AUTO_STK_K", L"MANU_STK_K"};

// What the dynamic update was asked.
class RecordingUpdate : public CStakeDimUpdate {
public:
    // Reports success and counts the calls, so a test can tell that a refresh with nothing to do
    // made no backup.
    bool BackUpDwg() override {
        ++backups;
        return true;
    }
    void SetTipMsg(const wchar_t* text) override { tips.push_back(text); }
    // Joins kind and text into one string, so a single comparison checks both.
    void AddUpdateLog(int kind, const wchar_t* text) override {
        logs.push_back(std::to_wstring(kind) + L" " + text);
    }
    int backups = 0;
    std::vector<std::wstring> tips, logs;
};

// Sets up the system tables and default project settings, and offers a road whose feature stakes
// are round numbers.
class StakeDimModesTest : public stakedimtest::StakeDimTest {
protected:
    // The settings are written before any dimensioner exists, because its constructor already
    // reads them. A test that needs others has to rewrite the file before it creates one.
    void SetUp() override {
        StakeDimTest::SetUp();
        SystemTables();
        Settings(L"");
    }
    // The project's settings: the base line, the point names' table and any
    // further lines of the label section.
    static void Settings(const std::wstring& styleLines, int table = 0) {
        suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini",
                             L"[桩号标注设置]\r\n基本参数=1000 50 0 0 1 0 1 1 K 0 0 0 0 0 1 3\r\n" +
                                 styleLines + L"[特征点标注字符设置]\r\n字符类型=" + std::to_wstring(table) +
                                 L"\r\n");
    }
    // Line 0–100 east, a quarter arc 100–160 turning left, line 160–230
    // north; `dy` moves the whole road north.
    std::vector<AcDbObjectId> Road(const wchar_t* code = L"K", double dy = 0) {
        const AcDbObjectId a = Line(P(0, dy), P(100, dy));
        const AcDbObjectId b = Arc(P(100, kRadius + dy), kRadius, -90, 0);
        const AcDbObjectId c = Line(P(100 + kRadius, kRadius + dy), P(100 + kRadius, kRadius + 70 + dy));
        Stake(a, 0, 100, code);
        Stake(b, 100, 160, code);
        Stake(c, 160, 230, code);
        return {a, b, c};
    }
    // Rounds to three decimals so that calculated stakes can be compared exactly with the expected
    // set. It shows which stakes are labelled, not how many texts each one has.
    static std::set<double> Stakes(const std::map<double, std::vector<std::wstring>>& texts) {
        std::set<double> out;
        for (const auto& [stake, list] : texts)
            out.insert(std::round(stake * 1000) / 1000);
        return out;
    }
    // Unlike Stakes, this keeps the order and any duplicates, which matter when a list of units is
    // checked.
    static std::vector<double> StakesOf(const CArray<CStakeDimUnit, CStakeDimUnit&>& units) {
        std::vector<double> out;
        for (INT_PTR i = 0; i < units.GetSize(); ++i)
            out.push_back(std::round(units[i].m_dStake * 1000) / 1000);
        return out;
    }
    // Moves the geometry and writes no stake record, so the road keeps its stakes at a new place.
    // Each entity is closed again before the dimensioner has to open it.
    static void Move(const std::vector<AcDbObjectId>& ids, double dy) {
        for (AcDbObjectId id : ids) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, dy, 0)));
            entity->close();
        }
    }
};

// The features are the arc's start, middle and end (100, 130, 160), the whole stakes come every
// 50, and 0 and 230 are the ends. Stake 100 is both a feature and a whole stake and must get one
// label, the named one.
TEST_F(StakeDimModesTest, AutomaticLabelsAreTheFeatureAndWholeStakesThinned) {
    Road();
    CStakeDim dim(CString(L"K"), false);
    ASSERT_TRUE(dim.InitStatus());
    EXPECT_DOUBLE_EQ(dim.m_dTextHeight, 2.5);
    ASSERT_TRUE(dim.AutoDim());
    auto texts = TextsByStake(kApps);
    EXPECT_EQ(Stakes(texts), (std::set<double>{0, 50, 100, 130, 150, 160, 200, 230}));
    EXPECT_EQ(texts[100], std::vector<std::wstring>{L"ZY K0+100"}) << "one label, named from the table";
    EXPECT_EQ(texts[130], std::vector<std::wstring>{L"QZ K0+130"});
    EXPECT_EQ(texts[160], std::vector<std::wstring>{L"YZ K0+160"});
    EXPECT_EQ(texts[50], std::vector<std::wstring>{L"K0+050"});
    for (const Drawn& element : Entities(kApps)) {
        EXPECT_EQ(element.app, L"AUTO_STK_K");
        EXPECT_EQ(element.layer, L"VR-ZH-DIM");
    }

    // Again: the old labels go first.
    const size_t count = Entities(kApps).size();
    ASSERT_TRUE(dim.AutoDim());
    EXPECT_EQ(Entities(kApps).size(), count);
}

// A short chain of 50 m at the continuous stake 50 (K0+050 = K0+100, both
// whole stakes): the chain's label names the spot, and no whole stake is
// labelled there again; the stakes after it carry the chain's numbers.
TEST_F(StakeDimModesTest, AChainPointIsLabelledOnceByItsChainLabel) {
    // Has to be in the project before the dimensioner prepares for the road, as it changes the
    // numbers written on the labels.
    suitetest::WriteText(L"T:\\Prj\\K.dl", L"VORL80\r\n50 100\r\n");
    Road();
    CStakeDim dim(CString(L"K"), false);
    ASSERT_TRUE(dim.InitStatus());
    ASSERT_TRUE(dim.AutoDim());
    auto texts = TextsByStake(kApps);
    EXPECT_EQ(texts.count(50), 0u) << "a stake label at the chain point: " << texts[50].size();
    // The labels are still found by their continuous stake; the chain changes the text alone: 150
    // + 50 = 200.
    EXPECT_EQ(texts[150], std::vector<std::wstring>{L"K0+200"}) << "continuous 150 is K0+200";
    std::vector<std::wstring> chain;
    // The chain's texts are looked for in the whole drawing by their content, not by the tags of
    // the stake labels.
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        const std::wstring s = text.textStringConst();
        if (s.find(L"=") != std::wstring::npos || s.find(L"链") != std::wstring::npos) chain.push_back(s);
    });
    EXPECT_EQ(chain, (std::vector<std::wstring>{L"K0+050=K0+100", L"短链 50m"}));
}

// The label style beside the centre line, on its left, the texts across the
// road, centred on the flag (as the shipped settings have it).
constexpr const wchar_t* kBesideLeft = L"标注参数=0 0 2.5 0.25 1\r\n路中=1 1 1 1 0 0.5 0\r\n";

// On a curve the labels stand on its inside, where its intersection point's
// label leaves room; on the straights on the style's side (left). Each road
// is a line 0–100 east, an arc from 100 turning by the row's angle (left
// when positive) and a line on along the arc's end.
TEST_F(StakeDimModesTest, OnACurveTheLabelsStandOnItsInside) {
    Settings(kBesideLeft);
    // A switchback of 200° over 100 m.
    const double switchback = 90 / ge::kPi;
    // In the last column 1 stands for the left of the road and -1 for the right, seen along rising
    // stakes. On a left turn the inside is the left, so the style's side and the curve's side
    // agree there; the right turns show the change.
    const struct {
        double radius, turnDeg, after;
        std::map<double, int> sides;
    } rows[] = {
        {kRadius, -90, 70, {{0, 1}, {50, 1}, {100, -1}, {130, -1}, {150, -1}, {160, -1}, {200, 1}, {230, 1}}},
        {switchback, 200, 60, {{0, 1}, {50, 1}, {100, 1}, {150, 1}, {200, 1}, {250, 1}, {260, 1}}},
        {switchback, -200, 60, {{0, 1}, {50, 1}, {100, -1}, {150, -1}, {200, -1}, {250, 1}, {260, 1}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.turnDeg);
        const double turn = row.turnDeg * ge::kPi / 180, left = turn > 0 ? 1 : -1;
        // For the switchback this gives 100 + 90/π × 200 × π/180 = 200 as the arc's end and 260 as
        // the road's.
        const double arcEnd = 100 + row.radius * std::fabs(turn), roadEnd = arcEnd + row.after;
        // The road's point and direction at a stake.
        const auto road = [&](double s, AcGePoint3d& at, AcGeVector3d& along) {
            if (s <= 100) {
                at = P(s, 0);
                along = AcGeVector3d(1, 0, 0);
                return;
            }
            // Around the centre on the side the arc turns to, from straight
            // across from it.
            const double phi = -left * ge::kPi / 2 + left * (std::min(s, arcEnd) - 100) / row.radius;
            at = P(100 + row.radius * std::cos(phi), left * row.radius + row.radius * std::sin(phi));
            along = AcGeVector3d(-left * std::sin(phi), left * std::cos(phi), 0);
            // The angle stops growing at the arc's end, so the direction is the end tangent there
            // and the rest of the stake is laid off straight along it.
            if (s > arcEnd) at += along * (s - arcEnd);
        };
        AcGePoint3d arcEndAt, roadEndAt;
        AcGeVector3d arcEndAlong, roadEndAlong;
        road(arcEnd, arcEndAt, arcEndAlong);
        road(roadEnd, roadEndAt, roadEndAlong);
        // The arc is given by its angles counter-clockwise. A left turn begins below its centre at
        // -90; a right turn begins above it at 90 and so is given from its far end. For -90
        // degrees that is an arc from 0 to 90, running against the stakes.
        const double startDeg = turn > 0 ? -90 : 90 + row.turnDeg;
        const AcDbObjectId a = Line(P(0, 0), P(100, 0));
        const AcDbObjectId b =
            Arc(P(100, left * row.radius), row.radius, startDeg, startDeg + std::fabs(row.turnDeg));
        const AcDbObjectId c = Line(arcEndAt, roadEndAt);
        Stake(a, 0, 100);
        Stake(b, 100, arcEnd);
        Stake(c, arcEnd, roadEnd);
        CStakeDim dim(CString(L"K"), false);
        // Called without InitStatus before it: AutoDim does the preparing itself.
        ASSERT_TRUE(dim.AutoDim());
        std::map<double, int> sides;
        for (const Drawn& element : Entities(kApps)) {
            // The flags and other lines are left out, as the side is judged by where the texts
            // stand.
            if (element.kind != L"TEXT") continue;
            AcGePoint3d at;
            AcGeVector3d along;
            road(element.stake, at, along);
            const AcGeVector3d out = element.at - at;
            // The sign of the cross product tells the side. With the road going (1, 0) and the
            // text at (0, 2) from it, 1 × 2 - 0 × 0 = 2 is positive, which means left.
            sides[std::round(element.stake * 1000) / 1000] = along.x * out.y - along.y * out.x > 0 ? 1 : -1;
        }
        EXPECT_EQ(sides, row.sides);
        // The next road alone carries the stake code.
        for (AcDbObjectId id : {a, b, c})
            ASSERT_TRUE(KV::Erase(id));
    }
}

// A whole stake 3.3 m from the arc's middle (beyond the text height) whose
// label would still meet the middle's label, both on the inside of a tight
// curve where the labels draw together, is left out; the others stay.
TEST_F(StakeDimModesTest, AWholeStakeWhoseLabelMeetsAFeatureLabelIsLeftOut) {
    Settings(kBesideLeft);
    // Line 0–100 east, an arc of radius 40 turning left over 93.4 m (its
    // middle at 146.7), a line on to 260.
    const double radius = 40, sweep = 93.4 / radius;
    const AcDbObjectId a = Line(P(0, 0), P(100, 0));
    const AcDbObjectId b = Arc(P(100, radius), radius, -90, -90 + sweep * 180 / ge::kPi);
    // The arc's end by its centre (100, 40) and the turned angle. The next line leaves it along
    // the tangent for 66.6, which brings the road from 193.4 to 260.
    const AcGePoint3d arcEnd = P(100 + radius * std::sin(sweep), radius - radius * std::cos(sweep));
    const AcDbObjectId c = Line(arcEnd, arcEnd + AcGeVector3d(std::cos(sweep), std::sin(sweep), 0) * 66.6);
    Stake(a, 0, 100);
    Stake(b, 100, 193.4);
    Stake(c, 193.4, 260);
    CStakeDim dim(CString(L"K"), false);
    ASSERT_TRUE(dim.AutoDim());
    // Stake 150 is the one missing. Its distance of 3.3 is more than the text height of 2.5, so
    // the distance rule alone would have kept it. Stake 200, 6.6 past the arc's end, stays.
    EXPECT_EQ(Stakes(TextsByStake(kApps)), (std::set<double>{0, 50, 100, 146.7, 193.4, 200, 250, 260}));
}

// The road's ends carry their kilometre; the whole stakes between keep the
// short form of the settings.
TEST_F(StakeDimModesTest, TheRoadsEndsCarryTheirKilometre) {
    // Written directly because this test needs another base line, which Settings keeps fixed.
    suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini",
                         L"[桩号标注设置]\r\n基本参数=1000 50 1 0 1 1 1 1 K 0 0 0 0 0 1 3\r\n" +
                             std::wstring(kBesideLeft) + L"[特征点标注字符设置]\r\n字符类型=0\r\n");
    Road();
    CStakeDim dim(CString(L"K"), false);
    ASSERT_TRUE(dim.AutoDim());
    auto texts = TextsByStake(kApps);
    EXPECT_EQ(texts[0], std::vector<std::wstring>{L"K0+000"});
    // The short form leaves out the kilometre at whole stakes and at features alike; a feature
    // keeps its name in front.
    EXPECT_EQ(texts[50], std::vector<std::wstring>{L"+050"});
    EXPECT_EQ(texts[130], std::vector<std::wstring>{L"QZ +130"});
    EXPECT_EQ(texts[230], std::vector<std::wstring>{L"K0+230"});
}

// The same stake is named from the first table, from the second, or not at all.
TEST_F(StakeDimModesTest, TheSettingsChooseThePointNameTable) {
    const struct {
        int table;
        const wchar_t* text;
    } rows[] = {{0, L"ZY K0+100"}, {1, L"BC K0+100"}, {2, L"K0+100"}};
    Road();
    for (const auto& r : rows) {
        Settings(L"", r.table);
        CStakeDim dim(CString(L"K"), false);
        // The labels of the pass before are still in the drawing, so a single text at stake 100
        // also shows that they were replaced.
        ASSERT_TRUE(dim.DimPPCStake()) << r.table;
        EXPECT_EQ(TextsByStake(kApps)[100], std::vector<std::wstring>{r.text}) << r.table;
    }
    // The user's copy was made from the system copy once.
    EXPECT_TRUE(suitetest::fs::exists(suitetest::Native(L"T:\\Home\\PCCPointChar.xml")));
}

// Names of tables are compared without regard to case, so both elements count as the same table
// and the later one wins. The value stands in the sixth attribute, which is the one that fills
// m_sZY.
TEST_F(StakeDimModesTest, TwoTablesOfOneNameGiveTheLast) {
    WriteXml(L"T:\\Home\\PCCPointChar.xml",
             L"<CharacterTables version=\"1\">"
             L"<Chinese a=\"\" b=\"\" c=\"\" d=\"\" e=\"\" f=\"first\" g=\"\" h=\"\" i=\"\"/>"
             L"<chinese a=\"\" b=\"\" c=\"\" d=\"\" e=\"\" f=\"last\" g=\"\" h=\"\" i=\"\"/>"
             L"</CharacterTables>");
    Road();
    CStakeDim dim(CString(L"K"), false);
    // No InitStatus is needed here: the constructor has loaded the names already.
    EXPECT_EQ(dim.m_pointChars.m_sZY, L"last");
}

// Covers a code no road has, a missing name file, and a copied dimensioner.
TEST_F(StakeDimModesTest, PreparingFailsWithoutARoadOrPointNames) {
    Road();
    EXPECT_FALSE(CStakeDim(CString(L"X"), false).InitStatus()) << "no such road";
    EXPECT_TRUE(CStakeDim(CString(L"K"), false).InitStatus());
    // Neither copy of the point names.
    suitetest::fs::remove(suitetest::Native(L"T:\\Home\\PCCPointChar.xml"));
    // Both files have to go, because the user's copy is made again from the system's as long as
    // that one exists.
    suitetest::fs::remove(suitetest::Native(L"T:\\Road\\Interchange\\sys\\PCCPointChar.xml"));
    CStakeDim dim(CString(L"K"), false);
    EXPECT_FALSE(dim.InitStatus());
    // The labelling run reports the failed preparation as well and leaves the drawing untouched.
    EXPECT_FALSE(dim.AutoDim());
    EXPECT_TRUE(Entities(kApps).empty());
    // A copy is never prepared.
    WriteXml(L"T:\\Home\\PCCPointChar.xml", L"<CharacterTables/>");
    // A file without a single table is enough to prepare; the names are then empty.
    CStakeDim prepared(CString(L"K"), false);
    ASSERT_TRUE(prepared.InitStatus());
    // The copy is taken from a dimensioner that was just prepared and still fails, so being ready
    // is not something a copy takes over.
    EXPECT_FALSE(CStakeDim(prepared).InitStatus());
}

// In the first row 98 and 101.5 lie 2 and 1.5 from the reference 100, under the distance of 2.5,
// and go; 103 lies 3 away and stays. The first and last units have a stricter test: 1 away is
// kept, 0.0005 away goes. An empty reference removes nothing.
TEST_F(StakeDimModesTest, CloseStakesGiveWayToTheReference) {
    const struct {
        std::vector<double> reference, units, kept;
    } rows[] = {
        {{100}, {0, 50, 98, 101.5, 103, 230}, {0, 50, 103, 230}},
        // The first and last only within the precision step.
        {{1, 229}, {0, 50, 230}, {0, 50, 230}},
        {{0.0005, 229.9995}, {0, 50, 230}, {50}},
        {{}, {0, 230}, {0, 230}},
    };
    for (const auto& r : rows) {
        CArray<CStakeDimUnit, CStakeDimUnit&> reference, units;
        for (double s : r.reference) {
            // Needs to be a named variable, since the array takes its units by non-const
            // reference.
            CStakeDimUnit u;
            u.m_dStake = s;
            reference.Add(u);
        }
        for (double s : r.units) {
            CStakeDimUnit u;
            u.m_dStake = s;
            units.Add(u);
        }
        CStakeDim::DelCloserStake(reference, units, 2.5);
        EXPECT_EQ(StakesOf(units), r.kept) << r.units.size();
    }
}

// The ends are tagged as manual labels, the features as automatic ones. With a height of 110 both
// ends are too near: 0 lies 100 from stake 100, and 230 lies 70 from stake 160. The features, 30
// apart, do not push each other out.
TEST_F(StakeDimModesTest, TheRoadsEndsAreLabelledUnlessAFeatureStakeIsNear) {
    Road();
    const struct {
        double textHeight;
        std::set<double> manual;
    } rows[] = {{2.5, {0, 230}}, {110, {}}};
    for (const auto& r : rows) {
        ASSERT_TRUE(DL::SetTextHeight(r.textHeight));
        CStakeDim dim(CString(L"K"), false);
        ASSERT_TRUE(dim.DimPPCStake());
        EXPECT_EQ(Stakes(TextsByStake({L"MANU_STK_K"})), r.manual) << r.textHeight;
        EXPECT_EQ(Stakes(TextsByStake({L"AUTO_STK_K"})), (std::set<double>{100, 130, 160})) << r.textHeight;
    }
}

// Stake 200 lies 30 before the end. That is more than 2.5, so it stays in the first row, and less
// than 40, so it goes in the second. It is the whole stake that gives way, not the end.
TEST_F(StakeDimModesTest, TheLastWholeStakeNearTheEndGoes) {
    Road();
    const struct {
        double textHeight;
        std::vector<double> stakes;
    } rows[] = {{2.5, {0, 50, 100, 150, 200, 230}}, {40, {0, 50, 100, 150, 230}}};
    for (const auto& r : rows) {
        CStakeDim dim(CString(L"K"), false);
        // Set on the object itself, so the limit can be varied without touching the drawing's
        // settings.
        dim.m_dTextHeight = r.textHeight;
        CArray<CStakeDimUnit, CStakeDimUnit&> units;
        ASSERT_TRUE(dim.GetZhengZhuang(units));
        EXPECT_EQ(StakesOf(units), r.stakes) << r.textHeight;
    }
}

// The two arcs share centre and radius and are 30 long each, so their middles are at 115 and 145
// and they meet at 130. The road's own ends, 0 and 160, are not among the feature stakes.
TEST_F(StakeDimModesTest, TwoArcsInARowAreNamedByTheirKinds) {
    const AcDbObjectId a = Line(P(0, 0), P(100, 0));
    const AcDbObjectId b = Arc(P(100, kRadius), kRadius, -90, -45);
    const AcDbObjectId c = Arc(P(100, kRadius), kRadius, -45, 0);
    Stake(a, 0, 100);
    Stake(b, 100, 130);
    Stake(c, 130, 160);
    CStakeDim dim(CString(L"K"), false);
    ASSERT_TRUE(dim.InitStatus());
    CArray<CStakeDimUnit, CStakeDimUnit&> units;
    ASSERT_TRUE(dim.GetPqxTeZhengZhuang(dim.m_roadStake.m_arrPiece, units, dim.m_pointChars));
    std::map<double, std::wstring> names;
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
        names[std::round(units[i].m_dStake * 1000) / 1000] = units[i].m_sPointName.GetString();
    // The arc's start takes its name from the table; the middles and the meeting of two arcs carry
    // a trailing blank in theirs.
    EXPECT_EQ(names,
              (std::map<double, std::wstring>{{100, L"ZY"}, {115, L"QZ "}, {130, L"YY "}, {145, L"QZ "}}));
    // A null id has no curve kind and gives an empty text instead of failing.
    EXPECT_EQ(CStakeDim::GetCurveTypeStr(AcDbObjectId::kNull), L"");
}

TEST_F(StakeDimModesTest, OneStakeIsLabelledOnlyOnTheRoad) {
    Road();
    ASSERT_TRUE(DL::SetDimPrec(3));
    CStakeDim dim(CString(L"K"), false);
    // Within the precision step of an end counts as on the road.
    for (double stake : {-0.01, 230.01, 230.0004, 75.0})
        dim.SpeStkDim(stake);
    EXPECT_EQ(Stakes(TextsByStake({L"MANU_STK_K"})), (std::set<double>{75, 230}));
}

// A value just outside the range is refused without ending the input: the first answer is refused
// and the ones after it are still taken. The empty line at the end finishes the command.
TEST_F(StakeDimModesTest, TypedStakesWithinTheShownRange) {
    Road();
    CStakeDim dim(CString(L"K"), false);
    ASSERT_TRUE(dim.InitStatus());
    Script(L"-0.001\n0\n75.5\n230\n230.001\n\n");
    dim.InputDim();
    EXPECT_TRUE(Shown(L"回车退出/输入要标注的桩号(0.000--230.000):"));
    EXPECT_EQ(Stakes(TextsByStake({L"MANU_STK_K"})), (std::set<double>{0, 75.5, 230}));
}

TEST_F(StakeDimModesTest, RefreshDrawsTheLabelsWhereTheRoadNowLies) {
    // The ids are kept so that exactly these elements can be moved later.
    const std::vector<AcDbObjectId> road = Road();
    {
        CStakeDim dim(CString(L"K"), false);
        ASSERT_TRUE(dim.AutoDim());
        // A manual label among the automatic ones, to see that a refresh keeps the two kinds
        // apart.
        dim.SpeStkDim(75);
    }
    // Counts texts and flags together, so a refresh that left old parts behind or forgot some
    // would show.
    const size_t before = Entities(kApps).size();
    Move(road, 20);

    RecordingUpdate update;
    // Not tied to a road on creation; RefreshExist is told the code. What it redraws has to come
    // from the labels in the drawing, as the object that made them is gone.
    CStakeDim refresher;
    ASSERT_TRUE(refresher.RefreshExist(L"K", update, false));
    EXPECT_EQ(update.backups, 1);
    EXPECT_EQ(update.tips, std::vector<std::wstring>{L"动态更新：\n正在更新桩号标注"});
    EXPECT_EQ(update.logs, std::vector<std::wstring>{L"0 更新桩号标注"});

    auto texts = TextsByStake(kApps);
    EXPECT_EQ(Stakes(texts), (std::set<double>{0, 50, 75, 100, 130, 150, 160, 200, 230}));
    // One text for each stake: the old label is gone where the new one stands.
    for (const auto& [stake, list] : texts)
        EXPECT_EQ(list.size(), 1u) << stake;
    EXPECT_EQ(Entities(kApps).size(), before);
    for (const Drawn& element : Entities(kApps)) {
        // The tag must survive the refresh, or a label set by hand would be treated as an
        // automatic one from then on.
        EXPECT_EQ(element.app, std::abs(element.stake - 75) < kStakeDimTol ? L"MANU_STK_K" : L"AUTO_STK_K")
            << element.stake;
        if (element.kind == L"TEXT" && std::abs(element.stake - 50) < kStakeDimTol) {
            // Stake 50 is on the first line, which runs east and now lies 20 further north; its
            // text has to be at that height.
            EXPECT_NEAR(element.at.y, P(0, 20).y, kStakeDimTol);
        }
    }
    EXPECT_EQ(TextsByStake(kApps)[100], std::vector<std::wstring>{L"ZY K0+100"}) << "the name is kept";

    RecordingUpdate elevations;
    // With the last argument true the elevations are what is refreshed: the messages differ, and
    // the number of elements stays the same.
    ASSERT_TRUE(refresher.RefreshExist(L"K", elevations, true));
    EXPECT_EQ(elevations.tips, std::vector<std::wstring>{L"动态更新：\n正在更新桩号标注高程值"});
    EXPECT_EQ(elevations.logs, std::vector<std::wstring>{L"0 更新桩号标注高程值"});
    EXPECT_EQ(Entities(kApps).size(), before);
}

// Covers a road without labels and a code without a road. Both must give false before the backup
// is made or a message is set.
TEST_F(StakeDimModesTest, RefreshWithoutLabelsChangesNothing) {
    Road();
    RecordingUpdate update;
    CStakeDim refresher;
    EXPECT_FALSE(refresher.RefreshExist(L"K", update, false));
    EXPECT_FALSE(refresher.RefreshExist(L"X", update, false));
    EXPECT_EQ(update.backups, 0);
    EXPECT_TRUE(update.tips.empty());
    EXPECT_TRUE(Entities(kApps).empty());
}

TEST_F(StakeDimModesTest, LeadLinesAreRedrawnWithTheirLabelsOnly) {
    Settings(L"标注参数=2 0 2.5 0.25 1\r\n引出=0 1 1 0 100 10\r\n");
    Road();
    {
        CStakeDim dim(CString(L"K"), false);
        // The two extra settings lines together choose this style, and the constructor has already
        // read them.
        ASSERT_EQ(dim.m_set.m_nDimStyle, 5);
        ASSERT_TRUE(dim.DimPPCStake());
    }
    // A lead line is told from a flag by its stake: lead lines are lines recorded with a negative
    // one.
    auto leadLines = [&] {
        int n = 0;
        for (const Drawn& element : Entities(kApps))
            n += element.kind == L"LINE" && element.stake < 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(leadLines(), 5);
    RecordingUpdate update;
    CStakeDim refresher;
    ASSERT_TRUE(refresher.RefreshExist(L"K", update, false));
    // Still one for each of the five labels. Lead lines that stayed behind in the refresh would
    // make ten.
    EXPECT_EQ(leadLines(), 5);
    EXPECT_EQ(Stakes(TextsByStake(kApps)), (std::set<double>{0, 100, 130, 160, 230}));
}

// Taken as a pattern, K* would also fit K1, and replacing the labels of one road would erase those
// of the other.
TEST_F(StakeDimModesTest, ARoadWithAWildcardInItsCodeLeavesOtherRoadsAlone) {
    Road(L"K*");
    Road(L"K1", 500);
    {
        CStakeDim other(CString(L"K1"), false);
        ASSERT_TRUE(other.AutoDim());
        CStakeDim wild(CString(L"K*"), false);
        ASSERT_TRUE(wild.AutoDim());
    }
    const std::vector<std::wstring> k1 = {L"AUTO_STK_K1"};
    std::set<AcDbObjectId> before;
    for (const Drawn& element : Entities(k1))
        before.insert(element.id);
    // K* has already been labelled by now, so this also shows that its run did not remove the
    // labels of K1.
    ASSERT_FALSE(before.empty());

    RecordingUpdate update;
    CStakeDim refresher;
    ASSERT_TRUE(refresher.RefreshExist(L"K*", update, false));
    std::set<AcDbObjectId> after;
    for (const Drawn& element : Entities(k1))
        after.insert(element.id);
    // Ids are compared, not numbers: labels erased and drawn again would be as many but would have
    // new ids.
    EXPECT_EQ(after, before);
    EXPECT_EQ(Stakes(TextsByStake({L"AUTO_STK_K*"})),
              (std::set<double>{0, 50, 100, 130, 150, 160, 200, 230}));
}

// "dl_dimstake" in a drawing with the library loaded.
class DimStakeLispTest : public StakeDimModesTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting", L"roadcore"}; }
    // Moves every centre-line element of the current drawing north.
    static void MoveAxis(double dy) {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, acdbCurDwg()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        std::vector<AcDbObjectId> axis;
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            if (CString(entity->layer()).CompareNoCase(L"Axis") == 0) axis.push_back(entity->objectId());
            // Closed before Move opens the same entity for writing, which would fail while it is
            // still open here.
            entity->close();
        }
        // The iterator belongs to the caller and has to be deleted.
        delete it;
        space->close();
        // The road has three elements; any other number would mean the layer holds something else
        // and the wrong things would be moved.
        ASSERT_EQ(axis.size(), 3u);
        Move(axis, dy);
    }
};

// Mode 1 labels automatically and mode 2 asks for stakes. With a single road in the drawing
// neither has to ask which one is meant.
TEST_F(DimStakeLispTest, LabelsTheOnlyRoadAndRefreshesAfterReopening) {
    Road();
    EXPECT_EQ(Eval(L"(dl_dimstake 1)"), L"nil");
    EXPECT_EQ(Stakes(TextsByStake(kApps)), (std::set<double>{0, 50, 100, 130, 150, 160, 200, 230}));
    // Guards the loop below: without it the test would pass if no element at stake 100 were found.
    bool named = false;
    for (const Drawn& element : Entities(kApps)) {
        EXPECT_EQ(element.app, L"AUTO_STK_K");
        EXPECT_EQ(element.style, 0);
        EXPECT_EQ(element.layer, L"VR-ZH-DIM");
        if (std::abs(element.stake - 100) < kStakeDimTol) {
            EXPECT_EQ(element.name, L"ZY");
            named = true;
        }
    }
    EXPECT_TRUE(named);

    // A typed stake is manual.
    Script(L"75\n\n");
    EXPECT_EQ(Eval(L"(dl_dimstake 2)"), L"nil");
    // The second call adds its label; the automatic ones from the first call stay, as the check
    // after the refresh shows.
    EXPECT_EQ(Stakes(TextsByStake({L"MANU_STK_K"})), std::set<double>{75});

    (void)Printed();
    // A text in place of the number is refused with a message; the command still returns nil.
    EXPECT_EQ(Eval(L"(dl_dimstake \"1\")"), L"nil");
    EXPECT_NE(Printed().find(L"参数类型错误!"), std::wstring::npos);

    // Saved, reopened, the road moved: the labels follow.
    const AcDbDatabase* drawn = acdbCurDwg();
    // Going through a file makes sure that everything a refresh needs is stored with the labels in
    // the drawing.
    ASSERT_EQ(Db()->saveAs(L"T:\\road.dxf"), Acad::eOk);
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\road.dxf"), Acad::eOk);
    // Another database must be current now, or the rest would test the drawing still in memory.
    ASSERT_NE(acdbCurDwg(), drawn);
    MoveAxis(20);
    RecordingUpdate update;
    CStakeDim refresher;
    ASSERT_TRUE(refresher.RefreshExist(L"K", update, false));
    const auto texts = TextsByStake(kApps);
    EXPECT_EQ(Stakes(texts), (std::set<double>{0, 50, 75, 100, 130, 150, 160, 200, 230}));
    for (const auto& [stake, list] : texts)
        EXPECT_EQ(list.size(), 1u) << stake;
    for (const Drawn& element : Entities(kApps)) {
        EXPECT_EQ(element.app, std::abs(element.stake - 75) < kStakeDimTol ? L"MANU_STK_K" : L"AUTO_STK_K")
            << element.stake;
        if (element.kind == L"TEXT" && std::abs(element.stake - 50) < kStakeDimTol) {
            EXPECT_NEAR(element.at.y, P(0, 20).y, kStakeDimTol);
        }
    }
}

// Without its layer in the layer standard (and in the drawing) no label is
// drawn, on that layer or another, and the user is told.
TEST_F(DimStakeLispTest, WithoutTheStandardsLabelLayerNothingIsDrawnAndTheUserIsTold) {
    Road();
    ASSERT_TRUE(suitetest::EraseLayer(Db(), CStakeDimUnit::m_sLayer));
    CString linetype;
    int colour = 0;
    double weight = 0;
    // The layer standard is kept in memory once read; clearing it makes the next FindLayer look at
    // the table again.
    DL::ClearLayerMap();
    if (DL::FindLayer(CStakeDimUnit::m_sLayer, linetype, colour, weight) == 1) {
        CString path;
        path.Format(L"%s\\setupdesk.mdb", g_pVorlAppInfo->UserSettingsDir());
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(path), 1) << platform::WideToUtf8(path.GetString());
        ASSERT_NE(db.ExecuteSQL(L"DELETE FROM [kvvrtcgl] WHERE [图层名] = 'VR-ZH-DIM'"), 0);
        // The search just made has filled the memory with the layer that was then deleted, so it
        // is cleared a second time.
        DL::ClearLayerMap();
    }
    // Confirms the starting point, so that the result below cannot come from a layer that is still
    // found.
    ASSERT_NE(DL::FindLayer(CStakeDimUnit::m_sLayer, linetype, colour, weight), 1);
    (void)Printed();
    EXPECT_EQ(Eval(L"(dl_dimstake 1)"), L"nil");
    EXPECT_NE(Printed().find(L"图层标准中没有图层VR-ZH-DIM或不能读取,未绘制!"), std::wstring::npos);
    EXPECT_TRUE(Entities(kApps).empty());
    // Keeps what was read from the changed table from staying in memory after this test.
    DL::ClearLayerMap();
}

// Without the point name table (neither the user's copy nor the system copy
// it is made from) no label is drawn, and the user is told which is missing.
TEST_F(DimStakeLispTest, WithoutThePointNameTableNothingIsDrawnAndTheUserIsTold) {
    Road();
    CString user, system;
    user.Format(L"%s\\PCCPointChar.xml", g_pVorlAppInfo->UserSettingsDir());
    system.Format(L"%s\\Interchange\\sys\\PCCPointChar.xml", g_pVorlAppInfo->Location());
    // Taking an error code keeps a file that is not there from raising an exception; the user's
    // copy may not have been made yet.
    std::error_code error;
    for (const CString* path : {&user, &system})
        std::filesystem::remove(suitetest::Native(path->GetString()), error);
    // The system's copy is the one that matters, since the user's could be made from it again.
    ASSERT_FALSE(std::filesystem::exists(suitetest::Native(system.GetString())));
    (void)Printed();
    EXPECT_EQ(Eval(L"(dl_dimstake 1)"), L"nil");
    const std::wstring printed = Printed();
    // The message names the system's file, not the user's copy.
    EXPECT_NE(printed.find(L"不能标注桩号：没有特征点名称表“" + std::wstring(system.GetString()) + L"”。"),
              std::wstring::npos)
        << platform::WideToUtf8(printed);
    EXPECT_TRUE(Entities(kApps).empty());
}

TEST_F(DimStakeLispTest, AStakeDefinitionLabelsThroughTheDimensioner) {
    const std::vector<AcDbObjectId> road = Road();
    // Setting a labeller returns the one in place before, so an empty one is put in to get at the
    // installed one, which goes back at once.
    roadmodel::StakeLabeller installed = roadmodel::SetStakeLabeller({});
    roadmodel::SetStakeLabeller(installed);
    ASSERT_TRUE(installed.autoDim && installed.dimCurveStakes);
    AcDbObjectIdArray ids;
    for (AcDbObjectId id : road)
        ids.append(id);
    // This one labels the features and the road's ends; autoDim after it adds the whole stakes.
    // Both take the road as a list of its elements.
    ASSERT_TRUE(installed.dimCurveStakes(ids, false));
    EXPECT_EQ(Stakes(TextsByStake(kApps)), (std::set<double>{0, 100, 130, 160, 230}));
    ASSERT_TRUE(installed.autoDim(ids, false));
    EXPECT_EQ(Stakes(TextsByStake(kApps)), (std::set<double>{0, 50, 100, 130, 150, 160, 200, 230}));
    // The road is worked out from the elements given, so an empty list gives false.
    EXPECT_FALSE(installed.autoDim(AcDbObjectIdArray(), false)) << "no road to set up on";
}

} // namespace

namespace {

// Repeats the base set-up and then replaces its settings file, so the order of the two matters.
class StakeDimElevationTest : public StakeDimModesTest {
protected:
    void SetUp() override {
        StakeDimModesTest::SetUp();
        // Ground (word 11) and design (word 12) elevations wanted.
        suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini",
                             L"[桩号标注设置]\r\n基本参数=1000 50 0 0 1 0 1 1 K 0 0 1 1 0 1 3\r\n");
    }
};

TEST_F(StakeDimElevationTest, LabelsCarryTheProfileElevationsAndRefreshThem) {
    // The design line rises 0.1 per metre: at stake 130 it is 10 + 13 = 23. The other file is
    // level at 5 and supplies the value in brackets.
    suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 10\r\n230 33\r\n");
    suitetest::WriteText(L"T:\\Prj\\K.bgz", L"0 5\r\n230 5\r\n");
    Road();
    {
        CStakeDim dim(CString(L"K"), false);
        ASSERT_TRUE(dim.DimPPCStake());
    }
    EXPECT_EQ(TextsByStake(kApps)[130], (std::vector<std::wstring>{L"QZ K0+130", L"23.000(5.000)"}));

    // The grade changed: a refresh of the elevations writes the new ones.
    suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 20\r\n230 43\r\n");
    RecordingUpdate update;
    CStakeDim refresher;
    ASSERT_TRUE(refresher.RefreshExist(L"K", update, true));
    auto texts = TextsByStake(kApps)[130];
    // Sorted because the order in which the texts are found after a refresh is not part of what is
    // tested; digits come before letters.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"33.000(5.000)", L"QZ K0+130"}));
}

// The absent file is the ground's. Preparing still succeeds; it tells the user and clears the
// flag, so that labels made afterwards carry the design value alone.
TEST_F(StakeDimElevationTest, AMissingProfileFileSwitchesItsElevationOff) {
    suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 10\r\n230 33\r\n");
    Road();
    CStakeDim dim(CString(L"K"), false);
    ASSERT_TRUE(dim.InitStatus());
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"没有定义自然标高文件,不能标注自然标高!"), std::wstring::npos) << printed;
    EXPECT_EQ(printed.find(L"没有定义设计标高文件"), std::wstring::npos) << printed;
    EXPECT_EQ(dim.m_set.m_BaseSet.m_bGroundElev, 0);
    dim.SpeStkDim(115);
    auto texts = TextsByStake(kApps)[115];
    std::sort(texts.begin(), texts.end());
    // At stake 115 the design line is at 10 + 11.5 = 21.5, written without the brackets for a
    // ground value.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"21.500", L"K0+115"}));
}

// The point lies 3 beside the first line and is carried over to the road at stake 40, so it need
// not be picked exactly on the line.
TEST_F(StakeDimModesTest, PickedPointsAreLabelledAtTheirStakeOnTheRoad) {
    Road();
    resbuf mode;
    mode.restype = RTSHORT;
    // Snapping is switched off beforehand, so a value left behind by the keyword would be seen at
    // the end.
    mode.resval.rint = 0;
    ASSERT_EQ(acedSetVar(L"OSMODE", &mode), RTNORM);
    CStakeDim dim(CString(L"K"), false);
    ASSERT_TRUE(dim.InitStatus());
    // The snap keyword, a point beside the first line, Enter.
    Script(L"O\n500040,3000003\n\n");
    dim.PickDim();
    EXPECT_EQ(Stakes(TextsByStake({L"MANU_STK_K"})), std::set<double>{40});
    resbuf after;
    ASSERT_EQ(acedGetVar(L"OSMODE", &after), RTNORM);
    EXPECT_EQ(after.resval.rint, 0) << "the snap mode is put back";
}

// Goes through a drawing with no road, with one and with two, and then prepares a dimensioner from
// a single element.
TEST_F(StakeDimModesTest, TheLineToLabelIsTheOnlyRoadOrThePickedOne) {
    AcDbObjectIdArray ids;
    CString code;
    Script(L"OK");
    EXPECT_FALSE(CStakeDim::SelectDimAxis(ids, code, false));
    EXPECT_TRUE(Shown(L"当前图中没有桩号线,请定义桩号线后再用标注桩号命令!"));

    const std::vector<AcDbObjectId> k = Road(L"K");
    ASSERT_TRUE(CStakeDim::SelectDimAxis(ids, code, false)) << "one road: no question";
    EXPECT_EQ(ids.length(), 3);
    EXPECT_EQ(code, L"K");

    const std::vector<AcDbObjectId> other = Road(L"A1", 500);
    // The scripted pick names an entity by its handle; the arc in the middle of the road is taken,
    // not its first element.
    AcDbHandle handle = other[1].handle();
    wchar_t text[32] = {};
    handle.getIntoAsciiBuffer(text);
    Script(std::wstring(L"handle ") + text);
    ASSERT_TRUE(CStakeDim::SelectDimAxis(ids, code, false));
    EXPECT_TRUE(Shown(L"回车退出 / 选择要标注的道路中心线:"));
    // Three, not six: the list is replaced by the picked road's elements, although it still held
    // those of K.
    EXPECT_EQ(ids.length(), 3);
    EXPECT_EQ(code, L"A1");
    Script(L"");
    EXPECT_FALSE(CStakeDim::SelectDimAxis(ids, code, false)) << "Enter";

    // Prepared from one element or its name: the whole road.
    CStakeDim byPiece(k[2], false);
    ASSERT_TRUE(byPiece.InitStatus());
    EXPECT_EQ(byPiece.m_sStakeCode, L"K");
    EXPECT_EQ(byPiece.m_roadStake.m_arrPiece.GetSize(), 3);
    EXPECT_DOUBLE_EQ(byPiece.m_dEndStake, 230);
    const AcDbObjectId loose = Line(P(0, -50), P(10, -50));
    EXPECT_FALSE(CStakeDim(loose, false).InitStatus()) << "no stake record";
}

} // namespace
