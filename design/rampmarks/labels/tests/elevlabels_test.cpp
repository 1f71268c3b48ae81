// Station and elevation labels on a straight road with its profile files:
// the default files and the station list, typed and edited stations, the
// files OK needs, the drawer's geometry and texts, stations without profile
// data, and Esc in either pass.
#include "routetest.h"

#include "rampmarks/labels/elevlabels.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/texts.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using routetest::At;
using routetest::LastMessageBox;
using routetest::P;
namespace step = suitetest::step;
using ElevDlg = rampmarks::CDimOneStakeAndElevDlg;

// Positions, lengths and rotations below are sums of doubles, so they are compared within this
// tolerance and not for equality.
constexpr double kElevTol = 1e-6;

// Holds one staked road with its two profiles and the label gaps read from the settings. The
// dialog tests go through Rows or script a dialog themselves; the geometry tests fill a drawer
// through Drawer and read back what it left on the label layer.
class StakeElevTest : public routetest::RouteTest {
protected:
    // Road K east from (0, 0), stations 0 to 1500, the project's main road;
    // the design line rises 1 % from 100, the ground from 98 at 0 to 99 at
    // 1000 and ends there.
    void SetUp() override {
        RouteTest::SetUp();
        auto* line = new AcDbLine(P(0, 0), P(1500, 0));
        line->setLayer(L"Axis");
        // The post fills m_roadId, which the stake definition below and each Drawer need. The line
        // is 1500 long and is staked 0 to 1500, so a station equals the distance east of the
        // road's start: station 500 lies at P(500, 0).
        ASSERT_EQ(DL::postToDatabase(line, true, m_roadId), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(m_roadId, L"K", routetest::kRoadName, 0, 1500, 1, false));
        // The road list is flat: a road is its stake code followed by its name, in two consecutive
        // entries.
        CStringArray rows;
        rows.Add(L"K");
        rows.Add(routetest::kRoadName);
        WriteRoads(rows);
        // At station 500 these give a design level of 100 + 500 * 15 / 1500 = 105 and a ground
        // level of 98.5. The design covers the whole road but the ground stops at 1000, which the
        // test with station 1200 relies on.
        suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 100 0\r\n1500 115 0\r\n");
        suitetest::WriteText(L"T:\\Prj\\K.bgz", L"0 98\r\n1000 99\r\n");
        double height = 0;
        int precision = 0;
        CString style;
        // The gaps and the text height are read from the settings, so the expected positions
        // follow whatever is configured. A height that is not positive is replaced by 2.5.
        YUXDimPub::GetDimParam(height, precision, m_g6, m_g7, m_g8, style, 1000);
        m_h = height > 0 ? height : 2.5;
    }
    // The rows the dialog showed when it opened (after `act` ran on it).
    std::vector<std::wstring> Rows(std::function<void(ElevDlg&)> act = nullptr,
                                   const std::wstring& steps = L"cancel") {
        // The rows are collected inside the open callback, while the list control still exists,
        // and after `act`, so they include its edits. The steps then close the dialog.
        suitetest::OnOpenDriver<ElevDlg> driver;
        std::vector<std::wstring> rows;
        driver.onOpen = [&](ElevDlg& d) {
            if (act) act(d);
            auto* list = static_cast<CListCtrl*>(d.GetDlgItem(ElevDlg::IDC_LIST));
            for (int i = 0; i < list->GetItemCount(); ++i)
                rows.emplace_back(list->GetItemText(i, 0).GetString());
        };
        // The driver is a local object registered by address, so it has to be in place before
        // DoModal and taken out again before this method returns.
        ui::SetDriver(&driver);
        Script(steps);
        ElevDlg dialog;
        dialog.m_sStakeCode = L"K";
        dialog.DoModal();
        ui::SetDriver(nullptr);
        return rows;
    }
    // Fills the drawer's inputs directly, so geometry and texts are tested with no dialog in
    // between. The paths are the files SetUp wrote; a test that wants another profile rewrites the
    // file before it builds its drawer, as the test of the custom labels does.
    rampmarks::CDimStakeAndElev Drawer(std::initializer_list<double> stations, const DimStakeAndElevStyle& style) {
        rampmarks::CDimStakeAndElev drawer;
        for (double s : stations)
            drawer.m_stakes.Add(s);
        drawer.m_sStakeCode = L"K";
        drawer.m_sDesignFile = L"T:\\Prj\\K.bgs";
        drawer.m_sGroundFile = L"T:\\Prj\\K.bgz";
        drawer.m_style = style;
        drawer.m_road.append(m_roadId);
        return drawer;
    }
    // Type 0 is the default label, with separator and both elevations. The distance of 5 is the
    // length of its leader from the road to the start of the station text.
    static DimStakeAndElevStyle DefaultStyle() {
        DimStakeAndElevStyle style;
        style.type = 0;
        style.distance = 5;
        return style;
    }
    // Type 1 is the custom label. As the tests use the choices, a first line of 0 is the station
    // and 2 the station with the cut or fill; a second line of 0 is the design level and 1 design
    // and ground; 3 is nothing in either. Position 0 is left, 1 right and 2 centred.
    static DimStakeAndElevStyle Custom(int first, int second, int position, double distance = 5) {
        DimStakeAndElevStyle style;
        style.type = 1;
        style.firstLine = first;
        style.secondLine = second;
        style.position = position;
        style.distance = distance;
        return style;
    }
    // Erases the labels; the road stays.
    void ClearLabels() const {
        // Tests that loop over cases count what lies on this layer, so labels left by one case
        // would be added to the next one's count.
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(rampmarks::kElevLayer)))
            KV::Erase(id);
    }
    // The texts come in the order the drawing is walked. Callers compare the whole vector, so a
    // change in the order in which the drawer adds its texts shows up as a failure.
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& t) { texts.emplace_back(t.textStringConst()); },
            suitetest::EntityFilter().Layer(rampmarks::kElevLayer));
        return texts;
    }

    AcDbObjectId m_roadId;
    double m_g6 = 0, m_g7 = 0, m_g8 = 0, m_h = 2.5;
};

