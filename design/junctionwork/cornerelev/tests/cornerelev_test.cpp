// CornerRow elevations set by hand on small junction drawings: single corners,
// groups between two corners and along a board line (typed end elevation or
// slope), the label angle along the board lines, the relabelling and the
// lowest-corner mark.
#include "junctionwork/cornerelev/cornerelev.h"

#include "junctionwork/model/cornerlabel.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/drawsettings.h"

#include "boundarytest.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using boundarytest::At;
using boundarytest::kX0;
using boundarytest::kY0;
using boundarytest::Pick;

// The angle rows below are written in degrees, while GetCornerLabelAngle gives radians; this
// factor converts both the drawn rays and the expected angle.
constexpr double kDeg = std::numbers::pi / 180;

// A corner to mark before the command runs. An empty elevation gives the bare mark, with no
// elevation set on it.
struct CornerRow {
    double x, y;
    std::optional<double> elevation; // before the command
};

// Text as found in the drawing, with kX0 and kY0 already taken off its position; the rotation is
// in radians.
struct Label {
    std::wstring text;
    double x, y, rotation;
};

// Tests share one pattern: place marks with Mark, queue the answers with Script, run the Lisp
// function with Eval, then read the result back from the drawing through Elevation and Labels. The
// answers have to be queued before Eval, because the command prompts while Eval is running.
class CornerElevTest : public boundarytest::BoundaryTest {
protected:
    void SetUp() override {
        BoundaryTest::SetUp();
        // Board lines in the tests are drawn on this layer, so it has to exist before any test
        // body starts.
        KV::CreateLayer(L"PP-DL-JCKBK", L"Continuous", 7, false);
    }
    // Uses EXPECT and not ASSERT, since a gtest ASSERT returns without a value and this helper has
    // to return the id.
    static AcDbObjectId Mark(const CornerRow& corner) {
        AcDbObjectId id;
        EXPECT_TRUE(junctionwork::CreateCornerMarker(At(corner.x, corner.y), id));
        if (corner.elevation) {
            AcDbEntity* e = nullptr;
            EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            const double z = *corner.elevation;
            junctionwork::SetCornerElevation(e, &z, 0.8, 1, 3, 0);
            // Closed here because an object still open for write would refuse the command's own
            // open.
            e->close();
        }
        return id;
    }
    // A pick on the corner's circle (its top), as the user picks it.
    static std::wstring OnCorner(double x, double y) { return Pick(x, y + junctionwork::kCornerMarkRadius); }
    // An empty result stands for a mark without elevation and equally for an object that can't be
    // opened, for instance an erased one.
    static std::optional<double> Elevation(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return std::nullopt;
        double z = 0;
        const bool has = junctionwork::HasCornerMarkElevation(e, z);
        e->close();
        return has ? std::optional<double>(z) : std::nullopt;
    }
    std::vector<Label> Labels(const wchar_t* layer = L"PP-COM") {
        std::vector<Label> out;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& t) {
                out.push_back({t.textStringConst(), t.position().x - kX0, t.position().y - kY0, t.rotation()});
            },
            suitetest::EntityFilter().Layer(layer));
        return out;
    }
    // Table tests call this for each row: label and block counts cover the whole drawing, so
    // leftovers of an earlier row would be counted too.
    void ClearDrawing() {
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
    }
};

