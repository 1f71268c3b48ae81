// The exaggerated three-dimensional terrain: a regular grid interpolated
// from the kind's elevation points (their own z), triangulated and drawn
// with the vertical factor.
#include "cutfill/networks/tinbuild.h"

#include "roadcore/frame/layers.h"
#include "roadcore/sectiondata/griddata.h"

#include "drafting/cadvar.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "trimesh/tin.h"

#include <memory>

namespace cutfill {
namespace {

// The grid's cells along the longer side of the points' extents.
constexpr int kTerrainGridCells = 50;
constexpr int kDefaultFactor = 10;

struct NeutralVariables3d {
    NeutralVariables3d() { KV::Set0(); }
    ~NeutralVariables3d() { KV::RestoreCADVar(); }
    NeutralVariables3d(const NeutralVariables3d&) = delete;
    NeutralVariables3d& operator=(const NeutralVariables3d&) = delete;
};

} // namespace

bool BuildTerrain3d(const CString& kind) {
    NeutralVariables3d neutral;
    const CString upper = TerrainKind(kind);
    if (upper.IsEmpty()) return true;
    const bool natural = upper == L"ZR";
    const CString app = upper + L"BG";
    const wchar_t* pointLayer = natural ? L"PP-DX-PT" : L"PP-SJ-PT";
    const wchar_t* terrainLayer = natural ? L"PP-DX-3D" : L"PP-SJ-3D";
    if (!DL::MakeDrawingLayer(terrainLayer, true)) return true;
    modulekit::RbChain pointFilter(
        acutBuildList(RTDXF0, L"POINT", 8, pointLayer, -3, 1001, app.GetString(), 0));
    ads_name points;
    if (acedSSGet(L"X", nullptr, nullptr, pointFilter.get(), points) != RTNORM) return true;
    std::int32_t count = 0;
    acedSSLength(points, &count);
    modulekit::RbChain faceFilter(acutBuildList(RTDXF0, L"3DFACE", 8, terrainLayer, 0));
    ads_name faces;
    if (acedSSGet(L"X", nullptr, nullptr, faceFilter.get(), faces) == RTNORM) {
        acedInitGet(0, L"Y N");
        wchar_t answer[512] = {};
        const int rc = acedGetKword(L"\n图中已有三维地形,是否重新构造(Y or N):<N>", answer, 512);
        const bool rebuild = rc == RTNORM && std::wstring(answer) == L"Y";
        if (rebuild) acedCommand(RTSTR, L".erase", RTPICKS, faces, RTSTR, L"", RTNONE);
        acedSSFree(faces);
        if (rc == RTCAN || !rebuild) {
            acedSSFree(points);
            return rc != RTCAN;
        }
    }
    int factor = kDefaultFactor;
    acedInitGet(0, nullptr);
    wchar_t prompt[64];
    std::swprintf(prompt, 64, L"\n>请输入竖向放大系数:<%d>", factor);
    int typed = 0;
    const int rc = acedGetInt(prompt, &typed);
    if (rc == RTNORM)
        factor = typed;
    else if (rc != RTNONE) {
        acedSSFree(points);
        return false;
    }
    acutPrintf(L"\n共有%d个离散点构造三维地形!", static_cast<int>(count));
    acutPrintf(L"正在构造三维地形,请稍候.......\n");
    AcGePoint3dArray positions;
    AcDbExtents extents;
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(points, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        AcDbPoint* point = nullptr;
        if (acdbOpenObject(point, id, AcDb::kForRead) != Acad::eOk) continue;
        positions.append(point->position());
        extents.addPoint(point->position());
        point->close();
    }
    acedSSFree(points);
    AcGePoint3dArray grid;
    CString why;
    if (!KVDem::GridData(positions, extents.minPoint(), extents.maxPoint(), kTerrainGridCells, grid,
                         KVDem::kCubicInterp, &why)) {
        acutPrintf(L"\n不能构造三维地形：%s", why.GetString());
        return true;
    }
    auto tin = std::make_unique<CTin>();
    tin->SetTolerance(kTinTolerance);
    CTerrainPoint last;
    AcArray<int> status;
    if (!grid.isEmpty() && tin->InsertPoints(grid, last, status, nullptr))
        DrawTinFaces(*tin, static_cast<unsigned>(factor > 0 ? factor : 0), terrainLayer);
    return true;
}

} // namespace cutfill
