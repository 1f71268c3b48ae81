// Picking the centre line for the traverse design and its direction of travel.
#include "routeplan/traverse/traversecommand.h"
#include "routeplan/traverse/traversedesign.h"

#include "traversetest.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/layers.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using traversetest::At;
using traversetest::kDeg;

// Line east to T1, an arc of radius 500 turning 20° left, a line on to the end.
class PickTraverseTest : public traversetest::TraverseTest {
protected:
    void SetUp() override {
        TraverseTest::SetUp();
        const AcGePoint3d t1 = At(200, 0);
        const AcGePoint3d centre = At(200, 500);
        const AcGePoint3d t2 = ge::polar(centre, (-90 + 20) * kDeg, 500);
        begin = At(0, 0);
        end = ge::polar(t2, 20 * kDeg, 200);
        Line(begin, t1);
        // The centre lies 500 north of T1, so the arc starts at -90° and a left turn of 20° ends
        // it at -70°. The travel there is -70° + 90° = 20°, the bearing of the second line, which
        // keeps the chain tangent at both joints.
        arc = Post(new AcDbArc(centre, 500, -90 * kDeg, -70 * kDeg));
        Line(t2, end);
        arcMiddle = ge::polar(centre, -80 * kDeg, 500);
    }
    AcGePoint3d begin, end, arcMiddle;
    AcDbObjectId arc;
};

TEST_F(PickTraverseTest, DirectionQuestionKeepsOrReverses) {
    const struct {
        const wchar_t* answer;
        bool reversed;
    } rows[] = {{L"\n", false}, {L"S\n", true}};
    // The pieces carry no stakes, so the direction has to be asked for. Enter keeps the order
    // found, and S turns the list round together with its start and end points.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reversed ? "S" : "Enter");
        Script(Pick(arc, arcMiddle) + row.answer);
        HhQx::CurveArray list;
        AcDbObjectId picked;
        ASSERT_TRUE(routeplan::traverse::PickTraverse(list, picked));
        EXPECT_EQ(picked, arc);
        ASSERT_GE(list.GetSize(), 1);
        const AcGePoint3d first = list[0].m_spt;
        const AcGePoint3d last = list[list.GetSize() - 1].m_ept;
        EXPECT_LE(first.distanceTo(row.reversed ? end : begin), 1e-6);
        EXPECT_LE(last.distanceTo(row.reversed ? begin : end), 1e-6);
    }
}

TEST_F(PickTraverseTest, CancelledQuestionEndsTheCommand) {
    m_expectDry = true; // the question finds no answer: cancelled
    Script(Pick(arc, arcMiddle));
    HhQx::CurveArray list;
    AcDbObjectId picked;
    EXPECT_FALSE(routeplan::traverse::PickTraverse(list, picked));
}

} // namespace

