// The land model's readers on arbitrary records: each reads or refuses the
// bytes without reading past them; what one reads, written again, reads
// back to the same bytes. The first byte picks the reader.
#include "fuzzseeds.h"

#include "sitemodel/model/graph.h"
#include "sitemodel/model/polylineset.h"
#include "sitemodel/model/slopepattern.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/table.h"
#include "sitemodel/model/varsland.h"

#include "db/dbfiler.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The object readers; one more value picks the polyline set.
constexpr std::uint8_t kReaders = 6;

AcDbObject* Reader(std::uint8_t which) {
    switch (which % (kReaders + 1)) {
    case 0:
        return new CCivilDbVarsLand();
    case 1:
        return new CCivilDbSurfaceStyle();
    case 2:
        return new CCivilDbGraphStyleSectionDataBands();
    case 3:
        return new CCivilDbScheduleTableStyle();
    case 4:
        return new CCivilDbSurfaceTin();
    case 5:
        return new CCivilDbSlopePattern();
    default:
        return nullptr;
    }
}

// The polyline set: read or refused within the bytes, and written again
// the same.
int PolylineSet(const std::uint8_t* data, std::size_t size) {
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    filer.setBuffer(data, size);
    CCivilSetOfPolylines set;
    if (set.dwgInFields(&filer) != Acad::eOk) return 0;
    if (filer.tell() > static_cast<Adesk::Int64>(size)) std::abort();
    AcDbMemoryDwgFiler out(nullptr, AcDb::kFileFiler);
    set.dwgOutFields(&out);
    if (out.size() != static_cast<std::size_t>(filer.tell()) ||
        std::string_view(reinterpret_cast<const char*>(out.buffer()), out.size()) !=
            std::string_view(reinterpret_cast<const char*>(data), out.size()))
        std::abort();
    return 0;
}

std::string Record(std::uint8_t which, const AcDbObject& object) {
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    object.dwgOutFields(&filer);
    std::string bytes(1, static_cast<char>(which));
    bytes.append(reinterpret_cast<const char*>(filer.buffer()), filer.size());
    return bytes;
}

} // namespace

// The records our writers make for blank objects.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    for (std::uint8_t which = 0; which < kReaders; ++which) {
        std::unique_ptr<AcDbObject> blank(Reader(which));
        fuzzseeds::Write("blank" + std::to_string(which), Record(which, *blank));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::unique_ptr<AcDbObject> object(Reader(data[0]));
    if (!object) return PolylineSet(data + 1, size - 1);
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    filer.setBuffer(data + 1, size - 1);
    if (object->dwgInFields(&filer) != Acad::eOk) return 0;
    if (filer.tell() > static_cast<Adesk::Int64>(size - 1)) std::abort();
    // Read once, written and read again it files the same bytes.
    const std::string first = Record(data[0], *object);
    std::unique_ptr<AcDbObject> again(Reader(data[0]));
    AcDbMemoryDwgFiler back(nullptr, AcDb::kFileFiler);
    back.setBuffer(first.data() + 1, first.size() - 1);
    if (again->dwgInFields(&back) != Acad::eOk) std::abort();
    if (Record(data[0], *again) != first) std::abort();
    return 0;
}
