#include "frame_test.h"

#include "drafting/arxutil.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "win/window.h"

namespace frametest {

TraceLines::TraceLines() {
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

TraceLines::~TraceLines() {
    DestroyWindow(m_window);
}

bool TraceLines::Has(const std::wstring& line) const {
    for (const std::wstring& l : m_lines)
        if (l.find(line) != std::wstring::npos) return true;
    return false;
}

void WriteSettingsRecord(const wchar_t* key, resbuf* items) {
    const int rc = KV::SetXRecord(L"KV_VR_DATA_DICT", key, items);
    acutRelRb(items);
    ASSERT_NE(rc, -1) << "the record was not written";
}

} // namespace frametest
