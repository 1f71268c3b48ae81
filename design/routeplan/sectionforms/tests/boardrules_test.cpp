// The board order rules of a form, the form made from a road drawn in the
// drawing, and the short board mode's clearing.
#include "routeplan/sectionforms/hdmxsforms.h"

#include "roadcore/sectiondata/boardtypes.h"
#include "roadcore/sectiondata/sesdata.h"

#include "testkit/drawing.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Walks the transcript from its end, so the newest message box wins even when earlier cases of a
// loop left boxes there. The rfind call with position 0 is a prefix test. The result is empty when
// no box was shown, and a find for an expected message then fails.
std::wstring LastBox() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

struct B {
    const wchar_t* name;
    double width;
};

// Turns the Chinese kind name into the type number through GetBkLx and sets nothing but type and
// width, so the other fields keep what CBlkData starts with. The order of the list is kept and
// matters: the first board lies at the centre of the road and the later ones follow outwards, as
// the green belt and sidewalk cases need.
void Fill(HDM::CBlkDataArray& side, const std::vector<B>& boards) {
    for (const B& b : boards) {
        HDM::CBlkData board;
        board.m_nType = RoadPub::GetBkLx(b.name);
        board.m_dWidth = b.width;
        side.Add(board);
    }
}

HDM::CSesData Form(const std::vector<B>& left, const std::vector<B>& right) {
    HDM::CSesData form;
    Fill(form.m_LeftBlkArr, left);
    Fill(form.m_RightBlkArr, right);
    return form;
}

class BoardRulesTest : public suitetest::DrawingTest {};

// Each case breaks at most one rule, and a null message marks a form that passes. The rules are
// tried twice: silently, then with the message box, whose text must hold the rule's words.
TEST_F(BoardRulesTest, FirstBrokenRuleIsReported) {
    const B lane{L"快车道", 7}, slow{L"慢车道", 3}, green{L"绿化带", 2}, walk{L"人行道", 3},
        shoulder{L"路肩", 1};
    struct Case {
        const char* name;
        std::vector<B> left, right;
        int symmetric;
        const wchar_t* message; // null: passes
    };
    // The symmetric flag decides how much of the right side counts. With 1, a right lane of width
    // 0 and a right sidewalk before a lane both pass, yet an empty right side is still refused.
    // With 0, both sides are held to the same rules. Width is refused at 0 and below but has no
    // other lower limit here, so 0.001 passes.
    const std::vector<Case> cases = {
        {"symmetric without right half", {lane}, {}, 1, L"左、右侧板块都不能为空!"},
        {"no lane on the right", {lane}, {walk}, 0, L"错误:左侧或者右侧没有车道!!!(每侧都至少有一个车道)"},
        {"width 0", {lane, {L"人行道", 0}}, {lane}, 0, L"错误:板块宽度必须 > 0 !"},
        {"negative width on the right", {lane}, {{L"快车道", -1}}, 0, L"错误:板块宽度必须 > 0 !"},
        {"right widths unchecked when symmetric", {lane}, {{L"快车道", 0}}, 1, nullptr},
        {"width 0.001", {{L"快车道", 0.001}}, {lane}, 0, nullptr},
        {"central green belt on the left only",
         {green, lane},
         {lane},
         0,
         L"左边的第一条线是绿化带线而右边的第一条不是!!!"},
        {"central green belt on the right only",
         {lane},
         {green, lane},
         0,
         L"右边的第一条线是绿化带线而左边的第一条不是!!!"},
        {"central green belt, symmetric", {green, lane}, {lane}, 1, nullptr},
        {"lane beside lane", {lane, slow}, {lane}, 0, L"车道之间必须有分隔带!!!"},
        {"lanes separated", {lane, green, lane}, {lane}, 0, nullptr},
        {"green beside green", {lane, green, green}, {lane}, 0, L"绿化带不能连续出现!!!"},
        {"sidewalk then shoulder", {lane, walk, shoulder}, {lane}, 0, nullptr},
        {"sidewalk then lane, left",
         {walk, lane},
         {lane},
         0,
         L"人行道外侧如果有板块.则只能是绿化带或路肩!!!"},
        {"sidewalk then lane, right",
         {lane},
         {walk, lane},
         0,
         L"人行道外侧如果有板块.则只能是绿化带或路肩!!!"},
        {"right order unchecked when symmetric", {lane}, {walk, lane}, 1, nullptr},
        {"four boards", {green, lane, green, slow, walk}, {green, lane, green, slow, walk}, 0, nullptr},
    };
    m_checkMessageBoxes = false;
    for (const Case& c : cases) {
        // A new model for each case keeps the symmetric flag of one case out of the next.
        CHdmXsForms model;
        model.m_bSymmetric = c.symmetric;
        const HDM::CSesData form = Form(c.left, c.right);
        // The transcript's length is taken first, because the call with false must give its
        // verdict without adding a line.
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        EXPECT_EQ(model.CheckBoardOrder(form, false), c.message == nullptr) << c.name;
        EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), before) << c.name;
        if (c.message == nullptr) continue;
        // The answer is queued just before the call that opens a box. Passing cases have already
        // left the loop body, so no answer stays behind for a later box.
        Script(L"ok");
        EXPECT_FALSE(model.CheckBoardOrder(form, true)) << c.name;
        EXPECT_NE(LastBox().find(c.message), std::wstring::npos) << c.name << " " << LastBox();
    }
}

