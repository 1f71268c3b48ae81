// What the table kinds' tests share: a drawing with the table module
// loaded, and a stream that keeps a copy of every table a page hands it.
#pragma once

#include "schedulestest.h"

#include "schedules/tableentity/tableentity.h"

#include "dbframe/stream.h"

#include <memory>
#include <vector>

namespace schedulestest {

class KindTest : public SchedulesTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"schedules"}; }
};

class TableCatcher : public Tarvel::CStreamAcad {
public:
    void Entity(AcDbEntity* entity, bool keepOwn) override {
        if (const CTableEntity* table = CTableEntity::cast(entity)) tables.emplace_back(new CTableEntity(*table));
        keptOwn = keepOwn;
    }
    std::vector<std::unique_ptr<CTableEntity>> tables;
    bool keptOwn = false;
};

} // namespace schedulestest
