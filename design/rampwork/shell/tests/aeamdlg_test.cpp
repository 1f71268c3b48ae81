// The element-method dialog answered by the UI driver: through the
// handlers (OK, Cancel, a redesigned element, a new start, a passed curve
// without data) and on its own with a start curve at survey coordinates
// (the last values restored, the layout by mode, reverse, the offsets,
// the line, arc and clothoid pages and the drag of a value).
#include "ramptest.h"

#include "rampwork/element/aeamdlg.h"
#include "rampwork/ramptools/elements.h"

#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "roadcore/curves/curveformulas.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ge/planegeom.h"
#include "hostui/acui.h"
#include "testkit/dialogsteps.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace aeamdialogtest {

namespace step = suitetest::step;

using ramptest::At;
using ramptest::kX0;
using ramptest::kY0;
using rampwork::element::CAeamArcPage;
using rampwork::element::CAeamClothoidPage;
using rampwork::element::CAeamDlg;
using rampwork::element::CAeamElementPage;
using rampwork::element::CAeamLinePage;
using rampwork::element::CAeamOffSetSPPage;
namespace tools = rampwork::ramptools;

// A control of one of the dialog's pages, as the steps name it.
step::Control OffsetPage(int id) {
    // The dialog id has to be part of a control's name: IDC_LENGTH of the base page, for one, is
    // addressed on the line, the arc and the clothoid page alike, so the control id alone would
    // not say which page is meant.
    return step::In(CAeamOffSetSPPage::IDD, id);
}
step::Control LinePage(int id) {
    return step::In(CAeamLinePage::IDD, id);
}
step::Control ArcPage(int id) {
    return step::In(CAeamArcPage::IDD, id);
}
step::Control ClothoidPage(int id) {
    return step::In(CAeamClothoidPage::IDD, id);
}

// Used where an expected value is written with rounded decimals or went through a field.
// 125.00016, for instance, stands for 125.00015625, which is 4e-6 away: inside this tolerance, but
// outside kExact.
constexpr double kRounded = 1e-5; // the fields' 5 decimals
constexpr double kExact = 1e-6;

// What the dialog held when it closed.
struct Closed {
    // The curve of the mode's page. It stays default constructed when the dialog has no such page,
    // so tests check the size of m_qxdyArr before they index it.
    HhQx::CQxData page;
    // Pixels, filled by Record() and so on Cancel alone; after OK they keep these initial values.
    // A tabs of -1 means no tab control was found or nothing was recorded, while 0 means a tab
    // control without pages.
    int windowWidth = 0, windowHeight = 0, tabWidth = 0, tabHeight = 0, tabs = -1;
    // The texts as the user sees them, which can differ from the numbers in page: an azimuth of
    // 0.716814693 is shown as 0.71681.
    std::wstring shownAzimuth, shownLength;
    // Needs an element in the curve, an entity that can be opened and that entity being visible,
    // so false covers both a hidden and an erased preview.
    bool elementVisible = false;
    // Set by Record() alone. A value other than -1 therefore also shows that the dialog was closed
    // through OnCancel.
    int activeTab = -1;
    // The buttons' right and bottom edges from the window rectangle's right
    // and bottom, in the dialog's client coordinates ("取消", "确定", "反向").
    int cancelRight = 0, cancelBottom = 0, okGap = 0, reverseGap = 0;
    // The last help page the mode's page asked for, read from the page itself.
    std::wstring helpPage;
    // In the order of the id list in CAeamElementPageView(), not in tab order. The lock test
    // compares the whole vector, so its rows have to list the ids in that same order.
    std::vector<int> disabled; // the page's controls that were disabled
    bool icons = false;        // the pick buttons and "调整视区" show their icons
    HhQx::CQxData result;      // after "调整视区"
};

// An entity that cannot be opened, such as an erased one, counts as not visible. The entity is
// closed before the return because one left open for reading would make a later open for writing
// fail.
bool Visible(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool visible = entity->visibility() == AcDb::kVisible;
    entity->close();
    return visible;
}

// The real dialog with its two closing handlers extended to copy its state into seen. The copy has
// to be made there: once DoModal() has returned, the windows that hold the texts, sizes and
// enabled states are gone. Each closing attempt overwrites the values of the one before, so the
// last attempt is what a test reads.
class Probe : public CAeamDlg {
public:
    Closed seen;
    void Record() {
        // The page's values are taken on Cancel as well as on OK; the window measurements below
        // belong to Cancel alone.
        CAeamElementPageView();
        RECT r{};
        GetWindowRect(&r);
        seen.windowWidth = r.right - r.left;
        seen.windowHeight = r.bottom - r.top;
        if (CWnd* tab = GetDlgItem(IDC_TAB)) {
            tab->GetWindowRect(&r);
            seen.tabWidth = r.right - r.left;
            seen.tabHeight = r.bottom - r.top;
        }
        auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
        seen.tabs = tabs != nullptr ? tabs->GetItemCount() : -1;
        seen.activeTab = GetActiveTab();
        // The window rectangle is brought into client coordinates, like the buttons below, so the
        // differences can be taken directly. Its right and bottom lie outside the client area by
        // the width of the frame, which is therefore part of cancelRight and cancelBottom.
        RECT window{};
        GetWindowRect(&window);
        ScreenToClient(&window);
        // A button that is not there gives an empty rectangle at the origin. The distances built
        // from it are then far off and the layout test fails, instead of a null window being used.
        auto rectOf = [this](int id) {
            RECT b{};
            if (CWnd* button = GetDlgItem(id)) {
                button->GetWindowRect(&b);
                ScreenToClient(&b);
            }
            return b;
        };
        // From left to right the row is reverse, OK, Cancel. Each gap is the left edge of the
        // right-hand button less the right edge of its neighbour, so buttons that overlap would
        // give a negative number.
        const RECT cancel = rectOf(IDCANCEL), ok = rectOf(IDOK), reverse = rectOf(IDC_REVERSE);
        seen.cancelRight = window.right - cancel.right;
        seen.cancelBottom = window.bottom - cancel.bottom;
        seen.okGap = cancel.left - ok.right;
        seen.reverseGap = ok.left - reverse.right;
    }
    void CAeamElementPageView() {
        // Without a page for the mode nothing is copied and seen keeps what it had.
        if (rampwork::element::CAeamElementPage* page = ModePage()) {
            seen.page = page->GetPageCurve();
            // A property page gets its window when it is first shown, so the texts are read only
            // if there is one. The curve above is a member of the page and needs no window.
            if (page->GetSafeHwnd() != nullptr) {
                CString text;
                page->GetDlgItemText(CAeamElementPage::IDC_VALUE1, text);
                seen.shownAzimuth = text.GetString();
                page->GetDlgItemText(CAeamElementPage::IDC_LENGTH, text);
                seen.shownLength = text.GetString();
            }
            // The size is tested first, since an empty curve has no element 0 to look up.
            seen.elementVisible = seen.page.m_qxdyArr.GetSize() > 0 && Visible(seen.page.m_qxdyArr[0].entId);
            seen.helpPage = page->LastHelpPage().GetString();
            // Cleared because this can run more than once for one dialog, and ids from an earlier
            // attempt would otherwise stay in the list.
            seen.disabled.clear();
            // The controls that the clothoid locks enable and disable. A page without a control of
            // that id is skipped, so the list does no harm in the line and arc modes.
            for (int id : {206, 210, 213, 215, 217, 1083})
                if (CWnd* item = page->GetDlgItem(id); item != nullptr && !item->IsWindowEnabled())
                    seen.disabled.push_back(id);
            // One pick button of the page and the view button of the dialog stand for all icons:
            // both have to exist and both have to carry one.
            auto* pick = static_cast<CButton*>(page->GetDlgItem(208));
            auto* view = static_cast<CButton*>(GetDlgItem(IDC_ADJUST_VIEW));
            seen.icons = pick != nullptr && pick->GetIcon() != nullptr && view != nullptr &&
                         view->GetIcon() != nullptr;
            // Read on each closing, whether or not the view button was used; the test of that
            // button is the one that looks at it.
            seen.result = ResultCurve();
        }
    }
    // The base handler goes first, so the values are those it leaves behind, with the pending
    // edits already processed.
    void OnOK() override {
        CAeamDlg::OnOK();
        CAeamElementPageView();
    }
    // The reverse order of OnOK: the base handler ends the dialog, so everything has to be
    // recorded before it runs.
    void OnCancel() override {
        Record();
        CAeamDlg::OnCancel();
    }
};

