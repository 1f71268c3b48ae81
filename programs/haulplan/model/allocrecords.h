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

#include "roadstore/earthalloc.h"

#include <string>

class CDbAllocation;

// SectionAreaRow, CompositionRange and BuildingRecord come with the
// allocation record from roadstore/earthalloc.h.

// The factors between natural and compacted volume of classes 1 to 6, then
// the transport loss rates in percent of soil and of rock.
using ConversionFactors = earthalloc::Factors;

// One segment between two consecutive stakes, or one pit: the allocation
// record with its class arithmetic (earthalloc::Record), and three flags
// the allocation neither reads nor changes.
struct StakeAllocationRecord : earthalloc::Record {
    bool flags[3] = {false, false, false};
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
inline std::wstring RangeText(const StakeAllocationRecord& record) {
    return earthalloc::EwhRangeText(record.start, record.end);
}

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
