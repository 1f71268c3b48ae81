// The road product in a test's sandbox for the report table module: the
// installation T:\Road, the project T:\Prj made current, the application
// information read, one drawing with the module loaded.
#pragma once

#include "roadtest/projecttest.h"

#include "mfc/collections.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace reporttest {

using roadtest::kInstall;
using roadtest::kProject;

class ReportTest : public roadtest::ProjectTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"reporttables"}; }

    // The project's stake-code database with these (code, name) rows, the
    // first the main road.
    void MakeRoads(std::initializer_list<const wchar_t*> pairs = {L"K1", L"主路"}) {
        CStringArray rows;
        for (const wchar_t* item : pairs)
            rows.Add(item);
        WriteRoads(rows);
    }
};

} // namespace reporttest
