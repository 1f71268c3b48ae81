// Picture headers: any bytes give a size within the reader's limits or no
// size at all, and never a read past the bytes given.
#include "db/dbimage.h"
#include "fuzzseeds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // One small header of each kind the reader knows.
    fuzzseeds::Write("png",
                     std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x02\0\0\0\x01\x08\x02\0\0\0", 29));
    std::string bmp(54, '\0');
    bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40, bmp[18] = 3, bmp[22] = 5;
    fuzzseeds::Write("bmp", bmp);
    fuzzseeds::Write("gif", std::string("GIF89a\x2c\x01\xc8\0\0\0\0", 13));
    fuzzseeds::Write("jpeg", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0"
                                         "\xff\xc0\0\x11\x08\x03\0\x04\0\x03",
                                         30));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int w = 0, h = 0;
    if (acdbimage::PixelSize(data, size, w, h) && (w <= 0 || h <= 0 || w > (1 << 30) || h > (1 << 30)))
        std::abort();
    return 0;
}
