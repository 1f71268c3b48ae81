// The broken-chain stake table through its dialog: the main road's file
// offered, the checks of "绘制", a picked centre line of another road, the
// frame list that follows the draw-frame flag alone, the stored frame size
// and the table drawn for the road.
#include "officeread.h"
#include "scheduleuitest.h"

#include "scheduleui/creation/bcstaketbldlg.h"

#include "roadstore/htmlview.h"

#include "testkit/dialogsteps.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;


constexpr const wchar_t* kChains = L"VORL80\r\n120 100\r\n300 330\r\n";

class BCStakeTblDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads({L"K1", L"主路", L"K2", L"二路"});
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }

    DialogDriver<CBCStakeTblDlg> m_driver;
};

TEST_F(BCStakeTblDlgTest, OpeningOffersTheMainRoadsFileOnlyWhenItExists) {
    DrawRoad(L"K1", L"主路");
    const struct {
        const char* what;
        bool file;
        const wchar_t* path;
    } cases[] = {{"no file", false, L""}, {"the road's file", true, L"T:\\Prj\\K1.dl"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) suitetest::WriteText(L"T:\\Prj\\K1.dl", kChains);
        bool seen = false;
        m_driver.onStep = [&](CBCStakeTblDlg& dialog) {
            if (seen) return;
            seen = true;
            EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_STAKE_CODE), L"K1");
            EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_FILE), c.path);
            EXPECT_TRUE(dialog.m_bRoadFound);
        };
        Script(L"cancel\n");
        Eval(L"(command \"BCStakeTbl\")");
        EXPECT_TRUE(seen);
    }
}

TEST_F(BCStakeTblDlgTest, DrawRefusesAMissingFileOrRoadWithATipAndStaysOpen) {
    suitetest::WriteText(L"T:\\Prj\\K1.dl", kChains);
    const struct {
        const char* what;
        bool road;
        std::wstring file;
        const wchar_t* tip;
    } cases[] = {
        {"no file", true, L"", L"请选择断链文件"},
        {"a file that is not there", true, L"T:\\Prj\\none.dl", L"断链文件 T:\\Prj\\none.dl 不存在"},
        {"a road not drawn", false, L"T:\\Prj\\K1.dl", L"没有选择道路或桩号代号对应的道路不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.road) DrawRoad(L"K1", L"主路");
        int steps = 0;
        std::wstring tip;
        m_driver.onStep = [&](CBCStakeTblDlg&) {
            if (++steps == 3) tip = ShownTip(); // after the file and the refused "绘制"
        };
        Script(step::Lines({step::Set(CBCStakeTblDlg::IDC_FILE, c.file), L"ok", L"cancel"}) + L"\n");
        Eval(L"(command \"BCStakeTbl\")");
        EXPECT_EQ(steps, 3);
        EXPECT_NE(tip.find(c.tip), std::wstring::npos) << platform::WideToUtf8(tip);
        EXPECT_TRUE(Pages().empty());
        Eval(L"(command \"_.ERASE\" (ssget \"X\") \"\")");
    }
}

TEST_F(BCStakeTblDlgTest, APickedLineOfAnotherRoadReplacesCodePathAndNameAndAPlainLineNothing) {
    DrawRoad(L"K1", L"主路");
    const AcDbObjectId second = DrawRoad(L"K2", L"二路", 200.0);
    const AcDbObjectId plain = DrawPlainLine(400.0);
    suitetest::WriteText(L"T:\\Prj\\K2.dl", kChains);
    int steps = 0;
    m_driver.onStep = [&](CBCStakeTblDlg& dialog) {
        ++steps;
        if (steps == 2) { // after the pick of the plain line, which the filter passes over, then Esc
            EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_STAKE_CODE), L"K1");
            EXPECT_EQ(dialog.m_strRoadName, L"主路");
        }
        if (steps == 3) {
            EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_STAKE_CODE), L"K2");
            EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_FILE), L"T:\\Prj\\K2.dl");
            EXPECT_EQ(dialog.m_strRoadName, L"二路");
            EXPECT_TRUE(dialog.m_bRoadFound);
        }
    };
    Script(step::Lines({step::Click(CBCStakeTblDlg::IDC_PICK)}) + L"\n" +
           Pick(plain, AcGePoint3d(kX + 50, kY + 400, 0)) + L"\n\x1b\n" +
           step::Click(CBCStakeTblDlg::IDC_PICK) + L"\n" + Pick(second, AcGePoint3d(kX + 50, kY + 200, 0)) +
           L"\ncancel\n");
    Eval(L"(command \"BCStakeTbl\")");
    EXPECT_EQ(steps, 3);
}

