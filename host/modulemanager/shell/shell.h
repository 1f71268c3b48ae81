// The manager's shell: its description for the entry point, the commands of
// group "KVSYS" and the LISP table of fourteen functions (codes 1 to 14).
#pragma once
#pragma GCC visibility push(default)

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace modulemanager::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();

inline constexpr const wchar_t* kCommandGroup = L"KVSYS";
// The commands in the order they are added; global and local names are one.
inline constexpr const wchar_t* kCommandNames[] = {
    L"PLVLOAD",       L"PLVUNLOAD", L"ICLOAD",  L"ICUNLOAD",  L"KVPELVA",     L"KVYUX",         L"KVVRCONFIGURE",
    L"KVZZC",         L"ZZCLOAD",   L"ZZCUNLOAD", L"KVTRAFFIC", L"TRAFFICLOAD", L"TRAFFICUNLOAD",
};

} // namespace modulemanager::shell

#pragma GCC visibility pop
