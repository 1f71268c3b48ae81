// The wall section preview read from its recorded painting, and the
// connection point dialog answered through the UI driver.
#include "sectionwork/walldesign/dtqpreview.h"

#include "testkit/dialogsteps.h"
#include "testkit/kittest.h"

#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Every test paints a real child window inside a bare host popup. The child is destroyed before
// its parent, so each test starts with fresh windows and the default members of the preview.
class DtqPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0);
        // The rectangle 10,10 to 260,230 is 250 wide and 220 high, which is the background fill
        // the first test expects. A change here moves every expected coordinate.
        ASSERT_TRUE(preview.Create(L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 260, 230}, &host, 477));
    }
    void TearDown() override {
        preview.DestroyWindow();
        host.DestroyWindow();
    }
    // Sets the preview's members directly, sends WM_PAINT and returns what was recorded. The log
    // is emptied first, so calls from an earlier paint can't add to the counts. An active index of
    // -1 leaves every label without a circle.
    std::vector<std::wstring> Paint(int type, const Dtq::DtqSize& size, int active = -1) {
        preview.m_nDtqType = type;
        preview.m_DtqSize = size;
        preview.m_nActiveLabel = active;
        ui::ClearPaintLog(preview.m_hWnd);
        preview.SendMessage(WM_PAINT);
        return ui::PaintLog(preview.m_hWnd);
    }
    // Counts the calls whose text begins with start: rfind with position 0 can match only at the
    // beginning.
    static std::size_t Count(const std::vector<std::wstring>& log, const std::wstring& start) {
        return static_cast<std::size_t>(
            std::count_if(log.begin(), log.end(), [&](const std::wstring& c) { return c.rfind(start, 0) == 0; }));
    }
    // The quotes make the match exact, so looking for b isn't satisfied by b1 or b2.
    static bool Wrote(const std::vector<std::wstring>& log, const std::wstring& text) {
        const std::wstring quoted = L"\"" + text + L"\"";
        return std::any_of(log.begin(), log.end(), [&](const std::wstring& c) {
            return c.rfind(L"TextOut", 0) == 0 && c.find(quoted) != std::wstring::npos;
        });
    }
    static Dtq::DtqSize Yxs(double b2) {
        Dtq::DtqSize s;
        s.N0 = 0.2;
        s.N1 = 0.25;
        s.N2 = 0.05;
        s.h = 3000;
        s.b1 = 600;
        s.b = 1200;
        s.b2 = b2;
        s.h1 = 800;
        s.h2 = 200;
        return s;
    }
    static Dtq::DtqSize Hzs() {
        Dtq::DtqSize s;
        s.N0 = 0.1;
        s.N1 = 0.45;
        s.N2 = 0.25;
        s.N3 = 0.2;
        s.h = 6000;
        s.h1 = 2400;
        s.b1 = 600;
        s.b = 2000;
        s.b2 = 1100;
        s.b3 = 1900;
        s.b4 = 300;
        s.h4 = 1200;
        return s;
    }
    CWnd host;
    CDtqDrawingStatic preview;
};

TEST_F(DtqPreviewTest, AYxsWallWithoutB2DrawsFourSidesAndTheClosingOneWithoutB2OrH1) {
    const std::vector<CPoint> outline = sectionwork::walldesign::DtqPreviewOutline(Dtq::kYXS, Yxs(0));
    // The points can be checked by hand: 1200 + 0.25 × 3000 = 1950 and 200 - 3000 = -2800, then
    // 1950 - 600 = 1350 and -2800 + 0.2 × 600 = -2680.
    EXPECT_EQ(outline, (std::vector<CPoint>{{0, 0}, {1200, 200}, {1950, -2800}, {1350, -2680}}));
    const std::vector<std::wstring> log = Paint(Dtq::kYXS, Yxs(0));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), L"FillSolidRect(0,0,250,220,#000000)");
    // The four points fitted into 200 × 155 pixels about the centre, and the
    // first again.
    ASSERT_EQ(Count(log, L"Polyline("), 1u);
    // Each axis has its own scale, 200 / 1950 across and 155 / 3000 up, so the wall's proportions
    // aren't kept. For the second point, (1200 - 975) × 200 / 1950 rounds to 23 and (200 + 1300) ×
    // 155 / 3000 = 77.5 becomes 78.
    EXPECT_EQ(Count(log, L"Polyline(-100,67;23,78;100,-78;38,-71;-100,67)"), 1u);
    EXPECT_TRUE(Wrote(log, L"仰 斜 式"));
    for (const wchar_t* shown : {L"h2", L"b", L"h", L"b1", L"N2:1", L"1:N1", L"N0:1"}) EXPECT_TRUE(Wrote(log, shown)) << shown;
    EXPECT_FALSE(Wrote(log, L"b2"));
    // h1 is 800 in this wall too, so its label depends on b2 and not on its own value.
    EXPECT_FALSE(Wrote(log, L"h1"));

    const std::vector<std::wstring> withB2 = Paint(Dtq::kYXS, Yxs(200));
    EXPECT_TRUE(Wrote(withB2, L"b2"));
    EXPECT_TRUE(Wrote(withB2, L"h1"));
}

