#include "ed/editkit.h"

namespace ed::detail {

void AddTrimCommands(std::vector<BuiltinEntry>&) {}

} // namespace ed::detail
