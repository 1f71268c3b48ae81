// The command line as a host drives it, and the LISP functions it can call.
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "edimpl.h"

int ed::RunCommandLine(const wchar_t* line) {
    return detail::RunCommandText(line ? line : L"");
}

bool ed::IsLispFunctionDefined(const wchar_t* name) {
    return name != nullptr && detail::IsExternal(detail::Upper(name));
}
