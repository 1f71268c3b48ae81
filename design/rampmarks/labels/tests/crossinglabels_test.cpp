// Route crossing stations: the crossing search scripted on two staked roads
// crossing at right angles, the dialog's values, its angle text and its
// refusals, routes the search gives nothing for, the angle as drawn in both
// angle formats, the label's geometry, and the broken chains of an edited
// station.
#include "routetest.h"

#include "rampmarks/labels/crossinglabels.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using routetest::At;
using routetest::LastMessageBox;
using routetest::P;
namespace step = suitetest::step;
using CrossDlg = rampmarks::CDimRouteInterPtDlg;

// Serves both as a distance in drawing units, for points, and as an angle in radians, for text
// rotations.
constexpr double kCrossTol = 1e-6;

// A text copied out by value, so the tests can compare it after the walk over the drawing has
// ended.
struct Drawn {
    std::wstring text;
    AcGePoint3d at;
    double rotation = 0;
    AcDb::TextHorzMode horizontal = AcDb::kTextLeft;
    AcDb::TextVertMode vertical = AcDb::kTextBase;
};

// What the dialog showed when it opened.
struct Shown {
    std::wstring name1, stake1, name2, stake2, angle;
    bool stake1On = false, stake2On = false, angleTicked = false, angleCheckOn = false;
};

// Fixture for the whole path of the command: Roads puts the staked lines in the drawing, Run
// answers the search and the dialog from one script, and Texts and Words read back what was drawn
// on the crossing layer. Roads has to come before Run, since the search's answers are points on
// those lines.
class CrossingTest : public routetest::RouteTest {
protected:
    // Road K east from (0, 0), stations 0 to 200; road K1 north from
    // (100, -60), stations 0 to 160: they cross at (100, 0), at K 100 and K1 60.
    void Roads() {
        // Each line is as long as its last station, so stations equal distances along it. Keep the
        // two equal when moving a road, or the 100 and 60 the tests expect no longer hold.
        Staked(P(0, 0), P(200, 0), L"K", L"匝道A", 200);
        Staked(P(100, -60), P(100, 100), L"K1", L"匝道B", 160);
    }
    // Stations start at 0, so `end` should be the distance from a to b. A failed ASSERT here
    // leaves only this helper; the calling test runs on with the road incomplete.
    void Staked(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* code, const wchar_t* name, double end) {
        auto* line = new AcDbLine(a, b);
        line->setLayer(L"Axis");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(id, code, name, 0, end, 1, false));
        // The name goes in twice, with the stake definition and as a string (group 1000) under
        // this application.
        ASSERT_TRUE(OxData(id).SetxData(L"VORLZYXX", 1000, name));
    }
    // The tests index the result, so they rely on the walk giving the texts in the order they were
    // drawn: the two road texts, then the angle.
    std::vector<Drawn> Texts() const {
        std::vector<Drawn> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& t) {
                // The alignment point is the one the label sets. For text aligned to its top,
                // bottom or right the plain position also depends on the text's size, so it could
                // not be compared with a computed point.
                texts.push_back({t.textStringConst(), t.alignmentPoint(), t.rotation(), t.horizontalMode(),
                                 t.verticalMode()});
            },
            suitetest::EntityFilter().Layer(rampmarks::kCrossingLayer));
        return texts;
    }
    std::vector<std::wstring> Words() const {
        std::vector<std::wstring> words;
        for (const Drawn& d : Texts())
            words.push_back(d.text);
        return words;
    }
    // Runs the command with the search's answers, the steps in the dialog
    // and what it showed.
    Shown Run(const std::wstring& search, const std::wstring& steps) {
        suitetest::OnOpenDriver<CrossDlg> driver;
        Shown shown;
        // Called while the command runs below, so what it captures by reference is still alive. It
        // only reads the controls; changes come from the scripted steps.
        driver.onOpen = [&](CrossDlg& d) {
            CString text;
            const auto enabled = [&](int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
            d.GetDlgItemText(CrossDlg::IDC_NAME1, text);
            shown.name1 = text.GetString();
            d.GetDlgItemText(CrossDlg::IDC_STAKE1, text);
            shown.stake1 = text.GetString();
            d.GetDlgItemText(CrossDlg::IDC_NAME2, text);
            shown.name2 = text.GetString();
            d.GetDlgItemText(CrossDlg::IDC_STAKE2, text);
            shown.stake2 = text.GetString();
            d.GetDlgItemText(CrossDlg::IDC_ANGLE, text);
            shown.angle = text.GetString();
            shown.stake1On = enabled(CrossDlg::IDC_STAKE1);
            shown.stake2On = enabled(CrossDlg::IDC_STAKE2);
            // The tick and the enabling are kept apart because a crossing without an angle must
            // have the box both unticked and disabled.
            shown.angleTicked = d.IsDlgButtonChecked(CrossDlg::IDC_DIM_ANGLE) == BST_CHECKED;
            shown.angleCheckOn = enabled(CrossDlg::IDC_DIM_ANGLE);
        };
        ui::SetDriver(&driver);
        // The search's answers must come first and the dialog's steps after them, since one script
        // feeds both in turn. It has to be set before the command starts.
        Script(search + L"\n" + steps);
        rampmarks::RouteInterPtFn();
        // The driver is a local of this method, so it must be unhooked before the return; a later
        // dialog would otherwise reach a destroyed object.
        ui::SetDriver(nullptr);
        return shown;
    }
    // The first point lies on road K and the second on K1, both away from the crossing; the third
    // is the crossing itself. Without the second road its answer is an empty line, and the rest
    // keep their places.
    static std::wstring Search(bool secondRoad = true) {
        return step::Lines({At(50, 0), secondRoad ? At(100, 30) : L"", At(100, 0), At(120, 20), L"0"});
    }
};

