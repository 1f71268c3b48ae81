#include "ed/editkit.h"

namespace ed::detail {

void AddBoundaryHatchCommands(std::vector<BuiltinEntry>&) {}

} // namespace ed::detail
