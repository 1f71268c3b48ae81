// The hand-over to levelsheet with a scripted stand-in for it: the stake
// list it opens, one-stake and loop requests served from a measured line of
// a survey drawing, the scales asked once a request, what ends the loop, and
// the ground line texts of measured lines.
#include "groundtest.h"

#include "sectionwork/groundtools/groundeditor.h"

#include "testkit/dialogsteps.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "drafting/entcreate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using groundtest::kGroundX0;
using groundtest::kGroundY0;

// Formats a point as typed at a prompt, at the six decimals of std::to_wstring.
std::wstring PointText(double x, double y) {
    return std::to_wstring(x) + L"," + std::to_wstring(y);
}

// A measured polyline of survey drawing units at (kGroundX0 + dx, kGroundY0 + dy).
void MeasuredPolyline(const std::vector<std::pair<double, double>>& vertices) {
    auto* polyline = new AcDbPolyline();
    for (const auto& [dx, dy] : vertices)
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(kGroundX0 + dx, kGroundY0 + dy));
    AcDbObjectId id;
    ASSERT_EQ(KV::Append(polyline, id), Acad::eOk);
    // Once appended, the polyline belongs to the drawing; it must be closed, not deleted, before
    // the pick can open it.
    polyline->close();
}

// The answers that pick the measured polyline through its first vertex,
// its centre at the survey origin and the centre elevation 100.
std::wstring PickAnswers(double firstDx, double firstDy) {
    // The order is that of the prompts: line, centre, elevation. A changed prompt order would feed
    // each answer to the wrong question.
    return PointText(kGroundX0 + firstDx, kGroundY0 + firstDy) + L"\n" + PointText(kGroundX0, kGroundY0) +
           L"\n100\n";
}

// Counts transcript lines that carry the dialog's id in brackets, so a dialog shown twice counts
// twice.
int DialogsShown(const wchar_t* id) {
    int shown = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown += line.find(std::wstring(L"[dialog ") + id + L"]") != std::wstring::npos ? 1 : 0;
    return shown;
}

class GroundEditorTest : public groundtest::GroundToolsTest {
protected:
    void SetUp() override {
        GroundToolsTest::SetUp();
        platform::Interaction::Instance().Reset();
        // The scales are remembered outside the fixture; without this, a test could skip the
        // scales dialog and its scripted answers would shift.
        sectionwork::groundtools::ForgetGroundPickScales();
        // Left 10 m up 1, the centre, a vertical step at 5 m right, 12 m right.
        MeasuredPolyline({{-10, 1}, {0, 0}, {5, -0.5}, {5, -1.5}, {12, -1}});
    }
    static CArray<double, double> Stakes(std::initializer_list<double> stakes) {
        CArray<double, double> out;
        for (double s : stakes)
            out.Add(s);
        return out;
    }
};

// Scales 1000 and 1000: one drawing unit one metre either way.
const std::wstring kScalesOneToOne = step::Lines({step::Set(CScaDlg::IDC_SCA_VERTICAL, L"1000"),
                                                  step::Click(CScaDlg::IDC_SCA_CONFIRM)}) + L"\n";

TEST_F(GroundEditorTest, AOneStakeRequestGetsTheMeasuredLineAndTheStakeListIsGone) {
    // The first run copies the stake list, since the original is gone by the end, and requests
    // stake 100. The empty second entry makes no request and so ends the loop.
    Plan({"save T:\\Prj\\list-seen.inp | request 100 | copy-temp", ""});
    Script(kScalesOneToOne + PickAnswers(-10, 1));
    RunGroundInputHandOver(L"K", Stakes({100, 20.25}));

    const std::vector<std::wstring> runs = EditorRuns();
    ASSERT_EQ(runs.size(), 2u);
    const CString list = sectionwork::groundtools::StakeListFilePath();
    EXPECT_EQ(runs[0], L"args=1|open=" + std::wstring(list.GetString()) + L"|project=T:\\Prj|road=K|result=");
    // The stakes keep the order they were passed in, at four decimals; nothing sorts them on the
    // way.
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\list-seen.inp"), "100.0000\r\n20.2500\r\n");
    // The line's trailing blank does not survive the shared record, whose
    // fields read trimmed.
    EXPECT_EQ(runs[1], L"args=1|open=" + ExchangeFile() + L"|project=T:\\Prj|road=K|result=100 100.0000 " +
                           L"-10.0000 101.0000 5.0000 99.5000 5.0000 98.5000 12.0000 99.0000");
    EXPECT_FALSE(suitetest::NativeExists(list.GetString())) << "the stake list removed";
    EXPECT_FALSE(suitetest::NativeExists(ExchangeFile())) << "the exchange file removed";
    EXPECT_EQ(DialogsShown(L"381"), 1);
}

