// Cutting a sheet into segments that each fit one elevation ruler, and the
// ruler span the segments are cut for.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "ed/aced.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gradeworks {

namespace {

// A span over the ruler by no more than this still fits; ruler bases this
// close are one base.
constexpr double kRulerFitTol = 0.001;
// The elevation no ruler base lies above.
constexpr double kNoElevation = 99999;
// Metres a raised ruler keeps under the whole metre of its lowest line.
constexpr double kRulerRoomUnderLines = 1;
// Spans are rounded up to whole metres by adding this and truncating.
constexpr double kWholeMetreRoundUp = 0.99999999;

double WholeMetresUp(double span) { return std::trunc(span + kWholeMetreRoundUp); }

} // namespace

double CZdmDraw::CurveLabelsOverSpan(double stake) const {
    const auto reach = GetProfileLineDrawers().curveLabelsReach;
    if (m_strDesignPath.IsEmpty() || reach == nullptr) return -std::numeric_limits<double>::infinity();
    return reach(*this, stake) - m_Table.m_dTopMargin;
}

void CZdmDraw::PointExtremes(const SegmentPoints& points, size_t i, double& low, double& high) const {
    const bool ground = !m_strGroundPath.IsEmpty();
    const bool design = !m_strDesignPath.IsEmpty();
    double g = 0;
    double d = 0;
    if (ground) g = points.ground[i].elevation;
    if (design) d = points.design[i].elevation + m_DesignFile.ZdmCalDeltaY(points.stakes[i]);
    if (ground && design) {
        low = std::min(g, d);
        high = std::max(g, d);
    } else {
        low = high = ground ? g : d;
    }
    // The vertical curves' labels over the stake stand under the ruler's
    // top: what they need above the top margin counts as a line.
    high = std::max(high, CurveLabelsOverSpan(points.stakes[i]));
}

double CZdmDraw::RulerBaseOf(const SegmentPoints& points, size_t from, size_t to) const {
    double lowest = kNoElevation;
    for (size_t i = from; i < to; ++i) {
        double low = 0;
        double high = 0;
        PointExtremes(points, i, low, high);
        lowest = std::min(lowest, low);
    }
    return std::floor(lowest) - m_Table.m_dBottomMargin;
}

double CZdmDraw::DrawnRulerBaseOf(const SegmentPoints& points) const {
    double lowest = kNoElevation;
    double highest = -std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < points.stakes.size(); ++i) {
        double low = 0;
        double high = 0;
        PointExtremes(points, i, low, high);
        lowest = std::min(lowest, low);
        highest = std::max(highest, high);
    }
    const double base = std::floor(lowest) - m_Table.m_dBottomMargin;
    // The split measures the span from the lowest line's whole metre, the
    // base stands the bottom margin under it: what a segment keeps over the
    // span (the lines of a steep step, the vertical curves' labels over the
    // lines where a segment of their own would get the same base) takes its
    // ruler up by whole metres into the bottom margin, as far as a metre
    // under the lowest line's whole metre, so that the ruler's top holds
    // them.
    const double over = highest - (std::floor(lowest) + m_Set.m_dRulerSpan);
    if (!(over > kRulerFitTol) || !(lowest < kNoElevation)) return base;
    const double room = std::max(0.0, m_Table.m_dBottomMargin - kRulerRoomUnderLines);
    const double raised = std::min(WholeMetresUp(over - kRulerFitTol), std::floor(room + kRulerFitTol));
    return raised > 0 ? base + raised : base;
}

void CZdmDraw::ReportCurveLabelsWithoutRoom(double stake) {
    for (const double reported : m_curvesWithoutRoom)
        if (std::fabs(reported - stake) < road::kSameStake) return;
    m_curvesWithoutRoom.push_back(stake);
    // The stake as a title writes it, its kilometre always there.
    CString letter;
    const double shown = m_BrokenChain.AdjustStake(stake, letter);
    acutPrintf(L"\n竖曲线%s的标注在标尺内放不下，压在变坡点上：标尺高度不够，请加大标尺高度。",
               DL::StakeToFullDimStr(m_StakeDimSet, shown, &m_dDataEndStake).GetString());
}

void CZdmDraw::AppendPoint(SegmentPoints& to, const SegmentPoints& from, size_t i) const {
    to.stakes.push_back(from.stakes[i]);
    if (!m_strGroundPath.IsEmpty()) to.ground.push_back(from.ground[i]);
    if (!m_strDesignPath.IsEmpty()) to.design.push_back(from.design[i]);
}

