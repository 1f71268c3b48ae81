// Stake list files: any bytes read as stakes of a road with one break (or
// are skipped and counted); no more stakes and skipped lines than the text
// has lines, and the same bytes always read the same way.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "roadstore/brokenchain.h"
#include "routeplan/stakelists/slfile.h"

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
    std::size_t lines = 1;
    for (std::size_t i = 0; i < size; ++i)
        lines += bytes[i] == '\n' ? 1 : 0;
    routeplan::StakeArray first, second;
    const int skipped = routeplan::ParseStakeList(bytes, size, chain, first);
    if (skipped < 0 || static_cast<std::size_t>(skipped) + static_cast<std::size_t>(first.GetSize()) > lines)
        std::abort();
    if (routeplan::ParseStakeList(bytes, size, chain, second) != skipped ||
        second.GetSize() != first.GetSize())
        std::abort();
    for (INT_PTR i = 0; i < first.GetSize(); ++i)
        if (!(first[i] == second[i]) && !(first[i] != first[i] && second[i] != second[i])) std::abort();
    return 0;
}