TEST_F(CrossingTest, TheDialogShowsTheSearchsNamesStationsAndAngleAndTheLabelIsDrawn) {
    Roads();
    const Shown shown = Run(Search(), L"ok");
    EXPECT_EQ(shown.name1, L"匝道A");
    EXPECT_EQ(shown.stake1, L"100.000");
    EXPECT_EQ(shown.name2, L"匝道B");
    EXPECT_EQ(shown.stake2, L"60.000");
    // Degrees take three digits, and the minute and second marks are the curly ones, so the
    // comparison fails on straight quotes.
    EXPECT_EQ(shown.angle, L"090°00’00”");
    EXPECT_TRUE(shown.angleTicked) << "on by default";
    const auto words = Words();
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], L"匝道A K0+100");
    // Station 60 is kilometre 0 plus 060 metres. The K0 comes from the station and not from the
    // road's code, which is K1 here.
    EXPECT_EQ(words[1], L"= 匝道B K0+060");
    EXPECT_NE(words[2].find(L"%%d"), std::wstring::npos) << platform::WideToUtf8(words[2]);
    // Equal positions mean the first percent sign in the text is the one that opens the degree
    // code. Both searches would also agree on a text with no percent sign at all, which the check
    // before this one rules out.
    EXPECT_EQ(words[2].find(L"%%d"), words[2].find(L'%')) << "no bare d left";

    // A plain dialog given the same name reads the values that OK stored.
    CAdUiBaseDialog stored;
    stored.SetDialogName(L"rampmarks:CDimRouteInterPtDlg");
    // 9 is neither expected value, so a read that leaves the variable untouched is noticed.
    DWORD forward = 9, dimAngle = 9;
    ASSERT_TRUE(stored.GetDialogData(L"m_nForward", forward));
    ASSERT_TRUE(stored.GetDialogData(L"m_bDimAng", dimAngle));
    EXPECT_EQ(forward, 0u);
    EXPECT_EQ(dimAngle, 1u);
}

TEST_F(CrossingTest, ARouteTheSearchGivesNothingForHasItsStationDisabledAndItsNameAlone) {
    Roads();
    // The name is typed in because the search supplied none. The label then has two texts and no
    // third for the angle, and the second ends after the name.
    const Shown shown = Run(Search(false), step::Lines({step::Set(CrossDlg::IDC_NAME2, L"匝道B"), L"ok"}));
    EXPECT_TRUE(shown.stake1On);
    EXPECT_FALSE(shown.stake2On);
    EXPECT_EQ(shown.stake2, L"");
    EXPECT_FALSE(shown.angleTicked) << "no crossing angle";
    EXPECT_FALSE(shown.angleCheckOn);
    EXPECT_EQ(Words(), (std::vector<std::wstring>{L"匝道A K0+100", L"= 匝道B"}));
}

TEST_F(CrossingTest, CancelDrawsNothing) {
    Roads();
    // The search is answered in full, so only the cancel in the dialog keeps the label from being
    // drawn.
    Run(Search(), L"cancel");
    EXPECT_TRUE(Words().empty());
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbLine>(Db(), rampmarks::kCrossingLayer).empty());
}

