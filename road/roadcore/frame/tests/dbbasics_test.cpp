// Posting entities, deleting loose objects, closing splines and drawing
// files brought in as blocks.
#include "frame_test.h"

#include "blockrecord.h"
#include "roadcore/frame/dbbasics.h"

#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "modulekit/modelspacebatch.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ge/acarray.h"
#include "ge/gearrays.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kDbBasicsE = 500000.0, kDbBasicsN = 3000000.0;

class DbBasicsTest : public frametest::BlankDrawingTest {
protected:
    // The entities of a block of the working drawing; -1 without the block.
    int BlockEntities(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        if (Db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return -1;
        AcDbBlockTableRecord* record = nullptr;
        const Acad::ErrorStatus es = table->getAt(name, record, AcDb::kForRead);
        table->close();
        if (es != Acad::eOk) return -1;
        const int count = record->entityIds().length();
        record->close();
        return count;
    }
    // A drawing file holding `lines` lines at survey coordinates.
    std::wstring DrawingFile(const wchar_t* name, int lines) {
        AcDbDatabase side(true, true);
        for (int i = 0; i < lines; ++i) {
            AcDbObjectId id;
            auto* line = new AcDbLine(AcGePoint3d(kDbBasicsE, kDbBasicsN + i, 0), AcGePoint3d(kDbBasicsE + 10, kDbBasicsN + i, 0));
            EXPECT_EQ(DL::postToDatabase(line, true, id, &side), Acad::eOk);
        }
        const std::wstring path = std::wstring(L"T:\\lib\\") + name;
        std::filesystem::create_directories(Native(L"T:\\lib"));
        EXPECT_EQ(side.saveAs(path.c_str()), Acad::eOk);
        return path;
    }
};

// Whether model space of the drawing opens for write now (no batch holds it).
bool ModelSpaceOpens(AcDbDatabase* db) {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return false;
    space->close();
    return true;
}

std::vector<AcDbObjectId> ModelSpaceIds(AcDbDatabase* db) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    std::vector<AcDbObjectId> ids;
    if (space == nullptr) return ids;
    const AcDbObjectIdArray held = space->entityIds();
    for (int i = 0; i < held.length(); ++i)
        ids.push_back(held[i]);
    space->close();
    return ids;
}

TEST_F(DbBasicsTest, TheDrawingHelpersAppendThroughALiveBatchAndOnTheirOwnOutsideIt) {
    const struct {
        const char* helper;
        std::function<Acad::ErrorStatus(AcDbEntity*, AcDbObjectId&)> append; // leaves the entity closed
    } rows[] = {
        {"DL::postToDatabase", [](AcDbEntity* e, AcDbObjectId& id) { return DL::postToDatabase(e, true, id); }},
        {"KV::Append",
         [](AcDbEntity* e, AcDbObjectId& id) {
             const Acad::ErrorStatus es = KV::Append(e, id);
             if (es == Acad::eOk) e->close();
             return es;
         }},
        {"Tarvel::addToModelSpace",
         [](AcDbEntity* e, AcDbObjectId& id) { return Tarvel::addToModelSpaceAndClose(e, id); }},
    };
    for (const auto& row : rows) {
        std::vector<AcDbObjectId> appended = ModelSpaceIds(Db());
        {
            modulekit::ModelSpaceBatch batch;
            EXPECT_TRUE(ModelSpaceOpens(Db())) << row.helper << ": nothing opened before the first append";
            for (int i = 0; i < 3; ++i) {
                AcDbObjectId id;
                auto* line = new AcDbLine(AcGePoint3d(kDbBasicsE, kDbBasicsN + i, 0), AcGePoint3d(kDbBasicsE + 5, kDbBasicsN + i, 0));
                ASSERT_EQ(row.append(line, id), Acad::eOk) << row.helper;
                appended.push_back(id);
                EXPECT_FALSE(ModelSpaceOpens(Db())) << row.helper << ": the batch holds model space";
            }
            AcDbObjectId none;
            EXPECT_EQ(batch.Append(nullptr, none), Acad::eNullEntityPointer);
            // Ended early, the next append opens model space again.
            batch.End();
            EXPECT_TRUE(ModelSpaceOpens(Db())) << row.helper;
            AcDbObjectId id;
            ASSERT_EQ(row.append(new AcDbCircle(AcGePoint3d(kDbBasicsE, kDbBasicsN, 0), AcGeVector3d::kZAxis, 1), id), Acad::eOk);
            appended.push_back(id);
            EXPECT_FALSE(ModelSpaceOpens(Db())) << row.helper;
        }
        EXPECT_TRUE(ModelSpaceOpens(Db())) << row.helper << ": closed with the batch";
        AcDbObjectId id;
        ASSERT_EQ(row.append(new AcDbLine(AcGePoint3d(kDbBasicsE, kDbBasicsN, 0), AcGePoint3d(kDbBasicsE, kDbBasicsN + 1, 0)), id), Acad::eOk);
        appended.push_back(id);
        EXPECT_TRUE(ModelSpaceOpens(Db())) << row.helper << ": on its own the helper closes model space";
        EXPECT_EQ(ModelSpaceIds(Db()), appended) << row.helper << ": every entity in model space, in order";
    }
}