// The answer to a point prompt, relative to the survey origin that At() uses as well, so Point(10,
// 20) is the place of At(10, 20). Six decimals are written, and a smaller offset is lost. The line
// break ends the answer, which is why the next step can be appended directly.
std::wstring Point(double x, double y) {
    wchar_t text[96];
    std::swprintf(text, 96, L"%.6f,%.6f\n", kX0 + x, kY0 + y);
    return text;
}

// The transcript holds other interaction too, so only lines that begin with the message box mark
// are kept; rfind with position 0 is a test for that beginning. The boxes are joined into one
// text, so a search can find a message whatever its place in the order.
std::wstring MessageBoxes() {
    std::wstring all;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[msgbox 0x", 0) == 0) all += line + L"\n";
    return all;
}

// Reads under the same dialog name the element dialog saves with. A key that was not saved gives
// "(none)", which keeps it apart from a value saved as empty text.
CString Stored(const wchar_t* key) {
    CAcUiDialog named;
    named.SetDialogName(L"VUZ:CAEAMDlg");
    CString text;
    if (!named.GetDialogData(key, text)) return L"(none)";
    return text;
}

// Puts a value where the dialog looks for its last ones. It has to be called before the dialog
// opens, and the dialog has to be run with useLast set to true.
void Store(const wchar_t* key, const wchar_t* value) {
    CAcUiDialog named;
    named.SetDialogName(L"VUZ:CAEAMDlg");
    named.SetDialogData(key, value);
}

// Starts at At(0, 0). The default of 200 is the length the offset tests expect to find unchanged.
// A failed build is reported by EXPECT, which does not stop the test, so the curve returned may be
// empty.
HhQx::CQxData LineAt(double azimuth, double length = 200) {
    HhQx::CQxData curve;
    CString error;
    EXPECT_TRUE(tools::BuildLineElement(At(0, 0), length, azimuth, curve, error));
    return curve;
}

// Leaves At(0, 0) at azimuth 0, along +x. The turn is 1 for right, towards negative y, and -1 for
// left.
HhQx::CQxData ArcAt(double R, double L, int turn) {
    HhQx::CQxData curve;
    CString error;
    EXPECT_TRUE(tools::BuildArcElement(At(0, 0), R, L, 0, turn, curve, error));
    return curve;
}

// Built from its two end radii and its length; the parameter follows. From a straight start with
// Re = 200 and L = 50 it is √(200 · 50) = 100, the value many of the expectations below rest on.
HhQx::CQxData SpiralAt(double Rs, double Re, double L) {
    HhQx::CQxData curve;
    CString error;
    EXPECT_TRUE(tools::BuildSpiralElement(At(0, 0), 0, 1, Rs, Re, L, HhQx::Length, curve, error))
        << error.GetString();
    return curve;
}

class AeamDlgTest : public ramptest::RampTest {
protected:
    // DrawnLine() draws on AXIS and the tests look for results there, so the layer has to exist
    // before a test body runs. The base fixture is set up first, as the layer needs its drawing.
    void SetUp() override {
        RampTest::SetUp();
        EnsureTestLayer(L"AXIS");
    }
    // The dialog of the mode on the start curve, answered by the steps.
    Closed Run(int mode, const HhQx::CQxData& start, const std::wstring& steps, bool useLast = false,
               INT_PTR* result = nullptr) {
        // The mode, the flags and the curve are given before DoModal(), and the steps are queued
        // before it too, since it does not return until the dialog closes. The steps therefore
        // have to bring the dialog to its end, normally with "ok" or "cancel".
        Probe dialog;
        dialog.SetMode(mode);
        dialog.SetUseLastValues(useLast);
        dialog.SetRedesign(false);
        dialog.SetCurveData(start);
        Script(steps);
        const INT_PTR answer = dialog.DoModal();
        if (result != nullptr) *result = answer;
        return dialog.seen;
    }
    // The application name of the curve data on an entity, looked up with a wildcard pattern. An
    // id that has no entity name or a lookup that fails gives an empty string, so the prefix check
    // in the line test fails for a line without curve data.
    static std::wstring CurveApp(AcDbObjectId id) {
        ads_name name;
        CString app = L"KVVRHHQX-*";
        if (acdbGetAdsName(name, id) != Acad::eOk || !KV::GetEntAppName(name, app)) return L"";
        return app.GetString();
    }
    // Asks the drawing itself and not the dialog, so a preview line that was left behind is
    // counted like a finished element.
    std::vector<AcDbObjectId> AxisLines() { return suitetest::EntitiesOf<AcDbLine>(Db(), L"AXIS"); }
    // A line element from (0, 0) along x, 100 long, drawn with its curve data.
    AcDbObjectId DrawnLine() {
        // The curve data is attached to the drawn entity, so Draw comes before WriteExtendData,
        // and entId is read last.
        HhQx::CQxData curve = LineAt(0, 100);
        curve.Draw(L"AXIS", true);
        EXPECT_TRUE(curve.WriteExtendData(true, L""));
        return curve.m_qxdyArr[0].entId;
    }
};

// ---------------------------------------------------------------------------
// Through the handlers

TEST_F(AeamDlgTest, LineOkKeepsTheLineOnAxisWithItsCurveNameAndItsLength) {
    // The script first answers the command's prompts, a start point and the azimuth 0, and then
    // works the dialog. The typed 150 replaces whatever length the dialog opened with, so the line
    // has to end at x = 10 + 150 = 160.
    Script(Point(10, 20) + L"0\n" + step::Set(LinePage(CAeamElementPage::IDC_LENGTH), L"150") + L"\nok");
    EXPECT_EQ(Eval(L"(ic_aeamline)"), L"nil");
    const std::vector<AcDbObjectId> lines = AxisLines();
    ASSERT_EQ(lines.size(), 1u) << platform::WideToUtf8(Printed());
    // The prefix is enough here; the rest of the name depends on the curve.
    EXPECT_EQ(CurveApp(lines[0]).rfind(L"KVVRHHQX-", 0), 0u);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, lines[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(line->startPoint().isEqualTo(At(10, 20), AcGeTol(kExact, kExact)));
    EXPECT_TRUE(line->endPoint().isEqualTo(At(160, 20), AcGeTol(kExact, kExact)));
    line->close();
    // OK also saves the length as the last value, written as "150" without decimals.
    EXPECT_EQ(std::wstring(Stored(L"CAeamLinePage:m_dLen").GetString()), L"150");
}

TEST_F(AeamDlgTest, CancelAfterRecomputationsLeavesNoElement) {
    // Changes the length by Refresh and then by Enter before cancelling. A preview that was
    // replaced but not erased, or the last one left standing, would show up as a line on AXIS.
    Script(Point(10, 20) + L"0\n" + step::Set(LinePage(CAeamElementPage::IDC_LENGTH), L"150") + L"\n" +
           step::Click(CAeamDlg::IDC_REFRESH) + L"\n" +
           step::Set(LinePage(CAeamElementPage::IDC_LENGTH), L"90") + L"\nkey enter\ncancel");
    EXPECT_EQ(Eval(L"(ic_aeamline)"), L"nil");
    EXPECT_TRUE(AxisLines().empty());
}

TEST_F(AeamDlgTest, ARedesignedElementStaysOnCancelAndGoesOnOk) {
    for (const auto& [answer, erased] : {std::pair{L"cancel", false}, std::pair{L"ok", true}}) {
        SCOPED_TRACE(platform::WideToUtf8(answer));
        // Each round leaves one line behind, the old one after Cancel and the new one after OK. It
        // is erased here, or the count of 1 at the end would be wrong in the second round.
        for (const AcDbObjectId& id : AxisLines())
            KV::Erase(id);
        const AcDbObjectId old = DrawnLine();
        // The point lies in the middle of the old line, which runs from x = 0 to 100, so the
        // command finds that element and asks; Y has it redesigned.
        Script(Point(50, 0) + L"Y\n" + step::Set(LinePage(CAeamElementPage::IDC_LENGTH), L"120") + L"\n" +
               answer);
        EXPECT_EQ(Eval(L"(ic_aeamline)"), L"nil");
        bool isErased = false;
        EXPECT_TRUE(KV::IsErased(old, isErased));
        EXPECT_EQ(isErased, erased);
        // Not being erased is not enough after Cancel: the old line is hidden while its
        // replacement is designed and has to be shown again.
        if (!erased) EXPECT_TRUE(Visible(old));
        EXPECT_EQ(AxisLines().size(), 1u) << "the old line or the new one";
    }
}

TEST_F(AeamDlgTest, TheStartButtonEndsWithMinusOneAndTheHiddenLineIsShownBeforeTheNewPick) {
    const AcDbObjectId old = DrawnLine();
    // The script serves two passes of one command. The button ends the first dialog, the command
    // asks for a start point again, and (300, 300) with azimuth 0 opens a second dialog, which is
    // cancelled. The one line left has to be the old one.
    Script(Point(50, 0) + L"Y\n" + step::Click(LinePage(CAeamElementPage::IDC_PICK_START)) + L"\n" +
           Point(300, 300) + L"0\ncancel");
    EXPECT_EQ(Eval(L"(ic_aeamline)"), L"nil");
    EXPECT_TRUE(Visible(old));
    EXPECT_EQ(AxisLines().size(), 1u) << "the preview of the first pass erased, the second cancelled";
}

TEST_F(AeamDlgTest, AClothoidFromAnEntityWithoutCurveDataIsRefused) {
    // A circle carries no curve data (a plain line is read as a curve of
    // its own).
    Circle(At(0, 0), 10);
    // The entity reaches the command as a Lisp argument, so no pick is scripted.
    Eval(L"(setq e (entlast))");
    EXPECT_EQ(Eval(L"(ic_aeamclothoid e)"), L"nil");
    EXPECT_NE(Printed().find(L"\n提示：无法获取曲线数据，请重新执行该命令。"), std::wstring::npos);
    EXPECT_TRUE(AxisLines().empty());
}

// ---------------------------------------------------------------------------
// Opening

TEST_F(AeamDlgTest, TheLastValuesAreRestoredByMode) {
    // One opening with saved values. A saved end radius that equals the start radius cannot make a
    // spiral, and the last two rows cover that. With a straight start and 100000000 saved, the
    // dialog has to open with 300, which is neither the saved radius nor the 200 of the start
    // curve; with 200 at both ends it has to open with 400.
    struct Row {
        const char* what;
        int mode;
        HhQx::CQxData start;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> saved;
        int turn;
        // The radius 1e8 stands for a straight line here, which is why the line row expects it.
        double R2, L;
    } rows[] = {
        {"a line of the saved length", 0, LineAt(0), {{L"CAeamLinePage:m_dLen", L"150"}}, -1, 1e8, 150},
        {"an arc saved turning left",
         1,
         ArcAt(100, 50, 1),
         {{L"CAeamArcPage:m_dRad", L"80"}, {L"CAeamArcPage:m_dLen", L"40"}, {L"CAeamArcPage:nK", L"-1"}},
         -1,
         80,
         40},
        {"a spiral between two straight ends",
         2,
         SpiralAt(HhQx::kInfiniteRadius, 200, 50),
         {{L"CAeamClothoidPage:m_dEndRad", L"100000000"},
          {L"CAeamClothoidPage:m_dLen", L"60"},
          {L"CAeamClothoidPage:nK", L"1"}},
         1,
         300,
         60},
        {"a spiral between equal radii",
         2,
         SpiralAt(200, 400, 50),
         {{L"CAeamClothoidPage:m_dEndRad", L"200"},
          {L"CAeamClothoidPage:m_dLen", L"60"},
          {L"CAeamClothoidPage:nK", L"1"}},
         1,
         400,
         60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The values are saved before Run() opens the dialog, and the last argument of Run() makes
        // the dialog read them.
        for (const auto& [key, value] : row.saved)
            Store(key, value);
        const Closed seen = Run(row.mode, row.start, L"cancel", true);
        ASSERT_EQ(seen.page.m_qxdyArr.GetSize(), 1);
        // A line has no turn, so the value in its row is not compared.
        if (row.mode != 0) EXPECT_EQ(seen.page.k, row.turn);
        EXPECT_NEAR(seen.page.m_qxdyArr[0].R2, row.R2, kExact);
        EXPECT_NEAR(seen.page.m_qxdyArr[0].L, row.L, kExact);
    }
}

TEST_F(AeamDlgTest, TheLayoutFollowsTheMode) {
    // The width and height are the sizes on which the layout of a mode rests: the window adds 30
    // and 95 to them, the tab control 10 and 25. For the line this makes a window of 314 by 203
    // and a tab control of 294 by 133.
    const struct {
        int mode;
        HhQx::CQxData start;
        int width, height, cancelInset;
    } rows[] = {{0, LineAt(0), 284, 108, 8},
                {1, ArcAt(100, 50, 1), 287, 174, 9},
                {2, SpiralAt(1e8, 200, 50), 314, 197, 24}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        const Closed seen = Run(row.mode, row.start, L"cancel");
        EXPECT_EQ(seen.windowWidth, row.width + 30);
        EXPECT_EQ(seen.windowHeight, row.height + 95);
        EXPECT_EQ(seen.tabWidth, row.width + 10);
        EXPECT_EQ(seen.tabHeight, row.height + 25);
        EXPECT_EQ(seen.tabs, 2);
        EXPECT_TRUE(seen.icons);
        EXPECT_EQ(seen.cancelRight, row.cancelInset);
        EXPECT_EQ(seen.cancelBottom, 10);
        EXPECT_EQ(seen.okGap, 1);
        EXPECT_EQ(seen.reverseGap, 1);
    }
    // A mode without a page still opens the dialog: the tab control is there but has 0 tabs, a
    // message is printed, and Cancel closes it as usual.
    const Closed unknown = Run(5, LineAt(0), L"cancel");
    EXPECT_EQ(unknown.tabs, 0);
    EXPECT_NE(Printed().find(L"\n加载属性页出错！"), std::wstring::npos);
}

TEST_F(AeamDlgTest, ReverseTurnsTheStartAndTheDistanceSide) {
    // Sets an offset of 5 and goes back to the first tab. The empty last entry makes the text end
    // in a line break, so further steps can be appended to it.
    const std::wstring offset = step::Lines(
        {step::Choose(CAeamDlg::IDC_TAB, 1), step::Check(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_DIST)),
         step::Set(OffsetPage(CAeamOffSetSPPage::IDC_DIST), L"5"), step::Choose(CAeamDlg::IDC_TAB, 0), L""});
    // One reversal without Refresh already shows in the azimuth: 0 becomes π.
    const Closed once = Run(0, LineAt(0),
                            offset + step::Click(CAeamDlg::IDC_REVERSE) + L"\n" +
                                step::Choose(CAeamDlg::IDC_TAB, 1) + L"\ncancel");
    EXPECT_NEAR(once.page.dAng0, ge::kPi, kExact);
    // Two reversals may leave the azimuth at 0 or at 2π. The cosine is 1 for both, so the test
    // does not depend on how the angle is folded.
    const Closed twice =
        Run(0, LineAt(0),
            offset + step::Click(CAeamDlg::IDC_REVERSE) + L"\n" + step::Click(CAeamDlg::IDC_REVERSE) + L"\n" +
                step::Click(CAeamDlg::IDC_REFRESH) + L"\ncancel");
    EXPECT_NEAR(std::cos(twice.page.dAng0), 1, kExact);
    EXPECT_TRUE(twice.page.m_spt.isEqualTo(At(0, 5), AcGeTol(kExact, kExact)))
        << "left again after two turns";
    // One turn: the side is right, across the turned base azimuth π: +y.
    const Closed refreshed = Run(0, LineAt(0),
                                 offset + step::Click(CAeamDlg::IDC_REVERSE) + L"\n" +
                                     step::Click(CAeamDlg::IDC_REFRESH) + L"\ncancel");
    EXPECT_TRUE(refreshed.page.m_spt.isEqualTo(At(0, 5), AcGeTol(kExact, kExact)));
    EXPECT_NEAR(refreshed.page.dAng0, ge::kPi, kExact);
}

// ---------------------------------------------------------------------------
// The offset page

TEST_F(AeamDlgTest, TheOffsetsMoveTheStart) {
    // The steps shared by the angle rows: open the offset page and switch the angle offset on. The
    // fields of the angle take effect only with that switch.
    const std::wstring angleOn =
        step::Lines({step::Choose(CAeamDlg::IDC_TAB, 1),
                     step::Check(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_ANGLE)), L""});
    const struct {
        const char* what;
        std::wstring steps;
        // The start line has azimuth 0, so this is the offset itself, in radians and positive to
        // the left. 45°30' is 45.5 · π / 180 = 0.7941248, a gradient of 1:20 is atan(1 / 20) =
        // 0.0499584, and 400° has to come out as 40°.
        double azimuth;
        // An angle offset turns the element about its start, which stays where it is. A distance
        // offset moves the start across the azimuth, to +y for left and −y for right.
        AcGePoint3d start;
    } rows[] = {
        {"45°30' left, typed through the mask",
         angleOn + step::Type(OffsetPage(CAeamOffSetSPPage::IDC_MASK_ANGLE), L"0453000") + L"\n", 0.7941248,
         At(0, 0)},
        {"45°30' right",
         angleOn + step::Set(OffsetPage(CAeamOffSetSPPage::IDC_MASK_ANGLE), L"045°30’00”") + L"\n" +
             step::Check(OffsetPage(CAeamOffSetSPPage::IDC_ANGLE_RIGHT)) + L"\n",
         -0.7941248, At(0, 0)},
        {"gradient 1:20",
         angleOn + step::Choose(OffsetPage(CAeamOffSetSPPage::IDC_FORMAT), 3) + L"\n" +
             step::Set(OffsetPage(CAeamOffSetSPPage::IDC_NUMBER_ANGLE), L"20") + L"\n",
         0.0499584, At(0, 0)},
        {"400 decimal degrees",
         angleOn + step::Choose(OffsetPage(CAeamOffSetSPPage::IDC_FORMAT), 1) + L"\n" +
             step::Set(OffsetPage(CAeamOffSetSPPage::IDC_NUMBER_ANGLE), L"400") + L"\n",
         40 * ge::kPi / 180, At(0, 0)},
        {"-30 decimal degrees",
         angleOn + step::Choose(OffsetPage(CAeamOffSetSPPage::IDC_FORMAT), 1) + L"\n" +
             step::Set(OffsetPage(CAeamOffSetSPPage::IDC_NUMBER_ANGLE), L"-30") + L"\n",
         -30 * ge::kPi / 180, At(0, 0)},
        {"radians",
         angleOn + step::Choose(OffsetPage(CAeamOffSetSPPage::IDC_FORMAT), 2) + L"\n" +
             step::Set(OffsetPage(CAeamOffSetSPPage::IDC_NUMBER_ANGLE), L"0.5") + L"\n",
         0.5, At(0, 0)},
        {"both off",
         angleOn + step::Set(OffsetPage(CAeamOffSetSPPage::IDC_MASK_ANGLE), L"045°30’00”") + L"\n" +
             step::Check(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_DIST)) + L"\n" +
             step::Set(OffsetPage(CAeamOffSetSPPage::IDC_DIST), L"5") + L"\n" +
             step::Uncheck(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_ANGLE)) + L"\n" +
             step::Uncheck(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_DIST)) + L"\n",
         0, At(0, 0)},
        {"5 to the left",
         step::Lines({step::Choose(CAeamDlg::IDC_TAB, 1),
                      step::Check(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_DIST)),
                      step::Set(OffsetPage(CAeamOffSetSPPage::IDC_DIST), L"5"), L""}),
         0, At(0, 5)},
        {"5 to the right",
         step::Lines({step::Choose(CAeamDlg::IDC_TAB, 1),
                      step::Check(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_DIST)),
                      step::Set(OffsetPage(CAeamOffSetSPPage::IDC_DIST), L"5"),
                      step::Check(OffsetPage(CAeamOffSetSPPage::IDC_DIST_RIGHT)), L""}),
         0, At(0, -5)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Refresh is what applies the offsets; without this click the values typed on the offset
        // page would not reach the element.
        const Closed seen = Run(0, LineAt(0), row.steps + step::Click(CAeamDlg::IDC_REFRESH) + L"\ncancel");
        // An azimuth above π is brought down by 2π first, so −45°30' passes whether it is held as
        // −0.794 or as 5.489.
        EXPECT_NEAR(seen.page.dAng0 > ge::kPi ? seen.page.dAng0 - ge::kTwoPi : seen.page.dAng0, row.azimuth,
                    kExact);
        EXPECT_TRUE(seen.page.m_spt.isEqualTo(row.start, AcGeTol(kExact, kExact)));
        ASSERT_EQ(seen.page.m_qxdyArr.GetSize(), 1);
        // Neither kind of offset may change the length.
        EXPECT_NEAR(seen.page.m_qxdyArr[0].L, 200, kExact);
    }
}