TEST_F(CornerElevTest, ModifiedCornerKeepsTheDigitsBeforeThePointAndTheFixedAngle) {
    // One digit before the point is kept, so 123.456 is labelled 3.456, while the stored elevation
    // stays 123.456. Angle control 1 with angle 0.5 turns the label by 0.5 radians whatever lies
    // around the corner.
    ASSERT_TRUE(junctionwork::SetDimDotBeforeKeep(1));
    ASSERT_TRUE(junctionwork::SetCornerPtAngCtrl(1));
    ASSERT_TRUE(junctionwork::SetCornerPtAng(0.5));
    const AcDbObjectId a = Mark({10, 10, std::nullopt});
    const AcDbObjectId b = Mark({20, 10, 7.25});
    // A new elevation for the first; Enter keeps the second's; a miss ends.
    Script(OnCorner(10, 10) + L"\n123.456\n" + OnCorner(20, 10) + L"\n\n\n");
    Eval(L"(dljck_modifycornerptelev)");
    ASSERT_EQ(Elevation(a), 123.456);
    EXPECT_EQ(Elevation(b), 7.25);
    const std::vector<Label> labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    // The loop skips labels with other texts, so without this flag a missing 3.456 would leave the
    // angle unchecked and the test green.
    bool found = false;
    for (const Label& l : labels) {
        if (l.text != L"3.456") continue;
        found = true;
        EXPECT_NEAR(l.rotation, 0.5, 1e-12);
    }
    EXPECT_TRUE(found);
}

// Elevations run linearly with the distance from the first corner. Falling from 10 to 9 over 50 is
// 0.02 per unit, so the corner at 20 gets 9.6 and the one at 40 gets 9.2. A typed slope of 2 is a
// fall of 2 %: 10 - 40 * 0.02 = 9.2 at the end. Enter at the slope prompt takes the one from the
// two elevations, (10 - 9) / 40 = 2.5 %, which gives 9.5 at 20. Corners beside the line or beyond
// the second pick stay without elevation.
TEST_F(CornerElevTest, GroupsBetweenTwoCorners) {
    // Corners along y = 0 at 0, 20, 40 and 50, and one beside the line.
    const struct {
        const char* what;
        std::vector<CornerRow> corners;
        std::wstring answers; // after "A"
        // Parallel to corners, index by index. The last row expects nothing at all: with the ends
        // 0.005 apart, even the typed 10 is not written.
        std::vector<std::optional<double>> expected;
    } rows[] = {
        {"typed end elevation",
         {{0, 0, 10.0}, {20, 0, {}}, {40, 0, {}}, {50, 0, {}}, {20, 5, {}}},
         OnCorner(0, 0) + L"\n\n" + OnCorner(50, 0) + L"\n9\n\n\n",
         {10.0, 9.6, 9.2, 9.0, std::nullopt}},
        {"typed slope of 2 %",
         {{0, 0, {}}, {20, 0, {}}, {40, 0, {}}, {50, 0, {}}, {20, 5, {}}},
         OnCorner(0, 0) + L"\n10\n" + OnCorner(40, 0) + L"\nP\n2\n\n\n",
         {10.0, 9.6, 9.2, std::nullopt, std::nullopt}},
        {"the slope the end elevation gives",
         {{0, 0, 10.0}, {20, 0, {}}, {40, 0, 9.0}, {50, 0, {}}, {20, 5, {}}},
         OnCorner(0, 0) + L"\n\n" + OnCorner(40, 0) + L"\nP\n\n\n\n",
         {10.0, 9.5, 9.0, std::nullopt, std::nullopt}},
        {"two corners too near for a slope",
         {{0, 0, {}}, {0.005, 0, {}}},
         OnCorner(0, 0) + L"\n10\n" + OnCorner(0.005, 0) + L"\nP\n",
         {std::nullopt, std::nullopt}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ClearDrawing();
        std::vector<AcDbObjectId> ids;
        for (const CornerRow& c : row.corners)
            ids.push_back(Mark(c));
        Script(L"A\n" + row.answers);
        EXPECT_EQ(Eval(L"(dljck_cornerptelevdefine)"), L"nil");
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::optional<double> z = Elevation(ids[i]);
            // Has to be an ASSERT: the next line dereferences both optionals.
            ASSERT_EQ(z.has_value(), row.expected[i].has_value()) << i;
            if (z) EXPECT_NEAR(*z, *row.expected[i], 1e-9) << i;
        }
        // Every written corner has its label, and the temporary marks are gone.
        std::size_t written = 0;
        for (const auto& z : row.expected)
            written += z.has_value() ? 1 : 0;
        EXPECT_EQ(Labels().size(), written);
        EXPECT_TRUE(suitetest::EntitiesOf<AcDbBlockReference>(Db()).empty());
    }
}

