// The civil entity wrapper: defaults, filing, placement, the queries drawn
// through Draw; its storage on the drawing entities of the three draw kinds,
// opening, closing and draw order; relations and the dynamic-update switch;
// block inserts.
#include "dbframe/blockwrapper.h"
#include "dbframe/dbutil.h"
#include "dbframe/filers.h"
#include "dbframe/objrefs.h"
#include "dbframe/services.h"
#include "dbframe/stream.h"
#include "dbframe/wrapper.h"
#include "dbframe/wrapperrel.h"
#include "dbframe/wrapperstore.h"
#include "dbframe/xmlexport.h"
#include "dbframe/xmlvalues.h"

#include "base/winconst.h"
#include "db/cmcolor.h"
#include "db/dbdict.h"
#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbsort.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "db/hostrelease.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "makerlibs/corelib.h"
#include "testkit/drawing.h"
#include "win/registry.h"
#include "xml/propexchange.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Placements are tested at survey-sized coordinates because that is where precision runs out: near
// 3000000 neighbouring doubles are about 4.7e-10 apart. Geometry that has passed through a matrix
// is therefore compared with kTol, whose point tolerance is derived from that coordinate size,
// while values that are merely stored and read back are compared exactly.
const AcGePoint3d kAt(500000.0, 3000000.0, 0.0);
const AcGeTol kTol(ge::pointTol(AcGeTol(), 3000000.0), ge::kRelTol);

const wchar_t* const kProductKey = L"Software\\Tarvel\\RoadSuite";

// The bound entities updated, in order.
std::vector<AcDbObjectId> g_updated;

} // namespace

using Tarvel::CCivilEntity;

// Kind 1: a line from its position, its block's base point.
class BlockTestWrapper : public Tarvel::CCivilEntity {
    DECLARE_DYNCREATE(BlockTestWrapper)

public:
    CString AppName() const override { return L"classBlockTestWrapper"; }
    CString SubEntityAppName() const override { return L"classBlockTestWrapperSubEntity"; }
    // The failure switch is tested before anything is streamed, so a failed draw here leaves no
    // piece behind; SetTestWrapper covers the other case. With the default length a wrapper at the
    // survey point draws from (500000, 3000000) to (500010, 3000000), the ten units that the
    // extents, intersection and explode tests count on.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) override {
        if (m_fail) return Acad::eInvalidInput;
        const AcGePoint3d p = GetPosition();
        stream->Line(p, p + AcGeVector3d(m_length, 0.0, 0.0));
        return Acad::eOk;
    }
    // The base's fields go first, then a version, the length and the source id. DwgInFields must
    // read them in exactly this order, since the filer holds no field names. The source is filed
    // as a soft pointer, so that it is translated to the matching object when a drawing is saved
    // and read into another database.
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override {
        if (Acad::ErrorStatus es = CCivilEntity::DwgOutFields(filer); es != Acad::eOk) return es;
        filer->writeUInt32(1);
        filer->writeDouble(m_length);
        filer->writeSoftPointerId(AcDbSoftPointerId(m_source));
        return filer->filerStatus();
    }
    // A status other than eOk from the base ends the read before the own fields are touched. That
    // matters when the base refuses a newer version with eMakeMeProxy: the filer then does not
    // stand at this class's version number, and reading on would take base data for the length.
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override {
        if (Acad::ErrorStatus es = CCivilEntity::DwgInFields(filer); es != Acad::eOk) return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        filer->readDouble(&m_length);
        AcDbSoftPointerId source;
        filer->readSoftPointerId(&source);
        m_source = source;
        return filer->filerStatus();
    }
    // The matrix is recorded before the base moves the position, so a test can see how many
    // changes arrived and what each one was. The list is not filed; a freshly opened wrapper shows
    // just the changes applied since it was created.
    Acad::ErrorStatus TransformBy(const AcGeMatrix3d& xform) override {
        m_transforms.push_back(xform);
        return CCivilEntity::TransformBy(xform);
    }
    // Only the id is noted; nothing is redrawn or closed from here. The relation tests can thus
    // read the order of a cascade from g_updated without the updates starting further ones of
    // their own.
    Acad::ErrorStatus Update() override {
        g_updated.push_back(GetObjectId());
        return Acad::eOk;
    }
    // A null source adds no reference, so a wrapper without one registers no relation. A display
    // reference is what readObjRelGraph later returns as kind 1, the kind whose dependants are
    // updated, not erased.
    void CollectReferences(Tarvel::CObjReferenceMap& map) override {
        if (!m_source.isNull()) map.AddDisplayReference(m_source);
    }
    // With the position as base point the line inside the block keeps its world coordinates. The
    // move, rotate and scale test relies on this when it compares the start of the line in the
    // block directly with the moved position.
    AcGePoint3d GetBasePoint() const override { return GetPosition(); }

    double m_length = 10.0;
    AcDbObjectId m_source;
    bool m_fail = false;
    std::vector<AcGeMatrix3d> m_transforms;
};
IMPLEMENT_DYNCREATE(BlockTestWrapper, CCivilEntity)

// Kind 3: two lines and a circle from its position; the second line is the
// bound entity.
class SetTestWrapper : public Tarvel::CCivilEntity {
    DECLARE_DYNCREATE(SetTestWrapper)

public:
    CString AppName() const override { return L"classSetTestWrapper"; }
    CString SubEntityAppName() const override { return L"classSetTestWrapperSubEntity"; }
    EntityDrawType GetEntityDrawType() const override { return kEntitySet; }
    // The index is zero-based and follows the order in which Draw streams its entities, so 1 is
    // the second line. Reordering the lines in Draw would change which entity the wrapper is bound
    // to and which id GetObjectId returns.
    int GetMainEntityIndex() const override { return 1; }
    // The order of the streamed lines fixes the order of the ids in GetEntityIds: index 0 runs
    // east, index 1 runs north, index 2 closes the far side. With m_failMidway set, one line has
    // already been streamed when the error is returned, so the caller has a partial result to deal
    // with.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) override {
        const AcGePoint3d p = GetPosition();
        stream->Line(p, p + AcGeVector3d(20.0, 0.0, 0.0));
        if (m_failMidway) return Acad::eInvalidInput;
        stream->Line(p, p + AcGeVector3d(0.0, 20.0, 0.0));
        stream->Line(p + AcGeVector3d(20.0, 0.0, 0.0), p + AcGeVector3d(20.0, 20.0, 0.0));
        return Acad::eOk;
    }

    bool m_failMidway = false; // Draw gives up after the first line
};
IMPLEMENT_DYNCREATE(SetTestWrapper, CCivilEntity)

// Kind 2: a reference to the block it chooses.
class InsertTestWrapper : public Tarvel::CCivilEntity {
    DECLARE_DYNCREATE(InsertTestWrapper)

public:
    CString AppName() const override { return L"classInsertTestWrapper"; }
    CString SubEntityAppName() const override { return L"classInsertTestWrapperSubEntity"; }
    EntityDrawType GetEntityDrawType() const override { return kBlockInsert; }
};
IMPLEMENT_DYNCREATE(InsertTestWrapper, CCivilEntity)

// Kind 2 with one parameter carried in the dynamic property "Width" (named
// in another letter case) and a write to the read-only "Locked".
class DynTestWrapper : public CCivilEntity {
    DECLARE_DYNCREATE(DynTestWrapper)

public:
    CString AppName() const override { return L"classDynTestWrapper"; }
    CString SubEntityAppName() const override { return L"classDynTestWrapperSubEntity"; }
    EntityDrawType GetEntityDrawType() const override { return kBlockInsert; }
    // The count lets a test prove that this method was never called, which the width alone could
    // not show: it would be 0.0 whether nothing was read or the read failed. The name is passed in
    // capitals although the block declares "Width", so a successful read also proves that letter
    // case does not matter.
    Acad::ErrorStatus DynBlockPropsIn(Tarvel::CPropFiler* filer) override {
        ++m_reads;
        return filer->readDouble(L"WIDTH", m_width);
    }
    // The status of the refused write is kept in a field instead of being returned. Returning it
    // would end the method before the width is written and would make every draw and close of this
    // wrapper fail; this way both results can be checked separately.
    Acad::ErrorStatus DynBlockPropsOut(Tarvel::CPropFiler* filer) override {
        m_lockedWrite = filer->writeDouble(L"Locked", 9.0);
        return filer->writeDouble(L"width", m_width);
    }
    double m_width = 0.0;
    int m_reads = 0;
    Acad::ErrorStatus m_lockedWrite = Acad::eOk;
};
IMPLEMENT_DYNCREATE(DynTestWrapper, CCivilEntity)

// A base of two wrapper classes, and one without any (neither registered by
// name).
class NamedWrapperBase : public Tarvel::CCivilEntity {
    DECLARE_DYNAMIC(NamedWrapperBase)
};
IMPLEMENT_DYNAMIC(NamedWrapperBase, CCivilEntity)
class LonelyWrapperBase : public Tarvel::CCivilEntity {
    DECLARE_DYNAMIC(LonelyWrapperBase)
};
IMPLEMENT_DYNAMIC(LonelyWrapperBase, CCivilEntity)
class NamedWrapperA : public NamedWrapperBase {
    DECLARE_DYNCREATE(NamedWrapperA)

public:
    CString AppName() const override { return L"classNamedWrapperA"; }
};
IMPLEMENT_DYNCREATE(NamedWrapperA, NamedWrapperBase)
class NamedWrapperB : public NamedWrapperBase {
    DECLARE_DYNCREATE(NamedWrapperB)

public:
    CString AppName() const override { return L"classNamedWrapperB"; }
};
IMPLEMENT_DYNCREATE(NamedWrapperB, NamedWrapperBase)

