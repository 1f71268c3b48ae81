// The benching file (.wtj): per stake the stepped outlines cut into the ground
// under a fill. One text line per record, no header: the stake in the road's
// broken-chain notation, then per unit its points as " %f %f %f" (distance,
// elevation, second elevation), units separated by ",".
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"

class CBrokenChain;

namespace HDM {

// Distances (m) closer than this are not before one another.
inline constexpr double kStepDistOrderTol = 0.0001;
// Stakes, distances and elevations (m) within this are the same.
inline constexpr double kStepEqualTol = 0.001;

// One point of a step outline; the outline passes from m_dElev to m_dElev2
// at its distance.
struct Distance_Elev {
    double m_dDist = 0.0;
    double m_dElev = 0.0;
    double m_dElev2 = 0.0;
    Distance_Elev() = default;
    Distance_Elev(double dist, double elev, double elev2) : m_dDist(dist), m_dElev(elev), m_dElev2(elev2) {}
    bool operator<(const Distance_Elev& other) const { return m_dDist < other.m_dDist - kStepDistOrderTol; }
    bool operator==(const Distance_Elev& other) const;
    bool operator!=(const Distance_Elev& other) const { return !(*this == other); }
};

using DistElevArray = CArray<Distance_Elev, const Distance_Elev&>;

// One stepped outline.
struct StepUnit {
    DistElevArray m_points;
    bool operator==(const StepUnit& other) const;
    bool operator!=(const StepUnit& other) const { return !(*this == other); }
};

using StepUnitArray = CArray<StepUnit, const StepUnit&>;

// The benching of one stake.
struct StakeStep {
    double m_dStake = 0.0;
    StepUnitArray m_units;
    bool operator<(const StakeStep& other) const { return m_dStake < other.m_dStake - kStepEqualTol; }
    bool operator==(const StakeStep& other) const;
    bool operator!=(const StakeStep& other) const { return !(*this == other); }
};

using StakeStepArray = CArray<StakeStep, const StakeStep&>;

// The records as the whole file (through a temporary file); the chain (or
// the road's own when null) writes the stakes.
bool WriteWtjFile(const wchar_t* path, const StakeStepArray& records, CBrokenChain* chain);
// Appends the file's records; false (with a trace, the list unchanged) when
// it cannot be read. Lines without a point in their first unit are dropped.
// A stake through the chains and points of three plain numbers each, by the
// row rule (commonkit/rowfile.h): a file with a word that is none, or a
// point short of its words, is refused (the list unchanged), every such line
// named by its line in the file.
bool ReadWtjFile(const wchar_t* path, StakeStepArray& records, CBrokenChain* chain);
// The first record within kStepEqualTol of the stake.
bool Find_Wtj(double stake, StakeStepArray& records, StakeStep*& found);
// The first point within kStepEqualTol of the distance.
bool FindDistElev(double dist, StepUnit& unit, Distance_Elev*& found);
// Removes the first record within kStepEqualTol of the stake.
bool RemoveStakeStep(double stake, StakeStepArray& records);
// By stake, exactly (exchange sort).
void Sort_Wtj(StakeStepArray& records);
// Each unit's points by distance, exactly (exchange sort).
void Sort_DisElev(StakeStep& record);

} // namespace HDM

#pragma GCC visibility pop
