// The band table under a segment: the rows stacked in file order, a row
// that is no band taking no place, nothing for a segment without length;
// the grade band's cells; the elevation bands' labels on and off the
// vertical curves and the centre fill and cut.
#include "bandtest.h"

#include "base/codepage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using bandtest::BandLine;
using bandtest::BandText;
using gradeworks::BLInfo;

BLInfo BandRow(int kind, double height, int digits = 3, int zeroPad = 0) {
    BLInfo band;
    band.nKind = kind;
    band.dHeight = height;
    band.nDigits = digits;
    band.bZeroPad = zeroPad;
    return band;
}

class BandTableTest : public bandtest::BandTest {
protected:
    int Draw(const std::vector<double>& stakes, const std::vector<ZDM::CBgsData>& design = {},
             const std::vector<ZDM::CBgzData>& ground = {}) {
        return m_job.DrawBandTable(Origin(), Origin() + AcGeVector3d(0, 30, 0), 0, stakes, ground, design);
    }
    // The y of the horizontal lines of a tag, top first.
    std::vector<double> BottomsOf(int tag) {
        std::vector<double> at;
        for (const BandLine& line : Lines(tag))
            if (line.Horizontal()) at.push_back(line.y0);
        return at;
    }
};

// A text's box as a reader of the drawing sees it (relative to the band
// origin): along the text each character two thirds of its height (digits,
// signs and letters of the sheets' fonts) times its width factor, across
// its height; an upright text (a quarter turn, reading upwards) stands left
// of its point when bottom-aligned, right of it when top-aligned.
struct Box {
    double x0, y0, x1, y1;
};
Box BoxOf(const BandText& t) {
    const double length = t.text.size() * t.height * 2 / 3 * t.widthFactor;
    if (std::abs(t.rotation - std::numbers::pi / 2) < 1e-9) {
        const double x0 = t.vertical == AcDb::kTextTop ? t.x : t.x - t.height;
        return {x0, t.y - length / 2, x0 + t.height, t.y + length / 2};
    }
    return {t.x - length / 2, t.y - t.height / 2, t.x + length / 2, t.y + t.height / 2};
}

// Stakes closer than two labels need (18.282 and 20, as a vertical curve's
// start beside a ground stake) and three within 3.5 m (56.5 a junction,
// 58.2, 60 a grade point): no label covers another or stands across another
// stake's line, none past the band's end (the last stake's bracketed
// elevation beside it), the first stake's within the band's inset on its
// left; the ordinary stake between the two feature stakes is left out, in
// every row alike.
TEST_F(BandTableTest, CloseStakesKeepTheirLabelsApartInsideTheBand) {
    // +5 % to -5 % at 60 with T = 41.718: the curve from 18.282.
    Design({{0, 100, 0}, {60, 103, 41.718 / 0.05}, {120, 100, 0}});
    m_job.m_strGroundPath = L"T:\\Prj\\R1.bgz";
    StakeSettings(50);
    m_job.m_StakeDimSet.GetSet();
    m_job.m_dStartStake = 0;
    m_job.m_dEndStake = 100;
    m_job.m_arrCrossStakes = {56.5};
    m_job.m_arrBands = {BandRow(1, 10), BandRow(2, 10), BandRow(3, 10), BandRow(6, 15)};
    const std::vector<double> stakes = {0, 18.282, 20, 40, 56.5, 58.2, 60, 80, 100};
    std::vector<ZDM::CBgzData> ground;
    for (double s : stakes)
        ground.emplace_back(s, 99 + s / 50);
    for (int lines : {1, 0}) {
        EraseAll();
        m_job.m_Table.m_bBandVLines = lines;
        ASSERT_EQ(Draw(stakes, DesignAt(stakes), ground), 1);
        const std::vector<BandText> texts = Texts();
        ASSERT_GT(texts.size(), 3 * stakes.size());
        std::vector<Box> boxes;
        for (const BandText& text : texts)
            boxes.push_back(BoxOf(text));
        const double touch = 2.5 / 100;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& a = boxes[i];
            // Inside the band: its rows from 0 down to -45, from the inset
            // left of the first stake to the last.
            EXPECT_GE(a.x0, -10 - 1e-9) << lines << " " << platform::WideToUtf8(texts[i].text);
            EXPECT_LE(a.x1, 100 + 1e-9) << lines << " " << platform::WideToUtf8(texts[i].text);
            EXPECT_GE(a.y0, -45 - 1e-9);
            EXPECT_LE(a.y1, 1e-9);
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& b = boxes[j];
                const bool cover = std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > touch &&
                                   std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > touch;
                EXPECT_FALSE(cover) << lines << " " << platform::WideToUtf8(texts[i].text) << " over "
                                    << platform::WideToUtf8(texts[j].text);
            }
            for (const BandLine& line : Lines()) {
                if (!line.Vertical()) continue;
                const bool through = line.x0 > a.x0 + touch && line.x0 < a.x1 - touch &&
                                     std::min(line.y0, line.y1) < a.y1 - touch && std::max(line.y0, line.y1) > a.y0 + touch;
                EXPECT_FALSE(through) << lines << " " << platform::WideToUtf8(texts[i].text) << " at " << line.x0;
            }
        }
        if (!lines) continue;
        std::vector<std::wstring> labelled;
        for (const BandText& text : Texts(gradeworks::kTagStakeBand))
            labelled.push_back(text.text);
        std::vector<std::wstring> expected;
        for (double s : {0.0, 18.282, 20.0, 40.0, 56.5, 60.0, 80.0, 100.0})
            expected.emplace_back(m_job.StakeLabel(s).GetString());
        std::sort(labelled.begin(), labelled.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(labelled, expected);
        // The other rows leave it out too: one label a stake in the ground row.
        EXPECT_EQ(Texts(gradeworks::kTagGroundElevationBand).size(), expected.size());
    }
}

