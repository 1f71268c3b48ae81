// GRIP_STRETCH moves the taken grip of the picked entity to the stretch
// point; while the cursor moves only a copy is drawn, and Esc or a point
// where no grip lies changes nothing.
#include "editfixture.h"

#include "db/dbents.h"
#include "ed/acedcmd.h"
#include "ed/grdraw.h"

namespace {

using GripStretchTest = EditTest;

int JigDrawsOf(const wchar_t* entityClass) {
    int n = 0;
    for (const auto& r : ed::TransientLog())
        n += r.kind == ed::TransientRecord::kJigDraw && r.entityClass == entityClass;
    return n;
}

TEST_F(GripStretchTest, TheTakenGripMovesOnlyAtTheStretchPoint) {
    const struct {
        const char* what;
        std::vector<const wchar_t*> steps;
        int rc;
        AcGePoint3d start, end;
        int draws;
    } rows[] = {
        {"end grip dragged and placed",
         {L"500005,3000000", L"500010,3000000", L"drag 500012,3000001", L"500020,3000005"},
         RTNORM,
         {500000, 3000000, 0},
         {500020, 3000005, 0},
         2},
        {"middle grip moves the whole line",
         {L"500002,3000000", L"500005,3000000", L"500006,3000002"},
         RTNORM,
         {500001, 3000002, 0},
         {500011, 3000002, 0},
         1},
        {"Esc after a drag keeps the line",
         {L"500005,3000000", L"500000,3000000", L"drag 499990,3000000", L"<esc>"},
         RTCAN,
         {500000, 3000000, 0},
         {500010, 3000000, 0},
         1},
        {"no grip under the point",
         {L"500005,3000000", L"500003,3000004"},
         RTERROR,
         {500000, 3000000, 0},
         {500010, 3000000, 0},
         0},
    };
    for (const auto& row : rows) {
        ed::ClearTransientGraphics();
        const AcDbObjectId id = add(new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0)));
        platform::Interaction::Instance().Reset();
        for (const wchar_t* step : row.steps)
            platform::Interaction::Instance().Push(step);
        EXPECT_EQ(acedCommand(RTSTR, L"GRIP_STRETCH", RTNONE), row.rc) << row.what;
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(line->startPoint().isEqualTo(row.start)) << row.what;
        EXPECT_TRUE(line->endPoint().isEqualTo(row.end)) << row.what;
        line->close();
        EXPECT_EQ(JigDrawsOf(L"AcDbLine"), row.draws) << row.what;
        AcDbEntity* gone = nullptr;
        ASSERT_EQ(acdbOpenObject(gone, id, AcDb::kForWrite), Acad::eOk);
        gone->erase();
        gone->close();
    }
}

} // namespace
