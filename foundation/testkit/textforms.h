// For tests: the forms a good text file comes in. A text written with CR LF
// line ends given with other line ends (LF, a carriage return alone), its
// blanks given as tabs, or its last line end left off.
#pragma once

#include <string>

namespace suitetest {

inline std::wstring InTextForm(const std::wstring& text, const std::wstring& end, bool tabs = false,
                               bool lastEnd = true) {
    std::wstring out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, L"\r\n") == 0) {
            out += end;
            ++at;
        } else {
            out += tabs && text[at] == L' ' ? L'\t' : text[at];
        }
    }
    if (!lastEnd && out.size() >= end.size() && out.compare(out.size() - end.size(), end.size(), end) == 0)
        out.resize(out.size() - end.size());
    return out;
}

} // namespace suitetest
