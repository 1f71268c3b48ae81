// A road's pieces found from its stake code: what the model built from the
// code takes (m_arrAxisId) is what a walk over the current space finds, the
// curves on "Axis" carrying the road's record in the drawing's order, as the
// drawing changes (erase, undo, redo and unerase, copies, a piece staked
// anew) and in the drawing opened again from a DXF file.
#include "modelfixture.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ge/matrix3d.h"

#include <string>
#include <vector>

namespace {

using namespace modeltest;

class StakeCodeTest : public ModelTest {
protected:
    // Road "K" of three lines, road "K-1" (a code with a pattern character)
    // of two, a centre line without a record, and a line of "K" in paper
    // space, which the model of the current space leaves out.
    void SetUp() override {
        ModelTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            k.push_back(AxisLine(P(100.0 * i, 0), P(100.0 * (i + 1), 0)));
            Stake(k.back(), 100.0 * i, 100.0 * (i + 1));
        }
        for (int i = 0; i < 2; ++i) {
            k1.push_back(AxisLine(P(100.0 * i, 50), P(100.0 * (i + 1), 50)));
            Stake(k1.back(), 100.0 * i, 100.0 * (i + 1), 0, L"K-1");
        }
        loose = AxisLine(P(300, 0), P(350, 0));
        auto* paper = new AcDbLine(P(0, 0), P(10, 0));
        paper->setLayer(L"Axis");
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, Db()->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(space->appendAcDbEntity(id, paper), Acad::eOk);
        paper->close();
        space->close();
        Stake(id, 300, 310);
    }

    // The curves of the current space on "Axis" carrying the road's record,
    // in the space's order.
    static std::vector<AcDbObjectId> Walk(const wchar_t* code) {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        const std::wstring app = std::wstring(L"DOZI_") + code;
        std::vector<AcDbObjectId> out;
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        for (const AcDbObjectId& id : space->entityIds()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            const bool curve = e->isKindOf(AcDbLine::desc()) || e->isKindOf(AcDbArc::desc()) ||
                               e->isKindOf(AcDbPolyline::desc()) || e->isKindOf(AcDb2dPolyline::desc());
            CString layer = e->layer();
            if (resbuf* xd = e->xData(app.c_str())) {
                if (curve && layer.CompareNoCase(L"Axis") == 0) out.push_back(id);
                acutRelRb(xd);
            }
            e->close();
        }
        space->close();
        return out;
    }
    static void ExpectFound(const std::string& step, const wchar_t* code, bool builds) {
        const CRoadStake model(CString(code), false);
        const std::vector<AcDbObjectId> taken(model.m_arrAxisId.begin(), model.m_arrAxisId.end());
        EXPECT_EQ(taken, Walk(code)) << step << ", road " << code;
        EXPECT_FALSE(taken.empty()) << step;
        EXPECT_EQ(model.InitStatus(), builds) << step << ", road " << code;
    }
    static void Erase(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(e->erase(), Acad::eOk);
        e->close();
    }

    std::vector<AcDbObjectId> k, k1;
    AcDbObjectId loose;
};

TEST_F(StakeCodeTest, TheRoadsPiecesAreFoundThroughEraseUndoCopiesRestakingAndFiles) {
    ExpectFound("drawn", L"K", true);
    ExpectFound("drawn", L"K-1", true);
    ASSERT_EQ(Walk(L"K").size(), 3u);

    const int beforeErase = Db()->setUndoMark();
    Erase(k[1]);
    ExpectFound("middle piece erased", L"K", false);
    ASSERT_TRUE(Db()->undoBackTo(beforeErase));
    ExpectFound("erase undone", L"K", true);
    ASSERT_TRUE(Db()->redo());
    ExpectFound("erase redone", L"K", false);
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, k[1], AcDb::kForWrite, true), Acad::eOk);
        EXPECT_EQ(e->erase(false), Acad::eOk);
        e->close();
    }
    ExpectFound("unerased", L"K", true);

    // A copy of a piece of each road, moved away: each road takes its copy.
    const int beforeCopy = Db()->setUndoMark();
    AcDbIdMapping map;
    ASSERT_EQ(Db()->deepCloneObjects(Ids({k[0], k1[1]}), Db()->currentSpaceId(), map), Acad::eOk);
    for (AcDbObjectId original : {k[0], k1[1]}) {
        AcDbIdPair pair(original, AcDbObjectId::kNull, true);
        ASSERT_TRUE(map.compute(pair));
        AcDbEntity* copy = nullptr;
        ASSERT_EQ(acdbOpenObject(copy, pair.value(), AcDb::kForWrite), Acad::eOk);
        copy->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 500, 0)));
        copy->close();
    }
    ExpectFound("copied", L"K", false);
    ExpectFound("copied", L"K-1", false);
    ASSERT_EQ(Walk(L"K").size(), 4u);
    ASSERT_TRUE(Db()->undoBackTo(beforeCopy));
    ExpectFound("copies undone", L"K", true);
    ExpectFound("copies undone", L"K-1", true);

    // The loose line staked as the road's fourth piece.
    Stake(loose, 300, 350);
    ExpectFound("a piece staked", L"K", true);
    ASSERT_EQ(Walk(L"K").size(), 4u);

    ASSERT_EQ(Db()->saveAs(L"T:\\stakecodes.dxf"), Acad::eOk);
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\stakecodes.dxf"), Acad::eOk);
    ExpectFound("opened from the file", L"K", true);
    ExpectFound("opened from the file", L"K-1", true);
    EXPECT_EQ(Walk(L"K").size(), 4u);
}

} // namespace
