// The element-method handlers with the dialog replaced by a double: what
// the dialog is handed, a redesigned element's pieces hidden while it runs
// and erased on OK or shown again on cancel and on a new start, and the
// calls that obtain no start.
#include "ramptest.h"

#include "rampwork/ramptools/elements.h"
#include "rampwork/shell/designers.h"
#include "rampwork/shell/elementmethod.h"
#include "rampwork/shell/shell.h"

#include "drafting/entcreate.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ramptest::At;
using namespace rampwork::shell;

// The double: the answers it gives in turn and what it saw each time.
struct Seen {
    // A copy taken when the dialog is called, so later changes by the handler do not reach it.
    ElementDialogHandOver handOver;
    bool pieceVisible = false;
};
// Used up from the front, one per dialog call. When none is left the double answers IDCANCEL, so a
// handler that asks again after a new start cannot go round for ever.
std::vector<int> g_answers;
std::vector<Seen> g_seen;
// The drawn element's entity, whose visibility the double notes at each call. While it is null,
// pieceVisible is recorded as false and says nothing.
AcDbObjectId g_piece;

// An entity that cannot be opened counts as not visible. That covers erased ones, which
// acdbOpenObject refuses by default, so the redesign test can expect false after OK as well.
bool Visible(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool visible = entity->visibility() == AcDb::kVisible;
    entity->close();
    return visible;
}

int Dialog(ElementDialogHandOver& handOver) {
    g_seen.push_back({handOver, !g_piece.isNull() && Visible(g_piece)});
    const int answer = g_answers.empty() ? IDCANCEL : g_answers.front();
    if (!g_answers.empty()) g_answers.erase(g_answers.begin());
    return answer;
}

class ElementMethodTest : public ramptest::RampTest {
protected:
    void SetUp() override {
        RampTest::SetUp();
        g_answers.clear();
        g_seen.clear();
        g_piece = AcDbObjectId();
        previous = SetElementDialogRunner(Dialog);
    }
    void TearDown() override {
        SetElementDialogRunner(previous);
        RampTest::TearDown();
    }
    // A line element from (0, 0) along x, 100 long, drawn with its curve data.
    void DrawnLine() {
        // A failed ASSERT in here leaves only this helper, not the test, and g_piece then keeps
        // its former value. The id is read after Draw, which is what gives the piece its entity.
        HhQx::CQxData curve;
        CString error;
        ASSERT_TRUE(rampwork::ramptools::BuildLineElement(At(0, 0), 100, 0, curve, error));
        EnsureTestLayer(L"AXIS");
        curve.Draw(L"AXIS", true);
        ASSERT_TRUE(curve.WriteExtendData(true, L""));
        g_piece = curve.m_qxdyArr[0].entId;
    }
    // A point as typed at the prompt, Enter included. The test origin is added here because the
    // text does not go through At().
    static std::wstring Point(double x, double y) {
        wchar_t text[96];
        std::swprintf(text, 96, L"%.6f,%.6f\n", ramptest::kX0 + x, ramptest::kY0 + y);
        return text;
    }
    // Also false when the state cannot be read, so a failed query never passes for an erased
    // piece.
    bool Erased(AcDbObjectId id) {
        bool erased = false;
        return KV::IsErased(id, erased) && erased;
    }
    std::size_t Count(const wchar_t* text) {
        // Fetched once, so that the positions found all refer to the same string.
        const std::wstring printed = Printed();
        std::size_t count = 0;
        for (std::size_t at = printed.find(text); at != std::wstring::npos; at = printed.find(text, at + 1)) ++count;
        return count;
    }
    ElementDialogRunner previous = nullptr;
};

