// Functions of the table whose work lives elsewhere in the module.
#include "shell.h"

#include "routeplan/traverse/traversecommand.h"

void RunTraverseDesign() {
    routeplan::traverse::RunTraverseDesign();
}