// A stake listed twice (a sheet break that is also a stake of the list) is
// one column: its labels and its line once in every row.
TEST_F(BandTableTest, AStakeListedTwiceIsLabelledOnce) {
    Design({{0, 100, 0}, {200, 102, 0}});
    StakeSettings(50);
    m_job.m_StakeDimSet.GetSet();
    m_job.m_Table.m_bBandVLines = 1;
    m_job.m_arrBands = {BandRow(1, 10), BandRow(6, 15)};
    const std::vector<double> stakes = {0, 50, 50, 100};
    ASSERT_EQ(Draw(stakes, DesignAt(stakes)), 1);
    for (int tag : {gradeworks::kTagDesignElevationBand, gradeworks::kTagStakeBand}) {
        EXPECT_EQ(Texts(tag).size(), 3u) << tag;
        EXPECT_EQ(VerticalsAt(tag), (std::vector<double>{0, 50, 100})) << tag;
    }
}

TEST_F(BandTableTest, AnEmptyBandListDrawsTheTopLineOnly) {
    ASSERT_EQ(Draw({500000, 500100}), 1);
    const std::vector<BandLine> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tag, gradeworks::kTagBandFrame);
    EXPECT_EQ(lines[0].layer, gradeworks::kBandLineLayer);
    EXPECT_DOUBLE_EQ(lines[0].x1, 100);
    EXPECT_DOUBLE_EQ(lines[0].y1, 0);
}

TEST_F(BandTableTest, ASegmentWithoutLengthGetsNoTable) {
    m_job.m_arrBands = {BandRow(4, 10)};
    for (const std::vector<double>& stakes : {std::vector<double>{500100.0, 500100.0004}, std::vector<double>{500100}}) {
        EXPECT_EQ(Draw(stakes), 0);
        EXPECT_TRUE(suitetest::Entities(Db()).empty());
    }
}

