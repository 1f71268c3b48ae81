// Argument reading and result helpers of the module's LISP functions: those
// of modulekit, by their short names.
#pragma once
#pragma GCC visibility push(default)

#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"

namespace drafting::shell {

using modulekit::ArgAt;
using modulekit::ArgCount;
using modulekit::ArgMessage;
using modulekit::ArgType;
using modulekit::Fail;
using modulekit::IsNumber;
using modulekit::IsPoint;
using modulekit::LispArgs;
using modulekit::NumberOf;
using modulekit::PointOf;
using modulekit::PrintLines;
using modulekit::RbChain;
using modulekit::RbList;
using modulekit::RetList;

} // namespace drafting::shell

#pragma GCC visibility pop