TEST_F(DbBasicsTest, ABatchWithinABatchOfTheDrawingLeavesTheAppendsToTheFirst) {
    AcDbDatabase side(true, true);
    modulekit::ModelSpaceBatch outer;
    AcDbObjectId first, second, elsewhere;
    ASSERT_EQ(DL::postToDatabase(new AcDbLine(AcGePoint3d(kDbBasicsE, kDbBasicsN, 0), AcGePoint3d(kDbBasicsE + 1, kDbBasicsN, 0)), true, first),
              Acad::eOk);
    {
        modulekit::ModelSpaceBatch inner(Db());
        EXPECT_EQ(modulekit::ModelSpaceBatch::Of(Db()), &outer);
        auto* line = new AcDbLine(AcGePoint3d(kDbBasicsE, kDbBasicsN, 0), AcGePoint3d(kDbBasicsE + 2, kDbBasicsN, 0));
        ASSERT_EQ(inner.Append(line, second), Acad::eOk);
        AcDbEntity* made = nullptr;
        EXPECT_EQ(acdbOpenObject(made, second, AcDb::kForRead), Acad::eWasOpenForWrite) << "left open";
        line->close();
        // A batch of another drawing is that drawing's own.
        const modulekit::ModelSpaceBatch other(&side);
        EXPECT_EQ(modulekit::ModelSpaceBatch::Of(&side), &other);
        EXPECT_EQ(DL::postToDatabase(new AcDbCircle(AcGePoint3d(kDbBasicsE, kDbBasicsN, 0), AcGeVector3d::kZAxis, 1), true,
                                     elsewhere, &side),
                  Acad::eOk);
        EXPECT_FALSE(ModelSpaceOpens(&side));
    }
    EXPECT_TRUE(ModelSpaceOpens(&side));
    EXPECT_FALSE(ModelSpaceOpens(Db())) << "the first batch still holds it";
    outer.End();
    EXPECT_EQ(ModelSpaceIds(Db()), (std::vector<AcDbObjectId>{first, second}));
    EXPECT_EQ(ModelSpaceIds(&side), std::vector<AcDbObjectId>{elsewhere});
}

TEST_F(DbBasicsTest, PostingAppendsToModelSpaceAndClosesWhenAsked) {
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(kDbBasicsE, kDbBasicsN, 0), AcGePoint3d(kDbBasicsE + 5, kDbBasicsN, 0));
    ASSERT_EQ(DL::postToDatabase(line, false, id), Acad::eOk);
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(line->close(), Acad::eOk) << "left open for the caller";
    auto* circle = new AcDbCircle(AcGePoint3d(kDbBasicsE, kDbBasicsN, 0), AcGeVector3d::kZAxis, 2.0);
    AcDbObjectId other;
    ASSERT_EQ(DL::postToDatabase(circle, true, other), Acad::eOk);
    AcDbEntity* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, other, AcDb::kForWrite), Acad::eOk) << "closed by the post";
    EXPECT_EQ(opened->ownerId(), Db()->modelSpaceId());
    opened->close();
}

TEST_F(DbBasicsTest, LooseObjectsAreDeletedAndTheArraysEmptied) {
    AcArray<void*> objects;
    objects.append(new AcDbLine());
    objects.append(nullptr);
    objects.append(new AcDbCircle());
    DL::DeleteAcDbObjectPtrArray(objects);
    EXPECT_EQ(objects.length(), 0);
    AcArray<AcDbCurve*> curves;
    curves.append(new AcDbLine());
    curves.append(new AcDbArc());
    DL::DeleteAcDbObjectPtrArray(curves);
    EXPECT_EQ(curves.length(), 0); // the sanitizer reports what was not deleted
}