// Distance is measured along the polyline, round the bend. The end corner lies 30 + 20 = 50 from
// the start, so the fall is 0.02 per unit: 10 - 15 * 0.02 = 9.7 in the middle and 9.4 at the bend.
// The corner at 60 is on the line but past the end pick, so it stays empty.
TEST_F(CornerElevTest, GroupAlongABoardLineRunsAlongIt) {
    Pline({{0, 0}, {30, 0}, {30, 30}}, false, L"PP-DL-JCKBK");
    const AcDbObjectId start = Mark({0, 0, {}});
    const AcDbObjectId middle = Mark({15, 0, {}});
    const AcDbObjectId bend = Mark({30, 0, {}});
    const AcDbObjectId end = Mark({30, 20, {}});
    const AcDbObjectId beyond = Mark({30, 30, {}});
    const AcDbObjectId off = Mark({10, 10, {}});
    // The corner off the line is refused as base; 50 along the line from
    // 10.000 to 9.000.
    Script(L"B\n" + Pick(5, 0) + L"\n" + OnCorner(10, 10) + L"\n" + OnCorner(0, 0) + L"\n10\n" + OnCorner(30, 20) +
           L"\n9\n\n\n");
    Printed();
    EXPECT_EQ(Eval(L"(dljck_cornerptelevdefine)"), L"nil");
    // After this message the command asks for the base again, which is why the script's next pick,
    // at 0,0, serves as the base.
    EXPECT_NE(Printed().find(L"\n选择的角点不在板块线上,请重新选择!"), std::wstring::npos);
    const struct {
        AcDbObjectId id;
        std::optional<double> z;
    } expected[] = {{start, 10.0}, {middle, 9.7}, {bend, 9.4}, {end, 9.0}, {beyond, {}}, {off, {}}};
    for (const auto& e : expected) {
        const std::optional<double> z = Elevation(e.id);
        ASSERT_EQ(z.has_value(), e.z.has_value());
        if (z) EXPECT_NEAR(*z, *e.z, 1e-9);
    }
}

// Of the directions in which board lines leave the corner, the expected one is nearest to level
// and keeps the text upright. A line through the corner at 170 and 350 gives 350, and 340 wins
// over 30 because it is 20 from level, not 30. Angles are expected from 0 up to a full turn, so
// 350 and not -10.
TEST_F(CornerElevTest, LabelAngleFollowsTheBoardLines) {
    const struct {
        const char* what;
        std::vector<double> rays; // board lines from the corner, degrees
        double expected;          // degrees
    } rows[] = {
        {"no board line", {}, 0},
        {"a board at 170 degrees", {170, 350}, 350},
        {"a board at 30 degrees", {30, 210}, 30},
        {"the nearest to level of two", {80, 260, 20, 200}, 20},
        {"boards ending at the corner", {340, 30}, 340},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ClearDrawing();
        for (double deg : row.rays)
            Line(0, 0, std::cos(deg * kDeg) * 3, std::sin(deg * kDeg) * 3, L"PP-DL-JCKBK");
        const AcDbObjectId id = Mark({0, 0, {}});
        AcDbCircle* circle = nullptr;
        ASSERT_EQ(acdbOpenObject(circle, id, AcDb::kForRead), Acad::eOk);
        const double angle = junctionwork::GetCornerLabelAngle(circle);
        // The next row's ClearDrawing opens the circle for write, which would fail while it is
        // still open for read.
        circle->close();
        EXPECT_NEAR(angle, row.expected * kDeg, 1e-9);
    }
}

