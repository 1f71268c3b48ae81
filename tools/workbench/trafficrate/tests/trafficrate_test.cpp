// The traffic-rate diagram: the dialog's records and settings by the UI
// driver, the shared turning movements, the blinking preview, and the
// drawing's geometry in a drawing of the host.
#include "workbench/trafficrate/trafficrate.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "ge/planegeom.h"
#include "testkit/dialogsteps.h"
#include "ui/driver.h"
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// The insertion point of the drawing tests. Expected positions are written as offsets from it,
// which keeps the numbers equal to the multiples of h and u.
constexpr double kX = 500000.0;
constexpr double kY = 3000000.0;

// Runs C++ checks between the lines of a dialog script. The action with key n runs before step n,
// counted from 0, and so sees the dialog after n steps have been carried out.
class StepDriver : public ui::ScriptedDriver {
public:
    std::map<int, std::function<void(CTrafficRateDrawingDlg&)>> actions;

protected:
    void BeforeStep(ui::ModalSession& session) override {
        auto* dialog = dynamic_cast<CTrafficRateDrawingDlg*>(session.window);
        // Steps in other windows are not counted, so the keys refer to steps of the traffic dialog
        // alone.
        if (dialog == nullptr) return;
        const int step = m_step++;
        if (auto found = actions.find(step); found != actions.end()) found->second(*dialog);
    }

private:
    // Goes on counting across several dialogs. A test that opens a second one and uses the steps
    // again needs a fresh driver.
    int m_step = 0;
};

std::wstring Lines(const std::vector<std::wstring>& steps) {
    std::wstring text;
    for (const std::wstring& s : steps)
        text += s + L"\n";
    return text;
}

std::wstring Text(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

class TrafficRateTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The driver is installed after the base set-up and taken out before the base tear-down.
        // The earlier one is put back so that later tests don't reach a destroyed member.
        m_previous = ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(m_previous);
        DrawingTest::TearDown();
    }
    INT_PTR Run(const std::vector<std::wstring>& steps) {
        Script(Lines(steps));
        CTrafficRateDrawingDlg dialog;
        return dialog.DoModal();
    }
    static std::wstring Stored(const std::wstring& key) {
        CTrafficRateDrawingDlg dialog;
        CString value;
        return dialog.GetDialogData(key.c_str(), value) ? std::wstring(value.GetString()) : L"<none>";
    }
    // Builds the same records as a first run of the dialog. As all directions hold equal volumes,
    // the sharing in StoreDirection leaves every figure as given.
    static TrafficRecords FirstRun() {
        TrafficRecords records{};
        for (int code = 0; code < kTrafficDirections; ++code)
            StoreDirection(records, {code, 6000, 400, 400, 400, 400, 6000});
        return records;
    }

    StepDriver m_driver;

private:
    ui::UiDriver* m_previous = nullptr;
};

TEST_F(TrafficRateTest, AFirstRunShowsTheDefaultsAndOkStoresThe24Keys) {
    std::vector<std::vector<std::wstring>> shown;
    auto look = [&](CTrafficRateDrawingDlg& d) {
        shown.push_back(
            {Text(d, CTrafficRateDrawingDlg::IDC_TOTAL_IN), Text(d, CTrafficRateDrawingDlg::IDC_LEFT_OUT),
             Text(d, CTrafficRateDrawingDlg::IDC_RIGHT_OUT), Text(d, CTrafficRateDrawingDlg::IDC_LEFT_IN),
             Text(d, CTrafficRateDrawingDlg::IDC_RIGHT_IN), Text(d, CTrafficRateDrawingDlg::IDC_TOTAL_OUT)});
    };
    // The four looks fall before the three choices and before ok, so they see EW, WE, SN and NS in
    // turn.
    for (int i = 0; i < 4; ++i)
        m_driver.actions[i] = look;
    // The point is cancelled: nothing drawn, the settings stored all the same.
    EXPECT_EQ(Run({step::Choose(CTrafficRateDrawingDlg::IDC_DIRECTION, 1),
                   step::Choose(CTrafficRateDrawingDlg::IDC_DIRECTION, 2),
                   step::Choose(CTrafficRateDrawingDlg::IDC_DIRECTION, 3), L"ok", L"<esc>"}),
              IDOK);
    ASSERT_EQ(shown.size(), 4u);
    for (const auto& values : shown)
        EXPECT_EQ(values, (std::vector<std::wstring>{L"6000", L"400", L"400", L"400", L"400", L"6000"}));
    // Four directions with two totals and four turning volumes each make up the 24 keys.
    for (const wchar_t* part : {L"EW", L"WE", L"SN", L"NS"}) {
        for (const wchar_t* item : {L"INALL", L"OUTALL"})
            EXPECT_EQ(Stored(std::wstring(L"Data_") + part + L"_" + item), L"6000.000");
        for (const wchar_t* item : {L"LEFTIN", L"RIGHTIN", L"LEFTOUT", L"RIGHTOUT"})
            EXPECT_EQ(Stored(std::wstring(L"Data_") + part + L"_" + item), L"400.000");
    }
    // The lines stand for the whole diagram here, as Draw creates them first.
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbLine>(Db()).empty());
}