TEST_F(GroundEditorTest, ALoopRequestReplacesAStakesLineAtTheEndAndAsksTheScalesOnce) {
    // The exchange file levelsheet leaves holds stakes 100 and 200.
    Plan({"temp 100 1 -5 2 5 3\\n200 4 -5 5 5 6 | request 循环提取",
          "save T:\\Prj\\loop.txt | request 300 | copy-temp", "save T:\\Prj\\last.txt"});
    // Stake 100 gets scales and picks, stake 150 only picks, and the blank line ends the loop. The
    // final cancel answers the scales dialog of the separate request for stake 300.
    Script(L"100\n" + kScalesOneToOne + PickAnswers(-10, 1) + L"150\n" + PickAnswers(-10, 1) + L"\n" +
           L"cancel\n");
    RunGroundInputHandOver(L"K", Stakes({100, 200}));

    const std::vector<std::wstring> runs = EditorRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NE(runs[1].find(L"|result=" + ExchangeFile()), std::wstring::npos) << "the loop's result is the file";
    const std::string line100 = "100.000000 100.0000 -10.0000 101.0000 5.0000 99.5000 5.0000 98.5000 12.0000 99.0000";
    const std::string line150 = "150.000000 100.0000 -10.0000 101.0000 5.0000 99.5000 5.0000 98.5000 12.0000 99.0000";
    // The old line of stake 100 is dropped and the new one appended, so 200 moves to the front
    // with its text untouched. Stake 150 had no line and is simply added.
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\loop.txt"), "200 4 -5 5 5 6\r\n" + line100 + "\r\n" + line150 + "\r\n");
    EXPECT_EQ(DialogsShown(L"381"), 2) << "once for the loop's two stakes, once for the next request";
    EXPECT_NE(runs[2].find(L"|result="), std::wstring::npos);
    // Taking the text from the mark to the end proves that nothing follows it.
    EXPECT_EQ(runs[2].substr(runs[2].find(L"|result=")), L"|result=") << "the cancelled scales give no line";
}

// The old line may be removed only once a new one has been obtained; a cancel in between must not
// lose the stake's data.
TEST_F(GroundEditorTest, CancellingTheScalesInALoopKeepsTheStakesOldLine) {
    Plan({"temp 100 1 -5 2 5 3 | request 循环提取", "save T:\\Prj\\loop.txt"});
    Script(L"100\ncancel\n\n");
    RunGroundInputHandOver(L"K", Stakes({100}));
    ASSERT_EQ(EditorRuns().size(), 2u);
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\loop.txt"), "100 1 -5 2 5 3\r\n");
}