namespace {

// Editor services that write a block out of its drawing.
class WblockEditor : public Tarvel::CAppEditorServices {
public:
    // The new database is handed back through the reference parameter. Block inserts need this
    // service to make their private copy: until a test installs this editor with
    // SetEditorServices, SetBlock answers eNotImplementedYet.
    Acad::ErrorStatus WblockDatabase(AcDbDatabase* source, AcDbDatabase*& created,
                                     const AcDbObjectId& blockId) override {
        return source->wblock(created, blockId);
    }
};

// Each test works on the drawing that Db() returns. The helpers close whatever they open before
// returning, because an object left open for write refuses the next open, which one test uses on
// purpose to make an append fail.
class WrapperTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    // The base sets up first, and TearDown runs in the opposite order, so the core application and
    // the drawing exist while the settings here are changed. The list of updated ids is a global
    // and would otherwise carry entries over from the previous test.
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        g_updated.clear();
        corelib::GetCoreApplication()->SetProductKey(kProductKey);
    }
    // These settings outlive a single test, so they are put back before the base takes the drawing
    // down. The editor services in particular are a local of the test body and are already
    // destroyed at this point; the stored pointer has to be cleared. The services are tested for
    // null first.
    void TearDown() override {
        acdbSetHostReleaseText(nullptr);
        corelib::GetCoreApplication()->SetProductKey(L"");
        if (Tarvel::getApplicationServices()) Tarvel::getApplicationServices()->SetEditorServices(nullptr);
        suitetest::DrawingTest::TearDown();
    }

    AcDbObjectId AddLine(const AcGePoint3d& from, const AcGePoint3d& to) {
        AcDbObjectId id;
        EXPECT_EQ(addToModel(new AcDbLine(from, to), id), Acad::eOk);
        return id;
    }
    // After a successful append the drawing owns the entity, which must then be closed and not
    // deleted. If the space cannot be opened the method returns before the append, the id stays as
    // it was and the entity still belongs to the caller.
    Acad::ErrorStatus addToModel(AcDbEntity* entity, AcDbObjectId& id) {
        AcDbBlockTableRecord* space = nullptr;
        Acad::ErrorStatus es = acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite);
        if (es != Acad::eOk) return es;
        es = space->appendAcDbEntity(id, entity);
        space->close();
        entity->close();
        return es;
    }

    // A kind-1 wrapper added and closed at the survey point.
    AcDbObjectId AddBlockWrapper(double length = 10.0, const AcGePoint3d& at = kAt) {
        // The wrapper is a local that ends with the function; what remains is the data filed on
        // its drawing entities. The id can still be read after Close, because closing writes the
        // wrapper out but neither deletes it nor clears its binding.
        BlockTestWrapper wrapper;
        wrapper.SetPosition(at);
        wrapper.m_length = length;
        EXPECT_EQ(wrapper.AddToDatabase(Db()), Acad::eOk);
        EXPECT_EQ(wrapper.Close(), Acad::eOk);
        return wrapper.GetObjectId();
    }
    // The returned id is that of the bound entity, the second line drawn, and not of the first.
    // Tests that need the other two lines get them through GetEntityIds.
    AcDbObjectId AddSetWrapper(const AcGePoint3d& at = kAt) {
        SetTestWrapper wrapper;
        wrapper.SetPosition(at);
        EXPECT_EQ(wrapper.AddToDatabase(Db()), Acad::eOk);
        EXPECT_EQ(wrapper.Close(), Acad::eOk);
        return wrapper.GetObjectId();
    }
    // A block of one line, 4 long along X from its origin.
    AcDbObjectId AddMarkBlock(const wchar_t* name = L"mark") {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(name);
        AcDbObjectId id;
        // The record gets its name first, since the table files it by name, and joins the table
        // before the line is appended, since a block record must be in a database before it can
        // own entities. It stays open after the table is closed, until the line is in.
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        table->close();
        AcDbObjectId lineId;
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
        EXPECT_EQ(record->appendAcDbEntity(lineId, line), Acad::eOk);
        line->close();
        record->close();
        return id;
    }

    // Goes from the reference to its block record and lists the entities in the record's order. An
    // id that is not a block reference gives an empty list instead of a test failure. The
    // reference is closed as soon as the block's id is taken, so just one of the two stays open
    // during the walk.
    static std::vector<AcDbObjectId> BlockEntities(const AcDbObjectId& referenceId) {
        std::vector<AcDbObjectId> ids;
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, referenceId, AcDb::kForRead) != Acad::eOk) return ids;
        AcDbBlockTableRecord* block = nullptr;
        EXPECT_EQ(acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead), Acad::eOk);
        reference->close();
        AcDbBlockTableRecordIterator* it = nullptr;
        block->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            ids.push_back(id);
        }
        delete it;
        block->close();
        return ids;
    }
    static AcDbHandle HandleOf(const AcDbObjectId& id) { return id.handle(); }
    // The live block records of the drawing.
    int BlockCount() {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableIterator* it = nullptr;
        // The iterator skips erased records by default. A block that is created and then erased
        // again therefore leaves the count unchanged, which is what the failed-append test needs.
        // The iterator belongs to the caller and is deleted before the table is closed.
        table->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step())
            ++count;
        delete it;
        table->close();
        return count;
    }
    AcDbObjectIdArray DrawOrder() {
        AcDbBlockTableRecord* space = nullptr;
        // The space is opened for write because the sort table may have to be created in it, as
        // the last argument of getSortentsTable asks. Once the table is open the space is no
        // longer needed and is closed; if there is no table the list stays empty.
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbSortentsTable* table = nullptr;
        EXPECT_EQ(Tarvel::getSortentsTable(space, table, AcDb::kForRead, true), Acad::eOk);
        space->close();
        AcDbObjectIdArray order;
        if (table) {
            table->getFullDrawOrder(order);
            table->close();
        }
        return order;
    }
};

// ---------------------------------------------------------------------------
// The wrapper itself

TEST_F(WrapperTest, ANewWrapperTakesTheCurrentLinetypeScaleAndAnotherDrawingsOnAdding) {
    // The scale is set before the wrapper is constructed, because a new wrapper takes the
    // drawing's current values in its constructor; a later change would not reach it.
    Db()->setCeltscale(2.5);
    BlockTestWrapper wrapper;
    EXPECT_DOUBLE_EQ(wrapper.GetLinetypeScale(), 2.5);
    EXPECT_NE(wrapper.GetColorIndex(), 257); // CECOLOR taken
    EXPECT_EQ(wrapper.GetLayerId(), Db()->clayer());

    AcDbDatabase other(true, true);
    other.setCeltscale(4.0);
    // The wrapper is given a third value, neither 2.5 nor 4.0, so that the 4.0 found after
    // AddToDatabase can have come from nowhere but the other drawing.
    wrapper.SetLinetypeScale(1.0);
    ASSERT_EQ(wrapper.AddToDatabase(&other), Acad::eOk);
    EXPECT_DOUBLE_EQ(wrapper.GetLinetypeScale(), 4.0);
    EXPECT_EQ(wrapper.GetLayerId(), other.clayer()); // the working drawing's layer is of another drawing
    EXPECT_EQ(wrapper.AddToDatabase(&other), Acad::eAlreadyInDb);
}

