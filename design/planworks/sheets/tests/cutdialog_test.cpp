// The plan sheet cutting dialog and `dlpm_cutdwg`: the fixed sheet length of
// a paper, the fixed-length rows, the stake segment file, the dialog's
// checks, and the whole command cutting a road at survey coordinates into
// numbered sheets that cover it.
#include "planworks/sheets/cutdialog.h"

#include "plantest.h"
#include "sheettest.h"

#include "roadstore/brokenchain.h"

#include "drafting/oxdata.h"

#include "testkit/dialoghooks.h"
#include "testkit/drawing.h"
#include "testkit/dialogsteps.h"

#include "base/pathmap.h"
#include "ed/aced.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"
#include "db/dbsymtb.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
using sheettest::Shown;
namespace step = suitetest::step;
using CutDlg = planworks::CNewPMCutDWG;

using SegPairs = std::vector<std::pair<double, double>>;

// Pairs compare with == and print in a failed expectation, which lets whole row lists be checked
// in one line.
SegPairs PairsOf(const std::vector<StakeSeg>& segs) {
    SegPairs pairs;
    for (const StakeSeg& seg : segs)
        pairs.emplace_back(seg.start, seg.end);
    return pairs;
}

// The rows fit three quarters of the length cut down to a ten, less twelve text heights: 420 gives
// 315, then 310, and 310 - 30 = 280. For length 10 the tens are 0, so two thirds of the width 30
// give 20.
TEST(FixedSheetLength, IsTheTensOfThePapersLengthLessTwelveTextHeights) {
    const struct {
        const char* name;
        int length, width;
        double height, fixed;
    } rows[] = {
        {"A3", 420, 297, 2.5, 280},
        {"A1", 841, 594, 2.5, 630 - 12 * 2.5},
        {"A4 with text 3.5", 297, 210, 3.5, 220 - 12 * 3.5},
        {"a length too short for tens takes two thirds of the width", 10, 30, 0, 20},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(planworks::FixedSheetLength(row.length, row.width, row.height), row.fixed) << row.name;
}

// With overlap 10, the row ending at 200 is followed by one from 180 to 380, then one from 360
// that is cut off at the road's end, 500. With length 20 the step is 20 - 2 * 10 = 0, so no row
// can advance.
TEST(FixedLengthSegments, RowsOfTheLengthOverlapAndEndAtTheRoadsEnd) {
    const struct {
        const char* name;
        double start, end, length, pre, overlap;
        SegPairs rows;
    } rows[] = {
        {"whole rows and a short last", 0, 500, 200, 0, 0, {{0, 200}, {200, 400}, {400, 500}}},
        {"overlap v starts the next row 2v before the end", 0, 500, 200, 0, 10, {{0, 200}, {180, 380}, {360, 500}}},
        {"the first row shortened by the first-stake extension", 100, 400, 200, 20, 0, {{100, 280}, {280, 400}}},
        {"a length beyond the road gives one row", 0, 150, 200, 0, 10, {{0, 150}}},
        {"rows that would not advance give none", 0, 500, 20, 0, 10, {}},
    };
    for (const auto& row : rows) {
        // Starting from true proves that the function clears the flag itself.
        bool tooMany = true;
        EXPECT_EQ(PairsOf(planworks::FixedLengthSegments(row.start, row.end, row.length, row.pre, row.overlap, 0.001,
                                                         &tooMany)),
                  row.rows)
            << row.name;
        EXPECT_FALSE(tooMany) << row.name;
    }
}

// More rows than a division may give: none, and told apart from rows that
// would not advance (the dialog then asks for a longer sheet, not a shorter
// overlap).
TEST(FixedLengthSegments, TooManyRowsAreToldApartFromRowsThatDoNotAdvance) {
    bool tooMany = false;
    // 2000000 / 100 asks for 20000 rows and is refused, while the 5000 rows below are still given.
    // The exact limit between the two is not fixed by this test.
    EXPECT_TRUE(planworks::FixedLengthSegments(0, 2000000, 100, 0, 0, 0.001, &tooMany).empty());
    EXPECT_TRUE(tooMany);
    // The flag is still true from the call before, so the check after this also shows it being
    // reset.
    EXPECT_EQ(planworks::FixedLengthSegments(0, 500000, 100, 0, 0, 0.001, &tooMany).size(), 5000u);
    EXPECT_FALSE(tooMany);
}

class StakeSegmentFileTest : public plantest::PlanTest {
protected:
    // Binary mode keeps the carriage returns, which the format test compares. A file that cannot
    // be opened reads as an empty string.
    std::string Bytes(const wchar_t* path) {
        std::ifstream in(platform::MapPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The stream closes on return, so the bytes are on disk before the test reads them back.
    void WriteBytes(const wchar_t* path, const std::string& bytes) {
        std::ofstream out(platform::MapPath(path), std::ios::binary);
        out << bytes;
    }
};

TEST_F(StakeSegmentFileTest, WrittenSegmentsReadBack) {
    const CString path = L"T:\\Prj\\K.sseg";
    ASSERT_TRUE(planworks::WriteStakeSegmentFile(path, {{0, 280}, {280, 560.5}}));
    // The exact bytes are fixed here: a version line, six decimals, a blank after each number and
    // CR LF line ends.
    EXPECT_EQ(Bytes(path), "Version=VORL74\r\n0.000000 280.000000 \r\n280.000000 560.500000 \r\n");
    std::vector<StakeSeg> segs;
    ASSERT_TRUE(planworks::ReadStakeSegmentFile(path, CBrokenChain(), segs));
    EXPECT_EQ(PairsOf(segs), (SegPairs{{0, 280}, {280, 560.5}}));
}

TEST_F(StakeSegmentFileTest, StakeTextsReadAndTheFirstLineAndShortLinesAreSkipped) {
    const CString path = L"T:\\Prj\\K.sseg";
    // The first line looks like a row but is passed over as the heading. "500" has one value, the
    // next line is empty and "abc" is no stake, so two rows remain. Plain numbers and K texts may
    // be mixed in one row.
    WriteBytes(path, "100 200\r\nK0+100.000 K0+380.000\r\n500\r\n\r\n380 K0+660\r\nabc 700\r\n");
    std::vector<StakeSeg> segs;
    ASSERT_TRUE(planworks::ReadStakeSegmentFile(path, CBrokenChain(), segs));
    EXPECT_EQ(PairsOf(segs), (SegPairs{{100, 380}, {380, 660}}));
    // A missing file is reported as false, not as an empty list.
    EXPECT_FALSE(planworks::ReadStakeSegmentFile(L"T:\\Prj\\none.sseg", CBrokenChain(), segs));
}

// The dialog over the road of sheettest::SheetRoadTest (staked 0 to 1000).
class CutDialogTest : public sheettest::SheetRoadTest {
protected:
    // The road data has to be set and the steps queued before DoModal(), which returns only once
    // the dialog has closed. The dialog gets the address of m_road, which the fixture keeps alive
    // longer than the dialog.
    INT_PTR Run(CutDlg& dialog, const std::wstring& steps) {
        dialog.m_pieces = m_pieces;
        dialog.m_strRoadName = L"主线";
        dialog.m_strStakeCode = L"K";
        dialog.m_pRoadStake = &m_road;
        Script(steps);
        return dialog.DoModal();
    }
};

TEST_F(CutDialogTest, ThePaperSetsTheSheetAndTheFixedLength) {
    CutDlg a3;
    ASSERT_EQ(Run(a3, step::Lines({step::Click(CutDlg::IDC_GENERATE), L"ok"})), IDOK);
    EXPECT_EQ(a3.m_strPaper, L"A3");
    EXPECT_EQ(a3.m_nPaperLength, 420);
    EXPECT_DOUBLE_EQ(a3.m_dSheetLength, 280);
    // Three whole rows of 280 reach 840, and the last takes the remaining 160.
    EXPECT_EQ(PairsOf(a3.m_segs), (SegPairs{{0, 280}, {280, 560}, {560, 840}, {840, 1000}}));
    CutDlg a1;
    ASSERT_EQ(Run(a1, step::Lines({step::Choose(CutDlg::IDC_PAPER, 1), step::Click(CutDlg::IDC_GENERATE), L"ok"})),
              IDOK);
    EXPECT_EQ(a1.m_strPaper, L"A1");
    EXPECT_DOUBLE_EQ(a1.m_dSheetLength, 630 - 12 * 2.5);
    // A sheet length of 600 divides the road into 0 to 600 and 600 to 1000.
    EXPECT_EQ(a1.m_segs.size(), 2u);
    CutDlg again;
    ASSERT_EQ(Run(again, step::Lines({step::Click(CutDlg::IDC_GENERATE), L"ok"})), IDOK);
    // This is a new dialog object with no paper chosen, so A1 can only come from a value kept
    // outside the dialog.
    EXPECT_EQ(again.m_strPaper, L"A1") << "the paper kept from the last run";
}

// The first row runs backwards, from 300 to 200; the second starts on the road but ends at 1200,
// past its end at 1000.
TEST_F(CutDialogTest, RowsOutsideTheRoadOrTurnedBackAreRefused) {
    const struct {
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* message;
    } rows[] = {
        {L"300", L"200", L"结束桩号应大于开始桩号!"},
        {L"900", L"1200", L"超出了桩号范围!"},
    };
    for (const auto& row : rows) {
        CutDlg dialog;
        suitetest::OnOpenDriver<CutDlg> driver;
        // The rows are put straight into the list when the dialog opens, because generated rows
        // would not contain such errors.
        driver.onOpen = [&](CutDlg& open) {
            auto* list = static_cast<CKVListCtrl*>(open.GetDlgItem(CutDlg::IDC_LIST));
            // InsertItem returns the place the row really got, and the end stake must go into that
            // same row.
            const int at = list->InsertItem(0, row.start);
            list->SetItemText(at, 1, row.end);
        };
        ui::SetDriver(&driver);
        // The first "ok" presses the dialog's button, the second closes the message box and
        // "cancel" leaves the dialog. Had the row been accepted, the result would be IDOK.
        EXPECT_EQ(Run(dialog, step::Lines({L"ok", L"ok", L"cancel"})), IDCANCEL) << "the dialog stays after the box";
        // The driver is local to the loop body, so it is unhooked before it goes out of scope and
        // leaves a dangling pointer.
        ui::SetDriver(nullptr);
        EXPECT_NE(plantest::LastMessageBox().find(row.message), std::wstring::npos) << row.message;
    }
}

TEST_F(CutDialogTest, DraggingShowsTheCutLinesTaggedWithTheirSegmentsAndEnterKeepsTheRows) {
    CutDlg cancelled;
    ASSERT_EQ(Run(cancelled, step::Lines({step::Click(CutDlg::IDC_GENERATE), step::Click(CutDlg::IDC_DRAG), L"<esc>",
                                          L"cancel"})),
              IDCANCEL);
    const auto lines = suitetest::EntitiesOf<AcDbLine>(Db(), L"VORL_FGZH");
    ASSERT_EQ(lines.size(), 8u) << "a cut line at each end of the four rows, left after a cancel";
    // The cut lines come in drawing order, start before end for each row, so index 1 is the end of
    // 0 to 280.
    OxData data(lines[1]);
    double stake = 0, from = 0, to = 0;
    int start = -1;
    EXPECT_GE(data.GetxData(L"VORL_FGZH", 1040, stake), 0);
    EXPECT_GE(data.GetxData(L"VORL_FGZH", 1041, from), 0);
    EXPECT_GE(data.GetxData(L"VORL_FGZH", 1042, to), 0);
    EXPECT_GE(data.GetxData(L"VORL_FGZH", 1070, start), 0);
    EXPECT_EQ(std::vector<double>({stake, from, to}), std::vector<double>({280, 0, 280}));
    EXPECT_EQ(start, 0) << "the first row's end";
    // Eight cut lines with two texts each.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db(), L"VORL_FGZH").size(), 16u);

    // The cancelled run left its lines in this same drawing, so the empty layer at the end shows
    // that those are cleared as well as the new ones.
    CutDlg kept;
    ASSERT_EQ(Run(kept, step::Lines({step::Click(CutDlg::IDC_GENERATE), step::Click(CutDlg::IDC_DRAG), L"", L"ok"})),
              IDOK);
    EXPECT_EQ(kept.m_segs.size(), 4u);
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"VORL_FGZH")).empty())
        << "Enter picks none: the lines go, the rows stay";
}