// The number of circles follows the labels drawn, not the index alone: one index may circle two
// labels, one or none.
TEST_F(DtqPreviewTest, TheEditedValuesLabelIsCircledWhereverItStands) {
    const struct {
        const char* name;
        int type;
        Dtq::DtqSize size;
        int active;
        std::size_t circles;
    } rows[] = {
        {"N1 of a YXS wall stands on two sides", Dtq::kYXS, Yxs(200), CDtqDrawingStatic::LabelIndex(L"1:N1"), 2},
        {"N2 of a YXS wall is labelled N2:1", Dtq::kYXS, Yxs(200), 2, 0},
        {"b1 of an HZS wall", Dtq::kHZS, Hzs(), CDtqDrawingStatic::LabelIndex(L"b1"), 1},
        {"nothing active", Dtq::kHZS, Hzs(), -1, 0},
    };
    for (const auto& row : rows) EXPECT_EQ(Count(Paint(row.type, row.size, row.active), L"Ellipse("), row.circles) << row.name;
}

TEST_F(DtqPreviewTest, AWallOfNoWidthTakesItsRiseAsOneAndNoExtentDrawsTheBackgroundOnly) {
    // b 0: the slope N2 the arrows show is h2 / b taken as 1, whatever was given.
    Dtq::DtqSize down = Yxs(0), up = Yxs(0);
    down.b = up.b = 0;
    down.N2 = -0.5;
    up.N2 = 0.5;
    // The whole logs are compared, so N2, the only value that differs, must leave no trace in the
    // drawing.
    EXPECT_EQ(Paint(Dtq::kYXS, down), Paint(Dtq::kYXS, up));

    // A default size leaves nothing to fit, so the painting has to stop after the one background
    // fill, whichever of these types is set.
    for (int type : {1, 4, 0, 5}) {
        const std::vector<std::wstring> log = Paint(type, Dtq::DtqSize());
        EXPECT_EQ(Count(log, L"FillSolidRect"), 1u) << type;
        EXPECT_EQ(Count(log, L"Polyline"), 0u) << type;
        EXPECT_EQ(Count(log, L"TextOut"), 0u) << type;
    }
}

// Both spellings of a slope, 1:N3 and N3:1, share one index. A text that names no single value
// gives -1, the same number that stands for no active label.
TEST(DtqPreviewLabelTest, LabelsAreFoundWithoutCaseAndOthersHaveNoIndex) {
    const struct {
        const wchar_t* label;
        int index;
    } rows[] = {{L"N0:1", 0}, {L"1:n1", 1}, {L"1:N3", 3}, {L"N3:1", 3}, {L"H4", 12}, {L"h-h1", -1}, {L"500", -1}};
    for (const auto& row : rows) EXPECT_EQ(CDtqDrawingStatic::LabelIndex(row.label), row.index) << CString(row.label).GetString();
}

// Runs the callback after the base class has set up its controls, so a test sees the dialog as it
// opens, before the scripted steps change it.
class HookedDingWei : public CDtqDingWei {
public:
    std::function<void(HookedDingWei&)> onOpen;
    // The id must belong to a control of this dialog, as the result of GetDlgItem is used
    // unchecked.
    bool ReadOnly(int id) { return (GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CDtqDingWei::OnInitDialog();
        if (onOpen) onOpen(*this);
        return result;
    }
};

class DtqDingWeiTest : public suitetest::KitTest {};

TEST_F(DtqDingWeiTest, TheChosenMethodsEditIsWritableAndSaveTakesTheValues) {
    // The steps are queued before DoModal, which doesn't return until the dialog closes.
    Script(step::Lines({step::Click(CDtqDingWei::IDC_BY_C), step::Set(CDtqDingWei::IDC_C, L"250"), step::Click(IDOK)}));
    HookedDingWei dialog;
    dialog.m_nMode = 1;
    dialog.m_nC = 100;
    dialog.m_dCB = 0.5;
    // Both flags start opposite to the expected values, so the test also fails if the callback
    // never runs.
    bool cReadOnly = false, cbReadOnly = true;
    dialog.onOpen = [&](HookedDingWei& d) {
        cReadOnly = d.ReadOnly(CDtqDingWei::IDC_C);
        cbReadOnly = d.ReadOnly(CDtqDingWei::IDC_CB);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(cReadOnly) << "method 1 opens with c read-only";
    EXPECT_FALSE(cbReadOnly);
    EXPECT_EQ(dialog.m_nMode, 0);
    EXPECT_EQ(dialog.m_nC, 250);
    // Only the chosen method's value was edited; the other one comes back as it was given.
    EXPECT_EQ(dialog.m_dCB, 0.5);
}

TEST_F(DtqDingWeiTest, CancelTakesNothing) {
    Script(step::Lines({step::Click(CDtqDingWei::IDC_BY_CB), step::Set(CDtqDingWei::IDC_CB, L"0.75"), L"cancel"}));
    CDtqDingWei dialog;
    dialog.m_nC = 480;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The script changed both the method and its value, yet all three members keep what they held
    // before DoModal.
    EXPECT_EQ(dialog.m_nMode, 0);
    EXPECT_EQ(dialog.m_nC, 480);
    EXPECT_EQ(dialog.m_dCB, 0);
}

} // namespace
