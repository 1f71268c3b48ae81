// The slide library reader: every input is either refused, leaving the
// library empty, or accepted as slides whose save loads back to the same
// names and bytes.
#include "fuzzseeds.h"

#include "makerlibs/slidelibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

std::vector<unsigned char> Slide(unsigned char tag) {
    const char id[] = "AutoCAD Slide\r\n\x1a";
    std::vector<unsigned char> s(id, id + sizeof(id));
    s.resize(31, 0);
    const unsigned char vector[] = {0, 0, 0, 0, 0xE8, 0x03, tag, 0x01, 0x00, 0xFC};
    s.insert(s.end(), vector, vector + sizeof(vector));
    return s;
}

void WriteSeed(const char* name, const corelib::CSlideLibrary& lib) {
    const std::vector<unsigned char> bytes = lib.Bytes();
    fuzzseeds::Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

// Libraries our writer makes: an empty one and one of two slides.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    corelib::CSlideLibrary empty;
    WriteSeed("empty.slb", empty);
    corelib::CSlideLibrary two;
    two.AddSlide(L"MH", Slide(1));
    two.AddSlide(L"井盖", Slide(2));
    WriteSeed("two.slb", two);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corelib::CSlideLibrary lib;
    if (!lib.Load(data, size)) {
        if (lib.GetCount() != 0) std::abort();
        return 0;
    }
    const std::vector<unsigned char> saved = lib.Bytes();
    corelib::CSlideLibrary back;
    if (!back.Load(saved.data(), saved.size()) || back.GetCount() != lib.GetCount()) std::abort();
    for (int i = 0; i < lib.GetCount(); ++i)
        if (back.GetName(i) != lib.GetName(i) || back.GetSlide(i) != lib.GetSlide(i)) std::abort();
    return 0;
}
