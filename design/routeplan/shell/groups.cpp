// The groups an entity belongs to.
#include "shell.h"

#include "db/dbdict.h"
#include "db/dbmain.h"

// A group is a persistent reactor of its members, so the reactors are searched for groups. Found
// ids are appended; entries already in the array also make the result true.
bool GetEntityGroups(AcDbEntity* entity, AcDbObjectIdArray& groups) {
    if (entity == nullptr) return groups.length() > 0;
    const AcDbObjectIdArray reactors = entity->getPersistentReactors();
    for (int i = 0; i < reactors.length(); ++i) {
        AcDbObject* object = nullptr;
        // A reactor that cannot be opened is skipped.
        if (acdbOpenObject(object, reactors[i], AcDb::kForRead) != Acad::eOk || object == nullptr) continue;
        if (AcDbGroup::cast(object) != nullptr) groups.append(reactors[i]);
        object->close();
    }
    return groups.length() > 0;
}