TEST_F(BandTableTest, EachRowStartsWhereTheRowsAboveEndAndCodesThatAreNoBandTakeNoPlace) {
    // Volume 10, no band 19 and -1, volume 8, grade 6 (no design), spacing
    // 5, stake 12, a zigzag gutter without a file 4, volume 9.
    m_job.m_arrBands = {BandRow(4, 10), BandRow(19, 7), BandRow(-1, 7), BandRow(4, 8), BandRow(0, 6),
                        BandRow(5, 5),  BandRow(6, 12), BandRow(16, 4), BandRow(4, 9)};
    ASSERT_EQ(Draw({500000, 500050, 500100}), 1);
    EXPECT_EQ(BottomsOf(gradeworks::kTagFillCutVolumeBand), (std::vector<double>{-10, -18, -54}));
    EXPECT_EQ(BottomsOf(gradeworks::kTagGradeBand), (std::vector<double>{-24}));
    EXPECT_EQ(BottomsOf(gradeworks::kTagSpacingBand), (std::vector<double>{-29}));
    EXPECT_EQ(BottomsOf(gradeworks::kTagStakeBand), (std::vector<double>{-41}));
}

TEST_F(BandTableTest, FreeBandsTakeTheHeightsInTurnOnEverySegment) {
    Design({{500000, 10, 0}, {500100, 10, 0}});
    m_job.m_arrBands = {BandRow(12, 10), BandRow(12, 10)};
    m_job.m_arrBlankOffsets = {0.15};
    for (int segment = 0; segment < 2; ++segment) {
        ASSERT_EQ(Draw({500000, 500100}, DesignAt({500000, 500100})), 1);
        EXPECT_EQ(m_job.m_arrBlankOffsets, (std::vector<double>{0.15}));
    }
    std::vector<std::pair<double, std::wstring>> rows;
    for (const BandText& text : Texts(gradeworks::kTagBlankBand))
        rows.emplace_back(text.y, text.text);
    EXPECT_EQ(rows, (std::vector<std::pair<double, std::wstring>>{
                        {-5, L"10.15"}, {-5, L"10.15"}, {-15, L"10"}, {-15, L"10"},
                        {-5, L"10.15"}, {-5, L"10.15"}, {-15, L"10"}, {-15, L"10"}}));
}

// --- the grade band ---

class GradeBandTest : public bandtest::BandTest {
protected:
    bool Draw(double s0, double sn, int digits = 2, int zeroPad = 0) {
        AcGePoint3d origin = Origin();
        const bool drawn = m_job.DrawGradeBand(10, digits, zeroPad, s0, sn, DesignAt({s0, sn}), origin);
        EXPECT_DOUBLE_EQ(origin.y, bandtest::kBandY - 10);
        return drawn;
    }
    std::vector<std::pair<std::wstring, AcGePoint2d>> Cells() {
        std::vector<std::pair<std::wstring, AcGePoint2d>> cells;
        for (const BandText& text : Texts(gradeworks::kTagGradeBand))
            cells.emplace_back(text.text, AcGePoint2d(text.x, text.y));
        return cells;
    }
};

TEST_F(GradeBandTest, CellsEndAtTheGradePointsAndShowTheVisibleAndTheWholeLength) {
    Design({{0, 10, 0}, {300, 16, 0}, {700, 12, 0}});
    ASSERT_TRUE(Draw(200, 500));
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].first, L"2%");
    EXPECT_EQ(cells[0].second, AcGePoint2d(25, -2.5));
    EXPECT_EQ(cells[1].first, L"100 (300)");
    EXPECT_EQ(cells[1].second, AcGePoint2d(75, -7.5));
    EXPECT_EQ(cells[2].first, L"1%");
    EXPECT_EQ(cells[2].second, AcGePoint2d(250, -2.5));
    EXPECT_EQ(cells[3].first, L"200 (400)");
    EXPECT_EQ(cells[3].second, AcGePoint2d(150, -7.5));
    // Bottom, left end, then per cell its right line and its diagonal:
    // rising from the bottom-left, falling from the top-left.
    const std::vector<BandLine> lines = Lines(gradeworks::kTagGradeBand);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_DOUBLE_EQ(lines[2].x0, 100);
    EXPECT_DOUBLE_EQ(lines[3].y0, -10);
    EXPECT_DOUBLE_EQ(lines[3].x1, 100);
    EXPECT_DOUBLE_EQ(lines[3].y1, 0);
    EXPECT_DOUBLE_EQ(lines[4].x0, 300);
    EXPECT_DOUBLE_EQ(lines[5].x0, 100);
    EXPECT_DOUBLE_EQ(lines[5].y0, 0);
    EXPECT_DOUBLE_EQ(lines[5].x1, 300);
    EXPECT_DOUBLE_EQ(lines[5].y1, -10);
}

