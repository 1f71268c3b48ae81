// The junction's entities sorted by kind, the choice of the junction to work
// on and the erasing by kind, on small drawings made by the cases.
#include "junctionwork/model/crosswayset.h"

#include "junctionwork/model/crosswayattr.h"

#include "junctiontest.h"

#include "roadcore/frame/cadview.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using junctionwork::CCrosswayEntitySet;
using junctiontest::kX0;
using junctiontest::kY0;

// Each case draws a few entities on the layers the set sorts by, loads a CCrosswayEntitySet from a
// diamond boundary and compares the id lists or the drawing with what was drawn. Add closes each
// entity after placing it, so that loading and erasing can open it by id. The cases on choosing a
// junction depend on the view and on the user's answer, so both are put in place before the call.
// Loading can itself change the drawing, since it replaces old polylines.
AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}

class CrosswaySetTest : public junctiontest::JunctionTest {
protected:
    void SetUp() override {
        JunctionTest::SetUp();
        // setLayer fails for a layer the drawing lacks, so a layer used by a case has to be listed
        // here first; only "0" is there in any drawing.
        for (const wchar_t* layer : {L"RROAD", L"PP-DL-JCKBK", L"PP-DL-JCKJSX", L"PP-DL-JCKDGX", L"PP-DL-JCKPT",
                                     L"PP-COM", L"PP-DL-JCKBJ", L"PP-DL-JCKKZD", L"PP-DL-JCKFZ", L"AXIS"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
    }
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    static AcDbObjectId Line(double x1, double y1, double x2, double y2, const wchar_t* layer) {
        return Add(new AcDbLine(At(x1, y1), At(x2, y2)), layer);
    }
    // A diamond of half-diagonal r around (cx, cy): its extents hold corners
    // that lie outside it.
    static AcDbObjectId Diamond(double cx, double cy, double r, bool closed = true) {
        // A point is inside when |dx| + |dy| < r. With r = 30, (22, 22) gives 44 and lies outside,
        // although both coordinates are within the extents.
        auto* pline = new AcDbPolyline();
        const double corners[4][2] = {{r, 0}, {0, r}, {-r, 0}, {0, -r}};
        for (unsigned i = 0; i < 4; ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + cx + corners[i][0], kY0 + cy + corners[i][1]));
        pline->setClosed(closed);
        return Add(pline, L"PP-DL-JCKBJ");
    }
    // The control point block: a small circle.
    AcDbObjectId ControlBlock() {
        AcDbObjectId block;
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(L"JCKKZD");
        // The record joins the table before the circle joins the record, so the circle goes into a
        // record that is already in the database. Circle, record and table all stay open until
        // closed, and an object open for write would block later openings.
        EXPECT_EQ(table->add(block, record), Acad::eOk);
        auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 0.5);
        record->appendAcDbEntity(circle);
        circle->close();
        record->close();
        table->close();
        return block;
    }
    static void View(double x1, double y1, double x2, double y2) {
        CadView::CCadView::SetCurrentView(At(x1, y1), At(x2, y2), 1);
    }
};