TEST_F(ElementMethodTest, EachHandlerHandsItsModeAndTheStartToTheDialog) {
    struct Row {
        int (*handler)();
        int mode;
    };
    for (const Row row : {Row{AeamLineFn, 0}, Row{AeamArcFn, 1}, Row{AeamClothoidFn, 2}}) {
        SCOPED_TRACE(row.mode);
        g_seen.clear();
        g_answers = {IDOK};
        Script(Point(10, 20) + L"90\n");
        EXPECT_EQ(row.handler(), RTNORM);
        ASSERT_EQ(g_seen.size(), 1u);
        const ElementDialogHandOver& seen = g_seen[0].handOver;
        EXPECT_EQ(seen.mode, row.mode);
        EXPECT_FALSE(seen.redesign);
        EXPECT_TRUE(seen.useLast);
        ASSERT_EQ(seen.start.m_qxdyArr.GetSize(), 1);
        // The start is a curve of one element whose type number equals the mode: 0 line, 1 arc, 2
        // clothoid.
        EXPECT_EQ(seen.start.m_qxdyArr[0].nType, row.mode);
        // The point was typed with six decimals, so each coordinate may be off by 0.0000005 and
        // the distance by about 0.0000007, just within the tolerance.
        EXPECT_NEAR(seen.start.m_spt.distanceTo(At(10, 20)), 0, 1e-6);
        EXPECT_EQ(std::wstring(KV::GetCADStrVar(L"clayer").GetString()), L"AXIS");
    }
}

TEST_F(ElementMethodTest, ARedesignedElementIsHiddenWhileTheDialogRunsAndKeptOrErasedByItsEnd) {
    struct Row {
        int answer;
        bool erased;
    };
    for (const Row row : {Row{IDCANCEL, false}, Row{IDOK, true}}) {
        SCOPED_TRACE(row.answer);
        // Cancel leaves the first row's line visible at the very place where the next is drawn,
        // and the pick at (50, 0) could take either. In the first row g_piece is still null.
        if (!g_piece.isNull()) KV::Erase(g_piece); // the last row's line, not to be picked again
        DrawnLine();
        g_seen.clear();
        g_answers = {row.answer};
        Script(Point(50, 0) + L"Y\n");
        EXPECT_EQ(AeamLineFn(), RTNORM);
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_TRUE(g_seen[0].handOver.redesign);
        // Noted from inside the dialog call; after the handler returns the piece is either shown
        // again or erased, and the hiding could no longer be seen.
        EXPECT_FALSE(g_seen[0].pieceVisible);
        EXPECT_EQ(Erased(g_piece), row.erased);
        EXPECT_EQ(Visible(g_piece), !row.erased);
    }
}

TEST_F(ElementMethodTest, ANewStartShowsTheHiddenPiecesBeforeTheNextPick) {
    DrawnLine();
    // The answer -1 asks for a new start: the handler goes back to the pick and calls the dialog a
    // second time, which the cancel then ends.
    g_answers = {-1, IDCANCEL};
    Script(Point(50, 0) + L"Y\n" + Point(300, 300) + L"0\n");
    EXPECT_EQ(AeamLineFn(), RTNORM);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_FALSE(g_seen[0].pieceVisible);
    // Seen by the second dialog call, so the piece was shown again during the run and not just at
    // its end. The second start, at (300, 300), is clear of the line and therefore no redesign.
    EXPECT_TRUE(g_seen[1].pieceVisible);
    EXPECT_FALSE(g_seen[1].handOver.redesign);
    EXPECT_TRUE(Visible(g_piece));
    EXPECT_FALSE(Erased(g_piece));
}

TEST_F(ElementMethodTest, NoStartEndsTheCallWithItsMessage) {
    struct Row {
        int (*handler)();
        std::size_t messages;
    };
    // Enter at the first prompt ends all three with 0 instead of RTNORM, but the line handler does
    // so silently. The counts are per call: the clothoid row expects 1, not 2, after the arc row's
    // message.
    for (const Row row : {Row{AeamLineFn, 0}, Row{AeamArcFn, 1}, Row{AeamClothoidFn, 1}}) {
        Script(L"\n");
        EXPECT_EQ(row.handler(), 0);
        EXPECT_EQ(Count(L"构造曲线数据失败，请重试。"), row.messages);
    }
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(ElementMethodTest, AClothoidOnAnEntityWithoutCurveDataIsRefused) {
    // The road library reads a plain line or arc as a curve of one element;
    // a point is no curve at all.
    const AcDbObjectId line = Post(new AcDbPoint(At(0, 0)));
    // An entity passed as an argument takes the place of the pick, so no script is needed. The
    // refusal comes before the dialog and leaves the entity visible.
    EntityArgument passed;
    passed.id = line;
    passed.passed = true;
    EXPECT_EQ(ElementMethod(2, passed), 0);
    EXPECT_EQ(Count(L"提示：无法获取曲线数据，请重新执行该命令。"), 1u);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_TRUE(Visible(line));
}

} // namespace
