// Route labels: the persisted style texts and choices, the command's host
// state, a whole run on a staked road and its repetition, the undo of a run,
// the feature points' texts, sides and sizes, the spiral texts and the
// element tangent intersection points against values worked out by hand.
#include "routetest.h"

#include "rampmarks/labels/routelabels.h"

#include "roadcore/frame/drawsettings.h"

#include "drafting/cadvar.h"
#include "editorkit/edutil.h"
#include "testkit/dialogsteps.h"
#include "testkit/tracelines.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/line3d.h"
#include "ge/planpoint.h"
#include "hostui/acui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using routetest::At;
using routetest::LastMessageBox;
using routetest::Curve;
using routetest::kE;
using routetest::kN;
using routetest::P;
namespace step = suitetest::step;
using RouteDlg = rampmarks::CDimRouteDlg;

// Distances in drawing units, for points whose position follows exactly from the drawn lines and
// arcs.
constexpr double kPlaceTol = 1e-3;
// The spirals are drawn as polylines of arcs: the tangents at their ends,
// and so their tangent points, agree with the clothoid's within this.
constexpr double kDrawnSpiralTol = 1e-2;
// In all three tags the part after the underscore is the road's stake code, here K. For a road
// without a stake definition the tests below look for the road's name in that place instead.
constexpr const wchar_t* kPointTag = L"DimPCCPoint_K";
constexpr const wchar_t* kSpiralTag = L"DimSpiralText_K";
constexpr const wchar_t* kTangentTag = L"DimTangentInterPt_K";

// Copies into a std::wstring so that the checks compare contents. Comparing the bare wchar_t
// pointers would compare addresses.
std::wstring Wide(const CString& text) {
    return text.GetString();
}

// A station as the labels write it in full form: "K0+391.955".
std::wstring StationText(double station) {
    // The width 7 counts the decimal point and the three decimals, so shorter stations are padded
    // with zeros: 41.955 gives "K0+041.955". The "K0+" is fixed, so this holds only for stations
    // from 0 to below 1000.
    CString text;
    text.Format(L"K0+%07.3f", station);
    return text.GetString();
}

// The host's dialog data of the route dialog, written as the dialog would.
void Store(const wchar_t* key, const wchar_t* text) {
    // The dialog name and the key together address the stored value, so both have to match what
    // the dialog itself uses. A failed ASSERT leaves only this helper; the calling test runs on.
    CAdUiBaseDialog data;
    data.SetDialogName(L"rampmarks:CDimRouteDlg");
    ASSERT_TRUE(data.SetDialogData(key, text));
}
// The overload is chosen by the argument's type: the tick switches are stored as DWORD, the style
// texts as strings. A plain int literal would not say which is meant, so callers pass a DWORD.
void Store(const wchar_t* key, DWORD value) {
    CAdUiBaseDialog data;
    data.SetDialogName(L"rampmarks:CDimRouteDlg");
    ASSERT_TRUE(data.SetDialogData(key, value));
}

// Tests of one label kind put a road in the drawing, build a CDimRoute from its id with Labeller,
// call Init and then that kind's own method. Tests of a whole run call Dim alone, or go through
// the command. Tests that draw a road in each turn of a loop end the turn with Clear, so that
// counts and text lists see one road only.
class RouteLabelTest : public routetest::RouteTest {
protected:
    // The style with both lines, midpoints, dot and leader as given.
    static DimPCCPointStyle PointStyle(int first, int second, int content = 0, int midpoint = 0) {
        // Line codes as the cases below show them: 0 the name, 1 the station, 2 the neighbouring
        // element's parameter, 3 nothing. With code 2, a content of 0 gives A= and 1 gives L=.
        // Position, direction, distance, dot and leader keep the struct's defaults; a test that
        // needs them sets them on the returned copy.
        DimPCCPointStyle style;
        style.firstLine = first;
        style.secondLine = second;
        style.spiralContent = content;
        style.labelMidpoint = midpoint;
        return style;
    }
    // The circles of the feature-point layer: centre and radius.
    std::vector<std::pair<AcGePoint3d, double>> Dots() const {
        // Tests index this result by junction, so they depend on the circles being visited in the
        // order they were drawn, which is road order.
        std::vector<std::pair<AcGePoint3d, double>> dots;
        suitetest::ForEachEntity<AcDbCircle>(
            Db(), [&](const AcDbCircle& c) { dots.emplace_back(c.center(), c.radius()); },
            suitetest::EntityFilter().Layer(rampmarks::kPointLayer));
        return dots;
    }
    // The lines of a layer: start and end.
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> Lines(const wchar_t* layer) const {
        // Start and end are kept apart because the tests rely on the direction: a leader starts at
        // its feature point, and a tangent line ends at the intersection point.
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& l) { lines.emplace_back(l.startPoint(), l.endPoint()); },
            suitetest::EntityFilter().Layer(layer));
        return lines;
    }
};

