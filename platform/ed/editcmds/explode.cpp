#include "ed/editkit.h"

namespace ed::detail {

void AddExplodeChangeCommands(std::vector<BuiltinEntry>&) {}

} // namespace ed::detail
