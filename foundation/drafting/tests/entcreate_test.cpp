// Entity creation in the current drawing and entity state.
#include "drafting_test.h"

#include "drafting/entcreate.h"
#include "drafting/oentity.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

using draftingtest::DraftingTest;

namespace {

class EntCreateTest : public DraftingTest {
protected:
    bool LoadModule() const override { return false; }

    void AddLayer(const wchar_t* name) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(name);
        ASSERT_EQ(layers->add(layer), Acad::eOk);
        layer->close();
        layers->close();
    }
};

TEST_F(EntCreateTest, AppendWithoutADrawingTouchesNothing) {
    acDocManager->closeAll();
    KV::SetCurDWGPtr(nullptr);
    AcDbLine line;
    AcDbObjectId id;
    EXPECT_EQ(KV::Append(&line, id), 364);
    EXPECT_TRUE(id.isNull());
    EXPECT_FALSE(KV::CreateLine(id));
}

TEST_F(EntCreateTest, CreatedEntitiesAreClosedAndInModelSpace) {
    AcDbObjectId line, pline, text, circle;
    ASSERT_TRUE(KV::CreateLine(AcGePoint2d(1, 2), AcGePoint2d(3, 4), line));
    {
        OEntity holder(line, AcDb::kForWrite);
        ASSERT_NE(holder.GetLine(), nullptr);
        EXPECT_EQ(holder.GetLine()->endPoint(), AcGePoint3d(3, 4, 0));
        EXPECT_EQ(holder.GetLine()->ownerId(), Db()->modelSpaceId());
    }
    ASSERT_TRUE(KV::CreatePline(AcGePoint2d(0, 0), AcGePoint2d(5, 0), pline));
    {
        OEntity holder(pline, AcDb::kForRead);
        ASSERT_NE(holder.GetPolyline(), nullptr);
        EXPECT_EQ(holder.GetPolyline()->numVerts(), 2u);
    }
    ASSERT_TRUE(KV::CreateText(AcGePoint3d(0, 0, 0), L"路", text, 0.8));
    ASSERT_TRUE(KV::CreateCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 2.0, circle));
    CString handle;
    EXPECT_TRUE(KV::GetHandle(circle, handle));
    EXPECT_FALSE(handle.IsEmpty());
    EXPECT_TRUE(KV::SetEntColorIndex(circle, 1));
    OEntity holder(circle, AcDb::kForRead);
    EXPECT_EQ(holder.GetEntity()->colorIndex(), 1);
}

TEST_F(EntCreateTest, EraseVisibilityAndErasedState) {
    AcDbObjectIdArray ids;
    for (int i = 0; i < 3; ++i) {
        AcDbObjectId id;
        ASSERT_TRUE(KV::CreateLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0), id));
        ids.append(id);
    }
    ASSERT_TRUE(KV::Erase(ids[1]));
    EXPECT_EQ(KV::Erase(ids), 1);
    bool erased = false;
    EXPECT_TRUE(KV::IsErased(ids[0], erased));
    EXPECT_TRUE(erased);
    erased = false;
    EXPECT_FALSE(KV::IsErased(AcDbObjectId::kNull, erased));
    EXPECT_FALSE(erased);

    AcDbObjectId id;
    ASSERT_TRUE(KV::CreateLine(id));
    bool visible = false;
    EXPECT_TRUE(KV::Visible(id, false));
    EXPECT_TRUE(KV::IsVisible(id, visible));
    EXPECT_FALSE(visible);
}

TEST_F(EntCreateTest, RemoveEntitiesOnALayerIgnoringCase) {
    AddLayer(L"ROAD");
    AcDbObjectId on, off;
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), on));
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0), off));
    {
        OEntity holder(on, AcDb::kForWrite);
        ASSERT_EQ(holder.GetEntity()->setLayer(L"ROAD"), Acad::eOk);
    }
    EXPECT_TRUE(KV::RemoveAllEntitiesOnLayer(L"road"));
    bool erased = false;
    KV::IsErased(on, erased);
    EXPECT_TRUE(erased);
    KV::IsErased(off, erased);
    EXPECT_FALSE(erased);
}

TEST_F(EntCreateTest, EmptyGroupsAreErased) {
    AcDbObjectId line;
    ASSERT_TRUE(KV::CreateLine(line));
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(Db()->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId emptyId, fullId;
    auto* empty = new AcDbGroup(L"empty");
    ASSERT_EQ(groups->setAt(L"EMPTY", empty, emptyId), Acad::eOk);
    empty->close();
    auto* full = new AcDbGroup(L"full");
    ASSERT_EQ(groups->setAt(L"FULL", full, fullId), Acad::eOk);
    full->append(line);
    full->close();
    groups->close();
    EXPECT_EQ(KV::ClearInvalidGroup(), 1);
    EXPECT_TRUE(emptyId.isErased());
    EXPECT_FALSE(fullId.isErased());
}

} // namespace
