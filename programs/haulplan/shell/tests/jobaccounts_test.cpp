// The allocation program run headless on small jobs, each given as the
// allocation file its user would open: the operations of the file are
// replayed on open through the allocation a click makes, the user's steps
// follow (dialogs, saves), and what the job holds, what it saves and the
// tables it writes must account for every cubic metre. Volumes and
// distances are worked out here from the documented rules.
#include "apptest.h"

#include "roadtest/ewhjob.h"

#include "haulplan/dialogs/soilrockdlgs.h"
#include "haulplan/doc/alloctables.h"
#include "haulplan/doc/ewhfile.h"

#include "commonkit/folders.h"
#include "commonkit/regkey.h"

#include "base/codepage.h"
#include "testing/oracle.h"
#include "testing/scriptguard.h"
#include "testkit/dialogsteps.h"
#include "testkit/workbooks.h"
#include "ui/program.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

using hpapp::App;
using hpapp::HaulplanAppTest;

namespace {

namespace step = suitetest::step;

// What a "look" step saw of the active job.
struct Look {
    std::vector<HaulRecord> hauls;
    ConversionFactors factors;
    bool modified = false;
    // Available cut and fill needed of every segment, by its start.
    std::map<double, std::pair<double, double>> segments;
    // What is left of each pit (borrow: cut; spoil: room), by its stake.
    std::map<double, double> borrowLeft, spoilLeft;
};

// Table 152 shows its kilometres to four decimals.
constexpr double kShownKm = 0.00005;

using ewhjob::kFactor;
using ewhjob::kShare;

class JobAccountsTest : public HaulplanAppTest {
protected:
    void SetUp() override {
        HaulplanAppTest::SetUp();
        std::filesystem::create_directories(suitetest::Native(L"T:\\Prj"));
        ui::SetHostStep(L"look", [this](const std::wstring& rest, std::wstring& error) {
            const std::vector<CHaulplanDoc*> docs = Documents();
            if (docs.empty() || !docs.front()->GetAllocationManager()) {
                error = L"no job";
                return false;
            }
            CHaulplanDoc& doc = *docs.front();
            const CAllocationManager& m = *doc.GetAllocationManager();
            Look look;
            look.hauls = m.GetHaulRecords();
            look.factors = m.GetFactors();
            look.modified = doc.IsModified() != FALSE;
            for (CDbAllocationOneStake* item : m.GetOneStakeItems())
                look.segments[item->GetCutItem()->GetRecord().start] = {item->GetCutItem()->GetRecord().availableCut,
                                                                        item->GetFillItem()->GetRecord().fillNeeded};
            std::vector<StakeAllocationRecord> pits;
            std::vector<double> capacities;
            m.GetBorrowPits(pits, capacities);
            for (const auto& p : pits) look.borrowLeft[p.Middle()] = p.availableCut;
            m.GetSpoilPits(pits, capacities);
            for (const auto& p : pits) look.spoilLeft[p.Middle()] = p.fillNeeded;
            looks.push_back(look);
            // "look TABLES": the allocation tables 152 and 158 of the job.
            if (rest == L"tables") {
                WriteTable(haulplan::WriteQuantityTable, m, L"T:\\Prj\\152.xlsx");
                WriteTable(haulplan::WritePitTable, m, L"T:\\Prj\\158.xlsx");
            }
            return true;
        });
    }
    void TearDown() override {
        ui::SetHostStep(L"look", nullptr);
        reader.ExitExcel();
        HaulplanAppTest::TearDown();
    }

    // The program run on a job file with the steps; its result.
    int RunOn(const std::wstring& job, std::initializer_list<std::wstring> steps) {
        ui::ScriptGuard guard(steps);
        std::string name = "haulplan", path = platform::WideToUtf8(job);
        char* argv[] = {name.data(), path.data()};
        return ui::RunProgram(2, argv);
    }

