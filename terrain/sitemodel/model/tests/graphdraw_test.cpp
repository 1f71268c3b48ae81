// Section views drawn on a recording stream at survey coordinates: the
// grid rows and lines, the ruler types, the labels, the drag frame, the
// bands and their values, the extents; text placement by justification.
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"

#include "dbframe/dbutil.h"
#include "dbframe/stream.h"
#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbfiler.h"
#include "gi/svg.h"
#include "gi/textstyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace graphdraw_test {

// Draws section views and their bands onto a stream that stores the primitives it is given, then
// picks lines and texts out of that recording by their geometry. A test puts its styles into the
// fixture's drawing, patches the view's ranges through its filed record, and calls Draw. The
// ranges must be set before drawing, because rows, columns and labels follow from them. Two tests
// ask the view for its extents or a band for a text position without drawing, and one looks at the
// drawing's SVG instead. Positions are checked relative to a large survey origin, so a lost offset
// or precision shows up.
constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kTol = 1e-6;

// A stream that keeps what is drawn.
class Recorder : public Tarvel::CStreamAcad {
public:
    explicit Recorder(AcDbDatabase* db) : CStreamAcad(db) {}
    struct Text {
        AcGePoint3d at;
        std::wstring text;
    };
    // Kept in call order and with the end points as passed, because the tests compare the order of
    // the grid lines and use signed lengths.
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    std::vector<AcArray<AcGePoint3d>> polylines;
    // Runs parallel to polylines: Polyline() appends once to both, so an index is valid in either.
    std::vector<double> widths;
    std::vector<Text> texts;
    std::vector<int> colours;
    int markers = 0, entities = 0;
    bool dragging = false;
    void Line(const AcGePoint3d& a, const AcGePoint3d& b) override { lines.emplace_back(a, b); }
    void Polyline(const AcArray<AcGePoint3d>& points, bool, int, double width) override {
        polylines.push_back(points);
        widths.push_back(width);
    }
    void text(const AcGePoint3d& at, const AcGeVector3d&, const AcGeVector3d&, const wchar_t* s, Adesk::Int32,
              Adesk::Boolean, const AcGiTextStyle&) override {
        texts.push_back({at, s});
    }
    void Entity(AcDbEntity*, bool) override { ++entities; }
    void PushSelectionMarker(int) override { ++markers; }
    void PushColorIndex(int index) override { colours.push_back(index); }
    bool IsDragging() override { return dragging; }
};

class GraphDrawTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    // A style of the class in the drawing, changed by `edit`.
    template <class Style, class Edit> AcDbObjectId AddStyle(const wchar_t* name, Edit edit) {
        auto* style = new Style;
        style->SetDefaults(Db());
        // Runs after SetDefaults, so what the caller sets is not overwritten by the defaults.
        edit(*style);
        AcDbObjectId id;
        EXPECT_EQ(style->AddToDatabase(name, id, Db()), Acad::eOk);
        style->close();
        return id;
    }
    // The view's ranges set as a file holds them.
    void SetRanges(CCivilDbGraphCrossSection& view, double minOffset, double maxOffset, double low, double high) {
        // The second filer serves only as a ruler: the four titles come last in the view's record
        // and vary in length, so writing them separately tells how many bytes follow the ranges.
        AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler), titles(nullptr, AcDb::kFileFiler);
        ASSERT_EQ(view.dwgOutFields(&filer), Acad::eOk);
        for (const CString& t : {view.GetTopTitle(), view.GetBottomTitle(), view.GetLeftTitle(), view.GetRightTitle()})
            titles.writeString(AcString(t.GetString()));
        // Stepping back from the end over the titles and another 32 bytes, four doubles of eight,
        // lands on the minimum offset. The buffer is patched in place, so a field filed after the
        // ranges other than these titles would shift the target and corrupt the view.
        auto* bytes = const_cast<unsigned char*>(filer.buffer()) + filer.size() - titles.size() - 32;
        const double values[4] = {minOffset, maxOffset, low, high};
        std::memcpy(bytes, values, sizeof values);
        filer.seek(0, 0);
        ASSERT_EQ(view.dwgInFields(&filer), Acad::eOk);
    }
};

