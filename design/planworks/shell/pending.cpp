// The LISP functions whose work is not in the module yet, and the one that
// does nothing by design. A function that arrives gets its own handler in
// the table and leaves the usage list here.
#include "shell.h"

#include "modulekit/lispargs.h"
#include "modulekit/lisptable.h"

#include "ed/aced.h"

#include <cwchar>

namespace planworks::shell {
namespace {

struct PendingUsage {
    const wchar_t* name;
    const wchar_t* arguments; // in LISP notation, "" without arguments
    // What an integer first argument of another kind prints; null when the
    // function takes its arguments as they come.
    const wchar_t* notAnInteger = nullptr;
};

// The argument forms of the functions still to come.
constexpr PendingUsage kPendingUsages[] = {
    {L"planworks_drawformation", L"int", L"\n 参数类型错误! Dl_DefineStake (int)"},
};

const PendingUsage* FindPendingUsage(const wchar_t* name) {
    for (const PendingUsage& usage : kPendingUsages)
        if (std::wcscmp(usage.name, name) == 0) return &usage;
    return nullptr;
}

} // namespace

int PendingFn() {
    resbuf* args = acedGetArgs();
    const wchar_t* name = LispFunctions().CurrentName();
    const PendingUsage* usage = FindPendingUsage(name);
    if (usage != nullptr && usage->notAnInteger != nullptr) {
        modulekit::LispArgs in(args);
        in.Int(modulekit::ArgMessage{usage->notAnInteger});
        if (!in) {
            acedRetNil();
            return RTNORM;
        }
    }
    const wchar_t* arguments = usage != nullptr ? usage->arguments : L"";
    acutPrintf(L"\n此功能尚未提供: (%s%s%s)", name, *arguments != 0 ? L" " : L"", arguments);
    acedRetNil();
    return RTNORM;
}

int ReplaceTextStyleFn() {
    resbuf* args = acedGetArgs(); // read and left alone: no value
    (void)args;
    return RTNORM;
}

} // namespace planworks::shell
