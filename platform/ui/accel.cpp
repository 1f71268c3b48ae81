#include "ui/accel.h"

#include "base/winconst.h"
#include "ui/app.h"
#include "ui/driver.h"
#include "win/input.h"
#include "win/window.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {
// The table entries in the resource's layout: flags, key, command, padding;
// the last entry's flags carry 0x80.
constexpr WORD kLastEntry = 0x80;

struct Tables {
    std::mutex mutex;
    std::map<ULONG_PTR, std::vector<ACCEL>> byHandle;
    // Loaded resources: the module and resource number or name to the handle.
    std::map<std::pair<HINSTANCE, std::wstring>, ULONG_PTR> loaded;
    ULONG_PTR next = 0x1000;
};
Tables& TheTables() {
    static Tables tables;
    return tables;
}

HACCEL Add(std::vector<ACCEL> entries) {
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    const ULONG_PTR handle = t.next++;
    t.byHandle[handle] = std::move(entries);
    return reinterpret_cast<HACCEL>(handle);
}

std::vector<ACCEL> EntriesOf(HACCEL table) {
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    const auto it = t.byHandle.find(reinterpret_cast<ULONG_PTR>(table));
    return it == t.byHandle.end() ? std::vector<ACCEL>{} : it->second;
}

WORD ReadWord(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
void PutWord(std::vector<BYTE>& out, unsigned value) {
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}

bool Down(int key) {
    return ::GetKeyState(key) < 0;
}

// "key NAME" outside dialogs: the key pressed in the main window's focused
// control, as the dialogs' step presses it.
bool KeyStep(const std::wstring& rest, std::wstring& error) {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd()) {
        error = L"no main window";
        return false;
    }
    return ui::ApplyStep(*main, L"key " + rest, &error);
}

const bool gStepAdded = (ui::SetHostStep(L"key", KeyStep), true);
} // namespace

HACCEL CreateAcceleratorTableW(LPACCEL entries, int count) {
    if (!entries || count <= 0) return nullptr;
    return Add(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    const auto handle = reinterpret_cast<ULONG_PTR>(table);
    for (const auto& [key, loadedHandle] : t.loaded)
        if (loadedHandle == handle) return FALSE; // a resource's table stays
    return t.byHandle.erase(handle) ? TRUE : FALSE;
}

int CopyAcceleratorTableW(HACCEL table, LPACCEL entries, int count) {
    const std::vector<ACCEL> all = EntriesOf(table);
    if (!entries) return static_cast<int>(all.size());
    const int n = std::min<int>(count, static_cast<int>(all.size()));
    for (int i = 0; i < n; ++i)
        entries[i] = all[static_cast<std::size_t>(i)];
    return n;
}

HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name) {
    HINSTANCE foundIn = nullptr;
    const platform::ResourceId id(name);
    const platform::BinaryResource* found = platform::FindBinaryResource(module, RT_ACCELERATOR, id, &foundIn);
    if (!found) return nullptr;
    const std::wstring key = id.IsNumber() ? L"#" + std::to_wstring(id.number) : id.name;
    {
        Tables& t = TheTables();
        std::lock_guard lock(t.mutex);
        const auto it = t.loaded.find({foundIn, key});
        if (it != t.loaded.end()) return reinterpret_cast<HACCEL>(it->second);
    }
    const platform::BinaryResourceData data = platform::LoadBinaryResource(*found, foundIn);
    if (!data.loaded) return nullptr;
    std::vector<ACCEL> entries;
    for (std::size_t at = 0; at + 8 <= data.size; at += 8) {
        const WORD flags = ReadWord(data.data + at);
        entries.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), ReadWord(data.data + at + 2),
                                ReadWord(data.data + at + 4)});
        if (flags & kLastEntry) break;
    }
    if (entries.empty()) return nullptr;
    const HACCEL handle = Add(std::move(entries));
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    t.loaded[{foundIn, key}] = reinterpret_cast<ULONG_PTR>(handle);
    return handle;
}

int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg) {
    if (!window || !msg) return 0;
    const WORD command = ui::AcceleratorCommand(table, *msg);
    if (!command) return 0;
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}

namespace ui {
WORD AcceleratorCommand(HACCEL table, const MSG& msg) {
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (!keyDown && msg.message != WM_CHAR) return 0;
    const std::vector<ACCEL> entries = EntriesOf(table);
    const bool shift = Down(VK_SHIFT), control = Down(VK_CONTROL), alt = Down(VK_MENU);
    for (const ACCEL& e : entries) {
        if (e.fVirt & FVIRTKEY) {
            if (!keyDown || e.key != static_cast<WORD>(msg.wParam)) continue;
            if (((e.fVirt & FSHIFT) != 0) != shift || ((e.fVirt & FCONTROL) != 0) != control ||
                ((e.fVirt & FALT) != 0) != alt)
                continue;
            return e.cmd;
        }
        if (msg.message == WM_CHAR && e.key == static_cast<WORD>(msg.wParam) && ((e.fVirt & FALT) != 0) == alt)
            return e.cmd;
    }
    return 0;
}

platform::BinaryResource AcceleratorResource(UINT id, const std::vector<ACCEL>& entries) {
    std::vector<BYTE> bytes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PutWord(bytes, entries[i].fVirt | (i + 1 == entries.size() ? kLastEntry : 0));
        PutWord(bytes, entries[i].key);
        PutWord(bytes, entries[i].cmd);
        PutWord(bytes, 0);
    }
    return platform::BinaryResource{.type = RT_ACCELERATOR, .name = id, .bytes = std::move(bytes)};
}
} // namespace ui
