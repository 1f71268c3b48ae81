// Slide files: any bytes draw what they hold, or the background only, within
// the target area.
#include "commonkit/slidedraw.h"
#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "ui/gdi.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

// A new-format slide: the 31-byte header, then a vector, an offset vector,
// common-endpoint vectors, a colour, a solid fill and the end record.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    std::string b("AutoCAD Slide\r\n\x1a", 17); // with its terminating zero
    auto bytes = [&](std::initializer_list<unsigned> list) {
        for (unsigned v : list)
            b.push_back(static_cast<char>(v));
    };
    auto word = [&](unsigned v) { bytes({v & 0xFF, v >> 8}); };
    bytes({0x56, 2}); // type, level
    word(640);        // extents
    word(480);
    bytes({0, 0, 0, 0});                        // aspect ratio
    word(0);                                    // hardware fill
    word(0x1234);                               // byte order
    word(10), word(10), word(200), word(150);   // vector
    bytes({5, 0xFB, 5, 0xFB, 20});              // offset vector
    bytes({10, 0xFE, 0}), bytes({0, 0xFE, 10}); // common endpoints
    bytes({3, 0xFF});                           // colour 3
    bytes({0, 0xFD}), word(0), word(0xF000);    // fill start
    for (unsigned p : {0u, 100u, 100u, 0u})
        bytes({0, 0xFD}), word(p), word(p == 0 ? 0 : 100);
    bytes({0, 0xFD}), word(0), word(0xF000); // fill end
    bytes({0, 0xFC});                        // end
    fuzzseeds::Write("slide.sld", b);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzscratch::Folder scratch("slide_fuzz");
    const std::string& dir = scratch.Path();
    const std::string path = dir + "/s.sld";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const std::wstring file(path.begin(), path.end());
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    KV::slideStruct s;
    s.dc = &dc;
    s.width = 64;
    s.height = 48;
    s.file = file.c_str();
    s.flags = SLD_STRETCH;
    if (KV::SldBlt(&s) != 0) std::abort(); // the file exists and is read
    return 0;
}
