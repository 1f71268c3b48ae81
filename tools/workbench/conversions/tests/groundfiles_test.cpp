// The ground-file conversions on small files made by the tests: the .zdx
// reader with its log, HintCAD's files in the three elevation modes, the
// institute's files, EICAD's three files, and the road names.
#include "wizardfixture.h"

#include "workbench/conversions/groundfiles.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"
#include "roadstore/roadtol.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "testkit/dialogsteps.h"
#include "win/process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using namespace wizardtest;

constexpr const wchar_t* kProject = L"T:\\Prj";

struct Point {
    double stake, elevation;
    bool second;
    double elevation2;
};

std::vector<std::wstring> LinesOf(const std::wstring& text) {
    std::vector<std::wstring> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(L"\r\n", at);
        if (end == std::wstring::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

class GroundFilesTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        m_cwd = fs::current_path();
        fs::create_directories(Native(kProject));
        suitetest::WriteText(L"T:\\Prj\\P.dlproj", L"<project/>");
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\Prj\\P.dlproj"));
        GetDTManager().SetSavePath(L"D:\\out");
        platform::ClearShellRequests();
    }
    void TearDown() override {
        fs::current_path(m_cwd);
        WizardTest::TearDown();
    }
    static std::wstring Log() { return std::wstring(kProject) + L"\\zdxErr.log"; }
    // The sources of a conversion into an empty target folder (a file left
    // there by the case before is replaced only after a question).
    static void Sources(std::initializer_list<std::wstring> paths) {
        EmptyTarget();
        CDTManager& m = GetDTManager();
        m.ResetFiles();
        int i = 0;
        for (const std::wstring& p : paths) {
            if (i++ == 0)
                m.SetFile(0, p.c_str());
            else
                m.AddFile(p.c_str());
        }
    }
    static std::vector<Bghn::OneHDMData> Sections(const std::wstring& bghn) {
        Bghn::HDMDataArray sections;
        CBrokenChain none;
        EXPECT_TRUE(sections.InitFromBghnFile(bghn.c_str(), &none)) << platform::WideToUtf8(bghn);
        return std::vector<Bghn::OneHDMData>(sections.begin(), sections.end());
    }
    // The side's points without the centre pair at offset 0, by distance
    // from the centre line (the file gives the left side negative offsets).
    static std::vector<std::pair<double, double>> Side(const Bghn::PingJuArray& side) {
        std::vector<std::pair<double, double>> points;
        for (const Bghn::PingJu_GaoChen& p : side)
            if (std::fabs(p.PingJu) >= road::kSameLength)
                points.emplace_back(std::fabs(p.PingJu), p.GaoCheng);
        return points;
    }
    static void ExpectSide(const Bghn::PingJuArray& side,
                           const std::vector<std::pair<double, double>>& expected) {
        const auto points = Side(side);
        ASSERT_EQ(points.size(), expected.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].first, expected[i].first, road::kSameLength) << i;
            EXPECT_NEAR(points[i].second, expected[i].second, road::kSameElevation) << i;
        }
    }

    // The sections of a pass that left out the one at 60 for its refused
    // ground point: those at 40 and 80, each point the file's (an .hdx's
    // running sums of distances and heights) on the .dmx's elevation at the
    // section's own stake.
    static void ExpectTheSectionsBesideTheGap(const std::vector<Bghn::OneHDMData>& sections) {
        ASSERT_EQ(sections.size(), 2u);
        EXPECT_NEAR(sections[0].Zh, 40, road::kSameStake);
        EXPECT_NEAR(sections[0].MidElev1, 18.9, road::kSameElevation);
        ExpectSide(sections[0].LeftArr, {{2, 19.4}, {5, 18.2}});
        ExpectSide(sections[0].RightArr, {{3, 19.9}, {6, 20.4}});
        EXPECT_NEAR(sections[1].Zh, 80, road::kSameStake);
        EXPECT_NEAR(sections[1].MidElev1, 19.3, road::kSameElevation);
        ExpectSide(sections[1].LeftArr, {{1.5, 19.1}, {4.5, 19.5}});
        ExpectSide(sections[1].RightArr, {{2.5, 19.6}, {4.5, 19.0}});
    }

private:
    fs::path m_cwd;
};

TEST_F(GroundFilesTest, TheZdxReaderKeepsTheGoodLinesAndLogsTheRest) {
    struct Case {
        const char* name;
        const wchar_t* text;
        bool result;
        std::vector<Point> points;
        std::vector<std::wstring> log;
    };
    const Case cases[] = {
        {"a count of 3 with four lines",
         L"3\r\n0 100\r\n20 101\r\n40 102\r\n60 103\r\n",
         false,
         {{0, 100, false, 0}, {20, 101, false, 0}, {40, 102, false, 0}, {60, 103, false, 0}},
         {L"文件第一非空行表示的桩号数3 与文件中记录的桩号数目4 不一致"}},
        {"two and three fields, a tab between two",
         L"3\r\n1200.5 45.20\r\n1210 45.20 45.35\r\n1220\t45.20\r\n",
         true,
         {{1200.5, 45.2, false, 0}, {1210, 45.2, true, 45.35}, {1220, 45.2, false, 0}},
         {}},
        // Changed: a line of four fields (two points joined by a lost line
        // end) was a point of its first two.
        {"four fields",
         L"3\r\n1200.5 45.20\r\n1210 45.20 1220 45.35\r\n1230 45.20\r\n",
         false,
         {{1200.5, 45.2, false, 0}, {1230, 45.2, false, 0}},
         {L"文件第3行有错:  数据个数不对(有4个,每行应有2至3个)"}},
        {"comments and blank lines are not numbered",
         L"; made by hand\r\n3\r\n// next\r\n\r\n0 1\r\nK1+200 45.2\r\n20 3\r\n",
         false,
         {{0, 1, false, 0}, {20, 3, false, 0}},
         {L"文件第3行有错:  桩号 K1+200 表示有问题"}},
        {"a count that is no whole number",
         L"x\r\n0 1\r\n",
         false,
         {{0, 1, false, 0}},
         {L"文件第一非空行表示的桩号数x错误 ，应该为 >0 的整数",
          L"文件第一非空行表示的桩号数x 与文件中记录的桩号数目1 不一致"}},
        {"one field", L"1\r\n20\r\n", false, {}, {L"文件第2行有错:没有桩号或高程"}},
        {"a sign alone, a stake beyond the road",
         L"3\r\n- 10\r\n100000000 10\r\n20 -\r\n",
         false,
         {},
         {L"文件第2行有错:  桩号 - 表示有问题", L"文件第3行有错:  桩号 100000000 表示有问题",
          L"文件第4行有错:  第一标高 - 表示有问题"}},
        {"no line at all", L"; nothing\r\n\r\n", false, {}, {}},
    };
    const CBrokenChain none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Native(Log()));
        const std::wstring zdx = Src(L"r.zdx", c.text);
        if (!c.log.empty()) Script(L"no");
        ZDM::CZdmZrgFile ground;
        EXPECT_EQ(GetDTManager().ReadZdxFile(nullptr, zdx.c_str(), ground, none), c.result);
        ASSERT_EQ(static_cast<size_t>(ground.groundPoints.GetSize()), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            const ZDM::CBgzData& p = ground.groundPoints[static_cast<INT_PTR>(i)];
            EXPECT_DOUBLE_EQ(p.stake, c.points[i].stake);
            EXPECT_DOUBLE_EQ(p.elevation, c.points[i].elevation);
            EXPECT_EQ(p.hasElevation2 != 0, c.points[i].second);
            if (c.points[i].second) {
                EXPECT_DOUBLE_EQ(p.elevation2, c.points[i].elevation2);
            }
        }
        if (c.log.empty()) {
            EXPECT_FALSE(suitetest::NativeExists(Log()));
        } else {
            EXPECT_EQ(LinesOf(suitetest::ReadText(Log())), c.log);
        }
    }
    EXPECT_TRUE(platform::ShellRequests().empty());
}

