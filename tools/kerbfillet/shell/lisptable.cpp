// The module's LISP table: code 1 "c:kerbfillet" (the command KERBFILLET),
// code 2 "mod_rad"; codes outside it call nothing. Neither handler has
// joined the module yet, so neither name is defined.
#include "shell.h"

#include "modulekit/lisptable.h"

namespace kerbfillet::shell {
namespace {

constexpr modulekit::LispFunction kRows[] = {
    {L"c:kerbfillet", nullptr},
    {L"mod_rad", nullptr},
};

const modulekit::LispTable kLisp(L"kerbfillet", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace kerbfillet::shell
