// The trace window of a test: the lines DebugPrintf sends while an object of
// this class lives (it stands in for the external trace viewer).
#pragma once

#include "base/codepage.h"
#include "base/winconst.h"
#include "win/window.h"

#include <string>
#include <vector>

namespace suitetest {

class TraceLines {
public:
    TraceLines() {
        m_window = platform::CreateWindowHandle(
            L"TraceWin TRACE Window", L"", nullptr, [this](HWND h, UINT m, WPARAM w, LPARAM l) {
                if (m == WM_COPYDATA) {
                    auto* record = reinterpret_cast<COPYDATASTRUCT*>(l);
                    std::string bytes(static_cast<const char*>(record->lpData), record->cbData);
                    m_lines.push_back(platform::AnsiToWide(bytes));
                    return LRESULT(1);
                }
                return DefWindowProc(h, m, w, l);
            });
    }
    ~TraceLines() { DestroyWindow(m_window); }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    const std::vector<std::wstring>& Lines() const { return m_lines; }
    // How many lines hold the text.
    int Count(const std::wstring& text) const {
        int count = 0;
        for (const std::wstring& line : m_lines)
            if (line.find(text) != std::wstring::npos) ++count;
        return count;
    }
    bool Has(const std::wstring& text) const { return Count(text) > 0; }
    void Clear() { m_lines.clear(); }

private:
    HWND m_window = nullptr;
    std::vector<std::wstring> m_lines;
};

} // namespace suitetest