TEST_F(AeamDlgTest, SixtyMinutesAreRefusedAndTheTabCannotBeLeft) {
    // This test provokes a script error on purpose, so the list is emptied before it, to look at
    // its own errors alone, and again after the check.
    ui::ClearScriptErrors();
    const Closed seen =
        Run(0, LineAt(0),
            step::Lines({step::Choose(CAeamDlg::IDC_TAB, 1),
                         step::Check(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_ANGLE)),
                         step::Set(OffsetPage(CAeamOffSetSPPage::IDC_MASK_ANGLE), L"010°60’00”"),
                         step::Choose(CAeamDlg::IDC_TAB, 0), L"OK"}));
    // The offset page refuses to lose the focus with 60 minutes in the field, so the step back to
    // tab 0 has no effect.
    EXPECT_EQ(seen.activeTab, 1) << "the offset page kept";
    EXPECT_NE(MessageBoxes().find(L"Tarvel提示: 输入角度值的“分”必须小于60！"), std::wstring::npos)
        << platform::WideToUtf8(MessageBoxes());
    // The errors are joined, as the test needs the word and not its place in the list.
    std::wstring errors;
    for (const std::wstring& error : ui::ScriptErrors())
        errors += error;
    EXPECT_NE(errors.find(L"refused"), std::wstring::npos) << "the driver could not leave the tab";
    ui::ClearScriptErrors();
    // The seconds alone and both fields together have messages of their own. Here Refresh sets off
    // the check, not the change of tab; OK answers the box and Cancel closes the dialog.
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
    } rows[] = {{L"010°30’60”", L"输入角度值的“秒”必须小于60！"},
                {L"010°60’60”", L"输入角度值的“分”和“秒”必须小于60！"}};
    for (const auto& row : rows) {
        // Set with an empty value gives the step up to the place of its value, and the entry of
        // the row is appended to complete it.
        Run(0, LineAt(0),
            std::wstring(step::Lines({step::Choose(CAeamDlg::IDC_TAB, 1),
                                      step::Check(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_ANGLE)),
                                      step::Set(OffsetPage(CAeamOffSetSPPage::IDC_MASK_ANGLE), L"")})) +
                row.entry + L"\n" + step::Click(CAeamDlg::IDC_REFRESH) + L"\nOK\ncancel");
        EXPECT_NE(MessageBoxes().find(std::wstring(L"Tarvel提示: ") + row.message), std::wstring::npos);
    }
}

