// Entity creation in the current drawing and entity state.
#include "drafting_test.h"

#include "drafting/entcreate.h"
#include "drafting/oentity.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

using draftingtest::DraftingTest;

namespace {

// These cases call the C++ functions directly and evaluate no LISP expression. What they create
// goes into the current drawing.
class EntCreateTest : public DraftingTest {
protected:
    bool LoadModule() const override { return false; }

    // The ASSERT checks return from this helper only, so the calling test runs on after a failure
    // here. Once the table has taken the record, the database owns it, and the record is closed,
    // not deleted.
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
    // The order matters. A null setting stands for the working database, so the documents are
    // closed first to leave no database to fall back on.
    acDocManager->closeAll();
    KV::SetCurDWGPtr(nullptr);
    // A line on the stack works here because the append is refused. An object that a database has
    // taken in must come from the heap, since the database then owns it.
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
        // Opening for write fails while anyone else has the object open, so this shows that
        // CreateLine closed its line. The braces close the holder again before the next entity is
        // made.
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
    // The colour is set by id before the holder below opens the circle, because a reader would
    // block the write.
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
    // One of the three ids is erased already, which leaves two to erase. The expected 1 therefore
    // matches the id that could not be erased again, not the two that were.
    EXPECT_EQ(KV::Erase(ids), 1);
    bool erased = false;
    EXPECT_TRUE(KV::IsErased(ids[0], erased));
    EXPECT_TRUE(erased);
    // The flag is still true from the query above. Clearing it shows that a null id is reported by
    // the return value and leaves the flag alone.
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
        // The line must be closed again before the removal, which has to open it for write; the
        // end of this block does that. The other line stays on the layer it was created on.
        OEntity holder(on, AcDb::kForWrite);
        ASSERT_EQ(holder.GetEntity()->setLayer(L"ROAD"), Acad::eOk);
    }
    EXPECT_TRUE(KV::RemoveAllEntitiesOnLayer(L"road"));
    bool erased = false;
    KV::IsErased(on, erased);
    EXPECT_TRUE(erased);
    // The flag enters this call as true, so it can only end up false if the call writes the state
    // of the second line.
    KV::IsErased(off, erased);
    EXPECT_FALSE(erased);
}

TEST_F(EntCreateTest, EmptyGroupsAreErased) {
    AcDbObjectId line;
    ASSERT_TRUE(KV::CreateLine(line));
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(Db()->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId emptyId, fullId;
    // The dictionary owns the group after setAt, so the test closes it and does not delete it. The
    // group stays without entities.
    auto* empty = new AcDbGroup(L"empty");
    ASSERT_EQ(groups->setAt(L"EMPTY", empty, emptyId), Acad::eOk);
    empty->close();
    auto* full = new AcDbGroup(L"full");
    ASSERT_EQ(groups->setAt(L"FULL", full, fullId), Acad::eOk);
    // By now setAt has given the group its object id, and the line created above becomes its one
    // member.
    full->append(line);
    full->close();
    // Both groups and the dictionary are closed before the cleanup, which could not open them
    // while they are held for write.
    groups->close();
    // Of the two groups only the one without entities goes, so the result is 1.
    EXPECT_EQ(KV::ClearInvalidGroup(), 1);
    EXPECT_TRUE(emptyId.isErased());
    EXPECT_FALSE(fullId.isErased());
}

} // namespace

#include "db/dbents2.h"
#include "ed/grdraw.h"

#include <cmath>

namespace {

TEST_F(EntCreateTest, ThreeDimensionalPolylines) {
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(5, 0, 1));
    points.append(AcGePoint3d(5, 5, 2));
    struct Case {
        int closed;
        bool isClosed;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        AcDbObjectId id;
        ASSERT_TRUE(KV::Create3dPline(AcDb::k3dSimplePoly, points, id, c.closed));
        OEntity holder(id, AcDb::kForWrite); // closed as an object: it opens again at once
        ASSERT_NE(holder.Get3dPolyline(), nullptr) << c.closed;
        EXPECT_EQ(holder.Get3dPolyline()->isClosed(), c.isClosed);
        double length = 0;
        // Parameter 2.0 is the third vertex. The segments (5,0,1) and (0,5,1) are each sqrt(26)
        // long, which makes 2 * sqrt(26). A closing segment would come after that parameter, so
        // the open and the closed case share the result.
        holder.Get3dPolyline()->getDistAtParam(2.0, length);
        EXPECT_NEAR(length, std::sqrt(26.0) * 2, 1e-9);
    }
    AcDbObjectId empty;
    ASSERT_TRUE(KV::Create3dPline(empty));
    OEntity holder(empty, AcDb::kForRead);
    EXPECT_NE(holder.Get3dPolyline(), nullptr);
}

