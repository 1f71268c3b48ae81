// The fields of the lines the tests' reader scripts print.
#include "testkit/readerfields.h"

namespace suitetest {

std::vector<std::string> ReaderFields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            fields.emplace_back();
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            const char c = line[++i];
            fields.back() += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

} // namespace suitetest
