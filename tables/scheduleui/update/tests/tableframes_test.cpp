// The frame refresh: the tables drawn in references of the frame block
// "<name><size>" take the reference's position and the frame's new drawing
// area, their page text points moving with the reference; tables in
// another frame keep theirs.
#include "scheduleuitest.h"

#include "scheduleui/update/tableframes.h"
#include "scheduleui/update/updateexports.h"

#include "schedules/tablepub/layerinfo.h"

#include "roadcore/frame/bordermanager.h"

#include "testkit/dialogsteps.h"
#include "testkit/install.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace scheduleuitest {
namespace {

// Tables drawn inside a frame, whose block reference is then moved by itself. The table's stored
// frame data stays behind until _UpdateTableBorder brings it up to the reference, and the tests
// compare that data before and after the call.
class TableFramesTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        // The application info is read after the suite is installed, as it depends on the
        // installed files.
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
        suitetest::WriteText(L"T:\\Prj\\K1.jk", L"VORL40&K1\r\nJD1 1200 300 0.8 120 40 40\r\nJD2 1600 250 0.8 120 40 40\r\n");
    }
    // A widening table drawn in an A3 frame at the survey point.
    void DrawFramed() {
        namespace step = suitetest::step;
        // The dialog steps come first and the insertion point last, in the order in which the
        // command asks for them.
        Script(step::Lines({L"check 333", L"choose 334 3", L"ok"}) + L"\n500000,3000000\n");
        Eval(L"(command \"CreateWidenTable\")");
    }
    // The frame data of the first page.
    CBorderData FirstFrame() {
        // The data is copied out and the entity closed before returning, so the result stays valid
        // while the test moves the frame.
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            Tarvel::CCivilEntity* opened = nullptr;
            if (Tarvel::openCivilEntity(opened, id, AcDb::kForRead) != Acad::eOk || opened == nullptr) continue;
            std::unique_ptr<Tarvel::CCivilEntity> held(opened);
            auto* page = dynamic_cast<CBaseTableEntity*>(opened);
            CBorderData data;
            const bool bound = page != nullptr && opened->GetObjectId() == id;
            if (bound) data = page->GetBorderData();
            opened->Close();
            if (bound) return data;
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and empty data returned.
        ADD_FAILURE() << "no page";
        return {};
    }
    // The block references of model space with their block names.
    std::vector<std::pair<AcDbObjectId, std::wstring>> References() {
        std::vector<std::pair<AcDbObjectId, std::wstring>> seen;
        for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbBlockReference>(Db())) {
            AcDbBlockReference* ref = nullptr;
            if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbBlockTableRecord* block = nullptr;
            std::wstring name;
            if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                const wchar_t* text = nullptr;
                block->getName(text);
                // The name is copied before the block record is closed, because getName hands out
                // a pointer to the record's own string.
                name = text != nullptr ? text : L"";
                block->close();
            }
            ref->close();
            seen.push_back({id, name});
        }
        return seen;
    }
    // Moves the frame reference of the table by the offset.
    void MoveFrame(const AcGeVector3d& offset) {
        const auto references = References();
        ASSERT_EQ(references.size(), 1u);
        // The block name is the frame's name followed by its size, "道路图框" and 3, which are the two
        // arguments that the refresh gets.
        ASSERT_EQ(references[0].second, L"道路图框3");
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, references[0].first, AcDb::kForWrite), Acad::eOk);
        // Nothing but the reference moves here; the table learns of it through the refresh.
        ref->setPosition(ref->position() + offset);
        ref->close();
    }
    // The comparison uses the library's point tolerance, so rounding from adding the offset does
    // not fail it.
    static void ExpectNear(const AcGePoint3d& a, const AcGePoint3d& b) {
        EXPECT_TRUE(a.isEqualTo(b)) << a.x << "," << a.y << " against " << b.x << "," << b.y;
    }
};

// The page text points move by the same (100, 50) as the reference, while the drawing area and the
// centre are compared with those a frame of this name and size has at the new position.
TEST_F(TableFramesTest, AMovedFrameCarriesTheTablesFrameDataAndASecondCallChangesNothing) {
    DrawFramed();
    const CBorderData before = FirstFrame();
    const AcGeVector3d offset(100.0, 50.0, 0.0);
    MoveFrame(offset);
    EXPECT_TRUE(_UpdateTableBorder(3, L"道路图框"));
    const CBorderData after = FirstFrame();
    const AcGePoint3d position = before.insertPt + offset;
    ExpectNear(after.insertPt, position);
    ExpectNear(after.totalPagePt, before.totalPagePt + offset);
    ExpectNear(after.pageIndexPt, before.pageIndexPt + offset);
    ExpectNear(after.stkRangePt, before.stkRangePt + offset);
    CBorderManager frames;
    ASSERT_TRUE(frames.SetBorderType(A3, false, L"道路图框"));
    ExpectNear(after.drawArea.minPoint(), frames.GetDrawArea(position).minPoint());
    ExpectNear(after.drawArea.maxPoint(), frames.GetDrawArea(position).maxPoint());
    ExpectNear(after.centerPt, frames.GetCenterPt(position));

    // The reference has not moved since, so the stored data must stay. Adding the offset again
    // would put the points 200 and 100 from where they began.
    EXPECT_TRUE(_UpdateTableBorder(3, L"道路图框"));
    const CBorderData again = FirstFrame();
    ExpectNear(again.insertPt, after.insertPt);
    ExpectNear(again.totalPagePt, after.totalPagePt);
    ExpectNear(again.stkRangePt, after.stkRangePt);
}

// The same refresh on another table kind, to show that it does not depend on the widening table.
TEST_F(TableFramesTest, ASubgradeEarthworkTableFollowsItsMovedFrame) {
    DrawSubgradeEwkTable(WriteAllocationFile(L"K1.ewh", 100), CDrawSubgradeEwkTable::AllocationFile, true);
    ASSERT_EQ(Pages().size(), 1u);
    ASSERT_EQ(Pages()[0].type, kSubgradeEwkTable);
    const CBorderData before = FirstFrame();
    const AcGeVector3d offset(100.0, 50.0, 0.0);
    MoveFrame(offset);
    EXPECT_TRUE(_UpdateTableBorder(3, L"道路图框"));
    const CBorderData after = FirstFrame();
    ExpectNear(after.insertPt, before.insertPt + offset);
    ExpectNear(after.stkRangePt, before.stkRangePt + offset);
}

TEST_F(TableFramesTest, AFrameOfAnotherNameOrSizeLeavesTheTableAlone) {
    DrawFramed();
    const CBorderData before = FirstFrame();
    MoveFrame(AcGeVector3d(100.0, 50.0, 0.0));
    // The pairs stand for the blocks "TK3" and "道路图框2", neither of which is the drawn "道路图框3". The
    // frame really has moved, so a wrong match would shift the points, and the call still gives
    // true when nothing matches.
    for (const auto& [size, name] : {std::pair{3, L"TK"}, std::pair{2, L"道路图框"}}) {
        EXPECT_TRUE(_UpdateTableBorder(size, name));
        const CBorderData after = FirstFrame();
        ExpectNear(after.insertPt, before.insertPt);
        ExpectNear(after.totalPagePt, before.totalPagePt);
    }
}

} // namespace
} // namespace scheduleuitest