TEST_F(CornerElevTest, RelabellingLeavesCornersWithoutElevation) {
    const AcDbObjectId a = Mark({0, 0, 12.35});
    const AcDbObjectId none = Mark({10, 0, {}});
    // The label text is taken away: relabelling makes it again.
    for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-COM"))) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
    }
    Script(L"ALL\n\n\n");
    Eval(L"(dljck_cornerptelevdim 0)");
    // Relabelling reads the stored elevation and must leave it exactly as it was, hence no
    // tolerance.
    EXPECT_EQ(Elevation(a), 12.35);
    EXPECT_FALSE(Elevation(none).has_value());
    const std::vector<Label> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    // Three decimals with the trailing zero kept, and one digit before the point: 12.35 becomes
    // 2.350.
    EXPECT_EQ(labels[0].text, L"2.350");
}

// Argument 1 places a block at the lowest corner, here 11.80 at 10,0. A corner without elevation
// must not count as zero, or it would win.
TEST_F(CornerElevTest, LowestCornerIsMarked) {
    Mark({0, 0, 12.35});
    Mark({10, 0, 11.80});
    Mark({20, 0, 12.00});
    Mark({30, 0, {}}); // no elevation: not the lowest
    Script(L"ALL\n\n\n");
    Eval(L"(dljck_cornerptelevdim 1)");
    const std::vector<AcDbObjectId> marks = suitetest::EntitiesOf<AcDbBlockReference>(Db(), junctionwork::kLowPointLayer);
    ASSERT_EQ(marks.size(), 1u);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, marks[0], AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(ref->position().distanceTo(At(10, 0)), 0, 1e-9);
    // Colour 256 is ByLayer, so the mark follows the colour of its layer.
    EXPECT_EQ(ref->colorIndex(), 256);
    std::vector<std::wstring> texts;
    AcDbObjectIterator* it = ref->attributeIterator();
    for (; !it->done(); it->step()) {
        AcDbAttribute* attribute = nullptr;
        if (acdbOpenObject(attribute, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        texts.push_back(attribute->textStringConst());
        attribute->close();
    }
    // The caller owns the iterator that attributeIterator returns.
    delete it;
    ref->close();
    ASSERT_EQ(texts.size(), 1u);
    // Unlike the corner labels, this text keeps all digits before the point and drops trailing
    // zeros.
    EXPECT_EQ(texts[0], L"11.8");
}

// The decimals are an upper limit: 9.1234 with 2 gives 9.12, and 12.0 loses its point along with
// the zeros. Zeros before the point stay, so 100 with no decimals is still 100.
TEST_F(CornerElevTest, LowPointTextDropsTrailingZeros) {
    const struct {
        double z;
        int decimals;
        const wchar_t* text;
    } rows[] = {{12.5, 3, L"12.5"}, {12.0, 3, L"12"}, {100, 0, L"100"}, {11.8, 3, L"11.8"}, {9.1234, 2, L"9.12"}};
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(junctionwork::LowPointText(row.z, row.decimals)), row.text) << row.z;
}

// Two kinds of bad call are told apart. A single integer other than 0 or 1 is accepted and does
// nothing, without a message; a missing, non-numeric or extra argument prints the mismatch message
// and returns nil.
TEST_F(CornerElevTest, DimArgumentsOtherThanZeroOrOneDoNothing) {
    Mark({0, 0, 12.35});
    // The mark and its label exist by now, so an equal count after each call shows that nothing
    // was added or erased.
    const std::size_t before = suitetest::Entities(Db()).size();
    const struct {
        const wchar_t* call;
        bool refused;
    } rows[] = {{L"(dljck_cornerptelevdim 2)", false}, {L"(dljck_cornerptelevdim)", true},
                {L"(dljck_cornerptelevdim \"0\")", true}, {L"(dljck_cornerptelevdim 0 1)", true}};
    for (const auto& row : rows) {
        Printed();
        const std::wstring result = Eval(row.call);
        const bool message = Printed().find(L"\n错误：参数不匹配") != std::wstring::npos;
        EXPECT_EQ(message, row.refused) << row.call;
        if (row.refused) EXPECT_EQ(result, L"nil") << row.call;
        EXPECT_EQ(suitetest::Entities(Db()).size(), before) << row.call;
    }
}

} // namespace
