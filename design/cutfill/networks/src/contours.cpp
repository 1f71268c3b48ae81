// Contours cut from the kind's network and drawn as lightweight polylines.
#include "cutfill/networks/tinbuild.h"

#include "roadcore/frame/layers.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "trimesh/tin.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace cutfill {

// Builds the kind's network, asks for the contour interval, cuts the network level by level from
// its lowest elevation and hands the plan lines with their elevations to DrawContourNodes. Cutting
// is finished before drawing starts, so nothing is drawn when no level gives a line. The first
// character of the kind completes the layer name, Z standing in for an empty one.
void MakeContours(const CString& kind) {
    CString layer;
    layer.Format(L"PP-DX-DGX%c", kind.IsEmpty() ? L'Z' : kind[0]);
    std::unique_ptr<CTin> tin = std::make_unique<CTin>();
    if (!BuildTerrainTin(*tin, kind, false)) return;
    double interval = 10.0;
    acedInitGet(0, nullptr);
    wchar_t prompt[64];
    std::swprintf(prompt, 64, L"\n>请输入等高距:<%.3f>", interval);
    double typed = 0;
    const int rc = acedGetReal(prompt, &typed);
    // Enter keeps the default of 10, and any other answer than a number ends the command.
    if (rc == RTNORM)
        interval = typed;
    else if (rc != RTNONE)
        return;
    double zmin = 0, zmax = 0;
    TinElevationRange(*tin, zmin, zmax);
    KVDem::ContourArray nodes;
    // The test also guards the divisions below; zero or a negative interval leaves the nodes empty
    // and ends in the message.
    if (interval > 0) {
        // The levels from the lowest corner up: the count of whole metres
        // over the interval plus two, and at least every level within the
        // range when the interval is below a metre's fraction.
        const double n = std::trunc(zmax - zmin);
        // From 100 to 100.75 at 0.25, byMetres is 0 + 2 = 2 but byRange is 3 + 1 = 4, which
        // reaches 100.75. From 100 to 103.5 at 1, byMetres gives 5 and byRange 4; the extra level
        // at 104 lies above the range and is skipped for want of lines.
        const long long byMetres = static_cast<long long>(std::trunc(n / interval + 2.0));
        const long long byRange = static_cast<long long>(std::floor((zmax - zmin) / interval)) + 1;
        const long long count = std::max(byMetres, byRange);
        for (long long k = 0; k < count; ++k) {
            const double z = zmin + static_cast<double>(k) * interval;
            CSetOfPolylinesIterator set;
            if (!tin->Contour(z, set) || set.NumPolylines() == 0) continue;
            for (int i = 0; i < set.NumPolylines(); ++i) {
                KVDem::Contour_Node node;
                const AcGePoint3dArray& points = set.Polyline(i);
                for (int j = 0; j < points.length(); ++j)
                    node.m_arrPoints.append(AcGePoint2d(points[j].x, points[j].y));
                node.m_dElevation = z;
                nodes.Add(node);
            }
        }
    }
    if (nodes.GetSize() == 0) {
        acutPrintf(L"\n错误，不能构造三角网!");
        return;
    }
    DrawContourNodes(layer, nodes);
}

// The result is 0 on every path and tells nothing about how many lines were drawn. A cancel keeps
// the contours already appended.
int DrawContourNodes(const CString& layer, const KVDem::ContourArray& nodes) {
    if (!DL::MakeDrawingLayer(layer, true)) return 0;
    const int n = static_cast<int>(nodes.GetSize());
    acedSetStatusBarProgressMeter(L"正在生成等高线，ESC取消", 0, n > 0 ? n - 1 : 0);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* blocks = nullptr;
    AcDbBlockTableRecord* space = nullptr;
    if (db != nullptr && db->getBlockTable(blocks, AcDb::kForRead) == Acad::eOk) {
        if (blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) != Acad::eOk) space = nullptr;
        blocks->close();
    }
    for (int i = 0; space != nullptr && i < n; ++i) {
        if (acedUsrBrk()) {
            acutPrintf(L"\n用户取消操作!");
            break;
        }
        const KVDem::Contour_Node& node = nodes[i];
        auto line = std::make_unique<AcDbPolyline>();
        for (int j = 0; j < node.m_arrPoints.length(); ++j)
            line->addVertexAt(static_cast<unsigned>(j), node.m_arrPoints[j]);
        line->setElevation(node.m_dElevation);
        // The defaults include the current layer, so they must come before setLayer or they would
        // overwrite it.
        line->setDatabaseDefaults(db);
        line->setLayer(layer);
        AcDbObjectId id;
        // The pointer is released only after a successful append, when the database owns the line;
        // otherwise it is deleted here.
        if (space->appendAcDbEntity(id, line.get()) == Acad::eOk) line.release()->close();
        acedSetStatusBarProgressMeterPos(i);
    }
    acedRestoreStatusBar();
    if (space != nullptr) space->close();
    return 0;
}

} // namespace cutfill