// One lane on both sides gives index 0; adding a 3 m sidewalk to the left alone makes the halves
// differ and gives 5.
TEST_F(BoardRulesTest, LayoutOfUnequalHalvesIsCustom) {
    EXPECT_EQ(RoadPub::GetBklxIndex(Form({{L"快车道", 7}}, {{L"快车道", 7}})), 0);
    EXPECT_EQ(RoadPub::GetBklxIndex(Form({{L"快车道", 7}, {L"人行道", 3}}, {{L"快车道", 7}})), 5);
}

// Converts a road section of five left boards and one right board into a form, once in full mode
// and once in short mode. Type and width come from the road, while slope, thickness and kerb
// height come from the values for the kind.
TEST_F(BoardRulesTest, DrawnRoadBoardsTakeTheValuesOfTheirKind) {
    CRdSesData road;
    road.m_nLayoutType = 3;
    road.m_nSymmetry = 1;
    // The cast 7 is none of the four named kinds before it. Such a board is not dropped: it
    // becomes kind 5 with its width kept and zero for the slope, thickness and kerb height.
    const CBkData::BkType codes[] = {CBkData::kFast, CBkData::kSlow, CBkData::kGreen, CBkData::kWalk,
                                     static_cast<CBkData::BkType>(7)};
    for (int i = 0; i < 5; ++i) {
        CBkData bk;
        bk.m_nType = codes[i];
        // The widths run 1.5, 2.5, 3.5, 4.5, 5.5, so a board put in the wrong place would show.
        // They are exact in binary, which lets the check below use plain equality.
        bk.m_dWidth = 1.5 + i;
        road.m_leftBks.Add(bk);
    }
    road.m_rightBks.Add(road.m_leftBks[3]);
    struct Row {
        int kind;
        double slope, thick, curbHeight;
    };
    const Row rows[] = {
        {1, -1.5, 0.5, 0.18}, {2, -1.5, 0.42, 0.18}, {3, 0, 0, -0.18}, {4, 2.0, 0.38, 0}, {5, 0, 0, 0}};
    for (bool shortBoard : {false, true}) {
        CHdmXsForms model;
        model.m_bShortBoard = shortBoard;
        // The form starts with shoulders on both sides, so the conversion has to replace boards
        // and not append them. Appending would give 6 and 3 boards where 5 and 1 are expected.
        HDM::CSesData form = Form({{L"路肩", 9}}, {{L"路肩", 9}, {L"路肩", 9}});
        form.m_nSymmetric = 1;
        ASSERT_TRUE(model.RdSesToSes(road, form));
        EXPECT_EQ(form.m_nRoadType, 3);
        EXPECT_EQ(form.m_nSymmetric, 0);
        ASSERT_EQ(form.m_LeftBlkArr.GetSize(), 5);
        ASSERT_EQ(form.m_RightBlkArr.GetSize(), 1);
        EXPECT_EQ(form.m_RightBlkArr[0].m_nType, HDM::kSidewalk);
        for (int i = 0; i < 5; ++i) {
            const HDM::CBlkData& b = form.m_LeftBlkArr[i];
            EXPECT_EQ(b.m_nType, rows[i].kind) << i;
            EXPECT_EQ(b.m_dWidth, 1.5 + i) << i;
            EXPECT_EQ(b.m_dCrossSlope, rows[i].slope) << i;
            // Short mode drops the thickness alone; slope and kerb height are expected to be the
            // same in both modes.
            EXPECT_EQ(b.m_dThick, shortBoard ? 0.0 : rows[i].thick) << i;
            EXPECT_EQ(b.m_dCurbHeight, rows[i].curbHeight) << i;
            EXPECT_EQ(b.m_dCurbWidth, 0) << i;
            EXPECT_EQ(b.m_nWiden, 0) << i;
            EXPECT_FALSE(b.m_bTwoWay) << i;
        }
    }
}

TEST_F(BoardRulesTest, ShortModeClearsThicknessAndKerbWidthOfEveryForm) {
    HDM::CSesDataArray forms;
    for (int i = 0; i < 2; ++i) {
        HDM::CSesData form = Form({{L"快车道", 7}}, {{L"快车道", 7}, {L"人行道", 3}});
        // Both halves are filled before the form goes into the array, since Add is given the form
        // as it stands at that moment.
        for (HDM::CBlkDataArray* side : {&form.m_LeftBlkArr, &form.m_RightBlkArr})
            for (INT_PTR j = 0; j < side->GetSize(); ++j) {
                (*side)[j].m_dThick = 0.5;
                (*side)[j].m_dCurbWidth = 0.2;
                (*side)[j].m_dCurbHeight = 0.18;
            }
        forms.Add(form);
    }
    CHdmXsForms model;
    model.ClearShortFields(forms);
    for (INT_PTR i = 0; i < forms.GetSize(); ++i)
        for (const HDM::CBlkDataArray* side : {&forms[i].m_LeftBlkArr, &forms[i].m_RightBlkArr})
            for (INT_PTR j = 0; j < side->GetSize(); ++j) {
                EXPECT_EQ((*side)[j].m_dThick, 0);
                EXPECT_EQ((*side)[j].m_dCurbWidth, 0);
                // Kerb height is the field that must survive the clearing, so it is set to a value
                // other than 0 above.
                EXPECT_EQ((*side)[j].m_dCurbHeight, 0.18);
            }
}

} // namespace