TEST_F(CrossingTest, AStationEditedInTheDialogIsDrawnThroughTheRoutesBrokenChains) {
    Roads();
    // The file bears the road's code, K. Its break lies at 120 and 130, before the 150 typed in
    // the dialog, so it affects how that station is written.
    suitetest::WriteText(L"T:\\Prj\\K.dl", L"VORL80\r\n120 130\r\n");
    const std::wstring plain = rampmarks::CrossingStationText(150, L"").GetString();
    const std::wstring chained = rampmarks::CrossingStationText(150, L"K").GetString();
    // If the two were equal, the last check would pass even with the chains ignored. The expected
    // text comes from the same function the test calls here, so what is tested is that the chains
    // of road K reach the label.
    ASSERT_NE(plain, chained) << "the break changes how 150 is written";
    Run(Search(), step::Lines({step::Set(CrossDlg::IDC_STAKE1, L"150"), L"ok"}));
    const auto words = Words();
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words[0], L"匝道A " + chained);
}

TEST_F(CrossingTest, TheAngleIsShownRoundedToWholeSeconds) {
    // The near misses test the carry: 44.9999999 is 44° 59’ 59.9996”, whose seconds round to 60
    // and must run over into 45°. An exact one is 123.2575: 0.2575 of a degree is 15.45 minutes,
    // and 0.45 of a minute is 27 seconds.
    const struct {
        double degrees;
        const wchar_t* text;
    } cases[] = {{5.5, L"005°30’00”"},      {44.9999999, L"045°00’00”"}, {0, L"000°00’00”"},
                 {123.2575, L"123°15’27”"}, {89.99999, L"090°00’00”"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(rampmarks::AngleDmsText(c.degrees).GetString()), c.text) << c.degrees;
}

TEST_F(CrossingTest, AnAngleOutOfRangeIsRefusedAndTheDialogStaysOpen) {
    // The first case passes the limits of its separate parts and fails only on the sum: 30 seconds
    // are 0.00833 of a degree, shown as 360.008. The others each break the limit of one part; 60
    // itself is already too much for minutes and seconds.
    const struct {
        const wchar_t* text;
        const wchar_t* message;
    } cases[] = {
        {L"360°00’30”", L"输入的角度数值不合法，必须小于等于360度，而当前值=360.008。"},
        {L"370°00’00”", L"输入的角度数值不合法，“度”必须小于等于360，而当前值=370。"},
        {L"010°60’00”", L"输入的角度数值不合法，“分”必须小于60，而当前值=60。"},
        {L"010°00’60”", L"输入的角度数值不合法，“秒”必须小于60，而当前值=60。"},
    };
    for (const auto& c : cases) {
        // The small ok presses the dialog's button, the capital one answers the message, and
        // cancel can only be taken by a dialog that is still open.
        Script(step::Lines({step::Set(CrossDlg::IDC_ANGLE, c.text), L"ok", L"OK", L"cancel"}));
        CrossDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "still open after the message";
        EXPECT_NE(LastMessageBox().find(c.message), std::wstring::npos) << platform::WideToUtf8(LastMessageBox());
    }
    double degrees = 0;
    CString message;
    // The limit is inclusive: a full circle is read as 360.
    EXPECT_TRUE(rampmarks::ReadAngleDmsText(L"360°00’00”", degrees, message));
    EXPECT_DOUBLE_EQ(degrees, 360);
}

TEST_F(CrossingTest, TheDrawnAngleIsTheHostsTextWithItsDegreeSign) {
    // The dialog holds degrees while the host's function takes radians.
    const double degrees = 5.5, radians = degrees * ge::kPi / 180;
    for (int form : {0, 1}) {
        Script(L"ok");
        CrossDlg dialog;
        dialog.m_dAngle = degrees;
        dialog.m_nAngForm = form;
        dialog.m_nAngPrec = 4;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        wchar_t host[64] = {};
        acdbAngToS(radians, form, 4, host, 64);
        std::wstring expected = host;
        if (form == 0) {
            // Decimal degrees come from the host with no mark, so the sign is appended; in the
            // other format the host's own d is replaced where it stands, 5d30’ becoming 5%%d30’.
            EXPECT_EQ(expected.find(L'd'), std::wstring::npos);
            expected += L"%%d";
        } else {
            const size_t d = expected.find(L'd');
            ASSERT_NE(d, std::wstring::npos) << platform::WideToUtf8(expected);
            expected.replace(d, 1, L"%%d");
        }
        EXPECT_EQ(std::wstring(dialog.m_strAngleText.GetString()), expected) << form;
    }
}

TEST_F(CrossingTest, TheLabelsLinesAndTextsFollowTheLabelDirection) {
    double height = 0, a = 0, b = 0, c = 0;
    int precision = 0;
    CString style;
    // The order of the gaps is a, c, b: a runs along the line before a text, c stands off it, and
    // b is added to the line's length.
    YUXDimPub::GetDimParam(height, precision, a, c, b, style, 0);
    // With no gap across the line, Q1 and Q2 would coincide and the test could not tell the two
    // sides apart.
    ASSERT_GT(c, 0);
    // The widths below must be measured at the height the label is drawn with, or the expected end
    // of the line is wrong.
    const double t = height > 0 ? height : 2.5; // 1:1000
    const double h = std::atan(1.0);           // 45°
    // n is d turned a quarter to the left, so adding n goes above the line and subtracting it goes
    // below.
    const AcGeVector3d d = ge::directionAt(h), n = ge::directionAt(h + ge::kPi / 2);
    const AcGePoint3d p0 = P(0, 0), p1 = P(10, 10);
    // A right-aligned text runs back from its point. Turned by half a circle, that is again along
    // d, so the reversed texts cover the same stretch of the line.
    const struct {
        int forward;
        double rotation;
        AcDb::TextHorzMode h1, h2;
    } cases[] = {{0, h, AcDb::kTextLeft, AcDb::kTextLeft}, {1, h + ge::kPi, AcDb::kTextRight, AcDb::kTextRight}};
    for (const auto& k : cases) {
        rampmarks::RouteCrossing label;
        label.text1 = L"匝道A K0+100";
        label.text2 = L"= 匝道B K0+060";
        label.angleText = L"90%%d";
        label.withAngle = true;
        label.forward = k.forward;
        label.crossPoint = p0;
        label.labelPoint = p1;
        label.direction = h;
        rampmarks::DrawRouteCrossing(label);
        double w1 = 0, w2 = 0;
        DL::GetTextWidth(label.text1.GetString(), t, w1, nullptr, style.GetString());
        DL::GetTextWidth(label.text2.GetString(), t, w2, nullptr, style.GetString());
        // The longer text decides the length of the line, so both fit on it.
        const AcGePoint3d end = p1 + d * (b + a + std::max(w1, w2));
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& l) { lines.emplace_back(l.startPoint(), l.endPoint()); },
            suitetest::EntityFilter().Layer(rampmarks::kCrossingLayer));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_LT(lines[0].first.distanceTo(p0), kCrossTol);
        EXPECT_LT(lines[0].second.distanceTo(p1), kCrossTol);
        EXPECT_LT(lines[1].second.distanceTo(end), kCrossTol);
        // Q1 and Q2 mirror each other across the line, c on either side, hence the step of 2c. Q3
        // lies past the end of the line, for the angle.
        const AcGePoint3d q1 = p1 + d * a + n * c, q2 = q1 - n * (2 * c), q3 = end + d * a;
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 3u);
        // Forward: text 1 at Q1 above, text 2 at Q2; reversed: text 2 at Q1,
        // text 1 at Q2, both turned, so text 1 still reads above the line.
        const Drawn& one = k.forward == 0 ? texts[0] : texts[1];
        const Drawn& two = k.forward == 0 ? texts[1] : texts[0];
        EXPECT_EQ(one.text, L"匝道A K0+100");
        EXPECT_LT(one.at.distanceTo(k.forward == 0 ? q1 : q2), kCrossTol) << k.forward;
        EXPECT_LT(two.at.distanceTo(k.forward == 0 ? q2 : q1), kCrossTol) << k.forward;
        // Reversed, text 1 stands at Q2 and its own upward direction is -n, so bottom alignment
        // still makes it grow away from the line; top alignment does the same for text 2.
        EXPECT_EQ(one.vertical, AcDb::kTextBottom);
        EXPECT_EQ(two.vertical, AcDb::kTextTop);
        EXPECT_EQ(one.horizontal, k.h1);
        EXPECT_EQ(two.horizontal, k.h2);
        EXPECT_LT(texts[2].at.distanceTo(q3), kCrossTol);
        for (const Drawn& text : texts)
            EXPECT_NEAR(text.rotation, ge::normalizeAngle(k.rotation), kCrossTol);
        // Without this the second round would count the first round's lines and texts too.
        Clear();
    }
}

} // namespace
