// The subgrade earthwork table's drawing rows from the earthwork results.
#include "schedules/generators/subgradeewkrows.h"

#include "schedules/generators/ewkrows.h"

#include "commonkit/strtools.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/earthalloc.h"

#include <algorithm>
#include <cmath>

namespace schedules {

namespace {

// Turns the earthwork records into drawing rows, one per record, and then reshapes, rounds and
// describes these rows. A row holds the areas at its own stake and the volumes up to the next
// record, so neighbouring records are read in pairs and the order of the stakes matters. Where a
// proportion range covers the stake, the cut is split into classes and balanced against the fill;
// elsewhere the class arrays stay empty, and the later steps read that as the mark of an unclassed
// row. The rounding works on finished rows and leaves them unchanged, while the split at
// kilometres rewrites the row array in place.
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
    // Set before the early return, so that an interval without sections still has a length;
    // UnclassedIntervals passes over rows whose length is not above 0.
    row.m_length = s.m_dStake - p.m_dStake;
    // One valid end is enough for the volumes to be averaged; only with both ends invalid do they
    // stay as the new row holds them.
    if (!p.m_bValid && !s.m_bValid) {
        if (rule.zeroAreasWithoutSection) row.m_cutArea = row.m_fillArea = 0.0;
        return;
    }
    double cleared = 0.0;
    if (clearing) {
        // Cut and fill clearing are tested apart, each at both ends. Areas of 2 and 4 over 20 m
        // give 60, while 0 and 4 give nothing.
        if (Present(p.m_dClearCut) && Present(s.m_dClearCut))
            cleared = (p.m_dClearCut + s.m_dClearCut) * row.m_length * 0.5;
        if (Present(p.m_dClearFill) && Present(s.m_dClearFill))
            cleared += (p.m_dClearFill + s.m_dClearFill) * row.m_length * 0.5;
    }
    // Both clearing areas go to the cut side, as in the volume below. The rule can add them to the
    // shown area even when the volume is reckoned without clearing.
    if (clearing || rule.clearingAreaAlways) row.m_cutArea += p.m_dClearCut + p.m_dClearFill;
    // The mean of the end areas times the length: cut areas of 10 and 14 over 20 m give 240, plus
    // the clearing.
    row.m_cutVolume = cleared + row.m_length * (Sum(p.m_dCutArea) + Sum(s.m_dCutArea)) * 0.5;
    row.m_fillVolume = row.m_length * (Sum(p.m_dFillArea) + Sum(s.m_dFillArea)) * 0.5;
}

// The first range in array order that holds the stake wins, and null means none does. The result
// points into the array, so the array must outlive it unchanged.
const EarthPro* RangeAt(const EarthProArray& proportions, double stake, const SubgradeEwkRowsRule& rule) {
    const double precision = DL::GetDoublePrec(-1);
    for (INT_PTR k = 0; k < proportions.GetSize(); ++k) {
        const EarthPro& range = proportions[k];
        // Both limits move down by the same precision, so a stake a hair before a shared boundary
        // falls to the range that begins there. With ranges 0 to 100 and 100 to 200 and a
        // precision of 0.001, 99.9995 belongs to the second.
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
    // Written as a negated test so that a NaN factor is turned away along with zero and negative
    // ones before the division.
    if (!(factor > 0.0)) return 0.0;
    const double kept = rule.useTakesLoss ? (100.0 - factors.Loss(cls)) / 100.0 : 1.0;
    // With 80 percent usable, a volume of 100 and a factor of 1.25 the class fills 64; a loss of
    // 10 percent lowers that to 57.6.
    return range.Usable(cls) / 100.0 * volume * kept / factor;
}

} // namespace

// Appends to the rows without clearing them, so a caller wanting a fresh table must empty the
// array first.
void SubgradeEwkDrawRows(const HDM::CEwkDataArray& records, const EarthProArray& proportions,
                         const SoilFactor& factors, bool clearing, const SubgradeEwkRowsRule& rule,
                         TsfjsDrawArray& rows) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const HDM::CEwkData& p = records[i];
        CTsfjsDrawData row;
        row.m_stake = p.m_dStake;
        row.m_cutArea = Sum(p.m_dCutArea);
        row.m_fillArea = Sum(p.m_dFillArea);
        // The last record has no interval after it, so its row carries only the areas summed
        // above.
        if (i + 1 < records.GetSize()) Interval(p, records[i + 1], clearing, rule, row);
        // The start stake alone picks the range; an interval that runs over into the next range is
        // still classed wholly by this one.
        const EarthPro* range = RangeAt(proportions, row.m_stake, rule);
        if (range == nullptr) {
            // No classes: nothing is known to serve the fill in place, so
            // the cut stays whole as surplus and the fill as deficit.
            row.m_soilSurplus = row.m_cutVolume;
            row.m_deficitSoil = row.m_fillVolume;
            rows.Add(row);
            continue;
        }
        // What each group's classes could fill (compacted) and the natural
        // cut that is (their usable part).
        double soilUse = 0.0, rockUse = 0.0, soilUsable = 0.0, rockUsable = 0.0;
        // Classes count from 1 in the range and the factors but from 0 in the row's arrays, hence
        // k - 1 below. Classes 1 to 3 are soil, 4 to 6 rock.
        for (int k = 1; k <= kClasses; ++k) {
            row.m_classPercent.Add(range->Proportion(k));
            row.m_classVolume.Add(range->Proportion(k) / 100.0 * row.m_cutVolume);
            const double use = ClassUse(*range, factors, k, row.m_classVolume[k - 1], rule);
            (k <= 3 ? soilUse : rockUse) += use;
            // A class that yields no fill is kept out of the usable cut too; otherwise its volume
            // would be taken as used in place and vanish from the surplus.
            if (use > 0.0) (k <= 3 ? soilUsable : rockUsable) += range->Usable(k) / 100.0 * row.m_classVolume[k - 1];
        }
        // The fill is served from the soil first, then from the rock; a
        // group serving part of what it could takes that part of each
        // class's usable cut.
        row.m_soilFilledInPlace = std::min(row.m_fillVolume, soilUse);
        const double rest = row.m_fillVolume - row.m_soilFilledInPlace;
        row.m_rockFilledInPlace = rest > 0 ? std::min(rockUse, rest) : 0.0;
        row.m_soilInPlace = soilUse > 0.0 ? row.m_soilFilledInPlace / soilUse * soilUsable : 0.0;
        row.m_rockInPlace = rockUse > 0.0 ? row.m_rockFilledInPlace / rockUse * rockUsable : 0.0;
        row.m_rockPercentZero = KV::IsDoubleEQ(CAllocationEwkFile::GroupShare(*range, true), 0.0);
        const auto& v = row.m_classVolume;
        // Surplus is in natural volume and the deficit in compacted fill, so the two cannot be set
        // against each other directly. The floor of 0 covers usable shares that add up to more
        // than the cut.
        row.m_soilSurplus = std::max(0.0, v[0] + v[1] + v[2] - row.m_soilInPlace);
        row.m_rockSurplus = std::max(0.0, v[3] + v[4] + v[5] - row.m_rockInPlace);
        // The whole shortage is booked as soil, whichever group ran out.
        row.m_deficitSoil = row.m_fillVolume - (row.m_soilFilledInPlace + row.m_rockFilledInPlace);
        rows.Add(row);
    }
}

