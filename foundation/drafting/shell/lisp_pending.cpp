// LISP functions of the library whose work drafting does not offer yet:
// each tells so on the command line and returns nil.
#include "lispargs.h"
#include "lisptable.h"

namespace drafting::shell {

namespace {
int NotAvailable() {
    PrintUnavailable();
    acedRetNil();
    return RTNORM;
}
} // namespace

int lsp_mk3dm() {
    return NotAvailable();
}

} // namespace drafting::shell
