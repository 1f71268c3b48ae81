// The table module as the border commands see it: its export
// "_UpdateTableBorder" records each call for the tests that load it.
#include <string>

namespace {
std::wstring g_calls;
}

extern "C" __attribute__((visibility("default"))) bool _UpdateTableBorder(int paperSize,
                                                                          const wchar_t* name) {
    g_calls += std::to_wstring(paperSize) + L" " + (name ? name : L"") + L";";
    return true;
}

// The calls so far, "<size> <name>;" each; `clear` forgets them.
extern "C" __attribute__((visibility("default"))) const wchar_t* TableBorderCalls(bool clear) {
    static std::wstring answer;
    answer = g_calls;
    if (clear) g_calls.clear();
    return answer.c_str();
}
