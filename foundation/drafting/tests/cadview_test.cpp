// The scoped view change: the view shown while the object lives, and the
// saved view shown again when it goes.
#include "drafting_test.h"

#include "drafting/cadview.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/point3d.h"

using draftingtest::DraftingTest;

namespace {

constexpr double kTol = 1e-9;

class CadViewTest : public DraftingTest {
protected:
    bool LoadModule() const override { return false; }

    struct View {
        double x, y, size;
    };
    static View Current() {
        resbuf centre{}, size{};
        acedGetVar(L"VIEWCTR", &centre);
        acedGetVar(L"VIEWSIZE", &size);
        return {centre.resval.rpoint[0], centre.resval.rpoint[1], size.resval.rreal};
    }
    static void ExpectView(const View& v, double x, double y, double size, const char* what) {
        EXPECT_NEAR(v.x, x, kTol) << what;
        EXPECT_NEAR(v.y, y, kTol) << what;
        EXPECT_NEAR(v.size, size, kTol) << what;
    }
};

TEST_F(CadViewTest, WindowShownWhileTheObjectLives) {
    // The host's first view: 297 high around (198, 148.5), 396 wide.
    const View start = Current();
    ASSERT_NEAR(start.size, 297, kTol);
    struct Row {
        const char* what;
        AcGePoint3d p1, p2;
        int force;
        View during;
    };
    const Row rows[] = {
        {"inside, not forced", {10, 10, 0}, {50, 50, 0}, 0, start},
        {"inside, forced", {10, 10, 0}, {50, 50, 0}, 1, {30, 30, 40}},
        {"taller than the view", {0, -100, 0}, {10, 300, 0}, 0, {5, 100, 400}},
        {"outside on the right", {500, 0, 0}, {540, 30, 0}, 0, {520, 15, 30}},
        {"no width", {20, 0, 0}, {20, 60, 0}, 1, {20, 30, 60}},
        {"no size: the host refuses", {20, 20, 0}, {20, 20, 0}, 1, start},
    };
    for (const Row& r : rows) {
        {
            CCadView view(r.p1, r.p2, r.force);
            ExpectView(Current(), r.during.x, r.during.y, r.during.size, r.what);
        }
        ExpectView(Current(), start.x, start.y, start.size, r.what);
    }
}

TEST_F(CadViewTest, ExtentsAndRecordsAreShownAndUndone) {
    const View start = Current();
    {
        AcDbExtents extents(AcGePoint3d(-40, -10, 0), AcGePoint3d(40, 10, 5));
        CCadView view(extents, 0);
        // 80 wide on a 4:3 screen needs 60 of height.
        ExpectView(Current(), 0, 0, 60, "extents");
        {
            AcDbViewTableRecord record;
            record.setCenterPoint(AcGePoint2d(7, 8));
            record.setWidth(4);
            record.setHeight(6);
            CCadView inner(record, 1);
            ExpectView(Current(), 7, 8, 6, "record");
        }
        ExpectView(Current(), 0, 0, 60, "after the record");
    }
    ExpectView(Current(), start.x, start.y, start.size, "after the extents");

    // Nothing changed at construction, the view moved meanwhile: the end
    // still shows the saved view.
    {
        CCadView view(AcGePoint3d(10, 10, 0), AcGePoint3d(20, 20, 0), 0);
        ExpectView(Current(), start.x, start.y, start.size, "not changed");
        AcDbViewTableRecord elsewhere;
        elsewhere.setCenterPoint(AcGePoint2d(1000, 1000));
        elsewhere.setHeight(5);
        ASSERT_EQ(acedSetCurrentView(&elsewhere, nullptr), Acad::eOk);
    }
    ExpectView(Current(), start.x, start.y, start.size, "restored");
}

} // namespace
