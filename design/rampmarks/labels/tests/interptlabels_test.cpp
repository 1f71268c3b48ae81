// Curve intersection-point labels: the main road's absence, a road without
// stakes labelled from its curve data, a second run replacing the first,
// the dialog's first number and its up-down control, the main road's
// escaped stake code, and the dialog alone.
#include "routetest.h"

#include "rampmarks/labels/interptlabels.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curvetools/interptlabel.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using routetest::At;
using routetest::kN;
namespace step = suitetest::step;
using InterDlg = rampmarks::CDimInterPtDlg;

// Looks at the label layer in two ways: Names gives the texts, for checking prefix and number, and
// Labels counts what lies on the layer, for checking whether anything was drawn or drawn twice.
class InterPtTest : public routetest::RouteTest {
protected:
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& t) { names.emplace_back(t.textStringConst()); },
            suitetest::EntityFilter().Layer(kInterPtLayer));
        return names;
    }
    size_t Labels() const { return Count(kInterPtLayer); }
};

TEST_F(InterPtTest, EnterWithoutAMainStakeCodeSaysSo) {
    Road();
    // The message is searched for in the whole command line text, so older output has to go first.
    acedClearCommandLineText();
    Script(L"");
    rampmarks::InterPtFn();
    EXPECT_NE(suitetest::CommandLineText().find(L"\n错误：没有定义主桩号。"), std::wstring::npos);
    EXPECT_EQ(Labels(), 0u);
}

TEST_F(InterPtTest, ARoadWithoutStakesIsLabelledFromItsCurvesAndOnlyOnceWhenRunTwice) {
    Road(nullptr);
    // The first answer picks the road and the rest fill in the dialog. The number 5 must reach the
    // drawing as the label JD5.
    Script(step::Lines({At(100, 0), step::Set(InterDlg::IDC_FIRST, L"5"), L"ok"}));
    rampmarks::InterPtFn();
    const auto names = Names();
    EXPECT_NE(std::find(names.begin(), names.end(), L"JD5"), names.end()) << "the first number handed on";
    const size_t once = Labels();
    // Without this check a run that drew nothing would pass, since the comparison after the second
    // run would be 0 with 0.
    ASSERT_GT(once, 0u);
    // The same road is picked again. Were the earlier labels kept, the layer would hold twice as
    // many.
    Script(step::Lines({At(100, 0), L"ok"}));
    rampmarks::InterPtFn();
    EXPECT_EQ(Labels(), once) << "the earlier labels erased first";
}

TEST_F(InterPtTest, TheStoredNumberIsShownAgainAndTheUpDownStartsThere) {
    Script(step::Lines({step::Set(InterDlg::IDC_FIRST, L"5"), step::Set(InterDlg::IDC_PREFIX, L"IP"), L"ok"}));
    InterDlg alone;
    ASSERT_EQ(alone.DoModal(), IDOK);
    EXPECT_EQ(Labels(), 0u) << "the dialog alone draws nothing";
    CString prefix;
    int first = 0, tangents = 0;
    // Reads the stored parameters back without the dialog, so this checks what OK saved and not
    // what the controls show.
    HhQx::GetInterPtParam(prefix, first, tangents);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(std::wstring(prefix.GetString()), L"IP");

    suitetest::OnOpenDriver<InterDlg> driver;
    CString shown;
    // Starting at -1, a value outside the expected results, makes a control that was never read
    // fail the checks below.
    int position = -1, lower = -1, upper = -1;
    driver.onOpen = [&](InterDlg& d) {
        d.GetDlgItemText(InterDlg::IDC_FIRST, shown);
        auto* spin = static_cast<CSpinButtonCtrl*>(d.GetDlgItem(InterDlg::IDC_SPIN));
        position = spin->GetPos();
        spin->GetRange32(lower, upper);
    };
    ui::SetDriver(&driver);
    Script(L"cancel");
    InterDlg again;
    again.DoModal();
    ui::SetDriver(nullptr);
    EXPECT_EQ(std::wstring(shown.GetString()), L"5");
    EXPECT_EQ(position, 5);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100000);
}

TEST_F(InterPtTest, TheMainRoadsStakeCodeIsTakenLiterally) {
    // In a selection filter an asterisk stands for any run of characters, so an unescaped K* would
    // also pick up the lines of road K1.
    Road(L"K*");
    // Road K1 far north: two staked lines.
    const auto staked = [&](const AcGePoint3d& a, const AcGePoint3d& b, double from, double to) {
        auto* line = new AcDbLine(a, b);
        line->setLayer(L"Axis");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(id, L"K1", L"一号路", from, to, 1, false));
    };
    staked(routetest::P(0, 2000), routetest::P(500, 2000), 0, 500);
    // The second line is 500 * sqrt(2), about 707.1, long, so K1 runs on from 500 to about 1207.1.
    // It turns by 45 degrees at (500, 2000), which gives K1 an intersection point that a wrong
    // match could label.
    staked(routetest::P(500, 2000), routetest::P(1000, 2500), 500, 500 + 500 * std::sqrt(2.0));
    CStringArray rows;
    for (const wchar_t* cell : {L"K*", L"主线", L"K1", L"一号路"})
        rows.Add(cell);
    WriteRoads(rows);
    Script(step::Lines({L"", L"ok"}));
    rampmarks::InterPtFn();
    // The search below also finds nothing near K1 when no label exists, so there must be some
    // first.
    ASSERT_GT(Labels(), 0u);
    bool nearK1 = false;
    // K1 lies at kN + 2000 and further north, so a text above kN + 1000 can only belong to it.
    suitetest::ForEachEntity<AcDbText>(
        Db(), [&](const AcDbText& t) { nearK1 = nearK1 || t.alignmentPoint().y > kN + 1000; },
        suitetest::EntityFilter().Layer(kInterPtLayer));
    EXPECT_FALSE(nearK1) << "road K1 is no match of the code K*";
}

} // namespace
