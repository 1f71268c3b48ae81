// The design and result queries for LISP on a small project: road K with a
// crest curve on its grade line, a standard section with a divider, the
// superelevation and widening files the cases write, and slope result and
// earthwork files written by roadstore's writers.
#include "sectiontest.h"

#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"
#include "sectionwork/calc/slopefields.h"

#include "modulekit/rbchain.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "mfc/archive.h"
#include "mfc/file.h"
#include "rx/dynlinker.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Grades +5 % to 200, then -3 %; a crest of radius 2000 at 200.
constexpr const wchar_t* kCrestGrade = L"0 100\r\n200 110 2000\r\n400 104\r\n";
// Each side: a divider belt 1 m wide rising 2 %, then a lane 7.5 m falling
// 2 % that takes widening; the same at 0 and 400.
constexpr const wchar_t* kDividedSection = L"VORL90&K\r\n"
                                           L"K0\r\nLeft\r\n3 1 2 0 0 0 0 0\r\n1 7.5 -2 0 0.3 0 0 1\r\n"
                                           L"Right\r\n3 1 2 0 0 0 0 0\r\n1 7.5 -2 0 0.3 0 0 1\r\n"
                                           L"K400\r\nLeft\r\n3 1 2 0 0 0 0 0\r\n1 7.5 -2 0 0.3 0 0 1\r\n"
                                           L"Right\r\n3 1 2 0 0 0 0 0\r\n1 7.5 -2 0 0.3 0 0 1\r\n";
// The left lane widened by 0.5 m from 0 to 100 (left widths outermost first).
constexpr const wchar_t* kLeftWidening = L"VORL40&K\r\n"
                                         L"JD1 200.000 2000.000 0.500 0.000 100.000 100.000\r\n"
                                         L"0.000 7.500 1.000 = 1.000 7.500\r\n"
                                         L"100.000 8.000 1.000 = 1.000 7.500\r\n"
                                         L"300.000 8.000 1.000 = 1.000 7.500\r\n"
                                         L"400.000 7.500 1.000 = 1.000 7.500\r\n";

constexpr double kQueryTol = 1e-6;

// The crest's values by hand: w = 0.05 + 0.03, T = wR/2, E = w²R/8; the
// parabola from VPI − T to VPI + T lies (T − |x|)²/2R below the grade line at
// x from the point, E at the point.
constexpr double kCrestW = 0.08, kCrestR = 2000;
constexpr double kCrestT = kCrestW * kCrestR / 2;
constexpr double kCrestE = kCrestW * kCrestW * kCrestR / 8;
constexpr double kCrestOrdinate = kCrestE;

// The numbers of a result, in order, and its shape: "(" and ")" for lists,
// "n" for a real, "i" for a short.
struct QueryResult {
    bool ok = false;
    std::wstring shape;
    std::vector<double> numbers;
};