    static void WriteTable(void (*write)(CExcelBase&, const CAllocationManager&), const CAllocationManager& m,
                           const wchar_t* path) {
        CExcelBase excel;
        ASSERT_TRUE(excel.RunExcel(false));
        excel.AddNewWorkbook(L"表", L"");
        write(excel, m);
        excel.Save(CString(path), true);
        excel.ExitExcel();
    }
    // A table written by "look tables", checked by openpyxl and opened.
    void OpenTable(const wchar_t* path) {
        static const std::string python = platform::test::PythonWithModule("openpyxl");
        if (!python.empty())
            suitetest::ExpectXlsxReadersAgree(python, path);
        else if (platform::test::OraclesRequired())
            ADD_FAILURE() << "python3-openpyxl is not installed, and SUITE_REQUIRE_ORACLES is set";
        reader.ExitExcel();
        ASSERT_TRUE(reader.RunExcel(false));
        reader.OpenWorkbook(path, false);
    }
    // A cell of table 152 read as a number; empty reads as 0.
    double Cell(long row, long col) {
        const CString text = reader.GetText(row, col);
        return text.IsEmpty() ? 0 : std::wcstod(text.GetString(), nullptr);
    }

    std::vector<Look> looks;
    CExcelBase reader;
};

void ExpectHaul(const HaulRecord& h, const wchar_t* source, const wchar_t* target, double soil, double rock,
                double distance, int kind) {
    EXPECT_EQ(h.source, source);
    EXPECT_EQ(h.target, target);
    EXPECT_NEAR(h.soil, soil, 1e-9);
    EXPECT_NEAR(h.rock, rock, 1e-9);
    EXPECT_NEAR(h.distance, distance, 1e-9);
    EXPECT_EQ(h.kind, kind);
}

// The conversion factors set in their dialog are saved with the job, and a
// reopened job and the road's table modules both replay with them.
TEST_F(JobAccountsTest, TheFactorsOfTheDialogAreSavedAndReplayedWith) {
    const std::wstring path = L"T:\\Prj\\factors.ewh";
    suitetest::WriteText(path, ewhjob::ThreeStretches(100, false, L"(0.000~20.000) (40.000~60.000) 0\r\n"));
    std::vector<std::wstring> dialog;
    for (int k = 0; k < 6; ++k) dialog.push_back(step::Set(CEaSoilRockFactorInputDlg::IDC_FACTOR_I + k, L"1"));
    dialog.push_back(step::Set(CEaSoilRockFactorInputDlg::IDC_SOIL_LOSS, L"10"));
    EXPECT_EQ(RunOn(path, {L"look", L"command 32772", dialog[0], dialog[1], dialog[2], dialog[3], dialog[4], dialog[5],
                           dialog[6], L"ok", L"look", L"command 57603", L"close"}),
              0);
    ASSERT_EQ(looks.size(), 2u);
    // The file has no factors: the defaults. 100 m³ give 101.16 m³ of fill,
    // less than the 300 needed: every class is taken whole.
    double fill = 0;
    for (int k = 0; k < 6; ++k) fill += 100 * kShare[k] / kFactor[k];
    ASSERT_EQ(looks[0].hauls.size(), 1u);
    ExpectHaul(looks[0].hauls[0], L"(0.000~20.000)", L"(40.000~60.000)", 35, 65, 40, kHaulCarried);
    EXPECT_NEAR(looks[0].segments[40].second, 300 - fill, 1e-9);
    // The dialog's factors are the job's, and a change to save.
    const double set[8] = {1, 1, 1, 1, 1, 1, 10, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(looks[1].factors.m_value[k], set[k]) << k;
    EXPECT_TRUE(looks[1].modified);

    std::vector<std::wstring> lines;
    ASSERT_TRUE(earthalloc::ReadEwhLines(path.c_str(), lines));
    const auto at = std::find(lines.begin(), lines.end(), L"转换系数");
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), L"1.000 1.000 1.000 1.000 1.000 1.000 10.000 0.000");
    // Before the operations, which are replayed with them.
    EXPECT_LT(at, std::find(lines.begin(), lines.end(), L"操作"));