// Whether the segment a-b runs through the box (more than `touch` inside).
bool Through(const Box& box, double ax, double ay, double bx, double by, double touch) {
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {ax - (box.x0 + touch), (box.x1 - touch) - ax, ay - (box.y0 + touch), (box.y1 - touch) - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
    }
    return t0 < t1;
}

// A cell cut short by the segment's end (38.416 of a 190 m grade, as at a
// sheet's end): its length text "38.416 (190.000)" is longer than its triangle
// leaves beside the diagonal; it stays in the cell, clear of the diagonal
// and of the cell's lines, narrowed; a cell too short for half its text
// gets none.
TEST_F(GradeBandTest, TextsStayInTheirCellsTriangleClearOfItsLines) {
    Design({{0, 100, 0}, {190, 112.5, 0}, {300, 112.5, 0}});
    struct Row {
        double s0, sn;
        std::vector<std::wstring> texts;
    };
    for (const Row& row : {Row{151.584, 190, {L"6.579%", L"38.416 (190.000)"}}, Row{187, 190, {}},
                           Row{100, 300, {L"6.579%", L"90.000 (190.000)", L"0.000%", L"110.000"}}}) {
        EraseAll();
        ASSERT_TRUE(Draw(row.s0, row.sn, 3, 1));
        const std::vector<BandText> texts = Texts(gradeworks::kTagGradeBand);
        std::vector<std::wstring> strings;
        for (const BandText& text : texts)
            strings.push_back(text.text);
        EXPECT_EQ(strings, row.texts);
        const double touch = 2.5 / 100;
        for (const BandText& text : texts) {
            const Box box = BoxOf(text);
            EXPECT_GE(box.x0, 0) << platform::WideToUtf8(text.text);
            EXPECT_LE(box.x1, row.sn - row.s0 + 1e-9) << platform::WideToUtf8(text.text);
            EXPECT_GE(box.y0, -10);
            EXPECT_LE(box.y1, 0);
            for (const BandLine& line : Lines(gradeworks::kTagGradeBand))
                EXPECT_FALSE(Through(box, line.x0, line.y0, line.x1, line.y1, touch))
                    << platform::WideToUtf8(text.text) << " (" << line.x0 << ", " << line.y0 << ") (" << line.x1
                    << ", " << line.y1 << ")";
        }
    }
}

TEST_F(GradeBandTest, GradeTextsByNotationDigitsAndPadding) {
    struct Row {
        std::vector<ZDM::CBgsData> points;
        double sn;
        int notation;
        int digits;
        int pad;
        std::vector<std::wstring> texts;
    };
    const std::vector<Row> rows = {
        // A rise of 0.0008 m over 10 m reads 0.01% in a level cell.
        {{{0, 10, 0}, {10, 10.0008, 0}, {20, 10.0008, 0}}, 20, 0, 2, 0, {L"0.01%", L"10", L"0%", L"10"}},
        {{{0, 10, 0}, {100, 11.23, 0}}, 100, 1, 1, 0, {L"12.3‰", L"100"}},
        {{{0, 10, 0}, {100, 11.23, 0}}, 100, 2, 4, 0, {L"0.0123", L"100"}},
        {{{0, 10, 0}, {120, 11.2, 0}}, 120, 0, 3, 1, {L"1.000%", L"120.000"}},
    };
    for (const Row& row : rows) {
        EraseAll();
        Design(row.points);
        m_job.m_Table.m_nGradeNotation = row.notation;
        ASSERT_TRUE(Draw(0, row.sn, row.digits, row.pad));
        EXPECT_EQ(Strings(gradeworks::kTagGradeBand), row.texts) << row.notation << " " << row.digits;
    }
}

