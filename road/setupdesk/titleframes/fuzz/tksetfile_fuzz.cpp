// The title-frame settings file reader: any bytes read without a crash or
// leak; the rows it finds are the lines a rewrite replaces, a rewritten row
// reads back as the record it was made of, and a rewrite of the file changes
// no other byte of it.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "tksettable.h"

#include "base/textlines.h"
#include "commonkit/fileutil.h"
#include "mfc/collections.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Writes the input to one scratch file, reads it back both as rows and as full lines, and calls
// std::abort when the row helpers disagree with each other. For each of the names A0 to A4 that
// has a row, the row is parsed, formatted, parsed again and put back, first in a copy of the lines
// and then in the file itself. The scratch file is shared by these passes, so its content has to
// be restored before each replacement in the file.
const std::string& Folder() {
    static const fuzzscratch::Folder dir("tksetfile_fuzz");
    return dir.Path();
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

using setupdesk::CTkSettingFile;
namespace tkset = setupdesk::tkset;

// Lists the fields a round trip has to keep; one that is not compared here can change unnoticed.
bool Same(const CTkSettingFile::tagTkSetting& a, const CTkSettingFile::tagTkSetting& b) {
    return a.name == b.name && a.centerMarks == b.centerMarks && a.zoneMarks == b.zoneMarks &&
           a.countersign == b.countersign && a.countersignLower == b.countersignLower &&
           a.titleBlockType == b.titleBlockType;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("default.cfg",
                     "(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                     "(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                     "(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                     "(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n"
                     "(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n");
    // The awkward cases: a comment and a blank line, bytes above ASCII, a lower-case name, rows
    // out of order, short or unquoted rows, and a last row without a line end.
    fuzzseeds::Write("comments.cfg",
                     "; \xCD\xBC\xBF\xF2\r\n\r\n(\"a3\" \"2\" \"0\" \"1\" \"3\" \"2\" \"0.7\" \"6.5\")\n"
                     "// rest\n  (\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\n"
                     "(A1 1 1)\n(\"A2\")\n(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1\" \"5\" \"25\" \"1\")");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/tkset.cfg";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CStringArray rows, lines;
    // A file that cannot be read ends the run without counting as a finding.
    if (KV::ReadTextFileToStringArray(Wide(path), rows, true, nullptr, nullptr) != KV::FO_OK) return 0;
    if (KV::ReadTextFileToStringArray2(Wide(path), lines, false, nullptr, nullptr) != KV::FO_OK) return 0;
    // The rows are the lines a rewrite counts.
    INT_PTR rowLines = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        rowLines += tkset::IsRowLine(lines[i]) ? 1 : 0;
    if (rowLines != rows.GetSize()) std::abort();

    for (int sheet = 0; sheet < 5; ++sheet) {
        CString name;
        name.Format(L"A%d", sheet);
        // An index among the rows, not among the lines; ReplaceRow below takes the same index
        // together with the full lines.
        const int at = tkset::FindRow(rows, name);
        if (at < 0) continue;
        CTkSettingFile::tagTkSetting record, back;
        tkset::ReadRow(rows[at], name, record);
        const CString row = tkset::FormatRow(record);
        // The records are compared and not the texts, because the row as read may be spaced or
        // quoted differently from the formatted one.
        tkset::ReadRow(row, name, back);
        if (!Same(record, back) || tkset::RowName(row) != name) std::abort();

        CStringArray changed;
        changed.Copy(lines);
        if (!tkset::ReplaceRow(changed, at, row)) std::abort();
        if (changed.GetSize() != lines.GetSize()) std::abort();
        int differing = 0;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            differing += changed[i] != lines[i] ? 1 : 0;
        // None differs when the row already had the formatted text.
        if (differing > 1) std::abort();

        // The file rewritten: the bytes before and after that row as they were.
        const std::string old(reinterpret_cast<const char*>(data), size);
        // The pass for an earlier sheet has rewritten the file, so the input goes back first.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(old.data(), std::streamsize(old.size()));
        if (!tkset::ReplaceRowInFile(Wide(path), at, row)) std::abort();
        std::ifstream in(path, std::ios::binary);
        const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<platform::TextLine> before = platform::SplitTextLines(old), after = platform::SplitTextLines(now);
        if (before.size() != after.size()) std::abort();
        int seen = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            // The counter moves on row lines only: with `at` 1 the first row line gives 0 and is
            // passed over, the second is checked.
            if (!tkset::IsRowLine(CString(before[i].text)) || seen++ != at) continue;
            const platform::TextLine &was = before[i], &is = after[i];
            if (is.text != std::wstring(row.GetString()) || now.compare(0, is.offset, old, 0, was.offset) != 0 ||
                now.compare(is.offset + is.bytes, std::string::npos, old, was.offset + was.bytes) != 0)
                std::abort();
        }
    }
    CStringArray beyond;
    beyond.Copy(lines);
    // One past the last row has to be refused; for a file without rows that is index 0.
    if (tkset::ReplaceRow(beyond, static_cast<int>(rows.GetSize()), L"(\"A0\")")) std::abort();
    return 0;
}
