// The kerb top line pane on a test-made sketch: its table from two kerb
// polylines, rows added, drawn and saved by ascending stake, rows without an
// elevation left out, and the distances a read .bgs keeps.
#include "guttertest.h"

#include "sawgutter/dialogs/kerbpane.h"

#include "testkit/entities.h"

#include <string>

namespace {

using guttertest::GutterTest;
using guttertest::SketchProbe;
using sawgutter::CEditKerbTopLineDockPane;

// Opens the pane on a sketch with two separate kerb polylines and a table of axis distances, then
// works it through its list and its commands. Drawing changes the sketch, so the tests read the
// kerb lines and distances back from there; reading and saving go through files whose names are
// scripted beforehand. The pane is reached through one global accessor, which is why it is closed
// before the sketch is torn down.
class KerbPaneTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        m_checkMessageBoxes = false;
        m_ruler = MakeSketch(m_sketch); // 100 to 300, heights 10 to 14
        // The two lines leave 150 to 200 uncovered, so the pane has to gather its rows from more
        // than one polyline.
        Kerb({{100, 11}, {150, 11.5}});
        Kerb({{200, 12}, {300, 12.5}});
        // The distance falls by 2 over 200 of stake, or 0.01 for each unit; 150 therefore gets
        // -7.5 - 0.5 = -8.
        ASSERT_TRUE(m_sketch.WriteAxisDist({{100, -7.5}, {300, -9.5}}));
    }
    void TearDown() override {
        sawgutter::CloseKerbPane();
        GutterTest::TearDown();
    }
    void Kerb(std::initializer_list<std::pair<double, double>> vertices) {
        auto* line = new AcDbPolyline();
        unsigned int n = 0;
        for (auto [stake, elevation] : vertices) {
            // Stakes and elevations are sketch values; they become drawing coordinates before they
            // can be vertices.
            const AcGePoint3d at = m_sketch.ToDrawingPoint(stake, elevation);
            line->addVertexAt(n++, AcGePoint2d(at.x, at.y));
        }
        AddTagged(m_sketch, line, sawgutter::kKerbLayer);
    }
    CEditKerbTopLineDockPane& Open() {
        // A function that returns a reference cannot use ASSERT, so a failed opening is only
        // recorded here.
        EXPECT_TRUE(sawgutter::OpenKerbPane(m_ruler, L"K1"));
        return *sawgutter::KerbPane();
    }
    // The three columns are joined by blanks, so an empty distance shows as a blank at the end of
    // the row.
    static std::vector<std::wstring> Rows(CEditKerbTopLineDockPane& pane) {
        std::vector<std::wstring> rows;
        CKVListCtrl& table = pane.Table();
        for (int i = 0; i < table.GetItemCount(); ++i)
            rows.push_back(std::wstring(table.GetItemText(i, 0).GetString()) + L" " + table.GetItemText(i, 1).GetString() +
                           L" " + table.GetItemText(i, 2).GetString());
        return rows;
    }
    static void SetRow(CKVListCtrl& table, int row, const wchar_t* stake, const wchar_t* elevation, const wchar_t* distance) {
        // A row past the end is appended, so a cleared table has to be filled from row 0 upwards
        // without gaps.
        if (row >= table.GetItemCount()) table.InsertItem(row, L"");
        table.SetItemText(row, 0, stake);
        table.SetItemText(row, 1, elevation);
        table.SetItemText(row, 2, distance);
    }
    SketchProbe m_sketch;
    AcDbObjectId m_ruler;
};

TEST_F(KerbPaneTest, TwoKerbPolylinesFillTheTableInVertexOrderAndOneOpeningReplacesAnother) {
    CEditKerbTopLineDockPane& pane = Open();
    EXPECT_EQ(Rows(pane), (std::vector<std::wstring>{L"100 11 -7.5", L"150 11.5 -8", L"200 12 -8.5", L"300 12.5 -9.5"}));
    // The handle is kept because the second opening destroys this pane, after which the reference
    // must not be used.
    const HWND first = pane.GetSafeHwnd();
    Open();
    ASSERT_NE(sawgutter::KerbPane(), nullptr);
    EXPECT_FALSE(::IsWindow(first)) << "the first pane is gone";
    EXPECT_TRUE(::IsWindow(sawgutter::KerbPane()->GetSafeHwnd()));
}

