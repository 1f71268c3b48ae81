// The LISP functions whose work is not in the module yet, and the one that
// does nothing by design. A function that arrives gets its own handler in
// the table and leaves the usage list here.
#include "shell.h"

#include "modulekit/lisptable.h"

#include "ed/aced.h"

#include <cwchar>

namespace planworks::shell {
namespace {

struct PendingUsage {
    const wchar_t* name;
    const wchar_t* arguments; // in LISP notation, "" without arguments
};

// The argument forms of the functions still to come.
constexpr PendingUsage kPendingUsages[] = {
    {L"planworks_drawformation", L"int"},
};

const wchar_t* PendingArguments(const wchar_t* name) {
    for (const PendingUsage& usage : kPendingUsages)
        if (std::wcscmp(usage.name, name) == 0) return usage.arguments;
    return L"";
}

} // namespace

int PendingFn() {
    resbuf* args = acedGetArgs(); // read and left alone
    (void)args;
    const wchar_t* name = LispFunctions().CurrentName();
    const wchar_t* arguments = PendingArguments(name);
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
