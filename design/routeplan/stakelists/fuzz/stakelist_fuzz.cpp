// Stake list files: any bytes read as stakes of a road with one break (or
// are skipped and counted); no more stakes and skipped lines than the text
// has lines, the same bytes always read the same way, every stake read is
// one a road can have, and the stakes saved read back as themselves (to the
// drawing's decimals).
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "roadstore/brokenchain.h"
#include "roadstore/roadtol.h"
#include "routeplan/stakelists/slfile.h"

#include "base/codepage.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

CBrokenChain RoadWithBreak() {
    CBrokenChain chain;
    chain.AddOneBC(1000, 900);
    return chain;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    static const fuzzscratch::Folder seeds("stakelist_seed");
    const std::string dir = seeds.Path();
    const std::string path = dir + "/R1.sl";
    const CBrokenChain chain = RoadWithBreak();
    CStringArray lines;
    for (double stake : {0.0, 20.0, 999.5, 1000.5, 1234.5678})
        lines.Add(chain.GetBCStake(stake, false));
    if (routeplan::WriteStakeListFile(CString(std::wstring(path.begin(), path.end())), lines)) {
        const std::string written = Bytes(path);
        fuzzseeds::Write("R1.sl", written);
        fuzzseeds::Write("R1-lf.sl", "\xEF\xBB\xBF; hand made\na10\nb950\nabc\n");
    }
    std::remove(path.c_str());
    ::rmdir(dir.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CBrokenChain chain = RoadWithBreak();
    const char* bytes = reinterpret_cast<const char*>(data);
    // Its lines as the text rule ends them: LF, CR LF or a CR alone.
    std::size_t lines = 1;
    for (std::size_t i = 0; i < size; ++i)
        lines += bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] != '\n')) ? 1 : 0;
    routeplan::StakeArray first, second;
    const int skipped = routeplan::ParseStakeList(bytes, size, chain, first);
    if (skipped < 0 || static_cast<std::size_t>(skipped) + static_cast<std::size_t>(first.GetSize()) > lines)
        std::abort();
    if (routeplan::ParseStakeList(bytes, size, chain, second) != skipped ||
        second.GetSize() != first.GetSize())
        std::abort();
    for (INT_PTR i = 0; i < first.GetSize(); ++i)
        if (!(first[i] == second[i]) || !(std::fabs(first[i]) <= road::kMostStake)) std::abort();
    // Saved and read again: as many stakes, each within the written decimals.
    CStringArray saved;
    routeplan::StakeListLines(first, chain, saved);
    std::string text;
    for (INT_PTR i = 0; i < saved.GetSize(); ++i)
        text += platform::WideToAnsi(saved[i].GetString()) + "\r\n";
    routeplan::StakeArray back;
    if (routeplan::ParseStakeList(text.data(), text.size(), chain, back) != 0 || back.GetSize() != first.GetSize())
        std::abort();
    for (INT_PTR i = 0; i < first.GetSize(); ++i)
        if (!(std::fabs(back[i] - first[i]) < road::kSameStake)) std::abort();
    return 0;
}