// --- persisted choices ------------------------------------------------------

TEST_F(RouteLabelTest, StyleTextsSplitIntoExactlyTheirPartsOrKeepTheDefaults) {
    // A point style is ten parts separated by apostrophes, the fourth being the distance, which is
    // written back with six decimals. A text with any other number of parts is refused as a whole:
    // the 5 in the row of 11 parts must not survive, and the distance comes back as 10.
    const struct {
        const wchar_t* text;
        bool read;
        const wchar_t* back; // written again after reading
    } points[] = {
        {L"0'0'0'10'1'1'1'0'0'0", true, L"0'0'0'10.000000'1'1'1'0'0'0"},
        {L"3'1'1'7.25'2'1'0'2'3'1", true, L"3'1'1'7.250000'0'1'0'2'3'1"}, // a switch stored as 2 is off
        {L"0'0'0'10'1'1'1'0'0", false, L"0'0'0'10.000000'0'0'0'0'0'0"},   // 9 parts
        {L"0'0'0'5'1'1'1'0'0'0'0", false, L"0'0'0'10.000000'0'0'0'0'0'0"}, // 11 parts
    };
    for (const auto& c : points) {
        DimPCCPointStyle style;
        // The 9 is there to be overwritten. If a refused text left the style untouched, the 9
        // would turn up in the text written back, where the defaults are expected.
        style.position = 9;
        EXPECT_EQ(rampmarks::ReadPointStyleText(c.text, style), c.read) << platform::WideToUtf8(c.text);
        EXPECT_EQ(Wide(rampmarks::PointStyleText(style)), c.back) << platform::WideToUtf8(c.text);
    }
    // Spiral styles have five parts under the same rule. In the rows of four and six parts the
    // readable 2, 1, 1 and 3.5 must all give way to the defaults.
    const struct {
        const wchar_t* text;
        bool read;
        const wchar_t* back;
    } spirals[] = {
        {L"0'0'0'10'0", true, L"0'0'0'10.000000'0"},
        {L"2'1'1'3.5'1", true, L"2'1'1'3.500000'1"},
        {L"2'1'1'3.5", false, L"0'0'0'10.000000'0"},
        {L"2'1'1'3.5'1'1", false, L"0'0'0'10.000000'0"},
    };
    for (const auto& c : spirals) {
        SpiralParamStyle style;
        EXPECT_EQ(rampmarks::ReadSpiralStyleText(c.text, style), c.read) << platform::WideToUtf8(c.text);
        EXPECT_EQ(Wide(rampmarks::SpiralStyleText(style)), c.back) << platform::WideToUtf8(c.text);
    }
}