TEST_F(WrapperTest, FilingKeepsThePlacementAndANewerVersionIsRefused) {
    BlockTestWrapper written;
    written.SetPosition(AcGePoint3d(512345.678, 3012345.25, 12.5));
    written.SetRotation(0.75);
    written.SetScale(AcGeScale3d(2.0, 3.0, 1.0));
    AcDbMemoryDwgFiler filer(Db());
    ASSERT_EQ(written.DwgOutFields(&filer), Acad::eOk);
    // The same memory filer serves for writing and reading, so it has to be wound back first.
    // Position, rotation and scale are then compared without a tolerance: the filer stores the
    // doubles themselves, and any difference would be a loss.
    filer.seek(0, 0);
    BlockTestWrapper read;
    ASSERT_EQ(read.DwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.GetPosition(), written.GetPosition());
    EXPECT_EQ(read.GetRotation(), 0.75);
    EXPECT_EQ(read.GetScale().sy, 3.0);

    // Version 3 and version 1 of the base's record, by draw kind.
    const AcGePoint3d stored(500100.0, 3000200.0, 0.0);
    // Each row writes the same record under another version. When the placement is not taken, the
    // wrapper must still stand at kAt with rotation 0. A version 1 record puts an own-block
    // wrapper at (500100, 3000200) with rotation 1.25, but leaves an entity set where it was; from
    // version 2 on the set takes it as well.
    const struct {
        const char* what;
        Adesk::UInt32 version;
        bool entitySet;
        Acad::ErrorStatus status;
        bool placementRead;
    } rows[] = {
        {"newer version", 3, false, Acad::eMakeMeProxy, false},
        {"version 1, own block", 1, false, Acad::eOk, true},
        {"version 1, entity set", 1, true, Acad::eOk, false},
        {"version 2, entity set", 2, true, Acad::eOk, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbMemoryDwgFiler record(Db());
        record.writeUInt32(row.version);
        record.writePoint3d(stored);
        record.writeDouble(1.25);
        record.writeScale3d(AcGeScale3d(2.0, 2.0, 2.0));
        record.seek(0, 0);
        BlockTestWrapper kind1;
        SetTestWrapper kind3;
        // One branch is cast to the base by hand because the conditional operator finds no common
        // type for two sibling classes; the other branch then converts by itself.
        Tarvel::CCivilEntity& wrapper = row.entitySet ? static_cast<Tarvel::CCivilEntity&>(kind3) : kind1;
        wrapper.SetPosition(kAt);
        // The qualified call goes straight to the base and bypasses the override in
        // BlockTestWrapper. The override would go on to read its own version, length and source
        // id, which this hand-written record does not contain.
        EXPECT_EQ(wrapper.Tarvel::CCivilEntity::DwgInFields(&record), row.status);
        EXPECT_EQ(wrapper.GetPosition(), row.placementRead ? stored : kAt);
        EXPECT_EQ(wrapper.GetRotation(), row.placementRead ? 1.25 : 0.0);
    }
}

TEST_F(WrapperTest, TransformTurnsOnlyABlockInsertsRotation) {
    // The quarter turn is made about the survey point, not the origin, so a point 10 east of it
    // lands 10 north of it. Both wrappers must move alike; they differ just in whether the turn is
    // also added to the stored rotation.
    const AcGeMatrix3d quarter = AcGeMatrix3d::rotation(ge::kPi / 2, AcGeVector3d::kZAxis, kAt);
    const AcGePoint3d east = kAt + AcGeVector3d(10.0, 0.0, 0.0);
    InsertTestWrapper insert;
    insert.SetPosition(east);
    BlockTestWrapper block;
    block.SetPosition(east);
    ASSERT_EQ(insert.TransformBy(quarter), Acad::eOk);
    ASSERT_EQ(block.TransformBy(quarter), Acad::eOk);
    const AcGePoint3d north = kAt + AcGeVector3d(0.0, 10.0, 0.0);
    EXPECT_TRUE(insert.GetPosition().isEqualTo(north, kTol));
    EXPECT_TRUE(block.GetPosition().isEqualTo(north, kTol));
    EXPECT_NEAR(insert.GetRotation(), ge::kPi / 2, ge::kParamTol);
    EXPECT_EQ(block.GetRotation(), 0.0);
}

TEST_F(WrapperTest, ExtentsOfAFailedDrawLeaveTheCallersExtents) {
    BlockTestWrapper wrapper;
    wrapper.SetPosition(kAt);
    AcDbExtents extents;
    ASSERT_EQ(wrapper.GetGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo(kAt + AcGeVector3d(10.0, 0.0, 0.0), kTol));

    wrapper.m_fail = true;
    // The six distinct numbers make a partial overwrite visible. An implementation has to collect
    // the extents in a local and copy them out after the draw has succeeded.
    AcDbExtents kept(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(wrapper.GetGeomExtents(kept), Acad::eInvalidInput);
    EXPECT_EQ(kept.minPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(kept.maxPoint(), AcGePoint3d(4, 5, 6));
}

TEST_F(WrapperTest, IntersectionsTakeTheRequestedType) {
    // The wrapper's line ends 10 east of the survey point; the other line
    // crosses its extension 15 east.
    BlockTestWrapper wrapper;
    wrapper.SetPosition(kAt);
    AcDbLine other(kAt + AcGeVector3d(15.0, -5.0, 0.0), kAt + AcGeVector3d(15.0, 5.0, 0.0));
    const struct {
        AcDb::Intersect type;
        // "This" is the wrapper, whose line is extended from 10 to 15 east. The other line needs
        // no extending: it runs from 5 south to 5 north at 15 east, so the crossing lies at
        // exactly 15 east on the survey point's northing.
        int count;
    } rows[] = {{AcDb::kOnBothOperands, 0}, {AcDb::kExtendThis, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        AcGePoint3dArray points;
        ASSERT_EQ(wrapper.IntersectWith(&other, row.type, points), Acad::eOk);
        ASSERT_EQ(points.length(), row.count);
        if (row.count) {
            EXPECT_TRUE(points[0].isEqualTo(kAt + AcGeVector3d(15.0, 0.0, 0.0), kTol));
        }
    }
}

TEST_F(WrapperTest, CloneCopiesDataAndTraitsButNoBinding) {
    const AcDbObjectId id = AddBlockWrapper(7.5);
    Tarvel::CCivilEntityPointer<BlockTestWrapper> original(id, AcDb::kForRead);
    ASSERT_EQ(original.openStatus(), Acad::eOk);
    // These values are set on the open wrapper after it was filed, and differ from what
    // AddBlockWrapper stored. Finding them in the clone shows that Clone copies the object in
    // memory and does not read the entity again.
    original->SetColorIndex(3);
    original->SetLineWeight(AcDb::kLnWt050);
    original->SetRotation(0.5);
    Tarvel::CCivilEntity* copy = original->Clone();
    ASSERT_NE(copy, nullptr);
    // The cast gives null for any other class, so it also proves that Clone, called for a base
    // pointer, created the derived class with its own fields.
    auto* clone = DYNAMIC_DOWNCAST(BlockTestWrapper, copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->m_length, 7.5);
    EXPECT_EQ(clone->GetColorIndex(), 3);
    EXPECT_EQ(clone->GetLineWeight(), AcDb::kLnWt050);
    EXPECT_EQ(clone->GetLayerId(), original->GetLayerId());
    EXPECT_EQ(clone->GetPosition(), original->GetPosition());
    EXPECT_EQ(clone->GetRotation(), 0.5);
    // A null id and no database, yet open for write: the clone is in the state of a new wrapper
    // that can be changed and added to a drawing. If it kept the id, closing it would write over
    // the original's entity. The caller owns the clone and deletes it.
    EXPECT_TRUE(clone->GetObjectId().isNull());
    EXPECT_EQ(clone->GetDatabase(), nullptr);
    EXPECT_TRUE(clone->IsOpenForWrite());
    delete copy;
}

TEST_F(WrapperTest, LayerAndLinetypeNamesAreLookedUpInTheWrappersDrawing) {
    AcDbDatabase other(true, true);
    {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(other.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        record->setName(L"桩号");
        AcDbObjectId id;
        ASSERT_EQ(layers->add(id, record), Acad::eOk);
        record->close();
        layers->close();
    }
    BlockTestWrapper wrapper;
    // The layer exists in the other drawing alone. Until the wrapper is added somewhere, names are
    // looked up in the working drawing, so this call fails; after AddToDatabase the same call
    // succeeds and yields an id of the other drawing.
    EXPECT_EQ(wrapper.SetLayer(L"桩号"), Acad::eKeyNotFound); // not in the working drawing
    const AcDbObjectId kept = wrapper.GetLayerId();
    EXPECT_EQ(wrapper.GetLayerId(), kept);
    ASSERT_EQ(wrapper.AddToDatabase(&other), Acad::eOk);
    ASSERT_EQ(wrapper.SetLayer(L"桩号"), Acad::eOk);
    EXPECT_EQ(wrapper.GetLayerId().database(), &other);
    EXPECT_EQ(wrapper.GetLayerName(), L"桩号");
    EXPECT_EQ(wrapper.SetLinetype(L"Continuous"), Acad::eOk);
    EXPECT_EQ(wrapper.GetLinetypeName(), L"Continuous");
}

TEST_F(WrapperTest, ListPrintsTheClassAndApplication) {
    // The returned text is dropped on purpose. The call takes whatever has been printed so far, so
    // that the exact comparison below sees nothing but the output of List.
    suitetest::CommandLineText();
    BlockTestWrapper wrapper;
    wrapper.List();
    EXPECT_EQ(suitetest::CommandLineText(),
              L"\n              BlockTestWrapper: 应用程序名: classBlockTestWrapper");
}

// ---------------------------------------------------------------------------
// Storage, opening and closing

TEST_F(WrapperTest, AFailedAppendLeavesTheWrapperOutsideAnyDrawing) {
    for (bool ownBlock : {true, false}) {
        SCOPED_TRACE(ownBlock ? "own block" : "block insert");
        const AcDbObjectId mark = ownBlock ? AcDbObjectId() : AddMarkBlock();
        BlockTestWrapper kind1;
        InsertTestWrapper kind2;
        Tarvel::CCivilEntity& wrapper = ownBlock ? static_cast<Tarvel::CCivilEntity&>(kind1) : kind2;
        // The status is not checked here because no editor is installed: SetBlock then reports
        // eNotImplementedYet but keeps the block id, and the id is all that AddToDatabase needs.
        if (!ownBlock) wrapper.SetBlock(mark);
        // Counted after the mark block was made, so that block is part of the baseline and any
        // difference comes from the failed append.
        const int blocks = BlockCount();
        AcDbBlockTableRecord* space = nullptr; // held open: the append cannot open it
        ASSERT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        EXPECT_NE(wrapper.AddToDatabase(Db()), Acad::eOk);
        space->close();
        EXPECT_EQ(BlockCount(), blocks); // no empty anonymous block left
        EXPECT_EQ(wrapper.GetDatabase(), nullptr);
        EXPECT_TRUE(wrapper.GetObjectId().isNull());
        // The same object is added again once the space is closed. This works only if the failed
        // attempt put the wrapper fully back: a leftover database or id would be answered with
        // eAlreadyInDb.
        ASSERT_EQ(wrapper.AddToDatabase(Db()), Acad::eOk);
        EXPECT_FALSE(wrapper.GetObjectId().isNull());
    }
}

TEST_F(WrapperTest, AnOwnBlockFollowsMoveRotateAndScaleOfItsReference) {
    const AcDbObjectId id = AddBlockWrapper();
    const std::vector<AcDbObjectId> before = BlockEntities(id);
    ASSERT_EQ(before.size(), 1u);
    const AcDbHandle lineHandle = HandleOf(before[0]);

    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    const double from[3] = {kAt.x, kAt.y, 0.0}, to[3] = {kAt.x + 100.0, kAt.y + 50.0, 0.0};
    // The empty string ends the object selection of each command. The move shifts the reference by
    // (100, 50); the rotation and the scaling then both use the new insertion point as their base,
    // so they leave the position where the move put it.
    ASSERT_EQ(acedCommand(RTSTR, L"MOVE", RTENAME, name, RTSTR, L"", RTPOINT, from, RTPOINT, to, RTNONE),
              RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"ROTATE", RTENAME, name, RTSTR, L"", RTPOINT, to, RTSTR, L"90", RTNONE),
              RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L"SCALE", RTENAME, name, RTSTR, L"", RTPOINT, to, RTREAL, 2.0, RTNONE),
              RTNORM);

    const AcGePoint3d moved(kAt.x + 100.0, kAt.y + 50.0, 0.0);
    {
        Tarvel::CCivilEntityPointer<BlockTestWrapper> wrapper(id, AcDb::kForWrite);
        ASSERT_EQ(wrapper.openStatus(), Acad::eOk);
        EXPECT_TRUE(wrapper->GetPosition().isEqualTo(moved, kTol));
        // The three commands ran while no wrapper was open and changed just the block reference.
        // Opening the wrapper finds the difference and applies it as a single matrix, hence one
        // entry and not three.
        ASSERT_EQ(wrapper->m_transforms.size(), 1u);
        // The combined change maps the old line's end to where the
        // reference now shows it: turned a quarter and doubled.
        AcGePoint3d end = kAt + AcGeVector3d(10.0, 0.0, 0.0);
        end.transformBy(wrapper->m_transforms[0]);
        // Traced from the survey point, the line's end at (10, 0) goes to (110, 50) by the move,
        // to (100, 60) by the quarter turn about (100, 50), and to (100, 70) by doubling, which is
        // 20 north of the moved position.
        EXPECT_TRUE(end.isEqualTo(moved + AcGeVector3d(0.0, 20.0, 0.0), kTol));
        EXPECT_EQ(wrapper.close(), Acad::eOk);
    }
    AcDbBlockReference* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, id, AcDb::kForRead), Acad::eOk);
    // After the close the reference stands unrotated at scale 1, because the change has passed
    // into the wrapper and its redrawn block. If the reference kept it, the next opening would
    // apply the same turn and scaling again.
    EXPECT_EQ(reference->rotation(), 0.0);
    EXPECT_EQ(reference->scaleFactors().sx, 1.0);
    reference->close();
    const std::vector<AcDbObjectId> after = BlockEntities(id);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(HandleOf(after[0]), lineHandle); // redrawn in place
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, after[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(line->startPoint().isEqualTo(moved, kTol));
    line->close();
}

TEST_F(WrapperTest, AnEntitySetOpensFromAnyMemberAndKeepsItsHandles) {
    const AcDbObjectId bound = AddSetWrapper();
    AcDbObjectIdArray members;
    {
        Tarvel::CCivilEntityPointer<SetTestWrapper> wrapper(bound, AcDb::kForRead);
        ASSERT_EQ(wrapper.openStatus(), Acad::eOk);
        wrapper->GetEntityIds(members);
    }
    ASSERT_EQ(members.length(), 3);
    EXPECT_EQ(members[1], bound);
    // The bound entity is index 1, so these two are the members that do not carry the binding.
    // Opening from them must lead to the bound id all the same, and the class must be found
    // although the pointer is just a CCivilEntity.
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        Tarvel::CCivilEntity* opened = nullptr;
        ASSERT_EQ(Tarvel::openCivilEntity(opened, members[i], AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(opened->GetObjectId(), bound);
        EXPECT_STREQ(opened->GetRuntimeClass()->m_lpszClassName, "SetTestWrapper");
        opened->SetPosition(kAt + AcGeVector3d(5.0, 5.0, 0.0));
        EXPECT_EQ(opened->Close(), Acad::eOk);
        // The ids are read after Close, when the set has been redrawn at its new place, and must
        // equal the earlier ones one by one: the existing lines are changed in place, not erased
        // and replaced. The caller still has to delete the wrapper, as Close does not.
        AcDbObjectIdArray redrawn;
        opened->GetEntityIds(redrawn);
        delete opened;
        ASSERT_EQ(redrawn.length(), 3);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(redrawn[j], members[j]) << j;
    }
    AcDbLine* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, members[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(first->startPoint().isEqualTo(kAt + AcGeVector3d(5.0, 5.0, 0.0), kTol));
    first->close();
}

TEST_F(WrapperTest, ADrawThatFailsMidwayLeavesTheSetInTheDrawing) {
    // Counts the live entities in model space; the iterator passes over erased ones, so a line
    // that was added and then erased again does not show.
    auto modelCount = [this] {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        int count = 0;
        AcDbBlockTableRecordIterator* it = nullptr;
        if (space != nullptr && space->newIterator(it) == Acad::eOk) {
            for (; !it->done(); it->step())
                ++count;
            delete it;
        }
        if (space != nullptr) space->close();
        return count;
    };
    // Added: the failure leaves nothing in the drawing and the wrapper outside it.
    SetTestWrapper failing;
    failing.SetPosition(kAt);
    failing.m_failMidway = true;
    EXPECT_EQ(failing.AddToDatabase(Db()), Acad::eInvalidInput);
    // When Draw failed, its first line had already been streamed. A count of 0 shows that this
    // line did not stay in the drawing either.
    EXPECT_EQ(modelCount(), 0);
    EXPECT_EQ(failing.GetDatabase(), nullptr);
    failing.m_failMidway = false;
    EXPECT_EQ(failing.AddToDatabase(Db()), Acad::eOk);
    // All three lines are there although Close has not been called: AddToDatabase itself draws the
    // wrapper. A later Close redraws it.
    EXPECT_EQ(modelCount(), 3);

    // Redrawn: the members the draw did not reach stay.
    const AcDbObjectId bound = AddSetWrapper();
    AcDbObjectIdArray members;
    Tarvel::CCivilEntity* opened = nullptr;
    ASSERT_EQ(Tarvel::openCivilEntity(opened, bound, AcDb::kForWrite), Acad::eOk);
    opened->GetEntityIds(members);
    ASSERT_EQ(members.length(), 3);
    static_cast<SetTestWrapper*>(opened)->m_failMidway = true;
    // Close passes on the error from Draw. The pointer remains the caller's even then, so the
    // wrapper is deleted on this path just as after a successful close.
    EXPECT_EQ(opened->Close(), Acad::eInvalidInput);
    delete opened;
    for (int i = 0; i < members.length(); ++i) {
        SCOPED_TRACE(i);
        AcDbEntity* member = nullptr;
        ASSERT_EQ(acdbOpenObject(member, members[i], AcDb::kForRead), Acad::eOk); // not erased
        member->close();
    }
    // The wrapper still opens from its bound entity and redraws in place.
    ASSERT_EQ(Tarvel::openCivilEntity(opened, bound, AcDb::kForWrite), Acad::eOk);
    // This wrapper is a new object read from the drawing, and m_failMidway is not filed, so it is
    // false again and the draw reaches all three lines. Their ids must be the ones from before the
    // failure.
    EXPECT_EQ(opened->Close(), Acad::eOk);
    AcDbObjectIdArray redrawn;
    opened->GetEntityIds(redrawn);
    delete opened;
    EXPECT_EQ(redrawn, members);
}

TEST_F(WrapperTest, AnIdWithoutAWrapperOpensNothing) {
    const AcDbObjectId line = AddLine(kAt, kAt + AcGeVector3d(1.0, 0.0, 0.0));
    Tarvel::CCivilEntity* opened = nullptr;
    EXPECT_EQ(Tarvel::openCivilEntity(opened, line, AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(opened, nullptr);
    // A wrapper of one class does not open as another.
    const AcDbObjectId block = AddBlockWrapper();
    // The optional class narrows the opening. The entity does hold a wrapper, but a
    // BlockTestWrapper is not a SetTestWrapper, so the answer is the same status as for a plain
    // line and the pointer stays null.
    EXPECT_EQ(Tarvel::openCivilEntity(opened, block, AcDb::kForRead, RUNTIME_CLASS(SetTestWrapper)),
              Acad::eNotThatKindOfClass);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, block, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(Tarvel::isCivilEntity(object));
    EXPECT_EQ(Tarvel::isCivilObject(object), 1);
    object->close();
    ASSERT_EQ(acdbOpenObject(object, line, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(Tarvel::isCivilObject(object), 0);
    object->close();
}

TEST_F(WrapperTest, ThePointerDeletesAnUnboundWrapperWithoutWriting) {
    // A null id opens nothing. Closing such a pointer is still no error, but afterwards its status
    // is eNullObjectPointer, so code that tests openStatus cannot mistake it for an open one.
    Tarvel::CCivilEntityPointer<BlockTestWrapper> empty(AcDbObjectId(), AcDb::kForWrite);
    EXPECT_NE(empty.openStatus(), Acad::eOk);
    EXPECT_EQ(empty.close(), Acad::eOk);
    EXPECT_EQ(empty.openStatus(), Acad::eNullObjectPointer);

    const AcDbObjectId id = AddBlockWrapper();
    Tarvel::CCivilEntityPointer<BlockTestWrapper> pointer(id, AcDb::kForWrite);
    ASSERT_EQ(pointer.openStatus(), Acad::eOk);
    // Clearing the id cuts the wrapper from its entity while it is open for write. The close then
    // has nowhere to write: it deletes the object, the 99.0 is lost, and opening the entity again
    // gives the filed length of 10.0.
    pointer->SetObjectId(AcDbObjectId());
    pointer->m_length = 99.0;
    EXPECT_EQ(pointer.close(), Acad::eOk);
    EXPECT_EQ(pointer.object(), nullptr);
    Tarvel::CCivilEntityPointer<BlockTestWrapper> again(id, AcDb::kForRead);
    ASSERT_EQ(again.openStatus(), Acad::eOk);
    EXPECT_EQ(again->m_length, 10.0);
}

TEST_F(WrapperTest, EveryKindSurvivesADxfSaveAndReopen) {
    const AcDbObjectId line = AddLine(kAt, kAt + AcGeVector3d(0.0, 3.0, 0.0));
    AcDbObjectId block;
    {
        BlockTestWrapper wrapper;
        wrapper.SetPosition(kAt);
        wrapper.m_length = 12.5;
        wrapper.m_source = line;
        ASSERT_EQ(wrapper.AddToDatabase(Db()), Acad::eOk);
        ASSERT_EQ(wrapper.Close(), Acad::eOk);
        block = wrapper.GetObjectId();
    }
    const AcDbObjectId set = AddSetWrapper(kAt + AcGeVector3d(0.0, 100.0, 0.0));
    AcDbObjectId insert;
    {
        InsertTestWrapper wrapper;
        wrapper.SetBlock(AddMarkBlock());
        wrapper.SetPosition(kAt + AcGeVector3d(50.0, 0.0, 0.0));
        wrapper.SetRotation(0.25);
        ASSERT_EQ(wrapper.AddToDatabase(Db()), Acad::eOk);
        ASSERT_EQ(wrapper.Close(), Acad::eOk);
        insert = wrapper.GetObjectId();
    }

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    // The first argument is false because the database is about to be filled by the read. A
    // database built with its default tables would already contain records that the incoming file
    // brings along too.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    // Object ids belong to one database, while handles are saved with the drawing. An old id is
    // therefore turned into its handle and looked up in the reopened drawing; false means that an
    // unknown handle is not to be created.
    auto inReopened = [&reopened](const AcDbObjectId& id) {
        AcDbObjectId again;
        EXPECT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
        return again;
    };
    {
        Tarvel::CCivilEntityPointer<BlockTestWrapper> wrapper(inReopened(block), AcDb::kForRead);
        ASSERT_EQ(wrapper.openStatus(), Acad::eOk);
        EXPECT_EQ(wrapper->m_length, 12.5);
        // The source is compared with the line's counterpart in the reopened drawing. A bare copy
        // of the old id would still point into the first drawing and fail here.
        EXPECT_EQ(wrapper->m_source, inReopened(line));
        EXPECT_TRUE(wrapper->GetPosition().isEqualTo(kAt, kTol));
    }
    {
        Tarvel::CCivilEntityPointer<SetTestWrapper> wrapper(inReopened(set), AcDb::kForRead);
        ASSERT_EQ(wrapper.openStatus(), Acad::eOk);
        AcDbObjectIdArray members;
        wrapper->GetEntityIds(members);
        EXPECT_EQ(members.length(), 3);
        EXPECT_TRUE(wrapper->GetPosition().isEqualTo(kAt + AcGeVector3d(0.0, 100.0, 0.0), kTol));
    }
    {
        Tarvel::CCivilEntityPointer<InsertTestWrapper> wrapper(inReopened(insert), AcDb::kForRead);
        ASSERT_EQ(wrapper.openStatus(), Acad::eOk);
        EXPECT_NEAR(wrapper->GetRotation(), 0.25, ge::kParamTol);
        EXPECT_TRUE(wrapper->GetPosition().isEqualTo(kAt + AcGeVector3d(50.0, 0.0, 0.0), kTol));
        AcDbBlockTableRecord* mark = nullptr;
        ASSERT_EQ(acdbOpenObject(mark, wrapper->GetBlockId(), AcDb::kForRead), Acad::eOk);
        const wchar_t* name = nullptr;
        mark->getName(name);
        EXPECT_STREQ(name, L"mark");
        mark->close();
    }
}

// Writes a reference record of the version onto the wrapper's entity.
void WriteReferenceRecord(const AcDbObjectId& bound, const wchar_t* app, Adesk::UInt32 version,
                          const AcDbObjectId& reference, const AcDbObjectIdArray& members) {
    // The layout grows with the version. Version 1 is a member count with its ids; version 2 puts
    // a list of kinds and ids in front; version 3 adds one more list at the end. For version 3 and
    // one member the items are: 3, count 2, kind 7, kind 3, id, count 2, member, null id, count 1,
    // id.
    Tarvel::CXrecordFiler record;
    record.writeUInt32(version);
    if (version > 1) {
        record.writeUInt32(2);
        record.writeInt16(7); // no such kind: no id follows it
        record.writeInt16(3);
        record.writeSoftPointerId(AcDbSoftPointerId(reference));
    }
    // The count includes the null id written after the members, so for one member it is 2. The
    // reader has to step over the null id and still keep its place; the test expects a single
    // member back.
    record.writeUInt32(static_cast<Adesk::UInt32>(members.length() + 1));
    for (const AcDbObjectId& member : members)
        record.writeSoftPointerId(AcDbSoftPointerId(member));
    record.writeSoftPointerId(AcDbSoftPointerId(AcDbObjectId())); // dropped
    if (version > 2) {
        record.writeUInt32(1);
        record.writeSoftPointerId(AcDbSoftPointerId(reference));
    }
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, bound, AcDb::kForWrite), Acad::eOk);
    // The record is stored under the wrapper's application name, so it takes the place of the one
    // that Close wrote and is what the next opening finds. Every ASSERT in this helper leaves just
    // the helper, not the calling test.
    ASSERT_EQ(Tarvel::writeXrecord(object, app, &record), Acad::eOk);
    object->close();
}

TEST_F(WrapperTest, OlderReferenceRecordsReadWhatTheyHold) {
    // Versions 2 and 3 carry the filed ids (the kind outside 0-3 adds none).
    const AcDbObjectId source = AddLine(kAt, kAt + AcGeVector3d(1.0, 1.0, 0.0));
    AcDbObjectId block;
    {
        BlockTestWrapper wrapper;
        wrapper.SetPosition(kAt);
        wrapper.m_source = source;
        ASSERT_EQ(wrapper.AddToDatabase(Db()), Acad::eOk);
        ASSERT_EQ(wrapper.Close(), Acad::eOk);
        block = wrapper.GetObjectId();
    }
    for (Adesk::UInt32 version : {2u, 3u}) {
        SCOPED_TRACE(version);
        AcDbObjectIdArray self;
        self.append(block);
        WriteReferenceRecord(block, L"classBlockTestWrapper", version, source, self);
        Tarvel::CCivilEntityPointer<BlockTestWrapper> wrapper(block, AcDb::kForRead);
        ASSERT_EQ(wrapper.openStatus(), Acad::eOk);
        EXPECT_EQ(wrapper->m_source, source);
        AcDbObjectIdArray members;
        wrapper->GetEntityIds(members);
        EXPECT_EQ(members.length(), 1);
    }

    // Version 1 holds members only.
    const AcDbObjectId set = AddSetWrapper();
    AcDbObjectIdArray members;
    {
        Tarvel::CCivilEntityPointer<SetTestWrapper> wrapper(set, AcDb::kForRead);
        wrapper->GetEntityIds(members);
    }
    // For version 1 the source argument goes unused, as both parts that would contain it are
    // skipped. The member ids passed in are the set's own, so the wrapper must open with the same
    // three entities in the same order.
    WriteReferenceRecord(set, L"classSetTestWrapper", 1, source, members);
    Tarvel::CCivilEntityPointer<SetTestWrapper> wrapper(set, AcDb::kForRead);
    ASSERT_EQ(wrapper.openStatus(), Acad::eOk);
    AcDbObjectIdArray read;
    wrapper->GetEntityIds(read);
    ASSERT_EQ(read.length(), members.length());
    for (int i = 0; i < read.length(); ++i)
        EXPECT_EQ(read[i], members[i]) << i;
}

TEST_F(WrapperTest, OwnersReplaceMembersOnceAndOthersStay) {
    const AcDbObjectId owner = AddSetWrapper();
    AcDbObjectIdArray members;
    {
        Tarvel::CCivilEntityPointer<SetTestWrapper> wrapper(owner, AcDb::kForRead);
        wrapper->GetEntityIds(members);
    }
    const AcDbObjectId unrelated = AddLine(kAt, kAt + AcGeVector3d(0.0, -1.0, 0.0));
    AcDbObjectIdArray ids;
    // Two members of one set and a line without a wrapper go in. The first member is replaced by
    // its bound entity, the second would give the same id again and is dropped, and the line
    // stays: three ids become two, in their original order.
    ids.append(members[0]);
    ids.append(members[2]);
    ids.append(unrelated);
    Tarvel::getOwnerEntities(ids);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], owner);
    EXPECT_EQ(ids[1], unrelated);
}

TEST_F(WrapperTest, AppNamesOfTheDerivedClassesJoinedByOneComma) {
    EXPECT_EQ(Tarvel::getWrapperAppNames(RUNTIME_CLASS(NamedWrapperBase)),
              L"classNamedWrapperA,classNamedWrapperB");
    EXPECT_EQ(Tarvel::getWrapperAppNames(RUNTIME_CLASS(LonelyWrapperBase)), L"");
    // The name comes from a static call, so no override of AppName takes part. The entity name and
    // the name for the further entities are joined by a comma without a space.
    EXPECT_EQ(Tarvel::CCivilEntity::GetFullAppName(), L"classCCivilEntity,classCCivilEntitySubEntity");
}

TEST_F(WrapperTest, MovingBelowASetKeepsTheSetTogether) {
    const AcDbObjectId set = AddSetWrapper();
    AcDbObjectIdArray members;
    {
        Tarvel::CCivilEntityPointer<SetTestWrapper> wrapper(set, AcDb::kForRead);
        wrapper->GetEntityIds(members);
    }
    const AcDbObjectId between = AddLine(kAt, kAt + AcGeVector3d(-1.0, 0.0, 0.0));
    const AcDbObjectId line = AddLine(kAt, kAt + AcGeVector3d(-2.0, 0.0, 0.0));
    // One foreign entity between the members.
    {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbSortentsTable* table = nullptr;
        ASSERT_EQ(Tarvel::getSortentsTable(space, table, AcDb::kForWrite, true), Acad::eOk);
        space->close();
        AcDbObjectIdArray moved;
        moved.append(between);
        // The lines were added after the set, so the order starts as m0, m1, m2, between, line.
        // This step makes it m0, m1, between, m2, line and splits the set.
        ASSERT_EQ(table->moveBelow(moved, members[2]), Acad::eOk);
        table->close();
    }
    // The expected result is line, m0, m1, m2 without a gap. Moving the line below one member
    // alone would leave the foreign entity inside the set; where that entity ends up is not
    // checked.
    ASSERT_EQ(Tarvel::moveBelow(line, set, Db()), Acad::eOk);

    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbSortentsTable* table = nullptr;
    ASSERT_EQ(Tarvel::getSortentsTable(space, table, AcDb::kForRead, false), Acad::eOk);
    space->close();
    AcDbObjectIdArray order;
    ASSERT_EQ(table->getFullDrawOrder(order), Acad::eOk);
    table->close();
    int at = -1;
    ASSERT_TRUE(order.find(line, at));
    // The place of the line is looked up because other entities may lie below it. The three
    // entries above it have to exist before they are indexed, so this check ends the test instead
    // of reading past the array.
    ASSERT_LT(at + 3, order.length());
    EXPECT_EQ(order[at + 1], members[0]);
    EXPECT_EQ(order[at + 2], members[1]);
    EXPECT_EQ(order[at + 3], members[2]);
}

TEST_F(WrapperTest, MovingBelowASetInAnotherLayoutMovesNothing) {
    // Switching the current space sends the set to paper space, since a wrapper is added to the
    // space that is current. The switch back affects what follows but not the set, which leaves
    // line and set in different layouts.
    ASSERT_EQ(Db()->setCurrentSpaceId(Db()->paperSpaceId()), Acad::eOk);
    const AcDbObjectId set = AddSetWrapper();
    ASSERT_EQ(Db()->setCurrentSpaceId(Db()->modelSpaceId()), Acad::eOk);
    const AcDbObjectId first = AddLine(kAt, kAt + AcGeVector3d(-1.0, 0.0, 0.0));
    const AcDbObjectId line = AddLine(kAt, kAt + AcGeVector3d(-2.0, 0.0, 0.0));
    const AcDbObjectIdArray before = DrawOrder();
    // A target in another layout is not an error: the call returns eOk and the draw order of model
    // space must be the same, entry by entry.
    ASSERT_EQ(Tarvel::moveBelow(line, set, Db()), Acad::eOk);
    const AcDbObjectIdArray after = DrawOrder();
    ASSERT_EQ(after.length(), before.length());
    for (int i = 0; i < after.length(); ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_TRUE(after.contains(first));
}

// ---------------------------------------------------------------------------
// Relations and the dynamic-update switch

TEST_F(WrapperTest, AnErasedObjectErasesItsOwnedWrappersAndUpdatesTheOthers) {
    // The relation kind decides what happens to the dependent wrapper when its source is erased:
    // kind 5 erases it, kind 1 updates it, and kind 0 does neither. The ids and kinds passed to
    // writeObjRelGraph are parallel arrays.
    const struct {
        int kind;
        bool erased;
        bool updated;
    } rows[] = {{5, true, false}, {1, false, true}, {0, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        const AcDbObjectId source = AddLine(kAt, kAt + AcGeVector3d(3.0, 0.0, 0.0));
        const AcDbObjectId wrapper = AddBlockWrapper();
        AcDbObjectIdArray ids;
        ids.append(wrapper);
        AcArray<int> kinds;
        kinds.append(row.kind);
        ASSERT_EQ(Tarvel::writeObjRelGraph(source, ids, kinds), Acad::eOk);
        g_updated.clear();
        ASSERT_EQ(Tarvel::eraseEntity(source), Acad::eOk);
        AcDbObject* bound = nullptr;
        // The last argument allows erased objects to be opened. Without it the row with kind 5
        // would fail here instead of reaching the isErased check.
        ASSERT_EQ(acdbOpenObject(bound, wrapper, AcDb::kForRead, true), Acad::eOk);
        EXPECT_EQ(bound->isErased(), row.erased);
        bound->close();
        EXPECT_EQ(g_updated.size(), row.updated ? 1u : 0u);
    }
}

TEST_F(WrapperTest, RegisteringTwiceEntersTheWrapperOnce) {
    const AcDbObjectId source = AddLine(kAt, kAt + AcGeVector3d(3.0, 0.0, 0.0));
    BlockTestWrapper wrapper;
    wrapper.SetPosition(kAt);
    wrapper.m_source = source;
    ASSERT_EQ(wrapper.AddToDatabase(Db()), Acad::eOk);
    ASSERT_EQ(wrapper.RegisterRelations(), Acad::eOk);
    ASSERT_EQ(wrapper.RegisterRelations(), Acad::eOk);
    AcDbObjectIdArray ids;
    AcArray<int> kinds;
    ASSERT_EQ(Tarvel::readObjRelGraph(source, ids, kinds), Acad::eOk);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], wrapper.GetObjectId());
    EXPECT_EQ(kinds[0], 1);
}

TEST_F(WrapperTest, ARecordOfAnErasedObjectIsStillRead) {
    const AcDbObjectId source = AddLine(kAt, kAt + AcGeVector3d(3.0, 0.0, 0.0));
    AcDbObjectIdArray ids;
    ids.append(AddLine(kAt, kAt + AcGeVector3d(0.0, 3.0, 0.0)));
    AcArray<int> kinds;
    kinds.append(5);
    ASSERT_EQ(Tarvel::writeObjRelGraph(source, ids, kinds), Acad::eOk);
    Tarvel::setDynUpdate(false); // the erase goes unanswered
    ASSERT_EQ(Tarvel::eraseEntity(source), Acad::eOk);
    AcDbObjectIdArray read;
    AcArray<int> readKinds;
    ASSERT_EQ(Tarvel::readObjRelGraph(source, read, readKinds), Acad::eOk);
    ASSERT_EQ(read.length(), 1);
    EXPECT_EQ(read[0], ids[0]);
    EXPECT_EQ(readKinds[0], 5);
}

TEST_F(WrapperTest, ClosingUpdatesTheDependantsInOrderAndACycleEnds) {
    const AcDbObjectId a = AddBlockWrapper(1.0);
    const AcDbObjectId b = AddBlockWrapper(2.0, kAt + AcGeVector3d(0.0, 10.0, 0.0));
    const AcDbObjectId c = AddBlockWrapper(3.0, kAt + AcGeVector3d(0.0, 20.0, 0.0));
    // b and c depend on a; a depends on b.
    for (const AcDbObjectId& dependant : {b, c}) {
        Tarvel::CCivilEntityPointer<BlockTestWrapper> wrapper(dependant, AcDb::kForWrite);
        wrapper->m_source = a;
        ASSERT_EQ(wrapper->RegisterRelations(), Acad::eOk);
    }
    {
        Tarvel::CCivilEntityPointer<BlockTestWrapper> wrapper(a, AcDb::kForWrite);
        wrapper->m_source = b;
        ASSERT_EQ(wrapper->RegisterRelations(), Acad::eOk);
    }
    // Registering and closing the wrappers above may already have caused updates, so the list is
    // emptied to hold just those of the next close.
    g_updated.clear();
    Tarvel::setDynUpdate(false); // only Close's own cascade
    {
        Tarvel::CCivilEntityPointer<BlockTestWrapper> wrapper(a, AcDb::kForWrite);
        wrapper->m_length = 4.0;
        EXPECT_EQ(wrapper.close(), Acad::eOk);
    }
    ASSERT_EQ(g_updated.size(), 2u);
    // Closing a updates b and c in the order in which they were registered. Since a also depends
    // on b, the cascade comes round to a again, but a started it and is not updated; without that
    // rule it would never end.
    EXPECT_EQ(g_updated[0], b);
    EXPECT_EQ(g_updated[1], c);

    // With dynamic update the graph's reaction joins the same cascade: b
    // updates a, a updates c, nobody b again.
    Tarvel::setDynUpdate(true);
    g_updated.clear();
    {
        Tarvel::CCivilEntityPointer<BlockTestWrapper> wrapper(b, AcDb::kForWrite);
        EXPECT_EQ(wrapper.close(), Acad::eOk);
    }
    ASSERT_EQ(g_updated.size(), 2u);
    EXPECT_EQ(g_updated[0], a);
    EXPECT_EQ(g_updated[1], c);
}

TEST_F(WrapperTest, DynamicUpdateIsOnUntilAWriteSucceeds) {
    EXPECT_TRUE(Tarvel::isDynUpdate());
    Tarvel::setDynUpdate(false);
    EXPECT_FALSE(Tarvel::isDynUpdate());
    // Not read again: the value in the registry changes nothing now.
    ASSERT_TRUE(corelib::RegWriteDword(HKEY_CURRENT_USER, kProductKey, L"DynUpdate", 1));
    EXPECT_FALSE(Tarvel::isDynUpdate());

    // A hive that cannot be read refuses the write: the answer stays.
    const char* folder = std::getenv("SUITE_REGISTRY_DIR");
    ASSERT_NE(folder, nullptr);
    {
        // The inner block closes the stream, so the damaged text is on disk before ResetRegistry
        // drops the loaded registry and the next access reads the file again. The section name has
        // no closing bracket and the value is no hexadecimal number.
        std::ofstream broken(std::string(folder) + "/HKCU.reg", std::ios::trunc);
        broken << "[unterminated\n\"x\"=dword:zz\n";
    }
    platform::ResetRegistry();
    Tarvel::setDynUpdate(true);
    // The switch takes a new value only when it could be stored. The attempt to turn it on failed,
    // so it remains off.
    EXPECT_FALSE(Tarvel::isDynUpdate());
}

// ---------------------------------------------------------------------------
// Block inserts

TEST_F(WrapperTest, DynamicBlocksByTheHostsRelease) {
    const struct {
        const wchar_t* release;
        bool dynamic;
    } rows[] = {{L"R15.0", false}, {L"R16.1", false}, {L"R16.2", true}, {L"R17.0", true}};
    for (const auto& row : rows) {
        // A wide string cannot be streamed into the trace message directly, so it is first printed
        // to a narrow one.
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.release)));
        acdbSetHostReleaseText(row.release);
        EXPECT_EQ(Tarvel::hasDynamicBlocks(), row.dynamic);
    }
}

TEST_F(WrapperTest, ABlockNameTheDrawingLacksChangesNothing) {
    const AcDbObjectId mark = AddMarkBlock();
    InsertTestWrapper wrapper;
    wrapper.SetBlock(mark);
    EXPECT_EQ(wrapper.SetBlockByName(L"无此块"), Acad::eKeyNotFound);
    EXPECT_EQ(wrapper.GetBlockId(), mark);
}

TEST_F(WrapperTest, WithoutAnEditorThereIsNoPrivateCopyToDraw) {
    const AcDbObjectId mark = AddMarkBlock();
    InsertTestWrapper wrapper;
    wrapper.SetPosition(kAt);
    // The status says that no private copy could be made, but the block id has been taken over
    // nevertheless. The host with no dynamic blocks draws from that id alone, so SetBlock need not
    // be called again further down.
    EXPECT_EQ(wrapper.SetBlock(mark), Acad::eNotImplementedYet);
    EXPECT_EQ(wrapper.GetBlockId(), mark);
    AcDbExtents extents;
    EXPECT_NE(wrapper.GetGeomExtents(extents), Acad::eOk); // no private reference to open

    // A host without dynamic blocks draws a plain reference instead.
    acdbSetHostReleaseText(L"R16.1");
    wrapper.SetRotation(ge::kPi / 2);
    ASSERT_EQ(wrapper.GetGeomExtents(extents), Acad::eOk);
    // The mark's line is 4 long along X from the block's origin. Turned a quarter it runs north,
    // so the extents go from the insertion point to 4 above it, with no width in X.
    EXPECT_TRUE(extents.minPoint().isEqualTo(kAt, kTol));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(kAt + AcGeVector3d(0.0, 4.0, 0.0), kTol));
}

