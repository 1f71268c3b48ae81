// Board labels of a drawn cross-section at survey coordinates: the width
// dimension, the name and the slope arrows at the drawing scale, the marks
// in the group object, and the style "TfDmDim" made once.
#include "curvefixture.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/sesdata.h"
#include "testkit/entities.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using framecurves::P;
constexpr double kTfdmDimTol = 1e-9;

// Vertices run from tail to tip. A width of -1 means that none was read.
struct Arrow {
    std::vector<AcGePoint2d> points;
    double headStartWidth = -1;
};

// The point kept with each text is the dimension line point for a dimension and the alignment
// point for a name or slope text.
struct Drawn {
    std::vector<std::pair<std::wstring, AcGePoint3d>> dims, texts;
    std::vector<Arrow> arrows;
};

class TfDmDimTest : public framecurves::CurveDrawingTest {
protected:
    void SetUp() override {
        CurveDrawingTest::SetUp();
        // Scale and text height must be set before the first label: 3 mm at 1:500 makes the 1.5
        // drawing units the tests expect.
        ASSERT_TRUE(DL::SetDrawingScale(500));
        ASSERT_TRUE(DL::SetTextHeight(3));
        // Stands 50 below the board and carries the marks. As a plain line it matches none of the
        // kinds that Scan() collects.
        group = Line(P(0, -50), P(10, -50));
    }
    // The width is a value of its own, independent of the distance of 10 between the two points,
    // so a test can see that the dimension shows it and not the measured length.
    static HDM::CTfDmDim Board(double width, double slope, bool crowned) {
        HDM::CTfDmDim dim;
        dim.m_ptFirst = P(0, 0);
        dim.m_ptSecond = P(10, 0);
        dim.m_strName = L"快车道";
        dim.m_dWidth = width;
        dim.m_dSlope = slope;
        dim.m_bTwoWay = crowned;
        return dim;
    }
    // What the labels drew, besides the group object.
    Drawn Scan() const {
        Drawn out;
        suitetest::ForEachEntity<AcDbEntity>(Db(), [&](const AcDbEntity& drawn) {
            const AcDbEntity* entity = &drawn;
            // cast() gives null for another class, so each entity lands in at most one of the
            // three lists.
            if (auto* dim = AcDbAlignedDimension::cast(entity)) {
                out.dims.emplace_back(dim->dimensionText().kwszPtr(), dim->dimLinePoint());
            } else if (auto* text = AcDbText::cast(entity)) {
                out.texts.emplace_back(text->textStringConst(), text->alignmentPoint());
            } else if (auto* pline = AcDbPolyline::cast(entity)) {
                Arrow arrow;
                for (unsigned i = 0; i < pline->numVerts(); ++i) {
                    AcGePoint2d pt;
                    pline->getPointAt(i, pt);
                    arrow.points.push_back(pt);
                }
                double end = 0;
                // Segment n lies between vertices n and n + 1, so the last one starts at vertex
                // count - 2. With three vertices that is segment 1, the arrow head.
                pline->getWidthsAt(pline->numVerts() - 2, arrow.headStartWidth, end);
                out.arrows.push_back(arrow);
            }
        });
        return out;
    }
    // Erases everything but the group object.
    void Clear() {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            // The group object is tested first and so is never opened. An entity that cannot be
            // opened is passed over.
            if (id == group || acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            entity->erase();
            entity->close();
        }
    }
    // The group object's marks: one handle per entity drawn.
    int Marks() const {
        AcDbObjectPointer<AcDbEntity> e(group, AcDb::kForRead);
        // xData() returns a list that the caller must free, or null without data, which gives a
        // count of 0.
        resbuf* data = e->xData(L"HDMGroupEnt_板");
        int count = 0;
        for (const resbuf* rb = data; rb; rb = rb->rbnext)
            count += rb->restype == 1005 ? 1 : 0;
        acutRelRb(data);
        return count;
    }
    AcDbObjectId group;
};