TEST_F(GradeBandTest, ALevelCellHasItsLineAcrossTheMiddle) {
    Design({{0, 10, 0}, {10, 10.0008, 0}});
    ASSERT_TRUE(Draw(0, 10));
    int middle = 0;
    for (const BandLine& line : Lines(gradeworks::kTagGradeBand))
        if (line.Horizontal() && line.y0 == -5 && line.x0 == 0 && line.x1 == 10) ++middle;
    EXPECT_EQ(middle, 1);
}

TEST_F(GradeBandTest, AGradePointOnTheFirstStakeOrTwiceAtOneStakeMakesNoEmptyCell) {
    struct Row {
        std::vector<ZDM::CBgsData> points;
        double s0;
        double sn;
        std::vector<double> rightLines; // the left end line first
    };
    const std::vector<Row> rows = {
        {{{0, 10, 0}, {100, 12, 0}, {200, 10, 0}}, 100, 200, {100, 200}},
        {{{0, 10, 0}, {50, 11, 0}, {50, 11, 0}, {100, 10, 0}}, 0, 100, {0, 50, 100}},
    };
    for (const Row& row : rows) {
        EraseAll();
        Design(row.points);
        ASSERT_TRUE(Draw(row.s0, row.sn));
        std::vector<double> at;
        for (double x : VerticalsAt(gradeworks::kTagGradeBand))
            at.push_back(x + row.s0);
        EXPECT_EQ(at, row.rightLines);
    }
}

TEST_F(GradeBandTest, WithoutADesignFileTheRowKeepsItsFrame) {
    Design({{0, 10, 0}, {100, 12, 0}});
    m_job.m_strDesignPath.Empty();
    EXPECT_FALSE(Draw(0, 100));
    EXPECT_EQ(Lines(gradeworks::kTagGradeBand).size(), 2u);
    EXPECT_TRUE(Texts().empty());
}

// --- the elevation bands ---

class ElevationBandTest : public bandtest::BandTest {
protected:
    void SetUp() override {
        BandTest::SetUp();
        // A crest: +2% to -2% at 1000 with R 10000, the curve from 800 to
        // 1200; at 850 the parabola lies 50²/20000 = 0.125 below the grade
        // line's 100.5, at 801 only 0.00005.
        Design({{0, 83.5, 0}, {1000, 103.5, 10000}, {2000, 83.5, 0}});
    }
    std::vector<BandText> RowAt(double y) {
        std::vector<BandText> row;
        for (const BandText& text : Texts(gradeworks::kTagDesignElevationBand))
            if (text.y == y) row.push_back(text);
        return row;
    }
};

TEST_F(ElevationBandTest, TheThreeDesignFormsShowTheCurveAndTheGradeLineAsTheirCodesSay) {
    m_job.m_arrBands = {BandRow(1, 10), BandRow(14, 10), BandRow(17, 10)};
    const std::vector<double> stakes = {700, 801, 850};
    ASSERT_EQ(m_job.DrawBandTable(Origin(), Origin(), 0, stakes, {}, DesignAt(stakes)), 1);
    auto strings = [&](double y) {
        std::vector<std::wstring> texts;
        for (const BandText& text : RowAt(y))
            texts.push_back(text.text);
        return texts;
    };
    EXPECT_EQ(strings(-5), (std::vector<std::wstring>{L"97.5", L"99.52", L"100.375", L"(100.5)"}));
    EXPECT_EQ(strings(-15), (std::vector<std::wstring>{L"97.5", L"99.52", L"100.5"}));
    EXPECT_EQ(strings(-25), (std::vector<std::wstring>{L"97.5", L"99.52", L"100.375"}));
    // Form A's grade line elevation beside the curve's, reading upwards on
    // the stake's other side; at the segment's last stake (850) nothing
    // stands right of the stake, so it stands beyond the curve's elevation
    // (100.375 over [147.5, 150]), a millimetre apart: over [144, 146.5].
    std::vector<BandText> bracket;
    for (const BandText& text : Texts(gradeworks::kTagDesignElevationBand))
        if (text.text == L"(100.5)") bracket.push_back(text);
    ASSERT_EQ(bracket.size(), 1u);
    EXPECT_DOUBLE_EQ(bracket[0].x, 150 - 2.5 - 1 - 2.5);
    EXPECT_DOUBLE_EQ(bracket[0].y, -5);
}

