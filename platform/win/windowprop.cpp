/*
 * Stores named handles per window in a two-level map, window first and then name, with one mutex
 * around each access. Names are compared exactly, case included. The table holds only handle
 * values and frees nothing they refer to.
 */
#include "win/windowprop.h"

#include "win/window.h"

#include <map>
#include <mutex>
#include <string>

namespace {

struct PropTable {
    std::mutex mutex;
    std::map<HWND, std::map<std::wstring, HANDLE>> windows;
};

PropTable& props() {
    static auto* t = new PropTable; // lives as long as the process
    return *t;
}

} // namespace

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
    if (!name || !*name || !IsWindow(hwnd)) return FALSE;
    auto& t = props();
    std::lock_guard lock(t.mutex);
    // Creates the window's inner map on first use and replaces an earlier value of the same name.
    t.windows[hwnd][name] = data;
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
    if (!name) return nullptr;
    auto& t = props();
    std::lock_guard lock(t.mutex);
    auto w = t.windows.find(hwnd);
    if (w == t.windows.end()) return nullptr;
    auto p = w->second.find(name);
    return p == w->second.end() ? nullptr : p->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
    if (!name) return nullptr;
    auto& t = props();
    std::lock_guard lock(t.mutex);
    auto w = t.windows.find(hwnd);
    if (w == t.windows.end()) return nullptr;
    auto p = w->second.find(name);
    if (p == w->second.end()) return nullptr;
    HANDLE data = p->second;
    w->second.erase(p);
    // Drops the window's entry with its last property, so emptied maps do not pile up.
    if (w->second.empty()) t.windows.erase(w);
    return data;
}