TEST_F(BCStakeTblDlgTest, TheFrameListFollowsTheFlagAloneAndTheFrameSizeComesBack) {
    DrawRoad(L"K1", L"主路");
    suitetest::WriteText(L"T:\\Prj\\K1.dl", kChains);
    int steps = 0;
    m_driver.onStep = [&](CBCStakeTblDlg& dialog) {
        if (++steps != 3) return; // after the frame was ticked and Word chosen
        EXPECT_FALSE(dialog.GetDlgItem(CBCStakeTblDlg::IDC_DRAW_BORDER)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(CBCStakeTblDlg::IDC_STYLE)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(CBCStakeTblDlg::IDC_FRAME)->IsWindowEnabled());
    };
    Script(step::Lines({step::Check(CBCStakeTblDlg::IDC_DRAW_BORDER), step::Check(CBCStakeTblDlg::IDC_WORD),
                        step::Check(CBCStakeTblDlg::IDC_MODEL), step::Choose(CBCStakeTblDlg::IDC_FRAME, 2),
                        step::Uncheck(CBCStakeTblDlg::IDC_DRAW_BORDER), L"ok"}) +
           L"\n" + std::to_wstring(kX) + L"," + std::to_wstring(kY) + L"\n");
    Eval(L"(command \"BCStakeTbl\")");
    const auto pages = Pages();
    ASSERT_FALSE(pages.empty());
    for (const PageSeen& page : pages) {
        EXPECT_EQ(page.type, kBCStakeTable);
        EXPECT_EQ(page.stakeCode, L"K1");
        EXPECT_EQ(page.file, L".\\K1.dl");
        EXPECT_EQ(page.id, pages.front().id);
    }
    bool reopened = false;
    m_driver.onStep = [&](CBCStakeTblDlg& dialog) {
        reopened = true;
        EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 2);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CBCStakeTblDlg::IDC_DRAW_BORDER), BST_UNCHECKED);
        EXPECT_FALSE(dialog.GetDlgItem(CBCStakeTblDlg::IDC_FRAME)->IsWindowEnabled());
    };
    Script(L"cancel\n");
    Eval(L"(command \"BCStakeTbl\")");
    EXPECT_TRUE(reopened);
}

TEST_F(BCStakeTblDlgTest, AStakeCodeThatCannotNameAFileIsNoRoad) {
    MakeRoads({L"..", L"坏路"});
    suitetest::WriteText(L"T:\\Prj\\...dl", kChains);
    bool seen = false;
    m_driver.onStep = [&](CBCStakeTblDlg& dialog) {
        seen = true;
        EXPECT_EQ(ControlText(dialog, CBCStakeTblDlg::IDC_FILE), L"");
        EXPECT_FALSE(dialog.m_bRoadFound);
    };
    Script(L"cancel\n");
    Eval(L"(command \"BCStakeTbl\")");
    EXPECT_TRUE(seen);
}

// The broken chain document through its command as a designer prints it:
// the main job's road (428.005 m) with ten chains, five long and five short
// (a designer's file, faults14/chains-10-on-the-main-road.dl, its last
// mileage K0+429.175, printed "K0+429.17" / "5" on two lines when the
// mileage column was narrower than the other stakes'), and with forty, and a
// road of 1.9 km with ten (its last mileage K1+905.206); printed by
// LibreOffice, every stake and value of every cell whole on one line.
TEST_F(BCStakeTblDlgTest, TheDocumentPrintsEveryStakeWholeOnALine) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    InstallShippedTemplate(L"BCStake.docx");
    // `count` chains from `first` every `every` metres, long and short in
    // turn.
    const auto chains = [](int count, double first, double every) {
        std::wstring text = L"VORL80\r\n";
        for (int k = 0; k < count; ++k) {
            wchar_t row[64];
            const double back = first + every * k;
            std::swprintf(row, 64, L"%.3f %.3f\r\n", back, back + (k % 2 == 0 ? -0.283 : 0.517));
            text += row;
        }
        return text;
    };
    // Each case's road, its chains, the pages they take (35 rows a page, a
    // row more than the chains at either end) and its last mileage.
    const struct {
        const char* what;
        double length;
        std::wstring chains;
        int pages;
        const wchar_t* last;
    } cases[] = {
        {"the main job's road, ten chains", 428.005,
         L"VORL80\r\n22.345 22.062\r\n62.345 62.862\r\n102.345 102.062\r\n142.345 142.862\r\n"
         L"182.345 182.062\r\n222.345 222.862\r\n262.345 262.062\r\n302.345 302.862\r\n"
         L"342.345 342.062\r\n382.345 382.862\r\n",
         1, L"K0+429.175"},
        {"the main job's road, forty chains", 428.005, chains(40, 6.345, 10), 2, L"K0+432.685"},
        {"a road of 1.9 km, ten chains", 1904.036, chains(10, 122.345, 170), 1, L"K1+905.206"},
    };
    const std::string docx = platform::test::PythonWithModule("docx");
    std::vector<suitetest::PrintedTable> tables;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Eval(L"(command \"_.ERASE\" (ssget \"X\") \"\")");
        DrawRoad(L"K1", L"主路", 0, c.length);
        const std::wstring file = L"T:\\Prj\\chains" + std::to_wstring(tables.size()) + L".dl";
        suitetest::WriteText(file, c.chains);
        Printed();
        Script(step::Lines({step::Set(CBCStakeTblDlg::IDC_FILE, file), step::Check(CBCStakeTblDlg::IDC_WORD),
                            L"ok"}) +
               L"\n");
        Eval(L"(command \"BCStakeTbl\")");
        const std::wstring saved = suitetest::SavedTableNamed(Printed());
        ASSERT_FALSE(saved.empty()) << c.what;
        // A page a table page under its title and headings, every cell's
        // value whole on one line, the last mileage among them.
        const auto check = [&c, &docx, saved](const suitetest::PrintedFile& printed) {
            suitetest::ExpectDocumentPagesPrinted(suitetest::PythonDocxGrid(docx, saved), 2, printed,
                                                  L"断链桩号表", {L"总里程", L"备注"}, c.what);
            EXPECT_EQ(printed.pages, c.pages);
            EXPECT_NE(printed.text.find(c.last), std::wstring::npos) << platform::WideToUtf8(c.last);
        };
        tables.push_back({c.what, saved, L"", {}, 0, 0, check});
    }
    std::vector<suitetest::PrintedFile> printed;
    if (!suitetest::ExpectTablesPrinted(platform::test::PythonWithModule("openpyxl"), docx, tables, printed))
        SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
}

} // namespace
} // namespace scheduleuitest
