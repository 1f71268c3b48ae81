#include "ed/editkit.h"

namespace ed::detail {

void AddOffsetCommands(std::vector<BuiltinEntry>&) {}

} // namespace ed::detail
