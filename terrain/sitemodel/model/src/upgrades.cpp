// The per-drawing lists of objects awaiting upgrade.
#include "sitemodel/model/upgrades.h"

#include <map>

namespace {

std::map<const AcDbDatabase*, std::vector<AcDbObjectId>>& Lists() {
    static std::map<const AcDbDatabase*, std::vector<AcDbObjectId>> lists;
    return lists;
}

} // namespace

namespace sitemodel {

void AddPendingUpgrade(const AcDbDatabase* db, const AcDbObjectId& id) {
    if (db != nullptr && !id.isNull()) Lists()[db].push_back(id);
}

const std::vector<AcDbObjectId>& PendingUpgrades(const AcDbDatabase* db) {
    static const std::vector<AcDbObjectId> none;
    const auto found = Lists().find(db);
    return found == Lists().end() ? none : found->second;
}

void ClearPendingUpgrades(const AcDbDatabase* db) {
    Lists().erase(db);
}

} // namespace sitemodel
