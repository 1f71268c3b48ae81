// Earthwork volumes by hand-computed rows on the triangle (0, 0), (2, 0),
// (0, 2) at survey coordinates, the area's totals kept apart from a
// neighbouring area's, the labels, the quantity table, the erase tool and
// the recalculation choice dialog.
#include "junctionwork/earthwork/ewkcalc.h"

#include "junctionwork/earthwork/ewkmodel.h"

#include "junctiontest.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "ge/planpoint.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

// Like At in plan, with an optional elevation.
AcGePoint3d CalcAt(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}

// The fixture for the volume tests. TriangleArea builds an area whose net is one triangle of area
// 2, Heights gives its corners elevations, and the volumes can then be worked out by hand.
class EwkCalcTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", L"PP-DL-JCKPT", L"PP-TF-BJ", L"PP-TF-BH", L"OTHER"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        // A failed assertion here keeps the test body from running at a wrong scale. The quantity
        // table test sets 1:500 for itself afterwards.
        ASSERT_TRUE(DL::SetDrawingScale(1000));
    }
    // Takes a new entity, appends it, then sets its layer and closes it, so that commands can open
    // it afterwards. Callers go on with the id, not the pointer.
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    // A junction square round the triangle's three board corners offset by
    // (dx, dy), its earthwork area and net: one triangle.
    AcDbObjectId TriangleArea(double dx, double dy) {
        // Squares of earlier calls go, so the command meets one junction boundary even when a test
        // builds two areas. The earlier earthwork area on PP-TF-BJ stays.
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-DL-JCKBJ"))
            KV::Erase(id);
        auto* pline = new AcDbPolyline();
        // The square reaches from -1 to 3 both ways and so encloses the three corner circles at
        // (0, 0), (2, 0) and (0, 2).
        const double xs[] = {-1, 3, 3, -1}, ys[] = {-1, -1, 3, 3};
        for (unsigned i = 0; i < 4; ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + dx + xs[i], kY0 + dy + ys[i]));
        pline->setClosed(true);
        Add(pline, L"PP-DL-JCKBJ");
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {0.0, 2.0}})
            Add(new AcDbCircle(CalcAt(dx + x, dy + y), AcGeVector3d::kZAxis, 0.25), L"PP-DL-JCKPT");
        Eval(L"(dljcktf_definebj)");
        const auto boundaries = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-TF-BJ");
        // The last boundary listed is taken as the one just made, which relies on the entities
        // being listed in the order they were created.
        const AcDbObjectId boundary = boundaries.back();
        junctionwork::CCrosswayEarthwork earthwork(boundary);
        EXPECT_TRUE(earthwork.CreateNet());
        return boundary;
    }
    // The elevations of the area's corners: natural 10, design 10 + h.
    void Heights(AcDbObjectId boundary, double dx, double dy, const double (&h)[3]) {
        AcDbObjectIdArray corners;
        junctionwork::GetEwkAreaEntities(boundary, L"PP-TF-PT", L"POINT", corners);
        ASSERT_EQ(corners.length(), 3);
        for (AcDbObjectId id : corners) {
            AcDbPoint* p = nullptr;
            ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
            const double x = p->position().x - kX0 - dx, y = p->position().y - kY0 - dy;
            // Closed before SetEwkValue gets the id, as an entity still open for read cannot be
            // opened for write.
            p->close();
            // Finds the corner by position, so the order in which the points are returned does not
            // matter: x above 1 is (2, 0), y above 1 is (0, 2), otherwise it is (0, 0).
            const int k = x > 1 ? 1 : (y > 1 ? 2 : 0);
            ASSERT_TRUE(junctionwork::SetEwkValue(id, L"ZRBG", 10));
            // Design minus natural is h, so a positive h is fill and a negative one is cut.
            ASSERT_TRUE(junctionwork::SetEwkValue(id, L"SJBG", 10 + h[k]));
        }
    }
    // Returns -1 when the entity cannot be opened. Volumes are never negative here, so that cannot
    // pass for a result.
    double Value(AcDbObjectId id, const wchar_t* app) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return -1;
        double v = -1;
        junctionwork::GetEwkValue(e, app, v);
        e->close();
        return v;
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& t) { texts.push_back(t.textStringConst()); },
            suitetest::EntityFilter().Layer(L"PP-TF-TFBZ"));
        return texts;
    }
};

