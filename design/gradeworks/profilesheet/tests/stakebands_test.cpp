// The spacing band's intervals, the stake band's labels and broken-chain
// notes, and the bands of one value a stake: fill height, cut depth, the
// vertical curves, the subgrade and the free band.
#include "bandtest.h"

#include "base/interaction.h"

#include <algorithm>
#include <numbers>

namespace {

using bandtest::BandLine;
using bandtest::BandText;

class SpacingBandTest : public bandtest::BandTest {};

// An interval's label stands midway between the lines that close it. For stakes 0, 3, 10, 20 the 3
// m piece gets no line of its own, so 0 to 10 is labelled 10 at x 5, and 10 to 20 follows at x 15.
TEST_F(SpacingBandTest, IntervalsOfFiveMetresOrLessJoinTheNextAndTheLastIsAlwaysClosed) {
    struct Row {
        std::vector<double> stakes;
        int digits;
        std::vector<std::pair<std::wstring, double>> labels; // text, x
        std::vector<double> lines;                           // the left line first
    };
    // The second row's only interval is also its last, so 2 m is closed in spite of its length. In
    // the last row the text is rounded, while the line and the label's position keep the full
    // value.
    const std::vector<Row> rows = {
        {{0, 3, 10, 20}, 0, {{L"10", 5}, {L"10", 15}}, {0, 10, 20}},
        {{0, 2}, 0, {{L"2", 1}}, {0, 2}},
        // A last interval of 3 m is labelled and closed.
        {{0, 10, 13}, 0, {{L"10", 5}, {L"3", 11.5}}, {0, 10, 13}},
        {{0, 12.3456789}, 6, {{L"12.3457", 12.3456789 / 2}}, {0, 12.3456789}},
    };
    for (const Row& row : rows) {
        // All rows share one drawing and one job; without the erase, the counts would include the
        // previous row's entities.
        EraseAll();
        AcGePoint3d origin = Origin();
        ASSERT_TRUE(m_job.DrawSpacingBand(10, row.digits, 0, row.stakes, origin));
        const std::vector<BandText> texts = Texts(gradeworks::kTagSpacingBand);
        ASSERT_EQ(texts.size(), row.labels.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, row.labels[i].first);
            EXPECT_NEAR(texts[i].x, row.labels[i].second, 1e-6);
            EXPECT_DOUBLE_EQ(texts[i].y, -5);
            EXPECT_DOUBLE_EQ(texts[i].rotation, 0);
        }
        const std::vector<double> lines = VerticalsAt(gradeworks::kTagSpacingBand);
        ASSERT_EQ(lines.size(), row.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i], row.lines[i], 1e-6);
    }
}

TEST_F(SpacingBandTest, OneStakeGivesOnlyTheLeftLine) {
    AcGePoint3d origin = Origin();
    // False means that only the frame was drawn. The origin must still move down by the row
    // height, or the next band would be drawn over this one.
    EXPECT_FALSE(m_job.DrawSpacingBand(10, 0, 0, {500000}, origin));
    EXPECT_DOUBLE_EQ(origin.y, bandtest::kBandY - 10);
    EXPECT_EQ(Lines().size(), 1u);
}

class StakeBandTest : public bandtest::BandTest {
protected:
    void SetUp() override {
        BandTest::SetUp();
        StakeSettings(50);
        m_job.m_StakeDimSet.GetSet(); // the prefix "K"
    }
    // The stake band over the stakes with the profile's base 30 above the
    // band table: its texts.
    std::vector<BandText> Draw(const std::vector<double>& stakes) {
        // Erasing here lets a test call Draw repeatedly and count only the latest band's texts.
        EraseAll();
        AcGePoint3d origin = Origin();
        // EXPECT rather than ASSERT, because a fatal assert cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(m_job.DrawStakeBand(10, stakes, 1, Origin() + AcGeVector3d(0, 30, 0), origin));
        return Texts(gradeworks::kTagStakeBand);
    }
    // Short chains (短链) and long chains (长链) share the character searched for, which plain stake
    // labels lack.
    static std::vector<std::wstring> Notes(const std::vector<BandText>& texts) {
        std::vector<std::wstring> notes;
        for (const BandText& text : texts)
            if (text.text.find(L"链") != std::wstring::npos) notes.push_back(text.text);
        return notes;
    }
};

