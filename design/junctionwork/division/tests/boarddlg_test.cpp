// The automatic board division dialog by the UI driver (what each method
// shows, the checks of the roundabout lengths, the values it keeps) and the
// two division drags.
#include "junctionwork/division/boarddlg.h"

#include "divisiontest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/interaction.h"
#include "testing/slidefile.h"
#include "testkit/sandbox.h"
#include "ui/gdi.h"
#include "ui/driver.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using junctionwork::CAutoBkHfDlg;
using divisiontest::At;
using divisiontest::Pick;
namespace step = suitetest::step;

// What the dialog showed when OK was pressed.
struct Shown {
    // Both flags start false, so a run that never reaches the OK handler reads as nothing shown.
    bool tip = false, fields = false;
    std::wstring slide, tipText;
    std::vector<std::wstring> slidePaint; // what the slide picture painted
    CRect slideFace;
};

// Reads the dialog from inside its own OK handler, because the controls are gone once DoModal has
// returned. What it finds is copied into flags and strings that outlive the window.
class ProbeDlg : public CAutoBkHfDlg {
public:
    Shown shown;

protected:
    void OnOK() override {
        shown.tip = GetDlgItem(IDC_TIP)->IsWindowVisible() != FALSE;
        // True only when all three length boxes are visible; false says that at least one is
        // hidden, not which.
        shown.fields = GetDlgItem(IDC_INNER)->IsWindowVisible() && GetDlgItem(IDC_LONGEST)->IsWindowVisible() &&
                       GetDlgItem(IDC_WIDTH)->IsWindowVisible();
        shown.slide = static_cast<const wchar_t*>(m_slide.GetSlideName());
        CString tip;
        GetDlgItemText(IDC_TIP, tip);
        shown.tipText = static_cast<const wchar_t*>(tip);
        // Emptying the log before the forced WM_PAINT leaves out the calls of earlier paints, such
        // as the one for the slide shown before the choice.
        ui::ClearPaintLog(m_slide.m_hWnd);
        m_slide.SendMessage(WM_PAINT);
        shown.slidePaint = ui::PaintLog(m_slide.m_hWnd);
        m_slide.GetClientRect(&shown.slideFace);
        // The base handler comes last, since it can end the dialog and everything above needs live
        // controls.
        CAutoBkHfDlg::OnOK();
    }
};