// The question is the frame's: shown at its tick, Yes starts the viewer on
// the log (changed: the configurable viewer, on the user-interface thread).
TEST_F(GroundFilesTest, TheInstitutesLogIsOfferedByTheFrameAndReplacesTheOldOne) {
    workbench::SetConversions({{}, {}, [](CDTManager& m) { return m.ConvertInstitute(); }, {}});
    suitetest::WriteText(Log(), L"old\r\nlines\r\n");
    const std::wstring hdx = Src(L"road.hdx", L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n");
    const std::wstring zdx = Src(L"road.zdx", L"2\r\n0 10\r\n");
    m_driver.actions[2] = [&](CDTBaseWizardDlg&) { Sources({hdx, zdx}); };
    m_driver.actions[5] = [](CDTBaseWizardDlg&) {
        while (!GetDTManager().HasQuestion() && GetDTManager().GetOutcome() == CDTManager::Outcome::kRunning)
            std::this_thread::yield();
    };
    m_driver.actions[6] = [](CDTBaseWizardDlg&) { ASSERT_TRUE(WorkerEnded()); };
    EXPECT_EQ(
        RunWizard(Lines(
            {step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_COMPANY_INSTITUTE)),
             kNext, kNext,
             step::Set(step::In(CDTStepTarvelFileDlg::IDD, CDTStepTarvelFileDlg::IDC_SAVE_PATH), L"D:\\out"),
             kNext, kTick, L"yes", kTick, kNext, kNext})),
        IDOK);
    EXPECT_EQ(LinesOf(suitetest::ReadText(Log())),
              std::vector<std::wstring>{L"文件第一非空行表示的桩号数2 与文件中记录的桩号数目1 不一致"});
    EXPECT_TRUE(Transcribed(L"该.zdx文件格式有错误的地方，要查看错误日志文件T:\\Prj\\zdxErr.log吗？"));
    const std::vector<platform::ShellRequest> requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].parameters.find(L"T:\\Prj\\zdxErr.log"), std::wstring::npos);
    EXPECT_EQ(OutFiles(), (std::vector<std::wstring>{L"D:\\out\\road.bghn", L"D:\\out\\road.bgz"}));
}

TEST_F(GroundFilesTest, ALogThatCannotBeWrittenIsReportedAndTheConversionGoesOn) {
    fs::create_directories(Native(Log())); // a folder where the log would go
    const std::wstring hdx = Src(L"road.hdx", L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n");
    const std::wstring zdx = Src(L"road.zdx", L"3\r\n0 10\r\n50 11\r\n");
    Sources({hdx, zdx});
    Script(L"ok");
    EXPECT_TRUE(GetDTManager().ConvertInstitute());
    EXPECT_TRUE(Transcribed(L"写错误文件日志错误!"));
    ZDM::CZdmZrgFile ground;
    CBrokenChain none;
    ASSERT_TRUE(ground.Read(L"D:\\out\\road.bgz", &none));
    EXPECT_EQ(ground.groundPoints.GetSize(), 2);
    EXPECT_EQ(Sections(L"D:\\out\\road.bghn").size(), 1u);
}

TEST_F(GroundFilesTest, TheInstituteWithoutItsFilesAnswersFalseSilently) {
    const std::wstring hdx = Src(L"road.hdx", L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n");
    for (const auto& sources :
         {std::vector<std::wstring>{hdx}, std::vector<std::wstring>{hdx, L"T:\\src\\none.zdx"},
          std::vector<std::wstring>{L"T:\\src\\none.hdx", hdx}}) {
        CDTManager& m = GetDTManager();
        m.ResetFiles();
        m.SetFile(0, sources[0].c_str());
        for (size_t i = 1; i < sources.size(); ++i)
            m.AddFile(sources[i].c_str());
        EXPECT_FALSE(m.ConvertInstitute());
        EXPECT_TRUE(OutFiles().empty());
    }
}

// Sources that give nothing to convert (an empty or unreadable .zdx, a .dmx
// without a point, a HintCAD file without a section): the conversion fails
// with its reason, lists nothing and leaves the road's older files alone.
TEST_F(GroundFilesTest, ASourceThatGivesNothingWritesNothing) {
    const std::wstring hdx = L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n";
    using Convert = bool (CDTManager::*)();
    const struct {
        const char* label;
        Convert convert;
        std::vector<std::pair<const wchar_t*, std::wstring>> files; // name, text
        const wchar_t* script;
        std::wstring message;
    } rows[] = {
        {"institute-empty-zdx.txt", &CDTManager::ConvertInstitute, {{L"road.hdx", hdx}, {L"road.zdx", L""}}, L"ok",
         L"纵断自然标高(*.zdx)文件\"T:\\src\\road.zdx\"中没有可转换的桩号，没有生成文件!"},
        {"institute-bad-zdx.txt", &CDTManager::ConvertInstitute, {{L"road.hdx", hdx}, {L"road.zdx", L"x\r\n"}},
         L"no\nok", L"纵断自然标高(*.zdx)文件\"T:\\src\\road.zdx\"中没有可转换的桩号，没有生成文件!"},
        {"an institute section file without a good section", &CDTManager::ConvertInstitute,
         {{L"road.hdx", L"1\r\n"}, {L"road.zdx", L"1\r\n0 10\r\n"}}, L"no\nok",
         L"横断自然标高(*.hdx)文件\"T:\\src\\road.hdx\"中没有可转换的横断面，没有生成文件!"},
        {"eicad-empty-dmx.txt", &CDTManager::ConvertEicad,
         {{L"road.hdx", L"100\r\n1 1\r\n1 1\r\n"}, {L"road.dmx", L""}}, L"ok",
         L"Eicad纵断自然标高(*.dmx)文件\"T:\\src\\road.dmx\"中没有可转换的地面点，没有生成文件!"},
        {"an EICAD section beyond the ground line", &CDTManager::ConvertEicad,
         {{L"road.hdx", L"900\r\n1 1\r\n1 1\r\n"}, {L"road.dmx", L"0 10\r\n100 11\r\n"}}, L"ok\nok",
         L"Eicad横断自然标高(*.hdx)文件\"T:\\src\\road.hdx\"中没有可转换的横断面，没有生成文件!"},
        {"a HintCAD section file without a section", &CDTManager::ConvertHintCad,
         {{L"road.hdm", L"HINTCAD\r\n"}, {L"road.dmx", L"0 10\r\n100 11\r\n"}}, L"ok",
         L"纬地横断自然标高(*.hdm)文件\"T:\\src\\road.hdm\"中没有可转换的横断面，没有生成文件!"},
    };
    const std::string older = "older\r\n";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        GetDTManager().ResetResults();
        std::vector<std::wstring> sources;
        for (const auto& [name, text] : row.files)
            sources.push_back(Src(name, text));
        CDTManager& m = GetDTManager();
        m.ResetFiles();
        m.SetFile(0, sources[0].c_str());
        for (size_t i = 1; i < sources.size(); ++i)
            m.AddFile(sources[i].c_str());
        for (const wchar_t* out : {L"D:\\out\\road.bgz", L"D:\\out\\road.bghn"})
            suitetest::WriteBytes(out, older);
        Script(row.script);
        EXPECT_FALSE((m.*row.convert)());
        EXPECT_TRUE(Transcribed(L"Tarvel提示: " + row.message));
        EXPECT_TRUE(OutFiles().empty());
        for (const wchar_t* out : {L"D:\\out\\road.bgz", L"D:\\out\\road.bghn"})
            EXPECT_EQ(suitetest::ReadBytes(out), older);
    }
}

TEST_F(GroundFilesTest, HintCadMissingFilesAreReported) {
    const std::wstring hdm = Src(L"road.hdm", L"100\r\n1 2 100.5\r\n1 3 101\r\n");
    struct Case {
        std::vector<std::wstring> sources;
        const wchar_t* message;
    };
    const Case cases[] = {
        {{L"T:\\src\\none.hdm"}, L"纬地横断自然标高(*.hdm)文件不存在，请重新选择!"},
        {{hdm}, L"纬地纵断自然标高(*.dmx)文件不存在，请重新选择!"},
        {{hdm, L"T:\\src\\none.dmx"}, L"纬地纵断自然标高(*.dmx)文件不存在，请重新选择!"},
    };
    for (const Case& c : cases) {
        CDTManager& m = GetDTManager();
        m.ResetFiles();
        m.SetFile(0, c.sources[0].c_str());
        for (size_t i = 1; i < c.sources.size(); ++i)
            m.AddFile(c.sources[i].c_str());
        Script(L"ok");
        EXPECT_FALSE(m.ConvertHintCad());
        EXPECT_TRUE(Transcribed(std::wstring(L"Tarvel提示: ") + c.message))
            << platform::WideToUtf8(c.message);
        EXPECT_TRUE(OutFiles().empty());
    }
}

TEST_F(GroundFilesTest, HintCadFilesInEachElevationModeGiveTheSameGround) {
    const std::wstring dmx = Src(L"road.dmx", L"0 100\r\n200 100\r\n");
    // Left (2, 100.5), (5, 99.3); right (3, 101), (6, 101.5); centre 100.
    const wchar_t* const modes[] = {
        L"100\r\n2 2 100.5 5 99.3\r\n2 3 101 6 101.5\r\n",
        L"100\r\n2 2 0.5 5 -0.7\r\n2 3 1 6 1.5\r\n",
        L"100\r\n2 2 0.5 3 -1.2\r\n2 3 1 3 0.5\r\n",
    };
    // A road's chain of that name in the project folder is not used.
    CBrokenChain chain;
    chain.AddOneBC(50, 80);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\Prj\\road.dl"));
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        GetDTManager().ResetResults();
        Sources({Src(L"road.hdm", modes[mode]), dmx});
        GetDTManager().SetElevMode(mode);
        EXPECT_TRUE(GetDTManager().ConvertHintCad());
        EXPECT_EQ(OutFiles(), std::vector<std::wstring>{L"D:\\out\\road.bghn"});
        const std::vector<Bghn::OneHDMData> sections = Sections(L"D:\\out\\road.bghn");
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_NEAR(sections[0].Zh, 100.0, road::kSameStake);
        ExpectSide(sections[0].LeftArr, {{2, 100.5}, {5, 99.3}});
        ExpectSide(sections[0].RightArr, {{3, 101}, {6, 101.5}});
    }
}

