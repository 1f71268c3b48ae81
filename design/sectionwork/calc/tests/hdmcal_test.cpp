// The calculation engine's set-up on small projects: the road's files read
// (the four required ones, the optional ones as far as they fit), the
// comparison of an update's change with the last calculation's sources, and
// the stakes of an earthwork update and of a slope result run.
#include "sectionwork/calc/hdmcal.h"

#include "calctest.h"

#include "roadcore/update/dynupdate.h"
#include "roadstore/dtq.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include "base/interaction.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using calctest::kProjectIni;

// Each side: a divider belt 1 m wide, then a lane 7.5 m; the same at 0 and 400.
constexpr const wchar_t* kEngineSections = L"VORL90&K\r\n"
                                           L"K0\r\nLeft\r\n3 1 2 0 0 0 0 0\r\n1 7.5 -2 0 0.3 0 0 1\r\n"
                                           L"Right\r\n3 1 2 0 0 0 0 0\r\n1 7.5 -2 0 0.3 0 0 1\r\n"
                                           L"K400\r\nLeft\r\n3 1 2 0 0 0 0 0\r\n1 7.5 -2 0 0.3 0 0 1\r\n"
                                           L"Right\r\n3 1 2 0 0 0 0 0\r\n1 7.5 -2 0 0.3 0 0 1\r\n";
// Ground stakes at 0, 200 and 400. The later counts of ground sections and the stakes of the
// earthwork update rest on these three. The last line has a centre elevation and no side points.
constexpr const wchar_t* kEngineGround = L"0 100 -10 101 10 99\r\n200 102 -10 103 10 101\r\n400 104\r\n";
// Two grade points, rising 4 m over 400 m, over the same range as the ground and the sections.
constexpr const wchar_t* kEngineGrade = L"0 100\r\n400 104\r\n";

// Sections with a stake and nothing else, enough for the stake list of a slope result run, which
// these cases check without elevations.
Bghn::BghArray GroundAt(std::initializer_list<double> stakes) {
    Bghn::BghArray ground;
    for (double stake : stakes)
        ground.Add(Bghn::CBghData(stake));
    return ground;
}

class HdmCalTest : public calctest::CalcProjectTest {
protected:
    // The base set-up comes first: it provides the sandbox that the road's files are then written
    // into.
    void SetUp() override {
        CalcProjectTest::SetUp();
        RoadFiles(L"K");
    }
    // Writes the four required files of a road, replacing what is there. A case can therefore
    // delete one and call this again to be back at a complete road, or pass another code to get a
    // second road beside K.
    static void RoadFiles(const std::wstring& code) {
        const std::wstring base = L"T:\\Prj\\" + code;
        File(base + L".bghn", kEngineGround);
        File(base + L".bgs", kEngineGrade);
        File(base + L".hdm", kEngineSections);
        HDM::CNewRoadSpd slopes(0, 400);
        // Differs from the 1 that callers start their flag with, so a set-up that never read the
        // slope file's flag would be noticed.
        slopes.m_nFlag = 0;
        ASSERT_TRUE(HDM::WriteSpdFile((base + L".spd").c_str(), slopes, 0));
    }
    // The set-up without an update.
    bool SetUpEngine(CHdmCal& engine, const wchar_t* code = L"K") {
        int slopeFlag = 1;
        CalcBasis basis;
        // Starts with the opposite of the expected answer. Without an update there is nothing to
        // compare, and the engine must clear it whether the set-up succeeds or fails.
        bool differs = true;
        const bool ok = engine.InitData(code, nullptr, nullptr, slopeFlag, basis, differs);
        EXPECT_FALSE(differs);
        return ok;
    }
    // The basis of a calculation with the project's current files.
    static CalcBasis Calculated() {
        // Uses an engine of its own, so the one under test does not start with data from this
        // reading.
        CalcBasis basis;
        CHdmCal engine;
        EXPECT_TRUE(engine.GetSourceFiles(L"K", basis));
        return basis;
    }
};

