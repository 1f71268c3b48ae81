// The terrain stream reader: every stream is either refused, leaving the
// terrain as it was, or accepted as a mesh that passes the kernel's own
// check, saves to the same bytes it reads back from, and answers a walk
// through it (point location, a section) in bounded time.
#include "fuzzseeds.h"
#include "check.h"
#include "tinimp.h"
#include "trimesh/tin.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Streams our writer makes: an empty terrain, and a grid with a break line.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    auto write = [](const char* name, CTin& tin) {
        AcArray<BYTE> data;
        if (tin.Save(data) == 1)
            fuzzseeds::Write(name, std::string_view(reinterpret_cast<const char*>(data.asArrayPtr()),
                                                    std::size_t(data.length())));
    };
    CTin empty;
    write("empty.tin", empty);
    AcGePoint3dArray pts;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            pts.append(AcGePoint3d(500000.0 + i * 10.0 + (j % 2) * 0.3, 3000000.0 + j * 10.0, i + j * 0.5));
    AcGePoint3dArray line;
    line.append(AcGePoint3d(500002.0, 3000003.0, 1.0));
    line.append(AcGePoint3d(500027.0, 3000026.0, 2.0));
    AcGeVoidPointerArray lines;
    lines.append(&line);
    CTin grid(pts, lines, 0, 0, 0);
    write("grid.tin", grid);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AcArray<BYTE> bytes;
    bytes.setLogicalLength(static_cast<int>(size));
    if (size) std::memcpy(bytes.asArrayPtr(), data, size);
    CTin tin;
    if (tin.Load(bytes) != 1) {
        // refused: the empty terrain stays empty
        if (tin.GetPointCount() != 0) std::abort();
        return 0;
    }
    if (!trimesh::CheckMesh(tin.Imp()->mesh, false).empty()) std::abort();
    AcArray<BYTE> saved;
    if (tin.Save(saved) != 1) std::abort();
    CTin again;
    if (again.Load(saved) != 1) std::abort();
    AcArray<BYTE> resaved;
    if (again.Save(resaved) != 1 || resaved.length() != saved.length() ||
        std::memcmp(resaved.asArrayPtr(), saved.asArrayPtr(), std::size_t(saved.length())) != 0)
        std::abort();
    AcGePoint3d lo, hi;
    tin.GetExtents(lo, hi);
    double z = 0;
    tin.Interpolate((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, z);
    return 0;
}