namespace {

// The session on the picked arc: the bare arc is completed into a basic curve.
TEST_F(PickTraverseTest, SessionCompletesTheBareArcAndTurnsItIntoATurningPoint) {
    Script(Pick(arc, arcMiddle) + L"\n");
    HhQx::CurveArray list;
    AcDbObjectId picked;
    ASSERT_TRUE(routeplan::traverse::PickTraverse(list, picked));
    TraverseSession session(list, picked);
    ASSERT_EQ(session.Working().GetSize(), 1);
    EXPECT_EQ(session.InitialIP(), 0);
    const HhQx::CQxData& ip = session.Working()[0];
    EXPECT_EQ(ip.nQxType, 1);
    EXPECT_EQ(ip.m_traversePts.length(), 4);
    // The lines meet a tangent length beyond T1: 500·tan 10° = 88.16, which puts the IP at 288.16
    // east.
    const AcGePoint3d meet = At(200 + 500 * std::tan(10 * kDeg), 0);
    EXPECT_LE(ip.m_jd.distanceTo(meet), 1e-6);
    CString app = L"KVVRHHQX*";
    EXPECT_TRUE(KV::GetEntAppName(arc, app));

    // No IP before the first: a compound curve cannot be built and nothing changes.
    EXPECT_EQ(session.ChangeCurveType(0, kChoiceCompoundWithPrevious), -1);
    EXPECT_FALSE(session.Modified());
    EXPECT_FALSE(arc.isErased());

    const int at = session.ChangeCurveType(0, kChoiceTurningPoint);
    ASSERT_EQ(at, 0);
    EXPECT_TRUE(session.Modified());
    EXPECT_EQ(session.Working()[0].nQxType, 0);
    EXPECT_TRUE(arc.isErased());
    // Without the arc both lines have to reach the IP, each 88.16 longer than before. The count of
    // line ends at that point is 2 when the two were extended and no further line was drawn to it.
    int meetingEnds = 0;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (line.startPoint().distanceTo(meet) <= 1e-6 || line.endPoint().distanceTo(meet) <= 1e-6)
            ++meetingEnds;
    });
    EXPECT_EQ(meetingEnds, 2);

    ASSERT_EQ(session.ChangeCurveType(0, kChoiceBasic), 0);
    const HhQx::CQxData& back = session.Working()[0];
    EXPECT_EQ(back.nQxType, 1);
    EXPECT_GT(back.m_qxdyArr.GetSize(), 0);
    // The larger tangent takes the shorter half-leg to the neighbouring points.
    HhQx::CQxData copy(back);
    // Both legs are 200 + 88.16 = 288.16 long here, so the larger tangent must come to 144.08. The
    // copy keeps the calculation away from the session's own record.
    double T1 = 0, T2 = 0;
    ASSERT_TRUE(copy.CalcCurveT(T1, T2));
    EXPECT_NEAR(std::max(T1, T2), meet.distanceTo(begin) / 2, 1e-6);
}

} // namespace

namespace {

// Searches the whole transcript, so a text shown by an earlier step counts too.
bool Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

TEST_F(PickTraverseTest, IPFileNeedsAPathAndMakesItsFolder) {
    Script(Pick(arc, arcMiddle) + L"\n");
    HhQx::CurveArray list;
    AcDbObjectId picked;
    ASSERT_TRUE(routeplan::traverse::PickTraverse(list, picked));
    TraverseSession session(list, picked);

    // The refusal puts up a message box that the scripted OK closes, so the fixture's own check of
    // message boxes is switched off first.
    m_checkMessageBoxes = false;
    Script(L"OK\n");
    EXPECT_FALSE(session.WriteIPFile(nullptr, L"   "));
    EXPECT_TRUE(Shown(L"文件路径为空，不能生成文件!"));

    const std::wstring path = L"T:\\Prj\\new\\deeper\\R.tjd";
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(L"T:\\Prj\\new")));
    // The path goes in with a leading blank and with two folders that do not exist yet. The file
    // must appear under the trimmed path with both folders made.
    EXPECT_TRUE(session.WriteIPFile(nullptr, CString(L" ") + path.c_str()));
    ASSERT_TRUE(std::filesystem::exists(suitetest::Native(path)));
    // rfind with position 0 can match only at the start, so this checks that the file begins with
    // the header.
    EXPECT_EQ(suitetest::ReadText(path).rfind(L"VORL71&", 0), 0u);
}

} // namespace

namespace {

TEST_F(PickTraverseTest, BackupOfARoadWithoutStakesGoesOnOK) {
    Script(Pick(arc, arcMiddle) + L"\n");
    HhQx::CurveArray list;
    AcDbObjectId picked;
    ASSERT_TRUE(routeplan::traverse::PickTraverse(list, picked));
    TraverseSession session(list, picked);
    session.BackUpDrawing();
    // The path is copied out now because the last check needs it after the session has finished
    // with the backup.
    const CString backup = session.BackUpPath();
    ASSERT_FALSE(backup.IsEmpty());
    ASSERT_TRUE(std::filesystem::exists(suitetest::Native(backup.GetString())));
    session.FinishDynamicUpdate(true, false, CString());
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(backup.GetString())));
}

} // namespace
