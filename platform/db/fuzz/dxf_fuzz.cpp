// Drawing files: any text is read into an empty drawing or refused with
// nothing read. A drawing that was read saves to text that reads back, and
// that text saves again to the same text (the round trip loses nothing).
#include "db/dxffile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (acdbDxfReadBuffer(db.get(), reinterpret_cast<const char*>(data), size) != Acad::eOk) return 0;
    std::string saved;
    if (acdbDxfWriteString(db.get(), saved) != Acad::eOk) std::abort();
    auto again = std::make_unique<AcDbDatabase>(false, true);
    if (acdbDxfReadBuffer(again.get(), saved.data(), saved.size()) != Acad::eOk) std::abort();
    std::string resaved;
    if (acdbDxfWriteString(again.get(), resaved) != Acad::eOk) std::abort();
    if (resaved != saved) std::abort();
    return 0;
}
