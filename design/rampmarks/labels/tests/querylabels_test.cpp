// Station query and label on a staked road with a chain break and its
// design profile: the fields at opening, refused and accepted stations, the
// radius along a spiral worked out by hand, the design file missing and
// opened, the dynamic query's left click, right click and Esc, the label
// and the exit's regeneration.
#include "routetest.h"

#include "rampmarks/labels/querylabels.h"

#include "roadcore/curvetools/stakedimunit.h"
#include "roadstore/htmlview.h"
#include "roadstore/roadtol.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/interaction.h"
#include "ed/grdraw.h"
#include "ui/driver.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using routetest::Curve;
using routetest::kE;
using routetest::kN;
namespace step = suitetest::step;
using QueryDlg = rampmarks::CQueryAndDimStakeDlg;

class StationQueryTest : public routetest::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        m_road = Road(L"K");
        suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 100 0\r\n700 107 0\r\n");
        suitetest::WriteText(L"T:\\Prj\\K.dl", L"VORL80\r\n100 110\r\n");
    }
    static std::wstring Field(QueryDlg& d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text.GetString();
    }
    // Runs the dialog with the steps; `read` sees it before it closes (the
    // steps end with the dialog still open, then Esc).
    void Run(const std::wstring& steps, std::function<void(QueryDlg&)> read) {
        suitetest::OnOpenDriver<QueryDlg> driver;
        QueryDlg dialog(m_road);
        ui::SetDriver(&driver);
        Script(steps);
        driver.onOpen = [&](QueryDlg& d) {
            if (read) m_opened = Field(d, QueryDlg::IDC_X);
        };
        dialog.DoModal();
        ui::SetDriver(nullptr);
        if (read) read(dialog);
    }

    AcDbObjectId m_road;
    std::wstring m_opened;
};

TEST_F(StationQueryTest, AtOpeningTheFirstStationAndItsFieldsWithThreeDecimals) {
    Run(L"cancel", [](QueryDlg& d) {
        EXPECT_EQ(std::wstring(d.m_fields[0].GetString()), L"a0") << "the first chain's letter";
        EXPECT_EQ(std::wstring(d.m_fields[1].GetString()), L"3000000.000") << "X is the drawing's y";
        EXPECT_EQ(std::wstring(d.m_fields[2].GetString()), L"500000.000");
        EXPECT_EQ(std::wstring(d.m_fields[3].GetString()), L"0.000");
        EXPECT_EQ(std::wstring(d.m_fields[4].GetString()), L"无穷大") << "on the straight";
        EXPECT_EQ(std::wstring(d.m_fields[6].GetString()), L"100.000");
        EXPECT_EQ(std::wstring(d.m_fields[7].GetString()), L"0.010");
    });
}

TEST_F(StationQueryTest, StationsInTheChainGapAreRefusedAndTheLastOneWithinTheToleranceAccepted) {
    DL::HideToolTip();
    Run(step::Lines({step::Set(QueryDlg::IDC_STAKE, L"105"), step::Click(QueryDlg::IDC_QUERY), L"cancel"}), nullptr);
    const std::wstring tip = DL::BalloonToolTip().ShownText().GetString();
    EXPECT_NE(tip.find(L"受断链影响,桩号 105 不存在"), std::wstring::npos) << platform::WideToUtf8(tip);
    // The spiral 25 from its start (ZH): R = A² / 25 = 400.
    CString zh25;
    zh25.Format(L"%.3f", Curve::ZH() + 25 + 10); // written 10 further on past the break
    Run(step::Lines({step::Set(QueryDlg::IDC_STAKE, zh25.GetString()), step::Click(QueryDlg::IDC_QUERY), L"cancel"}),
        [](QueryDlg& d) {
            EXPECT_NEAR(std::wcstod(d.m_fields[4].GetString(), nullptr), 400, 0.01);
        });
}

TEST_F(StationQueryTest, TheLastStationIsAcceptedWithinTheTolerance) {
    QueryDlg probe(m_road);
    Script(L"cancel");
    probe.DoModal();
    // The last station as written, a twentieth of a millimetre beyond.
    CString letter;
    CBrokenChain chain;
    chain.SetStakeCode(L"K");
    const double written = chain.AdjustStake(probe.m_dLast, letter);
    CString typed;
    typed.Format(L"%s%.5f", letter.GetString(), written + 0.00005);
    DL::HideToolTip();
    Run(step::Lines({step::Set(QueryDlg::IDC_STAKE, typed.GetString()), step::Click(QueryDlg::IDC_QUERY), L"cancel"}),
        [&](QueryDlg& d) { EXPECT_NEAR(d.m_dStake, probe.m_dLast + 0.00005, 1e-6) << platform::WideToUtf8(typed.GetString()); });
    EXPECT_FALSE(DL::BalloonToolTip().IsShown()) << platform::WideToUtf8(DL::BalloonToolTip().ShownText().GetString());
}

