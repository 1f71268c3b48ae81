// Broken-chain files: any bytes read as breaks (or are refused); a file that
// reads saves to text that reads back and saves to the same bytes, and the
// stake texts of its lines convert without fault, to stakes a road can have.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "roadstore/brokenchain.h"
#include "roadstore/roadtol.h"

#include "mfc/collections.h"

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    static const fuzzscratch::Folder seeds("brokenchain_seed");
    const std::string dir = seeds.Path();
    CBrokenChain chain;
    chain.AddOneBC(2000.25, 1900);
    chain.AddOneBC(1000, 1100.125);
    const std::string path = dir + "/R1.dl";
    if (chain.SaveBCFile(CString(std::wstring(path.begin(), path.end()))))
        fuzzseeds::Write("R1.dl", Bytes(path) + "b1150\r\n-aK12.5\r\n");
    std::remove(path.c_str());
    ::rmdir(dir.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzscratch::Folder scratch("brokenchain_fuzz");
    const std::string& dir = scratch.Path();
    const std::string input = dir + "/in.dl", first = dir + "/first.dl", second = dir + "/second.dl";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    auto wide = [](const std::string& s) { return CString(std::wstring(s.begin(), s.end())); };

    CBrokenChain chain;
    if (!chain.ReadBCFile(wide(input))) return 0;
    // The text of every line as a stake text, both ways.
    CStringArray lines;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int n = 0; start < text.size() && n < 64; ++n) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const CString line = wide(text.substr(start, end - start));
        start = end + 1;
        // A station a text gives is a stake a road can have, whether the
        // text is one or not.
        for (const bool allowK : {false, true}) {
            double station = 0;
            const bool stake = chain.GetRealStake(line, station, allowK);
            if (!std::isfinite(station) || (stake && !(std::fabs(station) <= road::kMostStake))) std::abort();
        }
        chain.GetBCStake(line, true, true);
    }
    if (!chain.SaveBCFile(wide(first))) std::abort();
    CBrokenChain back;
    if (!back.ReadBCFile(wide(first)) && !chain.IsEmpty()) std::abort();
    if (!back.SaveBCFile(wide(second))) std::abort();
    const std::string a = Bytes(first), b = Bytes(second);
    if (a != b) {
        fuzzseeds::Dump("first.dl", a);
        fuzzseeds::Dump("second.dl", b);
        std::abort();
    }
    return 0;
}