bool CZdmDraw::CollectRangeData(double from, double to, SegmentPoints& out) const {
    const double eps = DL::GetDoublePrec(-1);
    const bool ground = !m_strGroundPath.IsEmpty();
    const bool design = !m_strDesignPath.IsEmpty();
    // The stakes are in ascending order (loading sorts them): the range is
    // found by halves, so that a long road's sheets cost no more each.
    const auto first = std::lower_bound(m_arrStakes.begin(), m_arrStakes.end(), from - eps);
    for (auto it = first; it != m_arrStakes.end() && !(*it > to + eps); ++it) {
        const size_t i = static_cast<size_t>(it - m_arrStakes.begin());
        out.stakes.push_back(*it);
        if (ground && i < m_arrGroundPoints.size()) out.ground.push_back(m_arrGroundPoints[i]);
        if (design && i < m_arrDesignPoints.size()) out.design.push_back(m_arrDesignPoints[i]);
    }
    return !out.stakes.empty();
}

bool CZdmDraw::NextSegmentBase(const SegmentPoints& points, size_t first, double& base) const {
    if (first >= points.stakes.size()) {
        base = std::floor(kNoElevation) - m_Table.m_dBottomMargin;
        return true;
    }
    double lo = 0;
    double hi = 0;
    PointExtremes(points, first, lo, hi);
    size_t end = first + 1;
    for (; end < points.stakes.size(); ++end) {
        double low = 0;
        double high = 0;
        PointExtremes(points, end, low, high);
        lo = std::min(lo, low);
        hi = std::max(hi, high);
        if (hi - std::floor(lo) > m_Set.m_dRulerSpan + kRulerFitTol && end - first > 1) break;
    }
    base = RulerBaseOf(points, first, end);
    return true;
}

bool CZdmDraw::SplitSegment(SegmentPoints& remaining, SegmentPoints& segment, SegmentEnd& end) const {
    if (segment.stakes.empty()) return false;
    double lo = 0;
    double hi = 0;
    PointExtremes(segment, 0, lo, hi);
    SegmentPoints local;
    std::swap(local, remaining);
    remaining.Clear();
    // The trial of a segment that would start at the current last point:
    // that point, then the local points from the one being decided on.
    SegmentPoints trial;
    bool taking = true;
    for (size_t j = 0; j < local.stakes.size(); ++j) {
        if (!taking) {
            AppendPoint(remaining, local, j);
            continue;
        }
        double low = 0;
        double high = 0;
        PointExtremes(local, j, low, high);
        lo = std::min(lo, low);
        hi = std::max(hi, high);
        if (hi - std::floor(lo) > m_Set.m_dRulerSpan + kRulerFitTol && segment.stakes.size() > 1) {
            const double now = RulerBaseOf(segment, 0, segment.stakes.size());
            trial.Clear();
            AppendPoint(trial, segment, segment.stakes.size() - 1);
            for (size_t k = j; k < local.stakes.size(); ++k)
                AppendPoint(trial, local, k);
            double next = 0;
            if (!NextSegmentBase(trial, 0, next)) return false;
            if (std::fabs(now - next) >= kRulerFitTol) {
                taking = false;
                AppendPoint(remaining, local, j);
                continue;
            }
        }
        AppendPoint(segment, local, j);
    }
    const size_t last = segment.stakes.size() - 1;
    end.lastStake = segment.stakes[last];
    if (!m_strGroundPath.IsEmpty()) end.lastGround = segment.ground[last];
    if (!m_strDesignPath.IsEmpty()) end.lastDesign = segment.design[last];
    end.rulerBase = DrawnRulerBaseOf(segment);
    end.stakeLength = segment.stakes[last] - segment.stakes[0];
    return true;
}

