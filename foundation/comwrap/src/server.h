// The COM module of comwrap: its lock count, the class factory of DbEntity
// and the text of its registration.
#pragma once
#pragma GCC visibility push(default)

#include "base/comserver.h"

#include <string>

namespace comwrap {

class CComwrapModule {
public:
    long Lock();
    long Unlock();
    long LockCount() const;
    // The full path of the module's shared object ("" when it is not known).
    static std::wstring ModulePath();
};

CComwrapModule& Module();

// The registry text form of the DbEntity class id.
std::wstring ClassIdText();

} // namespace comwrap

#pragma GCC visibility pop