class DesignQueryTest : public sectiontest::SectionProjectTest {
protected:
    void SetUp() override {
        SectionProjectTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        Roads({L"K"});
        DesignLine(0, 1);
        suitetest::WriteText(L"T:\\Prj\\K.bgs", kCrestGrade);
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        SectionProjectTest::TearDown();
    }
    static QueryResult Query(const std::wstring& text) {
        QueryResult result;
        resbuf* out = nullptr;
        result.ok = acedEvaluateLisp(text.c_str(), &out) == RTNORM;
        modulekit::RbChain chain(out);
        for (const resbuf* rb = chain.get(); rb != nullptr; rb = rb->rbnext) {
            switch (rb->restype) {
            case RTLB:
                result.shape += L"(";
                break;
            case RTLE:
                result.shape += L")";
                break;
            case RTREAL:
                result.shape += L"n";
                result.numbers.push_back(rb->resval.rreal);
                break;
            case RTSHORT:
                result.shape += L"i";
                result.numbers.push_back(rb->resval.rint);
                break;
            case RTPOINT: // a list of two numbers, as the host hands it over
            case RT3DPOINT:
                result.shape += rb->restype == RTPOINT ? L"(nn)" : L"(nnn)";
                for (int i = 0; i < (rb->restype == RTPOINT ? 2 : 3); ++i)
                    result.numbers.push_back(rb->resval.rpoint[i]);
                break;
            case RTNIL:
                result.shape += L"nil";
                break;
            default:
                result.shape += L"?";
            }
        }
        if (chain == nullptr) result.shape = L"nil";
        return result;
    }
    static void ExpectNumbers(const QueryResult& result, const std::vector<double>& numbers,
                              const std::string& what) {
        ASSERT_EQ(result.numbers.size(), numbers.size()) << what;
        for (size_t i = 0; i < numbers.size(); ++i)
            EXPECT_NEAR(result.numbers[i], numbers[i], kQueryTol) << what << " #" << i;
    }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(DesignQueryTest, DesignElevationsAtTheCentreLineNeedNoSectionFile) {
    // Two numbers arrive as a point, four as a list; the stakes keep their order.
    QueryResult two = Query(L"(dlhdm_calcmidheight \"K\" '(0 50))");
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(two.shape, L"((nnn)(nnn))");
    ExpectNumbers(two, {0, 100, 100, 50, 102.5, 102.5}, "two stakes");

    QueryResult four = Query(L"(dlhdm_calcmidheight \"K\" '(200 50 150.0 0))");
    EXPECT_EQ(four.shape, L"((nnn)(nnn)(nnn)(nnn))");
    const double at200 = 110 - kCrestOrdinate;
    // 150 lies 50 before the point, inside the curve: (T - 50)² / 2R below the grade.
    const double c = kCrestT - 50;
    const double at150 = 107.5 - c * c / (2 * kCrestR);
    ExpectNumbers(four, {200, at200, at200, 50, 102.5, 102.5, 150, at150, at150, 0, 100, 100}, "four stakes");

    // A grade file without points has no elevation anywhere.
    suitetest::WriteText(L"T:\\Prj\\K.bgs", L"");
    const QueryResult none = Query(L"(dlhdm_calcmidheight \"K\" '(0 50))");
    ExpectNumbers(none, {0, 9999, 9999, 50, 9999, 9999}, "no grade points");
}

TEST_F(DesignQueryTest, WrongArgumentsPrintTheirLineAndGiveNil) {
    const struct {
        const wchar_t* call;
        const wchar_t* line;
    } rows[] = {
        {L"(dlhdm_calcmidheight)", L"\n 函数 <DLHdm_CalcMidHeight> 需要两个参数"},
        {L"(dlhdm_calcmidheight 1 '(0 50))", L"\n 函数 <DLHdm_CalcMidHeight> 需要的第一个参数为桩号代号"},
        {L"(dlhdm_calcmidheight \"K\" \"0\")", L"\n 函数 <DLHdm_CalcMidHeight> 需要的第二个参数为桩号列表"},
        {L"(dlhdm_calcmidheight \"K\" '(0 \"50\" 100 150))", L"\n 桩号列表中的桩号应为数"},
        {L"(dlhdm_getses)", L"\n 函数 <DLHdm_GetSes> 需要两个参数"},
        {L"(dlhdm_getses \"K\")", L"\n 函数 <DLHdm_GetSes> 需要的第二个参数为桩号列表"},
        {L"(dlhdm_getses \"K\" '(0 \"a\" 1 2))", L"\n 桩号列表中的桩号应为数"},
        {L"(dlhdm_getsqxdata 5)", L"\n 函数 <kv_sqx_datb> 需要一个字符串参数!"},
        {L"(dlhdm_get3gaocha \"K\")", L"\n 函数 <DlHdm_Get3GaoCha> 需要2个参数!"},
        {L"(hdm_getroadwidth \"50\")", L"\n 函数 <Hdm_GetRoadWidth> 参数(桩号)!"},
        {L"(dlhdm_getsupstk)", L"\n 函数 <DLHDM_GetSupStk> 应该用文件名作为参数!"},
        {L"(dlhdm_getwidstk 1)", L"\n 函数 <DLHDM_GetWidStk> 应该用文件名作为参数!"},
    };
    for (const auto& row : rows) {
        suitetest::CommandLineText();
        const QueryResult result = Query(row.call);
        EXPECT_TRUE(result.ok) << platform::WideToUtf8(row.call) << ": the call itself succeeds";
        EXPECT_EQ(result.shape, L"nil") << platform::WideToUtf8(row.call);
        EXPECT_EQ(suitetest::CommandLineText(), row.line) << platform::WideToUtf8(row.call);
    }
    // An empty stake list gives nil without a word.
    EXPECT_EQ(Query(L"(dlhdm_calcmidheight \"K\" nil)").shape, L"nil");
}

TEST_F(DesignQueryTest, AGradeFileRegisteredUnderAnotherNameIsFound) {
    std::filesystem::remove(Native(L"T:\\Prj\\K.bgs"));
    EXPECT_EQ(Query(L"(dlhdm_calcmidheight \"K\" '(0 50))").shape, L"nil") << "no grade file";
    suitetest::WriteText(L"T:\\Prj\\K-new.bgs", kCrestGrade);
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"K", L"T:\\Prj\\K-new.bgs"));
    const QueryResult result = Query(L"(dlhdm_calcmidheight \"K\" '(0 50))");
    ExpectNumbers(result, {0, 100, 100, 50, 102.5, 102.5}, "registered file");
}