TEST_F(WrapperTest, WithAnEditorThePrivateCopyIsDrawnAndReplacedBySetBlock) {
    // The editor is declared before the wrapper and therefore outlives it, as locals are destroyed
    // in reverse order. The services keep a plain pointer to it until TearDown clears it.
    WblockEditor editor;
    Tarvel::getApplicationServices()->SetEditorServices(&editor);
    const AcDbObjectId mark = AddMarkBlock();
    InsertTestWrapper wrapper;
    wrapper.SetPosition(kAt);
    wrapper.SetScale(AcGeScale3d(2.0, 2.0, 2.0));
    ASSERT_EQ(wrapper.SetBlock(mark), Acad::eOk);
    ASSERT_EQ(wrapper.SetBlock(mark), Acad::eOk); // the first copy goes
    AcDbExtents extents;
    ASSERT_EQ(wrapper.GetGeomExtents(extents), Acad::eOk);
    // The mark's line of 4 at scale 2 ends 8 east of the position. The measure is the same as for
    // one copy, although SetBlock was called twice.
    EXPECT_TRUE(extents.maxPoint().isEqualTo(kAt + AcGeVector3d(8.0, 0.0, 0.0), kTol));
}

// The width of the bound reference's "Width" property.
double WidthOf(const AcDbObjectId& reference) {
    AcDbDynBlockReference dynamic(reference);
    AcDbDynBlockReferencePropertyArray properties;
    dynamic.getBlockProperties(properties);
    // Names are compared without regard to letter case and the value has to convert to a double.
    // The result -1.0 stands for "no such property", which no width in these tests uses.
    for (const AcDbDynBlockReferenceProperty& property : properties) {
        double value = -1.0;
        if (property.propertyName().compareNoCase(L"Width") == 0 &&
            property.value().getValue(value) == Acad::eOk)
            return value;
    }
    return -1.0;
}