// The counts mirror the files written in the set-up: three ground lines, two grade points and two
// sections. The road has no widening file and no wall file, which must leave an empty path and the
// no-wall mode instead of an error.
TEST_F(HdmCalTest, TheRoadsFilesFillTheEngine) {
    CHdmCal engine;
    int slopeFlag = 1;
    CalcBasis basis;
    bool differs = true;
    ASSERT_TRUE(engine.InitData(L"K", nullptr, nullptr, slopeFlag, basis, differs));
    EXPECT_FALSE(differs);
    EXPECT_EQ(slopeFlag, 0); // the slope parameter file's own flag
    EXPECT_EQ(engine.elevTotal.m_groundSections.GetSize(), 3);
    EXPECT_EQ(engine.elevTotal.m_designElev.gradePoints.GetSize(), 2);
    EXPECT_EQ(engine.elevTotal.m_designSections.GetSize(), 2);
    EXPECT_EQ(engine.slopeParams.m_left.GetSize(), 1);
    EXPECT_EQ(basis.paths[CalcBasis::kGround], CString(L"T:\\Prj\\K.bghn"));
    EXPECT_TRUE(basis.paths[CalcBasis::kWidening].IsEmpty());
    EXPECT_EQ(engine.wallDataMode, CHdmCal::kNoWallData);
    EXPECT_FALSE(engine.hasLeftGutterGrade);
    EXPECT_EQ(engine.notes.GetSize(), 0);
}

TEST_F(HdmCalTest, EachMissingRequiredFileFailsTheSetUp) {
    for (const wchar_t* name : {L"K.bghn", L"K.bgs", L"K.hdm", L"K.spd"}) {
        // Restores the file removed in the round before, so exactly one is missing each time.
        RoadFiles(L"K");
        std::filesystem::remove(suitetest::Native(std::wstring(L"T:\\Prj\\") + name));
        // The message is counted, and without clearing the count would grow with every round.
        m_traces->Clear();
        CHdmCal engine;
        EXPECT_FALSE(SetUpEngine(engine)) << testing::PrintToString(CString(name));
        EXPECT_EQ(m_traces->Count(L"\n Error necessary file NOT EXIST!"), 1) << testing::PrintToString(CString(name));
    }
}

TEST_F(HdmCalTest, AProfileGroundStandsInAsLevelGround) {
    // With the section ground gone the profile ground is the only one left to find.
    std::filesystem::remove(suitetest::Native(L"T:\\Prj\\K.bghn"));
    File(L"T:\\Prj\\K.bgz", L"0 100\r\n400 104\r\n");
    CHdmCal engine;
    ASSERT_TRUE(SetUpEngine(engine));
    ASSERT_EQ(engine.elevTotal.m_groundSections.GetSize(), 2);
    EXPECT_DOUBLE_EQ(engine.elevTotal.m_groundSections[1].m_RightArr[0].m_dGaoCheng1, 104);

    // An empty profile ground exists but yields no sections, so the set-up fails in the conversion
    // and not in the check for required files. The trace tells the two apart.
    File(L"T:\\Prj\\K.bgz", L"");
    CHdmCal unreadable;
    EXPECT_FALSE(SetUpEngine(unreadable));
    EXPECT_TRUE(m_traces->Has(L"\nUnexpect recal bghn file failed,B..."));
}

TEST_F(HdmCalTest, SuperelevationThatDoesNotFitTheSectionsIsDroppedWhole) {
    // One slope a side for sections of two boards a side.
    File(L"T:\\Prj\\K.cg", L"VORL40&K\r\nJD1 0\r\n0 -2 = -2\r\n50 -3 = 3\r\n");
    // The sections have a divider and a lane on each side and the file has one slope a side. The
    // set-up still succeeds; only the superelevation is left out, as a whole and with a trace.
    CHdmCal engine;
    ASSERT_TRUE(SetUpEngine(engine));
    EXPECT_EQ(engine.elevTotal.m_superelevation.GetSize(), 0);
    EXPECT_TRUE(m_traces->Has(L"\nUnexpect data error, will Ignore cg file..."));

    File(L"T:\\Prj\\K.cg", L"VORL40&K\r\nJD1 0\r\n0 2 -2 = 2 -2\r\n50 2 -3 = 2 3\r\n");
    // The trace of the first file would otherwise still be there when its absence is checked
    // below.
    m_traces->Clear();
    CHdmCal fitting;
    ASSERT_TRUE(SetUpEngine(fitting));
    EXPECT_EQ(fitting.elevTotal.m_superelevation.GetSize(), 1);
    EXPECT_FALSE(m_traces->Has(L"Ignore cg file"));
}

