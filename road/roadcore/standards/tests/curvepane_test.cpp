// The curve information pane: the rows of one or two curves as the grid
// holds them (caption, value, identifier, read-only), the dragged
// parameter's row, and the bar's creation, docking and sizing.
#include "curvetestdata.h"
#include "frame_test.h"

#include "roadcore/standards/curvepane.h"

#include "hostui/hostwnd.h"

namespace {

using namespace standardstest;

// Creates the pane on the host's frame. Docking states outlive a pane, so they are cleared before
// it is created, for a known first position, and again after it is destroyed, so that no test
// passes its docking side on to the next.
class CurvePaneTest : public frametest::BlankDrawingTest {
protected:
    void SetUp() override {
        BlankDrawingTest::SetUp();
        hostui::ClearSavedDockStates();
        ASSERT_TRUE(pane.Create(acedGetAcadFrame()));
    }
    void TearDown() override {
        pane.DestroyWindow();
        hostui::ClearSavedDockStates();
        BlankDrawingTest::TearDown();
    }
    std::vector<Row> Rows() { return Dump(pane.Grid()); }
    // Finds the nth row with a caption, counting from 0 across all categories in order, or returns
    // null. The count drops only on a matching caption, because the && skips the decrement
    // otherwise: with nth = 1 the first match lowers it to 0 and the second is returned. The row
    // belongs to the grid, so look it up again after each ShowQxdyData.
    const CXTPPropertyGridItem* Find(const wchar_t* caption, int nth = 0) {
        for (int c = 0; c < pane.Grid().GetCategoryCount(); ++c) {
            CXTPPropertyGridItem* category = pane.Grid().GetCategory(c);
            for (int i = 0; i < category->GetChildCount(); ++i)
                if (category->GetChild(i)->GetCaption() == caption && nth-- == 0)
                    return category->GetChild(i);
        }
        return nullptr;
    }
    CQxDockPan pane;
};

TEST_F(CurvePaneTest, ABasicCurveShowsItsPropertiesAndElementsReadOnly) {
    pane.ShowQxdyData(BasicCurve(), HhQx::CQxData());
    // The pane differs from the data window in four ways: it has a row for the point, the angle is
    // in radians (40° = 0.698), every row is read-only, and the arc length has identifier 0.
    const std::vector<Row> expected = {
        {L"曲线属性", L"", 0, false, true},
        {L"曲线类型", L"基本型", 1007, true},
        {L"交点类型", L"单交点", 1005, true},
        {L"交点坐标", L"500000.250,3000000.750,0.000", 1006, true},
        {L"切线长T1", L"149.491", 10000000, true},
        {L"切线长T2", L"149.491", 10000001, true},
        {L"转向角", L"0.698", 0, true},
        {L"转向", L"左转", 0, true},
        {L"曲线数据", L"", 0, false, true},
        {L"缓和段长Ls", L"80.000", 100000, true},
        {L"起始半径Rs", L"100000000.000", 0, true},
        {L"缓和参量A", L"154.919", 1000000, true},
        {L"圆曲线长Ly", L"129.440", 0, true},
        {L"圆曲线半径Ry", L"300.000", 10000, true},
        {L"缓和段长Ls", L"80.000", 100001, true},
        {L"终止半径Re", L"100000000.000", 0, true},
        {L"缓和参量A", L"154.919", 1000001, true},
    };
    EXPECT_EQ(Rows(), expected) << Print(Rows());
    EXPECT_TRUE(pane.Grid().GetCategory(0)->IsExpanded());
    EXPECT_TRUE(pane.Grid().GetCategory(1)->IsExpanded());
}

TEST_F(CurvePaneTest, ArcToArcKindsHaveNoPointTangentOrDeflectionRows) {
    // Only the kind and the turn are changed. The curve still has its intersection point, angle
    // and traverse, so it is the kind that removes those rows.
    for (int kind : {6, 7, 8, 9}) {
        HhQx::CQxData curve = BasicCurve();
        curve.nQxType = kind;
        // A turn of 1 reads as right, while the basic curve's -1 reads as left.
        curve.k = 1;
        pane.ShowQxdyData(curve, HhQx::CQxData());
        const std::vector<std::wstring> expected = {
            L"曲线属性",   L"曲线类型",   L"交点类型",  L"转向",       L"曲线数据",
            L"缓和段长Ls", L"起始半径Rs", L"缓和参量A", L"圆曲线长Ly", L"圆曲线半径Ry",
            L"缓和段长Ls", L"终止半径Re", L"缓和参量A"};
        EXPECT_EQ(Captions(pane.Grid()), expected) << kind;
        EXPECT_EQ(Find(L"转向")->GetValue(), L"右转");
    }
}

TEST_F(CurvePaneTest, TurnBackKindsShowTheirEndsAndAnOddTurnShowsNoTurnRow) {
    HhQx::CQxData curve = BasicCurve();
    curve.nQxType = 12;
    // Neither 1 nor -1, so the turn row is left out and no side is guessed.
    curve.k = 0;
    // The ends replace the intersection point: 500000.25 - 100 gives 499900.250 in the start row.
    curve.m_spt = AcGePoint3d(kEast - 100, kNorth, 0);
    curve.m_ept = AcGePoint3d(kEast + 100, kNorth + 50, 0);
    pane.ShowQxdyData(curve, HhQx::CQxData());
    ASSERT_NE(Find(L"起点坐标"), nullptr);
    EXPECT_EQ(Find(L"起点坐标")->GetValue(), L"499900.250,3000000.750,0.000");
    EXPECT_EQ(Find(L"终点坐标")->GetValue(), L"500100.250,3000050.750,0.000");
    EXPECT_EQ(Find(L"交点坐标"), nullptr);
    EXPECT_NE(Find(L"切线长T1"), nullptr);
    EXPECT_EQ(Find(L"转向"), nullptr);
}

TEST_F(CurvePaneTest, ATwoIpCurveMeasuresItsTangentsFromItsRealIps) {
    const HhQx::CQxData curve = TwoIpCurve();
    // The tangents are worked out on a copy, while the pane gets the curve as it was built and has
    // to arrive at the same values itself.
    HhQx::CQxData solved(curve);
    double T1 = 0, T2 = 0;
    solved.CalcCurveT(T1, T2);
    pane.ShowQxdyData(curve, HhQx::CQxData());

    EXPECT_EQ(Find(L"交点类型")->GetValue(), L"双交点");
    EXPECT_EQ(Find(L"交点坐标"), nullptr);
    ASSERT_NE(Find(L"交点坐标1"), nullptr);
    EXPECT_EQ(Find(L"交点坐标1")->GetValue(), L"499940.250,3000000.750,0.000");
    EXPECT_EQ(Find(L"交点坐标1")->GetID(), 1017u);
    EXPECT_EQ(Find(L"交点坐标2")->GetID(), 1018u);
    EXPECT_EQ(Find(L"转向角"), nullptr);
    EXPECT_EQ(Find(L"转向角1")->GetValue(), L"0.349");
    EXPECT_EQ(Find(L"转向角2")->GetValue(), L"0.349");

    CString t1, t2;
    // T1 runs from the virtual intersection point, where the outer legs meet, so the stretch from
    // there to the first real point is taken off. T2 is reduced in the same way by the distance to
    // the second.
    t1.Format(L"%.3f", T1 - solved.m_jd.distanceTo(solved.m_jd1));
    t2.Format(L"%.3f", T2 - solved.m_jd.distanceTo(solved.m_jd2));
    EXPECT_EQ(Find(L"切线长T1")->GetValue(), t1);
    EXPECT_EQ(Find(L"切线长T2")->GetValue(), t2);
    EXPECT_GT(solved.m_jd.distanceTo(curve.m_jd1), 1) << "the real IPs lie off the virtual one";
}

TEST_F(CurvePaneTest, AConvexCurveShowsTheArcBetweenItsSpirals) {
    struct Case {
        const char* name;
        double gapX, gapY;
        const wchar_t* length;
    } cases[] = {{"meeting", 0, 0, L"0.000"}, {"apart", 3, 4, L"5.000"}};
    for (const Case& c : cases) {
        HhQx::CQxData curve = Curve(2, 1, 1, {Element(1, 2, kInf, 250, 60), Element(-2, 2, 250, kInf, 60)});
        const AcGePoint3d end(kEast, kNorth, 0);
        curve.m_qxdyArr[0].ept = end;
        curve.m_qxdyArr[1].spt = AcGePoint3d(end.x + c.gapX, end.y + c.gapY, 0);
        pane.ShowQxdyData(curve, HhQx::CQxData());
        const std::vector<std::wstring> data = {L"曲线数据",   L"缓和段长Ls", L"起始半径Rs",
                                                L"缓和参量A",  L"圆曲线长Ly", L"圆曲线半径Ry",
                                                L"缓和段长Ls", L"终止半径Re", L"缓和参量A"};
        std::vector<std::wstring> captions = Captions(pane.Grid());
        // Keeps only the last captions, as many as are expected, so the property rows above them
        // don't matter here. The grid must hold at least that many, or the iterator would fall
        // before the beginning.
        captions.erase(captions.begin(), captions.end() - static_cast<std::ptrdiff_t>(data.size()));
        EXPECT_EQ(captions, data) << c.name;
        EXPECT_EQ(Find(L"圆曲线长Ly")->GetValue(), c.length) << c.name;
        EXPECT_EQ(Find(L"圆曲线半径Ry")->GetValue(), L"250.000");
        EXPECT_EQ(Find(L"圆曲线半径Ry")->GetID(), 10000u);
        EXPECT_EQ(Find(L"缓和段长Ls", 1)->GetID(), 100001u) << "the second spiral keeps its number";
    }
    // A lone spiral: the arc after it (the spiral no longer ends the curve),
    // of infinite radius and no length.
    pane.ShowQxdyData(Curve(2, 1, 1, {Element(-1, 2, kInf, 250, 60)}), HhQx::CQxData());
    const std::vector<std::wstring> lone = {L"缓和段长Ls", L"起始半径Rs", L"缓和参量A", L"圆曲线长Ly",
                                            L"圆曲线半径Ry"};
    std::vector<std::wstring> captions = Captions(pane.Grid());
    captions.erase(captions.begin(), captions.end() - static_cast<std::ptrdiff_t>(lone.size()));
    EXPECT_EQ(captions, lone);
    EXPECT_EQ(Find(L"圆曲线长Ly")->GetValue(), L"0.000");
    EXPECT_EQ(Find(L"圆曲线半径Ry")->GetValue(), L"100000000.000");
}

TEST_F(CurvePaneTest, ASecondCurveAddsItsCategoriesOnlyWithElements) {
    const HhQx::CQxData line = Curve(0, 0, 0, {Element(-1, 0, kInf, kInf, 42)});
    pane.ShowQxdyData(BasicCurve(), HhQx::CQxData());
    EXPECT_EQ(pane.Grid().GetCategoryCount(), 2);
    // The second curve adds two categories of its own after the first curve's two. The empty
    // second curve above added none.
    pane.ShowQxdyData(BasicCurve(), line);
    ASSERT_EQ(pane.Grid().GetCategoryCount(), 4);
    EXPECT_EQ(pane.Grid().GetCategory(2)->GetCaption(), L"曲线属性");
    EXPECT_EQ(Find(L"L1")->GetValue(), L"42.000");
    // Index 1 skips the first curve's type row and reads the second's.
    EXPECT_EQ(Find(L"曲线类型", 1)->GetValue(), L"折点");
    pane.ShowQxdyData(line, HhQx::CQxData());
    EXPECT_EQ(pane.Grid().GetCategoryCount(), 2) << "each call starts afresh";
}

TEST_F(CurvePaneTest, TheDraggedParameterBecomesEditableAndSelected) {
    struct Case {
        int drag;
        UINT id; // 0: nothing selected
    } cases[] = {{DRAG_T1, 10000000},
                 {DRAG_T2, 10000001},
                 {DRAG_LS1, 100000},
                 {DRAG_LS2, 100001},
                 {DRAG_LS3, 0},
                 {DRAG_A1, 1000000},
                 {DRAG_R1, 10000},
                 {DRAG_A2, 1000001},
                 {DRAG_R2, 0},
                 {DRAG_A3, 0},
                 {10, 0},
                 {DRAG_LY1, 0},
                 {DRAG_LY2, 0},
                 {-1, 0}};
    for (const Case& c : cases) {
        // Filling the pane again makes each row read-only once more, so the count below sees only
        // what this drag has opened.
        pane.ShowQxdyData(BasicCurve(), HhQx::CQxData());
        pane.Select(static_cast<DRAGTYPE>(c.drag));
        const CXTPPropertyGridItem* selected = pane.Grid().GetSelectedItem();
        int editable = 0;
        for (const Row& row : Rows())
            editable += !row.category && !row.readOnly;
        if (!c.id) {
            EXPECT_EQ(selected, nullptr) << c.drag;
            EXPECT_EQ(editable, 0) << c.drag;
            continue;
        }
        ASSERT_NE(selected, nullptr) << c.drag;
        EXPECT_EQ(selected->GetID(), c.id) << c.drag;
        EXPECT_FALSE(selected->GetReadOnly());
        EXPECT_EQ(editable, 1) << c.drag;
    }
}

TEST_F(CurvePaneTest, ThePaneDocksLeftFirstThenWhereItWasAndItsGridFillsIt) {
    EXPECT_EQ(pane.GetDlgCtrlID(), static_cast<int>(CQxDockPan::kBarId));
    EXPECT_NE(CQxDockPan::kBarId, 0xE805u) << "the project pane's identifier";
    CString title;
    pane.GetWindowText(title);
    EXPECT_EQ(title, L"曲线信息");
    EXPECT_EQ(pane.GetDockingSides(), CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    // With no saved state, a new pane docks on the left.
    EXPECT_EQ(pane.GetDockedSide(), CBRS_ALIGN_LEFT);
    EXPECT_TRUE(pane.GetStyle() & WS_CLIPCHILDREN);
    EXPECT_EQ(pane.Grid().GetDlgCtrlID(), static_cast<int>(CQxDockPan::kGridId));
    EXPECT_FALSE(pane.Grid().IsHelpVisible());

    pane.MoveWindow(0, 0, 175, 500);
    CRect grid;
    pane.Grid().GetWindowRect(&grid);
    EXPECT_EQ(grid.Size(), CSize(175, 500));

    // The pane is moved to the right and destroyed, and a second one is created without clearing
    // the saved states. It must come up on the right, which shows that the side outlives the pane.
    DockControlBar(acedGetAcadFrame(), &pane, AFX_IDW_DOCKBAR_RIGHT);
    pane.DestroyWindow();
    CQxDockPan again;
    ASSERT_TRUE(again.Create(acedGetAcadFrame()));
    EXPECT_EQ(again.GetDockedSide(), CBRS_ALIGN_RIGHT);
}

} // namespace
