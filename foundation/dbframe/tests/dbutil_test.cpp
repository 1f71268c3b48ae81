#include "dbframe/dbutil.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbmain.h"
#include "db/dbsort.h"
#include "db/dbsubent.h"
#include "db/dbsymtb.h"
#include "ge/gegbl.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A line that keeps the sub-entity paths it is highlighted with (the
// stand-in's entities keep a flag only).
class SubentRecordingLine : public AcDbLine {
public:
    using AcDbLine::AcDbLine;
    static inline std::vector<AcDbFullSubentPath> lit;
    static inline int calls = 0;
    Acad::ErrorStatus highlight(const AcDbFullSubentPath* path, bool all) const override {
        ++calls;
        if (path && !all) lit.push_back(*path);
        return Acad::eOk;
    }
    Acad::ErrorStatus unhighlight(const AcDbFullSubentPath* path, bool all) const override {
        ++calls;
        for (auto it = lit.begin(); path && !all && it != lit.end(); ++it)
            if (*it == *path) {
                lit.erase(it);
                break;
            }
        return Acad::eOk;
    }
};

namespace {

class DbUtilTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        suitetest::CommandLineText();
    }
};

TEST_F(DbUtilTest, TheSameSubDictionaryAskedTwiceIsOneAndARecordUnderTheNameCountsAsMissing) {
    const AcDbObjectId first = Tarvel::getNamedDictionaryId(L"KV_DICTIONARY", true, Db());
    const AcDbObjectId second = Tarvel::getNamedDictionaryId(L"KV_DICTIONARY", true, Db());
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(Tarvel::getNamedDictionaryId(L"NO_SUCH", false, Db()).isNull());
    EXPECT_EQ(Tarvel::getNamedDictionary(L"NO_SUCH", Db()), nullptr);

    AcDbDictionary* kv = Tarvel::getOrAddNamedDictionary(L"KV_DICTIONARY", false, Db());
    ASSERT_NE(kv, nullptr);
    auto* record = new AcDbXrecord;
    AcDbObjectId recordId;
    ASSERT_EQ(kv->setAt(L"VORL_TBL", record, recordId), Acad::eOk);
    record->close();
    EXPECT_EQ(Tarvel::getOrAddSubDictionary(L"VORL_TBL", true, kv), nullptr); // not replaced
    EXPECT_EQ(Tarvel::getSubDictionary(L"VORL_TBL", kv), nullptr);
    EXPECT_EQ(Tarvel::getSubDictionaryId(L"VORL_TBL", false, kv), recordId);
    kv->close();
    EXPECT_EQ(Tarvel::getSubDictionary(L"VORL_TBL", first), nullptr);
    EXPECT_EQ(suitetest::CommandLineText(), L"");
}

TEST_F(DbUtilTest, DrawOrderTableNeedsAnExtensionDictionaryOrLeaveToMakeOne) {
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbSortentsTable* table = nullptr;
    EXPECT_EQ(Tarvel::getSortentsTable(model, table, AcDb::kForRead, false), Acad::eNullObjectId);
    EXPECT_TRUE(model->extensionDictionary().isNull());
    ASSERT_EQ(Tarvel::getSortentsTable(model, table, AcDb::kForWrite, true), Acad::eOk);
    ASSERT_NE(table, nullptr);
    table->close();
    ASSERT_EQ(Tarvel::getSortentsTable(model, table, AcDb::kForRead, false), Acad::eOk);
    table->close();
    model->close();
}

TEST_F(DbUtilTest, LayersAndSymbolTables) {
    EXPECT_EQ(Tarvel::createLayer(L"KV_ROAD", Db()), Acad::eOk);
    EXPECT_EQ(Tarvel::createLayer(L"KV_ROAD", Db()), Acad::eOk);
    AcDbObjectId layerId;
    ASSERT_EQ(SymbolTableGetAt(AcDbLayerTableRecord::desc(), L"KV_ROAD", layerId, Db()), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, layerId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->linetypeObjectId(), Db()->continuousLinetype());
    layer->close();
    EXPECT_TRUE(SymbolTableHas(AcDbLinetypeTableRecord::desc(), L"Continuous", Db()));
    EXPECT_FALSE(SymbolTableHas(AcDbLayerTableRecord::desc(), L"NO_LAYER", Db()));
    EXPECT_EQ(Tarvel::createLayer(L"X", nullptr), Acad::eNullObjectPointer);
    AcDbObjectId id;
    EXPECT_EQ(SymbolTableGetAt(AcDbLine::desc(), L"0", id, Db()), Acad::eInvalidInput);
    EXPECT_EQ(suitetest::CommandLineText(), L"\nAutoCAD 错误: eInvalidInput");
}