// An optional file the project holds that does not read (its reader names
// it) stops the set-up, where the calculation went on without the
// superelevation, widening, soil replacement or benching it holds; the
// same files good, the set-up reads them.
TEST_F(HdmCalTest, AnOptionalFileThatDoesNotReadStopsTheSetUp) {
    const struct {
        const wchar_t* path;
        const wchar_t* damaged;
        const wchar_t* good;
        const wchar_t* named;
    } rows[] = {
        {L"T:\\Prj\\K.cg", L"VORL40&K\r\nJD1 0\r\n0 2 -2 2 -2\r\n", L"VORL40&K\r\nJD1 0\r\n0 2 -2 = 2 -2\r\n",
         L"超高文件T:\\Prj\\K.cg第3行有错:  没有左右两侧之间的\"=\"，该文件未读入。"},
        {L"T:\\Prj\\K.jk", L"VORL40&K\r\nJD1 100 300 0.5 60 30 30\r\n0 1 7.5 = 1 7,5\r\n",
         L"VORL40&K\r\nJD1 100 300 0.5 60 30 30\r\n0 1 7.5 = 1 7.5\r\n",
         L"加宽文件T:\\Prj\\K.jk第3行有错:  宽度 7,5 表示有问题，该文件未读入。"},
        {L"T:\\Prj\\K.hthn", L"VORL73\r\n15 25 1 abc\r\n", L"VORL73\r\n15 25 1 0.3\r\n",
         L"文件T:\\Prj\\K.hthn第2行有错:  厚度 abc 表示有问题，该文件未读入。"},
        {L"T:\\Prj\\K.wtj", L"10 0 1g.5 97\r\n", L"10 0 101 101 5 100 100\r\n",
         L"挖台阶文件T:\\Prj\\K.wtj第1行有错:  高程 1g.5 表示有问题，该文件未读入。"},
    };
    // Each pair differs in one spot: a missing equals sign, a comma for a decimal point, a word
    // for a thickness, a letter inside an elevation. The good text is checked too, so a refusal
    // cannot come from the rest of the file.
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.path));
        File(row.path, row.damaged);
        platform::Interaction::Instance().Reset();
        // One answer is queued for one message box. Nothing pending afterwards, together with a
        // single naming line, shows that the user is told once.
        platform::Interaction::Instance().Push(L"ok");
        CHdmCal engine;
        EXPECT_FALSE(SetUpEngine(engine));
        int named = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(row.named) != std::wstring::npos) ++named;
        EXPECT_EQ(named, 1);
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
        File(row.path, row.good);
        CHdmCal good;
        EXPECT_TRUE(SetUpEngine(good));
        // A file left behind would be read again in the later rounds and blur which one stopped
        // the set-up.
        std::filesystem::remove(suitetest::Native(row.path));
    }
}

TEST_F(HdmCalTest, TheWallsOfOneRoadDoNotReachTheNextRoadsSetUp) {
    Dtq::CDtqFileData header;
    Dtq::CDtqFileArray walls;
    // One wall with default values is enough: only the presence of wall definitions decides the
    // mode.
    walls.Add(Dtq::CDtqFileData());
    ASSERT_TRUE(Dtq::WriteDtqFile(L"T:\\Prj\\K.dtq", header, walls));
    RoadFiles(L"L");
    // The road with walls must be set up first. In the other order nothing could be carried over,
    // and the case would prove nothing.
    CHdmCal withWalls;
    ASSERT_TRUE(SetUpEngine(withWalls, L"K"));
    EXPECT_EQ(withWalls.wallDataMode, CHdmCal::kWallDefinitions);
    CHdmCal next;
    ASSERT_TRUE(SetUpEngine(next, L"L"));
    EXPECT_EQ(next.wallDataMode, CHdmCal::kNoWallData);
}

