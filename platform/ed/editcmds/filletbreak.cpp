#include "ed/editkit.h"

namespace ed::detail {

void AddFilletBreakCommands(std::vector<BuiltinEntry>&) {}

} // namespace ed::detail
