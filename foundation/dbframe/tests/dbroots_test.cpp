// The framework object and entity roots: class versions, DXF round trips,
// the framework dictionary, the stream-based graphics queries, curve
// forwarding and editing, recorded parameter changes.
#include "dbframe/dbentity.h"
#include "dbframe/dbobject.h"
#include "dbframe/filers.h"
#include "dbframe/params.h"
#include "dbframe/stream.h"

#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "db/dbsubent.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "gi/gidraw.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

// A framework entity for the tests: a line it draws and, when asked, is
// (outside the unnamed namespace: its members are the class tree's).
class RootTestEntity : public Tarvel::CDbEntity {
public:
    ACRX_DECLARE_MEMBERS(RootTestEntity);
    RootTestEntity() = default;

    // A line of length 10 along x. Expected points in the tests are counted from it, such as the
    // largest x of 500010 in the extents.
    AcGePoint3d m_start{500000, 3000000, 0}, m_end{500010, 3000000, 0};
    // These switches choose how the overrides answer. Only m_takesCurve and m_isCurve are filed;
    // the others return to their defaults in an entity that is read back.
    bool m_viewportDependent = false;
    bool m_isCurve = false;
    bool m_takesCurve = false;
    Acad::ErrorStatus m_drawStatus = Acad::eOk;
    bool m_drawsNothing = false;

    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override {
        // The line is drawn whatever status is returned, so a test can combine output with failure
        // or success with nothing drawn.
        if (!m_drawsNothing) stream->Line(m_start, m_end);
        return m_drawStatus;
    }
    bool IsViewportDependent() const override { return m_viewportDependent; }
    bool IsCurve() const override { return m_isCurve; }
    // Copies the end points into the member line and returns its address. The pointer belongs to
    // the entity, and the next call overwrites what it points to.
    AcDbCurve* GetCurve() const override {
        m_line.setStartPoint(m_start);
        m_line.setEndPoint(m_end);
        return &m_line;
    }
    Acad::ErrorStatus SetCurve(const AcDbCurve* curve) override {
        // Unless the switch is on, the base class answers, and the editing functions built on
        // SetCurve are refused.
        if (!m_takesCurve) return Tarvel::CDbEntity::SetCurve(curve);
        // Must come before the points change: it checks that the entity is open for write and lets
        // the old state be recorded for undo.
        assertWriteEnabled();
        curve->getStartPoint(m_start);
        curve->getEndPoint(m_end);
        return Acad::eOk;
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        // The base class files its data first, and dwgInFields reads in the same order; a field
        // moved in one of them must move in the other.
        if (Acad::ErrorStatus es = Tarvel::CDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
        filer->writePoint3d(m_start);
        filer->writePoint3d(m_end);
        // Filed so that a copy made through a filer still acts as a curve and still takes one.
        filer->writeBool(m_takesCurve);
        filer->writeBool(m_isCurve);
        // The single writes are not checked; the filer keeps the first failure and reports it
        // here.
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        if (Acad::ErrorStatus es = Tarvel::CDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
        filer->readPoint3d(&m_start);
        filer->readPoint3d(&m_end);
        filer->readBool(&m_takesCurve);
        filer->readBool(&m_isCurve);
        return filer->filerStatus();
    }

private:
    // Storage for GetCurve, mutable because that function is const.
    mutable AcDbLine m_line;
};
ACRX_DXF_DEFINE_MEMBERS(RootTestEntity, CDbEntity, 23, 3, 0xF7D, ROOT_TEST_ENTITY, "dbframe tests")

namespace {

constexpr double kX = 500000, kY = 3000000;
// Near y = 3000000 neighbouring doubles lie about 4.7e-10 apart, so 1e-6 leaves ample room for
// rounding.
const AcGeTol kTol(1e-6, 1e-6);

class DbRootsTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        // Entities of the class can be filed and cast only after it is registered and placed in
        // the class tree.
        RootTestEntity::rxInit();
        acrxBuildClassHierarchy();
    }

    AcDbObjectId AddToModelSpace(AcDbEntity* entity) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
        // The model space record stays open by itself, so the table can be closed before the
        // entity is appended.
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }

    static std::string Hash(const AcDbObjectId& id) {
        unsigned char digest[16] = {};
        EXPECT_EQ(Tarvel::getObjectHash(id, digest), Acad::eOk);
        // The length is given because a digest may contain zero bytes, at which a plain C string
        // would end.
        return std::string(reinterpret_cast<const char*>(digest), 16);
    }
};

