// The sketch's point-by-point edits on a drawn sketch: the radii limited
// around a changed point, a stake moved with its label, the marker, fill
// and cut at a point, and the restore point records.
#include "sketchtest.h"

#include "gradeworks/sketch/designline.h"

#include "roadcore/frame/appinfo.h"

#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <filesystem>

namespace {

using sketchtest::SketchProbe;

using SketchEditTest = sketchtest::SketchEditingTest;

// Four points whose interior curves are far too large for their room.
constexpr double kHugeRadius = 1e7;

TEST_F(SketchEditTest, AChangeLimitsOnlyTheCurvesAroundThePoint) {
    // The index is the one passed to RedrawDesignLine; the two flags say whether the radii of
    // points 1 and 2 must have come down from kHugeRadius.
    const struct {
        const char* label;
        int changed;
        bool firstLimited;
        bool secondLimited;
    } rows[] = {{"the first point: only point 1", 0, true, false},
                {"the last point: only the one before it", 3, false, true},
                {"an interior point: it and its interior neighbour", 1, true, true}};
    Draw({{1000, 101, 0}, {1160, 104, kHugeRadius}, {1320, 100, kHugeRadius}, {1480, 103, 0}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        SketchProbe sketch = Prepared();
        // The redraw of the case before stored its reduced radii in the drawing, so both are made
        // too large again; a curve that is not limited then stays at kHugeRadius.
        sketch.m_sjgFile.gradePoints[1].radius = kHugeRadius;
        sketch.m_sjgFile.gradePoints[2].radius = kHugeRadius;
        sketch.RedrawDesignLine(row.changed);
        EXPECT_EQ(sketch.m_sjgFile.gradePoints[1].radius < kHugeRadius, row.firstLimited);
        EXPECT_EQ(sketch.m_sjgFile.gradePoints[2].radius < kHugeRadius, row.secondLimited);
        EXPECT_TRUE(gradeworks::sketch::IsSameBgsArray(Prepared().m_sjgFile, sketch.m_sjgFile))
            << "the drawing keeps what the sketch holds";
    }
}

TEST_F(SketchEditTest, TwoPointsKeepTheirRadiiAndAnIndexPastThePointsChangesNothing) {
    Draw({{1000, 101, 0}, {1480, 103, 0}});
    SketchProbe sketch = Prepared();
    sketch.m_sjgFile.gradePoints[1].elevation = 104;
    // There are two points, so index 5 is out of range: the 104 held in the sketch is not written,
    // and a fresh read still gives 103. The next call, with a valid index, stores it.
    sketch.RedrawDesignLine(5);
    EXPECT_DOUBLE_EQ(Prepared().m_sjgFile.gradePoints[1].elevation, 103);
    sketch.RedrawDesignLine(1);
    EXPECT_DOUBLE_EQ(Prepared().m_sjgFile.gradePoints[1].elevation, 104);
}

TEST_F(SketchEditTest, AStakeEditMovesThePointAndItsLabelButNotPastANeighbour) {
    Draw({{1000, 101, 0}, {1200, 103, 0}, {1480, 101.6, 0}});
    SketchProbe sketch = Prepared();
    // A stake equal to a neighbour's is refused just as one beyond it, so the stakes stay strictly
    // increasing. Reading the drawing again shows that a refusal left it alone.
    for (double refused : {1000.0, 990.0, 1480.0, 1500.0}) {
        EXPECT_FALSE(sketch.EditGcpStake(1, refused)) << refused;
        EXPECT_DOUBLE_EQ(Prepared().m_sjgFile.gradePoints[1].stake, 1200) << refused;
    }
    EXPECT_FALSE(sketch.EditGcpStake(3, 1300));
    EXPECT_TRUE(sketch.EditGcpStake(1, 1250));
    SketchProbe after = Prepared();
    EXPECT_DOUBLE_EQ(after.m_sjgFile.gradePoints[1].stake, 1250);
    // FindStakeLabel returns the array's size when no label matches, so equality means that the
    // label at 1200 is gone, and a smaller index that one stands at 1250.
    EXPECT_EQ(after.FindStakeLabel(1200, 103), after.m_arrStakeLabel.GetSize());
    EXPECT_LT(after.FindStakeLabel(1250, 103), after.m_arrStakeLabel.GetSize());
}

TEST_F(SketchEditTest, FillAndCutAtAPointAreGroundLessDesign) {
    Draw({{1000, 101, 0}, {1240, 102.25, 0}, {1480, 101, 0}});
    SketchProbe sketch = Prepared();
    // Cut is positive and fill negative: ground 101.0 less design 102.25 gives -1.25 at point 1,
    // and 100.5 less 101 gives -0.5 at point 0. Indexes 3 and -1 name no point, so their values
    // are not checked.
    const struct {
        int index;
        bool found;
        double cut;
    } rows[] = {{1, true, -1.25}, {0, true, -0.5}, {3, false, 0}, {-1, false, 0}};
    for (const auto& row : rows) {
        double cut = 0;
        double ground = 0;
        EXPECT_EQ(sketch.GetFillCutAtGcp(row.index, cut, ground), row.found) << row.index;
        if (row.found) {
            EXPECT_NEAR(cut, row.cut, 1e-9) << row.index;
        }
    }
}

TEST_F(SketchEditTest, TheMarkerComesFromTheSystemBlockAndIsReused) {
    const auto to = suitetest::Native(L"T:\\Road\\commres\\block\\dl-c.dwg");
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(suitetest::SourceRoot() / "road/roadcore/data/commres/block/dl-c.dwg", to,
                               std::filesystem::copy_options::overwrite_existing);
    Draw({{1000, 101, 0}, {1200, 103, 0}, {1480, 101.6, 0}});
    SketchProbe sketch = Prepared();
    sketch.ShowGcpMarker(1);
    const AcDbObjectId marker = Prepared().m_param.m_idGcpMarker;
    ASSERT_FALSE(marker.isNull());
    sketch.ShowGcpMarker(2);
    EXPECT_EQ(sketch.m_param.m_idGcpMarker, marker);
    AcDbObjectPointer<AcDbBlockReference> reference(marker, AcDb::kForRead);
    ASSERT_EQ(reference.openStatus(), Acad::eOk);
    AcGePoint3d expected;
    sketch.StakeElevToPoint(1480, 101.6, expected);
    EXPECT_TRUE(reference->position().isEqualTo(expected));
    // EraseGcpMarker has to change the block reference, which can't be opened for write while it
    // is open for read here.
    reference.close();
    sketch.EraseGcpMarker();
    EXPECT_TRUE(marker.isErased());
    sketch.ShowGcpMarker(1);
    EXPECT_NE(sketch.m_param.m_idGcpMarker, marker) << "an erased marker is replaced";
}

TEST_F(SketchEditTest, RestorePointsSkipAnUnchangedStepAndDropFromTheRestoredOne) {
    Draw({{1000, 101, 0}, {1200, 103, 0}, {1480, 101.6, 0}});
    SketchProbe sketch = Prepared();
    const ZDM::CZdmSjgFile first = sketch.m_sjgFile;
    EXPECT_TRUE(sketch.PushUndo(L"一", first));
    // The data is compared, not the text: the same grade points under another name add no restore
    // point.
    EXPECT_FALSE(sketch.PushUndo(L"same", first));
    ZDM::CZdmSjgFile second = first;
    second.gradePoints[1].elevation = 104;
    EXPECT_TRUE(sketch.PushUndo(L"二", second));
    EXPECT_EQ(Prepared().OperatorRecordCount(), 2);
    // With two records the valid indexes are 0 and 1, so 2 is refused. Dropping from 1 keeps
    // record 0; dropping from 0 empties the list, and the stored record then goes from the drawing
    // too.
    EXPECT_FALSE(sketch.DropOperatorRecordsFrom(2));
    EXPECT_TRUE(sketch.DropOperatorRecordsFrom(1));
    EXPECT_EQ(Prepared().OperatorRecordCount(), 1);
    EXPECT_TRUE(sketch.DropOperatorRecordsFrom(0));
    EXPECT_EQ(Prepared().OperatorRecordCount(), 0);
    resbuf* stored = Stored(sketch.GetSketchId(), L"VSD_UNDODATA");
    EXPECT_EQ(stored, nullptr);
    acutRelRb(stored);
}

} // namespace
