// The road data's text files: land acquisition (.zdmj) and benching (.wtj).
// The first byte picks the kind; the rest is the file. A file that reads
// writes to text that reads back and writes to the same bytes.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "roadstore/brokenchain.h"
#include "roadstore/wtjfile.h"
#include "roadstore/zdmjfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Widens byte by byte without decoding, so a path has to be plain ASCII to name the same file
// afterwards.
CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

// Writes with `write`, reads back with `read`, writes again: both writes
// give the same bytes.
template <class Write, class Read>
void CheckRoundTrip(const std::string& dir, const char* name, Write write, Read read) {
    // `name` is the extension with its dot, so the files are told apart by "first" and "second",
    // here and in the dumps.
    const std::string first = dir + "/first" + name, second = dir + "/second" + name;
    if (!write(first)) std::abort();
    // `read` has to replace the records that `write` captured; otherwise the second write would
    // repeat the first from the same memory and the comparison would prove nothing.
    if (!read(first)) std::abort();
    if (!write(second)) std::abort();
    const std::string a = Bytes(first), b = Bytes(second);
    if (a != b) {
        fuzzseeds::Dump(std::string("first") + name, a);
        fuzzseeds::Dump(std::string("second") + name, b);
        std::abort();
    }
}

} // namespace

// Writes one small sample of each kind through the real writers when a seed folder is set; without
// one it does nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    static const fuzzscratch::Folder seeds("roadtext_seed");
    const std::string dir = seeds.Path();
    CBrokenChain chain;
    HDM::CZdmjStakeArray zdmj;
    for (int i = 0; i < 3; ++i) {
        HDM::CZdmjStake s;
        // Each slot gets its own value within a stake: stake 2, slot 3 holds 20.0 * 2 + 3 * 1.25 =
        // 43.75.
        for (int slot = 0; slot < 8; ++slot)
            s[slot] = 20.0 * i + slot * 1.25;
        zdmj.Add(s);
    }
    const std::string zpath = dir + "/a.zdmj";
    // The prefix is the kind byte the fuzz entry tests: 'z' is 0x7A, low bit 0, so zdmj; 'w' below
    // is 0x77, low bit 1, so wtj.
    if (HDM::WriteZdmjData(Wide(zpath), zdmj, &chain)) fuzzseeds::Write("a.zdmj", "z" + Bytes(zpath));
    HDM::StakeStepArray wtj;
    HDM::StakeStep step;
    step.m_dStake = 120.5;
    HDM::StepUnit unit;
    HDM::Distance_Elev p;
    p.m_dDist = 3.5;
    p.m_dElev = 101.25;
    unit.m_points.Add(p);
    p.m_dDist = 7;
    p.m_dElev = 100;
    unit.m_points.Add(p);
    step.m_units.Add(unit);
    wtj.Add(step);
    const std::string wpath = dir + "/a.wtj";
    if (HDM::WriteWtjFile(Wide(wpath).GetString(), wtj, &chain))
        fuzzseeds::Write("a.wtj", "w" + Bytes(wpath));
    // The files go first because rmdir removes only an empty directory.
    std::remove(zpath.c_str());
    std::remove(wpath.c_str());
    ::rmdir(dir.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const fuzzscratch::Folder scratch("roadtext_fuzz");
    const std::string& dir = scratch.Path();
    const bool isZdmj = (data[0] & 1) == 0;
    const std::string input = dir + (isZdmj ? "/in.zdmj" : "/in.wtj");
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the reader opens it. A one-byte input gives an empty file.
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    CBrokenChain chain;
    if (isZdmj) {
        HDM::CZdmjStakeArray records;
        double version = 0;
        // Rejected or empty input is no failure. The round trip starts from the parsed records, so
        // the input's own formatting need not survive.
        if (!HDM::ReadZdmjData(Wide(input), records, version, &chain) || records.GetSize() == 0) return 0;
        CheckRoundTrip(
            dir, ".zdmj",
            [&](const std::string& path) { return HDM::WriteZdmjData(Wide(path), records, &chain); },
            [&](const std::string& path) {
                HDM::CZdmjStakeArray back;
                double v = 0;
                if (!HDM::ReadZdmjData(Wide(path), back, v, &chain)) return false;
                // Hands the reread records to the write lambda, which holds `records` by
                // reference.
                records.Copy(back);
                return true;
            });
    } else {
        HDM::StakeStepArray records;
        if (!HDM::ReadWtjFile(Wide(input).GetString(), records, &chain) || records.GetSize() == 0) return 0;
        CheckRoundTrip(
            dir, ".wtj",
            [&](const std::string& path) {
                return HDM::WriteWtjFile(Wide(path).GetString(), records, &chain);
            },
            [&](const std::string& path) {
                HDM::StakeStepArray back;
                if (!HDM::ReadWtjFile(Wide(path).GetString(), back, &chain)) return false;
                records.Copy(back);
                return true;
            });
    }
    return 0;
}