// A locale whose decimal separator is a comma, made in the sandbox when the
// system has none; false when none can be had.
bool UseDecimalCommaLocale(const std::filesystem::path& folder, suitetest::EnvGuard& env) {
    // Only the numeric category is changed. setlocale returns null and changes nothing when a name
    // is unknown; on success the comma locale stays in force after the return, so the caller has
    // to set "C" again.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
    const std::filesystem::path made = folder / "locales";
    std::filesystem::create_directories(made);
    // The path is in single quotes for the shell, and the output is dropped. The -c option lets
    // localedef write the locale even after warnings.
    const std::string command =
        "localedef -c -i de_DE -f UTF-8 '" + (made / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // The exit status is not used: whether the locale can be had is decided by the last setlocale
    // alone, which also covers a missing localedef.
    [[maybe_unused]] const int status = std::system(command.c_str());
    // The C library looks for locales under LOCPATH when setlocale is called, so it has to be set
    // before the second attempt.
    env.Set("LOCPATH", made.string());
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST_F(RouteLabelTest, TheWrittenStyleKeepsAPointUnderACommaLocale) {
    if (!UseDecimalCommaLocale(m_root, SandboxEnv())) GTEST_SKIP() << "no locale with a decimal comma";
    DimPCCPointStyle point;
    point.distance = 2.5;
    SpiralParamStyle spiral;
    spiral.distance = 12.75;
    // Writing and reading both happen while the comma is in force. Formatting by the locale would
    // give "2,500000", and parsing by it would stop at the point and read 2.
    const std::wstring pointText = Wide(rampmarks::PointStyleText(point));
    const std::wstring spiralText = Wide(rampmarks::SpiralStyleText(spiral));
    DimPCCPointStyle back;
    const bool read = rampmarks::ReadPointStyleText(pointText.c_str(), back);
    // Back to "C" before the first check, so that neither the messages nor later tests run with a
    // decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(pointText, L"0'0'0'2.500000'0'0'0'0'0'0");
    EXPECT_EQ(spiralText, L"0'0'0'12.750000'0");
    EXPECT_TRUE(read);
    // Exact comparison is fine here, since 2.5 has an exact binary form and six decimals hold all
    // of it.
    EXPECT_EQ(back.distance, 2.5);
}

TEST_F(RouteLabelTest, TheDialogReadsItsStoredChoicesOnlyAsStored) {
    // The loop does not clear the stored data between cases, so the case with nothing stored has
    // to come first; the later ones write all four switches and the point style. Two sets of
    // defaults show up: with no text stored the dialog starts with 1'1'1 in the middle, while a
    // text that cannot be read leaves the style's own 0'0'0.
    const struct {
        const char* what;
        DWORD switches[4]; // 0 stores none
        const wchar_t* pointText;
        BOOL ticked[4];
        const wchar_t* pointStyle;
    } cases[] = {
        {"nothing stored", {0, 0, 0, 0}, nullptr, {FALSE, FALSE, FALSE, FALSE}, L"0'0'0'10.000000'1'1'1'0'0'0"},
        {"1 ticks, 2 does not", {1, 2, 1, 2}, L"1'1'0'4'1'0'1'1'0'0", {TRUE, FALSE, TRUE, FALSE},
         L"1'1'0'4.000000'1'0'1'1'0'0"},
        {"a style text of 9 parts", {1, 1, 1, 1}, L"1'1'0'4'1'0'1'1'0", {TRUE, TRUE, TRUE, TRUE},
         L"0'0'0'10.000000'0'0'0'0'0'0"},
    };
    const wchar_t* keys[4] = {L"m_bDimPPCPoint", L"m_bDimPPCParam", L"m_bDimStake", L"m_bDimInterPt"};
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i)
            if (c.switches[i] != 0) Store(keys[i], c.switches[i]);
        if (c.pointText != nullptr) Store(L"m_PPCPointStyle", c.pointText);
        // The steps are queued before DoModal, which does not return until they have closed the
        // dialog.
        Script(L"cancel");
        RouteDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        const BOOL ticked[4] = {dialog.m_bDimPPCPoint, dialog.m_bDimPPCParam, dialog.m_bDimStake,
                                dialog.m_bDimInterPt};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ticked[i], c.ticked[i]) << c.what << " " << i;
        EXPECT_EQ(Wide(rampmarks::PointStyleText(dialog.m_pointStyle)), c.pointStyle) << c.what;
        // No case stores a spiral style, so it stays at its defaults whatever is stored for the
        // points.
        EXPECT_EQ(Wide(rampmarks::SpiralStyleText(dialog.m_spiralStyle)), L"0'0'0'10.000000'0") << c.what;
    }
}

TEST_F(RouteLabelTest, OkWithNothingTickedSaysSoAndKeepsTheDialogOpen) {
    // The first step presses the dialog's OK, the second answers the message box, the third
    // cancels the dialog. Had the first OK closed it, DoModal would not return IDCANCEL.
    Script(step::Lines({L"ok", L"OK", L"cancel"}));
    RouteDlg dialog;
    dialog.m_roadId = Road();
    // Counted after the road is drawn, so that only entities added by the dialog would make a
    // difference.
    const size_t before = All();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "still open after the message";
    EXPECT_NE(LastMessageBox().find(L"请选择标注内容!"), std::wstring::npos) << platform::WideToUtf8(LastMessageBox());
    EXPECT_EQ(All(), before);
}

// --- the command ------------------------------------------------------------

