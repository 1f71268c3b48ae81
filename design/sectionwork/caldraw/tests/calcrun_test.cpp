// The calculation run of the calculate-and-draw dialog on road R1's files
// with slope parameters of free slopes: the first run writing and adding the
// results and recording the basis, a second run declining both questions,
// the failures that must leave the project as it was, the ground file kinds
// and the wall data of each run's own files.
#include "caldrawtest.h"

#include "sectionwork/calc/calcbasis.h"
#include "sectionwork/caldraw/calcinput.h"

#include "roadstore/dtq.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"

#include "ed/aced.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"


#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

class CalcRunTest : public caldrawtest::CalDrawTest {
protected:
    void SetUp() override {
        CalDrawTest::SetUp();
        HDM::CNewRoadSpd slopes;
        ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\R1.spd", slopes, 1));
    }
    // A first run: no earlier results.
    void NoResults() {
        for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.gx"})
            std::filesystem::remove(Native(name));
    }
    // Opens the dialog (answering the start-up's boxes with `startUp`),
    // looks at it and leaves it through "退出".
    void Open(const std::vector<std::wstring>& startUp, const std::function<void(CHDMCalDrawNewDlg&)>& look) {
        for (const std::wstring& step : startUp) platform::Interaction::Instance().Push(step);
        m_driver.onOpen = [&](CHDMCalDrawNewDlg& open) {
            look(open);
            std::wstring error;
            EXPECT_TRUE(ui::ApplyStep(open, suitetest::step::Click(IDCANCEL), &error));
        };
        CHDMCalDrawNewDlg dialog;
        dialog.DoModal();
    }
    static bool HasBasis() {
        return suitetest::ReadText(drawtest::kDrawProjectIni).find(L"[HDMCalBasis_R1]") != std::wstring::npos;
    }
    bool Exists(const wchar_t* path) const { return std::filesystem::exists(Native(path)); }
};

TEST_F(CalcRunTest, AFirstRunWritesTheResultsAddsThemAndRecordsTheBasis) {
    NoResults();
    Open({}, [&](CHDMCalDrawNewDlg& open) {
        open.m_bStakeListChanged = true;
        EXPECT_TRUE(open.OnCalc());
        EXPECT_FALSE(open.m_bStakeListChanged);
        EXPECT_FALSE(open.m_hdrData.IsEmpty());
        EXPECT_EQ(open.m_ewkData.GetSize(), open.m_calcStakes.GetSize());
        EXPECT_EQ(open.m_files[kSlotGx], L"T:\\Prj\\R1.gx");
    });
    for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.gx"})
        EXPECT_TRUE(Exists(name)) << platform::WideToUtf8(name);
    EXPECT_TRUE(HasBasis());
    CalcBasis basis;
    ASSERT_TRUE(ReadCalcBasis(drawtest::kRoadFilesCode, basis));
    EXPECT_EQ(basis.paths[CalcBasis::kGround], L"T:\\Prj\\R1.bghn");
    EXPECT_EQ(basis.paths[CalcBasis::kSlopeParams], L"T:\\Prj\\R1.spd");
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
}

TEST_F(CalcRunTest, NoToBothQuestionsReadsTheOldSlopeResultsAndWritesNothing) {
    NoResults();
    Open({}, [&](CHDMCalDrawNewDlg& open) { ASSERT_TRUE(open.OnCalc()); });
    const std::filesystem::path ewk = Native(L"T:\\Prj\\R1.ewk");
    const auto written = std::filesystem::last_write_time(ewk);
    const auto size = std::filesystem::file_size(ewk);
    platform::Interaction::Instance().Reset();
    // Yes to reusing the stakes; the default (No) to the slope results, the
    // road elevation basis and the earthwork.
    Open({L"yes", L"", L"", L""}, [&](CHDMCalDrawNewDlg& open) {
        EXPECT_FALSE(open.OnCalc());
        EXPECT_FALSE(open.m_hdrData.IsEmpty());
    });
    EXPECT_EQ(Shown(L"重新计算放坡结果文件 <T:\\Prj\\R1.hdr> 吗(Y/N)?"), 1);
    EXPECT_EQ(Shown(L"管线条件文件T:\\Prj\\R1.gx已存在，要覆盖吗(Y/N)?"), 1);
    EXPECT_EQ(Shown(L"重新计算土方结果文件 <T:\\Prj\\R1.ewk> 吗(Y/N)?"), 1);
    EXPECT_EQ(std::filesystem::last_write_time(ewk), written);
    EXPECT_EQ(std::filesystem::file_size(ewk), size);
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
}

