// Module resources kept as data in each module's code: string tables, dialog
// templates, menus, bitmaps, icons and custom binary resources, found through
// the resource-handle stack. Lower layers (CString::LoadString) reach the
// string tables through this header; platform/win builds the Win32 calls on it
// (FindResource, LoadString, AfxSetResourceHandle … in win/resource.h).
//
// Registering a module's resources
// --------------------------------
// Each module (shared library or program) describes its resources once, at
// static-initialisation time, in one of its own .cpp files:
//
//     static const platform::ResourceRegistration kResources({
//         .strings = {{1, L"道路提示"}, {IDS_SAVE, L"是否保存?"}},
//         .dialogs = {{.id = IDD_OPTIONS, .caption = L"选项", .style = 0x80C800C4,
//                      .rect = {0, 0, 200, 120}, .fontName = L"新宋体", .fontSize = 9,
//                      .controls = {{IDOK, L"Button", L"确定", 0x50010001, {140, 100, 50, 14}}}}},
//         .menus = {{IDR_POPUP, {{L"弹出", 0, MF_POPUP, {{L"复制", ID_COPY}, {L"删除", ID_DELETE}}}}}},
//         .binaries = {{.type = L"XML", .name = IDR_PROJECT_TEMPLATE, .file = L"res\\project.xml"},
//                      {.type = RT_BITMAP, .name = IDB_LOGO, .bytes = {0x42, 0x4D /* … */}}},
//     });
//
// The registration finds the module it lives in by its own address, so the
// tables belong to that module's instance handle (the handle LoadLibrary and
// GetModuleHandle give for it). A binary resource holds its bytes (`bytes`, or
// `data`/`size` pointing at static data of the module) or names a file
// (`file`, a Windows path; relative paths are taken from the module's folder),
// read on first use. The registration is undone when the module is unloaded.
//
// Lookups through the resource-handle stack search the current resource module
// first (AfxGetResourceHandle), then every other registered module in the order
// they registered, as extension modules are searched.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstddef>
#include <string>
#include <vector>

// Resource names and types: small integers carried in a pointer, or text.
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEW(i)
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#endif
#ifndef RT_CURSOR
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_HTML MAKEINTRESOURCE(23)
#endif

namespace platform {

// An integer id or a text name (compared without regard to case), as Windows
// resource names and types are. Built from an integer, from MAKEINTRESOURCE
// or from text.
struct ResourceId {
    ResourceId() = default;
    ResourceId(int id) : number(static_cast<UINT>(id)) {}
    ResourceId(UINT id) : number(id) {}
    ResourceId(const wchar_t* nameOrIntResource);
    bool IsNumber() const { return name.empty(); }
    bool operator==(const ResourceId& other) const;