TEST_F(HdmCalTest, AnUpdateGoesOnOnlyForTheLastCalculationsSources) {
    // The text is not a valid widening file. That does not matter here, as the comparison works
    // from the file's path and presence and does not read it.
    File(L"T:\\Prj\\K.jk", L"x\r\n");
    File(L"T:\\Prj\\K.bgz", L"0 100\r\n400 104\r\n");
    const CString bghn = L"T:\\Prj\\K.bghn";
    const CString bgz = L"T:\\Prj\\K.bgz";
    // One update against one recorded basis. `changed` is the answer that lets the update go on,
    // and `trace` is null where the row has no trace to check.
    struct Row {
        const char* name;
        CDynUpdate::EDataType kind;
        CString ground;        // the basis's ground file
        const wchar_t* grade;  // the basis's design grade file
        bool jkFlag;           // the widening file's ExistSet flag
        int rebuilt;           // 0 none, 1 the section ground rebuilt, 2 the profile ground rebuilt
        bool changed;
        const wchar_t* trace;
    };
    // Broken chains and slope results go on although the grade paths differ, so these kinds are
    // not compared by path. The grade file is compared without regard to case. A changed profile
    // ground matters to a basis with a section ground only if that one was rebuilt, and the
    // reverse holds for a basis with a profile ground.
    const Row rows[] = {
        {"broken chains", CDynUpdate::eDuanLian, bghn, L"T:\\other.bgs", false, 0, true, nullptr},
        {"slope results", CDynUpdate::eBianPoZiDong, bghn, L"T:\\other.bgs", false, 0, true, nullptr},
        {"the same grade file", CDynUpdate::eZongDuanSheJi, bghn, L"t:\\prj\\k.BGS", false, 0, true, nullptr},
        {"another grade file", CDynUpdate::eZongDuanSheJi, bghn, L"T:\\other.bgs", false, 0, false,
         L"\n hdmcal--source[3]--> T:\\Prj\\K.bgs --vs\n -iniFile- T:\\other.bgs --"},
        {"no file of the basis", CDynUpdate::eDaoXian, bghn, L"T:\\other.bgs", false, 0, false,
         L"\nUnexpect file sorce type pos A:0"},
        {"earthwork results", CDynUpdate::eTuFangJieGuo, bghn, L"T:\\other.bgs", false, 0, false,
         L"\n NO need to recal hdr and wek file"},
        {"profile ground, section ground rebuilt", CDynUpdate::eZongDuanZiRan, bghn, L"x", false, 1, true, nullptr},
        {"profile ground, not rebuilt", CDynUpdate::eZongDuanZiRan, bghn, L"x", false, 0, false, nullptr},
        {"section ground, profile ground rebuilt", CDynUpdate::eHengDuanZiRan, bgz, L"x", false, 2, true, nullptr},
        {"section ground, not rebuilt", CDynUpdate::eHengDuanZiRan, bgz, L"x", false, 0, false, nullptr},
        {"a widening newcomer", CDynUpdate::eChaoGaoJiaKuan, bghn, L"x", false, 0, true, nullptr},
        {"a widening file the last one saw", CDynUpdate::eChaoGaoJiaKuan, bghn, L"x", true, 0, false, nullptr},
    };
    for (const Row& row : rows) {
        CDynUpdateContent content;
        content.BghnFile = row.rebuilt == 1;
        content.BghnFilePath = bghn;
        content.BgzFile = row.rebuilt == 2;
        content.BgzFilePath = bgz;
        CDynUpdate update(row.kind, L"K", content);
        // New for each row, because the call can write into it: a widening file that was not there
        // last time gets its path entered.
        CalcBasis basis;
        basis.paths[CalcBasis::kGround] = row.ground;
        basis.paths[CalcBasis::kDesignGrade] = row.grade;
        *basis.Flag(CalcBasis::kWidening) = row.jkFlag;
        m_traces->Clear();
        CHdmCal engine;
        EXPECT_EQ(engine.IsSourceChanged(L"K", &update, basis), row.changed) << row.name;
        if (row.trace != nullptr) {
            EXPECT_TRUE(m_traces->Has(row.trace)) << row.name;
        }
        // Only the newcomer's row may change the basis. A widening file that the last calculation
        // already saw answers false and leaves the path empty.
        const bool newcomer = row.kind == CDynUpdate::eChaoGaoJiaKuan && row.changed;
        EXPECT_EQ(basis.paths[CalcBasis::kWidening], newcomer ? CString(L"T:\\Prj\\K.jk") : CString()) << row.name;
    }
}

