// The generator of the subgrade design table ("路基设计表", table type 11):
// one row a stake of the caller's list (less those inside a bridge or an
// overpass) with the ground and design elevations, the vertical-curve
// correction, fill and cut, the subgrade widths, the edge and centre heights
// against the design line, the construction heights, the slopes, berms and
// ditches of the slope design results (at the stake or interpolated between
// two) and the superelevation and widening remarks; beside the rows the
// curves, vertical curves and grade points of the table's bands.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/generators/subgraderows.h"
#include "schedules/kinds/subgradetable.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/cgjkdata.h"
#include "roadstore/hdrfile.h"

#include "mfc/collections.h"

class CDrawSubgradeTable : public CDrawTable {
public:
    // The settings' widening kind and design line (0 and 1 on top of the
    // median when the settings cannot be read).
    explicit CDrawSubgradeTable(const wchar_t* stakeCode = nullptr);

    void SetStakeList(const CArray<double, double>& stakes) { m_arrStake.Copy(stakes); }
    void SetStakeRange(double first, double last) {
        m_dStartStake = first;
        m_dEndStake = last;
    }
    // Empties the rows and records, reads the files and builds the rows;
    // NoData (with "桩号错误, 不绘制!!!" when messages are on) unless every
    // row stake has its row.
    ErrorCode GetDataArr() override;
    int GetDataCount() override { return static_cast<int>(m_arrRow.GetSize()); }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input, for either output.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;
    // Reads the files of the mask's CSubgradeTblEnt::FileType bits:
    // FileMissing for a missing ground, design, section or slope result
    // file, ReadError (with its message when messages are on) for one that
    // cannot be read.
    ErrorCode GetFileData(int mask);
    // The records and the rows of the loaded data: NoData when the user
    // breaks off (the rows made kept), EmptyTable without rows.
    ErrorCode GetTableData();
    // Removes the stakes strictly inside a bridge, an overpass or a deducted
    // junction of the road's profile composite data (with `addEnds` the
    // ranges' ends are added first); false, the stakes untouched, without
    // that file.
    static bool FilterStkArr(CArray<double, double>& stakes, const CString& stakeCode, bool addEnds);

    CArray<double, double> m_arrRowStake;
    CArray<double, double> m_arrStake;
    LJSJBArray m_arrRow;
    CString m_strGroundFile;
    CString m_strDesignFile;
    CString m_strSlopeFile;
    CString m_strSectionFile;
    CString m_strSuperFile;
    CString m_strWidenFile;
    CString m_strIPFile;
    int m_bNoSuper = 0;
    int m_bNoWiden = 0;
    bool m_bIsTotalAxis = false;
    bool m_bCheckFileGet = true;
    bool m_bByPqxFile = true;
    double m_dTick = 0.0;
    HhQx::QxDataArray m_arrQx;
    SqxDataArray m_arrSqx;
    BpdDataArray m_arrBpd;
    HDM::CHdrDataArray m_arrHdr;
    HDM::CSesDataArray m_arrSes;
    CgJk::RoadSuperArray m_arrSuper;
    CgJk::RoadWidenArray m_arrWiden;
    ZDM::CZdmZrgFile m_GroundFile;
    ZDM::CZdmSjgFile m_DesignFile;
    int m_nWidenType = 0;
    int m_nDesignLine = 0;
    int m_bOnMedianTop = 1;

protected:
    ErrorCode GetData();

private:
    // The loaded files with the table's settings, the thickness of the
    // standard sections or the given one.
    schedules::gen::SubgradeRowData RowData(bool thicknessFromSections) const;
    // The curves from the drawing's centre line when not from the file.
    bool GetPqxData();
    bool GetSqxData();
    void AddStakeToResult();
    void SetCgRemark();
    void SetJKRemark();
    CString GetCgText(const CgJk::RoadSuper& record) const;
    bool Get_Hdm_Data(const CString& path);
    bool Get_Hdr_Data(const CString& path);
    // The standard section at the stake with its superelevation and
    // widening; false without one.
    bool SectionAt(double stake, HDM::CSesData& section) const;
    bool Get_Road_Width(double stake, double& left, double& right) const;
    bool Get3GaoCha(double stake, double& left, double& centre, double& right) const;
    double GetBlockThick(double stake) const;
    // The profile columns of one row.
    void GetRowData(double stake, LJSJB_STRUCT& row) const;
    // A message box on the host's main window when messages are on.
    void Tell(const CString& text) const;
    CString Number(double value) const;

    // The slope, berm, ditch and toe-distance columns.
    bool GetBpData(double stake, int row);
    bool GetHdrData(double stake, HDM::CHdrData& out) const;
    static void InterGetHdrData(const HDM::CHdrData& a, const HDM::CHdrData& b, double stake,
                                HDM::CHdrUnitArray& out, bool left);
    static bool HdrUnitIsSameType(const HDM::CHdrUnitArray& a, const HDM::CHdrUnitArray& b);
    static void InterHdrUnitData(double stakeA, const HDM::CHdrUnit& a, double stakeB, const HDM::CHdrUnit& b,
                                 double stake, HDM::CHdrUnit& out);
    bool GetDistToAxis(const HDM::CHdrData& result, double& left, double& right) const;
    void For_GetBpDataL(const HDM::CHdrUnitArray& units, int row);
    void For_GetBpDataR(const HDM::CHdrUnitArray& units, int row);
    // The columns of one side (0 left, 1 right).
    void BpDataOfSide(const HDM::CHdrUnitArray& units, int row, int side);
};

#pragma GCC visibility pop