TEST_F(RouteLabelTest, TheCommandPutsBackCmdechoAndTheDraftingVariablesOnEveryWayOut) {
    Road();
    const struct {
        const char* what;
        std::wstring steps;
    } runs[] = {
        {"the pick cancelled", L"<esc>"},
        {"a pick on another layer, then Enter", At(2000, 2000) + L"\n"},
        {"a whole run with an undo mark",
         step::Lines({At(100, 0), step::Check(RouteDlg::IDC_DIM_TANGENTS), L"ok"})},
    };
    for (const auto& run : runs) {
        // Both variables are set again before each run, so that one run's result cannot hide
        // another's. The values are not zero, which makes a command that merely resets them to 0
        // fail.
        ASSERT_EQ(Tarvel::setSysVar(L"cmdecho", static_cast<short>(1)), Tarvel::kSysVarOk);
        ASSERT_EQ(KV::SetCADVar(L"ANGBASE", 0.5), RTNORM);
        Script(run.steps);
        // Leaving at the pick also counts as a normal end: RTNORM is expected on all three ways
        // out.
        EXPECT_EQ(rampmarks::RouteFn(), RTNORM);
        short echo = 0;
        Tarvel::getSysVar(L"cmdecho", echo);
        EXPECT_EQ(echo, 1) << run.what;
        EXPECT_DOUBLE_EQ(KV::GetCADDblVar(L"ANGBASE"), 0.5) << run.what;
    }
    EXPECT_EQ(Count(rampmarks::kTangentLayer, kTangentTag), 9u) << "three points: two lines and a name each";
}

TEST_F(RouteLabelTest, AWholeRunLabelsEveryKindOnceAndASecondRunReplacesIt) {
    Road();
    // The pick at (100, 0) chooses the road before the dialog opens; the four checks then tick one
    // label kind each.
    const std::wstring run = step::Lines({At(100, 0), step::Check(RouteDlg::IDC_DIM_POINTS),
                                          step::Check(RouteDlg::IDC_DIM_SPIRALS), step::Check(RouteDlg::IDC_DIM_STAKES),
                                          step::Check(RouteDlg::IDC_DIM_TANGENTS), L"ok"});
    Script(run);
    rampmarks::RouteFn();

    const size_t stakes = Count(CStakeDimUnit::m_sLayer, L"AUTO_STK_K");
    EXPECT_GT(stakes, 0u) << "the road library's station labels";
    // The feature points, both lines their names from the "Chinese" set.
    EXPECT_EQ(Texts(rampmarks::kPointLayer, kPointTag),
              (std::vector<std::wstring>{L"ZH", L"ZH", L"HY", L"HY", L"R=200.000", L"R=200.000", L"YH", L"YH", L"HZ",
                                         L"HZ"}));
    EXPECT_EQ(Texts(rampmarks::kSpiralLayer, kSpiralTag), (std::vector<std::wstring>{L"A=100.000", L"A=100.000"}));
    EXPECT_EQ(Count(rampmarks::kSpiralLayer, L"DimSpiralParam_K"), 0u) << "the curve tables' tag stays theirs";
    EXPECT_EQ(Texts(rampmarks::kTangentLayer, kTangentTag),
              (std::vector<std::wstring>{L"HJD1", L"YJD1", L"HJD2"}));

    // The counts per layer show which kind was doubled, if one was. The count of everything also
    // catches entities left on a layer not looked at here.
    const size_t points = Count(rampmarks::kPointLayer), spirals = Count(rampmarks::kSpiralLayer),
                 tangents = Count(rampmarks::kTangentLayer), all = All();
    // The same steps again on the same road. Were the old labels not erased first, the ten point
    // texts would become twenty.
    Script(run);
    rampmarks::RouteFn();
    EXPECT_EQ(Count(rampmarks::kPointLayer), points);
    EXPECT_EQ(Count(rampmarks::kSpiralLayer), spirals);
    EXPECT_EQ(Count(rampmarks::kTangentLayer), tangents);
    EXPECT_EQ(Count(CStakeDimUnit::m_sLayer, L"AUTO_STK_K"), stakes);
    EXPECT_EQ(All(), all);
}