// A project received from elsewhere whose index names its earthwork result
// outside the project: the run asks, naming the file, before it writes
// there, and No leaves the designer's file as it was.
TEST_F(CalcRunTest, AResultFileOutsideTheProjectIsWrittenOnlyWhenTheDesignerSaysSo) {
    NoResults();
    Open({}, [&](CHDMCalDrawNewDlg& open) { ASSERT_TRUE(open.OnCalc()); });
    // The designer's own earthwork, an older one of the road.
    const std::string theirs = suitetest::ReadBytes(L"T:\\Prj\\R1.ewk");
    suitetest::WriteBytes(L"T:\\Out\\R1.ewk", theirs);
    std::filesystem::remove(Native(L"T:\\Prj\\R1.ewk"));
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eEwk, drawtest::kRoadFilesCode, L"T:\\Out\\R1.ewk"));
    platform::Interaction::Instance().Reset();
    // Yes to reusing the stakes, No to the slope results and the elevation
    // basis, Yes to the earthwork, then No to writing outside the project.
    Open({L"yes", L"", L"", L"yes", L"no"}, [&](CHDMCalDrawNewDlg& open) { EXPECT_FALSE(open.OnCalc()); });
    EXPECT_EQ(Shown(L"重新计算土方结果文件 <T:\\Out\\R1.ewk> 吗(Y/N)?"), 1);
    EXPECT_EQ(Shown(L"文件T:\\Out\\R1.ewk不在工程文件夹T:\\Prj中,是否写入该文件?"), 1);
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Out\\R1.ewk"), theirs);
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
}

