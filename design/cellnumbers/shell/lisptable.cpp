// The module's LISP table: the function code is the row's position, 1 for
// "testsearch" to 5 for "cellnumbers_tjwg"; codes outside it call nothing.
#include "shell.h"

#include "modulekit/lisptable.h"

namespace cellnumbers::shell {
namespace {

constexpr modulekit::LispFunction kRows[] = {
    {L"testsearch", TestSearchFn}, {L"def", DefFn},
    {L"cellnumbers_dywg", DywgFn}, {L"cellnumbers_sbwg", SbwgFn},
    {L"cellnumbers_tjwg", TjwgFn},
};

const modulekit::LispTable kLisp(L"cellnumbers", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace cellnumbers::shell