TEST_F(DbBasicsTest, ASplineIsClosedInItsNurbsData) {
    AcDbSpline spline;
    AcGePoint3dArray points;
    for (double dx : {0.0, 10.0, 20.0, 30.0})
        points.append(AcGePoint3d(kDbBasicsE + dx, kDbBasicsN + (dx == 10.0 ? 5.0 : 0.0), 0));
    AcGeDoubleArray knots, weights;
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
        knots.append(k);
    ASSERT_EQ(spline.setNurbsData(3, false, false, false, points, knots, weights), Acad::eOk);
    CurvePub::setClosed(&spline);
    CurvePub::setClosed(nullptr);
    int degree = 0;
    bool rational = true, closed = false, periodic = true;
    AcGePoint3dArray after;
    AcGeDoubleArray afterKnots, afterWeights;
    double t1 = 0, t2 = 0;
    ASSERT_EQ(
        spline.getNurbsData(degree, rational, closed, periodic, after, afterKnots, afterWeights, t1, t2),
        Acad::eOk);
    EXPECT_TRUE(closed);
    EXPECT_EQ(degree, 3);
    EXPECT_EQ(after.length(), 4);
}

TEST_F(DbBasicsTest, ADrawingFileBecomesABlockNamedAfterIt) {
    const std::wstring path = DrawingFile(L"井盖.dwg", 2);
    AcDbObjectId id;
    ASSERT_EQ(BlockPub::InsertBlockRecord(path.c_str(), nullptr, id), Acad::eOk);
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(BlockEntities(L"井盖"), 2);

    // Again under that name: redefined, not doubled.
    const std::wstring three = DrawingFile(L"three.dwg", 3);
    AcDbObjectId again;
    ASSERT_EQ(BlockPub::InsertBlockRecord(three.c_str(), L"井盖", again), Acad::eOk);
    EXPECT_EQ(again, id);
    EXPECT_EQ(BlockEntities(L"井盖"), 3);

    AcDbObjectId none;
    EXPECT_NE(BlockPub::InsertBlockRecord(L"T:\\lib\\missing.dwg", nullptr, none), Acad::eOk);
    EXPECT_EQ(BlockEntities(L"missing"), -1);
}

// A mark block whose old content sits on a locked layer is redefined all
// the same: none of the old lines stays beside the new ones.
TEST_F(DbBasicsTest, ARedefinitionReplacesOldContentOnALockedLayer) {
    const std::wstring path = DrawingFile(L"井盖.dwg", 2);
    AcDbObjectId id;
    ASSERT_EQ(BlockPub::InsertBlockRecord(path.c_str(), nullptr, id), Acad::eOk);
    AddLayer(L"MARKS_FIXED");
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray old = record->entityIds();
    record->close();
    for (const AcDbObjectId& line : old) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(entity->setLayer(L"MARKS_FIXED"), Acad::eOk);
        entity->close();
    }
    Eval(L"(command \"_.layer\" \"_LO\" \"MARKS_FIXED\" \"\")");
    ASSERT_EQ(Eval(L"(logand 4 (cdr (assoc 70 (tblsearch \"LAYER\" \"MARKS_FIXED\"))))"), L"4");

    const std::wstring three = DrawingFile(L"three.dwg", 3);
    AcDbObjectId again;
    ASSERT_EQ(BlockPub::InsertBlockRecord(three.c_str(), L"井盖", again), Acad::eOk);
    EXPECT_EQ(again, id);
    EXPECT_EQ(BlockEntities(L"井盖"), 3);
    for (const AcDbObjectId& line : old)
        EXPECT_TRUE(line.isErased());
}

TEST_F(DbBasicsTest, BlockRecordsAreOpenedOrAdded) {
    bool existed = true;
    AcDbBlockTableRecord* made = OpenOrAddBlockRecord(L"MARK", existed);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(existed);
    made->close();
    AcDbBlockTableRecord* found = OpenOrAddBlockRecord(L"MARK", existed);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(existed);
    found->close();
    AcDbBlockTableRecord* anonymous = OpenOrAddBlockRecord(nullptr, existed);
    ASSERT_NE(anonymous, nullptr);
    EXPECT_FALSE(existed);
    EXPECT_TRUE(anonymous->isAnonymous());
    anonymous->close();
}

} // namespace