TEST_F(CrosswaySetTest, TheJunctionsEntitiesByKind) {
    const AcDbObjectId boundary = Diamond(0, 0, 30);
    // Runs from the centre to x = 50 and leaves the diamond at x = 30; being partly inside is
    // enough to be counted.
    const AcDbObjectId ridge = Line(0, 0, 50, 0, L"RROAD"); // crosses the boundary
    const AcDbObjectId board = Line(-5, -5, 5, 5, L"PP-DL-JCKBK");
    const AcDbObjectId outsideBoard = Line(22, 22, 26, 26, L"PP-DL-JCKBK"); // in the extents only
    const AcDbObjectId calc = Line(-5, 5, 5, -5, L"PP-DL-JCKJSX");
    // The layer alone does not decide the kind: this circle on the layer of the calculation lines
    // is expected among the others.
    const AcDbObjectId calcNotLine = Add(new AcDbCircle(At(2, 2), AcGeVector3d::kZAxis, 1), L"PP-DL-JCKJSX");
    const AcDbObjectId contour = Line(-3, 0, 3, 1, L"PP-DL-JCKDGX");
    // Shares its layer with the contour line above; the entity type, text against line, separates
    // label from contour.
    const AcDbObjectId contourLabel = Add(new AcDbText(At(1, 1), L"12.5", AcDbObjectId::kNull, 0.5), L"PP-DL-JCKDGX");
    const AcDbObjectId corner = Add(new AcDbCircle(At(1, -1), AcGeVector3d::kZAxis, 0.25), L"PP-DL-JCKPT");
    const AcDbObjectId cornerLabel = Add(new AcDbText(At(1, -2), L"12.500", AcDbObjectId::kNull, 0.5), L"PP-COM");
    const AcDbObjectId control = Add(new AcDbBlockReference(At(-1, 1), ControlBlock()), L"PP-DL-JCKKZD");
    const AcDbObjectId face = Line(-2, -2, -1, -1, L"PP-DL-JCKFZ");
    const AcDbObjectId axis = Line(-10, 0, 10, 0, L"AXIS");
    const AcDbObjectId other = Line(-2, 3, 2, 3, L"0");
    AcGePoint3dArray oldVertices;
    for (const AcGePoint3d& p : {At(0, 2), At(0, 8), At(4, 12)})
        oldVertices.append(p);
    // All three vertices are inside the diamond. Loading swaps this old-style polyline for a
    // lightweight one with the same vertices and layer, so ids taken before a load may be dead
    // after it.
    const AcDbObjectId old2d = Add(new AcDb2dPolyline(AcDb::k2dSimplePoly, oldVertices), L"RROAD");

    CCrosswayEntitySet set(boundary);
    ASSERT_EQ(set.Load(boundary, AcGePoint3dArray()), Acad::eOk);
    const struct {
        int kind;
        std::vector<AcDbObjectId> ids;
    } kinds[] = {
        {junctionwork::kBoardLine, {board}},
        {junctionwork::kCalcLine, {calc}},
        {junctionwork::kContour, {contour}},
        {junctionwork::kCornerPoint, {corner}},
        {junctionwork::kCornerLabel, {cornerLabel}},
        {junctionwork::kContourLabel, {contourLabel}},
        {junctionwork::kControlPoint, {control}},
        {junctionwork::kSurface3d, {face}},
    };
    for (const auto& k : kinds) {
        const AcDbObjectIdArray& ids = set.GetIds(k.kind);
        // The length is compared as well as the members, so an extra id in a list fails too.
        EXPECT_EQ(ids.length(), static_cast<int>(k.ids.size())) << k.kind;
        for (const AcDbObjectId& id : k.ids)
            EXPECT_TRUE(ids.contains(id)) << k.kind;
    }
    const AcDbObjectIdArray& ridges = set.GetIds(junctionwork::kRidgeLine);
    ASSERT_EQ(ridges.length(), 2);
    EXPECT_TRUE(ridges.contains(ridge));
    EXPECT_FALSE(ridges.contains(old2d)); // replaced under a new id
    for (int i = 0; i < ridges.length(); ++i) {
        if (ridges[i] == ridge) continue;
        // Opening through this pointer type fails for an object of another class, so the status
        // also proves that the replacement is a lightweight polyline.
        AcDbObjectPointer<AcDbPolyline> light(ridges[i], AcDb::kForRead);
        ASSERT_EQ(light.openStatus(), Acad::eOk);
        EXPECT_EQ(light->numVerts(), 3u);
        EXPECT_STREQ(light->layer().kwszPtr(), L"RROAD");
    }
    AcDbObjectPointer<AcDbEntity> gone(old2d, AcDb::kForRead);
    EXPECT_NE(gone.openStatus(), Acad::eOk);
    // Exactly two: the axis line, the board line outside and the boundary itself are not even
    // among the others.
    ASSERT_EQ(set.Others().length(), 2);
    EXPECT_TRUE(set.Others().contains(other));
    EXPECT_TRUE(set.Others().contains(calcNotLine));
    // Sets every bit, so the combined list covers all kinds at once.
    const int all = ~0;
    EXPECT_FALSE(set.GetIds(all).contains(axis));
    EXPECT_FALSE(set.GetIds(all).contains(outsideBoard));
    EXPECT_FALSE(set.GetIds(all).contains(boundary));
}