TEST_F(DesignQueryTest, AtACarriagewayEdgeTheDesignLineTakesTheWideningsHeightChange) {
    DesignLine(1, 1); // the left edge: superelevation puts it nowhere else
    Script(L"ok");
    QueryResult noSection = Query(L"(dlhdm_calcmidheight \"K\" '(0 50))");
    EXPECT_EQ(noSection.shape, L"nil");
    EXPECT_TRUE(Shown(L"打开标准断面文件T:\\Prj\\K.hdm错误！"));

    suitetest::WriteText(L"T:\\Prj\\K.hdm", kDividedSection);
    suitetest::WriteText(L"T:\\Prj\\K.jk", kLeftWidening);
    const QueryResult result = Query(L"(dlhdm_calcmidheight \"K\" '(50 200))");
    ASSERT_EQ(result.shape, L"((nnn)(nnn))");
    // At 50 the lane is 7.75 m: its 0.25 m falling 2 % lower the edge by
    // 0.005; the centre stands above the edge by the belt's rise less the
    // lane's fall (0.02 - 0.155).
    const double e50 = 102.5 - 0.25 * 0.02;
    const double e200 = 110 - kCrestOrdinate - 0.5 * 0.02;
    ExpectNumbers(result, {50, e50, e50 - (0.02 - 7.75 * 0.02), 200, e200, e200 - (0.02 - 8 * 0.02)},
                  "left edge");
}

TEST_F(DesignQueryTest, GradeAndDesignElevationsOfAnyGradeFile) {
    // The first string is the file; every number after it, also in lists, a stake.
    const QueryResult result =
        Query(L"(dlzdm_calcmidheight 1 \"T:\\\\Prj\\\\K.bgs\" 50 \"x\" '(200 0 150.5 7))");
    ASSERT_EQ(result.shape, L"((nn)(nn)(nn)(nn)(nn))");
    const double c = kCrestT - 49.5;
    ExpectNumbers(result,
                  {102.5, 102.5, 110, 110 - kCrestOrdinate, 100, 100, 107.525,
                   107.525 - c * c / (2 * kCrestR), 100.35, 100.35},
                  "grade file");
    EXPECT_EQ(Query(L"(dlzdm_calcmidheight 50)").shape, L"nil") << "no file named";
}

TEST_F(DesignQueryTest, AGradeFileReadsItsStakesInTheChainsOfItsOwnRoad) {
    // Road K has a break at 300 resumed as 320; the main road A has none.
    Roads({L"A", L"K"});
    suitetest::WriteText(L"T:\\Prj\\K.dl", L"VORL80\r\n300 320\r\n");
    suitetest::WriteText(L"T:\\Prj\\Kgrade.bgs", L"a0 100\r\nb350 110\r\n"); // stations 0 and 330
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"K", L"T:\\Prj\\Kgrade.bgs"));
    ExpectNumbers(Query(L"(dlzdm_calcmidheight \"T:\\\\Prj\\\\Kgrade.bgs\" 165.0)"), {105, 105},
                  "K's chains");
}