TEST_F(WrapperTest, ABlockInsertCarriesItsParametersInTheDynamicProperties) {
    WblockEditor editor;
    Tarvel::getApplicationServices()->SetEditorServices(&editor);
    const AcDbObjectId gate = AddMarkBlock();
    ASSERT_EQ(acdbDeclareDynBlockProperty(gate, L"Width", AcDbEvalVariant(3.0)), Acad::eOk);
    ASSERT_EQ(acdbDeclareDynBlockProperty(gate, L"Locked", AcDbEvalVariant(1.0), true), Acad::eOk);

    AcDbObjectId bound;
    {
        DynTestWrapper wrapper;
        wrapper.SetPosition(kAt);
        // The second argument asks for the new block's properties to be read into the wrapper,
        // which is how the width changes from 0.0 to the declared 3.0 here.
        ASSERT_EQ(wrapper.SetBlock(gate, true), Acad::eOk);
        EXPECT_EQ(wrapper.m_width, 3.0); // the block's default
        wrapper.m_width = 5.5;
        AcDbExtents extents; // drawn through the private copy, its properties set
        ASSERT_EQ(wrapper.GetGeomExtents(extents), Acad::eOk);
        EXPECT_EQ(wrapper.m_lockedWrite, Acad::eIsWriteProtected);
        ASSERT_EQ(wrapper.AddToDatabase(Db()), Acad::eOk);
        // Reset between the two checks, because the extents above already set it. Finding
        // eIsWriteProtected again after Close proves that the properties were written a second
        // time, now to the bound reference.
        wrapper.m_lockedWrite = Acad::eOk;
        ASSERT_EQ(wrapper.Close(), Acad::eOk);
        EXPECT_EQ(wrapper.m_lockedWrite, Acad::eIsWriteProtected);
        bound = wrapper.GetObjectId();
    }
    EXPECT_EQ(WidthOf(bound), 5.5);
    {
        Tarvel::CCivilEntityPointer<DynTestWrapper> wrapper(bound, AcDb::kForRead);
        ASSERT_EQ(wrapper.openStatus(), Acad::eOk);
        // The class files no fields of its own, so the 5.5 can have come from nothing but the
        // reference's dynamic property, read back while the wrapper was opened.
        EXPECT_EQ(wrapper->m_width, 5.5);
        EXPECT_EQ(wrapper->GetBlockId(), gate);
    }

    // A plain block gives no properties to read.
    DynTestWrapper plain;
    // The block gets another name because "mark" is already taken by the gate. It declares no
    // properties, and the reading method must then not be called at all, not merely find nothing.
    plain.SetBlock(AddMarkBlock(L"plain"));
    ASSERT_EQ(plain.AddToDatabase(Db()), Acad::eOk);
    ASSERT_EQ(plain.Close(), Acad::eOk);
    Tarvel::CCivilEntityPointer<DynTestWrapper> reopened(plain.GetObjectId(), AcDb::kForRead);
    ASSERT_EQ(reopened.openStatus(), Acad::eOk);
    EXPECT_EQ(reopened->m_reads, 0);
}

