// Redefining a border style (its drawing area, its text points, its
// geometry) and moving the frames of the style already drawn.
#include "borders_test.h"

#include "setupdesk/borders/slidelist.h"

#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"

#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ge/getol.h"
#include "win/module.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace borderstest;

const AcGeTol kSame; // the host's default tolerance

using CallsFn = const wchar_t* (*)(bool);

// Starts each case with one A3 style, "Plan", in the catalogue and selected in an initialised
// panel, so that a case can call the panel's commands directly.
class BorderRedefineTest : public BorderTest {
protected:
    void SetUp() override {
        BorderTest::SetUp();
        // The catalogue and its drawing have to be on disk before the panel is initialised, and
        // the base SetUp has to have made the folders before that.
        Catalogue({{3, L"Plan", L"Plan.dwg", L"Plan.sld", true}});
        // The base fixture's TearDown deletes the panel, so no case may do so.
        m_panel = new CBorderSetupPanelChildDlg;
        ASSERT_TRUE(m_panel->OnInitDialog());
        m_panel->Panel(3)->SetSelection(0);
    }
    // A frame of "Plan" drawn at the base with its data and corner texts.
    struct Frame {
        AcDbObjectId reference;
        // In the order DrawCornerMarks appends them; the cases rely on [0] being the total page
        // text and [2] the stake range text.
        AcDbObjectIdArray texts;
    };
    // Draws through the same manager calls that set the border data and the page texts, so the
    // update has complete frames to find. The manager must have its border type set before it can
    // draw.
    Frame DrawFrame(const AcGePoint3d& base) {
        CBorderManager manager;
        EXPECT_TRUE(manager.SetBorderType(A3, true, L"Plan"));
        Frame frame;
        frame.reference = manager.DrawBorder(base);
        EXPECT_TRUE(BorderPub::SetMyBorderData(frame.reference, 0, L"Plan", 1, 2, L"", 0, 0,
                                               manager.GetCenterVec(0), L""));
        manager.DrawCornerMarks(base, frame.reference, frame.texts);
        return frame;
    }
    // Closes the reference before returning: an object left open for read could not be opened for
    // write by the next command.
    static AcGePoint3d PositionOf(AcDbObjectId id) {
        AcDbBlockReference* reference = nullptr;
        EXPECT_EQ(acdbOpenObject(reference, id, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d p = reference->position();
        reference->close();
        return p;
    }
    // Compares the alignment point rather than position(), because for text that is not plainly
    // left-justified the alignment point is the anchor and the position follows from it and the
    // text's width.
    static AcGePoint3d AlignmentOf(AcDbObjectId id) {
        AcDbText* text = nullptr;
        EXPECT_EQ(acdbOpenObject(text, id, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d p = text->alignmentPoint();
        text->close();
        return p;
    }
};

// The table module stand-in, loaded by its name while a case lives.
class TableModule {
public:
    // The search path has to be set before LoadLibrary looks for the module. The closing call with
    // true discards calls recorded earlier, so a case starts from an empty record.
    TableModule() {
        if (const char* before = getenv("SUITE_MODULE_PATH")) m_before = before;
        setenv("SUITE_MODULE_PATH", SETUPDESK_TEST_MODULES, 1);
        m_module = LoadLibrary(L"scheduleui.arx");
        if (m_module) m_calls = reinterpret_cast<CallsFn>(GetProcAddress(m_module, "TableBorderCalls"));
        if (m_calls) m_calls(true);
    }
    // An unset variable is put back as unset, not as an empty string; that is why the old value is
    // kept as an optional.
    ~TableModule() {
        if (m_module) FreeLibrary(m_module);
        if (m_before)
            setenv("SUITE_MODULE_PATH", m_before->c_str(), 1);
        else
            unsetenv("SUITE_MODULE_PATH");
    }
    bool Ok() const { return m_calls != nullptr; }
    // Reading also empties the record: after one read gives "3 Plan;", the next gives "" unless
    // the module was called again.
    std::wstring Calls() const { return m_calls ? m_calls(true) : L""; }

private:
    HMODULE m_module = nullptr;
    CallsFn m_calls = nullptr;
    std::optional<std::string> m_before;
};

// Runs three modify commands one after another on the same style and frame. Each must save and
// close the style drawing, return to the working drawing and leave it unlocked; the table module
// may hear only of the drawing area.
TEST_F(BorderRedefineTest, OnlyTheDrawingAreaCommandRefreshesTheTablesAndEveryFrameFollows) {
    TableModule tables;
    ASSERT_TRUE(tables.Ok()) << platform::LastModuleError();
    const AcGePoint3d base(kE, kN, 0);
    const Frame frame = DrawFrame(base);
    struct Case {
        void (CBorderSetupPanelChildDlg::*command)();
        std::vector<std::wstring> answers;
        // The area's centre goes from (217.5, 148.5) to (215, 150) within the style, so the
        // frame's base has to move by the opposite amount to hold the centre still in the drawing.
        AcGeVector3d moved; // of the frame: the drawing area's centre stays put
        std::wstring calls;
    } const cases[] = {
        // Area (25,287)-(410,10) becomes (30,280)-(400,20): its centre moves by (-2.5, 1.5).
        {&CBorderSetupPanelChildDlg::OnModifyDrawArea,
         {L"30,280", L"400,20"},
         AcGeVector3d(2.5, -1.5, 0),
         L"3 Plan;"},
        {&CBorderSetupPanelChildDlg::OnModifyTotalPagePt, {L"370,285"}, AcGeVector3d(0, 0, 0), L""},
        {&CBorderSetupPanelChildDlg::OnModifyStkRangePt, {L"210,6"}, AcGeVector3d(0, 0, 0), L""},
    };
    AcApDocument* working = acDocManager->curDocument();
    const int documents = acDocManager->documentCount();
    for (const Case& c : cases) {
        // Read anew for each case, since the shift from the first command stays in place while the
        // later two are checked.
        const AcGePoint3d before = PositionOf(frame.reference);
        Answers(c.answers);
        CBorderSetupPanelChildDlg* panel = m_panel;
        (panel->*c.command)();
        EXPECT_TRUE(Shown(L"提示：修改成功。"));
        EXPECT_EQ(acDocManager->documentCount(), documents); // the style drawing was closed
        EXPECT_EQ(acDocManager->curDocument(), working);
        EXPECT_TRUE(Unlocked());
        EXPECT_TRUE(PositionOf(frame.reference).isEqualTo(before + c.moved, kSame));
        EXPECT_EQ(tables.Calls(), c.calls);
    }
    // A fresh manager reads the points back after all three commands, which also shows that a
    // later command did not undo what an earlier one saved.
    CBorderManager reader;
    ASSERT_TRUE(reader.SetBorderType(A3, false, L"Plan"));
    EXPECT_TRUE(reader.GetTopLeftPt().isEqualTo(AcGePoint3d(30, 280, 0), kSame));
    EXPECT_TRUE(reader.GetRightBottomPt().isEqualTo(AcGePoint3d(400, 20, 0), kSame));
    EXPECT_TRUE(reader.GetTotalPagePt().isEqualTo(AcGePoint3d(370, 285, 0), kSame));
    EXPECT_TRUE(reader.GetStkRangePt().isEqualTo(AcGePoint3d(210, 6, 0), kSame));
    // The page texts sit on the style's new points of the moved frame.
    AcGePoint3d pageIndex, totalPage, stakeRange;
    // The points come out with the page index first, while the texts begin with the total page, so
    // the two orders must not be matched by position.
    reader.GetCornerMarksPt(PositionOf(frame.reference), pageIndex, totalPage, stakeRange);
    ASSERT_EQ(frame.texts.length(), 3);
    EXPECT_TRUE(AlignmentOf(frame.texts[0]).isEqualTo(totalPage, kSame));
    EXPECT_TRUE(AlignmentOf(frame.texts[2]).isEqualTo(stakeRange, kSame));
}

// The empty answer stands for Enter. The command has by then opened the style drawing, so the
// document count shows that it was closed again, and the file's bytes show that nothing was saved.
TEST_F(BorderRedefineTest, EnterAtTheFirstModifyPromptClosesTheStyleDrawingAndChangesNothing) {
    const std::string bytes = suitetest::ReadBytes(StyleFile(3, L"Plan.dwg"));
    const int documents = acDocManager->documentCount();
    Answers({L""});
    m_panel->OnModifyDrawArea();
    EXPECT_EQ(acDocManager->documentCount(), documents);
    EXPECT_FALSE(Shown(L"修改成功"));
    EXPECT_EQ(suitetest::ReadBytes(StyleFile(3, L"Plan.dwg")), bytes);
}

// Holds an edited style drawing open while two commands that would rewrite its file are tried.
// Both must refuse with a message, leaving the document open, its edits in memory and the file on
// disk as they were.
TEST_F(BorderRedefineTest, AStyleDrawingWithUnsavedEditsIsNotClosed) {
    const std::string bytes = suitetest::ReadBytes(StyleFile(3, L"Plan.dwg"));
    AcApDocument* working = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\Road\\Using\\图框\\A3\\Plan.dwg"), Acad::eOk);
    AcApDocument* style = acDocManager->curDocument();
    // A freshly opened drawing counts no modifications, so the count above zero after the line is
    // added comes from that edit alone.
    ASSERT_EQ(style->database()->approxNumModified(), 0);
    AddLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 100, 0));
    ASSERT_GT(style->database()->approxNumModified(), 0);
    // AddLine draws in the working database, so the documents have to be switched between the two
    // calls: the first line dirties the style, the second gives the working drawing a 420 by 297
    // geometry.
    acDocManager->activateDocument(working);
    AddLine(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + 420, kN + 297, 0));
    for (void (CBorderSetupPanelChildDlg::*command)() :
         {&CBorderSetupPanelChildDlg::OnModifyPageIndexPt, &CBorderSetupPanelChildDlg::OnResetBorder}) {
        platform::Interaction::Instance().Push(L"OK");
        CBorderSetupPanelChildDlg* panel = m_panel;
        (panel->*command)();
        EXPECT_TRUE(Shown(L"有未保存的修改"));
        // Nothing pending means the "OK" was taken by the message box and no prompt came after it.
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
        platform::Interaction::Instance().Reset();
    }
    bool open = false;
    // The caller owns the iterator, hence the unique_ptr. Documents are compared by pointer, so
    // the very document opened above must still be there, not a reopened one.
    std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
    for (; !it->done(); it->step())
        open = open || it->document() == style;
    EXPECT_TRUE(open);
    EXPECT_GT(style->database()->approxNumModified(), 0);
    EXPECT_EQ(suitetest::ReadBytes(StyleFile(3, L"Plan.dwg")), bytes);
}

// Resets the style from larger geometry and saves at the first point prompt. All five points keep
// their offsets from the lower left corner, and only the top right follows the new size.
TEST_F(BorderRedefineTest, SaveAtOnceKeepsTheFivePointsRelativeToTheNewLowerLeft) {
    // New geometry of another size, far from the old frame.
    const AcGePoint3d lowerLeft(kE + 1000, kN + 1000, 0);
    AddLine(lowerLeft, lowerLeft + AcGeVector3d(594, 420, 0));
    const Frame frame = DrawFrame(AcGePoint3d(kE, kN, 0));
    const AcGePoint3d before = PositionOf(frame.reference);
    // The first answer picks the line at its middle: (1000 + 594/2, 1000 + 420/2) is (1297, 1210).
    // Enter ends the selection, and "S" saves with every point at its default.
    Answers({At(kE + 1297, kN + 1210), L"", L"S"});
    m_panel->OnResetBorder();
    // The default offered is the old top-left (25, 287) added to the new lower left, which puts it
    // at 501025, 3001287.
    EXPECT_TRUE(Shown(L"请选择图框有效绘图区域左上角或 [保存退出(S)]<(501025.00,3001287.00,0.00)>"));
    EXPECT_TRUE(Shown(L"重置成功"));
    EXPECT_EQ(QueuedCall(L"DL_BorderAdd"), L"Plan 3 2");
    EXPECT_TRUE(Unlocked());

    CBorderManager reader;
    ASSERT_TRUE(reader.SetBorderType(A3, false, L"Plan"));
    EXPECT_TRUE(reader.GetTopLeftPt().isEqualTo(AcGePoint3d(25, 287, 0), kSame));
    EXPECT_TRUE(reader.GetRightBottomPt().isEqualTo(AcGePoint3d(410, 10, 0), kSame));
    EXPECT_TRUE(reader.GetTotalPagePt().isEqualTo(AcGePoint3d(380, 290, 0), kSame));
    EXPECT_TRUE(reader.GetPageIndexPt().isEqualTo(AcGePoint3d(400, 290, 0), kSame));
    EXPECT_TRUE(reader.GetStkRangePt().isEqualTo(AcGePoint3d(200, 5, 0), kSame));
    EXPECT_TRUE(reader.GetPointTopRight().isEqualTo(AcGePoint3d(594, 420, 0), kSame));
    // The drawing area did not move against the lower left: neither did the frame.
    EXPECT_TRUE(PositionOf(frame.reference).isEqualTo(before, kSame));
}

// Goes through the point prompts twice on the same line: the first run is cancelled after one
// point was given and must write and queue nothing, the second mixes picked and default points and
// saves.
TEST_F(BorderRedefineTest, PointsAnsweredOrTakenByDefaultAndCancelWritesNothing) {
    const AcGePoint3d lowerLeft(kE + 1000, kN + 1000, 0);
    AddLine(lowerLeft, lowerLeft + AcGeVector3d(420, 297, 0));
    const std::string bytes = suitetest::ReadBytes(StyleFile(3, L"Plan.dwg"));
    // The pick is the line's middle, (210, 148.5) from its lower left. The point at (1030, 1280)
    // becomes (30, 280) in the style once the lower left at (1000, 1000) is taken off.
    Answers({At(kE + 1210, kN + 1148.5), L"", At(kE + 1030, kN + 1280), L"<esc>"});
    m_panel->OnResetBorder();
    EXPECT_EQ(suitetest::ReadBytes(StyleFile(3, L"Plan.dwg")), bytes);
    EXPECT_EQ(QueuedCall(L"DL_BorderAdd"), L"");

    // Top-left picked, "D" for the bottom-right, Enter for the page count,
    // "S" for the rest.
    Answers({At(kE + 1210, kN + 1148.5), L"", At(kE + 1030, kN + 1280), L"D", L"", L"S"});
    m_panel->OnResetBorder();
    CBorderManager reader;
    ASSERT_TRUE(reader.SetBorderType(A3, false, L"Plan"));
    // The picked point is stored relative to the lower left; the bottom-right and the total page
    // keep their old values although they were answered by "D" and by Enter.
    EXPECT_TRUE(reader.GetTopLeftPt().isEqualTo(AcGePoint3d(30, 280, 0), kSame));
    EXPECT_TRUE(reader.GetRightBottomPt().isEqualTo(AcGePoint3d(410, 10, 0), kSame));
    EXPECT_TRUE(reader.GetTotalPagePt().isEqualTo(AcGePoint3d(380, 290, 0), kSame));
}

// Interrupts the update between two frames. The first keeps its move of (2.5, -1.5), the second
// stays where it was, and the drawing must still end up unlocked.
TEST_F(BorderRedefineTest, EscDuringTheFrameUpdateKeepsTheFramesMovedSoFar) {
    const Frame first = DrawFrame(AcGePoint3d(kE, kN, 0));
    const Frame second = DrawFrame(AcGePoint3d(kE + 1000, kN, 0));
    const AcGePoint3d firstBefore = PositionOf(first.reference), secondBefore = PositionOf(second.reference);
    // The two points finish the prompts of the command; the break is left in the queue for the
    // frame update, and the check for nothing pending shows that it was used there.
    Answers({L"30,280", L"400,20", L"<break:1>"});
    m_panel->OnModifyDrawArea();
    EXPECT_TRUE(PositionOf(first.reference).isEqualTo(firstBefore + AcGeVector3d(2.5, -1.5, 0), kSame));
    EXPECT_TRUE(PositionOf(second.reference).isEqualTo(secondBefore, kSame));
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);

    // A style without a block in the drawing: nothing to move.
    EXPECT_FALSE(CBorderSetupPanelChildDlg::UpdateDrawingBorders(L"Other", 3));
    EXPECT_TRUE(Unlocked());
}

// Passes if the call with an unknown module name simply returns. The second call leaves the name
// to its default and reaches the loaded module.
TEST_F(BorderRedefineTest, AMissingTableModuleOnlyLeavesATrace) {
    CBorderSetupPanelChildDlg::CallUpdateTableBorder(3, L"Plan", L"nosuchmodule.arx");
    TableModule tables;
    ASSERT_TRUE(tables.Ok());
    // The catalogue has "Plan" for size 3 only, yet size 2 arrives as "2 Plan;": the call hands on
    // its arguments without looking the style up.
    CBorderSetupPanelChildDlg::CallUpdateTableBorder(2, L"Plan");
    EXPECT_EQ(tables.Calls(), L"2 Plan;");
}

} // namespace
