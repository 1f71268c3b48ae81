#include "ed/editkit.h"

namespace ed::detail {

void AddMinorCommands(std::vector<BuiltinEntry>&) {}

} // namespace ed::detail
