#include "ed/editkit.h"

namespace ed::detail {

void AddBlockCommands(std::vector<BuiltinEntry>&) {}

} // namespace ed::detail
