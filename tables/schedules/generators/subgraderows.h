// The subgrade design table's cells of a stake, computed once for both
// table modules: the schedule's generator (CDrawSubgradeTable) and the
// report table's job (CLjsjbTable) hand their loaded files and rules to
// SubgradeRowData and take cells 1 to 28 of each row from it.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/subgradetable.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/cgjkdata.h"
#include "roadstore/hdrfile.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <functional>

namespace schedules::gen {

// What differs between the tables that show these cells.
struct SubgradeRowRules {
    // Decimals of the numbers (trailing zeros cut).
    int decimals = 3;
    // The settings' widening kind, design line position (0 centre line, 1
    // roadbed edges by superelevation, 2 median edge) and whether the
    // design line lies on top of the median.
    int widenType = 0;
    int designLine = 0;
    bool onMedianTop = true;
    // The pavement thickness: of the standard sections, else `thickness`.
    bool thicknessFromSections = true;
    double thickness = 0.0;
    // The report sheets: the ground and design cells are written whatever
    // the profiles give, the toe distances only with the slope widths, a
    // berm gives its own width and 100 over its grade, and an interpolated
    // slope result keeps the first result's points beyond the shorter
    // outline. Otherwise (the schedule's pages) a profile that gives no
    // value leaves its cell empty, the toe distances count a missing part
    // as 0, berms that follow one another make one berm (their widths over
    // their rises), and the longer outline interpolates against (0, 0).
    bool reportSheets = false;
};

class SubgradeRowData {
public:
    SubgradeRowData(const ZDM::CZdmSjgFile& design, const ZDM::CZdmZrgFile& ground,
                    const HDM::CSesDataArray& sections, const HDM::CHdrDataArray& slopes,
                    const CgJk::RoadSuperArray& supers, const CgJk::RoadWidenArray& widens,
                    const SubgradeRowRules& rules)
        : m_design(design), m_ground(ground), m_sections(sections), m_slopes(slopes), m_supers(supers),
          m_widens(widens), m_rules(rules) {}

    // The standard section at the stake with its superelevation and
    // widening; false without one.
    bool SectionAt(double stake, HDM::CSesData& section) const;
    // The pavement thickness at the stake: the larger first panel of the
    // last standard section at or before it (0 before the first).
    double ThicknessAt(double stake) const;
    // The left, centre and right heights against the design line.
    bool EdgeHeights(double stake, double& left, double& centre, double& right) const;
    // The slope result at the stake, interpolated between two; false
    // outside them.
    bool SlopeAt(double stake, HDM::CHdrData& result) const;
    // Cells 1 to 14: ground, grade and design elevations, the vertical
    // curve's correction, fill and cut (the design elevation over the
    // ground), widths, edge heights and the construction heights (the
    // subgrade top's, under the pavement).
    void ProfileCells(double stake, LJSJB_STRUCT& row) const;
    // Cells 15 to 28: slopes, berms, ditches and toe distances of the slope
    // result at the stake (none without one).
    void SlopeCells(double stake, LJSJB_STRUCT& row) const;
    // The texts of one side's units (0 left, 1 right).
    void UnitCells(const HDM::CHdrUnitArray& units, int side, LJSJB_STRUCT& row) const;
    // The units of two results interpolate: as many, of the same kinds, no
    // corresponding height changing its sign.
    static bool UnitsAlike(const HDM::CHdrUnitArray& a, const HDM::CHdrUnitArray& b);
    // Unit a with its outline interpolated towards b's at the stake (by
    // the report sheets' rule or the schedule's).
    static HDM::CHdrUnit Interpolated(double stakeA, const HDM::CHdrUnit& a, double stakeB, const HDM::CHdrUnit& b,
                                      double stake, bool reportSheets);
    // One side's units at a stake between results a and b.
    static void SideAt(const HDM::CHdrData& a, const HDM::CHdrData& b, double stake, bool left,
                       HDM::CHdrUnitArray& out, bool reportSheets);
    CString Number(double value) const;
    // Text 29 of the rows, one a row stake (ascending): a superelevation
    // record inside [first, last] (within the drawing's precision step)
    // puts "超高段:" and its range on the row of its first control stake
    // when that stake is a row's, and its rotation text on the row after
    // that stake's place. The ranges are stake texts on the report sheets,
    // numbers on the pages; the rotation about a roadbed edge names the
    // edge of the section at the control stake on the sheets, of the
    // record's own mode on the pages.
    void SuperelevationRemarks(LJSJBArray& rows, const CArray<double, double>& rowStakes, double first,
                               double last, const std::function<CString(double)>& stakeText) const;
    // A widening record inside the range puts its range and "加宽" on the
    // row of its control stake (after the superelevation remarks).
    void WideningRemarks(LJSJBArray& rows, const CArray<double, double>& rowStakes, double first, double last,
                         const std::function<CString(double)>& stakeText) const;

    // The rotation text of a superelevation record by the design line.
    CString RotationText(const CgJk::RoadSuper& record) const;

private:
    CString RemarkRange(double start, double end, const std::function<CString(double)>& stakeText) const;

    const ZDM::CZdmSjgFile& m_design;
    const ZDM::CZdmZrgFile& m_ground;
    const HDM::CSesDataArray& m_sections;
    const HDM::CHdrDataArray& m_slopes;
    const CgJk::RoadSuperArray& m_supers;
    const CgJk::RoadWidenArray& m_widens;
    const SubgradeRowRules m_rules;
};

} // namespace schedules::gen

#pragma GCC visibility pop