TEST_F(DesignQueryTest, TheVerticalCurvesOfAGradeFile) {
    const QueryResult result = Query(L"(dlhdm_getsqxdata \"T:\\\\Prj\\\\K.bgs\")");
    ASSERT_EQ(result.shape, L"((nnnn))");
    ExpectNumbers(result,
                  {200 - kCrestT, kCrestR, kCrestR * kCrestW, 200 + kCrestT},
                  "crest");
    EXPECT_EQ(Query(L"(dlhdm_getsqxdata \"T:\\\\Prj\\\\none.bgs\")").shape, L"nil");
}

// The section files of road K, with the superelevation file given.
void WriteSectionFiles(const wchar_t* superelevation) {
    suitetest::WriteText(L"T:\\Prj\\K.hdm", kDividedSection);
    suitetest::WriteText(L"T:\\Prj\\K.jk", kLeftWidening);
    if (superelevation != nullptr) suitetest::WriteText(L"T:\\Prj\\K.cg", superelevation);
}

// The section's own cross slopes, about the right edge (axis 2) or the
// centre line (axis 0).
std::wstring SectionSlopes(int axis) {
    return L"VORL40&K\r\nJD1 " + std::to_wstring(axis) +
           L"\r\n0.000 -2.000 2.000 = 2.000 -2.000\r\n400.000 -2.000 2.000 = 2.000 -2.000\r\n";
}

TEST_F(DesignQueryTest, TheBoardsOfTheSectionsAtTheStakes) {
    WriteSectionFiles(nullptr);
    const QueryResult result = Query(L"(dlhdm_getses \"K\" '(50 300))");
    ASSERT_EQ(result.shape,
              L"((n((ininnnn)(ininnnn))((ininnnn)(ininnnn)))(n((ininnnn)(ininnnn))((ininnnn)(ininnnn))))");
    ExpectNumbers(result, {50, 3,   1, 0,   2, 0,  0,   0, 1, 7.75, 0, -2, 0.3, 0, 0,  3,   1, 0, 2, 0,
                           0,  0,   1, 7.5, 0, -2, 0.3, 0, 0, 300,  3, 1,  0,   2, 0,  0,   0, 1, 8, 0,
                           -2, 0.3, 0, 0,   3, 1,  0,   2, 0, 0,    0, 1,  7.5, 0, -2, 0.3, 0, 0},
                  "boards");
    // An empty stake list still reads the files, then gives nil.
    EXPECT_EQ(Query(L"(dlhdm_getses \"K\" nil)").shape, L"nil");
    Script(L"ok");
    EXPECT_EQ(Query(L"(dlhdm_getses \"R\" '(50 300))").shape, L"nil") << "a road without sections";
    EXPECT_TRUE(Shown(L"打开标准断面文件T:\\Prj\\R.hdm错误！"));
}

