// The subgrade design table dialog: the main road's files and the standard
// sections' range at opening, the OK checks of the stakes before the files,
// the optional files, and the stakes handed on.
#include "reporttest.h"

#include "reporttables/subgradedesign/ljsjbdlg.h"

#include "roadstore/htmlview.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Tests the real dialog by playing scripted answers to it. The driver calls onStep before each
// step the dialog takes, which lets a test look at the controls or change the dialog while it is
// open. The fixture lays out the files of road K1, and its Run plays a script and keeps the stakes
// and range for checking after the dialog has closed.
class LjsjbDriver : public ui::ScriptedDriver {
public:
    std::function<void(CLjsjbDlg&)> onStep;

protected:
    void BeforeStep(ui::ModalSession& session) override {
        // Steps of other windows, such as message boxes, fail the cast and are passed over, so a
        // test's step count covers the dialog alone.
        if (auto* dialog = dynamic_cast<CLjsjbDlg*>(session.window); dialog != nullptr && onStep) onStep(*dialog);
    }
};

// The edit of one of the dialog's seven files.
int LjsjbFileEdit(int kind) {
    // Relies on the file edits having consecutive ids in the order of the kinds.
    return static_cast<int>(CLjsjbDlg::IDC_FILE_FIRST) + kind;
}

// Two standard sections, at 100 and 200.
constexpr const wchar_t* kLjsjbSections = L"VORL90&K1\r\nK100\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\nRight\r\n"
                                          L"1 3 -2 0 0 0 0 0\r\nK200\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\n"
                                          L"Right\r\n1 3 -2 0 0 0 0 0\r\n";

class LjsjbDlgTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\K1.hdm", kLjsjbSections);
        // Empty files are enough here, because these tests need them to exist and not to hold
        // data.
        for (const wchar_t* path : {L"T:\\Prj\\K1.bgz", L"T:\\Prj\\K1.bgs", L"T:\\Prj\\K1.hdr"})
            suitetest::WriteText(path, L"");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so it must be unhooked before the fixture goes
        // away.
        ui::SetDriver(nullptr);
        ReportTest::TearDown();
    }
    static CString ControlText(CLjsjbDlg& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static bool TipSays(const wchar_t* text) {
        // A part of the tip's text is enough, but the tip must be on show at that moment.
        return DL::BalloonToolTip().IsShown() &&
               std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(text) != std::wstring::npos;
    }
    // Whether a dialog or box showed the text, from the transcript joined.
    static bool Shown(const std::wstring& text) {
        // Lines are joined with line breaks so that a message spanning several lines can be found
        // as one text.
        std::wstring all;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            all += line + L"\n";
        return all.find(text) != std::wstring::npos;
    }
    INT_PTR Run(const std::wstring& script) {
        Script(script);
        CLjsjbDlg dialog;
        const INT_PTR answer = dialog.DoModal();
        m_stakes.RemoveAll();
        // Stakes are fetched only after OK and are empty otherwise. The range is copied after
        // either answer.
        if (answer == IDOK) dialog.GetTableStakes(m_stakes);
        m_first = dialog.m_dFirstStake;
        m_last = dialog.m_dLastStake;
        return answer;
    }

    LjsjbDriver m_driver;
    CArray<double, double> m_stakes;
    double m_first = 0;
    double m_last = 0;
};

TEST_F(LjsjbDlgTest, OpeningTakesTheMainRoadsFilesAndTheSectionsRange) {
    bool seen = false;
    m_driver.onStep = [&](CLjsjbDlg& dialog) {
        // The callback comes before every step, and only the state at opening is of interest.
        if (seen) return;
        seen = true;
        EXPECT_EQ(ControlText(dialog, LjsjbFileEdit(CLjsjbDlg::kSections)), L"T:\\Prj\\K1.hdm");
        EXPECT_EQ(ControlText(dialog, LjsjbFileEdit(CLjsjbDlg::kSuper)), L"");
        // The range comes from the standard sections at K100 and K200; the profile files are empty
        // and could not supply it.
        EXPECT_EQ(ControlText(dialog, CLjsjbDlg::IDC_START), L"100");
        EXPECT_EQ(ControlText(dialog, CLjsjbDlg::IDC_END), L"200");
        EXPECT_EQ(ControlText(dialog, CLjsjbDlg::IDC_STAKE_CODE), L"K1");
        EXPECT_EQ(dialog.m_cbPaper.GetCurSel(), 3);
    };
    EXPECT_EQ(Run(L"cancel\n"), IDCANCEL);
    // Without this the test would pass even if the callback had never run.
    EXPECT_TRUE(seen);
}