TEST_F(DbUtilTest, EntitiesLandInTheCurrentSpaceOrInModelSpace) {
    ASSERT_EQ(Db()->setCurrentSpaceId(Db()->paperSpaceId()), Acad::eOk);
    AcDbObjectId inPaper, inModel;
    EXPECT_EQ(
        Tarvel::addToCurrentSpaceAndClose(
            new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0)), inPaper, nullptr),
        Acad::eOk);
    EXPECT_EQ(
        Tarvel::addToModelSpaceAndClose(
            new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0)), inModel, nullptr),
        Acad::eOk);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, inPaper, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ent->ownerId(), Db()->paperSpaceId());
    ent->close();
    ASSERT_EQ(acdbOpenObject(ent, inModel, AcDb::kForRead), Acad::eOk);
    EXPECT_NE(ent->ownerId(), Db()->paperSpaceId());
    EXPECT_FALSE(IsEntityOnLockedLayer(ent, true));
    ent->close();
    EXPECT_EQ(suitetest::CommandLineText(), L"");

    EXPECT_EQ(Tarvel::highlightEntity(inModel), Acad::eOk);
    AcDbObjectIdArray ids;
    ids.append(inPaper);
    ids.append(inModel);
    EXPECT_EQ(Tarvel::eraseEntities(ids), Acad::eOk);
    EXPECT_NE(Tarvel::eraseEntity(inModel), Acad::eOk); // already erased: the open fails
}

TEST_F(DbUtilTest, SubentitiesAreHighlightedOncePerPathOnTheEntitysOwnId) {
    SubentRecordingLine::lit.clear();
    SubentRecordingLine::calls = 0;
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(
                  new SubentRecordingLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0)),
                  id, nullptr),
              Acad::eOk);
    AcArray<AcDbSubentId> subents;
    subents.append(AcDbSubentId(AcDb::kEdgeSubentType, 1));
    subents.append(AcDbSubentId(AcDb::kVertexSubentType, 2));
    EXPECT_EQ(Tarvel::highlightSubentIds(id, subents), Acad::eOk);
    ASSERT_EQ(SubentRecordingLine::lit.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const AcDbFullSubentPath& path = SubentRecordingLine::lit[static_cast<size_t>(i)];
        ASSERT_EQ(path.objectIds().length(), 1);
        EXPECT_EQ(path.objectIds()[0], id);
        EXPECT_EQ(path.subentId(), subents[i]);
    }
    EXPECT_EQ(Tarvel::unhighlightSubentIds(id, subents), Acad::eOk);
    EXPECT_TRUE(SubentRecordingLine::lit.empty());
    EXPECT_EQ(Tarvel::highlightSubentIds(AcDbObjectId::kNull, subents), Acad::eNullObjectId);

    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    const AcDbFullSubentPath paths[] = {AcDbFullSubentPath(AcDb::kFaceSubentType, 7),
                                        AcDbFullSubentPath(AcDb::kEdgeSubentType, 8)};
    SubentRecordingLine::calls = 0;
    EXPECT_EQ(Tarvel::highlightSubents(ent, 0, paths), Acad::eOk);
    EXPECT_EQ(Tarvel::highlightSubents(ent, -1, paths), Acad::eOk);
    EXPECT_EQ(SubentRecordingLine::calls, 0);
    EXPECT_EQ(Tarvel::highlightSubents(ent, 2, paths), Acad::eOk);
    EXPECT_EQ(SubentRecordingLine::calls, 2);
    ASSERT_EQ(SubentRecordingLine::lit.size(), 2u);
    EXPECT_EQ(SubentRecordingLine::lit[1], paths[1]);
    EXPECT_EQ(Tarvel::unhighlightSubents(ent, 2, paths), Acad::eOk);
    EXPECT_TRUE(SubentRecordingLine::lit.empty());
    EXPECT_EQ(ent->close(), Acad::eOk);
}

