// The stake remarks' flags and the grade labels of a segment.
#include "gradeworks/profilelines/gradenotes.h"

#include "gradeworks/profilelines/gradelabel.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "drafting/layerinfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gradeworks {
namespace {

// Paper units (times the job's scale) of a remark's flag: the corner's
// offset from the design line and the flag's length.
constexpr double kFlagRiseX = 15;
constexpr double kFlagRiseY = 25;
constexpr double kFlagLength = 8;

bool HasDesignFile(const CZdmDraw& job) {
    return !job.m_strDesignPath.IsEmpty();
}

} // namespace

bool DrawStakeRemarks(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                      double rulerBase) {
    if (!HasDesignFile(job)) return false;
    layerInfo(kProfileRemarkLayer).SetCurLayer();
    if (stakes.size() < 2) return false;
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    std::vector<const ZDM::ZHInfo*> remarked;
    std::vector<double> at;
    for (const ZDM::ZHInfo& item : job.m_arrStakeList) {
        CString remark = item.m_remark;
        remark.Trim();
        if (item.m_stake > s0 - eps && item.m_stake < sn + eps && !remark.IsEmpty()) {
            remarked.push_back(&item);
            at.push_back(item.m_stake);
        }
    }
    std::vector<ZDM::CBgsData> records;
    if (!job.CalcDesignPoints(job.m_strDesignPath, at, records)) {
        DebugPrintf(L"\n计算设计标高出错");
        return false;
    }
    const double k = job.m_dScale;
    const double h = job.m_dTextHeight;
    for (size_t i = 0; i < remarked.size() && i < records.size(); ++i) {
        const double s = remarked[i]->m_stake;
        const double elevation = records[i].elevation + job.m_DesignFile.ZdmCalDeltaY(s);
        const AcGePoint3d v = origin + AcGeVector3d((s - s0) * job.m_dHFactor, (elevation - rulerBase) * job.m_dVFactor, 0);
        const AcGePoint3d corner = v + AcGeVector3d(kFlagRiseX * k, kFlagRiseY * k, 0);
        const AcGePoint3d end = corner + AcGeVector3d(kFlagLength * k, 0, 0);
        const AcGePoint3d middle = corner + AcGeVector3d(kFlagLength * k / 2, 0, 0);
        const AcGePoint3d below = middle - AcGeVector3d(0, h, 0);
        AcDbObjectId id;
        if (job.AddWidthPolyline({v, corner, end}, 0, id)) job.TagEntity(id, kTagDesignLine);
        CString value;
        value.Format(L"%.*f", job.m_nDimPrec, elevation);
        CString remark;
        remark.Format(L"(%s)", remarked[i]->m_remark.GetString());
        const std::pair<CString, std::pair<AcGePoint3d, DL::Justify>> texts[] = {
            {job.StakeLabel(s), {middle, DL::kTopCenter}},
            {value, {middle, DL::kBottomCenter}},
            {remark, {below, DL::kTopCenter}},
        };
        for (const auto& [text, place] : texts)
            job.TagEntity(DL::Text(text.GetString(), place.first, h, place.second, 0), kTagDesignLine);
    }
    return true;
}

namespace {

// A stretch of straight grade on the segment's sheet: its right end, its
// left end and its grade's magnitude.
struct GradeStretch {
    AcGePoint2d right, left;
    double grade = 0;
};

std::vector<GradeStretch> GradeStretches(const CZdmDraw& job, const std::vector<double>& stakes,
                                         const AcGePoint3d& origin, double rulerBase) {
    std::vector<GradeStretch> stretches;
    if (stakes.size() < 2 || !HasDesignFile(job)) return stretches;
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    const auto gradeLine = [&](double s) {
        double z = 0;
        if (!job.m_DesignFile.ZdmCalSjElev(s, z, false)) z = 0;
        return z;
    };
    std::vector<std::pair<double, double>> points{{s0, gradeLine(s0)}, {sn, gradeLine(sn)}};
    for (const SQXSjBg& point : job.m_arrGradePoints)
        if (point.dStake > s0 - eps && point.dStake < sn + eps) points.emplace_back(point.dStake, point.dElev);
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto place = [&](const std::pair<double, double>& point) {
        return AcGePoint2d(origin.x + (point.first - s0) * job.m_dHFactor,
                           origin.y + (point.second - rulerBase) * job.m_dVFactor);
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const auto& [s1, z1] = points[i];
        const auto& [s2, z2] = points[i + 1];
        if (std::abs(s2 - s1) <= eps) continue;
        stretches.push_back({place(points[i + 1]), place(points[i]), std::abs((z2 - z1) / (s2 - s1))});
    }
    return stretches;
}

int DrawingScale() {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    return scale;
}

} // namespace

bool DrawGradeLabels(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                     double rulerBase) {
    if (stakes.size() < 2 || !HasDesignFile(job)) return false;
    const int scale = DrawingScale();
    AcDbObjectIdArray ids;
    GradeLabelRun run;
    for (const GradeStretch& stretch : GradeStretches(job, stakes, origin, rulerBase))
        DrawGradeLabel(stretch.right, stretch.left, scale, stretch.grade, job.m_dTextHeight,
                       job.m_Table.m_nGradeNotation, ids);
    job.TagEntities(ids, kTagDesignLine);
    return true;
}

std::vector<std::array<AcGePoint2d, 4>> GradeLabelsCover(const CZdmDraw& job, const std::vector<double>& stakes,
                                                         const AcGePoint3d& origin, double rulerBase) {
    std::vector<std::array<AcGePoint2d, 4>> boxes;
    const int scale = DrawingScale();
    for (const GradeStretch& stretch : GradeStretches(job, stakes, origin, rulerBase))
        for (const auto& box : GradeLabelBoxes(stretch.right, stretch.left, scale, stretch.grade,
                                               job.m_dTextHeight, job.m_Table.m_nGradeNotation))
            boxes.push_back(box);
    return boxes;
}

} // namespace gradeworks