TEST_F(TfDmDimTest, ALabelAtOneToFiveHundredStandsAtItsPaperSizes) {
    ASSERT_TRUE(DL::SetDimPrec(2));
    // The second argument is also the ending of the application name that Marks() reads.
    Board(3.456, 2, false).Dim(AcDbObjectId::kNull, L"板", group);
    const Drawn drawn = Scan();
    // u = 0.5, h = 1.5: the dimension line 3.0 above, the name's top 2.5
    // above, the arrow 4.8 long at −1.5 with its text 0.25 above it.
    ASSERT_EQ(drawn.dims.size(), 1u);
    // 3.456 is rounded to the two decimals set above.
    EXPECT_EQ(drawn.dims[0].first, L"3.46");
    EXPECT_NEAR(drawn.dims[0].second.y - P(0, 0).y, 3.0, kTfdmDimTol);
    ASSERT_EQ(drawn.texts.size(), 2u);
    EXPECT_EQ(drawn.texts[0].first, L"快车道");
    // Both texts are centred on x = 5, the middle of the board.
    EXPECT_TRUE(drawn.texts[0].second.isEqualTo(P(5, 2.5)));
    EXPECT_EQ(drawn.texts[1].first, L"2%");
    // The arrow's height of -1.5 plus the gap of 0.25.
    EXPECT_TRUE(drawn.texts[1].second.isEqualTo(P(5, -1.25)));
    ASSERT_EQ(drawn.arrows.size(), 1u);
    const Arrow& arrow = drawn.arrows[0];
    ASSERT_EQ(arrow.points.size(), 3u);
    // 4.8 centred on 5 runs from 2.6 to 7.4. With a positive slope the tip is on the right.
    EXPECT_TRUE(arrow.points.front().isEqualTo(AcGePoint2d(P(2.6, -1.5).x, P(2.6, -1.5).y)));
    EXPECT_TRUE(arrow.points.back().isEqualTo(AcGePoint2d(P(7.4, -1.5).x, P(7.4, -1.5).y)));
    // The head: 2.6u long, 0.8u wide at its base.
    EXPECT_NEAR(arrow.points.back().x - arrow.points[1].x, 1.3, kTfdmDimTol);
    EXPECT_NEAR(arrow.headStartWidth, 0.4, kTfdmDimTol);
    // One each for the dimension, the name, the arrow and the slope text.
    EXPECT_EQ(Marks(), 4);
}

TEST_F(TfDmDimTest, ArrowsPointDownhillAndFlatBoardsGetNone) {
    struct Row {
        const char* name;
        double width;
        int precision;
        double slope;
        bool crowned;
        // Trailing zeros are dropped: 3.5 at three decimals stays 3.5 and 7 stays 7.
        const wchar_t* widthText;
        int arrows;
        int outward; // arrows whose point lies farther from the middle than their tail
    } rows[] = {
        {"flat within 0.001 %", 3.5, 3, 0.0005, false, L"3.5", 0, 0},
        {"just sloped", 3.5, 3, 0.002, false, L"3.5", 1, 1},
        {"falling left", 3.5, 3, -1.5, false, L"3.5", 1, 1},
        {"crowned", 7, 3, 2, true, L"7", 2, 2},
        {"crowned the other way", 7, 3, -2, true, L"7", 2, 0},
    };
    const double middle = P(5, 0).x;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(DL::SetDimPrec(row.precision));
        Board(row.width, row.slope, row.crowned).Dim(AcDbObjectId::kNull, L"板", group);
        const Drawn drawn = Scan();
        ASSERT_EQ(drawn.dims.size(), 1u);
        EXPECT_EQ(drawn.dims[0].first, row.widthText);
        ASSERT_EQ(static_cast<int>(drawn.arrows.size()), row.arrows);
        // The name is drawn for flat boards too, and each arrow brings one slope text.
        EXPECT_EQ(static_cast<int>(drawn.texts.size()), 1 + row.arrows);
        int outward = 0;
        for (const Arrow& arrow : drawn.arrows) {
            const double tail = arrow.points.front().x, head = arrow.points.back().x;
            if (row.crowned) {
                // Crowned boards have an arrow on either side of the middle, so direction is
                // judged by distance from it: both point outward for slope 2 and inward for -2.
                outward += std::fabs(head - middle) > std::fabs(tail - middle) ? 1 : 0;
            } else {
                // A single arrow points the way the surface falls.
                EXPECT_EQ(head > tail, row.slope >= 0);
                // Counted without a test, so for a board that is not crowned the table's last
                // column equals its number of arrows.
                outward += 1;
            }
        }
        EXPECT_EQ(outward, row.outward);
        // Leaves only the group object, so the next row's scan sees its own labels alone.
        Clear();
    }
}

TEST_F(TfDmDimTest, TheStyleIsMadeOnceAtTheScaleOfThatTime) {
    // The first request makes the style, at the 1:500 set in SetUp().
    const AcDbObjectId id = HDM::CTfDmDim::GetTfDmDimStyleID();
    ASSERT_FALSE(id.isNull());
    // The scale changes after the style exists. The same id must come back, and the sizes below
    // must still be those of 1:500.
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    EXPECT_EQ(HDM::CTfDmDim::GetTfDmDimStyleID(), id);
    AcDbObjectPointer<AcDbDimStyleTableRecord> style(id, AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    EXPECT_NEAR(style->dimasz(), 0.5, kTfdmDimTol);
    // At 1:1000 a new style would have 3.0 here, so 1.5 shows that the existing one was not
    // recalculated.
    EXPECT_NEAR(style->dimtxt(), 1.5, kTfdmDimTol);
    EXPECT_NEAR(style->dimgap(), 0.5, kTfdmDimTol);
    EXPECT_NEAR(style->realVar(43), 3.0, kTfdmDimTol);
    EXPECT_NEAR(style->realVar(44), 0.35, kTfdmDimTol);
    EXPECT_EQ(style->dimclrt().colorIndex(), 7);
    EXPECT_FALSE(style->dimblk().isNull());
    // The first arrow block is the same as the common one, and the line above makes sure that this
    // is not merely two null ids.
    EXPECT_EQ(style->dimblk1(), style->dimblk());
}

} // namespace