TEST_F(LjsjbDlgTest, OkChecksTheStakesBeforeTheFiles) {
    suitetest::WriteText(L"T:\\Prj\\K1.dl", L"VORL80\r\n150 170\r\n"); // written 150 to 170 do not exist
    const struct {
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* tip;
    } rows[] = {
        {L"160", L"190", L"受断链影响，起始桩号不存在，请重新输入"},
        {L"100", L"160", L"受断链影响，结束桩号不存在，请重新输入"},
        {L"90", L"190", L"起始桩号90小于最小桩号"},
        {L"100", L"300", L"结束桩号300大于最大桩号"},
        {L"120", L"120", L"结束桩号必须大于起始桩号"},
    };
    for (const auto& row : rows) {
        bool tipped = false;
        int steps = 0;
        // Set anew for each row, because it refers to the counters local to this pass of the loop.
        m_driver.onStep = [&](CLjsjbDlg&) {
            // The script has three edits, OK and cancel. The fifth step is the cancel, so the tip
            // raised by OK is read just before it.
            if (++steps == 5) tipped = TipSays(row.tip); // before the cancel that follows OK
        };
        // The ground profile is missing too: the stakes are refused first.
        const std::wstring ground = step::Set(LjsjbFileEdit(CLjsjbDlg::kGround), L"");
        EXPECT_EQ(Run(step::Lines({ground, step::Set(CLjsjbDlg::IDC_START, row.start),
                                   step::Set(CLjsjbDlg::IDC_END, row.end), L"ok", L"cancel"})),
                  IDCANCEL)
            << platform::WideToUtf8(row.tip);
        EXPECT_TRUE(tipped) << platform::WideToUtf8(row.tip);
    }
}

TEST_F(LjsjbDlgTest, OptionalFilesMayBeEmptyButNotMissing) {
    // The base case: superelevation, widening and intersection point files are left empty and OK
    // still succeeds, with the sections' range.
    EXPECT_EQ(Run(L"ok\n"), IDOK);
    EXPECT_EQ(m_first, 100);
    EXPECT_EQ(m_last, 200);
    const struct {
        int file;
        const wchar_t* path;
        const wchar_t* message;
    } rows[] = {
        {CLjsjbDlg::kSuper, L"T:\\Prj\\x.cg", L"指定的超高文件：\nT:\\Prj\\x.cg\n不存在，请检查。"},
        {CLjsjbDlg::kWidening, L"T:\\Prj\\x.jk", L"指定的加宽文件：\nT:\\Prj\\x.jk\n不存在，请检查。"},
        {CLjsjbDlg::kIps, L"T:\\Prj\\x.tjd", L"指定的Tarvel交点文件：\nT:\\Prj\\x.tjd\n不存在，请检查。"},
        {CLjsjbDlg::kGround, L"", L"没有指定纵断自然标高文件。"},
        {CLjsjbDlg::kSlopes, L"T:\\Prj\\none.hdr", L"指定的放坡结果文件：\nT:\\Prj\\none.hdr\n不存在，请检查。"},
    };
    for (const auto& row : rows) {
        // The first OK is for the dialog, the second closes the message it raises, and cancel then
        // leaves the dialog, which must still be open.
        EXPECT_EQ(Run(step::Lines({step::Set(LjsjbFileEdit(row.file), row.path), L"ok", L"ok", L"cancel"})),
                  IDCANCEL)
            << platform::WideToUtf8(row.message);
        EXPECT_TRUE(Shown(row.message)) << platform::WideToUtf8(row.message);
    }
}

TEST_F(LjsjbDlgTest, StakesFarOutsideTheRangeAreNotHandedOn) {
    m_driver.onStep = [&](CLjsjbDlg& dialog) {
        // Replaces the list before OK is played, so the stakes reach GetTableStakes without being
        // typed. Clearing first keeps a repeated call from doubling them.
        dialog.m_stakeList.Clear();
        for (double stake : {99.98, 99.995, 150.0, 200.005, 200.02})
            dialog.m_stakeList.Add(stake);
    };
    EXPECT_EQ(Run(L"ok\n"), IDOK);
    // Against the range 100 to 200, stakes 0.005 outside are kept and those 0.02 outside are
    // dropped, so the tolerance must lie between the two.
    ASSERT_EQ(m_stakes.GetSize(), 3);
    EXPECT_EQ(m_stakes[0], 99.995);
    EXPECT_EQ(m_stakes[1], 150.0);
    EXPECT_EQ(m_stakes[2], 200.005);
}

} // namespace
