// Slope protection by slope height: the statistics segments (stretches of
// stations whose slope reaches a minimum height on at least one side), their
// bands of cumulative slope height with a protection type each, and the
// tables "边坡防护工程量表" drawn per segment and side: per stake interval the
// protected length and the quantities of the bands' materials, the slope
// face of each band times its type's usage per square metre.
//
// A band's slope length at a station walks the side's components from the
// foot of the slope (shoulders, ditches and walls left out), each spanning
// its height difference; the part of a component's slope length whose
// cumulative height lies in the band counts in proportion to height, and a
// component of no height counts whole in the band holding its height.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopetables/protectiontypes.h"

#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace sectionwork {

// One slope height band of a segment: its protection type and heights (m,
// from the foot of the slope; the smaller is the lower bound) and the type's
// materials.
struct FHType {
    CString type = L"草皮";
    double lower = 0;
    double upper = 0;
    HuPoCaiLiaoArray materials;

    FHType() = default;
    FHType(const CString& name, double low, double high) : type(name), lower(low), upper(high) {}
    FHType(const FHType& other) { *this = other; }
    FHType& operator=(const FHType& other);
};
using FHTypeArray = CArray<FHType, const FHType&>;

// One statistics segment: its continuous stakes and bands.
struct fhDlgData {
    double start = 0;
    double end = 0;
    FHTypeArray bands;

    fhDlgData() = default;
    fhDlgData(const fhDlgData& other) { *this = other; }
    fhDlgData& operator=(const fhDlgData& other);
};
using fhDlgDataArray = CArray<fhDlgData, const fhDlgData&>;

// One row of a side's table: the interval, the bands in words and one
// quantity a material column (name, unit and the quantity in `usage`).
struct TableUnit {
    CString description;
    double start = 0;
    double end = 0;
    HuPoCaiLiaoArray quantities;

    TableUnit() = default;
    TableUnit(const TableUnit& other) { *this = other; }
    TableUnit& operator=(const TableUnit& other);
};
using TableUnitArray = CArray<TableUnit, const TableUnit&>;

// The side's slope length (m) inside the band between the two heights;
// added to `length`. False for a side without components.
bool BandLength(const HDM::CEwkDMDataArray& components, double lower, double upper, double& length);
// The band's slope face between two stations `distance` apart: the average
// of its two lengths times the distance.
bool BandArea(const HDM::CEwkDMDataArray& first, const HDM::CEwkDMDataArray& second, double lower, double upper,
              double distance, double& area);

class CTongJiHuPoTable {
public:
    // Material columns of a table.
    static constexpr int kMaterialColumns = 8;

    // Both sides' tables of every segment that meets [start, end], each side
    // drawn at a picked corner.
    void DrawSegments(double start, double end);
    // The rows of one segment over [start, end]; false without stations.
    bool BuildSegmentRows(const fhDlgData& segment, double start, double end, TableUnitArray& left,
                          TableUnitArray& right);
    // The row of one side over the whole interval; false without bands.
    bool BuildIntervalRow(const HDM::CEwkDMDataArray& first, const HDM::CEwkDMDataArray& second,
                          const fhDlgData& segment, double s1, double s2, TableUnit& row) const;
    // Both sides' rows of the part of an interval next to the stake (from it
    // to the next station with `startFlag`, else from the station before);
    // false when the stake is a station's or lies outside the stations.
    bool BuildPartialRows(const HDM::CEwkDataArray& stations, double stake, const fhDlgData& segment,
                          TableUnit& left, TableUnit& right, bool startFlag) const;
    bool BuildPartialRow(const HDM::CEwkDMDataArray& first, const HDM::CEwkDMDataArray& second,
                         const fhDlgData& segment, double stake, double s1, double s2, TableUnit& row,
                         bool startFlag) const;
    // One side's pages from the corner (x right, y down).
    void DrawSideTablesAt(const TableUnitArray& rows, double start, double end, bool left,
                          const AcGePoint3d& corner);
    // The material columns of a segment: its bands' materials merged by name
    // and unit in order of first appearance, at most eight (`dropped` the
    // number left out).
    static HuPoCaiLiaoArray SegmentColumns(const fhDlgData& segment, int& dropped);

    HDM::CEwkDataArray m_stations;
    fhDlgDataArray m_segments;
    HuPoCaiLiaoArray m_columns;
    int m_nRowsPerPage = 22;
    int m_nDecimals = 3;
    double m_dTextHeight = 2.5;
    CBrokenChain m_brokenChain;

private:
    // The row over [x1, x2] inside the interval [s1, s2]; false when a
    // band's length cannot be computed.
    bool SubIntervalRow(const HDM::CEwkDMDataArray& first, const HDM::CEwkDMDataArray& second,
                        const fhDlgData& segment, double s1, double s2, double x1, double x2, TableUnit& row) const;
    void StartRow(const fhDlgData& segment, double s1, double s2, TableUnit& row) const;
    void AddBandQuantities(const FHType& band, double area, TableUnit& row) const;
    CString Describe(const fhDlgData& segment) const;
    CString BCText(double stake) const;
    CString StakeText(double stake) const;
    // The stake moved onto a station within the drawing's precision.
    double SnapToStation(double stake) const;
};

} // namespace sectionwork

#pragma GCC visibility pop