double CZdmDraw::MaxAdjacentSpan(const ZDM::CZdmZrgFile* ground, const ZDM::CZdmSjgFile* design,
                                 const std::vector<double>& stakes) const {
    double result = 0;
    for (size_t i = 1; i < stakes.size(); ++i) {
        const double s = stakes[i - 1];
        const double t = stakes[i];
        double dlo = 0;
        double dhi = 0;
        if (design != nullptr) {
            double es = 0;
            double et = 0;
            if (!design->ZdmCalSjElev(s, es, true)) es = 0;
            if (!design->ZdmCalSjElev(t, et, true)) et = 0;
            dlo = std::min(es, et);
            dhi = std::max(es, et);
        }
        double glo = 0;
        double ghi = 0;
        if (ground != nullptr) {
            ZDM::CBgzData rs;
            ZDM::CBgzData rt;
            ground->ZdmCalZrElev(s, rs);
            ground->ZdmCalZrElev(t, rt);
            glo = std::min(rs.elevation, rt.elevation);
            ghi = std::max(rs.elevation, rt.elevation);
            for (const ZDM::CBgzData* r : {&rs, &rt}) {
                if (!r->hasElevation2) continue;
                glo = std::min(glo, r->elevation2);
                ghi = std::max(ghi, r->elevation2);
            }
        }
        double lo = 0;
        double hi = 0;
        if (ground != nullptr && design != nullptr) {
            lo = std::min(dlo, glo);
            hi = std::max(dhi, ghi);
        } else if (ground != nullptr) {
            lo = glo;
            hi = ghi;
        } else if (design != nullptr) {
            lo = dlo;
            hi = dhi;
        }
        if (design != nullptr) hi = std::max({hi, CurveLabelsOverSpan(s), CurveLabelsOverSpan(t)});
        result = std::max(result, std::fabs(hi - lo));
    }
    return WholeMetresUp(result);
}

double CZdmDraw::SheetRulerSpan(double areaTop, double rulerBaseY, const std::vector<double>& stakes) const {
    const double span = m_Set.m_dRulerSpan;
    if (!(m_dVFactor > 0)) return span;
    const double topMargin = m_Table.m_dTopMargin;
    // The ruler's top label stands on its top, half its height over it: a
    // text height is kept free under the area's top.
    const double room = (areaTop - rulerBaseY - m_dTextHeight) / m_dVFactor - topMargin - m_Table.m_dBottomMargin;
    if (span <= room + kRulerFitTol) return span;
    const double fit = std::floor(room + kRulerFitTol);
    // No whole metre of profile under the area's top: the sheet cannot be
    // kept inside at this scale.
    if (fit < 1) return span;
    // A segment keeps two stakes, so the lines of its steepest step reach
    // up to a metre (the base's whole metres) more than the step above the
    // segment's base: the top margin takes that much over the span.
    const ZDM::CZdmZrgFile* ground = m_strGroundPath.IsEmpty() ? nullptr : &m_GroundFile;
    const ZDM::CZdmSjgFile* design = m_strDesignPath.IsEmpty() ? nullptr : &m_DesignFile;
    const double step = MaxAdjacentSpan(ground, design, stakes);
    if (step + 1 > fit + topMargin + kRulerFitTol) return std::min(span, std::max(step, fit));
    return fit;
}

bool CZdmDraw::EnsureRulerSpan(const std::vector<double>& breaks, const std::vector<double>& stakes) {
    const double eff = m_Table.m_dRulerTotal - m_Table.m_dTopMargin - m_Table.m_dBottomMargin;
    const ZDM::CZdmZrgFile* ground = m_strGroundPath.IsEmpty() ? nullptr : &m_GroundFile;
    const ZDM::CZdmSjgFile* design = m_strDesignPath.IsEmpty() ? nullptr : &m_DesignFile;
    if (m_Set.m_nRulerStyle == 1) {
        const double a = MaxAdjacentSpan(ground, design, stakes);
        m_Set.m_dRulerSpan = m_Set.m_bUseRulerTotal ? (a > eff + kRulerFitTol ? a : eff) : a;
        return true;
    }
    double need = -1;
    for (size_t i = 1; i < breaks.size(); ++i) {
        SegmentPoints range;
        CollectRangeData(breaks[i - 1], breaks[i], range);
        need = std::max(need, MaxAdjacentSpan(ground, design, range.stakes));
    }
    if (!(eff + kRulerFitTol < need)) {
        m_Set.m_dRulerSpan = eff;
        return true;
    }
    const RulerSpanQuestion question = GetRulerSpanQuestion();
    double span = WholeMetresUp(need);
    if (question == nullptr || !question(WholeMetresUp(need), span)) return false;
    m_Set.m_dRulerSpan = span;
    return true;
}

} // namespace gradeworks
