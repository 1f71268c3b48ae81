// The soil settings and the allocation record of the earthwork allocation:
// the conversion factors and losses of the six soil and rock classes
// (SoilFactor), the class proportions of a stake range (EarthPro), and one
// stretch's, borrow pit's or spoil pit's record (EwkAllocData) with the
// split of its cut into classes, the fill each class yields, and the taking
// of classes to cover what a receiver lacks.
//
// Classes 1 to 3 (Ⅰ to Ⅲ) are soil, 4 to 6 (Ⅳ to Ⅵ) rock. A factor is the
// cut of its class that makes one unit of fill; the soil loss applies to
// classes Ⅰ to Ⅲ, the rock loss to Ⅳ to Ⅵ. The record holds stakes and
// volumes as doubles, so stakes a millimetre apart stay apart on long roads.
#pragma once
#pragma GCC visibility push(default)

namespace schedules {

struct SoilFactor {
    static constexpr int kValues = 8;
    // Classes Ⅰ to Ⅵ, then the soil and the rock loss percentage.
    double m_value[kValues] = {1.23, 1.16, 1.09, 0.92, 0.92, 0.92, 0.0, 0.0};

    double Factor(int cls) const { return cls >= 1 && cls <= 6 ? m_value[cls - 1] : 0.0; }
    // The loss percentage that applies to the class (soil or rock).
    double Loss(int cls) const { return cls <= 3 ? m_value[6] : m_value[7]; }
};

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

struct EwkAllocData {
    static constexpr int kClasses = 6;

    double m_startStake = 0.0;
    double m_endStake = 0.0;
    double m_classPro[kClasses] = {10, 10, 15, 15, 20, 30}; // % of the cut volume
    double m_usePercent[kClasses] = {100, 100, 100, 100, 100, 100};
    double m_classVolume[kClasses] = {}; // cut measure, still held
    double m_remainCut = 0.0;            // cut measure
    double m_remainFill = 0.0;           // fill measure (a spoil pit's free capacity)
    double m_cutVolume = 0.0;            // a stretch's cut, a borrow pit's volume
    double m_fillVolume = 0.0;           // a stretch's fill, a spoil pit's capacity

    double GetRemainCut() const { return m_remainCut; }
    void SetRemainCut(double value) { m_remainCut = value; }
    double GetRemainFill() const { return m_remainFill; }
    void SetRemainFill(double value) { m_remainFill = value; }
    double GetCutVolume() const { return m_cutVolume; }
    void SetCutVolume(double value) { m_cutVolume = value; }
    double GetFillVolume() const { return m_fillVolume; }
    void SetFillVolume(double value) { m_fillVolume = value; }
    // 0 outside classes 1 to 6 (the setter then writes nothing).
    double GetClassVolume(int cls) const;
    void SetClassVolume(int cls, double volume);

    // Each class volume = its proportion × the cut volume / 100 (the
    // remaining cut is left alone).
    void CalcClassVolumes();
    // The fill the class yields: usable share × volume × (100 − loss) / 100
    // / factor; 0 outside 1 to 6 or for a factor not above 0.
    double GetClassUse(const SoilFactor& factors, int cls) const;
    double GetTotalUse(SoilFactor factors) const;
    // The class volume whose yield is `amount`; 0 outside 1 to 6.
    double VolumeForUse(double amount, int cls, SoilFactor factors) const;
    // Takes classes Ⅰ to Ⅵ in turn (a class yielding nothing is passed)
    // until `amount` of fill is covered, the last in part; what is taken
    // leaves the remaining cut and goes to the soil or the rock sum.
    void TakeUse(double amount, SoilFactor factors, double& soil, double& rock);
    // Covers the receiver's remaining fill from this record: all of it when
    // this record yields enough, else every class that yields anything is
    // taken whole and the receiver keeps what is still lacking. A class that
    // yields nothing keeps its volume in the remaining cut.
    void SupplyFill(EwkAllocData& receiver, SoilFactor factors, double& soil, double& rock);
    // Serves the receiver from one class only: all it lacks when the class
    // yields that much (the class keeps the rest), else the whole class.
    // `taken` is the class volume used; nothing happens when the receiver
    // lacks nothing or the class yields nothing. The remaining cut is the
    // caller's to recount.
    void TakeClass(EwkAllocData& receiver, int cls, const SoilFactor& factors, double& taken);

private:
    // Takes the whole class: its volume leaves the remaining cut.
    void TakeWholeClass(int cls, double& soil, double& rock);
};

} // namespace schedules

using schedules::EarthPro;
using schedules::EwkAllocData;
using schedules::SoilFactor;

#pragma GCC visibility pop
