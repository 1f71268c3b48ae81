// The terrain stream reader: every stream is either refused, leaving the
// terrain as it was, or accepted as a mesh that passes the kernel's own
// check, saves to the same bytes it reads back from, and answers a walk
// through it (point location, a section) in bounded time.
#include "check.h"
#include "tinimp.h"
#include "trimesh/tin.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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
