// The host's hatch table: the standard patterns a hatch can name, as the
// host's hatch pattern palette offers them.
#pragma once
#pragma GCC visibility push(default)

#include <string>
#include <vector>

namespace dbhatch {

// The names of the standard patterns, "SOLID" first, in the table's order.
std::vector<std::wstring> standardPatternNames();

} // namespace dbhatch

#pragma GCC visibility pop