// A hand-computed case. h holds design minus natural at (0, 0), (2, 0) and (0, 2) in that order;
// cut and fill are both given as positive volumes.
struct VolumeRow {
    const char* what;
    double h[3];
    double cut, fill;
    bool zero;
    double fromX, fromY, toX, toY; // the zero line, from the lone corner's AC side to its AB side
};

// With one sign throughout, the volume is the mean height times the area of 2: (0 + 2 + 3) / 3 × 2
// = 10/3 and (1 + 2 + 3) / 3 × 2 = 4. In the last row the zero points are (1, 1) and (1, 0), which
// cut off a triangle of 0.5 at (2, 0): fill 0.5 × 1 / 3 = 1/6, cut 1.5 × (1 + 1) / 4 = 0.75.
const VolumeRow kVolumeRows[] = {
    {"all fill", {1, 1, 1}, 0, 2, false, 0, 0, 0, 0},
    {"a height below 0.001 is 0", {0.0005, 2, 3}, 0, 10.0 / 3, false, 0, 0, 0, 0},
    {"all cut", {-1, -2, -3}, 4, 0, false, 0, 0, 0, 0},
    // The lone cut corner (0, 0): zero points halfway to (2, 0) and (0, 2);
    // cut 0.5 × 1 / 3, fill (1 + 1) × 1.5 / 4.
    {"one corner in cut", {-1, 1, 1}, 1.0 / 6, 0.75, true, 0, 1, 1, 0},
    // A zero height beside: the zero points (2, 0) and (0, 2/3); cut
    // 2/3 × 1 / 3, fill (0 + 2) × 4/3 / 3.
    {"one corner in cut beside a zero", {-1, 0, 2}, 2.0 / 9, 8.0 / 9, true, 0, 2.0 / 3, 2, 0},
    // The lone fill corner (2, 0).
    {"one corner in fill", {-1, 1, -1}, 0.75, 1.0 / 6, true, 1, 1, 1, 0},
};

TEST_F(EwkCalcTest, TriangleVolumesByHand) {
    for (const VolumeRow& row : kVolumeRows) {
        SCOPED_TRACE(row.what);
        // The corners are in the same order as h. Their own elevations stay 0, because the heights
        // are passed separately.
        const AcGePoint3d p[3] = {CalcAt(0, 0), CalcAt(2, 0), CalcAt(0, 2)};
        const junctionwork::TriangleVolume v = junctionwork::TriangleEarthwork(p, row.h);
        EXPECT_NEAR(v.cut, row.cut, 1e-9);
        EXPECT_NEAR(v.fill, row.fill, 1e-9);
        EXPECT_EQ(v.mixed, row.zero);
        // Rows without a change of sign have no zero line to compare.
        if (!row.zero) continue;
        // Taken back to offsets from the origin, as the table gives them.
        const AcGePoint3d from(v.zeroFrom.x - kX0, v.zeroFrom.y - kY0, 0), to(v.zeroTo.x - kX0, v.zeroTo.y - kY0, 0);
        const bool forward = ge::planDistance(from, AcGePoint3d(row.fromX, row.fromY, 0)) < 1e-9 &&
                             ge::planDistance(to, AcGePoint3d(row.toX, row.toY, 0)) < 1e-9;
        const bool backward = ge::planDistance(to, AcGePoint3d(row.fromX, row.fromY, 0)) < 1e-9 &&
                              ge::planDistance(from, AcGePoint3d(row.toX, row.toY, 0)) < 1e-9;
        // Either direction of the zero line is accepted; what counts is that both ends meet.
        EXPECT_TRUE(forward || backward) << from.x << "," << from.y << " " << to.x << "," << to.y;
    }
}