// A record of the object's base-class data followed by the given class
// version, read into a new object.
template <class T, class Base> Acad::ErrorStatus ReadVersion(Adesk::UInt32 version, AcDbDatabase* db) {
    T source;
    AcDbMemoryDwgFiler out(db, AcDb::kFileFiler);
    // The qualified call writes the host class's part alone and skips the framework's, so the
    // version after it can be chosen freely.
    EXPECT_EQ(source.Base::dwgOutFields(&out), Acad::eOk);
    out.writeUInt32(version);
    T target;
    // A second filer over the same bytes starts reading at their beginning.
    AcDbMemoryDwgFiler in(db, AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    return target.dwgInFields(&in);
}

TEST_F(DbRootsTest, AStoredVersionAboveTheClassesAsksToStayAProxy) {
    struct Row {
        Adesk::UInt32 version;
        Acad::ErrorStatus expected;
    };
    // Version 1 is the current one: 0 and 1 are read, and 2 is the first that is refused.
    for (const Row& row : {Row{0, Acad::eOk}, Row{1, Acad::eOk}, Row{2, Acad::eMakeMeProxy}}) {
        SCOPED_TRACE(row.version);
        // The inner parentheses are needed, as the comma between the template arguments would
        // otherwise split the macro's arguments.
        EXPECT_EQ((ReadVersion<Tarvel::CDbObject, AcDbObject>(row.version, Db())), row.expected);
        EXPECT_EQ((ReadVersion<Tarvel::CDbEntity, AcDbCurve>(row.version, Db())), row.expected);
    }
}

TEST_F(DbRootsTest, ObjectsAndEntitiesKeepTheirDataThroughADxfSaveAndReopen) {
    AcDbObjectId dictId = Tarvel::GetDictionaryId(Db());
    ASSERT_FALSE(dictId.isNull());
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    auto* object = new Tarvel::CDbObject;
    AcDbObjectId objectId;
    // The dictionary owns the object from here, so it is closed and not deleted.
    ASSERT_EQ(dict->setAt(L"ROOT", object, objectId), Acad::eOk);
    object->close();
    dict->close();

    auto* entity = new RootTestEntity;
    // The end point, the switch and the colour all differ from their defaults, so none of them can
    // be right after the reopening by chance.
    entity->m_end = AcGePoint3d(kX + 3, kY + 4, 0);
    entity->m_takesCurve = true;
    entity->setColorIndex(3);
    AcDbObjectId entityId = AddToModelSpace(entity);
    // Taken before the save, as the values that the reopened objects must give again.
    const std::string objectHash = Hash(objectId), entityHash = Hash(entityId);

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    AcDbObjectId objectAgain, entityAgain;
    ASSERT_EQ(reopened.getAcDbObjectId(objectAgain, false, objectId.handle()), Acad::eOk);
    ASSERT_EQ(reopened.getAcDbObjectId(entityAgain, false, entityId.handle()), Acad::eOk);
    // The ids differ between the two drawings, but equal data has to give an equal digest.
    EXPECT_EQ(Hash(objectAgain), objectHash);
    EXPECT_EQ(Hash(entityAgain), entityHash);
    RootTestEntity* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, entityAgain, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(back->m_end.isEqualTo(AcGePoint3d(kX + 3, kY + 4, 0), kTol));
    EXPECT_EQ(back->colorIndex(), 3);
    back->close();
}

TEST_F(DbRootsTest, TheFrameworkDictionaryIsMadeOnceInTheNamedObjects) {
    // The dictionary is made when it is first asked for; later calls must find the same one and
    // not add another.
    const AcDbObjectId first = Tarvel::GetDictionaryId(Db());
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(Tarvel::GetDictionaryId(Db()), first);
    EXPECT_EQ(Tarvel::GetDictionaryId(), first); // the working drawing
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(Db()->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbObjectId held;
    EXPECT_EQ(nod->getAt(L"KV_DICTIONARY", held), Acad::eOk);
    nod->close();
    EXPECT_EQ(held, first);
}

TEST_F(DbRootsTest, AViewportDependentEntityDrawsOnlyPerViewport) {
    for (bool dependent : {false, true}) {
        SCOPED_TRACE(dependent);
        RootTestEntity entity;
        entity.m_viewportDependent = dependent;
        AcGiRecordingDraw output(Db());
        // A false answer tells the graphics system to ask again for each viewport, so a dependent
        // entity draws nothing here.
        EXPECT_EQ(entity.worldDraw(output.worldDraw()), !dependent);
        const size_t fromWorld = output.primitives().size();
        // Called in both cases: the total stays at one line, either 1 + 0 or 0 + 1, so nothing is
        // drawn twice.
        entity.viewportDraw(output.viewportDraw());
        EXPECT_EQ(fromWorld, dependent ? 0u : 1u);
        EXPECT_EQ(output.primitives().size(), 1u);
        EXPECT_EQ((entity.setAttributes(&output.traits()) & 8u) != 0, dependent);
    }
}

TEST_F(DbRootsTest, WorldDrawAnswersWhetherDrawSucceeded) {
    RootTestEntity entity;
    entity.m_drawStatus = Acad::eInvalidInput;
    AcGiRecordingDraw output(Db());
    EXPECT_FALSE(entity.worldDraw(output.worldDraw()));
    output.setAbort(true);
    // Draw would still report a failure, so the true answer comes from the abort.
    EXPECT_TRUE(entity.worldDraw(output.worldDraw())); // regeneration aborted: nothing drawn
}

TEST_F(DbRootsTest, ExtentsComeFromWhatDrawDraws) {
    RootTestEntity entity;
    AcDbExtents extents;
    EXPECT_EQ(entity.getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(kX, kY, 0), kTol));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(kX + 10, kY, 0), kTol));

    RootTestEntity empty;
    // With nothing drawn and a failing status, the status is passed on and the caller's extents
    // stay empty.
    empty.m_drawsNothing = true;
    empty.m_drawStatus = Acad::eInvalidInput;
    AcDbExtents untouched;
    EXPECT_EQ(empty.getGeomExtents(untouched), Acad::eInvalidInput);
    EXPECT_TRUE(untouched.isEmpty());
}