namespace {

constexpr double kKilometreLength = 1000.0;

// The part of the row from its start to `share` of its length (`first`),
// or the rest.
CTsfjsDrawData RowPart(const CTsfjsDrawData& row, double share, bool first) {
    CTsfjsDrawData part = row;
    const double f = first ? share : 1.0 - share;
    part.m_length = row.m_length * f;
    // These quantities grow with length, so scaling them makes the two parts add up to the whole
    // row. A new quantity of this kind must join the list, or a split would count it twice; the
    // class percentages are ratios and stay.
    for (double* value : {&part.m_cutVolume, &part.m_fillVolume, &part.m_soilInPlace, &part.m_rockInPlace,
                          &part.m_soilFilledInPlace, &part.m_rockFilledInPlace, &part.m_soilSurplus,
                          &part.m_rockSurplus, &part.m_deficitSoil, &part.m_deficitRock, &part.m_borrowSoil,
                          &part.m_borrowRock, &part.m_spoilSoil, &part.m_spoilRock})
        *value *= f;
    for (INT_PTR k = 0; k < part.m_classVolume.GetSize(); ++k) part.m_classVolume[k] *= f;
    // The second part begins between two records, where no areas were measured, so it shows none
    // although it keeps its share of the volumes.
    if (!first) {
        part.m_stake = row.m_stake + row.m_length * share;
        part.m_hasSection = false;
        part.m_cutArea = part.m_fillArea = 0.0;
    }
    return part;
}

} // namespace