    // Reopened: soil gives 90 % of itself, rock all: 31.5 + 65 of 300.
    looks.clear();
    EXPECT_EQ(RunOn(path, {L"look", L"close"}), 0);
    ASSERT_EQ(looks.size(), 1u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(looks[0].factors.m_value[k], set[k]) << k;
    ASSERT_EQ(looks[0].hauls.size(), 1u);
    ExpectHaul(looks[0].hauls[0], L"(0.000~20.000)", L"(40.000~60.000)", 35, 65, 40, kHaulCarried);
    EXPECT_NEAR(looks[0].segments[40].second, 300 - (35 * 0.9 + 65), 1e-9);
}

// Table 152: the mean haul of a row is the volume-weighted mean, soil and
// rock apart, and a group without volume shows none.
TEST_F(JobAccountsTest, TheMeanHaulIsWeightedByVolumeForSoilAndRockApart) {
    const std::wstring path = L"T:\\Prj\\mean.ewh";
    // 100 m³ from 40 m (35 soil, 65 rock), then 50 m³ of soft rock from
    // 20 m, all into the fill (40, 60).
    suitetest::WriteText(path, ewhjob::ThreeStretches(100, true,
                                   L"(0.000~20.000) (40.000~60.000) 0\r\n(20.000~40.000) (40.000~60.000) 0\r\n"));
    EXPECT_EQ(RunOn(path, {L"look tables", L"close"}), 0);
    ASSERT_EQ(looks.size(), 1u);
    ASSERT_EQ(looks[0].hauls.size(), 2u);
    ExpectHaul(looks[0].hauls[1], L"(20.000~40.000)", L"(40.000~60.000)", 0, 50, 20, kHaulCarried);
    OpenTable(L"T:\\Prj\\152.xlsx");
    EXPECT_EQ(reader.GetText(9, 1), CString(L"40~60"));
    EXPECT_NEAR(Cell(9, 15), 35, 1e-9);
    EXPECT_NEAR(Cell(9, 16), 115, 1e-9);
    // Soil came only from 40 m; rock 65 m³ from 40 m and 50 m³ from 20 m.
    EXPECT_NEAR(Cell(9, 17), 40.0 / 1000, kShownKm);
    EXPECT_NEAR(Cell(9, 18), (65 * 40.0 + 50 * 20.0) / 115 / 1000, kShownKm);
    // No borrow or waste: their means stay empty.
    for (long col : {20L, 22L, 25L, 26L}) EXPECT_TRUE(reader.GetText(9, col).IsEmpty()) << col;
}

// Cut that leaves a segment is in a fill or at a spoil pit, in natural m³:
// class I half unfit for fill stays in the cut when the rest goes to a
// fill and is wasted after; wholly unfit, a waste takes it with the rest.
TEST_F(JobAccountsTest, EveryCubicMetreOfCutIsFilledOrWastedInNaturalVolume) {
    struct Case {
        double useOfClassI;
        const wchar_t* operations;
        double filledSoil, filledRock, wastedSoil, wastedRock;
    } cases[] = {
        // Half of class I's 10 m³ is fit: 5 + 10 + 15 soil go to the fill,
        // the other 5 to the spoil pit.
        {50, L"(0.000~20.000) (40.000~60.000) 0\r\n(0.000~20.000) (90.000~150.000) 0\r\n", 30, 65, 5, 0},
        {50, L"(0.000~20.000) (40.000~60.000) 1\r\n(0.000~20.000) (90.000~150.000) 1\r\n", 30, 65, 5, 0},
        // Unusable class I goes to the spoil pit with the rest.
        {0, L"(0.000~20.000) (90.000~150.000) 0\r\n", 0, 0, 35, 65},
        {0, L"(0.000~20.000) (90.000~150.000) 1\r\n", 0, 0, 35, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.operations));
        looks.clear();
        const std::wstring path = L"T:\\Prj\\classes.ewh";
        suitetest::WriteText(path, ewhjob::ThreeStretches(c.useOfClassI, false, c.operations));
        EXPECT_EQ(RunOn(path, {L"look tables", L"close"}), 0);
        ASSERT_EQ(looks.size(), 1u);
        const Look& look = looks[0];
        double filledSoil = 0, filledRock = 0, wastedSoil = 0, wastedRock = 0;
        for (const HaulRecord& h : look.hauls) {
            EXPECT_EQ(h.source, L"(0.000~20.000)");
            (h.kind == kHaulWasted ? wastedSoil : filledSoil) += h.soil;
            (h.kind == kHaulWasted ? wastedRock : filledRock) += h.rock;
        }
        EXPECT_NEAR(filledSoil, c.filledSoil, 1e-9);
        EXPECT_NEAR(filledRock, c.filledRock, 1e-9);
        EXPECT_NEAR(wastedSoil, c.wastedSoil, 1e-9);
        EXPECT_NEAR(wastedRock, c.wastedRock, 1e-9);
        // Nothing is left in the cut, and the pit holds what was wasted.
        EXPECT_NEAR(look.segments.at(0).first, 0, 1e-9);
        const double wasted = c.wastedSoil + c.wastedRock;
        EXPECT_NEAR(look.spoilLeft.at(120), 500 - wasted, 1e-9);

        // Tables 152 and 158 give the same waste in natural m³.
        OpenTable(L"T:\\Prj\\152.xlsx");
        EXPECT_NEAR(Cell(7, 23), c.wastedSoil, 1e-9);
        EXPECT_NEAR(Cell(7, 24), c.wastedRock, 1e-9);
        EXPECT_NEAR(Cell(9, 15), c.filledSoil, 1e-9);
        OpenTable(L"T:\\Prj\\158.xlsx");
        EXPECT_NEAR(reader.GetNum(1 + 7, 3), wasted, 1e-9); // one borrow pit: the spoil row is 8
    }
}

