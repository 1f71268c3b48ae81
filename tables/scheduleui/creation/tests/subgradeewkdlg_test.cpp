// The subgrade earthwork table dialog: the rows checked in stake order on
// "绘制", the road's proportion file at opening (the older form, empty
// cells, saved back as read), a typed stake kept within the records, the
// stored sets offered (only the valid ones, ten at most) and written on
// closing, the conversion factors read from the project's settings file;
// the command "SubgradeEwkTbl" drawing from either source under one undo
// step.
#include "scheduleuitest.h"

#include "scheduleui/creation/subgradeewkdlg.h"

#include "schedules/generators/proportionlist.h"
#include "schedules/generators/proportions.h"

#include "roadtest/ewhjob.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/pathmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;
using scheduleui::CSubgradeEwkDlg;

class SubgradeEwkDlgTest : public ScheduleUiTest {
protected:
    const wchar_t* UserSettingsDir() const override { return roadtest::kUserDir; }
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        m_libraryPath = schedules::CProportionList::LibraryPath().GetString();
        ASSERT_FALSE(m_libraryPath.empty());
        WriteEarthworkFile(L"K1.ewk", 40);
        m_chain.SetStakeCode(L"K1");
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    static std::string NativeText(const std::wstring& path) {
        std::ifstream in(platform::MapPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    CString Stake(double stake) const { return scheduleui::ChainStakeText(m_chain, stake); }
    // The dialog on the main road, run with the steps and the hook at
    // opening; its answer.
    INT_PTR Run(CSubgradeEwkDlg& dialog, const std::wstring& steps,
                const std::function<void(CSubgradeEwkDlg&)>& atOpening = {}) {
        m_driver.onOpen = atOpening;
        ui::SetDriver(&m_driver);
        Script(steps + L"\n");
        dialog.SetStakeAndRoad(L"K1", L"主路");
        return dialog.DoModal();
    }
    static std::vector<CString> Cells(CSubgradeEwkDlg& dialog, int row) {
        std::vector<CString> cells;
        for (int c = 0; c < schedules::kProportionCells; ++c)
            cells.push_back(dialog.m_list.GetItemText(row, c));
        return cells;
    }

    suitetest::OnOpenDriver<CSubgradeEwkDlg> m_driver;
    CBrokenChain m_chain;
    std::wstring m_libraryPath;
};

TEST_F(SubgradeEwkDlgTest, DrawChecksTheRowsInStakeOrder) {
    m_checkMessageBoxes = false;
    const struct {
        const char* what;
        const wchar_t* file;
        const wchar_t* said; // null: accepted
    } cases[] = {
        {"a start equal to the end", L"20,20,100,,,,,,100,100,100,100,100,100\r\n",
         L"第行1起始桩号大于或等于结束桩号，请重新输入。"},
        {"rows that touch", L"0,20,100,,,,,,100,100,100,100,100,100\r\n20,40,50,50,,,,,100,100,100,100,100,100\r\n",
         nullptr},
        // As texts "K10000" comes before "K2000" (and neither reads as a
        // plain number); by stake it follows.
        {"stakes with their K in stake order",
         L"K10000,K10020,90,,,,,,100,100,100,100,100,100\r\nK2000,K2020,100,,,,,,100,100,100,100,100,100\r\n",
         L"第2行土石方分类比例数据总和不等于100，请重新输入。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        suitetest::WriteText(L"T:\\Prj\\K1.ljtsf", c.file);
        const std::size_t from = platform::Interaction::Instance().Transcript().size();
        CSubgradeEwkDlg dialog;
        const std::wstring steps = step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_EWK), L"ok"});
        const INT_PTR result = Run(dialog, c.said != nullptr ? steps + L"\nok\ncancel" : steps);
        if (c.said == nullptr) {
            EXPECT_EQ(result, IDOK);
            EarthProArray rows;
            dialog.GetEarthProArray(rows);
            ASSERT_EQ(rows.GetSize(), 2);
            EXPECT_EQ(rows[1].m_value[0], 20.0);
            EXPECT_EQ(rows[1].m_value[3], 50.0);
            EXPECT_EQ(dialog.m_arrEwk.GetSize(), 3);
            continue;
        }
        EXPECT_EQ(result, IDCANCEL);
        int boxes = 0;
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            boxes += lines[i].find(c.said) != std::wstring::npos;
        EXPECT_EQ(boxes, 1);
    }
}