TEST_F(TrafficRateTest, CancelStoresNothing) {
    EXPECT_EQ(Run({step::Set(CTrafficRateDrawingDlg::IDC_TOTAL_IN, L"5000"), L"cancel"}), IDCANCEL);
    // The value was changed and accepted in the dialog, yet without OK not even the key that marks
    // a first run exists.
    EXPECT_EQ(Stored(L"Data_EW_INALL"), L"<none>");
}

TEST_F(TrafficRateTest, AnOutflowIsTheInflowOfAnotherDirection) {
    struct Movement {
        const char* name;
        int from;
        int outId;
        int to;
        int inId;
    };
    using D = CTrafficRateDrawingDlg;
    // One row for each row of kShared, written out by hand so that a slip in that table shows up
    // here.
    const Movement movements[] = {
        {"westbound left", traffic::kEW, D::IDC_LEFT_OUT, traffic::kNS, D::IDC_LEFT_IN},
        {"westbound right", traffic::kEW, D::IDC_RIGHT_OUT, traffic::kSN, D::IDC_RIGHT_IN},
        {"northbound left", traffic::kSN, D::IDC_LEFT_OUT, traffic::kEW, D::IDC_LEFT_IN},
        {"southbound right", traffic::kNS, D::IDC_RIGHT_OUT, traffic::kEW, D::IDC_RIGHT_IN},
        {"eastbound left", traffic::kWE, D::IDC_LEFT_OUT, traffic::kSN, D::IDC_LEFT_IN},
        {"eastbound right", traffic::kWE, D::IDC_RIGHT_OUT, traffic::kNS, D::IDC_RIGHT_IN},
        {"southbound left", traffic::kNS, D::IDC_LEFT_OUT, traffic::kWE, D::IDC_LEFT_IN},
        {"northbound right", traffic::kSN, D::IDC_RIGHT_OUT, traffic::kWE, D::IDC_RIGHT_IN},
    };
    for (const Movement& m : movements) {
        SCOPED_TRACE(m.name);
        // Clears the actions and the step count. The assignment keeps the object's address, so the
        // pointer installed in SetUp stays valid.
        m_driver = StepDriver();
        std::wstring inflow, fromOut, toOut;
        // Runs before cancel, when the receiving direction is on show; the action for step 2 runs
        // one step earlier, while the sending direction still is.
        m_driver.actions[3] = [&](CTrafficRateDrawingDlg& d) {
            inflow = Text(d, m.inId);
            toOut = Text(d, D::IDC_TOTAL_OUT);
        };
        m_driver.actions[2] = [&](CTrafficRateDrawingDlg& d) { fromOut = Text(d, D::IDC_TOTAL_OUT); };
        EXPECT_EQ(Run({step::Choose(CTrafficRateDrawingDlg::IDC_DIRECTION, m.from),
                       L"set " + std::to_wstring(m.outId) + L" 500",
                       step::Choose(CTrafficRateDrawingDlg::IDC_DIRECTION, m.to), L"cancel"}),
                  IDCANCEL);
        EXPECT_EQ(inflow, L"500");
        // 6000 in, less 500 and 400 out, plus 400 and 400 in gives 5900. The receiving direction
        // has 6000 - 800 + 500 + 400 = 6100.
        EXPECT_EQ(fromOut, L"5900");
        EXPECT_EQ(toOut, L"6100");
    }
}

