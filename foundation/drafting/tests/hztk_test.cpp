// Drawing frames on empty drawings, with the shipped frame drawings.
#include "drafting/hztk.h"
#include "drafting/layerinfo.h"

#include "titleframe_fixture.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

using titleframetest::TitleFrameTest;
namespace fs = std::filesystem;

// Draws title frames through CKvHztk and checks them from two sides: the resbuf list that comes
// back and the entities left in model space. The fixture's readers Texts, Blocks and Segments go
// through the drawing's entities by kind, so a test that draws more than once calls EraseAll in
// between. Settings files and queued user input are put in place before the frame draws. The
// expected coordinates follow from sheet size, margins and scale, and zone labels and marks are
// told apart by position and line width.
constexpr double kTol = 1e-6;

// Frees the whole chain from its head, so a List must hold the first item of a list and be its one
// owner.
struct RbDeleter {
    void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using List = std::unique_ptr<resbuf, RbDeleter>;

struct Label {
    std::wstring text;
    AcGePoint3d at;
};

// Wraps the drawing call so that the returned list is released at the end of the test, and reads
// the drawn entities back as plain values that stay valid after the entities are closed.
class FrameTest : public TitleFrameTest {
protected:
    List Draw(CKvHztk& frame, double x, double y, double w, double h, int orientation, CKvHztk::enumTQ kind,
              bool interactive = false, bool title = true) {
        return List(frame.DrawTitleframes(AcGePoint2d(x, y), w, h, orientation, kind, interactive, title));
    }

    // Empties model space between two drawings of one test; otherwise the readers would count the
    // labels and blocks of the previous round as well.
    void EraseAll() {
        for (AcDbObjectId id : ModelSpace()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
            e->erase();
            e->close();
        }
    }

    // The six items of a frame list.
    static void ExpectList(const resbuf* rb, AcGePoint2d outer, AcGePoint2d inner, double iw, double ih,
                           double tw, double th) {
        // The closing 0 ends the code list. The types are checked before the values because the
        // code below follows rbnext without testing for null; a failed ASSERT leaves this helper
        // only, and the calling test goes on.
        const int codes[] = {RT3DPOINT, RT3DPOINT, RTREAL, RTREAL, RTREAL, RTREAL, 0};
        ASSERT_EQ(CheckRbTypes(rb, codes), 0);
        EXPECT_NEAR(rb->resval.rpoint[0], outer.x, kTol);
        EXPECT_NEAR(rb->resval.rpoint[1], outer.y, kTol);
        rb = rb->rbnext;
        EXPECT_NEAR(rb->resval.rpoint[0], inner.x, kTol);
        EXPECT_NEAR(rb->resval.rpoint[1], inner.y, kTol);
        const double expected[] = {iw, ih, tw, th};
        for (double e : expected) {
            rb = rb->rbnext;
            EXPECT_NEAR(rb->resval.rreal, e, kTol);
        }
        EXPECT_EQ(rb->rbnext, nullptr);
    }

    std::vector<Label> Texts() {
        std::vector<Label> out;
        ForEach<AcDbText>([&](const AcDbText* t) {
            // A justified text is placed by its alignment point, while position() gives its lower
            // left start, which shifts with the width of the glyphs. Taking the alignment point
            // lets the tests compare labels with exact zone centres.
            out.push_back(
                {t->textStringConst(), t->isDefaultAlignment() ? t->position() : t->alignmentPoint()});
        });
        return out;
    }

    // Block references by block name: insertion point and rotation.
    std::multimap<std::wstring, std::pair<AcGePoint3d, double>> Blocks() {
        std::multimap<std::wstring, std::pair<AcGePoint3d, double>> out;
        ForEach<AcDbBlockReference>([&](const AcDbBlockReference* r) {
            // A multimap keeps a block that was inserted twice as two entries, so the count checks
            // notice a repeated title block.
            out.insert({BlockNameOf(r), {r->position(), r->rotation()}});
        });
        return out;
    }