TEST_F(DbRootsTest, IntersectionsWithFrameworkAndHostEntities) {
    RootTestEntity across;
    // A vertical line through the middle of the default one, so the two meet at x = kX + 5, y =
    // kY.
    across.m_start = AcGePoint3d(kX + 5, kY - 5, 0);
    across.m_end = AcGePoint3d(kX + 5, kY + 5, 0);
    RootTestEntity along;
    AcDbLine hostLine(AcGePoint3d(kX + 2, kY - 1, 0), AcGePoint3d(kX + 2, kY + 1, 0));
    AcGePoint3dArray points;
    EXPECT_EQ(along.intersectWith(&across, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(kX + 5, kY, 0), kTol));
    // Points found are appended, so the array is emptied before the next count.
    points.setLogicalLength(0);
    EXPECT_EQ(along.intersectWith(&hostLine, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(kX + 2, kY, 0), kTol));
    // The requested type reaches the streams: the host line extended meets
    // the far segment only when the other operand may be extended.
    AcDbLine shortLine(AcGePoint3d(kX + 7, kY + 1, 0), AcGePoint3d(kX + 7, kY + 2, 0));
    points.setLogicalLength(0);
    EXPECT_EQ(along.intersectWith(&shortLine, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_EQ(points.length(), 0);
    // The short line ends one unit above the entity. Extending it, as the argument, brings it down
    // to y = kY at x = kX + 7.
    EXPECT_EQ(along.intersectWith(&shortLine, AcDb::kExtendArg, points), Acad::eOk);
    EXPECT_EQ(points.length(), 1);
}

TEST_F(DbRootsTest, ExplodeGivesOneReferenceToABlockOfThePieces) {
    RootTestEntity entity;
    AcDbVoidPtrArray pieces;
    EXPECT_EQ(entity.explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 1);
    auto* ref = AcDbBlockReference::cast(static_cast<AcRxObject*>(pieces[0]));
    ASSERT_NE(ref, nullptr);
    // The pieces keep their world coordinates inside the block, so the reference sits at the
    // origin.
    EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d::kOrigin, kTol));
    // The reference was never added to a drawing and belongs to the caller.
    delete ref;
}

TEST_F(DbRootsTest, CurveQueriesOfAnEntityThatIsNoCurveAnswerTheDefaults) {
    RootTestEntity entity;
    double value = 0;
    AcGePoint3d point;
    AcGeVector3d vector;
    EXPECT_FALSE(entity.isClosed());
    EXPECT_FALSE(entity.isPeriodic());
    EXPECT_TRUE(entity.isPlanar());
    EXPECT_EQ(entity.getStartParam(value), Acad::eNotImplementedYet);
    EXPECT_EQ(entity.getEndPoint(point), Acad::eNotImplementedYet);
    EXPECT_EQ(entity.getDistAtParam(1, value), Acad::eNotImplementedYet);
    EXPECT_EQ(entity.getFirstDeriv(0.5, vector), Acad::eNotImplementedYet);
    EXPECT_EQ(entity.getArea(value), Acad::eNotImplementedYet);
    EXPECT_EQ(entity.extend(2.0), Acad::eNotImplementedYet);
    AcDbVoidPtrArray pieces;
    EXPECT_EQ(entity.getOffsetCurves(1.0, pieces), Acad::eNotImplementedYet);
    // A refused offset must not leave entities behind that the caller would have to delete.
    EXPECT_EQ(pieces.length(), 0);

    // From here the same queries are answered by the line that GetCurve returns, with its end at
    // kX + 10.
    entity.m_isCurve = true;
    EXPECT_EQ(entity.getDistAtParam(entity.GetCurve()->isA() ? 1.0 : 0.0, value), Acad::eOk);
    EXPECT_EQ(entity.getEndPoint(point), Acad::eOk);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(kX + 10, kY, 0), kTol));
}