    UINT number = 0;
    std::wstring name; // upper-cased text name; empty for numbers
};

struct StringResource {
    UINT id = 0;
    std::wstring text{};
};

// A rectangle in dialog units: left, top, width, height.
struct DialogRect {
    short x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogControlTemplate {
    UINT id = 0;                // control id (IDC_STATIC is -1)
    std::wstring windowClass{}; // "Button", "Edit", "Static", "ComboBox", "SysListView32" …
    std::wstring caption{};
    DWORD style = 0;
    DialogRect rect{};
    DWORD exStyle = 0;
};

struct DialogTemplate {
    UINT id = 0;
    std::wstring caption{};
    DWORD style = 0;
    DialogRect rect{};
    std::wstring fontName{};
    WORD fontSize = 0;
    std::vector<DialogControlTemplate> controls{};
    DWORD exStyle = 0;
    UINT menuId = 0;
};

struct MenuItemTemplate {
    std::wstring text{}; // empty with MF_SEPARATOR
    UINT id = 0;         // command id; 0 for popups and separators
    UINT flags = 0;      // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED …
    std::vector<MenuItemTemplate> popup{};
};

struct MenuTemplate {
    UINT id = 0;
    std::vector<MenuItemTemplate> items{};
};

struct BinaryResource {
    ResourceId type{}; // RT_BITMAP, RT_GROUP_ICON, RT_RCDATA, or a name such as L"XML"
    ResourceId name{};
    std::vector<BYTE> bytes{};  // the data, or
    const void* data = nullptr; // static data of the module, `size` bytes, or
    std::size_t size = 0;
    std::wstring file{}; // a file, read on first use
};

struct ResourceTable {
    std::vector<StringResource> strings{};
    std::vector<DialogTemplate> dialogs{};
    std::vector<MenuTemplate> menus{};
    std::vector<BinaryResource> binaries{};
};

// Registers the tables of the module containing this object (see the top of
// this file); unregisters them when destroyed.
class ResourceRegistration {
public:
    explicit ResourceRegistration(ResourceTable table);
    ~ResourceRegistration();
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;
    HINSTANCE Module() const { return m_module; }

private:
    HINSTANCE m_module;
};

// Adds tables to `module` explicitly (merged with what it holds; a later entry
// with the same id replaces an earlier one). Returns false for a null module.
bool RegisterResources(HINSTANCE module, ResourceTable table);
void UnregisterResources(HINSTANCE module);

// ---------------------------------------------------------------------------
// Module identity: every loaded module has a 32-bit instance handle. The
// program itself is 0x00400000; shared libraries get stable values by file.

HINSTANCE ExecutableModule();
// The module whose code or data holds `address` (the program when unknown).
HINSTANCE ModuleFromAddress(const void* address);
// The handle of the shared library at native path `nativeFile` (made on first
// use, the same value for the same file for the life of the process).
HINSTANCE ModuleForFile(const std::string& nativeFile);
// The native file of a module; empty when the handle is unknown.
std::string ModuleFile(HINSTANCE module);

// The calling module's own handle. Each module compiles its own copy of this
// function (internal linkage), so the address it takes lies in that module.
namespace {
[[maybe_unused]] HINSTANCE ThisModule() {
    static const char anchor = 0;
    return ModuleFromAddress(&anchor);
}
} // namespace

// ---------------------------------------------------------------------------
// The resource-handle stack: one current resource module for the process (as
// the program's module state has), the program until set.

HINSTANCE CurrentResourceModule();
// Sets the current resource module and gives the previous one.
HINSTANCE SetCurrentResourceModule(HINSTANCE module);

// Makes `module` current for the life of the object.
class ResourceModuleScope {
public:
    explicit ResourceModuleScope(HINSTANCE module) : m_previous(SetCurrentResourceModule(module)) {}
    ~ResourceModuleScope() { SetCurrentResourceModule(m_previous); }
    ResourceModuleScope(const ResourceModuleScope&) = delete;
    ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

private:
    HINSTANCE m_previous;
};

// ---------------------------------------------------------------------------
// Lookups. With a null `module` they search the current resource module, then
// the others; with a module, only that module. Results stay valid until the
// module's registration goes away.

// Loads string `id` from the current resource module (top of the resource
// handle stack, falling back to the process's modules); false when absent.
bool LoadStringResource(UINT id, std::wstring& out);
const std::wstring* FindStringResource(HINSTANCE module, UINT id);
const DialogTemplate* FindDialogResource(HINSTANCE module, UINT id, HINSTANCE* foundIn = nullptr);
const MenuTemplate* FindMenuResource(HINSTANCE module, UINT id, HINSTANCE* foundIn = nullptr);

// A binary resource's bytes, loaded (from its file when it names one).
struct BinaryResourceData {
    const BYTE* data = nullptr;
    std::size_t size = 0;
    HINSTANCE module = nullptr;
    bool loaded = false; // false: found but its file could not be read
};
// Null when absent; `type` and `name` as ResourceId.
const BinaryResource* FindBinaryResource(HINSTANCE module, const ResourceId& type, const ResourceId& name,
                                         HINSTANCE* foundIn = nullptr);
BinaryResourceData LoadBinaryResource(const BinaryResource& resource, HINSTANCE module);

// Every module that registered resources, in registration order.
std::vector<HINSTANCE> ResourceModules();

} // namespace platform

#pragma GCC visibility pop