TEST_F(AeamDlgTest, SavedOffsetsApplyAtOpeningUnlessTheElementIsRedesigned) {
    for (const bool redesign : {false, true}) {
        SCOPED_TRACE(redesign);
        // The dialog is opened by hand here because Run() switches the redesign flag off. The
        // switch is saved as a number and the distance as text, the forms in which the dialog
        // itself saves them.
        CAcUiDialog named;
        named.SetDialogName(L"VUZ:CAEAMDlg");
        named.SetDialogData(L"CAeamOffSetSPPage:m_bOffSetDist", static_cast<DWORD>(1));
        named.SetDialogData(L"CAeamOffSetSPPage:m_dOffSetDist", L"5");
        // Despite the name of the key, 1 selects the right side: the start moves to (0, −5).
        named.SetDialogData(L"CAeamOffSetSPPage:m_nTurnDistleft", L"1");
        Probe dialog;
        dialog.SetMode(0);
        dialog.SetRedesign(redesign);
        dialog.SetCurveData(LineAt(0));
        Script(L"cancel");
        dialog.DoModal();
        // A redesigned element keeps its own start, otherwise the saved 5 would shift it once more
        // at each redesign.
        EXPECT_TRUE(
            dialog.seen.page.m_spt.isEqualTo(redesign ? At(0, 0) : At(0, -5), AcGeTol(kExact, kExact)));
    }
}