TEST_F(GroundFilesTest, EicadFilesBecomeTheSuitesFiles) {
    const std::wstring dmx = Src(L"road.dmx", L"0 100\r\n200 100\r\n");
    const std::wstring sqx = Src(L"road.sqx", L"1250 48.6 3000\r\n1300 49.2\r\n");
    // Three sections, the third beyond the ground line.
    const std::wstring hdx =
        Src(L"road.hdx", L"100\r\n2 0.5 3 -1.2\r\n3 1 3 0.5\r\n150\r\n1 1\r\n1 -1\r\n250\r\n1 1\r\n1 1\r\n");
    Sources({hdx, dmx, sqx});
    Script(L"ok");
    EXPECT_TRUE(GetDTManager().ConvertEicad());
    EXPECT_TRUE(Transcribed(L"桩号 250 不在纵断自然标高(*.dmx)的范围内，这些横断面没有转换!"));
    EXPECT_EQ(OutFiles(),
              (std::vector<std::wstring>{L"D:\\out\\road.bgz", L"D:\\out\\road.bghn", L"D:\\out\\road.bgs"}));
    const std::vector<Bghn::OneHDMData> sections = Sections(L"D:\\out\\road.bghn");
    ASSERT_EQ(sections.size(), 2u);
    ExpectSide(sections[0].LeftArr, {{2, 100.5}, {5, 99.3}});
    ExpectSide(sections[0].RightArr, {{3, 101}, {6, 101.5}});
    ExpectSide(sections[1].RightArr, {{1, 99}});
    ZDM::CZdmSjgFile grades;
    CBrokenChain none;
    ASSERT_TRUE(grades.Read(L"D:\\out\\road.bgs", &none));
    ASSERT_EQ(grades.gradePoints.GetSize(), 2);
    EXPECT_DOUBLE_EQ(grades.gradePoints[0].radius, 3000.0);
    EXPECT_DOUBLE_EQ(grades.gradePoints[1].radius, 0.0);
    EXPECT_DOUBLE_EQ(grades.gradePoints[1].elevation, 49.2);
}

