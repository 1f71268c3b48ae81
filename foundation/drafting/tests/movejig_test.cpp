// The move jig and its drag rectangle.
#include "drafting/movejig.h"

#include "drafting_test.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/grdraw.h"
#include "gi/gidraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const AcGeTol kTol(1e-9, 1e-9);

class MoveJigTest : public draftingtest::DraftingTest {
protected:
    // A reference at `at` of a block holding a 10 x 4 rectangle's diagonal
    // from (0,0); without the line the block is empty and has no extents.
    AcDbObjectId AddReference(const AcGePoint3d& at, bool withLine = true) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord();
        record->setName(withLine ? L"PLATE" : L"EMPTY");
        AcDbObjectId blockId;
        if (table->getAt(withLine ? L"PLATE" : L"EMPTY", blockId) != Acad::eOk) {
            EXPECT_EQ(table->add(blockId, record), Acad::eOk);
            if (withLine) {
                auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 4, 0));
                record->appendAcDbEntity(line);
                line->close();
            }
            record->close();
        } else {
            delete record;
        }
        table->close();
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* ref = new AcDbBlockReference(at, blockId);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
        ref->close();
        ms->close();
        return id;
    }

    static bool Erased(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenAcDbEntity(e, id, AcDb::kForRead, true) != Acad::eOk) return true;
        bool erased = e->isErased();
        e->close();
        return erased;
    }

    static AcGePoint3d Position(AcDbObjectId id) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d(-1e9, -1e9, -1e9);
        AcGePoint3d p = ref->position();
        ref->close();
        return p;
    }
};

TEST_F(MoveJigTest, OutcomesOfTheDrag) {
    const struct {
        const char* what;
        std::vector<const wchar_t*> script;
        bool result;
        const wchar_t* keyword;
        AcGePoint3d position; // of the reference afterwards
    } rows[] = {
        {"picked", {L"drag 31,7", L"40,20"}, true, L"", {40, 20, 0}},
        {"second keyword", {L"drag 31,7", L"B"}, true, L"B", {5, 5, 0}},
        {"first keyword", {L"a"}, true, L"A", {5, 5, 0}},
        {"cancelled", {L"drag 31,7", L"<esc>"}, false, L"", {5, 5, 0}},
        {"Enter", {L""}, false, L"", {5, 5, 0}},
    };
    for (const auto& row : rows) {
        AcDbObjectId ref = AddReference(AcGePoint3d(5, 5, 0));
        for (const wchar_t* s : row.script)
            platform::Interaction::Instance().Push(s);
        Printed();
        CMoveJig jig;
        AcGePoint3d point(-1, -1, -1);
        CString keyword;
        EXPECT_EQ(jig.doIt(ref, L"A B", L"放到哪里", point, keyword), row.result) << row.what;
        EXPECT_EQ(keyword, row.keyword) << row.what;
        if (std::string(row.what) == "picked") {
            EXPECT_TRUE(point.isEqualTo(row.position, kTol));
        }
        EXPECT_NE(Printed().find(L"\n 放到哪里"), std::wstring::npos) << row.what;
        // The user's reference is never left erased.
        EXPECT_FALSE(Erased(ref)) << row.what;
        EXPECT_TRUE(Position(ref).isEqualTo(row.position, kTol)) << row.what;
    }
}

TEST_F(MoveJigTest, AReferenceWithoutExtentsStays) {
    AcDbObjectId ref = AddReference(AcGePoint3d(5, 5, 0), false);
    CMoveJig jig;
    AcGePoint3d point;
    CString keyword;
    Printed();
    EXPECT_FALSE(jig.doIt(ref, L"", L"x", point, keyword));
    EXPECT_NE(Printed().find(L"\n 取块的外包矩形失败"), std::wstring::npos);
    EXPECT_FALSE(Erased(ref));
    // Not a block reference at all.
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId lineId;
    ms->appendAcDbEntity(lineId, line);
    line->close();
    ms->close();
    EXPECT_FALSE(jig.doIt(lineId, L"", L"x", point, keyword));
}

TEST_F(MoveJigTest, AnUnchangedPointIsNotDrawnAgain) {
    AcDbObjectId ref = AddReference(AcGePoint3d(5, 5, 0));
    ed::ClearTransientGraphics();
    for (const wchar_t* s : {L"drag 123.5,77", L"drag 123.5,77", L"drag 124,77", L"124,77"})
        platform::Interaction::Instance().Push(s);
    CMoveJig jig;
    AcGePoint3d point;
    CString keyword;
    ASSERT_TRUE(jig.doIt(ref, L"", L"x", point, keyword));
    int draws = 0;
    for (const auto& record : ed::TransientLog())
        if (record.kind == ed::TransientRecord::kJigDraw) ++draws;
    // The repeated sample is no change; the final click is drawn.
    EXPECT_EQ(draws, 3);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(124, 77, 0), kTol));
}

TEST_F(MoveJigTest, TheRectangleFollowsTheJigsPoint) {
    CMoveJig jig; // its point is the origin
    CMyDragDisplay display(&jig, 4, 2, -1, -0.5);
    EXPECT_TRUE(display.isPlanar());
    AcGiRecordingDraw draw(Db());
    EXPECT_TRUE(display.worldDraw(draw.worldDraw()));
    std::vector<AcGePoint3d> corners;
    int segments = 0;
    for (const auto& p : draw.primitives()) {
        if (p.kind != AcGiPrimitive::kPolyline) continue;
        ++segments;
        EXPECT_EQ(p.traits.color.colorIndex(), 4);
        std::vector<AcGePoint3d> w = p.worldPoints();
        ASSERT_EQ(w.size(), 2u);
        if (corners.empty()) corners.push_back(w[0]);
        corners.push_back(w[1]);
    }
    EXPECT_EQ(segments, 4);
    const AcGePoint3d expected[] = {{3, 1.5, 0}, {-1, 1.5, 0}, {-1, -0.5, 0}, {3, -0.5, 0}, {3, 1.5, 0}};
    ASSERT_EQ(corners.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(corners[i].isEqualTo(expected[i], kTol)) << i;
}

} // namespace
