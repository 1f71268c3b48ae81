/*
 * Moves earth between two stake records, where cut is held as natural volume in six classes and
 * need is held as compacted fill. Conversions in both directions go through FillPerNatural, so
 * usable fill and the natural volume taken for it stay consistent. TransferTo serves a target from
 * the classes in ascending order, while TakeClassTo draws on a single class. Both lower the
 * target's need, and what they report as taken is natural volume.
 */
#include "haulplan/model/allocrecords.h"

#include <cwchar>

namespace {

bool ValidClass(int cls) {
    return cls >= 1 && cls <= 6;
}

// Classes 1 to 3 count as soil, 4 to 6 as rock; this picks both the loss rate and the total a
// taken volume is added to.
bool IsRock(int cls) {
    return cls >= 4;
}

// The compacted fill one natural cubic metre of the class gives.
double FillPerNatural(const StakeAllocationRecord& r, int cls, const ConversionFactors& f) {
    // The class must already be checked, as it indexes the arrays. At full utilisation without
    // loss, factor 1.23 turns 30 natural into 24.39 of fill.
    const double factor = f.factor[cls - 1];
    if (factor <= 0) return 0;
    const double loss = IsRock(cls) ? f.rockLossRate : f.soilLossRate;
    return r.utilisation[cls - 1] / 100 * (100 - loss) / 100 / factor;
}

void AddTaken(int cls, double volume, double& soil, double& rock) {
    (IsRock(cls) ? rock : soil) += volume;
}

} // namespace

double StakeAllocationRecord::UsableFill(int cls, const ConversionFactors& factors) const {
    if (!ValidClass(cls)) return 0;
    return classVolume[cls - 1] * FillPerNatural(*this, cls, factors);
}

double StakeAllocationRecord::TotalUsableFill(const ConversionFactors& factors) const {
    double sum = 0;
    for (int k = 1; k <= 6; ++k) sum += UsableFill(k, factors);
    return sum;
}

// Inverse of UsableFill; a class that gives no fill yields 0 instead of a division by zero.
double StakeAllocationRecord::NaturalVolumeFor(double fill, int cls, const ConversionFactors& factors) const {
    if (!ValidClass(cls)) return 0;
    const double ratio = FillPerNatural(*this, cls, factors);
    return ratio == 0 ? 0 : fill / ratio;
}

// Overwrites the class volumes from percentages of totalCut, so calling it after a haul would
// bring back material already taken.
void StakeAllocationRecord::SplitTotalCut() {
    for (int k = 0; k < 6; ++k) classVolume[k] = composition[k] * totalCut / 100;
}

double StakeAllocationRecord::GetClassVolume(int cls) const {
    return ValidClass(cls) ? classVolume[cls - 1] : 0;
}

void StakeAllocationRecord::SetClassVolume(int cls, double volume) {
    if (ValidClass(cls)) classVolume[cls - 1] = volume;
}

double StakeAllocationRecord::SumOfClassVolumes() const {
    double sum = 0;
    for (double v : classVolume) sum += v;
    return sum;
}

// Adds to soil and rock without resetting them, and returns what is left in the class that was
// split, or 0 if none was.
double StakeAllocationRecord::TakeInClassOrder(double fill, const ConversionFactors& factors, double& soil,
                                               double& rock) {
    for (int k = 1; k <= 6; ++k) {
        const double u = UsableFill(k, factors);
        if (u == 0) continue;
        const double v = classVolume[k - 1];
        if (u <= fill) {
            availableCut -= v;
            AddTaken(k, v, soil, rock);
            classVolume[k - 1] = 0;
            fill -= u;
            continue;
        }
        // Converts the unused fill back to natural volume. With 8.46 of fill still wanted from 60
        // natural at factor 0.92, 65.22 is usable, 52.21 stays and 7.79 is taken.
        const double rest = NaturalVolumeFor(u - fill, k, factors);
        const double taken = v - rest;
        availableCut -= taken;
        AddTaken(k, taken, soil, rock);
        classVolume[k - 1] = rest;
        return rest;
    }
    return 0;
}

void StakeAllocationRecord::TransferTo(StakeAllocationRecord& target, const ConversionFactors& factors, double& soil,
                                       double& rock) {
    const double usable = TotalUsableFill(factors);
    const double surplus = usable - target.fillNeeded;
    if (surplus >= 0) {
        target.fillNeeded = 0;
        // The need is already zeroed, so usable - surplus recovers it.
        TakeInClassOrder(usable - surplus, factors, soil, rock);
        return;
    }
    for (int k = 1; k <= 6; ++k) {
        if (UsableFill(k, factors) == 0) continue;
        AddTaken(k, classVolume[k - 1], soil, rock);
        classVolume[k - 1] = 0;
    }
    availableCut = 0;
    target.fillNeeded = -surplus;
}

// Leaves availableCut unchanged, and writes taken only when something moves, so the caller must
// initialise it.
void StakeAllocationRecord::TakeClassTo(StakeAllocationRecord& target, int cls, const ConversionFactors& factors,
                                        double& taken) {
    const double u = UsableFill(cls, factors);
    if (target.fillNeeded == 0 || u == 0) return;
    if (target.fillNeeded <= u) {
        taken = NaturalVolumeFor(target.fillNeeded, cls, factors);
        classVolume[cls - 1] -= taken;
        target.fillNeeded = 0;
        return;
    }
    target.fillNeeded -= u;
    taken = classVolume[cls - 1];
    classVolume[cls - 1] = 0;
}

std::wstring RangeText(const StakeAllocationRecord& record) {
    wchar_t text[96];
    // swprintf takes its limit in wide characters, not bytes.
    std::swprintf(text, sizeof text / sizeof text[0], L"(%.3f~%.3f)", record.start, record.end);
    return text;
}