TEST_F(AeamDlgTest, TheDistanceIsStoredWithoutTrailingZeros) {
    // The zero guards the stripping of zeros: "12.500" loses two of them, but "0" has to stay "0"
    // and not become empty.
    for (const auto& [typed, stored] : {std::pair{L"12.500", L"12.5"}, std::pair{L"0", L"0"}}) {
        Run(0, LineAt(0),
            std::wstring(step::Lines({step::Choose(CAeamDlg::IDC_TAB, 1),
                                      step::Check(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_DIST)),
                                      step::Set(OffsetPage(CAeamOffSetSPPage::IDC_DIST), L"")})) +
                typed + L"\nok");
        EXPECT_EQ(std::wstring(Stored(L"CAeamOffSetSPPage:m_dOffSetDist").GetString()), stored);
        CAcUiDialog named;
        named.SetDialogName(L"VUZ:CAEAMDlg");
        // Starts at 0, so a failed read cannot pass for a switch that is on.
        DWORD on = 0;
        EXPECT_TRUE(named.GetDialogData(L"CAeamOffSetSPPage:m_bOffSetDist", on));
        EXPECT_EQ(on, 1u) << "the switch is kept as a number";
    }
}

// ---------------------------------------------------------------------------
// The line page

TEST_F(AeamDlgTest, ALengthOfZeroPutsThePreviousOneBack) {
    // Enter makes the page take the field. A zero length builds no line, so both the text and the
    // element have to be back at 200, with the end at x = 200.
    const Closed seen =
        Run(0, LineAt(0),
            step::Lines({step::Set(LinePage(CAeamElementPage::IDC_LENGTH), L"0"), L"key enter", L"cancel"}));
    EXPECT_EQ(seen.shownLength, L"200");
    ASSERT_EQ(seen.page.m_qxdyArr.GetSize(), 1);
    EXPECT_NEAR(seen.page.m_qxdyArr[0].L, 200, kExact);
    EXPECT_TRUE(seen.page.m_ept.isEqualTo(At(200, 0), AcGeTol(kExact, kExact)));
}

TEST_F(AeamDlgTest, AStartAzimuthOfSevenIsFoldedOnce) {
    // 7 − 2π = 0.716814693, shown with five decimals. One fold is enough, as 7 is less than 4π.
    const Closed seen = Run(0, LineAt(7), L"cancel");
    EXPECT_EQ(seen.shownAzimuth, L"0.71681");
    EXPECT_NEAR(seen.page.dAng0, 7 - ge::kTwoPi, kExact);
}

