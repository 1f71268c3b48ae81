// The module's LISP table: code 1 "c:kerbfillet" (the command KERBFILLET),
// code 2 "mod_rad"; codes outside it call nothing. A row without a handler
// has not joined the module and is not defined.
#include "shell.h"

#include "kerbfillet/junction/kerbjunction.h"
#include "kerbfillet/radius/kerbradius.h"

#include "modulekit/lisptable.h"

namespace kerbfillet::shell {
namespace {

constexpr modulekit::LispFunction kRows[] = {
    {L"c:kerbfillet", DoKerbFillet},
    {L"mod_rad", ModifyKerbRadius},
};

const modulekit::LispTable kLisp(L"kerbfillet", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace kerbfillet::shell
