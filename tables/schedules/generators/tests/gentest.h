// What the generators' tests share: the table module loaded in a project
// whose product settings file gives the drawing 3 decimals.
#pragma once

#include "schedulestest.h"

#include "testkit/sandbox.h"

#include "mfc/cstring.h"

#include <optional>
#include <string>
#include <vector>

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
    // Text `text` of every row, in order.
    template <class Rows>
    static std::vector<std::wstring> TextColumn(const Rows& rows, int text) {
        std::vector<std::wstring> texts;
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) texts.emplace_back(rows[i].m_text[text].GetString());
        return texts;
    }
};

} // namespace schedulestest