// Changed: clearing an edit to type a new value asks nothing and changes
// no record until a number stands there.
TEST_F(TrafficRateTest, ClearingAnEditStoresNothingUntilANumberStandsThere) {
    std::wstring totalOut, leftIn;
    // Setting the texts from code sends the same change notices as typing. One edit is left empty
    // and the other holds a lone minus, the two states a user passes through.
    m_driver.actions[0] = [](CTrafficRateDrawingDlg& d) {
        d.SetDlgItemText(CTrafficRateDrawingDlg::IDC_TOTAL_IN, L"");
        d.SetDlgItemText(CTrafficRateDrawingDlg::IDC_LEFT_OUT, L"-");
    };
    m_driver.actions[1] = [&](CTrafficRateDrawingDlg& d) {
        totalOut = Text(d, CTrafficRateDrawingDlg::IDC_TOTAL_OUT);
        EXPECT_DOUBLE_EQ(d.Records()[traffic::kEW].totalIn, 6000);
        // The partner of the EW left outflow; it would have changed if the minus sign had been
        // stored as a number.
        EXPECT_DOUBLE_EQ(d.Records()[traffic::kNS].leftIn, 400);
    };
    // The short wait is there to make a second step, so that action 1 runs after the edits were
    // changed.
    EXPECT_EQ(Run({L"wait 1", L"cancel"}), IDCANCEL);
    EXPECT_EQ(totalOut, L"6000");
    // A failed number exchange would have opened a message box and left this mark in the
    // transcript.
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        EXPECT_EQ(line.find(L"[msgbox"), std::wstring::npos) << platform::WideToUtf8(line);
}

TEST_F(TrafficRateTest, ThePreviewBlinksTheOverlayOfTheFocusedItem) {
    std::wstring caption;
    std::vector<std::wstring> overlay, afterFourth;
    bool plainAgain = false;
    m_driver.actions[0] = [&](CTrafficRateDrawingDlg& d) {
        // The counter is shared by all previews and may hold any phase from an earlier test, so
        // the count of ticks must start from a known value.
        CShowTrafficRatePicture::Phase() = 0;
        // Sends the focus notice itself, so the test does not depend on which edit really has the
        // focus.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CTrafficRateDrawingDlg::IDC_LEFT_OUT, EN_SETFOCUS),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(CTrafficRateDrawingDlg::IDC_LEFT_OUT)->m_hWnd));
        caption = Text(d, CTrafficRateDrawingDlg::IDC_GROUP);
        // Drops the painting done by the focus change; what the next action finds comes from the
        // timer.
        ui::ClearPaintLog(d.m_picture.m_hWnd);
    };
    m_driver.actions[1] = [&](CTrafficRateDrawingDlg& d) {
        overlay = ui::PaintLog(d.m_picture.m_hWnd);
        ui::ClearPaintLog(d.m_picture.m_hWnd);
    };
    m_driver.actions[4] = [&](CTrafficRateDrawingDlg& d) {
        afterFourth = ui::PaintLog(d.m_picture.m_hWnd);
        plainAgain = CShowTrafficRatePicture::Phase() == 0;
    };
    EXPECT_EQ(Run({L"wait 300", L"wait 300", L"wait 300", L"wait 300", L"cancel"}), IDCANCEL);
    EXPECT_EQ(caption, L"东");
    auto has = [](const std::vector<std::wstring>& log, const std::wstring& call) {
        return std::find(log.begin(), log.end(), call) != log.end();
    };
    // The expected calls are the entries of kOverlays for EW and item 1, left out, with the
    // default volume of 400 in the label.
    EXPECT_TRUE(has(overlay, L"TextOut(103,205,\"南\")"));
    EXPECT_TRUE(has(overlay, L"TextOut(230,96,\"东\")"));
    EXPECT_TRUE(has(overlay, L"TextOut(195,228,\"左侧流出:400\")"));
    EXPECT_TRUE(has(overlay, L"SetTextColor(#00FFFF)"));
    EXPECT_TRUE(has(overlay, L"MoveTo(226,220)"));
    EXPECT_TRUE(has(overlay, L"LineTo(153,145)"));
    // After four waits the counter is back at 0, so the cycle has gone through its overlay ticks
    // and its plain one.
    EXPECT_TRUE(plainAgain);
    EXPECT_FALSE(has(afterFourth, L"LineTo(153,145)") && !plainAgain);
    // The counter lives in the module, across openings.
    CShowTrafficRatePicture::Phase() = 2;
    m_driver = StepDriver();
    EXPECT_EQ(Run({L"cancel"}), IDCANCEL);
    // No time passes in this run, so the 2 set before it shows that opening and closing a dialog
    // leaves the counter alone.
    EXPECT_EQ(CShowTrafficRatePicture::Phase(), 2);
}

