// The fixture of the table command module's tests: the road product in a
// sandbox (installation T:\Road, project T:\Prj made current, application
// information) with one drawing and the module loaded.
#pragma once

#include "roadtest/projecttest.h"

#include "schedules/tableentity/tableentity.h"

#include "testkit/entities.h"

#include "db/dbents.h"
#include "ed/aced.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace scheduleuitest {

using roadtest::kProject;

class ScheduleUiTest : public roadtest::ProjectTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"scheduleui"}; }
    std::optional<std::wstring> SystemIni() const override { return L"[全局出图设置]\r\n工程精度=3\r\n"; }

    // The project's stake-code database with these (code, name) rows, the
    // first the main road.
    void MakeRoads(std::initializer_list<const wchar_t*> pairs = {L"K1", L"主路"}) {
        CStringArray rows;
        for (const wchar_t* item : pairs)
            rows.Add(item);
        WriteRoads(rows);
    }
    // The value of "cmdecho".
    static int Echo() {
        resbuf value;
        if (acedGetVar(L"cmdecho", &value) != RTNORM) return -1;
        return value.resval.rint;
    }
    static void SetEcho(int echo) {
        resbuf value;
        value.restype = RTSHORT;
        value.resval.rint = static_cast<short>(echo);
        acedSetVar(L"cmdecho", &value);
    }
    // The table entities of model space.
    int TableEntities() {
        int count = 0;
        suitetest::ForEachEntity<CTableEntity>(Db(), [&](const CTableEntity&) { ++count; });
        return count;
    }
};

} // namespace scheduleuitest