TEST_F(DbUtilTest, ObjectCoordinateSystemsFollowTheArbitraryAxisRule) {
    struct Row {
        AcGeVector3d normal, x, y;
    };
    const double b = 1.0 / 64.0;
    const Row rows[] = {
        {AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)},
        {AcGeVector3d(0, 0, -1), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, 1, 0)},
        {AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1)},
    };
    for (const Row& row : rows) {
        AcGeMatrix3d m;
        Tarvel::ecsMatrix(AcGePoint3d(500000, 3000000, 0), row.normal, m);
        AcGePoint3d o;
        AcGeVector3d x, y, z;
        m.getCoordSystem(o, x, y, z);
        EXPECT_TRUE(x.isEqualTo(row.x, AcGeContext::gTol)) << x.x << " " << x.y << " " << x.z;
        EXPECT_TRUE(y.isEqualTo(row.y, AcGeContext::gTol)) << y.x << " " << y.y << " " << y.z;
    }
    // |Nx| and |Ny| exactly 1/64: world Z x N.
    const AcGeVector3d n(b, b, std::sqrt(1 - 2 * b * b));
    AcGeVector3d x;
    Tarvel::ecsXAxis(n, x);
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kZAxis.crossProduct(n).normal(), AcGeContext::gTol));
}

TEST_F(DbUtilTest, UcsTurnedAQuarterTurnConvertsBothWays) {
    EXPECT_EQ(Tarvel::getUcsAngle(Db()), 0.0);
    ASSERT_EQ(Db()->setUcs(AcGePoint3d(500000, 3000000, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)),
              Acad::eOk);
    EXPECT_NEAR(Tarvel::getUcsAngle(Db()), ge::kPi / 2, AcGeContext::gTol.equalVector());
    AcGePoint3d w, back;
    Tarvel::ucsToWcs(w, AcGePoint3d(10, 0, 0), Db());
    EXPECT_TRUE(w.isEqualTo(AcGePoint3d(500000, 3000010, 0), AcGeContext::gTol));
    Tarvel::wcsToUcs(back, w, Db());
    EXPECT_TRUE(back.isEqualTo(AcGePoint3d(10, 0, 0), AcGeContext::gTol));
    EXPECT_TRUE(Tarvel::getUcsZAxis(Db()).isEqualTo(AcGeVector3d::kZAxis, AcGeContext::gTol));
}

TEST_F(DbUtilTest, WipeoutOfASquareHasItsCornerAsOriginAndAClosedBoundary) {
    AcArray<AcGePoint2d> square;
    square.append(AcGePoint2d(100, 200));
    square.append(AcGePoint2d(110, 200));
    square.append(AcGePoint2d(110, 210));
    square.append(AcGePoint2d(100, 210));
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addWipeoutToCurrentSpace(square, id, Db()), Acad::eOk);
    AcDbWipeout* wipeout = nullptr;
    ASSERT_EQ(acdbOpenObject(wipeout, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d origin;
    AcGeVector3d u, v;
    wipeout->getOrientation(origin, u, v);
    EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(100, 200, 0), AcGeContext::gTol));
    // The stand-in keeps the clip polygon open and closes it when it hands out the boundary.
    const AcGePoint3dArray boundary = wipeout->getVertices();
    ASSERT_EQ(boundary.length(), 5);
    EXPECT_TRUE(boundary[0].isEqualTo(boundary[4], AcGeContext::gTol));
    EXPECT_TRUE(boundary[2].isEqualTo(AcGePoint3d(110, 210, 0), AcGeContext::gTol));
    EXPECT_TRUE(Tarvel::isWipeout(wipeout));
    wipeout->close();
    AcDbLine line;
    EXPECT_FALSE(Tarvel::isWipeout(&line));
    AcDbRasterImage image;
    EXPECT_FALSE(Tarvel::isWipeout(&image));
    AcDbExtents extents;
    EXPECT_EQ(Tarvel::callRasterImage(&line, &extents), Acad::eNotThatKindOfClass);
    EXPECT_EQ(Tarvel::callRasterImage(nullptr, &extents), Acad::eNotThatKindOfClass);
    EXPECT_EQ(Tarvel::callRasterImage(&image, &extents), Acad::eOk);
}

} // namespace