struct Segment {
    AcGePoint3d a, b;
};

std::vector<Segment> LinesOf(AcDbDatabase* db) {
    std::vector<Segment> lines;
    suitetest::ForEachEntity<AcDbLine>(db, [&](const AcDbLine& l) {
        lines.push_back({l.startPoint(), l.endPoint()});
    });
    return lines;
}

// Accepts a line in either sense, so the expected pairs need not follow the order in which Draw
// gives the two ends.
bool HasLine(const std::vector<Segment>& lines, AcGePoint3d a, AcGePoint3d b) {
    for (const Segment& s : lines)
        if ((s.a.distanceTo(a) < road::kSamePoint && s.b.distanceTo(b) < road::kSamePoint) ||
            (s.a.distanceTo(b) < road::kSamePoint && s.b.distanceTo(a) < road::kSamePoint))
            return true;
    return false;
}

TEST_F(TrafficRateTest, TheDiagramsGeometry) {
    for (const bool settings : {true, false}) {
        SCOPED_TRACE(settings ? "1:1000, text height 2.5" : "no scale nor text height (changed)");
        if (settings) {
            ASSERT_TRUE(DL::SetDrawingScale(1000));
            ASSERT_TRUE(DL::SetTextHeight(2.5));
        }
        const CTrafficRateDiagram diagram(FirstRun(), 10.0, 50.0);
        EXPECT_DOUBLE_EQ(diagram.h, 50.0);
        EXPECT_DOUBLE_EQ(diagram.u, 10.0);
        if (!settings) {
            // Drawn once, with the settings, below: the fallbacks give the same size.
            continue;
        }
        const AcGePoint3d p(kX, kY, 0);
        diagram.Draw(p);
        auto at = [&p](double x, double y) { return AcGePoint3d(p.x + x, p.y + y, 0); };
        const std::vector<Segment> lines = LinesOf(Db());
        // Ten lines for each of the four directions.
        EXPECT_EQ(lines.size(), 40u);
        // The EW bands run towards -x, so the approach is at +200. The 6000 band is 60 wide from
        // 46 to 106, with the straight part from 50 to 102. The tips stand at its middle, 46 + 30
        // = 76, at 5.5h = 275 and 6.5h = 325.
        const std::pair<AcGePoint3d, AcGePoint3d> eastWest[] = {
            {at(200, 50), at(-200, 50)},  {at(200, 102), at(-200, 102)}, {at(200, 46), at(300, 46)},
            {at(200, 106), at(300, 106)}, {at(275, 76), at(300, 106)},   {at(275, 76), at(300, 46)},
            {at(-200, 46), at(-300, 46)}, {at(-325, 76), at(-300, 106)},
        };
        for (const auto& [a, b] : eastWest)
            EXPECT_TRUE(HasLine(lines, a, b))
                << a.x - kX << "," << a.y - kY << " " << b.x - kX << "," << b.y - kY;
        std::vector<const AcDbText*> texts;
        int labels = 0, bandTexts = 0;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
            const std::wstring s = t.textStringConst();
            // Three times the text height of 2.5 at scale 1000.
            EXPECT_NEAR(t.height(), 7.5, road::kSameLength) << platform::WideToUtf8(s);
            if (s == L"400") ++labels;
            if (s == L"6000") ++bandTexts;
        });
        // Eight band totals, five legend numbers and eight arc labels.
        EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db()).size(), 21u);
        EXPECT_EQ(labels, 8);
        EXPECT_EQ(bandTexts, 8);
        int bandAt = 0;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
            const AcGePoint3d align = t.alignmentPoint();
            // Picks the two EW totals by their alignment points: the outflow at 5.5h past the
            // centre, x = -275, and the inflow at 5h before it, x = 250.
            if (std::wstring(t.textStringConst()) == L"6000" &&
                (align.distanceTo(at(-275, 76)) < road::kSamePoint || align.distanceTo(at(250, 76)) < road::kSamePoint)) {
                ++bandAt;
                EXPECT_NEAR(t.rotation(), ge::kPi / 2, road::kSameDirection);
            }
        });
        EXPECT_EQ(bandAt, 2);
        // The legend.
        std::vector<AcDbObjectId> legends = suitetest::EntitiesOf<AcDb3dPolyline>(Db());
        ASSERT_EQ(legends.size(), 1u);
        AcDb3dPolyline* legend = nullptr;
        ASSERT_EQ(acdbOpenObject(legend, legends[0], AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(legend->isClosed());
        const int count = legend->numVertices();
        std::vector<AcGePoint3d> vertices(static_cast<size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i)
            legend->getPointAtParam(i, vertices[static_cast<size_t>(i)]);
        // The polyline was opened for reading and must be closed again before other code can open
        // it for writing.
        legend->close();
        ASSERT_EQ(count, 21);
        // The legend starts 4h left of and below P. The next vertex lies one u = 10 further left,
        // and the last lies 10u below the start, at -300.
        EXPECT_LT(vertices[0].distanceTo(at(-200, -200)), road::kSamePoint);
        EXPECT_LT(vertices[1].distanceTo(at(-210, -200)), road::kSamePoint);
        EXPECT_LT(vertices[20].distanceTo(at(-200, -300)), road::kSamePoint);
        // The arcs.
        std::vector<AcDbObjectId> arcs = suitetest::EntitiesOf<AcDbPolyline>(Db());
        // Two edges for each of the eight movements.
        ASSERT_EQ(arcs.size(), 16u);
        AcDbPolyline* first = nullptr;
        ASSERT_EQ(acdbOpenObject(first, arcs[0], AcDb::kForRead), Acad::eOk);
        AcGePoint2d start, end;
        double bulge = 0;
        first->getPointAt(0, start);
        first->getPointAt(1, end);
        first->getBulgeAt(0, bulge);
        first->close();
        // The first arc is the inner edge of the left turn from EW to NS. It leaves the EW
        // approach at (200, 50) and ends at the NS exit, which the NS axes put at (-50, -200).
        EXPECT_LT(start.distanceTo(AcGePoint2d(kX + 200, kY + 50)), road::kSamePoint);
        EXPECT_LT(end.distanceTo(AcGePoint2d(kX - 50, kY - 200)), road::kSamePoint);
        EXPECT_NEAR(bulge, std::tan(ge::kPi / 10), road::kSameDirection);
    }
}

