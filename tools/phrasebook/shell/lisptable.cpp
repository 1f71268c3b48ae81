// The module's LISP table: code 1 "kv_phrasebook".
#include "shell.h"

#include "modulekit/lisptable.h"

namespace phrasebook::shell {
namespace {

constexpr modulekit::LispFunction kRows[] = {
    {L"kv_phrasebook", PhrasebookFn},
};

const modulekit::LispTable kLisp(L"phrasebook", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace phrasebook::shell
