// The line-to-road dialog's board panel: import and export of a side's
// boards by the symmetry box and side radio, showing a section, the custom
// template saved from the rows, and the standard section files.
#include "plantest.h"

#include "planworks/boards/bktemplates.h"
#include "planworks/boards/boardfiles.h"
#include "planworks/linetoroad/boardpanel.h"

#include "roadstore/roadtol.h"

#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kPanelBk = L"T:\\Prj\\K.bk";

HDM::CBlkData PanelBoard(int type, double width) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.SetAsDefault();
    board.m_dWidth = width;
    return board;
}

HDM::CSesData PanelSection(double laneLeft, double laneRight, int symmetric) {
    HDM::CSesData section;
    section.m_nRoadType = 1;
    section.m_nSymmetric = symmetric;
    section.m_LeftBlkArr.Add(PanelBoard(HDM::kFastLane, laneLeft));
    section.m_LeftBlkArr.Add(PanelBoard(HDM::kSidewalk, 3));
    section.m_RightBlkArr.Add(PanelBoard(HDM::kFastLane, laneRight));
    section.m_RightBlkArr.Add(PanelBoard(HDM::kSidewalk, 4));
    return section;
}

std::wstring Rows(const CXzdlBoardPanel& panel) {
    std::wstring out;
    for (const BoardListRow& row : panel.m_rows)
        out += std::wstring(row.m_strName.GetString()) + L"=" + row.m_strWidth.GetString() + L" ";
    return out;
}

double FirstWidth(const HDM::CBlkDataArray& side) {
    return side.GetSize() > 0 ? side[0].m_dWidth : -1.0;
}

class BoardPanelTest : public plantest::PlanBoxTest {
protected:
    void SetUp() override {
        PlanBoxTest::SetUp();
        m_panel.m_strStakeCode = L"K";
        m_panel.m_strRoadName = L"中山路";
        m_panel.m_defaults = plantest::DefaultBoardValues(5);
        HDM::CBlkDataArray boards;
        boards.Add(PanelBoard(HDM::kFastLane, 9.25));
        ASSERT_TRUE(WriteBkFile(kPanelBk, boards));
    }
    CXzdlBoardPanel m_panel;
};

