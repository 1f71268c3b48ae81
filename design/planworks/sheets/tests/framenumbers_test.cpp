// Numbering sheet view frames: the distance at which a line meets a frame,
// the order and its reversal, the duplicate numbers refused, and the
// dialog's numbers written into the frames.
#include "planworks/sheets/frameentries.h"
#include "planworks/sheets/framenumbers.h"

#include "plantest.h"
#include "sheettest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "dbframe/viewframe.h"

#include "db/dbents.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "rx/dynlinker.h"
#include "ui/driver.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using sheettest::Handle;
using sheettest::Shown;
using plantest::P;
namespace step = suitetest::step;
using NumberDlg = planworks::CFrameBHDlg;

class FrameNumberTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // The frames' class comes with the foundation module.
        ASSERT_EQ(acedArxLoad(L"dbframe.dbx"), RTNORM) << acrxDynamicLinker->lastError();
        m_checkMessageBoxes = false;
    }
    // The module is unloaded only if it is loaded, since TearDown also runs when the load in SetUp
    // has failed. It goes before the base class clears up.
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"dbframe.dbx")) acedArxUnload(L"dbframe.dbx");
        PlanTest::TearDown();
    }
    // A frame of 200 x 100 paper mm at 1:1000 with its lower-left corner at
    // (x, y) and its number.
    AcDbObjectId Frame(double x, double y, int number) {
        auto* frame = new Tarvel::CCivilDbViewFrame(P(x, y), AcGeVector3d(1, 0, 0), 200, 100, 7, 1000);
        frame->SetNumber(number);
        AcDbObjectId id;
        // The frame is not deleted here, because a frame that has been posted belongs to the
        // database. Callers keep its id and open it through that.
        EXPECT_EQ(DL::postToDatabase(frame, true, id), Acad::eOk);
        return id;
    }
    // Gives -1 when the frame cannot be opened, which differs from every number the tests expect.
    int NumberOf(AcDbObjectId id) {
        AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(id, AcDb::kForRead);
        return frame.openStatus() == Acad::eOk ? frame->GetNumber() : -1;
    }
    // Runs the dialog on the given frames and returns how it was closed. With empty steps the
    // script is left alone, for a test that works the dialog from its open hook instead.
    int Run(const AcDbObjectIdArray& ids, const std::wstring& steps) {
        if (!steps.empty()) Script(steps);
        // Must live until DoModal returns, so that the dialog's template is looked up in the
        // module's own resources.
        CAcModuleResourceOverride resources;
        NumberDlg dialog;
        dialog.m_FrameIds = ids;
        return static_cast<int>(dialog.DoModal());
    }
};

TEST_F(FrameNumberTest, ALineStartingInsideAFrameMeetsItFirst) {
    // The line starts at x 190, inside this frame, which reaches from 0 to 200, and leaves it
    // after 10. The next frame begins at 195 and is entered after 5, so by the plain crossing
    // distances it would come first. Taking off the width of 200 gives -190 and puts the frame
    // around the start in front. The third frame lies at y 500 to 600 and is not met.
    const Tarvel::CCivilDbViewFrame inside(P(0, 0), AcGeVector3d(1, 0, 0), 200, 100, 7, 1000);
    const Tarvel::CCivilDbViewFrame crossed(P(195, 0), AcGeVector3d(1, 0, 0), 200, 100, 7, 1000);
    const Tarvel::CCivilDbViewFrame apart(P(0, 500), AcGeVector3d(1, 0, 0), 200, 100, 7, 1000);
    const AcDbLine line(P(190, 50), P(600, 50));
    double d = 0;
    ASSERT_TRUE(planworks::FrameDistanceAlong(line, inside, d));
    EXPECT_NEAR(d, 10 - 200, 1e-6) << "leaving once, less the frame's width";
    ASSERT_TRUE(planworks::FrameDistanceAlong(line, crossed, d));
    EXPECT_NEAR(d, 5, 1e-6);
    EXPECT_FALSE(planworks::FrameDistanceAlong(line, apart, d));
}

TEST_F(FrameNumberTest, RecordsAreNumberedByDistanceStablyAndReversed) {
    std::vector<planworks::Frame_BH> records(4);
    // Sorted, these become 10, 20, 30, 30. The two equal distances belong to records 0 and 2,
    // which shows whether the sort keeps their order.
    const double distances[] = {30, 10, 30, 20};
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].m_dDist = distances[i];
        records[i].m_idFrame = Frame(static_cast<double>(i) * 300, 0, 0);
    }
    // The sort moves the records within the vector, so the ids are noted before it.
    const AcDbObjectId first = records[0].m_idFrame, third = records[2].m_idFrame;
    planworks::SortAndNumberFrames(records, 0);
    EXPECT_EQ(records[2].m_idFrame, first) << "equal distances keep their order";
    EXPECT_EQ(records[3].m_idFrame, third);
    // Reversing turns the order of the records round and numbers them anew from 1, so the record
    // at distance 30 now has number 1. The old numbers do not travel with the records.
    planworks::SortAndNumberFrames(records, 1);
    EXPECT_EQ(records[0].m_dDist, 30);
    EXPECT_EQ(records[3].m_dDist, 10);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(records[static_cast<size_t>(i)].m_nNumber, i + 1);
        EXPECT_EQ(records[static_cast<size_t>(i)].m_bReverse, 1);
    }
}