// The pick, Enter to end picking and the drop point move the stake from 1000 to 990. The other
// rows keep their values.
TEST_F(CutDialogTest, APickedCutLineDraggedMovesItsRowsStakeOnly) {
    CutDlg dialog;
    // The last row's end line at the road's end, picked and drawn back 10.
    ASSERT_EQ(Run(dialog, step::Lines({step::Click(CutDlg::IDC_GENERATE), step::Click(CutDlg::IDC_DRAG), At(1000, 10),
                                       L"", At(990, 0), L"ok"})),
              IDOK);
    EXPECT_EQ(PairsOf(dialog.m_segs), (SegPairs{{0, 280}, {280, 560}, {560, 840}, {840, 990}}));
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"VORL_FGZH")).empty());
}

// The whole command called from LISP with the module loaded: the road
// picked, the fixed-length rows generated, the sheets inserted from the
// base point, the user's drawing as it was.
class CutCommandTest : public CutDialogTest {
protected:
    // A test can stop before the module is loaded, hence the check. Unloading comes before the
    // base class tears down the drawing environment.
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"planworks")) acedArxUnload(L"planworks");
        CutDialogTest::TearDown();
    }
};

TEST_F(CutCommandTest, TheRoadIsCutIntoSheetsNumberedInOrderThatCoverIt) {
    ASSERT_EQ(acedArxLoad(L"planworks"), RTNORM) << acrxDynamicLinker->lastError();
    // Taken before the command runs, as the state the drawing is compared with at the end.
    const auto before = Shapes();
    // The answers follow the order of the command's questions: the road, the dialog's two steps,
    // then the base point for the sheets.
    Script(step::Lines({At(50, 0), step::Click(CutDlg::IDC_GENERATE), L"ok", At(0, -500)}));
    std::wstring printed;
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlpm_cutdwg)", &printed));
    std::vector<std::pair<std::wstring, double>> sheets;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, ref.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
        const wchar_t* name = nullptr;
        record->getName(name);
        // Only blocks whose name begins with this prefix count as sheets. The name is copied into
        // the list before the record that holds it is closed.
        if (name != nullptr && std::wstring(name).rfind(L"lykvvrcut", 0) == 0)
            sheets.emplace_back(name, ref.position().y);
        record->close();
    });
    ASSERT_EQ(sheets.size(), 4u) << "0-280, 280-560, 560-840, 840-1000";
    for (size_t i = 0; i < sheets.size(); ++i) {
        // The index follows the order in which the references are found, so this checks numbering
        // and insertion order together.
        EXPECT_EQ(sheets[i].first, L"lykvvrcut" + std::to_wstring(i + 1)) << "numbered in road order";
        if (i > 0) {
            EXPECT_GT(sheets[i].second, sheets[i - 1].second) << "stacked upward";
        }
    }
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-PM-TK").Kind(AcDbBlockReference::desc()))
                  .size(),
              4u);
    // Entities the command added are dropped from the second snapshot first. What is left must
    // equal the first, so a changed or a missing entity fails the test.
    auto after = Shapes();
    // erase already returns the next element, which is why the loop header has no step of its own.
    for (auto it = after.begin(); it != after.end();)
        it = before.count(it->first) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before) << "every entity of the user's drawing as it was";
}

// Enter at the road pick means no road, and the command reports an error. Cancelling the dialog is
// a normal end that returns RTNORM and leaves no sheets on the layer.
TEST_F(CutDialogTest, TheCommandEndsWithTheErrorStatusOnEnterAndCutsNothingOnCancel) {
    Script(L"\n");
    EXPECT_EQ(planworks::CutDwgFn(), RTERROR);
    Script(step::Lines({At(50, 0), L"cancel"}));
    EXPECT_EQ(planworks::CutDwgFn(), RTNORM);
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-PM-TK")).empty());
}

} // namespace
