// The stake remarks' flags and the grade labels of a segment.
#include "gradeworks/profilelines/gradenotes.h"

#include "gradeworks/profilelines/designline.h"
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

// Paper millimetres a label keeps from the lines and marks, the step it
// moves along its stretch by, and how much farther off the line it may stand
// where no place at its own distance is clear.
constexpr double kLabelClearMm = 0.5;
constexpr double kLabelStepMm = 1;
constexpr double kLabelFartherMm[] = {0, 1.5, 3};

// A stretch's label in its spot and what it covers.
struct PlacedGradeLabel {
    GradeStretch stretch;
    GradeLabelSpot spot;
    std::array<std::array<AcGePoint2d, 4>, 2> boxes;
};

// Where each stretch's label stands: over its middle where that is clear of
// the segment's lines and marks (PiecesOfSegment), of the labels placed
// before it and inside the profile's grid; else the first clear place under
// the middle, then over or under the stretch a step at a time farther along
// it either way (as far as its middle stays under the label or the label
// over its stretch), then the same a little farther off the line; where
// none is clear, the one that meets the fewest of them.
std::vector<PlacedGradeLabel> PlaceGradeLabels(const CZdmDraw& job, const std::vector<double>& stakes,
                                               const AcGePoint3d& origin, double rulerBase) {
    std::vector<PlacedGradeLabel> placed;
    const std::vector<GradeStretch> stretches = GradeStretches(job, stakes, origin, rulerBase);
    if (stretches.empty()) return placed;
    const int scale = DrawingScale();
    const double paper = scale / 1000.0;
    SegmentLines lines = PiecesOfSegment(job, stakes, origin, rulerBase);
    const double bottom = origin.y;
    const double top = origin.y + job.RulerHeight() * job.m_dVFactor;
    const double clear = kLabelClearMm * paper;
    const auto boxesAt = [&](const GradeStretch& stretch, const GradeLabelSpot& spot) {
        return GradeLabelBoxes(stretch.right, stretch.left, scale, stretch.grade, job.m_dTextHeight,
                               job.m_Table.m_nGradeNotation, spot);
    };
    const auto meetings = [&](const std::array<std::array<AcGePoint2d, 4>, 2>& boxes) {
        int n = 0;
        for (const auto& box : boxes) {
            const bool outside = std::any_of(box.begin(), box.end(), [&](const AcGePoint2d& p) {
                return p.y < bottom + clear || p.y > top - clear;
            });
            n += (outside ? 1 : 0) + (RectangleMeetsLines(box, lines, clear) ? 1 : 0);
        }
        return n;
    };
    for (const GradeStretch& stretch : stretches) {
        const auto middle = boxesAt(stretch, {});
        const double width = middle[1][0].distanceTo(middle[1][1]);
        const double reach = std::max(stretch.right.distanceTo(stretch.left), width) / 2;
        PlacedGradeLabel best{stretch, {}, middle};
        int least = -1;
        for (double farther : kLabelFartherMm) {
            for (int step = 0; least != 0 && step * kLabelStepMm * paper <= reach; ++step) {
                for (int way : {1, -1}) {
                    if (least == 0 || (step == 0 && way < 0)) break;
                    for (bool under : {false, true}) {
                        const GradeLabelSpot spot{under, way * step * kLabelStepMm * paper, farther};
                        const auto boxes = boxesAt(stretch, spot);
                        const int n = meetings(boxes);
                        if (least < 0 || n < least) {
                            least = n;
                            best = {stretch, spot, boxes};
                        }
                        if (least == 0) break;
                    }
                }
            }
            if (least == 0) break;
        }
        for (const auto& box : best.boxes)
            lines.texts.push_back(box);
        placed.push_back(best);
    }
    return placed;
}

} // namespace

bool DrawGradeLabels(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                     double rulerBase) {
    if (stakes.size() < 2 || !HasDesignFile(job)) return false;
    const int scale = DrawingScale();
    AcDbObjectIdArray ids;
    GradeLabelRun run;
    for (const PlacedGradeLabel& label : PlaceGradeLabels(job, stakes, origin, rulerBase))
        DrawGradeLabel(label.stretch.right, label.stretch.left, scale, label.stretch.grade, job.m_dTextHeight,
                       job.m_Table.m_nGradeNotation, ids, label.spot);
    job.TagEntities(ids, kTagDesignLine);
    return true;
}

std::vector<std::array<AcGePoint2d, 4>> GradeLabelsCover(const CZdmDraw& job, const std::vector<double>& stakes,
                                                         const AcGePoint3d& origin, double rulerBase) {
    std::vector<std::array<AcGePoint2d, 4>> boxes;
    for (const PlacedGradeLabel& label : PlaceGradeLabels(job, stakes, origin, rulerBase))
        for (const auto& box : label.boxes)
            boxes.push_back(box);
    return boxes;
}

} // namespace gradeworks