// A file cut in the middle opens with a message naming its last line and
// what was read, and is not saved over without asking; a negative area,
// volume or capacity keeps the file from opening, naming its row.
TEST_F(JobAccountsTest, ADamagedFileIsToldAndNotSavedOverUnasked) {
    const std::wstring whole = ewhjob::ThreeStretches(100, false,
                                   L"(0.000~20.000) (40.000~60.000) 0\r\n(20.000~40.000) (40.000~60.000) 0\r\n"
                                   L"(-180.000~-120.000) (40.000~60.000) 0\r\n");
    // Cut inside the third operation: its line 14 reads "(-180.000~-12".
    const std::wstring cut = whole.substr(0, whole.find(L"(-180.000~-120.000) (40") + 13);
    const std::wstring path = L"T:\\Prj\\cut.ewh";
    suitetest::WriteText(path, cut);
    EXPECT_EQ(RunOn(path, {L"ok", L"look", L"command 57603", L"no", L"cancel", L"close"}), 0);
    const std::vector<std::wstring> shown = platform::Interaction::Instance().Transcript();
    const auto has = [&](const std::wstring& text) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
    };
    EXPECT_TRUE(has(L"文件T:\\Prj\\cut.ewh不完整,在第14行中断"));
    EXPECT_TRUE(has(L"读入了2条调配操作"));
    EXPECT_TRUE(has(L"打开的文件不完整,保存将以读入的部分覆盖它"));
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].hauls.size(), 2u);
    EXPECT_EQ(suitetest::ReadText(path), cut);

    struct Bad {
        const wchar_t* from;
        const wchar_t* to;
        int line;
    } bads[] = {
        {L"20.000 40.000 50.000 0.000", L"20.000 40.000 -50.000 0.000", 3},
        {L"40.000 60.000 0.000 300.000", L"40.000 60.000 0.000 -300.000", 4},
        {L"90.000 150.000 500.000", L"90.000 150.000 -60.000", 8},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.line);
        std::wstring text = whole;
        text.replace(text.find(b.from), std::wcslen(b.from), b.to);
        suitetest::WriteText(path, text);
        // Refused: the start ends with the program's own message after it.
        EXPECT_NE(RunOn(path, {L"ok", L"ok"}), 0);
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::wstring& line) {
            return line.find(L"第" + std::to_wstring(b.line) + L"行的数值不合理") != std::wstring::npos &&
                   line.find(b.to) != std::wstring::npos;
        }));
    }
}

// A word that is no number where a row needs one (a word, a decimal comma,
// "nan", a stake with its kilometre, a hexadecimal or infinite value, in
// an area, a pair, a pit's range or a structure's type) is no value: the
// file does not open, its line and word are named, and the whole job opens.
TEST_F(JobAccountsTest, AWordThatIsNoNumberKeepsTheFileFromOpeningNamed) {
    const std::wstring path = L"T:\\Prj\\words.ewh";
    suitetest::WriteText(path, ewhjob::kWordsJob);
    EXPECT_EQ(RunOn(path, {L"look", L"close"}), 0);
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].segments.size(), 2u);
    for (const ewhjob::NoNumber& n : ewhjob::kNoNumbers) {
        SCOPED_TRACE(platform::WideToUtf8(n.to));
        suitetest::WriteText(path, ewhjob::WithNoNumber(n));
        EXPECT_NE(RunOn(path, {L"ok", L"ok"}), 0);
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        const std::wstring named = L"第" + std::to_wstring(n.line) + L"行的\"" + n.word + L"\"不是数字";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::wstring& line) {
            return line.find(named) != std::wstring::npos && line.find(n.to) != std::wstring::npos;
        })) << platform::WideToUtf8(named);
    }
}

