// The road drawing dialog's file steps: hzdl.dat saved after validation and
// read back into one segment, a file with one side refused by the start
// read but loaded by the load button, the name check of "保存", the .zhd of
// the segments; and the line-to-road dialog's road fields from a .zhd.
#include "plantest.h"

#include "planworks/boards/boardkinds.h"
#include "planworks/boards/roadsettings.h"
#include "planworks/linetoroad/boardpanel.h"
#include "planworks/linetoroad/planviewfiles.h"
#include "planworks/linetoroad/zhdfile.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

class RecordingPlanview : public CPlanviewFiles {
public:
    bool valid = true;
    int validations = 0;
    int commits = 0;
    int focused = 0;

protected:
    bool ValidateSegments(bool showMessages) override {
        ++validations;
        EXPECT_TRUE(showMessages);
        return valid;
    }
    void CommitBoardList(int segment, int side) override {
        ++commits;
        CPlanviewEdit::CommitBoardList(segment, side);
    }
    void FocusRoadName() override { ++focused; }
};

CRdSesData PlanLayout(double laneWidth, bool withRight = true) {
    CRdSesData layout(100, 300);
    layout.m_nLayoutType = kOneBoardSes;
    layout.m_nSymmetry = 0;
    const CBkData lane = plantest::DesignedBoard(CBkData::kFast, laneWidth, -1.5);
    layout.m_leftBks.Add(lane);
    layout.m_leftBks.Add(plantest::DesignedBoard(CBkData::kWalk, 3, -1.5));
    if (withRight) layout.m_rightBks.Add(lane);
    return layout;
}

class PlanviewFilesTest : public plantest::PlanBoxTest {
protected:
    void SetUp() override {
        PlanBoxTest::SetUp();
        m_dialog.m_strRoadName = L"中山路";
        m_dialog.m_nGrade = 2;
        m_dialog.m_dSpeed = 39.96;
        m_dialog.m_bTurning = TRUE;
        m_dialog.m_segments.Add(PlanLayout(7.5));
    }
    RecordingPlanview m_dialog;
};

TEST_F(PlanviewFilesTest, HzdlSavedAfterValidationReadsBackAsOneSegment) {
    suitetest::WriteText(HzdlFilePath().GetString(), L"道路名称=旧\r\n");
    m_dialog.valid = false;
    EXPECT_FALSE(m_dialog.SaveHzdlFile());
    EXPECT_EQ(suitetest::ReadText(HzdlFilePath().GetString()), L"道路名称=旧\r\n") << "nothing written";
    m_dialog.valid = true;
    ASSERT_TRUE(m_dialog.SaveHzdlFile());

    RecordingPlanview read;
    read.m_nSide = 1;
    ASSERT_TRUE(read.LoadHzdlFile());
    EXPECT_EQ(std::wstring(read.m_strRoadName.GetString()), L"中山路");
    EXPECT_EQ(read.m_nGrade, 2);
    EXPECT_DOUBLE_EQ(read.m_dSpeed, 40.0);
    EXPECT_TRUE(read.m_bTurning);
    EXPECT_FALSE(read.m_bCrossing);
    ASSERT_EQ(read.m_segments.GetSize(), 1);
    EXPECT_EQ(read.m_segments[0].m_dStartStake, 0.0);
    EXPECT_EQ(read.m_segments[0].m_dEndStake, 0.0);
    EXPECT_EQ(read.m_nSesType, kOneBoardSes);
    EXPECT_EQ(read.m_nSide, 0) << "the left side shown";
    EXPECT_TRUE(read.m_bSideRadios) << "not symmetric";
    ASSERT_EQ(read.m_rows.size(), 2u);
    EXPECT_EQ(std::wstring(read.m_rows[0].m_strWidth.GetString()), L"7.500");
    EXPECT_EQ(std::wstring(read.m_rows[1].m_strName.GetString()), L"人行道");
}

