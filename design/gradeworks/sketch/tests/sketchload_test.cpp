// Preparing a sketch from the drawing, also after the drawing was saved and
// opened again, and finding the sketch: the only one, the only one in view,
// the one picked through its ruler or its tag.
#include "sketchtest.h"

#include "gradeworks/sketch/designline.h"

#include "dbframe/messages.h"

#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "testkit/entities.h"

#include <string>
#include <vector>

namespace {

using gradeworks::sketch::COperatorRecord;
using gradeworks::sketch::CVSDesignLine;
using gradeworks::sketch::GcpDrawRecord;
using gradeworks::sketch::RefPointRecord;
using gradeworks::sketch::StakeLabelRecord;
using sketchtest::SketchProbe;

// Makes the design line's arrays accessible, so that a test can fill them directly and store them
// with WriteData.
class LineWriter : public CVSDesignLine {
public:
    using CVSDesignLine::m_arrGcp;
    using CVSDesignLine::m_arrRefPoint;
};

class SketchLoadTest : public sketchtest::SketchTest {
protected:
    // A stored sketch "A1", 0 to 1250.5, ruler 95 to 130, at the base:
    // its ruler, ground, design line and marker, its twelve records, the
    // design line's three and the restore points.
    AcDbObjectId DrawA1(const AcGePoint3d& base) {
        // The ruler comes first because the other steps hang on it: its id says where the records
        // are stored, and its handle, set before TagEntity, is what the tag holds. The height of
        // 350 is (130 - 95) * 10.
        const AcDbObjectId ruler = AddRuler(base, 350);
        SketchProbe sketch;
        sketch.SetSketchId(ruler);
        sketch.m_strSketchHandle = Tarvel::objIdToHandleStr(ruler);
        sketch.SetBasePoint(base);
        sketch.m_param.m_wcStakeCode = L"A1";
        sketch.m_param.m_dEndStake = 1250.5;
        sketch.m_param.m_nMinElev = 95;
        sketch.m_param.m_nMaxElev = 130;
        sketch.m_param.m_idGroundLine = AddLine(Offset(base, 10, 50), Offset(base, 1260.5, 80));
        sketch.m_param.m_idDesignLine = AddLine(Offset(base, 10, 60), Offset(base, 1260.5, 90));
        sketch.m_param.m_idGcpMarker = AddLine(Offset(base, 300, 60), Offset(base, 301, 61));
        // This line carries the sketch's tag, so that a pick on it can lead back to the ruler. It
        // rises 350 units from the base, well above the ground and design lines.
        m_grid = AddLine(Offset(base, 110, 0), Offset(base, 110, 350));
        sketch.TagEntity(m_grid);
        sketch.m_arrMainGridId.append(m_grid);
        sketch.m_dlgData.m_bDrawGrid = true;
        // Added out of order: unsorted, index 1 would be stake 0, but ExpectA1 wants 600 there, so
        // the labels have to come back sorted by stake.
        for (double stake : {1250.5, 0.0, 600.0}) {
            StakeLabelRecord label;
            label.m_dStake = stake;
            label.m_dDesignElev = 101 + stake / 100;
            sketch.m_arrStakeLabel.Add(label);
        }
        sketch.SetDataFilePaths(L"T:\\Prj\\A1.bgz", L"T:\\Prj\\A1.bgs", L"", L"", CStringArray());
        sketch.m_zrgFile.groundPoints.Add(ZDM::CBgzData(0, 100));
        sketch.m_zrgFile.groundPoints.Add(ZDM::CBgzData(1250.5, 103, 102.5));
        // A restore point without grade points has to keep its text and come back with an empty
        // list, rather than be dropped.
        COperatorRecord empty;
        empty.m_strText = L"首次";
        sketch.m_arrOperatorRecord.Add(empty);
        sketch.WriteSketchRecords();
        sketch.WriteGridRecords();
        sketch.SaveUndoData();

        // The design line's data is written by its own object to the same ruler. Prepare turns
        // these records into the sketch's grade points and reference points, both in order of
        // stake: 300 comes before 900 although it is added last.
        LineWriter line;
        for (double stake : {1250.5, 0.0, 600.0}) {
            GcpDrawRecord gcp;
            gcp.m_dStake = stake;
            gcp.m_dDesignElev = 101 + stake / 100;
            gcp.m_dRadius = stake == 600 ? 3000 : 0;
            line.m_arrGcp.Add(gcp);
        }
        line.m_arrRefPoint.Add(RefPointRecord{900, AcDbObjectId(), 108});
        line.m_arrRefPoint.Add(RefPointRecord{300, AcDbObjectId(), 104});
        line.WriteData(ruler);
        return ruler;
    }
    static AcGePoint3d Offset(const AcGePoint3d& base, double dx, double dy) {
        return AcGePoint3d(base.x + dx, base.y + dy, 0);
    }
    // Sets the current view, which can decide between several sketches. The ASSERT ends just this
    // helper; the test that called it goes on.
    static void View(double cx, double cy, double width, double height) {
        AcDbViewTableRecord view;
        view.setCenterPoint(AcGePoint2d(cx, cy));
        view.setWidth(width);
        view.setHeight(height);
        view.setViewDirection(AcGeVector3d(0, 0, 1));
        ASSERT_EQ(acedSetCurrentView(&view, nullptr), Acad::eOk);
    }
    static void ExpectA1(SketchProbe& sketch, const AcGePoint3d& base) {
        // DrawA1 does not set the tag of 70, the scales or the start stake, so for these the
        // defaults of a new sketch are expected back.
        EXPECT_EQ(sketch.m_param.m_nRecordTag, 70);
        EXPECT_EQ(sketch.m_param.m_wcStakeCode, L"A1");
        EXPECT_EQ(sketch.m_param.m_dHScale, 1.0);
        EXPECT_EQ(sketch.m_param.m_dVScale, 10.0);
        EXPECT_EQ(sketch.m_param.m_dStartStake, 0.0);
        EXPECT_EQ(sketch.m_param.m_dEndStake, 1250.5);
        EXPECT_EQ(sketch.m_param.m_nMinElev, 95);
        EXPECT_EQ(sketch.m_param.m_nMaxElev, 130);
        EXPECT_FALSE(sketch.m_param.m_idGroundLine.isNull());
        EXPECT_FALSE(sketch.m_param.m_idDesignLine.isNull());
        EXPECT_FALSE(sketch.m_param.m_idGcpMarker.isNull());
        EXPECT_TRUE(sketch.m_ptBase.isEqualTo(base));
        EXPECT_TRUE(sketch.m_dlgData.m_bDrawGrid);
        ASSERT_EQ(sketch.m_arrStakeLabel.GetSize(), 3);
        EXPECT_EQ(sketch.m_arrStakeLabel[1].m_dStake, 600);
        EXPECT_EQ(sketch.m_strSjgPath, L"T:\\Prj\\A1.bgs");
        EXPECT_EQ(sketch.m_strZrgPath, L"T:\\Prj\\A1.bgz");
        EXPECT_EQ(sketch.m_arrMainGridId.length(), 1);
        ASSERT_EQ(sketch.m_zrgFile.groundPoints.GetSize(), 2);
        EXPECT_EQ(sketch.m_zrgFile.groundPoints[1].hasElevation2, 1);
        EXPECT_EQ(sketch.m_zrgFile.groundPoints[0].hasElevation2, 0);
        const ZDM::CBgsDataArray& grades = sketch.m_sjgFile.gradePoints;
        ASSERT_EQ(grades.GetSize(), 3);
        EXPECT_EQ(grades[1].stake, 600);
        EXPECT_EQ(grades[1].radius, 3000);
        ASSERT_EQ(sketch.m_arrRfd.GetSize(), 2);
        EXPECT_EQ(sketch.m_arrRfd[0].stake, 300);
        ASSERT_EQ(sketch.m_arrOperatorRecord.GetSize(), 1);
        EXPECT_EQ(sketch.m_arrOperatorRecord[0].m_strText, L"首次");
        EXPECT_EQ(sketch.m_arrOperatorRecord[0].m_sjgFile.gradePoints.GetSize(), 0);
    }
    // The grid line of the sketch drawn last; another DrawA1 replaces it, so a test that needs an
    // earlier one must copy it first.
    AcDbObjectId m_grid;
};

const AcGePoint3d kBaseA(512345.678, 3021456.25, 0);
// Sketch A ends at 512345.678 + 10 + 1250.5 = 513606.178, so B starts some 394 units beyond it and
// the two don't overlap.
const AcGePoint3d kBaseB(514000.5, 3021456.25, 0);

TEST_F(SketchLoadTest, PreparesTheSketchAfterTheDrawingWasSavedAndOpenedAgain) {
    const AcDbObjectId ruler = DrawA1(kBaseA);
    SketchProbe here;
    here.SetSketchId(ruler);
    ASSERT_TRUE(here.Prepare());
    ExpectA1(here, kBaseA);

    // An object id belongs to one open database; the handle is what survives saving, so it is used
    // to find the same ruler in the reopened drawing.
    const std::wstring handle = Tarvel::objIdToHandleStr(ruler).GetString();
    AcDbDatabase* drawn = Db();
    ASSERT_EQ(drawn->dxfOut(L"T:\\Prj\\A1草图.dwg"), Acad::eOk);
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\Prj\\A1草图.dwg"), Acad::eOk);
    AcDbDatabase* reopened = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(reopened, drawn);
    AcDbObjectId again;
    ASSERT_EQ(Tarvel::handleStrToObjId(reopened, handle.c_str(), again, false), Acad::eOk);

    SketchProbe back;
    ASSERT_TRUE(back.LoadFromDrawing()); // the only sketch, without a prompt
    EXPECT_EQ(back.GetSketchId(), again);
    ExpectA1(back, kBaseA);
    EXPECT_EQ(std::wstring(back.m_strSketchHandle.GetString()), handle);
    EXPECT_TRUE(Printed().empty());
}

TEST_F(SketchLoadTest, OneSketchFarOutsideTheViewIsTakenWithoutAPrompt) {
    const AcDbObjectId ruler = DrawA1(kBaseA);
    View(0, 0, 100, 100);
    SketchProbe sketch;
    ASSERT_TRUE(sketch.LoadFromDrawing());
    EXPECT_EQ(sketch.GetSketchId(), ruler);
}

TEST_F(SketchLoadTest, OfTwoSketchesTheOnlyOneInViewIsTaken) {
    DrawA1(kBaseA);
    const AcDbObjectId second = DrawA1(kBaseB);
    // The view is centred on B's base at half the ruler's height and is 100 wide, so it starts at
    // x = 513950.5, to the right of A's end at 513606.178.
    View(kBaseB.x, kBaseB.y + 175, 100, 400);
    SketchProbe sketch;
    ASSERT_TRUE(sketch.LoadFromDrawing());
    EXPECT_EQ(sketch.GetSketchId(), second);
    EXPECT_TRUE(Printed().empty());
}

TEST_F(SketchLoadTest, BothInViewAskAndAPickedGridLineFindsItsSketch) {
    const AcDbObjectId first = DrawA1(kBaseA);
    const AcDbObjectId firstGrid = m_grid;
    DrawA1(kBaseB);
    // A width of 3000 holds both rulers, which stand about 1655 apart, so the view can't decide
    // and the user is asked.
    View((kBaseA.x + kBaseB.x) / 2, kBaseA.y + 175, 3000, 2000);
    // The grid line of the first sketch, then its ruler.
    for (const AcGePoint3d& at : {Offset(kBaseA, 110, 200), Offset(kBaseA, 0, 200)}) {
        // At 200 above the base the pick is clear of the ground and design lines, which stay below
        // 100. The grid line leads to the sketch through its tag, the ruler directly.
        Script(std::to_wstring(at.x) + L"," + std::to_wstring(at.y));
        SketchProbe sketch;
        ASSERT_TRUE(sketch.LoadFromDrawing());
        EXPECT_EQ(sketch.GetSketchId(), first);
        EXPECT_NE(Printed().find(L"\n请选择草图:"), std::wstring::npos);
    }
    EXPECT_FALSE(firstGrid.isNull());
}

TEST_F(SketchLoadTest, APickedForeignLineOrNothingGivesNoSketch) {
    DrawA1(kBaseA);
    DrawA1(kBaseB);
    AddLine(Offset(kBaseA, 500, -100), Offset(kBaseA, 600, -100));
    View((kBaseA.x + kBaseB.x) / 2, kBaseA.y + 175, 3000, 2000);
    Script(std::to_wstring(kBaseA.x + 550) + L"," + std::to_wstring(kBaseA.y - 100));
    SketchProbe sketch;
    EXPECT_FALSE(sketch.LoadFromDrawing());
    std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n请选择草图:"), std::wstring::npos);
    EXPECT_EQ(printed.find(L"没有"), std::wstring::npos) << "a trace only";
    Script(L"<esc>");
    EXPECT_FALSE(sketch.LoadFromDrawing());
    printed = Printed();
    EXPECT_NE(printed.find(L"\n没有选中草图,请重新选择."), std::wstring::npos) << printed;
}

TEST_F(SketchLoadTest, MissingRecordsDecideWhatPrepares) {
    const AcDbObjectId ruler = DrawA1(kBaseA);
    AcDbObjectId owner = ruler;
    // The removals add up. Ground data may be missing; without VSD_STKANDDIM the sketch is still
    // found but loading fails with a message; without VSD_SKETCHPARAM the ruler no longer counts
    // as a sketch and the drawing is said to have none.
    DL::RemoveXRecord(owner, L"VSD_ZRGDATA");
    SketchProbe withoutGround;
    withoutGround.SetSketchId(ruler);
    ASSERT_TRUE(withoutGround.Prepare());
    EXPECT_EQ(withoutGround.m_zrgFile.groundPoints.GetSize(), 0);

    DL::RemoveXRecord(owner, L"VSD_STKANDDIM");
    SketchProbe sketch;
    EXPECT_FALSE(sketch.LoadFromDrawing());
    EXPECT_EQ(Printed(), L"\n读取标尺数据失败.");

    DL::RemoveXRecord(owner, L"VSD_SKETCHPARAM");
    EXPECT_FALSE(sketch.LoadFromDrawing());
    // Printed() gives just what came since it was last read, or the message above would be in here
    // too.
    EXPECT_EQ(Printed(), L"\n图面上没有草图，请先绘制草图再进行设计!");
}

} // namespace
