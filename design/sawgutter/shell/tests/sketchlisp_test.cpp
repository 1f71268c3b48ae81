// The sketch commands in the host: drawing a sketch by hand, choosing it,
// saving the result file (with and without a remembered path, and under
// another name), defining the kerb top lines and changing the ruler.
#include "guttertest.h"

#include "sawgutter/design/layout.h"
#include "sawgutter/dialogs/ruleheightdlg.h"
#include "sawgutter/shell/shell.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "ed/acdocman.h"
#include "rx/dynlinker.h"

namespace {

using guttertest::GutterTest;
using guttertest::kSketchBase;
using guttertest::SketchProbe;

// The sketch data are set by hand instead of read from road files, so jcjg_sj_drawct is given
// nothing but a base point: stakes 100 to 300, heights 10 to 14. The expected values in the tests
// rest on these numbers.
class SketchLispTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sawgutter"), RTNORM) << acrxDynamicLinker->lastError();
        WriteBlockLibrary({sawgutter::kSketchGullyBlock, sawgutter::kPlanGullyBlock});
        sawgutter::shell::DocumentData& data = sawgutter::shell::Data();
        data.m_strStakeCode = L"K1";
        data.m_strRoadName = L"一号路";
        data.m_bFromFiles = false;
        data.m_dStartStake = 100;
        data.m_dEndStake = 300;
        data.m_nRulerBottom = 10;
        data.m_nRulerTop = 14;
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"sawgutter")) acedArxUnload(L"sawgutter");
        GutterTest::TearDown();
    }
    // A hand-made sketch drawn at the base, with one segment laid out.
    AcDbObjectId DrawWithSegment() {
        // The point is scripted before the command is run, because the command asks for it while
        // Eval is waiting. The segment then goes in through LayoutSegment and not the dialog, with
        // its points at 100, 120, 140 and 160.
        Script(At(kSketchBase));
        Eval(L"(jcjg_sj_drawct)");
        const AcDbObjectId ruler = sawgutter::shell::CurrentSketchId();
        SketchProbe sketch;
        EXPECT_TRUE(sketch.LoadFromRuler(ruler));
        EXPECT_TRUE(sketch.LoadBlocks());
        sawgutter::CZZCSegData segment;
        segment.m_dStartStk = 100;
        segment.m_dEndStk = 160;
        segment.m_nPartitionType = 1;
        sawgutter::LayoutSegment(sketch, segment);
        EXPECT_TRUE(sketch.WriteAxisDist({{100, -7.5}, {300, -7.5}}));
        return ruler;
    }
};

TEST_F(SketchLispTest, ADrawnSketchBecomesTheDocumentsSketchAndIsChosenAgain) {
    Script(At(kSketchBase));
    Eval(L"(jcjg_sj_drawct)");
    const AcDbObjectId ruler = sawgutter::shell::CurrentSketchId();
    ASSERT_FALSE(ruler.isNull());
    SketchProbe sketch;
    ASSERT_TRUE(sketch.LoadFromRuler(ruler));
    EXPECT_EQ(sketch.GetStakeCode(), L"K1");
    EXPECT_EQ(sketch.GetBasePoint(), kSketchBase);
    EXPECT_EQ(sketch.GetMaxHeight(), 14);
    // The document is made to forget its sketch, so the selection has to find the ruler in the
    // drawing by itself.
    sawgutter::shell::SetCurrentSketchId(AcDbObjectId());
    Printed();
    Eval(L"(jcjg_sj_selsketch)");
    EXPECT_NE(Printed().find(L"\n提示：已选择草图。"), std::wstring::npos);
    EXPECT_EQ(sawgutter::shell::CurrentSketchId(), ruler);
}

TEST_F(SketchLispTest, TheSavedResultReadsBackAndAnEmptyPathAsksEachTime) {
    DrawWithSegment();
    // With a path remembered the save asks nothing, so no answer is scripted here.
    sawgutter::shell::Data().m_strJgFile = L"T:\\Prj\\K1.jg";
    Printed();
    Eval(L"(jcjg_sj_save)");
    EXPECT_NE(Printed().find(L"\n提示：文件保存成功。"), std::wstring::npos);
    ZDM::CZZCData back;
    CString message;
    ASSERT_TRUE(back.ReadFile(L"T:\\Prj\\K1.jg", message)) << CStringA(message).GetString();
    EXPECT_EQ(back.name, L"K1");
    EXPECT_EQ(back.sequence, 1);
    ASSERT_EQ(back.segments.size(), 1u);
    EXPECT_EQ(back.segments[0].points.size(), 4u) << "G100 W120 G140 W160";
    EXPECT_EQ(back.offsets.size(), 2u);
    // Searching back from position 0 can match only at the very start, so this checks that the
    // file begins with the header, with the name K1 and the sequence 1 read back above.
    const std::string bytes = suitetest::ReadBytes(L"T:\\Prj\\K1.jg");
    EXPECT_EQ(bytes.rfind("VORL71&K1&1", 0), 0u) << "the header";
    // No remembered path: the file dialog at every save, the path not kept.
    sawgutter::shell::Data().m_strJgFile.Empty();
    // Two rounds are needed: a path kept by the first save would make the second one write to a.jg
    // without asking, and b.jg would not appear.
    for (const wchar_t* path : {L"T:\\Prj\\a.jg", L"T:\\Prj\\b.jg"}) {
        Script(path);
        Eval(L"(jcjg_sj_save)");
        EXPECT_TRUE(std::filesystem::exists(Native(path)));
        EXPECT_TRUE(sawgutter::shell::Data().m_strJgFile.IsEmpty());
    }
    // Save as: the chosen file, the remembered path as it was.
    sawgutter::shell::Data().m_strJgFile = L"T:\\Prj\\K1.jg";
    Script(L"T:\\Prj\\c.jg");
    Eval(L"(jcjg_sj_saveas)");
    EXPECT_TRUE(std::filesystem::exists(Native(L"T:\\Prj\\c.jg")));
    EXPECT_EQ(sawgutter::shell::Data().m_strJgFile, L"T:\\Prj\\K1.jg");
}

