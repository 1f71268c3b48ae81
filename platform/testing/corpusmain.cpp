// Runs a fuzz target once over a small corpus in the ordinary build (with
// AddressSanitizer and UBSan, as a test): the seeds its writers make, every
// seed cut short at each length, and each seed with every other byte changed
// in turn to a digit, a line end, a minus or a character of GBK text. With
// --seeds-only, the seeds alone (for a target whose inputs are large).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/suite_corpus_XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (!dir) return 1;
    ::setenv("FUZZ_SEEDS", dir, 1);
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(dir);
    if (seeds.empty()) return 1;
    const bool seedsOnly = argc > 1 && std::string(argv[1]) == "--seeds-only";
    const std::string changes[] = {"9", "\n", "-", "\xD6\xD0"};
    for (const std::string& seed : seeds) {
        if (seedsOnly) {
            Run(seed);
            continue;
        }
        for (std::size_t n = 0; n <= seed.size(); ++n)
            Run(seed.substr(0, n));
        for (std::size_t i = 0; i < seed.size(); i += 2)
            for (const std::string& change : changes)
                Run(seed.substr(0, i) + change + seed.substr(i + 1));
    }
    return 0;
}