TEST_F(BoardPanelTest, ImportReplacesBothSidesWhenSymmetricElseTheSideTheRadioShows) {
    const struct {
        const char* what;
        BOOL symmetric;
        int side;
        double left, right;
    } rows[] = {
        {"symmetric, whatever the radio", TRUE, 1, 9.25, 9.25},
        {"the right side chosen", FALSE, 1, 7.5, 9.25},
        {"the left side chosen", FALSE, 0, 9.25, 8.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_panel.m_curSection = PanelSection(7.5, 8.0, row.symmetric);
        m_panel.m_bSymmetric = row.symmetric;
        m_panel.m_nSide = row.side;
        Script(L"file T:\\Prj\\K.bk\n");
        m_panel.OnImportBoards();
        EXPECT_DOUBLE_EQ(FirstWidth(m_panel.m_curSection.m_LeftBlkArr), row.left);
        EXPECT_DOUBLE_EQ(FirstWidth(m_panel.m_curSection.m_RightBlkArr), row.right);
        EXPECT_EQ(m_panel.m_curSection.m_RightBlkArr.GetSize(), row.right == 9.25 ? 1 : 2);
        EXPECT_FALSE(m_panel.m_rows.empty()) << "the section is shown";
    }
    m_panel.m_curSection = PanelSection(7.5, 8.0, 1);
    Script(L"cancel\n");
    m_panel.OnImportBoards();
    EXPECT_DOUBLE_EQ(FirstWidth(m_panel.m_curSection.m_LeftBlkArr), 7.5) << "a cancelled dialog changes nothing";
}

TEST_F(BoardPanelTest, ExportWritesTheLeftBoardsUnlessAsymmetricOnTheRightSide) {
    const struct {
        BOOL symmetric;
        int side;
        double written;
    } rows[] = {{TRUE, 1, 7.5}, {FALSE, 0, 7.5}, {FALSE, 1, 8.0}};
    for (const auto& row : rows) {
        m_panel.m_curSection = PanelSection(7.5, 8.0, row.symmetric);
        m_panel.m_bSymmetric = row.symmetric;
        m_panel.m_nSide = row.side;
        // The dialog asks before it replaces the file of the row before: yes.
        Script(L"file T:\\Prj\\out.bk\n" + std::wstring(suitetest::NativeExists(L"T:\\Prj\\out.bk") ? L"yes\n" : L""));
        m_panel.OnExportBoards();
        HDM::CBlkDataArray read;
        ASSERT_TRUE(ReadBkFile(L"T:\\Prj\\out.bk", read));
        EXPECT_DOUBLE_EQ(FirstWidth(read), row.written) << row.symmetric << " " << row.side;
    }
}

TEST_F(BoardPanelTest, ASymmetricSectionListsItsLeftBoardsWithTheRadiosDisabled) {
    m_panel.m_nSide = 1;
    m_panel.ShowSectionBoards(PanelSection(7.5, 8.0, 1));
    EXPECT_EQ(Rows(m_panel), L"快车道=7.500 人行道=3.000 ");
    EXPECT_FALSE(m_panel.m_bSideRadios);
    EXPECT_EQ(m_panel.m_nBoardForm, 1);

    m_panel.ShowSectionBoards(PanelSection(7.5, 8.0, 0));
    EXPECT_EQ(Rows(m_panel), L"快车道=8.000 人行道=4.000 ");
    EXPECT_TRUE(m_panel.m_bSideRadios);
    EXPECT_FALSE(m_panel.m_bSymmetric);
}

TEST_F(BoardPanelTest, TheCustomFormKeepsTheRowsInTemplateFiveOfTheSavedFile) {
    BkTemplateLibrary shipped;
    for (int form = 0; form < kPlanSesTypeCount; ++form) {
        CBkData lane;
        lane.m_dWidth = 3 + form;
        shipped[form].m_leftBks.Add(lane);
        shipped[form].m_rightBks.Add(lane);
    }
    for (const CRdSesData& layout : shipped) {
        HDM::CSesData section;
        section.m_LeftBlkArr.Add(PanelBoard(HDM::kFastLane, layout.m_leftBks[0].m_dWidth));
        section.m_RightBlkArr.Add(PanelBoard(HDM::kFastLane, layout.m_rightBks[0].m_dWidth));
        m_panel.m_templates.Add(section);
    }
    m_panel.m_nBoardForm = kCustomSes;
    m_panel.m_bSymmetric = FALSE;
    m_panel.m_nSide = 1;
    m_panel.m_rows = {{L"快车道", L"6.5"}, {L"人行道", L"2"}};
    ASSERT_TRUE(m_panel.SaveBoardTemplates());

    BkTemplateLibrary read;
    ASSERT_TRUE(LoadBkTemplates(read, BkTemplateFilePath()));
    ASSERT_EQ(read[kCustomSes].m_rightBks.GetSize(), 2);
    EXPECT_DOUBLE_EQ(read[kCustomSes].m_rightBks[0].m_dWidth, 6.5);
    EXPECT_EQ(read[kCustomSes].m_rightBks[1].m_nType, CBkData::kWalk);
    ASSERT_EQ(read[kCustomSes].m_leftBks.GetSize(), 1) << "the left side kept";
    EXPECT_DOUBLE_EQ(read[kCustomSes].m_leftBks[0].m_dWidth, 8.0);
    EXPECT_DOUBLE_EQ(read[kTwoBoardSes].m_leftBks[0].m_dWidth, 5.0);
    EXPECT_EQ(m_panel.m_templates[kCustomSes].m_RightBlkArr.GetSize(), 2) << "and in the dialog's templates";
}

TEST_F(BoardPanelTest, AStandardSectionWrittenReadsBackWithTheDefaultsOfItsBoards) {
    const CString path = L"T:\\Prj\\bzhd001.bdm";
    HDM::CSesData written = PanelSection(7.5, 8.0, 0);
    written.m_LeftBlkArr[0].m_dThick = 9.0; // not in the file: the defaults come back
    ASSERT_TRUE(m_panel.WriteStandardSection(path, written));
    EXPECT_NE(suitetest::ReadText(path.GetString()).find(L"道路名称=中山路\r\n"), std::wstring::npos);
    HDM::CSesData read;
    read.m_LeftBlkArr.Add(PanelBoard(HDM::kGreenBelt, 1));
    ASSERT_TRUE(m_panel.ReadStandardSection(path, read));
    ASSERT_EQ(read.m_LeftBlkArr.GetSize(), 2);
    EXPECT_DOUBLE_EQ(read.m_LeftBlkArr[0].m_dWidth, 7.5);
    EXPECT_DOUBLE_EQ(read.m_LeftBlkArr[0].m_dThick, m_panel.m_defaults[0].m_dThick);
    EXPECT_EQ(read.m_nSymmetric, 0);
    EXPECT_FALSE(m_panel.ReadStandardSection(L"T:\\Prj\\none.bdm", read));
    EXPECT_NE(plantest::LastMessageBox().find(L"读取标准横断面数据文件失败!"), std::wstring::npos);
}

} // namespace
