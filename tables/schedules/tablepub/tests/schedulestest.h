// The fixture of the table module's tests: the road product in a sandbox
// (its installation, project and application information) with a drawing
// that has dbframe loaded.
#pragma once

#include "roadtest/projecttest.h"

#include "db/dbdict.h"
#include "db/dbsymtb.h"

namespace schedulestest {

// Survey coordinates for the tests' tables.
inline constexpr double kX = 500000.0, kY = 3000000.0;

// The entries of the drawing's "VORL_TBL"; -1 without the dictionary.
inline int ScheduleEntries(AcDbDatabase* db) {
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbObject* entry = nullptr;
    const Acad::ErrorStatus es = named->getAt(L"VORL_TBL", entry, AcDb::kForRead);
    named->close();
    if (es != Acad::eOk) return -1;
    const AcDbDictionary* dictionary = AcDbDictionary::cast(entry);
    const int count = dictionary != nullptr ? static_cast<int>(dictionary->numEntries()) : -1;
    entry->close();
    return count;
}

class SchedulesTest : public roadtest::ProjectTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }

    // Appends the entity to the drawing's model space and closes it.
    AcDbObjectId AddToModelSpace(AcDbEntity* entity) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }
};

} // namespace schedulestest
