// A station picked near the road or typed in its broken-chain notation, by
// scripted samples at survey coordinates: a road of two lines staked 1000
// to 1200 with one break, 1150 written back and 1160 ahead.
#include "modelfixture.h"

#include "roadcore/frame/mousetip.h"
#include "roadcore/model/stationjig.h"

#include "editorkit/selset.h"
#include "roadstore/projmanager.h"

#include "db/dbsymtb.h"

#include <string>

namespace {

using namespace modeltest;

// Each test feeds GetStationJig the picks, drags and keys that Script queues, then checks the
// returned number, the station and the printed text. The script has to be queued before GetStation
// or GetStationEx is called, since the call reads its answers from it. SetUp stakes two 100 m axis
// lines end to end, so a pick at x offset d from the first line's start has the continuous station
// 1000 + d. Stations come back continuous, while typed stakes and the tip use chain letters: after
// the break, b1170 is 10 past 1160, hence 1150 + 10 = 1160.
class StationJigTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
        const AcDbObjectId b = AxisLine(P(100, 0), P(200, 0));
        Stake(a, 1000, 1100);
        Stake(b, 1100, 1200);
        ASSERT_TRUE(m_road.Set(Ids({a, b}), false));
        m_road.m_brokenChain.AddOneBC(1150, 1160);
    }
    void TearDown() override {
        // The tip is reached through the global g_pFollowMouseTip and is still there after a jig's
        // input has ended, so it is destroyed here to keep it from reaching the next test.
        DestroyFollowMouseTip();
        ModelTest::TearDown();
    }
    CRoadStake m_road;
};

TEST_F(StationJigTest, APickOrATypedStakeGivesItsStationAndKeywordsTheirNumber) {
    const struct {
        const char* what;
        const wchar_t* script;
        const wchar_t* keywords;
        bool acceptExit;
        int result;
        // Compared only when result is 0; the rows that end with a keyword or a cancel leave it at
        // 0 as a filler.
        double station;
        // GetLastPoint gives a point only when the answer was a pick; a typed stake has none.
        bool lastPoint;
    } rows[] = {
        {"a pick after the drag", L"drag 500040,3000010\ndrag 500050,3000010\n500050,3000010", nullptr, false,
         0, 1050, true},
        {"a pick without motion", L"500030,3000005", nullptr, false, 0, 1030, true},
        {"a stake typed in the first chain", L"a1120", nullptr, false, 0, 1120, false},
        {"a stake typed after the break", L"b1170", nullptr, false, 0, 1160, false},
        {"the second keyword in other letter case", L"b", L"A B", false, 2, 0, false},
        {"the exit word", L"e", nullptr, true, -1, 0, false},
        {"Esc", L"<esc>", nullptr, false, -1, 0, false},
        {"an empty Enter", L"", nullptr, false, -1, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A new jig for each row, so no sample or last point carries over from the row before.
        GetStationJig jig(&m_road, r.acceptExit);
        Script(std::wstring(r.script) + L"\n");
        double station = -1;
        // The result is 0 for a station, the keyword's place counted from 1 (b in "A B" gives 2),
        // and -1 for the exit word, Esc or an empty Enter.
        EXPECT_EQ(jig.GetStationEx(station, nullptr, r.keywords, true), r.result);
        if (r.result == 0) {
            EXPECT_NEAR(station, r.station, kPointTol);
            AcGePoint3d last;
            EXPECT_EQ(jig.GetLastPoint(last), r.lastPoint);
        }
        // The pointer may be null, as a row without a drag need not make a tip; one that exists
        // must be hidden once the call returns.
        if (g_pFollowMouseTip != nullptr) {
            EXPECT_FALSE(g_pFollowMouseTip->IsWindowVisible());
        }
    }
}

// One jig serves both calls on purpose. The first leaves a dragged sample at 1080; the second
// picks at offset 30 with no motion before it, so a station kept from the last sample would give
// 1080 instead of 1030.
TEST_F(StationJigTest, APickWithoutMotionGetsItsOwnStationNotTheEarlierCallsOne) {
    GetStationJig jig(&m_road, false);
    double station = 0;
    Script(L"drag 500080,3000000\n500080,3000000\n");
    ASSERT_TRUE(jig.GetStation(station, L"\n起点:"));
    EXPECT_NEAR(station, 1080, kPointTol);
    Script(L"500030,3000000\n");
    ASSERT_TRUE(jig.GetStation(station, L"\n终点:"));
    EXPECT_NEAR(station, 1030, kPointTol);
}

TEST_F(StationJigTest, TheTipShowsTheChainStakeWhileDragging) {
    GetStationJig jig(&m_road, false);
    Script(L"drag 500170,3000020\n<esc>\n");
    double station = 0;
    EXPECT_EQ(jig.GetStationEx(station, nullptr, nullptr, true), -1);
    ASSERT_NE(g_pFollowMouseTip, nullptr);
    // Offset 170 is the continuous station 1170, 20 past the break at 1150, so the chain stake is
    // 1160 + 20 = 1180 with the letter b.
    EXPECT_EQ(g_pFollowMouseTip->Text(), CString(L"b1180"));
    EXPECT_FALSE(g_pFollowMouseTip->IsWindowVisible()); // hidden as the input ends
}

TEST_F(StationJigTest, ARangeHoldsPicksAndTypedStakes) {
    // The jig is given this object's address, so it is declared before the jig and outlives it.
    CStakeRange range(1020, 1060);
    GetStationJig jig(&m_road, false);
    jig.SetRange(&range);
    const struct {
        const char* what;
        const wchar_t* script;
        double station;
        bool refused; // a typed stake refused once before the answer
    } rows[] = {
        {"a pick past the end of the range", L"drag 500090,3000000\n500090,3000000", 1060, false},
        {"a pick before its start", L"500010,3000000", 1020, false},
        {"a typed stake outside, then one inside", L"a1100\na1040", 1040, true},
        {"a typed stake outside the road", L"b1300\n500050,3000000", 1050, true},
    };
    // Picks and typed stakes are held differently. A pick is moved to the nearer end, 1090 to 1060
    // and 1010 to 1020, while a typed stake outside is refused and asked for again. b1300 is 1290
    // continuous, past the road's end at 1200, so it is refused as well.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        (void)Printed();
        Script(std::wstring(r.script) + L"\n");
        double station = 0;
        ASSERT_TRUE(jig.GetStation(station, nullptr));
        EXPECT_NEAR(station, r.station, kPointTol);
        // Compared both ways: a refused stake must print the message, and a pick moved into the
        // range must not.
        EXPECT_EQ(Printed().find(L"无效的桩号,请重新输入.") != std::wstring::npos, r.refused);
    }
}