TEST_F(AeamDlgTest, EnterKeepsTheCurrentOffsetsAndRefreshAppliesThem) {
    // Ends on the first tab again, because the edits that follow are made on the page of the
    // element.
    const std::wstring offset = step::Lines(
        {step::Choose(CAeamDlg::IDC_TAB, 1), step::Check(OffsetPage(CAeamOffSetSPPage::IDC_OFFSET_DIST)),
         step::Set(OffsetPage(CAeamOffSetSPPage::IDC_DIST), L"5"), step::Choose(CAeamDlg::IDC_TAB, 0), L""});
    // The edit is the typing alone and leave is what completes it: Enter, or a click on a label
    // that takes the focus out of the field. The second run of each row uses the edit without
    // leave, so that Refresh has to take the typed value by itself.
    const struct {
        const char* what;
        int mode;
        HhQx::CQxData start;
        std::wstring edit, leave;
    } rows[] = {{"line length, Enter", 0, LineAt(0),
                 step::Lines({step::Set(LinePage(CAeamElementPage::IDC_LENGTH), L"150"), L""}),
                 L"key enter\n"},
                {"arc radius, Enter", 1, ArcAt(100, 50, 1),
                 step::Lines({step::Set(ArcPage(CAeamArcPage::IDC_RADIUS), L"80"), L""}), L"key enter\n"},
                {"arc radius, the edit left", 1, ArcAt(100, 50, 1),
                 step::Lines({step::Set(ArcPage(CAeamArcPage::IDC_RADIUS), L"80"), L""}),
                 step::Lines({step::Click(ArcPage(CAeamArcPage::IDC_RADIUS_LABEL)), L""})}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The offset of 5 is switched on but not yet applied: the element is recomputed with the
        // new value from its old start (0, 0).
        const Closed entered = Run(row.mode, row.start, offset + row.edit + row.leave + L"cancel");
        // A line keeps the radius 1e8 whatever its length, so only the arc rows show the typed
        // value here.
        EXPECT_NEAR(entered.page.m_qxdyArr[0].R1, row.mode == 1 ? 80 : 1e8, kExact) << "recomputed";
        EXPECT_TRUE(entered.page.m_spt.isEqualTo(At(0, 0), AcGeTol(kExact, kExact)));
        // The same edit with Refresh: the start now moves to (0, 5), and the azimuth stays 0
        // because only the distance is on.
        const Closed refreshed =
            Run(row.mode, row.start, offset + row.edit + step::Click(CAeamDlg::IDC_REFRESH) + L"\ncancel");
        EXPECT_TRUE(refreshed.page.m_spt.isEqualTo(At(0, 5), AcGeTol(kExact, kExact)));
        EXPECT_NEAR(refreshed.page.dAng0, 0, kExact);
    }
    // The end at x = 150 shows that Enter did take the length, which the radius checked in the
    // loop cannot show for a line.
    const Closed line =
        Run(0, LineAt(0),
            offset + step::Set(LinePage(CAeamElementPage::IDC_LENGTH), L"150") + L"\nkey enter\ncancel");
    EXPECT_TRUE(line.page.m_ept.isEqualTo(At(150, 0), AcGeTol(kExact, kExact)));
    const Closed arc =
        Run(1, ArcAt(100, 50, 1),
            offset + step::Set(ArcPage(CAeamArcPage::IDC_RADIUS), L"80") + L"\nkey enter\ncancel");
    EXPECT_NEAR(arc.page.m_qxdyArr[0].R1, 80, kExact);
    // A new radius leaves the length alone, so the arc changes its angle from 0.5 to 50 / 80 =
    // 0.625.
    EXPECT_NEAR(arc.page.m_qxdyArr[0].L, 50, kExact);
}

TEST_F(AeamDlgTest, AdjustViewHandsTheEditorOverAndTakesTheElement) {
    // The empty line among the steps answers the editor while the dialog has stepped aside, and
    // Cancel then closes it. The result has to hold the refreshed length of 150, not the 200 of
    // the start curve.
    const Closed seen = Run(0, LineAt(0),
                            step::Lines({step::Set(LinePage(CAeamElementPage::IDC_LENGTH), L"150"),
                                         step::Click(CAeamDlg::IDC_REFRESH),
                                         step::Click(CAeamDlg::IDC_ADJUST_VIEW), L"", L"cancel"}));
    EXPECT_NE(Printed().find(L"\n请使用鼠标或者视区工具调整视区"), std::wstring::npos);
    ASSERT_EQ(seen.result.m_qxdyArr.GetSize(), 1);
    EXPECT_NEAR(seen.result.m_qxdyArr[0].L, 150, kExact);
}

TEST_F(AeamDlgTest, TheLabelsOpenTheirHelpPages) {
    // The label is written as page id and control id, the way the click step takes it. Control 247
    // is on both the line and the arc page but opens a different help page on each, so the page id
    // matters.
    const struct {
        int mode;
        HhQx::CQxData start;
        std::wstring label, page;
    } rows[] = {
        {0, LineAt(0), L"1059/247", L"LINELEN.HTML"},
        {1, ArcAt(100, 50, 1), L"207/247", L"LEN.HTML"},
        {1, ArcAt(100, 50, 1), L"207/246", L"R.HTML"},
        {2, SpiralAt(1e8, 200, 50), L"208/244", L"A.HTM"},
        {2, SpiralAt(1e8, 200, 50), L"208/245", L"LS.HTML"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.label));
        EXPECT_EQ(Run(row.mode, row.start, L"click " + row.label + L"\ncancel").helpPage, row.page);
    }
}

TEST_F(AeamDlgTest, EachClothoidLockDisablesTheValueItKeeps) {
    // The four radio buttons of the clothoid page. The first locks nothing; each of the others
    // disables two controls, given in the order in which Probe looks them up.
    const struct {
        std::wstring radio;
        std::vector<int> disabled;
    } rows[] = {{L"211", {}}, {L"212", {206, 210}}, {L"216", {215, 217}}, {L"218", {213, 1083}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.radio));
        EXPECT_EQ(Run(2, SpiralAt(1e8, 200, 50), L"check 208/" + row.radio + L"\ncancel").disabled,
                  row.disabled);
    }
}

// ---------------------------------------------------------------------------
// The arc page

TEST_F(AeamDlgTest, AnArcThatCannotBeBuiltIsRefusedWithItsReason) {
    m_checkMessageBoxes = false;
    // 700 on a radius of 100 is more than a full circle. The message names both limits: at least
    // 700 / 2π = 111.408 for the radius, or less than 2π · 100 = 628.319 for the length. In the
    // second row the radius is that of a straight line, so no arc can be made.
    const struct {
        const wchar_t* R;
        const wchar_t* L;
        std::wstring message;
    } rows[] = {
        {L"100", L"700",
         L"圆弧长度太大或者半径太小，不能生成曲线。\n\n1、如果按照长度=700.000,则半径必须大于：111."
         L"408。\n2、如果按照半径=100."
         L"000,则长度必须小于：628.319。"},
        {L"100000000", L"1", L"圆弧半径太大或者长度太小，不能生成曲线。"},
    };
    for (const auto& row : rows) {
        // Both fields are changed before Refresh, so the pair is judged together. OK answers the
        // message box and Cancel then closes the dialog.
        const Closed seen = Run(1, ArcAt(100, 50, 1),
                                std::wstring(step::Set(ArcPage(CAeamArcPage::IDC_RADIUS), L"")) + row.R +
                                    L"\n" + step::Set(ArcPage(CAeamElementPage::IDC_LENGTH), L"") + row.L +
                                    L"\n" + step::Click(CAeamDlg::IDC_REFRESH) + L"\nOK\ncancel");
        EXPECT_NE(MessageBoxes().find(L"Tarvel提示: " + row.message), std::wstring::npos)
            << platform::WideToUtf8(MessageBoxes());
        EXPECT_NEAR(seen.page.m_qxdyArr[0].L, 50, kExact) << "the arc as it was";
    }
}

