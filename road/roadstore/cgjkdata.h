// The superelevation and widening of a road's curves (CgJk): per curve
// (intersection point "JD") the rows of board cross slopes (percent) or board
// widths (m) by stake, the superelevation diagram's values, the curve's row
// of the pavement widening table and the per-curve design settings.
//
// Stakes are continuous stakes (m). Left and right lists run from the board
// next to the centre line outward. Every record owns its arrays by value, so
// copies are deep.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace CgJk {

using DoubleArray = CArray<double, double>;

// The five values the superelevation diagram plots at one stake.
struct SuperDwaring {
    double m_leftSlope = 0;    // cross slope of the labelled left board, percent
    double m_rightSlope = 0;   // the same, right
    double m_centerHeight = 0; // heights (m) above the design elevation line
    double m_leftHeight = 0;
    double m_rightHeight = 0;
};

// The superelevation at one stake.
struct Superelevation {
    double m_stake = 0;
    DoubleArray m_leftSlopes;  // percent
    DoubleArray m_rightSlopes; // percent
    SuperDwaring m_drawing;
};

using SuperelevationArray = CArray<Superelevation, const Superelevation&>;

// The superelevation of one curve.
struct RoadSuper {
    int m_jdNo = 0;
    double m_startStake = 0; // stake of the first row
    double m_endStake = 0;   // stake of the last row
    // The axis the section rotates about: 0 the subgrade centre line, 1 the
    // inner carriageway edge, 2 the median edge.
    int m_axisPos = 0;
    SuperelevationArray m_rows; // ascending by stake
};

using RoadSuperArray = CArray<RoadSuper, const RoadSuper&>;

// The widening at one stake: each board's width after widening (m, > 0).
struct HdmWiden {
    double m_stake = 0;
    DoubleArray m_leftWidths;
    DoubleArray m_rightWidths;
};

using HdmWidenArray = CArray<HdmWiden, const HdmWiden&>;

// A curve's row of the pavement widening table.
struct WideAreaTable {
    CString m_jdName; // "JD" and the number, as the widening file has it
    double m_jdStake = 0;
    double m_radius = 0;
    double m_widenWidth = 0;
    double m_circleLength = 0;
    double m_widenLength1 = 0;
    double m_widenLength2 = 0;
};

// The widening of one curve.
struct RoadWiden {
    int m_jdNo = 0;
    double m_startStake = 0;
    double m_endStake = 0;
    HdmWidenArray m_rows; // ascending by stake
    WideAreaTable m_table;
};

using RoadWidenArray = CArray<RoadWiden, const RoadWiden&>;

// The superelevation settings of one curve.
struct CGBaseData {
    double m_superSlope = 0; // fraction: 0.02 is 2 %
    int m_controlMode = 0;   // 0: run-outs by gradient, else by length
    double m_gradient1 = 0;  // X of the rate 1/X
    double m_gradient2 = 0;
    double m_superLength1 = 0; // m
    double m_superLength2 = 0;
};

// The widening settings of one curve.
struct JKBaseData {
    int m_widenMode = 0;  // 0 linear, else high-order parabola
    int m_widenClass = 0; // 0, 1 or 2
    double m_widenWidth = 0;
    double m_widenLength1 = 0;
    double m_widenLength2 = 0;
};

// True exactly when [start1, end1] and [start2, end2] are proper ranges
// (start < end) and the first lies inside the second.
bool IsInclude(double start1, double end1, double start2, double end2);
// Rows ascending by stake; rows with equal stakes keep their order. Always
// true.
bool SortJdSupData(SuperelevationArray& rows);
bool SortJdWideData(HdmWidenArray& rows);

} // namespace CgJk

#pragma GCC visibility pop