// A row of one word too few or too many inside a section (the files from
// outside) keeps the file from opening, its line, count and row named; a
// file cut short in its cross-sections opens with where it stops and a
// Save asks first (No, then no other name). Neither file is changed.
TEST_F(JobAccountsTest, ARowOfAnotherWordCountOrACutIsNamedAndTheFileKept) {
    const std::wstring path = L"T:\\Prj\\damaged.ewh";
    for (const ewhjob::Damaged& d : ewhjob::DamagedFiles()) {
        SCOPED_TRACE(d.name);
        suitetest::WriteText(path, d.text);
        const std::string before = suitetest::ReadBytes(path);
        const bool cut = d.told.rfind(L"不完整", 0) == 0;
        if (cut)
            EXPECT_EQ(RunOn(path, {L"ok", L"command 57603", L"no", L"cancel", L"close"}), 0);
        else
            EXPECT_NE(RunOn(path, {L"ok", L"ok"}), 0);
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        const std::wstring named = L"文件" + path + d.told;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::wstring& line) { return line.find(named) != std::wstring::npos; }))
            << platform::WideToUtf8(named);
        EXPECT_EQ(suitetest::ReadBytes(path), before);
    }
}

// One operation row is one haul record from the source it was made from,
// also where a borrow pit's range is a segment's.
TEST_F(JobAccountsTest, AnOperationRowReplaysFromItsOwnSourceOnly) {
    const std::wstring path = L"T:\\Prj\\shared.ewh";
    // A borrow pit at 30 spans 0 to 60, as the segment (0, 60) does.
    suitetest::WriteText(path, L"土方数据\r\n0.000 60.000 100.000 0.000\r\n60.000 100.000 0.000 300.000\r\n"
                               L"土石比例\r\n弃土坑\r\n借土坑\r\n0.000 60.000 500.000\r\n"
                               L"调配来源\r\n2 1\r\n"
                               L"操作\r\n(0.000~60.000) (60.000~100.000) 0\r\n(0.000~60.000) (60.000~100.000) 0\r\n"
                               L"构造物\r\n");
    EXPECT_EQ(RunOn(path, {L"look", L"command 57603", L"close"}), 0);
    ASSERT_EQ(looks.size(), 1u);
    // The segment's 100 m³ (101.16 m³ of fill), then the pit's 500 m³
    // give the rest: both 50 m from the fill's middle.
    double fill = 0;
    for (int k = 0; k < 6; ++k) fill += 100 * kShare[k] / kFactor[k];
    const double need = 300 - fill;
    ASSERT_EQ(looks[0].hauls.size(), 2u);
    ExpectHaul(looks[0].hauls[0], L"(0.000~60.000)", L"(60.000~100.000)", 35, 65, 50, kHaulCarried);
    EXPECT_EQ(looks[0].hauls[1].kind, kHaulBorrowed);
    EXPECT_NEAR(looks[0].segments.at(60).second, 0, 1e-9);
    // The pit's classes in order until the need is met.
    double left = need, soil = 0, rock = 0;
    for (int k = 0; k < 6 && left > 0; ++k) {
        const double gives = 500 * kShare[k] / kFactor[k];
        const double taken = gives <= left ? 500 * kShare[k] : left * kFactor[k];
        (k < 3 ? soil : rock) += taken;
        left -= std::min(gives, left);
    }
    EXPECT_NEAR(looks[0].hauls[1].soil, soil, 1e-9);
    EXPECT_NEAR(looks[0].hauls[1].rock, rock, 1e-9);
    EXPECT_NEAR(looks[0].hauls[1].distance, 50, 1e-9);
    EXPECT_NEAR(looks[0].borrowLeft.at(30), 500 - soil - rock, 1e-9);

    // Saved: two rows, the second said to be the pit's; read again by the
    // program and by the table modules alike.
    std::vector<std::wstring> lines;
    ASSERT_TRUE(earthalloc::ReadEwhLines(path.c_str(), lines));
    const auto sources = std::find(lines.begin(), lines.end(), L"调配来源");
    ASSERT_NE(sources, lines.end());
    EXPECT_EQ(*(sources + 1), L"2 1");
    EXPECT_EQ(*(sources + 2), L"操作");
    looks.clear();
    EXPECT_EQ(RunOn(path, {L"look", L"close"}), 0);
    ASSERT_EQ(looks.size(), 1u);
    ASSERT_EQ(looks[0].hauls.size(), 2u);
    ExpectHaul(looks[0].hauls[1], L"(0.000~60.000)", L"(60.000~100.000)", soil, rock, 50, kHaulBorrowed);
}