TEST_F(AeamDlgTest, TurningRightMirrorsTheArcAboutItsStartTangent) {
    // The start arc turns left and the check on the page reverses it. Radius and length stay, and
    // the end goes to the other side of the tangent: with φ = 50 / 100 = 0.5 it lies at about
    // (47.943, −12.242) from the start, where the left arc had +12.242.
    const Closed seen =
        Run(1, ArcAt(100, 50, -1), step::Lines({step::Check(ArcPage(CAeamArcPage::IDC_RIGHT)), L"cancel"}));
    EXPECT_EQ(seen.page.k, 1);
    EXPECT_NEAR(seen.page.m_qxdyArr[0].R1, 100, kExact);
    EXPECT_NEAR(seen.page.m_qxdyArr[0].L, 50, kExact);
    // The left arc ends at (R sin φ, R (1 − cos φ)), φ = L / R.
    EXPECT_TRUE(seen.page.m_ept.isEqualTo(At(100 * std::sin(0.5), -100 * (1 - std::cos(0.5))),
                                          AcGeTol(kExact, kExact)));
}

// ---------------------------------------------------------------------------
// The clothoid page

TEST_F(AeamDlgTest, AClothoidFromStraightShowsItsParameterAndTurn) {
    // Opened without Run() because the test reads members of the clothoid page, which Closed does
    // not hold. They can still be read after DoModal(), as they belong to the dialog object and
    // not to its windows.
    Probe dialog;
    dialog.SetMode(2);
    dialog.SetCurveData(SpiralAt(HhQx::kInfiniteRadius, 200, 50));
    Script(L"cancel");
    dialog.DoModal();
    // √(200 · 50) = 100.
    EXPECT_NEAR(dialog.m_clothoidPage.m_dA, 100, kExact) << "A² = R·L";
    // 50 / (2 · 200) = 0.125, in radians.
    EXPECT_NEAR(dialog.m_clothoidPage.m_dDeflection, 0.125, kExact) << "L / 2R";
}

