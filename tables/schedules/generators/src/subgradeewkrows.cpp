// The subgrade earthwork table's drawing rows from the earthwork results.
#include "schedules/generators/subgradeewkrows.h"

#include "commonkit/strtools.h"
#include "roadcore/frame/drawsettings.h"

#include <algorithm>

namespace schedules {

namespace {

constexpr int kClasses = 6;
// A clearing area counts only when it is not within this of 0 at both ends
// of the interval.
constexpr double kLeastClearing = 0.00001;

double Sum(const double (&areas)[6]) {
    double total = 0.0;
    for (double area : areas)
        total += area;
    return total;
}

bool Present(double area) {
    return !KV::IsDoubleEQ(area, 0.0, kLeastClearing);
}

// The interval from p to s: its length, volumes and the areas shown at p.
void Interval(const HDM::CEwkData& p, const HDM::CEwkData& s, bool clearing, const SubgradeEwkRowsRule& rule,
              CTsfjsDrawData& row) {
    row.m_length = s.m_dStake - p.m_dStake;
    if (!p.m_bValid && !s.m_bValid) {
        if (rule.zeroAreasWithoutSection) row.m_cutArea = row.m_fillArea = 0.0;
        return;
    }
    double cleared = 0.0;
    if (clearing) {
        if (Present(p.m_dClearCut) && Present(s.m_dClearCut))
            cleared = (p.m_dClearCut + s.m_dClearCut) * row.m_length * 0.5;
        if (Present(p.m_dClearFill) && Present(s.m_dClearFill))
            cleared += (p.m_dClearFill + s.m_dClearFill) * row.m_length * 0.5;
    }
    if (clearing || rule.clearingAreaAlways) row.m_cutArea += p.m_dClearCut + p.m_dClearFill;
    row.m_cutVolume = cleared + row.m_length * (Sum(p.m_dCutArea) + Sum(s.m_dCutArea)) * 0.5;
    row.m_fillVolume = row.m_length * (Sum(p.m_dFillArea) + Sum(s.m_dFillArea)) * 0.5;
}

const EarthPro* RangeAt(const EarthProArray& proportions, double stake, const SubgradeEwkRowsRule& rule) {
    const double precision = DL::GetDoublePrec(-1);
    for (INT_PTR k = 0; k < proportions.GetSize(); ++k) {
        const EarthPro& range = proportions[k];
        const double end = range.EndStake() - precision;
        if (range.StartStake() - precision <= stake && (rule.rangeHoldsItsEnd ? stake <= end : stake < end))
            return &range;
    }
    return nullptr;
}

// The fill a class yields in place (percent usable, its factor, with the
// rule its loss); a class without a factor yields none.
double ClassUse(const EarthPro& range, const SoilFactor& factors, int cls, double volume,
                const SubgradeEwkRowsRule& rule) {
    const double factor = factors.Factor(cls);
    if (!(factor > 0.0)) return 0.0;
    const double kept = rule.useTakesLoss ? (100.0 - factors.Loss(cls)) / 100.0 : 1.0;
    return range.Usable(cls) / 100.0 * volume * kept / factor;
}

} // namespace

void SubgradeEwkDrawRows(const HDM::CEwkDataArray& records, const EarthProArray& proportions,
                         const SoilFactor& factors, bool clearing, const SubgradeEwkRowsRule& rule,
                         TsfjsDrawArray& rows) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const HDM::CEwkData& p = records[i];
        CTsfjsDrawData row;
        row.m_stake = p.m_dStake;
        row.m_cutArea = Sum(p.m_dCutArea);
        row.m_fillArea = Sum(p.m_dFillArea);
        if (i + 1 < records.GetSize()) Interval(p, records[i + 1], clearing, rule, row);
        const EarthPro* range = RangeAt(proportions, row.m_stake, rule);
        if (range == nullptr) {
            rows.Add(row);
            continue;
        }
        double soilUse = 0.0, rockUse = 0.0;
        for (int k = 1; k <= kClasses; ++k) {
            row.m_classPercent.Add(range->Proportion(k));
            row.m_classVolume.Add(range->Proportion(k) / 100.0 * row.m_cutVolume);
            (k <= 3 ? soilUse : rockUse) += ClassUse(*range, factors, k, row.m_classVolume[k - 1], rule);
        }
        row.m_soilInPlace = std::min(row.m_fillVolume, soilUse);
        const double rest = row.m_fillVolume - row.m_soilInPlace;
        row.m_rockInPlace = rest > 0 ? std::min(rockUse, rest) : 0.0;
        row.m_rockPercentZero = KV::IsDoubleEQ(CAllocationEwkFile::GroupShare(*range, true), 0.0);
        const auto& v = row.m_classVolume;
        row.m_soilSurplus = std::max(
            0.0, v[0] + v[1] + v[2] - row.m_soilInPlace / CAllocationEwkFile::GroupConversion(*range, factors, false));
        row.m_rockSurplus = std::max(
            0.0, v[3] + v[4] + v[5] - row.m_rockInPlace / CAllocationEwkFile::GroupConversion(*range, factors, true));
        row.m_deficitSoil = row.m_fillVolume - (row.m_soilInPlace + row.m_rockInPlace);
        rows.Add(row);
    }
}

} // namespace schedules
