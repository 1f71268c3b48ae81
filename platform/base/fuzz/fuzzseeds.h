// Seeds for the fuzz targets, made by the suite's own writers when a run
// starts: scripts/fuzz names the working corpus in FUZZ_SEEDS, and each
// target's LLVMFuzzerInitialize writes a few valid inputs there, so the seeds
// always match what the writers make today and no sample file comes from
// elsewhere.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzseeds {

// Where seeds go; empty when the run named no corpus.
inline std::string Folder() {
    const char* dir = std::getenv("FUZZ_SEEDS");
    return dir ? dir : "";
}

inline void Write(std::string_view name, std::string_view bytes) {
    const std::string dir = Folder();
    if (dir.empty()) return;
    std::ofstream(dir + "/seed-" + std::string(name), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// Writes what a failed check compared into FUZZ_DUMP (a folder), when set,
// so that a developer reproducing a finding sees both sides.
inline void Dump(std::string_view name, std::string_view bytes) {
    const char* dir = std::getenv("FUZZ_DUMP");
    if (!dir) return;
    std::ofstream(std::string(dir) + "/" + std::string(name), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace fuzzseeds
