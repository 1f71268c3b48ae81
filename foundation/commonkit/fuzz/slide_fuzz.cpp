// Slide files: any bytes draw what they hold, or the background only, within
// the target area.
#include "commonkit/slidedraw.h"

#include "ui/gdi.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = [] {
        char pattern[] = "/tmp/slide_fuzz_XXXXXX";
        return std::string(::mkdtemp(pattern));
    }();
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