TEST_F(RouteLabelTest, OneUndoTakesARunBackWhateverSetTheMark) {
    // The second case ticks the stations but can draw none, so the undo mark cannot depend on
    // station labels having been made. The tangent points are ticked in all cases, so each run
    // does draw something to take back.
    const struct {
        const char* what;
        const wchar_t* code; // the road's stake code, null for none
        int stakes, tangents;
    } cases[] = {
        {"only the tangent points", L"K", 0, 1},
        {"stations ticked on a road without a stake code", nullptr, 1, 1},
        {"stations and tangent points of a staked road", L"K", 1, 1},
    };
    for (const auto& c : cases) {
        const AcDbObjectId road = Road(c.code);
        const size_t before = All();
        // The four switches after the road are, in order, feature points, spiral texts, stations
        // and tangent points. The two optional styles follow, the point style before the spiral
        // style.
        rampmarks::CDimRoute route = Labeller(road, 0, 0, c.stakes, c.tangents);
        ASSERT_TRUE(route.Dim()) << c.what;
        EXPECT_GT(All(), before) << c.what;
        if (c.code == nullptr) {
            EXPECT_EQ(Count(CStakeDimUnit::m_sLayer), 0u) << c.what << ": no stations";
        }
        KV::UndoB();
        // Checked from both sides: the equal total shows that nothing of the run is left, and the
        // five axis elements show that the undo did not go past the mark and take the road too.
        EXPECT_EQ(All(), before) << c.what;
        EXPECT_EQ(Count(L"Axis"), 5u) << c.what << ": the road itself stays";
        Clear();
    }
}

TEST_F(RouteLabelTest, WithoutACharacterFileOrTemplateTheRunSaysSoAndDrawsNothing) {
    // Without the template, Init has nothing to make the user's character file from. All four
    // kinds are ticked below, so the unchanged count shows that the run stops before drawing any
    // of them.
    std::filesystem::remove(suitetest::Native(routetest::kCharTemplate));
    const AcDbObjectId road = Road();
    const size_t before = All();
    // Emptied first so that the message found below can only come from this run.
    acedClearCommandLineText();
    rampmarks::CDimRoute route = Labeller(road, 1, 1, 1, 1);
    EXPECT_FALSE(route.Dim());
    EXPECT_NE(suitetest::CommandLineText().find(L"\n提示：没有找到特征点标注字符文件PCCPointChar.xml。"),
              std::wstring::npos);
    EXPECT_EQ(All(), before);
}

TEST_F(RouteLabelTest, ARunWithoutAProjectSettingsFileCopiesTheInstallationsOne) {
    const AcDbObjectId road = Road();
    std::filesystem::remove(suitetest::Native(L"T:\\Prj\\kvvrcfg.ini"));
    rampmarks::CDimRoute route = Labeller(road, 1, 0, 0, 0);
    // Init alone does the copying; nothing has to be labelled for it. The path it keeps is that of
    // the project's file, although that file did not exist when it started.
    ASSERT_TRUE(route.Init());
    EXPECT_EQ(Wide(route.m_sIniPath), L"T:\\Prj\\kvvrcfg.ini");
    EXPECT_TRUE(std::filesystem::exists(suitetest::Native(L"T:\\Prj\\kvvrcfg.ini")));
    EXPECT_TRUE(std::filesystem::exists(suitetest::Native(routetest::kCharUser))) << "the template copied";
}

// --- feature points ---------------------------------------------------------

TEST_F(RouteLabelTest, TheTwoLinesOfEachFeaturePoint) {
    const std::wstring zh = StationText(Curve::ZH()), hy = StationText(Curve::HY()),
                       yh = StationText(Curve::YH()), hz = StationText(Curve::HZ());
    const struct {
        const char* what;
        DimPCCPointStyle style;
        std::vector<std::wstring> texts; // in road order, line 1 then line 2
    } cases[] = {
        {"names, midpoints on", PointStyle(0, 0, 0, 1),
         {L"ZH", L"ZH", L"HY", L"HY", L"R=200.000", L"R=200.000", L"YH", L"YH", L"HZ", L"HZ"}},
        {"the next element's length, nothing below", PointStyle(2, 3, 1),
         {L"L=50.000", L"", L"L=50.000", L""}},
        {"the previous element's parameter", PointStyle(3, 2, 0), {L"", L"A=100.000", L"", L"A=100.000"}},
        {"a straight-spiral junction's previous element is the straight", PointStyle(2, 2, 1),
         {L"L=50.000", L"", L"", L"L=50.000", L"L=50.000", L"", L"", L"L=50.000"}},
        {"nothing on either line but the midpoint's radius", PointStyle(3, 3, 0, 1), {L"R=200.000", L"R=200.000"}},
        {"stations", PointStyle(1, 0), {zh, L"ZH", hy, L"HY", yh, L"YH", hz, L"HZ"}},
    };
    for (const auto& c : cases) {
        const AcDbObjectId road = Road();
        rampmarks::CDimRoute route = Labeller(road, 1, 0, 0, 0, c.style);
        ASSERT_TRUE(route.Init()) << c.what;
        ASSERT_TRUE(route.DimPCCPoint()) << c.what;
        EXPECT_EQ(Texts(rampmarks::kPointLayer, kPointTag), c.texts) << c.what;
        Clear();
    }
}

