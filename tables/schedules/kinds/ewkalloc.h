// The soil settings and the allocation record of the earthwork allocation:
// the conversion factors and losses of the six soil and rock classes
// (SoilFactor), the class proportions of a stake range (EarthPro), and one
// stretch's, borrow pit's or spoil pit's record (EwkAllocData). The factors
// and the record's arithmetic (the split of its cut into classes, the fill
// each class yields, the taking of classes to cover what a receiver lacks)
// are the allocation program's, from roadstore/earthalloc.h; the record
// gives them the table modules' names here.
//
// Classes 1 to 3 (Ⅰ to Ⅲ) are soil, 4 to 6 (Ⅳ to Ⅵ) rock. A factor is the
// cut of its class that makes one unit of fill; the soil loss applies to
// classes Ⅰ to Ⅲ, the rock loss to Ⅳ to Ⅵ.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/earthalloc.h"

namespace schedules {

// Classes Ⅰ to Ⅵ, then the soil and the rock loss percentage (m_value).
using SoilFactor = earthalloc::Factors;

struct EarthPro {
    static constexpr int kValues = 14;
    // Start and end stake, the six class percentages of the cut, the six
    // usable percentages.
    double m_value[kValues] = {};

    double StartStake() const { return m_value[0]; }
    double EndStake() const { return m_value[1]; }
    double Proportion(int cls) const { return cls >= 1 && cls <= 6 ? m_value[1 + cls] : 0.0; }
    double Usable(int cls) const { return cls >= 1 && cls <= 6 ? m_value[7 + cls] : 0.0; }
};

// The record: start and end stake, the class percentages of the cut
// (composition), the usable percentages (utilisation), the class volumes
// still held (cut measure), the remaining cut (availableCut, cut measure),
// the remaining fill (fillNeeded, fill measure; a spoil pit's free
// capacity), the cut volume (totalCut; a borrow pit's volume) and the fill
// volume (totalFill; a spoil pit's capacity).
struct EwkAllocData : earthalloc::Record {
    static constexpr int kClasses = earthalloc::kClasses;

    double GetRemainCut() const { return availableCut; }
    void SetRemainCut(double value) { availableCut = value; }
    double GetRemainFill() const { return fillNeeded; }
    void SetRemainFill(double value) { fillNeeded = value; }
    double GetCutVolume() const { return totalCut; }
    void SetCutVolume(double value) { totalCut = value; }
    double GetFillVolume() const { return totalFill; }
    void SetFillVolume(double value) { totalFill = value; }

    // Each class volume = its proportion × the cut volume / 100 (the
    // remaining cut is left alone).
    void CalcClassVolumes() { SplitTotalCut(); }
    // The fill the class yields; 0 outside 1 to 6 or for a factor not above 0.
    double GetClassUse(const SoilFactor& factors, int cls) const { return UsableFill(cls, factors); }
    double GetTotalUse(SoilFactor factors) const { return TotalUsableFill(factors); }
    // The class volume whose yield is `amount`; 0 outside 1 to 6.
    double VolumeForUse(double amount, int cls, SoilFactor factors) const {
        return NaturalVolumeFor(amount, cls, factors);
    }
    // Takes classes Ⅰ to Ⅵ in turn until `amount` of fill is covered.
    void TakeUse(double amount, SoilFactor factors, double& soil, double& rock) {
        TakeInClassOrder(amount, factors, soil, rock);
    }
    // Covers the receiver's remaining fill from this record (TransferTo):
    // when it cannot all be covered, the remaining cut becomes 0 while a
    // class that yields nothing keeps its volume.
    void SupplyFill(EwkAllocData& receiver, SoilFactor factors, double& soil, double& rock) {
        TransferTo(receiver, factors, soil, rock);
    }
    // Serves the receiver from one class only (TakeClassTo).
    void TakeClass(EwkAllocData& receiver, int cls, const SoilFactor& factors, double& taken) {
        TakeClassTo(receiver, cls, factors, taken);
    }
};

} // namespace schedules

using schedules::EarthPro;
using schedules::EwkAllocData;
using schedules::SoilFactor;

#pragma GCC visibility pop