// Rounds the class volumes so that they still add up to the rounded cut, the largest class taking
// the difference. A cut of 10 in three equal classes at one decimal gives 3.3 three times, and the
// first becomes 3.4. A row without six classes gives zeros.
std::array<double, 6> ShownClassVolumes(const CTsfjsDrawData& row, int decimals) {
    std::array<double, 6> shown{};
    if (row.m_classVolume.GetSize() != kClasses) return shown;
    double sum = 0.0;
    int largest = 0;
    for (int k = 0; k < kClasses; ++k) {
        shown[k] = DL::SetDblPrec(row.m_classVolume[k], decimals);
        sum += shown[k];
        if (row.m_classVolume[k] > row.m_classVolume[largest]) largest = k;
    }
    if (row.m_classVolume[largest] > 0.0)
        shown[largest] = DL::SetDblPrec(shown[largest] + DL::SetDblPrec(row.m_cutVolume, decimals) - sum, decimals);
    return shown;
}

// Balances the figures after rounding, so that the printed columns agree with one another. A cut
// of 10.04 and a use of 4.26 print at one decimal as 10.0 and 4.3, so the surplus is 5.7 and not
// the 5.8 that rounding 5.78 would give.
ShownQuantities ShownBalance(const CTsfjsDrawData& row, int decimals, int classDecimals) {
    // A quantity of no more than this is no rock in place.
    constexpr double kLeastRock = 0.001;
    const auto shown = [decimals](double value) { return DL::SetDblPrec(value, decimals); };
    ShownQuantities q;
    q.classed = row.m_classPercent.GetSize() == kClasses && row.m_classVolume.GetSize() == kClasses;
    double soilCut = 0.0, rockCut = 0.0;
    if (q.classed) {
        q.classVolumes = ShownClassVolumes(row, classDecimals);
        for (int k = 0; k < kClasses; ++k) {
            q.classShown[k] = !KV::IsDoubleEQ(row.m_classPercent[k], 0.0);
            if (q.classShown[k]) (k < 3 ? soilCut : rockCut) += q.classVolumes[k];
        }
    } else {
        // An unclassed row has its whole cut counted as soil, rebuilt from its two parts.
        soilCut = shown(row.m_soilSurplus) + shown(row.m_soilInPlace);
    }
    q.rockInPlace = !row.m_rockPercentZero && std::fabs(row.m_rockInPlace) > kLeastRock;
    q.rockSurplusShown = !(row.m_rockPercentZero && KV::IsDoubleEQ(row.m_rockSurplus, 0.0));
    const double rockUsed = q.rockInPlace ? shown(row.m_rockInPlace) : 0.0;
    // Rock too small to show is dropped from the fill as well, so the deficit below matches the
    // columns that are printed.
    const double rockMade = q.rockInPlace ? shown(row.m_rockFilledInPlace) : 0.0;
    q.soilSurplus = std::max(0.0, soilCut - shown(row.m_soilInPlace));
    q.rockSurplus = std::max(0.0, rockCut - rockUsed);
    q.deficit = std::max(0.0, shown(row.m_fillVolume) - shown(row.m_soilFilledInPlace) - rockMade);
    return q;
}

