#include "importtext.h"

#include "makerlibs/corelib.h"

#include <cwchar>
#include <limits>

namespace HhQx::importtext {

int SplitFields(const CString& row, CStringArray& fields) {
    CString text = row;
    text.Replace(L'\t', L' ');
    return corelib::SplitText(text, L' ', fields);
}

double LeadingNumber(const CString& field) {
    const double value = std::wcstod(field, nullptr);
    return value == value ? value : 0; // "nan" is no number
}

} // namespace HhQx::importtext

namespace HhQx::importtext {

int LeadingInt(const CString& field) {
    const long long value = std::wcstoll(field, nullptr, 10);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace HhQx::importtext
