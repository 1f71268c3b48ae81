// A small module loaded by name in the module and resource tests: it exports
// two functions (one also by ordinal) and registers a string table and a
// custom binary resource of its own.
#include "base/resources.h"
#include "win/module.h"

namespace {

const platform::ResourceRegistration kResources({
    .strings = {{1, L"模块标题"}, {2, L"module two"}},
    .binaries = {{.type = L"XML", .name = 101, .bytes = {'<', 'm', '/', '>'}}},
});

const platform::OrdinalExports kOrdinals({{7, "TestModuleAnswer"}});

} // namespace

extern "C" int TestModuleAnswer() {
    return 42;
}

// The module's own handle, as it finds it itself.
extern "C" HINSTANCE TestModuleSelf() {
    return platform::ThisModule();
}