TEST_F(RouteLabelTest, BothLinesEmptyDrawNothingForThePoint) {
    const AcDbObjectId road = Road();
    DimPCCPointStyle style = PointStyle(3, 3);
    // Dot and leader are switched on so that their absence means something: they go with the texts
    // and are not drawn for a point that has none.
    style.dot = style.leader = 1;
    rampmarks::CDimRoute route = Labeller(road, 1, 0, 0, 0, style);
    ASSERT_TRUE(route.Init());
    ASSERT_TRUE(route.DimPCCPoint());
    EXPECT_EQ(Count(rampmarks::kPointLayer), 0u) << "no text, leader or dot";
}

TEST_F(RouteLabelTest, TheLeaderGoesToTheSideThePositionNames) {
    // At ZH the route runs east: the left is north.
    const struct {
        int turn, position;
        bool left;
    } cases[] = {
        {1, 0, true}, {1, 1, false}, {1, 2, true}, {1, 3, false},
        {-1, 0, false}, {-1, 1, true}, {-1, 2, true}, {-1, 3, false},
    };
    for (const auto& c : cases) {
        const AcDbObjectId road = Road(L"K", c.turn);
        DimPCCPointStyle style = PointStyle(0, 3);
        style.position = c.position;
        style.direction = 1; // square: the leader is a line along the leader angle
        style.leader = 1;
        rampmarks::CDimRoute route = Labeller(road, 1, 0, 0, 0, style);
        ASSERT_TRUE(route.Init());
        ASSERT_TRUE(route.DimPCCPoint());
        const AcGePoint3d zh = P(Curve::ZH(), 0);
        bool found = false;
        for (const auto& [from, to] : Lines(rampmarks::kPointLayer)) {
            // The other junctions have leaders on the same layer; only the one starting at ZH runs
            // square to an eastward route, so that its end differs in y alone.
            if (from.distanceTo(zh) > kPlaceTol) continue;
            found = true;
            EXPECT_NEAR(to.x, zh.x, kPlaceTol) << c.turn << " " << c.position;
            EXPECT_EQ(to.y > zh.y, c.left) << c.turn << " " << c.position;
        }
        // Without this check a run that drew no leader at ZH would pass, as the loop would have
        // compared nothing.
        EXPECT_TRUE(found) << c.turn << " " << c.position;
        Clear();
    }
}

TEST_F(RouteLabelTest, APointWithoutACurveGoesToTheLeft) {
    // Two straights without curve data meet at (100, 0); the road has a
    // name but no stake definition.
    for (const auto& [a, b] : {std::pair{P(0, 0), P(100, 0)}, std::pair{P(100, 0), P(200, -50)}}) {
        auto* line = new AcDbLine(a, b);
        line->setLayer(L"Axis");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
        // The road's name in the extended data, under group code 1000 for a string, is what marks
        // both lines as parts of one road.
        ASSERT_TRUE(OxData(id).SetxData(L"VORLZYXX", 1000, routetest::kRoadName));
    }
    // Any element can stand for its road, so the first one found on the axis layer will do.
    const AcDbObjectId road = suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"Axis")).front();
    DimPCCPointStyle style = PointStyle(0, 3);
    style.direction = 1;
    style.leader = 1;
    rampmarks::CDimRoute route = Labeller(road, 1, 0, 0, 0, style);
    ASSERT_TRUE(route.Init());
    ASSERT_TRUE(route.DimPCCPoint());
    EXPECT_EQ(Texts(rampmarks::kPointLayer, L"DimPCCPoint_匝道A"), (std::vector<std::wstring>{L"ZZ ", L""}));
    const auto lines = Lines(rampmarks::kPointLayer);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(lines[0].second.y, lines[0].first.y) << "left of a route running east";
}