// A widening or superelevation file with a word that is no number is no
// widening or superelevation of the road: the boards query names it by file,
// line and word and gives nil, where a width `abc` was passed over (the left
// lane 7.5 m at 300 for its 8) and a slope `abc` taken for the "=" between
// the sides (the right side's slopes read as the left's).
TEST_F(DesignQueryTest, AWideningOrSuperelevationRowWithAWordThatIsNoNumberGivesNoBoards) {
    const auto replaced = [](std::wstring text, const wchar_t* from, const wchar_t* to) {
        return text.replace(text.find(from), std::wcslen(from), to);
    };
    const struct {
        const char* label;
        const wchar_t* file;
        std::wstring text;
        const wchar_t* named;
    } rows[] = {
        {"a width abc", L"T:\\Prj\\K.jk", replaced(kLeftWidening, L"300.000 8.000", L"300.000 abc"),
         L"加宽文件T:\\Prj\\K.jk第5行有错:  宽度 abc 表示有问题，该文件未读入。"},
        {"a width in exponent form", L"T:\\Prj\\K.jk", replaced(kLeftWidening, L"100.000 8.000", L"100.000 1e2"),
         L"加宽文件T:\\Prj\\K.jk第4行有错:  宽度 1e2 表示有问题，该文件未读入。"},
        {"a slope abc", L"T:\\Prj\\K.cg", replaced(SectionSlopes(0), L"2.000 =", L"abc ="),
         L"超高文件T:\\Prj\\K.cg第3行有错:  横坡 abc 表示有问题，该文件未读入。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        WriteSectionFiles(SectionSlopes(0).c_str());
        suitetest::WriteText(row.file, row.text);
        Script(L"ok\nok");
        EXPECT_EQ(Query(L"(dlhdm_getses \"K\" '(50 300))").shape, L"nil");
        EXPECT_TRUE(Shown(row.named));
    }
}

TEST_F(DesignQueryTest, TheHeightsAcrossTheSectionAboveTheDesignLine) {
    // At 300 the left lane is 8 m: its edge 0.02 - 0.16, the right edge 0.02 - 0.15.
    const struct {
        int position, onDivider;
        const wchar_t* superelevation;
        double left, centre, right;
        const char* label;
    } rows[] = {
        {0, 1, nullptr, -0.14, 0, -0.13, "centre line on the divider's top"},
        {0, 0, nullptr, -0.16, -0.02, -0.15, "centre line at the lanes' extended surface"},
        {2, 1, nullptr, -0.16, -0.02, -0.15, "divider edge"},
        {1, 1, nullptr, 0, 0.14, 0.01, "left edge"},
        {1, 1, L"right", -0.01, 0.13, 0, "right edge"},
    };
    for (const auto& row : rows) {
        WriteSectionFiles(nullptr);
        std::filesystem::remove(Native(L"T:\\Prj\\K.cg"));
        if (row.superelevation != nullptr) suitetest::WriteText(L"T:\\Prj\\K.cg", SectionSlopes(2));
        DesignLine(row.position, row.onDivider);
        const QueryResult result = Query(L"(dlhdm_get3gaocha \"K\" 300.0)");
        ASSERT_EQ(result.shape, L"((nnn))") << row.label; // three numbers: the host's 3D point
        ExpectNumbers(result, {row.left, row.centre, row.right}, row.label);
    }
    // A whole number is a stake too.
    ExpectNumbers(Query(L"(dlhdm_get3gaocha \"K\" 300)"), {-0.01, 0.13, 0}, "whole stake");
}

TEST_F(DesignQueryTest, TheRoadWidthsOfTheMainRoad) {
    ExpectNumbers(Query(L"(hdm_getroadwidth 50)"), {0, 0}, "without a section file");
    WriteSectionFiles(SectionSlopes(0).c_str());
    ExpectNumbers(Query(L"(hdm_getroadwidth 300)"), {9, 8.5}, "widened left lane");
    ExpectNumbers(Query(L"(hdm_getroadwidth 50.0)"), {8.75, 8.5}, "half widened");

    // Sections written out of stake order are sorted first.
    std::filesystem::remove(Native(L"T:\\Prj\\K.jk"));
    std::filesystem::remove(Native(L"T:\\Prj\\K.cg"));
    suitetest::WriteText(L"T:\\Prj\\K.hdm", L"VORL90&K\r\nK400\r\nLeft\r\n1 9.5 -2 0 0 0 0 0\r\n"
                                            L"Right\r\n1 7.5 -2 0 0 0 0 0\r\nK0\r\nLeft\r\n"
                                            L"1 7.5 -2 0 0 0 0 0\r\nRight\r\n1 7.5 -2 0 0 0 0 0\r\n");
    ExpectNumbers(Query(L"(hdm_getroadwidth 100)"), {8, 7.5}, "unsorted file");
}

TEST_F(DesignQueryTest, TheControlStakesOfSuperelevationAndWideningFiles) {
    const struct {
        const wchar_t* call;
        const wchar_t* text;
        std::vector<double> stakes;
        const char* label;
    } rows[] = {
        {L"(dlhdm_getsupstk \"T:\\\\Prj\\\\s.cg\")",
         L"VORL40&K\r\nJD1 0\r\n0 -2 = -2\r\n50 -3 = 3\r\nJD2 0\r\n100 -2 = -2\r\n150 3 = -3\r\n",
         {0, 50, 100, 150},
         "disjoint curves: every stake"},
        {L"(dlhdm_getsupstk \"T:\\\\Prj\\\\s.cg\")",
         L"VORL40&K\r\nJD1 0\r\n0 -2 = -2\r\n100 -3 = 3\r\nJD2 0\r\n50 -2 = -2\r\n100 2 = 2\r\n"
         L"120 3 = -3\r\nJD3 0\r\n110 -2 = -2\r\n130 3 = -3\r\n",
         {0, 100, 120, 130},
         "overlapping curves: the inner stakes left out"},
        {L"(dlhdm_getwidstk \"T:\\\\Prj\\\\s.jk\")",
         L"VORL40&K\r\nJD1 50 100 0.5 0 10 10\r\n0 3 = 3\r\n40 3.5 = 3\r\n"
         L"JD2 80 100 0.5 0 10 10\r\n30 3 = 3\r\n60 3.5 = 3\r\n",
         {0, 40, 60},
         "widening"},
    };
    for (const auto& row : rows) {
        const std::wstring path = row.call[10] == L's' ? L"T:\\Prj\\s.cg" : L"T:\\Prj\\s.jk";
        suitetest::WriteText(path, row.text);
        const QueryResult result = Query(row.call);
        ExpectNumbers(result, row.stakes, row.label);
    }
    EXPECT_EQ(Query(L"(dlhdm_getsupstk \"T:\\\\Prj\\\\none.cg\")").shape, L"nil");
}

// A slope result unit of the kind over the steps (distance, height), its
// numbered fields 1, 2, 3 ... so that a component list shows which it takes.
HDM::CHdrUnit ResultUnit(HDM::CSlpData::ComType kind, std::initializer_list<std::pair<double, double>> steps) {
    HDM::CHdrUnit unit;
    for (auto [d, h] : steps)
        unit.m_outline.Add(HDM::CDist_High(d, h));
    HDM::CSlpData& s = unit.m_slpData;
    s.m_nComType = kind;
    double* const fields[] = {
        &slp::ShoulderWidth(s),   &slp::ShoulderGrade(s),     &slp::RectInsideH(s),       &slp::RectBottomW(s),
        &slp::RectOutsideH(s),    &slp::TrapeInsideH(s),      &slp::TrapeBottomW(s),      &slp::TrapeOutsideH(s),
        &slp::TrapeInsideGrade(s), &slp::TrapeOutsideGrade(s), &slp::LimitHight(s),       &slp::LimitGrade(s),
        &slp::LimitDistWidth(s),  &slp::BermWidth(s),         &slp::BermGrade(s),         &slp::FreeFillGrade(s),
        &slp::FreeDigGrade(s),    &slp::StraightUpHight(s),   &slp::StraightDownHight(s), &slp::UpSlopeHight(s),
        &slp::UpSlopeGrade(s),    &slp::DownSlopeHight(s),    &slp::DownSlopeGrade(s),
    };
    double value = 1;
    for (double* field : fields)
        *field = value++;
    return unit;
}

void WriteResults(const std::wstring& path, std::initializer_list<HDM::CHdrData> records) {
    HDM::CHdrDataArray array;
    for (const HDM::CHdrData& r : records)
        array.Add(r);
    ASSERT_TRUE(HDM::WriteHdrFile(path.c_str(), array));
}

TEST_F(DesignQueryTest, EachSlopeComponentKindGivesItsOwnParameters) {
    // One unit on the left of a single step 4 m out and 2 m up (n = 2), or
    // of two steps; nothing on the right.
    using K = HDM::CSlpData;
    const struct {
        K::ComType kind;
        bool twoSteps;
        const wchar_t* side;
        std::vector<double> numbers;
    } rows[] = {
        {K::kShoulder, false, L"(n(i(nn)))", {4, 0, 1, 2}},
        {K::kRectDitch, false, L"(n(i(nnn)))", {4, 1, 3, 4, 5}},
        {K::kTrapDitch, false, L"(n(i(nnnnn)))", {4, 2, 6, 9, 7, 8, 10}},
        {K::kFixedHeight, false, L"(n(i(nn)))", {4, 3, 11, 2}},
        {K::kBerm, false, L"(n(i(nn)))", {4, 4, 14, 15}},
        {K::kFree, false, L"(n(i(n)))", {4, 5, 2}},
        {K::kUpStraight, false, L"(n(i(n)))", {4, 6, 18}},
        {K::kDownStraight, false, L"(n(i(n)))", {4, 7, 19}},
        {K::kUpSlope, false, L"(n(i(nnnil)))", {4, 8, 20, 2}},
        {K::kDownSlope, false, L"(n(i(nn)))", {4, 9, 22, 2}},
        {K::kFixedWidth, false, L"(n(i(nn)))", {4, 10, 13, 2}},
        {K::kUserDefined, false, L"(nnil)", {4}},
        {K::kInterceptDitch, false, L"(nnil)", {4}},
        // Kinds with a ratio whose unit has two steps give no list; their
        // steps still count in the width.
        {K::kFixedHeight, true, L"(nnil)", {5}},
        {K::kFree, true, L"(nnil)", {5}},
        {K::kUpSlope, true, L"(nnil)", {5}},
        {K::kDownSlope, true, L"(nnil)", {5}},
        {K::kFixedWidth, true, L"(nnil)", {5}},
        {K::kShoulder, true, L"(n(i(nn)))", {5, 0, 1, 2}},
    };
    for (const auto& row : rows) {
        HDM::CHdrData record;
        record.m_dStake = 250.5;
        record.m_leftUnits.Add(row.twoSteps ? ResultUnit(row.kind, {{-4, 2}, {1, 0.5}}) : ResultUnit(row.kind, {{-4, 2}}));
        WriteResults(L"T:\\Prj\\K.hdr", {record});
        const QueryResult result = Query(L"(dlhdm_gethdr \"T:\\\\Prj\\\\K.hdr\")");
        const std::string what = "kind " + std::to_string(row.kind) + (row.twoSteps ? ", two steps" : "");
        EXPECT_EQ(result.shape, L"((n" + std::wstring(row.side) + L"(nnil)))") << what;
        std::vector<double> numbers{250.5};
        numbers.insert(numbers.end(), row.numbers.begin(), row.numbers.end());
        numbers.push_back(0);
        ExpectNumbers(result, numbers, what);
    }
}

TEST_F(DesignQueryTest, ASideListsItsComponentsInUnitOrderWithItsWholeWidth) {
    // Left: a shoulder, a free slope stepping down (a negative n) and a
    // fixed-height slope of two steps; right: a wall only.
    HDM::CHdrData first;
    first.m_dStake = 100;
    first.m_leftUnits.Add(ResultUnit(HDM::CSlpData::kShoulder, {{0.75, -0.02}}));
    first.m_leftUnits.Add(ResultUnit(HDM::CSlpData::kFree, {{3, -2}}));
    first.m_leftUnits.Add(ResultUnit(HDM::CSlpData::kFixedHeight, {{-1, 1}, {2, 1}}));
    first.m_rightUnits.Add(ResultUnit(HDM::CSlpData::kWall, {{1.5, 2}}));
    HDM::CHdrData second;
    second.m_dStake = 120;
    WriteResults(L"T:\\Prj\\K.hdr", {first, second});
    const QueryResult result = Query(L"(dlhdm_gethdr \"T:\\\\Prj\\\\K.hdr\")");
    EXPECT_EQ(result.shape, L"((n(n(i(nn))(i(n)))(nnil))(n(nnil)(nnil)))");
    ExpectNumbers(result, {100, 6.75, 0, 1, 2, 5, -1.5, 1.5, 120, 0, 0}, "two records in file order");

    WriteResults(L"T:\\Prj\\empty.hdr", {});
    EXPECT_EQ(Query(L"(dlhdm_gethdr \"T:\\\\Prj\\\\empty.hdr\")").shape, L"nil");
}

TEST_F(DesignQueryTest, AnOldSlopeResultFileGivesTheWidthsOfBothSides) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 100 << 2;
        for (double stake : {10.0, 30.0}) {
            HDM::CHdrData_Old old;
            old.m_dStake = stake;
            old.m_left.Add(HDM::CDist_High(-2, -1));
            old.m_left.Add(HDM::CDist_High(3, -1));
            old.m_right.Add(HDM::CDist_High(1.5, 1));
            old.Serialize(ar);
        }
        ar.Close();
    }
    const ULONGLONG size = file.GetLength();
    BYTE* bytes = file.Detach();
    suitetest::WriteBytes(L"T:\\Prj\\old.hdr", std::string(reinterpret_cast<const char*>(bytes), size));
    free(bytes);
    const QueryResult result = Query(L"(dlhdm_gethdr \"T:\\\\Prj\\\\old.hdr\")");
    EXPECT_EQ(result.shape, L"((n(nnil)(nnil))(n(nnil)(nnil)))");
    ExpectNumbers(result, {10, 5, 1.5, 30, 5, 1.5}, "version 100");
}