TEST_F(AeamDlgTest, TheLocksDecideWhatFollowsAnEdit) {
    // With a lock the end radius is computed from the typed and the locked value, and the start
    // radius counts even when it is 1e8: 1 / (50 / 100² − 1e-8) = 200.0004, not 200. The typed
    // value is then kept exactly and the locked one gives way a little, hence 49.9999 for the
    // length or 100.00006 for the parameter. From a radius of 300 the curvatures add up: 1/300 +
    // 50/100² = 1/120. Without a lock the length stays and the parameter becomes √(50 · 400).
    const struct {
        const char* what;
        HhQx::CQxData start;
        std::wstring steps;
        double Re, L, A;
    } rows[] = {
        {"lock length, A typed", SpiralAt(HhQx::kInfiniteRadius, 200, 50),
         step::Lines({step::Check(ClothoidPage(CAeamClothoidPage::IDC_LOCK_LENGTH)),
                      step::Set(ClothoidPage(CAeamClothoidPage::IDC_A), L"100"), L"key enter", L""}),
         200.0004, 49.9999, 100},
        {"lock parameter, L typed", SpiralAt(HhQx::kInfiniteRadius, 200, 50),
         step::Lines({step::Check(ClothoidPage(CAeamClothoidPage::IDC_LOCK_A)),
                      step::Set(ClothoidPage(CAeamElementPage::IDC_LENGTH), L"80"), L"key enter", L""}),
         125.00016, 80, 100.00006},
        {"lock length, a tightening spiral", SpiralAt(300, 200, 50),
         step::Lines({step::Check(ClothoidPage(CAeamClothoidPage::IDC_LOCK_LENGTH)),
                      step::Set(ClothoidPage(CAeamClothoidPage::IDC_A), L"100"), L"key enter", L""}),
         120, 50, 100},
        {"no lock, end radius typed", SpiralAt(HhQx::kInfiniteRadius, 200, 50),
         step::Lines({step::Set(ClothoidPage(CAeamClothoidPage::IDC_END_RADIUS), L"400"), L"key enter", L""}),
         400, 50, std::sqrt(50.0 * 400)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Closed seen = Run(2, row.start, row.steps + L"cancel");
        ASSERT_EQ(seen.page.m_qxdyArr.GetSize(), 1);
        const HhQx::CQxdy& e = seen.page.m_qxdyArr[0];
        // The expected values have up to five decimals, and the effect of the start radius, about
        // 1e-4, is larger than this tolerance, so the rows do tell it apart from a plain 200 or
        // 125.
        EXPECT_NEAR(e.R2, row.Re, kRounded);
        EXPECT_NEAR(e.L, row.L, kRounded);
        EXPECT_NEAR(e.A, row.A, kRounded);
    }
}

TEST_F(AeamDlgTest, AClothoidThatCannotBeBuiltIsRefusedWithItsReason) {
    m_checkMessageBoxes = false;
    // Equal radii at both ends leave no change of curvature to spread over a length. In the second
    // row the curve would turn by 3000 / (2 · 200) = 7.5 radians, more than 2π.
    const struct {
        HhQx::CQxData start;
        std::wstring steps, message;
    } rows[] = {
        {SpiralAt(300, 600, 50),
         step::Lines({step::Set(ClothoidPage(CAeamClothoidPage::IDC_END_RADIUS), L"300"), L""}),
         L"起始终止半径相等，不能计算。"},
        {SpiralAt(HhQx::kInfiniteRadius, 200, 50),
         step::Lines({step::Set(ClothoidPage(CAeamElementPage::IDC_LENGTH), L"3000"), L""}),
         L"参数不合适，计算得到的曲线转角大于360度。"},
    };
    for (const auto& row : rows) {
        const Closed seen =
            Run(2, row.start, row.steps + step::Click(CAeamDlg::IDC_REFRESH) + L"\nOK\ncancel");
        EXPECT_NE(MessageBoxes().find(L"Tarvel提示: " + row.message), std::wstring::npos)
            << platform::WideToUtf8(MessageBoxes());
        // Both start curves are 50 long, so this holds for a refused radius as well as for a
        // refused length.
        EXPECT_NEAR(seen.page.m_qxdyArr[0].L, 50, kExact);
    }
}

// ---------------------------------------------------------------------------
// The drag of a value

TEST_F(AeamDlgTest, DragsByScriptedSamples) {
    // With this word before it a point is a move of the cursor, a sample; a point on a line of its
    // own is the pick that ends the drag.
    const std::wstring X = L"drag ";
    // A dragged length or radius is the cursor's distance from the start along x. A step of 10
    // takes 57 down to 50, and a line accepts the left side too, where an arc refuses it. For the
    // end point (50, 50) the arc tangent to x has the radius 5000 / 100 = 50 and turns by 90°, so
    // it is 25π long; with the radius locked at 100 the same 90° give 50π.
    const struct {
        const char* what;
        int mode;
        HhQx::CQxData start;
        // The sample next to the tangent is spelled out in full coordinates because Point() writes
        // six decimals and would lose its 1e-7. The last row ends one drag and starts the next at
        // the same x of 80: the new drag has to act on that sample although the cursor has not
        // moved, so the radius becomes 80 too.
        std::wstring steps;
        double R, L;
        // Compared for arcs only; the −1 of the line rows has no meaning.
        int turn;
    } rows[] = {
        {"arc length 50 right of the start", 1, ArcAt(100, 30, 1),
         step::Click(ArcPage(CAeamElementPage::IDC_DRAG_LENGTH)) + L"\n" + X + Point(80, 0) + Point(50, 0),
         100, 50, 1},
        {"left of the start refused, the pick keeps the last good arc", 1, ArcAt(100, 30, 1),
         step::Click(ArcPage(CAeamElementPage::IDC_DRAG_LENGTH)) + L"\n" + X + Point(60, 0) + X +
             Point(-20, 0) + Point(-30, 0),
         100, 60, 1},
        {"line length in steps of 10, right", 0, LineAt(0),
         step::Click(LinePage(CAeamElementPage::IDC_DRAG_LENGTH)) + L"\nS\n10\n" + Point(57, 3), 1e8, 50, -1},
        {"line length in steps of 10, left", 0, LineAt(0),
         step::Click(LinePage(CAeamElementPage::IDC_DRAG_LENGTH)) + L"\nS\n10\n" + Point(-57, 3), 1e8, 50,
         -1},
        {"radius typed after J", 1, ArcAt(100, 30, 1),
         step::Lines({step::Click(ArcPage(CAeamArcPage::IDC_DRAG_RADIUS)), L"J", L"120", L""}), 120, 30, 1},
        {"a tiny typed value refused, then Enter", 1, ArcAt(100, 30, 1),
         step::Lines({step::Click(ArcPage(CAeamElementPage::IDC_DRAG_LENGTH)), L"J", L"0.000001", L"", L""}),
         100, 30, 1},
        {"end point on a quarter circle to the left", 1, ArcAt(100, 30, 1),
         step::Click(ArcPage(CAeamElementPage::IDC_DRAG_END)) + L"\n" + Point(50, 50), 50, 25 * ge::kPi, -1},
        {"end point with the radius locked", 1, ArcAt(100, 30, 1),
         step::Check(ArcPage(CAeamArcPage::IDC_LOCK_RADIUS)) + L"\n" +
             step::Click(ArcPage(CAeamElementPage::IDC_DRAG_END)) + L"\n" + Point(50, 50),
         100, 50 * ge::kPi, -1},
        {"line end point at the cursor's foot", 0, LineAt(0),
         step::Click(LinePage(CAeamElementPage::IDC_DRAG_END)) + L"\n" + Point(120, 30), 1e8, 120, -1},
        {"end point on the tangent with the length locked", 1, ArcAt(100, 30, 1),
         step::Check(ArcPage(CAeamArcPage::IDC_LOCK_LENGTH)) + L"\n" +
             step::Click(ArcPage(CAeamElementPage::IDC_DRAG_END)) + L"\n" + X +
             L"500050,3000000.0000001\n500050,3000000.0000001\n",
         100, 30, 1},
        {"Esc after samples", 1, ArcAt(100, 30, 1),
         step::Click(ArcPage(CAeamElementPage::IDC_DRAG_LENGTH)) + L"\n" + X + Point(80, 0) + L"<esc>\n", 100,
         30, 1},
        {"a second drag's first sample at the first one's last x", 1, ArcAt(100, 30, 1),
         step::Click(ArcPage(CAeamElementPage::IDC_DRAG_LENGTH)) + L"\n" + Point(80, 0) +
             step::Click(ArcPage(CAeamArcPage::IDC_DRAG_RADIUS)) + L"\n" + Point(80, 0),
         80, 80, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The dialog is cancelled after the drag, so the values are those of the preview at that
        // moment.
        const Closed seen = Run(row.mode, row.start, row.steps + L"cancel");
        ASSERT_EQ(seen.page.m_qxdyArr.GetSize(), 1);
        const HhQx::CQxdy& e = seen.page.m_qxdyArr[0];
        EXPECT_NEAR(e.R1, row.R, kExact);
        EXPECT_NEAR(e.L, row.L, kRounded);
        if (row.mode == 1) EXPECT_EQ(seen.page.k, row.turn);
        // Checked for refused samples and Esc as well: whatever ends a drag, the element must not
        // stay hidden.
        EXPECT_TRUE(seen.elementVisible);
    }
    // Checked once after all the rows; the refused samples among them print it.
    EXPECT_NE(Printed().find(L"\n提示：输入的参数不合适，无法生成曲线，请重试。"), std::wstring::npos);
}

TEST_F(AeamDlgTest, ClothoidDragsByTheLock) {
    // Without a lock, dragging the length or the end radius recomputes the parameter, and dragging
    // the parameter keeps the end radius: 120² / 200 = 72. With a lock it is the locked value that
    // stays exact, unlike after typing: a length dragged to 80 ends at 10000 / 125.00016, slightly
    // under 80, while the parameter remains 100.
    const struct {
        const char* what;
        std::wstring steps;
        double Re, L, A;
    } rows[] = {
        {"length", step::Click(ClothoidPage(CAeamElementPage::IDC_DRAG_LENGTH)) + L"\n" + Point(80, 0), 200,
         80, std::sqrt(80.0 * 200)},
        // A kept: the end radius by the rule, the length follows A.
        {"length with the parameter locked",
         step::Check(ClothoidPage(CAeamClothoidPage::IDC_LOCK_A)) + L"\n" +
             step::Click(ClothoidPage(CAeamElementPage::IDC_DRAG_LENGTH)) + L"\n" + Point(80, 0),
         125.00016, 10000 / 125.00016, 100},
        {"end radius",
         step::Click(ClothoidPage(CAeamClothoidPage::IDC_DRAG_END_RADIUS)) + L"\n" + Point(300, 0), 300, 50,
         std::sqrt(50.0 * 300)},
        {"end radius with the parameter locked",
         step::Check(ClothoidPage(CAeamClothoidPage::IDC_LOCK_A)) + L"\n" +
             step::Click(ClothoidPage(CAeamClothoidPage::IDC_DRAG_END_RADIUS)) + L"\n" + Point(400, 0),
         400, 25, 100},
        {"parameter", step::Click(ClothoidPage(CAeamClothoidPage::IDC_DRAG_A)) + L"\n" + Point(120, 0), 200,
         72, 120},
        // L kept: the end radius by the rule, A follows the length.
        {"parameter with the length locked",
         step::Check(ClothoidPage(CAeamClothoidPage::IDC_LOCK_LENGTH)) + L"\n" +
             step::Click(ClothoidPage(CAeamClothoidPage::IDC_DRAG_A)) + L"\n" + Point(100, 0),
         200.0004, 50, std::sqrt(50 * 200.0004)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Closed seen = Run(2, SpiralAt(HhQx::kInfiniteRadius, 200, 50), row.steps + L"cancel");
        ASSERT_EQ(seen.page.m_qxdyArr.GetSize(), 1);
        const HhQx::CQxdy& e = seen.page.m_qxdyArr[0];
        EXPECT_NEAR(e.R2, row.Re, kRounded);
        EXPECT_NEAR(e.L, row.L, kRounded);
        EXPECT_NEAR(e.A, row.A, kRounded);
        // The tolerance grows with the square: at a parameter of 100 it is 0.1, because a rounding
        // of 1e-5 in the parameter is already 0.002 in its square.
        EXPECT_NEAR(e.A * e.A, e.L * e.R2, kRounded * e.A * e.A) << "A² = R·L from straight";
    }
}

TEST_F(AeamDlgTest, AStepOutOfRangeIsRefused) {
    // The refused step leaves the drag running, so the next line of the script is already the
    // pick. It gives the full 57; a step of 10, as in the rows above, would have made it 50.
    const Closed seen = Run(0, LineAt(0),
                            step::Click(LinePage(CAeamElementPage::IDC_DRAG_LENGTH)) + L"\nS\n0.0005\n" +
                                Point(57, 0) + L"cancel");
    EXPECT_NE(Printed().find(L"\n提示: 控制步长不在范围之内!"), std::wstring::npos);
    EXPECT_NEAR(seen.page.m_qxdyArr[0].L, 57, kExact) << "no step: the cursor's offset";
}

} // namespace aeamdialogtest