    // The two-vertex polylines of that width (ticks and marks).
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> Segments(double width) {
        std::vector<std::pair<AcGePoint2d, AcGePoint2d>> out;
        ForEach<AcDbPolyline>([&](const AcDbPolyline* p) {
            double w = -1;
            // Two vertices leave out the four-cornered frames, and the width then separates zone
            // ticks (0.3), centring marks (0.35) and separators. The start value -1 matches no
            // width asked for.
            if (p->numVerts() != 2 || p->getConstantWidth(w) != Acad::eOk || std::fabs(w - width) > kTol)
                return;
            AcGePoint2d a, b;
            p->getPointAt(0, a);
            p->getPointAt(1, b);
            out.push_back({a, b});
        });
        return out;
    }
};

// The rows lie close to the limits: a width of 346 still gives A4 and 347 gives A3, although the
// second sheet is lower; at width 1189 a height of 840 gives A0 and 837 gives A1. A great width
// alone is not enough, as 2000 x 100 falls to A4.
TEST_F(FrameTest, SheetSizeFromItsDimensions) {
    struct {
        double w, h;
        CKvHztk::enumTF size;
    } rows[] = {{420, 297, CKvHztk::A3},  {346, 297, CKvHztk::A4}, {1189, 840, CKvHztk::A0},
                {1189, 837, CKvHztk::A1}, {347, 247, CKvHztk::A3}, {594, 420, CKvHztk::A2},
                {841, 594, CKvHztk::A1},  {297, 210, CKvHztk::A4}, {2000, 100, CKvHztk::A4}};
    for (auto& r : rows)
        EXPECT_EQ(CKvHztk::get_tf(r.w, r.h), r.size) << r.w << " x " << r.h;
}

// The result tells two failures apart. A list that is too short gives the one-based position of
// the first missing item, so four codes against three items give 4; a wrong type gives the
// complement of its zero-based index, so a mismatch at the second item gives ~1, which is -2.
// Items beyond the codes are ignored, and RTNONE accepts whatever type stands there.
TEST_F(FrameTest, ListChecks) {
    double p[3] = {1, 2, 3};
    List list(acutBuildList(RT3DPOINT, p, RTREAL, 1.5, RTSTR, L"x", 0));
    struct {
        std::vector<int> codes;
        int result;
    } rows[] = {
        {{RT3DPOINT, RTREAL, 0}, 0},
        {{RT3DPOINT, RTREAL, RTSTR, 0}, 0},
        {{RTNONE, RTNONE, RTNONE, 0}, 0},
        {{RT3DPOINT, RTREAL, RTSTR, RTREAL, 0}, 4},
        {{RT3DPOINT, RTSTR, 0}, ~1},
        {{RTREAL, 0}, ~0},
        {{0}, 0},
    };
    for (auto& r : rows)
        EXPECT_EQ(CheckRbTypes(list.get(), r.codes.data()), r.result);
    const int one[] = {RTREAL, 0};
    // With no list at all the first item is the missing one, hence 1.
    EXPECT_EQ(CheckRbTypes(nullptr, one), 1);
}

TEST_F(FrameTest, A3LandscapeAtScaleOne) {
    CKvHztk frame({1.0});
    List list = Draw(frame, 1000, 2000, 420, 297, 0, CKvHztk::TQ_GENERAL);
    ASSERT_NE(list, nullptr) << platform::WideToUtf8(Printed());
    // The binding margin of 25 is on the left and 5 on the other sides: 420 - 25 - 5 = 390 and 297
    // - 5 - 5 = 287. The last two numbers are the size of the title block.
    ExpectList(list.get(), {1000, 2000}, {1025, 2005}, 390, 287, 180, 56);

    // The inner frame comes separately from everything else drawn.
    AcDbObjectId frameId;
    AcDbObjectIdArray ids;
    frame.GetTkEntIds(frameId, ids);
    ASSERT_FALSE(frameId.isNull());
    EXPECT_FALSE(ids.contains(frameId));
    // The reported ids and the inner frame together account for everything in model space, so a
    // caller can move or group the frame without leaving a part behind.
    EXPECT_EQ(static_cast<size_t>(ids.length() + 1), ModelSpace().size());
    AcDbPolyline* inner = nullptr;
    ASSERT_EQ(acdbOpenObject(inner, frameId, AcDb::kForRead), Acad::eOk);
    double width = 0;
    inner->getConstantWidth(width);
    EXPECT_DOUBLE_EQ(width, 1.0);
    EXPECT_TRUE(inner->isClosed());
    EXPECT_EQ(inner->colorIndex(), 7);
    EXPECT_EQ(std::wstring(inner->layer().kwszPtr()), L"U-ANNO-TTLB");
    AcGePoint2d corner;
    // Vertex 2 is the corner opposite the start: 1025 + 390 = 1415 and 2005 + 287 = 2292.
    inner->getPointAt(2, corner);
    EXPECT_TRUE(corner.isEqualTo(AcGePoint2d(1415, 2292), AcGeTol()));
    inner->close();

    // The outer border: closed, 0.25 wide, colour 2.
    int borders = 0;
    ForEach<AcDbPolyline>([&](const AcDbPolyline* p) {
        double w = 0;
        if (p->numVerts() == 4 && p->getConstantWidth(w) == Acad::eOk && std::fabs(w - 0.25) < kTol) {
            ++borders;
            EXPECT_EQ(p->colorIndex(), 2);
            EXPECT_TRUE(p->isClosed());
        }
    });
    EXPECT_EQ(borders, 1);
    EXPECT_EQ(Eval(L"(getvar \"CLAYER\")"), L"\"U-ANNO-TTLB\"");
    EXPECT_EQ(layerInfo(L"U-ANNO-TEXT").GetColorIndex(), 3);

    // The countersign block at the upper left inner corner, the title block
    // at the lower right one.
    auto blocks = Blocks();
    // The counts are asserted first, because find() would return end() for a missing block and
    // reading it is undefined.
    ASSERT_EQ(blocks.count(L"vrhql"), 1u);
    ASSERT_EQ(blocks.count(L"vrtq_0"), 1u);
    EXPECT_TRUE(blocks.find(L"vrhql")->second.first.isEqualTo(AcGePoint3d(1025, 2292, 0), AcGeTol()));
    EXPECT_TRUE(blocks.find(L"vrtq_0")->second.first.isEqualTo(AcGePoint3d(1415, 2005, 0), AcGeTol()));

    // Zone marks, 8 by 8: numbers along the top and bottom, letters on the
    // right, and on the binding side only below the countersign block (its
    // 100 plus the margin 5: divisions D to H).
    std::map<std::wstring, int> sides;
    std::wstring binding;
    for (const Label& l : Texts()) {
        // Labels sit midway between the sheet edge and the inner frame: 2294.5 lies between 2292
        // and 2297, and 1012.5 between 1000 and 1025 on the wide binding side.
        if (std::fabs(l.at.y - 2294.5) < kTol) sides[L"top"]++;
        if (std::fabs(l.at.y - 2002.5) < kTol) sides[L"bottom"]++;
        if (std::fabs(l.at.x - 1417.5) < kTol) sides[L"right"]++;
        if (std::fabs(l.at.x - 1012.5) < kTol) binding += l.text;
    }
    EXPECT_EQ(sides[L"top"], 8);
    EXPECT_EQ(sides[L"bottom"], 8);
    EXPECT_EQ(sides[L"right"], 8);
    // Sorted because the order in which the letters are drawn is not part of this check.
    std::sort(binding.begin(), binding.end());
    EXPECT_EQ(binding, L"DEFGH");
    // Eight divisions have seven inner boundaries on a full side. The binding side keeps five
    // ticks for its five letters, as the tick at the upper edge of D is drawn too.
    EXPECT_EQ(Segments(0.3).size(), 7u + 7u + 7u + 5u);

    // Centring marks: 3 outside the inner frame, 5 inside; the right one
    // mirrors the left one.
    auto marks = Segments(0.35);
    ASSERT_EQ(marks.size(), 4u);
    // The mark stands at the middle of the sheet, 1000 + 420 / 2 = 1210, not at the middle of the
    // inner frame, which would be 1220. It runs from 2292 + 3 down to 2292 - 5.
    EXPECT_TRUE(marks[0].first.isEqualTo(AcGePoint2d(1210, 2295), AcGeTol()));
    EXPECT_TRUE(marks[0].second.isEqualTo(AcGePoint2d(1210, 2287), AcGeTol()));
    EXPECT_TRUE(marks[2].first.isEqualTo(AcGePoint2d(1022, 2148.5), AcGeTol()));
    EXPECT_TRUE(marks[2].second.isEqualTo(AcGePoint2d(1030, 2148.5), AcGeTol()));
    EXPECT_TRUE(marks[3].first.isEqualTo(AcGePoint2d(1418, 2148.5), AcGeTol()));
    EXPECT_TRUE(marks[3].second.isEqualTo(AcGePoint2d(1410, 2148.5), AcGeTol()));
}

// The sheet is asked for as 297 x 210 lying down, yet the list describes 210 x 297: 210 - 25 - 5 =
// 180 and 297 - 10 = 287. The upper strip is replaced by the general block, with a message.
TEST_F(FrameTest, A4IsAlwaysUprightWithoutZones) {
    CKvHztk frame({1.0});
    List list = Draw(frame, 0, 0, 297, 210, 0, CKvHztk::TQ_UPPER);
    ASSERT_NE(list, nullptr);
    ExpectList(list.get(), {0, 0}, {25, 5}, 180, 287, 180, 56);
    EXPECT_NE(Printed().find(L"\n A4图幅暂不支持上、下通栏式图签,按通用式图签处理!"), std::wstring::npos);
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(Segments(0.3).empty());
    auto blocks = Blocks();
    ASSERT_EQ(blocks.count(L"vrtq_0"), 1u);
    EXPECT_TRUE(blocks.find(L"vrtq_0")->second.first.isEqualTo(AcGePoint3d(205, 5, 0), AcGeTol()));
}

// Turned upright, the A1 sheet is 594 wide and 841 high and its binding margin moves to the top:
// 594 - 20 = 574 and 841 - 10 - 25 = 806. The strip is the A2 one, whose 559 is 594 - 25 - 10 and
// so fits within the 574.
TEST_F(FrameTest, PortraitTakesTheNextSmallerTitleBlockAndTurnsTheCountersign) {
    CKvHztk frame({1.0});
    List list = Draw(frame, 0, 0, 841, 594, 1, CKvHztk::TQ_LOWER);
    ASSERT_NE(list, nullptr);
    ExpectList(list.get(), {0, 0}, {10, 10}, 574, 806, 559, 20);
    auto blocks = Blocks();
    ASSERT_EQ(blocks.count(L"vrtq_A2_1"), 1u);
    EXPECT_TRUE(blocks.find(L"vrtq_A2_1")->second.first.isEqualTo(AcGePoint3d(584, 10, 0), AcGeTol()));
    ASSERT_EQ(blocks.count(L"vrhql"), 1u);
    auto sign = blocks.find(L"vrhql")->second;
    EXPECT_TRUE(sign.first.isEqualTo(AcGePoint3d(584, 816, 0), AcGeTol()));
    // The sine is compared rather than the angle, so that -90 and 270 degrees both pass.
    EXPECT_NEAR(std::sin(sign.second), -1.0, kTol);
    // Letters along the top, from left to right; the countersign block takes
    // the right end of the binding side.
    std::wstring top;
    // The letters are left unsorted here, so the check also covers the order in which they were
    // drawn.
    for (const Label& l : Texts())
        if (std::fabs(l.at.y - 828.5) < kTol) top += l.text;
    EXPECT_EQ(top, L"ABCDEF");
}

// The countersign block takes 100 plus the margin 5 from one end of the binding side. A division
// of 297 / 8 = 37.125 means that 105 reaches into the third one, so three letters drop out at that
// end: F to H when the block is at the bottom, A to C when it is at the left of an upright sheet.
// Without the block the eight letters remain.
TEST_F(FrameTest, CountersignCornerLimitsTheBindingZones) {
    struct {
        int orientation;
        const wchar_t* row; // the A3 row of the table
        AcGePoint3d sign;   // the countersign block's insertion; the origin: none
        bool bindingOnTop;
        const wchar_t* labels;
    } rows[] = {
        {0,
         L"(\"A3\" \"1\" \"1\" \"1\" \"1\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")",
         {25, 105, 0},
         false,
         L"ABCDE"},
        {1,
         L"(\"A3\" \"1\" \"1\" \"1\" \"1\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")",
         {105, 395, 0},
         true,
         L"DEFGH"},
        {1,
         L"(\"A3\" \"1\" \"1\" \"0\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")",
         {0, 0, 0},
         true,
         L"ABCDEFGH"},
    };
    for (auto& r : rows) {
        EraseAll();
        std::wstring table;
        for (const wchar_t* size : {L"A0", L"A1", L"A2", L"A4"})
            table += std::wstring(L"(\"") + size +
                     L"\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n";
        // The table is written before the frame is built, so the new row counts whether it is read
        // on construction or on drawing.
        draftingtest::WriteText(L"T:\\Suite\\user\\tkset.cfg", table + r.row + L"\r\n");
        CKvHztk frame({1.0});
        List list = Draw(frame, 0, 0, 420, 297, r.orientation, CKvHztk::TQ_GENERAL);
        ASSERT_NE(list, nullptr);
        auto blocks = Blocks();
        const bool withCountersign = !r.sign.isEqualTo(AcGePoint3d::kOrigin, AcGeTol());
        ASSERT_EQ(blocks.count(L"vrhql"), withCountersign ? 1u : 0u) << platform::WideToUtf8(r.row);
        if (withCountersign) {
            EXPECT_TRUE(blocks.find(L"vrhql")->second.first.isEqualTo(r.sign, AcGeTol()));
        }
        std::wstring binding;
        for (const Label& l : Texts())
            if (r.bindingOnTop ? std::fabs(l.at.y - 407.5) < kTol : std::fabs(l.at.x - 12.5) < kTol)
                binding += l.text;
        std::sort(binding.begin(), binding.end());
        EXPECT_EQ(binding, r.labels) << platform::WideToUtf8(r.row) << " " << r.orientation;
    }
}

