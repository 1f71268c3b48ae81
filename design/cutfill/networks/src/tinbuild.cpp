// The triangle networks of the site terrain and their drawing as 3-D faces.
#include "cutfill/networks/tinbuild.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/sectiondata/terrainaccess.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "trimesh/tin.h"
#include "win/files.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace cutfill {
namespace {

// Restores the drafting variables on every way out.
struct NeutralVariables {
    NeutralVariables() { KV::Set0(); }
    ~NeutralVariables() { KV::RestoreCADVar(); }
    NeutralVariables(const NeutralVariables&) = delete;
    NeutralVariables& operator=(const NeutralVariables&) = delete;
};

// A selection set freed with its holder.
struct Selection {
    ads_name name = {0, 0};
    bool made = false;
    explicit Selection(const resbuf* filter) {
        made = acedSSGet(L"X", nullptr, nullptr, filter, name) == RTNORM;
    }
    ~Selection() {
        if (made) acedSSFree(name);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    long Length() const {
        std::int32_t n = 0;
        if (made) acedSSLength(name, &n);
        return n;
    }
};

// The question about what is already drawn: 1 rebuild (erased), 0 keep,
// -1 cancelled.
int Rebuild(const wchar_t* prompt, Selection& existing) {
    acedInitGet(0, L"Y N");
    wchar_t answer[512] = {};
    const int rc = acedGetKword(prompt, answer, 512);
    if (rc == RTCAN) return -1;
    if (rc == RTNORM && std::wstring(answer) == L"Y") {
        acedCommand(RTSTR, L".erase", RTPICKS, existing.name, RTSTR, L"", RTNONE);
        return 1;
    }
    return 0;
}

// Flat triangles are drawn unless the project's settings say "平三角网" 0.
bool DrawsFlatTriangles() {
    if (g_pVorlAppInfo == nullptr) return true;
    const CString folder = g_pVorlAppInfo->CurPrjDir();
    if (folder.IsEmpty()) return true;
    const CString settings = folder + L"\\kvvrcfg.ini";
    if (!KV::IsExist(settings)) {
        CString installed;
        installed.Format(L"%s\\sys\\kvvrcfg.ini", g_pVorlAppInfo->Location());
        if (KV::IsExist(installed)) CopyFile(installed, settings, FALSE);
    }
    INISetting ini(settings);
    return KV::GetSettingInteger(ini, L"平三角网", 1, L"地形") != 0;
}

} // namespace

CString TerrainKind(const CString& text) {
    CString kind = text;
    kind.Trim();
    kind.MakeUpper();
    return kind == L"ZR" || kind == L"SJ" ? kind : CString();
}

bool BuildTerrainTin(CTin& tin, const CString& kind, bool draw) {
    NeutralVariables neutral;
    const CString upper = TerrainKind(kind);
    if (upper.IsEmpty()) return false;
    const CString app = upper + L"BG";
    CString trimmed = kind;
    trimmed.Trim();
    CString layer;
    layer.Format(L"PP-%s-SJW", trimmed.GetString());
    // Without a blank: the host's pattern match would read " PP-DX-PT".
    const CString points = upper == L"ZR" ? L"PP-DX-PT" : L"PP-SJ-PT,PP-DX-PT";
    // A network drawn without its layer would land on another one: then
    // nothing is drawn. The contours only need the network in memory.
    if (draw) {
        if (!DL::MakeDrawingLayer(layer, true)) return false;
    } else {
        DL::MakeLayer(layer, true);
    }
    {
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE,3DFACE", 8, layer.GetString(), 0));
        Selection existing(filter.get());
        if (existing.Length() > 0) {
            const int answer = Rebuild(L"\n图中已有三角网,是否重新构造(Y or N):<N>", existing);
            if (answer < 0) return false;
            if (answer == 0 && draw) return true;
        }
    }
    AcGePoint3dArray terrain;
    AcArray<AcGePoint3dArray> lines;
    const int count = DL::GetTinTerrainPoints(app, points, terrain, lines, kTerrainPointMerge);
    if (count < 3) {
        acutPrintf(L"\n离散点少于三个，不能构造三角网");
        return false;
    }
    acutPrintf(L"\n共有%d个离散点构造三角网!", count);
    acutPrintf(L" 正在构造三角网,请稍候.......\n");
    tin.SetTolerance(kTinTolerance);
    CTerrainPoint last;
    AcArray<int> status;
    if (!tin.InsertPoints(terrain, last, status, nullptr))
        DebugPrintf(L"\nunexpect insertpoint failed...ptArray.len:%d", terrain.length());
    for (int i = 0; i < lines.length(); ++i) {
        if (lines[i].isEmpty()) continue;
        CTerrainPoint vertex;
        if (!tin.InsertBreakline(lines[i], vertex, nullptr))
            DebugPrintf(L"\nunexpect insertBreakline failed...");
    }
    if (draw) DrawTinFaces(tin, 1, layer);
    return true;
}

int DrawTinFaces(CTin& tin, unsigned factor, const CString& layer) {
    std::vector<CTinTriangle> triangles;
    {
        CTinTriangleIterator it;
        tin.GetTriangles(it, 1);
        CTinTriangle triangle;
        while (it.GetNext(triangle))
            triangles.push_back(triangle);
    }
    const int n = static_cast<int>(triangles.size());
    acedSetStatusBarProgressMeter(L"正在生成三角网，ESC取消", 0, n > 0 ? n - 1 : 0);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* blocks = nullptr;
    if (db == nullptr || db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) {
        acedRestoreStatusBar();
        return 0;
    }
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus opened = blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    blocks->close();
    if (opened != Acad::eOk) {
        acedRestoreStatusBar();
        return 0;
    }
    const bool flat = DrawsFlatTriangles();
    int result = 1;
    for (int i = 0; i < n; ++i) {
        if (acedUsrBrk()) {
            result = 0;
            break;
        }
        acedSetStatusBarProgressMeterPos(i);
        CTerrainPoint a, b, c;
        triangles[static_cast<size_t>(i)].GetVertices(a, b, c);
        AcGePoint3d p[3] = {a.GetPoint(), b.GetPoint(), c.GetPoint()};
        for (AcGePoint3d& corner : p)
            corner.z *= factor;
        if (!flat && KV::IsDoubleEQ(p[0].z, p[1].z) && KV::IsDoubleEQ(p[2].z, p[1].z)) continue;
        auto face = std::make_unique<AcDbFace>(p[0], p[1], p[2], p[2]);
        face->setDatabaseDefaults(db);
        face->setLayer(layer);
        AcDbObjectId id;
        if (space->appendAcDbEntity(id, face.get()) != Acad::eOk) continue;
        face.release()->close();
    }
    space->close();
    acedRestoreStatusBar();
    return result;
}

bool TinElevationRange(CTin& tin, double& lowest, double& highest) {
    lowest = highest = 0;
    CTinTriangleIterator it;
    tin.GetTriangles(it, 1);
    CTinTriangle triangle;
    bool any = false;
    while (it.GetNext(triangle)) {
        CTerrainPoint a, b, c;
        triangle.GetVertices(a, b, c);
        for (const CTerrainPoint& corner : {a, b, c}) {
            const double z = corner.GetPoint().z;
            if (!any || z < lowest) lowest = z;
            if (!any || z > highest) highest = z;
            any = true;
        }
    }
    return any;
}

} // namespace cutfill