TEST_F(ElevationBandTest, DesignElevationsOnTheCurveAreTheParabolaAtTheBandsDigits) {
    std::vector<double> stakes;
    for (double s = 780; s <= 1220; s += 20)
        stakes.push_back(s);
    AcGePoint3d origin = Origin();
    ASSERT_TRUE(m_job.DrawDesignElevationBand(17, 10, 2, 1, stakes.front(), stakes.back(), DesignAt(stakes), 1, origin));
    std::vector<std::wstring> expected;
    for (double s : stakes) {
        const double line = s <= 1000 ? 83.5 + 0.02 * s : 103.5 - 0.02 * (s - 1000);
        // On the curve: the entry tangent less x²/2R, x from the curve's start.
        const double x = s - 800;
        const double onCurve = x > 0 && x < 400 ? 83.5 + 0.02 * s - x * x / 20000 : line;
        CString text;
        text.Format(L"%.2f", onCurve);
        expected.emplace_back(text.GetString());
    }
    EXPECT_EQ(Strings(gradeworks::kTagDesignElevationBand), expected);
}

TEST_F(ElevationBandTest, AJunctionRangeTakesItsStakesOutOfTheDesignElevationRow) {
    struct Row {
        double centre, before, after;
        std::vector<double> labelled; // stakes of 700, 750, 801, 850, 900
        std::vector<double> ends;     // x of the range's end lines
        double from, to;              // the range line
    };
    const std::vector<Row> rows = {
        {780, 40, 40, {700, 850, 900}, {40, 120}, 40, 120},
        // Over the whole segment: a full-width line and no end line.
        {800, 200, 200, {}, {}, 0, 200},
    };
    for (const Row& row : rows) {
        EraseAll();
        ZDM::JckData junction;
        junction.m_centerStake = row.centre;
        junction.m_frontDist = row.before;
        junction.m_backDist = row.after;
        m_job.m_arrJunctions = {junction};
        const std::vector<double> stakes = {700, 750, 801, 850, 900};
        AcGePoint3d origin = Origin();
        ASSERT_TRUE(m_job.DrawDesignElevationBand(14, 10, 3, 0, 700, 900, DesignAt(stakes), 1, origin));
        std::vector<double> labelled;
        std::vector<std::wstring> notes;
        for (const BandText& text : Texts(gradeworks::kTagDesignElevationBand)) {
            if (text.rotation == 0) notes.push_back(text.text);
            else labelled.push_back(text.x + 700);
        }
        EXPECT_EQ(labelled, row.labelled);
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[0], m_job.StakeLabel(row.centre - row.before) + L"至" + m_job.StakeLabel(row.centre + row.after) +
                                L"范围内设计高程见交叉口竖向设计");
        CString range;
        range.Format(L"竖向设计范围=%g米(%g+%g)", row.before + row.after, row.before, row.after);
        EXPECT_EQ(notes[1], std::wstring(range.GetString()));
        std::vector<double> ends;
        double from = -1, to = -1;
        for (const BandLine& line : Lines(gradeworks::kTagJunctionRange)) {
            if (line.Vertical()) ends.push_back(line.x0);
            if (line.Horizontal() && line.y0 == -5) {
                from = line.x0;
                to = line.x1;
            }
        }
        EXPECT_EQ(ends, row.ends);
        EXPECT_DOUBLE_EQ(from, row.from);
        EXPECT_DOUBLE_EQ(to, row.to);
    }
    // A single design record: no range and no label.
    EraseAll();
    AcGePoint3d origin = Origin();
    ASSERT_TRUE(m_job.DrawDesignElevationBand(14, 10, 3, 0, 700, 900, DesignAt({800}), 1, origin));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ElevationBandTest, LabelsStandBesideTheStakeOrItsLine) {
    const std::vector<ZDM::CBgzData> ground = {{500000, 12.3, 12}, {500020, 12}};
    struct Row {
        int lines;
        int pad;
        std::vector<std::wstring> texts;
        std::vector<double> x; // relative to the stake
    };
    for (const Row& row : {Row{0, 0, {L"12.3", L"(12)", L"12"}, {0, 2, 0}},
                           Row{1, 1, {L"12.300", L"(12.000)", L"12.000"}, {-1, 1, -1}}}) {
        EraseAll();
        m_job.m_Table.m_bBandVLines = row.lines;
        AcGePoint3d origin = Origin();
        ASSERT_TRUE(m_job.DrawGroundElevationBand(10, 3, row.pad, 500000, 500020, ground, 1, origin));
        const std::vector<BandText> texts = Texts(gradeworks::kTagGroundElevationBand);
        ASSERT_EQ(texts.size(), 3u);
        const double stakes[] = {0, 0, 20};
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, row.texts[i]);
            EXPECT_DOUBLE_EQ(texts[i].x, stakes[i] + row.x[i]) << i;
            EXPECT_DOUBLE_EQ(texts[i].y, -5);
            EXPECT_DOUBLE_EQ(texts[i].rotation, std::numbers::pi / 2);
            EXPECT_EQ(texts[i].horizontal, AcDb::kTextCenter);
            EXPECT_EQ(texts[i].vertical, i == 1 ? AcDb::kTextTop : AcDb::kTextBottom);
            EXPECT_EQ(texts[i].layer, gradeworks::kBandTextLayer);
        }
        const std::vector<double> lines = row.lines ? std::vector<double>{0, 20} : std::vector<double>{};
        EXPECT_EQ(VerticalsAt(gradeworks::kTagGroundElevationBand), lines);
    }
}