// Paper sizes are multiplied by the scale: the margins 25 and 10 become 50 and 20, the inner width
// is (594 - 35) * 2 = 1118 and the height (420 - 20) * 2 = 800. The pair of strips is 30 x 60 on
// paper.
TEST_F(FrameTest, ScaleAndStripPair) {
    CKvHztk frame({2.0});
    List list = Draw(frame, 0, 0, 594, 420, 0, CKvHztk::TQ_PAIR);
    ASSERT_NE(list, nullptr);
    ExpectList(list.get(), {0, 0}, {50, 20}, 1118, 800, 60, 120);
    auto blocks = Blocks();
    EXPECT_EQ(blocks.count(L"vrtq_3u"), 1u);
    EXPECT_EQ(blocks.count(L"vrtq_3l"), 1u);
    // The separator joins the two strips' left edges, 1 wide at scale 1.
    auto separators = Segments(2.0);
    ASSERT_EQ(separators.size(), 1u);
    // The inner right edge is 50 + 1118 = 1168, and the strips' width of 60 puts their left edge
    // at 1108. The line runs the full inner height, from 20 to 820.
    EXPECT_TRUE(separators[0].first.isEqualTo(AcGePoint2d(1108, 20), AcGeTol()));
    EXPECT_TRUE(separators[0].second.isEqualTo(AcGePoint2d(1108, 820), AcGeTol()));
}

