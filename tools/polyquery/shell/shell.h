// The module's shell: its description for the entry point and its LISP
// table (codes are the row positions, from 1).
#pragma once
#pragma GCC visibility push(default)

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

namespace polyquery::shell {

const modulekit::LispTable& LispFunctions();
const modulekit::Module& ModuleDescription();

} // namespace polyquery::shell

#pragma GCC visibility pop
