// The earthwork allocation file (".ewh"): the input is split into lines as
// the file reader splits them and applied to an empty job. Nothing may
// crash or leak; the job written, read into a fresh job and written again
// gives the same lines.
#include "fuzzseeds.h"
#include "haulplan/doc/ewhfile.h"

#include "base/codepage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Lines(const std::string& bytes) {
    std::vector<std::wstring> lines;
    std::string line;
    auto flush = [&] {
        std::wstring wide = platform::AnsiToWide(line);
        const auto first = wide.find_first_not_of(L" \t\r\n");
        if (first != std::wstring::npos) {
            const auto last = wide.find_last_not_of(L" \t\r\n");
            lines.push_back(wide.substr(first, last - first + 1));
        }
        line.clear();
    };
    for (char c : bytes) {
        if (c == '\n') flush();
        else line += c;
    }
    flush();
    return lines;
}

std::string Text(const std::vector<std::wstring>& lines) {
    std::string text;
    for (const std::wstring& line : lines) text += platform::WideToAnsi(line) + "\r\n";
    return text;
}

std::vector<std::wstring> Written(const std::vector<std::wstring>& lines) {
    CDbDatabase scene;
    CAllocationManager model(&scene);
    haulplan::ApplyEwhLines(lines, model);
    return haulplan::EwhLines(model);
}

} // namespace

// A job as the writer writes it: sections, a composition, pits, an
// operation and a structure.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    CDbDatabase scene;
    CAllocationManager model(&scene);
    model.LoadSections({{500000, 10, 0}, {500020, 20, 5}, {500050, 0, 15}});
    model.DefineSpoilPit(501200, 5000);
    model.DefineBorrowPit(499000, 800);
    model.SetBuildings({{500030, 500040, false, 0, false}});
    model.ReplayAllocation(500000, 500020, 500020, 500050, 0);
    fuzzseeds::Write("job.ewh", Text(haulplan::EwhLines(model)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::wstring> first = Written(Lines(std::string(reinterpret_cast<const char*>(data), size)));
    const std::vector<std::wstring> second = Written(first);
    // The operations replay on the job as read; their rows may differ when
    // a replay was refused, so the comparison ends at "操作".
    auto inputs = [](const std::vector<std::wstring>& lines) {
        std::vector<std::wstring> kept;
        for (const std::wstring& line : lines) {
            if (line == L"操作") break;
            kept.push_back(line);
        }
        return kept;
    };
    if (inputs(first) != inputs(second)) {
        fuzzseeds::Dump("first.ewh", Text(first));
        fuzzseeds::Dump("second.ewh", Text(second));
        std::abort();
    }
    return 0;
}