TEST_F(DesignQueryTest, AnUnreadableSlopeResultFileIsToldAndGivesNil) {
    m_checkMessageBoxes = false;
    m_expectDry = true; // the message boxes find no answer queued
    suitetest::WriteBytes(L"T:\\Prj\\bad.hdr", "not an archive");
    for (const wchar_t* call : {L"(dlhdm_gethdr \"T:\\\\Prj\\\\bad.hdr\")", L"(dlhdm_gethdr \"T:\\\\Prj\\\\none.hdr\")"}) {
        const auto told = [] {
            const auto lines = platform::Interaction::Instance().Transcript();
            return std::count_if(lines.begin(), lines.end(), [](const std::wstring& line) {
                return line.find(L"打开放坡结果文件错误_2！") != std::wstring::npos;
            });
        };
        const auto before = told();
        EXPECT_EQ(Query(call).shape, L"nil") << platform::WideToUtf8(call);
        EXPECT_GT(told(), before) << platform::WideToUtf8(call);
    }
    for (const auto& [call, line] : {std::pair{L"(dlhdm_gethdr)", L"\n函数<kv_read_hdr>需要一个字符串参数!"},
                                     std::pair{L"(dlhdm_gethdr 7)", L"\n函数<kv_read_hdr>需要一个字符串参数!"},
                                     std::pair{L"(dlhdm_getewk)", L"\n 函数 <KvReadEwk> 应该用文件名作为参数!"},
                                     std::pair{L"(dlhdm_getewk 5)", L"\n 函数 <KvReadEwk> 应该用文件名作为参数!"}}) {
        suitetest::CommandLineText();
        EXPECT_EQ(Query(call).shape, L"nil") << platform::WideToUtf8(call);
        EXPECT_EQ(suitetest::CommandLineText(), line) << platform::WideToUtf8(call);
    }
}

