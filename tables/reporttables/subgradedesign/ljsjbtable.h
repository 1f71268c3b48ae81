// The subgrade design table job (路基设计表): the stakes and files chosen in
// the subgrade design dialog in, one row of 30 finished texts a stake out
// (profile, cut and fill, widths and edge heights, slopes, berms, gutters,
// remarks), kept in the module's subgrade design rows, with the curve,
// vertical curve and grade point records the sheets' bands draw.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/records/tablerows.h"

#include "schedules/generators/subgraderows.h"
#include "schedules/kinds/subgradetable.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/brokenchain.h"
#include "roadstore/cgjkdata.h"
#include "roadstore/hdrfile.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// The vertical curve (sqxData) and grade point (bpdData) records are the
// schedules' (its subgrade design table draws the same bands); of a curve
// this table keeps the start and end stakes, R, E, T and K (its sign
// chooses the band column), of a grade point after the first the stake and
// its text, elevation, length from the previous grade point and preceding
// grade (%). The bands' texts are the table module's, and so are the strips
// the office documents carry (reporttables::SubgradeDesignStrips).

class CLjsjbTable {
public:
    // The drawing's precision, scale and text height and the stake format;
    // the module's subgrade design rows emptied.
    CLjsjbTable();
    virtual ~CLjsjbTable() = default;

    // The paper size (0 A0 to 4 A4) and its rows a sheet: 69, 45, 28, 20, 20.
    void SetPaperSize(int paper);
    // The broken chains, the data, the rows, then the output; false when the
    // data does not load, the user cancels the computation or an office
    // export writes no document.
    bool Run();
    // The files in; false after the message of the first that fails.
    bool LoadData();
    // The records and one row a dialog stake, with the remarks; false when
    // ESC ends the computation (the rows made so far stay).
    bool ComputeRows();
    // The rows on template sheets of the paper size from the picked frame
    // corner, with the curvature, grade point and vertical curve bands;
    // false without a corner or without the template.
    bool DrawSheets();

    int m_nOutputKind = 0;
    int m_nPrecision = 3;
    int m_nRowsPerSheet = 20;
    int m_nPaperSize = 3;
    double m_dScale = 1.0;
    double m_dTextHeight = 2.5;
    double m_dHeaderHeight = 40;
    double m_dRowHeight = 8;
    double m_dThickness = 0.46;
    double m_dFirstStake = 0;
    double m_dLastStake = 0;
    bool m_bThicknessFromSections = false;
    CString m_strStakeCode;
    CString m_strRoadName;
    CString m_strGroundFile;
    CString m_strDesignFile;
    CString m_strSlopeFile;
    CString m_strSectionFile;
    CString m_strSuperFile;
    CString m_strWidenFile;
    CString m_strIpFile;
    CStakeDimBaseSet m_stakeFormat;
    CArray<HhQx::CQxData, const HhQx::CQxData&> m_curves;
    CArray<double, double> m_curveStakes;
    CArray<sqxData, const sqxData&> m_verticalCurves;
    CArray<bpdData, const bpdData&> m_gradePoints;
    HDM::CHdrDataArray m_slopes;
    HDM::CSesDataArray m_sections;
    CgJk::RoadSuperArray m_supers;
    CgJk::RoadWidenArray m_widens;
    CArray<double, double> m_listedStakes;
    CArray<double, double> m_dialogStakes;
    ZDM::CZdmSjgFile m_design;
    ZDM::CZdmZrgFile m_ground;
    CBrokenChain m_brokenChain;
    int m_nWidenType = 0;
    int m_nDesignLinePos = 0;
    int m_nOnDivider = 0;

private:
    // The loaded files with the job's settings (the design line position
    // given, or the job's when negative), as the schedules' subgrade rows
    // take them.
    schedules::gen::SubgradeRowData RowData(int designLine = -1) const;
    void CollectCurves();
    void CollectProfileRecords();
    void ComputeRow(double stake, LJSJB_STRUCT& row);
    void WriteRemarks();
    // One sheet's bands and row texts from the data origin (the left end of
    // the first data row's top edge), for the rows from `first` to `last`.
    void DrawSheetRows(const AcGePoint3d& origin, int first, int last);
    void DrawGradePoints(const AcGePoint3d& origin, const CArray<double, double>& stakes);
    void DrawVerticalCurves(const AcGePoint3d& origin, const CArray<double, double>& stakes);
    // The row of a stake among a sheet's stakes: its index when it lies in
    // their range and equals one of them, else −1.
    int SheetRow(const CArray<double, double>& stakes, double stake) const;
    // The section at a stake with its cross slopes and widths; false without one.
    bool SectionAt(double stake, HDM::CSesData& section) const;
    // The pavement structure thickness at a stake.
    double ThicknessAt(double stake) const;
    // Left, centre and right edge heights relative to the design line.
    bool EdgeHeights(double stake, double& left, double& centre, double& right) const;
    // The slope result at a stake, interpolated between two; false outside them.
    bool SlopeAt(double stake, HDM::CHdrData& result) const;
    void WriteUnits(const HDM::CHdrUnitArray& units, bool left, LJSJB_STRUCT& row) const;
    CString StakeText(double stake) const;
};

#pragma GCC visibility pop