// A .dmx line that is not a stake and an elevation gives no point and is
// logged (tabs are blanks); a section that is no stake or that the ground
// line does not reach is named and left out, the others converted.
TEST_F(GroundFilesTest, EicadConvertsWhatItReadsAndNamesWhatItLeavesOut) {
    struct Section {
        double stake, centre;
    };
    struct Case {
        const char* name;
        std::wstring hdx, dmx;
        std::vector<std::pair<double, double>> points;
        std::vector<Section> sections;
        std::vector<std::wstring> log;
        std::wstring left; // the message naming the sections left out
    };
    const std::wstring one = L"100\r\n2 0.5\r\n3 1\r\n";
    const std::wstring three = L"100\r\n2 0.5\r\n3 1\r\n300\r\n1 1\r\n1 1\r\n150\r\n1 1\r\n1 1\r\n";
    const std::wstring hdxFile = L"Eicad横断自然标高(*.hdx)文件\"T:\\src\\road.hdx\"中";
    const Case cases[] = {
        {"conv-eicad-tabs.txt", one, L"0\t100\r\n200\t102\r\n", {{0, 100}, {200, 102}}, {{100, 101}}, {}, L""},
        {"conv-eicad-header-line.txt", one, L"stake elevation\r\n0 100\r\n200 102\r\n", {{0, 100}, {200, 102}},
         {{100, 101}}, {L"文件第1行有错:  桩号 stake 表示有问题  高程 elevation 表示有问题"}, L""},
        {"conv-eicad-lines.txt", three, L"0 100\r\nabc\r\n200\t101\r\n250 102\r\n",
         {{0, 100}, {200, 101}, {250, 102}}, {{100, 100.5}, {150, 100.75}}, {L"文件第2行有错:没有桩号或高程"},
         hdxFile + L"桩号 300 不在纵断自然标高(*.dmx)的范围内，这些横断面没有转换!"},
        {"conv-eicad-section-beyond.txt", three, L"0 100\r\n200 102\r\n", {{0, 100}, {200, 102}},
         {{100, 101}, {150, 101.5}}, {}, hdxFile + L"桩号 300 不在纵断自然标高(*.dmx)的范围内，这些横断面没有转换!"},
        // Changed: the section at 100 stood on a centre interpolated over
        // its own refused point.
        {"an elevation of two numbers, a stake line that is no stake", L"x\r\n1 1\r\n1 1\r\n" + three,
         L"0 100\r\n100 101 7\r\n200 102\r\n", {{0, 100}, {200, 102}}, {{150, 101.5}},
         {L"文件第2行有错:  数据个数不对(有3个,每行应有2个)"},
         hdxFile + L"桩号 x 表示有问题，桩号 100 的中桩地面点在纵断自然标高(*.dmx)中有错误，"
                   L"桩号 300 不在纵断自然标高(*.dmx)的范围内，这些横断面没有转换!"},
    };
    const std::wstring log = std::wstring(kProject) + L"\\dmxErr.log";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Interaction::Instance().Reset();
        GetDTManager().ResetResults();
        fs::remove(Native(log));
        Sources({Src(L"road.hdx", c.hdx), Src(L"road.dmx", c.dmx), Src(L"road.sqx", L"0 100 0\r\n")});
        std::wstring answers;
        if (!c.log.empty()) answers += L"no\n";
        if (!c.left.empty()) answers += L"ok\n";
        Script(answers);
        EXPECT_TRUE(GetDTManager().ConvertEicad());
        EXPECT_EQ(OutFiles(),
                  (std::vector<std::wstring>{L"D:\\out\\road.bgz", L"D:\\out\\road.bghn", L"D:\\out\\road.bgs"}));
        ZDM::CZdmZrgFile ground;
        CBrokenChain none;
        ASSERT_TRUE(ground.Read(L"D:\\out\\road.bgz", &none));
        ASSERT_EQ(static_cast<size_t>(ground.groundPoints.GetSize()), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(ground.groundPoints[static_cast<INT_PTR>(i)].stake, c.points[i].first, road::kSameStake);
            EXPECT_NEAR(ground.groundPoints[static_cast<INT_PTR>(i)].elevation, c.points[i].second,
                        road::kSameElevation);
        }
        const std::vector<Bghn::OneHDMData> sections = Sections(L"D:\\out\\road.bghn");
        ASSERT_EQ(sections.size(), c.sections.size());
        for (size_t i = 0; i < sections.size(); ++i) {
            EXPECT_NEAR(sections[i].Zh, c.sections[i].stake, road::kSameStake);
            EXPECT_NEAR(sections[i].MidElev1, c.sections[i].centre, road::kSameElevation);
        }
        if (c.log.empty()) {
            EXPECT_FALSE(suitetest::NativeExists(log));
        } else {
            EXPECT_EQ(LinesOf(suitetest::ReadText(log)), c.log);
            EXPECT_TRUE(Transcribed(L"该.dmx文件格式有错误的地方，要查看错误日志文件" + log + L"吗？"));
        }
        if (!c.left.empty()) {
            EXPECT_TRUE(Transcribed(L"Tarvel提示: " + c.left));
        }
    }
}

// The designer's pass through the wizard: a .dmx line whose elevation is
// no number, or that holds its stake alone, is logged by its line in the
// file (empty lines counted) and gives no point, and the section at its
// stake, which would stand on a centre interpolated over the gap, is named
// and left out; the sections either side are the .hdx's on their own
// points.
TEST_F(GroundFilesTest, ASectionWhoseOwnGroundPointWasRefusedIsNamedAndLeftOut) {
    UseTheConversions();
    const std::wstring hdx = Src(L"road.hdx", L"40.000\r\n2 0.5 3 -1.2\r\n3 1 3 0.5\r\n"
                                              L"60.000\r\n2 0.4 4 -0.3\r\n2 0.6 5 0.2\r\n"
                                              L"80.000\r\n1.5 -0.2 3 0.4\r\n2.5 0.3 2 -0.6\r\n");
    const std::wstring sqx = Src(L"road.sqx", L"0 18.5 0\r\n100 19.5 0\r\n");
    const struct {
        const char* name;
        std::wstring dmx;
        std::wstring log;
    } cases[] = {
        {"a letter for a zero in its elevation",
         L"0.000 18.500\r\n20.000 18.700\r\n40.000 18.900\r\n60.000 19.O12\r\n80.000 19.300\r\n100.000 19.500\r\n",
         L"文件第4行有错:  高程 19.O12 表示有问题"},
        // Changed: the line was named by its place among the lines that
        // are not empty.
        {"its stake alone, after an empty line",
         L"0.000 18.500\r\n20.000 18.700\r\n40.000 18.900\r\n\r\n60.000\r\n80.000 19.300\r\n100.000 19.500\r\n",
         L"文件第5行有错:没有桩号或高程"},
    };
    const std::wstring log = std::wstring(kProject) + L"\\dmxErr.log";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        for (const wchar_t* file : {L"T:\\Prj\\road.bgz", L"T:\\Prj\\road.bghn", L"T:\\Prj\\road.bgs"})
            fs::remove(Native(file));
        const std::wstring dmx = Src(L"road.dmx", c.dmx);
        WizardRun run(m_driver);
        run.Program(CDTStepComChooseDlg::IDC_COMPANY_EICAD).Next();
        run.Browse(0, hdx).Browse(1, dmx).Browse(2, sqx).Next().Next();
        run.Answer(L"no").Answer(L"ok").Ended().Next().Next();
        EXPECT_EQ(RunWizard(run.Script()), IDOK);
        EXPECT_EQ(LinesOf(suitetest::ReadText(log)), std::vector<std::wstring>{c.log});
        EXPECT_TRUE(Transcribed(L"Tarvel提示: Eicad横断自然标高(*.hdx)文件\"" + hdx +
                                L"\"中桩号 60.000 的中桩地面点在纵断自然标高(*.dmx)中有错误，这些横断面没有转换!"));
        EXPECT_EQ(OutFiles(), (std::vector<std::wstring>{L"T:\\Prj\\road.bgz", L"T:\\Prj\\road.bghn",
                                                         L"T:\\Prj\\road.bgs"}));
        ASSERT_NO_FATAL_FAILURE(ExpectTheSectionsBesideTheGap(Sections(L"T:\\Prj\\road.bghn")));
    }
}