TEST_F(CalcRunTest, AFailedRunAddsNothingAndRecordsNoBasis) {
    const struct {
        const char* name;
        std::function<void(CalcRunTest&)> arrange;
        std::vector<std::wstring> answers; // the run's boxes
        const wchar_t* message;
        bool hdrWritten;
    } rows[] = {
        {"slope results cannot be written",
         [](CalcRunTest&) { std::filesystem::create_directories(suitetest::Native(L"T:\\Prj\\R1.hdr")); },
         {L"ok"}, L"保存放坡结果数据文件错误!", false},
        {"road elevation basis cannot be written",
         [](CalcRunTest&) { std::filesystem::create_directories(suitetest::Native(L"T:\\Prj\\R1.gx")); },
         {L"yes", L"ok"}, L"保存管线条件文件T:\\Prj\\R1.gx失败！", true},
        {"earthwork cannot be written",
         [](CalcRunTest&) { std::filesystem::create_directories(suitetest::Native(L"T:\\Prj\\R1.ewk")); },
         {L"ok"}, L"保存土方结果数据文件错误！", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NoResults();
        row.arrange(*this);
        platform::Interaction::Instance().Reset();
        Open({}, [&](CHDMCalDrawNewDlg& open) {
            for (const std::wstring& step : row.answers) platform::Interaction::Instance().Push(step);
            EXPECT_FALSE(open.OnCalc());
        });
        EXPECT_EQ(Shown(row.message), 1);
        EXPECT_EQ(std::filesystem::is_regular_file(Native(L"T:\\Prj\\R1.hdr")), row.hdrWritten);
        EXPECT_FALSE(HasBasis());
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
        for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.gx"})
            std::filesystem::remove_all(Native(name));
    }
}

TEST_F(CalcRunTest, AFailedSlopeCalculationWritesNothingAndSaysSo) {
    NoResults();
    Open({}, [&](CHDMCalDrawNewDlg& open) {
        // No calculation stake left: the engine has no ground to work on.
        open.m_calcStakes.RemoveAll();
        open.m_bStakeListChanged = false;
        platform::Interaction::Instance().Push(L"ok");
        EXPECT_FALSE(open.OnCalc());
    });
    EXPECT_EQ(Shown(L"放坡计算失败,没有写入任何结果文件!"), 1);
    for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.gx"})
        EXPECT_FALSE(Exists(name)) << platform::WideToUtf8(name);
    EXPECT_FALSE(HasBasis());
}

// The project's soil replacement file damaged (faults14/hthn-thickness-0.5O.hthn,
// a thickness "0.3O", "abc" or "1e2", a version 74): the dialog names the
// file's line and word as it opens and the calculation stops there, named
// again, and writes nothing, as for a damaged widening file, where it said
// only "…出错！" and calculated the earthwork without the soil replacement
// the project holds; the file with 0.3 calculates.
TEST_F(CalcRunTest, ADamagedSoilReplacementFileIsNamedByLineAndWordAndNothingIsCalculated) {
    const struct {
        const wchar_t* file;
        const wchar_t* named; // empty: calculated
    } rows[] = {
        {L"VORL73\r\n0 200 1 0.5O\r\n200 428.005 2 对称\r\n左侧 3 0.8 2 0.3\r\n",
         L"文件T:\\Prj\\R1.hthn第2行有错:  厚度 0.5O 表示有问题，该文件未读入。"},
        {L"VORL73\r\n15 25 1 0.3O\r\n", L"文件T:\\Prj\\R1.hthn第2行有错:  厚度 0.3O 表示有问题，该文件未读入。"},
        {L"VORL73\r\n15 25 1 abc\r\n", L"文件T:\\Prj\\R1.hthn第2行有错:  厚度 abc 表示有问题，该文件未读入。"},
        {L"VORL73\r\n; by hand\r\n15 25 1 1e2\r\n", L"文件T:\\Prj\\R1.hthn第3行有错:  厚度 1e2 表示有问题，该文件未读入。"},
        {L"VORL73\r\n15 25 3 0.3\r\n", L"文件：“T:\\Prj\\R1.hthn”中，第“2”行的计算类型错误，必须为“1”或“2”，请检查。该文件未读入。"},
        {L"VORL74\r\n15 25 1 0.3\r\n", L"文件：“T:\\Prj\\R1.hthn”中，第1行的版本号“74”不正确，必须为73，该文件未读入。"},
        {L"VORL73\r\n15 25 1 0.3\r\n", L""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.file));
        NoResults();
        suitetest::WriteText(L"T:\\Prj\\R1.hthn", row.file);
        platform::Interaction::Instance().Reset();
        const bool damaged = *row.named != 0;
        const std::wstring named = std::wstring(L"读取换土厚度定义数据文件T:\\Prj\\R1.hthn出错！\n") + row.named;
        Open(damaged ? std::vector<std::wstring>{L"ok"} : std::vector<std::wstring>{}, [&](CHDMCalDrawNewDlg& open) {
            if (damaged) platform::Interaction::Instance().Push(L"ok");
            EXPECT_EQ(open.OnCalc(), !damaged);
            EXPECT_EQ(open.m_hthnData.GetSize(), damaged ? 0 : 1);
        });
        EXPECT_EQ(Shown(named), damaged ? 2 : 0);
        for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk"})
            EXPECT_EQ(Exists(name), !damaged) << platform::WideToUtf8(name);
        EXPECT_EQ(HasBasis(), !damaged);
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
}

// The project's benching file damaged (ROAD.wtj with an elevation "1g.5"):
// named once, by its reader, as the calculation loads it, and nothing
// calculated, where the box came three times and the earthwork was written
// without the benching the project holds. A damaged point of the ground
// sections ("-3O" for "-30" at K0+020) is left out of its section, named on
// the command line by its line and word, and the calculation goes on
// without it, where nothing was said.
TEST_F(CalcRunTest, ADamagedBenchingFileStopsTheCalculationAndADamagedGroundPointIsNamed) {
    const struct {
        const char* name;
        const wchar_t* path;
        std::wstring text;
        const wchar_t* named;
        bool calculated;
    } rows[] = {
        {"benching", L"T:\\Prj\\R1.wtj", L"10 0 1g.5 97 5 96 96\r\n",
         L"挖台阶文件T:\\Prj\\R1.wtj第1行有错:  高程 1g.5 表示有问题，该文件未读入。", false},
        {"a ground point", L"T:\\Prj\\R1.bghn",
         L"0 98 -30 98.5 30 97.5\r\n10 98 -6 98.2 -6 99.2 -30 99.5 30 97\r\n20 97.5(97.8) -3O 98 30 97\r\n"
         L"30 97 -30 97.5 30 96.5\r\n40 97 -30 97.5 30 96.5\r\n",
         L"横断面自然标高文件T:\\Prj\\R1.bghn第3行: \"-3O 98\"不是数字, 这一点未读入。", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NoResults();
        const std::wstring kept = std::filesystem::exists(Native(row.path)) ? suitetest::ReadText(row.path) : L"";
        suitetest::WriteText(row.path, row.text);
        platform::Interaction::Instance().Reset();
        acedClearCommandLineText();
        Open({}, [&](CHDMCalDrawNewDlg& open) {
            if (!row.calculated) platform::Interaction::Instance().Push(L"ok");
            EXPECT_EQ(open.OnCalc(), row.calculated);
            EXPECT_EQ(open.m_steps.GetSize(), 0);
        });
        // The box once; the command line at each read of the ground.
        const std::wstring printed = acedCommandLineText();
        if (row.calculated)
            EXPECT_NE(printed.find(row.named), std::wstring::npos) << platform::WideToUtf8(printed.c_str());
        else
            EXPECT_EQ(Shown(row.named), 1);
        for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk"})
            EXPECT_EQ(Exists(name), row.calculated) << platform::WideToUtf8(name);
        EXPECT_EQ(HasBasis(), row.calculated);
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
        if (kept.empty())
            std::filesystem::remove(Native(row.path));
        else
            suitetest::WriteText(row.path, kept);
    }
}

TEST_F(CalcRunTest, AStakeCodeThatIsNoFileNameIsRefused) {
    NoResults();
    Open({}, [&](CHDMCalDrawNewDlg& open) {
        open.m_strStakeCode = L"a/b";
        platform::Interaction::Instance().Push(L"ok");
        EXPECT_FALSE(open.OnCalc());
    });
    EXPECT_EQ(Shown(L"道路编码a/b不能用作文件名,不能计算!"), 1);
    EXPECT_FALSE(Exists(L"T:\\Prj\\a"));
    EXPECT_FALSE(Exists(L"T:\\Prj\\R1.hdr"));
    EXPECT_FALSE(HasBasis());
}

TEST_F(CalcRunTest, GroundFilesAreReadByTheirKindAndAnUnknownOneIsNamed) {
    const struct {
        const wchar_t* ground;
        bool read;
    } rows[] = {
        {L"T:\\Prj\\road.bgh", true},
        {L"T:\\Prj\\road.txt", false},
    };
    NoResults();
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.ground));
        std::filesystem::copy_file(Native(L"T:\\Prj\\R1.bghn"), Native(row.ground),
                                   std::filesystem::copy_options::overwrite_existing);
        platform::Interaction::Instance().Reset();
        Open({}, [&](CHDMCalDrawNewDlg& open) {
            open.m_files[kSlotBgh] = row.ground;
            if (!row.read) platform::Interaction::Instance().Push(L"ok");
            EXPECT_EQ(open.CheckCalcFiles() && open.LoadCalcData(), row.read);
            EXPECT_EQ(open.m_roadElev.m_groundSections.GetSize(), row.read ? 5 : 0);
        });
        EXPECT_EQ(Shown(UnknownGroundFileMessage(row.ground).GetString()), row.read ? 0 : 1);
    }
}