TEST_F(CrosswaySetTest, SingleKindsAreLiveAndCombinationsLastUntilTheNextCall) {
    const AcDbObjectId boundary = Diamond(0, 0, 30);
    Line(0, 0, 10, 0, L"RROAD");
    Line(-5, -5, 5, 5, L"PP-DL-JCKBK");
    Line(-5, 5, 5, -5, L"PP-DL-JCKJSX");
    CCrosswayEntitySet set(boundary);
    ASSERT_EQ(set.Load(boundary, AcGePoint3dArray()), Acad::eOk);
    // A single kind gives a reference to the set's own list, the same object on each call, so
    // changes made through it stay in the set.
    AcDbObjectIdArray& boards = set.GetIds(junctionwork::kBoardLine);
    EXPECT_EQ(&boards, &set.GetIds(junctionwork::kBoardLine));
    AcDbObjectIdArray& both = set.GetIds(junctionwork::kRidgeLine | junctionwork::kBoardLine);
    EXPECT_EQ(both.length(), 2);
    // A combination is returned in a list that the next GetIds call clears, even a call for a
    // single kind. A caller that needs it longer has to copy it or use AppendIds.
    set.GetIds(junctionwork::kCalcLine);
    EXPECT_EQ(both.length(), 0);
    AcDbObjectIdArray out;
    // One ridge line and one calculation line make 2; the boundary bit adds nothing.
    EXPECT_EQ(set.AppendIds(junctionwork::kRidgeLine | junctionwork::kCalcLine | junctionwork::kBoundary, out), 2);
}

TEST_F(CrosswaySetTest, ErasingByKind) {
    const AcDbObjectId boundary = Diamond(0, 0, 30);
    const AcDbObjectId board = Line(-5, -5, 5, 5, L"PP-DL-JCKBK");
    const AcDbObjectId outsideBoard = Line(100, 0, 110, 0, L"PP-DL-JCKBK");
    const AcDbObjectId outsideOther = Line(100, 5, 110, 5, L"0");
    // Two opposite corners span an area of 400 by 400, which brings in the lines at x = 100 to
    // 110, well outside the diamond.
    AcGePoint3dArray outline;
    outline.append(At(-200, -200));
    outline.append(At(200, 200));
    {
        CCrosswayEntitySet set(boundary);
        ASSERT_EQ(set.Load(boundary, outline), Acad::eOk);
        // The two flags choose the entities inside and outside the boundary. With both off nothing
        // is erased and the count is 0.
        EXPECT_EQ(set.EraseKinds(junctionwork::kBoardLine, false, false), 0);
        EXPECT_EQ(set.EraseKinds(junctionwork::kBoardLine, true, true), 2); // the board lines, not the other line
    }
    for (const auto& [id, erased] : {std::pair{board, true}, {outsideBoard, true}, {outsideOther, false}}) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        EXPECT_EQ(entity.openStatus() != Acad::eOk, erased);
    }
}

