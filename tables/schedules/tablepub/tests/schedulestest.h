// The fixture of the table module's tests: the road product in a sandbox
// (its installation, project and application information) with a drawing
// that has dbframe loaded.
#pragma once

#include "roadtest/projecttest.h"

namespace schedulestest {

// Survey coordinates for the tests' tables.
inline constexpr double kX = 500000.0, kY = 3000000.0;

class SchedulesTest : public roadtest::ProjectTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
};

} // namespace schedulestest