TEST_F(StakeElevTest, TheStationFileIsReadInContinuousOrderAndItsOtherLinesAreCounted) {
    // Two lines drop out: "abc" is no number and 1600 lies past the road's end at 1500. The other
    // three are out of order on purpose; sorted as text they would read 1250, 200, 50.
    suitetest::WriteText(L"T:\\Prj\\K.sl", L"200\r\n1250\r\n50\r\nabc\r\n1600\r\n");
    // Cleared first, so that the message found below can only come from this run.
    acedClearCommandLineText();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    std::vector<double> values;
    for (const auto& r : rows)
        values.push_back(std::wcstod(r.c_str(), nullptr));
    EXPECT_EQ(values, (std::vector<double>{50, 200, 1250})) << "by station, not by text";
    EXPECT_NE(suitetest::CommandLineText().find(L"\n提示：桩号文件中有2行不是该道路的桩号，已忽略。"), std::wstring::npos);
}

TEST_F(StakeElevTest, WithoutAStationFileTheRoadGivesItsWholeStationsAndEnds) {
    const auto rows = Rows();
    // 1500 / 50 = 30 intervals give 31 stations. Both ends fall on the 50 m grid, so they add no
    // rows of their own.
    ASSERT_EQ(rows.size(), 31u) << "every 50 m from 0 to 1500";
    EXPECT_DOUBLE_EQ(std::wcstod(rows.front().c_str(), nullptr), 0);
    EXPECT_DOUBLE_EQ(std::wcstod(rows.back().c_str(), nullptr), 1500);
}