// ---------------------------------------------------------------------------
// The XML export

TEST_F(WrapperTest, TheExportDescribesEachWrapperInIdOrder) {
    // The set is added to the drawing first but listed second in the export. The file must follow
    // the order of the ids passed in, not the order of creation.
    const AcDbObjectId set = AddSetWrapper();
    AcDbObjectId block;
    {
        BlockTestWrapper wrapper;
        wrapper.SetPosition(AcGePoint3d(3512345.678, 500123.456, 12.3));
        // In doubles 0.1 + 0.2 gives 0.30000000000000004, not 0.3. Reading back exactly this value
        // shows that the export writes enough digits, 17 for this one; the usual 15 would return
        // 0.3.
        wrapper.SetRotation(0.1 + 0.2);
        ASSERT_EQ(wrapper.AddToDatabase(Db()), Acad::eOk);
        ASSERT_EQ(wrapper.Close(), Acad::eOk);
        block = wrapper.GetObjectId();
    }
    AcDbObjectIdArray ids;
    ids.append(block);
    ids.append(set);
    const std::wstring path = (m_root / "wrappers.xml").wstring();
    ASSERT_EQ(Tarvel::exportCivilEntitiesXml(path.c_str(), ids), Acad::eOk);

    CXTPPropExchangeXMLNode root(TRUE, nullptr, L"XmlDatabase");
    ASSERT_TRUE(root.LoadFromFile(path.c_str()));
    ASSERT_TRUE(root.OnBeforeExchange());
    root.SetCompactMode(TRUE);
    CXTPPropExchangeSection objects(root.GetSection(L"Objects"));
    CXTPPropExchangeEnumeratorPtr items(objects->GetEnumerator(L"Object"));
    // GetNext moves the position on and sets it to null after the last item. The check in the loop
    // therefore catches a file with too few objects, and the one after it a file with too many.
    POSITION position = items->GetPosition();
    const struct {
        const wchar_t* cls;
        AcDbObjectId id;
    } expected[] = {{L"BlockTestWrapper", block}, {L"SetTestWrapper", set}};
    for (const auto& row : expected) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.cls)));
        ASSERT_NE(position, nullptr);
        CXTPPropExchangeSection item(items->GetNext(position));
        CString cls, id;
        ASSERT_TRUE(PX_String(item, L"Class", cls));
        EXPECT_EQ(cls, row.cls);
        ASSERT_TRUE(PX_String(item, L"Id", id));
        // A handle has 64 bits, at most 16 hexadecimal digits, so 20 characters hold it with its
        // terminator.
        wchar_t handle[20] = L"";
        row.id.handle().getIntoAsciiBuffer(handle, 20);
        EXPECT_EQ(id, handle);
        // The base's values lie in a section of their own, named after the base class, inside the
        // section of the object. A derived class can thus write a value of the same name without a
        // clash.
        CXTPPropExchangeSection base(item->GetSection(L"CCivilEntity"));
        CString layer;
        EXPECT_TRUE(PX_String(base, L"LayerId", layer));
        EXPECT_FALSE(layer.IsEmpty());
        if (row.id == block) {
            AcGePoint3d read;
            ASSERT_TRUE(Tarvel::pxReadPoint3d(base, L"Position", read));
            EXPECT_EQ(read, AcGePoint3d(3512345.678, 500123.456, 12.3));
            double rotation = 0.0;
            ASSERT_TRUE(PX_Double(base, L"Rotation", rotation));
            EXPECT_EQ(rotation, 0.1 + 0.2);
        }
    }
    EXPECT_EQ(position, nullptr);
}