TEST_F(ElevationBandTest, CentreFillAndCutAreTheCurveLessTheGroundAndTheStructureLayers) {
    Design({{0, 101, 0}, {200, 101, 0}});
    m_job.m_strGroundPath = L"T:\\Prj\\R1.bgz";
    m_job.m_Table.m_bFillCutWithLayer = 1;
    m_job.m_Set.m_dLayerThick = 0.72;
    std::vector<ZDM::CBgzData> ground = {{0, 100, 99.5}};
    std::vector<double> stakes = {0};
    for (int i = 1; i < 10; ++i) {
        ground.emplace_back(i * 20.0, 102.5);
        stakes.push_back(i * 20.0);
    }
    stakes.pop_back(); // nine design records
    AcGePoint3d origin = Origin();
    ASSERT_TRUE(m_job.DrawCentreFillCutBand(10, 3, 0, 0, 180, ground, DesignAt(stakes), 1, origin));
    const std::vector<std::wstring> texts = Strings(gradeworks::kTagCentreFillCutBand);
    ASSERT_EQ(texts.size(), 10u); // nine stakes, the first with its second ground
    EXPECT_EQ(texts[0], L"0.28");
    EXPECT_EQ(texts[1], L"(0.78)");
    EXPECT_EQ(texts[2], L"-2.22");
}

TEST_F(ElevationBandTest, AFillOrCutThatRoundsToZeroHasNoSign) {
    Design({{0, 100, 0}, {100, 100, 0}});
    m_job.m_strGroundPath = L"T:\\Prj\\R1.bgz";
    AcGePoint3d origin = Origin();
    ASSERT_TRUE(m_job.DrawCentreFillCutBand(10, 3, 0, 0, 100, {{0, 100.0003}, {100, 100.0003}}, DesignAt({0, 100}), 1,
                                            origin));
    EXPECT_EQ(Strings(gradeworks::kTagCentreFillCutBand), (std::vector<std::wstring>{L"0", L"0"}));
}

} // namespace