TEST_F(GraphDrawTest, TheGridIsWholeRowsHighWithLinesFromTheOriginOutwardAndALabelARow) {
    const AcDbObjectId style = AddStyle<CCivilDbGraphStyleCrossSection>(L"测试", [](auto&) {});
    CCivilDbGraphCrossSection view;
    view.SetStyleId(style);
    view.SetOrigin(AcGePoint3d(kX, kY, 0));
    // An elevation unit is drawn 10 high, so 1.73 gives 17.3, which is rounded up to two whole
    // rows, 20 high. That is why 102.000 is labelled although the range ends at 101.73.
    SetRanges(view, -20.0, 30.0, 100.0, 101.73); // 17.3 high
    Recorder stream(Db());
    ASSERT_EQ(view.Draw(&stream), Acad::eOk);
    std::vector<double> horizontal, vertical;
    for (const auto& [a, b] : stream.lines) {
        // A full grid row is 50 long, from offset -20 to 30. The difference is signed, so a line
        // drawn from right to left would not be counted.
        if (std::fabs(a.y - b.y) < kTol && std::fabs(b.x - a.x - 50.0) < kTol) horizontal.push_back(a.y - kY);
        if (std::fabs(a.x - b.x) < kTol && std::fabs(b.y - a.y - 20.0) < kTol && a.x - kX > -20.0 - kTol)
            vertical.push_back(a.x - kX); // the grid's, not the ruler left of it
    }
    // Rows 0, 10, 20 (the origin's twice); columns -20 ... 30 (0 twice).
    EXPECT_EQ(horizontal, (std::vector<double>{0, 0, 10, 20}));
    // The columns go left from the origin first and then right, starting at 0 both times. Exact
    // comparison works because whole numbers of this size are held exactly in a double.
    EXPECT_EQ(vertical, (std::vector<double>{0, -10, -20, 0, 10, 20, 30}));
    // Eleven matches the four horizontal and seven vertical lines found above, the repeated ones
    // at the origin included.
    EXPECT_EQ(stream.markers, 11);
    std::vector<std::wstring> labels;
    for (const auto& t : stream.texts)
        labels.push_back(t.text);
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"100.000", L"101.000", L"102.000"}));
    // Label rise 0: the baselines on the grid lines.
    for (size_t K = 0; K < stream.texts.size(); ++K)
        EXPECT_NEAR(stream.texts[K].at.y - kY, 10.0 * K, kTol);
    // Ruler type 1: the ruler, a tick a row and a half tick between.
    const double rulerX = -20.0 - 1.5 - 3.0;
    int ticks = 0, halves = 0;
    for (const auto& [a, b] : stream.lines) {
        // Keeps horizontal lines that start at the ruler, 24.5 left of the origin. Grid rows start
        // at -20 and drop out here. What remains is told apart by length, 3.0 for a tick and 1.5
        // for a half tick.
        if (std::fabs(a.x - kX - rulerX) > kTol || std::fabs(a.y - b.y) > kTol) continue;
        const double length = b.x - a.x;
        if (std::fabs(length - 3.0) < kTol) ++ticks;
        if (std::fabs(length - 1.5) < kTol) ++halves;
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(halves, 2);
    // The centre line and the four titles.
    EXPECT_EQ(stream.entities, 4);

    // While dragged only the frame, in colour 2.
    Recorder drag(Db());
    drag.dragging = true;
    ASSERT_EQ(view.Draw(&drag), Acad::eOk);
    EXPECT_TRUE(drag.lines.empty());
    ASSERT_EQ(drag.polylines.size(), 1u);
    EXPECT_EQ(drag.colours, (std::vector<int>{2}));

    // A plain graph has no grid: nothing.
    CCivilDbGraph plain;
    // Has the same style as the view above, so the empty result comes from the class of the graph
    // and not from a missing style. Draw still reports success.
    plain.SetStyleId(style);
    Recorder none(Db());
    EXPECT_EQ(plain.Draw(&none), Acad::eOk);
    EXPECT_TRUE(none.lines.empty() && none.texts.empty() && none.polylines.empty());
}

