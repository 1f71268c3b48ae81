// The allocation record's class split, yields and takings, and the factor
// texts of the dialogs and settings.
#include "roadstore/earthalloc.h"
#include "commonkit/strtools.h"

#include "roadstore/roadtol.h"

#include <cmath>
#include <cwchar>

namespace earthalloc {

namespace {

// The compacted fill one natural cubic metre of the class gives.
double FillPerNatural(const Record& r, int cls, const Factors& f) {
    // Shares and losses are percentages: utilisation 80, loss 5 and factor 1.25 give 0.8 * 0.95 /
    // 1.25 = 0.608. A factor that is not positive gives 0, which makes the callers treat the class
    // as having no usable fill.
    const double factor = f.Factor(cls);
    if (!(factor > 0)) return 0;
    return r.utilisation[cls - 1] / 100 * (100 - f.Loss(cls)) / 100 / factor;
}

void AddTaken(int cls, double volume, double& soil, double& rock) {
    (IsRockClass(cls) ? rock : soil) += volume;
}

} // namespace

std::wstring DefaultFactorText(int index) {
    if (index < 0 || index >= kFactorValues) return std::wstring();
    wchar_t text[32];
    std::swprintf(text, sizeof text / sizeof text[0], L"%g", kDefaultFactors[index]);
    return text;
}

// Both limits are allowed values. On false, value keeps what it held, so a caller can preset it.
bool ReadFactorText(const wchar_t* text, double least, double most, double& value) {
    if (text == nullptr || *text == 0) return false;
    // A plain number (the row rule), blanks after it allowed.
    CString word(text);
    word.TrimRight(L' ');
    double read = 0;
    if (!KV::ReadPlainNumber(word, read) || !(read >= least && read <= most)) return false;
    value = read;
    return true;
}

double Record::UsableFill(int cls, const Factors& factors) const {
    if (!IsClass(cls)) return 0;
    return classVolume[cls - 1] * FillPerNatural(*this, cls, factors);
}

double Record::TotalUsableFill(const Factors& factors) const {
    double sum = 0;
    for (int k = 1; k <= kClasses; ++k) sum += UsableFill(k, factors);
    return sum;
}

// The inverse of UsableFill: at 0.608 fill per natural cubic metre, 60.8 of fill needs 100 of cut.
// The result includes the unfit part; callers multiply by the utilisation to get the fit part
// alone.
double Record::NaturalVolumeFor(double fill, int cls, const Factors& factors) const {
    if (!IsClass(cls)) return 0;
    const double ratio = FillPerNatural(*this, cls, factors);
    return ratio == 0 ? 0 : fill / ratio;
}

void Record::SplitTotalCut() {
    for (int k = 0; k < kClasses; ++k) classVolume[k] = composition[k] * totalCut / 100;
}

double Record::GetClassVolume(int cls) const {
    return IsClass(cls) ? classVolume[cls - 1] : 0;
}

void Record::SetClassVolume(int cls, double volume) {
    if (IsClass(cls)) classVolume[cls - 1] = volume;
}

double Record::SumOfClassVolumes() const {
    double sum = 0;
    for (double v : classVolume) sum += v;
    return sum;
}

double Record::FitVolume(int cls) const {
    if (!IsClass(cls)) return 0;
    return classVolume[cls - 1] * utilisation[cls - 1] / 100;
}

// Expects a valid class, as cls is not checked here. With nothing left, the utilisation stays as
// it was, which avoids dividing 0 by 0.
void Record::KeepInClass(int cls, double unfit, double fit) {
    const double rest = unfit + fit;
    // What stays of the class: its unfit part whole, and what is left of
    // its fit part; its utilisation becomes the fit share of that.
    if (rest > 0) utilisation[cls - 1] = fit / rest * 100;
    classVolume[cls - 1] = rest;
}

// Uses up the classes from 1 upward until fill is covered, and returns the volume left in the
// class where it stopped, or 0 if it ran through them all. The volumes are added to soil and rock,
// which are not reset.
double Record::TakeInClassOrder(double fill, const Factors& factors, double& soil, double& rock) {
    for (int k = 1; k <= kClasses; ++k) {
        const double u = UsableFill(k, factors);
        if (u == 0) continue;
        // Both parts must be worked out before KeepInClass, which overwrites the volume and
        // utilisation they come from.
        const double fit = FitVolume(k);
        const double unfit = classVolume[k - 1] - fit;
        if (u <= fill) {
            availableCut -= fit;
            AddTaken(k, fit, soil, rock);
            KeepInClass(k, unfit, 0);
            fill -= u;
            continue;
        }
        // With volume 100, utilisation 80, no loss and factor 1, u is 80. A fill of 50 leaves 30,
        // so keep is 37.5 * 0.8 = 30 and taken is 50; the class ends at volume 50 with utilisation
        // 60.
        const double keep = NaturalVolumeFor(u - fill, k, factors) * utilisation[k - 1] / 100;
        const double taken = fit - keep;
        availableCut -= taken;
        AddTaken(k, taken, soil, rock);
        KeepInClass(k, unfit, keep);
        return classVolume[k - 1];
    }
    return 0;
}

void Record::TransferTo(Record& target, const Factors& factors, double& soil, double& rock) {
    const double usable = TotalUsableFill(factors);
    const double surplus = usable - target.fillNeeded;
    if (surplus >= 0) {
        target.fillNeeded = 0;
        // This difference is the target's need from before it was set to 0 above.
        TakeInClassOrder(usable - surplus, factors, soil, rock);
        return;
    }
    for (int k = 1; k <= kClasses; ++k) {
        if (UsableFill(k, factors) == 0) continue;
        const double fit = FitVolume(k);
        AddTaken(k, fit, soil, rock);
        // With no fit part kept, the usable fill of the class drops to 0, so a later transfer
        // passes it over.
        KeepInClass(k, classVolume[k - 1] - fit, 0);
    }
    // What no fill can take stays in the cut, to be wasted.
    availableCut = SumOfClassVolumes();
    target.fillNeeded = -surplus;
}

// Takes from one class only and leaves availableCut alone, unlike TransferTo. When nothing is
// taken, taken is not written, so the caller must set it beforehand. An invalid class has no
// usable fill and returns before any array is indexed.
void Record::TakeClassTo(Record& target, int cls, const Factors& factors, double& taken) {
    const double u = UsableFill(cls, factors);
    if (target.fillNeeded == 0 || u == 0) return;
    const double fit = FitVolume(cls);
    const double unfit = classVolume[cls - 1] - fit;
    if (target.fillNeeded <= u) {
        taken = NaturalVolumeFor(target.fillNeeded, cls, factors) * utilisation[cls - 1] / 100;
        KeepInClass(cls, unfit, fit - taken);
        target.fillNeeded = 0;
        return;
    }
    target.fillNeeded -= u;
    taken = fit;
    KeepInClass(cls, unfit, 0);
}

void Record::WasteTo(Record& pit, double& soil, double& rock) {
    for (int k = 1; k <= kClasses; ++k) {
        // Must start at 0 for each class, since WasteClassTo leaves it unwritten when the pit is
        // full or the class is empty.
        double taken = 0;
        WasteClassTo(pit, k, taken);
        AddTaken(k, taken, soil, rock);
    }
    availableCut = SumOfClassVolumes();
}

// Here the pit's fillNeeded is the room left in it. It is filled with natural volume, fit and
// unfit alike, with no factor or loss applied.
void Record::WasteClassTo(Record& pit, int cls, double& taken) {
    if (!IsClass(cls)) return;
    const double v = classVolume[cls - 1];
    if (!(pit.fillNeeded > 0) || !(v > 0)) return;
    if (v <= pit.fillNeeded) {
        taken = v;
        classVolume[cls - 1] = 0;
        pit.fillNeeded -= v;
        return;
    }
    // Part of the class: its fit share stays as it was.
    taken = pit.fillNeeded;
    classVolume[cls - 1] = v - taken;
    pit.fillNeeded = 0;
}

// Both ends must agree, each by less than the tolerance; a difference equal to it already counts
// as another range.
bool SameRange(double start1, double end1, double start2, double end2) {
    return std::fabs(start1 - start2) < road::kSameStake && std::fabs(end1 - end2) < road::kSameStake;
}

} // namespace earthalloc
