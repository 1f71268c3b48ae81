// The natural ground line of a profile segment and its additional ground
// lines.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadcore/frame/drawsettings.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "makerlibs/corelib.h"

#include <algorithm>

namespace gradeworks {

std::vector<AcGePoint3d> CZdmDraw::GroundLineVertices(const std::vector<double>& stakes, const AcGePoint3d& p,
                                                      double e0, const ZDM::CBgzData& g0,
                                                      const ZDM::CBgzData& gn) const {
    std::vector<AcGePoint3d> line;
    if (stakes.size() < 2) return line;
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    auto vertex = [&](double stake, double elevation) {
        return AcGePoint3d(p.x + (stake - s0) * m_dHFactor, p.y + (elevation - e0) * m_dVFactor, 0);
    };
    line.push_back(vertex(s0, g0.elevation));
    if (g0.hasElevation2) line.push_back(vertex(s0, g0.elevation2));
    // The ground points are in stake order: the segment's first one is found
    // by halves, and the walk ends behind the segment.
    const ZDM::CBgzDataArray& points = m_GroundFile.groundPoints;
    INT_PTR low = 0;
    for (INT_PTR high = points.GetSize(); low < high;) {
        const INT_PTR middle = low + (high - low) / 2;
        if (points[middle].stake < s0 + eps) low = middle + 1;
        else high = middle;
    }
    for (INT_PTR i = low; i < points.GetSize() && !(points[i].stake + eps > sn); ++i) {
        const ZDM::CBgzData& point = points[i];
        line.push_back(vertex(point.stake, point.elevation));
        if (point.hasElevation2) line.push_back(vertex(point.stake, point.elevation2));
    }
    if (gn.hasElevation2) line.push_back(vertex(sn, gn.elevation2));
    line.push_back(vertex(sn, gn.elevation));
    return line;
}

bool CZdmDraw::DrawGroundLine(const std::vector<double>& stakes, const AcGePoint3d& p,
                              const AcGePoint3d& anchor, double e0, const std::vector<ZDM::CBgzData>& ground,
                              AcDbObjectId& id) const {
    layerInfo(kGroundLineLayer).SetCurLayer();
    if (stakes.size() < 2 || m_strGroundPath.IsEmpty() || ground.size() < stakes.size()) return false;
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    auto vertex = [&](double stake, double elevation) {
        return AcGePoint3d(p.x + (stake - s0) * m_dHFactor, p.y + (elevation - e0) * m_dVFactor, 0);
    };
    const std::vector<AcGePoint3d> line =
        GroundLineVertices(stakes, p, e0, ground.front(), ground[stakes.size() - 1]);
    if (AddWidthPolyline(line, 0, id)) TagEntity(id, kTagGroundLine);
    if (m_Set.m_bDrawVLines) {
        for (const AcGePoint3d& v : line) {
            AcDbObjectId drop;
            if (KV::CreateLine(v, AcGePoint3d(v.x, anchor.y, 0), drop)) TagEntity(drop, kTagGroundLine);
        }
    }

    for (INT_PTR f = 1; f < m_arrGroundFiles.GetSize(); ++f) {
        const CString& path = m_arrGroundFiles[f];
        if (!corelib::FileExists(path)) continue;
        ZDM::CZdmZrgFile extra;
        CBrokenChain chain = m_BrokenChain;
        if (!extra.Read(path, &chain) || extra.groundPoints.GetSize() < 2) continue;
        const double f0 = extra.groundPoints[0].stake;
        const double fn = extra.groundPoints[extra.groundPoints.GetSize() - 1].stake;
        std::vector<double> at;
        for (INT_PTR i = 0; i < extra.groundPoints.GetSize(); ++i) {
            const double s = extra.groundPoints[i].stake;
            if (s0 + eps < s && s < sn - eps) at.push_back(s);
        }
        if (s0 + eps > f0) at.push_back(s0);
        if (sn + eps < fn) at.push_back(sn);
        std::sort(at.begin(), at.end());
        std::vector<ZDM::CBgzData> records;
        if (!CalcGroundPoints(extra, at, records)) {
            DebugPrintf(L"\n计算自然标高出错");
            continue;
        }
        std::vector<AcGePoint3d> other;
        for (const ZDM::CBgzData& r : records) {
            if (r.stake < s0 - eps || !(r.stake < sn + eps)) continue;
            other.push_back(vertex(r.stake, r.elevation));
            if (r.hasElevation2) other.push_back(vertex(r.stake, r.elevation2));
        }
        AcDbObjectId extraId;
        if (AddWidthPolyline(other, 0, extraId)) TagEntity(extraId, kTagGroundLine);
    }
    return true;
}

} // namespace gradeworks