TEST_F(DbRootsTest, OffsetPiecesAreEntitiesOnlyWhereSetCurveTakesThem) {
    for (bool takes : {false, true}) {
        SCOPED_TRACE(takes);
        RootTestEntity entity;
        entity.m_isCurve = true;
        // When the entity refuses the offset curve, the plain line is handed out; when it takes
        // it, the piece is an entity of its own class.
        entity.m_takesCurve = takes;
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(entity.getOffsetCurves(2.0, pieces), Acad::eOk);
        ASSERT_EQ(pieces.length(), 1);
        auto* piece = static_cast<AcDbEntity*>(pieces[0]);
        EXPECT_EQ(RootTestEntity::cast(piece) != nullptr, takes);
        EXPECT_EQ(AcDbLine::cast(piece) != nullptr, !takes);
        AcGePoint3d start;
        // Correct for either piece, since both the line and the framework entity derive from
        // AcDbCurve.
        static_cast<AcDbCurve*>(piece)->getStartPoint(start);
        // Either side of the line will do, so only the distance counts. The tolerance is about two
        // steps between doubles at this y.
        EXPECT_NEAR(std::abs(start.y - kY), 2.0, 1e-9);
        // The pieces are in no drawing, so the caller deletes them.
        delete piece;
    }
}

TEST_F(DbRootsTest, ExtendingEditsTheCurveThroughSetCurve) {
    RootTestEntity entity;
    entity.m_isCurve = true;
    // Being a curve is not enough: the extended line has to be written back, and SetCurve still
    // refuses it.
    EXPECT_EQ(entity.extend(false, AcGePoint3d(kX + 12, kY, 0)), Acad::eNotImplementedYet);
    entity.m_takesCurve = true;
    EXPECT_EQ(entity.extend(false, AcGePoint3d(kX + 12, kY, 0)), Acad::eOk);
    // The copy of the curve was extended from 10 to 12 units and stored through SetCurve.
    EXPECT_TRUE(entity.m_end.isEqualTo(AcGePoint3d(kX + 12, kY, 0), kTol));
}

TEST_F(DbRootsTest, AParameterChangeIsRecordedOnceAndNotOnAnErasedEntity) {
    auto* entity = new RootTestEntity;
    entity->AddParamChange(3, RootTestEntity::desc());
    entity->AddParamChange(3, RootTestEntity::desc());
    // The same number under another class is another parameter, so three calls leave two entries.
    entity->AddParamChange(3, Tarvel::CDbEntity::desc());
    EXPECT_EQ(entity->GetParamChanges().GetSize(), 2);
    AcDbObjectId id = AddToModelSpace(entity);
    // Closing hands the changes on: the next open starts empty.
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->GetParamChanges().GetSize(), 0);
    ASSERT_EQ(entity->erase(), Acad::eOk);
    // An erased entity takes no more changes, so the list stays empty.
    entity->AddParamChange(7, RootTestEntity::desc());
    EXPECT_EQ(entity->GetParamChanges().GetSize(), 0);
    // Erasing does not close the object; it has to be closed all the same.
    entity->close();
}

TEST_F(DbRootsTest, DefaultSubentityQueriesLeaveTheCallersOutputs) {
    RootTestEntity entity;
    int count = 0;
    AcDbFullSubentPath* paths = nullptr;
    AcGePoint3dArray window;
    EXPECT_EQ(entity.GetSubentPathsAtMarker(1, count, paths), Acad::eNotImplementedYet);
    EXPECT_EQ(entity.GetSubentPathsInWindow(1, window, 0, count, paths), Acad::eNotImplementedYet);
    // Callers loop up to count and free paths, so a refused query must leave 0 and null as they
    // were.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
}

TEST(ParamInfoList, ContainsByClassAndIdAndOwnsItsDescriptions) {
    Tarvel::CParamInfoList list;
    AcRxClass* a = AcDbEntity::desc();
    // AcDbCurve derives from AcDbEntity, so finding only the latter shows that classes are
    // compared exactly and not by descent.
    AcRxClass* b = AcDbCurve::desc();
    EXPECT_FALSE(list.Contains(a, 1));
    // The list takes over the description and deletes it with itself.
    list.Add(new Tarvel::CParamInfo(1, a));
    EXPECT_TRUE(list.Contains(a, 1));
    EXPECT_FALSE(list.Contains(b, 1));
    // The object asked for is a different one with the same id and class, so the values are
    // compared and not the addresses.
    EXPECT_TRUE(list.Contains(Tarvel::CParamInfo(1, a)));
    // The descriptions go with the list (the sanitizer sees a leak otherwise).
}

} // namespace