TEST_F(KerbPaneTest, AnAddedRowWithoutASelectionGoesLastAndOpensItsStakeCell) {
    CEditKerbTopLineDockPane& pane = Open();
    // Clears the selected state on each row, so the new row's place cannot come from a selection.
    for (int i = 0; i < pane.Table().GetItemCount(); ++i)
        pane.Table().SetItemState(i, 0, LVIS_SELECTED);
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(CEditKerbTopLineDockPane::ID_ADD_ROW, 0), 0);
    EXPECT_EQ(pane.Table().GetItemCount(), 5);
    EXPECT_TRUE(pane.Table().GetItemText(4, 0).IsEmpty());
    EXPECT_NE(pane.Table().GetEditWnd(), nullptr) << "the stake cell is open";
}

TEST_F(KerbPaneTest, RowsAreDrawnByStakeAndARowWithoutElevationIsLeftOut) {
    CEditKerbTopLineDockPane& pane = Open();
    CKVListCtrl& table = pane.Table();
    table.DeleteAllItems();
    // The stakes are out of order on purpose. Of 250, 120 and 200, the last has no elevation,
    // which leaves 120 and 250 to be drawn.
    SetRow(table, 0, L"250", L"12", L"-8");
    SetRow(table, 1, L"120", L"11", L"");
    SetRow(table, 2, L"200", L"", L"-9");
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(CEditKerbTopLineDockPane::ID_DRAW, 0), 0);
    AcDbObjectIdArray lines;
    ASSERT_TRUE(m_sketch.FindKerbLines(lines));
    // A single line is left: drawing replaces both polylines made in SetUp.
    ASSERT_EQ(lines.length(), 1);
    AcDbPolyline* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, lines[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->numVerts(), 2u) << "the row without an elevation is not drawn";
    AcGePoint3d first;
    line->getPointAt(0, first);
    line->close();
    EXPECT_NEAR(m_sketch.XToStake(first), 120, 1e-9) << "ascending stakes";
    std::vector<ZDM::StakeAndDist> pairs;
    ASSERT_TRUE(m_sketch.ReadAxisDist(pairs));
    ASSERT_EQ(pairs.size(), 2u);
    // 120 without a distance keeps the sketch's: -7.5 + 20 × (-2 / 200).
    EXPECT_NEAR(pairs[0].distance, -7.7, 1e-9);
    // The distance typed for 250 wins; the sketch's own would have been -7.5 - 1.5 = -9.
    EXPECT_NEAR(pairs[1].distance, -8, 1e-9);
    // Saved: by stake, the row without an elevation left out.
    Script(L"T:\\Prj\\kerb.bgs");
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(CEditKerbTopLineDockPane::ID_SAVE_BGS, 0), 0);
    ZDM::CZdmSjgFile saved;
    ASSERT_TRUE(saved.Read(L"T:\\Prj\\kerb.bgs", nullptr));
    ASSERT_EQ(saved.gradePoints.GetSize(), 2);
    EXPECT_EQ(saved.gradePoints[0].stake, 120);
    EXPECT_EQ(saved.gradePoints[1].stake, 250);
}

TEST_F(KerbPaneTest, ARowsOfABgsDrawnKeepTheEarlierDistances) {
    // The file has two columns, stake and elevation, so the rows it fills have no distance.
    suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"100 11\r\n300 13\r\n");
    CEditKerbTopLineDockPane& pane = Open();
    Script(L"T:\\Prj\\K1.bgs");
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(CEditKerbTopLineDockPane::ID_READ_BGS, 0), 0);
    EXPECT_EQ(Rows(pane), (std::vector<std::wstring>{L"100 11 ", L"300 13 "}));
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(CEditKerbTopLineDockPane::ID_DRAW, 0), 0);
    std::vector<ZDM::StakeAndDist> pairs;
    ASSERT_TRUE(m_sketch.ReadAxisDist(pairs));
    ASSERT_EQ(pairs.size(), 2u);
    // The stakes 100 and 300 are the ends of the earlier distance table, so its values come back
    // without interpolation.
    EXPECT_EQ(pairs[0].distance, -7.5);
    EXPECT_EQ(pairs[1].distance, -9.5);
}

TEST_F(KerbPaneTest, FewerThanTwoRowsAreRefused) {
    CEditKerbTopLineDockPane& pane = Open();
    pane.Table().DeleteAllItems();
    SetRow(pane.Table(), 0, L"120", L"11", L"");
    // The refusal shows a box, and its answer has to be waiting before the command is sent.
    Script(L"OK");
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(CEditKerbTopLineDockPane::ID_DRAW, 0), 0);
    EXPECT_TRUE(Shown(L"请至少输入两行数据。"));
}

} // namespace