TEST_F(WrapperTest, PropertyExchangeReadsRotationAndPositionFromTheClassSection) {
    CXTPPropExchangeXMLNode root(TRUE, nullptr, L"Wrappers");
    ASSERT_TRUE(root.LoadFromString(
        L"<Wrappers><BlockTestWrapper Rotation=\"0.5\" Position=\"512345.678,3012345.25,3\"/></Wrappers>"));
    ASSERT_TRUE(root.OnBeforeExchange());
    BlockTestWrapper wrapper;
    ASSERT_EQ(wrapper.DoPropExchange(&root), Acad::eOk);
    EXPECT_EQ(wrapper.GetRotation(), 0.5);
    EXPECT_EQ(wrapper.GetPosition(), AcGePoint3d(512345.678, 3012345.25, 3.0));

    // Without the section the wrapper keeps its values.
    CXTPPropExchangeXMLNode other(TRUE, nullptr, L"Wrappers");
    // This tree has a section for another class, with a rotation of 2. The wrapper looks for its
    // own class name, finds no section, returns eOk and keeps 0.5; it must not take the
    // neighbour's value.
    ASSERT_TRUE(other.LoadFromString(L"<Wrappers><SetTestWrapper Rotation=\"2\"/></Wrappers>"));
    ASSERT_TRUE(other.OnBeforeExchange());
    ASSERT_EQ(wrapper.DoPropExchange(&other), Acad::eOk);
    EXPECT_EQ(wrapper.GetRotation(), 0.5);
}