TEST_F(SubgradeEwkDlgTest, TheRoadsProportionFileOpensAndSavesBackAsRead) {
    // The older ten-field form and a row with empty cells.
    suitetest::WriteText(L"T:\\Prj\\K1.ljtsf",
                         L"0,20,50,30,20,0,0,0,80,90\r\n20,40,,60,,40,,,100,,100,100,,100\r\n");
    std::vector<CString> older;
    std::vector<CString> empty;
    CSubgradeEwkDlg dialog;
    Run(dialog,
        step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_EWK), step::Click(CSubgradeEwkDlg::IDC_SAVE_FILE),
                     L"file T:\\Prj\\saved.ljtsf", L"cancel"}),
        [&](CSubgradeEwkDlg& open) {
            older = Cells(open, 0);
            empty = Cells(open, 1);
        });
    EXPECT_EQ(older, (std::vector<CString>{L"0", L"20", L"50", L"30", L"20", L"0", L"0", L"0", L"80", L"80", L"80",
                                           L"90", L"90", L"90"}));
    EXPECT_EQ(empty, (std::vector<CString>{L"20", L"40", L"", L"60", L"", L"40", L"", L"", L"100", L"", L"100",
                                           L"100", L"", L"100"}));
    std::vector<schedules::ProportionRow> saved;
    ASSERT_TRUE(schedules::ReadProportionFile(L"T:\\Prj\\saved.ljtsf", saved));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(std::vector<CString>(saved[1].begin(), saved[1].end()), empty);
}

TEST_F(SubgradeEwkDlgTest, ATypedStakeBeyondTheRecordsIsTheirLast) {
    suitetest::WriteText(L"T:\\Prj\\K1.ljtsf", L"0,20,100,,,,,,100,100,100,100,100,100\r\n");
    std::vector<CString> seen;
    CSubgradeEwkDlg dialog;
    Run(dialog, step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_EWK), L"cancel"}), [&](CSubgradeEwkDlg& open) {
        suitetest::EditListCell(open.m_list, 0, 1, L"100");
        seen.push_back(open.m_list.GetItemText(0, 1));
        suitetest::EditListCell(open.m_list, 0, 0, L"abc");
        seen.push_back(open.m_list.GetItemText(0, 0));
        CString group;
        open.GetDlgItemText(CSubgradeEwkDlg::IDC_GROUP, group);
        seen.push_back(group);
    });
    EXPECT_EQ(seen, (std::vector<CString>{Stake(40), L"0",
                                          L"土石方分类比例数据(桩号范围：" + Stake(0) + L" -- " + Stake(40) + L")"}));
}

TEST_F(SubgradeEwkDlgTest, OnlyValidStoredSetsAreOfferedTenAtMost) {
    // Five values, a sum of 99.9, then eleven valid sets 1 … 11.
    std::wstring library = L"vorl60\r\n10  20  30  20  20\r\n50  49.9  0  0  0  0\r\n";
    for (int k = 1; k <= 11; ++k)
        library += std::to_wstring(k) + L"  " + std::to_wstring(100 - k) + L"  0  0  0  0\r\n";
    suitetest::WriteText(m_libraryPath, library);
    suitetest::WriteText(L"T:\\Prj\\K1.ljtsf", L"0,20,,,,,,,100,100,100,100,100,100\r\n");
    std::vector<CString> shares;
    CSubgradeEwkDlg dialog;
    Run(dialog, step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_EWK), L"cancel"}), [&](CSubgradeEwkDlg& open) {
        open.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        for (unsigned command : {schedules::CProportionList::kFirstSetCommand,
                                 schedules::CProportionList::kLastSetCommand}) {
            open.SendMessage(WM_COMMAND, command, 0);
            shares.push_back(open.m_list.GetItemText(0, 2) + L"/" + open.m_list.GetItemText(0, 3));
        }
        // The row's shares once more: stored already, not added again.
        open.SendMessage(WM_COMMAND, CSubgradeEwkDlg::IDC_ADD_TO_SETS, 0);
    });
    EXPECT_EQ(shares, (std::vector<CString>{L"1/99", L"10/90"}));
    EXPECT_EQ(NativeText(m_libraryPath), platform::WideToAnsi(library));
}