TEST_F(StakeBandTest, EveryStakeIsLabelledUprightOnItsPosition) {
    const std::vector<BandText> texts = Draw({1000, 1020, 1050.5});
    ASSERT_EQ(texts.size(), 3u);
    // Offsets from the first stake, 1000: they serve both as the expected x and, added back to
    // 1000, as the stake to label.
    const double x[] = {0, 20, 50.5};
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, m_job.StakeLabel(1000 + x[i]));
        EXPECT_DOUBLE_EQ(texts[i].x, x[i]);
        EXPECT_DOUBLE_EQ(texts[i].y, -5);
        EXPECT_DOUBLE_EQ(texts[i].rotation, std::numbers::pi / 2);
    }
    EXPECT_TRUE(VerticalsAt(gradeworks::kTagStakeBand).empty());
    for (const BandLine& line : Lines(gradeworks::kTagStakeBand))
        EXPECT_EQ(line.layer, gradeworks::kBandLineLayer);
}

// A chain is a pair of back and ahead stakes. Ahead greater than back skips numbers and makes a
// short chain: 1000=1020 is short by 20 m. Otherwise it is long, and an equal pair counts as long
// by 0 m. The note's x is measured in continuous stakes from the segment's first one.
TEST_F(StakeBandTest, ABrokenChainOnTheSegmentIsNotedAtItsContinuousStake) {
    struct Row {
        std::vector<std::pair<double, double>> chains;
        std::vector<double> stakes;
        std::vector<std::wstring> notes;
        double at; // the note's x
    };
    // A chain on a stake shared by two segments is noted by the segment ending there and not by
    // the one starting there, so it appears once. In the last row the first chain adds 20 to all
    // later labels, so back stake 1120 lies at continuous 1100, 50 m from 1050.
    const std::vector<Row> rows = {
        {{{1000, 1020}}, {900, 1000, 1100}, {L"K1+000=K1+020(短链 20m)"}, 100},
        {{{1000, 1000}}, {900, 1100}, {L"K1+000=K1+000(长链 0m)"}, 100},
        // On the first stake not noted, on the last one noted.
        {{{1000, 1020}}, {1000, 1100}, {}, 0},
        {{{1000, 1020}}, {900, 1000}, {L"K1+000=K1+020(短链 20m)"}, 100},
        // A chain before the segment shifts the later ones: 1120 is 1100.
        {{{500, 520}, {1120, 1100}}, {1050, 1100}, {L"K1+120=K1+100(长链 20m)"}, 50},
    };
    for (const Row& row : rows) {
        // AddOneBC adds to what the job holds, so each row starts from an empty chain list.
        m_job.m_BrokenChain = CBrokenChain();
        for (auto [back, ahead] : row.chains)
            m_job.m_BrokenChain.AddOneBC(back, ahead);
        const std::vector<BandText> texts = Draw(row.stakes);
        EXPECT_EQ(Notes(texts), row.notes);
        // Without a note there must be no extra stake label either: one text a stake and nothing
        // more.
        if (row.notes.empty()) {
            EXPECT_EQ(texts.size(), row.stakes.size());
            continue;
        }
        const auto note = std::find_if(texts.begin(), texts.end(),
                                       [&](const BandText& t) { return t.text == row.notes.front(); });
        // Fatal, since the iterator is dereferenced next.
        ASSERT_NE(note, texts.end());
        EXPECT_DOUBLE_EQ(note->x, row.at);
        EXPECT_DOUBLE_EQ(note->y, 30 + 50); // the leader's top: 50 mm above the profile's base
        EXPECT_EQ(note->horizontal, AcDb::kTextLeft);
        EXPECT_EQ(note->vertical, AcDb::kTextBottom);
        // The chain's own stake label, and its leader from the row's bottom.
        EXPECT_EQ(texts.size(), row.stakes.size() + 2);
        bool leader = false;
        // The leader is one unbroken line from the bottom of the 10 mm row, through the band
        // table, up to the note's insertion height.
        for (const BandLine& line : Lines(gradeworks::kTagStakeBand))
            leader = leader || (line.Vertical() && line.x0 == row.at && line.y0 == -10 && line.y1 == 80);
        EXPECT_TRUE(leader);
    }
}

// --- the bands of one value a stake ---

class ValueBandTest : public bandtest::BandTest {
protected:
    // Draws a level design over level ground at stakes 0 and 100, so a labelled difference appears
    // twice. The prefix tells which band produced the text.
    std::vector<std::wstring> FillAndCut(double design, double ground, int pad = 0) {
        EraseAll();
        Design({{0, design, 0}, {100, design, 0}});
        const std::vector<ZDM::CBgzData> grounds = {{0, ground}, {100, ground}};
        AcGePoint3d origin = Origin();
        // Both calls share the origin: the fill row moves it down, and the cut row is drawn
        // beneath.
        EXPECT_TRUE(m_job.DrawFillHeightBand(10, 3, pad, 0, 100, grounds, DesignAt({0, 100}), 1, origin));
        EXPECT_TRUE(m_job.DrawCutDepthBand(10, 3, pad, 0, 100, grounds, DesignAt({0, 100}), 1, origin));
        std::vector<std::wstring> texts;
        for (const BandText& text : Texts())
            texts.push_back((text.tag == gradeworks::kTagFillHeightBand ? L"fill " : L"cut ") + text.text);
        return texts;
    }
};

