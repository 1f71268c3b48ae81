// The lines the tests' reader scripts print for the test to parse: fields
// separated by tabs, a backslash, line feed, carriage return or tab inside a
// field written as "\\", "\n", "\r" or "\t".
#pragma once

#include <string>
#include <vector>

namespace suitetest {

// The fields of such a line, each read back.
std::vector<std::string> ReaderFields(const std::string& line);

} // namespace suitetest