TEST_F(StakeElevTest, TypedAndEditedStationsKeepTheOrderAndTheRoadsRange) {
    // Each case starts from these two rows, so an expected count of 3 means the typed station was
    // added and 2 that it was not. The road's last station itself is accepted, while 0.0002 beyond
    // it is already refused with a tip.
    suitetest::WriteText(L"T:\\Prj\\K.sl", L"200\r\n1250\r\n");
    const struct {
        const char* what;
        const wchar_t* typed;
        size_t rows;
        const wchar_t* tip;
    } cases[] = {
        {"the last station", L"1500", 3, nullptr},
        {"beyond the last", L"1500.0002", 2, L"大于最大桩号"},
        {"one already listed", L"200", 2, nullptr},
        {"between two", L"700", 3, nullptr},
    };
    for (const auto& c : cases) {
        // A balloon left from an earlier case could otherwise satisfy the search for this case's
        // tip.
        DL::HideToolTip();
        std::vector<double> values;
        const auto rows = Rows([&](ElevDlg& d) {
            d.SetDlgItemText(ElevDlg::IDC_ENTRY, c.typed);
            // Enter released in the entry adds its station.
            d.GetDlgItem(ElevDlg::IDC_ENTRY)->SendMessage(WM_KEYUP, VK_RETURN, 0);
            // Read in the same callback, after the key message has been handled. RowStations gives
            // numbers, so the order is checked by station and not by the cell texts.
            for (double s : d.RowStations())
                values.push_back(s);
        });
        EXPECT_EQ(rows.size(), c.rows) << c.what;
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << c.what;
        if (c.tip != nullptr) {
            const std::wstring tip = DL::BalloonToolTip().ShownText().GetString();
            EXPECT_NE(tip.find(c.tip), std::wstring::npos) << c.what << platform::WideToUtf8(tip);
        }
    }
    // An edit to a text that is no station keeps the row.
    const auto rows = Rows([](ElevDlg& d) {
        auto* list = static_cast<CKVListCtrl*>(d.GetDlgItem(ElevDlg::IDC_LIST));
        // Row 0 holds 200, the smaller of the two stations in the file. After the refused edit
        // both rows must remain, with 200 still first.
        suitetest::EditListCell(*list, 0, 0, L"abc");
    });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(std::wcstod(rows[0].c_str(), nullptr), 200);
}

TEST_F(StakeElevTest, OkNeedsOnlyTheFilesTheStyleUses) {
    // The cases follow the need for each file: station alone needs none, station with design needs
    // the design file only, and the default label needs both, so its last case is stopped by the
    // ground file although the design file is present. A path that is given must also exist.
    const struct {
        const char* what;
        int custom, first, second;
        const wchar_t* design;
        const wchar_t* ground;
        const wchar_t* message; // null: accepted
    } cases[] = {
        {"station only", 1, 0, 3, L"", L"", nullptr},
        {"station and design, no design file", 1, 0, 0, L"", L"", L"请选择纵断设计标高文件。"},
        {"station and design", 1, 0, 0, L"T:\\Prj\\K.bgs", L"", nullptr},
        {"a missing design file", 0, 0, 0, L"T:\\Prj\\none.bgs", L"T:\\Prj\\K.bgz",
         L"纵断设计标高文件：T:\\Prj\\none.bgs不存在，请重新选择。"},
        {"default style, no ground file", 0, 0, 0, L"T:\\Prj\\K.bgs", L"", L"请选择纵断自然标高文件。"},
    };
    for (const auto& c : cases) {
        const bool accepted = c.message == nullptr;
        // The line choices are enabled with the custom style only.
        const std::wstring lines =
            c.custom ? step::Lines({step::Check(ElevDlg::IDC_CUSTOM_STYLE), step::Choose(ElevDlg::IDC_FIRST_LINE, c.first),
                                    step::Choose(ElevDlg::IDC_SECOND_LINE, c.second)})
                     : step::Check(ElevDlg::IDC_DEFAULT_STYLE);
        // The style is set before the files and OK comes last. A refused OK leaves the dialog
        // open, so two more answers are needed: one closes the message box, the other cancels the
        // dialog. That is why a refusal ends in IDCANCEL below.
        Script(step::Lines({lines, step::Set(ElevDlg::IDC_DESIGN, c.design), step::Set(ElevDlg::IDC_GROUND, c.ground),
                            step::Click(ElevDlg::IDC_OK)}) +
               (accepted ? L"" : L"\nOK\ncancel"));
        ElevDlg dialog;
        dialog.m_sStakeCode = L"K";
        EXPECT_EQ(dialog.DoModal(), accepted ? IDOK : IDCANCEL) << c.what;
        if (!accepted) {
            EXPECT_NE(LastMessageBox().find(c.message), std::wstring::npos) << c.what;
        }
    }
}

