// The grade check and adjustment (gradecheck.h).
#include "sawgutter/design/gradecheck.h"

#include "roadcore/frame/cadview.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"

#include "ed/aced.h"

#include <algorithm>
#include <cmath>

namespace sawgutter {

namespace {

constexpr unsigned short kRedPiece = 1;
constexpr unsigned short kPlainPiece = 7;
// An elevation this close above the kerb top still lies on it.
constexpr double kAboveKerb = road::kSameElevation;
// A grade this close to the limit is at the limit (the division's last bits).
constexpr double kGradeBits = 1e-9;

double Grade(const ZDM::GullyOrShed& a, const ZDM::GullyOrShed& b) {
    const double d = std::fabs(b.stake - a.stake);
    return d > 0 ? std::fabs(b.second - a.second) / d : 0;
}

bool Fails(const ZDM::GullyOrShed& a, const ZDM::GullyOrShed& b, double g) {
    return Grade(a, b) - g <= -kGradeSlack;
}

bool Chosen(const std::vector<double>& chosen, double stake) {
    return std::any_of(chosen.begin(), chosen.end(), [&](double s) { return KV::IsDoubleEQ(s, stake, road::kSameStake); });
}

} // namespace

void CheckGrade(CZZCSketchMap& sketch) {
    const double p = StakeTolerance();
    const double g = sketch.GetMinGrade();
    const std::vector<std::pair<double, double>> bends = sketch.KerbBends();
    for (const CZZCSegData& segment : sketch.Segments()) {
        if (segment.m_arrPointIds.length() <= 1) continue;
        ZDM::CZZCSegMent points;
        sketch.ReadSegmentPoints(segment, points);
        points.SortDataArr();
        for (std::size_t i = 0; i + 1 < points.points.size(); ++i) {
            const ZDM::GullyOrShed& a = points.points[i];
            const ZDM::GullyOrShed& b = points.points[i + 1];
            double ka = 0, kb = 0;
            AcDbObjectId line;
            if (!sketch.KerbElevationAtStake(a.stake, ka, line) || !sketch.KerbElevationAtStake(b.stake, kb, line)) {
                DebugPrintf(L"\n func CheckGrade:计算缘石顶线失败!");
                continue;
            }
            // Both ends in sight.
            CadView::ozm_zm2pt(sketch.ToDrawingPoint(a.stake, a.second), sketch.ToDrawingPoint(b.stake, b.second));
            const double d = b.stake - a.stake;
            if (d < p) continue;
            AcDbObjectId piece;
            if (!CZZCSketchMap::FindLineByEnds(segment.m_arrOtherIds, sketch.ToDrawingPoint(a.stake, a.second),
                                               sketch.ToDrawingPoint(b.stake, b.second), piece))
                continue;
            const double grade = std::fabs(b.second - a.second) / std::fabs(d) * 100;
            bool red = g * 100 - kAboveKerb - grade > kGradeBits;
            red = red || a.second - kAboveKerb > ka || b.second - kAboveKerb > kb;
            // Between its ends, where the kerb top bends.
            double bend = 0, depth = 0;
            if (sketch.FindDepthFault(bends, segment, a, b, bend, depth)) {
                red = true;
                if (depth < 0)
                    acutPrintf(L"\n提示：桩号%.3f～%.3f的街沟在桩号%.3f处沟底高出缘石顶线%.3f米。", a.stake, b.stake, bend,
                               -depth);
                else
                    acutPrintf(L"\n提示：桩号%.3f～%.3f的街沟在桩号%.3f处缘石外露高度为%.3f米，超出了分段的缘石外露高度范围。",
                               a.stake, b.stake, bend, depth);
            }
            KV::SetEntColorIndex(piece, red ? kRedPiece : kPlainPiece);
        }
    }
}

void AdjustPoints(ZDM::CZZCSegMent& segment, const AdjustChoice& choice, const std::vector<double>& chosen) {
    std::vector<ZDM::GullyOrShed>& pts = segment.points;
    const double g = choice.grade;
    const double m = choice.maxChange;
    const bool byHand = choice.mode == 2 || choice.mode == 4;
    const bool onlyFailing = choice.mode == 1 || choice.mode == 3;
    const std::size_t n = pts.size();
    // The kind that changes; its neighbours must be of the other kind.
    const bool changesGully = choice.gullies;
    const double sign = changesGully ? -1.0 : 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        ZDM::GullyOrShed& p = pts[i];
        if (p.gully != changesGully) continue;
        if (byHand && !Chosen(chosen, p.stake)) continue;
        const ZDM::GullyOrShed* q = i > 0 ? &pts[i - 1] : nullptr;
        const ZDM::GullyOrShed* next = i + 1 < n ? &pts[i + 1] : nullptr;
        const auto other = [&](const ZDM::GullyOrShed* x) { return x != nullptr && x->gully != changesGully; };
        // An end point beside a point of the other kind.
        const ZDM::GullyOrShed* side = nullptr;
        if (q == nullptr && other(next)) side = next;
        if (next == nullptr && other(q)) side = q;
        if (side != nullptr) {
            if (onlyFailing && !Fails(p, *side, g)) continue;
            const double e = g * std::fabs(side->stake - p.stake);
            if (choice.method == 0) {
                p.second = side->second + sign * e;
            } else {
                const double target = e < m + kGradeSlack ? side->second + sign * e : p.second + sign * m;
                // A gully is never raised, a watershed never lowered.
                p.second = changesGully ? std::min(p.second, target) : std::max(p.second, target);
            }
            continue;
        }
        if (!other(q) || !other(next)) continue;
        if (onlyFailing && !Fails(*q, p, g) && !Fails(p, *next, g)) continue;
        if (choice.method == 0) {
            const double level = (q->second + next->second + sign * g * std::fabs(next->stake - q->stake)) / 2;
            const bool beyond = changesGully
                                    ? level < q->second - kGradeSlack && level < next->second - kGradeSlack
                                    : level > q->second + kGradeSlack && level > next->second + kGradeSlack;
            if (!beyond) {
                acutPrintf(changesGully ? L"\n提示：桩号%.3f处的雨水口，无法使用此方式进行处理，请使用[单沟编辑]中的[移动雨水口]手工处理。"
                                        : L"\n提示：桩号%.3f处的分水点，无法使用此方式进行处理，请使用[单沟编辑]中的[移动分水点]手工处理。",
                           p.stake);
                continue;
            }
            p.stake = q->stake + std::fabs(q->second - level) / g;
            p.second = level;
            continue;
        }
        const ZDM::GullyOrShed& flatter = Grade(p, *next) < Grade(*q, p) ? *next : *q;
        const double e = g * std::fabs(p.stake - flatter.stake);
        double target = e > m - kGradeSlack ? p.second + sign * m : flatter.second + sign * e;
        target = changesGully ? std::min(p.second, target) : std::max(p.second, target);
        const bool beyond = changesGully ? target < q->second - kGradeSlack && target < next->second - kGradeSlack
                                         : target > q->second + kGradeSlack && target > next->second + kGradeSlack;
        if (!beyond) {
            acutPrintf(changesGully ? L"\n提示：桩号%.3f处的雨水口，比前面或者后面的分水点高，不处理这种情况"
                                    : L"\n提示：桩号%.3f处的分水点，比前面或者后面的雨水口低，不处理这种情况",
                       p.stake);
            continue;
        }
        p.second = target;
    }
}

bool AdjustSegments(CZZCSketchMap& sketch, const AdjustChoice& choice, const std::vector<double>& chosen) {
    SegDataArray segments;
    if (!sketch.LoadSegments(segments)) return false;
    std::vector<ZDM::CZZCSegMent> adjusted;
    for (const CZZCSegData& segment : segments) {
        ZDM::CZZCSegMent points;
        sketch.ReadSegmentPoints(segment, points);
        points.SortDataArr();
        AdjustPoints(points, choice, chosen);
        sketch.EraseSegmentEntities(segment);
        adjusted.push_back(points);
    }
    sketch.Segments().clear();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // The segment keeps its parameters through the redraw.
        CZZCSegData record = segments[i];
        record.m_arrPointIds.setLogicalLength(0);
        record.m_arrOtherIds.setLogicalLength(0);
        sketch.DrawSegment(adjusted[i], record);
        sketch.Segments().push_back(record);
    }
    return sketch.SaveSegments();
}

} // namespace sawgutter