// The designer's HintCAD pass through the wizard: a .dmx line whose
// elevation is no number, whose stake goes back, or that holds its stake
// alone, gives no point and is logged by its line, and the section at its
// stake, which would stand on a centre interpolated over the gap, is named
// and left out; the sections either side stand on their own points.
TEST_F(GroundFilesTest, AHintCadSectionWhoseOwnGroundPointWasRefusedIsNamedAndLeftOut) {
    UseTheConversions();
    const std::wstring hdm = Src(L"road.hdm", L"HINTCAD\r\n40.000\r\n2 2 19.4 5 18.2\r\n2 3 19.9 6 20.4\r\n"
                                              L"60.000\r\n2 2 19.5 5 18.6\r\n2 3 20.0 6 20.5\r\n"
                                              L"80.000\r\n2 1.5 19.1 4.5 19.5\r\n2 2.5 19.6 4.5 19.0\r\n");
    const struct {
        const char* name;
        std::wstring dmx;
        std::wstring log;
    } cases[] = {
        {"a letter for a zero in its elevation",
         L"0.000 18.500\r\n20.000 18.700\r\n40.000 18.900\r\n60.000 19.O12\r\n80.000 19.300\r\n100.000 19.500\r\n",
         L"文件第4行有错:  高程 19.O12 表示有问题"},
        // Changed: its log line did not name the line.
        {"a stake that goes back",
         L"0.000 18.500\r\n20.000 18.700\r\n40.000 18.900\r\n80.000 19.300\r\n60.000 19.012\r\n100.000 19.500\r\n",
         L"文件第5行有错:  桩号 60.000 小于前一桩号 80.000"},
        // Changed: the line was passed over unsaid, and the section at 60
        // converted on a centre interpolated between 40 and 80.
        {"its stake alone, after an empty line",
         L"HINTCAD\r\n0.000 18.500\r\n20.000 18.700\r\n40.000 18.900\r\n\r\n60.000\r\n80.000 19.300\r\n"
         L"100.000 19.500\r\n",
         L"文件第6行有错:没有桩号或高程"},
    };
    const std::wstring log = std::wstring(kProject) + L"\\dmxErr.log";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        fs::remove(Native(L"T:\\Prj\\road.bghn"));
        const std::wstring dmx = Src(L"road.dmx", c.dmx);
        WizardRun run(m_driver);
        run.Program(CDTStepComChooseDlg::IDC_COMPANY_HINTCAD).Next();
        run.Browse(0, hdm).Browse(1, dmx).Next().Next();
        run.Answer(L"no").Answer(L"ok").Ended().Next().Next();
        EXPECT_EQ(RunWizard(run.Script()), IDOK);
        EXPECT_EQ(LinesOf(suitetest::ReadText(log)), std::vector<std::wstring>{c.log});
        EXPECT_TRUE(Transcribed(L"Tarvel提示: 纬地横断自然标高(*.hdm)文件\"" + hdm +
                                L"\"中桩号 60.000 的中桩地面点在纵断自然标高(*.dmx)中有错误，这些横断面没有转换!"));
        EXPECT_EQ(OutFiles(), std::vector<std::wstring>{L"T:\\Prj\\road.bghn"});
        ASSERT_NO_FATAL_FAILURE(ExpectTheSectionsBesideTheGap(Sections(L"T:\\Prj\\road.bghn")));
    }
}

// A section the file ends inside (its stake and one side, or the stake
// alone) is left out and named; an empty side line is an empty side, and
// empty lines between sections are passed over. Without its vertical curve
// file no .bgs is written.
TEST_F(GroundFilesTest, EicadNamesAnUnfinishedLastSection) {
    const std::wstring dmx = Src(L"road.dmx", L"0 100\r\n200 102\r\n");
    const std::wstring hdxFile = L"Tarvel提示: Eicad横断自然标高(*.hdx)文件\"T:\\src\\road.hdx\"中";
    const std::wstring unfinished = hdxFile + L"桩号 150 的横断面不完整，这些横断面没有转换!";
    struct Case {
        const char* name;
        std::wstring hdx;
        bool withCurves; // a vertical curve file named that does not exist
        std::vector<double> stakes;
        std::wstring message; // the sections left out, or none
    };
    const Case cases[] = {
        {"eicad-unfinished-last-section.txt", L"100\r\n2 0.5\r\n3 1\r\n150\r\n1 1\r\n", false, {100},
         unfinished},
        {"a vertical curve file that does not exist", L"100\r\n2 0.5\r\n3 1\r\n150\r\n1 1\r\n", true, {100},
         unfinished},
        {"the stake line alone at the end", L"100\r\n2 0.5\r\n3 1\r\n150", false, {100}, unfinished},
        {"an empty right side at the end", L"100\r\n2 0.5\r\n3 1\r\n150\r\n1 1\r\n\r\n", false, {100, 150}, L""},
        {"an empty left side, empty lines between sections",
         L"\r\n100\r\n\r\n3 1\r\n\r\n\r\n150\r\n1 1\r\n1 1\r\n\r\n", false, {100, 150}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Interaction::Instance().Reset();
        GetDTManager().ResetResults();
        fs::remove(Native(L"D:\\out\\road.bgs"));
        const std::wstring hdx = Src(L"road.hdx", c.hdx);
        if (c.withCurves)
            Sources({hdx, dmx, L"T:\\src\\none.sqx"});
        else
            Sources({hdx, dmx});
        if (!c.message.empty()) Script(L"ok");
        EXPECT_TRUE(GetDTManager().ConvertEicad());
        EXPECT_EQ(OutFiles(), (std::vector<std::wstring>{L"D:\\out\\road.bgz", L"D:\\out\\road.bghn"}));
        const std::vector<Bghn::OneHDMData> sections = Sections(L"D:\\out\\road.bghn");
        ASSERT_EQ(sections.size(), c.stakes.size());
        for (size_t i = 0; i < sections.size(); ++i)
            EXPECT_NEAR(sections[i].Zh, c.stakes[i], road::kSameStake) << i;
        if (c.message.empty())
            EXPECT_FALSE(Transcribed(L"这些横断面没有转换"));
        else
            EXPECT_TRUE(Transcribed(c.message));
        EXPECT_FALSE(suitetest::NativeExists(L"D:\\out\\road.bgs"));
        if (c.stakes.size() == 2) {
            // The empty side is a side without points: the other one and the
            // next section stay as the file gives them.
            ExpectSide(sections[0].LeftArr, c.hdx.find(L"2 0.5") != std::wstring::npos
                                                ? std::vector<std::pair<double, double>>{{2, 101.5}}
                                                : std::vector<std::pair<double, double>>{});
            ExpectSide(sections[0].RightArr, {{3, 102}});
            ExpectSide(sections[1].LeftArr, {{1, 102.5}});
        }
    }
}

// A side line whose words are not pairs of numbers gives no point: it is
// listed in the log, which is offered, and its section is left out and
// named, whatever else is wrong with it; tabs are blanks.
TEST_F(GroundFilesTest, EicadSideLinesOfNoNumbersAreLoggedAndTheirSectionsLeftOut) {
    struct Section {
        double stake;
        std::vector<std::pair<double, double>> left, right;
    };
    struct Case {
        const char* name;
        std::wstring hdx, dmx;
        bool converted;
        std::vector<Section> sections;
        std::vector<std::wstring> log;
        std::wstring left; // the stakes left out and why
    };
    const Case cases[] = {
        {"eicad-side-words-not-numbers.txt", L"100\r\n2 abc 3 -1.2\r\n4 1x\r\n", L"0 100\r\n200 101\r\n", false, {},
         {L"文件第2行有错:  高差 abc 表示有问题", L"文件第3行有错:  高差 1x 表示有问题"},
         L"桩号 100 的地面线有错误"},
        {"words, a distance without its height, a stake of no number",
         L"100\r\n2 0.5\r\n3 1\r\n120\r\nleft right\r\n1 1\r\n150\r\n2\t0.5 3 -1.2\r\n1 1 2\r\n"
         L"180\r\n1\t1\r\n2 -0.5\r\nx\r\na b\r\n1 1\r\n",
         L"0 100\r\n200 102\r\n", true,
         {{100, {{2, 101.5}}, {{3, 102}}}, {180, {{1, 102.8}}, {{2, 101.3}}}},
         {L"文件第5行有错:  距离 left 表示有问题  高差 right 表示有问题", L"文件第9行有错:  距离 2 后面没有高差",
          L"文件第14行有错:  距离 a 表示有问题  高差 b 表示有问题"},
         L"桩号 x 表示有问题，桩号 120、150 的地面线有错误"},
    };
    const std::wstring log = std::wstring(kProject) + L"\\hdxErr.log";
    const std::wstring hdxFile = L"Tarvel提示: Eicad横断自然标高(*.hdx)文件\"T:\\src\\road.hdx\"中";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Interaction::Instance().Reset();
        GetDTManager().ResetResults();
        fs::remove(Native(log));
        Sources({Src(L"road.hdx", c.hdx), Src(L"road.dmx", c.dmx)});
        Script(c.converted ? L"no\nok" : L"no\nok\nok");
        EXPECT_EQ(GetDTManager().ConvertEicad(), c.converted);
        EXPECT_EQ(LinesOf(suitetest::ReadText(log)), c.log);
        EXPECT_TRUE(Transcribed(L"该.hdx文件格式有错误的地方，要查看错误日志文件" + log + L"吗？"));
        EXPECT_TRUE(Transcribed(hdxFile + c.left + L"，这些横断面没有转换!"));
        if (!c.converted) {
            EXPECT_TRUE(Transcribed(hdxFile + L"没有可转换的横断面，没有生成文件!"));
            EXPECT_TRUE(OutFiles().empty());
            continue;
        }
        const std::vector<Bghn::OneHDMData> sections = Sections(L"D:\\out\\road.bghn");
        ASSERT_EQ(sections.size(), c.sections.size());
        for (size_t i = 0; i < sections.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(sections[i].Zh, c.sections[i].stake, road::kSameStake);
            ExpectSide(sections[i].LeftArr, c.sections[i].left);
            ExpectSide(sections[i].RightArr, c.sections[i].right);
        }
    }
}