TEST_F(RouteLabelTest, AtOneToFiveHundredTheMarksAreHalfTheirSize) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    ASSERT_TRUE(DL::SetTextHeight(2.5));
    const AcDbObjectId road = Road();
    DimPCCPointStyle style = PointStyle(0, 3);
    style.dot = 1;
    rampmarks::CDimRoute route = Labeller(road, 1, 0, 0, 0, style);
    ASSERT_TRUE(route.Init());
    // The scale factor is the drawing scale over 1000, so 500 gives 0.5. The dot's radius of 0.5
    // becomes 0.25 and the text height of 2.5 becomes 1.25.
    EXPECT_DOUBLE_EQ(route.m_dScale, 0.5);
    ASSERT_TRUE(route.DimPCCPoint());
    const auto dots = Dots();
    ASSERT_EQ(dots.size(), 4u);
    for (const auto& dot : dots)
        EXPECT_DOUBLE_EQ(dot.second, 0.25);
    suitetest::ForEachEntity<AcDbText>(
        Db(), [&](const AcDbText& text) { EXPECT_DOUBLE_EQ(text.height(), 1.25); },
        suitetest::EntityFilter().Layer(rampmarks::kPointLayer));
}

TEST_F(RouteLabelTest, ARoadWithoutAStakeDefinitionGetsItsJunctionsNamedAtTheirPoints) {
    const AcDbObjectId road = Road(nullptr);
    DimPCCPointStyle style = PointStyle(0, 1); // names, then stations
    style.dot = 1;
    rampmarks::CDimRoute route = Labeller(road, 1, 0, 0, 0, style);
    ASSERT_TRUE(route.Init());
    ASSERT_TRUE(route.DimPCCPoint());
    EXPECT_EQ(Texts(rampmarks::kPointLayer, L"DimPCCPoint_匝道A"),
              (std::vector<std::wstring>{L"ZH", L"", L"HY", L"", L"YH", L"", L"HZ", L""}));
    // The dots on the junctions worked out by hand: ZH on the straight,
    // HY at the spiral's end.
    const auto dots = Dots();
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_LT(dots[0].first.distanceTo(P(Curve::ZH(), 0)), kPlaceTol);
    EXPECT_LT(dots[1].first.distanceTo(P(Curve::ZH() + Curve::X(), Curve::Y())), kPlaceTol);
}

// --- spiral parameters and tangent points -----------------------------------

TEST_F(RouteLabelTest, SpiralTextsGiveTheParameterOrTheLengthBesideTheMiddle) {
    const struct {
        int content;
        const wchar_t* text;
    } cases[] = {{0, L"A=100.000"}, {1, L"L=50.000"}};
    for (const auto& c : cases) {
        const AcDbObjectId road = Road();
        SpiralParamStyle style;
        style.spiralContent = c.content;
        style.position = 2; // left of the route, 10 mm at 1:1000
        rampmarks::CDimRoute route = Labeller(road, 0, 1, 0, 0, {}, style);
        ASSERT_TRUE(route.Init());
        ASSERT_TRUE(route.DimSpiralParam());
        // One text for each of the road's two spirals; the parentheses make a vector of two equal
        // strings.
        EXPECT_EQ(Texts(rampmarks::kSpiralLayer, kSpiralTag), std::vector<std::wstring>(2, c.text));
        Clear();
    }
}