TEST_F(PlanviewFilesTest, OneSideOnlyIsRefusedAtStartButLoadedByTheLoadButton) {
    m_dialog.m_segments[0] = PlanLayout(7.5, false);
    ASSERT_TRUE(m_dialog.SaveHzdlFile());
    RecordingPlanview start;
    EXPECT_FALSE(start.LoadHzdlFile());
    EXPECT_FALSE(start.m_bSideRadios);
    EXPECT_EQ(start.m_nSide, 0);

    const CString path = L"T:\\Prj\\left.dat";
    std::filesystem::copy_file(Native(HzdlFilePath().GetString()), Native(path.GetString()));
    RecordingPlanview load;
    load.m_nSide = 0;
    Script(L"T:\\Prj\\left.dat\n");
    load.LoadRoadData();
    ASSERT_EQ(load.m_segments.GetSize(), 1);
    EXPECT_EQ(load.m_rows.size(), 2u) << "the left side listed";

    // A file that does not read keeps the segments.
    Script(L"T:\\Prj\\none.dat\n");
    load.LoadRoadData();
    EXPECT_EQ(load.m_segments.GetSize(), 1);
    EXPECT_EQ(load.m_segments[0].m_leftBks.GetSize(), 2);
}

TEST_F(PlanviewFilesTest, SaveAsWantsARoadNameAndWritesTheFileNamed) {
    m_dialog.m_strRoadName = L"  ";
    m_dialog.SaveRoadDataAs();
    EXPECT_NE(plantest::LastMessageBox().find(L"道路名称不能为空! 请重输!"), std::wstring::npos);
    EXPECT_EQ(m_dialog.focused, 1);
    EXPECT_EQ(m_dialog.validations, 0);
    EXPECT_EQ(m_dialog.commits, 1) << "the board list committed first";

    m_dialog.m_strRoadName = L"A";
    Script(L"file T:\\Prj\\mine\n");
    m_dialog.SaveRoadDataAs();
    HzdlSettings read;
    ASSERT_TRUE(ReadHzdlFile(L"T:\\Prj\\mine.dat", read));
    EXPECT_EQ(std::wstring(read.m_strRoadName.GetString()), L"A");
}

TEST_F(PlanviewFilesTest, TheZhdOfTheSegmentsReadsBackIntoTheLineToRoadFields) {
    m_dialog.m_strStakeCode = L"K1";
    m_dialog.m_nGrade = 1;
    m_dialog.m_dSpeed = 50;
    m_dialog.m_segments.Add(PlanLayout(10.5));
    m_dialog.m_segments[1].m_dStartStake = 300;
    m_dialog.m_segments[1].m_dEndStake = 500;
    Script(L"file T:\\Prj\\xzdl.zhd\n");
    ASSERT_TRUE(m_dialog.SaveZhdFile());

    CXzdlBoardPanel panel;
    panel.m_defaults = plantest::DefaultBoardValues(5);
    for (const auto& [name, fallback] : {std::pair{L"主干路", 60.0}, std::pair{L"次干路", 40.0}}) {
        RoadPub::RdGradeData grade;
        grade.name = name;
        grade.defaultSpeed = fallback;
        for (double speed : {30.0, 40.0, 50.0, 60.0})
            grade.speeds.Add(speed);
        panel.m_grades.Add(grade);
    }
    HDM::CSesDataArray sections;
    ASSERT_TRUE(panel.ReadZhdFile(L"T:\\Prj\\xzdl.zhd", m_dialog.m_chains, sections));
    EXPECT_EQ(std::wstring(panel.m_strStakeCode.GetString()), L"K1");
    EXPECT_EQ(panel.m_nGrade, 1) << "the second grade again";
    EXPECT_EQ(std::wstring(panel.m_speeds[panel.m_nSpeed].GetString()), L"50");
    EXPECT_EQ(sections.GetSize(), 4);

    suitetest::WriteText(L"T:\\Prj\\none.zhd", L"道路名称=B\r\n道路等级=-1\r\n[桩号段开始]\r\n");
    EXPECT_THROW(panel.ReadZhdFile(L"T:\\Prj\\none.zhd", m_dialog.m_chains, sections), std::invalid_argument);
    EXPECT_EQ(std::wstring(panel.m_strRoadName.GetString()), L"B") << "the road fields read stay";
    EXPECT_EQ(panel.m_nGrade, 0) << "-1 selects the first grade";
}