TEST_F(HdmCalTest, TheSetUpComparesWithTheRecordedBasisOnly) {
    CDynUpdate grade(CDynUpdate::eZongDuanSheJi, L"K", CDynUpdateContent());
    CDynUpdate drawing(CDynUpdate::eTuKuang, L"K", CDynUpdateContent());
    int slopeFlag = 1;
    bool differs = false;
    {
        // Has to run before a basis is recorded. The drawing frame kind passes here and fails in
        // the last block, which shows that without a record the kind is not even looked at.
        CHdmCal engine; // no basis yet: no comparison
        CalcBasis basis;
        EXPECT_TRUE(engine.InitData(L"K", &drawing, nullptr, slopeFlag, basis, differs));
        EXPECT_FALSE(differs);
    }
    CalcBasis recorded = Calculated();
    recorded.paths[CalcBasis::kDesignGrade] = L"T:\\Prj\\K.bgs";
    // From here on each set-up for an update finds this record and compares with it.
    ASSERT_TRUE(WriteCalcBasis(L"K", recorded));
    {
        CHdmCal engine;
        CalcBasis basis;
        EXPECT_TRUE(engine.InitData(L"K", &grade, nullptr, slopeFlag, basis, differs));
        EXPECT_FALSE(differs);
    }
    File(L"T:\\Prj\\K2.bgs", kEngineGrade);
    // The road now points to another grade file while the record still names K.bgs. The content is
    // the same, so it is the path that decides.
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"K", L"T:\\Prj\\K2.bgs"));
    {
        CHdmCal engine;
        CalcBasis basis;
        EXPECT_FALSE(engine.InitData(L"K", &grade, nullptr, slopeFlag, basis, differs));
        EXPECT_TRUE(differs);
    }
    {
        // The changed file types of a drawing frame change cannot be had:
        // an error, not a change to other files.
        m_traces->Clear();
        CHdmCal engine;
        CalcBasis basis;
        EXPECT_FALSE(engine.InitData(L"K", &drawing, nullptr, slopeFlag, basis, differs));
        // Both failures return false, and this flag alone separates them: set for other source
        // files, clear for an error. It was left true by the block before, so the engine must have
        // reset it.
        EXPECT_FALSE(differs);
        EXPECT_TRUE(m_traces->Has(L"\nUnexpect get modify fileTyps failed..."));
    }
}

// The spacing is the default 4. Ticks count from the first stake cut to whole metres, and that
// metre itself is not listed: 100.3 gives 104, 108 and 112. Below zero the cut goes towards zero,
// so -10.3 counts from -10 and gives -6 and -2, where rounding down would give -7 and -3. The tick
// at 8 yields to the last ground stake 8.0005.
TEST_F(HdmCalTest, TheSlopeResultStakesTickFromTheFirstGroundStakesWholeMetre) {
    struct Row {
        const char* name;
        Bghn::BghArray ground;
        std::vector<double> stakes;
    };
    const Row rows[] = {
        {"from 100.3", GroundAt({100.3, 110, 113}), {100.3, 104, 108, 110, 112, 113}},
        {"below 0", GroundAt({-10.3, 0}), {-10.3, -6, -2, 0}},
        {"one section", GroundAt({50}), {50}},
        {"the last tick within the precision of the last stake", GroundAt({0, 8.0005}), {0, 4, 8.0005}},
    };
    for (const Row& row : rows) {
        CHdmCal engine;
        StakeList stakes;
        ASSERT_TRUE(engine.GetHdrStakeList(row.ground, stakes, false, nullptr)) << row.name;
        EXPECT_EQ(calctest::StakeValues(stakes), row.stakes) << row.name;
    }
    CHdmCal engine;
    StakeList none;
    // Without ground there is no first stake to count from, so the list fails instead of coming
    // back empty.
    EXPECT_FALSE(engine.GetHdrStakeList(Bghn::BghArray(), none, false, nullptr));
}