TEST_F(EwkCalcTest, TheAreaKeepsItsVolumesAndZeroLine) {
    const AcDbObjectId boundary = TriangleArea(0, 0);
    Heights(boundary, 0, 0, {-1, 1, 1});
    ASSERT_TRUE(junctionwork::CalcCrosswayEarthwork(boundary));
    const auto net = suitetest::EntitiesOf<AcDb3dPolyline>(Db(), L"PP-TF-WG");
    ASSERT_EQ(net.size(), 1u);
    // The net has a single triangle, so its own cut and fill equal the totals kept on the
    // boundary.
    EXPECT_NEAR(Value(net[0], L"WF"), 1.0 / 6, 1e-9);
    EXPECT_NEAR(Value(net[0], L"TF"), 0.75, 1e-9);
    EXPECT_NEAR(Value(boundary, L"TotalWf"), 1.0 / 6, 1e-9);
    EXPECT_NEAR(Value(boundary, L"TotalTf"), 0.75, 1e-9);
    const auto zero = suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-TF-0L");
    ASSERT_EQ(zero.size(), 1u);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, zero[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(junctionwork::IsInEwkArea(line, L"A1"));
    // The line runs from (0, 1) to (1, 0), halfway along the two sides at the lone cut corner,
    // hence the square root of 2.
    EXPECT_NEAR(line->startPoint().distanceTo(line->endPoint()), std::sqrt(2.0), 1e-9);
    line->close();
    // Again: one zero line still.
    ASSERT_TRUE(junctionwork::CalcCrosswayEarthwork(boundary));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-TF-0L").size(), 1u);
}

// Opposite signs make any mixing visible: 1 of fill over an area of 2 gives 2 for the first area,
// 1 of cut gives 2 for the second, and the other total of each must stay 0.
TEST_F(EwkCalcTest, OverlappingAreasEachTotalTheirOwnTriangles) {
    const AcDbObjectId first = TriangleArea(0, 0);
    const AcDbObjectId second = TriangleArea(0.5, 0.5); // extents overlap the first's
    Heights(first, 0, 0, {1, 1, 1});
    Heights(second, 0.5, 0.5, {-1, -1, -1});
    ASSERT_TRUE(junctionwork::CalcCrosswayEarthwork(first));
    ASSERT_TRUE(junctionwork::CalcCrosswayEarthwork(second));
    // Read after both calculations, so a second run that changed the first area's totals would
    // show as well.
    EXPECT_NEAR(Value(first, L"TotalTf"), 2, 1e-9);
    EXPECT_NEAR(Value(first, L"TotalWf"), 0, 1e-9);
    EXPECT_NEAR(Value(second, L"TotalTf"), 0, 1e-9);
    EXPECT_NEAR(Value(second, L"TotalWf"), 2, 1e-9);
}

TEST_F(EwkCalcTest, LabelsOfTheVolumes) {
    // Fill comes first with a plus, then cut with a minus, each to three decimals, and a part that
    // is zero is left out. The last row is not a matter of rounding: 0.0009 would round to 0.001,
    // yet the label is 0.
    const struct {
        double cut, fill;
        const wchar_t* label;
    } rows[] = {{1.5, 0, L"-1.500"}, {1.5, 2, L"+2.000-1.500"}, {0, 2, L"+2.000"}, {0.0004, 0.0009, L"0"}};
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(junctionwork::EwkVolumeLabel(row.cut, row.fill)), row.label);
    // Labels on the chosen triangles, at their centroids.
    const AcDbObjectId boundary = TriangleArea(0, 0);
    Heights(boundary, 0, 0, {-1, 1, 1});
    ASSERT_TRUE(junctionwork::CalcCrosswayEarthwork(boundary));
    AcDbObjectIdArray net;
    for (AcDbObjectId id : suitetest::EntitiesOf<AcDb3dPolyline>(Db(), L"PP-TF-WG"))
        net.append(id);
    junctionwork::LabelEwkTriangles(net);
    std::vector<std::wstring> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    // Fill 0.75 and cut 1/6, rounded to 0.167, share one text on the triangle.
    EXPECT_EQ(texts[0], L"+0.750-0.167");
}

TEST_F(EwkCalcTest, TheQuantityTable) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    const AcDbObjectId boundary = TriangleArea(0, 0);
    // Before any calculation the junction's figures are 0.000.
    Script(platform::Format(L"%.6f,%.6f", kX0 + 50, kY0 + 50));
    EXPECT_EQ(Eval(L"(dljcktf_tj)"), L"T");
    std::map<std::wstring, double> heights;
    std::vector<AcGePoint3d> at;
    suitetest::ForEachEntity<AcDbText>(
        Db(),
        [&](const AcDbText& t) {
            // Equal texts fall on one key, so a count of 1 below means that the text is present,
            // not that it appears once.
            heights[t.textStringConst()] = t.height();
            at.push_back(t.alignmentPoint());
        },
        suitetest::EntityFilter().Layer(L"PP-TF-TFBZ"));
    EXPECT_EQ(heights.count(L"编号:A1"), 1u);
    EXPECT_EQ(heights.count(L"0.000"), 1u);
    // Text of 3 at 1:1000 would be 1.5 at this scale of 1:500. A missing key would be added with 0
    // and fail the comparison.
    EXPECT_DOUBLE_EQ(heights[L"编号:A1"], 1.5);
    // Rows 3 high, columns 10 wide: the first cell's centre 5 across, 1.5 down.
    EXPECT_TRUE(std::any_of(at.begin(), at.end(), [](const AcGePoint3d& p) {
        return ge::planDistance(p, CalcAt(55, 48.5)) < 1e-9;
    }));
    double longest = 0;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& l) { longest = std::max(longest, l.startPoint().distanceTo(l.endPoint())); },
        suitetest::EntityFilter().Layer(L"PP-TF-TFBZ"));
    EXPECT_DOUBLE_EQ(longest, 40);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-TF-TFBZ").size(), 9u);
    // The erase tool: texts of this area only; the table's lines stay.
    EXPECT_EQ(Eval(L"(dljcktf_deletetools 2)"), L"T");
    // Labels and table lines share the layer PP-TF-TFBZ, so both checks are needed to show that
    // kind 2 takes the texts and leaves the lines.
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-TF-TFBZ").size(), 9u);
    (void)boundary;
}