// Rows must be in stake order, since the next row's stake is taken as this row's end. The inserted
// rest is the next row visited, so a row spanning several kilometres is cut again at the following
// one. Returns the stakes where rows were added.
std::vector<double> SplitAtKilometres(TsfjsDrawArray& rows, const CBrokenChain& chain) {
    std::vector<double> added;
    const double p = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i + 1 < rows.GetSize(); ++i) {
        // A copy, because both parts are made from it after the array has been overwritten and
        // enlarged.
        const CTsfjsDrawData row = rows[i];
        const double a = row.m_stake, b = rows[i + 1].m_stake;
        if (!(b - a > 2 * p)) continue;
        CString letter;
        const double written = chain.AdjustStake(a, letter);
        // The first whole kilometre after the start, on the start's chain.
        const double next = (std::floor((written + p) / kKilometreLength) + 1) * kKilometreLength;
        // The distance to go is measured in written stakes and added to the continuous one:
        // written 1800 at continuous 1750 puts kilometre 2000 at 1950.
        const double station = a + (next - written);
        // A break in the chain inside the row can mean that no whole kilometre is written at this
        // station, so it is checked again on the chain before cutting.
        if (!(station < b - p) || !AtWholeKilometre(chain, station)) continue;
        const double share = (station - a) / (b - a);
        rows[i] = RowPart(row, share, true);
        rows.InsertAt(i + 1, RowPart(row, share, false));
        added.push_back(station);
    }
    return added;
}

// Rows at 0 and 20 that are unclassed up to 40, and one from 60 to 80, give the two intervals 0 to
// 40 and 60 to 80. The last row has no end and is not looked at.
std::vector<std::pair<double, double>> UnclassedIntervals(const TsfjsDrawArray& rows) {
    std::vector<std::pair<double, double>> intervals;
    for (INT_PTR i = 0; i + 1 < rows.GetSize(); ++i) {
        const CTsfjsDrawData& row = rows[i];
        if (!row.m_classPercent.IsEmpty() || !(row.m_length > 0.0)) continue;
        const double end = rows[i + 1].m_stake;
        if (!intervals.empty() && std::fabs(intervals.back().second - row.m_stake) <= DL::GetDoublePrec(-1))
            intervals.back().second = end;
        else
            intervals.emplace_back(row.m_stake, end);
    }
    return intervals;
}

namespace {

// The intervals named by their stakes, touching ones as one stretch,
// separated by "、".
CString NamedStretches(const std::vector<std::pair<double, double>>& intervals,
                       const std::function<CString(double)>& stake) {
    std::vector<std::pair<double, double>> stretches;
    // Only neighbours in the list are joined, so the intervals must come in stake order.
    for (const auto& interval : intervals) {
        if (!stretches.empty() && std::fabs(stretches.back().second - interval.first) <= DL::GetDoublePrec(-1))
            stretches.back().second = interval.second;
        else
            stretches.push_back(interval);
    }
    CString named;
    for (const auto& [start, end] : stretches) {
        if (!named.IsEmpty()) named += L"、";
        named += stake(start) + L"～" + stake(end);
    }
    return named;
}

} // namespace

CString UnclassedText(const std::vector<std::pair<double, double>>& intervals,
                      const std::function<CString(double)>& stake) {
    if (intervals.empty()) return CString();
    // The wording tells what SubgradeEwkDrawRows does with a row without a range; a change there
    // has to be made here too.
    return L"土石方分类比例缺少" + NamedStretches(intervals, stake) + L"：其挖方全部计为挖余，填方全部计为填缺。";
}

CString DefaultClassText(const std::vector<std::pair<double, double>>& intervals,
                         const std::function<CString(double)>& stake) {
    if (intervals.empty()) return CString();
    // The names stand in the order of the class arrays and are paired by index with the default
    // composition.
    static const wchar_t* const kNames[kClasses] = {L"土Ⅰ", L"土Ⅱ", L"土Ⅲ", L"石Ⅳ", L"石Ⅴ", L"石Ⅵ"};
    CString shares;
    for (int k = 0; k < kClasses; ++k) {
        CString share;
        share.Format(L"%s%g%%", kNames[k], earthalloc::kDefaultComposition[k]);
        if (k > 0) shares += L"、";
        shares += share;
    }
    return L"土石方分类比例缺少" + NamedStretches(intervals, stake) + L"：其挖方按默认比例" + shares + L"分类。";
}

} // namespace schedules