class BoardDlgTest : public divisiontest::DivisionTest {
protected:
    static size_t TranscriptLength() { return platform::Interaction::Instance().Transcript().size(); }
    // The text appeared in the transcript after its first `from` lines.
    static bool Transcribed(const wchar_t* text, size_t from) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        // Starting at `from` keeps out a refusal left by an earlier dialog. When nothing was
        // added, `from` equals the size, the loop does not run and the answer is false.
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(BoardDlgTest, EachMethodShowsItsSlideAndTheRingItsLengths) {
    // The tip and the length boxes exclude each other: the three crossing methods show the tip
    // alone, the ring the boxes alone.
    struct Row {
        const wchar_t* method;
        bool tip, fields;
        const wchar_t* slide;
        const wchar_t* tipText;
    } rows[] = {
        {L"方法一", true, false, L"jckbkhf1.sld", L"方法一:适用于不同等\n级道路的十字交叉。\n(等级相差较大)."},
        {L"方法三", true, false, L"jckbkhf3.sld", L"方法三:适用于相同等\n级道路的十字交叉。"},
        {L"方格网法(全部)", true, false, L"jckbkhf5.sld", L"方格网法(全部):适用于多条\n道路形成的任意形状交叉。"},
        {L"环岛", false, true, L"jckbkhf6.sld", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        Script(step::Lines({step::Choose(CAutoBkHfDlg::IDC_METHODS, row.method), L"ok"}));
        ProbeDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.shown.tip, row.tip);
        EXPECT_EQ(dialog.shown.fields, row.fields);
        EXPECT_EQ(dialog.shown.slide, std::wstring(L"T:\\Road\\Commres\\Image\\") + row.slide);
        // The ring's row has a null text because its tip is hidden; a wide string must not be
        // compared with a null pointer.
        if (row.tipText != nullptr) EXPECT_EQ(dialog.shown.tipText, row.tipText);
    }
}

// The method's slide is drawn in the picture: a slide of a cross gives the
// two diagonals of the largest square of the picture.
TEST_F(BoardDlgTest, TheMethodsSlideIsDrawnInThePicture) {
    std::filesystem::create_directories(suitetest::Native(L"T:\\Road\\Commres\\Image"));
    platform::test::CrossSlide().Write(L"T:\\Road\\Commres\\Image\\jckbkhf2.sld");
    Script(step::Lines({step::Choose(CAutoBkHfDlg::IDC_METHODS, L"方法二"), L"ok"}));
    ProbeDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const int side = std::min(dialog.shown.slideFace.Width(), dialog.shown.slideFace.Height());
    // With an empty picture the length checks below would accept lines of no length, so the test
    // stops here.
    ASSERT_GT(side, 0);
    std::vector<std::pair<CPoint, CPoint>> lines;
    CPoint from;
    for (const std::wstring& call : dialog.shown.slidePaint) {
        int x = 0, y = 0;
        // swscanf gives 2 only when the call has this name and both numbers were read. MoveTo sets
        // the start and the next LineTo closes the segment; `from` does not advance after a
        // LineTo, so each segment needs its own MoveTo.
        if (std::swscanf(call.c_str(), L"MoveTo(%d,%d)", &x, &y) == 2) from = CPoint(x, y);
        if (std::swscanf(call.c_str(), L"LineTo(%d,%d)", &x, &y) == 2) lines.emplace_back(from, CPoint(x, y));
    }
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [a, b] : lines) {
        // Equal extents of one side in x and y make the line a diagonal of the square; one pixel
        // is left for rounding.
        EXPECT_NEAR(std::abs(b.x - a.x), side, 1);
        EXPECT_NEAR(std::abs(b.y - a.y), side, 1);
    }
    // Drawn from the same side, one diagonal runs down and the other up, so the signs of their y
    // differences must differ.
    EXPECT_NE(lines[0].first.y - lines[0].second.y > 0, lines[1].first.y - lines[1].second.y > 0)
        << "the two diagonals";
}

TEST_F(BoardDlgTest, TheRingLengthsAreCheckedAndComeBackAsTyped) {
    // The inner length may equal the longest: 6 and 6 pass, 7 and 6 are refused. The accepted 4.5,
    // 6.5, 2.5 must stay the last row, because the dialog opened after the loop is expected to
    // show them.
    struct Row {
        const wchar_t *inner, *longest, *width;
        const wchar_t* refusal; // null: accepted
    } rows[] = {
        {L"0", L"6", L"3", L"内圈板块长必须大于0!!!"},
        {L"4", L"6", L"0", L"板块宽必须大于0!!!"},
        {L"7", L"6", L"3", L"最长板块长必须 > 内圈板块长!!!"},
        {L"6", L"6", L"3", nullptr},
        {L"4.5", L"6.5", L"2.5", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.inner);
        // Taken before the script runs, so that only this row's messages count.
        const size_t from = TranscriptLength();
        std::wstring steps = step::Lines({step::Choose(CAutoBkHfDlg::IDC_METHODS, L"环岛"),
                                          step::Set(CAutoBkHfDlg::IDC_INNER, row.inner),
                                          step::Set(CAutoBkHfDlg::IDC_LONGEST, row.longest),
                                          step::Set(CAutoBkHfDlg::IDC_WIDTH, row.width), L"ok"});
        // A refusal leaves the dialog open, so two more steps are needed: OK for the message and
        // cancel for the dialog, which is why DoModal then gives IDCANCEL.
        if (row.refusal != nullptr) steps += L"\nOK\ncancel";
        Script(steps);
        CAutoBkHfDlg dialog;
        EXPECT_EQ(dialog.DoModal(), row.refusal != nullptr ? IDCANCEL : IDOK);
        if (row.refusal != nullptr) {
            EXPECT_TRUE(Transcribed(row.refusal, from));
        } else {
            EXPECT_EQ(dialog.m_nCurSel, junctionwork::kBoardRing);
            EXPECT_DOUBLE_EQ(dialog.m_dL, std::wcstod(row.inner, nullptr));
            EXPECT_DOUBLE_EQ(dialog.m_dLMax, std::wcstod(row.longest, nullptr));
            EXPECT_DOUBLE_EQ(dialog.m_dW, std::wcstod(row.width, nullptr));
        }
    }
    // The next dialog opens on the ring with the last lengths, fractions and
    // all.
    suitetest::OnOpenDriver<CAutoBkHfDlg> driver;
    std::vector<std::wstring> texts;
    // Neither -1, the value with no method chosen, nor the ring's, so a callback that never ran
    // shows up as a failure.
    int chosen = -2;
    driver.onOpen = [&](CAutoBkHfDlg& dialog) {
        for (int id : {CAutoBkHfDlg::IDC_INNER, CAutoBkHfDlg::IDC_LONGEST, CAutoBkHfDlg::IDC_WIDTH}) {
            CString text;
            dialog.GetDlgItemText(id, text);
            texts.emplace_back(static_cast<const wchar_t*>(text));
        }
        chosen = dialog.m_nCurSel;
    };
    ui::SetDriver(&driver);
    Script(L"ok");
    CAutoBkHfDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The driver is a local object and has to be unset before it goes out of scope. The check
    // above is an EXPECT, not an ASSERT, so this line is reached even when it fails.
    ui::SetDriver(nullptr);
    EXPECT_EQ(chosen, junctionwork::kBoardRing);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"4.5", L"6.5", L"2.5"}));
    EXPECT_DOUBLE_EQ(dialog.m_dL, 4.5);
}