// Table 154 through its menu command on the job whose stretches all have
// cut and fill (roadtest/ewhjob.h), unit factors: each kilometre's haul is
// what its hauls move times how far (m³·km), by the kilometre of the
// source's middle, under a heading that says so, and the total row is the
// job's whole haul, every haul, borrow and spoil by volume times distance,
// as the subgrade earth and rock table's 总运量 counts it. The hauls
// themselves are the fixture's steps. A job whose pits are of another length
// than the program's own (100 m, the file's stakes) is read with its pits as
// the file writes them, as the road's tables read it: every operation
// replayed, nothing said, the same hauls.
TEST_F(JobAccountsTest, TheKilometreHaulTableGivesVolumeTimesDistanceAndItsTotal) {
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    const CString work = L"T:\\Work\\";
    ASSERT_TRUE(KV::SetRegWorkDir(work));
    for (const double pitReach : {30.0, 50.0}) {
        SCOPED_TRACE(pitReach);
        std::filesystem::remove_all(suitetest::Native(work.GetString()));
        looks.clear();
        const std::wstring path = L"T:\\Prj\\both.ewh";
        ASSERT_TRUE(
            earthalloc::WriteEwhFile(path.c_str(), earthalloc::EwhLines(ewhjob::BothSidesJob(true, 0, pitReach))));
        const std::size_t from = platform::Interaction::Instance().Transcript().size();
        EXPECT_EQ(RunOn(path, {L"look", L"command 154", L"close"}), 0);
        const std::vector<std::wstring> said = platform::Interaction::Instance().Transcript();
        EXPECT_TRUE(std::none_of(said.begin() + static_cast<std::ptrdiff_t>(from), said.end(),
                                 [](const std::wstring& line) { return line.find(L"无法重现") != std::wstring::npos; }));
        ASSERT_EQ(looks.size(), 1u);
        // Each kilometre's haul and the total, worked out from the steps.
        std::map<int, double> kilometres;
        double total = 0;
        ASSERT_EQ(looks[0].hauls.size(), std::size(ewhjob::kBothSidesSteps));
        for (std::size_t i = 0; i < std::size(ewhjob::kBothSidesSteps); ++i) {
            const ewhjob::BothSidesStep s = ewhjob::BothSidesStepWithPits(ewhjob::kBothSidesSteps[i], pitReach);
            const double from = (s.cutStart + s.cutEnd) / 2, to = (s.fillStart + s.fillEnd) / 2;
            ExpectHaul(looks[0].hauls[i], earthalloc::EwhRangeText(s.cutStart, s.cutEnd).c_str(),
                       earthalloc::EwhRangeText(s.fillStart, s.fillEnd).c_str(), s.soil, s.rock, std::fabs(from - to),
                       s.kind);
            const double haul = (s.soil + s.rock) * std::fabs(from - to) / 1000;
            kilometres[static_cast<int>(std::floor(from / 1000))] += haul;
            total += haul;
        }
        // 100 m³ over 20 m, 60 over 160 and 60 over 240 from K0; 20 over 20
        // and 40 over 70 from K1.
        EXPECT_NEAR(kilometres[0], 26, 1e-9);
        EXPECT_NEAR(kilometres[1], 3.2, 1e-9);

        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(suitetest::Native(work.GetString())))
            if (entry.path().extension() == ".xlsx") kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u) << "the table's workbook left to the user";
        const suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(python, kept[0].wstring());
        EXPECT_EQ(sheet.At(1, 2), L"公里");
        EXPECT_EQ(sheet.At(1, 3), L"运量(m³·km)");
        long row = 2;
        for (const auto& [km, haul] : kilometres) {
            EXPECT_EQ(sheet.At(row, 2), L"K " + std::to_wstring(km));
            EXPECT_NEAR(std::wcstod(sheet.At(row, 3).c_str(), nullptr), haul, 1e-9) << "K " << km;
            ++row;
        }
        EXPECT_EQ(sheet.At(row, 2), L"合计");
        EXPECT_NEAR(std::wcstod(sheet.At(row, 3).c_str(), nullptr), total, 1e-9);
        EXPECT_EQ(sheet.At(row + 1, 2), L"");
    }
}

} // namespace