// A failure late in the drawing must undo the earlier steps: the list is null, model space is
// empty and GetTkEntIds gives no ids of entities that are gone.
TEST_F(FrameTest, MissingTitleBlockLeavesNothingBehind) {
    fs::remove(Native(L"T:\\Suite\\user\\vrtq\\vrtq_A3_1.dwg"));
    CKvHztk frame({1.0});
    EXPECT_EQ(Draw(frame, 0, 0, 420, 297, 0, CKvHztk::TQ_LOWER), nullptr);
    EXPECT_TRUE(ModelSpace().empty());
    AcDbObjectId frameId;
    AcDbObjectIdArray ids;
    frame.GetTkEntIds(frameId, ids);
    EXPECT_TRUE(frameId.isNull());
    EXPECT_TRUE(ids.isEmpty());
    Printed();
}

TEST_F(FrameTest, NoRowForTheSizeDrawsNothing) {
    // The table again has five rows, but A4 stands twice and A3 is absent, so the lookup for a 420
    // x 297 sheet finds no row.
    draftingtest::WriteText(L"T:\\Suite\\user\\tkset.cfg",
                            L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n");
    CKvHztk frame({1.0});
    EXPECT_EQ(Draw(frame, 0, 0, 420, 297, 0, CKvHztk::TQ_GENERAL), nullptr);
    EXPECT_TRUE(ModelSpace().empty());
}

// A longer sheet gets more divisions instead of wider ones. The length stays 1189 / 20 = 59.45, so
// 1830 holds 30 whole divisions and a shorter 31st.
TEST_F(FrameTest, ZoneDivisionsPerSizeKeepTheirLength) {
    WriteTkSetIni(L"Tk_SoftType=2\r\n");
    struct {
        double width;
        int top, right;
    } rows[] = {{1189, 20, 14}, {1830, 31, 14}};
    for (auto& r : rows) {
        EraseAll();
        CKvHztk frame({1.0});
        List list = Draw(frame, 0, 0, r.width, 841, 0, CKvHztk::TQ_GENERAL);
        ASSERT_NE(list, nullptr);
        std::vector<double> top;
        int right = 0;
        for (const Label& l : Texts()) {
            if (std::fabs(l.at.y - 836) < kTol) top.push_back(l.at.x);
            if (std::fabs(l.at.x - (r.width - 5)) < kTol) ++right;
        }
        std::sort(top.begin(), top.end());
        ASSERT_EQ(static_cast<int>(top.size()), r.top) << r.width;
        EXPECT_EQ(right, r.right) << r.width;
        EXPECT_NEAR(top[1] - top[0], 1189.0 / 20, kTol);
        if (r.top == 31) {
            // The last label is centred in the remainder, between 30 * 59.45 = 1783.5 and 1830, at
            // 1806.75.
            EXPECT_NEAR(top[30], (30 * 1189.0 / 20 + r.width) / 2, kTol);
        }
    }
}

TEST_F(FrameTest, LabelBoxInTheUpperRightCorner) {
    CKvHztk frame({1.0});
    List list(frame.DrawTitleframesEx(AcGePoint2d(0, 0), 420, 297, 0, CKvHztk::TQ_GENERAL, false, true,
                                      L"工程", nullptr, 60, 20, 0.5, 4));
    ASSERT_NE(list, nullptr);
    ExpectList(list.get(), {0, 0}, {25, 5}, 390, 287, 180, 56);
    std::vector<Label> boxTexts;
    for (const Label& l : Texts())
        if (l.text == L"工程") boxTexts.push_back(l);
    ASSERT_EQ(boxTexts.size(), 1u);
    // The 60 x 20 box hangs from the inner corner (415, 292). Its text is centred in the upper
    // half: 415 - 30 = 385 and 292 - 5 = 287.
    EXPECT_TRUE(boxTexts[0].at.isEqualTo(AcGePoint3d(385, 287, 0), AcGeTol()));
    EXPECT_EQ(Segments(0.5).size(), 1u);
    int boxes = ForEach<AcDbPolyline>([](const AcDbPolyline*) {});
    AcDbObjectId frameId;
    AcDbObjectIdArray ids;
    frame.GetTkEntIds(frameId, ids);
    // The box and its text are reported with the rest of the frame's entities.
    EXPECT_EQ(static_cast<size_t>(ids.length() + 1), ModelSpace().size());

    // Without texts no box is drawn.
    EraseAll();
    List plain(frame.DrawTitleframesEx(AcGePoint2d(0, 0), 420, 297, 0, CKvHztk::TQ_GENERAL, false, true, L"",
                                       nullptr, 60, 20, 0.5, 4));
    ASSERT_NE(plain, nullptr);
    // The drawing without the box has two polylines fewer: the outline and the dividing line.
    EXPECT_EQ(ForEach<AcDbPolyline>([](const AcDbPolyline*) {}), boxes - 2);
}

TEST_F(FrameTest, PlacedByTheUser) {
    // The input is queued before the call, since the drawing asks for the point while it runs. The
    // picked point (500, 300) replaces the corner (0, 0) that was passed in.
    platform::Interaction::Instance().PushLines(L"drag 10,10\n500,300");
    CKvHztk frame({1.0});
    List list = Draw(frame, 0, 0, 420, 297, 0, CKvHztk::TQ_GENERAL, true);
    ASSERT_NE(list, nullptr);
    ExpectList(list.get(), {500, 300}, {525, 305}, 390, 287, 180, 56);
    // The jig drew the outer border; it is not among the frame's entities.
    AcDbObjectId frameId;
    AcDbObjectIdArray ids;
    frame.GetTkEntIds(frameId, ids);
    // Two entities are not in ids: the inner frame, which is returned separately, and the border
    // from the jig.
    EXPECT_EQ(static_cast<size_t>(ids.length() + 2), ModelSpace().size());
    int borders = 0;
    ForEach<AcDbPolyline>([&](const AcDbPolyline* p) {
        double w = 0;
        if (p->getConstantWidth(w) == Acad::eOk && std::fabs(w - 0.25) < kTol) {
            ++borders;
            AcGePoint2d first;
            p->getPointAt(0, first);
            EXPECT_TRUE(first.isEqualTo(AcGePoint2d(500, 300), AcGeTol()));
            EXPECT_EQ(std::wstring(p->layer().kwszPtr()), L"U-ANNO-TTLB");
            EXPECT_FALSE(ids.contains(p->objectId()));
        }
    });
    EXPECT_EQ(borders, 1);

    // Cancelling the placement gives a null list and leaves no border from the jig in model space.
    platform::Interaction::Instance().Push(L"<esc>");
    EraseAll();
    EXPECT_EQ(Draw(frame, 0, 0, 420, 297, 0, CKvHztk::TQ_GENERAL, true), nullptr);
    EXPECT_TRUE(ModelSpace().empty());
}

} // namespace