TEST_F(CalcRunTest, AWorkbookGroundNamedXlsxIsReadAsCrossSectionGround) {
    Bghn::HDMDataArray sheet;
    for (const wchar_t* line : {L"0 98 -30 98.5 30 97.5", L"10 98 -30 99.5 30 97", L"20 97.5 -30 98 30 97",
                                L"30 97 -30 97.5 30 96.5", L"40 97 -30 97.5 30 96.5"}) {
        Bghn::OneHDMData one;
        one.InitBghnOneLine(line, nullptr);
        sheet.Add(one);
    }
    const CBrokenChain none;
    ASSERT_TRUE(sheet.SaveDataToFile(Bghn::JueDuiGaoCheng, L"T:\\Prj\\road.xlsx", &none));
    NoResults();
    Open({}, [&](CHDMCalDrawNewDlg& open) {
        open.m_files[kSlotBgh] = L"T:\\Prj\\road.xlsx";
        EXPECT_TRUE(open.CheckCalcFiles() && open.LoadCalcData());
        EXPECT_EQ(open.m_roadElev.m_groundSections.GetSize(), 5);
    });
    EXPECT_EQ(Shown(UnknownGroundFileMessage(L"T:\\Prj\\road.xlsx").GetString()), 0);
}

TEST_F(CalcRunTest, ARoadWithoutWallFilesLaysNoWallAfterOneWithThem) {
    NoResults();
    Dtq::CDtqFileData header;
    Dtq::CDtqFileArray walls;
    walls.Add(Dtq::CDtqFileData());
    ASSERT_TRUE(Dtq::WriteDtqFile(L"T:\\Prj\\R1.dtq", header, walls));
    Open({}, [&](CHDMCalDrawNewDlg& open) {
        ASSERT_TRUE(open.OnCalc());
        EXPECT_EQ(open.m_engine.wallDataMode, CHdmCal::kWallDefinitions);
        std::filesystem::remove(Native(L"T:\\Prj\\R1.dtq"));
        // Yes to the slope results, the road elevation basis and the earthwork.
        for (const wchar_t* step : {L"yes", L"yes", L"yes"}) platform::Interaction::Instance().Push(step);
        ASSERT_TRUE(open.OnCalc());
        EXPECT_EQ(open.m_engine.wallDataMode, CHdmCal::kNoWallData);
    });
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
}

