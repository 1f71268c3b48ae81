// The bitmap decoder: every input is either refused or gives width x height
// pixels of three bytes, reading nothing outside the input (the sanitizers
// watch the reads of a buffer of exactly the input's size).
#include "bitmapdecode.h"
#include "fuzzseeds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Put(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// A 3 x 2 bitmap file of the depth with the 40-byte header (a grey palette
// for the indexed depths), every pixel byte i % 251.
std::string SeedFile(std::uint32_t bits) {
    const std::uint32_t width = 3, height = 2;
    const std::uint32_t stride = (width * bits + 31) / 32 * 4;
    const std::uint32_t colors = bits <= 8 ? 1u << bits : 0;
    const std::uint32_t offset = 14 + 40 + colors * 4;
    std::string s = "BM";
    Put(s, offset + stride * height, 4);
    Put(s, 0, 4);
    Put(s, offset, 4);
    for (std::uint32_t v : {40u, width, height}) Put(s, v, 4);
    Put(s, 1, 2);
    Put(s, bits, 2);
    for (int i = 0; i < 6; ++i) Put(s, 0, 4);
    for (std::uint32_t i = 0; i < colors; ++i) Put(s, (i * 0x010101u) & 0xFFFFFF, 4);
    for (std::uint32_t i = 0; i < stride * height; ++i) s.push_back(char(i % 251));
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    for (std::uint32_t bits : {1u, 4u, 8u, 16u, 24u, 32u})
        fuzzseeds::Write("bits" + std::to_string(bits) + ".bmp", SeedFile(bits));
    // The same 24-bit bitmap without its file header.
    fuzzseeds::Write("packed24.bmp", SeedFile(24).substr(14));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    scene3d::DecodedBitmap bitmap;
    if (!scene3d::DecodeBitmap(bytes.data(), bytes.size(), bitmap)) {
        if (bitmap.width != 0 || bitmap.height != 0 || !bitmap.rgb.empty()) std::abort();
        return 0;
    }
    if (bitmap.width <= 0 || bitmap.height <= 0) std::abort();
    if (bitmap.rgb.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height) * 3) std::abort();
    return 0;
}
