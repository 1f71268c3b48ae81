// The table generators' base: one generator object per table kind and run.
// The table commands construct a kind with the road's stake code, fill the
// public settings, call DrawTable and destroy it. The base takes the style,
// selects the drawing frame, asks the kind for its rows, cuts them into
// tables and the tables into pages, and places the pages in model space, on
// one paper-space layout or on one layout per page; the kind supplies its
// rows, their count and the table entity of one page.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/styles/tableitem.h"
#include "schedules/tablepub/layerinfo.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"

#include "base/guid.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class CTableStyle;

class CDrawTable {
public:
    // What a kind's data gathering gives.
    enum ErrorCode {
        Success = 0,     // rows gathered
        NoData = 1,      // nothing to tabulate, or given up (the kind told the user)
        FileMissing = 2, // the source file does not exist
        ReadError = 3,   // the source cannot be read or holds no usable row
        EmptyTable = 4   // the kind made no row (not a failure for an update)
    };

    // The settings' defaults, the drawing's scale (1:1000 gives 1.0), the
    // stake text settings and the road's broken chains for the stake code.
    explicit CDrawTable(const wchar_t* stakeCode = nullptr);
    // Not virtual: a generator is destroyed by its own type. Deletes the
    // default style.
    ~CDrawTable();
    CDrawTable(const CDrawTable&) = delete;
    CDrawTable& operator=(const CDrawTable&) = delete;

    // The run: the style (false without one), the frame for the drawing
    // modes, the kind's rows (false unless Success), the paging (false when
    // fewer than two rows fit a table), then the output of m_nDrawType
    // (false for a mode outside 0 to 4).
    virtual bool DrawTable();
    virtual ErrorCode GetDataArr() = 0;
    // Pages side by side from a picked point in the current space.
    virtual bool DrawInCurSpace();
    // Every page on the layout named after the kind.
    virtual bool DrawInSinglePaper();
    // One new layout per page, each page at its layout's origin.
    virtual bool DrawInMulPaper();
    // The table entity of one page with its upper left corner at the point.
    virtual AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) = 0;
    // The office outputs: none in this module, so false.
    virtual bool DrawWordTable();
    virtual bool DrawExcelTable();
    virtual int GetDataCount() = 0;
    // Rows per table into m_nUnitDataCount; false when fewer than two fit.
    // A frame whose drawing area holds no data row takes the style's count
    // and says so on the command line.
    virtual bool CalcUnitDataCount();
    // Tables into m_nTblCount; false when CalcUnitDataCount fails.
    virtual bool CalcTblCount();
    virtual CString GetPaperName();
    // The library's style of m_styleId, else m_pDefStyle.
    virtual CTableStyle* GetStyle();
    virtual double GetTblEntWidth();
    virtual int GetTblCountInBorder();
    // The frame record of the page whose upper left corner is the point;
    // the default record without frames and for the office modes.
    virtual CBorderData GetBorderData(const AcGePoint3d& point);

    void SetStakeCode(const wchar_t* stakeCode);
    void SetInUpdate(bool inUpdate) { m_bInUpdate = inUpdate; }
    bool IsInUpdate() const { return m_bInUpdate; }
    // Whether the stake, written with its broken chain, lies within the
    // drawing's precision step of a whole kilometre (on either side).
    bool JustifyStakeIsKm(double stake) const;

    GUID m_id{};
    int m_nDrawType = 0;
    BorderType m_nBorderType = A3;
    GUID m_styleId{};
    CTableStyle* m_pDefStyle = nullptr;
    int m_bDrawBorder = 0;
    double m_dScale = 1.0;
    int m_nDataPrec = 3;
    bool m_bShowMsg = true;
    double m_dStartStake = 0.0;
    double m_dEndStake = 0.0;
    AcGeDoubleArray m_stakeArr;
    CString m_strRoadName;
    CString m_strPrjName;
    CString m_strStakeCode;
    CString m_strFilePath;
    int m_nGetDataType = 0;
    CBrokenChain m_BrokenChain;
    CStakeDimBaseSet m_StakeDimSet;
    CString m_strOwnerName;
    bool m_bInUpdate = false;
    TableType m_nTableType = static_cast<TableType>(17);
    int m_nTblCount = 0;
    int m_nUnitDataCount = 0;
    CBorderManager m_BorderManager;
    CBorderSet m_BorderSet;
    int m_nPageCount = 0;

protected:
    // Whether the run has printed the small-frame message already.
    bool m_bToldSmallFrame = false;
    // The point prompt of DrawInCurSpace, in world coordinates; false when
    // the user gives none.
    bool PickFirstCorner(AcGePoint3d& point);
    // How far the next page lies to the right.
    double PageStep();
};

#pragma GCC visibility pop