TEST_F(StationJigTest, AViewThatMissesTheRoadIsZoomedToIt) {
    const struct {
        const char* what;
        AcGePoint3d from, to; // the view before
        bool zoomed;
    } rows[] = {
        {"far to the north", P(0, 5000), P(100, 5100), true},
        {"over part of the road", P(50, -10), P(120, 10), false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(Tarvel::zoomWindow(r.from, r.to));
        GetStationJig jig(&m_road, false);
        // Esc is the only input, so any change of view comes from the call itself and not from an
        // answer.
        Script(L"<esc>\n");
        double station = 0;
        EXPECT_EQ(jig.GetStationEx(station, nullptr, nullptr, true), -1);
        AcDbViewTableRecord view;
        GetCurrentViewRecord(view);
        const AcGePoint2d centre = view.centerPoint();
        const AcGePoint2d before((r.from.x + r.to.x) / 2, (r.from.y + r.to.y) / 2);
        // The two sides must agree: the centre stays where it was exactly when no zoom is
        // expected. The second view covers offsets 50 to 120 of the road and keeps its centre at
        // 85.
        EXPECT_EQ(centre.isEqualTo(before, AcGeTol(1e-6, 1e-6)), !r.zoomed) << centre.x << "," << centre.y;
        if (r.zoomed) {
            // The road runs from offset 0 to 200 along kN, so a view zoomed to it is centred at
            // offset 100.
            EXPECT_NEAR(centre.x, kE + 100, 1e-6);
            EXPECT_NEAR(centre.y, kN, 1e-6);
        }
    }
}

TEST_F(StationJigTest, WithoutTheExitWordEIsAStakeTextAndRefused) {
    GetStationJig jig(&m_road, false);
    (void)Printed();
    // With acceptExit false, e does not end the call: it is refused like any bad stake text and
    // the jig asks again, which is why an Esc must follow.
    Script(L"e\n<esc>\n");
    double station = 0;
    EXPECT_EQ(jig.GetStationEx(station, nullptr, nullptr, true), -1);
    const std::wstring shown = Printed();
    EXPECT_NE(shown.find(L"输入桩号:"), std::wstring::npos);
    EXPECT_NE(shown.find(L"无效的桩号,请重新输入."), std::wstring::npos);
}

} // namespace