TEST_F(HdmCalTest, AStakeNearAListedOneOnEitherSideIsDropped) {
    // 100.0004 lies just above the first ground stake, 103.9996 just below
    // the tick 104 listed before it; the bridge end 107.9995 is near the
    // ground stake 108 listed after the ticks, the junction end 100.0009 near
    // 100 with 104 and 108 listed since.
    CHdmCal engine;
    ZDM::FormationData bridge;
    bridge.m_type = ZDM::FormationData::kBridge;
    bridge.m_startStake = 107.9995;
    // The far end lies beyond the last ground stake and is left out, as is the junction's far end
    // at 151.
    bridge.m_endStake = 200;
    engine.formations.Add(bridge);
    ZDM::JckData junction;
    junction.m_centerStake = 101;
    // 101 - 0.9991 = 100.0009. By the time it is offered, larger stakes have been listed, so
    // comparing it with the last entry alone would let it in.
    junction.m_frontDist = 0.9991;
    junction.m_backDist = 50;
    junction.m_mode = 1;
    engine.junctions.Add(junction);
    StakeList stakes;
    ASSERT_TRUE(engine.GetHdrStakeList(GroundAt({100, 100.0004, 103.9996, 108}), stakes, false, nullptr));
    EXPECT_EQ(calctest::StakeValues(stakes), (std::vector<double>{100, 104, 108}));
}

TEST_F(HdmCalTest, DeductingStructureAndJunctionEndsJoinTheTicksOnce) {
    CHdmCal engine;
    ZDM::FormationData bridge;
    bridge.m_type = ZDM::FormationData::kBridge;
    bridge.m_startStake = 109.9996; // 0.0004 from a ground stake
    bridge.m_endStake = 111;
    engine.formations.Add(bridge);
    ZDM::FormationData underpass; // deducts nothing
    underpass.m_type = ZDM::FormationData::kUnderpass;
    underpass.m_startStake = 101;
    underpass.m_endStake = 102;
    engine.formations.Add(underpass);
    ZDM::FormationData beyond;
    beyond.m_type = ZDM::FormationData::kOverpass;
    beyond.m_startStake = 112.9;
    beyond.m_endStake = 200;
    engine.formations.Add(beyond);
    // Adds its two ends, 106 - 1 = 105 and 106 + 0.5 = 106.5, but not its centre stake.
    ZDM::JckData deducted;
    deducted.m_centerStake = 106;
    deducted.m_frontDist = 1;
    deducted.m_backDist = 0.5;
    deducted.m_mode = 1;
    engine.junctions.Add(deducted);
    // A copy with the same distances in which only the centre and the mode change. Its ends at 101
    // and 102.5 are missing from the result because this mode adds none.
    ZDM::JckData sampled = deducted;
    sampled.m_centerStake = 102;
    sampled.m_mode = 2;
    engine.junctions.Add(sampled);
    StakeList stakes;
    // The bridge start 109.9996 merges into the ground stake 110 and its end 111 stays. The
    // overpass brings 112.9, and its end at 200 lies past the ground.
    ASSERT_TRUE(engine.GetHdrStakeList(GroundAt({100.3, 110, 113}), stakes, false, nullptr));
    EXPECT_EQ(calctest::StakeValues(stakes), (std::vector<double>{100.3, 104, 105, 106.5, 108, 110, 111, 112, 112.9, 113}));
}

// Zero and negative numbers fall back to 4 without a word, since they are numbers but no spacing.
// A word, and also 1e2 in exponent form, is reported before the default is taken.
TEST_F(HdmCalTest, TheTickSpacingComesFromTheSettings) {
    const struct {
        const wchar_t* value;
        double spacing;
        bool named; // a value that is no number is named, the default taken
    } rows[] = {{L"5", 5, false},   {L"2.5", 2.5, false}, {L"0", 4, false},
                {L"-3", 4, false},  {L"abc", 4, true},    {L"1e2", 4, true}};
    for (const auto& row : rows) {
        File(kProjectIni, std::wstring(L"[示坡线]\r\n长短齿之间的距离=") + row.value + L"\r\n");
        // The transcript grows over the rounds. Searching only from this position keeps an earlier
        // round's message from counting for this one, which also makes the rows that expect no
        // message meaningful.
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        if (row.named) Script(L"ok");
        CHdmCal engine;
        EXPECT_DOUBLE_EQ(engine.GetSlopeTickSpacing(), row.spacing) << testing::PrintToString(CString(row.value));
        const auto transcript = platform::Interaction::Instance().Transcript();
        const std::wstring named = std::wstring(L"长短齿之间的距离的值") + row.value + L"不是数,用默认值4";
        EXPECT_EQ(std::any_of(transcript.begin() + static_cast<std::ptrdiff_t>(before), transcript.end(),
                              [&](const std::wstring& line) { return line.find(named) != std::wstring::npos; }),
                  row.named)
            << testing::PrintToString(CString(row.value));
    }
    // The project's file must go too, or the spacing of the last round could still be read from
    // it.
    std::filesystem::remove(suitetest::Native(kProjectIni));
    std::filesystem::remove(suitetest::Native(roadtest::kSysIni));
    CHdmCal engine;
    EXPECT_DOUBLE_EQ(engine.GetSlopeTickSpacing(), 4);
    EXPECT_TRUE(m_traces->Has(L"\nUnexpect sys file not exist:T:\\Road\\sys\\kvvrcfg.ini"));
}