TEST_F(EwkCalcTest, TheEraseTool) {
    const AcDbObjectId boundary = TriangleArea(0, 0);
    // Mixed heights are needed here: with one sign there would be no zero line for kind 1 to
    // erase.
    Heights(boundary, 0, 0, {-1, 1, 1});
    ASSERT_TRUE(junctionwork::CalcCrosswayEarthwork(boundary));
    const struct {
        int kind;
        const wchar_t* layer;
    } rows[] = {{0, L"PP-TF-WG"}, {1, L"PP-TF-0L"}, {3, L"PP-TF-PT"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // The rows run on the same drawing, so this also shows that the kinds erased before did
        // not touch this row's layer. Kind 2 is covered by the quantity table test.
        EXPECT_FALSE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(row.layer)).empty());
        EXPECT_EQ(Eval(platform::Format(L"(dljcktf_deletetools %d)", row.kind)), L"T");
        EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(row.layer)).empty());
    }
    // An integer that matches none of the kinds above still returns T. An argument of the wrong
    // type returns nil and reports a message.
    EXPECT_EQ(Eval(L"(dljcktf_deletetools 9)"), L"T");
    suitetest::CommandLineText();
    EXPECT_EQ(Eval(L"(dljcktf_deletetools \"a\")"), L"nil");
    EXPECT_NE(suitetest::CommandLineText().find(L"\n错误：参数不匹配"), std::wstring::npos);
}

TEST_F(EwkCalcTest, TheChoiceDialogLocksWhatNoCornerHasYet) {
    suitetest::OnOpenDriver<junctionwork::CTfSelectDlg> driver;
    // Each flag starts at the opposite of what is expected, so the test fails if onOpen is never
    // called.
    bool naturalChecked = false, naturalEnabled = true, designChecked = true, designEnabled = false;
    // The controls can be read only while the dialog is open, so their state is copied out here
    // and checked after it has closed.
    driver.onOpen = [&](junctionwork::CTfSelectDlg& dialog) {
        naturalChecked = dialog.IsDlgButtonChecked(junctionwork::CTfSelectDlg::IDC_NATURAL) == BST_CHECKED;
        naturalEnabled = dialog.GetDlgItem(junctionwork::CTfSelectDlg::IDC_NATURAL)->IsWindowEnabled() != FALSE;
        designChecked = dialog.IsDlgButtonChecked(junctionwork::CTfSelectDlg::IDC_DESIGN) == BST_CHECKED;
        designEnabled = dialog.GetDlgItem(junctionwork::CTfSelectDlg::IDC_DESIGN)->IsWindowEnabled() != FALSE;
    };
    ui::SetDriver(&driver);
    Script(L"ok");
    // Some corners have a design elevation, none a natural one.
    junctionwork::CTfSelectDlg dialog;
    dialog.m_nDesign = 0;
    dialog.m_nNatural = 1;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The driver is a local object, so the pointer to it is cleared before the test returns.
    ui::SetDriver(nullptr);
    EXPECT_TRUE(naturalChecked);
    EXPECT_FALSE(naturalEnabled);
    EXPECT_FALSE(designChecked);
    EXPECT_TRUE(designEnabled);
    // Confirming without a change leaves both choices as they were set, the locked one included.
    EXPECT_EQ(dialog.m_nNatural, 1);
    EXPECT_EQ(dialog.m_nDesign, 0);
}

} // namespace
