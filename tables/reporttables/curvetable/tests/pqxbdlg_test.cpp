// (pqxb) through its dialog: the file of the main road waiting for the file
// source, the range read from it, the checks of OK against the road and its
// broken chains, the table drawn for the accepted range only, the paper size
// list and the stored paper size.
#include "reporttest.h"

#include "reporttables/curvetable/pqxbdlg.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/ipreader.h"
#include "roadstore/htmlview.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/printers.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ui/driver.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

class PqxbDriver : public ui::ScriptedDriver {
public:
    std::function<void(CPqxbDlg&)> onStep;

protected:
    void BeforeStep(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CPqxbDlg*>(session.window); dialog != nullptr && onStep) onStep(*dialog);
    }
};

// The road of one left curve R = 100, α = 60° at survey coordinates, and a
// second curve further on.
constexpr const wchar_t* kOneCurve = L"VORL80&K1\r\n-1 3000000 500000 0\r\n"
                                     L"1 3000000 500200 100000000 0 100 0 100000000\r\n"
                                     L"-2 3000173.20508076 500300\r\n";
constexpr const wchar_t* kTwoCurves = L"VORL80&K1\r\n-1 3000000 500000 0\r\n"
                                      L"1 3000000 500200 100000000 0 100 0 100000000\r\n"
                                      L"1 3000173.20508076 500300 100000000 0 100 0 100000000\r\n"
                                      L"-2 3000173.20508076 500600\r\n";

class PqxbDlgTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\K1.tjd", kOneCurve);
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ReportTest::TearDown();
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> seen;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) { seen.push_back(t.textStringConst()); });
        return seen;
    }
    static bool Has(const std::vector<std::wstring>& texts, const wchar_t* text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static CString ControlText(CPqxbDlg& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static bool Enabled(CPqxbDlg& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool TipSays(const wchar_t* text) {
        return DL::BalloonToolTip().IsShown() &&
               std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(text) != std::wstring::npos;
    }

    PqxbDriver m_driver;
};

TEST_F(PqxbDlgTest, OpeningFillsTheMainRoadsFileButWaitsForTheFileSource) {
    bool seen = false;
    m_driver.onStep = [&](CPqxbDlg& dialog) {
        if (seen) return;
        seen = true;
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_FILE), L"T:\\Prj\\K1.tjd");
        EXPECT_FALSE(Enabled(dialog, IDOK));
        EXPECT_FALSE(Enabled(dialog, CPqxbDlg::IDC_START));
        EXPECT_TRUE(Enabled(dialog, CPqxbDlg::IDC_PICK));
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_START), L"0");
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_END), L"0");
        EXPECT_EQ(dialog.m_cbPaper.GetCurSel(), 3);
    };
    Script(step::Lines({step::Choose(CPqxbDlg::IDC_PAPER, 1), L"cancel"}));
    EXPECT_EQ(Eval(L"(pqxb)"), L"nil");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Texts().empty());
    // Nothing was stored by the cancel: the next dialog shows A3 again.
    seen = false;
    Script(L"cancel\n");
    EXPECT_EQ(Eval(L"(pqxb)"), L"nil");
}

TEST_F(PqxbDlgTest, TheFileSourceReadsTheRangeAndOkDrawsTheTable) {
    int steps = 0;
    m_driver.onStep = [&](CPqxbDlg& dialog) {
        if (++steps != 3) return; // after the file source was chosen and the paper set
        EXPECT_TRUE(Enabled(dialog, IDOK));
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_START), L"0");
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_END), L"389.25");
        EXPECT_DOUBLE_EQ(dialog.m_dMaxStake, 389.25);
    };
    Script(step::Lines({step::Check(CPqxbDlg::IDC_FROM_FILE), step::Choose(CPqxbDlg::IDC_PAPER, 1), L"ok",
                        L"500000,3000000"}));
    EXPECT_EQ(Eval(L"(pqxb)"), L"nil");
    const std::vector<std::wstring> texts = Texts();
    for (const wchar_t* text : {L"QD", L"JD1", L"K0+200", L"57.735", L"104.720", L"15.470", L"10.750", L"ZD"})
        EXPECT_TRUE(Has(texts, text)) << platform::WideToUtf8(text);
    EXPECT_TRUE(Has(texts, L"60%%d")); // the left angle with the host's degree code
    // The paper size was stored: the next dialog opens on A1.
    bool reopened = false;
    m_driver.onStep = [&](CPqxbDlg& dialog) {
        reopened = true;
        EXPECT_EQ(dialog.m_cbPaper.GetCurSel(), 1);
    };
    Script(L"cancel\n");
    EXPECT_EQ(Eval(L"(pqxb)"), L"nil");
    EXPECT_TRUE(reopened);
}