TEST_F(RouteLabelTest, TangentPointsLieWhereTheElementsEndTangentsMeet) {
    const AcDbObjectId road = Road();
    rampmarks::CDimRoute route = Labeller(road, 0, 0, 0, 1);
    ASSERT_TRUE(route.Init());
    ASSERT_TRUE(route.DimTangentInterPt());
    // By hand: the first spiral's tangents meet on the straight's line, the
    // arc's at R·tan(θ/2) along the tangent at HY.
    const AcGePoint3d hjd1 = P(Curve::ZH() + Curve::LongTangent(), 0);
    const AcGePoint3d hy = P(Curve::ZH() + Curve::X(), Curve::Y());
    // Each spiral takes up the angle Beta, so the arc turns only through what is left of the whole
    // deflection.
    const double theta = Curve::Deflection() - 2 * Curve::Beta();
    const AcGePoint3d yjd1 = ge::polar(hy, Curve::Beta(), Curve::R * std::tan(theta / 2));
    const auto lines = Lines(rampmarks::kTangentLayer);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_LT(lines[0].second.distanceTo(hjd1), kDrawnSpiralTol);
    EXPECT_LT(lines[1].second.distanceTo(hjd1), kDrawnSpiralTol);
    EXPECT_LT(lines[2].second.distanceTo(yjd1), kPlaceTol);
    // Each name half a text height and half a scale unit beyond its point
    // (where its two lines end), middle centre.
    std::vector<std::wstring> names;
    suitetest::ForEachEntity<AcDbText>(
        Db(),
        [&](const AcDbText& text) {
            const AcGePoint3d meet = lines[2 * names.size()].second;
            names.emplace_back(text.textStringConst());
            // At 1:1000 with a text height of 2.5 the distance is 1.25 + 0.5 = 1.75.
            EXPECT_NEAR(text.alignmentPoint().distanceTo(meet), 0.5 * 2.5 + 0.5, kPlaceTol);
            EXPECT_EQ(text.horizontalMode(), AcDb::kTextCenter);
            EXPECT_EQ(text.verticalMode(), AcDb::kTextVertMid);
        },
        suitetest::EntityFilter().Layer(rampmarks::kTangentLayer));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"HJD1", L"YJD1", L"HJD2"}));
}

TEST_F(RouteLabelTest, AHalfCircleGetsNoTangentPointAndTheNextArcTakesItsNumber) {
    // A straight east to (100, 0), a half circle about (100, 50) up to
    // (100, 100), a quarter turning right about (100, 150) to (50, 150).
    const auto post = [&](AcDbEntity* entity) {
        entity->setLayer(L"Axis");
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(entity, true, id), Acad::eOk);
        EXPECT_TRUE(OxData(id).SetxData(L"VORLZYXX", 1000, routetest::kRoadName));
        return id;
    };
    const AcDbObjectId road = post(new AcDbLine(P(0, 0), P(100, 0)));
    // Arcs are stored counterclockwise. This one runs from (100, 0) to (100, 100) as the route
    // does; its end tangents are the parallels y = 0 and y = 100, which never meet.
    const AcDbObjectId half = post(new AcDbArc(P(100, 50), 50, -ge::kPi / 2, ge::kPi / 2));
    // Stored from (50, 150) to (100, 100), but the route passes it the other way, which makes it a
    // right turn.
    post(new AcDbArc(P(100, 150), 50, ge::kPi, 3 * ge::kPi / 2));
    // Created before the run so that it is listening when the failure is traced.
    suitetest::TraceLines trace;
    rampmarks::CDimRoute route = Labeller(road, 0, 0, 0, 1);
    ASSERT_TRUE(route.Init());
    // The road library keeps no curve of its own for the half circle (it
    // has no intersection point): its record is given here, between the
    // straight's and the quarter's, as a curve of one arc element.
    ASSERT_EQ(route.m_curves.GetSize(), 2);
    HhQx::CQxData halfCurve;
    halfCurve.nQxType = 1;
    halfCurve.k = -1;
    HhQx::CQxdy arc;
    arc.nType = 1;
    arc.R1 = arc.R2 = 50;
    // Half the circumference of radius 50, about 157.08.
    arc.L = 50 * ge::kPi;
    arc.spt = P(100, 0);
    arc.ept = P(100, 100);
    arc.entId = half;
    halfCurve.m_qxdyArr.Add(arc);
    // The labeller goes through the records in order, so the half circle has to come before the
    // quarter; only then does the quarter's number show whether the failed arc used one up.
    route.m_curves.InsertAt(1, halfCurve);
    // A point that cannot be worked out is traced and skipped; the run still succeeds and goes on
    // to the next element.
    ASSERT_TRUE(route.DimTangentInterPt());
    EXPECT_TRUE(trace.Has(L"计算切交点失败!"));
    EXPECT_EQ(Texts(rampmarks::kTangentLayer, L"DimTangentInterPt_匝道A"), std::vector<std::wstring>{L"YJD1"});
    const auto lines = Lines(rampmarks::kTangentLayer);
    ASSERT_EQ(lines.size(), 2u) << "the quarter's two tangents only";
    // The quarter's tangents are y = 100 at its start and x = 50 at its end, so they meet at (50,
    // 100).
    EXPECT_LT(lines[0].second.distanceTo(P(50, 100)), kPlaceTol);
}

} // namespace