TEST_F(CalcRunTest, AfterARunThatWroteTheGuttersTheyAreResultsOnly) {
    NoResults();
    DitchSlopes();
    Open({}, [&](CHDMCalDrawNewDlg& open) {
        ASSERT_TRUE(open.m_files[kSlotZbg].IsEmpty());
        ASSERT_TRUE(open.OnCalc());
        for (const auto& [slot, input, output] : {std::tuple{kSlotZbg, kGridLeftGutterInput, kGridLeftGutterOutput},
                                                  std::tuple{kSlotYbg, kGridRightGutterInput, kGridRightGutterOutput}}) {
            EXPECT_FALSE(open.m_files[slot].IsEmpty());
            CXTPPropertyGridItem* asInput = open.m_grid.FindItem(input);
            CXTPPropertyGridItem* asOutput = open.m_grid.FindItem(output);
            ASSERT_NE(asInput, nullptr);
            ASSERT_NE(asOutput, nullptr);
            EXPECT_TRUE(asInput->GetValue().IsEmpty());
            EXPECT_FALSE(asInput->GetReadOnly());
            EXPECT_EQ(asOutput->GetValue(), open.m_files[slot]);
            EXPECT_TRUE(asOutput->GetReadOnly());
        }
    });
}

TEST_F(CalcRunTest, AListedStakeBeyondTheGroundIsLeftOutWithAWarning) {
    NoResults();
    Open({}, [&](CHDMCalDrawNewDlg& open) {
        open.m_stakeList.Add(50);
        open.m_stakeList.ShowData();
        open.m_bStakeListChanged = true;
        platform::Interaction::Instance().Push(L"ok");
        ASSERT_TRUE(open.OnCalc());
        std::vector<double> calculated;
        for (INT_PTR i = 0; i < open.m_ewkData.GetSize(); ++i) calculated.push_back(open.m_ewkData[i].m_dStake);
        EXPECT_EQ(calculated, (std::vector<double>{0, 10, 15, 20, 25, 30, 40}));
    });
    EXPECT_EQ(Shown(L"桩号列表中存在超出范围的桩号\n程序将忽略这些桩号，计算将继续。"), 1);
}

} // namespace