// An EICAD grade point line whose words are not numbers is named in the
// .sqx log by its line in the file and left out; a stake and an elevation alone keep
// radius 0; the good lines are converted to the millimetre.
TEST_F(GroundFilesTest, EicadGradePointsAreCheckedLineByLine) {
    const std::wstring dmx = Src(L"road.dmx", L"0 3500\r\n1000 3520\r\n");
    const std::wstring hdx = Src(L"road.hdx", L"100\r\n2 0.5\r\n3 1\r\n");
    const std::wstring log = std::wstring(kProject) + L"\\sqxErr.log";
    struct Grade {
        double stake, elevation, radius;
    };
    const struct {
        const char* name;
        std::wstring sqx;
        std::vector<Grade> grades;
        std::vector<std::wstring> log;
    } cases[] = {
        {"good lines", L"0 3511.25\r\n400.125 3514.6 2500.5\r\n900 3512.004\r\n",
         {{0, 3511.25, 0}, {400.125, 3514.6, 2500.5}, {900, 3512.004, 0}}, {}},
        {"an elevation of words, a letter for a zero, a radius of words",
         L"0 3511.25\r\n400.125 abc 2500.5\r\n500\t3514.6OO\r\n600 3513 R800\r\n900 3512.004\r\n",
         {{0, 3511.25, 0}, {900, 3512.004, 0}},
         {L"文件第2行有错:  高程 abc 表示有问题", L"文件第3行有错:  高程 3514.6OO 表示有问题",
          L"文件第4行有错:  半径 R800 表示有问题"}},
        {"a stake that is no stake, a line of one word", L"1x 3511\r\n300\r\n900 3512.004 1500\r\n",
         {{900, 3512.004, 1500}}, {L"文件第1行有错:  桩号 1x 表示有问题", L"文件第2行有错:没有桩号或高程"}},
        // Changed: a line was named by its place among the lines that are
        // not empty.
        {"empty lines before a faulty line", L"0 3511.25\r\n\r\n\r\n400.125 abc\r\n900 3512.004\r\n",
         {{0, 3511.25, 0}, {900, 3512.004, 0}}, {L"文件第4行有错:  高程 abc 表示有问题"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Interaction::Instance().Reset();
        GetDTManager().ResetResults();
        fs::remove(Native(log));
        Sources({hdx, dmx, Src(L"road.sqx", c.sqx)});
        if (!c.log.empty()) Script(L"no");
        EXPECT_TRUE(GetDTManager().ConvertEicad());
        ZDM::CZdmSjgFile grades;
        CBrokenChain none;
        ASSERT_TRUE(grades.Read(L"D:\\out\\road.bgs", &none));
        ASSERT_EQ(static_cast<size_t>(grades.gradePoints.GetSize()), c.grades.size());
        for (size_t i = 0; i < c.grades.size(); ++i) {
            const ZDM::CBgsData& g = grades.gradePoints[static_cast<INT_PTR>(i)];
            EXPECT_NEAR(g.stake, c.grades[i].stake, road::kSameStake) << i;
            EXPECT_NEAR(g.elevation, c.grades[i].elevation, road::kSameElevation) << i;
            EXPECT_NEAR(g.radius, c.grades[i].radius, road::kSameRadius) << i;
        }
        if (c.log.empty()) {
            EXPECT_FALSE(suitetest::NativeExists(log));
        } else {
            EXPECT_EQ(LinesOf(suitetest::ReadText(log)), c.log);
            EXPECT_TRUE(Transcribed(L"该.sqx文件格式有错误的地方，要查看错误日志文件" + log + L"吗？"));
        }
    }
}

// A ground point whose stake repeats or goes back is named in its file's
// log and left out: no section's centre elevation comes from another point
// than its own stake's (an appended 40 m point once put every section from
// stake 60 on at its elevation, a repeated stake a 50 m jump).
TEST_F(GroundFilesTest, GroundPointsOutOfStakeOrderAreNamedAndLeftOut) {
    const std::wstring hdx = L"60\r\n2 0.5\r\n3 1\r\n100\r\n2 0.5\r\n3 1\r\n";
    const struct {
        const char* name;
        bool eicad;
        std::wstring ground;
        std::vector<std::pair<double, double>> points;
        std::vector<std::pair<double, double>> centres; // stake, centre elevation
        std::vector<std::wstring> log;
    } cases[] = {
        {"EICAD, an appended point behind", true, L"0 3510\r\n50 3511\r\n200 3512\r\n40.000 3600.000\r\n",
         {{0, 3510}, {50, 3511}, {200, 3512}}, {{60, 3511.0 + 10.0 / 150}, {100, 3511.0 + 50.0 / 150}},
         {L"文件第4行有错:  桩号 40.000 小于前一桩号 200.000"}},
        {"EICAD, a stake written twice", true, L"0 3510\r\n50 3511\r\n50 3500\r\n200 3512\r\n",
         {{0, 3510}, {50, 3511}, {200, 3512}}, {{60, 3511.0 + 10.0 / 150}, {100, 3511.0 + 50.0 / 150}},
         {L"文件第3行有错:  桩号 50 重复"}},
        {"the institute, a stake written twice", false, L"4\r\n0 3450\r\n50 3450.446\r\n50 3500\r\n200 3452\r\n",
         {{0, 3450}, {50, 3450.446}, {200, 3452}}, {}, {L"文件第4行有错:  桩号 50 重复"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Interaction::Instance().Reset();
        GetDTManager().ResetResults();
        const std::wstring log = std::wstring(kProject) + (c.eicad ? L"\\dmxErr.log" : L"\\zdxErr.log");
        fs::remove(Native(log));
        Script(L"no");
        if (c.eicad) {
            Sources({Src(L"road.hdx", hdx), Src(L"road.dmx", c.ground)});
            EXPECT_TRUE(GetDTManager().ConvertEicad());
        } else {
            Sources({Src(L"road.hdx", L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n"),
                     Src(L"road.zdx", c.ground)});
            EXPECT_TRUE(GetDTManager().ConvertInstitute());
        }
        EXPECT_EQ(LinesOf(suitetest::ReadText(log)), c.log);
        ZDM::CZdmZrgFile ground;
        CBrokenChain none;
        ASSERT_TRUE(ground.Read(L"D:\\out\\road.bgz", &none));
        ASSERT_EQ(static_cast<size_t>(ground.groundPoints.GetSize()), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(ground.groundPoints[static_cast<INT_PTR>(i)].stake, c.points[i].first, road::kSameStake);
            EXPECT_NEAR(ground.groundPoints[static_cast<INT_PTR>(i)].elevation, c.points[i].second,
                        road::kSameElevation);
        }
        if (c.centres.empty()) continue;
        const std::vector<Bghn::OneHDMData> sections = Sections(L"D:\\out\\road.bghn");
        ASSERT_EQ(sections.size(), c.centres.size());
        for (size_t i = 0; i < sections.size(); ++i) {
            EXPECT_NEAR(sections[i].Zh, c.centres[i].first, road::kSameStake);
            EXPECT_NEAR(sections[i].MidElev1, c.centres[i].second, road::kSameElevation);
        }
    }
}

// A HintCAD section whose stake is no stake, or whose side lines are not
// pairs of numbers after their first field, is left out and named, the
// good ones converted as they stand (mode 2, from the point before); its
// ground line's points out of stake order are logged.
TEST_F(GroundFilesTest, HintCadFaultySectionsAreNamedAndLeftOut) {
    const std::wstring hdmFile = L"Tarvel提示: 纬地横断自然标高(*.hdm)文件\"T:\\src\\road.hdm\"中";
    const std::wstring good = L"40.000\r\n2 2 0.5 3 -1.2\r\n2 3 1 3 0.5\r\n";
    const std::wstring last = L"80.000\r\n2 2 0.5 3 -1.2\r\n2 3 1 3 0.5\r\n";
    const struct {
        const char* name;
        std::wstring hdm, dmx;
        std::vector<double> stakes;
        std::wstring told;
        std::vector<std::wstring> log;
    } cases[] = {
        {"a letter for a zero in the stake", good + L"6O.000\r\n2 2 0.5\r\n2 3 1\r\n" + last,
         L"0 100\r\n200 100\r\n", {40, 80}, hdmFile + L"桩号 6O.000 表示有问题，这些横断面没有转换!", {}},
        {"a letter in a height, a distance without its height",
         good + L"60.000\r\n2 2 0.2S5 3 -1.2\r\n2 3 1\r\n70.000\r\n2 2 0.5 3\r\n2 3 1\r\n" + last,
         L"0 100\r\n200 100\r\n", {40, 80},
         hdmFile + L"桩号 60.000、70.000 的地面线有错误，这些横断面没有转换!", {}},
        // Changed: the points out of stake order were listed after the other
        // faults without their lines, and a stake alone was passed over.
        {"a ground point behind", good + last, L"0 100\r\n200 100\r\n50 120\r\n", {40, 80}, L"",
         {L"文件第3行有错:  桩号 50 小于前一桩号 200.000"}},
        {"every fault of a ground line, in its order",
         good + last,
         L"HINTCAD\r\n0 100\r\n\r\n; surveyed again\r\n50 1OO\r\n200 100\r\n120 100\r\n150\r\n200 101\r\n",
         {40, 80},
         L"",
         {L"文件第5行有错:  高程 1OO 表示有问题", L"文件第7行有错:  桩号 120 小于前一桩号 200.000",
          L"文件第8行有错:没有桩号或高程", L"文件第9行有错:  桩号 200 重复"}},
        // faults12/gc-hintcad-section-off-ground.txt at these values:
        // changed, the section at 300 was written with the ground line's
        // last elevation held flat 100 m past its end.
        {"a section beyond the ground line", good + L"300.000\r\n2 2 0.5 3 -1.2\r\n2 3 1 3 0.5\r\n" + last,
         L"0 100\r\n200 100\r\n", {40, 80},
         hdmFile + L"桩号 300.000 不在纵断自然标高(*.dmx)的范围内，这些横断面没有转换!", {}},
        // Changed: a ground line of four words (two points joined by a
        // lost line end) was a point at 40 whose second elevation was the
        // next point's stake.
        {"a ground line of four words at a section's stake", good + last,
         L"0 100\r\n40.000 100 120.000 100\r\n200 100\r\n", {80},
         hdmFile + L"桩号 40.000 的中桩地面点在纵断自然标高(*.dmx)中有错误，这些横断面没有转换!",
         {L"文件第2行有错:  数据个数不对(有4个,每行应有2至3个)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Interaction::Instance().Reset();
        GetDTManager().ResetResults();
        const std::wstring log = std::wstring(kProject) + L"\\dmxErr.log";
        fs::remove(Native(log));
        Sources({Src(L"road.hdm", c.hdm), Src(L"road.dmx", c.dmx)});
        GetDTManager().SetElevMode(2);
        std::wstring answers;
        if (!c.log.empty()) answers += L"no\n";
        if (!c.told.empty()) answers += L"ok\n";
        Script(answers);
        EXPECT_TRUE(GetDTManager().ConvertHintCad());
        const std::vector<Bghn::OneHDMData> sections = Sections(L"D:\\out\\road.bghn");
        ASSERT_EQ(sections.size(), c.stakes.size());
        for (size_t i = 0; i < sections.size(); ++i) {
            EXPECT_NEAR(sections[i].Zh, c.stakes[i], road::kSameStake) << i;
            EXPECT_NEAR(sections[i].MidElev1, 100, road::kSameElevation) << i;
            ExpectSide(sections[i].LeftArr, {{2, 100.5}, {5, 99.3}});
            ExpectSide(sections[i].RightArr, {{3, 101}, {6, 101.5}});
        }
        if (c.told.empty())
            EXPECT_FALSE(Transcribed(L"这些横断面没有转换"));
        else
            EXPECT_TRUE(Transcribed(c.told));
        if (c.log.empty())
            EXPECT_FALSE(suitetest::NativeExists(log));
        else
            EXPECT_EQ(LinesOf(suitetest::ReadText(log)), c.log);
    }
}

// The institute's .hdx faults are offered as the .hdx's, and a point line
// missing its elevation is told by its own line.
TEST_F(GroundFilesTest, TheInstitutesHdxFaultsNameTheirFileAndLine) {
    const std::wstring hdx = Src(L"road.hdx", L"2\r\n100\r\n2 2\r\n0 10\r\n-5\r\n0 10.2\r\n5 11\r\n"
                                              L"200\r\n1 1\r\n0 12\r\n0 12\r\n");
    const std::wstring zdx = Src(L"road.zdx", L"2\r\n0 10\r\n300 11\r\n");
    Sources({hdx, zdx});
    Script(L"no");
    EXPECT_TRUE(GetDTManager().ConvertInstitute());
    const std::wstring log = std::wstring(kProject) + L"\\hdxErr.log";
    EXPECT_TRUE(Transcribed(L"该.hdx文件格式有错误的地方，要查看错误日志文件" + log + L"吗？"));
    EXPECT_FALSE(Transcribed(L"该.zdx文件格式有错误的地方"));
    EXPECT_EQ(LinesOf(suitetest::ReadText(log)),
              std::vector<std::wstring>{L"第5行：桩号100处，-5左侧平距高程表示错误,高程应为实数"});
    const std::vector<Bghn::OneHDMData> sections = Sections(L"D:\\out\\road.bghn");
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_NEAR(sections[0].Zh, 200, road::kSameStake);
}

TEST_F(GroundFilesTest, EicadMissingFilesAreReported) {
    const std::wstring hdx = Src(L"road.hdx", L"100\r\n2 0.5\r\n3 1\r\n");
    struct Case {
        std::vector<std::wstring> sources;
        const wchar_t* message;
    };
    const Case cases[] = {
        {{L"T:\\src\\none.hdx"}, L"Eicad横断自然标高(*.hdx)文件不存在，请重新选择!"},
        {{hdx}, L"Eicad纵断自然标高(*.dmx)文件不存在，请重新选择!"},
    };
    for (const Case& c : cases) {
        CDTManager& m = GetDTManager();
        m.ResetFiles();
        m.SetFile(0, c.sources[0].c_str());
        for (size_t i = 1; i < c.sources.size(); ++i)
            m.AddFile(c.sources[i].c_str());
        Script(L"ok");
        EXPECT_FALSE(m.ConvertEicad());
        EXPECT_TRUE(Transcribed(std::wstring(L"Tarvel提示: ") + c.message))
            << platform::WideToUtf8(c.message);
    }
}

// Changed: slashes end the folder too; a HintCAD file without an extension
// names the road by its whole name.
TEST_F(GroundFilesTest, RoadNames) {
    struct Case {
        const wchar_t* path;
        const wchar_t* file;
        const wchar_t* eicad;
    };
    const Case cases[] = {
        {L"T:\\src\\road.hdm", L"road", L"road"},
        {L"T:/src/road.hdx", L"road", L"road"},
        {L"T:\\src\\road", L"road", L"Eicad"},
        {L"T:\\src\\a.b.hdm", L"a.b", L"a.b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::wstring(workbench::RoadNameOfFile(c.path)), c.file) << platform::WideToUtf8(c.path);
        EXPECT_EQ(std::wstring(workbench::RoadNameOfEicad(c.path)), c.eicad) << platform::WideToUtf8(c.path);
    }
}

TEST_F(GroundFilesTest, AnEicadPathWithoutAFullStopNamesTheFilesEicad) {
    const std::wstring dmx = Src(L"road.dmx", L"0 100\r\n200 100\r\n");
    const std::wstring hdx = Src(L"noext", L"100\r\n2 0.5\r\n3 1\r\n");
    const std::wstring sqx = Src(L"road.sqx", L"1250 48.6 3000\r\n");
    Sources({hdx, dmx, sqx});
    EXPECT_TRUE(GetDTManager().ConvertEicad());
    EXPECT_EQ(OutFiles(), (std::vector<std::wstring>{L"D:\\out\\Eicad.bgz", L"D:\\out\\Eicad.bghn",
                                                     L"D:\\out\\Eicad.bgs"}));
}

} // namespace

namespace {

// Without a broken-chain file the chains of the road named like the files
// convert the stakes (EICAD, the institute's profile); HintCAD's stay as
// written (above); a chosen file is used when given.
TEST_F(GroundFilesTest, StakesGoThroughTheRoadsChains) {
    CBrokenChain chain;
    chain.AddOneBC(50, 80);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\Prj\\road.dl"));
    const double continuous = chain.GetRealStake(L"100", false);
    ASSERT_GT(std::fabs(continuous - 100.0), road::kSameStake);
    const std::wstring dmx = Src(L"road.dmx", L"0 100\r\n200 100\r\n");
    const std::wstring hdx = Src(L"road.hdx", L"100\r\n2 0.5\r\n3 1\r\n");
    Sources({hdx, dmx});
    EXPECT_TRUE(GetDTManager().ConvertEicad());
    Bghn::HDMDataArray sections;
    ASSERT_TRUE(sections.InitFromBghnFile(L"D:\\out\\road.bghn", &chain));
    ASSERT_EQ(sections.GetSize(), 1);
    EXPECT_NEAR(sections[0].Zh, continuous, road::kSameStake);

    // The institute's profile the same way; a chosen chain file instead.
    suitetest::WriteText(L"T:\\Prj\\other.dl", L"");
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        GetDTManager().ResetResults();
        if (chosen) {
            ASSERT_TRUE(chain.SaveBCFile(L"T:\\src\\chosen.dl"));
            fs::remove(Native(L"T:\\Prj\\road.dl"));
            GetDTManager().SetBrokenChainFile(true, L"T:\\src\\chosen.dl");
        }
        Sources({Src(L"road.hdx", L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n"),
                 Src(L"road.zdx", L"1\r\n100 10\r\n")});
        EXPECT_TRUE(GetDTManager().ConvertInstitute());
        ZDM::CZdmZrgFile ground;
        ASSERT_TRUE(ground.Read(L"D:\\out\\road.bgz", &chain));
        ASSERT_EQ(ground.groundPoints.GetSize(), 1);
        EXPECT_NEAR(ground.groundPoints[0].stake, continuous, road::kSameStake);
    }
}

// HintCAD's stakes go through a chosen broken-chain file: the centre
// elevation is the sloping ground line's at the continuous stake.
TEST_F(GroundFilesTest, HintCadStakesGoThroughAChosenChainFile) {
    CBrokenChain chain;
    chain.AddOneBC(50, 80);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\src\\chosen.dl"));
    const double a = chain.GetRealStake(L"0", false), b = chain.GetRealStake(L"200", false);
    const double at = chain.GetRealStake(L"100", false);
    ASSERT_GT(std::fabs(at - 100.0), road::kSameStake);
    const double expected = 100.0 + (at - a) / (b - a) * 2.0;
    ASSERT_GT(std::fabs(expected - 101.0), road::kSameElevation);
    Sources({Src(L"road.hdm", L"100\r\n2 2 100.5 5 99.3\r\n2 3 101 6 101.5\r\n"),
             Src(L"road.dmx", L"0 100\r\n200 102\r\n")});
    GetDTManager().SetBrokenChainFile(true, L"T:\\src\\chosen.dl");
    EXPECT_TRUE(GetDTManager().ConvertHintCad());
    Bghn::HDMDataArray sections;
    ASSERT_TRUE(sections.InitFromBghnFile(L"D:\\out\\road.bghn", &chain));
    ASSERT_EQ(sections.GetSize(), 1);
    EXPECT_NEAR(sections[0].Zh, at, road::kSameStake);
    EXPECT_NEAR(sections[0].MidElev1, expected, road::kSameElevation);
}

} // namespace