TEST_F(SubgradeEwkDlgTest, TheStoredSetsFileClosesAsReadOrStaysAlone) {
    const struct {
        const char* what;
        bool folder; // an unreadable library: a folder in its place
    } cases[] = {{"an empty file", false}, {"a folder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(platform::MapPath(m_libraryPath));
        if (c.folder) {
            ASSERT_TRUE(std::filesystem::create_directory(platform::MapPath(m_libraryPath)));
            suitetest::WriteText(m_libraryPath + L"\\kept.txt", L"kept");
        } else {
            suitetest::WriteText(m_libraryPath, L"");
        }
        CSubgradeEwkDlg dialog;
        Run(dialog, L"cancel");
        if (c.folder)
            EXPECT_EQ(NativeText(m_libraryPath + L"\\kept.txt"), "kept");
        else
            EXPECT_EQ(NativeText(m_libraryPath), "vorl60\r\n");
    }
}

TEST_F(SubgradeEwkDlgTest, FactorsOutsideTheirRangeKeepTheDefault) {
    suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[土石转换系数]\r\n一类土=0.0005\r\n二类土=10\r\n");
    CSubgradeEwkDlg dialog;
    Run(dialog, L"cancel");
    EXPECT_EQ(dialog.GetSoilFactor().m_value[0], 1.23);
    EXPECT_EQ(dialog.GetSoilFactor().m_value[1], 10.0);
    EXPECT_EQ(dialog.GetSoilFactor().m_value[2], 1.09);
}

TEST_F(SubgradeEwkDlgTest, TheCommandDrawsEitherSourceUnderOneUndo) {
    WriteAllocationFile(L"K1.ewh", 100);
    suitetest::WriteText(L"T:\\Prj\\K1.ljtsf", L"0,40,100,,,,,,100,100,100,100,100,100\r\n");
    const struct {
        const char* what;
        std::wstring steps;
    } cases[] = {
        {"the earthwork result file",
         step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER), step::Check(CSubgradeEwkDlg::IDC_FROM_EWK)})},
        {"the allocation file", step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER),
                                             step::Check(CSubgradeEwkDlg::IDC_FROM_ALLOC),
                                             step::Set(CSubgradeEwkDlg::IDC_ALLOC_FILE, L"T:\\Prj\\K1.ewh")})},
    };
    std::wstring before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        before = RunCreationOnce(L"SubgradeEwkTbl", c.steps + L"\nok\n500000,3000000\n", kSubgradeEwkTable, before);
    }
}

// An allocation file with a row of another word count than its section's
// (the files from outside), or cut short in its cross-sections: the command
// draws no table from it, and its message names the row or the line where
// the file stops.
TEST_F(SubgradeEwkDlgTest, TheCommandDrawsNoTableFromADamagedAllocationFileAndNamesIt) {
    const std::wstring choose =
        step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER), step::Check(CSubgradeEwkDlg::IDC_FROM_ALLOC),
                     step::Set(CSubgradeEwkDlg::IDC_ALLOC_FILE, L"T:\\Prj\\K1.ewh")});
    for (const ewhjob::Damaged& d : ewhjob::DamagedFiles()) {
        SCOPED_TRACE(d.name);
        suitetest::WriteText(L"T:\\Prj\\K1.ewh", d.text);
        const std::size_t seen = platform::Interaction::Instance().Transcript().size();
        Script(choose + L"\nok\nOK\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        EXPECT_TRUE(Pages().empty());
        EXPECT_EQ(TableEntities(), 0);
        const std::wstring named = L"文件T:\\Prj\\K1.ewh" + d.told;
        const std::vector<std::wstring> shown = platform::Interaction::Instance().Transcript();
        EXPECT_TRUE(std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(seen), shown.end(),
                                [&](const std::wstring& line) { return line.find(named) != std::wstring::npos; }))
            << platform::WideToUtf8(named);
    }
}

} // namespace
} // namespace scheduleuitest