// Each row starts with an exchange file already on disk, and each must end with it gone, even when
// the editor never ran. The second row plans two runs but expects one, which shows that a file
// without a request does not start another round.
TEST_F(GroundEditorTest, TheLoopEndsOnAnExchangeFileWithoutARequestOrWithoutTheEditor) {
    struct Row {
        const char* name;
        bool installed;
        std::vector<std::string> plan;
        size_t runs;
        int missingTold;
    };
    const Row rows[] = {
        {"no exchange file", true, {""}, 1, 0},
        {"an exchange file without a request", true, {"copy-temp", "copy-temp"}, 1, 0},
        {"a stale exchange file and no levelsheet", false, {}, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::Interaction::Instance().Reset();
        // The shared block outlives a row, so a request left in it could keep the next row's loop
        // going.
        Share::ResetBlock();
        if (row.installed) InstallEditor(); else RemoveEditor();
        Plan(row.plan);
        suitetest::WriteText(ExchangeFile(), L"100 1 -5 2 5 3\r\n");
        // The message about the missing editor needs an answer; the other rows show no box, so a
        // queued ok would be left over there.
        if (!row.installed) Script(L"ok\n");
        RunGroundInputHandOver(L"K", Stakes({100}));
        EXPECT_EQ(EditorRuns().size(), row.runs);
        EXPECT_EQ(groundtest::TimesTold(L"找不到levelsheet.exe程序!!!"), row.missingTold);
        EXPECT_FALSE(suitetest::NativeExists(ExchangeFile()));
    }
}

// The path contains blanks and quotes and is longer than the 260 characters of MAX_PATH, so faulty
// quoting or a fixed buffer would split or cut it.
TEST_F(GroundEditorTest, ALongPathWithBlanksReachesTheEditorWhole) {
    std::wstring path = L"T:\\Prj\\a folder \"quoted\"";
    // The start has 24 characters and each step adds 11, so the loop stops at 299 and the file
    // name brings the path to 306.
    while (path.size() < 290)
        path += L"\\sub folder";
    path += L"\\K.bghn";
    ASSERT_GT(path.size(), 300u);
    Plan({""});
    ASSERT_TRUE(RunGroundElevEditor(path.c_str()));
    const std::vector<std::wstring> runs = EditorRuns();
    ASSERT_EQ(runs.size(), 1u);
    // args=1 shows that the whole path arrived as a single argument.
    EXPECT_EQ(runs[0].substr(0, runs[0].find(L"|project=")), L"args=1|open=" + path);
}

struct MeasuredRow {
    const char* name;
    std::vector<AcGePoint3d> vertices;
    const wchar_t* text;
};

// z stays 0 because the height of a measured point is read from its y distance to the centre, not
// from z.
AcGePoint3d SurveyAt(double dx, double dy) {
    return AcGePoint3d(kGroundX0 + dx, kGroundY0 + dy, 0);
}

TEST(GroundLineText, MeasuredLinesGiveTheirGroundLines) {
    // Drawing direction does not matter: offsets always come out from left to right. Without a
    // vertex at the centre its elevation stays 0.0000 and is not interpolated, while two vertices
    // there give the second one in brackets. At a step, the outer elevation comes first on the
    // left, so -3 lists 101 before 100.5.
    const MeasuredRow rows[] = {
        {"left to right",
         {SurveyAt(-10, 1), SurveyAt(0, 0), SurveyAt(5, -0.5), SurveyAt(5, -1.5), SurveyAt(12, -1)},
         L"K 100.0000 -10.0000 101.0000 5.0000 99.5000 5.0000 98.5000 12.0000 99.0000 "},
        {"right to left",
         {SurveyAt(12, -1), SurveyAt(5, -1.5), SurveyAt(5, -0.5), SurveyAt(0, 0), SurveyAt(-10, 1)},
         L"K 100.0000 -10.0000 101.0000 5.0000 99.5000 5.0000 98.5000 12.0000 99.0000 "},
        {"a LINE from its right end without a centre point", {SurveyAt(8, 2), SurveyAt(-4, -1)},
         L"K 0.0000 -4.0000 99.0000 8.0000 102.0000 "},
        {"a step on the left (outer elevation first) and two centre elevations",
         {SurveyAt(-6, 2), SurveyAt(-3, 1), SurveyAt(-3, 0.5), SurveyAt(0, 0), SurveyAt(0, -1)},
         L"K 100.0000(99.0000) -6.0000 102.0000 -3.0000 101.0000 -3.0000 100.5000 "},
    };
    for (const MeasuredRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The 100 is the section's stake; it does not appear in the text, which starts with the
        // label passed in.
        Bghn::CBghData section(100);
        ASSERT_TRUE(sectionwork::groundtools::SectionFromMeasuredLine(row.vertices, SurveyAt(0, 0), 100, 1000,
                                                                      1000, section));
        EXPECT_EQ(sectionwork::groundtools::GroundLineText(L"K", section), CString(row.text));
    }
}

// A scale of 1000 makes one drawing unit a metre. With 1000 across and 100 in height, the point 10
// units right and 10 up lies at 10 m and rises 1 m, so 50 becomes 51.
TEST(GroundLineText, TheScalesTurnDrawingUnitsIntoMetres) {
    Bghn::CBghData section(0);
    const AcGePoint3d centre(kGroundX0, kGroundY0, 0);
    ASSERT_TRUE(sectionwork::groundtools::SectionFromMeasuredLine(
        {centre, AcGePoint3d(kGroundX0 + 10, kGroundY0 + 10, 0)}, centre, 50, 1000, 100, section));
    EXPECT_EQ(sectionwork::groundtools::GroundLineText(L"0", section), CString(L"0 50.0000 10.0000 51.0000 "));
    Bghn::CBghData empty(0);
    // Without vertices there is no ground line, and the caller learns it from the return value.
    EXPECT_FALSE(sectionwork::groundtools::SectionFromMeasuredLine({}, centre, 50, 1000, 100, empty));
}

// Equal stakes are both kept, so the count does not change, and negative stakes come first.
TEST(SortStakes, AscendingInPlace) {
    CArray<double, double> stakes;
    for (double s : {30.0, 10.0, 20.0, 10.0, -5.0})
        stakes.Add(s);
    SortStakes(stakes);
    EXPECT_EQ(std::vector<double>(stakes.GetData(), stakes.GetData() + stakes.GetSize()),
              (std::vector<double>{-5, 10, 10, 20, 30}));
}

} // namespace