TEST_F(StationQueryTest, WithoutADesignFileTheFieldsSaySoAndOpeningOneFillsThem) {
    std::filesystem::rename(suitetest::Native(L"T:\\Prj\\K.bgs"), suitetest::Native(L"T:\\Prj\\other.bgs"));
    std::wstring before;
    Run(step::Lines({step::Click(QueryDlg::IDC_OPEN), L"file T:\\Prj\\other.bgs", L"cancel"}), [&](QueryDlg& d) {
        EXPECT_EQ(std::wstring(d.m_fields[6].GetString()), L"100.000");
    });
    QueryDlg dialog(m_road);
    Script(L"cancel");
    dialog.DoModal();
    EXPECT_EQ(std::wstring(dialog.m_fields[6].GetString()), L"没有设计标高文件");
    EXPECT_EQ(std::wstring(dialog.m_fields[7].GetString()), L"没有设计标高文件");
}

TEST_F(StationQueryTest, TheDynamicQueryKeepsALeftClickAndGivesTheTypedStationBackOtherwise) {
    const struct {
        const wchar_t* input;
        double station; // continuous
    } cases[] = {{L"point 500050,3000000", 50}, {L"rclick 500050,3000000", 30}, {L"<esc>", 30}};
    for (const auto& c : cases) {
        Run(step::Lines({step::Set(QueryDlg::IDC_STAKE, L"30"), step::Click(QueryDlg::IDC_DYNAMIC), c.input,
                         L"cancel"}),
            [&](QueryDlg& d) { EXPECT_NEAR(d.m_dStake, c.station, 1e-3) << platform::WideToUtf8(c.input); });
    }
}

TEST_F(StationQueryTest, TheLabelIsTheRoadLibrarysAndTheExitLeavesNoMark) {
    Run(step::Lines({step::Set(QueryDlg::IDC_STAKE, L"50"), step::Click(QueryDlg::IDC_QUERY), L"ok", L"cancel"}),
        nullptr);
    EXPECT_GT(Count(CStakeDimUnit::m_sLayer, L"MANU_STK_K"), 0u);
    EXPECT_TRUE(ed::VisibleVectors().empty()) << "the exit's REGEN clears the marks";
}

// Cursor moves during the dynamic query: the floating window's seven rows
// show the station under the cursor at every move; a right click after the
// moves gives the typed station back.
TEST_F(StationQueryTest, TheFloatingRowsFollowTheCursorMovesAndARightClickRestoresTheTypedStation) {
    const struct {
        std::vector<std::wstring> moves;
        const wchar_t* shown; // the floating window's station row after the moves
    } cases[] = {{{L"drag 500020,3000000"}, L"20.000"}, {{L"drag 500020,3000000", L"drag 500040,3000000"}, L"40.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.shown));
        std::vector<std::wstring> rows;
        // When the moves are used up the floating window is read, then the
        // user right-clicks and leaves the dialog.
        platform::Interaction::Instance().SetLiveSource(
            [&](std::wstring_view consumer, std::wstring_view) -> std::optional<std::wstring> {
                if (consumer == L"dialog") return L"cancel";
                for (HWND h : platform::AllWindows())
                    if (auto* floating = dynamic_cast<rampmarks::CDynamicQueryDlg*>(CWnd::FromHandlePermanent(h)))
                        for (int r = 0; r < floating->m_grid.GetItemCount(); ++r)
                            rows.emplace_back(floating->m_grid.GetItemText(r, 1).GetString());
                return L"rclick 500060,3000000";
            });
        std::wstring steps = step::Lines({step::Set(QueryDlg::IDC_STAKE, L"30"), step::Click(QueryDlg::IDC_DYNAMIC)});
        for (const std::wstring& move : c.moves)
            steps += L"\n" + move;
        double station = -1;
        Run(steps, [&](QueryDlg& d) { station = d.m_dStake; });
        platform::Interaction::Instance().SetLiveSource(nullptr);
        ASSERT_EQ(rows.size(), 7u) << "the seven rows";
        EXPECT_EQ(rows[0], c.shown);
        EXPECT_FALSE(rows[1].empty()) << "its values with it";
        EXPECT_NEAR(station, 30, road::kSameStake) << "the typed station back";
    }
}

} // namespace