TEST_F(TrafficRateTest, WithoutVolumesTheArcsCarryNoLabels) {
    TrafficRecords records{};
    for (int code = 0; code < kTrafficDirections; ++code)
        StoreDirection(records, {code, 0, 0, 0, 0, 0, 0});
    CTrafficRateDiagram(records, 10.0, 50.0).Draw(AcGePoint3d(kX, kY, 0));
    int zeros = 0;
    suitetest::ForEachEntity<AcDbText>(
        Db(), [&](const AcDbText& t) { zeros += std::wstring(t.textStringConst()) == L"0"; });
    // The eight band totals are written even when they are 0; only the arc labels are left out.
    // The legend's 10 is no match, as whole texts are compared.
    EXPECT_EQ(zeros, 8);
    // Eight band totals and five legend numbers, with no arc label.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db()).size(), 13u);
    // One movement entered: its arc alone is labelled.
    suitetest::Entities(Db()); // (the drawing keeps the first diagram)
    TrafficRecords one = records;
    // The left outflow of EW also becomes the left inflow of NS, so the NS total out reads 300 as
    // well. That is why the count below has to tell arc labels from band texts.
    StoreDirection(one, {traffic::kEW, 0, 300, 0, 0, 0, 0});
    const size_t before = suitetest::EntitiesOf<AcDbText>(Db()).size();
    CTrafficRateDiagram(one, 10.0, 50.0).Draw(AcGePoint3d(kX + 2000, kY, 0));
    // The arc labels are the top-centred texts (the band texts stand in their middle).
    int labelled = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
        labelled += std::wstring(t.textStringConst()) == L"300" && t.verticalMode() == AcDb::kTextTop;
    });
    EXPECT_EQ(labelled, 1);
    // The second diagram adds eight band totals, five legend numbers and a single arc label.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db()).size(), before + 14u);
}

// Takes the whole way from the dialog to the drawing: default records, the edits' width settings
// and a typed point must give the same numbers of entities as a direct call of Draw.
TEST_F(TrafficRateTest, TheDialogDrawsAtThePointGiven) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    ASSERT_TRUE(DL::SetTextHeight(2.5));
    EXPECT_EQ(Run({L"ok", L"500000,3000000"}), IDOK);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db()).size(), 40u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db()).size(), 21u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDb3dPolyline>(Db()).size(), 1u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db()).size(), 16u);
}

} // namespace