TEST_F(CrosswaySetTest, EscStopsTheErasing) {
    const AcDbObjectId boundary = Diamond(0, 0, 30);
    Line(-5, -5, 5, 5, L"PP-DL-JCKBK");
    Line(-5, 5, 5, -5, L"PP-DL-JCKBK");
    CCrosswayEntitySet set(boundary);
    ASSERT_EQ(set.Load(boundary, AcGePoint3dArray()), Acad::eOk);
    platform::Interaction::Instance().Push(L"<break:1>");
    Printed();
    // -1 marks a cancelled run and so stays distinct from 0, the count when nothing was erased.
    EXPECT_EQ(set.EraseKinds(junctionwork::kBoardLine, true, false), -1);
    EXPECT_NE(Printed().find(L"\n用户取消操作!"), std::wstring::npos);
}

TEST_F(CrosswaySetTest, TheJunctionToWorkOn) {
    // One boundary fully in view: taken without a prompt.
    const AcDbObjectId near = Diamond(0, 0, 30);
    // The steps of this case build on one drawing, so their order matters: the second boundary may
    // only be added after the two steps that expect a single one.
    View(-100, -100, 100, 100);
    AcDbObjectId chosen;
    Printed();
    ASSERT_TRUE(junctionwork::SelectCrosswayBoundary(chosen));
    EXPECT_EQ(chosen, near);
    EXPECT_EQ(Printed().find(L"请选择一个交叉口的边界线"), std::wstring::npos);

    // None in view and one in the drawing: the view goes to it.
    View(1000, 1000, 1100, 1100);
    ASSERT_TRUE(junctionwork::SelectCrosswayBoundary(chosen));
    EXPECT_EQ(chosen, near);
    EXPECT_EQ(Printed().find(L"请选择一个交叉口的边界线"), std::wstring::npos);
    // The diamond's right-hand corner. It is far from the view set above, so seeing it proves that
    // the call moved the view.
    const double onBoundary[3] = {kX0 + 30, kY0, 0};
    EXPECT_TRUE(KV::IsPtInView(onBoundary));

    // Two outside the view: both shown and the user asked.
    const AcDbObjectId far = Diamond(300, 0, 30);
    View(1000, 1000, 1100, 1100);
    // The answer is queued before the call, which would otherwise have none at its prompt. The
    // view change comes before the question, so both corners are visible even though the user
    // gives up.
    platform::Interaction::Instance().Push(L"<ESC>");
    EXPECT_FALSE(junctionwork::SelectCrosswayBoundary(chosen));
    EXPECT_NE(Printed().find(L"\n请选择一个交叉口的边界线:"), std::wstring::npos);
    const double farCorner[3] = {kX0 + 330, kY0, 0};
    EXPECT_TRUE(KV::IsPtInView(onBoundary));
    EXPECT_TRUE(KV::IsPtInView(farCorner));
    (void)far;
}

TEST_F(CrosswaySetTest, ADrawingWithoutAJunction) {
    AcDbObjectId chosen;
    Printed();
    // With no boundary in the drawing the call reports this and fails; no answer is queued, as
    // there is nothing to ask.
    EXPECT_FALSE(junctionwork::SelectCrosswayBoundary(chosen));
    EXPECT_NE(Printed().find(L"\n图中没有可以操作的交叉口！"), std::wstring::npos);
}

TEST_F(CrosswaySetTest, AttributesThroughTheSet) {
    const AcDbObjectId boundary = Diamond(0, 0, 30);
    CCrosswayEntitySet set(boundary);
    junctionwork::CCrosswayAttribute attribute;
    // A boundary without a record makes the read fail, yet the attribute stays usable and is
    // filled and written next.
    EXPECT_FALSE(set.ReadAttribute(attribute));
    attribute.m_strName = L"东环路口";
    EXPECT_TRUE(set.WriteAttribute(attribute));
    junctionwork::CCrosswayAttribute back;
    EXPECT_TRUE(set.ReadAttribute(back));
    EXPECT_EQ(back.m_strName, L"东环路口");
    // With a null id there is no entity to hold the record, and the write reports that by
    // returning false.
    CCrosswayEntitySet missing(AcDbObjectId::kNull);
    EXPECT_FALSE(missing.WriteAttribute(attribute));
}

} // namespace