TEST_F(WrapperTest, ExplodeSnapsAndEraseGoThroughDrawAndTheMembers) {
    BlockTestWrapper block;
    block.SetPosition(kAt);
    // The wrapper is in no drawing, so the pieces come from Draw as new entities outside any
    // database and belong to the caller. The array holds void pointers; the cast back to
    // AcDbEntity before the delete is needed for the right destructor to run.
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(block.Explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 1);
    auto* line = AcDbLine::cast(static_cast<AcDbEntity*>(pieces[0]));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->endPoint().isEqualTo(kAt + AcGeVector3d(10.0, 0.0, 0.0), kTol));
    delete static_cast<AcDbEntity*>(pieces[0]);
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    ASSERT_EQ(block.GetOsnapPoints(AcDb::kOsModeEnd, 0, kAt, kAt, AcGeMatrix3d(), snaps, geomIds), Acad::eOk);
    // The line streamed by Draw has two end points, and both are returned; the method does not
    // pick the one nearest to the cursor.
    EXPECT_EQ(snaps.length(), 2);

    const AcDbObjectId set = AddSetWrapper();
    AcDbObjectIdArray members;
    Tarvel::CCivilEntityPointer<SetTestWrapper> wrapper(set, AcDb::kForRead);
    ASSERT_EQ(wrapper.openStatus(), Acad::eOk);
    wrapper->GetEntityIds(members);
    // One call on the wrapper erases all of the set's lines, not just the bound one. The ids are
    // taken beforehand, and the lines are then opened with the flag that admits erased objects.
    EXPECT_EQ(wrapper->Erase(), Acad::eOk);
    for (const AcDbObjectId& member : members) {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenObject(object, member, AcDb::kForRead, true), Acad::eOk);
        EXPECT_TRUE(object->isErased());
        object->close();
    }
}

TEST_F(WrapperTest, AnExportOfNothingAndOneThatMeetsAPlainLine) {
    const std::wstring empty = (m_root / "empty.xml").wstring();
    // An empty list is a valid export: the file is written with an "Objects" section that has no
    // items, so the enumerator starts at a null position.
    ASSERT_EQ(Tarvel::exportCivilEntitiesXml(empty.c_str(), AcDbObjectIdArray()), Acad::eOk);
    CXTPPropExchangeXMLNode root(TRUE, nullptr, L"XmlDatabase");
    ASSERT_TRUE(root.LoadFromFile(empty.c_str()));
    ASSERT_TRUE(root.OnBeforeExchange());
    EXPECT_TRUE(root.IsSectionExists(L"Objects"));
    CXTPPropExchangeSection objects(root.GetSection(L"Objects"));
    CXTPPropExchangeEnumeratorPtr items(objects->GetEnumerator(L"Object"));
    EXPECT_EQ(items->GetPosition(), nullptr);

    AcDbObjectIdArray ids;
    ids.append(AddBlockWrapper());
    ids.append(AddLine(kAt, kAt + AcGeVector3d(1.0, 0.0, 0.0)));
    const std::wstring path = (m_root / "refused.xml").wstring();
    // The start value -1 is no index, so a 1 afterwards was certainly set by the export. It is the
    // place of the line in the array: entry 0 is a wrapper and passes, entry 1 is refused, and no
    // file remains although the first object could be described.
    int failed = -1;
    EXPECT_EQ(Tarvel::exportCivilEntitiesXml(path.c_str(), ids, &failed), Acad::eNotThatKindOfClass);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(std::filesystem::exists(m_root / "refused.xml"));
}

} // namespace
