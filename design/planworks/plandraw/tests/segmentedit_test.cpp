// The road drawing dialog's segment and board editing: the list committed
// to a segment and side, the validation naming the faulty segment, side and
// row, a board definition file imported into rows, and the section type box
// with the custom template.
#include "plantest.h"

#include "planworks/plandraw/segmentedit.h"

#include <string>

namespace {

using plantest::DesignedBoard;

using plantest::LaneLayout;

std::wstring RowText(const CPlanviewEdit& edit) {
    std::wstring out;
    for (const BoardListRow& row : edit.m_rows)
        out += std::wstring(row.m_strName.GetString()) + L"=" + row.m_strWidth.GetString() + L" ";
    return out;
}

class SegmentEditTest : public plantest::PlanBoxTest {
protected:
    void SetUp() override {
        PlanBoxTest::SetUp();
        m_edit.m_dRoadStart = 0;
        m_edit.m_dRoadEnd = 300;
        m_edit.m_segments.Add(LaneLayout(0, 100, 7.5));
        m_edit.m_segments.Add(LaneLayout(100, 300, 10.5));
        m_edit.FillSegmentList();
    }
    CPlanviewEdit m_edit;
};

TEST_F(SegmentEditTest, TheListGoesToTheSegmentAndSideBeingEditedOnly) {
    m_edit.m_nCurSegment = 1;
    m_edit.m_nSide = 1;
    m_edit.ShowSegmentBoards();
    EXPECT_EQ(RowText(m_edit), L"快车道=10.500 人行道=3.000 ");
    EXPECT_FALSE(m_edit.m_bSideRadios) << "symmetric";

    m_edit.m_bSymmetric = FALSE;
    m_edit.m_rows = {{L"快车道", L"11"}};
    m_edit.m_segmentRows[1].second = SegmentStakeText(m_edit.m_chains, 250); // the row edited
    m_edit.CommitBoardList(1, 1);
    const CRdSesData& second = m_edit.m_segments[1];
    ASSERT_EQ(second.m_rightBks.GetSize(), 1);
    EXPECT_DOUBLE_EQ(second.m_rightBks[0].m_dWidth, 11);
    EXPECT_EQ(second.m_leftBks.GetSize(), 2) << "the other side kept";
    EXPECT_EQ(second.m_nSymmetry, 0);
    EXPECT_NEAR(second.m_dEndStake, 250, road::kSameStake) << "the stakes from the segment's row";
    EXPECT_EQ(m_edit.m_segments[0].m_leftBks[0].m_dWidth, 7.5) << "the first segment unchanged";

    m_edit.m_bSymmetric = TRUE;
    m_edit.CommitBoardList(0, 0);
    EXPECT_EQ(m_edit.m_segments[0].m_rightBks.GetSize(), 1) << "symmetric: both sides";
    EXPECT_EQ(m_edit.m_segments[0].m_leftBks.GetSize(), 1);
}

TEST_F(SegmentEditTest, TheValidationNamesTheFaultySegmentSideAndRow) {
    EXPECT_TRUE(m_edit.ValidateSegments(true));

    m_edit.m_segments[1].m_dStartStake = 90; // overlaps the first
    EXPECT_FALSE(m_edit.ValidateSegments(true));
    EXPECT_EQ(m_edit.m_nSegmentRow, 1);
    m_edit.m_segments[1].m_dStartStake = 100;

    m_edit.m_bSymmetric = FALSE;
    m_edit.m_nSide = 0;
    m_edit.m_segments[1].m_rightBks.InsertAt(1, DesignedBoard(CBkData::kSlow, 3.5, -1.5));
    EXPECT_FALSE(m_edit.ValidateSegments(false));
    EXPECT_EQ(m_edit.m_nSegmentRow, 1) << "nothing selected without messages";
    EXPECT_FALSE(m_edit.ValidateSegments(true));
    EXPECT_NE(plantest::LastMessageBox().find(L"车道之间必须有分隔带!!!"), std::wstring::npos);
    EXPECT_EQ(m_edit.m_nCurSegment, 1);
    EXPECT_EQ(m_edit.m_nSide, 1) << "the side holding the faulty board";
    EXPECT_EQ(m_edit.m_nBoardRow, 0);

    m_edit.m_segments[1].m_rightBks.RemoveAt(1);
    m_edit.m_bStaked = false;
    EXPECT_FALSE(m_edit.ValidateSegments(true)) << "an unstaked centre line takes one segment";
    EXPECT_NE(plantest::LastMessageBox().find(L"没有桩号的中心线只能有一个桩号段!"), std::wstring::npos);
    m_edit.m_segments.RemoveAt(1);
    EXPECT_TRUE(m_edit.ValidateSegments(true));
    m_edit.m_segments.Add(LaneLayout(100, 300, 10.5));
    m_edit.m_bStaked = true;

    m_edit.m_nMode = CPlanviewEdit::kDrawingMode;
    m_edit.m_segments[1].m_dStartStake = 50;
    EXPECT_TRUE(m_edit.ValidateSegments(true)) << "the stakes play no part outside line-to-road";
}

TEST_F(SegmentEditTest, AnImportedFileGivesItsRowsWithoutShoulders) {
    const struct {
        const char* what;
        const wchar_t* text;
        std::wstring rows;
    } rows[] = {
        {"shoulders only", L"VORL80\r\n路肩 0.75 -3\r\n路肩 1 -3\r\n", L""},
        {"a shoulder between", L"VORL80\r\n快车道 7.5 -1.5\r\n路肩 0.75 -3\r\n人行道 3 2\r\n", L"快车道=7.5 人行道=3 "},
        {"a header of any text", L"boards\r\n快车道 7.5\r\n单\r\n", L"快车道=7.5 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        suitetest::WriteText(L"T:\\Prj\\K.bk", row.text);
        m_edit.m_rows = {{L"绿化带", L"2"}};
        ASSERT_TRUE(m_edit.ImportBoardRows(L"T:\\Prj\\K.bk"));
        EXPECT_EQ(RowText(m_edit), row.rows);
    }
    EXPECT_FALSE(m_edit.ImportBoardRows(L"T:\\Prj\\none.bk"));
    EXPECT_NE(plantest::LastMessageBox().find(L"读取板块定义文件失败!"), std::wstring::npos);
}

TEST_F(SegmentEditTest, ANewRowAndTheSectionTypeBoxFollowTheBoardRules) {
    m_edit.m_rows = {{L"快车道", L"3.5"}, {L"", L""}};
    m_edit.SetNewBoardRow(1);
    EXPECT_EQ(RowText(m_edit), L"快车道=3.5 绿化带=3.000 ");

    for (int type = 0; type < kPlanSesTypeCount; ++type) {
        m_edit.m_templates[type].m_leftBks.RemoveAll();
        m_edit.m_templates[type].m_leftBks.Add(DesignedBoard(CBkData::kFast, 3 + type, -1.5));
        m_edit.m_templates[type].m_rightBks.Copy(m_edit.m_templates[type].m_leftBks);
    }
    m_edit.m_bSymmetric = TRUE;
    m_edit.OnSectionTypeChange(kCustomSes);
    m_edit.m_rows = {{L"快车道", L"9"}};
    m_edit.OnSectionTypeChange(kTwoBoardSes);
    EXPECT_EQ(RowText(m_edit), L"快车道=5.000 ");
    EXPECT_DOUBLE_EQ(m_edit.m_templates[kCustomSes].m_rightBks[0].m_dWidth, 9) << "the custom rows kept";
    EXPECT_EQ(m_edit.m_segments[0].m_leftBks[0].m_dWidth, 7.5) << "the segment changes only when committed";
    m_edit.m_nCurSegment = 0;
    m_edit.CommitBoardList(0, 0);
    EXPECT_DOUBLE_EQ(m_edit.m_segments[0].m_rightBks[0].m_dWidth, 5) << "committed: the template on both sides";
    EXPECT_EQ(m_edit.m_segments[0].m_nLayoutType, kTwoBoardSes);
}

} // namespace
