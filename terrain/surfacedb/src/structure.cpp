// The terrain structure text: the triangles as polyhedra of one polygon.
#include "surfacedb/surfacedb.h"

#include "makerlibs/corelib.h"
#include "mfc/collections.h"
#include "trimesh/tin.h"

namespace surfacedb {

// Collects the whole text in memory and writes it in one call at the end, so a null argument
// returns before the file is touched. Each triangle adds 13 lines to the outer two.
bool WriteTinStructure(CTin* tin, const wchar_t* path) {
    if (tin == nullptr || path == nullptr) return false;
    CStringArray lines;
    lines.Add(L"NEW STRUC");
    CTinTriangleIterator it;
    tin->GetTriangles(it, 1);
    CTinTriangle t;
    while (it.GetNext(t)) {
        lines.Add(L"NEW POHEDRON");
        lines.Add(L"NEW POGON");
        CTerrainPoint v[3];
        t.GetVertices(v[0], v[1], v[2]);
        for (const CTerrainPoint& p : v) {
            lines.Add(L"NEW POINT");
            CString pos;
            // Fixed three decimals: 11.25 is written as 11.250, and finer differences are lost.
            pos.Format(L"POS E %.3f N %.3f U %.3f", p.GetX(), p.GetY(), p.GetZ());
            lines.Add(pos);
            lines.Add(L"END");
        }
        // Closes the polygon, then its polyhedron.
        lines.Add(L"END");
        lines.Add(L"END");
    }
    lines.Add(L"END");
    return corelib::WriteTextLines(path, lines, true);
}

} // namespace surfacedb