TEST_F(PlanviewFilesTest, AGivenZhdReadsItsStakesThroughTheChainsOfItsOwnRoad) {
    // Road K1 breaks at 300 and resumes as 320: "b350" is station 330.
    suitetest::WriteText(L"T:\\Prj\\K1.dl", L"VORL80\r\n300 320\r\n");
    const std::wstring head = L"道路名称=K1路\r\n桩号代号=K1\r\n道路等级=1\r\n设计车速=40.0\r\n桩号段数=1\r\n";
    const std::wstring segment = L"[桩号段开始]\r\n起始桩号=a0\r\n结束桩号=b350\r\n板块类型=1\r\n左右对称=1\r\n"
                                 L"[左侧板块开始]\r\n快车道=7.5\r\n[左侧板块结束]\r\n"
                                 L"[右侧板块开始]\r\n快车道=7.5\r\n[右侧板块结束]\r\n[桩号段结束]\r\n";
    suitetest::WriteText(L"T:\\Prj\\chains.zhd", head + segment);
    ASSERT_EQ(m_dialog.LoadZhdFile(L"T:\\Prj\\chains.ZHD"), 0);
    ASSERT_EQ(m_dialog.m_segments.GetSize(), 1);
    EXPECT_NEAR(m_dialog.m_segments[0].m_dStartStake, 0.0, road::kSameStake);
    EXPECT_NEAR(m_dialog.m_segments[0].m_dEndStake, 330.0, road::kSameStake);
    EXPECT_EQ(std::wstring(m_dialog.m_strRoadName.GetString()), L"K1路");
    EXPECT_EQ(m_dialog.m_nGrade, 1);

    // A stake text the chains do not know, another ending, a missing file:
    // -1 and the segments as they were.
    std::wstring wrong = segment;
    wrong.replace(wrong.find(L"b350"), 4, L"x-y");
    suitetest::WriteText(L"T:\\Prj\\wrong.zhd", head + wrong);
    suitetest::WriteText(L"T:\\Prj\\chains.txt", head + segment);
    for (const wchar_t* path : {L"T:\\Prj\\wrong.zhd", L"T:\\Prj\\chains.txt", L"T:\\Prj\\missing.zhd"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(path)));
        EXPECT_EQ(m_dialog.LoadZhdFile(path), -1);
        ASSERT_EQ(m_dialog.m_segments.GetSize(), 1);
        EXPECT_NEAR(m_dialog.m_segments[0].m_dEndStake, 330.0, road::kSameStake);
    }
    EXPECT_NE(plantest::LastMessageBox().find(L"读取线转道路数据文件失败!"), std::wstring::npos);
}

TEST_F(PlanviewFilesTest, AGivenZhdWithoutSegmentsGetsOneOfTheThreeBoardTemplate) {
    m_dialog.m_templates[kOneBoardSes] = PlanLayout(3.0);
    m_dialog.m_dRoadStart = 0;
    m_dialog.m_dRoadEnd = 0;
    suitetest::WriteText(L"T:\\Prj\\empty.zhd", L"道路名称=B\r\n桩号段数=0\r\n");
    ASSERT_EQ(m_dialog.LoadZhdFile(L"T:\\Prj\\empty.zhd"), 0);
    ASSERT_EQ(m_dialog.m_segments.GetSize(), 1);
    EXPECT_EQ(m_dialog.m_segments[0].m_nLayoutType, kThreeBoardSes);
    EXPECT_EQ(m_dialog.m_segments[0].m_nSymmetry, 1);
}

} // namespace