TEST_F(BoardDlgTest, NoMethodChosenLeavesOkDisabled) {
    suitetest::OnOpenDriver<CAutoBkHfDlg> driver;
    // Each flag starts as the opposite of what is expected, so the test cannot pass without the
    // callback having run.
    bool enabled = true, fields = true, tip = false;
    driver.onOpen = [&](CAutoBkHfDlg& dialog) {
        enabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        fields = dialog.GetDlgItem(CAutoBkHfDlg::IDC_INNER)->IsWindowVisible() != FALSE;
        tip = dialog.GetDlgItem(CAutoBkHfDlg::IDC_TIP)->IsWindowVisible() != FALSE;
    };
    ui::SetDriver(&driver);
    Script(L"cancel");
    CAutoBkHfDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ui::SetDriver(nullptr);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(fields);
    EXPECT_TRUE(tip);
    EXPECT_EQ(dialog.m_nCurSel, -1);
}

TEST_F(BoardDlgTest, TheDrags) {
    // The line slides sideways onto the line across the range through the
    // base point; Enter ends it without a point.
    AcGePoint3d point;
    Script(Pick(7, 3));
    EXPECT_TRUE(junctionwork::InputDivisionLine(At(0, 0), 5, AcGeVector3d(0, 1, 0), point));
    // Of the pick (7, 3) the 3 along the line's direction (0, 1) is dropped and the 7 across it
    // kept, which gives (7, 0).
    EXPECT_NEAR(point.x - divisiontest::kX0, 7, 1e-9);
    EXPECT_NEAR(point.y - divisiontest::kY0, 0, 1e-9);
    Script(L"");
    EXPECT_FALSE(junctionwork::InputDivisionLine(At(0, 0), 5, AcGeVector3d(0, 1, 0), point));
    // The radius from the centre; a drag ended before any radius has none.
    Script(Pick(30, 40));
    // The pick (30, 40) lies sqrt(900 + 1600) = 50 from the centre.
    EXPECT_NEAR(junctionwork::InputCircleRadius(At(0, 0)), 50, 1e-6);
    Script(L"12.5");
    EXPECT_DOUBLE_EQ(junctionwork::InputCircleRadius(At(0, 0)), 12.5);
    Script(L"<esc>");
    // A negative radius stands for a cancelled drag, so a caller has to test the sign before using
    // the value.
    EXPECT_LT(junctionwork::InputCircleRadius(At(0, 0)), 0);
}

} // namespace
