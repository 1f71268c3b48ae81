// What the generators' tests share: the table module loaded in a project
// whose product settings file gives the drawing 3 decimals.
#pragma once

#include "schedulestest.h"

#include "testkit/sandbox.h"

#include "mfc/cstring.h"

#include <optional>
#include <string>

namespace schedulestest {

class GeneratorTest : public SchedulesTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"schedules"}; }
    std::optional<std::wstring> SystemIni() const override { return L"[全局出图设置]\r\n工程精度=3\r\n"; }
    // A file of the project folder with that text; its stored (relative) path.
    static CString WriteProjectFile(const wchar_t* name, const std::wstring& text) {
        suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\" + name, text);
        return CString(L".\\") + name;
    }
};

} // namespace schedulestest
