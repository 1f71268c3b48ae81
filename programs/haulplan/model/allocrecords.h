// The records of the allocation model: one cross-section, one segment (or
// pit) with its cut by soil and rock class, the conversion factors, the
// composition over a stake range, a structure on the road, one line of the
// allocation result and one undo step.
//
// The six classes are numbered 1 to 6 in the order I 松土, II 普通土, III 硬土,
// IV 软石, V 次坚石, VI 坚石; classes 1 to 3 are soil, 4 to 6 rock. Stakes and
// lengths are metres, volumes cubic metres, percentages 0 to 100. Every
// stake, volume and distance is a double.
#pragma once
#pragma GCC visibility push(default)

#include <string>

class CDbAllocation;

// One cross-section: its stake and its cut and fill areas.
struct SectionAreaRow {
    double stake = 0;
    double cutArea = 0;
    double fillArea = 0;
};

// The factors between natural and compacted volume of classes 1 to 6, then
// the transport loss rates in percent of soil and of rock.
struct ConversionFactors {
    double factor[6] = {1.23, 1.16, 1.09, 0.92, 0.92, 0.92};
    double soilLossRate = 0;
    double rockLossRate = 0;
};

// One segment between two consecutive stakes, or one pit.
struct StakeAllocationRecord {
    double start = 0;
    double end = 0;
    double composition[6] = {10, 10, 15, 15, 20, 30};
    double utilisation[6] = {100, 100, 100, 100, 100, 100};
    double classVolume[6] = {0, 0, 0, 0, 0, 0};
    bool flags[3] = {false, false, false};
    double availableCut = 0; // natural cut still to allocate
    double fillNeeded = 0;   // compacted fill still to supply
    double totalCut = 0;     // as loaded; a borrow pit: the cut it still holds
    double totalFill = 0;

    double Middle() const { return (start + end) / 2; }

    // The compacted fill the class's remaining volume can give; 0 for a
    // factor of 0 or less and for a class outside 1 to 6.
    double UsableFill(int cls, const ConversionFactors& factors) const;
    double TotalUsableFill(const ConversionFactors& factors) const;
    // The natural volume of the class that gives `fill`; 0 for a class
    // outside 1 to 6 or one that gives no fill.
    double NaturalVolumeFor(double fill, int cls, const ConversionFactors& factors) const;
    // Each class volume = composition x total cut / 100.
    void SplitTotalCut();
    // Class 1 to 6; 0 (and no change) outside.
    double GetClassVolume(int cls) const;
    void SetClassVolume(int cls, double volume);
    double SumOfClassVolumes() const;

    // Takes `fill` of compacted fill class by class from class I; answers
    // the class volume left in the last class touched.
    double TakeInClassOrder(double fill, const ConversionFactors& factors, double& soil, double& rock);
    // Gives the target what this record can give, nearest classes first.
    void TransferTo(StakeAllocationRecord& target, const ConversionFactors& factors, double& soil, double& rock);
    // Gives the target from one class only; `taken` is the natural volume.
    void TakeClassTo(StakeAllocationRecord& target, int cls, const ConversionFactors& factors, double& taken);
};

// The soil and rock composition over a stake range: for each class the pair
// (composition percent, utilisation percent).
struct CompositionRange {
    double start = 0;
    double end = 0;
    double pair[6][2] = {{10, 100}, {10, 100}, {15, 100}, {15, 100}, {20, 100}, {30, 100}};
};

// A structure on the road: type 0 bridge (桥梁), 1 culvert (涵洞).
struct BuildingRecord {
    double start = 0;
    double end = 0;
    bool canCross = false;
    int type = 0;
    bool spare = false;
};

// The kinds of a haul record.
enum HaulKind : int {
    kHaulOwnSegment = 0, // 本桩利用
    kHaulCarried = 1,    // 远运利用
    kHaulBorrowed = 2,   // 借方
    kHaulWasted = 3,     // 废方
};

// One line of the allocation result. `allocation` numbers the allocation
// that made it, so that an undo takes back exactly its own lines.
struct HaulRecord {
    std::wstring source; // "(%.3f~%.3f)"
    std::wstring target;
    double soil = 0; // natural volume of classes I to III taken
    double rock = 0; // natural volume of classes IV to VI taken
    double distance = 0;
    int principle = 0;
    int kind = kHaulOwnSegment;
    int allocation = 0;
};

// "(%.3f~%.3f)" of the record's range.
std::wstring RangeText(const StakeAllocationRecord& record);

// What one source's part of an allocation changed, to be put back by undo.
// The drawables are not owned.
struct AllocationUndoStep {
    CDbAllocation* source = nullptr;
    StakeAllocationRecord sourceRecord;
    CDbAllocation* target = nullptr;
    StakeAllocationRecord targetRecord;
    // 1 (or -1 for a single source) on the first step of an allocation.
    int firstStep = 0;
    CDbAllocation* sourceCompanion = nullptr;
    CDbAllocation* targetCompanion = nullptr;
    int allocation = 0;
};

#pragma GCC visibility pop
