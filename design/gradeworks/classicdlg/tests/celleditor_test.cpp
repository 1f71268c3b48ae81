// The classic dialog's list edited in place: the editor opened over the
// cells that may be edited with their range in edit 353, a typed value
// applied or the cell restored when the editor closes, an added point's
// stake asked for in its row; with a sketch, a stake edit moving its band
// label and the current point marked with the block "dl-c", and a click on
// a row marking it with its fill or cut.
#include "classictest.h"
#include "gradewindowtest.h"

#include "roadcore/model/roadmarks.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/crt.h"
#include "db/dbents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;

class SqxCellEditorTest : public SqxDlgTest {
protected:
    void SetUp() override {
        SqxDlgTest::SetUp();
        const auto to = suitetest::Native(L"T:\\Road\\commres\\block\\dl-c.dwg");
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(suitetest::SourceRoot() / "road/roadcore/data/commres/block/dl-c.dwg", to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static bool ClickCell(CSqxDlg& dialog, int row, int column) {
        return gradewindowtest::ClickCell(dialog.m_listGcp, row, column);
    }
    static void Type(CSqxDlg& dialog, const wchar_t* text) { gradewindowtest::TypeInCell(dialog.m_listGcp, text); }
    static CString Text(CSqxDlg& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static CString Cell(CSqxDlg& dialog, int row, int column) { return dialog.m_listGcp.GetItemText(row, column); }
    std::vector<AcDbObjectId> Markers() { return suitetest::EntitiesOf<AcDbBlockReference>(Db()); }
};

TEST_F(SqxCellEditorTest, AnEditorOpensOnlyOverACellThatMayBeEditedAndShowsItsRange) {
    UseDesignFile();
    CSqxDlg& dialog = Open();
    ASSERT_TRUE(dialog.LoadPreData());
    dialog.FillGcpList();
    const struct {
        int row, column;
        bool opens;
        const wchar_t* range;
    } rows[] = {
        {0, 0, false, L""},  {0, 1, true, L""},     {2, 3, false, L""},
        {1, 2, false, L""},  {1, 0, true, L"1000.000 ~ 1480.000"}, {1, 5, true, L"-10 ~ 10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.row) + " " + std::to_string(row.column));
        EXPECT_EQ(ClickCell(dialog, row.row, row.column), row.opens);
        EXPECT_EQ(Text(dialog, CSqxDlg::IDC_TITLE), L"取值范围:");
        if (!row.opens) continue;
        EXPECT_EQ(Text(dialog, CSqxDlg::IDC_HINT), row.range);
        EXPECT_TRUE(dialog.m_tipCtrl.IsActive());
        CString shown;
        dialog.m_listGcp.GetEditWnd()->GetWindowText(shown);
        EXPECT_EQ(shown, Cell(dialog, row.row, row.column));
        // Closed unchanged: nothing happens to the design.
        dialog.m_listGcp.EndEdit();
        EXPECT_EQ(Text(dialog, CSqxDlg::IDC_HINT), L"");
        EXPECT_FALSE(dialog.m_tipCtrl.IsActive());
        EXPECT_EQ(dialog.m_pInPlaceEdit, nullptr);
    }
}

TEST_F(SqxCellEditorTest, ATypedValueIsAppliedAndOneOutOfRangeRestoresTheCell) {
    UseDesignFile();
    CSqxDlg& dialog = Open();
    ASSERT_TRUE(dialog.LoadPreData());
    dialog.FillGcpList();
    dialog.m_bModified = false;
    ASSERT_TRUE(ClickCell(dialog, 1, 0));
    Type(dialog, L"1480");
    EXPECT_EQ(Cell(dialog, 1, 0), L"1240");
    EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[1].stake, 1240);
    EXPECT_FALSE(dialog.m_bModified);
    ASSERT_TRUE(ClickCell(dialog, 1, 1));
    Type(dialog, L"105.5");
    EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[1].elevation, 105.5);
    EXPECT_EQ(dialog.m_sjgFile.gradePoints[1].radius, 0);
    EXPECT_TRUE(dialog.m_bModified);
    // Without a sketch nothing is drawn or marked.
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

TEST_F(SqxCellEditorTest, AnAddedPointAsksForItsStakeInItsRow) {
    UseDesignFile();
    CSqxDlg& dialog = Open();
    ASSERT_TRUE(dialog.LoadPreData());
    dialog.FillGcpList();
    ASSERT_EQ(dialog.OnAddGcp(), 2);
    ASSERT_NE(dialog.m_pInPlaceEdit, nullptr);
    EXPECT_DOUBLE_EQ(dialog.m_dEditOldValue, 1240);
    Type(dialog, L"1300");
    const ZDM::CBgsDataArray& points = dialog.m_sjgFile.gradePoints;
    ASSERT_EQ(points.GetSize(), 4);
    EXPECT_DOUBLE_EQ(points[1].stake, 1240);
    EXPECT_DOUBLE_EQ(points[2].stake, 1300);
    EXPECT_EQ(Cell(dialog, 2, 0), L"1300.000");
}

TEST_F(SqxCellEditorTest, WithASketchAStakeEditMovesItsBandLabelAndMarksThePoint) {
    CSqxDlg& dialog = Sketched();
    EXPECT_TRUE(Markers().empty());
    ASSERT_TRUE(ClickCell(dialog, 1, 0));
    Type(dialog, L"1200");
    EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[1].stake, 1200);
    EXPECT_GE(dialog.FindStakeLabel(1200), 0);
    EXPECT_LT(dialog.FindStakeLabel(1240), 0);
    // The design line redrawn through the new stake.
    bool through = false;
    suitetest::ForEachEntity<AcDbPolyline>(
        Db(),
        [&](const AcDbPolyline& line) {
            AcGePoint3d at;
            if (line.colorIndex() == 2 && line.getPointAt(1, at) == Acad::eOk)
                through = at.isEqualTo(dialog.SketchPoint(1200, 104));
        },
        suitetest::EntityFilter().Layer(L"纵草图-设计线"));
    EXPECT_TRUE(through);
    // One marker at the point, replaced by the next one.
    ASSERT_EQ(Markers().size(), 1u);
    EXPECT_EQ(Markers()[0], dialog.m_idGcpMarker);
    AcDbObjectPointer<AcDbBlockReference> marker(dialog.m_idGcpMarker, AcDb::kForRead);
    ASSERT_EQ(marker.openStatus(), Acad::eOk);
    EXPECT_TRUE(marker->position().isEqualTo(dialog.SketchPoint(1200, 104)));
    marker.close();
    Step(dialog, suitetest::step::Choose(CSqxDlg::IDC_GCP_LIST, 1));
    ASSERT_EQ(Markers().size(), 1u);
    EXPECT_FALSE(Text(dialog, CSqxDlg::IDC_HINT).IsEmpty());
    EXPECT_EQ(Text(dialog, CSqxDlg::IDC_HINT), dialog.m_strFillCutTip);
}

} // namespace
