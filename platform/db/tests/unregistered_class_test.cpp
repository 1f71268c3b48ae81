// An object of a class whose module never registered it stays out of the
// drawing: the save that follows would otherwise meet an object without a
// class.
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class NeverRegisteredMark : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(NeverRegisteredMark);
};
ACRX_DXF_DEFINE_MEMBERS(NeverRegisteredMark, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        0, NEVERREGISTEREDMARK, "UnloadedTestApp")

class NeverRegisteredNote : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(NeverRegisteredNote);
};
ACRX_DXF_DEFINE_MEMBERS(NeverRegisteredNote, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        NEVERREGISTEREDNOTE, "UnloadedTestApp")

TEST(UnregisteredClass, AnEntityOfAClassNeverRegisteredIsRefusedAndTheDrawingStillSaves) {
    ASSERT_EQ(NeverRegisteredMark::desc(), nullptr);
    std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(500000.0, 3000000.0, 0), AcGePoint3d(500050.0, 3000020.0, 0));
    AcDbObjectId lineId;
    ASSERT_EQ(ms->appendAcDbEntity(lineId, line), Acad::eOk);
    line->close();

    auto* mark = new NeverRegisteredMark;
    AcDbObjectId markId;
    EXPECT_EQ(ms->appendAcDbEntity(markId, mark), Acad::eWrongObjectType);
    EXPECT_TRUE(markId.isNull());
    EXPECT_TRUE(mark->ownerId().isNull());
    delete mark;

    auto* note = new NeverRegisteredNote;
    EXPECT_EQ(db->addAcDbObject(note), Acad::eWrongObjectType);
    delete note;
    ms->close();

    std::string dxf;
    ASSERT_EQ(acdbDxfWriteString(db.get(), dxf), Acad::eOk);
    EXPECT_NE(dxf.find("LINE"), std::string::npos);
    EXPECT_EQ(dxf.find("NEVERREGISTERED"), std::string::npos);
}