TEST_F(EntCreateTest, CurrentDrawingSetting) {
    AcDbDatabase* first = Db();
    // The new document becomes the current one, so Db() gives another database from here on.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcDbDatabase* second = Db();
    ASSERT_NE(first, second);
    // Null stands for the working database, which is stored.
    EXPECT_TRUE(KV::SetCurDWGPtr(nullptr));
    EXPECT_EQ(KV::GetCurDWGPtr(), second);
    // A drawing set is used although another one is active.
    ASSERT_TRUE(KV::SetCurDWGPtr(first));
    AcDbObjectId id;
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), id));
    // The database behind the id shows where the line went: into the drawing set, not the one
    // opened last.
    EXPECT_EQ(id.database(), first);
    EXPECT_EQ(KV::GetCurDWGPtr(), first);
    // Goes back to the working database, as the stored pointer would otherwise keep naming the
    // first drawing.
    KV::SetCurDWGPtr(nullptr);
}

TEST_F(EntCreateTest, FlushingGraphicsUpdatesTheDisplay) {
    // Empties the log so that its last record can only come from the flush below.
    ed::ClearTransientGraphics();
    EXPECT_TRUE(KV::FlushAcadGraphicsQueue());
    ASSERT_FALSE(ed::TransientLog().empty());
    EXPECT_EQ(ed::TransientLog().back().kind, ed::TransientRecord::kUpdate);
    ed::ClearTransientGraphics();
    acDocManager->closeAll();
    KV::SetCurDWGPtr(nullptr);
    EXPECT_FALSE(KV::FlushAcadGraphicsQueue());
}

TEST_F(EntCreateTest, OpenEntityHolderModesAndAccessors) {
    AcDbObjectId line;
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), line));
    OEntity holder(line, AcDb::kForRead);
    EXPECT_EQ(holder.GetMode(), AcDb::kForRead);
    EXPECT_NE(holder.GetCurve(), nullptr);
    // Accessors of other classes give null and leave the object open.
    EXPECT_EQ(holder.GetText(), nullptr);
    EXPECT_EQ(holder.GetMInsertBlock(), nullptr);
    EXPECT_EQ(holder.GetRotatedDimension(), nullptr);
    EXPECT_EQ(holder.GetShape(), nullptr);
    EXPECT_EQ(holder.GetXrecord(), nullptr);
    EXPECT_EQ(holder.GetId(), line);
    // The id is remembered while the holder is open for read. That is what lets Reopen work later,
    // even after Close has cleared the current id.
    holder.Remember();
    EXPECT_TRUE(holder.ReopenAs(AcDb::kForWrite));
    EXPECT_TRUE(holder.GetObject()->isWriteEnabled());
    EXPECT_EQ(holder.DowngradeOpen(), Acad::eOk);
    EXPECT_FALSE(holder.GetObject()->isWriteEnabled());
    EXPECT_EQ(holder.GetMode(), AcDb::kForWrite); // the mode of the last open stays
    // The last open was for write, yet Reopen comes back for read, the mode in force when Remember
    // was called.
    EXPECT_TRUE(holder.Reopen());
    EXPECT_EQ(holder.GetMode(), AcDb::kForRead);
    holder.Close();
    EXPECT_TRUE(holder.GetId().isNull());
    EXPECT_EQ(holder.DowngradeOpen(), Acad::eNullEntityPointer);
    EXPECT_TRUE(holder.Reopen()); // the remembered id survives Close

    // A failed open drops what was held.
    EXPECT_FALSE(holder.Open(AcDbObjectId::kNull, AcDb::kForRead));
    EXPECT_EQ(holder.GetObject(), nullptr);
    EXPECT_NE(holder.GetErrorStatus(), Acad::eOk);

    // By entity name.
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, line), Acad::eOk);
    OEntity byName(name, AcDb::kForRead);
    EXPECT_NE(byName.GetEntity(), nullptr);
    ads_name bogus = {0, 0};
    EXPECT_FALSE(byName.OpenByName(bogus, AcDb::kForRead));
    // The holder had the line open before this failed open, so it too lets go of what it held.
    EXPECT_EQ(byName.GetObject(), nullptr);

    struct Case {
        int modes;
        Acad::ErrorStatus status;
    } cases[] = {{0, Acad::eOk}, {1, Acad::eOk}, {2, Acad::eOk}, {3, Acad::eOk}};
    // Both holders are empty by now, so nothing has the line open and each mode from 0 to 3
    // succeeds. The check must also close the line after each try, or the next mode would be
    // refused.
    for (const Case& c : cases)
        EXPECT_EQ(CanOpenObject(line, c.modes), c.status) << c.modes;
    // Held for read elsewhere: reading still works, writing is refused and
    // its status told.
    OEntity reader(line, AcDb::kForRead);
    // Several readers may share an object, so mode 0 passes beside the reader above, while mode 1
    // asks for write and is refused.
    EXPECT_EQ(CanOpenObject(line, 0), Acad::eOk);
    EXPECT_EQ(CanOpenObject(line, 1), Acad::eWasOpenForRead);
    EXPECT_NE(CanOpenObject(bogus, 0), Acad::eOk);
}

} // namespace
