#include "testkit/printers.h"

#include "base/codepage.h"

#include <ostream>

void PrintTo(const CString& s, std::ostream* os) {
    *os << '"' << platform::WideToUtf8(s.str()) << '"';
}