TEST_F(FrameNumberTest, NumbersThatAreTheSameIntegerAreRepeated) {
    // Numbers are compared as integers, so 03 and 3 are the same, and the text handed back is that
    // of the first one, without its leading blank. In 1, 2, 2, 1 the answer is 1, since it stands
    // before 2 in the list, although the pair of twos is complete earlier. An empty text means no
    // repetition.
    const struct {
        std::vector<CString> numbers;
        const wchar_t* repeated;
    } rows[] = {
        {{L"1", L"2", L"3"}, L""},
        {{L" 3", L"1", L"3"}, L"3"},
        {{L"03", L"3"}, L"03"},
        {{L"1", L"2", L"2", L"1"}, L"1"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(planworks::RepeatedFrameNumber(row.numbers).GetString(), row.repeated);
}

TEST_F(FrameNumberTest, NumberingAlongALineLeavesTheFramesItMissesAndReversingTwiceRestores) {
    AcDbObjectIdArray ids;
    // The frame at x 400 is listed before the one at 0, so the expected numbers 2 and 1 cannot
    // come from the order of the list. The line starts at -50 and enters the frames after 450 and
    // 50.
    ids.append(Frame(400, 0, 7));
    ids.append(Frame(0, 0, 8));
    ids.append(Frame(0, 500, 9)); // off the line
    const AcDbObjectId line = Line(P(-50, 50), P(700, 50));
    EXPECT_EQ(Run(ids, step::Lines({step::Click(NumberDlg::IDC_ALONG_LINE), L"handle " + Handle(line),
                                    step::Click(NumberDlg::IDC_REVERSE), step::Click(NumberDlg::IDC_REVERSE), L"ok"})),
              IDOK);
    EXPECT_EQ(NumberOf(ids[0]), 2);
    EXPECT_EQ(NumberOf(ids[1]), 1);
    EXPECT_EQ(NumberOf(ids[2]), 9) << "not met, its number kept";
    EXPECT_EQ(Run(ids, step::Lines({step::Click(NumberDlg::IDC_ALONG_LINE), L"handle " + Handle(line),
                                    step::Click(NumberDlg::IDC_REVERSE), L"ok"})),
              IDOK);
    EXPECT_EQ(NumberOf(ids[0]), 1) << "reversed";
    EXPECT_EQ(NumberOf(ids[1]), 2);
}

TEST_F(FrameNumberTest, RepeatedNumbersKeepTheDialogOpenAndWriteNothing) {
    AcDbObjectIdArray ids;
    ids.append(Frame(0, 0, 3));
    ids.append(Frame(400, 0, 3));
    // The first ok presses the button, the second answers the message, and the cancel needs the
    // dialog to be still open. If the repeated numbers were accepted, the result would be IDOK.
    EXPECT_EQ(Run(ids, step::Lines({L"ok", L"ok", L"cancel"})), IDCANCEL);
    EXPECT_TRUE(Shown(L"重复编号:3"));
    EXPECT_EQ(NumberOf(ids[0]), 3);
}

TEST_F(FrameNumberTest, TheEntryNumbersTheSelectedFrames) {
    const AcDbObjectId a = Frame(0, 0, 5), b = Frame(400, 0, 6);
    // The line runs from right to left and starts inside frame b, so b comes before a although a
    // was selected first.
    const AcDbObjectId line = Line(P(500, 50), P(-100, 50));
    // The empty answer ends the selection of frames, and the steps after it go to the dialog.
    Script(step::Lines({L"handle " + Handle(a), L"handle " + Handle(b), L"", step::Click(NumberDlg::IDC_ALONG_LINE),
                        L"handle " + Handle(line), L"ok"}));
    planworks::NumberFramesFn();
    EXPECT_EQ(NumberOf(b), 1);
    EXPECT_EQ(NumberOf(a), 2);
}

TEST_F(FrameNumberTest, ATypedNonIntegerIsRefusedAndTheOldNumberStays) {
    AcDbObjectIdArray ids;
    ids.append(Frame(0, 0, 3));
    ids.append(Frame(400, 0, 4));
    suitetest::OnOpenDriver<NumberDlg> driver;
    // The numbers are typed into column 1 of the list as soon as the dialog opens. The refused 2.5
    // leaves 3 in its row, and the dialog can still be closed with ok, which writes 12 for the
    // other frame.
    driver.onOpen = [](NumberDlg& dialog) {
        auto* list = dynamic_cast<CKVListCtrl*>(dialog.GetDlgItem(NumberDlg::IDC_FRAMES));
        ASSERT_NE(list, nullptr);
        suitetest::EditListCell(*list, 0, 1, L"2.5");
        suitetest::EditListCell(*list, 1, 1, L"12");
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, L"ok", &error)) << error;
    };
    ui::SetDriver(&driver);
    const int result = Run(ids, L"");
    // The driver is a local object, so it has to be taken out before it goes out of scope.
    ui::SetDriver(nullptr);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(NumberOf(ids[0]), 3);
    EXPECT_EQ(NumberOf(ids[1]), 12);
}

} // namespace