TEST_F(StakeElevTest, DefaultFilesComeFromTheProjectIndexAndNeverFromOutsideIt) {
    // Here the file SetUp wrote in the project folder is found; the index entry set further down
    // then wins over it, although that file still exists.
    EXPECT_EQ(std::wstring(rampmarks::DefaultRoadFile(L"K", CProjManager::eBgs).GetString()), L"T:\\Prj\\K.bgs");
    suitetest::WriteText(L"T:\\Other\\K.bgs", L"0 200 0\r\n");
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"K", L"T:\\Other\\K.bgs"));
    EXPECT_EQ(std::wstring(rampmarks::DefaultRoadFile(L"K", CProjManager::eBgs).GetString()), L"T:\\Other\\K.bgs")
        << "the file the index names";
    // This is the file that "..\K" would reach from T:\Prj. Since it exists, an empty answer shows
    // that the code itself was refused and not that no file was found. "K\..\K" is refused too,
    // though it would lead back to a plain K.
    suitetest::WriteText(L"T:\\K.bgs", L"0 1 0\r\n");
    for (const wchar_t* code : {L"..\\K", L"../K", L"T:K", L"K\\..\\K", L"K\x01"})
        EXPECT_TRUE(rampmarks::DefaultRoadFile(code, CProjManager::eBgs).IsEmpty()) << platform::WideToUtf8(code);
}

TEST_F(StakeElevTest, CancelGoesBackToTheMarkAndDrawsNothing) {
    const size_t before = All();
    // The first answer picks the mark on road K and the second closes the label dialog.
    Script(step::Lines({At(100, 0), L"cancel"}));
    rampmarks::OneStakeAndElevFn();
    EXPECT_EQ(All(), before);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(StakeElevTest, TheDefaultLabelStandsAcrossTheRoadWithItsSeparatorAndElevations) {
    rampmarks::CDimStakeAndElev drawer = Drawer({0}, DefaultStyle());
    drawer.Run();
    double w = 0;
    // The station text runs along the label from the leader's end, so its measured width decides
    // where the separator starts. With w = 12, g6 = 1 and g7 = 2 the start would be 5 + 12 + 1 + 2
    // = 20 from the road.
    DL::GetTextWidth(L"K0+000", m_h, w);
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& l) { lines.emplace_back(l.startPoint(), l.endPoint()); },
        suitetest::EntityFilter().Layer(rampmarks::kElevLayer));
    // The leader comes first, from the road to distance 5, then the separator. Of the separator
    // only the start point is checked.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].first.distanceTo(P(0, 0)), kElevTol);
    EXPECT_LT(lines[0].second.distanceTo(P(0, 5)), kElevTol);
    const double separator = 5 + w + m_g6 + m_g7;
    EXPECT_LT(lines[1].first.distanceTo(P(0, separator)), kElevTol);
    struct T {
        std::wstring text;
        AcGePoint3d at;
        double rotation;
    };
    std::vector<T> texts;
    // The alignment point is compared because it is the point the drawer's layout places; the
    // text's lower left corner would depend on its justification.
    suitetest::ForEachEntity<AcDbText>(
        Db(), [&](const AcDbText& t) { texts.push_back({t.textStringConst(), t.alignmentPoint(), t.rotation()}); },
        suitetest::EntityFilter().Layer(rampmarks::kElevLayer));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, L"(100.000)");
    EXPECT_LT(texts[0].at.distanceTo(P(-m_g8, separator + m_g6)), kElevTol) << "g8 west of the separator";
    EXPECT_EQ(texts[1].text, L"98.000");
    EXPECT_LT(texts[1].at.distanceTo(P(m_g8, separator + m_g6)), kElevTol) << "g8 east";
    EXPECT_EQ(texts[2].text, L"K0+000");
    // The station text begins where the leader ends and is moved sideways by g6 plus half the text
    // height, which keeps it off the leader's line.
    EXPECT_LT(texts[2].at.distanceTo(P(m_g6 + m_h / 2, 5)), kElevTol);
    for (const T& t : texts)
        EXPECT_NEAR(t.rotation, ge::kPi / 2, kElevTol);
}