// The same view in the drawing, as a user sees it in the drawing's SVG:
// the row labels and the titles are its texts.
TEST_F(GraphDrawTest, AViewInTheDrawingShowsItsRowLabelsInTheSvgPicture) {
    const AcDbObjectId style = AddStyle<CCivilDbGraphStyleCrossSection>(L"测试", [](auto&) {});
    auto* view = new CCivilDbGraphCrossSection;
    view->setDatabaseDefaults(Db());
    view->SetStyleId(style);
    view->SetOrigin(AcGePoint3d(kX, kY, 0));
    SetRanges(*view, -20.0, 30.0, 100.0, 101.73);
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(view, id, Db()), Acad::eOk);
    std::string svg;
    AcGiSvgOptions options;
    options.pixelWidth = 0;
    ASSERT_EQ(acgiRenderSvgToString(Db(), svg, options), Acad::eOk);
    // The angle brackets tie the match to the whole text of an element, so a longer number that
    // merely contains the label does not count.
    for (const char* label : {">100.000<", ">101.000<", ">102.000<"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    EXPECT_EQ(svg.find(">103.000<"), std::string::npos);
    // The grid's lines are drawn too.
    EXPECT_TRUE(svg.find("<polyline") != std::string::npos || svg.find("<path") != std::string::npos);
}

TEST_F(GraphDrawTest, ABarRulerHasNoHalfTicksAndItsTopIntervalStaysEmpty) {
    const AcDbObjectId style =
        AddStyle<CCivilDbGraphStyleCrossSection>(L"黑白", [](auto& s) { s.SetRulerType(2); });
    CCivilDbGraphCrossSection view;
    view.SetStyleId(style);
    view.SetOrigin(AcGePoint3d(kX, kY, 0));
    SetRanges(view, -20.0, 30.0, 100.0, 102.0);
    Recorder stream(Db());
    ASSERT_EQ(view.Draw(&stream), Acad::eOk);
    int filled = 0, bars = 0;
    for (size_t i = 0; i < stream.polylines.size(); ++i) {
        // Width tells the two kinds of polyline apart: the filled pieces have one, the four-point
        // bars have none.
        if (stream.widths[i] > 0.0) {
            ++filled;
            EXPECT_NEAR(stream.widths[i], 0.5, kTol);
            // With rows from 0 to 10 and 10 to 20, the filled lower halves reach 15 at most, so a
            // piece ending at 20 would mean that the top interval was filled.
            EXPECT_LT(stream.polylines[i].last().y - kY, 20.0 - kTol);
        } else if (stream.polylines[i].length() == 4) {
            ++bars;
        }
    }
    EXPECT_EQ(filled, 2); // the lower halves of the two rows
    EXPECT_GE(bars, 1);
    for (const auto& [a, b] : stream.lines)
        EXPECT_FALSE(std::fabs(a.y - b.y) < kTol && std::fabs(std::fabs(b.x - a.x) - 1.5) < kTol);
}

TEST_F(GraphDrawTest, TheExtentsReachOverTheOffsetsAndTheMarginsOnEachSide) {
    const AcDbObjectId style = AddStyle<CCivilDbGraphStyleCrossSection>(L"范围", [](auto&) {});
    // The origin lies inside the first range, left of the second and right of the third, which
    // covers both branches on either side.
    const struct {
        double minOffset, maxOffset;
    } rows[] = {{-20.0, 30.0}, {5.0, 30.0}, {-20.0, -5.0}};
    for (const auto& row : rows) {
        CCivilDbGraphCrossSection view;
        view.SetStyleId(style);
        SetRanges(view, row.minOffset, row.maxOffset, 100.0, 102.0);
        // The wider of the two margins counts, not their sum. The assertion below keeps a zero
        // margin from making the left formulas hold trivially.
        const double left = std::max(view.GetLabelMargin(), view.GetBandTitleWidth());
        ASSERT_GT(left, 4.5);
        const double expectedLeft =
            row.minOffset <= 0 ? -row.minOffset + left : std::max(left - row.minOffset, 0.0);
        // For offsets -20 to 30 this is 20 plus the margin. For 5 to 30 the section starts right
        // of the origin, so 5 of the margin is used up by that gap and the rest, never less than
        // 0, remains.
        EXPECT_NEAR(view.GetLeftExtent(), expectedLeft, kTol) << row.minOffset;
        const double expectedRight = row.maxOffset >= 0 ? row.maxOffset : 0.0;
        EXPECT_NEAR(view.GetRightExtent(), expectedRight, kTol) << row.maxOffset;
    }
}

TEST_F(GraphDrawTest, AJustificationCodePlacesAMeasuredTextAsItsTableSays) {
    AcGiTextStyle style;
    style.setTextSize(2.0);
    const AcGePoint2d size = style.extents(L"ABCD");
    const double w = size.x, h = size.y;
    const AcGePoint3d anchor(kX, kY, 0);
    // Codes 0 to 8 form three rows of three: code % 3 moves the text left by 0, half or all of its
    // width, and code / 3 moves it down by all, half or none of its height. Code 4 therefore
    // centres it both ways. Code 9 leaves the anchor as it is, like code 6.
    const struct {
        int code;
        double dx, dy;
    } rows[] = {{0, 0, -h},         {1, -w / 2, -h}, {2, -w, -h}, {3, 0, -h / 2}, {4, -w / 2, -h / 2},
                {5, -w, -h / 2},    {6, 0, 0},       {7, -w / 2, 0}, {8, -w, 0}, {9, 0, 0}};
    for (const auto& row : rows) {
        // The direction is deliberately three long: the offsets must come from the text's measures
        // and not scale with the vector.
        const AcGePoint3d at = CCivilBand::GetTextPosition(anchor, L"ABCD", AcGeVector3d(3, 0, 0), style, row.code);
        EXPECT_NEAR(at.x - kX, row.dx, kTol) << row.code;
        EXPECT_NEAR(at.y - kY, row.dy, kTol) << row.code;
    }
    // Written upward, the measures turn with the direction.
    const AcGePoint3d up = CCivilBand::GetTextPosition(anchor, L"ABCD", AcGeVector3d::kYAxis, style, 7);
    EXPECT_NEAR(up.x - kX, 0.0, kTol);
    EXPECT_NEAR(up.y - kY, -w / 2, kTol);
}

TEST_F(GraphDrawTest, ADataBandWritesItsKindOfValueAtEveryVertexUnderItsTick) {
    // A static section along offsets -10, 0, 10 of a line 10 each side and
    // a reference over -5 ... 5 of a line 5 each side.
    auto* alignment = new CCivilDbAlignment(0.0);
    alignment->setDatabaseDefaults(Db());
    alignment->AddLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 100, kY, 0));
    AcDbObjectId alignmentId;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(alignment, alignmentId, Db()), Acad::eOk);
    auto sampleLine = [&](double width) {
        auto* line = new CCivilDbSampleLine(1, alignmentId, AcDbObjectId(), 50.0, width, width);
        line->setDatabaseDefaults(Db());
        EXPECT_EQ(line->Update(), 0);
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(line, id, Db()), Acad::eOk);
        return id;
    };
    const AcDbObjectId wide = sampleLine(10.0), narrow = sampleLine(5.0);
    // The shown section has elevations 100, 102 and 101 at offsets -10, 0 and 10. Kind 0 writes
    // the distance from the previous vertex, starting at 0, and kind 1 the elevation. The
    // reference rises from 100 at -5 to 102 at 5, so it is 101 at offset 0: kind 3 writes that and
    // kind 2 the difference, 102 - 101 = 1. It does not reach the outer vertices, which get no
    // value for these kinds.
    const struct {
        int kind;
        std::vector<std::wstring> values;
    } rows[] = {{0, {L"0.000", L"10.000", L"10.000"}}, {1, {L"100.000", L"102.000", L"101.000"}},
                {2, {L"1.000"}}, {3, {L"101.000"}}, {5, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // All rounds share one drawing, so the kind is part of the style names to keep them
        // distinct.
        const AcDbObjectId bandStyle = AddStyle<CCivilDbGraphStyleSectionDataBands>(
            (L"带" + std::to_wstring(row.kind)).c_str(), [&](auto& s) { s.SetDataKind(row.kind); });
        const AcDbObjectId viewStyle = AddStyle<CCivilDbGraphStyleCrossSection>(
            (L"视图" + std::to_wstring(row.kind)).c_str(), [](auto&) {});
        // Sections built from their vertices.
        auto make = [&](std::initializer_list<std::pair<double, double>> points, const AcDbObjectId& line) {
            auto* s = new CCivilDbSection(AcDbObjectId(), line);
            s->setDatabaseDefaults(Db());
            EXPECT_EQ(s->Update(), 0); // static: no surface
            for (const auto& [o, e] : points)
                EXPECT_GE(s->InsertVertex(o, e), 0);
            AcDbObjectId id;
            EXPECT_EQ(Tarvel::addToModelSpaceAndClose(s, id, Db()), Acad::eOk);
            return id;
        };
        const AcDbObjectId shown = make({{-10, 100}, {0, 102}, {10, 101}}, wide);
        const AcDbObjectId reference = make({{-5, 100}, {5, 102}}, narrow);
        CCivilDbGraphCrossSection view;
        view.SetStyleId(viewStyle);
        view.SetOrigin(AcGePoint3d(kX, kY, 0));
        SetRanges(view, -10.0, 10.0, 100.0, 103.0);
        view.AddBand(new CCivilBandSectionData(bandStyle, shown, reference));
        Recorder stream(Db());
        ASSERT_EQ(view.Draw(&stream), Acad::eOk);
        std::vector<std::wstring> values;
        // The grid's labels sit at the origin's height or above, so a text below it belongs to the
        // band.
        for (const auto& t : stream.texts)
            if (t.at.y < kY) values.push_back(t.text);
        EXPECT_EQ(values, row.values);
        int ticks = 0;
        for (const auto& [a, b] : stream.lines)
            if (std::fabs(a.x - b.x) < kTol && std::fabs(a.y - kY) < kTol && std::fabs(b.y - kY + 8.0) < kTol) ++ticks;
        // Holds for kind 5 too, which writes no value: the ticks do not depend on the values.
        EXPECT_EQ(ticks, 3); // 8 high, a tick at every vertex
    }

    // In a plain graph a data band gives 46.
    const AcDbObjectId bandStyle = AddStyle<CCivilDbGraphStyleSectionDataBands>(L"平面", [](auto&) {});
    CCivilDbGraph plain;
    const CCivilBandSectionData band(bandStyle, AcDbObjectId(), bandStyle);
    Recorder stream(Db());
    EXPECT_EQ(static_cast<int>(band.Draw(&stream, &plain)), 46);
}

} // namespace graphdraw_test
