/*
 * Records what an entity draws, sorts the result, and puts test objects into a drawing. The list
 * from Record goes to Polylines or Texts, and the list from Texts goes on to Strings; drawing
 * order is kept throughout. The database helpers close what they add and return its id, through
 * which a test opens it again.
 */
#include "fixture.h"

#include "db/dbsymtb.h"

#include <gtest/gtest.h>

namespace rotest {

std::vector<AcGiPrimitive> Record(AcDbEntity* entity, AcDbDatabase* db) {
    AcGiRecordingDraw draw(db);
    entity->worldDraw(draw.worldDraw());
    return draw.primitives();
}

std::vector<AcGiPrimitive> Polylines(const std::vector<AcGiPrimitive>& all) {
    std::vector<AcGiPrimitive> out;
    for (const AcGiPrimitive& p : all)
        if (p.kind == AcGiPrimitive::kPolyline) out.push_back(p);
    return out;
}

std::vector<AcGiPrimitive> Texts(const std::vector<AcGiPrimitive>& all) {
    std::vector<AcGiPrimitive> out;
    for (const AcGiPrimitive& p : all)
        if (p.kind == AcGiPrimitive::kText) out.push_back(p);
    return out;
}

std::vector<std::wstring> Strings(const std::vector<AcGiPrimitive>& texts) {
    std::vector<std::wstring> out;
    for (const AcGiPrimitive& p : texts)
        out.push_back(p.text);
    return out;
}

AcDbObjectId AddLinetype(AcDbDatabase* db, const wchar_t* name) {
    AcDbLinetypeTable* table = nullptr;
    EXPECT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLinetypeTableRecord;
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
}

AcDbObjectId Append(AcDbDatabase* db, AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    // Once appended, the entity belongs to the database: the caller must neither delete it nor go
    // on using the pointer after this close.
    entity->close();
    space->close();
    return id;
}

} // namespace rotest