// A 0.5 mm difference gives no label in either band. Cut keeps its minus sign: 10 - 11.25 = -1.25.
TEST_F(ValueBandTest, FillAndCutAreLabelledOnlyBeyondAMillimetre) {
    EXPECT_TRUE(FillAndCut(12.000, 11.9995).empty());
    EXPECT_EQ(FillAndCut(10, 11.25), (std::vector<std::wstring>{L"cut -1.25", L"cut -1.25"}));
    // From here the structure thickness is taken off the design: 11 - 0.7 - 10 = 0.3. The setting
    // stays on for both remaining calls, which differ only in zero padding.
    m_job.m_Table.m_bFillCutWithLayer = 1;
    m_job.m_Set.m_dLayerThick = 0.7;
    EXPECT_EQ(FillAndCut(11, 10), (std::vector<std::wstring>{L"fill 0.3", L"fill 0.3"}));
    EXPECT_EQ(FillAndCut(11, 10, 1), (std::vector<std::wstring>{L"fill 0.300", L"fill 0.300"}));
}

// The grades are +2% and -2%, so the tangent is 10000 * 0.04 / 2 = 200 m on each side of stake
// 1000. With a stake list from 700 to 1350, 750 is the last before the curve and 1250 the first
// after it; stakes further out get no label.
TEST_F(ValueBandTest, TheVerticalCurveBandLabelsTheCurveAndTheStakeEachSideOfIt) {
    // The crest's curve runs from 800 to 1200.
    Design({{0, 83.5, 0}, {1000, 103.5, 10000}, {2000, 83.5, 0}});
    struct Row {
        std::vector<double> stakes;
        std::vector<double> labelled;
    };
    // The second list starts on the curve, so it has no stake before it to label.
    for (const Row& row : {Row{{700, 750, 850, 1000, 1150, 1250, 1300, 1350}, {750, 850, 1000, 1150, 1250}},
                           Row{{850, 1000, 1250, 1300}, {850, 1000, 1250}}}) {
        EraseAll();
        AcGePoint3d origin = Origin();
        ASSERT_TRUE(m_job.DrawVerticalCurveBand(10, 3, 0, row.stakes.front(), row.stakes.back(), DesignAt(row.stakes), 1,
                                                origin));
        std::vector<double> at;
        // Text positions are relative to the segment's first stake, which is added back to compare
        // stakes.
        for (const BandText& text : Texts(gradeworks::kTagVerticalCurveBand))
            at.push_back(text.x + row.stakes.front());
        EXPECT_EQ(at, row.labelled);
    }
    // The drawing still holds the second list's band, whose first label is stake 850.
    const std::vector<std::wstring> texts = Strings(gradeworks::kTagVerticalCurveBand);
    EXPECT_EQ(texts.front(), L"100.375"); // 850 on the curve, the grade line's 100.5 less 0.125
}

// With no section file set, the structure thickness alone is taken off: at stake 50 the design is
// 100.5, and 100.5 - 0.72 = 99.78.
TEST_F(ValueBandTest, TheSubgradeIsTheDesignLessTheStructureWithoutSections) {
    Design({{0, 100, 0}, {100, 101, 0}});
    m_job.m_Set.m_dLayerThick = 0.72;
    AcGePoint3d origin = Origin();
    ASSERT_TRUE(m_job.DrawSubgradeElevationBand(10, 3, 0, 0, 100, DesignAt({0, 50, 100}), 1, origin));
    EXPECT_EQ(Strings(gradeworks::kTagSubgradeElevationBand), (std::vector<std::wstring>{L"99.28", L"99.78", L"100.28"}));
}

// The job remembers that it has reported a missing section, so the second segment fails again but
// silently.
TEST_F(ValueBandTest, AStakeWithoutASectionIsReportedOnceARun) {
    Design({{0, 100, 0}, {100, 101, 0}});
    m_job.m_strSectionFile = L"T:\\Prj\\R1.ses"; // no section loaded
    // Answers the message box of the single report.
    Script(L"OK\n");
    // Both passes use the same job, as the segments of one run do; a new job would report again.
    for (int segment = 0; segment < 2; ++segment) {
        AcGePoint3d origin = Origin();
        EXPECT_FALSE(m_job.DrawSubgradeElevationBand(10, 3, 0, 0, 100, DesignAt({0, 100}), 1, origin));
    }
    int reported = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"找不到桩号0.000数据") != std::wstring::npos) ++reported;
    EXPECT_EQ(reported, 1);
    // A stake without its section gets no label, rather than one worked out from the thickness.
    EXPECT_TRUE(Texts(gradeworks::kTagSubgradeElevationBand).empty());
}

} // namespace