TEST_F(SketchLispTest, ChangingTheRulerKeepsItAndMovesTheDesign) {
    const AcDbObjectId ruler = DrawWithSegment();
    SketchProbe before;
    ASSERT_TRUE(before.LoadFromRuler(ruler));
    // The first point is noted and the line closed again before the command runs, since the
    // command has to change the same line. Its id is used again afterwards, so the line must be
    // moved and not replaced.
    AcDbObjectIdArray kerb;
    ASSERT_TRUE(before.FindKerbLines(kerb));
    AcDbPolyline* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, kerb[0], AcDb::kForRead), Acad::eOk);
    AcGePoint3d start;
    line->getPointAt(0, start);
    line->close();
    suitetest::OnOpenDriver<sawgutter::CInputRuleHeightRangeDlg> driver;
    m_checkMessageBoxes = false;
    driver.onOpen = [this](sawgutter::CInputRuleHeightRangeDlg& dialog) {
        // The top stays 14, so a bottom of 14 leaves no range and OK must be refused. The answer
        // to the message box is scripted before the message is sent, because SendMessage returns
        // only after the box is gone.
        dialog.GetDlgItem(sawgutter::CInputRuleHeightRangeDlg::IDC_NEW_BOTTOM)->SetWindowText(L"14");
        Script(L"OK");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd())) << "14 ~ 14 is refused";
        dialog.GetDlgItem(sawgutter::CInputRuleHeightRangeDlg::IDC_NEW_BOTTOM)->SetWindowText(L"8");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    };
    ui::UiDriver* previous = ui::SetDriver(&driver);
    Eval(L"(jcjg_sj_changeruleh)");
    ui::SetDriver(previous);
    EXPECT_TRUE(Shown(L"结束高度必须大于起始高度。"));
    EXPECT_EQ(sawgutter::shell::CurrentSketchId(), ruler) << "the same ruler";
    SketchProbe after;
    ASSERT_TRUE(after.FindSketch());
    EXPECT_EQ(after.GetRulerId(), ruler);
    EXPECT_EQ(after.GetMinHeight(), 8);
    ASSERT_EQ(acdbOpenObject(line, kerb[0], AcDb::kForRead), Acad::eOk);
    AcGePoint3d moved;
    line->getPointAt(0, moved);
    line->close();
    EXPECT_NEAR(moved.y - start.y, 20, 1e-9) << "up by (10 - 8) x 10";
    // One ruler, its pieces the new ones: the numbers 8 to 14.
    int numbers = 0;
    // Only texts of one or two characters that start with a digit count: 8, 9 and 10 to 14, which
    // makes seven. Old numbers left behind would add 10 to 14 again and give twelve.
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        const std::wstring s = text.textStringConst();
        if (s.size() <= 2 && !s.empty() && std::iswdigit(s[0])) ++numbers;
    });
    EXPECT_EQ(numbers, 7);
}

TEST_F(SketchLispTest, DefinedKerbLinesReplaceTheOthers) {
    const AcDbObjectId ruler = DrawWithSegment();
    SketchProbe sketch;
    ASSERT_TRUE(sketch.LoadFromRuler(ruler));
    AcDbObjectIdArray old;
    ASSERT_TRUE(sketch.FindKerbLines(old));
    auto* mine = new AcDbPolyline();
    const AcGePoint3d a = sketch.ToDrawingPoint(100, 12.5), b = sketch.ToDrawingPoint(300, 13.5);
    mine->addVertexAt(0, AcGePoint2d(a.x, a.y));
    mine->addVertexAt(1, AcGePoint2d(b.x, b.y));
    const AcDbObjectId picked = AddEntity(mine);
    View(a.x + 100, a.y, 400, 300);
    // The middle of the new line, at stake 200 and height 13; the empty answer ends the picking.
    Script(At(a + (b - a) / 2));
    Script(L"");
    Eval(L"(jcjg_sj_definekerbtop)");
    AcDbObjectIdArray now;
    // Searched anew after the command. The picked line must be the only kerb line and keep its own
    // id, while the old one must be erased and not just left out of the search.
    ASSERT_TRUE(sketch.FindKerbLines(now));
    ASSERT_EQ(now.length(), 1);
    EXPECT_EQ(now[0], picked);
    EXPECT_TRUE(old[0].isErased());
}

} // namespace

namespace {

TEST_F(SketchLispTest, TheSaveNameInCapitalsReachesTheSameHandler) {
    DrawWithSegment();
    // A file name no other save here uses, so its presence shows that this call wrote it.
    sawgutter::shell::Data().m_strJgFile = L"T:\\Prj\\upper.jg";
    Printed();
    Eval(L"(JCJG_SJ_SAVE)");
    EXPECT_NE(Printed().find(L"\n提示：文件保存成功。"), std::wstring::npos);
    EXPECT_TRUE(std::filesystem::exists(Native(L"T:\\Prj\\upper.jg")));
}

} // namespace
