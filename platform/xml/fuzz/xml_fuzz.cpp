// XML documents: bytes in any declared encoding either parse or are refused
// with a reason; a document that parsed writes bytes that parse again to the
// same text.
#include "xml/xmltree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::xml::ParseError error;
    auto doc = platform::xml::ParseBytes(bytes, &error);
    if (!doc) {
        if (error.code == 0) std::abort();
        return 0;
    }
    std::string saved = platform::xml::ToBytes(*doc, false);
    platform::xml::ParseError again;
    auto back = platform::xml::ParseBytes(saved, &again);
    if (!back) std::abort();
    if (platform::xml::ToBytes(*back, false) != saved) std::abort();
    return 0;
}