TEST_F(DesignQueryTest, TheEarthworkOfAStakeIsEighteenValuesInOrder) {
    HDM::CEwkDataArray records;
    HDM::CEwkData counted;
    counted.m_dStake = 40;
    for (int k = 0; k < 6; ++k) {
        counted.m_dFillArea[k] = k + 1;
        counted.m_dCutArea[k] = 10 * (k + 1);
    }
    counted.m_dClearCut = 0.25; // above the design line
    counted.m_dClearFill = 0.5; // below it
    records.Add(counted);
    HDM::CEwkData deducted = counted; // in a deducted range: not counted, areas kept
    deducted.m_dStake = 60;
    deducted.m_bValid = false;
    records.Add(deducted);
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K.ewk", records));
    const QueryResult result = Query(L"(dlhdm_getewk \"T:\\\\Prj\\\\K.ewk\")");
    EXPECT_EQ(result.shape, L"((nnnnnnnnnnnnnnnnni)(nnnnnnnnnnnnnnnnni))");
    const std::vector<double> areas{21, 210, 1, 10, 2, 20, 3, 30, 4, 40, 5, 50, 6, 60, 0.5, 0.25};
    std::vector<double> numbers{40};
    numbers.insert(numbers.end(), areas.begin(), areas.end());
    numbers.push_back(1);
    numbers.push_back(60);
    numbers.insert(numbers.end(), areas.begin(), areas.end());
    numbers.push_back(0);
    ExpectNumbers(result, numbers, "a counted and a deducted stake");

    m_checkMessageBoxes = false;
    m_expectDry = true;
    EXPECT_EQ(Query(L"(dlhdm_getewk \"T:\\\\Prj\\\\none.ewk\")").shape, L"nil");
}

} // namespace
