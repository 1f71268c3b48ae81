// Saved documents and workbooks printed by LibreOffice, an independent
// reader: what a designer's printout holds.
#pragma once

#include <string>
#include <vector>

namespace suitetest {

// The saved file `path` (a sandbox path) printed to PDF by LibreOffice
// (soffice --convert-to pdf) beside it: its page count as pdfinfo reads it
// and its text as pdftotext reads it, in page order.
struct PrintedFile {
    int pages = 0;
    std::wstring text;

    // The text of each page, in order (pdftotext ends a page with a form
    // feed).
    std::vector<std::wstring> Pages() const {
        std::vector<std::wstring> out;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find(L'\f', start)) != std::wstring::npos; start = end + 1)
            out.push_back(text.substr(start, end - start));
        if (start < text.size()) out.push_back(text.substr(start));
        return out;
    }
};
// False when LibreOffice or poppler's tools are not installed (the caller
// skips, or fails under SUITE_REQUIRE_ORACLES); a conversion that fails is
// a test failure and leaves `printed` empty.
bool PrintWithLibreOffice(const std::wstring& path, PrintedFile& printed);

} // namespace suitetest