TEST_F(StakeElevTest, CustomLabelsTheirLeadersAndTheirTexts) {
    const struct {
        const char* what;
        DimStakeAndElevStyle style;
        double leader; // its length
        std::vector<std::wstring> texts;
    } cases[] = {
        {"nothing on the left", Custom(3, 3, 0), 5 + 2 * m_g6 + 2 * m_g7, {L"", L""}},
        {"nothing on the right", Custom(3, 3, 1), 5 + 2 * m_g6 + 2 * m_g7, {L"", L""}},
        {"nothing centred", Custom(3, 3, 2), m_g6 + m_g7, {L"", L""}},
    };
    for (const auto& c : cases) {
        rampmarks::CDimStakeAndElev drawer = Drawer({500}, c.style);
        drawer.Run();
        std::vector<double> leaders;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& l) { leaders.push_back(l.startPoint().distanceTo(l.endPoint())); },
            suitetest::EntityFilter().Layer(rampmarks::kElevLayer));
        // One line only: a custom label has no separator, so the single line found is the leader
        // whose length is checked next.
        ASSERT_EQ(leaders.size(), 1u) << c.what;
        EXPECT_NEAR(leaders[0], c.leader, kElevTol) << c.what;
        EXPECT_EQ(Texts(), c.texts) << c.what;
        ClearLabels();
    }
    // Names before their values without blanks; a cut keeps its minus sign.
    suitetest::WriteText(L"T:\\Prj\\K.bgz", L"0 105\r\n1000 105\r\n");
    // Station 0 has the design level 100 and, with the file just written, the ground level 105, so
    // the difference is 100 - 105 = -5.000. The first line joins it to the station with a plus
    // sign, and the second joins the two levels the same way.
    DimStakeAndElevStyle named = Custom(2, 1, 0);
    named.names = true;
    named.designName = L"Hs";
    named.naturalName = L"Hd";
    named.cutFillName = L"dH";
    rampmarks::CDimStakeAndElev drawer = Drawer({0}, named);
    drawer.Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"K0+000+dH-5.000", L"Hs100.000+Hd105.000"}));
}

TEST_F(StakeElevTest, AStationBeyondTheGroundDataIsLeftOutAndCounted) {
    acedClearCommandLineText();
    // Station 500 has both levels. At 1200 the design still has data but the ground ended at 1000,
    // and the default label needs both, so that station is dropped and the run goes on.
    rampmarks::CDimStakeAndElev drawer = Drawer({500, 1200}, DefaultStyle());
    drawer.Run();
    EXPECT_EQ(drawer.m_labels.size(), 1u);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n提示：1个桩号没有纵断面数据，未标注。"), std::wstring::npos);
    EXPECT_EQ(Texts().size(), 3u) << "the one label at 500";
}

TEST_F(StakeElevTest, EscWhileCalculatingDrawsNothingAndWhileDrawingKeepsWhatWasDrawn) {
    // A break at the first poll falls in the calculating pass, before anything is drawn.
    // Calculating polls once for each of the two stations, so the later break falls in the drawing
    // pass, with one default label and its three texts already in place.
    const struct {
        const wchar_t* brk;
        size_t texts;
    } cases[] = {{L"<break>", 0}, {L"<break:3>", 3}}; // two polls calculating, the first label drawn
    for (const auto& c : cases) {
        rampmarks::CDimStakeAndElev drawer = Drawer({100, 200}, DefaultStyle());
        Script(c.brk);
        drawer.Run();
        EXPECT_EQ(Texts().size(), c.texts) << platform::WideToUtf8(c.brk);
        ClearLabels();
    }
}

} // namespace