TEST_F(PqxbDlgTest, OkRefusesARangeOutsideTheRoadOrItsChains) {
    suitetest::WriteText(L"T:\\Prj\\K1.dl", L"VORL80\r\n100 150\r\n"); // written 100 to 150 do not exist
    const struct {
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* tip;
    } rows[] = {
        {L"120", L"300", L"受断链影响，起始桩号不存在，请重新输入"},
        {L"0", L"120", L"受断链影响，结束桩号不存在，请重新输入"},
        {L"-10", L"300", L"起始桩号-10小于最小桩号a0"},
        {L"0", L"900", L"结束桩号900大于最大桩号b439.25"},
        {L"160", L"160", L"结束桩号必须大于起始桩号"},
    };
    for (const auto& row : rows) {
        bool tipped = false;
        std::wstring shown;
        int steps = 0;
        m_driver.onStep = [&](CPqxbDlg&) {
            if (++steps != 5) return; // before the cancel that follows OK
            tipped = TipSays(row.tip);
            shown = DL::BalloonToolTip().ShownText().GetString();
        };
        Script(step::Lines({step::Check(CPqxbDlg::IDC_FROM_FILE), step::Set(CPqxbDlg::IDC_START, row.start),
                            step::Set(CPqxbDlg::IDC_END, row.end), L"ok", L"cancel"}));
        EXPECT_EQ(Eval(L"(pqxb)"), L"nil");
        EXPECT_TRUE(tipped) << platform::WideToUtf8(row.tip) << " / " << platform::WideToUtf8(shown);
        EXPECT_TRUE(Texts().empty());
    }
}

TEST_F(PqxbDlgTest, TheAcceptedRangeKeepsOnlyItsRows) {
    suitetest::WriteText(L"T:\\Prj\\K1.tjd", kTwoCurves);
    Script(step::Lines({step::Check(CPqxbDlg::IDC_FROM_FILE), step::Set(CPqxbDlg::IDC_START, L"100"),
                        step::Set(CPqxbDlg::IDC_END, L"300"), L"ok", L"500000,3000000"}));
    EXPECT_EQ(Eval(L"(pqxb)"), L"nil");
    const std::vector<std::wstring> texts = Texts();
    EXPECT_TRUE(Has(texts, L"JD1"));
    EXPECT_FALSE(Has(texts, L"JD2"));
    EXPECT_FALSE(Has(texts, L"QD"));
    EXPECT_FALSE(Has(texts, L"ZD"));
}

TEST_F(PqxbDlgTest, APickedCentreLineGivesTheRangeTheStakeCodeAndTheTable) {
    DrawIpRoad(
        {L"-1 3000000 500000 0", L"1 3000000 500200 100000000 0 100 0 100000000", L"-2 3000173.20508076 500300"});
    int steps = 0;
    m_driver.onStep = [&](CPqxbDlg& dialog) {
        if (++steps != 2) return; // after the pick
        EXPECT_TRUE(Enabled(dialog, IDOK));
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_START), L"0");
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_END), L"389.25");
        EXPECT_EQ(dialog.m_strStakeCode, L"K1");
        EXPECT_EQ(dialog.m_strRoadName, L"主路");
    };
    Script(step::Lines({step::Click(CPqxbDlg::IDC_PICK), L"500050,3000000", L"ok", L"400000,3000000"}));
    EXPECT_EQ(Eval(L"(pqxb)"), L"nil");
    EXPECT_EQ(steps, 2);
    const std::vector<std::wstring> texts = Texts();
    for (const wchar_t* text : {L"QD", L"K0+200", L"57.735", L"104.720", L"ZD"})
        EXPECT_TRUE(Has(texts, text)) << platform::WideToUtf8(text);
}

TEST_F(PqxbDlgTest, OfficeOutputDisablesThePaperSize) {
    std::vector<bool> paperEnabled;
    m_driver.onStep = [&](CPqxbDlg& dialog) { paperEnabled.push_back(Enabled(dialog, CPqxbDlg::IDC_PAPER)); };
    Script(step::Lines({step::Check(CPqxbDlg::IDC_WORD), step::Check(CPqxbDlg::IDC_SCREEN), L"cancel"}));
    EXPECT_EQ(Eval(L"(pqxb)"), L"nil");
    EXPECT_EQ(paperEnabled, (std::vector<bool>{true, false, true}));
}

TEST_F(PqxbDlgTest, AChosenFileLoadsTheBrokenChainsOfItsTitle) {
    suitetest::WriteText(L"T:\\Prj\\K2.tjd", kOneCurve);
    suitetest::WriteText(L"T:\\Prj\\K2.dl", L"VORL80\r\n100 150\r\n");
    CString code;
    m_driver.onStep = [&](CPqxbDlg& dialog) { code = dialog.m_brokenChain.GetStakeCode(); };
    Script(step::Lines({step::Check(CPqxbDlg::IDC_FROM_FILE), step::Click(CPqxbDlg::IDC_BROWSE),
                        L"file T:\\Prj\\K2.tjd", L"cancel"}));
    EXPECT_EQ(Eval(L"(pqxb)"), L"nil");
    EXPECT_EQ(code, L"K2");
}

} // namespace
