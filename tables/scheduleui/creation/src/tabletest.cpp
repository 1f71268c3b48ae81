// The developer command that adds an empty table entity.
#include "scheduleui/creation/commands.h"

#include "schedules/tableentity/tableentity.h"

#include "dbframe/dbutil.h"

namespace scheduleui {

void TableTestCommand() {
    auto* table = new CTableEntity(10, 10);
    AcDbObjectId id;
    if (Tarvel::addToModelSpaceAndClose(table, id) != Acad::eOk && id.isNull()) delete table;
}

} // namespace scheduleui