TEST_F(HdmCalTest, AnUpdateTakesTheLastResultsStakesOrTicksWithinItsRange) {
    CDynUpdateContent content;
    // Asks for the stakes of the last slope result. That file does not exist yet, so the first
    // call has to fall back to ticks.
    content.EwkFileStakeListType = 2;
    content.HdrFilePath = L"T:\\Prj\\K.hdr";
    content.StakeRange.m_restricted = TRUE;
    // Of 100.3, 104, 108, 110, 112 and 113 this range keeps three. Both of its ends belong to it.
    content.StakeRange.m_ranges.append(CStakeRange(104, 110));
    CHdmCal engine;
    StakeList ticks; // no slope result file yet: the ticks within the range
    ASSERT_TRUE(engine.GetHdrStakeList(GroundAt({100.3, 110, 113}), ticks, true, &content));
    EXPECT_EQ(calctest::StakeValues(ticks), (std::vector<double>{104, 108, 110})); // the range holds its end
    EXPECT_TRUE(m_traces->Has(L"\nUnexpect read old hdr file failed...:T:\\Prj\\K.hdr"));
    EXPECT_TRUE(m_traces->Has(L"\nUnexpect get last list failed..."));

    HDM::CHdrDataArray results;
    // Stakes in falling order and outside the range of 104 to 110. They come back unchanged, so
    // the last result's stakes are neither sorted nor cut to the range.
    for (double stake : {7.0, 3.0}) {
        HDM::CHdrData record;
        record.m_dStake = stake;
        results.Add(record);
    }
    ASSERT_TRUE(HDM::WriteHdrFile(content.HdrFilePath, results));
    StakeList last;
    ASSERT_TRUE(engine.GetHdrStakeList(GroundAt({100.3, 110, 113}), last, true, &content));
    EXPECT_EQ(calctest::StakeValues(last), (std::vector<double>{7, 3}));
}

TEST_F(HdmCalTest, AnEarthworkUpdatesStakesByItsListType) {
    CHdmCal engine;
    // Needed before the first list type, which takes its stakes from the data held in the engine.
    ASSERT_TRUE(SetUpEngine(engine));
    StakeList fromData;
    // Ground, sections and slopes give 0, 200 and 400, with the shared ends listed once.
    ASSERT_TRUE(engine.PrepareEwkList(L"K", L"T:\\Prj\\K.ewk", 1, fromData));
    EXPECT_EQ(calctest::StakeValues(fromData), (std::vector<double>{0, 200, 400}));

    // The list file is found by the road's code. Its stakes are sorted, and 20.0004 is dropped as
    // a repeat of 20.
    File(L"T:\\Prj\\K.sl", L"50\r\n20\r\n20.0004\r\n");
    StakeList fromList;
    ASSERT_TRUE(engine.PrepareEwkList(L"K", L"T:\\Prj\\K.ewk", 0, fromList));
    EXPECT_EQ(calctest::StakeValues(fromList), (std::vector<double>{20, 50}));

    StakeList noEarthwork;
    // Without an earlier earthwork file this type fails. There is no fallback to other stakes as
    // there is for the slope results.
    EXPECT_FALSE(engine.PrepareEwkList(L"K", L"T:\\Prj\\K.ewk", 2, noEarthwork));
    HDM::CEwkDataArray records;
    HDM::CEwkData record;
    record.m_dStake = 30;
    records.Add(record);
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K.ewk", records));
    StakeList fromEarthwork;
    ASSERT_TRUE(engine.PrepareEwkList(L"K", L"T:\\Prj\\K.ewk", 2, fromEarthwork));
    EXPECT_EQ(calctest::StakeValues(fromEarthwork), (std::vector<double>{30}));
}

} // namespace
