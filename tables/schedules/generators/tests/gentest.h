// What the generators' tests share: the table module loaded in a project
// whose product settings file gives the drawing 3 decimals.
#pragma once

#include "schedulestest.h"

#include <optional>
#include <string>

namespace schedulestest {

class GeneratorTest : public SchedulesTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"schedules"}; }
    std::optional<std::wstring> SystemIni() const override { return L"[全局出图设置]\r\n工程精度=3\r\n"; }
};

} // namespace schedulestest
